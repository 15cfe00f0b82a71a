// The residential DIN V 18599 chain on the fixture house: transfers, kernel run by mode and stage,
// results, live results and validation rows; cross-checks against the kernel, the hand figures and
// the DIN V 4108-6 calculation.
#include "calc4108/core/Calc4108.h"
#include "calc4108/core/HouseFixture.h"
#include "calc4108/core/ProjectFixture.h"
#include "window18599/calcnwg/NwgRules.h"
#include "window18599/calcwg/CalcFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

using namespace wbtest::calcwg;
using wb::kernel::KernelBuilding;
using wb::kernel::KernelObject;

namespace {

std::map<int, QJsonObject> byId(const QJsonArray& a, const char* key)
{
    std::map<int, QJsonObject> m;
    for (const QJsonValue& v : a)
        m[v.toObject()[QLatin1String(key)].toInt()] = v.toObject();
    return m;
}

// The house's zone built straight into a kernel building from the fixture's figures, as the
// transfer has to hand it over.
void expectedZone(KernelBuilding& b, const QJsonObject& h)
{
    const double Ve = h["zone"].toObject()["Volumen"].toDouble();
    b.set(QStringLiteral("Residential"), true);
    KernelObject& z = b.create(QStringLiteral("Zone"), QStringLiteral("z_4"));
    z.set(QStringLiteral("UsageProfile"), QStringLiteral("w01_ResidentialBuilding_EFH"));
    z.set(QStringLiteral("Residential"), true);
    z.set(QStringLiteral("NetFloorArea"), float(0.32 * Ve));
    z.set(QStringLiteral("Volume"), float(Ve));
    z.set(QStringLiteral("NetVolume"), float(0.76 * Ve));
    z.set(QStringLiteral("DHWDemand"), float(kDHWDemand));
    z.set(QStringLiteral("ConstructionClass"), 1); // light
    // the variant's airtightness category II and the zone's night switch-off (the fields' defaults)
    z.set(QStringLiteral("InfiltrationCategory"), 2);
    z.set(QStringLiteral("ReducedOperation"), true);
    z.set(QStringLiteral("ReducedOperationKind"), 2);
    z.set(QStringLiteral("ReducedOperationKindNonUsage"), 2);
    const auto types = byId(h["types"].toArray(), "Nr");
    const auto constructions = byId(h["constructions"].toArray(), "ID");
    const QJsonObject wc = h["window_construction"].toObject();
    for (const QJsonValue& cv : h["components"].toArray()) {
        const QJsonObject c = cv.toObject();
        const QJsonObject k = constructions.at(c["aufbau"].toInt());
        const int type = k["type"].toInt();
        KernelObject& comp = z.create(QStringLiteral("Component"), QStringLiteral("b_%1").arg(c["ID"].toInt()));
        double area = c["area"].toDouble();
        for (const QJsonValue& wv : h["windows"].toArray()) {
            const QJsonObject w = wv.toObject();
            if (w["host"].toInt() != c["ID"].toInt())
                continue;
            area += w["area"].toDouble() * w["count"].toInt();
            KernelObject& win = comp.create(QStringLiteral("Window"), QStringLiteral("f_%1").arg(100 + w["ID"].toInt()));
            win.set(QStringLiteral("Area"), float(w["area"].toDouble()));
            win.set(QStringLiteral("Count"), w["count"].toInt());
            win.set(QStringLiteral("U"), float(w["Uw"].toDouble()));
            win.set(QStringLiteral("g"), float(wc["g"].toDouble()));
            win.set(QStringLiteral("FrameFactor"), float(1 - w["frame"].toDouble() / 100));
            win.set(QStringLiteral("Fs"), float(w["Fs"].toDouble()));
            win.set(QStringLiteral("Fc"), 1.0F);
            win.set(QStringLiteral("Orientation"), wb::project::KernelAusrichtung(c["orientation"].toInt()));
            win.set(QStringLiteral("Tilt"), float(c["inclination"].toDouble()));
        }
        comp.set(QStringLiteral("Area"), float(area));
        comp.set(QStringLiteral("U"), float(c["U"].toDouble()));
        comp.set(QStringLiteral("Orientation"), wb::project::KernelAusrichtung(c["orientation"].toInt()));
        comp.set(QStringLiteral("Tilt"), float(c["inclination"].toDouble()));
        comp.set(QStringLiteral("Absorption"), float(k["alpha"].toDouble()));
        comp.set(QStringLiteral("Emissivity"), float(k["eps"].toDouble()));
        if (c["Rse"].toDouble() > 0)
            comp.set(QStringLiteral("Rse"), float(c["Rse"].toDouble()));
        comp.set(QStringLiteral("ThermalBridge"), 0.05F);
        const int out = c["out"].toInt();
        comp.set(QStringLiteral("BoundaryKind"), out);
        if (out != 0)
            comp.set(QStringLiteral("Fx"), type == 8 ? 0.8F : 0.5F);
        if (c.contains("BStrich"))
            comp.set(QStringLiteral("GroundB"), float(c["BStrich"].toDouble()));
        comp.set(QStringLiteral("ReferenceU"), float(types.at(type)["RefU"].toDouble()));
    }
}

// The house's HT' after the DIN V 4108-6 calculation of the same envelope.
double htPrime4108(const QJsonObject& h)
{
    using namespace wbtest::calc4108;
    TFixtureProject p;
    TRecordingLog log;
    wb::calc4108::TCalc4108 calc(p, log);
    const QJsonObject s = h["settings"].toObject();
    ApplyHouseSettings(calc.Settings, s);
    FillHouse(p, h);
    const wb::calc4108::TCalcOutcome r = calc.CalculateVariant(0, 0);
    EXPECT_TRUE(r.Ok) << r.Error.toStdString();
    const auto& d = calc.VariantData(0);
    return d.AEnvelope > 0 ? d.HTTotal / d.AEnvelope : 0;
}

double annualQhb(const KernelBuilding& b)
{
    return b.object(QStringLiteral("z_4")).series(QStringLiteral("QhbTotal")).Annual();
}

} // namespace

TEST(CalcWG, HouseAgainstTheKernelTheHandFiguresAndTheResidentialCalculation)
{
    Project p;
    const auto r = p.calc->CalculateVariant(0, 0);
    ASSERT_TRUE(r.Ok) << r.Error.toStdString() << p.log.all().toStdString();
    const QJsonObject h = p.h;
    KernelBuilding& b = p.building();

    // (1) the zone as the kernel computes it from the same figures
    wb::kernel::ICalculationEngine& engine = p.rig.real.GetCalculationEngine();
    auto direct = engine.CreateBuilding(QStringLiteral("Haus"));
    expectedZone(*direct, h);
    engine.ApplyReferenceClimate(*direct);
    wb::kernel::kernelCalculators().ground(engine, *direct);
    engine.Calculate(*direct);
    EXPECT_NEAR(annualQhb(b), annualQhb(*direct), 1e-5 * annualQhb(*direct));
    for (int m = 0; m < 12; ++m)
        EXPECT_NEAR(b.object(QStringLiteral("z_4")).series(QStringLiteral("QhbTotal")).Month(m),
                    direct->object(QStringLiteral("z_4")).series(QStringLiteral("QhbTotal")).Month(m), 1e-3)
            << "month " << m;

    // Q_p by hand: heating by the condensing boiler without nominal power, sized to the zone's
    // heating load P_n at the project's design temperature, at the directive's minimum efficiencies
    // (91 + log10 P_n) % at nominal output and (97 + log10 P_n) % at 30 % load, between them by
    // the month's load ratio β = Q/(P_n·t); on the demand and two pipes of 20 m, U_l 0.2 W/(mK)
    // at 62.5 °C in unheated space over the months with demand; hot water 12.5 kWh/(m²a) on
    // A_NGF and the 300 l storage's standard standby loss (16.66 + 8.33·300^0.4) W all year by the
    // condensing boiler of 24 kW at 97 + log10 24 per cent (its load ratio stays below 30 %); f_p 1.1
    const wb::kernel::calc::KernelClimate climate = wb::kernel::calc::referenceClimate(*engine.Database());
    const auto condensing = [](double q, double pn, double hours) {
        const double beta = q / (pn * hours), x = std::clamp((beta - 0.3) / 0.7, 0.0, 1.0);
        const double full = (91 + std::log10(pn)) / 100, part = (97 + std::log10(pn)) / 100;
        return q / (part + (full - part) * x);
    };
    const KernelObject& zone = b.object(QStringLiteral("z_4"));
    const double load = zone.single(QStringLiteral("HeatingLoad"));
    ASSERT_GT(load, 4.0);
    // the project's design temperature reached the zone
    const double design = p.model.Tables().ProjektTabelle->fieldByName(QStringLiteral("OutsideTemp")).asFloat();
    EXPECT_FLOAT_EQ(zone.getFloat(QStringLiteral("DesignTemperature")), float(design));
    double qd = 0, qfh = 0;
    for (int m = 0; m < 12; ++m)
        if (const double qh = zone.series(QStringLiteral("QhbTotal")).Month(m); qh > 0) {
            const double hours = 24 * wb::kernel::calc::kDaysOfMonth[std::size_t(m)];
            const double d = 0.2 * 20 * (62.5 - climate.temperature(m)) * hours / 1000;
            qd += d;
            qfh += condensing(qh + d, load, hours);
        }
    const double An = 0.32 * h["zone"].toObject()["Volumen"].toDouble();
    const double qw = kDHWDemand * An * 365 / 1000;
    const double qs = (16.66 + 8.33 * std::pow(300.0, 0.4)) * 24 / 1000 * 365;
    const double qp = 1.1 * (qfh + (qw + qs) / ((97 + std::log10(24.0)) / 100));
    EXPECT_GT(qfh, annualQhb(b) + qd); // not loss-free
    EXPECT_NEAR(p.result().Qp, qp, 0.005 * qp);
    EXPECT_NEAR(p.result().Gebaeude.Qtw, qw, 1e-3 * qw);

    // the pipe quantities of the variant: both distribution pipes in one item beside the transfer's items
    const auto& q = p.model.PlantLists[0].TechnikMengen;
    const auto pipes = std::find_if(q.begin(), q.end(), [](const auto& i) { return i.Art == 3 && i.Unterart == 4; });
    ASSERT_NE(pipes, q.end());
    EXPECT_EQ(std::count_if(q.begin(), q.end(), [](const auto& i) { return i.Unterart == 4; }), 1);
    EXPECT_EQ(pipes->Nummer, 1);
    EXPECT_EQ(pipes->Text, QStringLiteral("H Verteiler-Leitungen"));
    EXPECT_EQ(pipes->Kostengruppe, 422);
    EXPECT_DOUBLE_EQ(pipes->Menge, 20.0);
    EXPECT_EQ(pipes->Einheit, QStringLiteral("m"));

    // (2) the reference building by hand: A = 411.2 m², H_T,ref from Annex 1's values
    double A = 0, HTref = 0, HT = 0;
    const auto types = byId(h["types"].toArray(), "Nr");
    const auto constructions = byId(h["constructions"].toArray(), "ID");
    for (const QJsonValue& cv : h["components"].toArray()) {
        const QJsonObject c = cv.toObject();
        const int type = constructions.at(c["aufbau"].toInt())["type"].toInt();
        double aw = 0;
        for (const QJsonValue& wv : h["windows"].toArray())
            if (wv.toObject()["host"].toInt() == c["ID"].toInt())
                aw += wv.toObject()["area"].toDouble() * wv.toObject()["count"].toInt();
        const double fx = c["out"].toInt() == 0 ? 1.0 : type == 8 ? 0.8 : 0.5;
        const double gross = c["area"].toDouble() + aw;
        A += gross;
        HTref += fx * types.at(type)["RefU"].toDouble() * c["area"].toDouble() + 1.3 * aw + 0.05 * gross;
        HT += fx * c["U"].toDouble() * c["area"].toDouble() + 1.1 * aw + 0.05 * gross;
    }
    EXPECT_NEAR(p.result().Referenz.Ht, HTref, 1e-3 * HTref);
    EXPECT_NEAR(p.result().HTStrichRef, HTref / A, 1e-3 * HTref / A);
    EXPECT_NEAR(p.result().HTStrich, HT / A, 1e-3 * HT / A);
    EXPECT_NEAR(p.result().A, A, 1e-3 * A);
    const KernelBuilding& ref = *p.kernel[0].ReferenceBuilding;
    // the reference plant: its condensing boiler sized to the reference zone's heating load, on the
    // same efficiencies for heating and hot water (every day of the year)
    const KernelObject& refZone = ref.object(QStringLiteral("z_4"));
    const double loadRef = refZone.single(QStringLiteral("HeatingLoad"));
    ASSERT_GT(loadRef, 4.0);
    double qfRef = 0;
    for (int m = 0; m < 12; ++m) {
        const double hours = 24 * wb::kernel::calc::kDaysOfMonth[std::size_t(m)];
        if (const double qh = refZone.series(QStringLiteral("QhbTotal")).Month(m); qh > 0)
            qfRef += condensing(qh, loadRef, hours);
        qfRef += condensing(qw * wb::kernel::calc::kDaysOfMonth[std::size_t(m)] / 365, loadRef, hours);
    }
    const double qpRef = 1.1 * qfRef;
    EXPECT_GT(qfRef, annualQhb(ref) + qw); // final energy above the useful energy
    EXPECT_NEAR(p.result().QpRef, qpRef, 0.005 * qpRef);
    EXPECT_FLOAT_EQ(p.result().QpZul, p.result().QpRef); // requirements until 2015
    EXPECT_FLOAT_EQ(p.result().HTStrichZul, 0.40F);     // detached, A_N 150 m²

    // from 2016: exactly 0.75 Q_p,ref, HT' not above the reference's
    p.calc->Settings.AnforderungsStand = 1;
    ASSERT_TRUE(p.calc->CalculateVariant(0, 0).Ok);
    EXPECT_FLOAT_EQ(p.result().QpZul, 0.75F * p.result().QpRef);
    EXPECT_NEAR(p.result().HTStrichZul, std::min(0.40, HTref / A), 1e-5);
    EXPECT_FLOAT_EQ(p.calc->ElectricityPrimaryFactor, 1.8F);
    EXPECT_FLOAT_EQ(p.economy.ETRfp[10], 1.8F);

    // (3) HT' as the DIN V 4108-6 calculation has it for the same envelope and factors
    const double ht4108 = htPrime4108(h);
    EXPECT_NEAR(p.result().HTStrich, ht4108, 0.005 * ht4108);
}

TEST(CalcWG, ReportFieldsOfTheHouse)
{
    Project p;
    ASSERT_TRUE(p.calc->CalculateVariant(0, 0).Ok);
    const wb::project::TVarErgebnis& e = p.result();
    // the transmission groups (walls, roof, lower boundary, windows, thermal bridges) add up to H_T
    for (float h : {e.HTWand, e.HTDach, e.HTUnten, e.HTFenster, e.HTWB})
        EXPECT_GT(h, 0.0F);
    EXPECT_NEAR(e.HTWand + e.HTDach + e.HTUnten + e.HTFenster + e.HTWB, e.Gebaeude.Ht, 1e-4 * e.Gebaeude.Ht);
    EXPECT_NEAR(e.AWandGruppe, e.Gebaeude.Aw, 1e-3);
    EXPECT_EQ(e.AnzahlZonen, 1);
    EXPECT_EQ(e.AnzahlVarianten, 1);
    EXPECT_FLOAT_EQ(e.AF, e.Gebaeude.Af);
    EXPECT_GT(e.Berechnet, 46000.0); // after 2025
    EXPECT_NEAR(e.Anlagenaufwandszahl, e.Qp / (e.Gebaeude.Qh + e.Gebaeude.Qtw), 1e-5);
    EXPECT_FLOAT_EQ(e.ErzeugerHeizung, e.Gebaeude.Qh_outg);
    EXPECT_GT(e.ErzeugerWarmwasser, e.Gebaeude.Qtw); // the storage and pipes lose heat
    // no photovoltaics: no renewable electricity, all of it bought
    EXPECT_EQ(e.StromErneuerbar, 0.0F);
    EXPECT_EQ(e.StromAnteilErneuerbar, 0.0F);
    // the reference building's oil boiler emits CO2
    EXPECT_GT(p.economy.VarOeko[0].CO2Ref, 0.0F);
    // the carriers' uses as the certificate lists them: gas (2) heats and makes the hot water,
    // electricity (10) only drives; none cools
    const wb::project::TVarOeko& o = p.economy.VarOeko[0];
    for (std::size_t c = 1; c <= 20; ++c) {
        EXPECT_EQ(o.Nutzung[1][c], c == 2) << c;
        EXPECT_EQ(o.Nutzung[3][c], c == 2) << c;
        EXPECT_FALSE(o.Nutzung[5][c]) << c;
        EXPECT_EQ(o.Nutzung[0][c], o.Menge[c] > 0) << c;
    }
}

TEST(CalcWG, AResidentialVentilationSystemSetsTheZonesMechanicalAirAndHeatRecovery)
{
    // airtightness category II: n50 4 1/h, n_inf 0.28 1/h; the profile's 0.5 1/h: without a system
    // n_win = 0.1 + 0.5 − 0.3·0.28 − 0.1; a balanced system covering it leaves n_win,min 0.1; an
    // exhaust-only system of 0.4 1/h lowers infiltration by f_e = 1/(1 + 15/0.07·(0.4/4)²) and draws
    // the whole demand through the windows
    const double fe = 1 / (1 + 15 / 0.07 * 0.01), exhaustInf = 0.28 * fe;
    const struct C {
        int conditioning, kind, recovery;
        QVariant nmech;
        bool demandControlled;
        double n, eta;     // expected air change on the air volume (1/h) and heat recovery
        double nWin, nSup; // window air and supply air (1/h)
    } cases[] = {
        {0, 1, 1, QVariant(), false, 0, 0, 0.1 + 0.5 - 0.3 * 0.28 - 0.1, 0},  // window ventilation
        {1, 1, 1, QVariant(), false, 0.40, 0.8, 0.1, 0.40},                    // standard air change
        {1, 1, 1, QVariant(), true, 0.35, 0.8, 0.1, 0.35},                     // demand-controlled
        {2, 2, 1, QVariant(0.6), false, 0.6, 0.8, 0.1, 0.6},                   // the entered air change
        {1, 1, 0, QVariant(), false, 0.40, 0, 0.1, 0.40},                      // no heat recovery
        {1, 0, 1, QVariant(), false, 0.40, 0, 0.1 + 0.5 - 0.3 * exhaustInf - 0.1, 0}, // exhaust only
    };
    double qhWithout = 0, qhRecovered = 0;
    for (const C& c : cases) {
        Project p;
        wb::shell::MemTable& z = *p.model.VariantTables(0)->ZonenTabelle;
        z.first();
        z.edit();
        z.fieldByName(QStringLiteral("AirConditioning")).setValue(c.conditioning);
        z.fieldByName(QStringLiteral("VentilationType")).setValue(c.kind);
        z.fieldByName(QStringLiteral("WRGType")).setValue(c.recovery);
        z.fieldByName(QStringLiteral("etaWRG")).setValue(0.8);
        z.fieldByName(QStringLiteral("nmechzul")).setValue(c.nmech);
        z.fieldByName(QStringLiteral("bRVIsDemandDepending")).setValue(c.demandControlled);
        z.post();
        ASSERT_TRUE(p.calc->CalculateVariant(0, 0).Ok) << p.log.all().toStdString();
        const KernelObject& zone = p.building().object(QStringLiteral("z_4"));
        const double V = zone.getFloat(QStringLiteral("NetVolume"));
        EXPECT_NEAR(zone.getFloat(QStringLiteral("MechanicalAirFlow")), c.n * V, 1e-3) << c.conditioning << c.kind << c.recovery;
        EXPECT_NEAR(zone.getFloat(QStringLiteral("HeatRecovery")), c.eta, 1e-6) << c.conditioning << c.kind << c.recovery;
        // the balance's mechanical ventilation loss: 0.34 Wh/(m³K) on the supply air the recovery leaves
        const double hv = zone.series(QStringLiteral("HVMechanical"), QStringLiteral("Usage")).Month(0);
        EXPECT_NEAR(hv, 0.34 * c.nSup * V * (1 - c.eta), 1e-3) << c.conditioning << c.kind << c.recovery;
        EXPECT_NEAR(zone.series(QStringLiteral("NWindow"), QStringLiteral("Usage")).Month(0), c.nWin, 1e-4)
            << c.conditioning << c.kind << c.recovery;
        const double qh = annualQhb(p.building());
        if (c.conditioning == 0)
            qhWithout = qh;
        else if (c.eta > 0 && !c.demandControlled && !c.nmech.isValid())
            qhRecovered = qh;
    }
    EXPECT_LT(qhRecovered, qhWithout);
}

TEST(CalcWG, ModesAndStagesCallTheKernelAsTheyShould)
{
    struct Case {
        int modus;
        bool kfw;
        int stage;
        const char* calls; // after a stage-0 run when stage > 0
        bool evaluated;    // permitted values and reference
    } cases[] = {
        {1, false, 0, "CreateBuilding ApplyReferenceClimate DIN13370.Attach CalculateHeatTransferToGroundDIN13370 CreateBuilding CalculateEnEV Supplement2.Calculate", true},
        {2, false, 0, "CreateBuilding ApplyReferenceClimate DIN13370.Attach CalculateHeatTransferToGroundDIN13370 CreateBuilding CalculateEnEV Supplement2.Calculate", true},
        {1, true, 0, "CreateBuilding ApplyReferenceClimate DIN13370.Attach CalculateHeatTransferToGroundDIN13370 CreateBuilding CalculateEnEV", true},
        {6, false, 0, "CreateBuilding ApplyReferenceClimate DIN13370.Attach CalculateHeatTransferToGroundDIN13370 CreateBuilding CalculateEnEV", true},
        {4, false, 0, "CreateBuilding ApplyReferenceClimate DIN13370.Attach CalculateHeatTransferToGroundDIN13370 CreateBuilding CalculateEnEV", true},
        // the free calculation assigns the chosen climate again, here the reference climate
        {3, false, 0, "CreateBuilding ApplyReferenceClimate DIN13370.Attach ApplyReferenceClimate Navigator2011.Calculate", false},
        {5, false, 0, "CreateBuilding", false},
        {7, false, 0, "CreateBuilding", false},
        {1, false, 4, "", true},
        {1, false, 5, "", true},
    };
    for (const Case& c : cases) {
        Project p(c.modus);
        p.calc->Settings.KfW = c.kfw;
        const std::string what = "Modus " + std::to_string(c.modus) + (c.kfw ? " KfW" : "") + " stage " + std::to_string(c.stage);
        if (c.stage > 0) {
            ASSERT_TRUE(p.calc->CalculateVariant(0, 0).Ok) << what;
            p.rig.dbl.clearCalls();
        }
        const float qpBefore = p.result().Qp;
        const auto r = p.calc->CalculateVariant(0, c.stage);
        ASSERT_TRUE(r.Ok) << what << " " << r.Error.toStdString();
        EXPECT_EQ(p.rig.calls().join(QLatin1Char(' ')).toStdString(), c.calls) << what;
        EXPECT_FALSE(wb::kernel::kernelFlags().KernelEventsMuted) << what;
        const auto& e = p.result();
        EXPECT_EQ(e.QpZul > 0, c.evaluated) << what;
        EXPECT_EQ(p.kernel[0].ReferenceBuilding != nullptr, c.evaluated) << what;
        EXPECT_EQ(e.Qp > 0, c.modus != 5 && c.modus != 7) << what;
        if (c.stage > 0) {
            EXPECT_FLOAT_EQ(e.Qp, qpBefore) << what; // the last run's results stay
        }
        EXPECT_EQ(p.calc->Live.EnEV, c.modus == 1 || c.modus == 2 || c.modus == 6) << what;
        EXPECT_EQ(p.calc->Live.KfW, c.modus == 6) << what;
        if (c.modus == 4) {
            EXPECT_FLOAT_EQ(e.QpZul, 1.4F * e.QpRef) << what; // the existing building's 40 %
        }
        if (c.modus == 6) {
            EXPECT_EQ(e.KfWStufe, wb::kernel::calc::kfwLevel(e.Qp, e.QpRef, e.HTStrich, e.HTStrichRef, false)) << what;
        }
    }
}

TEST(CalcWG, AFailedRunKeepsNothingThatReadsAsCurrent)
{
    Project p;
    ASSERT_TRUE(p.calc->CalculateVariant(0, 0).Ok);
    EXPECT_TRUE(p.calc->Live.Written);
    EXPECT_GT(p.result().Qp, 0);
    KernelBuilding* first = p.kernel[0].Building.get();
    ASSERT_NE(first->tryObject(QStringLiteral("z_4")), nullptr);

    p.rig.dbl.failOn(QStringLiteral("Supplement2.Calculate"), wb::kernel::KernelStatus::NotSupported, QStringLiteral("Ergänzung fehlgeschlagen"));
    const auto r = p.calc->CalculateVariant(0, 0);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Error, QStringLiteral("Ergänzung fehlgeschlagen"));
    EXPECT_EQ(p.log.count(QStringLiteral("Ergänzung fehlgeschlagen"), 3), 1);
    EXPECT_FALSE(wb::kernel::kernelFlags().KernelEventsMuted); // cleared also on failure
    EXPECT_FALSE(p.calc->Live.Written);
    EXPECT_EQ(p.calc->ResultsInvalid[0], 1);

    // a failing services transfer ends the variant the same way, with the records emptied
    p.rig.dbl.clearFailures();
    p.model.VariantTables(0)->EnergieTabelle->emptyTable();
    const auto t = p.calc->CalculateVariant(0, 0);
    EXPECT_FALSE(t.Ok);
    EXPECT_EQ(t.Error, QStringLiteral("Es wurde noch keine Technik eingegeben."));
    EXPECT_FLOAT_EQ(p.result().Qp, 0);
    EXPECT_FLOAT_EQ(p.result().QpZul, 0);
    EXPECT_EQ(p.kernel[0].ReferenceBuilding, nullptr);

    // the re-raise flag hands the failure on to the caller
    p.calc->RaiseCalcErrors = true;
    EXPECT_THROW(p.calc->CalculateVariant(0, 0), wb::EGUIException);
}

TEST(CalcWG, MissingInputIsRefusedNamingTheElement)
{
    struct Case {
        const char* what;
        void (*spoil)(Project&);
        const char* error;
    } cases[] = {
        {"zone without A_NGF",
         [](Project& p) {
             wb::shell::MemTable& z = *p.model.VariantTables(0)->ZonenTabelle;
             z.first();
             z.edit();
             z.fieldByName(QStringLiteral("ANGF")).clear();
             z.post();
         },
         "Zone \"Wohnhaus\": Die Nettogrundfläche ANGF fehlt!"},
        {"window without its component",
         [](Project& p) {
             wb::shell::MemTable& f = *p.model.VariantTables(0)->FensterTabelle;
             f.first();
             f.edit();
             f.fieldByName(QStringLiteral("BauteilNr")).setValue(99);
             f.post();
         },
         "Fenster \"Fenster S1\": zugeordnetes Bauteil fehlt! Bitte dem Fenster ein Bauteil zuordnen."},
        {"component to an unknown zone",
         [](Project& p) {
             wb::shell::MemTable& f = *p.model.VariantTables(0)->FlaechenTabelle;
             f.first();
             f.edit();
             f.fieldByName(QStringLiteral("Zone aussen")).setValue(9);
             f.post();
         },
         "Bauteil \"Außenwand Süd\": Es wurde keine gültige Zone außen zugeordnet!"},
        {"thermal bridge without zone",
         [](Project& p) {
             p.setZoneWB(3);
             appendRow(*p.model.VariantTables(0)->WbrueckenTabelle,
                       {{"ID", 500}, {"Bezeichnung", QStringLiteral("Attika")}, {"Länge", 10.0}, {"Anzahl", 1}, {"WBVFaktor", 0.1}, {"Zone", 0}});
         },
         "Wärmebrücke \"Attika\": Es wurde keine gültige Zone zugeordnet!"},
    };
    for (const Case& c : cases) {
        Project p;
        for (wb::shell::MemTable* m : p.model.VariantTables(0)->mainTables())
            if (m)
                for (int i = 0; i < m->fieldCount(); ++i)
                    m->field(i).setRequired(false);
        c.spoil(p);
        const auto r = p.calc->CalculateVariant(0, 0);
        EXPECT_FALSE(r.Ok) << c.what;
        EXPECT_EQ(r.Error.toStdString(), c.error) << c.what;
    }
}

TEST(CalcWG, ThermalBridgesOfTheTableSpreadOverTheZoneEnvelope)
{
    Project p;
    p.setZoneWB(3);
    appendRow(*p.model.VariantTables(0)->WbrueckenTabelle,
              {{"ID", 500}, {"Bezeichnung", QStringLiteral("Attika")}, {"Länge", 20.0}, {"Anzahl", 2}, {"WBVFaktor", 0.1}, {"Zone", 4}});
    ASSERT_TRUE(p.calc->CalculateVariant(0, 0).Ok) << p.log.all().toStdString();
    // Σ ψ·l = 4 W/K over the envelope area
    const double du = 4.0 / p.result().A;
    for (const KernelObject* c : KernelBuilding::Components(p.building().object(QStringLiteral("z_4"))))
        EXPECT_NEAR(c->getFloat(QStringLiteral("ThermalBridge")), du, 1e-6) << c->name().toStdString();
}

TEST(CalcWG, LiveResultsAndValidationRows)
{
    Project p;
    ASSERT_TRUE(p.calc->CalculateVariant(0, 0).Ok);
    const wb::window18599::TLiveResults& L = p.calc->Live;
    const auto& e = p.result();
    EXPECT_TRUE(L.Written);
    EXPECT_FLOAT_EQ(L.toolHt, e.HTStrich);
    EXPECT_FLOAT_EQ(L.toolRefHt, e.HTStrichRef);
    EXPECT_FLOAT_EQ(L.toolZulHt, 0.40F);
    EXPECT_NEAR(L.toolQp, e.Qp / e.AN, 1e-3);
    EXPECT_NEAR(L.toolZulQp, e.QpZul / e.AN, 1e-3);
    EXPECT_EQ(L.Text.value(QStringLiteral("tooledtQp")), wb::project::FormatN(e.Qp, 0));
    EXPECT_EQ(L.Text.value(QStringLiteral("pnlQp")), QStringLiteral("Vergleich Qp und zul. Qp (Referenzgebäude EnEV)"));
    EXPECT_FLOAT_EQ(L.toolEEWG, 0); // the renewable-heat share is not computed yet
    // the common results of the reports: H_T in W/K, the chain of heating from its demand b
    EXPECT_FLOAT_EQ(e.Ht, e.Gebaeude.Ht);
    EXPECT_FLOAT_EQ(e.HtRef, e.Referenz.Ht);
    EXPECT_FLOAT_EQ(e.HtZul, 0.40F);
    EXPECT_NEAR(e.Energiekette[0][9], e.Qh, 1e-2);
    EXPECT_NEAR(e.qtw * e.AN, e.Gebaeude.Qtw, 1e-2);
    // another variant shown: this one's run leaves the display alone
    p.calc->Settings.ShownVariant = 3;
    ASSERT_TRUE(p.calc->CalculateVariant(0, 5).Ok);
    EXPECT_TRUE(p.calc->Live.Written);

    static const wb::shell::SchemaCatalog catalog = wb::shell::SchemaCatalog::load(QStringLiteral(WB_SCHEMA_DIR));
    wb::shell::MemTable t(catalog.schema(QStringLiteral("tblValidation")));
    t.setReadOnly(false);
    t.open();
    int asked = 0;
    ASSERT_TRUE(p.calc->SaveValidierung(t, 0, QStringLiteral("1.0"), [&](const QString&) { return ++asked, true; }));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(t.recordCount(), 2);
    ASSERT_TRUE(t.locate(QStringLiteral("IsRef"), QVariant(true)));
    EXPECT_NEAR(t.fieldByName(QStringLiteral("Qp")).asFloat(), e.QpRef, 1e-2);
    EXPECT_NEAR(t.fieldByName(QStringLiteral("Ht")).asFloat(), e.Referenz.Ht, 1e-3);
    ASSERT_TRUE(t.locate(QStringLiteral("IsRef"), QVariant(false)));
    EXPECT_NEAR(t.fieldByName(QStringLiteral("Qp")).asFloat(), e.Qp, 1e-2);
    EXPECT_NEAR(t.fieldByName(QStringLiteral("Qtw")).asFloat(), e.Gebaeude.Qtw, 1e-2);
    EXPECT_EQ(t.fieldByName(QStringLiteral("ProjektID")).asString(), QStringLiteral("P18599"));
    EXPECT_EQ(t.fieldByName(QStringLiteral("Typ")).asInteger(), 3);
    EXPECT_EQ(p.log.count(QStringLiteral("Validierung Gebäude P18599 eingetragen.")), 1);
    EXPECT_EQ(p.log.count(QStringLiteral("Validierung Referenzgebäude P18599 eingetragen.")), 1);
    // the same key again: No keeps the rows, Yes replaces them
    QString question;
    EXPECT_FALSE(p.calc->SaveValidierung(t, 0, QStringLiteral("1.0"), [&](const QString& q) { return question = q, false; }));
    EXPECT_EQ(question, QStringLiteral("Es liegt schon ein Eintrag für Projekt P18599 vor. Sollen die Daten überschrieben werden?"));
    EXPECT_EQ(t.recordCount(), 2);
    EXPECT_TRUE(p.calc->SaveValidierung(t, 0, QStringLiteral("1.0"), [](const QString&) { return true; }));
    EXPECT_EQ(t.recordCount(), 2);
    EXPECT_TRUE(p.calc->SaveValidierung(t, 0, QStringLiteral("2.0"), {}));
    EXPECT_EQ(t.recordCount(), 4);
}

TEST(CalcWG, OneZoneOfficeInTheSimplifiedProcedure)
{
    Project p(2);
    p.makeOffice();
    // the steps as the non-residential chain calls them
    const auto steps = [&p] {
        p.calc->TransferGebaeude(0);
        p.calc->TransferZonen(0);
        p.calc->TransferTechnik(0);
        p.calc->TransferAnlagentechnik(0);
    };
    // the set-only evaluation flags never keep a former value
    p.economy.VarErgebnis[0].EnEVEingehalten = true;
    p.economy.VarErgebnis[0].EnEVMinus15 = true;
    ASSERT_NO_THROW(steps()) << p.log.all().toStdString();
    const KernelBuilding& b = p.building();
    EXPECT_TRUE(b.flag(QStringLiteral("SimplifiedDone")));
    {
        const wb::project::TVarErgebnis& e = p.result();
        EXPECT_EQ(e.MittlereUMinus15, wb::window18599::nwg::CheckMeanUValues(b));
        EXPECT_EQ(e.EnEVEingehalten, e.Qp <= e.QpZul && e.AnforderungenErfuellt);
        EXPECT_EQ(e.EnEVMinus15, 0.85F * e.QpZul >= e.Qp && e.MittlereUMinus15);
    }
    EXPECT_EQ(b.object(QStringLiteral("z_4")).getText(QStringLiteral("UsageProfile")), QStringLiteral("n01_SingleOffice"));
    EXPECT_FLOAT_EQ(p.result().QpZul, 0.9F * p.result().QpRef);
    // the zone data and the lighting domain of the non-residential zone
    ASSERT_NE(b.tryObject(QStringLiteral("ld_700")), nullptr);
    EXPECT_TRUE(b.object(QStringLiteral("z_4")).getBool(QStringLiteral("AirExchange"))); // "RLTOff" by default
    const wb::kernel::TZDatenEintrag& d = p.kernel[0].ZDaten.Zonen[0];
    EXPECT_EQ(d.ID, 4);
    EXPECT_NEAR(d.NGF, 0.32 * 470, 1e-3);
    EXPECT_FLOAT_EQ(d.Beleuchtungsflaeche, 120.0F);
    EXPECT_TRUE(d.BedarfH);
    EXPECT_FALSE(d.BedarfK);
    EXPECT_FALSE(d.BedarfWarmluft);
    EXPECT_FALSE(d.BedarfTW); // the zone's own demand, cleared for the simplified procedure's usage 0
    EXPECT_EQ(p.log.count(QStringLiteral("Zone \"Wohnhaus\": Die Zone hat keinen Bedarf für TW, es wurde aber eine Übergabe "
                                         "eingegeben. (Deckung derzeit 100%)"),
                          2),
              1)
        << p.log.all().toStdString();

    // the renewable-heat step reads the declarations and the kernel's shares of the variant
    {
        wb::shell::MemTable& prj = *p.model.Tables().ProjektTabelle;
        prj.first();
        prj.edit();
        for (const char* f : {"EEB1", "EEB2", "EEB3", "EEB4", "EEB6"})
            prj.fieldByName(QString::fromLatin1(f)).setValue(true);
        prj.fieldByName(QStringLiteral("EEI2")).setValue(2);
        prj.post();
        KernelBuilding& kb = p.building();
        ASSERT_GT(kb.single(QStringLiteral("RenewableResults"), QStringLiteral("HeatColdDemand")), 0.1F);
        kb.setSingle(QStringLiteral("RenewableResults"), 0.8F, QStringLiteral("Solar"));
        kb.setSingle(QStringLiteral("RenewableResults"), 0.4F, QStringLiteral("BiomassSolid")); // "EEI2" 2: solid
        kb.setSingle(QStringLiteral("RenewableResults"), 0.3F, QStringLiteral("HeatPump"));
        // the consumption evaluation at its end runs and refuses the office's missing building type
        const auto eewg = [&p] {
            try {
                p.calc->CheckEEWaermeG(0);
                ADD_FAILURE() << "no consumption evaluation";
            } catch (const wb::EGUIException& e) {
                EXPECT_EQ(e.message(), QStringLiteral("Für das Gebäude muss noch ein passender Gebäudetyp ausgewählt werden."));
            }
        };
        eewg();
        EXPECT_NEAR(p.calc->EEWaermeGShare(0), 1.5, 1e-5); // the count reaches 3: cold is left out
        EXPECT_NEAR(p.result().EEWaermeGErfuellung, 1.5, 1e-5);
        prj.edit();
        prj.fieldByName(QStringLiteral("NoEEG")).setValue(true);
        prj.post();
        eewg();
        EXPECT_EQ(p.calc->EEWaermeGShare(0), 0.0F);
        p.model.ProjectKind = 3; // residential: not computed
        EXPECT_NO_THROW(p.calc->CheckEEWaermeG(0));
        EXPECT_EQ(p.calc->EEWaermeGShare(0), -1.0F);
        p.model.ProjectKind = 2;
    }

    // a usage the procedure does not cover ends the variant with the program's text
    wb::shell::MemTable& prj = *p.model.Tables().ProjektTabelle;
    prj.first();
    prj.edit();
    prj.fieldByName(QStringLiteral("NutzungSimple")).setValue(12);
    prj.post();
    try {
        steps();
        ADD_FAILURE() << "no error";
    } catch (const wb::EGUIException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Berechnung nach dem vereinfachten Verfahren der EnEV konnte nicht durchgeführt werden."));
    }
}

TEST(CalcWG, ConvergenceReportsOfBuildingAndReference)
{
    for (const int modus : {1, 3}) {
        Project p(modus);
        const auto notConverged = [](KernelBuilding*, KernelBuilding*) {
            wb::kernel::kernelFlags().BuildingNotConverged = true;
            wb::kernel::kernelFlags().ReferenceNotConverged = true;
        };
        wb::kernel::ICalculationEngine* engine = &p.rig.real.GetCalculationEngine();
        p.rig.dbl.on(QStringLiteral("CalculateEnEV"), [engine, notConverged](KernelBuilding* b, KernelBuilding* r) {
            wb::kernel::kernelCalculators().enev(*engine, *b, *r);
            notConverged(b, r);
        });
        p.rig.dbl.on(QStringLiteral("Navigator2011.Calculate"), notConverged);
        ASSERT_TRUE(p.calc->CalculateVariant(0, 0).Ok) << modus;
        EXPECT_EQ(p.log.count(QStringLiteral("Das Konvergenzkriterium der Iteration in der DIN 18599 wurde nicht erfüllt."), 2), 1)
            << modus;
        // the reference building's report only where there is one
        EXPECT_EQ(p.log.count(QStringLiteral("Das Konvergenzkriterium der Iteration im Referenzgebäude in der DIN 18599 wurde nicht "
                                             "erfüllt."),
                              2),
                  modus == 1 ? 1 : 0)
            << modus;
    }
}

// The variant's airtightness reaches every zone: its category (the kernel's standard n50 by it), or
// the measured n50 of "Dichtheitsprüfung wurde durchgeführt", and its wind shielding e_wind; a
// measured building without n50 is said in the protocol, naming the zone; a zone with its own
// airtightness ("ZoneUseDichtheit") keeps it.
TEST(CalcWG, TheVariantsAirtightnessAndWindShieldingReachTheZones)
{
    const struct {
        int category;
        QVariant n50;
        double ewind;
        int kernelCategory;
        double wantN50; // < 0: none
        bool message;
    } cases[] = {
        {3, QVariant(), 0.07, 3, 6.0, false},      // category III: the standard value
        {5, QVariant(1.5), 0.05, 0, 1.5, false},   // measured
        {5, QVariant(), 0.07, 0, -1, true},        // measured without a value
        {-4, QVariant(2.5), 0.07, 4, 10.0, false}, // the zone's own category IV wins over the variant's II
    };
    for (const auto& c : cases) {
        Project p;
        wb::shell::MemTable& v = *p.model.Tables().VariantenTabelle;
        v.first();
        v.edit();
        v.fieldByName(QStringLiteral("DKategorie")).setValue(c.category > 0 ? c.category : 2);
        v.fieldByName(QStringLiteral("n50")).setValue(c.n50);
        v.fieldByName(QStringLiteral("Ewind")).setValue(c.ewind);
        v.post();
        if (c.category < 0) { // negative: the zone's own category
            wb::shell::MemTable& z = *p.model.VariantTables(0)->ZonenTabelle;
            z.first();
            z.edit();
            z.fieldByName(QStringLiteral("ZoneUseDichtheit")).setValue(true);
            z.fieldByName(QStringLiteral("ZoneDKategorie")).setValue(-c.category);
            z.post();
        }
        ASSERT_TRUE(p.calc->CalculateVariant(0, 0).Ok) << p.log.all().toStdString();
        const KernelBuilding& b = p.building();
        const KernelObject& zone = b.object(QStringLiteral("z_4"));
        EXPECT_EQ(zone.getInt(QStringLiteral("InfiltrationCategory")), c.kernelCategory) << c.category;
        EXPECT_NEAR(b.getFloat(QStringLiteral("Ewind")), c.ewind, 1e-6) << c.category;
        const double nInf = zone.series(QStringLiteral("NInfiltration"), QStringLiteral("Usage")).Month(0);
        if (c.wantN50 >= 0) {
            EXPECT_NEAR(zone.effective(QStringLiteral("n50")).toDouble(), c.wantN50, 1e-5) << c.category;
            EXPECT_NEAR(nInf, c.wantN50 * c.ewind, 1e-5) << c.category;
        } else {
            EXPECT_EQ(nInf, 0.0) << c.category;
        }
        EXPECT_EQ(p.log.all().contains(QStringLiteral("Zone \"Wohnhaus\": Die Dichtheitsprüfung ist gewählt, aber kein Wert n50 eingegeben.")),
                  c.message)
            << p.log.all().toStdString();
    }
}

// A house's zone as the window makes it (the hot-water profile field at its "no demand", which the
// residential window does not show): its hot water is the kernel's rule for a dwelling, not none;
// the zone's own value where it says so.
TEST(CalcWG, HotWaterOfTheHouseZoneAsTheWindowMakesIt)
{
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own);
        Project p;
        wb::shell::MemTable& z = *p.model.VariantTables(0)->ZonenTabelle;
        z.first();
        z.edit();
        z.fieldByName(QStringLiteral("DHWProfile")).setValue(QStringLiteral("dhw00_NoDemand"));
        z.fieldByName(QStringLiteral("UseDHWProfile")).setValue(own);
        z.post();
        const auto r = p.calc->CalculateVariant(0, 0);
        ASSERT_TRUE(r.Ok) << r.Error.toStdString() << p.log.all().toStdString();
        const KernelObject& zone = p.building().object(QStringLiteral("z_4"));
        const double angf = zone.getFloat(QStringLiteral("NetFloorArea"));
        const double expected = own ? kDHWDemand : std::max(16.5 - 0.05 * angf, 8.5) * 1000 / 365; // Wh/(m²·d)
        EXPECT_NEAR(zone.effective(QStringLiteral("DHWDemand")).toDouble(), expected, 1e-3 * expected);
        EXPECT_TRUE(p.kernel[0].ZDaten.Zonen[0].BedarfTW);
        EXPECT_GT(p.building().summary(QStringLiteral("FinalEnergy")).Service(QStringLiteral("DHW")).Annual(), 0);
    }
}

// A kernel error that ends the run names the kernel's objects: the log and the outcome read the
// user's names (the boiler by its row's name, the zone by its name).
TEST(CalcWG, AKernelErrorReadsTheUsersNames)
{
    Project p;
    p.rig.dbl.failOn(QStringLiteral("Supplement2.Calculate"), wb::kernel::KernelStatus::NotComputed,
                     QStringLiteral("Das Ergebnis Power des Objekts hgen3_301 in z_4 ist nicht berechnet."));
    const auto r = p.calc->CalculateVariant(0, 0);
    ASSERT_FALSE(r.Ok);
    const QString boiler = p.kernel[0].Building->object(QStringLiteral("hgen3_301")).description();
    ASSERT_FALSE(boiler.isEmpty());
    const QString zone = p.h["zone"].toObject()["Bezeichnung"].toString();
    EXPECT_EQ(r.Error, QStringLiteral("Das Ergebnis Power des Objekts \"%1\" in \"%2\" ist nicht berechnet.").arg(boiler, zone));
    EXPECT_EQ(p.log.count(r.Error, 3), 1);
}

// The usage profile of the house's zone as the residential window takes it, a text: none or a kernel
// profile calculates; any other text ends the run with one error naming the zone as the user named
// it, never as an internal fault of the reference data ("Interner Fehler: UpdateReferencesClimateData").
TEST(CalcWG, TheZonesUsageProfileIsTheUsersInputNotAnInternalFault)
{
    const struct {
        const char* profile;
        bool ok;
    } cases[] = {{"", true}, {"w02_ResidentialBuilding_MFH", true}, {"Einfamilienhaus", false}, {"153,6", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        Project p;
        wb::shell::MemTable& z = *p.model.VariantTables(0)->ZonenTabelle;
        z.first();
        z.edit();
        z.fieldByName(QStringLiteral("UserProfile")).setValue(QString::fromUtf8(c.profile));
        z.post();
        const auto r = p.calc->CalculateVariant(0, 0);
        EXPECT_EQ(r.Ok, c.ok) << r.Error.toStdString();
        EXPECT_FALSE(p.log.all().contains(QStringLiteral("Interner Fehler"))) << p.log.all().toStdString();
        if (!c.ok) {
            const QString zone = p.h["zone"].toObject()["Bezeichnung"].toString();
            EXPECT_EQ(r.Error, QStringLiteral("Zone \"%1\": Das Nutzungsprofil \"%2\" ist nicht vorhanden.").arg(zone, QString::fromUtf8(c.profile)));
            EXPECT_EQ(p.log.count(r.Error, 3), 1) << p.log.all().toStdString();
        }
    }
}

// A free calculation of the house with the user's own climate: the kernel takes that climate, so
// a colder one needs more heat (the climate's text once went to the kernel as a catalogue name).
TEST(CalcWG, FreeCalculationOfTheHouseTakesTheUsersClimate)
{
    const auto heating = [](float outside) {
        Project p(3);
        p.ownClimate.Name = QStringLiteral("benutzerdefiniertes Klima");
        p.ownClimate.Temperatur.fill(outside);
        for (auto& row : p.ownClimate.Strahlung)
            row.fill(40);
        p.setProject({{"Klima", p.ownClimate.Name}});
        const auto r = p.calc->CalculateVariant(0, 0);
        EXPECT_TRUE(r.Ok) << outside << ": " << r.Error.toStdString() << "\n" << p.log.all().toStdString();
        return double(p.building().summary(QStringLiteral("UsefulEnergy")).Service(QStringLiteral("Heating")).Annual());
    };
    const double cold = heating(0.0f), mild = heating(12.0f);
    EXPECT_GT(mild, 0);
    EXPECT_GT(cold, 1.5 * mild);
}
