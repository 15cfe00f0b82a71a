// Painting a variant's component grid with the comparison colours. Work size: the house with 200
// components more (210 rows, 37 columns of the component table), shown in variant 1 where every
// fifth component differs from the master data (Arg 1), or in the master data (Arg 0, no
// comparison); the grid sized to show all rows and painted offscreen into an image.
#include "WindowFixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTableView>

#include <benchmark/benchmark.h>

using namespace w4test;
using wb::shell::MemTable;

namespace {

void BM_PaintVariantComponentGrid(benchmark::State& state)
{
    Env env;
    auto w = newWindow();
    enterHouse(*w);
    auto& m = w->model();
    m.BeginUpdate();
    wb::project::TPrjTables2& s = *w->VariantTables(0);
    for (int i = 0; i < 200; ++i)
        appendRow(*s.FlaechenTabelle, {{"ID", 1000 + i}, {"Bauteilname", QStringLiteral("Bauteil %1").arg(i + 1)},
                                       {"Flaeche", 30.0 + i % 7}, {"Zone innen", 5}, {"Zone aussen", 0},
                                       {"AufbauID", 101}, {"Ausrichtung", 1 + i % 8}, {"Neigung", 90.0}, {"Z", 1.0}});
    m.EndUpdate();
    const int v = m.AddVariantEntry(QStringLiteral("V1"), QStringLiteral("V1"));
    m.NewVariantRecord(0, v);
    MemTable& f = *w->VariantTables(v)->CalcFlaechenTabelle;
    for (int i = 0; i < 200; i += 5) {
        f.locate(QStringLiteral("ID"), 1000 + i);
        f.edit();
        f.fieldByName("Flaeche").setAsFloat(99);
        f.post();
    }
    // range 1: the variant (cells compared), 0: the master data (the grid's own drawing only)
    if (state.range(0) == 1)
        m.SwitchVariant(v);
    w->RunCommand("mmPrjBauteile", 5);
    auto* view = w->findChild<QTableView*>(QStringLiteral("gridFlaechenDBTableView1"));
    if (!view) {
        state.SkipWithError("no grid");
        return;
    }
    const int rows = view->model()->rowCount();
    // painted on its own, all rows in sight
    view->setParent(nullptr);
    view->resize(1600, view->horizontalHeader()->height() + rows * view->verticalHeader()->defaultSectionSize() + 4);
    view->show();
    QApplication::processEvents();
    QImage img(view->size(), QImage::Format_ARGB32);
    for (auto _ : state) {
        QPainter p(&img);
        view->render(&p);
    }
    state.counters["rows"] = rows;
    state.counters["columns"] = view->model()->columnCount();
    delete view;
}
BENCHMARK(BM_PaintVariantComponentGrid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
