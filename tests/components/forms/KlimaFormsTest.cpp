// The climate windows, driven as a user would: type, copy, paste, load, save, confirm, print.
#include "components/forms/KlimaForms.h"
#include "components/forms/Registration.h"
#include "shell/core/FormNames.h"
#include "shell/core/FormRegistry.h"
#include "support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace wb::components;
using wb::project::TKlimaGrid;
using wb::shell::FormArgs;
using wb::shell::MemTable;
namespace names = wb::shell::forms;

namespace {

// All tests share this one registry for the life of the process. registerForms runs again on each
// call, so it has to tolerate a registry that is already filled.
wb::shell::FormRegistry& registry()
{
    static wb::shell::FormRegistry reg;
    registerForms(reg);
    return reg;
}

// Answers the windows' questions and records their errors.
struct Hooks {
    // Copied before the constructor body replaces anything, because member initialisers run first.
    DialogHooks saved = dialogHooks();
    QString file;
    bool yes = true;
    QStringList errors;
    Hooks()
    {
        // The lambdas capture this and read file and yes at the moment of the question, so a test
        // can change the answers between clicks. A Hooks object must therefore stay where it is
        // and outlive the windows' use of the hooks.
        dialogHooks().chooseKlimaFile = [this](QWidget*, bool) { return file; };
        dialogHooks().confirm = [this](QWidget*, const QString&) { return yes; };
        dialogHooks().error = [this](QWidget*, const QString& t) { errors << t; };
        dialogHooks().print = [](QWidget*, QPrinter&) { return false; };
    }
    // Puts back the whole set, which also undoes hooks a test replaced itself, such as notice in
    // the Karte test, and drops the lambdas that point into this object.
    ~Hooks() { dialogHooks() = saved; }
};

// Enters text through the cell's real editor, so the window's own key handling applies. Arguments
// are row then column, while TKlimaGrid::Cell takes column then row: type(t, 35, 2, ...) is read
// back as Cell(2, 35). A failed ASSERT leaves only this helper; the calling test runs on.
void type(QTableWidget* t, int row, int col, const char* keys)
{
    t->setCurrentCell(row, col);
    t->editItem(t->item(row, col));
    auto* e = t->findChild<QLineEdit*>();
    ASSERT_NE(e, nullptr);
    e->selectAll();
    QTest::keyClicks(e, keys);
    QTest::keyClick(e, Qt::Key_Return);
    QCoreApplication::processEvents(); // the view commits the editor queued
    // processEvents does not carry out deferred deletes here. Without this line the finished
    // editor could linger, and the next findChild might return it instead of the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Gives a posted one-row table. Only required fields that are still null get a filler, "x" or 1;
// optional ones stay as they were, which the Monat test needs for its null checks.
std::unique_ptr<MemTable> record(const char* table)
{
    auto t = MemTable::create(QString::fromLatin1(table));
    t->open();
    t->append();
    for (int f = 0; f < t->fieldCount(); ++f)
        if (t->fieldDef(f).required && t->field(f).isNull())
            t->field(f).setValue(t->fieldDef(f).isText() ? QVariant("x") : QVariant(1));
    t->post();
    return t;
}

} // namespace

TEST(SonnenDatenForm, OneInstanceEditsTheProjectsGridWithItsKeysAndSums)
{
    Hooks hooks;
    TKlimaGrid project;
    project.Editable = true;
    // The form receives a pointer to the grid, not a copy, so edits can be checked directly in
    // project.
    FormArgs a{{names::kArgGrid, QVariant::fromValue(&project)}, {names::kArgCaption, "Klima-Tabelle (benutzerdefiniertes Klima)"}};
    auto* f = registry().createAs<TSonnenDatenForm>(names::kSonnenDaten, nullptr, a);
    ASSERT_TRUE(f);
    EXPECT_EQ(registry().createAs<TSonnenDatenForm>(names::kSonnenDaten, nullptr, a), f);
    EXPECT_EQ(f->windowTitle(), "Klima-Tabelle (benutzerdefiniertes Klima)");
    f->show();
    QTableWidget* t = f->KlimaStringGrid;
    EXPECT_EQ(t->item(0, 4)->text(), "März");
    EXPECT_EQ(t->columnWidth(0), 70);
    EXPECT_EQ(t->columnWidth(14), 40);

    // The same kind of input ends differently by row: row 35 takes a decimal point and stores it
    // as a comma, while row 10 drops it, so "1.5" becomes "15".
    type(t, 35, 2, "8.5");
    EXPECT_EQ(project.Cell(2, 35), "8,5");
    type(t, 10, 2, "1.5");
    EXPECT_EQ(project.Cell(2, 10), "15");
    for (int c = 2; c < 14; ++c)
        type(t, 3, c, "100");
    // Column 14 is not a plain total, as twelve times 100 would be 1200. The expected 876 equals
    // 100 times the 8760 hours of a 365-day year, divided by 1000.
    EXPECT_EQ(t->item(3, 14)->text(), "876");
    EXPECT_EQ(project.Cell(14, 3), "876");
    EXPECT_FALSE(t->item(3, 14)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(t->item(3, 1)->flags() & Qt::ItemIsEditable);

    // copy two cells, paste them two rows down; a shorter line stops with an error
    t->clearSelection();
    // The range reads top, left, bottom, right: row 3, columns 2 to 3. The copied text separates
    // cells with a comma and ends the row with CR LF.
    t->setRangeSelected(QTableWidgetSelectionRange(3, 2, 3, 3), true);
    f->actKopieren->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "100,100\r\n");
    t->clearSelection();
    t->setCurrentCell(5, 2);
    f->actEinfuegen->trigger();
    EXPECT_EQ(project.Cell(3, 5), "100");
    // Bare line feeds are accepted too. The first line fills columns 2 and 3 of row 20; the second
    // has one value instead of two, so row 21 stays empty and one error is recorded.
    QGuiApplication::clipboard()->setText("1,2\n3\n");
    t->setCurrentCell(20, 2);
    f->actEinfuegen->trigger();
    EXPECT_EQ(project.Cell(3, 20), "2");
    EXPECT_TRUE(project.Cell(2, 21).isEmpty());
    ASSERT_EQ(hooks.errors.size(), 1);

    // save, clear, open again
    wbtest::TempDir dir;
    hooks.file = dir.file("mein.klima");
    f->actSpeichern->trigger();
    // A real copy is needed, since clearing and loading both change project in place.
    const TKlimaGrid saved = project;
    t->setRangeSelected(QTableWidgetSelectionRange(2, 2, 35, 13), true);
    f->actAllesLoeschen->trigger();
    EXPECT_TRUE(project.Cell(2, 35).isEmpty());
    f->actOeffnen->trigger();
    EXPECT_EQ(project, saved);
    EXPECT_EQ(t->item(35, 2)->text(), "8,5");

    // a bad file keeps the grid and names the file
    QFile bad(dir.file("kaputt.klima"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("15\r\n35\r\n");
    bad.close();
    hooks.file = bad.fileName();
    f->actOeffnen->trigger();
    EXPECT_EQ(project, saved);
    // The list keeps growing through the test: the first entry came from the short paste, the
    // second from this file.
    ASSERT_EQ(hooks.errors.size(), 2);
    EXPECT_TRUE(hooks.errors[1].contains("kaputt.klima"));

    // a value still being typed is kept when the window closes; closing hides
    t->setCurrentCell(4, 2);
    t->editItem(t->item(4, 2));
    // No Return is sent, so only closing the window can commit the text.
    QTest::keyClicks(t->findChild<QLineEdit*>(), "42");
    f->close();
    EXPECT_EQ(project.Cell(2, 4), "42");
    EXPECT_FALSE(f->isVisible());
    // another project's fixed climate shows read-only
    TKlimaGrid fixed;
    fixed.SetCell(2, 35, "1,0");
    // The registry hands back the same window, now bound to the other grid, which is why the old f
    // and t still serve below. Editable was not set on fixed, hence the locked cells and actions.
    registry().create(names::kSonnenDaten, nullptr, {{names::kArgGrid, QVariant::fromValue(&fixed)}});
    EXPECT_EQ(t->item(35, 2)->text(), "1,0");
    EXPECT_FALSE(t->item(35, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(f->actOeffnen->isEnabled());
    EXPECT_FALSE(f->actEinfuegen->isEnabled());
    EXPECT_TRUE(f->actKopieren->isEnabled());
}

TEST(Klimadaten, StandardOkAndTheOutsideColumn)
{
    Hooks hooks;
    auto p = record("ProjektTabelle");
    p->edit();
    p->fieldByName("Ti1").setAsFloat(18);
    p->fieldByName("UseTa").setAsBoolean(true);
    p->post();
    TKlimaGrid klima;
    // Row 35 gets m - 2 followed by ",5": January "-1,5", February "0,5", December "10,5".
    for (int m = 1; m <= 12; ++m)
        klima.SetCell(TKlimaGrid::MonthColumn(m), 35, QString::number(m - 2) + ",5");
    // The test owns this dialog. It is declared after the record and the grid it points to, so it
    // is destroyed before them.
    std::unique_ptr<TfrmKlimadaten> d(registry().createAs<TfrmKlimadaten>(
        names::kKlimadaten, nullptr, {{names::kArgTable, QVariant::fromValue(p.get())}, {names::kArgGrid, QVariant::fromValue(&klima)}}));
    ASSERT_TRUE(d);
    d->show();
    EXPECT_EQ(d->grdMonate->item(0, 0)->text(), "18,0");
    EXPECT_FALSE(d->grdMonate->item(0, 2)->flags() & Qt::ItemIsEditable);
    // UseTa started as true, so this click switches it off and unlocks the outside column. The
    // last check of the test finds the false in the record.
    d->cbUseTa->click();
    EXPECT_TRUE(d->grdMonate->item(0, 2)->flags() & Qt::ItemIsEditable);

    hooks.yes = false;
    d->btnStandard->click();
    EXPECT_EQ(d->grdMonate->item(0, 0)->text(), "18,0");
    hooks.yes = true;
    // January's temperature is valid, yet its row must stay at 18,0: one unreadable month stops
    // the whole action before anything is filled in.
    klima.SetCell(TKlimaGrid::MonthColumn(7), 35, "warm");
    d->btnStandard->click(); // a temperature that is no number changes nothing
    EXPECT_EQ(d->grdMonate->item(0, 0)->text(), "18,0");
    ASSERT_EQ(hooks.errors.size(), 1);
    EXPECT_TRUE(hooks.errors[0].contains("Juli"));
    klima.SetCell(TKlimaGrid::MonthColumn(7), 35, "20,0");
    d->btnStandard->click();
    EXPECT_EQ(d->grdMonate->item(0, 0)->text(), "20,0");
    EXPECT_EQ(d->grdMonate->item(0, 1)->text(), "0,60");
    EXPECT_EQ(d->grdMonate->item(0, 2)->text(), "-1,5");
    // Table rows count months from zero, so row 6 is July with the corrected "20,0" and row 11 is
    // December.
    EXPECT_EQ(d->grdMonate->item(6, 2)->text(), "20,0");
    EXPECT_EQ(d->grdMonate->item(11, 3)->text(), "0,80");

    d->btnOK->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    p->post();
    EXPECT_DOUBLE_EQ(p->fieldByName("Ti1").asFloat(), 20);
    EXPECT_DOUBLE_EQ(p->fieldByName("Ta1").asFloat(), -1.5);
    EXPECT_DOUBLE_EQ(p->fieldByName("RelFa12").asFloat(), 0.8);
    EXPECT_FALSE(p->fieldByName("UseTa").asBoolean());
}

TEST(Karte, ModesButtonsMissingPicturesAndPrint)
{
    Hooks hooks;
    wbtest::TempDir dir;
    QDir().mkpath(dir.file("BMP"));
    auto picture = [&](const char* name, QColor colour, bool alpha) {
        QImage img(40, 30, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        img.fill(colour);
        // The format is given explicitly because Qt cannot write GIF. brd.gif thus holds PNG data,
        // and loading it depends on the content being recognised rather than the suffix.
        ASSERT_TRUE(img.save(dir.file(name), "PNG"));
    };
    picture("BMP/brd.gif", Qt::white, false);
    // Both overlays are fully opaque, so a composed pixel shows the pure overlay colour: red from
    // klima4 on opening, blue from klima3 after the mode button.
    picture("BMP/klima4.png", QColor(255, 0, 0, 255), true);
    picture("BMP/klima3.png", QColor(0, 0, 255, 255), true);
    TfrmKarte k(nullptr, dir.path());
    k.show();
    EXPECT_TRUE(hooks.errors.isEmpty());
    EXPECT_TRUE(k.btnUebersicht->isChecked());
    EXPECT_EQ(k.composed().pixelColor(5, 5), QColor(Qt::red));
    k.btnModus->click();
    EXPECT_EQ(k.composed().pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(k.composed().format(), QImage::Format_RGB888);
    k.btnDetail->click();
    EXPECT_FALSE(k.btnUebersicht->isChecked());
    EXPECT_EQ(k.imgKarte->size(), QSize(40, 30));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.file("karte.pdf"));
    // Called directly because the print hook answers false. PDF output needs no installed printer.
    k.printTo(printer);
    EXPECT_GT(QFileInfo(dir.file("karte.pdf")).size(), 500);

    // an overlay missing beside the map: the window says which
    wbtest::TempDir half;
    QDir().mkpath(half.file("BMP"));
    {
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::white);
        ASSERT_TRUE(img.save(half.file("BMP/brd.gif"), "PNG"));
    }
    TfrmKarte partial(nullptr, half.path());
    partial.show();
    // klima3.png is absent as well, but only the overlay of the opening mode is reported, so
    // exactly one error is expected.
    ASSERT_EQ(hooks.errors.size(), 1);
    EXPECT_TRUE(hooks.errors[0].contains("BMP/klima4.png"));

    // no map supplied: a notice as for the other functions not there, in German, no file names;
    // opened from a button it is not shown at all
    QStringList notices;
    dialogHooks().notice = [&](QWidget*, const QString& t) { notices << t; };
    wbtest::TempDir none;
    TfrmKarte empty(nullptr, none.path());
    // exec must return by itself; if it opened the window, the test would wait for a user.
    EXPECT_EQ(empty.exec(), int(QDialog::Rejected));
    EXPECT_FALSE(empty.isVisible());
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0], QStringLiteral("Die Karte der Klimaregionen ist nicht verfügbar. Ihre Bilder werden nicht mitgeliefert."));
    // Still the single error from the partial window: the empty folder adds a notice, not an
    // error.
    EXPECT_EQ(hooks.errors.size(), 1) << "no file names";
    EXPECT_TRUE(empty.composed().isNull());
}

TEST(Monat, FillCopiesAlongTheFocusedRowAndIANSwitchesTheUnit)
{
    auto zones = record("ZonenTabelle");
    std::unique_ptr<TfrmMonat> d(registry().createAs<TfrmMonat>(names::kMonat, nullptr, {{names::kArgTable, QVariant::fromValue(zones.get())}}));
    ASSERT_TRUE(d);
    d->show();
    QLineEdit* t3 = d->input(103);
    ASSERT_TRUE(t3);
    // Filling takes its source from the focused input. click() called from code does not move the
    // focus, so t3 remains the source and still has it afterwards.
    t3->setFocus();
    t3->setText("20");
    d->btnFuellen->click();
    EXPECT_EQ(d->focusWidget(), t3);
    zones->post();
    for (int m = 1; m <= 12; ++m) {
        EXPECT_DOUBLE_EQ(zones->fieldByName(QStringLiteral("T%1").arg(m)).asFloat(), 20) << m;
        EXPECT_TRUE(zones->fieldByName(QStringLiteral("I%1").arg(m)).isNull());
        EXPECT_TRUE(zones->fieldByName(QStringLiteral("L%1").arg(m)).isNull());
    }
    EXPECT_EQ(d->lblEinheit->text(), "[W]");
    d->cbIAN->click();
    EXPECT_EQ(d->lblEinheit->text(), "[W/m²]");
    // Read without another post: the checkbox writes to the record as soon as it is clicked.
    EXPECT_TRUE(zones->fieldByName("IAN").asBoolean());
}
