// The table rules of the DIN V 18599 windows against literal master data and three variants:
// binding, boundary zones, insertion, checks before posting, after-post work with the transfer
// into the variants, and deletion, for kinds 3 and 2.
#include "RulesFixture.h"

#include "shell/data/DatabaseError.h"

#include <gtest/gtest.h>

using namespace wbtest::rules18599;
using namespace wb::project;
using wb::window18599::kindTraits;

namespace {

// Expected rows: ID and the values of the listed fields.
struct Row {
    // The values stand in the order of the field list passed to expectRows().
    int id;
    QVariantList values;
};

// The ASSERT inside leaves only this helper: a missing row ends the check of this table, and the
// calling test goes on. The text in where tells in the output which of several similar tables
// failed.
void expectRows(MemTable& t, const QStringList& fields, const std::vector<Row>& rows, const char* where)
{
    SCOPED_TRACE(where);
    for (const Row& r : rows) {
        ASSERT_TRUE(t.lookup(QStringLiteral("ID"), {r.id}, QStringLiteral("ID")).isValid()) << "ID " << r.id;
        for (int i = 0; i < fields.size(); ++i) {
            const QVariant got = t.lookup(QStringLiteral("ID"), {r.id}, fields[i]);
            const QVariant want = r.values.value(i);
            // The type of the expected value picks the comparison: 12.0 is compared with a
            // tolerance, 12 as text. Write fractional columns as double literals, or rounding in a
            // stored value will make the text comparison fail.
            if (want.typeId() == QMetaType::Double)
                EXPECT_NEAR(got.toDouble(), want.toDouble(), 1e-6) << "ID " << r.id << " " << fields[i].toStdString();
            else
                EXPECT_EQ(got.toString(), want.toString()) << "ID " << r.id << " " << fields[i].toStdString();
        }
    }
}

bool has(MemTable& t, int id)
{
    return t.lookup(QStringLiteral("ID"), {id}, QStringLiteral("ID")).isValid();
}

// A change of a variant's own, made without rules (the literal fixture).
void own(Project& p, int v, int tag, int id, Values values)
{
    // Edits through the Calc view instead of the main table, since the rules hang on the main
    // table's events. The change therefore causes no checks, no transfer and no undo entry.
    MemTable& t = *p.set(v).calcView(tag);
    ASSERT_TRUE(t.locate(QStringLiteral("ID"), id));
    t.edit();
    setValues(t, values);
    t.post();
    // The checkpoint makes the edited state count as stored data, so a later look at the change
    // log shows only what came afterwards.
    p.set(v).changeLog(*p.set(v).mainTable(tag)).checkPoint();
}

// Switches the transfer under SyncModus 3 between carrying only fields the variant has not changed
// (true) and overwriting the whole record (false).
void setNoChange(Project& p, bool on)
{
    MemTable& t = *p.m.Tables().ProjektTabelle;
    t.edit();
    t.fieldByName(QStringLiteral("NoChange")).setAsBoolean(on);
    t.post();
}

} // namespace

// ------------------------------------------------------------------ binding and boundary zones

TEST(Rules18599Binding, ShownVariantCarriesTheRulesWithTheKindsFieldHandlers)
{
    for (int kind : {3, 2}) {
        SCOPED_TRACE(kind);
        Project p(kind);
        TPrjTables2& s = p.set(0);
        for (MemTable* t : s.mainTables()) {
            // The table's tag is the index into the kind's Wired list, so a table with a wrong tag
            // would be checked against another table's entry.
            const bool wired = kindTraits(kind).Wired[std::size_t(t->tag())];
            EXPECT_EQ(bool(t->events().beforePost), wired) << t->name().toStdString();
            EXPECT_EQ(bool(t->events().afterScroll), wired);
            EXPECT_FALSE(p.set(1).mainTable(t->tag())->events().beforePost) << "variant tables carry none";
        }
        // Field handlers depend on the kind: ANGF belongs to kind 3, A5m and LVolumen to kind 2.
        // Binding them in the other kind would run calculations that do not apply there.
        EXPECT_EQ(bool(s.ZonenTabelle->fieldByName("ANGF").onChange()), kind == 3);
        EXPECT_EQ(bool(s.FlaechenTabelle->fieldByName("A5m").onChange()), kind == 2);
        EXPECT_EQ(bool(s.RoomTabelle->fieldByName("LVolumen").onChange()), kind == 2);

        // bound twice: one handler; "WBVFaktor" runs only its own handler
        p.rules.SetTableEvents(*s.WbrueckenTabelle, true);
        // The table is now bound for the second time. Cleared counters let the two expectations
        // below show one call per changed field; handlers added twice would give 2.
        p.w.HandlerCalls.clear();
        s.WbrueckenTabelle->locate("ID", 400);
        s.WbrueckenTabelle->edit();
        s.WbrueckenTabelle->fieldByName("WBVFaktor").setAsFloat(2.0);
        s.WbrueckenTabelle->fieldByName("Länge").setAsFloat(11.0);
        // Field handlers run when a value is set, not on posting, so both calls are already
        // counted although the edit is thrown away.
        s.WbrueckenTabelle->cancel();
        EXPECT_EQ(p.w.HandlerCalls.value(int(TFieldHandler::WBVFaktor)), 1);
        EXPECT_EQ(p.w.HandlerCalls.value(int(TFieldHandler::Wbruecken)), 1);

        // unbinding: nothing left; a table never bound unbinds without error
        p.rules.SetTableEvents(*s.WbrueckenTabelle, false);
        EXPECT_FALSE(s.WbrueckenTabelle->events().beforeDelete);
        EXPECT_FALSE(s.WbrueckenTabelle->fieldByName("WBVFaktor").onChange());
        EXPECT_NO_THROW(p.rules.SetTableEvents(*p.set(2).FensterTabelle, false));

        // showing a variant moves the rules
        p.show(2);
        EXPECT_TRUE(p.set(2).FlaechenTabelle->events().afterPost);
        EXPECT_FALSE(s.FlaechenTabelle->events().afterPost);
    }
}

TEST(Rules18599Binding, AListedFieldTheTableLacksIsAnErrorAtBinding)
{
    Project p;
    // Binding picks the list of fields by the table's tag. With the tag of the windows, this table
    // is searched for window fields it does not have, and the error comes at once instead of at
    // the first edit.
    MemTable& t = *p.m.Tables().LumetaTabelle;
    const int tag = t.tag();
    t.setTag(tagFenster);
    EXPECT_THROW(p.rules.SetTableEvents(t, true), wb::shell::EDatabaseError);
    // The table belongs to the project, so its own tag is put back before the project is
    // destroyed.
    t.setTag(tag);
}

TEST(Rules18599Boundary, FreshSetHidesTheFourBoundaryZonesFromTheZoneViews)
{
    for (int kind : {3, 2}) {
        SCOPED_TRACE(kind);
        Project p(kind, 1);
        p.m.InitVariantTables(1); // a position that held data: emptied, then the four zones
        TPrjTables2& s = p.set(1);
        EXPECT_EQ(s.ZonenTabelle->recordCount(), 0);
        EXPECT_EQ(s.CalcZonenTabelle->recordCount(), 0);
        // The three lookups show different parts of the same rows: ZonenLookup1 leaves out the
        // boundary zones, ZonenLookup3 shows two of them and ZonenLookup2 all four. The real zone
        // added below raises the counts from 0, 2 and 4 to 1, 3 and 5.
        EXPECT_EQ(s.ZonenLookup1->recordCount(), 0);
        EXPECT_EQ(s.ZonenLookup3->recordCount(), 2);
        ASSERT_EQ(s.ZonenLookup2->recordCount(), 4);
        expectRows(*s.ZonenLookup2, {"Bezeichnung", "DIN"},
                   {{0, {"Außenluft", true}}, {1, {"Erdreich", true}}, {2, {"Unbeheizt (extern)", true}},
                    {3, {"Beheizt (extern)", false}}},
                   "boundary");
        // If the four zones counted as insertions, a fresh set would look changed before the user
        // had entered anything.
        EXPECT_EQ(s.changeLog(*s.ZonenTabelle).changeCount(), 0) << "stored data, not insertions";
        EXPECT_TRUE(s.ZonenTabelle->saveFiltered());
        EXPECT_EQ(s.FAufbauTabelle->fieldByName("tD65").required(), kind == 2);
        EXPECT_FALSE(s.ZonenTabelle->events().beforePost);
        addRow(*s.ZonenTabelle, {{"ID", 100}, {"Bezeichnung", "Wohnen"}});
        EXPECT_EQ(s.ZonenLookup1->recordCount(), 1);
        EXPECT_EQ(s.ZonenLookup3->recordCount(), 3);
        EXPECT_EQ(s.ZonenLookup2->recordCount(), 5);
    }
}

// ------------------------------------------------------------------ insertion

TEST(Rules18599Insert, RefusalsInOrderLeaveTheTableUnchanged)
{
    struct Case {
        int kind, variant, tag;
        std::function<void(Project&)> setup;
        const char* message;
    };
    // Returns a setup step that empties one table of variant 1. The tag is captured by value
    // because the inner lambda outlives this call.
    const auto emptyTable = [](int tag) {
        return [tag](Project& p) { p.set(1).mainTable(tag)->emptyTable(); };
    };
    // A null setup means the fixture is used as it is. The second entry runs in the master data,
    // the others in variant 1, so the checks must look at the shown set: the master data still
    // have the constructions that were emptied here.
    const Case cases[] = {
        {3, 1, tagZonen, nullptr,
         "Das Anfügen weiterer Zonen in den Varianten ist nicht zulässig!\n\rNeue Zonen können nur in den Stammdaten "
         "hinzugefügt werden."},
        {2, 0, tagZonen, [](Project& p) { p.rules.Settings.OneZoneModel = true; },
         "Das Anfügen weiterer Zonen ist nicht zulässig,\n\rweil das vereinfachte 1-Zonen-Modell eingestellt wurde."},
        {3, 1, tagFlaechen, emptyTable(tagAufbau),
         "Bitte zuerst mindestens ein Bauteilaufbau eingeben!\n\rNeue Bauteile müssen immer einem Bauteilaufbau "
         "zugeordnet werden."},
        // the master data still hold window constructions
        {2, 1, tagFenster, emptyTable(tagFAufbau),
         "Bitte zuerst mindestens ein Fensteraufbau eingeben!\n\rNeue Fenster müssen immer einem Fensteraufbau "
         "zugeordnet werden."},
        {3, 1, tagFenster, [](Project& p) {
             // Windows and components go, but the window constructions stay. The check for a
             // construction therefore passes, and the refusal comes from the check for a component
             // after it.
             p.set(1).FensterTabelle->emptyTable();
             p.set(1).FlaechenTabelle->emptyTable();
         },
         "Bitte zuerst mindestens ein Bauteil eingeben!\n\rNeue Fenster müssen immer einem Bauteil zugeordnet werden."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Project p(c.kind);
        if (c.setup)
            c.setup(p);
        // The set is shown after the setup, so the tables are emptied while no rules are bound to
        // them.
        p.show(c.variant);
        MemTable& t = *p.set(c.variant).mainTable(c.tag);
        const int before = t.recordCount();
        // A refused append returns false and leaves the table in Browse, so callers must test the
        // result before filling fields. Exactly one message is expected: the first failing check
        // ends the insertion.
        EXPECT_FALSE(t.append());
        EXPECT_EQ(t.state(), wb::shell::DataSetState::Browse);
        EXPECT_EQ(t.recordCount(), before);
        EXPECT_EQ(p.w.Messages, QStringList{QStringLiteral("Fehler|") + QString::fromUtf8(c.message)});
    }
    // the one-zone refusal is the non-residential window's
    Project r(3);
    r.rules.Settings.OneZoneModel = true;
    EXPECT_TRUE(r.insert(tagZonen, {{"Bezeichnung", "Bad"}}));
}

TEST(Rules18599Insert, NewRecordsTakeTheirIdAndDefaults)
{
    Project p;
    MemTable& proj = *p.m.Tables().ProjektTabelle;
    proj.edit();
    // IDs come from one project counter shared by the tables: the zone takes 100 and the services
    // record after it 101. Carrying the zone into the variants uses up no further numbers, as it
    // keeps its ID there.
    proj.fieldByName("IDCounter").setAsInteger(100);
    proj.fieldByName("BjAnlage").setAsInteger(1994);
    proj.post();
    ASSERT_TRUE(p.insert(tagZonen, {{"Bezeichnung", "Bad"}}));
    EXPECT_EQ(at(*p.set(0).ZonenTabelle, 100, "DHWIsCoveredID").toInt(), 100) << "first ID of a project is 100";
    EXPECT_TRUE(p.m.Modified());

    MemTable& e = *p.set(0).EnergieTabelle;
    ASSERT_TRUE(e.append());
    EXPECT_EQ(e.fieldByName("ID").asInteger(), 101);
    // The year of construction is preset from the project's BjAnlage, here 1994.
    EXPECT_EQ(e.fieldByName("Baujahr").asInteger(), 1994);
    EXPECT_TRUE(p.w.TypEnabled);
    EXPECT_EQ(p.w.TypPage, "00");
    e.cancel();
    EXPECT_FALSE(p.w.TypEnabled) << "cancel disables the type selectors";

    // frame share of a new window by kind, existing building and mode
    struct Case {
        int kind;
        bool umbau;
        int modus;
        double share;
    };
    // With BestandUmbau set, kind 3 gives a frame share of 40 even in Modus 3, where kind 2 falls
    // back to 30; in Modus 1 and 2 kind 2 gives 40 as well. Without BestandUmbau both kinds give
    // 30.
    for (const Case& c : {Case{3, true, 3, 40}, Case{3, false, 1, 30}, Case{2, true, 1, 40}, Case{2, true, 2, 40},
                          Case{2, true, 3, 30}, Case{2, false, 1, 30}}) {
        Project q(c.kind, 0);
        q.rules.Settings.BestandUmbau = c.umbau;
        MemTable& pt = *q.m.Tables().ProjektTabelle;
        pt.edit();
        pt.fieldByName("Modus").setAsInteger(c.modus);
        pt.post();
        MemTable& f = *q.set(0).FensterTabelle;
        // The default must be there right after append(), before any field is filled, so it is
        // read without posting and the record is cancelled.
        ASSERT_TRUE(f.append());
        EXPECT_DOUBLE_EQ(f.fieldByName("Rahmenanteil").asFloat(), c.share) << c.kind << c.umbau << c.modus;
        f.cancel();
    }
}

// ------------------------------------------------------------------ checks before posting

TEST(Rules18599Post, RefusalsKeepTheRecordInEdit)
{
    struct Case {
        const char* what;
        int tag;
        int id; // 0: insert
        Values values;
        const char* message;
    };
    // Component 203 is already subtracted from 201. Subtracting 202 from 203 would hang it on a
    // part that is itself subtracted, and subtracting 201 from 202 would move a component that has
    // parts of its own. Both refusals keep subtraction to one level.
    const Case cases[] = {
        {"services without type", tagEnergie, 502, {{"Typ", 0}}, "Bitte wählen Sie Typ und Funktion der Anlage aus!"},
        {"services without function", tagEnergie, 0, {{"Bezeichnung", "X"}, {"Typ", 3}, {"Funktion", 0}},
         "Bitte wählen Sie Typ und Funktion der Anlage aus!"},
        {"same component name", tagFlaechen, 0,
         {{"Bauteilname", "AW Nord"}, {"Flaeche", 1.0}, {"AufbauID", 110}},
         "Die Bezeichnung des Bauteils muss eindeutig sein!"},
        {"subtracted from a subtracted one", tagFlaechen, 202, {{"BauteilNr", 203}},
         "Das zugeordnete Bauteil ist bereits einem anderen Bauteil zugeordnet, dies ist nicht zulässig!"},
        {"others subtracted from it", tagFlaechen, 201, {{"BauteilNr", 202}},
         "Das Bauteil kann nicht mehr zugeordnet werden, da bereits andere Bauteile abgezogen wurden!"},
        {"same zone name", tagZonen, 0, {{"Bezeichnung", "Keller"}}, "Die Bezeichnung der Zone muss eindeutig sein!"},
        {"bridge on a window", tagWbruecken, 400, {{"Zone", 300}},
         "Bitte wählen Sie für die Wärmebrücke ein zugehöriges Bauteil aus!"},
        {"window without component", tagFenster, 300, {{"BauteilNr", 999}},
         "Bitte wählen Sie für das Fenster ein zugehöriges Bauteil aus!"},
        {"same window construction", tagFAufbau, 0, {{"Bauteilname", "Fenster 1,3"}, {"G", 0.5}, {"tD65", 0.4}},
         "Die Bezeichnung des Fensteraufbaus muss eindeutig sein!"},
        {"same summer room", tagRaum, 0, {{"Bauteilname", "Kind"}, {"Flaeche", 1.0}},
         "Die Bezeichnung des Raumes muss eindeutig sein!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Project p;
        MemTable& t = *p.set(0).mainTable(c.tag);
        const bool posted = c.id ? p.edit(c.tag, c.id, c.values) : p.insert(c.tag, c.values);
        EXPECT_FALSE(posted);
        // Checked as "not Browse" because the table list mixes edits and insertions: the record
        // stays open in Edit or Insert and the user can correct it. A refused post leaves no undo
        // entry.
        EXPECT_NE(t.state(), wb::shell::DataSetState::Browse);
        EXPECT_EQ(p.w.Messages, QStringList{QStringLiteral("Fehler|") + QString::fromUtf8(c.message)});
        EXPECT_TRUE(p.w.Undo.isEmpty());
        t.cancel();
    }
}

TEST(Rules18599Post, NamesAreUniqueOnlyOnInsertionAndCaseSensitively)
{
    Project p;
    // "aw nord" passes beside the existing "AW Nord" because names are compared with case.
    EXPECT_TRUE(p.insert(tagFlaechen, {{"Bauteilname", "aw nord"}, {"Flaeche", 1.0}, {"AufbauID", 110}}));
    EXPECT_TRUE(p.edit(tagFlaechen, 202, {{"Bauteilname", "AW Süd"}})) << "renaming is not checked";
    EXPECT_TRUE(p.w.Messages.isEmpty());
}

TEST(Rules18599Post, ReferencesZonesAndDerivedValuesAreCompleted)
{
    Project p;
    TPrjTables2& s = p.set(0);
    // dangling building-services references: "Zone" only above 4
    ASSERT_TRUE(p.edit(tagEnergie, 502, {{"Zone", 4}, {"UID", 501}, {"EEH1ID", 777}}));
    // A zone value of 4 or less is kept without a lookup, since the boundary zones have the low
    // IDs. Above that the zone must exist, so 105 becomes null below. UID 501 names an existing
    // record and stays, EEH1ID 777 does not and is cleared.
    EXPECT_EQ(at(*s.EnergieTabelle, 502, "Zone").toInt(), 4);
    EXPECT_EQ(at(*s.EnergieTabelle, 502, "UID").toInt(), 501);
    EXPECT_TRUE(at(*s.EnergieTabelle, 502, "EEH1ID").isNull());
    ASSERT_TRUE(p.edit(tagEnergie, 502, {{"Zone", 105}}));
    EXPECT_TRUE(at(*s.EnergieTabelle, 502, "Zone").isNull());

    // windows and bridges take their place from the component
    ASSERT_TRUE(p.edit(tagFenster, 300, {{"BauteilNr", 202}}));
    // The four values are those of component 202; the user does not enter them for a window, so
    // they must be refreshed whenever BauteilNr changes.
    expectRows(*s.FensterTabelle, {"Zone Von", "Zone Zu", "Ausrichtung", "Neigung"}, {{300, {100, 0, 0, 30.0}}},
               "window");
    // In a thermal bridge the field "Zone" holds the ID of a component, not of a zone: 204 is
    // looked up among the components, and its zones fill the inner and outer zone.
    ASSERT_TRUE(p.edit(tagWbruecken, 400, {{"Zone", 204}}));
    expectRows(*s.WbrueckenTabelle, {"Zone innen", "Zone aussen"}, {{400, {100, 1}}}, "bridge");
    EXPECT_GE(p.w.Bridges, 1);

    // frame share from its area: a single-precision difference of 0.0001 decides
    for (const auto& [stored, expected] : {std::pair{30.00005, 30.00005}, std::pair{30.001, 30.0}}) {
        // The window has 2.0 m², so a frame area of 0.6 m² means 30 %. A stored 30.00005 is close
        // enough and stays untouched, while 30.001 is replaced by 30.0.
        ASSERT_TRUE(p.edit(tagFenster, 300, {{"RAMemoUsed", true}, {"RAFlaeche", 0.6}, {"Rahmenanteil", stored}}));
        EXPECT_NEAR(at(*s.FensterTabelle, 300, "Rahmenanteil").toDouble(), expected, 1e-5);
    }

    // construction hint with a flat-rate R or a U-value not from its layers
    ASSERT_TRUE(p.edit(tagAufbau, 110, {{"UMemoUsed", false}, {"Feuchte", true}}));
    EXPECT_EQ(p.w.Log, QStringList{"1|Bauteilaufbau \"Wand\": Tauwasseranfall, Cwirk ud TAV können nicht berechnet "
                                   "werden, da ein pauschaler R-Wert eingetragen wurde."});
    // The flag is switched off in the posted record as well. That is why the second edit, which
    // sets a flat-rate R-value instead, finds no flag and writes no hint.
    EXPECT_FALSE(at(*s.AufbauTabelle, 110, "Feuchte").toBool());
    p.w.Log.clear();
    ASSERT_TRUE(p.edit(tagAufbau, 110, {{"UMemoUsed", true}, {"RWert pauschal", 0.5}}));
    EXPECT_TRUE(p.w.Log.isEmpty()) << "no flag set, no hint";

    // summer room: the four sun-protection handlers and the simulation
    ASSERT_TRUE(p.edit(tagRaum, 600, {{"bUseSimulation", true}}));
    // Posting the room runs the four handlers in ascending order and the simulation once, and the
    // two overheating results are stored in the same record.
    EXPECT_EQ(p.w.Sonnenschutz, (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(p.w.Simulations, 1);
    EXPECT_NEAR(at(*s.RaumTabelle, 600, "OverTempMax").toDouble(), 31.5, 1e-9);
    EXPECT_NEAR(at(*s.RaumTabelle, 600, "OverTempExist").toDouble(), 12.0, 1e-9);
}

// ------------------------------------------------------------------ after post and transfer

TEST(Rules18599Transfer, AreaChangeReachesTheVariantsBySetting)
{
    struct Case {
        const char* what;
        // 1 never carries a change into the variants, 2 asks in the dialog and 3 always carries
        // it.
        int syncModus;
        bool noChange;
        // Answer of the dialog, used only with SyncModus 2: 1 carries nothing, 2 the whole record
        // into the ticked variants, 3 the unchanged fields into all variants.
        int dialog;
        // Indexed by the variant's position, so index 0, the master data, stays unused.
        std::array<bool, 30> ticks;
        std::vector<Row> v1, v2, v3;
    };
    const QStringList fields{"Flaeche", "Bauteilname"};
    const std::array<bool, 30> none{};
    std::array<bool, 30> firstAndThird{};
    firstAndThird[1] = firstAndThird[3] = true;
    // Variant 2 has its own 11.0 and "AW 2", the others still hold the old master values. A carry
    // of unchanged fields thus skips variant 2, a whole-record carry overwrites it with 12.0 and
    // "AW N", and a carry of ticked variants leaves it alone because its tick is missing.
    const Case cases[] = {
        {"always, unchanged fields only", 3, true, 0, none, {{200, {12.0, "AW N"}}}, {{200, {11.0, "AW 2"}}},
         {{200, {12.0, "AW N"}}}},
        {"always, whole record", 3, false, 0, none, {{200, {12.0, "AW N"}}}, {{200, {12.0, "AW N"}}},
         {{200, {12.0, "AW N"}}}},
        {"never", 1, false, 0, none, {{200, {10.0, "AW Nord"}}}, {{200, {11.0, "AW 2"}}}, {{200, {10.0, "AW Nord"}}}},
        {"asked, ticked whole", 2, false, 2, firstAndThird, {{200, {12.0, "AW N"}}}, {{200, {11.0, "AW 2"}}},
         {{200, {12.0, "AW N"}}}},
        {"asked, all unchanged", 2, false, 3, none, {{200, {12.0, "AW N"}}}, {{200, {11.0, "AW 2"}}},
         {{200, {12.0, "AW N"}}}},
        {"asked, none", 2, false, 1, none, {{200, {10.0, "AW Nord"}}}, {{200, {11.0, "AW 2"}}},
         {{200, {10.0, "AW Nord"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Project p;
        own(p, 2, tagFlaechen, 200, {{"Flaeche", 11.0}, {"Bauteilname", "AW 2"}});
        p.rules.Settings.SyncModus = c.syncModus;
        setNoChange(p, c.noChange);
        p.w.SyncAnswer = c.dialog;
        p.w.SyncTicks = c.ticks;
        ASSERT_TRUE(p.edit(tagFlaechen, 200, {{"Flaeche", 12.0}, {"Bauteilname", "AW N"}}));
        expectRows(*p.set(0).FlaechenTabelle, fields, {{200, {12.0, "AW N"}}}, "master");
        expectRows(*p.set(1).FlaechenTabelle, fields, c.v1, "V1");
        expectRows(*p.set(2).FlaechenTabelle, fields, c.v2, "V2");
        expectRows(*p.set(3).FlaechenTabelle, fields, c.v3, "V3");
        EXPECT_EQ(p.w.SyncShown, c.syncModus == 2 ? 1 : 0);
        // For an edit the dialog must offer the choice of unchanged fields; a deletion opens it
        // without that choice.
        EXPECT_TRUE(p.w.SyncWithUnchanged || c.syncModus != 2);
        // One edit gives one undo entry and one recalculation, however many variants it reached.
        // The entry is the text, a semicolon and the record's ID.
        EXPECT_EQ(p.w.Undo, QStringList{"Bauteil \"AW N\" geändert;200"});
        EXPECT_EQ(p.Calcs.size(), 1);
        // the carried values are no change of the variants' own
        EXPECT_EQ(p.set(1).changeLog(*p.set(1).FlaechenTabelle).changeCount(), 0);
    }
}

TEST(Rules18599Transfer, NewRecordsZonesAndTickedVariants)
{
    {
        // never: a new component stays in the master data
        Project p;
        p.rules.Settings.SyncModus = 1;
        ASSERT_TRUE(p.insert(tagFlaechen, {{"Bauteilname", "Neu"}, {"Flaeche", 5.0}, {"AufbauID", 110}}));
        // 1000 is the first ID the fixture's counter hands out, so the component takes it and the
        // zone inserted next gets 1001.
        EXPECT_FALSE(has(*p.set(1).FlaechenTabelle, 1000));
        // a new zone reaches every variant whatever the setting; a later edit follows it
        ASSERT_TRUE(p.insert(tagZonen, {{"Bezeichnung", "Bad"}}));
        EXPECT_EQ(p.w.Messages, QStringList{"Hinweis|Neue Zonen werden immer in alle Variante übertragen."});
        for (int v = 1; v <= 3; ++v)
            expectRows(*p.set(v).ZonenTabelle, {"Bezeichnung", "DHWIsCoveredID"}, {{1001, {"Bad", 1001}}}, "zone");
        // The mark is set while a new zone is on its way and must be gone after the post. If it
        // stayed, the rename below would be treated as a new zone and reach the variants in spite
        // of SyncModus 1.
        EXPECT_FALSE(p.rules.NeueZone);
        ASSERT_TRUE(p.edit(tagZonen, 1001, {{"Bezeichnung", "Bad 2"}}));
        EXPECT_EQ(at(*p.set(1).ZonenTabelle, 1001, "Bezeichnung").toString(), "Bad");
        EXPECT_EQ(p.w.Messages.size(), 1);
    }
    {
        // the dialog's ticked variants only
        Project p;
        p.rules.Settings.SyncModus = 2;
        p.w.SyncAnswer = CarryTickedWhole;
        p.w.SyncTicks[2] = true;
        ASSERT_TRUE(p.insert(tagFlaechen, {{"Bauteilname", "Neu"}, {"Flaeche", 5.0}, {"AufbauID", 110}}));
        EXPECT_FALSE(has(*p.set(1).FlaechenTabelle, 1000));
        EXPECT_TRUE(has(*p.set(2).FlaechenTabelle, 1000));
        EXPECT_FALSE(has(*p.set(3).FlaechenTabelle, 1000));
    }
    {
        // zones post in a variant clear the new-zone mark too
        Project p(3, 0);
        // This project has no variants, so there is nothing to carry the zone into and no hint
        // appears, but the mark is cleared all the same.
        ASSERT_TRUE(p.insert(tagZonen, {{"Bezeichnung", "Bad"}}));
        EXPECT_FALSE(p.rules.NeueZone);
        EXPECT_TRUE(p.w.Messages.isEmpty());
    }
}

TEST(Rules18599Transfer, CircuitsKeepTheVariantsParentAndEntriesHangUnderIt)
{
    Project p;
    own(p, 1, tagEnergie, 500, {{"SBNr", 77}});
    // a rename keeps each variant's "SBNr"
    ASSERT_TRUE(p.edit(tagEnergie, 500, {{"Bezeichnung", "HK Nord"}}));
    // SBNr ties a circuit to its parent inside one variant, so it is left out of the transfer:
    // variant 1 keeps 77 and variant 2 keeps 0 while both take the new name.
    expectRows(*p.set(1).EnergieTabelle, {"Bezeichnung", "SBNr"}, {{500, {"HK Nord", 77}}}, "V1");
    expectRows(*p.set(2).EnergieTabelle, {"Bezeichnung", "SBNr"}, {{500, {"HK Nord", 0}}}, "V2");
    EXPECT_EQ(p.w.Pages, QList<int>{0});

    // V2 lacks the circuit: a new entry is appended elsewhere under it, V2 gets the message
    p.set(2).EnergieTabelle->locate("ID", 500);
    // Variant 2 is not shown and has no rules bound, so the circuit can be removed there without
    // the check for remaining entries and without touching the other sets.
    p.set(2).EnergieTabelle->deleteRecord();
    ASSERT_TRUE(p.insert(tagEnergie, {{"Bezeichnung", "Heizkörper"}, {"Typ", 3}, {"Funktion", 3}, {"SBNr", 500}}));
    EXPECT_EQ(at(*p.set(1).EnergieTabelle, 1000, "SBNr").toInt(), 500);
    // Variant 2 is skipped because the entry would have no parent there. The transfer does not
    // stop at it: variant 3 still gets the record.
    EXPECT_FALSE(has(*p.set(2).EnergieTabelle, 1000));
    EXPECT_TRUE(has(*p.set(3).EnergieTabelle, 1000));
    EXPECT_EQ(p.w.Messages, QStringList{"Fehler|Anlage \"Heizkörper\": Der zugehörige Kreis/Erzeugungseinheit konnte "
                                        "in der Variante \"V2\" nicht gefunden werden."});

    // a new generation unit is never appended
    p.w.Messages.clear();
    ASSERT_TRUE(p.insert(tagEnergie, {{"Bezeichnung", "WP"}, {"Typ", 3}, {"Funktion", 2}}));
    // Units are refused for each variant separately, which gives three messages for three
    // variants. The unit itself stays in the master data.
    EXPECT_EQ(p.w.Messages.size(), 3);
    EXPECT_EQ(p.w.Messages.value(0), "Fehler|Erzeugungseinheit \"WP\" ist in der Variante \"V1\" nicht vorhanden.\r\n"
                                     "Kreise und Erzeugungseinheiten können nicht in Varianten übertragen werden.");
    EXPECT_EQ(p.w.Pages.last(), 1);
}

TEST(Rules18599Transfer, WindowsAreDerivedAgainInACopyWrittenFieldByField)
{
    Project p;
    setNoChange(p, true);
    own(p, 1, tagFenster, 300, {{"RAMemoUsed", true}, {"RAFlaeche", 0.5}});
    // Variant 1 has its own frame area, so only the window area of 2.5 is carried and both values
    // meet for the first time in its record. The share must be derived there; copying the master's
    // would leave 30 % beside a frame of 0.5 m².
    ASSERT_TRUE(p.edit(tagFenster, 300, {{"Flaeche", 2.5}}));
    // V1: 0.5 of 2.5 m² frame; V2 keeps its stored share
    EXPECT_NEAR(at(*p.set(1).FensterTabelle, 300, "Rahmenanteil").toDouble(), 20.0, 1e-4);
    EXPECT_NEAR(at(*p.set(2).FensterTabelle, 300, "Rahmenanteil").toDouble(), 30.0, 1e-4);
    EXPECT_NEAR(at(*p.set(2).FensterTabelle, 300, "Flaeche").toDouble(), 2.5, 1e-9);
}

TEST(Rules18599AfterPost, ComponentsAndWindowsRecomputeWhatDependsOnThem)
{
    Project p;
    TPrjTables2& s = p.set(0);
    expectRows(*s.FlaechenTabelle, {"Anetto"}, {{200, {8.0}}, {201, {18.0}}}, "fixture");
    // a moved window recomputes both components
    ASSERT_TRUE(p.edit(tagFenster, 300, {{"BauteilNr", 201}}));
    // The window of 2.0 m² leaves 200 and goes to 201: 8 + 2 = 10 and 18 - 2 = 16. The old
    // component has to be recomputed too, so the rules need the BauteilNr from before the edit.
    expectRows(*s.FlaechenTabelle, {"Anetto"}, {{200, {10.0}}, {201, {16.0}}}, "moved");
    EXPECT_EQ(p.w.Undo.last(), "Fenster \"F Nord\" geändert;300");
    // a component's windows follow its zones and orientation
    ASSERT_TRUE(p.edit(tagFlaechen, 201, {{"Zone innen", 101}, {"Ausrichtung", 3}}));
    // Window 300 belongs to 201 since the move above, so it takes the inner zone and the
    // orientation posted there.
    expectRows(*s.FensterTabelle, {"Zone Von", "Ausrichtung"}, {{300, {101, 3}}}, "window of 201");
    // a summer room runs no recalculation
    const int calcs = int(p.Calcs.size());
    ASSERT_TRUE(p.edit(tagRaum, 600, {{"Flaeche", 14.0}}));
    EXPECT_EQ(p.Calcs.size(), calcs);
    EXPECT_EQ(p.w.Undo.last(), "sommerlicher WS Raum \"Kind\" geändert;600");
    // a window construction recomputes the Uw of its windows
    ASSERT_TRUE(p.edit(tagFAufbau, 120, {{"Ug", 0.7}, {"Uf", 1.2}, {"Psig", 0.04}}));
    // The calculation gets tables and no ID, so the window is located first. The expected Uw comes
    // from the same function, which ties the check to the stored result and not to the formula.
    s.CalcFensterTabelle->locate("ID", 300);
    EXPECT_NEAR(at(*s.FensterTabelle, 300, "Uw").toDouble(),
                double(CalcFensterUw(s.CalcFensterTabelle, s.CalcFAufbauTabelle, nullptr)), 1e-6);
}

TEST(Rules18599AfterPost, FiveSelectedComponentsTakeTheFocusedChange)
{
    Project p;
    p.show(1);
    // The focused row 202 stands in the middle of the selection, and the 0 names no record and is
    // skipped. The changed field is written to the other four rows.
    p.w.Selected[tagFlaechen] = {200, 201, 0, 202, 203, 204};
    ASSERT_TRUE(p.edit(tagFlaechen, 202, {{"Zone innen", 101}}));
    for (int id : {200, 201, 202, 203, 204})
        EXPECT_EQ(at(*p.set(1).FlaechenTabelle, id, "Zone innen").toInt(), 101) << id;
    // Changes made in a variant stay there: the master data keep zone 100, and there is one undo
    // entry, named after the focused row.
    EXPECT_EQ(at(*p.set(0).FlaechenTabelle, 200, "Zone innen").toInt(), 100);
    EXPECT_EQ(p.w.Undo, QStringList{"Bauteil \"Dach\" geändert;202"});
    EXPECT_EQ(at(*p.set(1).FensterTabelle, 300, "Zone Von").toInt(), 100) << "windows follow on their own post";

    // in the master data of a project with variants only the focused row changes
    Project q;
    q.rules.Settings.SyncModus = 1;
    // The selection is ignored here, matching the single selection that the window allows for
    // master data with variants.
    q.w.Selected[tagFlaechen] = {200, 201};
    ASSERT_TRUE(q.edit(tagFlaechen, 200, {{"Zone innen", 101}}));
    EXPECT_EQ(at(*q.set(0).FlaechenTabelle, 201, "Zone innen").toInt(), 100);

    // a refused row ends the edit; rows before it stay written
    Project r;
    r.show(1);
    own(r, 1, tagFenster, 300, {});
    // The record goes in through the Calc view, without rules, since BauteilNr 999 names no
    // component and a post with rules would refuse it.
    addRow(*r.set(1).CalcFensterTabelle, {{"ID", 301}, {"Bauteilname", "F2"}, {"Flaeche", 1.0}, {"BauteilNr", 999},
                                          {"AufbauID", 120}, {"Uw", 1.3}});
    addRow(*r.set(1).CalcFensterTabelle, {{"ID", 302}, {"Bauteilname", "F3"}, {"Flaeche", 1.0}, {"BauteilNr", 200},
                                          {"AufbauID", 120}, {"Uw", 1.3}});
    // The order decides the outcome: 302 is written before 301 is refused. There is no rollback,
    // so 302 keeps 3.0 and 301 stays at 1.0, with one message for the refusal.
    r.w.Selected[tagFenster] = {300, 302, 301};
    ASSERT_TRUE(r.edit(tagFenster, 300, {{"Flaeche", 3.0}}));
    EXPECT_NEAR(at(*r.set(1).FensterTabelle, 302, "Flaeche").toDouble(), 3.0, 1e-9);
    EXPECT_NEAR(at(*r.set(1).FensterTabelle, 301, "Flaeche").toDouble(), 1.0, 1e-9);
    EXPECT_EQ(r.w.Messages.size(), 1);
}

TEST(Rules18599AfterPost, FailuresStillLeaveOneUndoStep)
{
    // a recalculation error is a warning
    Project p;
    p.rules.Settings.SyncModus = 1;
    // The error is thrown after the record has been posted, so the edit still succeeds: the text
    // goes to the log with level 2 and the undo entry is taken as usual.
    p.CalcFails = [](int, int) { throw wb::EGUIException(QStringLiteral("Rechnung fehlgeschlagen")); };
    ASSERT_TRUE(p.edit(tagFlaechen, 200, {{"Flaeche", 12.0}}));
    EXPECT_EQ(p.w.Log, QStringList{"2|Rechnung fehlgeschlagen"});
    EXPECT_EQ(p.w.Undo.size(), 1);

    // an error in the transfer: variants reached so far stay changed, the undo entry is taken
    Project q;
    q.set(2).EnergieTabelle->locate("ID", 500);
    // Without its circuit, variant 2 makes the transfer show a message, and the message box throws
    // here. That places the error between variants 1 and 3, so one is written and the other is not
    // reached.
    q.set(2).EnergieTabelle->deleteRecord();
    q.w.MessageThrows = true;
    MemTable& e = *q.set(0).EnergieTabelle;
    ASSERT_TRUE(e.append());
    setValues(e, {{"Bezeichnung", "Heizkörper"}, {"Typ", 3}, {"Funktion", 3}, {"SBNr", 500}});
    // The exception reaches the caller, but the new record is already stored in the master data.
    // Undo entry, recalculation and the end of the bulk update must therefore run on the error
    // path too, or the project would stay locked in updating.
    EXPECT_THROW(e.post(), std::runtime_error);
    EXPECT_TRUE(has(*q.set(0).EnergieTabelle, 1000));
    EXPECT_TRUE(has(*q.set(1).EnergieTabelle, 1000));
    EXPECT_FALSE(has(*q.set(3).EnergieTabelle, 1000)) << "not reached";
    EXPECT_EQ(q.w.Undo, QStringList{"Technik \"Heizkörper\" geändert;1000"});
    EXPECT_EQ(q.Calcs.size(), 1);
    EXPECT_FALSE(q.m.Updating()) << "the bulk update ended";
}

// ------------------------------------------------------------------ deletion

TEST(Rules18599Delete, SeveralSelectedRowsInAVariant)
{
    Project p;
    p.show(1);
    p.w.Selected[tagFlaechen] = {202, 0, 203, 204};
    // Answers are used up in order. After this single No the list is empty, and the second attempt
    // below is taken as confirmed.
    p.w.Answers = {false};
    EXPECT_FALSE(p.remove(tagFlaechen, 202));
    EXPECT_EQ(p.set(1).FlaechenTabelle->recordCount(), 5) << "No deletes nothing";
    EXPECT_EQ(p.w.Asked, QStringList{"Bestätigung|Sollen die markierten Einträge gelöscht werden?"});

    EXPECT_FALSE(p.remove(tagFlaechen, 202)) << "the single deletion does not happen again";
    for (int id : {202, 203, 204})
        EXPECT_FALSE(has(*p.set(1).FlaechenTabelle, id));
    // The row next to the deleted ones must survive. The batch removes the rows itself, so the
    // deletion that started it has to be cancelled, or it would take one more record.
    EXPECT_TRUE(has(*p.set(1).FlaechenTabelle, 201));
    EXPECT_TRUE(has(*p.set(0).FlaechenTabelle, 202)) << "no deletion in the master data";
    // The number in the text is the size of the selection, the 0 included, and the ID is its last
    // entry.
    EXPECT_EQ(p.w.Undo, QStringList{"4 Bauteile gelöscht;204"});
    EXPECT_TRUE(p.rules.LoeschIDs.isEmpty());
    // Deleting components also clears the selections of windows and thermal bridges, whose records
    // refer to components.
    EXPECT_EQ(p.w.Cleared, (QList<int>{tagFlaechen, tagFenster, tagWbruecken}));
    // One recalculation for variant 1 covers the whole batch, and the cached result of a deleted
    // component is dropped with it, so it cannot be found under the old ID.
    EXPECT_EQ(p.Calcs, (QList<std::pair<int, int>>{{1, 0}}));
    EXPECT_EQ(p.services.BTRechnung[1].Find(203), nullptr);
}

TEST(Rules18599Delete, RefusalsAndTheVariantsBySetting)
{
    {
        Project p;
        // a circuit with an entry; one named only by circuits and units can go
        EXPECT_FALSE(p.remove(tagEnergie, 500));
        EXPECT_EQ(p.w.Messages, QStringList{"Fehler|Der Kreis kann nicht gelöscht werden,\r\nda dieser noch Einträge "
                                            "enthält."});
        MemTable& e = *p.set(0).EnergieTabelle;
        e.locate("ID", 502);
        // The rules are unbound for this preparation, so changing the record to a unit causes no
        // checks, no transfer and no undo entry. They must be bound again before the deletion,
        // which depends on them.
        p.rules.SetTableEvents(e, false);
        e.edit();
        e.fieldByName("Funktion").setAsInteger(2);
        e.post();
        p.rules.SetTableEvents(e, true);
        EXPECT_TRUE(p.remove(tagEnergie, 500));
        for (int v = 0; v <= 3; ++v)
            EXPECT_FALSE(has(*p.set(v).EnergieTabelle, 500)) << v;
        EXPECT_EQ(p.w.Undo, QStringList{"Technik \"Heizkreis\" gelöscht;500"});
    }
    {
        // zones: never in a variant; in the master data after the question, in all variants
        Project p;
        // Set to "never" to show that zones ignore it: the confirmed deletion removes zone 101
        // from all three variants.
        p.rules.Settings.SyncModus = 1;
        p.show(2);
        EXPECT_FALSE(p.remove(tagZonen, 101));
        EXPECT_EQ(p.w.Messages.value(0), "Fehler|Zonen können in Varianten nur geändert\n\raber nicht gelöscht werden!");
        p.show(0);
        // The first attempt is answered with No and must leave the zone in place, the second with
        // Yes.
        p.w.Answers = {false, true};
        EXPECT_FALSE(p.remove(tagZonen, 101));
        EXPECT_TRUE(has(*p.set(0).ZonenTabelle, 101));
        EXPECT_TRUE(p.remove(tagZonen, 101));
        for (int v = 0; v <= 3; ++v)
            EXPECT_FALSE(has(*p.set(v).ZonenTabelle, 101)) << v;
        EXPECT_EQ(p.w.Asked.value(1), "Bestätigung|Zonen werden immer in allen Varianten gelöscht.\r\nSollen die "
                                      "Zonen wirklich gelöscht werden?");
        EXPECT_EQ(p.w.Undo, QStringList{"Zone \"Keller\" gelöscht;101"});
        // references stay
        EXPECT_EQ(at(*p.set(0).FlaechenTabelle, 200, "Zone innen").toInt(), 100);
    }
    {
        // the dialog without its unchanged-fields box; ticked variants only; the parent recomputed
        Project p;
        p.rules.Settings.SyncModus = 2;
        p.w.SyncAnswer = CarryTickedWhole;
        p.w.SyncTicks[3] = true;
        p.w.Selected[tagFlaechen] = {203, 204}; // master data with variants: single deletion
        EXPECT_TRUE(p.remove(tagFlaechen, 203));
        // A deletion has no fields to compare, so the dialog is opened without that choice and the
        // ticks alone decide: variant 3 loses the record, variant 1 keeps it.
        EXPECT_FALSE(p.w.SyncWithUnchanged);
        EXPECT_TRUE(has(*p.set(0).FlaechenTabelle, 204));
        EXPECT_TRUE(has(*p.set(1).FlaechenTabelle, 203));
        EXPECT_FALSE(has(*p.set(3).FlaechenTabelle, 203));
        // 203 was subtracted from 201 with 2 m², so its deletion raises the net area from 18 to
        // 20.
        EXPECT_NEAR(at(*p.set(0).FlaechenTabelle, 201, "Anetto").toDouble(), 20.0, 1e-9);
        EXPECT_EQ(p.w.Undo, QStringList{"Bauteil \"Tür\" gelöscht;203"});
        // a deleted component leaves its windows with their "BauteilNr"
        p.rules.Settings.SyncModus = 1;
        EXPECT_TRUE(p.remove(tagFlaechen, 200));
        EXPECT_EQ(at(*p.set(0).FensterTabelle, 300, "BauteilNr").toInt(), 200);
        // The window still names the deleted component 200, so the check for a component refuses
        // its next post and the edit has to be cancelled.
        EXPECT_FALSE(p.edit(tagFenster, 300, {{"Flaeche", 2.1}}));
        p.set(0).FensterTabelle->cancel();
    }
}

TEST(Rules18599Delete, NonResidentialRoomsTakeTheirComponentsAlong)
{
    Project p(2);
    // The room and its parts are written to the master data and the three variants through the
    // Calc views, without rules, so the four sets start equal and nothing is carried between them.
    for (int v = 0; v <= 3; ++v) {
        TPrjTables2& s = p.set(v);
        addRow(*s.CalcRoomTabelle, {{"ID", 700}, {"Bauteilname", "Büro"}, {"Zone", 100}});
        addRow(*s.CalcFlaechenTabelle, {{"ID", 710}, {"Bauteilname", "Raum AW"}, {"Flaeche", 5.0},
                                        {"AufbauID", 110}, {"RoomID", 700}, {"IsOwnedByRoom", true}});
        addRow(*s.CalcFensterTabelle, {{"ID", 720}, {"Bauteilname", "Raum F"}, {"Flaeche", 1.0}, {"BauteilNr", 710},
                                       {"AufbauID", 120}, {"RoomID", 700}, {"IsOwnedByRoom", true}, {"Uw", 1.3}});
        // Component 202 is assigned to the room but not marked IsOwnedByRoom. It is the
        // counterpart to 710: deleting the room removes 710 and only clears the RoomID of 202.
        s.CalcFlaechenTabelle->locate("ID", 202);
        s.CalcFlaechenTabelle->edit();
        s.CalcFlaechenTabelle->fieldByName("RoomID").setAsInteger(700);
        s.CalcFlaechenTabelle->post();
        for (MemTable* t : s.mainTables())
            s.changeLog(*t).checkPoint();
    }
    // owned parts are not deleted one by one, and kept in a multi-row deletion
    EXPECT_FALSE(p.remove(tagFlaechen, 710));
    EXPECT_EQ(p.w.Messages.value(0), "Fehler|Das Bauteil gehört zu einem Raum und kann nicht gelöscht werden.\n\rBitte "
                                     "dieses Bauteil über den zugehörigen Raum bearbeiten.");
    p.show(1);
    // The batch does not stop at the owned part: 204 is deleted, 710 stays, and the message names
    // the part because several rows are involved.
    p.w.Selected[tagFlaechen] = {204, 710};
    EXPECT_FALSE(p.remove(tagFlaechen, 204));
    EXPECT_TRUE(has(*p.set(1).FlaechenTabelle, 710));
    EXPECT_FALSE(has(*p.set(1).FlaechenTabelle, 204));
    EXPECT_EQ(p.w.Messages.value(1), "Fehler|Das Bauteil \"Raum AW\" gehört zu einem Raum und kann nicht gelöscht "
                                     "werden.\n\rBitte dieses Bauteil über den zugehörigen Raum bearbeiten.");
    // the room deleted in the master data and all variants with its parts
    p.show(0);
    p.rules.Settings.SyncModus = 3;
    EXPECT_TRUE(p.remove(tagRoom, 700));
    for (int v = 0; v <= 3; ++v) {
        SCOPED_TRACE(v);
        TPrjTables2& s = p.set(v);
        EXPECT_FALSE(has(*s.RoomTabelle, 700));
        EXPECT_FALSE(has(*s.FlaechenTabelle, 710));
        EXPECT_FALSE(has(*s.FensterTabelle, 720));
        EXPECT_TRUE(at(*s.FlaechenTabelle, 202, "RoomID").isNull());
    }
    EXPECT_EQ(p.w.Undo.last(), "Raum \"Büro\" gelöscht;700");

    // posting a room rebuilds its components in the shown variant
    Project q(2, 1);
    ASSERT_TRUE(q.insert(tagRoom, {{"Bauteilname", "Flur"}}));
    // The pair holds the room's ID and the position of the shown set, here 0. The new room itself
    // is also carried into variant 1.
    EXPECT_EQ(q.w.RoomComponents, (QList<std::pair<int, int>>{{1000, 0}}));
    EXPECT_EQ(q.w.Undo.last(), "Raum/Raumgruppe \"Flur\" geändert;1000");
    EXPECT_TRUE(has(*q.set(1).RoomTabelle, 1000));
    EXPECT_FALSE(q.insert(tagRoom, {{"Bauteilname", "Flur"}}));
    EXPECT_EQ(q.w.Messages.last(), "Fehler|Die Bezeichnung des Raumes muss eindeutig sein!");
    q.set(0).RoomTabelle->cancel();
}

// ------------------------------------------------------------------ per-kind follow-up

TEST(Rules18599AfterPost, ServicesConstructionsAndReportBlocks)
{
    Project p;
    p.rules.Settings.SyncModus = 1;
    TPrjTables2& s = p.set(0);
    // the page of pcEnergie: an entry of kind 4 follows its parent
    p.w.Tab = QStringLiteral("Technik");
    ASSERT_TRUE(p.insert(tagEnergie, {{"Bezeichnung", "Speicher"}, {"Typ", 3}, {"Funktion", 4}, {"SBNr", 501}}));
    ASSERT_TRUE(p.edit(tagEnergie, 502, {{"Funktion", 6}}));
    ASSERT_TRUE(p.edit(tagEnergie, 1000, {{"SBNr", 500}}));
    // One entry per post: the storage under unit 501 opens page 1, the record with function 6 page
    // 1 as well, and the storage moved under circuit 500 page 0. Its page thus comes from SBNr,
    // not from its own function.
    EXPECT_EQ(p.w.Pages, (QList<int>{1, 1, 0}));
    EXPECT_EQ(p.w.ETrees, 3);
    EXPECT_FALSE(p.w.TypEnabled);
    // a filter on another type goes back to "(kein)"
    s.EnergieTabelle->setFilter(QStringLiteral("Typ=4"));
    s.EnergieTabelle->setFiltered(true);
    // Added through the Calc view, so the record is there without running the rules and without an
    // extra page or tree update.
    addRow(*s.CalcEnergieTabelle, {{"ID", 900}, {"Bezeichnung", "Lüftung"}, {"Typ", 4}, {"Funktion", 1}});
    ASSERT_TRUE(p.edit(tagEnergie, 900, {{"Bezeichnung", "Lüftung 2"}}));
    // Type 4 still matches the filter after the rename, so the filter stays. Changing the type to
    // 3 would make the record vanish from the filtered view, and that is when the filter is reset.
    EXPECT_EQ(p.w.EFilterResets, 0);
    ASSERT_TRUE(p.edit(tagEnergie, 900, {{"Typ", 3}}));
    EXPECT_EQ(p.w.EFilterResets, 1);
    // Switched off before the next steps, so the filter on services does not affect the rest of
    // the checks.
    s.EnergieTabelle->setFiltered(false);

    // a construction's type reaches the components using it
    ASSERT_TRUE(p.edit(tagAufbau, 110, {{"Bauteiltyp", 4}}));
    for (int id : {200, 201, 202})
        EXPECT_EQ(at(*s.FlaechenTabelle, id, "Bauteiltyp").toInt(), 4);
    EXPECT_EQ(p.w.Undo.last(), "Bauteilaufbau \"Wand\" geändert;110");

    // zones rebuild their tree on the zone tab
    p.w.Tab = QStringLiteral("Zonen");
    ASSERT_TRUE(p.edit(tagZonen, 101, {{"Volumen", 80.0}}));
    EXPECT_EQ(p.w.ZonenTrees, 1);

    // report blocks number themselves on insertion
    MemTable& b = *p.m.Tables().BerichtTabelle;
    // The test connects this event itself, so the numbering is checked directly on the rule's
    // handler.
    b.events().onNewRecord = [&](MemTable& t) { p.rules.TabelleNewRecord(t); };
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(b.append());
        // The first block gets 0 and the second 1. Each is posted before the next append, so the
        // new number can take the earlier block into account.
        EXPECT_EQ(b.fieldByName("SortOrder").asInteger(), i);
        b.post();
    }
}

TEST(Rules18599AfterPost, NonResidentialLightingAreas)
{
    Project p(2, 0);
    TPrjTables2& s = p.set(0);
    addRow(*s.CalcRoomTabelle, {{"ID", 700}, {"Bauteilname", "Büro"}, {"Zone", 101}});
    ASSERT_TRUE(p.insert(tagBeleuchtung, {{"Bezeichnung", "BB"}, {"OperationMode", 3}, {"RoomID", 700}, {"Zone", 100}}));
    // The room lies in zone 101 and overrides the 100 that was entered; a lighting area with a
    // room cannot keep a zone of its own.
    EXPECT_EQ(at(*s.BeleuchtungTabelle, 1000, "Zone").toInt(), 101) << "the zone of its room";
    EXPECT_EQ(p.w.Undo.last(), "Beleuchtungsbereich \"BB\" geändert;1000");
    p.w.Tab = QStringLiteral("Beleuchtung");
    ASSERT_TRUE(p.edit(tagBeleuchtung, 1000, {{"Flaeche", 12.0}}));
    EXPECT_EQ(p.w.ETreesB, 1);
    s.BeleuchtungTabelle->setFilter(QStringLiteral("Zone=100"));
    s.BeleuchtungTabelle->setFiltered(true);
    // Zone 100 matches the filter, so the first edit rebuilds the tree. Moving the record to 101
    // takes it out of the filtered view, which resets the filter instead.
    addRow(*s.CalcBeleuchtungTabelle, {{"ID", 901}, {"Bezeichnung", "BC"}, {"Zone", 100}});
    ASSERT_TRUE(p.edit(tagBeleuchtung, 901, {{"Flaeche", 3.0}}));
    EXPECT_EQ(p.w.BFilterResets, 0);
    EXPECT_EQ(p.w.ETreesB, 2) << "its own zone's filter: the tree";
    ASSERT_TRUE(p.edit(tagBeleuchtung, 901, {{"Zone", 101}}));
    EXPECT_EQ(p.w.BFilterResets, 1);
    // the room's lighting in the residential window is not wired
    Project r(3, 0);
    EXPECT_FALSE(r.set(0).BeleuchtungTabelle->events().beforePost);
}

TEST(Rules18599Delete, AnErrorInAMultiRowDeletionStillLeavesOneUndoStep)
{
    Project p(2, 0);
    TPrjTables2& s = p.set(0);
    addRow(*s.CalcRoomTabelle, {{"ID", 700}, {"Bauteilname", "Büro"}, {"Zone", 100}});
    addRow(*s.CalcFlaechenTabelle, {{"ID", 710}, {"Bauteilname", "Raum AW"}, {"Flaeche", 5.0}, {"AufbauID", 110},
                                    {"RoomID", 700}, {"IsOwnedByRoom", true}});
    // The order places the room's part 710 between two rows that can be deleted, so the failing
    // message box interrupts the batch after one deletion.
    p.w.Selected[tagFlaechen] = {204, 710, 202};
    p.w.MessageThrows = true; // the box about the room's part fails
    EXPECT_THROW(p.remove(tagFlaechen, 204), std::runtime_error);
    EXPECT_FALSE(has(*s.FlaechenTabelle, 204)) << "deleted before the error";
    EXPECT_TRUE(has(*s.FlaechenTabelle, 202)) << "not reached";
    // The undo text is built from the selection, three entries ending with 202, and not from the
    // rows deleted before the error. The list of IDs must be emptied on this path too, or the next
    // deletion would start with old entries.
    EXPECT_EQ(p.w.Undo, QStringList{"3 Bauteile gelöscht;202"});
    EXPECT_EQ(p.Calcs.size(), 1);
    EXPECT_TRUE(p.rules.LoeschIDs.isEmpty());
}
