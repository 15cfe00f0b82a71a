// The block tree widget from the catalogues of a procedure (every tenth text module valid only in
// variants, so it carries the overlay), with the image list.
#include "project/compositionui/ReportPage.h"
#include "support/TableRows.h"

#include <QPixmap>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

using namespace wb::project;
using wb::shell::MemTable;

namespace {

using wbtest::addRow;

// The tree of a kind's catalogues: text modules, graphics, tables and forms, all valid for the
// kind (every tenth text module only in variants), in the master data with three variants.
void fillTree(benchmark::State& state, int kind, int texts, int graphics, int tables, int forms)
{
    const char* flag = kind == 1 ? "4108Valid" : kind == 2 ? "18599Valid" : "WG18599Valid";
    auto b = MemTable::create(QStringLiteral("BausteinTabelle"));
    auto g = MemTable::create(QStringLiteral("GrafikTabelle"));
    auto t = MemTable::create(QStringLiteral("TabellenTabelle"));
    auto f = MemTable::create(QStringLiteral("FormTabelle"));
    for (MemTable* m : {b.get(), g.get(), t.get(), f.get()})
        m->open();
    for (int i = 0; i < texts; ++i)
        addRow(*b, {{"Baustein", QString("Text %1").arg(i)}, {"Filename", "t.rtf"}, {flag, true}, {"SValid", i % 10 != 0},
                    {"VValid", true}});
    for (int i = 0; i < graphics; ++i)
        addRow(*g, {{"Bezeichnung", QString("Grafik %1").arg(i)}, {flag, true}, {"SValid", true}, {"VValid", true}});
    for (int i = 0; i < tables; ++i)
        addRow(*t, {{"Bezeichnung", QString("Tabelle %1").arg(i)}, {flag, true}, {"SValid", true}, {"VValid", true}});
    for (int i = 0; i < forms; ++i)
        addRow(*f, {{"Typ", 3}, {"Name", QString("Formular %1").arg(i)}, {flag, true}, {"SValid", true}, {"VValid", true}});
    const TBlockCatalogues cat{b.get(), g.get(), t.get(), f.get(), QStringLiteral("/tmp/")};
    QList<QIcon> images;
    for (int i = 0; i < 7; ++i) {
        QPixmap pm(16, 16);
        pm.fill(QColor(30 * i, 100, 200));
        images << QIcon(pm);
    }
    const QStringList variants{QStringLiteral("Stammdaten"), QStringLiteral("Neubau"), QStringLiteral("Altbau")};
    QTreeWidget tree;
    int entries = 0;
    for (auto _ : state) {
        FillReportTree(tree, BuildReportTree(cat, kind, 0, variants), images);
        entries = 0;
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            entries += tree.topLevelItem(i)->childCount();
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = entries;
}

// 500 text modules, 300 graphics, 300 tables, 100 forms of the residential procedure.
void BM_FillReportTree(benchmark::State& state) { fillTree(state, 1, 500, 300, 300, 100); }
BENCHMARK(BM_FillReportTree)->Unit(benchmark::kMillisecond);

// The DIN V 18599 residential window's tree: 300 text modules, 100 charts, 100 tables, 50 forms.
void BM_FillReportTree18599(benchmark::State& state) { fillTree(state, 3, 300, 100, 100, 50); }
BENCHMARK(BM_FillReportTree18599)->Unit(benchmark::kMillisecond);

} // namespace
