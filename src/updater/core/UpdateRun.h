#pragma once
// One update run without windows: fetch and verify the index, build the due list, download and
// verify the due files into a staging folder inside the installation, then move them into place.
#include "updater/core/InstallLayout.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <memory>

class QNetworkAccessManager;
class QTemporaryDir;

namespace wb::updater {

class HttpFetch;
class Inflater;
class UpdateIndex;

enum class UpdateError { None, NoConnection, NoInstallation, IndexFailed, NoKey, BadSignature, DownloadFailed, BadHash, CopyFailed, Cancelled };

// The message text of an error (empty for None and Cancelled).
QString errorText(UpdateError error);

enum class Connectivity { Online, Offline, Unknown };
// Loopback hosts are always reachable; otherwise QNetworkInformation decides where a backend exists.
Connectivity connectivityFor(const QUrl& base);

struct DueItem {
    QString fileName;   // file-name part of the index path, as listed
    QString indexPath;  // as listed, with backslashes
    QString target;     // local path in the installation
    QString serverName; // lower-case file name + ".zlib"
    QByteArray sha256;  // expected lower-case hex of the inflated file; empty when the index has none
    qint64 size = 0;    // announced size of the compressed file
    bool installer = false; // named as the update installer: the due rule compares the releases
    QString dueLine() const { return fileName + u'=' + indexPath; }
};

struct UpdateOptions {
    InstallLayout layout;
    QUrl baseUrl;
    QByteArray publicKey;  // 32 bytes; without it every index is refused
    int timeoutMs = 30000; // no data for this long fails a request
    bool verify = true;    // signature and hashes; only measurements turn this off
};

class UpdateRun : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxSignatureSize = 4096;
    // The index, its signature and the size queries must end within this many no-data time-outs.
    static constexpr int kSmallRequestLimitFactor = 4;

    explicit UpdateRun(UpdateOptions options, QObject* parent = nullptr);
    ~UpdateRun() override;

    const UpdateOptions& options() const { return m_options; }
    void setInstalledVersion(const QString& v) { m_installed = v; }
    QString installedVersion() const { return m_installed; }

    // connectionKnown: the network is known to be up, so an unanswered index request is a data
    // error rather than "no connection".
    void startCheck(bool connectionKnown);
    void startDownload();
    UpdateError install();
    void cancel();
    bool busy() const { return !m_fetches.isEmpty(); }

    QString newestRelease() const { return m_newest; }
    const QList<DueItem>& dueList() const { return m_due; }
    qint64 totalBytes() const { return m_total; }
    qint64 receivedBytes() const { return m_received; }
    bool installerCame() const { return m_installerCame; }
    QString stagingDir() const;
    void removeStaging();
    QString lastDetail() const { return m_detail; } // technical cause of the last error

signals:
    void invalidEntry(const QString& line);
    void checkFinished(wb::updater::UpdateError error);
    void fileStarted(const QString& fileName, int index);
    void progress(qint64 received, qint64 total);
    void downloadFinished(wb::updater::UpdateError error);

private:
    HttpFetch* newFetch(const QString& name, bool head);
    void indexFetched(HttpFetch* f, bool connectionKnown);
    void signatureFetched(HttpFetch* f);
    void evaluateIndex();
    void querySizes();
    void downloadNext();
    void finishCheck(UpdateError e);
    void finishDownload(UpdateError e);
    void inflated(int index, Inflater& inflater, bool ok);
    void hashChecked(int index, const QByteArray& hash);
    void downloadsDone();
    bool ensureStaging();

    UpdateOptions m_options;
    QNetworkAccessManager* m_nam;
    std::unique_ptr<QTemporaryDir> m_staging;
    QList<QPointer<HttpFetch>> m_fetches;
    QByteArray m_indexBytes;
    QString m_installed;
    QString m_newest;
    QList<DueItem> m_due;
    QList<QString> m_staged;
    qint64 m_total = 0;
    qint64 m_received = 0;
    int m_next = 0;
    int m_pendingSizes = 0;
    int m_pendingHashes = 0; // files fetched whose inflating or hash is not yet checked
    int m_inflatingBehind = 0; // files fetched whose inflating has not ended
    bool m_fetching = false;
    bool m_allFetched = false;
    bool m_hashMismatch = false;
    bool m_downloadReported = false;
    bool m_verified = false; // every due file is downloaded and verified
    bool m_installerCame = false;
    bool m_cancelled = false;
    QString m_detail;
};

} // namespace wb::updater
