#pragma once
// The static items of a certificate page as a table: frames, bands, lines, labels, boxes,
// text-list ranges and footnotes. Code draws only the values.
#include "report/certificate/CertificatePage.h"

#include <QHash>
#include <QStringList>
#include <vector>

namespace wb::report::certificate {

struct PageItem {
    enum Kind {
        Label,       // text with font and flags at (x, y) mm
        Footnote,    // 2.5 mm text from (x, y) mm wrapped in 163 mm, each line ending before the notes to its right
        Frame,       // titled frame (x, y, x2, y2) in 0.1 mm with text as title
        Outline,     // frame-colour rounded rectangle (0.1 mm) on white
        Band,        // band-colour rectangle (0.1 mm)
        FrameLine,   // frame-colour line 1 mm (0.1 mm)
        Grid,        // grid-pen line (mm)
        TextLines,   // list lines first..last (x, x2 mm, y mm) with font and its bold font
        BandRound,   // band-colour rounded band (0.1 mm), corner 55
        BandLine,    // band-colour line 1 mm (0.1 mm)
        Box,         // free check box at (x, y) mm, size from the font
        Picture,     // PNG of the Resource folder (text) at left x, top y, width x2, height y2 (0.1 mm) on white
        RectText,    // text wrapped in the rectangle x, y, width x2, height y2 (mm), left-aligned
        CentredText, // the same, centred
        BandRect,    // band-colour rectangle with a 1 mm band-colour pen (0.1 mm)
    };
    Kind kind;
    QString text;
    Font font = Font::Normal;
    int flags = 0;
    double x = 0, y = 0, x2 = 0, y2 = 0;
    int first = 0, last = -1;
    QString check; // a box ticked when this condition of the page holds
};

// What the items read of the run: the text list, the Resource folder (with '/') and the
// conditions that tick boxes.
struct PageItemContext {
    const QStringList* Lines = nullptr;
    QString ResourceDir;
    QHash<QString, bool> Checks;
};

// Draws the items; text-list ranges come from lines, pictures from the shipped Resource folder.
void DrawPageItems(CertificatePage& page, const std::vector<PageItem>& items, const QStringList& lines);
void DrawPageItems(CertificatePage& page, const std::vector<PageItem>& items, const PageItemContext& context);

// The static items of the residential pages 1..5 that do not depend on values.
const std::vector<PageItem>& ResidentialPageItems(int page);
// The static items of the non-residential pages by kind: 1..5 the pages, 6 the annex, 7 and 8 the
// display notices (the building block of pages 1, 7 and 8 is drawn by its own routine).
const std::vector<PageItem>& NonResidentialPageItems(int kind);
// The building block "Gebäude" of the non-residential page 1 (kind 1) or of a display notice.
const std::vector<PageItem>& NonResidentialBuildingItems(bool page1);

} // namespace wb::report::certificate
