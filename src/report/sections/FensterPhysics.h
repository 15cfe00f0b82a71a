#pragma once
// The window-physics form: how each window's Uw was obtained (the standard window of its
// construction, its own geometry with the dimension calculations, or a lump sum).
#include "project/services/WindowValues.h"

#include <QtGlobal>

namespace wb::report {

class TfrmAusgabe;

void WriteFensterPhysicsSection(TfrmAusgabe& frm, int variant, qint64 key);
// The geometry table ("FB1_" + key + "_" + record ID) of a window record.
void WriteFensterGeometryTable(TfrmAusgabe& frm, const wb::project::TFensterDaten& d, qint64 key);
// The current row of FAufbauTabelle (a window construction).
void WriteStandardFensterUw(TfrmAusgabe& frm, qint64 key);

} // namespace wb::report
