/*
 * Runs the building assistant's hand-over on an in-memory project and compares the zone, component
 * and construction rows it writes with figures worked out by hand. Each test takes a fresh
 * TProject, adjusts dimensions, flags or type fields in its state, and then calls Run or HandOver.
 * Run brings in the start checks, the host's answer and the closing recalculation, while HandOver
 * is used where only the written rows matter. The host records errors, undo entries and
 * recalculations, so the tests can also prove that something did not happen.
 */
#include "GeoAssistFixture.h"
#include "shell/base/Exceptions.h"
#include "shell/data/Schema.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <ostream>

using namespace wb::project;
using wb::shell::MemTable;

using namespace wbtest::geoassist;

namespace {

// Reads from the table's current row, so the caller must have positioned the table with locate or
// component first.
double num(MemTable& t, const char* f)
{
    return t.fieldByName(f).asFloat();
}

} // namespace

TEST(GeoAssist, FlagIndexAndNames)
{
    // Digits count from 0 and lower-case letters go on from 10: 'a' has code 97 and gives 10, 'x'
    // has 120 and gives 33. An upper-case letter is not rejected but falls below zero, as 'A' with
    // code 65 gives 65 - 87 = -22.
    const std::pair<QChar, int> cases[] = {{'0', 0}, {'9', 9}, {'a', 10}, {'h', 17}, {'x', 33}, {'A', -22}};
    for (auto [c, i] : cases)
        EXPECT_EQ(GeoFlagIndex(c), i) << c.toLatin1();
    // Positions 8 and 15 carry the same name, so a dimension is identified by its index and not by
    // its name.
    EXPECT_STREQ(GeoDimNames()[8], "h6");
    EXPECT_STREQ(GeoDimNames()[15], "h6");
    EXPECT_STREQ(GeoDimNames()[9], "hdg");
    EXPECT_STREQ(GeoOrientationNames()[1], "S");
    EXPECT_STREQ(GeoOrientationNames()[9], "keine");
    // a type table's current row by field name, as the assistant hands it over
    wb::shell::Schema sc(QStringLiteral("gtyp"));
    wb::shell::FieldDef f;
    f.name = QStringLiteral("FAG1");
    f.type = wb::shell::FieldType::String;
    f.size = 262;
    sc.addField(f);
    // The same FieldDef is filled again for the second field; only name and type are replaced.
    f.name = QStringLiteral("b1");
    f.type = wb::shell::FieldType::Bool;
    sc.addField(f);
    MemTable t(sc);
    t.open();
    // An open table without a row yields an empty hash, not a hash of null values.
    EXPECT_TRUE(TGeoAssistantState::RowOf(t).isEmpty());
    t.append();
    t.fieldByName("FAG1").setAsString("140000 X*Y");
    t.fieldByName("b1").setAsBoolean(true);
    t.post();
    const QHash<QString, QVariant> row = TGeoAssistantState::RowOf(t);
    EXPECT_EQ(row.value("FAG1").toString(), "140000 X*Y");
    EXPECT_TRUE(row.value("b1").toBool());
}

// The base case the other tests vary: a plan of 10 by 8, two storeys of 2.75 each and a flat roof.
TEST(GeoAssist, RectangleWithTwoStoreysAndFlatRoofByHand)
{
    TProject p;
    p.handOver.Run(p.state);
    EXPECT_TRUE(p.host.errors.isEmpty());
    EXPECT_EQ(p.host.calculated, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(p.host.undo, QStringList{kGeoAssistUndo});
    // Run must release both blocks and end the update when it finishes; otherwise later edits in
    // the project would go unnoticed.
    EXPECT_FALSE(p.model.EventsBlocked);
    EXPECT_FALSE(p.model.UndoBlocked);
    EXPECT_FALSE(p.model.Updating());
    EXPECT_FALSE(p.host.storedCalled);

    MemTable& z = p.table("ZonenTabelle");
    ASSERT_TRUE(z.locate("ID", 500));
    // 10 * 8 * 2.75 = 220 for each storey, so two storeys give 440.
    EXPECT_NEAR(num(z, "Volumen"), 440, 1e-3);
    EXPECT_TRUE(z.fieldByName("VMemoUsed").asBoolean());
    // One memo line per storey, ended by CRLF. X and Y come first, the result is the fifth part,
    // then label and formula; the value for V is in the ninth part. Numbers have three decimals
    // and a decimal comma.
    EXPECT_EQ(z.fieldByName("VMemo").asString(),
              "10,000;8,000;;;220,000;Volumen Haus Höhe h1 1;X*Y*V;;2,750;\r\n"
              "10,000;8,000;;;220,000;Volumen Haus Höhe h2 1;X*Y*V;;2,750;\r\n");

    // The order matters here: ground slab first, then each storey with its sides S, W, N, O, and
    // the roof last.
    EXPECT_EQ(p.componentNames(),
              (QStringList{"Haus Bodenplatte", "Haus Außenwand 1 S", "Haus Außenwand 1 W", "Haus Außenwand 1 N",
                           "Haus Außenwand 1 O", "Haus Außenwand 2 S", "Haus Außenwand 2 W", "Haus Außenwand 2 N",
                           "Haus Außenwand 2 O", "Haus Flachdach"}));
    MemTable& ground = p.component("Haus Bodenplatte");
    EXPECT_NEAR(num(ground, "Flaeche"), 80, 1e-4);
    EXPECT_EQ(num(ground, "Neigung"), 0);
    EXPECT_EQ(ground.fieldByName("FMemo").asString(), "10,000;8,000;;;80,000;Grundfläche Haus 1;X*Y;;;\r\n");
    // The S and N sides are 10 long and the W and O sides 8, so 10 * 2.75 = 27.5 and 8 * 2.75 =
    // 22.
    struct Side {
        const char* name;
        double area;
        int ausrichtung; // kind 1 codes
    } sides[] = {{"Haus Außenwand 1 S", 27.5, 5}, {"Haus Außenwand 1 W", 22, 7}, {"Haus Außenwand 2 N", 27.5, 1},
                 {"Haus Außenwand 2 O", 22, 3}};
    for (const Side& s : sides) {
        MemTable& c = p.component(s.name);
        EXPECT_NEAR(num(c, "Flaeche"), s.area, 1e-4) << s.name;
        EXPECT_EQ(c.fieldByName("Ausrichtung").asInteger(), s.ausrichtung) << s.name;
        EXPECT_TRUE(c.fieldByName("MemoUsed").asBoolean());
    }
    EXPECT_EQ(p.component("Haus Außenwand 2 W").fieldByName("FMemo").asString(),
              "8,000;2,750;;;22,000;Ansicht Fassade Haus W 2;X*Y;;;\r\n");
    MemTable& roof = p.component("Haus Flachdach");
    EXPECT_NEAR(num(roof, "Flaeche"), 80, 1e-4);
    EXPECT_EQ(roof.fieldByName("FMemo").asString(), "10,000;8,000;;;80,000;Grundfläche FlachdachHaus 1;X*Y;;;\r\n");

    // one new construction per assistant row, shared by its sides; without layers the type's
    // reference U-value
    MemTable& cons = p.table("CalcAufbauTabelle");
    // Ten components share four constructions: slab, walls of storey 1, walls of storey 2 and flat
    // roof.
    EXPECT_EQ(cons.recordCount(), 4);
    ASSERT_TRUE(cons.locate("Bauteilname", "Aufbau Haus Außenwand 1 1"));
    EXPECT_NEAR(num(cons, "UWert"), 0.28, 1e-6);
    EXPECT_FALSE(cons.fieldByName("UMemoUsed").asBoolean());
    EXPECT_NEAR(num(cons, "kkorr"), 0.05, 1e-6);
    const int wallId = cons.fieldByName("ID").asInteger();
    EXPECT_EQ(p.component("Haus Außenwand 1 N").fieldByName("AufbauID").asInteger(), wallId);
    ASSERT_TRUE(p.assistant->locate("Bauteilname", "Haus Außenwand 1"));
    EXPECT_EQ(p.assistant->fieldByName("AufbauID").asInteger(), wallId);
    // One assistant row stands for four components but has a single ID field. The sides are
    // written in the order S, W, N, O, so it ends up with the ID of the O side.
    EXPECT_EQ(p.assistant->fieldByName("ID").asInteger(), p.component("Haus Außenwand 1 O").fieldByName("ID").asInteger());
}

// With kind 2 the S wall is stored with 1, which is its index in GeoOrientationNames, whereas kind
// 1 stores 5 for the same wall.
TEST(GeoAssist, OtherKindsKeepTheSideCodeAndParametersGiveNames)
{
    TProject p(2);
    p.state.UseParameter = true;
    // An entry in Dimensions makes the memo show the parameter names b1 and h1 in place of
    // numbers; the area in the same line is still the calculated 27.5.
    p.state.Dimensions = {{"edtB1", "10"}};
    p.handOver.HandOver(p.state);
    EXPECT_TRUE(p.host.storedCalled);
    EXPECT_EQ(p.component("Haus Außenwand 1 S").fieldByName("Ausrichtung").asInteger(), 1);
    EXPECT_EQ(p.component("Haus Außenwand 1 W").fieldByName("Ausrichtung").asInteger(), 5);
    EXPECT_EQ(p.component("Haus Außenwand 1 S").fieldByName("FMemo").asString(),
              "b1;h1;;;27,500;Ansicht Fassade Haus S 1;X*Y;;;\r\n");
}

// Without orientation the four sides of a storey are merged into one component, but each side
// keeps its own memo line.
TEST(GeoAssist, WithoutOrientationOneRowPerBlock)
{
    TProject p;
    p.state.NoOri = true;
    p.handOver.HandOver(p.state);
    EXPECT_EQ(p.componentNames(), (QStringList{"Haus Bodenplatte", "Haus Außenwand 1", "Haus Außenwand 2", "Haus Flachdach"}));
    MemTable& c = p.component("Haus Außenwand 1");
    // 2 * (10 + 8) * 2.75 = 99, the whole run of walls of one storey.
    EXPECT_NEAR(num(c, "Flaeche"), 2 * (10 + 8) * 2.75, 1e-4);
    EXPECT_EQ(c.fieldByName("Ausrichtung").asInteger(), 0);
    EXPECT_EQ(c.fieldByName("FMemo").asString().count("\r\n"), 4);
    EXPECT_TRUE(c.fieldByName("FMemo").asString().contains(";Abwicklung Fassade Haus 3;"));
}

// Covers two kinds of existing data: a volume typed in before the first run, and rows left by
// earlier runs.
TEST(GeoAssist, HandEnteredVolumeHeightsAndSecondRun)
{
    TProject p;
    MemTable& z = p.table("ZonenTabelle");
    ASSERT_TRUE(z.locate("ID", 500));
    z.edit();
    z.fieldByName("Volumen").setAsFloat(300);
    z.post();
    // A height this small already counts as absent. Treated as a storey it would add 80 * 0.01 =
    // 0.8 to the volume, far outside the tolerance used below.
    p.state.DimValues[11] = 0.01f; // no second storey
    p.handOver.Run(p.state);
    ASSERT_TRUE(z.locate("ID", 500));
    // The typed 300 is kept and the one storey is added: 300 + 220 = 520.
    EXPECT_NEAR(num(z, "Volumen"), 520, 1e-3);
    // The typed volume becomes the first memo line, so the memo still adds up to the field. That
    // line has two decimals, the calculated ones three.
    EXPECT_TRUE(z.fieldByName("VMemo").asString().startsWith(
        "300,00;;;;300,00;gesondert ermitteltes Volumen;X\r\n10,000;8,000;;;220,000;Volumen Haus Höhe h1 1;"));
    EXPECT_EQ(z.fieldByName("VMemo").asString().count("\r\n"), 2);
    EXPECT_FALSE(p.componentNames().contains("Haus Außenwand 2 S"));

    // again: new rows, names made unique; the existing constructions are found again
    TProject q;
    q.handOver.Run(q.state);
    q.handOver.Run(q.state);
    const QStringList names = q.componentNames();
    EXPECT_TRUE(names.contains("Haus Bodenplatte (2)"));
    EXPECT_TRUE(names.contains("Haus Außenwand 1 S (2)"));
    EXPECT_EQ(names.size(), 20);
    q.handOver.Run(q.state);
    // The number is added to a name that already has a suffix: "(2)" is taken by the second run,
    // so the third gives "(2) (3)".
    EXPECT_TRUE(q.componentNames().contains("Haus Bodenplatte (2) (3)"));
    EXPECT_EQ(q.table("CalcAufbauTabelle").recordCount(), 4);
}

// Each block builds its own TProject, so counters and recorded messages start from zero.
TEST(GeoAssist, StartChecksCancelAndFailures)
{
    { // the certificate lock: nothing at all
        TProject p;
        MemTable& pr = *p.model.Tables().ProjektTabelle;
        pr.edit();
        pr.fieldByName("EAWLocked").setAsBoolean(true);
        pr.post();
        p.handOver.Run(p.state);
        EXPECT_EQ(p.host.runs, 0);
        EXPECT_TRUE(p.host.calculated.empty());
    }
    { // a variant besides the master data: the message, nothing else
        TProject p;
        p.model.AddVariantEntry("Variante 1", "");
        p.model.ReadVariantList();
        // Guards the premise: without a recognised variant the refusal below would prove nothing.
        ASSERT_TRUE(p.model.HasVariants());
        p.handOver.Run(p.state);
        EXPECT_EQ(p.host.errors, QStringList{kGeoAssistVariants});
        EXPECT_EQ(p.host.runs, 0);
        EXPECT_TRUE(p.host.calculated.empty());
    }
    { // cancel writes nothing but recalculates; a set parameter unchecks "cbUseParameter"
        TProject p;
        p.state.UseParameter = true;
        // One parameter has no value and one has; with this list Run switches UseParameter off,
        // although the test set it to true.
        p.model.ParameterList = {"b1=", "a1=12,5"};
        p.host.ok = false;
        p.handOver.Run(p.state);
        EXPECT_FALSE(p.state.UseParameter);
        EXPECT_FALSE(p.state.NoOriVisible);
        EXPECT_TRUE(p.componentNames().isEmpty());
        EXPECT_EQ(p.host.calculated, (std::vector<std::pair<int, int>>{{0, 0}}));
        EXPECT_TRUE(p.host.undo.isEmpty());
    }
    { // a flag field too short: the failure reaches the caller, rows so far stay, end steps run
        TProject p;
        // FA3 belongs to the third side, N. S and W are already written when its three characters
        // turn out too few, which is why the W wall exists afterwards.
        p.state.GTyp["FA3"] = "1x0";
        EXPECT_THROW(p.handOver.Run(p.state), wb::EGUIException);
        EXPECT_TRUE(p.componentNames().contains("Haus Außenwand 1 W"));
        EXPECT_FALSE(p.model.EventsBlocked);
        EXPECT_FALSE(p.model.Updating());
        EXPECT_EQ(p.host.calculated.size(), 1u);
    }
    { // a formula that does not parse counts 0 and still writes its line
        TProject p;
        // Six flag characters, a space, then the formula; its bracket is left open on purpose.
        p.state.GTyp["FA1"] = "1x0000 X*(Y";
        p.handOver.HandOver(p.state);
        MemTable& c = p.component("Haus Außenwand 1 S");
        EXPECT_EQ(num(c, "Flaeche"), 0);
        EXPECT_EQ(c.fieldByName("FMemo").asString(), "10,000;2,750;;;0,000;Ansicht Fassade Haus S 1;X*(Y;;;\r\n");
    }
}

// Adds the parts the flat-roofed case lacks, each with its own height in DimValues and its own
// switch or type field.
TEST(GeoAssist, CellarPlinthRoofSpaceAndGables)
{
    TProject p;
    p.state.UGbeh = true;
    p.state.H8 = true;
    p.state.DimValues[16] = 2.5f; // h7 cellar
    p.state.DimValues[17] = 0.5f; // h8 plinth
    p.state.DimValues[14] = 1.0f; // h5 knee wall, counted with the roof space
    p.state.DimValues[7] = 4.0f;  // e: ridge height
    // Gable formulas are given for sides 2 and 4 only, W and O, so no gable may appear for S.
    p.state.GDTyp = {{"VDachraum", true}, {"FDach", true}, {"VD1", "147000 X*Y*Z/2"}, {"FD1", "140000 X*Y*1.2"},
                     {"FG2", "470000 X*Z/2"}, {"FG4", "470000 X*Z/2"}};
    p.handOver.HandOver(p.state);
    MemTable& z = p.table("ZonenTabelle");
    ASSERT_TRUE(z.locate("ID", 500));
    // storeys h1, h2, the knee wall h5 (roof space), cellar h7 and plinth h8, roof space e
    EXPECT_NEAR(num(z, "Volumen"), 80 * (2.75 + 2.75 + 1.0 + 2.5 + 0.5) + 10 * 8 * 4 / 2.0, 1e-3);
    EXPECT_TRUE(z.fieldByName("VMemo").asString().contains(";Volumen Haus Dachraum  1;X*Y*Z/2;"));
    const QStringList names = p.componentNames();
    for (const char* n : {"Haus Kellerwände", "Haus Gebäudesockel S", "Haus Gebäudesockel O", "Haus Kniestock N",
                          "Haus Giebelwand W", "Haus Giebelwand O", "Haus Dachfläche"})
        EXPECT_TRUE(names.contains(n)) << n;
    EXPECT_FALSE(names.contains("Haus Giebelwand S"));
    // 2 * (10 + 8) * 2.5 = 90 in a single row with four memo lines: cellar walls are not split by
    // orientation, while the plinth is.
    EXPECT_NEAR(num(p.component("Haus Kellerwände"), "Flaeche"), 2 * (10 + 8) * 2.5, 1e-4);
    EXPECT_EQ(p.component("Haus Kellerwände").fieldByName("FMemo").asString().count("\r\n"), 4);
    EXPECT_NEAR(num(p.component("Haus Gebäudesockel W"), "Flaeche"), 8 * 0.5, 1e-4);
    // The gable is a triangle over the 8 side: 8 * 4 / 2 = 16.
    EXPECT_NEAR(num(p.component("Haus Giebelwand O"), "Flaeche"), 16, 1e-4);
    // The type's roof formula scales the plan area: 10 * 8 * 1.2 = 96.
    EXPECT_NEAR(num(p.component("Haus Dachfläche"), "Flaeche"), 96, 1e-4);
    EXPECT_TRUE(p.component("Haus Giebelwand W").fieldByName("FMemo").asString().startsWith("8,000;4,000;;;16,000;Giebelwand Haus W 2;"));
}
