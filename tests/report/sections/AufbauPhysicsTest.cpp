// The construction-physics form: hand-computed walls in their cells, the switches of its parts,
// the monthly condensation tables and the Glaser pictures.
#include "report/sections/AufbauPhysics.h"

#include "PhysicsFixture.h"
#include "shell/base/Exceptions.h"

#include <QTextDocument>
#include <gtest/gtest.h>

using namespace wb::report;
using namespace wbtest;

namespace {

// A three-layer wall (15 mm plaster, 175 mm sand-lime brick, 120 mm EPS) and a timber frame
// (12.5 mm board, 160 mm wool between 60/625 studs, 60 mm wood fibre).
void addConstructions(PhysSec& s)
{
    // BSTMemo holds one line per layer, with semicolon-separated fields. The first is the layer
    // number, the third the material key and the fifth the thickness in mm with a decimal comma. A
    // two-material layer such as "2;2;mw;h;160,0;60;625;0;" also names the second material, its
    // width and the spacing.
    MemTable& a = *s.tables().AufbauTabelle;
    addRow(a, {{"UWert", 0.0}, {"ID", 12}, {"Bauteilname", "Außenwand WDVS"}, {"Drucken", true}, {"UMemoUsed", true}, {"Ai", 0.13},
               {"Aa", 0.04}, {"Bauteiltyp", 1}, {"DruckRmin", true},
               {"BSTMemo", "1;0;p;;15,0;0;0;0;\r\n2;0;ks;;175,0;0;0;0;\r\n3;0;eps;;120,0;0;0;0;"}});
    addRow(a, {{"UWert", 0.0}, {"ID", 13}, {"Bauteilname", "Holzständerwand"}, {"Drucken", true}, {"UMemoUsed", true}, {"Ai", 0.13},
               {"Aa", 0.04}, {"Bauteiltyp", 2}, {"DruckRmin", true}, {"Description", "Ständer 6/16, e = 62,5 cm"},
               {"BSTMemo", "1;0;gk;;12,5;0;0;0;\r\n2;2;mw;h;160,0;60;625;0;\r\n3;0;wf;;60,0;0;0;0;"}});
    // The rows go in before this call and the section is written after it; the tests below keep
    // the same order.
    s.reselect();
}

} // namespace

// Checks the whole U-value path on two constructions in one run: a homogeneous wall with one area,
// and a timber frame whose two areas need the upper and lower limit of R_T and their mean.
TEST(ConstructionPhysics, HandComputedWallAndTimberFrameInTheirCells)
{
    PhysSec s;
    addConstructions(s);
    // The last argument, 7, comes back as the middle part of the table names. "BTB1_7_120" is that
    // 7, then construction ID 12, then area 0, so a changed ID or argument means changed names in
    // the lookups.
    WriteAufbauPhysicsSection(*s.frm, 1, 7);
    const QString t = s.text();

    // R_T = 0,13 + 0,015/0,70 + 0,175/0,99 + 0,12/0,035 + 0,04 = 3,797; U = 0,263
    QTextTable* wall = s.table("BTB1_7_120");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->rows(), 9); // 7 rows of the template, 2 more layers
    EXPECT_EQ(PhysSec::cell(wall, 0, 0), "");
    const char* layers[3][4] = {{"Kalkputz", "1,5", "0,700", "0,021"},
                                {"Kalksandstein", "17,5", "0,990", "0,177"},
                                {"EPS 035", "12,0", "0,035", "3,429"}};
    // The helper takes the column before the row. The layers start at row 4, below the Rsi row at
    // 3, so three layers fill rows 4 to 6 and push Rse to 7 and the total to 8.
    for (int j = 0; j < 3; ++j)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(PhysSec::cell(wall, c, j + 4), layers[j][c]) << j << " " << c;
    EXPECT_EQ(PhysSec::cell(wall, 3, 3), "0,130");
    EXPECT_EQ(PhysSec::cell(wall, 3, 7), "0,040");   // the Rse row moved below the last layer
    EXPECT_EQ(PhysSec::cell(wall, 2, 8), "3,797");
    EXPECT_TRUE(t.contains("U = 1/RT = 0,26 W/(m²K)")) << t.toStdString();
    // With a single area there are no slices to combine, so the wall must not get the slice table
    // that the timber frame gets below.
    EXPECT_TRUE(s.frm->tablesNamed("BTB2_7_12").empty());

    // timber frame: R'_T = 5,492, R''_T = 5,180, R_T = 5,336, U = 0,187
    QTextTable* field = s.table("BTB1_7_130");
    QTextTable* stud = s.table("BTB1_7_131");
    ASSERT_NE(field, nullptr);
    ASSERT_NE(stud, nullptr);
    // The shares follow from the stud layer: 60 / 625 = 0.096 for the wood, and the remaining
    // 0.904 for the wool.
    EXPECT_EQ(PhysSec::cell(field, 0, 0), "Bereich 1\nAnteil: 90,40% (f=0,9040)");
    EXPECT_EQ(PhysSec::cell(stud, 0, 0), "Bereich 2\nAnteil: 9,60% (f=0,0960)");
    // Row 5 is the second layer, the one place where the two area tables differ: wool in the
    // field, wood in the stud. The boards on either side run through both areas.
    EXPECT_EQ(PhysSec::cell(field, 2, 5), "0,035");
    EXPECT_EQ(PhysSec::cell(stud, 0, 5), "Holz");
    // Each area is summed as if it filled the whole wall, surface resistances included. The upper
    // limit weights these sums by share: 1 / (0.904/6.125 + 0.096/2.784) = 5.492.
    EXPECT_EQ(PhysSec::cell(field, 2, 8), "6,125");
    EXPECT_EQ(PhysSec::cell(stud, 2, 8), "2,784");
    QTextTable* slices = s.table("BTB2_7_13");
    ASSERT_NE(slices, nullptr);
    EXPECT_EQ(slices->rows(), 5);
    EXPECT_EQ(PhysSec::cell(slices, 0, 3), "2");
    EXPECT_EQ(PhysSec::cell(slices, 1, 3), "16,00");
    EXPECT_EQ(PhysSec::cell(slices, 2, 3), "0,035");
    EXPECT_EQ(PhysSec::cell(slices, 3, 3), "90,4");
    EXPECT_EQ(PhysSec::cell(slices, 4, 3), "0,130");
    EXPECT_EQ(PhysSec::cell(slices, 5, 3), "9,6");
    // Resistance of the mixed slice, from the share-weighted conductivity: 0.904 · 0.035 + 0.096 ·
    // 0.130 = 0.04412, and 0.16 / 0.04412 = 3.626. The lower limit of 5.180 is built on this
    // value.
    EXPECT_EQ(PhysSec::cell(slices, 10, 3), "3,626");
    EXPECT_TRUE(t.contains("= 5,492 m²K/W")) << t.toStdString();
    EXPECT_TRUE(t.contains("RT´´ = Rsi + ΣRj + Rse = 5,180 m²K/W"));
    EXPECT_TRUE(t.contains("RT = (RT´ + RT´´) / 2 = (5,492 + 5,180) / 2 = 5,336 m²K/W"));
    EXPECT_TRUE(t.contains("U = 1/RT = 0,19 W/(m²K)"));
    EXPECT_TRUE(t.contains("Ständer 6/16, e = 62,5 cm"));
    EXPECT_TRUE(t.contains("(DIN 4108-2 Abs. 5.1.3: inhomogene Bauteile)"));
    // infill area = the field (R_T − Rsi − Rse = 5,95 ≥ 1,75)
    EXPECT_TRUE(t.contains("Diese Anforderung ist mit vorh. R = 5,95 m²K/W erfüllt.")) << t.toStdString();
    // a DIN V 4108 project writes both heat-capacity rules
    EXPECT_TRUE(t.contains("(3-cm-Regel)"));
}

// One lump-sum row, one unprinted row and one computed row go through the same run, for several
// project kinds and calculation modes. The two flags of a case say which heat-capacity rules its
// text must contain.
TEST(ConstructionPhysics, LumpSumPrintFlagProgressAndModes)
{
    struct C {
        int kind, mode;
        bool tenCm, threeCm;
    } cases[] = {{1, 1, true, true}, {2, 1, true, false}, {3, 4, true, false}, {1, 5, false, false}, {2, 7, false, false}};
    for (const C& c : cases) {
        PhysSec s(c.kind);
        s.prj.mode = c.mode;
        // Set to the number of rows added below, because the progress check at the end of the loop
        // body depends on it.
        s.frm->FTotalSteps = 3;
        MemTable& a = *s.tables().AufbauTabelle;
        addRow(a, {{"ID", 14}, {"Bauteilname", "Altbaudach"}, {"Drucken", true}, {"UMemoUsed", false}, {"UWert", 0.35}});
        addRow(a, {{"UWert", 0.0}, {"ID", 15}, {"Bauteilname", "Nicht gedruckt"}, {"Drucken", false}, {"UMemoUsed", true},
                   {"BSTMemo", "1;0;m1;;100,0;0;0;0;"}});
        addRow(a, {{"UWert", 0.0}, {"ID", 16}, {"Bauteilname", "Decke"}, {"Drucken", true}, {"UMemoUsed", true}, {"Ai", 0.10}, {"Aa", 0.04},
                   {"BSTMemo", "1;0;m1;;100,0;0;0;0;"}});
        s.reselect();
        // Has to be set before the section is written; the FFirstBlock check below looks at the
        // state that the last row, the computed one, leaves behind.
        s.frm->Env().BTNewPage = true;
        WriteAufbauPhysicsSection(*s.frm, 1, 3);
        const QString t = s.text();
        // A lump-sum construction has no layers and no areas, so its table name ends with the
        // plain ID 14, without an area digit.
        QTextTable* lump = s.table("BTBP_3_14");
        ASSERT_NE(lump, nullptr);
        EXPECT_EQ(PhysSec::cell(lump, 0, 0), "Bauteilaufbau: Altbaudach\n");
        EXPECT_EQ(PhysSec::cell(lump, 0, 1),
                  "pauschal eingetragener U-Wert des Bauteilaufbaus (ohne Berechnung):  0,35 W/(m²K)");
        EXPECT_FALSE(t.contains("Nicht gedruckt"));
        // ID 15 is skipped although it has valid layers, and ID 16 after it is still written: an
        // unprinted row must not end the loop.
        EXPECT_TRUE(s.frm->tablesNamed("BTB1_3_150").empty());
        EXPECT_NE(s.table("BTB1_3_160"), nullptr);
        // 9999 is 3 × 3333, so the total still falls one short of 10000 after the last row.
        EXPECT_EQ(s.frm->ProgressPosition(), 9999); // every row, printed or not
        EXPECT_TRUE(s.frm->FFirstBlock);            // the computed construction ends with a new page
        // The 10-cm rule appears in two wordings, and either one counts here; the case fixes just
        // whether the rule is written.
        EXPECT_EQ(t.contains("Wirksame Wärmekapazität des Bauteils (10-cm-Regel)") ||
                      t.contains("Wirksame flächenbezogene Wärmekapazität des Bauteilaufbaus (10-cm-Regel)"),
                  c.tenCm)
            << c.kind << " " << c.mode;
        EXPECT_EQ(t.contains("(3-cm-Regel)"), c.threeCm) << c.kind << " " << c.mode;
    }
}

// Pins two edges. The note on light constructions must appear below 100 kg/m² but not at exactly
// 100, and with equal shares the first area must be taken as the infill.
TEST(ConstructionPhysics, MassNoteAtOneHundredAndInfillTie)
{
    struct C {
        const char* memo;
        bool note51, note513;
    } cases[] = {
        {"1;0;m1;;100,0;0;0;0;", false, false}, // m' = 100 kg/m²
        {"1;0;m1;;99,9;0;0;0;", true, false},   // m' = 99,9 kg/m²
        // two areas of equal share: the first (wool, R = 0,16/0,035) is the infill area
        {"1;2;mw;h;160,0;312;624;0;", false, true},
    };
    for (const C& c : cases) {
        PhysSec s;
        addRow(*s.tables().AufbauTabelle, {{"UWert", 0.0}, {"ID", 20}, {"Bauteilname", "Probe"}, {"Drucken", true}, {"UMemoUsed", true},
                                           {"Ai", 0.13}, {"Aa", 0.04}, {"DruckRmin", true}, {"BSTMemo", c.memo}});
        s.reselect();
        WriteAufbauPhysicsSection(*s.frm, 1, 0);
        const QString t = s.text();
        // In the third case the layer is 312 / 624 = 0.5 wood. Picking the wool gives 0.16 / 0.035
        // = 4.57, whereas picking the wood would give 0.16 / 0.13 = 1.23, so the printed R shows
        // which area won the tie.
        EXPECT_EQ(t.contains("Abs. 5.1.2"), c.note51) << c.memo;
        EXPECT_EQ(t.contains("Abs. 5.1.3: inhomogene"), c.note513) << c.memo;
        if (c.note513) {
            EXPECT_TRUE(t.contains("Diese Anforderung ist mit vorh. R = 4,57 m²K/W erfüllt.")) << t.toStdString();
        }
    }
}

// DruckTAV switches on the amplitude tables, one for each area. A homogeneous construction loses
// the caption row with the share, which shifts its rows up by one.
TEST(ConstructionPhysics, AmplitudeTablesByAreaCount)
{
    for (const char* memo : {"1;0;p;;15,0;0;0;0;\r\n2;0;ks;;175,0;0;0;0;", "1;2;mw;h;160,0;60;625;0;"}) {
        PhysSec s;
        addRow(*s.tables().AufbauTabelle, {{"UWert", 0.0}, {"ID", 30}, {"Bauteilname", "Dyn"}, {"Drucken", true}, {"UMemoUsed", true},
                                           {"Ai", 0.13}, {"Aa", 0.04}, {"DruckTAV", true}, {"BSTMemo", memo}});
        s.reselect();
        WriteAufbauPhysicsSection(*s.frm, 1, 2);
        // "p;;" is the plaster key followed by an empty second material, which occurs in the first
        // memo and not in the timber one.
        const bool homogeneous = QString(memo).contains("p;;");
        QTextTable* t0 = s.table("BTB3_2_300");
        ASSERT_NE(t0, nullptr);
        if (homogeneous) {
            // first row deleted: header at 0, units at 1, the two layers at 2 and 3, one empty row
            EXPECT_EQ(t0->rows(), 5);
            EXPECT_EQ(PhysSec::cell(t0, 0, 2), "1");
            EXPECT_EQ(PhysSec::cell(t0, 3, 3), "1800");
            EXPECT_EQ(PhysSec::cell(t0, 4, 3), "1000");
        } else {
            // Five rows again, by a different route: the caption row stays, but there is one layer
            // fewer than in the homogeneous case.
            EXPECT_EQ(t0->rows(), 5);
            EXPECT_EQ(PhysSec::cell(t0, 0, 0), "Bereich 1 (Anteil: 90,40%)");
            ASSERT_NE(s.table("BTB3_2_301"), nullptr);
        }
        EXPECT_TRUE(s.text().contains("Phasenverschiebung η = ")) << s.text().toStdString();
    }
}

// Fills the result structure by hand and calls the writer directly, so the condensation amounts
// are known exactly. Five boundaries fit in one table and the sixth opens a second one; the cases
// sit on both sides of that limit.
TEST(ConstructionPhysics, MonthlyBoundariesTablesAndDrying)
{
    struct C {
        int boundaries;
        double leftBefore; // kg/m² in the month before the first condensation month
        int tables;
        bool dried;
    } cases[] = {{6, 0.0001, 2, true}, {5, 0.0002, 1, false}, {0, 0, 0, true}};
    // The amounts left over also straddle a limit: 0.0001 kg/m² still counts as dried, 0.0002 does
    // not.
    for (const C& c : cases) {
        PhysSec s;
        addRow(*s.tables().AufbauTabelle, {{"UWert", 0.0}, {"ID", 40}, {"Bauteilname", "Feucht"}});
        s.reselect();
        // The section loop is bypassed here, so the table has to be put on the matching row by
        // hand before the writer runs.
        s.frm->AufbauTabelle()->first();
        auto d = std::make_unique<wb::components::TBTDaten>();
        d->ID = 40;
        d->Bauteilname = "Feucht";
        d->Feuchte13788 = true;
        d->Schichtanzahl[0] = 1;
        d->SName[0][1] = "Schicht";
        for (int i = 0; i < 8; ++i)
            d->Schichten[0].push_back({0.01, 1, 1, 0.01, 0.01, 0, QString("Lage %1").arg(i + 1)});
        // Months are indexed by calendar number. November starts the cycle, so October, index 10,
        // is its last month, and what remains then decides whether the construction has dried.
        d->StartMonat[0] = 11;
        for (int b = 0; b < c.boundaries; ++b)
            for (int m : {11, 12, 1, 2})
                d->Feuchtemenge[0][std::size_t(m)][std::size_t(b + 2)] = 0.0123 * (b + 1);
        // Slot 3 is the second boundary, since boundary n sits in slot n + 1. A remainder at one
        // boundary is enough to make the area count as not dried.
        d->Feuchtemenge[0][10][3] = c.leftBefore;
        d->MonatsTheta[0][11][2] = 4.25;
        WriteAufbauPhysics(*s.frm, *d, false, 9);
        const QString t = s.text();
        const auto tables = s.frm->tablesNamed("BTB4_9_400");
        // An assertion that ends the test on failure, because tables[0] and tables[1] are read
        // below on the strength of this count.
        ASSERT_EQ(int(tables.size()), c.tables) << c.boundaries;
        if (c.boundaries == 0) {
            EXPECT_TRUE(t.contains("Kein Tauwasserausfall in diesem Bereich."));
            continue;
        }
        EXPECT_TRUE(t.contains("Tauwasser tritt erstmals im Monat November auf."));
        EXPECT_TRUE(t.contains("Grenze 1 ist an der Innenseite Schicht \"Lage 2\"")) << t.toStdString();
        EXPECT_TRUE(t.contains(QString("Grenze %1 ist an der Innenseite Schicht \"Lage %2\"").arg(c.boundaries).arg(c.boundaries + 1)));
        QTextTable* first = tables[0];
        // The rows follow the condensation cycle and not the calendar: the start month is at row
        // 2, January at row 4 and October last, at row 13.
        EXPECT_EQ(PhysSec::cell(first, 0, 2), "November");
        EXPECT_EQ(PhysSec::cell(first, 0, 4), "Januar");
        EXPECT_EQ(PhysSec::cell(first, 0, 13), "Oktober");
        EXPECT_EQ(PhysSec::cell(first, 1, 2), "4,7");
        EXPECT_EQ(PhysSec::cell(first, 2, 2), "0,80");
        EXPECT_EQ(PhysSec::cell(first, 5, 0), "Grenze 1");
        EXPECT_EQ(PhysSec::cell(first, 5, 2), "4,3"); // 4,25 rounded as printf does (binary 4,25 → 4,2 or 4,3)
        EXPECT_EQ(PhysSec::cell(first, 6, 2), "12,3");  // g/m²
        // Each boundary takes two columns, temperature then amount, starting at column 5. The
        // second boundary's amount is therefore in column 8: 0.0123 · 2 kg/m² = 24.6 g/m².
        EXPECT_EQ(PhysSec::cell(first, 8, 3), "24,6");
        if (c.tables == 2) {
            // The second table starts over at column 5 and leaves the columns of missing
            // boundaries blank. Boundary 6 carries 6 × 12.3 = 73.8 g/m².
            EXPECT_EQ(PhysSec::cell(tables[1], 5, 0), "Grenze 6");
            EXPECT_EQ(PhysSec::cell(tables[1], 7, 0), "");
            EXPECT_EQ(PhysSec::cell(tables[1], 6, 2), "73,8");
        }
        // The two phrases cannot match the same sentence, since "nicht" breaks up the first one,
        // so exactly one of them has to be found.
        EXPECT_EQ(t.contains("ist das Tauwasser vollständig abgetrocknet"), c.dried) << c.boundaries;
        EXPECT_EQ(t.contains("nicht vollständig abgetrocknet"), !c.dried) << c.boundaries;
    }
}

TEST(ConstructionPhysics, GlaserPicturesAndCalculationFailure)
{
    PhysSec s;
    // 15 mm plaster, 120 mm wool (μ 1), 13 mm board (μ 200 outside): condensate in winter
    s.prj.materials.Add(mat("pl", "Platte", 0.13, 600, 1.6, 200));
    // The vapour resistance sits on the cold side: the board has 0.013 m · 200 = 2.6 m of
    // equivalent air layer against 0.12 m for the wool, which makes vapour condense in front of
    // the board.
    addRow(*s.tables().AufbauTabelle, {{"UWert", 0.0}, {"ID", 50}, {"Bauteilname", "Tauwasser"}, {"Drucken", true}, {"UMemoUsed", true},
                                       {"Ai", 0.13}, {"Aa", 0.04}, {"Feuchte", true},
                                       {"BSTMemo", "1;0;p;;15,0;0;0;0;\r\n2;0;mw;;120,0;0;0;0;\r\n3;0;pl;;13,0;0;0;0;"}});
    s.reselect();
    WriteAufbauPhysicsSection(*s.frm, 1, 1);
    const QString t = s.text();
    EXPECT_TRUE(t.contains("nach DIN 4108-3:2014-11"));
    QTextTable* layers = s.table("BTB1_1_500");
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(PhysSec::cell(layers, 6, 2), "20,0"); // inside air
    EXPECT_EQ(PhysSec::cell(layers, 4, 6), "200");  // μ of the board
    EXPECT_FALSE(PhysSec::cell(layers, 4, 8).isEmpty()); // Σ sd
    // two pictures (winter and summer) when condensate falls
    int pictures = 0;
    for (QTextBlock b = s.frm->TextMemo.body()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                ++pictures;
    EXPECT_EQ(pictures, 2);
    // The pictures pass through a temporary file, which must be gone once they are in the
    // document.
    EXPECT_FALSE(QFile::exists(s.temp.path() + "/temp.png"));

    // a construction that cannot be computed ends the run with the calculation's message
    PhysSec bad;
    // The material key of this layer is not among the project's materials. A fresh fixture keeps
    // the failing run apart from the document checked above.
    addRow(*bad.tables().AufbauTabelle, {{"UWert", 0.0}, {"ID", 51}, {"Bauteilname", "Kaputt"}, {"Drucken", true}, {"UMemoUsed", true},
                                         {"BSTMemo", "1;0;unbekannt;;15,0;0;0;0;"}});
    bad.reselect();
    EXPECT_THROW(WriteAufbauPhysicsSection(*bad.frm, 1, 1), wb::EGUIException);
}

// Each correction gets its own line above 0.001 W/(m²K), and the ΔU term joins the U formula in
// the two cases with such a correction. The third case, at 0.0005, must print the plain formula.
TEST(ConstructionPhysics, CorrectionLinesAboveOneThousandth)
{
    struct C {
        float ug, uf, ur;
        bool lines;
    } cases[] = {{0.004F, 0.0F, 0.0F, true}, {0.0F, 0.008F, 0.03F, true}, {0.0005F, 0.0F, 0.0F, false}};
    for (const C& c : cases) {
        PhysSec s;
        addRow(*s.tables().AufbauTabelle, {{"UWert", 0.0}, {"ID", 60}, {"Bauteilname", "Korrigiert"}, {"DeltaUss", 1},
                                           {"LamdaF", 50.0}, {"Nf", 4}, {"Af", 0.2}, {"d1", 8.0}});
        s.reselect();
        // The fastener values λf, nf, Af and d1 are not set in the structure below; the writer
        // takes them from the current table row.
        s.frm->AufbauTabelle()->first();
        auto d = std::make_unique<wb::components::TBTDaten>();
        d->ID = 60;
        d->Bauteilname = "Korrigiert";
        d->DeltaUg = c.ug;
        d->DeltaUf = c.uf;
        d->DeltaUr = c.ur;
        d->kkorr = c.ug + c.uf + c.ur;
        // UWert already includes the correction, and the text has to split it again: 0.254 is
        // printed as 0,250 + 0,004, and 0.288 as 0,250 + 0,038.
        d->UWert = 0.25F + d->kkorr;
        WriteAufbauPhysics(*s.frm, *d, false, 0);
        const QString t = s.text();
        EXPECT_EQ(t.contains("gesamter Korrekturwert ΔU:\t"), c.lines) << t.toStdString();
        EXPECT_EQ(t.contains("Korrekturwert für Luftspalte (Stufe 1 für Luftspalte) ΔUg:\t0,004 W/(m²K)"), c.ug > 0.001F);
        EXPECT_EQ(t.contains("Korrekturwert für Befestigungsmittel (λf=50,00 W/(m²K); nf=4; Af=0,20 cm²; d1=8,0 cm) ΔUf:\t0,008 W/(m²K)"),
                  c.uf > 0.001F);
        EXPECT_EQ(t.contains("Korrekturwert für Umkehrdach ΔUr:\t0,030 W/(m²K)"), c.ur > 0.001F);
        // 0,038 is the sum of the fastener and inverted-roof corrections, 0.008 + 0.030, so the
        // formula must use the total and not a single part.
        if (c.lines)
            EXPECT_TRUE(t.contains(QString("U = 1/RT + ΔU = 0,250 + %1 = ").arg(c.ug > 0 ? "0,004" : "0,038"))) << t.toStdString();
        else
            EXPECT_TRUE(t.contains("U = 1/RT = 0,25 W/(m²K)"));
    }
}
