#pragma once
// Values the plant paragraphs of the report read beside the plant's results: the hot-water
// circulation's use times and design heat loss rate, the storages' loading pump, the boilers'
// monthly table and the hot-water boilers' losses, the emissions' auxiliary energy and factors,
// district heating, gas-heated stores, residential ventilation units and pumps. Each is what the
// plant's own model counts with; where that needs a standard value the kernel does not ship, the
// value is the loss-free one and the plant's warning names it. Only values the plant left unset;
// run after the plant on the same building.
#include "kernel18599/calc/KernelCalculation.h"

namespace wb::kernel::calc {

void setPlantReportValues(KernelBuilding& building, KernelEventSource* events, const KernelClimate& climate);

} // namespace wb::kernel::calc
