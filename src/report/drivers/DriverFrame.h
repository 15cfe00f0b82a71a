#pragma once
// The frame of the three report drivers: block lookup, format word, page breaks, progress,
// table-of-contents bookmark and entry, and the writing by kind (text block, graphic, table,
// built-in form through the dispatch table).
#include "report/drivers/Dispatch.h"

#include <QString>

namespace wb::project {
struct TVarOeko;
}

namespace wb::report::drivers {

// One block through the frame of the driver. Errors of the block pass to the caller.
void RunDriverBlock(TfrmAusgabe& frm, TDriver driver, const QString& blockName, int variant, int refVariant, qint64 blockId);

// The drivers as the output form calls them; an error of the block is logged (level 3), marks
// the run as failed and ends the block.
void WriteReport4108(TfrmAusgabe& frm, const QString& blockName, int variant, int refVariant, qint64 blockId);
void WriteReport18599WG(TfrmAusgabe& frm, const QString& blockName, int variant, int refVariant, qint64 blockId);
void WriteReport18599NWG(TfrmAusgabe& frm, const QString& blockName, int variant, int refVariant, qint64 blockId);

// Registers the three drivers for their project kinds (1 residential DIN V 4108, 3 residential
// and 2 non-residential DIN V 18599) and the forms built here.
void InstallReportDrivers();
// Registers the forms built in this library (called by InstallReportDrivers).
void RegisterSharedForms();
void RegisterProofForms();
void RegisterLossForms();
void RegisterShortResults();
void RegisterZoneBasics();
// Form 13 of the non-residential driver (zone basics).
void RegisterZoneBasicsNWG();
// Forms 36 to 38 of the non-residential driver (lighting areas, rooms, lighting calculation).
void RegisterLightingForms();
// Form 35 of the non-residential driver (useful energy of the zones and their total).
void RegisterUsefulEnergyForm();
// Forms 10 and 41 of the non-residential driver (zones of the building and of the reference building).
void RegisterZoneReportNWG();
// Forms 11 and 15 of the DIN V 18599 drivers (plant overview and plant calculation).
void RegisterPlantForms18599();
// Forms 10 and 41 of the residential DIN V 18599 driver (zone calculations of the building and of
// its reference building).
void RegisterZoneReport18599WG();
// Form 13 of the residential DIN V 18599 driver (zone basics).
void RegisterZoneBasics18599WG();
// Form 26 of the residential DIN V 18599 driver (short results).
void RegisterShortResults18599();
// Form 26 of the non-residential driver (short results).
void RegisterShortResultsNWG();
// Forms 17 and 20 of the non-residential driver (EnEV proof, calculation parameters).
void RegisterProofFormsNWG();
// The economy lines of both short-results forms ("Ökonomie:"), nothing for a service life under
// one year.
void WriteEconomyLines(TfrmAusgabe& frm, const wb::project::TVarOeko& o);
void RegisterZoneCalculations();
void RegisterPlantForms();

// The path of a text block or project file upper-cased character by character, as the
// "Fehler" box names it.
QString UpperPath(const QString& path);

} // namespace wb::report::drivers
