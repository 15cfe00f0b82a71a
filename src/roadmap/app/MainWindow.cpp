#include "roadmap/app/MainWindow.h"

#include "roadmap/app/PageTree.h"
#include "roadmap/app/PreviewFit.h"
#include "roadmap/app/ProjektCheck.h"
#include "roadmap/app/StufenwegMain.h"
#include "roadmap/app/ValidatorResultDialog.h"
#include "roadmap/model/ModelClasses.h"
#include "roadmap/model/ProjektFile.h"
#include "roadmap/pages/DataFormDialog.h"
#include "roadmap/print/PrintProjekt.h"
#include "roadmap/printui/PrintProgress.h"
#include "roadmap/web/WebResources.h"
#include "roadmap/widgets/AboutDialog.h"
#include "roadmap/widgets/KivWebEngineView.h"
#include "shell/app/MessageBoxes.h"
#include "shell/base/StateSeal.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>

#include <cmath>

static void initStufenwegIcons()
{
    Q_INIT_RESOURCE(stufenweg_icons);
}

namespace stufenweg {
namespace {

struct ActionSpec {
    const char* objectName;
    const char* text;
    const char* shortcut;
    const char* icon;
    bool enabled;
    QAction::MenuRole role;
};

// In the tool bar's order; the expanding spacer goes before "actionber".
constexpr ActionSpec kActions[] = {
    {"actionffnen", "Öffnen", "Ctrl+O", "folder-open-o.svg", true, QAction::TextHeuristicRole},
    {"actionLetzteDateien", "", "", "nichts.svg", true, QAction::TextHeuristicRole},
    {"actionSpeichern", "Speichern", "Ctrl+S", "floppy-o.svg", false, QAction::TextHeuristicRole},
    {"actionSpeichern_unter", "Speichern unter", "Ctrl+Shift+S", "floppy-o.svg", false, QAction::TextHeuristicRole},
    {"actionVorschauAlles", "Vorschau", "", "file-pdf-o.svg", false, QAction::TextHeuristicRole},
    {"actionVorschau", "", "", "nichts.svg", false, QAction::TextHeuristicRole},
    {"actionDruckenAlles", "Drucken", "", "Stufenweg.ico", false, QAction::TextHeuristicRole},
    {"actionDrucken", "", "", "nichts.svg", false, QAction::TextHeuristicRole},
    {"actionSchlie_en", "Schließen", "Ctrl+W", "close.svg", false, QAction::TextHeuristicRole},
    {"actionBeenden", "Beenden", "Ctrl+Q", "power-off.svg", true, QAction::QuitRole},
    {"actionber", "Über", "Ctrl+I", "letter.svg", true, QAction::AboutRole},
};

// The narrow drop-down buttons beside "Öffnen", "Vorschau" and "Drucken".
constexpr const char* kNarrowActions[] = {"actionLetzteDateien", "actionVorschau", "actionDrucken"};

// Enabled only while a project is open.
constexpr const char* kProjektActions[] = {"actionSchlie_en", "actionSpeichern", "actionSpeichern_unter",
                                           "actionVorschau", "actionVorschauAlles", "actionDruckenAlles",
                                           "actionDrucken"};

QString icon(const char* name)
{
    return QStringLiteral(":/icon/resources/") + QString::fromUtf8(name);
}

} // namespace

Logger* MainWindow::setupLogging(QString* capture, const QString& logFilePath)
{
    return stufenweg::setupLogging(capture, logFilePath);
}

QString MainWindow::windowLogFilePath(const QString& logFilePath)
{
    if (!logFilePath.isEmpty())
        return logFilePath;
    // The program folder is not writable for the user once installed.
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dir.isEmpty())
        return QString();
    QDir().mkpath(dir);
    return dir + QStringLiteral("/basic.log");
}

MainWindow::Dialogs& MainWindow::dialogs()
{
    static Dialogs d{
        [](QWidget* parent, const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
           QMessageBox::StandardButton defaultButton) {
            return wb::shell::messageBox(parent, QMessageBox::Question, title, text, buttons, defaultButton);
        },
        [](QWidget* parent, const QString& caption, const QString& folder, const QString& filter) {
            return QFileDialog::getOpenFileName(parent, caption, folder, filter);
        },
        [](QWidget* parent, const QString& caption, const QString& folder, const QString& filter) {
            return QFileDialog::getSaveFileName(parent, caption, folder, filter);
        },
        [](const QString& file) { return QDesktopServices::openUrl(QUrl::fromLocalFile(file)); }};
    return d;
}

QString MainWindow::fileFilter()
{
    return QStringLiteral("Stufenwegprojekte (*.zTWGprojekt);; Stufenweg-Übergabedateien (*.zTWG);; Alle Dateien (*.*)");
}

QString MainWindow::documentFolder()
{
    return QDir::tempPath();
}

int MainWindow::waitLimitMs()
{
    return 15000;
}

MainWindow::MainWindow(const QString& startFile, QWidget* parent) : QMainWindow(parent), m_startFile(startFile)
{
    initStufenwegIcons();
    initWebResources();
    setupUi();

    m_logger = setupLogging(&m_validationLog, windowLogFilePath(startValues().logFilePath));
    m_logger->setLevel(LogLevel::Info);

    const int dpi = logicalDpiX();
    ui.tvInhalt->setMaximumWidth(treeMaxWidth(dpi));

    auto* spacer = new QWidget(ui.toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ui.toolBar->insertWidget(action(QStringLiteral("actionber")), spacer);

    for (const char* name : kNarrowActions) {
        if (auto* b = qobject_cast<QToolButton*>(ui.toolBar->widgetForAction(action(QString::fromUtf8(name))))) {
            b->setPopupMode(QToolButton::InstantPopup);
            b->setMaximumWidth(narrowButtonWidth(dpi));
        }
    }

    auto* previewMenu = new QMenu(this);
    previewMenu->addAction(QStringLiteral("Sanierungsfahrplan"), this, &MainWindow::onActionSFPVorschauTriggered);
    previewMenu->addAction(QStringLiteral("Umsetzungshilfe"), this, &MainWindow::onActionUHVorschauTriggered);
    action(QStringLiteral("actionVorschau"))->setMenu(previewMenu);
    auto* printMenu = new QMenu(this);
    printMenu->addAction(QStringLiteral("Sanierungsfahrplan"), this, &MainWindow::onActionSFPDruckenTriggered);
    printMenu->addAction(QStringLiteral("Umsetzungshilfe"), this, &MainWindow::onActionUHDruckenTriggered);
    action(QStringLiteral("actionDrucken"))->setMenu(printMenu);

    ui.pnPreView->setDoubleClickHandler([this] { togglePreviewZoom(); });
    updateWindowTitle();
    connect(ui.pnPreView, SIGNAL(loadFinished(bool)), this, SLOT(pageLoadFinished()));
    connect(ui.tvInhalt, SIGNAL(itemClicked(QTreeWidgetItem*, int)), this, SLOT(itemClicked(QTreeWidgetItem*, int)));
    readSettings();
    buildRecentMenu();
    action(QStringLiteral("actionffnen"))->setEnabled(true);
    action(QStringLiteral("actionBeenden"))->setEnabled(true);
    ui.toolBar->toggleViewAction()->setVisible(false);
    connect(&m_controller, &WebChannelController::jsHasFinished, this, &MainWindow::pageLoadFinished);

    if (startValues().showGpuInfo) {
        m_engineStarted = true;
        ui.pnPreView->guard();
        ui.pnPreView->setVisible(true);
        ui.pnPreView->load(QUrl(QStringLiteral("chrome://gpu")));
        ui.pnPreView->setEnabled(true);
    }
}

MainWindow::~MainWindow()
{
    releaseWebChannel();
    // The page answers its pending statements when it goes; the window must still be whole then.
    disconnect(ui.pnPreView, nullptr, this, nullptr);
    delete ui.pnPreView;
    ui.pnPreView = nullptr;
    for (const PageEntry& e : std::as_const(m_pageMap))
        delete e.page;
    m_pageMap.clear();
    delete m_projekt;
    m_projekt = nullptr;
    m_logger->removeCapture(&m_validationLog);
}

void MainWindow::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MainWindow"));
    resize(1280, 702);
    for (const ActionSpec& s : kActions) {
        auto* a = new QAction(this);
        a->setObjectName(QString::fromUtf8(s.objectName));
        a->setText(QString::fromUtf8(s.text));
        a->setShortcut(QKeySequence(QString::fromUtf8(s.shortcut)));
        a->setIcon(QIcon(icon(s.icon)));
        a->setEnabled(s.enabled);
        a->setMenuRole(s.role);
        m_actions.insert(a->objectName(), a);
    }

    ui.centralWidget = new QWidget(this);
    ui.centralWidget->setObjectName(QStringLiteral("centralWidget"));
    ui.verticalLayout_3 = new QVBoxLayout(ui.centralWidget);
    ui.verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    ui.verticalLayout_3->setSpacing(6);
    ui.verticalLayout_3->setContentsMargins(11, 11, 11, 11);
    ui.horizontalLayout_2 = new QHBoxLayout();
    ui.horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    ui.horizontalLayout_2->setSpacing(6);

    ui.tvInhalt = new QTreeWidget(ui.centralWidget);
    ui.tvInhalt->setObjectName(QStringLiteral("tvInhalt"));
    ui.tvInhalt->headerItem()->setText(0, QStringLiteral("1"));
    ui.tvInhalt->setHeaderHidden(true);
    QSizePolicy treePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    ui.tvInhalt->setSizePolicy(treePolicy);
    ui.tvInhalt->setMaximumSize(QSize(220, QWIDGETSIZE_MAX));
    ui.tvInhalt->setAnimated(true);
    ui.horizontalLayout_2->addWidget(ui.tvInhalt);

    ui.pnForms = new QFrame(ui.centralWidget);
    ui.pnForms->setObjectName(QStringLiteral("pnForms"));
    ui.pnForms->setFrameShape(QFrame::StyledPanel);
    ui.pnForms->setFrameShadow(QFrame::Raised);
    ui.verticalLayout = new QVBoxLayout(ui.pnForms);
    ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    ui.verticalLayout->setSpacing(6);
    ui.verticalLayout->setContentsMargins(0, 0, 0, 0);
    ui.scrollArea = new QScrollArea(ui.pnForms);
    ui.scrollArea->setObjectName(QStringLiteral("scrollArea"));
    ui.scrollArea->setFrameShadow(QFrame::Plain);
    ui.scrollArea->setLineWidth(0);
    ui.scrollArea->setWidgetResizable(true);
    ui.scrollAreaWidgetForms = new QWidget();
    ui.scrollAreaWidgetForms->setObjectName(QStringLiteral("scrollAreaWidgetForms"));
    ui.scrollAreaWidgetForms->setGeometry(QRect(0, 0, 346, 581));
    ui.verticalLayout_2 = new QVBoxLayout(ui.scrollAreaWidgetForms);
    ui.verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    ui.verticalLayout_2->setSpacing(6);
    ui.verticalLayout_2->setContentsMargins(11, 11, 11, 11);
    ui.widgetForm = new QWidget(ui.scrollAreaWidgetForms);
    ui.widgetForm->setObjectName(QStringLiteral("widgetForm"));
    ui.verticalLayout_2->addWidget(ui.widgetForm);
    ui.scrollArea->setWidget(ui.scrollAreaWidgetForms);
    ui.verticalLayout->addWidget(ui.scrollArea);
    ui.horizontalLayout = new QHBoxLayout();
    ui.horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    ui.horizontalLayout->setSpacing(6);
    ui.btnZurueck = new QPushButton(ui.pnForms);
    ui.btnZurueck->setObjectName(QStringLiteral("btnZurueck"));
    ui.btnZurueck->setIcon(QIcon(icon("chevron-left.svg")));
    ui.horizontalLayout->addWidget(ui.btnZurueck);
    ui.btnWeiter = new QPushButton(ui.pnForms);
    ui.btnWeiter->setObjectName(QStringLiteral("btnWeiter"));
    ui.btnWeiter->setIcon(QIcon(icon("chevron-right.svg")));
    ui.horizontalLayout->addWidget(ui.btnWeiter);
    ui.horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui.verticalLayout->addLayout(ui.horizontalLayout);
    ui.horizontalLayout_2->addWidget(ui.pnForms);

    ui.widgetPreview = new QWidget(ui.centralWidget);
    ui.widgetPreview->setObjectName(QStringLiteral("widgetPreview"));
    ui.gridLayout = new QGridLayout(ui.widgetPreview);
    ui.gridLayout->setObjectName(QStringLiteral("gridLayout"));
    ui.gridLayout->setSpacing(0);
    ui.gridLayout->setContentsMargins(0, 0, 0, 0);
    ui.scrollArea_2 = new QScrollArea(ui.widgetPreview);
    ui.scrollArea_2->setObjectName(QStringLiteral("scrollArea_2"));
    ui.scrollArea_2->setFrameShape(QFrame::NoFrame);
    ui.scrollArea_2->setFrameShadow(QFrame::Plain);
    ui.scrollArea_2->setLineWidth(0);
    ui.scrollArea_2->setWidgetResizable(true);
    ui.scrollAreaWidgetContents_2 = new QWidget();
    ui.scrollAreaWidgetContents_2->setObjectName(QStringLiteral("scrollAreaWidgetContents_2"));
    ui.scrollAreaWidgetContents_2->setGeometry(QRect(0, 0, 350, 623));
    ui.gridLayout_3 = new QGridLayout(ui.scrollAreaWidgetContents_2);
    ui.gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    ui.gridLayout_3->setSpacing(0);
    ui.gridLayout_3->setContentsMargins(0, 0, 0, 0);
    ui.pnPreView = new KivWebEngineView(ui.scrollAreaWidgetContents_2);
    ui.pnPreView->setObjectName(QStringLiteral("pnPreView"));
    ui.pnPreView->setEnabled(false);
    ui.pnPreView->setSizePolicy(QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred));
    ui.pnPreView->setMinimumSize(QSize(297, 210));
    ui.pnPreView->setContextMenuPolicy(Qt::NoContextMenu);
    ui.gridLayout_3->addWidget(ui.pnPreView, 0, 0, 1, 1);
    // A shown view starts the engine; an empty window has nothing to preview.
    ui.pnPreView->setVisible(false);
    ui.scrollArea_2->setWidget(ui.scrollAreaWidgetContents_2);
    ui.gridLayout->addWidget(ui.scrollArea_2, 0, 0, 1, 1);
    ui.horizontalLayout_2->addWidget(ui.widgetPreview);
    ui.verticalLayout_3->addLayout(ui.horizontalLayout_2);
    setCentralWidget(ui.centralWidget);

    ui.toolBar = new QToolBar(this);
    ui.toolBar->setObjectName(QStringLiteral("toolBar"));
    ui.toolBar->setMovable(false);
    ui.toolBar->setIconSize(QSize(24, 24));
    ui.toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    addToolBar(Qt::TopToolBarArea, ui.toolBar);
    for (const ActionSpec& s : kActions)
        ui.toolBar->addAction(action(QString::fromUtf8(s.objectName)));

    setWindowTitle(QStringLiteral("MainWindow"));
    ui.toolBar->setWindowTitle(QStringLiteral("toolBar"));
    connect(action(QStringLiteral("actionBeenden")), &QAction::triggered, this, &QWidget::close);
    QMetaObject::connectSlotsByName(this);
}

void MainWindow::readSettings()
{
    restoreGeometry(m_settings.value(QStringLiteral("geometry")).toByteArray());
    // only a layout that is whole reaches Qt, which can crash on damaged bytes
    if (const auto state = wb::unsealState(m_settings.value(QStringLiteral("windowState")).toByteArray()))
        restoreState(*state, 0);
    const int n = m_settings.beginReadArray(QStringLiteral("letzteDateien"));
    for (int i = 0; i < n; ++i) {
        m_settings.setArrayIndex(i);
        m_recentFiles.append(m_settings.value(QStringLiteral("datei")).toString());
    }
    m_settings.endArray();
}

void MainWindow::writeSettings()
{
    m_settings.setValue(QStringLiteral("geometry"), saveGeometry());
    m_settings.setValue(QStringLiteral("windowState"), wb::sealState(saveState(0)));
    m_settings.beginWriteArray(QStringLiteral("letzteDateien"));
    for (int i = 0; i < m_recentFiles.size(); ++i) {
        m_settings.setArrayIndex(i);
        m_settings.setValue(QStringLiteral("datei"), m_recentFiles.at(i));
    }
    m_settings.endArray();
    m_settings.sync();
}

void MainWindow::buildRecentMenu()
{
    m_recentMenu = new QMenu(this);
    for (int i = 0; i < m_recentFiles.size() && i < 10; ++i) {
        const QString path = m_recentFiles.at(i);
        QAction* a = m_recentMenu->addAction(path);
        a->setShortcut(QKeySequence());
        connect(a, &QAction::triggered, this, [this, path] {
            if (!path.isEmpty())
                openProjekt(path);
        });
    }
    action(QStringLiteral("actionLetzteDateien"))->setMenu(m_recentMenu);
}

void MainWindow::updateWindowTitle()
{
    QString title = QStringLiteral("Stufenweg ") + QCoreApplication::applicationVersion();
    if (m_projekt)
        title += QStringLiteral(" - ") + m_projekt->filename() + QStringLiteral(" [*]");
    setWindowTitle(title);
}

void MainWindow::setProjektActionsEnabled(bool enabled)
{
    for (const char* name : kProjektActions)
        action(QString::fromUtf8(name))->setEnabled(enabled);
    ui.btnWeiter->setEnabled(enabled);
    ui.btnZurueck->setEnabled(enabled);
}

DataFormDialog* MainWindow::pageOf(QTreeWidgetItem* item) const
{
    return m_pageMap.value(item).page;
}

QString MainWindow::templateOf(QTreeWidgetItem* item) const
{
    return m_pageMap.value(item).templateFile;
}

int MainWindow::pageNumberOf(QTreeWidgetItem* item) const
{
    auto it = m_pageMap.constFind(item);
    return it == m_pageMap.constEnd() ? -1 : it->pageNumber;
}

// ---- the page tree ----

QTreeWidgetItem* MainWindow::createPageItem(const QString& text, const QString& templateFile, DataFormDialog* page,
                                            int mpIdx, int sanKompIdx, int pageNumber)
{
    if (page && mpIdx >= 0)
        page->setProperty("mpIdx", mpIdx);
    if (page && sanKompIdx >= 0)
        page->setProperty("sanKompIdx", sanKompIdx);
    auto* item = new QTreeWidgetItem(QStringList{text});
    PageEntry e;
    e.templateFile = templateFile;
    e.page = page;
    e.pageNumber = pageNumber;
    e.mpIdx = mpIdx;
    e.sanKompIdx = sanKompIdx;
    m_pageMap.insert(item, e);
    return item;
}

void MainWindow::fillPageTree()
{
    ui.tvInhalt->setColumnCount(1);
    auto* roadmap = new QTreeWidgetItem(QStringList{roadmapRootText()});
    auto* guide = new QTreeWidgetItem(QStringList{guideRootText()});
    ui.tvInhalt->insertTopLevelItems(0, {roadmap, guide});
    QTreeWidgetItem* package = nullptr;
    for (const PageTreeRow& r : pageTreeRows(m_projekt)) {
        DataFormDialog* page = r.factory ? r.factory(m_projekt) : nullptr;
        QTreeWidgetItem* item = createPageItem(r.text, r.templateFile, page, r.mpIdx, r.sanKompIdx, r.pageNumber);
        QTreeWidgetItem* parent = r.place == TreePlace::Roadmap ? roadmap
                                  : r.place == TreePlace::Guide ? guide
                                                                : package;
        (parent ? parent : guide)->addChild(item);
        if (r.place == TreePlace::Guide && r.mpIdx >= 0 && r.sanKompIdx < 0)
            package = item;
    }
    ui.tvInhalt->expandAll();
    ui.tvInhalt->setIndentation(13);
}

// ---- the preview ----

int MainWindow::setupWebChannel()
{
    m_controller.setPageCount(-1);
    // The engine's own transport carries the channel: no socket, no port.
    m_engineStarted = true;
    ui.pnPreView->guard();
    ui.pnPreView->setVisible(true);
    m_channel = new QWebChannel();
    m_controller.setChannel(m_channel);
    ui.pnPreView->page()->setWebChannel(m_channel);
    return 0;
}

void MainWindow::loadIndexPage()
{
    WebChannelController::setPageFilled(false);
    m_controller.clearFilled();
    if (setupWebChannel() < 0)
        return;
    m_controller.registerChannelObjects(m_projekt);
    QUrl url = hostPageUrl();
    url.setQuery(QStringLiteral("screenmode=1&withanimation=1"));
    ui.pnPreView->load(url);
    if (!waitFor([this] { return m_controller.filled(); })) {
        wb::shell::messageBox(this, QMessageBox::Warning, QStringLiteral("Vorschau"),
                              QStringLiteral("Die Vorschau hat sich nicht innerhalb von %1 Sekunden gemeldet. Das Projekt "
                                             "kann bearbeitet, gespeichert und gedruckt werden; die Vorschau bleibt "
                                             "womöglich leer.")
                                  .arg(waitLimitMs() / 1000));
    }
}

void MainWindow::releaseWebChannel()
{
    if (!m_channel)
        return;
    ui.pnPreView->page()->setWebChannel(nullptr);
    try {
        m_controller.deregisterObjects(m_projekt);
    } catch (...) {
        qDebug("Error");
    }
    m_controller.setChannel(nullptr);
    delete m_channel;
    m_channel = nullptr;
}

bool MainWindow::waitFor(const std::function<bool()>& done)
{
    if (done())
        return true;
    QEventLoop loop;
    bool late = false;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, [&] {
        late = true;
        loop.quit();
    });
    limit.start(waitLimitMs());
    std::function<void()> outer = m_wake;
    m_wake = [&] {
        if (done())
            loop.quit();
        if (outer)
            outer();
    };
    while (!done() && !late)
        loop.exec();
    m_wake = outer;
    return done();
}

void MainWindow::resizeEvent(QResizeEvent*)
{
    adjustPreviewWidth();
}

void MainWindow::adjustPreviewWidth()
{
    const double x = ui.centralWidget->height() * 70.0 / 99.0;
    const int w = int(std::lround(x));
    ui.widgetPreview->setMinimumWidth(w);
    ui.widgetPreview->setMaximumWidth(w);
    const int pw = m_widePage ? int(std::lround(2 * x)) : w;
    ui.pnPreView->setMinimumWidth(pw);
    ui.pnPreView->setMaximumWidth(pw);
    pageLoadFinished();
}

void MainWindow::pageLoadFinished()
{
    m_viewReady = true;
    ui.pnPreView->update();
    // The engine starts with the first project (or the GPU page), not with an empty window.
    if (m_engineStarted)
        ui.pnPreView->setZoomFactor(previewZoom(ui.pnPreView->size(), m_zoomFactor));
    const int w = previewWidth(ui.widgetPreview->minimumWidth(), m_widePage, m_zoomFactor);
    ui.pnPreView->setMinimumWidth(w);
    ui.pnPreView->setMaximumWidth(w);
    if (m_wake)
        m_wake();
}

void MainWindow::togglePreviewZoom()
{
    if (!m_widePage)
        return;
    m_zoomFactor = m_zoomFactor == 1.0f ? 0.5f : 1.0f;
    pageLoadFinished();
}

// ---- showing pages ----

void MainWindow::showPage(QWidget* page)
{
    QWidget* shown = page ? page : ui.widgetForm;
    for (int i = 0; i < ui.verticalLayout_2->count(); ++i)
        if (QWidget* w = ui.verticalLayout_2->itemAt(i)->widget())
            w->hide();
    if (!shown->property("isembeded").isValid() && ui.verticalLayout_2->indexOf(shown) < 0)
        ui.verticalLayout_2->insertWidget(0, shown);
    shown->show();
    shown->setProperty("isembeded", true);
}

void MainWindow::itemClicked(QTreeWidgetItem* item, int)
{
    auto it = m_pageMap.constFind(item);
    if (it == m_pageMap.constEnd() || m_busy)
        return;
    m_busy = true;
    const PageEntry entry = *it;
    if (entry.page) {
        const QVariant mp = entry.page->property("mpIdx");
        if (mp.isValid())
            m_controller.setMpIdx(mp.toInt());
        const QVariant komp = entry.page->property("sanKompIdx");
        if (komp.isValid())
            m_controller.setSanKompIdx(komp.toInt());
    } else {
        if (entry.mpIdx >= 0)
            m_controller.setMpIdx(entry.mpIdx);
        if (entry.sanKompIdx >= 0)
            m_controller.setSanKompIdx(entry.sanKompIdx);
    }
    showPage(entry.page);
    QCoreApplication::processEvents();
    if (entry.templateFile.contains(QStringLiteral("sanierungsfahrplan_fahrplan"))) {
        m_widePage = true;
        m_zoomFactor = 0.5f;
    } else {
        m_zoomFactor = 1.0f;
        m_widePage = entry.templateFile.contains(QStringLiteral("sanierungsfahrplan_erläuterungen"));
    }
    m_controller.setPageCount(entry.pageNumber);
    const QString statement = m_controller.setHTMLContent(QStringLiteral(":/templates/") + entry.templateFile);
    const int serial = ++m_shownSerial;
    QPointer<MainWindow> self(this);
    ui.pnPreView->page()->runJavaScript(statement, [self, serial](const QVariant&) {
        if (self)
            self->statementRan(serial);
    });
    if (entry.page) {
        connect(entry.page, &DataFormDialog::prjObjectsChanged, this, &MainWindow::onPrjObjectsChanged,
                Qt::UniqueConnection);
        connect(entry.page, &DataFormDialog::changeValue, this, &MainWindow::onValueChanged, Qt::UniqueConnection);
    }
    m_busy = false;
}

void MainWindow::statementRan(int serial)
{
    if (serial != m_shownSerial)
        return;
    m_filledSerial = serial;
    emit pageFilled();
    if (m_wake)
        m_wake();
    // The page script reports more than once per fill; the run moves on once per page.
    if (m_selfTest && m_selfTestStepped != serial) {
        m_selfTestStepped = serial;
        QTimer::singleShot(0, this, &MainWindow::selfTestStep);
    }
}

void MainWindow::onValueChanged()
{
    setWindowModified(true);
}

void MainWindow::onPrjObjectsChanged() {}

void MainWindow::walk(bool forward)
{
    if (ui.tvInhalt->selectedItems().isEmpty() && ui.tvInhalt->topLevelItemCount() > 0)
        ui.tvInhalt->topLevelItem(0)->setSelected(true);
    const QList<QTreeWidgetItem*> selected = ui.tvInhalt->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem* current = selected.first();
    for (QTreeWidgetItem* s : selected)
        s->setSelected(false);
    QTreeWidgetItem* next = walkStep(ui.tvInhalt, current, forward);
    if (!next || next == ui.tvInhalt->invisibleRootItem())
        return; // before the first item: none stays selected
    next->setSelected(true);
    if (next->parent())
        next->parent()->setExpanded(true);
    ui.tvInhalt->scrollToItem(next);
    itemClicked(next, 0);
}

void MainWindow::on_btnWeiter_clicked()
{
    walk(true);
}

void MainWindow::on_btnZurueck_clicked()
{
    walk(false);
}

// ---- files ----

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_startFile.isEmpty())
        return;
    const QString file = m_startFile;
    m_startFile.clear();
    if (!QFileInfo::exists(file))
        return;
    openProjekt(file);
    if (!m_recentFiles.contains(file))
        m_recentFiles.append(file);
    if (startValues().startTestMode)
        QTimer::singleShot(1, this, &MainWindow::startSelfTest);
}

void MainWindow::openProjekt(const QString& path)
{
    if (!waitFor([this] { return m_viewReady; }))
        wb::shell::messageBox(this, QMessageBox::Warning, QStringLiteral("Vorschau"),
                              QStringLiteral("Die Vorschau hat noch keine Größe; das Projekt wird trotzdem geöffnet."));
    if (path.isEmpty())
        return;
    if (m_projekt) {
        if (!maybeSave(true))
            return;
        closeProjekt();
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    iSFP::TiSFPProjekt* p = iSFP::loadProjektFile(path, &error);
    if (p)
        setProjekt(p);
    QApplication::restoreOverrideCursor();
    if (!p) {
        wb::shell::messageBox(this, QMessageBox::Critical, QStringLiteral("Fehler"),
                              QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden.\n%2").arg(path, error));
        return;
    }
    validateProjekt();
}

void MainWindow::setProjekt(iSFP::TiSFPProjekt* projekt)
{
    if (!projekt)
        return;
    const QStringList removed = iSFP::cleanStringLists(projekt);
    if (m_projekt)
        closeProjekt();
    m_projekt = projekt;
    if (!removed.isEmpty()) {
        // Told before anything can be saved: the next save writes the project without them.
        wb::shell::messageBox(this, QMessageBox::Information, QStringLiteral("Projekt bereinigt"),
                              QStringLiteral("Diese Einträge gehen über das hinaus, was ein Projekt halten kann, und "
                                             "wurden entfernt; beim Speichern fehlen sie in der Datei:\n")
                                  + removed.join(QLatin1Char('\n')));
    }
    loadIndexPage();
    updateWindowTitle();
    setProjektActionsEnabled(true);
    fillPageTree();
    on_btnWeiter_clicked();
}

void MainWindow::closeProjekt()
{
    ui.tvInhalt->clear();
    releaseWebChannel();
    updateWindowTitle();
    setProjektActionsEnabled(false);
    ui.tvInhalt->clear();
    ui.pnPreView->setVisible(false); // nothing to preview without a project
    showPage(nullptr);
    for (const PageEntry& e : std::as_const(m_pageMap))
        delete e.page;
    m_pageMap.clear();
    delete m_projekt;
    m_projekt = nullptr;
    setWindowModified(false);
    updateWindowTitle();
}

bool MainWindow::saveOrReport()
{
    QString error;
    if (!iSFP::saveProjekt(m_projekt, &error)) {
        // The project stays marked as changed: nothing of it is on the disk yet.
        wb::shell::messageBox(this, QMessageBox::Critical, QStringLiteral("Fehler"), error);
        return false;
    }
    setWindowModified(false);
    return true;
}

bool MainWindow::maybeSave(bool offerCancel)
{
    if (!isWindowModified())
        return true;
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (offerCancel)
        buttons |= QMessageBox::Cancel;
    const QMessageBox::StandardButton answer = dialogs().question(
        this, QStringLiteral("Projekt speichern"),
        QStringLiteral("Das Projekt wurde verändert. Sollen die Änderungen gespeichert werden?"), buttons,
        QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        return !m_projekt || saveOrReport(); // a failed save keeps the command from going on
    return answer == QMessageBox::No;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (maybeSave(true)) {
        writeSettings();
        QMainWindow::closeEvent(event);
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWindow::on_actionffnen_triggered()
{
    const QString folder = m_settings
                               .value(QStringLiteral("lastdir"),
                                      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                               .toString();
    const QString name = dialogs().openFileName(this, QStringLiteral("Datei öffnen"), folder, fileFilter());
    if (name.isEmpty())
        return;
    openProjekt(name);
    if (m_projekt) {
        // A hand-over file is kept under its project name, which is what the list shows.
        const QString file = m_projekt->filename();
        if (!m_recentFiles.contains(file))
            m_recentFiles.prepend(file);
        m_settings.setValue(QStringLiteral("lastdir"), QFileInfo(file).absolutePath());
    }
}

void MainWindow::on_actionSpeichern_triggered()
{
    if (m_projekt)
        saveOrReport();
}

void MainWindow::on_actionSpeichern_unter_triggered()
{
    if (!m_projekt)
        return;
    const QString folder = m_settings
                               .value(QStringLiteral("lastdir"),
                                      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                               .toString();
    const QString name = dialogs().saveFileName(this, QStringLiteral("Datei speichern unter"), folder, fileFilter());
    if (name.isEmpty())
        return;
    m_projekt->setfilename(name);
    updateWindowTitle();
    saveOrReport();
    m_settings.setValue(QStringLiteral("lastdir"), QFileInfo(name).absolutePath());
}

void MainWindow::on_actionSchlie_en_triggered()
{
    if (m_projekt && maybeSave(true))
        closeProjekt();
}

// ---- checking, preview and print ----

bool MainWindow::validateProjekt()
{
    if (!m_projekt)
        return false;
    ValidatorResultDialog* dialog = nullptr;
    const bool ok = validateProjektForPrint(m_projekt, m_logger, m_validationLog, this, &dialog);
    if (dialog) {
        delete m_validatorDialog; // the newer findings replace the older ones
        m_validatorDialog = dialog;
    }
    return ok;
}

void MainWindow::runPrintCommand(const PrintCommand& command)
{
    if (!m_projekt || !maybeSave(true))
        return;
    bool cursor = false;
    if (command.waitCursor) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cursor = true;
    }
    if (command.processEvents)
        QCoreApplication::processEvents();
    try {
        if (command.validate && !validateProjekt())
            return; // the check has restored the cursor
        printDocuments(command.document, command.preview);
    } catch (const std::exception& e) {
        m_logger->error(QString::fromUtf8(e.what()));
    } catch (...) {
        m_logger->error(QStringLiteral("Der Druck wurde abgebrochen."));
    }
    if (cursor)
        QApplication::restoreOverrideCursor();
}

void MainWindow::onActionSFPVorschauTriggered()
{
    runPrintCommand({Document::Sfp, true, true, true, false});
}

void MainWindow::onActionUHVorschauTriggered()
{
    runPrintCommand({Document::Uh, true, true, false, false});
}

void MainWindow::onActionSFPDruckenTriggered()
{
    runPrintCommand({Document::Sfp, false, true, true, true});
}

void MainWindow::onActionUHDruckenTriggered()
{
    runPrintCommand({Document::Uh, false, true, true, true});
}

void MainWindow::on_actionVorschauAlles_triggered()
{
    runPrintCommand({Document::Both, true, false, false, false});
}

void MainWindow::on_actionDruckenAlles_triggered()
{
    runPrintCommand({Document::Both, false, false, false, true});
}

void MainWindow::printSfp(bool preview)
{
    printDocuments(Document::Sfp, preview);
}

void MainWindow::printUh(bool preview)
{
    printDocuments(Document::Uh, preview);
}

void MainWindow::printBoth(bool preview)
{
    printDocuments(Document::Both, preview);
}

void MainWindow::printDocuments(Document document, bool preview)
{
    if (!m_projekt)
        return;
    const bool sfp = document != Document::Uh;
    const bool uh = document != Document::Sfp;
    PrintProgress progress(nullptr);
    progress.setPageTotal((sfp ? 8 : 0) + (uh ? WebChannelController::uhPageCount(m_projekt) : 0));
    progress.show();
    setEnabled(false);
    m_controller.setPageCount(0);
    m_printer = new PrintProjekt(m_projekt, centralWidget(), m_logger);
    // The progress stays on top of every window: it goes before any box is shown.
    m_printer->setReporter([this, &progress](const QString& title, const QString& text) {
        progress.hide();
        wb::shell::messageBox(this, QMessageBox::Critical, title, text);
    });
    connect(m_printer, &PrintProjekt::pagePrinted, &progress, &PrintProgress::pagePrinted);
    connect(m_printer, &PrintProjekt::pagePrintAborted, &progress, &QWidget::hide);
    connect(m_printer, &PrintProjekt::pagePrinted, this,
            [this] { m_controller.setPageCount(m_controller.pageCount() + 1); });
    QStringList made;
    if (sfp) {
        const QString file = printSfpToTempFile(preview);
        if (!file.isEmpty())
            made << file;
    }
    if (uh) {
        const QString file = printUhToTempFile(preview);
        if (!file.isEmpty())
            made << file;
    }
    delete m_printer;
    m_printer = nullptr;
    progress.hide();
    // Each document that was made is opened, the roadmap first; a failed one was reported.
    QStringList unopened;
    for (const QString& file : std::as_const(made))
        if (!dialogs().openDocument(file))
            unopened << QDir::toNativeSeparators(file);
    setEnabled(true);
    if (!unopened.isEmpty())
        wb::shell::messageBox(this, QMessageBox::Information, QStringLiteral("PDF erstellt"),
                              (unopened.size() == 1 ? QStringLiteral("Die PDF-Datei konnte nicht mit einem PDF-Betrachter geöffnet werden. Sie liegt hier:\n")
                                                    : QStringLiteral("Die PDF-Dateien konnten nicht mit einem PDF-Betrachter geöffnet werden. Sie liegen hier:\n"))
                                  + unopened.join(u'\n'));
}

QString MainWindow::printSfpToTempFile(bool preview)
{
    return printToTempFile(true, preview);
}

QString MainWindow::printUhToTempFile(bool preview)
{
    return printToTempFile(false, preview);
}

QString MainWindow::printToTempFile(bool sfp, bool preview)
{
    if (!m_printer)
        return QString();
    QTemporaryFile file(documentFolder() + QStringLiteral("/XXXXXX.pdf"));
    file.setAutoRemove(false);
    if (!file.open()) {
        qDebug("Es konnte die temporäre Datei nicht geöffnet werden.");
        return QString();
    }
    const QString path = file.fileName();
    file.close();
    if (sfp)
        m_printer->sfpPages(path, preview);
    else
        m_printer->uhPages(path, preview);
    if (m_printer->aborted()) {
        QFile::remove(path);
        return QString();
    }
    return path;
}

void MainWindow::on_actionber_triggered()
{
    AboutDialog dialog(this);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.exec();
}

// ---- self-test ----

void MainWindow::startSelfTest()
{
    m_selfTest = true;
    // The first page may have been filled before the run began.
    if (m_shownSerial > 0 && m_filledSerial == m_shownSerial && m_selfTestStepped != m_shownSerial) {
        m_selfTestStepped = m_shownSerial;
        QTimer::singleShot(0, this, &MainWindow::selfTestStep);
    }
}

void MainWindow::selfTestStep()
{
    if (!m_selfTest)
        return;
    const QList<QTreeWidgetItem*> selected = ui.tvInhalt->selectedItems();
    QTreeWidgetItem* current = selected.isEmpty() ? nullptr : selected.first();
    if (m_projekt && (!current || current->text(0) != QStringLiteral("Rückseite"))) {
        on_btnWeiter_clicked();
        const QList<QTreeWidgetItem*> now = ui.tvInhalt->selectedItems();
        if (!now.isEmpty() && !now.first()->parent() && now.first()->text(0) == guideRootText())
            on_btnWeiter_clicked();
        return;
    }
    m_selfTest = false;
    if (m_projekt && maybeSave(true) && validateProjekt())
        printBoth(false);
    close();
}

} // namespace stufenweg
