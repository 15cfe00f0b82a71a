// The plant overview of the residential driver (form 11): the areas of the variant's plant table,
// then every hot-water, ventilation and heating row with its description lines and parameter list,
// and the cooling surcharge under KfW conditions. The description lines are tables of data:
// service × level × kind → lines, shared option groups, option field × value → text.
#include "report/drivers/DriverFrame.h"
#include "report/drivers/FormSupport.h"
#include "report/drivers/PlantForms.h"

#include "calc4108/chain/CalcChain.h"
#include "calc4108/plant/TableRows.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/sections/SectionTables.h"
#include "report/sections/PlantParameters.h"
#include "shell/base/Exceptions.h"
#include "shell/base/ResourcePaths.h"
#include "shell/data/CsvStream.h"
#include "shell/data/MemTable.h"
#include "shell/data/Schema.h"

#include <QFile>
#include <map>
#include <memory>

namespace wb::report::drivers {

using wb::shell::MemTable;

namespace {

// The index is the row's "Funktion" value, so the order is fixed: 4 gives "Verteilung", 6 gives
// "Erzeugung". The levels in the keys of kinds(), componentLevel() and the one-letter codes in
// formPlantOverview() count the same way, so a new or moved entry has to be carried through all of
// them.
const char* const kPlantFunctionNames[7] = {"Keine Funktion", "Bereich", "Strang", "Übergabe", "Verteilung", "Speicherung", "Erzeugung"};
// The table field holds a position counted from 1, not an angle: a stored 3 is read as kTilt[2],
// which is 30 degrees. Entries can't be reordered without changing what saved rows print.
constexpr int kTilt[7] = {0, 15, 30, 45, 60, 75, 90};
// Also read with a position counted from 1: a stored 4 gives kOrientation[3] = -20. The steps are
// uneven (30, then 20 degrees, and 30 again at the end), so the angle can't be computed from the
// position.
constexpr int kOrientation[9] = {-90, -60, -40, -20, 0, 20, 40, 60, 90};

// One description item. Text: a fixed line. Choice: label (may be empty) and the text of the
// field's value (values from..to). Number: fmt with the field's value. Group: the named group.
// Tilt, Orientation, Flow, Cellar: the collector angles, the volume flow, the cellar zone.
struct TChoice {
    // Both ends are inclusive. A fixed value has from equal to to; an open upper range uses a very
    // large to.
    int from, to;
    const char* text;
};
// An aggregate filled by position, as in {TItem::Tilt, "I1", nullptr}, so the order of the members
// matters. The pointers are stored as they are, without copying the characters, and must therefore
// point to string literals or other text that outlives the tables.
struct TItem {
    enum Kind { Text, Choice, Number, Group, Tilt, Orientation, Flow, Cellar } kind;
    const char* field = nullptr; // "I1".."I4", "Ort", "W2", "W9"
    // The kind decides how this is read: a whole line for Text, a label for Choice and Flow, a
    // format for Number, a key into groups() for Group. Whole lines end in \r and labels in \t, so
    // a label and the value text after it form one printed line.
    const char* text = nullptr;  // line, label, format or group name
    std::vector<TChoice> choices = {};
};
using TItems = std::vector<TItem>;

TItem text(const char* t)
{
    return {TItem::Text, nullptr, t};
}
// The label comes last here, unlike in TItem, so that the many choices without a label can leave
// it out. With a null label writeItems() prints just the text of the matching value.
TItem choice(const char* field, std::vector<TChoice> c, const char* label = nullptr)
{
    return {TItem::Choice, field, label, std::move(c)};
}
TItem number(const char* field, const char* fmt)
{
    return {TItem::Number, field, fmt};
}
// The name is looked up when the item is written, not here, so a misspelt name shows up only when
// a row with that kind is printed: groups().at() then throws.
TItem group(const char* name)
{
    return {TItem::Group, nullptr, name};
}

// The second range starts at 2 and has practically no upper end, so an "Ort" of 2, 3 or 7 prints
// the line for outside the thermal envelope. Zero and negative values match neither range and
// print nothing.
const TChoice kHotWaterPlace[] = {{1, 1, "- horizontale Verteilung in der thermischen Hülle\r"},
                                  {2, 1 << 30, "- horizontale Verteilung außerhalb der thermischen Hülle\r"}};
// A format for the value of "W2", shared by the three storage kinds for existing buildings. Its \t
// puts the number at the tab stop set in formPlantOverview().
const char* const kStore = "Speichervolumen: \t%.0n l\r";

const std::map<QString, TItems>& groups()
{
    // Built at the first call and then kept until the program ends, so the references handed out
    // stay valid. The entries hold no Group items themselves; since writeItems() calls itself for
    // a group, one that led back to itself would recurse without end.
    static const std::map<QString, TItems> g = {
        {"B",
         {choice("I1", {{1, 1, "- Kessel wird auch zur Heizung verwendet\r"},
                        {2, 2, "- Kessel wird nur zur Trinkwassererwärmung verwendet\r"},
                        {3, 3, "- Kessel wird mit raumluftunabhängiger Innenaufstellung betrieben\r"}})}},
        {"K",
         {choice("I2", {{1, 1, "- Die TW-Erwärmung erfolgt nach dem Durchlaufprinzip mit Wärmetauscher (V < 2l)\r"},
                        {2, 2, "- Die TW-Erwärmung erfolgt nach dem Durchlaufprinzip mit Kleinspeicher (2l < V < 10l)\r"}})}},
        {"C",
         {choice("I3", {{1, 1, "- Flachkollektoren\r"}, {2, 2, "- Röhrenkollektoren\r"}}), {TItem::Tilt, "I1", nullptr},
          {TItem::Orientation, "I2", nullptr}}},
        {"F",
         {number("W9", "Fläche des Aufstellungsraumes und mitbeheizter Räume:\t%.1n m²\r"),
          choice("I3", {{1, 1, "- ganzjähriger TW- und H-Betrieb\r"},
                        {2, 2, "- ganzjährig nur TW-Betrieb\r"},
                        {3, 3, "- Winterbetrieb TW+H\r"},
                        {4, 4, "- Winterbetrieb nur TW\r"}}),
          choice("I2", {{1, 1, "- Gerät arbeitet nur mit Regelung\r"}, {2, 2, "- Gerät arbeitet mit Ventilator/Zündhilfe\r"}})}},
        {"O",
         {choice("Ort", {{1, 1, "- Anordnung überwiegend im Innenwandbereich\r"}, {2, 2, "- Anordnung überwiegend im Außenwandbereich\r"}})}},
        {"P", {choice("I1", {{1, 1, "- raumluftunabhängige Innenaufstellung\r"}, {2, 2, "- Außenaufstellung\r"}})}},
        {"G",
         {number("W9", "Fläche des Aufstellungsraumes und mitbeheizter Räume:\t%.1n m²\r"),
          choice("I3", {{1, 1, "- Wärmeerzeuger für TW- und H-Betrieb\r"}, {2, 2, "- Wärmeerzeuger nur für H-Betrieb\r"}}),
          choice("I2", {{1, 1, "- Gerät arbeitet nur mit Regelung\r"}, {2, 2, "- Gerät arbeitet mit Ventilator/Zündhilfe\r"}})}},
        {"HD",
         {choice("Ort", {std::begin(kHotWaterPlace), std::end(kHotWaterPlace)}),
          choice("I1", {{1, 1, "- geregelte Pumpe\r"}, {2, 2, "- ungeregelte Pumpe\r"}}),
          choice("I2", {{1, 1, "- Strangleitungen überwiegend außen\r"}, {2, 2, "- Strangleitungen überwiegend innen\r"}})}},
        {"GAS", {choice("I1", {{1, 1, "- raumluftabhängig\r"}, {2, 2, "- raumluftunabhängig\r"}})}},
        {"FLOW", {{TItem::Flow, "I1", "Luftvolumenstrom/Betriebsvolumenstrom-Bereich\t"}}},
    };
    return g;
}

// Hot-water kind 23 selects from this list with "I1", heating kind 18 with "I3". The list says
// nothing about the field, so it has to be named at the place of use.
const std::vector<TChoice> kStandardExisting = {
    {1, 1, "- Gebläsekessel\r"}, {2, 2, "- Gas-Spezial-Kessel\r"}, {3, 3, "- Umstell-/Wechselbrandkessel\r"}, {4, 4, "- Feststoffkessel\r"}};
// Not a shortened kStandardExisting: value 3 means "Umlaufwasserheizer" here and
// "Umstell-/Wechselbrandkessel" there, so the two lists can't be merged.
const std::vector<TChoice> kLowTempExisting = {{1, 1, "- Gebläsekessel\r"}, {2, 2, "- Gas-Spezial-Kessel\r"}, {3, 3, "- Umlaufwasserheizer\r"}};
// kinds() also takes the entries at index 2 and 3 for the integrated heating surfaces. Reordering
// this list, or inserting before them, would change that kind too.
const std::vector<TChoice> kHeatingControl = {
    {1, 1, "- Thermostatregelventile oder andere P-Regler mit Auslegungsproportionalbereich 2K\r"},
    {2, 2, "- Thermostatregelventile oder andere P-Regler mit Auslegungsproportionalbereich 1K\r"},
    {3, 3, "- elektronische Regeleinrichtung ohne Optimierungsfunktion\r"},
    {4, 4, "- elektronische Regeleinrichtung mit Optimierungsfunktion\r"}};

// (service, level, kind) → items
const std::map<std::tuple<int, int, int>, TItems>& kinds()
{
    // The lambda runs once, at the first call, and its map then stays unchanged. It copies
    // kHeatingControl and the boiler lists, which are filled during program start, so kinds() must
    // not be called from a static initializer that may run before them.
    static const std::map<std::tuple<int, int, int>, TItems> k = [] {
        // The key is the row's "Typ", "Funktion" and "SubTyp". A row with 1, 5 and 4 finds the
        // "Bivalenter Solarspeicher" lines. The kind number has a meaning only together with the
        // first two parts: 1 stands for something else at each level.
        std::map<std::tuple<int, int, int>, TItems> m;
        const std::vector<TChoice> place(std::begin(kHotWaterPlace), std::end(kHotWaterPlace));
        // hot water, distribution
        m[{1, 4, 1}] = {choice("I1", {{1, 1, "- Gebäudezentrale Trinkwasserverteilung mit Zirkulation\r"},
                                      {2, 2, "- Gebäudezentrale Trinkwasserverteilung ohne Zirkulation\r"}}),
                        choice("Ort", place)};
        m[{1, 4, 2}] = {text("Wohnungszentrale Trinkwasserverteilung\r")};
        m[{1, 4, 3}] = {text("Raumzentrale Trinkwasserverteilung\r"), text("- eine Zapfstelle\r")};
        m[{1, 4, 4}] = {text("Raumzentrale Trinkwasserverteilung\r"), text("- mehrere Zapfstellen in einem Raum\r")};
        m[{1, 4, 5}] = {text("Raumzentrale Trinkwasserverteilung\r"),
                        text("- mehrere Zapfstellen in angrenzenden Räumen mit gemeinsamer Installationswand\r")};
        // The same fields and choices as kind 1, with "im Bestand" added to the texts. A change to
        // how "I1" or "Ort" is numbered has to be made in both.
        m[{1, 4, 6}] = {choice("I1", {{1, 1, "- Gebäudezentrale Trinkwasserverteilung mit Zirkulation im Bestand\r"},
                                      {2, 2, "- Gebäudezentrale Trinkwasserverteilung ohne Zirkulation im Bestand\r"}}),
                        choice("Ort", place)};
        // hot water, storage
        m[{1, 5, 1}] = {text("Indirekt beheizter Trinkwasserspeicher\r")};
        m[{1, 5, 2}] = {choice("I1", {{1, 1, "Elektrisch beheizter Nachtspeicher\r"},
                                      {2, 2, "Elektrisch beheizter Tagspeicher\r"},
                                      {3, 3, "Elektrisch beheizter Kleinspeicher\r"}})};
        m[{1, 5, 3}] = {text("Mit Gas beheizter Trinkwasserspeicher\r"), group("GAS")};
        m[{1, 5, 4}] = {text("Bivalenter Solarspeicher\r"),
                        choice("I1", {{1, 1, "- mit ausschließlich elektrischer Nachheizung\r"},
                                      {2, 2, "- mit sonstiger (nicht ausschließlich elektrischer) Nacheizung\r"}})};
        // The three kinds for existing buildings print the volume from "W2" in addition; kinds 1
        // to 4 describe the store without it.
        m[{1, 5, 5}] = {text("Indirekt beheizter Trinkwasserspeicher im Bestand\r"), number("W2", kStore)};
        m[{1, 5, 6}] = {text("Elektrisch beheizter Trinkwasserspeicher im Bestand\r"), number("W2", kStore)};
        m[{1, 5, 7}] = {text("Mit Gas beheizter Trinkwasserspeicher im Bestand\r"), group("GAS"), number("W2", kStore)};
        // hot water, generation
        const std::pair<int, TItems> twGen[] = {
            {1, {text("Konstanttemperatur-Kessel\r"), group("B")}},
            {2, {text("Niedertemperatur-Kessel\r"), group("B")}},
            {3, {text("Brennwert-Kessel\r"), group("B")}},
            {4, {text("Kombikessel Niedertemperatur\r"), group("B"), group("K")}},
            {5, {text("Kombikessel Brennwert\r"), group("B"), group("K")}},
            {6, {text("Direkt mit Gas beheizter Kessel\r")}},
            {7, {text("Elektro-Speicher / Elektro-Durchlauferhitzer\r")}},
            {8, {text("solare Trinkwasser-Bereitung (kleine Anlage)\r"), group("C")}},
            {9, {text("solare Trinkwasser-Bereitung (große Anlage)\r"), group("C")}},
            {10, {text("Elektro-Heizungs-Wärmepumpe (Typ: Sole-Wasser-WP)\r")}},
            {11, {text("Elektro-Heizungs-Wärmepumpe (Typ: Wasser-Wasser-WP)\r")}},
            {12, {text("Elektro-Heizungs-Wärmepumpe (Typ: Luft-Wasser-WP)\r")}},
            {13, {text("Elektro-Heizungs-Wärmepumpe (Typ: Abluft-Wasser-WP)\r")}},
            {14, {text("Elektro-Warmwasser-Wärmepumpe (Abluft-WP ohne Wärmeübertrager)\r")}},
            {15, {text("Elektro-Warmwasser-Wärmepumpe (Abluft/Zuluf-WP mit Wärmeübertrager)\r")}},
            {16, {text("Elektro-Warmwasser-Wärmepumpe (Kellerluft-WP)\r"), {TItem::Cellar, "Zone", nullptr}}},
            {17, {text("Nah- oder Fernwärmeversorgung\r")}},
            {18, {text("Brennwert-Kessel verbessert\r"), group("B")}},
            {19, {text("Dezentrale KWK\r")}},
            {20, {text("Stückholzfeuerung (direkte und indirekte Wärmeabgabe)\r"), group("F")}},
            {21, {text("Pelletfeuerung (direkte und indirekte Wärmeabgabe)\r"), group("F")}},
            {22, {text("Pelletfeuerung (nur indirekte Wärmeabgabe)\r"), group("F")}},
            {23, {text("Standard-Kessel im Bestand\r"), choice("I1", kStandardExisting)}},
            {24, {text("Niedertemperatur-Kessel im Bestand\r"), choice("I1", kLowTempExisting)}},
            {25, {text("Brennwert-Kessel im Bestand\r")}},
            {26, {text("Direkt mit Gas beheizter Kessel im Bestand\r")}},
            {27, {text("Elektro-Heizungs-Wärmepumpe im Bestand (Typ: Sole-Wasser-WP)\r")}},
            {28, {text("Elektro-Heizungs-Wärmepumpe im Bestand (Typ: Wasser-Wasser-WP)\r")}},
            {29, {text("Elektro-Heizungs-Wärmepumpe im Bestand (Typ: Luft-Wasser-WP)\r")}},
            {30, {text("Elektro-Heizungs-Wärmepumpe im Bestand (Typ: Abluft-Wasser-WP)\r")}},
        };
        // The array carries just the kind number, and the loop puts service 1 and level 6 in
        // front: {8, ...} becomes the key {1, 6, 8}. If a number were listed twice, the later
        // entry would silently replace the earlier one.
        for (const auto& [sub, items] : twGen)
            m[{1, 6, sub}] = items;
        // ventilation
        m[{2, 3, 1}] = {text("Lüftungsanlage mit Lufttemperaturen >= 20°C\r"),
                        choice("Ort", {{1, 1, "- Luftauslässe überwiegend im Innenwandbereich\r"},
                                       {2, 2, "- Luftauslässe überwiegend im Außenwandbereich\r"}}),
                        choice("I1", {{1, 1, "- mit Einzelraumregelung\r"},
                                      {2, 2, "- ohne Einzelraumregelung, mit zentraler Vorregelung\r"},
                                      {3, 3, "- ohne Einzelraumregelung, ohne zentrale Vorregelung\r"}})};
        m[{2, 3, 2}] = {text("Lüftungsanlage mit Lufttemperaturen < 20°C\r")};
        m[{2, 4, 1}] = {text("Zu- und Abluftleitungen bei Wärmerückgewinnung durch Wärmeübertrager\r")};
        m[{2, 4, 2}] = {text("Zuluft mit Abluft/Zuluft-Wärmepumpe - kein Nachheizregister\r")};
        m[{2, 4, 3}] = {text("Zuluft mit Abluft/Zuluft-Wärmepumpe - mit Nachheizregister\r"),
                        choice("I1", {{1, 1, "45 °C\r"}, {2, 2, "35 °C\r"}}, "max. Zulufttemperatur bei Nachheizung:\t")};
        // "I1" is numbered differently than in kind 3 above, because value 1 is taken by "keine
        // Nachheizung". A stored 2 means 45 °C here but 35 °C there, so the two choice lists must
        // stay separate.
        m[{2, 4, 4}] = {text("Zuluftleitung einzeln\r"),
                        choice("I1", {{1, 1, "keine Nachheizung\r"}, {2, 2, "45 °C\r"}, {3, 3, "35 °C\r"}},
                               "max. Zulufttemperatur bei Nachheizung:\t")};
        m[{2, 4, 5}] = {text("Abluftleitung einzeln\r")};
        m[{2, 4, 6}] = {text("Außen- und Fortluftleitung einzeln\r")};
        m[{2, 6, 1}] = {text("Abluft/Zuluft Wärmerückgewinnung\r"),
                        choice("I1", {{1, 1, "Außenluft\r"}, {2, 2, "Erdwärmetauscher\r"}}, "Ansaugung über:\t"),
                        choice("I2", {{1, 1, "Ja\r"}, {2, 2, "Nein\r"}}, "Vorwärmung zur Frostsicherung:\t"),
                        choice("I3", {{1, 1, "AC\r"}, {2, 2, "DC\r"}}, "Stromversorgung der Ventilatoren:\t"),
                        choice("I4", {{1, 1, "zentral\r"}, {2, 2, "dezentral\r"}}, "Typ der Lüftungsanlage:\t")};
        // The power supply of the fans is read from "I1" here but from "I3" in kind 1, where "I1"
        // holds the air intake. The field belongs to the kind, not to the printed label.
        m[{2, 6, 2}] = {text("Abluftanlage ohne Wärmerückgewinnung\r"),
                        choice("I1", {{1, 1, "AC\r"}, {2, 2, "DC\r"}}, "Stromversorgung der Ventilatoren:\t")};
        m[{2, 6, 3}] = {text("Abluft/Zuluft-Wärmepumpe ohne WRG\r"), group("FLOW")};
        m[{2, 6, 4}] = {text("Abluft/Zuluft-Wärmepumpe mit WRG\r"), group("FLOW")};
        m[{2, 6, 5}] = {text("Heizregister\r")};
        // heating
        m[{3, 3, 1}] = {text("Wasserheizung - freie Heizflächen\r"), group("O"), choice("I1", kHeatingControl)};
        // Values 1 and 2 get their own two-point controller texts, while 3 and 4 are copied from
        // kHeatingControl by position. The copies bring their from and to along, so index 2
        // answers to value 3 and index 3 to value 4.
        std::vector<TChoice> integrated = {{1, 1, "- Einzelraumregelung mit Zweipunktregler; Schaltdifferenz 2K\r"},
                                           {2, 2, "- Einzelraumregelung mit Zweipunktregler; Schaltdifferenz 0,5K\r"},
                                           kHeatingControl[2], kHeatingControl[3]};
        m[{3, 3, 2}] = {text("Wasserheizung - integrierte Heizflächen\r"), choice("I1", integrated)};
        m[{3, 3, 3}] = {text("Elektroheizung - Direktheizung\r"), text("(Einzelraumregelung)\r"), group("O")};
        m[{3, 3, 4}] = {text("Elektroheizung - Speicherheizung\r"), text("(Einzelraumregelung)\r"), group("O")};
        m[{3, 4, 1}] = {text("Zentrales Warmwasserheizungs-Rohrnetz\r"), group("HD")};
        m[{3, 4, 2}] = {text("Zentrales Warmwasserheizungs-Rohrnetz im Bestand\r"), group("HD")};
        m[{3, 5, 1}] = {text("Heizkreis-Pufferspeicher\r")};
        // Works like twGen, with 3 and 6 in front of the kind number. Kind 4 has an empty item
        // list: such a row gets its heading and parameter list but no description lines.
        const std::pair<int, TItems> hGen[] = {
            {1, {text("Standard-Kesel\r"), group("P")}},
            {2, {text("Niedertemperatur-Kessel\r"), group("P")}},
            {3, {text("Brennwertkessel Gas/Öl\r"), group("P")}},
            {4, {}},
            {5, {text("elektrische Wärmepumpe (Sole-Wasser)\r")}},
            {6, {text("elektrische Wärmepumpe (Wasser-Wasser)\r")}},
            {7, {text("elektrische Wärmepumpe (Luft-Wasser)\r")}},
            {8, {text("elektrische Wärmepumpe (Abluft-Wasser)\r")}},
            {9, {text("Fern- und Nahwärme\r")}},
            {10, {text("dezentrale KWK\r")}},
            {11, {text("solare Heizungsunterstützung\r"),
                  text("- Die vergrösserte Kollektorfläche (Aperturfläche!) ist bei der Planung zu berücksichtigen.\r")}},
            {12, {text("elektrische Direkt- oder Speicherheizung\r")}},
            {13, {text("Einzelfeuerstätte\r")}},
            {14, {text("Brennwertkessel Gas/Öl verbessert\r"), group("P")}},
            {15, {text("Stückholzfeuerung (direkte und indirekte Wärmeabgabe)\r"), group("G")}},
            {16, {text("Pelletfeuerung (direkte und indirekte Wärmeabgabe)\r"), group("G")}},
            {17, {text("Pelletfeuerung (nur indirekte Wärmeabgabe)\r"), group("G")}},
            {18, {text("Standard-Kessel im Bestand\r"), choice("I3", kStandardExisting)}},
            {19, {text("Niedertemperatur-Kessel im Bestand\r"), choice("I3", kLowTempExisting)}},
            {20, {text("Brennwert-Kessel im Bestand\r")}},
            {21, {text("Dezentraler brennstoffgespeister Wärmeerzeuger im Bestand\r"),
                  choice("I1", {{1, 1, "- Gasraumheizer (schornsteingebunden)\r"},
                                {2, 2, "- Gasraumheizer (Außenwandgerät)\r"},
                                {3, 3, "- ölbefeuerter Einzelofen mit Verdampfungsbrenner\r"},
                                {4, 4, "- Kachelofen\r"},
                                {5, 5, "- kohlebefeuerter eiserner Ofen\r"}})}},
            {22, {text("Elektrisch beheizte Wärmeerzeuger im Bestand\r"),
                  choice("I1", {{1, 1, "- dezentrale Elektro-Speicherheizung\r"},
                                {2, 2, "- dezentrale Direktheizung\r"},
                                {3, 3, "- zentrale Elektroheizung\r"}})}},
            {23, {text("Fern- und Nahwärme im Bestand\r")}},
        };
        for (const auto& [sub, items] : hGen)
            m[{3, 6, sub}] = items;
        return m;
    }();
    return k;
}

// The component levels of each service.
bool componentLevel(int service, int level)
{
    // Decides which rows get description lines and a parameter list. For hot water, levels 4 to 6
    // pass; ventilation has no level 5, heating takes 3 to 6. Since no accepted level lies outside
    // 3 to 6, the caller can index its function codes with it. Other rows get their heading alone,
    // apart from the level 2 rows handled before this test.
    switch (service) {
    case 1: return level == 4 || level == 5 || level == 6;
    case 2: return level == 3 || level == 4 || level == 6;
    case 3: return level >= 3 && level <= 6;
    default: return false;
    }
}

// Bundles what the description lines need for one run of the form. It holds references and plain
// pointers and owns nothing, so it must not outlive the call that created it.
struct TOverview {
    const TFormCall& c;
    TfrmAusgabe& frm;
    MemTable* plantTable;
    // May be null when the project has no calculation chain. Of the item kinds just Cellar needs
    // it, and cellar() checks it first.
    wb::calc4108::TCalcChain* chain;

    // Reads from the row the table's cursor stands on. The items are therefore written for the
    // right row only while the walk in formPlantOverview() stays on it.
    int intField(const char* name) const { return FieldInt(plantTable, name); }
    double floatField(const char* name) const { return FieldFloat(plantTable, name); }

    void writeItems(const TItems& items) const
    {
        for (const TItem& it : items) {
            switch (it.kind) {
            case TItem::Text: frm.WriteMarkedText(QString::fromUtf8(it.text)); break;
            case TItem::Choice: {
                // The label goes out before the value is looked up and has no \r of its own; the
                // line end is part of the choice's text.
                if (it.text)
                    frm.WriteMarkedText(QString::fromUtf8(it.text));
                const int v = intField(it.field);
                // The first matching range wins and the loop stops there, so the order would
                // matter if ranges overlapped. A value outside all ranges writes no text and
                // raises no error, unlike Tilt and Orientation below.
                for (const TChoice& ch : it.choices)
                    if (v >= ch.from && v <= ch.to) {
                        frm.WriteMarkedText(QString::fromUtf8(ch.text));
                        break;
                    }
                break;
            }
            case TItem::Number: WriteValues(frm, QString::fromUtf8(it.text), {floatField(it.field)}); break;
            // The group's items read the fields of the same current row, so a kind that uses a
            // group must keep its values in the fields the group names, for example "Ort", "I1"
            // and "I2" for "HD".
            case TItem::Group: writeItems(groups().at(QString::fromLatin1(it.text))); break;
            case TItem::Tilt: {
                const int v = intField(it.field);
                // The position counts from 1 and is used as v - 1 below, so 0 and 8 have to be
                // stopped here; the array read relies on rangeError() not returning.
                if (v < 1 || v > 7)
                    rangeError();
                frm.WriteMarkedText(QStringLiteral("Neigung gegen die Horizontale:\t%1 °\r").arg(kTilt[v - 1]));
                break;
            }
            case TItem::Orientation: {
                const int v = intField(it.field);
                if (v < 1 || v > 9)
                    rangeError();
                frm.WriteMarkedText(QStringLiteral("Winkel gegen Süd (Osten = -90°):\t%1 °\r").arg(kOrientation[v - 1]));
                break;
            }
            case TItem::Flow:
                // The field holds tenths of the full range, so a stored 8 is printed as "80%". The
                // text is the label with its \t, and the line end is added here.
                frm.WriteMarkedText(QString::fromUtf8(it.text) + QString::number(intField(it.field) * 10) + QStringLiteral("%\r"));
                break;
            case TItem::Cellar: cellar(); break;
            }
        }
    }

    void cellar() const
    {
        // Without a chain there are no zones to look up. The exception ends the form, because
        // chain is dereferenced right below.
        if (!chain)
            throw EInternException(QStringLiteral("Formular 11: keine Berechnung nach DIN V 4108-6"));
        wb::calc4108::TCalc4108& calc = chain->Calc();
        const int idx = calc.GetZoneIndex(intField("Zone"), c.variant, QStringLiteral("Elektro-Warmwasser-Wärmepumpe (Kellerluft-WP)"));
        // GetZoneIndex() counts from kFirstZoneIndex, the Zones array from 0. The difference is
        // checked at both ends before it is used, so an index below the first zone is caught as
        // well and can't turn into a huge std::size_t.
        const int k = idx - wb::calc4108::kFirstZoneIndex;
        if (k < 0 || k >= wb::calc4108::kMaxZones)
            rangeError();
        const wb::calc4108::TCalcZone& z = calc.CalcVariant(c.variant).Zones[std::size_t(k)];
        // The cut at 104 characters covers the label too: it takes 24, which leaves 80 for the
        // zone name. The \r is appended after the cut, so even a very long name keeps its line
        // end.
        frm.WriteMarkedText((QStringLiteral("zugehörige Keller-Zone: ") + z.Bezeichnung).left(104) + QStringLiteral("\r"));
        // The detour through float rounds to single precision before formatting and can change the
        // last printed digit. For instance 0.15 lies just below 0.15 as a double but just above it
        // as a float, so rounding to one decimal can go either way.
        WriteValues(frm, QStringLiteral("spez. Wärmeverlust der Keller-Zone gesamt:\t%.1n\r"), {double(float(z.UASum))});
        WriteValues(frm, QStringLiteral("spez. Wärmeverlust der Keller-Zone zu beheizter Zone:\t%.1n\r"), {double(float(z.UAHeated))});
    }
};

// The kind catalogue of the parameter lists, read once per thread and file.
MemTable& anlagenTable(const QString& path)
{
    // Each thread loads its own copy, so no lock is needed, and a table stays in memory until its
    // thread ends. A catalogue file changed on disk is not read again by a thread that already has
    // it. Callers on one thread share the table and with it the cursor position.
    thread_local std::map<QString, std::unique_ptr<MemTable>> tables;
    std::unique_ptr<MemTable>& t = tables[path];
    if (!t) {
        // Filled as a local object and moved into the map as the last step. If opening or loading
        // throws, the map entry stays null and the next call tries again instead of returning a
        // half-filled table.
        auto table = std::make_unique<MemTable>(wb::shell::SchemaCatalog::shipped().schema(QStringLiteral("AnlagenTabelle")));
        table->open();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw EGUIException(QString::fromUtf8(kAnlagenMissingText));
        wb::shell::loadTableStream(*table, f.readAll(), wb::shell::CsvStreamFormat{});
        t = std::move(table);
    }
    return *t;
}

QString functionName(int f)
{
    // Called for every row that gets a heading, so a "Funktion" outside 0 to 6 is stopped here
    // before the level is used for anything else.
    if (f < 0 || f > 6)
        rangeError();
    return QString::fromUtf8(kPlantFunctionNames[f]);
}

// Writes the form in one pass from top to bottom: the areas first, then the plant table once more
// for each of the three services, then the cooling surcharge. The text goes straight into the
// output, so an exception in the middle leaves the earlier parts already written. Rows are told
// apart by "Funktion" (the level), "Typ" (the service) and "SubTyp" (the kind); "SBNr" links a row
// to the "ID" of its parent.
void formPlantOverview(const TFormCall& c)
{
    TfrmAusgabe& frm = c.frm;
    // A local object that lives until the function is left, which includes the early return below
    // and any exception.
    wb::report::TSectionEditBlock block(frm);
    // Tested before the heading is written, so in this case the form adds nothing but the log
    // entry.
    if (FieldBool(frm.VariantenTabelle(), "UseEp")) {
        c.log(1, QStringLiteral("Formular \"Übersicht Anlagentechnik\" ist nicht möglich, da keine Anlage berechnet wurde."));
        return;
    }
    MemTable* plant = frm.EnergieTabelle();
    // A second table for finding parents. Calling locate() on plant itself would move the cursor
    // of the running walk.
    MemTable* lookup = frm.EnergieLookup();
    // The chain can be missing at each of these steps, and that is not yet an error: areas and
    // level 2 rows print without it. A chain that is not null also proves that frm.FProjekt is
    // set, which the component branch relies on.
    const wb::project::IReportPart4108* part = frm.FProjekt ? frm.FProjekt->Part4108() : nullptr;
    wb::calc4108::TCalcChain* chain = part ? part->CalcChain() : nullptr;
    const int mode = CalcMode(frm);
    c.writeHeading();
    // One tab stop for the whole form; the \t in the labels and formats moves the values to it.
    frm.SetTabStops({16.0}, 1);
    frm.WriteMarkedText(QStringLiteral("Alle mit (*) gekennzeichneten Werte wurden gemäß DIN V 4701-10:2003-08 Abs. 5 i.V.m. Randbedingungen des "
                                       "Tabellenverfahrens nach Anlage C bestimmt.\rBei Bestandsanlagen wurden die Angaben und Randbedingungen der "
                                       "DIN V 4701-12:2004-02 und der PAS 1027:2004-02 zusätzlich berücksichtigt.\r"));
    frm.NewParagraph();
    // With a missing or closed table the walks do nothing: the area section keeps just its
    // heading, and the three services report "Keine Eintragungen!".
    const bool hasRows = plant && plant->active();
    // Runs f once per row with the table's cursor on that row. A return inside f therefore works
    // like continue. Code in f must not leave the cursor on another row, or rows would be skipped
    // or repeated.
    const auto walk = [&](const std::function<void()>& f) {
        if (!hasRows)
            return;
        for (plant->first(); !plant->eof(); plant->next())
            f();
    };
    const auto subHeading = [&](const QString& t) {
        frm.WriteFmtStyled(11, 1, QStringLiteral("%s"), {t});
        frm.NewParagraph();
    };

    subHeading(QStringLiteral("Aufteilung in Bereiche\r"));
    walk([&] {
        if (FieldInt(plant, "Funktion") != 1)
            return;
        frm.WriteBold(functionName(1) + QStringLiteral(": ") + FieldText(plant, "Bezeichnung") + QStringLiteral("\r"));
        frm.NewParagraph();
        WriteValues(frm, QStringLiteral("Anteil an der Gebäudefläche:\t%.1n %%\r"), {FieldFloat(plant, "Anteil")});
        frm.WriteMarkedText(QStringLiteral("Multiplikator:\t") + QString::number(FieldInt(plant, "Faktor")) + QStringLiteral("\r"));
        // In modes 1, 4, 5 and 6 the stored "W1" is ignored and 12.5 is printed. With "W1" = 20,
        // mode 1 prints 12.5 and mode 2 prints 20. An empty "W1" leads to 12.5 in any mode.
        const bool fixed = mode == 1 || mode == 4 || mode == 5 || mode == 6 || FieldIsNull(plant, "W1");
        frm.WriteMarkedText(QStringLiteral("flächenbezogener Wärmebedarf für TW-Bereitung:\t")
                            + FormatValues(frm, QStringLiteral("%.1n kWh/m²"), {fixed ? 12.5 : FieldFloat(plant, "W1")}) + QStringLiteral("\r"));
        frm.NewParagraph();
    });

    // the technology rows and plant result the parameter lists read
    const wb::calc4108::plant::PlantResult* result = nullptr;
    // Filled together with result at the first component row and then used for all three services,
    // so a table without component rows never asks for the plant calculation.
    std::vector<wb::calc4108::plant::TechRow> rows;
    // The lower limit of 1 prevents a division by zero. The division drops the remainder: with 7
    // steps each is 1428, and together they make 9996 of 10000.
    const int step = 10000 / std::max(1, frm.FTotalSteps);
    const TOverview o{c, frm, plant, chain};
    const char* const services[3] = {"Trinkwasser-Bereitung\r", "Lüftung\r", "Heizung\r"};
    const char* const areaCodes[3] = {"TW", "L", "H"};
    // Indexed by level. The first three are empty because componentLevel() lets no level below 3
    // through.
    const char* const functionCodes[7] = {"", "", "", "U", "V", "S", "E"};
    for (int k = 1; k <= 3; ++k) {
        subHeading(QString::fromUtf8(services[k - 1]));
        bool any = false;
        walk([&] {
            if (FieldInt(plant, "Typ") != k)
                return;
            // Set before anything is written, so a service counts as present even if its row has
            // no more than a heading.
            any = true;
            frm.StepProgress(step);
            const int level = FieldInt(plant, "Funktion");
            frm.WriteBold(functionName(level) + QStringLiteral(": ") + FieldText(plant, "Bezeichnung") + QStringLiteral("\r"));
            frm.NewParagraph();
            // A null "SBNr" means no parent, and the parent line is then left out. If the number
            // is set but not found in lookup, the line is still printed, with an empty name.
            const bool hasParent = !FieldIsNull(plant, "SBNr");
            const int parentId = FieldInt(plant, "SBNr");
            QString parent;
            if (hasParent && lookup && lookup->active() && lookup->locate(QStringLiteral("ID"), parentId))
                parent = FieldText(lookup, "Bezeichnung");
            if (level == 2) {
                if (hasParent)
                    frm.WriteMarkedText(QStringLiteral("zugehöriger Bereich: \t") + parent + QStringLiteral("\r"));
                WriteValues(frm, QStringLiteral("Anteil an der Bereichsfläche: \t%.1n %%\r"), {FieldFloat(plant, "Anteil")});
                // The ventilated share belongs to ventilation rows alone, and an empty "W3" drops
                // the line rather than showing a number that was not entered.
                if (k == 2 && !FieldIsNull(plant, "W3"))
                    WriteValues(frm, QStringLiteral("belüftete Teilfläche A|DN|D,|DL: \t%.1n %%\r"), {FieldFloat(plant, "W3")});
                if (k == 3) {
                    // Index 0 is left empty so that "HKTemp" can be used directly: 2 gives
                    // 55/45°C. The range test below keeps other values from reading outside the
                    // array.
                    static const char* const temps[5] = {"", "35/28°C\r", "55/45°C\r", "70/55°C\r", "90/70°C\r"};
                    const int t = FieldInt(plant, "HKTemp");
                    frm.WriteMarkedText(QStringLiteral("Heizkreis-Auslegungstemperatur: \t")
                                        + (t >= 1 && t <= 4 ? QString::fromUtf8(temps[t]) : QString()));
                }
            } else if (componentLevel(k, level)) {
                if (hasParent)
                    frm.WriteMarkedText(QStringLiteral("zugehöriger Strang: \t") + parent + QStringLiteral("\r"));
                const int sub = FieldInt(plant, "SubTyp");
                // Uses find() so that a kind without an entry is no error: the description lines
                // are left out and the parameter list below is still written.
                const auto it = kinds().find({k, level, sub});
                if (it != kinds().end())
                    o.writeItems(it->second);
                if (!chain)
                    throw EInternException(QStringLiteral("Formular 11: keine Berechnung nach DIN V 4108-6"));
                if (!result) {
                    // Keeps the address of the result for the later rows, so the object must stay
                    // in place until the last service is written.
                    result = &chain->Plant(c.variant);
                    // Gets the very table that is being walked. "ID" is read from the current row
                    // right afterwards, so the cursor must still stand on the same row when this
                    // returns.
                    rows = wb::calc4108::plant::TechRowsFromTable(*plant);
                }
                const int id = FieldInt(plant, "ID");
                // The technology rows are matched by "ID", not by the position in the walk, which
                // skips rows of other services. A row without a match ends in rangeError(), since
                // *row is dereferenced next.
                const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.ID == id; });
                if (row == rows.end())
                    rangeError();
                // A directory set in the environment takes precedence over the general one. The
                // file name is appended without a separator, so either path has to end with one.
                const QString dir = frm.Env().ResourceDir.isEmpty() ? wb::resourceDir() : frm.Env().ResourceDir;
                // Besides its own row the list receives all rows and the whole result.
                // FindAnlageGroup4701() picks the group by parent number and service. The three
                // codes name the kind: a heating generator of kind 3 passes "H", "E" and "3".
                WritePlantParameters4701(frm, anlagenTable(dir + QStringLiteral("Anlagen.adb")), *row, rows, *result,
                                         wb::calc4108::plant::TAnlagenKatalog::shipped(), frm.FProjekt->VariantNames().value(c.variant),
                                         FindAnlageGroup4701(*result, parentId, k), QString::fromLatin1(areaCodes[k - 1]),
                                         QString::fromLatin1(functionCodes[level]), QString::number(sub));
            }
            frm.NewParagraph();
        });
        if (!any) {
            frm.WriteMarkedText(QStringLiteral("Keine Eintragungen!\r"));
            frm.NewParagraph();
        }
    }

    // Depends on the mode and the variant's flag, not on the plant rows, so the section can appear
    // even when all three services are empty.
    if (mode == 6 && FieldBool(frm.VariantenTabelle(), "KfWWGKuehlung")) {
        subHeading(QStringLiteral("Kühlung\r"));
        frm.WriteMarkedText(QStringLiteral("Zuschlag Hilfsenergie für gekühlte Fläche gemäß KfW:\t1,0 kWh/(m²a)\r"));
        WriteValues(frm, QStringLiteral("gekühlte Fläche A|DN|D,|Dc:\t%.2n m²\r"), {FieldFloat(frm.VariantenTabelle(), "Anc")});
        frm.NewParagraph();
    }
}

} // namespace

void RegisterPlantOverview()
{
    // The handler has internal linkage and is reached through this entry alone, so form 11 of this
    // driver exists only after this function has been called.
    RegisterFormHandler(TDriver::R4108, 11, &formPlantOverview);
}

} // namespace wb::report::drivers
