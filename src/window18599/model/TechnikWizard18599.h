#pragma once
// The building-services wizard's caller without widgets: what the dialog is given (the areas that
// hold rows, the real zones, the cooling choice by mode) and the rows its answers create in the
// shown variant's building-services table.
#include "window18599/dialogs/WizardModel.h"

#include <QList>
#include <QString>

#include <functional>
#include <vector>

namespace wb::shell {
class MemTable;
}

namespace wb::window18599 {

struct TTechnikWizardPrep {
    bool noDataTW = true, noDataH = true, noDataRLT = true, noDataK = true;
    std::vector<wb::w18599::ZoneItem> zones; // real zones (ID >= 4) by ID
    bool showModeK = false;                  // kind 2 unless the mode excludes cooling
    bool showNoKNote = false;
};
// kind 3 or 2; modus: the project's calculation mode; oneZone: the settings item 10 is ticked.
TTechnikWizardPrep PrepareTechnikWizard(int kind, wb::shell::MemTable& energie, wb::shell::MemTable& zones, int modus,
                                        bool oneZone);

// Why the answers cannot be built (empty: they can): a lookup answer naming no row of the table,
// a new circuit without a ticked zone.
QString TechnikWizardRefusal(int kind, const wb::w18599::WizardAnswers& a, wb::shell::MemTable& energie);

struct TTechnikWizardResult {
    QList<int> removed; // IDs deleted first (rbNew1, reference technology)
    QList<int> added;   // IDs of the new rows in order
    QString undoText;   // "Technik: Anlagenassistent;" + the first new ID
};
// Builds the rows of the answers (refused answers throw EGUIException before anything changes).
// The reference technology serves every zone of `buildingZones` (the real zones of the building).
// The caller brackets the call in one bulk update and records the undo entry.
TTechnikWizardResult BuildTechnikWizardRows(int kind, const wb::w18599::WizardAnswers& a, wb::shell::MemTable& energie,
                                            const std::function<int()>& nextId,
                                            const std::vector<wb::w18599::ZoneItem>& buildingZones);

// A reference plant stored by an earlier wizard without hand-overs (its circuits named as the
// wizard names them, none with a hand-over row) gets one per zone of `zones`, as the wizard now
// builds it. Returns the number of rows added.
int CompleteReferencePlant(int kind, wb::shell::MemTable& energie, const std::vector<wb::w18599::ZoneItem>& zones,
                           const std::function<int()>& nextId);

} // namespace wb::window18599
