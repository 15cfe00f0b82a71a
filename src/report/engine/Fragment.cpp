/*
 * Turns the XML source of a report fragment into a rich-text document, reads caption row counts
 * from a CSV contract and thins out cell formats. BuildFragment pulls elements from one stream
 * reader and writes paragraphs straight into a ReportDocument, while buildTable first collects and
 * checks a whole table, because the table is created with its final size. Bad input travels up as
 * Fail to BuildFragment, which adds the line number. The caller's document is replaced only once
 * everything has been read without an error.
 */
#include "report/engine/Fragment.h"

#include "report/engine/ReportDocument.h"
#include "shell/base/Exceptions.h"
#include "shell/base/XmlLimits.h"

#include <QRegularExpression>
#include <QTextTable>
#include <QXmlStreamReader>
#include <cmath>

namespace wb::report {

using wb::shell::richtext::ParagraphStyle;
using wb::shell::richtext::RichDocument;

namespace {

// ReportDocument refuses column indices above 25 in its office flavour, so this is also the widest
// table usable there.
constexpr int kMaxColumns = 26;
constexpr int kMaxRows = 500;
constexpr int kMaxText = 20000;
// Counts paragraphs, tables, rows and cells of the whole fragment together, not per table;
// buildTable carries on the same counter by reference.
constexpr int kMaxElements = 100000;

// Carries the reason alone; the catch in BuildFragment puts the reader's line number behind it.
struct Fail {
    QString text;
};

// Returns the codes SetParagraphAlignment takes. A missing attribute arrives as an empty view and
// means left; a misspelt value fails instead of falling back.
int alignOf(QStringView v)
{
    if (v.isEmpty() || v == u"left") return 0;
    if (v == u"center") return 1;
    if (v == u"right") return 2;
    throw Fail{QStringLiteral("unbekannte Ausrichtung \"%1\"").arg(v)};
}

bool boolOf(QStringView v)
{
    if (v.isEmpty() || v == u"0" || v == u"false") return false;
    if (v == u"1" || v == u"true") return true;
    throw Fail{QStringLiteral("\"%1\" ist kein Wahrheitswert").arg(v)};
}

// Both bounds are allowed values. Empty text does not convert and fails, so callers test
// hasAttribute first where an attribute has a default.
int intOf(QStringView v, int lo, int hi, const char* what)
{
    bool ok = false;
    const int n = v.toInt(&ok);
    if (!ok || n < lo || n > hi)
        throw Fail{QStringLiteral("%1 \"%2\" liegt nicht zwischen %3 und %4").arg(QLatin1String(what), v).arg(lo).arg(hi)};
    return n;
}

// Takes decimal or lower-case 0x notation, with red in the lowest byte as WinColour reads it: 255
// is pure red, and 12632256 is 0xC0C0C0, a light grey. Empty text fails.
quint32 colourOf(QStringView v)
{
    bool ok = false;
    const qlonglong n = v.startsWith(u"0x") ? v.mid(2).toLongLong(&ok, 16) : v.toLongLong(&ok);
    if (!ok || n < 0 || n > 0xFFFFFF)
        throw Fail{QStringLiteral("Farbe \"%1\" ist ungültig").arg(v)};
    return quint32(n);
}

// Builds the bit mask that buildTable tests per side: "top bottom" gives 1 | 4 = 5. Repeated words
// change nothing, and no words give 0.
int bordersOf(QStringView v)
{
    int mask = 0;
    for (const auto& part : v.split(u' ', Qt::SkipEmptyParts)) {
        if (part == u"top") mask |= 1;
        else if (part == u"left") mask |= 2;
        else if (part == u"bottom") mask |= 4;
        else if (part == u"right") mask |= 8;
        else if (part == u"all") mask |= 15;
        else throw Fail{QStringLiteral("unbekannter Rand \"%1\"").arg(part)};
    }
    return mask;
}

QString textOf(QXmlStreamReader& x)
{
    // A child element inside the text sets an error in the reader and throws nothing. The loops
    // above then end because readNextStartElement returns false, and BuildFragment finds the error
    // afterwards.
    const QString t = x.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (t.size() > kMaxText)
        throw Fail{QStringLiteral("Text zu lang")};
    return t;
}

struct Cell {
    QString text;
    bool bold = false;
    int align = 0, borders = 0, span = 1;
    // Kept apart from the colour because 0 is a valid colour, black.
    bool hasBackground = false;
    quint32 background = 0;
};

// Expects the reader on the start tag of a table and leaves it on the end tag. Nothing is written
// to w until all rows are read, so the column and row limits are checked before the table exists.
void buildTable(QXmlStreamReader& x, ReportDocument& w, int& elements, const QHash<QString, int>& captionRows)
{
    const auto a = x.attributes();
    const QString name = a.value(QStringLiteral("name")).toString().trimmed();
    if (name.isEmpty() || name.size() > 60)
        throw Fail{QStringLiteral("Tabelle ohne gültigen Namen")};
    std::vector<double> widths;
    double sum = 0;
    for (const auto& part : a.value(QStringLiteral("widths")).split(u' ', Qt::SkipEmptyParts)) {
        bool ok = false;
        // A decimal comma is accepted too: "5,5" becomes 5.5.
        const double cm = part.toString().replace(u',', u'.').toDouble(&ok);
        if (!ok || !std::isfinite(cm) || cm <= 0 || cm > 17)
            throw Fail{QStringLiteral("Breite \"%1\" ist ungültig").arg(part)};
        widths.push_back(cm);
        sum += cm;
    }
    if (widths.empty() || int(widths.size()) > kMaxColumns)
        throw Fail{QStringLiteral("Tabelle \"%1\" braucht 1 bis %2 Spaltenbreiten").arg(name).arg(kMaxColumns)};
    // The small margin absorbs rounding in the sum of decimal widths that together make exactly
    // 17.
    if (sum > 17.0001)
        throw Fail{QStringLiteral("Tabelle \"%1\" ist breiter als 17 cm").arg(name)};
    const bool tableColour = boolOf(a.value(QStringLiteral("tablecolour")));
    const int cols = int(widths.size());
    std::vector<std::vector<Cell>> rows;
    std::vector<std::pair<bool, quint32>> rowColours;
    while (x.readNextStartElement()) {
        if (++elements > kMaxElements)
            throw Fail{QStringLiteral("zu viele Elemente")};
        if (x.name() != u"row")
            throw Fail{QStringLiteral("unerwartetes Element <%1> in einer Tabelle").arg(x.name())};
        // Tested before the row is added, so row 500 still passes and row 501 fails.
        if (int(rows.size()) >= kMaxRows)
            throw Fail{QStringLiteral("Tabelle \"%1\" hat mehr als %2 Zeilen").arg(name).arg(kMaxRows)};
        const auto ra = x.attributes();
        rowColours.emplace_back(ra.hasAttribute(QStringLiteral("background")), ra.hasAttribute(QStringLiteral("background")) ? colourOf(ra.value(QStringLiteral("background"))) : 0);
        std::vector<Cell> row;
        int used = 0;
        while (x.readNextStartElement()) {
            if (++elements > kMaxElements)
                throw Fail{QStringLiteral("zu viele Elemente")};
            if (x.name() != u"cell")
                throw Fail{QStringLiteral("unerwartetes Element <%1> in einer Zeile").arg(x.name())};
            const auto ca = x.attributes();
            Cell c;
            c.bold = boolOf(ca.value(QStringLiteral("bold")));
            c.align = alignOf(ca.value(QStringLiteral("align")));
            c.borders = bordersOf(ca.value(QStringLiteral("borders")));
            c.span = ca.hasAttribute(QStringLiteral("span")) ? intOf(ca.value(QStringLiteral("span")), 1, kMaxColumns, "span") : 1;
            if (ca.hasAttribute(QStringLiteral("background"))) {
                c.hasBackground = true;
                c.background = colourOf(ca.value(QStringLiteral("background")));
            }
            c.text = textOf(x);
            // Counts grid columns, not cells: in a table of 3 columns, two cells of span 2 reach 4
            // and fail. A row may stay short; its remaining cells are left empty.
            used += c.span;
            if (used > cols)
                throw Fail{QStringLiteral("Zeile %1 der Tabelle \"%2\" hat mehr Zellen als Spalten").arg(rows.size() + 1).arg(name)};
            row.push_back(std::move(c));
        }
        rows.push_back(std::move(row));
    }
    if (rows.empty())
        throw Fail{QStringLiteral("Tabelle \"%1\" hat keine Zeile").arg(name)};
    w.CreateTable(name, cols, int(rows.size()), widths, tableColour);
    for (int r = 0; r < int(rows.size()); ++r) {
        int col = 0;
        for (const Cell& c : rows[std::size_t(r)]) {
            // Each call widens the cell by one column, so a span of 3 takes two calls and a span
            // of 1 none.
            for (int k = 1; k < c.span; ++k)
                w.MergeCellRight(col, r);
            // SelectCell resets size and bold, so bold has to be set after it. The alignment goes
            // in before the text because paragraphs started by the text copy the format of the one
            // they follow.
            w.SelectCell(col, r);
            w.SetCellAlignment(c.align);
            w.SetBold(c.bold);
            w.WriteMarkedText(c.text);
            w.SetBold(false);
            // Sides run 0 top, 1 left, 2 bottom, 3 right, matching mask bits 1, 2, 4 and 8.
            for (int side = 0; side < 4; ++side)
                if (c.borders & (side == 0 ? 1 : side == 1 ? 2 : side == 2 ? 4 : 8))
                    w.SetCellSideBorder(col, r, side, tableColour);
            if (c.hasBackground)
                w.SetCellColor(col, r, c.background);
            // Moves by grid columns: after a first cell of span 2 the next one is at column 2, not
            // 1.
            col += c.span;
        }
        // Applied after the cells and to the whole row, so it replaces a cell's own background
        // where both are given.
        if (rowColours[std::size_t(r)].first)
            w.SetRowColor(r, rowColours[std::size_t(r)].second);
    }
    // the caption is printed again at the top of each page the table continues on
    const int caption = captionRows.value(name, 0);
    // At least one row must remain below the caption: with 4 rows a count of 3 is used and 4 is
    // ignored. A table not listed has 0.
    if (caption > 0 && caption < int(rows.size())) {
        QTextTable* t = w.currentTable();
        QTextTableFormat tf = t->format();
        tf.setHeaderRowCount(caption);
        t->setFormat(tf);
    }
    w.LeaveTable(false);
}

} // namespace

bool BuildFragment(const QByteArray& xml, RichDocument& out, QString* error, const QHash<QString, int>& captionRows)
{
    RichDocument doc;
    ReportSettings settings;
    // Otherwise CreateTable would mark each table with the KeepTogether property.
    settings.KeepTables = false;
    ReportDocument w(&doc, Flavour::RichText, settings);
    if (const QString bounds = wb::xmlBoundsError(xml); !bounds.isEmpty()) {
        if (error)
            *error = QStringLiteral("Der Baustein ist fehlerhaft: ") + bounds;
        return false;
    }
    QXmlStreamReader x(xml);
    int elements = 0;
    try {
        if (!x.readNextStartElement() || x.name() != u"fragment")
            throw Fail{QStringLiteral("das Wurzelelement <fragment> fehlt")};
        bool first = true;
        while (x.readNextStartElement()) {
            if (++elements > kMaxElements)
                throw Fail{QStringLiteral("zu viele Elemente")};
            // The first paragraph uses the one an empty document already has. After a table the
            // cursor stands in the paragraph behind it, so that one stays empty above the new
            // text.
            if (!first && x.name() == u"p")
                w.NewParagraph();
            if (x.name() == u"p") {
                const auto a = x.attributes();
                const bool bold = boolOf(a.value(QStringLiteral("bold")));
                const int size = a.hasAttribute(QStringLiteral("size")) ? intOf(a.value(QStringLiteral("size")), 4, 72, "Schriftgröße") : 9;
                // Set even for the default: a new paragraph copies the block format of the one
                // before, so text after a centred paragraph would otherwise be centred as well.
                w.SetParagraphAlignment(alignOf(a.value(QStringLiteral("align"))));
                w.SetFontSize(size);
                w.SetBold(bold);
                w.WriteMarkedText(textOf(x));
                w.SetBold(false);
                w.SetFontSize(9);
            } else if (x.name() == u"table") {
                buildTable(x, w, elements, captionRows);
            } else {
                throw Fail{QStringLiteral("unerwartetes Element <%1>").arg(x.name())};
            }
            first = false;
        }
        // The loop ends in the same way at the closing tag and at a reader error; this tells them
        // apart.
        if (x.hasError())
            throw Fail{x.errorString()};
        // Reads on behind the closing root tag so that malformed content there, such as a second
        // root element, is reported too.
        x.readNext();
        while (!x.atEnd() && !x.hasError())
            x.readNext();
        if (x.hasError() && x.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            throw Fail{x.errorString()};
    } catch (const Fail& f) {
        if (error)
            *error = QStringLiteral("Der Baustein ist fehlerhaft: %1 (Zeile %2)").arg(f.text).arg(x.lineNumber());
        return false;
    } catch (const wb::EWarmbauException& e) {
        if (error)
            *error = QStringLiteral("Der Baustein ist fehlerhaft: %1 (Zeile %2)").arg(e.message()).arg(x.lineNumber());
        return false;
    }
    out.swap(doc);
    return true;
}

QHash<QString, QHash<QString, int>> CaptionRowsOfContract(const QByteArray& csv)
{
    QHash<QString, QHash<QString, int>> out;
    const QList<QByteArray> lines = csv.split('\n');
    // Starts at 1 because the first line holds the column names.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> f = lines[i].trimmed().split(';');
        // Also passes over the empty piece that split leaves after a final line break.
        if (f.size() != 6)
            continue;
        bool ok = false;
        // Rows count from 0, so the first data row equals the number of caption rows: 2 means rows
        // 0 and 1. Tables without a caption are not stored, and a later line for the same table
        // replaces the earlier one.
        const int first = f[4].toInt(&ok);
        if (ok && first > 0)
            out[QString::fromUtf8(f[0])].insert(QString::fromUtf8(f[1]), first);
    }
    return out;
}

namespace {

void dropDefaults(QTextTable* t)
{
    const QTextTableFormat tf = t->format();
    if (tf.border() != 0)
        return; // a cell edge without a style takes the table's border
    static const QTextFormat::Property pads[4] = {QTextFormat::TableCellTopPadding, QTextFormat::TableCellLeftPadding,
                                                  QTextFormat::TableCellBottomPadding, QTextFormat::TableCellRightPadding};
    static const QTextFormat::Property edges[4][3] = {
        {QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle, QTextFormat::TableCellTopBorderBrush},
        {QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle, QTextFormat::TableCellLeftBorderBrush},
        {QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle, QTextFormat::TableCellBottomBorderBrush},
        {QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle, QTextFormat::TableCellRightBorderBrush}};
    const double pad = tf.cellPadding();
    for (int r = 0; r < t->rows(); ++r)
        for (int c = 0; c < t->columns(); ++c) {
            QTextTableCell cell = t->cellAt(r, c);
            // cellAt returns a merged cell for each place it covers; it is handled once, at its
            // top-left place.
            if (cell.row() != r || cell.column() != c)
                continue;
            QTextCharFormat f = cell.format();
            bool changed = false;
            for (QTextFormat::Property p : pads)
                if (f.hasProperty(p) && f.doubleProperty(p) == pad) {
                    f.clearProperty(p);
                    changed = true;
                }
            for (const auto& e : edges) {
                if (!f.hasProperty(e[0]) && !f.hasProperty(e[1]) && !f.hasProperty(e[2]))
                    continue;
                const QBrush b = f.brushProperty(e[2]);
                // Width 0, no style and a black brush count as plain, as do missing values, since
                // doubleProperty gives 0 and brushProperty an empty brush for them. An edge of 0.5
                // px with a solid style is kept.
                const bool plain = f.doubleProperty(e[0]) == 0
                                   && (!f.hasProperty(e[1]) || f.intProperty(e[1]) == QTextFrameFormat::BorderStyle_None)
                                   && (b.style() == Qt::NoBrush || b == QBrush(Qt::black));
                if (!plain)
                    continue;
                // All three go together: cellEdge in ReportDocument.cpp reads a style left without
                // a width as 3 px.
                for (QTextFormat::Property p : e)
                    f.clearProperty(p);
                changed = true;
            }
            if (changed)
                cell.setFormat(f);
        }
}

void dropDefaults(QTextFrame* frame)
{
    // The first call recurses, since child is a plain frame pointer; the cast then selects the
    // overload for tables. Tables nested in cells are reached this way too, before the table
    // around them.
    for (QTextFrame* child : frame->childFrames()) {
        dropDefaults(child);
        if (auto* t = qobject_cast<QTextTable*>(child))
            dropDefaults(t);
    }
}

} // namespace

void DropDefaultCellProperties(QTextDocument* doc)
{
    if (doc)
        dropDefaults(doc->rootFrame());
}

} // namespace wb::report
