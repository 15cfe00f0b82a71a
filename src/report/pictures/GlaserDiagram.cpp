// Coordinates: the frame is (10, 100)–(1010, 1000); x = 10 + 1000 × sd / sd total,
// y = 1000 − p / 3.3333 (3000 Pa at the top).
#include "report/pictures/GlaserDiagram.h"

#include "report/pictures/PngWriter.h"

#include "components/physics/Numbers.h"
#include "report/engine/ReportDocument.h"
#include "report/pictures/IndexText.h"
#include "shell/base/Exceptions.h"
#include "shell/base/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace wb::report {

using wb::components::TBTDaten;
using wb::components::TGlaserKlima;

namespace {

constexpr double kScale = 3.3333;

double py(double pressure)
{
    return pressure / kScale;
}

class Diagram {
public:
    Diagram(QImage& img, const TGlaserSettings& s)
        : m_p(&img), m_canvas(m_p), m_settings(s), m_font(s.FontName), m_bold(s.FontName)
    {
        m_p.setRenderHint(QPainter::Antialiasing, true);
        m_p.setRenderHint(QPainter::TextAntialiasing, true);
        m_font.setPixelSize(24);
        m_bold.setPixelSize(30);
        m_bold.setBold(true);
        m_canvas.fontName = QStringLiteral("Arial");
        m_canvas.reportFont = s.FontName;
    }

    QString fmt(const char* f, const QVariantList& args) const
    {
        return FormatText(QString::fromUtf8(f), args, m_settings.UseThousandSeparator);
    }

    void line(const QPen& pen, double x1, double y1, double x2, double y2)
    {
        m_p.setPen(pen);
        m_p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }

    // Text with the top left (or top centre) at (x, y).
    void text(const QFont& f, double x, double y, const QString& t, bool centred = false)
    {
        const QFontMetricsF fm(f);
        const double left = centred ? x - fm.horizontalAdvance(t) / 2 : x;
        m_p.setFont(f);
        m_p.setPen(Qt::black);
        m_p.drawText(QPointF(left, y + fm.ascent()), t);
    }

    QPainter m_p;
    TCanvas m_canvas;
    TGlaserSettings m_settings;
    QFont m_font, m_bold;
    const QPen black{QBrush(Qt::black), 2};
    const QPen blue{QBrush(QColor(0, 0, 255)), 3};
    const QPen red{QBrush(QColor(255, 0, 0)), 3};
    const QPen grey{QBrush(QColor(200, 200, 200)), 1};
};

QPen dashedGreen()
{
    QPen p(QBrush(QColor(0, 255, 0)), 2);
    p.setStyle(Qt::DashLine);
    p.setDashOffset(30);
    return p;
}

void fraction(Diagram& g, const char* top, int topX, int topY, const char* bottom, int bottomX, int bottomY, int barY)
{
    TextOutWithIndices(g.m_canvas, topX, topY, QString::fromUtf8(top));
    TextOutWithIndices(g.m_canvas, bottomX, bottomY, QString::fromUtf8(bottom));
    g.line(g.black, 1290, barY, 1380, barY);
}

// A flow line of the formula block: name, "=", "δ0 *", the fraction and the value.
void flowLine(Diagram& g, int y, const char* name, const char* top, int topX, const char* bottom, double flow)
{
    TCanvas& cv = g.m_canvas;
    TextOutWithIndices(cv, 1125, y, QString::fromUtf8(name));
    TextOutWithIndices(cv, 1180, y, QStringLiteral("="));
    TextOutWithIndices(cv, 1220, y, QStringLiteral("|d@0 *"));
    fraction(g, top, topX, y - 25, bottom, 1315, y + 10, y + 15);
    TextOutWithIndices(cv, 1410, y, g.fmt("=  %.4g g/(m²h)", {1000.0 * flow}));
}

void drawCommon(Diagram& g, int period, const TGlaserCase* c)
{
    const bool winter = period == 0;
    g.text(g.m_bold, 1, 20.1, winter ? QStringLiteral("Tauperiode (Winter)") : QStringLiteral("Verdunstungsperiode (Sommer)"));
    g.text(g.m_font, 1, 52.1,
           winter ? QStringLiteral("Berechnung der Tauwassermenge") : QStringLiteral("Berechnung der verdunstenden Tauwassermenge"));
    g.line(g.black, 10, 100, 1010, 100);
    g.line(g.black, 1010, 100, 1010, 1000);
    g.line(g.black, 1010, 1000, 10, 1000);
    g.line(g.black, 10, 1000, 10, 100);
    g.line(dashedGreen(), 10, 817, 1010, 817);
    g.line(g.red, 1125, 150, 1170, 150);
    g.text(g.m_font, 1180, 135.1, QStringLiteral("Sattdampfdruck"));
    g.line(g.blue, 1125, 190, 1170, 190);
    g.text(g.m_font, 1180, 175.1, QStringLiteral("Dampfdruckverlauf"));
    for (int i = 0; i <= 30; ++i) {
        const double y = 100 + 30 * i;
        g.line(g.black, 1, y, 10, y);
        g.line(g.black, 1010, y, 1020, y);
        g.line(g.grey, 11, y, 1009, y);
    }
    g.text(g.m_font, 1030, 797.1, QStringLiteral("0 °C"));
    g.text(g.m_font, 1030, 85.1, QStringLiteral("3000 Pa"));
    g.text(g.m_font, 1030, 985.1, QStringLiteral("0 Pa"));
    for (int i = 0; i <= 10; ++i) {
        const double x = 10 + 100 * i;
        g.line(g.black, x, 1000, x, 1010);
        g.text(g.m_font, x, 1009, i == 0 ? QStringLiteral("0") : g.fmt("%.1f", {i / 10.0}), true);
    }
    if (!c || !(c->SdTotal > 0))
        return; // no x scale
    const int N = c->LayerCount;
    const auto& ps = c->SaturationPressure;
    double r = 0;
    if (winter)
        g.text(g.m_font, 15, 968 - py(ps[0]), g.fmt("%1.0n", {ps[0]}));
    for (int n = 1; n <= N - 1; ++n) {
        const double prev = r;
        r += 1000 * c->LayerSd[std::size_t(n)] / c->SdTotal;
        g.line(g.black, 10 + r, 100, 10 + r, 1000);
        if (r - prev > 10)
            g.text(g.m_font, (prev + r) / 2 + 10, 100, QString::number(n), true);
        if (winter) {
            const double p0 = py(ps[std::size_t(n - 1)]), p1 = py(ps[std::size_t(n)]);
            g.line(g.red, 10 + prev, 1000 - p0, 10 + r, 1000 - p1);
            g.text(g.m_font, 15 + r, (p0 - p1 > 40 ? 965 : 1005) - p1, g.fmt("%1.0n", {ps[std::size_t(n)]}));
        }
    }
    if (N >= 1)
        g.text(g.m_font, (r + 1010) / 2 + 10, 100, QString::number(N), true);
    if (winter && N >= 1) {
        g.line(g.red, 10 + r, 1000 - py(ps[std::size_t(N - 1)]), 1010, 1000 - py(ps[std::size_t(N)]));
        g.text(g.m_font, 1030, 980 - py(ps[std::size_t(N)]), g.fmt("%1.0n", {ps[std::size_t(N)]}));
    }
}

void axisLabel(Diagram& g)
{
    g.m_canvas.fontName = QStringLiteral("Arial");
    g.m_canvas.fontHeight = 24;
    TextOutWithIndices(g.m_canvas, 1033, 1010, QStringLiteral("S@d/S@d@,@T"));
    g.m_canvas.setFontSize(20);
}

void drawCondensation(Diagram& g, const TGlaserKlima& k, const TGlaserCase& c)
{
    const double pi = c.WinterPressureInside, pe = c.WinterPressureOutside;
    g.text(g.m_font, 15, 965 - py(pi), g.fmt("%1.0n", {pi}));
    if (c.SdTotal > 0) {
        QPolygonF line;
        line << QPointF(10, 1000 - py(pi));
        for (int j = 0; j < c.TangentCount; ++j)
            line << QPointF(10 + 1000 * c.TangentSd[std::size_t(j)] / c.SdTotal, 1000 - py(c.TangentPressure[std::size_t(j)]));
        line << QPointF(1010, 1000 - py(pe));
        g.m_p.setPen(g.blue);
        g.m_p.drawPolyline(line);
    }
    g.text(g.m_font, 1030, 1000 - py(pe), g.fmt("%1.0n", {pe}));
    axisLabel(g);
    TCanvas& cv = g.m_canvas;
    if (c.NotComputed) {
        cv.textOut(1125, 350, wb::components::NotComputedText());
    } else if (c.CondensateMass > 0.0001) {
        struct Row { int y; const char* name; QString value; };
        const Row rows[] = {
            {250, "t@t", g.fmt("%d h", {k.TTauperiode})},
            {300, "|J@a", g.fmt("%.1n °C", {double(k.ThetaE)})},
            {350, "|J@i", g.fmt("%.1n °C", {double(k.ThetaI)})},
            {400, "|j@a", g.fmt("%d %%", {k.PhiE})},
            {450, "|j@i", g.fmt("%d %%", {k.PhiI})},
        };
        for (const Row& r : rows) {
            TextOutWithIndices(cv, 1125, r.y, QString::fromUtf8(r.name));
            TextOutWithIndices(cv, 1180, r.y, QStringLiteral("="));
            TextOutWithIndices(cv, 1220, r.y, r.value);
        }
        flowLine(g, 550, "g@i", "p@i - p@c", 1300, "s@d@,@i", c.FlowIn);
        flowLine(g, 650, "g@e", "p@c - p@e", 1295, "s@d@,@e", c.FlowOut);
        TextOutWithIndices(cv, 1125, 750, QStringLiteral("M@c"));
        TextOutWithIndices(cv, 1180, 750, QStringLiteral("="));
        TextOutWithIndices(cv, 1220, 750, g.fmt("t@c * (g@i - g@e)  =  %1.1n g/m²", {1000.0 * c.CondensateMass}));
    } else {
        cv.textOut(1125, 350, QStringLiteral("Kein Tauwasserausfall"));
        cv.textOut(1125, 400, QStringLiteral("innerhalb des Bauteils."));
    }
    if (c.SurfaceCondensation) {
        cv.textOut(1125, 800, QStringLiteral("An der Oberfläche des Bauteils tritt"));
        cv.textOut(1125, 850, QStringLiteral("Tauwasser auf! Dies wurde bei der"));
        cv.textOut(1125, 900, QStringLiteral("Berechnung bereits berücksichtigt."));
    }
}

void drawEvaporation(Diagram& g, const TGlaserKlima& k, const TGlaserCase& c)
{
    const double s = py(c.SummerSaturationPressure), v = py(c.SummerVapourPressure);
    g.line(g.red, 10, 1000 - s, 1010, 1000 - s);
    g.text(g.m_font, 1030, 990 - s, g.fmt("%1.0n", {c.SummerSaturationPressure}));
    g.text(g.m_font, 15, 960 - v, g.fmt("%1.0n", {c.SummerVapourPressure}));
    g.text(g.m_font, 1030, 1000 - v, g.fmt("%1.0n", {c.SummerVapourPressure}));
    axisLabel(g);
    TCanvas& cv = g.m_canvas;
    QPolygonF line;
    line << QPointF(10, 1000 - v);
    if (c.FirstPlane > 0 && c.SdTotal > 0) {
        const int F = c.FirstPlane, L = c.LastPlane;
        auto x = [&](double d) { return 10 + 1000 * d / c.SdTotal; };
        if (L == F) {
            cv.textOut(1125, 400, QStringLiteral("Verdunstung von einem Punkt"));
            line << QPointF(x(c.SdToFirstPlane), 1000 - s);
        } else if (L == F + 1) {
            cv.textOut(1125, 400, QStringLiteral("Verdunstung in einem Bereich"));
            line << QPointF(x((c.SdTotal - c.SdFromLastPlane - c.SdToFirstPlane) / 2 + c.SdToFirstPlane), 1000 - s);
        } else if (L > F + 1) {
            cv.textOut(1125, 400, QStringLiteral("Verdunstung von zwei Punkten"));
            line << QPointF(x(c.SdToFirstPlane), 1000 - s) << QPointF(x(c.SdTotal - c.SdFromLastPlane), 1000 - s);
        }
    }
    line << QPointF(1010, 1000 - v);
    g.m_p.setPen(g.blue);
    g.m_p.drawPolyline(line);
    cv.textOut(1125, 850, QStringLiteral("Zur Beurteilung der anfallenden Tauwasser-"));
    cv.textOut(1125, 900, QStringLiteral("masse siehe DIN 4108-3:2014-11."));
    TextOutWithIndices(cv, 1125, 250, g.fmt("Dauer Verdunstungsperiode t@v = %d h", {k.TVerdunstung}));
    // the inside and the outside partial pressure on two lines of their own
    TextOutWithIndices(cv, 1125, 300, g.fmt("Wasserdampfteildruck Innen: %.0f Pa", {double(k.PVerdunstung)}));
    TextOutWithIndices(cv, 1125, 325, g.fmt("Wasserdampfteildruck Außen: %.0f Pa", {double(k.PVerdunstung)}));
    TextOutWithIndices(cv, 1125, 350, g.fmt("Sättigungsdampfdruck: %.0f Pa", {double(k.PsVerdunstung)}));
    if (c.NotComputed) {
        cv.textOut(1125, 550, wb::components::NotComputedText());
        return;
    }
    flowLine(g, 550, "g@i", "p@c - p@i", 1300, "s@d@,@i", c.EvaporationFlowIn);
    flowLine(g, 650, "g@e", "p@c - p@e", 1295, "s@d@,@e", c.EvaporationFlowOut);
    TextOutWithIndices(cv, 1125, 750, QStringLiteral("M@e@v"));
    TextOutWithIndices(cv, 1180, 750, QStringLiteral("="));
    TextOutWithIndices(cv, 1220, 750, g.fmt("%1.1n g/m²", {1000.0 * c.EvaporationMass}));
}

} // namespace

TGlaserCase GlaserCaseOf(const TBTDaten& d, int k)
{
    if (k < 1 || k > wb::components::kMaxCases)
        throw EInternException(QStringLiteral("Fehler bei Bereichsprüfung"));
    const auto c = std::size_t(k - 1);
    TGlaserCase g;
    g.SdTotal = d.SdFall[c];
    g.LayerCount = d.Schichtanzahl[c];
    g.TangentCount = d.EbenenAnzahl[c];
    if (g.LayerCount > wb::components::kMaxLayers || g.TangentCount < 0 || g.TangentCount > wb::components::kMaxPlanes)
        throw EInternException(QStringLiteral("Fehler bei Bereichsprüfung"));
    for (int n = 1; n <= g.LayerCount; ++n)
        g.LayerSd[std::size_t(n)] = d.SSd[c][std::size_t(n)];
    // the profile holds the inside air at 0 and the interfaces from 1 (inside surface) on
    for (int n = 0; n <= g.LayerCount; ++n)
        g.SaturationPressure[std::size_t(n)] = d.ProfilPs[c][std::size_t(n + 1)];
    for (int j = 0; j < g.TangentCount; ++j) {
        g.TangentSd[std::size_t(j)] = d.EbeneSd[c][std::size_t(j)];
        g.TangentPressure[std::size_t(j)] = d.EbenePs[c][std::size_t(j)];
    }
    g.WinterPressureInside = d.PInnen;
    g.WinterPressureOutside = d.PAussen;
    g.FlowIn = d.GEin[c];
    g.FlowOut = d.GAus[c];
    g.CondensateMass = d.Tauwasser[c];
    g.SurfaceCondensation = d.OberflaechenTauwasser[c];
    g.SummerSaturationPressure = d.PsVerdunstung;
    g.SummerVapourPressure = d.PVerdunstung;
    // the balance numbers the planes by profile position (1 = inside surface)
    g.FirstPlane = d.EbeneErste[c] > 0 ? d.EbeneErste[c] - 1 : 0;
    g.LastPlane = d.EbeneLetzte[c] > 0 ? d.EbeneLetzte[c] - 1 : 0;
    g.SdToFirstPlane = d.SdInnen[c];
    g.SdFromLastPlane = d.SdAussen[c];
    g.EvaporationFlowIn = d.GEinVerd[c];
    g.EvaporationFlowOut = d.GAusVerd[c];
    g.EvaporationMass = d.Verdunstung[c];
    g.NotComputed = d.FeuchteNichtBerechnet[c];
    return g;
}

QImage RenderGlaserDiagram(const TGlaserKlima& klima, int period, int k, const TBTDaten& d, const TGlaserSettings& settings)
{
    QImage img(1700, 1050, QImage::Format_RGB888);
    img.fill(Qt::white);
    if (k < 1 || k > wb::components::kMaxCases)
        return img;
    const TGlaserCase c = GlaserCaseOf(d, k);
    Diagram g(img, settings);
    drawCommon(g, period, &c);
    if (period == 0)
        drawCondensation(g, klima, c);
    else
        drawEvaporation(g, klima, c);
    g.m_p.end();
    return img;
}

bool DrawGlaserDiagram(const TGlaserKlima& klima, int period, int k, const TBTDaten& d, const QString& folder,
                       const TGlaserSettings& settings)
{
    const QString file = QDir(folder).filePath(QStringLiteral("temp.png"));
    // an earlier picture must never be inserted for this one
    QFile::remove(file);
    const QImage img = RenderGlaserDiagram(klima, period, k, d, settings);
    wb::SafeSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (!WritePlainPng(img, out)) {
        out.cancelWriting();
        return false;
    }
    return out.commitChecked();
}

} // namespace wb::report
