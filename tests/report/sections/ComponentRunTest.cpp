// The component calculation output of the current construction.
#include "report/sections/ComponentRun.h"

#include "PhysicsFixture.h"
#include "shell/base/Exceptions.h"

#include <gtest/gtest.h>

using namespace wb::report;
using namespace wbtest;

TEST(ComponentRun, ComputedAndLumpSumConstructions)
{
    PhysSec s(2);
    s.prj.mode = 5; // the heat-capacity lines stay in this output
    MemTable& a = *s.tables().AufbauTabelle;
    EXPECT_THROW(RunComponentCalculation(*s.frm, 1), wb::EGUIException);
    addRow(a, {{"UWert", 0.0}, {"ID", 12}, {"Bauteilname", "Außenwand WDVS"}, {"UMemoUsed", true}, {"Ai", 0.13}, {"Aa", 0.04},
               {"BSTMemo", "1;0;p;;15,0;0;0;0;\r\n2;0;ks;;175,0;0;0;0;\r\n3;0;eps;;120,0;0;0;0;"}});
    addRow(a, {{"UWert", 0.45}, {"ID", 13}, {"Bauteilname", "Altbau"}, {"UMemoUsed", false}});
    a.locate("ID", 12);
    RunComponentCalculation(*s.frm, 1);
    QString t = s.text();
    EXPECT_TRUE(t.contains("Bauphysikalische Berechnungen"));
    EXPECT_NE(s.table("BTB1_0_120"), nullptr);
    EXPECT_TRUE(t.contains("U = 1/RT = 0,26 W/(m²K)")) << t.toStdString();
    EXPECT_TRUE(t.contains("Wirksame flächenbezogene Wärmekapazität des Bauteilaufbaus (10-cm-Regel)"));

    PhysSec lump(1);
    MemTable& b = *lump.tables().AufbauTabelle;
    addRow(b, {{"UWert", 0.45}, {"ID", 13}, {"Bauteilname", "Altbau"}, {"UMemoUsed", false}});
    b.locate("ID", 13);
    RunComponentCalculation(*lump.frm, 1);
    t = lump.text();
    EXPECT_TRUE(t.contains("Bauteil: Altbau\n\npauschal eingetragener U-Wert des Bauteilaufbaus (ohne Berechnung):  0,45 W/(m²K)"))
        << t.toStdString();
    EXPECT_TRUE(lump.frm->tablesNamed("BTB1_0_130").empty());
}
