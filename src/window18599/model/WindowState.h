#pragma once
// The record-dependent state of the DIN V 18599 windows, without widgets: one run of
// TabelleAfterScroll yields a TViewState (texts, visibility, enabled states, comparison marks,
// formula marks) that the window puts on its controls by objectName. The comparison with the
// master data follows the catalogue table; the zone and lighting trees are plain node models.
#include "project/model/ProjectModel.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <span>
#include <vector>

namespace wb::window18599 {

using wb::shell::MemTable;

// The usage profiles of a residential zone: the kernel's id and the name the window shows.
struct TResidentialProfile {
    const char* Id;
    const char* Name;
};
inline constexpr TResidentialProfile kResidentialProfiles[] = {{"w01_ResidentialBuilding_EFH", "Einfamilienhaus"},
                                                                {"w02_ResidentialBuilding_MFH", "Mehrfamilienhaus"}};

enum class TLook { Window, Face, Caption, ParentFont };
enum class TCompareRule { Text, Number, Exact, Integer, Flag, Uw, UwFlag, ResetOnly };

// One row of the comparison catalogue: fields and their controls in the same order.
struct TCompareRow {
    int Tag;
    const char* Fields;   // ';'-separated ("" for reset-only rows)
    const char* Controls; // ';'-separated
    TCompareRule Rule;
    TLook Look;
    int Kinds; // bit 1 << kind
};
std::span<const TCompareRow> compareCatalogue();

// One row of the formula-mark labels: table name, flag field, labels.
struct TLabelRow {
    const char* Labels; // ';'-separated (one or two)
    const char* Table;
    const char* Flag;
    int Kinds;
};
std::span<const TLabelRow> labelTable();

// One take-off of a formula-backed value, by the tag of the control that opens it.
struct TTakeoffEntry {
    int Tag;
    const char* Control;
    const char* Label;
    int Kinds;
    const char* Table;  // variant table, or "VariantenTabelle" of the project
    const char* Value;  // the field the sheet writes
    const char* Flag;
    const char* Memo;
    int SheetKind;      // 1 area, 2 volume, 3 floor area, 4 length, 5 cost per area, 6 cost
    const char* Caption;
    const char* NameField; // appended to the caption ("" none)
    bool ZoneName;         // the name comes from the current zone
};
std::span<const TTakeoffEntry> takeoffTable();
const TTakeoffEntry* takeoffEntry(int projectKind, int tag);

// One value field whose overwrite asks about its take-off table.
struct TSpreadField {
    const char* Table;
    const char* Field;
    const char* Label;
    const char* Flag;
    const char* Memo;
    int Kinds;
    bool UwDialogOnly;
    int SheetKind;
};
std::span<const TSpreadField> spreadFields();

// What the take-off operations ask of the window.
struct TTakeoffHooks {
    // The sheet shown modally on lines (it may write value meanwhile); true for OK.
    std::function<bool(int sheetKind, const QString& caption, wb::shell::Field value, QStringList& lines)> RunSheet;
    // The sheet created and freed unshown: its rows evaluated and their sum written into value.
    std::function<void(int sheetKind, wb::shell::Field value, const QStringList& lines)> EvaluateSheet;
    std::function<bool(const QString& text, const QString& title)> Ask;
    std::function<bool()> UwDialogOpen;
    std::function<void()> ShowUwDialog;
    // Re-binds the handler of a window field after a derived write (SpreadFlaecheChange, UwChange).
    std::function<wb::shell::FieldEvent(const QString& field)> HandlerOf;
};

// The orientation abbreviation of a code 0..9 ("" outside).
QString AusrichtungKuerzel(int code);

struct TControlMark {
    TLook Look = TLook::Window;
    bool Marked = false;
};

struct TViewState {
    QMap<QString, QString> Texts;     // labels and edits by objectName
    QMap<QString, bool> Visible;
    QMap<QString, bool> Enabled;      // absent: unchanged (the sync buttons as well)
    QMap<QString, TControlMark> Marks;
    QMap<QString, bool> Blue;         // formula marks: blue (true) or the window-text colour
};

inline constexpr int kMarkRed = 254, kMarkGreen = 233, kMarkBlue = 169;

// The page handlers and settings a run reads from the window.
class IStateWindow {
public:
    virtual ~IStateWindow() = default;
    virtual void ZoneConditionChange() = 0;
    virtual void KomponentenChange() = 0;
    virtual void SonnenschutzChange(int selector) = 0;
    virtual void RaumDataSourceDataChange() = 0;
    virtual void ArtificialLightingModeChange() = 0;
    virtual void VerglasungChange() = 0;
    // The check mark of an item of the settings tree (positions from 0).
    virtual bool ConfigItemChecked(int index) = 0;
    virtual int LuftvolumenModus() = 0;
    // "strName" of the usage profile with that "strObjectID" ("" when none).
    virtual QString UsageProfileName(const QString& id) = 0;
    virtual bool DebugSwitch() { return false; }
    virtual void AddMessage(const QString&, int) {}
};

// A node of a tree: the text, cells by column name, the node's data, grey text and children.
struct TTreeNode {
    QString Text;
    QMap<QString, QString> Cells;
    QVariant Data;
    bool Grey = false;
    std::vector<TTreeNode> Children;
};

class TWindowState18599 {
public:
    TWindowState18599(wb::project::TProjectModel& model, IStateWindow& window);

    // Set on the raising dataset at the end of every run (the window's own AfterScroll).
    wb::shell::DataSetEvent AfterScrollHandler;

    TViewState TabelleAfterScroll(MemTable& dataset);
    // The formula marks and the approximated air volume (swallows every error).
    void ooChange(TViewState& state);
    // "Verlust" of the current bridge of the shown variant; spread: the take-off check for "Länge".
    void WbrueckenTabelleChange(const wb::shell::Field* field, const std::function<void(wb::shell::Field&)>& spread = {});

    TTakeoffHooks Takeoff;
    // Opens the take-off of the control with tag (its shown text: controlText); label colours and
    // the control to focus go into state. False for a tag without a take-off.
    bool SpreadEditClick(int tag, const QString& controlText, TViewState& state, QString* focus = nullptr);
    // The change handler of the formula-backed value fields.
    void SpreadFlaecheChange(wb::shell::Field field, TViewState& state);

    std::vector<TTreeNode> BuildZonenTree();
    std::vector<TTreeNode> BuildETreeB();

private:
    int kind() const { return m_model.ProjectKind == 2 ? 2 : 3; }
    bool handled(int tag) const;
    void immediate(MemTable& ds, TViewState& s);
    void variantView(int tag, TViewState& s);
    void masterView(int tag, TViewState& s);
    void resetLooks(int tag, TViewState& s, bool marked);
    void compare(int tag, MemTable& master, MemTable& variant, TViewState& s);

    wb::project::TProjectModel& m_model;
    IStateWindow& m_window;
};

} // namespace wb::window18599
