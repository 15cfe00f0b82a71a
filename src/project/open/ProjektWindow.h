#pragma once
// The project window frame every project kind derives from: undo and redo over container
// snapshots, saving the project file with its ".bak" copy, backup copies, reading a project
// file, the pictures dialog and the client address from a vCard file.
//
// The frame stores the streams all kinds share (ProjectStreams.h) and calls the kind's writer
// and reader for its own ones. A kind overrides VariantStreamKinds, WriteKindStreams,
// ReadKindStreams and, for what a restore shows, ShowUndoPlace.
#include "project/forms/ProjektClass.h"
#include "project/persist/Pictures.h"
#include "project/persist/ProjectStreams.h"
#include "project/persist/UndoStack.h"
#include "project/persist/VCard.h"

#include <QPointer>
#include <functional>

namespace wb::project {

class TSelectNameForm;

// The settings and places the frame reads; by default from the settings window and the main
// window.
struct TPersistSettings {
    bool noUndo = false;        // eixNoUndo
    QString backup;             // eixBackup ("kontinuierlich": every SaveBackup writes)
    bool outlook = true;        // eixOutlook
    bool debugMode = false;     // "/d"
    QString backupDir;          // BackupDir, with '/'
    QString blankPicture;       // "Default/white.jpg" of the Resource folder when empty
};

class TProjektWindow : public TProjektClass {
    Q_OBJECT
public:
    TProjektWindow(QWidget* owner, const QString& fileName, const QString& tempDir, bool startCadImport);
    ~TProjektWindow() override;

    // ---- undo
    TUndoStack UndoList;
    int UndoIndex() const { return UndoList.UndoIndex(); }
    void CreateUndoStream(const QString& description);
    void Undo();
    void Redo();
    bool UndoEnabled() const { return m_undoEnabled; }
    bool RedoEnabled() const { return m_redoEnabled; }

    // ---- files
    bool BackupDue = false;
    bool WritingBackup = false;
    // Loads FileName: the container, the shared streams and the kind's. Throws on any failure
    // (the caller discards the window; the file is only read).
    void LoadProjectFile();
    void SaveBackup();
    QString backupFolderOf() const; // where this window's backups go
    // Loads one table from the named stream of PakS (see loadTableStream).
    void LoadTableStream(wb::shell::MemTable& view, wb::shell::MemTable& table, const QString& name);

    // ---- pictures and contact
    void EditPictures();
    void ImportOutlookContact();
    TSelectNameForm* selectNameForm() const { return m_selectName; }

    // The main window's commands: Undo and Redo while they can run, the backup timer, the hints.
    bool HandlesCommand(const QString& command) const override;
    void RunCommand(const QString& command, int tag) override;
    void SetBackupDue() override { BackupDue = true; }
    QStringList UndoEntries() const override { return UndoList.descriptions(); }
    int UndoPosition() const override { return UndoList.UndoIndex(); }

    // Settings (tests set their own).
    static void setSettingsProvider(std::function<TPersistSettings()> provider);
    static TPersistSettings settings();

    // The snapshot and file streams of the shared part (the undoable state is all of it).
    void StoreUndoState() override;
    void StoreProjectStreams() override;
    void RestoreUndoState(int index) override;

    // What a load replaces, taken aside and put back: a load that fails or is cancelled halfway
    // leaves the window as it was (the kind's own state is the caller's).
    struct THeldState {
        TUndoStack undo{1};
        QString fileName, projectName, projectPath;
        std::array<QImage, 10> pictures;
        bool modified = false;
    };
    THeldState HoldState();
    void PutBackState(THeldState& held);

    // The validation run's reload of fileName into this window: its names, the project, variant
    // and report tables emptied, the file read, variant 0 shown, unmodified. A cancel or an error
    // puts back what the window held and goes on to the caller. The kind adds its own parts.
    struct TReloadParts {
        std::function<void()> hold;    // first: the kind's calculations stopped, its own state taken aside
        std::function<void()> load;    // the kind's reader of the file and of its configuration
        std::function<void()> putBack; // after a cancel or an error, before the window's state: the kind's own
        std::function<void()> loaded;  // after a good load: what the kind derives from it
        std::function<void()> release; // the kind's calculations allowed again, either way
        std::function<void()> shown;   // after the update: what the window shows first
    };
    void ReloadForValidation(const QString& fileName, const TReloadParts& kind);

signals:
    void undoStateChanged();

protected:
    void SaveProjectFile() override;
    // The per-variant table kinds of this project kind.
    virtual std::vector<TVariantStream> VariantStreamKinds() const { return allVariantStreams(); }
    // The kind's own streams: undo is true for a snapshot (only the undoable ones).
    virtual void WriteKindStreams(wb::shell::TPakStreams& pak, bool undo);
    virtual void ReadKindStreams(const wb::shell::TPakStreams& pak, bool undo);
    // After a restore: positions the window on what the description names.
    virtual void ShowUndoPlace(const TUndoDescription& place);
    // The dialogs (tests answer here).
    virtual bool RunPictureDialog(class TfrmBild& dialog);
    virtual QString AskContactFile();
    virtual bool RunSelectName(TSelectNameForm& form);

private:
    void setUndoButtons(bool undo, bool redo);
    void note(const QString& text);
    void syncModelUndo();

    TTableStreamCache m_undoCache;
    TSelectNameForm* m_selectName = nullptr;
    QString m_windowKey;
    bool m_undoEnabled = false;
    bool m_redoEnabled = false;
};

} // namespace wb::project
