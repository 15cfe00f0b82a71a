#include "report/certificate/PageHeaders.h"

#include <cmath>

namespace wb::report::certificate {

QDate ValidityDate(const QDate& issueDate)
{
    // QDate::addYears moves 29 February to 28 February of a common year.
    return issueDate.addYears(10);
}

namespace {

void header(CertificatePage& page, int kind, bool residential, const HeaderInputs& in)
{
    page.RoundRect(5, 5, 1695, 200, 55, kFrameColour, 10, &QColorConstants::White);
    if (kind >= 1 && kind <= 6) {
        page.RoundRect(5, 230, 1565, 320, 55, kBandColour, 10, &kBandColour);
        page.Painter().setPen(QPen(kFrameColour, 100));
        page.Painter().setBrush(kBandColour);
        page.Painter().drawEllipse(QRectF(QPointF(16050, 2300), QPointF(16950, 3200)));
        page.Painter().setBrush(Qt::NoBrush);
        page.DrawFormText(QString::number(kind), Font::Section, {164.2, 25.7});
    } else if (kind == 7 || kind == 8) {
        page.RoundRect(5, 230, 1415, 320, 55, kBandColour, 10, &kBandColour);
        page.RoundRect(1450, 230, 1695, 320, 55, kBandColour, 10, &kBandColour);
        page.DrawFormText(QStringLiteral("Aushang"), Font::Section, {148, 25.6});
    }
    page.DrawFormText(QStringLiteral("ENERGIEAUSWEIS"), Font::Title, {5, 5});
    page.DrawFormText(residential ? QStringLiteral("für Wohngebäude") : QStringLiteral("für Nichtwohngebäude"),
                      Font::Section, {112, 10.4});
    page.DrawFormText(QStringLiteral("gemäß den §§16 ff. der Energieeinsparverordnung (EnEV) vom  18.11.2013"),
                      Font::Normal, {5, 15.5});
    page.DrawFormText(QStringLiteral("1"), Font::Mark, residential ? QPointF(96.2, 15.3) : QPointF(95, 15.4));
    switch (kind) {
    case 1:
    case 7:
    case 8:
        page.DrawFormText(QStringLiteral("Gültig bis: ") + ValidityDate(in.IssueDate).toString(QStringLiteral("dd.MM.yyyy")),
                          Font::Bold, {3, 24});
        break;
    case 2: page.DrawFormText(QStringLiteral("Berechneter Energiebedarf des Gebäudes"), Font::Section, {3, 27.4}); break;
    case 3: page.DrawFormText(QStringLiteral("Erfasster Energieverbrauch des Gebäudes"), Font::Section, {3, 27.4}); break;
    case 4: page.DrawFormText(QStringLiteral("Empfehlungen des Ausstellers"), Font::Section, {3, 27.4}); break;
    case 5: page.DrawFormText(QStringLiteral("Erläuterungen"), Font::Section, {3, 27.4}); break;
    case 6: page.DrawFormText(QStringLiteral("Anlage"), Font::Section, {3, 27.4}); break;
    default: break;
    }
    const bool box = (kind >= 1 && kind <= 4) || (kind == 6 && !residential) || kind == 7 || kind == 8;
    if (!box)
        return;
    const double x = (kind == 7 || kind == 8) ? 81 : 96;
    page.DrawFormText(QStringLiteral("Registriernummer"), Font::Bold, {x, 24});
    page.DrawFormText(QStringLiteral("2"), Font::Mark, {x + 28, 23.8});
    page.DrawFormText(QStringLiteral("(oder: \"Registriernummer wurde beantragt am...\")"), Font::Small, {x, 28.5});
    if (!in.Draft)
        page.DrawFormText(in.RegNr, Font::Bold, {(kind == 7 || kind == 8) ? 112.0 : 127.0, 24});
}

} // namespace

void DrawPageHeaderWG(CertificatePage& page, int pageNo, const HeaderInputs& in) { header(page, pageNo, true, in); }

void DrawPageHeaderNWG(CertificatePage& page, int kind, const HeaderInputs& in) { header(page, kind, false, in); }

RecommendationFigures FormatRecommendationFigures(double years, double costPerKWh)
{
    RecommendationFigures r;
    if (years > 0.1)
        r.Years = QString::asprintf("%.0f Jahre", years);
    if (std::fabs(costPerKWh) > 0.001)
        r.Cost = QString::asprintf("%.0f Ct/kWh", costPerKWh * 100);
    return r;
}

void DrawEnergyShareBar(CertificatePage& page, int centreX, double maximum, double s1, double s2, double s3, double s4,
                        double s5)
{
    if (!(maximum > 0))
        return;
    const double t = 350.0 / (maximum / 5 * 6);
    const double sums[5] = {s1 + s2 + s3 + s4 + s5, s1 + s2 + s3 + s4, s1 + s2 + s3, s1 + s2, s1};
    const QColor colours[5] = {QColor(0, 204, 255), QColor(194, 194, 194), QColor(255, 255, 0), QColor(204, 204, 255),
                               QColor(255, 51, 0)};
    PageRecorder& p = page.Painter();
    for (int i = 0; i < 5; ++i) {
        const double top = 2050 - t * sums[i];
        p.setPen(QPen(colours[i], 10));
        p.setBrush(colours[i]);
        p.drawRect(QRectF(QPointF((centreX - 50) * 10.0, top * 10), QPointF((centreX + 50) * 10.0, 20500)));
    }
    p.setBrush(Qt::white);
}

} // namespace wb::report::certificate
