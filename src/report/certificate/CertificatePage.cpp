/*
 * Draws certificate pages as recordings and plays them to SVG, bitmaps, PDF and a report document.
 * The drawing methods take millimetres or tenths of a millimetre, convert them to units of 0.01 mm
 * and queue painter operations; the finished recording can then be played at any resolution, since
 * an output only has to set the scale. Text is placed by measured outlines, so fonts, measuring
 * and drawing must share the same unit. Fonts, text bounds, composed pictures and the pictures of
 * a running SVG export are kept per thread, while packed PNGs are shared under a mutex. For
 * reports, worker threads play the pages in parallel and the results are inserted in the order the
 * pages were added.
 */
#include "report/certificate/CertificatePage.h"

#include "report/engine/ReportDocument.h"
#include "report/pictures/PngWriter.h"
#include "shell/base/Exceptions.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTextLayout>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>
#include <algorithm>
#include <cmath>
#include <deque>

namespace wb::report::certificate {

namespace {

constexpr double kUnit = 100.0; // recorder units per mm
// Share of the em from the top of a text box down to the baseline. drawTextAt and outlineBounds
// must use the same value, or measured and drawn heights drift apart.
constexpr double kAscent = 0.905;
constexpr double kRaise = 0.1772;

struct Families {
    QString arial = QStringLiteral("Arial");
    QString roboto = QStringLiteral("Roboto Condensed");
};

// The fonts are registered once, on first use, and the family names reported by the font database
// replace the defaults. A file that cannot be loaded is skipped, so with none found the plain
// names remain and Qt picks its own match.
const Families& families()
{
    static const Families f = [] {
        Families r;
        const auto load = [](const QStringList& files, QString& family) {
            for (const QString& file : files) {
                const int id = QFontDatabase::addApplicationFont(file);
                // The last file that loads decides the name, so the files of one call should
                // belong to one family.
                if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
                    family = QFontDatabase::applicationFontFamilies(id).first();
            }
        };
        const QString lib = QStringLiteral("/usr/share/fonts/truetype/liberation2/");
        const QString lib1 = QStringLiteral("/usr/share/fonts/truetype/liberation/");
        load({lib + "LiberationSans-Regular.ttf", lib + "LiberationSans-Bold.ttf", lib1 + "LiberationSans-Regular.ttf",
              lib1 + "LiberationSans-Bold.ttf"},
             r.arial);
        const QString rob = QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted/");
        load({rob + "RobotoCondensed-Regular.ttf", rob + "RobotoCondensed-Bold.ttf"}, r.roboto);
        return r;
    }();
    return f;
}

// The em becomes a pixel size in recorder units, 3.2 mm giving 320, so font metrics and outlines
// come out in 0.01 mm as well. Hinting and kerning are off so that widths measured here still hold
// when the page is played at another scale.
QFont makeFont(const QString& family, double emMm, bool bold)
{
    QFont f(family);
    // Pixel sizes are whole numbers, so an em is kept to the nearest 0.01 mm.
    f.setPixelSize(int(std::lround(emMm * kUnit)));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    // no ligatures: the text layer keeps "fl" and "fi" as letters, so a search finds them
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoSubpixelAntialias | QFont::PreferOutline | QFont::PreferNoShaping));
    return f;
}

// Reverses makeFont and needs a font with a pixel size; one set in points reports -1 and would
// give a negative em.
double emOf(const QFont& f) { return f.pixelSize() / kUnit; }

QPointF u(double xMm, double yMm) { return QPointF(xMm * kUnit, yMm * kUnit); }
// Tenths of a millimetre to recorder units: 65 (6.5 mm) becomes 650.
double u01(int c) { return c * 10.0; }

} // namespace

QString ArialFamily() { return families().arial; }
QString RobotoCondensedFamily() { return families().roboto; }

// Em heights in mm. They feed both the font and, through emOf, line heights, underlines and check
// boxes, so changing one moves everything placed relative to that text.
double FontSize(Font role)
{
    switch (role) {
    case Font::Title: return 11.5;
    case Font::Section: return 4.5;
    case Font::Large: return 4;
    case Font::Normal:
    case Font::Bold: return 3.2;
    case Font::SmallBold:
    case Font::Small: return 2.5;
    case Font::Mark: return 1.8;
    case Font::Watermark: return 40;
    case Font::Explain:
    case Font::ExplainBold: return 2.7;
    }
    return 3.2;
}

namespace {
QFont makeRoleFont(Font role)
{
    const bool bold = role == Font::Title || role == Font::Section || role == Font::Large || role == Font::Bold
        || role == Font::SmallBold || role == Font::Watermark || role == Font::ExplainBold;
    const bool roboto = role == Font::Explain || role == Font::ExplainBold;
    return makeFont(roboto ? RobotoCondensedFamily() : ArialFamily(), FontSize(role), bold);
}
} // namespace

QFont CertificateFont(Font role)
{
    // One font object per role: the painter resolves a font's engine once per object.
    static thread_local std::vector<QFont> fonts = [] {
        std::vector<QFont> v;
        // The vector is indexed by the role's number, so ExplainBold has to stay the last role;
        // one placed after it would need this bound raised.
        for (int r = 0; r <= int(Font::ExplainBold); ++r)
            v.push_back(makeRoleFont(Font(r)));
        return v;
    }();
    return fonts[std::size_t(role)];
}

QFont ArialFont(double emMm, bool bold) { return makeFont(ArialFamily(), emMm, bold); }

namespace {

QRectF outlineBounds(const QString& text, const QFont& font)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF r = path.boundingRect();
    // Blank text has no outline; its advance stands in for the width, so it still takes up room in
    // a line.
    if (r.isNull() && text.trimmed().isEmpty())
        return QRectF(0, 0, QFontMetricsF(font).horizontalAdvance(text) / kUnit, 0);
    return QRectF(r.x() / kUnit, r.y() / kUnit + kAscent * emOf(font), r.width() / kUnit, r.height() / kUnit);
}

} // namespace

QRectF GetTextBounds(const QString& text, const QFont& font)
{
    // Outlines are costly and the pages measure the same words again and again.
    static thread_local QHash<QString, QRectF> cache;
    // Family, pixel size, weight and text identify an entry. Fonts that differ in anything else,
    // such as italics, would share one, so such a property has to join the key before it is used.
    // QChar(1) keeps the parts from running together.
    const QString key = font.family() + QChar(1) + QString::number(font.pixelSize()) + QChar(font.bold() ? u'b' : u'r')
        + QChar(1) + text;
    const auto hit = cache.constFind(key);
    if (hit != cache.constEnd())
        return *hit;
    if (cache.size() > 20000)
        cache.clear();
    const QRectF r = outlineBounds(text, font);
    cache.insert(key, r);
    return r;
}

// Maps a value to an x position in 0.1 mm: 0 lies at 200, 100 at 692 and 250 at 1430. The scale's
// labels and separators depend on it.
double ScaleX(double value) { return value * 1230.0 / 250.0 + 200.0; }

namespace {
// Ten limits bound nine classes, each including its lower limit and excluding its upper one. The
// closing 270 also places the last class's letter, midway between 250 and 270.
constexpr double kLimits[10] = {0, 30, 50, 75, 100, 130, 160, 200, 250, 270};
}

int EfficiencyClass(double value)
{
    // Written as a negated comparison so that NaN is caught together with negative values.
    if (!(value >= 0))
        return -1;
    if (value > 250.0001)
        return 8;
    // An exact limit belongs to the class above it: 75 gives index 3 (C), 74.9 gives 2 (B), and
    // 250 already gives 8 (H).
    for (int i = 0; i < 9; ++i)
        if (kLimits[i] <= value && value < kLimits[i + 1])
            return i;
    return 8;
}

QString EfficiencyClassName(int index)
{
    static const char* names[9] = {"A+", "A", "B", "C", "D", "E", "F", "G", "H"};
    return index >= 0 && index < 9 ? QString::fromLatin1(names[index]) : QString();
}

// ------------------------------------------------------------------ recording

void PagePicture::Play(QPainter& p) const
{
    if (!m_ops)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const auto& op : *m_ops)
        op(p);
    p.restore();
}

PageRecorder::PageRecorder() { m_pic.m_ops = std::make_shared<std::vector<std::function<void(QPainter&)>>>(); }

// Like the recorder methods below, it stores its arguments by value in a closure, because playing
// happens later, possibly on another thread and after the caller's objects are gone.
void PageRecorder::setPen(const QPen& pen)
{
    add([pen](QPainter& p) { p.setPen(pen); });
}
void PageRecorder::setBrush(const QBrush& brush)
{
    add([brush](QPainter& p) { p.setBrush(brush); });
}
void PageRecorder::setFont(const QFont& font)
{
    // played on another thread than the recording one, the page takes a font object of its own:
    // one shared by two threads would have its engine resolved by both
    add([font, recording = QThread::currentThread()](QPainter& p) {
        p.setFont(QThread::currentThread() == recording ? font : font.resolve(QFont()));
    });
}
void PageRecorder::save()
{
    add([](QPainter& p) { p.save(); });
}
void PageRecorder::restore()
{
    add([](QPainter& p) { p.restore(); });
}
void PageRecorder::rotate(qreal degrees)
{
    add([degrees](QPainter& p) { p.rotate(degrees); });
}
void PageRecorder::drawText(const QPointF& at, const QString& text)
{
    add([at, text](QPainter& p) { p.drawText(at, text); });
}
void PageRecorder::drawText(const QRectF& r, int flags, const QString& text)
{
    add([r, flags, text](QPainter& p) { p.drawText(r, flags, text); });
}
void PageRecorder::drawLine(const QPointF& a, const QPointF& b)
{
    add([a, b](QPainter& p) { p.drawLine(a, b); });
}
void PageRecorder::drawRect(const QRectF& r)
{
    add([r](QPainter& p) { p.drawRect(r); });
}
void PageRecorder::drawRoundedRect(const QRectF& r, qreal rx, qreal ry)
{
    add([r, rx, ry](QPainter& p) { p.drawRoundedRect(r, rx, ry); });
}
void PageRecorder::drawEllipse(const QRectF& r)
{
    add([r](QPainter& p) { p.drawEllipse(r); });
}
void PageRecorder::fillRect(const QRectF& r, const QColor& colour)
{
    add([r, colour](QPainter& p) { p.fillRect(r, colour); });
}
namespace {

// While a page is written as SVG, its pictures are drawn as a one-pixel stand-in and kept here
// in order: the SVG writer packed each as PNG again on every page, most of the SVG's time.
// PageToSvg then puts in each picture's PNG, packed once for all pages.
struct SvgPictures {
    // Set only while PageToSvg plays a page on this thread, so a page played to a bitmap or PDF on
    // another thread still gets its real pictures.
    bool active = false;
    std::vector<QImage> images;
};
thread_local SvgPictures svgPictures;

const QImage& standIn()
{
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.fill(Qt::white);
        return i;
    }();
    return img;
}

void drawPicture(QPainter& p, const QRectF& target, const QImage& image)
{
    if (svgPictures.active) {
        svgPictures.images.push_back(image);
        p.drawImage(target, standIn());
    } else {
        p.drawImage(target, image);
    }
}

// The picture as the SVG writer packs it (PNG in base64), kept for the pages that follow.
QByteArray svgPicture(const QImage& image)
{
    static QMutex mutex;
    static QHash<qint64, QByteArray> packed;
    static qint64 bytes = 0;
    {
        QMutexLocker lock(&mutex);
        // The cache key is Qt's identity for the pixel data: copies of an image share it, and
        // changing the pixels gives a new one. Pictures kept by DrawPngPicture are therefore found
        // again on later pages.
        if (const auto it = packed.constFind(image.cacheKey()); it != packed.cend())
            return *it;
    }
    // Packing runs outside the lock so that other page threads need not wait for it. Two threads
    // may pack the same picture at once; the later one then replaces the entry with the same text.
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::ReadWrite);
    image.save(&buf, "PNG");
    buf.close();
    const QByteArray b64 = png.toBase64();
    QMutexLocker lock(&mutex);
    // The store is emptied as a whole at 64 pictures or when the base64 text would pass 64 MiB.
    // Callers hold their own QByteArray, so clearing does not affect text already handed out.
    if (packed.size() >= 64 || bytes + b64.size() > (64 << 20)) {
        packed.clear();
        bytes = 0;
    }
    packed.insert(image.cacheKey(), b64);
    bytes += b64.size();
    return b64;
}

} // namespace

void PageRecorder::drawImage(const QRectF& target, const QImage& image)
{
    add([target, image](QPainter& p) { drawPicture(p, target, image); });
}
// Held back in a list of its own until Take, so a picture can be drawn late and still lie beneath
// content recorded earlier.
void PageRecorder::drawImageUnder(const QRectF& target, const QImage& image)
{
    m_underlay.push_back([target, image](QPainter& p) { drawPicture(p, target, image); });
}

// Hands over the recording and starts a fresh one. The held-back pictures go in as one block, in
// the order they were drawn, at the marked position.
PagePicture PageRecorder::Take()
{
    // This copies only the shared pointer, so the insertion below works on the recorder's own
    // list.
    PagePicture out = m_pic;
    auto& ops = *out.m_ops;
    const auto at = ops.begin() + std::ptrdiff_t(std::min(m_underlayAt, ops.size()));
    ops.insert(at, std::make_move_iterator(m_underlay.begin()), std::make_move_iterator(m_underlay.end()));
    m_underlay.clear();
    m_underlayAt = 0;
    // Without a new list, anything recorded later would show up in the picture just handed out.
    m_pic.m_ops = std::make_shared<std::vector<std::function<void(QPainter&)>>>();
    return out;
}

// ------------------------------------------------------------------ page

CertificatePage::CertificatePage(int width, int height, bool draft) : m_size(width, height)
{
    // Has to be recorded first, so that everything else on the page is painted over the watermark.
    DrawDraftWatermark(draft);
    m_painter.markUnderlay(); // pictures drawn underneath still lie above the watermark
}

CertificatePage::~CertificatePage() = default;

// The recording is taken on the first call, and later calls return that same result. Anything
// drawn after the first call goes into the recorder's new list and does not reach the page.
PagePicture CertificatePage::Finish()
{
    if (!m_finished) {
        m_finished = true;
        m_result = m_painter.Take();
    }
    return m_result;
}

void CertificatePage::drawTextAt(const QString& text, const QFont& font, double xMm, double boxTopMm)
{
    m_painter.setFont(font);
    m_painter.setPen(QPen(Qt::black));
    m_painter.drawText(u(xMm, boxTopMm + kAscent * emOf(font)), text);
}

void CertificatePage::DrawDraftWatermark(bool draft)
{
    if (!draft)
        return;
    m_painter.save();
    // Turns the axes anticlockwise, so the coordinates below are in the rotated system: (-180,
    // 176.2) mm there is about (45, 248) mm on the page, from where the word climbs to the right.
    m_painter.rotate(-56);
    const QFont f = CertificateFont(Font::Watermark);
    m_painter.setFont(f);
    m_painter.setPen(QPen(kWatermarkColour));
    m_painter.drawText(u(-180, 140 + kAscent * 40), QStringLiteral("VORABZUG"));
    m_painter.restore();
}

void CertificatePage::DrawFormText(const QString& text, Font font, QPointF p, int flags, bool checked)
{
    DrawFormText(text, CertificateFont(font), p, flags, checked);
}

// Sets the text by its ink, not by its advance box: p.x is the left edge of the ink, or the right
// edge with tfRight. That is why the left bearing b.x() is subtracted in both cases, which lines
// up texts of different first letters exactly.
void CertificatePage::DrawFormText(const QString& text, const QFont& font, QPointF p, int flags, bool checked)
{
    const double s = emOf(font);
    const QRectF b = GetTextBounds(text, font);
    const double d = (flags & tfNoRaise) ? 0.0 : kRaise * s;
    if (!(flags & tfRight)) {
        drawTextAt(text, font, p.x() - b.x(), p.y() - d);
        if (flags & tfUnderline)
            FineLine(p.x(), p.y() + s - d, p.x() + b.width(), p.y() + s - d);
    } else {
        drawTextAt(text, font, p.x() - b.x() - b.width(), p.y() - d);
        if (flags & tfUnderline)
            FineLine(p.x() - b.width(), p.y() + s - d, p.x(), p.y() + s - d);
    }
    if (flags & tfCheckBox)
        DrawCheckBox(checked, p.x(), p.y(), s);
}

// The box starts one em left of x with a side of 0.6 em. At an em of 3.2 mm that is a 1.92 mm
// square, leaving 1.28 mm up to the text.
void CertificatePage::DrawCheckBox(bool checked, double x, double y, double s)
{
    m_painter.setPen(QPen(Qt::black, 0.15 * kUnit));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(QRectF(u(x - s, y + s / 14), QSizeF(0.6 * s * kUnit, 0.6 * s * kUnit)));
    if (checked)
        DrawCheckCross(x, y, s);
}

// The two diagonals of the square DrawCheckBox draws, so both must use the same offsets. It is
// also used alone where the form has no drawn box.
void CertificatePage::DrawCheckCross(double x, double y, double s)
{
    FineLine(x - s, y + s / 14, x - 0.4 * s, y + s / 14 + 0.6 * s);
    FineLine(x - s, y + s / 14 + 0.6 * s, x - 0.4 * s, y + s / 14);
}

void CertificatePage::GridLine(double x1, double y1, double x2, double y2)
{
    m_painter.setPen(QPen(kGridColour, 0.3 * kUnit));
    m_painter.drawLine(u(x1, y1), u(x2, y2));
}

void CertificatePage::FineLine(double x1, double y1, double x2, double y2)
{
    m_painter.setPen(QPen(Qt::black, 0.15 * kUnit));
    m_painter.drawLine(u(x1, y1), u(x2, y2));
}

// Edges are given as coordinates, not as width and height, in 0.1 mm. The corner value is a
// diameter: 55 gives a radius of 2.75 mm. A null fill draws the outline only.
void CertificatePage::RoundRect(int left, int top, int right, int bottom, int corner, const QColor& pen, int penWidth,
                                const QColor* fill)
{
    m_painter.setPen(QPen(pen, u01(penWidth)));
    m_painter.setBrush(fill ? QBrush(*fill) : QBrush(Qt::NoBrush));
    const double r = u01(corner) / 2;
    m_painter.drawRoundedRect(QRectF(QPointF(u01(left), u01(top)), QPointF(u01(right), u01(bottom))), r, r);
    // The brush stays set in the recording, so it is cleared here to keep later rectangles from
    // being filled.
    m_painter.setBrush(Qt::NoBrush);
}

void CertificatePage::Line01(int x1, int y1, int x2, int y2, const QColor& pen, int penWidth)
{
    m_painter.setPen(QPen(pen, u01(penWidth)));
    m_painter.drawLine(QPointF(u01(x1), u01(y1)), QPointF(u01(x2), u01(y2)));
}

void CertificatePage::FillRect01(int left, int top, int right, int bottom, const QColor& fill)
{
    m_painter.fillRect(QRectF(QPointF(u01(left), u01(top)), QPointF(u01(right), u01(bottom))), fill);
}

// The title band is the top 6.5 mm of the frame. It is painted first, then its lower edge is run
// out straight past the rounded corners, and the frame outline comes last so that it stays visible
// over the band.
void CertificatePage::DrawTitledFrame(int left, int top, int right, int bottom, const QString& title)
{
    RoundRect(left, top, right, top + 65, 55, kBandColour, 10, &kBandColour);
    Line01(left + 3, top + 65, right - 3, top + 65, kBandColour, 10);
    RoundRect(left, top, right, bottom, 55, kFrameColour, 10, nullptr);
    if (!title.isEmpty()) {
        const QFont f = CertificateFont(Font::Section);
        drawTextAt(title, f, (left + 25) / 10.0, (top + 23) / 10.0);
    }
}

namespace {

// Words of a justified line: blanks split, except inside a quoted stretch.
QStringList splitWords(const QString& line)
{
    QStringList words;
    QString cur;
    QChar quote;
    for (const QChar c : line) {
        if (!quote.isNull()) {
            cur += c;
            if (c == quote)
                quote = QChar();
        } else if (c == u' ') {
            if (!cur.isEmpty())
                words << cur;
            cur.clear();
        } else {
            if (c == u'"' || c == u'\'')
                quote = c;
            cur += c;
        }
    }
    if (!cur.isEmpty())
        words << cur;
    return words;
}

} // namespace

// Sets lines first to last, both included, in one column between left and right. A leading "|"
// makes an underlined bold heading, a leading "°" a line left unjustified with extra space after
// it, and a leading "_" on a word makes that word bold; the marks themselves are not drawn.
void CertificatePage::DrawTextLines(const QStringList& list, int first, int last, Font font, double left, double right,
                                    double top, Font boldFont)
{
    const QFont normal = CertificateFont(font);
    const QFont bold = CertificateFont(boldFont);
    // Line pitch: 3.712 mm at an em of 3.2 mm. A heading advances by 1.4 of it and a "°" line by
    // 1.3, as the extra below is added to the common step at the end of the loop.
    const double h = 1.16 * emOf(normal);
    double y = 0;
    for (int i = first; i <= last; ++i) {
        const QString line = list.value(i);
        if (line.startsWith(u'|')) {
            const QString t = line.mid(1);
            const QRectF b = GetTextBounds(t, bold);
            drawTextAt(t, bold, left - b.x(), top + y);
            FineLine(left, top + y + emOf(bold), left + b.width(), top + y + emOf(bold));
            y += 0.4 * h;
        } else if (line.startsWith(u'°')) {
            const QString t = line.mid(1);
            const QRectF b = GetTextBounds(t, normal);
            drawTextAt(t, normal, left - b.x(), top + y);
            y += 0.3 * h;
        } else {
            const QStringList words = splitWords(line);
            // The parts point at the two local fonts above, which outlive them.
            std::vector<std::pair<QString, const QFont*>> parts;
            std::vector<QRectF> bounds;
            double sum = 0;
            for (const QString& w : words) {
                const bool isBold = w.startsWith(u'_');
                parts.emplace_back(isBold ? w.mid(1) : w, isBold ? &bold : &normal);
                bounds.push_back(GetTextBounds(parts.back().first, *parts.back().second));
                sum += bounds.back().width();
            }
            // the last line of a paragraph (of the range, before a heading or before an empty
            // closing line) and a line of bold words only (a heading of its own) keep their
            // words' natural gaps
            const QString next = list.value(i + 1);
            const bool ends = i == last || next.startsWith(u'|') || next.trimmed() == QStringLiteral("°");
            const bool heading = std::all_of(words.begin(), words.end(), [](const QString& w) { return w.startsWith(u'_'); });
            double gap = 0;
            // Shares the free width among the gaps: a 160 mm column with 11 words totalling 130 mm
            // gives 30 / 10 = 3 mm each. A single word has no gap, hence the size check.
            if (!ends && !heading && parts.size() > 1)
                gap = (right - left - sum) / double(parts.size() - 1);
            else
                gap = GetTextBounds(QStringLiteral("s"), makeFont(normal.family(), 3.2, true)).width();
            double x = 0;
            for (size_t k = 0; k < parts.size(); ++k) {
                // Subtracting the bearing puts each word's ink exactly at x, which matches the ink
                // widths that were summed for the gap.
                drawTextAt(parts[k].first, *parts[k].second, left + x - bounds[k].x(), top + y);
                x += bounds[k].width() + gap;
            }
        }
        y += h;
    }
}

// Width, height, left and top are in 0.1 mm, and the bitmap gets one pixel per 0.1 mm, so 550 by
// 150 fills 55 by 15 mm. The picture is stretched to that size without regard to its own
// proportions. An unreadable file throws.
void CertificatePage::DrawPngPicture(const QString& fileName, int width, int height, int left, int top,
                                     const QColor& background, bool underneath)
{
    // The same few pictures come on every certificate: keep each composed bitmap while its file
    // stays the same.
    const QFileInfo info(fileName);
    // The modification time and file size make a changed file miss the cache, and the size and
    // background are included because they are baked into the bitmap.
    const QString key = info.absoluteFilePath() + QChar(1) + QString::number(info.lastModified().toMSecsSinceEpoch())
        + QChar(1) + QString::number(info.size()) + QChar(1) + QString::number(width) + u'x' + QString::number(height)
        + QChar(1) + QString::number(background.rgba());
    static thread_local QHash<QString, QImage> cache;
    // A file that has gone missing is not served from the cache, so it ends in the exception
    // below.
    QImage bmp = info.exists() ? cache.value(key) : QImage();
    if (bmp.isNull()) {
        QImageReader reader(fileName);
        const QImage png = reader.read();
        if (png.isNull())
            throw EGUIException(QStringLiteral("Die Grafik \"%1\" kann nicht gelesen werden.").arg(fileName));
        bmp = QImage(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
        // The bitmap has no alpha channel; transparent parts of the picture take on this colour.
        bmp.fill(background);
        {
            // The inner scope ends painting before the bitmap is shared with the cache.
            QPainter p(&bmp);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(QRect(0, 0, bmp.width(), bmp.height()), png);
        }
        if (cache.size() > 64)
            cache.clear();
        cache.insert(key, bmp);
    }
    const QRectF target(QPointF(u01(left), u01(top)), QPointF(u01(left + width), u01(top + height)));
    if (underneath)
        m_painter.drawImageUnder(target, bmp);
    else
        m_painter.drawImage(target, bmp);
}

void CertificatePage::DrawCentredBaseline(const QString& text, const QFont& font, int x, int y)
{
    m_painter.setFont(font);
    m_painter.setPen(QPen(Qt::black));
    // The advance is already in recorder units because the font's pixel size is, so it is
    // subtracted from the converted x without conversion.
    const double w = QFontMetricsF(font).horizontalAdvance(text);
    m_painter.drawText(QPointF(u01(x) - w / 2, u01(y)), text);
}

// The letters stand midway between their class limits, with separators between neighbouring
// classes. The value's own class is set larger and bold, 0.4 mm lower; a negative value or NaN has
// class -1 and highlights none.
void CertificatePage::DrawEfficiencyClassScale(int top, double value)
{
    const int cls = EfficiencyClass(value);
    const QFont regular = ArialFont(4.8, false);
    const QFont big = ArialFont(6.6, true);
    const auto pos = [](double v) { return int(std::lround(ScaleX(v))); };
    for (int i = 0; i < 9; ++i) {
        const double lo = kLimits[i], hi = kLimits[i + 1];
        const bool mine = i == cls;
        DrawCentredBaseline(EfficiencyClassName(i), mine ? big : regular, pos((lo + hi) / 2), top + 45 + (mine ? 4 : 0));
        if (i < 8)
            Line01(pos(hi), top + 1, pos(hi), top + 50, Qt::black, 3);
    }
    // tick labels centred on their values, but never beyond the band's ends
    const QFont tick = ArialFont(4.5, false);
    const auto label = [&](const QString& t, int x) {
        // Half the label's width, brought from recorder units to 0.1 mm to match the position
        // being clamped.
        const double half = QFontMetricsF(tick).horizontalAdvance(t) / 2 / kUnit * 10; // 0.1 mm
        const double lo = (kBandLeft + kBandMargin) * 10 + half, hi = (kBandRight - kBandMargin) * 10 - half;
        DrawCentredBaseline(t, tick, int(std::lround(std::clamp(double(x), lo, hi))), top + 90);
    };
    for (int k = 1; k <= 9; ++k)
        label(QString::number(25 * k), pos(25.0 * k));
    label(QStringLiteral("0"), 205);
    label(QStringLiteral(">250"), 1430);
}

void CertificatePage::DrawTextInRect(const QString& text, Font font, const QRectF& r, int alignment)
{
    m_painter.setFont(CertificateFont(font));
    m_painter.setPen(QPen(Qt::black));
    m_painter.drawText(QRectF(u(r.x(), r.y()), QSizeF(r.width() * kUnit, r.height() * kUnit)),
                       alignment | Qt::TextWordWrap, text);
}

// Asks the callback for the available width of each line, given that line's top and bottom in mm,
// so text can flow around something beside it. Returns the number of lines set.
int CertificatePage::DrawWrappedText(const QString& text, Font font, QPointF topLeft,
                                     const std::function<double(double top, double bottom)>& width)
{
    const QFont f = CertificateFont(font);
    const QFontMetricsF fm(f);
    const double lineHeight = fm.lineSpacing(); // recorder units
    // The layout serves only to find the line breaks; the lines are drawn afterwards one by one at
    // the tops computed here.
    QTextLayout layout(text, f);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    std::vector<std::pair<QString, double>> lines; // text and its top (mm)
    layout.beginLayout();
    for (double top = topLeft.y();; top += lineHeight / kUnit) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // A width of zero or less from the callback is raised to one unit.
        line.setLineWidth(std::max(1.0, width(top, top + lineHeight / kUnit) * kUnit));
        lines.emplace_back(text.mid(line.textStart(), line.textLength()).trimmed(), top);
    }
    layout.endLayout();
    m_painter.setFont(f);
    m_painter.setPen(QPen(Qt::black));
    for (const auto& [t, top] : lines)
        m_painter.drawText(QPointF(topLeft.x() * kUnit, top * kUnit + fm.ascent()), t);
    return int(lines.size());
}

// Paints two filled panels, the issuer on the left and date with signature on the right. A logo
// takes the place of the name and address lines; without one they are written out.
void CertificatePage::DrawIssuerBlock(const QDate& issueDate, const IssuerSettings& issuer)
{
    m_painter.setPen(QPen(kBandColour, kUnit));
    m_painter.setBrush(kBandColour);
    m_painter.drawRoundedRect(QRectF(u(0.5, 216), u(83, 241)), 2.75 * kUnit, 2.75 * kUnit);
    m_painter.drawRoundedRect(QRectF(u(88, 216), u(169.5, 241)), 2.75 * kUnit, 2.75 * kUnit);
    m_painter.setBrush(Qt::NoBrush);
    DrawFormText(QStringLiteral("Aussteller"), Font::Small, {5, 217});
    DrawFormText(QStringLiteral("Ausstellungsdatum"), Font::Small, {91, 238.5});
    DrawFormText(QStringLiteral("Unterschrift des Ausstellers"), Font::Small, {131, 238.5});
    DrawFormText(issueDate.toString(QStringLiteral("dd.MM.yyyy")), Font::Normal, {91, 235});
    // Checks only the path, and the ending must be lower-case ".png". A file that passes but
    // cannot be decoded still makes DrawPngPicture throw.
    const auto usable = [](const QString& f) {
        return !f.isEmpty() && QFileInfo::exists(f) && f.endsWith(QLatin1String(".png"), Qt::CaseSensitive);
    };
    if (usable(issuer.SignFile))
        DrawPngPicture(issuer.SignFile, 550, 150, 1100, 2190, kBandColour);
    if (usable(issuer.LogoFile)) {
        DrawPngPicture(issuer.LogoFile, 640, 120, 50, 2240, kBandColour);
    } else {
        DrawFormText((issuer.Vorname + u' ' + issuer.Name).trimmed(), Font::Normal, {5, 224.5});
        DrawFormText(issuer.Firma.trimmed(), Font::Normal, {5, 228});
        DrawFormText(issuer.Strasse.trimmed(), Font::Normal, {5, 231.5});
        DrawFormText((issuer.PLZ + u' ' + issuer.Ort).trimmed(), Font::Normal, {5, 235});
    }
}

// Fits the photo into the frame with its proportions kept, centred in the direction that has room
// to spare. The edges come in the order top, bottom, left, right.
void CertificatePage::DrawBuildingPhoto(const QImage& photo, double top, double bottom, double left, double right)
{
    if (photo.isNull())
        return;
    // The picture goes through JPEG quality 70 as the saved copy does.
    QByteArray jpg;
    QBuffer buf(&jpg);
    buf.open(QIODevice::WriteOnly);
    photo.save(&buf, "JPEG", 70);
    QImage img;
    img.loadFromData(jpg, "JPEG");
    const double w = img.width(), h = img.height();
    // Skips pictures of 50 pixels or fewer on a side, and also a failed JPEG round trip, which
    // leaves a size of zero.
    if (!(w > 50 && h > 50))
        return;
    const double W = right - left, H = bottom - top;
    QRectF r;
    if (W / H >= w / h) {
        const double rw = w * H / h;
        r = QRectF(left + (W - rw) / 2, top, rw, H);
    } else {
        // For example, an 800 by 400 photo in a frame 60 mm wide and 45 mm high becomes 60 by 30
        // mm, with 7.5 mm free above and below.
        const double rh = h * W / w;
        r = QRectF(left, top + (H - rh) / 2, W, rh);
    }
    m_painter.drawImage(QRectF(u(r.x(), r.y()), QSizeF(r.width() * kUnit, r.height() * kUnit)), img);
}

// Rows are 7 mm apart: row 1 has its text at y = 83 mm and row 2 at 90 mm. The wrapped texts get 6
// mm high boxes starting 1.5 mm higher. The cross goes into one of two columns depending on
// combined.
void CertificatePage::DrawRecommendationRow(int n, const QString& component, const QString& measure,
                                            const QString& years, const QString& cost, bool combined)
{
    const double y = 7.0 * n + 76;
    DrawFormText(QString::number(n), Font::Normal, {5, y});
    DrawTextInRect(component.trimmed(), Font::Small, QRectF(10, 7.0 * n + 74.5, 28, 6));
    DrawTextInRect(measure.trimmed(), Font::Small, QRectF(40, 7.0 * n + 74.5, 55, 6));
    DrawFormText(years, Font::Normal, {138, y});
    DrawFormText(cost, Font::Normal, {154, y});
    DrawCheckCross(combined ? 111 : 131, y, 3.2);
}

// ------------------------------------------------------------------ output

namespace {
constexpr int kPlayDpi = 1200; // device resolution the pages are played at (PDF, SVG)
}

QByteArray PageToSvg(const PagePicture& page, QSize size001)
{
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    QSvgGenerator gen;
    gen.setOutputDevice(&buf);
    // Painted in 0.01 mm through the view box.
    gen.setResolution(kPlayDpi);
    gen.setSize(QSize(int(std::lround(size001.width() / 2540.0 * kPlayDpi)),
                      int(std::lround(size001.height() / 2540.0 * kPlayDpi))));
    gen.setViewBox(QRect(QPoint(0, 0), size001));
    std::vector<QImage> images;
    {
        struct Collect { // the pictures of this page only, also when playing throws
            Collect() { svgPictures = {true, {}}; }
            ~Collect() { svgPictures = {}; }
        } collect;
        QPainter p(&gen);
        page.Play(p);
        // The SVG has to be complete before it is searched, and the images must be taken before
        // the collector's destructor empties the list.
        p.end();
        images.swap(svgPictures.images);
    }
    if (images.empty())
        return out;
    // each stand-in in turn gets its picture
    static const QByteArray prefix = "data:image/png;base64,";
    static const QByteArray mark = prefix + svgPicture(standIn()) + '"';
    QByteArray svg;
    svg.reserve(out.size());
    qsizetype from = 0;
    for (const QImage& image : images) {
        const qsizetype at = out.indexOf(mark, from);
        if (at < 0)
            break;
        // Copies everything up to and including the prefix, leaving only the picture data to be
        // replaced.
        svg.append(out.constData() + from, at + prefix.size() - from);
        svg.append(svgPicture(image));
        from = at + mark.size() - 1; // the closing quote stays
    }
    svg.append(out.constData() + from, out.size() - from);
    return svg;
}

// At 300 dpi the scale is 300 / 2540, about 0.118 pixels per unit, so a width of 21000 gives 2480
// pixels. The stored dots per metre let viewers show the image at its true size.
QImage PageToImage(const PagePicture& page, int dpi, QSize size001)
{
    const double f = dpi / 2540.0;
    QImage img(int(std::lround(size001.width() * f)), int(std::lround(size001.height() * f)), QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    QPainter p(&img);
    p.scale(f, f);
    page.Play(p);
    p.end();
    return img;
}

bool WritePagesPdf(const std::vector<PagePicture>& pages, const QString& fileName, QString* error, QSize size001)
{
    QPdfWriter pdf(fileName);
    pdf.setResolution(kPlayDpi);
    pdf.setPageSize(QPageSize(QSizeF(size001.width() / 100.0, size001.height() / 100.0), QPageSize::Millimeter));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter p;
    if (!p.begin(&pdf)) {
        if (error)
            *error = QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(fileName);
        return false;
    }
    const double f = kPlayDpi / 2540.0;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            pdf.newPage();
        p.save();
        // The scale multiplies onto the current one, so without the save and restore around it
        // each page would come out smaller than the one before.
        p.scale(f, f);
        pages[i].Play(p);
        p.restore();
    }
    p.end();
    return true;
}

// Places the pages at true size on paper of another format, with their top left corner at the
// given point.
bool WritePagesOnPaper(const std::vector<PagePicture>& pages, QIODevice& out, QSizeF paperMm, QPointF topLeftMm,
                       const QString& title, QString* error)
{
    QPdfWriter pdf(&out);
    pdf.setResolution(kPlayDpi);
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("ZAM Warmbau 18"));
    pdf.setPageSize(QPageSize(paperMm, QPageSize::Millimeter));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter p;
    if (!p.begin(&pdf)) {
        if (error)
            *error = QStringLiteral("Die PDF-Datei kann nicht geschrieben werden.");
        return false;
    }
    const double f = kPlayDpi / 2540.0; // 0.01 mm in device pixels
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            pdf.newPage();
        p.save();
        // Comes before the scale, so the offset is in device pixels: 10 mm is 1000 units, about
        // 472 pixels.
        p.translate(topLeftMm.x() * 100 * f, topLeftMm.y() * 100 * f);
        p.scale(f, f);
        pages[i].Play(p);
        p.restore();
    }
    return p.end();
}

void InsertPage(ReportDocument& doc, const PagePicture& page, QSize size001)
{
    InsertPages(doc, {page}, size001);
}

void InsertPages(ReportDocument& doc, const std::vector<PagePicture>& pages, QSize size001)
{
    PagePacker packer(size001);
    for (const PagePicture& page : pages)
        packer.Add(page);
    packer.InsertInto(doc);
}

// The RTF carries a 300-dpi PNG of the shown size beside the SVG, drawn straight from the
// recording and packed by the plain PNG writer (libpng's filter search took most of the time).
struct PagePacker::Shared {
    struct Packed {
        PagePicture page;
        QByteArray png, svg;
    };
    QSize size001, px, svgSize;
    // The shown size in the report, common to the PNG and the SVG.
    int widthTwips = 0, heightTwips = 0;
    QMutex mutex;
    QWaitCondition allDone;
    std::deque<Packed> pages; // the jobs hold their element: a deque keeps it in place
    // Jobs still running, guarded by the mutex. It is raised before a job starts and lowered once
    // its results are stored, so zero means that all results can be read.
    std::size_t left = 0;

    void wait()
    {
        QMutexLocker lock(&mutex);
        while (left > 0)
            allDone.wait(&mutex);
    }
};

namespace {

// The size a page's SVG gives itself (the same for every page of a size), read once.
QSize svgOwnSize(QSize size001)
{
    static QMutex mutex;
    static QHash<quint64, QSize> known;
    // Width in the upper and height in the lower 32 bits, so a page and its turned counterpart get
    // different keys.
    const quint64 key = (quint64(quint32(size001.width())) << 32) | quint32(size001.height());
    QMutexLocker lock(&mutex);
    if (const auto it = known.constFind(key); it != known.cend())
        return *it;
    const QSvgRenderer r(PageToSvg(PagePicture(), size001));
    if (!r.isValid())
        throw EGUIException(QStringLiteral("Die Vektorgrafik kann nicht gelesen werden."));
    return known.insert(key, r.defaultSize()).value();
}

} // namespace

// Pages are shown 17 cm wide with the height in proportion, so the given width must not be zero.
// At 1440 twips to the inch that is about 9638 twips, or 2007 pixels at 300 dpi.
PagePacker::PagePacker(QSize size001) : m_shared(std::make_shared<Shared>())
{
    Shared& s = *m_shared;
    s.size001 = size001;
    s.widthTwips = CmToTwips(17);
    s.heightTwips = int(std::lround(double(s.widthTwips) * size001.height() / size001.width()));
    s.px = QSize(std::max(1, int(s.widthTwips / 1440.0 * 300)), std::max(1, int(s.heightTwips / 1440.0 * 300)));
    s.svgSize = svgOwnSize(size001);
}

PagePacker::~PagePacker()
{
    // Waits even when the results were not fetched, so no page of this packer is still being
    // played once it is gone.
    m_shared->wait();
}

void PagePacker::Add(const PagePicture& page)
{
    // The threads stay for the next pages: each keeps the fonts it has loaded (Qt's font cache is
    // one per thread), which a new thread per page loaded again.
    static QThreadPool* const packers = new QThreadPool; // never ended: its threads idle out
    Shared& s = *m_shared;
    Shared::Packed* packed = nullptr;
    {
        QMutexLocker lock(&s.mutex);
        s.pages.push_back({page, {}, {}});
        // Taken under the lock, as a reference to the new element. Later additions at the end of
        // the deque do not move it, so the job can use it without searching.
        packed = &s.pages.back();
        ++s.left;
    }
    // The job holds its own reference to the shared state. Once it reports the last page done, the
    // waiting thread may destroy the packer while the job is still releasing the mutex, which must
    // exist until then.
    packers->start([shared = m_shared, packed] {
        Shared& s = *shared;
        QImage img(s.px, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            // The axes are scaled separately because the pixel sizes were each cut to whole
            // numbers.
            p.scale(double(s.px.width()) / s.size001.width(), double(s.px.height()) / s.size001.height());
            packed->page.Play(p);
        }
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        if (!WritePlainPng(img, buf))
            png.clear();
        QByteArray svg = PageToSvg(packed->page, s.size001);
        // The slow work above runs unlocked; the lock covers only storing the results and the
        // count.
        QMutexLocker lock(&s.mutex);
        packed->png = std::move(png);
        packed->svg = std::move(svg);
        if (--s.left == 0)
            s.allDone.wakeAll();
    });
}

// Waits for the outstanding jobs, then inserts on the calling thread, in the order of the Add
// calls whichever job finished first.
void PagePacker::InsertInto(ReportDocument& doc)
{
    Shared& s = *m_shared;
    s.wait();
    std::deque<Shared::Packed> pages;
    {
        QMutexLocker lock(&s.mutex);
        // Empties the packer, so a second call inserts only pages added since.
        pages.swap(s.pages);
    }
    for (const Shared::Packed& p : pages)
        doc.InsertPictureSvgPng(p.svg, s.svgSize, p.png, s.px, false, s.widthTwips, s.heightTwips);
}

} // namespace wb::report::certificate
