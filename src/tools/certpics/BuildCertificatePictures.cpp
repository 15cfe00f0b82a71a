// Draws the pictures of the energy certificates (our own artwork after the layout of the official
// forms), one pixel per 0.1 mm of the size the pages draw them at:
//  - "skala1.png" 1330 × 150: the coloured class bar, value 0 at the left edge and 4.92 px per
//    kWh/(m²a), the colours changing at the class limits;
//  - "PU2.png" and "PO2.png" 90 × 110: the value arrows above the bar (tip down) and below it (tip up);
//  - "PO3.png" 36 × 103: the slim arrow of a comparison value below the bar (tip up);
//  - "EAWV.png" 850 × 400: the comparison values of typical residential buildings on the same scale.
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
    QImage img(90, 110, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // shaft 30 wide, head 84 wide and 45 high; the tip in the middle of the picture's width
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
    if (!img.save(path, "PNG")) {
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
        && save(arrow(false), dir, "PO2.png") && save(slimArrow(), dir, "PO3.png") && save(comparison(), dir, "EAWV.png");
    return ok ? 0 : 1;
}
