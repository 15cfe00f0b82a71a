// The residential window offscreen: a new project, the house of the cross-check entered,
// calculated, saved, reopened and undone; the settings driving the calculation; activation.
#include "WindowFixture.h"
#include "window4108/forms/PageRows.h"
#include "shell/dataui/TableModel.h"
#include "shell/editor/EditMDIForm.h"

#include "project/open/ProjectOpener.h"
#include "project/forms/ProjectHost.h"
#include "shell/core/FormNames.h"
#include "shell/dataui/DBNavigator.h"
#include "shell/core/FormRegistry.h"
#include "shell/pak/PakStreams.h"
#include "support/GridHeads.h"
#include "support/PageFit.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QDialog>
#include <QDoubleSpinBox>

#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QTabWidget>
#include <QRegularExpression>
#include <QHeaderView>
#include <QTableView>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace w4test;
using wb::shell::MemTable;

namespace {

// Walks the rows the table currently shows, so an active range limits the result. The cursor ends
// behind the last row; a caller that needs a record afterwards has to locate it again.
QList<int> ids(MemTable& t)
{
    QList<int> out;
    for (t.first(); !t.eof(); t.next())
        out << t.fieldByName("ID").asInteger();
    return out;
}

} // namespace

// The grids show their page's fields under the captions of the page's controls, not under field
// names; the grids' other columns are hidden.
TEST(ResidentialWindow, GridsHeadTheirColumnsWithThePageCaptions)
{
    // One entry per grid, found by its object name. The units and symbols are part of the expected
    // heads, so a caption changed on a page has to be changed here too.
    const struct {
        const char* grid;
        QStringList heads; // the shown columns' heads
    } cases[] = {
        {"GridZonenDBTableView1", {QStringLiteral("Bezeichnung"), QStringLiteral("V [m³]"), QStringLiteral("Ve [m³]"),
                                   QStringLiteral("An [m²]"), QStringLiteral("Innentemperatur [°C]"),
                                   QStringLiteral("Luftwechsel [1/h]")}},
        {"cxGridAufbauDBBandedTableView1", {QStringLiteral("Bezeichnung"), QStringLiteral("U [W/(m²K)]")}},
        {"gridFlaechenDBTableView1", {QStringLiteral("Bezeichnung"), QStringLiteral("Fläche [m²]"), QStringLiteral("Aufbau"),
                                      QStringLiteral("Ausrichtung"), QStringLiteral("Zone innen"),
                                      QStringLiteral("angrenzende Zone")}},
        {"cxGridFAufbauDBBandedTableView1",
         {QStringLiteral("Bezeichnung"), QStringLiteral("Ug [W/(m²K)]"), QStringLiteral("Uf [W/(m²K)]"),
          QStringLiteral("Up [W/(m²K)]"), QStringLiteral("Ψg [W/(mK)]"), QStringLiteral("Ψp [W/(mK)]"),
          QStringLiteral("ΔU [W/(m²K)]"), QStringLiteral("g (Gesamtenergiedurchlassgrad)"),
          QStringLiteral("τD65 (Lichttransmissionsgrad)")}},
        {"GridFensterDBTableView1", {QStringLiteral("Bezeichnung"), QStringLiteral("Fläche [m²]"), QStringLiteral("Bauteil"),
                                     QStringLiteral("Fensteraufbau")}},
        {"gridEnergieDBTableView1", {QStringLiteral("Bezeichnung"), QStringLiteral("Typ"), QStringLiteral("Funktion"),
                                     QStringLiteral("Strang"), QStringLiteral("Anteil [%]"), QStringLiteral("Faktor"),
                                     QStringLiteral("Investition [€]")}},
        {"GridWBDBTableView1", {QStringLiteral("Bezeichnung"), QStringLiteral("Beschreibung"), QStringLiteral("Beschreibung 2"),
                                QStringLiteral("Anzahl"), QStringLiteral("Länge [m]"), QStringLiteral("Ψ [W/(mK)]"),
                                QStringLiteral("Verlust [W/K]"), QStringLiteral("Zone"), QStringLiteral("Investition [€]")}},
        {"GridRaumDBTableView1",
         [] {
             QStringList h{QStringLiteral("Bezeichnung"), QStringLiteral("Grundfläche [m²]"), QStringLiteral("Bauart"),
                           QStringLiteral("passive Kühlung vorhanden")};
             // Each of the four component slots adds six heads, which makes 4 + 4 * 6 = 28 for
             // this grid.
             for (int k = 1; k <= 4; ++k)
                 h << QStringLiteral("Bauteil %1").arg(k) << QStringLiteral("Fläche %1 [m²]").arg(k)
                   << QStringLiteral("Fenster %1").arg(k) << QStringLiteral("Fensterfläche %1 [m²]").arg(k)
                   << QStringLiteral("Sonnenschutz %1").arg(k) << QStringLiteral("Fc %1").arg(k);
             return h;
         }()},
    };
    Env env;
    auto w = newWindow();
    ASSERT_TRUE(w);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grid);
        auto* view = qobject_cast<QTableView*>(w->control(QString::fromLatin1(c.grid)));
        ASSERT_TRUE(view);
        EXPECT_EQ(wbtest::shownHeads(*view), wbtest::sortedHeads(c.heads));
    }
    // the new project's plants by their kind's and function's names, not by codes (an area has no kind)
    {
        auto* plants = qobject_cast<QTableView*>(w->control(QStringLiteral("gridEnergieDBTableView1")));
        auto* m = qobject_cast<wb::shell::TableModel*>(plants->model());
        // Without a row the loops below would check nothing and still pass.
        ASSERT_GE(m->rowCount(), 1);
        QStringList kinds;
        for (int r = 0; r < m->rowCount(); ++r)
            kinds << m->index(r, m->columnOfField(QStringLiteral("Typ"))).data().toString() + QLatin1Char('/')
                         + m->index(r, m->columnOfField(QStringLiteral("Funktion"))).data().toString();
        // The text is kind, slash, function. A code in either place fails: "1/2" has no permitted
        // kind and a digit after the slash, while an area passes with nothing before the slash.
        for (const QString& k : kinds)
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^(TW|L|H)?/\\D+$")).match(k).hasMatch()) << k.toStdString();
        EXPECT_EQ(plants->editTriggers(), QAbstractItemView::NoEditTriggers);
        // in the window at its smallest, the grid above the plant editor keeps a few rows in sight
        w->resize(890, 684);
        w->show();
        // The page must be the current one and the events processed before the viewport's height
        // means anything, since a hidden page has not been laid out.
        w->ProjektNotebook->setCurrentWidget(w->ProjektNotebook->findChild<QWidget*>(QStringLiteral("TPTechnik")));
        QApplication::processEvents();
        ASSERT_TRUE(plants->isVisible());
        // Measured in default row heights, so the limit follows the font and style instead of a
        // fixed number of pixels.
        EXPECT_GE(plants->viewport()->height(), 5 * plants->verticalHeader()->defaultSectionSize());
    }
    // every field the table names is a column of its grid, shown under a caption
    for (const wb::shell::TGridColumns& g : wb::window4108::gridColumns()) {
        auto* view = qobject_cast<QTableView*>(w->control(QString::fromLatin1(g.grid)));
        ASSERT_TRUE(view) << g.grid;
        auto* m = qobject_cast<wb::shell::TableModel*>(view->model());
        ASSERT_TRUE(m) << g.grid;
        for (const wb::shell::TGridColumn& c : g.columns) {
            const int col = m->columnOfField(QString::fromUtf8(c.field));
            // Stops here on a missing field, because the column number is used as an index in the
            // next two checks.
            ASSERT_GE(col, 0) << g.grid << " " << c.field;
            EXPECT_EQ(view->isColumnHidden(col), !c.shown) << g.grid << " " << c.field;
            // Asked of hidden columns as well, so that a column which is shown later does not
            // appear under its field name.
            EXPECT_TRUE(m->hasCaption(col)) << g.grid << " " << c.field;
        }
    }
}

// Everything here is the state straight after creation. Other tests count on it: one default zone
// with ID 5, one undo entry and an unmodified project.
TEST(ResidentialWindow, NewProjectShowsItsDefaultsUnmodified)
{
    Env env;
    auto w = newWindow();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->Opening);
    EXPECT_EQ(w->objectName(), QStringLiteral("frmProjekt"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Neues Projekt DIN V 4108/DIN V 4701 (Stammdaten)"));
    auto& s = *w->VariantTables(0);
    EXPECT_EQ(ids(*s.ZonenTabelle), (QList<int>{5}));
    // The lookup offers two more zones than the zone table shows, so the two lists are checked
    // apart.
    EXPECT_EQ(ids(*s.ZonenLookup3), (QList<int>{2, 3, 5}));
    EXPECT_EQ(ids(*s.EnergieTabelle).size(), 3);
    EXPECT_EQ(w->model().Tables().VariantenTabelle->recordCount(), 30);
    EXPECT_FALSE(w->model().Modified());
    // The list starts with one entry, the state that Undo can go back to. That is why later tests
    // expect two entries after a single edit.
    EXPECT_EQ(w->UndoList.descriptions(), QStringList{QStringLiteral("Variante Stammdaten")});
    // eleven pages; the grids show the shown variant's tables
    EXPECT_EQ(w->ProjektNotebook->count(), 11);
    auto* grid = w->findChild<QTableView*>("GridZonenDBTableView1");
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->model()->rowCount(), 1);
    // the settings tree: 54 items, mode 1 climate fixed to the reference
    EXPECT_EQ(w->Config->topLevelItemCount() > 0, true);
    EXPECT_EQ(w->KlimaDBComboBox->currentText(), QStringLiteral("Referenzklima EnEV 2014"));
    EXPECT_FALSE(w->KlimaDBComboBox->isEnabled());
    // commands: the page commands but rooms and lighting
    EXPECT_TRUE(w->HandlesCommand("mmPrjZonen"));
    EXPECT_FALSE(w->HandlesCommand("mmPrjRaeume"));
    EXPECT_FALSE(w->HandlesCommand("mmPrjBeleuchtung"));
    EXPECT_TRUE(w->HandlesCommand("btnSave"));
    w->RunCommand("mmPrjZonen", 3);
    EXPECT_EQ(w->ProjektNotebook->currentWidget()->objectName(), QStringLiteral("TPZonen"));
    EXPECT_EQ(w->cxTreeListZonen->topLevelItemCount(), 1);
    // Env collects the message boxes, so an empty list proves that nothing so far reported a
    // problem; the list is printed if it isn't empty.
    EXPECT_TRUE(env.boxes.isEmpty()) << env.boxes.join("\n").toStdString();
    // the economy factors are shown from the start
    auto* mwe = qobject_cast<QLineEdit*>(w->control("edtMWE"));
    ASSERT_TRUE(mwe);
    EXPECT_FALSE(mwe->text().isEmpty());
    // made for a building-model import: the import runs once the window is made (here: no format)
    {
        // The last argument asks for the import. The notice must not stop the window from being
        // made, nor mark the project as modified.
        std::unique_ptr<TfrmProjekt> cad(static_cast<TfrmProjekt*>(TfrmProjekt::Create(nullptr, QString(), QString(), true)));
        ASSERT_TRUE(cad);
        EXPECT_EQ(env.boxes, QStringList{"Hinweis: " + wb::shell::notAvailableText("Dieser Import oder Export")});
        EXPECT_FALSE(cad->model().Modified());
        env.boxes.clear();
    }
    // the record IDs only in debug mode
    EXPECT_TRUE(w->control("dbedtID2")->isHidden());
    // Set before the second window is created, which is the one checked; the first window was made
    // without debug mode.
    env.settings.debugMode = true;
    auto d = newWindow();
    EXPECT_FALSE(d->control("dbedtID2")->isHidden());
    EXPECT_FALSE(d->control("btnKontrollXML")->isHidden());
}

// Item 28 moves the input of the air volume from the project to the zones, so exactly one of the
// two controls can be used at a time: one is disabled or the other is hidden.
TEST(ResidentialWindow, AirVolumeAndAreaRulesSwitchTheZoneInputs)
{
    Env env;
    auto w = newWindow();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->control("dbceZoneLVolumen")->isEnabled());
    EXPECT_FALSE(w->control("cbedtV")->isHidden());
    w->ConfigTree.setChecked(28, true); // V given at the zones
    w->ConfigItemChange(28);
    EXPECT_TRUE(w->control("dbceZoneLVolumen")->isEnabled());
    EXPECT_TRUE(w->control("cbedtV")->isHidden());
    EXPECT_FALSE(w->control("dbceZoneFlaeche")->isEnabled()); // area rule 1 in mode 1
    // the reference climate of mode 1 is kept without marking the project modified
    w->SetModified(false);
    w->ApplyConfigItems();
    EXPECT_FALSE(w->model().Modified());
    EXPECT_EQ(w->KlimaDBComboBox->currentIndex(), 0);
}

TEST(ResidentialWindow, HouseMatchesTheCrossCheckThroughSaveAndReopen)
{
    Env env;
    const QJsonObject expected = readHouse("house_expected_enev2014.json");
    // A missing file would otherwise give 0 for each expected value and lead to misleading
    // failures further down.
    ASSERT_FALSE(expected.isEmpty());
    QString file;
    // Declared outside the block because the value is compared again after the first window is
    // gone.
    double qh = 0;
    {
        auto w = newWindow();
        ASSERT_TRUE(w);
        enterHouse(*w);
        // The components come first, since the balance of the variant draws on their results.
        w->CalcBauteile(0);
        w->CalculateVariant(0, 0);
        ASSERT_TRUE(w->LastOutcome.Ok) << w->LastOutcome.Error.toStdString() << w->Messages.join("\n").toStdString();
        const auto& d = w->Calculation().Calc().VariantData(0);
        EXPECT_NEAR(d.AN, expected["An"].toDouble(), 1e-6);
        // Relative tolerance of half a percent: an expected 10000 accepts 9950 to 10050. The area
        // above and the loss coefficient below use absolute limits.
        EXPECT_NEAR(d.Qh, expected["Qh"].toDouble(), 0.005 * expected["Qh"].toDouble());
        EXPECT_NEAR(d.HTTotal / d.AEnvelope, expected["HTstrich"].toDouble(), 0.001);
        const auto& e = w->VarErgebnis()[0];
        // The calculation works in double and the report values are compared in float. Converting
        // the left-over digits away on this side allows an exact comparison instead of a
        // tolerance.
        EXPECT_EQ(e.Qp, float(d.Qp));
        EXPECT_EQ(e.Qe, float(d.QE));
        EXPECT_EQ(e.HT, float(d.HTTotal / d.AEnvelope));
        EXPECT_EQ(e.AN, float(d.AN));
        EXPECT_EQ(e.Qh, float(d.Qh)); // the report fields: balance and monthly block
        // The first index picks the quantity and the second the month: row 0 carries the heating
        // demand and row 12 the outside temperature, with the same month index as in the
        // calculation's own arrays.
        EXPECT_EQ(e.Monatsbilanz[0][0], float(d.QhMonth[0]));
        EXPECT_EQ(e.Monatsbilanz[12][6], float(d.ThetaE[6]));
        // Read through the interface rather than the window class, as a report would. This window
        // provides the 4108 part and answers the other one with a null pointer.
        const wb::project::IReportProject& rp = *w;
        ASSERT_TRUE(rp.Part4108());
        EXPECT_EQ(rp.Part4108()->BerechnungsDaten(0)->QhRef, float(w->Calculation().Calc().CalcVariant(0).QhRef));
        EXPECT_EQ(rp.PartNWG(), nullptr);
        qh = d.Qh;
        EXPECT_TRUE(w->model().Modified());
        file = saveAs(*w, env.dir.file("haus.prj"));
        EXPECT_FALSE(w->model().Modified());
    }
    // The first window is already destroyed, so whatever the second one shows comes from the file.
    auto r = openWindow(file);
    ASSERT_TRUE(r) << env.boxes.join("\n").toStdString();
    EXPECT_TRUE(env.questions.isEmpty()); // a file of this version asks nothing
    EXPECT_FALSE(r->model().Modified());
    // No calculation is started here by the test; a good outcome means that opening the file has
    // calculated it.
    EXPECT_TRUE(r->LastOutcome.Ok) << r->LastOutcome.Error.toStdString();
    // EXPECT_DOUBLE_EQ leaves room for a few last binary digits and no more, so a value rounded on
    // saving would show up here.
    EXPECT_DOUBLE_EQ(r->Calculation().Calc().VariantData(0).Qh, qh);
    EXPECT_TRUE(r->ConfigTree.checked(37) && r->ConfigTree.checked(52));
    auto& s = *r->VariantTables(0);
    EXPECT_EQ(ids(*s.ZonenTabelle), (QList<int>{5}));
    // The range hides the boundary zones 0 to 3. Lifting it shows the whole table, where a save
    // and reopen that added them a second time would give repeated IDs.
    s.ZonenTabelle->cancelRange();
    EXPECT_EQ(ids(*s.ZonenTabelle), (QList<int>{0, 1, 2, 3, 5})); // each boundary zone once
}

// A user adds a zone and a construction with the record navigators: append moves the focus to the name,
// typing and posting make the record, an undo entry and the modified mark.
TEST(ResidentialWindow, NavigatorsAddRecordsWithTheirNameFocused)
{
    Env env;
    auto w = newWindow();
    ASSERT_TRUE(w);
    w->show();
    // A widget reports the focus only in an active window, so the window is shown, activated and
    // given time to process its events before hasFocus() is asked.
    w->activateWindow();
    QApplication::processEvents();
    w->RunCommand("mmPrjZonen", 3);
    auto* nav = w->findChild<wb::shell::TDBNavigator*>("cxDBNavigator1");
    ASSERT_TRUE(nav);
    EXPECT_EQ(w->findChildren<wb::shell::TDBNavigator*>().size(), 8);
    // Append opens a record that isn't stored yet; until Post the table stays in the Insert state.
    nav->button(wb::shell::TDBNavigator::Append)->click();
    MemTable& z = *w->VariantTables(0)->ZonenTabelle;
    EXPECT_EQ(z.state(), wb::shell::DataSetState::Insert);
    auto* name = qobject_cast<QLineEdit*>(w->control("dbedtZonen"));
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->hasFocus());
    name->setText(QStringLiteral("Keller"));
    // setText() doesn't emit textEdited, and editingFinished needs Enter or a loss of focus. Both
    // are sent by hand so that the field takes the text as if it had been typed.
    emit name->textEdited(name->text());
    emit name->editingFinished();
    nav->button(wb::shell::TDBNavigator::Post)->click();
    EXPECT_EQ(ids(z).size(), 2);
    // ids() has moved the cursor to the end, and locate puts it on the new zone.
    EXPECT_TRUE(z.locate(QStringLiteral("Bezeichnung"), QStringLiteral("Keller")));
    EXPECT_TRUE(w->model().Modified());
    // The entry of the new project plus one for the posted zone; typing alone adds none.
    EXPECT_EQ(w->UndoList.descriptions().size(), 2);
    EXPECT_TRUE(env.boxes.isEmpty()) << env.boxes.join("\n").toStdString();
    // the navigators follow the shown variant's tables
    EXPECT_EQ(nav->dataSource()->dataSet(), &z);

    // a construction made the same way; a double-click on its grid opens the construction editor
    // (not part of this test program: its notice)
    w->RunCommand("mmPrjBauteile", 5);
    auto* tabs = w->findChild<QTabWidget*>("PageControlBauteil");
    ASSERT_TRUE(tabs);
    // The name field must lie on the visible tab, because it couldn't take the focus otherwise.
    tabs->setCurrentIndex(0);
    auto* aufbau = w->findChild<wb::shell::TDBNavigator*>("cxDBNavigator8");
    ASSERT_TRUE(aufbau);
    aufbau->button(wb::shell::TDBNavigator::Append)->click();
    auto* aname = qobject_cast<QLineEdit*>(w->control("dbedtAufbau"));
    ASSERT_TRUE(aname);
    EXPECT_TRUE(aname->hasFocus());
    aufbau->button(wb::shell::TDBNavigator::Post)->click(); // without its name: refused naming its caption
    EXPECT_EQ(env.boxes, QStringList{"Fehler: Feld 'Bezeichnung' muss einen Wert haben."});
    // A refused post keeps the record open, so the name can be filled in and the same record
    // posted again.
    EXPECT_EQ(w->VariantTables(0)->AufbauTabelle->state(), wb::shell::DataSetState::Insert);
    aname->setText(QStringLiteral("Außenwand"));
    emit aname->textEdited(aname->text());
    emit aname->editingFinished();
    auto* u = qobject_cast<QDoubleSpinBox*>(w->control("dbedtUWert"));
    ASSERT_TRUE(u);
    u->setValue(0.24);
    // setValue() on a spin box doesn't emit editingFinished either, so it follows by hand.
    emit u->editingFinished();
    aufbau->button(wb::shell::TDBNavigator::Post)->click();
    // One record, although Post was clicked twice: the refused attempt left nothing behind.
    EXPECT_EQ(w->VariantTables(0)->AufbauTabelle->recordCount(), 1);
    auto* grid = w->findChild<QTableView*>("cxGridAufbauDBBandedTableView1");
    ASSERT_TRUE(grid);
    // The refusal from above is still in the list, and the next check compares the whole list.
    env.boxes.clear();
    emit grid->doubleClicked(grid->model()->index(0, 0));
    EXPECT_EQ(env.boxes, QStringList{"Hinweis: " + wb::shell::notAvailableText("Der Aufbau-Editor")});
}

TEST(ResidentialWindow, SettingsDriveTheCalculationAndModeChangesAsk)
{
    Env env;
    auto w = newWindow();
    ASSERT_TRUE(w);
    enterHouse(*w);
    w->CalcBauteile(0);
    w->CalculateVariant(0, 0);
    // Taken as a number, not as a reference, because the next calculation of variant 0 replaces
    // the result.
    const double light = w->Calculation().Calc().VariantData(0).Qh;
    w->ConfigTree.setChecked(38, true); // heavy building
    w->ConfigItemChange(38);
    // There is no call to CalculateVariant in between: ConfigItemChange has to calculate by
    // itself, or both numbers would be equal.
    const double heavy = w->Calculation().Calc().VariantData(0).Qh;
    // A heavy building stores more of the gains and so needs less heating. The direction is
    // checked, not the amount.
    EXPECT_LT(heavy, light);
    EXPECT_EQ(w->State.Config.int32(wb::window4108::TConfigBlock::oHeatCapacity), 3);

    // the free calculation: "Nein" keeps mode 1, "Ja" takes mode 3 and frees the climate
    env.modusAnswer = 2;
    // The first try is refused. Afterwards the project record still holds mode 1 and item 11 is
    // checked, so the tree agrees with the mode in force.
    w->ConfigTree.setChecked(15, true);
    w->ConfigItemChange(15);
    EXPECT_EQ(w->model().Tables().ProjektTabelle->fieldByName("Modus").asInteger(), 1);
    EXPECT_TRUE(w->ConfigTree.checked(11));
    env.modusAnswer = 1;
    w->ConfigTree.setChecked(15, true);
    w->ConfigItemChange(15);
    // The mode is kept in the project record and in CalcMode, and the controls depend on it; the
    // checks cover each of these, since a change could reach one and miss another.
    EXPECT_EQ(w->model().Tables().ProjektTabelle->fieldByName("Modus").asInteger(), 3);
    EXPECT_EQ(w->CalcMode, 3);
    EXPECT_FALSE(w->control("btnMonat")->isHidden());
    EXPECT_FALSE(w->ConfigTree.enabled(22));
}

TEST(ResidentialWindow, EditsAreUndoneBackToTheSavedState)
{
    Env env;
    QString file;
    {
        auto n = newWindow();
        ASSERT_TRUE(n);
        // AddVariantEntry returns the number of the new variant, which NewVariantRecord needs as
        // its target; 0 names the master data as the source.
        n->model().NewVariantRecord(0, n->model().AddVariantEntry(QStringLiteral("Variante 1"), QStringLiteral("Variante 1")));
        file = saveAs(*n, env.dir.file("undo.prj"));
    }
    auto w = openWindow(file); // with its variant: every variant calculated on opening
    ASSERT_TRUE(w);
    EXPECT_EQ(w->model().VariantNames.size(), 2);
    EXPECT_FALSE(w->model().Modified());
    MemTable& z = *w->VariantTables(0)->ZonenTabelle;
    // edit() acts on the current record, so the test stops if zone 5 isn't found.
    ASSERT_TRUE(z.locate("ID", 5));
    z.edit();
    z.fieldByName("Volumen").setAsFloat(500);
    // Posting is the step that marks the project and adds the undo entry; setting the field alone
    // belongs to the open edit.
    z.post();
    EXPECT_TRUE(w->model().Modified());
    ASSERT_EQ(w->UndoList.count(), 2);
    // The description names the zone and ends with a semicolon and the ID of the record, here 5.
    EXPECT_EQ(w->UndoList.description(1), QStringLiteral("Zone \"Wohnbereich\" geändert;5"));
    EXPECT_TRUE(w->UndoEnabled());
    w->Undo();
    EXPECT_FALSE(w->model().Modified());
    // Fetched again instead of going on with z, so the check doesn't depend on Undo keeping the
    // same table object.
    MemTable& z2 = *w->VariantTables(0)->ZonenTabelle;
    ASSERT_TRUE(z2.locate("ID", 5));
    EXPECT_EQ(z2.fieldByName("Volumen").asFloat(), 0);
    // The lookup over the zones has to match again after the restore as well, not just the zone
    // table.
    EXPECT_EQ(ids(*w->VariantTables(0)->ZonenLookup3), (QList<int>{2, 3, 5}));
    w->Redo();
    EXPECT_TRUE(w->model().Modified());
    ASSERT_TRUE(w->VariantTables(0)->ZonenTabelle->locate("ID", 5));
    EXPECT_EQ(w->VariantTables(0)->ZonenTabelle->fieldByName("Volumen").asFloat(), 500);
    // restoring an entry of a table event keeps the tab; a settings entry shows its tab
    w->ConfigTree.setChecked(52, true);
    w->ConfigItemChange(52);
    // Leaves the settings tab before Undo, so that a tab switched by mistake becomes visible.
    w->ProjektNotebook->setCurrentIndex(0);
    w->Undo();
    EXPECT_EQ(w->ProjektNotebook->currentWidget()->objectName(), QStringLiteral("TPProjekt"));
    // The flag in the configuration and the check mark in the tree are separate, so both are
    // compared after Undo and again after Redo.
    EXPECT_FALSE(w->State.Config.flag(wb::window4108::TConfigBlock::oSolar));
    EXPECT_FALSE(w->ConfigTree.checked(52));
    w->Redo();
    // The redone entry belongs to a setting, so this time the tab changes, although Undo just left
    // the project tab in place.
    EXPECT_EQ(w->ProjektNotebook->currentWidget()->objectName(), QStringLiteral("TPEinstellungen"));
    EXPECT_TRUE(w->State.Config.flag(wb::window4108::TConfigBlock::oSolar));
    EXPECT_TRUE(w->ConfigTree.checked(52));
}

TEST(ResidentialWindow, AccessorsRaiseOutOfRange)
{
    Env env;
    auto w = newWindow();
    ASSERT_TRUE(w);
    // Months count from 1, so 0 and 13 are the nearest values outside the range.
    EXPECT_THROW(w->GetMonatswert(0), std::out_of_range);
    EXPECT_THROW(w->GetMonatswert(13), std::out_of_range);
    EXPECT_NO_THROW(w->GetMonatswert(1));
    // The IDs 0 to 3 are their own index, without a search among the zones of the project.
    for (int id = 0; id <= 3; ++id)
        EXPECT_EQ(w->GetZoneIndex(id, 0, "x"), id);
    // A bad variant number raises out_of_range. An unknown zone in an existing variant, as tried
    // next, raises the exception meant for the user instead.
    EXPECT_THROW(w->GetZoneIndex(4, 30, "x"), std::out_of_range);
    try {
        w->GetZoneIndex(77, 0, QStringLiteral("Wärmebrücke: WB1"));
        // Reached only if the call returns, which would let an unknown zone pass unnoticed.
        ADD_FAILURE();
    } catch (const wb::EGUIException& e) {
        // The text given by the caller appears between the name of the variant and the reason, so
        // the user learns which record holds the wrong zone. Only the beginning is compared.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Variante \"Stammdaten\": Wärmebrücke: WB1; Zone nicht gefunden!")));
    }
    EXPECT_FALSE(w->GetZoneFlag(2));
    EXPECT_THROW(w->GetZoneFlag(10), std::out_of_range);
    // The name of the strand kind is compared with its case: "tw" finds nothing and gives 0. The
    // next call shows that number 0 gives 0 as well.
    EXPECT_EQ(w->GetStrangNr(0, 1, "tw", 5), 0);
    EXPECT_EQ(w->GetStrangNr(0, 1, "TW", 0), 0);
    EXPECT_THROW(w->GetStrangNr(0, 4, "TW", 5), std::out_of_range);
}

TEST(ResidentialWindow, RegisteredAsKindOneAndBindsTheMainWindowWhileActive)
{
    Env env;
    // The registration is global to the program, so it is taken back at the end of the test.
    wb::window4108::installResidentialKind();
    EXPECT_TRUE(wb::project::TProjectOpener::kindBuilt(1));
    wb::project::TDefaultProjectHost host;
    // Only the address is handed over. The window lives in the inner block and is gone before the
    // host is reset, and the host is reset before it goes out of scope.
    wb::project::setProjectHost(&host);
    {
        auto w = newWindow();
        ASSERT_TRUE(w);
        // Activation is called directly, since there is no main window here to send it. It fills
        // the panels 3 to 5 and the caption.
        w->WMMDIActivate(true);
        EXPECT_EQ(host.statusPanels.value(3), QStringLiteral("Wohngebäude"));
        EXPECT_EQ(host.statusPanels.value(4), QStringLiteral("DIN V 4108/4701"));
        EXPECT_EQ(host.statusPanels.value(5), QStringLiteral("EnEV 2014"));
        EXPECT_EQ(host.enevCaption, QStringLiteral("EnEV 2014"));
        EXPECT_GT(host.liveShown, 0);
        w->WMMDIActivate(false);
        // After deactivation the panel goes back to the general text without the year.
        EXPECT_EQ(host.statusPanels.value(5), QStringLiteral("EnEV"));
    }
    wb::project::setProjectHost(nullptr);
    wb::project::TProjectOpener::unregisterKind(1);
}

TEST(ResidentialWindow, TabHandlersBStrichAndTownsByValue)
{
    Env env;
    auto w = newWindow();
    ASSERT_TRUE(w);
    // B' from the dialog's ground area and perimeter; refused while the project is locked
    namespace f = wb::shell::forms;
    QDialog dialog;
    // Stands in for the real form: it writes area and perimeter into the table it is given, as a
    // user would in the dialog, and returns an empty dialog.
    wb::shell::formRegistry().add(QLatin1String(f::kBBer), [&dialog](QObject*, const wb::shell::FormArgs& a) -> QObject* {
        if (MemTable* t = wb::shell::formArg<MemTable>(a, f::kArgTable)) {
            wb::project::TProjectModel::EnsureEditMode(*t);
            t->fieldByName("ABoden").setAsFloat(100);
            t->fieldByName("PBoden").setAsFloat(40);
        }
        return &dialog;
    });
    // Answers the dialog with Accepted at once, so no modal loop waits for a click.
    TfrmProjekt::dialogAnswer() = [](QDialog&) { return int(QDialog::Accepted); };
    MemTable& z = *w->VariantTables(0)->ZonenTabelle;
    w->cxDBButtonEditBBodenPropertiesButtonClick();
    // B' is the area divided by half the perimeter: 100 / (0.5 * 40) = 5.0.
    EXPECT_DOUBLE_EQ(z.fieldByName("BBoden").asFloat(), 5.0);
    z.post();
    MemTable& p = *w->model().Tables().ProjektTabelle;
    p.edit();
    p.fieldByName("EAWLocked").setAsBoolean(true);
    p.fieldByName("hg").setAsFloat(2.5);
    p.post();
    z.edit();
    // The value 1 differs from the 5.0 the dialog would produce, so the check below shows that the
    // locked project kept the click without effect.
    z.fieldByName("BBoden").setAsFloat(1);
    z.post();
    w->cxDBButtonEditBBodenPropertiesButtonClick();
    EXPECT_DOUBLE_EQ(z.fieldByName("BBoden").asFloat(), 1.0);
    // Env's destructor doesn't clear this hook, so the test does. The form factory refers to the
    // local dialog and has to go too.
    TfrmProjekt::dialogAnswer() = nullptr;
    wb::shell::formRegistry().remove(QLatin1String(f::kBBer));

    // the towns of the building site's postal code, by the value itself
    wb::shell::Schema schema;
    wb::shell::FieldDef code, town;
    code.name = "Postleitzahl";
    code.type = wb::shell::FieldType::String;
    code.size = 5;
    town.name = "Ortsname";
    town.type = wb::shell::FieldType::String;
    town.size = 80;
    schema.addField(code);
    schema.addField(town);
    MemTable codes(schema);
    codes.open();
    // Two rows share a postal code, and the last code contains quotation marks. It must be matched
    // as a plain value: read as part of an expression, it could select other rows.
    for (auto [c, t] : {std::pair{"01067", "Dresden"}, std::pair{"79098", "Freiburg"}, std::pair{"79098", "Freiburg Mitte"},
                        std::pair{"1' or '1", "Nirgendwo"}})
        appendRow(codes, {{"Postleitzahl", QString::fromLatin1(c)}, {"Ortsname", QString::fromUtf8(t)}});
    // The handler refers to the local table, so the hook is cleared before the test ends.
    TfrmProjekt::plzSource() = [&codes] { return &codes; };
    p.edit();
    p.fieldByName("PLZ").setAsString("79098");
    p.post();
    // Opening the list narrows the table itself: 2 of the 4 rows have 79098, and the combo box
    // offers the same two.
    w->TownInitPopup(false);
    EXPECT_EQ(codes.recordCount(), 2);
    auto* combo = qobject_cast<QComboBox*>(w->control("cxDBLookupComboBox1"));
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->count(), 2);
    // Closing the list lifts the restriction, so all 4 rows are there for the next lookup.
    w->cxdbcbOrtBVPropertiesCloseUp();
    EXPECT_EQ(codes.recordCount(), 4);
    p.edit();
    p.fieldByName("PLZ").setAsString("1' or '1");
    p.post();
    w->TownInitPopup(false);
    // Exactly the row with this odd code remains.
    EXPECT_EQ(codes.recordCount(), 1);
    w->cxdbcbOrtBVPropertiesCloseUp();
    TfrmProjekt::plzSource() = nullptr;
}

// "Beschreibungen" on the "Projekt" tab: the project description typed in its editor is stored in
// the project and shown again when the editor opens the next time.
TEST(ResidentialWindow, ProjectDescriptionTypedInTheEditorIsStoredAndReopened)
{
    w4test::Env env;
    auto w = w4test::newWindow();
    ASSERT_TRUE(w);
    w->resize(1200, 800);
    w->show();
    w->RunCommand(QStringLiteral("mmPrjDaten"), 0);
    auto* button = w->findChild<QPushButton*>(QStringLiteral("PrBeschrBitBtn"));
    ASSERT_TRUE(button && button->menu());
    EXPECT_EQ(button->text(), QStringLiteral("Beschreibungen"));
    QStringList items;
    for (QAction* a : button->menu()->actions())
        items << a->text();
    ASSERT_EQ(items, (QStringList{"Projekt-Bescheibung", "Varianten-Beschreibung", "Bericht-Beschreibung"}));
    // Clears the mark, so that the check near the end shows the editor's save has set it.
    w->SetModified(false);

    QString shown, title;
    // The same handler serves both visits: the first types and saves, the second just reads.
    bool type = true;
    QTimer poll;
    // The editor is modal and holds up the test in its own event loop, so the test can work on it
    // only from a timer that fires inside that loop.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* ed = qobject_cast<wb::shell::TEditMDIForm*>(QApplication::activeModalWidget());
        if (!ed)
            return;
        // Stopped before anything else, because the key clicks and actions process events and
        // could start the handler a second time.
        poll.stop();
        // Read before typing, so it holds what the editor showed on opening: nothing at first, the
        // stored text on the second visit.
        shown = ed->WPRichText->toPlainText();
        title = ed->fileName();
        if (type) {
            ed->WPRichText->setFocus();
            QTest::keyClicks(ed->WPRichText, QStringLiteral("Massivbau, gedaemmt 2012"));
            ed->action(QStringLiteral("actSave"))->trigger();
        }
        ed->action(QStringLiteral("actClose"))->trigger();
    });
    // Must run before the menu action is triggered, since trigger() returns only when the editor
    // is closed again.
    poll.start(5);
    button->menu()->actions().at(0)->trigger();
    EXPECT_EQ(title, QStringLiteral("Projekt-Beschreibung"));
    EXPECT_TRUE(shown.trimmed().isEmpty());
    wb::shell::MemTable& p = *w->Tables().ProjektTabelle;
    // The record may still be open for editing after the save; posting it stores the description
    // before it is read.
    if (p.editing())
        p.post();
    EXPECT_TRUE(p.fieldByName(QStringLiteral("Projektbeschreibung")).asString().contains(QStringLiteral("Massivbau")));
    EXPECT_TRUE(w->model().Modified());

    // opened again, the editor shows what was stored
    type = false;
    // The handler stopped the timer on the first visit, so it is started again.
    poll.start(5);
    button->menu()->actions().at(0)->trigger();
    EXPECT_TRUE(shown.contains(QStringLiteral("Massivbau, gedaemmt 2012"))) << shown.toStdString();
    w->SetModified(false);
}

// A component added to the master data is carried into the variant; the variant's calculation
// (as the run over all variants of an output makes it) computes it instead of refusing it as
// never calculated.
TEST(ResidentialWindow, ComponentCarriedIntoAVariantIsCalculatedWithIt)
{
    Env env;
    auto w = newWindow();
    ASSERT_TRUE(w);
    enterHouse(*w);
    const int v = w->model().AddVariantEntry(QStringLiteral("V1"), QStringLiteral("V1"));
    w->model().NewVariantRecord(0, v);
    // Switches to the variant and back, so that the master data is the shown variant when the
    // component is added.
    w->model().SwitchVariant(v);
    w->model().SwitchVariant(0);
    w->CalcBauteile(0);
    w->CalcBauteile(v);
    // Shows that the variant can be calculated before the change; a later failure then has to come
    // from the added component.
    w->CalculateVariant(v, 0);
    ASSERT_TRUE(w->LastOutcome.Ok) << w->LastOutcome.Error.toStdString();
    MemTable& master = *w->VariantTables(0)->FlaechenTabelle;
    // No ID is given here, so the record is found by its name and its ID read back. Construction
    // 101 is number 1 of house.json with the offset from enterHouse.
    appendRow(master, {{"Bauteilname", QStringLiteral("Gaube")}, {"Flaeche", 10.0}, {"Zone innen", 5},
                       {"Zone aussen", 0}, {"AufbauID", 101}, {"Neigung", 90.0}});
    ASSERT_TRUE(master.locate(QStringLiteral("Bauteilname"), QStringLiteral("Gaube")));
    const int id = master.fieldByName(QStringLiteral("ID")).asInteger();
    MemTable& variant = *w->VariantTables(v)->FlaechenTabelle;
    // The component must have the same ID in the variant as in the master data, because the
    // results are searched by it.
    ASSERT_TRUE(variant.locate(QStringLiteral("ID"), id)) << "carried into the variant";
    // CalcBauteile isn't called for the variant again, on purpose: calculating the variant has to
    // compute the new component by itself.
    w->CalculateVariant(v, 0);
    EXPECT_TRUE(w->LastOutcome.Ok) << w->LastOutcome.Error.toStdString();
    EXPECT_FALSE(w->Messages.join('\n').contains(QStringLiteral("GetBTRechnung"))) << w->Messages.join('\n').toStdString();
    const wb::components::TBTDaten* d = w->BTRechnung()[std::size_t(v)].Find(id);
    // Find returns a null pointer if there is no result for the component, so this is checked
    // before the value is read.
    ASSERT_NE(d, nullptr);
    // The component takes its U-value from its construction, which is looked up in the variant's
    // own table, not in the master data.
    EXPECT_NEAR(d->UWert, w->VariantTables(v)->AufbauTabelle->lookup("ID", {101}, "UWert").toDouble(), 1e-6);
    w->SetModified(false);
}

// A launcher whose form the program cannot make says so in the message log, not in a box.
TEST(ResidentialWindow, LauncherWithoutItsFormSaysSoInTheMessageLog)
{
    Env env;
    auto& reg = wb::shell::formRegistry();
    const QString form = QString::fromLatin1(wb::shell::forms::kKlimadaten);
    // The registry is shared by all tests, so a factory already present is remembered and put back
    // at the end.
    const wb::shell::FormFactory before = reg.factory(form);
    // A factory that returns null plays the part of a form that can't be made.
    reg.add(form, [](QObject*, const wb::shell::FormArgs&) { return nullptr; });
    auto w = newWindow();
    ASSERT_TRUE(w);
    auto* b = w->findChild<QPushButton*>(QStringLiteral("btnDiffKlima"));
    ASSERT_TRUE(b);
    // Drops the messages from creating the window, so the line found below comes from the click.
    w->Messages.clear();
    b->click();
    EXPECT_TRUE(env.boxes.isEmpty()) << env.boxes.join('\n').toStdString();
    // The whole line has to match, including the leading number and the name of the form.
    EXPECT_TRUE(w->Messages.contains(QStringLiteral("3 ") + wb::shell::notAvailableText(form))) << w->Messages.join('\n').toStdString();
    if (before)
        reg.add(form, before);
    else
        reg.remove(form);
    w->SetModified(false);
}

TEST(ResidentialWindow, PagesScrollInASmallWindowInsteadOfSqueezing)
{
    Env env;
    auto w = newWindow();
    ASSERT_TRUE(w);
    w->resize(640, 360);
    w->show();
    QApplication::processEvents();
    for (int i = 0; i < w->ProjektNotebook->count(); ++i) {
        // A page gets its final layout when it becomes the current one, so each is shown and its
        // events processed before it is measured.
        w->ProjektNotebook->setCurrentIndex(i);
        QApplication::processEvents();
        QWidget* page = w->ProjektNotebook->currentWidget();
        SCOPED_TRACE(page->objectName().toStdString());
        // The helper returns the controls that are too small; comparing with an empty list prints
        // them if the check fails.
        EXPECT_EQ(wbtest::squeezedControls(*page), QStringList());
        wbtest::grabForLooking(*w, QStringLiteral("w4108_%1").arg(page->objectName()));
    }
    // the button row at the foot of "Grundlagen" is reached by scrolling
    w->ProjektNotebook->setCurrentWidget(w->findChild<QWidget*>(QStringLiteral("TPGrundlagen")));
    QApplication::processEvents();
    auto* eaw = w->findChild<QPushButton*>(QStringLiteral("btnShowEAW"));
    ASSERT_TRUE(eaw && eaw->isVisible());
    EXPECT_TRUE(wbtest::scrolledIntoView(*eaw));
}
