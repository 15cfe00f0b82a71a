#pragma once
// The checks, defaults and derived fields of the residential tables' dataset events, without
// widgets: the window's handlers ask these and show the texts they return.
#include <QList>
#include <QString>
#include <functional>

namespace wb::shell {
class MemTable;
}
namespace wb::project {
class TPrjTables2;
class TProjectModel;
struct TCarryTraits;
}

namespace wb::window4108 {

// What an insert depends on.
struct TInsertCounts {
    int variant = 0;
    int zones = 0;               // zones inside the key range (no boundary zones)
    int constructions = 0;
    int windowConstructions = 0;
    int components = 0;
};
TInsertCounts insertCounts(wb::project::TPrjTables2& s, int variant);
// The refusal of a new record of table kind tag, empty when it may be inserted.
QString insertRefusal(int tag, const TInsertCounts& c);

// A new record: ID and the kind's defaults. recordCount: the table's records before the insert.
// existingBuilding/mode: the calculation settings (frame share 40 % for existing buildings in
// modes 1, 4 and 6).
void applyNewRecordDefaults(wb::shell::MemTable& t, int id, int recordCount, bool existingBuilding, int mode);

struct TPostContext {
    bool inserting = false;
    // Typ of the component type with that "Nr.", -1 when there is none.
    std::function<int(int nr)> componentTypeGroup;
    // A hint for the message log.
    std::function<void(const QString&)> hint;
};
// Checks and completes the posted row of t (a main table of s); returns the refusal, empty when
// the post may go on.
QString checkBeforePost(wb::project::TPrjTables2& s, wb::shell::MemTable& t, const TPostContext& c);

// A thermal bridge's loss in W/K.
double bridgeLoss(double length, int count, double factor);
void updateBridgeLoss(wb::shell::MemTable& bridges);

// The refusal of deleting the current row of t, empty when it may be deleted.
QString deleteRefusal(wb::project::TPrjTables2& s, wb::shell::MemTable& t, int variant);

// A window's frame share, panel share and Uw again from its own values and the window
// constructions of s (window: a window cursor of s in edit or insert); each is written only when
// it differs from the stored value by more than 0.0001, with its change hook detached meanwhile.
// Returns whether anything was written.
bool rederiveWindow(wb::project::TPrjTables2& s, wb::shell::MemTable& window);
// A new window without a Uw of its own takes its construction's: computed from the window's
// geometry and the construction's material values as the Uw dialog does, else the construction's
// standard Uw; the value is then the window's own (UwMemoUsed stays off). Returns whether Uw was
// written.
bool takeConstructionUw(wb::project::TPrjTables2& s, wb::shell::MemTable& window);
// Every window of component componentId takes its zones, orientation and inclination (through the
// window twin); returns the windows written.
int windowsFollowComponent(wb::project::TPrjTables2& s, int componentId);

// How a master-data record of a table tag is carried into the variants: plant entries whole with
// their own SBNr and Bereich, components appended under the variant's strand, areas and strands
// never appended; windows re-derived after a field-by-field write. nullptr: the plain traits.
const wb::project::TCarryTraits* carryTraits(int tag);

// One record synchronised by hand (the synchronise buttons of the pages), current row of the
// current variant's table of tag: reset to the master data's record, or carried into the
// variants of targets (numbers; overwritten or appended). confirm: the OK/Cancel box of a reset
// of the whole plant (technikAll), ask: the Yes/No question of a record the master data lack
// (its delete runs through the table's events). Returns the refusal text ("" when done or
// declined); written tells whether anything changed.
struct TSyncEntryRequest {
    bool reset = true;
    bool technikAll = false;
    QList<int> targets;
    std::function<bool(const QString&)> confirm, ask;
};
QString syncEntry(wb::project::TProjectModel& m, int variant, wb::shell::MemTable& table, const TSyncEntryRequest& r,
                  bool& written);
// "Zone Wohnen" …: the description of the undo entry "Rückgängig Synchronisieren: " + this.
QString syncDescription(wb::shell::MemTable& table);

// The undo text of a delete of several rows: "3 Bauteile gelöscht;17".
QString multiDeleteText(int tag, int count, int lastId);
// Whether rows of that kind are edited and deleted together when several are selected.
bool multiRowKind(int tag);

} // namespace wb::window4108
