#pragma once
// The content of the plant diagram: the boxes, lines and links of one plant area of a DIN V 18599
// variant, from its zone and plant tables and the kernel's results; then drawn into "temp.png".
//
// Which kernel values stand behind the quantities (annual values, kWh/a):
// - zone: hot water "DHWResults|Demand", heating "QhbTotal", cooling "QcbTotal", air handling the
//   usage and non-usage days of "AirHandlingResults" HeatDemand… / CoolingDemand…; heated and
//   cooled the attributes `Heated`, `Cooled`; its two ventilation marks a share in an air-heating
//   and in an air-cooling emission; the residential ventilation share the zone's shares in the
//   air-heating emissions (at most 1);
// - unit: its output the sum of the three uses' "UseEnergy" outg; an air-handling unit's heat and
//   cold demand its keyed "AirHandlingResults" HeatDemand / CoolingDemand; a cooling unit's heat
//   input the "DrivingHeat" values of its generators;
// - circuit: its demand the three uses' "UseEnergy" b, its heat input "HeatMonths";
// - pipes, storages: "ComponentSeries|HeatLoss"; pumps "…|AuxiliaryEnergy"; emissions
//   "…|TransferLoss"; a cooling distribution's auxiliary energy its pumps'; generators
//   "…|HeatCovered", their second result the service's own part (HeatCoveredW / HeatCoveredH).
#include "report/pictures/PlantDiagram.h"

namespace wb::shell {
class MemTable;
}
namespace wb::kernel {
class KernelBuilding;
class CurrentKernelObjects;
}
namespace wb::project {
class IReportProject;
class TPrjTables2;
}

namespace wb::report {

// Where one diagram's content comes from.
struct TPlantDiagramSource {
    int ProjectKind = 3;                   // 2 non-residential, 3 residential
    wb::shell::MemTable* Zones = nullptr;  // the zones in table order (the boundary pseudo-zones 0..3 are skipped)
    wb::shell::MemTable* Rows = nullptr;   // the plant rows of the three walks
    wb::shell::MemTable* Lookup = nullptr; // a second cursor over the same rows, for the inner loops
    const wb::kernel::KernelBuilding* Building = nullptr;
    bool Thousands = false; // "%.0n" with the thousands separator
};

// The source over a variant's calculated zones and plant rows and its kernel building.
TPlantDiagramSource PlantDiagramSourceOf(wb::project::TPrjTables2& tables, const wb::kernel::KernelBuilding& building,
                                         int projectKind, bool thousands);

// Fills the model with area a (1 hot water, 2 ventilation, 3 heating, 4 cooling). Both cursors
// are left at their ends; every object found is left in current. The lookups of a zone and of a
// unit with its distribution and their box values raise the kernel's error; every other kernel
// read is guarded per row (its text stays as far as it was written). An area outside 1..4 or a
// "Funktion" outside 0..6 raises EInternException.
void BuildPlantDiagram(TPlantDiagramModel& model, int area, const TPlantDiagramSource& source,
                       wb::kernel::CurrentKernelObjects& current);
// The same with the program's shared current objects.
void BuildPlantDiagram(TPlantDiagramModel& model, int area, const TPlantDiagramSource& source);

// The diagram of area of the project's variant (0..29) written as "temp.png" into folder (an
// earlier "temp.png" is removed first). Raises when the project has no DIN V 18599 calculation,
// the variant no tables or kernel building, on the kernel errors above (no picture then) and when
// the picture cannot be written.
void DrawPlantDiagram(wb::project::IReportProject& project, int area, int variant, const QString& folder, bool thousands);

} // namespace wb::report
