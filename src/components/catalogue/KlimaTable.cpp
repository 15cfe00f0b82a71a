#include "components/catalogue/KlimaTable.h"

#include "shell/base/Cp1252.h"
#include "shell/base/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace wb::components {

namespace {

constexpr qint64 kMaxKlimaBytes = 1 << 20;

bool isValueCell(int col, int row)
{
    return col >= TKlimaGrid::kFixed && col < TKlimaGrid::kColumns && row >= TKlimaGrid::kFixed && row < TKlimaGrid::kRows;
}

QString quoted(const QString& item)
{
    bool needs = false;
    for (QChar c : item)
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c.isSpace() || c.unicode() < 0x20)
            needs = true;
    if (!needs)
        return item;
    QString q = item;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// A comma-separated line with double-quoted items ("" inside quotes is one quote).
QStringList splitItems(const QString& line)
{
    QStringList items;
    QString cur;
    bool inQuotes = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                    cur += c;
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                cur += c;
            }
        } else if (c == QLatin1Char('"')) {
            inQuotes = true;
        } else if (c == QLatin1Char(',')) {
            items << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    items << cur;
    return items;
}

QString replaceFirst(QString s, QChar from, QChar to)
{
    const int i = s.indexOf(from);
    if (i >= 0)
        s[i] = to;
    return s;
}

} // namespace

bool klimaCellEditable(int col, int row)
{
    return isValueCell(col, row) && col != TKlimaGrid::kSumColumn;
}

QChar klimaKey(int col, int row, QChar typed)
{
    if (!klimaCellEditable(col, row))
        return {};
    const QChar c = typed == QLatin1Char('.') ? QLatin1Char(',') : typed;
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c;
    if (row == TKlimaGrid::kTempRow && (c == QLatin1Char('+') || c == QLatin1Char(',') || c == QLatin1Char('-')))
        return c;
    return {};
}

QString copyKlimaRange(const TKlimaGrid& grid, const QRect& range)
{
    QString out;
    for (int r = range.top(); r <= range.bottom(); ++r) {
        QStringList items;
        for (int c = range.left(); c <= range.right(); ++c)
            items << quoted(replaceFirst(grid.Cell(c, r), QLatin1Char(','), QLatin1Char('.')));
        out += items.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return out;
}

void clearKlimaRange(TKlimaGrid& grid, const QRect& range)
{
    for (int r = range.top(); r <= range.bottom(); ++r)
        for (int c = range.left(); c <= range.right(); ++c)
            if (isValueCell(c, r))
                grid.SetCell(c, r, QString());
}

KlimaPasteResult pasteKlimaText(TKlimaGrid& grid, int col, int row, const QString& text)
{
    KlimaPasteResult res;
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = t.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty() || !isValueCell(col, row))
        return res;
    const int width = int(splitItems(lines.first()).size());
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList items = splitItems(lines[i]);
        if (items.size() < width) {
            res.error = QStringLiteral("Zeile %1 der eingefügten Daten hat %2 statt %3 Werte; das Einfügen wurde dort abgebrochen.")
                            .arg(i + 1)
                            .arg(items.size())
                            .arg(width);
            return res;
        }
        const int r = row + i;
        for (int k = 0; k < width; ++k) {
            const int c = col + k;
            if (c < TKlimaGrid::kColumns - 1 && r < TKlimaGrid::kRows)
                grid.SetCell(c, r, replaceFirst(items[k], QLatin1Char('.'), QLatin1Char(',')));
        }
        ++res.lines;
    }
    return res;
}

QByteArray encodeKlima(const TKlimaGrid& grid)
{
    QString text = QString::number(TKlimaGrid::kColumns) + QStringLiteral("\r\n") + QString::number(TKlimaGrid::kRows) +
                   QStringLiteral("\r\n");
    for (int c = 0; c < TKlimaGrid::kColumns; ++c)
        for (int r = 0; r < TKlimaGrid::kRows; ++r) {
            QString cell = grid.Cell(c, r);
            cell.remove(QLatin1Char('\r'));
            cell.remove(QLatin1Char('\n'));
            text += cell + QStringLiteral("\r\n");
        }
    return wb::toCp1252(text);
}

bool decodeKlima(const QByteArray& bytes, TKlimaGrid& grid, const QString& fileName, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("Die Datei \"%1\" ist keine gültige Klimadatei: %2").arg(fileName, why);
        return false;
    };
    if (bytes.size() > kMaxKlimaBytes)
        return fail(QStringLiteral("sie ist zu groß."));
    QString text = wb::decodeUtf8OrCp1252(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the line end of the last cell
    if (lines.size() < 2)
        return fail(QStringLiteral("die Spalten- und Zeilenzahl fehlen."));
    bool okC = false, okR = false;
    const int cols = lines[0].trimmed().toInt(&okC);
    const int rows = lines[1].trimmed().toInt(&okR);
    if (!okC || !okR)
        return fail(QStringLiteral("die Spalten- und Zeilenzahl sind keine Zahlen."));
    if (cols != TKlimaGrid::kColumns || rows != TKlimaGrid::kRows)
        return fail(QStringLiteral("sie hat %1 Spalten und %2 Zeilen statt %3 und %4.")
                        .arg(cols)
                        .arg(rows)
                        .arg(TKlimaGrid::kColumns)
                        .arg(TKlimaGrid::kRows));
    const int cells = cols * rows;
    if (lines.size() - 2 != cells)
        return fail(QStringLiteral("sie enthält %1 statt %2 Zellen.").arg(lines.size() - 2).arg(cells));
    TKlimaGrid copy = grid;
    int i = 2;
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r) {
            const QString& cell = lines[i++];
            if (cell.contains(QLatin1Char('\r')))
                return fail(QStringLiteral("Zeile %1 enthält ein Steuerzeichen.").arg(i));
            copy.SetCell(c, r, cell);
        }
    grid = copy;
    return true;
}

bool WriteKlimaFile(const TKlimaGrid& grid, const QString& fileName, QString* error)
{
    wb::SafeSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(encodeKlima(grid)) < 0 || !f.commitChecked()) {
        if (error)
            *error = QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: %2").arg(fileName, f.errorString());
        return false;
    }
    return true;
}

bool ReadKlimaFile(TKlimaGrid& grid, const QString& fileName, QString* error)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Die Datei \"%1\" konnte nicht geöffnet werden: %2").arg(fileName, f.errorString());
        return false;
    }
    const QByteArray bytes = f.read(kMaxKlimaBytes + 1);
    return decodeKlima(bytes, grid, QFileInfo(fileName).fileName(), error);
}

} // namespace wb::components
