#include "project/open/ProjectOpener.h"

#include "project/open/ValidationRun.h"
#include "project/persist/ProjectFile.h"
#include "shell/data/Schema.h"
#include "shell/app/MessageBoxes.h"
#include "shell/app/ShellHooks.h"
#include "shell/app/TfrmEinstellungen.h"
#include "shell/app/TfrmMain.h"
#include "shell/editor/EditMDIForm.h"
#include "shell/editor/EditorHost.h"
#include "shell/loadui/MdiPlacement.h"
#include "shell/pak/PakStreams.h"
#include "shell/base/SafeFile.h"

#ifdef WB_WITH_MAINWIN
#include "shell/mainwin/MainCommands.h"
#endif
#ifdef WB_HAVE_DATAMODULE
#include "shell/app/DatabaseHooks.h"
#include "shell/datamodule/TData.h"
#endif

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QDialog>
#include <QPointer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <list>

namespace wb::project {

using namespace wb::shell;

namespace {

std::map<int, TProjectOpener::KindFactory>& kinds()
{
    static std::map<int, TProjectOpener::KindFactory> k;
    return k;
}

std::map<int, TProjectOpener::CatalogueFactory>& catalogues()
{
    static std::map<int, TProjectOpener::CatalogueFactory> c;
    return c;
}

const char* const kCatalogueCommands[] = {"mmDBBaustoffe", "mmDBBauteile", "mmDBFenster", "mmDBAnlagen",
                                          "mmDBWB",        "mmDBTarife",   "mmDBText",    "mmDBGrafik",
                                          "mmDBTabellen",  "mmDBNutzung",  "mmDBSonder",  "mmDBKosten"};

const char* const kOpenerProperty = "wbProjectOpener";
const char* const kCatalogueTag = "wbCatalogueTag";

QString upperSuffix(const QString& path)
{
    return QLatin1Char('.') + QFileInfo(path).suffix().toUpper();
}

struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

// The editor's surroundings in the main window: MDI children, the commands of its menu.
// It lives as long as the editors it serves, which may outlast the opener.
class MainEditorHost : public EditorHost {
public:
    MainEditorHost(TProjectOpener* o, TfrmMain* m) : opener(o), main(m) {}
    QWidget* mdiParent() override { return main ? main->mdiArea() : nullptr; }
    void newEditChild() override
    {
        if (opener)
            opener->NewEditChild();
    }
    void openEditChild() override
    {
        if (opener)
            opener->OpenEditChild();
    }
    QString configDir() override { return main ? main->ConfigDir() : EditorHost::configDir(); }
    QString textDir() override { return main ? main->TextDir() : EditorHost::textDir(); }
    QString databaseDir() override { return main ? main->DBDir() : EditorHost::databaseDir(); }
    QPointer<TProjectOpener> opener;
    QPointer<TfrmMain> main;
};

const QString kNoMemory = QStringLiteral("Windows hat keinen Speicher mehr für dieses Fenster\n\r"
                                        "Schließen Sie ein anderes Fenster und versuchen Sie es nochmal!");

} // namespace

QString kindNotBuiltText(int kind)
{
    return QStringLiteral("Projekte der Art \"%1\" können mit dieser Programmversion noch nicht geöffnet werden.")
        .arg(TProjectOpener::kindCaption(kind));
}

// ------------------------------------------------------------------ TfrmPrjNeu

TfrmPrjNeu::TfrmPrjNeu(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmPrjNeu"));
    setWindowTitle(QStringLiteral("Neues Projekt anlegen"));
    auto* l = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("Bitte wählen Sie, welche Berechnungsmethode das neue Projekt verwenden soll. "
                                           "Ein Wechsel der Berechnungsmethode bei bestehenden Projekten ist nicht "
                                           "ohne weiteres möglich."),
                            this);
    text->setWordWrap(true);
    l->addWidget(text);
    auto radio = [&](const char* name, const char* caption) {
        auto* r = new QRadioButton(QString::fromUtf8(caption), this);
        r->setObjectName(QString::fromLatin1(name));
        l->addWidget(r);
        return r;
    };
    rbDIN4108 = radio("rbDIN4108", "Berechnung nach DIN V 4108-6 und DIN V 4701-10/12 für Wohngebäude (ohne Kühlung) "
                                   "nach EnEV 2014");
    rbDIN18599WG = radio("rbDIN18599WG", "Berechnung nach DIN V 18599 für Wohngebäude (ohne oder mit Kühlung) nach EnEV 2014");
    rbDIN18599NWG = radio("rbDIN18599NWG", "Berechnung nach DIN V 18599 für Nichtwohngebäude nach EnEV 2014");
    rbDIN4108->setChecked(true);
    cbStartImport = new QCheckBox(QStringLiteral("Datenimport Gebäude aus ZAM Planora starten"), this);
    cbStartImport->setObjectName(QStringLiteral("cbStartImport"));
    l->addWidget(cbStartImport);
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* ok = new QPushButton(QStringLiteral("Weiter"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbruch"), this);
    cancel->setObjectName(QStringLiteral("btnAbbruch"));
    row->addWidget(ok);
    row->addWidget(cancel);
    l->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int TfrmPrjNeu::chosenKind() const
{
    if (rbDIN18599WG->isChecked())
        return 3;
    if (rbDIN18599NWG->isChecked())
        return 2;
    return 1;
}

// ------------------------------------------------------------------ TfrmWelcome

TfrmWelcome::TfrmWelcome(QWidget* owner, const QStringList& recent) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmWelcome"));
    setWindowTitle(QStringLiteral("Willkommen"));
    auto* l = new QVBoxLayout(this);
    lblWelcome = new QLabel(QStringLiteral("Willkommen beim ZAM Warmbau"), this);
    lblWelcome->setObjectName(QStringLiteral("lblWelcome"));
    l->addWidget(lblWelcome);
    l->addWidget(new QLabel(QStringLiteral("zuletzt geöffnete Projekte"), this));
    FileTree = new QTreeWidget(this);
    FileTree->setObjectName(QStringLiteral("FileTree"));
    FileTree->setHeaderHidden(true);
    FileTree->setRootIsDecorated(false);
    FileTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FileTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    FileTree->setItemsExpandable(false);
    l->addWidget(FileTree, 1);
    for (const QString& p : recent) {
        if (!QFileInfo::exists(p) && !wb::hasRestorableBak(p))
            continue;
        paths << p;
        auto* item = new QTreeWidgetItem(FileTree, {p});
        item->setData(0, Qt::UserRole, int(paths.size())); // index in the list plus 1
        item->setToolTip(0, p);
    }
    auto* row = new QHBoxLayout;
    auto button = [&](const char* name, const QString& text, int result) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        return b;
    };
    btnFiles = button("btnFiles", QStringLiteral("Weitere..."), rFiles);
    btnOpen = button("btnOpen", QStringLiteral("Öffnen..."), rOpen);
    btnNew = button("btnNew", QStringLiteral("neues Projekt"), rNew);
    btnClose = button("btnClose", QStringLiteral("Schließen"), rClose);
    l->addLayout(row);
    cbNoWelcome = new QCheckBox(QStringLiteral("Diesen Willkommen-Dialog nicht mehr anzeigen"), this);
    cbNoWelcome->setObjectName(QStringLiteral("cbNoWelcome"));
    l->addWidget(cbNoWelcome);
    connect(FileTree, &QTreeWidget::itemSelectionChanged, this, &TfrmWelcome::FileTreeChange);
    connect(FileTree, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (btnOpen->isEnabled())
            done(rOpen);
    });
    FileTreeChange();
    shortenTexts();
}

void TfrmWelcome::FileTreeChange()
{
    btnOpen->setEnabled(FileTree->selectedItems().size() == 1);
}

QString TfrmWelcome::selectedPath() const
{
    const auto sel = FileTree->selectedItems();
    if (sel.size() != 1)
        return {};
    const int i = sel.first()->data(0, Qt::UserRole).toInt() - 1;
    return i >= 0 && i < paths.size() ? paths[i] : QString();
}

void TfrmWelcome::shortenTexts()
{
    const int width = std::max(40, FileTree->viewport()->width() - 10);
    const QFontMetrics fm(FileTree->font());
    for (int i = 0; i < FileTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = FileTree->topLevelItem(i);
        const int k = item->data(0, Qt::UserRole).toInt() - 1;
        item->setText(0, fm.elidedText(paths.value(k), Qt::ElideMiddle, width));
    }
}

void TfrmWelcome::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    shortenTexts();
}

// ------------------------------------------------------------------ registry

void TProjectOpener::registerKind(int kind, KindFactory factory)
{
    kinds()[kind] = std::move(factory);
}

void TProjectOpener::unregisterKind(int kind)
{
    kinds().erase(kind);
}

bool TProjectOpener::kindBuilt(int kind)
{
    return kinds().count(kind) > 0;
}

QString TProjectOpener::kindCaption(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("Projekt DIN V 4108 / DIN V 4701");
    case 2: return QStringLiteral("Projekt Nichtwohngebäude DIN V 18599");
    case 3: return QStringLiteral("Projekt Wohngebäude DIN V 18599");
    default: return QString::number(kind);
    }
}

void TProjectOpener::registerCatalogue(int tag, CatalogueFactory factory)
{
    catalogues()[tag] = std::move(factory);
}

void TProjectOpener::unregisterCatalogue(int tag)
{
    catalogues().erase(tag);
}

QString TProjectOpener::catalogueCommand(int tag)
{
    return tag >= 1 && tag <= 12 ? QString::fromLatin1(kCatalogueCommands[tag - 1]) : QString();
}

// ------------------------------------------------------------------ opener

TProjectOpener::TProjectOpener(TfrmMain& main) : QObject(&main), m_main(main)
{
    main.setProperty(kOpenerProperty, QVariant::fromValue<QObject*>(this));
    static std::list<std::unique_ptr<MainEditorHost>> hosts;
    hosts.push_back(std::make_unique<MainEditorHost>(this, &main));
    m_editorHost = hosts.back().get();
    main.setAcceptDrops(true);
    main.installEventFilter(this);
}

TProjectOpener::~TProjectOpener()
{
    m_main.removeEventFilter(this);
    m_main.setProperty(kOpenerProperty, QVariant());
}

TProjectOpener* TProjectOpener::of(TfrmMain& main)
{
    return qobject_cast<TProjectOpener*>(main.property(kOpenerProperty).value<QObject*>());
}

void TProjectOpener::showError(const QString& text)
{
    messageBox(&m_main, QMessageBox::Critical, QStringLiteral("Fehler"), text);
}

QList<TProjektClass*> TProjectOpener::projectWindows() const
{
    QList<TProjektClass*> out;
    if (QMdiArea* mdi = m_main.mdiArea())
        for (QMdiSubWindow* w : mdi->subWindowList(QMdiArea::CreationOrder))
            if (auto* p = qobject_cast<TProjektClass*>(w); p && !p->isHidden()) // closed ones stay hidden
                out << p;
    return out;
}

TProjektClass* TProjectOpener::projectWindowFor(const QString& fileName) const
{
    const QString want = canonicalProjectPath(fileName);
    if (want.isEmpty())
        return nullptr;
    for (TProjektClass* w : projectWindows())
        if (!w->model().FileName.isEmpty() && canonicalProjectPath(w->model().FileName) == want)
            return w;
    return nullptr;
}

bool TProjectOpener::AlreadyOpen(const QString& fileName)
{
    if (!projectWindowFor(fileName))
        return false;
    showError(QStringLiteral("Das Projekt ist bereits geöffnet."));
    return true;
}

void TProjectOpener::place(QWidget* w, const QString& fileName)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(w);
    if (sub && m_main.mdiArea() && !m_main.mdiArea()->subWindowList().contains(sub))
        m_main.mdiArea()->addSubWindow(sub);
    w->show();
    Q_UNUSED(fileName);
    if (auto* p = qobject_cast<TProjektClass*>(w))
        p->installEventFilter(this); // its closing puts the file at the top of the recent list
}

bool TProjectOpener::offerBakRestore(const QString& fileName)
{
    if (!wb::hasRestorableBak(fileName))
        return false;
    const QString bak = wb::bakNameOf(fileName);
    const QString when = QFileInfo(bak).lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    const QString text = QStringLiteral("Die Projektdatei \"%1\" ist nicht vorhanden. Es gibt aber ihre Sicherungskopie \"%2\" "
                                        "vom %3.\n\nSoll das Projekt aus der Sicherungskopie wiederhergestellt werden?")
                             .arg(QDir::toNativeSeparators(fileName), QFileInfo(bak).fileName(), when);
    if (messageBox(&m_main, QMessageBox::Question, QStringLiteral("Warmbau 18"), text, QMessageBox::Yes | QMessageBox::No,
                   QMessageBox::Yes)
        != QMessageBox::Yes)
        return false;
    QString error;
    if (!wb::restoreFromBak(fileName, &error)) {
        showError(error);
        return false;
    }
    return true;
}

TProjektClass* TProjectOpener::OpenProjectFile(const QString& fileName)
{
    WaitCursor wait;
    const QFileInfo fi(fileName);
    const QString expanded = QDir::cleanPath(fi.absoluteFilePath());
    if (fi.suffix().toLower() != QLatin1String("prj"))
        return nullptr;
    if (!QFileInfo::exists(expanded) && !offerBakRestore(expanded))
        return nullptr;
    TPakStreams pak;
    pak.setOnCorrupt([this](TPakStreams&) { showError(QStringLiteral("Schwerer Fehler! Die Datei kann nicht gelesen werden.")); });
    int kind = 0;
    try {
        kind = readProjectKind(pak, expanded);
    } catch (const ECorruptFile&) {
        return nullptr; // the corruption box has told it; a second box would repeat it in English
    }
    pak.ClearStreams();
    wb::removeStaleSpare(expanded); // left by a save that was killed
    if (kind < 1 || kind > 3)
        return nullptr; // no known kind: nothing opens, no message
    const auto it = kinds().find(kind);
    if (it == kinds().end()) {
        showError(kindNotBuiltText(kind));
        return nullptr;
    }
    TProjektClass* w = nullptr;
    try {
        w = it->second(m_main.mdiArea(), expanded, m_main.TempDir(), false);
    } catch (const std::bad_alloc&) {
        showError(kNoMemory);
        return nullptr;
    }
    if (!w)
        return nullptr;
    place(w, expanded);
    return w;
}

void TProjectOpener::OpenProjectByExtension(const QString& fileName)
{
    if (AlreadyOpen(fileName))
        return;
    OpenProjectFile(fileName);
}

EditorHost* TProjectOpener::editorHost()
{
    const auto& hook = shellHooks().editorHost;
    EditorHost* h = hook ? hook(m_main) : nullptr;
    return h ? h : m_editorHost;
}

TEditMDIForm* TProjectOpener::OpenDocument(const QString& fileName)
{
    const QString expanded = QFileInfo(fileName).absoluteFilePath();
    TEditMDIForm* ed = TEditMDIForm::CreateEditor(m_main.mdiArea(), expanded, nullptr, 0, false, editorHost());
    QString err;
    if (!ed->loadFile(expanded, &err)) {
        ed->setModified(false); // nothing was typed: closing asks nothing
        ed->close();
        ed->deleteLater();
        showError(err.isEmpty() ? QStringLiteral("Datei \"") + expanded + QStringLiteral("\" ist nicht gültig") : err);
        return nullptr;
    }
    ed->SetFileName(expanded);
    ed->setModified(false);
    return ed;
}

TProjektClass* TProjectOpener::NewProject(int kind)
{
    const auto it = kinds().find(kind);
    if (it == kinds().end()) {
        showError(kindNotBuiltText(kind));
        return nullptr;
    }
    TProjektClass* w = nullptr;
    try {
        w = it->second(m_main.mdiArea(), QString(), m_main.TempDir(), m_main.StartCadImport);
    } catch (const std::bad_alloc&) {
        showError(kNoMemory);
        return nullptr;
    }
    if (w)
        place(w, QString());
    return w;
}

void TProjectOpener::btnPNewClick()
{
    TfrmPrjNeu dlg(&m_main);
    dlg.move(m_main.frameGeometry().center() - dlg.rect().center());
    const bool ok = runPrjNeu ? runPrjNeu(dlg) : dlg.exec() == QDialog::Accepted;
    struct Reset {
        TfrmMain& m;
        ~Reset() { m.StartCadImport = false; }
    } reset{m_main};
    if (!ok)
        return;
    m_main.StartCadImport = dlg.cbStartImport->isChecked();
    NewProject(dlg.chosenKind());
}

QString TProjectOpener::lastOpenDir() const
{
    if (TfrmEinstellungen* s = frmEinstellungen()) {
        const QString dir = s->model().eixPrjPath();
        if (s->model().eixUsePrjPath() && !dir.isEmpty() && QFileInfo(dir).isDir())
            return dir;
    }
    return m_lastDir.isEmpty() ? m_main.ProjektDir() : m_lastDir;
}

void TProjectOpener::OeffnenProjektMMClick()
{
    const QString dir = lastOpenDir();
    QString chosen;
    if (askProjectFile) {
        chosen = askProjectFile(dir);
    } else {
        QFileDialog dlg(&m_main, QStringLiteral("Projekt öffnen"), dir, QStringLiteral("Projekte (*.prj)"));
        dlg.setObjectName(QStringLiteral("OpenPrjDialog"));
        dlg.setDefaultSuffix(QStringLiteral("prj"));
        dlg.setFileMode(QFileDialog::ExistingFile);
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
            chosen = dlg.selectedFiles().first();
    }
    if (chosen.isEmpty() || !QFileInfo::exists(chosen))
        return;
    const QString expanded = QFileInfo(chosen).absoluteFilePath();
    m_lastDir = QFileInfo(expanded).path();
    if (AlreadyOpen(expanded))
        return;
    OpenProjectFile(expanded);
}

void TProjectOpener::dxBarMRUListItemClick(const QString& entry)
{
    m_main.MRUList.remove(entry); // a clicked entry leaves the list; the window puts it back on closing
    if (!QFileInfo::exists(entry) && !wb::hasRestorableBak(entry)) {
        showError(QStringLiteral("Datei \"") + entry + QStringLiteral("\" existiert nicht!"));
        return;
    }
    const QString expanded = QFileInfo(entry).absoluteFilePath();
    if (AlreadyOpen(expanded))
        return;
    OpenProjectFile(expanded);
}

void TProjectOpener::PJFormDropFilesDropFiles(const QStringList& files)
{
    m_main.raise();
    m_main.activateWindow();
    for (const QString& f : files) {
        const QFileInfo fi(f);
        const QString p = fi.absoluteFilePath();
        const QString ext = upperSuffix(p);
        if (fi.isFile() && ext == QLatin1String(".PRJ")) {
            if (AlreadyOpen(p))
                return; // the remaining files are not processed
            if (m_main.SplashForm)
                m_main.SplashForm->hide();
            OpenProjectFile(p);
        } else if (fi.isFile() && (ext == QLatin1String(".ADB") || ext == QLatin1String(".RTF"))) {
            OpenDocument(p);
        } else {
            showError(QStringLiteral("Datei \"") + p + QStringLiteral("\" ist nicht gültig"));
        }
    }
}

TEditMDIForm* TProjectOpener::NewEditChild()
{
    TEditMDIForm* ed = TEditMDIForm::CreateEditor(m_main.mdiArea(), QStringLiteral("(unbenannt)"), nullptr, 0, false,
                                                  editorHost());
    ed->SetFileName(QStringLiteral("(unbenannt)"));
    ed->setModified(false);
    return ed;
}

TEditMDIForm* TProjectOpener::OpenEditChild()
{
    QString chosen;
    if (askEditorFile) {
        chosen = askEditorFile();
    } else {
        QFileDialog dlg(&m_main, QStringLiteral("Editor-Datei öffnen"), QString(),
                        QStringLiteral("RichText Format (*.rtf);;Textdateien (*.txt);;ASCII-Dateien (*.asc);;Alle Dateien (*.*)"));
        dlg.setObjectName(QStringLiteral("OpenFileDialog"));
        dlg.setDefaultSuffix(QStringLiteral("rtf"));
        dlg.setFileMode(QFileDialog::ExistingFile);
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
            chosen = dlg.selectedFiles().first();
    }
    if (chosen.isEmpty())
        return nullptr;
    return OpenDocument(chosen);
}

QWidget* TProjectOpener::OpenDBClick(int tag)
{
    const auto it = catalogues().find(tag);
    if (it == catalogues().end())
        return nullptr; // its menu entry stays disabled
    QWidget* found = nullptr;
    if (QMdiArea* mdi = m_main.mdiArea())
        for (QMdiSubWindow* w : mdi->subWindowList()) {
            if (w->property(kCatalogueTag).toInt() != tag)
                continue;
            if (w->isMinimized())
                w->showNormal();
            w->show();
            mdi->setActiveSubWindow(w);
            found = w;
        }
    if (found)
        return found;
    m_main.WaitForDatabase();
    QWidget* w = nullptr;
    try {
        w = it->second(m_main);
    } catch (const std::bad_alloc&) {
        showError(kNoMemory);
        return nullptr;
    }
    if (!w)
        return nullptr;
    QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(w);
    if (!sub && m_main.mdiArea()) {
        sub = m_main.mdiArea()->addSubWindow(w);
        // the frame ends with the window it holds: its "Schließen" leaves no empty frame behind
        QPointer<QMdiSubWindow> frame(sub);
        const auto closeFrame = [frame] {
            if (frame)
                frame->close();
        };
        if (auto* d = qobject_cast<QDialog*>(w))
            connect(d, &QDialog::finished, sub, closeFrame);
        connect(w, &QObject::destroyed, sub, closeFrame);
    }
    if (sub) {
        sub->setProperty(kCatalogueTag, tag);
        if (m_main.mdiArea() && !m_main.mdiArea()->subWindowList().contains(sub))
            m_main.mdiArea()->addSubWindow(sub);
        sub->show();
        // a catalogue's stored or designed size may be larger than this main window's area
        wb::shell::keepWithinArea(*sub);
    }
    return sub ? sub : w;
}

void TProjectOpener::ShowWelcome()
{
    TfrmWelcome dlg(&m_main, m_main.MRUList.items());
    dlg.move(m_main.frameGeometry().center() - dlg.rect().center());
    const int result = runWelcome ? runWelcome(dlg) : dlg.exec();
    if (dlg.cbNoWelcome->isChecked()) {
        if (TfrmEinstellungen* s = frmEinstellungen()) {
            s->model().setValue(Setting::eixWelcome, false);
            s->SaveSettings();
        }
    }
    switch (result) {
    case TfrmWelcome::rOpen: {
        const QString p = dlg.selectedPath();
        if (!p.isEmpty())
            dxBarMRUListItemClick(p);
        break;
    }
    case TfrmWelcome::rFiles: OeffnenProjektMMClick(); break;
    case TfrmWelcome::rNew: btnPNewClick(); break;
    default: break;
    }
}

bool TProjectOpener::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == &m_main && (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove)) {
        auto* de = static_cast<QDropEvent*>(e);
        bool files = false;
        if (de->mimeData()->hasUrls())
            for (const QUrl& u : de->mimeData()->urls())
                if (u.isLocalFile() && !QFileInfo(u.toLocalFile()).isDir())
                    files = true;
        if (files)
            de->acceptProposedAction();
        else
            de->ignore();
        return true;
    }
    if (watched == &m_main && e->type() == QEvent::Drop) {
        auto* de = static_cast<QDropEvent*>(e);
        QStringList paths;
        for (const QUrl& u : de->mimeData()->urls())
            if (u.isLocalFile() && !QFileInfo(u.toLocalFile()).isDir()) // folders are not accepted
                paths << u.toLocalFile();
        de->acceptProposedAction();
        PJFormDropFilesDropFiles(paths);
        return true;
    }
    if (e->type() == QEvent::Close) {
        // A project window that closes puts its file at the top of the recent list.
        if (auto* p = qobject_cast<TProjektClass*>(watched)) {
            const QString f = p->model().FileName;
            QPointer<TProjektClass> guard(p);
            QMetaObject::invokeMethod(
                this,
                [this, guard, f] {
                    if ((!guard || !guard->isVisible()) && !f.isEmpty())
                        m_main.MRUList.add(QFileInfo(f).absoluteFilePath());
                },
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, e);
}

void TProjectOpener::bindCommands()
{
#ifdef WB_WITH_MAINWIN
    MainCommands* cmds = m_main.commands();
    if (!cmds)
        return;
    cmds->bind(QStringLiteral("mmNeuWG4108"), [this] { NewProject(1); });
    cmds->bind(QStringLiteral("mmNeuWG18599"), [this] { NewProject(3); });
    cmds->bind(QStringLiteral("mmNeuNWG18599"), [this] { NewProject(2); });
    cmds->bind(QStringLiteral("btnNew"), [this] { btnPNewClick(); });
    cmds->bind(QStringLiteral("btnOpen"), [this] { OeffnenProjektMMClick(); });
    cmds->bind(QStringLiteral("mmEditorNeu"), [this] { NewEditChild(); });
    cmds->bind(QStringLiteral("mmEditorOeffnen"), [this] { OpenEditChild(); });
    cmds->openRecent = [this](const QString& path) { dxBarMRUListItemClick(path); };
    cmds->bind(QStringLiteral("mmImpWG"), [this] { MMImportWGClick(); });
    cmds->bind(QStringLiteral("btnValidierung"), [this] { btnValidierungClick(); });
    for (int tag = 1; tag <= 12; ++tag) {
        if (catalogues().count(tag))
            cmds->bind(catalogueCommand(tag), [this, tag] { OpenDBClick(tag); });
        if (QAction* a = cmds->action(catalogueCommand(tag)))
            a->setProperty("Tag", tag);
    }
#endif
}

// ------------------------------------------------------------------ installation

void installProjectOpening()
{
    ShellHooks& h = shellHooks();
    auto opener = [](TfrmMain& m) -> TProjectOpener& {
        TProjectOpener* o = TProjectOpener::of(m);
        return o ? *o : *new TProjectOpener(m);
    };
    h.fileOpeners[QStringLiteral(".PRJ")] = [opener](TfrmMain& m, const QString& p) { opener(m).OpenProjectByExtension(p); };
    h.fileOpeners[QStringLiteral(".ADB")] = [opener](TfrmMain& m, const QString& p) { opener(m).OpenDocument(p); };
    h.fileOpeners[QStringLiteral(".RTF")] = [opener](TfrmMain& m, const QString& p) { opener(m).OpenDocument(p); };
    h.showWelcome = [opener](TfrmMain& m) { opener(m).ShowWelcome(); };
}

void bindProjectCommands(TfrmMain& main)
{
    TProjectOpener* o = TProjectOpener::of(main);
    (o ? *o : *new TProjectOpener(main)).bindCommands();
}

// ------------------------------------------------------------------ residential import

TfrmWGImport::TfrmWGImport(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmWGImport"));
    setWindowTitle(QStringLiteral("Projekt öffnen"));
    auto* l = new QVBoxLayout(this);
    lblCaption = new QLabel(defaultText(), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    l->addWidget(lblCaption);
    rb1 = new QRadioButton(QStringLiteral("Das Projekt soll als Wohngebäude geöffnet und mit DIN V 4108-6 und DIN V 4701-10 "
                                          "berechnet werden"),
                           this);
    rb1->setObjectName(QStringLiteral("rb1"));
    rb2 = new QRadioButton(QStringLiteral("Das Projekt soll als Wohngebäude geöffnet und mit DIN V 18599 berechnet werden"), this);
    rb2->setObjectName(QStringLiteral("rb2"));
    rb1->setChecked(true);
    l->addWidget(rb1);
    l->addWidget(rb2);
    auto* row = new QHBoxLayout;
    row->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnAbbruch = new QPushButton(QStringLiteral("Abbruch"), this);
    btnAbbruch->setObjectName(QStringLiteral("btnAbbruch"));
    row->addWidget(btnOK);
    row->addWidget(btnAbbruch);
    l->addLayout(row);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAbbruch, &QPushButton::clicked, this, &QDialog::reject);
}

QString TfrmWGImport::defaultText()
{
    return QStringLiteral("Das zu öffnende Projekt ist ein Wohngebäude nach DIN V 4108-6 und DIN V 4701-10. \r\n\r\n"
                          "Wohngebäude können in dieser Version alternativ auch mit der \r\nDIN V 18599 berechnet werden.");
}

QString TfrmWGImport::kind3Text()
{
    return QStringLiteral("Das zu öffnende Projekt ist ein Wohngebäude nach DIN V 18599.\r\rWohngebäude können in dieser "
                          "Version alternativ auch mit der DIN V 4108-6 und DIN V 4701-10 berechnet werden.");
}

TProjektClass* TProjectOpener::MMImportWGClick()
{
    const QString dir = lastOpenDir();
    QString chosen;
    if (askImportFile) {
        chosen = askImportFile(dir);
    } else {
        QFileDialog dlg(&m_main, QStringLiteral("Wohngebäude in andere Berechnungsnorm importiern"), dir,
                        QStringLiteral("Projekte (*.prj)"));
        dlg.setObjectName(QStringLiteral("OpenPrjDialog"));
        dlg.setFileMode(QFileDialog::ExistingFile);
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
            chosen = dlg.selectedFiles().first();
    }
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return nullptr;
    const QString expanded = QDir::cleanPath(QFileInfo(chosen).absoluteFilePath());
    if (AlreadyOpen(expanded))
        return nullptr;
    if (QFileInfo(expanded).suffix().toLower() != QLatin1String("prj"))
        return nullptr;
    int kind = 0;
    {
        TPakStreams pak;
        pak.setOnCorrupt([this](TPakStreams&) { showError(QStringLiteral("Schwerer Fehler! Die Datei kann nicht gelesen werden.")); });
        try {
            kind = readProjectKind(pak, expanded);
        } catch (const ECorruptFile&) {
            return nullptr; // told by the corruption box
        }
        pak.ClearStreams();
    }
    TfrmWGImport dlg(&m_main);
    if (kind == 3) {
        dlg.lblCaption->setText(TfrmWGImport::kind3Text());
    } else if (kind != 1) {
        showError(QStringLiteral("Das Projekt ist kein Wohngebäude. Ein Import ist nur für Wohngebäude möglich."));
        return nullptr;
    }
    const int answer = runWGImport ? runWGImport(dlg) : dlg.exec();
    if (answer != QDialog::Accepted)
        return nullptr;
    const int target = dlg.rb1->isChecked() ? 1 : 3;
    const auto it = kinds().find(target);
    if (it == kinds().end()) {
        showError(kindNotBuiltText(target));
        return nullptr;
    }
    m_lastDir = QFileInfo(expanded).path();
    TProjektClass* w = nullptr;
    try {
        WaitCursor wait;
        w = it->second(m_main.mdiArea(), expanded, m_main.TempDir(), false);
    } catch (const std::bad_alloc&) {
        showError(kNoMemory);
        return nullptr;
    }
    if (!w)
        return nullptr;
    if (target != kind) {
        // A conversion cannot hold all of the file's data: never saved over it unasked.
        w->model().FileName.clear();
        w->UpdateCaption();
    }
    place(w, expanded);
    return w;
}

// ------------------------------------------------------------------ validation run

void TProjectOpener::btnValidierungClick()
{
    MemTable* table = validationTable ? validationTable() : nullptr;
    std::unique_ptr<MemTable> own;
#ifdef WB_HAVE_DATAMODULE
    if (!table)
        if (TData* data = dataModuleInstance())
            table = data->table(QStringLiteral("tblValidation"));
#endif
    if (!table) {
        own = std::make_unique<MemTable>(SchemaCatalog::shipped().schema(QStringLiteral("tblValidation")));
        table = own.get();
    }
    TValidationRun run;
    run.folder = validationFolder(m_main.DataDir(), m_main.ExeDir());
    run.output = QDir(m_main.DataDir()).filePath(QStringLiteral("Validierung/validation.csv"));
    run.makeWindow = [this](int kind) -> TProjektClass* {
        const auto it = kinds().find(kind);
        if (it == kinds().end())
            return nullptr;
        return it->second(m_main.mdiArea(), QString(), m_main.TempDir(), false);
    };
    run.message = [this](const QString& text) {
        messageBox(&m_main, QMessageBox::NoIcon, QStringLiteral("Warmbau 18"), text);
    };
    WaitCursor wait;
    runValidation(run, *table);
}

} // namespace wb::project
