// The table events of the residential window: refusals with their boxes, defaults of new rows,
// derived fields, undo texts that name the record, zones in variants.
#include "WindowFixture.h"

#include "project/model/VariantCommands.h"
#include "shell/base/Exceptions.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace w4test;
using wb::shell::MemTable;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// One table operation: false when a handler aborted it (silently, as for a bound control).
template <class F>
bool tried(F f)
{
    return f();
}

} // namespace

TEST(ResidentialTableEvents, RefusalsDefaultsAndUndoTexts)
{
    Env env;
    auto w = newWindow();
    ASSERT_TRUE(w);
    auto& s = *w->VariantTables(0);

    // a zone with an existing name is refused on insert; the row stays in insert
    MemTable& z = *s.ZonenTabelle;
    ASSERT_TRUE(tried([&] { return z.append(); }));
    EXPECT_GT(z.fieldByName("ID").asInteger(), 5); // the project's next ID
    z.fieldByName("Bezeichnung").setValue(QStringLiteral("Wohnbereich"));
    EXPECT_FALSE(tried([&] { return z.post(); }));
    EXPECT_EQ(env.boxes.value(0), S("Fehler: Die Bezeichnung der Zone muss eindeutig sein!"));
    EXPECT_EQ(z.state(), wb::shell::DataSetState::Insert);
    z.fieldByName("Bezeichnung").setValue(QStringLiteral("Keller"));
    ASSERT_TRUE(tried([&] { return z.post(); }));
    EXPECT_DOUBLE_EQ(z.fieldByName("Innentemperatur").asFloat(), 19.0);
    EXPECT_TRUE(w->UndoList.description(w->UndoList.count() - 1).startsWith(S("Zone \"Keller\" geändert;")));

    // a thermal bridge's loss follows its factors; its delete names it in the undo text
    MemTable& b = *s.WbrueckenTabelle;
    ASSERT_TRUE(tried([&] { return b.append(); }));
    const int bridgeId = b.fieldByName("ID").asInteger();
    b.fieldByName("Bezeichnung").setValue(QStringLiteral("Attika"));
    b.fieldByName("Länge").setValue(2.5);
    b.fieldByName("Anzahl").setValue(2);
    b.fieldByName("WBVFaktor").setValue(0.1);
    EXPECT_NEAR(b.fieldByName("Verlust").asFloat(), 0.5, 1e-12);
    ASSERT_TRUE(tried([&] { return b.post(); }));
    ASSERT_TRUE(b.locate("ID", bridgeId));
    ASSERT_TRUE(tried([&] { return b.deleteRecord(); }));
    EXPECT_EQ(w->UndoList.description(w->UndoList.count() - 1), S("Wärmebrücke \"Attika\" gelöscht;") + QString::number(bridgeId));

    // a window without component is refused: no window construction yet
    env.boxes.clear();
    EXPECT_FALSE(tried([&] { return s.FensterTabelle->append(); }));
    EXPECT_TRUE(env.boxes.value(0).startsWith(S("Fehler: Bitte zuerst mindestens ein Fensteraufbau eingeben!")));
    EXPECT_NE(s.FensterTabelle->state(), wb::shell::DataSetState::Insert);
}

TEST(ResidentialTableEvents, ZonesInVariants)
{
    Env env;
    auto w = newWindow();
    ASSERT_TRUE(w);
    const int v = w->model().AddVariantEntry(QStringLiteral("Variante 1"), QStringLiteral("Variante 1"));
    w->model().NewVariantRecord(0, v);
    MemTable& z0 = *w->VariantTables(0)->ZonenTabelle;
    z0.append();
    z0.fieldByName("Bezeichnung").setValue(QStringLiteral("Keller"));
    z0.post();
    const int keller = z0.fieldByName("ID").asInteger();
    // the variant gets it by hand here (the carrying into variants is not under test)
    MemTable& zv = *w->VariantTables(v)->ZonenTabelle;
    zv.append();
    zv.fieldByName("ID").setValue(keller);
    zv.fieldByName("Bezeichnung").setValue(QStringLiteral("Keller"));
    zv.post();

    w->model().SwitchVariant(v);
    MemTable& shown = *w->VariantTables(v)->ZonenTabelle;
    env.boxes.clear();
    EXPECT_FALSE(tried([&] { return shown.append(); }));
    EXPECT_TRUE(env.boxes.value(0).startsWith(S("Fehler: Das Anfügen weiterer Zonen in den Varianten ist nicht zulässig!\n\r")));
    ASSERT_TRUE(shown.locate("ID", keller));
    EXPECT_FALSE(tried([&] { return shown.deleteRecord(); }));
    EXPECT_EQ(env.boxes.value(1), S("Fehler: Zonen können in Varianten nur geändert\n\raber nicht gelöscht werden!"));

}

namespace {

// A window on the house with variants "V1" and "V2" (copies of the master data).
struct HouseWithVariants {
    Env env;
    std::unique_ptr<wb::window4108::TfrmProjekt> w = newWindow();
    int v1 = 0, v2 = 0;
    HouseWithVariants()
    {
        enterHouse(*w);
        v1 = w->model().AddVariantEntry(QStringLiteral("V1"), QStringLiteral("V1"));
        w->model().NewVariantRecord(0, v1);
        v2 = w->model().AddVariantEntry(QStringLiteral("V2"), QStringLiteral("V2"));
        w->model().NewVariantRecord(0, v2);
        // the copies leave the master data's events off until the master data are shown again
        w->model().SwitchVariant(v2);
        w->model().SwitchVariant(0);
    }
    MemTable& table(int variant, MemTable* wb::project::TPrjTables2::*t) { return *(w->VariantTables(variant)->*t); }
    QVariant at(int variant, MemTable* wb::project::TPrjTables2::*t, int id, const char* field)
    {
        return table(variant, t).lookup("ID", {id}, QString::fromUtf8(field));
    }
    QString lastUndo() { return w->UndoList.description(w->UndoList.count() - 1); }
};

using wb::project::TPrjTables2;

} // namespace

// A master-data post reaches the variants by the setting: asked each time, always (unchanged
// fields only), never; a new zone always and with its box.
TEST(ResidentialTableEvents, PostsCarriedIntoVariants)
{
    HouseWithVariants h;
    ASSERT_TRUE(h.w);
    MemTable& f = h.table(0, &TPrjTables2::FlaechenTabelle);
    ASSERT_TRUE(f.locate("ID", 201));
    const double area = f.fieldByName("Flaeche").asFloat();
    // V2 has its own area of component 201
    MemTable& f2 = h.table(h.v2, &TPrjTables2::FlaechenTabelle);
    f2.locate("ID", 201);
    f2.edit();
    f2.fieldByName("Flaeche").setAsFloat(99);
    f2.post();

    struct Case {
        int setting;      // rbSync1..3
        int answer;       // the question's choice (setting 2)
        double v1, v2;    // areas afterwards
        int asked;
    };
    const Case cases[] = {
        {3, -1, area + 1, 99, 0}, // unchanged fields only: V1 still held the former value, V2 not
        {2, 0, area + 2, area + 2, 1},
        {2, 1, area + 2, area + 2, 1},
        {1, -1, area + 2, area + 2, 0},
    };
    double next = area;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        (c.setting == 1 ? h.w->rbSync1 : c.setting == 2 ? h.w->rbSync2 : h.w->rbSync3)->setChecked(true);
        h.env.sync.Choice = c.answer;
        h.env.syncAsked = 0;
        ASSERT_TRUE(f.locate("ID", 201));
        f.edit();
        f.fieldByName("Flaeche").setAsFloat(++next);
        ASSERT_TRUE(f.post());
        EXPECT_EQ(h.env.syncAsked, c.asked);
        EXPECT_DOUBLE_EQ(h.at(h.v1, &TPrjTables2::FlaechenTabelle, 201, "Flaeche").toDouble(), c.v1);
        EXPECT_DOUBLE_EQ(h.at(h.v2, &TPrjTables2::FlaechenTabelle, 201, "Flaeche").toDouble(), c.v2);
        EXPECT_EQ(f.fieldByName("ID").asInteger(), 201);
    }

    // a new zone goes into every variant, whatever the setting
    h.env.boxes.clear();
    MemTable& z = h.table(0, &TPrjTables2::ZonenTabelle);
    ASSERT_TRUE(z.append());
    z.fieldByName("Bezeichnung").setValue(QStringLiteral("Anbau"));
    ASSERT_TRUE(z.post());
    const int zone = z.fieldByName("ID").asInteger();
    EXPECT_EQ(h.env.boxes, QStringList{S("Hinweis: Neue Zonen werden immer in alle Variante übertragen.")});
    for (int v : {h.v1, h.v2})
        EXPECT_EQ(h.at(v, &TPrjTables2::ZonenTabelle, zone, "Bezeichnung").toString(), QStringLiteral("Anbau")) << v;
    EXPECT_EQ(h.lastUndo(), S("Zone \"Anbau\" geändert;") + QString::number(zone));

    // deleting it in the master data asks once and removes it from every variant, only it
    h.env.questions.clear();
    const int before = h.table(h.v1, &TPrjTables2::CalcZonenTabelle).recordCount();
    ASSERT_TRUE(z.locate("ID", zone));
    ASSERT_TRUE(z.deleteRecord());
    EXPECT_EQ(h.env.questions, QStringList{S("Zonen werden immer in allen Varianten gelöscht.\r\nSollen die Zonen wirklich gelöscht werden?")});
    for (int v : {h.v1, h.v2}) {
        EXPECT_FALSE(h.at(v, &TPrjTables2::ZonenTabelle, zone, "ID").isValid()) << v;
        EXPECT_TRUE(h.at(v, &TPrjTables2::ZonenTabelle, 5, "ID").isValid()) << v;
    }
    EXPECT_EQ(h.table(h.v1, &TPrjTables2::CalcZonenTabelle).recordCount(), before - 1);
    EXPECT_TRUE(h.at(0, &TPrjTables2::ZonenTabelle, 5, "ID").isValid());
}

// In a variant several selected rows are edited and deleted together: the edit reaches the
// others (found by ID), the delete asks once and leaves one undo entry.
TEST(ResidentialTableEvents, SeveralSelectedRows)
{
    HouseWithVariants h;
    ASSERT_TRUE(h.w);
    h.w->model().SwitchVariant(h.v1);
    MemTable& f = h.table(h.v1, &TPrjTables2::FlaechenTabelle);
    // two rows of the same name: the edit still reaches each selected row once
    MemTable& twin = h.table(h.v1, &TPrjTables2::CalcFlaechenTabelle);
    ASSERT_TRUE(twin.locate("ID", 203));
    twin.edit();
    twin.fieldByName("Bauteilname").setValue(h.at(h.v1, &TPrjTables2::FlaechenTabelle, 202, "Bauteilname"));
    twin.post();
    h.env.selection[wb::project::tagFlaechen] = {201, 202, 203};
    ASSERT_TRUE(f.locate("ID", 201));
    f.edit();
    f.fieldByName("Z").setAsFloat(0.5);
    ASSERT_TRUE(f.post());
    for (int id : {201, 202, 203})
        EXPECT_DOUBLE_EQ(h.at(h.v1, &TPrjTables2::FlaechenTabelle, id, "Z").toDouble(), 0.5) << id;
    EXPECT_NE(h.at(0, &TPrjTables2::FlaechenTabelle, 202, "Z").toDouble(), 0.5);

    const int count = f.recordCount();
    h.env.questions.clear();
    h.env.answerYes = false;
    ASSERT_TRUE(f.locate("ID", 201));
    EXPECT_FALSE(f.deleteRecord());
    EXPECT_EQ(f.recordCount(), count);
    h.env.answerYes = true;
    EXPECT_FALSE(f.deleteRecord()); // the single delete ends in the one of all three
    EXPECT_EQ(h.env.questions, (QStringList{S("Sollen die markierten Einträge gelöscht werden?"),
                                            S("Sollen die markierten Einträge gelöscht werden?")}));
    EXPECT_EQ(f.recordCount(), count - 3);
    for (int id : {201, 202, 203})
        EXPECT_FALSE(h.at(h.v1, &TPrjTables2::FlaechenTabelle, id, "ID").isValid()) << id;
    EXPECT_EQ(h.lastUndo(), S("3 Bauteile gelöscht;203"));
}

// The variant commands of the window: a new variant is shown, deleting it shows the master data
// again, a combination records its sources.
TEST(ResidentialVariantCommands, NewDeleteCombine)
{
    Env env;
    auto w = newWindow();
    ASSERT_TRUE(w);
    using wb::window4108::TfrmProjekt;
    struct Reset {
        ~Reset()
        {
            TfrmProjekt::newVariantAnswer() = nullptr;
            TfrmProjekt::combineAnswer() = nullptr;
        }
    } reset;
    w->RunCommand("mmProjektVarEin", 0);
    EXPECT_EQ(env.boxes.value(0), S("Fehler: Es sind noch keine Varianten vorhanden."));
    int made = 0;
    TfrmProjekt::newVariantAnswer() = [&]() -> std::optional<wb::project::TNewVariantAnswer> {
        ++made;
        return wb::project::TNewVariantAnswer{QStringLiteral("V%1").arg(made), 0, QStringLiteral("Variante %1").arg(made),
                                              QStringLiteral("Kurz"), QString()};
    };
    w->RunCommand("btnVarNeu", 0);
    EXPECT_EQ(w->CurrentVariant(), 1);
    w->RunCommand("mmProjektNeueVar", 0);
    EXPECT_EQ(w->CurrentVariant(), 2);
    // the variant's tables carry their events: a zone insert there is refused
    env.boxes.clear();
    EXPECT_FALSE(w->VariantTables(2)->ZonenTabelle->append());
    EXPECT_EQ(env.boxes.size(), 1);

    TfrmProjekt::combineAnswer() = [] {
        wb::project::TCombineAnswer c;
        c.Ticked = {1};
        c.Services = 2;
        c.Name = QStringLiteral("K");
        c.ReportName = QStringLiteral("K");
        return std::optional<wb::project::TCombineAnswer>(c);
    };
    w->RunCommand("btnVarKombi", 0);
    EXPECT_EQ(w->CurrentVariant(), 3);
    EXPECT_EQ(w->Tables().VariantenTabelle->lookup("Nr", {3}, "KombiBit").toLongLong(), 6);

    env.answerYes = false;
    w->RunCommand("btnVarLoeschen", 0);
    EXPECT_EQ(w->CurrentVariant(), 3);
    env.answerYes = true;
    w->RunCommand("btnVarLoeschen", 0);
    EXPECT_EQ(env.questions.last(), S("Soll die Variante K wirklich gelöscht werden?"));
    EXPECT_EQ(w->CurrentVariant(), 0);
    EXPECT_FALSE(w->model().VExists(3));
    env.boxes.clear();
    w->RunCommand("btnVarLoeschen", 0);
    EXPECT_EQ(env.boxes.value(0), S("Fehler: Die Stammdaten können nicht gelöscht werden!"));
}

// Moving through a variant's records compares them with the master data: the info line, the
// highlighted controls and the synchronise button; the master data lists the changing variants.
TEST(ResidentialComparison, InfoHighlightAndList)
{
    HouseWithVariants h;
    ASSERT_TRUE(h.w);
    auto* w = h.w.get();
    w->model().SwitchVariant(h.v1);
    MemTable& z = h.table(h.v1, &TPrjTables2::ZonenTabelle);
    auto* info = w->findChild<QLabel*>("lblZonenInfo");
    auto* sync = w->findChild<QPushButton*>("btnZoneSync");
    ASSERT_TRUE(info && sync);
    ASSERT_TRUE(z.locate("ID", 5));
    EXPECT_EQ(info->text(), S("Diese Zone ist gegenüber den Stammdaten unverändert."));
    EXPECT_FALSE(sync->isEnabled());
    z.edit();
    z.fieldByName("Innentemperatur").setAsFloat(21);
    ASSERT_TRUE(z.post());
    z.first();
    ASSERT_TRUE(z.locate("ID", 5));
    EXPECT_EQ(info->text(), S("Diese Zone ist gegenüber den Stammdaten verändert."));
    EXPECT_TRUE(sync->isEnabled());
    ASSERT_TRUE(w->control("dbedZTemp"));
    EXPECT_TRUE(w->control("dbedZTemp")->property("wbCompare").toBool());
    EXPECT_FALSE(w->control("dbedtZonen")->property("wbCompare").toBool());

    // the master data name the variant that changed it
    w->model().SwitchVariant(0);
    auto* list = w->findChild<QLabel*>("lblZonenVari");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->text(), S("V1; "));
    EXPECT_FALSE(w->control("dbedZTemp")->property("wbCompare").toBool());
}

// A record synchronised by hand: reset to the master data, carried into other variants, a
// record the master data lack deleted after the question, a strand refused.
TEST(ResidentialVariantCommands, SynchroniseOneRecord)
{
    HouseWithVariants h;
    ASSERT_TRUE(h.w);
    using wb::window4108::TfrmProjekt;
    struct Reset {
        ~Reset() { TfrmProjekt::varSyncAnswer() = nullptr; }
    } reset;
    wb::window4108::TSyncEntryRequest answer;
    TfrmProjekt::varSyncAnswer() = [&] { return std::optional<wb::window4108::TSyncEntryRequest>(answer); };
    auto* w = h.w.get();
    w->model().SwitchVariant(h.v1);
    MemTable& f = h.table(h.v1, &TPrjTables2::FlaechenTabelle);
    const double area = h.at(0, &TPrjTables2::FlaechenTabelle, 201, "Flaeche").toDouble();
    ASSERT_TRUE(f.locate("ID", 201));
    f.edit();
    f.fieldByName("Flaeche").setAsFloat(area + 5);
    ASSERT_TRUE(f.post());

    // carried into V2, then reset to the master data in V1
    answer.reset = false;
    answer.targets = {h.v2};
    w->findChild<QPushButton*>("btnBauteilSync")->click();
    EXPECT_DOUBLE_EQ(h.at(h.v2, &TPrjTables2::FlaechenTabelle, 201, "Flaeche").toDouble(), area + 5);
    answer.reset = true;
    ASSERT_TRUE(f.locate("ID", 201));
    w->VarSyncClick(wb::project::tagFlaechen);
    EXPECT_DOUBLE_EQ(h.at(h.v1, &TPrjTables2::FlaechenTabelle, 201, "Flaeche").toDouble(), area);
    EXPECT_TRUE(h.lastUndo().startsWith(S("Rückgängig Synchronisieren: Bauteil ")));
    EXPECT_EQ(w->findChild<QLabel*>("lblFlaechenInfo")->text(), S("Dieses Bauteil ist gegenüber den Stammdaten unverändert."));

    // a bridge of the variant only: deleted after the question
    MemTable& b = h.table(h.v1, &TPrjTables2::WbrueckenTabelle);
    ASSERT_TRUE(b.append());
    b.fieldByName("Bezeichnung").setValue(QStringLiteral("nur V1"));
    b.fieldByName("Länge").setValue(1.0);
    b.fieldByName("Anzahl").setValue(1);
    b.fieldByName("WBVFaktor").setValue(0.1);
    ASSERT_TRUE(b.post());
    const int bridge = b.fieldByName("ID").asInteger();
    h.env.questions.clear();
    w->VarSyncClick(wb::project::tagWbruecken);
    EXPECT_EQ(h.env.questions.value(0),
              S("Der Eintrag ist in den Stammdaten nicht vorhanden. Soll der Eintrag in der Variante gelöscht werden?"));
    EXPECT_FALSE(h.at(h.v1, &TPrjTables2::WbrueckenTabelle, bridge, "ID").isValid());

    // a strand is not synchronised
    MemTable& e = h.table(h.v1, &TPrjTables2::EnergieTabelle);
    ASSERT_TRUE(e.locate("ID", 3));
    h.env.boxes.clear();
    w->VarSyncClick(wb::project::tagEnergie);
    EXPECT_EQ(h.env.boxes, QStringList{S("Fehler: Bereiche und Stränge können nicht synchronisiert werden.")});
}

// "Variante speichern als": the variant's file opens as a project whose master data are the
// variant, without variants and without the certificate lock; the old file of that name is kept
// as ".bak".
TEST(ResidentialVariantCommands, VariantSavedAsProject)
{
    HouseWithVariants h;
    ASSERT_TRUE(h.w);
    auto* w = h.w.get();
    w->model().SwitchVariant(h.v2);
    MemTable& f = h.table(h.v2, &TPrjTables2::FlaechenTabelle);
    ASSERT_TRUE(f.locate("ID", 201));
    const int rows = f.recordCount();
    f.edit();
    f.fieldByName("Flaeche").setAsFloat(77);
    ASSERT_TRUE(f.post());
    MemTable& p = *w->Tables().ProjektTabelle;
    wb::project::TProjectModel::EnsureEditMode(p);
    p.fieldByName("EAWLocked").setAsBoolean(true);
    p.post();
    const QString file = h.env.dir.file("V2.prj");
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }
    w->VarSaveAsClick(file);
    EXPECT_TRUE(QFile::exists(h.env.dir.file("V2.bak")));
    auto o = openWindow(file);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->model().VariantNames, QStringList{QStringLiteral("Stammdaten")});
    EXPECT_FALSE(o->Tables().ProjektTabelle->fieldByName("EAWLocked").asBoolean());
    MemTable& of = *o->VariantTables(0)->FlaechenTabelle;
    EXPECT_EQ(of.recordCount(), rows);
    EXPECT_DOUBLE_EQ(of.lookup("ID", {201}, "Flaeche").toDouble(), 77.0);
    EXPECT_EQ(w->model().FileName, QString()); // the window keeps its own file
}

// The recommendation combos: variant A of recommendation 1 gets its flag from the combination's
// KombiBit.
TEST(ResidentialVariantCommands, RecommendationFlags)
{
    HouseWithVariants h;
    ASSERT_TRUE(h.w);
    auto* w = h.w.get();
    wb::project::TCombineAnswer c;
    c.Ticked = {h.v2};
    c.Name = QStringLiteral("K");
    c.ReportName = QStringLiteral("K");
    ASSERT_GT(wb::project::CombineVariants(w->model(), c), 0);
    w->model().SwitchVariant(0);
    auto* tip1 = qobject_cast<QComboBox*>(w->control("dbcbTipp1"));
    auto* tipA = qobject_cast<QComboBox*>(w->control("dbcbTippA"));
    ASSERT_TRUE(tip1 && tipA);
    for (QComboBox* c : {tip1, tipA}) { // the lists as they open
        c->clear();
        c->addItems(w->model().VariantNames);
    }
    tip1->setCurrentText(QStringLiteral("K"));
    w->VarTippChange(0);
    tipA->setCurrentText(QStringLiteral("V2"));
    w->VarTippChange(2);
    MemTable& p = *w->Tables().ProjektTabelle;
    EXPECT_EQ(p.fieldByName("VTippA").asString(), QStringLiteral("V2"));
    EXPECT_TRUE(p.fieldByName("Kombi1A").asBoolean());
    tipA->setCurrentText(QStringLiteral("V1"));
    w->VarTippChange(2);
    EXPECT_FALSE(p.fieldByName("Kombi1A").asBoolean());
}

// "Info" of a variant edits its short texts: Cancel drops the edit, closing keeps it.
TEST(ResidentialVariantCommands, ShortTexts)
{
    HouseWithVariants h;
    ASSERT_TRUE(h.w);
    auto* w = h.w.get();
    using wb::window4108::TfrmProjekt;
    struct Reset {
        ~Reset() { TfrmProjekt::dialogAnswer() = nullptr; }
    } reset;
    w->model().SwitchVariant(h.v1);
    int result = 2;
    TfrmProjekt::dialogAnswer() = [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), S("Informationen zur Variante"));
        w->Tables().VariantenTabelle->fieldByName("KBesch1").setAsString(QStringLiteral("neu"));
        return result;
    };
    w->RunCommand("btnVarKurzText", 0);
    EXPECT_NE(w->Tables().VariantenTabelle->lookup("Nr", {h.v1}, "KBesch1").toString(), QStringLiteral("neu"));
    result = 1;
    w->RunCommand("btnVarKurzText", 0);
    EXPECT_EQ(w->Tables().VariantenTabelle->lookup("Nr", {h.v1}, "KBesch1").toString(), QStringLiteral("neu"));
    EXPECT_TRUE(w->model().Modified());
}
