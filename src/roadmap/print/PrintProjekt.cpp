#include "roadmap/print/PrintProjekt.h"

#include "roadmap/log/Logger.h"
#include "roadmap/model/ModelClasses.h"
#include "roadmap/print/PdfMerge.h"
#include "roadmap/web/GuardedWebPage.h"
#include "roadmap/web/WebResources.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QWebChannel>
#include <QWebEnginePage>

#include <algorithm>
#include <memory>

namespace stufenweg {

PrintProjekt::PrintProjekt(iSFP::TiSFPProjekt* projekt, QObject* parent, Logger* logger)
    : WebChannelController(parent, logger), m_projekt(projekt)
{
    initWebResources();
}

PrintProjekt::~PrintProjekt()
{
    releasePage();
}

QString PrintProjekt::timeoutTitle()
{
    return QStringLiteral("Fehler beim Erstellen der PDF");
}

void PrintProjekt::printPageReady(bool)
{
    m_pageLoaded = true;
    wake();
}

void PrintProjekt::wake()
{
    if (m_loop)
        m_loop->quit();
}

bool PrintProjekt::waitUntil(const std::function<bool()>& done, const QDeadlineTimer& deadline)
{
    bool late = false;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, [&] {
        late = true;
        wake();
    });
    timer.start(int(std::max<qint64>(0, deadline.remainingTime())));
    while (!done() && !late && !m_failed) {
        QEventLoop loop;
        QEventLoop* outer = m_loop;
        m_loop = &loop;
        loop.exec();
        m_loop = outer;
    }
    return done() && !m_failed;
}

void PrintProjekt::fail(const QString& text)
{
    if (m_aborted)
        return;
    m_failed = true;
    m_aborted = true;
    emit pagePrintAborted();
    if (m_reporter)
        m_reporter(timeoutTitle(), text);
    else if (logger())
        logger()->error(text);
    else
        qWarning("%s", qPrintable(text));
    setPageFilled(true);
    wake();
}

void PrintProjekt::sfpPages(const QString& outputFile, bool preview)
{
    printDocument(sfpPageList(mpIdx(), sanKompIdx()), outputFile, preview, false);
}

void PrintProjekt::uhPages(const QString& outputFile, bool preview)
{
    printDocument(uhPageList(m_projekt, mpIdx(), sanKompIdx()), outputFile, preview, true);
    setMpIdx(-1);
    setSanKompIdx(-1);
}

bool PrintProjekt::setupPage(bool preview)
{
    m_ownChannel = new QWebChannel(this);
    setChannel(m_ownChannel);
    registerChannelObjects(m_projekt);
    m_page = new GuardedWebPage(); // only the program's own pages and resources
    m_page->setWebChannel(m_ownChannel);
    connect(m_page, &QWebEnginePage::loadFinished, this, &PrintProjekt::printPageReady);
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus, int) {
                fail(QStringLiteral("Der Darstellungsprozess wurde beendet; das PDF wurde nicht erstellt."));
            });
    connect(this, &WebChannelController::jsHasFinished, this, &PrintProjekt::wake);

    m_pageLoaded = false;
    clearFilled();
    setPageFilled(false);
    QUrl url = hostPageUrl();
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("preview"), preview ? QStringLiteral("1") : QStringLiteral("0"));
    url.setQuery(q);
    m_page->load(url);
    if (!waitUntil([this] { return m_pageLoaded && filled(); }, QDeadlineTimer(m_timeoutMs))) {
        fail(QStringLiteral("Die Druckvorlage konnte nicht geladen werden."));
        return false;
    }
    return true;
}

bool PrintProjekt::printOnePage(const PrintPage& page, int place, QStringList* files)
{
    qDebug("Drucke %s", qPrintable(page.templateName));
    setMpIdx(page.mpIdx);
    setSanKompIdx(page.sanKompIdx);
    if (page.pageNumber > 0)
        setPageCount(page.pageNumber);
    clearFilled();
    setPageFilled(false);
    const QString timeoutText = QStringLiteral("Beim Erstellen von Seite %1 trat ein Fehler auf.").arg(place);
    const QString statement = setHTMLContent(m_templateFolder + page.templateName);
    if (statement.isEmpty()) { // an unreadable template never fills: the time-out's answer at once
        fail(timeoutText);
        return false;
    }
    // The page's report counts once the statement has run: a late report of the page before
    // cannot stand for this one.
    auto ran = std::make_shared<bool>(false);
    QPointer<PrintProjekt> self(this);
    m_page->runJavaScript(statement, [self, ran](const QVariant&) {
        *ran = true;
        if (self)
            self->wake();
    });
    const QDeadlineTimer deadline(m_timeoutMs);
    if (!waitUntil([this, ran] { return *ran && filled(); }, deadline)) {
        fail(timeoutText);
        return false;
    }
    const QPageLayout used(QPageSize(page.landscape ? QPageSize::A3 : QPageSize::A4),
                           page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0), QPageLayout::Point, QMarginsF(0, 0, 0, 0));
    // The answer may come after this call gave up; it then only fills the shared buffer.
    auto result = std::make_shared<std::pair<bool, QByteArray>>(false, QByteArray());
    m_page->printToPdf([self, result](const QByteArray& data) {
        result->first = true;
        result->second = data;
        if (self)
            self->wake();
    }, used);
    if (!waitUntil([&] { return result->first; }, deadline) || result->second.isEmpty()) {
        fail(timeoutText);
        return false;
    }
    const QByteArray& pdf = result->second;
    const QString name = m_tempDir->filePath(QStringLiteral("seite-%1.pdf").arg(place, 3, 10, QLatin1Char('0')));
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size()) {
        fail(QStringLiteral("Die Seitendatei \"%1\" konnte nicht geschrieben werden.").arg(name));
        return false;
    }
    f.close();
    files->append(name);
    emit pagePrinted();
    return true;
}

void PrintProjekt::printDocument(const QList<PrintPage>& pages, const QString& outputFile, bool preview,
                                 bool numbered)
{
    m_aborted = false;
    m_failed = false;
    m_tempDir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/stufenweg-XXXXXX"));
    if (!m_tempDir->isValid()) {
        fail(QStringLiteral("Der temporäre Ordner konnte nicht angelegt werden."));
        m_tempDir.reset();
        return;
    }
    QStringList files;
    if (setupPage(preview)) {
        if (numbered)
            setPageCount(1);
        for (int i = 0; i < pages.size() && !m_failed; ++i) {
            if (!m_page || !printOnePage(pages.at(i), i + 1, &files))
                break;
        }
    }
    if (!m_failed) {
        QString error;
        if (!mergePdf(outputFile, files, &error))
            fail(error);
    }
    releasePage();
    m_tempDir.reset();
}

void PrintProjekt::releasePage()
{
    if (m_page) {
        disconnect(m_page, nullptr, this, nullptr);
        m_page->setWebChannel(nullptr);
    }
    if (m_ownChannel) {
        deregisterObjects(m_projekt);
        setChannel(nullptr);
    }
    disconnect(this, &WebChannelController::jsHasFinished, this, &PrintProjekt::wake);
    // the channel goes first, then the page
    delete m_ownChannel;
    m_ownChannel = nullptr;
    delete m_page;
    m_page = nullptr;
}

} // namespace stufenweg
