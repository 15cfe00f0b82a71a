// Forms 10 and 41 of the non-residential driver: the zone loop over the zone table after its four
// boundary rows, one zone body for the building and for the reference building, form 41's
// geometry header and its two building-level sections after the zones.
#include "report/drivers/ZoneReportNWG.h"

#include "report/drivers/DriverFrame.h"
#include "report/drivers/FormSupport.h"
#include "report/drivers/KernelRead.h"

#include "kernel18599/model/KernelObject.h"
#include "project/composition/ReportProject.h"
#include "project/economy/TProjectEconomy.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/sections/SectionTables.h"
#include "shell/data/MemTable.h"

#include <memory>
#include <vector>

namespace wb::report::drivers {

using wb::kernel::KernelBuilding;
using wb::kernel::KernelObject;
using wb::shell::MemTable;

double ZoneHotWater(const KernelObject& zone)
{
    return KernelSummaryService(zone, QStringLiteral("UsefulEnergy"), QStringLiteral("DHW"));
}

int ZoneLightingAreas(const KernelObject& zone)
{
    return int(KernelBuilding::LightingDomains(zone).size());
}

namespace {

// The edit block of the zone being written.
TSectionEditBlock* g_zoneBlock = nullptr;

} // namespace

void ZoneInsertTable(TfrmAusgabe& frm, const QString& fragment, const QString& table, const QString& newName)
{
    // the insertion inside the block, the selection without the frame tree (else with the block suspended)
    InsertFragmentOnly(frm, fragment);
    ZoneSelectTable(frm, table, newName);
}

void ZoneSelectTable(TfrmAusgabe& frm, const QString& table, const QString& newName)
{
    SelectSectionTable(frm, table, newName, g_zoneBlock);
}

namespace {

void writeZone(const TZoneNWG& z)
{
    TfrmAusgabe& frm = z.frm;
    WriteZoneDescriptionNWG(z);
    WriteZoneElementTablesNWG(z);
    if (ZoneUnconditioned(z.zone))
        WriteZoneUnconditionedNWG(z);
    if (!ZoneUnconditioned(z.zone)) {
        if (ZoneHeated(z.zone)) {
            if (!z.reference())
                WriteZoneTransmissionSummaryNWG(z);
            frm.NewParagraph();
            WriteZoneHeatingBalance(frm, z.zone, z.blockId, z.id);
        }
        if (ZoneCooled(z.zone)) {
            frm.NewParagraph();
            WriteZoneCoolingBalance(frm, z.zone, z.blockId, z.id);
        }
        frm.NewParagraph();
        frm.SetTabStops({9.0}, 0);
        if (ZoneVentilated(z.zone))
            WriteZoneVentilationNWG(z);
        if (ZoneHotWater(z.zone) > 0.01)
            WriteZoneHotWaterNWG(z);
    }
    if (ZoneLightingAreas(z.zone) > 0)
        WriteZoneLightingNWG(z);
    WriteZoneProcessSummaryNWG(z);
}

// The zones after the four boundary rows, each ended by the shared zone end. Each zone with its
// end is a piece of its own, all in one edit block: every fragment inserted into the growing
// report outside one would make it rebuild its whole frame tree.
void zoneLoop(const TFormCall& c, const KernelBuilding& building)
{
    TfrmAusgabe& frm = c.frm;
    TSidePieces pieces(frm);
    try {
        ForEachReportZone(frm, false, [&](MemTable& zt) {
            pieces.Next();
            frm.WriteFmtStyled(11, 1, QStringLiteral("Zone: %s\r"), {FieldText(&zt, "Bezeichnung")});
            frm.NewParagraph();
            const KernelObject& zone = KernelZoneOf(building, zt);
            TSectionEditBlock block(frm);
            g_zoneBlock = &block;
            try {
                writeZone(TZoneNWG{frm, building, zone, c.form, c.blockId, FieldText(&zt, "ID")});
            } catch (...) {
                g_zoneBlock = nullptr;
                throw;
            }
            g_zoneBlock = nullptr;
        });
    } catch (...) {
        pieces.Join(); // what was written before stays
        throw;
    }
    pieces.Join();
}

void formZones(const TFormCall& c)
{
    c.writeHeading();
    c.frm.SetTabStops({14.0}, 0);
    zoneLoop(c, KernelBuildingOf(c.frm, c.variant));
}

void formReference(const TFormCall& c)
{
    TfrmAusgabe& frm = c.frm;
    c.writeHeading();
    frm.WriteBold(QStringLiteral("Berechnungen gemäß ") + QString::fromLatin1(kRegulationName)
                  + QStringLiteral(" mit den Normen DIN V 18599 T1-10\r"));
    frm.NewParagraph();
    frm.WriteFmtStyled(11, 1, QStringLiteral("Geometrie:\r"));
    frm.NewParagraph();
    frm.SetTabStops({14.0}, 0);
    static const wb::project::TVarErgebnis noResults;
    static const wb::project::TVarOeko noEconomy;
    const wb::project::TVarErgebnis& e =
        frm.FProjekt && frm.FProjekt->CommonResults(c.variant) ? *frm.FProjekt->CommonResults(c.variant) : noResults;
    const wb::project::TVarOeko& o = frm.FProjekt && frm.FProjekt->Economics(c.variant) ? *frm.FProjekt->Economics(c.variant) : noEconomy;
    WriteValues(frm, QStringLiteral("beheiztes Volumen V|De\t%.1n m³\r"), {double(e.Ve)});
    WriteValues(frm, QStringLiteral("Gebäudenutzfläche A|DN\t%.1n m²\r"), {double(e.AN)});
    // a heated volume of 0 prints "-"
    WriteValues(frm, QStringLiteral("Verhältnis A/V|De\t%.2n 1/m\r"), {Value(Quotient(double(e.A), double(e.Ve)))});
    WriteValues(frm, QStringLiteral("Luftvolumen V\t%.1n m³\r"), {double(e.V)});
    WriteValues(frm, QStringLiteral("Fläche Gebäudehülle A\t%.1n m²\r"), {double(e.A)});
    frm.NewParagraph();
    const KernelBuilding& ref = KernelBuildingOf(frm, c.variant, true);
    zoneLoop(c, ref);
    WriteReferencePlantNWG(frm, ref);
    WriteReferenceSummaryNWG(frm, ref, double(e.A), double(e.HtRef), double(o.CO2Ref));
}

} // namespace

void RegisterZoneReportNWG()
{
    RegisterFormHandler(TDriver::NWG, 10, &formZones);
    RegisterFormHandler(TDriver::NWG, 41, &formReference);
}

} // namespace wb::report::drivers
