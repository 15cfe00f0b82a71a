#include "project/simulationui/TfrmNKTChart.h"

#include "project/simulation/SoWSFormat.h"
#include "shell/base/SafeFile.h"

#include <QChart>
#include <QCoreApplication>
#include <QPointer>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QValueAxis>
#include <QVBoxLayout>

namespace wb::project {

namespace {

constexpr QSize kPicture(800, 500);

QLineSeries* series(QChart* chart, const QString& name, const QColor& color)
{
    auto* s = new QLineSeries(chart);
    s->setName(name);
    s->setObjectName(name);
    chart->addSeries(s); // the theme colours it; black is set afterwards
    if (color.isValid())
        s->setColor(color);
    return s;
}

QChart* chart(const QString& title)
{
    auto* c = new QChart;
    c->setTitle(title);
    c->setAnimationOptions(QChart::NoAnimation);
    c->setBackgroundBrush(Qt::white);
    return c;
}

void axes(QChart* c, const QString& leftTitle)
{
    auto* x = new QValueAxis(c);
    x->setTitleText(QStringLiteral("Tage"));
    x->setRange(0, 365);
    x->setObjectName(QStringLiteral("BottomAxis"));
    auto* y = new QValueAxis(c);
    y->setTitleText(leftTitle);
    y->setObjectName(QStringLiteral("LeftAxis"));
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* s : c->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(16 * 1024 * 1024);
}

// the left axis over the points (the bottom axis stays 0 to 365)
void fitLeft(QChart* c, double floor)
{
    double lo = floor, hi = floor + 1;
    bool any = false;
    for (QAbstractSeries* a : c->series())
        for (const QPointF& p : static_cast<QLineSeries*>(a)->points()) {
            lo = any ? std::min(lo, p.y()) : p.y();
            hi = any ? std::max(hi, p.y()) : p.y();
            any = true;
        }
    if (!any || hi - lo < 1)
        hi = lo + 1;
    const double pad = (hi - lo) * 0.05;
    for (QAbstractAxis* a : c->axes(Qt::Vertical))
        static_cast<QValueAxis*>(a)->setRange(std::min(lo - pad, floor == 0 ? 0.0 : lo - pad), hi + pad);
}

} // namespace

TfrmNKTChart::TfrmNKTChart(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNKTChart"));
    setWindowTitle(QStringLiteral("thermische Simulation"));
    auto* lay = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    lay->addWidget(m_tabs);

    m_chart1 = chart(QStringLiteral("Raumtemperatur"));
    m_room = series(m_chart1, QStringLiteral("Raumpemperatur"), Qt::black);
    m_limit = series(m_chart1, QStringLiteral("Temperaturgrenze"), QColor());
    axes(m_chart1, QStringLiteral("°C"));
    m_view1 = new QChartView(m_chart1);
    m_view1->setObjectName(QStringLiteral("Chart1"));
    m_view1->setFixedSize(kPicture);
    m_tabs->addTab(m_view1, QStringLiteral("Raumtemperatur"));

    m_chart2 = chart(QStringLiteral("Übertemperaturgradstunden"));
    m_max = series(m_chart2, QStringLiteral("max. zulässige Übertemperaturgradstunden"), Qt::black);
    m_existing = series(m_chart2, QStringLiteral("vorhandene Übertemperaturgradstunden"), QColor());
    axes(m_chart2, QStringLiteral("Kh/a"));
    m_view2 = new QChartView(m_chart2);
    m_view2->setObjectName(QStringLiteral("Chart2"));
    m_view2->setFixedSize(kPicture);
    m_tabs->addTab(m_view2, QStringLiteral("Übertemperaturstunden"));

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->hide();
}

void TfrmNKTChart::ApplySettings(const TNKTChartSettings& s)
{
    MaxDegreeHours = s.MaxDegreeHours;
    Region = s.Region;
    NonResidential = s.NonResidential;
}

QLineSeries* TfrmNKTChart::Series(const QString& name) const
{
    for (QLineSeries* s : {m_room, m_limit, m_max, m_existing})
        if (s->name() == name)
            return s;
    return nullptr;
}

bool TfrmNKTChart::savePictures(QChartView* view, const QString& folder, const QString& base, QString* error)
{
    QDir dir(folder);
    view->resize(kPicture);
    view->chart()->resize(kPicture);
    QImage img(kPicture, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        view->chart()->scene()->render(&p, QRectF(QPointF(0, 0), kPicture), QRectF(QPointF(0, 0), kPicture));
    }
    const QString png = dir.filePath(base + QStringLiteral(".png"));
    wb::SafeSaveFile out(png); // the old picture stays until the new one is complete
    if (!out.open(QIODevice::WriteOnly) || !img.save(&out, "PNG") || !out.commitChecked()) {
        if (error)
            *error = QStringLiteral("Das Bild \"%1\" kann nicht gespeichert werden.").arg(png);
        return false;
    }
    QSvgGenerator svg;
    svg.setFileName(dir.filePath(base + QStringLiteral(".svg")));
    svg.setSize(kPicture);
    svg.setViewBox(QRect(QPoint(0, 0), kPicture));
    svg.setTitle(view->chart()->title());
    {
        QPainter p(&svg);
        view->chart()->scene()->render(&p, QRectF(QPointF(0, 0), kPicture), QRectF(QPointF(0, 0), kPicture));
    }
    return true;
}

bool TfrmNKTChart::BuildCharts(const QString& folder, QString* error)
{
    const QDir dir(folder);
    const TNKTChartData d = ReadNKTChartData(readAll(dir.filePath(QString::fromLatin1(sows::kGrafik1))),
                                             readAll(dir.filePath(QString::fromLatin1(sows::kGrafik2))),
                                             {MaxDegreeHours, Region, NonResidential});
    m_max->replace(d.MaxDegree);
    m_existing->replace(d.ExistingDegree);
    m_room->replace(d.RoomTemperature);
    m_limit->replace(d.Limit);
    fitLeft(m_chart1, 10);
    fitLeft(m_chart2, 0);
    return savePictures(m_view1, folder, QStringLiteral("C1"), error)
           && savePictures(m_view2, folder, QStringLiteral("C2"), error);
}

TfrmNKTChart& NKTChart()
{
    static QPointer<TfrmNKTChart> form;
    if (!form) {
        form = new TfrmNKTChart;
        if (QCoreApplication* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, form.data(), &QObject::deleteLater);
    }
    return *form;
}

void TNKTChartHost::BuildCharts(const TNKTChartSettings& settings, const QString& folder)
{
    m_form.ApplySettings(settings);
    QString error;
    if (!m_form.BuildCharts(folder, &error))
        ShowError(error);
}

void TNKTChartHost::ShowCharts()
{
    m_form.exec();
}

} // namespace wb::project
