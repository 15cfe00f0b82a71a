#pragma once
// The one document back-end of the reports: every text, picture, fragment and table of a report
// reaches its RichDocument through these primitives. Report drivers, sections, certificates,
// previews and the table builders write only through this class; it is a stable interface
// (add members, never change one).
//
// Flavours:
//  - RichText: the rich-text report (saved as RTF).
//  - Office:   the office report. It is the same RichDocument, written by the office rules:
//              headings carry the paragraph styles "Überschrift 1"/"Überschrift 2" and then
//              "Standard" (no closing paragraph), pictures are sized in 1/100 mm (vector pictures
//              17000 wide, PNG pixels / 300 × 2540, other pictures their pixel count, FullWidth →
//              17000; Width/Height ignored; two paragraphs after), tables are laid over the full
//              text width of 17 cm. The caller converts the saved RTF to ODT/DOC.
//  - None:     every primitive does nothing (a back-end byte other than 0, 1, 2).
//
// Units: centimetres for widths and tab stops (Round(cm × 566.929) twips), twips for heights and
// picture sizes, Windows colours (blue in the high byte, red in the low byte).
// Columns and rows count from 0. Range errors (11th tab stop, too few widths, unknown table,
// a cell outside the table) raise wb::EInternException naming the case.
//
// Text markup of WriteMarkedText: a prefix of "#x" pairs is removed ("#F" writes the text bold);
// when the text holds a "|" that is not its last character, "|D" subscripts, "|U" superscripts and
// "|S" turns into the Greek letter of the symbol font the next written character; "|" with any
// other character vanishes; a trailing "|" is written. "\r" ends a paragraph, "\n" breaks the
// line, "\f" starts a new page.
#include "shell/richtext/RichDocument.h"

#include <QImage>
#include <QPointer>
#include <QTextBlock>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTextFrame;
class QTextTable;

namespace wb::report {

// Settings the primitives read (their program settings in brackets). InsertTableShape compares
// every field (ReportTableShapes.cpp): a new one goes there too.
struct ReportSettings {
    QString FontName = QStringLiteral("Arial"); // eixFontName
    bool KeepTables = true;                     // eixKeepTables
    bool OptimizePageBreak = true;              // eixOptimizePageBreak
    bool UseThousandSeparator = false;          // eixUseThousandSeparator ("%n" only)
    bool NoStammdaten = true;                   // eixNoStammdaten
    quint32 TableColour = 0;                    // "TabFarbe3", Windows colour
};

enum class Flavour { None, RichText, Office };

// Round(cm × 1440 / 2.54); a result outside 32 bits raises EInternException. 17 → 9638.
int CmToTwips(double cm);
// Round(cm × 566.929): widths and tab stops of the back-end.
int CmToWidthTwips(double cm);
// Windows colour (0x00BBGGRR) as QColor.
QColor WinColour(quint32 bgr);

// The program's number format: "%d", "%s", "%%", "%[-][w][.p]n|f|e|g" (also "%[w]d", "%[-][w]s"),
// decimal comma, "." grouping for "%n" only when thousands is on; never the machine's locale.
// A directive without argument or with an argument of the wrong kind raises EInternException.
QString FormatText(const QString& fmt, const QVariantList& args, bool thousands);

class ReportDocument {
public:
    // Style bits of WriteFmtStyled.
    enum StyleBit { stBold = 1, stItalic = 2, stUnderline = 4, stSuperscript = 16, stSubscript = 32 };
    // Alignment codes: paragraphs and cells 0 left, 1 centre, 2 right; tab stops 0 left, 1 right, 2 centre.

    ReportDocument() = default;
    // Writes into doc (not owned) at its body's end; doc may be a bare document (live table, preview).
    ReportDocument(wb::shell::richtext::RichDocument* doc, Flavour flavour, const ReportSettings& settings = {});
    virtual ~ReportDocument();
    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;

    // Re-targets the primitives (nullptr or Flavour::None: they write nothing).
    void attach(wb::shell::richtext::RichDocument* doc, Flavour flavour);
    wb::shell::richtext::RichDocument* document() const { return m_doc; }
    Flavour flavour() const { return m_doc ? m_flavour : Flavour::None; }
    bool active() const { return flavour() != Flavour::None; }
    bool office() const { return flavour() == Flavour::Office; }
    ReportSettings& settings() { return m_settings; }
    const ReportSettings& settings() const { return m_settings; }
    // The write position (in the body or in a cell).
    QTextCursor& cursor() { return m_cursor; }
    // Called before each text primitive writes (the run's throttled progress pump).
    std::function<void()> onWrite;
    // Report name of a variant, for the "Variante: " line of WriteHeading.
    std::function<QString(int variant)> variantReportName;
    // Folder of picture files (the project's temp folder, with or without trailing '/').
    QString pictureFolder;
    // The message log (level 3 error) for what the document cannot show; none: not logged.
    std::function<void(int level, const QString& text)> onLog;
    // Folder of built fragments (Resource/WP); office names "OO/<name>.odt" read the same files.
    QString fragmentFolder;

    // ---- writing attributes
    void SetFontSize(double points);
    void SetBold(bool on);
    void SetFontName(const QString& family);
    QTextCharFormat& charFormat() { return m_format; }

    // ---- text primitives
    void WriteMarkedText(const QString& text);
    void WritePlain(const QString& text);
    void WriteFmt(const QString& fmt, const QVariantList& args = {});
    // Size in points, style bits 1/16/32 (2/4 also in rich text), no markup; then 9 pt plain.
    void WriteFmtStyled(int size, int style, const QString& fmt, const QVariantList& args = {});
    void NewParagraph();
    void WriteBold(const QString& text);
    // Heading with the "Variante: " line (left out for the master data when NoStammdaten is on).
    void WriteHeading(const QString& title, int variant);
    // Picture file of pictureFolder ("x.emf" reads "x.svg"), deleted after inserting; a missing or
    // unreadable file leaves a note in the document and an error in the log. Width/Height in twips (0 = from the other or the own size).
    void InsertPicture(const QString& fileName, bool fullWidth, int width = 0, int height = 0);
    void InsertPictureImage(const QImage& image, bool fullWidth, int width = 0, int height = 0);
    // The same for a picture the caller encoded as PNG (of pixels at 96 dpi).
    // decoded: the image png holds, where the caller has it
    void InsertPicturePng(const QByteArray& png, QSize pixels, bool fullWidth, int width = 0, int height = 0,
                          const QImage& decoded = {});
    void InsertPictureSvg(const QByteArray& svg, bool fullWidth, int width = 0, int height = 0);
    // The same with the resolution of the PNG the RTF carries beside the SVG (the one above: 150 dpi).
    void InsertPictureSvgDpi(const QByteArray& svg, bool fullWidth, int width, int height, int pngDpi);
    // A vector picture whose PNG rendering the caller made (pixels at 300 dpi of the shown size).
    void InsertPictureSvgPng(const QByteArray& svg, const QByteArray& png, QSize pixels, bool fullWidth, int width = 0,
                             int height = 0);
    // The same for an SVG whose own size (pixels, as its width and height give it) the caller
    // knows: the SVG is not read.
    void InsertPictureSvgPng(const QByteArray& svg, QSize svgSize, const QByteArray& png, QSize pixels, bool fullWidth,
                             int width, int height);
    // Built fragment by name (".adb" added when it has no extension) or a loaded fragment
    // document: its body goes in at the write position, its tables keep their names and its
    // pictures get new ids. A missing or damaged file raises EGUIException.
    void InsertFragment(const QString& fileName);
    void InsertFragmentDocument(const wb::shell::richtext::RichDocument& fragment);
    // A prepared fragment without pictures (the callers keep it across insertions).
    void InsertTextFragment(const QTextDocumentFragment& fragment);
    // Writes go into side (same flavour and settings) until EndSideDocument puts the write
    // position back where it was; the caller inserts side later with InsertFragmentDocument. A
    // long form written in pieces and joined in one edit block: every insertion into a large
    // document makes it rebuild its whole frame tree.
    void BeginSideDocument(wb::shell::richtext::RichDocument* side);
    void EndSideDocument();
    // The same document as BeginSideDocument on a fresh document, EndSideDocument and inserting
    // that document where the piece began, but written in place (no copies): the piece's first
    // paragraph ends in the format it had, the paragraphs the piece starts are made from a fresh
    // paragraph format, the piece starts in the writing attributes BeginPiece found and without a
    // current table, and EndPiece puts them back and the write position behind the piece. The
    // caller keeps an edit block open around its pieces and looks tables up by
    // SelectFragmentTable or currentTable(), which need no frame tree. Pictures take this
    // document's page. Pieces do not nest.
    void BeginPiece();
    void EndPiece();
    // Rich text only: a new page when less than needed twips are left on the current page
    // (page height − margins − cursor y on its page − 720, from the live layout).
    void OptimizePageBreak(int needed);
    // Twips left on the cursor's page by that rule (for tests and callers that measure).
    int SpaceLeftOnPage();
    // The measure lays tables with collapsing borders out with the borders as their cells' own,
    // and rows of one-line cells of one height as one cell, where the places are the same (on;
    // off: every table as it is, for tests comparing both).
    void SetFlatTableMeasure(bool on) { m_flatTables = on; }

    // ---- bookmarks, page references, find and replace
    // Bookmark over text written at the write position (an empty text marks one character " ").
    void WriteBookmark(const QString& name, const QString& text);
    // A page-reference field to a bookmark (resolved when paginated).
    void WritePageRef(const QString& bookmark);
    QStringList Bookmarks() const;
    // Replaces every occurrence in the body, headers and footers; returns the count.
    int ReplaceAll(const QString& find, const QString& replacement);
    // Moves the write position behind the first occurrence after it; false when none.
    bool Find(const QString& text);

    // ---- table primitives
    void CreateTable(const QString& name, int cols, int rows, const std::vector<double>& widthsCm, bool useTableColour);
    // A table that build writes by CreateTable on a fresh document (this flavour, settings and
    // writing attributes) with its cell formats, merges and the texts that do not vary, inserted at
    // the write position as a copy and made current under name, the write position where build
    // left it. The copy is kept under key with the flavour, settings and attributes it was built
    // with and reused while they are the same, so build must write nothing else that varies under
    // one key: one insertion in place of Qt's document edit per cell and attribute. A failing
    // build leaves what it wrote (not kept) and its error goes on.
    void InsertTableShape(const QString& key, const QString& name, const std::function<void(ReportDocument&)>& build);
    // The last inserted table named name becomes current and is renamed.
    void SelectTable(const QString& name, const QString& newName);
    // The same for a table of the fragment inserted last, when it went in at the document's end
    // and nothing was written since: found without the document's frame tree, so also inside an
    // edit block. False (and nothing changed) otherwise or when the fragment has no such table.
    bool SelectInsertedTable(const QString& name, const QString& newName);
    // A table of the fragment inserted last, also after text was written into the document since:
    // that fragment's tables are collected at the first call, which must come while the document
    // is as the insertion left it. The last one of that name in document order becomes current and
    // is renamed, without the frame tree (so also inside an edit block); false (nothing changed)
    // when the fragment has no such table or its tables could not be collected. Tables nested in
    // the fragment's cells are not found (SelectTable finds them).
    bool SelectFragmentTable(const QString& name, const QString& newName);
    void SelectCell(int col, int row);
    void MergeCellRight(int col, int row);
    // Un-merges a merged cell (a cell that is not merged stays).
    void SplitCell(int col, int row);
    void MergeRow(int row);
    void SetCellBorder(int col, int row, bool useTableColour);
    void SetRowTopBorder(int row, bool useTableColour);
    void SetRowBottomBorder(int row, bool useTableColour);
    // Cell border of one side: 0 top, 1 left, 2 bottom, 3 right.
    void SetCellSideBorder(int col, int row, int side, bool useTableColour);
    // No line on any side of the cell (a frameless cell, e.g. a merged title row).
    void SetCellNoBorder(int col, int row);
    void SetRowColor(int row, quint32 colour);
    void SetCellColor(int col, int row, quint32 colour);
    // At most 10 positions (cm).
    void SetTabStops(const std::vector<double>& positionsCm, int alignment);
    void InsertTableRow(int index);
    void DeleteTableRow(int index);
    void GotoDocumentEnd();
    void LeaveTable(bool newParagraph);
    void NewPage();
    void SetCellAlignment(int align);
    void SetParagraphAlignment(int align);
    QTextTable* currentTable() const { return m_table; }
    // Tables of the body by name, in document order.
    std::vector<QTextTable*> tablesNamed(const QString& name) const;
    // What is written into the body between BeginBatch and EndBatch goes into one edit block: the
    // document rebuilds its frame tree once, at the end, instead of after every table written
    // (each rebuild walks the whole document). Meanwhile the tables holding the write position are
    // found without that tree, and SelectTable brings it up to date first. Batches do not nest.
    void BeginBatch();
    void EndBatch();

protected:
    void resetCursor();
    // makes t the current table under newName, the cursor in its first cell
    void takeTable(QTextTable* t, const QString& newName);
    void insertText(const QString& text, const QTextCharFormat& f);
    void insertText(const QString& text, const QTextCharFormat& f, bool& autoBlock);
    void insertImage(const wb::shell::richtext::Picture& pic, const QByteArray& svg, QSize ownTwips,
                     bool isVector, bool isPng, bool fullWidth, int width, int height, int vectorDpi = 150,
                     const QImage& decoded = {});
    QTextTable* requireTable(const char* what) const;
    void requireCell(int col, int row, const char* what) const;
    void styleBlock(const QString& styleName);
    void borderSides(QTextTable* t, int col, int row, int mask, bool useTableColour);
    int bodyWidthTwips() const;
    int bodyHeightTwips() const;
    void touch() { if (onWrite) onWrite(); }

    wb::shell::richtext::RichDocument* m_doc = nullptr;
    Flavour m_flavour = Flavour::None;
    ReportSettings m_settings;
    QTextCursor m_cursor;
    QTextCharFormat m_format;
    // the font families property of the settings' font, kept for the written runs
    QString m_fontFamiliesOf;
    QVariant m_fontFamilies;
    QTextTable* m_table = nullptr;
    // the last page-break measure: block start, its top on its page (px), the document's length
    int m_measurePos = 0;
    double m_measureY = 0;
    int m_measureChars = 0;
    bool m_flatTables = true;
    // what the measure learnt of the written document's formats
    struct MeasureCache;
    std::shared_ptr<MeasureCache> m_measureCache;
    struct Saved {
        wb::shell::richtext::RichDocument* doc;
        QTextCursor cursor;
        QTextCharFormat format;
        QTextTable* table;
        int measurePos;
        double measureY;
        int measureChars;
    };
    std::vector<Saved> m_saved; // the documents BeginSideDocument left
    // the last fragment insertion: its document, start, end and the document's length after it
    const QTextDocument* m_insertDoc = nullptr;
    int m_insertStart = 0;
    int m_insertEnd = 0;
    int m_insertChars = 0;
    void noteInsertion(int start);
    QTextTable* tableOfInsertion(int start) const;
    // the tables of the last fragment insertion (collected by SelectFragmentTable)
    std::vector<QPointer<QTextTable>> m_insertTables;
    bool m_insertCollected = false;
    // the open piece (BeginPiece): its first paragraph and that paragraph's format, where it began,
    // the document's length then and the state it puts back
    struct Piece {
        QTextBlock first;
        QTextBlockFormat firstFormat;
        int start = 0;
        int chars = 0;
        QTextCharFormat format;
        QTextTable* table = nullptr;
    };
    std::optional<Piece> m_piece;
    // the open batch: its edit block, and places of its body known to lie outside every frame
    // (text inserted at one goes behind it)
    QTextCursor m_batch;
    std::vector<QTextCursor> m_outside;
    bool m_batchOpen = false;
    // the frame tree up to date (the batch's block closed and opened again)
    void syncFrames();
    // the frames holding c's position, innermost first (without the root frame)
    std::vector<QTextFrame*> framesAt(const QTextCursor& c);
    // the outermost of the nested tables holding c's position (the one LeaveTable leaves)
    QTextTable* tableToLeave(const QTextCursor& c);
    bool inTable(const QTextCursor& c);
};

} // namespace wb::report
