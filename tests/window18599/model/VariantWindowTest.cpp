// Showing a variant and restoring an undo snapshot in a DIN V 18599 window: caption, report
// filter, the variant record's check, the modified mark, the fresh undo history, navigation, and
// the wiring kept after errors.
#include "window18599/model/RulesFixture.h"
#include "window18599/model/VariantWindow.h"

#include <gtest/gtest.h>

using namespace wb::window18599;
using namespace wb::project;
using namespace wbtest::rules18599;

namespace {

struct Controls : IVariantWindow {
    QString Caption, Selected, Page;
    QStringList Calls;
    bool N50 = false, Stammdaten = false;
    int UndoResets = 0, Grids = 0, GridsBack = 0;
    bool ConfigThrows = false;
    QString ShortenPath(const QString& path, int pixels) override { return u'…' + path.right(pixels / 100); }
    void SetCaption(const QString& c) override { Caption = c; }
    void SelectVariantName(const QString& n) override { Selected = n; }
    void BindDataSources(int v) override { Calls << QStringLiteral("bind %1").arg(v); }
    void EnableStammdatenControls(bool on) override { Stammdaten = on; }
    void SetN50Enabled(bool on) override { N50 = on; }
    void ApplyProjectLock() override { Calls << "lock"; }
    void ResetUndo() override { ++UndoResets; }
    void ClearGridDataSources() override { ++Grids; }
    void SetGridDataSources() override { ++GridsBack; }
    void FillBerichtBausteine() override { Calls << "report tree"; }
    void ShowConfigItems() override
    {
        if (ConfigThrows)
            throw std::runtime_error("tree");
    }
    void RaumDataSourceDataChange() override { Calls << "rooms"; }
    void ShowPage(const QString& page, const QString& sub) override { Page = page + u'/' + sub; }
};

struct Shown : Project {
    Controls c;
    TFileState18599 st;
    TVariantWindow18599 vw{m, rules, w, c, st};
    explicit Shown(int kind = 3) : Project(kind, 3)
    {
        MemTable& var = *m.Tables().VariantenTabelle;
        for (int nr = var.recordCount(); nr < 3; ++nr) {
            var.append();
            var.fieldByName("Nr").setAsInteger(nr);
            var.post();
        }
        vw.Install();
    }
};

} // namespace

TEST(VariantWindow, ActivationShowsTheVariant)
{
    Shown p;
    MemTable& ber = *p.m.Tables().BerichtTabelle;
    for (int v : {2, 3}) {
        ber.append();
        ber.fieldByName("VarFilter").setAsInteger(v);
        ber.post();
    }
    MemTable& var = *p.m.Tables().VariantenTabelle;
    var.locate("Nr", 2);
    var.edit();
    var.fieldByName("DKategorie").setAsInteger(5);
    var.post();
    p.m.SetModified(false);
    p.w.Tab = "Zonen";
    p.m.SwitchVariant(2);
    EXPECT_EQ(p.c.Caption, "Neues Projekt DIN18599 (V2)");
    EXPECT_EQ(p.c.Selected, "V2");
    EXPECT_FALSE(p.c.Stammdaten);
    EXPECT_TRUE(p.c.N50);
    EXPECT_EQ(ber.recordCount(), 1);
    EXPECT_FALSE(p.m.Modified());
    EXPECT_EQ(p.w.Undo.last(), "Variante V2");
    EXPECT_EQ(p.c.UndoResets, 1);
    EXPECT_EQ(p.Calcs.last(), (std::pair{2, 0}));
    EXPECT_EQ(p.w.ZonenTrees, 1);
    EXPECT_EQ(p.w.AfterScrolls, 8);
    EXPECT_TRUE(p.w.Log.isEmpty());

    // Variant 3 has no record: one warning, still shown; its report block only.
    p.m.SetFileName("/daten/projekte/haus.prj");
    p.m.SetModified(true);
    p.m.SwitchVariant(3);
    EXPECT_EQ(p.w.Log, QStringList{"2|Schwerer Fehler: Varianten-Tabelle ist fehlerhaft! Bitte die Variante V3 "
                                   "löschen und neu anlegen!"});
    EXPECT_EQ(ber.recordCount(), 1);
    EXPECT_EQ(ber.fieldByName("VarFilter").asInteger(), 3);
    EXPECT_EQ(p.c.Caption, "…haus (V3)");
    EXPECT_TRUE(p.m.Modified());
    EXPECT_TRUE(p.c.N50); // the table stays on the record it was on (variant 2's)
    p.m.SwitchVariant(0);
    EXPECT_TRUE(p.c.Stammdaten);

    // A calculation error: the undo history still restarts, then the error goes on.
    p.CalcFails = [](int, int) { throw std::runtime_error("calc"); };
    const int undos = p.w.Undo.size();
    EXPECT_THROW(p.m.SwitchVariant(1), std::runtime_error);
    EXPECT_EQ(p.w.Undo.size(), undos + 1);
    EXPECT_EQ(p.w.Undo.last(), "Variante V1");
    EXPECT_FALSE(p.m.Updating());
}

TEST(VariantWindow, RestoreNavigatesAndKeepsTheWiring)
{
    Shown p;
    p.m.SwitchVariant(1);
    wb::shell::TPakStreams snap;
    p.st.Config.setSyncModus(1);
    storeUndoState18599(p.m, snap, p.st, 3, nullptr);
    p.st.Config.setSyncModus(3);
    MemTable& f = *p.set(1).FlaechenTabelle;
    f.locate("ID", 202);
    f.edit();
    f.fieldByName("Flaeche").setAsFloat(77.0);
    f.post();
    p.Calcs.clear();
    p.vw.RestoreUndoState("Bauteil \"AW Süd\" geändert;201", snap);
    EXPECT_DOUBLE_EQ(at(*p.set(1).FlaechenTabelle, 202, "Flaeche").toDouble(), 30.0);
    EXPECT_EQ(p.set(1).FlaechenTabelle->fieldByName("ID").asInteger(), 201);
    EXPECT_EQ(p.c.Page, "Bauteile/BTTabFlaechen");
    EXPECT_EQ(p.rules.Settings.SyncModus, 1); // the settings record of the snapshot reaches the rules
    EXPECT_EQ(p.m.CurrentVariant(), 1);
    EXPECT_EQ(p.Calcs, (QList<std::pair<int, int>>{{1, 0}}));
    EXPECT_FALSE(p.vw.BulkUpdate);
    EXPECT_FALSE(p.m.Updating());
    EXPECT_TRUE(p.c.Calls.contains("report tree"));
    // The rules are bound again: an edit of the shown variant is checked and recorded.
    p.w.Undo.clear();
    ASSERT_TRUE(p.edit(tagFlaechen, 202, {{"Flaeche", 31.0}}));
    EXPECT_FALSE(p.w.Undo.isEmpty());

    // No place named: data back, the page stays.
    p.c.Page.clear();
    p.vw.RestoreUndoState("Variante V1", snap);
    EXPECT_TRUE(p.c.Page.isEmpty());

    // An error in the middle: re-wired, recalculated, then thrown.
    p.c.ConfigThrows = true;
    p.Calcs.clear();
    const int back = p.c.GridsBack;
    EXPECT_THROW(p.vw.RestoreUndoState("Zone: x;100", snap), std::runtime_error);
    EXPECT_EQ(p.c.GridsBack, back + 1);
    EXPECT_FALSE(p.vw.BulkUpdate);
    EXPECT_FALSE(p.m.Updating());
    EXPECT_EQ(p.Calcs.size(), 1);
    p.w.Undo.clear();
    ASSERT_TRUE(p.edit(tagFlaechen, 202, {{"Flaeche", 32.0}}));
    EXPECT_FALSE(p.w.Undo.isEmpty());
}
