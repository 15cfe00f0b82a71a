// The zone basics of the residential driver (form 13): per zone its volumes and floor area with
// their approximations and dimension calculations, the monthly interior temperatures, air changes
// and internal gains, the night setback, and the inputs of sunspaces and unheated zones.
#include "report/drivers/DriverFrame.h"
#include "report/drivers/FormSupport.h"

#include "calc4108/chain/CalcChain.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/sections/DimensionCalculation.h"
#include "shell/base/Exceptions.h"

#include <QRegularExpression>
#include <cmath>

namespace wb::report::drivers {

using wb::shell::MemTable;

namespace {

// One dimension calculation of a zone row: condition, memo, title, total label, prefix, format.
struct TZoneMemo {
    // Column of the zone row holding the flag that switches this calculation on; memo names the
    // column with its lines.
    const char* used;
    const char* memo;
    const char* title;
    const char* total;
    // Start of the table name. writeMemos appends the block id, an underscore and the row's ID, so
    // block 7 and ID 3 give ZVE_7_3. Distinct prefixes keep the calculations of one zone apart.
    const char* prefix;
    const char* format;
    int airVolumeMode; // 0: any
    int areaMode;      // 0: any
};

// The air-volume sheet needs air mode 3, the mode for which volumeSuffix adds no text, and the
// floor-area sheet needs area mode 2, for which the area cell gets no approximation note.
constexpr TZoneMemo kHeatedMemos[] = {
    {"VMemoUsed", "VMemo", "Berechnung beheiztes Volumen V|De:", "Gesamtvolumen", "ZVE_", "%.1n m³", 0, 0},
    {"LMemoUsed", "LMemo", "Berechnung Luftvolumen V:", "Gesamtvolumen", "ZVL_", "%.1n m³", 3, 0},
    {"FMemoUsed", "FMemo", "Berechnung Gebäudenutzfläche A|DN:", "Gesamtfläche", "ZAN_", "%.1n m²", 0, 2},
};
// Has no floor-area entry: a plain unheated zone prints volumes only, and a sunspace gets its
// areas from kSunspaceMemos.
constexpr TZoneMemo kUnheatedMemos[] = {
    {"VMemoUsed", "VMemo", "Berechnung Volumen V|De:", "Gesamtvolumen", "ZVE_", "%.1n m³", 0, 0},
    {"LMemoUsed", "LMemo", "Berechnung Luftvolumen V:", "Gesamtvolumen", "ZVL_", "%.1n m³", 3, 0},
};
// The floor-area sheet has area mode 0 here, so unlike in a heated zone its flag alone decides.
constexpr TZoneMemo kSunspaceMemos[] = {
    {"FMemoUsed", "FMemo", "Berechnung Grundfläche A|DN:", "Gesamtfläche", "ZAN_", "%.1n m²", 0, 0},
    {"WGFMemoUsed", "WGFMemo", "Berechnung der Glasfläche:", "Gesamtfläche", "ZAG_", "%.1n m²", 0, 0},
};

// Taking the array by reference makes its length part of the type, so tables of two and three
// entries share this code without a count argument. The caller must already have placed zt on the
// zone's row; the cursor is not moved here.
template <std::size_t N>
void writeMemos(const TFormCall& c, MemTable* zt, bool located, const TZoneMemo (&memos)[N], int airMode, int areaMode)
{
    if (!located) // no row of this zone: no other zone's calculations
        return;
    for (const TZoneMemo& m : memos) {
        // A mode of 0 in the entry switches that test off. With air mode 1, for example, the entry
        // that asks for 3 is skipped even if its flag is set, while one with 0 is written.
        if (!FieldBool(zt, m.used) || (m.airVolumeMode && airMode != m.airVolumeMode) || (m.areaMode && areaMode != m.areaMode))
            continue;
        // Built once and reused. Empty parts are dropped in the split, so blank memo lines do not
        // reach the calculation.
        static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
        WriteDimensionCalculation(c.frm, FieldText(zt, m.memo).split(lineBreak, Qt::SkipEmptyParts), QString::fromUtf8(m.title),
                                  QString::fromUtf8(m.total), QString::fromUtf8(m.prefix) + QString::number(c.blockId) + u'_' + FieldText(zt, "ID"),
                                  QString::fromUtf8(m.format));
    }
}

// Callers append the result to a format string, so a percent sign added to one of these texts
// would be read as a conversion.
QString volumeSuffix(int airMode, bool heated)
{
    switch (airMode) {
    case 1: return QStringLiteral(" (näherungsweise 0,76 * V|De)");
    case 2: return QStringLiteral(" (näherungsweise 0,80 * V|De)");
    case 4: return heated ? QStringLiteral(" (berechnet)") : QString();
    default: return {};
    }
}

// The name goes in as an argument, not as part of the format, so a percent sign in a zone name
// does no harm.
void zoneTitle(TfrmAusgabe& frm, const QString& name)
{
    frm.WriteFmtStyled(11, 1, QStringLiteral("Zone: %s\r"), {name});
}

// Numbers come from the finished calculation, while the zone table supplies only the dimension
// memos. Each zone takes one of three layouts: heated, sunspace or other unheated. The checks for
// a missing calculation and for the zone count come before the heading, so a failure there leaves
// nothing written.
void formZoneBasics(const TFormCall& c)
{
    TfrmAusgabe& frm = c.frm;
    const wb::project::IReportPart4108* part = frm.FProjekt->Part4108();
    wb::calc4108::TCalcChain* chain = part ? part->CalcChain() : nullptr;
    if (!chain)
        throw EInternException(QStringLiteral("Formular 13: keine Berechnung nach DIN V 4108-6"));
    const wb::calc4108::TCalcSettings* s = part->CalcSettings();
    // Without settings both modes fall back to 1, which labels the volume with the factor 0,76 and
    // the floor area as approximated.
    const int airMode = s ? s->AirVolumeOption : 1, areaMode = s ? s->AnOption : 1;
    const wb::calc4108::TVariantCalcData& d = chain->Calc().VariantData(c.variant);
    const wb::calc4108::TCalcVariant& cv = chain->Calc().CalcVariant(c.variant);
    // The loop below indexes cv.Zones up to this count, so the count is checked first.
    if (d.ZoneCount > wb::calc4108::kMaxZones)
        throw EInternException(QStringLiteral("Fehler bei Bereichsprüfung"));
    MemTable* zt = frm.ZonenTabelle();
    // Integer share of the progress range for one zone: 3 total steps give 3333. The lower bound
    // of 1 prevents a division by zero.
    const int step = 10000 / std::max(1, frm.FTotalSteps);
    c.writeHeading();
    for (int k = 0; k < d.ZoneCount; ++k) {
        const int z = wb::calc4108::kFirstZoneIndex + k;
        const wb::calc4108::TCalcZone& zone = cv.Zones[std::size_t(k)];
        // A successful locate also moves the cursor to the zone's row, which writeMemos then
        // reads. If it fails, the tables are still filled from the calculation and only the memos
        // are left out.
        const bool located = zt && zt->active() && zt->locate(QStringLiteral("ID"), zone.ID);
        // The fragment tables are named by this running number, the memo tables by the row's ID.
        const QString key = QString::number(z);
        if (!zone.Unheated) {
            zoneTitle(frm, zone.Bezeichnung);
            InsertFragmentTable(frm, QStringLiteral("zub"), QStringLiteral("ZUBT0"), TableName(QStringLiteral("ZUBT0"), c.blockId, key));
            CellValues(frm, 1, 2, QStringLiteral("%.1n m³"), {f32(zone.Ve)});
            CellValues(frm, 1, 3, QStringLiteral("%.1n m³") + volumeSuffix(airMode, true), {f32(zone.V)});
            QString anSuffix;
            // The calculation does not say which approximation it used, so the result is compared
            // with the first one. For Ve = 500, an area of 160 matches 0.32 * 500 and gets the
            // first text; 175 gets the second.
            if (areaMode == 1)
                anSuffix = std::fabs(f32(zone.An) - 0.32 * f32(zone.Ve)) < 0.001 ? QStringLiteral(" (näherungsweise 0,32 * V|De)")
                                                                                   : QStringLiteral(" (näherungsweise (1/h|Dg - 0.04 m|U-|U1) * V|De)");
            CellValues(frm, 1, 4, QStringLiteral("%.1n m²") + anSuffix, {f32(zone.An)});
            frm.LeaveTable(true);
            writeMemos(c, zt, located, kHeatedMemos, airMode, areaMode);
            SelectFragmentTable(frm, QStringLiteral("ZUBT1x"), TableName(QStringLiteral("ZUBT1"), c.blockId, key));
            // Month index 0 goes to row 3 and index 11 to row 14; columns 1 to 3 take temperature,
            // air changes and gains.
            for (int m = 0; m < 12; ++m) {
                CellValues(frm, 1, m + 3, QStringLiteral("%.1n"), {f32(zone.ThetaMonth[std::size_t(m)])});
                CellValues(frm, 2, m + 3, QStringLiteral("%.2n"), {f32(zone.nMonth[std::size_t(m)])});
                CellValues(frm, 3, m + 3, QStringLiteral("%.1n"), {f32(zone.QiMonth[std::size_t(m)])});
            }
            frm.LeaveTable(false);
            if (zone.NightSetback) {
                InsertFragmentTable(frm, QStringLiteral("zubna"), QStringLiteral("ZUBNA"), TableName(QStringLiteral("ZUBNA"), c.blockId, key));
                // An area of 130 m² gives 4 * 130 / 0.13 = 4000 W/K.
                CellValues(frm, 1, 2, QStringLiteral("%.1n W/K"), {4.0 * f32(zone.An) / 0.13});
                // the night setback's coefficient: windows and ventilation of January
                CellValues(frm, 1, 3, QStringLiteral("%.1n W/K"), {f32(zone.HWindows + zone.HV[0])});
                // With Htot[0] = 200 this prints 1.5 * 200 * 31 = 9300.
                CellValues(frm, 1, 4, QStringLiteral("%.0n W"), {1.5 * f32(zone.Htot[0]) * 31});
                frm.LeaveTable(false);
            }
        } else if (zone.Sunspace) {
            // WiGaZone counts from kFirstZoneIndex like z above, so the offset is taken off to get
            // an array index. An index outside the range ends the form with an exception instead
            // of reading a wrong zone.
            const int home = zone.WiGaZone - wb::calc4108::kFirstZoneIndex;
            if (home < 0 || home >= wb::calc4108::kMaxZones)
                throw EInternException(QStringLiteral("Fehler bei Bereichsprüfung"));
            // Only the name and ComputeB are taken from the adjoining zone; the other figures are
            // the sunspace's own.
            const wb::calc4108::TCalcZone& heated = cv.Zones[std::size_t(home)];
            zoneTitle(frm, zone.Bezeichnung);
            frm.NewParagraph();
            frm.WriteMarkedText(QStringLiteral("Diese Zone ist ein unbeheizter Glasvorbau zur Zone ") + heated.Bezeichnung + QStringLiteral(".\r"));
            frm.NewParagraph();
            InsertFragmentTable(frm, QStringLiteral("zuw"), QStringLiteral("ZUWT0"), TableName(QStringLiteral("ZUWT0"), c.blockId, key));
            CellValues(frm, 1, 0, QStringLiteral("%.1n m³"), {f32(zone.Ve)});
            // Mode 4 is passed as 0, so an unheated zone is not marked as calculated, while modes
            // 1 and 2 keep their factor text.
            CellValues(frm, 1, 1, QStringLiteral("%.1n m³") + volumeSuffix(airMode == 4 ? 0 : airMode, false), {f32(zone.V)});
            if (heated.ComputeB)
                CellValues(frm, 1, 2, QStringLiteral("--"));
            else
                CellValues(frm, 1, 2, QStringLiteral("%.1n"), {f32(zone.FxSunspace)});
            CellValues(frm, 1, 3, QStringLiteral("%.1n 1/h"), {f32(zone.nHouseSunspace)});
            CellValues(frm, 1, 4, QStringLiteral("%.1n 1/h"), {f32(zone.nSunspaceOutside)});
            CellValues(frm, 1, 5, QStringLiteral("%.1n m²"), {f32(zone.An)});
            CellValues(frm, 1, 6, QStringLiteral("%.2n W/(m²K)"), {f32(zone.UFloorSunspace)});
            CellValues(frm, 1, 7, QStringLiteral("%.1n m²"), {f32(zone.AGlass)});
            CellValues(frm, 1, 8, QStringLiteral("%.2n W/(m²K)"), {f32(zone.UGlass)});
            CellValues(frm, 1, 9, QStringLiteral("%.2n"), {f32(zone.gGlass)});
            CellValues(frm, 1, 10, QStringLiteral("%.2n"), {f32(zone.FcGlass)});
            CellValues(frm, 1, 11, QStringLiteral("%.2n"), {f32(zone.FrameFactor)});
            CellValues(frm, 1, 12, QStringLiteral("%.2n"), {f32(zone.AlphaSunspace)});
            frm.LeaveTable(false);
            // The sheets follow in the order volume, air volume, floor area, glass area, each
            // subject to its own flag.
            writeMemos(c, zt, located, kUnheatedMemos, airMode, areaMode);
            writeMemos(c, zt, located, kSunspaceMemos, airMode, areaMode);
        } else {
            zoneTitle(frm, zone.Bezeichnung);
            frm.NewParagraph();
            frm.WriteMarkedText(QStringLiteral("Diese Zone ist eine unbeheizte Zone \r"));
            InsertFragmentTable(frm, QStringLiteral("zuu"), QStringLiteral("ZUUT0"), TableName(QStringLiteral("ZUUT0"), c.blockId, key));
            CellValues(frm, 1, 0, QStringLiteral("\r\r%.1n m³"), {f32(zone.Ve)});
            CellValues(frm, 1, 1, QStringLiteral("%.1n m³") + volumeSuffix(airMode == 4 ? 0 : airMode, false), {f32(zone.V)});
            // A constant, not a value of the zone; the zone's own nBase follows in the next row.
            CellValues(frm, 1, 2, QStringLiteral("%.2n 1/h"), {0.5});
            CellValues(frm, 1, 3, QStringLiteral("%.2n 1/h"), {f32(zone.nBase)});
            frm.LeaveTable(false);
            writeMemos(c, zt, located, kUnheatedMemos, airMode, areaMode);
            frm.LeaveTable(true);
        }
        ZoneEnd(frm);
        frm.StepProgress(step);
    }
}

} // namespace

// The handler has internal linkage, so this call is what makes it reachable. It must run before
// the 4108 driver is asked for form 13.
void RegisterZoneBasics()
{
    RegisterFormHandler(TDriver::R4108, 13, &formZoneBasics);
}

} // namespace wb::report::drivers
