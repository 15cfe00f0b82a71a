#include "shell/core/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wb::shell {
namespace {

constexpr auto kMagic = "WB18-OPEN ";
constexpr qint64 kMaxRequest = 64 * 1024;

// The socket's folder must be this user's alone: nobody else may put a socket there.
bool folderIsPrivate(const QString& dir, QString* why)
{
    struct stat st {};
    if (::stat(QFile::encodeName(dir).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        *why = QStringLiteral("Der Ordner \"%1\" ist nicht vorhanden.").arg(dir);
        return false;
    }
    if (st.st_uid != ::geteuid() || (st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        *why = QStringLiteral("Der Ordner \"%1\" gehört nicht allein dem angemeldeten Benutzer.").arg(dir);
        return false;
    }
    return true;
}

enum class Probe { Nobody, OwnCopy, Foreign };

Probe probe(const QString& path, int timeoutMs)
{
    QLocalSocket s;
    s.connectToServer(path);
    if (!s.waitForConnected(timeoutMs))
        return Probe::Nobody;
    const bool own = peerIsOwnUser(s.socketDescriptor());
    s.abort();
    return own ? Probe::OwnCopy : Probe::Foreign;
}

} // namespace

bool peerIsOwnUser(qintptr fd)
{
    ucred cred {};
    socklen_t len = sizeof cred;
    if (fd < 0 || ::getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred)
        return false;
    return cred.uid == ::geteuid();
}

SingleInstance::SingleInstance(QString path, QObject* parent, QString noPathCause)
    : QObject(parent), m_name(std::move(path)), m_noPathCause(std::move(noPathCause))
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
}

bool SingleInstance::checkPreviousInstance(QString* error, int lockWaitMs)
{
    QString why;
    const auto fail = [&](const QString& text) {
        if (error)
            *error = QStringLiteral("Die Verbindung zu einem zweiten Start von Warmbau 18 kann nicht eingerichtet werden. ") + text;
        return false;
    };
    if (m_name.isEmpty())
        return fail(m_noPathCause.isEmpty() ? QStringLiteral("Es gibt keinen Laufzeit-Ordner des Benutzers (XDG_RUNTIME_DIR).")
                                            : m_noPathCause);
    if (!folderIsPrivate(QFileInfo(m_name).absolutePath(), &why))
        return fail(why);

    // Two starts at the same moment must not both take the name. A lock left by a process that
    // ended is taken over by QLockFile; a held one means another start is still setting up.
    QLockFile guard(m_name + QStringLiteral(".lock"));
    guard.setStaleLockTime(10000);
    if (!guard.tryLock(lockWaitMs)) {
        if (probe(m_name, 1000) == Probe::OwnCopy)
            return true;
        return fail(guard.error() == QLockFile::LockFailedError
                        ? QStringLiteral("Ein anderer Start von Warmbau 18 ist noch nicht beendet.")
                        : QStringLiteral("Die Sperrdatei \"%1.lock\" kann nicht angelegt werden.").arg(m_name));
    }

    if (probe(m_name, 1000) == Probe::OwnCopy)
        return true;
    // No copy of ours answers: a socket left by a copy that ended, or one of another user
    // (which is never told anything), is replaced by ours.
    QLocalServer::removeServer(m_name);
    if (!m_server.listen(m_name))
        return fail(m_server.errorString());
    return false;
}

bool SingleInstance::handOver(const QString& filePath, int timeoutMs)
{
    QLocalSocket s;
    s.connectToServer(m_name);
    if (!s.waitForConnected(timeoutMs))
        return false;
    if (!peerIsOwnUser(s.socketDescriptor())) {
        s.abort();
        return false;
    }
    const QString absolute = filePath.isEmpty() ? QString() : QFileInfo(filePath).absoluteFilePath();
    s.write(QByteArray(kMagic) + absolute.toUtf8() + '\n');
    if (!s.waitForBytesWritten(timeoutMs))
        return false;
    bool ok = false;
    while (s.canReadLine() || s.waitForReadyRead(timeoutMs)) {
        if (s.canReadLine()) {
            ok = s.readLine().trimmed() == "OK";
            break;
        }
    }
    s.disconnectFromServer();
    return ok;
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket* s = m_server.nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        if (!peerIsOwnUser(s->socketDescriptor())) {
            s->abort(); // a process of another user is not listened to
            continue;
        }
        connect(s, &QLocalSocket::readyRead, this, [this, s] {
            if (!s->canReadLine()) {
                if (s->bytesAvailable() > kMaxRequest)
                    s->abort(); // refuse an oversized request
                return;
            }
            QByteArray line = s->readLine(kMaxRequest);
            if (!line.endsWith('\n') || !line.startsWith(kMagic)) {
                s->abort();
                return;
            }
            line.chop(1);
            const QString path = QString::fromUtf8(line.mid(int(qstrlen(kMagic))));
            s->write("OK\n");
            s->flush();
            s->disconnectFromServer();
            emit activationRequested(path);
        });
    }
}

} // namespace wb::shell
