/*
 * Turns plant codes and temperature classes into the German texts of the control file by table
 * lookup. Two numbering systems live side by side, DIN V 18599 and DIN V 4701-10, and one number
 * can mean different things in each, so the caller has to choose the function by the project's
 * norm. A code outside its list is no error: it silently gives the text of kDefault. In the tables
 * the position is the code, which makes their order part of the data.
 */
#include "exchange/dibt/DibtTexts.h"

#include <array>

namespace wb::exchange {

namespace {

// Shared fallback of both norms. It equals entry 14 of kTW18599 but has no twin in the 4701-10
// tables, where the nearest texts are "Brennwertkessel" and its variants.
constexpr const char* kDefault = "Brennwertkessel (Öl/Gas)";

// index = code
constexpr std::array<const char*, 28> kTW18599 = {
    nullptr,
    "Standard-Heizkessel als Umstell-/Wechselbrandkessel",
    "Standard-Heizkessel als Feststoffkessel (fossiler und biogener Brennstoff)",
    "Standard-Heizkessel als Gas-Spezial-Heizkessel",
    "Standard-Heizkessel als Gebläsekessel (fossiler und biogener Brennstoff)",
    "Standard-Heizkessel als Gebläsekessel mit Brennertausch",
    "Standard-Heizkessel als Pelletkessel",
    "Standard-Heizkessel als Hackschnitzelkessel",
    "Niedertemperatur-Heizkessel als Gas-Spezial-Heizkessel",
    "Niedertemperatur-Heizkessel als Umlaufwasserheizer",
    "Niedertemperatur-Heizkessel als Kombikessel KSp",
    "Niedertemperatur-Heizkessel als Kombikessel DL",
    "Niedertemperatur-Heizkessel als Gebläsekessel",
    "Niedertemperatur-Heizkessel als Gebläsekessel mit Brennertausch",
    "Brennwertkessel (Öl/Gas)",
    "Brennwertkessel (Öl, Gas), verbessert",
    "Fern-/Nahwärme",
    "Dezentrale Kraft-Wärme-Kopplung (Mikro-KWK und KWK)",
    "Elektrisch angetriebene Luft/Wasser-Wärmepumpe",
    "Elektrisch angetriebene Wasser/Wasser-Wärmepumpe",
    "Elektrisch angetriebene Sole/Wasser-Wärmepumpe",
    "Elektrisch angetriebene Abluft/Wasser-Wärmepumpe",
    "Gasmotorisch angetriebene Luft/Wasser-Wärmepumpe",
    "Sorptions-Gaswärmepumpe",
    "Direkt beheizter Trinkwarmwasserspeicher (Gas)",
    "Elektro-Durchlauferhitzer",
    "Elektrisch beheizter Trinkwarmwasserspeicher",
    "Solaranlagen zur Trinkwassererwärmung"};

// 18..38; 1..17 are the hot-water list's texts. 26..38 after the generator groups of
// DIN V 18599-5 (decentral fuel-fed heaters, hall heaters, electric heaters, solar combi systems).
constexpr std::array<const char*, 21> kH18599From18 = {
    "Elektrisch angetriebene Luft/Wasser-Heizungswärmepumpe",
    "Elektrisch angetriebene Wasser/Wasser-Heizungswärmepumpe",
    "Elektrisch angetriebene Sole/Wasser-Heizungswärmepumpe",
    "Elektrisch angetriebene Abluft/Wasser-Heizungswärmepumpe",
    "Elektrisch angetriebene Luft/Luft-Heizungswärmepumpe",
    "Gasmotorisch angetriebene Luft/Wasser-Heizungswärmepumpe",
    "Gasmotorisch angetriebene Luft/Luft-Heizungswärmepumpe",
    "Sorptions-Gaswärmepumpe",
    "Dezentraler Gas-Raumheizer",
    "Dezentraler Öl-Raumheizer",
    "Dezentraler Kachelofen (Holz)",
    "Dezentraler Kaminofen (Holz, Pellets)",
    "Dezentraler Kohle-Einzelofen",
    "Hallenheizung: Warmlufterzeuger",
    "Hallenheizung: Hellstrahler",
    "Hallenheizung: Dunkelstrahler",
    "Hallenheizung: Deckenstrahlplatten",
    "Elektro-Direktheizung",
    "Elektro-Speicherheizung",
    "Elektrischer Heizstab (zentral)",
    "Solare Kombianlage (Heizung und Trinkwarmwasser)"};

// DIN V 4701-10 generator types as the residential plant calculation numbers them (1..31).
constexpr std::array<const char*, 32> kH4701 = {
    nullptr,
    "Standard-Heizkessel als Umstell-/Wechselbrandkessel",
    "Standard-Heizkessel als Feststoffkessel",
    "Standard-Heizkessel als Gas-Spezial-Heizkessel",
    "Standard-Heizkessel als Gebläsekessel",
    "Standard-Heizkessel als Gebläsekessel mit Brennertausch",
    "Standard-Heizkessel",
    "Niedertemperatur-Heizkessel als Gas-Spezial-Heizkessel",
    "Niedertemperatur-Heizkessel als Umlaufwasserheizer",
    "Niedertemperatur-Heizkessel als Gebläsekessel",
    "Niedertemperatur-Heizkessel als Gebläsekessel mit Brennertausch",
    "Niedertemperatur-Heizkessel",
    "Brennwertkessel (Bestand)",
    "Brennwertkessel",
    "Brennwertkessel, verbessert",
    "Biomasse-Heizkessel (Stückholz, Pellets)",
    "Nah-/Fernwärme",
    "Dezentrale Kraft-Wärme-Kopplung",
    "Elektro-Wärmepumpe Luft/Wasser",
    "Elektro-Wärmepumpe Luft/Luft",
    "Elektro-Wärmepumpe Wasser/Wasser",
    "Elektro-Wärmepumpe Sole/Wasser",
    "Elektro-Wärmepumpe Abluft/Wasser",
    "Gas-Raumheizer (Schornstein)",
    "Gas-Raumheizer (Außenwand)",
    "Öl-Einzelofen",
    "Kachelofen",
    "Kohle-Einzelofen",
    "Elektrische Speicherheizung (dezentral)",
    "Elektrische Direktheizung (dezentral)",
    "Elektrische Heizung (zentral)",
    "Solaranlage zur Heizungsunterstützung"};

// DIN V 4701-10 hot-water generation as the residential plant calculation numbers it (1..6).
constexpr std::array<const char*, 7> kTW4701 = {
    nullptr,
    "Trinkwassererwärmung über den Wärmeerzeuger der Heizung",
    "Elektrische Trinkwassererwärmung (Speicher, Durchlauferhitzer)",
    "Direkt gasbeheizter Trinkwasserspeicher",
    "Gas-Durchlauferhitzer",
    "Solaranlage zur Trinkwassererwärmung",
    "Trinkwasser-Wärmepumpe"};

// Looks up a table whose index is the code itself; N comes from the table, so the upper bound
// follows its length.
template <std::size_t N>
QString pick(const std::array<const char*, N>& t, int code)
{
    // Slot 0 is a placeholder, hence the test for above 0, which also keeps negative codes from
    // the cast. The null test covers entries at the end of an array given fewer texts than its
    // size: std::array fills those with nullptr.
    if (code > 0 && std::size_t(code) < N && t[std::size_t(code)])
        return QString::fromUtf8(t[std::size_t(code)]);
    return QString::fromUtf8(kDefault);
}

} // namespace

// 27 gives "Solaranlagen zur Trinkwassererwärmung", 28 already the default.
QString DibtTrinkwarmwassererzeuger18599Text(int code) { return pick(kTW18599, code); }

// Joins two tables: the boilers, district heat and cogeneration of 1..17 are read from the
// hot-water list, so a changed text there changes the heating text too. From 18 on the lists part:
// 18 is "Elektrisch angetriebene Luft/Wasser-Wärmepumpe" for hot water, but "Elektrisch
// angetriebene Luft/Wasser-Heizungswärmepumpe" here.
QString DibtWaermeerzeuger18599Text(int code)
{
    if (code >= 1 && code <= 17)
        return pick(kTW18599, code);
    // The second table starts at code 18, so 18 reads index 0, 25 index 7
    // ("Sorptions-Gaswärmepumpe") and 38 the last index, 20. A longer table needs this upper bound
    // raised as well, since it is not taken from the array.
    if (code >= 18 && code <= 38)
        return QString::fromUtf8(kH18599From18[std::size_t(code - 18)]);
    return QString::fromUtf8(kDefault);
}

// Code 14 is "Brennwertkessel, verbessert" here, while the 18599 lists have "Brennwertkessel
// (Öl/Gas)" under that number.
QString DibtWaermeerzeuger4701Text(int code) { return pick(kH4701, code); }
// The list ends at 6, so 7 gives the boiler text of the default, not a hot-water text.
QString DibtTrinkwarmwassererzeuger4701Text(int code) { return pick(kTW4701, code); }

QString DibtAuslegungstemperaturText(int klasse)
{
    switch (klasse) {
    // 0 is the initial value of the class in TDibtControlData, so a record whose plant was never
    // filled reads "35/28", not the "55/45" of the default branch.
    case 0:
    case 1: return QStringLiteral("35/28");
    case 3: return QStringLiteral("70/55");
    case 4: return QStringLiteral("90/70");
    case 5: return QStringLiteral("Warmluftheizung");
    case 6: return QStringLiteral("nur Einzelraum-Heizgeräte");
    default: return QStringLiteral("55/45");
    }
}

} // namespace wb::exchange
