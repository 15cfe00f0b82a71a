#pragma once
// The rules of the window's tab pages without widgets: the zone check list and its stored text,
// the detail panels' fixed width, B' of a ground slab, the ventilation's default air change, the
// enabling of master-data and variant controls, the output commands and the dialog launchers as
// tables.
#include "window18599/model/WindowState.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

namespace wb::window18599 {

// ---- zone check list

// The stored text of the ticked items (tag, ticked) in list order: ";" and each ticked tag with
// ";"; a hidden list stores ";".
QString ZoneListOfChecks(bool listVisible, const std::vector<std::pair<int, bool>>& items);
// The ticks of items (tags in list order) for a stored text: an item is ticked exactly when
// ";" + tag + ";" occurs; a null value changes nothing (nullopt).
std::optional<std::vector<bool>> ZoneChecksOfList(const QVariant& value, const QList<int>& tags);

// ---- detail panels

inline constexpr int kDetailPanelWidth = 441;
// A splitter accepts a new size of its detail panel only when it is the panel's width.
inline bool DetailSplitterCanResize(int newSize) { return newSize == kDetailPanelWidth; }
// A grid's double-click opens the collapsed panel (440 pixels or less).
inline bool DetailPanelCollapsed(int width) { return width <= kDetailPanelWidth - 1; }

// ---- small field rules

// B' := ABoden / (0,5 x PBoden) when both exceed 1; nullopt writes nothing.
std::optional<double> BStrichOf(double aBoden, double pBoden);
// The text of the default air change of the mechanical ventilation.
QString DefaultAirChangeText(bool demandDependent);

// ---- enabling by master data or variant

enum class TEnableWhat { Enabled, Visible, MultiSelect, ChildrenEnabled };
struct TControlState18599 {
    QString Control;
    TEnableWhat What;
    bool On;
};
struct TEnableFacts18599 {
    bool Master = true;
    bool SimpleOeko = false;  // "UseSimpleOeko" of the project
    bool ISFP = false;        // "UseISFP"
    int Modus = 1;            // the project's "Modus"
    bool Experimental = false;
    bool CopyAlways = false;  // the program's setting of the copy buttons
    int VariantNames = 1;     // entries of the variant name list (master data included)
};
// The economy controls: the project group (its children with tag >= 0), the variant panel and
// the single controls.
std::vector<TControlState18599> OekonomieStates18599(const TEnableFacts18599& f);
// The master-data controls, the economy controls included.
std::vector<TControlState18599> StammdatenStates18599(const TEnableFacts18599& f);

// ---- output commands

enum class TOutputNeed18599 { None, Composition, ComponentPage, SummerPage };
struct TOutputCommand18599 {
    const char* Command; // the window's command of the main window
    const char* Handler; // the output caller (prefix and kind)
    TOutputNeed18599 Need;
    bool Results = false; // writes the kernel's results: a failed calculation shows its error instead
};
const std::vector<TOutputCommand18599>& outputCommands18599();
const TOutputCommand18599* outputCommand18599(const QString& command);
inline constexpr auto kNoCompositionText = "Es sind noch keine Berichtbausteine zum Erstellen des Berichtes ausgewählt.";
// The detail results need a calculated variant.
inline bool DetailResultsAvailable(double primaryAnnual) { return primaryAnnual > 0.001; }

// ---- zone tree

// The footer of the zone tree: only nodes whose "tlIsZone" is 1 count (kind 2 sums "tlAngf" for
// the area, kind 3 "tlAwohn").
struct TZoneTreeSums18599 {
    int Zones = 0;
    double Ve = 0, V = 0, A = 0;
};
TZoneTreeSums18599 ZoneTreeSums18599(const std::vector<TTreeNode>& nodes, bool nonResidential);

// ---- dialog launchers

// Steps a launcher runs around its dialog.
enum TLaunchStep18599 : unsigned {
    lsMarkIfUnposted = 1u << 0,      // the project record has unposted changes: modified
    lsPostAll = 1u << 1,             // every table posted first
    lsProjectEdit = 1u << 2,         // the project record in edit mode
    lsMarkAfterIfUnposted = 1u << 3, // afterwards: unposted changes mark modified
    lsRecalc4 = 1u << 4,             // afterwards the variant from stage 4 (also after an exception)
    lsReloadHumidity = 1u << 5,      // afterwards the climate's monthly humidity
    lsShowResults = 1u << 6,         // afterwards the results again (also after an exception)
    lsMarkModified = 1u << 7,        // after the dialog: modified
    lsResourceMessage = 1u << 8,     // exhausted window resources give their message
};
struct TLauncher18599 {
    const char* Handler;
    const char* Control;
    const char* Caption;
    const char* Page;    // the page holding the control
    const char* Dialog;  // the dialog opened ("" for an operation of the window)
    const char* Bound;   // the data bound to it
    unsigned Steps;
    int Tag = 0;         // the copy buttons' kind
};
const std::vector<TLauncher18599>& launchers18599();
const TLauncher18599* launcher18599(const QString& control);
inline constexpr auto kNoResourcesText =
    "Windows hat keinen Speicher mehr für dieses Fenster\n\rSchließen Sie ein anderes Fenster und versuchen Sie es nochmal!";

// The name field focused after a copy, by the copy button's tag ("" for none).
QString CopyFocusField18599(int tag);

} // namespace wb::window18599
