// The component editor of the "Technik" tab offscreen. Work size: the fixture house (AN from its
// calculation, 14 plant rows) with a heating pellet boiler (kind 17: 4 value positions with their
// defaults, an input page of 9 definitions); one rebuild of the editor for that row
// (cbKomponentenChange without sender: page, kind list, catalogue row, defaults, positions, input page).
#include "PlantTables.h"
#include "WindowFixture.h"

#include "project/model/PrjTables.h"

#include <QTabWidget>
#include <benchmark/benchmark.h>

using namespace w4test;

namespace {

void BM_EditorRebuildForAGenerator(benchmark::State& state)
{
    PlantTables tables;
    Env env;
    auto w = newWindow();
    enterHouse(*w);
    w->CalcBauteile(0);
    w->CalculateVariant(0, 0);
    wb::shell::MemTable& e = *w->VariantTables(0)->EnergieTabelle;
    appendRow(e, {{"ID", 40}, {"Typ", 3}, {"Funktion", 6}, {"SubTyp", 17}, {"SBNr", 3}, {"Bereich", 1}, {"Energie", 12},
                  {"Bezeichnung", "Pelletkessel"}});
    w->RunCommand("mmPrjTechnik", 8);
    e.locate("ID", 40);
    w->cbKomponentenChange(nullptr);
    if (!w->DataEnergiePanel->inputPage)
        state.SkipWithError("no input page");
    for (auto _ : state)
        w->cbKomponentenChange(nullptr);
    state.counters["inputControls"] = double(w->DataEnergiePanel->inputPage->findChildren<QWidget*>().size());
}
BENCHMARK(BM_EditorRebuildForAGenerator)->Unit(benchmark::kMillisecond);

} // namespace
