#pragma once
// The summer heat-protection proof of the room at the current row of the output form's room
// table: the solar input value method with the terms of the room calculation, or the report of
// a thermal simulation whose two results the caller hands in.
#include <QtGlobal>
#include <functional>

namespace wb::report {

class TfrmAusgabe;

// block only forms the table names (prefix + block + "_" + room ID). existing and permitted are
// the simulation's overtemperature degree hours, read only for a simulated room. The refusals
// (no floor area, no windows, a window without construction, values out of range) raise
// EGUIException naming the room.
void WriteSummerHeatProtection(TfrmAusgabe& frm, qint64 block, double existing, double permitted);

// Form 24: every room of the output form's room table, a new page between rooms; a room set to
// simulation gets its two results from simulate (room ID) first. Each room is written apart and
// the rooms joined at the end (a refusal joins what was written and passes on).
void WriteSummerHeatProtectionRooms(TfrmAusgabe& frm, qint64 block,
                                    const std::function<void(int roomId, double& existing, double& permitted)>& simulate);

// Output kind 2: the proof of the room current in the variant's room table, block 9999999; a room
// set to simulation is simulated by the project first.
void RunSummerProof(TfrmAusgabe& frm, int variant);

} // namespace wb::report
