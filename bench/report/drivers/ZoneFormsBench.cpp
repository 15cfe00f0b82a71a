// The zone forms of the residential DIN V 18599 driver: 20 heated and cooled zones, each with 15
// elements holding 3 windows in all, through the zone calculations of the building (form 10,
// with both balances) and of the reference building (form 41, without plant) and the zone basics
// (form 13), each into a fresh rich-text report.
#include "FormRun.h"
#include "report/drivers/DriverFrame.h"

#include "kernel18599/coupling/KernelVariants.h"
#include "kernel18599/support/KernelBuilder.h"
#include "project/economy/TProjectEconomy.h"
#include "project/model/ProjectFixture.h"
#include "report/engine/FakeProject.h"
#include "report/support/FormsProject.h"
#include "report/engine/TfrmAusgabe.h"
#include "shell/base/ResourcePaths.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

using namespace wb::report;
using namespace wb::report::drivers;
using wb::kernel::KernelBuilding;
using wb::kernel::KernelObject;
using wb::kernel::testing::KernelBuilder;

namespace {

// Per zone 15 elements, of which the first 3 hold one window each: 300 elements and 60 windows in
// a building. kWindows must not exceed kElements, or fewer windows than it says are made.
constexpr int kZones = 20, kElements = 15, kWindows = 3;

// Kernel part with a fixed air volume method, handed to the project below as a template argument.
class Part18599 : public wbtest::report::KernelPart {
public:
    int AirVolumeMethod() const override { return 1; }
};

// Adds the result record to the project. CommonResults ignores the variant number and returns the
// address of the member, so the pointer is good only while the project lives.
class HouseProject : public wbtest::report::FormsProject<3, Part18599> {
public:
    wb::project::TVarErgebnis results;
    const wb::project::TVarErgebnis* CommonResults(int) const override { return &results; }
};

// The same value for all twelve months.
std::array<float, 12> all(float v)
{
    std::array<float, 12> m{};
    m.fill(v);
    return m;
}

// Fills a building by hand with plausible inputs and results; no kernel calculation runs. Each
// call makes a separate building with equal contents, which lets the caller use one as the
// building and one as its reference.
std::unique_ptr<KernelBuilding> building()
{
    KernelBuilder kb;
    // Refers to the building that the builder holds. The code below mixes both ways in: kb creates
    // objects and b reaches the ones just created, up to the take at the end.
    KernelBuilding& b = kb.building();
    for (const char* set : {"PrimaryEnergy", "FinalEnergy", "UsefulEnergy"}) {
        wb::kernel::KernelEnergySummary& s = b.summary(QString::fromLatin1(set));
        s.Total().setMonths(all(100));
    }
    const wb::kernel::KindDef& zoneKind = b.schema().requireKind(QStringLiteral("Zone"));
    for (int z = 0; z < kZones; ++z) {
        // Object names start at z_4 and end at z_23, matching the zone ids 4 to 23 in the
        // project's table.
        const QString zn = QStringLiteral("z_%1").arg(z + 4);
        kb.zone(z + 4, QStringLiteral("Zone %1").arg(z + 1));
        KernelObject& zone = b.object(zn);
        zone.set(QStringLiteral("Cooled"), true);
        zone.set(QStringLiteral("MechanicalAirFlow"), 50.0F);
        // Goes through the schema instead of a list of names, so each monthly result kept by day
        // type has a value for the Usage day.
        for (const wb::kernel::ResultDef& r : zoneKind.results)
            if (r.qualifier == wb::kernel::Qualifier::DayType && r.type == wb::kernel::ResultType::Series)
                zone.series(r.role, QStringLiteral("Usage")).setMonths(all(2));
        // Has to come after the loop above, which would otherwise replace the month lengths with 2
        // if Days is among the results it fills. The twelve values add up to 365.
        zone.series(QStringLiteral("Days"), QStringLiteral("Usage")).setMonths({31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31});
        zone.series(QStringLiteral("DHWResults"), QStringLiteral("Demand")).setMonths(all(100));
        zone.summary(QStringLiteral("FinalEnergy")).Service(QStringLiteral("Ventilation")).setMonths(all(10));
        // The first entry is written out as a pair because the loop takes its element type from
        // it; the braces after it could not be deduced alone. WindowArea 9 matches the three
        // windows of 3.0 each created below.
        for (const auto& [role, v] : {std::pair<const char*, float>{"WallArea", 120}, {"WindowArea", 9}, {"Volume", 500}, {"NetVolume", 380},
                                      {"EnEVFloorArea", 160}, {"LivingArea", 120}, {"NetFloorArea", 150}, {"DHWDemandPerDay", 6},
                                      {"AirHeatingShare", 0}, {"AirChangeMechanical", 0.4F}, {"AirChangeWindow", 0.6F},
                                      {"AirChangeInfiltration", 0.1F}, {"ShieldingCoefficient", 0.07F}})
            zone.setSingle(QString::fromLatin1(role), v);
        zone.setFlag(QStringLiteral("AirHeated"), false);
        for (const char* key : {"UsageHours", "UsageDays", "VentilationHours", "VentilationDays", "HeatingHours", "HeatingSetPoint", "Setback",
                                "InternalGains", "CooledArea"})
            zone.setSingle(QStringLiteral("UsageData"), 20, QString::fromLatin1(key));
        for (int e = 0; e < kElements; ++e) {
            // Elements and windows are numbered by the loop index, not by the zone id: the first
            // element of z_4 is b_0_0 and its window f_0_0.
            const QString en = QStringLiteral("b_%1_%2").arg(z).arg(e);
            kb.object(QStringLiteral("Component"), en, zn, QStringLiteral("Bauteil %1").arg(e + 1));
            kb.set(en, QStringLiteral("Area"), 20.0F).set(en, QStringLiteral("U"), 0.25F);
            kb.single(en, QStringLiteral("HeatTransfer"), 5).series(en, QStringLiteral("Irradiance"), all(80));
            b.object(en).setInt(QStringLiteral("FxKind"), 1);
            // Elements 0, 1 and 2 get a window as their child, the other twelve none.
            if (e < kWindows) {
                const QString wn = QStringLiteral("f_%1_%2").arg(z).arg(e);
                kb.object(QStringLiteral("Window"), wn, en, QStringLiteral("Fenster %1").arg(e + 1));
                kb.set(wn, QStringLiteral("Area"), 3.0F).set(wn, QStringLiteral("U"), 1.1F).single(wn, QStringLiteral("GEff"), 0.5F);
            }
        }
    }
    return kb.take();
}

// Shared body of the three benchmarks, which differ only in the form number. Project and buildings
// are set up before timeForm starts on the form.
void run(benchmark::State& state, int form)
{
    InstallReportDrivers();
    wbtest::TempDir dir;
    HouseProject prj;
    auto* t = prj.p.m.VariantTables(0);
    t->ZonenTabelle->emptyTable();
    // Starts at 0 instead of the default 1, so the outdoor zones take ids 0 to 3 and the heated
    // zones can follow from 4.
    wbbench::addOutdoorZones(*t->ZonenTabelle, 0);
    // Ids here must equal those in building(), z + 4 in both. The table's names are padded to two
    // digits, Zone 01 to Zone 20, while the kernel objects are named without padding.
    for (int z = 0; z < kZones; ++z)
        wbtest::addRow(*t->ZonenTabelle, {{"ID", z + 4}, {"Bezeichnung", QString("Zone %1").arg(z + 1, 2, 10, QChar('0'))}, {"WBZuschlag", 1},
                                          {"CWMode", 1}, {"StaticSystem", 2}, {"AirConditioning", 1}, {"ModeOpTime", 0},
                                          {"VentilationType", 1}, {"WRGType", 0}});
    prj.part.kernel[0].Building = building();
    // A second call rather than a shared object, as each slot takes over a building of its own.
    prj.part.kernel[0].ReferenceBuilding = building();
    wbbench::timeForm(state, prj, dir.path(), TDriver::WG, QString::number(form));
}

void BM_ZoneCalculationsOf20Zones(benchmark::State& state)
{
    run(state, 10);
}
void BM_ReferenceZonesOf20Zones(benchmark::State& state)
{
    run(state, 41);
}
void BM_ZoneBasicsOf20Zones(benchmark::State& state)
{
    run(state, 13);
}
// Each benchmark repeats until at least two seconds have been measured, and reports in
// milliseconds.
BENCHMARK(BM_ZoneCalculationsOf20Zones)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReferenceZonesOf20Zones)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ZoneBasicsOf20Zones)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
