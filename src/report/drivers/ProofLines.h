#pragma once
// The sentence lines the calculation-parameter forms of all drivers share: the ground conditions,
// the simplifications of the data capture and the credited renewable electricity.
#include "report/drivers/Dispatch.h"

namespace wb::project {
struct TVarErgebnis;
}

namespace wb::report::drivers {

// The ground-slab, perimeter and groundwater lines of the project's calculation settings.
void WriteGroundConditionLines(const TFormCall& c);
// The simplifications of the data capture (project flags "DENAKurz1".."DENAKurz8"), with their
// bold caption; nothing when none is set.
void WriteCaptureSimplifications(TfrmAusgabe& frm);
// "- In vorh. q|DP wurde ein regenerativer Stromertrag …" when the variant credits one.
void WriteRenewableCreditLine(const TFormCall& c, const wb::project::TVarErgebnis& e);

} // namespace wb::report::drivers
