#pragma once
// The suite's mouse-wheel rule: a wheel over a number field or a combo box the user has not
// focused does not change it; the wheel goes on to what holds it (a scrolled page scrolls).

namespace wb::shell {

// Installs the rule on the running application, once; later calls do nothing.
void installWheelRule();

} // namespace wb::shell
