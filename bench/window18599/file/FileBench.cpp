// The DIN V 18599 project file on a large project: master data and 29 variants, each with 20
// zones, 200 components, 150 windows, 50 thermal bridges and 40 building-services rows. Save and
// open of the whole compressed file, an undo snapshot after one component change, its restore
// without the calculation, and a new variant from the master data.
#include "window18599/file/ProjectFile18599.h"
#include "window18599/model/LargeProject.h"

#include "project/model/VariantCommands.h"
#include "project/persist/UndoStack.h"

#include <QBuffer>
#include <benchmark/benchmark.h>

namespace {

using namespace wbtest::rules18599;
using namespace wb::window18599;
using namespace wb::project;
using wb::shell::TPakStreams;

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
