#pragma once
// Synchronising one record of the shown variant: reset to the master data (or deletion when the
// master data lack it) or transfer into ticked variants, per table tag; the building services'
// circuit rules and the reset of all building services; recalculation and the undo entry.
#include "window18599/model/TableRules.h"

#include <QString>
#include <array>
#include <functional>

namespace wb::window18599 {

// The answer of the sync dialog.
struct TVarSyncAnswer {
    bool Ok = false;
    bool Reset = true;                // rbReset, else rbTransfer
    std::array<bool, 30> Ticked{};    // by variant number (transfer)
};

struct TVarSyncContext {
    bool eixTechnik = false;          // "bei Technik immer alle Änderungen aufheben"
    std::function<void()> ooChange;   // the field-change reaction with 0
};

// The row of a tag: the undo text and the name field ("Zone ", "Bezeichnung"); nullptr when none.
struct TSyncRow {
    int tag;
    const char* text;
    const char* nameField;
    bool nonResidentialOnly;
};
const TSyncRow* syncRow(int tag);

// VarSyncClick of the button with `tag`, the dialog already answered. Returns false when nothing
// ran (dialog cancelled, refusals that end the command).
bool VarSyncClick(wb::project::TProjectModel& m, TTableRules18599& rules, IRulesWindow& w, int tag,
                  const TVarSyncAnswer& answer, const TVarSyncContext& c);

} // namespace wb::window18599
