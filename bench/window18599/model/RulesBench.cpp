// The table rules on a large project: master data and 29 variants, each with 20 zones, 200
// components, 150 windows, 50 thermal bridges and 40 building-services rows; the calculation and
// the undo snapshot are stubs. Work sizes are reported as counters.
#include "window18599/model/LargeProject.h"
#include "window18599/model/WindowState.h"

#include <benchmark/benchmark.h>

namespace {

using namespace wbtest::rules18599;
using wb::project::tagFenster;
using wb::project::tagFlaechen;

struct Large : Project {
    Large() : Project(3, 29, fillLarge)
    {
        MemTable& p = *m.Tables().ProjektTabelle;
        p.edit();
        p.fieldByName(QStringLiteral("IDCounter")).setAsInteger(100000);
        p.fieldByName(QStringLiteral("NoChange")).setAsBoolean(true);
        p.post();
        rules.Settings.SyncModus = 3;
    }
};

void counters(benchmark::State& state, Large& p)
{
    state.counters["variants"] = double(p.m.VariantNames.size() - 1);
    state.counters["components"] = kComponents;
    state.counters["windows"] = kWindows;
}

// One component field posted in the master data and carried into 29 variants (unchanged fields).
void BM_CarryComponentField(benchmark::State& state)
{
    Large p;
    double area = 30;
    for (auto _ : state) {
        area = area == 30 ? 31 : 30;
        if (!p.edit(tagFlaechen, 1100, {{"Flaeche", area}}))
            state.SkipWithError("refused");
    }
    if (std::abs(at(*p.set(29).FlaechenTabelle, 1100, "Flaeche").toDouble() - area) > 1e-9)
        state.SkipWithError("not carried");
    counters(state, p);
}
BENCHMARK(BM_CarryComponentField)->Unit(benchmark::kMillisecond);

// 100 selected windows of a variant take the focused window's new area, each checked and placed.
void BM_MultiRowEditWindows(benchmark::State& state)
{
    Large p;
    p.show(1);
    QList<int> ids;
    for (int i = 0; i < 100; ++i)
        ids << 2000 + i;
    p.w.Selected[tagFenster] = ids;
    double area = 2;
    for (auto _ : state) {
        area = area == 2 ? 2.5 : 2;
        if (!p.edit(tagFenster, 2000, {{"Flaeche", area}}))
            state.SkipWithError("refused");
    }
    if (std::abs(at(*p.set(1).FensterTabelle, 2099, "Flaeche").toDouble() - area) > 1e-9)
        state.SkipWithError("not written");
    state.counters["rows"] = 100;
    counters(state, p);
}
BENCHMARK(BM_MultiRowEditWindows)->Unit(benchmark::kMillisecond);

// One component deleted in the master data and the 29 variants (put back untimed).
void BM_DeleteComponent(benchmark::State& state)
{
    Large p;
    for (auto _ : state) {
        const bool removed = p.remove(tagFlaechen, 1150);
        state.PauseTiming();
        if (!removed || p.set(29).FlaechenTabelle->lookup(QStringLiteral("ID"), {1150}, QStringLiteral("ID")).isValid())
            state.SkipWithError("not deleted everywhere");
        for (int v = 0; v <= 29; ++v)
            addRow(*p.set(v).CalcFlaechenTabelle, {{"ID", 1150}, {"Bauteilname", "Bauteil 150"}, {"Flaeche", 20.0},
                                                   {"AufbauID", 90}, {"Zone innen", 100}, {"Zone aussen", 0},
                                                   {"BauteilNr", 0}});
        state.ResumeTiming();
    }
    counters(state, p);
}
BENCHMARK(BM_DeleteComponent)->Unit(benchmark::kMillisecond);

class StateWindow : public wb::window18599::IStateWindow {
public:
    void ZoneConditionChange() override {}
    void KomponentenChange() override {}
    void SonnenschutzChange(int) override {}
    void RaumDataSourceDataChange() override {}
    void ArtificialLightingModeChange() override {}
    void VerglasungChange() override {}
    bool ConfigItemChecked(int) override { return false; }
    int LuftvolumenModus() override { return 1; }
    QString UsageProfileName(const QString& id) override { return id; }
};

// One run for a window record: the variant view with its whole catalogue (the record changed),
// then the master-data view over the 29 variants.
void BM_AfterScrollWindow(benchmark::State& state)
{
    Large p;
    StateWindow sw;
    wb::window18599::TWindowState18599 st(p.m, sw);
    for (int v = 1; v <= 29; ++v) {
        MemTable& t = *p.set(v).CalcFensterTabelle;
        t.locate(QStringLiteral("ID"), 2010);
        t.edit();
        t.fieldByName(QStringLiteral("Flaeche")).setAsFloat(1.7);
        t.post();
    }
    MemTable& master = *p.set(0).FensterTabelle;
    master.locate(QStringLiteral("ID"), 2010);
    p.m.SwitchVariant(1);
    MemTable& variant = *p.set(1).FensterTabelle;
    variant.locate(QStringLiteral("ID"), 2010);
    std::size_t marks = 0, list = 0;
    for (auto _ : state) {
        p.m.SwitchVariant(1);
        marks = st.TabelleAfterScroll(variant).Marks.size();
        p.m.SwitchVariant(0);
        list = size_t(st.TabelleAfterScroll(master).Texts.value(QStringLiteral("lblFensterVari")).size());
    }
    if (marks == 0 || list == 0)
        state.SkipWithError("no view state");
    state.counters["marks"] = double(marks);
    counters(state, p);
}
BENCHMARK(BM_AfterScrollWindow)->Unit(benchmark::kMillisecond);

// The zone-tree model of one variant (kind 3), and of a kind-2 variant with 100 rooms and 50
// lighting areas in addition.
void BM_ZoneTree(benchmark::State& state)
{
    const int kind = int(state.range(0));
    Project p(kind, 0, fillLarge);
    if (kind == 2) {
        TPrjTables2& s = p.set(0);
        for (int i = 0; i < 100; ++i)
            addRow(*s.CalcRoomTabelle, {{"ID", 5000 + i}, {"Bauteilname", QStringLiteral("Raum %1").arg(i)},
                                        {"Zone", 100 + i % kZones}, {"UseGeometry", true}, {"Volumen", 50.0},
                                        {"LVolumen", 40.0}, {"ANGF", 16.0}});
        for (int i = 0; i < 50; ++i)
            addRow(*s.CalcBeleuchtungTabelle, {{"ID", 6000 + i}, {"Bezeichnung", QStringLiteral("BB %1").arg(i)},
                                               {"Zone", 100 + i % kZones}, {"Flaeche", 20.0}});
    }
    StateWindow sw;
    wb::window18599::TWindowState18599 st(p.m, sw);
    std::size_t zones = 0;
    for (auto _ : state)
        zones = st.BuildZonenTree().size();
    if (zones != std::size_t(kZones))
        state.SkipWithError("zones missing");
    state.counters["zones"] = double(zones);
    state.counters["components"] = kComponents;
    state.counters["windows"] = kWindows;
    state.counters["services"] = kServices;
    state.counters["rooms"] = kind == 2 ? 100 : 0;
}
BENCHMARK(BM_ZoneTree)->Arg(3)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
