// The plant wizard and the plant database dialogs of the "Technik" tab offscreen: the wizard's
// pages and answers, the plant it writes and its calculation, taking and storing database
// plants, and the thermal-bridge take-over.
#include "PlantTables.h"
#include "WindowFixture.h"

#include "window4108/forms/PlantDbDialogs.h"
#include "window4108/forms/PlantWizardDialog.h"
#include "window4108/model/PlantWizard.h"

#include "project/dialogsui/ThermalBridgeDialogs.h"
#include "project/model/PrjTables.h"
#include "shell/data/MemTable.h"
#include "shell/datamodule/TData.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace w4test;
using wb::shell::MemTable;
using wb::window4108::TfrmAnlagenAssistent;
using wb::window4108::TfrmAnlagenDBHolen;
using wb::window4108::TfrmHeizDBKopie;

namespace {

// Runs the dialogs of the window through `run` while the object lives.
struct Dialogs {
    // The return value becomes the dialog's result: the tests use 1 for accepted and 2 for
    // cancelled. It is replaced before each button click, so one window can be driven through
    // several dialogs in a row.
    std::function<int(QDialog&)> run;
    // The hook is static and captures this, so the object has to stay in place while dialogs can
    // open. With no run set, a dialog is answered with 2, so it counts as cancelled.
    Dialogs()
    {
        TfrmProjekt::dialogAnswer() = [this](QDialog& d) { return run ? run(d) : 2; };
    }
    // The hook outlives the test body; left in place it would call into a destroyed object in the
    // next test.
    ~Dialogs() { TfrmProjekt::dialogAnswer() = nullptr; }
};

// Gives the names in ascending ID order, whatever the record order is, because the map sorts by
// key. Two rows with the same ID would leave just the later name. The table's cursor ends at eof,
// so callers must position it again before reading fields.
QStringList names(MemTable& e)
{
    std::map<int, QString> byId;
    for (e.first(); !e.eof(); e.next())
        byId[e.fieldByName("ID").asInteger()] = e.fieldByName("Bezeichnung").asString();
    QStringList out;
    for (const auto& [id, n] : byId)
        out << n;
    return out;
}

// Identifies the page by the object name of the notebook's current widget, which keeps the
// expectations independent of page indexes.
QString pageOf(TfrmAnlagenAssistent& d)
{
    return d.Notebook->currentWidget()->objectName();
}

// Walks to the last page and presses "Fertig".
int finish(TfrmAnlagenAssistent& d)
{
    // The limit of 8 keeps a wizard that gets stuck on a page from hanging the test; the caption
    // check below then fails instead.
    for (int i = 0; i < 8 && d.page() != wb::window4108::wpExit; ++i)
        d.btnNext->click();
    // The same button cancels on the earlier pages and finishes on the last one, so its caption
    // tells which of the two the click will do.
    EXPECT_EQ(d.btnEnd->text(), QStringLiteral("Fertig"));
    d.btnEnd->click();
    return d.result();
}

// Reads the stored wizard answers of variant 0. It moves the cursor of the variants table to that
// row.
QString code(TfrmProjekt& w)
{
    MemTable& v = *w.model().Tables().VariantenTabelle;
    v.locate("Nr", 0);
    return v.fieldByName("AnlagenCode").asString();
}

} // namespace

// Two runs on one window: the first accepts the defaults and checks rows, code, tree and undo
// entry; the second cancels and must leave all of these as they were. The single Undo at the end
// relies on the cancelled run having added no entry.
TEST(ResidentialPlantWizard, DefaultAnswersOnANewProject)
{
    PlantTables tables;
    Env env;
    Dialogs dialogs;
    auto w = newWindow();
    ASSERT_TRUE(w);
    w->RunCommand("mmPrjTechnik", 8);
    QStringList seen;
    // The lambda runs inside btnTechAssClick, while the wizard is open. It captures seen by
    // reference, so the pages can be compared after the click returns.
    dialogs.run = [&](QDialog& d) {
        auto& a = dynamic_cast<TfrmAnlagenAssistent&>(d);
        seen << pageOf(a);
        a.btnPrior->click(); // from "Lüftung" back to "Bestand", and no further
        seen << pageOf(a);
        a.btnPrior->click();
        seen << pageOf(a);
        EXPECT_FALSE(a.findChild<QWidget*>("edtBaujahr")->isEnabled());
        EXPECT_FALSE(a.findChild<QWidget*>("cbWP")->isEnabled());
        EXPECT_TRUE(a.findChild<QRadioButton*>("rbEH4")->isChecked());
        return finish(a);
    };
    const int undo0 = w->UndoIndex();
    w->btnTechAssClick();
    EXPECT_EQ(w->UndoIndex(), undo0 + 1) << "one undo entry for the written plant";
    EXPECT_EQ(seen, (QStringList{"Lüftung", "Bestand", "Bestand"}));
    MemTable& e = *w->VariantTables(0)->EnergieTabelle;
    // One area, two strands and six components make the nine rows counted again after the
    // cancelled run. The boiler appears twice because it is written as two rows of its own.
    EXPECT_EQ(names(e), (QStringList{"Gesamtbereich", "TW-Strang", "H-Strang", "Heizkörper", "Heizungsrohrnetz",
                                     "Brennwert-Heizkessel verbessert", "Zentrales Trinkwasserrohrnetz",
                                     "Indirekt beheizter TW-Speicher", "Brennwert-Heizkessel verbessert"}));
    // names() left the cursor at eof, so it has to go back to the first row before the ID is read.
    e.first();
    EXPECT_GE(e.fieldByName("ID").asInteger(), 10) << "IDs from the project's counter";
    EXPECT_EQ(code(*w), wb::window4108::wizardCode({}));
    ASSERT_EQ(w->ETV->topLevelItemCount(), 1);
    EXPECT_EQ(w->ETV->topLevelItem(0)->childCount(), 2) << "no ventilation strand";
    EXPECT_TRUE(env.boxes.isEmpty()) << env.boxes.join("\n").toStdString();

    // a second run: the variant has a plant of its own; "Abbruch" writes nothing
    dialogs.run = [&](QDialog& d) {
        auto& a = dynamic_cast<TfrmAnlagenAssistent&>(d);
        EXPECT_EQ(pageOf(a), QStringLiteral("Eintrag"));
        // An answer is changed before cancelling, so that the unchanged code and row count below
        // say something about "Abbruch" and not just about equal answers.
        a.findChild<QRadioButton*>("rbLTyp3")->setChecked(true);
        a.btnEnd->click();
        return a.result();
    };
    w->btnTechAssClick();
    EXPECT_EQ(e.recordCount(), 9);
    EXPECT_EQ(code(*w), wb::window4108::wizardCode({}));
    // A filter left on the variant's table would hide rows from whatever reads it next, so the
    // cancelled path must leave it off too.
    EXPECT_FALSE(e.filtered());
    EXPECT_EQ(w->UndoIndex(), undo0 + 1);
    w->Undo();
    // The table is fetched again instead of using e, so the check does not depend on e still being
    // the variant's table after the undo. The three rows are area 4 and the strands 5 and 7.
    EXPECT_EQ(w->VariantTables(0)->EnergieTabelle->recordCount(), 3) << "undo gives the initial rows back";
}

TEST(ResidentialPlantWizard, PagesRulesAndRestoredCode)
{
    PlantTables tables;
    Env env;
    Dialogs dialogs;
    auto w = newWindow();
    ASSERT_TRUE(w);
    MemTable& p = *w->model().Tables().ProjektTabelle;
    p.edit();
    // With this value the wizard opens on "Bestand", where the first test, without it, started on
    // "Lüftung"; going back from there stays on the page.
    p.fieldByName("Modus").setAsInteger(3);
    p.post();
    MemTable& v = *w->model().Tables().VariantenTabelle;
    v.locate("Nr", 0);
    v.edit();
    // Positions count from 1: the eighth character is the 5, and it comes back as the checked
    // rbEH5 when the wizard opens.
    v.fieldByName("AnlagenCode").setAsString("11000015200000000000"); // position 8: the pellet boiler
    v.post();
    dialogs.run = [&](QDialog& d) {
        auto& a = dynamic_cast<TfrmAnlagenAssistent&>(d);
        EXPECT_EQ(pageOf(a), QStringLiteral("Bestand"));
        a.btnPrior->click();
        EXPECT_EQ(pageOf(a), QStringLiteral("Bestand"));
        EXPECT_TRUE(a.findChild<QRadioButton*>("rbEH5")->isChecked());
        EXPECT_FALSE(a.findChild<QWidget*>("cbEnergie")->isEnabled());
        // "Wohnungszentral" takes type 4 and disables 1 to 3; back to "Gebäudezentral" gives type 1
        a.findChild<QRadioButton*>("rbVTW2")->setChecked(true);
        EXPECT_TRUE(a.findChild<QRadioButton*>("rbTWTyp4")->isChecked());
        EXPECT_FALSE(a.findChild<QWidget*>("rbTWTyp1")->isEnabled());
        a.findChild<QRadioButton*>("rbVTW1")->setChecked(true);
        EXPECT_TRUE(a.findChild<QRadioButton*>("rbTWTyp1")->isChecked());
        // the existing plant enables the year and disables the generators 4 to 6
        a.findChild<QRadioButton*>("rbBestandsanlage")->setChecked(true);
        EXPECT_TRUE(a.findChild<QWidget*>("edtBaujahr")->isEnabled());
        EXPECT_FALSE(a.findChild<QWidget*>("rbEH4")->isEnabled());
        auto* year = a.findChild<QLineEdit*>("edtBaujahr");
        year->setText("1993");
        // The year stops at 1994: the first click goes from 1993 to 1994, the second changes
        // nothing.
        a.spinBaujahrUpClick();
        a.spinBaujahrUpClick();
        EXPECT_EQ(year->text(), QStringLiteral("1994"));
        // only digits are typed, Backspace included in what is dropped
        year->setText("19");
        // Starting from "19", the 8 is appended to give "198", the x is dropped, and Backspace is
        // dropped as well, so the 8 stays. The events are sent synchronously, as the filter works
        // on key presses and setText goes round it.
        for (auto [key, text] : {std::pair{Qt::Key_8, "8"}, std::pair{Qt::Key_X, "x"}, std::pair{Qt::Key_Backspace, ""}}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
            QCoreApplication::sendEvent(year, &press);
        }
        EXPECT_EQ(year->text(), QStringLiteral("198"));
        year->setText("1961");
        // The lower end is 1960: 1961 goes down to 1960 and the second click stays there. This is
        // the year expected in the written rows below.
        a.spinBaujahrDownClick();
        a.spinBaujahrDownClick();
        EXPECT_EQ(year->text(), QStringLiteral("1960"));
        a.findChild<QRadioButton*>("rbEH1")->setChecked(true);
        // electric heating skips the generator page both ways
        a.findChild<QRadioButton*>("rbUH2")->setChecked(true);
        a.setPage(wb::window4108::wpHeizungUebergabe);
        a.btnNext->click();
        EXPECT_EQ(pageOf(a), QStringLiteral("Exit"));
        a.btnPrior->click();
        EXPECT_EQ(pageOf(a), QStringLiteral("HeizungÜbergabe"));
        // This box is ticked although its page is skipped with electric heating; the missing
        // buffer row below shows that answers from a skipped page are not written.
        a.findChild<QCheckBox*>("cbSH")->setChecked(true);
        return finish(a);
    };
    w->btnTechAssClick();
    MemTable& e = *w->VariantTables(0)->EnergieTabelle;
    EXPECT_TRUE(e.locate("Bezeichnung", "Elektrische Direktheizung"));
    EXPECT_FALSE(e.locate("Bezeichnung", "Heizkreis-Pufferspeicher")) << "the buffer belongs to the generator page";
    // The locate must succeed before going on, because it also puts the cursor on the row whose
    // year is read next.
    ASSERT_TRUE(e.locate("Bezeichnung", "Standard-Heizkessel Bestand"));
    EXPECT_EQ(e.fieldByName("Baujahr").asInteger(), 1960);
    // The year goes to two places: the component row as a number and the project row, read here as
    // text.
    EXPECT_EQ(p.fieldByName("BjAnlage").asString(), QStringLiteral("1960"));
    // mid counts from 0, so this is the thirteenth character; the 2 stands for the chosen rbUH2.
    EXPECT_EQ(code(*w).mid(12, 1), QStringLiteral("2"));
}

TEST(ResidentialPlantWizard, ChosenAreaIsRequired)
{
    PlantTables tables;
    Env env;
    Dialogs dialogs;
    auto w = newWindow();
    ASSERT_TRUE(w);
    MemTable& e = *w->VariantTables(0)->EnergieTabelle;
    // SBNr names the parent strand and Bereich the area, so this boiler hangs below heating strand
    // 7 of area 4. It serves as the marker that shows whether the strands were replaced.
    appendRow(e, {{"ID", 20}, {"Typ", 3}, {"Funktion", 6}, {"SubTyp", 14}, {"SBNr", 7}, {"Bereich", 4}, {"Bezeichnung", "Kessel"}});
    const int before = e.recordCount();
    dialogs.run = [&](QDialog& d) {
        auto& a = dynamic_cast<TfrmAnlagenAssistent&>(d);
        a.findChild<QRadioButton*>("rbNew3")->setChecked(true);
        EXPECT_TRUE(a.findChild<QWidget*>("dbcbBereich")->isEnabled());
        return finish(a);
    };
    w->btnTechAssClick();
    // The wizard was finished, not cancelled, yet without a chosen area nothing may be written or
    // deleted and exactly one error is shown.
    EXPECT_EQ(e.recordCount(), before);
    ASSERT_EQ(env.boxes.size(), 1);
    EXPECT_TRUE(env.boxes[0].startsWith("Fehler: ")) << env.boxes[0].toStdString();

    // with the area chosen its strands are replaced
    env.boxes.clear();
    dialogs.run = [&](QDialog& d) {
        auto& a = dynamic_cast<TfrmAnlagenAssistent&>(d);
        a.findChild<QRadioButton*>("rbNew3")->setChecked(true);
        auto* areas = a.findChild<QComboBox*>("dbcbBereich");
        EXPECT_EQ(areas->count(), 1);
        areas->setCurrentIndex(0);
        return finish(a);
    };
    w->btnTechAssClick();
    EXPECT_FALSE(e.locate("Bezeichnung", "Kessel"));
    EXPECT_FALSE(e.locate("ID", 7));
    EXPECT_TRUE(e.locate("ID", 4));
    // Area 4 itself is kept; the new strands and their components are the other eight rows. The
    // old strand 7 and its boiler are gone, as the checks above show.
    EXPECT_EQ(e.recordCount(), 9);
    EXPECT_TRUE(env.boxes.isEmpty()) << env.boxes.join("\n").toStdString();
}

TEST(ResidentialPlantWizard, NewAreaBeyondThreeIsReportedByTheTree)
{
    PlantTables tables;
    Env env;
    Dialogs dialogs;
    auto w = newWindow();
    ASSERT_TRUE(w);
    w->RunCommand("mmPrjTechnik", 8);
    MemTable& e = *w->VariantTables(0)->EnergieTabelle;
    // Together with the initial area 4 these two make three areas, so the one the wizard adds is
    // the fourth.
    for (int id : {20, 21})
        appendRow(e, {{"ID", id}, {"Funktion", 1}, {"Bereich", id}, {"Bezeichnung", "Bereich"}});
    // Drops whatever the preparation reported, so that the boxes checked at the end come from the
    // wizard run.
    env.boxes.clear();
    dialogs.run = [&](QDialog& d) {
        auto& a = dynamic_cast<TfrmAnlagenAssistent&>(d);
        a.findChild<QRadioButton*>("rbNew2")->setChecked(true);
        return finish(a);
    };
    w->btnTechAssClick();
    EXPECT_TRUE(e.locate("Bezeichnung", "Neuer Bereich"));
    // The fourth area is in the table but not in the tree: the limit acts on the display and does
    // not take the written row back.
    EXPECT_EQ(w->ETV->topLevelItemCount(), 3);
    ASSERT_FALSE(env.boxes.isEmpty());
    // The tree may be built more than once, so the number of messages is left open and just their
    // text is checked.
    for (const QString& b : env.boxes)
        EXPECT_EQ(b, QStringLiteral("Fehler: Es können nur 3 Bereiche eingetragen werden!"));
}

TEST(ResidentialPlantWizard, DefaultPlantCalculatesInTheHouseAsTypedRows)
{
    PlantTables tables;
    Env env;
    Dialogs dialogs;
    auto w = newWindow();
    ASSERT_TRUE(w);
    enterHouse(*w);
    w->CalcBauteile(0);
    w->CalculateVariant(0, 0);
    dialogs.run = [&](QDialog& d) {
        auto& a = dynamic_cast<TfrmAnlagenAssistent&>(d);
        EXPECT_TRUE(a.findChild<QRadioButton*>("rbNew1")->isChecked());
        return finish(a);
    };
    w->btnTechAssClick();
    // No calculation is called here after the wizard, so the figures have to come from the button
    // itself. Old figures from the house's previous plant would show up in the comparison with the
    // second window.
    const auto& d = w->Calculation().Calc().VariantData(0);
    const double qp = d.Qp, ep = d.Anlagenaufwandszahl;
    EXPECT_GT(qp, 0);
    EXPECT_GT(ep, 0.5);
    for (const QString& m : w->Messages)
        EXPECT_FALSE(m.contains("Fehler")) << m.toStdString();

    // the same rows typed into another window give the same result
    auto v = newWindow();
    ASSERT_TRUE(v);
    enterHouse(*v);
    MemTable& from = *w->VariantTables(0)->EnergieTabelle;
    MemTable& to = *v->VariantTables(0)->EnergieTabelle;
    v->model().BeginUpdate(); // typed in one go, the table's events quiet
    while (!to.isEmpty()) {
        to.first();
        to.deleteRecord();
    }
    // Copies every field by name, ID, SBNr and Bereich included, so the parent links between the
    // rows hold in the other table.
    for (from.first(); !from.eof(); from.next()) {
        to.append();
        for (int f = 0; f < from.fieldCount(); ++f)
            to.fieldByName(from.fieldDef(f).name).setValue(from.value(f));
        to.post();
    }
    v->model().EndUpdate();
    v->CalcBauteile(0);
    v->CalculateVariant(0, 0);
    // Both windows have the same house and rows, so the results may differ by no more than
    // rounding in the last digits. A larger gap means the wizard leaves something behind besides
    // the rows.
    EXPECT_DOUBLE_EQ(v->Calculation().Calc().VariantData(0).Qp, qp);
    EXPECT_DOUBLE_EQ(v->Calculation().Calc().VariantData(0).Anlagenaufwandszahl, ep);
}

namespace {

// Stores two plants: the first with a hot-water and a heating component, the second with a heating
// component alone. The master row comes first because its ID, read back from the appended row,
// links the detail rows to it.
void storedPlants(PlantTables& t)
{
    const auto plant = [&](const char* name, int katH, int hk) {
        appendRow(*t.heizDB, {{"Bezeichnung", name}, {"Beschreibung", QStringLiteral("%1 im Keller").arg(name)}, {"KatH", katH},
                              {"HKTemp", hk}});
        return t.heizDB->fieldByName("ID").asInteger();
    };
    const int a = plant("Brennwert", 4, 1);
    const int b = plant("Sole-WP", 5, 2);
    appendRow(*t.detail, {{"ID", a}, {"Typ", 1}, {"Funktion", 4}, {"SubTyp", 1}, {"Bezeichnung", "TW-Netz"}});
    appendRow(*t.detail, {{"ID", a}, {"Typ", 3}, {"Funktion", 6}, {"SubTyp", 14}, {"Bezeichnung", "BW-Kessel"}, {"Energie", 2}});
    appendRow(*t.detail, {{"ID", b}, {"Typ", 3}, {"Funktion", 6}, {"SubTyp", 5}, {"Bezeichnung", "Wärmepumpe"}, {"Energie", 10}});
}

} // namespace

TEST(ResidentialPlantDatabase, TakesAStoredPlant)
{
    PlantTables tables;
    storedPlants(tables);
    Env env;
    Dialogs dialogs;
    auto w = newWindow();
    ASSERT_TRUE(w);
    w->RunCommand("mmPrjTechnik", 8);
    dialogs.run = [&](QDialog& d) {
        auto& g = dynamic_cast<TfrmAnlagenDBHolen&>(d);
        EXPECT_EQ(g.DBGridAnlage->model()->rowCount(), 2);
        // the plants by name and air change, under their heads
        QStringList heads;
        for (int c = 0; c < g.DBGridAnlage->model()->columnCount(); ++c)
            if (!g.DBGridAnlage->isColumnHidden(c))
                heads << g.DBGridAnlage->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(heads, (QStringList{"Bezeichnung", "n [1/h]"}));
        // A picture is saved just when the environment variable names a folder; in a normal run
        // this block does nothing.
        if (const QString dir = qEnvironmentVariable("WB_GRAB_DIR"); !dir.isEmpty()) {
            d.show();
            d.grab().save(dir + "/plant_take_over.png");
        }
        // The filter goes by KatH: index 5 leaves the plant stored with 5, "Sole-WP", and index 0
        // shows both again.
        g.cbKatH->setCurrentIndex(5); // "Wärmepumpe"
        EXPECT_EQ(g.DBGridAnlage->model()->rowCount(), 1);
        g.cbKatH->setCurrentIndex(0);
        EXPECT_EQ(g.Ber, 4) << "the first area is preselected";
        EXPECT_EQ(g.dblcbStr->count(), 2);
        g.DBGridAnlage->selectRow(0);
        EXPECT_TRUE(g.DBMemo1->toPlainText().startsWith("Brennwert"));
        g.RadioButton2->setChecked(true);
        EXPECT_FALSE(g.dblcbBer->isEnabled());
        return 1;
    };
    w->btnHoleWerteHeizungClick();
    ASSERT_EQ(w->ETV->topLevelItemCount(), 2);
    QTreeWidgetItem* area = w->ETV->topLevelItem(1);
    EXPECT_EQ(area->text(0), QStringLiteral("neuer Bereich"));
    ASSERT_EQ(area->childCount(), 2) << "the empty ventilation strand is removed";
    EXPECT_EQ(area->child(0)->text(0), QStringLiteral("TW-Strang"));
    EXPECT_EQ(area->child(0)->child(0)->text(0), QStringLiteral("TW-Netz"));
    EXPECT_EQ(area->child(1)->child(0)->text(0), QStringLiteral("BW-Kessel"));
    // The dialog filters the shared plant table while it is open, so the filter must be gone once
    // it closes.
    EXPECT_FALSE(tables.heizDB->filtered());
    EXPECT_FALSE(w->CalcLock);

    // the heat pump into the chosen heating strand of the first area, emptied first
    MemTable& e = *w->VariantTables(0)->EnergieTabelle;
    appendRow(e, {{"ID", 90}, {"Typ", 3}, {"Funktion", 6}, {"SubTyp", 14}, {"SBNr", 7}, {"Bereich", 4}, {"Bezeichnung", "Altkessel"}});
    dialogs.run = [&](QDialog& d) {
        auto& g = dynamic_cast<TfrmAnlagenDBHolen&>(d);
        g.DBGridAnlage->selectRow(1);
        g.dblcbStr->setCurrentIndex(g.dblcbStr->findData(7));
        // Setting the index in code does not stand for a user closing the list, so the handler is
        // called by hand; after it Str holds the strand's ID.
        g.dblcbBerCloseUp(g.dblcbStr);
        EXPECT_EQ(g.Str, 7);
        return 1;
    };
    w->btnHoleWerteHeizungClick();
    EXPECT_FALSE(e.locate("Bezeichnung", "Altkessel"));
    ASSERT_TRUE(e.locate("Bezeichnung", "Wärmepumpe"));
    EXPECT_EQ(e.fieldByName("SBNr").asInteger(), 7);
    ASSERT_TRUE(e.locate("ID", 7));
    // The stored plant's HKTemp, 2 for "Sole-WP", is carried over to the strand row, not just its
    // components.
    EXPECT_EQ(e.fieldByName("HKTemp").asInteger(), 2);
    EXPECT_TRUE(env.boxes.isEmpty()) << env.boxes.join("\n").toStdString();

    // no area chosen
    dialogs.run = [&](QDialog& d) {
        auto& g = dynamic_cast<TfrmAnlagenDBHolen&>(d);
        g.dblcbBer->setCurrentIndex(-1);
        g.dblcbBerCloseUp(g.dblcbBer);
        return 1;
    };
    const int rows = e.recordCount();
    w->btnHoleWerteHeizungClick();
    EXPECT_EQ(env.boxes, QStringList{"Fehler: Es muß ein Bereich angegeben werden!"});
    EXPECT_EQ(e.recordCount(), rows);
}

TEST(ResidentialPlantDatabase, StoresAnAreaStrandOrComponent)
{
    PlantTables tables;
    Env env;
    Dialogs dialogs;
    int opened = 0;
    // The hook is static and refers to the local counter, so it is cleared at the end of the test.
    TfrmProjekt::openPlantDatabase() = [&] { ++opened; };
    auto w = newWindow();
    ASSERT_TRUE(w);
    MemTable& e = *w->VariantTables(0)->EnergieTabelle;
    appendRow(e, {{"ID", 20}, {"Typ", 3}, {"Funktion", 6}, {"SubTyp", 14}, {"SBNr", 7}, {"Bereich", 4}, {"Bezeichnung", "Kessel"},
                  {"W1", 0.98}});
    appendRow(e, {{"ID", 21}, {"Typ", 1}, {"Funktion", 5}, {"SubTyp", 1}, {"SBNr", 5}, {"Bereich", 4}, {"Bezeichnung", "Speicher"}});
    const auto pick = [&](int id, const char* name) {
        // id and name are captured by value because the lambda runs later, in the button click,
        // when pick's parameters no longer exist.
        dialogs.run = [&, id, name](QDialog& d) {
            auto& k = dynamic_cast<TfrmHeizDBKopie&>(d);
            for (QTreeWidgetItemIterator it(k.ETV); *it; ++it)
                if ((*it)->data(0, Qt::UserRole).toInt() == id)
                    k.ETV->setCurrentItem(*it);
            k.findChild<QPushButton*>("btnOK")->click();
            EXPECT_EQ(k.result(), 0) << "no name, no closing";
            k.edtBezeichnung->setText(QString::fromUtf8(name));
            k.btnOKClick();
            return k.result();
        };
    };
    pick(4, "Gesamtanlage");
    w->btnAnlagenKopieClick();
    EXPECT_EQ(tables.heizDB->recordCount(), 1);
    EXPECT_EQ(tables.heizDB->fieldByName("Bezeichnung").asString(), QStringLiteral("Gesamtanlage"));
    // Choosing the area stores the components of both its strands, boiler and tank; the area and
    // strand rows themselves are not stored.
    EXPECT_EQ(tables.detail->recordCount(), 2);
    EXPECT_EQ(opened, 1);
    // A strand without components: storing it must give a hint, add no plant and not open the
    // database.
    appendRow(e, {{"ID", 22}, {"Typ", 2}, {"Funktion", 2}, {"SBNr", 4}, {"Bereich", 4}, {"Bezeichnung", "L-Strang"}});
    pick(22, "leer");
    w->BuildEnergieTree(w->ETV);
    w->btnAnlagenKopieClick();
    EXPECT_EQ(env.boxes.size(), 1);
    EXPECT_TRUE(env.boxes.value(0).startsWith("Hinweis: Es muss eine Komponente")) << env.boxes.value(0).toStdString();
    EXPECT_EQ(tables.heizDB->recordCount(), 1);
    EXPECT_EQ(opened, 1);
    TfrmProjekt::openPlantDatabase() = nullptr;
}

TEST(ResidentialThermalBridge, TakesTheCatalogueBridge)
{
    PlantTables tables;
    appendRow(*tables.wb, {{"Bezeichnung", "Sockel"}, {"Bezeichnung2", "Typ A"}, {"Beschreibung", "Sockelanschluss"}});
    Env env;
    Dialogs dialogs;
    auto w = newWindow();
    ASSERT_TRUE(w);
    MemTable& b = *w->VariantTables(0)->WbrueckenTabelle;
    // The GUID marks the bridge as imported, and that is what makes the button ask before
    // overwriting it.
    appendRow(b, {{"ID", 30}, {"Bezeichnung", "WB 1"}, {"Verlust", 0.0}, {"Länge", 2.0}, {"WBVFaktor", 0.1}, {"Anzahl", 1}, {"GUID", "{X}"}});
    dialogs.run = [&](QDialog& d) {
        auto& p = dynamic_cast<wb::project::TfrmWBDB&>(d);
        p.PsiWert = 0.05f;
        return 1;
    };
    env.answerYes = false;
    w->btnHoleWerteWBClick();
    EXPECT_EQ(env.questions.size(), 1);
    EXPECT_NEAR(b.fieldByName("WBVFaktor").asFloat(), 0.1, 1e-9) << "No keeps the imported bridge";
    env.answerYes = true;
    w->btnHoleWerteWBClick();
    b.post();
    // PsiWert is a float, and 0.05f is not exactly the double 0.05, hence the tolerance.
    EXPECT_NEAR(b.fieldByName("WBVFaktor").asFloat(), 0.05, 1e-6);
    EXPECT_EQ(b.fieldByName("Typ1").asString(), QStringLiteral("Sockel"));
    EXPECT_EQ(b.fieldByName("Typ2").asString(), QStringLiteral("Typ A"));
    EXPECT_TRUE(b.fieldByName("GUID").isNull());
    // "Abbruch" leaves the row as it is; without GUID no question
    dialogs.run = [](QDialog&) { return 2; };
    w->btnHoleWerteWBClick();
    // Still two, one for "No" and one for "Yes": the take-over emptied the GUID, so the third
    // click does not ask.
    EXPECT_EQ(env.questions.size(), 2);
    EXPECT_NEAR(b.fieldByName("WBVFaktor").asFloat(), 0.05, 1e-6);
}

TEST(ResidentialPlantDatabase, StoresAndTakesThroughTheDataModule)
{
    using namespace wb::shell;
    wbtest::TempDir tmp;
    TData data;
    // The folder is created before the connection is pointed at it and the catalogues in it are
    // opened.
    QDir().mkpath(tmp.path() + QStringLiteral("/DB/"));
    data.setConnectionFolder(DataConnection::AdsConnection, tmp.path() + QStringLiteral("/DB/"));
    for (const CatalogueFile& f : catalogueFiles())
        if (f.connection == DataConnection::AdsConnection)
            data.openCatalogue(f);
    data.HeizDetailLookup().open();
    // The window gets pointers into data, so data must outlive it. The hook itself captures a
    // local and is cleared at the end.
    TfrmProjekt::plantTablesSource() = [&] {
        return wb::window4108::TPlantTables{nullptr, nullptr, &data.HeizDBTabelle(), &data.HeizDBDetailTabelle(),
                                            &data.WBTabelle(), &data.WBTypTabelle()};
    };
    TfrmProjekt::openPlantDatabase() = [] {};
    Env env;
    Dialogs dialogs;
    auto w = newWindow();
    ASSERT_TRUE(w);
    w->RunCommand("mmPrjTechnik", 8);
    MemTable& e = *w->VariantTables(0)->EnergieTabelle;
    appendRow(e, {{"ID", 20}, {"Typ", 3}, {"Funktion", 6}, {"SubTyp", 14}, {"SBNr", 7}, {"Bereich", 4}, {"Bezeichnung", "Kessel"}});
    appendRow(e, {{"ID", 21}, {"Typ", 1}, {"Funktion", 4}, {"SubTyp", 1}, {"SBNr", 5}, {"Bereich", 4}, {"Bezeichnung", "Netz"}});
    // Rows were appended to the table directly; the tree is rebuilt so that it shows them before
    // the plant is stored.
    w->BuildEnergieTree(w->ETV);
    dialogs.run = [](QDialog& d) {
        auto& k = dynamic_cast<TfrmHeizDBKopie&>(d);
        k.edtBezeichnung->setText("Haus 1");
        k.btnOKClick();
        return k.result();
    };
    w->btnAnlagenKopieClick(); // the first item: the area
    MemTable& master = data.HeizDBTabelle();
    ASSERT_EQ(master.recordCount(), 1);
    const int id = master.fieldByName("ID").asInteger();
    EXPECT_GT(id, 0);
    MemTable& detail = data.HeizDBDetailTabelle();
    EXPECT_EQ(detail.recordCount(), 2) << "the detail rows of the new plant";
    // The detail rows must carry the ID the master row received, as this is the link by which the
    // plant is found again.
    for (detail.first(); !detail.eof(); detail.next())
        EXPECT_EQ(detail.fieldByName("ID").asInteger(), id);

    // and back into a new area
    dialogs.run = [](QDialog& d) {
        auto& g = dynamic_cast<TfrmAnlagenDBHolen&>(d);
        g.RadioButton2->setChecked(true);
        return 1;
    };
    w->btnHoleWerteHeizungClick();
    ASSERT_EQ(w->ETV->topLevelItemCount(), 2);
    EXPECT_EQ(w->ETV->topLevelItem(1)->childCount(), 2);
    EXPECT_TRUE(env.boxes.isEmpty()) << env.boxes.join("\n").toStdString();
    // The window goes first, while the table source is still set and data is alive; then the
    // static hooks are cleared for the tests that follow.
    w.reset();
    TfrmProjekt::plantTablesSource() = nullptr;
    TfrmProjekt::openPlantDatabase() = nullptr;
}
