// The component requirement proof: rounding, windows unrounded, modes, low-temperature zones.
#include "report/sections/BauteilProof.h"

#include "PhysicsFixture.h"

#include <gtest/gtest.h>

using namespace wb::report;
using namespace wbtest;

namespace {

void requirements(PhysSec& s)
{
    MemTable& r = *s.prj.proofs;
    addRow(r, {{"ID", 1}, {"Bezeichnung", "Außenwand"}, {"U1", 0.24}, {"U2", 0.35}, {"Hint1", "Außenwände"}, {"Hint2", "Anlage 3 Nr. 1"}});
    addRow(r, {{"ID", 2}, {"Bezeichnung", "Fenster"}, {"U1", 1.30}, {"U2", 1.90}, {"Hint1", "Fenster"}, {"Hint2", "Anlage 3 Nr. 2"}});
    addRow(r, {{"ID", 3}, {"Bezeichnung", "frei"}, {"U1", -1.0}, {"U2", -1.0}, {"Hint1", "ohne"}, {"Hint2", "Anforderung"}});
    addRow(r, {{"ID", 100}, {"Bezeichnung", "Grenze"}, {"U1", 0.1}, {"U2", 0.1}, {"Hint1", "nie"}, {"Hint2", "nie"}});
    addRow(r, {{"ID", 101}, {"Bezeichnung", "KfW Wand"}, {"U1", 0.20}, {"U2", 0.25}, {"Hint1", "KfW"}, {"Hint2", "Einzelmaßnahme"}});
    auto& tb = s.tables();
    addRow(*tb.AufbauTabelle, {{"ID", 10}, {"Bauteilname", "AW neu"}, {"UWert", 0.244}, {"BTNachweisTyp", 1}});
    addRow(*tb.AufbauTabelle, {{"ID", 11}, {"Bauteilname", "AW Keller"}, {"UWert", 0.30}, {"BTNachweisTyp", 1}, {"BTNachweisNiedrig", true}});
    addRow(*tb.AufbauTabelle, {{"ID", 12}, {"Bauteilname", "Frei"}, {"UWert", 3.0}, {"BTNachweisTyp", 3}});
    addRow(*tb.AufbauTabelle, {{"ID", 13}, {"Bauteilname", "Typ 100"}, {"UWert", 0.05}, {"BTNachweisTyp", 100}});
    addRow(*tb.AufbauTabelle, {{"ID", 14}, {"Bauteilname", "Unbekannt"}, {"UWert", 0.05}, {"BTNachweisTyp", 77}});
    addRow(*tb.AufbauTabelle, {{"ID", 15}, {"Bauteilname", "KfW AW"}, {"UWert", 0.20}, {"BTNachweisTyp", 101}});
    addRow(*tb.FAufbauTabelle, {{"ID", 20}, {"Bauteilname", "Fenster alt"}, {"G", 0.6}, {"tD65", 0.8}, {"Uw", 1.304}, {"BTNachweisTyp", 2}});
    addRow(*tb.FAufbauTabelle, {{"ID", 21}, {"Bauteilname", "Fenster frei"}, {"G", 0.6}, {"tD65", 0.8}, {"Uw", 2.8}, {"BTNachweisTyp", 3}});
    s.reselect();
}

} // namespace

TEST(ComponentProof, RoundingModesAndLowTemperatureZones)
{
    struct C {
        int kind, mode;
    } cases[] = {{1, 5}, {2, 5}, {3, 5}, {2, 7}, {1, 1}};
    for (const C& c : cases) {
        PhysSec s(c.kind);
        s.prj.mode = c.mode;
        requirements(s);
        WriteBauteilProof(*s.frm, 1, 0);
        const QString t = s.text();
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " mode " << c.mode);
        EXPECT_FALSE(t.contains("Typ 100"));
        EXPECT_FALSE(t.contains("Unbekannt"));
        if (c.mode == 1) {
            EXPECT_TRUE(t.trimmed().isEmpty()) << t.toStdString();
            continue;
        }
        if (c.mode == 7) {
            EXPECT_TRUE(t.contains("Bauteil KfW AW: U = 0,20 W/(m²K)\nKfW\nEinzelmaßnahme\nAnforderung U-Wert: 0,20 W/(m²K)\nNachweis eingehalten"))
                << t.toStdString();
            EXPECT_FALSE(t.contains("AW neu"));
            EXPECT_FALSE(t.contains("Fenster alt"));
            continue;
        }
        EXPECT_FALSE(t.contains("KfW AW"));
        // 0,244 rounds to 0,24 and meets 0,24
        EXPECT_TRUE(t.contains("Bauteil AW neu: U = 0,24 W/(m²K)\nAußenwände\nAnlage 3 Nr. 1\nAnforderung U-Wert: 0,24 W/(m²K)\n"
                               "Nachweis eingehalten")) << t.toStdString();
        // low inner temperatures count only in a non-residential project
        if (c.kind == 2)
            EXPECT_TRUE(t.contains("Bauteil AW Keller: U = 0,30 W/(m²K)\nAußenwände\nAnlage 3 Nr. 1\nDas Bauteil ist einer Zone mit "
                                   "niedrigen Innentemperaturen (12-19 °C) zugeordnet.\nAnforderung U-Wert: 0,35 W/(m²K)\n"
                                   "Nachweis eingehalten")) << t.toStdString();
        else
            EXPECT_TRUE(t.contains("Bauteil AW Keller: U = 0,30 W/(m²K)\nAußenwände\nAnlage 3 Nr. 1\nAnforderung U-Wert: 0,24 W/(m²K)\n"
                                   "Nachweis nicht eingehalten")) << t.toStdString();
        EXPECT_TRUE(t.contains("Bauteil Frei: U = 3,00 W/(m²K)\nohne\nAnforderung\nAnforderung U-Wert: keine Anforderungen\n"
                               "Nachweis eingehalten"));
        // windows compare the unrounded Uw: 1,304 fails 1,30
        EXPECT_TRUE(t.contains("Fenster Fenster alt: U = 1,30 W/(m²K)\nFenster\nAnlage 3 Nr. 2\nAnforderung U-Wert: 1,30 W/(m²K)\n"
                               "Nachweis nicht eingehalten")) << t.toStdString();
        EXPECT_TRUE(t.contains("Fenster Fenster frei: U = 2,80 W/(m²K)\nohne\nAnforderung\nAnforderung U-Wert: keine Anforderungen\n"
                               "Nachweis eingehalten"));
        EXPECT_LT(t.indexOf("AW neu"), t.indexOf("Fenster alt")); // constructions first, in table order
    }
    EXPECT_DOUBLE_EQ(RoundToHundredths(0.244), 0.24);
    EXPECT_DOUBLE_EQ(RoundToHundredths(0.125), 0.12); // an exact half to the even hundredth
}
