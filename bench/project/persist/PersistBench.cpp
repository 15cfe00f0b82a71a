// Saving and re-opening a large project, and undo snapshots of it.
// Work size: 30 variants (master data and 29 copies), each with 200 components, 150 windows,
// 50 thermal bridges and 20 zones.
#include "project/persist/ProjectFile.h"
#include "project/persist/ProjectStreams.h"
#include "project/persist/UndoStack.h"
#include "support/TableRows.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace wb::project;
using wb::shell::MemTable;
using wb::shell::TPakStreams;

namespace {

using wbtest::addRow;

std::unique_ptr<TProjectModel> bigProject()
{
    auto m = std::make_unique<TProjectModel>(QString(), QString(), false);
    m->ProjectKind = 2;
    m->NewProject();
    TPrjTables2& s = *m->VariantTables(0);
    int id = 100;
    for (int i = 0; i < 20; ++i)
        addRow(*s.ZonenTabelle, {{"ID", id++}, {"Bezeichnung", QStringLiteral("Zone %1").arg(i)}, {"Volumen", 250.0 + i}});
    for (int i = 0; i < 200; ++i)
        addRow(*s.FlaechenTabelle, {{"ID", id++}, {"Bauteilname", QStringLiteral("Außenwand %1 Nord").arg(i)},
                                    {"Flaeche", 12.5 + i * 0.25}});
    for (int i = 0; i < 150; ++i)
        addRow(*s.FensterTabelle, {{"ID", id++}, {"Bauteilname", QStringLiteral("Fenster %1").arg(i)},
                                   {"Flaeche", 1.5 + i * 0.01}, {"Uw", 1.3}});
    for (int i = 0; i < 50; ++i)
        addRow(*s.WbrueckenTabelle, {{"ID", id++}, {"Bezeichnung", QStringLiteral("Wärmebrücke %1").arg(i)},
                                     {"Verlust", 0.05}, {"Anzahl", 1}, {"Länge", 10.0 + i}, {"WBVFaktor", 1.0}});
    for (int v = 1; v < kVariantCount; ++v) {
        const int nr = m->AddVariantEntry(QStringLiteral("Variante %1").arg(v), QStringLiteral("V%1").arg(v));
        m->NewVariantRecord(0, nr);
    }
    return m;
}

TProjectModel& project()
{
    static std::unique_ptr<TProjectModel> m = bigProject();
    return *m;
}

void BM_SaveProject(benchmark::State& state)
{
    TProjectModel& m = project();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Gross.prj"));
    for (auto _ : state) {
        TPakStreams pak;
        storeModelStreams(m, pak, allVariantStreams());
        saveProjectFile(pak, file);
    }
    state.counters["file_MB"] = double(QFileInfo(file).size()) / 1e6;
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

void BM_OpenProject(benchmark::State& state)
{
    TProjectModel& m = project();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Gross.prj"));
    {
        TPakStreams pak;
        storeModelStreams(m, pak, allVariantStreams());
        saveProjectFile(pak, file);
    }
    for (auto _ : state) {
        TPakStreams pak;
        readProjectKind(pak, file);
        TProjectModel loaded(QString(), QString(), false);
        loaded.ProjectKind = 2;
        loadModelStreams(loaded, pak, allVariantStreams());
        benchmark::DoNotOptimize(loaded.VariantNames.size());
    }
}
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond);

// One component of the master data changed, then one snapshot.
void BM_UndoSnapshotAfterOneChange(benchmark::State& state)
{
    TProjectModel& m = project();
    TTableStreamCache cache;
    TUndoStack stack;
    TPakStreams pak;
    storeModelStreams(m, pak, allVariantStreams(), &cache);
    stack.push(QStringLiteral("Projekt"), pak);
    MemTable& f = *m.VariantTables(0)->FlaechenTabelle;
    double area = 1.0;
    for (auto _ : state) {
        f.first();
        f.edit();
        f.fieldByName(QStringLiteral("Flaeche")).setValue(area += 0.5);
        f.post();
        pak.ClearStreams();
        storeModelStreams(m, pak, allVariantStreams(), &cache);
        stack.push(QStringLiteral("Bauteil: x;1"), pak);
    }
}
BENCHMARK(BM_UndoSnapshotAfterOneChange)->Unit(benchmark::kMillisecond);

// The same component changed in every variant (a master-data change carried everywhere).
void BM_UndoSnapshotAfterChangeInAllVariants(benchmark::State& state)
{
    TProjectModel& m = project();
    TTableStreamCache cache;
    TUndoStack stack;
    TPakStreams pak;
    storeModelStreams(m, pak, allVariantStreams(), &cache);
    stack.push(QStringLiteral("Projekt"), pak);
    double area = 1.0;
    for (auto _ : state) {
        area += 0.5;
        for (int v = 0; v < kVariantCount; ++v) {
            MemTable& f = *m.VariantTables(v)->FlaechenTabelle;
            f.first();
            f.edit();
            f.fieldByName(QStringLiteral("Flaeche")).setValue(area);
            f.post();
        }
        pak.ClearStreams();
        storeModelStreams(m, pak, allVariantStreams(), &cache);
        stack.push(QStringLiteral("Bauteil: x;1"), pak);
    }
    state.counters["stack_MB"] = double(stack.memoryBytes()) / 1e6;
    state.counters["entries"] = stack.count();
}
BENCHMARK(BM_UndoSnapshotAfterChangeInAllVariants)->Unit(benchmark::kMillisecond);

// Fifty snapshots, each after one changed component: the memory they hold.
void BM_FiftySnapshotsMemory(benchmark::State& state)
{
    TProjectModel& m = project();
    MemTable& f = *m.VariantTables(0)->FlaechenTabelle;
    qint64 bytes = 0, raw = 0;
    for (auto _ : state) {
        TTableStreamCache cache;
        TUndoStack stack;
        double area = 2.0;
        for (int i = 0; i < 50; ++i) {
            f.first();
            f.edit();
            f.fieldByName(QStringLiteral("Flaeche")).setValue(area += 0.5);
            f.post();
            TPakStreams pak;
            storeModelStreams(m, pak, allVariantStreams(), &cache);
            stack.push(QStringLiteral("Bauteil: x;1"), pak);
            raw = 0;
            for (const QString& n : pak.StreamNames())
                raw += pak.GetStream(n).size();
        }
        bytes = stack.memoryBytes();
    }
    state.counters["MB"] = double(bytes) / 1e6;
    // The uncompressed current state, held once by the stream cache.
    state.counters["raw_state_MB"] = double(raw) / 1e6;
}
BENCHMARK(BM_FiftySnapshotsMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
