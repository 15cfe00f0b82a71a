#include "report/charts/ReportChart.h"

#include "report/values/ReportValues.h"
#include "shell/data/MemTable.h"
#include "shell/util/KelvoraConsts.h"
#include "shell/base/SafeFile.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <optional>

namespace wb::report {

using wb::project::IReportProject;
using wb::shell::MemTable;

namespace {

constexpr int kTableSeries = 22, kTablePoints = 43;

struct Refused {
    QString why;
};

// Point colours of the stored series: positions 0..20 and again 21..41.
struct ColourTable {
    std::array<std::array<std::optional<QColor>, kTablePoints>, kTableSeries> c{};
    std::optional<QColor> at(int s, int i) const
    {
        if (s < 0 || s >= kTableSeries || i < 0 || i >= kTablePoints)
            return std::nullopt;
        return c[std::size_t(s)][std::size_t(i)];
    }
};

QColor reportedColour(const ChartSeries& s, int i)
{
    if (i < s.points.size() && s.points[i].colour)
        return *s.points[i].colour;
    if (i < kPointColours && s.pointColours[std::size_t(i)])
        return *s.pointColours[std::size_t(i)];
    return s.colour;
}

struct Position {
    int c;    // 1..7
    int id;
    double f; // sign factor
    QString seriesTitle, titel;
};

class Builder {
public:
    Builder(const ChartBuildContext& ctx, ChartLayout& chart) : x(ctx), p(*ctx.project), chart(chart) {}

    void fill(const ChartDefinition& d, int v, int v2)
    {
        const QStringList names = p.VariantNames();
        const QString n1 = x.noStammdaten && names.size() == 1 ? QString() : p.VBezeichnungOf(v);
        const QString n2 = p.VBezeichnungOf(v2);

        if (chart.series.isEmpty())
            throw Refused{QStringLiteral("der gespeicherte Aufbau enthält keine Reihe")};
        order = chart.series.front().order;
        for (int s = 0; s < chart.series.size() && s < kTableSeries; ++s)
            for (int i = 0; i < kPointColours; ++i) {
                const QColor col = reportedColour(chart.series[s], i);
                table.c[std::size_t(s)][std::size_t(i)] = col;
                table.c[std::size_t(s)][std::size_t(i + kPointColours)] = col;
            }
        for (ChartSeries& s : chart.series)
            s.points.clear();

        const std::vector<Position> pos = positions(d);
        const Position* first = !pos.empty() && pos.front().c == 1 ? &pos.front() : nullptr;
        switch (d.Vartyp) {
        case 1:
            if (v >= 1)
                chart.subTitle = QStringList{QStringLiteral("Variante \"%1\"").arg(n1)};
            for (const Position& q : pos)
                single(d, q, v);
            break;
        case 2:
            chart.subTitle = QStringList{v2 != 0 ? QStringLiteral("Vergleich der Varianten \"%1\" und \"%2\"").arg(n1, n2)
                                                 : QStringLiteral("Vergleich der Variante \"%1\" mit den Stammdaten").arg(n1)};
            if (d.Wertetyp == 1) {
                for (const Position& q : pos) {
                    ChartSeries& s = series(q.c - 1);
                    s.title = q.seriesTitle;
                    add(q.c - 1, collect(q.id, v2, 0, v2) * q.f, n2, 0);
                    add(q.c - 1, collect(q.id, v, 0, v) * q.f, n1, 1);
                }
            } else if (first && d.Wertetyp == 2) {
                months(0, n2, *first, v2);
                months(1, n1, *first, v);
            } else if (first && d.Wertetyp == 3) {
                entries(0, n2, *first, v2, v);
                entries(1, n1, *first, v, v);
            }
            break;
        case 3:
        case 4: {
            chart.subTitle = QStringList{QStringLiteral("Vergleich aller Varianten")};
            std::vector<std::pair<int, QString>> taken;
            for (int i = d.Vartyp == 3 ? 0 : 1; i < names.size(); ++i) {
                const int nr = p.VNrOf(names[i]);
                if (nr >= 0 && p.VNrIsActive(nr))
                    taken.emplace_back(nr, p.VBezeichnungOf(nr));
            }
            if (d.Wertetyp == 1) {
                for (const Position& q : pos) {
                    ChartSeries& s = series(q.c - 1);
                    s.title = q.seriesTitle;
                    for (const auto& [nr, name] : taken)
                        add(q.c - 1, collect(q.id, nr, 0, nr) * q.f, name, int(s.points.size()));
                    resort(q.c - 1);
                }
            } else if (first && (d.Wertetyp == 2 || d.Wertetyp == 3)) {
                const int k = int(taken.size());
                while (chart.series.size() > k)
                    chart.series.removeLast();
                for (int s = 0; s < k; ++s) {
                    if (s >= chart.series.size()) {
                        ChartSeries clone = series(s % 6);
                        clone.points.clear();
                        chart.series.append(clone);
                        if (s < kTableSeries)
                            for (int i = 0; i <= 20; ++i)
                                table.c[std::size_t(s)][std::size_t(i)] = table.at(s % 6, i);
                    }
                    const auto& [nr, name] = taken[std::size_t(s)];
                    if (d.Wertetyp == 2)
                        months(s, name, *first, nr);
                    else
                        entries(s, name, *first, nr, nr);
                }
            }
            break;
        }
        default:
            break;
        }
    }

private:
    const ChartBuildContext& x;
    IReportProject& p;
    ChartLayout& chart;
    ColourTable table;
    PointOrder order = PointOrder::None;

    std::vector<Position> positions(const ChartDefinition& d)
    {
        std::vector<Position> out;
        MemTable& cat = *x.values;
        const bool filtered = cat.filtered();
        if (filtered)
            cat.setFiltered(false);
        for (int c = 1; c <= 7; ++c) {
            const int id = d.Wert[std::size_t(c - 1)];
            if (id < 1)
                continue;
            const QVariant found = cat.lookup(QStringLiteral("Wert"), {id}, QStringLiteral("Titel;Legende"));
            if (!found.isValid())
                continue;
            const QVariantList l = found.toList();
            const QString titel = l.value(0).toString(), legende = l.value(1).toString();
            out.push_back({c, id, d.Neg[std::size_t(c - 1)] ? -1.0 : 1.0, legende.trimmed().isEmpty() ? titel : legende, titel});
        }
        if (filtered)
            cat.setFiltered(true);
        return out;
    }

    ChartSeries& series(int k)
    {
        if (k < 0 || k >= chart.series.size())
            throw Refused{QStringLiteral("der gespeicherte Aufbau hat keine Reihe %1").arg(k + 1)};
        return chart.series[k];
    }

    void add(int k, double value, const QString& label, int colourPos)
    {
        ChartSeries& s = series(k);
        ChartPoint pt{label, value, std::nullopt};
        if (const auto col = table.at(k, colourPos))
            pt.colour = col;
        s.points.append(pt);
    }

    void resort(int k)
    {
        ChartSeries& s = series(k);
        s.order = order;
        s.sortPoints();
    }

    double collect(int id, int a, int i, int b) { return CollectChartValues(p, id, a, i, b); }

    int usageYears(int v)
    {
        const auto* w = p.Economics(v);
        return w ? std::max(0, int(w->NDBau)) : 0;
    }

    void months(int k, const QString& title, const Position& q, int v)
    {
        series(k).title = title;
        for (int m = 1; m <= 12; ++m)
            add(k, collect(q.id, v, m, v) * q.f, ChartMonthLabels()[m - 1], m - 1);
    }

    // The entries of a series value of variant a, counted and labelled as the chart variant b sees them.
    void entries(int k, const QString& title, const Position& q, int a, int b)
    {
        series(k).title = title;
        const int n = GetSeriesCount(p, q.id, a, b);
        for (int i = 1; i <= n; ++i)
            add(k, collect(q.id, a, i, b) * q.f, GetSeriesEntryLabel(p, q.id, a, i, b), i - 1);
        resort(k);
    }

    void single(const ChartDefinition& d, const Position& q, int v)
    {
        const int k = q.c - 1;
        switch (d.Wertetyp) {
        case 1:
            if (d.OneSerie)
                add(0, collect(q.id, v, 0, v) * q.f, q.titel, q.c - 1);
            else
                add(k, collect(q.id, v, 0, v) * q.f, q.titel, 0);
            break;
        case 2:
            months(k, q.seriesTitle, q, v);
            break;
        case 3:
            entries(k, q.seriesTitle, q, v, v);
            break;
        case 4: {
            series(k).title = q.seriesTitle;
            const int n = usageYears(v);
            for (int i = 1; i <= n; ++i)
                add(k, collect(q.id, v, i, v) * q.f, QString::number(i), i - 1);
            break;
        }
        default:
            break;
        }
    }
};

QString tempFile(const ChartBuildContext& ctx, const char* name)
{
    return QDir(ctx.folder).filePath(QLatin1String(name));
}

} // namespace

const QStringList& ChartMonthLabels()
{
    static const QStringList m = [] {
        QStringList out;
        for (int i = 0; i < 12; ++i)
            out << wb::util::KelvoraConsts::MonateKurz[i];
        return out;
    }();
    return m;
}

bool ReadChartDefinition(MemTable& charts, const QString& name, ChartDefinition& d)
{
    QStringList fields{QStringLiteral("Bezeichnung"), QStringLiteral("Ueberschrift"), QStringLiteral("ChartData"),
                       QStringLiteral("Wertetyp"),    QStringLiteral("Vartyp"),       QStringLiteral("OneSerie"),
                       QStringLiteral("SValid"),      QStringLiteral("VValid"),       QStringLiteral("Hoehe")};
    for (int i = 1; i <= 7; ++i)
        fields << QStringLiteral("Wert%1").arg(i) << QStringLiteral("Neg%1").arg(i);
    const QVariant found = charts.lookup(QStringLiteral("Bezeichnung"), {name}, fields.join(u';'));
    if (!found.isValid())
        return false;
    const QVariantList v = found.toList();
    d.Bezeichnung = v[0].toString();
    d.Ueberschrift = v[1].toString();
    d.ChartData = v[2].toString();
    d.Wertetyp = v[3].toInt();
    d.Vartyp = v[4].toInt();
    d.OneSerie = v[5].toBool();
    d.SValid = v[6].isNull() || v[6].toBool();
    d.VValid = v[7].isNull() || v[7].toBool();
    d.Hoehe = v[8].isNull() ? 0.44 : v[8].toDouble();
    for (int i = 0; i < 7; ++i) {
        d.Wert[std::size_t(i)] = v[9 + 2 * i].toInt();
        d.Neg[std::size_t(i)] = v[10 + 2 * i].toBool();
    }
    return true;
}

bool FillReportChart(const ChartBuildContext& ctx, int variant, int variant2, const QString& name, ChartLayout& chart,
                     const ChartLayout& templateChart)
{
    const auto warn = [&](const QString& text) {
        if (ctx.warn)
            ctx.warn(text);
        return false;
    };
    ChartDefinition d;
    if (!ReadChartDefinition(*ctx.charts, name, d))
        return warn(QStringLiteral("Grafik \"%1\" wurde in der Datenbank nicht gefunden.").arg(name));
    if (variant == 0 && !d.SValid)
        return warn(QStringLiteral("Grafik \"%1\" ist nur in den Varianten möglich.").arg(name));
    if (variant >= 1 && !d.VValid)
        return warn(QStringLiteral("Grafik \"%1\" ist nur in den Stammdaten möglich.").arg(name));

    const int width = chart.width;
    chart.series.clear();
    chart.assignSettings(templateChart);
    ChartLayout stored = chart;
    QString error;
    if (!ChartLayoutFromText(d.ChartData, stored, &error))
        return warn(QStringLiteral("Grafik \"%1\" konnte nicht erstellt werden: %2").arg(name, error));
    chart = stored;
    chart.width = width;
    chart.height = int(std::trunc(d.Hoehe * width));
    if (ctx.withoutBorder)
        chart.border = false;
    try {
        Builder(ctx, chart).fill(d, variant, variant2);
    } catch (const Refused& r) {
        return warn(QStringLiteral("Grafik \"%1\" konnte nicht erstellt werden: %2").arg(name, r.why));
    } catch (const wb::EWarmbauException& e) {
        return warn(QStringLiteral("Grafik \"%1\" konnte nicht erstellt werden: %2").arg(name, e.message()));
    }
    return true;
}

bool BuildReportChart(const ChartBuildContext& ctx, int variant, int variant2, const QString& name, ChartLayout& chart,
                      const ChartLayout& templateChart, bool asPng)
{
    const QString svgFile = tempFile(ctx, "temp.svg"), pngFile = tempFile(ctx, "temp.png");
    QFile::remove(svgFile);
    QFile::remove(pngFile);
    if (!FillReportChart(ctx, variant, variant2, name, chart, templateChart))
        return false;
    const QByteArray svg = ChartToSvg(chart, ctx.screen);
    wb::SafeSaveFile out(svgFile);
    if (!out.open(QIODevice::WriteOnly) || out.write(svg) < 0 || !out.commitChecked()) {
        if (ctx.warn)
            ctx.warn(QStringLiteral("Grafik \"%1\" konnte nicht erstellt werden: %2").arg(name, out.errorString()));
        return false;
    }
    if (asPng) {
        ChartDefinition d;
        ReadChartDefinition(*ctx.charts, name, d);
        const QImage image = ChartSvgToImage(svg, d.Hoehe);
        wb::SafeSaveFile png(pngFile);
        if (!png.open(QIODevice::WriteOnly) || !image.save(&png, "PNG") || !png.commitChecked()) {
            QFile::remove(svgFile);
            if (ctx.warn)
                ctx.warn(QStringLiteral("Grafik \"%1\" konnte nicht erstellt werden: %2").arg(name, png.errorString()));
            return false;
        }
    }
    return true;
}

} // namespace wb::report
