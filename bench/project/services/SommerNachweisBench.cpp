// SommerNachweisRaum: a room with four window lines (south, west, north, a tilted roof window)
// on four components and two window constructions, tables of 4 components, 4 windows and 2
// constructions; one pass reads the room row, looks up the windows, components and glazings and
// computes the sums, S vorh, the shares, S1 to S6 and S zul.
#include "ProjectFixture.h"
#include "project/services/SommerNachweis.h"

#include <benchmark/benchmark.h>

using namespace wbtest::services;

namespace {

void BM_SommerNachweisRaumFourWindows(benchmark::State& state)
{
    TWindow w;
    auto& s = w.tables();
    addRow(*s.FAufbauTabelle, {{"ID", 50}, {"Bauteilname", "3-fach"}, {"g", 0.6}, {"tD65", 0.7}});
    addRow(*s.FAufbauTabelle, {{"ID", 51}, {"Bauteilname", "SSG"}, {"g", 0.4}, {"tD65", 0.4}});
    const int orient[4] = {5, 7, 1, 1};
    const int tilt[4] = {90, 90, 90, 45};
    for (int i = 0; i < 4; ++i) {
        addRow(*s.FlaechenTabelle, {{"ID", 10 + i}, {"Bauteilname", "B"}, {"Neigung", tilt[i]}, {"Ausrichtung", orient[i]},
                                    {"Flaeche", 10.0}});
        addRow(*s.FensterTabelle, {{"ID", 20 + i}, {"Bauteilname", "F"}, {"BauteilNr", 10 + i}, {"AufbauID", i == 3 ? 51 : 50},
                                   {"Flaeche", 1.0}});
    }
    addRow(*s.RaumTabelle, {{"ID", 30}, {"Bauteilname", "Wohnen"}, {"Flaeche", 25.0}, {"Bauteiltyp", 2}, {"NLuft2", 1},
                            {"FID1", 20}, {"Aw1", 3.0}, {"Fc1", 0.25}, {"FID2", 21}, {"Aw2", 1.5}, {"FID3", 22},
                            {"Aw3", 1.2}, {"FID4", 23}, {"Aw4", 0.8}});
    for (auto _ : state)
        benchmark::DoNotOptimize(wb::project::SommerNachweisRaum(*s.RaumTabelle, *s.FlaechenTabelle, *s.FAufbauTabelle,
                                                                 *s.FensterTabelle, 1, 2));
}
BENCHMARK(BM_SommerNachweisRaumFourWindows)->Unit(benchmark::kMicrosecond);

} // namespace
