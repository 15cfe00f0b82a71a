#pragma once
// The evaluation commands of the project windows: the outputs through the output preparation,
// the certificate window with its build, the certificate archive, and the certificate pages as
// the writer of output kind 5.
namespace wb::apps {

void installOutputWiring();
void uninstallOutputWiring();

} // namespace wb::apps
