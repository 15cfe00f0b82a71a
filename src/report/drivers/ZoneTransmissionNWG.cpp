// The first sections of a non-residential zone: its description lines, the element tables
// (opaque elements with their windows, elements on the ground after DIN EN ISO 13370, windows
// with their solar gains), the monthly table of an unconditioned zone and, in form 10 for a
// heated zone, the transmission summary with the monthly ventilation tables.
#include "report/drivers/ZoneReportNWG.h"
#include "report/drivers/Zones18599.h"

#include "report/drivers/FormSupport.h"
#include "report/drivers/KernelRead.h"

#include "kernel18599/model/KernelObject.h"
#include "report/engine/TfrmAusgabe.h"

#include <optional>
#include <vector>

namespace wb::report::drivers {

using wb::kernel::KernelBuilding;
using wb::kernel::KernelObject;

namespace {

// Names of the two day types under which the zone's series are filed. ventilationTable and the
// heating hours read the usage series without asking for it, but look for the non-usage series
// first, because a zone may have none.
const QString kUsage = QStringLiteral("Usage"), kNonUsage = QStringLiteral("NonUsage");

// Elements and windows follow the naming rule of zones: the description, or the key where the
// description is empty, so no row loses its label for want of a description.
QString nameOf(const KernelObject& o)
{
    return KernelZoneName(o);
}

std::vector<const KernelObject*> elementsOf(const KernelObject& zone)
{
    return KernelItems(zone, {QStringLiteral("Component")});
}

std::vector<const KernelObject*> windowsOf(const KernelObject& element)
{
    return KernelItems(element, {QStringLiteral("Window")});
}

QString boundaryLabel(const TZoneNWG& z, const KernelObject& element, TBoundaryText rule)
{
    return ElementBoundaryText(z.building, element, rule);
}

// Splits the elements between two tables: elementTable passes over those with this flag and
// groundTable takes them alone, so no element is listed in both.
bool byGround(const KernelObject& element)
{
    return KernelFlag(element, QStringLiteral("Ground13370"));
}

// The area of one window times the stored count, computed in double; callers narrow the result to
// float before they print or add it.
double windowArea(const KernelObject& w)
{
    return KernelFloat(w, QStringLiteral("Area")) * KernelFloat(w, QStringLiteral("Count"));
}

void cell(TfrmAusgabe& frm, int col, int row, const char* fmt, const QVariant& v)
{
    CellValues(frm, col, row, QString::fromLatin1(fmt), {v});
}

// The string goes in as the argument of "%s" and not as the format itself, so a percent sign in a
// zone or element name is not read as a directive.
void text(TfrmAusgabe& frm, int col, int row, const QString& s)
{
    CellValues(frm, col, row, QStringLiteral("%s"), {s});
}

// The windows of an element under its row, with the "contained windows" line before the first.
void windowRows(TfrmAusgabe& frm, const KernelObject& element, int& row, float& areaSum)
{
    // On entry row is the empty row below the element, on return the next empty one. With an
    // element in row 3 and two windows, the caller passes 4, the heading goes to row 4, the
    // windows to 5 and 6, and row comes back as 7. An element without windows leaves row
    // untouched.
    bool first = true;
    for (const KernelObject* w : windowsOf(element)) {
        if (first) {
            text(frm, 0, row, QStringLiteral("   enthaltene Fenster:"));
            frm.InsertTableRow(++row);
            first = false;
        }
        text(frm, 0, row, QStringLiteral("   ") + nameOf(*w));
        const float a = float(windowArea(*w));
        cell(frm, 2, row, "%.2n", double(a));
        // Windows add to the area total alone. Their rows leave the heat transfer columns empty,
        // and those totals come from the element rows.
        areaSum += a;
        cell(frm, 3, row, "%.3n", KernelFloat(*w, QStringLiteral("U")));
        frm.InsertTableRow(++row);
    }
}

// Expects the empty row that the last InsertTableRow left behind. When a zone has no matching
// element this is still the first data row, so the table then consists of its head and the totals.
void totalRow(TfrmAusgabe& frm, int row)
{
    frm.SetRowTopBorder(row, false);
    text(frm, 0, row, QStringLiteral("Gesamt"));
}

void elementTable(const TZoneNWG& z)
{
    TfrmAusgabe& frm = z.frm;
    const QString suffix = KernelZoneName(z.zone);
    ZoneInsertTable(frm, QStringLiteral("zbbt1nwg"), QStringLiteral("ZBBT1x"), TableName(QStringLiteral("ZBBT1"), z.blockId, suffix));
    // Rows 0 to 2 belong to the head that comes with the fragment; data starts in row 3.
    int row = 3;
    float sums[3] = {0, 0, 0};
    for (const KernelObject* e : elementsOf(z.zone)) {
        if (byGround(*e))
            continue;
        const float H = float(KernelSingle(*e, QStringLiteral("HeatTransfer")));
        // An element with practically no heat transfer is dropped whole: its row, its area and its
        // window rows are all missing here. A NaN fails this comparison, so such an element stays
        // in the table and makes the heat transfer totals NaN as well.
        if (H <= 0.001F)
            continue;
        const float A = float(KernelFloat(*e, QStringLiteral("Area"))), fx = float(KernelFloat(*e, QStringLiteral("Fx")));
        text(frm, 0, row, nameOf(*e));
        text(frm, 1, row, boundaryLabel(z, *e, z.reference() ? TBoundaryText::C : TBoundaryText::A));
        cell(frm, 2, row, "%.2n", double(A));
        cell(frm, 3, row, "%.3n", KernelFloat(*e, QStringLiteral("U")));
        cell(frm, 4, row, "%.2n", double(fx));
        // Column 5 holds the coefficient weighted with the temperature factor, column 6 the plain
        // one. With fx = 0.5 and H = 40 they show 20,00 and 40,00.
        cell(frm, 5, row, "%.2n", double(fx * H));
        cell(frm, 6, row, "%.2n", double(H));
        sums[0] += A;
        sums[1] += fx * H;
        sums[2] += H;
        frm.InsertTableRow(++row);
        // sums[0] is passed by reference, so the window areas join the element areas and the total
        // matches the rows shown above it.
        windowRows(frm, *e, row, sums[0]);
    }
    totalRow(frm, row);
    cell(frm, 2, row, "%.2n", double(sums[0]));
    cell(frm, 5, row, "%.2n", double(sums[1]));
    cell(frm, 6, row, "%.2n", double(sums[2]));
    frm.LeaveTable(true);
}

void groundTable(const TZoneNWG& z)
{
    TfrmAusgabe& frm = z.frm;
    ZoneInsertTable(frm, QStringLiteral("zbbt1anwg"), QStringLiteral("ZBBT1ax"), TableName(QStringLiteral("ZBBT1a"), z.blockId, KernelZoneName(z.zone)));
    int row = 3;
    float area = 0, hg = 0;
    for (const KernelObject* e : elementsOf(z.zone)) {
        if (!byGround(*e))
            continue;
        // There is no lower limit on H as in elementTable, so each ground element gets a row. Its
        // U-value is not read but derived from the two figures: H = 12 over A = 40 gives 0,300.
        const float A = float(KernelFloat(*e, QStringLiteral("Area"))), H = float(KernelSingle(*e, QStringLiteral("GroundHeatTransfer")));
        text(frm, 0, row, nameOf(*e));
        text(frm, 1, row, boundaryLabel(z, *e, TBoundaryText::B));
        cell(frm, 2, row, "%.2n", double(A));
        // an element of area 0 prints "-"
        cell(frm, 3, row, "%.3n", Value(Quotient(double(H), double(A))));
        cell(frm, 4, row, "%.2n", double(H));
        area += A;
        hg += H;
        frm.InsertTableRow(++row);
        windowRows(frm, *e, row, area);
    }
    totalRow(frm, row);
    cell(frm, 2, row, "%.2n", double(area));
    cell(frm, 4, row, "%.2n", double(hg));
    frm.LeaveTable(true);
}

void windowTable(const TZoneNWG& z)
{
    TfrmAusgabe& frm = z.frm;
    ZoneInsertTable(frm, QStringLiteral("zbbt2nwg"), QStringLiteral("ZBBT2x"), TableName(QStringLiteral("ZBBT2"), z.blockId, KernelZoneName(z.zone)));
    int row = 3;
    float sum = 0;
    // Runs over all elements, also those on the ground and those elementTable drops for their
    // small H, so a window can have its gains here without a row in the element table.
    for (const KernelObject* e : elementsOf(z.zone)) {
        // Worked out once per element, since a window borders on whatever its element borders on.
        const QString label = boundaryLabel(z, *e, TBoundaryText::B);
        for (const KernelObject* w : windowsOf(*e)) {
            const float ff = float(KernelFloat(*w, QStringLiteral("FrameFactor"))), aw = float(windowArea(*w));
            text(frm, 0, row, nameOf(*w));
            text(frm, 1, row, label);
            cell(frm, 2, row, "%.2n", double(aw * ff));
            cell(frm, 3, row, "%.2n", KernelFloat(*w, QStringLiteral("g")));
            // F_C only for a window with a sun protection (a factor below 1)
            const float fc = float(KernelFloat(*w, QStringLiteral("Fc")));
            if (fc < 1.0F)
                cell(frm, 4, row, "%.2n", double(fc));
            cell(frm, 5, row, "%.2n", KernelFloat(*w, QStringLiteral("Fs")));
            cell(frm, 6, row, "%.2n", KernelFloat(*w, QStringLiteral("Fw")));
            const float qs = WindowSolarGains(*e, *w);
            cell(frm, 7, row, "%.0n", double(qs));
            // Adds the unrounded gains while the cells show whole numbers, so the total can differ
            // from the sum of the printed rows: 10.4 and 10.4 print as 10 and 10, their total as
            // 21.
            sum += qs;
            frm.InsertTableRow(++row);
        }
    }
    totalRow(frm, row);
    cell(frm, 7, row, "%.0n", double(sum));
    frm.LeaveTable(true);
}

// A day type's monthly value; 0 for a zone of one day type (no non-usage part) or a month
// without a record.
void ventilationTable(const TZoneNWG& z, const char* fragment, const char* stem, const QString& dayType)
{
    TfrmAusgabe& frm = z.frm;
    ZoneInsertTable(frm, QString::fromLatin1(fragment), QString::fromLatin1(stem) + QLatin1Char('x'),
                        TableName(QString::fromLatin1(stem), z.blockId, KernelZoneName(z.zone)));
    // "Days" decides for the whole day type: without it the columns read by day type stay at 0.
    // Column 7 is checked separately below, because its series can be missing although the day
    // type exists.
    const bool present = dayType == kUsage || KernelHasSeries(z.zone, QStringLiteral("Days"), dayType);
    const bool ventilated = ZoneVentilated(z.zone);
    // Entry col - 1 belongs to table column col. Column 2 has a null entry because it comes from
    // another series; the branches below must keep it away from the name lookup.
    static const char* const kColumns[9] = {"InsideTemperature", nullptr, "NInfiltration", "HVInfiltration", "NWindow",
                                            "HVWindow", "NMechanical", "HVMechanical", "HVTotal"};
    // each column's series read once, where the first month reads it
    std::vector<std::optional<KernelMonthly>> series(10);
    // Slots are indexed by the column number itself, so slot 0 stays empty. An empty slot means
    // that the column prints 0 in all twelve months.
    for (int col = 1; col <= 9; ++col) {
        // Heat recovery is read without the day type, so the usage and the non-usage table show
        // the same figures in this column.
        if (col == 2 && ventilated)
            series[2].emplace(z.zone, QStringLiteral("AirHandlingResults"), QStringLiteral("HeatRecovery"));
        else if (col == 7 && KernelHasSeries(z.zone, QString::fromLatin1(kColumns[col - 1]), dayType))
            series[7].emplace(z.zone, QString::fromLatin1(kColumns[col - 1]), dayType);
        else if (col != 2 && col != 7 && present)
            series[std::size_t(col)].emplace(z.zone, QString::fromLatin1(kColumns[col - 1]), dayType);
    }
    // Months 0 to 11 fill rows 4 to 15, which the fragment already contains; no rows are inserted.
    for (int m = 0; m < 12; ++m)
        for (int col = 1; col <= 9; ++col) {
            auto& s = series[std::size_t(col)];
            cell(frm, col, 4 + m, "%.2n", s ? (*s)(m) : 0.0);
        }
    frm.LeaveTable(true);
}

} // namespace

void WriteZoneDescriptionNWG(const TZoneNWG& z)
{
    TfrmAusgabe& frm = z.frm;
    const KernelObject& zone = z.zone;
    // An unconditioned zone gets this one line and nothing of what follows, even if it is
    // mechanically ventilated, since the test looks at heating and cooling alone.
    if (ZoneUnconditioned(zone)) {
        frm.WriteMarkedText(QStringLiteral("Zone ist nicht beheizt und nicht gekühlt.\r"));
        frm.NewParagraph();
        return;
    }
    if (ZoneHeated(zone))
        frm.WriteMarkedText(QStringLiteral("- diese Zone ist beheizt\r"));
    if (ZoneCooled(zone))
        frm.WriteMarkedText(QStringLiteral("- diese Zone ist gekühlt\r"));
    if (ZoneVentilated(zone))
        frm.WriteMarkedText(QStringLiteral("- diese Zone ist mechanisch belüftet\r"));
    if (ZoneHotWater(zone) > 0.01)
        frm.WriteMarkedText(QStringLiteral("- diese Zone hat einen Warmwasserbedarf\r"));
    if (ZoneLightingAreas(zone) > 0)
        frm.WriteMarkedText(QStringLiteral("- diese Zone hat Energiebedarf für Beleuchtung\r"));
    frm.WriteFmt(QStringLiteral("- Korrekturfaktor fließendes Grundwasser Gw (DIN 13370 Anhang H): %.2f\r"),
                 {KernelSingle(zone, QStringLiteral("GroundWaterFactor"))});
    const double depth = KernelSingle(zone, QStringLiteral("BasementDepth"));
    // The reference building prints the depth even when it is 0; otherwise a zone without a depth
    // has no such line.
    if (z.reference() || depth > 0)
        frm.WriteFmt(QStringLiteral("- Tiefe der Kellerbodenplatte für DIN 13370 z: %.2f m\r"), {depth});
    if (ZoneHeated(zone)) {
        // Annual heating hours of a day type, 0 for a zone without non-usage hours. The division
        // by 24 below turns them into full days: 6000 h become 250,0 d/a.
        const auto hours = [&](const QString& dayType) {
            return dayType == kUsage || KernelHasSeries(zone, QStringLiteral("HeatingHours"), dayType)
                       ? KernelAnnual(zone, QStringLiteral("HeatingHours"), dayType)
                       : 0.0;
        };
        frm.WriteFmt(QStringLiteral("- Dauer der Beheizung in der Nutzungszeit: %.1f d/a\r"), {hours(kUsage) / 24});
        frm.WriteFmt(QStringLiteral("- Dauer der Beheizung in der Nichtnutzungszeit: %.1f d/a\r"), {hours(kNonUsage) / 24});
    }
    if (!z.reference()) {
        const double wall = KernelSingle(zone, QStringLiteral("WallArea")), window = KernelSingle(zone, QStringLiteral("WindowArea"));
        frm.WriteFmt(QStringLiteral("- Wandfläche der Zone: %.1f m²\r"), {wall});
        frm.WriteFmt(QStringLiteral("- Fensterfläche der Zone: %.1f m²\r"), {window});
        // Guards the division for a zone with neither walls nor windows, which gets no share line.
        // With 60 m² of wall and 20 m² of window the share is 100 · 20 / 80 = 25,0 %.
        if (wall + window > 0.001)
            frm.WriteFmt(QStringLiteral("- Fensterflächenanteil der Zone: %.1f %%\r"), {100 * window / (wall + window)});
    }
    frm.NewParagraph();
}

// A window can turn up twice: with its area and U-value under its element in one of the first two
// tables, and with its solar gains in the third.
void WriteZoneElementTablesNWG(const TZoneNWG& z)
{
    elementTable(z);
    groundTable(z);
    windowTable(z);
}

void WriteZoneUnconditionedNWG(const TZoneNWG& z)
{
    TfrmAusgabe& frm = z.frm;
    ZoneInsertTable(frm, QStringLiteral("zbuc"), QStringLiteral("ZBUCT0x"), TableName(QStringLiteral("ZBUCT0"), z.blockId, z.id));
    // per month the heat sinks and sources of each day type; a pair that cannot be read shows "-"
    for (int m = 0; m < 12; ++m)
        for (int list = 0; list < 2; ++list) {
            const QString dayType = list == 0 ? kUsage : kNonUsage;
            // Usage takes columns 1 and 2, non-usage columns 3 and 4, each as sink and source.
            const int col = 1 + 2 * list;
            // All three values are read before the first cell is written, so a failed read leaves
            // no half-filled pair. The try covers one day type of one month; the other cells are
            // still filled.
            try {
                const float d = float(KernelMonth(z.zone, QStringLiteral("Days"), dayType, m));
                // The series holds values per day, so the number of days of this type in the month
                // makes it a monthly amount: 2.5 on 20 days prints as 50,0.
                const float sink = float(KernelMonth(z.zone, QStringLiteral("Qsink"), dayType, m)) * d;
                const float source = float(KernelMonth(z.zone, QStringLiteral("Qsource"), dayType, m)) * d;
                cell(frm, col, 5 + m, "%.1n", double(sink));
                cell(frm, col + 1, 5 + m, "%.1n", double(source));
            } catch (...) {
                text(frm, col, 5 + m, QStringLiteral("-"));
                text(frm, col + 1, 5 + m, QStringLiteral("-"));
            }
        }
    frm.LeaveTable(true);
}

void WriteZoneTransmissionSummaryNWG(const TZoneNWG& z)
{
    TfrmAusgabe& frm = z.frm;
    frm.NewParagraph();
    // Must precede the four lines below, whose tab character moves the value to this stop.
    frm.SetTabStops({8.0}, 1);
    frm.WriteBold(QStringLiteral("Zusammenfassung der Transmissionwärmetransferkoeffizienten:\r\r"));
    // The four coefficients are taken from the zone as the kernel stored them and are not added up
    // from the rows of elementTable.
    WriteValues(frm, QStringLiteral("Transmission nach Außen H|DT|D,|DD\t%.2n W/K\r"), {KernelSingle(z.zone, QStringLiteral("HTD"))});
    WriteValues(frm, QStringLiteral("Transmission nach Unbeheizt H|DT|D,|Di|Du\t%.2n W/K\r"), {KernelSingle(z.zone, QStringLiteral("HTiu"))});
    WriteValues(frm, QStringLiteral("Transmission zu anderen Zonen H|DT|D,|Di|Dz\t%.2n W/K\r"), {KernelSingle(z.zone, QStringLiteral("HTiz"))});
    WriteValues(frm, QStringLiteral("Transmission nach Erdreich H|DT|D,|DS\t%.2n W/K\r"), {KernelSingle(z.zone, QStringLiteral("HTS"))});
    frm.NewParagraph();
    ventilationTable(z, "zbbt1bnwg", "ZBBT1b", kUsage);
    // Written for a zone without non-usage days too; its day type columns then show zeros.
    ventilationTable(z, "zbbt1cnwg", "ZBBT1c", kNonUsage);
}

} // namespace wb::report::drivers
