// Catalogue export and import: 5,000 materials exported; the first pass of a 5,000-row packet
// against a 5,000-row catalogue (read and candidate search, selection cancelled); 1,000 new
// materials imported into the SQLite catalogue.
#include "shell/catalogio/CatalogueIo.h"
#include "shell/datamodule/TData.h"
#include "shell/dataext/XmlDataPacket.h"
#include "support/TempDir.h"

#include <QDir>
#include <benchmark/benchmark.h>

using namespace wb::shell;

namespace {

struct Env {
    wbtest::TempDir tmp;
    std::unique_ptr<TData> data = std::make_unique<TData>();
    QString file;
    TCatalogueIo io{*data, ui()};
    CatalogueIoUi ui()
    {
        CatalogueIoUi u;
        u.askSaveFile = [this](const QString&, const QString&) { return file; };
        u.askOpenFile = [this](const QString&, const QString&) { return file; };
        u.select = [](ImportChoice&) { return false; };
        return u;
    }
    Env()
    {
        QDir().mkpath(tmp.path() + QStringLiteral("/DB"));
        data->setConnectionFolder(DataConnection::AdsConnection, tmp.path() + QStringLiteral("/DB/"));
        for (const CatalogueFile& f : catalogueFiles())
            if (f.connection == DataConnection::AdsConnection && QLatin1String(f.table) == QLatin1String("BSTTabelle"))
                data->openCatalogue(f);
    }
    void fill(int n, const QString& prefix)
    {
        MemTable& t = data->BSTTabelle();
        CatalogueBackend* be = data->backend(QStringLiteral("BSTTabelle"));
        be->beginTransaction();
        for (int i = 0; i < n; ++i) {
            t.append();
            t.fieldByName(QStringLiteral("Baustoff")).setAsString(prefix + QString::number(i));
            t.fieldByName(QStringLiteral("Dichte")).setAsFloat(1000 + i);
            t.fieldByName(QStringLiteral("Wärmeleitfähigkeit")).setAsFloat(0.04 + i * 1e-5);
            t.post();
        }
        be->commitTransaction();
    }
};

const CatalogueIoRow& materials() { return *catalogueIoRow(QStringLiteral("BSTTabelle")); }

void BM_Export5000Materials(benchmark::State& state)
{
    Env e;
    e.fill(5000, QStringLiteral("Baustoff "));
    e.file = e.tmp.file(QStringLiteral("b.xml"));
    for (auto _ : state)
        benchmark::DoNotOptimize(e.io.Export(materials()));
}
BENCHMARK(BM_Export5000Materials)->Unit(benchmark::kMillisecond);

void BM_FirstPass5000Against5000(benchmark::State& state)
{
    Env src;
    src.fill(5000, QStringLiteral("Neu "));
    src.file = src.tmp.file(QStringLiteral("b.xml"));
    src.io.Export(materials());
    Env e;
    e.fill(5000, QStringLiteral("Alt "));
    e.file = src.file;
    for (auto _ : state)
        benchmark::DoNotOptimize(e.io.Import(materials())); // cancelled after the first pass
}
BENCHMARK(BM_FirstPass5000Against5000)->Unit(benchmark::kMillisecond);

void BM_Import1000NewMaterials(benchmark::State& state)
{
    Env src;
    src.fill(1000, QStringLiteral("Neu "));
    src.file = src.tmp.file(QStringLiteral("b.xml"));
    src.io.Export(materials());
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<Env>();
        e->file = src.file;
        state.ResumeTiming();
        e->io.importFileName = src.file;
        benchmark::DoNotOptimize(e->io.ImportDatabaseXml(QStringLiteral("Baustoffe"), QStringLiteral("Baustoff"),
                                                         e->data->BSTTabelle(), true, false, true));
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Import1000NewMaterials)->Unit(benchmark::kMillisecond);

} // namespace

namespace {
// The packet reading alone, to tell it from the candidate search of the first pass.
void BM_ReadPacket5000(benchmark::State& state)
{
    Env src;
    src.fill(5000, QStringLiteral("Neu "));
    src.file = src.tmp.file(QStringLiteral("b.xml"));
    src.io.Export(materials());
    const QByteArray bytes = readPacketFile(src.file);
    for (auto _ : state)
        benchmark::DoNotOptimize(loadDataPacket(bytes, src.data->BSTTabelle().schema()));
}
BENCHMARK(BM_ReadPacket5000)->Unit(benchmark::kMillisecond);
} // namespace
