#include "cad/model/VekDrawing.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace wb::cad {

TVekDrawing::TVekDrawing(TVekPaintBox* paintBox)
    : AnchorPickPoint(paintBox), MovingPickPoint(paintBox), m_pb(paintBox)
{
    AnchorPickPoint.SetColor(paintBox->Settings().PickPointColor);
    MovingPickPoint.SetColor(paintBox->Settings().PickPointColorActive);
}

void TVekDrawing::ClearDrawing()
{
    Lines.clear();
    Polygons.clear();
    SelectedPolygonIndexValue = -1;
    AnchorPickPoint.SetVisible(false);
    MovingPickPoint.SetVisible(false);
    m_pb->Invalidate();
}

TVekPolygon* TVekDrawing::AdoptPolygon(std::unique_ptr<TVekPolygon> polygon)
{
    TVekPolygon* p = polygon.get();
    Polygons.push_back(std::move(polygon));
    p->Nr = int(Polygons.size());
    if (OnNewPolygon)
        OnNewPolygon(p);
    return p;
}

TVekPolygon* TVekDrawing::NewPolygon()
{
    return AdoptPolygon(std::make_unique<TVekPolygon>(m_pb));
}

TVekLLine* TVekDrawing::AddLine(const QPoint& p1, const QPoint& p2)
{
    const QPoint a = m_pb->MMToPixel(p1), b = m_pb->MMToPixel(p2);
    if (TVekCalc::LineLengthInt(a, b) < 8)
        return nullptr;
    Lines.push_back(std::make_unique<TVekLLine>(m_pb, p1, p2, false));
    TVekLLine* l = Lines.back().get();
    if (OnNewLine)
        OnNewLine(l);
    return l;
}

TVekPolygon* TVekDrawing::AddPolygonFromPoints(const TBMMPointArr& points, bool repaint)
{
    ClearDrawing();
    TVekPolygon* p = NewPolygon();
    p->SetPoints(points);
    p->SetSelected(false);
    if (repaint)
        m_pb->Update();
    if (OnDrawPolygon)
        OnDrawPolygon(p);
    return p;
}

TVekPolygon* TVekDrawing::AddQuadPolygon(const QPoint& a, const QPoint& b, const QPoint& c, const QPoint& d)
{
    TVekPolygon* p = NewPolygon();
    p->SetQuad(a, b, c, d);
    if (OnDrawPolygon)
        OnDrawPolygon(p);
    return p;
}

void TVekDrawing::DeleteLine(int index)
{
    if (index < 0 || index >= int(Lines.size()))
        return;
    Lines[size_t(index)]->SetSelected(false);
    Lines.erase(Lines.begin() + index);
    m_pb->Invalidate();
}

void TVekDrawing::DeletePolygon(int index)
{
    if (index < 0 || index >= int(Polygons.size()))
        return;
    Polygons[size_t(index)]->SetSelected(false);
    Polygons.erase(Polygons.begin() + index);
    SelectedPolygonIndexValue = -1;
    m_pb->Invalidate();
}

void TVekDrawing::DeselectLines()
{
    for (const auto& l : Lines)
        l->SetSelected(false);
}

void TVekDrawing::DeselectPolygons()
{
    for (const auto& p : Polygons)
        p->SetSelected(false);
    SelectedPolygonIndexValue = -1;
}

int TVekDrawing::SelectedLineIndex() const
{
    for (int i = 0; i < int(Lines.size()); ++i)
        if (Lines[size_t(i)]->GetSelected())
            return i;
    return -1;
}

int TVekDrawing::SelectedPolygonIndex() const
{
    for (int i = FenestrationMode ? 1 : 0; i < int(Polygons.size()); ++i)
        if (Polygons[size_t(i)]->GetSelected())
            return i;
    return -1;
}

TVekPolygon* TVekDrawing::SelectedPolygon() const
{
    for (const auto& p : Polygons)
        if (p->GetSelected())
            return p.get();
    return nullptr;
}

void TVekDrawing::SetDisplayText(int index, int x, int y, const QString& text, std::uint8_t style, int height,
                                 TColor color)
{
    if (index < 0 || index >= int(DisplayTexts.size()))
        return;
    DisplayTexts[size_t(index)] = TBDisplayText{x, y, color, height, style, text};
}

void TVekDrawing::ClearDisplayTexts()
{
    DisplayTexts.fill(TBDisplayText());
}

void TVekDrawing::Paint(QPainter& painter) const
{
    if (m_pb->Settings().Dimensioning)
        for (const TBDisplayText& t : DisplayTexts) {
            if (t.Text.isEmpty())
                continue;
            QFont font(QStringLiteral("Arial"));
            font.setPixelSize(t.Height > 0 ? t.Height : 12);
            font.setBold(t.Style & 1);
            font.setItalic(t.Style & 2);
            font.setUnderline(t.Style & 4);
            font.setStrikeOut(t.Style & 8);
            painter.setFont(font);
            painter.setPen(ToQColor(t.Color));
            painter.drawText(QRect(t.X, t.Y, 10000, 10000), Qt::AlignLeft | Qt::AlignTop, t.Text);
        }
    for (const auto& l : Lines)
        if (l->GetVisible())
            l->Paint(painter);
    for (const auto& p : Polygons)
        p->Paint(painter);
}

// ---- geometry check

namespace {

bool edgesCross(const QPoint& a1, const QPoint& a2, const QPoint& b1, const QPoint& b2)
{
    return TVekCalc::SegmentsIntersect(a1, a2, b1, b2, 5, -5);
}

using Edge = std::pair<QPoint, QPoint>;

// Whether two edges of the list cross (edgesCross), found through a grid of cells instead of
// every pair: edges cross only at a point within 5 of both (the tolerance of edgesCross), so only
// edges sharing a cell are compared. The cell is twice the mean edge length, which keeps the
// entries near one per edge for a room's outline, whatever its size.
bool anyEdgesCross(const std::vector<Edge>& edges)
{
    const std::size_t n = edges.size();
    if (n < 2)
        return false;
    constexpr double kMargin = 7; // the tolerance and the rounding of the crossing point
    double total = 0;
    for (const Edge& e : edges)
        total += std::hypot(double(e.second.x() - e.first.x()), double(e.second.y() - e.first.y()));
    const double cell = std::max(4 * kMargin, 2 * total / double(n));
    // each edge goes into the cells around points along it no further apart than half a cell:
    // a square of half a cell around each point covers everything within the margin of the edge
    std::vector<std::pair<std::uint64_t, std::uint32_t>> entries;
    entries.reserve(n * 4);
    const auto cellOf = [cell](double v) { return std::int64_t(std::floor(v / cell)); };
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF a = edges[i].first, b = edges[i].second;
        const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
        // at most 2 n points for all edges together: the cell is at least twice the mean length
        const int steps = int(std::ceil(len / (cell / 2)));
        std::int64_t lastX = INT64_MIN, lastY = INT64_MIN;
        for (int k = 0; k <= steps; ++k) {
            const double t = steps ? double(k) / steps : 0;
            const double x = a.x() + (b.x() - a.x()) * t, y = a.y() + (b.y() - a.y()) * t;
            const std::int64_t x0 = cellOf(x - cell / 2), y0 = cellOf(y - cell / 2);
            if (x0 == lastX && y0 == lastY)
                continue;
            lastX = x0;
            lastY = y0;
            for (std::int64_t cx = x0; cx <= x0 + 1; ++cx)
                for (std::int64_t cy = y0; cy <= y0 + 1; ++cy)
                    entries.emplace_back((std::uint64_t(std::uint32_t(cx)) << 32) | std::uint32_t(cy), std::uint32_t(i));
        }
    }
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    const auto boxesMeet = [](const Edge& p, const Edge& q) {
        const auto lo = [](int u, int v) { return std::int64_t(std::min(u, v)) - std::int64_t(kMargin); };
        const auto hi = [](int u, int v) { return std::int64_t(std::max(u, v)) + std::int64_t(kMargin); };
        return lo(p.first.x(), p.second.x()) <= hi(q.first.x(), q.second.x())
            && lo(q.first.x(), q.second.x()) <= hi(p.first.x(), p.second.x())
            && lo(p.first.y(), p.second.y()) <= hi(q.first.y(), q.second.y())
            && lo(q.first.y(), q.second.y()) <= hi(p.first.y(), p.second.y());
    };
    for (std::size_t from = 0; from < entries.size();) {
        std::size_t to = from;
        while (to < entries.size() && entries[to].first == entries[from].first)
            ++to;
        for (std::size_t i = from; i < to; ++i)
            for (std::size_t j = i + 1; j < to; ++j) {
                const Edge& p = edges[entries[i].second];
                const Edge& q = edges[entries[j].second];
                if (boxesMeet(p, q) && edgesCross(p.first, p.second, q.first, q.second))
                    return true;
            }
        from = to;
    }
    return false;
}

bool outlineCrosses(const TBMMPointArr& closed)
{
    if (closed.size() < 4)
        return false;
    std::vector<Edge> edges;
    edges.reserve(std::size_t(closed.size()));
    for (qsizetype i = 0; i + 1 < closed.size(); ++i)
        edges.emplace_back(closed[i], closed[i + 1]);
    return anyEdgesCross(edges);
}

} // namespace

int TVekDrawing::ValidateGeometry()
{
    ValidationMessage.clear();
    auto fail = [this](int code, const QString& message) {
        ValidationMessage = message;
        return code;
    };
    if (Polygons.empty())
        return fail(1, QStringLiteral("Das Raum-Polygon fehlt."));
    const TVekPolygon& room = *Polygons[0];
    std::vector<const TVekPolygon*> skylights;
    for (const auto& p : Polygons)
        if (p->GetKind() == pkSkylight)
            skylights.push_back(p.get());

    for (const TVekPolygon* s : skylights)
        for (const QPoint& c : s->GetPoints())
            if (!room.ContainsPoint(c))
                return fail(2, QStringLiteral("Mindestens ein Eckpunkt eines Deckenfensters liegt außerhalb des "
                                              "Raum-Polygons."));
    if (skylights.size() >= 2)
        for (const TVekPolygon* s : skylights)
            for (const TVekPolygon* o : skylights)
                if (o != s)
                    for (const QPoint& c : s->GetPoints())
                        if (o->ContainsPoint(c))
                            return fail(3, QStringLiteral("Mindestens ein Eckpunkt eines Deckenfensters liegt "
                                                          "innerhalb eines anderen Deckenfensters."));
    for (int i = 0; i < room.Count(); ++i) {
        const TVekGLine* w = room.GetWall(i);
        if (w->Windows.isEmpty())
            continue;
        const int L = w->GetLength(), H = w->GetHeightMM();
        const QVector<QPoint> elevation{{0, 0}, {L, 0}, {L, H}, {0, H}};
        for (const TBFenestration& f : w->Windows)
            for (const QPointF& c : {f.Point1, f.Point2, f.Point3, f.Point4})
                if (!TVekCalc::PointInPolygon(FloatPointToPoint(c), elevation))
                    return fail(4, QStringLiteral("Mindestens ein Eckpunkt eines Wandfensters liegt außerhalb der "
                                                  "Wand."));
    }
    for (const auto& p : Polygons) {
        std::vector<Edge> walls;
        walls.reserve(std::size_t(p->Count()));
        for (int i = 0; i < p->Count(); ++i)
            walls.emplace_back(p->GetWall(i)->GetP1(), p->GetWall(i)->GetP2());
        if (anyEdgesCross(walls))
            return p->GetKind() == pkRoom ? fail(1, QStringLiteral("Beim Raum-Polygon überschneiden sich Linien."))
                                          : fail(3, QStringLiteral("Bei einem Deckenfenster überschneiden sich Linien."));
    }
    const QString minAngle = QStringLiteral(" Der kleinste zulässige Winkel beträgt %1°.").arg(10);
    for (const auto& p : Polygons)
        for (double a : p->GetInternalAngles())
            if (a < 10 || a > 350)
                return p->GetKind() == pkRoom
                         ? fail(8, QStringLiteral("Beim Raum-Polygon treffen mindestens zwei Wände in einem zu "
                                                  "spitzen Winkel aufeinander.")
                                       + minAngle)
                         : fail(9, QStringLiteral("Beim Deckenfenster treffen mindestens zwei Seiten in einem zu "
                                                  "spitzen Winkel aufeinander.")
                                       + minAngle);
    const TBCadSettings& st = m_pb->Settings();
    if (st.InnerPolygonVisible || st.OuterPolygonVisible)
        for (const auto& p : Polygons)
            if (p->GetKind() == pkRoom)
                p->Recalculate();
    if (st.InnerPolygonVisible)
        for (const auto& p : Polygons)
            if (p->GetKind() == pkRoom && outlineCrosses(p->InnerPolygon))
                return fail(6, QStringLiteral("Beim inneren Raum-Polygon überschneiden sich Linien."));
    if (st.OuterPolygonVisible)
        for (const auto& p : Polygons)
            if (p->GetKind() == pkRoom && outlineCrosses(p->OuterPolygon))
                return fail(7, QStringLiteral("Beim äußeren Raum-Polygon überschneiden sich Linien."));
    return 0;
}

bool TVekDrawing::IsValid(QString& message)
{
    const int code = ValidateGeometry();
    message = ValidationMessage;
    return code == 0;
}

} // namespace wb::cad
