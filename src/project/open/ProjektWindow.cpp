#include "project/open/ProjektWindow.h"

#include "project/forms/ProjectHost.h"
#include "project/open/TSelectNameForm.h"
#include "project/open/TfrmBild.h"
#include "project/persist/ProjectFile.h"
#include "shell/app/MessageBoxes.h"
#include "shell/app/TfrmEinstellungen.h"
#include "shell/app/TfrmMain.h"
#include "shell/base/Exceptions.h"
#include "shell/core/MessageLog.h"

#ifdef WB_WITH_MAINWIN
#include "shell/mainwin/MainCommands.h"
#endif

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QScopeGuard>
#include <atomic>
#include <utility>

namespace wb::project {

using namespace wb::shell;

namespace {

std::function<TPersistSettings()>& provider()
{
    static std::function<TPersistSettings()> p;
    return p;
}

std::atomic<int> g_windowCounter{0};

struct UpdateBracket {
    TProjectModel& m;
    explicit UpdateBracket(TProjectModel& model) : m(model) { m.BeginUpdate(); }
    ~UpdateBracket() { m.EndUpdate(); }
};

} // namespace

void TProjektWindow::setSettingsProvider(std::function<TPersistSettings()> p)
{
    provider() = std::move(p);
}

TPersistSettings TProjektWindow::settings()
{
    if (provider())
        return provider()();
    TPersistSettings s;
    if (TfrmEinstellungen* e = frmEinstellungen()) {
        s.noUndo = e->model().eixNoUndo();
        s.backup = e->model().eixBackup();
        s.outlook = e->model().eixOutlook();
    }
    if (TfrmMain* m = frmMain()) {
        s.debugMode = m->DebugMode();
        s.backupDir = m->BackupDir();
    }
    return s;
}

TProjektWindow::TProjektWindow(QWidget* owner, const QString& fileName, const QString& tempDir, bool startCadImport)
    : TProjektClass(owner, fileName, tempDir, startCadImport)
{
    m_windowKey = QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid()).arg(++g_windowCounter);
}

TProjektWindow::~TProjektWindow() = default;

void TProjektWindow::note(const QString& text)
{
    if (TfrmMain* m = frmMain())
        m->AddMessage(mkNote, text);
}

void TProjektWindow::setUndoButtons(bool undo, bool redo)
{
    m_undoEnabled = undo;
    m_redoEnabled = redo;
    syncModelUndo();
    emit undoStateChanged();
}

void TProjektWindow::syncModelUndo()
{
#ifdef WB_WITH_MAINWIN
    if (TfrmMain* m = frmMain())
        if (m->commands())
            QMetaObject::invokeMethod(m->commands(), [c = QPointer<MainCommands>(m->commands())] {
                if (c)
                    c->updateEnabled(); // the Undo and Redo entries follow
            }, Qt::QueuedConnection);
#endif
    // The model's list carries the descriptions and the position for the button hints; the
    // snapshots themselves stay in UndoList.
    auto& list = model().UndoList;
    list.resize(std::size_t(UndoList.count()));
    for (int i = 0; i < UndoList.count(); ++i)
        list[std::size_t(i)].Description = UndoList.description(i);
    model().UndoIndex = UndoList.UndoIndex();
}

// ------------------------------------------------------------------ commands

bool TProjektWindow::HandlesCommand(const QString& command) const
{
    if (command == QLatin1String("btnUndo"))
        return m_undoEnabled;
    if (command == QLatin1String("btnRedo"))
        return m_redoEnabled;
    return TProjektClass::HandlesCommand(command);
}

void TProjektWindow::RunCommand(const QString& command, int tag)
{
    if (command == QLatin1String("btnUndo"))
        Undo();
    else if (command == QLatin1String("btnRedo"))
        Redo();
    else
        TProjektClass::RunCommand(command, tag);
}

// ------------------------------------------------------------------ undo

void TProjektWindow::CreateUndoStream(const QString& description)
{
    const TPersistSettings s = settings();
    if (model().UndoBlocked || s.noUndo)
        return;
    QElapsedTimer timer;
    if (s.debugMode)
        timer.start();
    const bool first = UndoList.isEmpty();
    const auto empty = qScopeGuard([p = PakS] { p->ClearStreams(); });
    StoreUndoState();
    UndoList.push(description, *PakS);
    // The first state is the one the project was opened or created with.
    if (first && !model().Modified())
        UndoList.markSaved();
    setUndoButtons(UndoList.UndoIndex() > 0, false);
    if (s.debugMode) {
        note(QStringLiteral("CreateUndoStream: %1 ms").arg(timer.elapsed()));
        note(QStringLiteral("UndoStackPointer: %1 (%2)").arg(UndoList.UndoIndex()).arg(description));
    }
}

void TProjektWindow::Undo()
{
    if (UndoList.isEmpty())
        return; // no state to go back to: the mark stays as it is
    if (UndoList.undo()) {
        RestoreUndoState(UndoList.UndoIndex());
        m_redoEnabled = true;
    }
    m_undoEnabled = UndoList.canUndo();
    SetModified(!UndoList.atSavedState());
    syncModelUndo();
    emit undoStateChanged();
}

void TProjektWindow::Redo()
{
    if (UndoList.redo()) {
        RestoreUndoState(UndoList.UndoIndex());
        m_undoEnabled = true;
        SetModified(!UndoList.atSavedState());
    }
    m_redoEnabled = UndoList.canRedo();
    syncModelUndo();
    emit undoStateChanged();
}

void TProjektWindow::StoreUndoState()
{
    UpdateBracket bracket(model());
    PakS->ClearStreams();
    storeModelStreams(model(), *PakS, VariantStreamKinds(), &m_undoCache);
    WriteKindStreams(*PakS, true);
}

void TProjektWindow::StoreProjectStreams()
{
    UpdateBracket bracket(model());
    PakS->ClearStreams();
    storeModelStreams(model(), *PakS, VariantStreamKinds(), nullptr);
    WriteKindStreams(*PakS, false);
}

void TProjektWindow::RestoreUndoState(int index)
{
    const TUndoDescription place = TUndoDescription::parse(UndoList.description(index));
    {
        const auto empty = qScopeGuard([p = PakS] { p->ClearStreams(); });
        UpdateBracket bracket(model());
        const bool blocked = model().EventsBlocked;
        model().EventsBlocked = true;
        const auto unblock = qScopeGuard([this, blocked] { model().EventsBlocked = blocked; });
        UndoList.snapshot(index).toPak(*PakS);
        loadModelStreams(model(), *PakS, VariantStreamKinds());
        ReadKindStreams(*PakS, true);
    }
    int current = model().CurrentVariant();
    if (!model().VExists(current))
        current = 0;
    model().SwitchVariant(current);
    ShowUndoPlace(place);
}

TProjektWindow::THeldState TProjektWindow::HoldState()
{
    THeldState held;
    {
        const auto empty = qScopeGuard([p = PakS] { p->ClearStreams(); });
        StoreUndoState();
        held.undo.push(QString(), *PakS);
    }
    held.fileName = model().FileName;
    held.projectName = model().ProjectName;
    held.projectPath = model().ProjectPath;
    held.pictures = Pictures;
    held.modified = model().Modified();
    return held;
}

void TProjektWindow::PutBackState(THeldState& held)
{
    model().FileName = held.fileName;
    model().ProjectName = held.projectName;
    model().ProjectPath = held.projectPath;
    Pictures = held.pictures;
    try {
        // the restore reads the current entry of UndoList: the held one stands in for the call
        std::swap(UndoList, held.undo);
        const auto back = qScopeGuard([this, &held] { std::swap(UndoList, held.undo); });
        RestoreUndoState(UndoList.UndoIndex());
    } catch (const std::exception& e) {
        // the reload failed and so did the way back: the user must know the window's state is in doubt
        if (TfrmMain* m = frmMain())
            m->AddMessage(mkError, QStringLiteral("Der vorherige Stand des Projekts konnte nicht wiederhergestellt werden: %1")
                                       .arg(QString::fromUtf8(e.what())));
    }
    SetModified(held.modified);
}

void TProjektWindow::ReloadForValidation(const QString& fileName, const TReloadParts& kind)
{
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return;
    const auto part = [](const std::function<void()>& f) {
        if (f)
            f();
    };
    {
        model().BeginUpdate();
        const auto end = qScopeGuard([this] { model().EndUpdate(); });
        part(kind.hold);
        bool stopped = true;
        const auto release = [&] {
            if (std::exchange(stopped, false))
                part(kind.release);
        };
        const auto released = qScopeGuard(release);
        THeldState held = HoldState();
        try {
            model().SetFileName(QFileInfo(fileName).absoluteFilePath());
            for (MemTable* t : {Tables().ProjektTabelle, Tables().VariantenTabelle, Tables().BerichtTabelle})
                if (t && t->active())
                    t->emptyTable();
            part(kind.load);
            LoadProjectParameters();
        } catch (...) {
            part(kind.putBack);
            PutBackState(held);
            release();
            throw;
        }
        part(kind.loaded);
        release();
        SwitchVariant(0);
        try {
            ActivateVariant(0);
        } catch (const std::exception& e) {
            if (TfrmMain* m = frmMain())
                m->AddMessage(mkError, QStringLiteral("Die Stammdaten konnten nicht angezeigt werden: %1")
                                           .arg(QString::fromUtf8(e.what())));
        }
    }
    part(kind.shown);
    SetModified(false);
}

void TProjektWindow::WriteKindStreams(TPakStreams&, bool) {}
void TProjektWindow::ReadKindStreams(const TPakStreams&, bool) {}
void TProjektWindow::ShowUndoPlace(const TUndoDescription&) {}

// ------------------------------------------------------------------ files

void TProjektWindow::LoadTableStream(MemTable& view, MemTable& table, const QString& name)
{
    ChangeLog* log = nullptr;
    for (int n = 0; n < kVariantCount && !log; ++n)
        if (TPrjTables2* set = VariantTables(n))
            for (MemTable* t : set->mainTables())
                if (t == &table)
                    log = &set->changeLog(table);
    wb::project::loadTableStream(*PakS, view, table, name, log);
}

void TProjektWindow::LoadProjectFile()
{
    const auto empty = qScopeGuard([p = PakS] { p->ClearStreams(); });
    PakS->setCompressed(true);
    PakS->setEncrypted(false);
    PakS->LoadFromFile(model().FileName); // a garbled file: the corruption box, then ECorruptFile
    const bool blocked = model().EventsBlocked;
    model().EventsBlocked = true;
    const auto unblock = qScopeGuard([this, blocked] { model().EventsBlocked = blocked; });
    loadModelStreams(model(), *PakS, VariantStreamKinds());
    ReadKindStreams(*PakS, false);
    SetModified(false);
    LoadProjectParameters();
}

void TProjektWindow::SaveProjectFile()
{
    // "Speichern unter" onto the file of another open window would make two windows save over
    // each other.
    if (QMdiArea* mdi = mdiArea()) {
        const QString mine = canonicalProjectPath(model().FileName);
        for (QMdiSubWindow* w : mdi->subWindowList())
            if (auto* p = qobject_cast<TProjektClass*>(w); p && p != this && !p->isHidden() && !p->isClosed()
                && canonicalProjectPath(p->model().FileName) == mine)
                throw wb::EGUIException(QStringLiteral("Das Projekt ist bereits geöffnet."));
    }
    WritingBackup = false;
    const auto empty = qScopeGuard([p = PakS] { p->ClearStreams(); });
    StoreProjectStreams();
    PakS->setCompressed(true);
    saveProjectFile(*PakS, model().FileName);
    SetModified(false);
    UndoList.markSaved();
}

QString TProjektWindow::backupFolderOf() const
{
    return backupFolder(settings().backupDir, model().FileName, m_windowKey);
}

void TProjektWindow::SaveBackup()
{
    const TPersistSettings s = settings();
    const QString name = backupName(model().FileName);
    if (s.backup != QLatin1String("kontinuierlich") && !BackupDue)
        return;
    BackupDue = false;
    const auto empty = qScopeGuard([p = PakS] { p->ClearStreams(); });
    WritingBackup = true;
    try {
        StoreProjectStreams();
    } catch (...) {
        WritingBackup = false;
        throw;
    }
    WritingBackup = false;
    writeBackup(*PakS, backupFolder(s.backupDir, model().FileName, m_windowKey), name);
}

// ------------------------------------------------------------------ pictures and contact

bool TProjektWindow::RunPictureDialog(TfrmBild& dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

void TProjektWindow::EditPictures()
{
    TfrmBild dlg(this, settings().blankPicture);
    MemTable& p = *Tables().ProjektTabelle;
    for (int i = 0; i < kPictureCount; ++i) {
        if (!Pictures[std::size_t(i)].isNull())
            dlg.setPicture(i, Pictures[std::size_t(i)]);
        dlg.setCaption(i, p.fieldByName(QStringLiteral("Bild%1Text").arg(i + 1)).asString());
    }
    if (!RunPictureDialog(dlg))
        return;
    for (int i = 0; i < kPictureCount; ++i)
        if (!dlg.picture(i).isNull())
            Pictures[std::size_t(i)] = dlg.picture(i);
    TProjectModel::EnsureEditMode(p);
    for (int i = 0; i < kPictureCount; ++i)
        p.fieldByName(QStringLiteral("Bild%1Text").arg(i + 1)).setAsString(dlg.caption(i));
    SetModified(true);
}

QString TProjektWindow::AskContactFile()
{
    return QFileDialog::getOpenFileName(this, QStringLiteral("Adresse importieren"), QString(),
                                        QStringLiteral("vCard (*.vcf)"));
}

bool TProjektWindow::RunSelectName(TSelectNameForm& form)
{
    return form.exec() == QDialog::Accepted;
}

void TProjektWindow::ImportOutlookContact()
{
    if (!settings().outlook)
        return;
    const QString file = AskContactFile();
    if (file.isEmpty())
        return;
    TVCardReader reader;
    QList<TVCardContact> contacts;
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        contacts = reader.readFile(file);
        QGuiApplication::restoreOverrideCursor();
    }
    if (contacts.isEmpty()) {
        messageBox(this, QMessageBox::Critical, QStringLiteral("Fehler"),
                   reader.hasError() ? reader.errorString() : QStringLiteral("Die Datei enthält keine Kontakte (vCard)."));
        return;
    }
    const TVCardContact* chosen = &contacts.first();
    if (contacts.size() > 1) {
        if (!m_selectName)
            m_selectName = new TSelectNameForm(this);
        m_selectName->setContacts(contacts);
        if (!RunSelectName(*m_selectName) || !(chosen = m_selectName->chosen()))
            return;
    }
    SetModified(true);
    MemTable& p = *Tables().ProjektTabelle;
    TProjectModel::EnsureEditMode(p);
    for (const auto& [field, value] : contactFields(*chosen))
        if (p.findField(field).isValid())
            p.fieldByName(field).setAsString(value);
}

} // namespace wb::project
