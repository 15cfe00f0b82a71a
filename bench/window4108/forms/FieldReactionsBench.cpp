// The residential window's field reactions offscreen. Work sizes: one ooChange pass over all 20
// flagged labels and the two zone hints on the fixture house (master data, current rows of every
// table); SaveValidierung of both rows into a validation table that already holds 100 other
// projects' rows (200 rows), the overwrite question answered Yes, so each pass deletes and
// appends both rows.
#include "WindowFixture.h"

#include "shell/data/MemTable.h"

#include <benchmark/benchmark.h>

using namespace w4test;

namespace {

void BM_ooChangePass(benchmark::State& state)
{
    Env env;
    auto w = newWindow();
    enterHouse(*w);
    w->CalcBauteile(0);
    w->CalculateVariant(0, 0);
    for (auto _ : state)
        w->ooChange(nullptr);
}
BENCHMARK(BM_ooChangePass)->Unit(benchmark::kMicrosecond);

void BM_SaveValidierungBothRows(benchmark::State& state)
{
    Env env;
    env.answerYes = true;
    auto w = newWindow();
    enterHouse(*w);
    w->CalcBauteile(0);
    w->CalculateVariant(0, 0);
    auto t = wb::shell::MemTable::create(QStringLiteral("tblValidation"));
    t->open();
    for (int p = 0; p < 100; ++p)
        for (bool ref : {false, true})
            appendRow(*t, {{"Version", QStringLiteral("19.0.1")}, {"ProjektID", QStringLiteral("P%1").arg(p)}, {"IsRef", ref}});
    w->SaveValidierung(*t);
    for (auto _ : state)
        benchmark::DoNotOptimize(w->SaveValidierung(*t));
    state.counters["rows"] = double(t->recordCount());
}
BENCHMARK(BM_SaveValidierungBothRows)->Unit(benchmark::kMicrosecond);

} // namespace
