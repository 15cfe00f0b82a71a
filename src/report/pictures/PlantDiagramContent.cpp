/*
 * Fills the three columns of a plant diagram from a variant's tables and its calculated kernel
 * building, then has the picture written. Whatever differs between the four areas and the two
 * project kinds sits in constant rule tables, which one builder object reads. It works in walks:
 * zones into column 2, then the energy rows into boxes with their lines, then the same rows again
 * for the links, which need the finished boxes and their LinkValue. Kernel objects are looked up
 * by a prefix plus a row number. A missing zone or unit object ends the build, while lines,
 * circuits and extra consumers catch kernel errors and keep a blank text.
 */
#include "report/pictures/PlantDiagramContent.h"

#include "kernel18599/coupling/KernelComponentResults.h"
#include "kernel18599/coupling/KernelVariants.h"
#include "kernel18599/model/KernelObject.h"
#include "project/composition/ReportProject.h"
#include "project/model/PrjTables.h"
#include "report/engine/ReportDocument.h"
#include "shell/base/Exceptions.h"
#include "shell/data/MemTable.h"
#include "shell/util/KelvoraConsts.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <vector>

namespace wb::report {

using wb::kernel::KernelBuilding;
using wb::kernel::KernelObject;
using wb::shell::MemTable;

namespace {

// ---- the rules as data --------------------------------------------------------------------

constexpr int kBoth = 0, kNonRes = 2, kRes = 3;

// Value specs: terms joined by "+"; "Role" or "Role|Key" the annual value of a series,
// "=Role|Key" a single value, "@List/term" the sum over the items of a list that have it.
constexpr const char* kUnitOut = "UseEnergy|0/outg+UseEnergy|1/outg+UseEnergy|2/outg";
// The slash belongs to the key here, because only a term that starts with "@" is split at one. The
// first term therefore reads the series "UseEnergy" with the key "0/b".
constexpr const char* kCircuitB = "UseEnergy|0/b+UseEnergy|1/b+UseEnergy|2/b";
constexpr const char* kCircuitIn = "HeatMonths";
constexpr const char* kLoss = "ComponentSeries|HeatLoss";
constexpr const char* kAux = "ComponentSeries|AuxiliaryEnergy";
// Read from the distribution, whose pumps each hold their own series: pumps of 120 and 80 give
// 200.
constexpr const char* kPumpsAux = "@Pumps/ComponentSeries|AuxiliaryEnergy";
constexpr const char* kTransferLoss = "ComponentSeries|TransferLoss";
constexpr const char* kCovered = "ComponentSeries|HeatCovered";
// Replaces kCovered for the generator SubTyps 4 and 15 in area 1, and for SubTyp 5 when a heating
// generator is listed in a hot-water unit.
constexpr const char* kCoveredW = "ComponentSeries|HeatCoveredW";
constexpr const char* kCoveredH = "ComponentSeries|HeatCoveredH";
constexpr const char* kAirHeat = "=AirHandlingResults|HeatDemand";
constexpr const char* kAirCold = "=AirHandlingResults|CoolingDemand";
// The part after the first slash goes through term() again, so its "=" makes it a single value
// read from each generator and then summed.
constexpr const char* kDrivingHeat = "@Generators/=Value|DrivingHeat";

// Only the rule may be kBoth; the kind passed in is the builder's own, which is kNonRes or kRes.
bool forKind(int rule, int kind)
{
    return rule == kBoth || rule == kind;
}

// Walk 1: the zone box of an area. share: +1 times the ventilation share, −1 times its rest.
struct TZoneRule {
    int area, kind;
    const char* line1;
    const char* value1;
    const char* line2; // a format of value2, or a fixed text without value2
    const char* value2;
    int share;
    bool q; // q is the line-1 quantity (else 0)
};

// Exactly one entry matches each pair of area and project kind. walkZones() uses the match without
// a null test, so every pair must keep its entry.
const TZoneRule kZoneRules[] = {
    {1, kBoth, "Qw,b = %.0n kWh/a", "DHWResults|Demand", "", nullptr, 0, true},
    {2, kNonRes, "Qvh,b = %.0n kWh/a", "AirHandlingResults|HeatDemandUsage+AirHandlingResults|HeatDemandNonUsage",
     "Qvc,b = %.0n kWh/a", "AirHandlingResults|CoolingDemandUsage+AirHandlingResults|CoolingDemandNonUsage", 0, false},
    {2, kRes, "Qh,b = %.0n kWh/a", "QhbTotal", "(Heizung über WLA)", nullptr, +1, true},
    {3, kNonRes, "Qh,b = %.0n kWh/a", "QhbTotal", "", nullptr, 0, true},
    {3, kRes, "Qh,b = %.0n kWh/a", "QhbTotal", "(statische Heizung)", nullptr, -1, true},
    {4, kBoth, "Qc,b = %.0n kWh/a", "QcbTotal", "", nullptr, 0, true},
};

// Box step A: the unit of an area (no prefix: no kernel object).
struct TUnitRule {
    int area, kind;
    const char* unit;
    const char* dist;
    const char* line1;
    const char* value1;
    const char* line2;
    const char* value2;
};

// As with the zone rules, each pair of area and kind needs its one entry. Empty prefixes are
// valid: the residential entry of area 2 yields a box with a name and lines but no quantities.
const TUnitRule kUnitRules[] = {
    {1, kBoth, "unitDHW_", "udistDHW_", "Qw,out = %.0n kWh/a", kUnitOut, "", nullptr},
    {2, kNonRes, "unitAC_", "", "Qh,out* = %.0n kWh/a", kAirHeat, "Qc,out* = %.0n kWh/a", kAirCold},
    {2, kRes, "", "", "", nullptr, "", nullptr},
    {3, kBoth, "unitH_", "udistH_", "Qh,out = %.0n kWh/a", kUnitOut, "", nullptr},
    {4, kBoth, "unitC_", "", "Qc,out = %.0n kWh/a", kUnitOut, "", nullptr},
};

// Box step B: the circuit names tried in order, each with its distribution and texts.
struct TCircuitName {
    const char* circuit;
    const char* dist;
    const char* line1;
    const char* line2;
};

struct TCircuitRule {
    int area, kind;
    std::vector<TCircuitName> names;
};

// The order of the names counts: the first circuit that exists supplies the texts and the
// distribution of the box, the later ones are only kept for the "circ:" finds. An entry with no
// names is still needed where boxes have no kernel circuit, because circuitBox() uses the matched
// rule unchecked. The table is static, so pointers to its entries stay valid.
const std::vector<TCircuitRule>& circuitRules()
{
    static const std::vector<TCircuitRule> r = {
        {1, kBoth, {{"circDHW_", "distDHW_", "Qw,b = %.0n kWh/a", ""}}},
        {2, kNonRes,
         {{"circACH_", "", "Qvh,b = %.0n kWh/a", "Qvh,in,d = %.0n kWh/a"},
          {"circACC_", "", "Qvc,b = %.0n kWh/a", "Qvc,in,d = %.0n kWh/a"}}},
        {2, kRes, {}},
        {3, kBoth,
         {{"circH_", "distH_", "Qh,b = %.0n kWh/a", "Qh,in,d = %.0n kWh/a"},
          {"circHAC_", "distHAC_", "Qh,b = %.0n kWh/a", "Qh,in,d = %.0n kWh/a"},
          {"circHC_", "distHC_", "Qh,b = %.0n kWh/a", "Qh,in,d = %.0n kWh/a"},
          // the other air-handling circuit kind carries the same prefix
          {"circHAC_", "distHAC_", "Qh,b = %.0n kWh/a", "Qh,in,d = %.0n kWh/a"}}},
        {4, kNonRes,
         {{"circC_", "", "Qc,b = %.0n kWh/a", "Qc,in,d = %.0n kWh/a"}, {"circCAC_", "", "Qc,b = %.0n kWh/a", "Qc,in,d = %.0n kWh/a"}}},
        {4, kRes, {{"circC_", "", "Qc,b = %.0n kWh/a", "Qc,in,d = %.0n kWh/a"}}},
    };
    return r;
}

// One object of a line: prefix + number ('I' the row's "ID", 'U' its "UID") in an owner:
// "dist" the box's distribution, "unit" the unit, "circ" the circuit found, "circ:" + prefix the
// circuit of that prefix, "gen" the unit's generator whose name ends in the row ID.
struct TFind {
    const char* in;
    const char* prefix; // "%k" stands for the row's SubTyp
    char number;
};

// A line's value text: the first rule of the row's area, project kind, Funktion and SubTyp
// (none: any) gives it; its finds are tried in order until one object exists.
struct TLineRule {
    int area, kind, funktion;
    std::vector<int> subTypes;
    std::vector<TFind> finds;
    const char* text;
    const char* value;
};

// The first match wins, so an entry with SubTyps has to stand before the open one of the same area
// and Funktion. In area 1 a Funktion 6 line of SubTyp 15 takes HeatCoveredW, while one of SubTyp 3
// falls through to HeatCovered. A line without a matching entry, such as any in area 2, is drawn
// with an empty value.
const std::vector<TLineRule>& unitLineRules()
{
    static const std::vector<TLineRule> r = {
        {1, kBoth, 4, {1}, {{"dist", "pipeDHWV_", 'I'}}, "Qw,d = %.0n kWh/a", kLoss},
        {1, kBoth, 4, {2}, {{"dist", "pipeDHWS_", 'I'}}, "Qw,d = %.0n kWh/a", kLoss},
        {1, kBoth, 4, {3}, {{"dist", "pipeDHWA_", 'I'}}, "Qw,d = %.0n kWh/a", kLoss},
        {1, kBoth, 4, {4}, {{"dist", "pumpDHW_", 'I'}}, "Ww,d = %.0n kWh/a", kAux},
        {1, kBoth, 5, {}, {{"unit", "wstor_", 'I'}}, "Qw,s = %.0n kWh/a", kLoss},
        {1, kBoth, 6, {4, 15}, {{"gen", "", 'I'}}, "Qw,outg = %.0n kWh/a", kCoveredW},
        {1, kBoth, 6, {}, {{"gen", "", 'I'}}, "Qw,outg = %.0n kWh/a", kCovered},
        {3, kBoth, 4, {1}, {{"dist", "pipeHV_", 'I'}}, "Qh,d = %.0n kWh/a", kLoss},
        {3, kBoth, 4, {2}, {{"dist", "pipeHS_", 'I'}}, "Qh,d = %.0n kWh/a", kLoss},
        {3, kBoth, 4, {3}, {{"dist", "pipeHA_", 'I'}}, "Qh,d = %.0n kWh/a", kLoss},
        {3, kBoth, 4, {4}, {{"dist", "pumpH_", 'I'}}, "Wh,d = %.0n kWh/a", kAux},
        {3, kBoth, 5, {}, {{"unit", "hstor_", 'I'}}, "Qh,s = %.0n kWh/a", kLoss},
        {3, kBoth, 6, {5}, {{"gen", "", 'I'}}, "Qh,outg = %.0n kWh/a", kCoveredH},
        {3, kBoth, 6, {}, {{"gen", "", 'I'}}, "Qh,outg = %.0n kWh/a", kCovered},
        {4, kNonRes, 4, {5}, {{"unit", "cpumpPRI_", 'I'}}, "Wc,d = %.0n kWh/a", kAux},
        {4, kNonRes, 4, {6}, {{"unit", "cpumpRKK_", 'I'}}, "Wc,d = %.0n kWh/a", kAux},
        {4, kNonRes, 6, {}, {{"gen", "", 'I'}}, "Qc,outg = %.0n kWh/a", kCovered},
    };
    return r;
}

// The two pump entries of area 4 use 'U', because their value is summed over the pumps of a
// distribution whose number is in the row's UID, not its ID. No find here names "unit" or "gen",
// which is why circuitBox() can pass a null unit.
const std::vector<TLineRule>& circuitLineRules()
{
    static const std::vector<TLineRule> r = {
        {1, kBoth, 4, {1}, {{"dist", "pipeDHWV_", 'I'}}, "Qw,d = %.0n kWh/a", kLoss},
        {1, kBoth, 4, {2}, {{"dist", "pipeDHWS_", 'I'}}, "Qw,d = %.0n kWh/a", kLoss},
        {1, kBoth, 4, {3}, {{"dist", "pipeDHWA_", 'I'}}, "Qw,d = %.0n kWh/a", kLoss},
        {1, kBoth, 4, {4}, {{"dist", "pumpDHW_", 'I'}}, "Ww,d = %.0n kWh/a", kAux},
        {3, kBoth, 3, {}, {{"circ:circH_", "emisH%k_", 'I'}, {"circ:circHAC_", "emisH8_", 'I'}}, "Qh,ce = %.0n kWh/a", kTransferLoss},
        {3, kBoth, 4, {1}, {{"dist", "pipeHV_", 'I'}}, "Qh,d = %.0n kWh/a", kLoss},
        {3, kBoth, 4, {2}, {{"dist", "pipeHS_", 'I'}}, "Qh,d = %.0n kWh/a", kLoss},
        {3, kBoth, 4, {3}, {{"dist", "pipeHA_", 'I'}}, "Qh,d = %.0n kWh/a", kLoss},
        {3, kBoth, 4, {4}, {{"dist", "pumpH_", 'I'}}, "Wh,d = %.0n kWh/a", kAux},
        {4, kNonRes, 3, {}, {{"circ", "emisC_", 'I'}}, "Qc,ce = %.0n kWh/a", kTransferLoss},
        {4, kNonRes, 4, {1}, {{"circ:circCAC_", "cdistAC_", 'I'}}, "Qc,d = %.0n kWh/a", kLoss},
        {4, kNonRes, 4, {2}, {{"circ:circC_", "cdist_", 'I'}}, "Qc,d = %.0n kWh/a", kLoss},
        {4, kNonRes, 4, {3}, {{"circ:circCAC_", "cdistAC_", 'U'}}, "Wc,d = %.0n kWh/a", kPumpsAux},
        {4, kNonRes, 4, {4}, {{"circ:circC_", "cdist_", 'U'}}, "Wc,d = %.0n kWh/a", kPumpsAux},
    };
    return r;
}

// The heating generators that also serve a hot-water unit (their "UID").
const std::vector<int> kServingGenerators = {5, 7, 8, 9, 10, 15, 19, 20, 21, 22, 23};

// Box steps C and D: the extra consumers in column 2.
struct TConsumerRule {
    int area, kind;
    const char* line1;
    const char* value;
};

// Compared with the exact project kind and not through forKind(), so an entry of kBoth would not
// match here. A residential project has no entry for area 4; its box then carries no quantity and
// its incoming links no label.
const TConsumerRule kAirUnitRules[] = {
    {3, kNonRes, "Qh,b = %.0n kWh/a", kAirHeat},
    {4, kNonRes, "Qc,b = %.0n kWh/a", kAirCold},
    {3, kRes, "Qh,b = %.0n kWh/a", kAirHeat},
};

// Walk 3, F: which emission SubTyps link a circuit to a column-2 box, and through which field.
struct TLinkRule {
    int area;
    std::vector<int> subTypes; // empty: any
    bool byUnit;               // "UID" = box ID, else "Zone" = box ID
    bool labelled;
};

// In area 3 an emission of SubTyp 2 links to the box whose ID is in its Zone field, one of SubTyp
// 8 to the box whose ID is in its UID. A SubTyp in none of the area's lists draws no link at all.
// Area 2 links stay without labels.
const std::vector<TLinkRule>& linkRules()
{
    static const std::vector<TLinkRule> r = {
        {1, {}, false, true},
        {2, {}, false, false},
        {3, {1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13}, false, true},
        {3, {8, 9}, true, true},
        {4, {2, 3, 4}, false, true},
        {4, {1}, true, true},
    };
    return r;
}

// Area colours 1..4 and the zones' grey.
constexpr QRgb kAreaColour[5] = {0, qRgb(70, 255, 70), qRgb(255, 255, 20), qRgb(255, 120, 120), qRgb(120, 120, 255)};
constexpr QRgb kZoneColour = qRgb(210, 210, 210);

// An empty list accepts every number, which is how the rule tables express "any SubTyp".
bool contains(const std::vector<int>& list, int v)
{
    return list.empty() || std::find(list.begin(), list.end(), v) != list.end();
}

[[noreturn]] void rangeError()
{
    throw EInternException(QStringLiteral("Fehler bei Bereichsprüfung"));
}

// ---- the tables -------------------------------------------------------------------------

struct TRow {
    // A plain copy of one table row, so that nested loops can run over the rows without moving a
    // cursor. EEHID and EEHD belong together by index: slot n names a supplying unit and the
    // percentage it delivers.
    int ID = 0, Typ = 0, Funktion = 0, SubTyp = 0, SBNr = 0, UID = 0, Zone = 0, UDeckung = 0;
    int EEHID[3] = {0, 0, 0}, EEHD[3] = {0, 0, 0};
    QString Bezeichnung;
};

// The rows of a cursor in its order; the cursor is left at its end.
std::vector<TRow> readRows(MemTable& t)
{
    const auto index = [&](const char* name) { return t.fieldIndex(QString::fromLatin1(name)); };
    const int id = index("ID"), typ = index("Typ"), fn = index("Funktion"), sub = index("SubTyp"), sb = index("SBNr"),
              uid = index("UID"), zone = index("Zone"), cover = index("UDeckung"), name = index("Bezeichnung");
    const int eid[3] = {index("EEH1ID"), index("EEH2ID"), index("EEH3ID")};
    const int ed[3] = {index("EEH1D"), index("EEH2D"), index("EEH3D")};
    // A column the table does not have and a null field both read as 0, so the rules and
    // comparisons need no null handling.
    const auto integer = [&](int f) {
        if (f < 0)
            return 0;
        const wb::shell::Field field = t.field(f);
        return field.isNull() ? 0 : field.asInteger();
    };
    std::vector<TRow> rows;
    for (t.first(); !t.eof(); t.next()) {
        TRow r;
        r.ID = integer(id);
        r.Typ = integer(typ);
        r.Funktion = integer(fn);
        r.SubTyp = integer(sub);
        r.SBNr = integer(sb);
        r.UID = integer(uid);
        r.Zone = integer(zone);
        r.UDeckung = integer(cover);
        for (int n = 0; n < 3; ++n) {
            r.EEHID[n] = integer(eid[n]);
            r.EEHD[n] = integer(ed[n]);
        }
        r.Bezeichnung = name < 0 ? QString() : t.field(name).asString();
        rows.push_back(std::move(r));
    }
    return rows;
}

// A Funktion outside the constants raises the range error. Neither unitBox() nor circuitBox()
// catches it, so one such row ends the whole build.
QString functionName(int funktion)
{
    if (!wb::util::KelvoraConsts::Funktionsebenen2.contains(funktion))
        rangeError();
    return wb::util::KelvoraConsts::Funktionsebenen2[funktion];
}

// ---- the kernel -------------------------------------------------------------------------

// The items of an object's list (by the list's name), in list order.
std::vector<const KernelObject*> itemsOf(const KernelObject& o, const QString& list)
{
    std::vector<const KernelObject*> out;
    for (const QString& kind : o.listKinds()) {
        const auto& items = o.list(kind);
        // The list name is read from the first item, so the empty test has to come first. Kinds
        // that share a list name are all collected, one kind after the other.
        if (items.empty() || items.front()->kind().list != list)
            continue;
        for (const auto& item : items)
            out.push_back(item.get());
    }
    return out;
}

// Reads one term of a value spec. A list term calls this function again for each item with the
// text after the slash; any other term is split at the first bar into role and key, with an empty
// key when there is no bar, as in "HeatMonths".
double term(const KernelObject& o, QStringView t)
{
    if (t.startsWith(u'@')) {
        // In "@Pumps/ComponentSeries|AuxiliaryEnergy" the slash is at index 6, so mid(1, 5) gives
        // the list "Pumps" and the rest starts at index 7.
        const qsizetype slash = t.indexOf(u'/');
        const QStringView rest = t.mid(slash + 1);
        double sum = 0;
        bool any = false;
        for (const KernelObject* item : itemsOf(o, t.mid(1, slash - 1).toString())) {
            try {
                sum += term(*item, rest);
                any = true;
            } catch (const EKernelException&) {
                // an item without the value adds nothing
            }
        }
        // A list that is empty or has no item with the value raises an error instead of giving 0.
        // Guarded callers can then leave the text blank rather than show a zero that was never
        // calculated.
        if (!any)
            throw EKernelException(QStringLiteral("Kernel: \"%1\" hat keinen Wert %2.").arg(o.name(), rest.toString()));
        return sum;
    }
    const bool single = t.startsWith(u'=');
    const QStringView name = single ? t.mid(1) : t;
    const qsizetype bar = name.indexOf(u'|');
    const QString role = (bar < 0 ? name : name.left(bar)).toString();
    const QString key = bar < 0 ? QString() : name.mid(bar + 1).toString();
    return single ? double(o.single(role, key)) : double(o.series(role, key).Annual());
}

double quantity(const KernelObject& o, const char* spec)
{
    double v = 0;
    // The split parts are views into this string, so it must be a named local that lives until the
    // loop ends. One term that raises ends the whole sum, with no partial result.
    const QString s = QString::fromLatin1(spec);
    for (const QStringView t : QStringView(s).split(u'+'))
        v += term(o, t);
    return v;
}

// Holds the state of a single build. It keeps references to the model, the building and the
// current-object holder, so all three must outlive it, and run() is meant to be called once on an
// empty model.
class TBuilder {
public:
    // ProjectKind 2 selects the non-residential rules; every other value selects the residential
    // ones.
    TBuilder(TPlantDiagramModel& model, int area, const TPlantDiagramSource& src, wb::kernel::CurrentKernelObjects& current)
        : m(model), a(area), kind(src.ProjectKind == 2 ? kNonRes : kRes), b(*src.Building), thousands(src.Thousands),
          cur(current)
    {
    }

    // Both energy tables are copied before the first walk, since each outer row searches all inner
    // rows. The ventilation shares must be complete before walkZones() reads them. Zones are added
    // before the energy rows, so in column 2 they stand above the extra consumer boxes.
    void run(MemTable& zones, MemTable& rows, MemTable& lookup)
    {
        outer = readRows(rows);
        inner = readRows(lookup);
        ventilationShares();
        walkZones(zones);
        for (const TRow& r : outer) {
            if (r.Typ == a && r.Funktion == 2)
                unitBox(r);
            if (r.Typ == a && r.Funktion == 1)
                circuitBox(r);
            if ((a == 3 || a == 4) && r.Typ == 2 && r.Funktion == 2)
                airUnitBox(r);
            if (a == 3 && r.Typ == 4 && r.Funktion == 2)
                coolingUnitBox(r);
        }
        // Links get a loop of their own because a unit's row may come before the rows of the
        // circuits it supplies. Linking during the box loop would miss every target not yet
        // created.
        for (const TRow& r : outer) {
            if (r.Typ == a && r.Funktion == 2)
                unitLinks(r);
            if (r.Typ == a && r.Funktion == 1)
                circuitLinks(r);
        }
    }

private:
    TPlantDiagramModel& m;
    const int a, kind;
    const KernelBuilding& b;
    const bool thousands;
    wb::kernel::CurrentKernelObjects& cur;
    // outer drives the box and link walks; inner is searched for the lines and links that belong
    // to the current outer row.
    std::vector<TRow> outer, inner;
    // zone name → its share in the air-heating emissions; the zones with a share in an
    // air-cooling one
    QHash<QString, double> airHeatShare;
    QSet<QString> airHeated, airCooled;

    QString text(const char* format, double v) const
    {
        return FormatText(QString::fromUtf8(format), {v}, thousands);
    }

    // Makes the object the current one before its quantities are read and hands it back, so the
    // call can wrap a lookup. The cast is needed because the holder takes a non-const object while
    // the building is held as const.
    const KernelObject& found(const KernelObject& o)
    {
        cur.set(const_cast<KernelObject&>(o));
        return o;
    }

    // The object named so under owner; nullptr when there is none.
    const KernelObject* tryIn(const KernelObject& owner, const QString& name)
    {
        // Names are looked up in the whole building, so the parent is compared afterwards: a
        // "pumpH_7" that hangs under another distribution counts as not found. Only a direct child
        // passes. With the building itself as owner, any parent is accepted.
        const KernelObject* o = b.tryObject(name);
        if (!o || (o->parent() != &owner && &owner != &b))
            return nullptr;
        return &found(*o);
    }

    // The same, raising the kernel's error.
    const KernelObject& in(const KernelObject& owner, const QString& name)
    {
        // Building-level names go straight to b.object(). Below another owner, tryIn() checks the
        // parent and the error names both the owner and the object.
        if (&owner == &b)
            return found(b.object(name));
        if (const KernelObject* o = tryIn(owner, name))
            return *o;
        throw EKernelException(QStringLiteral("Kernel: \"%1\" hat kein Objekt \"%2\".").arg(owner.name(), name));
    }

    // Collects, from the emissions of the air-heating and air-cooling circuits, which zones are
    // ventilated and how much of their heating the air covers. walkZones() uses this to choose the
    // zones drawn in area 2 and to split the residential heating demand between areas 2 and 3.
    void ventilationShares()
    {
        for (const char* k : {"AirHeatingCircuitNonRes", "AirHeatingCircuitRes", "AirCoolingCircuit"}) {
            const QString circuitKind = QString::fromLatin1(k);
            // The schema is asked first, so a circuit kind it does not define is passed over
            // before the building is asked for its list.
            if (!b.schema().kind(circuitKind))
                continue;
            const bool heating = circuitKind.startsWith(QLatin1String("AirHeating"));
            for (const auto& c : b.list(circuitKind))
                for (const KernelObject* e : itemsOf(*c, QStringLiteral("Emissions")))
                    for (const wb::kernel::ZoneShare& s : e->zoneShares()) {
                        if (s.share <= 0)
                            continue;
                        if (heating) {
                            airHeated.insert(s.zone);
                            // A zone served by several emissions adds up its shares: 0.4 and 0.3
                            // give 0.7. The sum is not limited here but where it is used.
                            airHeatShare[s.zone] += double(s.share);
                        } else {
                            airCooled.insert(s.zone);
                        }
                    }
        }
    }

    // ---- walk 1
    void walkZones(MemTable& zones)
    {
        const TZoneRule* rule = nullptr;
        for (const TZoneRule& z : kZoneRules)
            if (z.area == a && forKind(z.kind, kind))
                rule = &z;
        const int idField = zones.fieldIndex(QStringLiteral("ID")), nameField = zones.fieldIndex(QStringLiteral("Bezeichnung"));
        for (zones.first(); !zones.eof(); zones.next()) {
            const int id = idField < 0 || zones.field(idField).isNull() ? 0 : zones.field(idField).asInteger();
            if (id < 4)
                continue; // the boundary pseudo-zones have no kernel zone
            // Not guarded: a zone row from ID 4 upwards without its kernel object "z_" + ID ends
            // the build with the kernel's error.
            const KernelObject& z = found(b.object(QStringLiteral("z_") + QString::number(id)));
            const bool ventilated = airHeated.contains(z.name()) || airCooled.contains(z.name());
            // Capped at 1 so that the rest, 1 − share, cannot become negative: summed shares of
            // 0.7 and 0.5 count as 1.0, not 1.2. A zone that is only air-cooled gets 0.
            const double share = ventilated ? std::min(1.0, airHeatShare.value(z.name(), 0.0)) : 0.0;
            // Read before the decision to draw, because area 1 decides by this very value. A zone
            // that ends up without a box must therefore still have the quantity.
            double v1 = quantity(z, rule->value1);
            // With a demand of 10000 and a share of 0.3, a residential zone shows 3000 in area 2
            // and 7000 in area 3, so the two diagrams together account for the whole demand.
            if (rule->share > 0)
                v1 *= share;
            else if (rule->share < 0)
                v1 *= 1 - share;
            const QString line1 = text(rule->line1, v1);
            const QString line2 = rule->value2 ? text(rule->line2, quantity(z, rule->value2)) : QString::fromUtf8(rule->line2);
            bool drawn = false;
            // Residential zones always appear in area 2, even with a share of 0; in
            // non-residential projects only the ventilated ones do.
            switch (a) {
            case 1: drawn = v1 > 0.01; break;
            case 2: drawn = kind == kRes || ventilated; break;
            case 3: drawn = z.getBool(QStringLiteral("Heated")); break;
            default: drawn = z.getBool(QStringLiteral("Cooled")); break;
            }
            if (!drawn)
                continue;
            TEntryBin& box = AddPlantBin(m.Columns[2], id, QStringLiteral("Zone:"),
                                         nameField < 0 ? QString() : zones.field(nameField).asString(), line1, line2);
            box.Colour = kZoneColour;
            // The non-residential entry of area 2 has q false and leaves both values at 0; the
            // links of that area carry no labels that would need them.
            box.LinkValue = box.OwnValue = rule->q ? v1 : 0.0;
        }
    }

    // ---- walk 2, A
    void unitBox(const TRow& r)
    {
        const TUnitRule* rule = nullptr;
        for (const TUnitRule& u : kUnitRules)
            if (u.area == a && forKind(u.kind, kind))
                rule = &u;
        const QString n = QString::number(r.ID);
        const KernelObject* unit = nullptr;
        const KernelObject* dist = nullptr;
        QString line1, line2;
        double own = 0;
        // An empty prefix leaves unit null, and the box and its lines are then added without
        // values. Otherwise both the unit and its distribution must exist, because in() raises and
        // nothing here catches it.
        if (*rule->unit) {
            unit = &in(b, QString::fromLatin1(rule->unit) + n);
            if (*rule->dist)
                dist = &in(*unit, QString::fromLatin1(rule->dist) + n);
            own = quantity(*unit, rule->value1);
            line1 = text(rule->line1, own);
            if (rule->value2)
                line2 = text(rule->line2, quantity(*unit, rule->value2));
        }
        // The lines have to follow before another box enters this column, since AddPlantSubEntry()
        // expects the last box. The same holds in circuitBox().
        TEntryBin& box = AddPlantBin(m.Columns[0], r.ID, QStringLiteral("Erzeugungseiheit:"), r.Bezeichnung, line1, line2);
        box.Colour = kAreaColour[a];
        box.OwnValue = a == 2 ? 0.0 : own;
        // Link labels are computed from the box a link ends at, and no link ends at a unit, so it
        // needs no link value.
        box.LinkValue = 0;
        for (const TRow& l : inner) {
            // Lines of Funktion 3 are the emissions; they are left out here and serve as the
            // source of the links from circuits to consumers.
            if (l.SBNr == r.ID && l.Funktion != 3) {
                const QString value = unit ? lineValue(unitLineRules(), l, unit, dist, nullptr, {}) : QString();
                AddPlantSubEntry(box, l.ID, functionName(l.Funktion), l.Bezeichnung, value);
            }
            // A heating generator that names this box in its UID is listed here as well. Its
            // kernel object sits in the heating unit given by its SBNr, so its value comes from
            // servingGeneratorValue() and not from this box's unit.
            if (l.Typ == 3 && l.Funktion == 6 && l.UID == r.ID && contains(kServingGenerators, l.SubTyp))
                AddPlantSubEntry(box, l.ID, QStringLiteral("Erzeugung"), l.Bezeichnung, servingGeneratorValue(l));
        }
    }

    // The generators of unit whose name after the first "_" (at most 20 characters) is the row
    // ID; each match writes the text, the last one wins.
    QString generatorValue(const KernelObject& unit, const TRow& l, const char* format, const char* value)
    {
        QString out;
        const QString id = QString::number(l.ID);
        for (const KernelObject* g : itemsOf(unit, QStringLiteral("Generators"))) {
            const QString& name = g->name();
            // The name is cut after its first underscore: "x_12" matches row 12, while "x_a_12"
            // leaves "a_12" and does not. Without an underscore, indexOf() gives −1 and the whole
            // name is compared.
            if (name.mid(name.indexOf(u'_') + 1).left(20) != id)
                continue;
            found(*g);
            out = text(format, quantity(*g, value));
        }
        return out;
    }

    // Looks for the generator in the heating unit and not in the hot-water unit it is listed
    // under. A heating unit that does not exist, or a generator without the quantity, gives an
    // empty text, and the line is still drawn.
    QString servingGeneratorValue(const TRow& l)
    {
        QString out;
        try {
            const KernelObject* unit = tryIn(b, QStringLiteral("unitH_") + QString::number(l.SBNr));
            if (unit)
                out = generatorValue(*unit, l, "Qw,outg = %.0n kWh/a", l.SubTyp == 5 ? kCoveredW : kCovered);
        } catch (const EKernelException&) {
            // guarded: the text as far as it was written
        }
        return out;
    }

    // The value text of a line by the first rule that matches it; guarded.
    QString lineValue(const std::vector<TLineRule>& rules, const TRow& l, const KernelObject* unit, const KernelObject* dist,
                      const KernelObject* circuit, const QHash<QString, const KernelObject*>& circuits)
    {
        // The search stops at the first match, which makes the order of the line rules
        // significant. A line without a rule returns an empty text before any kernel object is
        // touched.
        const TLineRule* rule = nullptr;
        for (const TLineRule& x : rules)
            if (x.area == a && forKind(x.kind, kind) && x.funktion == l.Funktion && contains(x.subTypes, l.SubTyp)) {
                rule = &x;
                break;
            }
        if (!rule)
            return {};
        QString out;
        try {
            for (const TFind& f : rule->finds) {
                const QString where = QString::fromLatin1(f.in);
                // Generators are found by comparing names in the unit's list and not by prefix, so
                // this find ends the search whether or not one matched.
                if (where == QLatin1String("gen")) {
                    if (unit)
                        out = generatorValue(*unit, l, rule->text, rule->value);
                    break;
                }
                // Removing the five characters of "circ:" leaves the prefix, such as "circHAC_",
                // under which circuitBox() stored the circuit. An owner that is null or was not
                // stored is skipped and the next find is tried.
                const KernelObject* owner = where == QLatin1String("dist")   ? dist
                                            : where == QLatin1String("unit") ? unit
                                            : where == QLatin1String("circ") ? circuit
                                                                             : circuits.value(where.mid(5), nullptr);
                if (!owner)
                    continue;
                // For a row with SubTyp 2 and ID 31, "emisH%k_" becomes "emisH2_" and the object
                // sought is "emisH2_31".
                QString prefix = QString::fromLatin1(f.prefix);
                prefix.replace(QStringLiteral("%k"), QString::number(l.SubTyp));
                const KernelObject* o = tryIn(*owner, prefix + QString::number(f.number == 'U' ? l.UID : l.ID));
                if (!o)
                    continue;
                out = text(rule->text, quantity(*o, rule->value));
                // The first object that exists decides. If its quantity raises, the later finds
                // are not tried and the value stays blank.
                break;
            }
        } catch (const EKernelException&) {
            // guarded: the text as far as it was written
        }
        return out;
    }

    // ---- walk 2, B
    void circuitBox(const TRow& r)
    {
        const TCircuitRule* rule = nullptr;
        for (const TCircuitRule& c : circuitRules())
            if (c.area == a && forKind(c.kind, kind))
                rule = &c;
        const QString n = QString::number(r.ID);
        const KernelObject* circuit = nullptr;
        const KernelObject* dist = nullptr;
        const TCircuitName* name = nullptr;
        QHash<QString, const KernelObject*> byPrefix;
        // The loop runs on after the first hit, because a line rule may ask for a circuit of
        // another prefix than the one that labels the box.
        for (const TCircuitName& c : rule->names) {
            const QString prefix = QString::fromLatin1(c.circuit);
            if (const KernelObject* o = tryIn(b, prefix + n)) {
                byPrefix.insert(prefix, o);
                if (!circuit) {
                    circuit = o;
                    name = &c;
                }
            }
        }
        QString line1, line2;
        double link = 0;
        if (circuit) {
            try {
                // Looked up with tryIn(), so a missing distribution only blanks the lines that
                // depend on it, and the texts of the box are still written.
                if (*name->dist)
                    dist = tryIn(*circuit, QString::fromLatin1(name->dist) + n);
                line1 = text(name->line1, quantity(*circuit, kCircuitB));
                const double in = quantity(*circuit, kCircuitIn);
                if (*name->line2)
                    line2 = text(name->line2, in);
                link = in;
            } catch (const EKernelException&) {
                // guarded: the texts as far as they were written
            }
        }
        TEntryBin& box = AddPlantBin(m.Columns[1], r.ID, QStringLiteral("Kreis:"), r.Bezeichnung, line1, line2);
        box.Colour = kAreaColour[a];
        box.LinkValue = link;
        // Unlike in a unit box, every Funktion is listed here, including the emissions. Without a
        // kernel circuit the lines appear with empty values.
        for (const TRow& l : inner)
            if (l.SBNr == r.ID)
                AddPlantSubEntry(box, l.ID, functionName(l.Funktion) + QLatin1Char(':'), l.Bezeichnung,
                                 circuit ? lineValue(circuitLineRules(), l, nullptr, dist, circuit, byPrefix) : QString());
    }

    // ---- walk 2, C and D
    void consumerBox(const TRow& r, const QString& caption, QRgb colour, const KernelObject* unit, const TConsumerRule* rule)
    {
        QString line1;
        double link = 0;
        if (unit && rule) {
            try {
                link = quantity(*unit, rule->value);
                line1 = text(rule->line1, link);
            } catch (const EKernelException&) {
                // Needed for the case that the quantity was read but its text failed: the links
                // must not show a number that the box does not.
                link = 0; // guarded
            }
        }
        TEntryBin& box = AddPlantBin(m.Columns[2], r.ID, caption, r.Bezeichnung, line1, QString());
        box.Colour = colour;
        box.LinkValue = link;
    }

    void airUnitBox(const TRow& r)
    {
        // An air-handling unit becomes a consumer only if some emission line of the drawn area
        // names it in its UID; otherwise its box would stand there without any circuit supplying
        // it.
        const auto serves = [&](const TRow& l) { return l.Typ == a && l.UID == r.ID && l.Funktion == 3; };
        if (std::none_of(inner.begin(), inner.end(), serves))
            return;
        const TConsumerRule* rule = nullptr;
        for (const TConsumerRule& c : kAirUnitRules)
            if (c.area == a && c.kind == kind)
                rule = &c;
        const KernelObject* unit = rule ? tryIn(b, QStringLiteral("unitAC_") + QString::number(r.ID)) : nullptr;
        consumerBox(r, QStringLiteral("Erzeugungseinheit RLT:"), kAreaColour[2], unit, rule);
    }

    void coolingUnitBox(const TRow& r)
    {
        // Two conditions must both hold: the cooling unit has a generator line of SubTyp 4, and
        // some emission line names the unit in its UID. Only then does it appear as a consumer of
        // heat in area 3.
        const auto heatDriven = [&](const TRow& l) { return l.Typ == 4 && l.SBNr == r.ID && l.Funktion == 6 && l.SubTyp == 4; };
        const auto serves = [&](const TRow& l) { return l.UID == r.ID && l.Funktion == 3; };
        if (std::none_of(inner.begin(), inner.end(), heatDriven) || std::none_of(inner.begin(), inner.end(), serves))
            return;
        static const TConsumerRule rule = {3, kNonRes, "Qc,f = %.0n kWh/a", kDrivingHeat};
        // Residential projects skip the lookup, so their box shows no driving heat and its links
        // have no label.
        const KernelObject* unit = kind == kNonRes ? tryIn(b, QStringLiteral("unitC_") + QString::number(r.ID)) : nullptr;
        consumerBox(r, QStringLiteral("Erzeugungseinheit Kälte:"), kAreaColour[4], unit, &rule);
    }

    // ---- walk 3
    TEntryBin* boxOf(int column, int id)
    {
        for (auto& x : m.Columns[std::size_t(column)].Bins)
            if (x->ID == id)
                return x.get();
        return nullptr;
    }

    // The percentage of the target's quantity: 40 of 2500 gives 1000. A target quantity of 0.0001
    // or less gives no label, so a target without a value does not get a "0" on its links.
    QString label(int percent, double linkValue) const
    {
        return linkValue > 0.0001 ? text("%.0n", percent * linkValue / 100) : QString();
    }

    void unitLinks(const TRow& r)
    {
        TEntryBin* unit = boxOf(0, r.ID);
        if (!unit)
            return;
        for (const TRow& l : inner) {
            // A circuit row can name up to three supplying units; it belongs to this one if any of
            // the three slots holds its ID.
            if (l.Typ != a || l.Funktion != 1 || (l.EEHID[0] != r.ID && l.EEHID[1] != r.ID && l.EEHID[2] != r.ID))
                continue;
            for (auto& c : m.Columns[1].Bins) {
                if (c->ID != l.ID)
                    continue;
                QString start;
                // One link is drawn per circuit box even when several slots name the unit, and the
                // last matching slot sets the label. A unit in the first slot with 60 percent of a
                // circuit needing 5000 is labelled 3000.
                for (int n = 0; n < 3; ++n)
                    if (l.EEHID[n] == r.ID && c->LinkValue > 0.0001)
                        start = label(l.EEHD[n], c->LinkValue);
                AddPlantOutput(*unit, *c, start, QString());
            }
        }
    }

    void circuitLinks(const TRow& r)
    {
        TEntryBin* circuit = boxOf(1, r.ID);
        if (!circuit)
            return;
        for (const TRow& l : inner) {
            if (l.Typ != a || l.Funktion != 3 || l.SBNr != r.ID)
                continue;
            // The first matching rule decides which field names the target. A SubTyp without a
            // rule leaves the emission as a line in the circuit box but draws no link.
            const TLinkRule* rule = nullptr;
            for (const TLinkRule& x : linkRules())
                if (x.area == a && contains(x.subTypes, l.SubTyp)) {
                    rule = &x;
                    break;
                }
            if (!rule)
                continue;
            // The label is the row's UDeckung percentage of the consumer's own LinkValue: 50
            // percent of a zone needing 8000 gives 4000. A zone that was not drawn has no box
            // here, so its emission produces no link.
            for (auto& k : m.Columns[2].Bins)
                if ((rule->byUnit ? l.UID : l.Zone) == k->ID)
                    AddPlantOutput(*circuit, *k, rule->labelled ? label(l.UDeckung, k->LinkValue) : QString(), QString());
        }
    }
};

} // namespace

// The area is checked first because it selects the rules and indexes the colour table, both of
// which only cover 1 to 4. Boxes are appended, so the model should arrive empty. A completed build
// leaves the cursors of all three tables at their end.
void BuildPlantDiagram(TPlantDiagramModel& model, int area, const TPlantDiagramSource& source, wb::kernel::CurrentKernelObjects& current)
{
    if (area < 1 || area > 4)
        rangeError();
    if (!source.Zones || !source.Rows || !source.Lookup || !source.Building)
        throw EInternException(QStringLiteral("Anlagen-Diagramm: Tabellen oder Gebäude fehlen."));
    TBuilder(model, area, source, current).run(*source.Zones, *source.Rows, *source.Lookup);
}

// Only gathers what a build needs and reads no rows. The address of the building is stored, so the
// building must outlive the returned source.
TPlantDiagramSource PlantDiagramSourceOf(wb::project::TPrjTables2& tables, const KernelBuilding& building, int projectKind,
                                         bool thousands)
{
    TPlantDiagramSource src;
    src.ProjectKind = projectKind;
    src.Zones = tables.CalcZonenTabelle;
    src.Rows = tables.CalcEnergieTabelle;
    src.Lookup = tables.EnergieLookup;
    src.Building = &building;
    src.Thousands = thousands;
    return src;
}

// For callers without a holder of their own: the build then changes the shared current kernel
// objects.
void BuildPlantDiagram(TPlantDiagramModel& model, int area, const TPlantDiagramSource& source)
{
    BuildPlantDiagram(model, area, source, wb::kernel::currentKernelObjects());
}

// Carries one diagram from the project to the picture file. Each missing prerequisite raises its
// own error before the model is built, and a normal return means that the new picture was written.
void DrawPlantDiagram(wb::project::IReportProject& project, int area, int variant, const QString& folder, bool thousands)
{
    if (area < 1 || area > 4 || variant < 0 || variant > 29)
        rangeError();
    // a failed diagram must never leave an earlier picture for the caller to insert
    QFile::remove(QDir(folder).filePath(QStringLiteral("temp.png")));
    const wb::project::IReportPart18599* part = project.PartWG() ? project.PartWG() : project.PartNWG();
    if (!part)
        throw EKernelException(QStringLiteral("Kernel: das Projekt hat keine Berechnung nach DIN V 18599."));
    // The index relies on the range check of variant at the top. A variant that was never
    // calculated has no building and is reported here, before its tables are requested.
    const auto& building = part->KernelVariants()[variant].Building;
    if (!building)
        throw EKernelException(QStringLiteral("Kernel: zur Variante %1 gibt es kein berechnetes Gebäude.").arg(variant));
    wb::project::TPrjTables2* tables = project.VariantTables(variant);
    if (!tables)
        throw EInternException(QStringLiteral("Anlagen-Diagramm: die Variante %1 hat keine Tabellen.").arg(variant));
    // The boxes belong to this local model and the links point into it, so it has to live until
    // the picture is drawn.
    TPlantDiagramModel model;
    BuildPlantDiagram(model, area, PlantDiagramSourceOf(*tables, *building, project.ProjectKind(), thousands));
    if (!DrawPlantDiagramPicture(model, area, folder))
        throw EGUIException(QStringLiteral("Das Anlagen-Diagramm kann nicht nach \"%1\" geschrieben werden.")
                                .arg(QDir(folder).filePath(QStringLiteral("temp.png"))));
}

} // namespace wb::report
