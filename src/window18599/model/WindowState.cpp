/*
 * Works out what the window has to show for the current record and hands it back as data: a
 * TViewState with texts, enabled and visible flags, marks and blue labels keyed by control name,
 * or a list of tree nodes. TabelleAfterScroll is the entry for a record change; it gathers the
 * label colours, the rules of the table kind and then either the comparison with the master data
 * or, for variant 0, the list of differing variants. Which controls and fields belong together
 * comes from tables (kPages, compareCatalogue, labelTable), filtered by tag and by project kind.
 * The lookups move table cursors, so the order of locate and compare matters throughout. The tree
 * builders read the Calc tables of the current variant and return an empty list when it has none.
 */
#include "window18599/model/WindowState.h"

#include "project/model/RecordHelpers.h"
#include "shell/base/Exceptions.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QScopeGuard>
#include <cmath>

namespace wb::window18599 {

using namespace wb::project;
using wb::shell::Field;

namespace {

const QString kID = QStringLiteral("ID");

// The page controls and texts of a table kind.
struct TPage {
    int Tag;
    // Empty in the row of tag 4, which has no info label; an empty name must not be used as a key
    // of Texts.
    const char* Info;
    const char* Button;
    const char* Heading;
    const char* List;
    // Ends with its own separator, because masterView appends it directly to the variant name,
    // giving for example "Variante 1 (Zone fehlt); ".
    const char* Suffix;
    const char* Unchanged;
    const char* Changed;
    const char* Missing;
};

// There is one row for every tag from 1 to 10. variantView and masterView rely on this and
// dereference the result of page() without a test, so a new tag accepted by handled() needs a row
// here as well.
const TPage kPages[] = {
    {1, "lblZonenInfo", "btnZoneSync", "lblZonenSynchron", "lblZonenVari", " (Zone fehlt); ",
     "Diese Zone ist gegenüber den Stammdaten unverändert.", "Diese Zone ist gegenüber den Stammdaten verändert.",
     "Diese Zone ist in den Stammdaten nicht vorhanden."},
    {9, "lblRoomInfo", "btnRoomSync", "lblRoomSynchron", "lblRoomVari", " (Raum fehlt); ",
     "Dieser Raum ist gegenüber den Stammdaten unverändert.", "Dieser Raum ist gegenüber den Stammdaten verändert.",
     "Diesr Raum ist in den Stammdaten nicht vorhanden."},
    {2, "lblFlaechenInfo", "btnBauteilSync", "lblFlaechenSynchron", "lblFlaechenVari", " (Bauteil fehlt); ",
     "Dieses Bauteil ist gegenüber den Stammdaten unverändert.", "Dieses Bauteil ist gegenüber den Stammdaten verändert.",
     "Dieses Bauteil ist in den Stammdaten nicht vorhanden."},
    {8, "lblAufbauInfo", "btnAufbauSync", "lblAufbauSynchron", "lblAufbauVari", " (Aufbau fehlt); ",
     "Dieser Bauteilaufbau ist gegenüber den Stammdaten unverändert.",
     "Dieser Bauteilaufbau ist gegenüber den Stammdaten verändert.",
     "Dieser Bauteilaufbau ist in den Stammdaten nicht vorhanden."},
    {3, "lblFensterInfo", "btnFensterSync", "lblFensterSynchron", "lblFensterVari", " (Fenster fehlt); ",
     "Dieses Fenster ist gegenüber den Stammdaten unverändert.", "Dieses Fenster ist gegenüber den Stammdaten verändert.",
     "Dieses Fenster ist in den Stammdaten nicht vorhanden."},
    {10, "lblFAufbauInfo", "btnFAufbauSync", "lblFAufbauSynchron", "lblFAufbauVari", " (Bauteil fehlt); ",
     "Dieser Fensteraufbau ist gegenüber den Stammdaten unverändert.",
     "Dieser Fensteraufbau ist gegenüber den Stammdaten verändert.",
     "Dieser Fensteraufbau ist in den Stammdaten nicht vorhanden."},
    {4, "", "btnEnergieSync", "lblEnergieSynchron", "lblEnergieVari", " (Anlage fehlt); ", "", "", ""},
    {5, "lblWBInfo", "btnWBSync", "lblWBSynchron", "lblWBVari", " (Wärmebrücke fehlt); ",
     "Diese Wärmebrücke ist gegenüber den Stammdaten unverändert.",
     "Diese Wärmebrücke ist gegenüber den Stammdaten verändert.",
     "Diese Wärmebrücke ist in den Stammdaten nicht vorhanden."},
    {7, "lblBeleuchtungInfo", "btnBeleuchtungSync", "lblBeleuchtungSynchron", "lblBeleuchtungVari",
     " (Beleuchtungsbereich fehlt); ", "Dieser Beleuchtungsbereich ist gegenüber den Stammdaten unverändert.",
     "Dieser Beleuchtungsbereich ist gegenüber den Stammdaten verändert.",
     "Dieser Beleuchtungsbereich ist in den Stammdaten nicht vorhanden."},
    {6, "lblRaumInfo", "btnRaumSync", "lblRaumSynchron", "lblRaumVari", " (Raum fehlt); ",
     "Dieser Raum ist gegenüber den Stammdaten unverändert.", "Dieser Raum ist gegenüber den Stammdaten verändert.",
     "Dieser Raum ist in den Stammdaten nicht vorhanden."},
};

// Gives nullptr for a tag without a row; the callers pass only tags that handled() has accepted.
const TPage* page(int tag)
{
    for (const TPage& p : kPages)
        if (p.Tag == tag)
            return &p;
    return nullptr;
}

QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

// Empty parts are dropped, so "a;;b" gives two names. In lists that are paired by position, an
// empty part therefore cannot hold a place open.
QStringList split(const char* s)
{
    return u8(s).split(u';', Qt::SkipEmptyParts);
}

int fint(MemTable& t, const char* f)
{
    return t.fieldByName(u8(f)).asInteger();
}

bool fbool(MemTable& t, const char* f)
{
    return t.fieldByName(u8(f)).asBoolean();
}

// Without a current record id becomes 0 and the result is false, so the caller can tell an empty
// table from a record that the master data lack.
bool currentId(MemTable& t, QVariant& id)
{
    if (!t.active() || t.isEmpty()) {
        id = 0;
        return false;
    }
    id = t.fieldByName(kID).value();
    return true;
}

// Compares two fields in the way the catalogue row demands. A rule without a comparison of its own
// counts as equal and so never produces a mark.
bool equalBy(TCompareRule rule, Field a, Field b)
{
    switch (rule) {
    case TCompareRule::Text: return a.asString() == b.asString();
    // The tolerance hides rounding differences: 1.3000 and 1.3005 count as equal, 1.300 and 1.302
    // do not.
    case TCompareRule::Number: return std::fabs(a.asFloat() - b.asFloat()) <= 0.001;
    case TCompareRule::Exact: return a.asFloat() == b.asFloat();
    case TCompareRule::Integer: return a.asLargeInt() == b.asLargeInt();
    case TCompareRule::Flag: return a.asBoolean() == b.asBoolean();
    default: return true;
    }
}

QString de1(double v)
{
    // The German locale also groups thousands, so 1234.5 becomes "1.234,5"; plain() below gives
    // "1234,5" for the same value.
    return QLocale(QLocale::German).toString(v, 'f', 1);
}

QString de2(double v)
{
    return QLocale(QLocale::German).toString(v, 'f', 2);
}

QString plain(double v, int decimals)
{
    // Only the decimal point is exchanged and no grouping is added. With 0 decimals the number is
    // rounded and has no comma at all.
    return QString::number(v, 'f', decimals).replace(u'.', u',');
}

// The position is the stored orientation code, so the order must not change: 0 is "hori.", 1 is
// "S", 5 is "W" and 9 is "keine".
const char* const kKuerzel[] = {"hori.", "S", "SO", "SW", "O", "W", "NW", "NO", "N", "keine"};

} // namespace

QString AusrichtungKuerzel(int code)
{
    // A code outside the list gives an empty string instead of reading past the array.
    return code >= 0 && code <= 9 ? u8(kKuerzel[code]) : QString();
}

TWindowState18599::TWindowState18599(TProjectModel& model, IStateWindow& window) : m_model(model), m_window(window) {}

bool TWindowState18599::handled(int tag) const
{
    if (tag < 1 || tag > 10)
        return false;
    // Tags 7 and 9 exist for project kind 2 alone; the other eight apply to every kind.
    return kind() == 2 || (tag != 7 && tag != 9);
}

// Puts every catalogue control of the tag into one state: false clears the marks before a
// comparison, true marks them all for a record that the master data do not have.
void TWindowState18599::resetLooks(int tag, TViewState& s, bool marked)
{
    // Kinds is a bit mask indexed by the project kind: kind 2 tests bit value 4, kind 3 tests 8.
    const int bit = 1 << kind();
    for (const TCompareRow& r : compareCatalogue())
        if (r.Tag == tag && (r.Kinds & bit))
            for (const QString& c : split(r.Controls))
                s.Marks[c] = {r.Look, marked};
}

// Expects both tables to stand on the records to be compared, which variantView ensures by
// locating the master record first. Its entries overwrite those that resetLooks has just written.
void TWindowState18599::compare(int tag, MemTable& master, MemTable& variant, TViewState& s)
{
    const int bit = 1 << kind();
    for (const TCompareRow& r : compareCatalogue()) {
        if (r.Tag != tag || !(r.Kinds & bit))
            continue;
        // These rows have no value to compare here. Their controls keep the cleared state from
        // resetLooks, and the flag of the Uw value is dealt with in the Uw branch.
        if (r.Rule == TCompareRule::ResetOnly || r.Rule == TCompareRule::UwFlag)
            continue;
        // The Uw value has two sources, chosen by "UseStandardUw". If the records choose
        // differently, both controls are marked; if neither has the flag, their own "Uw" fields
        // are compared; if both have it, the values of the constructions they refer to are
        // compared.
        if (r.Rule == TCompareRule::Uw) {
            const bool ms = fbool(master, "UseStandardUw"), vs = fbool(variant, "UseStandardUw");
            if (ms != vs) {
                s.Marks[QStringLiteral("cxDBButtonUw")] = {TLook::Window, true};
                s.Marks[QStringLiteral("dbcbStandardUw")] = {TLook::Caption, true};
            } else if (!ms) {
                s.Marks[QStringLiteral("cxDBButtonUw")] = {
                    TLook::Window, !equalBy(TCompareRule::Number, master.fieldByName(QStringLiteral("Uw")),
                                            variant.fieldByName(QStringLiteral("Uw")))};
            } else {
                TPrjTables2* vs2 = m_model.VariantTables(m_model.CurrentVariant());
                TPrjTables2* ms2 = m_model.VariantTables(0);
                MemTable* vc = vs2 ? vs2->FAufbauTabelle : nullptr;
                MemTable* mc = ms2 ? ms2->FAufbauTabelle : nullptr;
                // Each record refers to a construction in its own variant's table, so the two IDs
                // may differ and the constructions are still equal in Uw.
                const QVariant vId = variant.fieldByName(QStringLiteral("AufbauID")).value();
                const QVariant mId = master.fieldByName(QStringLiteral("AufbauID")).value();
                // the variant's construction becomes the current one of its page
                const bool vf = vc && vc->locate(kID, vId);
                const bool mf = mc && mc->locate(kID, mId);
                // Stays false unless both constructions are found, so a dangling reference on
                // either side gives no mark.
                bool marked = false;
                if (vf && mf)
                    marked = !equalBy(TCompareRule::Number, mc->fieldByName(QStringLiteral("Uw")),
                                      vc->fieldByName(QStringLiteral("Uw")));
                s.Marks[QStringLiteral("cxDBButtonUw")] = {TLook::Window, marked};
            }
            continue;
        }
        const QStringList fields = split(r.Fields), controls = split(r.Controls);
        // The first field belongs to the first control and so on; the shorter list ends the loop,
        // and surplus names get no mark from this row.
        for (int i = 0; i < fields.size() && i < controls.size(); ++i)
            s.Marks[controls[i]] = {r.Look, !equalBy(r.Rule, master.fieldByName(fields[i]), variant.fieldByName(fields[i]))};
    }
}

// Shows how the current record of a variant stands against the master record with the same ID.
// Three outcomes are possible: equal, changed, or absent from the master data. The tag must have
// passed handled(), because the tables and the page row are dereferenced directly.
void TWindowState18599::variantView(int tag, TViewState& s)
{
    TPrjTables2* vs = m_model.VariantTables(m_model.CurrentVariant());
    TPrjTables2* ms = m_model.VariantTables(0);
    if (!vs || !ms)
        return;
    MemTable& variant = *vs->mainTable(tag);
    MemTable& master = *ms->mainTable(tag);
    const TPage& p = *page(tag);
    QVariant id;
    const bool any = currentId(variant, id);
    // The locate leaves the master table on the matching record, which SameRecord and compare then
    // read as its current one.
    const bool found = master.active() && master.locate(kID, id);
    if (tag == tagEnergie) {
        // The building services have only the button. It is off exactly when the master data hold
        // an equal record, and there are no texts or marks to fill.
        s.Enabled[u8(p.Button)] = !(found && SameRecord(&master, &variant));
        return;
    }
    // Cleared first, so that an empty variant table without a match leaves no text or mark from
    // the record shown before.
    s.Texts[u8(p.List)] = QString();
    s.Texts[u8(p.Info)] = QString();
    resetLooks(tag, s, false);
    if (found) {
        if (SameRecord(&master, &variant)) {
            s.Texts[u8(p.Info)] = u8(p.Unchanged);
            s.Enabled[u8(p.Button)] = false;
        } else {
            s.Texts[u8(p.Info)] = u8(p.Changed);
            s.Enabled[u8(p.Button)] = true;
            compare(tag, master, variant, s);
        }
    } else if (any) {
        s.Texts[u8(p.Info)] = u8(p.Missing);
        s.Enabled[u8(p.Button)] = true;
        // With nothing to compare against, every control of the page is marked as changed.
        resetLooks(tag, s, true);
    }
}

// The counterpart for the master data: lists under the page heading which variants differ from the
// current master record or lack it.
void TWindowState18599::masterView(int tag, TViewState& s)
{
    const TPage& p = *page(tag);
    s.Texts[u8(p.List)] = QString();
    if (*p.Info)
        s.Texts[u8(p.Info)] = QString();
    resetLooks(tag, s, false);
    if (tag == tagFlaechen)
        s.Marks[QStringLiteral("dblcbBauteilaufbau")] = {TLook::Window, false};
    TPrjTables2* ms = m_model.VariantTables(0);
    MemTable* master = ms ? ms->mainTable(tag) : nullptr;
    // Entry 0 of VariantNames is not listed, so at least two names are needed. Without a further
    // variant or a current master record the heading and list are hidden.
    if (m_model.VariantNames.size() < 2 || !master || !master->active() || master->isEmpty()) {
        s.Visible[u8(p.Heading)] = false;
        s.Visible[u8(p.List)] = false;
        return;
    }
    s.Visible[u8(p.Heading)] = true;
    s.Visible[u8(p.List)] = true;
    const QVariant id = master->fieldByName(kID).value();
    QString list;
    // For three variants of which the first is equal, the second changed and the third lacks the
    // zone, the list reads "B; C (Zone fehlt); ". Equal variants are left out.
    for (int i = 1; i < m_model.VariantNames.size(); ++i) {
        const QString& name = m_model.VariantNames[i];
        const int nr = m_model.VNrOf(name);
        // The range is tested before the tables are fetched, so a name without a valid number is
        // treated like a variant that lacks the record.
        TPrjTables2* vs = nr >= 0 && nr < kVariantCount ? m_model.VariantTables(nr) : nullptr;
        MemTable* t = vs ? vs->mainTable(tag) : nullptr;
        // SameRecord works on current records, so the variant's table has to be moved to the ID
        // first.
        if (t && t->active() && t->locate(kID, id)) {
            if (!SameRecord(t, master))
                list += name + QStringLiteral("; ");
        } else {
            list += name + u8(p.Suffix);
        }
    }
    s.Texts[u8(p.List)] = list.isEmpty() ? QStringLiteral("(keine Änderung in den Varianten)") : list;
}

// Applies the rules that depend on the record alone and not on a comparison. Part of them fills
// the view state, part is delegated to the window, and several hold for project kind 2 only.
void TWindowState18599::immediate(MemTable& ds, TViewState& s)
{
    const int tag = ds.tag();
    const bool k2 = kind() == 2;
    TPrjTables2* set = m_model.VariantTables(m_model.CurrentVariant());
    // Fields may be read only when this is true; branches that must also react to an empty table
    // test it separately.
    const bool row = ds.active() && !ds.isEmpty();
    switch (tag) {
    case tagFenster: {
        QString text;
        if (row && set) {
            // The orientation belongs to the component the window sits in. A window without a
            // parent, or with one that is not found, shows an empty text.
            const QVariant parent = ds.fieldByName(QStringLiteral("BauteilNr")).value();
            const QVariant a = parent.isNull() ? QVariant()
                                               : set->FlaechenLookup->lookup(kID, {parent}, QStringLiteral("Ausrichtung"));
            if (a.isValid())
                text = AusrichtungKuerzel(a.toInt());
        }
        s.Texts[QStringLiteral("edtBTAusrichtung")] = text;
        if (k2 && row) {
            // A window that belongs to a room gets its geometry from there, so these inputs are
            // locked while the flag is set.
            const bool owned = fbool(ds, "IsOwnedByRoom");
            for (const char* c : {"dbedtFenster", "dbedtFensterFaktor", "dblcbFensterZugBauteil", "dbcbDontSubAf",
                                  "lblFGeo1", "lblFGeo2", "lblFGeo3", "lblFGeo4", "dbedtFGeo1", "dbedtFGeo2",
                                  "dbedtFGeo3", "dbedtFGeo4"})
                s.Enabled[u8(c)] = !owned;
            bool areaOn = true;
            if (owned && set) {
                // the window's construction by "AufbauID", the key every other window rule uses
                const QVariant g = set->CalcFAufbauTabelle->lookup(kID, {ds.fieldByName(QStringLiteral("AufbauID")).value()},
                                                                   QStringLiteral("ENEVGlazingType"));
                // For an owned window the area is locked too when its construction has
                // "ENEVGlazingType" 1, 2 or 3. A type of 0 or a construction that is not found
                // leaves it editable.
                areaOn = !(g.isValid() && g.toInt() >= 1 && g.toInt() <= 3);
            }
            s.Enabled[QStringLiteral("dbceFensterFlaeche")] = areaOn;
        }
        break;
    }
    case tagZonen:
        m_window.ZoneConditionChange();
        if (k2 && row) {
            // One of three conditions is enough to lock the usage profile: the zone's own user
            // profile, or configuration item 6 or 10.
            const bool profileOff =
                fbool(ds, "UseUserProfile") || m_window.ConfigItemChecked(6) || m_window.ConfigItemChecked(10);
            s.Enabled[QStringLiteral("dblcbNutzung")] = !profileOff;
            s.Enabled[QStringLiteral("cxdbcbNiedrigBeheizt")] = !profileOff;
            s.Enabled[QStringLiteral("dblcbNutzungWW")] = !fbool(ds, "UseDHWProfile");
        }
        // Stands outside the row test so that the button is also switched off when the table has
        // no zone.
        if (k2)
            s.Enabled[QStringLiteral("btnUserProfile")] = row && fbool(ds, "UseUserProfile");
        break;
    case tagEnergie:
        m_window.KomponentenChange();
        break;
    case tagRaum:
        if (!k2) {
            for (int i = 1; i <= 4; ++i)
                m_window.SonnenschutzChange(i);
            m_window.RaumDataSourceDataChange();
        }
        break;
    case tagBeleuchtung:
        if (k2)
            m_window.ArtificialLightingModeChange();
        break;
    case tagFAufbau:
        if (k2)
            m_window.VerglasungChange();
        break;
    case tagFlaechen:
        if (k2 && row && set) {
            const bool owned = fbool(ds, "IsOwnedByRoom");
            const QVariant room = ds.fieldByName(QStringLiteral("RoomID")).value();
            const int roomId = room.toInt();
            bool main = true, lighting = true;
            // The third state matters because a control without an entry in Enabled is not decided
            // here, which differs from switching it off.
            int zone = 1; // 1 on, 0 off, -1 unchanged
            if (owned) {
                main = lighting = false;
                zone = 0;
            } else if (roomId != 0) {
                // For a component with a room ID the zone field is locked if that room exists; if
                // the lookup fails, no entry is made.
                zone = set->CalcRoomTabelle->lookup(kID, {roomId}, kID).isValid() ? 0 : -1;
            }
            for (const char* c : {"dbedtBauteil", "dbceFlaechenFlaeche", "dbcbAusrichtung", "dbedtFlaechenNeigung"})
                s.Enabled[u8(c)] = main;
            if (zone >= 0)
                s.Enabled[QStringLiteral("dblcbFlaechenZoneVon")] = zone == 1;
            s.Enabled[QStringLiteral("dblcbZugBeleuchtung")] = lighting;
        }
        // Needs no current record: with an empty table slab stays false and both controls are
        // hidden.
        if (k2 && set) {
            bool slab = false;
            if (row) {
                const QVariant typ = set->CalcAufbauTabelle->lookup(
                    kID, {ds.fieldByName(QStringLiteral("AufbauID")).value()}, QStringLiteral("Bauteiltyp"));
                slab = typ.isValid() && (typ.toInt() == 10 || typ.toInt() == 19 || typ.toInt() == 25);
            }
            s.Visible[QStringLiteral("lblA5m")] = slab;
            s.Visible[QStringLiteral("dbedtA5m")] = slab;
        }
        break;
    default:
        break;
    }
}

// Computes the whole view state for the record that has become current. The order is fixed: label
// colours, rules of the record, then comparison, which may overwrite entries made earlier.
TViewState TWindowState18599::TabelleAfterScroll(MemTable& ds)
{
    TViewState s;
    // The work below may move the cursor of this same table, and with the handler attached each
    // move would call this function again.
    ds.events().afterScroll = nullptr;
    // attached again at the end, also for a table that had none and when the run fails
    const auto reattach = qScopeGuard([this, &ds] { ds.events().afterScroll = AfterScrollHandler; });
    // Runs before the tag is tested, so the label colours are also delivered for tables that have
    // no page.
    ooChange(s);
    const int tag = ds.tag();
    if (!handled(tag))
        return s;
    immediate(ds, s);
    const int v = m_model.CurrentVariant();
    if (v > 0)
        variantView(tag, s);
    // In a variant the master's lists are hidden on all pages of this kind, not just on the page
    // of ds. For variant 0 masterView decides for the one tag.
    if (v != 0) {
        for (const TPage& p : kPages)
            if (handled(p.Tag)) {
                s.Visible[u8(p.Heading)] = false;
                s.Visible[u8(p.List)] = false;
            }
    } else {
        masterView(tag, s);
    }
    return s;
}

void TWindowState18599::ooChange(TViewState& s)
{
    const int bit = 1 << kind();
    try {
        TPrjTables2* set = m_model.VariantTables(m_model.CurrentVariant());
        for (const TLabelRow& r : labelTable()) {
            if (!(r.Kinds & bit))
                continue;
            const QString table = u8(r.Table);
            // The two project-wide tables are matched by name first; any other name is sought in
            // the current variant's set. With no set the pointer is null and the loop ends through
            // the exception.
            MemTable* t = table == u"ProjektTabelle"     ? m_model.Tables().ProjektTabelle
                          : table == u"VariantenTabelle" ? m_model.Tables().VariantenTabelle
                          : set                          ? set->table(table)
                                                         : nullptr;
            if (!t)
                throw EInternException(table);
            const bool blue = t->fieldByName(u8(r.Flag)).asBoolean();
            for (const QString& l : split(r.Labels))
                s.Blue[l] = blue;
        }
        if (kind() == 3) {
            // Modes 1 and 2 derive the air volume from the gross volume: 500 gives "380,0" with
            // factor 0.76 and "400,0" with 0.80. In any other mode the text is emptied.
            const int mode = m_window.LuftvolumenModus();
            QString text;
            if ((mode == 1 || mode == 2) && set) {
                const double ve = set->ZonenTabelle->fieldByName(QStringLiteral("Volumen")).asFloat();
                text = plain(ve * (mode == 1 ? 0.76 : 0.80), 1);
            }
            s.Texts[QStringLiteral("cbedtV")] = text;
        }
    } catch (const std::exception&) {
        // a closed table while a project loads: the marks set so far stay
    }
}

// Recomputes the loss of the current thermal bridge after a change of one of its fields and, if
// the length was changed, lets the caller pass that field on.
void TWindowState18599::WbrueckenTabelleChange(const Field* field, const std::function<void(Field&)>& spread)
{
    TPrjTables2* set = m_model.VariantTables(m_model.CurrentVariant());
    if (!set)
        return;
    MemTable& t = *set->WbrueckenTabelle;
    // Length times count times factor: 2.5, 4 and 0.1 give 1.0. A count of 0 gives a loss of 0.
    const double loss = t.fieldByName(QStringLiteral("Länge")).asFloat() *
                        double(t.fieldByName(QStringLiteral("Anzahl")).asInteger()) *
                        t.fieldByName(QStringLiteral("WBVFaktor")).asFloat();
    t.fieldByName(QStringLiteral("Verlust")).setAsFloat(loss);
    // The table is compared as well as the index, since a field of another table could have the
    // same index. The loss is already written when spread runs.
    if (field && spread && &field->table() == &t && field->index() == t.fieldIndex(QStringLiteral("Länge"))) {
        Field f = *field;
        spread(f);
    }
}

// ------------------------------------------------------------------ trees

std::vector<TTreeNode> TWindowState18599::BuildZonenTree()
{
    QElapsedTimer timer;
    const bool k2 = kind() == 2;
    const bool debug = k2 && m_window.DebugSwitch();
    if (debug)
        timer.start();
    std::vector<TTreeNode> out;
    TPrjTables2* set = m_model.VariantTables(m_model.CurrentVariant());
    if (!set)
        return out;
    // The loops below move the cursors of these tables with first and next, which is why the Calc
    // tables are used and not those the pages show.
    MemTable &zones = *set->CalcZonenTabelle, &comps = *set->CalcFlaechenTabelle, &wins = *set->CalcFensterTabelle,
             &plant = *set->CalcEnergieTabelle, &rooms = *set->CalcRoomTabelle, &light = *set->CalcBeleuchtungTabelle;
    // Kind 2 does not have this mode; 0 keeps the volumes as stored.
    const int mode = k2 ? 0 : m_window.LuftvolumenModus();
    bool simple = false;
    if (k2)
        simple = m_window.ConfigItemChecked(10) || fint(*m_model.Tables().ProjektTabelle, "Modus") == 2;
    static const char* const kTypNamen[] = {"", "Trinkwassererwärmung", "Lüftung", "Heizung", "Kälte"};
    const QString area = k2 ? QStringLiteral("tlAngf") : QStringLiteral("tlAwohn");

    // rows read once
    struct C {
        int id, zone, ausrichtung, beleuchtung;
        QString name;
        double flaeche;
    };
    struct W {
        int parent;
        QString name;
        double flaeche;
    };
    struct E {
        int typ, funktion, zone, subtyp;
        QString name;
        double deckung;
    };
    // Components, windows and plant entries are needed again for each zone, so they are copied
    // once and the nested loops search the copies without moving a cursor.
    std::vector<C> cs;
    std::vector<W> ws;
    std::vector<E> es;
    for (comps.first(); !comps.eof(); comps.next())
        cs.push_back({fint(comps, "ID"), fint(comps, "Zone innen"), fint(comps, "Ausrichtung"),
                      fint(comps, "BeleuchtungID"), comps.fieldByName(QStringLiteral("Bauteilname")).asString(),
                      comps.fieldByName(QStringLiteral("Flaeche")).asFloat()});
    for (wins.first(); !wins.eof(); wins.next())
        ws.push_back({fint(wins, "BauteilNr"), wins.fieldByName(QStringLiteral("Bauteilname")).asString(),
                      wins.fieldByName(QStringLiteral("Flaeche")).asFloat()});
    for (plant.first(); !plant.eof(); plant.next())
        es.push_back({fint(plant, "Typ"), fint(plant, "Funktion"), fint(plant, "Zone"), fint(plant, "SubTyp"),
                      plant.fieldByName(QStringLiteral("Bezeichnung")).asString(),
                      plant.fieldByName(QStringLiteral("UDeckung")).asFloat()});

    // Lists the components whose "Zone innen" is the given zone, each with its windows below it.
    // The window areas are shown beside the component's area and are not subtracted from it.
    auto componentsNode = [&](int zoneId) {
        TTreeNode n{QStringLiteral("Bauteile und Fenster"), {{QStringLiteral("tlInfo"), QStringLiteral("A [m²]")}}};
        for (const C& c : cs) {
            if (c.zone != zoneId)
                continue;
            TTreeNode cn{c.name, {{QStringLiteral("tlInfo"), de2(c.flaeche)}}};
            for (const W& w : ws)
                if (w.parent == c.id)
                    cn.Children.push_back({w.name, {{QStringLiteral("tlInfo"), de2(w.flaeche)}}});
            n.Children.push_back(std::move(cn));
        }
        return n;
    };
    // Collects the plant entries of one type for a zone and puts their total into the heading:
    // shares of 60 and 40 give "100 %". Without entries the node still appears, with "0 %".
    auto kindNode = [&](const QString& text, int zoneId, int typ, int cold) {
        // cold: -1 all entries, 0 "SubTyp" 1 only, 1 "SubTyp" not 1 only
        TTreeNode n{text};
        double sum = 0;
        for (const E& e : es) {
            // Only entries with "Funktion" 3 that name this zone are counted.
            if (e.typ != typ || e.funktion != 3 || e.zone != zoneId)
                continue;
            if (cold == 0 && e.subtyp != 1)
                continue;
            if (cold == 1 && e.subtyp == 1)
                continue;
            n.Children.push_back({e.name, {{QStringLiteral("tlInfo"), plain(e.deckung, 0) + QStringLiteral(" %")}}});
            sum += e.deckung;
        }
        n.Cells[QStringLiteral("tlInfo")] = plain(sum, 0) + QStringLiteral(" %");
        return n;
    };

    for (zones.first(); !zones.eof(); zones.next()) {
        const int id = fint(zones, "ID");
        TTreeNode z{zones.fieldByName(QStringLiteral("Bezeichnung")).asString()};
        z.Data = id;
        z.Cells[QStringLiteral("tlIsZone")] = QStringLiteral("1");
        // Not constant, because the mode replaces v for residential zones and the rooms are added
        // to all three for kind 2.
        double ve = zones.fieldByName(QStringLiteral("Volumen")).asFloat();
        double v = zones.fieldByName(QStringLiteral("LVolumen")).asFloat();
        double a = zones.fieldByName(QStringLiteral("Wohnfläche")).asFloat();
        if (!k2) {
            if (mode == 1)
                v = 0.76 * ve;
            else if (mode == 2)
                v = 0.8 * ve;
            // The stored profile is an ID; one that is not in the list leaves the cell empty.
            const QString profile = zones.fieldByName(QStringLiteral("UserProfile")).asString();
            QString shown;
            for (const TResidentialProfile& p : kResidentialProfiles)
                if (profile == QLatin1String(p.Id))
                    shown = QString::fromUtf8(p.Name);
            z.Cells[QStringLiteral("tlUserProfile")] = shown;
            z.Cells[QStringLiteral("tlVe")] = de1(ve);
            z.Cells[QStringLiteral("tlV")] = de1(v);
            z.Cells[area] = de1(a);
            z.Children.push_back(componentsNode(id));
            TTreeNode t{QStringLiteral("Technik"), {{QStringLiteral("tlInfo"), QStringLiteral("Deckung [%]")}}};
            for (int typ = 1; typ <= 3; ++typ)
                t.Children.push_back(kindNode(u8(kTypNamen[typ]), id, typ, -1));
            z.Children.push_back(std::move(t));
            out.push_back(std::move(z));
            continue;
        }
        // In the simple model these cells are not created at all, while the rooms, components and
        // plant below are listed as usual.
        if (!simple) {
            z.Cells[QStringLiteral("tlUserProfile")] =
                fbool(zones, "UseUserProfile")
                    ? zones.fieldByName(QStringLiteral("UPUserProfile")).asString() + QStringLiteral(" (benutzerdefiniert)")
                    : m_window.UsageProfileName(zones.fieldByName(QStringLiteral("UserProfile")).asString());
            // The two fields are combined per column. With StaticSystem 2 and AirConditioning 2,
            // tlH becomes 1 through the air conditioning and tlK becomes 4 through the static
            // system.
            const int st = fint(zones, "StaticSystem"), ac = fint(zones, "AirConditioning");
            z.Cells[QStringLiteral("tlH")] = QString::number(st == 1 || st == 3 || ac == 2 || ac == 3 ? 1 : 0);
            const bool dhw = zones.fieldByName(QStringLiteral("DHWProfile")).asString() != u"dhw00_NoDemand" ||
                             fbool(zones, "UseDHWProfile");
            // A zone with hot water demand gets 2 when "DHWIsCoveredID" is its own ID and 5 when
            // it is another one; without demand the cell is 0.
            z.Cells[QStringLiteral("tlTW")] = QString::number(dhw ? (fint(zones, "DHWIsCoveredID") == id ? 2 : 5) : 0);
            z.Cells[QStringLiteral("tlRLT")] = QString::number(ac != 0 ? 3 : 0);
            z.Cells[QStringLiteral("tlK")] = QString::number(st == 2 || st == 3 || ac == 3 ? 4 : 0);
        }
        TTreeNode rn{QStringLiteral("enthaltene Räume")};
        for (rooms.first(); !rooms.eof(); rooms.next()) {
            if (fint(rooms, "Zone") != id)
                continue;
            TTreeNode r{rooms.fieldByName(QStringLiteral("Bauteilname")).asString()};
            // Only rooms with this flag carry figures and count towards the zone: a zone volume of
            // 300 with one such room of 50 shows 350,0. Other rooms appear by name alone.
            if (fbool(rooms, "UseGeometry")) {
                const double rve = rooms.fieldByName(QStringLiteral("Volumen")).asFloat();
                const double rv = rooms.fieldByName(QStringLiteral("LVolumen")).asFloat();
                const double ra = rooms.fieldByName(QStringLiteral("ANGF")).asFloat();
                r.Cells[QStringLiteral("tlVe")] = de1(rve);
                r.Cells[QStringLiteral("tlV")] = de1(rv);
                r.Cells[area] = de1(ra);
                ve += rve;
                v += rv;
                a += ra;
            }
            rn.Children.push_back(std::move(r));
        }
        // Written after the room loop, since the sums are complete only then.
        z.Cells[QStringLiteral("tlVe")] = de1(ve);
        z.Cells[QStringLiteral("tlV")] = de1(v);
        z.Cells[area] = de1(a);
        z.Children.push_back(std::move(rn));
        z.Children.push_back(componentsNode(id));
        TTreeNode ln{QStringLiteral("Beleuchtungsbereiche"), {{QStringLiteral("tlInfo"), QStringLiteral("A [m²]")}}};
        for (light.first(); !light.eof(); light.next()) {
            if (fint(light, "Zone") != id)
                continue;
            const int lid = fint(light, "ID");
            TTreeNode l{light.fieldByName(QStringLiteral("Bezeichnung")).asString(),
                        {{QStringLiteral("tlInfo"), de2(light.fieldByName(QStringLiteral("Flaeche")).asFloat())}}};
            // A component is listed here by its lighting area, independently of its zone, so it
            // can also appear in the components node.
            for (const C& c : cs)
                if (c.beleuchtung == lid)
                    l.Children.push_back({c.name, {{QStringLiteral("tlInfo"), de2(c.flaeche)}}});
            ln.Children.push_back(std::move(l));
        }
        z.Children.push_back(std::move(ln));
        TTreeNode t{QStringLiteral("Technik"), {{QStringLiteral("tlInfo"), QStringLiteral("Deckung [%]")}}};
        for (int typ = 1; typ <= 4; ++typ) {
            // Ventilation is split into two nodes with separate totals: "SubTyp" 1 goes into the
            // first and every other value into the one for cold air, so no entry is counted twice.
            if (typ == 2) {
                t.Children.push_back(kindNode(u8(kTypNamen[2]), id, 2, 0));
                t.Children.push_back(kindNode(u8(kTypNamen[2]) + QStringLiteral(" (Kaltluft)"), id, 2, 1));
            } else {
                t.Children.push_back(kindNode(u8(kTypNamen[typ]), id, typ, -1));
            }
        }
        z.Children.push_back(std::move(t));
        out.push_back(std::move(z));
    }
    if (debug)
        m_window.AddMessage(QStringLiteral("BuildZonenTree: %1 ms").arg(timer.elapsed()), 0);
    return out;
}

// Builds the tree of lighting areas grouped by zone, with the components of each area below it. It
// uses the filter of the visible table, so tree and page show the same selection.
std::vector<TTreeNode> TWindowState18599::BuildETreeB()
{
    QElapsedTimer timer;
    const bool debug = m_window.DebugSwitch();
    if (debug)
        timer.start();
    std::vector<TTreeNode> out;
    TPrjTables2* set = m_model.VariantTables(m_model.CurrentVariant());
    if (!set)
        return out;
    MemTable& twin = *set->CalcBeleuchtungTabelle;
    // The index name is copied when the guard is created, before it is changed below. On every
    // exit the filter is cleared and the old index returns, so later lookups in this shared table
    // see all rows.
    const auto off = qScopeGuard([&twin, index = twin.indexName()] {
        twin.setFiltered(false);
        twin.setFilter(QString());
        twin.setIndexName(index);
    });
    twin.setFilter(set->BeleuchtungTabelle->filter());
    twin.setFiltered(!twin.filter().isEmpty());
    // An index that exists from an earlier run is used again; it is added only the first time.
    if (!twin.indexNames().contains(QStringLiteral("Bezeichnung")))
        twin.addIndex(QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"));
    twin.setIndexName(QStringLiteral("Bezeichnung"));
    MemTable& comps = *set->CalcFlaechenTabelle;
    for (twin.first(); !twin.eof(); twin.next()) {
        const QVariant zone = twin.fieldByName(QStringLiteral("Zone")).value();
        // A null zone skips the lookup; together with a zone ID that is not found it leads to the
        // invalid value tested below.
        const QVariant zname = zone.isNull() ? QVariant() : set->ZonenLookup2->lookup(kID, {zone}, QStringLiteral("Bezeichnung"));
        // an area whose zone is missing still shows, under a zone item of its own
        const QString ztext = zname.isValid() ? QStringLiteral("Zone ") + zname.toString()
                                              : QStringLiteral("Zone (nicht vorhanden)");
        // Zone items are found by their text and created on first use. They therefore appear in
        // the order of their first area in the sorted table, not sorted by zone.
        auto it = std::find_if(out.begin(), out.end(), [&](const TTreeNode& n) { return n.Text == ztext; });
        if (it == out.end()) {
            TTreeNode zn{ztext};
            zn.Grey = true;
            out.push_back(std::move(zn));
            // push_back may move the elements, so the old iterator must not be used; it is taken
            // anew from the end.
            it = out.end() - 1;
        }
        const int id = fint(twin, "ID");
        TTreeNode a{twin.fieldByName(QStringLiteral("Bezeichnung")).asString()};
        a.Data = id;
        QString second;
        // In this mode the area comes from the assigned room's "ANGF"; if the room is not found
        // the cell stays empty. Otherwise the area's own "Flaeche" is shown, with grouped
        // thousands.
        if (fint(twin, "OperationMode") == 3) {
            const QVariant angf = set->CalcRoomTabelle->lookup(kID, {twin.fieldByName(QStringLiteral("RoomID")).value()},
                                                               QStringLiteral("ANGF"));
            if (angf.isValid())
                second = plain(angf.toDouble(), 2);
        } else {
            second = de2(twin.fieldByName(QStringLiteral("Flaeche")).asFloat());
        }
        a.Cells[QStringLiteral("1")] = second;
        for (comps.first(); !comps.eof(); comps.next())
            if (fint(comps, "BeleuchtungID") == id) {
                // The second column holds the orientation here, for example "SO" for code 2, and
                // not an area.
                TTreeNode c{comps.fieldByName(QStringLiteral("Bauteilname")).asString(),
                            {{QStringLiteral("1"), AusrichtungKuerzel(fint(comps, "Ausrichtung"))}}};
                c.Grey = true;
                a.Children.push_back(std::move(c));
            }
        it->Children.push_back(std::move(a));
    }
    if (debug)
        m_window.AddMessage(QStringLiteral("BuildETreeB: %1 ms").arg(timer.elapsed()), 0);
    return out;
}

} // namespace wb::window18599
