#pragma once
// CSV table streams.
//
// Writing: an optional definitions line, a header line of field names (quoted), then one line per
// row; fields separated by the field delimiter, a printable record delimiter written before the
// line end "\r\n". Null is an empty field. Texts and memos are quoted; inside the quotes the quote,
// the escape character and every control character (CR, LF, tab, ...) are written as the escape
// character and two hex digits ("%22", "%25", "%0D%0A"). Blobs are base64 in quotes, so zero bytes
// survive. Booleans are the true/false texts, numbers are locale independent ("." decimals, no
// thousands separator) in the shortest form that reads back to the same double, except with
// localNumbers (decimal comma). Dates "dd/mm/yyyy", times "hh:mm:ss", date-times both joined by a
// blank; milliseconds (".zzz") are added when not zero. Calculated fields are never written.
//
// Reading (CsvStreamReader) appends the rows to the table. Columns are matched to fields by the
// header names (case-insensitive); unknown columns are skipped and fields without a column keep
// their defaults. Lines end with CR, LF or CRLF and may carry the trailing record delimiter or not;
// quoted values may also hold raw line breaks and doubled quotes. The bytes are UTF-8, or CP1252
// when they are not valid UTF-8. A bad stream is refused as a whole with an error naming the line;
// the table is then unchanged.
#include "shell/base/LoadProgress.h"
#include "shell/data/MemTable.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace wb::shell {

// The settings of one stream format; the three named presets are the formats of the tables.
struct CsvStreamFormat {
    QString name;
    char quote = '"';            // 0: no quoting
    char fieldDelimiter = ',';
    char recordDelimiter = ',';  // CR or LF: the line end itself
    bool header = true;          // written and read
    char escape = '%';           // 0: no escaping
    QString trueText = QStringLiteral("True");
    QString falseText = QStringLiteral("False");
    bool saveBlobs = true;       // memos and blobs
    bool saveInvisible = true;
    bool localNumbers = false;   // decimal comma on save and load
    bool saveDefinitions = false;
    int defaultStringSize = 255; // size of text fields made from definitions without one

    static CsvStreamFormat kbmCSVStreamFormat();
    static CsvStreamFormat kbmCSVStreamFormatLumeta();
    static CsvStreamFormat kbmCSVStreamFormatTAB();
    // By the names above; throws EDatabaseError when unknown.
    static CsvStreamFormat byName(const QString& name);
};

// Writes a table (its stored fields, in field order) as one stream.
class CsvStreamWriter {
public:
    explicit CsvStreamWriter(CsvStreamFormat format) : m_format(std::move(format)) {}
    // Rows in the table's current order; only the rows the cursor shows (key range, filter) when
    // the table's saveFiltered() is on. Throws EDatabaseError when a value cannot be written in an
    // unquoted format (a delimiter or line break in a text).
    QByteArray write(MemTable& table) const;
    bool write(MemTable& table, QIODevice& device, QString* error = nullptr) const;

private:
    CsvStreamFormat m_format;
};

// Reads one stream into a table: all rows or none (hasError/errorString/errorLine say why).
class CsvStreamReader {
public:
    explicit CsvStreamReader(CsvStreamFormat format) : m_format(std::move(format)) {}
    // Appends the rows of the stream; false with errorString() when the stream is bad.
    bool read(const QByteArray& bytes, MemTable& table);
    bool read(QIODevice& device, MemTable& table);
    bool hasError() const { return !m_error.isEmpty(); }
    QString errorString() const { return m_error; }
    int errorLine() const { return m_errorLine; }
    // Steps progress over the shares from..to while reading; a cancel throws wb::LoadCancelled
    // before any row is added.
    void setProgress(wb::LoadProgress* progress, double from = 0, double to = 1)
    {
        m_progress = progress;
        m_progressFrom = from;
        m_progressTo = to;
    }

private:
    CsvStreamFormat m_format;
    wb::LoadProgress* m_progress = nullptr;
    double m_progressFrom = 0, m_progressTo = 1;
    QString m_error;
    int m_errorLine = 0;
};

// Loads with the table's own stream format settings by name, throwing EDatabaseError on failure.
void loadTableStream(MemTable& table, const QByteArray& bytes, const CsvStreamFormat& format);
QByteArray saveTableStream(MemTable& table, const CsvStreamFormat& format);

} // namespace wb::shell
