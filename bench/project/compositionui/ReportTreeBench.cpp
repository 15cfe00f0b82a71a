// The block tree widget from the catalogues of a procedure (every tenth text module valid only in
// variants, so it carries the overlay), with the image list; the growth of a selection load over
// a composition a grid shows.
#include "project/composition/Composition.h"
#include "project/compositionui/ReportPage.h"
#include "shell/dataui/TableModel.h"
#include "support/TableRows.h"

#include <QFile>
#include <QPixmap>
#include <QTableView>
#include <QTemporaryDir>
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

namespace {

// A ".sel" of n rows loaded over a composition of 2.5 n rows that a grid shows (a table view
// over the composition's data source, as in the window): the old rows go, the file's come.
void BM_LoadSelectionOverShownComposition(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const int existing = rows * 5 / 2;
    TProjectModel m(QString(), QString(), false);
    m.NewProject();
    MemTable& b = *m.Tables().BerichtTabelle;
    for (int i = 0; i < rows; ++i)
        addRow(b, {{"ID", m.GetNextID()}, {"Typ", 0}, {"Bezeichnung", QString("S%1").arg(i)}, {"Variante", 0},
                   {"VarFilter", 0}, {"SortOrder", i}});
    QTemporaryDir dir;
    const QString file = dir.filePath("neu.sel");
    SaveReportComposition(m, file);
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    wb::shell::DataSource source(&b);
    wb::shell::TableModel model(&source);
    QTableView view;
    view.setModel(&model);
    for (auto _ : state) {
        state.PauseTiming();
        b.emptyTable();
        for (int i = 0; i < existing; ++i)
            addRow(b, {{"ID", m.GetNextID()}, {"Typ", 0}, {"Bezeichnung", QString("B%1").arg(i)}, {"Variante", 0},
                       {"VarFilter", 0}, {"SortOrder", i}});
        state.ResumeTiming();
        LoadReportCompositionData(m, bytes, file, 0);
    }
    state.counters["rows"] = double(b.recordCount());
    state.counters["shown"] = double(model.rowCount());
    state.SetComplexityN(rows);
}
BENCHMARK(BM_LoadSelectionOverShownComposition)->Arg(2500)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
