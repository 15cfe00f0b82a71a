// Project files of every kind in the program: opening one can be cancelled in its progress
// window, and one whose save was killed is offered back from its ".bak"; the validation run's
// reload into an open window, cancelled there, leaves the window as it was.
#include "apps/wiring/ProgramStart.h"
#include "project/forms/ProjektClass.h"
#include "project/open/ProjectOpener.h"
#include "project/open/ProjektWindow.h"
#include "shell/base/LoadProgress.h"
#include "shell/base/SafeFile.h"
#include "shell/app/ShellHooks.h"
#include "shell/app/TfrmMain.h"
#include "shell/mainwin/MainCommands.h"
#include "shell/mainwin/StartupWindows.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace wb::shell;

namespace {

QByteArray bytesOf(const QString& f)
{
    QFile file(f);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The undoable state of a window, stream by stream.
QList<QPair<QString, QByteArray>> stateOf(wb::project::TProjektWindow& w)
{
    QList<QPair<QString, QByteArray>> out;
    const wb::project::TUndoStack held = w.HoldState().undo;
    for (const auto& s : held.snapshot(0).streams)
        out.append({s.name, s.packed});
    return out;
}

} // namespace

TEST(ProjectFilesProgram, OpeningIsCancelledInItsProgressWindowAndEveryKindComesBackFromItsBak)
{
    wbtest::ProgramStart prog; // the restore question takes its default answer, "Ja"
    {
        TfrmMain* main = prog.start();
        ASSERT_TRUE(shellHooks().createStartupWindows);
        shellHooks().createStartupWindows(*main); // as the program's start does
        main->resize(1000, 700);
        main->show();
        ASSERT_TRUE(main->prjOpenForm);
        auto* opener = wb::project::TProjectOpener::of(*main);
        ASSERT_TRUE(opener);
        const auto projectWindow = [&] { return qobject_cast<wb::project::TProjektClass*>(main->mdiArea()->activeSubWindow()); };
        const struct {
            const char* command;
            const char* file;
        } kinds[] = {{"mmNeuWG4108", "Wohnhaus.prj"}, {"mmNeuWG18599", "WG18599.prj"}, {"mmNeuNWG18599", "Buero.prj"}};
        for (const auto& k : kinds) {
            SCOPED_TRACE(k.command);
            main->commands()->action(QString::fromLatin1(k.command))->trigger();
            QCoreApplication::processEvents();
            wb::project::TProjektClass* w = projectWindow();
            ASSERT_TRUE(w) << prog.boxText();
            const int kind = w->model().ProjectKind;
            const QString file = prog.tmp.file(k.file);
            w->model().SetFileName(file);
            main->commands()->action("btnSave")->trigger();
            w->SetModified(true);
            main->commands()->action("btnSave")->trigger(); // the first version becomes the ".bak"
            const QString bak = wb::bakNameOf(file);
            ASSERT_TRUE(QFile::exists(bak));
            w->close();
            QCoreApplication::processEvents();
            ASSERT_TRUE(main->mdiArea()->subWindowList().isEmpty());

            // "Abbrechen" in the progress window while the file loads
            const QByteArray saved = bytesOf(file);
            bool clicked = false;
            QTimer clicker;
            QObject::connect(&clicker, &QTimer::timeout, [&] {
                if (!clicked && main->prjOpenForm->isVisible()) {
                    clicked = true;
                    QTest::mouseClick(main->prjOpenForm->btnAbbrechen, Qt::LeftButton);
                }
            });
            clicker.start(1);
            prog.boxes.clear();
            EXPECT_EQ(opener->OpenProjectFile(file), nullptr);
            clicker.stop();
            QCoreApplication::processEvents();
            EXPECT_TRUE(clicked);
            EXPECT_EQ(prog.boxes, QStringList{"Projekt öffnen: Das Öffnen des Projektes wurde abgebrochen."});
            EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
            EXPECT_FALSE(main->prjOpenForm->isVisible());
            EXPECT_EQ(bytesOf(file), saved);

            // a save killed before the new file was in place: only the ".bak" is left
            ASSERT_TRUE(QFile::remove(file));
            prog.boxes.clear();
            main->OpenFileByExtension(file);
            QCoreApplication::processEvents();
            EXPECT_TRUE(QFile::exists(file));
            w = projectWindow();
            ASSERT_TRUE(w) << prog.boxText();
            EXPECT_EQ(w->model().ProjectKind, kind);

            // the validation run's reload into the open window, cancelled at the first, a middle
            // and the last step of the bar
            auto* pw = qobject_cast<wb::project::TProjektWindow*>(w);
            ASSERT_TRUE(pw);
            const auto reload = [&](int cancelAt) {
                int steps = 0;
                const auto c = QObject::connect(main->prjOpenForm->ProgressBar, &QProgressBar::valueChanged, [&](int v) {
                    if (v > 0 && ++steps == cancelAt)
                        QTest::mouseClick(main->prjOpenForm->btnAbbrechen, Qt::LeftButton);
                });
                bool cancelled = false;
                try {
                    pw->LoadValidierung(file);
                } catch (const wb::LoadCancelled&) {
                    cancelled = true;
                }
                QObject::disconnect(c);
                return std::pair(steps, cancelled);
            };
            const auto [steps, uncancelled] = reload(0);
            ASSERT_FALSE(uncancelled);
            ASSERT_GE(steps, 3);
            // the window now holds what the file does not: a registration number and a mark
            MemTable& prj = *pw->model().Tables().ProjektTabelle;
            prj.edit();
            prj.fieldByName(QStringLiteral("RegNr")).setAsString(QStringLiteral("BY-2027-000123"));
            prj.post();
            pw->SetModified(true);
            const auto before = stateOf(*pw);
            for (const int at : {1, steps / 2, steps}) {
                SCOPED_TRACE(at);
                prog.boxes.clear();
                EXPECT_EQ(reload(at), std::pair(at, true));
                EXPECT_EQ(pw->model().FileName, file);
                EXPECT_TRUE(pw->model().Modified());
                EXPECT_EQ(prj.recordCount(), 1);
                EXPECT_EQ(prj.fieldByName(QStringLiteral("RegNr")).asString().toStdString(), "BY-2027-000123");
                EXPECT_TRUE(stateOf(*pw) == before);
                EXPECT_FALSE(main->prjOpenForm->isVisible());
                EXPECT_TRUE(prog.boxes.isEmpty()) << prog.boxText();
            }
            // a damaged file fails the same way: nothing of it stays in the window
            const QString damaged = prog.tmp.file(QStringLiteral("kaputt.prj"));
            {
                QFile f(damaged);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(bytesOf(file).left(200));
            }
            EXPECT_THROW(pw->LoadValidierung(damaged), std::exception);
            EXPECT_EQ(pw->model().FileName, file);
            EXPECT_TRUE(stateOf(*pw) == before);
            // a good reload of another file names the window after it, as opening it would
            const QString other = prog.tmp.file(QStringLiteral("Validierung/") + QString::fromLatin1(k.file));
            ASSERT_TRUE(QDir().mkpath(QFileInfo(other).path()));
            ASSERT_TRUE(QFile::copy(file, other));
            pw->LoadValidierung(other);
            EXPECT_EQ(pw->model().FileName, other);
            EXPECT_EQ(pw->model().ProjectName.toStdString(), other.chopped(4).toStdString());
            EXPECT_EQ(pw->model().ProjectPath.toStdString(), (QFileInfo(other).path() + u'/').toStdString());
            EXPECT_FALSE(pw->model().Modified());
            pw->SetModified(false);
            w->close();
            QCoreApplication::processEvents();
        }
    }
}
