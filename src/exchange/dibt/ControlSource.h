#pragma once
// Gathers the control file's data from a project: the project record, the variant's results,
// the plant of the residential calculation or of the building-services transfer, and the zones.
#include "exchange/dibt/ControlFile.h"

#include <utility>
#include <vector>

namespace wb::shell {
class MemTable;
}
namespace wb::project {
struct TVarErgebnis;
struct TPlantLists;
}
namespace wb::kernel {
struct TKernelCertificate;
struct TZDaten;
}
namespace wb::calc4108::plant {
struct PlantResult;
}

namespace wb::exchange {

// Address, years, reason and date of issue of the project record (ProjektTabelle, current row)
// and the energy values of the variant's results (nullptr: none).
void FillDibtProject(TDibtControlData& d, wb::shell::MemTable& projekt, const wb::project::TVarErgebnis* results);

// The plant of a residential DIN V 4108 / 4701 calculation (DIN V 4701-10 codes).
void FillDibtResidentialPlant(TDibtControlData& d, const wb::calc4108::plant::PlantResult& plant);

// The plant of a DIN V 18599 variant: the transfer's certificate record and the plant lists.
void FillDibtKernelPlant(TDibtControlData& d, const wb::kernel::TKernelCertificate& c,
                         const wb::project::TPlantLists& lists);

// The zones (ID, name) of the variant's zone table, each found in the zone data; a zone without
// entry raises EGUIException "GetZDatenIndex: Zone nicht vorhanden.".
void FillDibtZones(TDibtControlData& d, const wb::kernel::TZDaten& data,
                   const std::vector<std::pair<int, QString>>& zones);

// ", "-separated list text into its entries.
QStringList splitList(const QString& text);

} // namespace wb::exchange
