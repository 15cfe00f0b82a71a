// Work sizes: the condensation-period Glaser diagram of a 12-layer build-up with two condensation
// planes (1700 × 1050 pixels), drawn and saved as "temp.png"; the heating plant diagram of a
// non-residential variant of 20 zones, 4 units, 8 circuits (each fed by 3 units), 40 lines
// (4 generators, 36 transfers) and 60 links (2100 × 8484 pixels) from its tables and kernel objects.
#include "report/pictures/GlaserDiagram.h"
#include "report/pictures/PlantDiagramContent.h"

#include "kernel18599/coupling/KernelComponentResults.h"
#include "kernel18599/support/KernelBuilder.h"
#include "project/model/PrjTables.h"
#include "project/model/ProjectFixture.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace wb::report;
using wb::components::TBTDaten;
using wb::components::TGlaserKlima;

namespace {

void Glaser12Layers(benchmark::State& state)
{
    TGlaserKlima k{-5, 20, 80, 50, 2160, 1200, 1700, 2160};
    auto d = std::make_unique<TBTDaten>();
    const int n = 12;
    d->Schichtanzahl[0] = n;
    d->SdFall[0] = 0;
    for (int i = 1; i <= n; ++i) {
        d->SSd[0][std::size_t(i)] = 0.1F * float(i);
        d->SdFall[0] += d->SSd[0][std::size_t(i)];
    }
    for (int i = 0; i <= n + 1; ++i)
        d->ProfilPs[0][std::size_t(i)] = 2300.0F - 150.0F * float(i);
    d->PInnen = 1168;
    d->PAussen = 321;
    d->EbenenAnzahl[0] = 2;
    d->EbeneSd[0] = {1.0F, 3.6F};
    d->EbenePs[0] = {900.0F, 600.0F};
    d->Tauwasser[0] = 0.2F;
    d->GEin[0] = 1e-4F;
    d->GAus[0] = 2e-5F;
    d->PsVerdunstung = 1700;
    d->PVerdunstung = 1200;
    QTemporaryDir dir;
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawGlaserDiagram(k, 0, 1, *d, dir.path()));
    state.counters["layers"] = n;
}
BENCHMARK(Glaser12Layers)->Unit(benchmark::kMillisecond);

// The drawing alone (the rest of the time above is the PNG coder).
void Glaser12LayersDrawOnly(benchmark::State& state)
{
    TGlaserKlima k{-5, 20, 80, 50, 2160, 1200, 1700, 2160};
    auto d = std::make_unique<TBTDaten>();
    d->Schichtanzahl[0] = 12;
    for (int i = 1; i <= 12; ++i) {
        d->SSd[0][std::size_t(i)] = 0.1F * float(i);
        d->SdFall[0] += d->SSd[0][std::size_t(i)];
    }
    d->Tauwasser[0] = 0.2F;
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderGlaserDiagram(k, 0, 1, *d).width());
}
BENCHMARK(Glaser12LayersDrawOnly)->Unit(benchmark::kMillisecond);

// The plant variant of the work size above.
struct PlantVariant {
    wb::project::TPrjTables2 t{2};
    wb::kernel::testing::KernelBuilder kb;
    wb::kernel::CurrentKernelObjects current;
    PlantVariant()
    {
        using wbtest::addRow;
        const auto year = [](float v) {
            std::array<float, 12> m{};
            m.fill(v / 12);
            return m;
        };
        for (int z = 10; z < 30; ++z) {
            addRow(*t.ZonenTabelle, {{"ID", z}, {"Bezeichnung", QString("Zone %1").arg(z)}});
            kb.zone(z, QString("Zone %1").arg(z)).set(QString("z_%1").arg(z), "Heated", true);
            kb.series(QString("z_%1").arg(z), "QhbTotal", year(1000.0F * float(z)));
        }
        for (int u = 0; u < 4; ++u) {
            const int id = 100 + u;
            addRow(*t.EnergieTabelle, {{"ID", id}, {"Typ", 3}, {"Funktion", 2}, {"Bezeichnung", QString("Einheit %1").arg(u)}});
            addRow(*t.EnergieTabelle, {{"ID", 110 + u}, {"Typ", 3}, {"Funktion", 6}, {"SubTyp", 3}, {"SBNr", id}, {"Bezeichnung", "Kessel"}});
            const QString n = QString::number(id);
            kb.object("HeatingUnit", "unitH_" + n).object("HeatingUnitDistribution", "udistH_" + n, "unitH_" + n);
            kb.object("HeatGenerator3", QString("hgen3_%1").arg(110 + u), "unitH_" + n);
            kb.series(QString("hgen3_%1").arg(110 + u), "ComponentSeries", year(5000), "HeatCovered");
            for (const char* use : {"0/outg", "1/outg", "2/outg"})
                kb.series("unitH_" + n, "UseEnergy", year(20000), use);
        }
        int emission = 300;
        for (int c = 0; c < 8; ++c) {
            const int id = 200 + c;
            addRow(*t.EnergieTabelle, {{"ID", id}, {"Typ", 3}, {"Funktion", 1}, {"EEH1ID", 100 + c % 4}, {"EEH1D", 50},
                                       {"EEH2ID", 100 + (c + 1) % 4}, {"EEH2D", 30}, {"EEH3ID", 100 + (c + 2) % 4}, {"EEH3D", 20},
                                       {"Bezeichnung", QString("Kreis %1").arg(c)}});
            const QString n = QString::number(id);
            kb.object("HeatingCircuit", "circH_" + n).object("HeatingDistribution", "distH_" + n, "circH_" + n);
            kb.series("circH_" + n, "HeatMonths", year(8000));
            for (const char* use : {"0/b", "1/b", "2/b"})
                kb.series("circH_" + n, "UseEnergy", year(2500), use);
            for (int k = 0; k < (c < 4 ? 5 : 4); ++k, ++emission) {
                addRow(*t.EnergieTabelle, {{"ID", emission}, {"Typ", 3}, {"Funktion", 3}, {"SubTyp", 1}, {"SBNr", id},
                                           {"Zone", 10 + emission % 20}, {"UDeckung", 50}, {"Bezeichnung", "Heizkörper"}});
                const QString e = QString("emisH1_%1").arg(emission);
                kb.object("HeatEmission1", e, "circH_" + n);
                kb.series(e, "ComponentSeries", year(300), "TransferLoss");
            }
        }
    }
    TPlantDiagramModel build()
    {
        TPlantDiagramModel m;
        BuildPlantDiagram(m, 3, PlantDiagramSourceOf(t, kb.building(), 2, true), current);
        return m;
    }
};

void PlantDiagramContentOnly(benchmark::State& state)
{
    PlantVariant v;
    for (auto _ : state) {
        TPlantDiagramModel m = v.build();
        benchmark::DoNotOptimize(m.Columns[1].NextTop);
    }
    // the work size as built
    const TPlantDiagramModel m = v.build();
    int boxes = 0, lines = 0, links = 0;
    for (const auto& c : m.Columns)
        for (const auto& b : c.Bins) {
            ++boxes;
            lines += int(b->SubEntries.size());
            links += int(b->Outputs.size());
        }
    state.counters["boxes"] = boxes;
    state.counters["lines"] = lines;
    state.counters["links"] = links;
    state.counters["height"] = m.Columns[1].NextTop + 140;
}
BENCHMARK(PlantDiagramContentOnly)->Unit(benchmark::kMillisecond);

void PlantDiagramContentAndDrawing(benchmark::State& state)
{
    PlantVariant v;
    for (auto _ : state) {
        TPlantDiagramModel m = v.build();
        benchmark::DoNotOptimize(RenderPlantDiagramRgb32(m, 3).height());
    }
}
BENCHMARK(PlantDiagramContentAndDrawing)->Unit(benchmark::kMillisecond);

void PlantDiagramContentDrawingAndPng(benchmark::State& state)
{
    PlantVariant v;
    QTemporaryDir dir;
    for (auto _ : state) {
        TPlantDiagramModel m = v.build();
        benchmark::DoNotOptimize(DrawPlantDiagramPicture(m, 3, dir.path()));
    }
}
BENCHMARK(PlantDiagramContentDrawingAndPng)->Unit(benchmark::kMillisecond);

} // namespace
