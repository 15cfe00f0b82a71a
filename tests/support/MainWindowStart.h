#pragma once
// The main window as the program starts it, in a temporary home: the user folders below the home,
// the build's Resource folder, the settings in a file of the home.
#include "shell/app/TfrmEinstellungen.h"
#include "shell/app/TfrmMain.h"
#include "support/TempDir.h"

#include <QStringList>
#include <memory>

namespace wbtest {

inline wb::shell::StartOptions homeStartOptions(const TempDir& home, const QString& settingsFile = QStringLiteral("Warmbau18.ini"),
                                                const QStringList& arguments = {QStringLiteral("Warmbau18")})
{
    wb::shell::StartOptions o;
    o.arguments = arguments;
    o.folders = wb::shell::AppFolders::compute(home.file("Documents"), home.file("share"), home.file("bin"), WB_BIN_DIR "/Resource");
    o.settingsFile = home.file(settingsFile);
    return o;
}

// The main window with its settings window.
inline std::unique_ptr<wb::shell::TfrmMain> startMainWindow(const wb::shell::StartOptions& options)
{
    auto main = std::make_unique<wb::shell::TfrmMain>();
    main->InitMainWindow(options);
    new wb::shell::TfrmEinstellungen(*main);
    return main;
}

} // namespace wbtest
