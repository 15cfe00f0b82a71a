#include "shell/data/CsvStream.h"

#include "shell/base/Cp1252.h"
#include "shell/data/ValueCodec.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace wb::shell {

CsvStreamFormat CsvStreamFormat::kbmCSVStreamFormat()
{
    CsvStreamFormat f;
    f.name = QStringLiteral("kbmCSVStreamFormat");
    return f;
}

CsvStreamFormat CsvStreamFormat::kbmCSVStreamFormatLumeta()
{
    CsvStreamFormat f;
    f.name = QStringLiteral("kbmCSVStreamFormatLumeta");
    f.fieldDelimiter = '\t';
    f.recordDelimiter = '\r';
    f.localNumbers = true;
    f.saveDefinitions = true;
    return f;
}

CsvStreamFormat CsvStreamFormat::kbmCSVStreamFormatTAB()
{
    CsvStreamFormat f;
    f.name = QStringLiteral("kbmCSVStreamFormatTAB");
    f.quote = 0;
    f.escape = 0;
    f.fieldDelimiter = '\t';
    f.recordDelimiter = '\r';
    f.header = false;
    f.saveBlobs = false;
    f.saveInvisible = false;
    return f;
}

CsvStreamFormat CsvStreamFormat::byName(const QString& name)
{
    for (const CsvStreamFormat& f : {kbmCSVStreamFormat(), kbmCSVStreamFormatLumeta(), kbmCSVStreamFormatTAB()})
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    throw EDatabaseError(QStringLiteral("Unbekanntes Stromformat '%1'").arg(name));
}

namespace {

const char kHex[] = "0123456789ABCDEF";
const QByteArray kDefsTag = QByteArrayLiteral("#DEFS");

// Fields a format writes and reads, in field order.
std::vector<int> streamFields(const MemTable& t, const CsvStreamFormat& fmt)
{
    std::vector<int> cols;
    for (int f = 0; f < t.fieldCount(); ++f) {
        const FieldDef& d = t.fieldDef(f);
        if (!d.isStored())
            continue;
        if (!fmt.saveInvisible && !d.visible)
            continue;
        if (!fmt.saveBlobs && (d.type == FieldType::Memo || d.type == FieldType::Blob))
            continue;
        cols.push_back(f);
    }
    return cols;
}

void put2(QByteArray& out, int v)
{
    out.append(char('0' + v / 10));
    out.append(char('0' + v % 10));
}

void putDate(QByteArray& out, qint64 jd)
{
    int y, m, d;
    QDate::fromJulianDay(jd).getDate(&y, &m, &d);
    put2(out, d);
    out.append('/');
    put2(out, m);
    out.append('/');
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, y < 0 ? 0 : y);
    for (int n = int(r.ptr - buf); n < 4; ++n)
        out.append('0');
    out.append(buf, r.ptr - buf);
}

void putTime(QByteArray& out, qint64 ms)
{
    const int h = int(ms / 3600000), mi = int(ms / 60000 % 60), s = int(ms / 1000 % 60), z = int(ms % 1000);
    put2(out, h);
    out.append(':');
    put2(out, mi);
    out.append(':');
    put2(out, s);
    if (z) {
        out.append('.');
        out.append(char('0' + z / 100));
        put2(out, z % 100);
    }
}

class Writer {
public:
    Writer(const CsvStreamFormat& f) : m_f(f) {}

    void text(QByteArray& out, QByteArrayView v, const QString& fieldName) const
    {
        if (!m_f.quote) {
            for (char c : v)
                if (c == m_f.fieldDelimiter || c == '\r' || c == '\n')
                    throw EDatabaseError(QStringLiteral("Feld '%1': der Wert enthält ein Trennzeichen oder einen Zeilenumbruch und kann in diesem Format nicht geschrieben werden").arg(fieldName));
            out.append(v);
            return;
        }
        out.append(m_f.quote);
        const char* p = v.data();
        const char* end = p + v.size();
        const char* run = p;
        for (; p < end; ++p) {
            const unsigned char c = static_cast<unsigned char>(*p);
            const bool special = c < 0x20 || c == static_cast<unsigned char>(m_f.quote)
                                 || (m_f.escape && c == static_cast<unsigned char>(m_f.escape));
            if (!special)
                continue;
            out.append(run, p - run);
            if (m_f.escape) {
                out.append(m_f.escape);
                out.append(kHex[c >> 4]);
                out.append(kHex[c & 15]);
            } else if (c == static_cast<unsigned char>(m_f.quote)) {
                out.append(m_f.quote);
                out.append(m_f.quote);
            } else {
                out.append(char(c));
            }
            run = p + 1;
        }
        out.append(run, end - run);
        out.append(m_f.quote);
    }

    void value(QByteArray& out, const RowLayout& lay, const uint8_t* row, int f, const QString& fieldName) const
    {
        if (lay.isNull(row, f))
            return;
        char buf[40];
        switch (lay.type(f)) {
        case FieldType::String:
        case FieldType::Memo:
            text(out, lay.bytesAt(row, f), fieldName);
            break;
        case FieldType::Blob: {
            const QByteArray b64 = lay.bytesAt(row, f).toByteArray().toBase64();
            if (m_f.quote)
                out.append(m_f.quote);
            out.append(b64);
            if (m_f.quote)
                out.append(m_f.quote);
            break;
        }
        case FieldType::Float: {
            auto r = std::to_chars(buf, buf + sizeof buf, lay.floatAt(row, f));
            if (m_f.localNumbers)
                for (char* q = buf; q < r.ptr; ++q)
                    if (*q == '.')
                        *q = ',';
            out.append(buf, r.ptr - buf);
            break;
        }
        case FieldType::Bool:
            out.append(lay.intAt(row, f) ? m_true : m_false);
            break;
        case FieldType::Date:
            putDate(out, lay.intAt(row, f));
            break;
        case FieldType::Time:
            putTime(out, lay.intAt(row, f));
            break;
        case FieldType::DateTime: {
            const qint64 v = lay.intAt(row, f);
            qint64 day = v / kMsPerDay, ms = v % kMsPerDay;
            if (ms < 0) { ms += kMsPerDay; --day; }
            putDate(out, day);
            out.append(' ');
            putTime(out, ms);
            break;
        }
        default: {
            auto r = std::to_chars(buf, buf + sizeof buf, lay.intAt(row, f));
            out.append(buf, r.ptr - buf);
            break;
        }
        }
    }

    void endLine(QByteArray& out) const
    {
        if (m_f.recordDelimiter && m_f.recordDelimiter != '\r' && m_f.recordDelimiter != '\n')
            out.append(m_f.recordDelimiter);
        out.append("\r\n", 2);
    }

private:
    const CsvStreamFormat& m_f;
    QByteArray m_true = m_f.trueText.toUtf8();
    QByteArray m_false = m_f.falseText.toUtf8();
};

} // namespace

QByteArray CsvStreamWriter::write(MemTable& table) const
{
    const std::vector<int> cols = streamFields(table, m_format);
    const RowLayout& lay = table.store().layout();
    const std::vector<Row*>& rows = table.saveFiltered() ? table.visibleRows() : table.orderedRows();
    Writer w(m_format);
    QByteArray out;
    std::size_t estimate = 64;
    for (std::size_t i = 0; i < rows.size() && i < 16; ++i)
        estimate += rows[i]->size() * 2;
    if (!rows.empty())
        out.reserve(qsizetype(estimate / std::min<std::size_t>(rows.size(), 16) * rows.size() + 4096));
    if (m_format.saveDefinitions) {
        out.append(kDefsTag);
        for (int f : cols) {
            const FieldDef& d = table.fieldDef(f);
            out.append(m_format.fieldDelimiter);
            w.text(out, QStringLiteral("%1:%2:%3").arg(fieldTypeName(d.type)).arg(d.size).arg(d.required ? 1 : 0).toUtf8(), d.name);
        }
        w.endLine(out);
    }
    if (m_format.header) {
        bool firstCol = true;
        for (int f : cols) {
            if (!firstCol)
                out.append(m_format.fieldDelimiter);
            firstCol = false;
            w.text(out, table.fieldDef(f).name.toUtf8(), table.fieldDef(f).name);
        }
        w.endLine(out);
    }
    for (const Row* r : rows) {
        bool firstCol = true;
        for (int f : cols) {
            if (!firstCol)
                out.append(m_format.fieldDelimiter);
            firstCol = false;
            w.value(out, lay, r->data(), table.storeColumn(f), table.fieldDef(f).name);
        }
        w.endLine(out);
    }
    return out;
}

bool CsvStreamWriter::write(MemTable& table, QIODevice& device, QString* error) const
{
    QByteArray bytes;
    try {
        bytes = write(table);
    } catch (const EDatabaseError& e) {
        if (error)
            *error = e.message();
        return false;
    }
    if (device.write(bytes) != bytes.size()) {
        if (error)
            *error = device.errorString();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- reading

namespace {

struct Tok {
    const char* p;
    qsizetype n;
    bool quoted;
    bool special; // holds doubled quotes or escapes
};

struct ReadError {
    int line;
    QString text;
};

class Tokenizer {
public:
    Tokenizer(const QByteArray& data, const CsvStreamFormat& f)
        : m_p(data.constData()), m_end(data.constData() + data.size()), m_f(f)
    {
        if (m_end - m_p >= 3 && static_cast<unsigned char>(m_p[0]) == 0xEF && static_cast<unsigned char>(m_p[1]) == 0xBB
            && static_cast<unsigned char>(m_p[2]) == 0xBF)
            m_p += 3;
    }

    qsizetype consumed(const QByteArray& data) const { return m_p - data.constData(); }

    // Next non-empty record; false at the end.
    bool next(std::vector<Tok>& toks, int& line)
    {
        toks.clear();
        for (;;) {
            if (m_p >= m_end)
                return false;
            if (*m_p == '\r' || *m_p == '\n') {
                eatLineEnd();
                continue;
            }
            break;
        }
        line = m_line;
        for (;;) {
            Tok t{m_p, 0, false, false};
            if (m_f.quote && m_p < m_end && *m_p == m_f.quote) {
                t.quoted = true;
                const int startLine = m_line;
                const char* q = ++m_p;
                for (;;) {
                    if (q >= m_end)
                        throw ReadError{startLine, QStringLiteral("Anführungszeichen nicht geschlossen")};
                    const char c = *q;
                    if (c == m_f.quote) {
                        if (q + 1 < m_end && q[1] == m_f.quote) {
                            t.special = true;
                            q += 2;
                            continue;
                        }
                        break;
                    }
                    if (c == '\n' || (c == '\r' && !(q + 1 < m_end && q[1] == '\n')))
                        ++m_line;
                    if (c == m_f.escape && m_f.escape)
                        t.special = true;
                    ++q;
                }
                t.p = m_p;
                t.n = q - m_p;
                m_p = q + 1;
                if (m_p < m_end && *m_p != m_f.fieldDelimiter && *m_p != '\r' && *m_p != '\n')
                    throw ReadError{startLine, QStringLiteral("unerwartetes Zeichen nach dem Anführungszeichen")};
            } else {
                const char* q = m_p;
                while (q < m_end && *q != m_f.fieldDelimiter && *q != '\r' && *q != '\n')
                    ++q;
                t.p = m_p;
                t.n = q - m_p;
                if (m_f.escape)
                    for (const char* s = m_p; s < q; ++s)
                        if (*s == m_f.escape) {
                            t.special = true;
                            break;
                        }
                m_p = q;
            }
            toks.push_back(t);
            if (m_p >= m_end)
                return true;
            if (*m_p == m_f.fieldDelimiter) {
                ++m_p;
                if (m_p >= m_end || *m_p == '\r' || *m_p == '\n') {
                    // trailing delimiter: an empty last field
                    toks.push_back(Tok{m_p, 0, false, false});
                    if (m_p < m_end)
                        eatLineEnd();
                    return true;
                }
                continue;
            }
            eatLineEnd();
            return true;
        }
    }

private:
    void eatLineEnd()
    {
        if (*m_p == '\r' && m_p + 1 < m_end && m_p[1] == '\n')
            ++m_p;
        ++m_p;
        ++m_line;
    }

    const char* m_p;
    const char* m_end;
    const CsvStreamFormat& m_f;
    int m_line = 1;
};

int hexVal(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

void unescape(const Tok& t, const CsvStreamFormat& f, QByteArray& out)
{
    out.clear();
    if (!t.special) {
        out.append(t.p, t.n);
        return;
    }
    out.reserve(t.n);
    for (qsizetype i = 0; i < t.n; ++i) {
        const char c = t.p[i];
        if (t.quoted && c == f.quote && i + 1 < t.n && t.p[i + 1] == f.quote) {
            out.append(c);
            ++i;
        } else if (f.escape && c == f.escape) {
            const int h = i + 1 < t.n ? hexVal(t.p[i + 1]) : -1;
            const int l = i + 2 < t.n ? hexVal(t.p[i + 2]) : -1;
            if (h >= 0 && l >= 0) {
                out.append(char(h * 16 + l));
                i += 2;
            } else {
                out.append(c); // a lone escape character stands for itself
            }
        } else {
            out.append(c);
        }
    }
}

bool parseInt(QByteArrayView v, qint64& out)
{
    const char* b = v.data();
    const char* e = b + v.size();
    while (b < e && *b == ' ') ++b;
    while (e > b && e[-1] == ' ') --e;
    if (b < e && *b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e && b < e;
}

bool parseFloat(QByteArrayView v, bool comma, double& out)
{
    char buf[64];
    if (v.size() >= qsizetype(sizeof buf) || v.isEmpty())
        return false;
    qsizetype n = 0;
    for (char c : v) {
        if (c == ' ')
            continue;
        buf[n++] = (comma && c == ',') ? '.' : c;
    }
    const char* b = buf;
    if (n > 0 && *b == '+') { ++b; }
    auto r = std::from_chars(b, buf + n, out);
    return r.ec == std::errc() && r.ptr == buf + n && b < buf + n;
}

bool digits(const char*& p, const char* e, int n, int& out)
{
    out = 0;
    int k = 0;
    while (p < e && k < n && *p >= '0' && *p <= '9') {
        out = out * 10 + (*p - '0');
        ++p;
        ++k;
    }
    return k > 0;
}

bool parseDatePart(const char*& p, const char* e, qint64& jd)
{
    int d, m, y;
    if (!digits(p, e, 2, d) || p >= e || (*p != '/' && *p != '.'))
        return false;
    ++p;
    if (!digits(p, e, 2, m) || p >= e || (*p != '/' && *p != '.'))
        return false;
    ++p;
    if (!digits(p, e, 4, y))
        return false;
    const QDate date(y, m, d);
    if (!date.isValid())
        return false;
    jd = date.toJulianDay();
    return true;
}

bool parseTimePart(const char*& p, const char* e, qint64& ms)
{
    int h, mi, s = 0, z = 0;
    if (!digits(p, e, 2, h) || p >= e || *p != ':')
        return false;
    ++p;
    if (!digits(p, e, 2, mi))
        return false;
    if (p < e && *p == ':') {
        ++p;
        if (!digits(p, e, 2, s))
            return false;
        if (p < e && (*p == '.' || *p == ',')) {
            ++p;
            const char* st = p;
            if (!digits(p, e, 3, z))
                return false;
            for (qsizetype k = p - st; k < 3; ++k)
                z *= 10;
        }
    }
    if (h > 23 || mi > 59 || s > 59)
        return false;
    ms = ((h * 60 + mi) * 60 + s) * 1000LL + z;
    return true;
}

} // namespace

bool CsvStreamReader::read(QIODevice& device, MemTable& table)
{
    return read(device.readAll(), table);
}

bool CsvStreamReader::read(const QByteArray& input, MemTable& table)
{
    m_error.clear();
    m_errorLine = 0;
    QByteArray converted;
    const QByteArray* data = &input;
    if (!QUtf8StringView(input).isValidUtf8()) {
        converted = wb::fromCp1252(input).toUtf8();
        data = &converted;
    }
    try {
        if (table.editing())
            throw ReadError{0, QStringLiteral("die Tabelle wird gerade bearbeitet")};
        Tokenizer tz(*data, m_format);
        std::vector<Tok> toks;
        int line = 0;
        QByteArray buf;
        bool have = tz.next(toks, line);

        // Definitions (formats that store them).
        if (have && !toks.empty() && !toks[0].quoted && QByteArrayView(toks[0].p, toks[0].n) == kDefsTag) {
            std::vector<QString> defs;
            for (std::size_t i = 1; i < toks.size(); ++i) {
                unescape(toks[i], m_format, buf);
                defs.push_back(QString::fromUtf8(buf));
            }
            while (!defs.empty() && defs.back().isEmpty())
                defs.pop_back();
            const int defLine = line;
            have = tz.next(toks, line);
            if (!have || !m_format.header)
                throw ReadError{defLine, QStringLiteral("Feldnamen zu den Felddefinitionen fehlen")};
            if (table.fieldCount() == 0) {
                Schema s(table.name());
                std::size_t n = toks.size();
                if (n == defs.size() + 1 && toks.back().n == 0)
                    --n;
                if (n != defs.size())
                    throw ReadError{line, QStringLiteral("%1 Feldnamen, aber %2 Felddefinitionen").arg(n).arg(defs.size())};
                for (std::size_t i = 0; i < n; ++i) {
                    FieldDef d;
                    unescape(toks[i], m_format, buf);
                    d.name = QString::fromUtf8(buf);
                    const QStringList parts = defs[i].split(u':');
                    try {
                        d.type = fieldTypeFromName(parts.value(0));
                        s.addField(d);
                    } catch (const EDatabaseError& e) {
                        throw ReadError{defLine, e.message()};
                    }
                    FieldDef& added = s.field(s.fieldCount() - 1);
                    added.size = parts.value(1).toInt();
                    if (added.type == FieldType::String && added.size <= 0)
                        added.size = m_format.defaultStringSize;
                    added.required = parts.value(2) == QLatin1String("1");
                }
                table.setSchema(s);
            }
        }

        if (table.fieldCount() == 0)
            throw ReadError{0, QStringLiteral("die Tabelle hat keine Felder")};
        const std::vector<int> fields = streamFields(table, m_format);
        std::vector<int> cols; // column -> field (-1 skipped)
        if (m_format.header) {
            if (!have)
                return true; // empty stream
            std::vector<bool> seen(std::size_t(table.fieldCount()), false);
            std::size_t n = toks.size();
            if (n > 1 && toks.back().n == 0 && !toks.back().quoted)
                --n;
            for (std::size_t i = 0; i < n; ++i) {
                unescape(toks[i], m_format, buf);
                const QString name = QString::fromUtf8(buf).trimmed();
                const int f = table.fieldIndex(name);
                if (f >= 0 && std::find(fields.begin(), fields.end(), f) == fields.end()) {
                    cols.push_back(-1); // calculated or not streamed here
                    continue;
                }
                if (f >= 0) {
                    if (seen[std::size_t(f)])
                        throw ReadError{line, QStringLiteral("Feld '%1' steht doppelt in der Kopfzeile").arg(name)};
                    seen[std::size_t(f)] = true;
                }
                cols.push_back(f);
            }
            have = tz.next(toks, line);
        } else {
            cols = fields;
        }

        // Cells in store order: stored fields the table does not show keep the store's defaults.
        const Schema& stored = table.store().schema();
        std::vector<Cell> defaults(std::size_t(stored.fieldCount()));
        for (int c = 0; c < stored.fieldCount(); ++c) {
            const FieldDef& d = stored.field(c);
            if (d.isStored() && d.defaultValue.isValid())
                defaults[std::size_t(c)] = cellFromVariant(d.type, d.defaultValue);
        }
        for (int f = 0; f < table.fieldCount(); ++f) {
            const FieldDef& d = table.fieldDef(f);
            defaults[std::size_t(table.storeColumn(f))] =
                d.isStored() && d.defaultValue.isValid() ? cellFromVariant(d.type, d.defaultValue) : Cell();
        }
        std::vector<Cell> cells;
        std::vector<std::unique_ptr<Row>> staged;
        const QByteArray trueText = m_format.trueText.toUtf8();
        const QByteArray falseText = m_format.falseText.toUtf8();
        wb::LoadTicker ticker(m_progress, data->size(), m_progressFrom, m_progressTo);
        for (; have; have = tz.next(toks, line)) {
            ticker.at(tz.consumed(*data)); // a cancel leaves the table as it was
            std::size_t n = toks.size();
            if (n == cols.size() + 1 && toks.back().n == 0 && !toks.back().quoted)
                --n;
            if (n != cols.size())
                throw ReadError{line, QStringLiteral("%1 Werte statt %2").arg(n).arg(cols.size())};
            cells = defaults;
            for (std::size_t c = 0; c < n; ++c) {
                const int f = cols[c];
                if (f < 0)
                    continue;
                const FieldDef& d = table.fieldDef(f);
                Cell& cell = cells[std::size_t(table.storeColumn(f))];
                const Tok& t = toks[c];
                cell.clear();
                if (t.n == 0)
                    continue;
                auto bad = [&]() {
                    return ReadError{line, QStringLiteral("ungültiger Wert '%1' für das Feld '%2'")
                                               .arg(QString::fromUtf8(t.p, std::min<qsizetype>(t.n, 80)), d.name)};
                };
                const QByteArrayView raw(t.p, t.n);
                cell.null = false;
                switch (d.type) {
                case FieldType::String:
                case FieldType::Memo:
                    unescape(t, m_format, cell.b);
                    if (d.type == FieldType::String && d.size > 0 && cell.b.size() > d.size) {
                        const QString s = QString::fromUtf8(cell.b);
                        if (s.size() > d.size)
                            cell.b = s.left(d.size).toUtf8();
                    }
                    if (cell.b.isEmpty())
                        cell.null = true;
                    break;
                case FieldType::Blob: {
                    unescape(t, m_format, buf);
                    auto r = QByteArray::fromBase64Encoding(buf, QByteArray::AbortOnBase64DecodingErrors);
                    if (!r)
                        throw bad();
                    cell.b = std::move(r.decoded);
                    if (cell.b.isEmpty())
                        cell.null = true;
                    break;
                }
                case FieldType::Float:
                    if (!parseFloat(raw, m_format.localNumbers, cell.d)) {
                        // a number written with the other decimal separator still reads
                        if (!parseFloat(raw, !m_format.localNumbers, cell.d))
                            throw bad();
                    }
                    break;
                case FieldType::Bool:
                    if (raw.compare(QByteArrayView(trueText), Qt::CaseInsensitive) == 0 || raw == "1")
                        cell.i = 1;
                    else if (raw.compare(QByteArrayView(falseText), Qt::CaseInsensitive) == 0 || raw == "0")
                        cell.i = 0;
                    else
                        throw bad();
                    break;
                case FieldType::Date: {
                    const char* p = t.p;
                    if (!parseDatePart(p, t.p + t.n, cell.i))
                        throw bad();
                    qint64 ignored;
                    if (p < t.p + t.n && !(*p == ' ' && (++p, parseTimePart(p, t.p + t.n, ignored))))
                        throw bad();
                    if (p != t.p + t.n)
                        throw bad();
                    break;
                }
                case FieldType::Time: {
                    const char* p = t.p;
                    if (!parseTimePart(p, t.p + t.n, cell.i) || p != t.p + t.n)
                        throw bad();
                    break;
                }
                case FieldType::DateTime: {
                    const char* p = t.p;
                    const char* e = t.p + t.n;
                    qint64 jd = 0, ms = 0;
                    if (!parseDatePart(p, e, jd))
                        throw bad();
                    if (p < e) {
                        if (*p != ' ')
                            throw bad();
                        ++p;
                        if (!parseTimePart(p, e, ms) || p != e)
                            throw bad();
                    }
                    cell.i = jd * kMsPerDay + ms;
                    break;
                }
                default: {
                    qint64 v = 0;
                    if (!parseInt(raw, v))
                        throw bad();
                    const qint64 lo = d.type == FieldType::Int16 ? -32768 : (d.type == FieldType::Int64 ? INT64_MIN : -2147483648LL);
                    const qint64 hi = d.type == FieldType::Int16 ? 32767 : (d.type == FieldType::Int64 ? INT64_MAX : 2147483647LL);
                    if (v < lo || v > hi)
                        throw bad();
                    cell.i = v;
                    break;
                }
                }
            }
            for (int f = 0; f < table.fieldCount(); ++f) {
                const FieldDef& d = table.fieldDef(f);
                if (d.required && d.isStored() && d.type != FieldType::AutoInc && cells[std::size_t(table.storeColumn(f))].null)
                    throw ReadError{line, QStringLiteral("Feld '%1' muss einen Wert haben.").arg(d.name)};
            }
            staged.push_back(table.store().makeRow(cells));
        }
        if (!table.active())
            table.open();
        table.appendRows(staged);
    } catch (const ReadError& e) {
        m_errorLine = e.line;
        m_error = e.line > 0 ? QStringLiteral("Tabelle '%1', Zeile %2: %3").arg(table.name()).arg(e.line).arg(e.text)
                             : QStringLiteral("Tabelle '%1': %2").arg(table.name(), e.text);
        return false;
    }
    return true;
}

void loadTableStream(MemTable& table, const QByteArray& bytes, const CsvStreamFormat& format)
{
    CsvStreamReader r(format);
    if (!r.read(bytes, table))
        throw EDatabaseError(r.errorString());
}

QByteArray saveTableStream(MemTable& table, const CsvStreamFormat& format)
{
    return CsvStreamWriter(format).write(table);
}

} // namespace wb::shell
