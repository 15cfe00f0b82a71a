// The editor window as a user drives it, offscreen with the web engine: open, walk, edit, save,
// save as, close, reopen, preview and print into caught PDF files, the self-test run, settings.
#include "roadmap/app/MainWindow.h"
#include "roadmap/app/PageTree.h"
#include "roadmap/app/PreviewFit.h"
#include "roadmap/app/StufenwegMain.h"
#include "roadmap/app/ValidatorResultDialog.h"
#include "roadmap/model/Fixture.h"
#include "roadmap/model/MetaTypes.h"
#include "roadmap/model/ProjektFile.h"
#include "roadmap/pages/DataFormDialog.h"
#include "roadmap/print/LivePage.h"
#include "roadmap/print/PrintProjekt.h"
#include "roadmap/printui/PrintProgress.h"
#include "roadmap/validator/ValidFixture.h"
#include "roadmap/web/Shapes.h"
#include "roadmap/widgets/AboutDialog.h"
#include "roadmap/widgets/KivWebEngineView.h"
#include "shell/app/MessageBoxes.h"
#include "support/TempDir.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <gtest/gtest.h>

#include <deque>
#include <memory>

using stufenweg::MainWindow;

namespace {

// Takes the URLs the window hands to the desktop (the PDF viewer).
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Registers this object for the file scheme, so that QDesktopServices::openUrl on a local file
    // calls the slot instead of starting a program. The slot is found by the string "open", so
    // renaming it or changing its QUrl parameter breaks the link without a compile error.
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // The handler is process-wide and points at this object, so it must be gone before the object
    // is.
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    // Local paths in the order they were handed over. The print cases read index 0 as the roadmap
    // and index 1 as the guide, and clear the list between runs.
    QStringList files;
public Q_SLOTS:
    void open(const QUrl& url) { files << url.toLocalFile(); }
};

// Whether the print progress, which stays on top of every window, is showing.
bool progressShown()
{
    // topLevelWidgets() also lists hidden windows, so visibility is checked too: a progress window
    // that still exists but is hidden counts as gone.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<stufenweg::PrintProgress*>(w) && w->isVisible())
            return true;
    return false;
}

// Filled by the recorder set in SetUp. Every box lands in seen; its title goes into underProgress
// as well if the progress was visible at that very moment.
struct Boxes {
    QStringList seen;          // "title: text"
    QStringList underProgress; // those shown while the progress covered them
};

class StufenwegWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        iSFP::registerMetaTypes();
        // A default-constructed QSettings finds its store by the organization and application
        // names, so both are set before the first one is used below.
        QCoreApplication::setOrganizationName(QStringLiteral("ZAM"));
        QCoreApplication::setApplicationName(QStringLiteral("Stufenweg"));
        // Settings and the documents folder live in the test's own folder: a case clears the one
        // and removes the other, which must never reach another run's or the user's.
        hadCacheHome = qEnvironmentVariableIsSet("XDG_CACHE_HOME");
        oldCacheHome = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", dir.file(QStringLiteral("cache")).toLocal8Bit());
        hadTmpDir = qEnvironmentVariableIsSet("TMPDIR");
        oldTmpDir = qgetenv("TMPDIR");
        // The folder is made before TMPDIR names it: QDir::tempPath() only reports a path, and
        // writing a file into a folder that is not there would fail.
        QDir().mkpath(dir.file(QStringLiteral("tmp")));
        qputenv("TMPDIR", dir.file(QStringLiteral("tmp")).toLocal8Bit());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.file(QStringLiteral("config")));
        // Proves that the redirection took hold before anything is cleared. A fatal failure in
        // SetUp makes gtest skip the test body.
        ASSERT_TRUE(MainWindow::documentFolder().startsWith(dir.path() + QLatin1Char('/')));
        // Comes after setPath, so it empties the store in the test's folder. Each case thus begins
        // without recent files, geometry or last directory.
        QSettings().clear();
        // Start values outlive a window, and two cases change them, so they are reset both here
        // and in TearDown.
        stufenweg::setStartValues({});
        wb::shell::setInteractive(false);
        // The check for the progress runs while the box is being reported; asked later, the
        // progress might already have closed. The lambda captures the fixture, so TearDown has to
        // remove it.
        wb::shell::setBoxRecorder([this](const QString& title, const QString& text) {
            boxes.seen << title + QStringLiteral(": ") + text;
            if (progressShown())
                boxes.underProgress << title;
        });
        // Copied before the replacements below, for TearDown and for the print case that restores
        // one handler midway. openDocument is not replaced here, so documents still go out through
        // the desktop's URL handler.
        saved = MainWindow::dialogs();
        // Every question, in whichever case, has to offer Cancel and to have Yes as its default;
        // only the title is kept for later comparison.
        MainWindow::dialogs().question = [this](QWidget*, const QString& title, const QString&,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton) {
            questions << title;
            EXPECT_TRUE(buttons & QMessageBox::Cancel);
            EXPECT_EQ(defaultButton, QMessageBox::Yes);
            // A question nobody scripted is answered with Cancel, which neither saves nor throws
            // away the project. It still leaves its title in questions.
            if (answers.empty())
                return QMessageBox::Cancel;
            const auto a = answers.front();
            answers.pop_front();
            return a;
        };
        MainWindow::dialogs().openFileName = [this](QWidget*, const QString& caption, const QString&,
                                                    const QString& filter) {
            EXPECT_EQ(caption, QStringLiteral("Datei öffnen"));
            EXPECT_EQ(filter, MainWindow::fileFilter());
            return take(fileNames);
        };
        MainWindow::dialogs().saveFileName = [this](QWidget*, const QString& caption, const QString&,
                                                    const QString&) {
            EXPECT_EQ(caption, QStringLiteral("Datei speichern unter"));
            return take(fileNames);
        };
    }
    void TearDown() override
    {
        MainWindow::dialogs() = saved;
        // The recorder holds a pointer to this fixture, which gtest destroys right after TearDown.
        wb::shell::setBoxRecorder(nullptr);
        stufenweg::setStartValues({});
        // A variable that was unset before is unset again rather than set to an empty value, which
        // other code could read differently.
        if (hadCacheHome)
            qputenv("XDG_CACHE_HOME", oldCacheHome);
        else
            qunsetenv("XDG_CACHE_HOME");
        if (hadTmpDir)
            qputenv("TMPDIR", oldTmpDir);
        else
            qunsetenv("TMPDIR");
    }
    static QString take(std::deque<QString>& q)
    {
        // An empty queue yields a null string, which is also what QFileDialog returns when the
        // user cancels.
        if (q.empty())
            return QString();
        QString s = q.front();
        q.pop_front();
        return s;
    }

    Boxes boxes;
    QStringList questions;
    // One entry per expected question. Cases assign the whole queue, so an unused answer from an
    // earlier step does not leak into the next one.
    std::deque<QMessageBox::StandardButton> answers;
    // Shared by the open and the save dialog, and used up in the order in which the dialogs
    // appear.
    std::deque<QString> fileNames;
    MainWindow::Dialogs saved;
    wbtest::TempDir dir;
    // Kept beside the old value because qgetenv returns an empty array both for an unset variable
    // and for one set to nothing.
    bool hadCacheHome = false;
    QByteArray oldCacheHome;
    bool hadTmpDir = false;
    QByteArray oldTmpDir;
};

// A printable project: packages with the given numbers of components, named so that the guide's
// pages can be told apart.
QString writeFixture(const wbtest::TempDir& dir, const QString& name, const std::vector<int>& components)
{
    // Packages come from the size of the list. The loop below only removes components, so a
    // requested number can cut a package down but never extend it.
    std::unique_ptr<iSFP::TiSFPProjekt> p(wbtest::makeValidProjekt(int(components.size()), 5));
    for (int i = 0; i < int(components.size()); ++i) {
        iSFP::TMassnahmenpaket* mp = p->massnahmenpakete()->at(i);
        mp->setanlass(QStringLiteral("Anlass P%1").arg(i + 1));
        auto* ks = mp->sanierungskomponenten();
        while (ks->size() > components[i])
            delete ks->takeLast();
        // Names count from 1 while the indices count from 0: the first component of the second
        // package is "Teil 2.1". The print cases rebuild these names from the indices of the tree
        // rows.
        for (int j = 0; j < ks->size(); ++j)
            ks->at(j)->setname(QStringLiteral("Teil %1.%2").arg(i + 1).arg(j + 1));
    }
    const QString path = dir.file(name);
    // saveProjekt gets no path of its own; it writes to the file name held by the project, so this
    // has to be set first.
    p->setfilename(path);
    p->eigentuemer()->setvorNachname(QStringLiteral("Beispieltext"));
    wbtest::fillPictures(p.get(), wbtest::jpegBase64(120, 90));
    QString error;
    // EXPECT rather than ASSERT, since ASSERT returns without a value and does not compile in a
    // function returning QString. The path is returned even if saving failed.
    EXPECT_TRUE(iSFP::saveProjekt(p.get(), &error)) << error.toStdString();
    return path;
}

// An empty string stands for "nothing selected", a state the walk through the tree expects before
// the first item.
QString selectedText(MainWindow& w)
{
    const auto sel = w.pageTree()->selectedItems();
    return sel.isEmpty() ? QString() : sel.first()->text(0);
}

// The same caption can stand under more than one top item, so each match is followed up to its
// root and taken only if the root's text is the wanted one. "Maßnahmenpaket 1", for example, is
// asked for under "Umsetzungshilfe". Returns null if there is no such item.
QTreeWidgetItem* findItem(MainWindow& w, const QString& text, const QString& top = QStringLiteral("Stufenweg"))
{
    const auto items = w.pageTree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    for (QTreeWidgetItem* i : items) {
        QTreeWidgetItem* root = i;
        while (root->parent())
            root = root->parent();
        if (root->text(0) == top)
            return i;
    }
    return nullptr;
}

// Showing a page raises one counter at once, while its template is filled later by the web engine,
// which raises the other. Equal counters mean that nothing is outstanding, so this has to succeed
// before the page content is read. Gives up after 20 seconds.
bool waitFilled(MainWindow& w)
{
    return wbtest::spinUntil([&] { return w.filledPages() == w.shownPages(); }, 20000);
}

QString dom(MainWindow& w, const QString& id)
{
    QString out = QStringLiteral("<none>");
    bool done = false;
    w.preview()->page()->runJavaScript(
        QStringLiteral("(function(){var e=document.getElementById('%1');return e?e.textContent:'<missing>';})()").arg(id),
        [&](const QVariant& v) {
            out = v.toString();
            done = true;
        });
    wbtest::spinUntil([&] { return done; });
    return out;
}

// Pages count from 1, and 0 takes the whole document. The last argument "-" sends the text to
// standard output. If pdftotext is not installed or fails, the result is empty, so checks for a
// contained text fail instead of passing.
QString pdfText(const QString& file, int page = 0)
{
    QStringList args;
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << file << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads only a strip at the bottom of one page. pdftotext measures in points by default and an A4
// page is about 595 by 842, so starting at 800 with a height of 42 ends at the lower edge.
// Trimming also drops the form feed that closes the page.
QString footText(const QString& file, int page)
{
    const QString n = QString::number(page);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), n, QStringLiteral("-l"), n, QStringLiteral("-x"),
                                          QStringLiteral("0"), QStringLiteral("-y"), QStringLiteral("800"),
                                          QStringLiteral("-W"), QStringLiteral("600"), QStringLiteral("-H"),
                                          QStringLiteral("42"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Types with key events, so the field sends the same signals as under a user's hands; selecting
// everything first makes the text replace the old one. The ASSERT leaves only this helper, and the
// calling case goes on.
void typeInto(stufenweg::DataFormDialog* page, const QString& edit, const QString& text)
{
    auto* e = page->findChild<QLineEdit*>(edit);
    ASSERT_NE(e, nullptr);
    e->selectAll();
    QTest::keyClicks(e, text);
}

// Sends the event straight to the widget, so that it reaches the preview's own event handling
// although the preview is disabled.
void doubleClick(QWidget* w)
{
    QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

// The steps lean on each other through one window and one settings store. The number in
// edVorgangsnr shows which state is where: 654321 comes from the fixture, 778899 is saved to the
// first file, 778800 only reaches the copy, and 111111 is thrown away on closing.
TEST_F(StufenwegWindow, OpenWalkEditSaveSaveAsCloseReopen)
{
    const QString path = writeFixture(dir, QStringLiteral("haus.zTWGprojekt"), {4, 4, 4});
    const QString copy = dir.file(QStringLiteral("kopie"));
    // The loader names a file by its folder and base name with the project ending.
    const QString copyProject = copy + QStringLiteral(".zTWGprojekt");
    {
        // The window lives in its own block, so that it has been closed and destroyed before the
        // next window reads the settings it left.
        MainWindow w(path);
        w.resize(1200, 800);
        w.show();
        ASSERT_NE(w.projekt(), nullptr);
        // "[*]" is the place where Qt draws the modified mark. windowTitle() returns it
        // unreplaced, so this text is the same for a changed and an unchanged project.
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Stufenweg 1.0.18 - ") + path + QStringLiteral(" [*]"));
        EXPECT_EQ(w.lastValidatorDialog(), nullptr) << "the fixture is printable";
        EXPECT_EQ(w.recentFiles(), QStringList{path});
        EXPECT_TRUE(w.action(QStringLiteral("actionDruckenAlles"))->isEnabled());
        ASSERT_TRUE(waitFilled(w));

        // The set-up: tool bar in its order with the spacer before "Über", no menu bar, sizes by DPI.
        QStringList bar;
        // An action without an object name, here the spacer, is listed as "|", so its position is
        // compared along with the named ones.
        for (QAction* a : w.findChild<QToolBar*>(QStringLiteral("toolBar"))->actions())
            bar << (a->objectName().isEmpty() ? QStringLiteral("|") : a->objectName());
        EXPECT_EQ(bar, (QStringList{"actionffnen", "actionLetzteDateien", "actionSpeichern", "actionSpeichern_unter",
                                    "actionVorschauAlles", "actionVorschau", "actionDruckenAlles", "actionDrucken",
                                    "actionSchlie_en", "actionBeenden", "|", "actionber"}));
        EXPECT_EQ(w.findChild<QMenuBar*>(), nullptr);
        // This action would offer to hide the tool bar in the main window's context menu, and with
        // no menu bar the commands would then be out of reach.
        EXPECT_FALSE(w.findChild<QToolBar*>()->toggleViewAction()->isVisible());
        // The expected widths are worked out from the DPI of the platform the test runs on, not
        // written down as fixed pixels.
        const int dpi = w.logicalDpiX();
        EXPECT_EQ(w.pageTree()->maximumWidth(), stufenweg::treeMaxWidth(dpi));
        auto* narrow = qobject_cast<QToolButton*>(w.findChild<QToolBar*>()->widgetForAction(w.action(QStringLiteral("actionVorschau"))));
        ASSERT_NE(narrow, nullptr);
        EXPECT_EQ(narrow->maximumWidth(), stufenweg::narrowButtonWidth(dpi));
        EXPECT_EQ(narrow->popupMode(), QToolButton::InstantPopup);
        QStringList menu;
        for (QAction* a : w.action(QStringLiteral("actionDrucken"))->menu()->actions())
            menu << a->text();
        EXPECT_EQ(menu, (QStringList{"Sanierungsfahrplan", "Umsetzungshilfe"}));
        EXPECT_EQ(w.pageTree()->indentation(), 13);
        EXPECT_FALSE(w.preview()->isEnabled());

        // Opened on the roadmap's cover, its page shown, its template filled from the model.
        QTreeWidgetItem* cover = findItem(w, QStringLiteral("Deckblatt"));
        ASSERT_NE(cover, nullptr);
        EXPECT_EQ(selectedText(w), QStringLiteral("Deckblatt"));
        // This page is kept for the whole life of the open project: further down it is typed into
        // even while another page is selected.
        stufenweg::DataFormDialog* seite1 = w.pageOf(cover);
        ASSERT_NE(seite1, nullptr);
        EXPECT_TRUE(seite1->isVisible());
        EXPECT_EQ(dom(w, QStringLiteral("prj.bafa_vorgangs_nr")), QStringLiteral("654321"));

        // The walk: back past the top item to none, then forward to the cover again.
        struct Step {
            bool forward;
            const char* selected;
            // Whether the step shows a page at all. The top item and the empty selection have
            // none, so the counter must stand still there.
            bool newPage;
        } steps[] = {{true, "Anschreiben", true}, {false, "Deckblatt", true}, {false, "Stufenweg", false},
                     {false, "", false}, {true, "Deckblatt", true}};
        // Steps in turn: cover to letter, back to the cover, back to the top item, back to no
        // selection. From there one step forward lands on the cover and not on the top item. Where
        // no page is shown, the wait ends at once because the counters already agree.
        for (const Step& s : steps) {
            const int shown = w.shownPages();
            s.forward ? w.on_btnWeiter_clicked() : w.on_btnZurueck_clicked();
            EXPECT_EQ(selectedText(w), QString::fromUtf8(s.selected));
            EXPECT_EQ(w.shownPages() > shown, s.newPage) << s.selected;
            ASSERT_TRUE(waitFilled(w));
        }
        EXPECT_TRUE(seite1->isVisible());

        // An edit goes into the model, marks the window and shows in the preview.
        typeInto(seite1, QStringLiteral("edVorgangsnr"), QStringLiteral("778899"));
        // The model has the number as soon as it is typed, without leaving the field or saving.
        // The preview catches up through the web engine, so it is polled instead of read once.
        EXPECT_EQ(w.projekt()->bafa_vorgangs_nr(), QStringLiteral("778899"));
        EXPECT_TRUE(w.isWindowModified());
        EXPECT_TRUE(wbtest::spinUntil(
            [&] { return dom(w, QStringLiteral("prj.bafa_vorgangs_nr")) == QStringLiteral("778899"); }));

        // The wide roadmap page: twice as wide at half the zoom; a double click toggles it there only.
        w.itemClicked(findItem(w, QStringLiteral("Fahrplan")), 0);
        EXPECT_TRUE(w.widePage());
        EXPECT_EQ(w.zoomFactor(), 0.5f);
        ASSERT_TRUE(waitFilled(w));
        EXPECT_FALSE(w.preview()->isEnabled());
        // Toggles 0.5 to 1.0 and back. At 1.0 the view has to be twice the minimum width of its
        // container, with one pixel of tolerance for rounding.
        doubleClick(w.preview());
        EXPECT_EQ(w.zoomFactor(), 1.0f);
        EXPECT_NEAR(w.preview()->width(), 2 * w.findChild<QWidget*>(QStringLiteral("widgetPreview"))->minimumWidth(), 1);
        doubleClick(w.preview());
        EXPECT_EQ(w.zoomFactor(), 0.5f);
        w.itemClicked(findItem(w, QStringLiteral("Anschreiben")), 0);
        EXPECT_FALSE(w.widePage());
        doubleClick(w.preview());
        EXPECT_EQ(w.zoomFactor(), 1.0f);
        ASSERT_TRUE(waitFilled(w));

        // The first package's subsidy box: ticked and unticked, the field and its footnote in the
        // preview follow at once, without the page being shown again.
        QTreeWidgetItem* paket = findItem(w, QStringLiteral("Maßnahmenpaket 1"), QStringLiteral("Umsetzungshilfe"));
        ASSERT_NE(paket, nullptr);
        w.itemClicked(paket, 0);
        ASSERT_TRUE(waitFilled(w));
        auto* subsidy = w.pageOf(paket)->findChild<QCheckBox*>(QStringLiteral("cbxFoerderungMoeglich"));
        ASSERT_NE(subsidy, nullptr);
        ASSERT_FALSE(subsidy->isChecked());
        const QString later = QStringLiteral("Aktuelle Fördermöglichkeiten bitte zum Zeitpunkt der Umsetzung prüfen.");
        EXPECT_EQ(dom(w, QStringLiteral("foerderfuss")), later);
        // Kept to prove after the loop that ticking changed the page in place: a newly shown page
        // would have raised the counter.
        const int shownBefore = w.shownPages();
        struct Tick {
            bool checked;
            // The amount has a non-breaking space before the euro sign, so an ordinary space would
            // not match. The strings are UTF-8 and are converted with fromUtf8 for the comparison.
            const char* field;
            const char* footnote;
        } ticks[] = {{true, "1\u00a0€", "Förderbetrag zum Zeitpunkt der Erstellung des Sanierungsfahrplans; Förderung für: Beispieltext"},
                     {false, "---", "Aktuelle Fördermöglichkeiten bitte zum Zeitpunkt der Umsetzung prüfen."}};
        for (const Tick& t : ticks) {
            // Clicks 5 pixels from the left at half height, which is on the tick box itself. The
            // middle of a wide QCheckBox can lie outside the area that reacts to clicks.
            QTest::mouseClick(subsidy, Qt::LeftButton, {}, QPoint(5, subsidy->height() / 2));
            ASSERT_EQ(subsidy->isChecked(), t.checked);
            // Both elements have to show the new state in the same poll; the message prints what
            // they held if that never happens.
            EXPECT_TRUE(wbtest::spinUntil([&] {
                return dom(w, QStringLiteral("g_mp.wirtschaftlichkeit.foerderbetrag_text")) == QString::fromUtf8(t.field)
                    && dom(w, QStringLiteral("foerderfuss")) == QString::fromUtf8(t.footnote);
            })) << t.checked << " " << dom(w, QStringLiteral("g_mp.wirtschaftlichkeit.foerderbetrag_text")).toStdString() << " "
                << dom(w, QStringLiteral("foerderfuss")).toStdString();
        }
        EXPECT_EQ(w.shownPages(), shownBefore);

        // Saving writes the edit and clears the mark.
        w.action(QStringLiteral("actionSpeichern"))->trigger();
        EXPECT_FALSE(w.isWindowModified());
        {
            // Loaded afresh from disk, so the number is proved to be in the file and not merely in
            // the window's model.
            std::unique_ptr<iSFP::TiSFPProjekt> back(iSFP::loadProjektFile(path));
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->bafa_vorgangs_nr(), QStringLiteral("778899"));
        }

        // A failed save keeps the mark and says why; the project stays where it was.
        typeInto(seite1, QStringLiteral("edVorgangsnr"), QStringLiteral("778800"));
        // Points the project at a folder that does not exist. It stays so for the next step too,
        // which is why the save asked for on closing also fails.
        w.projekt()->setfilename(dir.file(QStringLiteral("fehlt/haus.zTWGprojekt")));
        w.action(QStringLiteral("actionSpeichern"))->trigger();
        EXPECT_TRUE(w.isWindowModified());
        // Fatal, because last() on an empty list is undefined.
        ASSERT_FALSE(boxes.seen.isEmpty());
        EXPECT_EQ(boxes.seen.last(), QStringLiteral("Fehler: Die Datei \"%1\" kann nicht gespeichert werden: Der Ordner ist nicht vorhanden.")
                                         .arg(dir.file(QStringLiteral("fehlt/haus.zTWGprojekt"))));

        // Asked on closing, "Yes" with a save that fails: the project stays open and marked.
        answers = {QMessageBox::Yes};
        w.action(QStringLiteral("actionSchlie_en"))->trigger();
        EXPECT_NE(w.projekt(), nullptr);
        EXPECT_TRUE(w.isWindowModified());

        // "Speichern unter" takes the name as given, without an ending.
        fileNames.push_back(copy);
        w.action(QStringLiteral("actionSpeichern_unter"))->trigger();
        EXPECT_TRUE(QFile::exists(copy));
        EXPECT_FALSE(w.isWindowModified());
        EXPECT_TRUE(w.windowTitle().endsWith(copy + QStringLiteral(" [*]")));
        // The folder of the chosen file is remembered in the settings as soon as the file is
        // saved, not only when the window closes.
        EXPECT_EQ(QSettings().value(QStringLiteral("lastdir")).toString(), dir.path());

        // Closing a changed project asks: Cancel keeps it, No closes without saving.
        typeInto(seite1, QStringLiteral("edVorgangsnr"), QStringLiteral("111111"));
        answers = {QMessageBox::Cancel};
        w.action(QStringLiteral("actionSchlie_en"))->trigger();
        EXPECT_NE(w.projekt(), nullptr);
        answers = {QMessageBox::No};
        w.action(QStringLiteral("actionSchlie_en"))->trigger();
        // Three closings asked: the "Yes" whose save failed, the Cancel and the "No". No other
        // step so far has put a question.
        EXPECT_EQ(questions, QStringList(3, QStringLiteral("Projekt speichern")));
        EXPECT_EQ(w.projekt(), nullptr);
        EXPECT_EQ(w.pageTree()->topLevelItemCount(), 0);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Stufenweg 1.0.18"));
        EXPECT_FALSE(w.action(QStringLiteral("actionSpeichern"))->isEnabled());

        // A file that cannot be read is reported with the loader's text.
        QFile bad(dir.file(QStringLiteral("kaputt.zTWGprojekt")));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        // The second tag is never completed, so the XML reader stops with an error and a line
        // number, which the message has to pass on.
        bad.write("<iSFP-Projekt><nicht");
        bad.close();
        fileNames.push_back(bad.fileName());
        w.action(QStringLiteral("actionffnen"))->trigger();
        EXPECT_EQ(w.projekt(), nullptr);
        EXPECT_TRUE(boxes.seen.last().contains(QStringLiteral("kaputt.zTWGprojekt"))) << boxes.seen.last().toStdString();
        EXPECT_TRUE(boxes.seen.last().contains(QStringLiteral("Zeile "))) << boxes.seen.last().toStdString();

        // Reopening through the dialog: the edit saved under the copy's name is there.
        fileNames.push_back(copy);
        w.action(QStringLiteral("actionffnen"))->trigger();
        ASSERT_NE(w.projekt(), nullptr);
        EXPECT_EQ(w.recentFiles().first(), copyProject);
        ASSERT_TRUE(waitFilled(w));
        // The page is looked up again, since the one used above belonged to the project that has
        // been closed.
        auto* name = w.pageOf(findItem(w, QStringLiteral("Deckblatt")))->findChild<QLineEdit*>(QStringLiteral("edVorgangsnr"));
        EXPECT_EQ(name->text(), QStringLiteral("778800"));
        EXPECT_EQ(dom(w, QStringLiteral("prj.bafa_vorgangs_nr")), QStringLiteral("778800"));

        // The about box: versions in, no placeholder left.
        QString about;
        // The about box is modal, so trigger() returns only once it is closed. The check is
        // therefore queued beforehand and runs inside the box's event loop; accept() at its end
        // lets the test go on.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<stufenweg::AboutDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            about = d->label()->text();
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Info"));
            EXPECT_EQ(d->size(), QSize(768, 570));
            EXPECT_TRUE(d->disclaimer()->isReadOnly());
            d->accept();
        });
        w.action(QStringLiteral("actionber"))->trigger();
        EXPECT_TRUE(about.contains(QStringLiteral("<b>Stufenweg</b>"))) << about.toStdString();
        EXPECT_TRUE(about.contains(QStringLiteral("Programmversion: 1.0.18")));
        EXPECT_TRUE(about.contains(QStringLiteral("Schnittstellenversion: 2018-06-26")));
        EXPECT_FALSE(about.contains(QLatin1Char('{')) || about.contains(QLatin1Char('}')));

        // Entries the project cannot hold are named to the user on opening.
        std::unique_ptr<iSFP::TiSFPProjekt> odd(iSFP::loadProjektFile(path));
        // Index 1 is the second component, which the message calls "Sanierungskomponente 2". The
        // file holds four components in this package and the opened project has three, so the
        // entry was dropped while loading.
        odd->massnahmenpakete()->at(0)->sanierungskomponenten()->at(1)->setart(iSFP::Enums::SK_VERTEILUNG);
        const QString oddPath = dir.file(QStringLiteral("verteilung.zTWGprojekt"));
        odd->setfilename(oddPath);
        ASSERT_TRUE(iSFP::saveProjekt(odd.get()));
        fileNames.push_back(oddPath);
        w.action(QStringLiteral("actionffnen"))->trigger();
        ASSERT_NE(w.projekt(), nullptr);
        EXPECT_TRUE(boxes.seen.last().startsWith(QStringLiteral("Projekt bereinigt: "))) << boxes.seen.last().toStdString();
        EXPECT_TRUE(boxes.seen.last().contains(QStringLiteral("Maßnahmenpaket 1: Sanierungskomponente 2")));
        EXPECT_EQ(w.projekt()->massnahmenpakete()->at(0)->sanierungskomponenten()->size(), 3);

        // Differs from the 1200 by 800 set at the start, so finding it in the next window proves
        // that the size at closing was stored.
        w.resize(1111, 777);
        w.close();
    }

    // The settings come back: geometry and the recent files, newest first from the dialog.
    MainWindow again((QString()));
    // Opened in the order first file, copy, altered file, hence this reversed list. The unreadable
    // file was never opened and is not in it.
    EXPECT_EQ(again.recentFiles(), (QStringList{dir.file(QStringLiteral("verteilung.zTWGprojekt")), copyProject, path}));
    EXPECT_EQ(again.size(), QSize(1111, 777));
    ASSERT_EQ(again.recentMenu()->actions().size(), 3);
    EXPECT_EQ(again.recentMenu()->actions().at(2)->text(), path);
    // A recent file opens from the menu and leaves the list as it is.
    again.show();
    again.recentMenu()->actions().at(2)->trigger();
    ASSERT_NE(again.projekt(), nullptr);
    EXPECT_EQ(again.projekt()->filename(), path);
    EXPECT_EQ(again.recentFiles().size(), 3);
    again.close();

    // A start file that does not exist: no project, no message.
    const int seen = boxes.seen.size();
    MainWindow missing(dir.file(QStringLiteral("gibt-es-nicht.zTWGprojekt")));
    missing.show();
    EXPECT_EQ(missing.projekt(), nullptr);
    EXPECT_EQ(boxes.seen.size(), seen);
    EXPECT_TRUE(missing.startFile().isEmpty());
    missing.close();

    // Twelve recent files: the menu offers the first ten, closing writes all twelve back.
    {
        // The windows above are closed by now. Closing writes the list, so entries put in earlier
        // would have been overwritten.
        QSettings s;
        s.beginWriteArray(QStringLiteral("letzteDateien"));
        for (int i = 0; i < 12; ++i) {
            s.setArrayIndex(i);
            s.setValue(QStringLiteral("datei"), QStringLiteral("/projekte/p%1.zTWGprojekt").arg(i));
        }
        s.endArray();
    }
    {
        // The extra parentheses make this an object; without them the line would declare a
        // function. None of the twelve files exists, yet all of them stay in the list.
        MainWindow twelve((QString()));
        EXPECT_EQ(twelve.recentMenu()->actions().size(), 10);
        EXPECT_EQ(twelve.recentFiles().size(), 12);
        twelve.show();
        twelve.close();
    }
    // beginReadArray returns the number of stored entries.
    EXPECT_EQ(QSettings().beginReadArray(QStringLiteral("letzteDateien")), 12);

    // The preview's own view: the page ratio at the same corner; double clicks while disabled.
    stufenweg::KivWebEngineView view;
    int clicks = 0;
    view.setDoubleClickHandler([&] { ++clicks; });
    view.setEnabled(false);
    view.move(5, 7);
    view.resize(1000, 1000);
    view.show();
    // The height of 1000 is kept and the width follows from the page ratio of 1 to the square root
    // of 2: 1000 / 1.414 is 707. The corner stays at (5, 7).
    EXPECT_EQ(view.geometry(), QRect(5, 7, 707, 1000));
    doubleClick(&view);
    EXPECT_EQ(clicks, 1);

    // --about-gpu points the preview at the engine's own page.
    stufenweg::StartValues gpu;
    gpu.showGpuInfo = true;
    stufenweg::setStartValues(gpu);
    MainWindow gpuWindow((QString()));
    // Compares the requested address, so the page only has to be asked for and need not finish
    // loading.
    EXPECT_TRUE(wbtest::spinUntil([&] { return gpuWindow.preview()->page()->requestedUrl().toString().startsWith(QStringLiteral("chrome://gpu")); }, 5000))
        << gpuWindow.preview()->page()->requestedUrl().toString().toStdString();
    EXPECT_TRUE(gpuWindow.preview()->isEnabled());
}

TEST_F(StufenwegWindow, PreviewAndPrintBothDocumentsIntoCaughtPdfs)
{
    // Has to exist before the first print, as it takes the place of the PDF viewer for the whole
    // case.
    UrlCatcher viewer;
    const QString path = writeFixture(dir, QStringLiteral("druck.zTWGprojekt"), {3, 1, 4});
    MainWindow w(path);
    w.resize(1200, 800);
    w.show();
    ASSERT_NE(w.projekt(), nullptr);
    ASSERT_TRUE(waitFilled(w));
    typeInto(w.pageOf(findItem(w, QStringLiteral("Deckblatt"))), QStringLiteral("edVorgangsnr"),
             QStringLiteral("778899"));

    // A preview of the roadmap: made from the unsaved project after "No".
    answers = {QMessageBox::No};
    w.onActionSFPVorschauTriggered();
    ASSERT_EQ(viewer.files.size(), 1);
    EXPECT_TRUE(viewer.files.at(0).startsWith(MainWindow::documentFolder() + QLatin1Char('/')));
    // The file on disk still holds the old number, so finding the typed one on the cover shows
    // that the preview was made from the model in memory.
    const QString preview = pdfText(viewer.files.at(0), 1);
    EXPECT_TRUE(preview.contains(QStringLiteral("778899"))) << preview.toStdString();
    EXPECT_TRUE(w.isWindowModified());
    EXPECT_TRUE(w.isEnabled());

    // Both documents, after saving: the roadmap first, the typed name on both covers, every
    // package and component item's number on the guide page that shows it.
    viewer.files.clear();
    answers = {QMessageBox::Yes};
    bool disabledWhilePrinting = false;
    QTimer sampler;
    // Printing runs the event loop, so this timer fires during the call and samples the window
    // every 5 milliseconds. One disabled sample is enough, since |= keeps it.
    QObject::connect(&sampler, &QTimer::timeout, [&] { disabledWhilePrinting |= !w.isEnabled(); });
    sampler.start(5);
    w.on_actionDruckenAlles_triggered();
    sampler.stop();
    EXPECT_TRUE(disabledWhilePrinting);
    EXPECT_FALSE(w.isWindowModified());
    ASSERT_EQ(viewer.files.size(), 2);
    const QString sfp = viewer.files.at(0);
    const QString uh = viewer.files.at(1);
    EXPECT_TRUE(pdfText(sfp, 1).contains(QStringLiteral("778899")));
    EXPECT_TRUE(pdfText(uh, 1).contains(QStringLiteral("778899")));
    // Page 3 of the guide is its table of contents, where the page numbers of the packages are
    // looked up.
    const QString contents = pdfText(uh, 3);
    // Rows with a negative mpIdx belong to no package and are skipped. A negative sanKompIdx marks
    // the package's own page, any other value a component: mpIdx 1 with sanKompIdx 0 is looked up
    // as "Teil 2.1". The number printed at the foot must equal the one the tree gives.
    for (const stufenweg::PageTreeRow& r : stufenweg::pageTreeRows(w.projekt())) {
        if (r.mpIdx < 0)
            continue;
        SCOPED_TRACE(r.text.toStdString());
        const QString page = pdfText(uh, r.pageNumber);
        if (r.sanKompIdx < 0) {
            EXPECT_TRUE(page.contains(QStringLiteral("Anlass P%1").arg(r.mpIdx + 1))) << page.toStdString();
            if (r.mpIdx > 0) { // the first package's number stands in the template
                EXPECT_TRUE(contents.contains(QString::number(r.pageNumber))) << contents.toStdString();
            }
        } else {
            EXPECT_TRUE(page.contains(QStringLiteral("Teil %1.%2").arg(r.mpIdx + 1).arg(r.sanKompIdx + 1), Qt::CaseInsensitive));
        }
        EXPECT_EQ(footText(uh, r.pageNumber), QString::number(r.pageNumber));
    }
    EXPECT_TRUE(w.isEnabled());
    // The controller's count covers both documents: 8 pages of the roadmap plus those of the
    // guide, which depend on the project.
    EXPECT_EQ(w.controller().pageCount(), 8 + stufenweg::WebChannelController::uhPageCount(w.projekt()));

    // A project that fails the check prints nothing and shows the findings, errors first.
    viewer.files.clear();
    w.projekt()->setbafa_vorgangs_nr(QStringLiteral("12"));
    w.on_actionDruckenAlles_triggered();
    EXPECT_TRUE(viewer.files.isEmpty());
    ASSERT_NE(w.lastValidatorDialog(), nullptr);
    EXPECT_TRUE(w.lastValidatorDialog()->isVisible());
    // Stopping at the check must not leave a wait cursor behind.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // No viewer takes the documents: a box tells where both lie, and they are kept there.
    w.projekt()->setbafa_vorgangs_nr(QStringLiteral("778899"));
    QStringList offered;
    bool openedUnderProgress = false;
    // Returning false tells the window that no viewer took the file. While this is in place
    // nothing reaches the URL catcher.
    MainWindow::dialogs().openDocument = [&](const QString& file) {
        offered << file;
        openedUnderProgress |= progressShown();
        return false;
    };
    boxes.seen.clear();
    w.printBoth(true);
    ASSERT_EQ(offered.size(), 2);
    // One box names both files, instead of one box for each.
    ASSERT_EQ(boxes.seen.size(), 1);
    EXPECT_FALSE(openedUnderProgress);
    EXPECT_EQ(boxes.underProgress, QStringList()); // the progress has gone before the box
    for (const QString& file : std::as_const(offered)) {
        EXPECT_EQ(QFileInfo(file).absolutePath(), QDir::tempPath());
        EXPECT_TRUE(file.endsWith(QStringLiteral(".pdf")));
        EXPECT_GT(QFileInfo(file).size(), 0);
        EXPECT_TRUE(boxes.seen.at(0).contains(QDir::toNativeSeparators(file))) << boxes.seen.at(0).toStdString();
    }
    EXPECT_TRUE(boxes.seen.at(0).startsWith(QStringLiteral("PDF erstellt: Die PDF-Dateien konnten nicht"))) << boxes.seen.at(0).toStdString();
    // Documents go to the URL catcher again, so an empty list in the steps below really means that
    // nothing was opened.
    MainWindow::dialogs().openDocument = saved.openDocument;

    // A page that cannot be made: its box, not covered by the progress, and nothing opened.
    boxes = {};
    QTimer breaker;
    // The printer can only be found among the window's children while it exists, so a timer of 0
    // milliseconds keeps looking during the print and points it at a template folder that is not
    // there.
    QObject::connect(&breaker, &QTimer::timeout, [&] {
        if (auto* printer = w.centralWidget()->findChild<stufenweg::PrintProjekt*>())
            printer->setTemplateFolder(dir.file(QStringLiteral("keine-vorlagen/")));
    });
    breaker.start(0);
    w.printBoth(false);
    breaker.stop();
    EXPECT_TRUE(viewer.files.isEmpty());
    ASSERT_FALSE(boxes.seen.isEmpty());
    for (const QString& box : std::as_const(boxes.seen))
        EXPECT_TRUE(box.startsWith(QStringLiteral("Fehler beim Erstellen der PDF: Beim Erstellen von Seite "))) << box.toStdString();
    EXPECT_EQ(boxes.underProgress, QStringList());
    EXPECT_TRUE(w.isEnabled());

    // No folder for the documents: nothing made, nothing opened, the window usable again.
    QFile blocker(dir.file(QStringLiteral("kein-ordner")));
    // An ordinary file takes the place of the temp folder, so no folder can be created below it.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("TMPDIR", blocker.fileName().toLocal8Bit());
    w.printBoth(false);
    // Set back to the test's folder at once; TearDown later restores the value from before the
    // test.
    qputenv("TMPDIR", dir.file(QStringLiteral("tmp")).toLocal8Bit());
    EXPECT_TRUE(viewer.files.isEmpty());
    EXPECT_TRUE(w.isEnabled());
    blocker.remove();
}

TEST_F(StufenwegWindow, SelfTestWalksEveryPageAndPrints)
{
    UrlCatcher viewer;
    const QString path = writeFixture(dir, QStringLiteral("selbst.zTWGprojekt"), {1, 2, 1});
    stufenweg::StartValues start;
    start.startTestMode = true;
    // The window starts the walk by itself, so the mode has to be set before it is built.
    stufenweg::setStartValues(start);
    MainWindow w(path);
    QStringList filled;
    QStringList scrolled; // pages whose fields need the horizontal scroll bar at the first size
    auto* forms = w.findChild<QScrollArea*>(QStringLiteral("scrollArea"));
    ASSERT_NE(forms, nullptr);
    // Connected before show(), so that the first filled page is recorded too.
    QObject::connect(&w, &MainWindow::pageFilled, [&] {
        filled << selectedText(w);
        // Layout changes wait in the event queue; delivering them now brings the scroll range up
        // to date before it is read. A maximum above 0 means the form is wider than the space it
        // has.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (forms->horizontalScrollBar()->maximum() > 0)
            scrolled << selectedText(w) + QStringLiteral(" (") + QString::number(forms->widget()->minimumSizeHint().width()) + u')';
    });
    w.show();
    ASSERT_NE(w.projekt(), nullptr);
    // The run ends by closing the window, so its disappearance is the sign to go on. The limit of
    // 120 seconds covers the walk and both prints; on a timeout the message lists the pages
    // reached.
    ASSERT_TRUE(wbtest::spinUntil([&] { return !w.isVisible(); }, 120000)) << filled.join(", ").toStdString();
    EXPECT_EQ(scrolled, QStringList()) << w.width() << "x" << w.height();

    QStringList expected;
    for (const stufenweg::PageTreeRow& r : stufenweg::pageTreeRows(w.projekt()))
        expected << r.text;
    // Compares order and number as well: each row of the tree has to be filled exactly once, from
    // top to bottom.
    EXPECT_EQ(filled, expected);
    ASSERT_EQ(viewer.files.size(), 2);
    // pdftotext ends every page with a form feed, so counting them counts the pages.
    EXPECT_EQ(pdfText(viewer.files.at(0)).count(QLatin1Char('\f')), 8);
    EXPECT_EQ(pdfText(viewer.files.at(1)).count(QLatin1Char('\f')),
              stufenweg::WebChannelController::uhPageCount(w.projekt()));
}

TEST_F(StufenwegWindow, GuideItemsNumberedAsThePrintedGuideFromNoneToFivePackages)
{
    // One shape for each number of packages from none to five, with varying component counts so
    // that the pages of later packages shift. The number of packages goes into the file names and
    // keeps them apart.
    const std::vector<std::vector<int>> shapes = {{}, {2}, {1, 3}, {2, 1, 2}, {1, 1, 1, 1}, {1, 2, 1, 2, 1}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.size()) + " packages");
        const QString path = writeFixture(dir, QStringLiteral("form%1.zTWGprojekt").arg(shape.size()), shape);
        std::unique_ptr<iSFP::TiSFPProjekt> p(iSFP::loadProjektFile(path));
        ASSERT_NE(p, nullptr);
        const QString uh = dir.file(QStringLiteral("uh%1.pdf").arg(shape.size()));
        // Prints without a window, on the loaded project itself. The project is declared first and
        // so outlives the printer.
        stufenweg::PrintProjekt printer(p.get());
        printer.uhPages(uh, false);
        ASSERT_FALSE(printer.aborted());
        const QString contents = pdfText(uh, 3);
        // Without packages no row gets past the check below, so for the empty shape the case shows
        // only that the guide prints without aborting.
        for (const stufenweg::PageTreeRow& r : stufenweg::pageTreeRows(p.get())) {
            if (r.mpIdx < 0)
                continue;
            SCOPED_TRACE(r.text.toStdString());
            const QString page = pdfText(uh, r.pageNumber);
            const QString mark = r.sanKompIdx < 0 ? QStringLiteral("Anlass P%1").arg(r.mpIdx + 1)
                                                  : QStringLiteral("Teil %1.%2").arg(r.mpIdx + 1).arg(r.sanKompIdx + 1);
            EXPECT_TRUE(page.contains(mark, Qt::CaseInsensitive)) << page.toStdString();
            EXPECT_EQ(footText(uh, r.pageNumber), QString::number(r.pageNumber));
            if (r.sanKompIdx < 0 && r.mpIdx > 0) {
                EXPECT_TRUE(contents.contains(QString::number(r.pageNumber))) << contents.toStdString();
            }
        }
    }
}

#include "MainWindowTest.moc"
