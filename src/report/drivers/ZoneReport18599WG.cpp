// The zone calculations of the residential DIN V 18599 driver: form 10 for the variant's building,
// form 41 for its reference building (header and geometry before the zones, the reference plant
// and the summary after them). Per zone its description, the transmission tables, the monthly
// table of an unconditioned zone, the heating and cooling balances, ventilation and hot water.
#include "report/drivers/DriverFrame.h"
#include "report/drivers/Forms18599.h"
#include "report/drivers/FormSupport.h"
#include "report/drivers/KernelRead.h"
#include "report/drivers/Zones18599.h"

#include "kernel18599/model/KernelObject.h"
#include "project/economy/TProjectEconomy.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/sections/SectionTables.h"
#include "shell/base/Exceptions.h"
#include "shell/data/MemTable.h"

#include <cmath>
#include <stdexcept>

namespace wb::report::drivers {

using wb::kernel::KernelBuilding;
using wb::kernel::KernelObject;
using wb::shell::MemTable;
using wb::report::TSectionEditBlock;

namespace {

using TMonths = std::array<float, 12>;

// The kernel's doubles are narrowed to float here, and the monthly products and sums of the tables
// below are then formed in float. Moving them to double could change a last printed digit.
TMonths monthsOf(const KernelObject& zone, const char* role, const char* dayType)
{
    const std::array<double, 12> m = KernelMonths(zone, QString::fromLatin1(role), QString::fromLatin1(dayType));
    TMonths out{};
    for (std::size_t i = 0; i < 12; ++i)
        out[i] = float(m[i]);
    return out;
}

// The zone's usage and non-usage days of each month; a balance without non-usage days (a
// residential zone) has none.
struct TDayCounts {
    // Both arrays start at zero. allDaysTable relies on this: without non-usage days the second
    // product is 0 and needs no branch of its own.
    TMonths usage{}, nonUsage{};
    bool hasNonUsage = false;
};

TDayCounts dayCounts(const KernelObject& zone)
{
    TDayCounts d;
    d.usage = monthsOf(zone, "Days", "Usage");
    // The non-usage series is looked for before it is read, since its absence is a normal case.
    // The usage days are read without such a test because each balance table needs them.
    d.hasNonUsage = KernelHasSeries(zone, QStringLiteral("Days"), QStringLiteral("NonUsage"));
    if (d.hasNonUsage)
        d.nonUsage = monthsOf(zone, "Days", "NonUsage");
    return d;
}

// Σ of the roles' daily values of one day type.
TMonths dailySum(const KernelObject& zone, std::initializer_list<const char*> roles, const char* dayType)
{
    TMonths out{};
    for (const char* role : roles) {
        const TMonths m = monthsOf(zone, role, dayType);
        for (std::size_t i = 0; i < 12; ++i)
            out[i] += m[i];
    }
    return out;
}

// A column of the sink and source tables: usage-day value × d_N + non-usage-day value × d_W.
struct TAllDaysColumn {
    int column;
    // An initializer_list does not own its elements. These columns are meant to be written
    // directly in the call's braces; an object kept beyond that call could refer to an array that
    // no longer exists.
    std::initializer_list<const char*> roles;
};

// Fills rows 5 to 16 of the table that is selected at the time, and neither selects nor leaves
// one. A month with 21 usage days at 12 and 10 non-usage days at 5 shows 21 × 12 + 10 × 5 = 302.
void allDaysTable(TfrmAusgabe& frm, const KernelObject& zone, const TDayCounts& d, const QString& title,
                  std::initializer_list<TAllDaysColumn> columns)
{
    frm.SelectCell(0, 0);
    frm.WriteMarkedText(title);
    for (const TAllDaysColumn& c : columns) {
        const TMonths usage = dailySum(zone, c.roles, "Usage");
        // Without a non-usage series the roles are not asked for one either; the zeros used
        // instead keep the formula below the same for both kinds of zone.
        const TMonths nonUsage = d.hasNonUsage ? dailySum(zone, c.roles, "NonUsage") : TMonths{};
        for (std::size_t m = 0; m < 12; ++m)
            CellValues(frm, c.column, 5 + int(m), QStringLiteral("%.0n"),
                       {double(usage[m] * d.usage[m] + nonUsage[m] * d.nonUsage[m])});
    }
}

// A column of the balance table (usage days): the daily value × d_N summed into row 17, or the
// value itself.
struct TBalanceColumn {
    int column;
    const char* role;
    const char* format;
    // Decides two things at once: whether the daily value is multiplied by the usage days, and
    // whether the column gets an annual sum. Ratios such as Gamma or the utilisation factors stay
    // false, as a sum over months has no meaning for them.
    bool energy;
};

// Covers usage days alone, so its figures can be lower than those of the sink and source tables,
// which include non-usage days. It leaves the table at its end and therefore has to be the last
// one written of a balance.
void balanceTable(TfrmAusgabe& frm, TSectionEditBlock* block, const KernelObject& zone, const TDayCounts& d, const char* title,
                  std::initializer_list<TBalanceColumn> columns)
{
    for (const TBalanceColumn& c : columns) {
        const TMonths v = monthsOf(zone, c.role, "Usage");
        float sum = 0;
        for (std::size_t m = 0; m < 12; ++m) {
            const float value = c.energy ? v[m] * d.usage[m] : v[m];
            if (c.energy)
                sum += value;
            CellValues(frm, c.column, 5 + int(m), QString::fromLatin1(c.format), {double(value)});
        }
        if (c.energy)
            CellValues(frm, c.column, 17, QStringLiteral("%.0n"), {double(sum)});
    }
    float days = 0;
    for (float n : d.usage)
        days += n;
    // The title is itself a format string and needs exactly one floating-point placeholder, which
    // takes the usage days of the year. It is written last, but the cell order does not matter
    // here.
    CellValues(frm, 0, 0, QString::fromUtf8(title), {double(days)});
    ZoneLeaveTable(frm, block);
}

// A single trailing underscore is cut from the prefix before the name is built: "ZBCTH0H_" becomes
// "ZBCTH0H". A prefix without one passes unchanged.
QString zoneTable(const char* prefix, qint64 blockId, const QString& id)
{
    QString p = QString::fromLatin1(prefix);
    if (p.endsWith(u'_'))
        p.chop(1);
    return TableName(p, blockId, id);
}

// Inserts one fragment with three tables and fills them in turn: sinks, sources, balance. Column 6
// of the first two is the kernel's own total, not a sum of the printed columns, so rounding can
// make the row look slightly off.
void heatingBalance(TfrmAusgabe& frm, TSectionEditBlock* block, const KernelObject& zone, qint64 blockId, const QString& id)
{
    frm.WriteBold(QStringLiteral("Berechnungen Heizung:\r"));
    const TDayCounts d = dayCounts(zone);
    ZoneInsertTable(frm, block, QStringLiteral("zbcwg"), QStringLiteral("ZBCT0x"), zoneTable("ZBCTH0H_", blockId, id));
    allDaysTable(frm, zone, d, QStringLiteral("Wärmesenken Heizung"),
                 {{1, {"QTSink"}}, {2, {"QVSink"}}, {3, {"QIEquipmentSink", "QIGoodsSink"}}, {4, {"QSOpaqueSink"}}, {6, {"Qsink"}}});
    // The second table is already in the document from the insert above; it is merely selected and
    // given its zone-specific name. Both steps have to come before the writes that follow.
    ZoneSelectTable(frm, block, QStringLiteral("ZBCT1x"), zoneTable("ZBCTH1H_", blockId, id));
    allDaysTable(frm, zone, d, QStringLiteral("Wärmequellen Heizung"),
                 {{1, {"QTSource"}},
                  {2, {"QVSource"}},
                  {3, {"QIPersons", "QIEquipment", "QIGoodsSource", "QILighting"}},
                  {4, {"QS", "QSOpaqueSource"}},
                  {6, {"Qsource"}}});
    ZoneSelectTable(frm, block, QStringLiteral("ZBCT2x"), zoneTable("ZBCTH2H_", blockId, id));
    balanceTable(frm, block, zone, d, "Wärmebilanz Heizung für die Nutzungszeit (%.1f Tage)",
                 {{1, "Qsink", "%.0n", true},
                  {2, "Qsource", "%.0n", true},
                  {3, "Tau", "%.2n", false},
                  {4, "Gamma", "%.2n", false},
                  {5, "EtaHeating", "%.3n", false},
                  {7, "Qhb", "%.0n", true}});
}

// Follows the same path as heatingBalance with another fragment but the same placeholder names.
// The different prefixes (ZBCTC0C against ZBCTH0H) keep the tables apart when one zone has both
// balances. Equipment, goods and opaque sinks use the same roles as for heating; transmission and
// ventilation have separate cooling roles, and stored heat appears here alone.
void coolingBalance(TfrmAusgabe& frm, TSectionEditBlock* block, const KernelObject& zone, qint64 blockId, const QString& id)
{
    frm.WriteBold(QStringLiteral("Berechnungen Kühlung:\r"));
    const TDayCounts d = dayCounts(zone);
    ZoneInsertTable(frm, block, QStringLiteral("zbccwg"), QStringLiteral("ZBCT0x"), zoneTable("ZBCTC0C_", blockId, id));
    allDaysTable(frm, zone, d, QStringLiteral("Wärmesenken Kühlung"),
                 {{1, {"QTSinkCooling"}},
                  {2, {"QVSinkCooling"}},
                  {3, {"QIEquipmentSink", "QIGoodsSink"}},
                  {4, {"QSOpaqueSink"}},
                  {5, {"StoredHeat"}},
                  {6, {"QsinkCooling"}}});
    ZoneSelectTable(frm, block, QStringLiteral("ZBCT1x"), zoneTable("ZBCTC1C_", blockId, id));
    allDaysTable(frm, zone, d, QStringLiteral("Wärmequellen Kühlung"),
                 {{1, {"QTSourceCooling"}},
                  {2, {"QVSourceCooling"}},
                  {3, {"QIPersons", "QIEquipment", "QIGoodsSource", "QILighting"}},
                  {4, {"QS", "QSOpaqueSource"}},
                  {6, {"QsourceCooling"}}});
    ZoneSelectTable(frm, block, QStringLiteral("ZBCT2x"), zoneTable("ZBCTC2C_", blockId, id));
    balanceTable(frm, block, zone, d, "Wärmebilanz Kühlung für die Nutzungszeit (%.1f Tage)",
                 {{2, "QsourceCooling", "%.0n", true},
                  {4, "Tau", "%.2n", false},
                  {5, "GammaCooling", "%.2n", false},
                  {6, "EtaCooling", "%.3n", false},
                  {7, "Qcb", "%.0n", true}});
}

// The monthly table of a zone neither heated nor cooled: its heat sinks and sources of the month
// (the heating case's balance, usage days); a month that cannot be read prints "-" in both.
void unconditionedMonths(TfrmAusgabe& frm, TSectionEditBlock* block, const KernelObject& zone, qint64 blockId, const QString& id)
{
    ZoneInsertTable(frm, block, QStringLiteral("zbuc"), QStringLiteral("ZBUCT0x"), TableName(QStringLiteral("ZBUCT0"), blockId, id));
    for (int m = 0; m < 12; ++m) {
        const int row = 5 + m;
        // The try block surrounds one month, so a value that is not finite affects its own row and
        // the other months still print. A series that cannot be read at all fails in each pass and
        // gives "-" in all twelve rows.
        try {
            const float days = monthsOf(zone, "Days", "Usage")[std::size_t(m)];
            const float sink = monthsOf(zone, "Qsink", "Usage")[std::size_t(m)] * days;
            const float source = monthsOf(zone, "Qsource", "Usage")[std::size_t(m)] * days;
            // NaN and infinity raise no exception by themselves, so one is thrown here to reach
            // the same handler. Both values are tested before either cell is written, which keeps
            // a row from showing a number beside a dash.
            if (!std::isfinite(sink) || !std::isfinite(source))
                throw std::range_error("month");
            CellValues(frm, 1, row, QStringLiteral("%.1n"), {double(sink)});
            CellValues(frm, 2, row, QStringLiteral("%.1n"), {double(source)});
        } catch (const std::exception&) {
            for (int col : {1, 2}) {
                frm.SelectCell(col, row);
                frm.WriteMarkedText(QStringLiteral("-"));
            }
        }
        // These two columns have no values for such a zone and get a dash in every month, whether
        // or not the month could be read.
        for (int col : {3, 4}) {
            frm.SelectCell(col, row);
            frm.WriteMarkedText(QStringLiteral("-"));
        }
    }
    ZoneLeaveTable(frm, block);
}

// The zone's annual value of a service in a result set; a computed set without the service holds
// none of it.
double zoneService(const KernelObject& zone, const char* set, const char* service)
{
    const wb::kernel::KernelResultValue& r = zone.result(QString::fromLatin1(set));
    // A result set that was not computed is an error and must not look like a demand of zero. The
    // 0.0 further down is reserved for a set that was computed but does not contain the service.
    if (!r.computed && !r.summary.isComputed())
        throw EKernelException(QStringLiteral("Kernel: %1 von \"%2\" kann nicht gelesen werden.").arg(QString::fromLatin1(set), KernelShownName(zone)));
    const wb::kernel::KernelSeries& s = r.summary.Service(QString::fromLatin1(service));
    return s.isComputed() ? double(s.Annual()) : 0.0;
}

// Writes one zone in a fixed order: description, transmission tables, then either the short
// monthly table or the balances with ventilation and hot water. zt must stand on the zone's row,
// because title, id and kernel zone are all taken from it. The reference building omits wall and
// window areas and the cooling balance.
void writeZone(TfrmAusgabe& frm, MemTable& zt, const KernelBuilding& b, qint64 blockId, bool reference)
{
    frm.WriteFmtStyled(11, 1, QStringLiteral("Zone: %s\r"), {FieldText(&zt, "Bezeichnung")});
    frm.NewParagraph();
    const KernelObject& zone = KernelZoneOf(b, zt);
    const QString id = FieldText(&zt, "ID");
    // The object lives until the function ends, so it also covers the early return for
    // unconditioned zones. The table helpers receive its address and must not keep it beyond this
    // call.
    TSectionEditBlock edit(frm); // one rebuild of the document per zone
    TSectionEditBlock* block = &edit;
    // A lambda rather than a value, so the hot water result is read where it is needed: an
    // unconditioned zone that is not heated returns before any read of it.
    const auto qwOf = [&] { return float(KernelAnnual(zone, QStringLiteral("DHWResults"), QStringLiteral("Demand"))); };
    if (!ZoneHeated(zone)) {
        frm.WriteMarkedText(QStringLiteral("Zone ist nicht beheizt.\r"));
        frm.NewParagraph();
    } else {
        frm.WriteMarkedText(QStringLiteral("- diese Zone ist beheizt\r"));
        if (ZoneVentilated(zone))
            frm.WriteMarkedText(QStringLiteral("- diese Zone ist mechanisch belüftet\r"));
        if (qwOf() > 0.01F)
            frm.WriteMarkedText(QStringLiteral("- diese Zone hat einen Warmwasserbedarf\r"));
        if (!reference) {
            const float wall = float(KernelSingle(zone, QStringLiteral("WallArea")));
            const float window = float(KernelSingle(zone, QStringLiteral("WindowArea")));
            WriteValues(frm, QStringLiteral("- Wandfläche der Zone: %.1f m²\r"), {double(wall)});
            WriteValues(frm, QStringLiteral("- Fensterfläche der Zone: %.1f m²\r"), {double(window)});
            // Guards the division for a zone without walls and windows. With 60 m² of wall and 20
            // m² of window the line shows 20 / 80 = 25.0 %.
            if (wall + window > 0.001F)
                WriteValues(frm, QStringLiteral("- Fensterflächenanteil der Zone: %.1f %%\r"), {double(window / (window + wall) * 100)});
        }
        const float hours = float(KernelAnnual(zone, QStringLiteral("HeatingHours"), QStringLiteral("Usage")));
        // Annual hours are shown as days: 4392 h / 24 = 183.0 d/a.
        WriteValues(frm, QStringLiteral("- Dauer der Beheizung in der Nutzungszeit: %.1f d/a\r"), {double(hours / 24)});
        frm.NewParagraph();
    }
    WriteZoneTransmissionTablesWG(frm, zone, b, blockId, reference, block);
    // Such a zone has no heating or cooling balance, so it gets its monthly sinks and sources and
    // the function ends; the ventilation and hot water sections below are not reached.
    if (ZoneUnconditioned(zone)) {
        unconditionedMonths(frm, block, zone, blockId, id);
        return;
    }
    if (ZoneHeated(zone)) {
        frm.NewParagraph();
        heatingBalance(frm, block, zone, blockId, id);
    }
    // Tested independently of heating, so a zone that is cooled but not heated still gets this
    // balance, and one with both gets the two in sequence.
    if (!reference && ZoneCooled(zone)) {
        frm.NewParagraph();
        coolingBalance(frm, block, zone, blockId, id);
    }
    frm.NewParagraph();
    frm.SetTabStops({9.0}, 0);
    if (ZoneVentilated(zone)) {
        frm.WriteBold(QStringLiteral("Berechnungen Lüftung:\r"));
        frm.NewParagraph();
        WriteValues(frm, reference ? QStringLiteral("Hilfsenergiebedarf Lüftung W|Dr|Dv:\t%.0n kWh/a\r")
                                   : QStringLiteral("Hilfsenergiebedarf Lüftung W|Dv:\t%.0n kWh/a\r"),
                    {zoneService(zone, "FinalEnergy", "Ventilation")});
        frm.NewParagraph();
    }
    // The limit equals the one in the description above, so for a heated zone the bullet and this
    // section appear together or not at all. Change both together.
    if (const float qw = qwOf(); qw > 0.01F) {
        frm.WriteBold(QStringLiteral("Berechnungen Warmwasser:\r"));
        frm.NewParagraph();
        WriteValues(frm, QStringLiteral("Wärmebedarf Warmwasser Q|Dw:\t%.0n kWh/a\r"), {double(qw)});
        frm.NewParagraph();
    }
}

// Shared by both forms. The zone rows come from the report's zone table in either case; b decides
// whose kernel values are printed for them, and reference must match the building passed.
void zoneLoop(TfrmAusgabe& frm, const KernelBuilding& b, qint64 blockId, bool reference)
{
    ForEachReportZone(frm, true, [&](MemTable& zt) { writeZone(frm, zt, b, blockId, reference); });
}

void formZones(const TFormCall& c)
{
    TfrmAusgabe& frm = c.frm;
    const KernelBuilding& b = KernelBuildingOf(frm, c.variant);
    c.writeHeading();
    frm.SetTabStops({14.0}, 0);
    zoneLoop(frm, b, c.blockId, false);
}

void formReferenceBuilding(const TFormCall& c)
{
    TfrmAusgabe& frm = c.frm;
    const KernelBuilding& ref = KernelBuildingOf(frm, c.variant, true);
    // Static because e is bound to it for the rest of the function when the project or the variant
    // has no common results. The geometry lines then print a default-built result instead of
    // reading through a null pointer.
    static const wb::project::TVarErgebnis noResults;
    const wb::project::TVarErgebnis& e =
        frm.FProjekt && frm.FProjekt->CommonResults(c.variant) ? *frm.FProjekt->CommonResults(c.variant) : noResults;
    c.writeHeading();
    const QString regulation = QString::fromLatin1(kRegulationName);
    // Mode 6 replaces the plain statement of the rules with a longer one that also warns that this
    // reference building must not be used for an energy certificate.
    if (CalcMode(frm) == 6) {
        frm.WriteBold(QStringLiteral("Berechnungen gemäß ") + regulation
                      + QStringLiteral(" und technischen Regeln der KfW zur Berechnung eines KfW-Effizienzhauses (Stand 04.2018) mit den "
                                       "Normen DIN V 18599 T1-10. "));
        frm.WriteBold(QStringLiteral("Das Referenzgebäude weicht von der Berechnung nach EnEV ab und kann nicht für einen Energieausweis "
                                     "herangezogen werden.\r"));
    } else {
        frm.WriteBold(QStringLiteral("Berechnungen gemäß ") + regulation + QStringLiteral(" mit den Normen DIN V 18599 T1-10\r"));
    }
    frm.NewParagraph();
    frm.WriteFmtStyled(11, 1, QStringLiteral("Geometrie:\r"));
    frm.NewParagraph();
    frm.SetTabStops({14.0}, 0);
    // Takes a QVariant so that a line can also be given an empty value, as the A/V ratio does when
    // there is no volume to divide by. Each format holds one placeholder.
    const auto line = [&](const char* fmt, const QVariant& v) { WriteValues(frm, QString::fromUtf8(fmt), {v}); };
    line("beheiztes Volumen V|De\t%.1n m³\r", double(e.Ve));
    line("Gebäudenutzfläche A|DN\t%.1n m²\r", double(e.AN));
    // a zero heated volume prints "-"
    line("Verhältnis A/V|De\t%.2n 1/m\r", e.Ve == 0 ? QVariant() : QVariant(double(e.A / e.Ve)));
    line("Luftvolumen V\t%.1n m³\r", double(e.V));
    line("Fläche Gebäudehülle A\t%.1n m²\r", double(e.A));
    line("Fläche Außenwände A|DA|DW\t%.1n m²\r", double(e.AAW));
    line("Fläche Außentüren A|DT|Dü|Dr\t%.1n m²\r", double(e.ATuer));
    line("Fläche Fenster A|DF\t%.1n m²\r", double(e.AF));
    // the doors are part of the divisor although the label names walls and windows only
    const float share = 100.0F * e.AF / (e.AF + e.AAW + e.ATuer + 0.00001F);
    // The share is rounded to a whole number, halves away from zero. Areas of 30 for windows, 100
    // for walls and 3 for doors give 3000 / 133 = 22.56, printed as 23. The small constant in the
    // divisor makes the result 0 when all areas are zero.
    line("Fensterflächenanteil A|DF/(A|DA|DW + A|DF)\t%d %%\r", int(std::lround(share)));
    frm.NewParagraph();
    // The zones are written from the reference building, while the geometry above came from the
    // variant's common results. Plant and summary follow the zones, which fixes the order of the
    // printed form.
    zoneLoop(frm, ref, c.blockId, true);
    WriteReferencePlantWG(frm, ref, c.variant);
    WriteReferenceSummaryWG(frm, ref, e);
}

} // namespace

void RegisterZoneReport18599WG()
{
    RegisterFormHandler(TDriver::WG, 10, &formZones);
    RegisterFormHandler(TDriver::WG, 41, &formReferenceBuilding);
}

} // namespace wb::report::drivers
