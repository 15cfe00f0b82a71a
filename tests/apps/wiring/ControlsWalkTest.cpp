// Every project command and every enabled button of the three project window kinds, triggered in
// the program's wiring: what each one brings up (a window or dialog, a message, a change, nothing)
// is recorded; the controls whose effect the windows promise must show one, no caption may be the
// control's own name, no shown grid column may be headed with its field's name (only a column
// table's caption heads it), and nothing may crash. Dialogs are closed again as soon as they show.
#include "apps/wiring/ProgramStart.h"
#include "project/forms/ProjectHost.h"
#include "project/open/ProjektWindow.h"
#include "report/support/HouseProject.h"
#include "shell/app/MessageBoxes.h"
#include "shell/app/ShellHooks.h"
#include "shell/app/TfrmMain.h"
#include "shell/mainwin/MainCommands.h"
#include "shell/base/Exceptions.h"
#include "shell/core/MessageLog.h"
#include "shell/editor/EditMDIForm.h"
#include "shell/mainwin/CommandTable.h"
#include "support/ReadableWidgets.h"
#include "support/TempDir.h"
#include "window18599/forms/TfrmProjekt18599.h"
#include "window4108/forms/TfrmProjekt.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Closes what a trigger brings up and says what it was.
// What the dialogs that came up showed unreadably (caption = name, internal nulls, squeezed fields).
QStringList& dialogFaults()
{
    static QStringList faults;
    return faults;
}

struct Closer {
    QStringList seen;
    QTimer timer;
    QPointer<QWidget> keep; // a modal window being walked: left open
    Closer()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] { closeOne(); });
        timer.start(2);
    }
    void closeOne()
    {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            seen << QStringLiteral("Menü ") + popup->objectName();
            popup->close();
            return;
        }
        QWidget* m = QApplication::activeModalWidget();
        if (!m || m == keep)
            return;
        seen << QString::fromLatin1(m->metaObject()->className()) + QLatin1Char(' ') + m->objectName();
        for (const QString& f : wbtest::unreadableControls(m) + wbtest::rawGridHeads(m))
            dialogFaults() << QString::fromLatin1(m->metaObject()->className()) + QStringLiteral(": ") + f;
        if (auto* ed = qobject_cast<wb::shell::TEditMDIForm*>(m)) {
            ed->setModified(false);
            ed->close();
        } else if (auto* box = qobject_cast<QMessageBox*>(m)) {
            QAbstractButton* b = box->button(QMessageBox::No);
            if (!b)
                b = box->button(QMessageBox::Cancel);
            if (b)
                b->click();
            else
                box->reject();
        } else if (auto* d = qobject_cast<QDialog*>(m)) {
            d->reject();
        } else {
            m->close();
        }
    }
};

struct Effect {
    QStringList windows;  // dialogs and windows that came up
    QStringList boxes;    // messages
    bool changed = false; // the project was marked modified
    QString text() const
    {
        QStringList parts = windows + boxes;
        if (changed)
            parts << QStringLiteral("Änderung");
        return parts.isEmpty() ? QStringLiteral("nichts") : parts.join(QStringLiteral("; "));
    }
    bool any() const { return !windows.isEmpty() || !boxes.isEmpty() || changed; }
};

class Walker {
public:
    Walker(wb::project::TProjektClass& w, QStringList& boxes) : m_w(w), m_boxes(boxes) {}

    template <class F>
    Effect trigger(F&& f)
    {
        Effect e;
        m_boxes.clear();
        auto* host = dynamic_cast<wb::project::TDefaultProjectHost*>(&wb::project::projectHost());
        const qsizetype lines = host ? host->messageLines.size() : 0;
        m_w.SetModified(false);
        const QSet<QWidget*> before = topLevels();
        Closer closer;
        // an exception reaches the program's event loop as the "Fehler" box
        try {
            f();
            QCoreApplication::processEvents();
        } catch (const wb::shell::EAbort&) {
            // a silent abort: the command stopped on purpose
        } catch (const std::exception& x) {
            m_boxes << QStringLiteral("Fehler: ") + QString::fromUtf8(x.what());
        }
        e.windows = closer.seen;
        for (QWidget* t : topLevels())
            if (!before.contains(t) && t->isVisible()) {
                e.windows << QString::fromLatin1(t->metaObject()->className()) + QLatin1Char(' ') + t->objectName();
                if (auto* ed = qobject_cast<wb::shell::TEditMDIForm*>(t))
                    ed->setModified(false);
                t->close();
            }
        e.boxes = m_boxes;
        if (host)
            for (qsizetype i = lines; i < host->messageLines.size(); ++i)
                if (host->messageLines[i].second.startsWith(QLatin1String("Intern:"))
                    || host->messageLines[i].first == wb::shell::mkError)
                    e.boxes << QStringLiteral("Meldung: ") + host->messageLines[i].second;
        e.changed = m_w.model().Modified();
        try {
            m_w.model().PostAllTables();
        } catch (const std::exception& x) {
            e.boxes << QStringLiteral("nicht speicherbar: ") + QString::fromUtf8(x.what());
            m_w.model().CancelAllTables();
        }
        m_w.SetModified(false);
        return e;
    }

private:
    static QSet<QWidget*> topLevels()
    {
        QSet<QWidget*> s;
        for (QWidget* t : QApplication::topLevelWidgets())
            s.insert(t);
        return s;
    }
    wb::project::TProjektClass& m_w;
    QStringList& m_boxes;
};

// Buttons that open outside programs or hold the event loop for a process; walked elsewhere.
bool skipped(const QString& name)
{
    static const QStringList names = {"btnsoWSSimulation", "btnHelpProjekt"};
    return names.contains(name) || name.startsWith(QLatin1String("btnHelp"));
}

struct WalkResult {
    QMap<QString, QString> effects; // control or command: what it did
    QStringList namedCaptions;      // controls whose caption is their own name
    QStringList rawHeads;           // shown grid columns headed with their field's name
};

WalkResult walk(wb::project::TProjektClass& w, QStringList& boxes)
{
    WalkResult r;
    r.rawHeads = wbtest::rawGridHeads(&w);
    Walker walker(w, boxes);
    // the project commands of the main window the window handles
    for (const wb::shell::CommandDef& c : wb::shell::commandTable()) {
        if (c.kind != wb::shell::CommandKind::Item)
            continue;
        const QString id = QString::fromLatin1(c.id);
        if (!w.HandlesCommand(id) || id == QLatin1String("btnPClose") || id == QLatin1String("mmAusSommer"))
            continue;
        r.effects.insert(id, walker.trigger([&] { w.RunCommand(id, c.tag); }).text());
    }
    // every enabled button of its pages
    QList<QPointer<QPushButton>> buttons;
    for (QPushButton* b : w.findChildren<QPushButton*>())
        buttons << b;
    for (const QPointer<QPushButton>& b : buttons) {
        if (!b || b->objectName().isEmpty())
            continue;
        const QString name = b->objectName();
        if (b->text() == name)
            r.namedCaptions << name;
        if (!b->isEnabled() || skipped(name) || b->window() != &w)
            continue;
        r.effects.insert(name, walker.trigger([&] {
            if (b)
                b->click();
        }).text());
    }
    return r;
}

QString report(const WalkResult& r)
{
    QStringList lines;
    for (auto it = r.effects.cbegin(); it != r.effects.cend(); ++it)
        lines << it.key() + QStringLiteral(": ") + it.value();
    return lines.join(QLatin1Char('\n'));
}

} // namespace

TEST(ControlsWalk, EveryCommandAndButtonOfTheProjectWindowsShowsItsEffect)
{
    wb::apps::installWiring();
    {
        wbtest::report::HouseProject h;
        ASSERT_TRUE(h.calculate());
        auto& w = *h.w;
        w.model().ProjectTempDir = h.out.TempDir;
        w.resize(1200, 900);
        w.show();
        dialogFaults().clear();
        const WalkResult r = walk(w, h.env.boxes);
        EXPECT_TRUE(r.namedCaptions.isEmpty()) << r.namedCaptions.join(u',').toStdString();
        EXPECT_TRUE(r.rawHeads.isEmpty()) << r.rawHeads.join(u'\n').toStdString();
        dialogFaults().removeDuplicates();
        EXPECT_TRUE(dialogFaults().isEmpty()) << dialogFaults().join(u'\n').toStdString();
        // the roads the window promises: a window, a message or a change, never nothing
        // ("Kontroll-XML" writes the active window's data: ExchangeProgram walks it in the main window)
        for (const char* c : {"btnFensterZuord", "btnShowEAW", "btnEAWInfo", "mmAusKurz", "mmAusEAW", "PrBeschrBitBtn"})
            EXPECT_NE(r.effects.value(QString::fromLatin1(c), QStringLiteral("fehlt")), QStringLiteral("nichts")) << c;
        EXPECT_TRUE(r.effects.value(QStringLiteral("btnFensterZuord")).contains(QStringLiteral("frmZuordnungFenster")))
            << r.effects.value(QStringLiteral("btnFensterZuord")).toStdString();
        EXPECT_TRUE(r.effects.value(QStringLiteral("mmAusKurz")).contains(QStringLiteral("EditMDIForm")))
            << r.effects.value(QStringLiteral("mmAusKurz")).toStdString();
        if (const QByteArray keep = qgetenv("WB_SCREENSHOT_DIR"); !keep.isEmpty()) {
            QFile f(QString::fromLocal8Bit(keep) + QStringLiteral("/walk_residential.txt"));
            if (f.open(QIODevice::WriteOnly))
                f.write(report(r).toUtf8());
        }
        w.SetModified(false);
    }
    wb::apps::uninstallWiring();
}

TEST(ControlsWalk, EveryCommandAndButtonOfTheDin18599WindowsShowsItsEffect)
{
    wb::apps::installWiring();
    {
        QStringList boxes;
        wbtest::TempDir temp;
        wb::shell::setInteractive(false);
        wb::shell::setBoxRecorder([&boxes](const QString& title, const QString& text) { boxes << title + ": " + text; });
        const QString white = wbtest::whitePicture(temp);
        wb::project::TProjektClass::setDefaultPicturePath(white);
        wb::project::TPersistSettings settings;
        settings.blankPicture = white;
        wb::project::TProjektWindow::setSettingsProvider([settings] { return settings; });
        for (int kind : {3, 2}) {
            std::unique_ptr<wb::project::TProjektClass> w(
                kind == 3 ? wb::window18599::TfrmProjekt3::Create(nullptr, QString(), QString(), false)
                          : wb::window18599::TfrmProjekt2::Create(nullptr, QString(), QString(), false));
            ASSERT_TRUE(w) << boxes.join('\n').toStdString();
            w->model().ProjectTempDir = temp.path() + QStringLiteral("/");
            w->resize(1400, 900);
            w->show();
            dialogFaults().clear();
            const WalkResult r = walk(*w, boxes);
            EXPECT_TRUE(r.namedCaptions.isEmpty()) << kind << ": " << r.namedCaptions.join(u',').toStdString();
            EXPECT_TRUE(r.rawHeads.isEmpty()) << kind << ": " << r.rawHeads.join(u'\n').toStdString();
            dialogFaults().removeDuplicates();
            EXPECT_TRUE(dialogFaults().isEmpty()) << kind << ": " << dialogFaults().join(u'\n').toStdString();
            for (const char* c : {"btnShowEAW", "btnEAWInfo", "PrBeschrBitBtn", "mmAusEAW"})
                EXPECT_NE(r.effects.value(QString::fromLatin1(c), QStringLiteral("fehlt")), QStringLiteral("nichts")) << kind << " " << c;
            if (const QByteArray keep = qgetenv("WB_SCREENSHOT_DIR"); !keep.isEmpty()) {
                QFile f(QString::fromLocal8Bit(keep) + QStringLiteral("/walk_18599_%1.txt").arg(kind));
                if (f.open(QIODevice::WriteOnly))
                    f.write(report(r).toUtf8());
            }
            w->SetModified(false);
        }
        wb::shell::setBoxRecorder({});
        wb::project::TProjektWindow::setSettingsProvider({});
    }
    wb::apps::uninstallWiring();
}

#ifdef WB_HAVE_DATAMODULE
namespace {

QSet<QWidget*> shownWindows(QMdiArea* area)
{
    QSet<QWidget*> s;
    for (QMdiSubWindow* sw : area->subWindowList())
        s.insert(sw->widget());
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible())
            s.insert(t);
    return s;
}

// The buttons of a catalogue window worth a click: named, shown, enabled, no help and no
// check or radio button; named captions are noted.
QStringList clickable(QWidget* win, QStringList& named)
{
    const QString kind = QString::fromLatin1(win->metaObject()->className());
    QStringList out;
    for (QAbstractButton* b : win->findChildren<QAbstractButton*>()) {
        if (b->objectName().isEmpty() || !b->isVisibleTo(win))
            continue;
        // its own name, or the untranslated word of a navigator button
        static const QStringList english = {"First", "Prior", "Next", "Last", "Insert", "Delete", "Post", "Cancel"};
        if (b->text() == b->objectName() || english.contains(b->text()))
            named << kind + QLatin1Char('.') + b->objectName();
        if (b->isEnabled() && !b->objectName().startsWith(QLatin1String("btnHelp")) && b->text() != QStringLiteral("Hilfe")
            && !qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b))
            out << b->objectName();
    }
    out.removeDuplicates();
    return out;
}

// One click on the button of win: what came up, and whether win closed (an MDI child: its frame
// too, a hidden window in a frame left standing is no closed window).
QString clickAndSee(QWidget* win, const QString& name, QStringList& boxes, QStringList& crashed, bool& closed)
{
    QPointer<QWidget> guard(win);
    QPointer<QMdiSubWindow> frame(qobject_cast<QMdiSubWindow*>(win->parentWidget()));
    const bool inFrame = frame;
    auto* b = win->findChild<QAbstractButton*>(name);
    closed = false;
    if (!b || !b->isEnabled())
        return QStringLiteral("nicht bedienbar");
    boxes.clear();
    Effect e;
    const QSet<QWidget*> before = [] {
        QSet<QWidget*> s;
        for (QWidget* t : QApplication::topLevelWidgets())
            s.insert(t);
        return s;
    }();
    {
        Closer closer;
        closer.keep = win->isModal() ? win : nullptr;
        try {
            b->click();
            QCoreApplication::processEvents();
        } catch (const std::exception& x) {
            crashed << name + QStringLiteral(": ") + QString::fromUtf8(x.what());
        }
        e.windows = closer.seen;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (!before.contains(t) && t->isVisible() && t != win) {
                e.windows << QString::fromLatin1(t->metaObject()->className()) + QLatin1Char(' ') + t->objectName();
                t->close();
            }
    }
    e.boxes = boxes;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    closed = inFrame ? !frame || !frame->isVisible() : !guard || !guard->isVisible();
    QString text = e.text();
    if (closed)
        text = text == QStringLiteral("nichts") ? QStringLiteral("geschlossen") : text + QStringLiteral("; geschlossen");
    return text;
}

} // namespace

// Every catalogue window of the menu "Datenbanken" in the program with its data module: each
// enabled button is clicked on a freshly opened window (MDI child or modal dialog); what comes up
// is recorded and closed. No caption is the button's name or an English navigator word, nothing
// crashes, every window opens again from the menu after each click, and "Schließen" and
// "Abbrechen" close the window.
TEST(ControlsWalk, EveryButtonOfTheCatalogueWindowsShowsItsEffect)
{
    using namespace wb::shell;
    wbtest::ProgramStart prog(wbtest::ProgramStart::Picture::Shipped);
    {
        TfrmMain* main = prog.start("config/Warmbau18.ini");
        ASSERT_TRUE(prog.startDatabase()) << prog.boxText();
        main->resize(1400, 900);
        main->show();
        MainCommands* cmds = main->commands();
        const QStringList commands = {"mmDBBaustoffe", "mmDBBauteile", "mmDBFenster", "mmDBAnlagen", "mmDBWB",
                                      "mmDBTarife",    "mmDBText",     "mmDBGrafik",  "mmDBTabellen", "mmDBNutzung",
                                      "mmDBSonder",    "mmDBKosten"};
        QStringList report, named, stayedOpen, crashed;
        // Runs the command; act gets the window it opened (a modal one while it runs) and may
        // close it. A window still open afterwards is closed here.
        const auto withWindow = [&](const QString& id, const std::function<void(QWidget*)>& act) {
            const QSet<QWidget*> before = shownWindows(main->mdiArea());
            bool done = false;
            QTimer modal;
            QObject::connect(&modal, &QTimer::timeout, [&] {
                QWidget* m = QApplication::activeModalWidget();
                if (done || !m || before.contains(m))
                    return;
                done = true;
                QPointer<QWidget> shown(m);
                act(m);
                if (shown && shown->isVisible())
                    if (auto* d = qobject_cast<QDialog*>(shown.data()))
                        d->reject();
            });
            modal.start(2);
            cmds->action(id)->trigger();
            QCoreApplication::processEvents();
            modal.stop();
            if (done)
                return true;
            for (QMdiSubWindow* sw : main->mdiArea()->subWindowList())
                if (!before.contains(sw->widget())) {
                    QPointer<QMdiSubWindow> frame(sw);
                    act(sw->widget());
                    if (frame)
                        frame->close();
                    // a record left half entered keeps the window open (its post is refused): cancelled
                    if (frame && frame->isVisible()) {
                        Closer closer;
                        for (QAbstractButton* c : frame->findChildren<QAbstractButton*>())
                            if (c->objectName().endsWith(QLatin1String("Cancel")) && c->isEnabled())
                                c->click();
                        frame->close();
                    }
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                    return true;
                }
            return false;
        };
        QStringList notReopened, rawHeads;
        dialogFaults().clear();
        for (const QString& id : commands) {
            QStringList buttons;
            QString kind;
            ASSERT_TRUE(withWindow(id, [&](QWidget* w) {
                kind = QString::fromLatin1(w->metaObject()->className());
                buttons = clickable(w, named);
                for (const QString& h : wbtest::rawGridHeads(w))
                    rawHeads << kind + QLatin1Char('.') + h;
            })) << id.toStdString() << ": no window; " << prog.boxText();
            for (const QString& name : buttons)
                if (!withWindow(id, [&](QWidget* w) {
                    auto* b = w->findChild<QAbstractButton*>(name);
                    const QString caption = b ? b->text() : QString();
                    bool closed = false;
                    QStringList errors;
                    const QString text = clickAndSee(w, name, prog.boxes, errors, closed);
                    for (const QString& x : errors)
                        crashed << kind + QLatin1Char('.') + x;
                    report << kind + QLatin1Char('.') + name + QStringLiteral(" \"") + caption + QStringLiteral("\": ") + text;
                    if (!closed && (caption == QStringLiteral("Schließen") || caption == QStringLiteral("Abbrechen")))
                        stayedOpen << kind + QLatin1Char('.') + name;
                }))
                    notReopened << kind + QLatin1Char('.') + name; // the window of the click before stayed open
        }
        EXPECT_TRUE(named.isEmpty()) << named.join(u',').toStdString();
        EXPECT_TRUE(rawHeads.isEmpty()) << rawHeads.join(u'\n').toStdString();
        dialogFaults().removeDuplicates();
        EXPECT_TRUE(dialogFaults().isEmpty()) << dialogFaults().join(u'\n').toStdString();
        EXPECT_TRUE(stayedOpen.isEmpty()) << stayedOpen.join(u',').toStdString() << "\n" << report.join('\n').toStdString();
        EXPECT_TRUE(crashed.isEmpty()) << crashed.join('\n').toStdString();
        EXPECT_TRUE(notReopened.isEmpty()) << notReopened.join(u',').toStdString();
        EXPECT_GT(report.size(), 12) << report.join('\n').toStdString();
        if (const QByteArray keep = qgetenv("WB_SCREENSHOT_DIR"); !keep.isEmpty()) {
            QFile f(QString::fromLocal8Bit(keep) + QStringLiteral("/walk_catalogues.txt"));
            if (f.open(QIODevice::WriteOnly))
                f.write(report.join('\n').toUtf8());
        }
    }
}
#endif
