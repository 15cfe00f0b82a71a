// The renewable-electricity credit: module lines by kind, the monthly table and the closing lines.
#include "report/sections/RenewableElectricity.h"

#include "PhysicsFixture.h"

#include <gtest/gtest.h>

using namespace wb::report;
using namespace wbtest;

// Each case builds a fresh report, fills the first module group of the variant table and the
// result record, runs WriteRenewableElectricity once, and then reads the log, the text and the
// table PVT2_5 back. The cases vary building kind, module area, power and electricity factor; a
// separate report at the end takes an orientation that is refused. The log hook, the table row and
// the results must be in place before the writer runs, because the checks look at the finished
// document.
TEST(RenewableElectricity, ModuleLinesTableAndClosingLines)
{
    struct C {
        int kind;
        double moduleArea;
        float power;
        float factor;
    } cases[] = {{1, 1.6, 4800, 2.4F}, {1, 0.01, 4800, 2.4F}, {2, 1.6, 4800, 1.8F}, {1, 1.6, 0, 2.4F}};
    for (const C& c : cases) {
        PhysSec s(c.kind);
        s.prj.factors[10] = c.factor; // 1.8 under the 2016 requirements
        QStringList log;
        s.frm->Env().Log = [&](int level, const QString& t) { log << QString::number(level) + ":" + t; };
        MemTable& v = *s.frm->VariantenTabelle();
        v.edit();
        v.fieldByName("PVModuleCount1").setValue(20);
        v.fieldByName("PVStringLoss1").setValue(240.0);
        // This field carries the area of one module here: 20 modules × 1.6 give the 32,00 m²
        // expected below, and 4800 W over 32 m² give 0,150 kW/m². With 0.01 both lines are
        // expected to be absent.
        v.fieldByName("PVSoilingFactor1").setValue(c.moduleArea);
        v.fieldByName("PVDegradation1").setValue(0.8);
        v.fieldByName("PVOrientation1").setValue(9);
        v.fieldByName("PVIncline1").setValue(30);
        v.post();
        auto& r = s.prj.r[1];
        r.PVNennleistung = c.power;
        for (int m = 0; m < 12; ++m) {
            r.PVErtragMonat[std::size_t(m)] = 100.0F * float(m + 1);
            r.PVGutschriftMonat[std::size_t(m)] = 60.0F * float(m + 1);
        }
        r.StromGesamt = 5000;
        // The stored credit is weighted with the factor, while the text must show 4680 kWh/a for
        // 2.4 as well as for 1.8, so the writer has to take the factor out again.
        r.PVGutschrift = 4680 * c.factor; // 60 × 78 kWh credited, times the factor of electricity
        r.StromAnteilErneuerbar = 0.936F;
        WriteRenewableElectricity(*s.frm, 1, 5);
        const QString t = s.text();
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.moduleArea << " " << c.power << "\n" << t.toStdString());
        EXPECT_TRUE(t.contains("gesamter Strombedarf (Endenergie/Hilfsenergie) des Gebäudes:\t5000 kWh/a"));
        EXPECT_TRUE(t.contains("durch regenerativ erzeugten Strom gedeckter Bedarf:\t4680 kWh/a"));
        EXPECT_TRUE(t.contains("Deckungsanteil regenerativer Strom am gesamten Strombedarf:\t93,6 %"));
        // Power 0 counts as no valid calculation: one message of level 2 and no table, though the
        // three demand lines above still stand. The remaining checks need the table, hence the
        // continue.
        if (c.power == 0) {
            EXPECT_EQ(log, QStringList{"2:Für die Anrechnung von regenerativ erzeugtem Strom (EnEV §5) liegt keine gültige Berechnung vor."});
            EXPECT_TRUE(s.frm->tablesNamed("PVT2_5").empty());
            EXPECT_FALSE(t.contains("Stromertrag aus Berechnung"));
            continue;
        }
        EXPECT_TRUE(log.isEmpty());
        EXPECT_TRUE(t.contains("gesamte Nennleistung der PV-Anlagen\t4,80 kW"));
        EXPECT_EQ(t.contains("Anzahl der Module\t20"), c.kind == 1);
        EXPECT_EQ(t.contains("Ausrichtung der Module\thorizontal"), c.kind == 1);
        EXPECT_EQ(t.contains("Neigung\t30°"), c.kind == 1);
        EXPECT_EQ(t.contains("Gesamtfläche PV\t32,00 m²"), c.kind == 1 && c.moduleArea > 0.01);
        EXPECT_EQ(t.contains("spezifische Peakleistung\t0,150 kW/m²"), c.kind == 1 && c.moduleArea > 0.01);
        QTextTable* tab = s.table("PVT2_5");
        ASSERT_NE(tab, nullptr);
        // Column 1 holds the yield and column 2 the credit; rows 3 to 14 are the months and row 15
        // the sum, 100 × 78 = 7800.
        EXPECT_EQ(PhysSec::cell(tab, 1, 3), "100");
        EXPECT_EQ(PhysSec::cell(tab, 2, 14), "720");
        EXPECT_EQ(PhysSec::cell(tab, 1, 15), "7800");
        EXPECT_EQ(PhysSec::cell(tab, 2, 15), "4680"); // the covered demand's value
    }
    PhysSec bad(1);
    // A power above 0 keeps this report out of the branch without a calculation, so that
    // orientation 10, one past the accepted 9, is reached.
    bad.prj.r[1].PVNennleistung = 1000;
    MemTable& v = *bad.frm->VariantenTabelle();
    v.edit();
    v.fieldByName("PVOrientation1").setValue(10);
    v.post();
    EXPECT_THROW(WriteRenewableElectricity(*bad.frm, 1, 0), wb::EGUIException);
}
