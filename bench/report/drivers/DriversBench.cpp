// The report drivers: one block through the frame whose form has no handler (a fake project,
// the open rich-text report); and forms 17, 19, 20, 34 and 42 of the detached house of the
// residential cross-check grown to 200 listed components and 50 detailed thermal bridges,
// written into a fresh rich-text report (template opened, variant tables attached, no save),
// with and without the headings' page-break measure; form 10 of that house. The plant forms 15, 16 and 40 of the house
// with 3 areas of 3 hot-water and 3 heating strands each (with and without the page-break measure);
// the house's whole default composition into rich text and saved as RTF.
#include "report/drivers/DriverFrame.h"

#include "project/composition/Composition.h"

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

// Form 10 of the same grown house (one heated zone, 200 listed components, 50 detailed bridges).
void BM_HouseZoneCalculation(benchmark::State& state)
{
    InstallReportDrivers();
    wbtest::report::HouseProject h;
    h.setVariant("WBMode", "3");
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
    auto& list = const_cast<wb::calc4108::TVariantCalcData&>(h.w->Calculation().Calc().VariantData(0)).Bauteile;
    const auto base = list;
    list.clear();
    for (int i = 0; list.size() < 200; ++i) {
        auto b = base[std::size_t(i) % base.size()];
        b.Name += QStringLiteral(" %1").arg(i);
        list.push_back(b);
    }
    for (auto _ : state) {
        TfrmAusgabe frm(0, h.w.get(), QString(), "B_", 0, 0, h.out);
        frm.OpenDocument(frm.OutputName());
        frm.SelectVariantTables(0);
        RunDriverBlock(frm, TDriver::R4108, QStringLiteral("Berechnungen der einzelnen Zonen"), 0, 0, 10);
        benchmark::DoNotOptimize(frm.TextMemo.body()->characterCount());
    }
}
BENCHMARK(BM_HouseZoneCalculation)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Areas 1..3 of a third each, per area 3 hot-water strands (distribution, store, condensing
// boiler) and 3 heating strands (radiators, network, condensing boiler) of the house's values.
void growPlant(wb::shell::MemTable& e)
{
    // components, then strands, then the area: a row with children is not deleted
    for (int n = e.recordCount(); n > 0 && !e.isEmpty(); --n) {
        e.last();
        e.deleteRecord();
    }
    using R = std::vector<std::pair<const char*, QVariant>>;
    int id = 1;
    const auto row = [&](R r) {
        r.emplace_back("ID", id);
        w4test::appendRow(e, r);
        return id++;
    };
    for (int a = 1; a <= 3; ++a) {
        const int area = row({{"Typ", 0}, {"Funktion", 1}, {"Anteil", 100.0 / 3}, {"Faktor", 1}, {"Bezeichnung", QStringLiteral("Bereich %1").arg(a)}});
        for (int s = 1; s <= 3; ++s) {
            const int tw = row({{"Typ", 1}, {"Funktion", 2}, {"SBNr", area}, {"Anteil", 100.0 / 3}, {"Bezeichnung", QStringLiteral("TW %1.%2").arg(a).arg(s)}});
            row({{"Typ", 1}, {"Funktion", 4}, {"SubTyp", 1}, {"SBNr", tw}, {"Ort", 1}, {"I1", 1}, {"Bezeichnung", "Verteilung"}});
            row({{"Typ", 1}, {"Funktion", 5}, {"SubTyp", 1}, {"SBNr", tw}, {"Ort", 1}, {"Bezeichnung", "Speicher"}});
            row({{"Typ", 1}, {"Funktion", 6}, {"SubTyp", 3}, {"SBNr", tw}, {"Ort", 2}, {"I1", 1}, {"Energie", 2}, {"Deckung", 100}, {"Bezeichnung", "Kessel"}});
            const int h = row({{"Typ", 3}, {"Funktion", 2}, {"SBNr", area}, {"Anteil", 100.0 / 3}, {"HKTemp", 2}, {"Bezeichnung", QStringLiteral("H %1.%2").arg(a).arg(s)}});
            row({{"Typ", 3}, {"Funktion", 3}, {"SubTyp", 1}, {"SBNr", h}, {"Ort", 2}, {"I1", 1}, {"Bezeichnung", "Heizkörper"}});
            row({{"Typ", 3}, {"Funktion", 4}, {"SubTyp", 1}, {"SBNr", h}, {"Ort", 1}, {"I1", 1}, {"I2", 1}, {"Bezeichnung", "Netz"}});
            row({{"Typ", 3}, {"Funktion", 6}, {"SubTyp", 3}, {"SBNr", h}, {"Ort", 2}, {"I1", 1}, {"Energie", 2}, {"Deckung", 100}, {"Bezeichnung", "Kessel"}});
        }
    }
}

void BM_HousePlantForms(benchmark::State& state)
{
    InstallReportDrivers();
    wbtest::report::HouseProject h;
    h.out.Report.OptimizePageBreak = state.range(0) != 0;
    growPlant(*h.w->VariantTables(0)->EnergieTabelle);
    if (!h.calculate()) {
        state.SkipWithError(h.w->LastOutcome.Error.toStdString().c_str());
        return;
    }
    const struct {
        int id;
        const char* name;
    } blocks[] = {{15, "Berechnung der Anlage"}, {16, "Anlagenbewertung nach DIN V 4701-10:2003-08"},
                  {40, "Anlagenbewertung Referenzgebäude nach DIN V 4701-10:2003-08"}};
    for (auto _ : state) {
        TfrmAusgabe frm(0, h.w.get(), QString(), "B_", 0, 0, h.out);
        frm.OpenDocument(frm.OutputName());
        frm.SelectVariantTables(0);
        for (const auto& b : blocks)
            RunDriverBlock(frm, TDriver::R4108, QString::fromUtf8(b.name), 0, 0, b.id);
        benchmark::DoNotOptimize(frm.TextMemo.body()->characterCount());
    }
}
BENCHMARK(BM_HousePlantForms)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_HouseDefaultComposition(benchmark::State& state)
{
    InstallReportDrivers();
    wbtest::report::HouseProject h;
    if (!h.calculate()) {
        state.SkipWithError("the house does not calculate");
        return;
    }
    wb::project::LoadReportComposition(h.w->model(), wb::resourceDir() + "bervor1.sel", 0);
    for (auto _ : state) {
        auto f = h.run();
        benchmark::DoNotOptimize(f->FSavedFile);
    }
}
BENCHMARK(BM_HouseDefaultComposition)->Unit(benchmark::kMillisecond);

} // namespace
