// The whole calculation (zone balance iterated with the pipes' heat, then the plant):
// (1) the single-zone fixture house with a condensing boiler, pipes inside the envelope and central
// hot water with circulation (16 plant objects); (2) 10 office zones with their plant objects
// (67: 5 heating circuits of 2 emissions, distribution, 3 pipes and a pump; 2 heating units with storage
// and 2 generators; a hot-water circuit with 10 transfers, distribution and 2 pipes; its unit with
// storage and generator; a PV system; an air-handling unit); (3) n single offices (1 and 20) of 200 m²
// on n01_SingleOffice, each 4 walls, 2 windows, flat roof and slab on ground, one heating circuit with
// an emission per zone, distribution, 3 pipes and a pump, a boiler unit and central hot water; the
// full calculation of (3) also over 5, 10, 40, 80 and 100 offices, with the time per zone.
#include "kernel18599/calc/KernelPlant.h"
#include "kernel18599/model/KernelNavigator.h"
#include "shell/datamodule/InitDatabase.h"

#include <benchmark/benchmark.h>

using namespace wb::kernel;

namespace {

void given(KernelObject& o, const char* attr, const QVariant& v)
{
    o.set(QString::fromLatin1(attr), v);
    if (const AttrDef* a = o.kind().attribute(QString::fromLatin1(attr)); a && !a->standardSwitch.isEmpty())
        o.set(a->standardSwitch, false);
}

void zone(KernelBuilding& b, const QString& name, bool office, int& id)
{
    KernelObject& z = b.create(QStringLiteral("Zone"), name, QStringLiteral("Zone"));
    z.set(QStringLiteral("UsageProfile"), office ? QStringLiteral("n01_SingleOffice") : QStringLiteral("w01_ResidentialBuilding_EFH"));
    z.set(QStringLiteral("UseUserProfile"), !office);
    z.set(QStringLiteral("UPQip"), 45.0F);
    z.set(QStringLiteral("NetFloorArea"), 150.0F);
    z.set(QStringLiteral("NetVolume"), 375.0F);
    z.set(QStringLiteral("DHWDemand"), 33.0F);
    for (int c = 0; c < 6; ++c) {
        KernelObject& comp = z.create(QStringLiteral("Component"), QStringLiteral("b_%1").arg(++id), QStringLiteral("Wand"));
        comp.set(QStringLiteral("Area"), 40.0F);
        comp.set(QStringLiteral("U"), 0.3F);
        comp.set(QStringLiteral("Orientation"), 1 + c);
        KernelObject& w = comp.create(QStringLiteral("Window"), QStringLiteral("f_%1").arg(++id), QStringLiteral("Fenster"));
        w.set(QStringLiteral("Area"), 5.0F);
        w.set(QStringLiteral("U"), 1.3F);
        w.set(QStringLiteral("Orientation"), 1 + c);
    }
}

void heatingCircuit(KernelBuilding& b, const QStringList& zones, int& id)
{
    KernelObject& c = b.create(QStringLiteral("HeatingCircuit"), QStringLiteral("circH_%1").arg(++id));
    for (const QString& z : zones) {
        KernelObject& e = c.create(QStringLiteral("HeatEmission1"), QStringLiteral("emisH1_%1").arg(++id));
        e.setZoneShare(z, 1.0F);
        e.set(QStringLiteral("EtaL"), 0.95F);
        e.set(QStringLiteral("EtaC"), 0.93F);
        e.set(QStringLiteral("EtaB"), 1.0F);
    }
    KernelObject& d = c.create(QStringLiteral("HeatingDistribution"), QStringLiteral("distH_%1").arg(++id));
    for (const char* k : {"HeatingPipeV", "HeatingPipeS", "HeatingPipeA"}) {
        KernelObject& p = d.create(QString::fromLatin1(k), b.schema().kind(QString::fromLatin1(k))->prefix + QString::number(++id));
        given(p, "Length", 20.0F);
        p.set(QStringLiteral("LineU"), 0.2F);
    }
    d.create(QStringLiteral("HeatingPump"), QStringLiteral("pumpH_%1").arg(++id)).set(QStringLiteral("Power"), 25.0F);
}

QString heatingUnit(KernelBuilding& b, int generators, int& id)
{
    KernelObject& u = b.create(QStringLiteral("HeatingUnit"), QStringLiteral("unitH_%1").arg(++id));
    given(u.create(QStringLiteral("HeatingStorage"), QStringLiteral("hstor_%1").arg(++id)), "StandbyLoss", 1.0F);
    for (int g = 0; g < generators; ++g) {
        KernelObject& gen = u.create(QStringLiteral("HeatGenerator1"), QStringLiteral("hgen1_%1").arg(++id));
        gen.set(QStringLiteral("Carrier"), QStringLiteral("id_NaturalGas"));
        gen.set(QStringLiteral("Efficiency"), 0.98F);
        gen.set(QStringLiteral("AuxiliaryPower"), 30.0F);
    }
    return u.name();
}

void hotWater(KernelBuilding& b, const QStringList& zones, int& id)
{
    KernelObject& c = b.create(QStringLiteral("DHWCircuit"), QStringLiteral("circDHW_%1").arg(++id));
    for (const QString& z : zones)
        c.create(QStringLiteral("DHWEmission"), QStringLiteral("emisDHW_%1").arg(++id)).setZoneShare(z, 1.0F);
    KernelObject& d = c.create(QStringLiteral("DHWDistribution"), QStringLiteral("distDHW_%1").arg(++id));
    for (const char* k : {"DHWPipeV", "DHWPipeS"}) {
        KernelObject& p = d.create(QString::fromLatin1(k), b.schema().kind(QString::fromLatin1(k))->prefix + QString::number(++id));
        given(p, "Length", 12.0F);
        given(p, "LineU", 0.2F);
    }
    KernelObject& u = b.create(QStringLiteral("DHWUnit"), QStringLiteral("unitDHW_%1").arg(++id));
    given(u.create(QStringLiteral("DHWStorage"), QStringLiteral("wstor_%1").arg(++id)), "StandbyLoss", 1.2F);
    KernelObject& g = u.create(QStringLiteral("DHWGenerator5"), QStringLiteral("wgen5_%1").arg(++id));
    g.set(QStringLiteral("Carrier"), QStringLiteral("id_NaturalGas"));
    given(g, "EfficiencyFull", 0.95F);
}

struct Engine {
    KernelNavigator nav;
    bool ok = false;
    Engine()
    {
        calc::installKernelCalculation();
        const QString res = QStringLiteral(WB_BENCH_RESOURCES);
        ok = nav.InitCalculationEngine(res, 0, wb::shell::kernelDatabasePassword(nullptr, res)) >= 0;
    }
};

} // namespace

static void BM_FixtureHouseWithPlant(benchmark::State& state)
{
    Engine e;
    if (!e.ok) {
        state.SkipWithError("kernel file");
        return;
    }
    auto b = e.nav.GetCalculationEngine().CreateBuilding(QStringLiteral("Haus"));
    int id = 100;
    zone(*b, QStringLiteral("z_1"), false, id);
    heatingCircuit(*b, {QStringLiteral("z_1")}, id);
    heatingUnit(*b, 1, id);
    hotWater(*b, {QStringLiteral("z_1")}, id);
    for (auto _ : state)
        e.nav.GetCalculationEngine().Calculate(*b);
    state.counters["steps"] = b->integer(QStringLiteral("IterationCount"));
}
BENCHMARK(BM_FixtureHouseWithPlant)->Unit(benchmark::kMillisecond);

static void BM_TenZonesSixtyPlantObjects(benchmark::State& state)
{
    Engine e;
    if (!e.ok) {
        state.SkipWithError("kernel file");
        return;
    }
    auto b = e.nav.GetCalculationEngine().CreateBuilding(QStringLiteral("B"));
    int id = 100;
    QStringList zones;
    for (int z = 0; z < 10; ++z) {
        zones << QStringLiteral("z_%1").arg(z);
        zone(*b, zones.last(), true, id);
    }
    const int before = b->objectCount();
    for (int c = 0; c < 5; ++c)
        heatingCircuit(*b, zones.mid(2 * c, 2), id);
    const QString units[] = {heatingUnit(*b, 2, id), heatingUnit(*b, 2, id)};
    int n = 0;
    for (const auto& c : b->list(QStringLiteral("HeatingCircuit")))
        b->addCoverage(units[n++ < 3 ? 0 : 1], c->name(), 1.0F);
    hotWater(*b, zones, id);
    KernelObject& pv = b->create(QStringLiteral("PhotovoltaicSystem"), QStringLiteral("PV_%1").arg(++id));
    pv.set(QStringLiteral("Area"), 32.0F);
    pv.set(QStringLiteral("Orientation"), 1);
    KernelObject& ahu = b->create(QStringLiteral("AirHandlingUnitNonRes"), QStringLiteral("unitAC_%1").arg(++id));
    ahu.set(QStringLiteral("AirFlow"), 2000.0F);
    ahu.set(QStringLiteral("SpecificFanPower"), 0.45F);
    for (auto _ : state)
        e.nav.GetCalculationEngine().Calculate(*b);
    state.counters["plant"] = b->objectCount() - before;
    state.counters["steps"] = b->integer(QStringLiteral("IterationCount"));
}
BENCHMARK(BM_TenZonesSixtyPlantObjects)->Unit(benchmark::kMillisecond);

// A zone of the single-office fixture: 20 × 10 m, 3 m clear height, windows 30 % of the south and
// north facades, flat roof, slab on ground.
static void singleOffice(KernelBuilding& b, const QString& name, int& id)
{
    KernelObject& z = b.create(QStringLiteral("Zone"), name, QStringLiteral("Einzelbüro"));
    z.set(QStringLiteral("UsageProfile"), QStringLiteral("n01_SingleOffice"));
    z.set(QStringLiteral("NetFloorArea"), 200.0F);
    z.set(QStringLiteral("NetVolume"), 600.0F);
    z.set(QStringLiteral("InfiltrationCategory"), 2);
    const struct {
        float area;
        int orientation;
        float tilt, window;
        int boundary;
    } parts[] = {{60, 1, 90, 18, 0}, {60, 8, 90, 18, 0}, {30, 4, 90, 0, 0}, {30, 5, 90, 0, 0}, {200, 0, 0, 0, 0}, {200, 9, 0, 0, 1}};
    for (const auto& p : parts) {
        KernelObject& c = z.create(QStringLiteral("Component"), QStringLiteral("b_%1").arg(++id), QStringLiteral("Bauteil"));
        c.set(QStringLiteral("Area"), p.area);
        c.set(QStringLiteral("U"), p.boundary ? 0.35F : 0.28F);
        c.set(QStringLiteral("Orientation"), p.orientation);
        c.set(QStringLiteral("Tilt"), p.tilt);
        if (p.boundary) {
            c.set(QStringLiteral("BoundaryKind"), 1);
            c.set(QStringLiteral("Fx"), 0.6F);
        }
        if (p.window > 0) {
            KernelObject& w = c.create(QStringLiteral("Window"), QStringLiteral("f_%1").arg(++id), QStringLiteral("Fenster"));
            w.set(QStringLiteral("Area"), p.window);
            w.set(QStringLiteral("U"), 1.3F);
            w.set(QStringLiteral("Orientation"), p.orientation);
        }
    }
}

static std::unique_ptr<KernelBuilding> singleOffices(Engine& e, int n)
{
    auto b = e.nav.GetCalculationEngine().CreateBuilding(QStringLiteral("B"));
    int id = 100;
    QStringList zones;
    for (int z = 0; z < n; ++z) {
        zones << QStringLiteral("z_%1").arg(z);
        singleOffice(*b, zones.last(), id);
    }
    heatingCircuit(*b, zones, id);
    b->addCoverage(heatingUnit(*b, 1, id), b->list(QStringLiteral("HeatingCircuit")).front()->name(), 1.0F);
    hotWater(*b, zones, id);
    return b;
}

// The same building calculated again and again (the live results of an unchanged variant); 1 to
// 100 offices, "perZone" the time per zone (its ratio at 100 and 20 zones shows how the cost grows).
static void BM_FullCalculationSingleOffices(benchmark::State& state)
{
    Engine e;
    if (!e.ok) {
        state.SkipWithError("kernel file");
        return;
    }
    auto b = singleOffices(e, int(state.range(0)));
    for (auto _ : state)
        e.nav.GetCalculationEngine().Calculate(*b);
    state.counters["zones"] = double(state.range(0));
    state.counters["steps"] = b->integer(QStringLiteral("IterationCount"));
    state.counters["perZone"] = benchmark::Counter(double(state.iterations()) * double(state.range(0)),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FullCalculationSingleOffices)->Arg(1)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Arg(100)->Unit(benchmark::kMillisecond);

// The first calculation of a newly transferred building (its building not timed).
static void BM_FirstCalculationSingleOffices(benchmark::State& state)
{
    Engine e;
    if (!e.ok) {
        state.SkipWithError("kernel file");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto b = singleOffices(e, int(state.range(0)));
        state.ResumeTiming();
        e.nav.GetCalculationEngine().Calculate(*b);
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
    state.counters["zones"] = double(state.range(0));
}
BENCHMARK(BM_FirstCalculationSingleOffices)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

