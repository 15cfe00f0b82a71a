// Typing into bound editors with the keyboard (offscreen, real key events): what is typed stays as
// typed until it is committed, numbers and dates are German whatever the default locale, empty
// values show empty, and bad numbers are refused naming the field.
#include "shell/base/GermanLocale.h"
#include "shell/dataui/DescriptorForm.h"
#include "shell/dataui/NumberBoxes.h"
#include "shell/dataui/TableModel.h"
#include "support/KeyTyping.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace wb::shell;

namespace {

// Strings get size 40 and all other types 0. The unnamed namespace keeps this helper local, so a
// function of the same name in another test source does not clash with it.
FieldDef fd(const char* name, FieldType t)
{
    FieldDef f;
    f.name = QString::fromUtf8(name);
    f.type = t;
    f.size = t == FieldType::String ? 40 : 0;
    return f;
}

// A project record with a height, an area, a count, a date, a memo and a name, shown in a form
// of descriptor rows; refusals are recorded.
struct Form {
    // The order of these members matters: the source takes the table's address, the binder those
    // of source and window, and the form a reference to the binder. Destruction runs the other way
    // round, so the form and the binder go before what they refer to.
    MemTable t;
    DataSource src{&t};
    QWidget window;
    FieldBinder binder{&src, &window};
    DescriptorForm form{binder, &window};
    QStringList refusals;

    // Starts from a posted record in which only hg (2.5) and UWert (0.244) have values, so the
    // other editors can be checked for how they show null. The table must be filled before build()
    // for the first checks to see these values in the editors.
    Form() : t(schema())
    {
        t.open();
        t.append();
        t.fieldByName(QStringLiteral("hg")).setAsFloat(2.5);
        t.fieldByName(QStringLiteral("UWert")).setAsFloat(0.244);
        t.post();
        // The numbers after the caption are the lowest and highest value and, for the decimal
        // rows, the digits shown. The tests depend on them: hg shows 2.5 as "2,50" and refuses
        // 145,5 because it ends at 99, while UWert needs its third digit for "0,244". Frei reaches
        // down to -1e9 so that an empty field can be told from one showing its minimum.
        form.build({fieldRow(DescriptorKind::DoubleSpin, "dbedtHG", "hg", "Geschosshöhe hG [m]", 0, 99, 2),
                    fieldRow(DescriptorKind::DoubleSpin, "dbedtADIN276", "ADIN276", "Wohnfläche [m²]", 0, 9999999, 2),
                    fieldRow(DescriptorKind::DoubleSpin, "dbedtUWert", "UWert", "U [W/(m²K)]", 0, 99, 3),
                    fieldRow(DescriptorKind::Spin, "dbedtAnzWE", "AnzWE", "Anzahl Wohneinheiten", 0, 99999),
                    fieldRow(DescriptorKind::DoubleSpin, "dbedtMin", "Frei", "Frei", -1e9, 1e9, 2),
                    fieldRow(DescriptorKind::Date, "dbdeDatum", "Datum", "Datum"),
                    fieldRow(DescriptorKind::Memo, "dbmemoVariablen", "Variablen", "Variablen"),
                    fieldRow(DescriptorKind::Text, "dbedtProjekt", "Projektbezeichnung", "Projektbezeichnung")});
        // Keeps just the message of each refusal. The tests count the entries to prove that good
        // input raised none.
        QObject::connect(&binder, &FieldBinder::valueRefused, [this](const QString&, const QString& m) { refusals << m; });
        window.resize(400, 400);
        window.show();
        // Qt gives the keyboard focus only to widgets of the active window. Without this the
        // commits on losing the focus would not happen.
        QApplication::setActiveWindow(&window);
    }
    // Static because it runs in the initializer of t, before any member of the form exists.
    static Schema schema()
    {
        Schema s(QStringLiteral("Projekt"));
        for (const char* n : {"hg", "ADIN276", "UWert", "Frei"})
            s.addField(fd(n, FieldType::Float));
        s.addField(fd("AnzWE", FieldType::Int32));
        s.addField(fd("Datum", FieldType::Date));
        s.addField(fd("Variablen", FieldType::Memo));
        s.addField(fd("Projektbezeichnung", FieldType::String));
        return s;
    }
    // Looks the editor up by its object name and type; a name that is absent or has another type
    // gives a null pointer.
    template <class W = QWidget> W* get(const char* name) { return window.findChild<W*>(QString::fromLatin1(name)); }
    Field field(const char* name) { return t.fieldByName(QString::fromLatin1(name)); }
    // Focus into the editor, everything selected, the text typed.
    void type(QWidget* w, const QString& text)
    {
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        // Typing replaces the selected text, but an empty string sends no key and would leave the
        // old text standing. Backspace deletes the selection instead, which is how the tests clear
        // a field.
        if (text.isEmpty())
            QTest::keyClick(w, Qt::Key_Backspace);
        wbtest::typeText(w, text);
    }
    // Reads the line edit inside a spin box. findChild() does not consider the widget itself, so
    // an editor that is a QLineEdit, such as the date field, gives an empty string here; the tests
    // read its text() directly.
    QString shown(const char* name)
    {
        auto* w = get(name);
        auto* e = w->findChild<QLineEdit*>();
        return e ? e->text() : QString();
    }
};

// One default with a decimal point and one with a decimal comma. Every expectation in the loops
// over this array is the same for both, so an editor that followed the default locale would fail
// in one of the passes.
const QLocale kDefaults[] = {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)};

// The view commits an editor and deletes it through the event queue.
void settle()
{
    // processEvents() alone does not carry out a deleteLater(), because Qt holds such deletions
    // back for the event loop. The second call forces them for all objects, so the closed cell
    // editor is gone before the next one is opened.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The default locale belongs to the whole process, so the destructor sets it back even when an
// ASSERT leaves the test early. It goes to US English, not to the locale found before. The object
// needs a name: an unnamed temporary would end with its own statement.
struct DefaultLocale {
    explicit DefaultLocale(const QLocale& l) { QLocale::setDefault(l); }
    ~DefaultLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

} // namespace

TEST(Typing, NumbersStayAsTypedUntilCommittedAndAreStoredGerman)
{
    struct Case {
        const char* typed;
        QVariant stored; // null: refused, the former value stays
        bool refused;
    };
    // The stored column is what the field holds after Tab. A refused row therefore lists the
    // starting value 2.5, and only the empty input ends in null. Comma and point are both read as
    // the decimal sign, "2,7,5" is no number, "1e400" is too large for a double, and "145,5" is a
    // number but above the limit of 99.
    const Case cases[] = {
        {"2,75", 2.75, false}, {"2.75", 2.75, false}, {"45,5", 45.5, false}, {"abc", 2.5, true},
        {"2,7,5", 2.5, true},  {"1e400", 2.5, true},  {"145,5", 2.5, true},    {"", QVariant(), false},
    };
    for (const QLocale& loc : kDefaults) {
        const DefaultLocale scope(loc);
        for (const Case& c : cases) {
            SCOPED_TRACE(loc.name().toStdString() + " " + c.typed);
            // A new form for each case, so that each starts at 2.5 with no refusals recorded.
            Form f;
            auto* hg = f.get<NumberBox>("dbedtHG");
            ASSERT_NE(hg, nullptr);
            EXPECT_EQ(f.shown("dbedtHG"), QStringLiteral("2,50"));
            f.type(hg, QString::fromUtf8(c.typed));
            EXPECT_EQ(f.shown("dbedtHG"), QString::fromUtf8(c.typed)) << "not rewritten while typing";
            EXPECT_DOUBLE_EQ(f.field("hg").asFloat(), 2.5) << "nothing stored before the commit";
            QTest::keyClick(hg, Qt::Key_Tab);
            // The focus moves on even after a refusal; bad input does not hold the user in the
            // field.
            EXPECT_FALSE(hg->hasFocus());
            if (c.stored.isNull())
                EXPECT_TRUE(f.field("hg").isNull()) << f.shown("dbedtHG").toStdString();
            else
                EXPECT_DOUBLE_EQ(f.field("hg").asFloat(), c.stored.toDouble());
            // Must be an ASSERT, since the first entry is read right after it.
            ASSERT_EQ(f.refusals.size(), c.refused ? 1 : 0);
            if (c.refused) {
                // The message names the field by its caption, as the user sees it, and not by the
                // column name hg.
                EXPECT_TRUE(f.refusals[0].contains(QStringLiteral("'Geschosshöhe hG [m]'"))) << f.refusals[0].toStdString();
                EXPECT_EQ(f.shown("dbedtHG"), QStringLiteral("2,50"));
            }
        }
    }
}

TEST(Typing, EnterCommitsAndEachFieldShowsItsPrecisionAndEmptyValues)
{
    for (const QLocale& loc : kDefaults) {
        const DefaultLocale scope(loc);
        Form f;
        EXPECT_EQ(f.shown("dbedtUWert"), QStringLiteral("0,244"));
        EXPECT_EQ(f.shown("dbedtADIN276"), QString()) << "a null number is empty";
        EXPECT_EQ(f.shown("dbedtMin"), QString()) << "not the minimum";
        EXPECT_EQ(f.shown("dbedtAnzWE"), QString());
        EXPECT_EQ(f.get<QLineEdit>("dbdeDatum")->text(), QString()) << "a null date is empty, not 1752";

        // merely passing through a field changes nothing (the 0,244 is not cut to the shown digits)
        f.get("dbedtUWert")->setFocus();
        QTest::keyClick(f.get("dbedtUWert"), Qt::Key_Tab);
        // Had the visit written anything back, the table would now be in the Edit state.
        EXPECT_EQ(f.t.state(), DataSetState::Browse);
        f.get<NumberBox>("dbedtMin")->setValue(5); // set by the program, not typed
        EXPECT_EQ(f.shown("dbedtMin"), QStringLiteral("5,00"));

        f.type(f.get("dbedtADIN276"), QStringLiteral("145,5"));
        QTest::keyClick(f.get("dbedtADIN276"), Qt::Key_Return);
        EXPECT_DOUBLE_EQ(f.field("ADIN276").asFloat(), 145.5);
        // Return commits without leaving the editor, and the text is then rewritten with two
        // digits: "145,5" becomes "145,50".
        EXPECT_EQ(f.shown("dbedtADIN276"), QStringLiteral("145,50"));
        f.type(f.get("dbedtAnzWE"), QStringLiteral("3"));
        QTest::keyClick(f.get("dbedtAnzWE"), Qt::Key_Tab);
        EXPECT_EQ(f.field("AnzWE").asInteger(), 3);
        // 2,5 is a good number but not a whole one. The count must refuse it and keep 3, not round
        // or cut it.
        f.type(f.get("dbedtAnzWE"), QStringLiteral("2,5"));
        QTest::keyClick(f.get("dbedtAnzWE"), Qt::Key_Tab);
        EXPECT_EQ(f.field("AnzWE").asInteger(), 3);
        ASSERT_EQ(f.refusals.size(), 1);
        EXPECT_TRUE(f.refusals[0].contains(QStringLiteral("'Anzahl Wohneinheiten'")));
        // a step of the arrows is stored at once
        QTest::keyClick(f.get("dbedtAnzWE"), Qt::Key_Up);
        // One step up from 3, with neither Tab nor Return after it. The result also shows that the
        // refused 2,5 was replaced by 3 in the editor.
        EXPECT_EQ(f.field("AnzWE").asInteger(), 4);
    }
}

TEST(Typing, DatesMemosAndTextsKeepWhatIsTyped)
{
    for (const QLocale& loc : kDefaults) {
        const DefaultLocale scope(loc);
        Form f;
        auto* memo = f.get<QPlainTextEdit>("dbmemoVariablen");
        memo->setFocus();
        wbtest::typeText(memo, QStringLiteral("abc Größe"));
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("abc Größe"));
        EXPECT_TRUE(f.field("Variablen").isNull()) << "stored when the memo loses the focus";
        // Moving the focus is what commits the memo. It also readies the name field, which is
        // empty, so the text below can be typed without selecting anything first.
        f.get("dbedtProjekt")->setFocus();
        EXPECT_EQ(f.field("Variablen").asString(), QStringLiteral("abc Größe"));
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("abc Größe"));

        auto* name = f.get<QLineEdit>("dbedtProjekt");
        wbtest::typeText(name, QStringLiteral("Haus Müller"));
        EXPECT_EQ(name->text(), QStringLiteral("Haus Müller"));
        QTest::keyClick(name, Qt::Key_Tab);
        EXPECT_EQ(f.field("Projektbezeichnung").asString(), QStringLiteral("Haus Müller"));

        auto* date = f.get<DateBox>("dbdeDatum");
        ASSERT_NE(date, nullptr);
        // This change goes through the table and not through the editor, to check that the editor
        // follows the record.
        f.t.edit();
        f.field("Datum").setValue(QDate(2026, 3, 1));
        f.t.post();
        EXPECT_EQ(date->text(), QStringLiteral("01.03.2026"));
        f.type(date, QStringLiteral("24.12.2026"));
        EXPECT_EQ(date->text(), QStringLiteral("24.12.2026"));
        QTest::keyClick(date, Qt::Key_Tab);
        EXPECT_EQ(f.field("Datum").asDate(), QDate(2026, 12, 24));
        // Has the form of a date, but February has no 31st day. It must be refused and the former
        // date shown again, not moved on into March.
        f.type(date, QStringLiteral("31.02.2026"));
        QTest::keyClick(date, Qt::Key_Return);
        EXPECT_EQ(f.field("Datum").asDate(), QDate(2026, 12, 24));
        EXPECT_EQ(date->text(), QStringLiteral("24.12.2026"));
        ASSERT_EQ(f.refusals.size(), 1);
        EXPECT_TRUE(f.refusals[0].contains(QStringLiteral("'Datum'")));
        f.type(date, QString());
        QTest::keyClick(date, Qt::Key_Tab);
        EXPECT_TRUE(f.field("Datum").isNull());
    }
}

TEST(Typing, QtsOwnButtonsSpeakGerman)
{
    // Starts from the C locale, whose decimal sign is a point, so the comma checked at the end can
    // only come from installGermanLocale(). The call comes before the box is made, so that the
    // buttons get their texts with it in force.
    const DefaultLocale scope(QLocale::c());
    wb::installGermanLocale();
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
}

TEST(Typing, GridCellsShowGermanNumbersAndChooseLookupsByName)
{
    // Two tables: a list of constructions, and one area of 12.244 that refers to construction 1 by
    // its ID. Both are made outside the loop and shared by its passes.
    Schema as(QStringLiteral("Aufbau"));
    as.addField(fd("ID", FieldType::Int32));
    as.addField(fd("Bauteilname", FieldType::String));
    MemTable aufbau(as);
    aufbau.open();
    for (const auto& [id, name] : {std::pair{1, "Außenwand"}, std::pair{2, "Dach"}, std::pair{3, "Bodenplatte"}}) {
        aufbau.append();
        aufbau.field(0).setAsInteger(id);
        aufbau.field(1).setAsString(QString::fromUtf8(name));
        aufbau.post();
    }
    Schema fs(QStringLiteral("Flaechen"));
    fs.addField(fd("ID", FieldType::Int32));
    fs.addField(fd("AufbauID", FieldType::Int32));
    fs.addField(fd("Flaeche", FieldType::Float));
    MemTable flaechen(fs);
    flaechen.open();
    flaechen.append();
    flaechen.field(0).setAsInteger(7);
    flaechen.field(1).setAsInteger(1);
    flaechen.field(2).setAsFloat(12.244);
    flaechen.post();

    for (const QLocale& loc : kDefaults) {
        const DefaultLocale scope(loc);
        // Declared before the view, so they outlive the view and the model it owns, which reads
        // through both sources.
        DataSource asrc(&aufbau), fsrc(&flaechen);
        QTableView view;
        auto* m = new TableModel(&fsrc, &view);
        // The AufbauID column looks its number up in the ID field of the other table and shows the
        // Bauteilname found there: 1 appears as "Außenwand". The edit role still gives the plain
        // ID.
        m->setLookup(QStringLiteral("AufbauID"), &asrc, QStringLiteral("ID"), QStringLiteral("Bauteilname"));
        view.setModel(m);
        view.setItemDelegate(new TableDelegate(&view));
        view.resize(500, 200);
        view.show();
        QApplication::setActiveWindow(&view);
        const QModelIndex aufbauCell = m->index(0, 1), flaecheCell = m->index(0, 2);
        EXPECT_EQ(m->data(aufbauCell).toString(), QStringLiteral("Außenwand")) << "the name, not the ID";
        EXPECT_EQ(m->data(aufbauCell, Qt::EditRole).toInt(), 1);
        EXPECT_EQ(m->data(flaecheCell).toString(), QStringLiteral("12,244")) << "all digits, decimal comma";

        // opened and left untouched, a number keeps its digits; typed, it is stored on Enter
        view.setCurrentIndex(flaecheCell);
        view.edit(flaecheCell);
        // The view makes the cell editor itself and gives it the focus, so the focus widget is the
        // way to reach it. A null result means that no line edit was opened.
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QStringLiteral("12,244"));
        QTest::keyClick(edit, Qt::Key_Return);
        settle();
        EXPECT_DOUBLE_EQ(flaechen.fieldByName(QStringLiteral("Flaeche")).asFloat(), 12.244);
        view.edit(flaecheCell);
        edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("20,75"));
        QTest::keyClick(edit, Qt::Key_Return);
        settle();
        EXPECT_DOUBLE_EQ(flaechen.fieldByName(QStringLiteral("Flaeche")).asFloat(), 20.75);

        // the construction is chosen by its name; the ID is stored
        view.setCurrentIndex(aufbauCell);
        view.edit(aufbauCell);
        auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentText(), QStringLiteral("Außenwand"));
        QTest::keyClicks(combo, QStringLiteral("Dach"));
        QTest::keyClick(combo, Qt::Key_Return);
        settle();
        // "Dach" is the entry with ID 2, so the number 2 is stored in place of 1.
        EXPECT_EQ(flaechen.fieldByName(QStringLiteral("AufbauID")).asInteger(), 2);
        EXPECT_EQ(m->data(aufbauCell).toString(), QStringLiteral("Dach"));
        // a renamed construction shows its new name
        aufbau.locate(QStringLiteral("ID"), 2);
        // The record with ID 2 was made current just before, so this edit renames "Dach". The area
        // keeps its ID 2 and is not touched; the new name has to reach the cell through the
        // lookup.
        aufbau.edit();
        aufbau.field(1).setAsString(QStringLiteral("Flachdach"));
        aufbau.post();
        EXPECT_EQ(m->data(aufbauCell).toString(), QStringLiteral("Flachdach"));
        // as it was for the next locale
        aufbau.edit();
        aufbau.field(1).setAsString(QStringLiteral("Dach"));
        aufbau.post();
        flaechen.edit();
        // The next pass expects "Außenwand" and "12,244" again. Left at 2 and 20.75, the record
        // would fail its first checks.
        flaechen.field(1).setAsInteger(1);
        flaechen.field(2).setAsFloat(12.244);
        flaechen.post();
    }
}

TEST(Typing, PostingTakesWhatIsStillBeingTyped)
{
    Form f;
    f.type(f.get("dbedtHG"), QStringLiteral("3,5"));
    EXPECT_EQ(f.t.state(), DataSetState::Edit) << "the first key edits the record";
    auto* memo = f.get<QPlainTextEdit>("dbmemoVariablen");
    // Taking the focus away commits the 3,5, so at the post only the memo still holds text that is
    // not stored.
    memo->setFocus();
    wbtest::typeText(memo, QStringLiteral("Notiz"));
    f.t.post(); // a save or a calculation posts while the memo still has the focus
    EXPECT_DOUBLE_EQ(f.field("hg").asFloat(), 3.5);
    EXPECT_EQ(f.field("Variablen").asString(), QStringLiteral("Notiz"));
    EXPECT_EQ(f.t.state(), DataSetState::Browse);
    // a bad number still being typed is refused by the post, the old value stays
    f.type(f.get("dbedtHG"), QStringLiteral("abc"));
    // The post returns normally and throws nothing; the refusal arrives through the binder's
    // signal and is counted below.
    f.t.post();
    EXPECT_DOUBLE_EQ(f.field("hg").asFloat(), 3.5);
    EXPECT_EQ(f.refusals.size(), 1);
}
