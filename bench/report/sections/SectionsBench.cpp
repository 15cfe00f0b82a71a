// The construction-physics form for 50 constructions of 8 layers with both moisture balances
// (whole section, without the block method, its calculation alone, its 100 Glaser pictures alone); the opaque-component
// overview of 200 components; one energy-flow picture drawn and written as PNG.
#include "components/physics/BtCalc.h"
#include "project/services/PhysicsRows.h"
#include "report/pictures/GlaserDiagram.h"
#include "report/sections/AufbauPhysics.h"
#include "report/sections/BauteilOverview.h"
#include "report/sections/EnergyFlow.h"
#include "report/sections/PhysicsFixture.h"

#include <QBuffer>
#include <benchmark/benchmark.h>

using namespace wb::report;
using namespace wbtest;

namespace {

const char* kEightLayers = "1;0;p;;15,0;0;0;0;\r\n2;0;ks;;115,0;0;0;0;\r\n3;0;eps;;60,0;0;0;0;\r\n4;0;gk;;12,5;0;0;0;\r\n"
                           "5;0;mw;;80,0;0;0;0;\r\n6;0;wf;;40,0;0;0;0;\r\n7;0;h;;24,0;0;0;0;\r\n8;0;p;;10,0;0;0;0;";

void addConstructions(PhysSec& s, int n, bool glaser = true)
{
    for (int i = 0; i < n; ++i)
        addRow(*s.tables().AufbauTabelle,
               {{"UWert", 0.0}, {"ID", 100 + i}, {"Bauteilname", QString("Wand %1").arg(i)}, {"Drucken", true},
                {"UMemoUsed", true}, {"Ai", 0.13}, {"Aa", 0.04}, {"Feuchte", glaser}, {"Feuchte13788", true},
                {"DruckRmin", true}, {"DruckTAV", true}, {"BSTMemo", kEightLayers}});
    s.reselect();
}

void BM_PhysicsFormSection(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        PhysSec s;
        addConstructions(s, 50);
        state.ResumeTiming();
        WriteAufbauPhysicsSection(*s.frm, 1, 1);
        state.PauseTiming();
        s.frm.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PhysicsFormSection)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same without the block method, so without its Glaser pictures.
void BM_PhysicsFormSectionWithoutGlaser(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        PhysSec s;
        addConstructions(s, 50, false);
        state.ResumeTiming();
        WriteAufbauPhysicsSection(*s.frm, 1, 1);
        state.PauseTiming();
        s.frm.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PhysicsFormSectionWithoutGlaser)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PhysicsFormCalculationOnly(benchmark::State& state)
{
    PhysSec s;
    addConstructions(s, 50);
    wb::components::TGlaserKlima g;
    wb::components::TMonatsKlima m;
    SectionClimate(*s.frm, g, m);
    const wb::components::TPhysicsContext ctx{&s.prj.materials, nullptr};
    MemTable* t = s.frm->AufbauTabelle();
    auto d = std::make_unique<wb::components::TBTDaten>();
    for (auto _ : state)
        for (t->first(); !t->eof(); t->next()) {
            d->Clear();
            const auto row = wb::project::ConstructionRowFrom(*t);
            benchmark::DoNotOptimize(wb::components::CalcComponent(ctx, row, *d, g, m, true, true, false));
        }
}
BENCHMARK(BM_PhysicsFormCalculationOnly)->Unit(benchmark::kMillisecond);

// The 100 Glaser pictures of the section (winter and summer of 50 constructions) drawn and inserted.
void BM_PhysicsFormGlaserPicturesOnly(benchmark::State& state)
{
    PhysSec s;
    addConstructions(s, 1);
    wb::components::TGlaserKlima g;
    wb::components::TMonatsKlima m;
    SectionClimate(*s.frm, g, m);
    const wb::components::TPhysicsContext ctx{&s.prj.materials, nullptr};
    MemTable* t = s.frm->AufbauTabelle();
    t->first();
    auto d = std::make_unique<wb::components::TBTDaten>();
    wb::components::CalcComponent(ctx, wb::project::ConstructionRowFrom(*t), *d, g, m, true, true, false);
    for (auto _ : state)
        for (int i = 0; i < 100; ++i) {
            DrawGlaserDiagram(g, i % 2, 1, *d, s.temp.path());
            s.frm->InsertPicture("temp.png", true, CmToTwips(17));
        }
}
BENCHMARK(BM_PhysicsFormGlaserPicturesOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_OpaqueOverview200(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        PhysSec s;
        addConstructions(s, 10);
        for (int i = 0; i < 200; ++i)
            addRow(*s.tables().FlaechenTabelle,
                   {{"ID", 1000 + i}, {"Bauteilname", QString("AW %1").arg(i)}, {"Flaeche", 12.5}, {"AufbauID", 100 + i % 10},
                    {"Zone innen", 1}, {"Zone aussen", 0}, {"Ausrichtung", i % 10}, {"Neigung", 90.0}, {"Z", 0.9},
                    {"MemoUsed", i % 2 == 0}, {"FMemo", "4;2,5;1;1;10;Wand;;\r\n1;2,5;1;1;2,5;Giebel;;"}, {"A5m", 1.5}});
        s.reselect();
        state.ResumeTiming();
        WriteOpaqueBauteilOverview(*s.frm, 1, 1);
        state.PauseTiming();
        s.frm.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpaqueOverview200)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_EnergyFlowPicture(benchmark::State& state)
{
    TEnergyFlowAmounts a;
    a.P = 20000, a.S = 15000, a.Qh = 10000, a.Qi = 3000, a.Qs = 4000, a.Qv = 5000, a.Qt = 12000, a.Lc = 4000, a.R = 1000,
    a.U = 500, a.Lp = 2000;
    PhysSec s;
    for (auto _ : state)
        DrawEnergyFlowDiagram(*s.frm, QStringLiteral("Variante 1"), a);
}
BENCHMARK(BM_EnergyFlowPicture)->Unit(benchmark::kMillisecond);

void BM_EnergyFlowDrawingOnly(benchmark::State& state)
{
    TEnergyFlowAmounts a;
    a.P = 20000, a.S = 15000, a.Qh = 10000, a.Qi = 3000, a.Qs = 4000, a.Qv = 5000, a.Qt = 12000, a.Lc = 4000, a.R = 1000,
    a.U = 500, a.Lp = 2000;
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderEnergyFlowDiagram(QStringLiteral("Variante 1"), a, {}));
}
BENCHMARK(BM_EnergyFlowDrawingOnly)->Unit(benchmark::kMillisecond);

} // namespace

namespace {
void BM_EnergyFlowPngEncoding(benchmark::State& state)
{
    TEnergyFlowAmounts a;
    a.P = 20000, a.Qh = 10000, a.Qt = 12000;
    const QImage img = RenderEnergyFlowDiagram(QStringLiteral("Variante 1"), a, {});
    for (auto _ : state) {
        QByteArray out;
        QBuffer b(&out);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "PNG", int(state.range(0)));
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_EnergyFlowPngEncoding)->Arg(0)->Arg(80)->Arg(100)->Unit(benchmark::kMillisecond);
} // namespace
