// Block lookup and block tree against 500 text modules, 300 graphics, 300 tables and 100 forms;
// loading a 60-row selection into a project with 29 variants and 600 composition rows; the growth
// of the selection load from 2 500 to 40 000 rows.
#include "project/composition/Composition.h"
#include "support/TableRows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace wb::project;
using wb::shell::MemTable;

namespace {

using wbtest::addRow;

struct Catalogues {
    QTemporaryDir dir;
    std::unique_ptr<MemTable> b = MemTable::create(QStringLiteral("BausteinTabelle"));
    std::unique_ptr<MemTable> g = MemTable::create(QStringLiteral("GrafikTabelle"));
    std::unique_ptr<MemTable> t = MemTable::create(QStringLiteral("TabellenTabelle"));
    std::unique_ptr<MemTable> f = MemTable::create(QStringLiteral("FormTabelle"));
    TBlockCatalogues cat;
    TBlockContext ctx;
    Catalogues()
    {
        for (MemTable* m : {b.get(), g.get(), t.get(), f.get()})
            m->open();
        cat = {b.get(), g.get(), t.get(), f.get(), dir.path() + "/"};
        QFile file(dir.filePath("t.rtf"));
        file.open(QIODevice::WriteOnly);
        file.close();
        for (int i = 0; i < 500; ++i)
            addRow(*b, {{"Baustein", QString("Text %1").arg(i)}, {"Filename", "t.rtf"}, {"Content", "C"}});
        for (int i = 0; i < 300; ++i) {
            addRow(*g, {{"Bezeichnung", QString("Grafik %1").arg(i)}, {"Ueberschrift", "G"}});
            addRow(*t, {{"Bezeichnung", QString("Tabelle %1").arg(i)}, {"Ueberschrift", "T"}});
        }
        for (int i = 0; i < 100; ++i)
            addRow(*f, {{"Typ", 3}, {"Name", QString("Formular %1").arg(i)}, {"Inhalt", "F"}, {"SValid", true},
                        {"VValid", true}});
        ctx.ProjectKind = 1;
        ctx.Modus = 1;
        ctx.ProjectPath = dir.path() + "/";
    }
};

void BM_GetBausteinInfo(benchmark::State& state)
{
    Catalogues c;
    const QStringList names{"Text 250", "Grafik 150", "Tabelle 299", "Formular 99"};
    int i = 0;
    for (auto _ : state) {
        TBausteinInfo info;
        benchmark::DoNotOptimize(GetBausteinInfo(c.cat, c.ctx, names[i++ & 3], info, 0, false));
    }
}
BENCHMARK(BM_GetBausteinInfo)->Unit(benchmark::kMicrosecond);

void BM_BuildReportTree(benchmark::State& state)
{
    Catalogues c;
    const QStringList variants{"Stammdaten", "V1", "V2"};
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildReportTree(c.cat, 1, 0, variants));
}
BENCHMARK(BM_BuildReportTree)->Unit(benchmark::kMillisecond);

void BM_LoadSelection(benchmark::State& state)
{
    TProjectModel m(QString(), QString(), false);
    m.NewProject();
    for (int v = 1; v <= 29; ++v) {
        const int nr = m.AddVariantEntry(QString("V%1").arg(v), QString());
        m.NewVariantRecord(0, nr);
    }
    MemTable& b = *m.Tables().BerichtTabelle;
    for (int v = 0; v < 30; ++v)
        for (int i = 0; i < 20; ++i)
            addRow(b, {{"ID", m.GetNextID()}, {"Typ", 0}, {"Bezeichnung", QString("B%1").arg(i)}, {"Variante", v},
                       {"VarFilter", v}, {"SortOrder", i}});
    QTemporaryDir dir;
    const QString file = dir.filePath("a.sel");
    SaveReportComposition(m, file); // 600 rows
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    QList<QByteArray> lines = f.readAll().split('\n');
    f.close();
    QByteArray sixty;
    for (int i = 0; i <= 60 && i < lines.size(); ++i)
        sixty += lines[i] + '\n';
    for (auto _ : state)
        LoadReportCompositionData(m, sixty, file, 3);
    state.counters["rows"] = double(b.recordCount());
}
BENCHMARK(BM_LoadSelection)->Unit(benchmark::kMillisecond);

// Size growth of the selection reader: a ".sel" of n rows (text blocks of variant 0) loaded into
// an empty composition; the time per row stays flat when the load is linear.
void BM_LoadSelectionGrowth(benchmark::State& state)
{
    const int rows = int(state.range(0));
    TProjectModel m(QString(), QString(), false);
    m.NewProject();
    MemTable& b = *m.Tables().BerichtTabelle;
    for (int i = 0; i < rows; ++i)
        addRow(b, {{"ID", m.GetNextID()}, {"Typ", 0}, {"Bezeichnung", QString("B%1").arg(i)}, {"Variante", 0},
                   {"VarFilter", 0}, {"SortOrder", i}});
    QTemporaryDir dir;
    const QString file = dir.filePath("gross.sel");
    SaveReportComposition(m, file);
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    for (auto _ : state)
        LoadReportCompositionData(m, bytes, file, 0);
    state.counters["rows"] = double(b.recordCount());
    state.counters["bytes"] = double(bytes.size());
    state.SetComplexityN(rows);
}
BENCHMARK(BM_LoadSelectionGrowth)->Arg(2500)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
