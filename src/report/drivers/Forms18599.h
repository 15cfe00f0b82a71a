#pragma once
// What the residential DIN V 18599 forms share inside the drivers: the result-set quantities of
// the short results and the reference summary, the plant value lines, and the two building-level
// sections of the reference-building form.
#include "report/sections/PlantParagraphLines.h"

#include <vector>

namespace wb::kernel {
class KernelBuilding;
}
namespace wb::project {
struct TVarErgebnis;
}
namespace wb::report {
class TfrmAusgabe;
}

namespace wb::report::drivers {

// The quantities of a result set (0 primary, 1 final, 2 useful): its groups heating (with the
// residential ventilation system), hot water and cooling, their totals and parts.
enum class TResultQuantity {
    Total,
    HeatingTotal,       // heating + ventilation
    HeatingWithoutVent, // heating total − ventilation auxiliary part
    HeatingGeneration,
    WarmAir,            // generation part of the warm-air heating function
    HeatingAux,
    VentilationAux,
    DHWTotal,
    DHWGeneration,
    DHWAux,
    CoolingTotal,
    CoolingGeneration,
    CoolingAux,
};
// The annual value of a quantity of one result set of a building (raises when not computed).
double ResultSetValue(const wb::kernel::KernelBuilding& b, int set, TResultQuantity q);

// The value lines the plant calculation writes itself, by group "A" … "L".
const std::vector<wb::report::plantlines::Line>& PlantValueLines18599();

// The reference building's plant: one paragraph per component of its lists (hot water, heating,
// ventilation) under its name, the plant paragraphs and value lines by kind.
void WriteReferencePlantWG(TfrmAusgabe& frm, const wb::kernel::KernelBuilding& ref, int variant);
// The summary of the reference building's results and its H_T' from the variant's record.
void WriteReferenceSummaryWG(TfrmAusgabe& frm, const wb::kernel::KernelBuilding& ref, const wb::project::TVarErgebnis& e);

} // namespace wb::report::drivers
