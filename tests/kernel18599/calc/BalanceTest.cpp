#include "kernel18599/calc/KernelCalculation.h"
#include "kernel18599/calc/KernelPlant.h"
#include "kernel18599/coupling/KernelMessages.h"
#include "kernel18599/model/KernelNavigator.h"
#include "kernel18599/support/KernelBuilder.h"
#include "shell/base/ResourcePaths.h"
#include "shell/datamodule/InitDatabase.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace wb::kernel;
using wb::kernel::testing::KernelBuilder;

namespace {

struct Kernel {
    KernelNavigator nav;
    Kernel()
    {
        calc::installKernelCalculation();
        const QString dir = wb::resourceDir();
        EXPECT_EQ(nav.InitCalculationEngine(dir, 0, wb::shell::kernelDatabasePassword(nullptr, dir)), 0) << nav.LastError().toStdString();
    }
    ICalculationEngine& engine() { return nav.GetCalculationEngine(); }
};

// The zone of data/gen_reference.py: one residential day type, own profile values.
void houseZone(KernelBuilding& b)
{
    KernelObject& z = b.create(QStringLiteral("Zone"), QStringLiteral("z_4"), QStringLiteral("Haus"));
    z.set(QStringLiteral("UsageProfile"), QStringLiteral("w01_ResidentialBuilding_EFH"));
    z.set(QStringLiteral("UseUserProfile"), true);
    z.set(QStringLiteral("UPTempHSoll"), 20.0F);
    z.set(QStringLiteral("UPQip"), 45.0F);
    z.set(QStringLiteral("NetFloorArea"), 150.0F);
    z.set(QStringLiteral("NetVolume"), 375.0F);
    z.set(QStringLiteral("AirChange"), 0.6F);
    z.set(QStringLiteral("Cwirk"), 50.0F);
    z.set(QStringLiteral("CwirkStandard"), false);
    KernelObject& wall = z.create(QStringLiteral("Component"), QStringLiteral("b_1"), QStringLiteral("Wand Süd"));
    wall.set(QStringLiteral("Area"), 100.0F);
    wall.set(QStringLiteral("U"), 0.3F);
    wall.set(QStringLiteral("Orientation"), 1);
    KernelObject& w = wall.create(QStringLiteral("Window"), QStringLiteral("f_2"), QStringLiteral("Fenster Süd"));
    w.set(QStringLiteral("Area"), 20.0F);
    w.set(QStringLiteral("U"), 1.3F);
    w.set(QStringLiteral("Orientation"), 1);
    KernelObject& roof = z.create(QStringLiteral("Component"), QStringLiteral("b_3"), QStringLiteral("Dach"));
    roof.set(QStringLiteral("Area"), 80.0F);
    roof.set(QStringLiteral("U"), 0.2F);
    roof.set(QStringLiteral("Orientation"), 0);
    roof.set(QStringLiteral("Tilt"), 0.0F);
    KernelObject& floor = z.create(QStringLiteral("Component"), QStringLiteral("b_5"), QStringLiteral("Bodenplatte"));
    floor.set(QStringLiteral("Area"), 80.0F);
    floor.set(QStringLiteral("U"), 0.35F);
    floor.set(QStringLiteral("BoundaryKind"), 1);
    floor.set(QStringLiteral("Fx"), 0.6F);
}

} // namespace

TEST(ZoneBalance, JanuaryAgreesWithTheIndependentScript)
{
    QFile f(QStringLiteral(WB_TEST_DATA_DIR "/reference.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject ref = QJsonDocument::fromJson(f.readAll()).object();
    Kernel k;
    auto b = k.engine().CreateBuilding(QStringLiteral("Haus"));
    houseZone(*b);
    const KernelObject& z = b->object(QStringLiteral("z_4"));
    EXPECT_FALSE(z.series(QStringLiteral("Qhb"), QStringLiteral("Usage")).isComputed());
    k.engine().Calculate(*b);
    const QString u = QStringLiteral("Usage");
    const struct {
        const char* key;
        double mine;
    } cases[] = {
        {"H_TD", z.single(QStringLiteral("HTD"))},
        {"H_TS", z.single(QStringLiteral("HTS"))},
        {"H_V", z.series(QStringLiteral("HVInfiltration"), u).Month(0)},
        {"Q_sink", z.series(QStringLiteral("Qsink"), u).Month(0)},
        {"Q_source", z.series(QStringLiteral("Qsource"), u).Month(0)},
        {"gamma", z.series(QStringLiteral("Gamma"), u).Month(0)},
        {"tau", z.series(QStringLiteral("Tau"), u).Month(0)},
        {"eta", z.series(QStringLiteral("EtaHeating"), u).Month(0)},
        {"Q_hb", z.series(QStringLiteral("Qhb"), u).Month(0)},
        {"Q_hb_month", z.series(QStringLiteral("QhbTotal")).Month(0)},
    };
    for (const auto& c : cases) {
        const double want = ref.value(QLatin1String(c.key)).toDouble();
        EXPECT_NEAR(c.mine, want, std::fabs(want) * 0.005) << c.key;
    }
    // a residential zone has one day type; months add to the year, zones to the building
    EXPECT_FALSE(z.series(QStringLiteral("Qhb"), QStringLiteral("NonUsage")).isComputed());
    EXPECT_FLOAT_EQ(z.series(QStringLiteral("Days"), u).Annual(), 365.0F);
    float sum = 0;
    for (int m = 0; m < 12; ++m)
        sum += z.series(QStringLiteral("QhbTotal")).Month(m);
    EXPECT_NEAR(z.series(QStringLiteral("QhbTotal")).Annual(), sum, 0.01);
    EXPECT_FLOAT_EQ(b->summary(QStringLiteral("UsefulEnergy")).Service(QStringLiteral("Heating")).Annual(),
                    z.series(QStringLiteral("QhbTotal")).Annual());
    // summer: the gains exceed the sinks, nothing to heat
    EXPECT_LT(z.series(QStringLiteral("Qhb"), u).Month(6), z.series(QStringLiteral("Qhb"), u).Month(0) / 10);
}

TEST(ZoneBalance, ClimateSelectionAndUnusableZones)
{
    Kernel k;
    auto b = k.engine().CreateBuilding(QStringLiteral("B"));
    QString text;
    EXPECT_EQ(statusOf([&] { k.engine().SelectClimate(*b, QStringLiteral("Mars")); }, &text), KernelStatus::UnknownObject);
    EXPECT_TRUE(text.contains(QStringLiteral("Mars"))) << text.toStdString();
    k.engine().ApplyReferenceClimate(*b);
    // a zone without area is reported as a warning and left not computed
    b->create(QStringLiteral("Zone"), QStringLiteral("z_9"), QStringLiteral("leer"));
    struct Sink : IKernelEventSink {
        QStringList codes;
        SinkAnswer Invoke(int, const KernelEventArgument& a) override
        {
            codes << a.Code;
            return SinkAnswer::Continue();
        }
    } sink;
    k.nav.GetEventSource().Connect(&sink);
    k.engine().Calculate(*b);
    EXPECT_EQ(sink.codes, QStringList{QStringLiteral("P1_Calculator_Warning_0001")});
    EXPECT_FALSE(b->object(QStringLiteral("z_9")).series(QStringLiteral("QhbTotal")).isComputed());
    // the reference climate's January temperature reaches the balance
    const calc::KernelClimate c = calc::referenceClimate(*k.engine().Database());
    EXPECT_FLOAT_EQ(c.temperature(0), 1.0F);
    EXPECT_EQ(c.irradiance(9, 0, 90), 0.0F); // "keine"
    EXPECT_GT(c.irradiance(1, 5, 90), 0.0F);
}

// The zone's air-handling flags by the circuits whose emissions serve it: warm air of either
// kind (with its share, at most 1) and cold air; a circuit serving another zone does not count.
TEST(ZoneBalance, AirHandlingFlagsOfTheZone)
{
    struct Air {
        const char* circuit;
        const char* emission;
        const char* zone;
        float share;
    };
    struct Case {
        const char* what;
        std::vector<Air> air;
        bool heated;
        float heatedShare;
        bool cooled;
    };
    const Case cases[] = {
        {"none", {}, false, 0, false},
        {"residential warm air", {{"AirHeatingCircuitRes", "AirHeatingEmission", "z_4", 0.6F}}, true, 0.6F, false},
        {"non-residential warm air",
         {{"AirHeatingCircuitNonRes", "AirHeatingEmission", "z_4", 0.7F}, {"AirHeatingCircuitNonRes", "AirHeatingEmission", "z_4", 0.5F}},
         true, 1.0F, false},
        {"cold air", {{"AirCoolingCircuit", "AirCoolingEmission", "z_4", 1.0F}}, false, 0, true},
        {"another zone's", {{"AirHeatingCircuitNonRes", "AirHeatingEmission", "z_8", 1.0F}, {"AirCoolingCircuit", "AirCoolingEmission", "z_8", 1.0F}},
         false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Kernel k;
        auto b = k.engine().CreateBuilding(QStringLiteral("Haus"));
        houseZone(*b);
        KernelObject& other = b->create(QStringLiteral("Zone"), QStringLiteral("z_8"), QStringLiteral("Nachbar"));
        other.set(QStringLiteral("UsageProfile"), QStringLiteral("w01_ResidentialBuilding_EFH"));
        other.set(QStringLiteral("NetFloorArea"), 50.0F);
        other.set(QStringLiteral("NetVolume"), 125.0F);
        int n = 1;
        for (const Air& a : c.air) {
            const QString circuit = QString::fromLatin1(a.circuit);
            KernelObject& ci = b->create(circuit, b->schema().kind(circuit)->prefix + QString::number(n));
            const QString emission = QString::fromLatin1(a.emission);
            ci.create(emission, b->schema().kind(emission)->prefix + QString::number(n)).setZoneShare(QString::fromLatin1(a.zone), a.share);
            ++n;
        }
        k.engine().Calculate(*b);
        const KernelObject& z = b->object(QStringLiteral("z_4"));
        EXPECT_EQ(z.flag(QStringLiteral("AirHeated")), c.heated);
        EXPECT_FLOAT_EQ(z.single(QStringLiteral("AirHeatingShare")), c.heatedShare);
        EXPECT_EQ(z.flag(QStringLiteral("AirCooled")), c.cooled);
    }
}

// July cooling of a south-glazed office on its profile's usage and non-usage days.
TEST(ZoneBalance, WhatTheReportsReadOfElementsWindowsAndTheCoolingCase)
{
    Kernel k;
    auto b = k.engine().CreateBuilding(QStringLiteral("Haus"));
    houseZone(*b);
    b->object(QStringLiteral("z_4")).set(QStringLiteral("LivingArea"), 140.0F);
    b->object(QStringLiteral("z_4")).set(QStringLiteral("Volume"), 500.0F);
    // a warm-air room transfer covers 60 % of the zone's heating
    KernelObject& air = b->create(QStringLiteral("AirHeatingCircuitRes"), QStringLiteral("circACH_1"));
    air.create(QStringLiteral("AirHeatingEmission"), QStringLiteral("emisACH_1")).setZoneShare(QStringLiteral("z_4"), 0.6F);
    k.engine().Calculate(*b);
    const KernelObject& z = b->object(QStringLiteral("z_4"));
    const KernelObject& wall = b->object(QStringLiteral("b_1"));
    EXPECT_FLOAT_EQ(z.single(QStringLiteral("LivingArea")), 140.0F);
    EXPECT_FLOAT_EQ(z.single(QStringLiteral("EnEVFloorArea")), 160.0F); // 0.32 · V_e
    EXPECT_TRUE(z.flag(QStringLiteral("AirHeated")));
    EXPECT_FLOAT_EQ(z.single(QStringLiteral("AirHeatingShare")), 0.6F);
    EXPECT_NEAR(z.single(QStringLiteral("DHWDemandPerDay")), z.getFloat(QStringLiteral("DHWDemand")) * 150 / 1000, 1e-5);
    EXPECT_GT(z.single(QStringLiteral("DHWDemandPerDay")), 0.0F);
    EXPECT_NEAR(z.single(QStringLiteral("AirChangeWindow")), 0.6, 1e-6); // the zone's own air change
    EXPECT_FLOAT_EQ(z.single(QStringLiteral("AirChangeMechanical")), 0.0F);
    EXPECT_FLOAT_EQ(z.single(QStringLiteral("ShieldingCoefficient")), b->getFloat(QStringLiteral("Ewind")));
    EXPECT_FLOAT_EQ(z.single(QStringLiteral("UsageData"), QStringLiteral("HeatingSetPoint")), 20.0F);
    EXPECT_FLOAT_EQ(z.single(QStringLiteral("UsageData"), QStringLiteral("UsageDays")), 365.0F);
    EXPECT_FLOAT_EQ(z.single(QStringLiteral("UsageData"), QStringLiteral("CooledArea")), 0.0F);
    // H before the temperature correction with the windows: 0.3 · 80 + 1.3 · 20
    EXPECT_NEAR(wall.single(QStringLiteral("HeatTransfer")), 50.0, 1e-4);
    EXPECT_NEAR(b->object(QStringLiteral("b_5")).single(QStringLiteral("HeatTransfer")), 0.35 * 80, 1e-4);
    EXPECT_EQ(wall.integer(QStringLiteral("FxKind")), 1);
    EXPECT_EQ(b->object(QStringLiteral("b_5")).integer(QStringLiteral("FxKind")), 3);
    // the irradiance on each element's plane: the south wall against the roof
    const calc::KernelClimate climate = calc::buildingClimate(*k.engine().Database(), *b);
    for (int m : {0, 6}) {
        EXPECT_FLOAT_EQ(wall.series(QStringLiteral("Irradiance")).Month(m), climate.irradiance(1, m, 90)) << m;
        EXPECT_FLOAT_EQ(b->object(QStringLiteral("b_3")).series(QStringLiteral("Irradiance")).Month(m), climate.irradiance(0, m, 0)) << m;
    }
    EXPECT_NE(wall.series(QStringLiteral("Irradiance")).Month(6), b->object(QStringLiteral("b_3")).series(QStringLiteral("Irradiance")).Month(6));
    // g_eff = g · F_W · F_S · F_C with the standards 0.6, 0.9, 0.9, 1
    EXPECT_NEAR(b->object(QStringLiteral("f_2")).single(QStringLiteral("GEff")), 0.486, 1e-5);
    // walls to outside air without their windows (not the floor, not the roof); the windows
    EXPECT_FLOAT_EQ(z.single(QStringLiteral("WallArea")), 80.0F);
    EXPECT_FLOAT_EQ(z.single(QStringLiteral("WindowArea")), 20.0F);
    // the cooling case's sinks and sources add up as the heating case's do
    const QString u = QStringLiteral("Usage");
    const auto v = [&](const char* role, int m) { return double(z.series(QString::fromLatin1(role), u).Month(m)); };
    for (int m : {0, 6}) {
        EXPECT_NEAR(v("QsinkCooling", m), v("QTSinkCooling", m) + v("QVSinkCooling", m) + v("QSOpaqueSink", m), 1e-3) << m;
        EXPECT_NEAR(v("QsourceCooling", m),
                    v("QTSourceCooling", m) + v("QVSourceCooling", m) + v("QSOpaqueSource", m) + v("QS", m) + v("QIPersons", m)
                        + v("QIEquipment", m) + v("QILighting", m),
                    1e-3)
            << m;
        EXPECT_NEAR(v("GammaCooling", m), v("QsourceCooling", m) / v("QsinkCooling", m), 1e-3 * v("GammaCooling", m)) << m;
    }
    EXPECT_GT(v("QsinkCooling", 0), v("Qsink", 0)); // at the higher cooling set point
}

TEST(ZoneBalance, JulyCoolingOfAnOfficeWithTwoDayTypes)
{
    QFile f(QStringLiteral(WB_TEST_DATA_DIR "/reference.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject ref = QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("office_July")).toObject();
    Kernel k;
    auto b = k.engine().CreateBuilding(QStringLiteral("Büro"));
    KernelObject& z = b->create(QStringLiteral("Zone"), QStringLiteral("z_5"), QStringLiteral("Büro"));
    z.set(QStringLiteral("UsageProfile"), QStringLiteral("n01_SingleOffice"));
    z.set(QStringLiteral("NetFloorArea"), 100.0F);
    z.set(QStringLiteral("NetVolume"), 300.0F);
    z.set(QStringLiteral("n50"), 2.0F);
    z.set(QStringLiteral("n50Standard"), false);
    z.set(QStringLiteral("Cwirk"), 90.0F);
    z.set(QStringLiteral("CwirkStandard"), false);
    z.set(QStringLiteral("Cooled"), true);
    KernelObject& wall = z.create(QStringLiteral("Component"), QStringLiteral("b_6"), QStringLiteral("Fassade Süd"));
    wall.set(QStringLiteral("Area"), 30.0F);
    wall.set(QStringLiteral("U"), 0.25F);
    wall.set(QStringLiteral("Orientation"), 1);
    KernelObject& w = wall.create(QStringLiteral("Window"), QStringLiteral("f_7"), QStringLiteral("Band"));
    w.set(QStringLiteral("Area"), 12.0F);
    w.set(QStringLiteral("U"), 1.1F);
    w.set(QStringLiteral("Orientation"), 1);
    k.engine().Calculate(*b);
    double month = 0;
    for (const QString& dt : {QStringLiteral("Usage"), QStringLiteral("NonUsage")}) {
        const QJsonObject r = ref.value(dt).toObject();
        const double qcb = r.value(QStringLiteral("Q_cb")).toDouble(), days = r.value(QStringLiteral("days")).toDouble();
        EXPECT_NEAR(z.series(QStringLiteral("Qcb"), dt).Month(6), qcb, qcb * 0.005) << dt.toStdString();
        EXPECT_NEAR(z.series(QStringLiteral("EtaCooling"), dt).Month(6), r.value(QStringLiteral("eta_c")).toDouble(), 0.005)
            << dt.toStdString();
        EXPECT_NEAR(z.series(QStringLiteral("Days"), dt).Month(6), days, 1e-4) << dt.toStdString();
        month += qcb * days;
    }
    EXPECT_NEAR(z.series(QStringLiteral("QcbTotal")).Month(6), month, month * 0.005);
    // window air (n_win,min 0.1 1/h plus the usage part over the 11 h of use) and reduced operation with
    // the zone's time constant on both day types, January and July, as the independent script works them
    for (const QString& dt : {QStringLiteral("Usage"), QStringLiteral("NonUsage")}) {
        const QJsonObject r = ref.value(dt).toObject();
        const struct {
            const char* role;
            int month;
            const char* key;
        } terms[] = {{"NWindow", 0, "n_win"}, {"NInfiltration", 0, "n_inf"}, {"Tau", 0, "tau"},
                     {"InsideTemperature", 0, "theta_Jan"}, {"InsideTemperature", 6, "theta_Jul"}};
        for (const auto& c : terms) {
            const double want = r.value(QLatin1String(c.key)).toDouble();
            EXPECT_NEAR(z.series(QString::fromLatin1(c.role), dt).Month(c.month), want, std::fabs(want) * 0.005)
                << dt.toStdString() << " " << c.role << " " << c.month;
        }
    }
    // the heat the construction (C_wirk 90 Wh/(m²K) × 100 m²) stores: given back to the non-usage
    // days at each of the 52 weekly changes, taken again from the usage days
    const double change = 9000
                          * (ref.value(QStringLiteral("Usage")).toObject().value(QStringLiteral("theta_Jan")).toDouble()
                             - ref.value(QStringLiteral("NonUsage")).toObject().value(QStringLiteral("theta_Jan")).toDouble())
                          / 1000,
                 changes = 52.0 * 31 / 365;
    for (const QString& dt : {QStringLiteral("Usage"), QStringLiteral("NonUsage")})
        EXPECT_NEAR(z.series(QStringLiteral("StoredHeat"), dt).Month(0) * z.series(QStringLiteral("Days"), dt).Month(0), change * changes, 0.05)
            << dt.toStdString();
    // it is a sink of the usage days, a source of the non-usage days
    const auto v = [&z](const char* role, const char* dt) { return double(z.series(QString::fromLatin1(role), QString::fromLatin1(dt)).Month(0)); };
    EXPECT_NEAR(v("Qsink", "Usage"), v("QTSink", "Usage") + v("QVSink", "Usage") + v("QSOpaqueSink", "Usage") + v("StoredHeat", "Usage"), 1e-3);
    EXPECT_NEAR(v("Qsource", "NonUsage"),
                v("QTSource", "NonUsage") + v("QVSource", "NonUsage") + v("QSOpaqueSource", "NonUsage") + v("QS", "NonUsage")
                    + v("QIPersons", "NonUsage") + v("QIEquipment", "NonUsage") + v("QILighting", "NonUsage") + v("StoredHeat", "NonUsage"),
                1e-3);
}

// The plant's uncontrolled heat: a steady one converges at the third step (the first has none yet)
// and lowers the demand;
// one that never settles ends at the cap with the not-converged warning, which sets the flag only.
TEST(ZoneBalance, IterationWithThePlantsUncontrolledHeat)
{
    struct Restore {
        ~Restore() { calc::uncontrolledHeat() = nullptr; }
    } restore;
    Kernel k;
    auto b = k.engine().CreateBuilding(QStringLiteral("Haus"));
    houseZone(*b);
    k.engine().Calculate(*b);
    const float alone = b->object(QStringLiteral("z_4")).series(QStringLiteral("QhbTotal")).Annual();

    calc::uncontrolledHeat() = [](const KernelBuilding&, const KernelObject&, int) { return 20.0; };
    k.engine().Calculate(*b);
    EXPECT_EQ(b->integer(QStringLiteral("IterationCount")), 3);
    EXPECT_TRUE(b->flag(QStringLiteral("Converged")));
    EXPECT_FLOAT_EQ(b->single(QStringLiteral("IterationValues"), QStringLiteral("1")), alone);
    EXPECT_LT(b->single(QStringLiteral("IterationValues"), QStringLiteral("2")), alone);
    EXPECT_FLOAT_EQ(b->single(QStringLiteral("IterationValues"), QStringLiteral("3")),
                    b->single(QStringLiteral("IterationValues"), QStringLiteral("2")));

    int calls = 0;
    calc::uncontrolledHeat() = [&calls](const KernelBuilding&, const KernelObject&, int) { return (calls++ / 12) % 2 ? 0.0 : 200.0; };
    b->set(QStringLiteral("MaxIterations"), 3);
    kernelFlags() = KernelFlags{};
    QStringList lines;
    TEventHandler h([&lines](int, const QString& t) { lines << t; });
    k.nav.GetEventSource().Connect(&h);
    k.engine().Calculate(*b);
    EXPECT_EQ(b->integer(QStringLiteral("IterationCount")), 3);
    EXPECT_FALSE(b->flag(QStringLiteral("Converged")));
    EXPECT_TRUE(kernelFlags().BuildingNotConverged);
    EXPECT_FALSE(kernelFlags().ReferenceNotConverged);
    EXPECT_TRUE(lines.isEmpty()) << lines.join(QLatin1Char('\n')).toStdString();
    // the reference building reports its own flag
    b->set(QStringLiteral("Reference"), true);
    kernelFlags() = KernelFlags{};
    calls = 0;
    k.engine().Calculate(*b);
    EXPECT_TRUE(kernelFlags().ReferenceNotConverged);
    kernelFlags() = KernelFlags{};
}

// Lighting of an office zone's domains: entered power, daylight area from the window geometry or
// entered, presence and daylight control; without an entered power the tabular method's (DIN V 18599-4:
// p_j,lx by lighting kind and room index, Ē_m, k_A, lamp factor); the energy's heat is a source of the
// usage days; a domain whose power cannot be found is a warning naming the input and counts nothing.
TEST(ZoneBalance, LightingDomainsOfAnOffice)
{
    Kernel k;
    auto b = k.engine().CreateBuilding(QStringLiteral("Büro"));
    KernelObject& z = b->create(QStringLiteral("Zone"), QStringLiteral("z_5"), QStringLiteral("Büro"));
    z.set(QStringLiteral("UsageProfile"), QStringLiteral("n01_SingleOffice")); // 2543 h day, 207 h night, 500 lx, C_A 0.3, F_t 0.7
    z.set(QStringLiteral("NetFloorArea"), 40.0F);
    z.set(QStringLiteral("NetVolume"), 120.0F);
    z.set(QStringLiteral("AirChange"), 0.5F);
    z.set(QStringLiteral("Cooled"), true);
    KernelObject& wall = z.create(QStringLiteral("Component"), QStringLiteral("b_6"), QStringLiteral("Fassade"));
    wall.set(QStringLiteral("Area"), 30.0F);
    wall.set(QStringLiteral("U"), 0.25F);
    wall.set(QStringLiteral("Orientation"), 1);
    k.engine().Calculate(*b);
    const float heatingAlone = z.series(QStringLiteral("QhbTotal")).Annual(), coolingAlone = z.series(QStringLiteral("QcbTotal")).Annual();

    const auto domain = [&z](const char* name, float area, int count) -> KernelObject& {
        KernelObject& d = z.create(QStringLiteral("LightingDomain"), QString::fromLatin1(name), QString::fromLatin1(name));
        d.set(QStringLiteral("Area"), area);
        d.set(QStringLiteral("Count"), count);
        return d;
    };
    // daylight depth 2.5·(2.8 − 0.9) = 4.75 m of 5 m; D = 15 %·0.5, C_TL,Vers = 1 − 500/(0.075·20000)
    KernelObject& lit = domain("ld_1", 20.0F, 1);
    lit.set(QStringLiteral("PExternStandard"), false);
    lit.set(QStringLiteral("PExtern"), 8.0F);
    lit.set(QStringLiteral("PraeCon"), 1);
    lit.set(QStringLiteral("DaylightCon"), 1);
    lit.set(QStringLiteral("hSt"), 2.8F);
    lit.set(QStringLiteral("hBr"), 0.9F);
    lit.set(QStringLiteral("hR"), 5.0F);
    lit.set(QStringLiteral("WindowShare"), 0.5F);
    KernelObject& inner = domain("ld_2", 10.0F, 2); // manual switching, no daylight
    inner.set(QStringLiteral("PExternStandard"), false);
    inner.set(QStringLiteral("PExtern"), 10.0F);
    inner.set(QStringLiteral("ATL"), 0.0F);
    KernelObject& tabular = domain("ld_3", 5.0F, 1); // no power entered: the tabular method's
    tabular.set(QStringLiteral("ATL"), 0.0F);
    tabular.set(QStringLiteral("Lamp"), 3); // LED luminaire
    domain("ld_4", 5.0F, 1).set(QStringLiteral("Lighting"), 7); // a lighting kind the file lacks
    struct Sink : IKernelEventSink {
        QStringList seen;
        SinkAnswer Invoke(int, const KernelEventArgument& a) override
        {
            seen << a.Origin + QLatin1Char('|') + a.Detail;
            return SinkAnswer::Continue();
        }
    } sink;
    k.nav.GetEventSource().Connect(&sink);
    k.engine().Calculate(*b);

    const double cVers = 1 - 500.0 / (0.075 * 20000), F1 = 0.7 * 0.7, F2 = 0.7;
    const double e1 = 8 * 20 * (2543 * F1 * (0.95 * (1 - cVers) + 0.05) + 207 * F1) / 1000;
    const double e2 = 10 * 20 * (2543 + 207) * F2 / 1000;
    // direct lighting at the office's room index 0.9: 0.035 W/(m²·lx) × 500 lx × k_A 0.84 × LED 0.49
    const double p3 = 0.035 * 500 * 0.84 * 0.49, e3 = p3 * 5 * (2543 + 207) * F2 / 1000;
    const struct {
        const KernelObject* d;
        const char* role;
        double value;
    } cases[] = {{&lit, "DaylightArea", 19.0},       {&lit, "CTLVers", cVers},      {&lit, "HoursWithoutDaylight", 2543 * F1},
                 {&lit, "HoursNight", 207 * F1},     {&lit, "SpecificPower", 8.0},  {&inner, "DaylightArea", 0.0},
                 {&inner, "CTLVers", 0.0},           {&inner, "Area", 20.0},        {&inner, "HoursWithoutDaylight", 2543 * F2},
                 {&tabular, "SpecificPower", p3}};
    for (const auto& c : cases)
        EXPECT_NEAR(c.d->single(QString::fromLatin1(c.role)), c.value, 1e-3 * std::max(1.0, c.value)) << c.d->name().toStdString() << " " << c.role;
    EXPECT_NEAR(lit.series(QStringLiteral("Energy")).Annual(), e1, e1 * 1e-4);
    EXPECT_NEAR(lit.series(QStringLiteral("MonthValue")).Month(3), 2543 * F1 * (1 - cVers), 0.01);
    EXPECT_NEAR(tabular.series(QStringLiteral("Energy")).Annual(), e3, e3 * 1e-4);
    EXPECT_NEAR(tabular.effective(QStringLiteral("PExtern")).toDouble(), p3, 1e-4);
    EXPECT_FALSE(b->object(QStringLiteral("ld_4")).series(QStringLiteral("Energy")).isComputed());
    EXPECT_EQ(sink.seen, QStringList{QStringLiteral("ld_4|Lighting")});
    const double eAll = e1 + e2 + e3;

    // useful energy of the zone and the building; months add to the year
    const KernelSeries& zl = z.summary(QStringLiteral("UsefulEnergy")).Service(QStringLiteral("Lighting"));
    EXPECT_NEAR(zl.Annual(), eAll, eAll * 1e-4);
    EXPECT_NEAR(zl.Month(0), eAll * 31 / 365, 1e-3);
    EXPECT_FLOAT_EQ(b->summary(QStringLiteral("UsefulEnergy")).Service(QStringLiteral("Lighting")).Annual(), zl.Annual());
    const KernelEnergySummary& ue = z.summary(QStringLiteral("UsefulEnergy"));
    // the total holds hot water too: the office profile's 30 Wh/(m²·d) on its 250 usage days
    const double dhw = 30.0 * z.single(QStringLiteral("NetFloorArea")) * 250 / 1000;
    EXPECT_NEAR(ue.Service(QStringLiteral("DHW")).Annual(), dhw, dhw * 1e-4);
    EXPECT_NEAR(ue.Total().Annual(),
                ue.Service(QStringLiteral("Heating")).Annual() + ue.Service(QStringLiteral("Cooling")).Annual() + zl.Annual() + dhw, 0.05);
    // its heat: a source on the 250 usage days, less heating, more cooling
    EXPECT_NEAR(z.series(QStringLiteral("QILighting"), QStringLiteral("Usage")).Month(0), eAll / 250, 1e-3);
    EXPECT_FLOAT_EQ(z.series(QStringLiteral("QILighting"), QStringLiteral("NonUsage")).Month(0), 0.0F);
    EXPECT_LT(z.series(QStringLiteral("QhbTotal")).Annual(), heatingAlone);
    EXPECT_GT(z.series(QStringLiteral("QcbTotal")).Annual(), coolingAlone);
    // the plant books it as electricity of the lighting service, in the zone and the building
    const double f = calc::primaryFactor(*k.engine().Database(), *b, QStringLiteral("id_Electrical"));
    for (const KernelObject* o : {static_cast<const KernelObject*>(b.get()), static_cast<const KernelObject*>(&z)}) {
        const KernelEnergySummary& fe = o->summary(QStringLiteral("FinalEnergy"));
        EXPECT_NEAR(fe.Service(QStringLiteral("Lighting")).Annual(), eAll, eAll * 1e-4) << o->name().toStdString();
        EXPECT_NEAR(o->summary(QStringLiteral("PrimaryEnergy")).Carrier(QStringLiteral("id_Electrical")).Annual(), f * eAll, f * eAll * 1e-4);
        EXPECT_NEAR(fe.Carrier(QStringLiteral("id_Electrical")).Annual(), eAll, eAll * 1e-4);
    }
    EXPECT_NEAR(b->summary(QStringLiteral("PrimaryEnergy")).Service(QStringLiteral("Lighting")).Annual(), f * eAll, f * eAll * 1e-4);
}

// Ground floors after DIN EN ISO 13370 once the ground calculation ran: the steady H_g of B' and
// the floor's U (well and poorly insulated, slab and heated basement), and the periodic term
// lagging the outside temperature by a month; before it, the correction factor.
TEST(ZoneBalance, GroundFloorAfterDinEnIso13370)
{
    Kernel k;
    const calc::KernelClimate climate = calc::referenceClimate(*k.engine().Database());
    double mean = 0, lo = 1e9, hi = -1e9;
    int coldest = 0;
    for (int m = 0; m < 12; ++m) {
        mean += climate.temperature(m) / 12;
        if (climate.temperature(m) < lo)
            coldest = m;
        lo = std::min(lo, double(climate.temperature(m)));
        hi = std::max(hi, double(climate.temperature(m)));
    }
    const double pi = 3.14159265358979;
    const struct {
        float U, B, z;
        double Hg, Hpe; // by hand: d_t = 0.3 + 2/U, δ 3.2 m, λ 2, P 40 m, A 100 m²
    } cases[] = {
        {0.3F, 5.0F, 0.0F, 100 * 2 / (0.457 * 5 + 6.9667), 0.37 * 40 * 2 * std::log(3.2 / 6.9667 + 1)},
        {1.0F, 10.0F, 0.0F, 100 * 4 / (pi * 10 + 2.3) * std::log(pi * 10 / 2.3 + 1), 0.37 * 40 * 2 * std::log(3.2 / 2.3 + 1)},
        {1.0F, 10.0F, 2.0F, 100 * 4 / (pi * 10 + 3.3) * std::log(pi * 10 / 3.3 + 1), 0.37 * 40 * 2 * std::log(3.2 / 2.3 + 1)},
    };
    for (const auto& c : cases) {
        auto b = k.engine().CreateBuilding(QStringLiteral("Haus"));
        KernelObject& z = b->create(QStringLiteral("Zone"), QStringLiteral("z_1"), QStringLiteral("Haus"));
        z.set(QStringLiteral("Residential"), true);
        z.set(QStringLiteral("NetFloorArea"), 100.0F);
        z.set(QStringLiteral("NetVolume"), 250.0F);
        z.set(QStringLiteral("AirChange"), 0.0F);
        KernelObject& floor = z.create(QStringLiteral("Component"), QStringLiteral("b_2"), QStringLiteral("Bodenplatte"));
        floor.set(QStringLiteral("Area"), 100.0F);
        floor.set(QStringLiteral("U"), c.U);
        floor.set(QStringLiteral("BoundaryKind"), 1);
        floor.set(QStringLiteral("Fx"), 0.6F);
        floor.set(QStringLiteral("ThermalBridge"), 0.0F);
        floor.set(QStringLiteral("GroundB"), c.B);
        floor.set(QStringLiteral("GroundDepth"), c.z);
        floor.set(QStringLiteral("GroundPerimeter"), 40.0F);
        k.engine().Calculate(*b);
        EXPECT_NEAR(z.single(QStringLiteral("HTS")), 100 * c.U * 0.6, 1e-3);

        DIN13370ForKernel ground;
        ground.Attach(k.engine());
        ground.CalculateHeatTransferToGroundDIN13370(*b);
        k.engine().Calculate(*b);
        EXPECT_NEAR(z.single(QStringLiteral("HTS")), c.Hg, 1e-3 * c.Hg) << c.U << " " << c.B << " " << c.z;
        for (int m : {0, 1, 6, 7}) {
            const double q = (c.Hg * (20 - mean) + c.Hpe * (hi - lo) / 2 * std::cos(2 * pi * (m - coldest - 1) / 12)) * 24 / 1000;
            EXPECT_NEAR(z.series(QStringLiteral("QTSink"), QStringLiteral("Usage")).Month(m) - z.series(QStringLiteral("QTSource"), QStringLiteral("Usage")).Month(m),
                        q, 1e-3 * std::fabs(q) + 1e-4)
                << "month " << m;
        }
    }
}

// The kernel file's standard values: c_wirk by construction class, p_j,lx interpolated over the room
// index and held at the table's ends, lamp factors, hot-water demand of the profiles.
TEST(ZoneBalance, StandardValuesOfTheKernelFile)
{
    Kernel k;
    const calc::StandardValues s = calc::StandardValues::of(*k.engine().Database());
    const struct {
        double mine, want;
        const char* what;
    } cases[] = {
        {s.cwirk(1), 50, "leicht"},
        {s.cwirk(2), 90, "mittelschwer"},
        {s.cwirk(3), 130, "schwer"},
        {s.cwirk(9), -1, "unknown class"},
        {s.specificPower(0, 0.9), 0.035, "direct k 0.9"},
        {s.specificPower(0, 1.1), 0.033 + 0.4 * (0.029 - 0.033), "direct k 1.1"},
        {s.specificPower(1, 0.3), 0.067, "below the table"},
        {s.specificPower(2, 6.0), 0.033, "above the table"},
        {s.specificPower(5, 1.0), -1, "unknown lighting kind"},
        {s.lamp(0), 1.0, "reference lamp"},
        {s.lamp(3), 0.49, "LED luminaire"},
        {s.lamp(8), -1, "unknown lamp"},
        {s.dhwDemand.at(QStringLiteral("dhw00_NoDemand")), 0, "no demand"},
        {s.dhwDemand.at(QStringLiteral("dhw01_Office")), 30, "office"},
        {calc::residentialHotWater(150), 9000.0 / 365, "house of 150 m²"},
        {calc::residentialHotWater(400), 8500.0 / 365, "lower bound"},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.mine, c.want, 1e-9) << c.what;
}

// A zone without its own c_wirk takes its construction class's, without its own hot-water demand
// its profile's on the usage days (a single-family house the residential rule); an unknown class or
// profile is a warning naming the attribute; the internal heat of the office and residential profiles.
TEST(ZoneBalance, ConstructionClassAndHotWaterOfTheZone)
{
    Kernel k;
    struct Sink : IKernelEventSink {
        QStringList seen;
        SinkAnswer Invoke(int, const KernelEventArgument& a) override
        {
            seen << a.Origin + QLatin1Char('|') + a.Detail;
            return SinkAnswer::Continue();
        }
    } sink;
    k.nav.GetEventSource().Connect(&sink);
    const struct {
        const char* profile;
        int constructionClass;
        const char* dhw;
        double cwirk, dhwDemand; // -1: none derived
        const char* warning;
    } cases[] = {
        {"n01_SingleOffice", 1, "dhw01_Office", 50, 30.0 * 250 / 365, ""},
        {"n01_SingleOffice", 3, "dhw00_NoDemand", 130, 0, ""},
        {"n01_SingleOffice", 7, "dhw99_Unknown", 50, -1, "z_1|ConstructionClass;z_1|DHWProfile"},
        {"w01_ResidentialBuilding_EFH", 2, "", 90, 9000.0 / 365, ""},
        {"w02_ResidentialBuilding_MFH", 2, "", 90, -1, ""},
    };
    for (const auto& c : cases) {
        sink.seen.clear();
        auto b = k.engine().CreateBuilding(QStringLiteral("B"));
        KernelObject& z = b->create(QStringLiteral("Zone"), QStringLiteral("z_1"), QStringLiteral("Zone"));
        z.set(QStringLiteral("UsageProfile"), QString::fromLatin1(c.profile));
        z.set(QStringLiteral("NetFloorArea"), 150.0F);
        z.set(QStringLiteral("NetVolume"), 400.0F);
        z.set(QStringLiteral("AirChange"), 0.5F);
        z.set(QStringLiteral("ConstructionClass"), c.constructionClass);
        if (*c.dhw)
            z.set(QStringLiteral("DHWProfile"), QString::fromLatin1(c.dhw));
        KernelObject& wall = z.create(QStringLiteral("Component"), QStringLiteral("b_2"), QStringLiteral("Wand"));
        wall.set(QStringLiteral("Area"), 100.0F);
        wall.set(QStringLiteral("U"), 0.3F);
        wall.set(QStringLiteral("Orientation"), 1);
        k.engine().Calculate(*b);
        const std::string what = std::string(c.profile) + " " + std::to_string(c.constructionClass) + " " + c.dhw;
        EXPECT_NEAR(z.effective(QStringLiteral("Cwirk")).toDouble(), c.cwirk, 1e-4) << what;
        const double H = z.single(QStringLiteral("HTD")) + 0.34 * 400 * 0.5;
        EXPECT_NEAR(z.series(QStringLiteral("Tau"), QStringLiteral("Usage")).Month(0), c.cwirk * 150 / H, 1e-3) << what;
        if (c.dhwDemand >= 0)
            EXPECT_NEAR(z.effective(QStringLiteral("DHWDemand")).toDouble(), c.dhwDemand, 1e-4) << what;
        else
            EXPECT_FALSE(z.effective(QStringLiteral("DHWDemand")).isValid()) << what;
        // the zone reports' hot water per day: not computed without a demand, never a plain 0
        EXPECT_EQ(z.result(QStringLiteral("DHWDemandPerDay")).computed, c.dhwDemand >= 0) << what;
        if (c.dhwDemand >= 0) {
            EXPECT_NEAR(z.single(QStringLiteral("DHWDemandPerDay")), c.dhwDemand * 150 / 1000, 1e-4) << what;
        }
        EXPECT_EQ(sink.seen.join(QLatin1Char(';')), QString::fromLatin1(c.warning)) << what;
        // a residential profile's internal heat is one total (45 single-family, 90 multi-family
        // Wh/(m²·d)), counted with the persons
        const double gains = c.profile[0] != 'w' ? 30 + 42.6 : c.profile[2] == '1' ? 45 : 90;
        EXPECT_NEAR(z.series(QStringLiteral("QIPersons"), QStringLiteral("Usage")).Month(0)
                        + z.series(QStringLiteral("QIEquipment"), QStringLiteral("Usage")).Month(0),
                    gains * 150 / 1000, 1e-4)
            << what;
    }
    // without a value or profile of its own, the zone takes the sum of its hot-water demands, each
    // its own value or its profile's on the zone's usage days
    {
        auto b = k.engine().CreateBuilding(QStringLiteral("B"));
        KernelObject& z = b->create(QStringLiteral("Zone"), QStringLiteral("z_1"), QStringLiteral("Büro"));
        z.set(QStringLiteral("UsageProfile"), QStringLiteral("n01_SingleOffice"));
        z.set(QStringLiteral("NetFloorArea"), 200.0F);
        z.set(QStringLiteral("NetVolume"), 600.0F);
        KernelObject& own = z.create(QStringLiteral("ZoneDHW"), QStringLiteral("dhw_2"), QStringLiteral("Duschen"));
        own.set(QStringLiteral("Demand"), 10.0F);
        KernelObject& byProfile = z.create(QStringLiteral("ZoneDHW"), QStringLiteral("dhw_3"), QStringLiteral("Büro"));
        byProfile.set(QStringLiteral("DHWProfile"), QStringLiteral("dhw01_Office"));
        k.engine().Calculate(*b);
        const double office = 30.0 * 250 / 365;
        EXPECT_NEAR(byProfile.effective(QStringLiteral("Demand")).toDouble(), office, 1e-4);
        EXPECT_NEAR(byProfile.single(QStringLiteral("DemandPerDay")), office, 1e-4);
        EXPECT_NEAR(own.series(QStringLiteral("Demand")).Month(0), 10.0 * 200 / 1000 * 31, 1e-3);
        EXPECT_NEAR(z.effective(QStringLiteral("DHWDemand")).toDouble(), 10 + office, 1e-4);
    }
    // the zone's own values stay
    auto b = k.engine().CreateBuilding(QStringLiteral("B"));
    houseZone(*b);
    KernelObject& z = b->object(QStringLiteral("z_4"));
    z.set(QStringLiteral("DHWDemand"), 33.0F);
    z.set(QStringLiteral("ConstructionClass"), 3);
    k.engine().Calculate(*b);
    EXPECT_FLOAT_EQ(z.effective(QStringLiteral("Cwirk")).toFloat(), 50.0F);
    EXPECT_FLOAT_EQ(z.effective(QStringLiteral("DHWDemand")).toFloat(), 33.0F);
}

// Infiltration and window air of a zone of 150 m² and 400 m³ of air, worked by hand: n_inf = n50·e_wind
// (e_wind 0.07; n50 of airtightness category I: 2.0 1/h, 1.0 1/h with mechanical ventilation, unless
// entered), with an unbalanced system f_e = 1/(1 + f_wind/e_wind·((n_SUP − n_ETA)/n50)²), f_wind 15;
// window air n_win = 0.1 + Δn_win·t_nutz/24, Δn_win = max(0; n_nutz − (n_nutz − 0.2)·n_inf − 0.1) below
// n_nutz 1.2 1/h, max(0; n_nutz − n_inf − 0.1) from it; residential n_nutz the profile's 0.5 1/h over
// 24 h; non-usage days n_nutz 0. A mechanical supply takes its share of the demand, an exhaust the
// supply and infiltration do not feed draws window air while it runs. A given air change takes the
// place of infiltration and windows.
TEST(ZoneBalance, InfiltrationAndWindowAirAfterTheStandard)
{
    Kernel k;
    const double e = 0.07, fe = 1 / (1 + 15 / e * std::pow(0.5 / 1.0, 2)); // exhaust 0.5 1/h, n50 1.0
    // office use of 10 h (08:00–18:00) with V_A 4 m³/(h·m²): n_nutz = 4·150/400 = 1.5 1/h
    const double officeNeed = 1.5 - 0.14 - 0.1;
    const struct {
        const char* profile;
        float ownVa, airChange, n50, mechanical; // -1 / 0: not set
        bool exhaustOnly;
        double nInf, nWinUsage, nWinOther, nMech;
    } cases[] = {
        {"w01_ResidentialBuilding_EFH", -1, -1, -1, 0, false, 0.14, 0.1 + (0.5 - 0.3 * 0.14 - 0.1), -1, 0},
        {"w02_ResidentialBuilding_MFH", -1, -1, -1, 0, false, 0.14, 0.1 + (0.5 - 0.3 * 0.14 - 0.1), -1, 0},
        {"w01_ResidentialBuilding_EFH", -1, -1, 3.0F, 0, false, 0.21, 0.1 + (0.5 - 0.3 * 0.21 - 0.1), -1, 0},
        // its own rate per floor area: n_nutz = 2·150/400 = 0.75 1/h
        {"w01_ResidentialBuilding_EFH", 2.0F, -1, -1, 0, false, 0.14, 0.1 + (0.75 - 0.55 * 0.14 - 0.1), -1, 0},
        {"w01_ResidentialBuilding_EFH", -1, 0.7F, -1, 0, false, 0.7, 0, -1, 0},
        {"n01_SingleOffice", 4.0F, -1, -1, 0, false, 0.14, 0.1 + officeNeed * 10 / 24, 0.1, 0},
        // balanced supply and exhaust of 200 m³/h (0.5 1/h) all day: the demand it leaves over the use
        {"n01_SingleOffice", 4.0F, -1, -1, 200, false, 0.07, 0.1 + (1.5 - 0.07 - 0.1 - 0.5) * 10 / 24, 0.1, 0.5},
        // exhaust only: infiltration by f_e, the whole demand by the windows, on non-usage days the
        // exhaust less infiltration
        {"n01_SingleOffice", 4.0F, -1, -1, 200, true, 0.07 * fe, 0.1 + (1.5 - 0.07 * fe - 0.1) * 10 / 24, 0.1 + (0.5 - 0.07), 0},
    };
    for (const auto& c : cases) {
        auto b = k.engine().CreateBuilding(QStringLiteral("B"));
        KernelObject& z = b->create(QStringLiteral("Zone"), QStringLiteral("z_1"), QStringLiteral("Zone"));
        z.set(QStringLiteral("UsageProfile"), QString::fromLatin1(c.profile));
        z.set(QStringLiteral("NetFloorArea"), 150.0F);
        z.set(QStringLiteral("NetVolume"), 400.0F);
        if (c.ownVa >= 0) {
            z.set(QStringLiteral("UseUserProfile"), true);
            z.set(QStringLiteral("UPVa"), c.ownVa);
            z.set(QStringLiteral("UPBeginNutz"), 8.0F);
            z.set(QStringLiteral("UPEndNutz"), 18.0F);
        }
        if (c.airChange >= 0)
            z.set(QStringLiteral("AirChange"), c.airChange);
        if (c.n50 >= 0) {
            z.set(QStringLiteral("n50"), c.n50);
            z.set(QStringLiteral("n50Standard"), false);
        }
        if (c.mechanical > 0)
            z.set(QStringLiteral("MechanicalAirFlow"), c.mechanical);
        z.set(QStringLiteral("ExhaustOnly"), c.exhaustOnly);
        KernelObject& wall = z.create(QStringLiteral("Component"), QStringLiteral("b_2"), QStringLiteral("Wand"));
        wall.set(QStringLiteral("Area"), 100.0F);
        wall.set(QStringLiteral("U"), 0.3F);
        k.engine().Calculate(*b);
        const std::string what = std::string(c.profile) + " " + std::to_string(c.ownVa) + " " + std::to_string(c.airChange) + " "
                                 + std::to_string(c.mechanical) + (c.exhaustOnly ? " exhaust" : "");
        const auto v = [&z](const char* role, const char* dt) { return double(z.series(QString::fromLatin1(role), QString::fromLatin1(dt)).Month(0)); };
        EXPECT_NEAR(v("NInfiltration", "Usage"), c.nInf, 1e-4) << what;
        EXPECT_NEAR(v("NWindow", "Usage"), c.nWinUsage, 1e-4) << what;
        EXPECT_NEAR(v("HVWindow", "Usage"), 0.34 * 400 * c.nWinUsage, 1e-2) << what;
        if (c.nWinOther >= 0)
            EXPECT_NEAR(v("NWindow", "NonUsage"), c.nWinOther, 1e-4) << what;
        else
            EXPECT_FALSE(z.series(QStringLiteral("NWindow"), QStringLiteral("NonUsage")).isComputed()) << what;
        EXPECT_NEAR(v("NMechanical", "Usage"), c.nMech, 1e-4) << what;
        // the time constant on the air changes: τ = C_wirk / (H_T + H_V), light construction 50 Wh/(m²K)
        const double nAir = c.airChange >= 0 ? c.airChange : c.nInf + c.nWinUsage + c.nMech;
        const double H = z.single(QStringLiteral("HTD")) + 0.34 * 400 * nAir;
        EXPECT_NEAR(v("Tau", "Usage"), 50.0 * 150 / H, 1e-2) << what;
        if (c.airChange < 0) { // the entered n50, else the category's, derived onto the zone
            EXPECT_FLOAT_EQ(z.effective(QStringLiteral("n50")).toFloat(), c.n50 >= 0 ? c.n50 : c.mechanical > 0 ? 1.0F : 2.0F) << what;
        }
    }
}

// A user-defined climate zone of 12 temperatures and 33 irradiance rows: the reference climate's own
// rows give its result, a colder one adds (H_T + H_V)·ΔΘ to January's sink; the reference climate and
// a catalogue climate take it back.
TEST(ZoneBalance, UserClimateZone)
{
    Kernel k;
    auto b = k.engine().CreateBuilding(QStringLiteral("Haus"));
    houseZone(*b);
    const KernelObject& z = b->object(QStringLiteral("z_4"));
    k.engine().Calculate(*b);
    const float reference = z.series(QStringLiteral("QhbTotal")).Annual();
    const float sinkJanuary = z.series(QStringLiteral("Qsink"), QStringLiteral("Usage")).Month(0);

    const calc::KernelClimate potsdam = calc::referenceClimate(*k.engine().Database());
    calc::ClimateZoneRows rows;
    rows.name = QStringLiteral("Testklima");
    for (int m = 0; m < 12; ++m) {
        rows.temperatures[std::size_t(m)] = potsdam.temperature(m);
        for (int r = 0; r < 33; ++r)
            rows.irradiance[std::size_t(r)][std::size_t(m)] = float(potsdam.klima.Strahlung[std::size_t(r)][std::size_t(m)]);
    }
    calc::setClimateZone(*b, rows);
    EXPECT_EQ(calc::buildingClimate(*k.engine().Database(), *b).name, QStringLiteral("Testklima"));
    k.engine().Calculate(*b);
    EXPECT_FLOAT_EQ(z.series(QStringLiteral("QhbTotal")).Annual(), reference);

    for (float& t : rows.temperatures)
        t -= 2;
    calc::setClimateZone(*b, rows);
    k.engine().Calculate(*b);
    // the night set-back (7 h of the single-family profile) follows the outside air by f_NA
    const double H = z.single(QStringLiteral("HTD")) + z.single(QStringLiteral("HTS")) + 0.34 * 375 * 0.6;
    const double fNA = 0.13 * 7 / 24 * std::exp(-50.0 * 150 / H / 250);
    EXPECT_NEAR(z.series(QStringLiteral("Qsink"), QStringLiteral("Usage")).Month(0), sinkJanuary + H * 2 * (1 - fNA) * 24 / 1000, 1e-3);
    EXPECT_GT(z.series(QStringLiteral("QhbTotal")).Annual(), reference);

    k.engine().ApplyReferenceClimate(*b);
    k.engine().Calculate(*b);
    EXPECT_FLOAT_EQ(z.series(QStringLiteral("QhbTotal")).Annual(), reference);
    calc::setClimateZone(*b, rows);
    k.engine().SelectClimate(*b, QStringLiteral("P10_ReferenceClimatePotsdam")); // the catalogue climate of that name
    k.engine().Calculate(*b);
    EXPECT_FLOAT_EQ(z.series(QStringLiteral("QhbTotal")).Annual(), reference);
}

// Inputs the balance cannot take as they stand: each gives its named error or warning (origin and
// detail), never a silent default.
TEST(ZoneBalance, BadInputsGiveTheirNamedWarningOrError)
{
    Kernel k;
    struct Sink : IKernelEventSink {
        QStringList seen, texts;
        SinkAnswer Invoke(int, const KernelEventArgument& a) override
        {
            seen << a.Origin + QLatin1Char('|') + a.Detail;
            texts << a.Text;
            return SinkAnswer::Continue();
        }
    };
    const struct {
        const char* what;
        std::function<void(KernelBuilding&, KernelObject&)> change;
        const char* error; // the kernel error's text contains it; empty: a warning
        const char* warning; // origin|detail
        const char* text;    // the warning's text contains it
    } cases[] = {
        {"unknown profile", [](KernelBuilding&, KernelObject& z) { z.set(QStringLiteral("UsageProfile"), QStringLiteral("01_SingleOffice")); },
         "Zone z_1: Das Nutzungsprofil \"01_SingleOffice\"", "", ""},
        {"measured airtightness without n50", [](KernelBuilding&, KernelObject& z) { z.set(QStringLiteral("InfiltrationCategory"), 0); }, "",
         "z_1|n50", "kein gemessener Wert n50"},
        {"category without a standard value", [](KernelBuilding&, KernelObject& z) { z.set(QStringLiteral("InfiltrationCategory"), 7); }, "",
         "z_1|n50", "Kategorie 7"},
        {"ground floor without F_x",
         [](KernelBuilding&, KernelObject& z) {
             KernelObject& f = z.create(QStringLiteral("Component"), QStringLiteral("b_9"), QStringLiteral("Bodenplatte"));
             f.set(QStringLiteral("Area"), 100.0F);
             f.set(QStringLiteral("U"), 0.35F);
             f.set(QStringLiteral("BoundaryKind"), 1);
         },
         "", "b_9|Fx", "b_9"},
        {"usage without a hot-water profile", [](KernelBuilding&, KernelObject& z) { z.set(QStringLiteral("UsageProfile"), QStringLiteral("n08_Classroom")); },
         "", "z_1|DHWDemand", "n08_Classroom"},
        {"heating distribution without pipes",
         [](KernelBuilding& b, KernelObject&) {
             KernelObject& c = b.create(QStringLiteral("HeatingCircuit"), QStringLiteral("circH_10"));
             c.create(QStringLiteral("HeatEmission1"), QStringLiteral("emisH1_11")).setZoneShare(QStringLiteral("z_1"), 1.0F);
             c.create(QStringLiteral("HeatingDistribution"), QStringLiteral("distH_12"));
         },
         "", "distH_12|Pipe", "keine Leitungen"},
    };
    for (const auto& c : cases) {
        auto b = k.engine().CreateBuilding(QStringLiteral("B"));
        KernelObject& z = b->create(QStringLiteral("Zone"), QStringLiteral("z_1"), QStringLiteral("Büro"));
        z.set(QStringLiteral("UsageProfile"), QStringLiteral("n01_SingleOffice"));
        z.set(QStringLiteral("NetFloorArea"), 100.0F);
        z.set(QStringLiteral("NetVolume"), 300.0F);
        KernelObject& wall = z.create(QStringLiteral("Component"), QStringLiteral("b_2"), QStringLiteral("Wand"));
        wall.set(QStringLiteral("Area"), 30.0F);
        wall.set(QStringLiteral("U"), 0.25F);
        c.change(*b, z);
        Sink sink;
        const int cookie = k.nav.GetEventSource().Connect(&sink);
        QString text;
        const KernelStatus status = statusOf([&] { k.engine().Calculate(*b); }, &text);
        k.nav.GetEventSource().Disconnect(cookie);
        if (*c.error) {
            EXPECT_EQ(status, KernelStatus::UnknownObject) << c.what;
            EXPECT_TRUE(text.contains(QString::fromLatin1(c.error))) << c.what << ": " << text.toStdString();
            continue;
        }
        EXPECT_EQ(status, KernelStatus::Ok) << c.what << ": " << text.toStdString();
        const int at = int(sink.seen.indexOf(QString::fromLatin1(c.warning)));
        ASSERT_GE(at, 0) << c.what << ": " << sink.seen.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(sink.texts[at].contains(QString::fromUtf8(c.text))) << c.what << ": " << sink.texts[at].toStdString();
    }
}

// Reduced operation with the zone's time constant, worked by hand for January (θ_e 1.0 °C): a zone of
// 100 m² with a wall of U·A 50 W/K, 300 m³ of air at n_inf 0.14 and n_win,min 0.1 1/h
// (H_V = 0.34·300·0.24 = 24.48 W/K), 20 °C, Δθ_i,NA 4 K, heating 08:00–18:00 (t_NA 14 h) on 250 days;
// light (50) or heavy (130 Wh/(m²K)) construction: τ = C/(H_T + H_V). Usage days
// max(20 − f_NA·19; 20 − 4·14/24), f_NA = 0.13 (switch-off 0.26)·14/24·e^(−τ/250); non-usage days
// max(20 − f_we·19; 16), f_we = 0.2·(1 − 0.4·τ/250) (switch-off 0.3·(1 − 0.2·τ/250)); continuous: 20.
TEST(ZoneBalance, ReducedOperationWithTheTimeConstant)
{
    Kernel k;
    const double H = 50 + 0.34 * 300 * 0.24;
    const auto usage = [](double f) { return std::max(20 - f * 19, 20 - 4 * 14.0 / 24); };
    const auto other = [](double f) { return std::max(20 - f * 19, 16.0); };
    const struct {
        const char* what;
        bool reduced;
        int kind;
        float cwirk;
        double thetaUsage, thetaOther;
    } cases[] = {
        {"continuous", false, 2, 50, 20, 20},
        {"set-back, light", true, 1, 50, usage(0.13 * 14 / 24 * std::exp(-5000 / H / 250)), other(0.2 * (1 - 0.4 * 5000 / H / 250))},
        {"set-back, heavy", true, 1, 130, usage(0.13 * 14 / 24 * std::exp(-13000 / H / 250)), other(0.2 * (1 - 0.4 * 13000 / H / 250))},
        {"switch-off, light", true, 2, 50, usage(0.26 * 14 / 24 * std::exp(-5000 / H / 250)), other(0.3 * (1 - 0.2 * 5000 / H / 250))},
    };
    double lightDrop = 0;
    for (const auto& c : cases) {
        auto b = k.engine().CreateBuilding(QStringLiteral("B"));
        KernelObject& z = b->create(QStringLiteral("Zone"), QStringLiteral("z_1"), QStringLiteral("Büro"));
        z.set(QStringLiteral("UsageProfile"), QStringLiteral("n01_SingleOffice"));
        z.set(QStringLiteral("UseUserProfile"), true);
        for (const auto& [field, value] : {std::pair{"UPTempHSoll", 20.0F}, std::pair{"UPDeltaTempNA", 4.0F}, std::pair{"UPBeginNutz", 8.0F},
                                           std::pair{"UPEndNutz", 18.0F}, std::pair{"UPAnnualOpDays", 250.0F}, std::pair{"UPVa", 0.0F},
                                           std::pair{"UPQip", 0.0F}, std::pair{"UPQifac", 0.0F}})
            z.set(QString::fromLatin1(field), value);
        z.set(QStringLiteral("NetFloorArea"), 100.0F);
        z.set(QStringLiteral("NetVolume"), 300.0F);
        z.set(QStringLiteral("n50"), 2.0F);
        z.set(QStringLiteral("n50Standard"), false);
        z.set(QStringLiteral("Cwirk"), c.cwirk);
        z.set(QStringLiteral("CwirkStandard"), false);
        z.set(QStringLiteral("ReducedOperation"), c.reduced);
        z.set(QStringLiteral("ReducedOperationKind"), c.kind);
        z.set(QStringLiteral("ReducedOperationKindNonUsage"), c.kind);
        KernelObject& wall = z.create(QStringLiteral("Component"), QStringLiteral("b_2"), QStringLiteral("Wand"));
        wall.set(QStringLiteral("Area"), 100.0F);
        wall.set(QStringLiteral("U"), 0.5F);
        wall.set(QStringLiteral("Orientation"), 9);
        wall.set(QStringLiteral("ThermalBridge"), 0.0F);
        wall.set(QStringLiteral("Emissivity"), 0.0F);
        k.engine().Calculate(*b);
        const auto v = [&z](const char* role, const char* dt) { return double(z.series(QString::fromLatin1(role), QString::fromLatin1(dt)).Month(0)); };
        EXPECT_NEAR(v("Tau", "Usage"), c.cwirk * 100 / H, 1e-3) << c.what;
        EXPECT_NEAR(v("InsideTemperature", "Usage"), c.thetaUsage, 1e-4) << c.what;
        EXPECT_NEAR(v("InsideTemperature", "NonUsage"), c.thetaOther, 1e-4) << c.what;
        // no sources: the heating demand is the sink at that temperature (and the stored heat)
        EXPECT_NEAR(v("Qsink", "NonUsage"), (50 + 0.34 * 300 * 0.24) * (c.thetaOther - 1) * 24 / 1000, 1e-3) << c.what;
        if (c.kind == 1 && c.cwirk == 50) {
            lightDrop = 20 - c.thetaUsage;
        } else if (c.kind == 1) {
            EXPECT_LT(20 - c.thetaUsage, lightDrop) << "a heavy zone cools less in the night";
        }
    }
}
