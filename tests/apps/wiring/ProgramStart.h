#pragma once
// The program in a test: the wiring installed, message boxes recorded instead of shown, a main
// window started in a temporary home; all of it undone at the end, the main window first.
#include "apps/wiring/Wiring.h"
#include "project/forms/ProjektClass.h"
#include "shell/app/DatabaseHooks.h"
#include "shell/app/MessageBoxes.h"
#include "shell/app/ShellHooks.h"
#include "support/MainWindowStart.h"
#include "support/WhitePicture.h"

#include <QStringList>
#include <memory>

namespace wbtest {

class ProgramStart {
public:
    // White: new projects get a white picture instead of the shipped one.
    enum class Picture { Shipped, White };

    explicit ProgramStart(Picture picture = Picture::White)
    {
        wb::shell::setInteractive(false);
        wb::shell::setBoxRecorder([this](const QString& t, const QString& m) { boxes << t + ": " + m; });
        if (picture == Picture::White)
            wb::project::TProjektClass::setDefaultPicturePath(whitePicture(tmp));
        wb::apps::installWiring();
    }
    ~ProgramStart() { finish(); }
    ProgramStart(const ProgramStart&) = delete;
    ProgramStart& operator=(const ProgramStart&) = delete;

    // The main window with its settings window; settingsFile is below the home.
    wb::shell::TfrmMain* start(const QString& settingsFile = QStringLiteral("Warmbau18.ini"))
    {
        main = startMainWindow(homeStartOptions(tmp, settingsFile));
        return main.get();
    }
    // The data module of the started main window; false when it did not come up (boxes say why).
    bool startDatabase()
    {
        wb::shell::installDatabaseHooks(wb::shell::shellHooks());
        main->StartDatabaseThread();
        return main->WaitForDatabase().ready;
    }
    std::string boxText() const { return boxes.join(QLatin1Char('\n')).toStdString(); }

    // Closes the main window and takes the wiring and the recorder away; once.
    void finish()
    {
        if (done)
            return;
        done = true;
        main.reset();
        wb::apps::uninstallWiring();
        wb::shell::shellHooks() = wb::shell::ShellHooks{};
        wb::shell::setBoxRecorder({});
    }

    TempDir tmp;
    QStringList boxes;
    std::unique_ptr<wb::shell::TfrmMain> main;

private:
    bool done = false;
};

} // namespace wbtest
