// Carrying a master-data post into the variants and comparing records with the master data.
// Work sizes: master data of 4 zones, 3 constructions and 200 components, copied into 29
// variants; one post of a component with five changed fields carried into all 29 variants with
// "unchanged fields only" (delta resolve and the writes, no calculation); the comparison of a
// component of a variant with the master data (one locate, the record compare, 11 fields); the
// master data's list of the 29 variants for a component (29 locates and record compares).
#include "window4108/model/Comparison.h"
#include "window4108/model/ResidentialTables.h"
#include "window4108/model/TableRules.h"

#include "project/model/CarryTraits.h"
#include "project/model/ProjectModel.h"
#include "shell/data/MemTable.h"
#include "support/TableRows.h"

#include <benchmark/benchmark.h>

using namespace wb::window4108;
using wb::project::TPrjTables2;
using wb::project::TProjectModel;
using wb::shell::MemTable;

namespace {

using wbtest::addRow;

struct Project {
    TProjectModel m{QString(), QString(), false};
    Project()
    {
        m.ProjectKind = 1;
        m.hooks.InitVariantTables = [this](int n) {
            m.InitVariantTablesBase(n);
            addBoundaryZones(*m.VariantTables(n));
        };
        m.NewProject();
        TPrjTables2& s = *m.VariantTables(0);
        for (int z = 0; z < 4; ++z)
            addRow(*s.ZonenTabelle, {{"ID", 5 + z}, {"Bezeichnung", QStringLiteral("Zone %1").arg(z)}});
        for (int k = 0; k < 3; ++k)
            addRow(*s.AufbauTabelle, {{"ID", 20 + k}, {"Bauteilname", QStringLiteral("Aufbau %1").arg(k)}, {"UWert", 0.2 + k * 0.05}});
        for (int i = 0; i < 200; ++i)
            addRow(*s.FlaechenTabelle, {{"ID", 1000 + i}, {"Bauteilname", QStringLiteral("Bauteil %1").arg(i)},
                                        {"Flaeche", 30.0 + i % 7}, {"Zone innen", 5 + i % 4}, {"AufbauID", 20 + i % 3},
                                        {"Ausrichtung", 1 + i % 8}, {"Neigung", 90.0}, {"Z", 1.0}});
        for (MemTable* t : s.mainTables())
            s.changeLog(*t).checkPoint();
        for (int v = 1; v <= 29; ++v) {
            const int nr = m.AddVariantEntry(QStringLiteral("Variante %1").arg(v), QStringLiteral("Variante %1").arg(v));
            m.NewVariantRecord(0, nr);
        }
    }
};

void BM_CarryComponentInto29Variants(benchmark::State& state)
{
    Project p;
    MemTable& f = *p.m.VariantTables(0)->FlaechenTabelle;
    f.locate(QStringLiteral("ID"), 1100);
    wb::project::TCarryRequest r;
    r.Choice = wb::project::CarryAllUnchanged;
    r.Traits = carryTraits(wb::project::tagFlaechen);
    int round = 0;
    for (auto _ : state) {
        ++round;
        f.edit();
        f.fieldByName("Flaeche").setAsFloat(40.0 + round);
        f.fieldByName("Neigung").setAsFloat(80.0 + round % 10);
        f.fieldByName("Z").setAsFloat(0.5 + (round % 5) * 0.1);
        f.fieldByName("Ausrichtung").setAsInteger(1 + round % 8);
        f.fieldByName("Bauteilname").setAsString(QStringLiteral("Bauteil neu %1").arg(round));
        f.post();
        p.m.ResolveDelta(f, 0);
        benchmark::DoNotOptimize(p.m.CarryChange(f, 0, r));
        p.m.VariantTables(0)->changeLog(f).checkPoint();
    }
}
BENCHMARK(BM_CarryComponentInto29Variants)->Unit(benchmark::kMillisecond);

void BM_CompareVariantComponent(benchmark::State& state)
{
    Project p;
    TPrjTables2& v = *p.m.VariantTables(5);
    MemTable& f = *v.FlaechenTabelle;
    f.locate(QStringLiteral("ID"), 1150);
    f.edit();
    f.fieldByName("Flaeche").setAsFloat(99);
    f.post();
    for (auto _ : state)
        benchmark::DoNotOptimize(compareWithMaster(f, v, p.m.VariantTables(0)).highlighted.size());
}
BENCHMARK(BM_CompareVariantComponent)->Unit(benchmark::kMicrosecond);

void BM_MasterListOf29Variants(benchmark::State& state)
{
    Project p;
    MemTable& f = *p.m.VariantTables(0)->FlaechenTabelle;
    f.locate(QStringLiteral("ID"), 1150);
    for (auto _ : state)
        benchmark::DoNotOptimize(masterChangeList(p.m, f).text.size());
}
BENCHMARK(BM_MasterListOf29Variants)->Unit(benchmark::kMicrosecond);

} // namespace
