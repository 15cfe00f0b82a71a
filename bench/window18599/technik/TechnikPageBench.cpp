// The page's reaction to a row of another kind, offscreen: two generator rows (a condensing boiler
// and an air-to-water heat pump) shown in turn, so every step rebuilds the positions, the kind
// list's selection and the generated input rows.
#include "window18599/technik/TechnikPage18599.h"

#include "project/model/PrjTables.h"
#include "project/model/ProjectModel.h"
#include "shell/base/ResourcePaths.h"
#include "shell/data/CsvStream.h"
#include "shell/data/MemTable.h"
#include "shell/data/Schema.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<wb::shell::MemTable> shipped(const char* table, const char* file)
{
    auto t = std::make_unique<wb::shell::MemTable>(wb::shell::SchemaCatalog::shipped().schema(QString::fromLatin1(table)));
    t->open();
    QFile f(wb::resourceFile(QString::fromLatin1(file)));
    f.open(QIODevice::ReadOnly);
    wb::shell::loadTableStream(*t, f.readAll(), wb::shell::CsvStreamFormat{});
    return t;
}

void BM_KomponentenChangeOtherKind(benchmark::State& state)
{
    auto catalogue = shipped("Anlagen2Tabelle", "Anlagen2.adb");
    auto inputs = shipped("EnergieInputTabelle2", "anlagen2input.adb");
    wb::project::TProjectModel m{QString(), QString(), false};
    m.ProjectKind = 3;
    m.NewProject();
    wb::shell::MemTable& e = *m.VariantTables(0)->EnergieTabelle;
    for (const auto& [id, sub] : {std::pair{20, 3}, std::pair{21, 8}}) {
        e.append();
        e.fieldByName(QStringLiteral("ID")).setValue(id);
        e.fieldByName(QStringLiteral("Typ")).setValue(3);
        e.fieldByName(QStringLiteral("Funktion")).setValue(6);
        e.fieldByName(QStringLiteral("SubTyp")).setValue(sub);
        e.fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Erzeuger %1").arg(id));
        e.post();
    }
    wb::window18599::TTechnikSources src{catalogue.get(), inputs.get(), {}};
    wb::window18599::TTechnikPage18599 page(3, src);
    page.resize(1200, 800);
    page.show();
    page.BindVariant(m.VariantTables(0));
    int id = 20;
    for (auto _ : state) {
        id = id == 20 ? 21 : 20;
        e.locate(QStringLiteral("ID"), id); // the page follows through its data source
    }
    int positions = 0;
    for (const auto& p : page.pos)
        positions += p.pnl->isHidden() ? 0 : 1;
    state.counters["positions"] = positions;
}
BENCHMARK(BM_KomponentenChangeOtherKind)->Unit(benchmark::kMillisecond);

} // namespace
