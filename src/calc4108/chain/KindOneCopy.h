#pragma once
// The results of a residential variant copied into the project's result and economy records,
// where the certificate checks, the live results and the reports read them. Before a run the
// records are cleared; after a successful run the copy fills them; a failed run leaves them
// cleared. Values are stored in single precision, as the records hold them.
#include "calc4108/chain/CalcChain.h"
#include "project/economy/TProjectEconomy.h"

namespace wb::calc4108 {

// Clears the variant's result and economy records (the start of PrepareVariantEconomy).
void ClearKindOneRecords(wb::project::TVarErgebnis& ergebnis, wb::project::TVarOeko& oeko);
// Fills the result record from the chain's records of the variant after outcome.
void CopyKindOneResults(TCalcChain& chain, int variant, const TCalcOutcome& outcome,
                        wb::project::TVarErgebnis& ergebnis);
// The same, and the economy record's reference-building emission.
void CopyKindOneResults(TCalcChain& chain, int variant, const TCalcOutcome& outcome,
                        wb::project::TVarErgebnis& ergebnis, wb::project::TVarOeko& oeko);

} // namespace wb::calc4108
