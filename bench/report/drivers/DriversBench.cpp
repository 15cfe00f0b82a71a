// The report drivers: one block through the frame whose form has no handler (a fake project,
// the open rich-text report); and forms 17, 19, 20, 34 and 42 of the detached house of the
// residential cross-check grown to 200 listed components and 50 detailed thermal bridges,
// written into a fresh rich-text report (template opened, variant tables attached, no save),
// with and without the headings' page-break measure.
#include "report/drivers/DriverFrame.h"

#include "report/engine/FakeProject.h"
#include "report/support/HouseProject.h"

#include <benchmark/benchmark.h>
#include <map>

using namespace wb::report;
using namespace wb::report::drivers;

namespace {

class FormProject : public wbtest::FakeProject {
public:
    int ProjectKind() const override { return 3; }
    bool GetBausteinInfoLogged(const QString&, int, wb::project::TBausteinInfo& info) override
    {
        info = {3, QStringLiteral("Formular 9"), 9, 0, QStringLiteral("Formular 9"), 1};
        return true;
    }
};

void BM_BlockWithoutHandler(benchmark::State& state)
{
    InstallReportDrivers();
    wbtest::TempDir dir;
    FormProject prj;
    TAusgabeEnv env;
    env.TempDir = dir.path() + "/";
    env.ResourceDir = wb::resourceDir();
    TfrmAusgabe frm(0, &prj, QString(), "B_", 0, 0, env);
    frm.OpenDocument(frm.OutputName());
    for (auto _ : state)
        RunDriverBlock(frm, TDriver::WG, "Formular 9", 0, 0, 1);
}
BENCHMARK(BM_BlockWithoutHandler)->Unit(benchmark::kMicrosecond);

void BM_HouseProofForms(benchmark::State& state)
{
    InstallReportDrivers();
    wbtest::report::HouseProject h;
    h.setVariant("WBMode", "3");
    // argument 1: the page-break measure of the headings on (the program's default), 0: off
    h.out.Report.OptimizePageBreak = state.range(0) != 0;
    wb::shell::MemTable& wb = *h.w->VariantTables(0)->WbrueckenTabelle;
    for (int i = 1; i <= 50; ++i)
        w4test::appendRow(wb, {{"ID", i}, {"Bezeichnung", QStringLiteral("Wärmebrücke %1").arg(i)}, {"Typ1", "Anschluss"},
                               {"Typ2", "Außenwand"}, {"Zone", 5}, {"Anzahl", 1 + i % 3}, {"Länge", 1.5 + i * 0.1},
                               {"WBVFaktor", 0.01 * (i % 9)}});
    if (!h.calculate()) {
        state.SkipWithError("the house does not calculate");
        return;
    }
    // the result record's component list grown to 200 rows
    auto& list = h.w->VarErgebnis()[0].Bauteile;
    const auto base = list;
    list.clear();
    for (int i = 0; list.size() < 200; ++i) {
        auto b = base[std::size_t(i) % base.size()];
        b.Name += QStringLiteral(" %1").arg(i);
        list.push_back(b);
    }
    const struct {
        int id;
        const char* name;
    } blocks[] = {{17, "Nachweis nach EnEV 2014"}, {19, "Transmissionswärmeverluste der Bauteile"},
                  {20, "Übersicht der Berechnungsparameter des Projektes"}, {34, "Übersicht der Wärmebrücken"}, {42, "Sondernachweise"}};
    for (auto _ : state) {
        TfrmAusgabe frm(0, h.w.get(), QString(), "B_", 0, 0, h.out);
        frm.OpenDocument(frm.OutputName());
        frm.SelectVariantTables(0);
        for (const auto& b : blocks)
            RunDriverBlock(frm, TDriver::R4108, QString::fromUtf8(b.name), 0, 0, b.id);
        benchmark::DoNotOptimize(frm.TextMemo.body()->characterCount());
    }
}
BENCHMARK(BM_HouseProofForms)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
