#pragma once
// PDF export: PDF/A-1b through QPdfWriter, then document information, compression and
// 128-bit encryption (printing allowed) through libqpdf; the file is written atomically.
#include "shell/richtext/Paginator.h"

#include <QString>

namespace wb::shell::richtext {

struct PdfExportSettings {
    bool compress = true;             // eixPDFCompress
    bool secure = false;              // eixPDFSecure
    bool graphicsAsBitmap = true;     // eixPDFGraphicAsBitmap
    QString author;                   // eixPDFAuthor
    QString keywords;                 // eixPDFKeywords
    QString product = QStringLiteral("ZAM Warmbau 18");
    QString title;                    // empty: the PDF's file name without folder
};

// Writes into each page reference of the body the printed number of its bookmark's page in the
// PDF's layout, so readers that show a field's last result show the right page. Returns the
// number of references changed.
int cachePageReferences(RichDocument& doc);

bool exportPdf(const RichDocument& doc, const QString& path, const PdfExportSettings& pdf,
               const PrintSettings& print, QString* error);

} // namespace wb::shell::richtext
