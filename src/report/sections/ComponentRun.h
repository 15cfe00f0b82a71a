#pragma once
// The component calculation output: the physics of the construction that is current in the
// variant's constructions table.
namespace wb::report {

class TfrmAusgabe;

void RunComponentCalculation(TfrmAusgabe& frm, int variant);

} // namespace wb::report
