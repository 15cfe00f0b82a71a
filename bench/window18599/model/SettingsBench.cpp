// Applying the settings tree of a DIN V 18599 window with its mode-dependent controls: one read of
// the 42 items into the settings record plus the rule table of the mode put on the tree.
#include "window18599/model/Settings18599.h"

#include <benchmark/benchmark.h>

namespace {

using namespace wb::window18599;

void BM_ApplyConfigItems(benchmark::State& state)
{
    const int modus0 = int(state.range(0));
    wb::project::TCheckTreeState t(configTreeRows18599(3));
    TConfig18599 c = newConfig18599(3);
    for (auto _ : state) {
        int modus = modus0;
        readTree18599(3, t, c, modus, 2);
        const TModusEffects e = modusEffects18599(modus, {});
        applyTreeEffects18599(t, e);
        benchmark::DoNotOptimize(e.Enabled.size());
    }
    state.counters["items"] = t.count();
}
BENCHMARK(BM_ApplyConfigItems)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

} // namespace
