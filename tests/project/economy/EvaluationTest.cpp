// The whole evaluation of a variant after its balance: the order of its steps, the typical-
// consumption factor, recommendations, comparison values of non-residential projects, the
// correction factor consumption/demand and its scaling, and the electricity rows.
#include "project/economy/TProjectEconomy.h"
#include "shell/base/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>

using namespace wb::project;
using wb::shell::MemTable;

namespace {

// A project window with climate factors of one postal code and three building types.
struct Evaluation : ::testing::Test {
    TProjectModel model{QString(), QString(), false};
    TProjectEconomy economy{model};
    std::vector<std::pair<QString, int>> messages;
    std::unique_ptr<MemTable> klima = MemTable::create(QStringLiteral("KlimaTabelle"));
    std::unique_ptr<MemTable> types = MemTable::create(QStringLiteral("NWGTypTabelle"));
    TVarErgebnis& e0 = economy.VarErgebnis[0];
    TVarOeko& o0 = economy.VarOeko[0];

    void SetUp() override
    {
        model.NewProject();
        model.ProjectKind = 1;
        economy.Message = [this](const QString& t, int l) { messages.emplace_back(t, l); };
        klima->open();
        for (const auto& [month, f] : {std::pair{"1308", 1.0}, std::pair{"1408", 1.1}, std::pair{"1508", 1.2}}) {
            klima->append();
            klima->fieldByName(QStringLiteral("PLZ")).setValue(14467);
            klima->fieldByName(QStringLiteral("VonDatum")).setValue(QString::fromLatin1(month));
            klima->fieldByName(QStringLiteral("Faktor")).setValue(f);
            klima->post();
        }
        economy.SetKlimaTabelle(klima.get());
        types->open();
        for (const auto& [id, heat, power] : {std::tuple{1, 100, 30}, std::tuple{2, 200, 50}, std::tuple{3, 60, 10}}) {
            types->append();
            types->fieldByName(QStringLiteral("ID")).setValue(id);
            types->fieldByName(QStringLiteral("EVKH2")).setValue(heat);
            types->fieldByName(QStringLiteral("EVKS2")).setValue(power);
            types->post();
        }
        economy.SetNWGTypTabelle(types.get());
        // natural gas H in kWh, 36 months from 01.08.2013; gas at 0.07 EUR/kWh and 100 EUR/a
        set({{"PLZ", "14467"}, {"VETR1", 2}, {"VGes1", 60000}, {"VTW1", 9000}, {"VerbrauchModus", 2},
             {"VStart1", QDate(2013, 8, 1)}, {"VModus4Dauer", 36}, {"TGas", 0.7}, {"HGas", 10.0},
             {"GGrundpreis", 100.0}, {"EmCO2", 200000.0}, {"Nutzung1", 20}, {"Kapitalzins", 4.0}, {"KalkZins", 4.0},
             {"VTipp1", ""}, {"VTipp2", ""}, {"VTippA", ""}, {"VTippB", ""}, {"VTippC", ""}, {"VTippD", ""},
             {"VTippE", ""}});
        economy.ETRfp[2] = 1.1f;
    }
    MemTable& projekt() { return *model.Tables().ProjektTabelle; }
    void set(std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        TProjectModel::EnsureEditMode(projekt());
        for (const auto& [f, v] : values)
            projekt().fieldByName(QString::fromUtf8(f)).setValue(v);
        projekt().post();
    }
    // A variant as its balance leaves it: gas for heating and hot water.
    void balance(int v, float heating, float water, float an = 150)
    {
        TVarErgebnis& e = economy.VarErgebnis[std::size_t(v)];
        TVarOeko& o = economy.VarOeko[std::size_t(v)];
        e = {};
        o = {};
        economy.PrepareVariantEconomy(v);
        e.AN = an;
        e.Wohnflaeche = an;
        e.QEHeizung = heating;
        e.QEWarmwasser = water;
        e.Qp = (heating + water) * 1.1f;
        o.Menge[2] = heating + water;
        o.MengeHeizung[2] = heating;
        o.MengeWarmwasser[2] = water;
    }
    void evaluate(int v)
    {
        economy.VerbrauchsDaten = {};
        economy.StromVerbrauchsDaten = {};
        economy.CalcVerbrauchswerte(v);
    }
    QString refusal(int v)
    {
        try {
            evaluate(v);
        } catch (const wb::EGUIException& x) {
            return x.message();
        }
        return {};
    }
    bool logged(const QString& text, int level) const
    {
        return std::find(messages.begin(), messages.end(), std::pair{text, level}) != messages.end();
    }
};

} // namespace

TEST_F(Evaluation, TypicalConsumptionFactor)
{
    struct Case {
        float heating, water, an, factor;
    } cases[] = {
        {20000, 0, 100, 1.3f / 1.4f - 0.2f}, // 200 kWh/m²a: 0.728571
        {20000, 0, 0, 1.0f},                 // no area: f = 1
        {0, 5000, 100, 1.0f},                // no heating
        {20000, 5000, 100, (20000 * (1.3f / 1.4f - 0.2f) + 5000) / 25000},
    };
    for (const Case& c : cases) {
        TVarErgebnis& e = economy.VarErgebnis[3];
        e.QEHeizung = c.heating;
        e.QEWarmwasser = c.water;
        e.AN = c.an;
        economy.CalcTypFaktor(3);
        EXPECT_NEAR(e.TypFaktor, c.factor, 1e-6) << c.heating << "/" << c.an;
    }
    EXPECT_NEAR(1.3 / 1.4 - 0.2, 0.728571, 1e-6);
}

TEST_F(Evaluation, RecommendationsOnlyForExistingBuildings)
{
    struct Case {
        int modus;
        std::initializer_list<std::pair<const char*, QVariant>> values;
        bool given;
    } cases[] = {
        {4, {}, false},
        {4, {{"ModBau1", "Dach"}, {"ModBesch1", "  "}}, false}, // a blank description
        {4, {{"ModBau2", "Dach"}, {"ModBesch2", "Dämmen"}}, true},
        {4, {{"VTippC", "(keine)"}}, true},
        {1, {{"ModBau3", "Dach"}, {"ModBesch3", "Dämmen"}}, false},
    };
    for (const Case& c : cases) {
        set({{"Modus", c.modus}, {"ModBau1", ""}, {"ModBesch1", ""}, {"ModBau2", ""}, {"ModBesch2", ""},
             {"ModBau3", ""}, {"ModBesch3", ""}, {"VTippC", ""}});
        set(c.values);
        e0.Empfehlungen = false;
        economy.CalcEmpfehlungen(0);
        EXPECT_EQ(e0.Empfehlungen, c.given) << c.modus;
    }
    // never cleared here
    e0.Empfehlungen = true;
    set({{"Modus", 4}, {"VTippC", ""}});
    economy.CalcEmpfehlungen(0);
    EXPECT_TRUE(e0.Empfehlungen);
}

TEST_F(Evaluation, StepsInOrderWithTheCorrectionFactor)
{
    // master data: 20000 kWh/a heating, 3000 kWh/a hot water; consumption 144.667 kWh/m²a
    set({{"UseEVFaktor", true}, {"UseKlimaEVFaktor", true}});
    balance(0, 20000, 3000);
    e0.VerbrauchGesamt = 999; // left from an earlier evaluation
    economy.EVFaktor = 0.3f;
    evaluate(0);
    ASSERT_EQ(economy.VerbrauchsDaten.Zeilen, 1);
    EXPECT_NEAR(e0.VerbrauchGesamt, 144.667, 144.667e-4);
    const double k = 150 * 144.6667 / 23000; // AN x C / D, hot water included
    EXPECT_NEAR(economy.EVFaktor, k, 1e-4);
    EXPECT_TRUE(logged(QStringLiteral("Bei der Berechnung der Wirtschaftlichkeit und der Emissionen wird ein "
                                      "Korrekturfaktor Verbrauch/Bedarf = 0,943 angesetzt."),
                       1));
    // costs and emissions scaled: the base price stays
    EXPECT_NEAR(o0.Energiekosten, 23000 * 0.07 * k + 100, 1e-2);
    EXPECT_NEAR(o0.ArbeitsKosten[2], 23000 * 0.07 * k, 1e-2);
    EXPECT_NEAR(o0.Kosten[2], 23000 * 0.07 * k + 100, 1e-2);
    EXPECT_NEAR(o0.CO2, 200000.0 * 23000 / 1e6 * k, 1e-2);
    EXPECT_NEAR(o0.VerbrauchsKosten, (51000 * 1.1 + 9000) * 0.07 / 3, 1e-2);
    EXPECT_NEAR(e0.TypFaktor, (20000 * (1.3 / (1 + 20000 / 150.0 / 500) - 0.2) + 3000) / 23000, 1e-6);

    // the raw consumption without UseKlimaEVFaktor; heating only when there is no hot water
    set({{"UseKlimaEVFaktor", false}, {"VTW1", 0}});
    balance(0, 20000, 3000);
    evaluate(0);
    EXPECT_NEAR(economy.EVFaktor, 150 * (60000.0 / 3 / 150) / 20000, 1e-4);

    // a variant uses the master data's factor; it does not reset it
    const float master = economy.EVFaktor;
    balance(1, 10000, 3000);
    evaluate(1);
    EXPECT_FLOAT_EQ(economy.EVFaktor, master);
    EXPECT_NEAR(economy.VarOeko[1].ArbeitsKosten[2], 13000 * 0.07 * master, 1e-2);

    // the hint, and the warning outside 0.5 .. 2.0 (the raw consumption is 20000 kWh/a of heating)
    struct Case {
        float heating;
        const char* shown;
        bool warned;
    } cases[] = {{20000 / 2.2f, "2,200", true}, {20000 / 1.5f, "1,500", false}, {20000 / 0.4f, "0,400", true}};
    for (const Case& c : cases) {
        messages.clear();
        balance(0, c.heating, 0);
        evaluate(0);
        EXPECT_TRUE(logged(QStringLiteral("Bei der Berechnung der Wirtschaftlichkeit und der Emissionen wird ein "
                                          "Korrekturfaktor Verbrauch/Bedarf = %1 angesetzt.")
                               .arg(QLatin1String(c.shown)),
                           1))
            << c.shown;
        EXPECT_EQ(logged(QStringLiteral("Der Angesetzte Korrekturfaktor Verbrauch/Bedarf liegt außerhalb sinnvoller "
                                        "Grenzen und sollte überprüft werden!"),
                         2),
                  c.warned)
            << c.shown;
    }
}

TEST_F(Evaluation, WithoutConsumptionWantedStepsNineToElevenAreSkipped)
{
    set({{"VGes1", 0}, {"PLZ", "kein"}});
    model.ProjectKind = 2;
    set({{"Gebaeudetyp", "2"}});
    balance(0, 20000, 3000);
    economy.EVFaktor = 0.3f;
    evaluate(0); // neither the postal code nor the missing electricity is refused
    EXPECT_FLOAT_EQ(economy.EVFaktor, 1.0f);
    EXPECT_EQ(economy.VerbrauchsDaten.Zeilen, 0);
    EXPECT_NEAR(o0.Energiekosten, 23000 * 0.07 + 100, 1e-2); // unscaled
    EXPECT_FLOAT_EQ(e0.VergleichWaerme, 200.0f);             // step 8 still runs
}

TEST_F(Evaluation, RoadmapModeScalesEachVariantWithItsTypicalFactor)
{
    set({{"UseISFP", true}, {"VGes1", 0}});
    const int nr = model.AddVariantEntry(QStringLiteral("Dach gedämmt"), QString());
    balance(0, 20000, 0, 100);
    evaluate(0);
    const float typ0 = 1.3f / 1.4f - 0.2f;
    EXPECT_NEAR(economy.EVFaktor, typ0, 1e-6);
    EXPECT_TRUE(logged(QStringLiteral("Es wurden keine Verbrauchswerte eingegeben, daher wird der \"typische "
                                      "Verbrauch\" nach dem Verfahren iSFP/IWU berechnet. Der Korrekturfaktor für den "
                                      "Istzustand beträgt 0,729."),
                       2));
    const TVarOeko& o0 = economy.VarOeko[0];
    EXPECT_NEAR(o0.ArbeitsKosten[2], 20000 * o0.Arbeitspreis[2] * typ0, 1e-2);

    // the variant: 100 kWh/m²a heating gives its own factor
    balance(nr, 10000, 0, 100);
    evaluate(nr);
    const float typ1 = 1.3f / 1.2f - 0.2f;
    const TVarOeko& o1 = economy.VarOeko[std::size_t(nr)];
    EXPECT_NEAR(o1.ArbeitsKosten[2], 10000 * o1.Arbeitspreis[2] * typ1, 1e-2);
    EXPECT_NEAR(economy.EVFaktor, typ0, 1e-6); // the project's factor is left alone
    EXPECT_TRUE(logged(QStringLiteral("Der Korrekturfaktor Verbrauch/Bedarf für die Variante \"Dach gedämmt\" "
                                      "beträgt 0,883."),
                       1));
    // the saving against the master data from the scaled costs
    EXPECT_NEAR(o1.Kosteneinsparung, o0.Energiekosten - o1.Energiekosten, 1e-3);
}

TEST_F(Evaluation, ComparisonValuesOfNonResidentialProjects)
{
    model.ProjectKind = 2;
    set({{"VGes1", 0}});
    const QString noType = QStringLiteral("Für das Gebäude muss noch ein passender Gebäudetyp ausgewählt werden.");
    struct Case {
        const char *t1, *t2, *t3;
        int s1, s2, s3;
        const char* refused;
        float heat, power;
    } cases[] = {
        {"1", "2", "3", 60, 30, 5, "Die Summer der Anteile an den Hauptnutzungen ergibt nicht 100%.", 0, 0},
        {"1", "2", "", 60, 40, 0, nullptr, 60 + 80, 18 + 20},
        {"1", "2", "3", 50, 30, 20, nullptr, 50 + 60 + 12, 15 + 15 + 2},
        {"1", "9", "", 60, 40, 0, nullptr, 60, 18}, // a second type not found adds nothing
        {"9", "", "", 100, 0, 0, "", 0, 0},         // the main type not found
        {"", "", "", 100, 0, 0, "", 0, 0},
        {"1", "x", "", 60, 40, 0, "", 0, 0}, // unreadable
    };
    for (const Case& c : cases) {
        set({{"Gebaeudetyp", c.t1}, {"Gebaeudetyp2", c.t2}, {"Gebaeudetyp3", c.t3}, {"GTypAnteil1", c.s1},
             {"GTypAnteil2", c.s2}, {"GTypAnteil3", c.s3}});
        balance(0, 20000, 3000);
        const QString refused = refusal(0);
        if (!c.refused) {
            EXPECT_EQ(refused, QString()) << c.t1 << c.t2 << c.t3;
            EXPECT_FLOAT_EQ(e0.VergleichWaerme, c.heat) << c.t1 << c.t2 << c.t3;
            EXPECT_FLOAT_EQ(e0.VergleichStrom, c.power) << c.t1 << c.t2 << c.t3;
        } else {
            EXPECT_EQ(refused, *c.refused ? QString::fromUtf8(c.refused) : noType) << c.t1 << c.t2 << c.t3;
        }
    }
}

TEST_F(Evaluation, WithoutAnyBuildingTypeTheComparisonValuesStayEmpty)
{
    // the shipped type catalogue holds no rows: the evaluation must not stop every calculation
    model.ProjectKind = 2;
    set({{"VGes1", 0}, {"Gebaeudetyp", ""}, {"GTypAnteil1", 0}});
    std::unique_ptr<MemTable> none = MemTable::create(QStringLiteral("NWGTypTabelle"));
    none->open();
    economy.SetNWGTypTabelle(none.get());
    balance(0, 20000, 3000);
    EXPECT_EQ(refusal(0), QString());
    EXPECT_FLOAT_EQ(e0.VergleichWaerme, 0.0F);
    EXPECT_FLOAT_EQ(e0.VergleichStrom, 0.0F);
    economy.SetNWGTypTabelle(types.get());
}

TEST_F(Evaluation, ElectricityRowsOfNonResidentialProjects)
{
    model.ProjectKind = 2;
    set({{"Gebaeudetyp", "1"}, {"VStrom", 100000}, {"VStartStrom", QDate(2014, 3, 20)}, {"VModus4StromDauer", 36},
         {"VLeerStrom", 0.2}, {"VStromH", true}});
    economy.ETRfp[10] = 1.8f;
    balance(0, 20000, 3000, 200);
    evaluate(0);
    const TStromVerbrauchsDaten& s = economy.StromVerbrauchsDaten;
    EXPECT_EQ(s.Von[1], QStringLiteral("01.03.2014"));
    EXPECT_EQ(s.Bis[1], QStringLiteral("28.02.2017"));
    EXPECT_NEAR(s.Spez[1], 100000.0 / 200 / 3, 1e-3);
    EXPECT_NEAR(s.Prim[1], 100000.0 / 200 / 3 * 1.8, 1e-3);
    // the vacancy row: no factor 0.5 for electricity, marked -1
    EXPECT_NEAR(s.Verbrauch[2], 20000, 1e-2);
    EXPECT_FLOAT_EQ(s.Leerstand[2], -1.0f);
    EXPECT_EQ(s.Bis[2], s.Bis[1]);
    EXPECT_NEAR(e0.VerbrauchStrom, 120000.0 / 200 / 3, 1e-3);
    EXPECT_NEAR(e0.PrimGesamt, e0.PrimHeizung + e0.PrimWarmwasser + 120000.0 / 200 / 3 * 1.8, 1e-2);
    EXPECT_TRUE(o0.Nutzung[0][10] && o0.Nutzung[1][10]);
    EXPECT_FALSE(o0.Nutzung[3][10] || o0.Nutzung[5][10]);

    // a postal code without factors: the hint, no rows, but the electricity rows
    set({{"PLZ", "10115"}, {"VLeerStrom", 0.04}});
    messages.clear();
    balance(0, 20000, 3000, 200);
    evaluate(0);
    EXPECT_EQ(economy.VerbrauchsDaten.Zeilen, 0);
    EXPECT_NEAR(e0.VerbrauchStrom, 100000.0 / 200 / 3, 1e-3); // the small vacancy dropped
    EXPECT_FLOAT_EQ(economy.StromVerbrauchsDaten.Verbrauch[2], 0.0f);
    EXPECT_TRUE(logged(QStringLiteral("Für die angegebene Verbrauchsperiode ab 03.2014 wurde der Leerstand "
                                      "vernachlässigt (< 5%)."),
                       1));

    struct Case {
        std::initializer_list<std::pair<const char*, QVariant>> values;
        const char* text;
    } cases[] = {
        {{{"VStrom", 0}}, "Für die angegebene Verbrauchsperiode ab 03.2014 wurde kein Stromverbrauch eingegeben."},
        {{{"VLeerStrom", 0.31}},
         "Für die angegebene Verbrauchsperiode ab 03.2014 wurde ein zu hoher Leerstandsfaktor ermittelt. (Mehr als 30% "
         "Leerstand sind nicht zulässig.)"},
        {{{"VModus4StromDauer", 0}},
         "Die Dauer der Stromverbrauchsabrechnung (VModus4StromDauer) muss mindestens einen Monat betragen."},
    };
    for (const Case& c : cases) {
        set(c.values);
        balance(0, 20000, 3000, 200);
        EXPECT_EQ(refusal(0), QString::fromUtf8(c.text));
        set({{"VStrom", 100000}, {"VLeerStrom", 0.0}, {"VModus4StromDauer", 36}});
    }
    // an area of zero is refused before the division
    balance(0, 20000, 3000, 0);
    EXPECT_EQ(refusal(0), QStringLiteral("Die Nettogrundfläche ist Null, es kann kein flächenbezogener Verbrauch "
                                         "berechnet werden."));
}

TEST_F(Evaluation, TwoProjectsKeepTheirOwnFactors)
{
    TProjectModel other{QString(), QString(), false};
    other.NewProject();
    TProjectEconomy second{other};
    economy.ETRfp[10] = 1.8f;
    economy.ETRfp[19] = 0.55f;
    EXPECT_FLOAT_EQ(second.ETRfp[10], InitialPrimaryEnergyFactors()[10]);
    EXPECT_FLOAT_EQ(second.ETRfp[19], InitialPrimaryEnergyFactors()[19]);
    set({{"UseEVFaktor", true}, {"UseKlimaEVFaktor", true}});
    balance(0, 20000, 3000);
    evaluate(0);
    EXPECT_NE(economy.EVFaktor, 1.0f);
    EXPECT_FLOAT_EQ(second.EVFaktor, 1.0f);
}
