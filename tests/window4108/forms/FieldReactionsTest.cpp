// The residential window's field reactions offscreen: field exits and their one recalculation,
// postal codes and building years, take-offs with their blue labels, zone hints, the lock, the
// sunspace dialog, Fc values, a construction's type change, user variables, PV gains, the close
// question and the validation rows.
#include "WindowFixture.h"

#include "project/dialogsui/InfoDialogs.h"
#include "project/takeoffui/TakeoffForms.h"
#include "shell/base/Exceptions.h"
#include "shell/data/MemTable.h"
#include "window4108/forms/TfrmWiGa.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

using namespace w4test;
using wb::shell::MemTable;

namespace {

// Makes a QString from a UTF-8 literal, for expected texts with umlauts.
QString S(const char* t) { return QString::fromUtf8(t); }

// A take-off label counts as marked when its text colour is pure blue. A null widget gives false,
// so callers that expect "not blue" first check that the label exists.
bool blue(QWidget* w)
{
    return w && w->palette().color(QPalette::WindowText) == QColor(0, 0, 255);
}

void typeInto(TfrmProjekt& w, const char* name, const QString& text)
{
    auto* e = qobject_cast<QLineEdit*>(w.control(QString::fromLatin1(name)));
    ASSERT_TRUE(e) << name;
    // setText() alone looks like a change by the program. The two signals that follow are the ones
    // a user causes by typing and then leaving the field, and the window's reactions hang on them.
    e->setText(text);
    e->textEdited(text);
    emit e->editingFinished();
}

// Runs the next modal take-off sheet: rows of (formula values) typed, then OK or cancel.
void answerSheet(std::vector<QString> values, bool ok, std::function<void()> shown = {})
{
    // Must be called before the click that opens the sheet. The click blocks in the sheet's own
    // event loop, and this timer fires inside that loop. The arguments are copied because the
    // function has long returned by then.
    QTimer::singleShot(0, [values, ok, shown] {
        auto* sheet = qobject_cast<wb::project::TfrmSpreadsheet*>(QApplication::activeModalWidget());
        // No sheet open means nothing to answer; the test then fails on the values it checks, not
        // here.
        if (!sheet)
            return;
        if (shown)
            shown();
        for (std::size_t i = 0; i < values.size(); ++i) {
            sheet->sheet().setCell(int(i), wb::project::TTakeoffSheet::colBezeichnung, QStringLiteral("Teil"));
            // The formula of each row is just "X", so the row's result is the value put into
            // column X and the sheet's sum is the sum of the values passed.
            sheet->sheet().setCell(int(i), wb::project::TTakeoffSheet::colFormel, QStringLiteral("X"));
            sheet->sheet().setCell(int(i), wb::project::TTakeoffSheet::colX, values[i]);
        }
        // The cells were set by the program, so the sum is brought up to date before OK takes it
        // over.
        sheet->RecalcSheet();
        if (ok)
            sheet->OKButtonClick();
        else
            sheet->reject();
    });
}

// Gives every test a new window on its own project. The environment is declared before the window
// and so outlives it. The answer hooks are static and would reach into the next test, which is why
// TearDown() empties them.
struct ResidentialFields : ::testing::Test {
    Env env;
    std::unique_ptr<TfrmProjekt> w;
    void SetUp() override
    {
        w = newWindow();
        ASSERT_TRUE(w);
    }
    void TearDown() override
    {
        TfrmProjekt::modalAnswer() = nullptr;
        TfrmProjekt::closeAnswer() = nullptr;
        TfrmProjekt::plzSource() = nullptr;
        // Some tests give up the window themselves and leave a null pointer here.
        if (w) {
            // Closing a changed project asks whether to save. "No" is answered for it, so that no
            // test waits for a user or writes its project.
            TfrmProjekt::closeAnswer() = [](const QString&) { return int(QMessageBox::No); };
            w->close();
            TfrmProjekt::closeAnswer() = nullptr;
        }
    }
    // Tables of variant 0, the master data. They are fetched again on each call, so the call stays
    // right after a test has replaced the window.
    wb::project::TPrjTables2& s() { return *w->VariantTables(0); }
    MemTable& projekt() { return *w->Tables().ProjektTabelle; }
    QPushButton* button(const char* name) { return qobject_cast<QPushButton*>(w->control(QString::fromLatin1(name))); }
};

} // namespace

TEST_F(ResidentialFields, ThreeFieldExitsGiveOneCalculation)
{
    const int before = w->CalculationCount;
    // Three exits in quick succession only start the timer; the count stays as it was until the
    // timer has run out.
    for (const char* n : {"dbedtADIN276", "dbedtHG", "dbceInvestBau"})
        w->ModifiedEvent(w->control(QString::fromLatin1(n)));
    EXPECT_TRUE(w->ModifiedTimer->isActive());
    EXPECT_EQ(w->CalculationCount, before);
    QEventLoop loop;
    // The queued connection lets the loop end only after the window's own handler for the timeout
    // has returned, so the count read next already includes the calculation.
    QObject::connect(w->ModifiedTimer, &QTimer::timeout, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    loop.exec();
    EXPECT_EQ(w->CalculationCount, before + 1);
    EXPECT_FALSE(w->ModifiedTimer->isActive());
    EXPECT_TRUE(w->model().Modified());
    // a project text field starts nothing
    w->ModifiedEvent(w->control(QStringLiteral("dbedtProjekt")));
    EXPECT_FALSE(w->ModifiedTimer->isActive());
    // while a calculation runs the tick does nothing
    w->model().CalculationRunning = true;
    w->ModifiedTimerTimer();
    w->model().CalculationRunning = false;
    EXPECT_EQ(w->CalculationCount, before + 1);
}

TEST_F(ResidentialFields, PostalCodesAndBuildingYear)
{
    // A small table in memory takes the place of the postal code list, with the two fields the
    // lookup needs.
    wb::shell::Schema schema;
    for (const char* n : {"Postleitzahl", "Ortsname"}) {
        wb::shell::FieldDef d;
        d.name = QString::fromLatin1(n);
        d.type = wb::shell::FieldType::String;
        d.size = 80;
        schema.addField(d);
    }
    auto plz = std::make_unique<MemTable>(schema);
    plz->open();
    appendRow(*plz, {{"Postleitzahl", QStringLiteral("10115")}, {"Ortsname", QStringLiteral("Berlin")}});
    TfrmProjekt::plzSource() = [&plz] { return plz.get(); };
    // letters are not taken
    auto* code = qobject_cast<QLineEdit*>(w->control(QStringLiteral("dbedtPLZBV")));
    ASSERT_TRUE(code);
    int pos = 0;
    QString letter = QStringLiteral("1a");
    EXPECT_NE(code->validator()->validate(letter, pos), QValidator::Acceptable);
    // A code that is not in the list neither changes the town nor starts a calculation.
    typeInto(*w, "dbedtPLZBV", QStringLiteral("99999"));
    EXPECT_FALSE(w->ModifiedTimer->isActive());
    EXPECT_NE(projekt().fieldByName(QStringLiteral("Ort")).asString(), QStringLiteral("Berlin"));
    typeInto(*w, "dbedtPLZBV", QStringLiteral("10115"));
    EXPECT_EQ(projekt().fieldByName(QStringLiteral("Ort")).asString(), QStringLiteral("Berlin"));
    EXPECT_TRUE(w->ModifiedTimer->isActive());
    // Stopped so that the next check of the timer speaks only about the field typed next.
    w->ModifiedTimer->stop();
    typeInto(*w, "dbedtPLZKunde", QStringLiteral("10115"));
    // The customer's code fills BHOrt and, unlike the building's code, leaves the timer alone.
    EXPECT_EQ(projekt().fieldByName(QStringLiteral("BHOrt")).asString(), QStringLiteral("Berlin"));
    EXPECT_FALSE(w->ModifiedTimer->isActive());

    // the building year fills the empty plant and cooling years; a text that is no year does not
    typeInto(*w, "dbedtPrjBaujahr", QStringLiteral("abc"));
    EXPECT_TRUE(projekt().fieldByName(QStringLiteral("BjAnlage")).asString().isEmpty());
    typeInto(*w, "dbedtPrjBaujahr", QStringLiteral("1995"));
    EXPECT_EQ(projekt().fieldByName(QStringLiteral("BjAnlage")).asString(), QStringLiteral("1995"));
    EXPECT_EQ(projekt().fieldByName(QStringLiteral("BJKlima")).asString(), QStringLiteral("1995"));
    typeInto(*w, "dbedtPrjBaujahr", QStringLiteral("2001"));
    // Only empty years are filled: the 1995 from the first entry stays although the building year
    // is now 2001.
    EXPECT_EQ(projekt().fieldByName(QStringLiteral("BjAnlage")).asString(), QStringLiteral("1995"));
}

TEST_F(ResidentialFields, TakeoffsMarkTheirLabels)
{
    MemTable& a = *s().AufbauTabelle;
    // The construction goes in first because the area refers to it through AufbauID 100.
    appendRow(a, {{"ID", 100}, {"Bauteilname", QStringLiteral("AW")}, {"Bauteiltyp", 1}, {"UWert", 0.3}});
    MemTable& c = *s().FlaechenTabelle;
    appendRow(c, {{"Bauteilname", QStringLiteral("Wand Nord")}, {"Flaeche", 7.0}, {"AufbauID", 100}});
    w->PageSelectPMClick(5);
    QWidget* label = w->control(QStringLiteral("FlaechenLabel"));
    ASSERT_TRUE(label);
    EXPECT_FALSE(blue(label));
    // rows summing to 12.5: area, flag, rows, blue label
    answerSheet({QStringLiteral("10"), QStringLiteral("2,5")}, true);
    button("dbceFlaechenFlaecheBtn")->click();
    EXPECT_DOUBLE_EQ(c.fieldByName(QStringLiteral("Flaeche")).asFloat(), 12.5);
    EXPECT_TRUE(c.fieldByName(QStringLiteral("MemoUsed")).asBoolean());
    EXPECT_FALSE(c.fieldByName(QStringLiteral("FMemo")).asString().isEmpty());
    EXPECT_TRUE(blue(label));
    // Posted so that the flag and the rows belong to this record when the next one is shown.
    c.post();
    // the label follows the record shown
    appendRow(c, {{"Bauteilname", QStringLiteral("Wand Süd")}, {"Flaeche", 4.0}, {"AufbauID", 100}});
    EXPECT_FALSE(blue(label));
    c.locate(QStringLiteral("Bauteilname"), QStringLiteral("Wand Nord"));
    EXPECT_TRUE(blue(label));
    // cancelling restores the value and the flag
    answerSheet({QStringLiteral("99")}, false);
    button("dbceFlaechenFlaecheBtn")->click();
    EXPECT_DOUBLE_EQ(c.fieldByName(QStringLiteral("Flaeche")).asFloat(), 12.5);
    EXPECT_TRUE(c.fieldByName(QStringLiteral("MemoUsed")).asBoolean());
    EXPECT_TRUE(blue(label));
    // typing over it: No brings the sum back, Yes keeps the typed value and drops the rows
    env.answerYes = false;
    // Writing the field is enough to bring up the question, because MemoUsed is set. The answer
    // comes from env.answerYes.
    c.fieldByName(QStringLiteral("Flaeche")).setAsFloat(3);
    EXPECT_DOUBLE_EQ(c.fieldByName(QStringLiteral("Flaeche")).asFloat(), 12.5);
    EXPECT_TRUE(c.fieldByName(QStringLiteral("MemoUsed")).asBoolean());
    EXPECT_EQ(env.questions.last(), S("Es sind Daten in die Tabelle eingetragen.\r\nSoll die Tabelle wirklich gelöscht werden?"));
    env.answerYes = true;
    c.fieldByName(QStringLiteral("Flaeche")).setAsFloat(3);
    EXPECT_DOUBLE_EQ(c.fieldByName(QStringLiteral("Flaeche")).asFloat(), 3);
    EXPECT_FALSE(c.fieldByName(QStringLiteral("MemoUsed")).asBoolean());
    EXPECT_TRUE(c.fieldByName(QStringLiteral("FMemo")).asString().isEmpty());
    EXPECT_FALSE(blue(label));
    // a sum below 0.001 clears value, rows and flag
    answerSheet({QStringLiteral("0")}, true);
    button("dbceFlaechenFlaecheBtn")->click();
    EXPECT_DOUBLE_EQ(c.fieldByName(QStringLiteral("Flaeche")).asFloat(), 0);
    EXPECT_FALSE(c.fieldByName(QStringLiteral("MemoUsed")).asBoolean());
    EXPECT_FALSE(blue(label));
    // Drops what was tried on this wall since it was posted. The wall stays the current row, and
    // the window below takes its ID from it.
    c.cancel();

    // the frame area of a window of 2 m² at 30 % starts at 0.6; 0.5 m² make 25 %
    MemTable& fa = *s().FAufbauTabelle;
    appendRow(fa, {{"ID", 300}, {"Bauteilname", QStringLiteral("3-fach")}, {"G", 0.5}, {"tD65", 0.7}, {"Ug", 0.7},
                   {"Uf", 1.0}, {"Uw", 0.9}});
    MemTable& f = *s().FensterTabelle;
    appendRow(f, {{"Bauteilname", QStringLiteral("F1")}, {"Flaeche", 2.0}, {"Rahmenanteil", 30.0}, {"AufbauID", 300},
                  {"BauteilNr", c.fieldByName(QStringLiteral("ID")).asInteger()}});
    EXPECT_DOUBLE_EQ(f.fieldByName(QStringLiteral("Rahmenanteil")).asFloat(), 30.0); // the first window keeps its share
    w->PageSelectPMClick(6);
    // cancelled, the frame area is the one the sheet started from
    answerSheet({QStringLiteral("0,4")}, false);
    button("dbceRahmenanteilBtn")->click();
    // 30 % of 2 m² is 0.6. The 0,4 typed into the cancelled sheet must not show up anywhere.
    EXPECT_NEAR(f.fieldByName(QStringLiteral("RAFlaeche")).asFloat(), 0.6, 1e-6);
    answerSheet({QStringLiteral("0,5")}, true);
    button("dbceRahmenanteilBtn")->click();
    EXPECT_NEAR(f.fieldByName(QStringLiteral("RAFlaeche")).asFloat(), 0.5, 1e-6);
    // The share is worked out backwards from the area: 0.5 of 2 m² is 25 %.
    EXPECT_NEAR(f.fieldByName(QStringLiteral("Rahmenanteil")).asFloat(), 25.0, 1e-4);
    EXPECT_TRUE(blue(w->control(QStringLiteral("lblRA"))));
    f.post();
    // without a window area the frame share has nothing to start from
    f.edit();
    f.fieldByName(QStringLiteral("Flaeche")).setAsFloat(0);
    // Emptied so that entry 0 is the message of the next click. value(0) yields an empty text when
    // no message came, so the check fails without a crash.
    env.boxes.clear();
    button("dbceRahmenanteilBtn")->click();
    EXPECT_EQ(env.boxes.value(0), S("Fehler: Bitte zuerst die Fensterfläche eintragen!"));
    f.cancel();
}

TEST_F(ResidentialFields, ZoneHintsFollowTheVolume)
{
    w->PageSelectPMClick(3);
    MemTable& z = *s().ZonenTabelle;
    ASSERT_TRUE(z.locate(QStringLiteral("ID"), 5));
    wb::project::TProjectModel::EnsureEditMode(projekt());
    // The storey height is posted before the hints are asked for, so that they are worked out with
    // 2.75 m.
    projekt().fieldByName(QStringLiteral("hg")).setAsFloat(2.75);
    projekt().post();
    w->State.Config.setInt32(wb::window4108::TConfigBlock::oAirVolume, 2);
    auto* ve = qobject_cast<QDoubleSpinBox*>(w->control(QStringLiteral("dbceZoneVolumen")));
    ASSERT_TRUE(ve);
    ve->setValue(300);
    w->ooChange(nullptr);
    // For 300 m³ this setting gives 0.8 × 300 = 240 as air volume, and the floor area 0.32 × 300 =
    // 96.
    EXPECT_EQ(qobject_cast<QLabel*>(w->control(QStringLiteral("cbedtV")))->text(), QStringLiteral("240,0"));
    EXPECT_EQ(qobject_cast<QLabel*>(w->control(QStringLiteral("cbedtAn")))->text(), QStringLiteral("96,0"));
    // each stands under its caption, shown and hidden with it
    const auto captionOf = [&](const char* name) {
        // A caption is found by the name of its hint with "Caption" added.
        return qobject_cast<QLabel*>(w->control(QString::fromLatin1(name) + QStringLiteral("Caption")));
    };
    for (const auto& [name, caption] : {std::pair{"cbedtV", "V [m³]"}, std::pair{"cbedtAn", "An [m²]"}}) {
        QLabel* c = captionOf(name);
        ASSERT_TRUE(c) << name;
        EXPECT_EQ(c->text(), QString::fromUtf8(caption));
        EXPECT_EQ(c->buddy(), w->control(QString::fromLatin1(name)));
        EXPECT_EQ(c->isHidden(), w->control(QString::fromLatin1(name))->isHidden()) << name;
    }
    // Hidden directly on the hint and not through the rule, which shows that the caption follows
    // the widget itself, whatever hides it.
    w->control(QStringLiteral("cbedtAn"))->hide(); // as the area rule hides it
    EXPECT_TRUE(captionOf("cbedtAn")->isHidden());
    w->control(QStringLiteral("cbedtAn"))->show();
    EXPECT_FALSE(captionOf("cbedtAn")->isHidden());
    // With this setting there is no air volume hint; an empty text is expected, not the 240 left
    // from before.
    w->State.Config.setInt32(wb::window4108::TConfigBlock::oAirVolume, 3);
    w->ooChange(nullptr);
    EXPECT_TRUE(qobject_cast<QLabel*>(w->control(QStringLiteral("cbedtV")))->text().isEmpty());
    z.post();

    // a sunspace is unheated; unticking "unbeheizt" of a sunspace clears it again
    auto* wiga = qobject_cast<QCheckBox*>(w->control(QStringLiteral("dbcbWiGa")));
    auto* din = qobject_cast<QCheckBox*>(w->control(QStringLiteral("dbcbDIN")));
    ASSERT_TRUE(wiga && din);
    // click() switches the box and runs its handler, as a user would. Ticking the sunspace sets
    // DIN along with it and opens the way to the sunspace dialog.
    wiga->click();
    EXPECT_TRUE(z.fieldByName(QStringLiteral("Wintergarten")).asBoolean());
    EXPECT_TRUE(z.fieldByName(QStringLiteral("DIN")).asBoolean());
    EXPECT_TRUE(button("WiGaBitBtn")->isEnabled());
    // Ticked first so that the click that follows is sure to untick it; a click on an empty box
    // would tick it and test the opposite.
    din->setChecked(true);
    din->click();
    EXPECT_FALSE(z.fieldByName(QStringLiteral("Wintergarten")).asBoolean());
    z.post();
}

TEST_F(ResidentialFields, SunspaceDialog)
{
    MemTable& z = *s().ZonenTabelle;
    // Only the flag of the glass take-off is set. The values for heat transfer, glass and floor
    // are left out, so what the dialog shows for them are its defaults.
    appendRow(z, {{"Bezeichnung", QStringLiteral("Wintergarten")}, {"Wintergarten", true}, {"DIN", true},
                  {"WGFMemoUsed", true}});
    QStringList shown;
    // Both start with the opposite of what is expected, so the test fails if the dialog is never
    // opened.
    bool glassBlue = false, floorBlue = true;
    TfrmProjekt::modalAnswer() = [&](QDialog& d) {
        auto* g = qobject_cast<wb::window4108::TfrmWiGa*>(&d);
        if (!g)
            return 0;
        // The window refers to the dialog only while it is open; after the call the pointer has to
        // be null again.
        EXPECT_EQ(w->frmWiGa.data(), g);
        for (const char* n : {"dbedtLWHWiGa", "dbedtLWWiGaF", "dbedtZGlas", "dbedtFGlas", "dbedtAFlaeche", "dbedtUBoden",
                              "dbedtKGlas"})
            shown << qobject_cast<QLineEdit*>(g->control(QString::fromLatin1(n)))->text();
        glassBlue = blue(g->lblGlasflaeche);
        floorBlue = blue(g->lblWohnflaeche);
        g->btnCloseClick();
        return g->result();
    };
    w->WiGaBitBtnClick();
    for (QString& v : shown)
        v.replace(u',', u'.');
    EXPECT_EQ(shown, (QStringList{"0.5", "0.7", "0.9", "10", "0.8", "0.6", ""}));
    EXPECT_TRUE(glassBlue);
    // Each label follows its own take-off: WGFMemoUsed marks the glass area, and no flag was set
    // for the floor area.
    EXPECT_FALSE(floorBlue);
    EXPECT_EQ(w->frmWiGa.data(), nullptr);
}

TEST_F(ResidentialFields, LockProtectsTheProject)
{
    MemTable& c = *s().FlaechenTabelle;
    // Both rows are entered before the lock, since the area table takes no changes afterwards.
    appendRow(*s().AufbauTabelle, {{"ID", 100}, {"Bauteilname", QStringLiteral("AW")}, {"Bauteiltyp", 1}, {"UWert", 0.3}});
    appendRow(c, {{"Bauteilname", QStringLiteral("Wand")}, {"Flaeche", 7.0}, {"AufbauID", 100}});
    auto* lock = qobject_cast<QCheckBox*>(w->control(QStringLiteral("dbcbProjektLock")));
    ASSERT_TRUE(lock);
    lock->click();
    EXPECT_TRUE(projekt().fieldByName(QStringLiteral("EAWLocked")).asBoolean());
    EXPECT_EQ(env.boxes.last(), S("Hinweis: Das Projekt ist nun gegen Änderungen gesperrt."));
    EXPECT_TRUE(c.readOnly());
    EXPECT_TRUE(s().EnergieTabelle->readOnly());
    // The lock does not cover every table: the rooms stay writable while areas and plant rows are
    // closed.
    EXPECT_FALSE(s().RaumTabelle->readOnly());
    EXPECT_FALSE(w->control(QStringLiteral("TPEinstellungen"))->isEnabled());
    EXPECT_FALSE(w->control(QStringLiteral("gbEAW"))->isEnabled());
    // the take-off, sunspace and copy buttons do nothing
    bool opened = false;
    // Notes any dialog that goes through the hook. The take-off sheet would show up instead as an
    // active modal widget, which is checked further down.
    TfrmProjekt::modalAnswer() = [&](QDialog&) {
        opened = true;
        return 0;
    };
    button("dbceFlaechenFlaecheBtn")->click();
    w->WiGaBitBtnClick();
    const int rows = c.recordCount();
    button("btnBTKopieren")->click();
    EXPECT_FALSE(opened);
    EXPECT_EQ(c.recordCount(), rows);
    EXPECT_FALSE(QApplication::activeModalWidget());
    // lifting the lock of a valid certificate invalidates it
    wb::project::TProjectModel::EnsureEditMode(projekt());
    // Set while the project is locked, so that the click that follows unlocks a project with a
    // valid certificate.
    projekt().fieldByName(QStringLiteral("EAWValid")).setAsBoolean(true);
    lock->click();
    EXPECT_TRUE(env.boxes.last().startsWith(S("Hinweis: Das Projekt ist derzeit gegen Änderungen gesperrt.\r\n")));
    EXPECT_FALSE(projekt().fieldByName(QStringLiteral("EAWValid")).asBoolean());
    EXPECT_FALSE(c.readOnly());
    EXPECT_TRUE(w->control(QStringLiteral("TPEinstellungen"))->isEnabled());
}

TEST_F(ResidentialFields, FcOfTheSunProtection)
{
    MemTable& fa = *s().FAufbauTabelle;
    // Two glazings that differ in what the Fc lookup reads: 300 has g 0.40 and glazing type 1, 301
    // has g 0.60 and type 0.
    appendRow(fa, {{"ID", 300}, {"Bauteilname", QStringLiteral("Sonnenschutz")}, {"G", 0.40}, {"tD65", 0.5},
                   {"ENEVGlazingType", 1}});
    appendRow(fa, {{"ID", 301}, {"Bauteilname", QStringLiteral("2-fach")}, {"G", 0.60}, {"tD65", 0.7},
                   {"ENEVGlazingType", 0}});
    appendRow(*s().AufbauTabelle, {{"ID", 100}, {"Bauteilname", QStringLiteral("AW")}, {"Bauteiltyp", 1}, {"UWert", 0.3}});
    MemTable& c = *s().FlaechenTabelle;
    appendRow(c, {{"Bauteilname", QStringLiteral("Wand")}, {"Flaeche", 7.0}, {"AufbauID", 100}});
    MemTable& f = *s().FensterTabelle;
    appendRow(f, {{"ID", 400}, {"Bauteilname", QStringLiteral("F1")}, {"Flaeche", 2.0}, {"AufbauID", 300},
                  {"BauteilNr", c.fieldByName(QStringLiteral("ID")).asInteger()}});
    appendRow(f, {{"ID", 401}, {"Bauteilname", QStringLiteral("F2")}, {"Flaeche", 2.0}, {"AufbauID", 301},
                  {"BauteilNr", c.fieldByName(QStringLiteral("ID")).asInteger()}});
    MemTable& r = *s().RaumTabelle;
    appendRow(r, {{"Bauteilname", QStringLiteral("Kind")}, {"Flaeche", 12.0}, {"FID1", 400}, {"Aw1", 2.0}, {"FID2", 401},
                  {"Aw2", 2.0}, {"FID3", 999}});
    w->PageSelectPMClick(11);
    const struct {
        int line, item;
        double fc;
    } cases[] = {{1, 7, 0.30}, {2, 7, 0.25}, {2, 3, 0.75}, {1, 3, 0.75}, {3, 7, 0.25}};
    for (const auto& k : cases) {
        auto* combo = qobject_cast<QComboBox*>(w->control(QStringLiteral("rxdbcbSonnenschutz") + QString::number(k.line)));
        ASSERT_TRUE(combo);
        r.edit();
        combo->setCurrentIndex(k.item);
        // Called directly, because setting the index by program is not a choice by the user.
        w->rxdbcbSonnenschutzChange(k.line);
        EXPECT_NEAR(r.fieldByName(QStringLiteral("Fc") + QString::number(k.line)).asFloat(), k.fc, 1e-9) << k.line << " " << k.item;
        r.post();
    }
    // triple glazing with g 0.6 inside: 0.8
    fa.locate(QStringLiteral("ID"), 301);
    fa.edit();
    fa.fieldByName(QStringLiteral("ENEVGlazingType")).setAsInteger(1);
    fa.post();
    r.edit();
    auto* combo2 = qobject_cast<QComboBox*>(w->control(QStringLiteral("rxdbcbSonnenschutz2")));
    combo2->setCurrentIndex(3);
    w->rxdbcbSonnenschutzChange(2);
    EXPECT_NEAR(r.fieldByName(QStringLiteral("Fc2")).asFloat(), 0.8, 1e-9);
    // "freie Eingabe Fc" keeps the value and frees the edit
    combo2->setCurrentIndex(1);
    w->rxdbcbSonnenschutzChange(2);
    EXPECT_NEAR(r.fieldByName(QStringLiteral("Fc2")).asFloat(), 0.8, 1e-9);
    EXPECT_FALSE(qobject_cast<QLineEdit*>(w->control(QStringLiteral("dbedtFc2")))->isReadOnly());
    r.post();
    // the summer display of the room
    w->RaumDataSourceDataChange();
    // The room's error text is printed when the check fails, as it tells why there was no proof.
    EXPECT_EQ(qobject_cast<QLabel*>(w->control(QStringLiteral("lblSoNachweis")))->text(), S("Nachweis nach DIN 4108-2:2013-02"))
        << qobject_cast<QLabel*>(w->control(QStringLiteral("lblSoError")))->text().toStdString();
    EXPECT_FALSE(qobject_cast<QLineEdit*>(w->control(QStringLiteral("edtSvorh")))->text().isEmpty());
    // a room proved by the simulation gets its two results on posting; a refusal of its data
    // keeps it editing
    struct Reset {
        ~Reset() { TfrmProjekt::simulationAnswer() = nullptr; }
    } reset;
    TfrmProjekt::simulationAnswer() = [](MemTable&) -> wb::project::TSimulationOutcome {
        // The exception does not leave post(): it is turned into a message box and a false result,
        // and the row stays in edit state so that the user can correct it.
        throw wb::EGUIException(S("Raum \"Kind\": Die Geschosshöhe muss sinnvoll eingegeben werden."));
    };
    r.edit();
    r.fieldByName(QStringLiteral("bUseSimulation")).setAsBoolean(true);
    EXPECT_FALSE(r.post());
    EXPECT_EQ(r.state(), wb::shell::DataSetState::Edit);
    EXPECT_EQ(env.boxes.last(), S("Fehler: Raum \"Kind\": Die Geschosshöhe muss sinnvoll eingegeben werden."));
    TfrmProjekt::simulationAnswer() = [](MemTable&) { return wb::project::TSimulationOutcome{1200, 1200, true}; };
    // The row is still being edited after the refusal, so it can be posted again without another
    // edit().
    ASSERT_TRUE(r.post());
    EXPECT_DOUBLE_EQ(r.fieldByName(QStringLiteral("OverTempExist")).asFloat(), 1200);
    EXPECT_DOUBLE_EQ(r.fieldByName(QStringLiteral("OverTempMax")).asFloat(), 1200);
    w->RaumDataSourceDataChange();
    auto* verdict = qobject_cast<QLineEdit*>(w->control(QStringLiteral("edtSONachweis")));
    EXPECT_EQ(verdict->text(), S("Nachweis erfüllt"));
    EXPECT_EQ(verdict->palette().color(QPalette::Base), QColor(51, 187, 51));
}

TEST_F(ResidentialFields, ConstructionTypeChange)
{
    auto types = MemTable::create(QStringLiteral("BauteilTypTabelle"));
    // The table is opened up for writing because the test fills in its own three types.
    types->setReadOnly(false);
    types->open();
    appendRow(*types, {{"Nr.", 1}, {"Bauteiltyp", QStringLiteral("Außenwand")}, {"Typ", 1}, {"Innen", 0.13}, {"Aussen", 0.04},
                       {"RDIN", 1.2}, {"BTNachweisTyp", 1}});
    // Type 2 differs from type 1 in the inner resistance, 0.10 against 0.13. Type 3 has the same
    // two resistances as type 2, which sets up the two ways a change of type can go.
    appendRow(*types, {{"Nr.", 2}, {"Bauteiltyp", QStringLiteral("Dach")}, {"Typ", 2}, {"Innen", 0.10}, {"Aussen", 0.04},
                       {"RDIN", 1.2}, {"BTNachweisTyp", 2}});
    appendRow(*types, {{"Nr.", 3}, {"Bauteiltyp", QStringLiteral("Wand 2")}, {"Typ", 1}, {"Innen", 0.10}, {"Aussen", 0.04},
                       {"RDIN", 1.2}, {"BTNachweisTyp", 2}});
    TfrmProjekt::bauteilTypSource() = [&types] { return types.get(); };
    // Built anew after the source was set, so that the window works with these types from its
    // start.
    w = newWindow();
    ASSERT_TRUE(w);
    MemTable& a = *s().AufbauTabelle;
    appendRow(a, {{"ID", 100}, {"Bauteilname", QStringLiteral("AW")}, {"Bauteiltyp", 1}, {"Ai", 0.13}, {"Aa", 0.04},
                  {"RDIN", 1.2}, {"BTNachweisTyp", 1}, {"UWert", 0.5}, {"kkorr", 0.3}, {"UMemoUsed", true}});
    a.edit();
    a.fieldByName(QStringLiteral("Bauteiltyp")).setAsInteger(2);
    w->rxdblcBauteiltypChange();
    EXPECT_DOUBLE_EQ(a.fieldByName(QStringLiteral("Ai")).asFloat(), 0.10);
    // The new resistances clear the earlier proof type; the 2 of the new type is not put in its
    // place.
    EXPECT_TRUE(a.fieldByName(QStringLiteral("BTNachweisTyp")).isNull());
    // recomputed from the layers (none here: the surface resistances only)
    const double u = a.fieldByName(QStringLiteral("UWert")).asFloat();
    // Without layers only the surfaces count: 1 / (0.10 + 0.04) is about 7.1, far above the 0.5
    // that stood there before.
    EXPECT_GT(u, 5.0);
    // a type with the same resistances only recomputes
    a.fieldByName(QStringLiteral("Bauteiltyp")).setAsInteger(3);
    // A wrong value is put in on purpose: it has to be replaced by the same u as before, which
    // proves the recalculation.
    a.fieldByName(QStringLiteral("UWert")).setAsFloat(0.7);
    w->rxdblcBauteiltypChange();
    EXPECT_DOUBLE_EQ(a.fieldByName(QStringLiteral("Ai")).asFloat(), 0.10);
    EXPECT_DOUBLE_EQ(a.fieldByName(QStringLiteral("UWert")).asFloat(), u);
    a.post();
}

TEST_F(ResidentialFields, UserVariablesPvAndCommands)
{
    // a variable with an empty comment keeps its ";"
    TfrmProjekt::modalAnswer() = [](QDialog& d) {
        auto* v = qobject_cast<wb::project::TfrmBVariablen*>(&d);
        if (!v)
            return 0;
        QTableWidget* grid = v->StringGrid;
        // Column 1 takes the name and column 2 the value; the comment cell stays empty.
        grid->setItem(0, 1, new QTableWidgetItem(QStringLiteral("faktor")));
        grid->setItem(0, 2, new QTableWidgetItem(QStringLiteral("1,5")));
        // Both the dialog's result and the returned code say OK, whichever of the two the caller
        // looks at.
        v->setResult(1);
        return 1;
    };
    button("cxButton4")->click();
    EXPECT_TRUE(projekt().fieldByName(QStringLiteral("Variablen")).asString().contains(QStringLiteral("faktor=1,5;")))
        << projekt().fieldByName(QStringLiteral("Variablen")).asString().toStdString();

    // PV gains: February with 28 days, whole numbers
    TfrmProjekt::modalAnswer() = [](QDialog&) { return 0; };
    MemTable& v = *w->Tables().VariantenTabelle;
    wb::project::TProjectModel::EnsureEditMode(v);
    v.fieldByName(QStringLiteral("PVOrientation1")).setAsInteger(5);
    v.fieldByName(QStringLiteral("PVIncline1")).setAsFloat(30);
    v.fieldByName(QStringLiteral("PVModuleCount1")).setAsInteger(20);
    v.fieldByName(QStringLiteral("PVStringLoss1")).setAsInteger(200);
    v.fieldByName(QStringLiteral("PVDegradation1")).setAsFloat(0.7);
    v.post();
    w->btnRegEnergyClick();
    const double feb = double(w->GetStrahlungsangebot(5, 2, 30));
    // The expected value repeats the formula: 28 × 24 / 1000 × 20 × 200 × 0.7 / 1000 makes about
    // 1.88 times the February radiation, rounded to a whole number. 0.7f is used because the
    // single-precision value differs slightly from 0.7 and could tip the rounding.
    EXPECT_EQ(v.fieldByName(QStringLiteral("PVGain2")).asInteger(),
              int(std::nearbyint(28 * feb * 24 / 1000 * 20 * 200 * double(0.7f) / 1000)));
    EXPECT_TRUE(w->model().Modified());

    // consumption values are refused in the component methods
    wb::project::TProjectModel::EnsureEditMode(projekt());
    // Modus 5 refuses the consumption values with a message. With Modus 1 below, the same button
    // goes through and leaves an undo entry.
    projekt().fieldByName(QStringLiteral("Modus")).setAsInteger(5);
    projekt().post();
    env.boxes.clear();
    button("btnVerbrauch")->click();
    EXPECT_EQ(env.boxes.value(0), S("Fehler: Im Bauteilverfahren können keine Verbrauchswerte eingegeben werden."));
    wb::project::TProjectModel::EnsureEditMode(projekt());
    projekt().fieldByName(QStringLiteral("Modus")).setAsInteger(1);
    projekt().post();
    button("btnVerbrauch")->click();
    EXPECT_EQ(w->UndoList.description(w->UndoList.count() - 1), S("Verbrauchswerte: Änderung;0"));

    // GEDATRANS without results
    env.boxes.clear();
    w->GeDaTransExportClick();
    EXPECT_EQ(env.boxes.value(0), S("Fehler: Es sind noch keine sinnvollen Ergebnisse für den Praxisnachweis GeDaTrans vorhanden."));

    // help pages from the help folder, a missing one named
    QStringList opened;
    // Records the address instead of starting a browser. The hook refers to a local list and is
    // removed at the end of the test.
    TfrmProjekt::openUrl() = [&opened](const QUrl& u) {
        opened << u.toString();
        return true;
    };
    TfrmProjekt::helpBase() = QStringLiteral("https://hilfe.invalid/wb");
    button("btnHelpZonen")->click();
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://hilfe.invalid/wb/1014.htm")});
    // A folder that does not exist: for a local address the window can tell that the page is
    // missing and names it in a message.
    TfrmProjekt::helpBase() = QUrl::fromLocalFile(env.dir.path() + QStringLiteral("/keine")).toString();
    env.boxes.clear();
    button("btnHelpZonen")->click();
    EXPECT_TRUE(env.boxes.value(0).startsWith(S("Fehler: Die Hilfe ist nicht verfügbar: ")));
    // The base is a static string handed out by reference, so it is emptied for the tests that
    // follow.
    TfrmProjekt::helpBase().clear();
    TfrmProjekt::openUrl() = nullptr;
}

TEST_F(ResidentialFields, CloseQuestion)
{
    QStringList asked;
    TfrmProjekt::closeAnswer() = [&asked](const QString& q) {
        asked << q;
        return int(QMessageBox::Cancel);
    };
    wb::project::TProjectModel::EnsureEditMode(projekt());
    // The change is not posted. The question has to come even for a record that is still being
    // edited.
    projekt().fieldByName(QStringLiteral("Bearbeiter")).setAsString(QStringLiteral("neu"));
    // With "Cancel" the window stays open, and the same window is then closed with "No".
    EXPECT_FALSE(w->close());
    EXPECT_EQ(asked.value(0), S("Änderungen im Projekt neues Projekt speichern?"));
    // No discards and closes
    TfrmProjekt::closeAnswer() = [](const QString&) { return int(QMessageBox::No); };
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(w->model().Modified());
    // The window is already closed; with a null pointer TearDown() does not close it a second
    // time.
    w.reset();
}

TEST_F(ResidentialFields, ValidationRowsOfASecondRun)
{
    auto t = MemTable::create(QStringLiteral("tblValidation"));
    t->open();
    env.answerYes = true;
    ASSERT_TRUE(w->SaveValidierung(*t));
    // One project makes two rows, which the IsRef field tells apart.
    EXPECT_EQ(t->recordCount(), 2);
    EXPECT_FALSE(w->model().Modified());
    env.answerYes = false;
    // "No" keeps the rows already there and reports false.
    EXPECT_FALSE(w->SaveValidierung(*t));
    EXPECT_EQ(t->recordCount(), 2);
    env.answerYes = true;
    EXPECT_TRUE(w->SaveValidierung(*t));
    EXPECT_EQ(t->recordCount(), 2);
    // Three runs but two questions: the first run found no rows of this project and had nothing to
    // ask. After "Yes" the old rows were replaced, not added to, so the count stayed at 2.
    EXPECT_EQ(env.questions.size(), 2);
}

TEST_F(ResidentialFields, VariantSideCommandsAndLockOnEveryVariant)
{
    // Clears the static hook on every way out of the test, since TearDown() does not know it.
    struct Reset {
        ~Reset() { TfrmProjekt::newVariantAnswer() = nullptr; }
    } reset;
    TfrmProjekt::newVariantAnswer() = []() -> std::optional<wb::project::TNewVariantAnswer> {
        return wb::project::TNewVariantAnswer{QStringLiteral("V1"), 0, QStringLiteral("Variante 1"), QStringLiteral("Kurz"),
                                              QString()};
    };
    w->RunCommand("btnVarNeu", 0);
    ASSERT_EQ(w->CurrentVariant(), 1);
    auto* lock = qobject_cast<QCheckBox*>(w->control(QStringLiteral("dbcbProjektLock")));
    // Locked while variant 1 is shown; the master data gets the lock only when it is activated.
    lock->click();
    EXPECT_TRUE(w->VariantTables(1)->FensterTabelle->readOnly());
    // the lock is applied again to the variant shown next
    w->SwitchVariant(0);
    // SwitchVariant() and ActivateVariant() are called as a pair, and the state of the tables is
    // checked after the second.
    w->ActivateVariant(0);
    EXPECT_TRUE(w->VariantTables(0)->FensterTabelle->readOnly());
    // Unlocked from variant 0. Variant 1 was locked earlier and has to be freed when it is
    // activated again.
    lock->click();
    EXPECT_FALSE(w->VariantTables(0)->FensterTabelle->readOnly());
    w->SwitchVariant(1);
    w->ActivateVariant(1);
    EXPECT_FALSE(w->VariantTables(1)->FensterTabelle->readOnly());
    // GEDATRANS and the window wizard only from the master data of a project without variants
    env.boxes.clear();
    ASSERT_TRUE(w->HandlesCommand(QStringLiteral("mmGedatrans")));
    w->RunCommand(QStringLiteral("mmGedatrans"), 0);
    EXPECT_EQ(env.boxes.value(0), S("Fehler: Der Praxisnachweis GeDaTrans kann nur aus den Stammdaten erstellt werden."));
    env.boxes.clear();
    w->RunCommand(QStringLiteral("mmImpLumeta"), 0);
    EXPECT_EQ(env.boxes.value(0),
              S("Fehler: Das Importieren von ZAM Lumeta bei existierenden Varianten ist nicht mehr möglich."));
    // the tips list "(keine)" first, the reference "Stammdaten"
    EXPECT_EQ(w->dbcbTippItems().value(0), QStringLiteral("(keine)"));
    EXPECT_EQ(w->dbcbTippItems().value(1), QStringLiteral("V1"));
    EXPECT_EQ(w->dbcbReferenzItems().value(0), QStringLiteral("Stammdaten"));
}

TEST_F(ResidentialFields, OnlyTheVisibleGridFollowsAndListsPrint)
{
    w->PageSelectPMClick(9);
    // The property tells whether a grid is following its table. Only the grid on the page in view
    // may do so.
    EXPECT_TRUE(w->control(QStringLiteral("GridWBDBTableView1"))->property("wbAttached").toBool());
    EXPECT_FALSE(w->control(QStringLiteral("GridFensterDBTableView1"))->property("wbAttached").toBool());
    w->PageSelectPMClick(6);
    EXPECT_FALSE(w->control(QStringLiteral("GridWBDBTableView1"))->property("wbAttached").toBool());
    // This page has two grids, of windows and of their constructions, and either may be the one in
    // view.
    EXPECT_TRUE(w->control(QStringLiteral("GridFensterDBTableView1"))->property("wbAttached").toBool() ||
                w->control(QStringLiteral("cxGridFAufbauDBBandedTableView1"))->property("wbAttached").toBool());
    // "Liste drucken" through the print dialog
    const QString pdf = env.dir.file("liste.pdf");
    // Stands in for the print dialog: it directs the printer to a file and returns true for
    // "print".
    TfrmProjekt::printAnswer() = [&pdf](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    };
    button("btnDruckWB")->click();
    TfrmProjekt::printAnswer() = nullptr;
    // size() is 0 for a file that does not exist, so this one check covers both a missing and an
    // empty file.
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

TEST_F(ResidentialFields, ValidationRunOverTheListedProjects)
{
    enterHouse(*w);
    // The components are calculated before the variant, and the result must be good before it can
    // serve as the value to compare with.
    w->CalcBauteile(0);
    w->CalculateVariant(0, 0);
    ASSERT_TRUE(w->LastOutcome.Ok);
    // Kept before the window is given up; the run below has to arrive at the same Qh from the
    // saved file.
    const double qh = w->Calculation().Calc().VariantData(0).Qh;
    const QString data = env.dir.path() + QStringLiteral("/Daten");
    QDir().mkpath(data + QStringLiteral("/Validierung"));
    saveAs(*w, data + QStringLiteral("/Validierung/haus.wb18"));
    const QString id = projekt().fieldByName(QStringLiteral("ID")).asString();
    // From here on the run opens the projects itself; TearDown() finds no window left to close.
    w.reset();
    QFile bad(data + QStringLiteral("/Validierung/kaputt.wb18"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("kein Projekt");
    bad.close();
    QFile ini(data + QStringLiteral("/Validierung/validation.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The good project comes last on purpose, behind a damaged and a missing file, so it is
    // reached only if the run goes on after both.
    ini.write("[WG4108]\r\n1=kaputt.wb18\r\n2=fehlt.wb18\r\n3=haus.wb18\r\n"); // a failure does not stop the run
    ini.close();

    auto t = MemTable::create(QStringLiteral("tblValidation"));
    QStringList lines;
    const auto message = [&lines](const QString& l) { lines << l; };
    // The result counts the projects entered, here one of three. Only the damaged file gives a
    // message; the missing one is passed over without a word.
    EXPECT_EQ(wb::window4108::RunValidierung(data, QString(), *t, nullptr, message), 1);
    EXPECT_EQ(lines, QStringList{QStringLiteral("Fehler bei Projekt kaputt.wb18")});
    EXPECT_EQ(t->recordCount(), 2);
    // The project has two rows; the one with IsRef false holds the values calculated in this run.
    ASSERT_TRUE(t->locate(QStringLiteral("ProjektID;IsRef"), {id, false}));
    // The tolerance is a thousandth of the value, which leaves room for what saving and reading
    // back round off.
    EXPECT_NEAR(t->fieldByName(QStringLiteral("Qh")).asFloat(), qh, 1e-3 * qh);
    EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("/Validierung/validation.csv")));
    // a second run reads the written table: No keeps both rows
    env.answerYes = false;
    env.questions.clear();
    // "No" to the question about the existing rows means that the project does not count as
    // entered, so the result is 0.
    EXPECT_EQ(wb::window4108::RunValidierung(data, QString(), *t, nullptr, message), 0);
    EXPECT_EQ(env.questions.size(), 1);
    EXPECT_EQ(t->recordCount(), 2);
}

TEST_F(ResidentialFields, EconomyAndDataCaptureExits)
{
    // an economy field refreshes the factors and recalculates through the timer
    typeInto(*w, "KapitalzinsDBEdit", QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(projekt().fieldByName(QStringLiteral("Kapitalzins")).asFloat(), 3.0);
    EXPECT_TRUE(w->ModifiedTimer->isActive());
    // Already filled while the timer is still running, so the factors do not wait for the
    // recalculation.
    EXPECT_FALSE(qobject_cast<QLineEdit*>(w->control(QStringLiteral("edtMWE")))->text().isEmpty());
    // Stopped so that the pending calculation does not start during the rest of the test.
    w->ModifiedTimer->stop();
    // the simplified data capture: "DENAMode" 2 and its button
    auto* rb = qobject_cast<QRadioButton*>(w->control(QStringLiteral("rbDENAMode2")));
    ASSERT_TRUE(rb);
    // click() does nothing on a disabled button, and a disabled group disables its buttons, so the
    // group is switched on by hand.
    w->control(QStringLiteral("dbrgDENAMode"))->setEnabled(true);
    rb->click();
    EXPECT_EQ(projekt().fieldByName(QStringLiteral("DENAMode")).asString(), QStringLiteral("2"));
    EXPECT_TRUE(w->control(QStringLiteral("btnDENAKurz"))->isEnabled());
    w->ModifiedTimer->stop();
}

TEST_F(ResidentialFields, ParentChoiceOfAPlantRow)
{
    MemTable& e = *s().EnergieTabelle;
    MemTable& list = *s().EnergieLookup;
    const int all = list.recordCount();
    // a strand's parent is an area
    ASSERT_TRUE(e.locate(QStringLiteral("Funktion"), 2));
    // The handlers read only the "tag" property of their sender, so a plain QObject can take the
    // place of the combo box.
    QObject combo;
    combo.setProperty("tag", 0);
    w->dblcbStrKreisDropDown(&combo);
    EXPECT_TRUE(list.filtered());
    // Goes through the filtered list: each parent offered has to have Funktion 1.
    for (list.first(); !list.eof(); list.next())
        EXPECT_EQ(list.fieldByName(QStringLiteral("Funktion")).asInteger(), 1);
    w->dblcbStrKreisCloseUp(&combo);
    // Closing the list lifts the filter, since the table is shared and other users of it need all
    // rows.
    EXPECT_EQ(list.recordCount(), all);
    // a negative Tag does nothing
    combo.setProperty("tag", -1);
    w->dblcbStrKreisDropDown(&combo);
    EXPECT_FALSE(list.filtered());
}

TEST_F(ResidentialFields, LeakTestAndFixedPlant)
{
    auto* leak = qobject_cast<QCheckBox*>(w->control(QStringLiteral("dbcbDichtheit")));
    ASSERT_TRUE(leak);
    // Enabled by hand, because a click on a disabled box would do nothing.
    leak->setEnabled(true);
    leak->click();
    EXPECT_TRUE(w->Tables().VariantenTabelle->fieldByName(QStringLiteral("Dichtheit")).asBoolean());
    EXPECT_TRUE(w->control(QStringLiteral("dbedtN50"))->isEnabled());
    // With the leak test ticked the n50 edit opens and this other box is closed; the second click
    // locks the edit again.
    EXPECT_FALSE(w->control(QStringLiteral("dbcbDENALWhoch"))->isEnabled());
    leak->click();
    EXPECT_FALSE(w->control(QStringLiteral("dbedtN50"))->isEnabled());
    // The clicks above may have started the timer. It is stopped so that the count below changes
    // only through the next click.
    w->ModifiedTimer->stop();
    // a fixed expenditure factor frees its edit and recalculates from stage 3
    auto* fixed = qobject_cast<QCheckBox*>(w->control(QStringLiteral("dbcbFesteAnlage")));
    ASSERT_TRUE(fixed);
    fixed->setEnabled(true);
    const int before = w->CalculationCount;
    fixed->click();
    EXPECT_TRUE(w->control(QStringLiteral("dbedtFesteAnlage"))->isEnabled());
    // The count has gone up as soon as click() returns: this box calculates at once and does not
    // wait for the timer.
    EXPECT_EQ(w->CalculationCount, before + 1);
}
