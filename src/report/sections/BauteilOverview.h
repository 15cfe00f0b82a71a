#pragma once
// Overviews of the building envelope: the constructions with their layer lists and cross
// sections, the opaque components and the windows of the variant, one block per item.
#include <QString>
#include <QtGlobal>

namespace wb::report {

class TfrmAusgabe;

// The name of orientation 0..9 by project kind (1: the DIN V 4108 names); other indexes: "".
QString OrientationName(int projectKind, int index);

void WriteAufbauOverview(TfrmAusgabe& frm, int variant, qint64 key);
void WriteOpaqueBauteilOverview(TfrmAusgabe& frm, int variant, qint64 key);
void WriteTransparentBauteilOverview(TfrmAusgabe& frm, int variant, qint64 key);

} // namespace wb::report
