#include "report/engine/ReportDocument.h"

#include "shell/base/Exceptions.h"
#include "shell/richtext/PictureFile.h"
#include "shell/richtext/RtfReader.h"
#include "shell/util/Helpers.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImageReader>
#include <QRawFont>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <limits>
#include <optional>
#include <vector>

namespace wb::report {

using namespace wb::shell::richtext;

namespace {

constexpr int kTextWidthTwips = 9638;     // 17 cm
constexpr int kTextWidthHmm = 17000;      // 17 cm in 1/100 mm
constexpr double kThinLinePx = 0.5;       // thin border lines (about 0.13 mm)
constexpr int kMaxTabStops = 10;

QString joinPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

Qt::Alignment alignmentOf(int code, bool& ok)
{
    ok = true;
    switch (code) {
    case 0: return Qt::AlignLeft;
    case 1: return Qt::AlignHCenter;
    case 2: return Qt::AlignRight;
    default: ok = false; return Qt::AlignLeft;
    }
}

// Qt's fixed-point px (1/64), converted as its layout converts (truncating).
int fixedOf(double px) { return int(px * 64.0); }

// the cells of a table, each counted at its top-left place
std::size_t cellCount(const QTextTable* t)
{
    const int R = t->rows(), C = t->columns();
    std::vector<QTextTableCell> above(static_cast<std::size_t>(C));
    std::size_t n = 0;
    for (int r = 0; r < R; ++r) {
        QTextTableCell left;
        for (int c = 0; c < C; ++c) {
            const QTextTableCell cell = t->cellAt(r, c);
            if (!(c > 0 && cell == left) && !(r > 0 && cell == above[std::size_t(c)]))
                ++n;
            left = above[std::size_t(c)] = cell;
        }
    }
    return n;
}

// The outermost tables of text inserted at [from, to] (found by their cells' first blocks, so also
// inside an edit block, where the frame tree is not yet rebuilt); none when one holds another.
std::vector<QTextTable*> insertedTables(QTextDocument* d, int from, int to)
{
    std::vector<QTextTable*> out;
    QHash<int, QTextTable*> tableOf; // by a paragraph's character format index: its table, if one to take
    QTextBlock b = d->findBlock(from);
    for (int pos = b.isValid() ? b.position() : 0; b.isValid() && pos <= to; pos += b.length(), b = b.next()) {
        const int formatIndex = b.charFormatIndex();
        auto known = tableOf.constFind(formatIndex);
        if (known == tableOf.cend()) {
            auto* t = qobject_cast<QTextTable*>(d->object(b.charFormat().objectIndex()));
            if (t && t->firstPosition() <= from)
                t = nullptr; // the table before the text (the paragraph after it takes its format)
            known = tableOf.insert(formatIndex, t);
        }
        QTextTable* t = *known;
        if (t && (out.empty() || out.back() != t) && std::find(out.begin(), out.end(), t) == out.end()) {
            out.push_back(t);
            // a table of one paragraph a cell holds no other table: on past its cells
            if (pos == t->firstPosition()) {
                const int last = t->lastPosition();
                const std::size_t cells = cellCount(t);
                std::size_t n = 0;
                QTextBlock c = b, lastBlock = b;
                int p = pos, lastPos = pos;
                for (; c.isValid() && p <= last && n <= cells; p += c.length(), c = c.next())
                    ++n, lastBlock = c, lastPos = p;
                if (n == cells && p == last + 1)
                    b = lastBlock, pos = lastPos;
            }
        }
    }
    std::vector<std::pair<int, int>> spans;
    for (QTextTable* t : out)
        spans.emplace_back(t->firstPosition(), t->lastPosition());
    std::sort(spans.begin(), spans.end());
    for (std::size_t i = 1; i < spans.size(); ++i)
        if (spans[i].first <= spans[i - 1].second)
            return {};
    return out;
}

// The cell edges of a table (0 top, 1 left, 2 bottom, 3 right).
const QTextFormat::Property kBorderStyle[4] = {QTextFormat::TableCellTopBorderStyle, QTextFormat::TableCellLeftBorderStyle,
                                               QTextFormat::TableCellBottomBorderStyle, QTextFormat::TableCellRightBorderStyle};
const QTextFormat::Property kBorderWidth[4] = {QTextFormat::TableCellTopBorder, QTextFormat::TableCellLeftBorder,
                                               QTextFormat::TableCellBottomBorder, QTextFormat::TableCellRightBorder};

// a cell's own edge width: none without a style, Qt's 3 px without a width
double cellEdge(const QTextTableCellFormat& f, int e)
{
    return !f.hasProperty(kBorderStyle[e]) ? 0.0 : f.hasProperty(kBorderWidth[e]) ? f.property(kBorderWidth[e]).toDouble() : 3.0;
}

std::vector<QTextTableCell> tableCells(QTextTable* t)
{
    const int R = t->rows(), C = t->columns();
    std::vector<QTextTableCell> grid(std::size_t(R) * C);
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c)
            grid[std::size_t(r) * C + c] = t->cellAt(r, c);
    return grid;
}

struct CollapsedCell {
    int row, col, colSpan;
    double edge[4];
    QTextTableCellFormat format;
    int formatIndex; // the format's index in the document
};

// the cells of a collapsed table by their top-left place
struct CollapsedGrid {
    int R = 0, C = 0;
    std::vector<int> index;
    std::vector<CollapsedCell> cells;
    const CollapsedCell* at(int r, int c) const
    {
        if (r < 0 || c < 0 || r >= R || c >= C)
            return nullptr;
        return &cells[std::size_t(index[std::size_t(r) * C + c])];
    }
    // a collapsed edge is as wide as the widest of the cells meeting there (the neighbour's, and
    // for a top or bottom edge the cell next to a neighbour spanning columns from further left),
    // and Qt adds half of it to each cell's padding
    double axis(const CollapsedCell& in, int e) const
    {
        double w = in.edge[e];
        const CollapsedCell* ac = e == 0 ? at(in.row - 1, in.col)
                                  : e == 2 ? at(in.row + 1, in.col)
                                  : e == 1 ? at(in.row, in.col - 1) : at(in.row, in.col + in.colSpan);
        if (ac) {
            w = std::max(w, ac->edge[(e + 2) % 4]);
            if ((e == 0 || e == 2) && ac->col != in.col) {
                const CollapsedCell* third = at(e == 2 ? ac->row - 1 : ac->row + 1, ac->col);
                if (third)
                    w = std::max(w, third->edge[e]);
            }
        }
        return w;
    }
};

// false: a cell spans rows
bool readCollapsedCells(const std::vector<QTextTableCell>& grid, int R, int C, CollapsedGrid& out)
{
    out = CollapsedGrid{R, C, std::vector<int>(grid.size(), -1), {}};
    auto at = [&](int r, int c) -> const QTextTableCell& { return grid[std::size_t(r) * C + c]; };
    QHash<int, std::size_t> byFormat; // a cell of each format index read so far (one table's)
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c) {
            const QTextTableCell& cell = at(r, c);
            if (r > 0 && at(r - 1, c) == cell)
                return false;
            if (c > 0 && at(r, c - 1) == cell) {
                out.index[std::size_t(r) * C + c] = out.index[std::size_t(r) * C + c - 1];
                ++out.cells[std::size_t(out.index[std::size_t(r) * C + c])].colSpan;
                continue;
            }
            const int formatIndex = cell.tableCellFormatIndex();
            const auto known = byFormat.constFind(formatIndex);
            if (known != byFormat.cend()) {
                CollapsedCell in = out.cells[*known];
                in.row = r, in.col = c, in.colSpan = 1;
                out.index[std::size_t(r) * C + c] = int(out.cells.size());
                out.cells.push_back(std::move(in));
                continue;
            }
            CollapsedCell in{r, c, 1, {}, cell.format().toTableCellFormat(), formatIndex};
            for (int e = 0; e < 4; ++e)
                in.edge[e] = cellEdge(in.format, e);
            byFormat.insert(formatIndex, out.cells.size());
            out.index[std::size_t(r) * C + c] = int(out.cells.size());
            out.cells.push_back(in);
        }
    return true;
}

// Every one of a table's C columns of a fixed width.
bool fixedWidths(const QList<QTextLength>& widths, int C)
{
    if (widths.size() != C)
        return false;
    for (int c = 0; c < C; ++c)
        if (widths[c].type() != QTextLength::FixedLength)
            return false;
    return true;
}

// Qt lays a table with collapsing borders out by looking up the neighbours of every cell edge many
// times per cell, about twice as slow as the same table with borders of the cells' own. This
// turns a collapsed table of the measure's scratch copy into the latter where every place comes
// out the same (edges 0 top, 1 left, 2 bottom, 3 right); false: the table stays as it is (a table
// border, header rows, nested frames, cells spanning rows, outer edges of a px or more).
bool flattenTable(QTextTable* t)
{
    const QTextTableFormat tf = t->format();
    if (!tf.borderCollapse() || tf.border() != 0 || tf.headerRowCount() > 0 || !t->childFrames().isEmpty())
        return false;
    const int R = t->rows(), C = t->columns();
    if (R < 1 || C < 1)
        return false;
    const QList<QTextLength> widths = tf.columnWidthConstraints();
    const bool allFixed = fixedWidths(widths, C);
    // the outermost edges: Qt adds half the widest, rounded to whole px, around a collapsed table
    // and to the page bottom of its cells; such a table stays as it is
    auto roundedHalf = [](double w) { return ((fixedOf(w / 2) + 32) & -64); };
    for (int c = 0; c < C; ++c)
        if (roundedHalf(cellEdge(t->cellAt(0, c).format().toTableCellFormat(), 0)) != 0
            || roundedHalf(cellEdge(t->cellAt(R - 1, c).format().toTableCellFormat(), 2)) != 0)
            return false;
    if (!allFixed)
        for (int r = 0; r < R; ++r)
            if (roundedHalf(cellEdge(t->cellAt(r, 0).format().toTableCellFormat(), 1)) != 0
                || roundedHalf(cellEdge(t->cellAt(r, C - 1).format().toTableCellFormat(), 3)) != 0)
                return false;
    const std::vector<QTextTableCell> grid = tableCells(t);
    auto at = [&](int r, int c) -> const QTextTableCell& { return grid[std::size_t(r) * C + c]; };
    // a table with a cell spanning rows stays as it is
    CollapsedGrid g;
    if (!readCollapsedCells(grid, R, C, g))
        return false;
    // an own border of each collapsed edge's half does what Qt's collapsed layout does, and like it
    // stays out of the page top of lines moved to the next page (padding would not)
    std::vector<std::array<int, 4>> half(g.cells.size());
    for (std::size_t k = 0; k < g.cells.size(); ++k)
        for (int e = 0; e < 4; ++e)
            half[k][e] = fixedOf(g.axis(g.cells[k], e) / 2);
    for (std::size_t k = 0; k < g.cells.size(); ++k) {
        const CollapsedCell& in = g.cells[k];
        QTextTableCellFormat f = in.format;
        for (int e = 0; e < 4; ++e) {
            f.clearProperty(kBorderStyle[e]);
            f.clearProperty(kBorderWidth[e]);
            if (half[k][e] > 0) {
                f.setProperty(kBorderStyle[e], int(QTextFrameFormat::BorderStyle_Solid));
                f.setProperty(kBorderWidth[e], half[k][e] / 64.0);
            }
        }
        QTextTableCell cell = at(in.row, in.col);
        cell.setFormat(f);
    }
    QTextTableFormat nf = tf;
    nf.setBorderCollapse(false);
    nf.setCellSpacing(0);
    t->setFormat(nf);
    return true;
}

// The line of a cell holding one line of text: its ascent, descent and leading as Qt's layout of
// the cell's formats gives them (measured once per format set; an empty cell's line takes its
// block's unresolved font, as Qt's layout does).
struct LineMetrics {
    double ascent, descent, leading;
};

// A line of a cell as the measure's row model takes it from Qt's block layout (1/64 px).
struct ModelLine {
    int breakHeight, advance, bottom;
};

// What the measure reads of a document's lines, kept by the document's format indices (a document
// only appends formats until it is cleared, and the formats take their fonts from its default
// font).
class LineProbe
{
public:
    LineProbe(const QFont& defaultFont, const QTextDocument* doc) : m_default(defaultFont), m_doc(doc) {}
    // the paragraph of a cell of one paragraph (else invalid)
    QTextBlock onlyBlock(const QTextTableCell& cell) const
    {
        const QTextBlock b = m_doc->findBlock(cell.firstPosition());
        return cell.lastPosition() <= b.position() + b.length() - 1 ? b : QTextBlock();
    }
    // false: more than a block or a line (room: the px its text may take), pictures, glyphs from
    // other fonts
    bool oneLine(const QTextTableCell& cell, double room, LineMetrics& m, QTextBlockFormat& bf)
    {
        const QTextBlock b = onlyBlock(cell);
        return b.isValid() && oneLine(b, room, m, bf);
    }
    // the lines of paragraphs broken at a cell's width, by what their layout reads (ok false: Qt
    // lays the paragraph out otherwise)
    struct Broken {
        bool ok;
        std::vector<ModelLine> lines;
    };
    QHash<QString, Broken>& broken() { return m_broken; }
    // the same for a paragraph of the probe's document (room: the px its text may take; charFormat:
    // the index of the paragraph's character format where known, as a cell's first paragraph has
    // its cell's)
    bool oneLine(const QTextBlock& b, double room, LineMetrics& m, QTextBlockFormat& bf, int charFormat = -1)
    {
        const Paragraph& p = paragraph(b);
        bf = p.format;
        QVarLengthArray<int, 8> indices; // the formats of the line, by their index in the document
        double advance = 0;
        // an empty paragraph is its end alone (no fragments to look up)
        for (QTextBlock::iterator it = b.length() > 1 ? b.begin() : QTextBlock::iterator(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.isValid())
                continue;
            const int index = fr.charFormatIndex();
            Format& f = format(index, fr);
            if (!f.usable)
                return false;
            double width = 0;
            if (!runWidth(f, fr.text(), false, width))
                return false;
            advance += width;
            indices.append(index);
        }
        // an empty line is as high as its block's font, not resolved against the document's
        Empty* empty = nullptr;
        if (indices.isEmpty()) {
            empty = &emptyLine(b, charFormat < 0 ? b.charFormatIndex() : charFormat);
            if (!empty->normal)
                return false;
        }
        room -= p.inset;
        if (advance >= room)
            return false;
        if (empty) {
            if (!empty->measured) {
                empty->line = measure(QStringLiteral("x"), empty->font, {});
                empty->measured = true;
            }
            m = empty->line;
            return true;
        }
        LineMetrics* found = nullptr;
        QString key;
        if (indices.size() == 1) {
            auto it = m_single.find(indices[0]);
            if (it != m_single.end())
                found = &*it;
        } else {
            for (int index : indices) {
                key += QChar(char16_t(index & 0xFFFF));
                key += QChar(char16_t(index >> 16));
            }
            auto it = m_metrics.find(key);
            if (it != m_metrics.end())
                found = &*it;
        }
        if (!found) {
            QList<QTextLayout::FormatRange> ranges;
            QString sample;
            for (int index : indices) {
                ranges.append({int(sample.size()), 1, m_formats[std::size_t(m_slot[std::size_t(index)] - 1)].metric});
                sample += QLatin1Char('x');
            }
            const LineMetrics lm = measure(sample, m_default, ranges);
            found = indices.size() == 1 ? &*m_single.insert(indices[0], lm) : &*m_metrics.insert(key, lm);
        }
        m = *found;
        return true;
    }
    // the same for a paragraph with tabs: where each tab's text ends at most, by the block's next
    // stop and its kind (every stopDistance px after the last), the line's metrics with the tabs'
    // own (keys apart from those of lines without tabs); false for a line without tabs
    bool oneTabbedLine(const QTextBlock& b, double room, double stopDistance, LineMetrics& m, QTextBlockFormat& bf)
    {
        const Paragraph& p = paragraph(b);
        bf = p.format;
        if (bf.layoutDirection() == Qt::RightToLeft || stopDistance <= 0)
            return false;
        const QList<QTextOption::Tab> stops = bf.tabPositions();
        // the end of the text behind a tab at x (or from the line's start)
        bool tabbed = false;
        auto sectionEnd = [&](double x, double width) {
            if (!tabbed)
                return x + width;
            for (const QTextOption::Tab& t : stops)
                if (t.position > x) {
                    if (t.type == QTextOption::RightTab)
                        return std::max(t.position, x + width);
                    if (t.type == QTextOption::CenterTab)
                        return std::max(t.position + width / 2, x + width);
                    return t.position + width;
                }
            return (std::floor(x / stopDistance) + 1) * stopDistance + width;
        };
        QString key = QStringLiteral("tabs ");
        QVarLengthArray<std::pair<int, int>, 8> parts; // each fragment's format and what it holds (1 text, 2 tabs)
        double x = 0, width = 0; // the last tab's place (at most) and the text's width behind it
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.isValid())
                continue;
            Format& f = format(fr.charFormatIndex(), fr);
            if (!f.usable)
                return false;
            bool text = false, tab = false;
            const QString all = fr.text();
            for (qsizetype at = 0; at <= all.size();) {
                qsizetype end = all.indexOf(u'\t', at);
                if (end < 0)
                    end = all.size();
                const QStringView part = QStringView(all).mid(at, end - at);
                double partWidth = 0;
                if (!runWidth(f, part, true, partWidth)) // (tabs of right-to-left text count from the right)
                    return false;
                width += partWidth;
                text = text || !part.isEmpty();
                if (end == all.size())
                    break;
                x = sectionEnd(x, width);
                width = 0;
                tabbed = tab = true;
                at = end + 1;
            }
            const int index = fr.charFormatIndex();
            const int holds = (text ? 1 : 0) | (tab ? 2 : 0);
            key += QChar(char16_t(index & 0xFFFF));
            key += QChar(char16_t(index >> 16));
            key += QChar(char16_t(holds));
            if (holds)
                parts.append({index, holds});
        }
        x = sectionEnd(x, width);
        if (!tabbed || x + 1 >= room - p.inset)
            return false;
        auto found = m_metrics.find(key);
        if (found == m_metrics.end()) {
            // a character for the text and a tab for the tabs of each fragment
            QString sample;
            QList<QTextLayout::FormatRange> ranges;
            for (const auto& [index, holds] : parts) {
                const int start = int(sample.size());
                if (holds & 1)
                    sample += QLatin1Char('x');
                if (holds & 2)
                    sample += QLatin1Char('\t');
                ranges.append({start, int(sample.size()) - start, m_formats[std::size_t(m_slot[std::size_t(index)] - 1)].metric});
            }
            found = m_metrics.insert(key, measure(sample, m_default, ranges));
        }
        m = *found;
        return true;
    }

private:
    struct Format;
    // the px a run of text of format f takes at most: its characters' own advances with room for
    // kerning, beyond Latin-1 the run as Qt shapes it; false: a character Qt lays out otherwise
    // (or, with leftToRight, right-to-left text)
    static bool runWidth(Format& f, QStringView text, bool leftToRight, double& width)
    {
        double advance = 0;
        for (QChar ch : text) {
            const char16_t u = ch.unicode();
            if (u < 0x20 || u > 0xFF) {
                advance = -1;
                break;
            }
            if (f.supported[u] < 0)
                f.supported[u] = f.raw.supportsCharacter(uint(u)) ? 1 : 0;
            if (!f.supported[u])
                return false;
            if (f.advance[u] < 0)
                f.advance[u] = float(f.metrics.horizontalAdvance(ch));
            advance += f.advance[u];
        }
        if (advance >= 0) {
            width = advance * 1.05;
            return true;
        }
        for (char32_t u : text.toUcs4())
            if (u < 0x20 || u == 0xFFFC || u == 0x2028 || u == 0x2029 || !f.raw.supportsCharacter(uint(u))
                || (leftToRight && (QChar::direction(u) == QChar::DirR || QChar::direction(u) == QChar::DirAL)))
                return false;
        const QString run = text.toString();
        auto shaped = f.shaped.constFind(run);
        if (shaped == f.shaped.cend())
            shaped = f.shaped.insert(run, f.metrics.horizontalAdvance(run));
        width = *shaped;
        return true;
    }
    // a character format of the document, with what its text needs
    struct Format {
        bool usable = false; // no picture, a font of its own glyphs
        QTextCharFormat metric; // what sets a line's height
        QRawFont raw;
        QFontMetricsF metrics{QFont()};
        std::array<float, 256> advance;          // Latin-1 advances, -1 not measured yet
        std::array<signed char, 256> supported;  // -1 not looked up yet
        QHash<QString, double> shaped;           // runs beyond Latin-1 as Qt shapes them
    };
    // a paragraph format: the format and the px its margins and indents take from the line
    struct Paragraph {
        QTextBlockFormat format;
        double inset = 0;
    };
    // the line of an empty paragraph, by the paragraph's character format
    struct Empty {
        bool normal = false; // not raised or lowered
        bool measured = false;
        QFont font;
        LineMetrics line{};
    };
    // the slot of a format index in a table of slots (0: none yet)
    static int& slotOf(std::vector<int>& table, int index)
    {
        if (std::size_t(index) >= table.size())
            table.resize(std::size_t(index) + 1, 0);
        return table[std::size_t(index)];
    }
    static LineMetrics measure(const QString& sample, const QFont& font, const QList<QTextLayout::FormatRange>& ranges)
    {
        QTextLayout tl(sample, font);
        tl.setFormats(ranges);
        tl.beginLayout();
        QTextLine line = tl.createLine();
        line.setLineWidth(1e6);
        tl.endLayout();
        return {line.ascent(), line.descent(), line.leading()};
    }
    const Paragraph& paragraph(const QTextBlock& b)
    {
        int& slot = slotOf(m_paragraphSlot, b.blockFormatIndex());
        if (slot == 0) {
            Paragraph p;
            p.format = b.blockFormat();
            const QTextBlockFormat& bf = p.format;
            p.inset = bf.leftMargin() + bf.rightMargin() + std::fabs(bf.textIndent()) + bf.indent() * 40;
            m_paragraphs.push_back(p);
            slot = int(m_paragraphs.size());
        }
        return m_paragraphs[std::size_t(slot - 1)];
    }
    Empty& emptyLine(const QTextBlock& b, int charFormat)
    {
        int& slot = slotOf(m_emptySlot, charFormat);
        if (slot == 0) {
            const QTextCharFormat cf = b.charFormat();
            Empty e;
            e.normal = cf.verticalAlignment() == QTextCharFormat::AlignNormal;
            e.font = cf.font();
            m_empty.push_back(e);
            slot = int(m_empty.size());
        }
        return m_empty[std::size_t(slot - 1)];
    }
    Format& format(const QTextFragment& fr) { return format(fr.charFormatIndex(), fr); }
    Format& format(int index, const QTextFragment& fr)
    {
        int& slot = slotOf(m_slot, index);
        if (slot != 0)
            return m_formats[std::size_t(slot - 1)];
        Format f;
        f.advance.fill(-1);
        f.supported.fill(-1);
        const QTextCharFormat cf = fr.charFormat();
        if (!cf.isImageFormat()) {
            const QFont font = cf.font().resolve(m_default);
            auto raw = m_raw.find(font);
            if (raw == m_raw.end())
                raw = m_raw.insert(font, QRawFont::fromFont(font));
            f.raw = *raw;
            f.usable = f.raw.isValid();
            f.metrics = QFontMetricsF(font);
            f.metric.setFont(cf.font());
            f.metric.setVerticalAlignment(cf.verticalAlignment());
        }
        m_formats.push_back(std::move(f));
        slot = int(m_formats.size());
        return m_formats.back();
    }

    QFont m_default;
    const QTextDocument* m_doc;
    QHash<QString, Broken> m_broken;
    QHash<QString, LineMetrics> m_metrics; // lines of several formats
    QHash<int, LineMetrics> m_single;      // lines of one format
    QHash<QFont, QRawFont> m_raw;
    // the formats met so far, each at its slot in the table of its kind's index
    std::deque<Format> m_formats;
    std::vector<int> m_slot;
    std::deque<Paragraph> m_paragraphs;
    std::vector<int> m_paragraphSlot;
    std::deque<Empty> m_empty;
    std::vector<int> m_emptySlot;
};

const QTextFormat::Property kPadding[4] = {QTextFormat::TableCellTopPadding, QTextFormat::TableCellLeftPadding,
                                           QTextFormat::TableCellBottomPadding, QTextFormat::TableCellRightPadding};

// A collapsed table's row whose cells each hold one line of text of the same height, with the
// same paddings, line spacing and collapsed top and bottom halves, is laid out alike as one cell
// spanning the row, and Qt's layout of a table costs about the same per cell (it looks cells up by
// position, many times per cell). This joins such rows of a table of the scratch copy into their
// first cell, where every cell left keeps its collapsed halves; false: the table stays as it is
// (a table border, nested frames, cells spanning rows, columns not of fixed widths, no such row).
bool joinRows(QTextTable* t, LineProbe& probe)
{
    const QTextTableFormat tf = t->format();
    if (!tf.borderCollapse() || tf.border() != 0 || !t->childFrames().isEmpty())
        return false;
    const int R = t->rows(), C = t->columns();
    if (R < 1 || C < 2)
        return false;
    const QList<QTextLength> widths = tf.columnWidthConstraints();
    if (!fixedWidths(widths, C))
        return false;
    const std::vector<QTextTableCell> grid = tableCells(t);
    auto at = [&](int r, int c) -> const QTextTableCell& { return grid[std::size_t(r) * C + c]; };
    CollapsedGrid before;
    if (!readCollapsedCells(grid, R, C, before))
        return false;
    const double tablePad = tf.cellPadding();
    auto padOf = [&](const QTextTableCellFormat& f, int e) {
        return f.hasProperty(kPadding[e]) ? f.property(kPadding[e]).toDouble() : tablePad;
    };
    using Metrics = LineMetrics;
    auto oneLine = [&](const CollapsedCell& in, Metrics& m, QTextBlockFormat& bf) {
        double room = -2 - padOf(in.format, 1) - padOf(in.format, 3) - before.axis(in, 1) - before.axis(in, 3);
        for (int c = in.col; c < in.col + in.colSpan; ++c)
            room += widths[c].rawValue();
        return probe.oneLine(at(in.row, in.col), room, m, bf);
    };
    // rows to join: every cell's line of the same ascent, descent and leading, the same paddings,
    // line spacing and collapsed halves
    std::vector<char> join(std::size_t(R), 0);
    std::size_t i = 0;
    int joined = 0;
    for (int r = 0; r < R; ++r) {
        const std::size_t first = i;
        while (i < before.cells.size() && before.cells[i].row == r)
            ++i;
        if (i - first < 2)
            continue;
        const CollapsedCell& f = before.cells[first];
        Metrics fm{};
        QTextBlockFormat fb;
        bool ok = oneLine(f, fm, fb);
        for (std::size_t k = first + 1; ok && k < i; ++k) {
            const CollapsedCell& in = before.cells[k];
            Metrics m{};
            QTextBlockFormat bf;
            ok = oneLine(in, m, bf) && m.ascent == fm.ascent && m.descent == fm.descent && m.leading == fm.leading
                 && padOf(in.format, 0) == padOf(f.format, 0) && padOf(in.format, 2) == padOf(f.format, 2)
                 && bf.topMargin() == fb.topMargin() && bf.bottomMargin() == fb.bottomMargin()
                 && bf.lineHeight() == fb.lineHeight() && bf.lineHeightType() == fb.lineHeightType()
                 && fixedOf(before.axis(in, 0) / 2) == fixedOf(before.axis(f, 0) / 2)
                 && fixedOf(before.axis(in, 2) / 2) == fixedOf(before.axis(f, 2) / 2);
        }
        if (ok) {
            join[std::size_t(r)] = 1;
            ++joined;
        }
    }
    if (joined == 0)
        return false;
    // the joined cells take the row's collapsed top and bottom widths and its outer left and right
    // edges; every cell left must keep the halves it had
    CollapsedGrid after{R, C, std::vector<int>(grid.size(), -1), {}};
    std::vector<int> from; // the cell before joining of each cell after
    for (std::size_t k = 0; k < before.cells.size(); ++k) {
        const CollapsedCell& in = before.cells[k];
        if (join[std::size_t(in.row)] && in.col > 0)
            continue;
        CollapsedCell out = in;
        if (join[std::size_t(in.row)]) {
            const CollapsedCell& last = *before.at(in.row, C - 1);
            out.colSpan = C;
            out.edge[0] = before.axis(in, 0);
            out.edge[2] = before.axis(in, 2);
            out.edge[3] = last.edge[3];
        }
        for (int c = out.col; c < out.col + out.colSpan; ++c)
            after.index[std::size_t(out.row) * C + c] = int(after.cells.size());
        after.cells.push_back(out);
        from.push_back(int(k));
    }
    for (std::size_t k = 0; k < after.cells.size(); ++k) {
        const CollapsedCell& a = after.cells[k];
        const CollapsedCell& b = before.cells[std::size_t(from[k])];
        for (int e = 0; e < 4; ++e) {
            if (join[std::size_t(a.row)] && (e == 1 || e == 3))
                continue; // one line with room to spare either way
            if (fixedOf(after.axis(a, e) / 2) != fixedOf(before.axis(b, e) / 2))
                return false;
        }
    }
    for (const CollapsedCell& a : after.cells) {
        if (!join[std::size_t(a.row)])
            continue;
        for (int c = 1; c < C; ++c) {
            const QTextTableCell& cell = at(a.row, c);
            if (at(a.row, c - 1) == cell)
                continue;
            QTextCursor cc = cell.firstCursorPosition();
            cc.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            cc.removeSelectedText();
        }
        t->mergeCells(a.row, 0, 1, C);
        QTextTableCellFormat f = a.format;
        for (int e = 0; e < 4; ++e) {
            f.clearProperty(kBorderStyle[e]);
            f.clearProperty(kBorderWidth[e]);
            if (a.edge[e] > 0) {
                f.setProperty(kBorderStyle[e], int(QTextFrameFormat::BorderStyle_Solid));
                f.setProperty(kBorderWidth[e], a.edge[e]);
            }
        }
        QTextTableCell cell = t->cellAt(a.row, 0);
        cell.setFormat(f);
    }
    return true;
}

// ---- the measure's own model of a table of one-paragraph cells

// Qt's document layout counts in 1/64 px; its rounding and page numbers
int fxRound(int v) { return (v + 32) & -64; }
int fxCeil(int v) { return (v + 63) & -64; }
// (y / pageHeight).truncate() of Qt's fixed-point division
int fxPage(int y, int pageH)
{
    qint64 a = y, b = pageH;
    bool neg = false;
    if (a < 0)
        a = -a, neg = true;
    if (b < 0)
        b = -b, neg = !neg;
    const int res = int(((a << 6) + (b >> 1)) / b);
    return (neg ? -res : res) >> 6;
}

// A collapsed table whose cells each hold one paragraph of text: per cell what Qt's table layout
// uses (paddings with the collapsed halves, each line's break height, advance and bottom), per
// table its margins, so that its height at any place follows Qt's rules for rows crossing a page.
struct RowModel {
    using Line = ModelLine;
    struct Cell {
        int tp, bp;      // top and bottom padding with the collapsed halves
        int pageTop;     // the padding Qt keeps at the top of a continued cell (no collapsed half)
        int firstLine, lineCount;
    };
    int rows = 0, headerRows = 0;
    int effTop = 0, effBottom = 0, bottomBorder = 0, row0 = 0, tail = 0;
    int topBorder = 0;      // the rounded half of the widest outer top edge
    double topEdge = 0;     // that widest edge
    std::vector<int> rowStart; // first cell of each row, and the end
    std::vector<Cell> cells;
    std::vector<Line> lines;
};

// a line's break height, advance and bottom as Qt's block layout takes them (single spacing)
RowModel::Line modelLine(double ascent, double descent, double leading)
{
    const int height = fxCeil(fixedOf(ascent) + fixedOf(descent) + std::max(0, fixedOf(leading)));
    return {height, int(std::ceil(ascent + descent + leading)) * 64, height};
}

// Qt's layout of a table's rows (collapsed, no spans over rows, one paragraph a cell) from its
// frame's place absY: the frame's height; false where Qt drops the first row or the header to the
// next page, which the model leaves to Qt (a first row starting below the page top moves there
// inside the frame as in the stand-in, which has the same margins and outer top edge).
bool modelHeight(const RowModel& m, int absY, int pageH, int& height)
{
    const int R = m.rows;
    std::vector<int> rp(std::size_t(R), 0), h(std::size_t(R), 0);
    rp[0] = m.row0;
    int effTop = m.effTop;
    const int tableStartPage = fxPage(absY, pageH);
    for (int r = 0; r < R; ++r) {
        if (r > 0)
            rp[r] = rp[r - 1] + h[r - 1];
        const int page = fxPage(rp[r] + absY, pageH);
        const int pageBottom = (page + 1) * pageH - m.effBottom - absY;
        const int pageTop = page * pageH + effTop - absY;
        const int nextPageTop = pageTop + pageH;
        if (rp[r] > pageBottom)
            rp[r] = nextPageTop;
        else if (rp[r] < pageTop)
            rp[r] = pageTop;
        bool drop = true;
        for (;;) {
            if (r <= m.headerRows && fxPage(rp[r] + absY, pageH) > tableStartPage)
                return false;
            for (int k = m.rowStart[r]; k < m.rowStart[r + 1]; ++k) {
                const RowModel::Cell& c = m.cells[std::size_t(k)];
                const int frameY = absY + rp[r] + c.tp;
                const int cp = fxPage(frameY, pageH);
                const int ptm = effTop + c.pageTop;
                const int pbm = m.effBottom + m.bottomBorder + c.bp;
                int cellBottom = (cp + 1) * pageH - pbm;
                int y = std::max(0, cp * pageH + ptm - frameY);
                int first = 0, bottom = 0;
                for (int l = 0; l < c.lineCount; ++l) {
                    const RowModel::Line& line = m.lines[std::size_t(c.firstLine + l)];
                    while (frameY + y + line.breakHeight > cellBottom && pageH - pbm - ptm >= line.breakHeight) {
                        cellBottom += pageH;
                        y = std::max(y, cellBottom - pageH + pbm + ptm - frameY);
                    }
                    if (l == 0)
                        first = y;
                    bottom = y + line.bottom;
                    y += line.advance;
                }
                y = std::max(y, bottom);
                h[r] = std::max(h[r], fxRound(y + c.bp + c.tp));
                if (rp[r] + c.tp + first < pageBottom)
                    drop = false;
            }
            if (!drop)
                break;
            // no cell's line starts on this page: the row moves to the next (the first row: Qt
            // moves the table)
            if (r == 0)
                return false;
            rp[r] = nextPageTop;
            h[r] = 0;
            drop = false;
            if (r > m.headerRows)
                h[r - 1] = pageBottom - rp[r - 1];
        }
        if (r == m.headerRows - 1) {
            int header = rp[r] + h[r] - rp[0];
            header -= header * fxPage(header, pageH);
            effTop += header;
        }
    }
    height = rp[R - 1] + h[R - 1] + m.tail;
    return true;
}

// The lines of a cell's block as Qt's table layout breaks them at the cell's width w (1/64 px);
// false: what Qt lays out otherwise (pictures, lists, indents, other line spacings, a word wider
// than the line or than the columns it spans).
bool wrapLines(const QTextBlock& b, int w, int pads, int narrowest, int span, const QTextDocument* scratch,
               std::vector<RowModel::Line>& out)
{
    const QTextBlockFormat bf = b.blockFormat();
    if (bf.lineHeightType() != QTextBlockFormat::SingleHeight || bf.pageBreakPolicy() != QTextFormat::PageBreak_Auto
        || bf.indent() != 0 || bf.textIndent() != 0 || b.textList() || b.textDirection() != Qt::LeftToRight || !b.isVisible())
        return false;
    for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it)
        if (it.fragment().isValid() && it.fragment().charFormat().isImageFormat())
            return false;
    if (b.text().contains(QChar(0xFFFC)) || b.text().contains(QLatin1Char('\t')))
        return false;
    const int margins = fixedOf(bf.leftMargin()) + fixedOf(bf.rightMargin());
    const int lineWidth = w - margins;
    if (lineWidth <= 0)
        return false;
    // a block of the written document is laid out as text of its formats (its own layout is
    // the written document's)
    std::optional<QTextLayout> own;
    QTextLayout* tl = b.layout();
    const QString text = b.text();
    if (b.document() != scratch) {
        QList<QTextLayout::FormatRange> ranges;
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it)
            if (const QTextFragment fr = it.fragment(); fr.isValid())
                ranges.append({fr.position() - b.position(), fr.length(), fr.charFormat()});
        own.emplace(text, scratch->defaultFont());
        own->setFormats(ranges);
        tl = &*own;
    }
    QTextOption option = scratch->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    option.setTabs(bf.tabPositions());
    if (bf.nonBreakableLines())
        return false;
    tl->setTextOption(option);
    tl->beginLayout();
    bool ok = true;
    for (;;) {
        QTextLine line = tl->createLine();
        if (!line.isValid())
            break;
        line.setLeadingIncluded(true);
        line.setLineWidth(lineWidth / 64.0);
        if (fixedOf(line.naturalTextWidth()) > lineWidth)
            ok = false;
        // a line of nothing or only a line break takes its height from the block's character
        // format where the document is laid out (the scratch copy), from the text's font here
        if (own && (line.textStart() >= text.size() || text[line.textStart()] == QChar::LineSeparator))
            ok = false;
        out.push_back(modelLine(line.ascent(), line.descent(), line.leading()));
    }
    tl->endLayout();
    // Qt widens a column for a word wider than it (spread over the columns a cell spans)
    if (ok && fxCeil((fixedOf(tl->minimumWidth()) + margins + pads) / span) + 128 > narrowest)
        ok = false;
    return ok && !out.empty();
}

// wrapLines once per text, formats and widths of the written document's paragraphs (each is laid
// out as its text and formats alone, so the same ones break alike; the scratch copies' font is
// the written document's and their options a fresh document's)
bool brokenLines(LineProbe& probe, const QTextBlock& b, int w, int pads, int narrowest, int span, const QTextDocument* scratch,
                 std::vector<RowModel::Line>& out)
{
    if (b.document() == scratch)
        return wrapLines(b, w, pads, narrowest, span, scratch, out);
    QString key;
    auto put = [&key](int v) {
        key += QChar(char16_t(uint(v) & 0xFFFF));
        key += QChar(char16_t(uint(v) >> 16));
    };
    for (int v : {w, pads, narrowest, span, b.blockFormatIndex(), int(b.isVisible())})
        put(v);
    QVarLengthArray<int, 12> ranges;
    const int start = b.position();
    for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it)
        if (const QTextFragment fr = it.fragment(); fr.isValid())
            ranges << fr.position() - start << fr.length() << fr.charFormatIndex();
    put(int(ranges.size()));
    for (int v : ranges)
        put(v);
    key += b.text();
    auto found = probe.broken().constFind(key);
    if (found == probe.broken().cend()) {
        LineProbe::Broken lines{false, {}};
        lines.ok = wrapLines(b, w, pads, narrowest, span, scratch, lines.lines);
        found = probe.broken().insert(key, std::move(lines));
    }
    if (!found->ok)
        return false;
    out.insert(out.end(), found->lines.begin(), found->lines.end());
    return true;
}

// The paragraph of each of a table's n cells in the order of their places (Qt keeps a table's cells
// in the order of their text, taking each row's free places from the left), read in the text's
// order where each cell holds one paragraph; false: a cell of more paragraphs.
bool cellParagraphs(QTextTable* t, std::size_t n, std::vector<QTextBlock>& out)
{
    out.clear();
    out.reserve(n);
    const int first = t->firstPosition(), last = t->lastPosition();
    QTextBlock b = t->document()->findBlock(first);
    if (!b.isValid() || b.position() != first)
        return false;
    int pos = first;
    for (; b.isValid() && pos <= last; b = b.next()) {
        if (out.size() == n)
            return false;
        out.push_back(b);
        pos += b.length();
    }
    return out.size() == n && pos == last + 1;
}

// The model of a table of the scratch copy (cells of one line are measured by their formats,
// others broken into lines as Qt breaks them); false: Qt lays it out (a table border, header rows
// not fewer than its rows, nested frames, cells spanning rows, columns not of fixed widths, a
// cell of more than one paragraph, pictures, page-break rules, other line spacings).
bool readRowModel(QTextTable* t, LineProbe& probe, const QTextDocument* scratch, RowModel& m)
{
    const QTextTableFormat tf = t->format();
    if (!tf.borderCollapse() || tf.border() != 0 || !t->childFrames().isEmpty() || tf.position() != QTextFrameFormat::InFlow
        || tf.pageBreakPolicy() != QTextFormat::PageBreak_Auto || tf.height().type() != QTextLength::VariableLength)
        return false;
    const int R = t->rows(), C = t->columns();
    if (R < 1 || C < 1 || tf.headerRowCount() < 0 || tf.headerRowCount() >= R)
        return false;
    const QList<QTextLength> widths = tf.columnWidthConstraints();
    if (!fixedWidths(widths, C))
        return false;
    const std::vector<QTextTableCell> grid = tableCells(t);
    CollapsedGrid g;
    if (!readCollapsedCells(grid, R, C, g))
        return false;
    const int cellPadding = fixedOf(tf.cellPadding());
    auto padOf = [&](const QTextTableCellFormat& f, int e) {
        const QVariant v = f.property(kPadding[e]);
        return v.isNull() ? cellPadding : fixedOf(v.toReal());
    };
    auto padPx = [&](const QTextTableCellFormat& f, int e) {
        return f.hasProperty(kPadding[e]) ? f.property(kPadding[e]).toDouble() : tf.cellPadding();
    };
    std::vector<QTextBlock> blocks;
    const bool walked = cellParagraphs(t, g.cells.size(), blocks);
    const int headerCount = tf.headerRowCount();
    m = RowModel{};
    m.rows = R;
    m.headerRows = std::min(headerCount, R - 1);
    m.rowStart.reserve(std::size_t(R) + 1);
    m.cells.reserve(g.cells.size());
    double outerTop = 0, outerBottom = 0;
    for (const CollapsedCell& in : g.cells) {
        if (in.row == 0)
            outerTop = std::max(outerTop, in.edge[0]);
        if (in.row == R - 1)
            outerBottom = std::max(outerBottom, in.edge[2]);
    }
    // Qt's column widths: the fixed widths (at least a px) rounded with the error carried on
    std::vector<int> colW(std::size_t(C), 0);
    int error = 0;
    for (int c = 0; c < C; ++c) {
        const int orig = std::max(fixedOf(widths[c].rawValue()), 64);
        colW[std::size_t(c)] = fxRound(orig - error);
        error = colW[std::size_t(c)] - orig;
    }
    std::size_t i = 0;
    for (int r = 0; r < R; ++r) {
        m.rowStart.push_back(int(m.cells.size()));
        for (; i < g.cells.size() && g.cells[i].row == r; ++i) {
            const CollapsedCell& in = g.cells[i];
            double room = -2 - padPx(in.format, 1) - padPx(in.format, 3) - g.axis(in, 1) - g.axis(in, 3);
            for (int c = in.col; c < in.col + in.colSpan; ++c)
                room += widths[c].rawValue();
            LineMetrics lm{};
            QTextBlockFormat bf;
            const bool oneLine = walked ? probe.oneLine(blocks[i], room, lm, bf, in.formatIndex)
                                        : probe.oneLine(grid[std::size_t(r) * C + in.col], room, lm, bf);
            if (oneLine && (bf.lineHeightType() != QTextBlockFormat::SingleHeight || bf.pageBreakPolicy() != QTextFormat::PageBreak_Auto))
                return false;
            RowModel::Cell cell{};
            cell.tp = padOf(in.format, 0) + fixedOf(g.axis(in, 0) / 2);
            cell.bp = padOf(in.format, 2) + fixedOf(g.axis(in, 2) / 2);
            cell.pageTop = padOf(in.format, 0);
            if (headerCount > 0)
                cell.pageTop += fixedOf(g.axis(*g.at(headerCount - 1, in.col), 2) / 2);
            cell.firstLine = int(m.lines.size());
            cell.lineCount = int(m.lines.size());
            if (oneLine) {
                m.lines.push_back(modelLine(lm.ascent, lm.descent, lm.leading));
            } else {
                // Qt's line breaking of the cell at its own width, from the columns' widths
                const int pads = padOf(in.format, 1) + fixedOf(g.axis(in, 1) / 2) + padOf(in.format, 3) + fixedOf(g.axis(in, 3) / 2);
                int w = -pads;
                int narrowest = std::numeric_limits<int>::max();
                for (int c = in.col; c < in.col + in.colSpan; ++c)
                    w += colW[std::size_t(c)], narrowest = std::min(narrowest, colW[std::size_t(c)]);
                const QTextBlock b = walked ? blocks[i] : probe.onlyBlock(grid[std::size_t(r) * C + in.col]);
                if (!b.isValid() || !brokenLines(probe, b, w, pads, narrowest, in.colSpan, scratch, m.lines))
                    return false;
            }
            cell.lineCount = int(m.lines.size()) - cell.lineCount;
            m.cells.push_back(cell);
        }
    }
    m.rowStart.push_back(int(m.cells.size()));
    const int tm = fxRound(fixedOf(tf.topMargin())), bm = fxRound(fixedOf(tf.bottomMargin()));
    const int pad = fxRound(fixedOf(tf.padding()));
    m.effTop = tm + pad;
    m.effBottom = tm + pad; // Qt takes a child frame's top margin for its bottom too
    m.topBorder = fxRound(fixedOf(outerTop / 2));
    m.bottomBorder = fxRound(fixedOf(outerBottom / 2));
    m.topEdge = outerTop;
    m.row0 = tm + pad + m.topBorder;
    m.tail = pad + bm + m.bottomBorder + pad;
    // the stand-in's empty first line must fit wherever a first row does
    const int standInTop = fixedOf(outerTop / 2);
    for (int k = m.rowStart[0]; k < m.rowStart[1]; ++k)
        if (m.cells[std::size_t(k)].lineCount < 1
            || m.cells[std::size_t(k)].tp + m.lines[std::size_t(m.cells[std::size_t(k)].firstLine)].breakHeight < standInTop + 64)
            return false;
    return true;
}

// The stand-in Qt lays out in place of a modelled table: one cell with an empty line of no
// height, the table's margins and outer top edge, and the frame height the model gives.
void setStandInHeight(QTextTable* t, const RowModel& m, int height)
{
    QTextTableFormat f = t->format();
    f.setHeight(QTextLength(QTextLength::FixedLength, (height - m.topBorder) / 64.0));
    t->setFormat(f);
}

// the stand-in's format: the table's margins, no header rows, paddings or widths of its own
QTextTableFormat standInFormat(QTextTableFormat f, const RowModel& m, int height, int columns)
{
    f.setHeaderRowCount(0);
    f.setCellPadding(0);
    f.setColumnWidthConstraints(QList<QTextLength>(columns, QTextLength(QTextLength::FixedLength, 10)));
    f.setHeight(QTextLength(QTextLength::FixedLength, (height - m.topBorder) / 64.0));
    return f;
}

// the stand-in's one row made its cell: across the columns, the outer top edge, an empty line of
// no height
void makeStandInCell(QTextTable* t, const RowModel& m)
{
    if (t->columns() > 1)
        t->mergeCells(0, 0, 1, t->columns());
    const QTextTableCell cell = t->cellAt(0, 0);
    QTextCursor cc = cell.firstCursorPosition();
    cc.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    cc.removeSelectedText();
    QTextBlockFormat none;
    none.setLineHeight(0, QTextBlockFormat::FixedHeight);
    cc.setBlockFormat(none);
    QTextTableCellFormat cf;
    if (m.topEdge > 0) {
        cf.setTopBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        cf.setTopBorder(m.topEdge);
    }
    QTextTableCell(cell).setFormat(cf);
}

void makeStandIn(QTextTable* t, const RowModel& m, int height)
{
    if (t->rows() > 1)
        t->removeRows(1, t->rows() - 1);
    makeStandInCell(t, m);
    t->setFormat(standInFormat(t->format(), m, height, t->columns()));
}

// Where the end of a written piece lands when laid out behind a spacer of spacerY px: the top of
// its last block and the y of its last line (px from the top of the first page).
struct TailPlace {
    double top = 0;
    double y = 0;
};

// A table the measure takes from its model: its stand-in in the scratch copy.
struct Modelled {
    QTextTable* table;
    int index; // among the piece's tables
    RowModel model;
    int height;
};

// Where the end of a written piece of paragraphs of one line each (single line spacing, no list,
// no frame between them) lands behind the spacer, placed as Qt's layout places the blocks of a
// page's text: the larger of a block's top and the block before's bottom margin between them (not
// above the first), a line that does not fit moved to the next page's top, forced breaks before
// and after. The scratch copy's first paragraph has firstFormat behind a spacer or at the written
// document's start, else the plain format (a copy put at the top of a document takes the format
// its text starts with). Nothing when the piece holds anything else, its first paragraph is empty
// (its line would take the scratch copy's character format) or it ends inside a paragraph.
std::optional<TailPlace> placeParagraphs(const QTextDocument* doc, int from, int to, const QTextBlockFormat& firstFormat,
                                         double spacerY, QSizeF page, LineProbe& probe)
{
    const int pageH = fixedOf(page.height());
    if (pageH <= 0)
        return std::nullopt;
    QTextBlock b = doc->findBlock(from);
    if (!b.isValid() || b.position() != from || b.length() <= 1 || (from > 0 && doc->characterAt(from - 1) != QChar::ParagraphSeparator))
        return std::nullopt;
    static const double stopDistance = QTextDocument().defaultTextOption().tabStopDistance();
    int y = 0, pageBottom = pageH;
    auto newPage = [&] {
        pageBottom += pageH;
        y = std::max(y, pageBottom - pageH);
    };
    // one line: its break height, height and bottom; the block's top and its line's offset
    auto place = [&](int breakHeight, int height, int bottom, int& top, int& lineY) {
        top = y;
        while (y + breakHeight > pageBottom && pageH >= breakHeight)
            newPage();
        lineY = y - top;
        const int end = y + bottom;
        y = std::max(y + height, end);
    };
    int top = 0, lineY = 0;
    bool previous = false;
    double previousBottom = 0;
    if (spacerY > 0.5) {
        const int h = fixedOf(spacerY);
        place(h, h, h, top, lineY);
        previous = true;
    }
    for (bool first = true; b.isValid() && b.position() <= to; b = b.next(), first = false) {
        const int pos = b.position();
        if (!first && doc->characterAt(pos - 1) != QChar::ParagraphSeparator)
            return std::nullopt; // a frame starts or ends
        const bool last = pos + b.length() > to;
        if (last && to != pos + b.length() - 1)
            return std::nullopt;
        if (!b.isVisible())
            return std::nullopt;
        LineMetrics m{};
        QTextBlockFormat bf;
        const bool untabbed = probe.oneLine(b, page.width(), m, bf);
        const bool tabs = !untabbed && probe.oneTabbedLine(b, page.width(), stopDistance, m, bf);
        if ((!untabbed && !tabs) || bf.objectIndex() != -1)
            return std::nullopt; // (a list item's format names its list)
        if (first && spacerY <= 0.5 && from > 0) {
            // the copy's first paragraph at the top of the scratch copy takes the copied text's
            // first format, the plain one: as wide and without stops
            if (tabs || bf.leftMargin() < 0 || bf.rightMargin() < 0 || bf.indent() < 0)
                return std::nullopt;
            bf = QTextBlockFormat();
        } else if (first) {
            bf = firstFormat;
        }
        if (bf.lineHeightType() != QTextBlockFormat::SingleHeight)
            return std::nullopt;
        if (bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            newPage();
        if (previous)
            y += fixedOf(std::max(bf.topMargin(), previousBottom));
        const RowModel::Line line = modelLine(m.ascent, m.descent, m.leading);
        place(line.breakHeight, line.advance, line.bottom, top, lineY);
        if (bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter)
            newPage();
        previous = true;
        previousBottom = bf.bottomMargin();
        if (last) {
            TailPlace out;
            out.top = top / 64.0;
            out.y = out.top + lineY / 64.0;
            return out;
        }
    }
    return std::nullopt;
}

// The written text [from, to] of doc: flat: tables laid out with their collapsed borders as the
// cells' own where that is the same; model: tables of one-paragraph cells read from doc and put in
// as stand-ins, only the text between them copied; exact: the tables laid out as they are.
// writtenProbe: the probe of doc and its default font.
TailPlace layTail(const QTextDocument* doc, int from, int to, const QTextBlockFormat& firstFormat, double spacerY,
                  const QFont& font, QSizeF page, bool flat, LineProbe& writtenProbe, bool model = true,
                  std::vector<int> exact = {})
{
    if (fixedOf(page.height()) <= 0)
        model = false; // no pages to model
    if (flat && model && exact.empty())
        if (const std::optional<TailPlace> place = placeParagraphs(doc, from, to, firstFormat, spacerY, page, writtenProbe))
            return *place;
    QTextDocument scratch;
    scratch.setUndoRedoEnabled(false);
    scratch.setDocumentMargin(0);
    scratch.setDefaultFont(font);
    scratch.setPageSize(page);
    // laid out while empty: the piece is then laid out in one pass as it goes in (a layout made
    // afterwards works in steps, and each step reaching into a table lays the table out again)
    QAbstractTextDocumentLayout* layout = scratch.documentLayout();
    layout->documentSize();
    QTextCursor sc(&scratch);
    if (spacerY > 0.5) {
        QTextBlockFormat spacer;
        spacer.setLineHeight(spacerY, QTextBlockFormat::FixedHeight);
        sc.setBlockFormat(spacer);
        sc.insertBlock(firstFormat);
    } else {
        sc.setBlockFormat(firstFormat);
    }
    auto copy = [&](int a, int b) {
        QTextCursor c(const_cast<QTextDocument*>(doc));
        c.setPosition(a);
        c.setPosition(b, QTextCursor::KeepAnchor);
        sc.insertFragment(QTextDocumentFragment(c));
    };
    std::vector<Modelled> modelled;
    if (flat) {
        // inside one edit block the piece is still laid out once, after the tables are changed
        sc.beginEditBlock();
        const std::vector<QTextTable*> written = model ? insertedTables(const_cast<QTextDocument*>(doc), from, to)
                                                       : std::vector<QTextTable*>{};
        // the written tables the model takes, each with the paragraph after it (its format set
        // in the scratch copy before the text copied from there)
        std::vector<std::pair<int, RowModel>> taken;
        for (int index = 0; index < int(written.size()); ++index) {
            QTextTable* t = written[std::size_t(index)];
            if (std::find(exact.begin(), exact.end(), index) != exact.end())
                continue;
            const QTextBlock after = doc->findBlock(t->lastPosition() + 1);
            const QTextBlock before = doc->findBlock(t->firstPosition() - 1);
            // a paragraph of its own before and after it, neither in a list (the one before may
            // be the piece's first, empty: a copy from there leaves the first format as it is); the
            // one after without a character format of its own
            bool plain = after.isValid() && after.position() == t->lastPosition() + 1 && !after.textList()
                         && before.isValid() && !before.textList() && t->lastPosition() + 1 <= to
                         && t->firstPosition() - 1 >= from;
            if (plain)
                for (int key : after.charFormat().properties().keys())
                    if (key != QTextFormat::ObjectIndex && key != QTextFormat::ObjectType)
                        plain = false;
            if (plain && !taken.empty() && written[std::size_t(taken.back().first)]->lastPosition() + 1 >= t->firstPosition() - 1)
                plain = false; // no paragraph between two tables
            RowModel m;
            if (plain && readRowModel(t, writtenProbe, &scratch, m))
                taken.emplace_back(index, std::move(m));
        }
        LineProbe probe(font, &scratch);
        // the tables copied with the text: flattened where that is the same
        auto prepare = [&](int a, int firstIndex) {
            int index = firstIndex - 1;
            for (QTextTable* t : insertedTables(&scratch, a, sc.position())) {
                ++index;
                const bool asItIs = std::find(exact.begin(), exact.end(), index) != exact.end();
                RowModel m;
                if (model && !asItIs && readRowModel(t, probe, &scratch, m)) {
                    int h = 0;
                    modelHeight(m, 0, 1 << 24, h);
                    makeStandIn(t, m, h);
                    modelled.push_back({t, index, std::move(m), h});
                    continue;
                }
                if (asItIs)
                    continue;
                joinRows(t, probe);
                flattenTable(t);
            }
            return index + 1;
        };
        int pos = from, next = 0;
        for (auto& [index, m] : taken) {
            QTextTable* t = written[std::size_t(index)];
            const int start = sc.position();
            copy(pos, t->firstPosition() - 1);
            const int copied = prepare(start, next);
            if (copied != index)
                return layTail(doc, from, to, firstFormat, spacerY, font, page, flat, writtenProbe, false);
            // first laid out as high as it is on one page
            int h = 0;
            modelHeight(m, 0, 1 << 24, h);
            QTextTable* standIn = sc.insertTable(1, t->columns(), standInFormat(t->format(), m, h, t->columns()));
            makeStandInCell(standIn, m);
            modelled.push_back({standIn, index, std::move(m), h});
            sc.movePosition(QTextCursor::End);
            sc.setBlockFormat(doc->findBlock(t->lastPosition() + 1).blockFormat());
            pos = t->lastPosition() + 1;
            next = index + 1;
        }
        const int start = sc.position();
        copy(pos, to);
        prepare(start, next);
        sc.endEditBlock();
    } else {
        copy(from, to);
    }
    // each stand-in as high as its table at the place it lands; the heights settle from the
    // first table on (each one's place depends on those before it only): done when a pass finds
    // every stand-in as high as its table where it is
    const int pageH = fixedOf(page.height());
    for (std::size_t pass = 0; !modelled.empty(); ++pass) {
        if (pass > modelled.size() + 1)
            return layTail(doc, from, to, firstFormat, spacerY, font, page, flat, writtenProbe, false);
        std::vector<std::pair<std::size_t, int>> changes;
        const std::size_t asItWas = exact.size();
        // a later table is taken where it lands once the heights changed before it are in (a
        // guess the next pass checks)
        int shift = 0;
        for (std::size_t k = 0; k < modelled.size(); ++k) {
            const Modelled& md = modelled[k];
            // the frame's place from the paragraph after it, which Qt puts below the frame (an
            // empty one into the frame's last line, unless a table follows it)
            const QTextBlock next = scratch.findBlock(md.table->lastPosition() + 1);
            const QRectF after = layout->blockBoundingRect(next);
            int absY = fixedOf(after.top()) - md.height;
            if (next.length() == 1) {
                QTextCursor behind(&scratch);
                behind.setPosition(next.position() + 1);
                const QTextTable* following = behind.currentTable();
                const QTextBlockFormat nf = next.blockFormat();
                const bool beforeTable = following && following->firstPosition() == next.position() + 1
                                         && !nf.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)
                                         && !nf.hasProperty(QTextFormat::BackgroundBrush);
                if (!beforeTable)
                    absY += fixedOf(next.layout()->boundingRect().height());
            }
            absY += shift;
            int h = 0;
            if ((next.text().startsWith(QChar::LineSeparator) || (next.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
                || !modelHeight(md.model, absY, pageH, h)) {
                // a table Qt moves to the next page as a whole: Qt lays that one out as it is
                exact.push_back(md.index);
                continue;
            }
            if (h != md.height) {
                changes.emplace_back(k, h);
                shift += h - md.height;
            }
        }
        if (exact.size() > asItWas)
            return layTail(doc, from, to, firstFormat, spacerY, font, page, flat, writtenProbe, exact.size() <= 8, exact);
        if (changes.empty())
            break;
        sc.beginEditBlock();
        for (const auto& [k, h] : changes) {
            modelled[k].height = h;
            setStandInHeight(modelled[k].table, modelled[k].model, h);
        }
        sc.endEditBlock();
    }
    sc.movePosition(QTextCursor::End);
    const QTextBlock b = sc.block();
    TailPlace out;
    out.top = layout->blockBoundingRect(b).top();
    out.y = out.top;
    if (const QTextLayout* tl = b.layout(); tl && tl->lineCount() > 0) {
        const QTextLine line = tl->lineForTextPosition(sc.positionInBlock());
        if (line.isValid())
            out.y += line.y();
    }
    return out;
}

} // namespace

// The probe of the written document, kept across its measures while its formats stay those at
// their indices: the same document, not cleared (clearing makes a new root frame), with the same
// default font and default text direction.
struct ReportDocument::MeasureCache {
    QPointer<const QTextDocument> doc;
    QPointer<QTextFrame> root;
    QFont font;
    Qt::LayoutDirection direction;
    LineProbe probe;
    explicit MeasureCache(QTextDocument* d)
        : doc(d), root(d->rootFrame()), font(d->defaultFont()), direction(d->defaultTextOption().textDirection()),
          probe(font, d)
    {
    }
    bool keeps(QTextDocument* d) const
    {
        return doc == d && root && root == d->rootFrame() && font == d->defaultFont()
               && direction == d->defaultTextOption().textDirection();
    }
};

int CmToTwips(double cm)
{
    const double v = std::round(cm * 1440.0 / 2.54);
    if (!std::isfinite(v) || v < double(std::numeric_limits<qint32>::min()) || v > double(std::numeric_limits<qint32>::max()))
        throw EInternException(QStringLiteral("Bereichsüberschreitung bei der Umrechnung von %1 cm in Twips").arg(cm));
    return int(v);
}

int CmToWidthTwips(double cm)
{
    const double v = std::round(cm * 566.929);
    if (!std::isfinite(v) || std::fabs(v) > 2.0e9)
        throw EInternException(QStringLiteral("Bereichsüberschreitung bei der Breite %1 cm").arg(cm));
    return int(v);
}

QColor WinColour(quint32 bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

// ---------------------------------------------------------------- construction

ReportDocument::ReportDocument(RichDocument* doc, Flavour flavour, const ReportSettings& settings)
    : m_settings(settings)
{
    attach(doc, flavour);
}

ReportDocument::~ReportDocument() = default;

void ReportDocument::attach(RichDocument* doc, Flavour flavour)
{
    m_doc = doc;
    m_flavour = flavour;
    m_insertDoc = nullptr;
    m_measurePos = 0;
    m_measureY = 0;
    m_measureChars = 0;
    m_table = nullptr;
    m_format = QTextCharFormat();
    m_format.setFontFamilies({m_settings.FontName});
    m_format.setFontPointSize(9);
    resetCursor();
}

void ReportDocument::resetCursor()
{
    if (!m_doc) {
        m_cursor = QTextCursor();
        return;
    }
    m_cursor = QTextCursor(m_doc->body());
    m_cursor.movePosition(QTextCursor::End);
}

// A property written only when it changes: an unchanged format keeps its computed hash, which
// the document's format lookup of every written run and cell would compute again.
static void setChanged(QTextFormat& f, int property, const QVariant& value)
{
    const QVariant old = f.property(property);
    if (!old.isValid() || old.metaType() != value.metaType() || old != value)
        f.setProperty(property, value);
}

void ReportDocument::SetFontSize(double points) { setChanged(m_format, QTextFormat::FontPointSize, points); }
void ReportDocument::SetBold(bool on) { setChanged(m_format, QTextFormat::FontWeight, int(on ? QFont::Bold : QFont::Normal)); }
void ReportDocument::SetFontName(const QString& family) { setChanged(m_format, QTextFormat::FontFamilies, QStringList{family}); }

int ReportDocument::bodyWidthTwips() const
{
    return m_doc->page.bodyWidth();
}

int ReportDocument::bodyHeightTwips() const
{
    return m_doc->page.bodyHeight();
}

// ---------------------------------------------------------------- text

// Writes text with f: "\r" (and "\r\n") end the paragraph, "\n" breaks the line, "\f" starts a page.
// A paragraph ends with a block of the cursor's block format with the page break policy Auto; once
// the cursor stands in such a block (autoBlock), further paragraph ends go into the run as
// paragraph separators, for which Qt takes the cursor's block format as well.
void ReportDocument::insertText(const QString& text, const QTextCharFormat& f, bool& autoBlock)
{
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c == u'\r' || c == u'\f' || c == u'\n'; })) {
        if (!text.isEmpty())
            m_cursor.insertText(text, f);
        return;
    }
    QString run;
    run.reserve(text.size());
    auto flush = [&] {
        if (!run.isEmpty())
            m_cursor.insertText(run, f);
        run.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\f') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            if (c == u'\r' && autoBlock) {
                run += QChar(QChar::ParagraphSeparator);
                continue;
            }
            flush();
            autoBlock = c == u'\r';
            if (c == u'\f' && m_cursor.block().length() <= 1 && !inTable(m_cursor)) {
                QTextBlockFormat bf = m_cursor.blockFormat();
                bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                m_cursor.setBlockFormat(bf);
                continue;
            }
            QTextBlockFormat bf = m_cursor.blockFormat();
            bf.setPageBreakPolicy(c == u'\f' ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto);
            m_cursor.insertBlock(bf, f);
        } else if (c == u'\n') {
            run += QChar(QChar::LineSeparator);
        } else {
            qsizetype j = i + 1;
            while (j < text.size() && text.at(j) != u'\r' && text.at(j) != u'\f' && text.at(j) != u'\n')
                ++j;
            run += QStringView(text).sliced(i, j - i);
            i = j - 1;
        }
    }
    flush();
}

void ReportDocument::insertText(const QString& text, const QTextCharFormat& f)
{
    bool autoBlock = false;
    insertText(text, f, autoBlock);
}

void ReportDocument::WriteMarkedText(const QString& text)
{
    if (!active())
        return;
    touch();
    if (text.isEmpty())
        return;
    qsizetype from = 0;
    bool bold = false;
    while (text.size() - from >= 2 && text.at(from) == u'#') {
        if (text.at(from + 1) == u'F')
            bold = true;
        from += 2;
    }
    QTextCharFormat base = m_format;
    if (!m_fontFamilies.isValid() || m_fontFamiliesOf != m_settings.FontName) {
        m_fontFamiliesOf = m_settings.FontName;
        m_fontFamilies = QStringList{m_settings.FontName};
    }
    setChanged(base, QTextFormat::FontFamilies, m_fontFamilies);
    if (bold)
        base.setFontWeight(QFont::Bold);
    const QStringView t = QStringView(text).mid(from);
    const qsizetype n = t.size();
    const qsizetype bar = t.indexOf(u'|');
    bool autoBlock = false;
    if (bar < 0 || bar >= n - 1) {
        insertText(from == 0 ? text : t.toString(), base, autoBlock);
        return;
    }
    // runs of one kind (0 plain, 1 subscript, 2 superscript) go in as one text
    std::optional<QTextCharFormat> shifted[3];
    const auto formatOf = [&](int kind) -> const QTextCharFormat& {
        if (kind == 0)
            return base;
        if (!shifted[kind]) {
            shifted[kind] = base;
            shifted[kind]->setVerticalAlignment(kind == 1 ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignSuperScript);
        }
        return *shifted[kind];
    };
    QString run;
    run.reserve(n);
    int runKind = 0;
    bool sub = false, sup = false, sym = false;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = t.at(i);
        if (c == u'|' && i + 1 < n) {
            const QChar m = t.at(i + 1);
            if (m == u'D') sub = true;
            else if (m == u'U') sup = true;
            else if (m == u'S') sym = true;
            ++i;
            continue;
        }
        const int kind = sub ? 1 : sup ? 2 : 0;
        if (kind == 0 && !sym) { // plain up to the next mark
            qsizetype j = t.indexOf(u'|', i + 1);
            if (j < 0)
                j = n;
            if (runKind != 0) {
                insertText(run, formatOf(runKind), autoBlock);
                run.clear();
                runKind = 0;
            }
            run += t.sliced(i, j - i);
            i = j - 1;
            continue;
        }
        if (kind != runKind) {
            insertText(run, formatOf(runKind), autoBlock);
            run.clear();
            runKind = kind;
        }
        run += sym ? QChar(wb::util::SymbolToUnicode(c.unicode())) : c;
        sub = sup = sym = false;
    }
    insertText(run, formatOf(runKind), autoBlock);
}

void ReportDocument::WritePlain(const QString& text)
{
    if (!active() || text.isEmpty())
        return;
    touch();
    insertText(text, m_format);
}

void ReportDocument::WriteFmt(const QString& fmt, const QVariantList& args)
{
    if (!active())
        return;
    WriteMarkedText(FormatText(fmt, args, m_settings.UseThousandSeparator));
}

void ReportDocument::WriteFmtStyled(int size, int style, const QString& fmt, const QVariantList& args)
{
    if (!active())
        return;
    const QString text = FormatText(fmt, args, m_settings.UseThousandSeparator);
    touch();
    QTextCharFormat f = m_format;
    f.setFontFamilies({m_settings.FontName});
    f.setFontPointSize(size);
    if (style & stBold) f.setFontWeight(QFont::Bold);
    if (!office()) {
        if (style & stItalic) f.setFontItalic(true);
        if (style & stUnderline) f.setFontUnderline(true);
    }
    if (style & stSuperscript) f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (style & stSubscript) f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    insertText(text, f);
    m_format.setFontPointSize(9);
    m_format.setFontWeight(QFont::Normal);
    m_format.setFontItalic(false);
    m_format.setFontUnderline(false);
    m_format.setVerticalAlignment(QTextCharFormat::AlignNormal);
    m_format.setFontFamilies({m_settings.FontName});
}

void ReportDocument::NewParagraph() { WriteMarkedText(QStringLiteral("\r")); }

void ReportDocument::WriteBold(const QString& text)
{
    if (!active())
        return;
    SetBold(true);
    SetFontName(m_settings.FontName);
    WriteMarkedText(text);
    SetBold(false);
}

void ReportDocument::styleBlock(const QString& styleName)
{
    int index = -1, next = 0;
    for (const ParagraphStyle& s : m_doc->styles) {
        if (s.name == styleName)
            index = s.index;
        next = std::max(next, s.index + 1);
    }
    if (index < 0) {
        ParagraphStyle s;
        s.name = styleName;
        s.index = styleName == QLatin1String("Standard") && next == 0 ? 0 : next;
        s.charFormat.setFontFamilies({m_settings.FontName});
        if (styleName == QLatin1String("Überschrift 1")) {
            s.charFormat.setFontPointSize(14);
            s.charFormat.setFontWeight(QFont::Bold);
        } else if (styleName == QLatin1String("Überschrift 2")) {
            s.charFormat.setFontPointSize(11);
            s.charFormat.setFontWeight(QFont::Bold);
        } else {
            s.charFormat.setFontPointSize(9);
        }
        m_doc->styles.append(s);
        index = s.index;
    }
    QTextBlockFormat bf = m_cursor.blockFormat();
    bf.setProperty(prop::StyleIndex, index);
    m_cursor.setBlockFormat(bf);
}

void ReportDocument::WriteHeading(const QString& title, int variant)
{
    if (!active())
        return;
    const bool variantLine = !m_settings.NoStammdaten || variant > 0;
    const QString reportName = variantLine && variantReportName ? variantReportName(variant) : QString();
    if (!office()) {
        OptimizePageBreak(2268);
        SetFontName(m_settings.FontName);
        SetBold(true);
        SetFontSize(14);
        WriteMarkedText(title + u'\r');
        SetBold(false);
        SetFontSize(9);
        if (variantLine) {
            NewParagraph();
            SetBold(true);
            SetFontSize(11);
            WriteMarkedText(QStringLiteral("Variante: ") + reportName + u'\r');
            SetBold(false);
            SetFontSize(9);
        }
        NewParagraph();
        return;
    }
    touch();
    QTextCharFormat h = m_format;
    h.setFontFamilies({m_settings.FontName});
    h.setFontWeight(QFont::Bold);
    h.setFontPointSize(14);
    styleBlock(QStringLiteral("Überschrift 1"));
    insertText(title + u'\r', h);
    if (variantLine) {
        NewParagraph();
        styleBlock(QStringLiteral("Überschrift 2"));
        h.setFontPointSize(11);
        insertText(QStringLiteral("Variante: ") + reportName + u'\r', h);
    }
    styleBlock(QStringLiteral("Standard"));
}

// ---------------------------------------------------------------- pictures

void ReportDocument::insertImage(const Picture& picIn, const QByteArray& svg, QSize own, bool isVector, bool isPng,
                                 bool fullWidth, int width, int height, int vectorDpi, const QImage& decoded)
{
    Picture pic = picIn;
    QSize size;  // twips
    if (office()) {
        // 1/100 mm by the office rules; Width and Height are not used
        double w, h;
        if (isVector) {
            w = kTextWidthHmm;
            h = own.width() > 0 ? kTextWidthHmm * double(own.height()) / own.width() : 0;
        } else if (isPng) {
            w = std::round(pic.pixels.width() / 300.0 * 2.54 * 1000);
            h = std::round(pic.pixels.height() / 300.0 * 2.54 * 1000);
        } else {
            w = pic.pixels.width();
            h = pic.pixels.height();
        }
        if (fullWidth && w > 0) {
            h = std::round(h * kTextWidthHmm / w);
            w = kTextWidthHmm;
        }
        size = QSize(int(std::lround(w * 1440.0 / 2540.0)), int(std::lround(h * 1440.0 / 2540.0)));
    } else {
        const double ow = std::max(1, own.width()), oh = std::max(1, own.height());
        if (width > 0 && height == 0)
            size = QSize(width, int(std::lround(width / ow * oh)));
        else if (height > 0 && width == 0)
            size = QSize(int(std::lround(height / oh * ow)), height);
        else if (width > 0 && height > 0)
            size = QSize(width, height);
        else if (fullWidth)
            size = QSize(bodyWidthTwips(), int(std::lround(bodyWidthTwips() / ow * oh)));
        else
            size = own;
    }
    size = size.expandedTo(QSize(1, 1));
    if (isVector) {
        m_doc->insertVectorPicture(m_cursor, svg, size, vectorDpi);
    } else {
        pic.goalTwips = size;
        m_doc->insertPicture(m_cursor, pic, QSizeF(twipsToPx(size.width()), twipsToPx(size.height())), decoded);
    }
    if (office()) {
        m_cursor.movePosition(QTextCursor::End);
        NewParagraph();
        NewParagraph();
    } else {
        WriteMarkedText(QStringLiteral("\n"));
    }
}

void ReportDocument::InsertPicture(const QString& fileName, bool fullWidth, int width, int height)
{
    if (!active())
        return;
    QString path = joinPath(pictureFolder, fileName);
    if (QFileInfo(path).suffix().compare(QLatin1String("emf"), Qt::CaseInsensitive) == 0)
        path = path.left(path.size() - 3) + QStringLiteral("svg");
    // what cannot be shown is said where the picture would stand and in the log
    const auto note = [&](const QString& text) {
        if (onLog)
            onLog(3, text);
        WriteMarkedText(QStringLiteral("[") + text + QStringLiteral("]\r"));
    };
    if (!QFileInfo::exists(path)) {
        note(QStringLiteral("Die Grafik \"%1\" fehlt.").arg(fileName));
        return;
    }
    touch();
    if (QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
        QFile f(path);
        QByteArray svg;
        if (f.open(QIODevice::ReadOnly))
            svg = f.readAll();
        f.close();
        QSvgRenderer r(svg);
        if (!r.isValid()) {
            note(QStringLiteral("Die Grafik \"%1\" kann nicht gelesen werden.").arg(fileName));
            return;
        }
        const QSize own(pxToTwips(r.defaultSize().width()), pxToTwips(r.defaultSize().height()));
        insertImage({}, svg, own, true, false, fullWidth, width, height);
    } else {
        Picture pic;
        QSize px;
        QSizeF dpi;
        if (!readPictureFile(path, pic, px, dpi)) {
            note(QStringLiteral("Die Grafik \"%1\" kann nicht gelesen werden.").arg(fileName));
            return;
        }
        const QSize own(int(std::lround(px.width() * 1440.0 / dpi.width())), int(std::lround(px.height() * 1440.0 / dpi.height())));
        insertImage(pic, {}, own, false, pic.kind == Picture::Kind::Png, fullWidth, width, height);
    }
    QFile::remove(path);
}

void ReportDocument::InsertPictureImage(const QImage& image, bool fullWidth, int width, int height)
{
    if (!active() || image.isNull())
        return;
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    InsertPicturePng(png, image.size(), fullWidth, width, height, image);
}

void ReportDocument::InsertPicturePng(const QByteArray& png, QSize pixels, bool fullWidth, int width, int height,
                                      const QImage& decoded)
{
    if (!active() || png.isEmpty() || pixels.isEmpty())
        return;
    touch();
    Picture pic;
    pic.kind = Picture::Kind::Png;
    pic.data = png;
    pic.pixels = pixels;
    const QSize own(pxToTwips(pixels.width()), pxToTwips(pixels.height()));
    insertImage(pic, {}, own, false, true, fullWidth, width, height, 150, decoded);
}

void ReportDocument::InsertPictureSvg(const QByteArray& svg, bool fullWidth, int width, int height)
{
    InsertPictureSvgDpi(svg, fullWidth, width, height, 150);
}

void ReportDocument::InsertPictureSvgDpi(const QByteArray& svg, bool fullWidth, int width, int height, int pngDpi)
{
    if (!active())
        return;
    QSvgRenderer r(svg);
    if (!r.isValid())
        throw EGUIException(QStringLiteral("Die Vektorgrafik kann nicht gelesen werden."));
    touch();
    const QSize own(pxToTwips(r.defaultSize().width()), pxToTwips(r.defaultSize().height()));
    insertImage({}, svg, own, true, false, fullWidth, width, height, pngDpi);
}

void ReportDocument::InsertPictureSvgPng(const QByteArray& svg, const QByteArray& png, QSize pixels, bool fullWidth,
                                         int width, int height)
{
    if (!active())
        return;
    QSvgRenderer r(svg);
    if (!r.isValid())
        throw EGUIException(QStringLiteral("Die Vektorgrafik kann nicht gelesen werden."));
    InsertPictureSvgPng(svg, r.defaultSize(), png, pixels, fullWidth, width, height);
}

void ReportDocument::InsertPictureSvgPng(const QByteArray& svg, QSize svgSize, const QByteArray& png, QSize pixels,
                                         bool fullWidth, int width, int height)
{
    if (!active())
        return;
    touch();
    Picture pic;
    pic.kind = Picture::Kind::Png;
    pic.data = png;
    pic.svg = svg;
    pic.pixels = pixels;
    const QSize own(pxToTwips(svgSize.width()), pxToTwips(svgSize.height()));
    insertImage(pic, svg, own, false, true, fullWidth, width, height);
}

// ---------------------------------------------------------------- fragments

void ReportDocument::InsertFragment(const QString& fileName)
{
    if (!active())
        return;
    QString name = fileName;
    // the office names of a fragment ("OO/<name>.odt") read the same built file
    if (name.startsWith(QLatin1String("OO/"), Qt::CaseInsensitive) || name.startsWith(QLatin1String("OO\\"), Qt::CaseInsensitive))
        name = name.mid(3);
    if (name.startsWith(QLatin1String("WP/"), Qt::CaseInsensitive) || name.startsWith(QLatin1String("WP\\"), Qt::CaseInsensitive))
        name = name.mid(3);
    if (QFileInfo(name).suffix().compare(QLatin1String("odt"), Qt::CaseInsensitive) == 0)
        name = name.left(name.size() - 3) + QStringLiteral("adb");
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".adb");
    if (name.contains(QLatin1String("..")) || QDir::isAbsolutePath(name) || name.contains(QLatin1Char('\\')))
        throw EGUIException(QStringLiteral("Der Baustein \"%1\" liegt außerhalb des Ordners der Bausteine.").arg(fileName));
    const QString path = joinPath(fragmentFolder, name);
    RichDocument frag;
    RtfReader reader;
    if (!reader.readFile(path, frag))
        throw EGUIException(QStringLiteral("Der Baustein \"%1\" kann nicht geladen werden: %2").arg(fileName, reader.errorString()));
    InsertFragmentDocument(frag);
}

void ReportDocument::BeginSideDocument(RichDocument* side)
{
    m_saved.push_back({m_doc, m_cursor, m_format, m_table, m_measurePos, m_measureY, m_measureChars});
    const QTextCharFormat format = m_format;
    attach(side, m_flavour);
    m_format = format;
}

void ReportDocument::EndSideDocument()
{
    if (m_saved.empty())
        return;
    const Saved s = m_saved.back();
    m_saved.pop_back();
    m_doc = s.doc;
    m_cursor = s.cursor;
    m_format = s.format;
    m_table = s.table;
    m_measurePos = s.measurePos;
    m_measureY = s.measureY;
    m_measureChars = s.measureChars;
    m_insertDoc = nullptr;
}

namespace {

// Inserts a fragment at the cursor; the paragraph it goes into keeps its tab stops after it, as a
// paragraph mark that stays where it was (the fragment's own last paragraph has none).
void insertFragmentAt(QTextCursor& cursor, const QTextDocumentFragment& fragment)
{
    const QList<QTextOption::Tab> tabs = cursor.blockFormat().tabPositions();
    cursor.insertFragment(fragment);
    if (tabs.isEmpty() || !cursor.blockFormat().tabPositions().isEmpty())
        return;
    QTextBlockFormat bf = cursor.blockFormat();
    bf.setTabPositions(tabs);
    cursor.setBlockFormat(bf);
}

} // namespace

void ReportDocument::InsertTextFragment(const QTextDocumentFragment& fragment)
{
    if (!active())
        return;
    touch();
    SetFontSize(9);
    SetBold(false);
    const int start = m_cursor.position();
    insertFragmentAt(m_cursor, fragment);
    noteInsertion(start);
}

void ReportDocument::noteInsertion(int start)
{
    m_insertDoc = m_doc->body();
    m_insertStart = start;
    m_insertEnd = m_cursor.position();
    m_insertChars = m_insertDoc->characterCount();
    m_insertTables.clear();
    m_insertCollected = false;
}

void ReportDocument::InsertFragmentDocument(const RichDocument& fragment)
{
    if (!active())
        return;
    touch();
    SetFontSize(9);
    SetBold(false);
    const int start = m_cursor.position();
    if (fragment.pictures.isEmpty()) { // nothing to renumber: no copy
        insertFragmentAt(m_cursor, QTextDocumentFragment(fragment.body()));
        noteInsertion(start);
        return;
    }
    // copy with the pictures under new ids of this document
    RichDocument copy;
    copy.assign(fragment);
    QHash<QString, QString> ids;
    for (auto it = copy.pictures.cbegin(); it != copy.pictures.cend(); ++it) {
        const QString id = m_doc->newPictureId();
        ids.insert(it.key(), id);
        m_doc->pictures.insert(id, it.value());
    }
    if (!ids.isEmpty()) {
        QTextDocument* d = copy.body();
        for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment fr = it.fragment();
                if (!fr.charFormat().isImageFormat())
                    continue;
                QTextImageFormat f = fr.charFormat().toImageFormat();
                const auto id = ids.constFind(f.name());
                if (id == ids.cend())
                    continue;
                f.setName(*id);
                f.setProperty(prop::PictureId, *id);
                QTextCursor c(d);
                c.setPosition(fr.position());
                c.setPosition(fr.position() + fr.length(), QTextCursor::KeepAnchor);
                c.setCharFormat(f);
            }
        }
        // cells hold blocks the root-frame walk above does not reach
        for (QTextFrame* fr : d->rootFrame()->childFrames()) {
            auto* t = qobject_cast<QTextTable*>(fr);
            if (!t)
                continue;
            for (int r = 0; r < t->rows(); ++r)
                for (int c = 0; c < t->columns(); ++c) {
                    const QTextTableCell cell = t->cellAt(r, c);
                    if (cell.row() != r || cell.column() != c)
                        continue;
                    for (auto it = cell.begin(); !it.atEnd(); ++it) {
                        const QTextBlock b = it.currentBlock();
                        for (auto f2 = b.begin(); !f2.atEnd(); ++f2) {
                            const QTextFragment frg = f2.fragment();
                            if (!frg.charFormat().isImageFormat())
                                continue;
                            QTextImageFormat f = frg.charFormat().toImageFormat();
                            const auto id = ids.constFind(f.name());
                            if (id == ids.cend())
                                continue;
                            f.setName(*id);
                            f.setProperty(prop::PictureId, *id);
                            QTextCursor cc(d);
                            cc.setPosition(frg.position());
                            cc.setPosition(frg.position() + frg.length(), QTextCursor::KeepAnchor);
                            cc.setCharFormat(f);
                        }
                    }
                }
        }
    }
    insertFragmentAt(m_cursor, QTextDocumentFragment(copy.body()));
    noteInsertion(start);
}

// ---------------------------------------------------------------- page breaks

// The live document is laid out in pieces: what was written since the last measure is laid out
// behind a spacer as high as the space the earlier text used on its last page, with the live
// page size and widths, so that each measure costs the new text only.
int ReportDocument::SpaceLeftOnPage()
{
    if (!active())
        return 0;
    QTextDocument* d = m_doc->body();
    const double pageH = twipsToPx(bodyHeightTwips());
    const QSizeF page(twipsToPx(bodyWidthTwips()), pageH);
    // measure at the cursor, or in front of the table it is in
    QTextCursor at = m_cursor;
    if (QTextTable* t = tableToLeave(at))
        at.setPosition(std::max(0, t->firstPosition() - 1));
    const int blockStart = at.block().position();
    if (m_measurePos > blockStart || m_measureChars > d->characterCount())
        m_measurePos = 0, m_measureY = 0;  // text before the last measure changed: from the top
    // a forced page break after the last measure starts a page: measure from there
    // (the paragraphs back to the one holding the last measure's place; each paragraph format's
    // break read once)
    const QTextBlock last = d->findBlock(m_measurePos);
    std::vector<signed char> breaks;
    for (QTextBlock b = d->findBlock(blockStart); b.isValid() && b != last; b = b.previous()) {
        const auto index = std::size_t(b.blockFormatIndex());
        if (index >= breaks.size())
            breaks.resize(index + 1, -1);
        if (breaks[index] < 0)
            breaks[index] = (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) ? 1 : 0;
        if (breaks[index] && !inTable(QTextCursor(b))) {
            m_measurePos = b.position(), m_measureY = 0;
            break;
        }
    }
    const QTextBlockFormat firstFormat = d->findBlock(m_measurePos).blockFormat();
    if (!m_measureCache || !m_measureCache->keeps(d))
        m_measureCache = std::make_shared<MeasureCache>(d);
    const TailPlace place = layTail(d, m_measurePos, at.position(), firstFormat, m_measureY, m_measureCache->font, page,
                                    m_flatTables, m_measureCache->probe);
    const double top = place.top, y = place.y;
    // the layout rounds positions to 1/64 px: a block at a page top may sit a hair above it
    auto onPage = [pageH](double v) { return std::max(0.0, v - std::floor((v + 0.1) / pageH) * pageH); };
    m_measurePos = blockStart;
    m_measureY = onPage(top);
    m_measureChars = d->characterCount();
    return bodyHeightTwips() - pxToTwips(onPage(y)) - 720;
}

void ReportDocument::OptimizePageBreak(int needed)
{
    if (flavour() != Flavour::RichText || !m_settings.OptimizePageBreak)
        return;
    if (SpaceLeftOnPage() < needed)
        WriteMarkedText(QStringLiteral("\f"));
}

// ---------------------------------------------------------------- bookmarks, fields, search

void ReportDocument::WriteBookmark(const QString& name, const QString& text)
{
    if (!active())
        return;
    touch();
    QTextCharFormat f = m_format;
    f.setProperty(prop::Bookmark, name);
    insertText(text.isEmpty() ? QStringLiteral(" ") : text, f);
}

void ReportDocument::WritePageRef(const QString& bookmark)
{
    if (!active())
        return;
    touch();
    QTextCharFormat f = m_format;
    f.setProperty(prop::Field, int(FieldKind::PageRef));
    f.setProperty(prop::FieldArg, bookmark);
    m_cursor.insertText(QStringLiteral("1"), f);
}

QStringList ReportDocument::Bookmarks() const
{
    QStringList out;
    if (!m_doc)
        return out;
    QTextDocument* d = m_doc->body();
    QString last;
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QString bm = it.fragment().charFormat().property(prop::Bookmark).toString();
            if (!bm.isEmpty() && bm != last && !out.contains(bm))
                out.append(bm);
            last = bm;
        }
    return out;
}

int ReportDocument::ReplaceAll(const QString& find, const QString& replacement)
{
    if (!active() || find.isEmpty())
        return 0;
    m_measurePos = 0, m_measureY = 0;
    int count = 0;
    for (auto part : {RichDocument::Part::Body, RichDocument::Part::Header, RichDocument::Part::Footer,
                      RichDocument::Part::FirstHeader, RichDocument::Part::FirstFooter}) {
        QTextDocument* d = m_doc->part(part);
        QTextCursor c(d);
        while (true) {
            c = d->find(find, c, QTextDocument::FindCaseSensitively);
            if (c.isNull())
                break;
            const QTextCharFormat f = c.charFormat();
            c.insertText(replacement, f);
            ++count;
        }
    }
    return count;
}

bool ReportDocument::Find(const QString& text)
{
    if (!active() || text.isEmpty())
        return false;
    const QTextCursor c = m_doc->body()->find(text, m_cursor, QTextDocument::FindCaseSensitively);
    if (c.isNull())
        return false;
    m_cursor = c;
    m_cursor.clearSelection();
    return true;
}

// ---------------------------------------------------------------- tables

void ReportDocument::BeginBatch()
{
    if (m_batchOpen || !m_doc || !m_doc->body())
        return;
    QTextDocument* d = m_doc->body();
    m_batch = QTextCursor(d);
    m_batch.beginEditBlock();
    m_batchOpen = true;
    m_outside.assign(4, QTextCursor(d));
    for (QTextCursor& c : m_outside) {
        c.setKeepPositionOnInsert(true);
        c.setPosition(d->characterCount() - 1); // the last paragraph is the root frame's
    }
}

void ReportDocument::EndBatch()
{
    if (!m_batchOpen)
        return;
    m_batchOpen = false;
    m_batch.endEditBlock();
    m_batch = QTextCursor();
    m_outside.clear();
}

void ReportDocument::syncFrames()
{
    if (!m_batchOpen)
        return;
    m_batch.endEditBlock();
    m_batch.beginEditBlock();
}

std::vector<QTextFrame*> ReportDocument::framesAt(const QTextCursor& c)
{
    std::vector<QTextFrame*> out;
    QTextDocument* d = c.document();
    if (!d)
        return out;
    const int p = c.position();
    if (!m_batchOpen || d != m_batch.document()) {
        for (QTextFrame* f = c.currentFrame(); f && f->parentFrame(); f = f->parentFrame())
            out.push_back(f);
        return out;
    }
    // Back over the paragraphs from p: the first paragraph of a frame's cell (or of a frame)
    // carries the frame's format, and so does the paragraph after a frame, which is passed over
    // with the frame. Nothing before a place outside every frame holds p.
    int floor = 0;
    for (const QTextCursor& o : m_outside)
        if (o.position() <= p)
            floor = std::max(floor, o.position());
    QTextBlock b = d->findBlock(p);
    if (p >= d->characterCount() - 1)
        b = QTextBlock(); // the last paragraph is the root frame's
    while (b.isValid() && !(floor > 0 && b.position() <= floor)) {
        const int at = b.position();
        auto* f = qobject_cast<QTextFrame*>(d->object(b.charFormat().objectIndex()));
        QTextBlock next = b.previous();
        if (f && at >= f->firstPosition() && at <= f->lastPosition()) {
            out.push_back(f);
            next = d->findBlock(f->firstPosition() - 1);
        } else if (f && at == f->lastPosition() + 1) {
            next = d->findBlock(f->firstPosition() - 1);
        }
        if (next.isValid() && next.position() >= at)
            next = b.previous();
        b = next;
    }
    // a place outside every frame stays so while text goes in behind it: kept in place of the
    // one furthest back
    const int outside = out.empty() ? p : out.back()->firstPosition() - 1;
    if (outside > floor) {
        auto oldest = std::min_element(m_outside.begin(), m_outside.end(),
                                       [](const QTextCursor& a, const QTextCursor& b) { return a.position() < b.position(); });
        oldest->setPosition(outside);
    }
    return out;
}

QTextTable* ReportDocument::tableToLeave(const QTextCursor& c)
{
    const std::vector<QTextFrame*> frames = framesAt(c);
    QTextTable* t = nullptr;
    for (QTextFrame* f : frames) {
        auto* table = qobject_cast<QTextTable*>(f);
        if (table)
            t = table;
        else if (t)
            break; // out of nested tables only
    }
    return t;
}

bool ReportDocument::inTable(const QTextCursor& c)
{
    for (QTextFrame* f : framesAt(c))
        if (qobject_cast<QTextTable*>(f))
            return true;
    return false;
}

std::vector<QTextTable*> ReportDocument::tablesNamed(const QString& name) const
{
    std::vector<QTextTable*> out;
    if (!m_doc)
        return out;
    std::function<void(QTextFrame*)> walk = [&](QTextFrame* fr) {
        for (QTextFrame* child : fr->childFrames()) {
            if (auto* t = qobject_cast<QTextTable*>(child); t && RichDocument::tableName(t) == name)
                out.push_back(t);
            walk(child);
        }
    };
    walk(m_doc->body()->rootFrame());
    return out;
}

QTextTable* ReportDocument::requireTable(const char* what) const
{
    if (!m_table)
        throw EInternException(QStringLiteral("%1 ohne aktuelle Tabelle").arg(QLatin1String(what)));
    return m_table;
}

void ReportDocument::requireCell(int col, int row, const char* what) const
{
    QTextTable* t = requireTable(what);
    if (col < 0 || row < 0 || col >= t->columns() || row >= t->rows())
        throw EInternException(QStringLiteral("%1: Zelle (%2, %3) liegt außerhalb der Tabelle \"%4\" (%5 × %6)")
                                   .arg(QLatin1String(what)).arg(col).arg(row).arg(RichDocument::tableName(t))
                                   .arg(t->columns()).arg(t->rows()));
    if (office() && col > 25)
        throw EInternException(QStringLiteral("%1: Spalte %2 hat keinen Zellnamen").arg(QLatin1String(what)).arg(col));
}

void ReportDocument::CreateTable(const QString& name, int cols, int rows, const std::vector<double>& widthsCm, bool /*useTableColour*/)
{
    if (!active())
        return;
    if (cols < 1 || rows < 1)
        throw EInternException(QStringLiteral("Tabelle \"%1\" mit %2 Spalten und %3 Zeilen").arg(name).arg(cols).arg(rows));
    if (int(widthsCm.size()) < cols - 1)
        throw EInternException(QStringLiteral("Tabelle \"%1\": %2 Breiten für %3 Spalten").arg(name).arg(widthsCm.size()).arg(cols));
    touch();
    SetFontSize(9);
    SetBold(false);
    QList<QTextLength> lengths;
    if (office()) {
        // column separators relative to the full text width; the last column takes the rest
        const double R = 10000;
        double sum = 0;
        int prev = 0;
        for (int i = 0; i < cols; ++i) {
            int sep = int(R);
            if (i < cols - 1) {
                sum += widthsCm[std::size_t(i)];
                sep = int(std::trunc(sum / 17.0 * R));
            }
            const int a = int(std::lround(prev / R * kTextWidthTwips)), b = int(std::lround(sep / R * kTextWidthTwips));
            lengths.append(QTextLength(QTextLength::FixedLength, twipsToPx(std::max(1, b - a))));
            prev = sep;
        }
    } else {
        for (int i = 0; i < cols; ++i) {
            if (i < int(widthsCm.size()))
                lengths.append(QTextLength(QTextLength::FixedLength, twipsToPx(CmToWidthTwips(widthsCm[std::size_t(i)]))));
            else
                lengths.append(QTextLength(QTextLength::VariableLength, 0));
        }
    }
    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    tf.setBorderCollapse(true);
    tf.setCellPadding(0);
    tf.setCellSpacing(0);
    tf.setMargin(0);
    tf.setAlignment(Qt::AlignLeft);
    tf.setColumnWidthConstraints(lengths);
    if (m_settings.KeepTables)
        tf.setProperty(prop::KeepTogether, true);
    QTextTable* t = m_cursor.insertTable(rows, cols, tf);
    RichDocument::setTableName(t, name);
    // The cell's text starts in the writing attributes. A cell's format is its first block's
    // character format, so this is also what the cell's format becomes (a border colour or
    // padding set on the cell before would be replaced here; the border primitives set them).
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            QTextCursor cc = t->cellAt(r, c).firstCursorPosition();
            cc.setBlockCharFormat(m_format);
        }
    m_table = t;
    if (office()) {
        // the write position stays in the body, behind the table
        m_cursor.setPosition(t->lastPosition() + 1);
    } else {
        m_cursor = t->cellAt(0, 0).firstCursorPosition();
    }
}

void ReportDocument::SelectTable(const QString& name, const QString& newName)
{
    if (!active())
        return;
    // the same table when the fragment inserted last at the end holds one of that name
    if (m_batchOpen && SelectInsertedTable(name, newName))
        return;
    syncFrames();
    // the last table of that name in document order, searched from the end (a fragment's table
    // was normally just inserted there)
    std::function<QTextTable*(QTextFrame*)> last = [&](QTextFrame* fr) -> QTextTable* {
        const QList<QTextFrame*> children = fr->childFrames();
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            if (QTextTable* inner = last(*it))
                return inner;
            if (auto* t = qobject_cast<QTextTable*>(*it); t && RichDocument::tableName(t) == name)
                return t;
        }
        return nullptr;
    };
    QTextTable* t = m_doc ? last(m_doc->body()->rootFrame()) : nullptr;
    if (!t)
        throw EInternException(QStringLiteral("Die Tabelle \"%1\" ist im Dokument nicht vorhanden").arg(name));
    takeTable(t, newName);
}

void ReportDocument::takeTable(QTextTable* t, const QString& newName)
{
    RichDocument::setTableName(t, newName);
    m_table = t;
    SetFontSize(9);
    SetBold(false);
    if (!office())
        m_cursor = t->cellAt(0, 0).firstCursorPosition();
}

bool ReportDocument::SelectInsertedTable(const QString& name, const QString& newName)
{
    if (!active())
        return false;
    QTextDocument* d = m_doc->body();
    if (m_insertDoc != d || m_insertChars != d->characterCount() || m_cursor.position() != m_insertEnd
        || m_insertEnd != d->characterCount() - 1)
        return false;
    // the tables of the inserted text by the objects of its blocks' formats (a cell's first block
    // carries its table's); the last one in document order is the one starting last
    QTextTable* found = nullptr;
    for (QTextBlock b = d->findBlock(m_insertStart); b.isValid() && b.position() <= m_insertEnd; b = b.next()) {
        auto* t = qobject_cast<QTextTable*>(d->object(b.charFormat().objectIndex()));
        if (t && t->firstPosition() > m_insertStart && RichDocument::tableName(t) == name
            && (!found || t->firstPosition() > found->firstPosition()))
            found = t;
    }
    if (!found)
        return false;
    takeTable(found, newName);
    return true;
}

void ReportDocument::SelectCell(int col, int row)
{
    if (!active())
        return;
    requireCell(col, row, "SelectCell");
    const QTextTableCell cell = m_table->cellAt(row, col);
    // A cell ends where the next one in document order (the next grid place a cell starts at, in
    // rows) begins, the last one at the table's end. Qt finds a cell's end by a search over the
    // cells; a place that starts its cell is told by its left and upper neighbours.
    const int R = m_table->rows(), C = m_table->columns();
    const auto starts = [&](int r, int c, const QTextTableCell& at) {
        return (c == 0 || m_table->cellAt(r, c - 1) != at) && (r == 0 || m_table->cellAt(r - 1, c) != at);
    };
    if (m_cursor.document() != m_table->document() || !starts(row, col, cell)) {
        m_cursor = cell.lastCursorPosition();
    } else {
        int end = -1;
        for (int i = row * C + col + 1; i < R * C && end < 0; ++i) {
            const QTextTableCell next = m_table->cellAt(i / C, i % C);
            if (starts(i / C, i % C, next))
                end = next.firstPosition() - 1;
        }
        m_cursor.setPosition(end < 0 ? m_table->lastPosition() : end);
    }
    SetFontSize(9);
    SetBold(false);
}

void ReportDocument::MergeCellRight(int col, int row)
{
    if (!active())
        return;
    requireCell(col, row, "MergeCellRight");
    const QTextTableCell cell = m_table->cellAt(row, col);
    const int span = cell.column() + cell.columnSpan() + 1 - cell.column();
    if (cell.column() + span > m_table->columns())
        throw EInternException(QStringLiteral("MergeCellRight: Zelle (%1, %2) hat keinen rechten Nachbarn").arg(col).arg(row));
    m_table->mergeCells(cell.row(), cell.column(), cell.rowSpan(), span);
}

void ReportDocument::SplitCell(int col, int row)
{
    if (!active())
        return;
    requireCell(col, row, "SplitCell");
    const QTextTableCell cell = m_table->cellAt(row, col);
    if (cell.columnSpan() > 1 || cell.rowSpan() > 1)
        m_table->splitCell(cell.row(), cell.column(), 1, 1);
}

void ReportDocument::MergeRow(int row)
{
    if (!active())
        return;
    requireCell(0, row, "MergeRow");
    m_table->mergeCells(row, 0, 1, m_table->columns());
    SelectCell(0, row);
}

void ReportDocument::borderSides(QTextTable* t, int col, int row, int mask, bool useTableColour)
{
    QTextTableCell cell = t->cellAt(row, col);
    if (!cell.isValid())
        return;
    QTextTableCellFormat cf = cell.format().toTableCellFormat();
    auto brushOf = [&](const QBrush& b) {
        if (useTableColour)
            return QBrush(WinColour(m_settings.TableColour));
        return b.style() != Qt::NoBrush ? b : QBrush(Qt::black);
    };
    if (mask & 1) { cf.setTopBorder(kThinLinePx); cf.setTopBorderStyle(QTextFrameFormat::BorderStyle_Solid); cf.setTopBorderBrush(brushOf(cf.topBorderBrush())); }
    if (mask & 2) { cf.setLeftBorder(kThinLinePx); cf.setLeftBorderStyle(QTextFrameFormat::BorderStyle_Solid); cf.setLeftBorderBrush(brushOf(cf.leftBorderBrush())); }
    if (mask & 4) { cf.setBottomBorder(kThinLinePx); cf.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Solid); cf.setBottomBorderBrush(brushOf(cf.bottomBorderBrush())); }
    if (mask & 8) { cf.setRightBorder(kThinLinePx); cf.setRightBorderStyle(QTextFrameFormat::BorderStyle_Solid); cf.setRightBorderBrush(brushOf(cf.rightBorderBrush())); }
    cell.setFormat(cf);
}

void ReportDocument::SetCellBorder(int col, int row, bool useTableColour)
{
    if (!active() || !m_table || row < 0 || row >= m_table->rows() || col < 0 || col >= m_table->columns())
        return;  // rows beyond the table are left alone
    borderSides(m_table, col, row, 15, useTableColour);
}

void ReportDocument::SetCellSideBorder(int col, int row, int side, bool useTableColour)
{
    if (!active() || !m_table || row < 0 || row >= m_table->rows() || col < 0 || col >= m_table->columns())
        return;
    static const int masks[4] = {1, 2, 4, 8};
    if (side >= 0 && side < 4)
        borderSides(m_table, col, row, masks[side], useTableColour);
}

void ReportDocument::SetCellNoBorder(int col, int row)
{
    if (!active() || !m_table || row < 0 || row >= m_table->rows() || col < 0 || col >= m_table->columns())
        return;
    QTextTableCell cell = m_table->cellAt(row, col);
    QTextTableCellFormat cf = cell.format().toTableCellFormat();
    const QBrush line(WinColour(m_settings.TableColour));
    cf.setTopBorder(0);
    cf.setLeftBorder(0);
    cf.setBottomBorder(0);
    cf.setRightBorder(0);
    cf.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    cf.setBorderBrush(line);
    cell.setFormat(cf);
}

void ReportDocument::SetRowTopBorder(int row, bool useTableColour)
{
    if (!active() || !m_table || row < 0 || row >= m_table->rows())
        return;
    for (int c = 0; c < m_table->columns();) {
        const QTextTableCell cell = m_table->cellAt(row, c);
        borderSides(m_table, c, row, 1, useTableColour);
        c += std::max(1, cell.column() + cell.columnSpan() - c);
    }
}

void ReportDocument::SetRowBottomBorder(int row, bool useTableColour)
{
    if (!active() || !m_table || row < 0 || row >= m_table->rows())
        return;
    for (int c = 0; c < m_table->columns();) {
        const QTextTableCell cell = m_table->cellAt(row, c);
        borderSides(m_table, c, row, 4, useTableColour);
        c += std::max(1, cell.column() + cell.columnSpan() - c);
    }
}

void ReportDocument::SetCellColor(int col, int row, quint32 colour)
{
    if (!active() || !m_table || row < 0 || row >= m_table->rows() || col < 0 || col >= m_table->columns())
        return;
    QTextTableCell cell = m_table->cellAt(row, col);
    QTextTableCellFormat cf = cell.format().toTableCellFormat();
    cf.setBackground(WinColour(colour));
    cell.setFormat(cf);
}

void ReportDocument::SetRowColor(int row, quint32 colour)
{
    if (!active() || !m_table || row < 0 || row >= m_table->rows())
        return;
    for (int c = 0; c < m_table->columns();) {
        const QTextTableCell cell = m_table->cellAt(row, c);
        SetCellColor(c, row, colour);
        c += std::max(1, cell.column() + cell.columnSpan() - c);
    }
}

void ReportDocument::SetTabStops(const std::vector<double>& positionsCm, int alignment)
{
    if (!active())
        return;
    if (positionsCm.size() > std::size_t(kMaxTabStops))
        throw EInternException(QStringLiteral("SetTabStops: %1 Tabstopps, höchstens %2 sind möglich").arg(positionsCm.size()).arg(kMaxTabStops));
    const QTextOption::TabType type = alignment == 1 ? QTextOption::RightTab
                                      : alignment == 2 ? QTextOption::CenterTab : QTextOption::LeftTab;
    QList<QTextOption::Tab> tabs;
    for (double cm : positionsCm)
        tabs.append(QTextOption::Tab(twipsToPx(CmToWidthTwips(cm)), type));
    QTextBlockFormat bf = m_cursor.blockFormat();
    bf.setTabPositions(tabs);
    m_cursor.setBlockFormat(bf);
}

void ReportDocument::InsertTableRow(int index)
{
    if (!active())
        return;
    QTextTable* t = requireTable("InsertTableRow");
    if (index < 0 || index > t->rows())
        throw EInternException(QStringLiteral("InsertTableRow: Zeile %1 in einer Tabelle mit %2 Zeilen").arg(index).arg(t->rows()));
    if (index > 0)
        SelectCell(0, index - 1);
    t->insertRows(index, 1);
    // the new row's paragraphs take the alignment and tab stops of the row it follows (Qt gives
    // it default paragraphs: left-aligned values under right-aligned columns)
    if (index > 0)
        for (int c = 0; c < t->columns(); ++c) {
            const QTextTableCell from = t->cellAt(index - 1, c), to = t->cellAt(index, c);
            if (to.row() == index && to.column() == c && from.column() == c)
                to.firstCursorPosition().setBlockFormat(from.firstCursorPosition().blockFormat());
        }
    QTextCursor cc = t->cellAt(index, 0).firstCursorPosition();
    if (!office() && index == 0)
        m_cursor = cc;
}

void ReportDocument::DeleteTableRow(int index)
{
    if (!active())
        return;
    QTextTable* t = requireTable("DeleteTableRow");
    if (index < 0 || index >= t->rows())
        throw EInternException(QStringLiteral("DeleteTableRow: Zeile %1 in einer Tabelle mit %2 Zeilen").arg(index).arg(t->rows()));
    if (t->rows() == 1) {
        const int pos = t->firstPosition() - 1;
        t->removeRows(0, 1);
        m_table = nullptr;
        m_cursor.setPosition(std::max(0, pos));
        return;
    }
    SelectCell(0, index);
    t->removeRows(index, 1);
    m_cursor = t->cellAt(std::min(index, t->rows() - 1), 0).lastCursorPosition();
}

void ReportDocument::GotoDocumentEnd()
{
    if (!active())
        return;
    m_cursor.movePosition(QTextCursor::End);
}

void ReportDocument::LeaveTable(bool newParagraph)
{
    if (!active())
        return;
    // out of nested tables to the outermost one containing the cursor
    QTextTable* t = tableToLeave(m_cursor);
    const int at = m_cursor.position();
    if (!t && m_table && at >= m_table->firstPosition() && at <= m_table->lastPosition()) {
        t = m_table; // made inside an open edit block: not in the frame tree yet
        while (auto* outer = qobject_cast<QTextTable*>(t->parentFrame()))
            t = outer;
    }
    if (t) {
        // a table always has a paragraph after it; at the document's end that is the new one
        m_cursor.setPosition(t->lastPosition() + 1);
    }
    if (newParagraph)
        NewParagraph();
}

void ReportDocument::NewPage()
{
    if (!active())
        return;
    if (office()) {
        QTextBlockFormat bf = m_cursor.blockFormat();
        bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        m_cursor.setBlockFormat(bf);
        return;
    }
    WriteMarkedText(QStringLiteral("\f"));
}

void ReportDocument::SetCellAlignment(int align) { SetParagraphAlignment(align); }

void ReportDocument::SetParagraphAlignment(int align)
{
    if (!active())
        return;
    bool ok = false;
    const Qt::Alignment a = alignmentOf(align, ok);
    if (!ok)
        return;
    QTextBlockFormat bf = m_cursor.blockFormat();
    bf.setAlignment(a);
    m_cursor.setBlockFormat(bf);
}

} // namespace wb::report
