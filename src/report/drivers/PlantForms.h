#pragma once
// The plant forms of the residential driver and the lookup of the area of a strand.
namespace wb::calc4108::plant {
struct PlantResult;
}

namespace wb::report::drivers {

// The area (1..3) of the first strand record of the service (1 hot water, 2 ventilation,
// 3 heating) whose ID is strandId, in area then strand order; 0 when none is, or for another
// service.
int FindAnlageGroup4701(const wb::calc4108::plant::PlantResult& plant, int strandId, int service);

// Registers the plant overview (form 11).
void RegisterPlantOverview();

} // namespace wb::report::drivers
