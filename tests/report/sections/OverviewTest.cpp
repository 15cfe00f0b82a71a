// The construction, opaque-component and window overviews and the window-physics form.
#include "report/sections/BauteilOverview.h"
#include "report/sections/FensterPhysics.h"

#include "PhysicsFixture.h"

#include <QTextDocument>
#include <gtest/gtest.h>

using namespace wb::report;
using namespace wbtest;

namespace {

int imagesIn(QTextTable* t)
{
    int n = 0;
    for (int r = 0; r < t->rows(); ++r)
        for (int c = 0; c < t->columns(); ++c) {
            const QTextTableCell cell = t->cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue;
            for (auto it = cell.begin(); !it.atEnd(); ++it)
                for (auto f = it.currentBlock().begin(); !f.atEnd(); ++f)
                    if (f.fragment().charFormat().isImageFormat())
                        ++n;
        }
    return n;
}

int imagesInBody(QTextDocument* doc)
{
    int n = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                ++n;
    return n;
}

} // namespace

TEST(ConstructionOverview, LayerListRibWedgeLumpSumAndPicture)
{
    for (auto flavour : {Flavour::RichText, Flavour::Office}) {
        PhysSec s(1, flavour);
        s.frm->FTotalSteps = 3;
        MemTable& a = *s.tables().AufbauTabelle;
        addRow(a, {{"UWert", 0.0}, {"ID", 40}, {"Bauteilname", "Flachdach"}, {"Drucken", true}, {"UMemoUsed", true},
                   {"Ai", 0.10}, {"Aa", 0.04}, {"Bauteiltyp", 2},
                   {"BSTMemo", "1;0;gk;;12,5;0;0;0;\r\n2;2;mw;h;160,0;60;625;0;\r\n3;1;eps;;40,0;0;0;0;0|1000|2,5/D/A1|500|0"}});
        addRow(a, {{"UWert", 0.45}, {"ID", 41}, {"Bauteilname", "Altbau"}, {"Drucken", true}, {"UMemoUsed", false}});
        addRow(a, {{"UWert", 0.2}, {"ID", 42}, {"Bauteilname", "Ohne Druck"}, {"Drucken", false}, {"UMemoUsed", true},
                   {"BSTMemo", "1;0;gk;;12,5;0;0;0;"}});
        s.reselect();
        WriteAufbauOverview(*s.frm, 1, 5);
        const QString t = s.text();
        QTextTable* layers = s.table("BTA_5_40");
        ASSERT_NE(layers, nullptr);
        EXPECT_TRUE(PhysSec::cell(layers, 0, 0).startsWith("Bauteil: Flachdach  (U = ")) << PhysSec::cell(layers, 0, 0).toStdString();
        EXPECT_EQ(PhysSec::cell(layers, 0, 3), "1");
        EXPECT_EQ(PhysSec::cell(layers, 1, 3), "1,25");
        EXPECT_EQ(PhysSec::cell(layers, 2, 3), "Gipskarton");
        EXPECT_EQ(PhysSec::cell(layers, 2, 4), "Mineralwolle\nHolz");
        EXPECT_EQ(PhysSec::cell(layers, 3, 4), "56,50\n6,00");
        EXPECT_EQ(PhysSec::cell(layers, 4, 4), "\n62,50");
        EXPECT_EQ(PhysSec::cell(layers, 5, 4), "\n0,00");
        EXPECT_EQ(PhysSec::cell(layers, 3, 1), "Breite\n[cm]");
        EXPECT_EQ(PhysSec::cell(layers, 2, 5), "EPS 035\n(Mindestdicke der keilförmigen Schicht)");
        QTextTable* wedge = s.table("BTAK_5_40");
        ASSERT_NE(wedge, nullptr);
        EXPECT_EQ(PhysSec::cell(wedge, 1, 3), "Rechteck");
        EXPECT_EQ(PhysSec::cell(wedge, 2, 3), "100,00");
        EXPECT_EQ(PhysSec::cell(wedge, 3, 3), "2,50");
        EXPECT_EQ(PhysSec::cell(wedge, 1, 4), "Dreieck, Spitze Dick");
        EXPECT_EQ(PhysSec::cell(wedge, 3, 4), "---");
        // the cross section: into the split cell of the wedge table (rich text) or below it (office)
        if (flavour == Flavour::RichText) {
            EXPECT_EQ(imagesIn(wedge), 1);
            EXPECT_EQ(wedge->cellAt(6, 2).columnSpan(), 1);
        } else {
            EXPECT_EQ(imagesIn(wedge), 0);
            EXPECT_EQ(imagesInBody(s.frm->TextMemo.body()), 1);
        }
        QTextTable* lump = s.table("BTAP_5_41");
        ASSERT_NE(lump, nullptr);
        EXPECT_EQ(PhysSec::cell(lump, 0, 0), "Bauteil: Altbau  (U = 0,45 W/(m²K))\n");
        EXPECT_EQ(PhysSec::cell(lump, 0, 1),
                  "(pauschal eingetragener U-Wert des Bauteilaufbaus, es sind keine Baustoffe eingetragen)");
        EXPECT_FALSE(t.contains("Ohne Druck"));
        EXPECT_EQ(s.frm->ProgressPosition(), 9999);
        EXPECT_FALSE(QFile::exists(s.temp.path() + "/temp.png"));
    }
}

TEST(OpaqueOverview, RowsAreaBreakdownDeductionAndOrientationByKind)
{
    for (int kind : {1, 2}) {
        PhysSec s(kind);
        auto& tb = s.tables();
        addRow(*tb.AufbauTabelle, {{"UWert", 0.0}, {"ID", 12}, {"Bauteilname", "Außenwand WDVS"}, {"UMemoUsed", true},
                                   {"Ai", 0.13}, {"Aa", 0.04}, {"Absorption", 0.5}, {"Abstrahlung", 0.9},
                                   {"BSTMemo", "1;0;p;;15,0;0;0;0;\r\n2;0;ks;;175,0;0;0;0;\r\n3;0;eps;;120,0;0;0;0;"}});
        addRow(*tb.FlaechenTabelle, {{"ID", 70}, {"Bauteilname", "AW Süd"}, {"Flaeche", 24.0}, {"AufbauID", 12},
                                     {"Zone innen", 1}, {"Zone aussen", 2}, {"Ausrichtung", 5}, {"Neigung", 90.0},
                                     {"Z", 0.9}, {"A5m", 3.5}, {"A5mMemoUsed", false}});
        addRow(*tb.FlaechenTabelle, {{"ID", 71}, {"Bauteilname", "AW Nord"}, {"Flaeche", 12.0}, {"AufbauID", 12},
                                     {"Zone innen", 1}, {"Zone aussen", 0}, {"MemoUsed", true},
                                     {"FMemo", "4;2,5;1;1;10;Wand;;\r\n2;1;1;1;2;Giebel;;"}, {"A5m", 2.0},
                                     {"A5mMemoUsed", true}, {"A5mMemo", "1;2;1;1;2;Streifen;;"}});
        addRow(*tb.FlaechenTabelle, {{"ID", 72}, {"Bauteilname", "AW Ost"}, {"Flaeche", 0.0}, {"AufbauID", 12},
                                     {"Zone innen", 1}, {"Zone aussen", 0}, {"MemoUsed", true}, {"FMemo", "3;2;1;1;6;Wand;x*y;"}});
        s.reselect();
        WriteOpaqueBauteilOverview(*s.frm, 1, 8);
        QTextTable* south = s.table("OBT_8_70");
        ASSERT_NE(south, nullptr);
        EXPECT_EQ(south->rows(), 9);
        EXPECT_EQ(PhysSec::cell(south, 0, 0), "Bauteil: AW Süd\nBauteilaufbau: Außenwand WDVS\n");
        EXPECT_EQ(PhysSec::cell(south, 1, 1), "0,26 W/(m²K)");
        EXPECT_EQ(PhysSec::cell(south, 3, 1), "0,90");
        EXPECT_TRUE(PhysSec::cell(south, 1, 2).endsWith("  Wh/(m²K)"));
        EXPECT_EQ(PhysSec::cell(south, 1, 3), "50,0 %");
        EXPECT_EQ(PhysSec::cell(south, 3, 3), "90,0 %");
        EXPECT_EQ(PhysSec::cell(south, 1, 4), "0,13  m²K/W");
        EXPECT_EQ(PhysSec::cell(south, 1, 5), kind == 1 ? "S" : "W");
        EXPECT_EQ(PhysSec::cell(south, 3, 5), "90,0° gegen d. Horizontale");
        EXPECT_EQ(PhysSec::cell(south, 1, 6), "Wohnen");
        EXPECT_EQ(PhysSec::cell(south, 3, 6), "Keller");
        EXPECT_EQ(PhysSec::cell(south, 0, 8), "Fläche");
        EXPECT_EQ(PhysSec::cell(south, 1, 8), "24,0 m²");
        EXPECT_EQ(PhysSec::cell(south, 2, 8), "Abzug 5m-Regel");
        EXPECT_EQ(PhysSec::cell(south, 3, 8), "3,5 m²");
        EXPECT_TRUE(s.frm->tablesNamed("OBTF_8_70").empty());

        QTextTable* north = s.table("OBT_8_71");
        ASSERT_NE(north, nullptr);
        EXPECT_EQ(north->rows(), 7); // a breakdown and the deduction from its memo: no area rows
        QTextTable* area = s.table("OBTF_8_71");
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->rows(), 4);
        EXPECT_EQ(PhysSec::cell(area, 0, 1), "Wand");
        EXPECT_EQ(PhysSec::cell(area, 2, 1), "10,00 m²");
        EXPECT_EQ(PhysSec::cell(area, 0, 3), "Gesamtfläche");
        EXPECT_EQ(PhysSec::cell(area, 2, 3), "12,00 m²");
        EXPECT_NE(s.table("FAB5M_8_71"), nullptr);

        QTextTable* single = s.table("OBTF_8_72");
        ASSERT_NE(single, nullptr);
        EXPECT_EQ(single->rows(), 2); // one entry: no total row
        EXPECT_EQ(PhysSec::cell(single, 1, 1), "3*2"); // the formula with its numbers, as plain text
    }
    EXPECT_EQ(OrientationName(1, 0), "-");
    EXPECT_EQ(OrientationName(1, 9), "horizontal");
    EXPECT_EQ(OrientationName(3, 0), "hori.");
    EXPECT_EQ(OrientationName(2, 9), "keine");
    EXPECT_EQ(OrientationName(2, 10), "");
}

TEST(TransparentOverview, LabelsByKindAndEdgeCases)
{
    for (int kind : {1, 2, 3}) {
        PhysSec s(kind);
        auto& tb = s.tables();
        addRow(*tb.FAufbauTabelle, {{"ID", 60}, {"Bauteilname", "2-fach WSV"}, {"Ug", 1.1}, {"G", 0.6}, {"tD65", 0.8},
                                    {"gtot", 0.3}, {"SolarProtection", 2}, {"Uw", 1.3}});
        addRow(*tb.FAufbauTabelle, {{"ID", 61}, {"Bauteilname", "Einfach"}, {"G", 0.8}, {"tD65", 0.9},
                                    {"SolarProtection", 0}, {"Uw", 4.0}});
        addRow(*tb.FensterTabelle, {{"ID", 80}, {"Bauteilname", "F Süd"}, {"Flaeche", 2.5}, {"AufbauID", 60}, {"Uw", 1.3},
                                    {"Rahmenanteil", 30.0}, {"Paneelanteil", 10.0}, {"Ausrichtung", 5}, {"Z", 0.9},
                                    {"zSo", 0.7}, {"Fv", 0.9}, {"Zone Von", 1}, {"Zone Zu", 0}, {"Faktor", 3}});
        addRow(*tb.FensterTabelle, {{"ID", 81}, {"Bauteilname", "F Alt"}, {"Flaeche", 0.0}, {"AufbauID", 61}, {"Uw", 4.0},
                                    {"Zone Von", 1}, {"Zone Zu", 0}, {"Faktor", 1}, {"MemoUsed", true},
                                    {"FMemo", "1;1;1;1;1;Oberlicht;;\r\n1;2;1;1;2;Tür;;"}});
        s.reselect();
        WriteTransparentBauteilOverview(*s.frm, 1, 4);
        QTextTable* south = s.table("TBT_4_80");
        ASSERT_NE(south, nullptr);
        EXPECT_EQ(south->rows(), 11);
        EXPECT_EQ(PhysSec::cell(south, 0, 0), "Fenster: F Süd\nFensteraufbau: 2-fach WSV\n");
        EXPECT_EQ(PhysSec::cell(south, 1, 1), kind == 1 ? "S" : "W");
        EXPECT_EQ(PhysSec::cell(south, 1, 2), "30,0 %");
        EXPECT_EQ(PhysSec::cell(south, 2, 2), "Paneelanteil");
        EXPECT_EQ(PhysSec::cell(south, 1, 3), "1,10  W/(m²K)");
        EXPECT_EQ(PhysSec::cell(south, 3, 3), "1,30  W/(m²K)");
        EXPECT_EQ(PhysSec::cell(south, 2, 4), kind == 1 ? "Sonnenschutz Fc" : "Sonnenschutz gtot");
        EXPECT_EQ(PhysSec::cell(south, 3, 4), "0,30");
        EXPECT_EQ(PhysSec::cell(south, 1, 5), "0,90");
        EXPECT_EQ(PhysSec::cell(south, 3, 5), kind == 2 ? "0,70" : "");
        EXPECT_EQ(PhysSec::cell(south, 3, 6), kind == 2 ? "0,80" : "");
        EXPECT_EQ(PhysSec::cell(south, 1, 7), "Wohnen");
        EXPECT_EQ(PhysSec::cell(south, 0, 8), "Dieses Fenster wird 3-mal berücksichtigt.");
        EXPECT_EQ(south->cellAt(8, 0).columnSpan(), 3);
        EXPECT_EQ(PhysSec::cell(south, 0, 10), "Fläche");
        EXPECT_EQ(PhysSec::cell(south, 1, 10), "2,50 m²");

        QTextTable* old = s.table("TBT_4_81");
        ASSERT_NE(old, nullptr);
        EXPECT_EQ(old->rows(), 8); // factor 1: no count line; area from the memo: no area rows
        EXPECT_EQ(PhysSec::cell(old, 1, 3), "keine Angabe");
        EXPECT_EQ(PhysSec::cell(old, 2, 2), "");
        EXPECT_EQ(PhysSec::cell(old, 3, 4), "kein Sonnenschutz");
        EXPECT_NE(s.table("TBTF_4_81"), nullptr);
    }
}

TEST(WindowPhysics, StandardWindowGeometryMemosLumpSumAndModes)
{
    PhysSec s;
    s.frm->FTotalSteps = 4;
    auto& tb = s.tables();
    addRow(*tb.FAufbauTabelle, {{"ID", 60}, {"Bauteilname", "Standard 1,23 x 1,48"}, {"Ug", 1.1}, {"G", 0.6}, {"tD65", 0.8},
                                {"Uf", 1.4}, {"Psig", 0.06}, {"Up", 0.9}, {"Psip", 0.04}, {"Rahmenanteil", 30.0},
                                {"Paneelanteil", 0.005}, {"lg", 4.2}, {"lp", 1.0}, {"Flaeche", 1.82}, {"Uw", 1.3},
                                {"UwMemoUsed", true}, {"Description", "nach DIN EN ISO 10077-1"}});
    addRow(*tb.FAufbauTabelle, {{"ID", 61}, {"Bauteilname", "Pauschal"}, {"G", 0.6}, {"tD65", 0.8}, {"Uw", 2.8},
                                {"UwMemoUsed", false}});
    addRow(*tb.FensterTabelle, {{"ID", 80}, {"Bauteilname", "F Süd"}, {"Flaeche", 2.5}, {"AufbauID", 60}, {"Uw", 1.3},
                                {"Zone Von", 1}, {"Zone Zu", 0}, {"Drucken", true}, {"UseStandardUw", true}});
    addRow(*tb.FensterTabelle, {{"ID", 81}, {"Bauteilname", "F fehlt"}, {"Flaeche", 1.0}, {"AufbauID", 99}, {"Uw", 1.3},
                                {"Zone Von", 1}, {"Zone Zu", 0}, {"Drucken", true}, {"UseStandardUw", true}});
    addRow(*tb.FensterTabelle, {{"ID", 82}, {"Bauteilname", "F Geo"}, {"Flaeche", 3.0}, {"AufbauID", 60}, {"Uw", 1.2},
                                {"Rahmenanteil", 25.0}, {"Paneelanteil", 12.0}, {"lg", 6.0}, {"lp", 2.0}, {"Zone Von", 1},
                                {"Zone Zu", 0}, {"Drucken", true}, {"UwMemoUsed", true}, {"RAMemoUsed", true},
                                {"RAMemo", "1;0,75;1;1;0,75;Rahmen;;"}, {"lgMemoUsed", true}, {"lgMemo", "2;3;1;1;6;Glasrand;;"}});
    addRow(*tb.FensterTabelle, {{"ID", 83}, {"Bauteilname", "F pauschal"}, {"Flaeche", 1.0}, {"AufbauID", 60}, {"Uw", 1.3},
                                {"Zone Von", 1}, {"Zone Zu", 0}, {"Drucken", true}});
    addRow(*tb.FensterTabelle, {{"ID", 84}, {"Bauteilname", "F still"}, {"Flaeche", 1.0}, {"AufbauID", 60}, {"Uw", 1.3},
                                {"Zone Von", 1}, {"Zone Zu", 0}, {"Drucken", false}});
    s.reselect();
    WriteFensterPhysicsSection(*s.frm, 1, 3);
    const QString t = s.text();
    EXPECT_EQ(t.count("Fenster: F Süd"), 1);
    EXPECT_EQ(t.count("Fenster: Standard 1,23 x 1,48"), 1); // only through F Süd
    EXPECT_TRUE(t.contains("Fenster: F fehlt\n\nFenster: F Geo")) << t.toStdString();
    EXPECT_TRUE(t.contains("Uw aus der Geometrie eines Standardfensters"));
    EXPECT_TRUE(t.contains("nach DIN EN ISO 10077-1"));
    QTextTable* standard = s.table("FB1_3_60");
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(PhysSec::cell(standard, 1, 0), "1,1 W/(m²K)");
    EXPECT_EQ(PhysSec::cell(standard, 3, 0), "0,060 W/(mK)");
    EXPECT_EQ(PhysSec::cell(standard, 1, 1), "-"); // panel share 0,005 %: no panel
    EXPECT_EQ(PhysSec::cell(standard, 3, 1), "-");
    EXPECT_EQ(PhysSec::cell(standard, 3, 4), "-");
    EXPECT_EQ(PhysSec::cell(standard, 3, 3), "0 %"); // the share itself is shown
    EXPECT_EQ(PhysSec::cell(standard, 1, 5), "1,82 m²");
    EXPECT_EQ(PhysSec::cell(standard, 1, 6), "1,30 W/(m²K)");
    QTextTable* geo = s.table("FB1_3_82");
    ASSERT_NE(geo, nullptr);
    EXPECT_EQ(PhysSec::cell(geo, 1, 1), "0,9 W/(m²K)");
    EXPECT_EQ(PhysSec::cell(geo, 3, 4), "2,00 m");
    EXPECT_EQ(PhysSec::cell(geo, 1, 6), "1,20 W/(m²K)");
    EXPECT_NE(s.table("TBTRA_3_82"), nullptr);
    EXPECT_NE(s.table("TBTLG_3_82"), nullptr);
    EXPECT_TRUE(s.frm->tablesNamed("TBTPA_3_82").empty());
    EXPECT_TRUE(t.contains("pauschal eingetragener U-Wert des Fensters (ohne Berechnung):  1,30 W/(m²K)"));
    EXPECT_FALSE(t.contains("F still"));
    EXPECT_EQ(s.frm->ProgressPosition(), 10000);

    // modes 5 and 7: every window construction, no progress
    for (int mode : {5, 7}) {
        PhysSec m;
        m.prj.mode = mode;
        m.frm->FTotalSteps = 2;
        addRow(*m.tables().FAufbauTabelle, {{"ID", 60}, {"Bauteilname", "Standard"}, {"G", 0.6}, {"tD65", 0.8},
                                            {"Uw", 1.3}, {"UwMemoUsed", true}, {"Paneelanteil", 20.0}});
        addRow(*m.tables().FAufbauTabelle, {{"ID", 61}, {"Bauteilname", "Pauschal"}, {"G", 0.6}, {"tD65", 0.8},
                                            {"Uw", 2.8}});
        addRow(*m.tables().FensterTabelle, {{"ID", 80}, {"Bauteilname", "F"}, {"Flaeche", 1.0}, {"Drucken", true},
                                            {"Uw", 1.3}, {"Zone Von", 1}, {"Zone Zu", 0}});
        m.reselect();
        WriteFensterPhysicsSection(*m.frm, 1, 0);
        const QString mt = m.text();
        EXPECT_NE(m.table("FB1_0_60"), nullptr);
        EXPECT_TRUE(mt.contains("(ohne Berechnung):  2,80 W/(m²K)"));
        EXPECT_FALSE(mt.contains("Fenster: F\n"));
        EXPECT_EQ(m.frm->ProgressPosition(), 0);
    }
}

TEST(OfficeFlavour, EveryTableOfTheFormsStaysInTheBody)
{
    PhysSec s(2, Flavour::Office);
    auto& tb = s.tables();
    addRow(*tb.AufbauTabelle, {{"UWert", 0.0}, {"ID", 12}, {"Bauteilname", "Wand"}, {"Drucken", true}, {"UMemoUsed", true},
                               {"Ai", 0.13}, {"Aa", 0.04}, {"BSTMemo", "1;0;p;;15,0;0;0;0;\r\n2;0;ks;;175,0;0;0;0;"}});
    addRow(*tb.FlaechenTabelle, {{"ID", 70}, {"Bauteilname", "AW"}, {"Flaeche", 24.0}, {"AufbauID", 12},
                                 {"Zone innen", 1}, {"Zone aussen", 0}});
    addRow(*tb.FAufbauTabelle, {{"ID", 60}, {"Bauteilname", "Standard"}, {"G", 0.6}, {"tD65", 0.8}, {"Uw", 1.3},
                                {"UwMemoUsed", true}});
    addRow(*tb.FensterTabelle, {{"ID", 80}, {"Bauteilname", "F"}, {"Flaeche", 2.5}, {"AufbauID", 60}, {"Uw", 1.3},
                                {"Zone Von", 1}, {"Zone Zu", 0}, {"Drucken", true}, {"UseStandardUw", true}});
    s.reselect();
    WriteOpaqueBauteilOverview(*s.frm, 1, 1);
    WriteTransparentBauteilOverview(*s.frm, 1, 1);
    WriteFensterPhysicsSection(*s.frm, 1, 1);
    QTextFrame* root = s.frm->TextMemo.body()->rootFrame();
    for (const char* name : {"OBT_1_70", "TBT_1_80", "FB1_1_60"}) {
        QTextTable* t = s.table(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(t->parentFrame(), root) << name;
    }
}
