#pragma once
// What the room CAD benchmarks build their canvases and rooms from.
#include "cad/model/VekDrawing.h"

#include <cmath>

namespace wbbench::cad {

// n points on a circle of radius (mm) around (cx, cy): a regular polygon.
inline wb::cad::TBMMPointArr ring(int n, int radius, int cx, int cy)
{
    wb::cad::TBMMPointArr pts;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        pts.append(QPoint(int(cx + radius * std::cos(a)), int(cy + radius * std::sin(a))));
    }
    return pts;
}

// A window 1.2 m high from 0.9 m, from `from` to `to` metres along its wall.
inline wb::cad::TBFenestration windowMark(double from, double to)
{
    wb::cad::TBFenestration f;
    f.Point1 = QPointF(from, 0.9);
    f.Point2 = QPointF(to, 0.9);
    f.Point3 = QPointF(to, 2.1);
    f.Point4 = QPointF(from, 2.1);
    f.Width = to - from;
    f.Height = 1.2;
    return f;
}

// A room 2.75 m high with 0.3 m walls; every `every`-th wall from the first gets the window, at
// most `windows` of them.
inline void dressWalls(wb::cad::TVekPolygon* p, int every, const wb::cad::TBFenestration& window, int windows = 1 << 30)
{
    p->SetHeight(2.75);
    for (int i = 0; i < p->Count(); ++i) {
        wb::cad::TVekGLine* w = p->GetWall(i);
        w->SetThickness(0.3);
        if (windows > 0 && i % every == 0) {
            --windows;
            w->Windows = {window};
        }
    }
}

// The settings of a full canvas: grid, scale bar, both outlines, 32 px per mm scale.
inline void showEverything(wb::cad::TBCadSettings& s)
{
    s.GridVisible = true;
    s.ScaleLineVisible = true;
    s.InnerPolygonVisible = true;
    s.OuterPolygonVisible = true;
    s.ScalePX2MM = 32;
}

} // namespace wbbench::cad
