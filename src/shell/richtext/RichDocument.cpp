#include "shell/richtext/RichDocument.h"

#include "shell/base/Exceptions.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace wb::shell::richtext {

PageSetup PageSetup::laidOut() const
{
    PageSetup p = *this;
    const auto fit = [](int& paper, int& a, int& b) {
        paper = std::clamp(paper, kMinPaperTwips, kMaxTwips);
        a = std::clamp(a, 0, kMaxTwips);
        b = std::clamp(b, 0, kMaxTwips);
        const qint64 margins = qint64(a) + b, most = paper / 2;
        if (margins <= most)
            return;
        a = int(qint64(a) * most / margins);
        b = int(qint64(b) * most / margins);
    };
    fit(p.paperWidth, p.marginLeft, p.marginRight);
    fit(p.paperHeight, p.marginTop, p.marginBottom);
    return p;
}

int PageSetup::bodyWidth() const
{
    const PageSetup p = laidOut();
    return p.paperWidth - p.marginLeft - p.marginRight;
}

int PageSetup::bodyHeight() const
{
    const PageSetup p = laidOut();
    return p.paperHeight - p.marginTop - p.marginBottom;
}

QTextCharFormat defaultCharFormat()
{
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Arial")});
    f.setFontPointSize(10);
    return f;
}

namespace {
// Loads the images of the document's pictures when the layout first asks for them.
class PictureDocument : public QTextDocument {
public:
    const RichDocument* owner = nullptr;

protected:
    QVariant loadResource(int type, const QUrl& name) override
    {
        if (type == QTextDocument::ImageResource && owner && owner->pictures.contains(name.toString()))
            return owner->image(name.toString());
        return QTextDocument::loadResource(type, name);
    }
};
} // namespace

static void initDocument(QTextDocument* d)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10);
    d->setDefaultFont(font);
    d->setDocumentMargin(0);
    d->setUndoRedoEnabled(false);
}

RichDocument::RichDocument()
{
    for (auto& p : m_parts) {
        p = std::make_unique<PictureDocument>();
        initDocument(p.get());
    }
    adopt();
}

void RichDocument::adopt()
{
    for (auto& p : m_parts)
        if (auto* d = dynamic_cast<PictureDocument*>(p.get()))
            d->owner = this;
}

RichDocument::~RichDocument() = default;

QTextDocument* RichDocument::part(Part p) const { return m_parts[int(p)].get(); }

void RichDocument::swap(RichDocument& o) noexcept
{
    for (int i = 0; i < 5; ++i)
        std::swap(m_parts[i], o.m_parts[i]);
    std::swap(page, o.page);
    std::swap(styles, o.styles);
    std::swap(pictures, o.pictures);
    std::swap(variables, o.variables);
    std::swap(m_nextPicture, o.m_nextPicture);
    std::swap(m_images, o.m_images);
    adopt();
    o.adopt();
}

void RichDocument::clear()
{
    RichDocument empty;
    swap(empty);
}

void RichDocument::assign(const RichDocument& o)
{
    for (int i = 0; i < 5; ++i) {
        auto d = std::make_unique<PictureDocument>();
        initDocument(d.get());
        if (!o.m_parts[i]->isEmpty())
            QTextCursor(d.get()).insertFragment(QTextDocumentFragment(o.m_parts[i].get()));
        m_parts[i] = std::move(d);
    }
    adopt();
    page = o.page;
    styles = o.styles;
    pictures = o.pictures;
    variables = o.variables;
    m_nextPicture = o.m_nextPicture;
}

QString RichDocument::variable(const QString& name) const
{
    for (const auto& v : variables)
        if (v.first.compare(name, Qt::CaseInsensitive) == 0)
            return v.second;
    return {};
}

void RichDocument::setVariable(const QString& name, const QString& value)
{
    for (auto& v : variables)
        if (v.first.compare(name, Qt::CaseInsensitive) == 0) {
            v.second = value;
            return;
        }
    variables.append({name, value});
}

HeaderFooterPrint RichDocument::headerFooterPrint() const
{
    bool ok = false;
    const int v = variable(QStringLiteral("PrintHeaderFooter")).trimmed().toInt(&ok);
    if (!ok || v < 0 || v > 3)
        return HeaderFooterPrint::AllPages;
    return HeaderFooterPrint(v);
}

void RichDocument::setHeaderFooterPrint(HeaderFooterPrint option)
{
    setVariable(QStringLiteral("PrintHeaderFooter"), QString::number(int(option)));
}

int RichDocument::firstPageNumber() const
{
    bool ok = false;
    const int v = variable(QStringLiteral("PageOffset")).trimmed().toInt(&ok);
    return ok ? v : 1;
}

bool RichDocument::hasHeaderFooter() const
{
    for (int i = 1; i < 5; ++i)
        if (!m_parts[i]->isEmpty())
            return true;
    return false;
}

QString RichDocument::newPictureId()
{
    QString id;
    do {
        id = QStringLiteral("wbpic:%1").arg(m_nextPicture++);
    } while (pictures.contains(id));
    return id;
}

QImage RichDocument::placeholderImage(QSize size)
{
    if (size.width() < 8 || size.height() < 8)
        size = QSize(96, 96);
    size = size.boundedTo(QSize(512, 512));
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(Qt::gray, 2));
    p.drawRect(img.rect().adjusted(1, 1, -2, -2));
    p.drawLine(img.rect().topLeft(), img.rect().bottomRight());
    p.drawLine(img.rect().topRight(), img.rect().bottomLeft());
    return img;
}

static QImage imageOf(const Picture& pic)
{
    QImage img;
    if (pic.renderable())
        img.loadFromData(pic.data, pic.kind == Picture::Kind::Png ? "PNG" : "JPEG");
    if (img.isNull())
        img = RichDocument::placeholderImage(pic.pixels.isValid() ? pic.pixels : QSize());
    return img;
}

QImage RichDocument::image(const QString& id) const
{
    auto it = m_images.constFind(id);
    if (it != m_images.cend())
        return it.value();
    const auto pic = pictures.constFind(id);
    const QImage img = pic == pictures.cend() ? placeholderImage({}) : imageOf(pic.value());
    m_images.insert(id, img);
    return img;
}

QImage RichDocument::asDecodedPng(const QImage& image)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
        return image;
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return image.convertToFormat(QImage::Format_ARGB32);
    default:
        return {};  // (the PNG of other formats decodes to a format of its own)
    }
}

QString RichDocument::insertPicture(QTextCursor& cursor, const Picture& picture, QSizeF size, const QImage& decoded)
{
    const QString id = newPictureId();
    pictures.insert(id, picture);
    if (const QImage image = asDecodedPng(decoded); !image.isNull())
        m_images.insert(id, image);
    if (size.isEmpty()) {
        if (picture.goalTwips.isValid() && !picture.goalTwips.isEmpty())
            size = QSizeF(twipsToPx(picture.goalTwips.width()), twipsToPx(picture.goalTwips.height()));
        else
            size = image(id).size();
    }
    QTextImageFormat f;
    f.setName(id);
    f.setWidth(size.width());
    f.setHeight(size.height());
    f.setProperty(prop::PictureId, id);
    cursor.insertImage(f);
    return id;
}

QString RichDocument::insertVectorPicture(QTextCursor& cursor, const QByteArray& svg, QSize sizeTwips, int dpi)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        throw EGUIException(QStringLiteral("Die Vektorgrafik kann nicht gelesen werden."));
    const QSize px(std::max(1, int(sizeTwips.width() / 1440.0 * dpi)), std::max(1, int(sizeTwips.height() / 1440.0 * dpi)));
    QImage img(px, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p);
    }
    Picture pic;
    pic.kind = Picture::Kind::Png;
    QBuffer out(&pic.data);
    out.open(QIODevice::WriteOnly);
    img.save(&out, "PNG");
    pic.svg = svg;
    pic.pixels = px;
    pic.goalTwips = sizeTwips;
    return insertPicture(cursor, pic, {}, img);
}

Picture RichDocument::pictureFromFile(const QString& path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("wmf") || ext == QLatin1String("emf"))
        throw EGUIException("WMF- und EMF-Grafiken können nicht eingefügt werden: " + path);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EGUIException("Die Datei kann nicht geöffnet werden: " + path);
    const QByteArray bytes = f.readAll();
    Picture pic;
    QImage img;
    QBuffer buf;
    buf.setData(bytes);
    QImageReader reader(&buf);
    const QByteArray fmt = reader.format().toLower();
    if (!reader.read(&img) || img.isNull())
        throw EGUIException("Die Grafik kann nicht gelesen werden: " + path);
    if (fmt == "png") {
        pic.kind = Picture::Kind::Png;
        pic.data = bytes;
    } else if (fmt == "jpeg" || fmt == "jpg") {
        pic.kind = Picture::Kind::Jpeg;
        pic.data = bytes;
    } else {
        pic.kind = Picture::Kind::Png;
        QBuffer out(&pic.data);
        out.open(QIODevice::WriteOnly);
        img.save(&out, "PNG");
    }
    pic.pixels = img.size();
    const double dpmX = img.dotsPerMeterX() > 0 ? img.dotsPerMeterX() : 3780;
    const double dpmY = img.dotsPerMeterY() > 0 ? img.dotsPerMeterY() : 3780;
    pic.goalTwips = QSize(int(img.width() / dpmX * 39.3701 * 1440), int(img.height() / dpmY * 39.3701 * 1440));
    return pic;
}

QString RichDocument::tableName(const QTextTable* table)
{
    return table ? table->format().property(prop::TableName).toString() : QString();
}

void RichDocument::setTableName(QTextTable* table, const QString& name)
{
    QTextTableFormat f = table->format();
    f.setProperty(prop::TableName, name);
    table->setFormat(f);
}

} // namespace wb::shell::richtext

namespace wb::shell::richtext {
namespace {

struct Scaled {
    int from, to;
    QTextCharFormat format;
};

// Scales the text, tab stops, indents and pictures between first and last by k.
void scaleRange(QTextDocument* doc, int first, int last, double k)
{
    const double defaultPt = doc->defaultFont().pointSizeF() > 0 ? doc->defaultFont().pointSizeF() : 10.0;
    auto sizeOf = [&](const QTextCharFormat& f) { return (f.fontPointSize() > 0 ? f.fontPointSize() : defaultPt) * k; };
    std::vector<Scaled> chars;
    std::vector<std::pair<int, QTextBlockFormat>> blocks;
    std::vector<std::pair<int, double>> blockSizes;
    for (QTextBlock b = doc->findBlock(first); b.isValid() && b.position() <= last; b = b.next()) {
        QTextBlockFormat bf = b.blockFormat();
        QList<QTextOption::Tab> tabs = bf.tabPositions();
        for (QTextOption::Tab& t : tabs)
            t.position *= k;
        bf.setTabPositions(tabs);
        bf.setLeftMargin(bf.leftMargin() * k);
        bf.setRightMargin(bf.rightMargin() * k);
        bf.setTextIndent(bf.textIndent() * k);
        blocks.emplace_back(b.position(), bf);
        blockSizes.emplace_back(b.position(), sizeOf(b.charFormat()));
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            QTextCharFormat f = fr.charFormat();
            if (f.isImageFormat()) {
                QTextImageFormat img = f.toImageFormat();
                if (img.width() > 0)
                    img.setWidth(img.width() * k);
                if (img.height() > 0)
                    img.setHeight(img.height() * k);
                f = img;
            } else {
                f.setFontPointSize(sizeOf(f));
            }
            chars.push_back({fr.position(), fr.position() + fr.length(), f});
        }
    }
    QTextCursor c(doc);
    for (const auto& [pos, bf] : blocks) {
        c.setPosition(pos);
        c.setBlockFormat(bf);
    }
    for (const auto& [pos, pt] : blockSizes) {
        c.setPosition(pos);
        QTextCharFormat size;
        size.setFontPointSize(pt);
        c.mergeBlockCharFormat(size);
    }
    for (const Scaled& s : chars) {
        c.setPosition(s.from);
        c.setPosition(s.to, QTextCursor::KeepAnchor);
        c.setCharFormat(s.format);
    }
}

void scaleColumns(QTextTable* t, double k)
{
    QTextTableFormat tf = t->format();
    QList<QTextLength> w = tf.columnWidthConstraints();
    for (QTextLength& l : w)
        if (l.type() == QTextLength::FixedLength)
            l = QTextLength(QTextLength::FixedLength, l.rawValue() * k);
    tf.setColumnWidthConstraints(w);
    tf.setCellPadding(tf.cellPadding() * k);
    t->setFormat(tf);
    for (QTextFrame* f : t->childFrames())
        if (auto* inner = qobject_cast<QTextTable*>(f))
            scaleTable(inner, k);
}

} // namespace

void scaleTable(QTextTable* t, double k)
{
    QTextDocument* doc = t->document();
    QTextCursor batch(doc);
    batch.beginEditBlock();
    scaleRange(doc, t->firstPosition(), t->lastPosition(), k);
    scaleColumns(t, k);
    batch.endEditBlock();
}

int bookmarksOntoText(QTextDocument* doc)
{
    const auto bookmarked = [](const QTextBlock& b) {
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (!it.fragment().charFormat().stringProperty(prop::Bookmark).isEmpty())
                return true;
        return false;
    };
    struct Move {
        QTextFragment from;
        QTextBlock to;
    };
    std::vector<Move> moves;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        // the last bookmark of the paragraph, on a blank rest of it (after a picture, say)
        QTextFragment last;
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (!it.fragment().charFormat().stringProperty(prop::Bookmark).isEmpty())
                last = it.fragment();
        if (!last.isValid() || !b.text().mid(last.position() - b.position()).trimmed().isEmpty())
            continue;
        QTextBlock to = b.next();
        while (to.isValid() && to.text().trimmed().isEmpty())
            to = to.next();
        if (to.isValid() && !bookmarked(to))
            moves.push_back({last, to});
    }
    if (moves.empty())
        return 0;
    QTextCursor c(doc);
    c.beginEditBlock();
    // from the end: the bookmark nearest a text takes it
    int moved = 0;
    for (auto m = moves.rbegin(); m != moves.rend(); ++m) {
        if (bookmarked(m->to))
            continue;
        const QString name = m->from.charFormat().stringProperty(prop::Bookmark);
        QTextCharFormat plain = m->from.charFormat();
        plain.clearProperty(prop::Bookmark);
        c.setPosition(m->from.position());
        c.setPosition(m->from.position() + m->from.length(), QTextCursor::KeepAnchor);
        c.setCharFormat(plain);
        const QString text = m->to.text();
        int first = 0;
        while (first < text.size() && text.at(first).isSpace())
            ++first;
        QTextCharFormat mark;
        mark.setProperty(prop::Bookmark, name);
        c.setPosition(m->to.position() + first);
        c.setPosition(m->to.position() + int(text.size()), QTextCursor::KeepAnchor);
        c.mergeCharFormat(mark);
        ++moved;
    }
    c.endEditBlock();
    return moved;
}

int fitToWidth(QTextDocument* doc, double width)
{
    if (!doc || !(width > 0))
        return 0;
    QTextCursor batch(doc);
    bool open = false;
    auto begin = [&] {
        if (!open)
            batch.beginEditBlock();
        open = true;
    };
    int scaled = 0;
    for (QTextFrame* f : doc->rootFrame()->childFrames()) {
        auto* t = qobject_cast<QTextTable*>(f);
        if (!t)
            continue;
        const QTextTableFormat tf = t->format();
        double fixed = 0;
        for (const QTextLength& l : tf.columnWidthConstraints())
            if (l.type() == QTextLength::FixedLength)
                fixed += l.rawValue();
        const double outer = tf.leftMargin() + tf.rightMargin() + 2 * (tf.border() + tf.padding());
        if (fixed <= 0 || fixed + outer <= width + 0.5)
            continue;
        const double k = std::max(0.05, (width - outer) / fixed);
        begin();
        scaleRange(doc, t->firstPosition(), t->lastPosition(), k);
        scaleColumns(t, k);
        ++scaled;
    }
    for (QTextFrame::iterator it = doc->rootFrame()->begin(); !it.atEnd(); ++it) {
        if (it.currentFrame())
            continue;
        const QTextBlock b = it.currentBlock();
        const QTextBlockFormat bf = b.blockFormat();
        const double room = width - bf.leftMargin() - bf.rightMargin() - std::max(0.0, bf.textIndent());
        std::vector<Scaled> pictures;
        for (auto fi = b.begin(); !fi.atEnd(); ++fi) {
            const QTextFragment fr = fi.fragment();
            if (!fr.charFormat().isImageFormat())
                continue;
            QTextImageFormat img = fr.charFormat().toImageFormat();
            if (!(img.width() > room + 0.5) || room <= 1)
                continue;
            if (img.height() > 0)
                img.setHeight(img.height() * room / img.width());
            img.setWidth(room);
            pictures.push_back({fr.position(), fr.position() + fr.length(), img});
        }
        if (pictures.empty())
            continue;
        begin();
        for (const Scaled& p : pictures) {
            QTextCursor c(doc);
            c.setPosition(p.from);
            c.setPosition(p.to, QTextCursor::KeepAnchor);
            c.setCharFormat(p.format);
            ++scaled;
        }
    }
    if (open)
        batch.endEditBlock();
    return scaled;
}

int dropLeadingTabs(QTextDocument* doc)
{
    if (!doc)
        return 0;
    QTextCursor batch(doc);
    batch.beginEditBlock();
    int dropped = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        if (!text.startsWith(u'\t'))
            continue;
        const QTextBlockFormat bf = b.blockFormat();
        if (!(bf.alignment() & (Qt::AlignRight | Qt::AlignHCenter)) || !bf.tabPositions().isEmpty())
            continue;
        QTextCursor c(b);
        if (!c.currentTable())
            continue;
        qsizetype n = 0;
        while (n < text.size() && text.at(n) == u'\t')
            ++n;
        c.setPosition(b.position() + int(n), QTextCursor::KeepAnchor);
        c.removeSelectedText();
        ++dropped;
    }
    batch.endEditBlock();
    return dropped;
}

int rightTabsForLeadingTabs(QTextDocument* doc)
{
    if (!doc)
        return 0;
    QTextCursor batch(doc);
    batch.beginEditBlock();
    int changed = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (!b.text().startsWith(u'\t'))
            continue;
        QTextBlockFormat bf = b.blockFormat();
        if (!(bf.alignment() & Qt::AlignRight) || !bf.tabPositions().isEmpty())
            continue;
        QTextCursor c(b);
        QTextTable* t = c.currentTable();
        if (!t)
            continue;
        const QTextTableCell cell = t->cellAt(c);
        const QTextTableFormat tf = t->format();
        const QList<QTextLength> widths = tf.columnWidthConstraints();
        double w = 0;
        bool fixed = cell.isValid() && cell.column() + cell.columnSpan() <= widths.size();
        for (int k = cell.column(); fixed && k < cell.column() + cell.columnSpan(); ++k) {
            fixed = widths[k].type() == QTextLength::FixedLength;
            w += widths[k].rawValue();
        }
        if (!fixed)
            continue;
        const QTextTableCellFormat cf = cell.format().toTableCellFormat();
        const double left = cf.hasProperty(QTextFormat::TableCellLeftPadding) ? cf.leftPadding() : tf.cellPadding();
        const double right = cf.hasProperty(QTextFormat::TableCellRightPadding) ? cf.rightPadding() : tf.cellPadding();
        const double at = w - left - right - bf.leftMargin() - bf.rightMargin() - 1;
        if (at <= 0)
            continue;
        bf.setTabPositions({QTextOption::Tab(at, QTextOption::RightTab)});
        c.setBlockFormat(bf);
        ++changed;
    }
    batch.endEditBlock();
    return changed;
}

void LoadStyleSheet(RichDocument& doc, const QString& cssText)
{
    static const QRegularExpression comment(QStringLiteral("/\\*.*?(\\*/|$)"), QRegularExpression::DotMatchesEverythingOption);
    const QString css = QString(cssText).remove(comment);
    static const QRegularExpression rule(QStringLiteral("(\"([^\"]+)\"|([^\\s{}\"/*]+))\\s*\\{([^}]*)\\}"));
    int next = 0;
    for (const ParagraphStyle& s : doc.styles)
        next = std::max(next, s.index + 1);
    for (auto it = rule.globalMatch(css); it.hasNext();) {
        const auto m = it.next();
        const QString name = m.captured(2).isEmpty() ? m.captured(3) : m.captured(2);
        if (doc.styles.size() >= 1000)
            return;  // more styles than a report has: the rest is ignored
        bool known = false;
        for (const ParagraphStyle& s : doc.styles)
            known = known || s.name == name;
        if (known)
            continue;
        ParagraphStyle st;
        st.name = name;
        st.index = next++;
        for (const QString& decl : m.captured(4).split(u';', Qt::SkipEmptyParts)) {
            const QString key = decl.section(u':', 0, 0).trimmed().toLower();
            const QString value = decl.section(u':', 1).trimmed();
            if (key == QLatin1String("font-family"))
                st.charFormat.setFontFamilies({value});
            else if (key == QLatin1String("font-size"))
                st.charFormat.setFontPointSize(std::clamp(QString(value).remove(QStringLiteral("pt")).trimmed().toDouble(), 1.0, 400.0));
            else if (key == QLatin1String("font-weight") && value == QLatin1String("bold"))
                st.charFormat.setFontWeight(QFont::Bold);
            else if (key == QLatin1String("font-style") && value == QLatin1String("italic"))
                st.charFormat.setFontItalic(true);
            else if (key == QLatin1String("text-align"))
                st.blockFormat.setAlignment(value == QLatin1String("center")    ? Qt::AlignHCenter
                                            : value == QLatin1String("right")   ? Qt::AlignRight
                                            : value == QLatin1String("justify") ? Qt::AlignJustify
                                                                                : Qt::AlignLeft);
        }
        doc.styles.append(st);
    }
}


} // namespace wb::shell::richtext
