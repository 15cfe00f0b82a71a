#include "window4108/model/TableRules.h"

#include "project/model/CarryTraits.h"
#include "project/model/PrjTables.h"
#include "project/model/ProjectModel.h"
#include "project/model/RecordHelpers.h"
#include "project/services/WindowValues.h"
#include "shell/data/MemTable.h"

#include <cmath>

namespace wb::window4108 {

using wb::shell::DataSetState;
using wb::shell::MemTable;
using namespace wb::project;

namespace {

QString S(const char* text) { return QString::fromUtf8(text); }
QVariant valueOf(MemTable& t, const char* field)
{
    const wb::shell::Field f = t.findField(S(field));
    return f.isValid() ? f.value() : QVariant();
}
int intOf(MemTable& t, const char* field)
{
    const wb::shell::Field f = t.findField(S(field));
    return f.isValid() && !f.isNull() ? f.asInteger() : 0;
}
void setValue(MemTable& t, const char* field, const QVariant& v)
{
    wb::shell::Field f = t.findField(S(field));
    if (f.isValid())
        f.setValue(v);
}
int count(MemTable* t) { return t ? t->recordCount() : 0; }

// One refusal of an insert: kind, condition, text.
struct InsertRule {
    int tag;
    bool (*refuses)(const TInsertCounts&);
    const char* text;
};
const InsertRule kInsertRules[] = {
    {tagZonen, [](const TInsertCounts& c) { return c.variant > 0; },
     "Das Anfügen weiterer Zonen in den Varianten ist nicht zulässig!\n\rNeue Zonen können nur in den Stammdaten "
     "hinzugefügt werden."},
    {tagZonen, [](const TInsertCounts& c) { return c.zones > 5; },
     "Das Anfügen weiterer Zonen ist nicht zulässig!\n\rEs können maximal 6 Zonen definiert werden."},
    {tagFlaechen, [](const TInsertCounts& c) { return c.constructions == 0; },
     "Bitte zuerst mindestens ein Bauteilaufbau eingeben!\n\rNeue Bauteile müssen immer einem Bauteilaufbau "
     "zugeordnet werden."},
    {tagFenster, [](const TInsertCounts& c) { return c.windowConstructions == 0; },
     "Bitte zuerst mindestens ein Fensteraufbau eingeben!\n\rNeue Fenster müssen immer einem Fensteraufbau "
     "zugeordnet werden."},
    {tagFenster, [](const TInsertCounts& c) { return c.components == 0; },
     "Bitte zuerst mindestens ein Bauteil eingeben!\n\rNeue Fenster müssen immer einem Bauteil zugeordnet werden."},
};

// Unique names, checked on insert only: kind, name field, text.
struct UniqueRule {
    int tag;
    const char* field;
    const char* text;
};
const UniqueRule kUniqueRules[] = {
    {tagZonen, "Bezeichnung", "Die Bezeichnung der Zone muss eindeutig sein!"},
    {tagFlaechen, "Bauteilname", "Die Bezeichnung des Bauteils muss eindeutig sein!"},
    {tagFenster, "Bauteilname", "Die Bezeichnung des Fensters muss eindeutig sein!"},
    {tagWbruecken, "Bezeichnung", "Die Bezeichnung der Wärmebrücke muss eindeutig sein!"},
    {tagRaum, "Bauteilname", "Die Bezeichnung des Raumes muss eindeutig sein!"},
    {tagAufbau, "Bauteilname", "Die Bezeichnung des Bauteilaufbaus muss eindeutig sein!"},
    {tagFAufbau, "Bauteilname", "Die Bezeichnung des Fensteraufbaus muss eindeutig sein!"},
};

QString uniqueRefusal(TPrjTables2& s, MemTable& t, bool inserting)
{
    if (!inserting)
        return {};
    for (const UniqueRule& r : kUniqueRules) {
        if (r.tag != t.tag())
            continue;
        MemTable* twin = s.calcView(r.tag);
        const QVariant name = valueOf(t, r.field);
        if (twin && twin != &t && !name.toString().isEmpty() && twin->locate(S(r.field), name))
            return S(r.text);
    }
    return {};
}

bool anySubtractedFrom(MemTable& twin, int id)
{
    return id != 0 && twin.locate(QStringLiteral("BauteilNr"), id);
}

QString checkComponent(TPrjTables2& s, MemTable& t, const TPostContext& c)
{
    MemTable* twin = s.CalcFlaechenTabelle;
    const int parent = intOf(t, "BauteilNr");
    if (twin && parent > 0) {
        if (twin->locate(QStringLiteral("ID"), parent) && intOf(*twin, "BauteilNr") > 0)
            return S("Das zugeordnete Bauteil ist bereits einem anderen Bauteil zugeordnet, dies ist nicht zulässig!");
        if (anySubtractedFrom(*twin, intOf(t, "ID")))
            return S("Das Bauteil kann nicht mehr zugeordnet werden, da bereits andere Bauteile abgezogen wurden!");
    }
    if (c.componentTypeGroup) {
        // the type of the component's construction: the component's own copy follows it only
        // after the post (a new component still holds the default)
        int type = intOf(t, "Bauteiltyp");
        MemTable* constructions = s.AufbauLookupTabelle ? s.AufbauLookupTabelle : s.CalcAufbauTabelle;
        if (const QVariant id = valueOf(t, "AufbauID"); constructions && !id.isNull())
            if (const QVariant ct = constructions->lookup(S("ID"), {id}, S("Bauteiltyp")); ct.isValid() && !ct.isNull())
                type = ct.toInt();
        const int group = c.componentTypeGroup(type);
        if (group >= 0 && group != 4 && group != 6 && group != 7 && group != 9)
            setValue(t, "BStrich", QVariant());
    }
    return {};
}

void checkZone(MemTable& t)
{
    if (valueOf(t, "Wintergarten").toBool())
        setValue(t, "DIN", true);
    if (valueOf(t, "DIN").toBool()) {
        setValue(t, "Innentemperatur", QVariant());
        return;
    }
    if (valueOf(t, "Innentemperatur").isNull())
        setValue(t, "Innentemperatur", 19.0);
    if (valueOf(t, "Luftwechsel").isNull())
        setValue(t, "Luftwechsel", 0.7);
}

QString checkPlant(TPrjTables2& s, MemTable& t)
{
    const QString typ = valueOf(t, "Typ").toString();
    const QString fn = valueOf(t, "Funktion").toString();
    const int funktion = intOf(t, "Funktion");
    if (funktion != 1 && (typ == u"0" || typ.isEmpty() || fn == u"0"))
        return S("Bitte wählen Sie Typ und Funktion der Anlage aus!");
    if (funktion != 1 && intOf(t, "SBNr") == 0)
        return S("Es muss ein zugehöriger Strang/Bereich angegeben werden!");
    if (funktion >= 3 && funktion <= 6) {
        MemTable* lookup = s.EnergieLookup;
        if (lookup && lookup->locate(QStringLiteral("ID"), intOf(t, "SBNr")))
            setValue(t, "Bereich", intOf(*lookup, "SBNr"));
    } else if (funktion == 2) {
        setValue(t, "Bereich", intOf(t, "SBNr"));
    } else if (funktion == 1) {
        setValue(t, "Bereich", intOf(t, "ID"));
    }
    return {};
}

void checkConstruction(MemTable& t, const TPostContext& c)
{
    if (t.findField(QStringLiteral("BSTMemo")).isValid() && valueOf(t, "BSTMemo").toString().isEmpty())
        setValue(t, "BSTMemo", QStringLiteral(" "));
    const bool layers = valueOf(t, "UMemoUsed").toBool();
    const double flatR = valueOf(t, "RWert pauschal").toDouble();
    if (layers && flatR < 0.0001)
        return;
    const char* flags[] = {"Feuchte", "Feuchte13788", "DruckTAV"};
    bool any = false;
    for (const char* f : flags)
        any = any || valueOf(t, f).toBool();
    if (!any)
        return;
    if (c.hint)
        c.hint(S("Bauteilaufbau \"") + valueOf(t, "Bauteilname").toString() +
               S("\": Tauwasseranfall, Cwirk ud TAV können nicht berechnet werden, da ein pauschaler R-Wert "
                 "eingetragen wurde."));
    for (const char* f : flags)
        setValue(t, f, false);
}

QString checkWindow(TPrjTables2& s, MemTable& t)
{
    MemTable* components = s.FlaechenLookup;
    const QVariant parent = valueOf(t, "BauteilNr");
    if (parent.isNull() || !components || !components->locate(QStringLiteral("ID"), parent))
        return S("Bitte wählen Sie für das Fenster ein zugehöriges Bauteil aus!");
    setValue(t, "Zone Von", valueOf(*components, "Zone innen"));
    setValue(t, "Zone Zu", valueOf(*components, "Zone aussen"));
    setValue(t, "Ausrichtung", valueOf(*components, "Ausrichtung"));
    setValue(t, "Neigung", valueOf(*components, "Neigung"));
    return {};
}

} // namespace

TInsertCounts insertCounts(TPrjTables2& s, int variant)
{
    TInsertCounts c;
    c.variant = variant;
    c.zones = count(s.ZonenTabelle);
    c.constructions = count(s.AufbauTabelle);
    c.windowConstructions = count(s.FAufbauTabelle);
    c.components = count(s.FlaechenTabelle);
    return c;
}

QString insertRefusal(int tag, const TInsertCounts& c)
{
    for (const InsertRule& r : kInsertRules)
        if (r.tag == tag && r.refuses(c))
            return S(r.text);
    return {};
}

void applyNewRecordDefaults(MemTable& t, int id, int recordCount, bool existingBuilding, int mode)
{
    setValue(t, "ID", id);
    if (t.tag() == tagBericht)
        setValue(t, "SortOrder", recordCount);
    if (t.tag() == tagFenster)
        setValue(t, "Rahmenanteil", existingBuilding && (mode == 1 || mode == 4 || mode == 6) ? 40.0 : 30.0);
}

QString checkBeforePost(TPrjTables2& s, MemTable& t, const TPostContext& c)
{
    QString refusal;
    switch (t.tag()) {
    case tagEnergie:
        return checkPlant(s, t);
    case tagFlaechen:
        if (refusal = uniqueRefusal(s, t, c.inserting); !refusal.isEmpty())
            return refusal;
        return checkComponent(s, t, c);
    case tagZonen:
        checkZone(t);
        break;
    case tagAufbau:
        if (refusal = uniqueRefusal(s, t, c.inserting); !refusal.isEmpty())
            return refusal;
        checkConstruction(t, c);
        return {};
    case tagWbruecken:
        updateBridgeLoss(t);
        break;
    case tagFenster:
        if (&t == s.FensterTabelle) {
            if (c.inserting)
                takeConstructionUw(s, t);
            rederiveWindow(s, t);
        }
        if (refusal = uniqueRefusal(s, t, c.inserting); !refusal.isEmpty())
            return refusal;
        return checkWindow(s, t);
    default:
        break;
    }
    return uniqueRefusal(s, t, c.inserting);
}

double bridgeLoss(double length, int count, double factor)
{
    return length * double(count) * factor;
}

void updateBridgeLoss(MemTable& t)
{
    if (t.state() != DataSetState::Edit && t.state() != DataSetState::Insert)
        return;
    const double loss =
        bridgeLoss(valueOf(t, "Länge").toDouble(), valueOf(t, "Anzahl").toInt(), valueOf(t, "WBVFaktor").toDouble());
    setValue(t, "Verlust", loss);
}

QString deleteRefusal(TPrjTables2& s, MemTable& t, int variant)
{
    if (t.tag() == tagZonen && variant > 0)
        return S("Zonen können in Varianten nur geändert\n\raber nicht gelöscht werden!");
    if (t.tag() != tagEnergie || !s.EnergieLookup)
        return {};
    MemTable& lookup = *s.EnergieLookup;
    const int id = intOf(t, "ID");
    const int funktion = intOf(t, "Funktion");
    if (funktion != 1 && funktion != 2)
        return {};
    for (lookup.first(); !lookup.eof(); lookup.next()) {
        if (intOf(lookup, "SBNr") != id)
            continue;
        const int f = intOf(lookup, "Funktion");
        if (funktion == 1 && f == 2)
            return S("Der Bereich kann nicht gelöscht werden,\r\nda dieser noch Stränge enthält.");
        if (funktion == 2 && f > 2)
            return S("Der Strang kann nicht gelöscht werden,\r\nda dieser noch Einträge enthält.");
    }
    return {};
}

bool takeConstructionUw(TPrjTables2& s, MemTable& w)
{
    wb::shell::Field uw = w.findField(S("Uw"));
    wb::shell::Field memo = w.findField(S("UwMemoUsed"));
    if (!uw.isValid() || !memo.isValid() || (!uw.isNull() && uw.asFloat() > 0) || memo.asBoolean())
        return false;
    MemTable* constructions = s.FAufbauLookupTabelle ? s.FAufbauLookupTabelle : s.CalcFAufbauTabelle;
    const QVariant id = valueOf(w, "AufbauID");
    if (!constructions || id.isNull() || !constructions->lookup(S("ID"), {id}, S("ID")).isValid())
        return false;
    wb::shell::ScopedDetach<wb::shell::FieldEvent> quietUw(uw.onChange());
    wb::shell::ScopedDetach<wb::shell::FieldEvent> quietMemo(memo.onChange());
    // as the Uw dialog computes it: the window's geometry with the construction's material
    // values; the result is the window's own value from now on (typed over, it stays as typed)
    memo.setAsBoolean(true);
    const float computed = wb::project::CalcFensterUw(&w, constructions, nullptr);
    memo.setAsBoolean(false);
    if (computed > 0.1f) {
        uw.setAsFloat(double(computed));
        return true;
    }
    const double standard = constructions->lookup(S("ID"), {id}, S("Uw")).toDouble();
    if (!(standard > 0))
        return false;
    uw.setAsFloat(standard);
    return true;
}

bool rederiveWindow(TPrjTables2& s, MemTable& w)
{
    MemTable* constructions = s.FAufbauLookupTabelle ? s.FAufbauLookupTabelle : s.CalcFAufbauTabelle;
    struct Value {
        const char* field;
        double value;
    };
    const Value values[] = {{"Rahmenanteil", wb::project::GetRahmenanteil(&w)},
                            {"Paneelanteil", wb::project::GetPaneelanteil(&w)},
                            {"Uw", wb::project::CalcFensterUw(&w, constructions, nullptr)}};
    bool any = false;
    for (const Value& v : values) {
        wb::shell::Field f = w.findField(S(v.field));
        if (!f.isValid() || std::fabs(f.asFloat() - v.value) <= 0.0001)
            continue;
        wb::shell::ScopedDetach<wb::shell::FieldEvent> quiet(f.onChange());
        f.setAsFloat(v.value);
        any = true;
    }
    return any;
}

int windowsFollowComponent(TPrjTables2& s, int componentId)
{
    MemTable* windows = s.CalcFensterTabelle;
    MemTable* components = s.FlaechenLookup;
    if (!windows || !components || !windows->active() || !components->locate(QStringLiteral("ID"), componentId))
        return 0;
    const char* const pairs[][2] = {
        {"Zone Von", "Zone innen"}, {"Zone Zu", "Zone aussen"}, {"Ausrichtung", "Ausrichtung"}, {"Neigung", "Neigung"}};
    int written = 0;
    for (windows->first(); !windows->eof(); windows->next()) {
        if (intOf(*windows, "BauteilNr") != componentId)
            continue;
        bool differs = false;
        for (const auto& p : pairs)
            differs = differs || valueOf(*windows, p[0]) != valueOf(*components, p[1]);
        if (!differs)
            continue;
        windows->edit();
        for (const auto& p : pairs)
            setValue(*windows, p[0], valueOf(*components, p[1]));
        windows->post();
        ++written;
    }
    return written;
}

const TCarryTraits* carryTraits(int tag)
{
    static const TCarryTraits plant = [] {
        TCarryTraits t;
        t.AlwaysWhole = true;
        t.KeepField = S("SBNr");
        t.KeepFields = {S("Bereich")};
        t.MayAppend = [](MemTable& posted) { return intOf(posted, "Funktion") >= 3; };
        t.NotAppendedText = [](MemTable& posted, const QString& variant) {
            return S("Der ") + (intOf(posted, "Funktion") == 1 ? S("Bereich") : S("Strang")) + S(" \"") +
                   valueOf(posted, "Bezeichnung").toString() + S("\" ist in der Variante \"") + variant +
                   S("\" nicht vorhanden.\r\nBereiche und Stränge können nicht in Varianten übertragen werden.");
        };
        t.ParentField = S("SBNr");
        t.IsParent = [](MemTable& row) { return intOf(row, "Funktion") == 2; };
        t.FromParentFields = {S("Bereich")};
        t.ParentMissingText = [](MemTable& posted, const QString& variant) {
            return S("Anlage \"") + valueOf(posted, "Bezeichnung").toString() +
                   S("\": Der zugehörige Strang konnte in der Variante \"") + variant + S("\" nicht gefunden werden.");
        };
        return t;
    }();
    static const TCarryTraits windows = [] {
        TCarryTraits t;
        t.Rederive = [](TPrjTables2& set, MemTable& copy) { rederiveWindow(set, copy); };
        return t;
    }();
    switch (tag) {
    case tagEnergie: return &plant;
    case tagFenster: return &windows;
    default: return nullptr;
    }
}

QString syncDescription(MemTable& t)
{
    struct Word {
        int tag;
        const char* word;
        const char* name;
    };
    static const Word words[] = {{tagZonen, "Zone ", "Bezeichnung"},        {tagFlaechen, "Bauteil ", "Bauteilname"},
                                 {tagFenster, "Fenster ", "Bauteilname"},    {tagEnergie, "Technik ", "Bezeichnung"},
                                 {tagWbruecken, "Wärmebrücke ", "Bezeichnung"}, {tagRaum, "Raum ", "Bauteilname"},
                                 {tagRoom, "Raum ", "Bezeichnung"},          {tagBeleuchtung, "Beleuchtungsbereich ", "Bezeichnung"},
                                 {tagAufbau, "Bauteilaufbau ", "Bauteilname"}, {tagFAufbau, "Fensteraufbau ", "Bauteilname"}};
    for (const Word& w : words)
        if (w.tag == t.tag())
            return S(w.word) + valueOf(t, w.name).toString();
    return {};
}

QString syncEntry(TProjectModel& m, int variant, MemTable& t, const TSyncEntryRequest& r, bool& written)
{
    written = false;
    const int tag = t.tag();
    TPrjTables2* own = m.VariantTables(variant);
    TPrjTables2* master = m.VariantTables(0);
    if (!own || !master || !t.active() || t.isEmpty())
        return {};
    const QVariant id = valueOf(t, "ID");
    if (!r.reset) {
        for (int nr : r.targets) {
            TPrjTables2* set = nr > 0 && nr != variant ? m.VariantTables(nr) : nullptr;
            MemTable* target = set ? set->calcView(tag) : nullptr;
            if (!target || !target->active())
                continue;
            CopyRecord(&t, target, target->locate(QStringLiteral("ID"), id) ? 'E' : 'A');
            set->changeLog(*set->mainTable(tag)).checkPoint();
            written = true;
        }
        return {};
    }
    MemTable* source = master->calcView(tag);
    MemTable* target = own->calcView(tag);
    if (!source || !target)
        return {};
    if (tag == tagEnergie && r.technikAll) {
        if (r.confirm && !r.confirm(S("Es werden ALLE Änderungen in der Anlagentechnik\r\ngegenüber den Stammdaten "
                                      "rückgängig gemacht!")))
            return {};
        MemTable& main = *own->EnergieTabelle;
        main.emptyTable();
        for (source->first(); !source->eof(); source->next())
            CopyRecord(source, target, 'A');
        written = true;
        return {};
    }
    if (source->locate(QStringLiteral("ID"), id)) {
        if (tag == tagEnergie) {
            if (intOf(*source, "Funktion") < 3)
                return S("Bereiche und Stränge können nicht synchronisiert werden.");
            const QVariant strand = target->lookup(QStringLiteral("ID"), {valueOf(*source, "SBNr")}, QStringLiteral("Funktion"));
            if (!strand.isValid() || strand.toInt() != 2)
                return S("Der zugehörige Strang für die Anlagenkomponente ist in der Variante nicht mehr vorhanden.");
        }
        if (target->locate(QStringLiteral("ID"), id)) {
            CopyRecord(source, target, 'E');
            written = true;
        }
        return {};
    }
    if (!r.ask || !r.ask(S("Der Eintrag ist in den Stammdaten nicht vorhanden. Soll der Eintrag in der Variante gelöscht werden?")))
        return {};
    if (tag == tagEnergie && intOf(t, "Funktion") < 3)
        return S("Bereiche und Stränge können nicht gelöscht werden.");
    written = t.deleteRecord();
    return {};
}

bool multiRowKind(int tag)
{
    return tag == tagFlaechen || tag == tagFenster || tag == tagWbruecken;
}

QString multiDeleteText(int tag, int count, int lastId)
{
    const char* what = tag == tagFenster ? " Fenster gelöscht;" : tag == tagWbruecken ? " Wärmebrücken gelöscht;"
                                                                                      : " Bauteile gelöscht;";
    return QString::number(count) + S(what) + QString::number(lastId);
}

} // namespace wb::window4108
