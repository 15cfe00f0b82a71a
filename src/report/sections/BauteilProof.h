#pragma once
// The component requirement proof: the U-value of every construction and window construction
// with a requirement type against the maximum of its requirement row.
#include <QtGlobal>

namespace wb::report {

class TfrmAusgabe;

// Rounded to two decimals, halves to the even hundredth.
double RoundToHundredths(double v);

void WriteBauteilProof(TfrmAusgabe& frm, int variant, qint64 key);

} // namespace wb::report
