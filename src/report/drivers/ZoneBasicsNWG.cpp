// The zone basics of the non-residential driver (form 13): per zone its volumes and floor area
// with the rooms they come from, the list settings of the zone, its air handling, the ground
// after DIN EN ISO 13370, the usage profile and the dimension calculations, in the tables of the
// fragments "zu2", "zu2a", "zu4" and "zu3".
#include "report/drivers/DriverFrame.h"
#include "report/drivers/FormSupport.h"
#include "report/drivers/KernelRead.h"

#include "kernel18599/model/KernelObject.h"
#include "kernel18599/model/KernelSchema.h"
#include "project/composition/ReportProject.h"
#include "project/model/ChoiceLists18599.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/sections/DimensionCalculation.h"
#include "report/sections/SectionTables.h"
#include "shell/base/Exceptions.h"
#include "shell/data/MemTable.h"

#include <QRegularExpression>

#include <memory>
#include <vector>

namespace wb::report::drivers {

using wb::kernel::KernelObject;
using wb::shell::MemTable;

namespace {

// The input lists of the zone page (the window's): the word of the field's value.
using TZoneList = wb::project::TChoiceList18599;
// These references are bound during static initialisation. ChoiceListNWG must therefore work
// before main starts, without relying on globals of other translation units, and the lists must
// stay in place for the whole run.
const TZoneList& kWBZuschlag = ChoiceListNWG("WBZuschlag");
// Reads the column CWMode, although the constant is named differently.
const TZoneList& kCWirk = ChoiceListNWG("CWMode");
const TZoneList& kLocation = ChoiceListNWG("Location");
// Used in two ways by basics: with the value of the zone row, or with the fixed value 1 in the
// simplified procedure. kAirConditioning is treated alike, with the fixed value 0.
const TZoneList& kStaticSystem = ChoiceListNWG("StaticSystem");
const TZoneList& kAirConditioning = ChoiceListNWG("AirConditioning");
const TZoneList& kOpTime = ChoiceListNWG("ModeOpTime");
const TZoneList& kNonOpTime = ChoiceListNWG("ModeNonOpTime");
const TZoneList& kFanPower = ChoiceListNWG("ExtendedSpecificPowerOfAirFan");
const TZoneList& kSetback = ChoiceListNWG("AdaptiveTemperatureSetback");
const TZoneList& kVentilationType = ChoiceListNWG("VentilationType");
const TZoneList& kVolumeFlow = ChoiceListNWG("VolumeFlow");
const TZoneList& kHumidification = ChoiceListNWG("HumiType");
const TZoneList& kHeatRecovery = ChoiceListNWG("WRGType");
const TZoneList& kSensorType = ChoiceListNWG("VentilationDemandSensor");

// The dimension calculations of a zone: flag, memo, title, total label, table prefix, format.
struct TZoneMemo {
    // Flag and memo are column names of the zone row; the flag decides alone whether the
    // calculation is printed.
    const char* used;
    const char* memo;
    const char* title;
    const char* total;
    // The block id and zone ID are appended when the table is named, so the prefix must differ
    // between entries.
    const char* prefix;
    const char* format;
};

// No entry depends on an air-volume method, so the air-volume sheet appears whenever its flag is
// set.
constexpr TZoneMemo kMemos[] = {
    {"VMemoUsed", "VMemo", "Berechnung beheiztes Volumen V|De:", "Gesamtvolumen", "ZVE_", "%.1n m³"},
    {"LMemoUsed", "LMemo", "Berechnung Luftvolumen V:", "Gesamtvolumen", "ZVL_", "%.1n m³"},
    {"FMemoUsed", "FMemo", "Berechnung Nettogrundfläche A|DN|DG|DF:", "Gesamtfläche", "ZAN_", "%.1n m²"},
};

// What the zone section reads besides the zone row.
struct TZoneRun {
    // A reference, so a TZoneRun can be initialised but not assigned. It is built once per form
    // and handed to the helpers as const.
    TfrmAusgabe& frm;
    qint64 blockId;
    // Result of CalcMode. Besides the two flags derived from it, basics tests it directly for the
    // night setback and the row on summer heat protection.
    int mode;
    bool simplified;  // mode 2, or mode 4 with the one-zone option
    bool roomAreas;   // row 4 lists the rooms' areas
    bool onlyOneZoneOption;
    // Borrowed from the report, like the variant table; read here for the usage, shower and seat
    // fields of the simplified procedure.
    MemTable* project;
    MemTable* variant;
};

// A kernel attribute of the zone; invalid ("-") when its kind has none or it cannot be read.
QVariant zoneValue(const KernelObject& zone, const char* attr)
{
    const QString name = QString::fromLatin1(attr);
    // Asks the schema first, so an attribute this kind does not have is answered without
    // attempting a read.
    if (!zone.kind().attribute(name))
        return {};
    return Guarded([&] { return KernelFloat(zone, name); });
}

// A value of the zone row (its input as the kernel got it); invalid when empty.
QVariant rowValue(MemTable* zt, const char* field)
{
    // Keeps an empty field apart from a stored zero: the zero is printed as a number, the empty
    // field as missing.
    return FieldIsNull(zt, field) ? QVariant() : QVariant(FieldFloat(zt, field));
}

// The kernel's value where its zone has the attribute, else the zone row's field of that name.
QVariant profileValue(const KernelObject& zone, MemTable* zt, const char* name)
{
    // Validity decides, not the value: a kernel value of 0 is kept and does not fall back to the
    // row. A failed kernel read does fall back.
    const QVariant k = zoneValue(zone, name);
    return k.isValid() ? k : rowValue(zt, name);
}

QVariant difference(const QVariant& a, const QVariant& b)
{
    // Both ends are needed. An end of 18 and a beginning of 7 give 11 hours; if one is missing,
    // the result is missing too instead of being counted from zero.
    return a.isValid() && b.isValid() ? QVariant(a.toDouble() - b.toDouble()) : QVariant();
}

QString profileName(MemTable* table, const QString& id)
{
    // A missing or closed table and an empty ID give an empty name, as does an ID that is not
    // found, so the report shows no profile name but carries on.
    if (!table || !table->active() || id.isEmpty())
        return {};
    const QVariant v = table->lookup(QStringLiteral("strObjectID"), {id}, QStringLiteral("strName"));
    return v.isValid() ? v.toString() : QString();
}

// The hot-water rule of the simplified procedure by the project's usage; empty for another usage.
QString simpleHotWater(MemTable* project)
{
    // The fallback -1 leads to the default branch. The same usage codes are evaluated again in
    // profile for the demand figures, so a new code has to be added in both places.
    switch (FieldInt(project, "NutzungSimple", -1)) {
    case 0: return QStringLiteral("Büro: kein Nutzenergiebedarf Warmwasser");
    case 1: return QStringLiteral("Büro und Gewerbe: kein Nutzenergiebedarf Warmwasser");
    case 2: return QStringLiteral("Büro mit Gaststätte: 1,5 kWh je Sitzplatz und Tag");
    case 3:
        return FieldBool(project, "bShower") ? QStringLiteral("Schule mit Duschen 250 Wh/(m²d)") : QStringLiteral("Schule ohne Duschen 85 Wh/(m²d)");
    case 4: return QStringLiteral("Hotel ohne Wellness 250 Wh/(m²d)");
    default: return {};
    }
}

// Column 1 is the value column of these tables. The text is treated as a format even without
// arguments, so a literal percent sign would have to be doubled.
void cell(TfrmAusgabe& frm, int row, const QString& fmt, const QVariantList& args = {})
{
    CellValues(frm, 1, row, fmt, args);
}

void labelled(TfrmAusgabe& frm, int row, const QString& label, const QString& fmt, const QVariantList& args)
{
    // The label is passed as an argument so that its characters are not taken for conversions.
    CellValues(frm, 0, row, QStringLiteral("%s"), {label});
    CellValues(frm, 1, row, fmt, args);
}

QString tableName(const char* stem, const TZoneRun& r, const QString& id)
{
    // Adds the block id of the run to TableName; the zone ID keeps the tables of different zones
    // apart.
    return TableName(QString::fromLatin1(stem), r.blockId, id);
}

// "Ja"/"Nein" for a flag of the kernel zone; invalid ("-") when it cannot be read.
QVariant flagWord(const KernelObject& zone, const char* flag)
{
    // Catches whatever the read throws, so one unreadable flag costs a single cell and not the
    // whole form.
    try {
        return KernelFlag(zone, QString::fromLatin1(flag)) ? QStringLiteral("Ja") : QStringLiteral("Nein");
    } catch (...) {
        return {};
    }
}

// Row numbers are positions in the table of the fragment, so they must match its layout. They are
// not filled in ascending order, which does no harm because the only inserted rows start at 29,
// behind the fixed ones. The rooms table is scanned from its start and left at its end; zt keeps
// its position.
void basics(const TZoneRun& r, MemTable* zt, MemTable* rooms, const KernelObject& zone, const QString& id)
{
    TfrmAusgabe& frm = r.frm;
    InsertFragmentTable(frm, QStringLiteral("zu2"), QStringLiteral("ZU2T0"), tableName("ZU2T0", r, id));
    // the rooms of the zone that give their geometry
    QString volumes = FormatValues(frm, QStringLiteral("%.1n m³"), {zoneValue(zone, "Volume")});
    // Both texts start with the zone's total and then grow by one line for each contributing room.
    QString areas = FormatValues(frm, QStringLiteral("%.1n m²"), {zoneValue(zone, "NetFloorArea")});
    if (rooms && rooms->active()) {
        for (rooms->first(); !rooms->eof(); rooms->next()) {
            // The room's Zone field is compared as text with the zone ID, and rooms that do not
            // lend their geometry are passed over.
            if (FieldText(rooms, "Zone") != id || !FieldBool(rooms, "UseGeometry"))
                continue;
            const QString name = FieldText(rooms, "Bauteilname");
            // A room "Halle" with 120 m³ adds the line "enthält V|De aus Raum Halle: 120,0 m³" or
            // its equivalent in the report's number format. A room without a volume is still
            // listed.
            volumes += QStringLiteral("\nenthält V|De aus Raum ") + name + FormatValues(frm, QStringLiteral(": %.1n m³"), {rowValue(rooms, "Volumen")});
            if (r.roomAreas)
                areas += QStringLiteral("\nenthält A|DN|DG|DF aus Raum ") + name + FormatValues(frm, QStringLiteral(": %.1n m²"), {rowValue(rooms, "Angf")});
        }
    }
    // The finished text goes in as an argument, since room names typed by the user may contain a
    // percent sign.
    cell(frm, 2, QStringLiteral("%s"), {volumes});
    // the air volume the kernel zone calculates with
    cell(frm, 3, QStringLiteral("%.1n m³ (gesonderte Ermittlung)"),
         {Guarded([&] { return double(zone.single(QStringLiteral("NetVolume"))); })});
    cell(frm, 4, QStringLiteral("%s"), {areas});
    // 5 (the variant's own surcharge) has no entry in the list: its surcharge only
    if (FieldInt(zt, "WBZuschlag") == 5)
        cell(frm, 6, QStringLiteral(" (Zuschlag %.3f W/(m²K))"), {FieldFloat(r.variant, "WBKfW")});
    else
        cell(frm, 6, QStringLiteral("%s"), {ChoiceItem(zt, kWBZuschlag)});
    cell(frm, 7, QStringLiteral("%s"), {ChoiceItem(zt, kCWirk)});
    // the clear room height is not kept apart: the storey height of the zone
    const QVariant storey = FieldFloat(zt, "hg") > 0 ? QVariant(FieldFloat(zt, "hg")) : QVariant();
    // A storey height of zero or less is treated as not given.
    cell(frm, 12, QStringLiteral("%.2n m"), {storey});
    // A user-defined profile is named by the zone row itself. Otherwise the kernel zone supplies
    // an ID, which is turned into a name through the profile table.
    if (FieldBool(zt, "UseUserProfile"))
        cell(frm, 9, QStringLiteral("%s"), {FieldText(zt, "UPUserProfile") + QStringLiteral(" (benutzerdefiniert)")});
    else
        cell(frm, 9, QStringLiteral("%s"), {profileName(frm.Env().UserProfiles, zone.getText(QStringLiteral("UsageProfile")))});
    // The simplified procedure prescribes these settings, so hot water comes from the project's
    // usage and the list items are fixed; what the zone row holds for these rows is not shown.
    if (r.simplified) {
        cell(frm, 10, QStringLiteral("%s"), {simpleHotWater(r.project)});
        cell(frm, 11, QStringLiteral("außen"));
        cell(frm, 16, QStringLiteral("%s"), {ChoiceItem(kStaticSystem, 1)});
        cell(frm, 17, QStringLiteral("%s"), {ChoiceItem(kAirConditioning, 0)});
        cell(frm, 20, QStringLiteral("(nicht relevant bei Einzonenmodell)"));
    } else {
        if (FieldBool(zt, "UseDHWProfile"))
            cell(frm, 10, QStringLiteral("%s"), {FieldText(zt, "UPDHWUserProfile") + QStringLiteral(" (benutzerdefiniert)")});
        else
            cell(frm, 10, QStringLiteral("%s"), {profileName(frm.Env().DHWProfiles, FieldText(zt, "DHWProfile"))});
        cell(frm, 11, QStringLiteral("%s"), {ChoiceItem(zt, kLocation)});
        cell(frm, 16, QStringLiteral("%s"), {ChoiceItem(zt, kStaticSystem)});
        cell(frm, 17, QStringLiteral("%s"), {ChoiceItem(zt, kAirConditioning)});
        // The flag is the negative: when CoolingOff is set, the text says switched off.
        cell(frm, 20, FieldBool(zt, "CoolingOff") ? QStringLiteral("abgeschaltet") : QStringLiteral("eingeschaltet"));
    }
    // In modes 1 and 4 both operating rows show the same fixed text, and the two choice fields of
    // the zone are not read.
    const bool setback = r.mode == 1 || r.mode == 4;
    cell(frm, 18, QStringLiteral("%s"), {setback ? QStringLiteral("Nachtabsenkung") : ChoiceItem(zt, kOpTime)});
    cell(frm, 19, QStringLiteral("%s"), {setback ? QStringLiteral("Nachtabsenkung") : ChoiceItem(zt, kNonOpTime)});
    const auto jaNein = [](bool b) { return b ? QStringLiteral("Ja") : QStringLiteral("Nein"); };
    cell(frm, 21, QStringLiteral("%s"), {jaNein(FieldBool(zt, "CoolingDemandDep"))});
    // For modes 1 to 4 this is the opposite of r.simplified: mode 2, and mode 4 with the one-zone
    // option, get the note instead of the answer.
    if (r.mode == 1 || r.mode == 3 || (r.mode == 4 && !r.onlyOneZoneOption))
        cell(frm, 22, QStringLiteral("%s"), {jaNein(FieldBool(zt, "SommerWSOK"))});
    else
        cell(frm, 22, QStringLiteral("(nicht relevant bei Einzonenmodell)"));
    const QVariant category = zoneValue(zone, "InfiltrationCategory");
    // Category 0 means a measured value, so n50 is printed in place of a category. The validity
    // test matters because an invalid variant would also convert to 0.
    if (category.isValid() && category.toInt() == 0) {
        cell(frm, 23, QStringLiteral("gemessener Wert der Gebäudedichtheit n|D5|D0 = %.2f h|U-|U1"), {zoneValue(zone, "n50")});
    } else {
        static const char* const kCategories[] = {"I (Dichtheitsprüfung wird durchgeführt)", "II", "III", "IV"};
        // Categories 1 to 4 map to indexes 0 to 3, so 2 prints "Kategorie II". A missing or other
        // value becomes an empty name behind the word.
        const int c = category.isValid() ? category.toInt() : -1;
        cell(frm, 23, QStringLiteral("%s"), {QStringLiteral("Kategorie ") + (c >= 1 && c <= 4 ? QString::fromUtf8(kCategories[c - 1]) : QString())});
    }
    // Ordered from D to A because the stored number rises with the class: 0 is D and 3 is A.
    // Reordering the array would change the printed classes.
    static const char* const kClasses[] = {"Klasse D", "Klasse C", "Klasse B", "Klasse A"};
    const int automation = FieldInt(zt, "AutomationClass", -1);
    cell(frm, 24, QStringLiteral("%s"), {automation >= 0 && automation <= 3 ? QString::fromLatin1(kClasses[automation]) : QString()});
    cell(frm, 25, QStringLiteral("%s"), {ChoiceItem(zt, kFanPower)});
    cell(frm, 26, QStringLiteral("%s"), {ChoiceItem(zt, kSetback)});
    // whether warm and cold air of an air-handling unit serve the zone
    const bool ventilated = FieldInt(zt, "AirConditioning") > 0;
    // Whether there is air handling is read from the zone row, the two flags from the kernel zone.
    // Without air handling the flags are not read.
    for (const auto& [row, flag] : {std::pair{27, "AirHeated"}, std::pair{28, "AirCooled"}}) {
        if (ventilated)
            cell(frm, row, QStringLiteral("%s"), {flagWord(zone, flag)});
        else
            cell(frm, row, QStringLiteral("keine Lüftung"));
    }
    if (FieldBool(zt, "UseGeometry")) {
        // Row 29 becomes the heading and rows 30 to 33 the four dimensions. Each row is inserted
        // just before it is filled.
        frm.InsertTableRow(29);
        CellValues(frm, 0, 29, QStringLiteral("%s"), {QStringLiteral("\rabweichende Geometriedaten der Zone:")});
        const struct {
            const char* label;
            const char* field;
            const char* fmt;
        } geometry[] = {{"charakteristische Länge", "L", "%.2n m"},
                        {"charakteristische Breite", "B", "%.2n m"},
                        {"Geschosshöhe", "hg", "%.2n m"},
                        {"Anzahl Geschosse", "ng", "%d"}};
        int row = 30;
        for (const auto& g : geometry) {
            frm.InsertTableRow(row);
            // The number of storeys must be an integer for %d; the lengths go through rowValue, so
            // an empty one is shown as missing and not as 0.
            const QVariant v = QLatin1String(g.fmt) == QLatin1String("%d") ? QVariant(FieldInt(zt, g.field)) : rowValue(zt, g.field);
            labelled(frm, row, QString::fromUtf8(g.label), QString::fromLatin1(g.fmt), {v});
            ++row;
        }
    }
    frm.LeaveTable(true);
}

// Works from the zone row alone and needs no kernel zone. writeZone calls it only if
// AirConditioning is above 0.
void airHandling(const TZoneRun& r, MemTable* zt, const QString& id)
{
    TfrmAusgabe& frm = r.frm;
    InsertFragmentTable(frm, QStringLiteral("zu2a"), QStringLiteral("ZU2aT0"), tableName("ZU2aT0", r, id));
    cell(frm, 2, QStringLiteral("%s"), {ChoiceItem(zt, kVentilationType)});
    cell(frm, 3, QStringLiteral("%s"), {ChoiceItem(zt, kVolumeFlow)});
    cell(frm, 4, QStringLiteral("%s"), {ChoiceItem(zt, kHumidification)});
    cell(frm, 5, QStringLiteral("%s"), {ChoiceItem(zt, kHeatRecovery)});
    // the unit's values as the zone row hands them to the kernel
    cell(frm, 6, QStringLiteral("%.2f"), {rowValue(zt, "etaWRG")});
    cell(frm, 7, QStringLiteral("%.1f °C"), {rowValue(zt, "thetaZULwid")});
    cell(frm, 8, QStringLiteral("%.1f °C"), {rowValue(zt, "thetaZULsod")});
    // An empty set temperature is printed as 18 °C, whereas the neighbouring cells show an empty
    // field as missing.
    cell(frm, 9, QStringLiteral("%.1f °C"), {FieldIsNull(zt, "thetaZULsoll") ? 18.0 : FieldFloat(zt, "thetaZULsoll")});
    const int type = FieldInt(zt, "VentilationType");
    // The type decides which side has values: 0 and 7 have supply air only, 1 has exhaust air
    // only, 2 and 3 have both. For another type both groups of three rows carry the "keine" texts.
    if (type == 0 || type == 2 || type == 3 || type == 7) {
        cell(frm, 10, QStringLiteral("%.0f Pa"), {rowValue(zt, "dpZUL")});
        cell(frm, 11, QStringLiteral("%.2f"), {rowValue(zt, "etaZUL")});
        cell(frm, 12, QStringLiteral("%.0f m³/h"), {rowValue(zt, "VZULd")});
    } else {
        for (int row : {10, 11, 12})
            cell(frm, row, QStringLiteral("keine Zuluft"));
    }
    // Overlaps with the supply test in types 2 and 3 on purpose of the data: such a unit fills
    // rows 10 to 15 completely.
    if (type == 1 || type == 2 || type == 3) {
        cell(frm, 13, QStringLiteral("%.0f Pa"), {rowValue(zt, "dpABL")});
        cell(frm, 14, QStringLiteral("%.2f"), {rowValue(zt, "etaABL")});
        cell(frm, 15, QStringLiteral("%.0f m³/h"), {rowValue(zt, "VABLd")});
    } else {
        for (int row : {13, 14, 15})
            cell(frm, row, QStringLiteral("keine Abluft"));
    }
    cell(frm, 16, QStringLiteral("%.2f 1/h"), {rowValue(zt, "nmechzul")});
    cell(frm, 17, QStringLiteral("%.2f m³/m²h"), {rowValue(zt, "Vmechmin")});
    // Only flow type 2 has these three values; otherwise each of the rows is overwritten with the
    // note, so no stale placeholder remains.
    if (FieldInt(zt, "VolumeFlow") == 2) {
        cell(frm, 18, QStringLiteral("%.0f m³/h"), {rowValue(zt, "Vabl")});
        cell(frm, 19, QStringLiteral("%.0f Pa"), {rowValue(zt, "dpCONSTZUL")});
        cell(frm, 20, QStringLiteral("%.0f Pa"), {rowValue(zt, "dpCONSTABL")});
    } else {
        for (int row : {18, 19, 20})
            cell(frm, row, QStringLiteral("keine VVS"));
    }
    // The sensor list is consulted only when the ventilation depends on demand.
    if (FieldBool(zt, "VentilationDemandDep"))
        cell(frm, 21, QStringLiteral("%s"), {QStringLiteral("Bedarfsregelung: ") + ChoiceItem(zt, kSensorType)});
    else
        cell(frm, 21, QStringLiteral("keine Bedarfsregelung"));
    frm.LeaveTable(true);
}

// Fills three independent groups: floor slab on the ground, ceiling over an unheated basement and
// raised floor. An empty perimeter field marks a group as absent, and its first row then says so.
// Rows added in the first group shift the two below.
void ground(const TZoneRun& r, MemTable* zt, const QString& id)
{
    TfrmAusgabe& frm = r.frm;
    InsertFragmentTable(frm, QStringLiteral("zu4"), QStringLiteral("ZU4T0"), tableName("ZU4T0", r, id));
    // Number of rows inserted for insulation: 0, 3 or 6. Rows after the insertion point must be
    // addressed with this offset.
    int k = 0;
    struct TInsulation {
        const char* thickness;
        const char* width;
        const char* resistance;
        const char* labels[3];
    };
    // Column names and labels of one insulation layer; the lambda below writes three consecutive
    // rows from them.
    static const TInsulation kHorizontal{"DHorz", "BHorz", "RHorz",
                                         {"Dicke der horizontalen Dämmung dn", "Breite der horizontalen Dämmung D",
                                          "Wärmedurchlaßwiderstand der horizontalen Dämmung Rn"}};
    static const TInsulation kVertical{"DVert", "BVert", "RVert",
                                       {"Dicke der vertikalen Dämmung dn", "Breite der vertikalen Dämmung D",
                                        "Wärmedurchlaßwiderstand der vertikalen Dämmung Rn"}};
    const auto insulation = [&](const TInsulation& ins, int row) {
        // Thickness and width are stored in metres and shown in centimetres, so 0.08 prints as 8.0
        // cm. The resistance is printed unscaled.
        labelled(frm, row, QString::fromUtf8(ins.labels[0]), QStringLiteral("%.1f cm"), {FieldFloat(zt, ins.thickness) * 100});
        labelled(frm, row + 1, QString::fromUtf8(ins.labels[1]), QStringLiteral("%.1f cm"), {FieldFloat(zt, ins.width) * 100});
        labelled(frm, row + 2, QString::fromUtf8(ins.labels[2]), QStringLiteral("%.3f (m²K)/W"), {FieldFloat(zt, ins.resistance)});
    };
    if (FieldIsNull(zt, "PFloorToGround")) {
        cell(frm, 4, QStringLiteral("keine Bodenplatte im Erdreich"));
    } else {
        cell(frm, 4, QStringLiteral("%.2f m"), {FieldFloat(zt, "PFloorToGround")});
        cell(frm, 5, QStringLiteral("%.2f m"), {FieldFloat(zt, "WFloorToGround")});
        // Value 1 is horizontal, 2 vertical and 3 both. With a value outside 0 to 3 row 6 is not
        // written and no rows are added.
        const int add = FieldInt(zt, "FloorToGroundAddInsulation");
        if (add == 0) {
            cell(frm, 6, QStringLiteral("keine horizontale oder vertikale Dämmung"));
        } else if (add == 1 || add == 2 || add == 3) {
            cell(frm, 6, add == 1   ? QStringLiteral("horizontale Dämmung")
                         : add == 2 ? QStringLiteral("vertikale Dämmung")
                                    : QStringLiteral("horizontale und vertikale Dämmung"));
            // Each layer takes three rows, so both together take six.
            k = add == 3 ? 6 : 3;
            // Inserting at 7 each time pushes the following rows down, so the new ones end up as 7
            // to 9, or 7 to 12 for both layers.
            for (int i = 0; i < k; ++i)
                frm.InsertTableRow(7);
            if (add == 1 || add == 3)
                insulation(kHorizontal, 7);
            // Alone, the vertical layer starts at row 7; together with the horizontal one it
            // starts at 10, behind that layer's three rows.
            if (add == 2)
                insulation(kVertical, 7);
            if (add == 3)
                insulation(kVertical, 10);
        }
    }
    // Without insulation rows this is row 10; with both layers, k = 6 moves it to 16.
    if (FieldIsNull(zt, "PBasement")) {
        cell(frm, 10 + k, QStringLiteral("keine Kellerdecke zum unbeheizten Keller"));
    } else {
        cell(frm, 10 + k, QStringLiteral("%.2f m"), {FieldFloat(zt, "PBasement")});
        cell(frm, 11 + k, QStringLiteral("%.2f m"), {FieldFloat(zt, "WBasement")});
    }
    if (FieldIsNull(zt, "PElevatedFloor")) {
        cell(frm, 15 + k, QStringLiteral("keine aufgeständerte Bodenplatte"));
    } else {
        const struct {
            const char* fmt;
            const char* field;
        } floor[] = {{"%.2f m", "PElevatedFloor"},      {"%.2f m", "WElevatedFloor"}, {"%.3f (m²K)/W", "RElevatedFloor"},
                     {"%.2f W/(m²K)", "UElevatedFloor"}, {"%.2f m", "hElevatedFloor"}, {"%.1f m²/m", "eElevatedFloor"}};
        // The six values take rows 15 + k to 20 + k in the order of the array, so that order must
        // follow the labels of the table.
        int row = 15 + k;
        for (const auto& f : floor)
            cell(frm, row++, QString::fromUtf8(f.fmt), {FieldFloat(zt, f.field)});
    }
    frm.LeaveTable(true);
}

// Looks up most values in the kernel zone first and then in the zone row under the same name,
// while some, such as humidity and the last three rows, come from the row only. The hot-water rows
// have three sources: the simplified procedure, the zone's hot-water object, or the text for no
// demand.
void profile(const TZoneRun& r, MemTable* zt, const KernelObject& zone, const QString& id)
{
    TfrmAusgabe& frm = r.frm;
    InsertFragmentTable(frm, QStringLiteral("zu3"), QStringLiteral("ZU3T0"), tableName("ZU3T0", r, id));
    const auto v = [&](const char* name) { return profileValue(zone, zt, name); };
    // Daily hours are not stored but formed from the end and beginning of use; rows 6 and 8 do the
    // same for ventilation and heating.
    cell(frm, 2, QStringLiteral("%.1f h/d"), {difference(v("UPEndNutz"), v("UPBeginNutz"))});
    cell(frm, 3, QStringLiteral("%.0n d/a"), {v("UPAnnualOpDays")});
    cell(frm, 4, QStringLiteral("%.0n h/a"), {v("UPAnnualOpHoursDay")});
    cell(frm, 5, QStringLiteral("%.0n h/a"), {v("UPAnnualOpHoursNight")});
    cell(frm, 6, QStringLiteral("%.1f h/d"), {difference(v("UPEndV"), v("UPBeginV"))});
    cell(frm, 7, QStringLiteral("%.0n d/a"), {v("UPAnnualOpDaysHVC")});
    cell(frm, 8, QStringLiteral("%.1f h/d"), {difference(v("UPEndH"), v("UPBeginH"))});
    cell(frm, 10, QStringLiteral("%.0n °C"), {v("UPTempHSoll")});
    cell(frm, 11, QStringLiteral("%.0n °C"), {v("UPTempCSoll")});
    cell(frm, 12, QStringLiteral("%.0n °C"), {v("UPTempHMin")});
    cell(frm, 13, QStringLiteral("%.0n °C"), {v("UPTempCMax")});
    cell(frm, 14, QStringLiteral("%.0n K"), {v("UPDeltaTempNA")});
    static const char* const kHumidity[] = {"ohne Anforderung", "mit Toleranz", "ohne Toleranz"};
    // The fallback -1 and a value above 2 both print an empty cell instead of reading outside the
    // array.
    const int humidity = FieldInt(zt, "UPHumiRequ", -1);
    cell(frm, 15, QStringLiteral("%s"), {humidity >= 0 && humidity <= 2 ? QString::fromUtf8(kHumidity[humidity]) : QString()});
    cell(frm, 17, QStringLiteral("%.2f m³/hm²"), {v("UPVa")});
    cell(frm, 19, QStringLiteral("%.0n lx"), {v("UPEm")});
    cell(frm, 20, QStringLiteral("%.1f m"), {v("UPHNe")});
    int row = 21;
    // The four factors fill rows 21 to 24 in this order.
    for (const char* factor : {"UPKa", "UPCam", "UPk", "UPFtn"})
        cell(frm, row++, QStringLiteral("%.2f"), {v(factor)});
    cell(frm, 26, QStringLiteral("%.0n Wh/(m²d)"), {v("UPQip")});
    cell(frm, 27, QStringLiteral("%.0n Wh/(m²d)"), {v("UPQifac")});
    if (r.simplified) {
        const int usage = FieldInt(r.project, "NutzungSimple", -1);
        // The daily amount stays at zero except for usage 2, the one case that counts seats.
        QString specific, daily = QStringLiteral("0.00 kWh");
        switch (usage) {
        case 0:
        case 1: specific = QStringLiteral("0 Wh/m²d"); break;
        case 2:
            specific = QStringLiteral("0 Wh/m²d");
            // 40 seats give 1.5 * 40, printed as 60.00 kWh/d.
            daily = FormatValues(frm, QStringLiteral("%.2f kWh/d"), {1.5 * FieldFloat(r.project, "Sitzplaetze")});
            break;
        case 3: specific = FieldBool(r.project, "bShower") ? QStringLiteral("250 Wh/m²d") : QStringLiteral("85 Wh/m²d"); break;
        case 4: specific = QStringLiteral("250 Wh/m²d"); break;
        default: break;
        }
        // An unknown usage leaves the text empty, and rows 29 to 31 are then not written.
        if (!specific.isEmpty()) {
            cell(frm, 29, QStringLiteral("%s"), {specific});
            cell(frm, 30, QStringLiteral("%s"), {daily});
            cell(frm, 31, QStringLiteral("-"));
        }
    } else if (const KernelObject* dhw = KernelTryLookup(zone, QStringLiteral("dhw_") + id)) {
        // The object is found by the name "dhw_" plus the zone ID. It may be absent, hence the
        // lookup that returns a pointer and the branch for no demand below.
        cell(frm, 29, QStringLiteral("%.0n Wh/m²d"), {zoneValue(*dhw, "Demand")});
        cell(frm, 30, QStringLiteral("%.2f kWh"), {Guarded([&] { return double(dhw->single(QStringLiteral("DemandPerDay"))); })});
        // the kernel keeps no count of the demand's reference units
        cell(frm, 31, QStringLiteral("%d"), {QVariant()});
    } else {
        cell(frm, 29, QStringLiteral("kein Bedarf"));
        cell(frm, 30, QStringLiteral("kein Bedarf"));
        cell(frm, 31, QStringLiteral("-"));
    }
    // the zone's own air volume of the building; the profile's are not kept apart by the kernel
    cell(frm, 33, QStringLiteral("%.2f m³/(m²h)"), {rowValue(zt, "VaGeb")});
    // These closing rows are read directly from the zone row, without asking the kernel first.
    cell(frm, 34, QStringLiteral("%.2f"), {rowValue(zt, "CRLT")});
    cell(frm, 35, QStringLiteral("%.2f"), {rowValue(zt, "fRLT")});
    frm.LeaveTable(true);
}

// A construction element of the zone computed after DIN EN ISO 13370: the building computes the
// ground after it and the element lies on the ground (it has a ground perimeter).
bool hasGroundElement(const wb::kernel::KernelBuilding& building, const KernelObject& zone)
{
    // Without this setting no element counts, and the components are not searched.
    if (!KernelBool(building, QStringLiteral("CalculateHeatTransferToGroundDIN13370")))
        return false;
    for (const KernelObject* e : KernelItems(zone, {QStringLiteral("Component")})) {
        // an element that never got a perimeter is not on the ground
        const QVariant perimeter = Guarded([&] { return KernelFloat(*e, QStringLiteral("GroundPerimeter")); });
        // One element with a positive perimeter is enough. A missing, unreadable or zero perimeter
        // does not count, so the search goes on.
        if (perimeter.isValid() && perimeter.toDouble() > 0)
            return true;
    }
    return false;
}

// One zone: its title, tables, dimension calculations and zone end.
void writeZone(const TZoneRun& r, const TFormCall& c, MemTable* zt, MemTable* rooms, const wb::kernel::KernelBuilding& building)
{
    // Expects zt on the row of the zone. The helpers read from that row and do not move it, so it
    // still stands there when the memos are printed and when the caller advances.
    TfrmAusgabe& frm = r.frm;
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    const QString id = FieldText(zt, "ID");
    frm.WriteFmtStyled(11, ReportDocument::stBold, QStringLiteral("Zone: %s\r"), {FieldText(zt, "Bezeichnung")});
    // The kernel names its zones "z_" plus the row's ID, which is how row and computed zone are
    // matched. It has to be found before the tables, since basics already reads from it.
    const KernelObject& zone = KernelLookup(building, QStringLiteral("z_") + id);
    basics(r, zt, rooms, zone, id);
    if (FieldInt(zt, "AirConditioning") > 0)
        airHandling(r, zt, id);
    // The ground table depends on the kernel's components, while the values printed in it come
    // from the zone row.
    if (hasGroundElement(building, zone))
        ground(r, zt, id);
    // A zone without a usage profile in the kernel gets no profile table, and thus no hot-water
    // figures there either.
    if (!zone.getText(QStringLiteral("UsageProfile")).isEmpty())
        profile(r, zt, zone, id);
    for (const TZoneMemo& m : kMemos) {
        if (!FieldBool(zt, m.used))
            continue;
        // Blank memo lines are dropped. Block 4 and zone ID 9 give the name ZVL_4_9 for the air
        // volume.
        WriteDimensionCalculation(frm, FieldText(zt, m.memo).split(lineBreak, Qt::SkipEmptyParts), QString::fromUtf8(m.title),
                                  QString::fromUtf8(m.total), QString::fromLatin1(m.prefix) + QString::number(c.blockId) + u'_' + id,
                                  QString::fromUtf8(m.format));
    }
    ZoneEnd(frm);
}

void formZoneBasicsNWG(const TFormCall& c)
{
    TfrmAusgabe& frm = c.frm;
    c.writeHeading();
    MemTable* zt = frm.ZonenTabelle();
    MemTable* rooms = frm.RoomTabelle();
    // The heading is already written at this point, so without an open zone table the form
    // consists of the heading only.
    if (!zt || !zt->active())
        return;
    const wb::project::IReportPart18599* part = frm.FProjekt->PartNWG();
    // A missing project part counts as no one-zone option.
    const bool oneZone = part && part->OneZoneModelOption();
    // The two false values are placeholders; the next two statements set them, because they depend
    // on the mode stored in r.
    TZoneRun r{frm, c.blockId, CalcMode(frm), false, false, oneZone, frm.FProjekt->ProjektTabelle(), frm.VariantenTabelle()};
    r.simplified = r.mode == 2 || (r.mode == 4 && oneZone);
    // False only if the mode is not 1, 2 or 3, the areas are not kept at the zones and the
    // one-zone option is on. Mode 4 with that option and without areas at the zones is such a
    // case; its rooms are then listed with volumes only.
    r.roomAreas = r.mode == 1 || r.mode == 2 || r.mode == 3 || (part && part->AreaAtZonesOption()) || !oneZone;
    const wb::kernel::KernelBuilding& building = KernelBuildingOf(frm, c.variant);
    const int step = 10000 / std::max(1, frm.FTotalSteps);
    // Each zone with its end is a piece of its own, all in one edit block: every fragment
    // inserted into the growing report outside one rebuilds its frame tree.
    TSidePieces pieces(frm);
    try {
        zt->first();
        // Output starts with the fifth row of the table; the four rows before it are passed over.
        for (int i = 0; i < 4; ++i)
            zt->next();
        for (; !zt->eof(); zt->next()) {
            // Starts a new piece before the zone writes anything, so the title and the tables of a
            // zone stay together.
            pieces.Next();
            writeZone(r, c, zt, rooms, building);
            frm.StepProgress(step);
        }
    } catch (...) {
        // The pieces must be joined on this path too. The exception is then passed on, so the join
        // after the block is not reached a second time.
        pieces.Join(); // the zones written before stay
        throw;
    }
    pieces.Join();
}

} // namespace

// Links form 13 of the NWG driver to the handler, which is not visible outside its unnamed
// namespace. Call it before the driver looks up its forms.
void RegisterZoneBasicsNWG()
{
    RegisterFormHandler(TDriver::NWG, 13, &formZoneBasicsNWG);
}

} // namespace wb::report::drivers
