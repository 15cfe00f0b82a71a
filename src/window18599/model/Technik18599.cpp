/*
 * Turns building-services rows and their catalogue into plain data that a page can show: selector
 * texts, filters, the state of one row, two trees and a zone list. A row is identified by Typ,
 * Funktion and SubTyp; the first two give the page name, and all three together give the key under
 * which the catalogue is searched. The trees are built from a single pass over the table, which is
 * copied into local rows and then linked by ID. Nothing is kept between calls, but reading moves
 * the cursor of the table passed in.
 */
#include "window18599/model/Technik18599.h"

#include "kernel18599/transfer/TransferTables.h"
#include "shell/data/MemTable.h"

#include <QLocale>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace wb::window18599 {

using wb::shell::MemTable;
using C = TTechnikControl;
namespace tr = wb::kernel::transfer;

namespace {

const QString kID = QStringLiteral("ID");

// A missing column and a null value both read as 0, so callers treat 0 as not set.
int fint(MemTable& t, const char* f)
{
    const wb::shell::Field x = t.findField(QString::fromLatin1(f));
    return x.isValid() && !x.isNull() ? x.asInteger() : 0;
}

QString ftext(MemTable& t, const QString& f)
{
    const wb::shell::Field x = t.findField(f);
    return x.isValid() && !x.isNull() ? x.asString() : QString();
}

// Which fixed controls a family shows, by Typ, Funktion and the SubTyp values (empty: every one).
struct TControlRow {
    int typ, funktion;
    std::initializer_list<int> subTyps;
    std::initializer_list<TTechnikControl> controls;
};

// Fuel generators choose their carrier; heat pumps carry their own performance data; generators
// that serve a hot-water unit name it.
const TControlRow kControls[] = {
    // hot water
    {1, 1, {}, {C::Coverage, C::Geometry}},
    {1, 3, {}, {C::Zone, C::UDeckung}},
    {1, 4, {1, 2, 3}, {C::ZoneList}},
    {1, 5, {}, {C::Zone, C::Baujahr}},
    {1, 6, {1}, {C::Zone, C::UID, C::Baujahr}},
    {1, 6, {2, 4}, {C::Zone, C::Baujahr}},
    {1, 6, {3, 5, 6, 7, 8, 9, 10, 11}, {C::Zone, C::Energie, C::Baujahr}},
    {1, 6, {12, 13, 14}, {C::Zone, C::Baujahr, C::WPData}},
    // ventilation
    {2, 1, {}, {C::Coverage}},
    {2, 2, {}, {C::Baujahr}},
    {2, 3, {}, {C::Zone, C::UDeckung}},
    {2, 4, {1, 2, 3, 4}, {C::ZoneList}},
    {2, 6, {2}, {C::Energie}},
    // heating
    {3, 1, {1}, {C::Coverage, C::Geometry}},
    {3, 1, {2, 3}, {C::Coverage}},
    {3, 3, {}, {C::Zone, C::UDeckung}},
    {3, 4, {1, 2, 3}, {C::ZoneList}},
    {3, 5, {}, {C::Zone, C::Baujahr}},
    {3, 6, {1, 2, 3, 4, 11, 12, 13, 14, 17, 18}, {C::Zone, C::Energie, C::Baujahr}},
    {3, 6, {5}, {C::UID, C::Baujahr}},
    {3, 6, {6}, {C::Zone, C::Baujahr}},
    {3, 6, {7, 24}, {C::Zone, C::UID, C::Energie, C::Baujahr}},
    {3, 6, {8, 9, 10, 19, 20, 21, 22}, {C::Zone, C::UID, C::Baujahr, C::WPData}},
    {3, 6, {15, 16, 23}, {C::Zone, C::UID, C::Energie, C::Baujahr, C::WPData}},
    // cooling
    {4, 1, {}, {C::Coverage}},
    {4, 3, {}, {C::Zone, C::UDeckung}},
    {4, 4, {1, 2}, {C::Zone, C::ZoneList}},
    {4, 4, {3, 4}, {C::UID}},
    {4, 5, {}, {C::Zone}},
    {4, 6, {}, {C::Baujahr}},
};

QString de(double v, int decimals)
{
    return QLocale(QLocale::German).toString(v, 'f', std::max(0, decimals));
}

// Builds a catalogue column name for parameter n: 3 and "Min" give "W3Min".
QString param(int n, const char* what)
{
    return QStringLiteral("W%1%2").arg(n).arg(QString::fromLatin1(what));
}

} // namespace

// The order is fixed: the item at index i stands for Typ i + 1.
QStringList TechnikTypItems(int kind)
{
    return {QStringLiteral("TW"), kind == 2 ? QStringLiteral("RLT") : QStringLiteral("L"), QStringLiteral("H"),
            QStringLiteral("K"), QStringLiteral("Reg")};
}

QStringList TechnikFunktionItems()
{
    return {QStringLiteral("Kreis"),      QStringLiteral("Erzeugungseinheit"), QStringLiteral("Übergabe"),
            QStringLiteral("Verteilung"), QStringLiteral("Speicherung"),      QStringLiteral("Erzeugung")};
}

// The leading "(kein)" shifts the systems by one, so an item's index equals its Typ.
// TechnikFilterText relies on this.
QStringList TechnikFilterItems(int kind)
{
    return QStringList{QStringLiteral("(kein)")} + TechnikTypItems(kind);
}

// An index outside 1..5, such as -1 for no selection, gives an empty filter just like "(kein)".
QString TechnikFilterText(int index)
{
    return index >= 1 && index <= 5 ? QStringLiteral("Typ=%1").arg(index) : QString();
}

// Kinds other than 2 are treated as residential. Kind 2 with Typ 3 and Funktion 6 gives "bForNWG=1
// and Typ=3 and Funktion=6".
QString TechnikLookupFilter(int kind, int typ, int funktion)
{
    return (kind == 2 ? QStringLiteral("bForNWG=1 and ") : QStringLiteral("bForWG=1 and "))
           + QStringLiteral("Typ=%1 and Funktion=%2").arg(typ).arg(funktion);
}

QString TechnikPageName(int typ, int funktion)
{
    if (typ < 1 || typ > 5 || funktion < 1 || funktion > 6)
        return QStringLiteral("00");
    return tr::TypKuerzel(typ) + tr::FunktionKuerzel(funktion);
}

std::vector<TTechnikControl> TechnikFixedControls(int typ, int funktion, int subTyp)
{
    std::vector<TTechnikControl> out{C::Bezeichnung};
    // The first row that fits ends the search, so the SubTyp lists of one Typ and Funktion must
    // not overlap. For 3, 6, 7 the result is Bezeichnung, Zone, UID, Energie, Baujahr; Typ 5 has
    // no row and keeps Bezeichnung alone.
    for (const TControlRow& r : kControls) {
        if (r.typ != typ || r.funktion != funktion)
            continue;
        if (r.subTyps.size() && std::find(r.subTyps.begin(), r.subTyps.end(), subTyp) == r.subTyps.end())
            continue;
        out.insert(out.end(), r.controls.begin(), r.controls.end());
        break;
    }
    return out;
}

QStringList TechnikControlFields(TTechnikControl c)
{
    switch (c) {
    case C::Bezeichnung: return {QStringLiteral("Bezeichnung")};
    case C::Zone: return {QStringLiteral("Zone")};
    case C::UID: return {QStringLiteral("UID")};
    case C::UDeckung: return {QStringLiteral("UDeckung")};
    case C::Coverage:
        return {QStringLiteral("EEH1ID"), QStringLiteral("EEH1D"), QStringLiteral("EEH2ID"),
                QStringLiteral("EEH2D"),  QStringLiteral("EEH3ID"), QStringLiteral("EEH3D")};
    case C::Energie: return {QStringLiteral("Energie")};
    case C::Baujahr: return {QStringLiteral("Baujahr")};
    case C::Geometry:
        return {QStringLiteral("UseGeometry"), QStringLiteral("L"), QStringLiteral("B"), QStringLiteral("hg"),
                QStringLiteral("ng"), QStringLiteral("Angf")};
    case C::ZoneList: return {QStringLiteral("ZoneList")};
    case C::WPData: return {QStringLiteral("UseWPData"), QStringLiteral("WPData")};
    }
    return {};
}

// Page, filter and controls are set before the catalogue is consulted, so they are filled even
// when the kind is not found. In that case kindName stays empty and no position is used.
TTechnikRowState TechnikRowState(MemTable& catalogue, int kind, int typ, int funktion, int subTyp,
                                 const wb::kernel::KernelComponentResults* results)
{
    TTechnikRowState s;
    s.page = TechnikPageName(typ, funktion);
    s.lookupFilter = TechnikLookupFilter(kind, typ, funktion);
    s.controls = TechnikFixedControls(typ, funktion, subTyp);
    if (s.page == u"00")
        return s;
    const QString key = tr::TypKuerzel(typ) + tr::FunktionKuerzel(funktion) + QString::number(subTyp);
    if (!catalogue.active() || !catalogue.locate(QStringLiteral("Name"), key, {.caseInsensitive = true}))
        return s;
    // A kind that the catalogue holds but does not offer for this project kind is handled like an
    // unknown one.
    const bool offered = catalogue.fieldByName(kind == 2 ? QStringLiteral("bForNWG") : QStringLiteral("bForWG")).asBoolean();
    if (!offered)
        return s;
    s.kindName = key;
    s.kindText = ftext(catalogue, QStringLiteral("Text"));
    s.globalHint = ftext(catalogue, QStringLiteral("GlobalHint"));
    s.inputPage = ftext(catalogue, QStringLiteral("DataPage"));
    s.comboData = ftext(catalogue, QStringLiteral("ComboData"));
    s.etr = ftext(catalogue, QStringLiteral("ETR"));
    const wb::shell::Field useE = catalogue.findField(QStringLiteral("UseE"));
    s.useE = useE.isValid() && !useE.isNull() && useE.asBoolean();
    // Values of a component that has not been calculated are not shown; kernelValue then stays
    // blank.
    const bool shown = results && results->calculated;
    for (int n = 1; n <= 12; ++n) {
        // Pos n says where parameter n is displayed. Empty or non-numeric text reads as 0 and
        // leaves the parameter out.
        const int pos = ftext(catalogue, QStringLiteral("Pos%1").arg(n)).toInt();
        if (pos < 1 || pos > 12)
            continue;
        TTechnikPosition& p = s.positions[std::size_t(pos - 1)]; // a later parameter on one position wins
        // Limits are only written when present, so without this reset those of an earlier
        // parameter on the same position would remain.
        p = {};
        p.used = true;
        p.parameter = n;
        const QString unit = ftext(catalogue, param(n, "Einh"));
        QString label = ftext(catalogue, QStringLiteral("Label%1").arg(n));
        if (label.isEmpty())
            label = ftext(catalogue, param(n, "text"));
        p.label = unit.isEmpty() ? label : label + QStringLiteral(" [") + unit + u']';
        QString hint = ftext(catalogue, QStringLiteral("Hint%1").arg(n));
        if (hint.isEmpty())
            hint = ftext(catalogue, param(n, "text"));
        p.hint = unit.isEmpty() ? hint : hint + QStringLiteral("\r\nEinheit: ") + unit;
        p.decimals = ftext(catalogue, QStringLiteral("Prec%1").arg(n)).toInt();
        const wb::shell::Field lo = catalogue.findField(param(n, "Min"));
        const wb::shell::Field hi = catalogue.findField(param(n, "Max"));
        // Null or empty text leaves the variant null, which means no limit and differs from a
        // limit of 0.
        if (lo.isValid() && !lo.isNull() && !lo.asString().isEmpty())
            p.minimum = lo.asFloat();
        if (hi.isValid() && !hi.isNull() && !hi.asString().isEmpty())
            p.maximum = hi.asFloat();
        // The kernel's values are ordered by parameter, not by position: parameter 3 shown on
        // position 1 reads values[2].
        if (shown)
            p.kernelValue = de(results->values[std::size_t(n - 1)], p.decimals);
    }
    return s;
}

TTechnikTrees BuildETree(MemTable& energie)
{
    struct Row {
        int id, typ, funktion, subTyp, sbnr;
        QString name;
        std::array<std::pair<int, double>, 3> cover{};
    };
    std::vector<Row> rows;
    if (energie.active())
        for (energie.first(); !energie.eof(); energie.next()) {
            Row r{fint(energie, "ID"), fint(energie, "Typ"), fint(energie, "Funktion"), fint(energie, "SubTyp"),
                  fint(energie, "SBNr"), ftext(energie, QStringLiteral("Bezeichnung"))};
            // Each slot holds a unit's ID and its share. Missing fields give 0 for the ID, which
            // the circuit tree below skips.
            for (int i = 0; i < 3; ++i) {
                const wb::shell::Field idf = energie.findField(QStringLiteral("EEH%1ID").arg(i + 1));
                const wb::shell::Field df = energie.findField(QStringLiteral("EEH%1D").arg(i + 1));
                r.cover[std::size_t(i)] = {idf.isValid() && !idf.isNull() ? idf.asInteger() : 0,
                                           df.isValid() && !df.isNull() ? df.asFloat() : 0.0};
            }
            rows.push_back(std::move(r));
        }
    // The map points into rows, so rows must not grow or be reordered from here on. With duplicate
    // IDs the first row is the one found.
    std::map<int, const Row*> byId;
    for (const Row& r : rows)
        byId.emplace(r.id, &r);

    // Data carries the row's ID, which the loop over the finished circuits reads back to find the
    // row again.
    const auto node = [](const Row& r) {
        TTreeNode n{r.name};
        n.Cells[QStringLiteral("Typ")] = tr::TypKuerzel(r.typ) + tr::FunktionKuerzel(r.funktion) + QString::number(r.subTyp);
        n.Cells[QStringLiteral("5")] = QString::number(r.id);
        n.Data = r.id;
        return n;
    };
    // The rows hanging under a circuit or unit (their SBNr is its ID), with what hangs under them.
    std::function<std::vector<TTreeNode>(int, int)> children = [&](int parent, int depth) {
        std::vector<TTreeNode> out;
        if (depth > 8) // a cycle of SBNr references
            return out;
        // A row naming itself as parent is skipped. Circuits and units are never nested through
        // SBNr; they are joined through the cover slots only.
        for (const Row& r : rows)
            if (r.sbnr == parent && r.id != parent && r.funktion != 1 && r.funktion != 2) {
                TTreeNode n = node(r);
                n.Children = children(r.id, depth + 1);
                out.push_back(std::move(n));
            }
        return out;
    };
    const auto share = [](double d) { return de(d, 0) + QStringLiteral(" %"); };

    TTechnikTrees t;
    std::set<int> placed; // rows that hang under a circuit or a unit
    for (const Row& r : rows)
        if (r.funktion == 1 || r.funktion == 2)
            placed.insert(r.id);
    for (const Row& r : rows) {
        if (r.funktion == 1 || r.funktion == 2)
            continue;
        // walk up the SBNr chain to a circuit or unit
        const Row* p = &r;
        // Nine steps up match the nine levels that children builds below a root (depth 0 to 8). A
        // row lying deeper therefore counts as not placed and is shown at top level instead of
        // disappearing.
        for (int depth = 0; p && depth < 9; ++depth) {
            auto it = byId.find(p->sbnr);
            // A missing parent or a row that is its own parent ends the walk without placing the
            // row.
            p = it == byId.end() || it->second == p ? nullptr : it->second;
            if (p && (p->funktion == 1 || p->funktion == 2)) {
                placed.insert(r.id);
                break;
            }
        }
    }
    for (const Row& c : rows) {
        if (c.funktion != 1)
            continue;
        TTreeNode n = node(c);
        n.Children = children(c.id, 0);
        // Covering units follow the circuit's own rows, in slot order. A slot counts only if its
        // ID is positive and belongs to a row with Funktion 2.
        for (const auto& [unit, d] : c.cover) {
            auto it = byId.find(unit);
            if (unit <= 0 || it == byId.end() || it->second->funktion != 2)
                continue;
            // The unit brings its own rows along but not the circuits it covers, so the two trees
            // do not nest into each other endlessly.
            TTreeNode u = node(*it->second);
            u.Cells[QStringLiteral("Anteil")] = share(d);
            u.Children = children(unit, 0);
            n.Children.push_back(std::move(u));
        }
        t.circuits.push_back(std::move(n));
    }
    for (const Row& u : rows) {
        if (u.funktion != 2)
            continue;
        TTreeNode n = node(u);
        n.Children = children(u.id, 0);
        bool covers = false;
        // The link is stored on the circuit's side only, so finding what a unit covers means
        // searching the slots of every circuit.
        for (const Row& c : rows) {
            if (c.funktion != 1)
                continue;
            for (const auto& [unit, d] : c.cover)
                if (unit == u.id) {
                    TTreeNode cn = node(c);
                    cn.Cells[QStringLiteral("Anteil")] = share(d);
                    cn.Children = children(c.id, 0);
                    n.Children.push_back(std::move(cn));
                    covers = true;
                }
        }
        // The node is copied here because it may still be moved into the circuit tree below.
        t.units.push_back(n);
        if (!covers) // a unit covering no circuit shows in the circuit tree too
            t.circuits.push_back(std::move(n));
    }
    // circuits no unit covers show in the unit tree too
    for (const TTreeNode& c : std::vector<TTreeNode>(t.circuits)) {
        const int id = c.Data.toInt();
        const Row* r = byId.count(id) ? byId[id] : nullptr;
        // The circuit tree also holds units that cover nothing by now; they are already in the
        // unit tree and must not be added twice.
        if (!r || r->funktion != 1)
            continue;
        // The same conditions as for the slots above: a slot naming an unknown ID or a row that is
        // no unit does not make the circuit covered.
        const bool covered = std::any_of(r->cover.begin(), r->cover.end(), [&](const auto& cv) {
            auto it = byId.find(cv.first);
            return cv.first > 0 && it != byId.end() && it->second->funktion == 2;
        });
        if (!covered)
            t.units.push_back(c);
    }
    // What reached no circuit or unit is appended after the regular nodes of both trees, grey and
    // with its own rows below it, so that no row is lost from view.
    for (const Row& r : rows)
        if (!placed.count(r.id)) {
            TTreeNode n = node(r);
            n.Text += QStringLiteral(" (ohne Zuordnung)");
            n.Grey = true;
            n.Children = children(r.id, 0);
            t.circuits.push_back(n);
            t.units.push_back(std::move(n));
        }
    return t;
}

std::vector<TZoneListItem> FillZoneList(MemTable& zones)
{
    std::vector<TZoneListItem> out{{QStringLiteral("Beheizt (extern)"), 1}, {QStringLiteral("Unbeheizt (extern)"), 2}};
    std::vector<TZoneListItem> real;
    if (zones.active())
        for (zones.first(); !zones.eof(); zones.next()) {
            const int id = fint(zones, "ID");
            // Rows with an ID below 4 are left out, and the two external entries come first
            // regardless of the table. IDs 7, 2 and 4 give the tags 1, 2, 4, 7; an inactive table
            // gives 1 and 2 alone.
            if (id >= 4)
                real.push_back({ftext(zones, QStringLiteral("Bezeichnung")), id});
        }
    std::stable_sort(real.begin(), real.end(), [](const auto& a, const auto& b) { return a.tag < b.tag; });
    out.insert(out.end(), real.begin(), real.end());
    return out;
}

// No tags give an empty text, not a lone ";". The closing ";" is required, because ZoneListTags
// ignores whatever follows the last one.
QString ZoneListText(const QList<int>& tags)
{
    if (tags.isEmpty())
        return {};
    QString s = QStringLiteral(";");
    for (int t : tags)
        s += QString::number(t) + u';';
    return s;
}

QList<int> ZoneListTags(const QString& text)
{
    // the leading ";" is dropped and a part after the last ";" does not count, as the transfer reads it
    QList<int> out;
    // The first character is dropped without being looked at, so the text has to begin with ";".
    const QString rest = text.mid(1);
    const qsizetype last = rest.lastIndexOf(u';');
    if (last < 0)
        return out;
    // ";1;5;" is cut to "1;5" and gives 1 and 5, while ";1;5" without the closing ";" gives only
    // 1. Parts that are not whole numbers are passed over.
    for (const QString& part : rest.left(last).split(u';')) {
        bool ok = false;
        const int v = part.trimmed().toInt(&ok);
        if (ok)
            out << v;
    }
    return out;
}

} // namespace wb::window18599
