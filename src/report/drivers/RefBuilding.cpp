// The reference building of the residential driver (form 41): its geometry and intermediate
// results, the night setback, the transmission list with the reference values of every component
// and the reference surcharge, the windows with g = 0.6, the four monthly tables of the reference
// balance, and the balance and energy lines.
#include "report/drivers/DriverFrame.h"
#include "report/drivers/FormSupport.h"
#include "report/drivers/RefBuilding.h"

#include "calc4108/chain/CalcChain.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/sections/SectionTables.h"
#include "shell/base/Exceptions.h"

#include <cfenv>
#include <cmath>

namespace wb::report::drivers {

using wb::calc4108::Monthly;
using wb::calc4108::TCalcVariant;

namespace {

// Carries what the table functions share, so each needs little more than this and the mode. It
// holds references and owns nothing: the calculation data and the edit block must outlive it.
struct TRefCtx {
    TfrmAusgabe& frm;
    const TFormCall& c;
    const wb::calc4108::TVariantCalcData& d;
    const TCalcVariant& cv;
    wb::report::TSectionEditBlock& block;

    // One number covers two ranges: 0 to 3 name a fixed neighbour, and from kFirstZoneIndex on it
    // means a zone, so kFirstZoneIndex + 2 returns the name of Zones[2].
    QString adjacency(int out) const
    {
        static const char* const kinds[4] = {"Außenluft", "Erdreich", "Unbeheizt (extern)", "Beheizt (extern)"};
        if (out >= 0 && out < 4)
            return QString::fromUtf8(kinds[out]);
        const int k = out - wb::calc4108::kFirstZoneIndex;
        // A number between the two ranges makes k negative and is caught here, before the cast to
        // size_t would make it a huge index.
        if (k < 0 || k >= d.ZoneCount || k >= wb::calc4108::kMaxZones)
            rangeError();
        return cv.Zones[std::size_t(k)].Bezeichnung;
    }
    // The fragment's tables are found by their stem with an x, such as ZBBT4x; name is the name
    // for this block's table. Later cell calls go to the table selected here.
    void select(const char* stem, const QString& name) const
    {
        SelectFragmentTable(frm, QString::fromLatin1(stem) + u'x', name, block);
    }
    void insert(const char* fragment, const char* stem, const QString& name) const
    {
        InsertFragmentOnly(frm, QString::fromLatin1(fragment));
        select(stem, name);
    }
    void bold(int col, int row, const QString& fmt, double v) const
    {
        // The number is formatted first and then written as finished text through %s, so fmt may
        // carry a tab or a unit.
        frm.SelectCell(col, row);
        frm.WriteFmtStyled(9, 1, QStringLiteral("%s"), {FormatValues(frm, fmt, {v})});
    }
};

void transmission(const TRefCtx& x, int mode)
{
    TfrmAusgabe& frm = x.frm;
    x.insert("zbbt1wg", "ZBBT1", TableName(QStringLiteral("ZBBT1"), x.c.blockId, QStringLiteral("Ref")));
    int r = 3;
    double sa = 0, sh = 0;
    // In other modes no component is listed, and the table consists of the surcharge and the
    // total.
    if (mode == 1 || mode == 3 || mode == 4 || mode == 6)
        for (const auto& b : x.d.Bauteile) {
            // Written as a negated comparison so that a NaN is skipped along with zero and
            // negative values.
            if (!(f32(b.H) > 0))
                continue;
            frm.SelectCell(0, r);
            frm.WriteMarkedText(b.Name);
            frm.SelectCell(1, r);
            frm.WriteMarkedText(x.adjacency(b.ZoneOutIdx));
            CellValues(frm, 2, r, QStringLiteral("%.2n"), {f32(b.A)});
            CellValues(frm, 3, r, QStringLiteral("%.3n"), {f32(b.URef)});
            CellValues(frm, 4, r, QStringLiteral("%.2n"), {f32(b.FxRef)});
            CellValues(frm, 5, r, QStringLiteral("%.2n"), {f32(b.HRef)});
            sa += f32(b.A);
            sh += f32(b.HRef);
            // Each pass adds the row that the next one fills, so r points at a free row after the
            // loop. Two components take rows 3 and 4, the surcharge row 5 and the total row 6.
            frm.InsertTableRow(r + 1);
            ++r;
        }
    frm.SelectCell(0, r);
    frm.WriteMarkedText(QStringLiteral("Wärmebrückenzuschlag"));
    frm.SelectCell(1, r);
    frm.WriteMarkedText(x.adjacency(0));
    CellValues(frm, 4, r, QStringLiteral("%.2n"), {1.0});
    CellValues(frm, 5, r, QStringLiteral("%.2n"), {f32(x.cv.RefSurchargeSum)});
    // The surcharge enters the sum of H but has no area, so sa stays the sum of the listed
    // components.
    sh += f32(x.cv.RefSurchargeSum);
    frm.InsertTableRow(r + 1);
    ++r;
    frm.SetRowTopBorder(r, false);
    frm.SelectCell(0, r);
    frm.WriteMarkedText(QStringLiteral("Gesamt"));
    CellValues(frm, 2, r, QStringLiteral("%.2n"), {sa});
    CellValues(frm, 5, r, QStringLiteral("%.2n"), {sh});
    frm.LeaveTable(true);
}

void windows(const TRefCtx& x, int mode)
{
    TfrmAusgabe& frm = x.frm;
    x.insert("zbbt2a", "ZBBT2a", TableName(QStringLiteral("ZBBT2a"), x.c.blockId, QStringLiteral("Ref")));
    const auto qualifies = [](const wb::project::TCalcBauteil& b) { return b.Kind == 0 && b.ZoneOutIdx == 0; };
    // Checked before the loop, since the table then gets one sentence in place of rows and must
    // still be left.
    if (std::none_of(x.d.Bauteile.begin(), x.d.Bauteile.end(), qualifies)) {
        frm.SelectCell(0, 3);
        frm.WriteMarkedText(QStringLiteral("Keine Wärmegewinne"));
        frm.LeaveTable(true);
        return;
    }
    int r = 2;
    double sa = 0, sq = 0;
    for (const auto& b : x.d.Bauteile) {
        if (!qualifies(b))
            continue;
        // Guards the index into kOrientations before anything of the row is written.
        if (b.Orientation < 0 || b.Orientation > 9)
            rangeError();
        frm.SelectCell(0, r);
        frm.WriteMarkedText(b.Name);
        frm.SelectCell(1, r);
        frm.WriteMarkedText(x.adjacency(0));
        CellValues(frm, 2, r, QStringLiteral("%.2n"), {f32(b.A)});
        CellValues(frm, 3, r, QStringLiteral("%s"), {QString::fromUtf8(kOrientations[b.Orientation])});
        CellValues(frm, 4, r, QStringLiteral("%.2n"), {0.6});
        // Mode 6 puts a fixed 0.9 in place of the component's Fs. With FF = 0.7 it gives 0.9 * 0.7
        // * 0.9 = 0.567; in other modes Fs = 0.8 gives 0.8 * 0.7 * 0.9 = 0.504.
        const double reduction = mode == 6 ? 0.9 * f32(b.FF) * 0.9 : f32(f32(b.Fs) * f32(b.FF)) * 0.9;
        CellValues(frm, 5, r, QStringLiteral("%.3n"), {reduction});
        CellValues(frm, 6, r, QStringLiteral("%.1n"), {f32(b.QsRefYear)});
        sa += f32(b.A);
        sq += f32(b.QsRefYear);
        frm.InsertTableRow(r + 1);
        ++r;
    }
    // r starts at 2 and grows by one per window, so the total appears from two windows on; a
    // single window would only repeat its own row.
    if (r > 3) {
        frm.SetRowTopBorder(r, false);
        frm.SelectCell(0, r);
        frm.WriteBold(QStringLiteral("Gesamt"));
        x.bold(2, r, QStringLiteral("%.2n"), sa);
        x.bold(6, r, QStringLiteral("%.1n"), sq);
    }
    frm.LeaveTable(true);
}

// One column of a monthly table of the reference balance.
struct TRefCol {
    int col;
    const char* format;
    // A plain function pointer, which works because the lambdas capture nothing. te is passed
    // separately because the outdoor temperatures belong to the variant data, not to TCalcVariant.
    double (*value)(const TCalcVariant& v, const Monthly& te, int m);
};

// Turns an expression over v, te, m and dm (days of the month) into a table entry. The void casts
// silence warnings where te or dm is unused. An expression must not contain a comma outside
// parentheses.
#define WB_REF(c, f, expr) {c, f, [](const TCalcVariant& v, const Monthly& te, int m) -> double { (void)te; const double dm = kDays[m]; (void)dm; return expr; }}
// 0.024 * dm turns a mean power in W into kWh per month: 100 W in January give 0.024 * 100 * 31 =
// 74.4. The night setback and opaque solar gains are negated, as they reduce the losses. Column 1
// is filled by monthlyTables.
const TRefCol kLosses[] = {
    WB_REF(2, "%.1n", f32(te[m])),
    WB_REF(3, "%.1n", 19.0 - f32(te[m])),
    WB_REF(4, "\t%.0n", f32(v.QTRef[m])),
    WB_REF(5, "\t%.0n", f32(v.QVRef[m])),
    WB_REF(6, "\t%.0n", -f32(v.QNARef[m])),
    WB_REF(7, "\t%.0n", -0.024 * f32(v.QsOpaqueRefMonth[m]) * dm),
    WB_REF(8, "\t%.0n", 0.0),
    WB_REF(9, "\t%.0n", f32(v.QLRef[m])),
};
const TRefCol kGains[] = {
    WB_REF(1, "%.1n", 0.024 * f32(v.QsWindowsRefMonth[m]) * dm),
    WB_REF(2, "%.1n", 0.024 * f32(v.QsTWDRefMonth[m]) * dm),
    WB_REF(3, "%.1n", (f32(v.SunspaceShareTotal) * f32(v.QsSunspaceTotal[m]) + f32(v.QsViaSunspaceRefMonth[m])) * 0.024 * dm),
    WB_REF(4, "\t%.0n", 0.024 * f32(v.QsRef[m]) * dm),
    WB_REF(5, "\t%.0n", 0.024 * f32(v.QiRef[m]) * dm),
    WB_REF(6, "\t%.0n", 0.0),
    WB_REF(7, "\t%.0n", f32(v.QGRef[m])),
};
// Columns 3 and 4 are left out because monthlyTables writes them as whole numbers. Column 5 is the
// heating share of the month: 15 of 30 days give 0.50.
const TRefCol kPeriod[] = {
    WB_REF(1, "%.1n", f32(te[m])),
    WB_REF(2, "%.1n", f32(v.ThetaHGRef[m])),
    WB_REF(5, "%.2n", double(v.HeatingDaysRef[std::size_t(m)]) / dm),
    WB_REF(6, "%.1n", f32(v.TauRef[m])),
    WB_REF(7, "%.2n", f32(v.EtaRef[m])),
};
// Gains are weighted with the month's utilisation: EtaRef 0.95 and 500 W in January give 0.95 *
// 0.024 * 31 * 500 = 353.4 kWh. This is the table whose columns are summed.
const TRefCol kBalance[] = {
    WB_REF(1, "\t%.0n", f32(v.QTRef[m])),
    WB_REF(2, "\t%.0n", f32(v.QVRef[m])),
    WB_REF(3, "\t%.0n", f32(v.EtaRef[m]) * 0.024 * dm * f32(v.QiRef[m])),
    WB_REF(4, "\t%.0n", f32(v.EtaRef[m]) * 0.024 * dm * f32(v.QsRef[m])),
    WB_REF(5, "\t%.0n", f32(v.QLRef[m])),
    WB_REF(6, "\t%.0n", f32(v.EtaRef[m]) * f32(v.QGRef[m])),
    WB_REF(7, "\t%.0n", f32(v.QhRefMonth[m])),
};
#undef WB_REF

// N comes from the column array. sums, when given, needs N entries set to zero beforehand and
// takes the unrounded values. January goes to row 4, December to row 15.
template <std::size_t N>
void monthly(const TRefCtx& x, const TRefCol (&cols)[N], double* sums = nullptr)
{
    for (int m = 0; m < 12; ++m)
        for (std::size_t k = 0; k < N; ++k) {
            const double v = cols[k].value(x.cv, x.d.ThetaE, m);
            CellValues(x.frm, cols[k].col, m + 4, QString::fromUtf8(cols[k].format), {v});
            if (sums)
                sums[k] += v;
        }
}

void monthlyTables(const TRefCtx& x)
{
    TfrmAusgabe& frm = x.frm;
    const qint64 b = x.c.blockId;
    const QString one = QStringLiteral("1");
    // One insertion serves all four tables: the later ones are only selected, in turn, and each
    // must be selected before its cells are written.
    x.insert("zbbt3", "ZBBT3", QStringLiteral("REF") + TableName(QStringLiteral("ZBBT3"), b, one));
    for (int m = 0; m < 12; ++m) {
        frm.SelectCell(1, m + 4);
        frm.WriteMarkedText(QString::number(24 * kDays[m]));
    }
    monthly(x, kLosses);
    x.select("ZBBT4", TableName(QStringLiteral("ZBBT4"), b, one));
    monthly(x, kGains);
    x.select("ZBBT5", TableName(QStringLiteral("ZBBT5"), b, one));
    monthly(x, kPeriod);
    qint32 days = 0;
    for (int m = 0; m < 12; ++m) {
        CellValues(frm, 3, m + 4, QStringLiteral("%d"), {x.cv.HeatingDaysRef[std::size_t(m)]});
        CellValues(frm, 4, m + 4, QStringLiteral("%d"), {kDays[m]});
        days += x.cv.HeatingDaysRef[std::size_t(m)];
    }
    // Row 16 lies directly below December and holds the yearly total.
    frm.SelectCell(3, 16);
    frm.WriteFmtStyled(9, 1, QStringLiteral("%d"), {days});
    x.select("ZBBT6", TableName(QStringLiteral("ZBBT6"), b, one));
    double sums[std::size(kBalance)] = {};
    monthly(x, kBalance, sums);
    for (std::size_t k = 0; k < std::size(kBalance); ++k)
        x.bold(kBalance[k].col, 16, QStringLiteral("\t%.0n"), sums[k]);
    frm.LeaveTable(true);
}

// Form 41 collects the results of the calculation chain and the common results, writes geometry
// and intermediate values as text, then the tables through TRefCtx, and ends with the balance and
// energy lines.
void formReferenceBuilding(const TFormCall& c)
{
    TfrmAusgabe& frm = c.frm;
    wb::report::TSectionEditBlock block(frm); // one rebuild of the document after the tables
    const wb::project::IReportPart4108* part = frm.FProjekt ? frm.FProjekt->Part4108() : nullptr;
    wb::calc4108::TCalcChain* chain = part ? part->CalcChain() : nullptr;
    // Thrown before the heading is written, as the form has no data without the chain.
    if (!chain)
        throw EInternException(QStringLiteral("Formular 41: keine Berechnung nach DIN V 4108-6"));
    wb::calc4108::TCalc4108& calc = chain->Calc();
    const wb::calc4108::TVariantCalcData& d = calc.VariantData(c.variant);
    const TCalcVariant& cv = calc.CalcVariant(c.variant);
    const wb::calc4108::plant::PlantResult& plant = chain->Plant(c.variant);
    // Stands in when the variant has no common results, so the lines below can read e without a
    // null test.
    static const wb::project::TVarErgebnis none;
    const wb::project::TVarErgebnis* er = frm.FProjekt->CommonResults(c.variant);
    const wb::project::TVarErgebnis& e = er ? *er : none;
    const int mode = CalcMode(frm);
    const QString regulation = QString::fromLatin1(kRegulationName);
    c.writeHeading();
    if (mode == 6) {
        frm.WriteBold(QStringLiteral("Berechnungen gemäß ") + regulation
                      + QStringLiteral(" und technischen Regeln der KfW zur Berechnung eines KfW-Effizienzhauses (Stand 04.2018) mit den "
                                       "Normen DIN V 4108-6 und DIN V 4701-10. "));
        frm.WriteBold(QStringLiteral("Das Referenzgebäude weicht von der Berechnung nach EnEV ab und kann nicht für einen Energieausweis "
                                     "herangezogen werden.\r"));
    } else {
        frm.WriteBold(QStringLiteral("Berechnungen gemäß ") + regulation + QStringLiteral(" mit den Normen DIN V 4108-6 und DIN V 4701-10\r"));
    }
    frm.NewParagraph();
    frm.SetTabStops({14.0}, 0);
    const double AN = e.AN;
    frm.WriteBold(QStringLiteral("Geometrie:\r"));
    WriteValues(frm, QStringLiteral("beheiztes Volumen V|De\t%.1n m³\r"), {double(e.Ve)});
    WriteValues(frm, QStringLiteral("Gebäudenutzfläche A|DN\t%.1n m²\r"), {AN});
    WriteValues(frm, QStringLiteral("Verhältnis A/V|De\t%.2n 1/m\r"), {Value(Quotient(e.A, e.Ve))});
    WriteValues(frm, QStringLiteral("Luftvolumen V\t%.1n m³\r"), {double(e.V)});
    WriteValues(frm, QStringLiteral("Fläche Gebäudehülle A\t%.1n m²\r"), {double(e.A)});
    WriteValues(frm, QStringLiteral("Fläche Außenwände A|DA|DW\t%.1n m²\r"), {double(e.AAW)});
    WriteValues(frm, QStringLiteral("Fläche Außentüren A|DT|Dü|Dr\t%.1n m²\r"), {double(e.ATuer)});
    WriteValues(frm, QStringLiteral("Fläche Fenster A|DF\t%.1n m²\r"), {double(e.AF)});
    const std::optional<int> share = WindowSharePercent(e.AF, e.AAW, e.ATuer);
    WriteValues(frm, QStringLiteral("Fensterflächenanteil A|DF/(A|DA|DW + A|DF)\t%d %%\r"), {share ? QVariant(*share) : QVariant()});
    frm.NewParagraph();
    frm.WriteBold(QStringLiteral("Zwischenergebnisse:\r"));
    WriteValues(frm, QStringLiteral("wirksame Wärmekapazität C|Dw|Di|Dr|Dk\t%.0n Wh/K\r"), {f32(cv.CwirkVariant10)});
    WriteValues(frm, QStringLiteral("angesetzte Luftwechselrate n\t%.2n 1/h\r"), {f32(cv.nRef)});
    frm.NewParagraph();

    const TRefCtx x{frm, c, d, cv, block};
    if (cv.NightSetbackAny) {
        // the night setback's coefficient (windows and ventilation) and H of January
        x.insert("zubna", "ZUBNA", TableName(QStringLiteral("ZUBNA"), c.blockId, QStringLiteral("Ref")));
        // With AN = 130 m² this is 4 * 130 / 0.13 = 4000 W/K.
        CellValues(frm, 1, 2, QStringLiteral("%.1n W/K"), {4.0 * AN / 0.13});
        CellValues(frm, 1, 3, QStringLiteral("%.1n W/K"), {f32(cv.HWindowsRef + cv.HVRef[0])});
        CellValues(frm, 1, 4, QStringLiteral("%.0n W"), {1.5 * f32(cv.HRef[0]) * 31});
        frm.LeaveTable(false);
    }
    transmission(x, mode);
    windows(x, mode);
    monthlyTables(x);

    frm.WriteBold(QStringLiteral("Wärmebilanz:\r"));
    WriteValues(frm, QStringLiteral("Nutzwärmebedarf Heizung Q|Dh\t%.0n kWh/a\r"), {f32(cv.QhRef)});
    WriteValues(frm, QStringLiteral("spezifischer Heizwärmebedarf q|Dh\t%.0n kWh/(m²a)\r"), {Value(Quotient(f32(cv.QhRef), AN))});
    WriteValues(frm, QStringLiteral("Transmissionswärmeverluste Q|Dt\t%.0n kWh/a\r"), {f32(cv.QtRefYear)});
    WriteValues(frm, QStringLiteral("Lüftungswärmeverluste Q|Dv\t%.0n kWh/a\r"), {f32(cv.QvRefYear)});
    WriteValues(frm, QStringLiteral("solare Wärmegewinne Q|Ds\t%.0n kWh/a\r"), {f32(cv.QsUsedRefYear)});
    WriteValues(frm, QStringLiteral("interne Wärmegewinne Q|Di\t%.0n kWh/a\r"), {f32(cv.QiUsedRefYear)});
    // The plant holds this demand per m², so it is multiplied by the area: 12.5 on 130 m² gives
    // 1625 kWh/a.
    WriteValues(frm, QStringLiteral("Warmwasserwärmebedarf Q|Dt|Dw\t%.0n kWh/a\r"), {f32(plant.Ref.qtw) * AN});
    frm.NewParagraph();
    frm.WriteBold(QStringLiteral("Ergebnisse End- und Primärenergie:\r"));
    WriteValues(frm, QStringLiteral("Endenergiebedarf Kühlung Q|Dc|D,|De\t%.0n kWh/a\r"), {0.0});
    WriteValues(frm, QStringLiteral("Primärenergiebedarf Kühlung Q|Dc|D,|Dp\t%.0n kWh/a\r"), {0.0});
    WriteValues(frm, QStringLiteral("Endenergiebedarf Q|De\t%.0n kWh/a\r"), {f32(plant.QEref) + f32(plant.QHEref)});
    WriteValues(frm, QStringLiteral("Primärenergiebedarf Q|Dp\t%.0n kWh/a\r"), {double(e.QpRef)});
    WriteValues(frm, QStringLiteral("Anlagenverluste Q|Da\t%.0n kWh/a\r"), {f32(plant.BilanzRef)});
    WriteValues(frm, QStringLiteral("Anlagenaufwandszahl e|Dp\t%.2n\r"), {f32(plant.epRef)});
    frm.NewParagraph();
}

} // namespace

// Gives a whole percentage, or nothing when the quotient cannot be formed. 30 m² of windows, 150
// m² of walls and 20 m² of doors give 100 * 30 / 200 = 15.
std::optional<int> WindowSharePercent(double windows, double walls, double doors)
{
    const std::optional<double> q = Quotient(100.0 * windows, windows + walls + doors);
    if (!q)
        return std::nullopt;
    // nearbyint follows the thread's current rounding mode, so it is set for this one call and
    // then restored for the caller. Ties go to the even number: 12.5 becomes 12 and 13.5 becomes
    // 14, where std::round would give 13 for the first.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(*q);
    std::fesetround(saved);
    return int(r);
}

// Must run before form 41 is requested for this driver, since the handler is reached through the
// pointer registered here.
void RegisterReferenceBuilding()
{
    RegisterFormHandler(TDriver::R4108, 41, &formReferenceBuilding);
}

} // namespace wb::report::drivers
