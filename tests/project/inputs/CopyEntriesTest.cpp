/*
 * Checks CopyEntries, which duplicates the current row of the table chosen by a tag and returns
 * the new ID, or 0 if copying is refused. The fixture puts one row into each copyable table, so a
 * test moves to a row, copies it and compares both rows by ID. Other tests cover what must not be
 * duplicated, such as room identifiers and a window's link to its component, as well as copying in
 * variants. The host records events, posts and room builds, which shows that blocks and handlers
 * are restored even after a failure.
 */
#include "InputsFixture.h"
#include "project/inputs/CopyEntries.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QSet>

using namespace wb::project;
using namespace wbtest::inputs;
using wb::shell::Field;

namespace {

// A project with one row in each copyable table of the master data.
struct CopyFixture : ::testing::Test {
    THost h;
    int fieldHandlerCalls = 0;
    void SetUp() override
    {
        auto& s = h.tables();
        addCompleteRow(*s.FlaechenTabelle, {{"ID", 10}, {"Bauteilname", "AW Nord"}, {"Flaeche", 20.0}});
        addCompleteRow(*s.FensterTabelle, {{"ID", 20}, {"Bauteilname", "F1"}, {"Flaeche", 2.5}, {"Uw", 1.3},
                                           {"AufbauID", 70}, {"BauteilNr", 10}});
        addCompleteRow(*s.RaumTabelle, {{"ID", 30}, {"Bauteilname", "Kind"}, {"Flaeche", 12.0}});
        addCompleteRow(*s.BeleuchtungTabelle, {{"ID", 40}, {"Bezeichnung", "Büro"}, {"Flaeche", 30.0}});
        addCompleteRow(*s.AufbauTabelle, {{"ID", 50}, {"Bauteilname", "Wand"}, {"UWert", 0.28}, {"Drucken", false}});
        // The geometry mixes lines that begin exactly with "ID=" with two lookalikes, "id=7" and "
        // ID=8", which must survive a copy unchanged.
        addCompleteRow(*s.RoomTabelle, {{"ID", 60}, {"Bauteilname", "Raum 1"}, {"FloorID", 61}, {"CeilingID", 62},
                                        {"Geometrie", "[Wall]\r\nID=63\r\nX=0\r\n[Opening]\r\nID=64\r\nid=7\r\n ID=8"}});
        addCompleteRow(*s.FAufbauTabelle, {{"ID", 70}, {"Bauteilname", "Fenster 2-fach"}, {"Ug", 1.1}, {"G", 0.6}});
        MemTable& p = *h.model.Tables().ProjektTabelle;
        TProjectModel::EnsureEditMode(p);
        // The counter starts above the highest ID in the fixture, so a newly drawn ID cannot meet
        // an existing one.
        p.fieldByName("IDCounter").setAsInteger(100);
        p.post();
    }
};

struct TagCase {
    int tag;
    // A pointer to member, so the table can be chosen here before a host exists; it is applied
    // later to h.tables().
    MemTable* TPrjTables2::*table;
    int id;
    const char* nameField;
    const char* name;
};

} // namespace

// All cases share one host, so counts are compared with their value before the copy and not with
// fixed numbers.
TEST_F(CopyFixture, EachTagCopiesItsTableWithANewIdAndTheSuffix)
{
    const TagCase cases[] = {
        {copyFlaechen, &TPrjTables2::FlaechenTabelle, 10, "Bauteilname", "AW Nord"},
        {copyFenster, &TPrjTables2::FensterTabelle, 20, "Bauteilname", "F1"},
        {copyRaum, &TPrjTables2::RaumTabelle, 30, "Bauteilname", "Kind"},
        {copyBeleuchtung, &TPrjTables2::BeleuchtungTabelle, 40, "Bezeichnung", "Büro"},
        {copyAufbau, &TPrjTables2::AufbauTabelle, 50, "Bauteilname", "Wand"},
        {copyRoom, &TPrjTables2::RoomTabelle, 60, "Bauteilname", "Raum 1"},
        {copyFAufbau, &TPrjTables2::FAufbauTabelle, 70, "Bauteilname", "Fenster 2-fach"},
    };
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.tag);
        MemTable& t = *(h.tables().*c.table);
        // CopyEntries gets only the tag and copies the current row, so the position has to be set
        // right before the call.
        at(t, c.id);
        const int before = t.recordCount();
        const int oo = h.ooChanges;
        const int newId = CopyEntries(h, c.tag);
        ASSERT_GT(newId, 0);
        EXPECT_EQ(t.recordCount(), before + 1);
        // the original keeps its identity and name; the copy has its own
        EXPECT_EQ(at(t, c.id).fieldByName(c.nameField).asString(), QString::fromUtf8(c.name));
        EXPECT_EQ(at(t, newId).fieldByName(c.nameField).asString(), QString::fromUtf8(c.name) + " (Kopie)");
        // the window handles the post on the copy; events off and on again
        ASSERT_FALSE(h.afterPosts.empty());
        EXPECT_EQ(h.afterPosts.back().second, newId);
        // Needed before the index size() - 2 below, which would wrap around with fewer than two
        // entries.
        ASSERT_GE(h.tableEvents.size(), 2u);
        // The last two entries must be off, then on, in that order.
        EXPECT_FALSE(h.tableEvents[h.tableEvents.size() - 2].second);
        EXPECT_TRUE(h.tableEvents.back().second);
        EXPECT_EQ(h.ooChanges, oo + 1);
        EXPECT_FALSE(h.model.EventsBlocked);
    }
}

// The original window belongs to component 10. A copy with the same link would be deducted from
// that component as well, so BauteilNr is null in the copy.
TEST_F(CopyFixture, WindowCopyDeductsFromNoComponentAndKeepsItsValues)
{
    MemTable& w = *h.tables().FensterTabelle;
    at(w, 20);
    const int newId = CopyEntries(h, copyFenster);
    at(w, newId);
    EXPECT_TRUE(w.fieldByName("BauteilNr").isNull());
    EXPECT_DOUBLE_EQ(w.fieldByName("Flaeche").asFloat(), 2.5);
    EXPECT_EQ(w.fieldByName("AufbauID").asInteger(), 70);
    EXPECT_EQ(at(w, 20).fieldByName("BauteilNr").asInteger(), 10);
    // exactly one row of each identity
    int originals = 0;
    // Counts the rows with ID 20, since looking a row up by ID would not reveal a duplicate.
    for (w.first(); !w.eof(); w.next())
        originals += w.fieldByName("ID").asInteger() == 20;
    EXPECT_EQ(originals, 1);
}

// The copy is marked for printing even though its original is not.
TEST_F(CopyFixture, ConstructionCopyIsPrinted)
{
    at(*h.tables().AufbauTabelle, 50);
    const int newId = CopyEntries(h, copyAufbau);
    EXPECT_TRUE(at(*h.tables().AufbauTabelle, newId).fieldByName("Drucken").asBoolean());
    EXPECT_FALSE(at(*h.tables().AufbauTabelle, 50).fieldByName("Drucken").asBoolean());
}

TEST_F(CopyFixture, TwoCopiesOfACadRoomCarryIdentifiersFoundNowhereElse)
{
    MemTable& r = *h.tables().RoomTabelle;
    at(r, 60);
    const int a = CopyEntries(h, copyRoom);
    // Back to the original, so that b is a second copy of room 60 and not a copy of the first
    // copy.
    at(r, 60);
    const int b = CopyEntries(h, copyRoom);
    QList<int> ids;
    static const QRegularExpression line(QStringLiteral("^ID=(\\d+)$"), QRegularExpression::MultilineOption);
    for (r.first(); !r.eof(); r.next()) {
        ids << r.fieldByName("ID").asInteger() << r.fieldByName("FloorID").asInteger()
            << r.fieldByName("CeilingID").asInteger();
        // The carriage returns are removed first, because $ in multiline mode matches before the
        // line feed and the \r would keep the pattern from matching.
        auto it = line.globalMatch(r.fieldByName("Geometrie").asString().remove('\r'));
        while (it.hasNext())
            ids << it.next().captured(1).toInt();
    }
    // Three rooms with five identifiers each: ID, FloorID, CeilingID and the two "ID=" lines of
    // the geometry.
    EXPECT_EQ(ids.size(), 15);
    EXPECT_EQ(QSet<int>(ids.begin(), ids.end()).size(), ids.size());
    // only lines that begin with "ID=" exactly are renumbered
    const QString g = at(r, a).fieldByName("Geometrie").asString();
    EXPECT_TRUE(g.contains("\r\nid=7\r\n ID=8")) << g.toStdString();
    EXPECT_TRUE(g.startsWith("[Wall]\r\nID="));
    // Each copied room is built once, under its new ID.
    EXPECT_EQ(h.roomBuilds, (std::vector<std::pair<int, int>>{{a, 0}, {b, 0}}));
}

TEST_F(CopyFixture, ComponentCopyHasAConstructionResultEntryAtOnce)
{
    at(*h.tables().FlaechenTabelle, 10);
    const int newId = CopyEntries(h, copyFlaechen);
    wb::components::TBTDaten d;
    EXPECT_GE(h.services.GetBTIndex(0, newId), 0);
    // One entry for the original and one for the copy, without a separate recalculation in
    // between.
    EXPECT_EQ(h.services.BTRechnung[0].Daten.size(), 2u);
}

// In a variant the copy is refused with 0 and a message, and no row is added. With the setting on,
// the copy goes into the variant's own table.
TEST_F(CopyFixture, VariantsRefuseCopyingUnlessTheSettingAllows)
{
    const int nr = h.model.AddVariantEntry("Dämmung", "Dämmung");
    h.model.NewVariantRecord(0, nr);
    h.model.SwitchVariant(nr);
    MemTable& w = *h.tables(nr).FensterTabelle;
    at(w, 20);
    EXPECT_EQ(CopyEntries(h, copyFenster), 0);
    EXPECT_EQ(h.errors, QStringList{QString::fromUtf8(kCopyRefused)});
    EXPECT_EQ(w.recordCount(), 1);

    h.copyAllowed = true;
    at(w, 20);
    const int newId = CopyEntries(h, copyFenster);
    ASSERT_GT(newId, 0);
    EXPECT_EQ(w.recordCount(), 2);
    EXPECT_EQ(h.tables(0).FensterTabelle->recordCount(), 1); // the copy stays in the current variant
}

TEST_F(CopyFixture, HandlersHooksAndBlockComeBackWhenTheCopyFails)
{
    MemTable& w = *h.tables().FensterTabelle;
    // Handlers that only count: a call during copying would show up as a number other than 0.
    for (const char* f : {"Flaeche", "Uw", "lg", "lp", "Rahmenanteil", "Paneelanteil"})
        w.fieldByName(f).onChange() = [this](Field) { ++fieldHandlerCalls; };
    MemTable& c = *h.tables().AufbauTabelle;
    // The failure comes after the post, when the new row is written and the events are still off;
    // this is where a missing restore would show.
    h.onAfterPost = [] { throw std::runtime_error("injected"); };
    at(w, 20);
    EXPECT_THROW(CopyEntries(h, copyFenster), std::runtime_error);
    at(c, 50);
    EXPECT_THROW(CopyEntries(h, copyAufbau), std::runtime_error);
    EXPECT_FALSE(h.model.EventsBlocked);
    EXPECT_TRUE(h.tableEvents.back().second);
    EXPECT_EQ(fieldHandlerCalls, 0); // detached while copying
    for (const char* f : {"Flaeche", "Uw", "lg", "lp", "Rahmenanteil", "Paneelanteil"})
        EXPECT_TRUE(bool(w.fieldByName(f).onChange())) << f;
    // Removes the failure again, so that the post at the end of the test goes through.
    h.onAfterPost = nullptr;
    at(w, 20);
    wb::project::TProjectModel::EnsureEditMode(w);
    w.fieldByName("lg").setAsFloat(3);
    EXPECT_EQ(fieldHandlerCalls, 1);
    w.post();
}

// Numbers are drawn in line order: 500 for the first line, 501 for "ID=" without a number and 502
// for the last. "X=ID=2" stays, because ID= is not at the start of its line, and the last line
// does not gain a line break.
TEST(CopyEntriesGeometry, RenumbersLinesStartingWithIdOnly)
{
    int next = 500;
    EXPECT_EQ(RenumberRoomGeometry("ID=1\r\nX=ID=2\r\nID=\r\nID=3", [&] { return next++; }),
              "ID=500\r\nX=ID=2\r\nID=501\r\nID=502");
    EXPECT_EQ(RenumberRoomGeometry("", [&] { return next++; }), "");
}
