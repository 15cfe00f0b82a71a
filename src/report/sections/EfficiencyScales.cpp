#include "report/sections/EfficiencyScales.h"

#include "report/engine/ReportDocument.h"
#include "report/engine/TfrmAusgabe.h"
#include "shell/base/Exceptions.h"
#include "shell/base/ResourcePaths.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>
#include <cmath>

namespace wb::report::sections {

namespace {

constexpr double kBounds[10] = {0, 30, 50, 75, 100, 130, 160, 200, 250, 270};
const char* const kClasses[9] = {"A+", "A", "B", "C", "D", "E", "F", "G", "H"};

int rnd(double x) { return int(std::nearbyint(x)); } // halves to even

QString arial()
{
    static const QString family = [] {
        for (const char* file : {"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
                                 "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"}) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
            if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty()) {
                for (const char* bold : {"/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
                                         "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"})
                    QFontDatabase::addApplicationFont(QString::fromLatin1(bold));
                return QFontDatabase::applicationFontFamilies(id).first();
            }
        }
        return QStringLiteral("Arial");
    }();
    return family;
}

// The pictures decoded once while their files stay the same.
QImage load(const ScaleInputs& in, const char* name)
{
    const QString file = in.resourceDir + QStringLiteral("BMP/") + QString::fromLatin1(name);
    const QFileInfo info(file);
    const QString key = info.absoluteFilePath() + QChar(1) + QString::number(info.lastModified().toMSecsSinceEpoch())
        + QChar(1) + QString::number(info.size());
    static thread_local QHash<QString, QImage> cache;
    const auto hit = info.exists() ? cache.constFind(key) : cache.constEnd();
    if (hit != cache.constEnd())
        return *hit;
    QImageReader reader(file);
    QImage img = reader.read();
    if (img.isNull())
        throw EGUIException(QStringLiteral("Die Grafik \"%1\" kann nicht gelesen werden.").arg(file));
    if (cache.size() > 32)
        cache.clear();
    cache.insert(key, img);
    return img;
}

enum class Align { Left, Right, Centre };

// Texts in Arial of a pixel height on the baseline, with a transparent background.
class Canvas {
public:
    Canvas(const ScaleInputs& in, const char* background) : m_in(in), m_img(load(in, background).convertToFormat(QImage::Format_RGB32))
    {
        m_p.begin(&m_img);
        m_p.setRenderHint(QPainter::Antialiasing);
        m_p.setRenderHint(QPainter::TextAntialiasing);
        font(80);
    }
    QImage finish()
    {
        m_p.end();
        return m_img;
    }
    void font(int height, bool bold = false)
    {
        QFont f(arial());
        f.setPixelSize(height);
        f.setBold(bold);
        m_p.setFont(f);
    }
    void text(const QString& t, int x, int y, Align a = Align::Left)
    {
        const double w = QFontMetricsF(m_p.font()).horizontalAdvance(t);
        const double x0 = a == Align::Left ? x : a == Align::Right ? x - w : x - w / 2;
        m_p.setPen(Qt::black);
        m_p.drawText(QPointF(x0, y), t);
    }
    void picture(const char* name, int x, int y) { m_p.drawImage(QPoint(x, y), load(m_in, name)); }
    void line(int x1, int y1, int x2, int y2, int width)
    {
        m_p.setPen(QPen(Qt::black, width));
        m_p.drawLine(x1, y1, x2, y2);
    }

private:
    const ScaleInputs& m_in;
    QImage m_img;
    QPainter m_p;
};

QString kwh(double v) { return FormatText(QStringLiteral("%.1f kWh/(m²a)"), {v}, false); }

double perArea(const ScaleInputs& in, double v) { return in.area > 0 ? v / in.area : 0; }

// The residential class band with the final-energy demand.
void classBand(Canvas& c, double value, int lineWidth)
{
    for (int i = 0; i < 9; ++i) {
        const double lo = kBounds[i], hi = kBounds[i + 1];
        const bool mine = lo <= value && value < hi;
        c.font(mine ? 150 : 110);
        c.text(QString::fromLatin1(kClasses[i]), rnd((lo + (hi - lo) / 2) * 2840 / 250) + 360, 626, Align::Centre);
        if (i < 8) {
            const int x = rnd(hi * 2840 / 250) + 360;
            c.line(x, 518, x, 643, lineWidth);
        }
    }
    c.font(100);
    for (int i = 0; i <= 9; ++i)
        c.text(QString::number(25 * i), rnd(i * 284.0) + 360, 738, Align::Centre);
    c.text(QStringLiteral(">250"), 3300, 738, Align::Centre);
}

// The residential arrow with its value and label.
void residentialArrow(Canvas& c, const char* picture, double value, double factor, int y, int valueY,
                      const QString& label, int labelY)
{
    const int e = ResidentialArrow(value, factor);
    c.picture(picture, e + 274, y);
    const bool right = e >= 1537;
    c.text(kwh(value), right ? e + 268 : e + 452, valueY, right ? Align::Right : Align::Left);
    c.text(label, right ? e + 268 : e + 452, labelY, right ? Align::Right : Align::Left);
}

// The non-residential ticks of a full scale F = 10 s.
void nonResidentialScale(Canvas& c, int s)
{
    c.font(100);
    c.text(QStringLiteral("0"), 370, 745, Align::Centre);
    if (s <= 0)
        return;
    for (int i = 1; i <= 9; ++i)
        c.text(QString::number(s * i), 302 * i + 370, 745, Align::Centre);
    c.text(QStringLiteral(">") + QString::number(10 * s), 3390, 745, Align::Centre);
}

void nonResidentialArrow(Canvas& c, const char* picture, double d, int fullScale, int y, int valueY, const QString& label,
                         int labelY)
{
    if (fullScale <= 0)
        return;
    const int v = NonResidentialArrow(d, fullScale);
    c.picture(picture, v + 284, y);
    c.font(80);
    const bool right = v >= 1700;
    c.text(kwh(d), right ? v + 278 : v + 462, valueY, right ? Align::Right : Align::Left);
    c.text(label, right ? v + 278 : v + 462, labelY, right ? Align::Right : Align::Left);
}

ScaleInputs inputsOf(TfrmAusgabe& frm, int variant)
{
    ScaleInputs in;
    in.resourceDir = frm.Env().ResourceDir.isEmpty() ? wb::resourceDir() : frm.Env().ResourceDir;
    if (!frm.FProjekt)
        return in;
    in.residential = frm.FProjekt->ProjectKind() != 2;
    if (const auto* r = frm.FProjekt->CommonResults(variant)) {
        in.area = r->AN;
        in.Qp = r->Qp;
        in.Qe = r->Qe;
        in.requirement = r->qpNeubau;
        in.comparison = r->qpBestand;
    }
    return in;
}

void insert(TfrmAusgabe& frm, const EncodedScale& pic)
{
    frm.InsertPicturePng(pic.png, pic.pixels, true, CmToTwips(17), 0, pic.image);
    frm.GotoDocumentEnd();
    frm.NewParagraph();
    frm.GotoDocumentEnd();
}

const QString kTitle48 = QStringLiteral("Primärenergiebedarf \"Gesamtenergieeffizienz\"");

} // namespace

int ResidentialArrow(double value, double factor)
{
    const int e = rnd(value * factor);
    if (e > 2840)
        return 2940;
    return e < 0 ? 0 : e;
}

int NonResidentialArrow(double d, int F)
{
    if (F <= 0)
        return 0;
    if (d > F)
        return 2840;
    const int v = rnd(3020.0 / F * d);
    return v < 0 ? 0 : v;
}

int PrimaryArrow48(double value) { return std::min(rnd(3.95 * value), 1780); }

QImage PrimaryEnergyScaleImage(const ScaleInputs& in)
{
    const double d = perArea(in, in.Qp);
    if (in.residential) {
        Canvas c(in, "Skala2.png");
        c.picture("EnEV1.png", rnd(3.95 * in.requirement) - 208, 546);
        c.picture("EnEV2.png", rnd(3.95 * in.requirement * 1.4) + 175, 546);
        if (in.area > 0) {
            const int g = PrimaryArrow48(d);
            c.picture("PU.bmp", g + 149, 229);
            c.font(50);
            const bool right = g >= 900;
            c.text(QStringLiteral("Dieses Gebäude:"), right ? g + 134 : g + 254, 265, right ? Align::Right : Align::Left);
            c.text(kwh(d), right ? g + 134 : g + 254, 305, right ? Align::Right : Align::Left);
        }
        c.font(60, true);
        c.text(kTitle48, 50, 50);
        return c.finish();
    }
    Canvas c(in, "Skala3.png");
    const int s = rnd(0.3 * in.comparison);
    nonResidentialScale(c, s);
    const int F = 10 * s;
    if (F > 0) {
        const double p = 3020.0 / F;
        c.picture("EnEV141.png", rnd(p * in.requirement) - 438, 894);
        c.picture("EnEV142.png", rnd(p * in.comparison) + 320, 894);
        if (in.area > 0)
            nonResidentialArrow(c, "PU2.png", d, F, 247, 427, QStringLiteral("Primärenergiebedarf dieses Gebäudes"), 337);
    }
    c.font(110, true);
    c.text(kTitle48, 100, 100);
    return c.finish();
}

QImage FinalEnergyScaleImage(const ScaleInputs& in)
{
    const double d = perArea(in, in.Qe);
    Canvas c(in, "Skala3.png");
    const QString label = QStringLiteral("Endenergiebedarf dieses Gebäudes");
    if (in.residential) {
        c.font(80);
        if (in.area > 0)
            residentialArrow(c, "PU2.png", d, 11.36, 247, 427, label, 337);
        classBand(c, in.area > 0 ? d : -1, 1);
    } else {
        const int s = 5 * rnd(2 * d / 50);
        nonResidentialScale(c, s);
        if (in.area > 0)
            nonResidentialArrow(c, "PU2.png", d, 10 * s, 247, 427, label, 337);
    }
    c.font(110, true);
    c.text(QStringLiteral("Endenergiebedarf"), 100, 100);
    return c.finish();
}

QImage FinalAndPrimaryEnergyScaleImage(const ScaleInputs& in)
{
    const double dE = perArea(in, in.Qe), dP = perArea(in, in.Qp);
    Canvas c(in, "Skala3.png");
    if (in.residential) {
        c.font(80);
        if (in.area > 0)
            residentialArrow(c, "PU2.png", dE, 11.36, 247, 427, QStringLiteral("Endenergiebedarf dieses Gebäudes"), 337);
        classBand(c, in.area > 0 ? dE : -1, 6);
        c.font(80);
        if (in.area > 0)
            residentialArrow(c, "PO2.png", dP, 11.512, 884, 1028, QStringLiteral("Primärenergiebedarf dieses Gebäudes"),
                             1118);
    } else {
        const int s = rnd(0.3 * in.comparison);
        nonResidentialScale(c, s);
        if (in.area > 0) {
            nonResidentialArrow(c, "PO2.png", dE, 10 * s, 884, 1028, QStringLiteral("Endenergiebedarf dieses Gebäudes"), 1118);
            nonResidentialArrow(c, "PU2.png", dP, 10 * s, 247, 427, QStringLiteral("Primärenergiebedarf dieses Gebäudes"), 337);
        }
    }
    c.font(110, true);
    c.text(QStringLiteral("Endenergiebedarf und Primärenergiebedarf"), 100, 100);
    return c.finish();
}

EncodedScale EncodedScalePicture(int form, const ScaleInputs& in)
{
    QImage (*draw)(const ScaleInputs&) = form == 48 ? &PrimaryEnergyScaleImage
                                         : form == 53 ? &FinalEnergyScaleImage
                                         : form == 54 ? &FinalAndPrimaryEnergyScaleImage : nullptr;
    if (!draw)
        throw EInternException(QStringLiteral("Keine Effizienzskala für das Formular %1").arg(form));
    // the inputs bit for bit and the state of every picture file a scale may draw
    QByteArray key = QByteArray::number(form) + char(in.residential ? 1 : 0);
    for (const double v : {in.area, in.Qp, in.Qe, in.requirement, in.comparison})
        key.append(reinterpret_cast<const char*>(&v), sizeof v);
    key += in.resourceDir.toUtf8();
    for (const char* name : {"Skala2.png", "Skala3.png", "PU.bmp", "PU2.png", "PO2.png", "EnEV1.png", "EnEV2.png",
                             "EnEV141.png", "EnEV142.png"}) {
        const QFileInfo info(in.resourceDir + QStringLiteral("BMP/") + QString::fromLatin1(name));
        key += char(2) + QByteArray::number(info.exists() ? info.lastModified().toMSecsSinceEpoch() : -1) + char(3)
            + QByteArray::number(info.exists() ? info.size() : -1);
    }
    static thread_local QHash<QByteArray, EncodedScale> cache;
    // the decoded images (up to 17 MB each) only of the scales used last
    static thread_local QList<QByteArray> withImage;
    const auto used = [&](const QByteArray& k) {
        withImage.removeOne(k);
        withImage.append(k);
        if (withImage.size() > 3)
            cache[withImage.takeFirst()].image = QImage();
    };
    if (const auto hit = cache.constFind(key); hit != cache.constEnd()) {
        const EncodedScale out = *hit;
        if (!out.image.isNull())
            used(key);
        return out;
    }
    const QImage img = draw(in);
    EncodedScale out;
    out.pixels = img.size();
    out.image = wb::shell::richtext::RichDocument::asDecodedPng(img);
    QBuffer buf(&out.png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    if (cache.size() >= 16) {
        cache.clear();
        withImage.clear();
    }
    cache.insert(key, out);
    used(key);
    return out;
}

void DrawPrimaryEnergyScale(TfrmAusgabe& frm, int variant, qint64)
{
    insert(frm, EncodedScalePicture(48, inputsOf(frm, variant)));
}

void DrawFinalEnergyScale(TfrmAusgabe& frm, int variant, qint64)
{
    insert(frm, EncodedScalePicture(53, inputsOf(frm, variant)));
}

void DrawFinalAndPrimaryEnergyScale(TfrmAusgabe& frm, int variant, qint64)
{
    insert(frm, EncodedScalePicture(54, inputsOf(frm, variant)));
}

} // namespace wb::report::sections
