#pragma once
// Page layout of a RichDocument for one paint device (printer, PDF writer, preview image):
// A4 with the document's margins, headers and footers by the print option, page fields resolved
// per page, tables kept on one page on request.
#include "shell/richtext/RichDocument.h"

#include <QDateTime>
#include <QHash>
#include <QRectF>
#include <functional>
#include <memory>

class QPaintDevice;
class QPagedPaintDevice;
class QPainter;
class QTextDocument;
class QTextTable;

namespace wb::shell::richtext {

class TextObjects;
struct ExtentMemo;

struct PrintSettings {
    bool keepTables = false;          // "Tabellen nicht trennen"
    bool graphicsAsBitmap = true;     // false: our vector pictures are drawn from their SVG
    QDateTime now = QDateTime::currentDateTime();
    int fromPage = 0;                 // 1-based page range; 0 = all pages
    int toPage = 0;
};

class Paginator {
public:
    Paginator(const RichDocument& doc, QPaintDevice* device, const PrintSettings& settings = {});
    ~Paginator();

    int pageCount() const { return m_pageCount; }
    QSizeF paperSize() const { return m_paper; }          // device pixels
    QRectF bodyRect() const { return m_body; }            // device pixels
    // 0-based page of a position of the source body
    int pageOfPosition(int position) const;
    // first position of the source body on that page
    int firstPositionOfPage(int page) const;
    bool headerFooterOnPage(int page) const;
    // the printed page number of each bookmark's page (the page of what it marks)
    QHash<QString, int> bookmarkPages() const;
    int printedNumber(int page) const { return m_firstNumber + page; }
    // Paints page index (0-based) with the painter's origin at the paper's top-left corner.
    void paintPage(QPainter& painter, int page) const;
    const QTextDocument* layoutDocument() const { return m_doc.get(); }

private:
    void relayoutFrom(int from, const std::function<void()>& edit);
    void widenColumnsToObjects();
    void fitTablesToWords();
    void fitTableToBody(QTextTable* t);
    void dropFillerRows(QTextTable* t);
    void arrangeBody();
    void markObjects();
    void resolveBodyFields();
    QString fieldText(FieldKind kind, int page) const;
    void paintPart(QPainter& painter, const QTextDocument* src, int page, bool footer) const;

    const RichDocument& m_source;
    QPaintDevice* m_device;
    PrintSettings m_settings;
    std::unique_ptr<QTextDocument> m_doc;
    TextObjects* m_objects = nullptr;   // owned by m_doc
    std::unique_ptr<ExtentMemo> m_extents;
    QSizeF m_paper;
    QRectF m_body;
    double m_scaleX = 1, m_scaleY = 1;   // device pixels per twip
    int m_pageCount = 1;
    int m_firstNumber = 1;
};

// Prints every page (or the settings' range) onto device.
bool printDocument(const RichDocument& doc, QPagedPaintDevice* device, const PrintSettings& settings, QString* error);

// Prints the pages pg laid out (or the settings' range) onto device, of pg's resolution.
bool printPages(const Paginator& pg, QPagedPaintDevice* device, const PrintSettings& settings, QString* error);

// Renders one page into an image of the given width (preview).
QImage renderPage(const RichDocument& doc, int page, int widthPx, const PrintSettings& settings = {});

} // namespace wb::shell::richtext
