// Forms 10 and 41 of the non-residential driver: 50 zones, each heated, cooled and mechanically
// ventilated with 12 elements (4 walls with one window each, 6 further walls, roof and a floor
// after DIN EN ISO 13370) and a lighting area, calculated once by the kernel with its reference
// building, then written into a fresh rich-text report; the office of the report tests (2 zones)
// for the small size. range(1) = 1 writes the form in one batch of the document, as the output
// kinds do.
#include "support/BenchFixture.h"
#include "ZoneReportNWGFixture.h"

#include "report/support/OfficeReport.h"

#include <benchmark/benchmark.h>

using namespace wb::report;
using namespace wb::report::drivers;
using wbbench::zonesnwg::Fixture;

namespace {

template <class Project>
void writeForm(benchmark::State& state, Project& prj, const TAusgabeEnv& env, qint64 blockId)
{
    const int form = int(state.range(0));
    const bool batch = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto frm = wbbench::freshReport(prj, env);
        state.ResumeTiming();
        if (batch)
            frm->BeginBatch();
        RunDriverBlock(*frm, TDriver::NWG, QString::number(form), 0, 0, blockId);
        if (batch)
            frm->EndBatch();
    }
}

void BM_ZoneForms(benchmark::State& state)
{
    Fixture& f = wbbench::shared<Fixture>();
    writeForm(state, f.prj, f.env, 1);
}
BENCHMARK(BM_ZoneForms)->Args({10, 0})->Args({10, 1})->Args({41, 0})->Args({41, 1})->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_OfficeForms(benchmark::State& state)
{
    wbtest::report::Office& o = wbbench::shared<wbtest::report::Office>();
    writeForm(state, o.prj, o.env, 7);
}
BENCHMARK(BM_OfficeForms)->Args({10, 0})->Args({10, 1})->Args({41, 0})->Args({41, 1})->Unit(benchmark::kMillisecond)->MinTime(0.5);

} // namespace
