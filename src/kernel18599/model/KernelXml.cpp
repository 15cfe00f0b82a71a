#include "kernel18599/model/KernelXml.h"

#include "kernel18599/model/KernelStatus.h"

#include "shell/base/XmlLimits.h"

#include <QXmlStreamReader>
#include <charconv>
#include <cmath>
#include <functional>
#include <vector>

namespace wb::kernel {

namespace {

const QLatin1String kRoot("KernelExport");

// A small writer of our export: elements with attributes only, indented by one space a level,
// written as text and encoded once. The stream writer's per-call work dominated the export.
class XmlOut {
public:
    XmlOut() { m_out.reserve(1 << 16); }

    void writeStartDocument() { m_out += QLatin1String("<?xml version=\"1.0\"?>"); } // UTF-8, the default
    void writeStartElement(QLatin1String name) { start(name); }
    void writeStartElement(const QString& name) { start(name); }
    template<class Name, class Value>
    void writeAttribute(const Name& name, const Value& value)
    {
        m_out += QLatin1Char(' ');
        m_out += name;
        m_out += QLatin1String("=\"");
        escaped(value);
        m_out += QLatin1Char('"');
    }
    void writeEndElement()
    {
        const QString name = m_names.back();
        m_names.pop_back();
        if (m_open) {
            m_out += QLatin1String("/>");
        } else {
            newline();
            m_out += QLatin1String("</");
            m_out += name;
            m_out += QLatin1Char('>');
        }
        m_open = false;
    }
    void writeEndDocument()
    {
        while (!m_names.empty())
            writeEndElement();
        m_out += QLatin1Char('\n');
    }
    QByteArray toUtf8() const { return m_out.toUtf8(); }

private:
    template<class Name>
    void start(const Name& name)
    {
        if (m_open)
            m_out += QLatin1Char('>');
        newline();
        m_out += QLatin1Char('<');
        m_out += name;
        m_names.emplace_back(name);
        m_open = true;
    }
    void newline()
    {
        m_out += QLatin1Char('\n');
        for (std::size_t i = 0; i < m_names.size(); ++i)
            m_out += QLatin1Char(' ');
    }
    void escaped(QLatin1String v) { escaped(QString(v)); }
    void escaped(const QString& v)
    {
        qsizetype from = 0;
        for (qsizetype i = 0; i < v.size(); ++i) {
            const char16_t c = v[i].unicode();
            const char* rep = c == u'&' ? "&amp;" : c == u'<' ? "&lt;" : c == u'>' ? "&gt;" : c == u'"' ? "&quot;"
                            : c == u'\n' ? "&#10;" : c == u'\r' ? "&#13;" : c == u'\t' ? "&#9;" : nullptr;
            if (!rep)
                continue;
            m_out += QStringView(v).sliced(from, i - from);
            m_out += QLatin1String(rep);
            from = i + 1;
        }
        m_out += QStringView(v).sliced(from);
    }

    QString m_out;
    std::vector<QString> m_names;
    bool m_open = false;
};

// The shortest text that reads back as the same single.
QString num(float v)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, r.ptr - buf);
}

QString monthsText(const std::array<float, 12>& m)
{
    QStringList parts;
    for (float v : m)
        parts << num(v);
    return parts.join(QLatin1Char(';'));
}

QString valueText(const QVariant& v, AttrType t)
{
    switch (t) {
    case AttrType::Float:
        return num(v.toFloat());
    case AttrType::Int:
        return QString::number(v.toInt());
    case AttrType::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return v.toString();
    }
}

void writeSeries(XmlOut& w, const QString& key, const KernelSeries& s)
{
    w.writeStartElement(QStringLiteral("S"));
    w.writeAttribute(QStringLiteral("key"), key);
    if (s.isComputed()) {
        w.writeAttribute(QStringLiteral("a"), num(s.Annual()));
        w.writeAttribute(QStringLiteral("m"), monthsText(s.months()));
    }
    w.writeEndElement();
}

// role: "building" or "reference" for a building, empty for the objects below it.
void writeObject(XmlOut& w, const KernelObject& o, const QString& role)
{
    const bool root = !role.isEmpty();
    w.writeStartElement(root ? QStringLiteral("Building") : QStringLiteral("Object"));
    if (root)
        w.writeAttribute(QStringLiteral("role"), role);
    else
        w.writeAttribute(QStringLiteral("kind"), o.kind().kind);
    w.writeAttribute(QStringLiteral("name"), o.name());
    w.writeAttribute(QStringLiteral("description"), o.description());
    const KindDef& k = o.kind();
    // attribute values as XML attributes of the object: "v_" stored, "d_" derived
    for (const auto& [values, mark] : {std::pair{&o.storedValues(), "v_"}, std::pair{&o.derivedValues(), "d_"}})
        for (const auto& [i, v] : values->items()) {
            const AttrDef& a = k.attributes[std::size_t(i)];
            w.writeAttribute(QLatin1String(mark) + a.name, valueText(v, a.type));
        }
    if (!o.typeName().isEmpty()) {
        w.writeStartElement(QStringLiteral("Type"));
        w.writeAttribute(QStringLiteral("name"), o.typeName());
        w.writeEndElement();
    }
    for (const ZoneShare& z : o.zoneShares()) {
        w.writeStartElement(QStringLiteral("ZoneShare"));
        w.writeAttribute(QStringLiteral("zone"), z.zone);
        w.writeAttribute(QStringLiteral("share"), num(z.share));
        w.writeEndElement();
    }
    if (o.location() != Location{}) {
        w.writeStartElement(QStringLiteral("Location"));
        w.writeAttribute(QStringLiteral("kind"), QString::number(o.location().kind));
        for (const QString& z : o.location().zones) {
            w.writeStartElement(QStringLiteral("Zone"));
            w.writeAttribute(QStringLiteral("name"), z);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    for (const CoverageLink& c : o.coverage()) {
        w.writeStartElement(QStringLiteral("Coverage"));
        w.writeAttribute(QStringLiteral("unit"), c.unit);
        w.writeAttribute(QStringLiteral("share"), num(c.share));
        w.writeEndElement();
    }
    for (int kind : o.performanceKinds())
        for (const PerformancePoint& p : o.performance(kind)) {
            w.writeStartElement(QStringLiteral("Point"));
            w.writeAttribute(QStringLiteral("kind"), QString::number(kind));
            w.writeAttribute(QStringLiteral("name"), p.name);
            w.writeAttribute(QStringLiteral("description"), p.description);
            w.writeAttribute(QStringLiteral("values"), QStringList{num(p.sourceTemperature), num(p.sinkTemperature), num(p.cop), num(p.phi)}.join(QLatin1Char(';'))
                                                          + (p.seventh ? QStringLiteral(";") + num(*p.seventh) : QString()));
            w.writeEndElement();
        }
    for (const SorptionPoint& p : o.sorptionPoints()) {
        w.writeStartElement(QStringLiteral("Sorption"));
        w.writeAttribute(QStringLiteral("name"), p.name);
        w.writeAttribute(QStringLiteral("description"), p.description);
        w.writeAttribute(QStringLiteral("values"), QStringList{num(p.flow), num(p.ret), num(p.efficiency), num(p.auxiliary), num(p.standby)}.join(QLatin1Char(';')));
        w.writeEndElement();
    }
    for (const QString& key : o.monthValueKeys()) {
        w.writeStartElement(QStringLiteral("Months"));
        w.writeAttribute(QStringLiteral("key"), key);
        w.writeAttribute(QStringLiteral("m"), monthsText(o.monthValues(key)));
        w.writeEndElement();
    }
    QStringList keys = o.results().keys();
    keys.sort();
    for (const QString& key : keys) {
        const KernelResultValue& r = o.results()[key];
        if (!r.computed)
            continue;
        w.writeStartElement(QStringLiteral("Result"));
        const qsizetype bar = key.indexOf(QLatin1Char('|'));
        w.writeAttribute(QStringLiteral("role"), bar < 0 ? key : key.left(bar));
        if (bar >= 0)
            w.writeAttribute(QStringLiteral("q"), key.mid(bar + 1));
        switch (r.type) {
        case ResultType::Series:
            if (r.series.isComputed()) {
                w.writeAttribute(QStringLiteral("a"), num(r.series.Annual()));
                w.writeAttribute(QStringLiteral("m"), monthsText(r.series.months()));
            }
            break;
        case ResultType::Single:
            w.writeAttribute(QStringLiteral("v"), num(r.single));
            break;
        case ResultType::Int:
            w.writeAttribute(QStringLiteral("v"), QString::number(r.integer));
            break;
        case ResultType::Bool:
            w.writeAttribute(QStringLiteral("v"), r.flag ? QStringLiteral("true") : QStringLiteral("false"));
            break;
        case ResultType::Text:
            w.writeAttribute(QStringLiteral("v"), r.text);
            break;
        case ResultType::Summary: {
            const KernelEnergySummary& s = r.summary;
            writeSeries(w, QStringLiteral("Total"), s.Total());
            writeSeries(w, QStringLiteral("Renewable"), s.RenewableElectricity());
            for (const QString& sk : s.ServiceKeys()) {
                const qsizetype slash = sk.indexOf(QLatin1Char('/'));
                writeSeries(w, QStringLiteral("Service:") + sk,
                            slash < 0 ? s.Service(sk) : s.Part(sk.left(slash), sk.mid(slash + 1).toInt()));
            }
            for (const QString& c : s.CarrierIds())
                writeSeries(w, QStringLiteral("Carrier:") + c, s.Carrier(c));
            for (const QString& k : s.ServiceCarrierKeys()) {
                const qsizetype slash = k.indexOf(QLatin1Char('/'));
                writeSeries(w, QStringLiteral("Use:") + k, s.ServiceCarrier(k.left(slash), k.mid(slash + 1)));
            }
            break;
        }
        case ResultType::Counts:
            for (auto it = r.counts.cbegin(); it != r.counts.cend(); ++it) {
                w.writeStartElement(QStringLiteral("C"));
                w.writeAttribute(QStringLiteral("kind"), it.key());
                w.writeAttribute(QStringLiteral("n"), QString::number(it.value()));
                w.writeEndElement();
            }
            break;
        }
        w.writeEndElement();
    }
    for (const QString& lk : o.listKinds())
        for (const auto& c : o.list(lk))
            writeObject(w, *c, QString());
    w.writeEndElement();
}

// ---- reader

class Reader {
public:
    Reader(const QByteArray& xml, const KernelContext& ctx) : m_xml(xml), m_ctx(ctx), m_bounds(wb::xmlBoundsError(xml)) {}

    KernelXmlDocument run()
    {
        KernelXmlDocument doc;
        if (!m_bounds.isEmpty())
            fail(m_bounds, 1);
        if (!next() || m_xml.name() != kRoot)
            fail(QStringLiteral("Das Wurzelelement %1 fehlt.").arg(kRoot));
        while (next()) {
            if (m_xml.name() != QLatin1String("Building"))
                fail(QStringLiteral("Unerwartetes Element %1.").arg(m_xml.name().toString()));
            const QString role = attr("role");
            auto& slot = role == QLatin1String("reference") ? doc.reference : doc.building;
            if (slot)
                fail(QStringLiteral("Das Gebäude ist doppelt vorhanden."));
            slot = std::make_unique<KernelBuilding>(m_ctx, attr("name"), attr("description"));
            m_deferred.clear();
            guarded(m_xml.lineNumber(), [&] { readValues(*slot, m_xml.lineNumber()); });
            readBody(*slot);
            for (auto& [line, f] : m_deferred)
                guarded(line, f);
        }
        if (m_xml.hasError())
            fail(m_xml.errorString());
        if (!doc.building)
            fail(QStringLiteral("Das Gebäude fehlt."));
        return doc;
    }

private:
    [[noreturn]] void fail(const QString& why, qint64 line = -1)
    {
        throw KernelError(KernelStatus::BadDocument,
                          QStringList{QString::number(line < 0 ? m_xml.lineNumber() : line), why});
    }

    void guarded(qint64 line, const std::function<void()>& f)
    {
        try {
            f();
        } catch (const KernelError& e) {
            if (e.status() == KernelStatus::BadDocument)
                throw;
            fail(e.message(), line);
        }
    }

    // The next child element; its attributes are kept for attr().
    bool next()
    {
        m_atts.clear(); // unshared, so the reader refills its own list instead of copying it
        if (!m_xml.readNextStartElement())
            return false;
        m_atts = m_xml.attributes();
        return true;
    }
    QString attr(const char* n) const { return m_atts.value(QLatin1String(n)).toString(); }

    float number(QStringView t)
    {
        char buf[64];
        bool ok = t.size() > 0 && t.size() < qsizetype(sizeof buf);
        for (qsizetype i = 0; ok && i < t.size(); ++i) {
            const char16_t c = t[i].unicode();
            ok = c < 128;
            buf[i] = char(c);
        }
        float v = 0;
        if (ok) {
            const auto r = std::from_chars(buf, buf + t.size(), v);
            ok = r.ec == std::errc() && r.ptr == buf + t.size() && std::isfinite(v);
        }
        if (!ok)
            fail(QStringLiteral("\"%1\" ist keine Zahl.").arg(t.toString()));
        return v;
    }

    std::vector<float> numbers(const QString& t, std::size_t count, std::size_t optional = 0)
    {
        const QStringList parts = t.split(QLatin1Char(';'));
        if (std::size_t(parts.size()) != count && std::size_t(parts.size()) != count + optional)
            fail(QStringLiteral("Es werden %1 Werte erwartet: \"%2\".").arg(count).arg(t));
        std::vector<float> out;
        for (const QString& p : parts)
            out.push_back(number(p));
        return out;
    }

    std::array<float, 12> months(const QString& t)
    {
        const auto v = numbers(t, 12);
        std::array<float, 12> m{};
        std::copy(v.begin(), v.end(), m.begin());
        return m;
    }

    QVariant typed(QStringView text, AttrType t)
    {
        switch (t) {
        case AttrType::Float:
            return QVariant(number(text));
        case AttrType::Int: {
            bool ok = false;
            const int v = text.toInt(&ok);
            if (!ok)
                fail(QStringLiteral("\"%1\" ist keine ganze Zahl.").arg(text.toString()));
            return QVariant(v);
        }
        case AttrType::Bool:
            if (text != QLatin1String("true") && text != QLatin1String("false"))
                fail(QStringLiteral("\"%1\" ist kein Wahrheitswert.").arg(text.toString()));
            return QVariant(text == QLatin1String("true"));
        default:
            return QVariant(text.toString());
        }
    }

    void readSeries(KernelSeries& s)
    {
        const QString a = attr("a"), m = attr("m");
        if (a.isEmpty() && m.isEmpty())
            return;
        s.set(number(a), months(m));
    }

    // The "v_" (stored) and "d_" (derived) attributes of an object element.
    void readValues(KernelObject& o, qint64 line)
    {
        KernelObject* op = &o;
        for (const QXmlStreamAttribute& x : m_atts) {
            const QStringView qn = x.qualifiedName();
            const bool stored = qn.startsWith(u"v_"), derived = qn.startsWith(u"d_");
            if (!stored && !derived)
                continue;
            const QString an = qn.mid(2).toString();
            const AttrDef* a = o.kind().attribute(an);
            if (!a)
                kernelFail(KernelStatus::UnknownAttribute, {o.name(), an});
            const QVariant v = typed(x.value(), a->type);
            const QString& name = a->name; // the schema's text: found again without hashing
            if (derived)
                o.setDerived(name, v);
            else if (a->type == AttrType::Ref)
                m_deferred.emplace_back(line, [op, name, v] { op->set(name, v); });
            else
                o.set(name, v);
        }
    }

    void readResult(KernelObject& o)
    {
        const QString role = attr("role"), q = attr("q");
        KernelResultValue& r = o.result(role, q);
        const QString v = attr("v");
        switch (r.type) {
        case ResultType::Series:
            readSeries(r.series);
            r.computed = true;
            break;
        case ResultType::Single:
            o.setSingle(role, number(v), q);
            break;
        case ResultType::Int:
            o.setInt(role, typed(v, AttrType::Int).toInt(), q);
            break;
        case ResultType::Bool:
            o.setFlag(role, typed(v, AttrType::Bool).toBool(), q);
            break;
        case ResultType::Text:
            o.setText(role, v, q);
            break;
        case ResultType::Summary: {
            KernelEnergySummary& s = o.summary(role);
            while (next()) {
                if (m_xml.name() != QLatin1String("S"))
                    fail(QStringLiteral("Unerwartetes Element %1.").arg(m_xml.name().toString()));
                const QString key = attr("key");
                KernelSeries* target = nullptr;
                if (key == QLatin1String("Total"))
                    target = &s.Total();
                else if (key == QLatin1String("Renewable"))
                    target = &s.RenewableElectricity();
                else if (key.startsWith(QLatin1String("Carrier:")) && key.size() > 8)
                    target = &s.Carrier(key.mid(8));
                else if (key.startsWith(QLatin1String("Use:"))) {
                    // "Use:" service "/" carrier
                    const QString sk = key.mid(4);
                    const qsizetype slash = sk.indexOf(QLatin1Char('/'));
                    if (slash <= 0 || slash + 1 >= sk.size() || !o.building().schema().services().contains(sk.left(slash)))
                        fail(QStringLiteral("Unbekannter Anteil \"%1\".").arg(sk));
                    target = &s.ServiceCarrier(sk.left(slash), sk.mid(slash + 1));
                } else if (key.startsWith(QLatin1String("Service:"))) {
                    const QString sk = key.mid(8);
                    const qsizetype slash = sk.indexOf(QLatin1Char('/'));
                    if (!o.building().schema().services().contains(slash < 0 ? sk : sk.left(slash)))
                        fail(QStringLiteral("Unbekannter Dienst \"%1\".").arg(sk));
                    target = slash < 0 ? &s.Service(sk) : &s.Part(sk.left(slash), sk.mid(slash + 1).toInt());
                }
                if (!target)
                    fail(QStringLiteral("Unbekannter Teil \"%1\".").arg(key));
                readSeries(*target);
                m_xml.skipCurrentElement();
            }
            return;
        }
        case ResultType::Counts: {
            QMap<QString, int> c;
            while (next()) {
                if (m_xml.name() != QLatin1String("C"))
                    fail(QStringLiteral("Unerwartetes Element %1.").arg(m_xml.name().toString()));
                c.insert(attr("kind"), typed(attr("n"), AttrType::Int).toInt());
                m_xml.skipCurrentElement();
            }
            o.setCounts(role, c);
            return;
        }
        }
        m_xml.skipCurrentElement();
    }

    void readBody(KernelObject& o)
    {
        if (++m_depth > 64)
            fail(QStringLiteral("Die Objekte sind zu tief verschachtelt."));
        while (next()) {
            const qint64 line = m_xml.lineNumber();
            const QStringView n = m_xml.name();
            KernelObject* op = &o;
            guarded(line, [&] {
                if (n == QLatin1String("Object")) {
                    KernelObject& c = o.create(attr("kind"), attr("name"), attr("description"));
                    readValues(c, line);
                    readBody(c);
                    return;
                }
                if (n == QLatin1String("Type")) {
                    const QString t = attr("name");
                    m_deferred.emplace_back(line, [op, t] { op->assignType(t); });
                } else if (n == QLatin1String("ZoneShare")) {
                    const QString z = attr("zone");
                    const float s = number(attr("share"));
                    m_deferred.emplace_back(line, [op, z, s] { op->setZoneShare(z, s); });
                } else if (n == QLatin1String("Location")) {
                    const int kind = typed(attr("kind"), AttrType::Int).toInt();
                    QStringList zones;
                    while (next()) {
                        if (m_xml.name() != QLatin1String("Zone"))
                            fail(QStringLiteral("Unerwartetes Element %1.").arg(m_xml.name().toString()));
                        zones << attr("name");
                        m_xml.skipCurrentElement();
                    }
                    m_deferred.emplace_back(line, [op, kind, zones] {
                        for (const QString& z : zones)
                            op->addLocationZone(z);
                        op->setLocationKind(kind);
                    });
                    return;
                } else if (n == QLatin1String("Coverage")) {
                    const QString u = attr("unit");
                    const float s = number(attr("share"));
                    m_deferred.emplace_back(line, [op, u, s] { op->addCoverage(u, s); });
                } else if (n == QLatin1String("Point")) {
                    const int kind = typed(attr("kind"), AttrType::Int).toInt();
                    const auto v = numbers(attr("values"), 4, 1);
                    PerformancePoint p{attr("name"), attr("description"), v[0], v[1], v[2], v[3], {}};
                    if (v.size() == 5)
                        p.seventh = v[4];
                    o.addPerformancePoint(kind, p);
                } else if (n == QLatin1String("Sorption")) {
                    const auto v = numbers(attr("values"), 5);
                    o.addSorptionPoint({attr("name"), attr("description"), v[0], v[1], v[2], v[3], v[4]});
                } else if (n == QLatin1String("Months")) {
                    const auto m = months(attr("m"));
                    const QString key = attr("key");
                    if (key.isEmpty())
                        fail(QStringLiteral("Monatswerte ohne Schlüssel."));
                    for (int i = 0; i < 12; ++i)
                        o.setMonthValue(key, i, m[std::size_t(i)]);
                } else if (n == QLatin1String("Result")) {
                    readResult(o);
                    return;
                } else {
                    fail(QStringLiteral("Unerwartetes Element %1.").arg(n.toString()));
                }
                m_xml.skipCurrentElement();
            });
        }
        if (m_xml.hasError())
            fail(m_xml.errorString());
        --m_depth;
    }

    QXmlStreamReader m_xml;
    QXmlStreamAttributes m_atts;
    const KernelContext& m_ctx;
    std::vector<std::pair<qint64, std::function<void()>>> m_deferred;
    int m_depth = 0;
    QString m_bounds; // the refusal of a document beyond the attribute and entity bounds
};

} // namespace

QByteArray writeKernelXml(const KernelBuilding& building, const KernelBuilding* reference)
{
    XmlOut w;
    w.writeStartDocument();
    w.writeStartElement(kRoot);
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    writeObject(w, building, QStringLiteral("building"));
    if (reference)
        writeObject(w, *reference, QStringLiteral("reference"));
    w.writeEndElement();
    w.writeEndDocument();
    return w.toUtf8();
}

KernelXmlDocument readKernelXml(const QByteArray& xml, const KernelContext& context)
{
    Reader r(xml, context);
    return r.run();
}

} // namespace wb::kernel
