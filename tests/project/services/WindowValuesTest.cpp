// Window values: Uw of constructions and windows (checked by hand after DIN EN ISO 10077-1),
// frame and panel shares, gtot (checked by hand after the simplified method of EN 13363-1), the
// window records and the refresh of a variant's windows.
#include "ProjectFixture.h"

#include <gtest/gtest.h>

using namespace wb::project;
using namespace wbtest::services;

namespace {

struct Windows : ::testing::Test {
    TWindow w;
    MemTable& cons() { return *w.tables().FAufbauTabelle; }
    MemTable& wins() { return *w.tables().FensterTabelle; }
    void SetUp() override
    {
        // the construction of the hand calculation: 1.82 m², 35 % frame, Ug 1.1, Uf 1.8, Ψg 0.06, lg 4.38
        addRow(cons(), {{"ID", 1}, {"Bauteilname", "Holz"}, {"UwMemoUsed", true}, {"Flaeche", 1.82},
                        {"Rahmenanteil", 35.0}, {"Paneelanteil", 0.0}, {"Ug", 1.1}, {"Uf", 1.8}, {"Psig", 0.06},
                        {"lg", 4.38}, {"dU", 0.0}, {"Uw", 1.3}, {"G", 0.6}, {"gtot", 0.5}, {"tD65", 0.7}});
    }
};

} // namespace

TEST_F(Windows, UwOfAConstruction)
{
    // (1.1*1.183 + 1.8*0.637 + 0.06*4.38) / 1.82 = 1.4894 -> 1.5
    EXPECT_FLOAT_EQ(CalcUw(&at(cons(), 1), &w.host.log), 1.5f);
    struct Case {
        double a, frame, panel, ug, uf, up, psig, lg, psip, lp, du;
        float uw;
        bool warning;
    } cases[] = {
        // 2.0 m², 30 % frame: (0.5*1.4 + 0.8*0.6 + 0.035*4.9) / 2 = 0.67575 -> 0.68 (two decimals below 1)
        {2.0, 30, 0, 0.5, 0.8, 0, 0.035, 4.9, 0, 0, 0, 0.68f, false},
        // panel and its edge seal, and the surcharge: (1.0*1.0 + 1.0*0.5 + 0.5*0.5 + 0.1*2 + 0.2*1)/2 + 0.1 = 1.175 -> 1.2
        {2.0, 25, 25, 1.0, 1.0, 0.5, 0.1, 2.0, 0.2, 1.0, 0.1, 1.2f, false},
        // exactly 1.0 keeps one decimal; 0.956 becomes 0.96, 0.955 (0.95499998 as a single) 0.95
        {1.0, 0, 0, 1.0, 0, 0, 0, 0, 0, 0, 0, 1.0f, false},
        {1.0, 0, 0, 0.956, 0, 0, 0, 0, 0, 0, 0, 0.96f, false},
        {1.0, 0, 0, 0.955, 0, 0, 0, 0, 0, 0, 0, 0.95f, false},
        // exact halves go to the even neighbour
        {1.0, 0, 0, 1.25, 0, 0, 0, 0, 0, 0, 0, 1.2f, false},
        {1.0, 0, 0, 1.75, 0, 0, 0, 0, 0, 0, 0, 1.8f, false},
        {2.0, 70, 40, 1.1, 1.8, 0, 0, 0, 0, 0, 0, 0.0f, true}, // shares above 100 %
        {0.0, 30, 0, 1.1, 1.8, 0, 0, 0, 0, 0, 0, 0.0f, true},  // no area
    };
    for (const Case& c : cases) {
        w.host.log.lines.clear();
        addRow(cons(), {{"ID", 2}, {"Bauteilname", "T"}, {"G", 0.6}, {"tD65", 0.7}, {"UwMemoUsed", true}, {"Flaeche", c.a},
                        {"Rahmenanteil", c.frame}, {"Paneelanteil", c.panel}, {"Ug", c.ug}, {"Uf", c.uf},
                        {"Up", c.up}, {"Psig", c.psig}, {"lg", c.lg}, {"Psip", c.psip}, {"lp", c.lp}, {"dU", c.du}});
        EXPECT_FLOAT_EQ(CalcUw(&at(cons(), 2), &w.host.log), c.uw) << c.a << " " << c.ug;
        EXPECT_EQ(w.host.log.contains(QStringLiteral("Fensteraufbau T: Rahmen- und Paneelanteil ergeben zusammen "
                                                     "mehr wie 100%."),
                                      2),
                  c.warning);
        at(cons(), 2).deleteRecord();
    }
    // entered directly
    setRow(at(cons(), 1), {{"UwMemoUsed", false}});
    EXPECT_FLOAT_EQ(CalcUw(&cons(), nullptr), 1.3f);
    EXPECT_FLOAT_EQ(CalcUw(nullptr, nullptr), 0.0f);
}

TEST_F(Windows, UwOfAWindow)
{
    addRow(wins(), {{"ID", 10}, {"Bauteilname", "F1"}, {"AufbauID", 1}, {"UwMemoUsed", true}, {"Flaeche", 1.82},
                    {"Rahmenanteil", 35.0}, {"lg", 4.38}, {"Uw", 2.0}});
    // geometry from the window, material values from its construction
    EXPECT_FLOAT_EQ(CalcFensterUw(&at(wins(), 10), &cons(), &w.host.log), 1.5f);
    setRow(at(wins(), 10), {{"Rahmenanteil", 70.0}, {"Paneelanteil", 40.0}});
    EXPECT_FLOAT_EQ(CalcFensterUw(&wins(), &cons(), &w.host.log), 0.0f);
    EXPECT_TRUE(w.host.log.contains(QStringLiteral("Fenster F1: Rahmen- und Paneelanteil ergeben zusammen mehr wie "
                                                   "100%."),
                                    2));
    // no construction: 0 and the warning, also when the Uw is entered directly
    setRow(at(wins(), 10), {{"AufbauID", 9}, {"UwMemoUsed", false}});
    EXPECT_FLOAT_EQ(CalcFensterUw(&wins(), &cons(), &w.host.log), 0.0f);
    EXPECT_TRUE(w.host.log.contains(QStringLiteral("Fenster F1: Es wurde kein gültiger Aufbau zugeordnet."), 2));
    setRow(at(wins(), 10), {{"AufbauID", 1}});
    EXPECT_FLOAT_EQ(CalcFensterUw(&wins(), &cons(), nullptr), 2.0f);
}

TEST_F(Windows, SharesFromAreas)
{
    struct Case {
        bool memo;
        double area, part, share;
        float expected;
    } cases[] = {
        {false, 2.0, 1.0, 30, 30}, {true, 2.0, 0.5, 30, 25}, {true, 2.0, 2.5, 30, 100},
        {true, 0.0, 0.5, 30, 0},   {true, 2.0, -1.0, 30, 0},
    };
    for (const Case& c : cases) {
        addRow(wins(), {{"ID", 11}, {"Bauteilname", "F"}, {"Flaeche", c.area}, {"RAMemoUsed", c.memo},
                        {"RAFlaeche", c.part}, {"Rahmenanteil", c.share}, {"PAMemoUsed", c.memo},
                        {"PAFlaeche", c.part}, {"Paneelanteil", c.share}});
        EXPECT_FLOAT_EQ(GetRahmenanteil(&at(wins(), 11)), c.expected) << c.memo << " " << c.area << " " << c.part;
        EXPECT_FLOAT_EQ(GetPaneelanteil(&wins()), c.expected);
        wins().deleteRecord();
    }
}

TEST_F(Windows, GtotWithShading)
{
    // Ug 1.1, g 0.6, τ 0.1, ρ 0.5, closed surface: by hand 0.09970 outside, 0.41151 inside, 0.15659 between
    struct Case {
        int pos, opening;
        double ug;
        float expected;
    } cases[] = {
        {0, 0, 1.1, 0.09970f}, {1, 0, 1.1, 0.41151f}, {2, 0, 1.1, 0.15659f},
        // slats at 45°: τ' = 0.065 + 0.075 = 0.14, ρ' = 0.5 * 0.82 = 0.41; outside
        // Gs = 1/(1/1.1 + 0.3) = 0.82707: 0.14*0.6 + 0.45*0.082707 + 0.14*0.4*0.165414 = 0.130481
        {0, 1, 1.1, 0.130481f},
        {3, 0, 1.1, 0.0f},
    };
    for (const Case& c : cases) {
        setRow(at(cons(), 1), {{"gMemoUsed", true}, {"taueB", 0.1}, {"rhoeB", 0.5}, {"PosShading", c.pos},
                               {"OpeningShading", c.opening}, {"Ug", c.ug}});
        EXPECT_NEAR(CalcGtot(&cons()), c.expected, 1e-5) << c.pos << " " << c.opening << " " << c.ug;
    }
    // Ug 0 lies outside the stored range; a row without it reads 0
    setRow(at(cons(), 1), {{"PosShading", 0}, {"OpeningShading", 0}, {"Ug", QVariant()}});
    EXPECT_FLOAT_EQ(CalcGtot(&cons()), 0.0f);
    setRow(at(cons(), 1), {{"gMemoUsed", false}});
    EXPECT_FLOAT_EQ(CalcGtot(&cons()), 0.5f);
}

TEST_F(Windows, RecordsForTheReports)
{
    addRow(wins(), {{"ID", 12}, {"Bauteilname", QString(90, QLatin1Char('x'))}, {"AufbauID", 1}, {"Flaeche", 2.0},
                    {"Uw", 1.7}, {"Ausrichtung", 5}, {"Neigung", 80.0}, {"Zone Von", 4}, {"Zone Zu", 0},
                    {"zSo", 0.9}, {"Fv", 0.7}, {"UseStandardUw", false}});
    TFensterDaten d;
    GetFensterDaten(&at(wins(), 12), &cons(), d);
    EXPECT_EQ(d.Bauteilname, QString(60, QLatin1Char('x'))); // the field keeps 60 of the 90
    EXPECT_EQ(d.ID, 12);
    EXPECT_FLOAT_EQ(d.Uw, 1.7f);
    EXPECT_FLOAT_EQ(d.Ug, 1.1f);
    EXPECT_FLOAT_EQ(d.tD65, 0.7f);
    EXPECT_EQ(d.Ausrichtung, 5);
    EXPECT_EQ(d.ZoneVon, 4);
    EXPECT_FLOAT_EQ(d.ZSo, 0.9f);
    setRow(at(wins(), 12), {{"UseStandardUw", true}});
    GetFensterDaten(&wins(), &cons(), d);
    EXPECT_FLOAT_EQ(d.Uw, 1.3f); // the construction's
    // a missing construction leaves the record as it was
    setRow(at(wins(), 12), {{"AufbauID", 9}, {"Flaeche", 5.0}});
    GetFensterDaten(&wins(), &cons(), d);
    EXPECT_FLOAT_EQ(d.Flaeche, 2.0f);

    TFensterDaten c;
    c.Z = 3;
    GetFensterAufbauDaten(&at(cons(), 1), c);
    EXPECT_EQ(c.Bauteilname, QStringLiteral("Holz"));
    EXPECT_FLOAT_EQ(c.Flaeche, 1.82f);
    EXPECT_EQ(c.Ausrichtung, 0);
    EXPECT_FLOAT_EQ(c.Neigung, 90.0f);
    EXPECT_FLOAT_EQ(c.Z, 0.0f);
}

TEST_F(Windows, VariantWindowsFollowTheirConstruction)
{
    TPrjTables2& s = w.tables();
    addRow(wins(), {{"ID", 20}, {"Bauteilname", "F1"}, {"AufbauID", 1}, {"UwMemoUsed", true}, {"Flaeche", 1.82},
                    {"Rahmenanteil", 35.0}, {"lg", 4.38}, {"Uw", 6.0}});
    addRow(wins(), {{"ID", 21}, {"Bauteilname", "F2"}, {"AufbauID", 2}, {"Flaeche", 1.0}, {"Uw", 6.0}});
    w.services.CalcFenster(0, 1);
    EXPECT_FLOAT_EQ(float(at(wins(), 20).fieldByName(QStringLiteral("Uw")).asFloat()), 1.5f);
    EXPECT_FLOAT_EQ(float(at(wins(), 21).fieldByName(QStringLiteral("Uw")).asFloat()), 6.0f);
    w.services.CalcFenster(0, 7);
    EXPECT_TRUE(w.host.log.contains(QStringLiteral("Interner Fehler: Aufbau in CalcFenster nicht gefunden"), 1));

    // the effective Uw of the current window
    at(*s.CalcFensterTabelle, 20);
    EXPECT_FLOAT_EQ(w.services.GetFensterUw(0), 1.5f);
    setRow(*s.CalcFensterTabelle, {{"UseStandardUw", true}});
    EXPECT_FLOAT_EQ(w.services.GetFensterUw(0), 1.3f);
    EXPECT_THROW(w.services.CalcFenster(30, 1), wb::EWarmbauException);
}

TEST(WindowValuesInsert, FirstRowBeingInsertedIsRead)
{
    // the first window of a table, still being inserted, has its own share (it was read as 0)
    TWindow w;
    MemTable& wins = *w.tables().FensterTabelle;
    wins.append();
    wins.fieldByName(QStringLiteral("Rahmenanteil")).setAsFloat(30);
    wins.fieldByName(QStringLiteral("Flaeche")).setAsFloat(2);
    EXPECT_FLOAT_EQ(GetRahmenanteil(&wins), 30.0f);
    wins.fieldByName(QStringLiteral("RAMemoUsed")).setAsBoolean(true);
    wins.fieldByName(QStringLiteral("RAFlaeche")).setAsFloat(0.5);
    EXPECT_FLOAT_EQ(GetRahmenanteil(&wins), 25.0f);
    wins.cancel();
}
