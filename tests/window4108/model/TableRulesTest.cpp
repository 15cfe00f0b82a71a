// The checks, defaults and derived fields of the residential tables' events.
#include "window4108/model/ResidentialTables.h"
#include "ResidentialModel.h"
#include "support/TableRows.h"
#include "window4108/model/TableRules.h"

#include "project/model/ProjectModel.h"
#include "shell/data/MemTable.h"

#include <gtest/gtest.h>

using namespace wb::window4108;
using wb::project::TPrjTables2;
using wb::project::TProjectModel;
using wb::shell::MemTable;

namespace {

// Most tests here work on s(), which is variant 0, the master data; tests of other variants go
// through m directly.
struct Model : wbtest::ResidentialModel {
    TPrjTables2& s() { return *m.VariantTables(0); }
    // Appends a row through the main table, fields by name.
    void add(MemTable& t, const QList<std::pair<const char*, QVariant>>& fields) { wbtest::addRow(t, fields); }
    // Starts an insert and checks it like the window's before-post.
    QString tryInsert(MemTable& t, const QList<std::pair<const char*, QVariant>>& fields, TPostContext c = {})
    {
        // The row is still in insert state on return, with the values checkBeforePost derived in
        // its fields. Callers read them there and then cancel or post.
        t.append();
        for (const auto& [name, v] : fields)
            t.fieldByName(QString::fromUtf8(name)).setValue(v);
        // Set here, so a caller's context needs no more than its hooks. c is a copy, so the
        // caller's object keeps its own flag.
        c.inserting = true;
        return checkBeforePost(s(), t, c);
    }
};

QString S(const char* t) { return QString::fromUtf8(t); }

} // namespace

TEST(TableRules, InsertRefusals)
{
    struct Case {
        int tag;
        // Filled by position: variant, zones, Bauteilaufbauten, Fensteraufbauten, Bauteile. A
        // number in the wrong place would provoke a different refusal.
        TInsertCounts counts;
        const char* text; // beginning of the refusal, empty: allowed
    };
    // Five zones still admit a sixth, six refuse the next, and variant 2 refuses although it has
    // one zone. Tag 2 needs a Bauteilaufbau, tag 3 a Fensteraufbau and a Bauteil. Tag 5 passes in
    // variant 4 with nine zones and nothing else present, so none of these limits reach it.
    const Case cases[] = {
        {1, {0, 5, 1, 1, 1}, ""},
        {1, {0, 6, 1, 1, 1}, "Das Anfügen weiterer Zonen ist nicht zulässig!\n\rEs können maximal 6 Zonen"},
        {1, {2, 1, 1, 1, 1}, "Das Anfügen weiterer Zonen in den Varianten ist nicht zulässig!\n\r"},
        {2, {0, 1, 0, 1, 0}, "Bitte zuerst mindestens ein Bauteilaufbau eingeben!"},
        {2, {3, 1, 1, 0, 0}, ""},
        {3, {0, 1, 1, 0, 1}, "Bitte zuerst mindestens ein Fensteraufbau eingeben!"},
        {3, {0, 1, 1, 1, 0}, "Bitte zuerst mindestens ein Bauteil eingeben!"},
        {3, {0, 1, 1, 1, 1}, ""},
        {5, {4, 9, 0, 0, 0}, ""},
    };
    for (const Case& c : cases) {
        const QString r = insertRefusal(c.tag, c.counts);
        // The allowed cases need their own branch: startsWith is true for an empty prefix, so an
        // unwanted refusal would pass unnoticed.
        if (*c.text == 0)
            EXPECT_TRUE(r.isEmpty()) << c.tag << " " << r.toStdString();
        else
            EXPECT_TRUE(r.startsWith(S(c.text))) << c.tag << " " << r.toStdString();
    }
}

TEST(TableRules, ZoneCountLeavesBoundaryZonesOut)
{
    Model x;
    // The table already holds the boundary zones 0 to 3. If they were counted, the limit of 6
    // would be reached after two real zones.
    EXPECT_EQ(insertCounts(x.s(), 0).zones, 0);
    // The IDs start at 10 to keep clear of the boundary zones.
    for (int i = 0; i < 6; ++i)
        x.add(*x.s().ZonenTabelle, {{"ID", 10 + i}, {"Bezeichnung", QStringLiteral("Z%1").arg(i)}});
    EXPECT_EQ(insertCounts(x.s(), 0).zones, 6);
    EXPECT_FALSE(insertRefusal(1, insertCounts(x.s(), 0)).isEmpty()); // the seventh
}

// A new variant holds every zone of its basis once, the pseudo-zones included, and a located
// zone of it is the one deleted.
TEST(TableRules, NewVariantHoldsEachZoneOnce)
{
    Model x;
    for (int id : {20, 21, 22})
        x.add(*x.s().ZonenTabelle, {{"ID", id}, {"Bezeichnung", QStringLiteral("Z%1").arg(id)}});
    // The basis is variant 0 and the target variant 1. The three zones must be in the basis by
    // now, because the copy is what the test looks at.
    x.m.NewVariantRecord(0, 1);
    MemTable& z = *x.m.VariantTables(1)->ZonenTabelle;
    // Walks the rows the current range lets through and moves the cursor, so it must not be called
    // between a locate and the deleteRecord that depends on it.
    auto ids = [&] {
        QList<int> r;
        for (z.first(); !z.eof(); z.next())
            r << z.fieldByName(QStringLiteral("ID")).asInteger();
        return r;
    };
    ASSERT_TRUE(z.locate(QStringLiteral("ID"), 21));
    ASSERT_TRUE(z.deleteRecord());
    // Had the copy held zone 21 twice, one of the two would still be listed here.
    EXPECT_EQ(ids(), (QList<int>{20, 22}));
    // Without the range the boundary zones come into view, so the next list proves that they were
    // copied too, and once each.
    z.cancelRange();
    EXPECT_EQ(ids(), (QList<int>{0, 1, 2, 3, 20, 22}));
}

TEST(TableRules, NewRecordDefaults)
{
    Model x;
    struct Case {
        bool existing;
        int mode;
        double frame;
    };
    // Both inputs count: modes 1, 4 and 6 give 40 for an existing building and mode 2 gives 30,
    // while mode 1 gives 30 as soon as existing is false.
    for (const Case& c : {Case{true, 1, 40}, Case{true, 4, 40}, Case{true, 6, 40}, Case{true, 2, 30}, Case{false, 1, 30}}) {
        MemTable& w = *x.s().FensterTabelle;
        w.append();
        applyNewRecordDefaults(w, 77, 0, c.existing, c.mode);
        EXPECT_EQ(w.fieldByName("ID").asInteger(), 77);
        EXPECT_DOUBLE_EQ(w.fieldByName("Rahmenanteil").asFloat(), c.frame) << c.mode;
        // Nothing is posted, so each pass starts from a new row and can use ID 77 again.
        w.cancel();
    }
}

TEST(TableRules, NamesAreUniqueOnInsertOnly)
{
    Model x;
    x.add(*x.s().ZonenTabelle, {{"ID", 20}, {"Bezeichnung", QStringLiteral("Keller")}});
    // The refused row is still pending afterwards; the cancel that follows leaves a single Keller
    // in the table.
    EXPECT_EQ(x.tryInsert(*x.s().ZonenTabelle, {{"ID", 21}, {"Bezeichnung", QStringLiteral("Keller")}}),
              S("Die Bezeichnung der Zone muss eindeutig sein!"));
    x.s().ZonenTabelle->cancel();
    x.add(*x.s().ZonenTabelle, {{"ID", 22}, {"Bezeichnung", QStringLiteral("Dach")}});
    // renaming to an existing name is accepted
    ASSERT_TRUE(x.s().ZonenTabelle->locate(QStringLiteral("ID"), 22));
    // This is an edit, so the context goes in without inserting being set, and that is what lets
    // the duplicate name through.
    x.s().ZonenTabelle->edit();
    x.s().ZonenTabelle->fieldByName("Bezeichnung").setValue(QStringLiteral("Keller"));
    EXPECT_TRUE(checkBeforePost(x.s(), *x.s().ZonenTabelle, {}).isEmpty());
    // Dropped, so that the table does not keep two zones with one name.
    x.s().ZonenTabelle->cancel();

    x.add(*x.s().WbrueckenTabelle, {{"ID", 30}, {"Bezeichnung", QStringLiteral("Attika")}, {"Verlust", 0.0}, {"Anzahl", 1}, {"Länge", 1.0}, {"WBVFaktor", 0.0}});
    EXPECT_EQ(x.tryInsert(*x.s().WbrueckenTabelle, {{"ID", 31}, {"Bezeichnung", QStringLiteral("Attika")}}),
              S("Die Bezeichnung der Wärmebrücke muss eindeutig sein!"));
    x.s().WbrueckenTabelle->cancel();
    // The row has no more than an ID and a name, so an empty Länge, Anzahl or WBVFaktor is no
    // ground for refusal.
    EXPECT_TRUE(x.tryInsert(*x.s().WbrueckenTabelle, {{"ID", 32}, {"Bezeichnung", QStringLiteral("Sockel")}}).isEmpty());
    x.s().WbrueckenTabelle->cancel();
}

TEST(TableRules, ZoneDefaults)
{
    Model x;
    MemTable& z = *x.s().ZonenTabelle;
    struct Case {
        bool din, garden;
        QVariant temp, air;
        bool tempNull;
        // Compared only where tempNull is false.
        double wantTemp, wantAir;
    };
    // Missing values become 19.0 and 0.7, and entered ones stay. With DIN set the temperature is
    // emptied although 21.0 was entered. The Wintergarten row loses its temperature in the same
    // way without having DIN entered.
    const Case cases[] = {
        {false, false, QVariant(), QVariant(), false, 19.0, 0.7},
        {false, false, 21.0, 0.5, false, 21.0, 0.5},
        {true, false, 21.0, 0.5, true, 0, 0.5},
        {false, true, 21.0, QVariant(), true, 0, 0},
    };
    int id = 40;
    for (const Case& c : cases) {
        z.append();
        z.fieldByName("ID").setValue(id++);
        // id has already been raised, so the zone with ID 40 is called Z41. The names still differ
        // from row to row, which the uniqueness check requires.
        z.fieldByName("Bezeichnung").setValue(QStringLiteral("Z%1").arg(id));
        z.fieldByName("DIN").setValue(c.din);
        z.fieldByName("Wintergarten").setValue(c.garden);
        z.fieldByName("Innentemperatur").setValue(c.temp);
        z.fieldByName("Luftwechsel").setValue(c.air);
        EXPECT_TRUE(checkBeforePost(x.s(), z, {true}).isEmpty());
        // Wintergarten implies DIN: the last case enters false and reads back true.
        EXPECT_EQ(z.fieldByName("DIN").asBoolean(), c.din || c.garden);
        EXPECT_EQ(z.fieldByName("Innentemperatur").isNull(), c.tempNull);
        if (!c.tempNull) {
            EXPECT_DOUBLE_EQ(z.fieldByName("Innentemperatur").asFloat(), c.wantTemp);
            EXPECT_DOUBLE_EQ(z.fieldByName("Luftwechsel").asFloat(), c.wantAir);
        }
        z.cancel();
    }
}

TEST(TableRules, SubtractionIsOneLevelDeep)
{
    Model x;
    MemTable& f = *x.s().FlaechenTabelle;
    x.add(f, {{"ID", 100}, {"Bauteilname", QStringLiteral("Wand")}, {"Flaeche", 20.0}});
    // BauteilNr names the component this one is subtracted from, here the door 101 from the wall
    // 100. That makes 101 unfit as a target for the Klappe below.
    x.add(f, {{"ID", 101}, {"Bauteilname", QStringLiteral("Tür")}, {"Flaeche", 2.0}, {"BauteilNr", 100}});
    // subtracting from a component that is itself subtracted
    EXPECT_EQ(x.tryInsert(f, {{"ID", 102}, {"Bauteilname", QStringLiteral("Klappe")}, {"Flaeche", 1.0}, {"BauteilNr", 101}}),
              S("Das zugeordnete Bauteil ist bereits einem anderen Bauteil zugeordnet, dies ist nicht zulässig!"));
    f.cancel();
    // a component others are subtracted from cannot be subtracted itself
    ASSERT_TRUE(f.locate(QStringLiteral("ID"), 100));
    x.add(f, {{"ID", 103}, {"Bauteilname", QStringLiteral("Giebel")}, {"Flaeche", 30.0}});
    // Adding 103 has moved the cursor to the new row, so 100 must be located again before the
    // edit.
    ASSERT_TRUE(f.locate(QStringLiteral("ID"), 100));
    f.edit();
    // 103 is itself not subtracted from anything, so the target is valid and the refusal can only
    // come from 101 already hanging on 100.
    f.fieldByName("BauteilNr").setValue(103);
    EXPECT_EQ(checkBeforePost(x.s(), f, {}),
              S("Das Bauteil kann nicht mehr zugeordnet werden, da bereits andere Bauteile abgezogen wurden!"));
    f.cancel();
    // B' stays only for the ground-related types
    for (const auto& [group, kept] : {std::pair{4, true}, std::pair{6, true}, std::pair{2, false}, std::pair{-1, true}}) {
        // The previous pass was cancelled, so each group starts from the same posted row.
        ASSERT_TRUE(f.locate(QStringLiteral("ID"), 103));
        f.edit();
        f.fieldByName("BStrich").setValue(5.0);
        TPostContext c;
        // The init capture copies group into g, because before C++20 a lambda cannot capture a
        // structured binding by name.
        c.componentTypeGroup = [g = group](int) { return g; };
        EXPECT_TRUE(checkBeforePost(x.s(), f, c).isEmpty());
        // The check accepts the row in every case and clears the field in the pending edit
        // instead: group 2 loses the 5.0, while 4, 6 and -1 keep it.
        EXPECT_EQ(!f.fieldByName("BStrich").isNull(), kept) << group;
        f.cancel();
    }
}

TEST(TableRules, WindowTakesItsComponentsPlace)
{
    Model x;
    x.add(*x.s().FlaechenTabelle, {{"ID", 200}, {"Bauteilname", QStringLiteral("Südwand")}, {"Flaeche", 20.0},
                                   {"Zone innen", 5}, {"Zone aussen", 1}, {"Ausrichtung", 3}, {"Neigung", 90.0}});
    MemTable& w = *x.s().FensterTabelle;
    // No BauteilNr at all and, further down, the number 999 that no component has lead to the same
    // refusal.
    EXPECT_EQ(x.tryInsert(w, {{"ID", 210}, {"Bauteilname", QStringLiteral("F1")}, {"Flaeche", 2.0}}),
              S("Bitte wählen Sie für das Fenster ein zugehöriges Bauteil aus!"));
    w.cancel();
    EXPECT_EQ(x.tryInsert(w, {{"ID", 211}, {"Bauteilname", QStringLiteral("F2")}, {"Flaeche", 2.0}, {"BauteilNr", 999}}),
              S("Bitte wählen Sie für das Fenster ein zugehöriges Bauteil aus!"));
    w.cancel();
    EXPECT_TRUE(x.tryInsert(w, {{"ID", 212}, {"Bauteilname", QStringLiteral("F3")}, {"Flaeche", 2.0}, {"BauteilNr", 200}})
                    .isEmpty());
    // None of these four values was entered for the window; the check copied them from wall 200.
    // The field names differ between the tables: Zone innen (5) becomes Zone Von and Zone aussen
    // (1) becomes Zone Zu.
    EXPECT_EQ(w.fieldByName("Zone Von").asInteger(), 5);
    EXPECT_EQ(w.fieldByName("Zone Zu").asInteger(), 1);
    EXPECT_EQ(w.fieldByName("Ausrichtung").asInteger(), 3);
    EXPECT_DOUBLE_EQ(w.fieldByName("Neigung").asFloat(), 90.0);
}

TEST(TableRules, PlantChecksAndArea)
{
    Model x;
    MemTable& e = *x.s().EnergieTabelle;
    x.add(e, {{"ID", 300}, {"Typ", 0}, {"Funktion", 1}, {"Bezeichnung", QStringLiteral("Bereich")}});
    // SBNr is the link to the parent entry: strand 301 hangs under area 300.
    x.add(e, {{"ID", 301}, {"Typ", 3}, {"Funktion", 2}, {"Bezeichnung", QStringLiteral("Strang")}, {"SBNr", 300}});
    struct Case {
        int typ, funktion, sbnr;
        const char* refusal;
        int bereich;
    };
    // Typ 0 is refused with Funktion 3 but accepted with Funktion 1, an area, which also needs no
    // SBNr. The derived Bereich follows the parents upwards: a component under strand 301 gets
    // 300, a strand directly under 300 gets 300, and a new area gets its own ID 310.
    const Case cases[] = {
        {0, 3, 301, "Bitte wählen Sie Typ und Funktion der Anlage aus!", 0},
        {3, 0, 301, "Bitte wählen Sie Typ und Funktion der Anlage aus!", 0},
        {3, 3, 0, "Es muss ein zugehöriger Strang/Bereich angegeben werden!", 0},
        {3, 3, 301, "", 300},
        {3, 2, 300, "", 300},
        {0, 1, 0, "", 310},
    };
    for (const Case& c : cases) {
        const QString r = x.tryInsert(
            e, {{"ID", 310}, {"Typ", c.typ}, {"Funktion", c.funktion}, {"SBNr", c.sbnr}, {"Bezeichnung", QStringLiteral("x")}});
        EXPECT_EQ(r, S(c.refusal)) << c.funktion;
        // The Bereich of a refused row is not compared; the 0 in those cases has no meaning.
        if (r.isEmpty()) {
            EXPECT_EQ(e.fieldByName("Bereich").asInteger(), c.bereich) << c.funktion;
        }
        // Needed after accepted rows as well, since tryInsert does not post and each case uses ID
        // 310 again.
        e.cancel();
    }
    // deleting an area that holds strands, a strand that holds entries
    x.add(e, {{"ID", 302}, {"Typ", 3}, {"Funktion", 3}, {"Bezeichnung", QStringLiteral("Übergabe")}, {"SBNr", 301}});
    // deleteRefusal judges the row under the cursor, so each locate chooses the entry in question.
    // Area 300 holds strand 301, strand 301 holds the new 302, and nothing hangs under 302, which
    // may go.
    ASSERT_TRUE(e.locate(QStringLiteral("ID"), 300));
    EXPECT_EQ(deleteRefusal(x.s(), e, 0), S("Der Bereich kann nicht gelöscht werden,\r\nda dieser noch Stränge enthält."));
    ASSERT_TRUE(e.locate(QStringLiteral("ID"), 301));
    EXPECT_EQ(deleteRefusal(x.s(), e, 0), S("Der Strang kann nicht gelöscht werden,\r\nda dieser noch Einträge enthält."));
    ASSERT_TRUE(e.locate(QStringLiteral("ID"), 302));
    EXPECT_TRUE(deleteRefusal(x.s(), e, 0).isEmpty());
}

TEST(TableRules, ConstructionMemoAndFlatResistanceHint)
{
    Model x;
    MemTable& a = *x.s().AufbauTabelle;
    QStringList hints;
    TPostContext c;
    // tryInsert takes the context by value, but the copied lambda still refers to this list, so
    // the hints arrive here.
    c.hint = [&](const QString& h) { hints << h; };
    ASSERT_TRUE(x.tryInsert(a, {{"ID", 400}, {"Bauteilname", QStringLiteral("AW")}, {"UMemoUsed", false}, {"Feuchte", true}, {"UWert", 0.3}},
                            c)
                    .isEmpty());
    // With UMemoUsed false the memo is set to a single blank, not to an empty text.
    EXPECT_EQ(a.fieldByName("BSTMemo").asString(), QStringLiteral(" "));
    // Feuchte was entered as true. The check switches it off and reports that through the hint,
    // but does not refuse the row.
    EXPECT_FALSE(a.fieldByName("Feuchte").asBoolean());
    ASSERT_EQ(hints.size(), 1);
    EXPECT_EQ(hints[0], S("Bauteilaufbau \"AW\": Tauwasseranfall, Cwirk ud TAV können nicht berechnet werden, da ein "
                          "pauschaler R-Wert eingetragen wurde."));
    // Posted rather than cancelled, because the name must be in the table for the second AW to be
    // refused.
    a.post();
    EXPECT_EQ(x.tryInsert(a, {{"ID", 401}, {"Bauteilname", QStringLiteral("AW")}}),
              S("Die Bezeichnung des Bauteilaufbaus muss eindeutig sein!"));
    a.cancel();
}

TEST(TableRules, BridgeLossAndTexts)
{
    // Length times count times factor: 2.5 × 2 × 0.1 = 0.5.
    EXPECT_DOUBLE_EQ(bridgeLoss(2.5, 2, 0.1), 0.5);
    Model x;
    MemTable& b = *x.s().WbrueckenTabelle;
    // The returned text is not looked at; the call is made for the Verlust it derives from the
    // three factors.
    x.tryInsert(b, {{"ID", 500}, {"Bezeichnung", QStringLiteral("Attika")}, {"Länge", 2.5}, {"Anzahl", 2}, {"WBVFaktor", 0.1}});
    EXPECT_NEAR(b.fieldByName("Verlust").asFloat(), 0.5, 1e-12);
    b.cancel();
    // The first number selects the noun, the second is the count in front of it, and the third is
    // appended after the semicolon.
    EXPECT_EQ(multiDeleteText(2, 3, 17), S("3 Bauteile gelöscht;17"));
    EXPECT_EQ(multiDeleteText(3, 2, 5), S("2 Fenster gelöscht;5"));
    EXPECT_EQ(multiDeleteText(5, 4, 9), S("4 Wärmebrücken gelöscht;9"));
    ASSERT_TRUE(x.s().ZonenLookup3->locate(QStringLiteral("ID"), 2));
    // The table is the same in both calls, so the last argument alone decides: variant 1 refuses,
    // the master data (0) does not.
    EXPECT_EQ(deleteRefusal(x.s(), *x.s().ZonenTabelle, 1), S("Zonen können in Varianten nur geändert\n\raber nicht gelöscht werden!"));
    EXPECT_TRUE(deleteRefusal(x.s(), *x.s().ZonenTabelle, 0).isEmpty());
}

namespace {

// Master data with a plant (area 4, strand 5, component 8) and the variants "A" and "B".
struct PlantVariants : Model {
    // The numbers AddVariantEntry assigned, used as the index for VariantTables.
    int a = 0, b = 0;
    PlantVariants()
    {
        MemTable& e = *s().EnergieTabelle;
        // The chain runs through SBNr: 8 lies under 5 and 5 under 4. Bereich is 4 in all three
        // rows, also in the area itself.
        add(e, {{"ID", 4}, {"Bereich", 4}, {"Typ", 0}, {"Funktion", 1}, {"Bezeichnung", QStringLiteral("Gesamtbereich")}});
        add(e, {{"ID", 5}, {"Bereich", 4}, {"Typ", 3}, {"SBNr", 4}, {"Funktion", 2}, {"Bezeichnung", QStringLiteral("H-Strang")}});
        add(e, {{"ID", 8}, {"Bereich", 4}, {"Typ", 3}, {"SBNr", 5}, {"Funktion", 3}, {"Bezeichnung", QStringLiteral("Heizkörper")}});
        a = m.AddVariantEntry(QStringLiteral("A"), QStringLiteral("A"));
        // The variants must be created after the plant rows, as they start with a copy of the
        // basis. Rows added to the master data later are missing from them, which the tests of new
        // entries rely on.
        m.NewVariantRecord(0, a);
        b = m.AddVariantEntry(QStringLiteral("B"), QStringLiteral("B"));
        m.NewVariantRecord(0, b);
    }
    MemTable& plant(int v) { return *m.VariantTables(v)->EnergieTabelle; }
    // Gives an invalid QVariant if the variant has no row with this ID, so isValid() on the result
    // shows whether the row exists.
    QVariant at(int v, int id, const char* f) { return plant(v).lookup(QStringLiteral("ID"), {id}, S(f)); }
    // Posts the row of ID in the master data with the values, then carries it.
    QStringList carry(int id, const QList<std::pair<const char*, QVariant>>& fields, int choice)
    {
        MemTable& e = plant(0);
        // An unknown ID starts a new row. The ID is not filled in from the argument, so the fields
        // must contain it in that case.
        if (!e.locate(QStringLiteral("ID"), id))
            e.append();
        else
            e.edit();
        for (const auto& [name, v] : fields)
            e.fieldByName(S(name)).setValue(v);
        // The change has to be posted in the master data before ResolveDelta and CarryChange can
        // work on it.
        e.post();
        m.ResolveDelta(e, 0);
        wb::project::TCarryRequest r;
        r.Choice = choice;
        r.Traits = carryTraits(wb::project::tagEnergie);
        QStringList texts;
        // texts is captured by reference; r does not outlive this call, so the reference stays
        // valid.
        r.Report = [&](const QString& t) { texts << t; };
        m.CarryChange(e, 0, r);
        return texts;
    }
};

} // namespace

// Plant entries go whole (also where only unchanged fields were asked for) with the variant's
// own parent and area; a component the variant lacks goes under its strand there, or is reported;
// areas and strands are never appended.
TEST(TableRules, PlantCarriedIntoVariants)
{
    PlantVariants x;
    MemTable& ea = x.plant(x.a);
    // Variant A gets a parent and an area of its own (6 and 7 instead of 5 and 4), so that a
    // carried row which overwrote them would be noticed.
    ea.locate(QStringLiteral("ID"), 8);
    ea.edit();
    ea.fieldByName(QStringLiteral("SBNr")).setAsInteger(6);
    ea.fieldByName(QStringLiteral("Bereich")).setAsInteger(7);
    ea.post();
    MemTable& eb = x.plant(x.b);
    // B loses the component and its strand, so there is neither a row to update nor a parent to
    // put a new one under.
    for (int id : {8, 5}) {
        ASSERT_TRUE(eb.locate(QStringLiteral("ID"), id));
        eb.deleteRecord();
    }

    QStringList texts = x.carry(8, {{"Bezeichnung", S("Heizkörper neu")}}, wb::project::CarryAllUnchanged);
    EXPECT_EQ(x.at(x.a, 8, "Bezeichnung").toString(), S("Heizkörper neu"));
    // If the links came along from the master data, these would be 5 and 4.
    EXPECT_EQ(x.at(x.a, 8, "SBNr").toInt(), 6);
    EXPECT_EQ(x.at(x.a, 8, "Bereich").toInt(), 7);
    // Exactly one message: A has the row and is updated silently, while B has no strand 5 for it.
    EXPECT_EQ(texts, QStringList{S("Anlage \"Heizkörper neu\": Der zugehörige Strang konnte in der Variante \"B\" nicht "
                                   "gefunden werden.")});
    EXPECT_FALSE(x.at(x.b, 8, "ID").isValid());

    // a new component under strand 5 (area 4 of the strand in A)
    texts = x.carry(9, {{"ID", 9}, {"Bereich", 9}, {"Typ", 3}, {"SBNr", 5}, {"Funktion", 4}, {"Bezeichnung", S("Rohre")}},
                    wb::project::CarryAllWhole);
    EXPECT_EQ(x.at(x.a, 9, "SBNr").toInt(), 5);
    // The master row was entered with Bereich 9. The 4 can therefore only come from strand 5 as it
    // stands in A.
    EXPECT_EQ(x.at(x.a, 9, "Bereich").toInt(), 4);
    // A received the row, so the one message is about B, which still lacks strand 5.
    EXPECT_EQ(texts.size(), 1);

    // Funktion 2 makes this a strand. Its area 4 was never removed from either variant, so a
    // missing parent cannot be the reason it is left out.
    texts = x.carry(12, {{"ID", 12}, {"Bereich", 4}, {"Typ", 1}, {"SBNr", 4}, {"Funktion", 2}, {"Bezeichnung", S("TW-Strang")}},
                    wb::project::CarryAllWhole);
    EXPECT_FALSE(x.at(x.a, 12, "ID").isValid());
    // One message per variant, in the order of the variants, so the second one names B.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[1], S("Der Strang \"TW-Strang\" ist in der Variante \"B\" nicht vorhanden.\r\nBereiche und "
                          "Stränge können nicht in Varianten übertragen werden."));
}
