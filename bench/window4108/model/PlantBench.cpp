// The plant tree, the wizard's build and the take-over of a database plant. Work sizes: the tree
// of 3 areas, each with 9 strands (3 per service), each strand with 4 components: 138 rows, 138
// items; the wizard's default answers on a new project's table (3 rows removed, 9 appended); a
// database plant of 12 components (4 per service) into the existing area of a new project with
// its strands emptied first (3 strands kept, 1 created, 12 rows appended).
#include "window4108/model/PlantBuild.h"
#include "window4108/model/PlantDatabase.h"
#include "window4108/model/PlantTree.h"
#include "window4108/model/ResidentialTables.h"

#include "project/model/ProjectModel.h"
#include "shell/data/MemTable.h"

#include <QDateTime>

#include <benchmark/benchmark.h>

using namespace wb::window4108;
using wb::calc4108::plant::TechRow;

namespace {

std::vector<TechRow> plant()
{
    std::vector<TechRow> rows;
    int id = 10;
    auto add = [&](int typ, int funktion, int sbnr) {
        TechRow r;
        r.ID = id++;
        r.Typ = typ;
        r.Funktion = funktion;
        r.SBNr = sbnr;
        r.Bezeichnung = QStringLiteral("Zeile %1").arg(r.ID);
        rows.push_back(r);
        return r.ID;
    };
    for (int a = 0; a < 3; ++a) {
        const int area = add(0, 1, 0);
        for (int typ = 1; typ <= 3; ++typ)
            for (int s = 0; s < 3; ++s) {
                const int strand = add(typ, 2, area);
                for (int f = 3; f <= 6; ++f)
                    add(typ, f, strand);
            }
    }
    return rows;
}

void BM_PlantTree(benchmark::State& state)
{
    const auto rows = plant();
    for (auto _ : state) {
        PlantTree t = BuildPlantTree(rows);
        benchmark::DoNotOptimize(t.items.data());
        if (t.items.size() != rows.size())
            state.SkipWithError("tree incomplete");
    }
}
BENCHMARK(BM_PlantTree)->Unit(benchmark::kMicrosecond);

struct Project {
    wb::project::TProjectModel m{QString(), QString(), false};
    wb::shell::MemTable* e = nullptr;
    int next = 100;
    std::function<int()> nextId = [this] { return next++; };
    Project()
    {
        m.ProjectKind = 1;
        m.NewProject();
        addNewProjectDefaults(m, QString(), QDateTime::currentDateTime());
        e = m.VariantTables(0)->EnergieTabelle;
    }
};

void BM_WizardDefaultBuild(benchmark::State& state)
{
    Project p;
    const TWizardBuildInput in;
    for (auto _ : state) {
        BuildWizardPlant(*p.e, in, p.nextId);
        if (p.e->recordCount() != 9)
            state.SkipWithError("unexpected rows");
    }
}
BENCHMARK(BM_WizardDefaultBuild)->Unit(benchmark::kMicrosecond);

void BM_TakeDatabasePlant(benchmark::State& state)
{
    Project p;
    auto detail = wb::shell::MemTable::create(QStringLiteral("HeizDBDetailTabelle"));
    detail->open();
    for (int k = 0; k < 12; ++k) {
        detail->append();
        detail->fieldByName(QStringLiteral("ID")).setAsInteger(1);
        detail->fieldByName(QStringLiteral("Typ")).setAsInteger(k % 3 + 1);
        detail->fieldByName(QStringLiteral("Funktion")).setAsInteger(k / 3 + 3);
        detail->fieldByName(QStringLiteral("SubTyp")).setAsInteger(1);
        detail->fieldByName(QStringLiteral("Bezeichnung")).setAsString(QStringLiteral("Komponente %1").arg(k));
        detail->fieldByName(QStringLiteral("W1")).setAsFloat(1.5);
        detail->post();
    }
    const KindIsExisting existing = [](int, int, int) { return false; };
    TPlantTarget t;
    t.area = 4;
    for (auto _ : state) {
        int area = 0;
        TStrandSlots s = PreparePlantTarget(*p.e, t, p.nextId, &area);
        HeizungUebernehmen(*p.e, *detail, area, s, existing, p.nextId);
    }
    if (p.e->recordCount() != 1 + 3 + 12)
        state.SkipWithError("unexpected rows");
}
BENCHMARK(BM_TakeDatabasePlant)->Unit(benchmark::kMicrosecond);

} // namespace
