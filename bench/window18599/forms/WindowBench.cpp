// The DIN V 18599 windows offscreen. Work size: a new residential window (pages, settings tree,
// 30 variant records, one zone, master data shown) with the calculation stubbed (no kernel
// components: the chain stops at its first step); activation plus deactivation of the 99-row
// binding table on a shown window; one apply of the settings tree with the mode controls.
#include "window18599/forms/TfrmProjekt18599.h"

#include "shell/app/MessageBoxes.h"

#include <QDir>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

using wb::window18599::TfrmProjekt18599;
using wb::window18599::TfrmProjekt3;

struct Env {
    QString white = QDir::temp().filePath(QStringLiteral("wb_bench18599_white.jpg"));
    Env()
    {
        wb::shell::setInteractive(false);
        wb::shell::setBoxRecorder([](const QString&, const QString&) {});
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::white);
        img.save(white, "JPG");
        wb::project::TProjektClass::setDefaultPicturePath(white);
        wb::project::TPersistSettings s;
        s.blankPicture = white;
        wb::project::TProjektWindow::setSettingsProvider([s] { return s; });
    }
    ~Env()
    {
        wb::shell::setBoxRecorder({});
        wb::project::TProjektWindow::setSettingsProvider({});
    }
};

std::unique_ptr<TfrmProjekt18599> newWindow()
{
    return std::unique_ptr<TfrmProjekt18599>(
        static_cast<TfrmProjekt18599*>(TfrmProjekt3::Create(nullptr, QString(), QString(), false)));
}

void BM_NewResidentialWindow(benchmark::State& state)
{
    Env env;
    for (auto _ : state) {
        auto w = newWindow();
        benchmark::DoNotOptimize(w.get());
    }
}
BENCHMARK(BM_NewResidentialWindow)->Unit(benchmark::kMillisecond);

void BM_ActivateAndDeactivate(benchmark::State& state)
{
    Env env;
    auto w = newWindow();
    for (auto _ : state) {
        w->WMMDIActivate(true);
        w->WMMDIActivate(false);
    }
}
BENCHMARK(BM_ActivateAndDeactivate)->Unit(benchmark::kMicrosecond);

void BM_ApplyConfigItemsInTheWindow(benchmark::State& state)
{
    Env env;
    auto w = newWindow();
    for (auto _ : state)
        w->ApplyConfigItems();
}
BENCHMARK(BM_ApplyConfigItemsInTheWindow)->Unit(benchmark::kMicrosecond);

} // namespace
