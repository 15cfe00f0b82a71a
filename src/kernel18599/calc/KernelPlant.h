#pragma once
// The plant behind the zone balance: heating, hot-water, cooling and ventilation circuits with their
// emission, distribution and storage losses, the generation units and their generators, renewable
// electricity, final and primary energy per service and carrier. Monthly; the method and what it
// leaves out are in README.md beside this file.
#include "kernel18599/calc/KernelCalculation.h"

#include <QHash>
#include <array>
#include <map>

namespace wb::kernel::calc {

using Months = std::array<double, 12>;

inline constexpr double kHeatedSpace = 20;        // °C around pipes in heated space
inline constexpr double kDhwPipeTemperature = 55; // °C mean of hot-water pipes

// Heat the plant gives off inside the envelope (kWh per month) by zone name, from the last pass.
struct PlantHeat {
    std::map<QString, Months> byZone;
};

// The primary-energy factor of a carrier: the kernel file's non-renewable factor; electricity 2.4
// unless the building calculates with the factor from 2016 (the table's 1.8); a CHP key
// ("cogen_" + generator name) takes the factor of the generator's fuel.
double primaryFactor(const KernelDatabase& db, const KernelBuilding& b, const QString& carrier);

// The CO2 emission factor of a kernel carrier id in kg per kWh of final energy (the carrier table's
// g/kWh; a CHP key "cogen_" + generator takes its fuel's); 0 where the table gives none.
double emissionFactor(const KernelDatabase& db, const KernelBuilding& b, const QString& carrier);

// The display name of a kernel carrier id (the carrier table's "strName"; a CHP key takes its
// fuel's); empty where the table has none.
QString carrierName(const KernelDatabase& db, const KernelBuilding& b, const QString& carrier);

// Runs the plant on a building whose zone balance is done; sets the results of circuits, units,
// generators, PV systems, zones and the building. Missing inputs are warnings
// ("P1_Calculator_Warning") naming object and attribute; the object then counts as loss-free.
PlantHeat calculatePlant(KernelBuilding& building, const KernelDatabase& db, KernelEventSource& events,
                         const KernelClimate& climate);

// A fallback of the plant: a value counted without losses or on a fallback in place of an input not
// given. The warning ("P1_Calculator_Warning" 10, origin the object, detail the input, text what is
// counted instead) and the building's list entry (its result `LossFree`, qualifier "object/input",
// "name (input): what", the object by its display name (plantObjectName), the input in German
// (fallbackInputName)).
void warnFallback(KernelBuilding& building, KernelEventSource* events, const KernelObject& o, const QString& attr,
                  const QString& what);
// The display name of a plant object: its description, its kernel name where it has none.
QString plantObjectName(const KernelObject& o);
// The German name of an input a fallback names ("AuxiliaryPower": "Hilfsleistung"); the attribute's
// own name where the table has none.
QString fallbackInputName(const QString& attr);

// What the last plant calculation counted without losses or on a fallback value, one line per object
// and input (the text of warnFallback), sorted; of one object and the objects it holds when
// given; empty when nothing fell back. Documents list them under "Ohne Verluste gerechnet:"
// (kLossFreeHeading).
QStringList lossFreeItems(const KernelBuilding& building, const KernelObject* of = nullptr);
inline constexpr const char* kLossFreeHeading = "Ohne Verluste gerechnet:";
// The items under the heading, one a line, as windows show them; empty without items.
QString lossFreeText(const QStringList& items);

// The heating and hot-water distribution's heat inside the envelope for a balanced building (the
// iteration's plant function); no events.
PlantHeat plantHeatInside(const KernelBuilding& building, const KernelClimate& climate);

// The keys of a kind's read-back slots (its keyed result role "Value", slot 1 first), from the
// "slots" of resources/schema/kernel_component_results.json; empty for a kind without slots.
const QStringList& componentSlots(const QString& kind);

// The attribute a read-back slot key carries: its "inputs" entry, else the key itself.
QString componentSlotAttribute(const QString& key);

// Balance with the plant's uncontrolled heat, then the plant (the engine's calculation).
void calculateBuilding(KernelBuilding& building, const KernelDatabase& db, KernelEventSource& events,
                       const KernelClimate& climate);

} // namespace wb::kernel::calc
