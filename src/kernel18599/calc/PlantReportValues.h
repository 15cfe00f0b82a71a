#pragma once
// Values the plant paragraphs of the report read beside the plant's results: the hot-water
// circulation's use times and design heat loss rate, the boilers' daily losses and auxiliary power,
// the emissions' auxiliary energy and factors, the storages' loading pump. Each is what the plant's
// own model counts with; where that needs a standard value the kernel does not ship, the value is the
// loss-free one and the plant's warning names it. Run after the plant on the same building.
#include "kernel18599/calc/KernelCalculation.h"

namespace wb::kernel::calc {

void setPlantReportValues(KernelBuilding& building, KernelEventSource* events, const KernelClimate& climate);

} // namespace wb::kernel::calc
