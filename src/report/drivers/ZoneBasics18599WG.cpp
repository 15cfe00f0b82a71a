// The zone basics of the residential DIN V 18599 driver (form 13): per zone its volumes and
// areas, thermal-bridge surcharge, heat capacity, building type, hot water and conditioning, its
// ventilation and usage profile, then its dimension calculations.
#include "report/drivers/DriverFrame.h"
#include "report/drivers/FormSupport.h"
#include "report/drivers/KernelRead.h"
#include "report/drivers/Zones18599.h"

#include "kernel18599/model/KernelObject.h"
#include "project/composition/ReportProject.h"
#include "project/model/ChoiceLists18599.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/pictures/IndexText.h"
#include "report/sections/DimensionCalculation.h"
#include "shell/base/Exceptions.h"
#include "shell/data/MemTable.h"

#include <QRegularExpression>

#include <vector>

namespace wb::report::drivers {

using wb::kernel::KernelBuilding;
using wb::kernel::KernelObject;
using wb::shell::MemTable;

namespace {

// The item of a coded field's list (the window's) for its value; a value without an item
// ends the block.
QString choiceItem(const char* field, int value, MemTable& zt)
{
    // A field without a list and a value without an item both fall through to the exception. The
    // row is passed in only to name the zone in the message.
    if (const wb::project::TChoiceList18599* l = wb::project::choiceList18599(3, field))
        if (const std::optional<QString> item = l->textOf(value))
            return *item;
    throw EInternException(QStringLiteral("Zone \"%1\": das Feld \"%2\" hat den Wert %3, für den es keinen Listeneintrag gibt.")
                               .arg(FieldText(&zt, "Bezeichnung"), QString::fromLatin1(field))
                               .arg(value));
}

// Takes the column before the row. The cell must be selected first, because the text goes to
// wherever the output currently stands. No number formatting happens here; values with a format go
// through CellValues.
void cellText(TfrmAusgabe& frm, int col, int row, const QString& text)
{
    frm.SelectCell(col, row);
    frm.WriteMarkedText(text);
}

// Short form for the many values read from the zone's "UsageData" object instead of from the zone
// itself.
double usage(const KernelObject& zone, const char* key)
{
    return KernelSingle(zone, QStringLiteral("UsageData"), QString::fromLatin1(key));
}

// The zone's dimension calculations by their flags: flag, memo, title, total label, table
// prefix, format, the air-volume method it needs (0: any).
struct TZoneMemo {
    // The flag and memo are column names of the zone row, resolved at run time, so a misspelt one
    // is not noticed by the compiler.
    const char* used;
    const char* memo;
    const char* title;
    const char* total;
    // Differs for each entry, because the rest of the table name, block id and zone ID, is the
    // same for all calculations of a zone.
    const char* prefix;
    const char* format;
    int airVolumeMethod;
};

// Only the air-volume sheet depends on the method. It needs 3, the same method that writeZone
// labels as determined separately.
constexpr TZoneMemo kMemos[] = {
    {"VMemoUsed", "VMemo", "Berechnung beheiztes Volumen V|De:", "Gesamtvolumen", "ZVE_", "%.1n m³", 0},
    {"LMemoUsed", "LMemo", "Berechnung Luftvolumen V:", "Gesamtvolumen", "ZVL_", "%.1n m³", 3},
    {"FMemoUsed", "FMemo", "Berechnung Wohnfläche A|Dw|Do|Dh|Dn:", "Gesamtfläche", "ZAN_", "%.1n m²", 0},
    {"ANGFMemoUsed", "ANGFMemo", "Berechnung Nettogrundfläche A|DN|DG|DF:", "Gesamtfläche", "ZANGF_", "%.1n m²", 0},
};

// Expects zt to stand on the row of the zone and leaves it there. Choices the user made are read
// from that row, computed figures from the matching kernel zone. The basic table is always
// written, the ventilation and usage tables depend on the zone, and the memos come last. A choice
// without a list item throws midway, after the title and earlier cells are already out.
void writeZone(const TFormCall& c, MemTable& zt, const KernelBuilding& b, int airMethod, int mode)
{
    TfrmAusgabe& frm = c.frm;
    frm.WriteFmtStyled(11, 1, QStringLiteral("Zone: %s\r"), {FieldText(&zt, "Bezeichnung")});
    const KernelObject& zone = KernelZoneOf(b, zt);
    const QString id = FieldText(&zt, "ID");

    InsertFragmentTable(frm, QStringLiteral("zu2wg"), QStringLiteral("ZU2T0"), TableName(QStringLiteral("ZU2T0"), c.blockId, id));
    const double ve = KernelSingle(zone, QStringLiteral("Volume"));
    CellValues(frm, 1, 2, QStringLiteral("%.1n m³"), {double(float(ve))});
    // Methods 1 and 2 derive the air volume here from the gross volume: 500 m³ gives 380 or 400.
    // Methods 3 and 4 print the kernel's NetVolume and differ only in the note. For another
    // method, including the 0 used when the project part is missing, nothing is written to the
    // cell.
    switch (airMethod) {
    case 1: CellValues(frm, 1, 3, QStringLiteral("%.1n m³ (näherungsweise 0,76 * V|De)"), {double(0.76F * float(ve))}); break;
    case 2: CellValues(frm, 1, 3, QStringLiteral("%.1n m³ (näherungsweise 0,80 * V|De)"), {double(0.80F * float(ve))}); break;
    case 3: CellValues(frm, 1, 3, QStringLiteral("%.1n m³ (gesonderte Ermittlung)"), {KernelSingle(zone, QStringLiteral("NetVolume"))}); break;
    case 4: CellValues(frm, 1, 3, QStringLiteral("%.1n m³ (berechnet)"), {KernelSingle(zone, QStringLiteral("NetVolume"))}); break;
    default: break;
    }
    CellValues(frm, 1, 4, QStringLiteral("%.1n m²"), {KernelSingle(zone, QStringLiteral("EnEVFloorArea"))});
    CellValues(frm, 1, 5, QStringLiteral("%.1n m²"), {KernelSingle(zone, QStringLiteral("LivingArea"))});
    // Column 0 holds the labels; this row's label is set here together with its value.
    cellText(frm, 0, 6, QStringLiteral("Nettogrundfläche A|DN|DG|DF"));
    // Kept in a variable because it is also the divisor of the hot-water demand below.
    const double angf = KernelSingle(zone, QStringLiteral("NetFloorArea"));
    CellValues(frm, 1, 6, QStringLiteral("%.1n m²"), {angf});
    // This local hides the namespace of the same name, yet wb::report further down still compiles:
    // a name before :: is looked up among namespaces and types, not variables.
    const int wb = FieldInt(&zt, "WBZuschlag");
    QString bridge = choiceItem("WBZuschlag", wb, zt);
    // Value 5 takes its surcharge from the variant, so the number is added to the list text. A
    // WBKfW of 0.035 gives "(Zuschlag 0.035 W/(m²K))".
    if (wb == 5)
        bridge += FormatValues(frm, QStringLiteral(" (Zuschlag %.3f W/(m²K))"), {FieldFloat(frm.VariantenTabelle(), "WBKfW")});
    cellText(frm, 1, 7, bridge);
    cellText(frm, 1, 8, choiceItem("CWMode", FieldInt(&zt, "CWMode"), zt));
    const QString profile = FieldText(&zt, "UserProfile");
    // Compares the whole profile key; with another key the cell gets an empty text, not an error.
    cellText(frm, 1, 10, profile == QLatin1String("w01_ResidentialBuilding_EFH")   ? QStringLiteral("Einfamilienhaus")
                         : profile == QLatin1String("w02_ResidentialBuilding_MFH") ? QStringLiteral("Mehrfamilienhaus")
                                                                                   : QString());
    // no net floor area or no hot-water demand computed: "-"
    const bool dhw = KernelHasSeries(zone, QStringLiteral("DHWDemandPerDay"));
    // Daily demand is scaled to a year and divided by the net floor area: 5 kWh a day on 150 m² is
    // 1825 / 150, printed as 12.2. The series is tested first, so a zone without it is not read.
    CellValues(frm, 1, 11, QStringLiteral("%.1f kWh/(m²a)"),
               {dhw ? Value(Quotient(KernelSingle(zone, QStringLiteral("DHWDemandPerDay")) * 365, angf)) : QVariant()});
    cellText(frm, 1, 12, QStringLiteral("außen"));
    const int system = FieldInt(&zt, "StaticSystem");
    // Value 3 has its own wording and does not go through the list, so it cannot raise the
    // missing-item exception.
    cellText(frm, 1, 16, system == 3 ? QStringLiteral("Zone wird beheizt und gekühlt") : choiceItem("StaticSystem", system, zt));
    const int air = FieldInt(&zt, "AirConditioning");
    cellText(frm, 1, 17, choiceItem("AirConditioning", air, zt));
    // In modes 1 and 4 the text is fixed and ModeOpTime is not looked up, so an unlisted value
    // there does not stop the form.
    cellText(frm, 1, 18, mode == 1 || mode == 4 ? QStringLiteral("Nachtabsenkung") : choiceItem("ModeOpTime", FieldInt(&zt, "ModeOpTime"), zt));
    if (ZoneCooled(zone)) {
        // The row exists only for cooled zones and has to be inserted before its two cells are
        // written.
        frm.InsertTableRow(19);
        cellText(frm, 0, 19, QStringLiteral("gekühlte Fläche der Zone"));
        CellValues(frm, 1, 19, QStringLiteral("%.1f m²"), {usage(zone, "CooledArea")});
    }
    frm.LeaveTable(true);

    if (air > 0) {
        InsertFragmentTable(frm, QStringLiteral("zu2awg"), QStringLiteral("ZU2awgT0"), TableName(QStringLiteral("ZU2awgT0"), c.blockId, id));
        const int type = FieldInt(&zt, "VentilationType"), wrg = FieldInt(&zt, "WRGType");
        cellText(frm, 1, 2, choiceItem("VentilationType", type, zt));
        cellText(frm, 1, 3, choiceItem("WRGType", wrg, zt));
        // Only type 1 prints an efficiency; the other listed types print the text instead.
        if (wrg == 1)
            CellValues(frm, 1, 4, QStringLiteral("%.2f"), {KernelFloat(zone, QStringLiteral("HeatRecovery"))});
        else
            cellText(frm, 1, 4, QStringLiteral("keine Wärmerückgewinnung"));
        // Type 0 shows the window air change, a higher type the mechanical one.
        CellValues(frm, 1, 5, QStringLiteral("%.2f 1/h"),
                   {KernelSingle(zone, type > 0 ? QStringLiteral("AirChangeMechanical") : QStringLiteral("AirChangeWindow"))});
        CellValues(frm, 1, 6, QStringLiteral("%.2f 1/h"), {KernelSingle(zone, QStringLiteral("AirChangeInfiltration"))});
        CellValues(frm, 1, 7, QStringLiteral("%.2f"), {KernelSingle(zone, QStringLiteral("ShieldingCoefficient"))});
        // This flag comes from the kernel zone, the next one from the zone row.
        cellText(frm, 1, 8, wb::report::BoolToJaNein(KernelBool(zone, QStringLiteral("UseUserProfile"))));
        cellText(frm, 1, 9, wb::report::BoolToJaNein(FieldBool(&zt, "bRVIsRunningContinuous")));
        frm.LeaveTable(true);
    }

    // A zone that is not heated gets no usage table at all, even if it has usage data.
    if (ZoneHeated(zone)) {
        InsertFragmentTable(frm, QStringLiteral("zu3wg"), QStringLiteral("ZU3T0"), TableName(QStringLiteral("ZU3T0"), c.blockId, id));
        CellValues(frm, 1, 2, QStringLiteral("%.1f h/d"), {usage(zone, "UsageHours")});
        CellValues(frm, 1, 3, QStringLiteral("%.0n d/a"), {usage(zone, "UsageDays")});
        CellValues(frm, 1, 4, QStringLiteral("%.1f h/d"), {usage(zone, "VentilationHours")});
        CellValues(frm, 1, 5, QStringLiteral("%.0n d/a"), {usage(zone, "VentilationDays")});
        CellValues(frm, 1, 6, QStringLiteral("%.1f h/d"), {usage(zone, "HeatingHours")});
        CellValues(frm, 1, 8, QStringLiteral("%.0n °C"), {usage(zone, "HeatingSetPoint")});
        CellValues(frm, 1, 9, QStringLiteral("%.0n K"), {usage(zone, "Setback")});
        cellText(frm, 1, 10, QStringLiteral("ohne Anforderung"));
        CellValues(frm, 1, 12, QStringLiteral("%.0n Wh/(m²d)"), {usage(zone, "InternalGains")});
        // The share is stored as a fraction, so 0.5 prints as 50; the doubled percent sign in the
        // format yields a single one.
        if (KernelFlag(zone, QStringLiteral("AirHeated")))
            CellValues(frm, 1, 13, QStringLiteral("%.0n %%"), {KernelSingle(zone, QStringLiteral("AirHeatingShare")) * 100});
        else
            cellText(frm, 1, 13, QStringLiteral("keine Beheizung über WLA"));
        frm.LeaveTable(true);
    }

    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    for (const TZoneMemo& m : kMemos) {
        // The flag comes from the zone row, the method from the project; an entry with method 0
        // needs the flag only.
        if (!FieldBool(&zt, m.used) || (m.airVolumeMethod && airMethod != m.airVolumeMethod))
            continue;
        // Block 2 and zone ID 5 give the table name ZANGF_2_5 for the net floor area.
        WriteDimensionCalculation(frm, FieldText(&zt, m.memo).split(lineBreak, Qt::SkipEmptyParts), QString::fromUtf8(m.title),
                                  QString::fromUtf8(m.total), QString::fromLatin1(m.prefix) + QString::number(c.blockId) + u'_' + id,
                                  QString::fromUtf8(m.format));
    }
}

// The same name is used for the handler of the 4108 driver. The unnamed namespaces keep the two
// apart, so the sources cannot be joined into one translation unit without renaming.
void formZoneBasics(const TFormCall& c)
{
    TfrmAusgabe& frm = c.frm;
    const KernelBuilding& b = KernelBuildingOf(frm, c.variant);
    const wb::project::IReportPart18599* part = frm.FProjekt ? frm.FProjekt->PartWG() : nullptr;
    // Method 0 stands for a missing project or part; it writes no air volume and also excludes the
    // air-volume sheet.
    const int airMethod = part ? part->AirVolumeMethod() : 0;
    const int mode = CalcMode(frm);
    c.writeHeading();
    // The lambda holds references to locals of this function, so it must not be kept beyond the
    // call.
    ForEachReportZone(frm, false, [&](MemTable& zt) { writeZone(c, zt, b, airMethod, mode); });
}

} // namespace

void RegisterZoneBasics18599WG()
{
    // Same form number as in the 4108 driver; the driver value tells the two registrations apart.
    RegisterFormHandler(TDriver::WG, 13, &formZoneBasics);
}

} // namespace wb::report::drivers
