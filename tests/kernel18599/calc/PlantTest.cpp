// The plant behind the zone balance: the fixture house with three plants against the independent
// script, the sums every result must keep, renewable electricity, CHP keys and missing inputs.
#include "kernel18599/calc/KernelPlant.h"
#include "kernel18599/coupling/KernelComponentResults.h"
#include "kernel18599/model/KernelNavigator.h"
#include "shell/base/ResourcePaths.h"
#include "shell/datamodule/InitDatabase.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include "CalcOffice.h"

#include <gtest/gtest.h>

using namespace wb::kernel;

namespace {

// Loads one JSON fixture from the test data directory. WB_TEST_DATA_DIR has to be a string
// literal, because it is joined to the "/" at compile time. A file that can't be opened fails an
// EXPECT but doesn't stop the test: reading then gives no bytes, the parsed document is null, and
// the caller gets an empty object whose numbers all read as 0.
QJsonObject json(const char* name)
{
    QFile f(QStringLiteral(WB_TEST_DATA_DIR "/") + QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Holds one navigator with its calculation engine on the kernel database. The constructor installs
// the calculation first and then initialises the engine. An InitCalculationEngine result other
// than 0 fails the test with the navigator's last error text. Objects of this type are built
// inside each test, so tests share no engine state.
struct Kernel {
    KernelNavigator nav;
    std::vector<QString> warnings;
    Kernel()
    {
        calc::installKernelCalculation();
        const QString dir = wb::resourceDir();
        EXPECT_EQ(nav.InitCalculationEngine(dir, 0, wb::shell::kernelDatabasePassword(nullptr, dir)), 0) << nav.LastError().toStdString();
    }
    ICalculationEngine& engine() { return nav.GetCalculationEngine(); }
};

// Reads a number as float, the type the test passes to the kernel's attributes. A missing key, or
// a value that is no number, gives 0 without a failure, so a misspelt key shows up only as a wrong
// result. Reference values read this way keep about seven significant digits, far finer than the
// tolerances they are compared with.
float f(const QJsonObject& o, const char* key) { return float(o.value(QLatin1String(key)).toDouble()); }

// A value of a "derived" attribute with its standard switch off.
void given(KernelObject& o, const char* attr, const QVariant& v)
{
    // The value alone is not enough for an attribute with a standard switch, so the switch named
    // in the attribute's definition is turned off as well. Where the attribute is unknown to the
    // kind or has no such switch, just the value is set.
    o.set(QString::fromLatin1(attr), v);
    const AttrDef* a = o.kind().attribute(QString::fromLatin1(attr));
    if (a && !a->standardSwitch.isEmpty())
        o.set(a->standardSwitch, false);
}

// The house of plant_house.json with the plant named (a, b or c).
std::unique_ptr<KernelBuilding> house(Kernel& k, const char* plantName)
{
    // Builds the same zone, heating circuit and hot-water circuit for each plant; only the
    // generators depend on plantName. The object names are fixed because the tests look them up:
    // zone z_4, circuits circH_10 and circDHW_30, units unitH_20 and unitDHW_40, and generators
    // numbered 21, 22 and 42. Renaming or renumbering one breaks those lookups. An unknown plant
    // name gives an empty object here, and so no valid generator kind further down.
    const QJsonObject fx = json("plant_house.json");
    const QJsonObject Z = fx.value(QLatin1String("zone")).toObject();
    auto b = k.engine().CreateBuilding(QStringLiteral("Haus"));
    KernelObject& z = b->create(QStringLiteral("Zone"), QStringLiteral("z_4"), QStringLiteral("Haus"));
    z.set(QStringLiteral("UsageProfile"), QStringLiteral("w01_ResidentialBuilding_EFH"));
    z.set(QStringLiteral("UseUserProfile"), true);
    z.set(QStringLiteral("UPTempHSoll"), f(Z, "theta_i"));
    z.set(QStringLiteral("UPQip"), f(Z, "q_i"));
    z.set(QStringLiteral("NetFloorArea"), f(Z, "A_NGF"));
    z.set(QStringLiteral("NetVolume"), f(Z, "V"));
    z.set(QStringLiteral("AirChange"), f(Z, "n"));
    z.set(QStringLiteral("Cwirk"), f(Z, "c_wirk"));
    // Turns the standard switch off by its name, as given() does through the attribute definition,
    // so that the fixture's heat capacity counts.
    z.set(QStringLiteral("CwirkStandard"), false);
    z.set(QStringLiteral("DHWDemand"), f(Z, "DHWDemand"));
    const auto part = [&](const char* key) { return Z.value(QLatin1String(key)).toObject(); };
    KernelObject& wall = z.create(QStringLiteral("Component"), QStringLiteral("b_1"), QStringLiteral("Wand Süd"));
    wall.set(QStringLiteral("Area"), f(part("wall"), "A"));
    wall.set(QStringLiteral("U"), f(part("wall"), "U"));
    // Orientation 1 is south: the photovoltaic test reads the climate table with the same number
    // for its south-facing field.
    wall.set(QStringLiteral("Orientation"), 1);
    // The window is a child of the wall, not of the zone, so its place in the object tree ties it
    // to the component it sits in.
    KernelObject& w = wall.create(QStringLiteral("Window"), QStringLiteral("f_2"), QStringLiteral("Fenster Süd"));
    w.set(QStringLiteral("Area"), f(part("window"), "A"));
    w.set(QStringLiteral("U"), f(part("window"), "U"));
    w.set(QStringLiteral("Orientation"), 1);
    KernelObject& roof = z.create(QStringLiteral("Component"), QStringLiteral("b_3"), QStringLiteral("Dach"));
    roof.set(QStringLiteral("Area"), f(part("roof"), "A"));
    roof.set(QStringLiteral("U"), f(part("roof"), "U"));
    roof.set(QStringLiteral("Orientation"), 0);
    roof.set(QStringLiteral("Tilt"), 0.0F);
    KernelObject& floor = z.create(QStringLiteral("Component"), QStringLiteral("b_5"), QStringLiteral("Bodenplatte"));
    floor.set(QStringLiteral("Area"), f(part("floor"), "A"));
    floor.set(QStringLiteral("U"), f(part("floor"), "U"));
    floor.set(QStringLiteral("BoundaryKind"), 1);
    floor.set(QStringLiteral("Fx"), f(part("floor"), "Fx"));

    // heating circuit, emission, distribution with pipes and pump
    const QJsonObject H = fx.value(QLatin1String("heating")).toObject();
    KernelObject& c = b->create(QStringLiteral("HeatingCircuit"), QStringLiteral("circH_10"));
    c.set(QStringLiteral("DesignTemperaturesGiven"), true);
    c.set(QStringLiteral("DesignFlowTemperature"), f(H, "flow"));
    c.set(QStringLiteral("DesignReturnTemperature"), f(H, "return"));
    KernelObject& e = c.create(QStringLiteral("HeatEmission1"), QStringLiteral("emisH1_11"));
    // A share of 1.0 means the emission serves the whole demand of the zone. It is a fraction of
    // the zone's demand, not of the circuit's output, so two zones on one circuit can each have
    // 1.0.
    e.setZoneShare(QStringLiteral("z_4"), 1.0F);
    // The JSON keys carry the same names as the kernel attributes, so one string serves for
    // reading and for setting. A new entry in this list needs both.
    for (const char* a : {"EtaL", "EtaC", "EtaB", "Fhydr"})
        e.set(QString::fromLatin1(a), f(H, a));
    KernelObject& d = c.create(QStringLiteral("HeatingDistribution"), QStringLiteral("distH_10"));
    // Heating pipes are numbered from 12 in the order of the JSON array. Other tests rely on it:
    // the first pipe must be pipeHV_12 with a length of 20 m and a U of 0.2. Reordering the array
    // changes which pipe they read.
    int id = 12;
    for (const QJsonValue& pv : H.value(QLatin1String("pipes")).toArray()) {
        const QJsonObject p = pv.toObject();
        const QString kind = p.value(QLatin1String("kind")).toString();
        // The name is the kind's prefix from the schema followed by the running number, such as
        // pipeHV_ and 12. The kind in the JSON must be one the schema knows, because its prefix is
        // read through the returned pointer directly.
        KernelObject& pipe = d.create(kind, b->schema().kind(kind)->prefix + QString::number(id++));
        // The length goes through given(), since a derived length would otherwise compete with the
        // fixture's. The line U is set plainly: for a heating pipe it is an input, and leaving it
        // out makes the kernel warn and count no losses, as the cogeneration test shows.
        given(pipe, "Length", f(p, "L"));
        pipe.set(QStringLiteral("LineU"), f(p, "U"));
        pipe.setLocationKind(p.value(QLatin1String("location")).toInt());
    }
    d.create(QStringLiteral("HeatingPump"), QStringLiteral("pumpH_19")).set(QStringLiteral("Power"), f(H, "pump"));

    // hot water: transfer, circulation pipes, unit with storage
    const QJsonObject D = fx.value(QLatin1String("dhw")).toObject();
    KernelObject& wc = b->create(QStringLiteral("DHWCircuit"), QStringLiteral("circDHW_30"));
    wc.create(QStringLiteral("DHWEmission"), QStringLiteral("emisDHW_31")).setZoneShare(QStringLiteral("z_4"), 1.0F);
    KernelObject& wd = wc.create(QStringLiteral("DHWDistribution"), QStringLiteral("distDHW_30"));
    // The hot-water pipes restart at 32, clear of the heating numbers. The second one, number 33,
    // is read back by the component results test as 8 m with a U of 0.25, and the trace heating
    // test repeats both pipes' lengths and U-values as literals.
    id = 32;
    for (const QJsonValue& pv : D.value(QLatin1String("pipes")).toArray()) {
        const QJsonObject p = pv.toObject();
        const QString kind = p.value(QLatin1String("kind")).toString();
        KernelObject& pipe = wd.create(kind, b->schema().kind(kind)->prefix + QString::number(id++));
        given(pipe, "Length", f(p, "L"));
        given(pipe, "LineU", f(p, "U"));
    }
    // No coverage is entered between the units and the circuits here, yet unitH_20 and unitDHW_40
    // deliver their circuits' heat. A test that adds another hot-water unit names the circuit with
    // addCoverage, and its expected values then have the new unit take the whole load and
    // unitDHW_40 none.
    KernelObject& wu = b->create(QStringLiteral("DHWUnit"), QStringLiteral("unitDHW_40"));
    given(wu.create(QStringLiteral("DHWStorage"), QStringLiteral("wstor_41")), "StandbyLoss", f(D, "storage"));

    // the generators of the plant
    const QJsonObject P = fx.value(QLatin1String("plants")).toObject().value(QLatin1String(plantName)).toObject();
    KernelObject& u = b->create(QStringLiteral("HeatingUnit"), QStringLiteral("unitH_20"));
    u.set(QStringLiteral("DesignFlowTemperature"), f(H, "flow"));
    u.set(QStringLiteral("DesignReturnTemperature"), f(H, "return"));
    const QJsonObject G = P.value(QLatin1String("heating")).toObject();
    const QString gk = G.value(QLatin1String("kind")).toString();
    // The number 21 is the same for every plant while the prefix follows the kind, so plant a has
    // hgen1_21 and plant b has hgen8_21. Tests that address the generator directly therefore fit
    // one plant only.
    KernelObject& g = u.create(gk, b->schema().kind(gk)->prefix + QStringLiteral("21"));
    g.set(QStringLiteral("Carrier"), G.value(QLatin1String("carrier")).toString());
    // Attributes the fixture leaves out are not touched. Setting them without the check would
    // write the 0 that f() returns for a missing key, which is an entered value and not the same
    // as no entry.
    for (const char* a : {"Efficiency", "AuxiliaryPower"})
        if (G.contains(QLatin1String(a)))
            g.set(QString::fromLatin1(a), f(G, a));
    // Performance points belong to a separate type object, not to the generator. Each entry is an
    // array of source temperature, sink temperature and COP, and is stored under kind 1, the
    // heating points. Hot-water points go under kind 5, which the fixture does not fill.
    if (G.contains(QLatin1String("points"))) {
        b->create(QStringLiteral("HeatGeneratorType8"), QStringLiteral("hgen8Type_21"));
        KernelObject& t = b->object(QStringLiteral("hgen8Type_21"));
        for (const QJsonValue& pt : G.value(QLatin1String("points")).toArray()) {
            PerformancePoint p;
            p.sourceTemperature = float(pt.toArray().at(0).toDouble());
            p.sinkTemperature = float(pt.toArray().at(1).toDouble());
            p.cop = float(pt.toArray().at(2).toDouble());
            t.addPerformancePoint(1, p);
        }
        // The generator refers to its type by name. The combined hot-water test adds a point to
        // this type after house() has returned and expects it to count, so the points must be
        // looked up during the calculation rather than fixed at this call.
        g.assignType(QStringLiteral("hgen8Type_21"));
    }
    if (P.contains(QLatin1String("solar"))) {
        const QJsonObject S = P.value(QLatin1String("solar")).toObject();
        KernelObject& s = u.create(S.value(QLatin1String("kind")).toString(), QStringLiteral("hgen5_22"));
        s.set(QStringLiteral("CollectorArea"), f(S, "CollectorArea"));
        s.set(QStringLiteral("CollectorYield"), f(S, "CollectorYield"));
    }
    const QJsonObject W = P.value(QLatin1String("dhw")).toObject();
    const QString wk = W.value(QLatin1String("kind")).toString();
    KernelObject& wg = wu.create(wk, b->schema().kind(wk)->prefix + QStringLiteral("42"));
    wg.set(QStringLiteral("Carrier"), W.value(QLatin1String("carrier")).toString());
    // The fixture's single efficiency is entered as the full-load efficiency, with its standard
    // switch off so that the kernel does not derive one. Without an entry the kernel's own value
    // stays in force.
    if (W.contains(QLatin1String("Efficiency")))
        given(wg, "EfficiencyFull", f(W, "Efficiency"));
    return b;
}

double annual(const KernelSeries& s) { return double(s.Annual()); }

// Compares with a relative tolerance that turns absolute for references below 1. With the default
// of 0.005, a reference of 2000 allows a difference of 10, one of 0.2 allows 0.005, and one of 0
// still allows 0.005 instead of demanding an exact match. Sums the kernel must keep within itself
// are checked with a much smaller tolerance, which leaves room for float rounding.
void near(double mine, double ref, const std::string& what, double tol = 0.005)
{
    EXPECT_NEAR(mine, ref, tol * std::max(1.0, std::fabs(ref))) << what << ": " << mine << " / " << ref;
}

// Months add to the year, carriers to the total, services less credits to the total, final ×
// factor to primary.
void expectInvariants(const KernelBuilding& b, const KernelDatabase& db)
{
    // Checks the finished summaries of a building against each other without any reference values,
    // so it can follow every Calculate() whatever the plant. It walks the same final energy by
    // carrier, by service, by part and by zone; energy lost or counted twice on one of these paths
    // shows as two sums that differ.
    const KernelEnergySummary& fe = b.summary(QStringLiteral("FinalEnergy"));
    const KernelEnergySummary& pe = b.summary(QStringLiteral("PrimaryEnergy"));
    const KernelEnergySummary& co2 = b.summary(QStringLiteral("Emissions"));
    double carriers = 0, primary = 0, services = 0, credits = 0, emitted = 0;
    for (const QString& c : fe.CarrierIds()) {
        const KernelSeries& s = fe.Carrier(c);
        double months = 0;
        for (int m = 0; m < 12; ++m)
            months += s.Month(m);
        near(months, s.Annual(), "months of " + c.toStdString(), 1e-5);
        carriers += s.Annual();
        // The factor is looked up with the building as well as the carrier, because both can
        // decide it: a building switch changes the factor of electricity, and a carrier starting
        // with "cogen_" takes the factor of its generator's fuel.
        near(pe.Carrier(c).Annual(), s.Annual() * calc::primaryFactor(db, b, c), "primary of " + c.toStdString(), 1e-5);
        primary += pe.Carrier(c).Annual();
        near(co2.Carrier(c).Annual(), s.Annual() * calc::emissionFactor(db, b, c), "CO2 of " + c.toStdString(), 1e-5);
        emitted += co2.Carrier(c).Annual();
        // the services' parts of the carrier add to it before the PV credit; its name is the table's
        double uses = 0;
        // The services are booked before the photovoltaic credit, the carrier after it. If heating
        // and hot water use 3000 kWh of electricity and 1000 kWh are credited, the carrier shows
        // 2000 and the uses 3000, which matches 2000 + 1000. The credit touches electricity alone,
        // so for other carriers both sums must be equal as they stand.
        for (const QString& svc : b.schema().services())
            uses += fe.ServiceCarrier(svc, c).Annual();
        const double pv = c == QLatin1String("id_Electrical") ? fe.RenewableElectricity().Annual() : 0.0;
        near(uses, s.Annual() + pv, "uses of " + c.toStdString(), 1e-5);
        EXPECT_EQ(b.text(QStringLiteral("CarrierName"), c), calc::carrierName(db, b, c)) << c.toStdString();
        EXPECT_FALSE(b.text(QStringLiteral("CarrierName"), c).isEmpty()) << c.toStdString();
    }
    // The same table of services and carriers is now summed the other way, along each service.
    // Checking rows and columns finds an amount booked under the right carrier but the wrong
    // service, which the loop above would let pass.
    for (const QString& svc : b.schema().services()) {
        double byCarrier = 0;
        for (const QString& c : fe.CarrierIds())
            byCarrier += fe.ServiceCarrier(svc, c).Annual();
        near(byCarrier, fe.Service(svc).Annual(), "carriers of " + svc.toStdString(), 1e-5);
    }
    near(emitted, co2.Total().Annual(), "CO2 carriers to total", 1e-5);
    // These four services are the ones whose sum is held against the total below. If another
    // service received final energy, it would have to join this list, or the comparison with the
    // total would fail.
    for (const char* svc : {"Heating", "DHW", "Cooling", "Ventilation"}) {
        services += fe.Service(QString::fromLatin1(svc)).Annual();
        credits += fe.Part(QString::fromLatin1(svc), 4).Annual();
        // A service splits into four parts: 1 for direct supply, 2 for supply through air
        // handling, 3 for auxiliary energy such as pumps, and 4 for the credited electricity of
        // cogeneration. Part 4 is negative, so it is added, not subtracted: 100 + 0 + 5 - 20 gives
        // a service of 85.
        near(fe.Part(QString::fromLatin1(svc), 1).Annual() + fe.Part(QString::fromLatin1(svc), 2).Annual()
                 + fe.Part(QString::fromLatin1(svc), 3).Annual()
                 + fe.Part(QString::fromLatin1(svc), 4).Annual(),
             fe.Service(QString::fromLatin1(svc)).Annual(), std::string("parts of ") + svc, 1e-5);
        // Primary energy keeps the same split, with the credit again as a negative part.
        double primaryParts = 0;
        for (int k = 1; k <= 4; ++k)
            primaryParts += pe.Part(QString::fromLatin1(svc), k).Annual();
        near(primaryParts, pe.Service(QString::fromLatin1(svc)).Annual(), std::string("primary parts of ") + svc, 1e-5);
    }
    near(carriers, fe.Total().Annual(), "carriers to total", 1e-5);
    near(primary, pe.Total().Annual(), "primary carriers to total", 1e-5);
    // The two kinds of credit enter at different places. Electricity from cogeneration already
    // lowers its service through part 4, while photovoltaic electricity belongs to no service and
    // is taken off once, here.
    near(services - fe.RenewableElectricity().Annual(), fe.Total().Annual(), "services less PV to total", 1e-5);
    (void)credits;
    // zones to the building: per carrier and in total
    std::map<QString, double> zoneCarriers;
    // Building results must also be the sum of what the zones carry. This tests how plant losses,
    // auxiliary energy and credits are shared out, and it says most when a test has more than one
    // zone.
    double zoneTotal = 0, zonePrimary = 0, zoneCo2 = 0;
    for (const KernelObject* z : b.Zones()) {
        const KernelEnergySummary& zf = z->summary(QStringLiteral("FinalEnergy"));
        for (const QString& c : zf.CarrierIds())
            zoneCarriers[c] += zf.Carrier(c).Annual();
        zoneTotal += zf.Total().Annual();
        zonePrimary += z->summary(QStringLiteral("PrimaryEnergy")).Total().Annual();
        zoneCo2 += z->summary(QStringLiteral("Emissions")).Total().Annual();
    }
    near(zoneCo2, co2.Total().Annual(), "zones to CO2 total", 1e-4);
    // This loop covers the carriers the zones report. A carrier that the building has but no zone
    // carries would not appear in it; the comparison of the totals that follows catches that case.
    for (const auto& [c, v] : zoneCarriers)
        near(v, fe.Carrier(c).Annual(), "zones of " + c.toStdString(), 1e-4);
    near(zoneTotal, fe.Total().Annual(), "zones to total", 1e-4);
    near(zonePrimary, pe.Total().Annual(), "zones to primary total", 1e-4);
}

} // namespace

// The three fixture plants against plant_reference.json (gen_plant_reference.py).
TEST(KernelPlant, FixturePlantsAgreeWithTheIndependentScript)
{
    const QJsonObject ref = json("plant_reference.json");
    Kernel k;
    // Each plant gets a new building on the same engine, so a result that stayed behind in the
    // engine would show up as a wrong value for b or c.
    for (const char* name : {"a", "b", "c"}) {
        SCOPED_TRACE(name);
        const QJsonObject r = ref.value(QLatin1String(name)).toObject();
        auto b = house(k, name);
        k.engine().Calculate(*b);
        const std::string n = name;
        // The useful heat and the iteration count come from the top level of the reference, not
        // from the plant's own entry, because the zone is the same in all three houses and its
        // demand must not depend on the generator.
        near(b->summary(QStringLiteral("UsefulEnergy")).Service(QStringLiteral("Heating")).Annual(), f(ref, "Q_h_b"), n + " Q_h,b");
        EXPECT_EQ(b->integer(QStringLiteral("IterationCount")), ref.value(QLatin1String("iterations")).toInt());
        const KernelObject& c = b->object(QStringLiteral("circH_10"));
        // The chain is compared link by link, from emission and distribution losses to the unit's
        // output and the final energy. The first link that fails tells where the kernel and the
        // script part ways, which the total alone could not.
        near(annual(c.series(QStringLiteral("EmissionLosses"))), f(r, "Q_h_ce"), n + " Q_h,ce");
        near(annual(c.series(QStringLiteral("DistributionLosses"))), f(r, "Q_h_d"), n + " Q_h,d");
        near(annual(b->object(QStringLiteral("unitH_20")).series(QStringLiteral("HeatMonths"))), f(r, "Q_h_outg"), n + " Q_h,outg");
        // In spite of its name, ChainFactor holds yearly energies in kWh, keyed by service and
        // link: "aux" for auxiliary energy, "d" for distribution, "s" for storage, "b" for useful
        // energy.
        near(b->single(QStringLiteral("ChainFactor"), QStringLiteral("Heating/aux")), f(r, "aux"), n + " auxiliary");
        near(b->single(QStringLiteral("ChainFactor"), QStringLiteral("DHW/d")), f(r, "Q_w_d"), n + " Q_w,d");
        near(b->single(QStringLiteral("ChainFactor"), QStringLiteral("DHW/s")), f(r, "Q_w_s"), n + " Q_w,s");
        near(b->single(QStringLiteral("ChainFactor"), QStringLiteral("DHW/b")), f(r, "Q_w_b"), n + " Q_w,b");
        const KernelEnergySummary& fe = b->summary(QStringLiteral("FinalEnergy"));
        near(fe.Service(QStringLiteral("Heating")).Annual(), f(r, "E_heating"), n + " heating final");
        const QJsonObject carriers = r.value(QLatin1String("carriers")).toObject();
        // The number of carriers is checked as well, because the loop that follows visits only the
        // carriers of the reference and would not notice an extra one booked by the kernel.
        EXPECT_EQ(fe.CarrierIds().size(), carriers.size()) << fe.CarrierIds().join(QLatin1Char(' ')).toStdString();
        for (auto it = carriers.begin(); it != carriers.end(); ++it)
            near(fe.Carrier(it.key()).Annual(), it.value().toDouble(), n + " " + it.key().toStdString());
        near(b->summary(QStringLiteral("PrimaryEnergy")).Total().Annual(), f(r, "Q_p"), n + " Q_p");
        // CO2 by the carrier table's g/kWh: gas 240, wood pellets 20, electricity 560
        double co2 = 0;
        // The factors are the table's g/kWh divided by 1000, so the sum is in kg: 1000 kWh of gas
        // give 240 kg. Each carrier that is neither gas nor wood pellets is counted as
        // electricity, so a new carrier in the fixture needs a branch of its own here.
        for (auto it = carriers.begin(); it != carriers.end(); ++it)
            co2 += it.value().toDouble()
                   * (it.key() == QLatin1String("id_NaturalGas") ? 0.240 : it.key() == QLatin1String("id_WoodPellets") ? 0.020 : 0.560);
        near(b->summary(QStringLiteral("Emissions")).Total().Annual(), co2, n + " CO2");
        const KernelObject& z = b->object(QStringLiteral("z_4"));
        // The house has a single zone, so the zone's share of the generation and of the hot water
        // must equal the whole of the plant's.
        near(z.series(QStringLiteral("HeatGeneration"), QStringLiteral("Heating")).Annual(), f(r, "Q_h_outg"), n + " zone generation");
        near(z.series(QStringLiteral("DHWResults"), QStringLiteral("Demand")).Annual(), f(r, "Q_w_b"), n + " zone hot water");
        // Counts are kept per kind of plant component. The window is part of the building and not
        // of the plant, so its kind must be absent from the map rather than present with some
        // count.
        const QMap<QString, int> counts = b->counts(QStringLiteral("PlantCounts"));
        EXPECT_EQ(counts.value(QStringLiteral("HeatingPipeV")), 1);
        EXPECT_EQ(counts.value(QStringLiteral("DHWStorage")), 1);
        EXPECT_EQ(counts.value(QStringLiteral("HeatEmission1")), 1);
        EXPECT_FALSE(counts.contains(QStringLiteral("Window")));
        expectInvariants(*b, *k.engine().Database());
    }
}

// PV of 20 modules of 1.6 m², monocrystalline, not ventilated (4.32 kW), south 30° on the reference
// climate: E = E_sol · P_pk · f_perf month by month, credited up to the month's electricity.
TEST(KernelPlant, PhotovoltaicYieldByHandAndItsCredit)
{
    // the irradiance of the kernel file's source table, read here on its own
    QFile csv(wb::resourceFile(QStringLiteral("seed/kernel/P10_ReferenceClimatePotsdam.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Months without a matching row keep 0. The lower limit on the hand-made sum further down is
    // what notices a table that was not read as expected.
    std::array<double, 12> I{};
    // Columns are found by their header names, so their order in the table doesn't matter. Quotes
    // are stripped before the line is split at commas, which works as long as no field contains a
    // comma. A missing column gives index -1, for which value() returns an empty string, and then
    // no row matches.
    const QStringList head = QString::fromUtf8(csv.readLine()).trimmed().remove(QLatin1Char('"')).split(QLatin1Char(','));
    while (!csv.atEnd()) {
        const QStringList r = QString::fromUtf8(csv.readLine()).trimmed().remove(QLatin1Char('"')).split(QLatin1Char(','));
        if (r.value(int(head.indexOf(QStringLiteral("Ausrichtung")))) == QLatin1String("1")
            && r.value(int(head.indexOf(QStringLiteral("Neigung")))) == QLatin1String("30"))
            I[std::size_t(r.value(int(head.indexOf(QStringLiteral("Monat")))).toInt() - 1)] =
                r.value(int(head.indexOf(QStringLiteral("Strahlung")))).toDouble();
    }
    // Day counts of a year of 365 days, without a leap day.
    const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    double byHand = 0;
    // The irradiance is a monthly mean in W/m², so 24 hours times the days over 1000 gives kWh/m².
    // The peak power is 20 · 1.6 m² · 0.135 = 4.32 kW and 0.70 is the performance factor. A mean
    // of 100 W/m² in January gives 74.4 kWh/m², and with 4.32 kW and 0.70 about 225 kWh.
    for (int m = 0; m < 12; ++m)
        byHand += I[std::size_t(m)] * 24 * days[m] / 1000 * (20 * 1.6 * 0.135) * 0.70;
    // Stops the test if the table gave too little. Otherwise a yield of zero could be compared
    // with a hand calculation of zero and pass.
    ASSERT_GT(byHand, 3000);

    Kernel k;
    auto b = house(k, "b"); // a heat pump: electricity to credit against
    // a second zone on the same circuits: the zones share the plant
    KernelObject& z2 = b->create(QStringLiteral("Zone"), QStringLiteral("z_6"), QStringLiteral("Einlieger"));
    z2.set(QStringLiteral("UsageProfile"), QStringLiteral("w01_ResidentialBuilding_EFH"));
    z2.set(QStringLiteral("UseUserProfile"), true);
    z2.set(QStringLiteral("UPQip"), 45.0F);
    z2.set(QStringLiteral("NetFloorArea"), 60.0F);
    z2.set(QStringLiteral("NetVolume"), 150.0F);
    z2.set(QStringLiteral("AirChange"), 0.6F);
    z2.set(QStringLiteral("DHWDemand"), 20.0F);
    KernelObject& wall2 = z2.create(QStringLiteral("Component"), QStringLiteral("b_61"), QStringLiteral("Wand"));
    wall2.set(QStringLiteral("Area"), 60.0F);
    wall2.set(QStringLiteral("U"), 0.4F);
    wall2.set(QStringLiteral("Orientation"), 8);
    KernelObject& e2 = b->object(QStringLiteral("circH_10")).create(QStringLiteral("HeatEmission1"), QStringLiteral("emisH1_62"));
    // Both emissions hang on the same circuit and each serves its own zone in full. The shares are
    // not parts of one circuit and need not add to 1.
    e2.setZoneShare(QStringLiteral("z_6"), 1.0F);
    e2.set(QStringLiteral("EtaL"), 0.9F);
    e2.set(QStringLiteral("EtaC"), 0.9F);
    b->object(QStringLiteral("circDHW_30")).create(QStringLiteral("DHWEmission"), QStringLiteral("emisDHW_63")).setZoneShare(QStringLiteral("z_6"), 1.0F);
    KernelObject& pv = b->create(QStringLiteral("PhotovoltaicSystem"), QStringLiteral("PV_50"));
    // 32 m² are the 20 modules of 1.6 m². Neither the module type nor the ventilation is entered,
    // so the kernel's own defaults must lead to the 0.135 kW/m² and the 0.70 used in the hand
    // calculation.
    pv.set(QStringLiteral("Area"), 32.0F);
    pv.set(QStringLiteral("Orientation"), 1);
    pv.set(QStringLiteral("Tilt"), 30.0F);
    k.engine().Calculate(*b);
    EXPECT_NEAR(pv.single(QStringLiteral("Value"), QStringLiteral("PeakPower")), 4.32, 1e-4);
    const KernelSeries& yield = pv.series(QStringLiteral("Yield"));
    near(yield.Annual(), byHand, "PV yield", 0.001);
    const KernelEnergySummary& fe = b->summary(QStringLiteral("FinalEnergy"));
    const KernelSeries& credit = fe.RenewableElectricity();
    double gross = 0;
    // The credit is limited within each month, and a surplus is not carried into the next. A yield
    // of 600 kWh against a demand of 250 kWh credits 250. Comparing yearly sums alone would hide
    // summer surplus set against winter demand, hence the check month by month. Heating and hot
    // water are the only services here, so their sum is the whole demand.
    for (int m = 0; m < 12; ++m) {
        const double demand = fe.Service(QStringLiteral("Heating")).Month(m) + fe.Service(QStringLiteral("DHW")).Month(m);
        gross += demand;
        EXPECT_NEAR(credit.Month(m), std::min(double(yield.Month(m)), demand), 1e-2) << m;
    }
    // Both services of this house run on electricity alone, which is why their gross sum less the
    // credit must be exactly what the carrier shows.
    near(fe.Carrier(QStringLiteral("id_Electrical")).Annual(), gross - credit.Annual(), "electricity less credit", 1e-5);
    expectInvariants(*b, *k.engine().Database());
}

// A CHP generator books its fuel under "cogen_" + its name with the fuel's factor, and the credited
// electricity as negative electricity; missing inputs are warnings naming object and attribute; the
// electricity factor of the calculations before 2016 is 2.4.
TEST(KernelPlant, CogenerationKeysWarningsAndTheElectricityFactor)
{
    Kernel k;
    // Collects each event as "object|attribute" and answers Continue so that the calculation runs
    // on to its end. It has to be connected before Calculate(), since the warnings are raised
    // during the run.
    struct Sink : IKernelEventSink {
        QStringList seen;
        SinkAnswer Invoke(int, const KernelEventArgument& a) override
        {
            seen << a.Origin + QLatin1Char('|') + a.Detail;
            return SinkAnswer::Continue();
        }
    } sink;
    k.nav.GetEventSource().Connect(&sink);
    auto b = house(k, "a");
    // a pipe without U-value, a pump without power: warned, counted loss-free
    KernelObject& d = b->object(QStringLiteral("distH_10"));
    // The length is entered and the line U left out, so the missing U must be the one attribute
    // named for this pipe in the check below.
    given(d.create(QStringLiteral("HeatingPipeA"), QStringLiteral("pipeHA_60")), "Length", 5.0F);
    d.create(QStringLiteral("HeatingPump"), QStringLiteral("pumpH_61"));
    KernelObject& u = b->object(QStringLiteral("unitH_20"));
    KernelObject& g = b->object(QStringLiteral("hgen1_21"));
    // The existing boiler needs its share lowered too. The unit's heat is then split in halves
    // between it and the cogeneration unit created next.
    g.set(QStringLiteral("CoverageShare"), 0.5F);
    KernelObject& chp = u.create(QStringLiteral("HeatGenerator7"), QStringLiteral("hgen7_123"));
    chp.set(QStringLiteral("Carrier"), QStringLiteral("id_NaturalGas"));
    chp.set(QStringLiteral("CoverageShare"), 0.5F);
    // The thermal efficiency turns heat into fuel, and the electric one turns that fuel into
    // electricity. If the unit delivers 11000 kWh, this generator makes 5500 of them, burns 5500 /
    // 0.55 = 10000 kWh and produces 10000 · 0.30 = 3000 kWh of electricity.
    chp.set(QStringLiteral("ThermalEfficiency"), 0.55F);
    chp.set(QStringLiteral("ElectricEfficiency"), 0.30F);
    k.engine().Calculate(*b);
    const KernelEnergySummary& fe = b->summary(QStringLiteral("FinalEnergy"));
    const double heat = annual(u.series(QStringLiteral("HeatMonths")));
    // The fuel has a carrier key of its own although it is natural gas, which keeps it apart from
    // the boiler's gas. The factor and the display name must still be those of natural gas, as the
    // next checks demand.
    near(fe.Carrier(QStringLiteral("cogen_hgen7_123")).Annual(), heat * 0.5 / 0.55, "CHP fuel");
    near(calc::primaryFactor(*k.engine().Database(), *b, QStringLiteral("cogen_hgen7_123")), 1.1, "CHP factor", 1e-6);
    EXPECT_EQ(b->text(QStringLiteral("CarrierName"), QStringLiteral("cogen_hgen7_123")), QStringLiteral("Erdgas H")); // its fuel's
    near(chp.single(QStringLiteral("Value"), QStringLiteral("ElectricityProduced")), heat * 0.5 / 0.55 * 0.30, "CHP electricity");
    // The credit equals the electricity produced with its sign turned, so it lowers the final
    // energy of heating.
    near(fe.Part(QStringLiteral("Heating"), 4).Annual(), -heat * 0.5 / 0.55 * 0.30, "credit");
    expectInvariants(*b, *k.engine().Database());

    // Copied out as a number before the second calculation, because the same building is
    // calculated again and its summary then holds the new values.
    const double before = b->summary(QStringLiteral("PrimaryEnergy")).Carrier(QStringLiteral("id_Electrical")).Annual();
    b->set(QStringLiteral("ElectricityFactor2016"), false);
    k.engine().Calculate(*b);
    // The first run used the factor 1.8, which applies while the switch is left at its default.
    // The switch changes no final energy, so dividing by 1.8 and multiplying by 2.4 gives the new
    // value: 1800 kWh would become 2400. It also shows that a second run replaces the results and
    // does not add to them.
    near(b->summary(QStringLiteral("PrimaryEnergy")).Carrier(QStringLiteral("id_Electrical")).Annual(), before / 1.8 * 2.4, "factor 2.4");
    EXPECT_TRUE(sink.seen.contains(QStringLiteral("pipeHA_60|LineU"))) << sink.seen.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(sink.seen.contains(QStringLiteral("pumpH_61|Power")));
    // The fixture's own pipe has its line U, so it must raise nothing. This shows that the warning
    // is tied to the missing input and not given for every pipe.
    EXPECT_FALSE(sink.seen.contains(QStringLiteral("pipeHV_12|LineU")));
    EXPECT_EQ(b->object(QStringLiteral("pipeHA_60")).single(QStringLiteral("Value"), QStringLiteral("Losses")), 0.0F);
}

// A cooled office: the chiller's electricity is the circuit's cold over its EER, booked under the
// air-handling use for a circuit of an air-handling unit; the air-handling unit's fans run at their
// specific power; both keep the sums.
TEST(KernelPlant, CoolingByEerAndFanEnergyOfTheAirHandlingUnit)
{
    Kernel k;
    auto b = k.engine().CreateBuilding(QStringLiteral("Büro"));
    KernelObject& z = wbtest::kernelcalc::officeZone(*b);
    // The kind of the circuit decides the part under which the cooling is booked: for this one it
    // is part 2, air handling, although its emission serves the zone directly with a zone share.
    KernelObject& c = b->create(QStringLiteral("CoolingCircuitAir"), QStringLiteral("circCAC_10"));
    c.create(QStringLiteral("CoolingEmission"), QStringLiteral("emisC_11")).setZoneShare(QStringLiteral("z_1"), 1.0F);
    KernelObject& u = b->create(QStringLiteral("CoolingUnit"), QStringLiteral("unitC_12"));
    KernelObject& ch = u.create(QStringLiteral("Chiller1"), QStringLiteral("cgen1_13"));
    ch.set(QStringLiteral("Carrier"), QStringLiteral("id_Electrical"));
    ch.set(QStringLiteral("EER"), 3.0F);
    // The air-handling unit is linked to no circuit in this test. It contributes its fans alone,
    // so the cooling and the fan energy can be checked apart from each other.
    KernelObject& ahu = b->create(QStringLiteral("AirHandlingUnitNonRes"), QStringLiteral("unitAC_14"));
    ahu.set(QStringLiteral("AirFlow"), 1000.0F);
    ahu.set(QStringLiteral("SpecificFanPower"), 0.5F);
    ahu.set(QStringLiteral("OperatingHours"), 2500.0F);
    k.engine().Calculate(*b);

    const double cold = z.series(QStringLiteral("QcbTotal")).Annual();
    // Without this limit a zone that needs no cooling would make all comparisons below pass as
    // zero against zero.
    ASSERT_GT(cold, 10);
    near(c.single(QStringLiteral("Value"), QStringLiteral("ColdDemand")), cold, "cold of the circuit", 1e-5);
    const KernelEnergySummary& fe = b->summary(QStringLiteral("FinalEnergy"));
    near(fe.Service(QStringLiteral("Cooling")).Annual(), cold / 3.0, "chiller electricity", 1e-5);
    // Specific fan power in W per m³/h times air flow times hours: 0.5 · 1000 · 2500 = 1,250,000
    // Wh, which is 1250 kWh.
    near(fe.Service(QStringLiteral("Ventilation")).Annual(), 0.5 * 1000 * 2500 / 1000.0, "fans", 1e-5);
    EXPECT_EQ(ch.single(QStringLiteral("Value"), QStringLiteral("EER")), 3.0F);
    // The whole chiller electricity must be found in part 2 and nothing in part 1. Checking both
    // sides rules out an amount that is booked twice or divided between them.
    near(fe.Part(QStringLiteral("Cooling"), 2).Annual(), cold / 3.0, "air-handling part", 1e-5);
    EXPECT_NEAR(fe.Part(QStringLiteral("Cooling"), 1).Annual(), 0.0, 1e-3);
    near(b->summary(QStringLiteral("UsefulEnergy")).Part(QStringLiteral("Cooling"), 2).Annual(), cold, "air-handling useful", 1e-5);
    // primary energy in the same parts
    const KernelEnergySummary& pe = b->summary(QStringLiteral("PrimaryEnergy"));
    const double fpElectricity = calc::primaryFactor(*k.engine().Database(), *b, QStringLiteral("id_Electrical"));
    near(pe.Part(QStringLiteral("Cooling"), 2).Annual(), cold / 3.0 * fpElectricity, "air-handling primary", 1e-5);
    EXPECT_NEAR(pe.Part(QStringLiteral("Cooling"), 1).Annual(), 0.0, 1e-3);
    expectInvariants(*b, *k.engine().Database());
}

// A mechanical supply with heat recovery: its air takes the place of as much of the given air
// change, and only the part the recovery leaves is a loss; the heat demand falls with it.
TEST(KernelPlant, HeatRecoveryOfTheMechanicalSupplyLowersTheVentilationLoss)
{
    Kernel k;
    auto b = house(k, "a");
    k.engine().Calculate(*b);
    // The yearly demand is taken as a number here, because the second calculation writes its
    // results into the same zone.
    const double before = b->object(QStringLiteral("z_4")).series(QStringLiteral("QhbTotal")).Annual();
    KernelObject& z = b->object(QStringLiteral("z_4"));
    z.set(QStringLiteral("MechanicalAirFlow"), 150.0F);
    z.set(QStringLiteral("HeatRecovery"), 0.8F);
    k.engine().Calculate(*b);
    // Heat transfer by ventilation in W/K, with 0.34 Wh/(m³·K) for air. The house exchanges 375 ·
    // 0.6 = 225 m³/h; 150 of them now come from the supply, so 75 remain and give 25.5 W/K. The
    // supply adds 0.34 · 150 · 0.2 = 10.2, in total 35.7 instead of 76.5. The 375 and 0.6 repeat
    // the fixture's volume and air change and must change with them.
    const double HV = 0.34 * (375 * 0.6 - 150) + 0.34 * 150 * (1 - 0.8);
    const double thetaE = calc::referenceClimate(*k.engine().Database()).temperature(0);
    // at the zone's inside temperature of January (with its night set-back)
    const double thetaI = z.series(QStringLiteral("InsideTemperature"), QStringLiteral("Usage")).Month(0);
    // Confirms that the night set-back is in effect. The temperature is read from the kernel and
    // not assumed to be the set value, since with 20 °C the hand calculation would give too large
    // a loss.
    EXPECT_LT(thetaI, 20);
    // The series holds the loss of one day, so there is a factor of 24 hours but no number of
    // days. At a difference of 18 K the 35.7 W/K give 35.7 · 18 · 24 / 1000 = 15.4 kWh per day.
    EXPECT_NEAR(z.series(QStringLiteral("QVSink"), QStringLiteral("Usage")).Month(0), HV * (thetaI - thetaE) * 24 / 1000, 1e-4);
    EXPECT_NEAR(z.series(QStringLiteral("HVMechanical"), QStringLiteral("Usage")).Month(0), 0.34 * 150 * 0.2, 1e-4);
    EXPECT_LT(z.series(QStringLiteral("QhbTotal")).Annual(), before * 0.9);
}

// Hot water by the heating boiler (its model and carrier, booked under hot water) and by a CHP of
// total efficiency and power-to-heat ratio whose electricity its switch credits.
TEST(KernelPlant, HotWaterByTheHeatingBoilerAndByCogeneration)
{
    const QJsonObject ref = json("plant_reference.json").value(QLatin1String("a")).toObject();
    Kernel k;
    for (const bool chp : {false, true}) {
        SCOPED_TRACE(chp ? "CHP" : "boiler");
        auto b = house(k, "a");
        KernelObject& u = b->create(QStringLiteral("DHWUnit"), QStringLiteral("unitDHW_45"));
        // Names the new unit as the one that serves the hot-water circuit. The expected values
        // below leave nothing to the fixture's unitDHW_40: neither its generator's fuel nor its
        // storage loss appears any more.
        b->addCoverage(QStringLiteral("unitDHW_45"), QStringLiteral("circDHW_30"), 1.0F);
        if (chp) {
            KernelObject& g = u.create(QStringLiteral("DHWGenerator8"), QStringLiteral("wgen8_45"));
            g.set(QStringLiteral("Carrier"), QStringLiteral("id_NaturalGas"));
            g.set(QStringLiteral("Efficiency"), 0.9F);
            // The total efficiency is divided by the power-to-heat ratio: heat is 0.9 / (1 + 0.5)
            // = 0.6 of the fuel and electricity 0.6 · 0.5 = 0.3. These are the 0.6 and 0.3 in the
            // expected fuel and credit.
            given(g, "PowerToHeat", 0.5F);
            g.set(QStringLiteral("ElectricityCredit"), true);
        } else {
            // The generator gets no carrier and no efficiency of its own. It points to the heating
            // boiler, so the expected 0.98 and the natural gas both come from hgen1_21.
            u.create(QStringLiteral("DHWGenerator1"), QStringLiteral("wgen1_46")).set(QStringLiteral("HeatGenerator"), QStringLiteral("hgen1_21"));
        }
        k.engine().Calculate(*b);
        const KernelEnergySummary& fe = b->summary(QStringLiteral("FinalEnergy"));
        const double q = f(ref, "Q_w_b") + f(ref, "Q_w_d"); // the new unit has no storage
        if (chp) {
            near(fe.Carrier(QStringLiteral("cogen_wgen8_45")).Annual(), q / 0.6, "CHP fuel");
            near(fe.Part(QStringLiteral("DHW"), 4).Annual(), -q / 0.6 * 0.3, "credited electricity");
        } else {
            near(fe.Service(QStringLiteral("DHW")).Annual(), q / 0.98, "hot water by the boiler");
            // Starts from the reference gas of the whole house, takes out what the fixture's
            // hot-water boiler burnt, including its storage loss at an efficiency of 0.95, and
            // adds the new supply at 0.98. What remains unchanged is the gas for room heating, so
            // this also shows that serving hot water does not disturb it.
            near(fe.Carrier(QStringLiteral("id_NaturalGas")).Annual(),
                 f(ref.value(QLatin1String("carriers")).toObject(), "id_NaturalGas") - (f(ref, "Q_w_b") + f(ref, "Q_w_d") + f(ref, "Q_w_s")) / 0.95 + q / 0.98,
                 "gas");
        }
        expectInvariants(*b, *k.engine().Database());
    }
}

// A hot-water heat pump reads the points of kind 5 at the hot-water sink temperature, not the
// heating points of its type.
TEST(KernelPlant, HotWaterHeatPumpUsesItsOwnPoints)
{
    const QJsonObject ref = json("plant_reference.json").value(QLatin1String("a")).toObject();
    Kernel k;
    auto b = house(k, "a");
    KernelObject& u = b->create(QStringLiteral("DHWUnit"), QStringLiteral("unitDHW_45"));
    b->addCoverage(QStringLiteral("unitDHW_45"), QStringLiteral("circDHW_30"), 1.0F);
    KernelObject& t = b->create(QStringLiteral("DHWGeneratorType6"), QStringLiteral("wgen6Type_46"));
    // The three points are chosen so that each wrong reading gives a different result. The right
    // one is kind 5 at 55 °C with a COP of 3; taking the 35 °C sink would give 5, and taking the
    // heating point of kind 1 would give 9.
    for (const auto& [kind, sink, cop] : {std::tuple{5, 55.0F, 3.0F}, std::tuple{5, 35.0F, 5.0F}, std::tuple{1, 55.0F, 9.0F}}) {
        PerformancePoint p;
        p.sourceTemperature = 7;
        p.sinkTemperature = sink;
        p.cop = cop;
        // The seventh value is set for kind 5 alone and left untouched for the heating point, so
        // the two kinds also differ in the fields they fill.
        if (kind == 5)
            p.seventh = 0.0F; // hot-water points carry a seventh value
        t.addPerformancePoint(kind, p);
    }
    KernelObject& g = u.create(QStringLiteral("DHWGenerator6"), QStringLiteral("wgen6_46"));
    g.set(QStringLiteral("Carrier"), QStringLiteral("id_Electrical"));
    g.assignType(QStringLiteral("wgen6Type_46"));
    k.engine().Calculate(*b);
    const double q = f(ref, "Q_w_b") + f(ref, "Q_w_d");
    near(b->summary(QStringLiteral("FinalEnergy")).Service(QStringLiteral("DHW")).Annual(), q / 3.0, "hot-water heat pump");
    near(g.single(QStringLiteral("Value"), QStringLiteral("SeasonalCOP")), 3.0, "seasonal COP", 1e-5);
}

// After the calculation the read-back gives what the kernel calculated with and what the plant
// computed: the pipe's length and line U, the boiler's entered parameters; a
// standard value never derived stays "not calculated".
TEST(KernelPlant, ComponentResultsOfACalculatedHouse)
{
    Kernel k;
    auto b = house(k, "a");
    KernelObject& g = b->object(QStringLiteral("hgen1_21"));
    // Sets the value and turns off the switch named after the key with "Standard" added, which is
    // what given() does through the schema. All four boiler attributes have such a switch, so
    // there is no check for it.
    for (const auto& [key, v] : {std::pair{"StandbyLoss70", 1.4F}, std::pair{"EfficiencyPart", 95.0F}, std::pair{"EfficiencyFull", 91.0F},
                                 std::pair{"NominalPower", 24.0F}})
    { // entered as the transfer hands them over
        g.set(QString::fromLatin1(key), v);
        g.set(QString::fromLatin1(key) + QStringLiteral("Standard"), false);
    }
    // a CHP beside it, entered by its total efficiency and power-to-heat ratio
    g.set(QStringLiteral("CoverageShare"), 0.7F);
    KernelObject& chp = b->object(QStringLiteral("unitH_20")).create(QStringLiteral("HeatGenerator7"), QStringLiteral("hgen7_22"));
    chp.set(QStringLiteral("Carrier"), QStringLiteral("id_NaturalGas"));
    chp.set(QStringLiteral("CoverageShare"), 0.3F);
    for (const auto& [key, v] : {std::pair{"LoadShare", 0.3F}, std::pair{"PowerToHeat", 0.5F}, std::pair{"Efficiency", 0.84F},
                                 std::pair{"FiringCapacity", 30.0F}, std::pair{"NetworkLosses", 500.0F}}) {
        chp.set(QString::fromLatin1(key), v);
        // Some of these attributes have no standard switch, so the kind is asked first and the
        // switch set only where it exists.
        if (chp.kind().attribute(QString::fromLatin1(key) + QStringLiteral("Standard")))
            chp.set(QString::fromLatin1(key) + QStringLiteral("Standard"), false);
    }
    k.engine().Calculate(*b);
    // Builds the row that identifies a component. Judging by the calls below, Typ separates
    // heating (3) from hot water (1), Funktion pipes (4) from generators (6), SBNr is the number
    // of the owning distribution or unit, and ID is the component's own number. Each call uses a
    // fresh CurrentKernelObjects, so no read depends on the one before.
    const auto read = [&](int typ, int funktion, int subTyp, int sbnr, int id) {
        KernelComponentRow r;
        r.Typ = typ;
        r.Funktion = funktion;
        r.SubTyp = subTyp;
        r.SBNr = sbnr;
        r.ID = QString::number(id);
        CurrentKernelObjects current;
        return GetKernelComponentResults(b.get(), r, 3, current);
    };
    const KernelComponentResults pipe = read(3, 4, 1, 10, 12);
    EXPECT_TRUE(pipe.calculated);
    // For a pipe, slot 0 is the length and slot 1 the line U. The numbers repeat those of the
    // fixture's first heating pipe.
    EXPECT_FLOAT_EQ(pipe.values[0], 20.0F);
    EXPECT_FLOAT_EQ(pipe.values[1], 0.2F);
    const KernelComponentResults dhwPipe = read(1, 4, 2, 30, 33);
    EXPECT_TRUE(dhwPipe.calculated);
    EXPECT_FLOAT_EQ(dhwPipe.values[0], 8.0F);
    EXPECT_FLOAT_EQ(dhwPipe.values[1], 0.25F);
    // the boiler's eight parameters in their order: entered ones as given, the others 0
    const KernelComponentResults boiler = read(3, 6, 1, 20, 21);
    EXPECT_TRUE(boiler.calculated);
    // The position in the array carries the meaning: slot 0 is the standby loss at 70 °C, 2 the
    // part-load efficiency, 3 the full-load efficiency and 7 the nominal power. Entered values
    // pass through unchanged, so they are compared exactly. The slots after the eighth stay 0.
    EXPECT_EQ(boiler.values, (std::array<float, 12>{1.4F, 0, 95.0F, 91.0F, 0, 0, 0, 24.0F}));
    // the CHP's seven: its entered efficiency, not the plant's heat over fuel (0.84 / 1.5)
    const KernelComponentResults cogen = read(3, 6, 7, 20, 22);
    EXPECT_TRUE(cogen.calculated);
    // Slots 0 to 3 are load share, power-to-heat ratio, total efficiency and firing capacity, and
    // slot 6 is the network losses.
    EXPECT_EQ(cogen.values, (std::array<float, 12>{0.3F, 0.5F, 0.84F, 30.0F, 0, 0, 500.0F}));
    // The same word has two meanings here. The read-back gives the entered total efficiency of
    // 0.84, while the calculated value on the object is heat over fuel, 0.84 / (1 + 0.5) = 0.56.
    EXPECT_NEAR(chp.single(QStringLiteral("Value"), QStringLiteral("Efficiency")), 0.84 / 1.5, 1e-4);
    // the hot-water boiler's standby loss is a standard value the kernel has not derived
    const KernelComponentResults dhwBoiler = read(1, 6, 7, 40, 42);
    // "Found" and "calculated" are separate answers: the row leads to an existing object, but a
    // value in it has not been worked out, so the caller must not show the numbers as results.
    EXPECT_TRUE(dhwBoiler.found);
    EXPECT_FALSE(dhwBoiler.calculated);
}

namespace {

// Keeps two lists in step: the entry at one index of seen belongs to the text at the same index of
// texts. Tests look up the key first and use its index to fetch the message, so both lists have to
// grow together in Invoke().
struct SeenSink : IKernelEventSink {
    QStringList seen; // origin|detail
    QStringList texts;
    SinkAnswer Invoke(int, const KernelEventArgument& a) override
    {
        seen << a.Origin + QLatin1Char('|') + a.Detail;
        texts << a.Text;
        return SinkAnswer::Continue();
    }
};

// Copies the twelve months out as doubles. The copy no longer depends on the series, so it stays
// valid when the building is calculated again.
std::array<double, 12> months(const KernelSeries& s)
{
    std::array<double, 12> r{};
    for (int m = 0; m < 12; ++m)
        r[std::size_t(m)] = s.Month(m);
    return r;
}

} // namespace

// Shares above 100 % (a transfer's 150 % as 1.5) are calculated as given, each with a warning
// naming the zone or unit and the service; shares up to 100 % warn nothing.
TEST(KernelPlant, SharesAboveAHundredPerCentAreTakenAsGivenAndWarned)
{
    Kernel k;
    SeenSink sink;
    k.nav.GetEventSource().Connect(&sink);
    auto b = house(k, "a");
    // Replaces the share that house() set for the same zone. The expected factor is 1.5, not 2.5,
    // so a second call for a zone overwrites the first.
    b->object(QStringLiteral("emisH1_11")).setZoneShare(QStringLiteral("z_4"), 1.5F);
    KernelObject& u = b->create(QStringLiteral("DHWUnit"), QStringLiteral("unitDHW_45"));
    u.create(QStringLiteral("DHWGenerator2"), QStringLiteral("wgen2_46")).set(QStringLiteral("Carrier"), QStringLiteral("id_Electrical"));
    b->addCoverage(QStringLiteral("unitDHW_45"), QStringLiteral("circDHW_30"), 1.25F);
    k.engine().Calculate(*b);
    // The zone's own demand is not changed by the share. The factor first appears in the useful
    // energy handed to the plant, so 10000 kWh of demand become 15000 there.
    near(b->single(QStringLiteral("ChainFactor"), QStringLiteral("Heating/b")),
         1.5 * b->object(QStringLiteral("z_4")).series(QStringLiteral("QhbTotal")).Annual(), "heating useful energy at 150 %", 1e-5);
    const KernelObject& c = b->object(QStringLiteral("circDHW_30"));
    // The coverage between unit and circuit acts one step later than the zone share: the circuit
    // still asks for its normal heat and the unit delivers 1.25 times as much.
    near(annual(u.series(QStringLiteral("HeatMonths"))), 1.25 * annual(c.series(QStringLiteral("HeatMonths"))), "hot water at 125 %", 1e-5);
    // The two warnings are keyed differently. For a zone share the origin is the emission and the
    // detail is the zone; for a coverage the origin is the circuit and the detail is the unit.
    EXPECT_TRUE(sink.seen.contains(QStringLiteral("emisH1_11|z_4"))) << sink.seen.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(sink.seen.contains(QStringLiteral("circDHW_30|unitDHW_45")));
    // The hot-water emission has a share of exactly 1.0, the limit that must still pass without a
    // warning.
    EXPECT_EQ(sink.seen.count(QStringLiteral("emisDHW_31|z_4")), 0);
    const QString text = sink.texts.at(sink.seen.indexOf(QStringLiteral("emisH1_11|z_4")));
    EXPECT_TRUE(text.contains(QStringLiteral("z_4")) && text.contains(QStringLiteral("Heizung")) && text.contains(QStringLiteral("150 %")))
        << text.toStdString();
    EXPECT_TRUE(sink.texts.at(sink.seen.indexOf(QStringLiteral("circDHW_30|unitDHW_45"))).contains(QStringLiteral("Trinkwarmwasser")));
    expectInvariants(*b, *k.engine().Database());
}

// The heat pump of house (b) by its operating mode, bivalence temperature 2 °C: the months below it
// (January 1.0 °C, February 1.9 °C, December 0.9 °C on the reference climate) go to the backup —
// wholly in alternative operation, in parallel operation what exceeds the load at 2 °C
// (1 − 18/(20 − θ_e)), wholly below the operating limit (1.5 °C: January and December; −10 °C:
// never). An integrated backup heater is electric at efficiency 1; an external one is the unit's
// boiler; an external backup without another generator is electric and warned.
TEST(KernelPlant, HeatPumpBackupByOperatingMode)
{
    Kernel k;
    // the monovalent heat pump: its months' heat and electricity
    auto mono = house(k, "b");
    // The house without backup supplies the yardstick. Heat and electricity are taken per month,
    // so that e / q gives each month's electricity per unit of heat, which the cases below reuse
    // for the heat that the heat pump still delivers.
    k.engine().Calculate(*mono);
    const KernelObject& hp0 = mono->object(QStringLiteral("hgen8_21"));
    const auto q = months(hp0.series(QStringLiteral("HeatMonths")));
    const auto e = months(hp0.series(QStringLiteral("FinalMonths")));
    ASSERT_GT(q[0], 100);
    EXPECT_FLOAT_EQ(hp0.single(QStringLiteral("Value"), QStringLiteral("BackupEnergy")), 0.0F);

    // The building load is taken as proportional to the difference from 20 °C, and the heat pump
    // covers at most the load at 2 °C, a difference of 18 K. In January at 1.0 °C the difference
    // is 19 K, so 18/19 is covered and 1 - 18/19 = 5.3 % goes to the backup; in February it is 0.6
    // %, in December 5.8 %.
    const double parJan = 1 - 18.0 / 19.0, parFeb = 1 - 18.0 / 18.1, parDec = 1 - 18.0 / 19.1;
    struct Case {
        const char* what;
        int kind;        // bivalence kind: 0 parallel, 1 partly parallel, 2 alternative
        float limit;     // operating limit, °C
        bool integrated; // backup heater in the heat pump
        bool boiler;     // a boiler in the unit
        std::array<double, 3> share; // backup share of January, February, December
        bool warned;
    };
    // An operating limit of -10 °C lies below all months, so there the bivalence kind alone
    // decides. With a limit of 1.5 °C, January and December fall below it and go wholly to the
    // backup, while February at 1.9 °C stays above and loses just the excess. Parallel and partly
    // parallel operation therefore expect the same shares in these cases.
    const Case cases[] = {
        {"alternative, integrated", 2, -10, true, false, {1, 1, 1}, false},
        {"parallel, integrated", 0, -10, true, false, {parJan, parFeb, parDec}, false},
        {"parallel below the operating limit", 0, 1.5F, true, false, {1, parFeb, 1}, false},
        {"partly parallel, integrated", 1, 1.5F, true, false, {1, parFeb, 1}, false},
        {"alternative, by the boiler", 2, -10, false, true, {1, 1, 1}, false},
        {"parallel, by the boiler", 0, -10, false, true, {parJan, parFeb, parDec}, false},
        {"external without another generator", 2, -10, false, false, {1, 1, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SeenSink sink;
        const int cookie = k.nav.GetEventSource().Connect(&sink);
        auto b = house(k, "b");
        KernelObject& hp = b->object(QStringLiteral("hgen8_21"));
        hp.set(QStringLiteral("BackupH"), true);
        hp.set(QStringLiteral("BackupIntegratedH"), c.integrated);
        hp.set(QStringLiteral("BivalenceKind"), c.kind);
        given(hp, "BivalenceTemperature", 2.0F);
        given(hp, "OperatingLimit", c.limit);
        KernelObject* boiler = nullptr;
        // The boiler gets a share of 0 and the heat pump 1, so whatever heat the boiler delivers
        // can come from the backup alone.
        if (c.boiler) {
            hp.set(QStringLiteral("CoverageShare"), 1.0F);
            boiler = &b->object(QStringLiteral("unitH_20")).create(QStringLiteral("HeatGenerator3"), QStringLiteral("hgen3_25"));
            boiler->set(QStringLiteral("Carrier"), QStringLiteral("id_NaturalGas"));
            boiler->set(QStringLiteral("Efficiency"), 0.9F);
            boiler->set(QStringLiteral("CoverageShare"), 0.0F);
        }
        k.engine().Calculate(*b);
        // Only January, February and December lie below the bivalence temperature of 2 °C. The
        // other months keep a backup of 0.
        std::array<double, 12> backup{};
        backup[0] = q[0] * c.share[0];
        backup[1] = q[1] * c.share[1];
        backup[11] = q[11] * c.share[2];
        double hpElectric = 0, total = 0;
        for (int m = 0; m < 12; ++m) {
            // The heat left to the heat pump costs as much electricity per kWh as in the house
            // without backup. With 1000 kWh of heat, 300 kWh of electricity and a backup of 100
            // kWh, it needs 900 · 0.3 = 270 kWh.
            hpElectric += (q[std::size_t(m)] - backup[std::size_t(m)]) * e[std::size_t(m)] / q[std::size_t(m)];
            total += backup[std::size_t(m)];
        }
        // An electric backup is booked in the heat pump's own final energy, one kWh of electricity
        // for each kWh of heat. Backup by the boiler must not appear there, so it is left out.
        const double viaHeater = c.boiler ? 0 : total;
        near(annual(hp.series(QStringLiteral("FinalMonths"))), hpElectric + viaHeater, "heat pump electricity", 1e-4);
        near(hp.single(QStringLiteral("Value"), QStringLiteral("BackupEnergy")), total, "backup energy", 1e-4);
        if (boiler) {
            near(annual(boiler->series(QStringLiteral("HeatMonths"))), total, "boiler heat", 1e-4);
            // The house has no other consumer of gas, so the whole carrier is the boiler's fuel.
            near(b->summary(QStringLiteral("FinalEnergy")).Carrier(QStringLiteral("id_NaturalGas")).Annual(), total / 0.9, "boiler gas", 1e-4);
            near(annual(hp.series(QStringLiteral("HeatMonths"))), annual(hp0.series(QStringLiteral("HeatMonths"))) - total, "heat pump heat", 1e-4);
        }
        // A warning is expected in one case only: an external backup is asked for, but the unit
        // has no other generator to provide it. The other cases must not raise it, so the flag is
        // compared and not just tested for presence.
        EXPECT_EQ(sink.seen.contains(QStringLiteral("hgen8_21|BackupH")), c.warned) << sink.seen.join(QLatin1Char(' ')).toStdString();
        // the environment heat counts only what the heat pump itself delivers
        near(b->single(QStringLiteral("ChainFactor"), QStringLiteral("Heating/reg")),
             mono->single(QStringLiteral("ChainFactor"), QStringLiteral("Heating/reg"))
                 - [&] {
                       // Environment heat is the part of the delivered heat that is not
                       // electricity. Heat moved to the backup takes its part away: 100 kWh at a
                       // ratio of 0.3 lower it by 70 kWh. The other nine months have no backup and
                       // would add nothing.
                       double r = 0;
                       for (int m : {0, 1, 11})
                           r += backup[std::size_t(m)] * (1 - e[std::size_t(m)] / q[std::size_t(m)]);
                       return r;
                   }(),
             "environment heat", 1e-4);
        expectInvariants(*b, *k.engine().Database());
        // The sink lives for one pass of the loop, but the navigator outlives it. It has to be
        // disconnected before it goes out of scope, or the next calculation would call an object
        // that no longer exists.
        k.nav.GetEventSource().Disconnect(cookie);
    }
}

// Generators in sequence: by position, the first takes each month up to its nominal power over the
// month's hours, the next the rest; without the unit's sequence switch the shares hold.
TEST(KernelPlant, GeneratorsInSequenceByPosition)
{
    Kernel k;
    auto b = house(k, "a");
    KernelObject& u = b->object(QStringLiteral("unitH_20"));
    u.set(QStringLiteral("Sequence"), true);
    KernelObject& base = b->object(QStringLiteral("hgen1_21"));
    // The fixture's boiler is moved to position 1 and the boiler created after it gets position 0.
    // Position and order of creation are thus opposed, and the test can tell which of them the
    // kernel follows.
    base.set(QStringLiteral("Position"), 1);
    KernelObject& first = u.create(QStringLiteral("HeatGenerator3"), QStringLiteral("hgen3_25"));
    first.set(QStringLiteral("Carrier"), QStringLiteral("id_NaturalGas"));
    first.set(QStringLiteral("Efficiency"), 0.9F);
    first.set(QStringLiteral("Position"), 0);
    given(first, "NominalPower", 1.5F);
    k.engine().Calculate(*b);
    const auto q = months(u.series(QStringLiteral("HeatMonths")));
    const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    double firstHeat = 0, total = 0;
    for (int m = 0; m < 12; ++m) {
        // A month's limit is the nominal power times all hours of the month: 1.5 kW · 24 · 31 =
        // 1116 kWh in January. If the unit needs 1500 kWh, the first boiler gives 1116 and the
        // second 384; if it needs 800, the first gives all of it.
        firstHeat += std::min(q[std::size_t(m)], q[std::size_t(m)] > 0 ? 1.5 * 24 * days[m] : 0.0);
        total += q[std::size_t(m)];
    }
    // Makes sure that the limit really takes effect. If the small boiler could carry the whole
    // year, the second boiler would be expected to deliver nothing and the test would say little
    // about the sequence.
    ASSERT_LT(firstHeat, total * 0.95); // the small boiler does not cover the winter
    near(annual(first.series(QStringLiteral("HeatMonths"))), firstHeat, "first in sequence", 1e-4);
    near(annual(base.series(QStringLiteral("HeatMonths"))), total - firstHeat, "second in sequence", 1e-4);
    expectInvariants(*b, *k.engine().Database());
    u.set(QStringLiteral("Sequence"), false);
    k.engine().Calculate(*b);
    // Neither boiler has an entered share, so without the sequence the unit divides its heat
    // equally between the two. The total from the first run still applies, because the switch
    // changes who delivers and not how much.
    near(annual(first.series(QStringLiteral("HeatMonths"))), total / 2, "equal parts without sequence", 1e-4);
}

// Hot water with trace heating (circulation kind 2) running 12 h/d: the distribution and riser
// pipes' losses U·L·(55 − 20)·12 h a day are electricity (auxiliary energy), not heat of the
// generator; with circulation the pipes lose over the same running time and the generator covers
// them.
TEST(KernelPlant, TraceHeatingAndRunningTimeOfTheHotWaterDistribution)
{
    const QJsonObject ref = json("plant_reference.json").value(QLatin1String("a")).toObject();
    // The two pipes lose 0.2 · 12 + 0.25 · 8 = 4.4 W/K. At a difference of 35 K that is 154 W,
    // over 12 hours 1848 Wh a day, and over the year about 674.5 kWh. The lengths and U-values
    // repeat those of the fixture's hot-water pipes.
    const double traced = (0.2 * 12 + 0.25 * 8) * (55 - 20) * 12 * 365 / 1000.0;
    Kernel k;
    auto base = house(k, "a");
    k.engine().Calculate(*base);
    // The auxiliary energy of the unchanged house is the starting point, so that the cases below
    // check the increase alone and not the pumps or other users already in it.
    const double aux0 = base->single(QStringLiteral("ChainFactor"), QStringLiteral("DHW/aux"));
    for (const int kind : {2, 0}) {
        SCOPED_TRACE(kind);
        auto b = house(k, "a");
        KernelObject& d = b->object(QStringLiteral("distDHW_30"));
        d.set(QStringLiteral("CirculationKind"), kind);
        given(d, "RunningTime", 12.0F);
        k.engine().Calculate(*b);
        // The pipes lose the same heat in both cases. What differs is who replaces it, which the
        // branches below separate.
        near(b->single(QStringLiteral("ChainFactor"), QStringLiteral("DHW/d")), traced, "pipe losses over 12 h a day", 1e-4);
        const double unitHeat = annual(b->object(QStringLiteral("unitDHW_40")).series(QStringLiteral("HeatMonths")));
        // The traced losses must appear in the auxiliary energy and be absent from the unit's
        // heat; with circulation it is the reverse. Checking both places in both cases rules out
        // that the loss is counted twice or not at all.
        if (kind == 2) {
            near(b->single(QStringLiteral("ChainFactor"), QStringLiteral("DHW/aux")), aux0 + traced, "trace heating", 1e-4);
            near(d.single(QStringLiteral("Value"), QStringLiteral("TraceHeating")), traced, "trace heating of the distribution", 1e-4);
            near(unitHeat, f(ref, "Q_w_b") + f(ref, "Q_w_s"), "generator without the traced losses", 1e-4);
        } else {
            near(b->single(QStringLiteral("ChainFactor"), QStringLiteral("DHW/aux")), aux0, "no trace heating", 1e-4);
            near(unitHeat, f(ref, "Q_w_b") + f(ref, "Q_w_s") + traced, "generator with the pipe losses", 1e-4);
        }
        expectInvariants(*b, *k.engine().Database());
    }
}

// A chiller's electricity is the cold over EER · PLV_av where the part-load switch gives it (EER 3,
// PLV 1.2: over 3.6), else over the EER; borehole and passive residential cooling have no
// compressor (no electricity but the pumps); the cooling unit's primary and recooling pumps run the hours
// of the months with cold (every month in this office).
TEST(KernelPlant, ChillerPartLoadValueAndTheCoolingUnitsPumps)
{
    struct Case {
        const char* what;
        const char* kind;
        int residentialKind;
        bool plvGiven;
        double divisor; // 0: no compressor
    };
    // The divisor is the expected ratio of cold to electricity: 3 · 1.2 = 3.6 with the part-load
    // value, 3.0 without. Chiller7 depends on its residential kind, where 0 is compression and 2
    // is passive. The passive case has both EER and PLV entered, so it shows that these numbers
    // are ignored where there is no compressor.
    for (const Case& c : {Case{"EER and PLV", "Chiller1", 0, true, 3.6}, Case{"EER only", "Chiller1", 0, false, 3.0},
                          Case{"borehole cooling", "Chiller6", 0, false, 0}, Case{"passive residential", "Chiller7", 2, true, 0},
                          Case{"residential compression", "Chiller7", 0, true, 3.6}}) {
        SCOPED_TRACE(c.what);
        Kernel k;
        auto b = k.engine().CreateBuilding(QStringLiteral("Büro"));
        KernelObject& z = wbtest::kernelcalc::officeZone(*b);
        const QString kind = QString::fromLatin1(c.kind);
        KernelObject& ch = wbtest::kernelcalc::officeChiller(*b, kind);
        KernelObject& u = b->object(QStringLiteral("unitC_12"));
        ch.set(QStringLiteral("ResidentialKind"), c.residentialKind);
        ch.set(QStringLiteral("Carrier"), QStringLiteral("id_Electrical"));
        ch.set(QStringLiteral("EER"), 3.0F);
        ch.set(QStringLiteral("EERGiven"), true);
        ch.set(QStringLiteral("PLV"), 1.2F);
        ch.set(QStringLiteral("PLVGiven"), c.plvGiven);
        // Together the two pumps draw 150 W, which is the 0.15 kW in the expected pump energy
        // below.
        u.create(QStringLiteral("CoolingPumpPrimary"), QStringLiteral("cpumpPRI_14")).set(QStringLiteral("Power"), 100.0F);
        u.create(QStringLiteral("CoolingPumpRecooling"), QStringLiteral("cpumpRKK_15")).set(QStringLiteral("Power"), 50.0F);
        k.engine().Calculate(*b);
        const auto cold = months(z.series(QStringLiteral("QcbTotal")));
        const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        double hours = 0, total = 0;
        for (int m = 0; m < 12; ++m) {
            // A month counts with all its hours as soon as it needs any cold, not in proportion to
            // the amount. With cold in every month this gives 8760 h and 0.15 · 8760 = 1314 kWh
            // for the pumps.
            hours += cold[std::size_t(m)] > 0 ? 24.0 * days[m] : 0.0;
            total += cold[std::size_t(m)];
        }
        ASSERT_GT(total, 10);
        const KernelEnergySummary& fe = b->summary(QStringLiteral("FinalEnergy"));
        near(annual(ch.series(QStringLiteral("FinalMonths"))), c.divisor > 0 ? total / c.divisor : 0.0, "chiller electricity", 1e-5);
        // The delivered cold is the full demand even for a chiller without a compressor; only the
        // electricity for it falls to zero.
        near(annual(ch.series(QStringLiteral("HeatMonths"))), total, "cold delivered", 1e-5);
        near(fe.Part(QStringLiteral("Cooling"), 3).Annual(), 0.15 * hours, "pumps of the unit", 1e-5);
        near(b->object(QStringLiteral("cpumpPRI_14")).single(QStringLiteral("Value"), QStringLiteral("RunningTime")), hours, "running time", 1e-6);
        expectInvariants(*b, *k.engine().Database());
    }
}

// An absorption chiller's driving heat (cold / EER, here 0.7) comes from a heating circuit for
// chillers as far as it covers the chiller's unit: the heating unit's boiler (η 0.9) delivers it,
// the rest stays on the chiller's own carrier; it is no useful room heating; a compression chiller
// asks for none.
TEST(KernelPlant, AbsorptionChillersTakeTheirDrivingHeatFromAHeatingCircuit)
{
    struct Case {
        const char* what;
        const char* kind;
        float coverage;
        double driven; // share of the driving heat the heating circuit delivers
    };
    // In the compression case the heating circuit is present and covers the unit in full, yet the
    // driven share is 0. The kind of the chiller decides whether heat is asked for, not the
    // existence of a circuit that could give it.
    for (const Case& c : {Case{"covered", "Chiller4", 1.0F, 1.0}, Case{"half covered", "Chiller4", 0.5F, 0.5},
                          Case{"residential absorption", "Chiller7", 1.0F, 1.0}, Case{"compression", "Chiller1", 1.0F, 0.0}}) {
        SCOPED_TRACE(c.what);
        Kernel k;
        auto b = k.engine().CreateBuilding(QStringLiteral("Büro"));
        KernelObject& z = wbtest::kernelcalc::officeZone(*b);
        const QString kind = QString::fromLatin1(c.kind);
        KernelObject& ch = wbtest::kernelcalc::officeChiller(*b, kind);
        if (kind == QLatin1String("Chiller7"))
            ch.set(QStringLiteral("ResidentialKind"), 1);
        // The chiller runs on natural gas and the boiler on fuel oil, so a part of the driving
        // heat booked on the wrong side also lands under the wrong carrier.
        ch.set(QStringLiteral("Carrier"), QStringLiteral("id_NaturalGas"));
        ch.set(QStringLiteral("EER"), 0.7F);
        ch.set(QStringLiteral("EERGiven"), true);
        ch.set(QStringLiteral("AuxiliaryPower"), 200.0F);
        KernelObject& hc = b->create(QStringLiteral("HeatingCircuitChiller"), QStringLiteral("circHC_20"));
        // The emission of this circuit serves a cooling unit and not a zone, so it is linked with
        // addCoverage to unitC_12 instead of with a zone share. The coverage is the part of the
        // driving heat that the circuit takes over.
        hc.create(QStringLiteral("HeatEmission1"), QStringLiteral("emisH1_21")).addCoverage(QStringLiteral("unitC_12"), c.coverage);
        KernelObject& hu = b->create(QStringLiteral("HeatingUnit"), QStringLiteral("unitH_30"));
        KernelObject& boiler = hu.create(QStringLiteral("HeatGenerator1"), QStringLiteral("hgen1_31"));
        boiler.set(QStringLiteral("Carrier"), QStringLiteral("id_FuelOil"));
        boiler.set(QStringLiteral("Efficiency"), 0.9F);
        b->addCoverage(QStringLiteral("unitH_30"), QStringLiteral("circHC_20"), 1.0F);
        k.engine().Calculate(*b);
        const double drive = annual(z.series(QStringLiteral("QcbTotal"))) / 0.7;
        ASSERT_GT(drive, 10);
        // With 700 kWh of cold the driving heat is 700 / 0.7 = 1000 kWh. Half covered, 500 kWh
        // stay on the chiller's carrier, the boiler delivers 500 and burns 500 / 0.9 = 556 kWh of
        // oil.
        near(annual(ch.series(QStringLiteral("FinalMonths"))), drive * (1 - c.driven), "the chiller's own carrier");
        near(annual(boiler.series(QStringLiteral("HeatMonths"))), drive * c.driven, "heat of the boiler");
        near(annual(boiler.series(QStringLiteral("FinalMonths"))), drive * c.driven / 0.9, "the boiler's fuel");
        near(b->summary(QStringLiteral("UsefulEnergy")).Part(QStringLiteral("Heating"), 1).Annual(), 0, "no useful room heating");
        // the process parts: the heating units' final energy for the chillers and the absorption
        // chillers' own auxiliary energy, the one cooled zone's in full
        const bool absorption = c.driven > 0;
        // The auxiliary energy must be above 0, or the comparison with 0 for the compression
        // chiller below would prove nothing.
        const double aux = ch.single(QStringLiteral("Value"), QStringLiteral("Auxiliary"));
        ASSERT_GT(aux, 0);
        // The list holds the building and its one zone, which must show the same values since no
        // other zone shares the cooling. Both entries are cast to the same pointer type because
        // the elements of a braced list in a range loop must agree in type.
        for (const KernelObject* o : {static_cast<const KernelObject*>(b.get()), &static_cast<const KernelObject&>(z)}) {
            near(o->single(QStringLiteral("FinalEnergyPart"), QStringLiteral("QhAKM")), drive * c.driven / 0.9, "absorption heat", 1e-4);
            near(o->single(QStringLiteral("FinalEnergyPart"), QStringLiteral("WAKM")), absorption ? aux : 0.0, "absorption auxiliary", 1e-4);
        }
        expectInvariants(*b, *k.engine().Database());
    }
}

// Heating generators that name a hot-water unit (`Unit`) serve it too: the heat pump of house (b)
// at its hot-water point (55 °C, COP 2.5) in a unit without a generator of its own, booked under hot
// water and summed in its results, its auxiliary energy counted once, its integrated heater below the
// operating limit; the collector field of house (c) gives hot water what heating
// left of its yield, the pellet boiler the rest.
TEST(KernelPlant, HeatingGeneratorsServingTheHotWaterUnit)
{
    const QJsonObject ref = json("plant_reference.json");
    Kernel k;
    {
        SCOPED_TRACE("heat pump");
        // The same house without the link to the hot-water unit gives the heat and final energy of
        // heating alone. The combined run is compared with it to show that heating stays as it
        // was.
        auto b0 = house(k, "b");
        k.engine().Calculate(*b0);
        const double heating = annual(b0->object(QStringLiteral("hgen8_21")).series(QStringLiteral("HeatMonths")));
        auto b = house(k, "b");
        // The new unit has no generator of its own. The link set on the heat pump below is what
        // supplies it.
        b->create(QStringLiteral("DHWUnit"), QStringLiteral("unitDHW_45"));
        b->addCoverage(QStringLiteral("unitDHW_45"), QStringLiteral("circDHW_30"), 1.0F);
        KernelObject& hp = b->object(QStringLiteral("hgen8_21"));
        hp.set(QStringLiteral("Unit"), QStringLiteral("unitDHW_45"));
        PerformancePoint p;
        p.sourceTemperature = 7;
        p.sinkTemperature = 55;
        p.cop = 2.5F;
        p.seventh = 0.0F;
        // Adds a hot-water point beside the fixture's heating points. Under another kind it would
        // be taken for a heating point and change the heating results too.
        b->object(QStringLiteral("hgen8Type_21")).addPerformancePoint(5, p);
        k.engine().Calculate(*b);
        const QJsonObject r = ref.value(QLatin1String("b")).toObject();
        const double q = f(r, "Q_w_b") + f(r, "Q_w_d"); // the new unit has no storage
        const KernelEnergySummary& fe = b->summary(QStringLiteral("FinalEnergy"));
        near(fe.Service(QStringLiteral("DHW")).Annual(), q / 2.5, "hot water by the heat pump (its auxiliary energy is the heating's)");
        near(fe.Service(QStringLiteral("Heating")).Annual(), b0->summary(QStringLiteral("FinalEnergy")).Service(QStringLiteral("Heating")).Annual(),
             "heating unchanged", 1e-5);
        // The generator's series adds up both services, whereas the summary keeps them apart: the
        // hot water appears under DHW and not under heating.
        near(annual(hp.series(QStringLiteral("HeatMonths"))), heating + q, "heat pump's heat of both services");
        expectInvariants(*b, *k.engine().Database());
        // below its operating limit (1.5 °C: January and December, 62 days) the integrated heater
        // makes the hot water
        hp.set(QStringLiteral("BackupW"), true);
        hp.set(QStringLiteral("BackupIntegratedW"), true);
        given(hp, "OperatingLimit", 1.5F);
        k.engine().Calculate(*b);
        // Hot water is needed evenly over the year, so days can stand for energy. On 303 days the
        // heat pump works at a COP of 2.5, on 62 days the heater at 1. For 3650 kWh a year that
        // gives 3030 / 2.5 + 620 = 1832 kWh.
        near(b->summary(QStringLiteral("FinalEnergy")).Service(QStringLiteral("DHW")).Annual(),
             q * (365 - 62) / 365 / 2.5 + q * 62 / 365, "hot water with the heater below the operating limit");
        expectInvariants(*b, *k.engine().Database());
    }
    {
        SCOPED_TRACE("solar combi");
        auto b0 = house(k, "c");
        k.engine().Calculate(*b0);
        const double heatingSolar = annual(b0->object(QStringLiteral("hgen5_22")).series(QStringLiteral("HeatMonths")));
        auto b = house(k, "c");
        KernelObject& solar = b->object(QStringLiteral("hgen5_22"));
        // Here the collector joins the fixture's existing hot-water unit, which keeps its pellet
        // boiler and its storage. The boiler then has to fill in what the sun does not give.
        solar.set(QStringLiteral("Unit"), QStringLiteral("unitDHW_40"));
        k.engine().Calculate(*b);
        const double both = annual(solar.series(QStringLiteral("HeatMonths")));
        const double dhwSolar = both - heatingSolar;
        EXPECT_GT(dhwSolar, 100);
        // The limit of 4200 kWh is 12 m² of collector times 350 kWh/m², both repeated from the
        // fixture, with a small allowance for float rounding.
        EXPECT_LE(both, 12 * 350.0 * 1.0001); // never more than the field's yield
        const double unitHeat = annual(b->object(QStringLiteral("unitDHW_40")).series(QStringLiteral("HeatMonths")));
        // The unit's output is divided between collector and boiler without a gap or an overlap.
        // The solar part is known from the difference between the combined run and the run for
        // heating alone.
        near(annual(b->object(QStringLiteral("wgen5_42")).series(QStringLiteral("HeatMonths"))), unitHeat - dhwSolar, "pellets for the rest");
        // Heating takes its solar share first. If hot water were served before it, the final
        // energy of heating would rise.
        near(b->summary(QStringLiteral("FinalEnergy")).Service(QStringLiteral("Heating")).Annual(),
             b0->summary(QStringLiteral("FinalEnergy")).Service(QStringLiteral("Heating")).Annual(), "heating unchanged", 1e-5);
        expectInvariants(*b, *k.engine().Database());
    }
}

// An office whose warm- and cold-air circuits (60 % of its heating, all its cooling) are served by
// an air-handling unit, the unit's coils fed by a heating and a chilled-water circuit covering the
// share of the case; a second heating unit nobody draws from; hot water for two zones from one
// store. The unit's demand is what its air circuits ask, the coils' circuits take their share of
// it, the rest is warned; the idle unit delivers 0; each zone carries its share of the generation
// losses, the generators' auxiliary energy and the store's loss.
TEST(KernelPlant, AirHandlingUnitsCoilsIdleUnitsAndTheZonesShareOfTheLosses)
{
    struct Case {
        float heatShare, coldShare;
        bool warned;
    };
    for (const Case& t : {Case{1.0F, 1.0F, false}, Case{0.5F, 0.25F, true}}) {
        const std::string what = "coils " + std::to_string(t.heatShare) + "/" + std::to_string(t.coldShare);
        Kernel k;
        // Both the navigator and the sink are created anew in each pass, so there is no need to
        // disconnect the sink as in tests that share one navigator.
        SeenSink sink;
        k.nav.GetEventSource().Connect(&sink);
        auto b = k.engine().CreateBuilding(QStringLiteral("Büro"));
        // Makes an office whose volume, wall and window grow with the area, so the two zones
        // differ in size alone. The return type is written out because a deduced one would drop
        // the reference and return a KernelObject by value.
        const auto zone = [&](const char* name, float area) -> KernelObject& {
            KernelObject& z = b->create(QStringLiteral("Zone"), QString::fromLatin1(name), QStringLiteral("Büro"));
            z.set(QStringLiteral("UsageProfile"), QStringLiteral("n01_SingleOffice"));
            z.set(QStringLiteral("NetFloorArea"), area);
            z.set(QStringLiteral("NetVolume"), 3 * area);
            z.set(QStringLiteral("Cooled"), true);
            z.set(QStringLiteral("DHWDemand"), 100.0F); // Wh/(m²·d)
            KernelObject& wall = z.create(QStringLiteral("Component"), QStringLiteral("b_") + QLatin1String(name), QStringLiteral("Wand"));
            wall.set(QStringLiteral("Area"), 0.3F * area);
            wall.set(QStringLiteral("U"), 0.6F);
            wall.set(QStringLiteral("Orientation"), 1);
            KernelObject& w = wall.create(QStringLiteral("Window"), QStringLiteral("f_") + QLatin1String(name), QStringLiteral("Fenster"));
            w.set(QStringLiteral("Area"), 0.15F * area);
            w.set(QStringLiteral("U"), 1.1F);
            w.set(QStringLiteral("Orientation"), 1);
            return z;
        };
        KernelObject& z1 = zone("z_1", 100);
        KernelObject& z2 = zone("z_2", 50);
        b->create(QStringLiteral("AirHandlingUnitNonRes"), QStringLiteral("unitAC_3"));
        KernelObject& warm = b->create(QStringLiteral("AirHeatingCircuitNonRes"), QStringLiteral("circACH_1"));
        warm.create(QStringLiteral("AirHeatingEmission"), QStringLiteral("emisACH_2")).setZoneShare(QStringLiteral("z_1"), 0.6F);
        // The meaning of a coverage depends on the object that carries it. On a circuit, as here,
        // it names the unit that supplies the circuit. On an emission, as for the coils below, it
        // names the unit that the emission supplies. The chain thus runs from the zone to the air
        // circuit, the air-handling unit, the coil's circuit and the heating unit.
        warm.addCoverage(QStringLiteral("unitAC_3"), 1.0F);
        KernelObject& cold = b->create(QStringLiteral("AirCoolingCircuit"), QStringLiteral("circACC_4"));
        cold.create(QStringLiteral("AirCoolingEmission"), QStringLiteral("emisACC_5")).setZoneShare(QStringLiteral("z_1"), 1.0F);
        cold.addCoverage(QStringLiteral("unitAC_3"), 1.0F);
        KernelObject& coil = b->create(QStringLiteral("HeatingCircuitAirNonRes"), QStringLiteral("circHAC_6"));
        coil.create(QStringLiteral("HeatEmission1"), QStringLiteral("emisH1_7")).addCoverage(QStringLiteral("unitAC_3"), t.heatShare);
        KernelObject& coolCoil = b->create(QStringLiteral("CoolingCircuitAir"), QStringLiteral("circCAC_10"));
        coolCoil.create(QStringLiteral("CoolingEmission"), QStringLiteral("emisC_11")).addCoverage(QStringLiteral("unitAC_3"), t.coldShare);
        KernelObject& hu = b->create(QStringLiteral("HeatingUnit"), QStringLiteral("unitH_8"));
        KernelObject& boiler = hu.create(QStringLiteral("HeatGenerator1"), QStringLiteral("hgen1_9"));
        boiler.set(QStringLiteral("Carrier"), QStringLiteral("id_NaturalGas"));
        boiler.set(QStringLiteral("Efficiency"), 0.9F);
        boiler.set(QStringLiteral("AuxiliaryPower"), 20.0F);
        coil.addCoverage(QStringLiteral("unitH_8"), 1.0F);
        // This unit is named in no coverage. The coil's circuit names unitH_8 instead, so nothing
        // is left for this one to deliver.
        KernelObject& idle = b->create(QStringLiteral("HeatingUnit"), QStringLiteral("unitH_20"));
        idle.create(QStringLiteral("HeatGenerator1"), QStringLiteral("hgen1_21")).set(QStringLiteral("Carrier"), QStringLiteral("id_NaturalGas"));
        KernelObject& cu = b->create(QStringLiteral("CoolingUnit"), QStringLiteral("unitC_12"));
        KernelObject& ch = cu.create(QStringLiteral("Chiller1"), QStringLiteral("cgen1_13"));
        ch.set(QStringLiteral("Carrier"), QStringLiteral("id_Electrical"));
        ch.set(QStringLiteral("EER"), 3.0F);
        KernelObject& wc = b->create(QStringLiteral("DHWCircuit"), QStringLiteral("circDHW_30"));
        KernelObject& we = wc.create(QStringLiteral("DHWEmission"), QStringLiteral("emisDHW_31"));
        we.setZoneShare(QStringLiteral("z_1"), 1.0F);
        we.setZoneShare(QStringLiteral("z_2"), 1.0F);
        KernelObject& wu = b->create(QStringLiteral("DHWUnit"), QStringLiteral("unitDHW_40"));
        given(wu.create(QStringLiteral("DHWStorage"), QStringLiteral("wstor_41")), "StandbyLoss", 1.5F);
        KernelObject& wg = wu.create(QStringLiteral("DHWGenerator5"), QStringLiteral("wgen5_42"));
        wg.set(QStringLiteral("Carrier"), QStringLiteral("id_NaturalGas"));
        given(wg, "EfficiencyFull", 0.8F);
        k.engine().Calculate(*b);

        const double qh = annual(z1.series(QStringLiteral("QhbTotal"))), qc = annual(z1.series(QStringLiteral("QcbTotal")));
        ASSERT_GT(qh, 10) << what;
        ASSERT_GT(qc, 10) << what;
        const KernelObject& ahu = b->object(QStringLiteral("unitAC_3"));
        // The demand of the air-handling unit follows from its air circuits alone. It must not
        // fall when the coils cover less than all of it, so the share of the case does not appear
        // in these three checks.
        near(ahu.single(QStringLiteral("AirHandlingResults"), QStringLiteral("HeatDemand")), 0.6 * qh, what + " unit's heat demand", 1e-5);
        near(ahu.single(QStringLiteral("AirHandlingResults"), QStringLiteral("CoolingDemand")), qc, what + " unit's cold demand", 1e-5);
        near(annual(ahu.series(QStringLiteral("UseEnergy"), QStringLiteral("1/outg"))), 0.6 * qh, what + " unit's output", 1e-5);
        // the coils' circuits take their share; the generators deliver it
        near(annual(coil.series(QStringLiteral("UseEnergy"), QStringLiteral("1/b"))), t.heatShare * 0.6 * qh, what + " coil's circuit", 1e-5);
        // With half the coils, a zone demand of 10000 kWh gives 6000 at the air-handling unit and
        // 0.5 · 6000 = 3000 at the heating unit. The missing 3000 are warned about and not passed
        // to another generator.
        near(annual(hu.series(QStringLiteral("UseEnergy"), QStringLiteral("1/outg"))), t.heatShare * 0.6 * qh, what + " heating unit", 1e-5);
        const KernelEnergySummary& fe = b->summary(QStringLiteral("FinalEnergy"));
        near(fe.Service(QStringLiteral("Cooling")).Annual(), t.coldShare * qc / 3.0, what + " chiller", 1e-5);
        // useful energy counted once: the zone's air-handling part, not the coil again
        near(b->single(QStringLiteral("ChainFactor"), QStringLiteral("Heating/b")), 0.6 * qh, what + " heating b", 1e-5);
        near(b->summary(QStringLiteral("UsefulEnergy")).Part(QStringLiteral("Heating"), 2).Annual(), 0.6 * qh, what + " useful via air", 1e-5);
        EXPECT_EQ(sink.seen.contains(QStringLiteral("unitAC_3|Coverage")), t.warned) << what << sink.seen.join(u' ').toStdString();
        // the idle unit: computed, nothing delivered
        const KernelSeries& idleOut = idle.series(QStringLiteral("UseEnergy"), QStringLiteral("0/outg"));
        // A series that was worked out as zero is told apart from one that was never filled.
        // Checking the value alone would accept both.
        EXPECT_TRUE(idleOut.isComputed()) << what;
        EXPECT_EQ(idleOut.Annual(), 0.0F) << what;
        // zones' share of the losses: heating all z_1's, hot water by demand 100 : 50
        const KernelSeries& months = ahu.series(QStringLiteral("HeatMonths"));
        // The boiler's 20 W count for every hour of a month in which the unit delivers heat, and
        // for none in the other months.
        double hours = 0;
        for (int m = 0; m < 12; ++m)
            hours += months.Month(m) > 0 ? 24 * calc::kDaysOfMonth[std::size_t(m)] : 0;
        const auto gen = [&](const KernelObject& z, const char* key) { return annual(z.series(QStringLiteral("HeatGeneration"), QLatin1String(key))); };
        // The generation loss is the fuel less the heat: each delivered kWh needs 1 / 0.9 = 1.111
        // kWh, so the loss is 0.111 times the output.
        near(gen(z1, "Heating/g"), t.heatShare * 0.6 * qh * (1 / 0.9 - 1), what + " Qh,g", 1e-4);
        near(gen(z1, "Heating/aux"), 20 * hours / 1000, what + " Qh,g,aux", 1e-5);
        // The second zone is on no heating circuit, so it must carry exactly nothing of the
        // losses, although it shares the hot-water store.
        EXPECT_EQ(gen(z2, "Heating/g"), 0.0) << what;
        const auto dhw = [&](const KernelObject& z, const char* key) { return annual(z.series(QStringLiteral("DHWResults"), QLatin1String(key))); };
        // the store's output: 100 Wh/(m²·d) on 150 m² and 1.5 kWh/d, every day
        const double outg = (100 * 150 / 1000.0 + 1.5) * 365;
        // Both zones need the same hot water per m², so their areas of 100 and 50 m² give shares
        // of 2/3 and 1/3. The store gives out 15 kWh a day plus its loss of 1.5, about 6022 kWh a
        // year. At an efficiency of 0.8 a quarter of that, about 1506 kWh, is generation loss, of
        // which the first zone carries about 1004.
        for (const auto& [z, share] : {std::pair{&z1, 2.0 / 3}, std::pair{&z2, 1.0 / 3}}) {
            near(dhw(*z, "Storage"), share * 1.5 * 365, what + " Qw,s", 1e-5);
            near(dhw(*z, "Generation"), share * outg * (1 / 0.8 - 1), what + " Qw,g", 1e-4);
            EXPECT_TRUE(z->series(QStringLiteral("DHWResults"), QStringLiteral("GenerationAuxiliary")).isComputed()) << what;
            EXPECT_EQ(dhw(*z, "GenerationAuxiliary"), 0.0) << what; // the boiler gives no auxiliary power
            EXPECT_EQ(dhw(*z, "StorageAuxiliary"), 0.0) << what;
        }
        expectInvariants(*b, *k.engine().Database());
    }
}

// A zone served by air handling and by static emissions: the air takes its share first, the static
// emissions keep what it leaves (their entered shares as given where no air serves the zone).
TEST(KernelPlant, AirHandlingServesItsShareFirstAndStaticEmissionsTheRest)
{
    struct Case {
        float staticShare, airShare;
        double staticServed; // of the zone's demand
    };
    // The expected static part is the smaller of the entered static share and what the air leaves.
    // For 1.0 and 0.6 that is 0.4; for 0.5 and 0.3 the air leaves 0.7, so the entered 0.5 stands.
    // The two parts then make 0.8 of the demand, since nothing raises the static share to fill the
    // gap.
    for (const Case& t : {Case{1.0F, 1.0F, 0.0}, Case{1.0F, 0.6F, 0.4}, Case{0.5F, 0.3F, 0.5}, Case{1.0F, 0.0F, 1.0}}) {
        const std::string what = "static " + std::to_string(t.staticShare) + " air " + std::to_string(t.airShare);
        Kernel k;
        auto b = k.engine().CreateBuilding(QStringLiteral("Büro"));
        KernelObject& z = b->create(QStringLiteral("Zone"), QStringLiteral("z_1"), QStringLiteral("Büro"));
        z.set(QStringLiteral("UsageProfile"), QStringLiteral("n01_SingleOffice"));
        z.set(QStringLiteral("NetFloorArea"), 100.0F);
        z.set(QStringLiteral("NetVolume"), 300.0F);
        KernelObject& wall = z.create(QStringLiteral("Component"), QStringLiteral("b_2"), QStringLiteral("Wand"));
        wall.set(QStringLiteral("Area"), 40.0F);
        wall.set(QStringLiteral("U"), 0.6F);
        // Neither circuit gets a unit in this test. The division between air and static emissions
        // is settled before any generator is involved, so it can be checked without one.
        KernelObject& hc = b->create(QStringLiteral("HeatingCircuit"), QStringLiteral("circH_3"));
        KernelObject& radiator = hc.create(QStringLiteral("HeatEmission1"), QStringLiteral("emisH1_4"));
        radiator.setZoneShare(QStringLiteral("z_1"), t.staticShare);
        KernelObject& ac = b->create(QStringLiteral("AirHeatingCircuitNonRes"), QStringLiteral("circACH_5"));
        KernelObject& outlet = ac.create(QStringLiteral("AirHeatingEmission"), QStringLiteral("emisACH_6"));
        // With an air share of 0 no share is set at all, so the last case tests an air circuit
        // that is present but linked to no zone, not one with an entered share of zero.
        if (t.airShare > 0)
            outlet.setZoneShare(QStringLiteral("z_1"), t.airShare);
        k.engine().Calculate(*b);
        const double qh = annual(z.series(QStringLiteral("QhbTotal")));
        ASSERT_GT(qh, 10) << what;
        const auto delivered = [](const KernelObject& e) { return annual(e.series(QStringLiteral("ComponentSeries"), QStringLiteral("Delivered"))); };
        near(delivered(radiator), t.staticServed * qh, what + " static", 1e-5);
        near(delivered(outlet), t.airShare * qh, what + " air", 1e-5);
        // The useful energy is what the emissions really serve, so it can be less than the zone's
        // demand, as in the case with 0.8.
        near(b->single(QStringLiteral("ChainFactor"), QStringLiteral("Heating/b")), (t.staticServed + t.airShare) * qh, what + " useful", 1e-5);
        near(z.summary(QStringLiteral("UsefulEnergy")).Part(QStringLiteral("Heating"), 2).Annual(), t.airShare * qh, what + " via air", 1e-5);
    }
}

// Hot water of a zone and the building agree, served or not: an office with a heating plant only
// books its usage's hot water in the zone and in the building and is warned (no final energy); a
// zone without demand books none; a hot-water circuit serving the zone takes the warning away.
TEST(KernelPlant, HotWaterOfAZoneWithoutAHotWaterPlant)
{
    const double days250 = 250.0 / 365; // the single office's usage days, spread over the year
    // The demand is 30 Wh/m² on a usage day for 100 m², which is 3 kWh. Over 250 usage days this
    // gives 750 kWh a year; the factor 250/365 spreads it over all days and the 365 adds it up
    // again.
    const struct {
        const char* what;
        const char* profile; // nullptr: the usage's
        bool dhwPlant;
        double demand; // kWh/a
        bool warned;
    } cases[] = {
        {"usage's hot water, heating only", nullptr, false, 30 * days250 * 100 / 1000 * 365, true},
        {"no demand, heating only", "dhw00_NoDemand", false, 0, false},
        {"usage's hot water and its plant", nullptr, true, 30 * days250 * 100 / 1000 * 365, false},
    };
    Kernel k;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto b = k.engine().CreateBuilding(QStringLiteral("Büro"));
        KernelObject& z = wbtest::kernelcalc::officeZone(*b, {.cooled = false});
        // A null profile leaves the attribute alone, so the zone keeps the hot water that belongs
        // to its usage.
        if (c.profile)
            z.set(QStringLiteral("DHWProfile"), QString::fromLatin1(c.profile));
        KernelObject& e = b->create(QStringLiteral("HeatingCircuit"), QStringLiteral("circH_10")).create(QStringLiteral("HeatEmission1"), QStringLiteral("emisH1_11"));
        e.setZoneShare(QStringLiteral("z_1"), 1.0F);
        KernelObject& g = b->create(QStringLiteral("HeatingUnit"), QStringLiteral("unitH_20")).create(QStringLiteral("HeatGenerator1"), QStringLiteral("hgen1_21"));
        g.set(QStringLiteral("Carrier"), QStringLiteral("id_NaturalGas"));
        g.set(QStringLiteral("Efficiency"), 0.9F);
        if (c.dhwPlant) {
            b->create(QStringLiteral("DHWCircuit"), QStringLiteral("circDHW_30"))
                .create(QStringLiteral("DHWEmission"), QStringLiteral("emisDHW_31"))
                .setZoneShare(QStringLiteral("z_1"), 1.0F);
            b->create(QStringLiteral("DHWUnit"), QStringLiteral("unitDHW_40"))
                .create(QStringLiteral("DHWGenerator2"), QStringLiteral("wgen2_41"))
                .set(QStringLiteral("Carrier"), QStringLiteral("id_Electrical"));
        }
        SeenSink sink;
        // The sink is connected for this one calculation and removed right after it, because the
        // navigator is shared by all cases while the sink belongs to one.
        const int cookie = k.nav.GetEventSource().Connect(&sink);
        k.engine().Calculate(*b);
        k.nav.GetEventSource().Disconnect(cookie);
        const KernelEnergySummary& zu = z.summary(QStringLiteral("UsefulEnergy"));
        const KernelEnergySummary& bu = b->summary(QStringLiteral("UsefulEnergy"));
        // The tolerance is one part in a thousand, but at least 0.001 kWh, so that the case with
        // no demand does not require an exact zero.
        EXPECT_NEAR(zu.Service(QStringLiteral("DHW")).Annual(), c.demand, 1e-3 * std::max(c.demand, 1.0));
        EXPECT_NEAR(bu.Service(QStringLiteral("DHW")).Annual(), c.demand, 1e-3 * std::max(c.demand, 1.0));
        // The zone is the only one, so the total useful energy must be the same in both places. If
        // hot water without a plant were booked in one of them alone, the totals would differ by
        // 750 kWh.
        EXPECT_NEAR(zu.Total().Annual(), bu.Total().Annual(), 1e-3 * bu.Total().Annual());
        EXPECT_EQ(sink.seen.contains(QStringLiteral("z_1|DHWDemand")), c.warned) << sink.seen.join('\n').toStdString();
        const double final = b->summary(QStringLiteral("FinalEnergy")).Service(QStringLiteral("DHW")).Annual();
        // Useful hot water is booked with or without a plant, but final energy needs a generator.
        // The office with demand and no hot-water plant must therefore show a useful energy of 750
        // kWh and a final energy of 0.
        EXPECT_EQ(final > 0, c.dhwPlant);
    }
}
