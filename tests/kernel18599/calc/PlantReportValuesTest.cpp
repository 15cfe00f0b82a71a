// The plant values the report's paragraphs read beside the plant's results, on a small house: the
// circulation's use times and design heat loss rate by circulation kind, the boilers' daily losses
// and auxiliary power month by month, the storage's loading pump and the emission's auxiliary energy
// and factors, each missing standard loss-free with a warning naming object and attribute.
#include "kernel18599/calc/KernelPlant.h"
#include "kernel18599/model/KernelNavigator.h"
#include "shell/base/ResourcePaths.h"
#include "shell/datamodule/InitDatabase.h"

#include "CalcOffice.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

using namespace wb::kernel;

namespace {

struct SeenSink : IKernelEventSink {
    QStringList seen;      // origin|detail
    QStringList fallbacks; // origin/detail|text of the fallback warnings (code 10)
    SinkAnswer Invoke(int, const KernelEventArgument& a) override
    {
        seen << a.Origin + QLatin1Char('|') + a.Detail;
        if (a.Code == QLatin1String("P1_Calculator_Warning_0010"))
            fallbacks << a.Origin + QLatin1Char('/') + a.Detail + QLatin1Char('|') + a.Text;
        return SinkAnswer::Continue();
    }
};

struct House {
    KernelNavigator nav;
    SeenSink sink;
    std::unique_ptr<KernelBuilding> b;

    // circulation: the distribution's kind; runningTime < 0: not given
    House(int circulation, double runningTime, double storagePump)
    {
        calc::installKernelCalculation();
        const QString dir = wb::resourceDir();
        EXPECT_EQ(nav.InitCalculationEngine(dir, 0, wb::shell::kernelDatabasePassword(nullptr, dir)), 0) << nav.LastError().toStdString();
        nav.GetEventSource().Connect(&sink);
        b = nav.GetCalculationEngine().CreateBuilding(QStringLiteral("Haus"));
        KernelObject& z = b->create(QStringLiteral("Zone"), QStringLiteral("z_4"), QStringLiteral("Haus"));
        z.set(QStringLiteral("UsageProfile"), QStringLiteral("w01_ResidentialBuilding_EFH"));
        z.set(QStringLiteral("NetFloorArea"), 150.0F);
        z.set(QStringLiteral("NetVolume"), 375.0F);
        z.set(QStringLiteral("AirChange"), 0.6F);
        z.set(QStringLiteral("DHWDemand"), 33.0F);
        KernelObject& wall = z.create(QStringLiteral("Component"), QStringLiteral("b_1"), QStringLiteral("Wand"));
        wall.set(QStringLiteral("Area"), 200.0F);
        wall.set(QStringLiteral("U"), 0.3F);
        wall.set(QStringLiteral("Orientation"), 1);
        KernelObject& win = wall.create(QStringLiteral("Window"), QStringLiteral("f_2"), QStringLiteral("Fenster Süd"));
        win.set(QStringLiteral("Area"), 30.0F);
        win.set(QStringLiteral("U"), 1.3F);
        win.set(QStringLiteral("Orientation"), 1);

        KernelObject& c = b->create(QStringLiteral("HeatingCircuit"), QStringLiteral("circH_10"));
        b->create(QStringLiteral("HeatEmissionType1"), QStringLiteral("emisH1Type_11")).set(QStringLiteral("AuxFlag"), true);
        KernelObject& e = c.create(QStringLiteral("HeatEmission1"), QStringLiteral("emisH1_11"));
        e.setZoneShare(QStringLiteral("z_4"), 1.0F);
        e.assignType(QStringLiteral("emisH1Type_11"));
        KernelObject& g = b->create(QStringLiteral("HeatingUnit"), QStringLiteral("unitH_20")).create(QStringLiteral("HeatGenerator1"), QStringLiteral("hgen1_21"));
        g.set(QStringLiteral("Carrier"), QStringLiteral("id_NaturalGas"));
        g.set(QStringLiteral("Efficiency"), 0.8F);
        g.set(QStringLiteral("AuxiliaryPower"), 50.0F);
        g.set(QStringLiteral("NominalPower"), 10.0F);
        g.set(QStringLiteral("NominalPowerStandard"), false);

        KernelObject& wc = b->create(QStringLiteral("DHWCircuit"), QStringLiteral("circDHW_30"));
        wc.create(QStringLiteral("DHWEmission"), QStringLiteral("emisDHW_31")).setZoneShare(QStringLiteral("z_4"), 1.0F);
        KernelObject& d = wc.create(QStringLiteral("DHWDistribution"), QStringLiteral("distDHW_30"));
        d.set(QStringLiteral("CirculationKind"), circulation);
        if (runningTime >= 0) {
            d.set(QStringLiteral("RunningTime"), float(runningTime));
            d.set(QStringLiteral("RunningTimeStandard"), false);
        }
        // distribution pipes in heated space, riser pipes outside, connection pipes
        struct P {
            const char* kind;
            const char* name;
            float L, U;
            int location;
        };
        for (const P& p : {P{"DHWPipeV", "pipeDHWV_32", 12, 0.2F, 0}, P{"DHWPipeS", "pipeDHWS_33", 8, 0.25F, 1},
                           P{"DHWPipeA", "pipeDHWA_34", 6, 0.3F, 0}}) {
            KernelObject& pipe = d.create(QString::fromLatin1(p.kind), QString::fromLatin1(p.name));
            for (const auto& [a, v] : {std::pair{"Length", p.L}, std::pair{"LineU", p.U}}) {
                pipe.set(QString::fromLatin1(a), v);
                pipe.set(QString::fromLatin1(a) + QStringLiteral("Standard"), false);
            }
            pipe.setLocationKind(p.location);
        }
        KernelObject& wu = b->create(QStringLiteral("DHWUnit"), QStringLiteral("unitDHW_40"));
        KernelObject& st = wu.create(QStringLiteral("DHWStorage"), QStringLiteral("wstor_41"));
        st.set(QStringLiteral("StandbyLoss"), 1.2F);
        st.set(QStringLiteral("StandbyLossStandard"), false);
        if (storagePump > 0) {
            st.set(QStringLiteral("PumpPower"), float(storagePump));
            st.set(QStringLiteral("PumpPowerStandard"), false);
        }
        KernelObject& wg = wu.create(QStringLiteral("DHWGenerator5"), QStringLiteral("wgen5_42"));
        wg.set(QStringLiteral("Carrier"), QStringLiteral("id_NaturalGas"));
        wg.set(QStringLiteral("NominalPower"), 24.0F);
        wg.set(QStringLiteral("NominalPowerStandard"), false);
        nav.GetCalculationEngine().Calculate(*b);
    }
    KernelObject& o(const char* name) { return b->object(QString::fromLatin1(name)); }
    bool warned(const char* originDetail) const { return sink.seen.contains(QString::fromLatin1(originDetail)); }
};

float value(const KernelObject& o, const char* key) { return o.single(QStringLiteral("Value"), QString::fromLatin1(key)); }
const KernelSeries& series(const KernelObject& o, const char* key) { return o.series(QStringLiteral("ComponentSeries"), QString::fromLatin1(key)); }

} // namespace

// Circulation and trace heating hold the circulated pipes at temperature for the running time (24 h
// when not given) and nothing outside it; the design rate is the largest monthly rate of the
// distribution and riser pipes (recomputed from the plant's own pipe losses and hours), the
// connection pipes not counted; a distribution without circulation gets none of the values.
TEST(PlantReportValues, CirculationUseTimesAndDesignHeatLossRate)
{
    struct Case {
        int kind;
        double runningTime;
        double hours; // -1: the values stay not computed
    };
    for (const Case& c : {Case{0, 16, 16}, Case{2, -1, 24}, Case{0, 30, 24}, Case{1, 16, -1}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", running time " << c.runningTime);
        House h(c.kind, c.runningTime, 0);
        const KernelObject& d = h.o("distDHW_30");
        if (c.hours < 0) {
            EXPECT_FALSE(d.result(QStringLiteral("Value"), QStringLiteral("DesignHeatLossRate")).computed);
            EXPECT_FALSE(h.warned("distDHW_30|CirculationSpread"));
            continue;
        }
        EXPECT_FLOAT_EQ(value(d, "UseTimeWithCirculation"), float(c.hours));
        EXPECT_FLOAT_EQ(value(d, "UseTimeWithoutCirculation"), 0.0F);
        double rate = 0;
        for (int m = 0; m < 12; ++m) {
            double w = 0;
            for (const char* p : {"pipeDHWV_32", "pipeDHWS_33"})
                w += series(h.o(p), "HeatLoss").Month(m) * 1000 / (c.hours * calc::kDaysOfMonth[std::size_t(m)]);
            rate = std::max(rate, w);
        }
        EXPECT_GT(rate, 0.2 * 12 * 35); // the riser pipes outside add to the heated distribution pipes
        EXPECT_NEAR(value(d, "DesignHeatLossRate"), rate, 1e-3 * rate);
        // the spread has no standard: 0, warned
        EXPECT_EQ(value(d, "CirculationSpread"), 0.0F);
        EXPECT_TRUE(h.warned("distDHW_30|CirculationSpread"));
    }
}

// A heating boiler that also heats the hot water keeps its own auxiliary power: the hot-water share
// counts none of its own and leaves the heating's figures as they are.
TEST(PlantReportValues, HotWaterByTheHeatingBoilerKeepsItsAuxiliaryPower)
{
    House h(0, 16, 0);
    KernelObject& g = h.o("hgen1_21");
    std::array<bool, 12> heats{};
    for (int m = 0; m < 12; ++m)
        heats[std::size_t(m)] = series(g, "HeatCovered").Month(m) > 0;
    const float auxiliary = value(g, "Auxiliary");
    KernelObject& byBoiler = h.o("unitDHW_40").create(QStringLiteral("DHWGenerator1"), QStringLiteral("wgen1_43"));
    byBoiler.set(QStringLiteral("HeatGenerator"), QStringLiteral("hgen1_21"));
    byBoiler.set(QStringLiteral("Carrier"), QStringLiteral("id_NaturalGas"));
    h.nav.GetCalculationEngine().Calculate(*h.b);
    ASSERT_GT(series(g, "HeatCoveredW").Annual(), 0.0F);
    EXPECT_FLOAT_EQ(value(g, "AuxiliaryPower"), 50.0F);
    for (int m = 0; m < 12; ++m)
        EXPECT_FLOAT_EQ(series(g, "AuxiliaryPower").Month(m), heats[std::size_t(m)] ? 0.05F : 0.0F) << m;
    EXPECT_FLOAT_EQ(value(g, "Auxiliary"), auxiliary);
}

// A boiler's final energy is its heat over its efficiency: the daily loss is the month's difference
// over its days (the year's over the days of the months it runs), its auxiliary power in kW in the
// months it runs; the hot-water boiler's full-load efficiency is the standard the plant used, its
// standby losses none (warned). The monthly table's hours, loss, recoverable loss, temperature
// around the boiler and load ratio.
TEST(PlantReportValues, BoilerDailyLossAndAuxiliaryPower)
{
    House h(0, 16, 0);
    const KernelObject& g = h.o("hgen1_21");
    const KernelSeries& q = series(g, "HeatCovered");
    const KernelSeries& e = series(g, "FinalEnergy");
    double loss = 0, days = 0;
    for (int m = 0; m < 12; ++m) {
        const double d = calc::kDaysOfMonth[std::size_t(m)];
        const bool runs = q.Month(m) > 0;
        EXPECT_NEAR(e.Month(m), q.Month(m) / 0.8, 1e-3 * std::max(1.0F, e.Month(m)));
        EXPECT_NEAR(series(g, "DailyLoss").Month(m), runs ? (e.Month(m) - q.Month(m)) / d : 0.0, 1e-4) << m;
        EXPECT_FLOAT_EQ(series(g, "AuxiliaryPower").Month(m), runs ? 0.05F : 0.0F) << m;
        // the monthly table: hours of the months it runs, loss, none recoverable, 20 °C around it
        // in heated space, the load ratio on its nominal power
        const double t = series(g, "HeatingHours").Month(m);
        EXPECT_DOUBLE_EQ(t, runs ? 24 * d : 0.0) << m;
        EXPECT_NEAR(series(g, "GenerationLoss").Month(m), e.Month(m) - q.Month(m), 1e-3) << m;
        EXPECT_EQ(series(g, "RecoverableLoss").Month(m), 0.0F);
        EXPECT_EQ(series(g, "InsideTemperature").Month(m), 20.0F);
        EXPECT_NEAR(series(g, "LoadRatio").Month(m), runs ? q.Month(m) / (10 * t) : 0.0, 1e-6) << m;
        loss += runs ? e.Month(m) - q.Month(m) : 0;
        days += runs ? d : 0;
    }
    EXPECT_NEAR(series(g, "DailyLoss").Annual(), loss / days, 1e-4);
    EXPECT_FLOAT_EQ(series(g, "AuxiliaryPower").Annual(), 0.05F);
    EXPECT_EQ(series(g, "HeatCoveredW").Annual(), 0.0F);

    const KernelObject& w = h.o("wgen5_42");
    const double eta = w.effective(QStringLiteral("EfficiencyFull")).toDouble();
    EXPECT_GT(eta, 0.5); // the standard by nominal power, as the plant used it
    EXPECT_LT(eta, 1.0);
    EXPECT_NEAR(value(w, "DailyLoss"), (series(w, "FinalEnergy").Annual() - series(w, "HeatCovered").Annual()) / 365, 1e-3);
    // the plant counts it between that figure and the better one at 30 % load (warned), by its load
    EXPECT_LE(series(w, "FinalEnergy").Annual(), series(w, "HeatCovered").Annual() / eta + 0.01);
    EXPECT_GT(series(w, "FinalEnergy").Annual(), series(w, "HeatCovered").Annual());
    EXPECT_TRUE(h.warned("wgen5_42|Efficiency"));
    EXPECT_EQ(w.effective(QStringLiteral("StandbyLoss")).toFloat(), 0.0F);
    EXPECT_EQ(value(w, "StandbyLossDay"), 0.0F);
    EXPECT_TRUE(h.warned("wgen5_42|StandbyLoss"));
}

// The storage's loading pump: a standard power is not shipped (0, warned); an entered power has no
// standard running time (warned); either way no auxiliary energy of its own. The emission counts no
// auxiliary energy (warned where its type has electric auxiliaries) and applies no radiation or
// intermittence factor (1, warned).
TEST(PlantReportValues, StoragePumpAndEmissionValues)
{
    for (double pump : {0.0, 30.0}) {
        SCOPED_TRACE(pump);
        House h(0, 16, pump);
        const KernelObject& st = h.o("wstor_41");
        EXPECT_FLOAT_EQ(st.effective(QStringLiteral("PumpPower")).toFloat(), float(pump));
        EXPECT_TRUE(h.warned("wstor_41|PumpPower"));
        EXPECT_EQ(series(st, "AuxiliaryEnergy").Annual(), 0.0F);
        EXPECT_EQ(series(st, "PumpRunningTime").Annual(), 0.0F);
        EXPECT_EQ(series(h.o("emisH1_11"), "TransferAuxiliary").Annual(), 0.0F);
        EXPECT_TRUE(h.warned("emisH1_11|AuxFlag"));
        const KernelObject& t = h.o("emisH1Type_11");
        EXPECT_EQ(value(t, "RadiationFactor"), 1.0F);
        EXPECT_EQ(value(t, "IntermittentFactor"), 1.0F);
        EXPECT_TRUE(h.warned("emisH1Type_11|RadiationFactor"));
    }
}

// District heating counts its station loss-free (its coefficients, primary temperature and power
// not shipped: 0, warned), the station at the temperature around it, the secondary side at the
// unit's design mean; a direct gas-heated store calculates with its type's entered efficiency (a
// standard one is the efficiency the plant used) and has no heat-up loss (warned); a residential
// ventilation unit no ground exchanger surcharge and no pre-heating (warned where it pre-heats).
TEST(PlantReportValues, DistrictHeatingGasStoreAndVentilationUnit)
{
    for (bool entered : {true, false}) {
        SCOPED_TRACE(entered);
        House h(0, 16, 0);
        KernelObject& hu = h.b->create(QStringLiteral("HeatingUnit"), QStringLiteral("unitH_70"));
        hu.set(QStringLiteral("DesignFlowTemperature"), 55.0F);
        hu.set(QStringLiteral("DesignReturnTemperature"), 45.0F);
        h.b->create(QStringLiteral("HeatGeneratorType11"), QStringLiteral("hgen11Type_71"));
        KernelObject& dh = hu.create(QStringLiteral("HeatGenerator11"), QStringLiteral("hgen11_71"));
        dh.set(QStringLiteral("Carrier"), QStringLiteral("id_HeatPlant_Fossil"));
        dh.assignType(QStringLiteral("hgen11Type_71"));
        KernelObject& st = h.b->create(QStringLiteral("DHWGeneratorType3"), QStringLiteral("wgen3Type_62"));
        if (entered) {
            st.set(QStringLiteral("Efficiency100"), 0.85F);
            st.set(QStringLiteral("Efficiency100Standard"), false);
        }
        KernelObject& gs = h.o("unitDHW_40").create(QStringLiteral("DHWGenerator3"), QStringLiteral("wgen3_62"));
        gs.set(QStringLiteral("Carrier"), QStringLiteral("id_NaturalGas"));
        gs.assignType(QStringLiteral("wgen3Type_62"));
        h.b->create(QStringLiteral("AirHandlingUnitRes"), QStringLiteral("unitAC_80")).set(QStringLiteral("PreHeating"), true);
        h.nav.GetCalculationEngine().Calculate(*h.b);

        EXPECT_EQ(value(dh, "CoefficientH"), 0.0F);
        EXPECT_EQ(value(dh, "NominalPower"), 0.0F);
        for (const char* k : {"CoefficientD", "CoefficientB", "PrimaryMeanTemperature"})
            EXPECT_EQ(value(h.o("hgen11Type_71"), k), 0.0F) << k;
        EXPECT_TRUE(h.warned("hgen11_71|CoefficientH"));
        for (int m = 0; m < 12; ++m) {
            EXPECT_EQ(series(dh, "StationTemperature").Month(m), 20.0F);
            EXPECT_EQ(series(dh, "SecondaryTemperature").Month(m), 50.0F);
        }
        EXPECT_EQ(series(dh, "GenerationLoss").Annual(), 0.0F); // an idle unit

        const double heat = series(gs, "HeatCovered").Annual();
        ASSERT_GT(heat, 0); // shares the unit with the boiler
        const double eta = entered ? 0.85 : 1.0; // no standard efficiency of the store: loss-free
        EXPECT_NEAR(series(gs, "FinalEnergy").Annual(), heat / eta, 1e-3 * heat);
        EXPECT_NEAR(h.o("wgen3Type_62").effective(QStringLiteral("Efficiency100")).toDouble(), eta, 1e-6);
        EXPECT_EQ(value(gs, "DailyLossHeatUp"), 0.0F);
        EXPECT_TRUE(h.warned("wgen3_62|DailyLossHeatUp"));

        const KernelObject& v = h.o("unitAC_80");
        for (const char* k : {"GroundExchangerFactor", "PreHeatingDegreeHours", "PreHeatingAuxiliary"})
            EXPECT_EQ(value(v, k), 0.0F) << k;
        EXPECT_TRUE(h.warned("unitAC_80|PreHeating"));
    }
}

// Pumps: the plant counts the entered power over the hours (none entered: 0, its warning); the
// design pressure difference, the longest pipe run and the heater's pressure drop have no standard
// (0, warned; entered ones kept), no expenditure factor is applied (1). A circulation pump of a type
// that gives no power either (as the transfer builds every pump) passes the same way.
TEST(PlantReportValues, PumpDesignValues)
{
    for (const auto& [entered, typed] : {std::pair{true, false}, std::pair{false, false}, std::pair{false, true}}) {
        SCOPED_TRACE(entered);
        SCOPED_TRACE(typed);
        House h(0, 16, 0);
        KernelObject& hp = h.o("circH_10").create(QStringLiteral("HeatingDistribution"), QStringLiteral("distH_12")).create(QStringLiteral("HeatingPump"), QStringLiteral("pumpH_13"));
        KernelObject& cp = h.o("distDHW_30").create(QStringLiteral("DHWPump"), QStringLiteral("pumpDHW_35"));
        if (typed) {
            h.b->create(QStringLiteral("DHWPumpType"), QStringLiteral("pumpDHWType_35"));
            cp.assignType(QStringLiteral("pumpDHWType_35"));
        }
        if (entered) {
            hp.set(QStringLiteral("Power"), 25.0F);
            cp.set(QStringLiteral("Power"), 8.0F);
            cp.set(QStringLiteral("MaxPipeLength"), 40.0F);
            cp.set(QStringLiteral("MaxPipeLengthStandard"), false);
        }
        h.nav.GetCalculationEngine().Calculate(*h.b);
        for (KernelObject* p : {&hp, &cp}) {
            SCOPED_TRACE(p->name().toStdString());
            EXPECT_EQ(value(*p, "DesignPressureDifference"), 0.0F);
            EXPECT_TRUE(h.warned((p->name() + "|DesignPressureDifference").toUtf8().constData()));
            EXPECT_EQ(series(*p, "Expenditure").Annual(), 1.0F);
            const double power = p->effective(QStringLiteral("Power")).toDouble();
            EXPECT_EQ(power, entered ? (p == &hp ? 25.0 : 8.0) : 0.0);
            EXPECT_NEAR(series(*p, "AuxiliaryEnergy").Annual(), power * series(*p, "RunningTime").Annual() / 1000, 1e-3);
        }
        EXPECT_FLOAT_EQ(cp.effective(QStringLiteral("MaxPipeLength")).toFloat(), entered ? 40.0F : 0.0F);
        EXPECT_EQ(h.warned("pumpDHW_35|MaxPipeLength"), !entered);
        EXPECT_EQ(cp.effective(QStringLiteral("HeaterPressureDrop")).toFloat(), 0.0F);
        EXPECT_TRUE(h.warned("pumpDHW_35|HeaterPressureDrop"));
    }
}

// A heat pump's share of the heat booked on it is 1 in the months it covers a service (0 for a
// service it does not serve, whose heat, final energy and SPF are 0); a collector field serves its
// unit's whole load, a combined field's hot-water part is what heating left of its yield; solar pumps
// and a hot-water field's standard area and yield are not shipped (0, warned).
TEST(PlantReportValues, HeatPumpAndSolarShares)
{
    House h(0, 16, 0);
    KernelObject& u = h.o("unitH_20");
    h.b->create(QStringLiteral("HeatGeneratorType8"), QStringLiteral("hgen8Type_23"));
    PerformancePoint p;
    p.sourceTemperature = 2;
    p.sinkTemperature = 35;
    p.cop = 3.5F;
    h.o("hgen8Type_23").addPerformancePoint(1, p);
    KernelObject& hp = u.create(QStringLiteral("HeatGenerator8"), QStringLiteral("hgen8_23"));
    hp.set(QStringLiteral("Carrier"), QStringLiteral("id_Electrical"));
    hp.assignType(QStringLiteral("hgen8Type_23"));
    KernelObject& combi = u.create(QStringLiteral("HeatGenerator5"), QStringLiteral("hgen5_24"));
    combi.set(QStringLiteral("CollectorArea"), 10.0F);
    combi.set(QStringLiteral("CollectorYield"), 350.0F);
    combi.set(QStringLiteral("Unit"), QStringLiteral("unitDHW_40"));
    KernelObject& ws = h.o("unitDHW_40").create(QStringLiteral("DHWGenerator4"), QStringLiteral("wgen4_43"));
    h.nav.GetCalculationEngine().Calculate(*h.b);

    const KernelSeries& qh = series(hp, "HeatCoveredH");
    ASSERT_GT(qh.Annual(), 0);
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(series(hp, "ShareH").Month(m), qh.Month(m) > 0 ? 1.0F : 0.0F) << m;
    EXPECT_EQ(series(hp, "ShareH").Annual(), 1.0F);
    for (const char* k : {"ShareW", "HeatCoveredW", "FinalEnergyW", "SPFW"})
        EXPECT_EQ(series(hp, k).Annual(), 0.0F) << k;

    const KernelSeries& yw = series(combi, "SolarYieldW");
    const KernelSeries& yh = series(combi, "SolarYieldH");
    ASSERT_GT(yw.Annual() + yh.Annual(), 0);
    for (int m = 0; m < 12; ++m) {
        const double all = yw.Month(m) + yh.Month(m);
        EXPECT_NEAR(series(combi, "ShareKW").Month(m), all > 0 ? yw.Month(m) / all : 0.0, 1e-6) << m;
        EXPECT_EQ(series(combi, "ShareH").Month(m), 1.0F);
    }
    EXPECT_NEAR(series(combi, "ShareKW").Annual(), yw.Annual() / (yw.Annual() + yh.Annual()), 1e-5);
    EXPECT_EQ(series(combi, "PumpAuxiliary").Annual(), 0.0F);

    for (const char* a : {"ApertureArea", "SolarValue", "PumpPower"}) {
        EXPECT_EQ(ws.effective(QString::fromLatin1(a)).toFloat(), 0.0F) << a;
        EXPECT_TRUE(h.warned((QStringLiteral("wgen4_43|") + QString::fromLatin1(a)).toUtf8().constData())) << a;
    }
    EXPECT_EQ(series(ws, "PumpAuxiliary").Annual(), 0.0F);
    EXPECT_EQ(series(ws, "ShareW").Annual(), 1.0F);
}

// A sorption gas heat pump: its efficiency by service is heat over final energy, its auxiliary
// energy is the heating's, its mean power in operation that energy over its hours (the entered
// power); the standby power has no standard (0, warned).
TEST(PlantReportValues, SorptionGasHeatPump)
{
    House h(0, 16, 0);
    KernelObject& g = h.o("unitH_20").create(QStringLiteral("HeatGenerator23"), QStringLiteral("hgen23_25"));
    g.set(QStringLiteral("Carrier"), QStringLiteral("id_NaturalGas"));
    g.set(QStringLiteral("AuxiliaryPower"), 40.0F);
    h.nav.GetCalculationEngine().Calculate(*h.b);
    const double q = series(g, "HeatCoveredH").Annual(), e = series(g, "FinalEnergyH").Annual();
    ASSERT_GT(q, 0);
    EXPECT_NEAR(value(g, "ThermalEfficiencyH"), q / e, 1e-5);
    EXPECT_EQ(value(g, "ThermalEfficiencyW"), 0.0F);
    EXPECT_EQ(series(g, "HeatCoveredW").Annual(), 0.0F);
    EXPECT_NEAR(series(g, "AuxiliaryH").Annual(), series(g, "Auxiliary").Annual(), 1e-4);
    EXPECT_GT(series(g, "AuxiliaryH").Annual(), 0);
    EXPECT_EQ(series(g, "AuxiliaryW").Annual(), 0.0F);
    EXPECT_NEAR(value(g, "MeanAuxiliaryPower"), 40.0, 1e-3);
    EXPECT_EQ(value(g, "StandbyPower"), 0.0F);
    EXPECT_TRUE(h.warned("hgen23_25|StandbyPower"));
}

// A CHP's computed primary-energy factor: (fuel · f_p,fuel − credited electricity · f_p,el) / heat,
// without the credit the fuel's alone per unit of heat; an entered network loss is not counted
// (network efficiency 1, warned).
TEST(PlantReportValues, CogenerationPrimaryFactorAndTheHotWaterCHP)
{
    for (bool credit : {true, false}) {
        SCOPED_TRACE(credit);
        House h(0, 16, 0);
        KernelObject& g = h.o("unitH_20").create(QStringLiteral("HeatGenerator7"), QStringLiteral("hgen7_26"));
        g.set(QStringLiteral("Carrier"), QStringLiteral("id_NaturalGas"));
        g.set(QStringLiteral("ThermalEfficiency"), 0.55F);
        g.set(QStringLiteral("ElectricEfficiency"), 0.30F);
        g.set(QStringLiteral("CreditElectricity"), credit);
        g.set(QStringLiteral("NetworkLosses"), 500.0F);
        g.set(QStringLiteral("Unit"), QStringLiteral("unitDHW_40")); // it serves the hot water too
        h.nav.GetCalculationEngine().Calculate(*h.b);
        // its monthly table: beside its own heat, its unit's heat and the hot-water unit's
        for (const auto& [key, unit] : {std::pair{"HeatHPH", "unitH_20"}, std::pair{"HeatHPW", "unitDHW_40"}}) {
            const KernelSeries& whole = h.o(unit).series(QStringLiteral("HeatMonths"));
            ASSERT_GT(whole.Annual(), 0) << unit;
            EXPECT_NEAR(series(g, key).Annual(), whole.Annual(), 1e-3 * whole.Annual()) << key;
            EXPECT_FLOAT_EQ(series(g, key).Month(0), whole.Month(0)) << key;
        }
        EXPECT_GT(series(g, "HeatCoveredW").Annual(), 0);
        const double q = series(g, "HeatCovered").Annual();
        ASSERT_GT(q, 0);
        const double fuel = q / 0.55, el = fuel * 0.30;
        const double fp = (fuel * 1.1 - (credit ? el * 1.8 : 0.0)) / q;
        EXPECT_NEAR(value(g, "PrimaryFactorCHP"), fp, 1e-4);
        EXPECT_EQ(value(g, "NetworkEfficiency"), 1.0F);
        EXPECT_TRUE(h.warned("hgen7_26|NetworkLosses"));
    }
    // a hot-water CHP entered without efficiency and firing capacity (no standards): 0; no heat to
    // heating; its factor and network efficiency as the heating CHP's
    House h(0, 16, 0);
    KernelObject& w = h.o("unitDHW_40").create(QStringLiteral("DHWGenerator8"), QStringLiteral("wgen8_27"));
    w.set(QStringLiteral("Carrier"), QStringLiteral("id_NaturalGas"));
    h.nav.GetCalculationEngine().Calculate(*h.b);
    EXPECT_EQ(w.effective(QStringLiteral("Efficiency")).toFloat(), 0.0F);
    EXPECT_EQ(w.effective(QStringLiteral("FiringCapacity")).toFloat(), 0.0F);
    EXPECT_EQ(series(w, "HeatCoveredH").Annual(), 0.0F);
    EXPECT_GT(series(w, "HeatCoveredW").Annual(), 0.0F);
    EXPECT_FLOAT_EQ(series(w, "HeatHPW").Annual(), h.o("unitDHW_40").series(QStringLiteral("HeatMonths")).Annual());
    EXPECT_EQ(value(w, "NetworkEfficiency"), 1.0F);
    EXPECT_TRUE(w.result(QStringLiteral("Value"), QStringLiteral("PrimaryFactorCHP")).computed);
}

// Cooling on a small cooled office: the pumps' spread is their circuit's or unit's design
// temperatures, they run at full load with expenditure 1 in the months their unit delivers cold and
// their design values without standard are 0 (warned); the unit counts no storage loss; ground
// cooling's cold is all renewable, a compression chiller's is not; the types the plant reads no
// more of show factor 1 and no energy, warned, as does a warm-air circuit's humidification.
TEST(PlantReportValues, CoolingPumpsUnitsGroundCoolingAndTypes)
{
    struct Case {
        const char* chillerKind;
        const char* circuitKind;
    };
    for (const auto& [chillerKind, circuitKind] :
         {Case{"Chiller1", "CoolingCircuit"}, Case{"Chiller6", "CoolingCircuit"}, Case{"Chiller7", "CoolingCircuit2"}}) {
        SCOPED_TRACE(chillerKind);
        KernelNavigator nav;
        SeenSink sink;
        calc::installKernelCalculation();
        const QString dir = wb::resourceDir();
        ASSERT_EQ(nav.InitCalculationEngine(dir, 0, wb::shell::kernelDatabasePassword(nullptr, dir)), 0);
        nav.GetEventSource().Connect(&sink);
        auto b = nav.GetCalculationEngine().CreateBuilding(QStringLiteral("Büro"));
        wbtest::kernelcalc::officeZone(*b);
        b->create(QStringLiteral("CoolingEmissionType"), QStringLiteral("emisCType_11"));
        const QString kind = QString::fromLatin1(chillerKind);
        KernelObject& ch = wbtest::kernelcalc::officeChiller(*b, kind, QString::fromLatin1(circuitKind));
        KernelObject& circuit = b->object(QStringLiteral("circC_10"));
        circuit.set(QStringLiteral("SupplyTemperature"), 6.0F);
        circuit.set(QStringLiteral("ReturnTemperature"), 12.0F);
        b->object(QStringLiteral("emisC_11")).assignType(QStringLiteral("emisCType_11"));
        circuit.create(QStringLiteral("CoolingDistribution"), QStringLiteral("cdist_10"))
            .create(QStringLiteral("CoolingPump"), QStringLiteral("cpump_16"))
            .set(QStringLiteral("Power"), 80.0F);
        KernelObject& u = b->object(QStringLiteral("unitC_12"));
        for (const auto& [a, v] : {std::pair{"PrimarySupply", 6.0F}, std::pair{"PrimaryReturn", 12.0F}, std::pair{"RecoolingSupply", 27.0F},
                                   std::pair{"RecoolingReturn", 32.0F}})
            u.set(QString::fromLatin1(a), v);
        u.set(QStringLiteral("StorageKind"), 1);
        ch.set(QStringLiteral("Carrier"), QStringLiteral("id_Electrical"));
        ch.set(QStringLiteral("EER"), 3.0F);
        u.create(QStringLiteral("CoolingPumpPrimary"), QStringLiteral("cpumpPRI_14")).set(QStringLiteral("Power"), 100.0F);
        u.create(QStringLiteral("CoolingPumpRecooling"), QStringLiteral("cpumpRKK_15")).set(QStringLiteral("Power"), 50.0F);
        b->create(QStringLiteral("HeatGeneratorType14"), QStringLiteral("hgen14Type_20"));
        b->create(QStringLiteral("AirHeatingEmissionType"), QStringLiteral("emistypeACH_21"));
        KernelObject& warmAir = b->create(QStringLiteral("AirHeatingCircuitNonRes"), QStringLiteral("circACH_22"));
        nav.GetCalculationEngine().Calculate(*b);
        const auto warned = [&](const char* what) { return sink.seen.contains(QString::fromLatin1(what)); };

        struct Pump {
            const char* name;
            float spread;
        };
        for (const Pump& p : {Pump{"cpump_16", 6}, Pump{"cpumpPRI_14", 6}, Pump{"cpumpRKK_15", 5}}) {
            SCOPED_TRACE(p.name);
            KernelObject& pump = b->object(QString::fromLatin1(p.name));
            EXPECT_FLOAT_EQ(value(pump, "DeltaTheta"), p.spread);
            const KernelSeries& running = series(pump, "RunningTime");
            ASSERT_GT(running.Annual(), 0);
            for (int m = 0; m < 12; ++m) {
                const float on = running.Month(m) > 0 ? 1.0F : 0.0F;
                EXPECT_EQ(series(pump, "Expenditure").Month(m), on) << m;
                EXPECT_EQ(series(pump, "PartLoad").Month(m), on) << m;
            }
            EXPECT_EQ(series(pump, "HydraulicEnergy").Annual(), 0.0F);
            for (const char* key : {"CoolingPower", "FlowRate", "PressureHead", "HydraulicPower", "Fe", "MaxPipeLength"})
                EXPECT_EQ(value(pump, key), 0.0F) << key;
            EXPECT_TRUE(warned((std::string(p.name) + "|CoolingPower").c_str()));
        }
        EXPECT_EQ(value(u, "StorageEfficiency"), 1.0F);
        EXPECT_TRUE(warned("unitC_12|StorageKind"));
        const bool ground = kind == QLatin1String("Chiller6");
        EXPECT_EQ(series(ch, "RenewableCold").isComputed(), ground);
        if (ground) {
            ASSERT_GT(series(ch, "HeatCoveredC").Annual(), 0);
            EXPECT_FLOAT_EQ(series(ch, "RenewableCold").Annual(), series(ch, "HeatCoveredC").Annual());
            EXPECT_FLOAT_EQ(series(ch, "RenewableCold").Month(6), series(ch, "HeatCoveredC").Month(6));
        }
        // residential cooling: no cooling-down or part-cooling factor; the demand time is the
        // hours of the months with cold
        const bool residential = kind == QLatin1String("Chiller7");
        EXPECT_EQ(circuit.result(QStringLiteral("Value"), QStringLiteral("CoolingDemandTime")).computed, residential);
        EXPECT_EQ(ch.result(QStringLiteral("Value"), QStringLiteral("CoolingDownFactorG")).computed, residential);
        if (residential) {
            const KernelSeries& cold = circuit.series(QStringLiteral("HeatMonths"));
            const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
            double hours = 0;
            for (int m = 0; m < 12; ++m)
                hours += cold.Month(m) > 0 ? 24.0 * days[m] : 0;
            ASSERT_GT(hours, 0);
            EXPECT_FLOAT_EQ(value(circuit, "CoolingDemandTime"), float(hours));
            for (const char* key : {"CoolingDownFactor", "PartCoolingFactor"})
                EXPECT_EQ(value(circuit, key), 1.0F) << key;
            for (const char* key : {"CoolingDownFactorLimit", "CoolingDownFactorCed", "CoolingDownFactorG"})
                EXPECT_EQ(value(ch, key), 1.0F) << key;
            EXPECT_TRUE(warned("circC_10|CoolingDownFactor") && warned("cgen7_13|CoolingDownFactorLimit"));
        }
        // no outdoor humidity: a warm-air circuit's humidification is not balanced
        for (const char* key : {"Humidification", "HumidificationAuxiliary"}) {
            EXPECT_TRUE(series(warmAir, key).isComputed()) << key;
            EXPECT_EQ(series(warmAir, key).Annual(), 0.0F) << key;
        }
        EXPECT_TRUE(warned("circACH_22|Humidification"));
        struct TypeValue {
            const char* object;
            const char* key;
            float v;
        };
        for (const TypeValue& t : {TypeValue{"emisCType_11", "EtaDehumidification", 1}, TypeValue{"emisCType_11", "SecondaryFanEnergy", 0},
                                   TypeValue{"hgen14Type_20", "PowerControlFactor", 1}, TypeValue{"emistypeACH_21", "ControllerPower", 0}}) {
            EXPECT_EQ(value(b->object(QString::fromLatin1(t.object)), t.key), t.v) << t.object << " " << t.key;
            EXPECT_TRUE(warned("emisCType_11|EtaDehumidification") && warned("hgen14Type_20|PowerControlFactor")
                        && warned("emistypeACH_21|ControllerPower"));
        }
    }
}

// Every fallback warned is listed, and nothing else: in a table of plants (each case adds objects to
// the house and calculates again) the building's list holds one entry per object and input the
// warnings name, with the warning's text (the object by its display name, the input in German).
TEST(PlantReportValues, EveryFallbackWarnedIsListed)
{
    const struct {
        const char* what;
        std::function<void(House&)> add;
    } cases[] = {
        {"the house as it is", [](House&) {}},
        {"typed pumps with every field empty, storage pump entered",
         [](House& h) {
             h.o("circH_10").create(QStringLiteral("HeatingDistribution"), QStringLiteral("distH_12")).create(QStringLiteral("HeatingPump"), QStringLiteral("pumpH_13"), QStringLiteral("Heizkreispumpe"));
             h.b->create(QStringLiteral("DHWPumpType"), QStringLiteral("pumpDHWType_35"));
             h.o("distDHW_30").create(QStringLiteral("DHWPump"), QStringLiteral("pumpDHW_35"), QStringLiteral("Zirkulationspumpe")).assignType(QStringLiteral("pumpDHWType_35"));
             h.o("wstor_41").set(QStringLiteral("PumpPower"), 30.0F);
             h.o("wstor_41").set(QStringLiteral("PumpPowerStandard"), false);
         }},
        {"an office zone: typed heating and circulation pumps with every field empty",
         [](House& h) {
             h.o("z_4").set(QStringLiteral("UsageProfile"), QStringLiteral("n01_SingleOffice"));
             h.b->create(QStringLiteral("HeatingPumpType"), QStringLiteral("pumpHType_13"));
             h.o("circH_10").create(QStringLiteral("HeatingDistribution"), QStringLiteral("distH_12")).create(QStringLiteral("HeatingPump"), QStringLiteral("pumpH_13"), QStringLiteral("Heizkreispumpe")).assignType(QStringLiteral("pumpHType_13"));
             h.b->create(QStringLiteral("DHWPumpType"), QStringLiteral("pumpDHWType_35"));
             h.o("distDHW_30").create(QStringLiteral("DHWPump"), QStringLiteral("pumpDHW_35"), QStringLiteral("Zirkulationspumpe")).assignType(QStringLiteral("pumpDHWType_35"));
         }},
        {"district heating, gas store, ventilation unit",
         [](House& h) {
             KernelObject& hu = h.b->create(QStringLiteral("HeatingUnit"), QStringLiteral("unitH_70"));
             KernelObject& dh = hu.create(QStringLiteral("HeatGenerator11"), QStringLiteral("hgen11_71"), QStringLiteral("Fernwärme"));
             dh.set(QStringLiteral("Carrier"), QStringLiteral("id_HeatPlant_Fossil"));
             h.b->create(QStringLiteral("DHWGeneratorType3"), QStringLiteral("wgen3Type_62"));
             KernelObject& gs = h.o("unitDHW_40").create(QStringLiteral("DHWGenerator3"), QStringLiteral("wgen3_62"));
             gs.set(QStringLiteral("Carrier"), QStringLiteral("id_NaturalGas"));
             gs.assignType(QStringLiteral("wgen3Type_62"));
             h.b->create(QStringLiteral("AirHandlingUnitRes"), QStringLiteral("unitAC_80")).set(QStringLiteral("PreHeating"), true);
         }},
        {"heat pump, solar fields, sorption heat pump, CHP with network losses",
         [](House& h) {
             KernelObject& u = h.o("unitH_20");
             u.create(QStringLiteral("HeatGenerator8"), QStringLiteral("hgen8_23")).set(QStringLiteral("Carrier"), QStringLiteral("id_Electrical"));
             KernelObject& combi = u.create(QStringLiteral("HeatGenerator5"), QStringLiteral("hgen5_24"));
             combi.set(QStringLiteral("CollectorArea"), 10.0F);
             combi.set(QStringLiteral("CollectorYield"), 350.0F);
             h.o("unitDHW_40").create(QStringLiteral("DHWGenerator4"), QStringLiteral("wgen4_43"), QStringLiteral("Solaranlage"));
             u.create(QStringLiteral("HeatGenerator23"), QStringLiteral("hgen23_25")).set(QStringLiteral("Carrier"), QStringLiteral("id_NaturalGas"));
             KernelObject& chp = u.create(QStringLiteral("HeatGenerator7"), QStringLiteral("hgen7_26"));
             chp.set(QStringLiteral("Carrier"), QStringLiteral("id_NaturalGas"));
             chp.set(QStringLiteral("NetworkLosses"), 5.0F);
         }},
        {"a hot-water boiler without standby loss",
         [](House& h) { h.o("wgen5_42").set(QStringLiteral("StandbyLossStandard"), true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        House h(0, 16, 0);
        c.add(h);
        h.sink.seen.clear();
        h.sink.fallbacks.clear();
        h.nav.GetCalculationEngine().Calculate(*h.b);
        // object/input|entry; the warning's entry is the object's display name, the input in German
        // and the warning's text
        QStringList listed;
        for (auto it = h.b->results().cbegin(); it != h.b->results().cend(); ++it)
            if (it.key().startsWith(QLatin1String("LossFree|")) && it.value().computed)
                listed << it.key().section(QLatin1Char('|'), 1) + QLatin1Char('|') + it.value().text;
        QStringList warned;
        for (const QString& w : h.sink.fallbacks) {
            const QString qualifier = w.section(QLatin1Char('|'), 0, 0);
            const KernelObject& o = h.b->object(qualifier.section(QLatin1Char('/'), 0, 0));
            warned << qualifier + QLatin1Char('|') + calc::plantObjectName(o) + QStringLiteral(" (") +
                          calc::fallbackInputName(qualifier.section(QLatin1Char('/'), 1)) + QStringLiteral("): ") + w.section(QLatin1Char('|'), 1);
        }
        warned.removeDuplicates();
        warned.sort();
        listed.sort();
        ASSERT_FALSE(warned.isEmpty());
        EXPECT_EQ(listed.join('\n').toStdString(), warned.join('\n').toStdString());
        EXPECT_EQ(calc::lossFreeItems(*h.b).size(), warned.size());
        for (const QString& line : calc::lossFreeItems(*h.b))
            EXPECT_FALSE(line.contains(QLatin1Char('['))) << line.toStdString(); // no kernel names
    }
    // the hot-water boiler without standby loss is listed; a pump by its description, the input in German
    House h(0, 16, 0);
    h.o("wgen5_42").set(QStringLiteral("StandbyLossStandard"), true);
    h.o("distDHW_30").create(QStringLiteral("DHWPump"), QStringLiteral("pumpDHW_35"), QStringLiteral("Zirkulationspumpe"));
    h.nav.GetCalculationEngine().Calculate(*h.b);
    EXPECT_TRUE(calc::lossFreeItems(*h.b, &h.o("wgen5_42")).join('\n').contains(QStringLiteral("(Bereitschaftsverlust): Bereitschaftsverlust fehlt, Kessel ohne Bereitschaftsverlust")));
    EXPECT_TRUE(calc::lossFreeItems(*h.b, &h.o("pumpDHW_35")).contains(QStringLiteral("Zirkulationspumpe (Leistung): Pumpenleistung fehlt, Pumpe ohne Hilfsenergie")));
}
