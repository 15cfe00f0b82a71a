#pragma once
// Exchange of plant data with the plant database: a stored plant taken into an area of the
// variant (strand st, keep flags, service filter) and an area, strand or component stored as a
// new database plant; the category filter of the database list; the thermal-bridge take-over.
#include <QString>

#include <array>
#include <functional>

namespace wb::shell {
class MemTable;
}

namespace wb::window4108 {

// Whether the catalogue's kind (Typ, Funktion, SubTyp) is an existing-plant kind; false for
// kinds the catalogue does not hold.
using KindIsExisting = std::function<bool(int typ, int funktion, int subTyp)>;

// The three strand st (hot water, ventilation, heating at 0..2) with their keep flags.
struct TStrandSlots {
    std::array<int, 3> strand{};
    std::array<bool, 3> keep{true, true, true};
    int filter = 0; // service whose components are taken, 0 all
};

struct TPlantTarget {
    bool newArea = false;      // RadioButton2
    int area = 0, strand = 0;  // Ber, Str (0: none)
    bool deleteEntries = true; // cbDeleteEntrys
    int hkTemp = 3;            // HKTemp of the database plant (< 0: none)
};

// Steps 3 to 5 of taking a plant: the area (existing or "neuer Bereich") and its strand st in
// the plant table, strands emptied or created. Throws EGUIException "Es muß ein Bereich angegeben
// werden!" without an area. Returns the st; *area gets the area's ID.
TStrandSlots PreparePlantTarget(shell::MemTable& plant, const TPlantTarget& target, const std::function<int()>& nextId,
                                int* area);

// Copies the visible rows of the database plant's detail table into the area under the slot
// strands (skipping other services than a non-zero filter), then deletes the slot strands left
// without a component whose keep flag was cleared.
void HeizungUebernehmen(shell::MemTable& plant, shell::MemTable& detail, int area, TStrandSlots& st,
                        const KindIsExisting& existing, const std::function<int()>& nextId);

// The filter text of the database list: "KatTW = n", "KatL = n", "KatH = n" joined with " and "
// for each category above 0; empty for none.
QString plantCategoryFilter(int katTW, int katL, int katH);

// The IDs of the rows stored for the selected row (table order): the components (Funktion 3..6)
// of an area (by Bereich) or of a strand (by SBNr), or the component itself; empty when there is
// nothing to store. An area with two strands of one service throws EGUIException.
std::vector<int> plantRowsForDatabase(shell::MemTable& plant, int selectedId);

// Appends the current plant row as a detail row of the database plant plantId.
void CopyComponentToDatabase(shell::MemTable& plant, shell::MemTable& detail, int plantId);

// Stores the rows of plantRowsForDatabase as a new database plant (Bezeichnung, Beschreibung);
// its ID, or 0 when there was nothing to store (nothing written).
int StorePlantInDatabase(shell::MemTable& plant, shell::MemTable& master, shell::MemTable& detail, int selectedId,
                         const QString& name, const QString& description);

extern const char* const kNothingToStoreText;

// A thermal bridge of the catalogue's current row with the picked psi value into the current
// row of the variant's thermal-bridge table.
void TakeThermalBridge(shell::MemTable& bridges, shell::MemTable& catalogue, double psi);

} // namespace wb::window4108
