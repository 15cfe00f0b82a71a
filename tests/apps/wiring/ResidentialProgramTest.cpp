// A residential project in the program: "Neu" opens the window of kind 1 in the main window, the
// main window's commands follow it, an edit is undone, the project is saved, closed and reopened.
#include "apps/wiring/ProgramStart.h"
#include "project/open/ProjectOpener.h"
#include "shell/app/TfrmMain.h"
#include "project/persist/ProjectRecords.h"
#include "shell/mainwin/MainCommands.h"
#include "shell/pak/PakStreams.h"
#include "window4108/forms/TfrmProjekt.h"

#include <QLabel>
#include <QRadioButton>
#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <gtest/gtest.h>

using namespace wb::shell;
using wb::window4108::TfrmProjekt;

// One program instance carries a single project through all stages, and each stage feeds the next:
// the zone edited here is the one saved to Haus.prj, reopened, and finally rewritten as the import
// source. A failure early on therefore makes the later checks meaningless, which is why the window
// and record lookups are ASSERTs.
TEST(ResidentialProgram, NewEditUndoSaveCloseReopen)
{
    wbtest::ProgramStart prog;
    {
        // The raw pointer is borrowed: prog owns the main window and destroys it in finish(),
        // after this block has ended.
        TfrmMain* main = prog.start();
        main->resize(1000, 700);
        main->show();
        MainCommands* cmds = main->commands();
        const auto enabled = [&](const char* id) { return cmds->action(QString::fromLatin1(id))->isEnabled(); };

        cmds->action("mmNeuWG4108")->trigger();
        QCoreApplication::processEvents();
        auto* w = qobject_cast<TfrmProjekt*>(main->mdiArea()->activeSubWindow());
        ASSERT_TRUE(w) << prog.boxText();
        // The states are refreshed explicitly before they are read, so the checks do not depend on
        // when the main window does so itself.
        cmds->updateEnabled();
        EXPECT_TRUE(enabled("mmPrjZonen"));
        EXPECT_FALSE(enabled("mmPrjRaeume"));
        EXPECT_FALSE(enabled("mmPrjBeleuchtung"));
        EXPECT_TRUE(enabled("btnSave"));
        EXPECT_FALSE(enabled("btnUndo"));
        EXPECT_EQ(cmds->statusPanel(3)->panelText(), QStringLiteral("Wohngebäude"));
        EXPECT_EQ(cmds->statusPanel(5)->panelText(), QStringLiteral("EnEV 2014"));

        // an edit and its undo
        MemTable& z = *w->VariantTables(0)->ZonenTabelle;
        // edit() and post() work on the current record, so the cursor must stand on zone 5 first.
        ASSERT_TRUE(z.locate("ID", 5));
        z.edit();
        z.fieldByName("Volumen").setAsFloat(420);
        z.post();
        cmds->updateEnabled();
        EXPECT_TRUE(enabled("btnUndo"));
        cmds->action("btnUndo")->trigger();
        // The table is fetched and positioned anew, so the check does not rely on z or its cursor
        // still being valid after the undo.
        ASSERT_TRUE(w->VariantTables(0)->ZonenTabelle->locate("ID", 5));
        EXPECT_EQ(w->VariantTables(0)->ZonenTabelle->fieldByName("Volumen").asFloat(), 0);
        EXPECT_FALSE(w->model().Modified());

        // saved, closed, opened again through the opener
        MemTable& z2 = *w->VariantTables(0)->ZonenTabelle;
        // No locate here: the edit relies on the cursor still standing on zone 5 from the check
        // after the undo. On another record, 333 would miss the zone read back after reopening.
        z2.edit();
        z2.fieldByName("Volumen").setAsFloat(333);
        z2.post();
        const QString file = prog.tmp.file("Haus.prj");
        // The name is set before the save, so that btnSave has a target inside the temporary home.
        w->model().SetFileName(file);
        cmds->action("btnSave")->trigger();
        EXPECT_TRUE(QFileInfo::exists(file));
        EXPECT_FALSE(w->model().Modified());
        w->close();
        QCoreApplication::processEvents();
        EXPECT_EQ(cmds->statusPanel(3)->panelText(), QString()); // the main window as without a project
        cmds->updateEnabled();
        EXPECT_FALSE(enabled("mmPrjZonen"));
        auto* opener = wb::project::TProjectOpener::of(*main);
        ASSERT_TRUE(opener);
        auto* r = qobject_cast<TfrmProjekt*>(opener->OpenProjectFile(file));
        ASSERT_TRUE(r) << prog.boxText();
        ASSERT_TRUE(r->VariantTables(0)->ZonenTabelle->locate("ID", 5));
        EXPECT_EQ(r->VariantTables(0)->ZonenTabelle->fieldByName("Volumen").asFloat(), 333);
        EXPECT_TRUE(r->windowTitle().endsWith(QStringLiteral("(Stammdaten)")));

        // the "Wohngebäude" import: a residential DIN V 18599 file in a residential window, without its name
        r->close();
        QCoreApplication::processEvents();
        {
            // Turns the saved file into an import source by changing one record: VER is decoded,
            // its Kind set to 3 and the stream replaced, while the other streams stay as saved.
            // The old VER is removed before the new one is added under the same name.
            TPakStreams pak;
            pak.setCompressed(true);
            pak.LoadFromFile(file);
            wb::project::TVerRecord v = wb::project::decodeVer(pak.GetStream("VER"));
            v.Kind = 3;
            pak.RemoveStream("VER");
            pak.AddStream("VER", wb::project::encodeVer(v));
            pak.SaveToFile(prog.tmp.file("WG18599.prj"));
        }
        // Both callbacks answer in place of the user and must be set before mmImpWG is triggered.
        opener->askImportFile = [&](const QString&) { return prog.tmp.file("WG18599.prj"); };
        QString asked;
        opener->runWGImport = [&](wb::project::TfrmWGImport& d) {
            asked = d.lblCaption->text();
            d.rb1->setChecked(true);
            return int(QDialog::Accepted);
        };
        cmds->action("mmImpWG")->trigger();
        EXPECT_EQ(asked, wb::project::TfrmWGImport::kind3Text());
        QCoreApplication::processEvents();
        auto* imported = qobject_cast<TfrmProjekt*>(main->mdiArea()->activeSubWindow());
        ASSERT_TRUE(imported) << prog.boxText();
        EXPECT_TRUE(imported->model().FileName.isEmpty());
        // The file says kind 3, yet the window it lands in is of kind 1.
        EXPECT_EQ(imported->ProjectKind(), 1);
        // The callbacks capture locals such as asked by reference, so they are cleared before
        // those go out of scope.
        opener->askImportFile = nullptr;
        opener->runWGImport = nullptr;
    }
}
