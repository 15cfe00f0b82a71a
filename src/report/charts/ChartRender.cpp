#include "report/charts/ChartRender.h"
#include "shell/base/SafeFile.h"

#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace wb::report {

namespace {

QFont fontOf(const ChartFont& f)
{
    QFont font = QGuiApplication::font();
    if (!f.family.isEmpty())
        font.setFamily(f.family);
    font.setPointSize(f.pointSize);
    font.setBold(f.bold);
    return font;
}

Qt::Alignment legendAlignment(LegendPlace p)
{
    switch (p) {
    case LegendPlace::Bottom: return Qt::AlignBottom;
    case LegendPlace::Top: return Qt::AlignTop;
    case LegendPlace::Left: return Qt::AlignLeft;
    case LegendPlace::Right: break;
    }
    return Qt::AlignRight;
}

QString titleHtml(const ChartLayout& c)
{
    QStringList lines;
    for (const QString& l : c.title)
        if (!l.isEmpty())
            lines << l.toHtmlEscaped();
    for (const QString& l : c.subTitle)
        if (!l.isEmpty())
            lines << QStringLiteral("<span style=\"font-weight:normal\">%1</span>").arg(l.toHtmlEscaped());
    return lines.join(QStringLiteral("<br>"));
}

// Category labels: the points of the longest series; equal labels kept apart by invisible marks
// (the category axes need distinct ones).
QStringList categories(const ChartLayout& c, int count)
{
    const ChartSeries* longest = nullptr;
    for (const ChartSeries& s : c.series)
        if (!longest || s.points.size() > longest->points.size())
            longest = &s;
    QStringList out;
    for (int i = 0; i < count; ++i) {
        QString l = longest && i < longest->points.size() ? longest->points[i].label : QString();
        while (out.contains(l))
            l += QChar(0x200B);
        out << l;
    }
    return out;
}

void valueRange(const ChartLayout& c, double& lo, double& hi)
{
    lo = 0;
    hi = 0;
    for (const ChartSeries& s : c.series)
        for (const ChartPoint& p : s.points) {
            lo = std::min(lo, p.value);
            hi = std::max(hi, p.value);
        }
    if (lo == hi)
        hi = lo + 1;
    const double pad = (hi - lo) * 0.08;
    if (hi > 0)
        hi += pad;
    if (lo < 0)
        lo -= pad;
}

void styleAxis(QAbstractAxis* a, const ChartAxis& s, const QFont& font)
{
    a->setTitleText(s.title);
    a->setTitleVisible(!s.title.isEmpty());
    a->setVisible(s.visible);
    a->setGridLineVisible(s.grid);
    a->setLabelsFont(font);
    a->setTitleFont(font);
}

struct BarPlace {
    const ChartSeries* series;
    int set, sets;
    QAbstractSeries* qt;
    bool horizontal;
};

} // namespace

qint64 physicalHundredths(double sizeMm, int px, int res)
{
    if (res <= 0)
        return 0;
    return qint64(std::nearbyint(sizeMm * px * 100.0 / res)); // default rounding: halves to even
}

ScreenMetrics screenMetrics(int screenResX, int screenResY)
{
    ScreenMetrics m;
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QSize px = s->geometry().size() * s->devicePixelRatio();
        const QSizeF mm = s->physicalSize();
        if (px.width() > 0 && px.height() > 0 && mm.width() > 0 && mm.height() > 0) {
            m.horzRes = px.width();
            m.vertRes = px.height();
            m.horzSizeMm = mm.width();
            m.vertSizeMm = mm.height();
        }
    }
    if (screenResX > 0)
        m.horzRes = screenResX;
    if (screenResY > 0)
        m.vertRes = screenResY;
    return m;
}

void RenderChart(const ChartLayout& c, QPainter& painter, const QRectF& rect)
{
    QGraphicsScene scene;
    auto* chart = new QChart;
    scene.addItem(chart);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setGeometry(QRectF(QPointF(0, 0), rect.size()));
    chart->setBackgroundRoundness(0);
    chart->setBackgroundBrush(c.background);
    chart->setBackgroundPen(c.border ? QPen(Qt::black, 1) : QPen(Qt::NoPen));
    chart->setDropShadowEnabled(false);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setTitleFont(fontOf(c.titleFont));
    chart->setTitle(titleHtml(c));
    chart->legend()->setVisible(c.legendVisible);
    chart->legend()->setAlignment(legendAlignment(c.legendPlace));
    chart->legend()->setFont(fontOf(c.legendFont));
    const QFont axisFont = fontOf(c.axisFont);

    int count = 0;
    bool anyHorizontal = false;
    for (const ChartSeries& s : c.series) {
        count = std::max(count, int(s.points.size()));
        anyHorizontal = anyHorizontal || s.kind == SeriesKind::HorizontalBar;
    }
    const QStringList cats = categories(c, count);

    auto* valueAxis = new QValueAxis;
    styleAxis(valueAxis, c.left, axisFont);
    if (c.left.automatic) {
        double lo, hi;
        valueRange(c, lo, hi);
        valueAxis->setRange(lo, hi);
        valueAxis->applyNiceNumbers();
    } else {
        valueAxis->setRange(c.left.minimum, c.left.maximum);
    }
    valueAxis->setLabelFormat(QStringLiteral("%.0f"));
    auto* categoryAxis = new QCategoryAxis;
    styleAxis(categoryAxis, c.bottom, axisFont);
    categoryAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    categoryAxis->setRange(-0.5, std::max(count, 1) - 0.5);
    categoryAxis->setStartValue(-0.5);
    for (int i = 0; i < cats.size(); ++i)
        categoryAxis->append(cats[i], i + 0.5);
    chart->addAxis(categoryAxis, anyHorizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(valueAxis, anyHorizontal ? Qt::AlignBottom : Qt::AlignLeft);

    QAbstractBarSeries* bars = nullptr;
    QAbstractBarSeries* hbars = nullptr;
    std::vector<BarPlace> places;
    std::vector<QAbstractSeries*> others;
    for (const ChartSeries& s : c.series) {
        if (s.kind == SeriesKind::Bar || s.kind == SeriesKind::HorizontalBar) {
            QAbstractBarSeries*& group = s.kind == SeriesKind::Bar ? bars : hbars;
            if (!group) {
                group = s.kind == SeriesKind::Bar ? static_cast<QAbstractBarSeries*>(new QBarSeries)
                                                  : static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries);
                group->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
            }
            auto* set = new QBarSet(s.title);
            set->setColor(s.colour);
            set->setPen(QPen(s.colour.darker(140), 1));
            set->setLabelColor(Qt::black);
            QFont mf = axisFont;
            mf.setPointSize(s.marksPointSize);
            set->setLabelFont(mf);
            for (int i = 0; i < count; ++i)
                *set << (i < s.points.size() ? s.points[i].value : 0.0);
            group->append(set);
            group->setLabelsVisible(group->isLabelsVisible() || s.marks);
            places.push_back({&s, int(group->count()) - 1, 0, group, s.kind == SeriesKind::HorizontalBar});
            continue;
        }
        auto* line = new QLineSeries;
        line->setName(s.title);
        line->setColor(s.colour);
        line->setPointsVisible(true);
        line->setPointLabelsVisible(s.marks);
        line->setPointLabelsFormat(QStringLiteral("@yPoint"));
        line->setPointLabelsClipping(false);
        for (int i = 0; i < s.points.size(); ++i)
            line->append(i, s.points[i].value);
        if (s.kind == SeriesKind::Area) {
            auto* area = new QAreaSeries(line);
            area->setName(s.title);
            area->setColor(s.colour);
            area->setBorderColor(s.colour.darker(140));
            others.push_back(area);
        } else {
            others.push_back(line);
        }
    }
    for (QAbstractSeries* g : {static_cast<QAbstractSeries*>(bars), static_cast<QAbstractSeries*>(hbars)})
        if (g)
            others.insert(others.begin(), g);
    for (QAbstractSeries* s : others) {
        chart->addSeries(s);
        s->attachAxis(categoryAxis);
        s->attachAxis(valueAxis);
    }
    for (BarPlace& p : places)
        p.sets = static_cast<QAbstractBarSeries*>(p.qt)->count();

    chart->layout()->activate();
    painter.save();
    painter.translate(rect.topLeft());
    scene.render(&painter, QRectF(QPointF(0, 0), rect.size()), QRectF(QPointF(0, 0), rect.size()));

    // Bars whose points have colours of their own: Qt's bar sets carry one colour each.
    painter.setClipRect(chart->plotArea());
    for (const BarPlace& p : places) {
        const auto* group = static_cast<QAbstractBarSeries*>(p.qt);
        const double w = group->barWidth() / p.sets;
        for (int i = 0; i < p.series->points.size(); ++i) {
            const QColor col = p.series->colourOf(i);
            if (col == p.series->colour)
                continue;
            const double from = i - group->barWidth() / 2 + p.set * w, to = from + w;
            const double v = p.series->points[i].value, base = std::clamp(0.0, valueAxis->min(), valueAxis->max());
            const QPointF a = p.horizontal ? chart->mapToPosition(QPointF(base, from), p.qt) : chart->mapToPosition(QPointF(from, base), p.qt);
            const QPointF b = p.horizontal ? chart->mapToPosition(QPointF(v, to), p.qt) : chart->mapToPosition(QPointF(to, v), p.qt);
            painter.setPen(QPen(col.darker(140), 1));
            painter.setBrush(col);
            painter.drawRect(QRectF(a, b).normalized());
        }
    }
    painter.restore();
}

QByteArray ChartToSvg(const ChartLayout& chart, const ScreenMetrics& screen)
{
    const int w = chart.width + 1, h = chart.height + 1;
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator gen;
    gen.setOutputDevice(&buffer);
    gen.setSize(QSize(w, h));
    gen.setViewBox(QRect(0, 0, w, h));
    {
        QPainter painter(&gen);
        RenderChart(chart, painter, QRectF(0, 0, chart.width, chart.height));
    }
    // the physical size as the screen gives it, in 0.01 mm
    const auto mm = [](qint64 hundredths) { return QString::number(double(hundredths) / 100.0, 'f', 2) + QStringLiteral("mm"); };
    const QString width = mm(physicalHundredths(screen.horzSizeMm, w, screen.horzRes));
    const QString height = mm(physicalHundredths(screen.vertSizeMm, h, screen.vertRes));
    QString text = QString::fromUtf8(out);
    static const QRegularExpression root(QStringLiteral("<svg([^>]*?) width=\"[^\"]*\" height=\"[^\"]*\""));
    text.replace(root, QStringLiteral("<svg\\1 width=\"%1\" height=\"%2\"").arg(width, height));
    return text.toUtf8();
}

bool SaveChartAsMetafile(const ChartLayout& chart, const QString& fileName, const ScreenMetrics& screen, QString* error)
{
    wb::SafeSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(ChartToSvg(chart, screen)) < 0 || !file.commitChecked()) {
        if (error)
            *error = QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: %2").arg(fileName, file.errorString());
        return false;
    }
    return true;
}

QImage ChartSvgToImage(const QByteArray& svg, double hoehe)
{
    const int w = 4016, h = int(std::trunc(hoehe * 4016));
    QImage image(w, std::max(h, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    QSvgRenderer renderer(svg);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(1, 1, 4015, std::trunc(hoehe * 4015)));
    return image;
}

} // namespace wb::report
