#include "shell/mainwin/UpdateCheck.h"

#include "shell/base/HttpUrl.h"
#include "shell/core/SettingsStore.h"
#include "shell/base/SafeFile.h"

#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPushButton>
#include <QSemaphore>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace wb::shell {

QUrl updateBaseUrl(const SettingsStore& store)
{
    const QString text = store.readString(QString::fromLatin1(kUpdateUrlKey), QString::fromLatin1(kUpdateUrlName), {});
    return wb::normaliseHttpBaseUrl(text);
}

tDownload::tDownload(const UpdateCheckSetup& setup, QObject* receiver) : m_setup(setup), m_receiver(receiver)
{
    setObjectName(QStringLiteral("tDownload"));
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

tDownload::~tDownload()
{
    requestInterruption();
    wait();
}

void tDownload::run() { CheckForUpdate(); }

bool tDownload::sync(std::function<void()> fn)
{
    if (!fn || isInterruptionRequested())
        return false;
    auto done = std::make_shared<QSemaphore>();
    QPointer<QObject> receiver = m_receiver;
    if (!receiver)
        return false;
    QMetaObject::invokeMethod(
        receiver, [fn, done] {
            fn();
            done->release();
        },
        Qt::QueuedConnection);
    // wait for the main thread; a program that ends meanwhile ends the wait
    while (!done->tryAcquire(1, 50))
        if (isInterruptionRequested() || !receiver)
            return false;
    return true;
}

QByteArray tDownload::download(QString* error)
{
    const QString target = m_setup.tempDir + QStringLiteral("files.txt");
    QFile::remove(target);
    QNetworkAccessManager nam;
    QNetworkRequest request(m_setup.baseUrl.resolved(QUrl(QStringLiteral("files.txt"))));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("ZAM Warmbau 18"));
    request.setTransferTimeout(m_setup.timeoutMs);
    QNetworkReply* reply = nam.get(request);
    QByteArray body;
    bool tooBig = false;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        body += reply->readAll();
        if (body.size() > kMaxFileListSize) {
            tooBig = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (isInterruptionRequested())
            reply->abort();
    });
    poll.start(50);
    if (!reply->isFinished())
        loop.exec();
    body += reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError netError = reply->error();
    const QString netText = reply->errorString();
    reply->deleteLater();
    if (tooBig) {
        *error = QStringLiteral("Die Dateiliste ist zu groß.");
        return {};
    }
    if (status != 0 && (status < 200 || status > 299)) {
        *error = QStringLiteral("Der Server antwortete mit dem Status %1.").arg(status);
        return {};
    }
    if (netError != QNetworkReply::NoError) {
        *error = netText;
        return {};
    }
    if (status == 0) {
        *error = QStringLiteral("Keine Antwort vom Server.");
        return {};
    }
    wb::SafeSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(body) != body.size() || !out.commitChecked()) {
        *error = QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(target, out.errorString());
        return {};
    }
    QFile in(target);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(target, in.errorString());
        return {};
    }
    return in.read(kMaxFileListSize + 1);
}

void tDownload::CheckForUpdate()
{
    ErrorText.clear();
    Error = false;
    QString error;
    try {
        // no server configured (the shipped state): nothing to check, and no error
        const bool configured = m_setup.baseUrl.isValid() && !m_setup.baseUrl.isEmpty();
        QByteArray text;
        if (configured)
            text = download(&error);
        if (configured && error.isEmpty() && !isInterruptionRequested()) {
            const auto info = readUpdateInfo(text);
            if (!info) {
                error = QStringLiteral("Die Dateiliste ist zu groß.");
            } else {
                NextRelease = info->NextRelease;
                if (!NextRelease.isEmpty() && SyncShowNextRelease) {
                    const QString next = NextRelease;
                    auto fn = SyncShowNextRelease;
                    sync([fn, next] { fn(next); });
                }
                NewestRelease = info->NewestRelease;
                QString installed = m_setup.installedVersion;
                if (installed.isEmpty())
                    installed = ownVersionText().value_or(QString());
                if (installed.isEmpty())
                    error = QStringLiteral("Die Version des Programms ist nicht lesbar.");
                else if (IsNewerRelease(NewestRelease, installed) && SyncShowUpdateAvailable) {
                    const QString shown = QStringLiteral("Update vorhanden! (") + NewestRelease + QLatin1Char(')');
                    auto fn = SyncShowUpdateAvailable;
                    sync([fn, shown] { fn(shown); });
                }
            }
        }
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    if (!error.isEmpty()) {
        Error = true;
        ErrorText = QStringLiteral("Fehler bei Online-Update: ") + error;
    }
    if (SyncMessage) {
        const QString line = ErrorText;
        auto fn = SyncMessage;
        sync([fn, line] { fn(line); });
    }
}

TfrmHigherVersion::TfrmHigherVersion(const QString& nextRelease, const QString& demo, const QString& productPage,
                                     QWidget* centreOn)
    : QDialog(centreOn, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmHigherVersion"));
    setWindowTitle(QStringLiteral("ZAM Warmbau aktuelle Version"));
    auto* lay = new QVBoxLayout(this);
    auto text = [&](const QString& t, const char* name = nullptr) {
        auto* l = new QLabel(t, this);
        l->setWordWrap(true);
        if (name)
            l->setObjectName(QLatin1String(name));
        lay->addWidget(l);
        return l;
    };
    auto link = [&](const QString& address, const char* name) {
        auto* l = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(address.toHtmlEscaped()), this);
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(Qt::RichText);
        l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        connect(l, &QLabel::linkActivated, this, [this](const QString& href) {
            if (openUrl)
                openUrl(QUrl(href));
        });
        lay->addWidget(l);
        return l;
    };
    text(QStringLiteral("Die vorliegende Version des ZAM Warmbaus ist nicht mehr aktuell."));
    lblVersion = text(QStringLiteral("Die aktuelle Version des ZAM Warmbau ist die Version ") + nextRelease + QLatin1Char('.'),
                      "lblVersion");
    QFont f = lblVersion->font();
    f.setBold(true);
    lblVersion->setFont(f);
    text(QStringLiteral("Verbesserungen, Korrekturen und Anpassungen an die aktuellen Vorschriften sowie die Ergänzung der "
                        "neuesten Klimakorrekturfaktoren werden jeweils nur für die neueste Version des ZAM Warmbaus "
                        "eingearbeitet.\r\n\r\nWir empfehlen daher den Erwerb des aktuellen Updates. Damit sind Sie auf "
                        "aktuellem Stand und können auch unseren Software-Support in Anspruch nehmen.\r\n\r\nWeitere "
                        "Informationen erhalten Sie unter:"),
         "lblInfo");
    hlProduct = link(productPage, "hlProduct");
    text(QStringLiteral("Eine voll funktionsfähige Testversion kann heruntegeladen werden unter:"));
    hlDemo = link(demo, "hlDemo");
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    lay->addWidget(ok, 0, Qt::AlignRight);
    openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    setFixedWidth(520);
    if (centreOn)
        move(centreOn->frameGeometry().center() - QPoint(260, sizeHint().height() / 2));
}

} // namespace wb::shell
