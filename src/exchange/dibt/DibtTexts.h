#pragma once
// The texts the control file writes for the plant codes and the design-temperature class.
#include <QString>

namespace wb::exchange {

// Hot-water generator of the DIN V 18599 list (1..27); any other code "Brennwertkessel (Öl/Gas)".
QString DibtTrinkwarmwassererzeuger18599Text(int code);
// Heat generator of the DIN V 18599 list (1..38); any other code as the hot-water list's default.
QString DibtWaermeerzeuger18599Text(int code);
// Heat and hot-water generators of the DIN V 4701-10 lists the residential calculation writes.
QString DibtWaermeerzeuger4701Text(int code);
QString DibtTrinkwarmwassererzeuger4701Text(int code);
// "Auslegungstemperatur" of a heating circuit class: 0/1 "35/28", 3 "70/55", 4 "90/70",
// 5 "Warmluftheizung", 6 "nur Einzelraum-Heizgeräte", 2 and any other "55/45".
QString DibtAuslegungstemperaturText(int klasse);

} // namespace wb::exchange
