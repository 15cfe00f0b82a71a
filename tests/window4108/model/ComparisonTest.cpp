// The comparison of variant records with the master data: page texts and highlighted controls,
// the master data's list of changing variants and the grid-cell rule.
#include "window4108/model/Comparison.h"
#include "window4108/model/ResidentialTables.h"
#include "ResidentialModel.h"

#include "project/model/ProjectModel.h"
#include "project/model/ProjectFixture.h"
#include "shell/data/MemTable.h"

#include <gtest/gtest.h>

using namespace wb::window4108;
using wb::project::TPrjTables2;
using wb::project::TProjectModel;
using wb::shell::MemTable;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

using wbtest::addRow;
using wbtest::editRow;

// Master data with a zone, a component, a window construction and a window; variants V1..V4.
struct Project : wbtest::ResidentialModel {
    int v[5] = {0, 0, 0, 0, 0};
    Project()
    {
        TPrjTables2& s = *m.VariantTables(0);
        addRow(*s.ZonenTabelle, {{"ID", 5}, {"Bezeichnung", S("Wohnen")}, {"Innentemperatur", 19.0}});
        addRow(*s.FlaechenTabelle, {{"ID", 10}, {"Bauteilname", S("AW")}, {"Flaeche", 20.0}, {"Neigung", 90.0}});
        addRow(*s.FAufbauTabelle, {{"ID", 30}, {"Bauteilname", S("FA")}, {"Uw", 1.3}, {"G", 0.6}, {"Ug", 1.1}, {"gtot", 1.0}, {"SolarProtection", 0}});
        addRow(*s.FensterTabelle, {{"ID", 20}, {"Bauteilname", S("F")}, {"Flaeche", 2.0}, {"BauteilNr", 10}, {"AufbauID", 30}, {"Uw", 1.1},
                                {"UseStandardUw", false}});
        for (int i = 1; i <= 4; ++i) {
            v[i] = m.AddVariantEntry(QStringLiteral("V%1").arg(i), QStringLiteral("V%1").arg(i));
            m.NewVariantRecord(0, v[i]);
        }
    }
    TPrjTables2& s(int i) { return *m.VariantTables(v[i]); }
    TPrjTables2& master() { return *m.VariantTables(0); }
};

} // namespace

TEST(Comparison, VariantRecordAgainstTheMasterData)
{
    Project p;
    MemTable& f = *p.s(1).FlaechenTabelle;
    ASSERT_TRUE(f.locate(QStringLiteral("ID"), 10));
    TCompareResult r = compareWithMaster(f, p.s(1), &p.master());
    EXPECT_EQ(r.state, TCompareState::Unchanged);
    EXPECT_EQ(r.info, S("Dieses Bauteil ist gegenüber den Stammdaten unverändert."));
    EXPECT_FALSE(r.syncEnabled);
    EXPECT_TRUE(r.highlighted.isEmpty());

    // an inclination 0.0001 off is a change, an area 0.0001 off is not
    editRow(f, 10, {{"Neigung", 90.0001}, {"Flaeche", 20.0001}});
    r = compareWithMaster(f, p.s(1), &p.master());
    EXPECT_EQ(r.state, TCompareState::Changed);
    EXPECT_EQ(r.info, S("Dieses Bauteil ist gegenüber den Stammdaten verändert."));
    EXPECT_TRUE(r.syncEnabled);
    EXPECT_EQ(r.highlighted, QStringList{QStringLiteral("dbedtFlaechenNeigung")});

    // a record of the variant only: every control of the page
    addRow(f, {{"ID", 11}, {"Bauteilname", S("neu")}, {"Flaeche", 1.0}});
    r = compareWithMaster(f, p.s(1), &p.master());
    EXPECT_EQ(r.state, TCompareState::Missing);
    EXPECT_EQ(r.info, S("Dieses Bauteil ist in den Stammdaten nicht vorhanden."));
    int controls = 0;
    for (const TComparedField& c : comparedFields())
        controls += c.tag == wb::project::tagFlaechen;
    EXPECT_EQ(r.highlighted.size(), controls);

    // a window using the standard Uw only in the variant: the Uw control and the box's text
    MemTable& w = *p.s(2).FensterTabelle;
    editRow(w, 20, {{"UseStandardUw", true}});
    r = compareWithMaster(w, p.s(2), &p.master());
    EXPECT_TRUE(r.highlighted.contains(QStringLiteral("cxDBButtonUw")));
    EXPECT_TRUE(r.standardUwText);
    EXPECT_EQ(r.highlighted.size(), 1);
}

TEST(Comparison, MasterDataListsTheVariantsThatChangedOrLackARecord)
{
    Project p;
    MemTable& z0 = *p.master().ZonenTabelle;
    EXPECT_TRUE(z0.locate(QStringLiteral("ID"), 5));
    TMasterList l = masterChangeList(p.m, z0);
    EXPECT_TRUE(l.visible);
    EXPECT_EQ(l.text, S("(keine Änderung in den Varianten)"));
    for (int i : {2, 4}) {
        MemTable& z = *p.s(i).ZonenTabelle;
        ASSERT_TRUE(z.locate(QStringLiteral("ID"), 5));
        z.deleteRecord();
    }
    editRow(*p.s(3).ZonenTabelle, 5, {{"Innentemperatur", 20.0}});
    z0.locate(QStringLiteral("ID"), 5);
    l = masterChangeList(p.m, z0);
    EXPECT_EQ(l.text, S("V2 (Zone fehlt); V3; V4 (Zone fehlt); "));

    TProjectModel alone{QString(), QString(), false};
    alone.NewProject();
    addRow(*alone.VariantTables(0)->FlaechenTabelle, {{"ID", 1}, {"Bauteilname", S("AW")}, {"Flaeche", 1.0}});
    EXPECT_FALSE(masterChangeList(alone, *alone.VariantTables(0)->FlaechenTabelle).visible);
}

TEST(Comparison, GridCells)
{
    Project p;
    TPrjTables2& v = p.s(1);
    editRow(*v.FlaechenTabelle, 10, {{"Neigung", 90.000005}, {"Flaeche", 21.0}});
    addRow(*v.FlaechenTabelle, {{"ID", 12}, {"Bauteilname", S("nur hier")}, {"Flaeche", 1.0}});
    struct Case {
        int id;
        const char* field;
        int column;
        bool differs;
    };
    const Case cases[] = {
        {10, "Neigung", 0, false}, // within 0.00001
        {10, "Flaeche", 0, true},
        {10, "Bauteilname", 0, false},
        {10, "", 0, true},          // a column bound to no field
        {12, "Bauteilname", 0, true}, // a row added in the variant
    };
    for (const Case& c : cases)
        EXPECT_EQ(gridCellDiffers(v, p.master(), wb::project::tagFlaechen, c.id, S(c.field), c.column), c.differs)
            << c.id << " " << c.field;
    // the windows' Uw column compares the constructions' Uw where the standard Uw is used
    // (the master's window its own 1.1, the variant's its construction's)
    editRow(*v.FensterTabelle, 20, {{"UseStandardUw", true}});
    EXPECT_TRUE(gridCellDiffers(v, p.master(), wb::project::tagFenster, 20, S("Uw"), 2)); // 1.3
    editRow(*v.FAufbauTabelle, 30, {{"Uw", 1.1}});
    EXPECT_FALSE(gridCellDiffers(v, p.master(), wb::project::tagFenster, 20, S("Uw"), 2));
    EXPECT_EQ(orientationName(9), S("horizontal"));
    EXPECT_EQ(orientationName(4), S("SO"));
}
