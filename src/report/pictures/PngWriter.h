#pragma once
// A plain PNG writer for the report pictures and certificate pages: 8-bit RGB rows, deflated with
// runs of repeated pixels (left or above) as the only matches. The pictures are mostly flat colour,
// so this stays small (about a third larger than zlib at level 1) at a fraction of the time;
// libpng's adaptive row filters made a 1700 x 1000 picture cost 30 to 45 ms, and zlib at level 1
// still took most of the time of a certificate page at 300 dpi.
#include <QImage>
#include <QIODevice>

namespace wb::report {

// Writes img (any format; converted to 24-bit RGB, 32-bit RGB row by row) as PNG; false when the
// device refuses.
bool WritePlainPng(const QImage& img, QIODevice& out);

} // namespace wb::report
