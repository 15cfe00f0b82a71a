#include "updater/core/UpdateRun.h"

#include "updater/core/DayNumber.h"
#include "updater/core/HttpFetch.h"
#include "updater/core/Inflater.h"
#include "updater/core/Installer.h"
#include "updater/core/Signature.h"
#include "updater/core/UpdateIndex.h"
#include "updater/core/UpdateTexts.h"
#include "updater/core/VersionText.h"

#include <QDir>
#include <QFutureWatcher>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <limits>

namespace wb::updater {

QString errorText(UpdateError error)
{
    switch (error) {
    case UpdateError::NoInstallation: return texts::kNoInstallation;
    case UpdateError::NoConnection:
    case UpdateError::IndexFailed: return texts::kIndexFailed;
    case UpdateError::NoKey: return texts::kNoKey;
    case UpdateError::BadSignature: return texts::kBadSignature;
    case UpdateError::DownloadFailed: return texts::kDownloadFailed;
    case UpdateError::BadHash: return texts::kBadHash;
    case UpdateError::CopyFailed: return texts::kCopyFailed;
    case UpdateError::None:
    case UpdateError::Cancelled: break;
    }
    return {};
}

Connectivity connectivityFor(const QUrl& base)
{
    const QString host = base.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback())
        return Connectivity::Online;
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation* info = QNetworkInformation::instance();
    if (!info || !info->supports(QNetworkInformation::Feature::Reachability))
        return Connectivity::Unknown;
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Online:
    case QNetworkInformation::Reachability::Site: return Connectivity::Online;
    case QNetworkInformation::Reachability::Disconnected:
    case QNetworkInformation::Reachability::Local: return Connectivity::Offline;
    case QNetworkInformation::Reachability::Unknown: break;
    }
    return Connectivity::Unknown;
}

UpdateRun::UpdateRun(UpdateOptions options, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_nam(new QNetworkAccessManager(this))
{
    m_nam->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

UpdateRun::~UpdateRun()
{
    m_cancelled = true;
    for (const auto& f : std::as_const(m_fetches))
        if (f)
            f->disconnect(this);
}

QString UpdateRun::stagingDir() const { return m_staging ? m_staging->path() : QString(); }

void UpdateRun::removeStaging() { m_staging.reset(); }

bool UpdateRun::ensureStaging()
{
    if (m_staging && m_staging->isValid())
        return true;
    m_staging = std::make_unique<QTemporaryDir>(m_options.layout.programDir + QStringLiteral("/.webrenew-XXXXXX"));
    if (!m_staging->isValid() || !QDir().mkpath(m_staging->path() + QStringLiteral("/new"))) {
        m_detail = QStringLiteral("cannot create the staging folder in %1").arg(m_options.layout.programDir);
        m_staging.reset();
        return false;
    }
    return true;
}

HttpFetch* UpdateRun::newFetch(const QString& name, bool head)
{
    auto* f = new HttpFetch(m_nam, serverUrl(m_options.baseUrl, name), head ? HttpFetch::Method::Head : HttpFetch::Method::Get,
                            m_options.timeoutMs, this);
    if (head || name == QLatin1String("files.txt") || name == kSignatureFile)
        f->setTotalLimit(kSmallRequestLimitFactor * m_options.timeoutMs); // small answers: no endless drip
    const bool counted = name != kSignatureFile; // the index counts, its signature not
    connect(f, &HttpFetch::received, this, [this, counted](qint64 n) {
        if (!counted)
            return;
        m_received += n;
        emit progress(m_received, m_total);
    });
    m_fetches.append(f);
    return f;
}

void UpdateRun::cancel()
{
    m_cancelled = true;
    const auto fetches = m_fetches;
    for (const auto& f : fetches)
        if (f)
            f->abort();
}

void UpdateRun::startCheck(bool connectionKnown)
{
    m_cancelled = false;
    m_due.clear();
    m_total = 0;
    m_newest.clear();
    m_detail.clear();
    HttpFetch* f = newFetch(QStringLiteral("files.txt"), false);
    auto bytes = std::make_shared<QByteArray>();
    f->setMaxSize(UpdateIndex::kMaxSize);
    f->setSink([bytes](const char* d, qint64 n) {
        bytes->append(d, n);
        return true;
    });
    connect(f, &HttpFetch::finished, this, [this, f, bytes, connectionKnown] {
        m_indexBytes = *bytes;
        indexFetched(f, connectionKnown);
    });
    f->start();
}

void UpdateRun::indexFetched(HttpFetch* f, bool connectionKnown)
{
    m_fetches.removeAll(f);
    f->deleteLater();
    if (m_cancelled || f->cancelled())
        return finishCheck(UpdateError::Cancelled);
    if (!f->ok()) {
        m_detail = QStringLiteral("files.txt: ") + f->errorString();
        return finishCheck(!f->gotResponse() && !connectionKnown ? UpdateError::NoConnection : UpdateError::IndexFailed);
    }
    if (!m_options.verify)
        return evaluateIndex();
    if (m_options.publicKey.isEmpty()) {
        m_detail = QStringLiteral("no public key");
        return finishCheck(UpdateError::NoKey);
    }
    HttpFetch* s = newFetch(kSignatureFile, false);
    auto sig = std::make_shared<QByteArray>();
    s->setMaxSize(kMaxSignatureSize);
    s->setSink([sig](const char* d, qint64 n) {
        sig->append(d, n);
        return true;
    });
    connect(s, &HttpFetch::finished, this, [this, s, sig] {
        m_fetches.removeAll(s);
        s->deleteLater();
        if (m_cancelled || s->cancelled())
            return finishCheck(UpdateError::Cancelled);
        if (!s->ok()) {
            m_detail = QStringLiteral("files.txt.sig: ") + s->errorString();
            return finishCheck(UpdateError::BadSignature);
        }
        if (!verifyIndexSignature(m_indexBytes, *sig, m_options.publicKey)) {
            m_detail = QStringLiteral("signature does not match");
            return finishCheck(UpdateError::BadSignature);
        }
        evaluateIndex();
    });
    s->start();
}

void UpdateRun::evaluateIndex()
{
    const UpdateIndex index = UpdateIndex::parse(m_indexBytes);
    if (index.hasError()) {
        m_detail = index.errorString();
        return finishCheck(UpdateError::IndexFailed);
    }
    m_newest = index.value(QStringLiteral("UpdateInfo"), QStringLiteral("NewestRelease"), QStringLiteral("unbekannt"));
    if (!parseVersion(m_newest)) {
        m_detail = QStringLiteral("NewestRelease is no version: ") + m_newest;
        return finishCheck(UpdateError::IndexFailed);
    }
    static const QRegularExpression hexRe(QStringLiteral("^[0-9a-f]{64}$"));
    const QList<IndexEntry> hashes = index.entries(QStringLiteral("UpdateHashes"));
    const QList<IndexEntry> files = index.entries(QStringLiteral("UpdateFiles"));
    for (const IndexEntry& e : files) {
        if (m_cancelled)
            return finishCheck(UpdateError::Cancelled);
        const auto listed = e.hasValue ? parseDayNumber(e.value) : std::nullopt;
        const auto target = e.key.isEmpty() ? std::nullopt : m_options.layout.targetFor(e.key);
        if (!listed || !target) {
            emit invalidEntry(e.line);
            continue;
        }
        DueItem item;
        item.indexPath = e.key;
        item.fileName = indexFileName(e.key);
        item.target = *target;
        item.serverName = item.fileName.toLower() + QStringLiteral(".zlib");
        item.installer = item.fileName.toLower() == kInstallerProgram.toLower();
        if (item.installer && m_newest.trimmed() == m_installed.trimmed())
            continue;
        if (!(fileDayNumber(item.target) < *listed))
            continue;
        for (const IndexEntry& h : hashes)
            if (h.hasValue && h.key.compare(e.key, Qt::CaseInsensitive) == 0) {
                if (hexRe.match(h.value).hasMatch())
                    item.sha256 = h.value.toLatin1();
                break;
            }
        m_due.append(item);
    }
    querySizes();
}

void UpdateRun::querySizes()
{
    m_pendingSizes = int(m_due.size());
    if (m_pendingSizes == 0)
        return finishCheck(UpdateError::None);
    for (int i = 0; i < m_due.size(); ++i) {
        HttpFetch* f = newFetch(m_due[i].serverName, true);
        connect(f, &HttpFetch::finished, this, [this, f, i] {
            m_fetches.removeAll(f);
            f->deleteLater();
            if (f->ok() && f->contentLength() > 0) {
                m_due[i].size = f->contentLength();
                m_total = f->contentLength() > std::numeric_limits<qint64>::max() - m_total
                              ? std::numeric_limits<qint64>::max()
                              : m_total + f->contentLength();
            }
            if (--m_pendingSizes == 0)
                finishCheck(m_cancelled ? UpdateError::Cancelled : UpdateError::None);
        });
        f->start();
    }
}

void UpdateRun::finishCheck(UpdateError e)
{
    emit checkFinished(e);
}

void UpdateRun::startDownload()
{
    m_cancelled = false;
    m_next = 0;
    m_staged.clear();
    m_pendingHashes = 0;
    m_allFetched = false;
    m_inflatingBehind = 0;
    m_fetching = false;
    m_hashMismatch = false;
    m_downloadReported = false;
    m_verified = false;
    if (!ensureStaging())
        return finishDownload(UpdateError::DownloadFailed);
    downloadNext();
}

void UpdateRun::downloadNext()
{
    if (m_downloadReported || m_fetching)
        return;
    if (m_cancelled)
        return finishDownload(UpdateError::Cancelled);
    if (m_next >= m_due.size())
        return downloadsDone();
    // A file inflates on a thread of its own while the next one downloads (and inflates); the
    // one after that waits until the first has ended.
    constexpr int kMaxInflatingBehind = 1;
    if (m_inflatingBehind > kMaxInflatingBehind)
        return; // resumed when one has inflated
    const int i = m_next++;
    const DueItem& item = m_due[i];
    emit fileStarted(item.fileName, i);
    if (m_cancelled || !m_staging)
        return finishDownload(UpdateError::Cancelled);
    const QString out = m_staging->path() + QStringLiteral("/new/%1").arg(i);
    auto inflater = std::make_shared<Inflater>(m_options.verify); // hashed while it inflates
    if (!inflater->open(out)) {
        m_detail = inflater->errorString();
        return finishDownload(UpdateError::DownloadFailed);
    }
    m_staged.append(out); // installable only once every file is verified
    HttpFetch* f = newFetch(item.serverName, false);
    f->setSink([inflater](const char* d, qint64 n) { return inflater->feed(d, n); });
    m_fetching = true;
    connect(f, &HttpFetch::finished, this, [this, f, inflater, i] {
        m_fetching = false;
        m_fetches.removeAll(f);
        f->deleteLater();
        if (m_cancelled || f->cancelled())
            return finishDownload(UpdateError::Cancelled);
        if (!f->ok()) {
            const QString why = inflater->errorString();
            m_detail = m_due[i].serverName + QStringLiteral(": ") + (why.isEmpty() ? f->errorString() : why);
            return finishDownload(UpdateError::DownloadFailed);
        }
        ++m_pendingHashes;
        ++m_inflatingBehind;
        auto* watcher = new QFutureWatcher<bool>(this);
        connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher, inflater, i] {
            watcher->deleteLater();
            inflated(i, *inflater, watcher->result());
        });
        watcher->setFuture(inflater->finishLater());
        downloadNext();
    });
    f->start();
}

void UpdateRun::inflated(int index, Inflater& inflater, bool ok)
{
    --m_inflatingBehind;
    if (m_downloadReported || m_cancelled) {
        --m_pendingHashes;
        return finishDownload(UpdateError::Cancelled); // nothing when already reported
    }
    if (!ok) {
        --m_pendingHashes;
        m_detail = m_due[index].serverName + QStringLiteral(": ") + inflater.errorString();
        finishDownload(UpdateError::DownloadFailed);
        cancel(); // the rest is not needed; its abort reports nothing more
        return;
    }
    if (m_options.verify) {
        // hashed while it inflated; the last blocks are hashed while the next file downloads
        auto* watcher = new QFutureWatcher<QByteArray>(this);
        connect(watcher, &QFutureWatcher<QByteArray>::finished, this, [this, watcher, index] {
            watcher->deleteLater();
            hashChecked(index, watcher->result());
        });
        watcher->setFuture(inflater.hashFuture());
    } else {
        --m_pendingHashes;
        if (m_allFetched && m_pendingHashes == 0)
            finishDownload(UpdateError::None);
    }
    downloadNext(); // the next file may have waited for this one
}

void UpdateRun::hashChecked(int index, const QByteArray& hash)
{
    --m_pendingHashes;
    if (m_downloadReported || m_cancelled)
        return finishDownload(UpdateError::Cancelled); // nothing when already reported
    if (hash.isEmpty() || hash != m_due[index].sha256) {
        if (!m_hashMismatch)
            m_detail = m_due[index].indexPath + QStringLiteral(": SHA-256 differs");
        m_hashMismatch = true;
    }
    if (m_hashMismatch && !m_allFetched) {
        finishDownload(UpdateError::BadHash);
        cancel(); // the rest is not needed; its abort reports nothing more
        return;
    }
    if (m_allFetched && m_pendingHashes == 0)
        finishDownload(m_hashMismatch ? UpdateError::BadHash : UpdateError::None);
}

void UpdateRun::downloadsDone()
{
    m_allFetched = true;
    if (m_pendingHashes == 0)
        finishDownload(m_hashMismatch ? UpdateError::BadHash : UpdateError::None);
}

void UpdateRun::finishDownload(UpdateError e)
{
    if (m_downloadReported)
        return;
    m_downloadReported = true;
    if (e != UpdateError::None)
        m_staged.clear(); // never installable
    m_verified = e == UpdateError::None;
    emit downloadFinished(e);
}

UpdateError UpdateRun::install()
{
    if (!m_staging || !m_verified || m_staged.size() != m_due.size()) {
        m_detail = QStringLiteral("not every file is downloaded");
        return UpdateError::CopyFailed;
    }
    QList<StagedFile> files;
    bool installer = false;
    for (int i = 0; i < m_due.size(); ++i) {
        const DueItem& item = m_due[i];
        const QString lower = item.fileName.toLower();
        const bool exe = lower == kMainProgram.toLower() || lower == kUpdaterProgram.toLower() || item.installer;
        // the installer that is started afterwards is the one beside the programs
        installer = installer || item.indexPath.compare(kInstallerProgram, Qt::CaseInsensitive) == 0;
        files.append(StagedFile{m_staged[i], item.target, exe});
    }
    QString error;
    const QString backupDir = m_staging->path() + QStringLiteral("/old");
    if (!installStaged(files, backupDir, &error)) {
        m_detail = error;
        if (!QDir(backupDir).isEmpty(QDir::Files | QDir::Hidden | QDir::System)) {
            // a replaced file could not be put back: never delete the only copy left
            m_staging->setAutoRemove(false);
            m_detail += QStringLiteral("; replaced files kept in ") + backupDir;
        }
        return UpdateError::CopyFailed;
    }
    m_installerCame = installer;
    return UpdateError::None;
}

} // namespace wb::updater
