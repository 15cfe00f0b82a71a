// The parts installed on the program's main window: commands bound to its handlers, the live
// panels' arrangement in "panels.ini" and the update request.
#include "TestProject.h"
#include "shell/app/MessageBoxes.h"
#include "shell/app/ShellHooks.h"
#include "shell/app/TfrmEinstellungen.h"
#include "shell/app/TfrmMain.h"
#include "shell/mainwin/LivePanels.h"
#include "shell/mainwin/MainCommands.h"
#include "shell/mainwin/Notices.h"
#include "shell/mainwin/StartupWindows.h"
#include "support/TempDir.h"
#include "support/MainWindowStart.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QDockWidget>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

using namespace wb::shell;

namespace {

struct Env {
    wbtest::TempDir tmp;
    StartOptions options;
    explicit Env(QStringList args = {"Warmbau18"})
    {
        options = wbtest::homeStartOptions(tmp, QStringLiteral("Warmbau18.ini"), args);
        setInteractive(false);
    }
    ~Env() { shellHooks() = ShellHooks{}; }
    std::unique_ptr<TfrmMain> start() { return wbtest::startMainWindow(options); }
};

} // namespace

TEST(MainWindowParts, CommandsPanelsAndHooksOnTheMainWindow)
{
    Env env({"Warmbau18", "/debug"});
    auto m = env.start();
    ASSERT_NE(m->commands(), nullptr);
    ASSERT_NE(m->livePanels(), nullptr);
    MainCommands* c = m->commands();
    // the entries the main window made itself are the table's entries now
    EXPECT_EQ(c->action("btnClose"), m->debugAction("btnClose"));
    EXPECT_TRUE(c->action("btnValidierung")->isVisible());
    EXPECT_TRUE(c->action("btnClose")->isEnabled());
    EXPECT_TRUE(c->action("btnOptions")->isEnabled());
    EXPECT_FALSE(c->action("btnSave")->isEnabled());
    for (const char* d : {"dxDockPanelResults", "dxDockPanelEnEV", "dxDockPanelLiveChart", "dxDockPanelLiveTab"})
        EXPECT_NE(m->findChild<QDockWidget*>(d), nullptr) << d;
    shellHooks().createStartupWindows(*m);
    ASSERT_NE(m->creditsForm, nullptr);
    ASSERT_NE(m->prjOpenForm, nullptr);
    EXPECT_EQ(m->creditsForm->windowTitle(), "Info über ZAM Warmbau");

    // a project window enables the project menus
    auto* p = new TestProject("neues Projekt", {"mmPrjDaten"});
    QMdiSubWindow* sw = m->mdiArea()->addSubWindow(p);
    sw->show();
    m->mdiArea()->setActiveSubWindow(sw);
    EXPECT_TRUE(c->menu("mmProjekt")->menuAction()->isEnabled());
    EXPECT_TRUE(c->action("mmPrjDaten")->isEnabled());
    EXPECT_TRUE(m->BackupTimer->isActive());
    m->BackupTimer->start(0);
    for (int i = 0; i < 100 && p->backups == 0; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    m->BackupTimer->stop();
    EXPECT_GE(p->backups, 1);
}

TEST(MainWindowParts, ArrangementIsSavedAtCloseAndRestoredAtStart)
{
    Env env;
    {
        auto m = env.start();
        QAction* annu = nullptr;
        for (QAction* a : m->livePanels()->resultsPopup()->actions())
            if (a->text() == "Annuität")
                annu = a;
        ASSERT_NE(annu, nullptr);
        annu->trigger(); // hidden
        m->close();
    }
    QString config;
    {
        auto m = env.start();
        config = m->ConfigDir();
        EXPECT_FALSE(m->livePanels()->visibleHints(m->livePanels()->resultsPanel()).contains("Annuität"));
        EXPECT_EQ(m->livePanels()->visibleHints(m->livePanels()->resultsPanel()).size(), 23);
        m->close();
    }
    QFile ini(config + "panels.ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    EXPECT_TRUE(text.contains("pnlAnnu=0"));
    EXPECT_TRUE(text.contains("[pnlEnEV]"));
}

TEST(MainWindowParts, InternetUpdateSetsUpdateRequestedAndCloses)
{
    Env env;
    {
        auto m = env.start();
        m->show();
        m->commands()->action("MMInternetUpdate")->trigger();
        EXPECT_TRUE(m->UpdateRequested);
        EXPECT_FALSE(m->isVisible());
    }
    {
        auto m = env.start();
        m->show();
        m->commands()->setStatusText(6, "Update vorhanden! (18.2.0)");
        m->commands()->dxStatusBarPanels6Click(); // without a user the question is answered No
        EXPECT_FALSE(m->UpdateRequested);
        m->commands()->confirm = [](const QString&, const QString&) { return true; };
        m->commands()->dxStatusBarPanels6Click();
        EXPECT_TRUE(m->UpdateRequested);
        EXPECT_TRUE(m->commands()->statusText(6).isEmpty());
    }
}

TEST(MainWindowParts, NoticesFromTheResourceFolderEndWithTheMainWindow)
{
    Env env;
    const QString res = env.tmp.file("Resource");
    QDir().mkpath(res + "/notices");
    QFile f(res + "/notices/18_0_3.rtf");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\\rtf1\\ansi Wichtig\\par}");
    f.close();
    env.options.folders = AppFolders::compute(env.tmp.file("Documents"), env.tmp.file("share"), env.tmp.file("bin"), res);
    auto m = env.start();
    shellHooks().showNotices(*m);
    QList<QPointer<TfrmMessage>> notices;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* n = qobject_cast<TfrmMessage*>(w))
            notices << n;
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices.first()->windowTitle(), "Mitteilung Version 18_0_3");
    EXPECT_FALSE(notices.first()->testAttribute(Qt::WA_QuitOnClose));
    m.reset();
    EXPECT_TRUE(notices.first().isNull());
}
