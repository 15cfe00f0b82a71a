#include "roadmap/model/ProjektXml.h"

#include "shell/base/XmlLimits.h"

#include <QIODevice>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace iSFP {

namespace {

// Placeholder pictures and null references are written as an empty element.
bool isWrittenEmpty(const QObject* o)
{
    return !o || o->property("dummy").toBool();
}

// Accepts only the neutral form: sign, digits, optional point with digits, optional exponent.
bool isNeutralNumber(const std::string& s)
{
    size_t i = 0;
    const size_t n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && s[i] >= '0' && s[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-'))
            ++i;
        size_t exp = 0;
        while (i < n && s[i] >= '0' && s[i] <= '9') {
            ++i;
            ++exp;
        }
        if (exp == 0)
            return false;
    }
    return i == n;
}

} // namespace

QString formatXmlDouble(double v)
{
    if (std::isnan(v))
        return QStringLiteral("nan");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

QString formatXmlInt(int v)
{
    return QString::number(v);
}

QString formatXmlBool(bool v)
{
    return v ? QStringLiteral("true") : QStringLiteral("false");
}

QString formatXmlText(const QString& v)
{
    return v;
}

QString formatXmlDate(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : emptyText();
}

float parseXmlFloat(const QString& text, int decimals)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::string s = text.trimmed().toStdString();
    if (!isNeutralNumber(s))
        return nan;
    if (s[0] == '+')
        s.erase(0, 1);
    float v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // Underflow reads as the nearest float; overflow is unreadable.
        double d = 0;
        const auto rd = std::from_chars(s.data(), s.data() + s.size(), d);
        if (rd.ec != std::errc() || std::fabs(d) > double(std::numeric_limits<float>::max()))
            return nan;
        v = float(d);
    } else if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
        return nan;
    }
    const double f = std::pow(10.0, decimals);
    const double rounded = std::floor(double(v) * f + 0.5) / f;
    if (!std::isfinite(rounded) || std::fabs(rounded) > double(std::numeric_limits<float>::max()))
        return v;
    return float(rounded);
}

int parseXmlInt(const QString& text)
{
    const int bad = std::numeric_limits<int>::min();
    std::string s = text.trimmed().toStdString();
    if (!s.empty() && s[0] == '+')
        s.erase(0, 1);
    if (s.empty() || s[0] == '+')
        return bad;
    long long v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size())
        return bad;
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        return bad;
    const float f = float(v);
    if (double(f) >= 2147483648.0 || double(f) < -2147483648.0)
        return bad;
    return int(f);
}

bool parseXmlBool(const QString& text)
{
    return text == QLatin1String("true") || text == QLatin1String("True") || text == QLatin1String("1")
        || text == QLatin1String("wahr");
}

QDate parseXmlDate(const QString& text)
{
    if (text.size() != 10)
        return QDate();
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

ProjektXml::ProjektXml()
    : m_version(QStringLiteral("2018-06-26"))
{
}

TiSFPProjekt* ProjektXml::readDocument(QIODevice* device, QString* errorText)
{
    m_text.close();
    m_text.setData(device->readAll());
    m_text.open(QIODevice::ReadOnly);
    m_reader.setDevice(&m_text);
    wb::checkXmlBounds(m_reader, m_text.data());
    auto fail = [&](const QString& message) -> TiSFPProjekt* {
        if (errorText) {
            *errorText = QStringLiteral("Zeile %1, Spalte %2: %3")
                             .arg(m_reader.lineNumber())
                             .arg(m_reader.columnNumber())
                             .arg(message);
        }
        return nullptr;
    };
    if (!m_reader.readNextStartElement()) {
        return fail(m_reader.hasError() ? m_reader.errorString()
                                        : QStringLiteral("Das Dokument enthält kein Wurzelelement."));
    }
    if (m_reader.name() != u"iSFP-Projekt") {
        return fail(QStringLiteral("Das Wurzelelement \"%1\" ist nicht \"iSFP-Projekt\".")
                        .arg(m_reader.name().toString()));
    }
    auto* projekt = new TiSFPProjekt();
    readProjekt(projekt);
    if (m_reader.hasError()) {
        delete projekt;
        return fail(m_reader.errorString());
    }
    return projekt;
}

void ProjektXml::writeDocument(QIODevice* device, TiSFPProjekt* projekt)
{
    m_writer.setDevice(device);
    m_writer.setAutoFormatting(false);
    m_writer.writeStartDocument(QStringLiteral("1.0"));
    writeProjekt(projekt);
}

void ProjektXml::readGuidAttribute(T_GUID_Objekt* o)
{
    const QXmlStreamAttributes attrs = m_reader.attributes();
    for (const QXmlStreamAttribute& a : attrs) {
        if (a.qualifiedName() == u"GUID") {
            o->setGUID(a.value().toString());
            return;
        }
    }
}

void ProjektXml::readKivStringList(TKivStringList* l)
{
    while (m_reader.readNextStartElement()) {
        if (m_reader.name() == u"item")
            l->append(m_reader.readElementText());
        else
            m_reader.skipCurrentElement();
    }
}

void ProjektXml::writeKivStringList(TKivStringList* l)
{
    if (!l)
        return;
    for (const QString& line : std::as_const(*l))
        m_writer.writeTextElement(QStringLiteral("item"), line);
}

void ProjektXml::readStream(TSFPImage* img)
{
    if (!img->stream())
        img->setstream(new QByteArray());
    QByteArray* b = img->stream();
    b->clear();
    b->append(m_reader.readElementText().toUtf8());
}

void ProjektXml::writeStream(TSFPImage* img)
{
    if (img->stream())
        m_writer.writeCharacters(QString::fromUtf8(*img->stream()));
}

QRect ProjektXml::readRect(QRect r)
{
    while (m_reader.readNextStartElement()) {
        const QStringView name = m_reader.name();
        if (name == u"topLeft")
            r.setTopLeft(readPoint(r.topLeft()));
        else if (name == u"width")
            r.setRight(int(qint64(r.left()) + parseXmlInt(m_reader.readElementText()) - 1));
        else if (name == u"height")
            r.setBottom(int(qint64(r.top()) + parseXmlInt(m_reader.readElementText()) - 1));
        else
            m_reader.skipCurrentElement();
    }
    return r;
}

QPoint ProjektXml::readPoint(QPoint p)
{
    while (m_reader.readNextStartElement()) {
        const QStringView name = m_reader.name();
        if (name == u"X")
            p.setX(parseXmlInt(m_reader.readElementText()));
        else if (name == u"Y")
            p.setY(parseXmlInt(m_reader.readElementText()));
        else
            m_reader.skipCurrentElement();
    }
    return p;
}

void ProjektXml::writeRect(const QRect& r)
{
    m_writer.writeStartElement(QStringLiteral("topLeft"));
    writePoint(r.topLeft());
    m_writer.writeEndElement();
    m_writer.writeTextElement(QStringLiteral("width"), formatXmlInt(rectWidth(r)));
    m_writer.writeTextElement(QStringLiteral("height"), formatXmlInt(rectHeight(r)));
}

void ProjektXml::writePoint(const QPoint& p)
{
    m_writer.writeTextElement(QStringLiteral("X"), formatXmlInt(p.x()));
    m_writer.writeTextElement(QStringLiteral("Y"), formatXmlInt(p.y()));
}

#include "roadmap/model/ProjektXmlFields.inc"

} // namespace iSFP
