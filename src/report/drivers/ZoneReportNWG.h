#pragma once
// The zone forms of the non-residential driver (10: the variant's building, 41: its reference
// building): one zone body for both, its sections and the two building-level sections that close
// form 41.
#include "report/drivers/Zones18599.h"

#include <QString>

namespace wb::kernel {
class KernelObject;
class KernelBuilding;
}
namespace wb::project {
struct TVarErgebnis;
}
namespace wb::report {
class TfrmAusgabe;
}

namespace wb::report::drivers {

// One zone as its sections see it.
struct TZoneNWG {
    TfrmAusgabe& frm;
    const wb::kernel::KernelBuilding& building; // the form's building (actual or reference)
    const wb::kernel::KernelObject& zone;
    int form = 10;   // 10 or 41
    qint64 blockId = 0;
    QString id;      // "ID" of the zone table
    bool reference() const { return form == 41; }
};

// Inserts a fragment and selects its table as newName, and selects a further table of it: the
// zone's edit block waits meanwhile (the lookups need the document's frame tree).
void ZoneInsertTable(TfrmAusgabe& frm, const QString& fragment, const QString& table, const QString& newName);
void ZoneSelectTable(TfrmAusgabe& frm, const QString& table, const QString& newName);

// The zone's useful hot-water energy Q_w,b (kWh/a) and its number of lighting areas.
double ZoneHotWater(const wb::kernel::KernelObject& zone);
int ZoneLightingAreas(const wb::kernel::KernelObject& zone);

// Description lines and transmission tables.
void WriteZoneDescriptionNWG(const TZoneNWG& z);
void WriteZoneElementTablesNWG(const TZoneNWG& z);
void WriteZoneUnconditionedNWG(const TZoneNWG& z);
void WriteZoneTransmissionSummaryNWG(const TZoneNWG& z);
// Monthly balances of a heated and of a cooled zone (fragments "zbc" and "zbcc").
void WriteZoneHeatingBalance(TfrmAusgabe& frm, const wb::kernel::KernelObject& zone, qint64 blockId, const QString& id);
void WriteZoneCoolingBalance(TfrmAusgabe& frm, const wb::kernel::KernelObject& zone, qint64 blockId, const QString& id);
// Ventilation, hot water, lighting and the summary by process areas.
void WriteZoneVentilationNWG(const TZoneNWG& z);
void WriteZoneHotWaterNWG(const TZoneNWG& z);
void WriteZoneLightingNWG(const TZoneNWG& z);
void WriteZoneProcessSummaryNWG(const TZoneNWG& z);

// The reference building's plant and its results summary (form 41 after the zones).
void WriteReferencePlantNWG(TfrmAusgabe& frm, const wb::kernel::KernelBuilding& ref);
void WriteReferenceSummaryNWG(TfrmAusgabe& frm, const wb::kernel::KernelBuilding& ref, double envelopeArea, double htReference,
                              double co2Reference);

} // namespace wb::report::drivers
