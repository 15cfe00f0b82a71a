#pragma once
// The calculation settings of the DIN V 18599 windows without widgets: the rows of the settings
// tree of each kind, reading the tree into the settings record (ApplyConfigItems), showing the
// record in the tree (ShowConfigItems), the mode from the ticked items, the pending rule and the
// memo lines of a mode change and the mode-dependent controls as a rule table (UpdateModusControls).
#include "project/model/CheckTreeRows.h"
#include "window18599/file/ProjectFile18599.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

namespace wb::window18599 {

// The rows of the tree "Config": 42 for kind 3, the non-residential layout for kind 2.
const std::vector<wb::project::TCheckTreeRow>& configTreeRows18599(int kind);

// The items of a mode (a mode counts as ticked when all its items are); empty for other values.
std::vector<int> modeItems18599(int kind, int mode);
bool isModeItem18599(int kind, int item);
// "Modus" from the ticked items, the last match winning; fallback when none matches.
int modeFromItems18599(int kind, const wb::project::TCheckTreeState& tree, int fallback);
// A mode change is pending: item is a mode item and the items of the mode are no longer all
// ticked. A mode without items (0, 2, > 7) never has one pending.
bool modeChangePending18599(int kind, const wb::project::TCheckTreeState& tree, int item, int modus);

struct TModeChangeFacts18599 {
    int anModus = 0;
    bool climateOnFirst = true;
};
// The memo of the mode-change dialog: an empty first line, then the item's lines.
QStringList modeChangeLines18599(int item, const TModeChangeFacts18599& facts);

// The tree into the record (what ApplyConfigItems stores; the climate and controls are the
// window's). sync 1..3 from the radio buttons, 0 keeps it. For kind 2 also "Modus" of the ticked
// mode item (modus is updated).
void readTree18599(int kind, wb::project::TCheckTreeState& tree, TConfig18599& config, int& modus, int sync);
// The record and the mode into the tree; a stored 2 of kind 3 is shown as 1 (modus is updated).
// Values outside their ranges tick nothing.
void showTree18599(int kind, wb::project::TCheckTreeState& tree, const TConfig18599& config, int& modus);
// The record of a new window: the tree's defaults read, EnEV 2014.
TConfig18599 newConfig18599(int kind);

// ---- mode-dependent controls
enum class TModusClimate { Same, Reference, Free };
struct TModusEffects {
    bool changed = false;            // false: the mode changes nothing
    TModusClimate climate = TModusClimate::Same;
    QMap<QString, bool> Enabled;     // controls and "item:N" of the tree
    QMap<QString, bool> Visible;
    QMap<QString, QString> Texts;    // labels
    QMap<QString, QString> Hints;
    QString Filter;                  // of the component-proof cases ("" unchanged)
    QString StatusText, DockCaption; // panel 5 and the EnEV dock
};
struct TModusFacts18599 {
    bool item22 = false, item23 = false;
    int denaMode = 0;
    bool zoneConditioned = false; // static system or air conditioning of the current zone set
    bool experimental = false;
    int calcModus = 1;
    QString enevVersion = QStringLiteral("EnEV 2014");
};
// One row of the rule table: the control and its state in modes 1/6, 3, 4, 5, 7.
struct TModusRow18599 {
    const char* Controls; // ';'-separated; "item:N" for a tree item
    const char* States;   // five codes: E enabled, D disabled, = same, S shown, H hidden,
                          // a enabled with item 22 ticked, b enabled unless item 23 ticked,
                          // c enabled unless item 22 ticked, k mode 6 only, z with a conditioned zone,
                          // d with item 22 and DENAMode 2, m with DENAMode 2, x disabled when CalcModus 6
};
const std::vector<TModusRow18599>& modusRows18599();
TModusEffects modusEffects18599(int modus, const TModusFacts18599& facts);
// The tree items of the effects put on the tree.
void applyTreeEffects18599(wb::project::TCheckTreeState& tree, const TModusEffects& effects);

} // namespace wb::window18599
