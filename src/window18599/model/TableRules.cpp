/*
 * Reacts to the data set events of the project tables: checks and derives fields before a post,
 * and afterwards recalculates, refreshes dependent views, carries master data changes into the
 * variants and creates the undo step. Install hooks the rules into the model, and BindShownVariant
 * attaches the events to main tables of the shown variant alone, which is why the handlers reach
 * their tables through shown(). Members pass facts from one event to a later one: AlteBauteilNr
 * from edit to post, NeueZone from the new record to the transfer, LoeschInfo from before to after
 * a deletion. A refusal shows its text and then aborts by exception.
 */
#include "window18599/model/TableRules.h"

#include "project/services/TProjectServices.h"
#include "project/services/WindowValues.h"
#include "shell/base/Exceptions.h"
#include "shell/data/DatabaseError.h"

#include <cmath>
#include <QScopeGuard>

namespace wb::window18599 {

using namespace wb::project;
using wb::shell::DataSetState;
using wb::shell::Field;
using wb::shell::FieldEvent;
using wb::shell::ScopedDetach;

namespace {

const QString kID = QStringLiteral("ID");
const QString kFehler = QStringLiteral("Fehler");
const QString kBestaetigung = QStringLiteral("Bestätigung");

// One bit for each project kind: kind 2 is 4, kind 3 is 8, and KB is 12 for both. SetTableEvents
// tests the Kinds column with the same bits.
constexpr int K2 = 1 << 2, K3 = 1 << 3, KB = K2 | K3;

using H = TFieldHandler;
// The field handlers per tag, in binding order ("WBVFaktor" twice: the second binding stays).
const TFieldBinding kBindings[] = {
    {tagZonen, "Wohnfläche", H::Formula, KB},
    {tagZonen, "Glasflaeche", H::Formula, KB},
    {tagZonen, "Volumen", H::Formula, KB},
    {tagZonen, "LVolumen", H::Formula, KB},
    {tagZonen, "ANGF", H::Formula, K3},
    {tagFlaechen, "Flaeche", H::Formula, KB},
    {tagFlaechen, "Investition", H::Formula, KB},
    {tagFlaechen, "A5m", H::Formula, K2},
    {tagFenster, "Flaeche", H::Formula, KB},
    {tagFenster, "Rahmenanteil", H::Formula, KB},
    {tagFenster, "Paneelanteil", H::Formula, KB},
    {tagFenster, "Investition", H::Formula, KB},
    {tagFenster, "lg", H::Formula, KB},
    {tagFenster, "lp", H::Formula, KB},
    {tagFenster, "Uw", H::Uw, KB},
    {tagFenster, "AufbauID", H::AufbauID, KB},
    {tagEnergie, "Investition", H::Formula, KB},
    {tagWbruecken, "Anzahl", H::Wbruecken, KB},
    {tagWbruecken, "Länge", H::Wbruecken, KB},
    {tagWbruecken, "WBVFaktor", H::Wbruecken, KB},
    {tagWbruecken, "Investition", H::Formula, KB},
    {tagWbruecken, "WBVFaktor", H::WBVFaktor, KB},
    {tagRaum, "Flaeche", H::Formula, KB},
    {tagBeleuchtung, "Flaeche", H::Formula, K2},
    {tagBeleuchtung, "Investition", H::Formula, K2},
    {tagAufbau, "UWert", H::UWert, KB},
    {tagRoom, "Angf", H::Formula, K2},
    {tagRoom, "Volumen", H::Formula, K2},
    {tagRoom, "LVolumen", H::Formula, K2},
    {tagFAufbau, "Uw", H::FAufbauUw, KB},
    {tagFAufbau, "gtot", H::Gtot, KB},
};

//                                   0      1     2     3     4     5     6     7      8     9      10    11
constexpr std::array<bool, 12> kW3{false, true, true, true, true, true, true, false, true, false, true, false};
// Indexed by table tag. This row differs from kW3 at 7 and 9, the lighting areas and the rooms,
// whose tables are wired for kind 2 only.
constexpr std::array<bool, 12> kW2{false, true, true, true, true, true, true, true, true, true, true, false};

// Kind 3 comes first and kind 2 second; kindTraits picks by position. The values are positional
// too, so a member inserted in the middle of TKindTraits shifts the ones after it.
const TKindTraits kKinds[] = {
    {3, kW3, true, false, true, false, false, true, false, kW3, kW3, "TW;L;H;K;Reg"},
    {2, kW2, false, true, false, true, true, false, true, kW2, kW2, "TW;RLT;H;K;Reg"},
};

struct TKindWords {
    const char* Post;
    const char* Delete;
    const char* Name;
    const char* Parent;
};
// Indexed by tag. The empty words at 0 and 11 make the undo text of those tables empty. Tag 9 is
// worded differently for a change ("Raum/Raumgruppe") and for a deletion ("Raum").
const TKindWords kWords[12] = {
    {"", "", "", ""},
    {"Zone", "Zone", "Bezeichnung", ""},
    {"Bauteil", "Bauteil", "Bauteilname", "BauteilNr"},
    {"Fenster", "Fenster", "Bauteilname", "BauteilNr"},
    {"Technik", "Technik", "Bezeichnung", ""},
    {"Wärmebrücke", "Wärmebrücke", "Bezeichnung", ""},
    {"sommerlicher WS Raum", "sommerlicher WS Raum", "Bauteilname", ""},
    {"Beleuchtungsbereich", "Beleuchtungsbereich", "Bezeichnung", ""},
    {"Bauteilaufbau", "Bauteilaufbau", "Bauteilname", ""},
    {"Raum/Raumgruppe", "Raum", "Bauteilname", ""},
    {"Fensteraufbau", "Fensteraufbau", "Bauteilname", ""},
    {"", "", "", ""},
};

// Refusals of a post that runs only on insertion into the main table.
const char* uniqueText(int tag)
{
    // A tag without a case gives nullptr, and the unique check in checkBeforePost then accepts any
    // name. A table whose names must differ needs an entry here as well as the call there.
    switch (tag) {
    case tagZonen: return "Die Bezeichnung der Zone muss eindeutig sein!";
    case tagFlaechen: return "Die Bezeichnung des Bauteils muss eindeutig sein!";
    case tagFenster: return "Die Bezeichnung des Fensters muss eindeutig sein!";
    case tagWbruecken: return "Die Bezeichnung der Wärmebrücke muss eindeutig sein!";
    case tagRaum:
    case tagRoom: return "Die Bezeichnung des Raumes muss eindeutig sein!";
    case tagAufbau: return "Die Bezeichnung des Bauteilaufbaus muss eindeutig sein!";
    case tagFAufbau: return "Die Bezeichnung des Fensteraufbaus muss eindeutig sein!";
    default: return nullptr;
    }
}

// The three short accessors convert names from UTF-8 because some field names contain umlauts, for
// example "Länge" and "Wohnfläche".
int fint(MemTable& t, const char* f)
{
    return t.fieldByName(QString::fromUtf8(f)).asInteger();
}

double ffloat(MemTable& t, const char* f)
{
    return t.fieldByName(QString::fromUtf8(f)).asFloat();
}

void setf(MemTable& t, const char* f, const QVariant& v)
{
    t.fieldByName(QString::fromUtf8(f)).setValue(v);
}

// A missing or closed table counts as not holding the row, so callers need no test of their own
// before asking.
bool exists(MemTable* t, int id)
{
    return t && t->active() && t->lookup(kID, {id}, kID).isValid();
}

// True when another row of view (all rows it shows) holds exactly that name.
bool nameTaken(MemTable* view, const QString& field, const QString& name)
{
    // Without an open view, or without the field in it, no conflict can be found and the name
    // counts as free.
    if (!view || !view->active())
        return false;
    const int f = view->fieldIndex(field);
    if (f < 0)
        return false;
    return view->lookup(field, {name}, field).isValid();
}

// Writes a derived float with the field's handler detached, when it differs in single precision
// by more than 0.0001.
void writeDerived(MemTable& t, const char* name, float computed)
{
    // The tolerance avoids rewriting a field for mere rounding: a stored 30 and a computed
    // 30.00005 leave the row untouched, while 30.5 is written.
    Field f = t.fieldByName(QString::fromUtf8(name));
    if (std::fabs(computed - float(f.asFloat())) <= 0.0001f)
        return;
    ScopedDetach<FieldEvent> off(f.onChange());
    f.setAsFloat(double(computed));
}

} // namespace

// Any kind other than 2 gets the traits of kind 3; SetTableEvents treats unknown kinds the same
// way.
const TKindTraits& kindTraits(int projectKind)
{
    return projectKind == 2 ? kKinds[1] : kKinds[0];
}

std::span<const TFieldBinding> fieldBindings()
{
    return kBindings;
}

// The range test protects the index into the twelve entries of kWords. postUndoText relies on the
// empty result too, since it stops there before using the tag as an index into Wired.
QString kindWord(int tag, bool deleted)
{
    if (tag < 0 || tag > 11)
        return {};
    return QString::fromUtf8(deleted ? kWords[tag].Delete : kWords[tag].Post);
}

QString nameField(int tag)
{
    if (tag < 0 || tag > 11)
        return {};
    return QString::fromUtf8(kWords[tag].Name);
}

// ------------------------------------------------------------------ set-up

TTableRules18599::TTableRules18599(TProjectModel& model, IRulesWindow& window, TProjectServices* services)
    : m_model(model), m_window(window), m_services(services)
{
    // windows: the derived values again in a copy written field by field
    TCarryTraits& win = m_carry[tagFenster];
    // Writes the same three values in the same order as checkBeforePost does for windows, with
    // both shares ahead of Uw. The U value is computed with the window constructions of the set
    // that receives the copy, not with those of the master data.
    win.Rederive = [](TPrjTables2& set, MemTable& copy) {
        setf(copy, "Rahmenanteil", double(GetRahmenanteil(&copy)));
        setf(copy, "Paneelanteil", double(GetPaneelanteil(&copy)));
        setf(copy, "Uw", double(CalcFensterUw(&copy, set.CalcFAufbauTabelle, nullptr)));
    };
    // building services: copies written whole with their own parent; circuits and generation
    // units never appended, entries only under the variant's parent
    TCarryTraits& e = m_carry[tagEnergie];
    // SBNr holds the ID of the circuit or generation unit an entry belongs to.
    e.AlwaysWhole = true;
    e.KeepField = QStringLiteral("SBNr");
    // Funktion 1 is a circuit and 2 a generation unit; values from 3 up are entries below one of
    // them. Only those entries may be added to a variant.
    e.MayAppend = [](MemTable& p) { return fint(p, "Funktion") >= 3; };
    e.ParentField = QStringLiteral("SBNr");
    e.IsParent = [](MemTable& r) {
        const int f = fint(r, "Funktion");
        return f == 1 || f == 2;
    };
    e.NotAppendedText = [](MemTable& p, const QString& variant) {
        return QStringLiteral("%1 \"%2\" ist in der Variante \"%3\" nicht vorhanden.\r\n"
                              "Kreise und Erzeugungseinheiten können nicht in Varianten übertragen werden.")
            .arg(fint(p, "Funktion") == 2 ? QStringLiteral("Erzeugungseinheit") : QStringLiteral("Kreis"),
                 p.fieldByName(QStringLiteral("Bezeichnung")).asString(), variant);
    };
    e.ParentMissingText = [](MemTable& p, const QString& variant) {
        return QStringLiteral("Anlage \"%1\": Der zugehörige Kreis/Erzeugungseinheit konnte in der Variante \"%2\" "
                              "nicht gefunden werden.")
            .arg(p.fieldByName(QStringLiteral("Bezeichnung")).asString(), variant);
    };
}

TTableRules18599::~TTableRules18599() = default;

// Both hooks capture this, so the rules object has to live for as long as the model may call them.
void TTableRules18599::Install()
{
    m_model.hooks.SetTableEvents = [this](MemTable& t, bool attach) { SetTableEvents(t, attach); };
    m_model.hooks.InitVariantTables = [this](int n) { InitVariantTables(n); };
}

// Looks up the current variant on each call instead of keeping a pointer, so a switch of variant
// takes effect at once. It throws when the tables are missing, which lets the handlers use the
// result without a null test.
TPrjTables2& TTableRules18599::shown() const
{
    TPrjTables2* s = m_model.VariantTables(m_model.CurrentVariant());
    if (!s)
        throw EInternException(QStringLiteral("Interner Fehler! Die Tabellen der Variante %1 fehlen.")
                                   .arg(m_model.CurrentVariant()));
    return *s;
}

// Compares addresses, because the calculation view of a table can carry the same tag. Unlike
// shown(), a missing table set simply gives false here.
bool TTableRules18599::isMain(MemTable& t) const
{
    TPrjTables2* s = m_model.VariantTables(m_model.CurrentVariant());
    return s && s->mainTable(t.tag()) == &t;
}

// Does not return: after the message, abortOperation ends the running operation by exception.
// Callers count on that, as the code following a refuse takes the checked condition as met.
void TTableRules18599::refuse(const QString& text)
{
    m_window.Message(text, kFehler);
    wb::shell::abortOperation();
}

// Does nothing for a null table or without the hook, so optional views can be passed in directly.
void TTableRules18599::refresh(MemTable* t)
{
    if (t && m_model.hooks.RefreshTable)
        m_model.hooks.RefreshTable(*t);
}

// ------------------------------------------------------------------ binding

void TTableRules18599::SetTableEvents(MemTable& table, bool attach)
{
    auto& e = table.events();
    const int tag = table.tag();
    const int kindBit = 1 << (m_model.ProjectKind == 2 ? 2 : 3);
    // Detaching clears the nine table events and the handlers of the bound fields. A field that
    // the table does not have is skipped here, whereas attaching takes it as present.
    if (!attach) {
        e.beforeInsert = e.onNewRecord = e.beforeEdit = e.beforePost = e.afterPost = e.afterCancel = e.beforeDelete =
            e.afterDelete = e.afterScroll = nullptr;
        for (const TFieldBinding& b : kBindings)
            if (b.Tag == tag && (b.Kinds & kindBit))
                if (Field f = table.findField(QString::fromUtf8(b.Field)); f.isValid())
                    f.onChange() = nullptr;
        return;
    }
    e.beforeInsert = [this](MemTable& t) { TabelleBeforeInsert(t); };
    e.onNewRecord = [this](MemTable& t) { TabelleNewRecord(t); };
    e.beforeEdit = [this](MemTable& t) { TabelleBeforeChange(t); };
    e.beforePost = [this](MemTable& t) { TabelleBeforePost(t); };
    e.afterPost = [this](MemTable& t) { TabelleAfterPost(t); };
    e.afterCancel = [this](MemTable& t) { TabelleAfterCancel(t); };
    e.beforeDelete = [this](MemTable& t) { TabelleBeforeDelete(t); };
    e.afterDelete = [this](MemTable& t) { TabelleAfterDelete(t); };
    // Scrolling goes straight to the window; the other events pass through the rules of this
    // class.
    e.afterScroll = [this](MemTable& t) { m_window.TabelleAfterScroll(t); };
    for (const TFieldBinding& b : kBindings)
        if (b.Tag == tag && (b.Kinds & kindBit))
            table.fieldByName(QString::fromUtf8(b.Field)).onChange() = m_window.FieldHandler(b.Handler);
}

void TTableRules18599::BindShownVariant(int variant)
{
    // Events are taken off the main tables of all variants first. Carrying or deleting rows in a
    // variant that is not shown therefore starts no rules there, which matters because the
    // handlers would work on the shown variant's tables.
    for (int n = 0; n < kVariantCount; ++n)
        if (TPrjTables2* s = m_model.VariantTables(n))
            for (MemTable* t : s->mainTables())
                SetTableEvents(*t, false);
    TPrjTables2* s = m_model.VariantTables(variant);
    if (!s)
        return;
    const TKindTraits& k = Traits();
    // The tag is tested before it serves as an index into Wired. Tables that are not wired for
    // this project kind stay without events.
    for (MemTable* t : s->mainTables())
        if (t->tag() >= 0 && t->tag() < 12 && k.Wired[std::size_t(t->tag())])
            SetTableEvents(*t, true);
}

void TTableRules18599::InitVariantTables(int n)
{
    if (m_model.hooks.WaitCursor)
        m_model.hooks.WaitCursor(true);
    // The guard also runs when a step below throws, so the wait cursor does not stay on.
    const auto cursor = qScopeGuard([this] {
        if (m_model.hooks.WaitCursor)
            m_model.hooks.WaitCursor(false);
    });
    m_model.InitVariantTablesBase(n);
    TPrjTables2& s = *m_model.VariantTables(n);
    if (Traits().tD65NotRequired)
        s.FAufbauTabelle->fieldByName(QStringLiteral("tD65")).setRequired(false);
    MemTable& z = *s.ZonenTabelle;
    // The range is lifted while the four fixed rows with IDs 0 to 3 are added; it is set again
    // below, starting at kFirstZoneID.
    z.cancelRange();
    static const struct {
        int ID;
        const char* Bezeichnung;
        bool DIN;
    } boundary[] = {{0, "Außenluft", true}, {1, "Erdreich", true}, {2, "Unbeheizt (extern)", true},
                    {3, "Beheizt (extern)", false}};
    for (const auto& b : boundary) {
        z.append();
        setf(z, "ID", b.ID);
        setf(z, "Bezeichnung", QString::fromUtf8(b.Bezeichnung));
        setf(z, "DIN", b.DIN);
        z.post();
    }
    // A range needs an index, so a table without one is given the ID index. An index already
    // chosen is kept.
    auto range = [](MemTable& t, int from) {
        if (t.indexName().isEmpty())
            t.setIndexName(kID);
        t.setRange({from}, {kLastZoneID});
    };
    range(z, kFirstZoneID);
    z.setSaveFiltered(true);
    // Comes after the boundary rows are posted, so that they are not left in the change log like
    // entries of the user.
    s.changeLog(z).checkPoint();
    range(*s.ZonenLookup1, kFirstZoneID);
    range(*s.CalcZonenTabelle, kFirstZoneID);
    // This lookup begins at 2 and so also offers "Unbeheizt (extern)" and "Beheizt (extern)",
    // while 0 and 1 stay hidden. ZonenLookup2 gets no range here.
    range(*s.ZonenLookup3, 2);
}

// ------------------------------------------------------------------ insertion

void TTableRules18599::TabelleBeforeInsert(MemTable& t)
{
    // The refusals form one chain in which the first match wins. A new window with neither a
    // window construction nor a component reports the missing construction; the missing component
    // comes up at the next attempt.
    TPrjTables2& s = shown();
    const int tag = t.tag();
    const bool inVariant = shownVariant() != 0;
    auto empty = [](MemTable* v) { return !v || !v->active() || v->recordCount() == 0; };
    QString text;
    if (tag == tagZonen && inVariant)
        text = QStringLiteral("Das Anfügen weiterer Zonen in den Varianten ist nicht zulässig!\n\r"
                              "Neue Zonen können nur in den Stammdaten hinzugefügt werden.");
    else if (tag == tagZonen && Traits().OneZoneRefusal && Settings.OneZoneModel && !empty(s.CalcZonenTabelle))
        text = QStringLiteral("Das Anfügen weiterer Zonen ist nicht zulässig,\n\r"
                              "weil das vereinfachte 1-Zonen-Modell eingestellt wurde.");
    else if (tag == tagFlaechen && empty(s.CalcAufbauTabelle))
        text = QStringLiteral("Bitte zuerst mindestens ein Bauteilaufbau eingeben!\n\r"
                              "Neue Bauteile müssen immer einem Bauteilaufbau zugeordnet werden.");
    else if (tag == tagFenster && empty(s.CalcFAufbauTabelle))
        text = QStringLiteral("Bitte zuerst mindestens ein Fensteraufbau eingeben!\n\r"
                              "Neue Fenster müssen immer einem Fensteraufbau zugeordnet werden.");
    else if (tag == tagFenster && empty(s.CalcFlaechenTabelle))
        text = QStringLiteral("Bitte zuerst mindestens ein Bauteil eingeben!\n\r"
                              "Neue Fenster müssen immer einem Bauteil zugeordnet werden.");
    // An open edit is cancelled before the refusal, since the exception would otherwise leave the
    // table in edit state.
    if (!text.isEmpty()) {
        if (t.editing())
            t.cancel();
        refuse(text);
    }
    // An insertion does not pass through beforeEdit, so the parent number is noted here, from the
    // row the cursor stands on.
    TabelleBeforeChange(t);
}

void TTableRules18599::TabelleNewRecord(MemTable& t)
{
    const int tag = t.tag();
    // The ID is assigned first because the zone and component branches below store it again.
    const int id = m_model.GetNextID();
    setf(t, "ID", id);
    // Stays set until the zone is posted; transferChoice then sends the zone to all variants,
    // whatever SyncModus says.
    if (tag == tagZonen)
        NeueZone = true;
    if (tag == tagEnergie) {
        // Type and function can be chosen while the record is new. afterPostKind and
        // TabelleAfterCancel lock the selectors again.
        m_window.SetTypSelectorsEnabled(true);
        m_window.ShowTypPage(QStringLiteral("00"));
        try {
            const int bj = fint(*m_model.Tables().ProjektTabelle, "BjAnlage");
            // A plant year of 1950 or later is taken over, while 1949 or an empty year leaves the
            // default. An exception on the way is swallowed so that it cannot block the new
            // record.
            if (bj >= 1950)
                setf(t, "Baujahr", bj);
        } catch (const std::exception&) {
            // the field's default stays
        }
    }
    if (tag == tagFlaechen && m_services) {
        auto& daten = m_services->BTRechnung[std::size_t(shownVariant())].Daten;
        // The list gets one entry more than there are components, for example 6 when 5 exist, and
        // the last one takes the new ID. The calculation entry is thus there before the row is
        // posted.
        daten.resize(std::size_t(shown().CalcFlaechenTabelle->recordCount()) + 1);
        daten.back().ID = id;
    }
    // A new zone refers to itself here, which is possible only because its ID is already known.
    if (tag == tagZonen)
        setf(t, "DHWIsCoveredID", id);
    if (tag == tagBericht)
        setf(t, "SortOrder", t.recordCount());
    if (tag == tagFenster) {
        bool umbau = Settings.BestandUmbau;
        // With FrameShareNeedsMode the setting BestandUmbau counts in modes 1 and 2 only.
        // BestandUmbau with mode 2 gives 40, with mode 3 it gives 30; without that trait the
        // setting alone decides.
        if (umbau && Traits().FrameShareNeedsMode) {
            const int modus = fint(*m_model.Tables().ProjektTabelle, "Modus");
            umbau = modus == 1 || modus == 2;
        }
        setf(t, "Rahmenanteil", umbau ? 40.0 : 30.0);
    }
}

// ------------------------------------------------------------------ checks

void TTableRules18599::TabelleBeforeChange(MemTable& t)
{
    // Keeps the parent as it was before the edit. After the post it is compared with the new one,
    // so that a component that lost a child is recalculated too.
    if (t.tag() == tagFlaechen || t.tag() == tagFenster)
        AlteBauteilNr = fint(t, "BauteilNr");
}

void TTableRules18599::TabelleAfterCancel(MemTable& t)
{
    if (t.tag() == tagEnergie)
        m_window.SetTypSelectorsEnabled(false);
    // The ID is read before checkPoint, and the cursor is put back on that row afterwards. With an
    // empty or closed table the value stays invalid and nothing is located.
    const QVariant id = t.active() && !t.isEmpty() ? t.fieldByName(kID).value() : QVariant();
    if (TPrjTables2* s = m_model.VariantTables(shownVariant()))
        if (MemTable* main = s->mainTable(t.tag()))
            s->changeLog(*main).checkPoint();
    if (id.isValid())
        t.locate(kID, id);
}

void TTableRules18599::TabelleBeforePost(MemTable& t)
{
    checkBeforePost(t, isMain(t));
}

// main is false when multiRowEdit writes another selected row through the calculation view. Name
// checks, derived values and window calls tied to the main table are then left out, while the
// reference checks still apply.
void TTableRules18599::checkBeforePost(MemTable& t, bool main)
{
    m_model.SetModified(true);
    TPrjTables2& s = shown();
    const int tag = t.tag();
    const bool inserting = main && t.state() == DataSetState::Insert;
    auto unique = [&](MemTable* view) {
        // Checks insertions only: the new row is not posted yet, so a match is another row. During
        // an edit the row would find its own name.
        if (!inserting)
            return;
        if (const char* text = uniqueText(tag))
            if (nameTaken(view, nameField(tag), t.fieldByName(nameField(tag)).asString()))
                refuse(QString::fromUtf8(text));
    };
    switch (tag) {
    case tagEnergie: {
        const QString typ = t.fieldByName(QStringLiteral("Typ")).asString();
        if (typ == u"0" || typ.isEmpty() || t.fieldByName(QStringLiteral("Funktion")).asString() == u"0")
            refuse(QStringLiteral("Bitte wählen Sie Typ und Funktion der Anlage aus!"));
        // A zone above 4 that no longer exists is cleared instead of refused. With zone 7 deleted,
        // a plant pointing to 7 loses the reference; values up to 4 are kept without a lookup.
        if (const int zone = fint(t, "Zone"); zone > 4 && !exists(s.CalcZonenTabelle, zone))
            t.fieldByName(QStringLiteral("Zone")).clear();
        // Zero or less means no reference. A positive ID whose plant is gone is cleared, so the
        // post still goes through.
        for (const char* f : {"UID", "EEH1ID", "EEH2ID", "EEH3ID"})
            if (const int ref = fint(t, f); ref > 0 && !exists(s.CalcEnergieTabelle, ref))
                t.fieldByName(QString::fromUtf8(f)).clear();
        break;
    }
    case tagFlaechen: {
        unique(s.CalcFlaechenTabelle);
        const int parent = fint(t, "BauteilNr");
        MemTable& look = *s.FlaechenLookup;
        // Components nest one level deep. If 12 belongs to 10, assigning 15 to 12 is refused here
        // because 12 already has a parent.
        if (parent > 0 && look.lookup(kID, {parent}, kID).isValid() &&
            look.lookup(kID, {parent}, QStringLiteral("BauteilNr")).toInt() > 0)
            refuse(QStringLiteral("Das zugeordnete Bauteil ist bereits einem anderen Bauteil zugeordnet, dies ist nicht "
                                  "zulässig!"));
        // The same rule seen from the other side: while 12 belongs to 10, component 10 cannot be
        // given a parent itself.
        if (parent > 0) {
            const int own = fint(t, "ID");
            if (look.lookup(QStringLiteral("BauteilNr"), {own}, kID).isValid())
                refuse(QStringLiteral("Das Bauteil kann nicht mehr zugeordnet werden, da bereits andere Bauteile "
                                      "abgezogen wurden!"));
        }
        break;
    }
    case tagZonen:
        unique(s.CalcZonenTabelle);
        break;
    case tagRaum:
        if (!main)
            break;
        unique(s.CalcRaumTabelle);
        // Called for 1 to 4 ahead of the simulation, so that its changes are in place when the
        // simulation starts.
        for (int i = 1; i <= 4; ++i)
            m_window.SonnenschutzChange(i);
        if (t.fieldByName(QStringLiteral("bUseSimulation")).asBoolean()) {
            // The results are set in the row that is about to be posted and are stored along with
            // it. Without bUseSimulation the earlier values stay.
            const auto [existing, max] = m_window.RunSummerSimulation(shownVariant());
            setf(t, "OverTempExist", existing);
            setf(t, "OverTempMax", max);
        }
        break;
    case tagRoom:
        unique(s.CalcRoomTabelle);
        break;
    case tagAufbau: {
        if (main) {
            unique(s.CalcAufbauTabelle);
            // An empty memo is stored as a single space, so the field is not empty after a post
            // from the main table.
            if (t.fieldByName(QStringLiteral("BSTMemo")).asString().isEmpty())
                setf(t, "BSTMemo", QStringLiteral(" "));
        }
        // The three moisture options survive only with UMemoUsed set and a flat R value below
        // 0.0001. UMemoUsed with R 0 keeps them; with R 1.2 they are switched off, and the message
        // appears only if at least one was on.
        if (!t.fieldByName(QStringLiteral("UMemoUsed")).asBoolean() || ffloat(t, "RWert pauschal") >= 0.0001) {
            bool any = false;
            for (const char* f : {"Feuchte", "Feuchte13788", "DruckTAV"})
                any = any || t.fieldByName(QString::fromUtf8(f)).asBoolean();
            if (any)
                m_window.AddMessage(QStringLiteral("Bauteilaufbau \"%1\": Tauwasseranfall, Cwirk ud TAV können nicht "
                                                   "berechnet werden, da ein pauschaler R-Wert eingetragen wurde.")
                                        .arg(t.fieldByName(QStringLiteral("Bauteilname")).asString()),
                                    1);
            for (const char* f : {"Feuchte", "Feuchte13788", "DruckTAV"})
                setf(t, f, false);
        }
        break;
    }
    case tagWbruecken: {
        if (main)
            m_window.WbrueckenTabelleChange(t);
        unique(s.CalcWBrueckenTabelle);
        // Despite its name, the field "Zone" of a thermal bridge holds the ID of a component: it
        // is looked up in the component table, and the two real zones are copied from there.
        const QVariant zone = t.fieldByName(QStringLiteral("Zone")).value();
        MemTable& look = *s.FlaechenLookup;
        if (zone.isNull() || !zone.isValid() || !look.lookup(kID, {zone}, kID).isValid())
            refuse(QStringLiteral("Bitte wählen Sie für die Wärmebrücke ein zugehöriges Bauteil aus!"));
        // A lookup of several fields returns a list. value(n) gives an invalid QVariant when the
        // list is too short, so no index can run past its end.
        const QVariant zones = look.lookup(kID, {zone}, QStringLiteral("Zone innen;Zone aussen"));
        setf(t, "Zone innen", zones.toList().value(0));
        setf(t, "Zone aussen", zones.toList().value(1));
        break;
    }
    case tagBeleuchtung:
        // In mode 3 a lighting area follows the zone of its room. Without a room, or when the room
        // no longer exists, the zone entered stays.
        if (main && fint(t, "OperationMode") == 3) {
            const QVariant room = t.fieldByName(QStringLiteral("RoomID")).value();
            if (!room.isNull() && exists(s.CalcRoomTabelle, room.toInt()))
                setf(t, "Zone", s.CalcRoomTabelle->lookup(kID, {room}, QStringLiteral("Zone")));
        }
        break;
    case tagFenster: {
        if (main) {
            // The shares are set before Uw is computed from the same row. Rederive in the
            // constructor repeats these steps for copies, so a change here belongs there as well.
            writeDerived(t, "Rahmenanteil", GetRahmenanteil(&t));
            writeDerived(t, "Paneelanteil", GetPaneelanteil(&t));
            writeDerived(t, "Uw", CalcFensterUw(&t, s.CalcFAufbauTabelle, nullptr));
        }
        unique(s.CalcFensterTabelle);
        const QVariant parent = t.fieldByName(QStringLiteral("BauteilNr")).value();
        MemTable& look = *s.FlaechenLookup;
        if (parent.isNull() || !parent.isValid() || !look.lookup(kID, {parent}, kID).isValid())
            refuse(QStringLiteral("Bitte wählen Sie für das Fenster ein zugehöriges Bauteil aus!"));
        // The window keeps its own copy of zones, orientation and tilt. afterPostKind writes the
        // same four fields again when the component changes, and both places must stay in step.
        const QVariantList v =
            look.lookup(kID, {parent}, QStringLiteral("Zone innen;Zone aussen;Ausrichtung;Neigung")).toList();
        setf(t, "Zone Von", v.value(0));
        setf(t, "Zone Zu", v.value(1));
        setf(t, "Ausrichtung", v.value(2));
        setf(t, "Neigung", v.value(3));
        break;
    }
    case tagFAufbau:
        if (main) {
            // Written at every post from the main table, without the tolerance of writeDerived.
            // The handler is detached so that the computed value does not set off the reaction to
            // an input.
            Field g = t.fieldByName(QStringLiteral("gtot"));
            const float value = CalcGtot(&t);
            ScopedDetach<FieldEvent> off(g.onChange());
            g.setAsFloat(double(value));
        }
        unique(s.CalcFAufbauTabelle);
        break;
    default:
        break;
    }
}

// ------------------------------------------------------------------ after post

QString TTableRules18599::postUndoText(MemTable& d) const
{
    const int tag = d.tag();
    const QString word = kindWord(tag, false);
    if (word.isEmpty() || (!Traits().Wired[std::size_t(tag)]))
        return {};
    // Gives for example: Fenster "Nord" geändert;17. The part after the semicolon is the record
    // ID.
    return QStringLiteral("%1 \"%2\" geändert;%3")
        .arg(word, d.fieldByName(nameField(tag)).asString(), QString::number(fint(d, "ID")));
}

void TTableRules18599::RefreshComponent(int id)
{
    // An ID of 0 means no parent and is ignored, so callers pass AlteBauteilNr and NeueBauteilNr
    // without testing them.
    if (m_services && id > 0)
        m_services->CalcBauteil(shownVariant(), id);
}

void TTableRules18599::recalc()
{
    if (!m_model.hooks.CalculateVariant)
        return;
    m_model.hooks.CalculateVariant(shownVariant(), 0);
}

void TTableRules18599::recalcAndUndo(MemTable& d, int id, const QString& undo)
{
    // Summer rooms are not followed by a calculation, yet they get their undo step. An
    // EWarmbauException from the calculation becomes a message, so the undo step is still created
    // for the row already stored.
    if (d.tag() != tagRaum) {
        try {
            recalc();
            m_window.KomponentenChange();
        } catch (const EWarmbauException& e) {
            m_window.AddMessage(QString::fromUtf8(e.what()), 2);
        }
    }
    // The calculation may move the cursor, so it is set back before the undo step is created.
    if (d.active())
        d.locate(kID, id);
    m_window.CreateUndoStream(undo);
}

// Applies the change just posted to the other selected rows. It reads DeltaList, which
// TabelleAfterPost must have filled beforehand.
void TTableRules18599::multiRowEdit(MemTable& d, int id)
{
    const int tag = d.tag();
    if (tag != tagFlaechen && tag != tagFenster && tag != tagWbruecken)
        return;
    // Not done for the master data once variants exist.
    if (shownVariant() == 0 && m_model.HasVariants())
        return;
    const QList<int> selected = m_window.SelectedIds(tag);
    if (selected.size() <= 1)
        return;
    TPrjTables2& s = shown();
    // Writing goes through the calculation view, because the events hang on the main table: its
    // posts do not start these rules again. checkBeforePost and RefreshComponent are therefore
    // called by hand below.
    MemTable& twin = *s.calcView(tag);
    m_window.SuspendGrid(tag, true);
    // Also runs on the early return and on an exception, so the grid cannot stay suspended and
    // both tables are refreshed.
    const auto resume = qScopeGuard([&] {
        m_window.SuspendGrid(tag, false);
        refresh(&d);
        refresh(&twin);
        if (d.active())
            d.locate(kID, id);
    });
    for (int other : selected) {
        // Skips the row that was posted, which already has the values, and IDs the view no longer
        // holds.
        if (other == 0 || other == id || !twin.locate(kID, other))
            continue;
        twin.edit();
        // Just the changed fields are copied. If only the tilt was edited, the other rows get the
        // new tilt and keep their own name and area.
        for (const TDeltaEntry& e : m_model.DeltaList) {
            if (e.FieldName.isEmpty())
                continue;
            const int f = twin.fieldIndex(e.FieldName);
            // Read-only fields and those that are not plain data fields cannot be written and are
            // passed over.
            if (f < 0 || twin.fieldDef(f).readOnly || twin.fieldDef(f).kind != wb::shell::FieldKind::Data)
                continue;
            twin.setValue(f, e.NewValue);
        }
        try {
            checkBeforePost(twin, false);
        } catch (const wb::shell::EAbort&) {
            twin.cancel(); // the edit ends with this row; rows written stay written
            return;
        }
        if (twin.editing())
            twin.post();
        if (tag == tagFlaechen)
            RefreshComponent(other);
    }
}

void TTableRules18599::afterPostKind(MemTable& d, int id)
{
    // Updates what depends on the posted row. Refreshes and calculations can move the cursor,
    // which is why the cases locate the row again.
    TPrjTables2& s = shown();
    const int v = shownVariant();
    switch (d.tag()) {
    case tagAufbau:
        // Any number of components may use the construction, so all of them are calculated again
        // and not a single one.
        if (m_services) {
            m_services->CalcBauteile(v);
            m_services->CalcBauteile2(v, id);
        }
        refresh(s.FlaechenTabelle);
        d.locate(kID, id);
        break;
    case tagZonen: {
        auto refreshAll = [&] {
            for (MemTable* t : {s.ZonenLookup1, s.ZonenLookup2, s.ZonenLookup3, s.FlaechenTabelle, s.FensterTabelle})
                refresh(t);
            if (m_model.ProjectKind == 2) {
                refresh(s.RoomTabelle);
                refresh(s.BeleuchtungTabelle);
            }
            d.locate(kID, id);
        };
        // In kind 2 the scroll event is off during the refresh and the locate, so the window does
        // not react to these cursor moves; in kind 3 it does.
        if (m_model.ProjectKind == 2) {
            ScopedDetach<wb::shell::DataSetEvent> off(d.events().afterScroll);
            refreshAll();
        } else {
            refreshAll();
        }
        break;
    }
    case tagEnergie:
        // If the list is filtered to "Typ=3" and the row was posted with type 5, the row would
        // drop out of view, so the filter is reset. A filter matching the row is kept.
        if (d.filtered() && d.filter() != QStringLiteral("Typ=") + d.fieldByName(QStringLiteral("Typ")).asString())
            m_window.ResetEnergieFilter();
        m_window.SetTypSelectorsEnabled(false);
        if (m_window.VisibleTab() == u"Technik")
            m_window.BuildETree();
        d.locate(kID, id);
        break;
    case tagFlaechen: {
        if (m_services)
            m_services->CalcBauteil(v, id, true);
        // After a move from component 10 to 12 both are recalculated; with an unchanged parent 10
        // it happens once.
        NeueBauteilNr = fint(d, "BauteilNr");
        if (AlteBauteilNr != NeueBauteilNr)
            RefreshComponent(AlteBauteilNr);
        RefreshComponent(NeueBauteilNr);
        MemTable& comps = *s.FlaechenLookup;
        const QVariantList own =
            comps.lookup(kID, {id}, QStringLiteral("Zone innen;Zone aussen;Ausrichtung;Neigung")).toList();
        MemTable& wins = *s.CalcFensterTabelle;
        // Passes zones, orientation and tilt on to the windows of this component. The size test
        // covers a failed lookup, which yields an empty list and would make the indexes below
        // invalid.
        if (own.size() == 4)
            for (wins.first(); !wins.eof(); wins.next())
                if (fint(wins, "BauteilNr") == id) {
                    // Goes through the calculation view, so no checks run and no further
                    // after-post handling starts for each window.
                    wins.edit();
                    setf(wins, "Zone Von", own[0]);
                    setf(wins, "Zone Zu", own[1]);
                    setf(wins, "Ausrichtung", own[2]);
                    setf(wins, "Neigung", own[3]);
                    wins.post();
                }
        d.locate(kID, id);
        refresh(s.FlaechenTabelle);
        refresh(s.FensterTabelle);
        break;
    }
    case tagFenster:
        // As with components, the old and the new parent are both recalculated when the window has
        // moved.
        NeueBauteilNr = fint(d, "BauteilNr");
        if (AlteBauteilNr != NeueBauteilNr)
            RefreshComponent(AlteBauteilNr);
        RefreshComponent(NeueBauteilNr);
        d.locate(kID, id);
        refresh(s.FlaechenTabelle);
        break;
    case tagFAufbau:
        if (m_services)
            m_services->CalcFenster(v, id);
        refresh(s.FensterTabelle);
        d.locate(kID, id);
        break;
    case tagBeleuchtung:
        // Same idea as for the building services, here with the zone: a row posted outside the
        // filtered zone resets the filter. The tree is rebuilt only in the other case and only
        // while its tab is visible.
        if (d.filtered() && d.filter() != QStringLiteral("Zone=") + d.fieldByName(QStringLiteral("Zone")).asString()) {
            m_window.ResetBeleuchtungFilter();
            d.locate(kID, id);
        } else if (m_window.VisibleTab() == u"Beleuchtung") {
            m_window.BuildETreeB();
            d.locate(kID, id);
        }
        break;
    case tagRoom:
        // Comes before the refreshes, so the three views show the state after the room's
        // components have been built.
        m_window.BuildRoomComponents(id, v);
        for (MemTable* t : {s.FlaechenTabelle, s.FensterTabelle, s.BeleuchtungTabelle})
            refresh(t);
        d.locate(kID, id);
        break;
    default:
        break;
    }
}

int TTableRules18599::transferChoice(MemTable& d)
{
    // A new zone ignores SyncModus. Variants cannot add zones themselves (TabelleBeforeInsert
    // refuses it), so this is how they receive it.
    if (d.tag() == tagZonen && NeueZone) {
        NeueZone = false;
        m_window.Message(QStringLiteral("Neue Zonen werden immer in alle Variante übertragen."), QStringLiteral("Hinweis"));
        return CarryAllWhole;
    }
    switch (Settings.SyncModus) {
    case 2:
        // Ticks of an earlier dialog are cleared first, so each question starts with no variant
        // chosen.
        SyncVarianten.fill(false);
        return m_window.SyncDialog(true, SyncVarianten);
    case 3:
        return m_model.Tables().ProjektTabelle->fieldByName(QStringLiteral("NoChange")).asBoolean() ? CarryAllUnchanged
                                                                                                    : CarryAllWhole;
    default:
        return CarryNone;
    }
}

void TTableRules18599::transfer(MemTable& d)
{
    const int tag = d.tag();
    // Changes travel only from the master data, variant 0, into the variants, and only for tables
    // whose Transferred trait is set.
    const bool carry = shownVariant() == 0 && m_model.HasVariants() && Traits().Transferred[std::size_t(tag)];
    if (!carry) {
        // The flag is dropped even when nothing is carried; otherwise the next edited zone would
        // be treated as new.
        if (tag == tagZonen)
            NeueZone = false;
        return;
    }
    TCarryRequest r;
    r.Choice = transferChoice(d);
    if (tag == tagZonen)
        NeueZone = false;
    if (r.Choice == CarryNone)
        return;
    r.Ticked = SyncVarianten;
    r.Traits = &m_carry[std::size_t(tag)];
    r.Report = [this](const QString& text) { m_window.Message(text, kFehler); };
    m_model.CarryChange(d, 0, r);
}

void TTableRules18599::TabelleAfterPost(MemTable& d)
{
    const int tag = d.tag();
    const bool residential = m_model.ProjectKind != 2;
    // ID and undo text are taken while the cursor is on the posted row, as the later steps move
    // it.
    const int id = fint(d, "ID");
    TPrjTables2& s = shown();
    if (residential)
        m_model.BeginUpdate();
    // Closes the update block opened above on every way out, including the rethrow further down.
    const auto end = qScopeGuard([&] {
        if (residential)
            m_model.EndUpdate();
    });
    // the change list of the posted row
    m_model.DeltaRecordID = id;
    // The old entries go first, then resolve works through the pending changes of the main table.
    // This has to precede multiRowEdit, which copies from the list, and commit, which closes the
    // change log.
    m_model.DeltaList.clear();
    if (MemTable* main = s.mainTable(tag))
        if (TDeltaHandler* h = s.deltaHandler(*main))
            h->resolve();

    if (tag == tagEnergie) {
        // Chooses the page by function: 1 and 3 show page 0, while 2, 5 and 6 show page 1.
        // Function 4 follows its parent, so below a circuit it is page 0 and below a generation
        // unit page 1.
        const int f = fint(d, "Funktion");
        if (f == 1 || f == 3)
            m_window.ShowEnergiePage(0);
        else if (f == 2 || f == 5 || f == 6)
            m_window.ShowEnergiePage(1);
        else if (f == 4) {
            const int pf = s.EnergieLookup->lookup(kID, {fint(d, "SBNr")}, QStringLiteral("Funktion")).toInt();
            if (pf == 1)
                m_window.ShowEnergiePage(0);
            else if (pf == 2)
                m_window.ShowEnergiePage(1);
        }
    }
    // With a single row there is no other row to scroll from, so the scroll handler is called
    // directly.
    if (d.recordCount() == 1) {
        m_window.TabelleAfterScroll(d);
        d.locate(kID, id);
    }
    const QString undo = postUndoText(d);
    // Closes the change log and returns to the same row. Kind 3 does this inside the try block,
    // before the calculation; kind 2 does it after the calculation with the scroll event detached.
    auto commit = [&] {
        const QVariant at = d.fieldByName(kID).value();
        if (MemTable* main = s.mainTable(tag))
            s.changeLog(*main).checkPoint();
        d.locate(kID, at);
    };
    try {
        multiRowEdit(d, id);
        afterPostKind(d, id);
        transfer(d);
        if (residential)
            commit();
    } catch (...) {
        // what was written so far stays; one undo step takes it out of all variants
        try {
            // A second failure here is swallowed, so that the caller receives the original
            // exception.
            recalcAndUndo(d, id, undo);
        } catch (...) {
        }
        throw;
    }
    if (tag == tagZonen && m_window.VisibleTab() == u"Zonen")
        m_window.BuildZonenTree();
    if (residential) {
        recalcAndUndo(d, id, undo);
        return;
    }
    if (tag != tagRaum) {
        try {
            recalc();
            m_window.KomponentenChange();
        } catch (const EWarmbauException& e) {
            m_window.AddMessage(QString::fromUtf8(e.what()), 2);
        }
    }
    {
        ScopedDetach<wb::shell::DataSetEvent> off(d.events().afterScroll);
        commit();
        d.locate(kID, id);
    }
    m_window.CreateUndoStream(undo);
}

// ------------------------------------------------------------------ deletion

void TTableRules18599::DeleteRaumBauteile(int roomId, int variant)
{
    TPrjTables2* s = m_model.VariantTables(variant);
    if (!s)
        return;
    for (MemTable* t : {s->CalcFlaechenTabelle, s->CalcFensterTabelle}) {
        if (!t->active())
            continue;
        t->first();
        while (!t->eof()) {
            // Null is tested first, so a row without a room is not mistaken for one with room
            // number 0.
            if (!t->fieldByName(QStringLiteral("RoomID")).isNull() && fint(*t, "RoomID") == roomId) {
                // Rows owned by the room go with it; rows merely assigned to it stay and lose the
                // reference.
                if (t->fieldByName(QStringLiteral("IsOwnedByRoom")).asBoolean()) {
                    t->deleteRecord();
                    // Starts over after a deletion instead of relying on the cursor position. The
                    // loop ends because each restart has one row fewer, and rows already released
                    // no longer match.
                    t->first();
                    continue;
                }
                t->edit();
                t->fieldByName(QStringLiteral("RoomID")).clear();
                t->post();
            }
            t->next();
        }
    }
}

void TTableRules18599::TabelleBeforeDelete(MemTable& t)
{
    // Has three parts: several selected rows are deleted here completely, then the refusals for a
    // single row follow, and at the end the deletion is carried from the master data into the
    // variants.
    TPrjTables2& s = shown();
    const int tag = t.tag();
    const int v = shownVariant();
    const bool kind2 = m_model.ProjectKind == 2;

    // several selected rows, in a variant or without variants
    if ((tag == tagFlaechen || tag == tagFenster || tag == tagWbruecken) && (v != 0 || !m_model.HasVariants())) {
        const QList<int> selected = m_window.SelectedIds(tag);
        if (selected.size() > 1) {
            if (!m_window.Ask(QStringLiteral("Sollen die markierten Einträge gelöscht werden?"), kBestaetigung))
                wb::shell::abortOperation();
            m_window.SuspendGrid(tag, true);
            LoeschIDs = selected;
            MemTable& twin = *s.calcView(tag);
            // Shared by the normal end and the failure path, so both leave one undo step, such as
            // "3 Bauteile gelöscht;17". LoeschIDs is cleared last because the text takes its final
            // ID.
            auto finish = [&] {
                for (int g : {tagFlaechen, tagFenster, tagWbruecken})
                    m_window.ClearSelection(g);
                recalc();
                QString word = tag == tagFlaechen ? QStringLiteral(" Bauteile gelöscht;")
                               : tag == tagFenster ? QStringLiteral(" Fenster gelöscht;")
                                                   : QStringLiteral(" Wärmebrücken gelöscht;");
                m_window.CreateUndoStream(QString::number(selected.size()) + word + QString::number(LoeschIDs.last()));
                LoeschIDs.clear();
            };
            try {
                for (int id : LoeschIDs) {
                    if (id == 0 || !twin.locate(kID, id))
                        continue;
                    LoeschInfo.Name = twin.fieldByName(nameField(tag)).asString();
                    if (kind2 && tag != tagWbruecken && twin.fieldByName(QStringLiteral("IsOwnedByRoom")).asBoolean()) {
                        const QVariant room = twin.fieldByName(QStringLiteral("RoomID")).value();
                        if (!room.isNull() && exists(s.CalcRoomTabelle, room.toInt()))
                            m_window.Message(QStringLiteral("%1 \"%2\" gehört zu einem Raum und kann nicht gelöscht "
                                                            "werden.\n\rBitte dieses Bauteil über den zugehörigen Raum "
                                                            "bearbeiten.")
                                                 .arg(tag == tagFenster ? QStringLiteral("Das Fenster")
                                                                        : QStringLiteral("Das Bauteil"),
                                                      LoeschInfo.Name),
                                             kFehler);
                        continue;
                    }
                    twin.deleteRecord();
                    m_model.SetModified(true);
                    // The calculation entry goes together with its component. This path does not
                    // reach TabelleAfterDelete, which does the same for a single row.
                    if (tag == tagFlaechen && m_services && m_services->BTRechnung[std::size_t(v)].Find(id))
                        m_services->DeleteBTRechnung(v, id);
                }
            } catch (...) {
                m_window.SuspendGrid(tag, false);
                // rows deleted so far stay deleted; one undo step brings them back
                try {
                    finish();
                } catch (...) {
                }
                throw;
            }
            m_window.SuspendGrid(tag, false);
            finish();
            // The selected rows are already gone, so the deletion that raised this event must not
            // continue; it would remove one more row.
            wb::shell::abortOperation();
        }
    }

    if (tag == tagEnergie) {
        const int f = fint(t, "Funktion");
        if (f == 1 || f == 2) {
            const int own = fint(t, "ID");
            MemTable& look = *s.EnergieLookup;
            // The lookup is refreshed first, so entries added or removed a moment ago are counted
            // correctly.
            refresh(&look);
            bool used = false;
            for (look.first(); !look.eof() && !used; look.next())
                used = fint(look, "Funktion") > 2 && fint(look, "SBNr") == own;
            // Only entries with a function above 2 that name this row in SBNr block the deletion.
            // An empty circuit or generation unit can be deleted.
            if (used)
                refuse(f == 1 ? QStringLiteral("Der Kreis kann nicht gelöscht werden,\r\nda dieser noch Einträge enthält.")
                              : QStringLiteral("Die Erzeugungseinheit kann nicht gelöscht werden,\r\nda diese noch "
                                               "Einträge enthält."));
        }
    }
    if (tag == tagZonen && v != 0)
        refuse(QStringLiteral("Zonen können in Varianten nur geändert\n\raber nicht gelöscht werden!"));
    if (kind2 && (tag == tagFlaechen || tag == tagFenster) &&
        t.fieldByName(QStringLiteral("IsOwnedByRoom")).asBoolean())
        refuse(QStringLiteral("%1 gehört zu einem Raum und kann nicht gelöscht werden.\n\r"
                              "Bitte dieses Bauteil über den zugehörigen Raum bearbeiten.")
                   .arg(tag == tagFenster ? QStringLiteral("Das Fenster") : QStringLiteral("Das Bauteil")));

    m_model.SetModified(true);
    // Keeps name, ID and parent for TabelleAfterDelete, when the row can no longer be read.
    // Without a name field the record stays empty.
    LoeschInfo = {};
    const int id = fint(t, "ID");
    if (const QString nf = nameField(tag); !nf.isEmpty()) {
        LoeschInfo.Name = t.fieldByName(nf).asString();
        LoeschInfo.ID = id;
        if (tag == tagFlaechen || tag == tagFenster)
            LoeschInfo.BauteilNr = fint(t, "BauteilNr");
    }
    // The room's components are handled before the room itself goes; the refusal for owned
    // components does not apply, as the calculation views carry none of these events.
    if (kind2 && tag == tagRoom)
        DeleteRaumBauteile(id, v);

    if (v != 0 || !m_model.HasVariants() || !Traits().DeletedInVariants[std::size_t(tag)])
        return;
    int choice = CarryNone;
    // Zones are deleted in all variants after a confirmation, whatever SyncModus says. Declining
    // aborts the deletion in the master data as well.
    if (tag == tagZonen) {
        if (!m_window.Ask(QStringLiteral("Zonen werden immer in allen Varianten gelöscht.\r\n"
                                         "Sollen die Zonen wirklich gelöscht werden?"),
                          kBestaetigung))
            wb::shell::abortOperation();
        choice = CarryAllWhole;
    } else if (Settings.SyncModus == 2) {
        SyncVarianten.fill(false);
        choice = m_window.SyncDialog(false, SyncVarianten);
    } else if (Settings.SyncModus == 3) {
        choice = CarryAllWhole;
    }
    if (choice == CarryNone)
        return;
    const bool tickedOnly = choice == CarryTickedWhole || choice == CarryTickedUnchanged;
    // pos indexes both the name list and the ticks, while nr is the variant number, and the two
    // can differ. An nr of 0 or less, which includes the master data, is skipped.
    for (int pos = 0; pos < m_model.VariantNames.size(); ++pos) {
        const int nr = m_model.VNrOf(m_model.VariantNames[pos]);
        if (nr <= 0 || nr >= kVariantCount || (tickedOnly && !SyncVarianten[std::size_t(pos)]))
            continue;
        TPrjTables2* vs = m_model.VariantTables(nr);
        MemTable* vt = vs ? vs->mainTable(tag) : nullptr;
        // Rows are matched by ID across the variants. A variant that no longer has the row is
        // passed over without a message.
        if (!vt || !vt->active() || !vt->locate(kID, id))
            continue;
        vt->deleteRecord();
        // The tables of this variant have no events attached, so the room's components have to be
        // handled explicitly here too.
        if (kind2 && tag == tagRoom)
            DeleteRaumBauteile(id, nr);
    }
}

// Works from LoeschInfo, since the deleted row is gone and t already stands on another one.
void TTableRules18599::TabelleAfterDelete(MemTable& t)
{
    const int tag = t.tag();
    const int v = shownVariant();
    QString undo;
    if (const QString word = kindWord(tag, true); !word.isEmpty())
        undo = QStringLiteral("%1 \"%2\" gelöscht;%3").arg(word, LoeschInfo.Name, QString::number(LoeschInfo.ID));
    switch (tag) {
    case tagZonen:
        if (m_window.VisibleTab() == u"Zonen")
            m_window.BuildZonenTree();
        break;
    case tagBeleuchtung:
        if (m_window.VisibleTab() == u"Beleuchtung")
            m_window.BuildETreeB();
        break;
    case tagEnergie:
        if (m_window.VisibleTab() == u"Technik")
            m_window.BuildETree();
        break;
    case tagFlaechen:
        if (m_services && m_services->BTRechnung[std::size_t(v)].Find(LoeschInfo.ID))
            m_services->DeleteBTRechnung(v, LoeschInfo.ID);
        // The parent of a deleted component is recalculated, because assigned components are
        // subtracted from it.
        if (LoeschInfo.BauteilNr > 0)
            RefreshComponent(LoeschInfo.BauteilNr);
        m_window.ClearSelection(tag);
        break;
    case tagFenster:
        if (LoeschInfo.BauteilNr > 0)
            RefreshComponent(LoeschInfo.BauteilNr);
        m_window.ClearSelection(tag);
        break;
    case tagAufbau:
        if (m_services)
            m_services->CalcBauteile(v);
        m_window.ClearSelection(tag);
        break;
    case tagWbruecken:
    case tagRaum:
    case tagRoom:
    case tagFAufbau:
        m_window.ClearSelection(tag);
        break;
    default:
        break;
    }
    // Follows the updates above, so the calculation sees the components in their new state; the
    // undo step comes last and records the result.
    recalc();
    m_window.CreateUndoStream(undo);
}

} // namespace wb::window18599
