#pragma once
// The list of the materials the variant's constructions use and the ventilation concept after
// DIN 1946-6 of the project's dwelling unit.
#include <QtGlobal>

namespace wb::report {

class TfrmAusgabe;

void WriteBaustoffList(TfrmAusgabe& frm, qint64 key);
void WriteVentilationConcept(TfrmAusgabe& frm, qint64 key);

} // namespace wb::report
