// Report variables: the catalogue entries over a fake project of each kind, the user variables,
// the formatting and the shipped Var.adb against the entries.
#include "report/engine/VariableFixture.h"

#include "kernel18599/coupling/KernelVariants.h"
#include "kernel18599/support/KernelBuilder.h"

#include <gtest/gtest.h>
#include <set>

using namespace wb::report;
using namespace wbtest;

namespace {

struct VarRun {
    VarProject prj;
    std::unique_ptr<MemTable> varTab = shippedVarTabelle();
    TVarKatalog katalog = TVarKatalog::FromTable(*varTab);
    TVarSources src;
    VarRun()
    {
        src.Projekt = &prj;
        src.Kopfzeilen = {"Ingenieurbüro Nord", "Hafenstraße 1"};
        src.ProgramVersion = "18.0.3.1";
        auto& r0 = prj.r[0];
        r0.Qp = 40000;
        r0.Qe = 30000;
        r0.Qh = 20000;
        r0.V = 500;
        auto& r = prj.r[2];
        r.Ht = 123.4F;
        r.A = 400;
        r.HtZul = 0.4F;
        r.AN = 160;
        r.Ve = 500;
        r.Qp = 30000;
        r.Qe = 24000;
        r.Qh = 15000;
        r.Qt = 18000;
        r.Qv = 6000;
        r.Qs = 5000;
        r.Qi = 4000;
        r.qtw = 12.5F;
        r.qpZul = 0;
        r.QHHE = 100;
        r.QTWHE = 50;
        r.QLHE = 25;
        r.UMax[4] = 1.3F;
        r.AnforderungenErfuellt = true;
        r.KBesch[0] = "Dämmung Dach";
        r.Berechnet = 46000.5; // 09.12.2025
        r.AnzahlVarianten = 3;
        r.AnzWE = 4;
        r.SolarHeizung = 1000;
        r.SolarWarmwasser = 1000;
        r.ErzeugerHeizung = 10000;
        r.ErzeugerWarmwasser = 9999.99F;
        prj.o[0].CO2 = 8000;
        prj.o[0].EnergiekostenBasis = 2500;
        auto& o = prj.o[2];
        o.CO2 = 6000;
        o.NOx = 3;
        o.Investition = 20000;
        o.Zuschuss = 5000;
        o.NDBau = 20;
        o.Amortisation = 8;
        o.Preisfaktor[10] = 1.25F;
        prj.named = {"Dicke=12;cm", "Farbe=rot", "ohne Einheit"};
    }
    QString text(int n, int v)
    {
        int prec = 0;
        QString unit;
        const QVariant value = GetVariableValue(katalog, src, n, v, prec, unit);
        return FormatVariableValue(value, prec, unit);
    }
};

} // namespace

TEST(FormatVariableValue, FloatsIntegersAndTexts)
{
    struct C {
        QVariant v;
        int prec;
        const char* unit;
        const char* want;
    } cases[] = {
        {1234.567, 1, "m²", "1.234,6 m²"},
        {1234.567, 0, "m²", "1.235 m²"},
        {double(123.4F) * 2, 2, "", "246,80"},
        {-0.5, 2, "", "-0,50"},
        {2014, 2, "", "2014"},
        {QString("--"), 2, "kWh/a", "-- kWh/a"},
        {QString("Haus"), 3, "", "Haus"},
    };
    for (const C& c : cases)
        EXPECT_EQ(FormatVariableValue(c.v, c.prec, c.unit), c.want) << c.want;
}

TEST(GetVariableValue, CatalogueRowsSetPrecisionAndUnitOnlyWhenPresent)
{
    VarRun run;
    int prec = 3;
    QString unit = "cm";
    EXPECT_EQ(GetVariableValue(run.katalog, run.src, 999, 2, prec, unit).toString(), "--");
    EXPECT_EQ(prec, 3);
    EXPECT_EQ(unit, "cm");
    // a number inside the range without entry
    EXPECT_EQ(GetVariableValue(run.katalog, run.src, 130, 2, prec, unit).toString(), "--");
    EXPECT_EQ(run.text(213, 30), "-- W/K");
    EXPECT_EQ(run.text(213, 2), "123,40 W/K");
}

TEST(GetVariableValue, UserVariablesFromTheMemo)
{
    VarRun run;
    EXPECT_EQ(run.text(101, 2), "12 cm");
    EXPECT_EQ(run.text(102, 2), " Farbe=rot"); // no ";": the whole line is the unit, the value empty
        EXPECT_EQ(run.text(105, 2), "--");       // no such line
    EXPECT_EQ(run.text(131, 2), "--");
    run.prj.named.clear();
    for (int k = 0; k < 11; ++k)
        run.prj.named << QString("x%1=%1;m").arg(k + 1);
    EXPECT_EQ(run.text(131, 2), "11 m");
}

// About forty numbers of every source kind, texts worked by hand.
TEST(Catalogue, ValuesOfEverySourceKind)
{
    VarRun run;
    struct C {
        int n, v;
        const char* want;
    } cases[] = {
        {111, 2, "500,00 m³"},            // master data whatever the variant
        {213, 2, "123,40 W/K"},
        {211, 2, "2.000 kWh/a"},          // q_tw × A_N
        {205, 2, "0 kWh/a"},
        {224, 2, "0,00 kWh/(m³a)"},
        {227, 2, "93,75 kWh/(m²a)"},      // 15000 / 160
        {240, 2, "24.000 kWh/a"},
        {241, 2, "9.000 kWh/a"},
        {248, 2, "175 kWh/a"},
        {252, 2, "187,50 kWh/(m²a)"},
        {254, 2, "0,309 W/(m²K)"},        // 123,4 / 400
        {273, 2, "0,77"},                 // 0,3085 / 0,4
        {276, 2, "-22,9 %"},
        {274, 2, "--"},                   // q_P,max 0
        {277, 2, "-- %"},
        {242, 2, "25,0 %"},
        {243, 2, "20,0 %"},
        {244, 2, "25,0 %"},
        {245, 2, "25,0 %"},
        {246, 2, "2.000 kg/a"},
        {293, 2, "-3,0 kg/a"},
        {221, 2, "37,50 kg/(m²a)"},
        {214, 2, "25.000,00 EUR"},
        {218, 2, "20 a"},
        {128, 2, "2.500,00 EUR/a"},
        {405, 2, "0,100"},
        {974, 2, "1,300 W/(m²K)"},
        {555, 2, "0,0000"},              // carrier 6
        {556, 2, "1,2500"},              // carrier 10
        {964, 2, "eingehalten"},
        {964, 1, "nicht eingehalten"},
        {951, 2, "Dämmung Dach"},
        {902, 2, "Haus Sonnenweg"},
        {900, 2, "1968"},
        {905, 2, "Kassel"},
        {910, 2, "Muster"},
        {510, 2, "0,0650 EUR/Einh."},
        {413, 2, "-12 °C"},
        {924, 2, "15.000,00 EUR"},
        {909, 2, "--"},                  // no date
        {930, 2, "09.12.2025"},
        {930, 1, "--"},
        {931, 2, "3"},
        {940, 2, "Ingenieurbüro Nord"},
        {942, 2, "--"},
        {950, 2, "4"},
        {965, 2, "EnEV 2014"},
        {966, 2, "1. Mai 2014"},
        {967, 2, "DIN V 4108-6 und DIN V 4701-10"},
        {968, 2, "Wohngebäude"},
        {990, 2, "18.0.3.1"},
        {601, 2, "-- kWh/a"},            // kernel values: not in a DIN V 4108 project
        {932, 2, "2"},
        {300, 2, "-- %"},                // no variant table
    };
    for (const C& c : cases)
        EXPECT_EQ(run.text(c.n, c.v).toStdString(), c.want) << c.n << " variant " << c.v;

    run.prj.kind = 2;
    EXPECT_EQ(run.text(968, 2), "Nichtwohngebäude");
    EXPECT_EQ(run.text(950, 2), "--");
    EXPECT_EQ(run.text(932, 2), "--");
    EXPECT_EQ(run.text(198, 2), "-- °C");
    EXPECT_EQ(run.text(967, 2), "DIN V 18599:2011-12");
}

TEST(Catalogue, EconomySentence)
{
    VarRun run;
    run.prj.p.addVariant("Fenster");
    ASSERT_EQ(run.prj.p.addVariant("Dach"), 2);
    EXPECT_EQ(run.text(963, 2).toStdString(),
              "Die Maßnahme \"Dach (Bericht)\" ist unter den angegebenen Randbedingungen wirtschaftlich.");
    EXPECT_EQ(run.text(320, 2), "Dach (Bericht)");
    for (float amort : {0.0F, 25.0F}) {
        run.prj.o[2].Amortisation = amort;
        EXPECT_TRUE(run.text(963, 2).endsWith("Randbedingungen nicht wirtschaftlich.")) << amort;
    }
    run.prj.o[2].Amortisation = 20; // equal to the useful life: still economic
    EXPECT_TRUE(run.text(963, 2).endsWith("Randbedingungen wirtschaftlich."));
}

TEST(Catalogue, EveryNumberResolvesWithoutFailureForEachKind)
{
    for (int kind : {1, 2, 3}) {
        VarRun run;
        run.prj.kind = kind;
        // zero divisors everywhere in variant 5: every entry gives a finite value or "--"
        for (const TVarEntryInfo& e : VariableEntries())
            for (int n = e.First; n <= e.Last; ++n)
                for (int v : {0, 2, 5, 29}) {
                    int prec = 0;
                    QString unit;
                    const QVariant val = GetVariableValue(run.katalog, run.src, n, v, prec, unit);
                    ASSERT_TRUE(val.isValid()) << n;
                    if (val.typeId() == QMetaType::Double) {
                        EXPECT_TRUE(std::isfinite(val.toDouble())) << n;
                    }
                    EXPECT_NO_THROW(FormatVariableValue(val, prec, unit)) << n;
                }
    }
}

TEST(Catalogue, ShippedRowsMatchTheEntries)
{
    auto t = shippedVarTabelle();
    const TVarKatalog k = TVarKatalog::FromTable(*t);
    std::set<int> numbers;
    for (const TVarEntryInfo& e : VariableEntries())
        for (int n = e.First; n <= e.Last; ++n) {
            EXPECT_TRUE(numbers.insert(n).second) << "twice: " << n;
            const TVarRow* row = k.row(n);
            ASSERT_NE(row, nullptr) << n;
            EXPECT_EQ(row->Einheit, QString::fromUtf8(e.Einheit)) << n;
            EXPECT_EQ(row->Precision, e.Precision) << n;
            EXPECT_FALSE(row->Name.isEmpty()) << n;
        }
    EXPECT_EQ(numbers.size(), 387U);
    EXPECT_EQ(VariableEntries().size(), 369U);
    EXPECT_EQ(t->recordCount(), 387);
    for (int n : {130, 141, 197, 255, 609, 748, 969, 981})
        EXPECT_EQ(numbers.count(n), 0U) << n;
}

namespace {

// A DIN V 18599 project with kernel buildings; every result sits in January (annual = January).
class KernelVarProject : public VarProject, public wb::project::IReportPart18599 {
public:
    wb::kernel::TKernelVariants kernel;
    const wb::project::IReportPart18599* PartWG() const override { return kind == 3 ? this : nullptr; }
    const wb::project::IReportPart18599* PartNWG() const override { return kind == 2 ? this : nullptr; }
    const wb::kernel::TKernelVariants& KernelVariants() const override { return kernel; }
    bool BedarfsorientierterAusweis() const override { return true; }
};

std::array<float, 12> jan(float a)
{
    std::array<float, 12> m{};
    m[0] = a;
    return m;
}

struct Sum {
    wb::kernel::KernelEnergySummary& s;
    Sum& service(const char* name, float a)
    {
        s.Service(QString::fromLatin1(name)).setMonths(jan(a));
        return *this;
    }
    Sum& part(const char* name, int k, float a)
    {
        s.Part(QString::fromLatin1(name), k).setMonths(jan(a));
        return *this;
    }
};

} // namespace

TEST(Catalogue, KernelNumbersReadTheBuildingAndItsReference)
{
    KernelVarProject prj;
    prj.kind = 3;
    wb::kernel::testing::KernelBuilder kb, kr;
    kb.zone(1, "EG");
    auto& b = kb.building();
    b.summary("UsefulEnergy").Total().setMonths(jan(2600));
    Sum{b.summary("UsefulEnergy")}
        .service("Heating", 1000).part("Heating", 2, 300)
        .service("Cooling", 500).part("Cooling", 2, 200).service("Cooling.Humidification", 50)
        .service("Lighting", 400).service("DHW", 250);
    b.summary("FinalEnergy").Total().setMonths(jan(3000));
    Sum{b.summary("FinalEnergy")}
        .service("Heating", 1200).part("Heating", 3, 40)
        .service("Cooling", 600).part("Cooling", 3, 30).part("Cooling", 4, 20)
        .service("Ventilation", 80).part("Ventilation", 3, 80)
        .service("Lighting", 450).service("DHW", 300).part("DHW", 3, 12);
    b.summary("PrimaryEnergy").Total().setMonths(jan(5000));
    Sum{b.summary("PrimaryEnergy")}.service("Lighting", 810).service("Heating", 1320).part("Heating", 3, 72);
    kr.building().summary("UsefulEnergy").Total().setMonths(jan(100));
    Sum{kr.building().summary("UsefulEnergy")}.service("Cooling", 100).service("Heating", 900);
    prj.kernel[2].Building = kb.take();
    prj.kernel[2].ReferenceBuilding = kr.take();

    auto varTab = shippedVarTabelle();
    const TVarKatalog katalog = TVarKatalog::FromTable(*varTab);
    TVarSources src;
    src.Projekt = &prj;
    const auto text = [&](int n, int v) {
        int prec = 0;
        QString unit;
        return FormatVariableValue(GetVariableValue(katalog, src, n, v, prec, unit), prec, unit).toStdString();
    };
    const struct {
        int n;
        const char* want;
    } cases[] = {
        {600, "400 kWh/a"},   {601, "550 kWh/a"},   // 300 static + 200 air handling + 50 humidification
        {602, "300 kWh/a"},   {603, "200 kWh/a"},   {604, "50 kWh/a"},
        {605, "700 kWh/a"},   {606, "300 kWh/a"},   {607, "1.000 kWh/a"}, {608, "250 kWh/a"},
        {610, "450 kWh/a"},   {615, "1.160 kWh/a"}, // the auxiliary part is not static heating
        {612, "570 kWh/a"},   // static cooling with its further part
        {618, "288 kWh/a"},   // without its auxiliary energy
        {619, "80 kWh/a"},    {637, "80 kWh/a"},    {630, "40 kWh/a"},
        {631, "30 kWh/a"},    {632, "0 kWh/a"},     {635, "12 kWh/a"},
        {620, "810 kWh/a"},   {625, "1.248 kWh/a"}, {640, "72 kWh/a"},
        {624, "-- kWh/a"},    // primary cooling not computed: no value
        {701, "100 kWh/a"},   {702, "100 kWh/a"},   {705, "900 kWh/a"},   {700, "-- kWh/a"},
        {710, "-- kWh/a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(c.n, 2), c.want) << c.n;
    // no kernel building for the variant, or a DIN V 4108 project: no value
    EXPECT_EQ(text(600, 3), "-- kWh/a");
    prj.kind = 2;
    EXPECT_EQ(text(607, 2), "1.000 kWh/a");
    prj.kind = 1;
    EXPECT_EQ(text(600, 2), "-- kWh/a");
}
