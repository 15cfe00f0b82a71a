/*
 * Builds a small project in memory and lets a test act on it as a user would, with no widgets
 * involved. Project owns the model, the window, the services and the rules, and its constructor
 * fills variant 0 and the numbered variants with the same rows before the rules are bound to
 * variant 0. A test then scripts the window's answers, calls show to choose a variant and edit,
 * insert or remove to change it, and reads the outcome from the tables, from the window's records
 * and from Calcs. Host supplies the services with neutral answers.
 */
#pragma once
// A DIN V 18599 project with master data and variants built row by row (not by the rules), the
// rules installed and a scripted window that records what the rules ask of it.
#include "project/services/TProjectServices.h"
#include "window18599/model/TableRules.h"

#include <QMap>
#include <QStringList>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace wbtest::rules18599 {

using wb::project::TPrjTables2;
using wb::project::TProjectModel;
using wb::shell::MemTable;
using wb::window18599::IRulesWindow;
using wb::window18599::TFieldHandler;
using wb::window18599::TTableRules18599;

using Values = std::initializer_list<std::pair<const char*, QVariant>>;

// Writes the fields in the order listed. It neither opens nor posts the row, so the caller must
// have called edit or append first. Names go through fromUtf8 because some, such as "Länge", are
// not ASCII.
inline void setValues(MemTable& t, Values values)
{
    for (const auto& [f, v] : values)
        t.fieldByName(QString::fromUtf8(f)).setValue(v);
}

// For filling tables: the results of append and post are not looked at. Where a test needs to see
// a refusal, Project::insert returns it.
inline void addRow(MemTable& t, Values values)
{
    t.append();
    setValues(t, values);
    t.post();
}

inline QVariant at(MemTable& t, int id, const char* field)
{
    return t.lookup(QStringLiteral("ID"), {id}, QString::fromUtf8(field));
}

// The members are of two sorts. Answers, SyncAnswer, SyncTicks, Selected, Tab, Simulation and
// MessageThrows are set by the test and handed to the rules; the others are lists, counters and
// last values that the overrides write for the test to read.
class ScriptWindow : public IRulesWindow {
public:
    std::deque<bool> Answers; // Ask: taken in order, Yes when empty
    QStringList Asked, Messages, Undo, Log;
    int SyncAnswer = 0;
    std::array<bool, 30> SyncTicks{};
    int SyncShown = 0;
    bool SyncWithUnchanged = false;
    // Keyed by table tag; a tag without an entry gives an empty selection.
    QMap<int, QList<int>> Selected;
    QString Tab;
    int ZonenTrees = 0, ETrees = 0, ETreesB = 0, AfterScrolls = 0, Komponenten = 0, Simulations = 0;
    QList<int> Pages, Sonnenschutz;
    QList<int> Cleared;
    bool TypEnabled = false;
    QString TypPage;
    int EFilterResets = 0, BFilterResets = 0, Bridges = 0;
    QList<std::pair<int, int>> RoomComponents;
    QMap<int, int> HandlerCalls; // by TFieldHandler
    std::pair<double, double> Simulation{12.0, 31.5};

    bool Ask(const QString& text, const QString& title) override
    {
        // The question is recorded as title|text before the answer is chosen, so it also shows up
        // when the default Yes is given.
        Asked << title + u'|' + text;
        if (Answers.empty())
            return true;
        const bool a = Answers.front();
        Answers.pop_front();
        return a;
    }
    bool MessageThrows = false; // a box that fails (an error in the middle of a rule)
    void Message(const QString& text, const QString& title) override
    {
        // Recorded before the throw, so a test can still check which message was being shown when
        // the rule broke off.
        Messages << title + u'|' + text;
        if (MessageThrows)
            throw std::runtime_error("box failed");
    }
    int SyncDialog(bool withUnchanged, std::array<bool, 30>& ticked) override
    {
        ++SyncShown;
        SyncWithUnchanged = withUnchanged;
        // The ticks are handed over whatever SyncAnswer is, so a test of a declined dialog can
        // still have ticks set.
        ticked = SyncTicks;
        return SyncAnswer;
    }
    QList<int> SelectedIds(int tag) override { return Selected.value(tag); }
    // Only the tag is noted. Selected keeps its ids, so SelectedIds goes on returning them until
    // the test changes the map.
    void ClearSelection(int tag) override { Cleared << tag; }
    void SuspendGrid(int, bool) override {}
    QString VisibleTab() override { return Tab; }
    void BuildZonenTree() override { ++ZonenTrees; }
    void BuildETree() override { ++ETrees; }
    void BuildETreeB() override { ++ETreesB; }
    void ShowEnergiePage(int page) override { Pages << page; }
    void SetTypSelectorsEnabled(bool on) override { TypEnabled = on; }
    void ShowTypPage(const QString& page) override { TypPage = page; }
    void ResetEnergieFilter() override { ++EFilterResets; }
    void ResetBeleuchtungFilter() override { ++BFilterResets; }
    void TabelleAfterScroll(MemTable&) override { ++AfterScrolls; }
    void SonnenschutzChange(int selector) override { Sonnenschutz << selector; }
    // The argument is ignored: every call returns the same pair and is merely counted.
    std::pair<double, double> RunSummerSimulation(int) override
    {
        ++Simulations;
        return Simulation;
    }
    void BuildRoomComponents(int roomId, int variant) override { RoomComponents << std::pair{roomId, variant}; }
    void KomponentenChange() override { ++Komponenten; }
    void WbrueckenTabelleChange(MemTable&) override { ++Bridges; }
    void AddMessage(const QString& text, int level) override { Log << QString::number(level) + u'|' + text; }
    void CreateUndoStream(const QString& text) override { Undo << text; }
    // Each handler only counts its calls under the enum value. It captures this, so the window
    // must outlive every field that holds such a handler.
    wb::shell::FieldEvent FieldHandler(TFieldHandler h) override
    {
        return [this, h](wb::shell::Field&) { ++HandlerCalls[int(h)]; };
    }
};

// Apart from the log, every query answers empty, false or null, and CalculateVariant does nothing.
// Calculations are observed through the model hook that Project sets, not here.
class Host : public wb::project::IServicesHost {
public:
    wb::project::TNullLog log;
    wb::project::ICalcLog& Log() override { return log; }
    bool ClimateSection(const QString&, QStringList&) override { return false; }
    QStringList ClimateList() override { return {}; }
    bool ExperimentalMode() override { return false; }
    void CalculateVariant(int, int) override {}
    bool ShowKlimaTabelle(const QString&, wb::project::TKlimaGrid&) override { return false; }
    const wb::components::IMaterialSource* Materials() override { return nullptr; }
};

// The master data and each variant: zones 100 "Wohnen" and 101 "Keller", construction 110,
// window construction 120, components 200 "AW Nord" (10 m², holds window 300), 201 "AW Süd"
// (20 m²), 202 "Dach" (30 m²), 203 "Tür" subtracted from 201 (2 m²), 204 "Boden", thermal bridge 400 on 200,
// circuit 500, generation unit 501, entry 502 under 500, summer room 600.
inline void fillVariant(TPrjTables2& s)
{
    addRow(*s.ZonenTabelle, {{"ID", 100}, {"Bezeichnung", "Wohnen"}, {"DHWIsCoveredID", 100}});
    addRow(*s.ZonenTabelle, {{"ID", 101}, {"Bezeichnung", "Keller"}, {"DHWIsCoveredID", 101}});
    addRow(*s.AufbauTabelle, {{"ID", 110}, {"Bauteilname", "Wand"}, {"UWert", 0.28}, {"UMemoUsed", true},
                              {"Bauteiltyp", 1}});
    addRow(*s.FAufbauTabelle, {{"ID", 120}, {"Bauteilname", "Fenster 1,3"}, {"G", 0.6}, {"tD65", 0.5},
                               {"Uw", 1.3}, {"gtot", 0.6}});
    addRow(*s.FlaechenTabelle, {{"ID", 200}, {"Bauteilname", "AW Nord"}, {"Flaeche", 10.0}, {"AufbauID", 110},
                                {"Zone innen", 100}, {"Zone aussen", 0}, {"Ausrichtung", 1}, {"Neigung", 90.0},
                                {"BauteilNr", 0}});
    addRow(*s.FlaechenTabelle, {{"ID", 201}, {"Bauteilname", "AW Süd"}, {"Flaeche", 20.0}, {"AufbauID", 110},
                                {"Zone innen", 100}, {"Zone aussen", 0}, {"Ausrichtung", 5}, {"Neigung", 90.0},
                                {"BauteilNr", 0}});
    addRow(*s.FlaechenTabelle, {{"ID", 202}, {"Bauteilname", "Dach"}, {"Flaeche", 30.0}, {"AufbauID", 110},
                                {"Zone innen", 100}, {"Zone aussen", 0}, {"Ausrichtung", 0}, {"Neigung", 30.0},
                                {"BauteilNr", 0}});
    // A non-zero BauteilNr names the component this one belongs to, here 201, whose row is added
    // before it.
    addRow(*s.FlaechenTabelle, {{"ID", 203}, {"Bauteilname", "Tür"}, {"Flaeche", 2.0}, {"AufbauID", 110},
                                {"Zone innen", 100}, {"Zone aussen", 0}, {"Ausrichtung", 5}, {"Neigung", 90.0},
                                {"BauteilNr", 201}});
    // The only component with Zone aussen 1; the others have 0.
    addRow(*s.FlaechenTabelle, {{"ID", 204}, {"Bauteilname", "Boden"}, {"Flaeche", 40.0}, {"AufbauID", 110},
                                {"Zone innen", 100}, {"Zone aussen", 1}, {"Ausrichtung", 0}, {"Neigung", 0.0},
                                {"BauteilNr", 0}});
    // Zone, orientation and slope repeat those of component 200, which holds the window. A change
    // to that row needs the same change here.
    addRow(*s.FensterTabelle, {{"ID", 300}, {"Bauteilname", "F Nord"}, {"Flaeche", 2.0}, {"AufbauID", 120},
                               {"BauteilNr", 200}, {"Uw", 1.3}, {"Rahmenanteil", 30.0}, {"Zone Von", 100},
                               {"Zone Zu", 0}, {"Ausrichtung", 1}, {"Neigung", 90.0}});
    addRow(*s.WbrueckenTabelle, {{"ID", 400}, {"Bezeichnung", "Attika"}, {"Verlust", 0.1}, {"Anzahl", 1},
                                 {"Länge", 10.0}, {"WBVFaktor", 1.0}, {"Zone", 200}});
    addRow(*s.EnergieTabelle, {{"ID", 500}, {"Bezeichnung", "Heizkreis"}, {"Typ", 3}, {"Funktion", 1}, {"SBNr", 0}});
    addRow(*s.EnergieTabelle, {{"ID", 501}, {"Bezeichnung", "Kessel"}, {"Typ", 3}, {"Funktion", 2}, {"SBNr", 0}});
    addRow(*s.EnergieTabelle, {{"ID", 502}, {"Bezeichnung", "Übergabe"}, {"Typ", 3}, {"Funktion", 3}, {"SBNr", 500}});
    addRow(*s.RaumTabelle, {{"ID", 600}, {"Bauteilname", "Kind"}, {"Flaeche", 12.0}, {"Zone", 100}});
}

// The order of the members matters: services and rules take references to the model, the window
// and the host, so those are declared first and destroyed last. The calculation hook captures
// this, so the object must stay where it was built.
struct Project {
    TProjectModel m{QString(), QString(), false};
    ScriptWindow w;
    Host host;
    wb::project::TProjectServices services{m, host};
    TTableRules18599 rules{m, w, &services};
    // Variant and stage of each call of the calculation hook, in call order.
    QList<std::pair<int, int>> Calcs;
    std::function<void(int, int)> CalcFails; // throws when set

    explicit Project(int kind = 3, int variants = 3, void (*fill)(TPrjTables2&) = fillVariant)
    {
        m.ProjectKind = kind;
        rules.Install();
        m.hooks.CalculateVariant = [this](int v, int stage) {
            // Noted before CalcFails can throw, so a failed calculation is listed too.
            Calcs << std::pair{v, stage};
            if (CalcFails)
                CalcFails(v, stage);
        };
        m.NewProject();
        MemTable& p = *m.Tables().ProjektTabelle;
        p.edit();
        // 1000 lies above the ids fillVariant uses, the highest being 600.
        p.fieldByName(QStringLiteral("IDCounter")).setAsInteger(1000);
        p.post();
        fill(*m.VariantTables(0));
        for (int i = 1; i <= variants; ++i) {
            const int nr = m.AddVariantEntry(QStringLiteral("V%1").arg(i), QStringLiteral("V%1").arg(i));
            m.InitVariantTables(nr);
            fill(*m.VariantTables(nr));
        }
        // Runs over 0 to variants, so it relies on AddVariantEntry having numbered the new entries
        // from 1 without gaps. With the default of 3 that makes four table sets. The check points
        // come after CalcBauteile, so both the filled rows and what the calculation writes lie
        // before them.
        for (int n = 0; n <= variants; ++n) {
            services.CalcBauteile(n);
            for (MemTable* t : m.VariantTables(n)->mainTables())
                m.VariantTables(n)->changeLog(*t).checkPoint();
        }
        // Cleared after the filling, so that a test can tell its own changes from the setup.
        m.SetModified(false);
        rules.BindShownVariant(0);
    }
    TPrjTables2& set(int v) { return *m.VariantTables(v); }
    // Shows a variant: the rules move to its tables.
    void show(int v)
    {
        // The model switches first, then the rules are bound to the same number. The helpers below
        // pick their tables by CurrentVariant, so model and rules must not point to different
        // variants.
        m.SwitchVariant(v);
        rules.BindShownVariant(v);
    }
    // Edits the row of a table of the shown variant and posts it through the rules; false when refused.
    bool edit(int tag, int id, Values values)
    {
        MemTable& t = *set(m.CurrentVariant()).mainTable(tag);
        // A missing row throws instead of returning false, so a wrong id in a test cannot pass for
        // a refusal by the rules.
        if (!t.locate(QStringLiteral("ID"), id))
            throw std::runtime_error("no row");
        if (!t.edit())
            return false;
        setValues(t, values);
        return t.post();
    }
    // Returns false when either the append or the post is refused. The values are set between the
    // two, so checks made at posting see the complete row.
    bool insert(int tag, Values values)
    {
        MemTable& t = *set(m.CurrentVariant()).mainTable(tag);
        if (!t.append())
            return false;
        setValues(t, values);
        return t.post();
    }
    // False means the deletion itself was refused; an unknown id throws, as in edit.
    bool remove(int tag, int id)
    {
        MemTable& t = *set(m.CurrentVariant()).mainTable(tag);
        if (!t.locate(QStringLiteral("ID"), id))
            throw std::runtime_error("no row");
        return t.deleteRecord();
    }
};

} // namespace wbtest::rules18599
