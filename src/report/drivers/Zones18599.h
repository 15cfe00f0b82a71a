#pragma once
// What the zone forms of both DIN V 18599 drivers share: the zone loop over the run's zone table
// with the zone end, the kernel zone of a row, its condition flags, and the two transmission
// tables of a zone (its elements with their windows, its windows with their solar gains).
#include <QString>
#include <QtGlobal>

#include <functional>

namespace wb::kernel {
class KernelObject;
class KernelBuilding;
}
namespace wb::shell {
class MemTable;
}
namespace wb::report {
class TfrmAusgabe;
class TSectionEditBlock;
}

namespace wb::report::drivers {

// zone(zt) for every row of the run's zone table from its fifth on (the four boundary
// pseudo-zones are never reported), each followed by the zone end: a paragraph end when
// leadingParagraph, then the page break of the zone setting (the next block adds none) or two
// paragraph ends, the next row and one progress step.
void ForEachReportZone(TfrmAusgabe& frm, bool leadingParagraph, const std::function<void(wb::shell::MemTable& zt)>& zone);

// The kernel zone of the zone table's current row ("z_" + "ID") in b; raises when there is none.
const wb::kernel::KernelObject& KernelZoneOf(const wb::kernel::KernelBuilding& b, wb::shell::MemTable& zt);
// The zone's own name as its tables carry it (its description, else its key).
QString KernelZoneName(const wb::kernel::KernelObject& zone);

// The zone's condition flags, read from the kernel zone at every call.
bool ZoneHeated(const wb::kernel::KernelObject& zone);
bool ZoneCooled(const wb::kernel::KernelObject& zone);
bool ZoneVentilated(const wb::kernel::KernelObject& zone);
bool ZoneUnconditioned(const wb::kernel::KernelObject& zone); // neither heated nor cooled

// The text of what an element borders on: A in the element table of the building, B in the
// window table, C in the element table of the reference building.
enum class TBoundaryText { A, B, C };
QString ElementBoundaryText(const wb::kernel::KernelBuilding& b, const wb::kernel::KernelObject& element, TBoundaryText variant);

// The annual solar gains of a window (kWh/a): 0.024 · Σ d_m · I_m · A_w · F_F · g_eff over the
// months, I_m the irradiance on its element's plane, in single precision.
float WindowSolarGains(const wb::kernel::KernelObject& element, const wb::kernel::KernelObject& window);

// A zone's tables written inside one edit block (the document rebuilds its frames once instead of
// after every row): fragments are inserted and tables selected with the block suspended, tables
// left without a frame lookup. Without a block they are the plain primitives.
void ZoneInsertTable(TfrmAusgabe& frm, wb::report::TSectionEditBlock* block, const QString& fragment, const QString& table,
                     const QString& newName);
void ZoneSelectTable(TfrmAusgabe& frm, wb::report::TSectionEditBlock* block, const QString& table, const QString& newName);
void ZoneLeaveTable(TfrmAusgabe& frm, wb::report::TSectionEditBlock* block);

// The element table "ZBBT1" (fragment "zbbt1wg") and the window table "ZBBT2" (fragment
// "zbbt2nwg") of a zone, both named with the kernel zone's own name; reference: the reference
// building's form (variant C, no sun-protection column).
void WriteZoneTransmissionTablesWG(TfrmAusgabe& frm, const wb::kernel::KernelObject& zone, const wb::kernel::KernelBuilding& b,
                                   qint64 blockId, bool reference, wb::report::TSectionEditBlock* block = nullptr);
// The window table alone (the non-residential driver fills it the same way).
void WriteZoneSolarGainsTable(TfrmAusgabe& frm, const wb::kernel::KernelObject& zone, const wb::kernel::KernelBuilding& b,
                              qint64 blockId, bool reference, wb::report::TSectionEditBlock* block = nullptr);

} // namespace wb::report::drivers
