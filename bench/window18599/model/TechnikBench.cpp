// Both building-services trees of a variant with 200 rows: 10 circuits and 10 generation units,
// each circuit with 17 rows under it and covered by two units, one generator per unit.
#include "window18599/model/Technik18599.h"
#include "window18599/model/TechnikWizard18599.h"

#include "project/model/ProjectModel.h"
#include "shell/data/MemTable.h"

#include <benchmark/benchmark.h>

namespace {

void BM_BuildETree200Rows(benchmark::State& state)
{
    wb::project::TProjectModel m{QString(), QString(), false};
    m.ProjectKind = 3;
    m.NewProject();
    wb::shell::MemTable& e = *m.VariantTables(0)->CalcEnergieTabelle;
    int id = 10;
    const auto add = [&](int funktion, int sbnr, int cover1, int cover2) {
        e.append();
        e.fieldByName(QStringLiteral("ID")).setValue(id++);
        e.fieldByName(QStringLiteral("Typ")).setValue(3);
        e.fieldByName(QStringLiteral("Funktion")).setValue(funktion);
        e.fieldByName(QStringLiteral("SubTyp")).setValue(1);
        e.fieldByName(QStringLiteral("SBNr")).setValue(sbnr);
        e.fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Zeile %1").arg(id));
        if (cover1) {
            e.fieldByName(QStringLiteral("EEH1ID")).setValue(cover1);
            e.fieldByName(QStringLiteral("EEH1D")).setValue(50.0);
            e.fieldByName(QStringLiteral("EEH2ID")).setValue(cover2);
            e.fieldByName(QStringLiteral("EEH2D")).setValue(50.0);
        }
        e.post();
        return id - 1;
    };
    std::vector<int> units;
    for (int u = 0; u < 10; ++u) {
        units.push_back(add(2, 0, 0, 0));
        add(6, units.back(), 0, 0);
    }
    for (int c = 0; c < 10; ++c) {
        const int circuit = add(1, 0, units[std::size_t(c)], units[std::size_t((c + 1) % 10)]);
        for (int r = 0; r < 17; ++r)
            add(3 + r % 3, circuit, 0, 0);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(wb::window18599::BuildETree(e));
    state.counters["rows"] = double(e.recordCount());
}
BENCHMARK(BM_BuildETree200Rows)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The wizard's rows of a full heating area: unit, improved condensing boiler, buffer storage,
// circuit, free heating surfaces in 20 zones, distribution and pump (26 rows), into an empty table.
void BM_WizardHeatingArea(benchmark::State& state)
{
    wb::w18599::WizardAnswers a;
    a.unit = a.circuit = true;
    a.bufferStorage = true;
    a.EEHZone = 3;
    for (int z = 0; z < 20; ++z)
        a.zonesH.push_back({QStringLiteral("Zone %1").arg(z), 4 + z});
    std::size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        wb::project::TProjectModel m{QString(), QString(), false};
        m.ProjectKind = 3;
        m.NewProject();
        wb::shell::MemTable& e = *m.VariantTables(0)->EnergieTabelle;
        int next = 100;
        state.ResumeTiming();
        rows = std::size_t(wb::window18599::BuildTechnikWizardRows(3, a, e, [&] { return next++; }, a.zonesH).added.size());
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_WizardHeatingArea)->Unit(benchmark::kMillisecond);

} // namespace
