// The zone's ventilation, hot-water and lighting sections and its final energy by process area
// (fragments "zbbl" and "epb").
#include "report/drivers/ZoneReportNWG.h"

#include "report/drivers/FormSupport.h"
#include "report/drivers/KernelRead.h"

#include "kernel18599/model/KernelObject.h"
#include "report/engine/TfrmAusgabe.h"

#include <vector>

namespace wb::report::drivers {

using wb::kernel::KernelObject;

namespace {

// Record names shared by the ventilation value lines and the monthly tables: maxima are single
// values of the first, while hours and energies are annual or monthly values of the second.
const QString kVentResults = QStringLiteral("VentilationResults"), kAirHandling = QStringLiteral("AirHandlingResults");

// Reads the same kernel value as the ventilation term of the process summary, so form 41's
// auxiliary energy line and the summary's ventilation column rest on one number.
double ventilationAux(const KernelObject& zone)
{
    return KernelSummaryService(zone, QStringLiteral("FinalEnergy"), QStringLiteral("Ventilation"));
}

// A value line of the ventilation section: its text and where the kernel holds the value.
enum class TVentSource { Single, Annual, InterZone };
// The text holds one numeric placeholder and ends its own line with \r. It contains umlauts and
// must be decoded as UTF-8 when written; the key is plain ASCII, for which Latin-1 is enough.
struct TVentLine {
    const char* fmt;
    TVentSource source;
    const char* key;
};

// The four groups of value lines, each followed by a blank line.
const std::vector<std::vector<TVentLine>>& ventilationGroups()
{
    using S = TVentSource;
    // Order matters beyond the layout: the reference building picks the third and fourth line of
    // the first group by index. A line inserted before them would silently change what form 41
    // prints.
    static const std::vector<std::vector<TVentLine>> groups = {
        {{"Maximaler Luftvolumenstrom der Anlage für Abluft V|DA|DB|DL:\t%.1n m³\r", S::Single, "MaxExhaustFlow"},
         {"Maximaler Luftvolumenstrom der Anlage für Zuluft V|DZ|DU|DL:\t%.1n m³\r", S::Single, "MaxSupplyFlow"},
         {"Zuluftvolumenstrom aus anderen Zonen V|Dz|D,|DZ|DU|DL|D,|Dt|Do|Dt:\t%.0n m³/h\r", S::InterZone, "Supply"},
         {"Abluftvolumenstrom in andere Zonen V|Dz|D,|DA|DB|DL|D,|Dt|Do|Dt:\t%.0n m³/h\r", S::InterZone, "Exhaust"}},
        {{"Maximale Zuluftenthalpie Sommer h|DZ|DU|DL|D,|DS|Do:\t%.2n kJ/kg\r", S::Single, "MaxEnthalpySummer"},
         {"Maximale Zuluftenthalpie Winter h|DZ|DU|DL|D,|DW|Di:\t%.2n kJ/kg\r", S::Single, "MaxEnthalpyWinter"},
         {"Maximale Heizleistung RLT Q|DH|U*:\t%.2n kW\r", S::Single, "MaxHeatingPower"},
         {"Maximale Kühlleistung RLT Q|DC|U*:\t%.2n kW\r", S::Single, "MaxCoolingPower"},
         {"Maximale Leistung Dampfbefeuchtung Q|DH|U*:\t%.2n kW\r", S::Single, "MaxSteamPower"}},
        {{"Betriebsdauer der Anlage Heizbetrieb t|Dh:\t%.1n h\r", S::Annual, "HoursHeating"},
         {"Betriebsdauer der Anlage Kühlbetrieb t|Dc:\t%.1n h\r", S::Annual, "HoursCooling"},
         {"Betriebsdauer der Dampfbefeuchtung t|DS|Dt:\t%.1n h\r", S::Annual, "HoursSteam"},
         {"Betriebsdauer der Verdunstungsbefeuchtung t|DV|DB:\t%.1n h\r", S::Annual, "HoursEvaporative"},
         {"Betriebsdauer der Wärmerückgewinnung t|DW|DR|DG:\t%.1n h\r", S::Annual, "HoursRecovery"}},
        {{"Nutzenergie Heizung über RLT Q|Dv|D,|Dh|D,|Db:\t%.1n kWh/a\r", S::Annual, "UsefulHeating"},
         {"Nutzenergie Kühlung über RLT Q|Dv|D,|Dc|D,|Db:\t%.1n kWh/a\r", S::Annual, "UsefulCooling"},
         {"Nutzenergie Dampfbefeuchtung Q|Dv|D,|DS|Dt|D,|Db:\t%.1n kWh/a\r", S::Annual, "UsefulSteam"},
         {"Energiebedarf Luftförderung Q|Dv|D,|DE:\t%.0n kWh/a\r", S::Annual, "AirTransport"}},
    };
    return groups;
}

// The source decides the record as well as the kind of read: inter-zone flows sit in a record of
// their own, not among the ventilation results.
double ventValue(const KernelObject& zone, const TVentLine& l)
{
    const QString key = QString::fromLatin1(l.key);
    switch (l.source) {
    case TVentSource::Single: return KernelSingle(zone, kVentResults, key);
    case TVentSource::Annual: return KernelAnnual(zone, kAirHandling, key);
    case TVentSource::InterZone: return KernelSingle(zone, QStringLiteral("InterZoneAirFlow"), key);
    }
    // Reached only by a value outside the enumeration, since every enumerator returns above; a new
    // source without a case would print 0.
    return 0;
}

// A monthly air-transport table of one day type ("Usage" or "NonUsage").
void airTransportTable(TfrmAusgabe& frm, const KernelObject& zone, const QString& prefix, const QString& dayType, qint64 blockId,
                       const QString& id, const char* caption)
{
    // Selecting the table through the zone helper hands over the edit block that the zone loop
    // opened. The caller's prefix gives the usage and non-usage tables of one zone different
    // names.
    ZoneInsertTable(frm, QStringLiteral("zbbl"), QStringLiteral("ZBBLT0x"), TableName(prefix, blockId, id));
    // The position in this list is the table column minus one, and entries 4 and 5 are the
    // energies that get summed. The day type is appended to each name, so "TransportDays" becomes
    // "TransportDaysUsage".
    static const char* const kKeys[6] = {"TransportDays", "TransportHours", "ExhaustFanPower", "SupplyFanPower", "TransportEnergyExhaust",
                                         "TransportEnergySupply"};
    // One reader per quantity is built before the month loop, so the keys are put together once
    // and not again for each of the twelve months.
    std::vector<KernelMonthly> series;
    series.reserve(6);
    for (const char* key : kKeys)
        series.emplace_back(zone, kAirHandling, QString::fromLatin1(key) + dayType);
    float sumA = 0, sumB = 0;
    // Months 0 to 11 fill rows 4 to 15, which puts the totals in row 16.
    for (int m = 0; m < 12; ++m) {
        float v[6];
        for (int k = 0; k < 6; ++k)
            v[k] = float(series[std::size_t(k)](m));
        // Days, hours and fan powers print without decimals and get no total; the two energies
        // after them print with one decimal and do.
        for (int k = 0; k < 4; ++k)
            CellValues(frm, k + 1, m + 4, QStringLiteral("%.0n"), {double(v[k])});
        CellValues(frm, 5, m + 4, QStringLiteral("%.1n"), {double(v[4])});
        CellValues(frm, 6, m + 4, QStringLiteral("%.1n"), {double(v[5])});
        CellValues(frm, 7, m + 4, QStringLiteral("%.1n"), {double(v[4] + v[5])});
        // The sums take the unrounded values, so row 16 can differ from the sum of the printed
        // months: twelve times 0.04 prints as 0.0 each, but the total of 0.48 prints as 0.5.
        sumA += v[4];
        sumB += v[5];
    }
    CellValues(frm, 5, 16, QStringLiteral("%.1n"), {double(sumA)});
    CellValues(frm, 6, 16, QStringLiteral("%.1n"), {double(sumB)});
    CellValues(frm, 7, 16, QStringLiteral("%.1n"), {double(sumA + sumB)});
    // The caption goes into the table's first cell, so it has to be written before the table is
    // left.
    frm.SelectCell(0, 0);
    frm.WriteBold(QString::fromUtf8(caption));
    frm.LeaveTable(true);
}

// ---- the summary by process areas

// One term of a cell: a part (1..4, 0 the service) of the zone's final or useful energy, a
// further process part of the kernel by key, or a value of one of the zone's energy chains.
enum class TSource { Final, Useful, FinalPart, UsefulPart, Chain };
struct TTerm {
    TSource source;
    QString key; // Final/Useful: the service; FinalPart/UsefulPart/Chain: the kernel's key
    int part = 0;
};
using TCell = std::vector<TTerm>; // empty: the cell gets 0

// Gives the value of one term; a cell of the summary is the sum of its terms. The part number
// counts for the two summary sources only and is ignored for the other three.
double termValue(const KernelObject& zone, const TTerm& t)
{
    const QString& s = t.key;
    switch (t.source) {
    case TSource::Final:
    case TSource::Useful: {
        // Final and useful energy share this branch and differ only in the record read. Part 0
        // takes the whole service, any other number that single part of it.
        const QString role = t.source == TSource::Final ? QStringLiteral("FinalEnergy") : QStringLiteral("UsefulEnergy");
        return t.part == 0 ? KernelSummaryService(zone, role, s) : KernelSummaryPart(zone, role, s, t.part);
    }
    case TSource::FinalPart: return KernelSingle(zone, QStringLiteral("FinalEnergyPart"), s);
    case TSource::UsefulPart: return KernelSingle(zone, QStringLiteral("UsefulEnergyPart"), s);
    case TSource::Chain: return KernelSingle(zone, QStringLiteral("EnergyChain"), s);
    }
    return 0;
}

// Rows 5 to 14, columns heating, hot water, lighting, ventilation, cooling; form 41 replaces the
// cooling cell of row 10.
const std::vector<std::array<TCell, 5>>& processRows()
{
    constexpr TSource F = TSource::Final, FP = TSource::FinalPart, U = TSource::Useful, UP = TSource::UsefulPart, C = TSource::Chain;
    // Built once on first use. The lambda runs immediately, so its captures by reference never
    // outlive the names they refer to.
    static const std::vector<std::array<TCell, 5>> rows = [&] {
        const auto t = [](TSource s, const char* key, int part = 0) { return TTerm{s, QString::fromLatin1(key), part}; };
        const TTerm qhf = t(F, "Heating", 1), qhsf = t(F, "Heating", 2), wh = t(F, "Heating", 3), whs = t(FP, "Wh*");
        const TTerm qwf = t(F, "DHW", 1), ww = t(F, "DHW", 3);
        const TTerm qlf = t(F, "Lighting", 1), wl = t(F, "Lighting", 3);
        const TTerm wv = t(F, "Ventilation");
        const TTerm qcf = t(F, "Cooling", 1), qcsf = t(F, "Cooling", 2), qmsf = t(FP, "Qm*f"), wc = t(F, "Cooling", 3), wcs = t(FP, "Wc*"),
                    wm = t(FP, "Wm");
        // Makes one term per record with the same quantity: "Heating1" and "Heating2" with "reg"
        // give the keys "Heating1/reg" and "Heating2/reg", whose values are added up in the cell.
        const auto chain = [&](std::initializer_list<const char*> records, const char* q) {
            TCell cell;
            for (const char* r : records)
                cell.push_back({C, QString::fromLatin1(r) + QLatin1Char('/') + QString::fromLatin1(q), 0});
            return cell;
        };
        std::vector<std::array<TCell, 5>> r;
        r.reserve(10);
        // Row 5 is the total of the next two: each of its terms appears again in exactly one of
        // rows 6 and 7. A term added here must be added to one of those as well, or the rows stop
        // adding up.
        r.push_back({TCell{qhf, qhsf, wh, whs}, TCell{qwf, ww}, TCell{qlf, wl}, TCell{wv}, TCell{qcf, qcsf, qmsf, wc, wcs, wm}});
        r.push_back({TCell{qhf, qhsf}, TCell{qwf}, TCell{qlf}, TCell{}, TCell{qcf, qcsf, qmsf}});
        r.push_back({TCell{wh, whs}, TCell{ww}, TCell{wl}, TCell{wv}, TCell{wc, wcs, wm}});
        // From here to row 14 each row is one quantity of the energy chains. The table row follows
        // from the push order alone, so inserting or swapping a line moves its numbers under
        // another row.
        r.push_back({chain({"Heating1", "Heating2"}, "reg"), chain({"DHW"}, "reg"), TCell{}, TCell{}, chain({"ColdGeneration1", "ColdGeneration2"}, "reg")});
        r.push_back({chain({"Heating1", "Heating2"}, "g"), chain({"DHW"}, "g"), TCell{}, TCell{}, TCell{}});
        // Lighting has no chain here, so this row and row 14 repeat its final energy from row 5.
        // The rows overlap and must not be added together.
        r.push_back({chain({"Heating1", "Heating2"}, "outg"), chain({"DHW"}, "outg"), TCell{qlf, wl}, TCell{},
                     chain({"ColdGeneration1", "ColdGeneration2", "ColdDistributionA"}, "outg")});
        r.push_back({chain({"Heating1", "Heating2"}, "s"), chain({"DHW"}, "s"), TCell{}, TCell{}, chain({"ColdGeneration1", "ColdGeneration2"}, "s")});
        r.push_back({chain({"Heating1", "Heating2"}, "d"), chain({"DHW"}, "d"), TCell{}, TCell{}, chain({"ColdDistributionB"}, "d")});
        r.push_back({chain({"Heating1", "Heating2"}, "ce"), chain({"DHW"}, "ce"), TCell{}, TCell{}, chain({"ColdDistributionB"}, "ce")});
        // Cooling leaves the chains in this row and is made up of part 1 of the useful energy and
        // two separate useful energy parts.
        r.push_back({chain({"Heating1", "Heating2"}, "b"), chain({"DHW"}, "b"), TCell{qlf, wl}, TCell{},
                     TCell{t(U, "Cooling", 1), t(UP, "Qc*b"), t(UP, "Qm*b")}});
        return r;
    }();
    return rows;
}

// Takes one of the three chain records that the regular cell adds up. It is static because the
// summary binds a reference to it in place of the table's own cell.
const TCell& referenceCoolingOutput()
{
    static const TCell cell = {{TSource::Chain, QStringLiteral("ColdDistributionA/outg"), 0}};
    return cell;
}

} // namespace

// Called for ventilated zones only. The reference building gets a short form of three lines and
// returns before the notice and the monthly tables.
void WriteZoneVentilationNWG(const TZoneNWG& z)
{
    TfrmAusgabe& frm = z.frm;
    frm.WriteBold(QStringLiteral("Berechnungen Lüftung:\r"));
    frm.NewParagraph();
    const auto& groups = ventilationGroups();
    if (z.reference()) {
        // Indexes 2 and 3 of the first group are the supply and exhaust flows between zones.
        for (int i = 2; i < 4; ++i)
            WriteValues(frm, QString::fromUtf8(groups[0][std::size_t(i)].fmt), {ventValue(z.zone, groups[0][std::size_t(i)])});
        WriteValues(frm, QStringLiteral("Hilfsenergiebedarf Lüftung W|Dv:\t%.0n kWh/a\r"), {ventilationAux(z.zone)});
        frm.NewParagraph();
        return;
    }
    for (const auto& group : groups) {
        for (const TVentLine& l : group)
            WriteValues(frm, QString::fromUtf8(l.fmt), {ventValue(z.zone, l)});
        frm.NewParagraph();
    }
    // The notice needs both conditions: an auxiliary energy of 0.005 counts as none, and a zone
    // that attains the minimum use gets no notice however large the energy is.
    if (ventilationAux(z.zone) > 0.01 && !KernelFlag(z.zone, QStringLiteral("MinimumUseAttained"))) {
        frm.WriteMarkedText(QStringLiteral("Die berechnete Hilfsenergie für Lüftung wird im Gebäude nicht berücksichtigt, da die "
                                           "Mindestnutzung nach EnEV Anlage 2 nicht erreicht wird.\r"));
        frm.NewParagraph();
    }
    airTransportTable(frm, z.zone, QStringLiteral("ZBBLT0"), QStringLiteral("Usage"), z.blockId, z.id,
                      "Monatlicher Energiebedarf für Luftförderung Nutzungszeit\n");
    // The usage table above is always written here, but the non-usage table is left out when the
    // zone's air exchange flag is set.
    if (!KernelFlag(z.zone, QStringLiteral("AirExchange")))
        airTransportTable(frm, z.zone, QStringLiteral("ZBBLT1"), QStringLiteral("NonUsage"), z.blockId, z.id,
                          "Monatlicher Energiebedarf für Luftförderung Nichtnutzungszeit\n");
}

// The zone body calls this only above 0.01 kWh/a, tested on the same value that is printed.
// Without decimals, a demand of 0.3 still passes and shows as 0.
void WriteZoneHotWaterNWG(const TZoneNWG& z)
{
    z.frm.WriteBold(QStringLiteral("Berechnungen Warmwasser:\r"));
    z.frm.NewParagraph();
    WriteValues(z.frm, QStringLiteral("Wärmebedarf Warmwasser Q|Dw:\t%.0n kWh/a\r"), {ZoneHotWater(z.zone)});
    z.frm.NewParagraph();
}

// Prints one useful energy value for the whole zone, not one per lighting area, whereas the
// lighting column of the process summary uses final energy. Unconditioned zones get this section
// too if they have lighting areas.
void WriteZoneLightingNWG(const TZoneNWG& z)
{
    z.frm.WriteBold(QStringLiteral("Berechnungen Beleuchtungsbereiche:\r"));
    z.frm.NewParagraph();
    WriteValues(z.frm, QStringLiteral("Energiebedarf Beleuchtung Q|Dl:\t%.0n kWh/a\r"),
                {KernelSummaryService(z.zone, QStringLiteral("UsefulEnergy"), QStringLiteral("Lighting"))});
    z.frm.NewParagraph();
}

// Closes every zone, conditioned or not, by evaluating the term table cell by cell and writing
// each row's sum in column 6.
void WriteZoneProcessSummaryNWG(const TZoneNWG& z)
{
    TfrmAusgabe& frm = z.frm;
    frm.WriteBold(QStringLiteral("Zusammenfassung nach Prozessbereichen:\r"));
    ZoneInsertTable(frm, QStringLiteral("epb"), QStringLiteral("EPBT0x"), TableName(QStringLiteral("EPBT0"), z.blockId, z.id));
    const auto& rows = processRows();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // The first four table rows are not written here, so index 0 lands in row 5 and index 9 in
        // row 14.
        const int row = int(r) + 5;
        float rowSum = 0;
        for (int col = 1; col <= 5; ++col) {
            // Both alternatives are existing objects of the same type, so the reference binds
            // without copying a cell.
            const TCell& cell = z.reference() && row == 10 && col == 5 ? referenceCoolingOutput() : rows[r][std::size_t(col - 1)];
            // Starting at 0 lets a cell without terms print 0 instead of staying unwritten.
            float v = 0;
            for (const TTerm& t : cell)
                v += float(termValue(z.zone, t));
            // Adds the unrounded cells, so the row sum can differ from the printed numbers: two
            // cells of 0.4 each show 0, their sum of 0.8 shows 1.
            rowSum += v;
            CellValues(frm, col, row, QStringLiteral("%.0n"), {double(v)});
        }
        CellValues(frm, 6, row, QStringLiteral("%.0n"), {double(rowSum)});
    }
    frm.LeaveTable(true);
}

} // namespace wb::report::drivers
