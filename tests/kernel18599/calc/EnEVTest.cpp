// The kernel's EnEV operations on a small house with figures worked out by hand: the reference
// envelope, HT' and its limits, Q_p,ref of the reference plant, the permitted values by level,
// KfW levels and the one-zone simplified procedure.
#include "kernel18599/calc/KernelEnEV.h"
#include "kernel18599/calc/KernelPlant.h"
#include "kernel18599/model/KernelNavigator.h"
#include "shell/base/ResourcePaths.h"
#include "shell/datamodule/InitDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace wb::kernel;

namespace {

struct Kernel {
    KernelNavigator nav;
    KernelEnEV13 enev;
    Kernel()
    {
        calc::installKernelCalculation();
        calc::installEnEVCalculation();
        const QString dir = wb::resourceDir();
        EXPECT_EQ(nav.InitCalculationEngine(dir, 0, wb::shell::kernelDatabasePassword(nullptr, dir)), 0) << nav.LastError().toStdString();
        enev.Attach(nav);
    }
    ICalculationEngine& engine() { return nav.GetCalculationEngine(); }
};

// V_e 500 m³ (A_N 160 m²), NGF 150 m²: wall 100 m² (U 0.30) with a window 20 m² (U 1.1), roof 80 m²
// (U 0.18, flat), floor on ground 80 m² (U 0.30, F_x 0.6), ΔU_WB 0.05; a gas boiler of η 0.9.
std::unique_ptr<KernelBuilding> house(Kernel& k, float wallU = 0.30F)
{
    auto b = k.engine().CreateBuilding(QStringLiteral("Haus"));
    b->set(QStringLiteral("Residential"), true);
    KernelObject& z = b->create(QStringLiteral("Zone"), QStringLiteral("z_4"), QStringLiteral("Haus"));
    z.set(QStringLiteral("UsageProfile"), QStringLiteral("w01_ResidentialBuilding_EFH"));
    z.set(QStringLiteral("NetFloorArea"), 150.0F);
    z.set(QStringLiteral("Volume"), 500.0F);
    z.set(QStringLiteral("NetVolume"), 380.0F);
    z.set(QStringLiteral("AirChange"), 0.6F);
    z.set(QStringLiteral("DHWDemand"), 40.0F);
    const auto component = [&](const char* name, float A, float U, float tilt, int boundary, float fx) -> KernelObject& {
        KernelObject& c = z.create(QStringLiteral("Component"), QString::fromLatin1(name));
        c.set(QStringLiteral("Area"), A);
        c.set(QStringLiteral("U"), U);
        c.set(QStringLiteral("Tilt"), tilt);
        c.set(QStringLiteral("Orientation"), tilt > 45 ? 1 : 0);
        c.set(QStringLiteral("BoundaryKind"), boundary);
        c.set(QStringLiteral("Fx"), fx);
        return c;
    };
    KernelObject& wall = component("b_1", 100, wallU, 90, 0, 1);
    KernelObject& w = wall.create(QStringLiteral("Window"), QStringLiteral("f_2"));
    w.set(QStringLiteral("Area"), 20.0F);
    w.set(QStringLiteral("U"), 1.1F);
    w.set(QStringLiteral("Orientation"), 1);
    component("b_3", 80, 0.18F, 0, 0, 1);
    component("b_5", 80, 0.30F, 0, 1, 0.6F);
    KernelObject& c = b->create(QStringLiteral("HeatingCircuit"), QStringLiteral("circH_10"));
    KernelObject& e = c.create(QStringLiteral("HeatEmission1"), QStringLiteral("emisH1_11"));
    e.setZoneShare(QStringLiteral("z_4"), 1.0F);
    for (const char* a : {"EtaL", "EtaC", "EtaB", "Fhydr"})
        e.set(QString::fromLatin1(a), 1.0F);
    KernelObject& u = b->create(QStringLiteral("HeatingUnit"), QStringLiteral("unitH_20"));
    KernelObject& g = u.create(QStringLiteral("HeatGenerator1"), QStringLiteral("hgen1_21"));
    g.set(QStringLiteral("Carrier"), QStringLiteral("id_NaturalGas"));
    g.set(QStringLiteral("Efficiency"), 0.9F);
    return b;
}

double qhb(const KernelBuilding& b)
{
    return b.object(QStringLiteral("z_4")).series(QStringLiteral("QhbTotal")).Annual();
}

} // namespace

TEST(KernelEnEV, ReferenceEnvelopeAndPrimaryEnergyAgainstTheHandFigures)
{
    Kernel k;
    auto b = house(k);
    auto ref = k.engine().CreateBuilding(QStringLiteral("Referenz"));
    k.enev.CalculateEnEV(*b, *ref);

    // H_T = 0.30·80 + 1.1·20 + 0.18·80 + 0.6·0.30·80 + 0.05·260 = 87.8 W/K over A = 260 m²
    EXPECT_NEAR(b->single(QStringLiteral("HTActual")), 87.8, 87.8e-3);
    EXPECT_NEAR(b->single(QStringLiteral("MeanValueActual"), QStringLiteral("HT")), 87.8 / 260, 1e-3 * 87.8 / 260);
    // reference: 0.28·80 + 1.3·20 + 0.20·80 + 0.6·0.35·80 + 0.05·260 = 94.2 W/K
    EXPECT_NEAR(ref->single(QStringLiteral("HTActual")), 94.2, 94.2e-3);
    EXPECT_NEAR(ref->single(QStringLiteral("MeanValueActual"), QStringLiteral("HT")), 94.2 / 260, 1e-3 * 94.2 / 260);
    EXPECT_FLOAT_EQ(b->single(QStringLiteral("NetFloorArea")), 160.0F); // A_N = 0.32 V_e
    EXPECT_FLOAT_EQ(b->single(QStringLiteral("MeanValuePermitted"), QStringLiteral("HT")), 0.40F); // detached, A_N ≤ 350

    // reference plant without a heating load (no design temperature): the condensing boiler has no
    // nominal power, so neither the directive's efficiencies; loss-free, listed, its figures not
    // computed; f_p 1.1
    const KernelObject& boiler = ref->object(QStringLiteral("hgen1_ref"));
    for (const char* a : {"NominalPower", "EfficiencyFull", "EfficiencyPart", "StandbyLoss70", "AuxiliaryPower"})
        EXPECT_FALSE(boiler.hasValue(QString::fromLatin1(a))) << a;
    EXPECT_TRUE(calc::lossFreeItems(*ref, &boiler).join('\n').contains(QStringLiteral("(Nutzungsgrad): Nutzungsgrad fehlt, 1 angenommen")));
    const double qw = 40.0 * 150 / 1000 * 365;
    const double qpRef = 1.1 * (qhb(*ref) + qw);
    EXPECT_NEAR(ref->summary(QStringLiteral("PrimaryEnergy")).Total().Annual(), qpRef, 0.005 * qpRef);
    EXPECT_NEAR(b->single(QStringLiteral("QpReference")), qpRef, 0.005 * qpRef);
    EXPECT_FLOAT_EQ(b->single(QStringLiteral("QpPermitted")), b->single(QStringLiteral("QpReference")));
    // the building: the gas boiler η 0.9 on its heating (it has no hot-water plant)
    const double qp = 1.1 * qhb(*b) / 0.9;
    EXPECT_NEAR(b->single(QStringLiteral("QpActual")), qp, 0.005 * qp);
    EXPECT_LT(qhb(*b), qhb(*ref)); // the better envelope needs less
    EXPECT_EQ(b->integer(QStringLiteral("RequirementIndicator")), qp <= qpRef ? 1 : 0);
    // the reference keeps the building's zones and objects apart: its own plant, the same names of the envelope
    EXPECT_NE(ref->tryObject(QStringLiteral("hgen1_ref")), nullptr);
    EXPECT_EQ(ref->tryObject(QStringLiteral("hgen1_21")), nullptr);
    EXPECT_TRUE(ref->getBool(QStringLiteral("Reference")));
}

// Monthly final energy of a condensing boiler of nominal power pn (kW) at the boiler directive's
// minimum efficiencies, (91 + log10 P_n) % at nominal output and (97 + log10 P_n) % at 30 % load,
// between them by the load ratio Q/(P_n·t).
double condensingFinal(double q, double pn, double hours)
{
    const double x = std::clamp((q / (pn * hours) - 0.3) / 0.7, 0.0, 1.0);
    const double full = (91 + std::log10(pn)) / 100, part = (97 + std::log10(pn)) / 100;
    return q / (part + (full - part) * x);
}

// With the zone's design temperature the reference's condensing boiler is sized to the reference
// zone's heating load and counts the directive's efficiencies at that power, for heating (the months
// with demand, 24 h a day) and hot water (every day); what it has no standard for stays not computed.
TEST(KernelEnEV, TheReferenceBoilerIsSizedToTheHeatingLoad)
{
    Kernel k;
    auto b = house(k);
    b->object(QStringLiteral("z_4")).set(QStringLiteral("DesignTemperature"), -12.0F);
    auto ref = k.engine().CreateBuilding(QStringLiteral("Referenz"));
    k.enev.CalculateEnEV(*b, *ref);
    const KernelObject& rz = ref->object(QStringLiteral("z_4"));
    const KernelObject& boiler = ref->object(QStringLiteral("hgen1_ref"));
    const double pn = rz.single(QStringLiteral("HeatingLoad"));
    ASSERT_GT(pn, 4.0);
    EXPECT_FLOAT_EQ(boiler.effective(QStringLiteral("NominalPower")).toFloat(), float(pn));
    EXPECT_NEAR(boiler.effective(QStringLiteral("EfficiencyFull")).toDouble(), (91 + std::log10(pn)) / 100, 1e-6);
    EXPECT_NEAR(boiler.effective(QStringLiteral("EfficiencyPart")).toDouble(), (97 + std::log10(pn)) / 100, 1e-6);
    EXPECT_FLOAT_EQ(boiler.effective(QStringLiteral("FlowTemperature")).toFloat(), 55.0F);
    EXPECT_FLOAT_EQ(boiler.effective(QStringLiteral("ReturnTemperature")).toFloat(), 45.0F);
    EXPECT_FALSE(boiler.hasValue(QStringLiteral("StandbyLoss70")));
    EXPECT_FALSE(boiler.hasValue(QStringLiteral("AuxiliaryPower")));

    double final = 0, useful = 0;
    for (int m = 0; m < 12; ++m) {
        const double hours = 24 * calc::kDaysOfMonth[std::size_t(m)];
        const double qh = rz.series(QStringLiteral("QhbTotal")).Month(m), qw = 40.0 * 150 / 1000 * calc::kDaysOfMonth[std::size_t(m)];
        final += (qh > 0 ? condensingFinal(qh, pn, hours) : 0) + condensingFinal(qw, pn, hours);
        useful += qh + qw;
    }
    EXPECT_GT(final, useful * 1.01);
    EXPECT_NEAR(ref->summary(QStringLiteral("PrimaryEnergy")).Total().Annual(), 1.1 * final, 0.005 * 1.1 * final);
    // the boiler's daily loss over both services
    const double covered = boiler.series(QStringLiteral("ComponentSeries"), QStringLiteral("HeatCovered")).Annual();
    EXPECT_NEAR(boiler.series(QStringLiteral("ComponentSeries"), QStringLiteral("DailyLoss")).Annual(), (final - covered) / 365, 0.01);
    // the actual building's boiler keeps its own efficiency
    EXPECT_FALSE(b->object(QStringLiteral("hgen1_21")).hasValue(QStringLiteral("EfficiencyFull")));
}

// Every object the reference plant consists of carries a display name, never its kernel name.
TEST(KernelEnEV, TheReferencePlantObjectsHaveDisplayNames)
{
    Kernel k;
    auto b = house(k);
    auto ref = k.engine().CreateBuilding(QStringLiteral("Referenz"));
    k.enev.CalculateEnEV(*b, *ref);
    std::function<void(const KernelObject&)> named = [&](const KernelObject& o) {
        EXPECT_FALSE(o.description().trimmed().isEmpty()) << o.name().toStdString();
        EXPECT_NE(o.description(), o.name());
        for (const QString& kind : o.listKinds())
            for (const auto& c : o.list(kind))
                named(*c);
    };
    int plant = 0;
    for (const QString& kind : ref->listKinds())
        if (kind != QLatin1String("Zone"))
            for (const auto& o : ref->list(kind)) {
                named(*o);
                ++plant;
            }
    EXPECT_GE(plant, 4); // the heating and hot-water circuits and units
    EXPECT_EQ(ref->object(QStringLiteral("hgen1_ref")).description(), QStringLiteral("Brennwertkessel (verbessert), Heizöl EL, Referenz"));
}

// The reference's airtightness is category I's standard n50 whatever the building's: without a
// ventilation system 2 h⁻¹, with one (a non-residential zone's supply air) 1 h⁻¹.
TEST(KernelEnEV, TheReferenceTakesAirtightnessCategoryI)
{
    Kernel k;
    const struct {
        bool residential;
        float airFlow;
        double n50;
    } cases[] = {{true, 0, 2.0}, {true, 300, 2.0}, {false, 300, 1.0}};
    for (const auto& c : cases) {
        auto b = house(k);
        b->set(QStringLiteral("Residential"), c.residential);
        KernelObject& z = b->object(QStringLiteral("z_4"));
        if (!c.residential)
            z.set(QStringLiteral("UsageProfile"), QStringLiteral("n01_SingleOffice"));
        z.clear(QStringLiteral("AirChange"));
        z.set(QStringLiteral("InfiltrationCategory"), 0); // measured
        z.set(QStringLiteral("n50"), 0.6F);
        z.set(QStringLiteral("n50Standard"), false);
        if (c.airFlow > 0)
            z.set(QStringLiteral("MechanicalAirFlow"), c.airFlow);
        auto ref = k.engine().CreateBuilding(QStringLiteral("Referenz"));
        k.enev.CalculateEnEV(*b, *ref);
        const KernelObject& rz = ref->object(QStringLiteral("z_4"));
        const std::string what = (c.residential ? "residential" : "office") + std::string(" air ") + std::to_string(c.airFlow);
        EXPECT_EQ(rz.getInt(QStringLiteral("InfiltrationCategory")), 1) << what;
        EXPECT_FALSE(rz.isSet(QStringLiteral("n50"))) << what;
        EXPECT_DOUBLE_EQ(rz.effective(QStringLiteral("n50")).toDouble(), c.n50) << what;
        EXPECT_FLOAT_EQ(z.effective(QStringLiteral("n50")).toFloat(), 0.6F) << what; // the building's own
    }
}

// The residential reference ventilates by an exhaust system: the building's heat recovery does not
// carry over, so its reference is the one of the same house without the system.
TEST(KernelEnEV, TheReferenceTakesNoHeatRecovery)
{
    Kernel k;
    auto plain = house(k);
    auto plainRef = k.engine().CreateBuilding(QStringLiteral("Referenz"));
    k.enev.CalculateEnEV(*plain, *plainRef);
    auto b = house(k);
    KernelObject& z = b->object(QStringLiteral("z_4"));
    z.set(QStringLiteral("MechanicalAirFlow"), 0.4F * 380);
    z.set(QStringLiteral("HeatRecovery"), 0.8F);
    auto ref = k.engine().CreateBuilding(QStringLiteral("Referenz"));
    k.enev.CalculateEnEV(*b, *ref);
    const KernelObject& rz = ref->object(QStringLiteral("z_4"));
    EXPECT_FALSE(rz.isSet(QStringLiteral("MechanicalAirFlow")));
    EXPECT_FALSE(rz.isSet(QStringLiteral("HeatRecovery")));
    EXPECT_DOUBLE_EQ(qhb(*ref), qhb(*plainRef));
    EXPECT_LT(qhb(*b), qhb(*plain)); // the building's recovery lowers its own demand
}

TEST(KernelEnEV, PermittedValuesByLevelModernisationAndBuildingType)
{
    Kernel k;
    struct Case {
        int level;
        bool existing;
        int type;
        double qpFactor;   // QpPermitted / Q_p,ref
        double htLimit;    // HT' permitted; < 0: the reference's HT'
    } cases[] = {
        {0, false, 0, 1.0, 0.40},
        {1, false, 0, 0.75, -1},          // 2016: not above the reference's 0.3623
        {0, true, 0, 1.4, 0.56},          // 40 % more for the modernised building
        {0, false, 1, 1.0, 0.45},
        {1, false, 2, 0.75, -1},          // 0.65 above the reference's: the reference's
        {0, false, 3, 1.0, 0.65},
    };
    for (const Case& c : cases) {
        auto b = house(k);
        b->set(QStringLiteral("EnEVLevel"), c.level);
        b->set(QStringLiteral("ExistingBuilding"), c.existing);
        b->set(QStringLiteral("BuildingType"), c.type);
        auto ref = k.engine().CreateBuilding(QStringLiteral("Referenz"));
        k.enev.CalculateEnEV(*b, *ref);
        const std::string what = "level " + std::to_string(c.level) + " existing " + std::to_string(c.existing) +
                                 " type " + std::to_string(c.type);
        EXPECT_FLOAT_EQ(b->single(QStringLiteral("QpPermitted")), float(c.qpFactor * b->single(QStringLiteral("QpReference")))) << what;
        const double limit = c.htLimit < 0 ? 94.2 / 260 : c.htLimit;
        EXPECT_NEAR(b->single(QStringLiteral("MeanValuePermitted"), QStringLiteral("HT")), limit, 1e-4) << what;
    }
    // a wall of U 0.5 leaves HT' above 0.40: requirement not met whatever Q_p does
    auto poor = house(k, 0.9F);
    auto ref = k.engine().CreateBuilding(QStringLiteral("Referenz"));
    k.enev.CalculateEnEV(*poor, *ref);
    EXPECT_GT(poor->single(QStringLiteral("MeanValueActual"), QStringLiteral("HT")), 0.40F);
    EXPECT_EQ(poor->integer(QStringLiteral("RequirementIndicator")), 0);
}

TEST(KernelEnEV, KfWLevelsFromTheReferenceFigures)
{
    struct Case {
        double qp, ht;
        bool existing;
        int level;
    } cases[] = {
        {0.39, 0.50, false, 40}, {0.39, 0.60, false, 55}, {0.60, 0.80, false, 70}, {0.80, 0.80, false, 0},
        {0.80, 0.99, true, 85},  {1.10, 1.20, true, 115}, {1.20, 1.00, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(calc::kfwLevel(c.qp * 100, 100, c.ht * 0.4, 0.4, c.existing), c.level) << c.qp << " " << c.ht;
    EXPECT_EQ(calc::kfwLevel(10, 0, 0.1, 0.4, false), 0); // no reference figures
}

TEST(KernelEnEV, SimplifiedProcedureTakesTheUsageAndReducesTheReference)
{
    Kernel k;
    auto b = house(k);
    b->set(QStringLiteral("Residential"), false);
    b->set(QStringLiteral("SimplifiedProcedure"), true);
    b->set(QStringLiteral("SimpleUsage"), 0); // office
    auto ref = k.engine().CreateBuilding(QStringLiteral("Referenz"));
    k.enev.CalculateEnEV(*b, *ref);
    EXPECT_TRUE(b->flag(QStringLiteral("SimplifiedDone")));
    EXPECT_EQ(b->object(QStringLiteral("z_4")).getText(QStringLiteral("UsageProfile")), QStringLiteral("n01_SingleOffice"));
    EXPECT_FLOAT_EQ(b->object(QStringLiteral("z_4")).getFloat(QStringLiteral("DHWDemand")), 0.0F);
    EXPECT_FLOAT_EQ(b->single(QStringLiteral("QpPermitted")), 0.9F * b->single(QStringLiteral("QpReference")));

    // school with showers: 250 Wh/(m²d); restaurant: 1.5 kWh per seat and day on the served area
    struct Case {
        int usage;
        bool showers;
        float persons;
        float demand;
    } cases[] = {{3, true, 0, 250}, {3, false, 0, 85}, {4, false, 0, 250}, {2, false, 30, 1500.0F * 30 / 150}};
    for (const Case& c : cases) {
        auto s = house(k);
        s->set(QStringLiteral("SimpleUsage"), c.usage);
        s->set(QStringLiteral("Showers"), c.showers);
        s->set(QStringLiteral("PersonCount"), c.persons);
        ASSERT_TRUE(calc::applySimplifiedProcedure(*s)) << c.usage;
        EXPECT_FLOAT_EQ(s->object(QStringLiteral("z_4")).getFloat(QStringLiteral("DHWDemand")), c.demand) << c.usage;
    }
    // a usage the procedure does not cover, or two zones: not carried out
    auto other = house(k);
    other->set(QStringLiteral("SimplifiedProcedure"), true);
    other->set(QStringLiteral("SimpleUsage"), 9);
    auto ref2 = k.engine().CreateBuilding(QStringLiteral("Referenz"));
    k.enev.CalculateEnEV(*other, *ref2);
    EXPECT_FALSE(other->flag(QStringLiteral("SimplifiedDone")));
    auto two = house(k);
    two->create(QStringLiteral("Zone"), QStringLiteral("z_5"));
    EXPECT_FALSE(calc::applySimplifiedProcedure(*two));
}

TEST(KernelEnEV, SupplementNeedsTheEvaluation)
{
    Kernel k;
    Supplement2Calculator supplement;
    supplement.Attach(k.enev);
    auto b = house(k);
    EXPECT_THROW(supplement.Calculate(*b), KernelError);
    auto ref = k.engine().CreateBuilding(QStringLiteral("Referenz"));
    k.enev.CalculateEnEV(*b, *ref);
    supplement.Calculate(*b);
    EXPECT_TRUE(b->flag(QStringLiteral("SupplementDone")));
}

TEST(KernelEnEV, MeanUValuesOfTheZonesByRowAndGroup)
{
    Kernel k;
    auto b = house(k);
    b->set(QStringLiteral("Residential"), false);
    KernelObject& z = b->object(QStringLiteral("z_4"));
    z.set(QStringLiteral("UsageProfile"), QStringLiteral("n01_SingleOffice")); // 21 °C: the warm group
    KernelObject& roof = b->object(QStringLiteral("b_3"));
    KernelObject& dome = roof.create(QStringLiteral("Window"), QStringLiteral("f_9"));
    dome.set(QStringLiteral("Area"), 2.0F);
    dome.set(QStringLiteral("Count"), 2);
    dome.set(QStringLiteral("U"), 2.0F);
    dome.set(QStringLiteral("Tilt"), 0.0F);
    const auto mean = [&](const char* key) { return b->single(QStringLiteral("MeanU"), QString::fromLatin1(key)); };

    EXPECT_TRUE(calc::evaluateMeanUValues(*b, *k.engine().Database()));
    // opaque: (0.30·80 + 0.18·76 + 0.6·0.30·80) / 236; windows 1.1; the roof's domes 2.0 on 4 m²
    EXPECT_NEAR(mean("U1"), (0.30 * 80 + 0.18 * 76 + 0.6 * 0.30 * 80) / 236, 1e-5);
    EXPECT_FLOAT_EQ(mean("A1"), 236.0F);
    EXPECT_FLOAT_EQ(mean("U2"), 1.1F);
    EXPECT_FLOAT_EQ(mean("U4"), 2.0F);
    EXPECT_FLOAT_EQ(mean("A4"), 4.0F);
    EXPECT_FLOAT_EQ(mean("A5"), 0.0F); // no zone of 12 to 19 °C
    EXPECT_FLOAT_EQ(mean("Max1"), 0.35F);
    EXPECT_FLOAT_EQ(mean("Max5"), 0.50F);
    EXPECT_FLOAT_EQ(mean("Met"), 1.0F);
    // from 2016 the domes' 2.0 against 2.5 still hold, the windows' 1.1 against 1.5; a dome of 2.8 not
    b->set(QStringLiteral("EnEVLevel"), 1);
    dome.set(QStringLiteral("U"), 2.8F);
    EXPECT_FALSE(calc::evaluateMeanUValues(*b, *k.engine().Database()));
    EXPECT_FLOAT_EQ(mean("Max4"), 2.5F);
    // in the EnEV calculation the non-residential requirement takes the mean values in
    auto ref = k.engine().CreateBuilding(QStringLiteral("Referenz"));
    k.enev.CalculateEnEV(*b, *ref);
    EXPECT_EQ(b->integer(QStringLiteral("RequirementIndicator")), 0);
}

TEST(KernelEnEV, OperationsOfTheChainsByLevel)
{
    Kernel k;
    Supplement2Calculator supplement;
    supplement.Attach(k.enev);
    auto b = house(k);
    auto ref = calc::CalculateEnEV2016(k.enev, k.engine(), *b);
    ASSERT_NE(ref, nullptr);
    EXPECT_TRUE(ref->getBool(QStringLiteral("Reference")));
    EXPECT_FLOAT_EQ(b->single(QStringLiteral("QpPermitted")), 0.75F * b->single(QStringLiteral("QpReference")));
    EXPECT_THROW(calc::Supplement2014(supplement, *b), KernelError); // the level of the calculation
    EXPECT_EQ(calc::Supplement2016(supplement, *b), 0);
    auto kfw = calc::CalculateKfW2016(k.enev, k.engine(), *b);
    EXPECT_FLOAT_EQ(b->single(QStringLiteral("QpPermitted")), b->single(QStringLiteral("QpReference")));

    // the references need the profile table; a zone's key is left to the balance, which calculates a
    // zone without one on the standard values and ends with the zone named for a key it lacks
    for (const char* key : {"", "n99_Unknown"}) {
        b->object(QStringLiteral("z_4")).set(QStringLiteral("UsageProfile"), QString::fromLatin1(key));
        EXPECT_NO_THROW(calc::UpdateReferences(k.engine(), *b)) << key;
    }
    EXPECT_THROW(k.engine().Calculate(*b), KernelError);
    b->object(QStringLiteral("z_4")).set(QStringLiteral("UsageProfile"), QString());
    EXPECT_NO_THROW(k.engine().Calculate(*b));
}

// The non-residential reference lights its zones the reference way: direct/indirect rod fluorescent
// lamps by the tabular method, presence and daylight control by the zone's usage, whatever the
// building has; retail zones keep the building's lighting kind. Its Q_p takes the lighting's
// electricity in. Its windows keep the building's sun protection (the residential reference has none).
TEST(KernelEnEV, ReferenceLightingAndSunProtectionOfANonResidentialZone)
{
    Kernel k;
    // one office zone (2543 h day, 207 h night, Ē_m 500 lx, k_A 0.84, room index 0.9, F_t 0.7) with
    // an efficient domain: entered 5 W/m² of LED luminaires, direct, presence and daylight control
    const auto office = [&k](const char* usage, bool lit) {
        auto b = house(k);
        b->set(QStringLiteral("Residential"), false);
        KernelObject& z = b->object(QStringLiteral("z_4"));
        z.set(QStringLiteral("UsageProfile"), QString::fromLatin1(usage));
        b->object(QStringLiteral("f_2")).set(QStringLiteral("Fc"), 0.5F);
        if (lit) {
            KernelObject& d = z.create(QStringLiteral("LightingDomain"), QStringLiteral("ld_7"), QStringLiteral("Büro"));
            d.set(QStringLiteral("Area"), 20.0F);
            d.set(QStringLiteral("Lighting"), 0);
            d.set(QStringLiteral("Lamp"), 3);
            d.set(QStringLiteral("PExternStandard"), false);
            d.set(QStringLiteral("PExtern"), 5.0F);
            d.set(QStringLiteral("PraeCon"), 1);
            d.set(QStringLiteral("DaylightCon"), 1);
            d.set(QStringLiteral("hSt"), 2.8F);
            d.set(QStringLiteral("hBr"), 0.9F);
            d.set(QStringLiteral("hR"), 5.0F);
            d.set(QStringLiteral("WindowShare"), 0.5F);
        }
        auto ref = k.engine().CreateBuilding(QStringLiteral("Referenz"));
        k.enev.CalculateEnEV(*b, *ref);
        return std::pair{std::move(b), std::move(ref)};
    };
    const auto [b, ref] = office("n01_SingleOffice", true);
    const KernelObject& d = ref->object(QStringLiteral("ld_7"));
    EXPECT_EQ(d.getInt(QStringLiteral("Lighting")), 1);
    EXPECT_EQ(d.getInt(QStringLiteral("Lamp")), 0);
    EXPECT_EQ(d.getInt(QStringLiteral("PraeCon")), 0);
    EXPECT_EQ(d.getInt(QStringLiteral("DaylightCon")), 4); // dimmed, not switching off
    EXPECT_FLOAT_EQ(ref->object(QStringLiteral("f_2")).getFloat(QStringLiteral("Fc")), 0.5F);
    EXPECT_FLOAT_EQ(ref->object(QStringLiteral("f_2")).getFloat(QStringLiteral("g")), 0.60F);
    // p = 0.049 W/(m²·lx) (direct/indirect at k 0.9) · 500 lx · 0.84 · 1.00; no presence control:
    // F = F_t; daylight control on the daylight area 20·2.5·(2.8 − 0.9)/5 = 19 m² (share 0.95) with
    // C_TL,Vers = 1 − 500/(0.15·0.5·20 000) = 2/3, so F_TL = 1/3 by day
    const double p = 0.049 * 500 * 0.84, e = p * 20 * (2543 * (0.95 / 3 + 0.05) + 207) * 0.7 / 1000;
    EXPECT_NEAR(d.single(QStringLiteral("SpecificPower")), p, 1e-4 * p);
    EXPECT_NEAR(d.series(QStringLiteral("Energy")).Annual(), e, 1e-4 * e);
    EXPECT_NEAR(b->object(QStringLiteral("ld_7")).single(QStringLiteral("SpecificPower")), 5.0, 1e-6); // the building's own
    const double fEl = calc::primaryFactor(*k.engine().Database(), *ref, QStringLiteral("id_Electrical"));
    const KernelEnergySummary& pe = ref->summary(QStringLiteral("PrimaryEnergy"));
    EXPECT_NEAR(pe.Service(QStringLiteral("Lighting")).Annual(), fEl * e, 1e-4 * fEl * e);

    // against the same office without lighting the reference's Q_p rises by the lighting's primary
    // energy, less the oil its heat saves the loss-free boiler
    const auto [dark, darkRef] = office("n01_SingleOffice", false);
    const double saved = 1.1 * (qhb(*darkRef) - qhb(*ref));
    EXPECT_GT(saved, 0);
    const double rise = b->single(QStringLiteral("QpReference")) - dark->single(QStringLiteral("QpReference"));
    EXPECT_NEAR(rise, fEl * e - saved, 1e-3 * fEl * e);
    EXPECT_FLOAT_EQ(b->single(QStringLiteral("QpReference")), float(pe.Total().Annual()));

    // a retail zone keeps the building's lighting (its power entered), the controls are manual
    const auto [shop, shopRef] = office("n06_Retail", true);
    const KernelObject& s = shopRef->object(QStringLiteral("ld_7"));
    EXPECT_EQ(s.getInt(QStringLiteral("Lighting")), 0);
    EXPECT_EQ(s.getInt(QStringLiteral("Lamp")), 3);
    EXPECT_EQ(s.getInt(QStringLiteral("PraeCon")), 0);
    EXPECT_EQ(s.getInt(QStringLiteral("DaylightCon")), 0);
    EXPECT_NEAR(s.single(QStringLiteral("SpecificPower")), 5.0, 1e-6);

    // the controls by usage: presence detectors in meeting, sanitary and circulation zones and sports
    // halls, daylight control in offices, meeting rooms, classrooms, canteens, reading rooms, sports
    // halls and laboratories, manual elsewhere
    struct Control {
        const char* usage;
        int presence, daylight;
    };
    for (const Control& c : {Control{"n04_Meeting", 1, 4}, Control{"n16_Sanitary", 1, 0}, Control{"n19_Circulation", 1, 0},
                             Control{"n31_SportsHall", 1, 4}, Control{"n08_Classroom", 0, 4}, Control{"n36_Laboratory", 0, 4},
                             Control{"n13_Restaurant", 0, 0}, Control{"n22_1_HallHeavyWork", 0, 0}, Control{"n07_RetailRefrigerated", 0, 0}}) {
        const auto [cb, cref] = office(c.usage, true);
        const KernelObject& cd = cref->object(QStringLiteral("ld_7"));
        EXPECT_EQ(cd.getInt(QStringLiteral("PraeCon")), c.presence) << c.usage;
        EXPECT_EQ(cd.getInt(QStringLiteral("DaylightCon")), c.daylight) << c.usage;
    }

    // the residential reference has no sun protection
    auto house2 = house(k);
    house2->object(QStringLiteral("f_2")).set(QStringLiteral("Fc"), 0.5F);
    auto houseRef = k.engine().CreateBuilding(QStringLiteral("Referenz"));
    k.enev.CalculateEnEV(*house2, *houseRef);
    EXPECT_FLOAT_EQ(houseRef->object(QStringLiteral("f_2")).getFloat(QStringLiteral("Fc")), 1.0F);
}

// The non-residential reference ventilates a zone the building ventilates mechanically with a system
// of the building's kind: supply and exhaust fans of 1.5 and 1.0 kW/(m³/s) with heat recovery 0.6, or
// an exhaust fan of 1.0 kW/(m³/s) without, on the zone's air flow (600 m³/h) over the office profile's
// air-handling hours (05:00-18:00 on 250 days: 3250 h), all year when not switched off outside the use
// time. The building's own recovery does not carry over; a zone without mechanical air gets no fans.
TEST(KernelEnEV, ReferenceAirHandlingOfAMechanicallyVentilatedZone)
{
    Kernel k;
    struct Case {
        const char* name;
        float flow, recovery; // the building's zone (recovery < 0: none entered)
        bool exhaustOnly, offOutsideUse;
        double eta, watts, hours; // the reference's recovery, fan power (W) and fan hours
    };
    const Case cases[] = {
        {"supply and exhaust, off outside use", 600, 0.8F, false, true, 0.6, 600 * 2.5 / 3.6, 3250},
        {"supply and exhaust without recovery, all year", 600, -1, false, false, 0.6, 600 * 2.5 / 3.6, 8760},
        {"exhaust only", 600, -1, true, true, 0.0, 600 * 1.0 / 3.6, 3250},
        {"no mechanical air", 0, 0.8F, false, true, 0.0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = house(k);
        b->set(QStringLiteral("Residential"), false);
        KernelObject& z = b->object(QStringLiteral("z_4"));
        z.set(QStringLiteral("UsageProfile"), QStringLiteral("n01_SingleOffice"));
        if (c.flow > 0)
            z.set(QStringLiteral("MechanicalAirFlow"), c.flow);
        if (c.recovery >= 0)
            z.set(QStringLiteral("HeatRecovery"), c.recovery);
        z.set(QStringLiteral("ExhaustOnly"), c.exhaustOnly);
        z.set(QStringLiteral("AirExchange"), c.offOutsideUse);
        auto ref = k.engine().CreateBuilding(QStringLiteral("Referenz"));
        k.enev.CalculateEnEV(*b, *ref);

        const KernelObject& rz = ref->object(QStringLiteral("z_4"));
        EXPECT_NEAR(rz.getFloat(QStringLiteral("HeatRecovery")), c.eta, 1e-6);
        EXPECT_NEAR(rz.series(QStringLiteral("HVMechanical"), QStringLiteral("Usage")).Month(0), 0.34 * c.flow * (1 - c.eta), 1e-3);
        const KernelObject* unit = ref->tryObject(QStringLiteral("unitAC_ref_z_4"));
        const double fans = c.watts * c.hours / 1000; // kWh/a
        const KernelEnergySummary& fe = ref->summary(QStringLiteral("FinalEnergy"));
        EXPECT_NEAR(fe.Service(QStringLiteral("Ventilation")).Annual(), fans, 1e-4 * fans + 1e-6);
        const double fEl = calc::primaryFactor(*k.engine().Database(), *ref, QStringLiteral("id_Electrical"));
        const KernelEnergySummary& pe = ref->summary(QStringLiteral("PrimaryEnergy"));
        EXPECT_NEAR(pe.Service(QStringLiteral("Ventilation")).Annual(), fEl * fans, 1e-4 * fEl * fans + 1e-6);
        if (c.flow > 0) {
            ASSERT_NE(unit, nullptr);
            EXPECT_NEAR(unit->getFloat(QStringLiteral("AirFlow")), c.flow, 1e-3);
            EXPECT_NEAR(unit->getFloat(QStringLiteral("OperatingHours")), c.hours, 1e-3);
        } else {
            EXPECT_EQ(unit, nullptr);
        }
        // the building keeps its own air and recovery
        EXPECT_NEAR(b->object(QStringLiteral("z_4")).getFloat(QStringLiteral("HeatRecovery")), std::max(0.0F, c.recovery), 1e-6);
    }
}

// A non-residential zone heated to 12 to < 19 °C takes the reference values of its column: walls and
// roofs 0.35, windows 1.9, doors 2.9 W/(m²K), ΔU_WB 0.1; ground 0.35 and a construction's own
// reference U stay; at 19 °C and in a residential zone the ≥ 19 °C values hold.
TEST(KernelEnEV, ReferenceValuesOfANonResidentialZoneHeatedBelow19Degrees)
{
    Kernel k;
    struct Case {
        const char* name;
        bool residential;
        float setPoint;
        double ht; // H_T,ref (W/K) by hand
    };
    // wall 80 m² net, window 20, roof 80, ground 80 (F_x 0.6), door 2 m² (reference 1.8), a wall of
    // 10 m² whose construction's U 0.5 is its reference; A = 272 m²
    const double warm = 0.28 * 80 + 1.3 * 20 + 0.20 * 80 + 0.6 * 0.35 * 80 + 1.8 * 2 + 0.5 * 10 + 0.05 * 272;
    const double cool = 0.35 * 80 + 1.9 * 20 + 0.35 * 80 + 0.6 * 0.35 * 80 + 2.9 * 2 + 0.5 * 10 + 0.1 * 272;
    const Case cases[] = {
        {"non-residential 17 °C", false, 17, cool},
        {"non-residential 12 °C", false, 12, cool},
        {"non-residential 19 °C", false, 19, warm},
        {"residential 17 °C", true, 17, warm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = house(k);
        b->set(QStringLiteral("Residential"), c.residential);
        KernelObject& z = b->object(QStringLiteral("z_4"));
        if (!c.residential)
            z.set(QStringLiteral("UsageProfile"), QStringLiteral("n01_SingleOffice"));
        z.set(QStringLiteral("UseUserProfile"), true);
        z.set(QStringLiteral("UPTempHSoll"), c.setPoint);
        for (const auto& [name, A, refU] : {std::tuple{"b_8", 2.0F, 1.8F}, std::tuple{"b_9", 10.0F, 0.5F}}) {
            KernelObject& e = z.create(QStringLiteral("Component"), QString::fromLatin1(name));
            e.set(QStringLiteral("Area"), A);
            e.set(QStringLiteral("U"), 1.0F);
            e.set(QStringLiteral("Tilt"), 90.0F);
            e.set(QStringLiteral("BoundaryKind"), 0);
            e.set(QStringLiteral("ReferenceU"), refU);
        }
        auto ref = k.engine().CreateBuilding(QStringLiteral("Referenz"));
        k.enev.CalculateEnEV(*b, *ref);
        EXPECT_NEAR(ref->single(QStringLiteral("HTActual")), c.ht, 1e-4 * c.ht);
        EXPECT_FLOAT_EQ(ref->object(QStringLiteral("f_2")).getFloat(QStringLiteral("g")), 0.60F);
    }
}

// The reference plant heats and supplies hot water to every zone in full: with two zones of
// different sizes Q_p,ref is f_p,oil · Σ (Q_h,b,ref + Q_w,b) of both (each zone's whole demand, not
// its floor-area share of it). An office the building supplies by a decentral hot-water system keeps
// a decentral (electric, loss-free) one in the reference while its demand is at most 200 Wh/(m²·d).
TEST(KernelEnEV, TheReferencePlantCoversEveryZoneInFull)
{
    Kernel k;
    struct Case {
        const char* name;
        bool decentral;
        float demand; // the office's hot water, Wh/(m²·d)
        bool electric; // the office's reference hot water by electricity
    };
    const Case cases[] = {
        {"central", false, 40, false},
        {"decentral", true, 40, true},
        {"decentral above 200 Wh/(m²d)", true, 250, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = house(k);
        b->set(QStringLiteral("Residential"), false);
        KernelObject& z = b->object(QStringLiteral("z_4"));
        z.set(QStringLiteral("UsageProfile"), QStringLiteral("n01_SingleOffice"));
        z.set(QStringLiteral("DHWDemand"), c.demand);
        KernelObject& z2 = b->create(QStringLiteral("Zone"), QStringLiteral("z_6"), QStringLiteral("Lager"));
        z2.set(QStringLiteral("UsageProfile"), QStringLiteral("n20_StorageTechnical"));
        z2.set(QStringLiteral("NetFloorArea"), 50.0F);
        z2.set(QStringLiteral("Volume"), 160.0F);
        z2.set(QStringLiteral("NetVolume"), 130.0F);
        z2.set(QStringLiteral("AirChange"), 0.5F);
        z2.set(QStringLiteral("DHWDemand"), 10.0F);
        KernelObject& w2 = z2.create(QStringLiteral("Component"), QStringLiteral("b_30"));
        w2.set(QStringLiteral("Area"), 60.0F);
        w2.set(QStringLiteral("U"), 0.3F);
        w2.set(QStringLiteral("Tilt"), 90.0F);
        w2.set(QStringLiteral("BoundaryKind"), 0);
        // the building's hot water of the office: electric, central or decentral
        KernelObject& wc = b->create(QStringLiteral("DHWCircuit"), QStringLiteral("circDHW_30"));
        wc.create(QStringLiteral("DHWEmission"), QStringLiteral("emisDHW_31")).setZoneShare(QStringLiteral("z_4"), 1.0F);
        wc.create(QStringLiteral("DHWDistribution"), QStringLiteral("distDHW_32")).set(QStringLiteral("Decentral"), c.decentral);
        b->create(QStringLiteral("DHWUnit"), QStringLiteral("unitDHW_33"))
            .create(QStringLiteral("DHWGenerator2"), QStringLiteral("wgen2_34"))
            .set(QStringLiteral("Carrier"), QStringLiteral("id_Electrical"));
        auto ref = k.engine().CreateBuilding(QStringLiteral("Referenz"));
        k.enev.CalculateEnEV(*b, *ref);
        const double fEl = calc::primaryFactor(*k.engine().Database(), *ref, QStringLiteral("id_Electrical"));
        double expected = 0;
        for (const char* zone : {"z_4", "z_6"}) {
            const KernelObject& rz = ref->object(QString::fromLatin1(zone));
            const double qh = rz.series(QStringLiteral("QhbTotal")).Annual();
            EXPECT_GT(qh, 0) << zone;
            // the zone's hot water in Wh/(m²·d) over the calendar days
            const double qw = rz.getFloat(QStringLiteral("DHWDemand")) * rz.getFloat(QStringLiteral("NetFloorArea")) / 1000 * 365;
            expected += 1.1 * qh + (c.electric && QByteArray(zone) == "z_4" ? fEl : 1.1) * qw;
        }
        EXPECT_NEAR(ref->summary(QStringLiteral("PrimaryEnergy")).Total().Annual(), expected, 0.005 * expected);
        EXPECT_EQ(ref->tryObject(QStringLiteral("wgen2_ref_dec")) != nullptr, c.electric);
    }
}

// A kernel file without the reference's air-handling or lighting-control table cannot build the
// reference of a non-residential zone that ventilates mechanically or has lighting: the error names
// the table.
TEST(KernelEnEV, TheNonResidentialReferenceNeedsItsTables)
{
    Kernel k;
    for (const char* table : {"ReferenceAirHandling", "ReferenceLightingControl"}) {
        SCOPED_TRACE(table);
        auto b = house(k);
        b->set(QStringLiteral("Residential"), false);
        KernelObject& z = b->object(QStringLiteral("z_4"));
        z.set(QStringLiteral("UsageProfile"), QStringLiteral("n01_SingleOffice"));
        if (QByteArray(table) == "ReferenceAirHandling")
            z.set(QStringLiteral("MechanicalAirFlow"), 600.0F);
        else
            z.create(QStringLiteral("LightingDomain"), QStringLiteral("ld_7")).set(QStringLiteral("Area"), 20.0F);
        // the shipped file but the one table
        std::vector<KernelTable> tables;
        for (const QString& name : k.engine().Database()->tableNames())
            if (name.compare(QString::fromLatin1(table), Qt::CaseInsensitive) != 0)
                tables.push_back(*k.engine().Database()->table(name));
        const auto lacking = KernelDatabase::fromTables(std::move(tables));
        auto ref = k.engine().CreateBuilding(QStringLiteral("Referenz"));
        try {
            calc::buildReferenceBuilding(*b, *ref, lacking.get());
            ADD_FAILURE() << "built without the table";
        } catch (const KernelError& e) {
            EXPECT_EQ(e.status(), KernelStatus::UnknownObject);
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(table))) << e.message().toStdString();
        }
        auto ok = k.engine().CreateBuilding(QStringLiteral("Referenz"));
        EXPECT_NO_THROW(calc::buildReferenceBuilding(*b, *ok, k.engine().Database().get()));
    }
}
