// The DIN V 18599 windows offscreen: a new project, the settings tree, editing, calculating with
// the fixture house's plant rows, saving and reopening, the main-window binding.
#include "window18599/forms/TfrmProjekt18599.h"
#include "window18599/forms/StateApplier.h"
#include "window18599/technik/TechnikPage18599.h"
#include "window18599/dialogsui/WizardDialog.h"
#include "window18599/dialogsui/DetailsDialog.h"
#include "shell/base/Exceptions.h"
#include "shell/base/ResourcePaths.h"
#include "shell/data/CsvStream.h"
#include "support/ShippedTable.h"

#include "window18599/calcwg/CalcFixture.h"
#include "window18599/forms/HouseInWindow.h"

#include "project/dialogsui/InfoDialogs.h"
#include "project/forms/ProjectHost.h"
#include "project/services/ProjectServices.h"
#include "shell/app/MessageBoxes.h"
#include "shell/data/Schema.h"
#include "shell/dataui/TableModel.h"
#include "shell/core/FormNames.h"
#include "shell/core/FormRegistry.h"
#include "support/ChildRun.h"
#include "support/TempDir.h"
#include "support/WindowFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QTableView>
#include <QHeaderView>
#include <QPushButton>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "kernel18599/model/KernelXml.h"
#include "kernel18599/support/KernelBuilder.h"
#include "support/ReadableWidgets.h"
#include <gtest/gtest.h>

using namespace wb::window18599;
using wb::shell::MemTable;
using O = TConfig18599;
using wbtest::window18599::copyRows;
using wbtest::window18599::enterHouse;

namespace {

// Each test creates one before its windows, so the hooks and the kernel rig are still there while
// a window is being destroyed. The hooks are static functions of the window class and serve every
// window at once, so a second Env alive at the same time would take over the answers of the first.
struct Env : wbtest::WindowFrame {
    QStringList questions;
    // The value the mode-change question returns: 1 confirms the change of mode and 2 declines it.
    // A test may change it between two clicks, because the hook reads it at the moment of the
    // question.
    int modusAnswer = 1;
    int modusAsked = 0;
    QString lastMemo;
    wbtest::calcwg::KernelRig rig;
    // Puts lambdas in place of the dialogs that would otherwise wait for a user. They capture
    // this, so they may be called only while this object exists.
    Env()
    {
        TfrmProjekt18599::questionAnswer() = [this](const QString& q) {
            questions << q;
            return true;
        };
        // The memo text is copied out during the call, so a test can check it after the window has
        // finished with the dialog.
        TfrmProjekt18599::modusChangeAnswer() = [this](wb::project::TfrmModusChange& d) {
            ++modusAsked;
            lastMemo = d.Memo->toPlainText();
            return modusAnswer;
        };
        // Hands out the address of the rig's objects without giving away ownership. A window that
        // calculates therefore depends on this Env still existing.
        TfrmProjekt18599::kernelSource() = [this] { return &rig.objects; };
    }
    // Clears the three hooks set by the constructor, so that no later test calls into a destroyed
    // Env. Other hooks a test sets, such as newVariantAnswer or dialogRun, are not cleared here;
    // the test has to reset them itself.
    ~Env()
    {
        TfrmProjekt18599::questionAnswer() = nullptr;
        TfrmProjekt18599::modusChangeAnswer() = nullptr;
        TfrmProjekt18599::kernelSource() = nullptr;
    }
};

// Kind 2 makes the non-residential window and any other number the residential one. Create can
// return null, for instance for a file that cannot be read; the cast keeps null as null, so
// callers test the pointer before using it. The returned pointer owns the window and deletes it at
// the end of its scope.
std::unique_ptr<TfrmProjekt18599> window(int kind, const QString& file = QString())
{
    wb::project::TProjektClass* w = kind == 2 ? TfrmProjekt2::Create(nullptr, file, QString(), false)
                                              : TfrmProjekt3::Create(nullptr, file, QString(), false);
    return std::unique_ptr<TfrmProjekt18599>(static_cast<TfrmProjekt18599*>(w));
}

// The fixture house entered into a non-residential window, its zone 4 on the group-office
// profile; the type table is the window's and must outlive it.
void enterOffice(TfrmProjekt18599& w, wbtest::calcwg::Project& house, std::unique_ptr<MemTable>& types)
{
    enterHouse(w, house);
    // The economy part gets only a raw pointer to this table, so ownership goes to the caller
    // through the reference parameter. The table is opened before it is handed over.
    types = MemTable::create(QStringLiteral("NWGTypTabelle"));
    types->open();
    w.Economy().SetNWGTypTabelle(types.get());
    MemTable& z = *w.VariantTables(0)->ZonenTabelle;
    // A failed ASSERT leaves only this helper and not the test that called it. Callers therefore
    // wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on with a zone that has no
    // profile.
    ASSERT_TRUE(z.locate(QStringLiteral("ID"), 4));
    z.edit();
    z.fieldByName(QStringLiteral("UserProfile")).setValue(QStringLiteral("n02_GroupOffice"));
    z.post();
}

} // namespace

TEST(Window18599, NewResidentialProject)
{
    Env env;
    auto w = window(3);
    // The texts of the message boxes collected by the frame are printed on failure, since a window
    // that could not be made leaves its reason there.
    ASSERT_TRUE(w) << env.boxes.join('\n').toStdString();
    EXPECT_FALSE(w->OpenFailed);
    EXPECT_FALSE(w->model().Modified());
    EXPECT_EQ(w->model().ProjectKind, 3);
    EXPECT_EQ(w->model().Tables().VariantenTabelle->recordCount(), 30);
    MemTable& z = *w->VariantTables(0)->ZonenTabelle;
    // A new residential project starts with exactly one zone. This is an ASSERT because the next
    // lines read the fields of that record.
    ASSERT_EQ(z.recordCount(), 1);
    z.first();
    EXPECT_EQ(z.fieldByName("ID").asInteger(), 5);
    EXPECT_EQ(z.fieldByName("Bezeichnung").asString(), QStringLiteral("Wohnbereich"));
    EXPECT_TRUE(z.fieldByName("NAMode").asBoolean());
    EXPECT_EQ(w->model().Tables().ProjektTabelle->fieldByName("Klima").asString(), QStringLiteral("Referenzklima EnEV 2014"));
    EXPECT_EQ(w->PlantFilterPrefix, QStringLiteral("bForWG=1 and "));
    // the settings record of the default tree
    EXPECT_EQ(w->FileState.Config.bytes().toHex(), newConfig18599(3).bytes().toHex());
    // every page of the kind with its fields
    QStringList pages;
    // The object names of the notebook's own tabs are collected, to be compared below with the
    // table of pages that belongs to the kind.
    for (int i = 0; i < w->ProjektNotebook->count(); ++i)
        pages << w->ProjektNotebook->widget(i)->objectName();
    EXPECT_FALSE(pages.contains("TPRaeume"));
    EXPECT_FALSE(pages.contains("TPBeleuchtung"));
    // The page table also holds rows that are not tabs of the main notebook. A row with tag 12
    // must be found among the notebook's pages, one with tag 13 must not, and control() has to
    // find both by name.
    for (const TPageRow18599& p : pageRows18599(3)) {
        // tags 13 and 14 are the construction tabs of "Bauteile" and "Fenster"
        EXPECT_EQ(pages.contains(QString::fromLatin1(p.Name)), p.Tag <= 12) << p.Name;
        EXPECT_NE(w->control(QString::fromLatin1(p.Name)), nullptr) << p.Name;
        for (const auto& f : p.Fields)
            EXPECT_NE(w->control(f.name), nullptr) << f.name.toStdString();
        for (const auto& [name, kind] : p.Extras)
            EXPECT_NE(w->control(QString::fromLatin1(name)), nullptr) << name;
    }
    // A second window of the other kind is opened while the first still exists, which also shows
    // that the filter prefix and the settings tree belong to the window and are not shared between
    // the kinds.
    auto w2 = window(2);
    ASSERT_TRUE(w2);
    EXPECT_EQ(w2->PlantFilterPrefix, QStringLiteral("bForNWG=1 and "));
    EXPECT_NE(w2->control("TPRaeume"), nullptr);
    EXPECT_EQ(w2->ConfigTree.count(), int(configTreeRows18599(2).size()));
}

TEST(Window18599, SettingsTreeThroughTheWindow)
{
    Env env;
    auto w = window(3);
    ASSERT_TRUE(w);
    const int before = w->CalculationCount;
    // a plain check item: modified, applied and calculated without a question
    w->ConfigTree.setChecked(32, true);
    // setChecked only moves the mark, and the handler is called by hand as a click would do. If
    // setting the mark already ran the handler, the count below would be before + 2 instead of
    // before + 1.
    w->ConfigItemChange(32);
    EXPECT_TRUE(w->model().Modified());
    EXPECT_EQ(env.modusAsked, 0);
    EXPECT_TRUE(w->FileState.Config.flag(O::oGrundwasser));
    EXPECT_EQ(w->CalculationCount, before + 1);
    // KfW in mode 1: asked with the KfW memo; declined keeps mode 1 and ticks 11 again
    env.modusAnswer = 2;
    w->ConfigTree.setChecked(16, true);
    w->ConfigItemChange(16);
    // The counter shows that the question came once for this click; the plain item 32 above left
    // it at 0.
    EXPECT_EQ(env.modusAsked, 1);
    EXPECT_TRUE(env.lastMemo.contains(QStringLiteral("KfW-Effizienzhäuser")));
    EXPECT_EQ(w->model().Tables().ProjektTabelle->fieldByName("Modus").asInteger(), 1);
    // Declining has to undo the visible mark as well as leave the record alone. Otherwise the tree
    // would show item 16 while the project still calculates in mode 1.
    EXPECT_TRUE(w->ConfigTree.checked(11));
    // confirmed: mode 6, the KfW items enabled
    env.modusAnswer = 1;
    // Item 16 is ticked again because the declined question gave the mark back to item 11.
    w->ConfigTree.setChecked(16, true);
    w->ConfigItemChange(16);
    EXPECT_EQ(w->model().Tables().ProjektTabelle->fieldByName("Modus").asInteger(), 6);
    EXPECT_TRUE(w->ConfigTree.enabled(17));
    // the free calculation enables the climate selection and the wind coefficients
    w->ConfigTree.setChecked(15, true);
    // The change now starts from mode 6, not from the mode of a new project, so the step from one
    // special mode to another is covered too.
    w->ConfigItemChange(15);
    EXPECT_EQ(w->model().Tables().ProjektTabelle->fieldByName("Modus").asInteger(), 3);
    EXPECT_TRUE(w->control("dbedtEwind")->isEnabled());
    // a synchronisation button stores SyncModus; showing the record back fires nothing
    w->rbSync3->setChecked(true);
    // Here the button itself does the work: checking it fires its signal and the new value arrives
    // in the settings record without a handler being called by the test.
    EXPECT_EQ(w->FileState.Config.SyncModus(), 3);
    // Written straight into the record, past the buttons, so record and display disagree on
    // purpose: the record says 1 and the button still shows 3.
    w->FileState.Config.setSyncModus(1);
    // The count is needed because SyncModus alone could not tell the difference: if
    // ShowConfigItems fired the handler of rbSync1, the handler would store 1 again. An extra
    // calculation would give it away.
    const int calcs = w->CalculationCount;
    w->ShowConfigItems();
    EXPECT_TRUE(w->rbSync1->isChecked());
    EXPECT_EQ(w->FileState.Config.SyncModus(), 1);
    EXPECT_EQ(w->CalculationCount, calcs);
}

// The window's save onto a nearly full disk (a child whose files cannot grow past half the
// project): the file keeps the last saved project, the ".bak" the one before, and the message
// says why in German.
TEST(Window18599, SaveOntoAFullDiskKeepsTheSavedProjectAndSaysWhy)
{
    Env env;
    const QString file = env.dir.file("voll.prj");
    // Gives an empty array when the file cannot be opened, so a missing ".bak" is caught by the
    // check for emptiness below and cannot pass as equal to another missing file.
    const auto bytes = [](const QString& f) {
        QFile in(f);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    };
    auto w = window(3);
    ASSERT_TRUE(w);
    w->model().FileName = file;
    // Two saves are needed to get both files: the first writes "voll.prj", and the second has a
    // previous file to keep as "voll.bak".
    w->SaveProject();
    w->SetModified(true);
    w->SaveProject();
    // Both contents are read before the failing save, as the reference for the comparison at the
    // end.
    const QByteArray saved = bytes(file), bak = bytes(env.dir.file("voll.bak"));
    ASSERT_FALSE(bak.isEmpty());
    w->SetModified(true);
    // The limit follows the size of the project, so it stays too small however the format grows: a
    // file of 10001 bytes gives a limit of 5000. The lambda reports by its return value, because
    // what it does in the child's memory does not reach the test.
    const std::string said = wbtest::underFileSizeLimit(rlim_t(saved.size() / 2), [&]() -> std::string {
        try {
            w->SaveProject();
            // Reached only if the save went through without an exception. The text then differs
            // from the expected message and the comparison below fails.
            return "gespeichert";
        } catch (const wb::EWarmbauException& e) {
            return e.message().toStdString();
        }
    });
    EXPECT_EQ(said, "Die Datei \"" + file.toStdString()
                        + "\" kann nicht gespeichert werden: Die Datei ist größer, als das System für eine Datei erlaubt. "
                          "Die bisherige Datei bleibt erhalten.");
    EXPECT_EQ(bytes(file), saved);
    EXPECT_EQ(bytes(env.dir.file("voll.bak")), bak);
    // Lists every file beginning with "voll", so a half-written temporary file with that start
    // would show up as a third entry. The names come sorted, which puts ".bak" before ".prj".
    EXPECT_EQ(QDir(env.dir.path()).entryList({"voll*"}, QDir::Files), (QStringList{"voll.bak", "voll.prj"}));
}

TEST(Window18599, EditCalculateSaveAndReopen)
{
    Env env;
    // The house is declared outside the block because its row counts are compared again after the
    // first window has gone and the file has been reopened.
    wbtest::calcwg::Project house;
    const QString file = env.dir.file("Haus.prj");
    double qp = 0;
    {
        // The block ends the life of this window before the file is opened again, so what the
        // second window shows can only come from the file.
        auto w = window(3);
        ASSERT_TRUE(w);
        enterHouse(*w, house);
        // The components are calculated before the variant, an order the other tests with the
        // fixture house keep as well.
        w->CalcBauteile(0);
        w->CalculateVariant(0, 0);
        // An ASSERT with the kernel's error and the message log, as the energy value read next
        // means nothing after a failed calculation.
        ASSERT_TRUE(w->LastOutcome.Ok) << w->LastOutcome.Error.toStdString() << w->Messages.join('\n').toStdString();
        qp = w->Economy().VarErgebnis[0].Qp;
        EXPECT_GT(qp, 0);
        // an edit through the bound control of the zone page
        MemTable& z = *w->VariantTables(0)->ZonenTabelle;
        // The bound edit writes to the current record, so the zone is made current before its page
        // is opened. It is the house's zone with ID 4, which is looked up by that ID after
        // reopening.
        z.first();
        w->PageSelectPMClick(3);
        auto* name = qobject_cast<QLineEdit*>(w->control("dbedtZonen"));
        ASSERT_TRUE(name);
        // QLineEdit::setText does not emit editingFinished, so the signal is sent by hand to make
        // the binding take the text.
        name->setText(QStringLiteral("Haus"));
        emit name->editingFinished();
        w->PageSelectPMClick(0); // leaving the page posts
        // Browse state shows that the edit was really posted. In edit state the new name could be
        // read as well, but it would still be pending.
        EXPECT_EQ(z.state(), wb::shell::DataSetState::Browse);
        EXPECT_EQ(z.fieldByName("Bezeichnung").asString(), QStringLiteral("Haus"));
        w->ConfigTree.setChecked(23, true);
        w->ConfigItemChange(23);
        // Item 23 stores building type 3 in the extension field. Until the project is reopened the
        // mark stays on item 5; after reopening, item 8 is the one shown.
        EXPECT_EQ(w->FileState.Config.int32(O::oGebaeudeTyp), 3);
        EXPECT_TRUE(w->ConfigTree.checked(5)); // the mark is not moved
        w->model().FileName = file;
        w->SaveProject();
        EXPECT_FALSE(w->model().Modified());
    }
    ASSERT_TRUE(QFileInfo::exists(file));
    auto r = window(3, file);
    ASSERT_TRUE(r) << env.boxes.join('\n').toStdString();
    // Opening also runs a calculation, and that must not count as a change by the user.
    EXPECT_FALSE(r->model().Modified());
    MemTable& z = *r->VariantTables(0)->ZonenTabelle;
    // The search by ID 4 proves that the house's zone came back from the file: the zone of a new
    // residential project has ID 5, so a window that had ignored the file would fail here.
    ASSERT_TRUE(z.locate("ID", 4));
    EXPECT_EQ(z.fieldByName("Bezeichnung").asString(), QStringLiteral("Haus"));
    EXPECT_EQ(r->VariantTables(0)->EnergieTabelle->recordCount(), house.model.VariantTables(0)->EnergieTabelle->recordCount());
    // after reopening the tree shows the extension's building type
    EXPECT_TRUE(r->ConfigTree.checked(8));
    EXPECT_TRUE(r->ConfigTree.checked(23));
    // the opened project is calculated again
    EXPECT_TRUE(r->LastOutcome.Ok) << r->LastOutcome.Error.toStdString();
    EXPECT_GT(r->Economy().VarErgebnis[0].Qp, 0);
    // a second save of the reopened file keeps its ".bak"
    r->SetModified(true);
    // The modified mark is set first, as in the other tests that save twice, so that the save has
    // a change to write. Either way of naming the backup is accepted: the extension added to the
    // full name or put in its place.
    r->SaveProject();
    EXPECT_TRUE(QFileInfo::exists(file + ".bak") || QFileInfo::exists(env.dir.file("Haus.bak")));
}

// The user's column layout of a grid and of the zone tree is kept in the project file: hidden and
// moved columns and widths come back on reopening; a layout stream the grids cannot read (another
// program's) leaves them as they are.
TEST(Window18599, GridLayoutsAreKeptInTheProject)
{
    Env env;
    const QString file = env.dir.file("Layout.prj");
    // The grid is found by its object name, which must therefore stay the same in the window. If
    // it is missing the result is null, and the tests below stop there.
    const auto grid = [](TfrmProjekt18599& w) { return w.findChild<QTableView*>(QStringLiteral("gridFlaechenDBTableView1")); };
    // Looks the column up by its field name, so the test does not depend on the order of the
    // fields. What it returns is the model's column, the logical index of the header and not the
    // place on the screen.
    const auto column = [](QTableView& v, const char* field) {
        return qobject_cast<wb::shell::TableModel*>(v.model())->columnOfField(QString::fromUtf8(field));
    };
    {
        auto w = window(2);
        ASSERT_TRUE(w);
        QTableView* v = grid(*w);
        ASSERT_TRUE(v && v->model()->columnCount() > 0);
        v->setColumnHidden(column(*v, "Ausrichtung"), true);
        QHeaderView* h = v->horizontalHeader();
        // moveSection works with visual positions, so the logical column is first converted with
        // visualIndex. resizeSection and setColumnHidden take the logical index directly, also
        // after the move.
        h->moveSection(h->visualIndex(column(*v, "Flaeche")), 0);
        // 233 here and 177 for the tree are arbitrary widths, chosen so that a default width is
        // unlikely to match them by chance after reopening.
        h->resizeSection(column(*v, "Bauteilname"), 233);
        auto* tree = w->findChild<QTreeWidget*>(QStringLiteral("cxTreeListZonen"));
        ASSERT_TRUE(tree);
        tree->header()->resizeSection(0, 177);
        w->model().FileName = file;
        w->SaveProject();
    }
    {
        auto r = window(2, file);
        ASSERT_TRUE(r) << env.boxes.join('\n').toStdString();
        QTableView* v = grid(*r);
        ASSERT_TRUE(v && v->model()->columnCount() > 0);
        EXPECT_TRUE(v->isColumnHidden(column(*v, "Ausrichtung")));
        // The counter-check to the hidden column: a layout that hid every column would pass the
        // line above but fail here.
        EXPECT_FALSE(v->isColumnHidden(column(*v, "Neigung")));
        EXPECT_EQ(v->horizontalHeader()->visualIndex(column(*v, "Flaeche")), 0);
        EXPECT_EQ(v->horizontalHeader()->sectionSize(column(*v, "Bauteilname")), 233);
        EXPECT_EQ(r->findChild<QTreeWidget*>(QStringLiteral("cxTreeListZonen"))->header()->sectionSize(0), 177);
        // another program's layout bytes in the streams
        for (const char* stream : {"FLAECHENGRID", "ZONETREE"})
            r->FileState.Layouts[QString::fromLatin1(stream)] = QByteArray("<?xml version=\"1.0\"?><Layout/>");
        // The layouts are read again inside the open window. The grid still has the restored width
        // of 233, so any reset caused by the foreign bytes would be visible.
        r->restoreLayouts();
        EXPECT_EQ(v->horizontalHeader()->sectionSize(column(*v, "Bauteilname")), 233) << "the grid stays as it was";
        // a head state in Qt's own format with a count it cannot hold (Qt reserved 7.7 GB for it)
        r->FileState.Layouts[QStringLiteral("ZONETREE")] = QByteArray::fromHex("000000ff000000000000000300000016004100750073007220690063006800742a75006e00670000005a0000000000120055006e00620065006b0061006e006e00740000000a04");
        // This time only the tree's stream was replaced. Its first column must still have the 177
        // set before the project was saved, which also covers the foreign bytes of the restore
        // before.
        r->restoreLayouts();
        EXPECT_EQ(r->findChild<QTreeWidget*>(QStringLiteral("cxTreeListZonen"))->header()->sectionSize(0), 177) << "the tree stays as it was";
    }
}

TEST(Window18599, UnreadableFileDiscardsTheWindow)
{
    Env env;
    const QString file = env.dir.file("kaputt.prj");
    {
        // The inner block closes the file before the window opens it, so the text is surely
        // written out.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kein Projekt");
    }
    auto w = window(3, file);
    EXPECT_FALSE(w);
    // A null window alone would leave the user without an explanation, so at least one message box
    // is required too.
    EXPECT_FALSE(env.boxes.isEmpty());
}

TEST(Window18599, BindingFollowsTheActiveWindow)
{
    Env env;
    auto a = window(3);
    auto b = window(2);
    ASSERT_TRUE(a && b);
    // Activation is passed on by hand, since the windows do not sit in a main window here. The
    // state of the menu items depends on it.
    a->WMMDIActivate(true);
    // ItemState answers with a letter: 'E' for an item that can be used, 'D' for one that cannot.
    // Saving is 'E' in the active window and becomes 'D' for the same window once it is
    // deactivated.
    EXPECT_EQ(a->ItemState("btnPSave"), 'E');
    EXPECT_EQ(a->ItemState("mmProjekt7"), 'D'); // "Be&leuchtung" of a residential window
    EXPECT_EQ(a->ItemState("mmProjekt13"), 'D');
    EXPECT_EQ(a->ItemState("mmISBImport"), 'D');
    EXPECT_TRUE(a->HandlesCommand("mmPrjZonen"));
    EXPECT_FALSE(a->HandlesCommand("mmPrjBeleuchtung"));
    // The command has to end on the zone page of the notebook; 3 is also the number with which
    // PageSelectPMClick opens that page in other tests.
    a->RunCommand("mmPrjZonen", 3);
    EXPECT_EQ(a->ProjektNotebook->currentWidget()->objectName(), QStringLiteral("TPZonen"));
    // only the grids of the visible page are attached
    EXPECT_TRUE(a->control("GridZonenDBTableView1")->property("wbAttached").toBool());
    EXPECT_FALSE(a->control("GridFensterDBTableView1")->property("wbAttached").toBool());
    // The old window is deactivated before the new one is activated, so at no moment do two
    // windows count as active.
    a->WMMDIActivate(false);
    b->WMMDIActivate(true);
    EXPECT_EQ(a->ItemState("btnPSave"), 'D');
    EXPECT_FALSE(a->Active());
    EXPECT_TRUE(b->Active());
    EXPECT_EQ(b->ItemState("mmISBImport"), 'D');
    EXPECT_TRUE(b->HandlesCommand("mmPrjBeleuchtung"));
    EXPECT_TRUE(b->HandlesCommand("mmPrjRaeume"));
    // exports without a format here show the notice; imports are refused while variants exist
    env.boxes.clear();
    b->RunCommand("mmExpNKT", 0);
    // An ASSERT on the size, because first() on an empty list is not allowed.
    ASSERT_EQ(env.boxes.size(), 1);
    EXPECT_TRUE(env.boxes.first().startsWith(QStringLiteral("Hinweis")));
    TfrmProjekt18599::newVariantAnswer() = [] {
        return std::optional<wb::project::TNewVariantAnswer>({QStringLiteral("V1"), 0, QStringLiteral("V1"), {}, {}});
    };
    // The variant is made just to bring about the refusal: with it present, the import must end in
    // an error box instead of starting.
    b->RunCommand("mmVarNeu", 0);
    TfrmProjekt18599::newVariantAnswer() = nullptr;
    // The boxes are emptied after the variant was made, so the one counted next belongs to the
    // import.
    env.boxes.clear();
    b->RunCommand("mmImpPlanora", 0);
    ASSERT_EQ(env.boxes.size(), 1);
    EXPECT_TRUE(env.boxes.first().startsWith(QStringLiteral("Fehler"))) << env.boxes.first().toStdString();
}

TEST(Window18599, VariantCommandsThroughTheWindow)
{
    Env env;
    // Both kinds go through the same steps with a new window each, so the variant numbers begin at
    // 1 again in the second round.
    for (int kind : {3, 2}) {
        auto w = window(kind);
        ASSERT_TRUE(w) << kind;
        wb::project::TProjectModel& m = w->model();
        TfrmProjekt18599::newVariantAnswer() = [] {
            return std::optional<wb::project::TNewVariantAnswer>({QStringLiteral("Dämmung"), 0, QStringLiteral("Dämmung"), {}, {}});
        };
        w->RunCommand("mmVarNeu", 0);
        // Number 0 is the master data, so the first variant made by the user gets 1 and becomes
        // the current one at once.
        const int v1 = w->CurrentVariant();
        EXPECT_EQ(v1, 1) << kind;
        ASSERT_NE(w->VariantTables(v1), nullptr);
        // A new variant starts with as many zones as the master data. The two table sets are
        // separate, so later edits in one do not show in the other.
        EXPECT_EQ(w->VariantTables(v1)->ZonenTabelle->recordCount(), w->VariantTables(0)->ZonenTabelle->recordCount());
        EXPECT_TRUE(w->windowTitle().contains(QStringLiteral("Dämmung"))) << w->windowTitle().toStdString();
        TfrmProjekt18599::newVariantAnswer() = [] {
            return std::optional<wb::project::TNewVariantAnswer>({QStringLiteral("Fenster"), 0, QStringLiteral("Fenster"), {}, {}});
        };
        w->RunCommand("mmVarNeu", 0);
        EXPECT_EQ(w->CurrentVariant(), 2);
        // combined from both: KombiBit of variants 1 and 2
        TfrmProjekt18599::combineAnswer() = [] {
            wb::project::TCombineAnswer a;
            // The variants are named by their numbers, not by their place in a list: 1 is
            // "Dämmung" and 2 is "Fenster".
            a.Ticked = {1, 2};
            a.Name = a.ReportName = QStringLiteral("Beides");
            return std::optional<wb::project::TCombineAnswer>(a);
        };
        w->RunCommand("mmVarKombination", 0);
        const int v3 = w->CurrentVariant();
        EXPECT_EQ(v3, 3);
        MemTable& vt = *m.Tables().VariantenTabelle;
        ASSERT_TRUE(vt.locate("Nr", v3));
        // One bit is set for each variant contained, at the position of its number: 2 for variant
        // 1 and 4 for variant 2 give 6. Bit 0 stays clear, as 0 is the master data.
        EXPECT_EQ(vt.fieldByName("KombiBit").asInteger(), (1 << 1) | (1 << 2));
        // back to the master data, then variant 1 by the open command
        w->RunCommand("btnStammEin", 0);
        EXPECT_EQ(w->CurrentVariant(), 0);
        TfrmProjekt18599::openVariantAnswer() = [] { return 1; };
        w->RunCommand("btnVarEin", 0);
        EXPECT_EQ(w->CurrentVariant(), 1);
        // saved as a project of its own: opens as master data
        const QString file = env.dir.file(QStringLiteral("Variante%1.prj").arg(kind));
        w->VarSaveAsClick(file);
        {
            // Opened in a block of its own, so that this second window is gone before the test
            // goes on with the first.
            auto saved = window(kind, file);
            ASSERT_TRUE(saved) << env.boxes.join('\n').toStdString();
            EXPECT_FALSE(saved->model().HasVariants());
        }
        // the recommendations: "Beides" first, "Dämmung" as letter A, which it contains
        auto* tipp1 = qobject_cast<QComboBox*>(w->control("dbcbTipp1"));
        auto* tippA = qobject_cast<QComboBox*>(w->control("dbcbTippA"));
        ASSERT_TRUE(tipp1 && tippA);
        EXPECT_EQ(tipp1->itemText(0), QStringLiteral("(keine)"));
        // Four entries: "(keine)" and the three variants "Dämmung", "Fenster" and "Beides".
        EXPECT_EQ(tipp1->count(), 4);
        tipp1->setCurrentText(QStringLiteral("Beides"));
        // The handler is called by hand after the text was set. Its argument says which box
        // changed: 0 for the first recommendation and 2 for the letter A.
        w->VarTippChange(0);
        tippA->setCurrentText(QStringLiteral("Dämmung"));
        w->VarTippChange(2);
        MemTable& p = *m.Tables().ProjektTabelle;
        EXPECT_EQ(p.fieldByName("VTipp1").asString(), QStringLiteral("Beides"));
        // The flag is set because the combination holds variant 1: its KombiBit of 6 has the bit 1
        // << 1 in it.
        EXPECT_TRUE(p.fieldByName("Kombi1A").asBoolean());
        // deleted after the question: the master data shown, the entry gone, its recommendation too
        w->RunCommand("mmVarLoeschen", 0);
        // The variant deleted is number 1, "Dämmung", which was opened above and is the current
        // one. Its recommendation must fall back in the record as well as in the box, or the
        // project would refer to a name that no longer exists.
        EXPECT_EQ(p.fieldByName("VTippA").asString(), QStringLiteral("(keine)"));
        EXPECT_EQ(tippA->currentText(), QStringLiteral("(keine)"));
        EXPECT_EQ(w->CurrentVariant(), 0);
        EXPECT_FALSE(m.VExists(1));
        // The Env answers yes to the question, so the deletion goes on. The question is checked
        // for the name, so that the user can see which variant is about to go.
        EXPECT_TRUE(env.questions.last().contains(QStringLiteral("Dämmung")));
        TfrmProjekt18599::newVariantAnswer() = nullptr;
        TfrmProjekt18599::combineAnswer() = nullptr;
        TfrmProjekt18599::openVariantAnswer() = nullptr;
    }
}

TEST(Window18599, CloseQuestion)
{
    Env env;
    const QString file = env.dir.file("Frage.prj");
    auto w = window(3);
    ASSERT_TRUE(w);
    w->model().FileName = file;
    // Without the modified mark there would be no reason for the window to ask.
    w->SetModified(true);
    QString asked;
    TfrmProjekt18599::closeAnswer() = [&asked](const QString& text) {
        asked = text;
        return int(QMessageBox::Cancel);
    };
    // close() returns false when the window refuses the close event, so the same window can be
    // closed again below with another answer.
    EXPECT_FALSE(w->close()); // Cancel keeps the window
    // The question shows the path without its extension, "Frage" and not "Frage.prj".
    EXPECT_EQ(asked, QStringLiteral("Änderungen im Projekt ") + env.dir.file("Frage") + QStringLiteral(" speichern?"));
    TfrmProjekt18599::closeAnswer() = [](const QString&) { return int(QMessageBox::Yes); };
    EXPECT_TRUE(w->close());
    // The project was not on disk before, so the file can only come from the answer Yes.
    EXPECT_TRUE(QFileInfo::exists(file));
    TfrmProjekt18599::closeAnswer() = nullptr;
}

TEST(Window18599, FieldHooksAndTheRecalculationTimer)
{
    Env env;
    wb::shell::Schema schema;
    // Builds a postcode table with the two fields the lookup needs and a single row, so that any
    // code other than "10115" counts as unknown.
    for (const char* n : {"Postleitzahl", "Ortsname"}) {
        wb::shell::FieldDef d;
        d.name = QString::fromLatin1(n);
        d.type = wb::shell::FieldType::String;
        d.size = 80;
        schema.addField(d);
    }
    MemTable codes(schema);
    codes.open();
    codes.append();
    codes.fieldByName("Postleitzahl").setAsString(QStringLiteral("10115"));
    codes.fieldByName("Ortsname").setAsString(QStringLiteral("Berlin"));
    codes.post();
    // The hook gives out the address of a local table. The table is declared before the window and
    // so outlives it, and the hook is cleared at the end of the test, before the table goes.
    TfrmProjekt18599::plzSource() = [&codes] { return &codes; };
    auto w = window(3);
    ASSERT_TRUE(w);
    MemTable& p = *w->model().Tables().ProjektTabelle;
    // Plays a user's typing. setText by itself emits neither textEdited nor editingFinished, so
    // both are sent, in the order in which typing and leaving the field would send them.
    const auto type = [&w](const char* name, const QString& text) {
        auto* e = qobject_cast<QLineEdit*>(w->control(QString::fromLatin1(name)));
        ASSERT_TRUE(e) << name;
        e->setText(text);
        emit e->textEdited(text);
        emit e->editingFinished();
    };
    // the client's postcode fills the town by value but starts no recalculation
    type("dbedtPLZKunde", QStringLiteral("10115"));
    // The town is written into the record as a value of its own: the client's postcode fills BHOrt
    // and the building site's fills Ort.
    EXPECT_EQ(p.fieldByName("BHOrt").asString(), QStringLiteral("Berlin"));
    EXPECT_FALSE(w->ModifiedTimer->isActive());
    EXPECT_TRUE(w->model().Modified());
    // an unknown code of the building site changes nothing and starts nothing; a known one both
    type("dbedtPLZBV", QStringLiteral("99999"));
    EXPECT_FALSE(w->ModifiedTimer->isActive());
    type("dbedtPLZBV", QStringLiteral("10115"));
    EXPECT_EQ(p.fieldByName("Ort").asString(), QStringLiteral("Berlin"));
    EXPECT_TRUE(w->ModifiedTimer->isActive());
    // the timer's run posts and recalculates once for any number of exits
    auto* hg = qobject_cast<QDoubleSpinBox*>(w->control("dbedtHG"));
    ASSERT_TRUE(hg);
    // The timer is already running from the postcode, so this is a second exit before its run. One
    // recalculation must serve both.
    hg->setValue(2.75);
    emit hg->editingFinished();
    EXPECT_NEAR(p.fieldByName("hg").asFloat(), 2.75, 1e-9);
    const int calcs = w->CalculationCount;
    // The timer's handler is called directly, so the test need not wait for the interval. The
    // handler also has to stop the timer, or the same change would be calculated again.
    w->ModifiedTimerTimer();
    EXPECT_EQ(w->CalculationCount, calcs + 1);
    EXPECT_FALSE(w->ModifiedTimer->isActive());
    // The record was still being edited when the timer ran. Browse state shows that it was posted.
    EXPECT_EQ(p.state(), wb::shell::DataSetState::Browse);
    TfrmProjekt18599::plzSource() = nullptr;
}

TEST(Window18599, SummerHeatProtectionDisplay)
{
    Env env;
    auto w = window(3);
    ASSERT_TRUE(w);
    const auto text = [&w](const char* name) {
        QWidget* c = w->control(QString::fromLatin1(name));
        if (auto* l = qobject_cast<QLabel*>(c))
            return l->text();
        if (auto* e = qobject_cast<QLineEdit*>(c))
            return e->text();
        return QStringLiteral("<none>");
    };
    // no rooms: the fields stay as they were
    w->PageSelectPMClick(11);
    EXPECT_EQ(text("edtSONachweis"), QString());
    MemTable& r = *w->VariantTables(0)->RaumTabelle;
    // The row below fills just a few fields, so the required marks are taken off; otherwise the
    // post could be refused for fields that have nothing to do with the display.
    for (int i = 0; i < r.fieldCount(); ++i)
        r.field(i).setRequired(false);
    // The old value is kept and put back afterwards instead of simply being set to false, so the
    // window goes on in the state it was in.
    const bool blocked = w->model().EventsBlocked;
    w->model().EventsBlocked = true;
    // With the table's events off, posting the row does not run the room's rules, and the figures
    // entered here remain as written.
    w->SetTableEvents(r, false);
    r.append();
    r.fieldByName("ID").setAsInteger(700);
    r.fieldByName("Bauteilname").setAsString(QStringLiteral("Kind"));
    r.fieldByName("bUseSimulation").setAsBoolean(true);
    r.fieldByName("OverTempExist").setAsFloat(500);
    r.fieldByName("OverTempMax").setAsFloat(500);
    r.post();
    w->SetTableEvents(r, true);
    w->model().EventsBlocked = blocked;
    // equal over-temperatures meet the proof
    w->PageSelectPMClick(0);
    // Going to page 0 and back makes the page show the new room, since the display was last filled
    // while there was none.
    w->PageSelectPMClick(11);
    EXPECT_EQ(text("lblSoNachweis"), QStringLiteral("Nachweis durch Simulation"));
    EXPECT_EQ(text("edtSvorh"), QStringLiteral("500"));
    EXPECT_EQ(text("edtSONachweis"), QStringLiteral("Nachweis erfüllt"));
    // (the values stand for a simulation's results: written past the room's post rules)
    w->SetTableEvents(r, false);
    // The smallest step over the limit is taken: 500 against 500 is met, 501 against 500 is not.
    // With the events off nothing refreshes the display, so its handler is called by hand.
    r.edit();
    r.fieldByName("OverTempExist").setAsFloat(501);
    r.post();
    w->RaumDataSourceDataChange();
    EXPECT_EQ(text("edtSONachweis"), QStringLiteral("Nachweis nicht erfüllt"));
    // by the solar input values: a room without area is refused into the error label, values emptied
    r.edit();
    r.fieldByName("bUseSimulation").setAsBoolean(false);
    r.post();
    w->SetTableEvents(r, true);
    // The error path ends before the caption of the method is written, so the label still shows
    // the simulation, while the values are emptied so that no old result stands beside the error.
    w->RaumDataSourceDataChange();
    EXPECT_EQ(text("lblSoNachweis"), QStringLiteral("Nachweis durch Simulation")); // not reached
    EXPECT_FALSE(text("lblSoError").isEmpty());
    EXPECT_EQ(text("edtSvorh"), QString());
    EXPECT_EQ(text("edtSONachweis"), QString());
}

TEST(Window18599, APlantEnteredThroughTheTechnikPageWizardCalculates)
{
    for (int kind : {3, 2}) {
        // Adds the kind to each failure message, as the lines are the same in both rounds.
        SCOPED_TRACE(kind);
        Env env;
        auto catalogue = wbtest::shippedTable("Anlagen2Tabelle", "Anlagen2.adb");
        auto inputs = wbtest::shippedTable("EnergieInputTabelle2", "anlagen2input.adb");
        // These hooks refer to tables that live for one round of the loop, so they are cleared at
        // the end of the round before the next one sets its own.
        TfrmProjekt18599::catalogueSource() = [&] { return catalogue.get(); };
        TfrmProjekt18599::inputRowsSource() = [&] { return inputs.get(); };
        wbtest::calcwg::Project house;
        auto w = window(kind);
        ASSERT_TRUE(w);
        enterHouse(*w, house);
        auto types = MemTable::create(QStringLiteral("NWGTypTabelle")); // the shipped catalogue: no types
        types->open();
        w->Economy().SetNWGTypTabelle(types.get());
        if (kind == 2) { // the house's zone as a group office
            MemTable& z = *w->VariantTables(0)->ZonenTabelle;
            ASSERT_TRUE(z.locate(QStringLiteral("ID"), 4));
            z.edit();
            // The non-residential calculation needs a use profile, which the fixture's zone is
            // given here; the residential window skips this step.
            z.fieldByName(QStringLiteral("UserProfile")).setValue(QStringLiteral("n02_GroupOffice"));
            z.fieldByName(QStringLiteral("StaticSystem")).setValue(1);
            z.post();
        }
        // the house without its plant rows: the plant comes from the wizard
        MemTable& e = *w->VariantTables(0)->EnergieTabelle;
        // Events are blocked in the model and taken off the table while the rows are removed, so
        // the rules for plant rows do not run for each deletion. Both are put back before the
        // wizard starts, because its rows must pass through the rules.
        w->model().EventsBlocked = true;
        w->SetTableEvents(e, false);
        e.first();
        // Deletes the current record until none is left. There is no next(), as it could step over
        // a row after a deletion has already moved the cursor on.
        while (!e.isEmpty())
            e.deleteRecord();
        w->SetTableEvents(e, true);
        w->model().EventsBlocked = false;

        TTechnikPage18599* page = w->TechnikPage();
        ASSERT_NE(page, nullptr);
        w->PageSelectPMClick(8);
        // Makes the function that fills in the wizard: it picks the mode, ticks both boxes, ticks
        // every zone in the list for that mode and confirms with 1. The two texts are captured as
        // pointers, which is fine for string literals because they last as long as the program.
        const auto answer = [](const char* mode, const char* zoneList) {
            return [mode, zoneList](QDialog& d) {
                d.findChild<QRadioButton*>(QString::fromLatin1(mode))->setChecked(true);
                for (const char* box : {"cbErzeugungseinheit", "cbKreis"})
                    d.findChild<QCheckBox*>(QString::fromLatin1(box))->setChecked(true);
                QListWidget* zones = d.findChild<QListWidget*>(QString::fromLatin1(zoneList));
                for (int i = 0; i < zones->count(); ++i)
                    zones->item(i)->setCheckState(Qt::Checked);
                return 1;
            };
        };
        TTechnikPage18599::wizardRun() = answer("rbModeH", "cxCheckListBoxH");
        page->btnTechAssClick();
        // hot water by the new boiler, chosen in the generator's lookup
        e.first();
        // Looks for the row with type 3 and function 6, the generator the first run made. The row
        // is searched by its contents because its ID is given out by the wizard and is not known
        // beforehand.
        while (!e.eof() && !(e.fieldByName(QStringLiteral("Typ")).asInteger() == 3 && e.fieldByName(QStringLiteral("Funktion")).asInteger() == 6))
            e.next();
        ASSERT_FALSE(e.eof());
        const int boiler = e.fieldByName(QStringLiteral("ID")).asInteger();
        TTechnikPage18599::wizardRun() = [&](QDialog& d) {
            // The generator is chosen in the wizard's own table before the common answers are
            // given, so the second run uses the boiler already present for the hot water.
            wb::w18599::setAnswer(static_cast<wb::w18599::TfrmAnlagenAssistent2&>(d).DummyTabelle(), QStringLiteral("IDErzeugerTW"), boiler);
            return answer("rbModeTW", "cxCheckListBoxTW")(d);
        };
        page->btnTechAssClick();
        // Cleared at once, because the function refers to the local boiler ID and to the answer
        // helper.
        TTechnikPage18599::wizardRun() = {};
        // A lower bound and not an exact number, so the test holds for both kinds and does not
        // break when the wizard adds a row.
        EXPECT_GE(e.recordCount(), 10);
        EXPECT_GE(page->cxTreeListKreis->topLevelItemCount(), 2);

        w->CalcBauteile(0);
        w->CalculateVariant(0, 0);
        EXPECT_TRUE(w->LastOutcome.Ok) << w->LastOutcome.Error.toStdString() << w->Messages.join('\n').toStdString();
        EXPECT_GT(w->Economy().VarErgebnis[0].Qp, 0);
        TfrmProjekt18599::catalogueSource() = {};
        TfrmProjekt18599::inputRowsSource() = {};
    }
}

TEST(Window18599, ConsumptionAndRenewableElectricityFromTheTechnikPage)
{
    Env env;
    auto w = window(3);
    ASSERT_TRUE(w);
    int shown = 0;
    // The comma expression counts the dialog and then returns 1, the confirming answer. The same
    // counter serves both dialogs of this test.
    TfrmProjekt18599::dialogRun() = [&](QDialog&) { return ++shown, 1; };
    // the component procedure has no measured consumption
    MemTable& p = *w->Tables().ProjektTabelle;
    p.edit();
    p.fieldByName(QStringLiteral("Modus")).setValue(5);
    p.post();
    env.boxes.clear();
    // In mode 5 the click must stop at the message: the counter stays 0 and exactly one box
    // appears.
    w->btnVerbrauchClick();
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(env.boxes.size(), 1);
    // Compares the end of the text, because what the frame records begins with the kind of box, as
    // the checks for "Hinweis" and "Fehler" show.
    EXPECT_TRUE(env.boxes[0].endsWith(QStringLiteral("Im Bauteilverfahren können keine Verbrauchswerte eingegeben werden.")));
    p.edit();
    p.fieldByName(QStringLiteral("Modus")).setValue(4);
    p.post();
    const int before = w->CalculationCount;
    // The same click in mode 4 opens the dialog. Since it is confirmed, the project is marked and
    // calculated again.
    w->btnVerbrauchClick();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(w->model().Modified());
    EXPECT_GT(w->CalculationCount, before);
    w->TechnikPage()->findChild<QPushButton*>(QStringLiteral("btnRegEnergy"))->click();
    EXPECT_EQ(shown, 2);
    TfrmProjekt18599::dialogRun() = {};
}

TEST(Window18599, NonResidentialWindowHasItsTechnikPage)
{
    Env env;
    auto w = window(2);
    ASSERT_TRUE(w);
    TTechnikPage18599* page = w->TechnikPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->cbTyp->itemText(1), QStringLiteral("RLT"));
    // the rules' hooks reach the page: a new row opens the selectors
    MemTable& e = *w->VariantTables(0)->EnergieTabelle;
    w->PageSelectPMClick(8);
    e.append();
    EXPECT_TRUE(page->cbTyp->isEnabled());
    // Drops the appended row without posting it, as it was needed just to see the selectors open.
    e.cancel();
}

TEST(Window18599, PostedRoomTakesTheSimulationResults)
{
    Env env;
    auto w = window(3);
    ASSERT_TRUE(w);
    MemTable& r = *w->VariantTables(0)->RaumTabelle;
    for (int i = 0; i < r.fieldCount(); ++i)
        r.field(i).setRequired(false);
    int runs = 0;
    // The hook refers to this object, so changing it later in the test changes the answer of the
    // next run without setting the hook again.
    wb::project::TSimulationOutcome outcome;
    outcome.Existing = 812;
    outcome.Maximum = 1200;
    outcome.Ran = true;
    TfrmProjekt18599::simulationAnswer() = [&](MemTable&) {
        ++runs;
        return outcome;
    };
    r.append();
    r.fieldByName("ID").setAsInteger(700);
    r.fieldByName("Bauteilname").setAsString(QStringLiteral("Kind"));
    r.fieldByName("bUseSimulation").setAsBoolean(true);
    // The post starts the simulation, and its two results are written into the same row before the
    // test reads them back.
    r.post();
    EXPECT_EQ(runs, 1);
    EXPECT_NEAR(r.fieldByName("OverTempExist").asFloat(), 812, 1e-9);
    EXPECT_NEAR(r.fieldByName("OverTempMax").asFloat(), 1200, 1e-9);
    // a program that did not run keeps the results
    outcome.Ran = false;
    // The zeros make the difference visible: if the window took the figures of a run that did not
    // happen, 812 would turn into 0. The hook is still asked, so the run count goes up to 2.
    outcome.Existing = outcome.Maximum = 0;
    r.edit();
    r.fieldByName("Bauteilname").setAsString(QStringLiteral("Kind 2"));
    r.post();
    EXPECT_EQ(runs, 2);
    EXPECT_NEAR(r.fieldByName("OverTempExist").asFloat(), 812, 1e-9);
    TfrmProjekt18599::simulationAnswer() = nullptr;
}

TEST(Window18599, ShortTextsOfMasterDataAndVariant)
{
    Env env;
    auto w = window(3);
    ASSERT_TRUE(w);
    MemTable& p2 = *w->Tables().ProjektTabelle2;
    // cancelled: nothing kept, nothing marked
    TfrmProjekt18599::dialogAnswer() = [&p2](QDialog&) {
        // Writes to the field without calling edit(), which works because the window has already
        // opened the record for editing when the dialog is shown. The test plays the part of the
        // dialog's bound control here.
        p2.fieldByName("iSFPGeneralText").setAsString(QStringLiteral("verworfen"));
        // 2 stands for the cancelled dialog. The window then has to take back what was typed into
        // the record, not merely skip the post.
        return 2;
    };
    w->tbVarKurztextClick();
    EXPECT_EQ(p2.state(), wb::shell::DataSetState::Browse);
    EXPECT_NE(p2.fieldByName("iSFPGeneralText").asString(), QStringLiteral("verworfen"));
    EXPECT_FALSE(w->model().Modified());
    // confirmed: posted and marked
    TfrmProjekt18599::dialogAnswer() = [&p2](QDialog&) {
        p2.fieldByName("iSFPGeneralText").setAsString(QStringLiteral("Bestand 1970"));
        return 1;
    };
    w->tbVarKurztextClick();
    EXPECT_EQ(p2.fieldByName("iSFPGeneralText").asString(), QStringLiteral("Bestand 1970"));
    EXPECT_TRUE(w->model().Modified());
    TfrmProjekt18599::dialogAnswer() = nullptr;
}

TEST(Window18599, CertificateDataDialog)
{
    Env env;
    auto w = window(3);
    ASSERT_TRUE(w);
    MemTable& p = *w->Tables().ProjektTabelle;
    int shown = 0;
    TfrmProjekt18599::dialogAnswer() = [&shown](QDialog&) { return ++shown, 1; };
    const int calcs = w->CalculationCount;
    auto* button = qobject_cast<QPushButton*>(w->control("btnEAWInfo"));
    ASSERT_TRUE(button);
    button->click();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(p.fieldByName("EAW_Date").isNull()); // dated today when empty
    EXPECT_TRUE(w->model().Modified());
    // Confirming counts as one change and leads to one calculation, not to one for each field.
    EXPECT_EQ(w->CalculationCount, calcs + 1);
    EXPECT_EQ(p.state(), wb::shell::DataSetState::Browse);
    TfrmProjekt18599::dialogAnswer() = nullptr;
}

TEST(Window18599, NonResidentialValidationRunAndKernelIniExport)
{
    Env env;
    wbtest::calcwg::Project house;
    const QString file = env.dir.file("Buero.prj");
    {
        auto w = window(2);
        ASSERT_TRUE(w);
        std::unique_ptr<MemTable> types;
        ASSERT_NO_FATAL_FAILURE(enterOffice(*w, house, types));
        // Null if another kind of host is installed. The starting count then stays 0, and the
        // ASSERT further down ends the test before the host is used.
        auto* host = dynamic_cast<wb::project::TDefaultProjectHost*>(&wb::project::projectHost());
        const int shownBefore = host ? host->liveShown : 0;
        w->CalcBauteile(0);
        w->CalculateVariant(0, 0);
        ASSERT_TRUE(w->LastOutcome.Ok) << w->LastOutcome.Error.toStdString();
        // the live panels show the kernel's figures of the shown variant
        ASSERT_TRUE(host);
        EXPECT_GT(host->liveShown, shownBefore);
        const wb::project::TVarErgebnis& e = w->Economy().VarErgebnis[0];
        EXPECT_GT(e.Gebaeude.Qh, 0.0F);
        // The panel text is compared with the same formatting of the calculated figure, so the
        // check does not rest on a fixed number that would change with the kernel's data.
        EXPECT_EQ(host->live.Text.value(QStringLiteral("tooledtQh")), wb::project::FormatN(e.Gebaeude.Qh, 0));
        EXPECT_EQ(host->live.Text.value(QStringLiteral("tooledtQp")), wb::project::FormatN(e.Gebaeude.Qp, 0));
        // "INI Export" writes the kernel's zone results of position 0
        const QString ini = env.dir.file("KernelExport.ini");
        // The hook takes the place of the file dialog and gives back the path directly.
        TfrmProjekt18599::kernelIniFile() = [ini] { return ini; };
        EXPECT_TRUE(w->HandlesCommand("mmKernelINI"));
        w->RunCommand("mmKernelINI", 0);
        TfrmProjekt18599::kernelIniFile() = {};
        // what the kernel computes is written, also when it lacks a result (its message is shown)
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << env.boxes.join('\n').toStdString();
        const QByteArray text = f.readAll();
        EXPECT_TRUE(text.contains("[Info]"));
        EXPECT_TRUE(text.contains("Stand vom "));
        // "Kernel XML-Export": the calculated building in the kernel's XML, which its reader takes back
        const QString xml = env.dir.file("Buero.xml");
        QString suggested;
        // Keeps the name the window suggests and returns another one, so both the suggestion and
        // the written file can be checked.
        TfrmProjekt18599::kernelXmlFile() = [&](const QString& s) {
            suggested = s;
            return xml;
        };
        EXPECT_TRUE(w->HandlesCommand("mmKernelXML"));
        w->RunCommand("mmKernelXML", 0);
        TfrmProjekt18599::kernelXmlFile() = {};
        EXPECT_TRUE(suggested.endsWith(QStringLiteral(".xml")));
        QFile x(xml);
        ASSERT_TRUE(x.open(QIODevice::ReadOnly)) << env.boxes.join('\n').toStdString();
        const QByteArray bytes = x.readAll();
        const wb::kernel::KernelXmlDocument back = wb::kernel::readKernelXml(bytes, wb::kernel::testing::shippedContext());
        ASSERT_TRUE(back.building);
        // Writing what was just read must give the same bytes again, reference building included.
        // Anything the reader lost or changed would show as a difference, without the test knowing
        // the format.
        EXPECT_EQ(wb::kernel::writeKernelXml(*back.building, back.reference.get()), bytes);
        // The zone with ID 4 appears in the XML under the name "z_4".
        EXPECT_TRUE(bytes.contains("z_4"));
        w->model().FileName = file;
        w->SaveProject();
    }
    // the validation run opens the file in an empty window of the kind
    auto r = window(2);
    ASSERT_TRUE(r);
    // This is an already open window that takes in the file, unlike the other tests, where the
    // file is given when the window is made.
    r->LoadValidierung(file);
    EXPECT_EQ(QFileInfo(r->model().FileName).fileName(), QStringLiteral("Buero.prj"));
    MemTable& z = *r->VariantTables(0)->ZonenTabelle;
    ASSERT_TRUE(z.locate(QStringLiteral("ID"), 4));
    EXPECT_EQ(z.fieldByName(QStringLiteral("UserProfile")).asString(), QStringLiteral("n02_GroupOffice"));
    EXPECT_FALSE(r->model().Modified());
}

TEST(Window18599, AVariantsChangedFieldIsMarkedOnItsPage)
{
    Env env;
    auto w = window(3); // a new project: one zone "Wohnbereich" (ID 5)
    ASSERT_TRUE(w);
    TfrmProjekt18599::newVariantAnswer() = [] {
        return std::optional<wb::project::TNewVariantAnswer>({QStringLiteral("V1"), 0, QStringLiteral("V1"), {}, {}});
    };
    w->RunCommand("mmVarNeu", 0);
    TfrmProjekt18599::newVariantAnswer() = nullptr;
    const int v = w->CurrentVariant();
    ASSERT_GT(v, 0) << env.boxes.join('\n').toStdString() << w->Messages.join('\n').toStdString();
    w->PageSelectPMClick(3);
    MemTable& z = *w->VariantTables(v)->ZonenTabelle;
    ASSERT_TRUE(z.locate(QStringLiteral("ID"), 5));
    auto* name = qobject_cast<QLineEdit*>(w->control("dbedtZonen"));
    ASSERT_TRUE(name);
    // The colour before the change is kept out of the comparison as the unmarked state: the
    // variant still agrees with the master data here, so a mark at this point would be wrong.
    const QColor plain = name->palette().color(QPalette::Base);
    EXPECT_NE(plain, MarkColour());
    // the variant's own name differs from the master data's: its edit is marked after the scroll
    z.edit();
    z.fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Anbau"));
    z.post();
    z.first();
    // Moves away and back to the record, because the marks are set when the zone is scrolled to
    // and not while it is being posted.
    z.locate(QStringLiteral("ID"), 5);
    EXPECT_EQ(name->palette().color(QPalette::Base), MarkColour());
    // and the zone tree of the page, rebuilt by the rules after the post, lists the zone
    auto* tree = w->findChild<QTreeWidget*>(QStringLiteral("cxTreeListZonen"));
    ASSERT_TRUE(tree);
    EXPECT_GE(tree->topLevelItemCount(), 1);
}

TEST(Window18599, DetailResultsOfTheCalculatedVariantAndItsZone)
{
    Env env;
    wbtest::calcwg::Project house;
    auto w = window(3);
    ASSERT_TRUE(w);
    QStringList titles;
    // -1 means that no zone has been reported; the ID is taken over when the details dialog is
    // shown.
    int zoneId = -1;
    TfrmProjekt18599::dialogRun() = [&](QDialog& d) {
        titles << d.windowTitle();
        if (auto* details = qobject_cast<wb::w18599::TfrmDetails*>(&d)) {
            EXPECT_NE(details->Building, nullptr);
            zoneId = details->ZoneID;
        }
        return 0;
    };
    // Without a calculated building there is nothing to show, so the command must not open a
    // dialog.
    w->RunCommand(QStringLiteral("mmAusDetail"), 0);
    EXPECT_TRUE(titles.isEmpty()) << "nothing before the first calculation";
    enterHouse(*w, house);
    w->CalcBauteile(0);
    w->CalculateVariant(0, 0);
    ASSERT_TRUE(w->LastOutcome.Ok) << w->LastOutcome.Error.toStdString();
    w->RunCommand(QStringLiteral("mmAusDetail"), 0);
    ASSERT_EQ(titles.size(), 1);
    // on "Zonen" the current zone's dialog
    w->PageSelectPMClick(3);
    MemTable& z = *w->VariantTables(0)->ZonenTabelle;
    z.last();
    // the zone tree's node makes its zone the current one
    auto* tree = w->findChild<QTreeWidget*>(QStringLiteral("cxTreeListZonen"));
    ASSERT_TRUE(tree && tree->topLevelItemCount() > 0);
    // Selecting the node has to move the table's cursor: the node carries the zone's ID in its
    // user data, which is compared with the current record.
    tree->setCurrentItem(tree->topLevelItem(0));
    EXPECT_EQ(z.fieldByName(QStringLiteral("ID")).asInteger(), tree->topLevelItem(0)->data(0, Qt::UserRole).toInt());
    // Name and ID are read before the command, so they describe the zone that was current when the
    // dialog was asked for.
    const QString name = z.fieldByName(QStringLiteral("Bezeichnung")).asString();
    const int id = z.fieldByName(QStringLiteral("ID")).asInteger();
    w->RunCommand(QStringLiteral("mmAusDetail"), 0);
    TfrmProjekt18599::dialogRun() = nullptr;
    ASSERT_EQ(titles.size(), 2);
    EXPECT_EQ(titles.value(1), QStringLiteral("Detailergebnisse Zone ") + name);
    EXPECT_EQ(zoneId, id);
}

// The net floor area typed into the zone page of the non-residential window reaches the
// calculation: its refusal goes, the next missing input is named.
TEST(Window18599, NonResidentialZoneAreaTypedReachesTheCalculation)
{
    Env env;
    auto w = window(2);
    ASSERT_TRUE(w);
    w->resize(1400, 900);
    // The window is really shown here, since the field must be visible and take the focus for the
    // key presses below.
    w->show();
    w->PageSelectPMClick(3);
    w->CalculateVariant(0, 0);
    EXPECT_TRUE(w->LastOutcome.Error.contains(QStringLiteral("Die Nettogrundfläche ANGF fehlt!"))) << w->LastOutcome.Error.toStdString();
    auto* area = w->findChild<QDoubleSpinBox*>(QStringLiteral("dbceZoneFlaeche"));
    ASSERT_TRUE(area && area->isVisible() && area->isEnabled());
    area->setFocus();
    // Selects the present value, so the typed digits replace it instead of being put in between.
    area->selectAll();
    QTest::keyClicks(area, QStringLiteral("1000"));
    // Leaving the field with Tab makes the spin box take over the typed text, as it would for a
    // user.
    QTest::keyClick(area, Qt::Key_Tab);
    // Posts what the field wrote into the record, so the calculation reads the new area.
    w->model().PostAllTables();
    w->CalculateVariant(0, 0);
    EXPECT_FALSE(w->LastOutcome.Error.contains(QStringLiteral("ANGF"))) << w->LastOutcome.Error.toStdString();
    // The refusal moves on from the area to the volume. This proves that the area arrived, which
    // the absence of the first message alone would not.
    EXPECT_TRUE(w->LastOutcome.Error.contains(QStringLiteral("Das Bruttovolumen Ve fehlt!"))) << w->LastOutcome.Error.toStdString();
    w->SetModified(false);
}

// Every page of both kinds at 1280×800: no caption is an object name, no field shows the spin
// box's or the date edit's minimum, every visible field is at least its text high. With
// WB_GRAB_DIR set, each page is grabbed there as a PNG.
TEST(Window18599, PagesShowCaptionsAndReadableFields)
{
    Env env;
    const QString grabDir = qEnvironmentVariable("WB_GRAB_DIR");
    for (int kind : {3, 2}) {
        auto w = window(kind);
        ASSERT_TRUE(w);
        w->resize(1280, 800);
        w->show();
        QStringList faults;
        for (int i = 0; i < w->ProjektNotebook->count(); ++i) {
            w->ProjektNotebook->setCurrentIndex(i);
            QWidget* page = w->ProjektNotebook->widget(i);
            // Delivers the waiting layout requests at once. Without this the controls could still
            // have the sizes from before the page was shown, and heights would be measured
            // wrongly.
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            if (!grabDir.isEmpty())
                w->grab().save(QStringLiteral("%1/w18599_%2_%3.png").arg(grabDir).arg(kind).arg(page->objectName()));
            for (const QString& f : wbtest::unreadableControls(page))
                faults << page->objectName() + QStringLiteral(": ") + f;
            for (auto* sub : page->findChildren<QTabWidget*>()) // the sub-pages too
                for (int k = 0; k < sub->count(); ++k) {
                    sub->setCurrentIndex(k);
                    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                    // A tab widget that is itself hidden, for example on a sub-page that is not in
                    // front, has no laid-out controls to judge.
                    if (sub->isVisible())
                        for (const QString& f : wbtest::unreadableControls(sub->widget(k)))
                            faults << sub->widget(k)->objectName() + QStringLiteral(": ") + f;
                }
        }
        // The faults are collected over all pages and reported together for each kind, with equal
        // lines listed once, so one run shows the whole list.
        faults.removeDuplicates();
        EXPECT_TRUE(faults.isEmpty()) << kind << ": " << faults.join(QStringLiteral(", ")).toStdString();
    }
}

// "Detail-Berechnungen" of the calculated non-residential project, as the user meets it: the dialog
// runs modally, shows the kernel's shares of building and reference without an error, the result
// type is changed by keys, and Escape or closing the window ends it.
TEST(Window18599, NonResidentialDetailResultsShowTheKernelsSharesAndClose)
{
    Env env;
    wbtest::calcwg::Project house;
    auto w = window(2);
    ASSERT_TRUE(w);
    std::unique_ptr<MemTable> types;
    ASSERT_NO_FATAL_FAILURE(enterOffice(*w, house, types));
    w->CalcBauteile(0);
    w->CalculateVariant(0, 0);
    ASSERT_TRUE(w->LastOutcome.Ok) << w->LastOutcome.Error.toStdString();
    w->resize(1200, 800);
    w->show();
    // Boxes from entering and calculating the house are dropped, so the check for none at the end
    // speaks for the dialog alone.
    env.boxes.clear();

    // Filled while the dialog is open and checked after it has ended, because the dialog and its
    // models cannot be relied on by then.
    struct Seen {
        QStringList useful, final, carriers, percent;
        QString heatingYear, refHeatingYear, heatingPercent;
        double kernelHeating = 0, kernelRefHeating = 0;
        bool refTabs = false;
    } seen;
    // how the dialog is ended, in turn: Escape, then the window's close
    const std::function<void(QDialog&)> enders[] = {
        [](QDialog& d) { QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_Escape); },
        [](QDialog& d) { d.close(); },
    };
    for (const auto& end : enders) {
        bool looked = false, forced = false;
        // Has to be started before the command: the dialog is modal, so RunCommand returns when it
        // ends, and this function runs from the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            // If no details dialog is open the function leaves at once and looked stays false,
            // which fails the check after the command.
            auto* d = qobject_cast<wb::w18599::TfrmDetails*>(QApplication::activeModalWidget());
            if (!d)
                return;
            looked = true;
            // Reads one column of a result table as the texts a user sees. Table 0 holds the
            // building, 1 the reference and 3 the percentages.
            const auto column = [&](int tab, int col) {
                QStringList out;
                for (int r = 0; r < d->models[tab]->rowCount(); ++r)
                    out << d->models[tab]->index(r, col).data().toString();
                return out;
            };
            seen.useful = column(0, 0);
            seen.heatingYear = d->models[0]->index(0, 3).data().toString();
            seen.refHeatingYear = d->models[1]->index(0, 3).data().toString();
            seen.heatingPercent = d->models[3]->index(0, 3).data().toString();
            seen.percent = column(3, 3);
            seen.refTabs = d->cxPageControl1->isTabVisible(1) && d->cxPageControl1->isTabVisible(3);
            // The figures are also taken straight from the kernel's buildings, so the cells can be
            // compared with their source and not with fixed numbers.
            seen.kernelHeating = d->Building->summary(QStringLiteral("UsefulEnergy")).Part(QStringLiteral("Heating"), 1).Annual();
            seen.kernelRefHeating =
                d->RefBuilding->summary(QStringLiteral("UsefulEnergy")).Part(QStringLiteral("Heating"), 1).Annual();
            // "Ergebnistyp" by keys: "Endenergie", then "Energieträger"
            d->cxcbTyp->setFocus();
            // One key press goes from the first result type to the final energy, and two more go
            // on to the carriers. The order of the entries in the box therefore matters to this
            // test.
            QTest::keyClick(d->cxcbTyp, Qt::Key_Down);
            seen.final = column(0, 1);
            QTest::keyClick(d->cxcbTyp, Qt::Key_Down);
            QTest::keyClick(d->cxcbTyp, Qt::Key_Down);
            seen.carriers = column(0, 0);
            if (const QString dir = qEnvironmentVariable("WB_GRAB_DIR"); !dir.isEmpty()) { // as the user sees it
                d->layout()->activate();
                d->grab().save(QDir(dir).filePath(QStringLiteral("details_nwg.png")));
            }
            end(*d);
        });
        // a dialog that does not end is ended here, and the test fails
        QTimer::singleShot(5000, [&] {
            if (QWidget* m = QApplication::activeModalWidget(); auto* d = qobject_cast<QDialog*>(m)) {
                forced = true;
                d->done(99);
            }
        });
        w->RunCommand(QStringLiteral("mmAusDetail"), 0);
        EXPECT_TRUE(looked);
        EXPECT_FALSE(forced) << "the dialog stayed open";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    if (const QString dir = qEnvironmentVariable("WB_GRAB_DIR"); !dir.isEmpty()) { // the project, for a walk by hand
        w->model().FileName = QDir(dir).filePath(QStringLiteral("Buero.prj"));
        w->SaveProject();
    }
    EXPECT_TRUE(env.boxes.isEmpty()) << env.boxes.join('\n').toStdString();
    EXPECT_EQ(seen.useful, (QStringList{"Heizung statisch", "Heizung RLT", "Warmwasser", "Lüftung", "Kühlung statisch",
                                        "Kühlung RLT", "Befeuchtung", "Beleuchtung"}));
    // Stops here if the heating demand is zero or very small, since the percentage checked below
    // needs a real base.
    ASSERT_GT(seen.kernelHeating, 100.0);
    EXPECT_EQ(seen.heatingYear, wb::w18599::formatNumber(seen.kernelHeating, false));
    EXPECT_EQ(seen.refHeatingYear, wb::w18599::formatNumber(seen.kernelRefHeating, false));
    EXPECT_TRUE(seen.refTabs);
    // the reference's share, not the -100 of a reference that was never read
    EXPECT_EQ(seen.heatingPercent,
              wb::w18599::formatNumber(wb::w18599::percentCell(seen.kernelHeating, seen.kernelRefHeating), true));
    EXPECT_FALSE(seen.percent.contains(QStringLiteral("-100")));
    EXPECT_EQ(seen.final.size(), 13);
    EXPECT_TRUE(seen.final.contains(QStringLiteral("Wh,f")));
    // carriers by the kernel's names, electricity as the mix
    EXPECT_TRUE(seen.carriers.contains(QStringLiteral("Erdgas H"))) << seen.carriers.join('|').toStdString();
    for (const QString& c : seen.carriers)
        EXPECT_FALSE(c.startsWith(QLatin1String("id_"))) << c.toStdString();
    w->SetModified(false);
}

// A launcher whose form the program cannot make says so in the message log (no box), in both
// kinds: a button of the launcher table and one of the page hooks.
TEST(Window18599, LauncherWithoutItsFormSaysSoInTheMessageLog)
{
    Env env;
    auto& reg = wb::shell::formRegistry();
    const char* const forms[] = {wb::shell::forms::kKlimadaten, wb::shell::forms::kGroundProperties};
    // Keeps the factory found for each form, in the order of the list above; an empty one means
    // that the form had none.
    std::vector<wb::shell::FormFactory> before;
    for (const char* f : forms) {
        before.push_back(reg.factory(QString::fromLatin1(f)));
        // The form stays known to the registry but its factory returns null, which is how a form
        // that cannot be made looks to the launcher.
        reg.add(QString::fromLatin1(f), [](QObject*, const wb::shell::FormArgs&) { return nullptr; });
    }
    for (int kind : {3, 2}) {
        auto w = window(kind);
        ASSERT_TRUE(w);
        for (const auto& [button, form] : {std::pair{"btnDiffKlima", forms[0]}, std::pair{"btnGroundData", forms[1]}}) {
            auto* b = w->findChild<QPushButton*>(QString::fromLatin1(button));
            ASSERT_TRUE(b) << kind << button;
            env.boxes.clear();
            // Box list and log are emptied before each click, so a message left by the first
            // button cannot count for the second.
            w->Messages.clear();
            b->click();
            EXPECT_TRUE(env.boxes.isEmpty()) << env.boxes.join('\n').toStdString();
            // The log entry must equal the expected text as a whole, including the "3 " in front.
            EXPECT_TRUE(w->Messages.contains(QStringLiteral("3 ") + wb::shell::notAvailableText(QString::fromLatin1(form))))
                << kind << button << ": " << w->Messages.join('\n').toStdString();
        }
        w->SetModified(false);
    }
    // The registry is shared by the whole program, so it is put back as it was: a form that had a
    // factory gets it again, and one that had none is removed, so that no entry returning null is
    // left for later tests.
    for (std::size_t i = 0; i < std::size(forms); ++i)
        if (before[i])
            reg.add(QString::fromLatin1(forms[i]), before[i]);
        else
            reg.remove(QString::fromLatin1(forms[i]));
}
