// The DIN V 18599 windows offscreen. Work size: a new residential window (pages, settings tree,
// 30 variant records, one zone, master data shown) with the calculation stubbed (no kernel
// components: the chain stops at its first step); activation plus deactivation of the 99-row
// binding table on a shown window; one apply of the settings tree with the mode controls; one
// paint of the component grid in a variant (200 components, every tenth changed, 20 columns shown,
// the marks decided for each of the 4000 cells; argument 0 paints with the plain delegate, 1 with
// the mark rule).
#include "window18599/forms/TfrmProjekt18599.h"

#include "shell/app/MessageBoxes.h"
#include "window18599/forms/Tabs18599.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>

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

void BM_PaintMarkedComponentGrid(benchmark::State& state)
{
    Env env;
    auto w = newWindow();
    wb::project::TProjectModel& m = w->model();
    auto quietly = [&](wb::shell::MemTable& t, const std::function<void()>& f) {
        m.EventsBlocked = true;
        w->SetTableEvents(t, false);
        f();
        w->SetTableEvents(t, true);
        m.EventsBlocked = false;
    };
    wb::project::TPrjTables2& s = *w->VariantTables(0);
    quietly(*s.AufbauTabelle, [&] {
        s.AufbauTabelle->append();
        s.AufbauTabelle->fieldByName(QStringLiteral("ID")).setValue(40);
        s.AufbauTabelle->fieldByName(QStringLiteral("Bauteilname")).setValue(QStringLiteral("AW"));
        s.AufbauTabelle->fieldByName(QStringLiteral("UWert")).setValue(0.28);
        s.AufbauTabelle->post();
    });
    auto components = [&](wb::shell::MemTable& t, bool changed) {
        quietly(t, [&] {
            for (int i = 0; i < 200; ++i) {
                if (changed) {
                    if (i % 10 || !t.locate(QStringLiteral("ID"), 10 + i))
                        continue;
                    t.edit();
                    t.fieldByName(QStringLiteral("Flaeche")).setValue(3.0);
                } else {
                    t.append();
                    t.fieldByName(QStringLiteral("ID")).setValue(10 + i);
                    t.fieldByName(QStringLiteral("Bauteilname")).setValue(QStringLiteral("AW %1").arg(i));
                    t.fieldByName(QStringLiteral("Flaeche")).setValue(2.5);
                    t.fieldByName(QStringLiteral("AufbauID")).setValue(40);
                    t.fieldByName(QStringLiteral("Zone innen")).setValue(5);
                    t.fieldByName(QStringLiteral("Zone aussen")).setValue(1);
                }
                t.post();
            }
        });
    };
    components(*s.FlaechenTabelle, false);
    TfrmProjekt18599::newVariantAnswer() = [] {
        return std::optional<wb::project::TNewVariantAnswer>({QStringLiteral("V1"), 0, QStringLiteral("V1"), {}, {}});
    };
    w->RunCommand(QStringLiteral("mmVarNeu"), 0);
    TfrmProjekt18599::newVariantAnswer() = nullptr;
    if (w->CurrentVariant() < 1) {
        state.SkipWithError("no variant");
        return;
    }
    components(*w->VariantTables(w->CurrentVariant())->FlaechenTabelle, true);
    w->PageSelectPMClick(5);
    auto* view = w->findChild<QTableView*>(QStringLiteral("gridFlaechenDBTableView1"));
    for (int c = 20; c < view->model()->columnCount(); ++c)
        view->setColumnHidden(c, true);
    view->setParent(nullptr); // painted alone, at the size of all cells
    view->verticalHeader()->setDefaultSectionSize(20);
    view->horizontalHeader()->setDefaultSectionSize(60);
    view->resize(20 * 60 + 60, 200 * 20 + 40);
    QImage img(view->size(), QImage::Format_ARGB32_Premultiplied);
    if (state.range(0) == 0)
        view->setItemDelegate(new QStyledItemDelegate(view));
    for (auto _ : state) {
        QPainter p(&img);
        view->render(&p);
    }
    delete view;
}
BENCHMARK(BM_PaintMarkedComponentGrid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
