// Draws the pictures of the energy certificates (our own artwork after the layout of the official
// forms), one pixel per 0.1 mm of the size the pages draw them at:
//  - "skala1.png" 1330 × 150: the coloured class bar, value 0 at the left edge and 4.92 px per
//    kWh/(m²a), the colours changing at the class limits;
//  - "PU2.png" and "PO2.png" 172 × 210 (drawn 9 × 11 mm on the pages, at this size on the
//    efficiency-scale pictures): the value arrows above the bar (tip down) and below it (tip up),
//    the tip 86 px from the left;
//  - "PO3.png" 36 × 103: the slim arrow of a comparison value below the bar (tip up);
//  - "EAWV.png" 850 × 400: the comparison values of typical residential buildings on the same scale;
//  - the efficiency-scale pictures of the reports: "Skala2.png" 2100 × 700 (residential primary
//    energy, 3.95 px per kWh/(m²a) from x 200, the bar at y 360..520) with the marks "EnEV1.png"
//    (tip 408 px from the left) and "EnEV2.png" (tip at 25 px) and the arrow "PU.bmp" (tip at
//    51 px); "Skala3.png" 3500 × 1200 (the class bar from x 360 at 11.36 px per kWh/(m²a), y
//    470..660) with the non-residential marks "EnEV141.png" (tip at 808 px) and "EnEV142.png"
//    (tip at 50 px).
//
// Usage: wb_certpics <BMP folder>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// Class limits (kWh/(m²a)) and the colour at the middle of each class, "A+" … "H".
constexpr double kLimits[10] = {0, 30, 50, 75, 100, 130, 160, 200, 250, 270};
const QColor kClassColours[9] = {QColor(0, 150, 64),  QColor(60, 170, 50),  QColor(150, 200, 40),
                                 QColor(210, 225, 30), QColor(255, 230, 0),  QColor(250, 190, 0),
                                 QColor(245, 140, 0),  QColor(235, 80, 10),  QColor(220, 20, 20)};
constexpr double kPxPerValue = 1230.0 / 250.0;

QString arial()
{
    static QString family = [] {
        QString f = QStringLiteral("Arial");
        for (const char* file : {"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
                                 "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"}) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
            if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
                return QFontDatabase::applicationFontFamilies(id).first();
        }
        return f;
    }();
    return family;
}

QLinearGradient classGradient(double width)
{
    QLinearGradient g(0, 0, width, 0);
    for (int i = 0; i < 9; ++i)
        g.setColorAt(std::min(1.0, (kLimits[i] + kLimits[i + 1]) / 2 * kPxPerValue / width), kClassColours[i]);
    g.setColorAt(0, kClassColours[0]);
    g.setColorAt(1, kClassColours[8]);
    return g;
}

QImage skala()
{
    QImage img(1330, 150, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(0, 0, 1330, 150), classGradient(1330));
    return img;
}

QImage arrow(bool tipDown)
{
    QImage img(172, 210, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(172.0 / 90.0, 210.0 / 110.0);
    QPainterPath path;
    // shaft 30 wide, head 84 wide and 45 high (in the 90 × 110 of the pages); the tip in the middle
    if (tipDown) {
        path.moveTo(30, 2);
        path.lineTo(60, 2);
        path.lineTo(60, 62);
        path.lineTo(87, 62);
        path.lineTo(45, 108);
        path.lineTo(3, 62);
        path.lineTo(30, 62);
    } else {
        path.moveTo(45, 2);
        path.lineTo(87, 48);
        path.lineTo(60, 48);
        path.lineTo(60, 108);
        path.lineTo(30, 108);
        path.lineTo(30, 48);
        path.lineTo(3, 48);
    }
    path.closeSubpath();
    p.setPen(QPen(Qt::black, 3));
    p.setBrush(QColor(60, 60, 60));
    p.drawPath(path);
    return img;
}

QFont arialPx(int px, bool bold = false)
{
    QFont f(arial());
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// A mark of a requirement value: a slim up arrow whose tip lies at tipX, its label beside it.
QImage mark(int width, int height, int tipX, const QString& line1, const QString& line2, int textPx)
{
    QImage img(width, height, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const int shaft = std::max(4, width / 80);
    QPainterPath path;
    path.moveTo(tipX, 1);
    path.lineTo(tipX + 3 * shaft, 4 * shaft);
    path.lineTo(tipX + shaft / 2, 4 * shaft);
    path.lineTo(tipX + shaft / 2, height - 2);
    path.lineTo(tipX - shaft / 2, height - 2);
    path.lineTo(tipX - shaft / 2, 4 * shaft);
    path.lineTo(tipX - 3 * shaft, 4 * shaft);
    path.closeSubpath();
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::black);
    p.drawPath(path);
    p.setFont(arialPx(textPx));
    const QFontMetrics fm(p.font());
    const bool left = tipX > width / 2; // the label left of the tip
    const int gap = 4 * shaft;
    for (int i = 0; i < 2; ++i) {
        const QString& t = i == 0 ? line1 : line2;
        const int y = height / 2 + i * (textPx + textPx / 4);
        const int x = left ? tipX - gap - fm.horizontalAdvance(t) : tipX + gap;
        p.drawText(QPoint(x, y), t);
    }
    return img;
}

QImage bar(int width, int height, double x0, double pxPerValue, int barTop, int barBottom, double valueEnd)
{
    QImage img(width, height, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QLinearGradient g(x0, 0, x0 + valueEnd * pxPerValue, 0);
    for (int i = 0; i < 9; ++i)
        g.setColorAt(std::min(1.0, (kLimits[i] + kLimits[i + 1]) / 2 / valueEnd), kClassColours[i]);
    g.setColorAt(0, kClassColours[0]);
    g.setColorAt(1, kClassColours[8]);
    p.fillRect(QRectF(x0, barTop, valueEnd * pxPerValue, barBottom - barTop), g);
    return img;
}

// The residential primary-energy scale: 0..450 kWh/(m²a) at 3.95 px from x 200, labelled every 50
// inside the bar's foot.
QImage primaryScale()
{
    QImage img = bar(2100, 700, 200, 3.95, 360, 520, 450);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(arialPx(40));
    p.setPen(Qt::black);
    for (int v = 0; v <= 400; v += 50) {
        const double x = 200 + 3.95 * v;
        p.drawLine(QPointF(x, 470), QPointF(x, 520));
        p.drawText(QPointF(x + 6, 510), QString::number(v));
    }
    return img;
}

QImage pu()
{
    QImage img(102, 120, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(36, 2);
    path.lineTo(66, 2);
    path.lineTo(66, 66);
    path.lineTo(96, 66);
    path.lineTo(51, 118);
    path.lineTo(6, 66);
    path.lineTo(36, 66);
    path.closeSubpath();
    p.setPen(QPen(Qt::black, 3));
    p.setBrush(QColor(60, 60, 60));
    p.drawPath(path);
    return img;
}

QImage slimArrow()
{
    QImage img(36, 103, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(18, 1);
    path.lineTo(35, 30);
    path.lineTo(23, 30);
    path.lineTo(23, 102);
    path.lineTo(13, 102);
    path.lineTo(13, 30);
    path.lineTo(1, 30);
    path.closeSubpath();
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(path);
    return img;
}

QImage comparison()
{
    // Typical final energy of residential buildings, as the official form orders them
    // (positions of our layout, kWh/(m²a)).
    struct Entry {
        double value;
        const char16_t* text;
    };
    const Entry entries[] = {{15, u"Passivhaus"},
                             {45, u"MFH Neubau"},
                             {60, u"EFH Neubau"},
                             {90, u"EFH energetisch gut modernisiert"},
                             {160, u"Durchschnitt Wohngebäudebestand"},
                             {210, u"MFH energetisch nicht wesentlich modernisiert"},
                             {255, u"EFH energetisch nicht wesentlich modernisiert"}};
    QImage img(850, 400, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // the scale: 0..270 over 800 px from x 25, a narrow class bar at the foot
    const double x0 = 25, w = 800, scale = w / 270.0;
    QLinearGradient g(x0, 0, x0 + w, 0);
    for (int i = 0; i < 9; ++i)
        g.setColorAt((kLimits[i] + kLimits[i + 1]) / 2 / 270.0, kClassColours[i]);
    g.setColorAt(0, kClassColours[0]);
    g.setColorAt(1, kClassColours[8]);
    p.fillRect(QRectF(x0, 330, w, 30), g);
    QFont f(arial());
    f.setPixelSize(24);
    p.setFont(f);
    p.setPen(Qt::black);
    for (int v = 0; v <= 250; v += 50) {
        const double x = x0 + v * scale;
        p.drawLine(QPointF(x, 360), QPointF(x, 368));
        p.drawText(QRectF(x - 40, 368, 80, 30), Qt::AlignHCenter | Qt::AlignTop, QString::number(v));
    }
    // each entry: a marker line from its text down to the bar, then the texts on white over the
    // lines of the others
    f.setPixelSize(22);
    p.setFont(f);
    const int n = int(std::size(entries));
    QRectF boxes[std::size(entries)];
    for (int i = 0; i < n; ++i) {
        const double x = x0 + entries[i].value * scale;
        const double y = 20 + 42.0 * i;
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(QPointF(x, y + 14), QPointF(x, 330));
        const QString t = QString::fromUtf16(entries[i].text);
        const double tw = p.fontMetrics().horizontalAdvance(t);
        const bool left = x + 8 + tw > x0 + w;
        boxes[i] = QRectF(left ? x - 8 - tw : x + 8, y, tw, 28);
    }
    for (int i = 0; i < n; ++i) {
        p.fillRect(boxes[i].adjusted(-3, 0, 3, 0), Qt::white);
        p.setPen(Qt::black);
        p.drawText(boxes[i], Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf16(entries[i].text));
    }
    return img;
}

bool save(const QImage& img, const QDir& dir, const char* name)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    if (!img.save(path, QString::fromLatin1(name).endsWith(QLatin1String(".bmp")) ? "BMP" : "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: wb_certpics <BMP folder>\n");
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral(".")))
        return 1;
    const bool ok = save(skala(), dir, "skala1.png") && save(arrow(true), dir, "PU2.png")
        && save(arrow(false), dir, "PO2.png") && save(slimArrow(), dir, "PO3.png") && save(comparison(), dir, "EAWV.png")
        && save(primaryScale(), dir, "Skala2.png")
        && save(mark(420, 130, 408, QStringLiteral("EnEV-Anforderungswert"), QStringLiteral("Neubau"), 36), dir, "EnEV1.png")
        && save(mark(480, 130, 25, QStringLiteral("EnEV-Anforderungswert"), QStringLiteral("modernisierter Altbau"), 36), dir,
                "EnEV2.png")
        && save(pu(), dir, "PU.bmp") && save(bar(3500, 1200, 360, 2840.0 / 250, 470, 660, 270), dir, "Skala3.png")
        && save(mark(830, 200, 808, QStringLiteral("EnEV-Anforderungswert"), QStringLiteral("Neubau (Vergleichswert)"), 60),
                dir, "EnEV141.png")
        && save(mark(830, 200, 50, QStringLiteral("EnEV-Anforderungswert"),
                     QStringLiteral("modernisierter Altbau (Vergleichswert)"), 60),
                dir, "EnEV142.png");
    return ok ? 0 : 1;
}
