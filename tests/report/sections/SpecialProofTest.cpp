// The special proof: H_T' and Q_P limits, the regular precondition, mean U-values by group.
#include "report/sections/SpecialProof.h"

#include "PhysicsFixture.h"

#include <gtest/gtest.h>

using namespace wb::report;
using namespace wbtest;

// Both tests fill a TSpecialProofInput by hand, let WriteSpecialProof write it into a fresh report
// and compare the German text and tables. The first runs a residential project through the H_T'
// and Q_P limits, with and without the regular proof, and checks that one failed part turns the
// overall sentence negative. The second runs a project of kind 2 through the mean U-values, where
// the verdict hangs on one value close to its limit, and ends with KernelMeanUGroups, which
// supplies such groups from a project.
TEST(SpecialProof, LimitsVerdictsAndPrecondition)
{
    struct C {
        bool noEnEV, regular;
        double htMax, htPercent, qpPercent;
        bool ref;
        // Up to four texts that have to appear; nullptr fills the unused places and is skipped by
        // the loop.
        const char* must[4];
        // Converted and searched for in each case, so it may not be null; "zz" stands where there
        // is no particular text to exclude.
        const char* mustNot;
        bool overall;
    } cases[] = {
        // limit = existing: kept with 0,0 %
        {false, true, 0.40, 0, 0, false, {"Der reguläre EnEV-Nachweis", "-> eingehalten (Unterschreitung um 0,0 %)", "0,400 W/(m²K)", nullptr},
         "Prozentwert", true},
        // the regular proof fails: overall negative
        {false, false, 0.50, 0, 0, false, {"-> nicht eingehalten\n", "-> eingehalten (Unterschreitung um 20,0 %)", nullptr, nullptr},
         "zz", false},
        // without the regular proof; max 0,01 is not set; percentage of the reference building with %.3n
        {true, false, 0.01, 80, 0, true, {"(100%-Wert):\t0,500 W/(m²K)", "Höchstwert des spezifischen Transmissionswärmeverlustes HT': 0,80 * 0,500 =\t0,400 W/(m²K)", nullptr, nullptr},
         "Der reguläre", true},
        // both H_T' proofs, the percentage of the EnEV value fails; Q_P percentage with the KfW note
        {true, true, 0.45, 70, 55, false, {"-> eingehalten (Unterschreitung um 11,1 %)", "0,70 * 0,500 =\t0,350 W/(m²K)",
                                           "-> nicht eingehalten (Überschreitung um 14,3 %)", "(gemäß Merkblatt KfW"}, "Höchstwert (absolut)", false},
    };
    for (const C& c : cases) {
        PhysSec s(1);
        TSpecialProofInput in;
        in.Name = "KfW 55 %";
        in.NoEnEV = c.noEnEV;
        in.RegularMet = c.regular;
        in.CheckHt = true;
        // Q_P is checked in the last case alone: 60 against 55 % of 100.
        in.CheckQp = c.qpPercent > 0;
        in.HtRelativeToRef = c.ref;
        in.Ht = 0.40;
        in.HtRef = 0.50;
        // With H_T' at 0.40 the percentages follow from the limit: (0.50 - 0.40) / 0.50 = 20,0 %,
        // (0.45 - 0.40) / 0.45 = 11,1 %, and for 0.70 × 0.50 = 0.35 an excess of 0.05 / 0.35 =
        // 14,3 %.
        in.HtZul = 0.50;
        in.HtMax = c.htMax;
        in.HtPercent = c.htPercent;
        in.Qp = 60;
        in.QpZul = 100;
        in.QpPercent = c.qpPercent;
        in.KfWNote = true;
        in.CheckMeanU = true; // a residential project writes no mean U-values
        WriteSpecialProof(*s.frm, 1, 3, in);
        // Paragraph separators become newlines, so that an expected text ending in "\n" matches a
        // bare verdict and not one followed by a percentage in brackets.
        const QString t = s.text().replace(QChar(0x2029), u'\n');
        SCOPED_TRACE(t.toStdString());
        EXPECT_TRUE(t.startsWith("Sondernachweis: KfW 55 %"));
        for (const char* m : c.must)
            if (m) {
                EXPECT_TRUE(t.contains(QString::fromUtf8(m))) << m;
            }
        EXPECT_FALSE(t.contains(QString::fromUtf8(c.mustNot)));
        EXPECT_FALSE(t.contains("mittleren U-Werte"));
        EXPECT_TRUE(t.contains(c.overall ? "Der Sondernachweis KfW 55 % ist eingehalten." : "Der Sondernachweis KfW 55 % ist nicht eingehalten."));
    }
}

// The existing value is rounded to 0,35 in the table in both cases, so a reader sees the same
// number while the verdict differs. The second U-value, 1.2 against 1.9, is well inside its limit
// and leaves the decision to the first.
TEST(SpecialProof, MeanUValuesFailAtTheLimitPlusOneTenThousandth)
{
    struct C {
        double existing;
        bool kept;
    } cases[] = {{0.35 + 0.0001, false}, {0.35 + 0.00009, true}};
    for (const C& c : cases) {
        PhysSec s(2);
        TSpecialProofInput in;
        in.Name = "Sonder";
        in.NoEnEV = true;
        in.CheckMeanU = true;
        // Limits and values correspond by position. The third and fourth places are zero in both
        // and yield no line in the table cells.
        in.ULimits = {0.35, 1.9, 0, 0, 0.50, 0, 0, 0};
        std::array<TMeanUGroup, 2> g{};
        g[0].Count = 2;
        g[0].U = {c.existing, 1.2, 0, 0};
        // An empty group gets no table Sonder2_2_4; a sentence says instead that there are no such
        // building parts.
        g[1].Count = 0;
        WriteSpecialProof(*s.frm, 2, 4, in, &g);
        const QString t = s.text();
        QTextTable* tab = s.table("Sonder1_2_4");
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(PhysSec::cell(tab, 0, 0), "Bauteilgruppe");
        EXPECT_EQ(PhysSec::cell(tab, 0, 1), QString("opake Bauteile nach Außen:\ntransparente Fenster:\n") +
                                                (c.kept ? "-> eingehalten\n" : "-> nicht eingehalten\n"));
        EXPECT_EQ(PhysSec::cell(tab, 1, 1), "0,35 W/(m²K)\n1,20 W/(m²K)\n");
        EXPECT_EQ(PhysSec::cell(tab, 2, 1), "0,35 W/(m²K)\n1,90 W/(m²K)\n");
        EXPECT_TRUE(s.frm->tablesNamed("Sonder2_2_4").empty());
        EXPECT_TRUE(t.contains("keine Gebäudeteile mit Innentemperaturen < 19°C vorhanden."));
        EXPECT_TRUE(t.contains(c.kept ? "Der Sondernachweis Sonder ist eingehalten." : "Der Sondernachweis Sonder ist nicht eingehalten."));
    }
    // no kernel building: both groups empty
    PhysSec s(2);
    const auto g = KernelMeanUGroups(*s.frm, 1);
    EXPECT_EQ(g[0].Count + g[1].Count, 0);
    // An index of 30 is refused with EInternException, not with the EGUIException that the other
    // sections raise for bad input.
    EXPECT_THROW(KernelMeanUGroups(*s.frm, 30), wb::EInternException);
}
