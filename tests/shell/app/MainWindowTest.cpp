// The main window and the settings window inside the test process, with folders of their own.
#include "shell/app/MessageBoxes.h"
#include "shell/app/ShellHooks.h"
#include "shell/app/TfrmEinstellungen.h"
#include "shell/app/TfrmMain.h"
#include "shell/base/Exceptions.h"
#include "support/TempDir.h"
#include "support/MainWindowStart.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSemaphore>
#include <QTextBlock>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace wb::shell;

namespace {

struct Env {
    wbtest::TempDir tmp;
    StartOptions options;
    std::vector<std::pair<QString, QString>> boxes;

    explicit Env(QStringList args = {"Warmbau18"})
    {
        options = wbtest::homeStartOptions(tmp, QStringLiteral("Warmbau18.ini"), args);
        setInteractive(false);
        setBoxRecorder([this](const QString& t, const QString& m) { boxes.emplace_back(t, m); });
    }
    ~Env()
    {
        setBoxRecorder({});
        shellHooks() = ShellHooks{};
    }
    bool boxed(const QString& title) const
    {
        for (const auto& b : boxes)
            if (b.first == title)
                return true;
        return false;
    }
};

std::unique_ptr<TfrmMain> start(Env& env, bool withSettings = true)
{
    auto m = std::make_unique<TfrmMain>();
    m->InitMainWindow(env.options);
    if (withSettings)
        new TfrmEinstellungen(*m);
    return m;
}

} // namespace

TEST(MainWindow, CaptionFoldersAndDebugSwitch)
{
    struct Case {
        QStringList args;
        bool debug;
    };
    for (const Case& c : {Case{{"Warmbau18", "/debug", "C:/x.prj"}, true}, Case{{"Warmbau18", "/D"}, false}}) {
        Env env(c.args);
        auto m = start(env);
        EXPECT_EQ(m->windowTitle(), "ZAM Warmbau 18");
        EXPECT_EQ(m->DebugMode(), c.debug);
        for (const char* n : {"mmKernelINI", "btnCLearDBUpdates", "btnValidierung"})
            EXPECT_EQ(m->debugAction(n)->isVisible(), c.debug) << n;
        EXPECT_TRUE(QFileInfo(m->UserDir() + "Config").isDir());
        EXPECT_TRUE(QFileInfo(m->UserDir() + "Backup").isDir());
        EXPECT_TRUE(m->TempDir().startsWith(m->UserDir() + "Temp/proc-"));
        EXPECT_TRUE(QFileInfo(m->TempDir()).isDir());
        // The templates are copied into the layout folder on first start.
        EXPECT_TRUE(QFileInfo::exists(m->LayoutDir() + "Standard.rtf"));
        EXPECT_TRUE(QFileInfo::exists(m->LayoutDir() + "Standard.ott"));
    }
}

TEST(MainWindow, MessageLogLevelsAndPanel)
{
    Env env;
    auto m = start(env, false);
    m->messagePanel()->hide();
    m->AddMessage(mkHint, "früh"); // before the settings window every line is shown
    EXPECT_FALSE(m->messagePanel()->isHidden());
    auto* s = new TfrmEinstellungen(*m);
    s->model().setValue(Setting::eixNoHintMessages, true);
    m->AddMessage(mkHint, "x");
    s->model().setValue(Setting::eixNoHintMessages, false);
    m->AddMessage(mkHint, "x");
    m->AddMessage(mkError, "Zone fehlt");
    m->AddMessage(mkNote, "schwarz");
    m->KernelBusy = true;
    m->AddMessage(mkError, "verloren");
    m->KernelBusy = false;
    EXPECT_EQ(m->messages().lines(), (QStringList{"HINWEIS: früh", "HINWEIS: x", "FEHLER: Zone fehlt", "schwarz"}));
    QTextDocument* doc = m->messagePane()->document();
    ASSERT_EQ(doc->blockCount(), 4);
    auto colourOf = [&](int block) { return doc->findBlockByNumber(block).begin().fragment().charFormat().foreground().color(); };
    EXPECT_EQ(colourOf(2), QColor(255, 0, 0));
    EXPECT_EQ(colourOf(3), QColor(0, 0, 0));
    m->findChild<QAction*>("MeldungLoeschen")->trigger();
    EXPECT_TRUE(m->messagePane()->toPlainText().isEmpty());
}

TEST(MainWindow, WaitsAreToldWhenNothingStartedAndFailuresAreFatal)
{
    Env env;
    auto m = start(env);
    const auto r = m->WaitForDatabase();
    EXPECT_FALSE(r.ready);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_FALSE(m->WaitForKernel().ready);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    QSemaphore go;
    shellHooks().startDatabase = [&](TfrmMain& main) {
        main.DatabaseGate().start([&](StartupGate& g) {
            go.acquire();
            g.report(mkNote, "Datenbanken geladen");
            return StartupGate::Outcome{};
        });
    };
    shellHooks().startKernel = [](TfrmMain& main) {
        main.KernelGate().start([](StartupGate&) { return StartupGate::Outcome{false, "Rechenkern fehlt", true}; });
    };
    m->StartDatabaseThread();
    go.release();
    EXPECT_TRUE(m->WaitForDatabase().ready);
    EXPECT_TRUE(m->DatabaseReady());
    m->StartKernelThread();
    const auto k = m->WaitForKernel();
    EXPECT_FALSE(k.ready);
    EXPECT_EQ(k.error, "Rechenkern fehlt");
    EXPECT_TRUE(env.boxed("Kritischer Fehler"));
    EXPECT_TRUE(m->fatalErrorSeen());
    QCoreApplication::processEvents();
    EXPECT_TRUE(m->messages().lines().contains("Datenbanken geladen"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(MainWindow, KernelStartFailureBecomesKernelException)
{
    Env env;
    auto m = start(env);
    shellHooks().startKernel = [](TfrmMain&) { throw std::runtime_error("COM"); };
    try {
        m->StartKernelThread();
        FAIL() << "no exception";
    } catch (const wb::EKernelException& e) {
        EXPECT_EQ(e.message(), "Exception bei der Initialisierung des DIN18599-Rechenkerns aufgetreten!");
    }
}

TEST(MainWindow, SettingsRoundTripThroughTheWindow)
{
    Env env;
    {
        auto m = start(env);
        auto* box = frmEinstellungen()->findChild<QCheckBox*>("eixSaveGridLayout");
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isChecked());
        box->click();
        EXPECT_FALSE(frmEinstellungen()->model().eixSaveGridLayout()); // live at once
        frmEinstellungen()->findChild<QPushButton*>("btnOK")->click();
    }
    auto m = start(env);
    EXPECT_FALSE(frmEinstellungen()->model().eixSaveGridLayout());
    EXPECT_FALSE(frmEinstellungen()->findChild<QCheckBox*>("eixSaveGridLayout")->isChecked());
    // Every row of the table has its editor, under its category.
    auto* grid = frmEinstellungen()->findChild<QTreeWidget*>("cxVerticalGrid1");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->topLevelItemCount(), 8);
    for (const SettingsRow& r : settingsRows())
        EXPECT_NE(frmEinstellungen()->findChild<QWidget*>(r.name), nullptr) << r.name;
}

TEST(MainWindow, LayoutPageButtons)
{
    Env env;
    auto m = start(env);
    TfrmEinstellungen* s = frmEinstellungen();
    s->fillLayouts();
    for (int i = 0; i < 3; ++i)
        s->findChild<QPushButton*>("btnNeu")->click();
    for (const char* n : {"Neues Layout.rtf", "Neues Layout 1.rtf", "Neues Layout 2.rtf"})
        EXPECT_TRUE(QFileInfo::exists(m->LayoutDir() + n)) << n;
    QTreeWidget* grid = s->layoutGrid();
    const auto found = grid->findItems("Neues Layout 1.rtf", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    grid->setCurrentItem(found[0]);
    s->btnAktuellClick();
    EXPECT_EQ(s->model().StandardLayoutWP(), "Neues Layout 1.rtf");
    EXPECT_EQ(found[0]->checkState(0), Qt::Checked);
    EXPECT_EQ(grid->findItems("Standard.rtf", Qt::MatchExactly | Qt::MatchRecursive)[0]->checkState(0), Qt::Unchecked);
    s->btnKopierenClick();
    EXPECT_TRUE(QFileInfo::exists(m->LayoutDir() + "Neues Layout 1 (Kopie).rtf"));
    s->btnLoeschenClick(); // the default answer is No
    EXPECT_TRUE(QFileInfo::exists(m->LayoutDir() + "Neues Layout 1.rtf"));
    EXPECT_TRUE(env.boxed(QString::fromUtf8("Bestätigung")));
}

TEST(MainWindow, CloseSavesLayoutsAndEmptiesOnlyItsOwnTemp)
{
    Env env;
    const QString config = env.options.folders.ConfigDir;
    QDir().mkpath(config);
    {
        QFile damaged(config + "Layout.dat");
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write("kaputt");
    }
    TempArea other; // another running process's folder
    ASSERT_TRUE(other.open(env.options.folders.TempRoot));
    QFile keep(other.path() + "keep.tmp");
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();

    auto m = start(env);
    const QString own = m->TempDir();
    QFile mine(own + "mine.tmp");
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.close();
    m->MRUList.add(env.tmp.file("a.prj"));
    m->close();
    for (const char* f : {"MRUList.dat", "Layout.dat", "Toolbar1.dat", "panels.ini"})
        EXPECT_TRUE(QFileInfo::exists(config + f)) << f;
    QFile layout(config + "Layout.dat");
    ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
    EXPECT_NE(layout.readAll(), QByteArray("kaputt"));
    EXPECT_FALSE(QFileInfo::exists(own + "mine.tmp"));
    EXPECT_TRUE(QFileInfo::exists(other.path() + "keep.tmp"));
    RecentList mru;
    mru.load(config + "MRUList.dat");
    EXPECT_EQ(mru.items(), QStringList{env.tmp.file("a.prj")});
}

TEST(MainWindow, OpenFileByExtensionUsesTheHooks)
{
    Env env;
    auto m = start(env);
    QStringList opened;
    shellHooks().fileOpeners[".PRJ"] = [&](TfrmMain&, const QString& p) { opened << p; };
    const QString prj = env.tmp.file("Haus.Prj");
    QFile f(prj);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    m->OpenFileByExtension(prj);
    EXPECT_EQ(opened, QStringList{prj});
    m->OpenFileByExtension(env.tmp.file("fehlt.prj"));
    ASSERT_FALSE(env.boxes.empty());
    EXPECT_EQ(env.boxes.back().second, "Datei \"" + env.tmp.file("fehlt.prj") + "\" ist nicht gültig");
}

TEST(MainWindow, StartupDoneDropsMissingRecentEntriesAndOpensTheParameter)
{
    Env env({"Warmbau18", "-w", "rel/Haus.prj"});
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(env.tmp.path()); // the parameter is relative to the working folder
    auto m = start(env);
    QStringList opened;
    shellHooks().fileOpeners[".PRJ"] = [&](TfrmMain&, const QString& p) { opened << p; };
    QDir().mkpath("rel");
    QFile prj("rel/Haus.prj");
    ASSERT_TRUE(prj.open(QIODevice::WriteOnly));
    prj.close();
    m->MRUList.add(env.tmp.file("weg.prj"));
    m->MRUList.add(QFileInfo(prj).absoluteFilePath());
    m->WMStartupDone();
    EXPECT_EQ(m->MRUList.items(), QStringList{QFileInfo(prj).absoluteFilePath()});
    EXPECT_EQ(opened, QStringList{QFileInfo(prj).absoluteFilePath()});
    QDir::setCurrent(cwd);
}

TEST(MainWindow, EmptyRecentListTakesTheSampleProjects)
{
    Env env;
    auto m = start(env);
    for (const char* n : {"A.prj", "B.prj", "notiz.txt"}) {
        QFile f(m->DataDir() + "Projekte/" + n);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    m->fillRecentFromSamples();
    QStringList got = m->MRUList.items();
    got.sort();
    EXPECT_EQ(got, (QStringList{m->DataDir() + "Projekte/A.prj", m->DataDir() + "Projekte/B.prj"}));
}

TEST(MainWindow, UnreadableSettingsGiveOneWarningAndTempPathMovesTheTempFolder)
{
    Env env;
    const QString temp = env.tmp.file("anderswo");
    QDir().mkpath(temp);
    {
        SettingsStore s(env.options.settingsFile);
        s.write(QString(kSettingsKey) + "/Allgemein", "NOUNDO", "vielleicht");
        s.write(QString(kSettingsKey) + "/Allgemein", "STRIPED", "nein");
        s.write(kPathKey, "TempPath", temp);
        s.write(kPathKey, "DBPath", env.tmp.file("share"));
        s.write(kPathKey, "TxtPath", env.tmp.file("share"));
    }
    auto m = start(env);
    ASSERT_EQ(m->messages().lines().size(), 1);
    EXPECT_TRUE(m->messages().lines()[0].startsWith("WARNUNG: "));
    EXPECT_FALSE(frmEinstellungen()->model().eixNoUndo());
    EXPECT_TRUE(frmEinstellungen()->model().eixStriped());
    EXPECT_TRUE(m->TempDir().startsWith(temp + "/proc-")) << m->TempDir().toStdString();
    EXPECT_TRUE(QDir(m->UserDir() + "Temp").entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST(MainWindow, AppExceptionHidesTheSplashAndShowsFehler)
{
    Env env;
    auto m = start(env);
    auto* splash = new QWidget;
    splash->show();
    m->SplashForm = splash;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m->AppException("Kaputt");
    EXPECT_FALSE(splash->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_FALSE(env.boxes.empty());
    EXPECT_EQ(env.boxes.back(), std::make_pair(QString("Fehler"), QString("Kaputt")));
    delete splash;
}

TEST(MainWindow, DeleteKeyEmptiesTheProjectFolder)
{
    Env env;
    auto m = start(env);
    frmEinstellungen()->model().setValue(Setting::eixPrjPath, "/home/x/Projekte");
    auto* edit = frmEinstellungen()->findChild<QWidget*>("eixPrjPath")->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "/home/x/Projekte");
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(edit, &del);
    EXPECT_TRUE(frmEinstellungen()->model().eixPrjPath().isEmpty());
    EXPECT_TRUE(edit->text().isEmpty());
}

TEST(MainWindow, ChildWindowLargerThanTheAreaIsScrolledTo)
{
    Env env;
    auto m = start(env);
    m->resize(1200, 800);
    m->show();
    auto* child = new QWidget;
    child->setMinimumSize(890, 684); // the project windows' minimum
    auto* foot = new QPushButton(QStringLiteral("unten"), child);
    foot->move(10, 650);
    QMdiSubWindow* sub = m->mdiArea()->addSubWindow(child);
    sub->show();
    sub->move(0, 0);
    // the docks take the height: the area is lower than the window
    m->resize(1200, 560);
    QApplication::processEvents();
    QMdiArea* area = m->mdiArea();
    ASSERT_LT(area->viewport()->height(), sub->height());
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    const QRect r(foot->mapTo(area->viewport(), QPoint(0, 0)), foot->size());
    EXPECT_TRUE(area->viewport()->rect().contains(r)) << r.y() << " " << area->viewport()->height();
}
