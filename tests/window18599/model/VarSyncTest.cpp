// Synchronising one record of a variant with the master data or into other variants.
#include "window18599/model/RulesFixture.h"
#include "window18599/model/VarSync.h"

#include "project/model/VariantCommands.h"

#include <gtest/gtest.h>

using namespace wb::window18599;
using namespace wb::project;
using namespace wbtest::rules18599;

namespace {

// Sets only Ok. Reset keeps its default, which means back to the master data; a transfer into
// other variants has to switch it off explicitly.
TVarSyncAnswer reset()
{
    TVarSyncAnswer a;
    a.Ok = true;
    return a;
}

// Makes the record current, since VarSyncClick works on the row its table stands on. A failed
// ASSERT leaves only this helper, and the calling test runs on.
void locate(MemTable& t, int id)
{
    ASSERT_TRUE(t.locate("ID", id));
}

} // namespace

TEST(VarSync, ResetToTheMasterData)
{
    Project p(3, 2);
    p.show(2);
    MemTable& z = *p.set(2).ZonenTabelle;
    locate(z, 100);
    z.edit();
    z.fieldByName("Bezeichnung").setAsString("Wohnen neu");
    z.fieldByName("Volumen").setAsFloat(500);
    z.post();
    // Drops what the edit above may have recorded, so the checks below see only what the
    // synchronisation does.
    p.w.Undo.clear();
    p.Calcs.clear();
    int changes = 0;
    TVarSyncContext c;
    c.ooChange = [&] { ++changes; };
    locate(z, 100);
    ASSERT_TRUE(VarSyncClick(p.m, p.rules, p.w, tagZonen, reset(), c));
    EXPECT_EQ(at(z, 100, "Bezeichnung").toString(), "Wohnen");
    EXPECT_EQ(at(z, 100, "Volumen"), at(*p.set(0).ZonenTabelle, 100, "Volumen"));
    // The text carries the name from before the reset, so it has to be built before the master
    // data overwrite the record.
    EXPECT_EQ(p.w.Undo, QStringList{"Rückgängig Synchronisieren: Zone Wohnen neu"});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(p.Calcs.value(0), (std::pair{2, 0}));
    EXPECT_TRUE(p.m.Modified());

    // A window only in the variant: asked, Yes deletes it; No keeps it but recalculates.
    for (bool yes : {false, true}) {
        MemTable& f = *p.set(2).FensterTabelle;
        if (!f.locate("ID", 350))
            addRow(f, {{"ID", 350}, {"Bauteilname", "F neu"}, {"Flaeche", 1.0}, {"AufbauID", 120}, {"BauteilNr", 200}});
        locate(f, 350);
        p.w.Answers = {yes};
        p.w.Undo.clear();
        EXPECT_TRUE(VarSyncClick(p.m, p.rules, p.w, tagFenster, reset(), c));
        EXPECT_EQ(f.locate("ID", 350), !yes);
        EXPECT_EQ(p.w.Undo.size(), 1);
        EXPECT_TRUE(p.w.Asked.last().startsWith("Bestätigung|Der Eintrag ist in den Stammdaten nicht vorhanden."));
    }
}

TEST(VarSync, BuildingServicesRules)
{
    Project p(3, 2);
    p.show(1);
    MemTable& e = *p.set(1).EnergieTabelle;
    TVarSyncContext c;
    // The cases run in order on the same table: the second deletes row 500, and it is still gone
    // when the part with eixTechnik begins.
    struct Case {
        int id;
        bool deleteCircuit;
        const char* message;
    } cases[] = {
        {500, false, "Fehler|Kreise und Erzeugungseinheiten können nicht synchronisiert werden."},
        {502, true, "Fehler|Der zugehörige Kreis/Erzeugungseinheit für die Anlagenkomponente ist in der Variante "
                    "nicht mehr vorhanden."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        if (k.deleteCircuit) {
            locate(e, 500);
            // With the table events off, the deletion is a bare one without the rules reacting to
            // it. Component 502 must outlive its circuit here, as it is located right afterwards.
            p.rules.SetTableEvents(e, false);
            e.deleteRecord();
            p.rules.SetTableEvents(e, true);
        }
        locate(e, k.id);
        p.w.Messages.clear();
        p.w.Undo.clear();
        p.Calcs.clear();
        EXPECT_FALSE(VarSyncClick(p.m, p.rules, p.w, tagEnergie, reset(), c));
        EXPECT_EQ(p.w.Messages, QStringList{QString::fromUtf8(k.message)});
        EXPECT_TRUE(p.w.Undo.isEmpty());
        EXPECT_TRUE(p.Calcs.isEmpty());
    }
    // With eixTechnik every entry of the master data comes back after the question.
    c.eixTechnik = true;
    p.w.Tab = "Technik";
    // No leaves the two remaining rows, Yes brings the table back to three including 500. The
    // click returns true either way.
    for (bool ok : {false, true}) {
        p.w.Answers = {ok};
        locate(e, 502);
        EXPECT_TRUE(VarSyncClick(p.m, p.rules, p.w, tagEnergie, reset(), c));
        EXPECT_EQ(e.recordCount(), ok ? 3 : 2);
    }
    EXPECT_TRUE(e.locate("ID", 500));
    // Counted over the whole test: of all the clicks, just one rebuilt the tree.
    EXPECT_EQ(p.w.ETrees, 1);
}

TEST(VarSync, TransferIntoTickedVariants)
{
    Project p(3, 4);
    p.show(1);
    MemTable& f1 = *p.set(1).FlaechenTabelle;
    locate(f1, 201);
    f1.edit();
    f1.fieldByName("Flaeche").setAsFloat(25.0);
    f1.post();
    // Variant 4 loses the record, so the transfer has to insert it there, while in variant 2 it
    // only has to update it.
    MemTable& f4 = *p.set(4).FlaechenTabelle;
    locate(f4, 201);
    p.rules.SetTableEvents(f4, false);
    f4.deleteRecord();
    TVarSyncAnswer a;
    a.Ok = true;
    a.Reset = false;
    a.Ticked[2] = a.Ticked[4] = true;
    locate(f1, 201);
    int components = 0;
    // Counts component calculations for the source variant 1 only; calls for other variants add
    // nothing.
    p.m.hooks.CalcBauteile = [&](int v) { components += v == 1; };
    ASSERT_TRUE(VarSyncClick(p.m, p.rules, p.w, tagFlaechen, a, {}));
    EXPECT_DOUBLE_EQ(at(*p.set(2).FlaechenTabelle, 201, "Flaeche").toDouble(), 25.0);
    EXPECT_DOUBLE_EQ(at(f4, 201, "Flaeche").toDouble(), 25.0);
    // Five rows show that the missing record was inserted once and not twice.
    EXPECT_EQ(f4.recordCount(), 5);
    // Variant 3 was not ticked and keeps its old area.
    EXPECT_DOUBLE_EQ(at(*p.set(3).FlaechenTabelle, 201, "Flaeche").toDouble(), 20.0);
    EXPECT_EQ(components, 1);
    EXPECT_EQ(p.w.Undo.last(), "Rückgängig Synchronisieren: Bauteil AW Süd");
    // A cancelled dialog does nothing.
    EXPECT_FALSE(VarSyncClick(p.m, p.rules, p.w, tagFlaechen, TVarSyncAnswer{}, {}));
}

// The non-residential kind merges its lighting areas into a combination as well.
TEST(VarSync, CombinationOfTheNonResidentialKindTakesLightingAreas)
{
    Project p(2, 2);
    for (int v : {0, 1, 2})
        p.rules.SetTableEvents(*p.set(v).BeleuchtungTabelle, false);
    // The same ID goes into the master data and both variants, so the combination can match the
    // three records.
    for (int v : {0, 1, 2})
        addRow(*p.set(v).BeleuchtungTabelle, {{"ID", 700}, {"Bezeichnung", "Büro"}, {"Zone", 100}});
    MemTable& b1 = *p.set(1).BeleuchtungTabelle;
    b1.locate("ID", 700);
    p.rules.SetTableEvents(b1, false);
    b1.edit();
    b1.fieldByName("Bezeichnung").setAsString("Büro neu");
    b1.post();
    MemTable& var = *p.m.Tables().VariantenTabelle;
    // Fills the variant table up to 30 rows. The start value is read once, so the rows appended on
    // the way don't shift the numbering.
    for (int nr = var.recordCount(); nr < 30; ++nr) {
        var.append();
        var.fieldByName("Nr").setAsInteger(nr);
        var.post();
    }
    wb::project::TCombineAnswer a;
    a.Ticked = {1, 2};
    a.Name = a.ReportName = "Kombi";
    const int n = wb::project::CombineVariants(p.m, a);
    // An ASSERT, because n is used as a variant index right below.
    ASSERT_GT(n, 0);
    // Only variant 1 changed the name, so its value must win over the unchanged one in variant 2.
    EXPECT_EQ(at(*p.set(n).BeleuchtungTabelle, 700, "Bezeichnung").toString(), "Büro neu");
    // One bit per combined variant: variants 1 and 2 give 2 + 4 = 6.
    EXPECT_EQ(var.lookup("Nr", {n}, "KombiBit").toLongLong(), 6);
}
