// The zone calculations of the residential driver (form 10): per zone its basic data, the
// transmission list and thermal bridges, the solar gains of windows and opaque components and the
// four monthly tables of the balance; unheated zones with their factor b and sunspaces with the
// gains they give to the heated zone.
#include "report/drivers/DriverFrame.h"
#include "report/drivers/FormSupport.h"

#include "calc4108/chain/CalcChain.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/sections/SectionTables.h"
#include "shell/base/Exceptions.h"

namespace wb::report::drivers {

using wb::calc4108::Monthly;
using wb::calc4108::TCalcZone;
using wb::shell::MemTable;

namespace {

// One instance is built for each zone of the loop in formZoneCalculations and handed to the
// functions that write its tables. It holds references and a raw pointer and owns only key, so it
// must not outlive the form call. With block left null, select uses the overload without an edit
// block.
struct TZoneCtx {
    TfrmAusgabe& frm;
    const TFormCall& c;
    const wb::calc4108::TVariantCalcData& d;
    const wb::calc4108::TCalcVariant& cv;
    QString key;
    wb::report::TSectionEditBlock* block = nullptr; // waits while a table is looked up in the frame tree
    // Zone indices start at kFirstZoneIndex, while cv.Zones counts from 0: kFirstZoneIndex + 2
    // yields Zones[2]. The check runs against d.ZoneCount, so an index past the variant's zones is
    // refused even where the container has more entries; at() guards the container's own size.
    const TCalcZone& zone(int idx) const
    {
        if (idx < wb::calc4108::kFirstZoneIndex || idx >= wb::calc4108::kFirstZoneIndex + d.ZoneCount)
            rangeError();
        return cv.Zones.at(std::size_t(idx - wb::calc4108::kFirstZoneIndex));
    }
    // Codes 0 to 3 are fixed neighbours and share one number range with the zone indices. Any
    // other value, negative ones too, goes to zone(), which either finds the neighbouring zone or
    // raises the range error.
    QString adjacency(int out) const
    {
        static const char* const kinds[4] = {"Außenluft", "Erdreich", "Unbeheizt (extern)", "Beheizt (extern)"};
        if (out >= 0 && out < 4)
            return QString::fromUtf8(kinds[out]);
        return zone(out).Bezeichnung;
    }
    // The stem serves twice: with an "x" appended it names the table to look for ("ZBBT3" gives
    // "ZBBT3x"), and together with the form's block id and the zone key it forms the table's own
    // name, which keeps the tables of several zones apart.
    void select(const char* stem) const
    {
        const QString s = QString::fromLatin1(stem);
        if (block)
            SelectFragmentTable(frm, s + u'x', TableName(s, c.blockId, key), *block);
        else
            SelectFragmentTable(frm, s + u'x', TableName(s, c.blockId, key));
    }
    // A fragment may bring several tables. This selects the one for the given stem; monthlyTables
    // reaches the others of its fragment by further calls of select, without inserting again.
    void insert(const char* fragment, const char* stem) const
    {
        InsertFragmentOnly(frm, QString::fromLatin1(fragment));
        select(stem);
    }
    // The number is formatted first and then written through "%s", so the caller's number format,
    // including a leading tab, is applied by FormatValues and the styled write receives finished
    // text.
    void bold(int col, int row, const QString& fmt, double v) const
    {
        frm.SelectCell(col, row);
        frm.WriteFmtStyled(9, 1, QStringLiteral("%s"), {FormatValues(frm, fmt, {v})});
    }
    // The row must already exist. The list functions insert an empty row after each entry, and the
    // last of these becomes the total row. Leaving the table stays with the caller.
    void total(int row, std::initializer_list<std::tuple<int, const char*, double>> sums) const
    {
        frm.SetRowTopBorder(row, false);
        frm.SelectCell(0, row);
        frm.WriteBold(QStringLiteral("Gesamt"));
        for (const auto& [col, fmt, v] : sums)
            bold(col, row, QString::fromUtf8(fmt), v);
    }
};

// The check comes before the array access because the index is taken from project data; the valid
// range is 0 to 9.
QString orientation(int i)
{
    if (i < 0 || i > 9)
        rangeError();
    return QString::fromUtf8(kOrientations[i]);
}

void zoneTitle(TfrmAusgabe& frm, const QString& name)
{
    frm.WriteFmtStyled(11, 1, QStringLiteral("Zone: %s\r"), {name});
}

void basics(const TZoneCtx& x, const TCalcZone& z, int heatCapacityMode)
{
    static const char* const capacity[3] = {"berechnet", "Standardwert leichtes Gebäude: 15 Wh/m³K",
                                            "Standardwert schweres Gebäude: 50 Wh/m³K"};
    x.insert("zbbt0", "ZBBT0");
    CellValues(x.frm, 1, 0, QStringLiteral("%.1n m²"), {f32(z.An)});
    CellValues(x.frm, 1, 1, QStringLiteral("%.1n m³"), {f32(z.Ve)});
    CellValues(x.frm, 1, 2, QStringLiteral("%.1n m³"), {f32(z.V)});
    // A mode outside 1 to 3 falls back to 1, so the array index stays within 0 to 2: mode 3 reads
    // capacity[2], while mode 0 or 7 prints "berechnet".
    const int cm = heatCapacityMode >= 1 && heatCapacityMode <= 3 ? heatCapacityMode : 1;
    CellValues(x.frm, 1, 3, QStringLiteral("%.0n Wh/K (%s)"), {f32(z.CwirkSum10), QString::fromUtf8(capacity[cm - 1])});
    x.frm.LeaveTable(true);
}

// Lists the parts whose inner side is zone zi. r is the next free row: it starts at 3, so after
// five parts it is 8 and the total goes there. A zone without matching parts gets a total of zeros
// in row 3.
void transmission(const TZoneCtx& x, int zi)
{
    x.insert("zbbt1", "ZBBT1");
    int r = 3;
    double sa = 0, sfh = 0, sh = 0;
    for (const auto& b : x.d.Bauteile) {
        // The negated comparison drops zero and negative values and also NaN, which would
        // otherwise spoil the totals.
        if (b.ZoneInIdx != zi || !(f32(b.H) > 0))
            continue;
        x.frm.SelectCell(0, r);
        x.frm.WriteMarkedText(b.Name);
        x.frm.SelectCell(1, r);
        x.frm.WriteMarkedText(x.adjacency(b.ZoneOutIdx));
        CellValues(x.frm, 2, r, QStringLiteral("%.2n"), {f32(b.A)});
        CellValues(x.frm, 3, r, QStringLiteral("%.3n"), {f32(b.U)});
        CellValues(x.frm, 4, r, QStringLiteral("%.2n"), {f32(b.Fx)});
        CellValues(x.frm, 5, r, QStringLiteral("%.2n"), {f32(b.HFH)});
        CellValues(x.frm, 6, r, QStringLiteral("%.2n"), {f32(b.H)});
        sa += f32(b.A);
        sfh += f32(b.HFH);
        sh += f32(b.H);
        x.frm.InsertTableRow(r + 1);
        ++r;
    }
    x.total(r, {{2, "%.2n", sa}, {5, "%.2n", sfh}, {6, "%.2n", sh}});
    x.frm.LeaveTable(true);
}

// Works in two parts that share the row counter and the sum: single bridges from the project's
// table in detailed mode, then one flat surcharge line chosen by WBMode. WBMode 3 and unknown
// values leave the text empty and so add no surcharge line.
void bridges(const TZoneCtx& x, const TCalcZone& z, int zi, wb::calc4108::TCalc4108& calc)
{
    TfrmAusgabe& frm = x.frm;
    const int mode = CalcMode(frm);
    const QString wbMode = FieldText(frm.VariantenTabelle(), "WBMode").trimmed();
    const bool detailed = mode == 3 || wbMode == QLatin1String("3");
    x.insert("zbbt1a", "ZBBT1a");
    MemTable* wb = frm.WBrueckenTabelle();
    // The assignment to a zone is resolved once, in this first pass, and remembered by position.
    // That tells whether there is anything to list before the table is written, and the second
    // pass needs no further GetZoneIndex call.
    std::vector<int> own; // row positions of the zone's bridges
    if (detailed && wb && wb->active()) {
        int pos = 0;
        for (wb->first(); !wb->eof(); wb->next(), ++pos)
            if (calc.GetZoneIndex(FieldInt(wb, "Zone"), x.c.variant, QStringLiteral("Wärmebrücke: ") + FieldText(wb, "Bezeichnung")) == zi)
                own.push_back(pos);
    }
    // Reads as: no bridges of its own and WBMode 3. In the other modes an empty list does not end
    // the function, because a surcharge line can still follow.
    if (!(!own.empty() || wbMode != QLatin1String("3"))) {
        frm.SelectCell(0, 3);
        frm.WriteMarkedText(QStringLiteral("Keine Wärmebrücken"));
        frm.LeaveTable(true);
        return;
    }
    int r = 3;
    double sum = 0;
    // Surcharge lines pass nullopt for length and psi, which leaves these cells blank instead of
    // printing a zero. Each call also adds to the sum and moves r on, so the order of calls is the
    // order of rows.
    auto line = [&](const QString& text, std::optional<double> l, std::optional<double> psi, double h) {
        frm.SelectCell(0, r);
        frm.WriteMarkedText(text);
        frm.SelectCell(1, r);
        frm.WriteMarkedText(QStringLiteral("Außenluft"));
        if (l)
            CellValues(frm, 2, r, QStringLiteral("%.2n"), {*l});
        if (psi)
            CellValues(frm, 3, r, QStringLiteral("%.3n"), {*psi});
        CellValues(frm, 4, r, QStringLiteral("%.2n"), {h});
        sum += h;
        frm.InsertTableRow(r + 1);
        ++r;
    };
    if (detailed && wb) {
        int pos = 0;
        std::size_t next = 0;
        // The positions in own ascend because they were collected in the same scan order, so one
        // cursor is enough and the loop can stop after the last match. This holds only while both
        // passes walk the table in the same order.
        for (wb->first(); !wb->eof() && next < own.size(); wb->next(), ++pos) {
            if (pos != own[next])
                continue;
            ++next;
            // The length is count times single length: 4 pieces of 2.5 give 10, and with a psi of
            // 0.05 the line contributes 0.5.
            const double l = FieldFloat(wb, "Anzahl") * FieldFloat(wb, "Länge"), psi = FieldFloat(wb, "WBVFaktor");
            line(FieldText(wb, "Bezeichnung"), l, psi, psi * l);
        }
    }
    double du = 0;
    QString text;
    if (wbMode == QLatin1String("1")) {
        text = QStringLiteral("Zuschlag gem. EnEV Abs. 2.5 a)");
        du = 0.10;
    } else if (wbMode == QLatin1String("2")) {
        text = QStringLiteral("Zuschlag gem. EnEV Abs. 2.5 b)");
        du = 0.05;
    } else if (wbMode == QLatin1String("4")) {
        text = QStringLiteral("Wärmebrückenzuschlag für Altbauten");
        du = 0.15;
    } else if (wbMode == QLatin1String("5")) {
        du = FieldFloat(frm.VariantenTabelle(), "WBKfW");
        // In modes 1 and 4 the entered surcharge is raised to the next step: 0.03 becomes 0.05,
        // 0.07 becomes 0.10, and everything above 0.10 becomes 0.15. The other modes use the
        // entered value as it is.
        if (mode == 1 || mode == 4)
            du = du <= 0.05 ? 0.05 : du <= 0.10 ? 0.10 : 0.15;
        text = FormatText(QStringLiteral("Wärmebrückenzuschlag %.3f W/(m²K)"), {du}, false);
    }
    // The surcharge applies to the envelope area less the AWindowsWBSub share. With 400 and 20 and
    // a surcharge of 0.05 the line shows 0.05 × 380 = 19.
    if (!text.isEmpty())
        line(text, std::nullopt, std::nullopt, du * (f32(z.AEnvelope) - f32(z.AWindowsWBSub)));
    // r starts at 3, so r > 4 means at least two lines. A single line would merely be repeated by
    // a total.
    if (r > 4)
        x.total(r, {{4, "%.2n", sum}});
    frm.LeaveTable(true);
}

void windowGains(const TZoneCtx& x, int zi)
{
    TfrmAusgabe& frm = x.frm;
    x.insert("zbbt2a", "ZBBT2a");
    // The same predicate decides whether the table has content and which parts are listed, so the
    // two cannot disagree. ZoneOutIdx 0 is the outside air of adjacency().
    auto qualifies = [&](const wb::project::TCalcBauteil& b) { return b.Kind == 0 && b.ZoneInIdx == zi && b.ZoneOutIdx == 0; };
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
        frm.SelectCell(0, r);
        frm.WriteMarkedText(b.Name);
        frm.SelectCell(1, r);
        frm.WriteMarkedText(x.adjacency(0));
        CellValues(frm, 2, r, QStringLiteral("%.2n"), {f32(b.A)});
        CellValues(frm, 3, r, QStringLiteral("%s"), {orientation(b.Orientation)});
        CellValues(frm, 4, r, QStringLiteral("%.2n"), {f32(b.g)});
        CellValues(frm, 5, r, QStringLiteral("%.3n"), {f32(f32(b.Fs * b.FF * b.Fc) * 0.9)});
        CellValues(frm, 6, r, QStringLiteral("%.1n"), {f32(b.QsYear)});
        sa += f32(b.A);
        sq += f32(b.QsYear);
        frm.InsertTableRow(r + 1);
        ++r;
    }
    // Here the rows start at 2, so r > 3 again stands for two or more entries.
    if (r > 3)
        x.total(r, {{2, "%.2n", sa}, {6, "%.1n", sq}});
    frm.LeaveTable(true);
}

void opaqueGains(const TZoneCtx& x, int zi)
{
    TfrmAusgabe& frm = x.frm;
    x.insert("zbbt2b", "ZBBT2b");
    const bool present = std::any_of(x.d.Bauteile.begin(), x.d.Bauteile.end(), [&](const auto& b) {
        // The magnitude is tested because the yearly value of an opaque part can be negative, and
        // such a part still counts as present.
        return b.Kind == 1 && b.ZoneInIdx == zi && std::fabs(f32(b.QsYear)) >= 0.005;
    });
    if (!present) {
        frm.SelectCell(0, 3);
        frm.WriteMarkedText(QStringLiteral("Keine Wärmegewinne"));
        frm.LeaveTable(true);
        return;
    }
    int r = 2;
    double sa = 0, sr = 0, sq = 0;
    for (const auto& b : x.d.Bauteile) {
        if (b.Kind != 1 || b.ZoneInIdx != zi || !(f32(b.AlphaURse) >= 0.0001) || b.ZoneOutIdx != 0)
            continue;
        frm.SelectCell(0, r);
        frm.WriteMarkedText(b.gTWD > 0 ? b.Name + QStringLiteral(" (mit TWD)") : b.Name);
        frm.SelectCell(1, r);
        frm.WriteMarkedText(x.adjacency(0));
        CellValues(frm, 2, r, QStringLiteral("%.2n"), {f32(b.A)});
        CellValues(frm, 3, r, QStringLiteral("%s"), {orientation(b.Orientation)});
        CellValues(frm, 4, r, QStringLiteral("%.4n"), {f32(b.AlphaURse)});
        CellValues(frm, 5, r, QStringLiteral("%.2n"), {f32(b.QRad)});
        CellValues(frm, 6, r, QStringLiteral("%.1n"), {f32(b.QsYear)});
        sa += f32(b.A);
        sr += f32(b.QRad);
        sq += f32(b.QsYear);
        frm.InsertTableRow(r + 1);
        ++r;
    }
    if (r > 3)
        x.total(r, {{2, "%.2n", sa}, {5, "%.2n", sr}, {6, "%.1n", sq}});
    frm.LeaveTable(true);
}

// One column of a monthly table: the month's value and its format.
struct TMonthCol {
    int col;
    const char* format;
    // A plain function pointer is enough because the lambdas of the tables capture nothing. The
    // outdoor temperatures come as a separate argument since they belong to the variant and not to
    // the zone. m runs from 0 to 11.
    double (*value)(const TCalcZone& z, const Monthly& te, int m);
};

// The expression can use z, te, m and dm, the days of the month; the void casts quiet warnings
// where it uses neither te nor dm. A comma outside parentheses in the expression would split the
// macro argument.
#define WB_COL(c, f, expr) {c, f, [](const TCalcZone& z, const Monthly& te, int m) -> double { (void)te; const double dm = kDays[m]; (void)dm; return expr; }}
// Column 1, the hours of the month, is written by monthlyTables. The factor 0.024 × dm turns a
// mean power in W into kWh of the month: 100 W over 31 days give 74.4 kWh. Columns 6 and 7 carry a
// minus sign because they are shown as deductions among the losses.
const TMonthCol kLosses[] = {
    WB_COL(2, "%.1n", f32(te[m])),
    WB_COL(3, "%.1n", f32(z.ThetaMonth[m]) - f32(te[m])),
    WB_COL(4, "\t%.0n", f32(z.QT[m])),
    WB_COL(5, "\t%.0n", f32(z.QV[m])),
    WB_COL(6, "\t%.0n", -f32(z.QNA[m])),
    WB_COL(7, "\t%.0n", -0.024 * f32(z.QsOpaqueMonth[m]) * dm),
    WB_COL(8, "\t%.0n", f32(z.QInterzoneLoss[m])),
    WB_COL(9, "\t%.0n", f32(z.QL[m])),
};
// Column 3 joins the two sunspace parts, direct share and gain by way of the sunspace, which
// sunspace() prints separately under the sunspace's own title. A change to one formula has to be
// made in both places.
const TMonthCol kGains[] = {
    WB_COL(1, "%.1n", 0.024 * f32(z.QsWindowsMonth[m]) * dm),
    WB_COL(2, "%.1n", 0.024 * f32(z.QsTWDMonth[m]) * dm),
    WB_COL(3, "%.1n", (f32(z.SunspaceShare) * f32(z.QsSunspaceMonth[m]) + f32(z.QsViaSunspaceMonth[m])) * 0.024 * dm),
    WB_COL(4, "\t%.0n", 0.024 * f32(z.Qs[m]) * dm),
    WB_COL(5, "\t%.0n", 0.024 * f32(z.QiMonth[m]) * dm),
    WB_COL(6, "\t%.0n", f32(z.QInterzoneGain[m])),
    WB_COL(7, "\t%.0n", f32(z.QG[m])),
};
// Columns 3 and 4 are left out because they are whole numbers printed with "%d" by monthlyTables.
// Column 5 is their quotient: 15 heating days of 30 give 0.50.
const TMonthCol kPeriod[] = {
    WB_COL(1, "%.1n", f32(te[m])),
    WB_COL(2, "%.1n", f32(z.ThetaHG[m])),
    WB_COL(5, "%.2n", double(z.HeatingDays[std::size_t(m)]) / dm),
    WB_COL(6, "%.1n", f32(z.Tau[m])),
    WB_COL(7, "%.2n", f32(z.Eta[m])),
};
// The columns with Eta show the gains after the utilisation factor, month by month, so the annual
// sum must add these products; Eta times an annual gain would give another result.
const TMonthCol kBalance[] = {
    WB_COL(1, "\t%.0n", f32(z.QT[m])),
    WB_COL(2, "\t%.0n", f32(z.QV[m])),
    WB_COL(3, "\t%.0n", f32(z.Eta[m]) * f32(z.QI[m])),
    WB_COL(4, "\t%.0n", f32(z.Eta[m]) * f32(z.QS[m])),
    WB_COL(5, "\t%.0n", f32(z.QL[m])),
    WB_COL(6, "\t%.0n", f32(z.Eta[m]) * f32(z.QG[m])),
    WB_COL(7, "\t%.0n", f32(z.QhMonth[m])),
};
#undef WB_COL

// Months fill rows 4 to 15. A caller that passes sums must supply N zeroed entries. Unrounded
// values are added, so a total can differ from the printed cells: twelve months of 0.4 each print
// as 0, but their sum of 4.8 prints as 5.
template <std::size_t N>
void monthly(const TZoneCtx& x, const TCalcZone& z, const TMonthCol (&cols)[N], double* sums = nullptr)
{
    for (int m = 0; m < 12; ++m)
        for (std::size_t k = 0; k < N; ++k) {
            const double v = cols[k].value(z, x.d.ThetaE, m);
            CellValues(x.frm, cols[k].col, m + 4, QString::fromUtf8(cols[k].format), {v});
            if (sums)
                sums[k] += v;
        }
}

// All four tables come with one fragment. Cells are written to the table selected last, so each
// select must precede its block of writes, and the table is left once, after the fourth.
void monthlyTables(const TZoneCtx& x, const TCalcZone& z)
{
    TfrmAusgabe& frm = x.frm;
    x.insert("zbbt3", "ZBBT3");
    for (int m = 0; m < 12; ++m) {
        frm.SelectCell(1, m + 4);
        frm.WriteMarkedText(QString::number(24 * kDays[m]));
    }
    monthly(x, z, kLosses);
    x.select("ZBBT4");
    monthly(x, z, kGains);
    x.select("ZBBT5");
    monthly(x, z, kPeriod);
    int days = 0;
    for (int m = 0; m < 12; ++m) {
        CellValues(frm, 3, m + 4, QStringLiteral("%d"), {z.HeatingDays[std::size_t(m)]});
        CellValues(frm, 4, m + 4, QStringLiteral("%d"), {kDays[m]});
        days += z.HeatingDays[std::size_t(m)];
    }
    frm.SelectCell(3, 16);
    frm.WriteFmtStyled(9, 1, QStringLiteral("%d"), {days});
    x.select("ZBBT6");
    double sums[std::size(kBalance)] = {};
    monthly(x, z, kBalance, sums);
    // sums runs parallel to kBalance by position while the target cell comes from col, so entries
    // can be reordered without moving a total to a wrong column.
    for (std::size_t k = 0; k < std::size(kBalance); ++k)
        x.bold(kBalance[k].col, 16, QStringLiteral("\t%.0n"), sums[k]);
    frm.LeaveTable(true);
}

// Prints the two coefficients and the factor Hue / (Hiu + Hue): 30 and 20 give 20 / 50 = 0.40. It
// serves unheated zones directly and sunspaces through sunspace().
void factorB(const TZoneCtx& x, const TCalcZone& z)
{
    x.insert("zbu", "ZBUT1");
    const double hiu = f32(z.Hiu), hue = f32(z.Hue);
    CellValues(x.frm, 1, 0, QStringLiteral("\r\r%.2n W/K"), {hiu});
    CellValues(x.frm, 1, 1, QStringLiteral("%.2n W/K"), {hue});
    if (hue == 0)
        CellValues(x.frm, 1, 2, QStringLiteral("1.00"));
    else
        CellValues(x.frm, 1, 2, QStringLiteral("%.2n"), {Value(Quotient(hue, hiu + hue))});
    x.frm.LeaveTable(true);
}

void sunspace(const TZoneCtx& x, const TCalcZone& z)
{
    TfrmAusgabe& frm = x.frm;
    if (z.ComputeB)
        factorB(x, z);
    // The gains are stored with the zone that the sunspace adjoins, not with the sunspace, so the
    // table below reads home throughout. WiGaZone is a zone index including the offset, and zone()
    // raises an error if it names no zone of the variant.
    const TCalcZone& home = x.zone(z.WiGaZone);
    frm.WriteMarkedText(QStringLiteral("Diese Zone ist ein unbeheizter Glasvorbau zur Zone ") + home.Bezeichnung + QStringLiteral(".\r"));
    frm.NewParagraph();
    frm.WriteBold(QStringLiteral("Monatliche Wärmegewinne (bei Zone ") + home.Bezeichnung + QStringLiteral(" berücksichtigt)\r"));
    frm.NewParagraph();
    x.insert("zbw", "ZBWT1");
    for (int m = 0; m < 12; ++m) {
        const double sd = f32(home.QsViaSunspaceMonth[std::size_t(m)]);
        const double si = f32(home.QsSunspaceMonth[std::size_t(m)]) * f32(home.SunspaceShare);
        CellValues(frm, 1, m + 2, QStringLiteral("%.1n"), {sd});
        CellValues(frm, 2, m + 2, QStringLiteral("%.1n"), {si});
        CellValues(frm, 3, m + 2, QStringLiteral("\t%.0n"), {0.024 * sd * kDays[m]});
        CellValues(frm, 4, m + 2, QStringLiteral("\t%.0n"), {si * 0.024 * kDays[m]});
    }
    frm.LeaveTable(true);
}

void formZoneCalculations(const TFormCall& c)
{
    TfrmAusgabe& frm = c.frm;
    const wb::project::IReportPart4108* part = frm.FProjekt->Part4108();
    wb::calc4108::TCalcChain* chain = part ? part->CalcChain() : nullptr;
    if (!chain)
        throw EInternException(QStringLiteral("Formular 10: keine Berechnung nach DIN V 4108-6"));
    const wb::calc4108::TCalcSettings* s = part->CalcSettings();
    const int capacityMode = s ? s->HeatCapacityOption : 1;
    wb::calc4108::TCalc4108& calc = chain->Calc();
    const wb::calc4108::TVariantCalcData& d = calc.VariantData(c.variant);
    const wb::calc4108::TCalcVariant& cv = calc.CalcVariant(c.variant);
    if (d.ZoneCount > wb::calc4108::kMaxZones)
        rangeError();
    // The progress range of 10000 is divided among the expected steps, 4 steps giving 2500 each.
    // The max prevents a division by zero when no steps are set.
    const int step = 10000 / std::max(1, frm.FTotalSteps);
    c.writeHeading();
    wb::report::TSectionEditBlock block(frm); // one rebuild of the document per zone's tables
    bool written = false;
    for (int k = 0; k < d.ZoneCount; ++k) {
        const int zi = wb::calc4108::kFirstZoneIndex + k;
        const TZoneCtx x{frm, c, d, cv, QString::number(zi), &block};
        const TCalcZone& z = cv.Zones.at(std::size_t(k));
        // The three conditions exclude each other, so a zone gets at most one kind of section. An
        // unheated zone that is no sunspace and has no ComputeB prints nothing, yet it still
        // advances the progress.
        if (!z.Unheated && !z.Sunspace) {
            zoneTitle(frm, z.Bezeichnung);
            basics(x, z, capacityMode);
            transmission(x, zi);
            bridges(x, z, zi, calc);
            windowGains(x, zi);
            opaqueGains(x, zi);
            monthlyTables(x, z);
            written = true;
        }
        if (z.Unheated && !z.Sunspace && z.ComputeB) {
            zoneTitle(frm, z.Bezeichnung);
            factorB(x, z);
            written = true;
        }
        if (z.Sunspace) {
            zoneTitle(frm, z.Bezeichnung);
            sunspace(x, z);
            written = true;
        }
        if (written)
            ZoneEnd(frm);
        frm.StepProgress(step);
    }
}

} // namespace

void RegisterZoneCalculations()
{
    // The handler has internal linkage, so this registration is what lets code outside this
    // translation unit reach it.
    RegisterFormHandler(TDriver::R4108, 10, &formZoneCalculations);
}

} // namespace wb::report::drivers
