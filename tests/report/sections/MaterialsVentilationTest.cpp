// The material list and the ventilation concept.
#include "report/sections/MaterialsVentilation.h"

#include "PhysicsFixture.h"
#include "project/services/Infiltration.h"

#include <gtest/gtest.h>

using namespace wb::report;
using namespace wbtest;

TEST(MaterialList, SortedWithoutCaseMissingSkippedEmptyKeepsTemplate)
{
    PhysSec s;
    s.prj.materials.Add(mat("H2", "Holz 2", 0.12, 450));
    s.prj.materialList = {"p", "gone", "eps", "H2", "h", "p"};
    WriteBaustoffList(*s.frm, 4);
    QTextTable* t = s.table("BST_4");
    ASSERT_NE(t, nullptr);
    // eps, (gone), h, H2, p: compared without regard to case, each once, missing ones leave no gap
    const char* expected[][3] = {{"EPS 035", "0,035", "20"}, {"Holz", "0,130", "500"}, {"Holz 2", "0,120", "450"},
                                 {"Kalkputz", "0,700", "1400"}};
    EXPECT_EQ(t->rows(), 8);
    for (int k = 0; k < 4; ++k)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(PhysSec::cell(t, c, 3 + k), expected[k][c]) << k << " " << c;
    EXPECT_EQ(PhysSec::cell(t, 0, 7), "");

    PhysSec empty;
    WriteBaustoffList(*empty.frm, 0);
    QTextTable* e = empty.table("BST_0");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->rows(), 4);
    EXPECT_EQ(PhysSec::cell(e, 0, 3), "");
}

TEST(VentilationConcept, CellsFromTheProjectAndTheInfiltrationCheck)
{
    struct C {
        int ws, lage, klasse, hoehe, geschosse;
        const char *wsText, *factor, *klasseText;
    } cases[] = {
        {0, 0, 1, 0, 0, "gering (nicht modernisierter Altbau)", "0,40", "normal"},
        {1, 1, 2, 2, 1, "hoch (Neubau oder modernisierter Altbau)", "0,30", "geschützt"},
        {1, 0, 7, 0, 0, "hoch (Neubau oder modernisierter Altbau)", "0,30", ""}, // a class outside the list: nothing
    };
    for (const C& c : cases) {
        PhysSec s;
        MemTable& p = *s.prj.projekt;
        p.first();
        p.edit();
        const std::pair<const char*, QVariant> values[] = {
            {"DIN1946_Bezeichnung", "Wohnung EG"}, {"DIN1946_A", 80.0}, {"DIN1946_n50", 3.0}, {"DIN1946_n", 0.667},
            {"DIN1946_WS", c.ws}, {"DIN1946_Windlage", c.lage}, {"DIN1946_Windklasse", c.klasse},
            {"DIN1946_Hoehenlage", c.hoehe}, {"DIN1946_Geschosse", c.geschosse}};
        for (const auto& [f, v] : values)
            p.fieldByName(f).setValue(v);
        p.post();
        wb::project::TDIN1946Result r;
        wb::project::CalcDIN1946Infiltration(p, r);
        WriteVentilationConcept(*s.frm, 6);
        EXPECT_TRUE(s.text().contains("Nutzungseinheit: Wohnung EG"));
        QTextTable* t = s.table("LFT_6");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(PhysSec::cell(t, 1, 0), "80,0 m²");
        EXPECT_EQ(PhysSec::cell(t, 1, 1), "2,50 m");
        EXPECT_EQ(PhysSec::cell(t, 1, 2), "200,0 m³");
        EXPECT_EQ(PhysSec::cell(t, 1, 3), "3,00 h-1");
        EXPECT_EQ(PhysSec::cell(t, 1, 4), "0,667");
        EXPECT_EQ(PhysSec::cell(t, 1, 5), c.wsText);
        EXPECT_EQ(PhysSec::cell(t, 1, 7), c.klasseText);
        EXPECT_EQ(PhysSec::cell(t, 1, 11), c.factor);
        EXPECT_EQ(PhysSec::cell(t, 1, 13), "0,50");
        EXPECT_EQ(PhysSec::cell(t, 1, 18), FormatText("%.1f m³/h", {r.NL}, false));
        EXPECT_EQ(PhysSec::cell(t, 1, 20), FormatText("%.1f m³/h", {r.Inf}, false));
        if (c.ws == 0 && c.klasse == 1) {
            EXPECT_EQ(PhysSec::cell(t, 1, 18), "105,6 m³/h"); // the hand-checked unit
        }
        EXPECT_FALSE(r.Ergebnis.isEmpty());
        EXPECT_FALSE(PhysSec::cell(t, 0, 22).isEmpty());
    }
}
