// The zone loop and the transmission tables the zone forms of both DIN V 18599 drivers share.
#include "report/drivers/Zones18599.h"
#include "report/drivers/FormSupport.h"
#include "report/drivers/KernelRead.h"

#include "kernel18599/model/KernelObject.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/sections/SectionTables.h"
#include "shell/data/MemTable.h"

#include <algorithm>
#include <array>

namespace wb::report::drivers {

using wb::kernel::KernelBuilding;
using wb::kernel::KernelObject;
using wb::shell::MemTable;
using wb::report::TSectionEditBlock;

namespace {


// Built at the first call and kept, so the loops over the elements don't construct the list anew
// each time.
const QStringList& elementKinds()
{
    static const QStringList k{QStringLiteral("Component")};
    return k;
}
const QStringList& windowKinds()
{
    static const QStringList k{QStringLiteral("Window")};
    return k;
}

// The kernel's boundary codes (0 outside air, 1 ground, 2 unheated, 3 another zone) as the
// tables name them: 1 outside air, 2 unheated space, 3 ground, 4 another zone.
int boundaryOf(const KernelObject& element)
{
    switch (KernelInt(element, QStringLiteral("BoundaryKind"))) {
    case 0: return 1;
    case 1: return 3;
    case 2: return 2;
    // Takes code 3 and also any code outside the list, which is therefore reported as another
    // zone.
    default: return 4;
    }
}

// withoutKey is the wording for an element that names no adjacent zone. A key that is set must
// exist in b, because the lookup raises otherwise, and the zone then appears with its description
// alone, without falling back to its key.
QString adjacentText(const KernelBuilding& b, const KernelObject& element, const char* withoutKey)
{
    const QString key = element.getText(QStringLiteral("BoundaryZone"));
    if (key.isEmpty())
        return QString::fromUtf8(withoutKey);
    return KernelLookup(b, key).description();
}

// A window's area: its own area times its count.
float windowArea(const KernelObject& w)
{
    // A count of 0 or less is taken as one window: an area of 1.5 gives 1.5 with count 0 and 4.5
    // with count 3.
    return float(KernelFloat(w, QStringLiteral("Area"))) * float(std::max(1, KernelInt(w, QStringLiteral("Count"))));
}

} // namespace

void ForEachReportZone(TfrmAusgabe& frm, bool leadingParagraph, const std::function<void(MemTable& zt)>& zone)
{
    MemTable* zt = frm.ZonenTabelle();
    // Without an open zone table there is nothing to report, and the document stays as it is.
    if (!zt || !zt->active())
        return;
    // Each zone advances the progress by an equal whole-number share of 10000, for example 833
    // with 12 steps. The lower bound of 1 prevents a division by zero when no steps are set.
    const int step = 10000 / std::max(1, frm.FTotalSteps);
    zt->first();
    // The eof test inside the skip matters for short tables: with four rows or fewer the main loop
    // does not run at all.
    for (int i = 0; i < 4 && !zt->eof(); ++i)
        zt->next();
    while (!zt->eof()) {
        // The callback finds the table on its zone's row and has to leave it there, because the
        // next() below moves on from wherever the cursor stands.
        zone(*zt);
        if (leadingParagraph)
            frm.NewParagraph();
        ZoneEnd(frm);
        zt->next();
        frm.StepProgress(step);
    }
}

// Depends on the row zt is on at the moment of the call: an "ID" of 7 looks up "z_7".
const KernelObject& KernelZoneOf(const KernelBuilding& b, MemTable& zt)
{
    return KernelLookup(b, QStringLiteral("z_") + FieldText(&zt, "ID"));
}

QString KernelZoneName(const KernelObject& zone)
{
    return zone.description().isEmpty() ? zone.name() : zone.description();
}

bool ZoneHeated(const KernelObject& zone)
{
    return KernelBool(zone, QStringLiteral("Heated"));
}

bool ZoneCooled(const KernelObject& zone)
{
    return KernelBool(zone, QStringLiteral("Cooled"));
}

// Derived from the air flow, not from a flag of its own; a flow of 0 means not mechanically
// ventilated.
bool ZoneVentilated(const KernelObject& zone)
{
    return KernelFloat(zone, QStringLiteral("MechanicalAirFlow")) > 0;
}

// Ventilation does not count: a zone that is ventilated but neither heated nor cooled is
// unconditioned.
bool ZoneUnconditioned(const KernelObject& zone)
{
    return !ZoneHeated(zone) && !ZoneCooled(zone);
}

// The variant is compared with A alone, so B and C give the same text for every element. A keeps
// to general wording for outside air and unheated spaces, the other two look closer.
QString ElementBoundaryText(const KernelBuilding& b, const KernelObject& element, TBoundaryText variant)
{
    const int kind = boundaryOf(element);
    if (kind == 3)
        return QStringLiteral("Erdreich");
    if (kind == 1) {
        if (variant == TBoundaryText::A)
            return QStringLiteral("Außenluft");
        // An element on outside air can stand for an unheated space through its FxKind. With
        // FxKind 2, variant A still says "Außenluft" while B and C say "Unbeheizt (extern)".
        return KernelInteger(element, QStringLiteral("FxKind")) < 2 ? QStringLiteral("Außenluft") : QStringLiteral("Unbeheizt (extern)");
    }
    // Has to come before the next test, which would otherwise name the adjacent zone in variant A
    // as well.
    if (kind == 2 && variant == TBoundaryText::A)
        return QStringLiteral("Unbeheizt (extern)");
    // an unheated space without an adjacent zone is one outside the building in every table
    if (kind == 2)
        return adjacentText(b, element, "Unbeheizt (extern)");
    return adjacentText(b, element, "Beheizt (extern)");
}

// Of the window's optical factors, GEff alone enters the result; g, Fc, Fs and Fw, which the
// tables print beside it, are not multiplied in again. A month of 31 days at I = 100 adds 3100 to
// the sum, and for A_w = 2, F_F = 0.7 and g_eff = 0.5 that makes 0.024 · 3100 · 2 · 0.7 · 0.5 =
// 52.08 kWh.
float WindowSolarGains(const KernelObject& element, const KernelObject& window)
{
    const std::array<double, 12> I = KernelMonths(element, QStringLiteral("Irradiance"));
    float s = 0;
    // Each factor is narrowed to float before it is multiplied and added. Summing in double could
    // change the last printed digit.
    for (std::size_t m = 0; m < 12; ++m)
        s += float(kDays[m]) * float(I[m]);
    return 0.024F * s * windowArea(window) * float(KernelFloat(window, QStringLiteral("FrameFactor")))
           * float(KernelSingle(window, QStringLiteral("GEff")));
}

void ZoneInsertTable(TfrmAusgabe& frm, TSectionEditBlock* block, const QString& fragment, const QString& table, const QString& newName)
{
    // the insertion inside the block, the selection without the frame tree (else with the block suspended)
    InsertFragmentOnly(frm, fragment);
    ZoneSelectTable(frm, block, table, newName);
}

void ZoneSelectTable(TfrmAusgabe& frm, TSectionEditBlock* block, const QString& table, const QString& newName)
{
    SelectSectionTable(frm, table, newName, block);
}

// Counterpart of ZoneInsertTable: both tables below are opened and left with the same block.
void ZoneLeaveTable(TfrmAusgabe& frm, TSectionEditBlock* block)
{
    if (block)
        SectionLeaveTable(frm, true);
    else
        frm.LeaveTable(true);
}

void WriteZoneTransmissionTablesWG(TfrmAusgabe& frm, const KernelObject& zone, const KernelBuilding& b, qint64 blockId, bool reference,
                                   TSectionEditBlock* block)
{
    ZoneInsertTable(frm, block, QStringLiteral("zbbt1wg"), QStringLiteral("ZBBT1x"), TableName(QStringLiteral("ZBBT1"), blockId, KernelZoneName(zone)));
    float areaTotal = 0, hTotal = 0;
    // r is the empty row to be filled next. Each written row inserts its successor, so after the
    // loops r is the spare row that takes the totals.
    int r = 3;
    // the reference building's elements and windows carry the reference constructions' values
    const TBoundaryText variant = reference ? TBoundaryText::C : TBoundaryText::A;
    for (const KernelObject* c : KernelItems(zone, elementKinds())) {
        frm.SelectCell(0, r);
        frm.WriteMarkedText(c->description());
        frm.SelectCell(1, r);
        frm.WriteMarkedText(ElementBoundaryText(b, *c, variant));
        const float A = float(KernelFloat(*c, QStringLiteral("Area")));
        CellValues(frm, 2, r, QStringLiteral("%.2n"), {double(A)});
        areaTotal += A;
        CellValues(frm, 3, r, QStringLiteral("%.3n"), {double(float(KernelFloat(*c, QStringLiteral("U"))))});
        const float fx = float(KernelFloat(*c, QStringLiteral("Fx")));
        CellValues(frm, 4, r, QStringLiteral("%.2n"), {double(fx)});
        const float H = float(KernelSingle(*c, QStringLiteral("HeatTransfer")));
        // Unlike the non-residential elementTable, this one lists an element with negligible H and
        // counts its area; just its column 5 stays empty. With H = 20 and fx = 0.5 the cell shows
        // 10,00.
        if (H > 0.001F) {
            CellValues(frm, 5, r, QStringLiteral("%.2n"), {double(H * fx)});
            hTotal += H * fx;
        }
        ++r;
        frm.InsertTableRow(r);
        bool first = true;
        for (const KernelObject* w : KernelItems(*c, windowKinds())) {
            if (first) {
                frm.SelectCell(0, r);
                frm.WriteMarkedText(QStringLiteral("   enthaltene Fenster:"));
                ++r;
                frm.InsertTableRow(r);
                first = false;
            }
            frm.SelectCell(0, r);
            frm.WriteMarkedText(QStringLiteral("   ") + w->description());
            const float Aw = windowArea(*w);
            CellValues(frm, 2, r, QStringLiteral("%.2n"), {double(Aw)});
            CellValues(frm, 3, r, QStringLiteral("%.3n"), {double(float(KernelFloat(*w, QStringLiteral("U"))))});
            ++r;
            frm.InsertTableRow(r);
            // Windows raise the area total but not hTotal, which is made up of the element rows.
            areaTotal += Aw;
        }
    }
    frm.SetRowTopBorder(r, false);
    frm.SelectCell(0, r);
    frm.WriteMarkedText(QStringLiteral("Gesamt"));
    CellValues(frm, 2, r, QStringLiteral("%.2n"), {double(areaTotal)});
    CellValues(frm, 5, r, QStringLiteral("%.2n"), {double(hTotal)});
    ZoneLeaveTable(frm, block);
    WriteZoneSolarGainsTable(frm, zone, b, blockId, reference, block);
}

void WriteZoneSolarGainsTable(TfrmAusgabe& frm, const KernelObject& zone, const KernelBuilding& b, qint64 blockId, bool reference,
                              TSectionEditBlock* block)
{
    ZoneInsertTable(frm, block, QStringLiteral("zbbt2nwg"), QStringLiteral("ZBBT2x"), TableName(QStringLiteral("ZBBT2"), blockId, KernelZoneName(zone)));
    float total = 0;
    int r = 3;
    for (const KernelObject* c : KernelItems(zone, elementKinds())) {
        const std::vector<const KernelObject*> windows = KernelItems(*c, windowKinds());
        // Skipped before the boundary text is built, which spares the lookup of an adjacent zone
        // whose name would not be printed.
        if (windows.empty())
            continue;
        const QString boundary = ElementBoundaryText(b, *c, TBoundaryText::B);
        for (const KernelObject* w : windows) {
            frm.SelectCell(0, r);
            frm.WriteMarkedText(w->description());
            frm.SelectCell(1, r);
            frm.WriteMarkedText(boundary);
            const float g = float(KernelFloat(*w, QStringLiteral("g")));
            CellValues(frm, 2, r, QStringLiteral("%.2n"), {double(windowArea(*w) * float(KernelFloat(*w, QStringLiteral("FrameFactor"))))});
            CellValues(frm, 3, r, QStringLiteral("%.2n"), {double(g)});
            // sun protection: its reduction factor below 1, the g-value with it g · F_C
            if (!reference) {
                const float fc = float(KernelFloat(*w, QStringLiteral("Fc")));
                // g = 0.6 with F_C = 0.25 prints 0,15. From F_C = 1 upwards the cell stays empty,
                // as it does for every window of the reference building.
                if (fc < 1.0F)
                    CellValues(frm, 4, r, QStringLiteral("%.2n"), {double(g * fc)});
            }
            CellValues(frm, 5, r, QStringLiteral("%.2n"), {double(float(KernelFloat(*w, QStringLiteral("Fs"))))});
            CellValues(frm, 6, r, QStringLiteral("%.2n"), {double(float(KernelFloat(*w, QStringLiteral("Fw"))))});
            const float qs = WindowSolarGains(*c, *w);
            CellValues(frm, 7, r, QStringLiteral("%.0n"), {double(qs)});
            ++r;
            frm.InsertTableRow(r);
            total += qs;
        }
    }
    // A zone without windows still gets its totals row, in row 3 with a total of 0.
    frm.SetRowTopBorder(r, false);
    frm.SelectCell(0, r);
    frm.WriteMarkedText(QStringLiteral("Gesamt"));
    CellValues(frm, 7, r, QStringLiteral("%.0n"), {double(total)});
    ZoneLeaveTable(frm, block);
}

} // namespace wb::report::drivers
