#pragma once
// Plausibility checks of a non-residential variant's building services: the rows themselves before
// the kernel run (circuits with a transfer, units with a generator, air-handling coverages) and the
// zones' coverage after it. Errors raise EGUIException with the program's text; warnings go to the
// callback at level 2.
#include "kernel18599/coupling/KernelVariants.h"

#include <QString>

#include <functional>
#include <vector>

namespace wb::shell {
class MemTable;
}

namespace wb::window18599::nwg {

// One building-services row as the checks read it.
struct TServiceRow {
    int ID = 0, Typ = 0, Funktion = 0, SubTyp = 0, SBNr = 0, UID = 0;
    int EEH1ID = 0, EEH2ID = 0, EEH3ID = 0, UDeckung = 0;
    QString Bezeichnung;
};

// The rows of a services table in table order (missing fields read 0); the cursor is left where it was.
std::vector<TServiceRow> serviceRowsOf(wb::shell::MemTable& table);

using TWarn = std::function<void(const QString& text, int level)>;

// The check before the kernel run, rows in table order; the first error raises.
void checkServiceRows(const std::vector<TServiceRow>& rows, const TWarn& warn);

// The check after the kernel run over the first `Anzahl` zones. In the simplified procedure a
// usage "NutzungSimple" of 0, 1 or 5 clears the zones' hot-water demand first.
void checkZoneCoverage(wb::kernel::TZDaten& zones, bool simplified, int nutzungSimple, const TWarn& warn);

} // namespace wb::window18599::nwg
