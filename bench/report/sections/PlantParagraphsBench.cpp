// The plant chapter of a DIN V 18599 report: 60 components (20 heating units with the shared
// monthly table, 20 boilers with their own eight-column table, 20 pipes) into one document; one
// heat pump with six performance sets of 5 × 5 points (six COP tables and its lines).
#include "kernel18599/support/KernelBuilder.h"
#include "report/sections/PlantParagraphs.h"
#include "shell/richtext/RichDocument.h"

#include <benchmark/benchmark.h>

using namespace wb::report;
using wb::kernel::KernelObject;
using wb::kernel::testing::KernelBuilder;
using wb::shell::richtext::RichDocument;

namespace {

void stated(KernelObject& o, const QString& role, const QString& key, float v)
{
    std::array<float, 12> m{};
    m.fill(v / 12);
    o.series(role, key).set(v, m);
}

struct Chapter {
    KernelBuilder kb;
    std::vector<std::pair<QString, KernelObject*>> items;
    Chapter()
    {
        kb.single(QString(), QStringLiteral("PrimaryFactor"), 1.1F, QStringLiteral("id_NaturalGas"));
        for (int i = 0; i < 20; ++i) {
            const QString unit = QStringLiteral("unitH_%1").arg(i), gen = QStringLiteral("hgen1_%1").arg(100 + i);
            const QString circ = QStringLiteral("circH_%1").arg(200 + i), dist = QStringLiteral("distH_%1").arg(200 + i);
            const QString pipe = QStringLiteral("pipeHV_%1").arg(300 + i);
            kb.object(QStringLiteral("HeatingUnit"), unit)
                .object(QStringLiteral("HeatGenerator1"), gen, unit)
                .set(gen, QStringLiteral("Carrier"), QStringLiteral("id_NaturalGas"))
                .object(QStringLiteral("HeatingCircuit"), circ)
                .object(QStringLiteral("HeatingDistribution"), dist, circ)
                .object(QStringLiteral("HeatingPipeV"), pipe, dist)
                .set(pipe, QStringLiteral("Length"), 12.5F)
                .set(pipe, QStringLiteral("LengthStandard"), false)
                .set(pipe, QStringLiteral("LineU"), 0.2F)
                .set(pipe, QStringLiteral("LineUStandard"), false);
            KernelObject& u = kb.building().object(unit);
            for (int k = 0; k < 3; ++k)
                for (const char* item : {"b", "ce", "d", "s", "outg", "g", "reg", "f", "W"})
                    stated(u, QStringLiteral("UseEnergy"), QStringLiteral("%1/%2").arg(k).arg(QLatin1String(item)), 1200.0F + float(k));
            KernelObject& g = kb.building().object(gen);
            g.setSingle(QStringLiteral("Value"), 60, QStringLiteral("MeanBoilerTemperature"));
            for (const char* key : {"DailyLoss", "AuxiliaryPower", "HeatCoveredH", "HeatCoveredW", "InsideTemperature", "HeatingHours",
                                    "LoadRatio", "GenerationLoss", "Auxiliary", "RecoverableLoss"})
                stated(g, QStringLiteral("ComponentSeries"), QString::fromLatin1(key), 240);
            KernelObject& p = kb.building().object(pipe);
            stated(p, QStringLiteral("ComponentSeries"), QStringLiteral("HeatLoss"), 300);
            items.emplace_back(QStringLiteral("WriteHeatingUnit"), &u);
            items.emplace_back(QStringLiteral("WriteBoiler"), &g);
            items.emplace_back(QStringLiteral("WriteHeatingPipes"), &p);
        }
    }
};

void BM_PlantChapterOf60Components(benchmark::State& state)
{
    Chapter c;
    for (auto _ : state) {
        RichDocument rich;
        ReportDocument d{&rich, Flavour::RichText};
        d.attach(&rich, Flavour::RichText);
        for (const auto& [member, o] : c.items) {
            TPlantCall call{&c.kb.building(), o};
            call.monthlyValues = true;
            call.variant = 1;
            d.WriteMarkedText(QStringLiteral("#F") + member + QStringLiteral("\r"));
            WritePlantParagraph(member, d, call);
            d.NewParagraph();
        }
        benchmark::DoNotOptimize(rich.body()->characterCount());
    }
}
BENCHMARK(BM_PlantChapterOf60Components)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_HeatPumpWithSixSets(benchmark::State& state)
{
    KernelBuilder kb;
    kb.single(QString(), QStringLiteral("PrimaryFactor"), 1.8F, QStringLiteral("id_Electrical"))
        .object(QStringLiteral("HeatingUnit"), QStringLiteral("unitH_1"))
        .object(QStringLiteral("HeatGenerator8"), QStringLiteral("hgen8_2"), QStringLiteral("unitH_1"))
        .set(QStringLiteral("hgen8_2"), QStringLiteral("Carrier"), QStringLiteral("id_Electrical"))
        .object(QStringLiteral("HeatGeneratorType8"), QStringLiteral("hgen8Type_2"));
    KernelObject& hp = kb.building().object(QStringLiteral("hgen8_2"));
    KernelObject& type = kb.building().object(QStringLiteral("hgen8Type_2"));
    for (const char* k : {"SPFW", "SPFH", "HeatCoveredW", "HeatCoveredH", "ShareW", "ShareH"})
        stated(hp, QStringLiteral("ComponentSeries"), QString::fromLatin1(k), 2);
    for (int kind = 0; kind < 6; ++kind)
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j) {
                wb::kernel::PerformancePoint p;
                p.sourceTemperature = float(-10 + 5 * i);
                p.sinkTemperature = float(35 + 5 * j);
                p.cop = 3.0F;
                p.phi = 1.0F;
                if (kind == 5)
                    p.seventh = 120.0F;
                type.addPerformancePoint(kind, p);
            }
    for (auto _ : state) {
        RichDocument rich;
        ReportDocument d{&rich, Flavour::RichText};
        d.attach(&rich, Flavour::RichText);
        WritePlantParagraph(QStringLiteral("WriteHeatPump"), d, {&kb.building(), &hp, &type});
        benchmark::DoNotOptimize(rich.body()->characterCount());
    }
}
BENCHMARK(BM_HeatPumpWithSixSets)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
