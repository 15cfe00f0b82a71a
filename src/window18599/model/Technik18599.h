#pragma once
// The building-services page "Technik" of both DIN V 18599 windows without widgets: the selector
// items and filters, a row's page state (notebook page, kind-list filter, the twelve positions with
// the kernel's values beside them, the fixed controls its kind shows), the circuit and unit trees
// and the zone check list.
#include "kernel18599/coupling/KernelComponentResults.h"
#include "window18599/model/WindowState.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace wb::shell {
class MemTable;
}

namespace wb::window18599 {

// Project kind 3 (residential) or 2 (non-residential).
QStringList TechnikTypItems(int kind);          // cbTyp: Typ 1..5
QStringList TechnikFunktionItems();             // cbFunktion: Funktion 1..6
QStringList TechnikFilterItems(int kind);       // cbEFilter: "(kein)", then the five systems
QString TechnikFilterText(int index);           // "" for "(kein)", else "Typ=" + index
// "bForWG=1 and " (kind 3) or "bForNWG=1 and " (kind 2) + "Typ=" t + " and Funktion=" f.
QString TechnikLookupFilter(int kind, int typ, int funktion);
// Notebook page of a row: system code + function letter ("Hk", "TWE"); "00" for a new row or an
// unknown system or function.
QString TechnikPageName(int typ, int funktion);

// Fixed controls of the page beside the generated input rows.
enum class TTechnikControl {
    Bezeichnung, Zone, UID, UDeckung, Coverage, Energie, Baujahr, Geometry, ZoneList, WPData
};
// The fixed controls a kind shows (Bezeichnung always); an unknown kind shows Bezeichnung only.
std::vector<TTechnikControl> TechnikFixedControls(int typ, int funktion, int subTyp);
// Row fields behind a fixed control ("EEH1ID" .. "EEH3D" for Coverage, "L", "B", ... for Geometry).
QStringList TechnikControlFields(TTechnikControl c);

struct TTechnikPosition {
    bool used = false;     // the kind has a parameter on this position
    int parameter = 0;     // 1..12: the row field "W" + parameter
    QString label;         // "Label [unit]" (unit left out when empty)
    QString hint;          // hint + "\r\nEinheit: " + unit
    int decimals = 0;
    QVariant minimum, maximum; // null without a limit
    QString kernelValue;   // the kernel's value of this parameter, blank before a calculation
};

struct TTechnikRowState {
    QString page;                  // notebook page
    QString lookupFilter;          // filter of the kind list
    QString kindName;              // catalogue key ("HE3"), empty when the kind is unknown
    QString kindText;
    QString globalHint;
    QString inputPage;             // "DataPage" of the kind: the generated input rows
    QString comboData;             // INI text with the items of its choices
    bool useE = false;             // the kind chooses its energy carrier
    QString etr;                   // carrier codes offered ("1" at position i for code i)
    std::array<TTechnikPosition, 12> positions;
    std::vector<TTechnikControl> controls;
};

// The state of a row of kind (typ, funktion, subTyp) over the catalogue Anlagen2Tabelle (its
// filter is left as found). results: the kernel's values of the row, null before a calculation.
TTechnikRowState TechnikRowState(wb::shell::MemTable& catalogue, int kind, int typ, int funktion, int subTyp,
                                 const wb::kernel::KernelComponentResults* results = nullptr);

// The circuit tree (circuits with their rows and the units covering them) and the unit tree
// (units with their rows and the circuits they cover), built from a building-services table; a
// row whose parent is missing stands at top level in both, marked. Node data: the row's ID.
struct TTechnikTrees {
    std::vector<TTreeNode> circuits, units;
};
TTechnikTrees BuildETree(wb::shell::MemTable& energie);

// Items of the zone check list: "Beheizt (extern)" 1, "Unbeheizt (extern)" 2, then the real zones
// (ID ≥ 4) by ID with their names.
struct TZoneListItem {
    QString text;
    int tag = 0;
};
std::vector<TZoneListItem> FillZoneList(wb::shell::MemTable& zones);
// "ZoneList" text of ticked tags (";1;5;") and back.
QString ZoneListText(const QList<int>& tags);
QList<int> ZoneListTags(const QString& text);

} // namespace wb::window18599
