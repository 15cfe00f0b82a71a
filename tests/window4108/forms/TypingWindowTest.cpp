// Typing into the residential window with the keyboard (offscreen, real key events, under the C
// and the German default locale): project data, a component's construction chosen by its name in
// the form and in the grid, the build-up editor opened on a new construction, and the captions
// and empty values of every page.
#include "WindowFixture.h"

#include "project/forms/WindowHelpers.h"
#include "project/inputsui/FensterAssistent.h"
#include "shell/base/GermanLocale.h"

#include "shell/core/FormNames.h"
#include "shell/core/FormRegistry.h"
#include "shell/dataui/DBNavigator.h"
#include "shell/dataui/FieldBinder.h"
#include "shell/dataui/NumberBoxes.h"
#include "shell/dataui/TableModel.h"
#include "shell/datamodule/TData.h"
#include "shell/editor/LexSuch.h"
#include "support/KeyTyping.h"
#include "support/ReadableWidgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace w4test;
using wb::shell::MemTable;

namespace {

// Under the C locale a number is written with a dot, under the German one with a comma. The tests
// type "2,75" under both and expect 2.75, so reading input must not depend on the default locale.
const QLocale kDefaults[] = {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)};

// Sets Qt's default locale for one scope. Declare it before Typing, so that the window is built
// under that locale and is gone again before the destructor runs. The destructor sets a fixed US
// English locale and does not bring back the one in force before, so nested scopes would not
// restore the outer locale.
struct DefaultLocale {
    explicit DefaultLocale(const QLocale& l) { QLocale::setDefault(l); }
    ~DefaultLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

// The grid row of the record with this ID (-1: none).
int rowOfId(const wb::shell::TableModel& m, int id)
{
    // The model may order rows and columns in its own way, so both are looked up: the column by
    // its field name, the row by comparing the stored number, which is read through the edit role
    // and not from the display text.
    const int col = m.columnOfField(QStringLiteral("ID"));
    for (int r = 0; r < m.rowCount(); ++r)
        if (m.data(m.index(r, col), Qt::EditRole).toInt() == id)
            return r;
    // Callers check for a row of at least 0 before they build an index from it.
    return -1;
}

// A new residential window shown at 1280×800 on the page of the control named, refusals recorded.
// Component types a window is given: number, name, kind, inner and outer surface resistance.
struct TypeRow {
    // The number is the key a construction stores as its type. The two resistances end up in the
    // columns "Innen" and "Aussen".
    int nr;
    const char* name;
    int typ;
    double innen, aussen;
};
// Builds an open table in memory from the rows given. The caller owns it and must declare it
// before the Typing that uses it, because the window only gets the raw pointer.
std::unique_ptr<MemTable> componentTypes(std::initializer_list<TypeRow> rows)
{
    auto types = MemTable::create(QStringLiteral("BauteilTypTabelle"));
    // Lifts the write protection first, since the rows are appended below.
    types->setReadOnly(false);
    types->open();
    // The names hold umlauts, so they are converted from UTF-8 explicitly.
    for (const TypeRow& r : rows)
        appendRow(*types, {{"Nr.", r.nr}, {"Bauteiltyp", QString::fromUtf8(r.name)}, {"Typ", r.typ}, {"Innen", r.innen}, {"Aussen", r.aussen}});
    return types;
}

// The fixture each test types through. Members are destroyed in reverse order, so the window goes
// before the environment it was made in. The refusal notice is a single static hook that points at
// this object, so two Typing objects must not live at the same time.
struct Typing {
    Env env;
    std::unique_ptr<TfrmProjekt> w;
    QStringList refusals;
    // types: the component types the window is given (else the house's)
    explicit Typing(MemTable* types = nullptr)
    {
        // Set before newWindow(), so that the table is already in place while the window is being
        // built.
        if (types)
            TfrmProjekt::bauteilTypSource() = [types] { return types; };
        // Without a window the constructor just stops: googletest's ASSERT macros cannot be used
        // in a constructor. That is why each test asserts t.w as soon as it has made its Typing.
        w = newWindow();
        wb::shell::FieldBinder::setRefusalNotice([this](QWidget*, const QString& m) { refusals << m; });
        if (!w)
            return;
        w->resize(1280, 800);
        w->show();
        // Key events and focus changes need an active window, and offscreen there is no user or
        // window manager to activate it.
        QApplication::setActiveWindow(w.get());
    }
    // The hook captured this object. It is cleared before the members are destroyed, so a refusal
    // raised while the window is torn down cannot write into a list that is gone.
    ~Typing() { wb::shell::FieldBinder::setRefusalNotice(nullptr); }
    // Shows the page (and sub-page) holding w and focuses it.
    void reveal(QWidget* c) { wbtest::revealAndFocus(c); }
    // Finds a control by name and casts it to the type asked for. A missing control and one of the
    // wrong type both give null and record a failure that does not stop the test, so a caller that
    // uses the pointer must assert it first.
    template <class W = QWidget> W* get(const char* name)
    {
        auto* c = qobject_cast<W*>(w->control(QString::fromLatin1(name)));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Types into the named control and ends with the commit key. The default, Tab, leaves the
    // field as a user would. If the control is missing, get() has already recorded the failure and
    // nothing is typed.
    void type(const char* name, const QString& text, Qt::Key commit = Qt::Key_Tab)
    {
        QWidget* c = get(name);
        if (!c)
            return;
        wbtest::typeInto(c, text, commit);
    }
};

} // namespace

// Types numbers, a name and a memo text, then compares the table's fields with what was typed and
// the boxes with what they should still show. Runs once for each default locale with a new window.
TEST(ResidentialTyping, ProjectDataStayAsTypedAndAreStored)
{
    for (const QLocale& loc : kDefaults) {
        const DefaultLocale scope(loc);
        SCOPED_TRACE(loc.name().toStdString());
        Typing t;
        ASSERT_TRUE(t.w);
        MemTable& p = *t.w->model().Tables().ProjektTabelle;
        t.type("dbedtHG", QStringLiteral("2,75"));
        // Committed with Return where the field above uses Tab, so that both ways of finishing an
        // entry are covered.
        t.type("dbedtADIN276", QStringLiteral("145,5"), Qt::Key_Return);
        t.type("dbedtProjekt", QStringLiteral("Haus Müller"));
        auto* memo = t.get<QPlainTextEdit>("dbmemoVariablen");
        ASSERT_TRUE(memo);
        t.reveal(memo);
        // No commit key follows, so the next check sees the memo in the middle of the edit. If the
        // cursor jumped back to the start after each key, "abc" would stand there as "cba".
        wbtest::typeText(memo, QStringLiteral("abc"));
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("abc")) << "not reversed";
        // Moving the focus away is what ends the memo's edit. The field is read only after this
        // step.
        t.get("dbedtProjekt")->setFocus(Qt::TabFocusReason);
        EXPECT_DOUBLE_EQ(p.fieldByName("hg").asFloat(), 2.75);
        EXPECT_DOUBLE_EQ(p.fieldByName("ADIN276").asFloat(), 145.5);
        EXPECT_EQ(p.fieldByName("Projektbezeichnung").asString(), QStringLiteral("Haus Müller"));
        EXPECT_EQ(p.fieldByName("Variablen").asString(), QStringLiteral("abc"));
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("abc"));
        // The number box wraps a line edit. Its text must still have the comma after the commit,
        // under the C locale too.
        auto* hg = t.get<wb::shell::NumberBox>("dbedtHG");
        ASSERT_TRUE(hg);
        EXPECT_EQ(hg->edit()->text(), QStringLiteral("2,75"));

        // bad numbers are refused naming the field; the value stays
        for (const char* bad : {"abc", "2,7,5", "1e400"}) {
            // The three inputs fail for different reasons: "abc" is no number, "2,7,5" has two
            // commas and "1e400" is beyond the range of a double. The list is emptied on each
            // pass, so a size of 1 means exactly one notice for this input.
            t.refusals.clear();
            t.type("dbedtHG", QString::fromLatin1(bad));
            EXPECT_DOUBLE_EQ(p.fieldByName("hg").asFloat(), 2.75) << bad;
            // Asserted, not just expected, because the next line reads the first entry.
            ASSERT_EQ(t.refusals.size(), 1) << bad;
            EXPECT_TRUE(t.refusals[0].contains(QStringLiteral("Geschosshöhe"))) << t.refusals[0].toStdString();
            // The box must return to the last good value and not keep the refused text.
            EXPECT_EQ(hg->edit()->text(), QStringLiteral("2,75"));
        }
    }
}

// Chooses a construction by its name, first in the form's combo and then in the grid's cell
// editor, and checks that the component stores the construction's ID: 101 after the first choice,
// 102 after the second.
TEST(ResidentialTyping, ComponentTakesItsConstructionByNameInFormAndGrid)
{
    for (const QLocale& loc : kDefaults) {
        const DefaultLocale scope(loc);
        SCOPED_TRACE(loc.name().toStdString());
        Typing t;
        ASSERT_TRUE(t.w);
        auto& s = *t.w->VariantTables(0);
        appendRow(*s.AufbauTabelle, {{"ID", 101}, {"Bauteilname", QStringLiteral("Außenwand Ziegel")}, {"UWert", 0.244}});
        appendRow(*s.AufbauTabelle, {{"ID", 102}, {"Bauteilname", QStringLiteral("Dach")}, {"UWert", 0.18}});
        appendRow(*s.FlaechenTabelle, {{"ID", 201}, {"Bauteilname", QStringLiteral("Wand Süd")}, {"Flaeche", 20.0}});
        // The form's controls work on the current record, so the component has to be made current
        // before anything is typed.
        s.FlaechenTabelle->locate(QStringLiteral("ID"), 201);

        auto* form = t.get<QComboBox>("dblcbFlaechenAufbau");
        ASSERT_TRUE(form);
        t.reveal(form);
        // Only the beginning of the name is typed. The combo has to complete it to "Außenwand
        // Ziegel", whose ID is 101, before Tab commits the choice.
        wbtest::typeText(form, QStringLiteral("Außen"));
        QTest::keyClick(form, Qt::Key_Tab);
        EXPECT_EQ(s.FlaechenTabelle->fieldByName("AufbauID").asInteger(), 101);
        // The choice may leave the record in edit mode. It is posted here so that the grid part
        // starts from a stored record.
        if (s.FlaechenTabelle->editing())
            s.FlaechenTabelle->post();

        auto* grid = t.get<QTableView>("gridFlaechenDBTableView1");
        ASSERT_TRUE(grid);
        auto* m = qobject_cast<wb::shell::TableModel*>(grid->model());
        ASSERT_TRUE(m);
        const int col = m->columnOfField(QStringLiteral("AufbauID"));
        ASSERT_GE(col, 0);
        const int row = rowOfId(*m, 201);
        ASSERT_GE(row, 0);
        // A plain model index, used again after the edit. It stays good only as long as no row is
        // added, removed or moved in between.
        const QModelIndex cell = m->index(row, col);
        EXPECT_EQ(m->data(cell).toString(), QStringLiteral("Außenwand Ziegel")) << "the name, not 101";
        t.reveal(grid);
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        // The view creates the cell's editor itself and gives it the focus, so the focus widget is
        // the way to reach it.
        auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
        ASSERT_TRUE(combo);
        QTest::keyClicks(combo, QStringLiteral("Dach"));
        QTest::keyClick(combo, Qt::Key_Return);
        QCoreApplication::processEvents(); // the view commits through the event queue
        // The view drops its editor with a deferred delete, which processEvents() alone need not
        // deliver. Sending these events here makes sure that the editor is gone before the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Found again by ID, so that the check reads component 201 wherever the grid's commit left
        // the table's cursor.
        s.FlaechenTabelle->locate(QStringLiteral("ID"), 201);
        EXPECT_EQ(s.FlaechenTabelle->fieldByName("AufbauID").asInteger(), 102);
        EXPECT_EQ(m->data(cell).toString(), QStringLiteral("Dach"));
        // A whole number shows without decimals: 20.0 appears as "20".
        const int area = m->columnOfField(QStringLiteral("Flaeche"));
        EXPECT_EQ(m->data(m->index(row, area)).toString(), QStringLiteral("20"));
    }
}

// Computed numbers in the main grids show at most the places of their page's field, rounded,
// without trailing zeros, under both default locales; the stored value keeps every digit.
TEST(ResidentialTyping, GridsShowTheirFieldsPlaces)
{
    for (const QLocale& loc : kDefaults) {
        const DefaultLocale scope(loc);
        SCOPED_TRACE(loc.name().toStdString());
        Typing t;
        ASSERT_TRUE(t.w);
        auto& s = *t.w->VariantTables(0);
        // The values have more digits than the grid may show. 0.28461856 is rounded at the third
        // place to "0,285", and 16.8018 appears as "16,8" with no zero after it.
        appendRow(*s.AufbauTabelle, {{"ID", 101}, {"Bauteilname", QStringLiteral("Außenwand")}, {"UWert", 0.28461856}});
        appendRow(*s.FlaechenTabelle, {{"ID", 201}, {"Bauteilname", QStringLiteral("Wand")}, {"Flaeche", 16.8018}});
        appendRow(*s.FlaechenTabelle, {{"ID", 202}, {"Bauteilname", QStringLiteral("Dach")}, {"Flaeche", 20.5}});
        // The expected texts have a decimal comma and are the same for both locales, so the
        // display must not follow the default locale.
        const struct {
            const char* grid;
            const char* field;
            int id;
            const char* shown;
        } cells[] = {{"cxGridAufbauDBBandedTableView1", "UWert", 101, "0,285"},
                     {"gridFlaechenDBTableView1", "Flaeche", 201, "16,8"},
                     {"gridFlaechenDBTableView1", "Flaeche", 202, "20,5"}};
        for (const auto& c : cells) {
            SCOPED_TRACE(c.field);
            auto* grid = t.get<QTableView>(c.grid);
            ASSERT_TRUE(grid);
            t.reveal(grid);
            auto* m = qobject_cast<wb::shell::TableModel*>(grid->model());
            ASSERT_TRUE(m);
            const int col = m->columnOfField(QString::fromLatin1(c.field));
            ASSERT_GE(col, 0);
            const int row = rowOfId(*m, c.id);
            ASSERT_GE(row, 0);
            EXPECT_EQ(m->data(m->index(row, col)).toString(), QString::fromLatin1(c.shown));
        }
        // Reads the table behind the grid: rounding for display must leave 16.8018 as it is.
        s.FlaechenTabelle->locate(QStringLiteral("ID"), 201);
        EXPECT_DOUBLE_EQ(s.FlaechenTabelle->fieldByName("Flaeche").asFloat(), 16.8018);
    }
}

// The thermal-bridge and summer-room pages edit the name only: their grids show and edit the other
// fields, keys and codes by their names, numbers typed with a decimal comma.
TEST(ResidentialTyping, ThermalBridgesAndSummerRoomsAreEditedInTheirGrids)
{
    Typing t;
    ASSERT_TRUE(t.w);
    auto& s = *t.w->VariantTables(0);
    appendRow(*s.AufbauTabelle, {{"ID", 101}, {"Bauteilname", QStringLiteral("Außenwand Ziegel")}, {"UWert", 0.244}});
    appendRow(*s.FlaechenTabelle, {{"ID", 201}, {"Bauteilname", QStringLiteral("Wand Süd")}, {"Flaeche", 20.0}});
    // The room stores numbers only: 201 refers to the wall above, while 2 and 8 are codes. The
    // checks below expect the grid to show a name for each of them.
    appendRow(*s.RaumTabelle, {{"ID", 1}, {"Bauteilname", QStringLiteral("Kind")}, {"Flaeche", 12.0}, {"Bauteiltyp", 2},
                               {"BID1", 201}, {"FcTyp1", 8}});
    appendRow(*s.WbrueckenTabelle, {{"ID", 1}, {"Bezeichnung", QStringLiteral("Attika")}, {"Anzahl", 1}, {"Länge", 1.0},
                                    {"WBVFaktor", 0.1}, {"Zone", 5}});
    // Takes the first row of the grid and makes a new index on each call, so no index is kept
    // across an edit. The field name is read as UTF-8 because of "Länge".
    const auto cell = [&](QTableView* grid, const char* field) {
        auto* m = qobject_cast<wb::shell::TableModel*>(grid->model());
        return m->index(0, m->columnOfField(QString::fromUtf8(field)));
    };
    // Edits one cell as a user would: select it, open the editor, type, Return. The assertion
    // inside leaves only this lambda, so the test goes on after a failed call and the later field
    // checks fail as well.
    const auto typeInto = [&](QTableView* grid, const char* field, const QString& text) {
        const QModelIndex c = cell(grid, field);
        t.reveal(grid);
        grid->setCurrentIndex(c);
        grid->edit(c);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(editor) << field;
        // In a line edit the old text is selected, so that the typed text replaces it. Other
        // editors, such as a combo, take the keys as they come.
        if (auto* e = qobject_cast<QLineEdit*>(editor))
            e->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };

    auto* rooms = t.get<QTableView>("GridRaumDBTableView1");
    ASSERT_TRUE(rooms);
    EXPECT_EQ(cell(rooms, "Bauteiltyp").data().toString(), QStringLiteral("mittlere Bauart"));
    EXPECT_EQ(cell(rooms, "BID1").data().toString(), QStringLiteral("Wand Süd"));
    EXPECT_EQ(cell(rooms, "FcTyp1").data().toString(), QStringLiteral("außen, Jalousien"));
    // The first word is enough to pick the entry. The table must then hold code 3, as checked
    // further down.
    typeInto(rooms, "Bauteiltyp", QStringLiteral("schwere"));
    typeInto(rooms, "A1", QStringLiteral("7,5"));
    // a sun protection chosen in the grid gives its line the Fc of that protection (no window: the
    // plain table value)
    {
        const QModelIndex c = cell(rooms, "FcTyp2");
        rooms->setCurrentIndex(c);
        rooms->edit(c);
        auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
        ASSERT_TRUE(combo);
        // Steps down from the current entry until the wanted text appears. The second condition
        // stops at the last entry, so a missing text ends in a failed check below and not in an
        // endless loop.
        while (combo->currentText() != QStringLiteral("außen, Jalousien") && combo->currentIndex() + 1 < combo->count())
            QTest::keyClick(combo, Qt::Key_Down);
        QTest::keyClick(combo, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // All edits of the room are read back from the first record, the one the cell lookup worked
    // on.
    s.RaumTabelle->first();
    EXPECT_EQ(s.RaumTabelle->fieldByName("FcTyp2").asInteger(), 8);
    // Fc2 was not typed: 0.25 has to arrive through the choice of code 8 in FcTyp2.
    EXPECT_DOUBLE_EQ(s.RaumTabelle->fieldByName("Fc2").asFloat(), 0.25);
    EXPECT_EQ(s.RaumTabelle->fieldByName("Bauteiltyp").asInteger(), 3);
    EXPECT_DOUBLE_EQ(s.RaumTabelle->fieldByName("A1").asFloat(), 7.5);

    auto* bridges = t.get<QTableView>("GridWBDBTableView1");
    ASSERT_TRUE(bridges);
    typeInto(bridges, "Länge", QStringLiteral("2,5"));
    typeInto(bridges, "Anzahl", QStringLiteral("2"));
    s.WbrueckenTabelle->first();
    EXPECT_DOUBLE_EQ(s.WbrueckenTabelle->fieldByName("Länge").asFloat(), 2.5);
    EXPECT_EQ(s.WbrueckenTabelle->fieldByName("Anzahl").asInteger(), 2);
    // The two edits and the untouched factor give 2.5 x 2 x 0.1 = 0.5. Before the edits the same
    // product was 1 x 1 x 0.1 = 0.1, so the cell must have been worked out again.
    EXPECT_EQ(cell(bridges, "Verlust").data().toString(), QStringLiteral("0,5")); // length x count x psi
}

TEST(ResidentialTyping, BuildUpEditorOpensOnANewConstruction)
{
    Typing t;
    ASSERT_TRUE(t.w);
    auto& s = *t.w->VariantTables(0);
    // The starting point of the case: with a record already there, the button would have something
    // to edit and the insert state would not be a fair expectation.
    ASSERT_TRUE(s.AufbauTabelle->isEmpty());
    namespace f = wb::shell::forms;
    QDialog dialog;
    wb::shell::DataSetState seen = wb::shell::DataSetState::Inactive;
    // The factory notes the table's state at the moment of the call and writes a name and a
    // U-value like the real editor. The dialog it returns lives on this test's stack and stays
    // owned by the test.
    wb::shell::formRegistry().add(QLatin1String(f::kBauteilBearbeiten), [&](QObject*, const wb::shell::FormArgs& a) -> QObject* {
        if (MemTable* table = wb::shell::formArg<MemTable>(a, f::kArgTable)) {
            seen = table->state();
            table->fieldByName("Bauteilname").setAsString(QStringLiteral("Neue Wand"));
            table->fieldByName("UWert").setAsFloat(0.3);
        }
        return &dialog;
    });
    // Answers for the dialog, so the click below returns without waiting for anyone to close it.
    TfrmProjekt::modalAnswer() = [](QDialog&) { return int(QDialog::Accepted); };
    auto* button = t.get<QAbstractButton>("btnBTBearbeiten");
    ASSERT_TRUE(button);
    t.reveal(button);
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    TfrmProjekt::modalAnswer() = nullptr;
    // The factory refers to local variables of this test, so it must leave the registry before
    // they go out of scope.
    wb::shell::formRegistry().remove(QLatin1String(f::kBauteilBearbeiten));
    EXPECT_EQ(seen, wb::shell::DataSetState::Insert);
    // the name the editor wrote shows before the post and is kept by a user passing the field
    // and posting with the navigator
    auto* name = t.get<QLineEdit>("dbedtAufbau");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), QStringLiteral("Neue Wand"));
    t.reveal(name);
    // Passes through the field without typing. Leaving it must not write an old or empty text over
    // the name that the editor set directly in the table.
    QTest::keyClick(name, Qt::Key_Tab);
    auto* nav = t.w->findChild<wb::shell::TDBNavigator*>(QStringLiteral("cxDBNavigator8"));
    ASSERT_TRUE(nav);
    QToolButton* post = nav->button(wb::shell::TDBNavigator::Post);
    ASSERT_TRUE(post && post->isEnabled());
    QTest::mouseClick(post, Qt::LeftButton);
    // If the post was refused, the record is still being edited, and the recorded refusals are
    // printed as the reason.
    EXPECT_FALSE(s.AufbauTabelle->editing()) << t.refusals.join(u'\n').toStdString();
    EXPECT_EQ(s.AufbauTabelle->recordCount(), 1);
    EXPECT_EQ(s.AufbauTabelle->fieldByName("Bauteilname").asString(), QStringLiteral("Neue Wand"));
    EXPECT_TRUE(t.refusals.isEmpty()) << t.refusals.join(u'\n').toStdString();
}

// Goes through every page of the notebook and the tabs inside it and collects what the readability
// check reports. Nothing stops at the first fault, so one run lists them all.
TEST(ResidentialTyping, EveryControlHasACaptionAndNoFieldShowsInternals)
{
    const DefaultLocale scope(QLocale::c());
    Typing t;
    ASSERT_TRUE(t.w);
    // at 1280×800 on every page and sub-page (WB_GRAB_DIR: each as a PNG)
    QStringList faults;
    // Not set means empty, and then no pictures are saved.
    const QString grabDir = qEnvironmentVariable("WB_GRAB_DIR");
    const auto look = [&](QWidget* page) {
        // Switching pages only queues the new layout. It is delivered here, so that the controls
        // have their final sizes when they are judged.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (!grabDir.isEmpty())
            t.w->grab().save(QStringLiteral("%1/w4108_%2.png").arg(grabDir, page->objectName()));
        for (const QString& f : wbtest::unreadableControls(page, {QStringLiteral("edtDummy")})) // a 1-pixel focus holder
            faults << page->objectName() + QStringLiteral(": ") + f;
    };
    for (int i = 0; i < t.w->ProjektNotebook->count(); ++i) {
        t.w->ProjektNotebook->setCurrentIndex(i);
        QWidget* page = t.w->ProjektNotebook->widget(i);
        look(page);
        // The search goes through all levels, so tab widgets nested in other tab widgets are found
        // too.
        for (auto* sub : page->findChildren<QTabWidget*>())
            for (int k = 0; k < sub->count(); ++k) {
                sub->setCurrentIndex(k);
                // A tab widget on a page that is itself hidden is switched but not judged, since
                // its controls are not laid out for display.
                if (sub->isVisible())
                    look(sub->widget(k));
            }
    }
    // A control on a sub-page can be reported twice, once with the whole page and once with the
    // sub-page.
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral(", ")).toStdString();
}

// Fills a new window construction by typing name, Ug, G and tD65 and posts it. The post must not
// throw, so these entries and the ID have to be enough for a complete record.
TEST(ResidentialTyping, HandMadeWindowConstructionTakesEveryRequiredField)
{
    Typing t;
    ASSERT_TRUE(t.w);
    auto& s = *t.w->VariantTables(0);
    // The table may already hold rows in a new window, so the test compares with this count and
    // not with a fixed number.
    const int before = s.FAufbauTabelle->recordCount();
    // The record stays open from here to the post. The typed values go into it because it is the
    // current one, and the ID is set by hand.
    s.FAufbauTabelle->append();
    s.FAufbauTabelle->fieldByName("ID").setAsInteger(301);
    t.type("dbedtFAufbau", QStringLiteral("Holzfenster 2-fach"));
    t.type("dbedtUg", QStringLiteral("1,1"));
    t.type("dbedtG", QStringLiteral("0,6"));
    t.type("dbedttD65", QStringLiteral("0,78"));
    EXPECT_NO_THROW(s.FAufbauTabelle->post());
    EXPECT_EQ(s.FAufbauTabelle->recordCount(), before + 1);
    EXPECT_DOUBLE_EQ(s.FAufbauTabelle->fieldByName("G").asFloat(), 0.6);
    EXPECT_DOUBLE_EQ(s.FAufbauTabelle->fieldByName("tD65").asFloat(), 0.78);
    EXPECT_TRUE(t.refusals.isEmpty()) << t.refusals.join(QLatin1Char('\n')).toStdString();
}

// The wall a window sits in gets its orientation from the form's list; turned from north to south
// the window's solar gains grow.
TEST(ResidentialTyping, HostOrientationChosenInTheFormReachesTheSolarGains)
{
    Typing t;
    ASSERT_TRUE(t.w);
    // The calculation needs a complete building, so the sample house is entered before a window
    // and its wall are looked for.
    enterHouse(*t.w);
    auto& s = *t.w->VariantTables(0);
    MemTable& win = *s.FensterTabelle;
    MemTable& walls = *s.FlaechenTabelle;
    int host = 0;
    // Takes the first window that names a host. If none does, host stays 0 and the assertion below
    // stops the test.
    for (win.first(); !win.eof() && host == 0; win.next())
        host = win.fieldByName("BauteilNr").asInteger();
    ASSERT_GT(host, 0);
    // Makes the wall current first, because the combo changes the current record, and then chooses
    // the orientation by keys alone. The assertions inside leave only this lambda.
    const auto gains = [&](const QString& orientation) {
        ASSERT_TRUE(walls.locate(QStringLiteral("ID"), host));
        auto* combo = t.get<QComboBox>("dbcbAusrichtung");
        ASSERT_TRUE(combo);
        t.reveal(combo);
        QTest::keyClick(combo, Qt::Key_Home); // "-", then down the list to the orientation
        // Home puts the list on entry 0, so n steps down land on entry n. If the text is not
        // found, n is -1, no key is sent and the next check fails.
        for (int i = 0, n = combo->findText(orientation); i < n; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        EXPECT_EQ(combo->currentText(), orientation);
        QTest::keyClick(combo, Qt::Key_Tab);
        if (walls.editing())
            walls.post();
        // The field holds a number: 5 for "S" and 1 for "N", the two orientations this test uses.
        EXPECT_EQ(walls.fieldByName("Ausrichtung").asInteger(), orientation == QLatin1String("S") ? 5 : 1);
    };
    // Recalculates variant 0, components first and then the variant, and adds up the monthly solar
    // gains of the windows. Without a new calculation the sum would still belong to the previous
    // orientation.
    const auto solar = [&] {
        t.w->CalcBauteile(0);
        t.w->CalculateVariant(0, 0);
        EXPECT_TRUE(t.w->LastOutcome.Ok) << t.w->LastOutcome.Error.toStdString();
        double sum = 0;
        for (double m : t.w->Calculation().Calc().VariantData(0).QsWindowsMonth)
            sum += m;
        return sum;
    };
    // The same wall is turned and calculated twice, so the orientation is the one input that
    // differs between the two sums.
    gains(QStringLiteral("N"));
    const double north = solar();
    gains(QStringLiteral("S"));
    const double south = solar();
    EXPECT_GT(south, north);
}

// "Datenbank" of the window construction: the catalogue search driven by keys takes every value
// (the light transmittance too, which the construction needs to be saved); a catalogue name longer
// than a construction's name is cut with a notice, never silently.
TEST(ResidentialTyping, WindowConstructionTakenFromTheCatalogue)
{
    Typing t;
    ASSERT_TRUE(t.w);
    wb::shell::TData data;
    MemTable& cat = data.FenstDBTabelle();
    // Opened only if needed, as the table may already be active.
    if (!cat.active())
        cat.open();
    // The name has 84 characters. Its first 60 end inside the second-to-last word, at
    // "Dreischeib", and that is the name expected in the construction.
    const QString longName =
        QStringLiteral("Rahmen Holz-Aluminium, Flügel mit Mitteldichtung; Dreischeibenverglasung beschichtet");
    appendRow(cat, {{"Fenster", longName}, {"Ug", 0.6}, {"Uf", 1.2}, {"Up", 0.9}, {"g", 0.5}, {"Psig", 0.035},
                    {"Psip", 0.04}, {"dU", 0.05}, {"tD65", 0.7}});
    // This row leaves out Up, Psig, Psip and dU. Taking it over must still give a construction
    // that can be posted.
    appendRow(cat, {{"Fenster", QStringLiteral("Holzfenster zweifach")}, {"Ug", 1.1}, {"Uf", 1.4}, {"g", 0.62}, {"tD65", 0.79}});
    TfrmProjekt::windowCatalogueSource() = [&cat] { return &cat; };
    // Clears both hooks on every way out, including a failed assertion. The guard is declared
    // after the catalogue, so it runs first and no hook is left pointing at a table that is gone.
    const auto reset = qScopeGuard([] {
        TfrmProjekt::windowCatalogueSource() = nullptr;
        TfrmProjekt::modalAnswer() = nullptr;
    });
    auto& s = *t.w->VariantTables(0);
    // The typed beginnings are in lower case while the catalogue names start with a capital, so
    // the search must ignore case. The last member says whether the notice about the cut name has
    // to appear.
    const struct {
        const char* typed;
        QString name;
        double ug, g, tD65;
        bool notice;
    } cases[] = {
        {"rahmen h", longName.left(60).trimmed(), 0.6, 0.5, 0.7, true},
        {"holzf", QStringLiteral("Holzfenster zweifach"), 1.1, 0.62, 0.79, false},
    };
    int id = 301;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The record is left open on purpose: the button writes the catalogue values into it, and
        // it is posted only after that.
        s.FAufbauTabelle->append();
        s.FAufbauTabelle->fieldByName("ID").setAsInteger(id++);
        // Stays empty if the search dialog does not open, and then the check of the label fails.
        QString label;
        // Runs in place of the dialog's own modal loop: shows the search, types, clicks OK and
        // hands back the dialog's result. Any other dialog is rejected, so an unexpected one
        // cannot hold up the test.
        TfrmProjekt::modalAnswer() = [&](QDialog& d) {
            auto* search = qobject_cast<wb::shell::TfrmLexSuch*>(&d);
            if (!search)
                return int(QDialog::Rejected);
            label = search->EintragLabel->text();
            search->show();
            QTest::keyClicks(search->LexikonSucheingabe, QString::fromUtf8(c.typed));
            QTest::mouseClick(search->btnOK, Qt::LeftButton);
            return search->result();
        };
        // Emptied for each case, otherwise the notice from the long name would still be there when
        // the short one is checked.
        t.env.boxes.clear();
        auto* button = t.get<QAbstractButton>("btnFAufbauDBHolen");
        ASSERT_TRUE(button);
        t.reveal(button);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(label, QStringLiteral("Fensteraufbau:"));
        EXPECT_NO_THROW(s.FAufbauTabelle->post());
        MemTable& fa = *s.FAufbauTabelle;
        EXPECT_EQ(fa.fieldByName("Bauteilname").asString(), c.name);
        EXPECT_DOUBLE_EQ(fa.fieldByName("Ug").asFloat(), c.ug);
        EXPECT_DOUBLE_EQ(fa.fieldByName("G").asFloat(), c.g);
        EXPECT_DOUBLE_EQ(fa.fieldByName("tD65").asFloat(), c.tD65);
        const QString boxes = t.env.boxes.join(QLatin1Char('\n'));
        // Compares both ways: the long name must bring the notice and the short one must not.
        EXPECT_EQ(boxes.contains(QStringLiteral("höchstens 60")), c.notice) << boxes.toStdString();
        if (c.notice) {
            EXPECT_TRUE(boxes.contains(c.name)) << "names what is taken";
        }
    }
}

// The window assistant driven by keys from the window's button: a one-sash window twice in the
// south wall. The "Anzahl" rows offer the project's components, the windows take the wall's
// orientation, the formulas give the area; after the calculation the new windows bring solar gains.
TEST(ResidentialTyping, WindowAssistantPutsWindowsIntoTheSouthWall)
{
    const DefaultLocale scope(QLocale::c());
    Typing t;
    ASSERT_TRUE(t.w);
    enterHouse(*t.w);
    auto& s = *t.w->VariantTables(0);
    MemTable& win = *s.FensterTabelle;
    // Goes back to the first record each time, because a deletion changes what the cursor stands
    // on. The loop ends when the table is empty.
    while (!win.isEmpty()) {
        win.first();
        win.deleteRecord();
    }
    // Only adds up the results that are there and does not calculate. Whoever calls it must make
    // sure that a calculation has run since the last change.
    const auto solar = [&] {
        double sum = 0;
        for (double m : t.w->Calculation().Calc().VariantData(0).QsWindowsMonth)
            sum += m;
        return sum;
    };
    t.w->CalcBauteile(0);
    t.w->CalculateVariant(0, 0);
    // With no windows there is nothing to add, so an exact comparison with zero is right here.
    EXPECT_EQ(solar(), 0.0) << "no window yet";
    const int constructions = s.FAufbauTabelle->recordCount();

    QStringList offered, problems;
    bool driven = false;
    // Queued before the button is clicked, because the click does not return while the assistant
    // is open. The timer fires inside the assistant's own event loop and does the whole walk from
    // there.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<wb::project::TfrmFensterAssistent*>(QApplication::activeModalWidget());
        if (!d) {
            problems << QStringLiteral("the assistant is not shown");
            return;
        }
        // Goes one page forward. If the page complains, its message box would block the click, so
        // a timer is queued first that notes the text and closes the box. If no box appears, the
        // timer does nothing.
        const auto next = [&] {
            if (const QString dir = qEnvironmentVariable("WB_GRAB_DIR"); !dir.isEmpty()) // each page as a PNG
                d->grab().save(QStringLiteral("%1/assistant_%2.png").arg(dir).arg(d->page()));
            QTimer::singleShot(0, [&] { // a page check's message would hold the walk
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    problems << box->text() + QStringLiteral(" (page %1)").arg(d->page());
                    box->reject();
                }
            });
            QTest::mouseClick(d->btnNext, Qt::LeftButton);
        };
        // Selects the old content before typing, so the text replaces a default value and is not
        // added to it.
        const auto type = [](QWidget* w, const QString& text) {
            w->setFocus();
            QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
            wbtest::typeText(w, text);
        };
        next();
        // After each step the page number must be the expected one. If not, rejecting closes the
        // assistant and ends its loop, so the test fails at the check of "driven" and does not
        // hang.
        if (d->page() != 2)
            return d->reject();
        d->cbTyp->setFocus();
        QTest::keyClick(d->cbTyp, Qt::Key_Home); // "Einflügeliges Fenster": b, h1, d1
        type(d->edDims[0], QStringLiteral("1.25")); // the dot becomes a comma
        type(d->edDims[1], QStringLiteral("1,4"));
        type(d->edDims[4], QStringLiteral("0,1"));
        next();
        if (d->page() != 3)
            return d->reject();
        type(d->edPhysics[0], QStringLiteral("1,3"));
        type(d->edGlazing, QStringLiteral("Zweifach Wärmeschutz"));
        next();
        if (d->page() != 4)
            return d->reject();
        // The list is copied while the assistant is open. It is checked after the click has
        // returned.
        for (int i = 0; i < d->lbComponent[0]->count(); ++i)
            offered << d->lbComponent[0]->itemText(i);
        type(d->edCount[0], QStringLiteral("2"));
        QComboBox* host = d->lbComponent[0];
        host->setFocus();
        QTest::keyClick(host, Qt::Key_Home); // the empty entry, then down the list to the south wall
        for (int i = 0, n = host->findText(QStringLiteral("Außenwand Süd")); i < n; ++i)
            QTest::keyClick(host, Qt::Key_Down);
        type(d->edName, QStringLiteral("Wohnen"));
        next();
        if (d->page() != 5)
            return d->reject();
        // Reached only if every page was passed.
        driven = true;
        QTest::mouseClick(d->btnFinish, Qt::LeftButton); // "Fertig"
    });
    auto* button = t.get<QAbstractButton>("cxButton18");
    ASSERT_TRUE(button);
    t.reveal(button);
    ASSERT_TRUE(button->isEnabled());
    // Returns when the assistant has closed, so everything below sees the finished state.
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(driven) << problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    for (const char* c : {"Außenwand Süd", "Außenwand Nord", "Dach Süd", "Haustür"})
        EXPECT_TRUE(offered.contains(QString::fromUtf8(c))) << c;

    // Two equal windows are one record with the factor 2. Its area is that of a single window:
    // 1.25 x 1.4 = 1.75.
    ASSERT_EQ(win.recordCount(), 1);
    win.first();
    EXPECT_EQ(win.fieldByName("Bauteilname").asString(), QStringLiteral("Wohnen S (1)"));
    // The wall was chosen by name in the list, and the window stores its ID, 201.
    EXPECT_EQ(win.fieldByName("BauteilNr").asInteger(), 201);
    EXPECT_EQ(win.fieldByName("Ausrichtung").asInteger(), 5) << "the south wall's orientation";
    EXPECT_EQ(win.fieldByName("Faktor").asInteger(), 2);
    EXPECT_NEAR(win.fieldByName("Flaeche").asFloat(), 1.25 * 1.4, 1e-6);
    EXPECT_GT(win.fieldByName("Uw").asFloat(), 0.0);
    EXPECT_GT(win.fieldByName("Rahmenanteil").asFloat(), 0.0);
    ASSERT_EQ(s.FAufbauTabelle->recordCount(), constructions + 1) << "one new window construction";
    // Follows the window's own reference, so the checks below read the construction it really uses
    // and not just the last one added.
    ASSERT_TRUE(s.FAufbauTabelle->locate(QStringLiteral("ID"), win.fieldByName("AufbauID").asInteger()));
    EXPECT_EQ(s.FAufbauTabelle->fieldByName("Bauteilname").asString(), QStringLiteral("Zweifach Wärmeschutz"));
    EXPECT_NEAR(s.FAufbauTabelle->fieldByName("Ug").asFloat(), 1.3, 1e-6);
    // The walk does not type this value, so 0.56 is what the assistant itself supplies. The 1.3
    // above was typed.
    EXPECT_NEAR(s.FAufbauTabelle->fieldByName("G").asFloat(), 0.56, 1e-6);
    EXPECT_TRUE(t.w->LastOutcome.Ok) << t.w->LastOutcome.Error.toStdString();
    // The test starts no calculation after the assistant, so the gains show that finishing it also
    // recalculated the variant.
    EXPECT_GT(solar(), 0.0);
}

// The construction's component type is chosen by its name from the component types and stored
// by number; the choice runs the type's change handler (the surface resistances of the type).
TEST(ResidentialTyping, ConstructionTypeChosenByName)
{
    // The numbers do not match the positions in the list: "Wand zu unbeheizt" comes third but has
    // the number 8. A position stored in place of the number would be noticed.
    const auto types = componentTypes({{1, "Außenwand", 1, 0.13, 0.04}, {10, "Dach", 1, 0.10, 0.04}, {8, "Wand zu unbeheizt", 2, 0.13, 0.13}});
    Typing t(types.get());
    ASSERT_TRUE(t.w);
    auto& s = *t.w->VariantTables(0);
    MemTable& a = *s.AufbauTabelle;
    appendRow(a, {{"ID", 101}, {"Bauteilname", QStringLiteral("Außenwand Ziegel")}, {"Bauteiltyp", 1}, {"UWert", 0.244}});
    ASSERT_TRUE(a.locate(QStringLiteral("ID"), 101));
    auto* combo = t.get<QComboBox>("dblcbBauteiltyp");
    ASSERT_TRUE(combo);
    t.reveal(combo);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Außenwand")) << "the name, not the number";
    QStringList offered;
    for (int i = 0; i < combo->count(); ++i)
        offered << combo->itemText(i);
    // Sorted, so the order in the combo does not matter. The comparison still allows no extra
    // entry, not even an empty one.
    offered.sort();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Außenwand"), QStringLiteral("Dach"), QStringLiteral("Wand zu unbeheizt")}));
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0, n = combo->findText(QStringLiteral("Wand zu unbeheizt")); i < n; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Tab);
    EXPECT_EQ(a.fieldByName("Bauteiltyp").asInteger(), 8);
    // 0.13 is the outer resistance of type 8. The type before, number 1, has 0.04, so the value
    // can tell the two apart.
    EXPECT_DOUBLE_EQ(a.fieldByName("Aa").asFloat(), 0.13) << "the type's change handler ran";
    if (a.editing())
        a.post();
    auto* grid = t.get<QTableView>("cxGridAufbauDBBandedTableView1");
    ASSERT_TRUE(grid);
    auto* m = qobject_cast<wb::shell::TableModel*>(grid->model());
    ASSERT_TRUE(m);
    const int col = m->columnOfField(QStringLiteral("Bauteiltyp"));
    ASSERT_GE(col, 0);
    // The grid must show the new name too, not the number 8.
    EXPECT_EQ(m->data(m->index(0, col)).toString(), QStringLiteral("Wand zu unbeheizt"));
}

// The construction clicked in the grid is the one the fields above it show and change: its type
// chosen in the combo goes into that row, not into the row that was current before.
TEST(ResidentialTyping, ConstructionClickedInTheGridIsTheOneEdited)
{
    const auto types = componentTypes({{1, "Außenwand", 1, 0.13, 0.04}, {4, "Dach gegen Außenluft", 1, 0.10, 0.04}});
    Typing t(types.get());
    ASSERT_TRUE(t.w);
    MemTable& a = *t.w->VariantTables(0)->AufbauTabelle;
    // Both constructions start with type 1, so afterwards it is clear which of them was changed.
    appendRow(a, {{"ID", 101}, {"Bauteilname", QStringLiteral("Außenwand Ziegel")}, {"Bauteiltyp", 1}, {"UWert", 0.244}});
    appendRow(a, {{"ID", 102}, {"Bauteilname", QStringLiteral("Dach Sparren")}, {"Bauteiltyp", 1}, {"UWert", 0.16}});
    // Makes 101 current, so the click on 102 really has to move the table's cursor.
    a.first();
    auto* grid = t.get<QTableView>("cxGridAufbauDBBandedTableView1");
    auto* name = t.get<QLineEdit>("dbedtAufbau");
    auto* combo = t.get<QComboBox>("dblcbBauteiltyp");
    ASSERT_TRUE(grid && name && combo);
    t.reveal(grid);
    EXPECT_EQ(name->text(), QStringLiteral("Außenwand Ziegel"));
    // Finds the row by the number in the first column, which this lookup takes to be the ID.
    const int row = [&] {
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->model()->index(r, 0).data(Qt::EditRole).toInt() == 102)
                return r;
        return -1;
    }();
    ASSERT_GE(row, 0);
    // A real click on the middle of the cell. It goes to the viewport, because that is the widget
    // in which an item view receives its mouse events.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 1)).center());
    EXPECT_EQ(name->text(), QStringLiteral("Dach Sparren"));
    t.reveal(combo);
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0, n = combo->findText(QStringLiteral("Dach gegen Außenluft")); i < n; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Tab);
    if (a.editing())
        a.post();
    ASSERT_TRUE(a.locate(QStringLiteral("ID"), 102));
    EXPECT_EQ(a.fieldByName("Bauteiltyp").asInteger(), 4);
    // The other half of the check: 101 was current before the click and must still have type 1.
    ASSERT_TRUE(a.locate(QStringLiteral("ID"), 101));
    EXPECT_EQ(a.fieldByName("Bauteiltyp").asInteger(), 1);
}

// Qt's own buttons in a question of the program speak German under the C locale of the system:
// the case runs this test program again with LANG=C, where the question on closing a changed
// project offers "Ja", "Nein" and "Abbrechen" (the translation is loaded by name, not by the
// system's language).
TEST(ResidentialTyping, QuestionButtonsGermanUnderLangC)
{
    // The test has two roles. Without the variable it is the parent, which starts this program
    // again and judges the outcome. With it, it is the child, which runs the part further down.
    if (qEnvironmentVariable("WB_LANG_C_CHILD") != QLatin1String("1")) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // LC_ALL takes precedence over the other two, so all three are set. LANGUAGE is removed
        // because it could still name another language.
        for (const char* v : {"LANG", "LC_ALL", "LC_MESSAGES"})
            env.insert(QString::fromLatin1(v), QStringLiteral("C"));
        env.remove(QStringLiteral("LANGUAGE"));
        env.insert(QStringLiteral("WB_LANG_C_CHILD"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        // Error output is joined with normal output, so a failed child shows its whole report in
        // the parent's message.
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=ResidentialTyping.QuestionButtonsGermanUnderLangC")});
        // Waits at most two minutes, so a child stuck in a dialog ends in a failure.
        ASSERT_TRUE(child.waitForFinished(120000));
        const QString out = QString::fromUtf8(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
        // The exit code alone is not enough: a run whose filter matches no test can also end with
        // 0.
        EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
        return;
    }
    // Confirms that the environment took effect. Without this the German captions could simply
    // come from the system's language.
    ASSERT_EQ(QLocale::system().name(), QStringLiteral("C"));
    ASSERT_TRUE(wb::installGermanLocale()); // as the programs start
    Typing t;
    ASSERT_TRUE(t.w);
    // Marks the project as changed, so that there is something to ask about on closing.
    t.w->SetModified(true);
    QStringList texts;
    // Queued beforehand, because the question blocks until it is answered. If no box is found, the
    // list stays empty and the comparison below fails.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // A missing button adds an empty text, so the list keeps its three places. The "&" that
        // marks a shortcut letter is removed before comparing.
        for (auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            texts << (box->button(b) ? box->button(b)->text().remove(QLatin1Char('&')) : QString());
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_FALSE(wb::project::AskToCloseProject(*t.w, QStringLiteral("Sollen die Änderungen gespeichert werden?"), {}))
        << "Abbrechen keeps the project open";
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Ja"), QStringLiteral("Nein"), QStringLiteral("Abbrechen")}));
    // Takes the mark back before the window is destroyed, so that no unsaved change is left to ask
    // about.
    t.w->SetModified(false);
}
