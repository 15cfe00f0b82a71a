#include "shell/app/TfrmMain.h"

#include "shell/app/MessageBoxes.h"
#include "shell/app/ShellHooks.h"
#include "shell/app/TfrmEinstellungen.h"
#include "shell/base/Exceptions.h"
#include "shell/base/ResourcePaths.h"
#include "shell/dataui/WheelRule.h"
#include "shell/base/SafeFile.h"
#include "shell/base/StateSeal.h"
#include "shell/core/ProcessFormats.h"
#ifdef WB_WITH_MAINWIN
#include "shell/app/MainWindowParts.h"
#endif

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QFontDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <QToolBar>

namespace wb::shell {
namespace {

TfrmMain* g_main = nullptr;
TfrmEinstellungen* g_settings = nullptr;

constexpr int kLayoutVersion = 1;

bool writeAtomic(const QString& path, const QByteArray& bytes)
{
    wb::SafeSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(bytes);
    return f.commitChecked();
}

QByteArray readSmall(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(4 << 20);
}

} // namespace

TfrmMain* frmMain() { return g_main; }
TfrmEinstellungen* frmEinstellungen() { return g_settings; }
void setFrmEinstellungen(TfrmEinstellungen* w) { g_settings = w; }

TfrmMain::TfrmMain(QWidget* parent)
    : QMainWindow(parent), m_mdi(new QMdiArea(this)),
      m_dbGate(new StartupGate(QStringLiteral("Die Datenbanken wurden nicht geladen."), this)),
      m_kernelGate(new StartupGate(QStringLiteral("Der Rechenkern DIN V 18599 wurde nicht gestartet."), this))
{
    g_main = this;
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("ZAM Warmbau 18"));
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    // a child window reaching past the area (its minimum size with the docks open) is scrolled to
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    resize(1200, 800);

    // Message log pane.
    m_messageDock = new QDockWidget(QStringLiteral("Meldungen"), this);
    m_messageDock->setObjectName(QStringLiteral("dxDockPanelMessages"));
    m_pane = new QTextEdit(m_messageDock);
    m_pane->setObjectName(QStringLiteral("reMeldungen"));
    m_pane->setReadOnly(true);
    m_pane->setFrameShape(QFrame::NoFrame);
    m_pane->setContextMenuPolicy(Qt::CustomContextMenu);
    m_messageDock->setWidget(m_pane);
    addDockWidget(Qt::BottomDockWidgetArea, m_messageDock);
    m_popMeldung = new QMenu(this);
    m_popMeldung->setObjectName(QStringLiteral("popMeldung"));
    auto addPop = [&](const char* name, const QString& caption, void (TfrmMain::*slot)()) {
        QAction* a = m_popMeldung->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
    };
    addPop("MeldungLoeschen", QStringLiteral("Löschen"), &TfrmMain::MeldungLoeschenClick);
    addPop("MeldungDrucken", QStringLiteral("Drucken"), &TfrmMain::MeldungDruckenClick);
    addPop("MeldungSchrift", QStringLiteral("Schrift..."), &TfrmMain::MeldungSchriftClick);
    connect(m_pane, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_popMeldung->popup(m_pane->mapToGlobal(p)); });
    connect(&m_log, &MessageLog::lineAdded, this, [this](const QString& line, int, bool red) {
        QTextCursor c(m_pane->document());
        c.movePosition(QTextCursor::End);
        QTextCharFormat fmt;
        fmt.setForeground(red ? QColor(255, 0, 0) : QColor(0, 0, 0));
        if (!m_pane->document()->isEmpty())
            c.insertBlock();
        c.insertText(line, fmt);
        m_pane->setTextCursor(c);
        m_pane->ensureCursorVisible();
    });
    connect(&m_log, &MessageLog::cleared, m_pane, &QTextEdit::clear);

    // The entries this window shows itself; the rest of the menus comes with the commands.
    QMenu* datei = menuBar()->addMenu(QStringLiteral("&Datei"));
    datei->setObjectName(QStringLiteral("mmDatei"));
    QAction* validierung = datei->addAction(QStringLiteral("Validierung..."));
    validierung->setObjectName(QStringLiteral("btnValidierung"));
    QMenu* exportMenu = datei->addMenu(QStringLiteral("&Export"));
    exportMenu->setObjectName(QStringLiteral("mmExport"));
    QAction* kernelIni = exportMenu->addAction(QStringLiteral("INI Export"));
    kernelIni->setObjectName(QStringLiteral("mmKernelINI"));
    datei->addSeparator();
    QAction* beenden = datei->addAction(QStringLiteral("&Beenden"));
    beenden->setObjectName(QStringLiteral("btnClose"));
    connect(beenden, &QAction::triggered, this, &QWidget::close);
    QMenu* db = menuBar()->addMenu(QStringLiteral("Datenbanken"));
    db->setObjectName(QStringLiteral("mmDatenbanken"));
    QAction* clearUpdates = db->addAction(QStringLiteral("Alle Datenbanken Updates freigeben"));
    clearUpdates->setObjectName(QStringLiteral("btnCLearDBUpdates"));
    QMenu* hilfe = menuBar()->addMenu(QStringLiteral("Hilfe"));
    hilfe->setObjectName(QStringLiteral("mmHilfe"));
    QAction* update = hilfe->addAction(QStringLiteral("Internet &Update..."));
    update->setObjectName(QStringLiteral("MMInternetUpdate"));
    connect(update, &QAction::triggered, this, &TfrmMain::MMInternetUpdateClick);
    for (QAction* a : {validierung, kernelIni, clearUpdates})
        a->setVisible(false);

    BackupTimer = new QTimer(this);
    BackupTimer->setObjectName(QStringLiteral("BackupTimer"));
    BackupTimer->setInterval(600000);

    connect(m_dbGate, &StartupGate::message, this, &TfrmMain::AddMessage);
    connect(m_kernelGate, &StartupGate::message, this, &TfrmMain::AddMessage);
    auto onFinished = [this](bool ok, const QString& error, bool fatal) {
        if (ok)
            return;
        if (fatal)
            FatalError(error);
        else
            AddMessage(mkError, error);
    };
    connect(m_dbGate, &StartupGate::finished, this, onFinished);
    connect(m_kernelGate, &StartupGate::finished, this, [this, onFinished](bool ok, const QString& e, bool f) {
        if (ok)
            ConnectKernelEvents();
        onFinished(ok, e, f);
    });
#ifdef WB_WITH_MAINWIN
    installMainWindowParts(*this);
#endif
    if (shellHooks().wireMainWindow)
        shellHooks().wireMainWindow(*this);
}

TfrmMain::~TfrmMain()
{
    FormDestroy();
    if (g_main == this)
        g_main = nullptr;
}

QAction* TfrmMain::debugAction(const char* name) const { return findChild<QAction*>(QLatin1String(name)); }

void TfrmMain::waitCursor(bool on)
{
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++m_waitCursors;
    } else if (m_waitCursors > 0) {
        QApplication::restoreOverrideCursor();
        --m_waitCursors;
    }
}

void TfrmMain::InitMainWindow(const StartOptions& o)
{
    installWheelRule();
    waitCursor(true);
    setWindowTitle(QStringLiteral("ZAM Warmbau 18"));
    UpdateRequested = StartCadImport = KernelBusy = false;
    processFormats() = ProcessFormats{};

    m_arguments = o.arguments;
    m_switches = Switches::parse(o.arguments);
    if (m_switches.DebugMode)
        for (const char* n : {"mmKernelINI", "btnCLearDBUpdates", "btnValidierung"})
            debugAction(n)->setVisible(true);

    m_folders = o.folders;
    m_folders.create();
    relocateTemp();

    const QString panels = m_folders.ConfigDir + QStringLiteral("panels.ini");
    m_panelsText = readSmall(panels);
    if (shellHooks().restorePanels && !m_panelsText.isEmpty())
        shellHooks().restorePanels(*this, m_panelsText);
    ClimateList.clear();

    m_settings = o.settingsFile.isEmpty() ? std::make_unique<SettingsStore>() : std::make_unique<SettingsStore>(o.settingsFile);
    const QString general = QString::fromLatin1(kSettingsKey);
    m_settings->write(general + QStringLiteral("/Allgemein"), QStringLiteral("APPPATH"), m_folders.ExeDir);
    MinFontSize = m_settings->readInt(general + QStringLiteral("/FONTS"), QStringLiteral("MINFONTSIZE"), 9);
    MaxFontSize = m_settings->readInt(general + QStringLiteral("/FONTS"), QStringLiteral("MAXFONTSIZE"), 12);
    m_settings->sync();

    HelpFile = m_folders.ExeDir + QStringLiteral("Warmbau.chm");

    const QString daten2 = wb::findFileNoCase(m_folders.ResourceDir, QStringLiteral("Daten2.adb"));
    if (!daten2.isEmpty()) {
        try {
            DataIni.LoadFromFile(daten2);
            DataIni.ReadSection(QStringLiteral("KLIMADATEN"), &ClimateList);
        } catch (const wb::EWarmbauException& e) {
            AddMessage(mkWarning, e.message());
        }
    }

    MRUList.load(m_folders.ConfigDir + QStringLiteral("MRUList.dat"));
    restoreLayouts();
#ifdef WB_WITH_MAINWIN
    initMainWindowParts(*this);
#endif
    waitCursor(false);
}

void TfrmMain::relocateTemp()
{
    if (m_temp.isOpen() && m_tempRoot == m_folders.TempRoot)
        return;
    m_tempRoot = m_folders.TempRoot;
    if (m_temp.open(m_folders.TempRoot))
        m_folders.TempDir = m_temp.path();
    else
        m_folders.TempDir = m_folders.TempRoot;
}

void TfrmMain::restoreLayouts()
{
    const QByteArray layout = readSmall(m_folders.ConfigDir + QStringLiteral("Layout.dat"));
    // A damaged file keeps the designed layout; only a layout that is whole reaches Qt.
    const std::optional<QByteArray> state = wb::unsealState(layout);
    m_layoutRestored = state && restoreState(*state, kLayoutVersion);
    wb::util::TIniList bars;
    try {
        if (QFileInfo::exists(m_folders.ConfigDir + QStringLiteral("Toolbar1.dat")))
            bars.LoadFromFile(m_folders.ConfigDir + QStringLiteral("Toolbar1.dat"));
    } catch (const wb::EWarmbauException&) {
        return;
    }
    for (QToolBar* t : findChildren<QToolBar*>()) {
        if (!bars.SectionExists(t->objectName()))
            continue;
        t->setVisible(bars.ReadInteger(t->objectName(), QStringLiteral("Visible"), 1) != 0);
    }
}

void TfrmMain::saveLayouts() const
{
    const QString dir = m_folders.ConfigDir;
    MRUList.save(dir + QStringLiteral("MRUList.dat"));
    writeAtomic(dir + QStringLiteral("Layout.dat"), wb::sealState(saveState(kLayoutVersion)));
    wb::util::TIniList bars;
    for (QToolBar* t : findChildren<QToolBar*>()) {
        bars.WriteInteger(t->objectName(), QStringLiteral("Visible"), t->isVisible() ? 1 : 0);
        bars.WriteInteger(t->objectName(), QStringLiteral("Area"), int(toolBarArea(t)));
    }
    try {
        bars.SaveToFile(dir + QStringLiteral("Toolbar1.dat"));
    } catch (const wb::EWarmbauException&) {
    }
    QByteArray panels = m_panelsText;
    if (shellHooks().panelsText)
        panels = shellHooks().panelsText(*const_cast<TfrmMain*>(this));
    if (panels.isEmpty())
        panels = wb::util::TIniList().Text();
    writeAtomic(dir + QStringLiteral("panels.ini"), panels);
}

void TfrmMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!m_layoutRestored && !m_dockHeightSet) {
        // Designed layout: the bottom docks take a fifth of the window, the projects the rest.
        m_dockHeightSet = true;
        QTimer::singleShot(0, this, [this] {
            resizeDocks({m_messageDock}, {std::max(140, height() / 5)}, Qt::Vertical);
        });
    }
    emit shown();
}

void TfrmMain::closeEvent(QCloseEvent* e)
{
    FormClose();
    e->accept();
}

void TfrmMain::FormClose()
{
    if (m_closed)
        return;
    m_closed = true;
    waitCursor(true);
    const QList<QMdiSubWindow*> children = m_mdi->subWindowList(QMdiArea::CreationOrder);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        (*it)->close();
        QCoreApplication::processEvents();
    }
    try {
        if (!m_folders.ConfigDir.isEmpty())
            saveLayouts();
    } catch (...) {
    }
    try {
        if (shellHooks().shutdownKernel)
            shellHooks().shutdownKernel(*this);
    } catch (...) {
    }
    ClimateList.clear();
    if (m_settings)
        m_settings->sync();
    m_temp.close();
    ImageStream.clear();
    waitCursor(false);
}

void TfrmMain::FormDestroy()
{
    if (!UpdateRequested || m_folders.ExeDir.isEmpty())
        return;
    QCoreApplication::processEvents();
    const QString updater = m_folders.ExeDir + QStringLiteral("Webrenew");
    if (QFileInfo::exists(updater))
        QProcess::startDetached(updater, {});
}

void TfrmMain::MMInternetUpdateClick()
{
    UpdateRequested = true;
    close();
}

void TfrmMain::AddMessage(int kind, const QString& text)
{
    MessageFilter f;
    if (TfrmEinstellungen* s = frmEinstellungen()) {
        f.settingsExist = true;
        f.noHints = s->model().eixNoHintMessages();
        f.noWarnings = s->model().eixNoWarningMessages();
    }
    f.kernelBusy = KernelBusy;
    if (!messageLine(kind, text, f))
        return;
    if (m_messageDock->isHidden())
        m_messageDock->show();
    m_messageDock->raise(); // the active tab when it shares a tab container
    m_log.add(kind, text, f);
}

void TfrmMain::MeldungLoeschenClick() { m_log.clear(); }

void TfrmMain::MeldungDruckenClick()
{
    QPrinter printer;
    printer.setDocName(QStringLiteral("Warmbau Meldungen"));
    m_pane->document()->print(&printer);
}

void TfrmMain::MeldungSchriftClick()
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, m_pane->font(), this);
    if (ok) {
        m_pane->setFont(f);
        m_pane->document()->setDefaultFont(f);
        QTextCursor c(m_pane->document());
        c.select(QTextCursor::Document);
        QTextCharFormat fmt;
        fmt.setFont(f, QTextCharFormat::FontPropertiesSpecifiedOnly);
        c.mergeCharFormat(fmt);
        m_pane->update();
    }
}

void TfrmMain::AppException(const QString& message)
{
    if (SplashForm) {
        SplashForm->hide();
        QCoreApplication::processEvents();
    }
    QWidget* active = QApplication::activeWindow();
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    m_waitCursors = 0;
    messageBox(this, QMessageBox::Critical, QStringLiteral("Fehler"), message);
    if (active)
        active->activateWindow();
}

void TfrmMain::FatalError(const QString& text)
{
    messageBox(this, QMessageBox::Critical, QStringLiteral("Kritischer Fehler"), text);
    m_fatal = true;
    QTimer::singleShot(0, this, [this] {
        close();
        QCoreApplication::exit(1);
    });
}

void TfrmMain::StartDatabaseThread()
{
    if (shellHooks().startDatabase)
        shellHooks().startDatabase(*this);
}

void TfrmMain::StartKernelThread()
{
    if (!shellHooks().startKernel)
        return;
    try {
        shellHooks().startKernel(*this);
    } catch (...) {
        throw wb::EKernelException(QStringLiteral("Exception bei der Initialisierung des DIN18599-Rechenkerns aufgetreten!"));
    }
}

StartupGate::WaitResult TfrmMain::WaitForDatabase()
{
    return m_dbGate->wait([this](bool busy) { waitCursor(busy); });
}

StartupGate::WaitResult TfrmMain::WaitForKernel()
{
    return m_kernelGate->wait([this](bool busy) { waitCursor(busy); });
}

void TfrmMain::ConnectKernelEvents()
{
    if (shellHooks().connectKernelEvents)
        shellHooks().connectKernelEvents(*this);
    QCoreApplication::processEvents();
}

void TfrmMain::OpenFileByExtension(const QString& fileName)
{
    const QFileInfo info(fileName);
    const QString ext = QLatin1Char('.') + info.suffix().toUpper();
    const auto& openers = shellHooks().fileOpeners;
    const auto it = openers.find(ext);
    // A project lost by an interrupted save is offered back from its ".bak" by the opener.
    const bool restorable = ext == QLatin1String(".PRJ") && wb::hasRestorableBak(fileName);
    if ((info.exists() || restorable) && it != openers.end()) {
        if (ext == QLatin1String(".PRJ") && SplashForm)
            SplashForm->hide();
        it->second(*this, fileName);
        return;
    }
    messageBox(this, QMessageBox::Warning, QApplication::applicationDisplayName(),
               QStringLiteral("Datei \"") + info.absoluteFilePath() + QStringLiteral("\" ist nicht gültig"));
}

void TfrmMain::WMStartupDone()
{
    MRUList.removeMissing();
    const QString file = GetFileParameter();
    if (!file.isEmpty())
        OpenFileByExtension(QFileInfo(file).absoluteFilePath());
}

void TfrmMain::fillRecentFromSamples()
{
    if (!MRUList.isEmpty())
        return;
    const QString dir = m_folders.DataDir + QStringLiteral("Projekte/");
    for (const QString& p : QDir(dir).entryList({QStringLiteral("*.prj")}, QDir::Files))
        MRUList.append(dir + p);
}

void TfrmMain::WMShowMainWindow()
{
    if (SplashForm) { // start-up is still running; the window comes when it is done
        SplashForm->raise();
        return;
    }
    if (isMinimized())
        showNormal();
    if (!isVisible())
        showMaximized();
    raise();
    activateWindow();
}

} // namespace wb::shell
