#include "shell/app/MainProgram.h"

#include "shell/app/DatabaseHooks.h"
#include "shell/app/MessageBoxes.h"
#include "shell/app/ShellHooks.h"
#include "shell/app/TfrmEinstellungen.h"
#include "shell/app/TfrmMain.h"
#include "shell/app/TfrmSplash.h"
#include "shell/base/Exceptions.h"
#include "shell/base/GermanLocale.h"
#include "shell/base/InstanceName.h"
#include "shell/base/ResourcePaths.h"
#include "shell/base/VersionRecord.h"
#include "shell/core/SingleInstance.h"
#include "shell/dataui/FieldBinder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <utility>

namespace wb::shell {
namespace {

// Test and benchmark hooks: WARMBAU_SPLASH_MS replaces the 3000 ms splash, WARMBAU_TRACE=1
// prints start-up events on stdout.
int splashMs()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("WARMBAU_SPLASH_MS", &ok);
    return ok && ms >= 0 ? ms : 3000;
}

void trace(const QString& what)
{
    static const bool on = qEnvironmentVariableIntValue("WARMBAU_TRACE") == 1;
    if (on) {
        std::fprintf(stdout, "wb18: %s\n", what.toUtf8().constData());
        std::fflush(stdout);
    }
}

QString messageOf(const std::exception& e)
{
    if (const auto* w = dynamic_cast<const wb::EWarmbauException*>(&e))
        return w->message();
    return QString::fromUtf8(e.what());
}

} // namespace

WarmbauApplication::WarmbauApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool WarmbauApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        if (TfrmMain* m = frmMain())
            m->AppException(messageOf(e));
        else
            messageBox(nullptr, QMessageBox::Critical, QStringLiteral("Fehler"), messageOf(e));
    } catch (...) {
        if (TfrmMain* m = frmMain())
            m->AppException(QStringLiteral("Unbekannter Fehler"));
    }
    return false;
}

int runMainProgram(int argc, char** argv)
{
    WarmbauApplication app(argc, argv);
    installDatabaseHooks(shellHooks());
    QApplication::setApplicationName(QStringLiteral("Warmbau 18"));
    QApplication::setApplicationDisplayName(QStringLiteral("Warmbau 18"));
    QApplication::setOrganizationName(QStringLiteral("ZAM"));
    wb::installGermanLocale();
    FieldBinder::setRefusalNotice([](QWidget* editor, const QString& message) {
        messageBox(editor ? editor->window() : nullptr, QMessageBox::Warning, QStringLiteral("Fehler"), message);
    });
    const QStringList args = QCoreApplication::arguments();

    // Only one copy per user: a second start hands its file over and ends.
    QString noSocket;
    const QString socket = wb::singleInstancePath(QCoreApplication::applicationFilePath(), &noSocket);
    SingleInstance instance(socket, nullptr, noSocket);
    QString listenError;
    if (instance.checkPreviousInstance(&listenError)) {
        instance.handOver(firstFileParameter(args));
        return 0;
    }
    if (!instance.isListening()) {
        messageBox(nullptr, QMessageBox::Critical, QStringLiteral("Fehler"), listenError);
        return 1;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    TfrmMain main;
    QObject::connect(&main, &TfrmMain::shown, [] { trace(QStringLiteral("shown")); });
    QObject::connect(&instance, &SingleInstance::activationRequested, &main, [&main](const QString& path) {
        trace(QStringLiteral("received ") + path);
        main.WMShowMainWindow();
        if (!path.isEmpty())
            main.OpenFileByExtension(path);
    });

    auto* splash = new TfrmSplash;
    splash->show();
    splash->repaint();
    QElapsedTimer splashTime;
    splashTime.start();
    QCoreApplication::processEvents();
    main.SplashForm = splash;

    // Until the settings window exists a failure ends the start after its message.
    try {
        StartOptions o;
        o.arguments = args;
        o.folders = AppFolders::standard();
        main.InitMainWindow(o);
        new TfrmEinstellungen(main);
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        splash->hide();
        messageBox(nullptr, QMessageBox::Critical, QStringLiteral("Fehler"), messageOf(e));
        delete splash;
        return 1;
    }

    QString lateError;
    try {
        splash->setMessage(QStringLiteral("Lade Datenbanken..."));
        main.StartDatabaseThread();
        if (main.WaitForStartupThreads())
            main.WaitForDatabase();
        splash->setMessage(QStringLiteral("Initialisiere Rechenkern DIN V 18599..."));
        main.StartKernelThread();
        if (main.WaitForStartupThreads())
            main.WaitForKernel();
        splash->lblKernel->setText(QStringLiteral("Kernel ")
                                   + (shellHooks().kernelVersion ? shellHooks().kernelVersion(main) : QString()));
        if (frmEinstellungen()->model().eixAutoUpdate() && shellHooks().startUpdateCheck)
            shellHooks().startUpdateCheck(main);
        main.SimulationAvailable = QFileInfo(main.ExeDir() + QStringLiteral("NKT")).isDir();
        if (shellHooks().createStartupWindows)
            shellHooks().createStartupWindows(main);
        splash->setMessage(QStringLiteral("Update Datenbanken..."));
        if (shellHooks().mergeDatabaseUpdates && main.WaitForDatabase().ready)
            shellHooks().mergeDatabaseUpdates(main);
        if (shellHooks().klimaTarget && main.DatabaseReady()) {
            KlimaTarget target = shellHooks().klimaTarget(main);
            target.firstImported = [splash] { splash->setMessage(QStringLiteral("Update Klimafaktoren...")); };
            const QString shipped = wb::findFileNoCase(main.ResourceDir(), QStringLiteral("dbupdate/klima.xml"));
            const int n = runKlimaUpdate(shipped, main.DataDir() + QStringLiteral("dbupdate/klima.xml"), target);
            if (n >= 1)
                main.AddMessage(mkNote, klimaImportMessage(n));
        }
    } catch (const std::exception& e) {
        lateError = messageOf(e);
    }

    if (main.fatalErrorSeen()) { // a start-up thread failed while start-up waited for it
        delete splash;
        main.SplashForm = nullptr;
        main.close();
        return 1;
    }

    // Closing steps, after at least the splash time; a timer, so hand-overs get through.
    auto closing = [&main, splash, &args, &lateError] {
        QApplication::restoreOverrideCursor();
        main.SplashForm = nullptr;
        if (main.fatalErrorSeen()) { // the program is ending
            splash->deleteLater();
            return;
        }
        main.showMaximized(); // before the splash goes, so there is always a window
        splash->close();
        splash->deleteLater();
        QMetaObject::invokeMethod(&main, &TfrmMain::WMStartupDone, Qt::QueuedConnection);
        // A refused step of the start (a damaged climate update) is told as soon as the window is there.
        if (!lateError.isEmpty())
            messageBox(&main, QMessageBox::Critical, QStringLiteral("Fehler"), std::exchange(lateError, QString()));
        main.fillRecentFromSamples();
        if (frmEinstellungen()->model().eixWelcome() && firstFileParameter(args).isEmpty() && shellHooks().showWelcome
            && isInteractive())
            shellHooks().showWelcome(main);
        if (shellHooks().showNotices && isInteractive())
            shellHooks().showNotices(main);
        bool ok = false;
        const int quitMs = qEnvironmentVariableIntValue("WARMBAU_AUTOQUIT_MS", &ok);
        if (ok)
            QTimer::singleShot(quitMs, &main, &QWidget::close);
    };
    const qint64 rest = splashMs() - splashTime.elapsed();
    QTimer::singleShot(int(std::max<qint64>(0, rest)), &main, closing);

    const int rc = app.exec();
    return main.fatalErrorSeen() ? 1 : rc;
}

} // namespace wb::shell
