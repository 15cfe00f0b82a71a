#pragma once
// The exchange entries at start: the certificate window, the registration dialog, the
// control-file writer over the active project window and the exchange commands.
namespace wb::apps {

void installExchangeWiring();
void uninstallExchangeWiring();

} // namespace wb::apps
