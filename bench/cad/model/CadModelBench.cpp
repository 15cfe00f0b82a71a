// Timings of the room model: Recalculate of a 200-wall room (0.3 m walls, 100 windows), the room
// text of 100 walls / 60 windows / 10 skylights written, read and rebuilt, and the geometry check
// of a 200-wall room with 20 skylights; the growth of the room text reader and of the geometry check
// from 2 500 to 40 000 walls.
// Rooms are regular polygons of radius 20 m.
#include "../CadBenchRooms.h"
#include "cad/model/RoomText.h"
#include "cad/model/VekDrawing.h"

#include <benchmark/benchmark.h>

using namespace wb::cad;
using namespace wbbench::cad;

namespace {

TVekPolygon* buildRoom(TVekDrawing& d, int walls, int windows, int skylights)
{
    TVekPolygon* p = d.AddPolygonFromPoints(ring(walls, 20000, 25000, 25000), false);
    dressWalls(p, windows > 0 ? std::max(1, walls / windows) : walls + 1, windowMark(0.1, 0.4), windows);
    for (int k = 0; k < skylights; ++k) {
        TVekPolygon* s = d.NewPolygon();
        s->SetKind(pkSkylight);
        const int x = 12000 + (k % 5) * 5000, y = 12000 + (k / 5) * 5000;
        s->SetPoints({{x, y}, {x + 1000, y}, {x + 1000, y + 1000}, {x, y + 1000}});
    }
    p->Recalculate();
    return p;
}

void BM_Recalculate200Walls(benchmark::State& state)
{
    TVekPaintBox pb;
    TVekDrawing d(&pb);
    TVekPolygon* p = buildRoom(d, 200, 100, 0);
    for (auto _ : state) {
        p->Recalculate();
        benchmark::DoNotOptimize(p->AreaInner);
    }
}
BENCHMARK(BM_Recalculate200Walls)->Unit(benchmark::kMicrosecond);

void BM_RoomTextWriteReadRebuild(benchmark::State& state)
{
    TVekPaintBox pb;
    TVekDrawing d(&pb);
    buildRoom(d, 100, 60, 10);
    TVekDrawing target(&pb);
    for (auto _ : state) {
        const QString text = GetRoomText(d);
        SetRoomText(target, text);
        benchmark::DoNotOptimize(target.Polygons.size());
    }
}
BENCHMARK(BM_RoomTextWriteReadRebuild)->Unit(benchmark::kMicrosecond);

// Size growth of the room text reader: a room of n walls (every tenth with a window) read and
// rebuilt; the time per wall stays flat when the reader is linear.
void BM_RoomTextReadGrowth(benchmark::State& state)
{
    const int walls = int(state.range(0));
    TVekPaintBox pb;
    TVekDrawing d(&pb);
    buildRoom(d, walls, walls / 10, 0);
    const QString text = GetRoomText(d);
    TVekDrawing target(&pb);
    for (auto _ : state) {
        SetRoomText(target, text);
        benchmark::DoNotOptimize(target.Polygons.size());
    }
    state.counters["walls"] = walls;
    state.counters["bytes"] = double(text.size());
    state.SetComplexityN(walls);
}
BENCHMARK(BM_RoomTextReadGrowth)->Arg(2500)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_Validate200Walls20Skylights(benchmark::State& state)
{
    TVekPaintBox pb;
    TVekDrawing d(&pb);
    buildRoom(d, 200, 0, 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(d.ValidateGeometry());
    if (d.ValidateGeometry() != 0)
        state.SkipWithError(d.ValidationMessage.toUtf8().constData());
}
BENCHMARK(BM_Validate200Walls20Skylights)->Unit(benchmark::kMicrosecond);

// Size growth of the room check run on saving, up to the 100 000 walls the room reader takes: a
// regular room of n walls of 50 mm, 0.3 m thick, with both outlines shown, so that they are checked
// too; the time per wall stays flat when the check is linear.
void BM_ValidateGrowth(benchmark::State& state)
{
    const int walls = int(state.range(0));
    TVekPaintBox pb;
    TBCadSettings settings = pb.GetSettings();
    showEverything(settings);
    pb.SetSettings(settings);
    TVekDrawing d(&pb);
    // walls of 50 mm: the ring grows with their number
    const int radius = int(walls * 50 / (2 * M_PI));
    TVekPolygon* p = d.AddPolygonFromPoints(ring(walls, radius, radius + 1000, radius + 1000), false);
    dressWalls(p, walls + 1, windowMark(0.1, 0.4), 0);
    p->Recalculate();
    for (auto _ : state)
        benchmark::DoNotOptimize(d.ValidateGeometry());
    if (d.ValidateGeometry() != 0)
        state.SkipWithError(d.ValidationMessage.toUtf8().constData());
    state.counters["walls"] = walls;
    state.SetComplexityN(walls);
}
BENCHMARK(BM_ValidateGrowth)->Arg(2500)->Arg(10000)->Arg(40000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

#include "cad/model/VekSurface.h"

#include <QImage>
#include <QPainter>

namespace {

// Full repaint of a 1920 x 1080 canvas: background, grid, scale bar, a 200-wall room with bands,
// 100 window marks, both outlines and labels.
void BM_Repaint1920x1080(benchmark::State& state)
{
    TVekPaintBox pb;
    TBCadSettings s = pb.GetSettings();
    showEverything(s);
    pb.SetSettings(s);
    pb.ParentWidth = 1920;
    pb.ParentHeight = 1080;
    TVekDrawing d(&pb);
    buildRoom(d, 200, 100, 0);
    QImage img(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&img);
        PaintBackground(painter, s, img.size());
        d.Paint(painter);
    }
}
BENCHMARK(BM_Repaint1920x1080)->Unit(benchmark::kMillisecond);

// One mouse-move step of a vertex drag on a 200-wall room of radius 8 m (snapping, two rubber lines).
void BM_VertexDragStep(benchmark::State& state)
{
    TVekPaintBox pb;
    pb.ParentWidth = 1920;
    pb.ParentHeight = 1080;
    TVekSurface surface(&pb);
    TVekPolygon* p = surface.AddPolygonFromPoints(ring(200, 8000, 15000, 9000), false); // inside the canvas
    surface.SetDrawMode(TBDrawMode::dmHandlePolygon);
    TVekPickPoint* v = &p->GetWall(10)->PickPoint1;
    const QPoint start = v->GetPixelPoint();
    surface.MouseDown(v, Qt::LeftButton, Qt::NoModifier, start.x(), start.y());
    int k = 0;
    for (auto _ : state) {
        ++k;
        surface.MouseMove(v, Qt::LeftButton, Qt::NoModifier, start.x() + (k % 40), start.y() + (k % 30));
    }
    if (!surface.MovingPickPoint.GetVisible() || surface.Rubbers().size() != 2)
        state.SkipWithError("no drag");
}
BENCHMARK(BM_VertexDragStep)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// Growth of a full repaint of a 1920 x 1080 canvas (background with grid and scale bar, bands,
// window marks, both outlines and the wall labels), everything inside the view:
// - Rooms/N: N rectangular rooms of 4 walls (2.2 m x 1.5 m, 0.3 m walls, one window each) in a
//   grid of 25 columns;
// - Walls/N: one room of N walls (radius 15 m, 0.3 m walls, a window on every second wall).
// The rooms of RoomsHalfOutside/N lie in a grid twice as wide as the view, half of them outside.
struct Canvas {
    TVekPaintBox pb;
    TVekDrawing d{&pb};
    TBackgroundCache background;
    QImage img{1920, 1080, QImage::Format_RGB32};
    Canvas()
    {
        TBCadSettings s = pb.GetSettings();
        showEverything(s);
        pb.SetSettings(s);
        pb.ParentWidth = img.width();
        pb.ParentHeight = img.height();
    }
    void addRooms(int n, int columns, int pitchX, int pitchY)
    {
        for (int k = 0; k < n; ++k) {
            const int x = 1500 + (k % columns) * pitchX, y = 800 + (k / columns) * pitchY;
            TVekPolygon* p = d.NewPolygon();
            p->SetPoints({{x, y}, {x + 2200, y}, {x + 2200, y + 1500}, {x, y + 1500}});
            dressWalls(p, p->Count(), windowMark(0.3, 1.1)); // a window on the first wall
            p->Recalculate();
        }
    }
    void paint()
    {
        QPainter painter(&img);
        background.Paint(painter, pb.Settings(), img.size());
        d.Paint(painter);
    }
};

void repaintLoop(benchmark::State& state, Canvas& c, int rooms, int walls, const char* picture)
{
    c.paint(); // the first painting shapes the labels and draws the background
    if (const QString dir = qEnvironmentVariable("WB_BENCH_PICTURES"); !dir.isEmpty()) // for looking at it
        c.img.save(QStringLiteral("%1/%2.png").arg(dir, QString::fromLatin1(picture)));
    for (auto _ : state)
        c.paint();
    state.counters["rooms"] = rooms;
    state.counters["walls"] = walls;
}

void BM_RepaintRooms(benchmark::State& state)
{
    Canvas c;
    const int n = int(state.range(0));
    c.addRooms(n, 25, 2450, 1680);
    repaintLoop(state, c, n, 4 * n, n == 500 ? "rooms500" : "rooms");
}
BENCHMARK(BM_RepaintRooms)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_RepaintRoomsHalfOutside(benchmark::State& state)
{
    Canvas c;
    const int n = int(state.range(0));
    c.addRooms(n, 50, 2450, 1680); // 122 m wide, the view 61 m
    repaintLoop(state, c, n, 4 * n, "rooms500half");
}
BENCHMARK(BM_RepaintRoomsHalfOutside)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_RepaintWalls(benchmark::State& state)
{
    Canvas c;
    const int n = int(state.range(0));
    TVekPolygon* p = c.d.AddPolygonFromPoints(ring(n, 15000, 30700, 17300), false);
    dressWalls(p, 2, windowMark(0.02, 0.1));
    p->Recalculate();
    repaintLoop(state, c, 1, n, n == 500 ? "walls500" : "walls");
}
BENCHMARK(BM_RepaintWalls)->Arg(100)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
