// The ways into a project window and a document, inside a main window of the test process.
#include "TestKind.h"

#include "../persist/PersistFixture.h"
#include "project/open/ProjectOpener.h"
#include "shell/app/ShellHooks.h"
#include "shell/app/TfrmMain.h"
#include "shell/editor/EditMDIForm.h"
#include "shell/pak/PakCoder.h"
#include "support/MainWindowStart.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QTextDocument>
#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace wbtest;
using namespace wb::project;
using wb::shell::TfrmMain;

namespace {

struct Env {
    TempDir tmp;
    Boxes boxes;
    std::unique_ptr<TfrmMain> main;
    std::unique_ptr<TProjectOpener> opener;
    Env()
    {
        main = startMainWindow(homeStartOptions(tmp));
        TProjectOpener::registerKind(3, [](QWidget* owner, const QString& f, const QString& t, bool cad) {
            return new TestKind(owner, f, t, 3, cad);
        });
        opener = std::make_unique<TProjectOpener>(*main);
        boxes.seen.clear();
    }
    ~Env()
    {
        opener.reset();
        TProjectOpener::unregisterKind(3);
        TProjectOpener::unregisterCatalogue(2);
        wb::shell::shellHooks() = wb::shell::ShellHooks{};
    }
    int windows() const { return int(opener->projectWindows().size()); }
    // A saved project of the given kind.
    QString project(const QString& name, int kind = 3)
    {
        const QString file = tmp.file(name);
        QDir().mkpath(QFileInfo(file).path());
        TestKind w(nullptr, QString(), tmp.path(), kind);
        w.model().SetFileName(file);
        w.SaveProject();
        return file;
    }
};

} // namespace

TEST(Opener, OneFileIsNeverOpenTwice)
{
    Env env;
    const QString a = env.project("a/Haus.prj");
    ASSERT_NE(env.opener->OpenProjectFile(a), nullptr);
    EXPECT_EQ(env.windows(), 1);
    const QString link = env.tmp.file("link.prj");
    ASSERT_TRUE(QFile::link(a, link));
    // Menu, recent list, drop, hand-over and command line all make the test, on canonical paths.
    env.opener->askProjectFile = [&](const QString&) { return env.tmp.file("a/../a/Haus.prj"); };
    env.opener->OeffnenProjektMMClick();
    env.opener->dxBarMRUListItemClick(a);
    env.opener->PJFormDropFilesDropFiles({link});
    env.opener->OpenProjectByExtension(a);
    installProjectOpening();
    env.main->OpenFileByExtension(a); // the shell's way for the hand-over and the command line
    EXPECT_EQ(env.windows(), 1);
    EXPECT_EQ(env.boxes.seen.count("Fehler: Das Projekt ist bereits geöffnet."), 5);
    // A file of the same name elsewhere is another project.
    ASSERT_NE(env.opener->OpenProjectFile(env.project("b/Haus.prj")), nullptr);
    EXPECT_EQ(env.windows(), 2);
}

TEST(Opener, KindsWithoutAWindow)
{
    Env env;
    const QString seven = env.project("sieben.prj", 7);
    EXPECT_EQ(env.opener->OpenProjectFile(seven), nullptr);
    EXPECT_TRUE(env.boxes.seen.isEmpty()); // no known kind: nothing, silently
    const QString one = env.project("eins.prj", 1);
    EXPECT_EQ(env.opener->OpenProjectFile(one), nullptr);
    EXPECT_EQ(env.boxes.seen, QStringList{"Fehler: " + kindNotBuiltText(1)});
    EXPECT_EQ(env.opener->NewProject(2), nullptr);
    EXPECT_EQ(env.windows(), 0);
}

TEST(Opener, DroppedFilesInOrderUntilAnOpenProject)
{
    Env env;
    const QString a = env.project("a.prj");
    const QString b = env.project("b.prj");
    const QString txt = env.tmp.file("x.txt");
    QFile(txt).open(QIODevice::WriteOnly);
    env.opener->OpenProjectFile(a);
    env.boxes.seen.clear();
    env.opener->PJFormDropFilesDropFiles({txt, a, b});
    EXPECT_EQ(env.boxes.seen, (QStringList{"Fehler: Datei \"" + txt + "\" ist nicht gültig",
                                           "Fehler: Das Projekt ist bereits geöffnet."}));
    EXPECT_EQ(env.windows(), 1);
    EXPECT_EQ(env.opener->projectWindowFor(b), nullptr);
}

TEST(Opener, RecentEntriesAndGarbledFiles)
{
    Env env;
    const QString gone = env.tmp.file("weg.prj");
    env.main->MRUList.add(gone);
    env.opener->dxBarMRUListItemClick(gone);
    EXPECT_EQ(env.boxes.seen, QStringList{"Fehler: Datei \"" + gone + "\" existiert nicht!"});
    EXPECT_FALSE(env.main->MRUList.items().contains(gone));

    const QString bad = env.tmp.file("kaputt.prj");
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("&  no container at all");
    }
    env.boxes.seen.clear();
    EXPECT_EQ(env.opener->OpenProjectFile(bad), nullptr); // one box, not a second with the reader's English
    EXPECT_EQ(env.boxes.seen, QStringList{"Fehler: Schwerer Fehler! Die Datei kann nicht gelesen werden."});
    EXPECT_EQ(env.windows(), 0);
    // Closing a window puts its file at the top of the recent list.
    const QString a = env.project("a.prj");
    TProjektClass* w = env.opener->OpenProjectFile(a);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(env.main->MRUList.items().contains(a));
    w->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(env.main->MRUList.items().value(0), a);
    // A closed project opens again.
    env.boxes.seen.clear();
    env.opener->dxBarMRUListItemClick(a);
    EXPECT_TRUE(env.boxes.seen.isEmpty());
    EXPECT_EQ(env.windows(), 1);
}

// A save that was killed left only "Haus.bak": the recent list keeps the entry, and every way
// of opening the project offers to restore it (a test answers yes).
TEST(Opener, MissingProjectIsOfferedBackFromItsBak)
{
    Env env;
    installProjectOpening();
    const QString a = env.project("Haus.prj");
    env.project("Haus.prj"); // the first version is now "Haus.bak"
    const QString bak = env.tmp.file("Haus.bak");
    ASSERT_TRUE(QFile::exists(bak));
    ASSERT_TRUE(QFile::remove(a));
    const QString gone = env.tmp.file("weg.prj");
    env.main->MRUList.add(gone);
    env.main->MRUList.add(a);
    env.main->MRUList.removeMissing();
    EXPECT_EQ(env.main->MRUList.items(), QStringList{a});

    const QString question = "Warmbau 18: Die Projektdatei \"" + a + "\" ist nicht vorhanden. Es gibt aber ihre Sicherungskopie "
                             "\"Haus.bak\" vom " + QFileInfo(bak).lastModified().toString("dd.MM.yyyy HH:mm")
                             + ".\n\nSoll das Projekt aus der Sicherungskopie wiederhergestellt werden?";
    env.boxes.seen.clear();
    env.main->OpenFileByExtension(a); // command line and hand-over
    EXPECT_EQ(env.boxes.seen, QStringList{question});
    ASSERT_EQ(env.windows(), 1);
    EXPECT_TRUE(QFile::exists(a));
    EXPECT_TRUE(QFile::exists(bak));
    env.opener->projectWindows().first()->close();
    QCoreApplication::processEvents();

    ASSERT_TRUE(QFile::remove(a));
    env.boxes.seen.clear();
    env.opener->dxBarMRUListItemClick(a);
    EXPECT_EQ(env.boxes.seen, QStringList{question});
    EXPECT_EQ(env.windows(), 1);
}

// A killed save left "Haus.bak.old" beside the project: opening it removes that and nothing else.
TEST(Opener, OpeningRemovesTheSpareOfAKilledSave)
{
    Env env;
    const QString a = env.project("Haus.prj");
    env.project("Haus.prj");
    for (const char* name : {"Haus.bak.old", "Anderes.bak.old"}) {
        QFile f(env.tmp.file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_NE(env.opener->OpenProjectFile(a), nullptr);
    EXPECT_FALSE(QFile::exists(env.tmp.file("Haus.bak.old")));
    EXPECT_TRUE(QFile::exists(env.tmp.file("Anderes.bak.old")));
    EXPECT_TRUE(QFile::exists(env.tmp.file("Haus.bak")));
    EXPECT_TRUE(QFile::exists(a));
}

TEST(Opener, NewProjectDialog)
{
    Env env;
    env.opener->runPrjNeu = [](TfrmPrjNeu& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Neues Projekt anlegen"));
        EXPECT_TRUE(d.rbDIN4108->isChecked());
        d.rbDIN18599WG->setChecked(true);
        d.cbStartImport->setChecked(true);
        return true;
    };
    env.opener->btnPNewClick();
    ASSERT_EQ(env.windows(), 1);
    EXPECT_TRUE(env.opener->projectWindows().first()->model().FileName.isEmpty());
    EXPECT_TRUE(env.opener->projectWindows().first()->model().StartCadImport);
    EXPECT_FALSE(env.main->StartCadImport); // false again afterwards
    env.opener->runPrjNeu = [](TfrmPrjNeu& d) {
        d.cbStartImport->setChecked(true);
        return false;
    };
    env.opener->btnPNewClick();
    EXPECT_EQ(env.windows(), 1);
    EXPECT_FALSE(env.main->StartCadImport);
}

TEST(Opener, WelcomeWindow)
{
    Env env;
    const QString a = env.project("a.prj");
    env.main->MRUList.add(env.tmp.file("fehlt.prj"));
    env.main->MRUList.add(a);
    env.opener->runWelcome = [&](TfrmWelcome& d) {
        EXPECT_EQ(d.paths, QStringList{a}); // only existing files
        EXPECT_FALSE(d.btnOpen->isEnabled());
        d.FileTree->topLevelItem(0)->setSelected(true);
        EXPECT_TRUE(d.btnOpen->isEnabled());
        return int(TfrmWelcome::rOpen);
    };
    env.opener->ShowWelcome();
    EXPECT_EQ(env.windows(), 1);
    ASSERT_TRUE(wb::shell::frmEinstellungen()->model().eixWelcome());
    env.opener->runWelcome = [](TfrmWelcome& d) {
        d.cbNoWelcome->setChecked(true);
        return int(TfrmWelcome::rClose);
    };
    env.opener->ShowWelcome();
    EXPECT_EQ(env.windows(), 1);
    EXPECT_FALSE(wb::shell::frmEinstellungen()->model().eixWelcome());
}

TEST(Opener, DocumentsAndCatalogues)
{
    Env env;
    installProjectOpening();
    const QString rtf = env.tmp.file("Brief.rtf");
    {
        QFile f(rtf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1\\ansi Hallo Welt\\par}");
    }
    env.main->OpenFileByExtension(rtf); // through the shell's hook
    QList<wb::shell::TEditMDIForm*> editors = env.main->mdiArea()->findChildren<wb::shell::TEditMDIForm*>();
    ASSERT_EQ(editors.size(), 1);
    EXPECT_EQ(editors[0]->fileName(), rtf);
    EXPECT_FALSE(editors[0]->isModified());
    EXPECT_TRUE(editors[0]->document().body()->toPlainText().contains("Hallo Welt"));

    // A damaged RTF at a fresh start: only its error, no question about the untouched editor.
    const QString damaged = env.tmp.file("kaputt.rtf");
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1\\ansi " + QByteArray("{").repeated(3000));
    }
    editors[0]->close();
    QCoreApplication::processEvents();
    env.boxes.seen.clear();
    env.main->OpenFileByExtension(damaged);
    QCoreApplication::processEvents();
    EXPECT_EQ(env.boxes.seen, QStringList{"Fehler: kaputt.rtf: Die RTF-Datei ist beschädigt (zu tief geschachtelt)."});
    for (wb::shell::TEditMDIForm* e : env.main->mdiArea()->findChildren<wb::shell::TEditMDIForm*>())
        EXPECT_FALSE(e->isVisible());
    env.boxes.seen.clear();

    EXPECT_EQ(env.opener->OpenDBClick(2), nullptr); // not built: nothing, the entry stays disabled
    int made = 0;
    TProjectOpener::registerCatalogue(2, [&](TfrmMain&) {
        ++made;
        return new QWidget;
    });
    QWidget* first = env.opener->OpenDBClick(2);
    ASSERT_NE(first, nullptr);
    first->showMinimized();
    EXPECT_EQ(env.opener->OpenDBClick(2), first); // the existing window comes to the front
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(first->isMinimized());

    // No room for another window: the message, nothing opens.
    TProjectOpener::registerCatalogue(3, [](TfrmMain&) -> QWidget* { throw std::bad_alloc(); });
    env.boxes.seen.clear();
    EXPECT_EQ(env.opener->OpenDBClick(3), nullptr);
    TProjectOpener::unregisterCatalogue(3);
    EXPECT_EQ(env.boxes.seen, QStringList{"Fehler: Windows hat keinen Speicher mehr für dieses Fenster\n\r"
                                          "Schließen Sie ein anderes Fenster und versuchen Sie es nochmal!"});
}
