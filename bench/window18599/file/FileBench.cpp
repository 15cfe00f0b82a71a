// The DIN V 18599 project file on a large project: master data and 29 variants, each with 20
// zones, 200 components, 150 windows, 50 thermal bridges and 40 building-services rows. Save and
// open of the whole compressed file, an undo snapshot after one component change, its restore
// without the calculation, and a new variant from the master data.
#include "window18599/file/ProjectFile18599.h"
#include "window18599/model/RulesFixture.h"

#include "project/model/VariantCommands.h"
#include "project/persist/UndoStack.h"

#include <QBuffer>
#include <benchmark/benchmark.h>

namespace {

using namespace wbtest::rules18599;
using namespace wb::window18599;
using namespace wb::project;
using wb::shell::TPakStreams;

constexpr int kComponents = 200, kWindows = 150, kBridges = 50, kZones = 20, kServices = 40;

void fillLarge(TPrjTables2& s)
{
    for (int i = 0; i < kZones; ++i)
        addRow(*s.ZonenTabelle, {{"ID", 100 + i}, {"Bezeichnung", QStringLiteral("Zone %1").arg(i)}});
    addRow(*s.AufbauTabelle, {{"ID", 90}, {"Bauteilname", "Wand"}, {"UWert", 0.28}, {"UMemoUsed", true}});
    addRow(*s.FAufbauTabelle, {{"ID", 95}, {"Bauteilname", "Fenster"}, {"G", 0.6}, {"tD65", 0.5}, {"Uw", 1.3}});
    for (int i = 0; i < kComponents; ++i)
        addRow(*s.FlaechenTabelle, {{"ID", 1000 + i}, {"Bauteilname", QStringLiteral("Bauteil %1").arg(i)},
                                    {"Flaeche", 20.0 + i % 7}, {"AufbauID", 90}, {"Zone innen", 100 + i % kZones},
                                    {"Zone aussen", 0}, {"Ausrichtung", i % 8}, {"Neigung", 90.0}, {"BauteilNr", 0}});
    for (int i = 0; i < kWindows; ++i)
        addRow(*s.FensterTabelle, {{"ID", 2000 + i}, {"Bauteilname", QStringLiteral("Fenster %1").arg(i)},
                                   {"Flaeche", 1.5}, {"AufbauID", 95}, {"BauteilNr", 1000 + i % kComponents},
                                   {"Uw", 1.3}, {"Rahmenanteil", 30.0}});
    for (int i = 0; i < kBridges; ++i)
        addRow(*s.WbrueckenTabelle, {{"ID", 3000 + i}, {"Bezeichnung", QStringLiteral("WB %1").arg(i)},
                                     {"Verlust", 0.1}, {"Anzahl", 1}, {"Länge", 5.0}, {"WBVFaktor", 1.0},
                                     {"Zone", 1000 + i}});
    for (int i = 0; i < kServices; ++i)
        addRow(*s.EnergieTabelle, {{"ID", 4000 + i}, {"Bezeichnung", QStringLiteral("Anlage %1").arg(i)}, {"Typ", 3},
                                   {"Funktion", i < 10 ? 1 : 3}, {"SBNr", i < 10 ? 0 : 4000 + i % 10}});
}

struct Large : Project {
    TFileState18599 st;
    Large() : Project(3, 29, fillLarge)
    {
        MemTable& var = *m.Tables().VariantenTabelle;
        for (int nr = var.recordCount(); nr < 30; ++nr) {
            var.append();
            var.fieldByName("Nr").setAsInteger(nr);
            var.post();
        }
    }
};

void counters(benchmark::State& state)
{
    state.counters["positions"] = 30;
    state.counters["components"] = kComponents;
    state.counters["windows"] = kWindows;
}

QByteArray saveBytes(Large& p)
{
    TPakStreams pak;
    TStoreContext c;
    c.kind = 3;
    storeProjectStreams18599(p.m, pak, p.st, c);
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    pak.SaveToStream(&b);
    return out;
}

void BM_SaveProject(benchmark::State& state)
{
    Large p;
    qint64 size = 0;
    for (auto _ : state)
        size = saveBytes(p).size();
    state.counters["bytes"] = double(size);
    counters(state);
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

struct Fresh {
    TProjectModel m{QString(), QString(), false};
    ScriptWindow w;
    TTableRules18599 rules{m, w, nullptr};
    Fresh()
    {
        m.ProjectKind = 3;
        rules.Install();
    }
};

void BM_OpenProject(benchmark::State& state)
{
    Large p;
    const QByteArray bytes = saveBytes(p);
    for (auto _ : state) {
        state.PauseTiming();
        auto f = std::make_unique<Fresh>();
        state.ResumeTiming();
        TPakStreams pak;
        pak.LoadFromByteArray(bytes);
        TFileState18599 st;
        TLoadUi18599 ui;
        bool reported = false;
        loadProjectStreams18599(f->m, pak, st, 3, nullptr, ui, reported);
        if (f->m.VariantNames.size() != 30)
            state.SkipWithError("not read");
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
    }
    counters(state);
}
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond);

// One component changed in variant 5, then the snapshot pushed onto the undo stack.
void BM_UndoSnapshot(benchmark::State& state)
{
    Large p;
    TTableStreamCache cache;
    TUndoStack stack;
    TPakStreams pak;
    storeUndoState18599(p.m, pak, p.st, 3, &cache);
    stack.push("Variante V5", pak);
    MemTable& f = *p.set(5).FlaechenTabelle;
    double area = 30;
    for (auto _ : state) {
        f.locate("ID", 1100);
        f.edit();
        area = area == 30 ? 31 : 30;
        f.fieldByName("Flaeche").setAsFloat(area);
        f.post();
        storeUndoState18599(p.m, pak, p.st, 3, &cache);
        stack.push("Bauteil \"Bauteil 100\" geändert;1100", pak);
        pak.ClearStreams();
    }
    counters(state);
}
BENCHMARK(BM_UndoSnapshot)->Unit(benchmark::kMillisecond);

void BM_UndoRestore(benchmark::State& state)
{
    Large p;
    TPakStreams pak;
    storeUndoState18599(p.m, pak, p.st, 3, nullptr);
    for (auto _ : state) {
        restoreUndoState18599(p.m, pak, p.st, 3);
        if (p.set(29).FlaechenTabelle->recordCount() != kComponents)
            state.SkipWithError("not restored");
    }
    counters(state);
}
BENCHMARK(BM_UndoRestore)->Unit(benchmark::kMillisecond);

// A new variant from the master data (the 30th position), deleted again outside the timing.
void BM_NewVariant(benchmark::State& state)
{
    Large p;
    DeleteVariant(p.m, 29);
    for (auto _ : state) {
        TNewVariantAnswer a;
        a.Name = "Neu";
        a.ReportName = "Neu";
        const int n = NewVariant(p.m, a);
        state.PauseTiming();
        p.m.SwitchVariant(0);
        DeleteVariant(p.m, n);
        state.ResumeTiming();
    }
    counters(state);
}
BENCHMARK(BM_NewVariant)->Unit(benchmark::kMillisecond);

} // namespace
