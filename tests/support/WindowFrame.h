#pragma once
// The frame of a project window in tests: boxes recorded instead of shown, a white default
// picture, and the frame's settings (backups below the test's folder).
#include "project/forms/ProjektClass.h"
#include "project/open/ProjektWindow.h"
#include "shell/app/MessageBoxes.h"
#include "support/TempDir.h"

#include <QImage>
#include <QStringList>

namespace wbtest {

struct WindowFrame {
    QStringList boxes; // "title: text" of each box
    wb::project::TPersistSettings settings;
    TempDir dir;

    WindowFrame()
    {
        wb::shell::setInteractive(false);
        wb::shell::setBoxRecorder([this](const QString& title, const QString& text) { boxes << title + ": " + text; });
        const QString white = dir.file("white.jpg");
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::white);
        img.save(white, "JPG");
        wb::project::TProjektClass::setDefaultPicturePath(white);
        settings.blankPicture = white;
        settings.backupDir = dir.path() + "/Backup/";
        wb::project::TProjektWindow::setSettingsProvider([this] { return settings; });
    }
    ~WindowFrame()
    {
        wb::shell::setBoxRecorder({});
        wb::project::TProjektWindow::setSettingsProvider({});
    }
    WindowFrame(const WindowFrame&) = delete;
    WindowFrame& operator=(const WindowFrame&) = delete;
};

} // namespace wbtest
