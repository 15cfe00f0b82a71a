// The catalogue commands of the main window with the program's data module: a window export
// read back by the import, and the takeover of an earlier installation.
#include "apps/wiring/ProgramStart.h"
#include "shell/app/TfrmMain.h"
#include "shell/catalogioui/CatalogueCommands.h"
#include "shell/catalogioui/TfrmDatenimport.h"
#include "shell/datamodule/TData.h"
#include "shell/mainwin/MainCommands.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QTextEdit>
#include <QSettings>
#include <gtest/gtest.h>

using namespace wb::shell;

#ifdef WB_HAVE_DATAMODULE
// Runs three menu commands in sequence against one live window table, each stage starting from the
// rows the stage before it left behind. The dialogs are answered by callbacks in the shared
// answers object, and results are read from the table, the collected boxes and the message pane.
// One added window is deleted twice and has to come back each time, first from the XML file and
// then from a copied database.
TEST(CatalogueProgram, ExportImportAndTakeoverThroughTheMenu)
{
    wbtest::ProgramStart prog(wbtest::ProgramStart::Picture::Shipped);
    {
        TfrmMain* main = prog.start("config/Warmbau18.ini");
        ASSERT_TRUE(prog.startDatabase()) << prog.boxText();
        MainCommands* cmds = main->commands();
        for (const char* id : {"mmExpFenster", "mmImpFenster", "mmExpSonder", "mmImpVorversion"})
            EXPECT_TRUE(cmds->action(QString::fromLatin1(id))->isEnabled()) << id;
        EXPECT_EQ(cmds->action("mmExpFenster")->statusTip(), QStringLiteral("Fenster-Datenbank als XML-Datei auslagern"));

        MemTable& f = dataModuleInstance()->FenstDBTabelle();
        // Taken before the append, so the later check holds for any number of shipped windows.
        const int shipped = f.recordCount();
        f.append();
        f.fieldByName("Fenster").setAsString("Eigenes Fenster");
        f.fieldByName("Ug").setAsFloat(1.1);
        ASSERT_TRUE(f.post());
        CatalogueCommandAnswers& a = catalogueCommandAnswers();
        const QString file = prog.tmp.file("fenster.xml");
        a.askSaveFile = [&](const QString&, const QString&) { return file; };
        a.askOpenFile = [&](const QString&, const QString&) { return file; };
        // Ticks every window the file offers, not just the added one, so skipping those already
        // present is left to the import.
        a.select = [](ImportChoice& c) {
            c.ticked.assign(c.names.size(), true);
            return true;
        };
        cmds->action("mmExpFenster")->trigger();
        EXPECT_TRUE(QFileInfo::exists(file));
        // Gone from the catalogue, then back by the import.
        ASSERT_TRUE(f.locate("Fenster", "Eigenes Fenster"));
        ASSERT_TRUE(f.deleteRecord());
        prog.boxes.clear();
        cmds->action("mmImpFenster")->trigger();
        // With N shipped windows the count goes N, N+1 after the post, N after the deletion and
        // N+1 again here.
        EXPECT_EQ(f.recordCount(), shipped + 1);
        ASSERT_TRUE(f.locate("Fenster", "Eigenes Fenster"));
        EXPECT_DOUBLE_EQ(f.fieldByName("Ug").asFloat(), 1.1);
        EXPECT_EQ(prog.boxes.last(), QStringLiteral("Import: Es wurden 1 Fenster in die Datenbank importiert."));

        // No earlier version, then one with a window catalogue.
        a.earlierConfigDir = prog.tmp.file("config");
        // The next check compares the whole list, so the import's message must be gone first.
        prog.boxes.clear();
        cmds->action("mmImpVorversion")->trigger();
        EXPECT_EQ(prog.boxes, QStringList{QStringLiteral("Fehler: Es wurde keine frühere Version (8.0 bis 15.0) des Warmbaus gefunden.")});
        const QString db = prog.tmp.file("alt/DB"), txt = prog.tmp.file("alt/Text");
        QDir().mkpath(db);
        QDir().mkpath(txt);
        {
            // The inner block ends the life of the settings object, which writes its values to the
            // ini file before the command looks for it.
            QSettings s(prog.tmp.file("config/Warmbau16.ini"), QSettings::IniFormat);
            s.setValue("Software/ZAM/Warmbau16/Path/DBPath", db);
            s.setValue("Software/ZAM/Warmbau16/Path/TxtPath", txt);
        }
        auto* be = dynamic_cast<CatalogueFileBackend*>(dataModuleInstance()->backend("FenstDBTabelle"));
        ASSERT_TRUE(be);
        // SQLite may still hold the added window in its write-ahead log. The checkpoint moves it
        // into the main file, the only one copied next.
        be->connection().exec("PRAGMA wal_checkpoint(TRUNCATE)");
        ASSERT_TRUE(QFile::copy(be->location(), db + "/fenster.sqlite"));
        // Deleted only after the copy, so the earlier catalogue has exactly one window that the
        // current one lacks.
        f.locate("Fenster", "Eigenes Fenster");
        f.deleteRecord();
        a.runDatenimport = [](TfrmDatenimport& d) {
            EXPECT_EQ(d.lblVersion->text(), QStringLiteral("ZAM Warmbau Version 16"));
            d.findChild<QCheckBox*>("cbFenster")->setChecked(true);
            return int(QDialog::Accepted);
        };
        cmds->action("mmImpVorversion")->trigger();
        EXPECT_TRUE(main->messagePane()->toPlainText().contains(QStringLiteral("Es wurden 1 Fenster importiert.")))
            << main->messagePane()->toPlainText().toStdString();
        EXPECT_TRUE(f.locate("Fenster", "Eigenes Fenster"));
        // The callbacks refer to locals of this block, while the answers object lives outside it.
        a = CatalogueCommandAnswers{};
    }
}
#endif
