// Wall bands, window marks and the offset outlines of a room polygon.
#include "cad/model/VekPolygon.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <climits>
#include <cmath>

namespace wb::cad {

namespace {

QPoint polar(const QPoint& p, double distance, const TVekCalc::Direction& dir)
{
    double x = 0, y = 0;
    TVekCalc::PolarPoint(p.x(), p.y(), distance, dir, x, y);
    return PointFromFloat(x, y);
}

// Rounded intersection of the lines a1-a2 and b1-b2; false when they do not meet or the point
// has no 32-bit coordinates.
bool faceIntersection(const QPoint& a1, const QPoint& a2, const QPoint& b1, const QPoint& b2, QPoint& r)
{
    double x = 0, y = 0;
    if (TVekCalc::get_intersection(a1.x(), a1.y(), a2.x(), a2.y(), b1.x(), b1.y(), b2.x(), b2.y(), x, y) != 0)
        return false;
    const double rx = std::nearbyint(x), ry = std::nearbyint(y);
    if (!(std::fabs(rx) <= double(INT_MAX)) || !(std::fabs(ry) <= double(INT_MAX)))
        return false;
    r = QPoint(int(rx), int(ry));
    return true;
}

struct Faces {
    QPoint A, D, B, C; // outer start, inner start, inner end, outer end
};

Faces facesOf(const TVekGLine* line, const TVekWRectangle* band)
{
    if (!band)
        return {line->GetP1(), line->GetP1(), line->GetP2(), line->GetP2()};
    return {band->Corners[0], band->Corners[1], band->Corners[2], band->Corners[3]};
}

} // namespace

void TVekPolygon::bandCorners(const TVekGLine* line, const TVekCalc::Direction& n,
                              const TVekCalc::Direction& inward, bool isOuterWall, int thicknessMM, int widenPx,
                              QPoint& a, QPoint& d, QPoint& c, QPoint& b) const
{
    const int s = m_pb->ScalePX2MM();
    const QPoint p1 = line->GetP1(), p2 = line->GetP2();
    if (isOuterWall) {
        const int g = RoundToInt(double(s) * widenPx / 2);
        a = widenPx == 0 ? p1 : polar(p1, g, n);
        c = widenPx == 0 ? p2 : polar(p2, g, n);
        d = polar(p1, double(thicknessMM) + g, inward);
        b = polar(p2, double(thicknessMM) + g, inward);
    } else {
        const int w = RoundToInt(double(widenPx) * s);
        const double t = (double(thicknessMM) + w) / 2;
        a = polar(p1, t, n);
        c = polar(p2, t, n);
        d = polar(p1, t, inward);
        b = polar(p2, t, inward);
    }
}

void TVekPolygon::GetBandCorners(const TVekGLine* line, bool isOuterWall, int thicknessMM, int widenPx, QPoint& a,
                                 QPoint& d, QPoint& c, QPoint& b) const
{
    const double n = GetOutwardAngle(line);
    bandCorners(line, TVekCalc::DirectionOf(n), TVekCalc::DirectionOf(n - 180), isOuterWall, thicknessMM, widenPx, a,
                d, c, b);
}

void TVekPolygon::freeDerived()
{
    for (const auto& l : m_lines) {
        l->FreeBand();
        l->FreeWideBand();
        l->FreeWindowMarks();
    }
}

void TVekPolygon::Recalculate()
{
    AreaInner = -1;
    AreaOuter = -1;
    OuterPolygon.clear();
    InnerPolygon.clear();
    WideOuterPolygon.clear();
    WideInnerPolygon.clear();

    const int n = Count();
    bool closed = n > 2;
    bool thick = false;
    for (int i = 0; i < n && closed; ++i)
        closed = m_lines[size_t(i)]->GetP2() == m_lines[size_t((i + 1) % n)]->GetP1();
    for (int i = 0; i < n && closed && !thick; ++i)
        thick = m_lines[size_t(i)]->GetThicknessMM() > 0;
    if (!closed || !thick) {
        freeDerived();
        return;
    }

    const TBPointArr pts = GetPoints();
    const bool cw = [&] {
        double sum = 0;
        for (int i = 0; i < n; ++i) {
            const QPoint& a = pts[i];
            const QPoint& b = pts[(i + 1) % n];
            sum += double(a.x()) * double(b.y()) - double(a.y()) * double(b.x());
        }
        return sum > 0;
    }();
    const TPolygonProbe probe(pts);
    const TBDoubleArr angles = internalAngles(probe);
    QVector<TVekCalc::Direction> outDir(n), inDir(n);
    for (int i = 0; i < n; ++i) {
        const double normal = outwardAngle(m_lines[size_t(i)].get(), probe, cw);
        outDir[i] = TVekCalc::DirectionOf(normal);
        inDir[i] = TVekCalc::DirectionOf(normal - 180);
    }

    const TBCadSettings& st = m_pb->Settings();
    // bands
    for (int i = 0; i < n; ++i) {
        TVekGLine* l = m_lines[size_t(i)].get();
        l->FreeBand();
        l->FreeWideBand();
        l->SetStartAngle(angles[i]);
        l->SetEndAngle(angles[(i + 1) % n]);
        if (std::fabs(l->GetThickness()) >= 0.001) {
            QPoint a, d, c, b;
            bandCorners(l, outDir[i], inDir[i], l->IsOuterWall, l->GetThicknessMM(), 0, a, d, c, b);
            l->SetBand(a, d, b, c);
            bandCorners(l, outDir[i], inDir[i], l->IsOuterWall, l->GetThicknessMM(), st.PenWidthPoly + 2, a, d, c,
                        b);
            l->SetWideBand(a, d, b, c);
        }
    }
    // window marks
    const int s = st.ScalePX2MM;
    for (int i = 0; i < n; ++i) {
        TVekGLine* l = m_lines[size_t(i)].get();
        l->FreeWindowMarks();
        if (l->Windows.isEmpty())
            continue;
        const int tmm = l->GetThicknessMM();
        const int tpx = RoundToInt(double(tmm) / s);
        const double depth = tpx < 11 ? double(tmm) + (l->IsOuterWall ? 6 : 12) * double(s) : double(tmm);
        const QPoint from = cw ? l->GetP2() : l->GetP1();
        const QPoint to = cw ? l->GetP1() : l->GetP2();
        for (const TBFenestration& w : l->Windows) {
            const double s0 = RoundToInt(w.Point1.x() * 1000.0);
            const double s1 = s0 + RoundToInt(w.Width * 1000.0);
            QPoint corner[4];
            int k = 0;
            for (double dist : {s0, s1}) {
                double bx = 0, by = 0;
                TVekCalc::get_linepoint(from.x(), from.y(), to.x(), to.y(), dist, bx, by);
                double ox = bx, oy = by, ix = 0, iy = 0;
                if (l->IsOuterWall) {
                    TVekCalc::PolarPoint(bx, by, depth, inDir[i], ix, iy);
                } else {
                    TVekCalc::PolarPoint(bx, by, depth / 2, outDir[i], ox, oy);
                    TVekCalc::PolarPoint(bx, by, depth / 2, inDir[i], ix, iy);
                }
                const QPoint outerPx(m_pb->ToPixel(ox), m_pb->ToPixel(oy));
                const QPoint innerPx(m_pb->ToPixel(ix), m_pb->ToPixel(iy));
                if (k == 0) {
                    corner[0] = outerPx;
                    corner[1] = innerPx;
                } else {
                    corner[2] = innerPx;
                    corner[3] = outerPx;
                }
                ++k;
            }
            l->AddWindowMark(corner[0], corner[1], corner[2], corner[3]);
        }
    }
    // offset outlines: at each vertex the faces of the wall before and after it meet; where they
    // do not, or the vertex is (nearly) straight, the outline runs through the wall's own corner
    for (int i = 0; i < n; ++i) {
        const int p = i == 0 ? n - 1 : i - 1;
        const TVekGLine* li = m_lines[size_t(i)].get();
        const TVekGLine* lp = m_lines[size_t(p)].get();
        const bool straight = std::fabs(angles[i] - 180.0) < 2.0;
        auto vertex = [&](const Faces& fi, const Faces& fp, QPoint& outer, QPoint& inner) {
            if (straight || !faceIntersection(fi.A, fi.C, fp.A, fp.C, outer))
                outer = fi.A;
            if (straight || !faceIntersection(fi.D, fi.B, fp.D, fp.B, inner))
                inner = fi.D;
        };
        QPoint o, in, wo, wi;
        vertex(facesOf(li, li->GetBand()), facesOf(lp, lp->GetBand()), o, in);
        vertex(facesOf(li, li->GetWideBand()), facesOf(lp, lp->GetWideBand()), wo, wi);
        OuterPolygon.append(o);
        InnerPolygon.append(in);
        WideOuterPolygon.append(wo);
        WideInnerPolygon.append(wi);
    }
    OuterPolygon.append(OuterPolygon.first());
    InnerPolygon.append(InnerPolygon.first());
    AreaOuter = TVekCalc::PolygonAreaMM(OuterPolygon);
    AreaInner = TVekCalc::PolygonAreaMM(InnerPolygon);
}

void TVekPolygon::Paint(QPainter& painter) const
{
    if (!m_visible)
        return;
    const TBCadSettings& st = m_pb->Settings();
    painter.setBrush(Qt::NoBrush);
    // what lies outside the painted area is not drawn (a pen's width of margin)
    const int margin = std::max({st.PenWidthRectWall, st.PenWidthPoly, st.PenWidth, 1}) + 2;
    const QRect area = PaintedArea(painter).adjusted(-margin, -margin, margin, margin);
    const auto outside = [&](const QPolygon& poly) { return !area.intersects(poly.boundingRect()); };
    // Without scaling a one-pixel pen draws the same pixels as a cosmetic one, which Qt draws
    // much faster.
    const bool unscaled = painter.deviceTransform().type() <= QTransform::TxTranslate;
    const bool thinPens = unscaled && st.PenWidthPoly <= 1, thinWallPens = unscaled && st.PenWidthRectWall <= 1;
    // the pens are made once; setting an equal pen again leaves the painter as it is
    const auto wallPen = [&](TColor colour, Qt::PenStyle style) {
        QPen pen(ToQColor(colour));
        pen.setWidth(st.PenWidthRectWall);
        pen.setCosmetic(thinWallPens);
        pen.setStyle(style);
        return pen;
    };
    const QPen bandPen = wallPen(st.PenColorRectWallNormal, Qt::SolidLine);
    const QPen markPen = wallPen(st.PenColorRectWallNormal, Qt::DotLine);
    QPolygon poly; // one buffer for every polygon painted
    const auto toPixels = [&](const auto& points) {
        poly.clear();
        for (const QPoint& c : points)
            poly << m_pb->MMToPixel(c);
    };
    for (int i = 0; i < Count(); ++i) {
        const TVekGLine* l = m_lines[size_t(i)].get();
        if (const TVekWRectangle* band = l->GetBand()) {
            painter.setPen(i == SelectedWallIndex ? wallPen(st.PenColorRectWallActive, Qt::SolidLine) : bandPen);
            toPixels(band->Corners);
            if (!l->IsOuterWall)
                poly << poly.first();
            if (!outside(poly))
                painter.drawPolyline(poly);
        }
        const TVekFRectangleArr& marks = l->GetWindowMarks();
        for (int j = 0; j < marks.size(); ++j) {
            const bool active = i == SelectedWallIndex && j == SelectedWindowIndex;
            painter.setPen(active ? wallPen(st.PenColorRectWallActive, Qt::DotLine) : markPen);
            toPixels(marks[j].Corners);
            if (!outside(poly))
                painter.drawPolygon(poly);
        }
    }
    auto outline = [&](const TBMMPointArr& pts, TColor colour) {
        if (pts.isEmpty())
            return;
        QPen pen(ToQColor(colour));
        pen.setWidth(st.PenWidthPoly);
        pen.setCosmetic(thinPens);
        painter.setPen(pen);
        toPixels(pts);
        if (!outside(poly))
            painter.drawPolygon(poly);
    };
    if (st.OuterPolygonVisible)
        outline(WideOuterPolygon, st.PenColorPolyOuter);
    if (st.InnerPolygonVisible)
        outline(WideInnerPolygon, st.PenColorPolyInner);
    for (const auto& l : m_lines)
        if (l->GetVisible())
            l->Paint(painter);
}

} // namespace wb::cad
