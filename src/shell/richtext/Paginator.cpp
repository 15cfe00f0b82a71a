#include "shell/richtext/Paginator.h"
#include "shell/richtext/PictureHandler.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextObjectInterface>
#include <QTextTable>
#include <QTextBoundaryFinder>
#include <QHash>
#include <QUrl>
#include <algorithm>
#include <array>
#include <functional>
#include <vector>
#include <cmath>

// Qt's scale of tab positions on a paint device is its dpi over this
Q_GUI_EXPORT int qt_defaultDpiY();

namespace wb::shell::richtext {
namespace {

void prepare(QTextDocument* d, QPaintDevice* device, QObject* handler)
{
    d->setDocumentMargin(0);
    d->documentLayout()->setPaintDevice(device);
    d->documentLayout()->registerHandler(QTextFormat::ImageObject, handler);
}

QList<QTextCursor> fieldCursors(QTextDocument* d)
{
    QList<QTextCursor> out;
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().property(prop::Field).toInt() > 0) {
                QTextCursor c(d);
                c.setPosition(f.position());
                c.setPosition(f.position() + f.length(), QTextCursor::KeepAnchor);
                out.append(c);
            }
        }
    return out;
}

// Qt's clone of an empty document gives the copy the block format of the source, with the index
// of a list the copy does not have (an empty list item) and crashes: such a body is copied by hand.
std::unique_ptr<QTextDocument> copyOf(const QTextDocument* src)
{
    if (!src->isEmpty())
        return std::unique_ptr<QTextDocument>(src->clone());
    auto d = std::make_unique<QTextDocument>();
    d->setDefaultFont(src->defaultFont());
    d->setDefaultTextOption(src->defaultTextOption());
    QTextBlockFormat bf = src->begin().blockFormat();
    bf.clearProperty(QTextFormat::ObjectIndex);
    QTextCursor c(d.get());
    c.setBlockFormat(bf);
    c.setBlockCharFormat(src->begin().charFormat());
    return d;
}

// A bookmark on a blank rest of its paragraph marks what follows: the heading after it may have
// moved on to the next page (a table kept together, a heading kept with its text).
int markedPosition(QTextBlock b, int position)
{
    if (!b.text().mid(position - b.position()).trimmed().isEmpty())
        return position;
    for (b = b.next(); b.isValid(); b = b.next())
        if (!b.text().trimmed().isEmpty())
            return b.position();
    return position;
}

} // namespace


namespace {
constexpr int kTextObject = QTextFormat::UserObject + 1;
constexpr int kObjectText = QTextFormat::UserProperty + 100;  // char: what a word object shows (empty: a field)
// follows an object for each further character it stands for: no width, no break before it,
// and the line keeps the height of the font
constexpr char16_t kJoiner = 0x200D;

// What an object can stand for: text of one plain font that has the joiner.
bool objectFormat(const QTextCharFormat& f, QPaintDevice* device)
{
    const auto v = f.verticalAlignment();
    return (v == QTextCharFormat::AlignNormal || v == QTextCharFormat::AlignBaseline) && !f.isAnchor()
           && f.background().style() == Qt::NoBrush && f.objectType() == QTextFormat::NoObject
           && QFontMetricsF(f.font(), device).inFontUcs4(kJoiner);
}
} // namespace

// Text that Qt's layout must take as one piece is laid out as an object and painted as text:
// - a field of the body, with a fixed room, painted with its value: writing the values into the
//   text after the layout would lay the document out again from the first field on;
// - a word of a table cell with a slash in it ("kWh/a", "d/a"), which Qt would break after the
//   slash.
// Joiners after the object keep the positions of the source and give its line the height of
// the font.
class TextObjects : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    struct Value {
        QString text;
        bool right = false;   // at the right edge of its room
    };

    TextObjects(QPaintDevice* device, const QDateTime& now, int digits, QObject* parent)
        : QObject(parent), m_device(device), m_date(now.toString(QStringLiteral("dd.MM.yyyy"))),
          m_time(now.toString(QStringLiteral("HH:mm"))), m_digits(digits) {}

    QFontMetricsF metrics(const QTextFormat& f) const { return QFontMetricsF(f.toCharFormat().font(), m_device); }
    // a word has the room of its text, a date or time too, a number that of its widest digits
    double room(const QTextFormat& f) const
    {
        const QFontMetricsF fm = metrics(f);
        const QString word = f.stringProperty(kObjectText);
        if (!word.isEmpty())
            return fm.horizontalAdvance(word);
        switch (FieldKind(f.intProperty(prop::Field))) {
        case FieldKind::Date: return fm.horizontalAdvance(m_date);
        case FieldKind::Time: return fm.horizontalAdvance(m_time);
        default: break;
        }
        double digit = 0;
        for (char c = '0'; c <= '9'; ++c)
            digit = std::max(digit, fm.horizontalAdvance(QChar::fromLatin1(c)));
        return digit * m_digits;
    }
    void setValues(QHash<int, Value> values) { m_values = std::move(values); }

    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat& f) override
    {
        // on the baseline as high as the font's ascent; the joiners give the line its descent
        return {room(f), metrics(f).ascent()};
    }

    void drawObject(QPainter* p, const QRectF& rect, QTextDocument*, int position, const QTextFormat& f) override
    {
        Value v{f.stringProperty(kObjectText), false};
        if (v.text.isEmpty()) {
            const auto it = m_values.constFind(position);
            if (it == m_values.cend())
                return;
            v = *it;
        }
        const QTextCharFormat cf = f.toCharFormat();
        const double w = metrics(f).horizontalAdvance(v.text);
        p->save();
        p->setFont(QFont(cf.font(), m_device));
        p->setPen(cf.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : cf.foreground().color());
        p->drawText(QPointF(v.right ? rect.right() - w : rect.left(), rect.bottom()), v.text);
        p->restore();
    }

private:
    QPaintDevice* m_device;
    QString m_date, m_time;
    int m_digits;
    QHash<int, Value> m_values;
};

Paginator::Paginator(const RichDocument& doc, QPaintDevice* device, const PrintSettings& settings)
    : m_source(doc), m_device(device), m_settings(settings), m_doc(copyOf(doc.body())), m_extents(std::make_unique<ExtentMemo>())
{
    const PageSetup pg = doc.page.laidOut();
    m_scaleX = device->logicalDpiX() / 1440.0;
    m_scaleY = device->logicalDpiY() / 1440.0;
    m_paper = QSizeF(pg.paperWidth * m_scaleX, pg.paperHeight * m_scaleY);
    m_body = QRectF(pg.marginLeft * m_scaleX, pg.marginTop * m_scaleY,
                    pg.bodyWidth() * m_scaleX, pg.bodyHeight() * m_scaleY);
    m_firstNumber = doc.firstPageNumber();
    m_doc->setUndoRedoEnabled(false);
    // edits before the layout exists: afterwards each would lay out the rest of the document
    dropLeadingTabs(m_doc.get());
    // page numbers get the room of two digits, or as many as a page offset needs
    const int digits = int(QString::number(std::max(1, m_firstNumber + 98)).size());
    m_objects = new TextObjects(device, settings.now, digits, m_doc.get());
    markObjects();
    widenColumnsToObjects();
    // nothing wider than the body: it would be cut at its edge
    fitToWidth(m_doc.get(), twipsToPx(pg.bodyWidth()));
    // and tables their words make too wide, while there is no layout to redo
    fitTablesToWords();
    auto* handler = new PictureHandler(doc, device, settings.graphicsAsBitmap, m_doc.get());
    prepare(m_doc.get(), device, handler);
    m_doc->documentLayout()->registerHandler(kTextObject, m_objects);
    // words and numbers are never broken; a table they make too wide is scaled into the body
    QTextOption wrap = m_doc->defaultTextOption();
    wrap.setWrapMode(QTextOption::WordWrap);
    m_doc->setDefaultTextOption(wrap);
    m_doc->setPageSize(m_body.size());
    arrangeBody();  // tables fitted and kept together ("Tabellen nicht trennen": all), headings kept with their text
    m_pageCount = std::max(1, m_doc->pageCount());
    resolveBodyFields();
    m_pageCount = std::max(1, m_doc->pageCount());
}

Paginator::~Paginator() = default;

namespace {

// A heading: one line of bold text.
bool headingBlock(const QTextBlock& b)
{
    if (b.text().trimmed().isEmpty() || !b.layout() || b.layout()->lineCount() != 1)
        return false;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (!f.text().trimmed().isEmpty() && f.charFormat().fontWeight() < QFont::Bold)
            return false;
    }
    return true;
}

bool breaksBefore(const QTextFormat& f) { return f.toFrameFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore; }
bool blockBreaksBefore(const QTextBlock& b) { return b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore; }

struct Extent {
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    bool valid() const { return right >= left; }
};

// Where the text of a table lies, from the layouts of its blocks. Asking for a block's rectangle
// lays the document out only up to that block; asking for a frame's would lay out all of it.
// own: the table's own cells only, not those of tables inside them.
Extent textExtent(QAbstractTextDocumentLayout* layout, QTextTable* t, bool own)
{
    Extent e;
    QTextDocument* d = t->document();
    // the text of the frames inside its cells, in their order (asking each block for its table
    // searched the frames for it)
    std::vector<std::pair<int, int>> inner;
    if (own)
        for (const QTextFrame* f : t->childFrames())
            inner.emplace_back(f->firstPosition(), f->lastPosition());
    std::size_t k = 0;
    const int last = t->lastPosition();
    for (QTextBlock b = d->findBlock(t->firstPosition()); b.isValid() && b.position() <= last; b = b.next()) {
        const int at = b.position();
        while (k < inner.size() && inner[k].second < at)
            ++k;
        if (k < inner.size() && at >= inner[k].first)
            continue;
        const QRectF r = layout->blockBoundingRect(b);
        if (r.isNull())
            continue;
        e.left = std::min(e.left, r.left());
        e.top = std::min(e.top, r.top());
        e.right = std::max(e.right, r.right());
        e.bottom = std::max(e.bottom, r.bottom());
    }
    return e;
}

} // namespace

// The text extents of tables measured since the last change of the layout: the walk asks for a
// table's several times (fitting, filler rows, page checks), each asking every block of it.
struct ExtentMemo {
    int generation = 0;
    QHash<const QTextTable*, std::pair<int, std::array<double, 4>>> extents;
};

namespace {

Extent memoExtent(ExtentMemo& memo, QAbstractTextDocumentLayout* layout, QTextTable* t, bool own)
{
    if (own && !t->childFrames().isEmpty())
        return textExtent(layout, t, true);
    const auto it = memo.extents.constFind(t);
    if (it != memo.extents.cend() && it->first == memo.generation)
        return {it->second[0], it->second[1], it->second[2], it->second[3]};
    const Extent e = textExtent(layout, t, false);
    memo.extents.insert(t, {memo.generation, {e.left, e.top, e.right, e.bottom}});
    return e;
}

} // namespace

namespace {

// The widths of unbreakable pieces of text as Qt's layout measures them (device pixels).
class WordWidths {
public:
    WordWidths(QPaintDevice* device, const TextObjects& objects) : m_device(device), m_objects(objects) {}

    // The piece of a block's text between from and to: spaces and tabs at its ends take no room.
    double piece(const QTextBlock& b, const QString& text, int from, int to)
    {
        while (to > from && text.at(to - 1).isSpace())
            --to;
        while (from < to && text.at(from).isSpace())
            ++from;
        double w = 0;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int a = std::max(from, f.position() - b.position());
            const int z = std::min(to, f.position() - b.position() + f.length());
            if (a >= z)
                continue;
            const QTextCharFormat cf = f.charFormat();
            if (cf.objectType() == kTextObject)
                w += m_objects.room(cf);
            else if (cf.isImageFormat())
                w += cf.toImageFormat().width() * m_device->logicalDpiX() / 96.0;
            else
                w += metrics(f.charFormatIndex(), cf).horizontalAdvance(text.mid(a, z - a));
        }
        return w;
    }

    // The width Qt's layout gives a table, from its left edge to the right of its last column:
    // each column its fixed width or the widest unbreakable piece of text of its cells, whichever
    // is more. Negative where not known: tables with tables inside.
    double table(QTextTable* t)
    {
        if (!t->childFrames().isEmpty())
            return -1;
        const double dev = m_device->logicalDpiX() / 96.0;
        const QTextTableFormat tf = t->format();
        const int n = t->columns();
        std::vector<double> widths(std::size_t(n), 0.0);
        const QList<QTextLength> fixed = tf.columnWidthConstraints();
        for (int c = 0; c < n && c < fixed.size(); ++c)
            if (fixed[c].type() == QTextLength::FixedLength)
                widths[std::size_t(c)] = fixed[c].rawValue() * dev;
        QTextDocument* d = t->document();
        for (int r = 0; r < t->rows(); ++r)
            for (int c = 0; c < n; ++c) {
                const QTextTableCell cell = t->cellAt(r, c);
                // a cell over several columns widens them by less than its text: it is left out
                if (cell.row() != r || cell.column() != c || cell.columnSpan() != 1)
                    continue;
                const QTextTableCellFormat cf = cell.format().toTableCellFormat();
                const double pad = (cf.hasProperty(QTextFormat::TableCellLeftPadding) ? cf.leftPadding() : tf.cellPadding())
                                   + (cf.hasProperty(QTextFormat::TableCellRightPadding) ? cf.rightPadding() : tf.cellPadding());
                double widest = 0;
                for (QTextBlock b = d->findBlock(cell.firstPosition()); b.isValid() && b.position() <= cell.lastPosition();
                     b = b.next()) {
                    const QTextBlockFormat bf = b.blockFormat();
                    const QString text = b.text();
                    const int length = int(text.size());
                    double most = 0;
                    if (bf.nonBreakableLines()) {
                        most = piece(b, text, 0, length);
                    } else {
                        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
                        for (int from = 0; from < length;) {
                            int to = int(breaks.toNextBoundary());
                            if (to <= from)
                                to = length;
                            most = std::max(most, piece(b, text, from, to));
                            from = to;
                        }
                    }
                    widest = std::max(widest, most + (bf.leftMargin() + bf.rightMargin() + std::max(0.0, bf.textIndent())) * dev);
                }
                widths[std::size_t(c)] = std::max(widths[std::size_t(c)], widest + pad * dev);
            }
        double w = (tf.leftMargin() + tf.padding() + tf.border() * (2 * n + 1) + tf.cellSpacing() * (n + 1)) * dev;
        for (double c : widths)
            w += c;
        return w;
    }

private:
    const QFontMetricsF& metrics(int index, const QTextCharFormat& cf)
    {
        auto it = m_metrics.find(index);
        if (it == m_metrics.end()) {
            QFont font(cf.font(), m_device);
            // Qt sets raised and lowered text in seven tenths of the size
            const auto v = cf.verticalAlignment();
            if (v == QTextCharFormat::AlignSubScript || v == QTextCharFormat::AlignSuperScript) {
                if (font.pointSizeF() > 0)
                    font.setPointSizeF(font.pointSizeF() * 0.7);
                else
                    font.setPixelSize(std::max(1, int(font.pixelSize() * 0.7 + 0.5)));
            }
            it = m_metrics.insert(index, QFontMetricsF(font, m_device));
        }
        return *it;
    }

    QPaintDevice* m_device;
    const TextObjects& m_objects;
    QHash<int, QFontMetricsF> m_metrics;   // by the document's format index
};

} // namespace

void Paginator::fitTablesToWords()
{
    const double w = m_body.width();
    WordWidths words(m_device, *m_objects);
    QTextCursor batch(m_doc.get());
    batch.beginEditBlock();
    for (QTextFrame* f : m_doc->rootFrame()->childFrames()) {
        auto* t = qobject_cast<QTextTable*>(f);
        const double width = t ? words.table(t) : -1;
        if (width <= w + 0.5)
            continue;
        const double left = t->format().leftMargin() * m_device->logicalDpiX() / 96.0;
        if (width - left > 1)
            scaleTable(t, std::max(0.05, (w - left) / (width - left) * 0.995));
    }
    batch.endEditBlock();
}

void Paginator::relayoutFrom(int from, const std::function<void()>& edit)
{
    ++m_extents->generation;
    // Qt lays out again what the edit touched and moves the rest up to a little past what was
    // laid out so far; blocks there that were never laid out would be moved with no lines at all.
    // Marking everything from the edit on makes them laid out.
    from = std::max(0, from);
    QTextCursor batch(m_doc.get());
    batch.beginEditBlock();
    edit();
    m_doc->markContentsDirty(from, m_doc->characterCount() - from);
    batch.endEditBlock();
}

void Paginator::fitTableToBody(QTextTable* t)
{
    // the table's border and cell padding beyond its text, in device pixels
    const QTextTableFormat tf = t->format();
    const double pad = (tf.cellPadding() + tf.border() + tf.cellSpacing() + tf.padding()) * m_device->logicalDpiX() / 96.0;
    QAbstractTextDocumentLayout* layout = m_doc->documentLayout();
    const double w = m_body.width();
    for (int round = 0; round < 3; ++round) {
        const Extent e = memoExtent(*m_extents, layout, t, true);
        if (!e.valid())
            return;
        const double left = std::max(0.0, e.left - pad), right = e.right + pad;
        // (the table's own padding stands for that of its last cells: a little over is no overflow)
        if (right <= w + m_device->logicalDpiX() / 300.0 || right - left <= 1)
            break;
        const double k = std::max(0.05, (w - left) / (right - left) * 0.995);
        relayoutFrom(t->firstPosition() - 1, [&] { scaleTable(t, k); });
    }
    // a table inside a cell that reaches over the edge by itself
    for (QTextFrame* f : t->childFrames())
        if (auto* inner = qobject_cast<QTextTable*>(f))
            fitTableToBody(inner);
}

void Paginator::dropFillerRows(QTextTable* t)
{
    // Empty rows a form prepared and left unfilled never push the table's end onto the next page:
    // as many of them as needed are left out of the print.
    const double h = m_body.height();
    QAbstractTextDocumentLayout* layout = m_doc->documentLayout();
    auto pageOf = [&](double y) { return int(std::floor(std::clamp(y / h, -1e9, 1e9))); };
    auto emptyRow = [&](int r) {
        for (int c = 0; c < t->columns(); ++c) {
            const QTextTableCell cell = t->cellAt(r, c);
            if (cell.row() != r || cell.rowSpan() > 1)
                return false;
            if (cell.column() != c)
                continue;
            QTextCursor text = cell.firstCursorPosition();
            text.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            if (!text.selectedText().trimmed().isEmpty())
                return false;
        }
        return true;
    };
    auto rowTop = [&](int r) { return layout->blockBoundingRect(t->cellAt(r, 0).firstCursorPosition().block()).top(); };
    for (int round = 0; round < 3; ++round) {
        const Extent e = memoExtent(*m_extents, layout, t, false);
        if (!e.valid() || pageOf(e.bottom - 1) <= pageOf(e.top))
            return;
        // the longest run of empty rows below the caption, with a row after it
        int from = -1, to = -1;
        for (int r = std::max(0, t->format().headerRowCount()), start = -1; r < t->rows(); ++r) {
            if (emptyRow(r)) {
                if (start < 0)
                    start = r;
                continue;
            }
            if (start >= 0 && r - start >= 3 && r - start > to - from)
                from = start, to = r;
            start = -1;
        }
        if (from < 0)
            return;
        double rowHeight = 1e300;
        for (int r = from; r < to; ++r)
            rowHeight = std::min(rowHeight, rowTop(r + 1) - rowTop(r));
        const double over = e.bottom - (pageOf(e.top) + 1) * h;
        if (!(rowHeight > 0) || over > rowHeight * (to - from))
            return;  // the table goes on over the page anyway
        const int n = std::min(to - from, int(std::ceil(over / rowHeight)) + 1);
        relayoutFrom(t->firstPosition() - 1, [&] { t->removeRows(to - n, n); });
    }
}

void Paginator::arrangeBody()
{
    // One walk through the body in its order. Qt lays the document out lazily, up to what was asked
    // for, and a change lays it out again only from the changed place to there: each decision
    // sees what the earlier ones did, and the document is laid out about once.
    const double h = m_body.height();
    QAbstractTextDocumentLayout* layout = m_doc->documentLayout();
    auto keeps = [&](const QTextTable* t) {
        return m_settings.keepTables || t->format().property(prop::KeepTogether).toBool();
    };
    // (far beyond any page for the rows' "none" of 1e300)
    auto pageOf = [&](double y) { return int(std::floor(std::clamp(y / h, -1e9, 1e9))); };
    // A table breaking after its first data row leaves that row alone at the foot of the page
    // (below its caption rows): the table goes on to the next page, where its caption repeats.
    // the top of a row's text (none where a cell of a row above reaches into it, or no such row)
    auto rowTop = [&](QTextTable* t, int r) {
        double top = 1e300;
        if (r < 0 || r >= t->rows())
            return top;
        for (int c = 0; c < t->columns(); ++c) {
            const QTextTableCell cell = t->cellAt(r, c);
            if (cell.row() != r)
                return 1e300;
            if (cell.column() == c)
                top = std::min(top, layout->blockBoundingRect(cell.firstCursorPosition().block()).top());
        }
        return top;
    };
    // the bottom of a row's text (none where one of its cells reaches into the rows below)
    auto rowBottom = [&](QTextTable* t, int r) {
        double bottom = -1e300;
        for (int c = 0; c < t->columns(); ++c) {
            const QTextTableCell cell = t->cellAt(r, c);
            if (cell.row() != r || cell.rowSpan() > 1)
                return -1e300;
            if (cell.column() == c)
                bottom = std::max(bottom, layout->blockBoundingRect(cell.lastCursorPosition().block()).bottom());
        }
        return bottom;
    };
    auto firstDataRow = [](const QTextTable* t) { return std::clamp(t->format().headerRowCount(), 0, t->rows()); };
    auto loneFirstRow = [&](QTextTable* t) {
        const int first = firstDataRow(t);
        if (t->rows() - first < 2)
            return false;
        const double top = rowTop(t, first);
        const int page = pageOf(top + 1);
        // only at the foot: a row standing in the upper half of its page is no lone row
        if (top >= 1e299)
            return false;
        // split over the page, or alone at its foot (a row in the upper half is no lone row)
        const double bottom = rowBottom(t, first);
        return (bottom > top && bottom - top <= h && pageOf(bottom - 1) > page)
               || (top - page * h > h / 2 && pageOf(rowTop(t, first + 1) + 1) > page);
    };
    // A table breaking before its last row leaves that row alone at the top of the next page
    // (below its repeated caption): the row before it goes on with it.
    auto loneLastRow = [&](QTextTable* t) {
        const int last = t->rows() - 1;
        if (last - firstDataRow(t) < 1)
            return false;
        const double top = rowTop(t, last), before = rowTop(t, last - 1);
        return top < 1e299 && before < 1e299 && pageOf(top + 1) > pageOf(before + 1);
    };
    // Qt takes a row on to the next page when the first line of none of its cells fits on this
    // one (the row above then reaches to the page foot): the row above r gets as much more
    // padding below as keeps those lines off this page (a first line Qt has already put on the
    // next page needs none: counting it pushed the row a page too far)
    auto pushRow = [&](QTextTable* t, int r) {
        std::vector<std::pair<double, double>> lines;  // top and height of each cell's first line
        for (int c = 0; c < t->columns(); ++c) {
            const QTextTableCell cell = t->cellAt(r, c);
            const QTextBlock first = cell.firstCursorPosition().block();
            if (cell.column() != c || cell.row() != r || !first.layout() || first.layout()->lineCount() == 0)
                continue;
            const QTextLine line = first.layout()->lineAt(0);
            lines.emplace_back(layout->blockBoundingRect(first).top() + line.y(), line.height());
        }
        if (lines.empty())
            return;
        const double pageEnd = (pageOf(std::min_element(lines.begin(), lines.end())->first + 1) + 1) * h;
        double more = 0;
        for (const auto& [top, height] : lines)
            if (top < pageEnd)
                more = std::max(more, pageEnd - top - height + 2);
        const double padding = t->format().cellPadding();
        relayoutFrom(t->cellAt(r - 1, 0).firstPosition(), [&] {
            for (int c = 0; c < t->columns(); ++c) {
                QTextTableCell cell = t->cellAt(r - 1, c);
                if (cell.column() != c)
                    continue;
                QTextTableCellFormat cf = cell.format().toTableCellFormat();
                cf.setBottomPadding((cf.hasProperty(QTextFormat::TableCellBottomPadding) ? cf.bottomPadding() : padding)
                                    + more * qt_defaultDpiY() / m_device->logicalDpiY());
                cell.setFormat(cf);
            }
        });
    };
    // a box title: a shaded row of bold text
    auto titleRow = [&](QTextTable* t, int r) {
        bool text = false, shaded = false;
        for (int c = 0; c < t->columns(); ++c) {
            const QTextTableCell cell = t->cellAt(r, c);
            if (cell.row() != r)
                return false;
            if (cell.column() != c)
                continue;
            shaded |= cell.format().background().style() != Qt::NoBrush;
            const int end = cell.lastCursorPosition().position();
            for (QTextBlock b = cell.firstCursorPosition().block(); b.isValid() && b.position() <= end; b = b.next())
                for (auto it = b.begin(); !it.atEnd(); ++it) {
                    if (it.fragment().text().trimmed().isEmpty())
                        continue;
                    if (it.fragment().charFormat().fontWeight() < QFont::Bold)
                        return false;
                    text = true;
                }
        }
        return text && shaded;
    };
    // A row that fits on a page is not split over two, and a box title does not end a page:
    // such a row goes on to the next page (the first data row goes with the table, below).
    auto keepRows = [&](QTextTable* t) {
        for (int guard = 0; guard < t->rows(); ++guard) {
            int push = -1;
            for (int r = firstDataRow(t) + 1; r < t->rows() && push < 0; ++r) {
                const double top = rowTop(t, r);
                if (top >= 1e299)
                    continue;
                const int page = pageOf(top + 1);
                const double bottom = rowBottom(t, r);
                if (bottom > top && bottom - top <= h && pageOf(bottom - 1) > page)
                    push = r;
                else if (r + 1 < t->rows() && titleRow(t, r) && rowTop(t, r + 1) < 1e299 && pageOf(rowTop(t, r + 1) + 1) > page)
                    push = r;
            }
            if (push < 0)
                return;
            pushRow(t, push);
        }
    };
    struct Item {
        QTextFrame* frame;
        QTextBlock block;
    };
    std::vector<Item> items;
    for (QTextFrame::iterator it = m_doc->rootFrame()->begin(); !it.atEnd(); ++it)
        items.push_back({it.currentFrame(), it.currentFrame() ? QTextBlock() : it.currentBlock()});
    // the page the content after item i begins on (-1: none, or a forced break before it)
    auto nextPage = [&](std::size_t i) {
        for (++i; i < items.size(); ++i) {
            if (QTextFrame* f = items[i].frame) {
                if (breaksBefore(f->frameFormat()))
                    return -1;
                const QTextBlock first = m_doc->findBlock(f->firstPosition());
                const QRectF r = layout->blockBoundingRect(first);
                return pageOf(r.top() + 1);
            }
            const QTextBlock& b = items[i].block;
            if (blockBreaksBefore(b))
                return -1;
            if (b.text().trimmed().isEmpty())
                continue;
            const QRectF r = layout->blockBoundingRect(b);
            const QTextLine l = b.layout() ? b.layout()->lineAt(0) : QTextLine();
            return pageOf(r.top() + (l.isValid() ? l.y() + l.height() / 2 : 1));
        }
        return -1;
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (QTextFrame* f = items[i].frame) {
            auto* t = qobject_cast<QTextTable*>(f);
            if (!t)
                continue;
            // words and numbers are never broken: a table they make too wide is scaled into the body
            fitTableToBody(t);
            dropFillerRows(t);
            if (breaksBefore(t->format())) {
                keepRows(t);
                continue;
            }
            const Extent e = memoExtent(*m_extents, layout, t, false);
            if (!e.valid() || pageOf(e.bottom - 1) <= pageOf(e.top))
                continue;
            const bool kept = keeps(t) && e.bottom - e.top <= h;
            if (!kept)
                keepRows(t);
            const bool widow = !kept && loneLastRow(t);
            // three data rows or fewer would leave the first one alone: the table goes on whole
            if (widow && (t->rows() - firstDataRow(t) > 3 || e.bottom - e.top > h) && rowTop(t, t->rows() - 3) < 1e299) {
                pushRow(t, t->rows() - 2);
                continue;
            }
            if (!kept && !widow && !loneFirstRow(t))
                continue;
            // the table's heading goes with it
            std::size_t j = i;
            while (j > 0 && !items[j - 1].frame && items[j - 1].block.text().trimmed().isEmpty() && i - j < 3)
                --j;
            const bool withHeading = j > 0 && !items[j - 1].frame && headingBlock(items[j - 1].block)
                                     && !blockBreaksBefore(items[j - 1].block)
                                     && (!kept || e.bottom - layout->blockBoundingRect(items[j - 1].block).top() <= h);
            if (withHeading) {
                const QTextBlock hb = items[j - 1].block;
                relayoutFrom(hb.position(), [&] {
                    QTextBlockFormat hf = hb.blockFormat();
                    hf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                    QTextCursor(hb).setBlockFormat(hf);
                });
            } else {
                relayoutFrom(t->firstPosition() - 1, [&] {
                    QTextTableFormat tf = t->format();
                    tf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                    t->setFormat(tf);
                });
            }
            continue;
        }
        // a heading stays with what follows it
        const QTextBlock& b = items[i].block;
        if (blockBreaksBefore(b))
            continue;
        const QRectF r = layout->blockBoundingRect(b);
        if (!headingBlock(b)) {
            // a lone last line joins its paragraph: a paragraph that fits on a page goes on whole,
            // the line before the last of a run of lines (the form's lines of one block) with it
            const QTextLayout* l = b.layout();
            const int lines = l ? l->lineCount() : 0;
            if (lines == 0)
                continue;
            const QTextLine last = l->lineAt(lines - 1);
            const int page = pageOf(r.top() + last.y() + last.height() / 2);
            const auto text = [&](std::size_t k) { return k < items.size() && !items[k].frame && !items[k].block.text().trimmed().isEmpty(); };
            QTextBlock before;
            if (lines >= 2) {
                const QTextLine prior = l->lineAt(lines - 2);
                if (pageOf(r.top() + prior.y() + prior.height() / 2) < page && r.height() <= h)
                    before = b;
            } else if (i > 0 && text(i - 1) && !headingBlock(items[i - 1].block) && !blockBreaksBefore(items[i - 1].block)
                       && (!text(i + 1) || headingBlock(items[i + 1].block) || blockBreaksBefore(items[i + 1].block))) {
                const QTextBlock& p = items[i - 1].block;
                const QRectF pr = layout->blockBoundingRect(p);
                const QTextLine pl = p.layout() && p.layout()->lineCount() > 0 ? p.layout()->lineAt(p.layout()->lineCount() - 1) : QTextLine();
                const bool runBefore = i > 1 && text(i - 2);  // more than two lines: one stays
                if (pl.isValid() && runBefore && pageOf(pr.top() + pl.y() + pl.height() / 2) < page)
                    before = p;
            }
            if (before.isValid())
                relayoutFrom(before.position(), [&] {
                    QTextBlockFormat bf = before.blockFormat();
                    bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                    QTextCursor(before).setBlockFormat(bf);
                });
            continue;
        }
        const int here = pageOf(r.center().y());
        if (nextPage(i) > here && pageOf(r.top()) == here)
            relayoutFrom(b.position(), [&] {
                QTextBlockFormat bf = b.blockFormat();
                bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                QTextCursor(b).setBlockFormat(bf);
            });
    }
    layout->frameBoundingRect(m_doc->rootFrame());  // the rest laid out (Qt lays out lazily)
}

void Paginator::markObjects()
{
    struct Run {
        int position, length;
        QTextCharFormat format;
        QString word;   // empty: a field
    };
    std::vector<Run> runs;
    for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
        // fields: runs of characters of one kind and argument
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat cf = f.charFormat();
            if (cf.intProperty(prop::Field) <= 0)
                continue;
            if (!runs.empty() && runs.back().word.isEmpty() && runs.back().position + runs.back().length == f.position()
                && runs.back().format.intProperty(prop::Field) == cf.intProperty(prop::Field)
                && runs.back().format.stringProperty(prop::FieldArg) == cf.stringProperty(prop::FieldArg))
                runs.back().length += f.length();
            else
                runs.push_back({f.position(), f.length(), cf, {}});
        }
        // words of a table cell with a slash inside, within one fragment
        const QString text = b.text();
        if (!text.contains(QLatin1Char('/')) || !QTextCursor(b).currentTable())
            continue;
        for (int i = 0; i < text.size();) {
            if (text.at(i).isSpace()) {
                ++i;
                continue;
            }
            int end = i;
            while (end < text.size() && !text.at(end).isSpace())
                ++end;
            const QStringView word = QStringView(text).mid(i, end - i);
            const qsizetype slash = word.indexOf(QLatin1Char('/'));
            if (slash >= 0 && slash < word.size() - 1 && word.size() <= 24 && !word.contains(QChar::ObjectReplacementCharacter)) {
                for (auto it = b.begin(); !it.atEnd(); ++it) {
                    const QTextFragment f = it.fragment();
                    const int from = f.position() - b.position();
                    if (from > i || from + f.length() < end)
                        continue;
                    if (f.charFormat().intProperty(prop::Field) <= 0)
                        runs.push_back({b.position() + i, end - i, f.charFormat(), word.toString()});
                    break;
                }
            }
            i = end;
        }
    }
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.position > b.position; });
    QTextCursor c(m_doc.get());
    c.beginEditBlock();
    for (const Run& r : runs) {
        if (!objectFormat(r.format, m_device))
            continue;  // fields stay text and get their values written in
        QTextCharFormat object = r.format;
        object.setObjectType(kTextObject);
        if (!r.word.isEmpty())
            object.setProperty(kObjectText, r.word);
        QTextCharFormat joiner = r.format;
        joiner.clearProperty(prop::Field);
        joiner.clearProperty(prop::FieldArg);
        c.setPosition(r.position);
        c.setPosition(r.position + r.length, QTextCursor::KeepAnchor);
        // Qt's PDF writes the joiners as spaces without width: a field before a full stop has none
        const QTextBlock b = m_doc->findBlock(r.position);
        const int after = r.position + r.length - b.position();
        const bool spaced = after >= b.text().size() || b.text().at(after).isSpace();
        c.insertText(QString(QChar::ObjectReplacementCharacter), object);
        if (spaced)
            c.insertText(QString(std::max(1, r.length - 1), QChar(kJoiner)), joiner);
    }
    c.endEditBlock();
}

void Paginator::widenColumnsToObjects()
{
    // Qt sizes a column of fixed width to its longest word, but takes no account of objects:
    // one wider than its column would reach into the next. The column takes its width.
    const double toDocument = qt_defaultDpiY() / double(m_device->logicalDpiY());
    QHash<QTextTable*, QList<QTextLength>> widened;
    for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
        double widest = 0;
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().objectType() == kTextObject)
                widest = std::max(widest, m_objects->room(it.fragment().charFormat()));
        QTextTable* t = widest > 0 ? QTextCursor(b).currentTable() : nullptr;
        if (!t)
            continue;
        const QTextTableCell cell = t->cellAt(b.position());
        auto cols = widened.constFind(t) != widened.cend() ? widened.value(t) : t->format().columnWidthConstraints();
        const int c = cell.column();
        if (cell.columnSpan() != 1 || cols.size() != t->columns() || c < 0 || c >= cols.size() || cols[c].type() != QTextLength::FixedLength)
            continue;
        const QTextTableCellFormat cf = cell.format().toTableCellFormat();
        const double pad = t->format().cellPadding();
        const QTextBlockFormat bf = b.blockFormat();
        const double need = widest * toDocument + (cf.hasProperty(QTextFormat::TableCellLeftPadding) ? cf.leftPadding() : pad)
                            + (cf.hasProperty(QTextFormat::TableCellRightPadding) ? cf.rightPadding() : pad)
                            + bf.leftMargin() + bf.rightMargin() + std::max(0.0, bf.textIndent()) + 0.5;
        if (need <= cols[c].rawValue())
            continue;
        cols[c] = QTextLength(QTextLength::FixedLength, need);
        widened.insert(t, cols);
    }
    if (widened.isEmpty())
        return;
    QTextCursor batch(m_doc.get());
    batch.beginEditBlock();
    for (auto it = widened.cbegin(); it != widened.cend(); ++it) {
        QTextTableFormat tf = it.key()->format();
        tf.setColumnWidthConstraints(it.value());
        it.key()->setFormat(tf);
    }
    batch.endEditBlock();
}

QString Paginator::fieldText(FieldKind kind, int page) const
{
    switch (kind) {
    case FieldKind::Page: return QString::number(printedNumber(page));
    case FieldKind::NextPage: return QString::number(printedNumber(page) + 1);
    case FieldKind::PriorPage: return QString::number(printedNumber(page) - 1);
    case FieldKind::NumPages: return QString::number(m_pageCount);
    case FieldKind::Date: return m_settings.now.toString(QStringLiteral("dd.MM.yyyy"));
    case FieldKind::Time: return m_settings.now.toString(QStringLiteral("HH:mm"));
    default: return {};
    }
}

namespace {

enum class Anchor { None, Left, Right };

// Where a field's value can stand in its room without the line looking other than with the
// value as its text: at the room's right edge where a right tab stop places the field's end,
// at its left edge where nothing follows the field in its left-aligned paragraph.
Anchor fieldAnchor(const QTextBlock& b, int position, int length, double tabScale)
{
    const QTextLayout* l = b.layout();
    if (!l || b.textDirection() == Qt::RightToLeft)
        return Anchor::None;
    const QString text = b.text();
    const int from = position - b.position(), to = from + length;
    const QTextLine line = l->lineForTextPosition(from);
    if (!line.isValid() || (from == line.textStart() && line.lineNumber() > 0))
        return Anchor::None;  // it might have stayed on the line before
    const int lineEnd = line.textStart() + line.textLength();
    auto blank = [&](int a, int z) {
        for (int i = std::max(0, a); i < std::min(z, int(text.size())); ++i)
            if (!text.at(i).isSpace())
                return false;
        return true;
    };
    // right-aligned or centred, the words before it would move
    const Qt::Alignment align = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (align & (Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify))
        return Anchor::None;
    // after a tab, ending what that tab places
    const int tab = int(text.lastIndexOf(QLatin1Char('\t'), from - 1));
    if (tab >= line.textStart() && blank(tab + 1, from)) {
        const int next = int(text.indexOf(QLatin1Char('\t'), to));
        if (blank(to, next < 0 ? lineEnd : std::min(next, lineEnd))) {
            const double end = line.cursorToX(to);
            for (const QTextOption::Tab& t : b.blockFormat().tabPositions())
                if (t.type == QTextOption::RightTab && std::abs(t.position * tabScale - end) < 1)
                    return Anchor::Right;
        }
        return Anchor::None;
    }
    return blank(to, int(text.size())) ? Anchor::Left : Anchor::None;
}

} // namespace

void Paginator::resolveBodyFields()
{
    const double tabScale = m_device->logicalDpiY() / double(qt_defaultDpiY());
    for (int round = 0; round < 2; ++round) {
        struct Spot {
            int position, length;
            QTextCharFormat format;
            QString text;
            bool object;
        };
        std::vector<Spot> spots;
        for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
            const QString text = b.text();
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                const QTextCharFormat cf = f.charFormat();
                if (cf.intProperty(prop::Field) <= 0 || !cf.stringProperty(kObjectText).isEmpty())
                    continue;
                if (cf.objectType() != kTextObject) {
                    if (round == 0)  // a field left as text
                        spots.push_back({f.position(), f.length(), cf, {}, false});
                    continue;
                }
                for (int i = 0; i < f.length(); ++i) {
                    int n = 1;
                    while (f.position() + i + n - b.position() < text.size() && text.at(f.position() + i + n - b.position()) == QChar(kJoiner))
                        ++n;
                    spots.push_back({f.position() + i, n, cf, {}, true});
                }
            }
        }
        if (spots.empty())
            return;
        // page references: the printed number of the page where their bookmark begins
        const QHash<QString, int> pages = bookmarkPages();
        QHash<int, TextObjects::Value> values;
        std::vector<const Spot*> exact;  // values that need their own width in the line
        for (Spot& s : spots) {
            const auto kind = FieldKind(s.format.intProperty(prop::Field));
            if (kind == FieldKind::PageRef) {
                const auto bm = pages.constFind(s.format.stringProperty(prop::FieldArg));
                s.text = bm == pages.cend() ? QStringLiteral("?") : QString::number(*bm);
            } else {
                s.text = fieldText(kind, pageOfPosition(s.position));
            }
            const double room = m_objects->room(s.format), w = m_objects->metrics(s.format).horizontalAdvance(s.text);
            const Anchor a = !s.object ? Anchor::None
                             : std::abs(w - room) < 0.01 ? Anchor::Left
                             : w < room ? fieldAnchor(m_doc->findBlock(s.position), s.position, s.length, tabScale)
                                        : Anchor::None;
            if (a == Anchor::None && round == 0)
                exact.push_back(&s);
            else
                values.insert(s.position, {s.text, a == Anchor::Right});
        }
        m_objects->setValues(std::move(values));
        if (exact.empty())
            return;
        // those go into the text, and the document is laid out again from the first of them
        relayoutFrom(exact.front()->position, [&] {
            for (auto it = exact.rbegin(); it != exact.rend(); ++it) {
                QTextCharFormat cf = (*it)->format;
                cf.clearProperty(QTextFormat::ObjectType);
                QTextCursor c(m_doc.get());
                c.setPosition((*it)->position);
                c.setPosition((*it)->position + (*it)->length, QTextCursor::KeepAnchor);
                c.insertText((*it)->text, cf);
            }
        });
        m_doc->documentLayout()->frameBoundingRect(m_doc->rootFrame());  // laid out to the end
        m_pageCount = std::max(1, m_doc->pageCount());
    }
}

QHash<QString, int> Paginator::bookmarkPages() const
{
    QHash<QString, int> pages;
    for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QString bm = it.fragment().charFormat().property(prop::Bookmark).toString();
            if (!bm.isEmpty() && !pages.contains(bm))
                pages.insert(bm, printedNumber(pageOfPosition(markedPosition(b, it.fragment().position()))));
        }
    return pages;
}

int Paginator::pageOfPosition(int position) const
{
    const QTextBlock b = m_doc->findBlock(position);
    if (!b.isValid())
        return m_pageCount - 1;
    const QRectF r = m_doc->documentLayout()->blockBoundingRect(b);
    double y = r.top();
    if (const QTextLayout* l = b.layout()) {
        const QTextLine line = l->lineForTextPosition(position - b.position());
        if (line.isValid())
            y += line.y() + line.height() / 2;
    }
    return std::clamp(int(std::floor(y / m_body.height())), 0, m_pageCount - 1);
}

int Paginator::firstPositionOfPage(int page) const
{
    const int pos = m_doc->documentLayout()->hitTest(QPointF(1, page * m_body.height() + 1), Qt::FuzzyHit);
    return std::max(0, pos);
}

bool Paginator::headerFooterOnPage(int page) const
{
    switch (m_source.headerFooterPrint()) {
    case HeaderFooterPrint::Never: return false;
    case HeaderFooterPrint::AllPages: return true;
    case HeaderFooterPrint::NotOnFirst: return page > 0;
    case HeaderFooterPrint::OnlyLast: return page == m_pageCount - 1;
    }
    return true;
}

void Paginator::paintPart(QPainter& painter, const QTextDocument* src, int page, bool footer) const
{
    if (src->isEmpty())
        return;
    std::unique_ptr<QTextDocument> d(src->clone());
    auto* handler = new PictureHandler(m_source, m_device, m_settings.graphicsAsBitmap, d.get());
    prepare(d.get(), m_device, handler);
    d->setTextWidth(m_body.width());
    QList<QTextCursor> cursors = fieldCursors(d.get());
    for (int i = int(cursors.size()) - 1; i >= 0; --i) {
        QTextCursor probe(d.get());
        probe.setPosition(cursors[i].selectionStart() + 1);
        const QTextCharFormat cf = probe.charFormat();
        cursors[i].insertText(fieldText(FieldKind(cf.property(prop::Field).toInt()), page), cf);
    }
    const double h = d->documentLayout()->documentSize().height();
    const double y = footer ? m_paper.height() - m_source.page.footerY * m_scaleY - h : m_source.page.headerY * m_scaleY;
    painter.save();
    painter.translate(m_body.left(), y);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    ctx.clip = QRectF(0, 0, m_body.width(), h);
    d->documentLayout()->draw(&painter, ctx);
    painter.restore();
}

void Paginator::paintPage(QPainter& painter, int page) const
{
    page = std::clamp(page, 0, m_pageCount - 1);
    painter.save();
    painter.translate(m_body.topLeft());
    painter.setClipRect(QRectF(QPointF(0, 0), m_body.size()));
    painter.translate(0, -page * m_body.height());
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    // lines of the neighbour pages touch the page edges by rounding: keep them out
    ctx.clip = QRectF(0, page * m_body.height() + 1, m_body.width(), m_body.height() - 2);
    m_doc->documentLayout()->draw(&painter, ctx);
    painter.restore();
    if (!headerFooterOnPage(page))
        return;
    const bool first = page == 0 && m_source.page.titlePage;
    paintPart(painter, m_source.part(first ? RichDocument::Part::FirstHeader : RichDocument::Part::Header), page, false);
    paintPart(painter, m_source.part(first ? RichDocument::Part::FirstFooter : RichDocument::Part::Footer), page, true);
}

bool printDocument(const RichDocument& doc, QPagedPaintDevice* device, const PrintSettings& settings, QString* error)
{
    const Paginator pg(doc, device, settings);
    return printPages(pg, device, settings, error);
}

bool printPages(const Paginator& pg, QPagedPaintDevice* device, const PrintSettings& settings, QString* error)
{
    QPainter painter;
    if (!painter.begin(device)) {
        if (error)
            *error = QStringLiteral("Der Druck kann nicht begonnen werden.");
        return false;
    }
    const int from = settings.fromPage > 0 ? std::min(settings.fromPage, pg.pageCount()) : 1;
    const int to = settings.toPage > 0 ? std::clamp(settings.toPage, from, pg.pageCount()) : pg.pageCount();
    for (int p = from; p <= to; ++p) {
        if (p > from)
            device->newPage();
        pg.paintPage(painter, p - 1);
    }
    painter.end();
    return true;
}

QImage renderPage(const RichDocument& doc, int page, int widthPx, const PrintSettings& settings)
{
    const double inches = doc.page.laidOut().paperWidth / 1440.0;
    const double dpi = std::max(10.0, widthPx / inches);
    QImage probe(1, 1, QImage::Format_RGB32);
    probe.setDotsPerMeterX(int(dpi / 0.0254));
    probe.setDotsPerMeterY(int(dpi / 0.0254));
    Paginator pg(doc, &probe, settings);
    QImage img(pg.paperSize().toSize(), QImage::Format_RGB32);
    img.setDotsPerMeterX(probe.dotsPerMeterX());
    img.setDotsPerMeterY(probe.dotsPerMeterY());
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    pg.paintPage(p, page);
    return img;
}

} // namespace wb::shell::richtext

#include "Paginator.moc"
