/*
 * Turns a RichDocument into RTF bytes, in memory or into a file. A Writer walks the frames, blocks
 * and tables of each document part and, as it goes, collects the fonts, colours and lists it
 * meets, handing out their index numbers. RTF wants those tables ahead of the text that refers to
 * them, so run() first renders headers, footers, body and styles into separate buffers and only
 * then assembles the output: tables, document variables, page setup, headers and footers, body.
 * RtfWriter wraps this in a write to a byte array and a save through SafeSaveFile.
 */
#include "shell/richtext/RtfWriter.h"
#include "shell/base/SafeFile.h"

#include "shell/base/Cp1252.h"

#include <QColor>
#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <cmath>

namespace wb::shell::richtext {
namespace {

// Meant for one run() per object: the font, colour and list tables grow while text is rendered and
// are never reset, so a second run would carry over the entries of the first.
class Writer {
public:
    explicit Writer(const RichDocument& doc) : m_doc(doc) {}
    QByteArray run(RtfWriter::Parts parts);

private:
    // Returns the position of the family in m_fonts, adding it on first use. That position is the
    // number N in \fN and in the font table, so entries must not be reordered or removed during a
    // run. An empty family counts as Arial.
    int fontIndex(const QString& family)
    {
        const QString f = family.isEmpty() ? QStringLiteral("Arial") : family;
        int i = m_fonts.indexOf(f);
        if (i < 0) {
            m_fonts.append(f);
            i = int(m_fonts.size()) - 1;
        }
        return i;
    }
    // Works like fontIndex(), but alpha is masked off first, so colours that differ only in
    // opacity share one entry.
    int colorIndex(const QColor& c)
    {
        const QRgb rgb = c.rgb() & 0xFFFFFF;
        int i = m_colors.indexOf(rgb);
        if (i < 0) {
            m_colors.append(rgb);
            i = int(m_colors.size()) - 1;
        }
        // The first colour added has list position 0 and is therefore returned as 1.
        return i + 1;  // entry 0 is "auto"
    }
    void charProps(QByteArray& o, const QTextCharFormat& f);
    void blockProps(QByteArray& o, const QTextBlock& b, bool inTable);
    void text(QByteArray& o, const QString& s);
    void frame(QByteArray& o, QTextFrame* fr);
    void block(QByteArray& o, const QTextBlock& b);
    void table(QByteArray& o, QTextTable* t);
    void picture(QByteArray& o, const QTextImageFormat& f);
    void part(QByteArray& o, const QTextDocument* d);
    // Ends the open bookmark, if there is one. Start and end groups are paired by name, so the
    // name is written again here before it is cleared.
    void closeBookmark(QByteArray& o)
    {
        if (!m_bookmark.isEmpty()) {
            o += "{\\*\\bkmkend ";
            text(o, m_bookmark);
            o += '}';
            m_bookmark.clear();
        }
    }

    // Held by reference, so the document must outlive the Writer and stay unchanged while it runs.
    const RichDocument& m_doc;
    QStringList m_fonts;
    QList<QRgb> m_colors;
    // Maps each list object to its 1-based \ls number. Two separate lists of the same style get
    // different numbers, which keeps their numbering apart.
    QHash<const QTextList*, int> m_lists;
    // Entry n - 1 is the style of the list with \ls number n; run() builds the list tables from
    // it.
    QList<QTextListFormat::Style> m_listStyles;
    // Name of the bookmark whose start is written but whose end is not yet; empty when none is
    // open.
    QString m_bookmark;
    // The part being rendered. charProps() takes the default font from it and dereferences it
    // unchecked, so it must be set before any formatting is written.
    const QTextDocument* m_part = nullptr;
};

// Escapes a string for RTF and keeps the output pure ASCII. Words such as \tab carry a trailing
// space that ends the word; without it a following letter would be read as part of it. Symbols
// such as \~ need none.
void Writer::text(QByteArray& o, const QString& s)
{
    for (QChar ch : s) {
        const ushort u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            o += '\\';
            o += char(u);
        } else if (u == '\t') {
            o += "\\tab ";
        } else if (u == 0x2028) {
            o += "\\line ";
        } else if (u == 0x00A0) {
            o += "\\~";
        } else if (u == 0x00AD) {
            o += "\\-";
        } else if (u == 0x2011) {
            o += "\\_";
        } else if (u == QChar::ObjectReplacementCharacter || u == 0x2029) {
            // The replacement character stands in for an image, which picture() writes, and
            // paragraph ends are written as \par or \cell by the callers.
            continue;
        } else if (u < 0x20) {
            continue;
        } else if (u < 0x80) {
            o += char(u);
        } else {
            o += "\\u";
            o += QByteArray::number(qint16(u));
            const QByteArray fb = isCp1252Representable(QString(ch)) ? toCp1252(QString(ch)) : QByteArray("?");
            if (fb == "?") {
                o += '?';
            } else {
                o += "\\'";
                o += fb.toHex();
            }
        }
    }
}

// Writes the character format as a run of control words with no closing delimiter: the caller must
// add a space before any text. Font and size are always written, with the part's default font
// filling in what the format leaves open; the rest appears only when set.
void Writer::charProps(QByteArray& o, const QTextCharFormat& f)
{
    const QStringList fams = f.fontFamilies().toStringList();
    o += "\\f" + QByteArray::number(fontIndex(fams.isEmpty() ? m_part->defaultFont().family() : fams.first()));
    const double pt = f.fontPointSize() > 0 ? f.fontPointSize() : m_part->defaultFont().pointSizeF();
    // \fs counts half points, so 10.5 pt becomes \fs21. The clamp keeps the value at 1 or more.
    o += "\\fs" + QByteArray::number(std::clamp(wb::clampedInt(std::round(pt * 2)), 1, 3276));
    if (f.fontWeight() >= QFont::DemiBold) o += "\\b";
    if (f.fontItalic()) o += "\\i";
    if (f.fontUnderline()) o += "\\ul";
    if (f.fontStrikeOut()) o += "\\strike";
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript) o += "\\super";
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript) o += "\\sub";
    // A text without its own brush gets no colour word, so it stays on the reader's automatic
    // colour instead of being pinned to black.
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        o += "\\cf" + QByteArray::number(colorIndex(f.foreground().color()));
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        o += "\\chcbpat" + QByteArray::number(colorIndex(f.background().color()));
    if (f.property(prop::Protected).toBool()) o += "\\protect";
}

// Starts a paragraph. \pard\plain resets what the previous paragraph set, which is why zero
// margins and other defaults can be left out below. As in charProps(), the caller adds the
// delimiting space.
void Writer::blockProps(QByteArray& o, const QTextBlock& b, bool inTable)
{
    const QTextBlockFormat f = b.blockFormat();
    o += "\\pard\\plain";
    if (inTable) o += "\\intbl";
    const int style = f.property(prop::StyleIndex).toInt();
    if (style > 0) o += "\\s" + QByteArray::number(style);
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter) o += "\\qc";
    else if (a & Qt::AlignRight) o += "\\qr";
    else if (a & Qt::AlignJustify) o += "\\qj";
    else o += "\\ql";
    // The margin and the list indent are added in 64 bits and clamped afterwards, so extreme
    // values cannot overflow an int. A list indent below 1 counts as one step.
    qint64 sum = pxToTwips(f.leftMargin());
    const QTextList* list = b.textList();
    if (list) sum += pxToTwips(b.document()->indentWidth() * std::max(1, list->format().indent()));
    const int li = int(std::clamp<qint64>(sum, -kMaxTwips, kMaxTwips));
    if (li) o += "\\li" + QByteArray::number(li);
    if (const int ri = pxToTwips(f.rightMargin())) o += "\\ri" + QByteArray::number(ri);
    if (const int fi = pxToTwips(f.textIndent())) o += "\\fi" + QByteArray::number(fi);
    if (const int sb = pxToTwips(f.topMargin())) o += "\\sb" + QByteArray::number(sb);
    if (const int sa = pxToTwips(f.bottomMargin())) o += "\\sa" + QByteArray::number(sa);
    // In RTF the sign and \slmult decide the meaning of \sl. With \slmult1 it is a multiple where
    // 240 is single spacing, so 150 % becomes 360; with \slmult0 a positive value is a minimum
    // height and a negative one an exact height. 100 % is the default and is not written.
    switch (f.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        if (std::lround(f.lineHeight()) != 100)
            o += "\\sl" + QByteArray::number(std::clamp(wb::clampedInt(std::round(f.lineHeight() * 240 / 100)), -kMaxTwips, kMaxTwips)) + "\\slmult1";
        break;
    case QTextBlockFormat::MinimumHeight: o += "\\sl" + QByteArray::number(pxToTwips(f.lineHeight())) + "\\slmult0"; break;
    case QTextBlockFormat::FixedHeight: o += "\\sl-" + QByteArray::number(pxToTwips(f.lineHeight())) + "\\slmult0"; break;
    default: break;
    }
    for (const QTextOption::Tab& t : f.tabPositions()) {
        if (t.type == QTextOption::RightTab) o += "\\tqr";
        else if (t.type == QTextOption::CenterTab) o += "\\tqc";
        else if (t.type == QTextOption::DelimiterTab) o += "\\tqdec";
        // The alignment word applies to the next \tx, so it has to come first; a left tab has
        // none.
        o += "\\tx" + QByteArray::number(pxToTwips(t.position));
    }
    if (list) {
        int n = m_lists.value(list, 0);
        // Numbers start at 1, so the 0 that value() returns for an unknown list cannot be mistaken
        // for a real entry.
        if (!n) {
            m_listStyles.append(list->format().style());
            n = int(m_listStyles.size());
            m_lists.insert(list, n);
        }
        // Qt indents start at 1 and RTF levels at 0: indent 1 gives \ilvl0. The clamp holds the
        // result to the nine levels that run() defines for each list.
        o += "\\ls" + QByteArray::number(n) + "\\ilvl" + QByteArray::number(std::clamp(qint64(list->format().indent()) - 1, qint64(0), qint64(8)));
    }
    if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) o += "\\pagebb";
}

// Writes the image as hex inside a \pict group. The name of the image format is the key into the
// document's pictures.
void Writer::picture(QByteArray& o, const QTextImageFormat& f)
{
    const QString id = f.name();
    const auto it = m_doc.pictures.constFind(id);
    if (it == m_doc.pictures.cend())
        return;  // an image that is not ours (no bytes to write)
    const Picture& p = it.value();
    o += "{\\pict";
    // The \* marks the SVG group as optional, so readers that do not know it skip it and use the
    // bitmap data that follows.
    if (!p.svg.isEmpty()) {
        o += "{\\*\\wbsvg ";
        o += p.svg.toHex();
        o += '}';
    }
    // Stored format words take precedence over the picture kind; without them, whatever is not
    // JPEG is labelled PNG.
    if (!p.blipWords.isEmpty()) o += p.blipWords;
    else if (p.kind == Picture::Kind::Jpeg) o += "\\jpegblip";
    else o += "\\pngblip";
    o += "\\picw" + QByteArray::number(p.pixels.width()) + "\\pich" + QByteArray::number(p.pixels.height());
    // A size set on the image in the text wins over the picture's own goal size, separately for
    // width and height.
    const int gw = f.width() > 0 ? pxToTwips(f.width()) : p.goalTwips.width();
    const int gh = f.height() > 0 ? pxToTwips(f.height()) : p.goalTwips.height();
    o += "\\picwgoal" + QByteArray::number(gw) + "\\pichgoal" + QByteArray::number(gh) + "\n";
    o += p.data.toHex();
    o += "}";
}

// Writes the contents of one paragraph, fragment by fragment, but neither its properties nor its
// end mark. Each text fragment sits in its own group, so its formatting ends with the closing
// brace and cannot leak into the next one.
void Writer::block(QByteArray& o, const QTextBlock& b)
{
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment fr = it.fragment();
        const QTextCharFormat cf = fr.charFormat();
        const QString bm = cf.property(prop::Bookmark).toString();
        // Adjacent fragments with the same bookmark name share one start and end pair. The state
        // survives the end of the block, so a bookmark can run over several paragraphs; it closes
        // when the name changes or the part ends.
        if (bm != m_bookmark) {
            closeBookmark(o);
            if (!bm.isEmpty()) {
                o += "{\\*\\bkmkstart ";
                text(o, bm);
                o += '}';
                m_bookmark = bm;
            }
        }
        if (cf.isImageFormat()) {
            // Qt merges neighbouring characters of equal format into one fragment, so the same
            // image inserted twice in a row arrives as one fragment of length 2 and must be
            // written twice.
            for (int k = 0; k < fr.length(); ++k)
                picture(o, cf.toImageFormat());
            continue;
        }
        const int field = cf.property(prop::Field).toInt();
        if (field > 0) {
            // Indexed by the stored field number. The doubled backslashes leave two in the output,
            // which RTF reads as one literal backslash, as the field switch needs.
            static const char* const inst[] = {"", "PAGE", "WBNEXTPAGE", "WBPRIORPAGE", "NUMPAGES", "DATE \\\\@ \"dd.MM.yyyy\"", "TIME \\\\@ \"HH:mm\""};
            o += "{\\field{\\*\\fldinst ";
            if (field == int(FieldKind::PageRef)) {
                o += "PAGEREF ";
                text(o, cf.property(prop::FieldArg).toString());
                o += " \\\\h";
            } else {
                o += inst[std::clamp(field, 0, 6)];
            }
            // The current text of the field goes along as its result, so a reader that does not
            // evaluate fields still has something to show.
            o += "}{\\fldrslt{";
            charProps(o, cf);
            o += ' ';
            text(o, fr.text());
            o += "}}}";
            continue;
        }
        o += '{';
        charProps(o, cf);
        o += ' ';
        text(o, fr.text());
        o += '}';
    }
}

// Resolves a pixel width for each column. Fixed and percentage widths are taken as they are; the
// others share the remaining space equally, with at least 20 px each. With a body of 600, one
// column fixed at 200 and two open ones, each open column gets 200; with the fixed one at 590,
// each gets 20.
static QList<double> columnWidthsPx(const QTextTable* t, double bodyPx)
{
    const QTextTableFormat tf = t->format();
    const QList<QTextLength> c = tf.columnWidthConstraints();
    const int n = t->columns();
    // -1 marks a column whose width is still open.
    QList<double> w(n, -1);
    double fixed = 0;
    int variable = 0;
    for (int i = 0; i < n; ++i) {
        if (i < c.size() && c[i].type() == QTextLength::FixedLength) w[i] = c[i].rawValue();
        else if (i < c.size() && c[i].type() == QTextLength::PercentageLength) w[i] = bodyPx * c[i].rawValue() / 100.0;
        if (w[i] >= 0) fixed += w[i];
        else ++variable;
    }
    const double rest = variable ? std::max(20.0 * variable, bodyPx - fixed) / variable : 0;
    for (double& x : w)
        if (x < 0) x = rest;
    return w;
}

// Writes each row on its own: first the row definition with one \cellx per cell, then the contents
// with one \cell per cell, then \row. Readers match the two by position, so both loops must cover
// the same cells in the same order.
void Writer::table(QByteArray& o, QTextTable* t)
{
    const QTextTableFormat tf = t->format();
    const PageSetup& pg = m_doc.page;
    const double bodyPx = twipsToPx(double(pg.paperWidth) - pg.marginLeft - pg.marginRight);
    const QList<double> widths = columnWidthsPx(t, bodyPx);
    const int left = pxToTwips(tf.leftMargin());
    // The table's border is used cell by cell below, and only when borders are not collapsed;
    // otherwise just the cells' own borders count.
    const bool tableBorders = !tf.borderCollapse() && tf.border() > 0 && tf.borderStyle() != QTextFrameFormat::BorderStyle_None;
    const QString name = RichDocument::tableName(t);
    for (int r = 0; r < t->rows(); ++r) {
        o += "\\trowd\\trgaph" + QByteArray::number(pxToTwips(tf.cellPadding())) + "\\trleft" + QByteArray::number(left);
        if (r == 0 && !name.isEmpty()) {
            o += "{\\*\\wbtblname ";
            text(o, name);
            o += '}';
        }
        if (r < tf.headerRowCount()) o += "\\trhdr";
        if (tf.property(prop::KeepTogether).toBool()) o += "\\trkeep";
        QList<QTextTableCell> cells;
        QList<bool> continued;
        qint64 x = left; // many wide columns add up beyond int
        for (int c = 0; c < t->columns();) {
            // For a position inside a merged area, cellAt() returns the merged cell itself, so
            // cell.row() is its first row and may lie above r. Columns merged sideways become one
            // wide cell, since c advances by the whole span.
            const QTextTableCell cell = t->cellAt(r, c);
            const int span = std::max(1, cell.columnSpan());
            if (cell.column() != c) {
                ++c;
                continue;
            }
            const QTextTableCellFormat cf = cell.format().toTableCellFormat();
            // A cell spanning rows 0 to 2 gets \clvmgf in row 0 and \clvmrg in rows 1 and 2.
            if (cell.rowSpan() > 1 && cell.row() == r) o += "\\clvmgf";
            if (cell.row() != r) o += "\\clvmrg";
            const int va = int(cf.verticalAlignment());
            if (va == QTextCharFormat::AlignMiddle) o += "\\clvertalc";
            else if (va == QTextCharFormat::AlignBottom) o += "\\clvertalb";
            struct Side { const char* w; qreal width; QTextFrameFormat::BorderStyle style; QBrush brush; };
            const Side sides[4] = {
                {"\\clbrdrt", cf.topBorder(), cf.topBorderStyle(), cf.topBorderBrush()},
                {"\\clbrdrl", cf.leftBorder(), cf.leftBorderStyle(), cf.leftBorderBrush()},
                {"\\clbrdrb", cf.bottomBorder(), cf.bottomBorderStyle(), cf.bottomBorderBrush()},
                {"\\clbrdrr", cf.rightBorder(), cf.rightBorderStyle(), cf.rightBorderBrush()}};
            for (const Side& s : sides) {
                qreal width = s.width;
                auto style = s.style;
                QColor col = s.brush.style() != Qt::NoBrush ? s.brush.color() : QColor(Qt::black);
                // A side without a border of its own takes width, style and colour from the table
                // together, never a mix of both.
                if (tableBorders && (width <= 0 || style == QTextFrameFormat::BorderStyle_None)) {
                    width = tf.border();
                    style = tf.borderStyle();
                    col = tf.borderBrush().style() != Qt::NoBrush ? tf.borderBrush().color() : QColor(Qt::black);
                }
                if (width <= 0 || style == QTextFrameFormat::BorderStyle_None)
                    continue;
                o += s.w;
                o += style == QTextFrameFormat::BorderStyle_Double ? "\\brdrdb"
                     : style == QTextFrameFormat::BorderStyle_Dotted ? "\\brdrdot"
                     : style == QTextFrameFormat::BorderStyle_Dashed ? "\\brdrdash" : "\\brdrs";
                o += "\\brdrw" + QByteArray::number(std::clamp(pxToTwips(width), 1, 255));
                o += "\\brdrcf" + QByteArray::number(colorIndex(col));
            }
            if (cf.hasProperty(QTextFormat::BackgroundBrush) && cf.background().style() != Qt::NoBrush)
                o += "\\clcbpat" + QByteArray::number(colorIndex(cf.background().color()));
            double wpx = 0;
            for (int k = c; k < c + span && k < widths.size(); ++k) wpx += widths[k];
            // \cellx is the right edge of the cell measured from the margin, not its width. With a
            // left offset of 0 and widths of 1000 and 2000 twips, the edges are 1000 and 3000.
            x += pxToTwips(wpx);
            o += "\\cellx" + QByteArray::number(std::min<qint64>(x, kMaxTwips));
            cells.append(cell);
            continued.append(cell.row() != r);
            c += span;
        }
        o += '\n';
        for (int k = 0; k < cells.size(); ++k) {
            const QTextTableCell& cell = cells[k];
            // The lower rows of a vertical merge still need an empty cell to keep the count right;
            // the content was written with the first row.
            if (continued[k]) {
                o += "\\pard\\plain\\intbl\\cell\n";
                continue;
            }
            QTextFrame::iterator it = cell.begin();
            bool first = true;
            for (; !it.atEnd(); ++it) {
                const QTextBlock b = it.currentBlock();
                if (!b.isValid())
                    continue;  // nested tables are not written
                // \par goes between paragraphs only. The last one is ended by \cell, and an extra
                // \par would add an empty line to the cell.
                if (!first) o += "\\par\n";
                first = false;
                blockProps(o, b, true);
                o += ' ';
                block(o, b);
            }
            if (first) o += "\\pard\\plain\\intbl";
            o += "\\cell\n";
        }
        o += "\\row\n";
    }
}

// Writes the blocks and tables of a frame, going into child frames that are not tables. The
// elements are gathered first because the treatment of empty blocks depends on their neighbours.
void Writer::frame(QByteArray& o, QTextFrame* fr)
{
    // elements of the frame: blocks and tables, in order
    struct El { QTextBlock block; QTextTable* table = nullptr; };
    QList<El> els;
    for (auto it = fr->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            if (auto* t = qobject_cast<QTextTable*>(child)) els.append({QTextBlock(), t});
            else frame(o, child);
        } else if (it.currentBlock().isValid()) {
            els.append({it.currentBlock(), nullptr});
        }
    }
    for (int i = 0; i < els.size(); ++i) {
        const El& e = els[i];
        if (e.table) {
            table(o, e.table);
            continue;
        }
        const bool last = i + 1 == els.size();
        const bool prevIsTable = i > 0 && els[i - 1].table;
        const bool nextIsTable = !last && els[i + 1].table;
        // A block's length includes its separator, so an empty paragraph has length 1.
        const bool empty = e.block.length() <= 1;
        if (i == 0 && empty && nextIsTable)
            continue;  // Qt keeps an empty block before a leading table
        if (last && empty && prevIsTable)
            continue;  // and one after a closing table
        blockProps(o, e.block, false);
        o += ' ';
        block(o, e.block);
        // The last paragraph gets no \par, except when it is empty and not the only one. Text "A"
        // followed by an empty paragraph therefore ends in two \par words; with just one, the
        // empty paragraph could not be told from the end of "A".
        if (!last)
            o += "\\par\n";
        else if (empty && i > 0)
            o += "\\par\n";
    }
}

void Writer::part(QByteArray& o, const QTextDocument* d)
{
    m_part = d;
    frame(o, d->rootFrame());
    // A bookmark still open must end here, or its end would land in the next part, outside the
    // header or footer group in which it began.
    closeBookmark(o);
}

// Renders everything that uses fonts, colours or lists before any table is written. Code that
// calls charProps(), blockProps() or colorIndex() must stay above the point where the tables go
// out, or its indexes would have no entry.
QByteArray Writer::run(RtfWriter::Parts parts)
{
    QByteArray body, hf;
    const bool withBody = parts != RtfWriter::Parts::HeadersFootersOnly;
    const bool withHf = parts != RtfWriter::Parts::BodyOnly;
    // Registered first so that Arial is font 0, the one \deff0 names as the default.
    fontIndex(QStringLiteral("Arial"));
    if (withHf) {
        static const std::pair<RichDocument::Part, const char*> hfs[] = {
            {RichDocument::Part::Header, "header"}, {RichDocument::Part::Footer, "footer"},
            {RichDocument::Part::FirstHeader, "headerf"}, {RichDocument::Part::FirstFooter, "footerf"}};
        for (const auto& [p, w] : hfs) {
            const QTextDocument* d = m_doc.part(p);
            if (d->isEmpty())
                continue;
            hf += "{\\";
            hf += w;
            hf += ' ';
            part(hf, d);
            hf += "}\n";
        }
    }
    if (withBody)
        part(body, m_doc.body());
    // styles
    QByteArray styles;
    if (!m_doc.styles.isEmpty()) {
        styles += "{\\stylesheet";
        for (const ParagraphStyle& s : m_doc.styles) {
            styles += "{";
            if (s.index > 0) styles += "\\s" + QByteArray::number(s.index);
            // Style fonts fall back to the body's default font. Setting it here also covers a run
            // without the body, where m_part would be the last header or footer written, or null.
            m_part = m_doc.body();
            charProps(styles, s.charFormat);
            const QTextBlockFormat& f = s.blockFormat;
            const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
            if (a & Qt::AlignHCenter) styles += "\\qc";
            else if (a & Qt::AlignRight) styles += "\\qr";
            else if (a & Qt::AlignJustify) styles += "\\qj";
            if (const int sb = pxToTwips(f.topMargin())) styles += "\\sb" + QByteArray::number(sb);
            if (const int sa = pxToTwips(f.bottomMargin())) styles += "\\sa" + QByteArray::number(sa);
            if (const int li = pxToTwips(f.leftMargin())) styles += "\\li" + QByteArray::number(li);
            styles += ' ';
            text(styles, s.name);
            styles += ";}";
        }
        styles += "}\n";
    }
    QByteArray o;
    o.reserve(body.size() + hf.size() + 4096);
    o += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (int i = 0; i < m_fonts.size(); ++i) {
        o += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
        text(o, m_fonts[i]);
        o += ";}";
    }
    // The lone semicolon is the empty entry 0, the automatic colour, which is why colorIndex()
    // counts from 1.
    o += "}\n{\\colortbl;";
    for (QRgb c : m_colors)
        o += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue" + QByteArray::number(qBlue(c)) + ';';
    o += "}\n";
    o += styles;
    if (!m_listStyles.isEmpty()) {
        o += "{\\*\\listtable";
        for (int i = 0; i < m_listStyles.size(); ++i) {
            const QTextListFormat::Style s = m_listStyles[i];
            // Bullets are the default, 23 being RTF's number format for them; the numbered styles
            // replace it and ignore the bullet text.
            int nfc = 23;
            QByteArray bullet = "\\u8226 ?";
            switch (s) {
            case QTextListFormat::ListDecimal: nfc = 0; break;
            case QTextListFormat::ListUpperRoman: nfc = 1; break;
            case QTextListFormat::ListLowerRoman: nfc = 2; break;
            case QTextListFormat::ListUpperAlpha: nfc = 3; break;
            case QTextListFormat::ListLowerAlpha: nfc = 4; break;
            case QTextListFormat::ListCircle: bullet = "o"; break;
            case QTextListFormat::ListSquare: bullet = "\\u9642 ?"; break;
            default: break;
            }
            o += "{\\list\\listtemplateid" + QByteArray::number(i + 1);
            // All nine levels get the same style, so any \ilvl that blockProps() writes has a
            // definition.
            for (int lv = 0; lv < 9; ++lv) {
                o += "{\\listlevel\\levelnfc" + QByteArray::number(nfc) + "\\levelnfcn" + QByteArray::number(nfc)
                     + "\\leveljc0\\levelstartat1";
                // The level text begins with its length. A bullet has length 1; a number has
                // length 2, the placeholder for the level plus a full stop, and \levelnumbers says
                // the placeholder is at position 1.
                if (nfc == 23)
                    o += "{\\leveltext\\'01" + bullet + ";}{\\levelnumbers;}";
                else
                    o += "{\\leveltext\\'02\\'0" + QByteArray::number(lv) + ".;}{\\levelnumbers\\'01;}";
                // Each level moves 720 twips further in, with the marker hanging 360 to the left:
                // level 0 is at 720, level 2 at 2160.
                o += "\\fi-360\\li" + QByteArray::number(720 * (lv + 1)) + "}";
            }
            o += "\\listid" + QByteArray::number(i + 1) + "}";
        }
        o += "}\n{\\*\\listoverridetable";
        // Paragraphs refer to a list through its override, not directly. List id and \ls number
        // are both i + 1, the number blockProps() handed out.
        for (int i = 0; i < m_listStyles.size(); ++i)
            o += "{\\listoverride\\listid" + QByteArray::number(i + 1) + "\\listoverridecount0\\ls" + QByteArray::number(i + 1) + "}";
        o += "}\n";
    }
    for (const auto& [name, value] : m_doc.variables) {
        o += "{\\*\\docvar {";
        text(o, name);
        o += "}{";
        text(o, value);
        o += "}}\n";
    }
    const PageSetup& p = m_doc.page;
    o += "\\paperw" + QByteArray::number(p.paperWidth) + "\\paperh" + QByteArray::number(p.paperHeight) + "\\margl"
         + QByteArray::number(p.marginLeft) + "\\margr" + QByteArray::number(p.marginRight) + "\\margt"
         + QByteArray::number(p.marginTop) + "\\margb" + QByteArray::number(p.marginBottom) + "\\headery"
         + QByteArray::number(p.headerY) + "\\footery" + QByteArray::number(p.footerY);
    // Without \titlepg readers do not use the separate first-page header and footer.
    if (p.titlePage) o += "\\titlepg";
    o += "\n";
    o += hf;
    o += body;
    o += "}\n";
    return o;
}

} // namespace

// Uses a fresh Writer for each call, so no table entries carry over from one document to the next.
QByteArray RtfWriter::write(const RichDocument& doc, Parts parts)
{
    Writer w(doc);
    return w.run(parts);
}

// Returns true only after commitChecked() has succeeded. On failure it fills error with a German
// text, if the caller passed a pointer.
bool RtfWriter::writeFile(const RichDocument& doc, const QString& path, QString* error, Parts parts)
{
    wb::SafeSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error) *error = QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2.").arg(path, wb::failureReason(f)) + wb::keptNote(path);
        return false;
    }
    f.write(write(doc, parts));
    if (!f.commitChecked()) {
        if (error) *error = QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2.").arg(path, wb::failureReason(f)) + wb::keptNote(path);
        return false;
    }
    return true;
}

} // namespace wb::shell::richtext
