// The report drivers: one block through the frame whose form has no handler (a fake project,
// the open rich-text report); and forms 17, 19, 20, 34 and 42 of the detached house of the
// residential cross-check grown to 200 listed components and 50 detailed thermal bridges,
// written into a fresh rich-text report (template opened, variant tables attached, no save),
// with and without the headings' page-break measure; form 10 of that house and of the house grown
// to six heated zones. The plant forms 15, 16 and 40 of the house
// with 3 areas of 3 hot-water and 3 heating strands each (with and without the page-break measure);
// the house's whole default composition into rich text and saved as RTF.
#include "report/drivers/DriverFrame.h"

#include "project/composition/Composition.h"

#include "report/engine/FakeProject.h"
#include "report/support/HouseProject.h"
#include "FormRun.h"
#include "HouseOutput.h"
#include "shell/richtext/Paginator.h"

#include <QFile>
#include <QImage>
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
        auto report = wbbench::freshReport(*h.w, h.out);
        TfrmAusgabe& frm = *report;
        for (const auto& b : blocks)
            RunDriverBlock(frm, TDriver::R4108, QString::fromUtf8(b.name), 0, 0, b.id);
        benchmark::DoNotOptimize(frm.TextMemo.body()->characterCount());
    }
}
BENCHMARK(BM_HouseProofForms)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The house grown for form 10: zones 2..n copies of its heated zone, each with a copy of the
// house's components and windows; 50 detailed bridges spread over the zones; after the
// calculation the variant's component list grown to 200 rows by copies of its rows.
bool growZones(wbtest::report::HouseProject& h, int zones)
{
    wb::project::TPrjTables2& set = *h.w->VariantTables(0);
    const auto rowsOf = [](wb::shell::MemTable& t) {
        std::vector<std::vector<std::pair<QString, QVariant>>> rows;
        for (t.first(); !t.eof(); t.next()) {
            auto& r = rows.emplace_back();
            for (int f = 0; f < t.fieldCount(); ++f)
                r.emplace_back(t.field(f).def().name, t.value(f));
        }
        return rows;
    };
    const auto append = [](wb::shell::MemTable& t, const std::vector<std::pair<QString, QVariant>>& r, const QHash<QString, QVariant>& set) {
        t.append();
        for (const auto& [name, value] : r)
            if (!value.isNull() || set.contains(name))
                t.fieldByName(name).setValue(set.value(name, value));
        t.post();
    };
    const auto zone = rowsOf(*set.ZonenTabelle), components = rowsOf(*set.FlaechenTabelle), windows = rowsOf(*set.FensterTabelle);
    h.w->model().BeginUpdate(); // the rows go in as read, without the tables' rules
    for (int k = 1; k < zones; ++k) {
        const int id = 5 + k, offset = 1000 * k;
        append(*set.ZonenTabelle, zone.front(), {{"ID", id}, {"Bezeichnung", QStringLiteral("Zone %1").arg(k + 1)}});
        for (const auto& c : components) {
            QHash<QString, QVariant> v{{"Zone innen", id}};
            for (const auto& [name, value] : c)
                if (name == QLatin1String("ID"))
                    v.insert(name, value.toInt() + offset);
                else if (name == QLatin1String("Bauteilname"))
                    v.insert(name, value.toString() + QStringLiteral(" %1").arg(k + 1));
            append(*set.FlaechenTabelle, c, v);
        }
        for (const auto& w : windows) {
            QHash<QString, QVariant> v;
            for (const auto& [name, value] : w)
                if (name == QLatin1String("ID") || name == QLatin1String("BauteilNr"))
                    v.insert(name, value.toInt() + offset);
                else if (name == QLatin1String("Bauteilname"))
                    v.insert(name, value.toString() + QStringLiteral(" %1").arg(k + 1));
            append(*set.FensterTabelle, w, v);
        }
    }
    h.w->model().EndUpdate();
    if (zones > 1) { // the boilers of the larger building stand outside its heated zones
        wb::shell::MemTable& e = *set.EnergieTabelle;
        for (e.first(); !e.eof(); e.next())
            if (e.fieldByName("Funktion").asInteger() == 6) {
                e.edit();
                e.fieldByName("I1").setAsInteger(0);
                e.post();
            }
    }
    wb::shell::MemTable& wb = *set.WbrueckenTabelle;
    for (int i = 1; i <= 50; ++i)
        w4test::appendRow(wb, {{"ID", i}, {"Bezeichnung", QStringLiteral("Wärmebrücke %1").arg(i)}, {"Typ1", "Anschluss"},
                               {"Typ2", "Außenwand"}, {"Zone", 5 + (i - 1) % zones}, {"Anzahl", 1 + i % 3}, {"Länge", 1.5 + i * 0.1},
                               {"WBVFaktor", 0.01 * (i % 9)}});
    if (!h.calculate())
        return false;
    auto& list = const_cast<wb::calc4108::TVariantCalcData&>(h.w->Calculation().Calc().VariantData(0)).Bauteile;
    const auto base = list;
    list.clear();
    for (int i = 0; list.size() < 200; ++i) {
        auto b = base[std::size_t(i) % base.size()];
        b.Name += QStringLiteral(" %1").arg(i);
        list.push_back(b);
    }
    return true;
}

// Form 10 of the house grown to range(1) heated zones (1 or 6), 200 listed components and 50
// detailed bridges, with (range(0) 1) and without the page-break measure.
void BM_HouseZoneCalculation(benchmark::State& state)
{
    InstallReportDrivers();
    wbtest::report::HouseProject h;
    h.setVariant("WBMode", "3");
    h.out.Report.OptimizePageBreak = state.range(0) != 0;
    if (!growZones(h, int(state.range(1)))) {
        state.SkipWithError(h.w->LastOutcome.Error.toStdString().c_str());
        return;
    }
    if (h.w->Calculation().Calc().VariantData(0).ZoneCount != state.range(1)) {
        state.SkipWithError("the zones did not calculate");
        return;
    }
    for (auto _ : state) {
        auto report = wbbench::freshReport(*h.w, h.out);
        TfrmAusgabe& frm = *report;
        RunDriverBlock(frm, TDriver::R4108, QStringLiteral("Berechnungen der einzelnen Zonen"), 0, 0, 10);
        benchmark::DoNotOptimize(frm.TextMemo.body()->characterCount());
    }
}
BENCHMARK(BM_HouseZoneCalculation)->Args({1, 1})->Args({0, 1})->Args({1, 6})->Args({0, 6})->Unit(benchmark::kMillisecond);

void BM_HousePlantForms(benchmark::State& state)
{
    InstallReportDrivers();
    wbtest::report::HouseProject h;
    h.out.Report.OptimizePageBreak = state.range(0) != 0;
    wbtest::report::threeAreaPlant(*h.w->VariantTables(0)->EnergieTabelle);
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
        auto report = wbbench::freshReport(*h.w, h.out);
        TfrmAusgabe& frm = *report;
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
    if (!wbbench::withDefaultComposition(h)) {
        state.SkipWithError("the house does not calculate");
        return;
    }
    for (auto _ : state) {
        auto f = h.run();
        benchmark::DoNotOptimize(f->FSavedFile);
    }
}
BENCHMARK(BM_HouseDefaultComposition)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// Growth of a real report: the house's default composition with its blocks after the table of
// contents repeated range(0) times (1, 3, 6), run into rich text and saved as RTF; the time per
// page should stay. WB_NOPAGES=1 leaves out the (untimed) page count, for profiling the run
// alone; WB_KEEP=<path prefix> keeps each size's RTF as <prefix><size>.rtf, for comparing builds.
void BM_HouseCompositionRepeated(benchmark::State& state)
{
    InstallReportDrivers();
    wbtest::report::HouseProject h;
    if (!h.calculate()) {
        state.SkipWithError("the house does not calculate");
        return;
    }
    QFile sel(wb::resourceDir() + "bervor1.sel");
    sel.open(QIODevice::ReadOnly);
    QList<QByteArray> lines = sel.readAll().split('\n');
    QByteArray grown = lines.takeFirst() + '\n'; // the header
    grown += lines.takeFirst() + '\n';            // the table of contents
    int order = 1;
    for (int k = 0; k < state.range(0); ++k)
        for (const QByteArray& line : lines) {
            QList<QByteArray> f = line.split(',');
            if (f.size() < 9)
                continue;
            f[0] = f[5] = QByteArray::number(++order);
            grown += f.join(',') + '\n';
        }
    wb::project::LoadReportCompositionData(h.w->model(), grown, QStringLiteral("grown.sel"), 0);
    int pages = 0;
    for (auto _ : state) {
        auto f = h.run();
        state.PauseTiming();
        if (!qEnvironmentVariableIsEmpty("WB_KEEP")) {
            QFile::remove(qEnvironmentVariable("WB_KEEP") + QString::number(state.range(0)) + ".rtf");
            QFile::copy(f->FSavedFile, qEnvironmentVariable("WB_KEEP") + QString::number(state.range(0)) + ".rtf");
        }
        if (!pages && qEnvironmentVariableIsEmpty("WB_NOPAGES")) {
            QImage device(794, 1123, QImage::Format_RGB32);
            pages = wb::shell::richtext::Paginator(f->TextMemo, &device).pageCount();
        }
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters["s/page"] = benchmark::Counter(double(pages) * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HouseCompositionRepeated)->Arg(1)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond);

} // namespace
