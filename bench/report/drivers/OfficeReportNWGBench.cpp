// The complete non-residential report of the office the kernel calculated (one variant): the
// forms 13, 17, 20, 26, 35, 36, 37, 38, 10, 41, 11 and 15 written into a fresh rich-text report
// and saved as RTF. The office has two zones (one heated, cooled and ventilated, one unheated
// store), five elements with two windows, one lighting area and its plant, no plant rows.
#include "FormRun.h"
#include "report/drivers/DriverFrame.h"

#include "kernel18599/coupling/KernelVariants.h"
#include "project/model/ProjectFixture.h"
#include "report/engine/FakeProject.h"
#include "report/support/FormsProject.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/support/OfficeKernel.h"
#include "shell/base/ResourcePaths.h"
#include "shell/richtext/RtfWriter.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace wb::report;
using namespace wb::report::drivers;

namespace {

void BM_OfficeReportAsRtf(benchmark::State& state)
{
    InstallReportDrivers();
    wbtest::TempDir dir;
    wbbench::OfficeProject prj;
    auto* t = prj.p.m.VariantTables(0);
    t->ZonenTabelle->emptyTable();
    wbbench::addOutdoorZones(*t->ZonenTabelle);
    wbtest::addRow(*t->ZonenTabelle, {{"ID", 5}, {"Bezeichnung", "Büro"}, {"WBZuschlag", 1}, {"CWMode", 1}, {"AirConditioning", 1},
                                      {"VentilationType", 3}});
    wbtest::addRow(*t->ZonenTabelle, {{"ID", 6}, {"Bezeichnung", "Lager"}, {"WBZuschlag", 1}, {"CWMode", 1}});
    wbtest::addRow(*t->BeleuchtungTabelle, {{"ID", 1}, {"Bezeichnung", "Büroraum"}, {"Zone", 5}, {"ArtificialLightingMode", 0}});
    wbtest::report::OfficeKernel kernel;
    kernel.calculate();
    // the building's geometry as the transfer sets it (form 20 reads it unguarded)
    kernel.building->set(QStringLiteral("BuildingLength"), 20.0F);
    kernel.building->set(QStringLiteral("BuildingWidth"), 10.0F);
    kernel.building->set(QStringLiteral("StoreyHeight"), 3.5F);
    kernel.building->set(QStringLiteral("StoreyCount"), 2);
    prj.part.kernel[0].Building = std::move(kernel.building);
    prj.part.kernel[0].ReferenceBuilding = std::move(kernel.reference);
    prj.results.Ve = 950;
    prj.results.AN = 250;
    prj.results.A = 640;
    TAusgabeEnv env;
    env.TempDir = dir.path() + "/";
    env.ResourceDir = wb::resourceDir();
    int errors = 0;
    QStringList failed;
    env.Log = [&](int level, const QString& text) {
        if (level >= 3) {
            ++errors;
            failed << text;
        }
    };
    const QString rtf = dir.path() + "/Bericht.rtf";
    for (auto _ : state) {
        state.PauseTiming();
        auto report = wbbench::freshReport(prj, env);
        TfrmAusgabe& frm = *report;
        state.ResumeTiming();
        qint64 id = 1;
        for (int form : {13, 17, 20, 26, 35, 36, 37, 38, 10, 41, 11, 15})
            WriteReport18599NWG(frm, QString::number(form), 0, 0, id++); // a failing form is logged
        QString error;
        if (!wb::shell::richtext::RtfWriter::writeFile(frm.TextMemo, rtf, &error))
            state.SkipWithError(error.toStdString().c_str());
    }
    // forms that ended with an error (logged): none expected
    state.counters["errors"] = errors;
    if (!failed.isEmpty())
        std::fprintf(stderr, "%s\n", failed.first().toUtf8().constData());
}
BENCHMARK(BM_OfficeReportAsRtf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
