// Timings of the CAD box on screen (offscreen platform): a full repaint of a 1920 x 1080 canvas with
// a 200-wall room (0.3 m walls, 100 window marks, both outlines, grid, scale bar, rulers), and one
// mouse-move step of a vertex drag including the partial repaint of the two rubber lines.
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
    Fixture()
    {
        TBCadSettings s = box.GetSettings();
        showEverything(s);
        box.SetSettings(s);
        box.resize(1920 + 46, 1080 + 46); // the canvas fills 1920 x 1080 inside rulers and frame
        box.show();
        QApplication::processEvents();
        room = box.Surface().AddPolygonFromPoints(ring(200, 15000, 30700, 17300), false);
        dressWalls(room, 2, windowMark(0.1, 0.4));
        room->Recalculate();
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
