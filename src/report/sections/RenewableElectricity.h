#pragma once
// The credit for electricity from renewable sources: the photovoltaic yield month by month, the
// part covering the building's own demand and the primary energy credited for it.
#include <QtGlobal>

namespace wb::report {

class TfrmAusgabe;

void WriteRenewableElectricity(TfrmAusgabe& frm, int variant, qint64 key);

} // namespace wb::report
