// The renewable-heat proof: demand table by kind, measure sentences, the undercut of measure VII,
// the verdict and the issuer block.
#include "report/sections/EEWaermeGProof.h"

#include "PhysicsFixture.h"

#include <gtest/gtest.h>

using namespace wb::report;
using namespace wbtest;

namespace {

QString flat(const PhysSec& s) { return s.text().replace(QChar(0x2029), u'\n').replace(QChar(0x2028), u'\n'); }

// A residential input whose every measure is off.
TEEWaermeGProofInput base(int kind = 1)
{
    TEEWaermeGProofInput in;
    in.Kind = kind;
    in.AN = 150;
    in.A = 400;
    in.QWE = 12000;
    in.Fulfilment = 1;
    return in;
}

} // namespace

TEST(EEWaermeGProof, NoEEGWritesOnlyItsFragment)
{
    PhysSec s(1);
    TEEWaermeGProofInput in = base();
    in.NoEEG = true;
    in.Measures[5] = {true, 3000, 0.25, 0.5};
    WriteEEWaermeGProof(*s.frm, 4, in);
    const QString t = flat(s);
    EXPECT_TRUE(t.contains("EEWärmeG")) << t.toStdString();
    for (const char* table : {"EE0_4", "EE6_4", "EEGU_4"})
        EXPECT_TRUE(s.frm->tablesNamed(table).empty()) << table;
    EXPECT_FALSE(t.contains("Mit den angegebenen Maßnahmen"));
    EXPECT_FALSE(t.contains("Deckung durch regenerativer Energie"));
}

TEST(EEWaermeGProof, DemandTableByKindVerdictAndIssuer)
{
    struct C {
        int kind;
        std::vector<double> demands;
        std::vector<const char*> column2; // rows 1..
        double fulfilment;
        const char* verdict;
    } cases[] = {
        {1, {}, {"9200 kWh/a", "2800 kWh/a", "12000 kWh/a"}, 1.0, "ist das EEWärmeG erfüllt."},
        {2, {1000, 2000, 300, 400, 500, 0, 4200}, {"1000 kWh/a", "2000 kWh/a", "300 kWh/a", "400 kWh/a", "500 kWh/a", "0 kWh/a", "4200 kWh/a"},
         0.9999, "ist das EEWärmeG nicht erfüllt."},
        // without a kernel building the total is the stored Q_WE
        {3, {}, {"0 kWh/a", "0 kWh/a", "0 kWh/a", "0 kWh/a", "12000 kWh/a"}, 1.0, "ist das EEWärmeG erfüllt."},
    };
    for (const C& c : cases) {
        PhysSec s(c.kind);
        TEEWaermeGProofInput in = base(c.kind);
        in.HeatingOutput = 8000;
        in.HeatRecoveryGain = 1200;
        in.HotWaterOutput = 2800;
        in.Demands = c.demands;
        in.Fulfilment = c.fulfilment;
        in.PublicBuilding = true;
        in.Existing = true;
        in.Issuer = {"Planungsbüro Nord", "Hafenstraße 1", "24103 Kiel", "", "Tel. 0431 1", "info@nord.example", "zu viel"};
        WriteEEWaermeGProof(*s.frm, 7, in);
        const QString t = flat(s);
        SCOPED_TRACE(testing::Message() << c.kind << "\n" << t.toStdString());
        QTextTable* demand = s.table("EE0_7");
        ASSERT_NE(demand, nullptr);
        ASSERT_EQ(demand->rows(), int(c.column2.size()) + 1);
        for (std::size_t r = 0; r < c.column2.size(); ++r)
            EXPECT_EQ(PhysSec::cell(demand, 2, int(r) + 1), QString::fromUtf8(c.column2[r])) << r;
        EXPECT_TRUE(t.contains("Deckung durch regenerativer Energie nach EEWärmeG"));
        EXPECT_TRUE(t.contains(QStringLiteral("Mit den angegebenen Maßnahmen ") + QString::fromUtf8(c.verdict)));
        // only non-residential projects name the public building
        EXPECT_EQ(t.contains("Das Gebäude ist ein öffentliches Gebäude im Sinne des EEWärmeG und das Gebäude ist ein bestehendes Gebäude."),
                  c.kind == 2);
        QTextTable* issuer = s.table("EEGU_7");
        ASSERT_NE(issuer, nullptr);
        EXPECT_EQ(PhysSec::cell(issuer, 0, 0),
                  "Aussteller:\nPlanungsbüro Nord\nHafenstraße 1\n24103 Kiel\n\nTel. 0431 1\ninfo@nord.example");
    }
}

TEST(EEWaermeGProof, SolarAreaAndCoverageProof)
{
    struct C {
        int kind, dwellings, eei1;
        double fulfilment;
        const char* must[2];
    } cases[] = {
        {1, 1, 0, 1.0, {"mit 1 Wohneinheit hat", "mindestens 0,04 m² je Quadratmeter Gebäudenutzfläche und damit mindestens 6,0 m²."}},
        {3, 2, 0, 1.0, {"mit 2 Wohneinheiten hat", "mindestens 0,04 m²"}},
        {1, 3, 0, 0.5, {"mit 3 Wohneinheiten hat", "mindestens 0,03 m² je Quadratmeter Gebäudenutzfläche und damit mindestens 4,5 m²."}},
        // by coverage, and always for non-residential projects
        {1, 3, 1, 1.0, {"Durch die Solaranlage (Aperturfläche 5,0 m²) werden 1800 kWh/a gedeckt", "beträgt damit 15,0 %."}},
        {2, 1, 0, 0.999, {"Durch die Solaranlage (Aperturfläche 5,0 m²)", "Die vorhandene Solaranlage erfüllt die Maßnahme I damit zu 99,9 %"}},
    };
    for (const C& c : cases) {
        PhysSec s(c.kind);
        TEEWaermeGProofInput in = base(c.kind);
        in.AnzWE = c.dwellings;
        in.EEI1 = c.eei1;
        in.Aperture = 5;
        in.Measures[0] = {true, 1800, 0.15, c.fulfilment};
        WriteEEWaermeGProof(*s.frm, 1, in);
        QTextTable* t = s.table("EE1_1");
        ASSERT_NE(t, nullptr);
        const QString cell = PhysSec::cell(t, 1, 3);
        SCOPED_TRACE(cell.toStdString());
        for (const char* m : c.must)
            EXPECT_TRUE(cell.contains(QString::fromUtf8(m))) << m;
        const bool area = c.kind != 2 && c.eei1 == 0;
        const char* sufficient = area ? "Die vorhandene Kollektorfläche ist damit als Nachweis der Maßnahme I ausreichend."
                                      : "Die vorhandene Solaranlage ist damit als Nachweis der Maßnahme I ausreichend.";
        EXPECT_EQ(cell.contains(QString::fromUtf8(sufficient)), c.fulfilment >= 1);
        if (area && c.fulfilment < 1) {
            EXPECT_TRUE(cell.contains("Die vorhandene Kollektorfläche deckt die Maßnahme I damit zu 50,0 %"));
        }
    }
}

// Which fragment each kind field inserts, where the sentences go, and kinds outside the lists.
TEST(EEWaermeGProof, MeasureKindsAndTheirSentences)
{
    struct C {
        int measure; // 1..8
        int kind;    // the measure's kind field
        bool hotWater;
        const char* table;
        int col, row;
        std::vector<const char*> must;
    } cases[] = {
        {2, 0, false, "EE21_2", 1, 5, {"Durch die gasförmige Biomasse werden 3000 kWh/a gedeckt.", "welcher durch die gasförmige Biomasse gedeckt wird, beträgt damit 25,0 %.",
                                       "Die vorhandene gasförmige Biomasse ist damit als Nachweis der Maßnahme II ausreichend."}},
        {2, 1, false, "EE22_2", -1, 0, {}},
        {2, 2, false, "EE23_2", 1, 6, {"Durch die feste Biomasse werden", "Die vorhandene feste Biomasse ist damit als Nachweis der Maßnahme II ausreichend."}},
        {2, 3, false, nullptr, 0, 0, {}},
        {3, 0, true, "EE31_2", 1, 3, {"Die Wärmepumpe (Quelle Luft, mit Warmwasserbereitung) weist eine Jahresarbeitszahl von mindestens 3,3 auf."}},
        {3, 1, false, "EE31_2", 1, 3, {"Die Wärmepumpe (Quelle nicht Luft, ohne Warmwasserbereitung) weist eine Jahresarbeitszahl von mindestens 4,0 auf."}},
        {3, 2, false, "EE32_2", 1, 5, {"Durch die Wärmepumpe werden 3000 kWh/a gedeckt.", "Die vorhandene Wärmepumpe ist damit als Nachweis der Maßnahme III ausreichend."}},
        {3, 5, false, nullptr, 0, 0, {}},
        {4, 0, false, "EE4_2", -1, 0, {}},
        {5, 0, false, "EE51_2", 1, 3, {"Die Wärmepumpe weist eine Jahresarbeitszahl von mindestens 4,0 auf."}},
        {5, 1, false, "EE51a_2", 1, 3, {"Die Wärmepumpe weist eine Jahresarbeitszahl von mindestens 1,2 auf."}},
        {5, 2, false, "EE52_2", 1, 5, {"Durch die Wärmerückgewinnung werden", "Die vorhandene Wärmerückgewinnung ist damit als Nachweis der Maßnahme V ausreichend."}},
        {5, 3, false, "EE53_2", 1, 4, {"Durch die Abwärmenutzung werden 3000 kWh/a gedeckt. Der Anteil Wärmeenergie des Gebäudes, welcher durch die Wärmerückgewinnung gedeckt wird",
                                       "Die vorhandene Wärmerückgewinnung ist damit als Nachweis der Maßnahme V ausreichend."}},
        {5, -1, false, nullptr, 0, 0, {}},
        {6, 0, false, "EE6_2", 1, 3, {"Durch die KWK werden 3000 kWh/a gedeckt.", "Die vorhandene KWK ist damit als Nachweis der Maßnahme VI ausreichend."}},
        {8, 2, false, "EE8_2", 1, 2, {"Das angeschlossene Wärmenetz wird zu mindestens 50% aus KWK-Anlagen versorgt."}},
        {8, 2, false, "EE8_2", 1, 3, {"beträgt nach EEWärmeG §7 (1) Nr. 3 Satz 2 und 3 80 %. Durch die Fernwärme/-kälte werden 3000 kWh/a gedeckt.",
                                      "Die vorhandene Fernwärme/-kälte ist damit als Nachweis der Maßnahme VIII ausreichend."}},
        // no network sentence, the coverage sentence all the same
        {8, 4, false, "EE8_2", 1, 3, {"Durch die Fernwärme/-kälte werden 3000 kWh/a gedeckt."}},
    };
    for (const C& c : cases) {
        PhysSec s(1);
        TEEWaermeGProofInput in = base();
        in.EEI2 = in.EEI3 = in.EEI5 = in.EEI8 = c.kind;
        in.EEB33 = c.hotWater;
        in.NFWFulfillmentRatio = 0.8;
        in.Measures[std::size_t(c.measure - 1)] = {true, 3000, 0.25, 1.0};
        WriteEEWaermeGProof(*s.frm, 2, in);
        SCOPED_TRACE(testing::Message() << c.measure << "/" << c.kind << "\n" << flat(s).toStdString());
        int measureTables = 0;
        for (const char* name : {"EE1_2", "EE21_2", "EE22_2", "EE23_2", "EE31_2", "EE32_2", "EE4_2", "EE51_2", "EE51a_2", "EE52_2",
                                 "EE53_2", "EE6_2", "EE7_2", "EE8_2"})
            measureTables += int(s.frm->tablesNamed(name).size());
        EXPECT_EQ(measureTables, c.table ? 1 : 0);
        if (!c.table)
            continue;
        QTextTable* t = s.table(c.table);
        ASSERT_NE(t, nullptr);
        if (c.col < 0)
            continue;
        const QString cell = PhysSec::cell(t, c.col, c.row);
        for (const char* m : c.must)
            EXPECT_TRUE(cell.contains(QString::fromUtf8(m))) << m << "\n" << cell.toStdString();
        if (c.measure == 8 && c.kind == 4) {
            EXPECT_EQ(PhysSec::cell(t, 1, 2).contains("Wärmenetz"), false);
        }
    }
}

TEST(EEWaermeGProof, UndercutOfMeasureSeven)
{
    using G = std::array<TMeanUGroup, 2>;
    // group 1: opaque and transparent tie at 40 %, curtain walls without Um, skylights 66.7 %; group 2 is empty and
    // would give 0 % were it looked at
    G tie{};
    tie[0].Count = 3;
    tie[0].U = {0.3, 1.2, 0, 1.0};
    tie[0].Max = {0.5, 2.0, 1.5, 3.0};
    tie[1].Count = 0;
    tie[1].U = {0.5, 0, 0, 0};
    tie[1].Max = {0.5, 0, 0, 0};
    G skylight = tie;
    skylight[0].U[3] = 2.4; // 20 %
    struct C {
        const char* what;
        int kind;
        double Qp, AN, qpZul, Ht, A, HtZul, HtRef;
        G meanU;
        bool pub, existing;
        std::vector<const char*> must;
        std::vector<const char*> mustNot;
    } cases[] = {
        {"E 20, K 16", 1, 80, 1, 100, 84, 100, 1.0, 0, G{}, false, false,
         {"zulässiger Primärenergiebedarf:\t100,0 kWh/(m²a)", "vorhandener Primärenergiebedarf:\t80,0 kWh/(m²a)\t(Unterschreitung um 20,0 %)",
          "vorhandener Transmissionswärmeverlust:\t0,840 W/(m²K)\t(Unterschreitung um 16,0 %)",
          "ist damit als Nachweis der Maßnahme VII ausreichend. (Unterschreitung EnEV 16,0 %)"},
         {}},
        {"E 20, K 12", 3, 80, 1, 100, 88, 100, 1.0, 0, G{}, false, false, {"Die vorhandene Unterschreitung der EnEV erfüllt die Maßnahme VII damit zu 80,0 %"},
         {"ausreichend"}},
        {"no mean U entries", 2, 80, 1, 100, 0, 100, 0, 0, G{}, false, false, {"erfüllt die Maßnahme VII damit zu 0,0 %"},
         {"geringste Unterschreitung", "Transmissionswärmeverlust:"}},
        {"mean U tie keeps the earlier", 2, 80, 1, 100, 0, 100, 0, 0, tie, false, false,
         {"Die geringste Unterschreitung der mittleren U-Werte erfolgt bei der Bauteilgruppe \"opake Bauteile\" in normal beheizten Bereichen.\t\t(Unterschreitung um 40,0 %)",
          "ausreichend. (Unterschreitung EnEV 20,0 %)"},
         {}},
        {"mean U least in a later category", 2, 80, 1, 100, 0, 100, 0, 0, skylight, false, false,
         {"\"Oberlichter\" in normal beheizten Bereichen.\t\t(Unterschreitung um 20,0 %)"}, {}},
        {"public new building at 29.9995 %", 2, 80, 1, 100, 70.0005, 100, 0, 100, tie, true, false,
         {"Nachweis der Unterschreitung des Transmissionswärmeverlustes bei öffentlichen Gebäuden:",
          "Das Gebäude wird neu errichtet, der Transmissionswärmeverlust Referenzgebäude muss um 30% unterschritten werden.",
          "HT´ Referenzgebäude:\t1,000 W/(m²K)", "ausreichend. (Unterschreitung EnEV 20,0 %)"},
         {"1,4 *"}},
        {"public new building at 25 %", 2, 80, 1, 100, 75, 100, 0, 100, tie, true, false, {"erfüllt die Maßnahme VII damit zu 83,3 %"}, {}},
        {"public existing building", 2, 80, 1, 100, 100, 100, 0, 100, tie, true, true,
         {"der 1,4-fache Transmissionswärmeverlust Referenzgebäude muss um 20% unterschritten werden.", "1,4 * HT´ Referenzgebäude:\t1,400 W/(m²K)",
          "vorhandener HT´:\t1,000 W/(m²K)\t(Unterschreitung um 28,6 %)", "ausreichend. (Unterschreitung EnEV 20,0 %)"},
         {}},
        // zero divisors: the undercut is "--" and counts as none
        {"no floor area", 1, 80, 0, 100, 84, 100, 1.0, 0, G{}, false, false,
         {"vorhandener Primärenergiebedarf:\t-- kWh/(m²a)\t(Unterschreitung um -- %)", "erfüllt die Maßnahme VII damit zu 0,0 %"}, {"nan", "inf"}},
        {"no permitted transmission", 3, 80, 1, 100, 84, 100, 0, 0, G{}, false, false,
         {"vorhandener Transmissionswärmeverlust:\t0,840 W/(m²K)\t(Unterschreitung um -- %)", "damit zu 0,0 %"}, {"nan", "inf"}},
        {"public building without reference", 2, 80, 1, 100, 70, 100, 0, 0, tie, true, false, {"(Unterschreitung um -- %)", "damit zu 0,0 %"}, {"nan", "inf"}},
    };
    for (const C& c : cases) {
        PhysSec s(c.kind);
        TEEWaermeGProofInput in = base(c.kind);
        in.Qp = c.Qp;
        in.AN = c.AN;
        in.qpZul = c.qpZul;
        in.Ht = c.Ht;
        in.A = c.A;
        in.HtZul = c.HtZul;
        in.HtRef = c.HtRef;
        in.MeanU = c.meanU;
        in.PublicBuilding = c.pub;
        in.Existing = c.existing;
        in.Measures[6] = {true, 0, 0, 0};
        WriteEEWaermeGProof(*s.frm, 9, in);
        QTextTable* t = s.table("EE7_9");
        ASSERT_NE(t, nullptr) << c.what;
        const QString cell = PhysSec::cell(t, 1, 3);
        SCOPED_TRACE(testing::Message() << c.what << "\n" << cell.toStdString());
        for (const char* m : c.must)
            EXPECT_TRUE(cell.contains(QString::fromUtf8(m))) << m;
        for (const char* m : c.mustNot)
            EXPECT_FALSE(cell.contains(QString::fromUtf8(m))) << m;
    }
}

TEST(EEWaermeGProof, InputsFromTheProject)
{
    PhysSec s(1);
    MemTable& p = *s.prj.ProjektTabelle();
    p.first();
    p.edit();
    p.fieldByName("NoEEG").setValue(false);
    p.fieldByName("AnzWE").setValue(3);
    p.fieldByName("EEI3").setValue(1);
    p.fieldByName("EEB33").setValue(true);
    p.fieldByName("NFWFulfillmentRatio").setValue(0.6);
    p.post();
    auto& r = s.prj.r[2];
    r.AN = 150;
    r.QhOutg = 8000;
    r.WRGGewinn = 1200;
    r.QWE = 12000;
    r.EEWaermeG[2] = {1, "WP Wasser", 6000, 0.5, 1.0F};
    s.frm->Env().Kopfzeilen = QStringList{"Büro"};
    const TEEWaermeGProofInput in = EEWaermeGProofInput(*s.frm, 2);
    EXPECT_EQ(in.AnzWE, 3);
    EXPECT_EQ(in.EEI3, 1);
    EXPECT_TRUE(in.EEB33);
    EXPECT_NEAR(in.NFWFulfillmentRatio, 0.6, 1e-6);
    EXPECT_DOUBLE_EQ(in.HeatingOutput + in.HeatRecoveryGain, 9200);
    EXPECT_TRUE(in.Measures[2].Used);
    EXPECT_FALSE(in.Measures[1].Used);
    EXPECT_DOUBLE_EQ(in.Measures[2].Heat, 6000);
    EXPECT_EQ(in.Issuer, QStringList{"Büro"});
    EXPECT_THROW(EEWaermeGProofInput(*s.frm, 30), wb::EInternException);
}
