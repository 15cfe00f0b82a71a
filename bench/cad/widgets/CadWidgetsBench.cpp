// Timings of the CAD box on screen (offscreen platform): a full repaint of a 1920 x 1080 canvas with
// a 200-wall room (0.3 m walls, 100 window marks, both outlines, grid, scale bar, rulers), the
// same canvas with 500 rooms of 4 walls (2.2 m x 1.5 m, 0.3 m walls, one window each, 25 columns,
// the rooms of the drawing benchmark), and one mouse-move step of a vertex drag including the
// partial repaint of the two rubber lines.
#include "../CadBenchRooms.h"
#include "cad/widgets/VekCadBox.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace wb::cad;
using namespace wbbench::cad;

namespace {

struct Fixture {
    TVekCadBox box;
    TVekPolygon* room = nullptr;
    explicit Fixture(int rooms = 0)
    {
        TBCadSettings s = box.GetSettings();
        showEverything(s);
        box.SetSettings(s);
        box.resize(1920 + 46, 1080 + 46); // the canvas fills 1920 x 1080 inside rulers and frame
        box.show();
        QApplication::processEvents();
        if (rooms == 0) {
            room = box.Surface().AddPolygonFromPoints(ring(200, 15000, 30700, 17300), false);
            dressWalls(room, 2, windowMark(0.1, 0.4));
            room->Recalculate();
        }
        for (int k = 0; k < rooms; ++k) {
            const int x = 1500 + (k % 25) * 2450, y = 800 + (k / 25) * 1680;
            TVekPolygon* p = box.Surface().NewPolygon();
            p->SetPoints({{x, y}, {x + 2200, y}, {x + 2200, y + 1500}, {x, y + 1500}});
            dressWalls(p, p->Count(), windowMark(0.3, 1.1));
            p->Recalculate();
        }
        QApplication::processEvents();
    }
};

void BM_CanvasRepaint1920x1080(benchmark::State& state)
{
    Fixture f;
    if (f.box.Canvas()->size() != QSize(1920, 1080))
        state.SkipWithError("canvas size");
    for (auto _ : state) {
        f.box.Canvas()->UpdateAll(); // the drawing anew, not the last painting
        f.box.Canvas()->repaint();
        f.box.repaint(); // rulers
    }
}
BENCHMARK(BM_CanvasRepaint1920x1080)->Unit(benchmark::kMillisecond);

// The canvas's own full repaint (drawing anew, background, copy to the screen), rulers apart.
void BM_CanvasRepaintRooms(benchmark::State& state)
{
    const int n = int(state.range(0));
    Fixture f(n);
    if (f.box.Canvas()->size() != QSize(1920, 1080))
        state.SkipWithError("canvas size");
    if (const QString dir = qEnvironmentVariable("WB_BENCH_PICTURES"); !dir.isEmpty()) // for looking at it
        f.box.grab().save(QStringLiteral("%1/box_rooms%2.png").arg(dir).arg(n));
    for (auto _ : state) {
        f.box.Canvas()->UpdateAll();
        f.box.Canvas()->repaint();
    }
    state.counters["rooms"] = n;
    state.counters["walls"] = 4 * n;
}
BENCHMARK(BM_CanvasRepaintRooms)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_VertexDragStepWithRepaint(benchmark::State& state)
{
    Fixture f;
    TVekSurface& s = f.box.Surface();
    s.SetDrawMode(TBDrawMode::dmHandlePolygon);
    TVekPickPoint* v = &f.room->GetWall(10)->PickPoint1;
    const QPoint start = v->GetPixelPoint();
    s.MouseDown(v, Qt::LeftButton, Qt::NoModifier, start.x(), start.y());
    QApplication::processEvents();
    int k = 0;
    for (auto _ : state) {
        ++k;
        s.MouseMove(v, Qt::LeftButton, Qt::NoModifier, start.x() + (k % 40), start.y() + (k % 30));
        QApplication::processEvents(); // the partial repaint
    }
    if (!s.MovingPickPoint.GetVisible() || s.Rubbers().size() != 2)
        state.SkipWithError("no drag");
}
BENCHMARK(BM_VertexDragStepWithRepaint)->Unit(benchmark::kMicrosecond);

} // namespace
