// The command table on a main window: structure, enabling rules, dispatch to the active project
// window, status bar, hints and window arrangement.
#include "TestProject.h"
#include "shell/mainwin/CommandTable.h"
#include "shell/mainwin/MainCommands.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QDockWidget>
#include "shell/mainwin/LivePanels.h"
#include <QHelpEvent>
#include <QRegularExpression>
#include <QTimer>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QWidgetAction>
#include <gtest/gtest.h>

using namespace wb::shell;

namespace {

struct Window {
    QMainWindow main;
    QMdiArea* mdi;
    MainCommands* cmds;
    QList<QUrl> opened;
    Window() : mdi(new QMdiArea(&main))
    {
        main.setCentralWidget(mdi);
        cmds = new MainCommands(&main, mdi);
        cmds->openUrl = [this](const QUrl& u) {
            opened << u;
            return true;
        };
        cmds->startProgram = [](const QString&) { return true; };
        main.resize(1000, 700);
        main.show();
    }
    TestProject* addProject(const QString& title, QSet<QString> handled = {})
    {
        auto* p = new TestProject(title, std::move(handled));
        QMdiSubWindow* sw = mdi->addSubWindow(p);
        sw->show();
        mdi->setActiveSubWindow(sw);
        return p;
    }
};

QStringList texts(const QList<QAction*>& actions, bool bar = false)
{
    QStringList out;
    for (QAction* a : actions) {
        if (a->isSeparator())
            out << (a->text().isEmpty() ? QString("-") : a->text());
        else if (auto* w = qobject_cast<QWidgetAction*>(a))
            out << w->defaultWidget()->objectName();
        else
            out << (bar ? a->iconText() : a->text());
    }
    return out;
}

} // namespace

TEST(Commands, MenusAndBarsAreBuiltFromTheTable)
{
    Window w;
    QStringList top;
    for (QAction* a : w.main.menuBar()->actions())
        top << a->text();
    EXPECT_EQ(top, (QStringList{"&Datei", "Datenbanken", "Projekt", "Varianten", "Auswertung", "Extras", "Editor", "Ansicht", "Hilfe"}));
    // every entry of the table is present under its name
    for (const CommandDef& d : commandTable()) {
        if (d.kind == CommandKind::Item) {
            EXPECT_NE(w.cmds->action(d.id), nullptr) << d.id;
        } else if (d.kind == CommandKind::Menu) {
            EXPECT_NE(w.cmds->menu(d.id), nullptr) << d.id;
        } else if (d.kind == CommandKind::Bar) {
            EXPECT_NE(w.cmds->toolBar(d.id), nullptr) << d.id;
        }
    }
    EXPECT_EQ(texts(w.cmds->menu("mmDatei")->actions()),
              (QStringList{"&Neu", "&Öffnen", "&Schließen", "Validierung...", "-", "S&peichern", "Speichern &unter...", "&Export",
                           "&Import", "-", "&Beenden", "zuletzt verwendete Projekte"}));
    EXPECT_EQ(texts(w.cmds->menu("mmNeu")->actions()),
              (QStringList{"Wohngebäude DIN V 4108", "Wohngebäude DIN V 18599", "Nichtwohngebäude DIN V 18599"}));
    EXPECT_EQ(texts(w.cmds->menu("mmExport")->actions()).size(), 17);
    EXPECT_EQ(texts(w.cmds->menu("mmImport")->actions()).size(), 16);
    EXPECT_EQ(texts(w.cmds->menu("mmDatenbanken")->actions()).size(), 14);
    EXPECT_EQ(texts(w.cmds->menu("mmVarianten")->actions()),
              (QStringList{"&Einschalten ...", "&Ausschalten", "-", "&Neue Variante...", "&Umbenennen...", "&Reihenfolge...",
                           "Akti&vieren...", "&Löschen", "-", "&Kombination...", "-", "Baustoff ersetzen...", "-",
                           "als neues &Projekt speichern...", "alle Investitionen löschen"}));
    EXPECT_EQ(texts(w.cmds->menu("mmAuswertung")->actions()),
              (QStringList{"Detail-Berechnungen", "&Bericht", "&Kurzergebnisse", "Bauteil-Be&rechnung", "&Sommerlicher Wärmeschutz",
                           "&Energieausweis", "Sondernachweise"}));
    EXPECT_EQ(texts(w.cmds->menu("mmAnsicht")->actions()),
              (QStringList{"Fenster horizontal", "Fenster vertikal", "Fenster überlappend", "Liste aller Fenster"}));
    EXPECT_EQ(texts(w.cmds->menu("mmHilfe")->actions()),
              (QStringList{"&Hilfe zum Programm", "Einführungsvideo", "-", "Online-&FAQ", "Online-&Anwenderforum", "ZAM im Internet",
                           "ZAM Seminare", "ZAM Herstellerkennwerte", "-", "Internet &Update...", "-", "I&nfo"}));
    // the "Projekt" entries carry the page number and their shortcut
    const QList<QAction*> prj = w.cmds->menu("mmProjekt")->actions();
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(prj.at(i)->data().toInt(), i) << prj.at(i)->text().toStdString();
    EXPECT_EQ(prj.at(0)->shortcut(), QKeySequence("Shift+F1"));
    EXPECT_EQ(prj.at(12)->shortcut(), QKeySequence("Ctrl+Shift+F1"));
    EXPECT_EQ(w.cmds->action("mmAusSonder")->shortcut(), QKeySequence("F12"));
    // only the "Projekt" and "Auswertung" entries have shortcuts
    for (QAction* a : w.cmds->actions()) {
        const bool own =
            w.cmds->menu("mmProjekt")->actions().contains(a) || w.cmds->menu("mmAuswertung")->actions().contains(a);
        if (!own) {
            EXPECT_TRUE(a->shortcut().isEmpty()) << a->objectName().toStdString();
        }
    }

    struct Bar {
        const char* id;
        QStringList buttons;
    };
    const Bar bars[] = {
        {"tbProjekt", {"neues Projekt", "Projekt öffnen", "Projekt speichern", "Projekt schließen", "Beenden", "Import WG"}},
        {"tbOptionen", {"SpeedTipp", "Info", "Optionen", "LiveChart", "LiveTab", "LiveResults", "EnEV"}},
        {"tbVarianten", {"Variante ein", "Stammdaten ein", "neue Variante", "Varianten kombinieren", "Variante löschen",
                         "Varianten aktivieren", "Variantenliste"}},
        {"tbAusgabe", {"Bericht erzeugen", "Bauteil-Berechnung", "Kurzergebnisse", "Energieausweis", "Sondernachweise"}},
        {"tbWindows", {"Fenster horizontal", "Fenster vertikal", "Fenster Kaskade", "-", "Fensterliste"}},
        {"tbUndo", {"Undo", "Redo"}},
    };
    for (const Bar& b : bars) {
        QToolBar* t = w.cmds->toolBar(b.id);
        EXPECT_EQ(texts(t->actions(), true), b.buttons) << b.id;
        EXPECT_EQ(t->iconSize(), QSize(24, 24));
    }
    EXPECT_TRUE(w.cmds->action("btnSpeedTips")->isChecked());
    EXPECT_TRUE(w.cmds->action("btnEnEVResults")->isCheckable());
}

TEST(Commands, ProjectCommandsFollowTheActiveProjectWindow)
{
    Window w;
    auto projectRule = [](const CommandDef& d) { return (d.flags & cfProject) != 0; };
    // no project: every project entry, menu and bar is disabled
    for (const CommandDef& d : commandTable())
        if (d.kind == CommandKind::Item && projectRule(d)) {
            EXPECT_FALSE(w.cmds->action(d.id)->isEnabled()) << d.id;
        }
    for (const char* m : {"mmProjekt", "mmVarianten", "mmAuswertung"})
        EXPECT_FALSE(w.cmds->menu(m)->menuAction()->isEnabled()) << m;
    for (const char* b : {"tbVarianten", "tbAusgabe", "tbUndo"})
        EXPECT_FALSE(w.cmds->toolBar(b)->isEnabled()) << b;
    EXPECT_TRUE(w.cmds->toolBar("tbProjekt")->isEnabled());
    EXPECT_FALSE(w.cmds->variantList()->isEnabled());
    // entries of parts not built yet are present and disabled; handlers of this window enable theirs
    EXPECT_FALSE(w.cmds->action("btnOpen")->isEnabled());
    EXPECT_FALSE(w.cmds->action("mmDBBaustoffe")->isEnabled());
    EXPECT_TRUE(w.cmds->action("btnWindowHorz")->isEnabled());
    // "Projekt schließen" is the main window's own: enabled, and without a project it does nothing
    EXPECT_TRUE(w.cmds->action("btnPClose")->isEnabled());
    w.cmds->action("btnPClose")->trigger();
    int opened = 0;
    w.cmds->bind("btnOpen", [&] { ++opened; });
    EXPECT_TRUE(w.cmds->action("btnOpen")->isEnabled());
    w.cmds->action("btnOpen")->trigger();
    EXPECT_EQ(opened, 1);

    // a plain MDI child is no project window
    QMdiSubWindow* plain = w.mdi->addSubWindow(new QWidget);
    plain->setWindowTitle("Editor");
    plain->show();
    w.mdi->setActiveSubWindow(plain);
    EXPECT_FALSE(w.cmds->menu("mmProjekt")->menuAction()->isEnabled());

    TestProject* p = w.addProject("neues Projekt", {"mmPrjBauteile", "btnSave", "mmVarNeu", "btnUndo"});
    EXPECT_EQ(w.cmds->activeProject(), p);
    for (const char* m : {"mmProjekt", "mmVarianten", "mmAuswertung"})
        EXPECT_TRUE(w.cmds->menu(m)->menuAction()->isEnabled()) << m;
    for (const char* b : {"tbVarianten", "tbAusgabe", "tbUndo"})
        EXPECT_TRUE(w.cmds->toolBar(b)->isEnabled()) << b;
    EXPECT_TRUE(w.cmds->action("mmPrjBauteile")->isEnabled());
    EXPECT_TRUE(w.cmds->action("btnSave")->isEnabled());
    EXPECT_FALSE(w.cmds->action("mmPrjDaten")->isEnabled()); // not handled by this window
    EXPECT_TRUE(w.cmds->action("btnPClose")->isEnabled());
    w.cmds->action("mmPrjBauteile")->trigger();
    w.cmds->action("mmPrjDaten")->trigger();
    w.cmds->action("mmVarNeu")->trigger();
    ASSERT_EQ(p->runs.size(), 2);
    EXPECT_EQ(p->runs.at(0), std::make_pair(QString("mmPrjBauteile"), 5));
    EXPECT_EQ(p->runs.at(1), std::make_pair(QString("mmVarNeu"), 0));
    // the window changes what it handles and tells the main window
    p->handled.insert("mmPrjDaten");
    w.cmds->updateEnabled();
    EXPECT_TRUE(w.cmds->action("mmPrjDaten")->isEnabled());

    // back to the plain child: disabled again; closing the project: still disabled
    w.mdi->setActiveSubWindow(plain);
    EXPECT_FALSE(w.cmds->action("btnSave")->isEnabled());
    EXPECT_FALSE(w.cmds->menu("mmVarianten")->menuAction()->isEnabled());
}

TEST(Commands, DebugEntriesOnlyWithDebugMode)
{
    Window w;
    std::vector<const char*> debug;
    for (const CommandDef& d : commandTable())
        if (d.flags & cfDebug)
            debug.push_back(d.id);
    EXPECT_EQ(debug.size(), 3u);
    for (const char* id : debug)
        EXPECT_FALSE(w.cmds->action(id)->isVisible()) << id;
    w.cmds->setDebugMode(true);
    for (const char* id : debug)
        EXPECT_TRUE(w.cmds->action(id)->isVisible()) << id;
    EXPECT_TRUE(w.cmds->action("btnValidierung")->text() == "Validierung...");
}

TEST(Commands, ExistingEntriesAreTakenOver)
{
    QMainWindow main;
    QMenu* datei = main.menuBar()->addMenu("&Datei");
    datei->setObjectName("mmDatei");
    QAction* beenden = datei->addAction("&Beenden");
    beenden->setObjectName("btnClose");
    int oldHandler = 0;
    QObject::connect(beenden, &QAction::triggered, [&] { ++oldHandler; });
    datei->addSeparator();
    MainCommands cmds(&main, nullptr);
    EXPECT_EQ(cmds.action("btnClose"), beenden);
    EXPECT_EQ(cmds.menu("mmDatei"), datei);
    EXPECT_FALSE(beenden->isEnabled()); // no handler bound yet
    int newHandler = 0;
    cmds.bind("btnClose", [&] { ++newHandler; });
    beenden->trigger();
    EXPECT_EQ(oldHandler, 0);
    EXPECT_EQ(newHandler, 1);
    EXPECT_EQ(main.menuBar()->actions().size(), 9);
}

TEST(Commands, UpdatePanelAsksAndRequestsTheUpdate)
{
    Window w;
    int updates = 0;
    w.cmds->bind("MMInternetUpdate", [&] { ++updates; });
    QStringList asked;
    bool answer = false;
    w.cmds->confirm = [&](const QString& title, const QString& text) {
        asked << title + ": " + text;
        return answer;
    };
    w.cmds->dxStatusBarPanels6Click(); // empty panel: no question
    EXPECT_TRUE(asked.isEmpty());
    w.cmds->setStatusText(6, "Update vorhanden! (18.2.0)");
    w.cmds->dxStatusBarPanels6Click();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first(),
              "Bestätigung: Es liegt ein Update für den ZAM Warmbau bereit, das noch nicht installiert wurde. Soll dieses "
              "Update nun geladen werden?");
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(w.cmds->statusText(6), "Update vorhanden! (18.2.0)");
    answer = true;
    emit w.cmds->statusPanel(6)->clicked();
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(w.cmds->statusText(6).isEmpty());
    w.cmds->action("MMInternetUpdate")->trigger();
    EXPECT_EQ(updates, 2);
    // panel widths as designed
    const int widths[] = {370, 30, 60, 100, 90, 60, 180};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(w.cmds->statusPanel(i)->width(), widths[i]) << i;
}

TEST(Commands, HintsInTheStatusBarAndUndoTips)
{
    Window w;
    w.cmds->AppHint(w.cmds->action("btnInfo")->statusTip());
    EXPECT_EQ(w.cmds->statusText(0), " Info");
    w.cmds->AppHint("Zeile eins\rZeile zwei|lang");
    EXPECT_EQ(w.cmds->statusText(0), " Zeile eins");
    // hovering a menu entry sends its status tip to the main window
    QStatusTipEvent tip(w.cmds->action("btnOptions")->statusTip());
    QApplication::sendEvent(&w.main, &tip);
    EXPECT_EQ(w.cmds->statusText(0), " Optionen");

    QWidget* dummy = w.cmds->toolBar("tbUndo");
    EXPECT_EQ(w.cmds->cxHintStyleController1ShowHint(dummy, "Undo"), "Undo"); // no project window
    TestProject* p = w.addProject("P", {"btnUndo", "btnRedo"});
    p->undo = QStringList{"Start;0", "Bauteil geändert;1", "Zone gelöscht;2"};
    p->position = 0;
    EXPECT_EQ(w.cmds->cxHintStyleController1ShowHint(dummy, "Undo"), "Undo");
    EXPECT_EQ(w.cmds->cxHintStyleController1ShowHint(dummy, "Redo"), "Wiederherstellen: Bauteil geändert");
    p->position = 2;
    EXPECT_EQ(w.cmds->cxHintStyleController1ShowHint(dummy, "Undo"), "Rückgängig: Zone gelöscht");
    EXPECT_EQ(w.cmds->cxHintStyleController1ShowHint(dummy, "Redo"), "Redo"); // nothing after the last entry
    p->handled.remove("btnUndo");
    w.cmds->updateEnabled();
    EXPECT_EQ(w.cmds->cxHintStyleController1ShowHint(dummy, "Undo"), "Undo"); // button disabled
    EXPECT_EQ(w.cmds->cxHintStyleController1ShowHint(dummy, "Optionen"), "Optionen");
    // material values come from the build-up editor's provider
    w.cmds->materialHint = [](QWidget*) -> std::optional<QString> { return MainCommands::materialHintText(0.035, 30, 1.45); };
    EXPECT_EQ(w.cmds->cxHintStyleController1ShowHint(dummy, "B1"), "lamda = 0,035 W/(mK)\nrho = 30 kg/m³\nc = 1,45 kJ/kgK");
}

TEST(Commands, WindowArrangementListBackupAndClose)
{
    Window w;
    w.cmds->btnWindowSelectOnClick(); // no children: nothing happens
    EXPECT_EQ(w.mdi->activeSubWindow(), nullptr);
    EXPECT_TRUE(w.cmds->dxBarListWindowsGetData().isEmpty());
    TestProject* a = w.addProject("neues Projekt");
    TestProject* b = w.addProject("Haus.prj");
    EXPECT_EQ(w.cmds->dxBarListWindowsGetData(), (QStringList{"neues Projekt", "Haus.prj"}));
    w.cmds->dxBarListWindowsClick(0);
    EXPECT_EQ(w.cmds->activeProject(), a);
    w.cmds->action("btnWindowSelect")->trigger();
    EXPECT_EQ(w.cmds->activeProject(), b);

    w.cmds->action("btnWindowHorz")->trigger();
    const QRect ra = a->parentWidget()->geometry();
    const QRect rb = b->parentWidget()->geometry();
    EXPECT_EQ(ra.width(), w.mdi->viewport()->width());
    EXPECT_EQ(rb.width(), w.mdi->viewport()->width());
    EXPECT_LT(ra.top(), rb.top());
    w.cmds->action("btnWindowVert")->trigger();
    EXPECT_EQ(a->parentWidget()->height(), w.mdi->viewport()->height());
    EXPECT_LT(a->parentWidget()->x(), b->parentWidget()->x());

    QTimer timer;
    w.cmds->attachBackupTimer(&timer);
    timer.setSingleShot(true);
    timer.start(0);
    for (int i = 0; i < 100 && a->backups == 0; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(a->backups, 1);
    EXPECT_EQ(b->backups, 1);
    w.cmds->notifySettingsChanged();
    EXPECT_EQ(a->settings, 1);

    // "Projekt schließen" closes the active project window only
    QMdiSubWindow* plain = w.mdi->addSubWindow(new QWidget);
    plain->show();
    w.mdi->setActiveSubWindow(plain);
    w.cmds->btnPCloseOnClick();
    EXPECT_EQ(w.mdi->subWindowList().size(), 3);
    w.mdi->setActiveSubWindow(b->parentWidget() ? qobject_cast<QMdiSubWindow*>(b->parentWidget()) : nullptr);
    w.cmds->action("btnPClose")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.mdi->subWindowList().size(), 2);
}

TEST(Commands, WebPagesHelpAndArchive)
{
    Window w;
    w.cmds->action("mmForum")->trigger();
    w.cmds->action("mmVideo")->trigger();
    ASSERT_EQ(w.opened.size(), 2);
    EXPECT_EQ(w.opened.at(0), QUrl(w.cmds->webAddress("mmForum")));
    EXPECT_TRUE(w.opened.at(0).scheme().startsWith("http"));
    w.cmds->helpFile = "/nonexistent/Warmbau.chm";
    w.cmds->action("HilfeMM")->trigger(); // no help file: nothing opens
    EXPECT_EQ(w.opened.size(), 2);
    int started = 0;
    w.cmds->startProgram = [&](const QString&) { return ++started > 0; };
    w.cmds->exeDir = "/nonexistent/";
    w.cmds->action("mmArchivEAW")->trigger(); // a missing program gives no message
    EXPECT_EQ(started, 0);
    // speed tips off swallows tool tips
    w.cmds->action("btnSpeedTips")->trigger();
    EXPECT_FALSE(w.cmds->speedTips());
}

TEST(Commands, RecentProjectsFollowTheFileMenu)
{
    Window w;
    QStringList opened;
    QStringList files{"/p/Haus.prj", "/p/Schule.prj"};
    w.cmds->recentFiles = [&] { return files; };
    w.cmds->openRecent = [&](const QString& f) { opened << f; };
    QMenu* datei = w.cmds->menu("mmDatei");
    emit datei->aboutToShow();
    QList<QAction*> entries = datei->findChildren<QAction*>(QRegularExpression("^mmMRU\\d$"));
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(datei->actions().last()->text(), "&2 /p/Schule.prj");
    datei->actions().last()->trigger();
    EXPECT_EQ(opened, QStringList{"/p/Schule.prj"});
    files.removeLast();
    emit datei->aboutToShow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(datei->actions().last()->text(), "&1 /p/Haus.prj");
}

TEST(Commands, SpeedTipsSwallowToolTipsAndLiveTogglesRedrawTheProject)
{
    Window w;
    QToolBar* bar = w.cmds->toolBar("tbOptionen");
    QWidget* button = bar->widgetForAction(w.cmds->action("btnInfo"));
    ASSERT_NE(button, nullptr);
    struct Seen : QObject {
        int tips = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::ToolTip)
                ++tips;
            return e->type() == QEvent::ToolTip; // the tip itself is not needed here
        }
    } seen;
    button->installEventFilter(&seen);
    QWidget dialog; // another window of the program
    dialog.setToolTip("Dialog");
    dialog.installEventFilter(&seen);
    auto hover = [&](QWidget* over) {
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), over->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(over, &help);
        return seen.tips;
    };
    EXPECT_EQ(hover(button), 1);
    EXPECT_EQ(hover(&dialog), 2);
    w.cmds->action("btnSpeedTips")->trigger(); // released: no tool tips anywhere
    EXPECT_EQ(hover(button), 2);
    EXPECT_EQ(hover(&dialog), 2);
    w.cmds->action("btnSpeedTips")->trigger();
    EXPECT_EQ(hover(button), 3);
    button->removeEventFilter(&seen);
    dialog.removeEventFilter(&seen);

    auto* panels = new TLivePanels(&w.main);
    panels->attachToggles(*w.cmds);
    TestProject* p = w.addProject("P");
    QAction* chart = w.cmds->action("btnLiveChart");
    chart->trigger(); // released: hidden, nothing to redraw
    EXPECT_EQ(p->redraws, 0);
    chart->trigger();
    EXPECT_EQ(p->redraws, 1);
    EXPECT_FALSE(panels->dock("dxDockPanelLiveChart")->isHidden());
    w.cmds->action("btnLiveResults")->trigger();
    w.cmds->action("btnLiveResults")->trigger();
    EXPECT_EQ(p->redraws, 1); // only the chart and the table are the project's

    // a click on a special-proof panel runs the special proofs of the active project window
    const auto click = [](QWidget* label) {
        const QPointF at(2, 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, label->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, label->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(label, &press);
        QApplication::sendEvent(label, &release);
    };
    click(panels->sonder(1)); // P has no special proofs: the command is disabled
    EXPECT_TRUE(p->runs.isEmpty());
    TestProject* q = w.addProject("Q", {"mmAusSonder"});
    click(panels->sonder(2));
    EXPECT_EQ(q->runs, (QList<std::pair<QString, int>>{{"mmAusSonder", 0}}));
    EXPECT_TRUE(p->runs.isEmpty());
}
