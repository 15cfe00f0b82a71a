#pragma once
// A project kind for the tests of the frame: it stores the shared streams, its "VER" header
// and its pictures, records what a restore shows, and answers the dialogs as told.
#include "project/open/ProjektWindow.h"
#include "project/open/TSelectNameForm.h"
#include "project/open/TfrmBild.h"
#include "shell/app/MessageBoxes.h"
#include "support/TempDir.h"
#include "support/WhitePicture.h"

#include <QImage>
#include <QListWidget>
#include <QtEndian>

namespace wbtest {

using wb::project::TProjektWindow;

inline QString whitePicture()
{
    static TempDir dir;
    return whitePicture(dir, 16);
}

inline QByteArray verStream(qint32 kind)
{
    QByteArray v(154, '\0');
    qToLittleEndian<qint32>(kind, v.data() + 142);
    return v;
}

class TestKind : public TProjektWindow {
public:
    TestKind(QWidget* owner, const QString& fileName, const QString& temp, int kind = 3, bool startCad = false)
        : TProjektWindow(owner, fileName, temp, startCad)
    {
        model().ProjectKind = kind;
        model().EventsBlocked = true;
        if (fileName.isEmpty())
            model().NewProject();
        else
            LoadProjectFile();
        model().EventsBlocked = false;
        model().SwitchVariant(0);
        CreateUndoStream(QStringLiteral("Projekt"));
    }
    wb::project::TUndoDescription lastPlace;
    int restores = 0;
    // Dialog answers.
    std::function<bool(wb::project::TfrmBild&)> pictureAnswer;
    QString contactFile;
    int contactRow = 0;
    bool selectShown = false;

    void SetTableEvents(wb::shell::MemTable&, bool) override {}
    void ActivateVariant(int) override {}
    void CalculateVariant(int, int) override {}

protected:
    void WriteKindStreams(wb::shell::TPakStreams& pak, bool undo) override
    {
        if (undo)
            return;
        pak.AddStream(QStringLiteral("VER"), verStream(model().ProjectKind));
        wb::project::storePictures(pak, Pictures);
    }
    void ReadKindStreams(const wb::shell::TPakStreams& pak, bool undo) override
    {
        if (!undo)
            wb::project::loadPictures(pak, Pictures);
    }
    void ShowUndoPlace(const wb::project::TUndoDescription& place) override
    {
        lastPlace = place;
        ++restores;
    }
    bool RunPictureDialog(wb::project::TfrmBild& d) override { return pictureAnswer && pictureAnswer(d); }
    QString AskContactFile() override { return contactFile; }
    bool RunSelectName(wb::project::TSelectNameForm& f) override
    {
        selectShown = true;
        f.list()->setCurrentRow(contactRow);
        return true;
    }
};

// Boxes are recorded, not shown; the frame's settings are the test's.
struct Boxes {
    QStringList seen;
    wb::project::TPersistSettings settings;
    Boxes()
    {
        wb::shell::setInteractive(false);
        wb::shell::setBoxRecorder([this](const QString& title, const QString& text) { seen << title + ": " + text; });
        wb::project::TProjektClass::setDefaultPicturePath(whitePicture());
        settings.blankPicture = whitePicture();
        TProjektWindow::setSettingsProvider([this] { return settings; });
    }
    ~Boxes()
    {
        wb::shell::setBoxRecorder({});
        TProjektWindow::setSettingsProvider({});
    }
};

} // namespace wbtest
