/*
 * Turns the answers of a building-services wizard into rows of one table. After
 * TechnikWizardRefusal has passed the answers, one of the area functions, or reference, queues
 * rows in a TBuilder, where rows name each other by list index because they have no IDs yet.
 * BuildTechnikWizardRows then deletes replaced rows, draws the IDs and writes the queue with
 * indexes turned into IDs. Typ is the area (1 hot water, 2 ventilation, 3 heating, 4 cooling),
 * Funktion the role (1 circuit, 2 generation unit, 3 transfer, 4 distribution, 5 storage, 6
 * generator or other unit component), SBNr the parent's ID. The walks move the table's cursor.
 */
#include "window18599/model/TechnikWizard18599.h"

#include "shell/base/Exceptions.h"
#include "shell/data/MemTable.h"

#include <initializer_list>
#include <utility>

namespace wb::window18599 {

using wb::shell::MemTable;
using wb::w18599::WizardAnswers;
using wb::w18599::WizardArea;
using wb::w18599::ZoneItem;

namespace {

// An absent field and a null both read as 0, which is none of the Typ and Funktion codes tested
// below, so callers can compare without checking first.
int fint(MemTable& t, const char* f)
{
    const wb::shell::Field x = t.findField(QString::fromLatin1(f));
    return x.isValid() && !x.isNull() ? x.asInteger() : 0;
}

// Looks the ID up by itself: a valid result means that a row carries it.
bool hasId(MemTable& t, int id)
{
    return t.lookup(QStringLiteral("ID"), {id}, QStringLiteral("ID")).isValid();
}

using Values = std::initializer_list<std::pair<const char*, QVariant>>;

// One new row: the kind, its parent, its name and further fields.
struct TRow {
    // TBuilder::add fills the members up to values by position, so their order matters. cover and
    // uidRow keep -1 there and are set later through rows[].
    int typ, funktion, subTyp;
    int parent; // index of the parent row in the list, -1: none
    QString name;
    std::vector<std::pair<QString, QVariant>> values;
    int cover = -1;  // index of the unit that covers this circuit, -1: none
    int uidRow = -1; // index of the row named in UID, -1: none
};

// Collects rows without touching the table. Rows are only appended, so an index returned by add
// stays good, while a reference into rows can dangle after the next add because the vector may
// grow.
class TBuilder {
public:
    std::vector<TRow> rows;
    std::vector<std::pair<int, int>> serve; // an existing row's ID whose UID names a new row (index)
    // The returned index is what children pass as parent, so a parent is necessarily queued before
    // its children.
    int add(int typ, int funktion, int subTyp, int parent, const QString& name, Values values = {})
    {
        TRow r{typ, funktion, subTyp, parent, name, {}};
        for (const auto& [f, v] : values)
            r.values.emplace_back(QString::fromLatin1(f), v);
        rows.push_back(std::move(r));
        return int(rows.size()) - 1;
    }
    // Appends and doesn't replace: the values are written in list order, so a later entry for the
    // same field wins.
    void set(int row, const char* field, const QVariant& v) { rows[std::size_t(row)].values.emplace_back(QString::fromLatin1(field), v); }
};

// Zones 4 and 7 give ";4;7;". Each ID has a separator on both sides, so a search for ";4;" can't
// hit zone 14. No zones give an empty string, not ";".
QString zoneListOf(const std::vector<ZoneItem>& zones)
{
    if (zones.empty())
        return {};
    QString s = QStringLiteral(";");
    for (const ZoneItem& z : zones)
        s += QString::number(z.id) + u';';
    return s;
}

// The result refers into the answers and lives only as long as they do.
const std::vector<ZoneItem>& zonesOf(const WizardAnswers& a, WizardArea area)
{
    switch (area) {
    case WizardArea::Heating: return a.zonesH;
    case WizardArea::HotWater: return a.zonesTW;
    case WizardArea::Ventilation: return a.zonesRLT;
    case WizardArea::Cooling: return a.zonesK;
    }
    return a.zonesH;
}

// With several flags set, hot water wins over ventilation and ventilation over cooling; none of
// them means heating. modeReferenz isn't looked at, so callers test it themselves.
WizardArea areaOf(const WizardAnswers& a)
{
    return a.modeTW ? WizardArea::HotWater : a.modeRLT ? WizardArea::Ventilation : a.modeK ? WizardArea::Cooling : WizardArea::Heating;
}

// The codes have to agree with the Typ that the area functions pass to add, because the replacing
// of existing rows finds them by this code.
int typOf(WizardArea area)
{
    switch (area) {
    case WizardArea::HotWater: return 1;
    case WizardArea::Ventilation: return 2;
    case WizardArea::Heating: return 3;
    case WizardArea::Cooling: return 4;
    }
    return 3;
}

// Carrier codes of the list "Heizöl EL", "Erdgas H", "Flüssiggas".
int carrierOf(int energyIndex)
{
    static const int codes[] = {1, 2, 3};
    // Index 0 gives 1 and index 2 gives 3; an index outside the list, such as -1 or 3, falls back
    // to 2, Erdgas H.
    return energyIndex >= 0 && energyIndex < 3 ? codes[energyIndex] : 2;
}

// The first hot-water generation unit of the table (0: none).
int firstDhwUnit(MemTable& e)
{
    // The order of the table decides, not the lowest ID. A closed table gives 0 as well.
    if (e.active())
        for (e.first(); !e.eof(); e.next())
            if (fint(e, "Typ") == 1 && fint(e, "Funktion") == 2)
                return fint(e, "ID");
    return 0;
}

// The heating generator of rbEH1..rbEH8 in a unit; dhwUnit: the hot-water unit a solar combi serves.
void heatGenerator(TBuilder& b, int unit, const WizardAnswers& a, const QVariant& zone, int dhwUnit)
{
    const int carrier = carrierOf(a.energyIndex);
    // "Brennwertkessel verbessert": the condensing kind with the improved variant of its fuel
    const int improved = carrier == 1 ? 3 : 1;
    // Value 4 has no case of its own and takes the default branch, the improved condensing boiler,
    // as do unknown values. The electric heating and the heat pumps get no Energie entry.
    switch (a.heatGenerator) {
    case 1: b.add(3, 6, 1, unit, QStringLiteral("Standard-Kessel"), {{"Energie", carrier}, {"Zone", zone}}); break;
    case 2: b.add(3, 6, 2, unit, QStringLiteral("Niedertemperaturkessel"), {{"Energie", carrier}, {"Zone", zone}}); break;
    // I1 carries the variant of the fuel: oil (carrier 1) has 2 here and 3 in the default branch,
    // the other fuels 0 here and 1 there.
    case 3: b.add(3, 6, 3, unit, QStringLiteral("Brennwertkessel"), {{"Energie", carrier}, {"Zone", zone}, {"I1", carrier == 1 ? 2 : 0}}); break;
    case 5: b.add(3, 6, 4, unit, QStringLiteral("Biomassekessel"), {{"Energie", 12}, {"Zone", zone}}); break;
    case 6: b.add(3, 6, 11, unit, QStringLiteral("Fernwärmeversorgung"), {{"Energie", 8}, {"Zone", zone}}); break;
    case 7: b.add(3, 6, 6, unit, QStringLiteral("elektrische Direktheizung"), {{"Zone", zone}}); break;
    case 8: {
        static const char* names[] = {"Luft-Wasser-Wärmepumpe", "Sole-Wasser-Wärmepumpe", "Wasser-Wasser-Wärmepumpe"};
        // Index 0, 1, 2 become SubTyp 8, 9, 10. An index out of range is read as 1, the
        // Sole-Wasser kind, which also keeps the access to names in bounds.
        const int i = a.heatPumpIndex >= 0 && a.heatPumpIndex < 3 ? a.heatPumpIndex : 1;
        // the heat transfer of the circuit it feeds: radiators or a light surface heating
        b.add(3, 6, i + 8, unit, QString::fromUtf8(names[i]), {{"Zone", zone}, {"I3", a.freeSurfaces ? 0 : 1}});
        break;
    }
    default: b.add(3, 6, 3, unit, QStringLiteral("Brennwertkessel verbessert"), {{"Energie", carrier}, {"Zone", zone}, {"I1", improved}}); break;
    }
    if (a.bufferStorage)
        b.add(3, 5, 1, unit, QStringLiteral("Heizkreis-Pufferspeicher"), {{"Zone", zone}});
    // UID holds the served unit's ID as text. dhwUnit would be 0 without a hot-water unit, but
    // TechnikWizardRefusal turns such answers away before this runs.
    if (a.heatingSolar)
        b.add(3, 6, 5, unit, QStringLiteral("Kombi-Solaranlage"), {{"UID", QString::number(dhwUnit)}});
}

// Unit and circuit are independent answers. A circuit queued without a unit keeps cover at -1, and
// then no covering unit is written for it.
void heating(TBuilder& b, const WizardAnswers& a, const QString& unitName, const QString& circuitName, int dhwUnit)
{
    // Without EEHZone this is an empty QVariant. It is still queued, so the Zone field is set with
    // an empty value and not skipped.
    const QVariant zone = a.EEHZone ? QVariant(*a.EEHZone) : QVariant();
    int unit = -1;
    if (a.unit) {
        unit = b.add(3, 2, 1, -1, unitName);
        heatGenerator(b, unit, a, zone, dhwUnit);
    }
    if (!a.circuit)
        return;
    const std::vector<ZoneItem>& zones = a.zonesH;
    int circuit = -1;
    switch (a.handOver) {
    case 2: // electric room heating: a circuit with electric transfers
        circuit = b.add(3, 1, 1, -1, circuitName, {{"I1", 1}});
        for (const ZoneItem& z : zones)
            b.add(3, 3, 3, circuit, QStringLiteral("Elektroheizung ") + z.text, {{"Zone", z.id}, {"UDeckung", 100}});
        break;
    // Kinds 3 and 4 queue a bare circuit without transfers, pipe or pump. They use no zones, which
    // is why TechnikWizardRefusal asks for none with them.
    case 3:
        circuit = b.add(3, 1, 2, -1, circuitName);
        break;
    case 4:
        circuit = b.add(3, 1, 3, -1, circuitName);
        break;
    default: {
        circuit = b.add(3, 1, 1, -1, circuitName, {{"I1", a.singlePipe ? 0 : 1}});
        const int kind = a.freeSurfaces ? 1 : 2;
        const QString text = a.freeSurfaces ? QStringLiteral("freie Heizflächen ") : QStringLiteral("integrierte Heizflächen ");
        // One transfer per zone, but one pipe for the whole circuit: zones 4 and 5 give two
        // transfer rows and a single distribution row with ";4;5;".
        for (const ZoneItem& z : zones)
            b.add(3, 3, kind, circuit, text + z.text, {{"Zone", z.id}, {"UDeckung", 100}});
        b.add(3, 4, 1, circuit, QStringLiteral("H-Verteilerleitung"), {{"ZoneList", zoneListOf(zones)}});
        b.add(3, 4, 4, circuit, QStringLiteral("Heizkreispumpe"));
        break;
    }
    }
    // Each branch of the switch has set circuit, so the index is valid here. unit may still be -1,
    // which leaves the circuit uncovered.
    b.rows[std::size_t(circuit)].cover = unit;
}

// The energy carrier of an existing heating generator (null: none given).
QVariant carrierOfRow(MemTable& e, const std::optional<int>& id)
{
    // No ID, an ID without a row and a null carrier all end in the same empty QVariant, so the
    // caller needs no case distinction.
    if (!id)
        return {};
    const QVariant v = e.lookup(QStringLiteral("ID"), {*id}, QStringLiteral("Energie"));
    return v.isValid() && !v.isNull() ? v : QVariant();
}

// Queues a hot-water unit with its storage and generator rows, a circuit, or both. Where a heating
// generator heats the water, the link to it is made in one of two directions, depending on
// hotWaterType and kind.
void hotWater(TBuilder& b, int kind, const WizardAnswers& a, MemTable& energie, const QString& unitName, const QString& circuitName)
{
    const QVariant zone = a.EEHZone ? QVariant(*a.EEHZone) : QVariant();
    int unit = -1;
    if (a.unit) {
        unit = b.add(1, 2, 1, -1, unitName);
        // UID is a text field here, so the chosen generator's ID is queued as a string.
        const QVariant heater = a.IDErzeugerTW ? QVariant(QString::number(*a.IDErzeugerTW)) : QVariant();
        // the heating generator that heats the water burns its own carrier for it
        const QVariant carrier = carrierOfRow(energie, a.IDErzeugerTW);
        switch (a.hotWaterType) {
        // Three rows work together: the store, the solar plant, and the heating generator that
        // reheats and is named in UID.
        case 2:
            b.add(1, 5, 2, unit, QStringLiteral("bivalenter TW-Solarspeicher"), {{"Zone", zone}});
            b.add(1, 6, 4, unit, QStringLiteral("TW-Solaranlage"), {{"Zone", zone}});
            b.add(1, 6, 1, unit, QStringLiteral("TW-Erzeugung durch Heizungs-Erzeuger"), {{"Zone", zone}, {"UID", heater}, {"Energie", carrier}});
            break;
        case 3:
            b.add(1, 5, 4, unit, QStringLiteral("direkt gasbeheizter TW-Speicher"), {{"Zone", zone}});
            // The carrier is fixed to 2, the code carrierOf gives for Erdgas H, and doesn't depend
            // on energyIndex.
            b.add(1, 6, 3, unit, QStringLiteral("direkt gasbeheizter TW-Speicher (Erzeugung)"), {{"Zone", zone}, {"Energie", 2}});
            break;
        case 4:
            b.add(1, 5, 3, unit, QStringLiteral("elektrisch beheizter TW-Speicher"), {{"Zone", zone}});
            b.add(1, 6, 2, unit, QStringLiteral("elektrische TW-Erzeugung"), {{"Zone", zone}});
            break;
        case 5: b.add(1, 6, 2, unit, QStringLiteral("dezentrale elektrische Durchlauferhitzer"), {{"Zone", zone}}); break;
        case 6:
            // the heating heat pump serves the new unit
            if (kind == 2 && a.IDErzeugerTW) {
                b.add(1, 5, 1, unit, QStringLiteral("indirekt beheizter TW-Speicher"), {{"Zone", zone}});
                // Here the existing heat pump's UID is to name the new unit, the reverse of the
                // other types. The unit has no ID yet, so the pair waits in serve until
                // BuildTechnikWizardRows has drawn the IDs.
                b.serve.emplace_back(*a.IDErzeugerTW, unit);
                break;
            }
            // TechnikWizardRefusal rejects type 6 without a generator, so this point is reached
            // when kind isn't 2. The unit then gets its own generator row that names the heater,
            // like the indirectly heated store.
            [[fallthrough]];
        default:
            b.add(1, 5, 1, unit, QStringLiteral("indirekt beheizter TW-Speicher"), {{"Zone", zone}});
            b.add(1, 6, 1, unit, QStringLiteral("TW-Erzeugung durch Heizungs-Erzeuger"), {{"Zone", zone}, {"UID", heater}, {"Energie", carrier}});
            break;
        }
    }
    if (!a.circuit)
        return;
    const bool decentral = a.hotWaterSupply == 3;
    // I1 is 0 only for supply 1 with circulation, and I2 is 1 only for supply 2. Supply 1 with
    // circulation gives I1 0 and I2 0, supply 2 gives 1 and 1. A decentral circuit (supply 3) gets
    // neither field.
    const int circuit = decentral ? b.add(1, 1, 2, -1, circuitName)
                                  : b.add(1, 1, 1, -1, circuitName,
                                          {{"I1", a.hotWaterSupply == 1 && a.circulation ? 0 : 1},
                                           {"I2", a.hotWaterSupply == 2 ? 1 : 0}});
    for (const ZoneItem& z : a.zonesTW)
        b.add(1, 3, 1, circuit, QStringLiteral("TW-Übergabe ") + z.text, {{"Zone", z.id}, {"UDeckung", 100}});
    b.add(1, 4, decentral ? 3 : 1, circuit, decentral ? QStringLiteral("TW-Stichleitung") : QStringLiteral("TW-Verteilerleitung"),
          {{"ZoneList", zoneListOf(a.zonesTW)}});
    // The same condition that makes I1 of the circuit 0; change both together, or the circuit and
    // its pump contradict each other.
    if (!decentral && a.hotWaterSupply == 1 && a.circulation)
        b.add(1, 4, 4, circuit, QStringLiteral("TW-Zirkulationspumpe"), {{"B1", true}});
    b.rows[std::size_t(circuit)].cover = unit;
}

void ventilation(TBuilder& b, int kind, const WizardAnswers& a, const QString& unitName, const QString& circuitName)
{
    int unit = -1;
    if (a.unit) {
        unit = b.add(2, 2, 1, -1, unitName);
        // Heat recovery and humidification are built for kind 2 only. For kind 3 these answers
        // have no effect and the unit stays without components.
        if (kind == 2 && a.heatRecovery)
            b.add(2, 6, 1, unit, QStringLiteral("Wärmerückgewinnung"));
        if (kind == 2 && a.humidification) {
            // An unset DampfArt is stored as 0.
            if (a.steam)
                b.add(2, 6, 2, unit, QStringLiteral("Dampfbefeuchtung"), {{"I1", a.DampfArt.value_or(0)}});
            else
                b.add(2, 6, 3, unit, QStringLiteral("Wasserbefeuchtung"));
        }
    }
    if (!a.circuit)
        return;
    // Kind 3 always gets warm air. This one flag picks SubTyp 1 or 2 for the circuit, its
    // transfers and its duct alike, so the three can't disagree.
    const bool warm = kind == 3 || a.warmAir;
    const int circuit = b.add(2, 1, warm ? 1 : 2, -1, circuitName);
    for (const ZoneItem& z : a.zonesRLT)
        b.add(2, 3, warm ? 1 : 2, circuit, (warm ? QStringLiteral("Warmluftübergabe ") : QStringLiteral("Kaltluftübergabe ")) + z.text,
              {{"Zone", z.id}, {"UDeckung", 100}});
    b.add(2, 4, warm ? 1 : 2, circuit, warm ? QStringLiteral("Warmluftkanal") : QStringLiteral("Kaltluftkanal"),
          {{"ZoneList", zoneListOf(a.zonesRLT)}});
    b.rows[std::size_t(circuit)].cover = unit;
}

void cooling(TBuilder& b, const WizardAnswers& a, const QString& unitName, const QString& circuitName)
{
    int unit = -1;
    if (a.unit) {
        // a direct transfer needs a direct-evaporator unit
        unit = b.add(4, 2, 1, -1, unitName, {{"I1", !a.coolForRLT && a.direct ? 1 : 0}});
        if (a.compression) {
            static const char* names[] = {"Kompressionskältemaschine wassergekühlt", "Kompressionskältemaschine luftgekühlt",
                                          "Raumklimagerät"};
            // compressionKind counts from 1 and is also the SubTyp, hence names[i - 1]. A value
            // outside 1 to 3 is read as 1; SubTyp 4 is left to the absorption machine below.
            const int i = a.compressionKind >= 1 && a.compressionKind <= 3 ? a.compressionKind : 1;
            b.add(4, 6, i, unit, QString::fromUtf8(names[i - 1]));
        } else {
            b.add(4, 6, 4, unit, QStringLiteral("Absorptionskältemaschine wassergekühlt"));
        }
    }
    if (!a.circuit)
        return;
    int circuit;
    if (a.coolForRLT) {
        circuit = b.add(4, 1, 2, -1, circuitName);
        // Cooling for the ventilation passes TechnikWizardRefusal without a zone. zoneListOf would
        // then give an empty string, so the fixed list ";1;" takes its place.
        b.add(4, 4, 1, circuit, QStringLiteral("Kälte Verteilung an RLT-Systemeinheit"),
              {{"ZoneList", a.zonesK.empty() ? QStringLiteral(";1;") : zoneListOf(a.zonesK)}});
    } else {
        circuit = b.add(4, 1, 1, -1, circuitName);
        const int sub = a.direct ? 2 : 3;
        // The answers count the kinds from 1, the table from 0: directKind 2 is stored as 1. The
        // transfers and the distribution row get the same code.
        const int code = (a.direct ? a.directKind : a.indirectKind) - 1;
        for (const ZoneItem& z : a.zonesK)
            b.add(4, 3, sub, circuit, QStringLiteral("Kälte Übergabe ") + z.text, {{"Zone", z.id}, {"UDeckung", 100}, {"I1", code}});
        b.add(4, 4, 2, circuit, QStringLiteral("Kälte Verteilung (direkt)"), {{"ZoneList", zoneListOf(a.zonesK)}, {"I1", code}});
    }
    b.rows[std::size_t(circuit)].cover = unit;
}

// The hand-over rows of the reference plant's circuits, one per zone: the circuit's kind and name,
// the row's kind, its name before the zone's and its fields.
struct TReferenceEmission {
    // circuit does double duty: CompleteReferencePlant finds stored circuits by comparing it with
    // Bezeichnung, so it must stay equal to the circuit names that reference writes.
    int typ;
    const char* circuit;
    int subTyp;
    const char* name;
    std::vector<std::pair<const char*, QVariant>> values;
    // Looked at by CompleteReferencePlant; reference keeps the same rule by building the
    // ventilation for kind 3 only.
    bool residentialOnly;
};
// One entry per Typ: referenceEmission returns the first match, so a second one for the same Typ
// would never be reached from there.
const TReferenceEmission kReferenceEmissions[] = {
    {3, "Referenz Heizkreis", 1, "freie Heizflächen ", {{"UDeckung", 100}, {"I2", 1}, {"I1", 3}}, false},
    {1, "Referenz TW-Kreis", 1, "TW-Übergabe ", {{"UDeckung", 100}}, false},
    {2, "Referenz WLA-Kreis", 1, "Warmluftübergabe ", {{"UDeckung", 100}}, true},
};

// A Typ without an entry, such as 4, gets the heating entry.
const TReferenceEmission& referenceEmission(int typ)
{
    for (const TReferenceEmission& r : kReferenceEmissions)
        if (r.typ == typ)
            return r;
    return kReferenceEmissions[0];
}

// circuit is an index into b, or -1 when the rows will hang below a circuit that is already in the
// table, as in CompleteReferencePlant.
void referenceEmissions(TBuilder& b, int typ, int circuit, const std::vector<ZoneItem>& zones)
{
    const TReferenceEmission& r = referenceEmission(typ);
    for (const ZoneItem& z : zones) {
        const int row = b.add(typ, 3, r.subTyp, circuit, QString::fromUtf8(r.name) + z.text, {{"Zone", z.id}});
        // The template's fields are a vector, which add can't take as its initializer_list, so
        // they are added one by one.
        for (const auto& [f, v] : r.values)
            b.set(row, f, v);
    }
}

// The EnEV 2014 reference plant as far as the transfer's kinds express it: an improved oil
// condensing boiler in the heated envelope with free heating surfaces, a two-pipe circuit with a
// controlled pump; central hot water with solar storage, the boiler's reheating and circulation;
// residential projects a central exhaust-air system with a DC fan.
void reference(TBuilder& b, int kind, const std::vector<ZoneItem>& zones)
{
    // Lies below 4, where the real zones begin, so this Zone value never collides with a zone from
    // the list.
    const int heated = 3;
    const int hu = b.add(3, 2, 1, -1, QStringLiteral("Referenz Heizung"));
    const int boiler = b.add(3, 6, 3, hu, QStringLiteral("Brennwertkessel verbessert"), {{"Energie", 1}, {"Zone", heated}, {"I1", 3}});
    const int hk = b.add(3, 1, 1, -1, QStringLiteral("Referenz Heizkreis"), {{"I1", 1}, {"I5", 2}});
    referenceEmissions(b, 3, hk, zones);
    // The pipe carries the fixed list ";1;", whatever zones the transfers above were made for.
    b.add(3, 4, 1, hk, QStringLiteral("H-Verteilerleitung"), {{"ZoneList", QStringLiteral(";1;")}});
    b.add(3, 4, 4, hk, QStringLiteral("Heizkreispumpe"), {{"I1", 1}, {"I2", 1}, {"B2", true}});
    b.rows[std::size_t(hk)].cover = hu;
    const int tu = b.add(1, 2, 1, -1, QStringLiteral("Referenz Trinkwarmwasser"));
    b.add(1, 5, 2, tu, QStringLiteral("bivalenter TW-Solarspeicher"), {{"Zone", heated}});
    b.add(1, 6, 4, tu, QStringLiteral("TW-Solaranlage"), {{"Zone", heated}, {"I3", 0}});
    const int byBoiler = b.add(1, 6, 1, tu, QStringLiteral("TW-Erzeugung durch Heizungs-Erzeuger"), {{"Zone", heated}, {"Energie", 1}});
    // The boiler's ID isn't known yet. uidRow keeps its index, and the writing step turns that
    // into the UID text.
    b.rows[std::size_t(byBoiler)].uidRow = boiler;
    const int tk = b.add(1, 1, 1, -1, QStringLiteral("Referenz TW-Kreis"), {{"I1", 0}});
    referenceEmissions(b, 1, tk, zones);
    b.add(1, 4, 1, tk, QStringLiteral("TW-Verteilerleitung"), {{"ZoneList", QStringLiteral(";1;")}});
    b.add(1, 4, 4, tk, QStringLiteral("TW-Zirkulationspumpe"), {{"B1", true}, {"I2", 1}});
    b.rows[std::size_t(tk)].cover = tu;
    // The residential ventilation consists of a unit, a circuit and the transfers; no component
    // and no duct row is queued.
    if (kind == 3) {
        const int wu = b.add(2, 2, 1, -1, QStringLiteral("Referenz WLA"), {{"I1", 0}, {"I2", 1}});
        const int wk = b.add(2, 1, 1, -1, QStringLiteral("Referenz WLA-Kreis"));
        referenceEmissions(b, 2, wk, zones);
        b.rows[std::size_t(wk)].cover = wu;
    }
}

} // namespace

TTechnikWizardPrep PrepareTechnikWizard(int kind, MemTable& energie, MemTable& zones, int modus, bool oneZone)
{
    TTechnikWizardPrep p;
    // The noData flags start as true and one row of an area is enough to clear its flag. With a
    // closed table all areas count as empty.
    if (energie.active())
        for (energie.first(); !energie.eof(); energie.next())
            switch (fint(energie, "Typ")) {
            case 1: p.noDataTW = false; break;
            case 2: p.noDataRLT = false; break;
            case 3: p.noDataH = false; break;
            case 4: p.noDataK = false; break;
            default: break;
            }
    if (zones.active())
        for (zones.first(); !zones.eof(); zones.next()) {
            const int id = fint(zones, "ID");
            // Rows with an ID below 4, and rows whose ID is null and so reads as 0, are not
            // offered as zones.
            if (id >= 4)
                p.zones.push_back({zones.fieldByName(QStringLiteral("Bezeichnung")).asString(), id});
        }
    std::stable_sort(p.zones.begin(), p.zones.end(), [](const ZoneItem& a, const ZoneItem& b) { return a.id < b.id; });
    // cooling: not in residential projects; the simplified one-zone procedure has none
    const bool noCooling = kind == 3 || modus == 2 || oneZone;
    p.showModeK = !noCooling;
    // The note explains an absence that only kind 2 can notice: kind 2 with modus 2 gives
    // showModeK false and the note, kind 3 gives neither.
    p.showNoKNote = kind == 2 && noCooling;
    return p;
}

// Returns the first problem found. Each later check on a chosen row runs only while m is still
// empty, so the order of the checks decides which message the user sees.
QString TechnikWizardRefusal(int kind, const WizardAnswers& a, MemTable& energie)
{
    // An unset ID passes here and only a set ID without a row is reported. Where an answer is
    // mandatory, the caller tests for it separately, as the hot-water check does.
    const auto named = [&](const std::optional<int>& id, const char* what) -> QString {
        if (id && !hasId(energie, *id))
            return QStringLiteral("Die gewählte %1 ist in der Anlagentechnik nicht vorhanden.").arg(QString::fromUtf8(what));
        return {};
    };
    // The reference plant is built from fixed values and the building's zones, so none of the
    // checks below applies to it.
    if (a.modeReferenz)
        return {};
    const WizardArea area = areaOf(a);
    QString m;
    // Types 1, 2 and 6 are the ones that rely on a heating generator; the other listed types heat
    // the water themselves.
    if (area == WizardArea::HotWater && a.unit && (a.hotWaterType == 1 || a.hotWaterType == 2 || a.hotWaterType == 6))
        m = a.IDErzeugerTW ? named(a.IDErzeugerTW, "Heizungs-Erzeugung")
                           : QStringLiteral("Bitte den Heizungs-Erzeuger wählen, der das Trinkwasser erwärmt.");
    if (m.isEmpty() && area == WizardArea::Heating && a.circuit && a.handOver == 3)
        m = named(a.IDHKreisRLT, "RLT-Erzeugungseinheit");
    if (m.isEmpty() && area == WizardArea::Heating && a.circuit && a.handOver == 4)
        m = named(a.IDKKreisRLT, "Kälte-Erzeugungseinheit");
    if (m.isEmpty() && area == WizardArea::Heating && a.unit && a.heatingSolar && !firstDhwUnit(energie))
        m = QStringLiteral("Für die Solaranlage mit Heizungsunterstützung muss zuerst eine TW-Erzeugungseinheit eingetragen werden.");
    if (!m.isEmpty())
        return m;
    const bool zonesNeeded = area != WizardArea::Cooling || !a.coolForRLT;
    // Hand-over kinds 3 and 4 of a heating circuit create no transfer rows, so an empty zone
    // selection is fine for them.
    const bool zoneCircuit = area != WizardArea::Heating || a.handOver <= 2;
    if (a.circuit && zonesNeeded && zoneCircuit && zonesOf(a, area).empty())
        return QStringLiteral("Der neue Kreis versorgt keine Zone. Bitte mindestens eine Zone auswählen.");
    if (!a.unit && !a.circuit)
        return QStringLiteral("Es wurde weder eine Erzeugungseinheit noch ein Kreis gewählt.");
    (void)kind;
    return {};
}

TTechnikWizardResult BuildTechnikWizardRows(int kind, const WizardAnswers& a, MemTable& energie,
                                            const std::function<int()>& nextId, const std::vector<ZoneItem>& buildingZones)
{
    // Has to come first: the area functions rely on what it checks, and throwing here leaves the
    // table as it was.
    const QString refusal = TechnikWizardRefusal(kind, a, energie);
    if (!refusal.isEmpty())
        throw wb::EGUIException(refusal);

    TTechnikWizardResult res;
    const WizardArea area = areaOf(a);
    TBuilder b;
    if (a.modeReferenz) {
        reference(b, kind, buildingZones);
    } else {
        const QString unitName = wb::w18599::defaultName(true, area, a.unitName);
        const QString circuitName = wb::w18599::defaultName(false, area, a.circuitName);
        switch (area) {
        // firstDhwUnit runs before the deletion below. Replacing the heating removes only Typ 3
        // rows, so the Typ 1 unit found here is still there when the new row names it.
        case WizardArea::Heating: heating(b, a, unitName, circuitName, firstDhwUnit(energie)); break;
        case WizardArea::HotWater: hotWater(b, kind, a, energie, unitName, circuitName); break;
        case WizardArea::Ventilation: ventilation(b, kind, a, unitName, circuitName); break;
        case WizardArea::Cooling: cooling(b, a, unitName, circuitName); break;
        }
    }

    // rows to remove: the area's rows (rbNew1), or heating and hot water (residential also the
    // ventilation) for the reference technology
    QList<int> removeTyps;
    if (a.modeReferenz) {
        removeTyps = {1, 3};
        if (kind == 3)
            removeTyps << 2;
    } else if (a.deleteExisting) {
        removeTyps = {typOf(area)};
    }
    if (!removeTyps.isEmpty() && energie.active()) {
        // The IDs are gathered first and deleted in a second loop, because deleting during the
        // walk would move the cursor and could skip rows.
        for (energie.first(); !energie.eof(); energie.next())
            if (removeTyps.contains(fint(energie, "Typ")))
                res.removed << fint(energie, "ID");
        for (int id : res.removed)
            if (energie.locate(QStringLiteral("ID"), id))
                energie.deleteRecord();
    }

    // the new rows, parents before their children
    std::vector<int> ids(b.rows.size(), 0);
    // All IDs are drawn before the first append, so nextId must count on by itself and not rely on
    // the new rows being in the table. With IDs 20, 21, 22 for a unit, its boiler and a circuit,
    // the boiler gets SBNr 20, the circuit SBNr 0 and EEH1ID 20.
    for (std::size_t i = 0; i < b.rows.size(); ++i)
        ids[i] = nextId();
    for (std::size_t i = 0; i < b.rows.size(); ++i) {
        const TRow& r = b.rows[i];
        energie.append();
        const auto set = [&](const QString& f, const QVariant& v) {
            // A field the table doesn't have is skipped without an error.
            wb::shell::Field x = energie.findField(f);
            if (x.isValid())
                x.setValue(v);
        };
        set(QStringLiteral("ID"), ids[i]);
        set(QStringLiteral("Typ"), r.typ);
        set(QStringLiteral("Funktion"), r.funktion);
        set(QStringLiteral("SubTyp"), r.subTyp);
        set(QStringLiteral("SBNr"), r.parent >= 0 ? ids[std::size_t(r.parent)] : 0);
        set(QStringLiteral("Bezeichnung"), r.name);
        if (r.uidRow >= 0)
            set(QStringLiteral("UID"), QString::number(ids[std::size_t(r.uidRow)]));
        if (r.cover >= 0) {
            set(QStringLiteral("EEH1ID"), ids[std::size_t(r.cover)]);
            set(QStringLiteral("EEH1D"), 100.0);
        }
        // Written last, so an entry in values overrides a column set above, for example UID.
        for (const auto& [f, v] : r.values)
            set(f, v);
        energie.post();
        res.added << ids[i];
    }
    // Waits until the new rows exist, since only now does the index have an ID. If the generator's
    // row can't be found, nothing is changed for it.
    for (const auto& [id, row] : b.serve)
        if (energie.locate(QStringLiteral("ID"), id)) {
            energie.edit();
            energie.fieldByName(QStringLiteral("UID")).setValue(QString::number(ids[std::size_t(row)]));
            energie.post();
        }
    if (!res.added.isEmpty())
        res.undoText = QStringLiteral("Technik: Anlagenassistent;%1").arg(res.added.first());
    return res;
}

int CompleteReferencePlant(int kind, MemTable& energie, const std::vector<ZoneItem>& zones,
                           const std::function<int()>& nextId)
{
    // Without zones there is nothing to create transfers for, so the plant stays as it is.
    if (!energie.active() || zones.empty())
        return 0;
    // the reference circuits without any hand-over
    std::vector<std::pair<int, int>> bare; // circuit ID, Typ
    // Collects the candidates first and checks them afterwards: the table has a single cursor, and
    // a nested search for children would disturb this walk.
    for (energie.first(); !energie.eof(); energie.next()) {
        const int typ = fint(energie, "Typ");
        if (fint(energie, "Funktion") != 1)
            continue;
        // A circuit counts as part of the reference plant only if both Typ and name match exactly;
        // a renamed one is left alone.
        for (const TReferenceEmission& r : kReferenceEmissions)
            if (r.typ == typ && (!r.residentialOnly || kind == 3)
                && energie.fieldByName(QStringLiteral("Bezeichnung")).asString() == QString::fromUtf8(r.circuit))
                bare.emplace_back(fint(energie, "ID"), typ);
    }
    // One transfer row below a circuit is enough to drop it from the list. Circuits with some
    // transfers are therefore not topped up, and a second run adds nothing.
    std::erase_if(bare, [&](const std::pair<int, int>& c) {
        for (energie.first(); !energie.eof(); energie.next())
            if (fint(energie, "Funktion") == 3 && fint(energie, "SBNr") == c.first)
                return true;
        return false;
    });
    int added = 0;
    for (const auto& [circuit, typ] : bare) {
        TBuilder b;
        // The parent is -1 because the circuit isn't in this builder; its real ID goes into SBNr
        // directly below.
        referenceEmissions(b, typ, -1, zones);
        // These rows don't refer to each other, so each ID can be drawn as its row is written.
        for (const TRow& r : b.rows) {
            energie.append();
            const auto set = [&](const QString& f, const QVariant& v) {
                if (wb::shell::Field x = energie.findField(f); x.isValid())
                    x.setValue(v);
            };
            set(QStringLiteral("ID"), nextId());
            set(QStringLiteral("Typ"), r.typ);
            set(QStringLiteral("Funktion"), r.funktion);
            set(QStringLiteral("SubTyp"), r.subTyp);
            set(QStringLiteral("SBNr"), circuit);
            set(QStringLiteral("Bezeichnung"), r.name);
            for (const auto& [f, v] : r.values)
                set(f, v);
            energie.post();
            ++added;
        }
    }
    return added;
}

} // namespace wb::window18599
