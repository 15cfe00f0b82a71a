#include "shell/base/InstanceName.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace wb {

QString singleInstanceName(const QString& programPath)
{
    QString canonical = QFileInfo(programPath).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QFileInfo(programPath).absoluteFilePath();
    canonical.remove(QLatin1Char('/')).remove(QLatin1Char('\\'));
    const QByteArray key = canonical.toUtf8() + '#' + QByteArray::number(qulonglong(::geteuid()));
    return QStringLiteral("wb18-")
           + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32));
}

namespace {

// The folder Qt takes when XDG_RUNTIME_DIR is unset, for telling why it could not be used.
QString qtRuntimeCandidate()
{
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty())
        return xdg;
    const passwd* pw = ::getpwuid(::geteuid());
    const QString user = pw && pw->pw_name ? QString::fromLocal8Bit(pw->pw_name) : QString::number(::geteuid());
    return QDir::tempPath() + QStringLiteral("/runtime-") + user;
}

// dir made when missing (mode 0700); true when it is a folder of this user that no one else
// may enter (a folder of ours with wider rights is narrowed).
bool ownPrivateFolder(const QString& dir, QString* why)
{
    const QByteArray path = QFile::encodeName(dir);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        *why = QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden (Fehlernummer %2).").arg(dir).arg(errno);
        return false;
    }
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        *why = QStringLiteral("\"%1\" ist kein Ordner.").arg(dir);
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        *why = QStringLiteral("Der Ordner \"%1\" gehört einem anderen Benutzer.").arg(dir);
        return false;
    }
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod(path.constData(), 0700) != 0) {
        *why = QStringLiteral("Die Rechte des Ordners \"%1\" können nicht auf den Benutzer beschränkt werden.").arg(dir);
        return false;
    }
    return true;
}

// A socket's path holds at most this many bytes (sockaddr_un without the final zero).
constexpr qsizetype kMaxSocketPath = sizeof(sockaddr_un::sun_path) - 1;

} // namespace

QString userRuntimeFolder(QString* why)
{
    const QString qt = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!qt.isEmpty())
        return qt;
    // Qt refuses a runtime folder that belongs to someone else; ours goes into the user's cache.
    const QString candidate = qtRuntimeCandidate();
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    QString cause;
    if (cache.isEmpty()) {
        cause = QStringLiteral("Es gibt keinen Cache-Ordner des Benutzers.");
    } else {
        const QString own = cache + QStringLiteral("/wb18-runtime");
        if (QDir().mkpath(cache) && ownPrivateFolder(own, &cause))
            return own;
        if (cause.isEmpty())
            cause = QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(cache);
    }
    if (why)
        *why = QStringLiteral("Der Laufzeit-Ordner \"%1\" gehört nicht dem angemeldeten Benutzer oder fehlt, und es gibt "
                              "keinen Ersatz: %2")
                   .arg(candidate, cause);
    return {};
}

QString singleInstancePath(const QString& programPath, QString* why)
{
    QString cause;
    const QString dir = userRuntimeFolder(&cause);
    if (dir.isEmpty()) {
        if (why)
            *why = cause;
        return {};
    }
    const QString path = dir + QLatin1Char('/') + singleInstanceName(programPath);
    if (QFile::encodeName(path).size() > kMaxSocketPath) {
        if (why)
            *why = QStringLiteral("Der Pfad \"%1\" ist für eine Verbindung zu lang (höchstens %2 Zeichen).")
                       .arg(path)
                       .arg(kMaxSocketPath);
        return {};
    }
    return path;
}

} // namespace wb
