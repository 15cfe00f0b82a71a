// The tab pages' rules: changed-cell marks of a variant, the zone list text, B', the default air
// change, the fixed detail panels and the enabling of master-data and variant controls.
#include "window18599/model/CellMarks18599.h"
#include "window18599/model/TabRules18599.h"

#include "project/model/ProjectModel.h"
#include "project/model/ProjectFixture.h"
#include "shell/data/MemTable.h"

#include <gtest/gtest.h>

using namespace wb::window18599;
using wb::project::TPrjTables2;
using wb::project::TProjectModel;
using wb::shell::MemTable;

namespace {

// Decodes UTF-8, so literals with umlauts or "²" match the stored texts; it also turns the const
// char* members of the case tables into QString arguments.
QString S(const char* t) { return QString::fromUtf8(t); }

using wbtest::addRow;
using wbtest::editRow;

// Master data with two constructions and a component on the first; one variant.
struct Project {
    TProjectModel m{QString(), QString(), false};
    // Position of the variant as returned by AddVariantEntry(); position 0 is the master data, so
    // 0 here would make variant() return the master set.
    int v = 0;
    Project()
    {
        m.ProjectKind = 3;
        m.NewProject();
        TPrjTables2& s = *m.VariantTables(0);
        addRow(*s.AufbauTabelle, {{"ID", 40}, {"Bauteilname", S("AW 1")}, {"UWert", 0.28}});
        addRow(*s.AufbauTabelle, {{"ID", 41}, {"Bauteilname", S("AW 2")}, {"UWert", 0.2}});
        addRow(*s.FlaechenTabelle, {{"ID", 10}, {"Bauteilname", S("AW Nord")}, {"Flaeche", 2.5}, {"AufbauID", 40}});
        // The variant is created after the master rows are in place, because the tests expect
        // component 10 and constructions 40 and 41 to exist in it with the same values.
        v = m.AddVariantEntry(QStringLiteral("V1"), QStringLiteral("V1"));
        m.NewVariantRecord(0, v);
    }
    TPrjTables2& master() { return *m.VariantTables(0); }
    TPrjTables2& variant() { return *m.VariantTables(v); }
};

} // namespace

TEST(CellMarks18599, VariantCellsAgainstTheMasterData)
{
    Project p;
    TPrjTables2& v = p.variant();
    // If both references named the same set, every edit below would change both sides of the
    // comparison and no difference could appear.
    ASSERT_NE(&v, &p.master());
    // ID 12 exists only in the variant, so the comparison finds no master row for it. The two "row
    // only in the variant" cases expect a mark then, whatever the column.
    addRow(*v.FlaechenTabelle, {{"ID", 12}, {"Bauteilname", S("nur hier")}, {"Flaeche", 1.0}, {"AufbauID", 40}});
    const TMarkGrid18599& grid = *markGrid18599(QStringLiteral("gridFlaechenDBTableView1"));
    struct Case {
        const char* label;
        QList<std::pair<const char*, QVariant>> change; // of the variant's component 10
        int id;
        const char* field;
        bool uColumn;
        bool marked;
    };
    // The two area cases bracket the tolerance: 2.500004 differs from 2.5 by 0.000004 and counts
    // as equal, while 2.5001 differs by 0.0001 and is marked. Texts have no tolerance, and a value
    // opposite a null is a difference.
    const Case cases[] = {
        {"unchanged", {}, 10, "Flaeche", false, false},
        {"within 0.00001", {{"Flaeche", 2.500004}}, 10, "Flaeche", false, false},
        {"above 0.00001", {{"Flaeche", 2.5001}}, 10, "Flaeche", false, true},
        {"text", {{"Bauteilname", S("AW Süd")}}, 10, "Bauteilname", false, true},
        {"a value against null", {{"Investition", 1000.0}}, 10, "Investition", false, true},
        {"column without a field", {}, 10, "", false, true},
        {"row only in the variant", {}, 12, "Bauteilname", false, true},
        {"row only in the variant, any column", {}, 12, "AufbauID", true, true},
        {"other construction", {{"AufbauID", 41}}, 10, "AufbauID", true, true},
    };
    for (const Case& c : cases) {
        // The cases share one variant, so component 10 first gets its master values back.
        // Investition is not among them and keeps 1000 after its case; later cases do not look at
        // that column, and a new one that does must set it itself.
        editRow(*v.FlaechenTabelle, 10, {{"Flaeche", 2.5}, {"Bauteilname", S("AW Nord")}, {"AufbauID", 40}});
        if (!c.change.isEmpty())
            editRow(*v.FlaechenTabelle, 10, c.change);
        TCellMarks18599 marks; // fresh indexes for the changed rows
        EXPECT_EQ(marks.Marked(p.v, &v, &p.master(), grid, c.id, S(c.field), c.uColumn), c.marked) << c.label;
        // Position 0 is never marked, not even where the variant is: the column without a field
        // and the missing ID 12 also give false here.
        EXPECT_FALSE(marks.Marked(0, &p.master(), &p.master(), grid, c.id, S(c.field), c.uColumn)) << c.label << " (master data)";
    }
}

// In the U column the cell is marked when the construction's U-value differs, even though the
// stored AufbauID is equal on both sides. That makes the result depend on a second table, whose
// edits need a Reset() before the next query.
TEST(CellMarks18599, TheUColumnComparesTheConstructionsUValue)
{
    Project p;
    TPrjTables2& v = p.variant();
    const TMarkGrid18599& grid = *markGrid18599(QStringLiteral("gridFlaechenDBTableView1"));
    TCellMarks18599 marks;
    EXPECT_FALSE(marks.Marked(p.v, &v, &p.master(), grid, 10, S("AufbauID"), true));
    // the same AufbauID, the variant's construction has another U
    editRow(*v.AufbauTabelle, 40, {{"UWert", 0.24}});
    // The query above ran before the edit, so the indexes may still describe the old rows. Reset()
    // makes the next query read the constructions again.
    marks.Reset();
    EXPECT_TRUE(marks.Marked(p.v, &v, &p.master(), grid, 10, S("AufbauID"), true));
    // only the column with tag 1 looks at the construction
    EXPECT_FALSE(marks.Marked(p.v, &v, &p.master(), grid, 10, S("Flaeche"), false));
    // 0.280000001 is off by 0.000000001 from the master's 0.28, which is within the tolerance, so
    // the mark disappears although the two numbers are not identical.
    editRow(*v.AufbauTabelle, 40, {{"UWert", 0.280000001}});
    marks.Reset();
    EXPECT_FALSE(marks.Marked(p.v, &v, &p.master(), grid, 10, S("AufbauID"), true));
    // a construction missing on one side leaves the cell unmarked
    editRow(*v.FlaechenTabelle, 10, {{"AufbauID", 99}});
    marks.Reset();
    EXPECT_TRUE(marks.Marked(p.v, &v, &p.master(), grid, 10, S("AufbauID"), true)) << "the ID itself differs";
}

TEST(CellMarks18599, StandardUwOfTheWindowConstruction)
{
    Project p;
    TPrjTables2& s = p.master();
    addRow(*s.FAufbauTabelle, {{"ID", 30}, {"Bauteilname", S("FA")}, {"Uw", 1.256}, {"G", 0.6}, {"Ug", 1.1}, {"gtot", 1.0}, {"SolarProtection", 0}, {"tD65", 0.7}});
    // The index is built after the row was added, and over the Calc view of the table that was
    // written; both show the same records.
    const TIdIndex18599 constructions(*s.CalcFAufbauTabelle);
    // The text has two decimals and a decimal comma: 1.256 is rounded to "1,26". An unknown or
    // null ID gives an empty text instead of a zero.
    EXPECT_EQ(StandardUwText18599(constructions, 30), S("1,26"));
    EXPECT_EQ(StandardUwText18599(constructions, 31), QString()) << "no such construction";
    EXPECT_EQ(StandardUwText18599(constructions, QVariant()), QString());
}

TEST(TabRules18599, ZoneTreeFooterCountsOnlyZones)
{
    // a zone with its sub-nodes, a second zone below a group node; the sub-nodes carry areas too
    TTreeNode z1{S("Wohnen"), {{S("tlIsZone"), S("1")}, {S("tlVe"), S("1.234,5")}, {S("tlV"), S("987,6")}, {S("tlAwohn"), S("395,0")}}};
    // This sub-node has an area but no tlIsZone, so its 50,0 must stay out of the footer.
    z1.Children.push_back({S("Bauteile und Fenster"), {{S("tlInfo"), S("A [m²]")}, {S("tlAwohn"), S("50,0")}}});
    TTreeNode group{S("Gruppe"), {{S("tlVe"), S("10,0")}}};
    group.Children.push_back({S("Keller"), {{S("tlIsZone"), S("1")}, {S("tlVe"), S("100,0")}, {S("tlV"), S("80,0")}, {S("tlAwohn"), S("5,0")}}});
    // The walk goes down through the group to reach "Keller" but skips the group's own 10,0. Ve is
    // 1234.5 + 100 = 1334.5, V is 987.6 + 80 = 1067.6 and the area is 395 + 5 = 400. The texts are
    // read with a dot for thousands and a comma for decimals.
    const TZoneTreeSums18599 sums = ZoneTreeSums18599({z1, group}, false);
    EXPECT_EQ(sums.Zones, 2);
    EXPECT_NEAR(sums.Ve, 1334.5, 1e-9);
    EXPECT_NEAR(sums.V, 1067.6, 1e-9);
    EXPECT_NEAR(sums.A, 400.0, 1e-9);
    // With the flag set the area comes from tlAngf, which no node here has, so the sum is 0 and
    // not the 400 of tlAwohn.
    EXPECT_NEAR(ZoneTreeSums18599({z1, group}, true).A, 0.0, 1e-9) << "kind 2 sums tlAngf";
}

TEST(CellMarks18599, EveryMarkedGridComparesATableOfTheSet)
{
    Project p;
    // Compared is a table name resolved at run time. A misspelt name in a new entry would give a
    // null table, and this loop reports it together with its view.
    for (const TMarkGrid18599& g : markGrids18599())
        EXPECT_NE(p.master().table(S(g.Compared)), nullptr) << g.View;
}

TEST(TabRules18599, ZoneListTextAndTicks)
{
    const std::vector<std::pair<int, bool>> items = {{1, true}, {2, false}, {7, true}, {17, false}};
    // The tags of the ticked entries are joined with a semicolon on both sides, so 1 and 7 give
    // ";1;7;". With nothing to list, a single ";" remains.
    EXPECT_EQ(ZoneListOfChecks(true, items), S(";1;7;"));
    EXPECT_EQ(ZoneListOfChecks(false, items), S(";")) << "a hidden list";
    EXPECT_EQ(ZoneListOfChecks(true, {{1, false}, {2, false}}), S(";")) << "nothing ticked";
    const QList<int> tags{1, 2, 7, 17};
    // The surrounding semicolons keep tags apart that contain one another: ";17;" ticks 17 but
    // neither 1 nor 7. The result follows the order of tags.
    EXPECT_EQ(*ZoneChecksOfList(S(";17;"), tags), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(*ZoneChecksOfList(S(";1;7;"), tags), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(*ZoneChecksOfList(S(""), tags), (std::vector<bool>{false, false, false, false}));
    // Null returns no vector at all, which a caller must tell apart from a vector of unticked
    // entries.
    EXPECT_FALSE(ZoneChecksOfList(QVariant(), tags)) << "null changes nothing";
}

TEST(TabRules18599, SmallFieldRules)
{
    // B' is the area divided by half the perimeter: 100 / (0.5 * 40) = 5. A value of 1 in either
    // argument gives no result, so callers must test the optional before using it.
    EXPECT_DOUBLE_EQ(*BStrichOf(100, 40), 5.0);
    EXPECT_FALSE(BStrichOf(100, 1));
    EXPECT_FALSE(BStrichOf(1, 40));
    EXPECT_EQ(DefaultAirChangeText(true), S("0,35"));
    EXPECT_EQ(DefaultAirChangeText(false), S("0,40"));
    EXPECT_FALSE(DetailSplitterCanResize(300));
    // The limits lie next to each other: up to 440 the panel counts as collapsed, 441 is open and
    // can be resized, and from 442 resizing is off. A changed limit must keep these neighbours
    // consistent.
    EXPECT_FALSE(DetailSplitterCanResize(442));
    EXPECT_TRUE(DetailSplitterCanResize(441));
    EXPECT_TRUE(DetailPanelCollapsed(440));
    EXPECT_FALSE(DetailPanelCollapsed(441));
    EXPECT_FALSE(DetailResultsAvailable(0.0005));
    EXPECT_TRUE(DetailResultsAvailable(50));
}

namespace {
// Returns the last matching entry, so a later state for the same control and property overrides an
// earlier one. A control that is not listed gives nullopt, which differs from an explicit false.
std::optional<bool> stateOf(const std::vector<TControlState18599>& states, const char* control, TEnableWhat what)
{
    std::optional<bool> last;
    for (const TControlState18599& s : states)
        if (s.Control == QLatin1String(control) && s.What == what)
            last = s.On;
    return last;
}
} // namespace

TEST(TabRules18599, EnablingByMasterDataOrVariant)
{
    using W = TEnableWhat;
    struct Case {
        const char* label;
        TEnableFacts18599 facts;
        const char* control;
        TEnableWhat what;
        bool on;
    };
    // The facts build on one another by copying, so the order of these blocks matters: a value set
    // in master3 after the copies were taken would not reach them. A fresh TEnableFacts18599
    // describes master data, which is why only the variants set Master.
    TEnableFacts18599 master3; // master data of a project with three variant names
    master3.VariantNames = 3;
    TEnableFacts18599 variant = master3;
    variant.Master = false;
    TEnableFacts18599 alone; // master data without variants
    TEnableFacts18599 isfp = master3;
    isfp.ISFP = true;
    TEnableFacts18599 simple = master3;
    simple.SimpleOeko = true;
    TEnableFacts18599 free = master3;
    free.Modus = 3;
    TEnableFacts18599 freeVariant = variant;
    freeVariant.Modus = 3;
    TEnableFacts18599 experimental = variant;
    experimental.Experimental = true;
    TEnableFacts18599 copyAlways = variant;
    copyAlways.CopyAlways = true;
    // An empty label belongs to the group of the row above it. Multi-selection is off only for
    // master data with variants. The climate box needs Modus 3 in the master data and stays off in
    // a variant even then, unless Experimental is set.
    const Case cases[] = {
        {"single selection in master data with variants", master3, "gridFlaechenDBTableView1", W::MultiSelect, false},
        {"", master3, "GridFensterDBTableView1", W::MultiSelect, false},
        {"", master3, "GridWBDBTableView1", W::MultiSelect, false},
        {"multi-selection in a variant", variant, "GridWBDBTableView1", W::MultiSelect, true},
        {"multi-selection without variants", alone, "gridFlaechenDBTableView1", W::MultiSelect, true},
        {"climate outside free calculation", master3, "KlimaDBComboBox", W::Enabled, false},
        {"climate in free calculation", free, "KlimaDBComboBox", W::Enabled, true},
        {"climate of a variant", freeVariant, "KlimaDBComboBox", W::Enabled, false},
        {"climate with experimental functions", experimental, "KlimaDBComboBox", W::Enabled, true},
        {"variant panel in master data", master3, "VariFlaechenPanel", W::Visible, false},
        {"variant panel in a variant", variant, "VariRaumPanel", W::Visible, true},
        {"copy in a variant", variant, "btnBTKopieren", W::Enabled, false},
        {"copy always", copyAlways, "btnRaumKopieren", W::Enabled, true},
        {"reference variant in master data", master3, "dbcbReferenz", W::Enabled, false},
        {"reference variant in a variant", variant, "dbcbReferenz", W::Enabled, true},
        {"tariffs in a variant", variant, "btnEnergie", W::Enabled, false},
        {"project economy", master3, "grboxOekonomie", W::ChildrenEnabled, true},
        {"project economy, simple", simple, "grboxOekonomie", W::ChildrenEnabled, false},
        {"project economy, iSFP", isfp, "grboxOekonomie", W::ChildrenEnabled, false},
        {"variant economy", variant, "VariOekonPanel", W::ChildrenEnabled, true},
        {"iSFP keeps its own box", isfp, "dbcbUseiSFP", W::Enabled, true},
        {"iSFP disables the others", isfp, "dbcbKorrektur", W::Enabled, false},
        {"", isfp, "dbedtNutzung", W::Enabled, false},
        {"correction in master data", master3, "dbcbKorrekturKlima", W::Enabled, true},
    };
    // Comparing with an optional makes a control missing from the list fail, also in the rows that
    // expect false.
    for (const Case& c : cases)
        EXPECT_EQ(stateOf(StammdatenStates18599(c.facts), c.control, c.what), std::optional<bool>(c.on)) << c.label << " " << c.control;
}

TEST(TabRules18599, EveryLauncherControlIsUnique)
{
    // a control launches one handler; the copy buttons focus their copy's name field
    QStringList controls;
    for (const TLauncher18599& l : launchers18599()) {
        EXPECT_FALSE(controls.contains(S(l.Control))) << l.Control;
        controls << S(l.Control);
        // Copy launchers are recognised by their handler name. A new one needs a focus field for
        // its tag in CopyFocusField18599, or this check fails.
        if (QLatin1String(l.Handler) == QLatin1String("BTKopierenBitBtnClick")) {
            EXPECT_FALSE(CopyFocusField18599(l.Tag).isEmpty()) << l.Control;
        }
    }
}
