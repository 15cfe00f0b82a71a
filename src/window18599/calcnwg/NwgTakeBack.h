#pragma once
// The take-back of a non-residential kernel run into the variant's plain records: the EnEV
// results with the permitted values, the values of the free calculation, the monthly sums, the
// lighting categories and window reduction factors of the zones, the certificate's air-handling
// entries, the reference building's CO2 and the energy by service and carrier. Later steps read
// only these records.
#include "kernel18599/coupling/KernelVariants.h"
#include "project/economy/TProjectEconomy.h"
#include "project/model/PlantLists.h"
#include "window18599/calcnwg/NwgChecks.h"

#include <optional>
#include <vector>

namespace wb::shell {
class MemTable;
}

namespace wb::window18599::nwg {

using wb::kernel::KernelBuilding;
using wb::project::TVarErgebnis;

// The EnEV results of building b (reference building ref, may be null) with the permitted values
// by KfW setting and requirement level. Every failure is caught: the fields read so far keep their
// values, the warning "Interner Fehler: ReadEnEVResults" is logged and false returned.
bool ReadEnEVResults(const KernelBuilding& b, const KernelBuilding* ref, bool kfw, int level, TVarErgebnis& e,
                     const TWarn& warn);

// The free calculation: geometry, envelope value, HTIst, Qp and Qf of the building itself.
void ReadFreeResults(const KernelBuilding& b, TVarErgebnis& e);

// Monthly final energy with its annual sum times `factor`.
void ReadMonthlySums(const KernelBuilding& b, TVarErgebnis& e, double factor);

// The reduction factors of one window row as the zone step found them; a factor the kernel has
// not computed is empty and leaves the row's value as it is.
struct TWindowFactors {
    int ID = 0;
    std::optional<float> Z, zSo;
};

// The zones "z_" + ID: lighting categories and the halogen/indirect lighting area into the zone
// data, the windows' reduction factors (outside [0, 1]: 0.9) into `windows`. A lighting domain whose
// method kind the kernel has not computed counts as a kind without categories. A window without a
// name raises EGUIException; the kernel's error of a missing zone passes on. Returns the halogen area.
double ReadZonesAndWindows(const KernelBuilding& b, const std::vector<int>& zoneIds, wb::kernel::TZDaten& zdaten,
                           std::vector<TWindowFactors>& windows);
// Writes "Z" and "zSo" into the rows of the windows table found by "ID" (others are left out).
void WriteWindowFactors(wb::shell::MemTable& calcFenster, const std::vector<TWindowFactors>& windows);

// The air-handling units of b into the certificate list ("BJKlima" as the year).
void ReadAirHandlingEntries(const KernelBuilding& b, int bjKlima, wb::project::TPlantLists& lists);

// How a carrier id of the kernel becomes a carrier code and its emission factor.
struct TCarrierEnv {
    std::function<int(const QString& kernelId)> carrierOf;       // raises EWarmbauException when unknown
    std::function<std::optional<double>(int carrier)> emission;  // "EmCO" + n of the project, g/kWh
    std::function<double(int carrier)> factor;                   // the program's carrier factor
};

// CO2 of the reference building (t/a); unknown carriers, missing emission fields and zero
// factors are warned about and left out.
float ReferenceCO2(const KernelBuilding& ref, const TCarrierEnv& env, const TWarn& warn);

// Energy by service, by carrier (with CO2) and the reference building's values into e.
void ReadEnergyResults(const KernelBuilding& b, const KernelBuilding* ref, const TCarrierEnv& env, TVarErgebnis& e,
                       const TWarn& warn);

} // namespace wb::window18599::nwg
