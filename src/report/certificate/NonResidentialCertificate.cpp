/*
 * Draws the non-residential energy certificate page by page and hands each finished picture to a
 * callback. One Run object carries the project's results, the consumption lists and the text lines
 * through the page functions, and drawing also writes to it: rows without room on pages 2 and 3
 * request the annex, hot water in a heat row is remembered for check boxes, and rows beyond the
 * annex are counted. The pages therefore have to be drawn in their order, the annex and the
 * notices last. The scales derive their step from a reference value and share one block function
 * between the pages and the notices.
 */
#include "report/certificate/NonResidentialCertificate.h"

#include "project/composition/ReportProject.h"
#include "report/certificate/CertificateText.h"
#include "report/certificate/PageHeaders.h"
#include "report/certificate/PageItems.h"
#include "report/certificate/ProjectFields.h"
#include "shell/base/Exceptions.h"
#include "shell/util/KelvoraConsts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wb::report::certificate {

using wb::project::TVarErgebnis;
using wb::project::TVarOeko;

// The distance between two tick labels of a scale with ten steps. With factor 0.3 a reference of
// 300 gives 90, so the scale ends at 900 and the reference stands at a third. NaN, infinite,
// non-positive and huge results give 0, which means no scale; the limit of 1e8 also keeps 10 ×
// step within an int.
int ScaleStep(double reference, double factor)
{
    const double s = std::nearbyint(factor * reference); // halves to even
    return std::isfinite(s) && s > 0 && s < 1e8 ? int(s) : 0;
}

// The offset of a value from the band's left end in 0.1 mm: the band is 1330 wide and ends at 10 ×
// step. Step 90 and value 300 give 1330 / 900 × 300, rounded to 443. The result is not limited to
// the band, and the value must not be NaN, as it is converted to int.
int ScalePosition(int step, double value)
{
    return step > 0 ? int(std::nearbyint(1330.0 / (10.0 * step) * value)) : 0;
}

// The top label of the share axis. Each limit is 1.2 times the maximum returned, so a bar may rise
// up to a fifth above the top label before the next scale is taken. A total of 119 becomes 120 and
// keeps 100; 120 becomes 121 and gets 200. Above 3000 the result stays 5000.
int ShareScaleMaximum(double largestTotal)
{
    const double m = std::nearbyint(largestTotal) + 1;
    if (m <= 120)
        return 100;
    if (m <= 240)
        return 200;
    if (m <= 600)
        return 500;
    if (m <= 1200)
        return 1000;
    if (m <= 3000)
        return 2500;
    return 5000;
}

namespace {

// Selects the step factor, the comparison markers and the captions in scaleBlock.
enum class Scale { Demand, Heat, Electricity };

// The state of one certificate, shared by its pages. It refers to the caller's input, which must
// outlive it, and holds copies of the project's results. DrawCertificateNWG fills the members by
// position, so moving or inserting one before area changes what the initialisers mean.
struct Run {
    const NonResidentialRun& in;
    ProjectFields pt;
    TVarErgebnis r;
    TVarOeko o;
    wb::project::TVerbrauchsDaten heat;
    wb::project::TStromVerbrauchsDaten electricity;
    QStringList lines;
    QDate issue;
    double area = 0; // A_NGF
    // annex is set by page2 and page3 when rows do not fit; hotWater is set by heatRow and read by
    // page3 and consumptionNotice.
    bool annex = false, hotWater = false;
    int lost = 0; // rows beyond the annex's room

    // The context points to the lines of this Run, so it must not outlive it. The checks are the
    // tick states by name.
    PageItemContext context(QHash<QString, bool> checks = {}) const
    {
        PageItemContext c;
        c.Lines = &lines;
        c.ResourceDir = in.ResourceDir;
        c.Checks = std::move(checks);
        return c;
    }
    void log(int level, const QString& text) const
    {
        if (in.Log)
            in.Log(level, text);
    }
    // Takes the results of the variant from the project again. Where the project returns none, the
    // earlier copy stays. The area is set from the results each time, so that figures per m² use a
    // matching pair.
    void reread()
    {
        if (const TVarErgebnis* e = in.Project->CommonResults(in.Variant))
            r = *e;
        if (const TVarOeko* e = in.Project->Economics(in.Variant))
            o = *e;
        area = r.AN;
    }
    // "--" without an area and for a figure the kernel has not computed (NaN)
    QString perArea(const char* f, double v) const { return area > 0 && !std::isnan(v) ? fmt(f, v / area) : QStringLiteral("--"); }
};

// Declared ahead because buildingData falls back on it for the carrier names.
std::vector<NwgCarrier> countedCarriers(const Run& run);

// ---------------------------------------------------------------- building block

void buildingData(CertificatePage& page, const Run& run, bool page1)
{
    const ProjectFields& pt = run.pt;
    // heating and hot-water carriers; a cooling carrier only ticks the cooling box
    bool cooling = run.in.Kernel.Cooled || run.heat.MitKuehlung;
    // The list starts with the free text of the results; the flagged carriers are appended to it
    // with commas.
    QString carriers = run.r.SonstETR.trimmed();
    const QString district = pt.text("EAW_Fernwaerme").trimmed();
    bool flagged = false;
    for (int c = 1; c <= 20; ++c) {
        const auto k = std::size_t(c);
        // The first index of Nutzung is the use (5 cooling, 1 and 3 heating and hot water), the
        // second the carrier number, counted from 1.
        if (run.o.Nutzung[5][k])
            cooling = true;
        if (!(run.o.Nutzung[1][k] || run.o.Nutzung[3][k]))
            continue;
        flagged = true;
        QString name = wb::util::KelvoraConsts::ETRNamen[c];
        // The numbers 6 to 9 are district heat. A name entered in the project replaces the
        // standard text for them.
        if (c == 6 || c == 7)
            name = district.isEmpty() ? QStringLiteral("Nah-/Fernwärme aus KWK") : district;
        else if (c == 8 || c == 9)
            name = district.isEmpty() ? QStringLiteral("Nah-/Fernwärme aus Heizwerk") : district;
        if (!carriers.isEmpty())
            carriers += QStringLiteral(", ");
        carriers += name;
    }
    // no carrier flagged for heating or hot water (nothing sets the flags from a DIN V 18599
    // balance): the kernel's carriers of heating and hot water, named as on page 2
    if (!flagged)
        for (const NwgCarrier& c : countedCarriers(run))
            if (c.Heating > 0.001 || c.HotWater > 0.001)
                carriers += (carriers.isEmpty() ? QString() : QStringLiteral(", ")) + c.Name;
    // Lueftungskonzept is a set of bits, so several boxes can be ticked: 5 ticks Lueftung1 and
    // Lueftung4. Anlass is a single number and ticks one box at most.
    const int lueftung = int(pt.num("Lueftungskonzept")), anlass = int(pt.num("Anlass"));
    DrawPageItems(page, NonResidentialBuildingItems(page1),
                  run.context({{"Lueftung1", (lueftung & 1) != 0},
                               {"Lueftung2", (lueftung & 2) != 0},
                               {"Lueftung8", (lueftung & 8) != 0},
                               {"Lueftung4", (lueftung & 4) != 0},
                               {"Kuehlung", cooling},
                               {"Anlass1", anlass == 1},
                               {"Anlass3", anlass == 3},
                               {"Anlass2", anlass == 2},
                               {"Anlass5", anlass == 5},
                               {"Anlass4", anlass == 4}}));
    page.DrawBuildingPhoto(run.in.Photo, 42, 91, 128.8, 169);
    page.DrawTextInRect(run.in.Hauptnutzung, Font::Normal, QRectF(48.2, 43.6, 77, 9));
    const auto value = [&](const QString& t, double y) { page.DrawFormText(t, Font::Normal, {48.2, y}); };
    value(pt.text("Straße") + QStringLiteral(", ") + pt.text("PLZ") + u' ' + pt.text("Ort"), 54);
    value(pt.text("Gebaeudeteil"), 59.8);
    // The building's own year field goes before the general one, which serves only when the first
    // is blank. The heat generator's year below follows the same rule.
    const QString bj = pt.text("BJGebaeude").trimmed();
    value(bj.isEmpty() ? pt.text("Baujahr") : bj, 65.6);
    const QString bjw = pt.text("BjWaermeerzeuger").trimmed();
    value(bjw.isEmpty() ? pt.text("BjAnlage") : bjw, 71.4);
    value(fmt("%.0n m²", run.area), 77.2);
    page.DrawTextInRect(carriers, Font::Normal, QRectF(48.2, 82.6, 77, 9));
    value(QStringLiteral("Art: ") + pt.text("EAWErneuerbareEnergie"), 93);
    page.DrawFormText(QStringLiteral("Verwendung: ") + pt.text("EAWErneuerbareVerwendung"), Font::Normal, {110, 93});
}

// ---------------------------------------------------------------- scale block

// The band's markers per m²: the non-residential take-back keeps them as QpZulBestand/QpZulNeubau.
double permittedExisting(const TVarErgebnis& r) { return r.qpBestand > 0 ? r.qpBestand : r.QpZulBestand; }
// A figure of zero or less counts as not set, and the kept one takes its place, just as for the
// existing building above.
double permittedNew(const TVarErgebnis& r) { return r.qpNeubau > 0 ? r.qpNeubau : r.QpZulNeubau; }

// Draws one scale with its tick labels, the comparison markers below the band and the building's
// arrow with its texts above it. Every y is relative to top (mm), so pages and notices can place
// the block anywhere. limitNew is used by the demand scale alone.
void scaleBlock(CertificatePage& page, const Run& run, double top, Scale kind, double value, double reference,
                double limitNew = 0)
{
    // Factor 0.2 puts the comparison value at the middle of the band, apart from the rounding of
    // the step; 0.3 puts the demand reference at about a third.
    const int s = ScaleStep(reference, kind == Scale::Demand ? 0.3 : 0.2);
    if (s <= 0)
        return; // no scale to place values on
    // the tick labels stay inside the band (20 to 153 mm): the first and the last would touch or
    // pass its ends
    const QFont tick = CertificateFont(Font::Large);
    for (int k = 0; k <= 10; ++k) {
        const QString t = QString::number(k * s);
        const double w = GetTextBounds(t, tick).width();
        const double x = k == 10 ? 147 : 20 + 12.7 * k;
        // x is the left edge of the label. The first moves from 20 to 20.5 mm; a last label 7 mm
        // wide moves from 147 to 145.5 mm, so that it ends at 152.5.
        page.DrawFormText(t, tick, {std::clamp(x, kBandLeft + kBandMargin, kBandRight - kBandMargin - w), top + 6.1});
    }
    const QString po3 = run.in.ResourceDir + QStringLiteral("BMP/PO3.png");
    const int arrowTop = int(std::lround((top + 15) * 10));
    if (kind == Scale::Demand) {
        const int pn = ScalePosition(s, limitNew), pb = ScalePosition(s, reference);
        // 200 is the band's left end in 0.1 mm and 18 half the picture's width, which centres the
        // marker on its value. The captions of the new-building marker run to the left and those
        // of the existing building to the right, so they stay apart while the new-building limit
        // is the lower one.
        page.DrawPngPicture(po3, 36, 103, 200 + pn - 18, arrowTop, QColorConstants::White, true);
        page.DrawFormText(QStringLiteral("EnEV-Anforderungswert"), Font::Normal, {20 + pn / 10.0 - 2.5, top + 17.5}, tfRight);
        page.DrawFormText(QStringLiteral("Neubau (Vergleichswert)"), Font::Normal, {20 + pn / 10.0 - 2.5, top + 21.5}, tfRight);
        page.DrawPngPicture(po3, 36, 103, 200 + pb - 18, arrowTop, QColorConstants::White, true);
        page.DrawFormText(QStringLiteral("EnEV-Anforderungswert"), Font::Normal, {20 + pb / 10.0 + 2.5, top + 17.5});
        page.DrawFormText(QStringLiteral("modernisierter Altbau (Vergleichswert)"), Font::Normal,
                          {20 + pb / 10.0 + 2.5, top + 21.5});
    } else {
        // The fixed place is the middle of the band: 200 + 1330 / 2 − 18 = 847.
        page.DrawPngPicture(po3, 36, 103, 847, arrowTop, QColorConstants::White, true);
        page.DrawFormText(QStringLiteral("Vergleichswert dieser Gebäudekategorie"), Font::Normal, {89, top + 17.5});
        page.DrawFormText(kind == Scale::Heat ? QStringLiteral("für Heizung und Warmwasser³") : QStringLiteral("für Strom³"),
                          Font::Normal, {89, top + 21.5});
    }
    // a value that is none (NaN: nothing recorded) has no arrow and is written "--"
    const bool known = !std::isnan(value);
    // NaN is kept away from ScalePosition. The comparison below is false for it, so p stays 0 and
    // the texts stand at the left end of the band.
    int p = known ? ScalePosition(s, value) : 0;
    if (10.0 * s < value)
        p = 1300;
    if (p < 0)
        p = 0;
    // The picture is 9 mm wide, hence the 45 to centre it, and 11 mm high: starting 11.2 mm above
    // top, it ends just above the band.
    if (known)
        page.DrawPngPicture(run.in.ResourceDir + QStringLiteral("BMP/PU2.png"), 90, 110, 200 + p - 45,
                            int(std::lround((top - 11.2) * 10)), QColorConstants::White, true);
    // From about the middle of the band on, the texts stand to the left of the arrow, since to the
    // right they would run out of the page. d is the gap to the arrow's centre in mm for that
    // case; on the other side it is 5 mm throughout.
    const bool right = p >= 650;
    const auto text = [&](const QString& t, Font f, double y, double d) {
        if (right)
            page.DrawFormText(t, f, {20 + p / 10.0 - d, y}, tfRight);
        else
            page.DrawFormText(t, f, {20 + p / 10.0 + 5, y});
    };
    const QString v = fmt("%.1n kWh/(m²a)", value);
    if (kind == Scale::Demand) {
        text(v, Font::Large, top - 5, 4.5);
        text(QStringLiteral("Primärenergiebedarf dieses Gebäudes"), Font::Large, top - 10, 4.5);
    } else {
        const bool h = kind == Scale::Heat;
        text(v, Font::Large, top - 4.3, h ? 4.5 : 5.0);
        text(QStringLiteral("(Pflichtangabe in Immobilienanzeigen)"), Font::Normal, top - 8, h ? 6.5 : 5.0);
        text(h ? QStringLiteral("Endenergieverbrauch Wärme") : QStringLiteral("Endenergieverbrauch Strom"), Font::Large,
             top - 12, h ? 4.0 : 5.0);
    }
}

// ---------------------------------------------------------------- rows

void cell(CertificatePage& page, const QString& text, double x, double y, double w, bool centred = true)
{
    page.DrawTextInRect(text, Font::Small, QRectF(x, y, w, 3),
                        centred ? int(Qt::AlignHCenter | Qt::AlignTop) : int(Qt::AlignLeft | Qt::AlignTop));
}

// Draws the heat period i (counted from 1) at y. Amounts up to 0.001 leave their cell empty
// instead of showing a zero. It changes run: a period with hot water sets hotWater, so the
// hot-water box can be ticked only after the rows are drawn.
void heatRow(CertificatePage& page, Run& run, int i, double y)
{
    const auto k = std::size_t(i);
    const auto& d = run.heat;
    cell(page, d.Bezeichnung[k], 36, y, 57, false);
    cell(page, d.Start[k].date().toString(QStringLiteral("dd.MM.yyyy")), 0, y, 17);
    cell(page, d.Ende[k].date().toString(QStringLiteral("dd.MM.yyyy")), 17, y, 17);
    cell(page, fmt("%.2n", d.fp[k]), 58, y, 14);
    if (d.Verbrauch[k] > 0.001)
        cell(page, fmt("%.0n", d.Verbrauch[k]), 72, y, 28);
    if (d.Warmwasser[k] > 0.001) {
        cell(page, fmt("%.0n", d.Warmwasser[k]), 100, y, 17);
        run.hotWater = true;
    }
    if (d.Heizung[k] > 0.001)
        cell(page, fmt("%.0n", d.Heizung[k]), 117, y, 17);
    if (d.Klimafaktor[k] > 0.001)
        cell(page, fmt("%.2f", d.Klimafaktor[k], false), 134, y, 15);
}

void electricityRow(CertificatePage& page, const Run& run, int i, double y)
{
    const auto k = std::size_t(i);
    const auto& d = run.electricity;
    // A negative Leerstand marks the period as vacancy; zero and above are ordinary electricity.
    cell(page, d.Leerstand[k] >= 0 ? QStringLiteral("Strom") : QStringLiteral("Leerstand"), 36, y, 20, false);
    cell(page, d.Start[k].date().toString(QStringLiteral("dd.MM.yyyy")), 0, y, 17);
    cell(page, d.Ende[k].date().toString(QStringLiteral("dd.MM.yyyy")), 17, y, 17);
    // The factor is the project's entry 10 for every electricity row; heat rows bring a factor of
    // their own.
    cell(page, fmt("%.2n", run.in.Project->PrimaryEnergyFactors()[10]), 58, y, 14);
    cell(page, fmt("%.0n", d.Verbrauch[k]), 149, y, 20);
}

// The counted carriers (total above 0.001 kWh/a) with their names on the certificate.
std::vector<NwgCarrier> countedCarriers(const Run& run)
{
    std::vector<NwgCarrier> out;
    const QString district = run.pt.text("EAW_Fernwaerme").trimmed();
    // The loop works on copies, so the renaming does not reach the kernel results. The order is
    // kept, because page 2 and the annex split this list by index.
    for (NwgCarrier c : run.in.Kernel.Carriers) {
        // Written as a negation so that a total of NaN is dropped as well.
        if (!(c.Total > 0.001))
            continue;
        if (c.Name.startsWith(QLatin1String("elekt")))
            c.Name = QStringLiteral("Strom");
        else if (c.Name.startsWith(QLatin1String("Nah")) || c.Name.startsWith(QLatin1String("Fern")))
            c.Name = district.isEmpty() ? QStringLiteral("Fernwärme") : district;
        out.push_back(c);
    }
    return out;
}

// A carrier's name in its cell (x 3 to 33 mm): a wider name leaves out its parenthesised
// part ("Strom (allgemeiner Strommix)": "Strom"), a name still wider is drawn narrower.
void carrierName(CertificatePage& page, const QString& name, double y)
{
    // Slightly less than the 30 mm of the cell, which leaves a gap to the next column.
    constexpr double room = 29.4;
    QFont font = CertificateFont(Font::Small);
    QString text = name;
    if (GetTextBounds(text, font).width() > room && text.indexOf(QLatin1String(" (")) > 0)
        text = text.left(text.indexOf(QLatin1String(" (")));
    const double width = GetTextBounds(text, font).width();
    // The stretch is a percentage: a name 40 mm wide gets 100 × 29.4 / 40 = 73.5, rounded down to
    // 73 so that it does not end up wider than the room. It stays at 1 or more, the smallest
    // stretch QFont accepts.
    if (width > room)
        font.setStretch(std::max(1, int(std::floor(100 * room / width))));
    page.DrawFormText(text, font, {3, y});
}

// Writes the row's figures per m² at right-aligned columns. values and xs belong together by
// index; a figure that is NaN appears as "--".
void carrierRow(CertificatePage& page, const Run& run, const NwgCarrier& c, double y)
{
    carrierName(page, c.Name, y);
    const double values[6] = {c.Heating, c.HotWater, c.Lighting, c.Ventilation, c.Cooling, c.Total};
    const double xs[6] = {53, 75, 100, 119, 144, 166};
    for (int i = 0; i < 6; ++i)
        page.DrawFormText(run.perArea("%.1n", values[i]), Font::Small, {xs[i], y}, tfRight);
}

// The zones to be listed, in their order. The count is limited to the shorter of the project's
// zone number and the zones supplied, so the index stays valid. Skipped zones take no row and no
// number.
std::vector<NwgZone> countedZones(const Run& run)
{
    std::vector<NwgZone> out;
    const int n = std::min<int>(run.r.AnzahlZonen, int(run.in.Zones.size()));
    for (int i = 0; i < n; ++i)
        if (!run.in.Zones[std::size_t(i)].Skip)
            out.push_back(run.in.Zones[std::size_t(i)]);
    return out;
}

// r is the index in the list of countedZones and is printed from 1, so the annex, starting at
// index 7, continues with number 8. Only the number and name columns differ between page 2 and the
// annex; area and share stand at the same x on both.
void zoneRow(CertificatePage& page, const Run& run, int r, const NwgZone& z, double y, double numberX, double nameX)
{
    page.DrawFormText(QString::number(r + 1), Font::Small, {numberX, y});
    page.DrawFormText(z.Name, Font::Small, {nameX, y});
    page.DrawFormText(fmt("%.1f", z.Area, false), Font::Small, {139, y});
    page.DrawFormText(run.area > 0 ? fmt("%.1f", z.Area / run.area * 100, false) : QStringLiteral("--"), Font::Small,
                      {156, y});
}

// The consumption rows in order: heat periods with a carrier, then electricity periods above 0.01 kWh.
struct ConsumptionRow {
    // Which of the two lists period refers to; the index counts from 1.
    bool heat;
    int period;
};
// page3, annexPage and consumptionOf build on this same list, so the annex continues exactly where
// page 3 stops. A heat period counts once it has a name, even with no consumption; an electricity
// period needs an amount.
std::vector<ConsumptionRow> consumptionRows(const Run& run)
{
    std::vector<ConsumptionRow> rows;
    for (int i = 1; i <= wb::project::kConsumptionRows; ++i)
        if (!run.heat.Bezeichnung[std::size_t(i)].isEmpty())
            rows.push_back({true, i});
    for (int i = 1; i <= wb::project::kConsumptionRows; ++i)
        if (run.electricity.Verbrauch[std::size_t(i)] > 0.01)
            rows.push_back({false, i});
    return rows;
}

// ---------------------------------------------------------------- pages

void page1(CertificatePage& page, Run& run)
{
    buildingData(page, run, true);
    // The value 3 stands for both and ticks owner and issuer together.
    const int erhebung = int(run.pt.num("Erhebung"));
    DrawPageItems(page, NonResidentialPageItems(1),
                  run.context({{"Bedarf", run.in.DemandCertificate()},
                               {"Verbrauch", run.in.ConsumptionCertificate()},
                               {"ErhebungEigentuemer", erhebung == 1 || erhebung == 3},
                               {"ErhebungAussteller", erhebung == 2 || erhebung == 3}}));
    page.DrawIssuerBlock(run.issue, run.in.Issuer);
}

// The two diagonals of a cross in a small check box; the callers pass y values 1.56 mm apart,
// equal to its width.
void twoLines(CertificatePage& page, double y1, double y2)
{
    page.FineLine(88.2, y1, 89.76, y2);
    page.FineLine(88.2, y2, 89.76, y1);
}

// Fills the demand page. Without a demand certificate it keeps the form texts and the empty value
// lines only and returns before any table row, so such a page never requests the annex.
void page2(CertificatePage& page, Run& run)
{
    const NonResidentialRun& in = run.in;
    const bool values = in.DemandCertificate();
    const bool newBuilding = in.Modus == 1 || in.Modus == 2;
    const std::vector<NwgCarrier> carriers = countedCarriers(run);
    const std::vector<NwgZone> zones = countedZones(run);
    // WeitereZonen is ticked from the eighth zone on, the first one without a row in the table
    // below.
    DrawPageItems(page, NonResidentialPageItems(2),
                  run.context({{"MittlereU", values && newBuilding && in.Kernel.MeanUMet},
                               {"CheckSoWS", values && newBuilding && run.pt.on("CheckSoWS")},
                               {"WeitereZonen", values && zones.size() > 7}}));
    const QString blanks(12, u' ');
    // The lines with room for values to be left blank. For a new building with demand values, the
    // figures are written at the same places further down.
    if (!values || !newBuilding) {
        page.DrawFormText(QStringLiteral("Ist-Wert") + blanks + QStringLiteral("kWh/(m²a)"), Font::Small, {3, 97.4});
        page.DrawFormText(QStringLiteral("Anforderungswert") + blanks + QStringLiteral("kWh/(m²a)"), Font::Small, {40, 97.4});
    }
    if (!values)
        return;
    const TVarErgebnis& r = run.r;
    const bool area = run.area > 0;
    const double qp = area ? r.Qp / run.area : 0;
    if (area)
        scaleBlock(page, run, 61, Scale::Demand, qp, permittedExisting(r), permittedNew(r));
    const double correction = in.Project->KorrekturfaktorVerbrauchBedarf();
    // Without an area or with a correction factor of zero there is nothing to divide by, and the
    // text shows "--".
    if (run.o.CO2 > 0.01 && run.pt.on("CheckCO"))
        page.DrawFormText(area && correction != 0 ? fmt("%.1n kg/(m²a)", run.o.CO2 / run.area / correction)
                                                  : QStringLiteral("-- kg/(m²a)"),
                          Font::Normal, {166, 44}, tfRight);
    // The monthly photovoltaic credits are taken off the electricity and added to the other final
    // energy, so both figures still sum to Qe. With Qe 100, electricity 30 and credits 5 they are
    // 75 and 25 before the division by the area.
    double credits = 0;
    for (float c : r.PVGutschriftMonat)
        credits += c;
    const QString unit = QStringLiteral(" kWh/(m²a)");
    page.DrawFormText(run.perArea("%.1n", credits + r.Qe - r.StromGesamt) + unit, Font::Large, {166, 146.2}, tfRight);
    page.DrawFormText(run.perArea("%.1n", r.StromGesamt - credits) + unit, Font::Large, {166, 152.6}, tfRight);
    if (newBuilding) {
        page.DrawFormText(area ? fmt("Ist-Wert  %.1n kWh/(m²a)", qp) : QStringLiteral("Ist-Wert  -- kWh/(m²a)"), Font::Small,
                          {3, 97.4});
        page.DrawFormText(fmt("Anforderungswert  %.1n kWh/(m²a)", r.qpZul), Font::Small, {40, 97.4});
        if (!in.Bestand || run.pt.on("PublicBuilding")) {
            // Entry 6 has its own fields on the form and is therefore left out of the measure list
            // further down.
            const auto& m7 = r.EEWaermeG[6];
            if (m7.Used) {
                // Either the 15 % variant or the one by share is filled in. For qpZul 200 the
                // first shows 0.85 × 200 = 170; the second, with Waerme 0.1, shows 10 % and 0.9 ×
                // 200 = 180.
                if (r.EnEVMinus15) {
                    page.DrawCheckCross(7, 209.5, 2.6);
                    page.DrawFormText(fmt("%.1n", 0.85 * r.qpZul), Font::Small, {63.5, 219.5}, tfRight);
                } else {
                    page.FineLine(4.4, 224.69, 5.96, 226.25);
                    page.FineLine(4.4, 226.25, 5.96, 224.69);
                    page.DrawFormText(fmt("%.1n", 100 * m7.Waerme), Font::Small, {63.5, 224.5}, tfRight);
                    page.DrawFormText(fmt("%.1n", (1 - m7.Waerme) * r.qpZul), Font::Small, {63.5, 234.5}, tfRight);
                }
            }
            int k = 0;
            // The form has three lines for measures. k counts the lines written, not the entries
            // looked at, so unused entries leave no gap; used ones after the third are not shown.
            for (int m : {0, 1, 2, 3, 4, 5, 7}) {
                const auto& measure = r.EEWaermeG[std::size_t(m)];
                if (k >= 3)
                    break;
                if (!measure.Used)
                    continue;
                const double y = 179.5 + 4.5 * k;
                page.DrawFormText(measure.Label, Font::SmallBold, {9, y});
                page.DrawFormText(fmt("%.1n", 100 * measure.Anteil), Font::Small, {74.5, y}, tfRight);
                ++k;
            }
        }
    }
    // Four carriers fit here. The fifth requests the annex, which begins at index 4; this limit
    // and the annex's start have to change together.
    for (std::size_t i = 0; i < carriers.size(); ++i) {
        if (i < 4)
            carrierRow(page, run, carriers[i], 129 + 4.0 * double(i));
        else
            run.annex = true;
    }
    // The same rule for the zones: seven rows here, and the annex begins at index 7.
    for (std::size_t i = 0; i < zones.size(); ++i) {
        if (i < 7)
            zoneRow(page, run, int(i), zones[i], 173.5 + 4.0 * double(i), 85.7, 93);
        else
            run.annex = true;
    }
    if (in.OneZone())
        twoLines(page, 97.59, 99.15);
    else
        twoLines(page, 93.89, 95.45);
    if (run.pt.text("DENAMode").trimmed() == QLatin1String("2"))
        twoLines(page, 101.29, 102.85);
    if (run.pt.on("VereinfachungNWG214"))
        twoLines(page, 104.99, 106.55);
}

// The category rows of the building use: ("Gebaeudetyp", "GTypAnteil1") … .
void buildingUse(CertificatePage& page, const Run& run)
{
    // Writes up to three use categories with their share and comparison values. The project stores
    // the ID of a category; the texts and values come from the type table, whose current record is
    // moved by locate. A blank, non-numeric or unknown ID skips the category.
    wb::shell::MemTable* t = run.in.NWGTypTabelle;
    const char* types[3] = {"Gebaeudetyp", "Gebaeudetyp2", "Gebaeudetyp3"};
    const char* shares[3] = {"GTypAnteil1", "GTypAnteil2", "GTypAnteil3"};
    for (int i = 0; i < 3; ++i) {
        const QString id = run.pt.text(types[i]).trimmed();
        if (i > 0 && id.isEmpty())
            continue;
        if (!t || !t->active() || id.isEmpty())
            continue;
        bool ok = false;
        const int key = id.toInt(&ok);
        if (!ok || !t->locate(QStringLiteral("ID"), key))
            continue;
        // The line follows from i, not from the categories drawn: if the second is skipped, the
        // third still stands at 237.5 mm and the second line stays empty.
        const double y = 229.5 + 4.0 * i;
        // A column absent from the table reads as an empty text or 0.
        const auto field = [&](const char* f) {
            const int fi = t->fieldIndex(QString::fromLatin1(f));
            return fi < 0 ? QVariant() : t->field(fi).value();
        };
        page.DrawFormText(field("EnEVText").toString(), Font::Small, {2, y});
        page.DrawFormText(QString::number(int(run.pt.num(shares[i]))) + QStringLiteral(" %"), Font::Small, {46, y});
        page.DrawFormText(fmt("%.1f", field("EVKH2").toDouble(), false), Font::Small, {63.5, y});
        page.DrawFormText(fmt("%.1f", field("EVKS2").toDouble(), false), Font::Small, {80.5, y});
    }
}

void electricalUses(CertificatePage& page, const Run& run, double y)
{
    // The project field of each use with the x of its box. The columns are the same on page 3 and
    // on the notice; only y differs.
    const std::pair<const char*, double> uses[6] = {{"VStromH", 6.2},  {"VStromWW", 38}, {"VStromL", 67},
                                                    {"VStromB", 88},   {"VStromK", 132}, {"VStromSonst", 152}};
    for (const auto& [f, x] : uses)
        if (run.pt.on(f))
            page.DrawCheckCross(x, y, 3.2);
}

// The consumption figures, NaN where no period of their kind is recorded (heat, electricity,
// primary energy).
struct Consumption {
    double heat, electricity, primary;
};
// Whether a kind is recorded is decided by its rows, not by its sum, so a recorded total of 0
// remains a figure with an arrow. The primary energy is known as soon as either kind is. The
// figures are used as they are, without division by the area.
Consumption consumptionOf(const Run& run)
{
    bool heat = false, electricity = false;
    for (const ConsumptionRow& row : consumptionRows(run))
        (row.heat ? heat : electricity) = true;
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    const TVarErgebnis& r = run.r;
    return {heat ? r.VerbrauchGesamt : none, electricity ? r.VerbrauchStrom : none,
            heat || electricity ? double(r.PrimGesamt) : none};
}

// Fills the consumption page; without a consumption certificate only the form texts are drawn and
// no row can request the annex.
void page3(CertificatePage& page, Run& run)
{
    DrawPageItems(page, NonResidentialPageItems(3), run.context());
    if (!run.in.ConsumptionCertificate())
        return;
    const TVarErgebnis& r = run.r;
    const Consumption c = consumptionOf(run);
    scaleBlock(page, run, 61, Scale::Heat, c.heat, r.VergleichWaerme);
    scaleBlock(page, run, 112, Scale::Electricity, c.electricity, r.VergleichStrom);
    page.DrawFormText(fmt("%.1n kWh/(m²a)", c.primary), Font::Large, {166, 198.5}, tfRight);
    buildingUse(page, run);
    const std::vector<ConsumptionRow> rows = consumptionRows(run);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Six rows fit. One row more is enough to request the annex, which goes on from index 6.
        if (i >= 6) {
            run.annex = true;
            break;
        }
        const double y = 173.6 + 4.0 * double(i);
        if (rows[i].heat)
            heatRow(page, run, rows[i].period, y);
        else
            electricityRow(page, run, rows[i].period, y);
    }
    electricalUses(page, run, 145);
    // Has to follow the row loop, as heatRow sets the flag there.
    if (run.hotWater)
        page.DrawCheckCross(6.2, 89, 3.2);
}

void page4(CertificatePage& page, Run& run)
{
    DrawPageItems(page, NonResidentialPageItems(4), run.context());
    page.DrawTextInRect(run.pt.text("EAWMemo2").trimmed(), Font::Normal, QRectF(74, 169, 96, 19));
    page.DrawTextInRect(run.pt.text("EAWMemo").trimmed(), Font::Normal, QRectF(3, 200, 163, 39));
    int n = 0;
    if (run.in.Modus == 4) {
        // tips and combinations only on a demand-based certificate
        n = DrawRecommendationRows(page, run.in, run.pt, run.in.Bedarfsausweis);
        // The results in run are copies; they are taken again here so that the annex and the
        // notices use what the project holds after the recommendations.
        run.reread();
    }
    // One of two boxes is crossed: the left if at least one recommendation was drawn, otherwise
    // the right.
    page.DrawCheckCross(n > 0 ? 122 : 149, 44, 3.2);
}

// Continues the three tables of pages 2 and 3. Each loop starts at the first index that had no
// room there and counts in run.lost what does not fit here either.
void annexPage(CertificatePage& page, Run& run)
{
    DrawPageItems(page, NonResidentialPageItems(6), run.context());
    const std::vector<NwgCarrier> carriers = countedCarriers(run);
    for (std::size_t r = 4; r < carriers.size(); ++r) {
        // Room for indices 4 to 13, ten carriers. With 16 carriers, the last two are counted as
        // lost.
        if (r > 13) {
            ++run.lost;
            continue;
        }
        carrierRow(page, run, carriers[r], 118 + 4.0 * double(r - 4));
    }
    const std::vector<NwgZone> zones = countedZones(run);
    for (std::size_t r = 7; r < zones.size(); ++r) {
        // Twelve zones, indices 7 to 18.
        if (r > 18) {
            ++run.lost;
            continue;
        }
        zoneRow(page, run, int(r), zones[r], 48.5 + 4.0 * double(r - 7), 3, 11);
    }
    const std::vector<ConsumptionRow> rows = consumptionRows(run);
    for (std::size_t r = 6; r < rows.size(); ++r) {
        // Fourteen periods, indices 6 to 19.
        if (r > 19) {
            ++run.lost;
            continue;
        }
        const double y = 184 + 4.0 * double(r - 6);
        if (rows[r].heat)
            heatRow(page, run, rows[r].period, y);
        else
            electricityRow(page, run, rows[r].period, y);
    }
}

// Draws the demand notice for display: building data, legend, issuer, scale and the three share
// bars. Without an area it ends after the issuer block, since the rest is per m².
void demandNotice(CertificatePage& page, Run& run)
{
    buildingData(page, run, false);
    DrawPageItems(page, NonResidentialPageItems(7), run.context());
    // Rectangles in mm; legend, labels and labelAt belong together by index.
    const std::pair<QColor, QRectF> legend[5] = {
        {QColor(0, 204, 255), QRectF(QPointF(104, 165), QPointF(164, 172.5))},
        {QColor(194, 194, 194), QRectF(QPointF(104, 174), QPointF(164, 181.5))},
        {QColor(255, 255, 0), QRectF(QPointF(104, 183), QPointF(164, 190.5))},
        {QColor(204, 204, 255), QRectF(QPointF(104, 192), QPointF(164, 199.5))},
        {QColor(255, 51, 0), QRectF(QPointF(104, 201), QPointF(164, 208.5))}};
    static const char* labels[5] = {"Kühlung einschließlich Befeuchtung", "Lüftung", "Eingebaute Beleuchtung",
                                    "Warmwasser", "Heizung"};
    static const QPointF labelAt[5] = {{108, 167.5}, {128, 176.5}, {117, 185.5}, {126, 194.5}, {130, 203.5}};
    for (int i = 0; i < 5; ++i) {
        const QRectF& r = legend[i].second;
        // RoundRect counts in 0.1 mm. Pen and fill have the same colour, so no frame is visible.
        page.RoundRect(int(std::lround(r.left() * 10)), int(std::lround(r.top() * 10)), int(std::lround(r.right() * 10)),
                       int(std::lround(r.bottom() * 10)), 20, legend[i].first, 1, &legend[i].first);
        page.DrawFormText(QString::fromUtf8(labels[i]), Font::Normal, labelAt[i]);
    }
    page.DrawIssuerBlock(run.issue, run.in.Issuer);
    const TVarErgebnis& r = run.r;
    if (!(run.area > 0))
        return;
    scaleBlock(page, run, 122, Scale::Demand, r.Qp / run.area, permittedExisting(r), permittedNew(r));
    // a share the kernel has not computed stands in the bars with nothing
    NwgKernelResults k = run.in.Kernel;
    double largest = 0;
    // k is a copy, so replacing NaN by 0 leaves the input unchanged. The replacement must come
    // before the summing, as one NaN would make the whole sum NaN. The highest of the three bars
    // sets the common axis.
    for (auto* shares : {&k.Useful, &k.Final, &k.Primary}) {
        double sum = 0;
        for (double& v : *shares) {
            if (std::isnan(v))
                v = 0;
            sum += v / run.area;
        }
        largest = std::max(largest, sum);
    }
    const int S = ShareScaleMaximum(largest);
    // Six labels 7 mm apart, which makes 35 mm for S. Every S is divisible by 5, so the integer
    // division is exact: 2500 gives 0, 500, … 2500.
    for (int i = 0; i <= 5; ++i)
        page.DrawFormText(QString::number(S / 5 * i), Font::Small, {8, 204.0 - 7 * i}, tfRight);
    // the bars read on the axis: 35 mm stand for S
    const double maximum = 5.0 * S / 6.0;
    // centres and sets match by index: useful, final and primary energy from left to right.
    const int centres[3] = {240, 510, 800};
    const std::array<double, 5>* sets[3] = {&k.Useful, &k.Final, &k.Primary};
    for (int b = 0; b < 3; ++b) {
        const auto& v = *sets[b];
        DrawEnergyShareBar(page, centres[b], maximum, v[0] / run.area, v[1] / run.area, v[2] / run.area, v[3] / run.area,
                           v[4] / run.area);
    }
}

// Draws the consumption notice for display with the same figures as page 3, at other heights. It
// lists no periods and relies on hotWater having been set by the rows drawn before it, so it has
// to come after page 3.
void consumptionNotice(CertificatePage& page, Run& run)
{
    buildingData(page, run, false);
    DrawPageItems(page, NonResidentialPageItems(8), run.context());
    const TVarErgebnis& r = run.r;
    const Consumption c = consumptionOf(run);
    scaleBlock(page, run, 122, Scale::Heat, c.heat, r.VergleichWaerme);
    scaleBlock(page, run, 166, Scale::Electricity, c.electricity, r.VergleichStrom);
    page.DrawFormText(fmt("%.1n kWh/(m²a)", c.primary), Font::Large, {166, 207.5}, tfRight);
    page.DrawIssuerBlock(run.issue, run.in.Issuer);
    electricalUses(page, run, 200);
    if (run.hotWater)
        page.DrawCheckCross(6.2, 146, 3.2);
}

} // namespace

// Draws the certificate and calls insert once per page, in page order. Project, variant, text file
// and digest are checked before the first page, so a failure there inserts nothing.
void DrawCertificateNWG(const NonResidentialRun& in, const std::function<void(const PagePicture&)>& insert)
{
    if (!in.Project)
        throw EInternException(QStringLiteral("Energieausweis ohne Projekt"));
    if (in.Variant < 0 || in.Variant > 29)
        throw EInternException(QStringLiteral("Variante %1 außerhalb des Bereichs").arg(in.Variant));
    Run run{in, ProjectFields(in.Project->ProjektTabelle()), {}, {}, {}, {}, {}, {}};
    run.lines = LoadCertificateText(in.ResourceDir + QStringLiteral("eawnwg.adb"));
    CheckCertificateText(run.lines, ShippedDigestNWG(), QStringLiteral("eawnwg.adb"));
    run.reread();
    // A missing list leaves the empty default, which yields no rows.
    if (const auto* d = in.Project->Verbrauchsliste())
        run.heat = *d;
    if (const auto* d = in.Project->Stromverbrauchsliste())
        run.electricity = *d;
    const QDate eaw = run.pt.date("EAW_Date");
    // The date entered in the project comes first, then the one supplied by the caller, and the
    // system date last.
    run.issue = eaw.isValid() ? eaw : (in.Today.isValid() ? in.Today : QDate::currentDate());
    const HeaderInputs header{run.issue, in.Draft, run.pt.text("RegNr")};
    const bool display = run.pt.on("AushangpflichtNWG");
    // The progress per page. Five pages and both notices make 7 × 1400 = 9800, the same as 5 ×
    // 1960 without notices.
    const int steps = display ? 1400 : 1960;
    // One page from label to handover. The header is drawn before the content, and Finish comes
    // before insert because it ends the recording and yields the picture.
    const auto pageOf = [&](int kind, const QString& name, const std::function<void(CertificatePage&)>& draw) {
        if (in.SetLabel)
            in.SetLabel(QStringLiteral("Energieausweis NWG ") + name);
        CertificatePage page(17000, 26000, in.Draft);
        DrawPageHeaderNWG(page, kind, header);
        draw(page);
        const PagePicture picture = page.Finish();
        if (in.StepProgress)
            in.StepProgress(steps);
        insert(picture);
    };
    pageOf(1, QStringLiteral("Seite 1"), [&](CertificatePage& p) { page1(p, run); });
    pageOf(2, QStringLiteral("Seite 2"), [&](CertificatePage& p) { page2(p, run); });
    pageOf(3, QStringLiteral("Seite 3"), [&](CertificatePage& p) { page3(p, run); });
    pageOf(4, QStringLiteral("Seite 4"), [&](CertificatePage& p) { page4(p, run); });
    pageOf(5, QStringLiteral("Seite 5"),
           [&](CertificatePage& p) { DrawPageItems(p, NonResidentialPageItems(5), run.context()); });
    // Can be decided only now, after pages 2 and 3 have placed their rows.
    if (run.annex)
        pageOf(6, QStringLiteral("Anlage"), [&](CertificatePage& p) { annexPage(p, run); });
    if (display && in.DemandCertificate())
        pageOf(7, QStringLiteral("Aushang 1"), [&](CertificatePage& p) { demandNotice(p, run); });
    if (display && in.ConsumptionCertificate())
        pageOf(8, QStringLiteral("Aushang 2"), [&](CertificatePage& p) { consumptionNotice(p, run); });
    // The count is complete only after the annex; the rows left out are reported once as a sum,
    // not one by one.
    if (run.lost > 0)
        run.log(2, QStringLiteral("Energieausweis: %1 Zeilen (Energieträger, Zonen oder Verbrauchszeiträume) passen nicht "
                                  "in die Anlage und werden nicht ausgegeben.")
                       .arg(run.lost));
}

void DrawCertificateNWG(ReportDocument& doc, const NonResidentialRun& run)
{
    // The document is changed only after the last page is drawn: if a page raises an exception,
    // InsertInto is not reached and nothing is inserted.
    PagePacker packer;
    DrawCertificateNWG(run, [&packer](const PagePicture& page) { packer.Add(page); });
    packer.InsertInto(doc);
}

} // namespace wb::report::certificate
