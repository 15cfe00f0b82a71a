#include "shell/dataext/XmlDataPacket.h"

#include "shell/data/ValueCodec.h"
#include "shell/base/XmlLimits.h"
#include "shell/base/SafeFile.h"

#include <QFile>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace wb::shell {

namespace {

bool nameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool nameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.')
        || c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_SpacingCombining;
}

// True when every character may stand in an XML 1.0 document.
bool xmlCarries(const QString& s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s[i].unicode();
        if (u < 0x20 ? (u != 0x9 && u != 0xA && u != 0xD) : (u == 0xFFFE || u == 0xFFFF))
            return false;
        if (QChar::isHighSurrogate(u) && i + 1 < s.size() && QChar::isLowSurrogate(s[i + 1].unicode())) {
            ++i;
            continue;
        }
        if (QChar::isSurrogate(u))
            return false;
    }
    return true;
}

struct TypeName {
    const char* type;
    const char* subtype;
};

TypeName packetType(FieldType t)
{
    switch (t) {
    case FieldType::String: return {"string", nullptr};
    case FieldType::Int16: return {"i2", nullptr};
    case FieldType::Int32: return {"i4", nullptr};
    case FieldType::Int64: return {"i8", nullptr};
    case FieldType::AutoInc: return {"i4", "Autoinc"};
    case FieldType::Float: return {"r8", nullptr};
    case FieldType::Bool: return {"boolean", nullptr};
    case FieldType::Date: return {"date", nullptr};
    case FieldType::Time: return {"time", nullptr};
    case FieldType::DateTime: return {"dateTime", nullptr};
    case FieldType::Memo: return {"bin.hex", "Text"};
    case FieldType::Blob: return {"bin.hex", "Binary"};
    }
    return {"string", nullptr};
}

QString timeText(int msOfDay)
{
    const QTime t = QTime::fromMSecsSinceStartOfDay(msOfDay);
    return t.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0'));
}

QString cellText(FieldType t, const Cell& c)
{
    switch (t) {
    case FieldType::String:
    case FieldType::Memo: return QString::fromUtf8(c.b);
    case FieldType::Blob: return QString::fromLatin1(c.b.toBase64());
    case FieldType::Float: return QString::number(c.d, 'g', QLocale::FloatingPointShortest);
    case FieldType::Bool: return c.i ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case FieldType::Date: return QDate::fromJulianDay(c.i).toString(QStringLiteral("yyyyMMdd"));
    case FieldType::Time: return timeText(int(c.i));
    case FieldType::DateTime: {
        const QDateTime dt = decodeDateTime(c.i);
        return dt.date().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('T') + timeText(dt.time().msecsSinceStartOfDay());
    }
    default: return QString::number(c.i);
    }
}

std::optional<QTime> parseTime(QStringView s)
{
    // hh:mm:ss, optionally followed by milliseconds with or without a separator
    if (s.size() < 8 || s[2] != QLatin1Char(':') || s[5] != QLatin1Char(':'))
        return std::nullopt;
    bool ok1, ok2, ok3, ok4 = true;
    const int h = s.mid(0, 2).toInt(&ok1), m = s.mid(3, 2).toInt(&ok2), sec = s.mid(6, 2).toInt(&ok3);
    int ms = 0;
    QStringView rest = s.mid(8);
    if (!rest.isEmpty() && (rest[0] == QLatin1Char('.') || rest[0] == QLatin1Char(',')))
        rest = rest.mid(1);
    if (!rest.isEmpty())
        ms = rest.left(3).toInt(&ok4);
    const QTime t(h, m, sec, ms);
    if (!ok1 || !ok2 || !ok3 || !ok4 || !t.isValid())
        return std::nullopt;
    return t;
}

std::optional<Cell> parseCell(FieldType t, const QString& text)
{
    Cell c;
    c.null = false;
    switch (t) {
    case FieldType::String:
    case FieldType::Memo:
        c.b = text.toUtf8();
        c.null = c.b.isEmpty();
        return c;
    case FieldType::Blob: {
        auto r = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!r || text.contains(QChar(0x100)))
            return std::nullopt;
        c.b = *r;
        c.null = c.b.isEmpty();
        return c;
    }
    case FieldType::Date: {
        const QDate d = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
        if (d.isValid()) {
            c.i = d.toJulianDay();
            return c;
        }
        break;
    }
    case FieldType::Time:
        if (auto tm = parseTime(text)) {
            c.i = tm->msecsSinceStartOfDay();
            return c;
        }
        break;
    case FieldType::DateTime: {
        const int tpos = text.indexOf(QLatin1Char('T'));
        if (tpos == 8) {
            const QDate d = QDate::fromString(text.left(8), QStringLiteral("yyyyMMdd"));
            const auto tm = parseTime(QStringView(text).mid(9));
            if (d.isValid() && tm) {
                c.i = encodeDateTime(QDateTime(d, *tm));
                return c;
            }
        }
        break;
    }
    default:
        break;
    }
    const auto v = normaliseValue(t, QVariant(text));
    if (!v || !v->isValid())
        return std::nullopt;
    return cellFromVariant(t, *v);
}

struct PacketField {
    QString name;
    QString attr;
    QString type;
    QString subtype;
};

struct ParsedPacket {
    QList<PacketField> fields;
    QHash<QString, int> byAttr;                      // attrname -> field
    std::vector<std::vector<std::pair<int, QString>>> rows; // (field, text)
    std::vector<qint64> rowLines;
};

[[noreturn]] void refuse(const QXmlStreamReader& xml, const QString& what)
{
    throw EDatabaseError(QStringLiteral("XML-Datenpaket, Zeile %1: %2").arg(xml.lineNumber()).arg(what));
}

ParsedPacket parsePacket(const QByteArray& bytes)
{
    ParsedPacket p;
    if (const QString bounds = wb::xmlBoundsError(bytes); !bounds.isEmpty())
        throw EDatabaseError(QStringLiteral("XML-Datenpaket: ") + bounds);
    QXmlStreamReader xml(bytes);
    enum { Start, Root, Meta, Fields, Rows, Done } where = Start;
    bool sawMeta = false, sawRows = false;
    // Nesting needs no limit here: the packet's fixed levels are followed, anything deeper is
    // skipped by skipCurrentElement, which reads without recursion.
    while (!xml.atEnd()) {
        const auto tok = xml.readNext();
        if (tok == QXmlStreamReader::Invalid)
            break;
        if (tok == QXmlStreamReader::StartElement) {
            const QStringView n = xml.name();
            switch (where) {
            case Start:
                if (n != QLatin1String("DATAPACKET"))
                    refuse(xml, QStringLiteral("kein Datenpaket"));
                where = Root;
                break;
            case Root:
                if (n == QLatin1String("METADATA")) {
                    if (sawMeta)
                        refuse(xml, QStringLiteral("METADATA doppelt"));
                    sawMeta = true;
                    where = Meta;
                } else if (n == QLatin1String("ROWDATA")) {
                    if (!sawMeta || sawRows)
                        refuse(xml, QStringLiteral("ROWDATA ohne METADATA"));
                    sawRows = true;
                    where = Rows;
                } else {
                    xml.skipCurrentElement();
                }
                break;
            case Meta:
                if (n == QLatin1String("FIELDS"))
                    where = Fields;
                else
                    xml.skipCurrentElement(); // PARAMS
                break;
            case Fields: {
                if (n != QLatin1String("FIELD")) {
                    xml.skipCurrentElement();
                    break;
                }
                const auto a = xml.attributes();
                PacketField f;
                f.attr = a.value(QLatin1String("attrname")).toString();
                f.name = a.hasAttribute(QLatin1String("fieldname")) ? a.value(QLatin1String("fieldname")).toString() : f.attr;
                f.type = a.value(QLatin1String("fieldtype")).toString();
                f.subtype = a.value(QLatin1String("SUBTYPE")).toString();
                if (f.attr.isEmpty())
                    refuse(xml, QStringLiteral("Feld ohne attrname"));
                if (p.byAttr.contains(f.attr))
                    refuse(xml, QStringLiteral("Feld '%1' doppelt").arg(f.attr));
                p.byAttr.insert(f.attr, int(p.fields.size()));
                p.fields.push_back(f);
                xml.skipCurrentElement();
                break;
            }
            case Rows: {
                if (n != QLatin1String("ROW")) {
                    xml.skipCurrentElement();
                    break;
                }
                std::vector<std::pair<int, QString>> row;
                for (const QXmlStreamAttribute& a : xml.attributes()) {
                    const auto it = p.byAttr.constFind(a.name().toString());
                    if (it != p.byAttr.constEnd())
                        row.emplace_back(it.value(), a.value().toString());
                }
                p.rows.push_back(std::move(row));
                p.rowLines.push_back(xml.lineNumber());
                xml.skipCurrentElement();
                break;
            }
            case Done:
                refuse(xml, QStringLiteral("Daten nach dem Datenpaket"));
            }
        } else if (tok == QXmlStreamReader::EndElement) {
            if (where == Fields)
                where = Meta;
            else if (where == Meta || where == Rows)
                where = Root;
            else if (where == Root)
                where = Done;
        }
    }
    if (xml.hasError())
        refuse(xml, xml.errorString());
    if (where != Done || !sawMeta)
        refuse(xml, QStringLiteral("unvollständiges Datenpaket"));
    return p;
}

// Rows of a parsed packet for a table: file field -> store column of the table.
std::vector<std::unique_ptr<Row>> buildRows(const ParsedPacket& p, MemTable& table)
{
    RowStore& store = table.store();
    const Schema& st = store.schema();
    std::vector<int> colOf(std::size_t(p.fields.size()), -1);
    std::vector<bool> inFile(std::size_t(st.fieldCount()), false);
    for (qsizetype i = 0; i < p.fields.size(); ++i) {
        const int f = table.fieldIndex(p.fields[i].name);
        if (f < 0 || !table.fieldDef(f).isStored())
            continue;
        colOf[std::size_t(i)] = table.storeColumn(f);
        inFile[std::size_t(table.storeColumn(f))] = true;
    }
    // fields the file lacks take their defaults (of this cursor's definition)
    std::vector<Cell> defaults(std::size_t(st.fieldCount()));
    for (int f = 0; f < table.fieldCount(); ++f) {
        const FieldDef& d = table.fieldDef(f);
        const int c = table.storeColumn(f);
        if (inFile[std::size_t(c)] || !d.isStored())
            continue;
        if (d.defaultToday)
            defaults[std::size_t(c)] = cellFromVariant(d.type, d.type == FieldType::DateTime ? QVariant(QDateTime::currentDateTime()) : QVariant(QDate::currentDate()));
        else if (d.defaultValue.isValid())
            defaults[std::size_t(c)] = cellFromVariant(d.type, d.defaultValue);
    }
    std::vector<std::unique_ptr<Row>> rows;
    rows.reserve(p.rows.size());
    std::vector<Cell> cells;
    for (std::size_t r = 0; r < p.rows.size(); ++r) {
        cells = defaults;
        for (const auto& [fi, text] : p.rows[r]) {
            const int c = colOf[std::size_t(fi)];
            if (c < 0)
                continue;
            const FieldDef& d = st.field(c);
            auto cell = parseCell(d.type, text);
            if (!cell)
                throw EDatabaseError(QStringLiteral("XML-Datenpaket, Zeile %1: '%2' ist kein gültiger Wert für das Feld '%3'")
                                         .arg(p.rowLines[r]).arg(text.left(40), d.name));
            if (d.type == FieldType::String && d.size > 0 && !cell->null && cell->b.size() > d.size) {
                const QString s = QString::fromUtf8(cell->b);
                if (s.size() > d.size)
                    cell->b = s.left(d.size).toUtf8();
            }
            cells[std::size_t(c)] = std::move(*cell);
        }
        rows.push_back(store.makeRow(cells));
    }
    return rows;
}

} // namespace

QString packetAttrName(const QString& fieldName)
{
    QString out;
    for (qsizetype i = 0; i < fieldName.size(); ++i) {
        const QChar c = fieldName[i];
        const bool ok = i == 0 ? nameStart(c) : nameChar(c);
        // "_x" would read as the start of an escape
        const bool escapeStart = c == QLatin1Char('_') && i + 1 < fieldName.size() && fieldName[i + 1] == QLatin1Char('x');
        if (ok && !escapeStart)
            out += c;
        else
            out += QStringLiteral("_x") + QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')) + QLatin1Char('_');
    }
    return out;
}

QByteArray writeDataPacket(MemTable& table)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("DATAPACKET"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("METADATA"));
    xml.writeStartElement(QStringLiteral("FIELDS"));
    std::vector<int> fields;
    QStringList attrs;
    QSet<QString> used;
    for (int f = 0; f < table.fieldCount(); ++f) {
        const FieldDef& d = table.fieldDef(f);
        if (!d.isStored())
            continue;
        QString attr = packetAttrName(d.name);
        while (used.contains(attr))
            attr += QLatin1Char('_');
        used.insert(attr);
        fields.push_back(f);
        attrs << attr;
        xml.writeEmptyElement(QStringLiteral("FIELD"));
        xml.writeAttribute(QStringLiteral("attrname"), attr);
        if (attr != d.name)
            xml.writeAttribute(QStringLiteral("fieldname"), d.name);
        const TypeName tn = packetType(d.type);
        xml.writeAttribute(QStringLiteral("fieldtype"), QLatin1String(tn.type));
        if (tn.subtype)
            xml.writeAttribute(QStringLiteral("SUBTYPE"), QLatin1String(tn.subtype));
        if (d.type == FieldType::String)
            xml.writeAttribute(QStringLiteral("WIDTH"), QString::number(d.size > 0 ? d.size : 255));
    }
    xml.writeEndElement(); // FIELDS
    xml.writeEmptyElement(QStringLiteral("PARAMS"));
    xml.writeEndElement(); // METADATA
    xml.writeStartElement(QStringLiteral("ROWDATA"));
    const RowLayout& lay = table.store().layout();
    Cell c;
    for (const Row* r : table.orderedRows()) {
        xml.writeEmptyElement(QStringLiteral("ROW"));
        for (std::size_t k = 0; k < fields.size(); ++k) {
            const int col = table.storeColumn(fields[k]);
            if (lay.isNull(r->data(), col))
                continue;
            lay.readCell(r->data(), col, c);
            const QString text = cellText(lay.type(col), c);
            if (!xmlCarries(text)) // the writer would drop the character
                throw EDatabaseError(QStringLiteral("%1: Das Feld '%2' enthält Zeichen, die im XML-Datenpaket nicht gespeichert werden können.")
                                         .arg(table.name(), table.fieldDef(fields[k]).name));
            xml.writeAttribute(attrs[qsizetype(k)], text);
        }
    }
    xml.writeEndElement(); // ROWDATA
    xml.writeEndElement(); // DATAPACKET
    xml.writeEndDocument();
    return out;
}

void saveDataPacket(MemTable& table, const QString& path)
{
    const QByteArray bytes = writeDataPacket(table);
    wb::SafeSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commitChecked())
        throw EDatabaseError(QStringLiteral("Die Datei '%1' kann nicht geschrieben werden: %2").arg(path, f.errorString()));
}

QByteArray readPacketFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("Die Datei '%1' kann nicht gelesen werden: %2").arg(path, f.errorString()));
    constexpr qint64 kMaxPacket = 256 * 1024 * 1024;
    if (f.size() > kMaxPacket)
        throw EDatabaseError(QStringLiteral("Die Datei '%1' kann nicht gelesen werden: Sie ist größer als 256 MB.").arg(path));
    return f.read(kMaxPacket);
}

int readDataPacket(const QByteArray& packet, MemTable& table)
{
    const ParsedPacket p = parsePacket(packet);
    auto rows = buildRows(p, table);
    const int n = int(rows.size());
    table.appendRows(rows);
    return n;
}

std::unique_ptr<MemTable> loadDataPacket(const QByteArray& packet, const Schema& start)
{
    const ParsedPacket p = parsePacket(packet);
    QSet<QString> names;
    for (const PacketField& f : p.fields)
        names.insert(foldName(f.name));
    Schema s(start.name());
    for (const FieldDef& d : start.fields())
        if (d.isStored() && names.contains(foldName(d.name)))
            s.addField(d);
    s.tag = start.tag;
    auto t = std::make_unique<MemTable>(s);
    auto rows = buildRows(p, *t);
    t->appendRows(rows);
    t->open();
    return t;
}

} // namespace wb::shell
