#include "shell/core/KlimaUpdate.h"

#include "shell/base/Exceptions.h"
#include "shell/base/XmlLimits.h"
#include "shell/base/SafeFile.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace wb::shell {
namespace {

constexpr qint64 kMaxFile = 32 * 1024 * 1024;
constexpr int kMaxFieldDepth = 8; // elements inside one field (their text counts)
constexpr int kMaxFields = 64;

[[noreturn]] void fail(const QString& what)
{
    throw wb::EWarmbauException(QStringLiteral("Die Klimafaktoren-Datei klima.xml ist fehlerhaft: ") + what);
}

KlimaRecord toRecord(const QStringList& f, int number)
{
    const QString where = QStringLiteral(" (Datensatz %1)").arg(number);
    if (f.size() < 4)
        fail(QStringLiteral("zu wenige Felder") + where);
    KlimaRecord r;
    bool ok = false;
    r.PLZ = f[0].trimmed().toInt(&ok);
    if (!ok)
        fail(QStringLiteral("Postleitzahl \"") + f[0] + '"' + where);
    const QStringList d = f[1].trimmed().split(QLatin1Char('-'));
    QDate date;
    if (d.size() == 3)
        date = QDate(d[0].toInt(), d[1].toInt(), d[2].toInt());
    if (!date.isValid())
        fail(QStringLiteral("Datum \"") + f[1] + '"' + where);
    r.VonDatum = QStringLiteral("%1%2").arg(date.year() % 100, 2, 10, QLatin1Char('0')).arg(date.month(), 2, 10, QLatin1Char('0'));
    QString factor = f[3].trimmed();
    factor.replace(QLatin1Char(','), QLatin1Char('.'));
    r.Faktor = factor.toDouble(&ok);
    if (!ok)
        fail(QStringLiteral("Faktor \"") + f[3] + '"' + where);
    return r;
}

} // namespace

KlimaDocument parseKlimaXml(const QByteArray& xml)
{
    KlimaDocument doc;
    QXmlStreamReader x(xml);
    wb::checkXmlBounds(x, xml);
    if (!x.readNextStartElement())
        fail(x.hasError() ? x.errorString() : QStringLiteral("kein Wurzelelement"));
    {
        QByteArray root;
        QXmlStreamWriter w(&root);
        w.writeStartElement(x.qualifiedName().toString());
        for (const auto& ns : x.namespaceDeclarations())
            w.writeNamespace(ns.namespaceUri().toString(), ns.prefix().toString());
        w.writeAttributes(x.attributes());
        w.writeEndElement();
        doc.rootStart = root;
    }
    int number = 0;
    while (x.readNextStartElement()) { // one record
        ++number;
        QStringList fields;
        while (x.readNextStartElement()) {
            if (fields.size() >= kMaxFields)
                fail(QStringLiteral("zu viele Felder (Datensatz %1)").arg(number));
            fields << wb::readElementTextBounded(x, kMaxFieldDepth);
        }
        if (x.hasError())
            break;
        doc.records << toRecord(fields, number);
    }
    if (x.hasError())
        fail(QStringLiteral("%1 (Zeile %2, Spalte %3)").arg(x.errorString()).arg(x.lineNumber()).arg(x.columnNumber()));
    return doc;
}

QByteArray emptiedKlimaXml(const KlimaDocument& doc)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + doc.rootStart + '\n';
}

int runKlimaUpdate(const QString& shipped, const QString& userCopy, const KlimaTarget& target)
{
    // Our emptied copy stands for the shipped file until an update ships a newer one.
    const QFileInfo u(userCopy), sh(shipped);
    const bool useCopy = u.exists() && (shipped.isEmpty() || !sh.exists() || u.lastModified() >= sh.lastModified());
    const QString source = useCopy ? userCopy : shipped;
    QFile f(source);
    if (!f.exists())
        return 0;
    if (!f.open(QIODevice::ReadOnly))
        fail(f.errorString());
    if (f.size() > kMaxFile)
        fail(QStringLiteral("Datei zu groß (%1)").arg(QDir::toNativeSeparators(source)));
    KlimaDocument doc;
    try {
        doc = parseKlimaXml(f.read(kMaxFile + 1));
    } catch (const wb::EWarmbauException& e) {
        throw wb::EWarmbauException(e.message() + QStringLiteral(" Datei: ") + QDir::toNativeSeparators(source));
    }
    int count = 0;
    for (const KlimaRecord& r : doc.records) {
        if (target.exists && target.exists(r.PLZ, r.VonDatum))
            continue;
        if (target.append)
            target.append(r);
        if (++count == 1 && target.firstImported)
            target.firstImported();
    }
    QDir().mkpath(QFileInfo(userCopy).absolutePath());
    wb::SafeSaveFile out(userCopy);
    if (!out.open(QIODevice::WriteOnly) || out.write(emptiedKlimaXml(doc)) < 0 || !out.commitChecked())
        fail(out.errorString());
    if (count > 0 && target.save)
        target.save();
    return count;
}

QString klimaImportMessage(int count)
{
    return QStringLiteral("Es wurden ") + QString::number(count) + QStringLiteral(" neue Klimakorrekturfaktoren importiert.");
}

} // namespace wb::shell
