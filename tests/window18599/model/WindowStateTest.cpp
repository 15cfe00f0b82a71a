// The record-dependent window state: master-data view, variant view with the comparison
// catalogue, the immediate refresh, formula marks, the thermal-bridge loss and the trees.
#include "RulesFixture.h"

#include "window18599/model/WindowState.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace wbtest::rules18599;
using namespace wb::project;
using namespace wb::window18599;
using wb::shell::Field;

namespace {

// Test double for the window. The notification methods append to Calls in the order they arrive,
// so a test can check both which were made and their sequence. Checked, Luft and Debug are the
// answers the code under test receives, and Lines collects the messages it sends.
class StateWindow : public IStateWindow {
public:
    QStringList Calls;
    QList<int> Checked;
    // Mode 3 leaves the air volume text empty, so a test that needs a computed volume has to set 1
    // or 2 first.
    int Luft = 3;
    void ZoneConditionChange() override { Calls << "ZoneCondition"; }
    void KomponentenChange() override { Calls << "Komponenten"; }
    void SonnenschutzChange(int i) override { Calls << QStringLiteral("Sonnenschutz%1").arg(i); }
    void RaumDataSourceDataChange() override { Calls << "RaumData"; }
    void ArtificialLightingModeChange() override { Calls << "Lighting"; }
    void VerglasungChange() override { Calls << "Verglasung"; }
    bool ConfigItemChecked(int index) override { return Checked.contains(index); }
    int LuftvolumenModus() override { return Luft; }
    // One known id is enough: any other id yields an empty name, so a profile name appearing for
    // another id must come from somewhere else.
    QString UsageProfileName(const QString& id) override { return id == u"p1" ? QStringLiteral("Büro") : QString(); }
    bool Debug = false;
    QStringList Lines;
    bool DebugSwitch() override { return Debug; }
    void AddMessage(const QString& text, int) override { Lines << text; }
};

// Ties a fixture project, the window double and the object under test together. The member order
// matters: st is built from p.m and sw, so both must be declared before it. Kind 3 is the
// residential window in these tests, kind 2 the non-residential one.
struct State {
    Project p;
    StateWindow sw;
    TWindowState18599 st{p.m, sw};
    int attached = 0;
    explicit State(int kind = 3, int variants = 2) : p(kind, variants)
    {
        // Counts the calls of the handler the project would attach, which lets a test tell a
        // handler that is merely attached from one that has already run.
        st.AfterScrollHandler = [this](MemTable&) { ++attached; };
    }
    // A run on the shown variant's main table of tag, positioned on id (0: where it is).
    TViewState run(int tag, int id = 0)
    {
        // Picks the table set of the variant shown at this moment, so a test has to call show()
        // before run() to get the variant view; without it the master data are used.
        MemTable& t = *p.set(p.m.CurrentVariant()).mainTable(tag);
        if (id)
            t.locate("ID", id);
        // The method is called directly, not through the table's scroll event, so the result can
        // be returned and inspected.
        return st.TabelleAfterScroll(t);
    }
};

// A change of a variant's own, without rules.
void own(Project& p, int v, int tag, int id, Values values)
{
    // Writes through the calculation view of set v, whichever variant is shown. run() then reads
    // the same change through the main table.
    MemTable& t = *p.set(v).calcView(tag);
    // A failed ASSERT leaves just this helper, not the calling test. The test would go on with the
    // record unchanged and fail later at its own checks.
    ASSERT_TRUE(t.locate(QStringLiteral("ID"), id));
    t.edit();
    setValues(t, values);
    t.post();
}

void drop(Project& p, int v, int tag, int id)
{
    // Removes the record from one table set and leaves the other sets alone, which produces the
    // case "present in the master data, missing in the variant".
    MemTable& t = *p.set(v).calcView(tag);
    ASSERT_TRUE(t.locate(QStringLiteral("ID"), id));
    t.deleteRecord();
}

QStringList marked(const TViewState& s)
{
    // Controls that are listed but not marked are left out here, so a test that cares whether an
    // entry exists at all has to look at Marks itself.
    QStringList out;
    for (auto it = s.Marks.cbegin(); it != s.Marks.cend(); ++it)
        if (it->Marked)
            out << it.key();
    // Sorting makes the result independent of the order in which marks were set. Expected lists
    // must therefore be written in sorted order too, for example "cxDBButtonUw" before
    // "dbcbStandardUw".
    out.sort();
    return out;
}

} // namespace

TEST(WindowState18599, MasterDataViewListsChangedAndMissingVariants)
{
    // Two variants, one of each kind of difference: V1 has another volume for zone 100, V2 has
    // lost the zone. The label lists both in variant order, and each entry ends with "; ", the
    // last one included.
    State s;
    own(s.p, 1, tagZonen, 100, {{"Volumen", 99.0}});
    drop(s.p, 2, tagZonen, 100);
    TViewState v = s.run(tagZonen, 100);
    EXPECT_EQ(v.Texts.value("lblZonenVari"), "V1; V2 (Zone fehlt); ");
    EXPECT_TRUE(v.Visible.value("lblZonenSynchron"));
    EXPECT_TRUE(v.Visible.value("lblZonenVari"));
    EXPECT_EQ(v.Texts.value("lblZonenInfo"), "");
    // contains() rather than value() is needed here: a missing entry means "leave the control as
    // it is", while value() would return false for both a missing and a disabled one.
    EXPECT_FALSE(v.Enabled.contains("btnZoneSync")) << "the button keeps its state";
    // Read together with the next check: the handler is on the table afterwards, yet it has not
    // run, so attaching it did not set off a further pass.
    EXPECT_EQ(s.attached, 0);
    EXPECT_TRUE(s.p.set(0).ZonenTabelle->events().afterScroll) << "attached at the end";

    // Zone 101 was touched in neither variant, so the list is replaced by a fixed text instead of
    // being empty.
    v = s.run(tagZonen, 101);
    EXPECT_EQ(v.Texts.value("lblZonenVari"), "(keine Änderung in den Varianten)");

    State none(3, 0);
    v = none.run(tagFlaechen, 200);
    // The default true is the opposite of the expected value. A label that was not set at all
    // would thus fail the test instead of passing as hidden; the same trick is used throughout the
    // file.
    EXPECT_FALSE(v.Visible.value("lblFlaechenSynchron", true));
    EXPECT_FALSE(v.Visible.value("lblFlaechenVari", true));
    s.p.set(0).WbrueckenTabelle->emptyTable();
    v = s.run(tagWbruecken);
    EXPECT_FALSE(v.Visible.value("lblWBVari", true)) << "empty master table";
}

TEST(WindowState18599, VariantViewComparesByTheCatalogueRules)
{
    // One difference between variant 1 and the master data, with the expected result. The values
    // are written to the variant's record; what names the case in a failure message, and marks
    // must be sorted.
    struct Case {
        const char* what;
        int tag, id;
        Values values;
        const char* info;
        bool button;
        QStringList marks;
    };
    // The rows show that the information text and the marks follow different rules. An area of
    // 30.0005 against 30.0 makes the record count as changed, but the area control stays unmarked.
    // The tilt is marked at a deviation as small as 30.0004. A trailing blank in the name does not
    // make the record changed and then gives no mark, but once the volume differs as well, the
    // name is marked too.
    const Case cases[] = {
        {"unchanged", tagFlaechen, 200, {}, "Dieses Bauteil ist gegenüber den Stammdaten unverändert.", false, {}},
        {"tilt exact, area within 0.001", tagFlaechen, 202, {{"Neigung", 30.0004}, {"Flaeche", 30.0004}},
         "Dieses Bauteil ist gegenüber den Stammdaten verändert.", true, {"dbedtFlaechenNeigung"}},
        {"a number off by 0.0005", tagFlaechen, 202, {{"Flaeche", 30.0005}},
         "Dieses Bauteil ist gegenüber den Stammdaten verändert.", true, {}},
        {"sort order only", tagFlaechen, 202, {{"SortOrder", 7}}, "Dieses Bauteil ist gegenüber den Stammdaten unverändert.",
         false, {}},
        {"trailing blank alone", tagZonen, 100, {{"Bezeichnung", "Wohnen "}},
         "Diese Zone ist gegenüber den Stammdaten unverändert.", false, {}},
        {"trailing blank and a volume", tagZonen, 100, {{"Bezeichnung", "Wohnen "}, {"Volumen", 12.0}},
         "Diese Zone ist gegenüber den Stammdaten verändert.", true, {"dbceZoneVolumen", "dbedtZonen"}},
        {"construction RWert only", tagAufbau, 110, {{"RWert", 3.0}},
         "Dieser Bauteilaufbau ist gegenüber den Stammdaten unverändert.", false, {}},
        {"summer room Fc1", tagRaum, 600, {{"Fc1", 0.5}}, "Dieser Raum ist gegenüber den Stammdaten verändert.", true,
         {"dbedtFc1"}},
        {"standard Uw in the master only", tagFenster, 300, {{"UseStandardUw", true}},
         "Dieses Fenster ist gegenüber den Stammdaten verändert.", true, {"cxDBButtonUw", "dbcbStandardUw"}},
        {"own Uw", tagFenster, 300, {{"Uw", 1.1}}, "Dieses Fenster ist gegenüber den Stammdaten verändert.", true,
         {"cxDBButtonUw"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh project per case, since changes to the same record would otherwise add up from
        // row to row.
        State s;
        // With empty values the record is still edited and posted, so the "unchanged" row also
        // covers a post without any difference.
        own(s.p, 1, c.tag, c.id, c.values);
        s.p.show(1);
        const TViewState v = s.run(c.tag, c.id);
        QString info;
        // The label's name depends on the table, so it is found by its ending. This relies on a
        // view filling the information label of one table at most with the text of interest.
        for (auto it = v.Texts.cbegin(); it != v.Texts.cend(); ++it)
            if (it.key().endsWith(u"Info"))
                info = it.value();
        EXPECT_EQ(info, QString::fromUtf8(c.info));
        // Starts as false, so this loop does not tell a disabled button from one left alone. The
        // tests that need that difference query Enabled directly.
        bool button = false;
        for (auto it = v.Enabled.cbegin(); it != v.Enabled.cend(); ++it)
            if (it.key().endsWith(u"Sync"))
                button = it.value();
        EXPECT_EQ(button, c.button);
        EXPECT_EQ(marked(v), c.marks);
        // every heading and list label hidden while a variant is shown
        EXPECT_FALSE(v.Visible.value("lblEnergieVari", true));
        EXPECT_FALSE(v.Visible.value("lblFAufbauSynchron", true));
        EXPECT_FALSE(v.Visible.contains("lblRoomVari")) << "the residential window has no room page";
    }
}

TEST(WindowState18599, MissingRecordsStandardUwAndServices)
{
    State s;
    // a zone added in the variant: every control marked, the reset-only ones too
    addRow(*s.p.set(1).CalcZonenTabelle, {{"ID", 150}, {"Bezeichnung", "Neu"}});
    // Showing the variant comes after adding the record, so zone 150 exists in the variant's set
    // alone when the comparison runs.
    s.p.show(1);
    TViewState v = s.run(tagZonen, 150);
    EXPECT_EQ(v.Texts.value("lblZonenInfo"), "Diese Zone ist in den Stammdaten nicht vorhanden.");
    EXPECT_TRUE(v.Enabled.value("btnZoneSync"));
    EXPECT_TRUE(v.Marks.value("cxDBButtonEditBBoden").Marked);
    EXPECT_TRUE(v.Marks.value("dbcbALD").Marked);
    EXPECT_EQ(v.Marks.value("dbcbALD").Look, TLook::Caption);
    EXPECT_FALSE(v.Marks.contains("rxdbcbZoneLage")) << "a non-residential control";

    // both windows on the standard Uw: the constructions' Uw compared, the variant's construction current
    State w;
    // The flag is set in both the master data and the variant, so it is no difference in itself
    // and "dbcbStandardUw" must be missing from the expected marks.
    for (int n : {0, 1})
        own(w.p, n, tagFenster, 300, {{"UseStandardUw", true}});
    // Changes the construction, not the window. The mark on the Uw control can therefore come only
    // from following the window to its construction 120 in each table set.
    own(w.p, 1, tagFAufbau, 120, {{"Uw", 1.1}});
    own(w.p, 1, tagFenster, 300, {{"Flaeche", 2.5}});
    addRow(*w.p.set(1).CalcFAufbauTabelle, {{"ID", 121}, {"Bauteilname", "Andere"}, {"G", 0.5}, {"tD65", 0.5}});
    // Parks the variant's construction table on another record. Without this the check for ID 120
    // below could pass although the call had not moved the table.
    w.p.set(1).FAufbauTabelle->locate("ID", 121);
    w.p.show(1);
    v = w.run(tagFenster, 300);
    EXPECT_EQ(marked(v), (QStringList{"cxDBButtonUw", "dbceFensterFlaeche"}));
    EXPECT_EQ(w.p.set(1).FAufbauTabelle->fieldByName("ID").asInteger(), 120);

    // building services: only the button
    State e;
    addRow(*e.p.set(1).CalcEnergieTabelle, {{"ID", 550}, {"Bezeichnung", "Neu"}, {"Typ", 3}, {"Funktion", 1}});
    e.p.show(1);
    v = e.run(tagEnergie, 550);
    EXPECT_TRUE(v.Enabled.value("btnEnergieSync"));
    EXPECT_TRUE(v.Marks.isEmpty());
    // Record 500 exists in both sets and is unchanged. Here the button is disabled explicitly, in
    // contrast to the empty table below, where it has no entry.
    v = e.run(tagEnergie, 500);
    EXPECT_FALSE(v.Enabled.value("btnEnergieSync", true));

    // an empty table: nothing, the button unchanged
    e.p.set(1).WbrueckenTabelle->emptyTable();
    v = e.run(tagWbruecken);
    EXPECT_EQ(v.Texts.value("lblWBInfo"), "");
    EXPECT_FALSE(v.Enabled.contains("btnWBSync"));
    EXPECT_TRUE(marked(v).isEmpty());
}

TEST(WindowState18599, ImmediateRefreshPerKind)
{
    State s;
    // The orientation is set on component 200, while the view is run for window 300: the text is
    // taken from the component the window refers to. Code 8 is shown as "N".
    own(s.p, 0, tagFlaechen, 200, {{"Ausrichtung", 8}});
    TViewState v = s.run(tagFenster, 300);
    EXPECT_EQ(v.Texts.value("edtBTAusrichtung"), "N");
    // No component has the number 999. The text must then be empty and not keep the "N" of the
    // previous run.
    own(s.p, 0, tagFenster, 300, {{"BauteilNr", 999}});
    v = s.run(tagFenster, 300);
    EXPECT_EQ(v.Texts.value("edtBTAusrichtung"), "");
    s.run(tagRaum, 600);
    // The whole list is compared, so this also proves that the two window runs above notified the
    // window of nothing.
    EXPECT_EQ(s.sw.Calls, (QStringList{"Sonnenschutz1", "Sonnenschutz2", "Sonnenschutz3", "Sonnenschutz4", "RaumData"}));

    // a direct call on a table without a handler attaches it
    MemTable& rooms = *s.p.set(2).RaumTabelle;
    // Precondition for the check after the call: variant 2 is not shown and its table has no
    // handler yet, so one found afterwards was attached by the call.
    ASSERT_FALSE(rooms.events().afterScroll);
    s.st.TabelleAfterScroll(rooms);
    EXPECT_TRUE(rooms.events().afterScroll);

    State k(2, 1);
    TPrjTables2& t = k.p.set(0);
    addRow(*t.CalcRoomTabelle, {{"ID", 700}, {"Bauteilname", "Büro"}, {"Zone", 100}});
    addRow(*t.CalcAufbauTabelle, {{"ID", 111}, {"Bauteilname", "Bodenplatte"}, {"UWert", 0.3}, {"Bauteiltyp", 19}});
    // Component 204 is room-owned and uses the added construction 111, so its row below tests the
    // locked controls and the visible A5m field in one run.
    own(k.p, 0, tagFlaechen, 204, {{"IsOwnedByRoom", true}, {"AufbauID", 111}});
    own(k.p, 0, tagFlaechen, 201, {{"RoomID", 700}});
    own(k.p, 0, tagFlaechen, 202, {{"RoomID", 999}});
    // zone has three states because a control can be disabled (0), enabled (1) or not mentioned
    // (-1), and the last one must not be mistaken for disabled.
    struct Case {
        int id;
        bool main, lighting;
        int zone; // -1 unchanged
        bool slab;
    };
    // 204 is owned by a room, so its main fields, lighting and zone are locked. 200 has no room
    // and stays fully editable. 201 refers to the existing room 700, which locks the zone alone.
    // 202 refers to room 999, which does not exist, so the zone control is left as it was.
    for (const Case& c : {Case{204, false, false, 0, true}, Case{200, true, true, 1, false}, Case{201, true, true, 0, false},
                          Case{202, true, true, -1, false}}) {
        SCOPED_TRACE(c.id);
        v = k.run(tagFlaechen, c.id);
        EXPECT_EQ(v.Enabled.value("dbedtBauteil"), c.main);
        EXPECT_EQ(v.Enabled.value("dbedtFlaechenNeigung"), c.main);
        EXPECT_EQ(v.Enabled.value("dblcbZugBeleuchtung"), c.lighting);
        EXPECT_EQ(v.Enabled.contains("dblcbFlaechenZoneVon") ? int(v.Enabled.value("dblcbFlaechenZoneVon")) : -1, c.zone);
        EXPECT_EQ(v.Visible.value("dbedtA5m"), c.slab);
        EXPECT_EQ(v.Visible.value("lblA5m"), c.slab);
    }
    // a room-owned window: its area locked by the glazing type of its construction
    own(k.p, 0, tagFAufbau, 120, {{"ENEVGlazingType", 2}});
    // Window 300 uses construction 120, so changing the glazing type there is enough to switch the
    // lock: type 2 locks the area of the room-owned window, type 4 leaves it editable.
    own(k.p, 0, tagFenster, 300, {{"IsOwnedByRoom", true}});
    v = k.run(tagFenster, 300);
    EXPECT_FALSE(v.Enabled.value("dbedtFenster", true));
    EXPECT_FALSE(v.Enabled.value("dbceFensterFlaeche", true));
    own(k.p, 0, tagFAufbau, 120, {{"ENEVGlazingType", 4}});
    v = k.run(tagFenster, 300);
    EXPECT_TRUE(v.Enabled.value("dbceFensterFlaeche"));
    // the zone's profile combos under the one-zone settings
    v = k.run(tagZonen, 100);
    EXPECT_TRUE(v.Enabled.value("dblcbNutzung"));
    // Reports configuration item 10 as checked. The usage profile and the low-heating control are
    // then locked, while the hot-water profile of the same zone stays available.
    k.sw.Checked = {10};
    v = k.run(tagZonen, 100);
    EXPECT_FALSE(v.Enabled.value("dblcbNutzung", true));
    EXPECT_FALSE(v.Enabled.value("cxdbcbNiedrigBeheizt", true));
    EXPECT_TRUE(v.Enabled.value("dblcbNutzungWW"));
    k.p.show(1);
    v = k.run(tagZonen, 100);
    // Counterpart of the residential case, where this label has no entry: in a window of kind 2 it
    // exists and must be hidden explicitly.
    EXPECT_FALSE(v.Visible.value("lblRoomVari", true)) << "ten label pairs hidden";
    EXPECT_FALSE(v.Visible.value("lblBeleuchtungSynchron", true));
}

TEST(WindowState18599, FormulaMarksAirVolumeAndBridgeLoss)
{
    State s;
    own(s.p, 0, tagFenster, 300, {{"RAMemoUsed", true}});
    own(s.p, 0, tagWbruecken, 400, {{"WBDataUsed", true}});
    own(s.p, 0, tagZonen, 100, {{"Volumen", 250.0}});
    // The air volume is derived from the zone the table stands on, so the table is placed on the
    // zone whose volume was just set.
    s.p.set(0).ZonenTabelle->locate("ID", 100);
    TViewState v;
    s.st.ooChange(v);
    EXPECT_TRUE(v.Blue.value("lblRA"));
    EXPECT_TRUE(v.Blue.value("lblPsi1"));
    EXPECT_TRUE(v.Blue.value("lblPsi2"));
    EXPECT_FALSE(v.Blue.value("lblUw", true));
    EXPECT_FALSE(v.Blue.contains("lblRoomANGF"));
    // For a volume of 250, mode 1 gives 250 × 0.76 = 190,0 and mode 2 gives 250 × 0.8 = 200,0.
    // Modes 3 and 4 give an empty text. A new view per mode keeps a text of the previous mode from
    // showing through.
    for (const auto& [mode, text] : {std::pair{1, "190,0"}, std::pair{2, "200,0"}, std::pair{3, ""}, std::pair{4, ""}}) {
        s.sw.Luft = mode;
        TViewState m;
        s.st.ooChange(m);
        EXPECT_EQ(m.Texts.value("cbedtV"), QString::fromUtf8(text)) << mode;
    }

    // the bridge loss: length × count × psi
    MemTable& b = *s.p.set(0).WbrueckenTabelle;
    b.locate("ID", 400);
    // Events are switched off so that the loss checked below results from the direct call and not
    // from a handler reacting to the field assignments.
    s.p.rules.SetTableEvents(b, false);
    b.edit();
    b.fieldByName("Länge").setAsFloat(12.5);
    b.fieldByName("Anzahl").setAsInteger(2);
    b.fieldByName("WBVFaktor").setAsFloat(0.05);
    int spread = 0;
    auto count = [&](Field&) { ++spread; };
    Field anzahl = b.fieldByName("Anzahl");
    s.st.WbrueckenTabelleChange(&anzahl, count);
    // 12.5 × 2 × 0.05 = 1.25. The tolerance allows for 0.05 having no exact binary value.
    EXPECT_NEAR(b.fieldByName("Verlust").asFloat(), 1.25, 1e-12);
    // A change of the count recalculates the loss without calling the callback; a change of the
    // length, below, calls it once.
    EXPECT_EQ(spread, 0);
    Field laenge = b.fieldByName("Länge");
    s.st.WbrueckenTabelleChange(&laenge, count);
    EXPECT_EQ(spread, 1);
    b.cancel();
}

namespace {

// The tree as indented lines: text | cells in column order.
void dump(const std::vector<TTreeNode>& nodes, QStringList& out, int depth = 0)
{
    // Writes a node before its children and indents by two blanks per level, so parentage, sibling
    // order and cell values can all be compared as one plain list.
    for (const TTreeNode& n : nodes) {
        QString line = QString(depth * 2, u' ') + n.Text;
        for (auto it = n.Cells.cbegin(); it != n.Cells.cend(); ++it)
            line += QStringLiteral(" |") + it.key() + u'=' + it.value();
        out << line;
        dump(n.Children, out, depth + 1);
    }
}

} // namespace

TEST(WindowState18599, ResidentialZoneTreeNodeByNode)
{
    State s(3, 0);
    TPrjTables2& t = s.p.set(0);
    // The profile name "Einfamilienhaus" expected below cannot come from the window double, which
    // knows just "p1"; for this id the name is found without it.
    own(s.p, 0, tagZonen, 100, {{"Volumen", 100.0}, {"Wohnfläche", 1234.5}, {"UserProfile", "w01_ResidentialBuilding_EFH"}});
    own(s.p, 0, tagFenster, 300, {{"BauteilNr", 204}}); // under a component of another page order
    own(s.p, 0, tagFlaechen, 203, {{"Zone innen", 101}});
    own(s.p, 0, tagFlaechen, 202, {{"Zone innen", 0}, {"Zone aussen", 100}}); // through the outer side only: not listed
    // Together with the 40 % of record 503 this makes the 100 % shown at the heating node, while
    // the two records below it keep their own shares.
    own(s.p, 0, tagEnergie, 502, {{"Zone", 100}, {"UDeckung", 60.0}, {"Typ", 3}});
    addRow(*t.CalcEnergieTabelle, {{"ID", 503}, {"Bezeichnung", "Ü2"}, {"Typ", 3}, {"Funktion", 3}, {"Zone", 100},
                                   {"UDeckung", 40.0}});
    // In mode 1 the zone's 100,0 is shown as an air volume of 76,0 (factor 0.76).
    s.sw.Luft = 1;
    QStringList lines;
    dump(s.st.BuildZonenTree(), lines);
    // Window 300 appears below "Boden" because it was moved to component 204, and "Tür" belongs to
    // "Keller" through its inner zone 101. The technical branches stay in the tree at 0 % even
    // where no system is assigned, and cells without a value are still listed, such as the empty
    // profile of "Keller".
    const QStringList expected{
        "Wohnen |tlAwohn=1.234,5 |tlIsZone=1 |tlUserProfile=Einfamilienhaus |tlV=76,0 |tlVe=100,0",
        "  Bauteile und Fenster |tlInfo=A [m²]",
        "    AW Nord |tlInfo=10,00",
        "    AW Süd |tlInfo=20,00",
        "    Boden |tlInfo=40,00",
        "      F Nord |tlInfo=2,00",
        "  Technik |tlInfo=Deckung [%]",
        "    Trinkwassererwärmung |tlInfo=0 %",
        "    Lüftung |tlInfo=0 %",
        "    Heizung |tlInfo=100 %",
        "      Übergabe |tlInfo=60 %",
        "      Ü2 |tlInfo=40 %",
        "Keller |tlAwohn=0,0 |tlIsZone=1 |tlUserProfile= |tlV=0,0 |tlVe=0,0",
        "  Bauteile und Fenster |tlInfo=A [m²]",
        "    Tür |tlInfo=2,00",
        "  Technik |tlInfo=Deckung [%]",
        "    Trinkwassererwärmung |tlInfo=0 %",
        "    Lüftung |tlInfo=0 %",
        "    Heizung |tlInfo=0 %",
    };
    EXPECT_EQ(lines, expected);
}

TEST(WindowState18599, NonResidentialZoneAndLightingTrees)
{
    State s(2, 0);
    TPrjTables2& t = s.p.set(0);
    own(s.p, 0, tagZonen, 100, {{"Volumen", 100.0}, {"LVolumen", 80.0}, {"Wohnfläche", 30.0}, {"UserProfile", "p1"},
                                {"StaticSystem", 1}, {"AirConditioning", 0}, {"DHWProfile", "dhw00_NoDemand"}});
    // With a user-defined profile the name is taken from the zone record itself and gets the
    // suffix "(benutzerdefiniert)"; the lookup by id is not needed.
    own(s.p, 0, tagZonen, 101, {{"UseUserProfile", true}, {"UPUserProfile", "Lager"}, {"StaticSystem", 2},
                                {"AirConditioning", 3}, {"DHWProfile", "dhw01"}});
    addRow(*t.CalcRoomTabelle, {{"ID", 700}, {"Bauteilname", "Büro"}, {"Zone", 100}, {"UseGeometry", true},
                                {"Volumen", 20.0}, {"LVolumen", 16.0}, {"ANGF", 8.0}});
    // Without its own geometry this room is listed, but its volume of 50 must not enter the zone's
    // totals.
    addRow(*t.CalcRoomTabelle, {{"ID", 701}, {"Bauteilname", "Flur"}, {"Zone", 100}, {"UseGeometry", false},
                                {"Volumen", 50.0}});
    addRow(*t.CalcBeleuchtungTabelle, {{"ID", 800}, {"Bezeichnung", "Licht B"}, {"Zone", 100}, {"Flaeche", 12.0}});
    // Has no area of its own. The lighting tree shows 8,00 for it, which is the ANGF of room 700.
    addRow(*t.CalcBeleuchtungTabelle, {{"ID", 801}, {"Bezeichnung", "Licht A"}, {"Zone", 100}, {"OperationMode", 3},
                                       {"RoomID", 700}});
    // Zone 555 does not exist. The area must still show up, under a heading for missing zones,
    // instead of vanishing from the tree.
    addRow(*t.CalcBeleuchtungTabelle, {{"ID", 802}, {"Bezeichnung", "Licht C"}, {"Zone", 555}, {"Flaeche", 1.0}});
    own(s.p, 0, tagFlaechen, 200, {{"BeleuchtungID", 800}, {"Ausrichtung", 8}});
    addRow(*t.CalcEnergieTabelle, {{"ID", 510}, {"Bezeichnung", "Zuluft"}, {"Typ", 2}, {"Funktion", 3}, {"Zone", 100},
                                   {"SubTyp", 1}, {"UDeckung", 100.0}});
    // Same type and function as the record before, but another SubTyp: its 50 % forms a separate
    // node and is not added to the 100 % of the supply air.
    addRow(*t.CalcEnergieTabelle, {{"ID", 511}, {"Bezeichnung", "Kaltluft"}, {"Typ", 2}, {"Funktion", 3},
                                   {"Zone", 100}, {"SubTyp", 2}, {"UDeckung", 50.0}});
    s.sw.Debug = true;
    const std::vector<TTreeNode> tree = s.st.BuildZonenTree();
    ASSERT_EQ(tree.size(), 2u);
    // ASSERT, because the next line reads the first message by index. The duration varies from run
    // to run, so it is matched by pattern.
    ASSERT_EQ(s.sw.Lines.size(), 1);
    EXPECT_TRUE(QRegularExpression("^BuildZonenTree: \\d+ ms$").match(s.sw.Lines[0]).hasMatch()) << s.sw.Lines[0].toStdString();
    const TTreeNode& z = tree[0];
    // Zone plus the room with geometry: 100 + 20 = 120,0 for tlVe, 80 + 16 = 96,0 for tlV and 30 +
    // 8 = 38,0 for the area.
    EXPECT_EQ(z.Cells.value("tlVe"), "120,0");
    EXPECT_EQ(z.Cells.value("tlV"), "96,0");
    EXPECT_EQ(z.Cells.value("tlAngf"), "38,0");
    EXPECT_EQ(z.Cells.value("tlUserProfile"), "Büro");
    EXPECT_EQ((QStringList{z.Cells.value("tlH"), z.Cells.value("tlTW"), z.Cells.value("tlRLT"), z.Cells.value("tlK")}),
              (QStringList{"1", "0", "0", "0"}));
    const TTreeNode& z2 = tree[1];
    EXPECT_EQ(z2.Cells.value("tlUserProfile"), "Lager (benutzerdefiniert)");
    EXPECT_EQ((QStringList{z2.Cells.value("tlH"), z2.Cells.value("tlTW"), z2.Cells.value("tlRLT"), z2.Cells.value("tlK")}),
              (QStringList{"1", "2", "3", "4"}));
    // The child nodes are read by index below, so a wrong count has to end the test here.
    ASSERT_EQ(z.Children.size(), 4u);
    EXPECT_EQ(z.Children[0].Text, "enthaltene Räume");
    EXPECT_EQ(z.Children[0].Children.size(), 2u);
    EXPECT_TRUE(z.Children[0].Children[1].Cells.isEmpty()) << "no geometry, no volumes";
    EXPECT_EQ(z.Children[2].Text, "Beleuchtungsbereiche");
    EXPECT_EQ(z.Children[2].Children.size(), 2u);
    const TTreeNode& tech = z.Children[3];
    QStringList kinds;
    for (const TTreeNode& n : tech.Children)
        kinds << n.Text + u'=' + n.Cells.value("tlInfo");
    EXPECT_EQ(kinds, (QStringList{"Trinkwassererwärmung=0 %", "Lüftung=100 %", "Lüftung (Kaltluft)=50 %", "Heizung=0 %",
                                  "Kälte=0 %"}));
    EXPECT_EQ(tree[1].Children.size(), 4u) << "fixed children of an empty zone";

    QStringList lines;
    dump(s.st.BuildETreeB(), lines);
    // Lighting areas are ordered by name, not by ID: "Licht A" is 801 and comes before 800.
    // Component 200 hangs below the area it is assigned to and shows its orientation. Zone 101 has
    // no lighting area and gets no heading.
    EXPECT_EQ(lines, (QStringList{"Zone Wohnen", "  Licht A |1=8,00", "  Licht B |1=12,00", "    AW Nord |1=N",
                                  "Zone (nicht vorhanden)", "  Licht C |1=1,00"}));
    // A filter left on the shared table would hide records from whatever reads it next.
    EXPECT_FALSE(t.CalcBeleuchtungTabelle->filtered());
    EXPECT_TRUE(s.sw.Lines.value(1).startsWith("BuildETreeB: "));
}

// ------------------------------------------------------------------ take-off tables

namespace {

// A take-off sheet: its rows are numbers, the sum is written on creation.
struct Sheet {
    QStringList shownCaptions;
    QStringList rows; // what the user leaves in the sheet
    bool ok = true;
    int evaluated = 0;
    // The lambdas keep a pointer to this Sheet, so it must stay alive and in place as long as st
    // may call them.
    void hook(TWindowState18599& st)
    {
        st.Takeoff.RunSheet = [this](int, const QString& caption, Field value, QStringList& lines) {
            shownCaptions << caption;
            lines = rows;
            double sum = 0;
            for (const QString& r : rows)
                sum += r.toDouble();
            // The value is overwritten before the result is known, on cancel too. The caller
            // therefore has to put back the earlier value itself, and the cancel cases below test
            // exactly that.
            value.setAsFloat(sum);
            return ok;
        };
        st.Takeoff.EvaluateSheet = [this](int, Field value, const QStringList& lines) {
            ++evaluated;
            double sum = 0;
            for (const QString& r : lines)
                sum += r.toDouble();
            value.setAsFloat(sum);
        };
    }
};

} // namespace

TEST(WindowState18599, TakeoffSheetOkCancelAndShares)
{
    State s;
    Sheet sheet;
    sheet.hook(s.st);
    MemTable& c = *s.p.set(0).FlaechenTabelle;
    c.locate("ID", 200);
    TViewState v;
    QString focus;
    // OK with a sum: the value from the table, the label blue
    sheet.rows = {"4", "8"};
    // 4 + 8 = 12 replaces the area of 10,00. The rows are stored as text joined by CR LF, and the
    // flag records that the area now comes from a table.
    ASSERT_TRUE(s.st.SpreadEditClick(1, "10,00", v, &focus));
    EXPECT_EQ(sheet.shownCaptions.last(), "Flächenberechnung Bauteil AW Nord");
    EXPECT_DOUBLE_EQ(c.fieldByName("Flaeche").asFloat(), 12.0);
    EXPECT_TRUE(c.fieldByName("MemoUsed").asBoolean());
    EXPECT_EQ(c.fieldByName("FMemo").asString(), "4\r\n8");
    EXPECT_TRUE(v.Blue.value("FlaechenLabel"));
    EXPECT_EQ(focus, "dbceFlaechenFlaeche");
    // cancel after editing rows: value and flag from before
    sheet.rows = {"1"};
    sheet.ok = false;
    ASSERT_TRUE(s.st.SpreadEditClick(1, "12,00", v));
    EXPECT_DOUBLE_EQ(c.fieldByName("Flaeche").asFloat(), 12.0);
    EXPECT_TRUE(c.fieldByName("MemoUsed").asBoolean());
    // OK below 0.001: value 0, memo null, flag off
    sheet.ok = true;
    sheet.rows = {"0,0001"};
    // Emptied so that the label colour checked below comes from this call and not from the earlier
    // one that turned it blue.
    v = {};
    ASSERT_TRUE(s.st.SpreadEditClick(1, "12,00", v));
    EXPECT_DOUBLE_EQ(c.fieldByName("Flaeche").asFloat(), 0.0);
    EXPECT_TRUE(c.fieldByName("FMemo").isNull());
    EXPECT_FALSE(c.fieldByName("MemoUsed").asBoolean());
    EXPECT_FALSE(v.Blue.value("FlaechenLabel", true));
    c.cancel();

    // cancel on the frame and panel share of a 2,00 m² window showing 25 %
    MemTable& w = *s.p.set(0).FensterTabelle;
    w.locate("ID", 300);
    sheet.ok = false;
    sheet.rows = {"3"};
    // The control shows a percentage but the field holds an area: the sheet has written 3, and
    // cancel must bring back 2.00 × 25 / 100 = 0.5.
    ASSERT_TRUE(s.st.SpreadEditClick(8, "25", v));
    EXPECT_NEAR(w.fieldByName("RAFlaeche").asFloat(), 0.5, 1e-6);
    ASSERT_TRUE(s.st.SpreadEditClick(12, "25", v));
    EXPECT_NEAR(w.fieldByName("PAFlaeche").asFloat(), 0.5, 1e-6);
    EXPECT_EQ(sheet.shownCaptions.last(), "Paneelfläche für Fenster F Nord");
    w.cancel();

    // tags by kind; 17 unused
    EXPECT_FALSE(s.st.SpreadEditClick(17, "1", v));
    // The same tag can stand for another table or field depending on the window kind, and a tag
    // without an entry for a kind yields a null pointer, which callers have to expect.
    EXPECT_STREQ(takeoffEntry(3, 20)->Value, "ANGF");
    EXPECT_STREQ(takeoffEntry(2, 20)->Table, "BeleuchtungTabelle");
    EXPECT_STREQ(takeoffEntry(3, 21)->Value, "SanBWInvest");
    EXPECT_STREQ(takeoffEntry(2, 21)->Value, "Flaeche");
    EXPECT_EQ(takeoffEntry(3, 6), nullptr);
}

TEST(WindowState18599, TypingOverAValueFromATable)
{
    struct Case {
        bool yes;
        double volume;
        bool flag, memo, blue;
    };
    // Answer yes deletes the rows and keeps the typed 12. Answer no discards the typed value and
    // evaluates the stored rows again: 200 + 50 = 250, with flag, memo and blue label kept.
    for (const Case& c : {Case{true, 12.0, false, false, false}, Case{false, 250.0, true, true, true}}) {
        SCOPED_TRACE(c.yes);
        State s;
        Sheet sheet;
        sheet.hook(s.st);
        QStringList asked;
        s.st.Takeoff.Ask = [&](const QString& text, const QString& title) {
            asked << title + u'|' + text;
            return c.yes;
        };
        MemTable& z = *s.p.set(0).ZonenTabelle;
        z.locate("ID", 100);
        // Keeps the assignments below from starting the question on their own, so that it is asked
        // exactly once, by the direct call.
        s.p.rules.SetTableEvents(z, false);
        z.edit();
        z.fieldByName("VMemo").setAsString("200\r\n50");
        z.fieldByName("VMemoUsed").setAsBoolean(true);
        z.fieldByName("Volumen").setAsFloat(12.0);
        TViewState v;
        s.st.SpreadFlaecheChange(z.fieldByName("Volumen"), v);
        EXPECT_EQ(asked, QStringList{"Bestätigung|Es sind Daten in die Tabelle eingetragen.\r\nSoll die Tabelle wirklich "
                                     "gelöscht werden?"});
        EXPECT_DOUBLE_EQ(z.fieldByName("Volumen").asFloat(), c.volume);
        EXPECT_EQ(z.fieldByName("VMemoUsed").asBoolean(), c.flag);
        EXPECT_EQ(!z.fieldByName("VMemo").isNull(), c.memo);
        EXPECT_EQ(v.Blue.value("ZVolLabel", true), c.blue);
        z.cancel();
    }

    State s;
    int asks = 0;
    // Counts the question and answers yes. If it were asked by mistake, the flag checked below
    // would be cleared as well.
    s.st.Takeoff.Ask = [&](const QString&, const QString&) { return ++asks, true; };
    // "SanBWInvest" has a table but asks nothing
    MemTable& var = *s.p.m.Tables().VariantenTabelle;
    var.edit();
    var.fieldByName("SanBWInvestMemoUsed").setAsBoolean(true);
    var.fieldByName("SanBWInvest").setAsFloat(5.0);
    TViewState v;
    s.st.SpreadFlaecheChange(var.fieldByName("SanBWInvest"), v);
    EXPECT_EQ(asks, 0);
    EXPECT_TRUE(var.fieldByName("SanBWInvestMemoUsed").asBoolean());
    var.cancel();

    // a window's area moves a frame share from a table and its Uw; its costs move neither
    MemTable& w = *s.p.set(0).FensterTabelle;
    w.locate("ID", 300);
    s.p.rules.SetTableEvents(w, false);
    w.edit();
    w.fieldByName("RAMemoUsed").setAsBoolean(true);
    w.fieldByName("RAFlaeche").setAsFloat(0.5);
    w.fieldByName("Investition").setAsFloat(100.0);
    s.st.SpreadFlaecheChange(w.fieldByName("Investition"), v);
    // Still 30, although 0.5 of 2.00 m² would be 25 %: a change of the costs must not start the
    // recalculation of the share.
    EXPECT_DOUBLE_EQ(w.fieldByName("Rahmenanteil").asFloat(), 30.0);
    w.fieldByName("Flaeche").setAsFloat(2.5);
    s.st.SpreadFlaecheChange(w.fieldByName("Flaeche"), v);
    // The frame area stays fixed and the share follows the new window area: 0.5 / 2.5 = 20 %.
    EXPECT_NEAR(w.fieldByName("Rahmenanteil").asFloat(), 20.0, 1e-4);
    EXPECT_NEAR(w.fieldByName("Uw").asFloat(),
                double(CalcFensterUw(&w, s.p.set(0).CalcFAufbauTabelle, nullptr)), 1e-6);
    // "lg" counts only while the Uw dialog is open
    w.fieldByName("lgMemoUsed").setAsBoolean(true);
    // No UwDialogOpen hook is set yet, and the call has to cope with that by treating the dialog
    // as closed.
    s.st.SpreadFlaecheChange(w.fieldByName("lg"), v);
    EXPECT_EQ(asks, 0);
    bool open = true;
    int shown = 0;
    s.st.Takeoff.UwDialogOpen = [&] { return open; };
    s.st.Takeoff.ShowUwDialog = [&] { ++shown; };
    // With the dialog reported as open the same call asks once and then brings the dialog up again
    // once.
    s.st.SpreadFlaecheChange(w.fieldByName("lg"), v);
    EXPECT_EQ(asks, 1);
    EXPECT_EQ(shown, 1);
    w.cancel();
}
