#pragma once
// The reference building form of the residential driver and its window share.
#include <optional>

namespace wb::report::drivers {

// 100 · A_F / (A_F + A_AW + A_T) rounded to an integer, halfway to even; nullopt for a zero sum.
std::optional<int> WindowSharePercent(double windows, double walls, double doors);

// Registers form 41.
void RegisterReferenceBuilding();

} // namespace wb::report::drivers
