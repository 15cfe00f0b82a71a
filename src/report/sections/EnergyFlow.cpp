#include "report/sections/EnergyFlow.h"

#include "report/pictures/PngWriter.h"

#include "report/engine/TfrmAusgabe.h"
#include "shell/base/Exceptions.h"
#include "shell/base/SafeFile.h"

#include <QBuffer>
#include <QDir>
#include <QHash>
#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <functional>

namespace wb::report {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kStep = kPi / 41; // 0.07662421106316569

int half(int w) { return w / 2; }
int notchDepth(int w) { return FlowRound(half(w) / 4.0); }

// Text at a point: h 0 left, 1 centre, 2 right; v 0 top, 1 bottom (of the text cell).
void text(TFlowCanvas& c, int x, int y, int h, int v, const QString& s)
{
    if (s.isEmpty())
        return;
    const QFontMetrics fm(c.Font);
    const int width = fm.horizontalAdvance(s);
    const int left = h == 0 ? x : h == 1 ? x - width / 2 : x - width;
    const int base = v == 0 ? y + fm.ascent() : y - fm.descent();
    c.Painter.save();
    c.Painter.setFont(c.Font);
    c.Painter.setPen(Qt::black);
    c.Painter.drawText(QPoint(left, base), s);
    c.Painter.restore();
}

void stroke(TFlowCanvas& c, const std::vector<QPoint>& pts, int w)
{
    if (pts.size() < 2)
        return;
    QPainterPath path(pts.front());
    for (std::size_t i = 1; i < pts.size(); ++i)
        path.lineTo(pts[i]);
    QPainterPathStroker st;
    st.setWidth(w);
    st.setCapStyle(Qt::FlatCap);
    st.setJoinStyle(Qt::BevelJoin);
    c.Painter.fillPath(st.createStroke(path), c.Colour);
}

void fill(TFlowCanvas& c, const QPolygon& poly)
{
    QPainterPath path;
    path.addPolygon(poly);
    path.closeSubpath();
    c.Painter.fillPath(path, c.Colour);
}

// A head pointing right at (px, py).
void head(TFlowCanvas& c, int px, int py, int hw, int d)
{
    fill(c, QPolygon({QPoint(px, py + hw), QPoint(px, py - hw), QPoint(px + d, py)}));
}

// The swallow-tail end of a band running to the right.
void notch(TFlowCanvas& c, int px, int py, int hw, int d)
{
    fill(c, QPolygon({QPoint(px, py + hw), QPoint(px - d, py + hw), QPoint(px, py), QPoint(px - d, py - hw),
                      QPoint(px, py - hw)}));
}

std::vector<QPoint> arc(QPoint first, QPoint second, int steps, const std::function<QPoint(double)>& at)
{
    std::vector<QPoint> pts{first, second};
    for (int n = 1; n <= steps; ++n)
        pts.push_back(at(kPi / 2 + n * kStep));
    return pts;
}

TFlowArrowGeometry sArrow(int kind, int x, int y, int length, bool loss)
{
    TFlowArrowGeometry g;
    const int sigma = kind == 3 ? -1 : 1;
    const int R = FlowRound((length / 2.0) / std::sin(kPi / 4));
    g.Radius = R;
    const int dir = loss ? -1 : 1; // the arc's x runs away from the band point
    g.Arcs.push_back(arc({x, y}, {x - dir, y}, 11, [&](double t) {
        return QPoint(x + dir * FlowRound(R * std::cos(t)), y - sigma * R + sigma * FlowRound(R * std::sin(t)));
    }));
    const double t = kPi / 2 + 11 * kStep;
    const double cc = R * std::cos(t), s = R * std::sin(t);
    g.B = QPoint(x + dir * (1 + FlowRound(2 * cc)), y + sigma - sigma * FlowRound(2 * (R - s)));
    const QPoint B = g.B;
    g.Arcs.push_back(arc(B, {B.x() + dir, B.y()}, 11, [&](double th) {
        return QPoint(B.x() - dir * FlowRound(R * std::cos(th)), B.y() + sigma * R - sigma * FlowRound(R * std::sin(th)));
    }));
    return g;
}

} // namespace

int FlowRound(double v)
{
    return int(std::nearbyint(v)); // the default rounding mode: halves to even
}

TFlowArrowGeometry FlowGainArrowGeometry(int kind, int x, int y, int length)
{
    return sArrow(kind, x, y, length, false);
}

TFlowArrowGeometry FlowLossArrowGeometry(int kind, int x, int y, int length)
{
    return sArrow(kind, x, y, length, true);
}

TFlowArrowGeometry FlowSideArrowGeometry(int kind, int x, int y, int radius, int w)
{
    TFlowArrowGeometry g;
    const int r = radius < 0 ? half(w) - radius : radius;
    g.Radius = r;
    std::vector<QPoint> pts;
    if (kind == 0) {
        pts = {{x, y}, {x - 1, y}};
        for (int n = 1; n <= 21; ++n) {
            const double t = kPi / 2 + n * kStep;
            pts.emplace_back(x + FlowRound(r * std::cos(t)), (y - r) + FlowRound(r * std::sin(t)));
        }
    } else {
        pts = {{x, y}, {x + 1, y}};
        for (int n = 1; n <= 21; ++n) {
            const double t = 3 * kPi / 2 + n * kStep;
            pts.emplace_back(x + FlowRound(r * std::cos(t)), (y + r) + FlowRound(r * std::sin(t)));
        }
    }
    g.B = pts.back();
    g.Arcs.push_back(std::move(pts));
    return g;
}

void DrawFlowBand(TFlowCanvas& c, int x, int y, int length, int w, bool withHead, bool withNotch, const QString& label,
                  const QString& value, int labelMode)
{
    if (w <= 1)
        return;
    const int hw = half(w), d = notchDepth(w);
    stroke(c, {{x - length, y}, {x, y}}, w);
    if (withNotch)
        notch(c, x - length, y, hw, d);
    if (withHead)
        head(c, x, y, hw, d);
    if (labelMode == 0) {
        text(c, x + d + 10, y - 30, 0, 0, label);
        text(c, x + d + 10, y, 0, 0, value);
    } else if (labelMode == 1) {
        text(c, x - length / 2, y - 30, 1, 0, label);
        text(c, x - length / 2, y, 1, 0, value);
    } else {
        const int tx = x - length - std::max(d, 10);
        text(c, tx, y - 30, 2, 0, label);
        text(c, tx, y, 2, 0, value);
    }
}

void DrawFlowSideArrow(TFlowCanvas& c, int kind, int x, int y, int radius, int w, bool bandEnd, bool freeEnd,
                       const QString& label, const QString& value)
{
    if (w <= 1)
        return;
    const int hw = half(w), d = notchDepth(w);
    const TFlowArrowGeometry g = FlowSideArrowGeometry(kind, x, y, radius, w);
    stroke(c, g.Arcs[0], w);
    const QPoint E = g.B;
    if (kind == 0) {
        if (bandEnd)
            head(c, x, y, hw, d);
        if (freeEnd)
            fill(c, QPolygon({QPoint(E.x() + hw, E.y()), QPoint(E.x() + hw, E.y() - d), E, QPoint(E.x() - hw, E.y() - d),
                              QPoint(E.x() - hw, E.y())}));
        text(c, E.x(), E.y() - d - 40, 1, 1, label);
        text(c, E.x(), E.y() - d - 10, 1, 1, value);
    } else {
        if (bandEnd)
            notch(c, x, y, hw, d);
        if (freeEnd)
            fill(c, QPolygon({QPoint(E.x() - hw, E.y()), QPoint(E.x(), E.y() + d), QPoint(E.x() + hw, E.y())}));
        text(c, E.x(), E.y() + d + 10, 1, 0, label);
        text(c, E.x(), E.y() + d + 40, 1, 0, value);
    }
}

void DrawFlowGainArrow(TFlowCanvas& c, int kind, int x, int y, int length, int w, bool attachEnd, bool farEnd,
                       const QString& label, const QString& value)
{
    if (w <= 1)
        return;
    const int hw = half(w), d = notchDepth(w);
    const TFlowArrowGeometry g = FlowGainArrowGeometry(kind, x, y, length);
    for (const auto& a : g.Arcs)
        stroke(c, a, w);
    if (attachEnd)
        head(c, x, y, hw, d);
    if (farEnd)
        notch(c, g.B.x(), g.B.y(), hw, d);
    if (kind == 2) {
        text(c, g.B.x() - d, g.B.y() - hw - 40, 0, 1, label);
        text(c, g.B.x() - d, g.B.y() - hw - 10, 0, 1, value);
    } else {
        text(c, g.B.x() - d, g.B.y() + hw + 10, 0, 0, label);
        text(c, g.B.x() - d, g.B.y() + hw + 40, 0, 0, value);
    }
}

void DrawFlowLossArrow(TFlowCanvas& c, int kind, int x, int y, int length, int w, bool farEnd, bool attachEnd,
                       const QString& label, const QString& value)
{
    if (w <= 1)
        return;
    const int hw = half(w), d = notchDepth(w);
    const TFlowArrowGeometry g = FlowLossArrowGeometry(kind, x, y, length);
    for (const auto& a : g.Arcs)
        stroke(c, a, w);
    if (attachEnd)
        notch(c, x, y, hw, d);
    if (farEnd)
        head(c, g.B.x(), g.B.y(), hw, d);
    text(c, g.B.x() + d + 10, g.B.y() - 30, 0, 0, label);
    text(c, g.B.x() + d + 10, g.B.y(), 0, 0, value);
}

QImage RenderEnergyFlowDiagram(const QString& title, const TEnergyFlowAmounts& a, const TEnergyFlowSettings& s)
{
    QImage img(1700, 1000, QImage::Format_RGB888);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    if (!s.WithoutBorder) {
        p.setPen(QPen(Qt::black, 1));
        p.setRenderHint(QPainter::Antialiasing, false);
        p.drawPolyline(QPolygon({{2, 2}, {1697, 2}, {1697, 997}, {2, 997}, {2, 2}}));
        p.setRenderHint(QPainter::Antialiasing, true);
    }
    QFont big(s.FontName);
    big.setPixelSize(42);
    QFont small(s.FontName);
    small.setPixelSize(30);
    TFlowCanvas titleCanvas{p, big, Qt::black};
    text(titleCanvas, 10, 10, 0, 0, QStringLiteral("Übersicht über den Energiefluss Heizung"));
    text(titleCanvas, 1690, 10, 2, 0, title);

    const double maxAmount = std::max({a.P, a.S, a.Qh, a.Qi, a.Qs, a.Qv, a.Qt, a.Lp, a.Lc, a.R});
    if (!(maxAmount > 0) || !std::isfinite(maxAmount))
        return img; // nothing to scale: frame and titles only
    const double k = 250.0 / maxAmount;
    auto W = [&](double v) { return FlowRound(v * k); };
    auto kwh = [&](double v) { return FormatText(QStringLiteral("%.0n kWh/a"), {v}, s.UseThousandSeparator); };
    const int y0 = FlowRound((a.Lc + a.Lp + a.Qh / 2 - a.P / 2) * k + 500);
    TFlowCanvas c{p, small, WinColour(s.Colour)};
    const QString none;

    DrawFlowBand(c, 400, y0, 200, W(a.P), false, true, QStringLiteral("Primärenergie"), kwh(a.P), 2);
    DrawFlowBand(c, 600, y0 - W(a.Lc / 2 + a.R / 2), 200, W(a.P + a.R - a.Lc), false, false, none, none, 1);
    DrawFlowBand(c, 1020, y0 - W(a.Lp + a.Lc + a.Qh / 2 - a.P / 2), 420, W(a.Qh), false, false,
                 QStringLiteral("Heizwärmebedarf"), kwh(a.Qh), 1);
    DrawFlowSideArrow(c, 0, 400, y0 - W(a.P / 2 + a.R / 2), -50, W(a.R), false, true,
                      QStringLiteral("erneuerbare Energien"), kwh(a.R));
    DrawFlowSideArrow(c, 0, 600, y0 - W(a.P / 2 + a.R + a.U / 2), -50, W(a.U), false, true,
                      QStringLiteral("Energien aus der Umwelt"), kwh(a.U));
    DrawFlowSideArrow(c, 1, 400, y0 + W(a.P / 2 - a.Lc / 2), -50, W(a.Lc), false, true, QStringLiteral("Umwandlungs- und"),
                      FormatText(QStringLiteral("Transportverluste %.0n kWh/a"), {a.Lc}, s.UseThousandSeparator));
    DrawFlowSideArrow(c, 1, 600, y0 + W(a.P / 2 - a.Lc - a.Lp / 2), -50, W(a.Lp), false, true,
                      QStringLiteral("Anlagenverluste"), kwh(a.Lp));
    DrawFlowGainArrow(c, 2, 1020, y0 - W(a.Lp + a.Lc + a.Qh + a.Qs / 2 - a.P / 2), 200, W(a.Qs), false, true,
                      QStringLiteral("solare Wärmegewinne"), kwh(a.Qs));
    DrawFlowGainArrow(c, 3, 1020, y0 - W(a.Lp + a.Lc - a.Qi / 2 - a.P / 2), 200, W(a.Qi), false, true,
                      QStringLiteral("interne Wärmegewinne"), kwh(a.Qi));
    DrawFlowBand(c, 1080, y0 - W(a.Lp + a.Lc + a.Qh / 2 + a.Qs / 2 - a.Qi / 2 - a.P / 2), 60, W(a.Qh + a.Qs + a.Qi), false,
                 false, none, none, 1);
    DrawFlowLossArrow(c, 2, 1080, y0 - W(a.Lp + a.Lc + a.Qh + a.Qs - a.Qv / 2 - a.P / 2), 300, W(a.Qv), true, false,
                      QStringLiteral("Lüftungsverluste"), kwh(a.Qv));
    DrawFlowLossArrow(c, 3, 1080, y0 - W(a.Lp + a.Lc - a.Qi + a.Qt / 2 - a.P / 2), 300, W(a.Qt), true, false,
                      QStringLiteral("Transmissionsverluste"), kwh(a.Qt));
    return img;
}

QByteArray EncodedEnergyFlowDiagram(const QString& title, const TEnergyFlowAmounts& a, const TEnergyFlowSettings& s)
{
    // everything the drawing reads, bit for bit
    QByteArray key = title.toUtf8() + char(0) + s.FontName.toUtf8() + char(0) + char(s.WithoutBorder ? 1 : 0)
                     + char(s.UseThousandSeparator ? 1 : 0);
    key.append(reinterpret_cast<const char*>(&s.Colour), sizeof s.Colour);
    for (const double v : {a.P, a.S, a.Qh, a.Qi, a.Qs, a.Qv, a.Qt, a.Lc, a.R, a.U, a.Lp})
        key.append(reinterpret_cast<const char*>(&v), sizeof v);
    static thread_local QHash<QByteArray, QByteArray> cache;
    if (const auto hit = cache.constFind(key); hit != cache.constEnd())
        return *hit;
    QByteArray png;
    QBuffer buf(&png);
    if (!buf.open(QIODevice::WriteOnly) || !WritePlainPng(RenderEnergyFlowDiagram(title, a, s), buf))
        return {};
    if (cache.size() >= 16)
        cache.clear();
    cache.insert(key, png);
    return png;
}

void DrawEnergyFlowDiagram(TfrmAusgabe& frm, const QString& title, const TEnergyFlowAmounts& a)
{
    TEnergyFlowSettings s;
    s.FontName = frm.settings().FontName;
    s.UseThousandSeparator = frm.settings().UseThousandSeparator;
    s.WithoutBorder = frm.Env().OutputGraphicWithoutBorder;
    s.Colour = frm.Env().Farbe9;
    const QByteArray png = EncodedEnergyFlowDiagram(title, a, s);
    const QString path = QDir(frm.pictureFolder).filePath(QStringLiteral("temp.png"));
    QFile::remove(path);
    wb::SafeSaveFile f(path);
    if (png.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(png) != png.size() || !f.commitChecked())
        throw EGUIException(QStringLiteral("Die Grafik \"%1\" kann nicht geschrieben werden.").arg(path));
}

} // namespace wb::report
