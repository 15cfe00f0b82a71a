#pragma once
// The document model of our rich-text engine: a body, headers and footers (all pages and first
// page), page setup, document variables, paragraph styles and the pictures with their original
// bytes. Editors and report back-ends work on this; RtfReader/RtfWriter load and save it and
// Paginator prints it.
#include "shell/base/NumericCast.h"

#include <algorithm>

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextFormat>
#include <memory>
#include <utility>

class QTextDocument;
class QTextCursor;
class QTextTable;

namespace wb::shell::richtext {

// Properties of ours on Qt's text formats.
namespace prop {
constexpr int Field = QTextFormat::UserProperty + 1;       // char: int FieldKind
constexpr int Protected = QTextFormat::UserProperty + 2;   // char: bool
constexpr int Bookmark = QTextFormat::UserProperty + 3;    // char: QString
constexpr int StyleIndex = QTextFormat::UserProperty + 4;  // block: int (\sN)
constexpr int TableName = QTextFormat::UserProperty + 5;   // table: QString
constexpr int PictureId = QTextFormat::UserProperty + 6;   // image: QString key of RichDocument::pictures
constexpr int FieldArg = QTextFormat::UserProperty + 7;    // char: QString argument of a field (PAGEREF: the bookmark)
constexpr int KeepTogether = QTextFormat::UserProperty + 8; // table: bool, the table is not split across pages (\trkeep)
} // namespace prop

enum class FieldKind { None = 0, Page = 1, NextPage = 2, PriorPage = 3, NumPages = 4, Date = 5, Time = 6, PageRef = 7 };

// Option "Kopf- und Fußzeile drucken": 0 "Nie", 1 "Auf allen Seiten", 2 "Nicht auf der ersten Seite",
// 3 "Nur auf der letzten Seite".
enum class HeaderFooterPrint { Never = 0, AllPages = 1, NotOnFirst = 2, OnlyLast = 3 };

struct PageSetup {
    int paperWidth = 11906;   // twips, A4
    int paperHeight = 16838;
    int marginLeft = 720;
    int marginRight = 720;
    int marginTop = 1008;
    int marginBottom = 1008;
    int headerY = 720;        // top of the header from the paper's top edge
    int footerY = 720;        // bottom of the footer from the paper's bottom edge
    bool titlePage = false;   // first page has its own header and footer
    // The page as laid out and printed: margins that leave the body less than half the paper
    // across or down shrink in proportion until it has that half (a paper shorter than its
    // margins would leave no room at all), on a paper of at least kMinPaperTwips.
    PageSetup laidOut() const;
    int bodyWidth() const;    // of the page as laid out
    int bodyHeight() const;
};
constexpr int kMinPaperTwips = 1000;

struct Picture {
    enum class Kind { Png, Jpeg, Wmf, Emf, Other };
    Kind kind = Kind::Png;
    QByteArray data;          // the blip bytes as stored in the file
    QByteArray svg;           // our vector pictures: the SVG beside the PNG rendering
    QByteArray blipWords;     // for pictures we cannot render: the picture's control words, kept as read
    QSize pixels;             // \picw \pich
    QSize goalTwips;          // shown size
    bool renderable() const { return kind == Kind::Png || kind == Kind::Jpeg; }
};

struct ParagraphStyle {
    int index = 0;
    QString name;
    QTextCharFormat charFormat;
    QTextBlockFormat blockFormat;
};

// Layout units of the documents: pixels at 96 dpi (Qt's text layout scales them to the paint device).
constexpr double kTwipsPerPixel = 15.0;
inline double twipsToPx(double tw) { return tw / kTwipsPerPixel; }
// Lengths end at about 74 m either way: far beyond any page, and sums of a few stay within int.
constexpr int kMaxTwips = 1 << 22;
inline int pxToTwips(double px)
{
    return std::clamp(wb::clampedInt(px * kTwipsPerPixel + (px >= 0 ? 0.5 : -0.5)), -kMaxTwips, kMaxTwips);
}

class RichDocument {
public:
    enum class Part { Body, Header, Footer, FirstHeader, FirstFooter };

    RichDocument();
    ~RichDocument();
    RichDocument(const RichDocument&) = delete;
    RichDocument& operator=(const RichDocument&) = delete;

    QTextDocument* body() const { return part(Part::Body); }
    QTextDocument* part(Part p) const;
    void swap(RichDocument& other) noexcept;
    void clear();
    // Copies everything from other (deep copy of the documents).
    void assign(const RichDocument& other);

    PageSetup page;
    QList<ParagraphStyle> styles;
    QHash<QString, Picture> pictures;

    // Document variables ("PrintHeaderFooter", "PageOffset", ...), in file order.
    QList<std::pair<QString, QString>> variables;
    QString variable(const QString& name) const;
    void setVariable(const QString& name, const QString& value);

    HeaderFooterPrint headerFooterPrint() const;     // from "PrintHeaderFooter", default all pages
    void setHeaderFooterPrint(HeaderFooterPrint option);
    int firstPageNumber() const;                     // "PageOffset", default 1

    bool hasHeaderFooter() const;
    // Registers a picture and inserts it at the cursor, shown at size (pixels; empty = natural size).
    // decoded: the image its data holds, where the caller has it (it is not decoded again).
    QString insertPicture(QTextCursor& cursor, const Picture& picture, QSizeF size = {}, const QImage& decoded = {});
    // Our vector pictures: rendered to PNG at dpi, the SVG kept beside it (drawn as vector when
    // a PDF export asks for it). sizeTwips is the shown size.
    QString insertVectorPicture(QTextCursor& cursor, const QByteArray& svg, QSize sizeTwips, int dpi = 300);
    // Picture files: PNG, JPEG, BMP, GIF (stored as PNG). WMF/EMF and others raise wb::EGUIException.
    static Picture pictureFromFile(const QString& path);
    // The picture's image, decoded on first use (a placeholder for what cannot be shown).
    QImage image(const QString& id) const;
    static QImage placeholderImage(QSize size);
    // An image of 32 bits as its PNG decodes (null for other formats).
    static QImage asDecodedPng(const QImage& image);
    QString newPictureId();

    // Table name (kept in the RTF in a destination of ours).
    static QString tableName(const QTextTable* table);
    static void setTableName(QTextTable* table, const QString& name);

private:
    void adopt();
    std::unique_ptr<QTextDocument> m_parts[5];
    int m_nextPicture = 1;
    mutable QHash<QString, QImage> m_images;
};

// Fits what is wider than width (document pixels) into it: a table of the root frame with fixed
// columns is scaled as a whole (column widths, its text, tab stops and pictures), a picture of
// the root frame keeps its aspect ratio. One edit block. Returns the number of items scaled.
int fitToWidth(QTextDocument* doc, double width);
// Scales table t as a whole by k (column widths, padding, text, tab stops, pictures); one edit.
void scaleTable(QTextTable* t, double k);
// Removes the tabs before the text of right-aligned or centred table-cell paragraphs without tab
// stops: such a tab jumps past the narrow cell's edge, and the value goes onto a line of its own
// (a negative one split after its minus); the alignment places it anyway. One edit block.
// Returns the number of paragraphs changed.
int dropLeadingTabs(QTextDocument* doc);
// The same paragraphs, right-aligned in a column of fixed width, get a right tab stop at the
// cell's right edge instead, so the tab places the value there in every reader and the text
// stays as written. One edit block. Returns the number of paragraphs changed.
int rightTabsForLeadingTabs(QTextDocument* doc);

// A bookmark on the blank end of a paragraph (nothing but blanks after it) marks what follows:
// it moves onto the text of the next paragraph that has some (a heading a page break may put on
// the next page) unless that one has a bookmark of its own. One edit block. Returns the number
// of bookmarks moved.
int bookmarksOntoText(QTextDocument* doc);

// Default character format of new documents (Arial 10 pt).
QTextCharFormat defaultCharFormat();

// Adds the paragraph styles of a style sheet that doc does not have yet: rules "name {
// font-family: …; font-size: 9pt; font-weight: bold; font-style: italic; text-align: center; }",
// names with blanks in double quotes, comments left out; at most 1000 styles.
void LoadStyleSheet(RichDocument& doc, const QString& css);

} // namespace wb::shell::richtext
