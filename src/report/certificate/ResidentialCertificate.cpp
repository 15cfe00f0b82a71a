#include "report/certificate/ResidentialCertificate.h"

#include "project/composition/ReportProject.h"
#include "report/certificate/CertificateText.h"
#include "report/certificate/PageHeaders.h"
#include "report/certificate/PageItems.h"
#include "report/certificate/ProjectFields.h"
#include "report/engine/ReportDocument.h"
#include "shell/util/KelvoraConsts.h"

#include <algorithm>
#include <cmath>

namespace wb::report::certificate {

using wb::project::TVarErgebnis;
using wb::project::TVarOeko;

namespace {


struct Run {
    const CertificateRun& in;
    ProjectFields pt;
    TVarErgebnis r;
    TVarOeko o;
    wb::project::TVerbrauchsDaten consumption;
    QStringList lines;
    QDate issue;
    double an = 0;

    PageItemContext context(QHash<QString, bool> checks) const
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
    void reread()
    {
        if (const TVarErgebnis* e = in.Project->CommonResults(in.Variant))
            r = *e;
        if (const TVarOeko* e = in.Project->Economics(in.Variant))
            o = *e;
        an = r.AN;
    }
};

// The carriers for heating and hot water (and cooling, which also sets the indicator).
QString carrierText(const Run& run, bool& cooling)
{
    QString text = run.r.SonstETR.trimmed();
    const QString district = run.pt.text("EAW_Fernwaerme").trimmed();
    for (int c = 1; c <= 20; ++c) {
        const auto k = std::size_t(c);
        if (run.o.Nutzung[5][k])
            cooling = true;
        if (!(run.o.Nutzung[1][k] || run.o.Nutzung[3][k] || run.o.Nutzung[5][k]))
            continue;
        QString name = wb::util::KelvoraConsts::ETRNamen[c];
        if (c == 6 || c == 7)
            name = district.isEmpty() ? QStringLiteral("Nah-/Fernwärme aus KWK") : district;
        else if (c == 8 || c == 9)
            name = district.isEmpty() ? QStringLiteral("Nah-/Fernwärme aus Heizwerk") : district;
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += name;
    }
    return text;
}

void page1(CertificatePage& page, const Run& run)
{
    const ProjectFields& pt = run.pt;
    bool cooling = run.consumption.MitKuehlung;
    const QString carriers = carrierText(run, cooling);
    const int lueftung = int(pt.num("Lueftungskonzept"));
    const int anlass = int(pt.num("Anlass"));
    const int erhebung = int(pt.num("Erhebung"));
    DrawPageItems(page, ResidentialPageItems(1),
                  run.context({{"ANausWohnflaeche", run.r.ANausWohnflaeche},
                               {"Lueftung1", (lueftung & 1) != 0},
                               {"Lueftung2", (lueftung & 2) != 0},
                               {"Lueftung8", (lueftung & 8) != 0},
                               {"Lueftung4", (lueftung & 4) != 0},
                               {"Kuehlung", cooling},
                               {"Anlass1", anlass == 1},
                               {"Anlass3", anlass == 3},
                               {"Anlass2", anlass == 2},
                               {"Anlass4", anlass == 4},
                               {"Bedarf", run.in.DemandCertificate()},
                               {"Verbrauch", run.in.ConsumptionCertificate()},
                               {"ErhebungEigentuemer", erhebung == 1 || erhebung == 3},
                               {"ErhebungAussteller", erhebung == 2 || erhebung == 3}}));
    page.DrawBuildingPhoto(run.in.Photo, 42, 92.6, 128.8, 169);
    const auto value = [&](const QString& t, double y) { page.DrawFormText(t, Font::Normal, {48.2, y}); };
    value(pt.text("Gebaeudetyp"), 44);
    value(pt.text("Straße") + QStringLiteral(", ") + pt.text("PLZ") + u' ' + pt.text("Ort"), 49.8);
    value(pt.text("Gebaeudeteil"), 55.6);
    const QString bj = pt.text("BJGebaeude").trimmed();
    value(bj.isEmpty() ? pt.text("Baujahr") : bj, 61.4);
    const QString bjw = pt.text("BjWaermeerzeuger").trimmed();
    value(bjw.isEmpty() ? pt.text("BjAnlage") : bjw, 67.2);
    value(pt.text("AnzWE"), 73);
    value(fmt("%.0n m²", run.an), 78.8);
    page.DrawTextInRect(carriers, Font::Normal, QRectF(48.2, 83.2, 79.2, 9));
    value(QStringLiteral("Art: ") + pt.text("EAWErneuerbareEnergie"), 94.6);
    page.DrawFormText(QStringLiteral("Verwendung: ") + pt.text("EAWErneuerbareVerwendung"), Font::Normal, {110, 94.6});
    page.DrawIssuerBlock(run.issue, run.in.Issuer);
}

// A value arrow over or under the scale with its two texts: left of the middle the texts stand
// right of the arrow, from the middle on they end left of it.
void valueArrow(CertificatePage& page, const Run& run, const char* picture, int top, double value, const char* title,
                double titleY, double valueY)
{
    const int p = ArrowPosition(value);
    page.DrawPngPicture(run.in.ResourceDir + QString::fromLatin1(picture), 90, 110, p + 155, top, QColorConstants::White,
                        true);
    const QString t = QString::fromUtf8(title), v = fmt("%.1n kWh/(m²a)", value);
    if (p < 650) {
        page.DrawFormText(t, Font::Large, {p / 10.0 + 25, titleY});
        page.DrawFormText(v, Font::Large, {p / 10.0 + 25, valueY});
    } else {
        page.DrawFormText(t, Font::Large, {p / 10.0 + 15.5, titleY}, tfRight);
        page.DrawFormText(v, Font::Large, {p / 10.0 + 15.5, valueY}, tfRight);
    }
}

QString blanks() { return QString(12, u' '); }

void placeholders(CertificatePage& page)
{
    page.DrawFormText(QStringLiteral("Ist-Wert") + blanks() + QStringLiteral("kWh/(m²a)"), Font::Small, {3, 108});
    page.DrawFormText(QStringLiteral("Anforderungswert") + blanks() + QStringLiteral("kWh/(m²a)"), Font::Small, {40, 108});
    page.DrawFormText(QStringLiteral("Ist-Wert") + blanks() + QStringLiteral("W/(m²K)"), Font::Small, {3, 116});
    page.DrawFormText(QStringLiteral("Anforderungswert") + blanks() + QStringLiteral("W/(m²K)"), Font::Small, {40, 116});
}

void page2(CertificatePage& page, const Run& run)
{
    const CertificateRun& in = run.in;
    const bool values = in.Modus == 1 || (in.Modus == 4 && in.Bedarfsausweis);
    DrawPageItems(page, ResidentialPageItems(2), run.context({{"CheckSoWS", values && run.pt.on("CheckSoWS")}}));
    if (!values) {
        page.DrawEfficiencyClassScale(650, -1); // the form's classes and ticks, no class marked
        placeholders(page);
        return;
    }
    const TVarErgebnis& r = run.r;
    const bool area = run.an > 0;
    const double e = area ? r.Qe / run.an : 0, qp = area ? r.Qp / run.an : 0;
    page.DrawEfficiencyClassScale(650, area ? e : -1);
    if (area) {
        valueArrow(page, run, "BMP/PU2.png", 538, e, "Endenergiebedarf dieses Gebäudes", 55, 60);
        valueArrow(page, run, "BMP/PO2.png", 800, qp, "Primärenergiebedarf dieses Gebäudes", 83, 88);
    }
    const double correction = in.Project->KorrekturfaktorVerbrauchBedarf();
    if (run.o.CO2 > 0.01 && run.pt.on("CheckCO"))
        page.DrawFormText(area && correction != 0 ? fmt("%.1n kg/(m²a)", run.o.CO2 / run.an / correction)
                                                  : QStringLiteral("-- kg/(m²a)"),
                          Font::Normal, {166, 44}, tfRight);
    page.DrawFormText(area ? fmt("%.1n kWh/(m²a)", e) : QStringLiteral("-- kWh/(m²a)"), Font::Large, {166, 130.2},
                      tfRight);
    const double ht = r.A > 0 ? r.Ht / r.A : 0;
    if (in.Modus == 1) {
        page.DrawFormText(area ? fmt("Ist-Wert  %.1f kWh/(m²a)", qp, false) : QStringLiteral("Ist-Wert  -- kWh/(m²a)"),
                          Font::Small, {3, 108});
        page.DrawFormText(fmt("Anforderungswert  %.1f kWh/(m²a)", r.qpZul, false), Font::Small, {40, 108});
        page.DrawFormText(r.A > 0 ? fmt("Ist-Wert  %.3f W/(m²K)", ht, false) : QStringLiteral("Ist-Wert  -- W/(m²K)"),
                          Font::Small, {3, 116});
        page.DrawFormText(fmt("Anforderungswert  %.3f W/(m²K)", r.HtZul, false), Font::Small, {40, 116});
        if (run.pt.on("EEB7") && r.EnEVMinus15 && !in.Umbau) {
            page.DrawCheckCross(7, 194, 2.6);
            page.DrawFormText(fmt("%.1n", 0.85 * r.qpZul), Font::Small, {54, 217}, tfRight);
            page.DrawFormText(fmt("%.3f", 0.85 * r.HtZul, false), Font::Small, {54, 227}, tfRight);
        }
    } else {
        placeholders(page);
    }
    const int kind = in.Project->ProjectKind();
    if (kind == 1)
        page.DrawCheckCross(90.8, 104, 2.6);
    if (kind == 3)
        page.DrawCheckCross(90.8, 108, 2.6);
    if ((in.Modus == 4 || (in.Modus == 1 && in.Umbau)) && run.pt.text("DENAMode").trimmed() == QLatin1String("2"))
        page.DrawCheckCross(90.8, 116, 2.6);
    if (in.Modus == 1 && !in.Umbau) {
        const auto& m7 = r.EEWaermeG[6];
        if (m7.Used && !r.EnEVMinus15) {
            const double f = m7.Waerme;
            page.DrawCheckCross(7, 204, 2.6);
            page.DrawFormText(fmt("%.1f", 100 * f, false), Font::Small, {63, 204}, tfRight);
            page.DrawFormText(fmt("%.1f", (1 - f) * r.qpZul, false), Font::Small, {54, 217}, tfRight);
            page.DrawFormText(fmt("%.3f", (1 - f) * r.HtZul, false), Font::Small, {54, 227}, tfRight);
        }
        int k = 0;
        for (int m : {0, 1, 2, 3, 4, 5, 7}) {
            if (k >= 3)
                break;
            const auto& measure = r.EEWaermeG[std::size_t(m)];
            if (!measure.Used)
                continue;
            const double y = 159.5 + 4.5 * k;
            page.DrawFormText(measure.Label, Font::SmallBold, {9, y});
            page.DrawFormText(fmt("%.1f", 100 * measure.Anteil, false), Font::Small, {65, y}, tfRight);
            ++k;
        }
    }
}

void cell(CertificatePage& page, const QString& text, double x, double y, double w, bool centred = true)
{
    page.DrawTextInRect(text, Font::Small, QRectF(x, y, w, 3), centred ? int(Qt::AlignHCenter | Qt::AlignTop) : int(Qt::AlignLeft | Qt::AlignTop));
}

void page3(CertificatePage& page, const Run& run)
{
    DrawPageItems(page, ResidentialPageItems(3), run.context({}));
    if (!run.in.ConsumptionCertificate()) {
        page.DrawEfficiencyClassScale(610, -1); // the form's classes and ticks, no class marked
        return;
    }
    const double c = run.r.VerbrauchGesamt, prim = run.r.PrimGesamt;
    // without a recorded period the consumption figures are no values (not a class A+ of 0)
    const auto& periods = run.consumption.Bezeichnung;
    const bool recorded = std::any_of(periods.begin() + 1, periods.end(), [](const QString& n) { return !n.isEmpty(); });
    const bool area = run.an > 0 && recorded;
    page.DrawEfficiencyClassScale(610, area ? c : -1);
    if (area) {
        valueArrow(page, run, "BMP/PU2.png", 498, c, "Endenergieverbrauch dieses Gebäudes", 51, 56);
        valueArrow(page, run, "BMP/PO2.png", 760, prim, "Primärenergieverbrauch dieses Gebäudes", 79, 84);
    }
    page.DrawFormText(area ? fmt("%.1n kWh/(m²a)", c) : QStringLiteral("-- kWh/(m²a)"), Font::Large, {166, 97.2}, tfRight);
    const auto& d = run.consumption;
    int lost = 0;
    for (int i = 1; i <= wb::project::kConsumptionRows; ++i) {
        const auto k = std::size_t(i);
        if (d.Bezeichnung[k].isEmpty())
            continue;
        const double y = 129.1 + 4 * (i - 1);
        if (y > 245) {
            ++lost;
            continue;
        }
        cell(page, d.Bezeichnung[k], 40, y, 57, false);
        cell(page, d.Start[k].date().toString(QStringLiteral("dd.MM.yyyy")), 3, y, 19);
        cell(page, d.Ende[k].date().toString(QStringLiteral("dd.MM.yyyy")), 19, y, 19);
        cell(page, fmt("%.2n", d.fp[k]), 64, y, 16);
        if (d.Verbrauch[k] > 0.001)
            cell(page, fmt("%.0n", d.Verbrauch[k]), 80, y, 29);
        if (d.Warmwasser[k] > 0.001)
            cell(page, fmt("%.0n", d.Warmwasser[k]), 109, y, 21);
        const double heating = double(d.Verbrauch[k]) - d.Warmwasser[k] - d.Kuehlung[k];
        if (std::abs(heating) > 0.001)
            cell(page, fmt("%.0n", heating), 130, y, 21);
        if (d.Klimafaktor[k] > 0.001)
            cell(page, fmt("%.2f", d.Klimafaktor[k], false), 151, y, 18);
    }
    if (lost > 0)
        run.log(2, QStringLiteral("Energieausweis: %1 Verbrauchszeiträume passen nicht mehr auf Seite 3 und werden nicht "
                                  "ausgegeben.")
                       .arg(lost));
}

void page4(CertificatePage& page, Run& run)
{
    DrawPageItems(page, ResidentialPageItems(4), run.context({}));
    page.DrawTextInRect(run.pt.text("EAWMemo2").trimmed(), Font::Normal, QRectF(74, 169, 96, 19));
    page.DrawTextInRect(run.pt.text("EAWMemo").trimmed(), Font::Normal, QRectF(3, 200, 163, 39));
    int n = 0;
    if (run.in.Modus == 4) {
        n = DrawRecommendationRows(page, run.in, run.pt, true);
        // the recalculations may have changed the project's records
        run.reread();
    }
    if (n > 0)
        page.DrawCheckCross(122, 44, 3.2);
    else
        page.DrawCheckCross(149, 44, 3.2);
}

} // namespace

namespace {

// Looks a recommendation variant up and recalculates it when needed; 0 when it cannot be used.
int recommendationVariant(wb::project::IReportProject& p, const QString& name, bool combination)
{
    try {
        const int v = p.VNrOf(name);
        if (v <= 0)
            return 0;
        if (p.NeedsCalc(v)) {
            if (combination) {
                p.SetOutputCalc(true);
                try {
                    p.CalcBauteile(v);
                    p.CalculateVariant(v, 0);
                } catch (...) {
                    p.SetOutputCalc(false);
                    throw;
                }
                p.SetOutputCalc(false);
            } else {
                p.CalculateVariant(v, 4);
            }
        }
        return v;
    } catch (...) {
        return 0;
    }
}

} // namespace

int DrawRecommendationRows(CertificatePage& page, const CertificateRun& in, const ProjectFields& pt, bool tipsAndCombinations)
{
    wb::project::IReportProject& p = *in.Project;
    const auto log = [&](const QString& text) {
        if (in.Log)
            in.Log(2, text);
    };
    const char* combiNames[2] = {"VTipp1", "VTipp2"};
    const char* tipNames[5] = {"VTippA", "VTippB", "VTippC", "VTippD", "VTippE"};
    int combi[2], tip[5];
    for (int i = 0; i < 2; ++i)
        combi[i] = recommendationVariant(p, pt.text(combiNames[i]), true);
    for (int i = 0; i < 5; ++i)
        tip[i] = recommendationVariant(p, pt.text(tipNames[i]), false);
    const auto figures = [&](int v) {
        const TVarOeko* o = p.Economics(v);
        return o ? FormatRecommendationFigures(o->Amortisation, o->KostenProKWh) : RecommendationFigures{};
    };
    const auto texts = [&](int v, int i) {
        const TVarErgebnis* e = p.CommonResults(v);
        return e ? e->KBesch[std::size_t(i)] : QString();
    };
    int n = 0;
    if (tipsAndCombinations) {
        QString lists[2];
        for (int i = 0; i < 5; ++i) {
            if (tip[i] <= 0)
                continue;
            ++n;
            if (!p.VNrIsActive(tip[i]))
                log(QStringLiteral("Der angegebene Modernisierungstipp %1 \"%2\" ist ausgeschaltet!").arg(i + 1).arg(pt.text(tipNames[i])));
            const RecommendationFigures f = figures(tip[i]);
            page.DrawRecommendationRow(n, texts(tip[i], 0), texts(tip[i], 1), f.Years, f.Cost, false);
            for (int c = 0; c < 2; ++c) {
                if (pt.on(QStringLiteral("Kombi%1%2").arg(c + 1).arg(QChar(u'A' + i)).toLatin1().constData())) {
                    if (!lists[c].isEmpty())
                        lists[c] += QStringLiteral(", ");
                    lists[c] += QString::number(n);
                }
            }
        }
        for (int c = 0; c < 2; ++c) {
            if (combi[c] <= 0)
                continue;
            ++n;
            if (!p.VNrIsActive(combi[c]))
                log(QStringLiteral("Die angegebene Modernisierungskombination %1 \"%2\" ist ausgeschaltet!").arg(c + 1).arg(pt.text(combiNames[c])));
            QString measure = texts(combi[c], 1).trimmed();
            if (measure.isEmpty())
                measure = QStringLiteral("Kombination aus Nr. ") + lists[c];
            const RecommendationFigures f = figures(combi[c]);
            page.DrawRecommendationRow(n, texts(combi[c], 0), measure, f.Years, f.Cost, true);
        }
    }
    for (int k = 1; k <= 3; ++k) {
        const QString component = pt.text(QStringLiteral("ModBau%1").arg(k).toLatin1().constData()).trimmed();
        const QString measure = pt.text(QStringLiteral("ModBesch%1").arg(k).toLatin1().constData()).trimmed();
        if (component.isEmpty() || measure.isEmpty())
            continue;
        ++n;
        page.DrawRecommendationRow(n, component, measure, {}, {}, pt.on(QStringLiteral("ModKombi%1").arg(k).toLatin1().constData()));
    }
    return n;
}

void DrawCertificateWG(const CertificateRun& in, const std::function<void(const PagePicture&)>& insert)
{
    if (!in.Project)
        throw EInternException(QStringLiteral("Energieausweis ohne Projekt"));
    Run run{in, ProjectFields(in.Project->ProjektTabelle()), {}, {}, {}, {}, {}, 0};
    run.lines = LoadCertificateText(in.ResourceDir + QStringLiteral("eawwg.adb"));
    CheckCertificateText(run.lines, ShippedDigestWG(), QStringLiteral("eawwg.adb"));
    run.reread();
    if (const auto* d = in.Project->Verbrauchsliste())
        run.consumption = *d;
    const QDate eaw = run.pt.date("EAW_Date");
    run.issue = eaw.isValid() ? eaw : (in.Today.isValid() ? in.Today : QDate::currentDate());
    const HeaderInputs header{run.issue, in.Draft, run.pt.text("RegNr")};
    const int steps = run.pt.on("AushangpflichtNWG") ? 1400 : 1960;
    for (int n = 1; n <= 5; ++n) {
        if (in.SetLabel)
            in.SetLabel(QStringLiteral("Energieausweis WG Seite %1").arg(n));
        CertificatePage page(17000, 26000, in.Draft);
        DrawPageHeaderWG(page, n, header);
        switch (n) {
        case 1: page1(page, run); break;
        case 2: page2(page, run); break;
        case 3: page3(page, run); break;
        case 4: page4(page, run); break;
        default: DrawPageItems(page, ResidentialPageItems(5), run.context({})); break;
        }
        const PagePicture picture = page.Finish();
        if (in.StepProgress)
            in.StepProgress(steps);
        insert(picture);
    }
}

void DrawCertificateWG(ReportDocument& doc, const CertificateRun& run)
{
    PagePacker packer;
    DrawCertificateWG(run, [&packer](const PagePicture& page) { packer.Add(page); });
    packer.InsertInto(doc);
}

} // namespace wb::report::certificate
