// Work sizes:
// - PrepareSoWSSimulation: one room with four outer walls of eight layers each (one with a
//   vertically inhomogeneous layer: two areas), ceiling, floor, two inner walls and four windows;
//   the component calculation of every construction included; the files built in memory and
//   written into a folder.
// - StandIn: the simulation program's work on that room's files (read, three regions × 8760 hours
//   with region B's climate for each, result texts), process start excluded.
#include "SimulationFixture.h"
#include "apps/nkt/NktRun.h"
#include "project/simulation/SoWSFormat.h"

#include <benchmark/benchmark.h>
#include <QTemporaryDir>

using namespace wb::project;
using namespace wbtest::simulation;

namespace {

struct TBigRoom {
    TRoomProject p;
    TPhysicsCatalogue cat;
    TBigRoom()
    {
        cat.material("putz", "Kalkputz", 0.7, 1600, 1.0, 10);
        cat.material("mauer", "Mauerwerk", 0.5, 1200, 1.0, 5);
        cat.material("daemm", "Dämmung", 0.035, 30, 1.5, 1);
        cat.material("holz", "Holz", 0.13, 500, 1.6, 40);
        cat.material("beton", "Beton", 2.3, 2400, 1.0, 80);
        MemTable& cons = p.table("AufbauTabelle");
        const QString eight = TPhysicsCatalogue::memo({{"putz", 15}, {"mauer", 175}, {"daemm", 60}, {"mauer", 20},
                                                       {"daemm", 40}, {"putz", 5}, {"daemm", 30}, {"putz", 10}});
        const QString ribs = TPhysicsCatalogue::memo({{"putz", 15}, {"daemm", 160, "holz", 60, 625}, {"mauer", 20},
                                                      {"daemm", 40}, {"putz", 5}, {"daemm", 30}, {"putz", 10}, {"putz", 5}});
        const QString slab = TPhysicsCatalogue::memo({{"beton", 180}, {"daemm", 30}, {"putz", 50}});
        const QString inner = TPhysicsCatalogue::memo({{"putz", 15}, {"mauer", 115}, {"putz", 15}});
        for (int id : {101, 102, 103, 104}) {
            cons.locate("ID", id);
            setRow(cons, {{"BSTMemo", id == 101 ? eight : id == 102 ? ribs : slab}});
        }
        addCompleteRow(cons, {{"ID", 105}, {"Bauteilname", "Innenwand"}, {"Bauteiltyp", 6}, {"BSTMemo", inner}});
        MemTable& comps = p.table("FlaechenTabelle");
        addCompleteRow(comps, {{"ID", 13}, {"Bauteilname", "Außenwand Nord"}, {"AufbauID", 101}, {"Ausrichtung", 1}, {"Neigung", 90}});
        addCompleteRow(comps, {{"ID", 14}, {"Bauteilname", "Außenwand Ost"}, {"AufbauID", 101}, {"Ausrichtung", 3}, {"Neigung", 90}});
        MemTable& win = p.table("FensterTabelle");
        addCompleteRow(win, {{"ID", 23}, {"Bauteilname", "Fenster Nord"}, {"AufbauID", 201}, {"BauteilNr", 13}, {"Rahmenanteil", 30}});
        addCompleteRow(win, {{"ID", 24}, {"Bauteilname", "Fenster Ost"}, {"AufbauID", 201}, {"BauteilNr", 14}, {"Rahmenanteil", 30}});
        p.room({{"FID3", 23}, {"Aw3", 1.5}, {"BID3", 13}, {"A3", 9.0}, {"FID4", 24}, {"Aw4", 2.5}, {"BID4", 14},
                {"A4", 7.0}, {"IW1ID", 105}, {"IW1A", 12.0}, {"IW2ID", 105}, {"IW2A", 10.0}});
        p.ctx.CalcConstruction = SoWSPhysicsCalc(&cat.materials);
    }
};

void PrepareSoWSSimulationBench(benchmark::State& state)
{
    TBigRoom room;
    QTemporaryDir temp;
    for (auto _ : state)
        PrepareSoWSSimulation(room.p.ctx, temp.path() + "/NKT/");
    TSoWSFileList files = BuildSoWSFiles(room.p.ctx);
    state.counters["surfaces"] = double(QString::fromUtf8(files[1].second).count("\r\n") - 3);
}
BENCHMARK(PrepareSoWSSimulationBench)->Unit(benchmark::kMillisecond);

void StandIn(benchmark::State& state)
{
    TBigRoom room;
    QTemporaryDir temp;
    PrepareSoWSSimulation(room.p.ctx, temp.path() + "/");
    QFile f(QStringLiteral(WB_RESOURCE_DIR "/NKT/klima_B.txt"));
    f.open(QIODevice::ReadOnly);
    wb::nkt::TMonthlyClimate c;
    QString e;
    wb::nkt::ParseMonthlyClimate(f.readAll(), c, e);
    const std::array<std::optional<wb::nkt::TMonthlyClimate>, 3> climates{c, c, c};
    for (auto _ : state) {
        sows::TSoWSInput in;
        sows::ReadSoWSInput(temp.path() + "/", in, e);
        wb::nkt::TNktResults r;
        wb::nkt::SimulateRoom(in, climates, r, e);
        benchmark::DoNotOptimize(wb::nkt::ResultText(in, r, "311226"));
        benchmark::DoNotOptimize(wb::nkt::Grafik1(r));
        benchmark::DoNotOptimize(wb::nkt::Grafik2(r));
    }
}
BENCHMARK(StandIn)->Unit(benchmark::kMillisecond);

} // namespace

namespace {
void BuildOnly(benchmark::State& state)
{
    TBigRoom room;
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildSoWSFiles(room.p.ctx));
}
BENCHMARK(BuildOnly)->Unit(benchmark::kMillisecond);
} // namespace
