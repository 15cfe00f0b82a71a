#pragma once
// The table rules of the two DIN V 18599 windows (kind 3 residential, kind 2 non-residential),
// without widgets: the binding of the dataset events and field handlers to the shown variant's
// main tables, the boundary zones of every table set, and the insert, check, post, transfer and
// delete rules. What a rule asks of the window goes through IRulesWindow; the calculation stays
// the model's CalculateVariant hook.
#include "project/model/CarryTraits.h"
#include "project/model/ProjectModel.h"

#include <QList>
#include <QString>
#include <array>
#include <span>

namespace wb::project {
class TProjectServices;
}

namespace wb::window18599 {

using wb::shell::MemTable;

// The field handlers a binding names; the window supplies them.
enum class TFieldHandler { Formula, Uw, AufbauID, Wbruecken, WBVFaktor, UWert, FAufbauUw, Gtot };

// What the rules ask of the window.
class IRulesWindow {
public:
    virtual ~IRulesWindow() = default;
    // A Yes/No question; true for Yes.
    virtual bool Ask(const QString& text, const QString& title) = 0;
    // A box with an OK button.
    virtual void Message(const QString& text, const QString& title) = 0;
    // The synchronisation dialog: returns its choice (TCarryChoice) and ticks by list position
    // (1..29); withUnchanged shows its check box for unchanged fields.
    virtual int SyncDialog(bool withUnchanged, std::array<bool, 30>& ticked) = 0;
    // The rows selected in the grid of a table kind (components, windows, thermal bridges), in
    // selection order; 0 stands for a group row.
    virtual QList<int> SelectedIds(int tag) = 0;
    virtual void ClearSelection(int tag) = 0;
    virtual void SuspendGrid(int tag, bool suspended) = 0;
    // The caption of the shown tab ("Zonen", "Technik", "Beleuchtung", ...).
    virtual QString VisibleTab() = 0;
    virtual void BuildZonenTree() = 0;
    virtual void BuildETree() = 0;  // the circuit and generation-unit trees of "Technik"
    virtual void BuildETreeB() = 0; // the lighting tree
    virtual void ShowEnergiePage(int page) = 0; // pcEnergie: 0 "Kreise", 1 "Erzeugungseinheiten"
    virtual void SetTypSelectorsEnabled(bool on) = 0; // cbTyp and cbFunktion
    virtual void ShowTypPage(const QString& page) = 0; // nbTyp
    virtual void ResetEnergieFilter() = 0;     // cbEFilter to "(kein)"
    virtual void ResetBeleuchtungFilter() = 0; // cbFilterBeleuchtung to "(kein)" and its handler
    virtual void TabelleAfterScroll(MemTable& table) = 0;
    virtual void SonnenschutzChange(int selector) = 0; // rxdbcbSonnenschutz1..4
    // The summer simulation of the current room of the variant: the existing and the maximum
    // over-temperature degree hours (the room's values as they are when it did not run).
    virtual std::pair<double, double> RunSummerSimulation(int variant) = 0;
    virtual void BuildRoomComponents(int roomId, int variant) = 0;
    virtual void KomponentenChange() = 0; // cbKomponentenChange
    virtual void WbrueckenTabelleChange(MemTable& table) = 0;
    virtual void AddMessage(const QString& text, int level) = 0;
    virtual void CreateUndoStream(const QString& text) = 0;
    virtual wb::shell::FieldEvent FieldHandler(TFieldHandler h) = 0;
};

// The settings the rules read (the settings record of the window).
struct TRulesSettings {
    int SyncModus = 3;          // 1 never, 2 ask, 3 always
    bool BestandUmbau = false;  // the existing building is converted or refurbished
    bool OneZoneModel = false;  // non-residential: the simplified one-zone model is set
};

// Where the two kinds differ.
struct TKindTraits {
    int ProjectKind;
    std::array<bool, 12> Wired;       // by tag
    bool AngfFormula;                 // zone "ANGF"
    bool A5mFormula;                  // component "A5m"
    bool tD65NotRequired;             // window constructions
    bool OneZoneRefusal;
    bool RoomOwnedParts;              // components and windows owned by a room
    bool BulkUpdateOnPost;
    bool FrameShareNeedsMode;         // 40 % only in "Modus" 1 or 2
    std::array<bool, 12> DeletedInVariants;
    std::array<bool, 12> Transferred;
    const char* TypItems;             // cbTyp, ';'-separated
};
const TKindTraits& kindTraits(int projectKind); // 3 or 2 (anything else: 3)

// One row of the field-handler table.
struct TFieldBinding {
    int Tag;
    const char* Field;
    TFieldHandler Handler;
    int Kinds; // bit 1 << kind
};
std::span<const TFieldBinding> fieldBindings();

// Kind words of the undo texts by tag, post and delete.
QString kindWord(int tag, bool deleted);
// The name field of a kind ("Bezeichnung" or "Bauteilname").
QString nameField(int tag);

inline constexpr int kFirstZoneID = 4;
inline constexpr int kLastZoneID = 10000000;

struct TLoeschInfo {
    QString Name;
    int ID = 0;
    int BauteilNr = 0;
};

class TTableRules18599 {
public:
    // services: the construction results and window values (may be null: no component refresh).
    TTableRules18599(wb::project::TProjectModel& model, IRulesWindow& window, wb::project::TProjectServices* services);
    ~TTableRules18599();

    // Puts SetTableEvents and InitVariantTables into the model's hooks.
    void Install();

    TRulesSettings Settings;
    TLoeschInfo LoeschInfo;
    QList<int> LoeschIDs;
    bool NeueZone = false;
    int AlteBauteilNr = 0;
    int NeueBauteilNr = 0;
    std::array<bool, 30> SyncVarianten{};

    const TKindTraits& Traits() const { return kindTraits(m_model.ProjectKind); }

    // ---- binding
    void SetTableEvents(MemTable& table, bool attach);
    void InitVariantTables(int variant);
    // Unbinds the main tables of every variant and binds those of the one shown.
    void BindShownVariant(int variant);

    // ---- dataset events
    void TabelleBeforeInsert(MemTable& t);
    void TabelleNewRecord(MemTable& t);
    void TabelleBeforeChange(MemTable& t);
    void TabelleBeforePost(MemTable& t);
    void TabelleAfterPost(MemTable& t);
    void TabelleAfterCancel(MemTable& t);
    void TabelleBeforeDelete(MemTable& t);
    void TabelleAfterDelete(MemTable& t);

    // ---- helpers of the rules
    void RefreshComponent(int id);
    void DeleteRaumBauteile(int roomId, int variant);

private:
    wb::project::TPrjTables2& shown() const;
    int shownVariant() const { return m_model.CurrentVariant(); }
    bool isMain(MemTable& t) const;
    [[noreturn]] void refuse(const QString& text);
    void checkBeforePost(MemTable& t, bool mainRules);
    void recalc();
    void recalcAndUndo(MemTable& d, int id, const QString& undo);
    void multiRowEdit(MemTable& d, int id);
    void afterPostKind(MemTable& d, int id);
    void transfer(MemTable& d);
    int transferChoice(MemTable& d);
    void refresh(MemTable* t);
    QString postUndoText(MemTable& d) const;

    wb::project::TProjectModel& m_model;
    IRulesWindow& m_window;
    wb::project::TProjectServices* m_services;
    std::array<wb::project::TCarryTraits, 12> m_carry;
};

} // namespace wb::window18599
