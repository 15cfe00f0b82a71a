#include "shell/base/SafeFile.h"

#include "shell/base/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace wb {

bool SafeSaveFile::open(OpenMode mode)
{
    m_failed = false;
    m_errno = 0;
    errno = 0;
    if (QSaveFile::open(mode))
        return true;
    noteFailure();
    // QSaveFile refuses a write-protected file before trying, with a text of its own and no errno.
    const QFileInfo existing(fileName());
    if (m_errno == 0 && existing.exists() && !existing.isWritable())
        m_errno = EACCES;
    setErrorString(failureReason());
    return false;
}

void SafeSaveFile::noteFailure()
{
    if (m_failed)
        return;
    m_failed = true;
    m_errno = errno; // before anything else runs
    m_error = error();
    m_errorText = errorString();
}

qint64 SafeSaveFile::writeData(const char* data, qint64 len)
{
    if (m_failed)
        return -1;
    errno = 0;
    const qint64 written = QSaveFile::writeData(data, len);
    if (written != len) {
        noteFailure();
        setErrorString(failureReason());
    }
    return written;
}

bool SafeSaveFile::commitChecked()
{
    if (!isOpen()) {
        if (!m_failed) {
            m_failed = true;
            m_error = QFileDevice::OpenError;
        }
        return false;
    }
    errno = 0;
    if (!m_failed && (!flush() || error() != QFileDevice::NoError))
        noteFailure();
    if (m_failed) {
        cancelWriting();
        QSaveFile::commit(); // drops the new file
        setErrorString(failureReason());
        return false;
    }
    if (QSaveFile::commit())
        return true;
    noteFailure();
    setErrorString(failureReason());
    return false;
}

QString SafeSaveFile::failureReason() const
{
    if (!m_failed)
        return wb::failureReason(static_cast<const QFileDevice&>(*this));
    return writeFailureReason(m_error, m_errno, m_errorText);
}

bool writeFileSafely(const QString& fileName, const QByteArray& bytes, QString* error)
{
    const bool existed = QFileInfo::exists(fileName);
    SafeSaveFile f(fileName);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(bytes);
        if (f.commitChecked())
            return true;
    }
    if (error)
        *error = writeFailureText(fileName, f.failureReason(), existed);
    return false;
}

namespace {

QString spareNameOf(const QString& bak) { return bak + QStringLiteral(".old"); }

// why: the errno placeCopy left
[[noreturn]] void failBak(const QString& fileName, const QString& bak, int why)
{
    throw EWarmbauException(QStringLiteral("Die Sicherungskopie \"%1\" von \"%2\" kann nicht angelegt werden: %3. Die Datei wurde nicht "
                                           "gespeichert, ihr bisheriger Inhalt ist erhalten.")
                                .arg(QDir::toNativeSeparators(bak), QDir::toNativeSeparators(fileName),
                                     writeFailureReason(QFileDevice::CopyError, why, QString())));
}

} // namespace

void saveKeepingBak(const QString& fileName, const std::function<void(const QString&)>& write, const QString& bakName)
{
    if (fileName.isEmpty())
        throw EWarmbauException(QStringLiteral("Kein Dateiname zum Speichern."));
    if (!QFileInfo::exists(fileName)) {
        write(fileName);
        return;
    }
    const QString bak = bakName.isEmpty() ? bakNameOf(fileName) : bakName;
    const QString spare = spareNameOf(bak);
    QFile::remove(spare);
    const bool hadBak = QFileInfo::exists(bak);
    if (hadBak && !placeCopy(bak, spare))
        failBak(fileName, bak, errno);
    if (!placeCopy(fileName, bak)) {
        const int why = errno;
        QFile::remove(spare);
        failBak(fileName, bak, why);
    }
    try {
        write(fileName);
    } catch (...) {
        if (hadBak)
            ::rename(QFile::encodeName(spare).constData(), QFile::encodeName(bak).constData());
        throw;
    }
    QFile::remove(spare);
}

void removeStaleSpare(const QString& fileName, const QString& bak)
{
    if (!fileName.isEmpty())
        QFile::remove(spareNameOf(bak.isEmpty() ? bakNameOf(fileName) : bak));
}

QString bakNameOf(const QString& fileName)
{
    const QFileInfo fi(fileName);
    const QString base = fi.suffix().isEmpty() ? fi.fileName() : fi.completeBaseName();
    return fi.dir().filePath(base + QStringLiteral(".bak"));
}

bool placeCopy(const QString& from, const QString& to)
{
    const QString tmp = to + QStringLiteral(".tmp");
    QFile::remove(tmp);
    const bool linked = ::link(QFile::encodeName(from).constData(), QFile::encodeName(tmp).constData()) == 0;
    int why = errno;
    if (!linked) {
        errno = 0;
        if (!QFile::copy(from, tmp)) {
            // a link refused as such (no links on this disk, a protected file): the copy's cause
            if ((why == EXDEV || why == EPERM || why == EMLINK || why == EOPNOTSUPP) && errno != 0)
                why = errno;
            QFile::remove(tmp);
            errno = why;
            return false;
        }
    }
    const bool placed = ::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(to).constData()) == 0;
    why = errno;
    QFile::remove(tmp); // left when to was already a name of the same file
    errno = why;
    return placed;
}

bool hasRestorableBak(const QString& fileName)
{
    if (fileName.isEmpty() || QFileInfo::exists(fileName))
        return false;
    const QString bak = bakNameOf(fileName);
    return bak != QFileInfo(fileName).absoluteFilePath() && QFileInfo(bak).isFile();
}

bool restoreFromBak(const QString& fileName, QString* error)
{
    const QString bak = bakNameOf(fileName);
    const auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("Die Sicherungskopie \"%1\" kann nicht wiederhergestellt werden: %2")
                         .arg(QDir::toNativeSeparators(bak), why);
        return false;
    };
    if (!hasRestorableBak(fileName))
        return fail(QStringLiteral("Sie ist nicht vorhanden."));
    // An own copy, not a second name: the ".bak" stays as it is when the project is saved again.
    const QString tmp = fileName + QStringLiteral(".tmp");
    QFile::remove(tmp);
    QFile src(bak);
    if (!src.copy(tmp)) {
        QFile::remove(tmp);
        return fail(failureReason(src) + u'.');
    }
    // link fails when fileName appeared meanwhile, so nothing is overwritten
    const bool placed = ::link(QFile::encodeName(tmp).constData(), QFile::encodeName(fileName).constData()) == 0;
    const int why = errno;
    QFile::remove(tmp);
    if (!placed)
        return fail(writeFailureReason(QFileDevice::CopyError, why, QString()) + u'.');
    return true;
}

QString writeFailureReason(QFileDevice::FileError error, int errnoValue, const QString& deviceText)
{
    switch (errnoValue) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Der Datenträger ist voll");
    case EACCES:
    case EPERM:
        return QStringLiteral("Keine Berechtigung zum Schreiben in diesen Ordner oder diese Datei");
    case EROFS:
        return QStringLiteral("Der Datenträger ist schreibgeschützt");
    case ETXTBSY:
    case EBUSY:
        return QStringLiteral("Die Datei wird von einem anderen Programm verwendet");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Der Ordner ist nicht vorhanden");
    case EEXIST:
        return QStringLiteral("Eine Datei dieses Namens ist bereits vorhanden");
    case EFBIG:
        return QStringLiteral("Die Datei ist größer, als das System für eine Datei erlaubt");
    case ENAMETOOLONG:
        return QStringLiteral("Der Dateiname ist zu lang");
    case EIO:
        return QStringLiteral("Ein Schreibfehler des Datenträgers ist aufgetreten");
    default:
        break;
    }
    if (error == QFileDevice::PermissionsError)
        return QStringLiteral("Keine Berechtigung zum Schreiben in diesen Ordner oder diese Datei");
    // The device's own text is English ("Unknown error"): only the number of the cause is passed on.
    Q_UNUSED(deviceText);
    if (errnoValue != 0)
        return QStringLiteral("Unbekannter Fehler beim Schreiben (Fehlernummer %1)").arg(errnoValue);
    return QStringLiteral("Unbekannter Fehler beim Schreiben");
}

QString failureReason(const QFileDevice& f)
{
    const int err = errno;
    return writeFailureReason(f.error(), err, f.errorString());
}

QString readFailureReason(int errnoValue)
{
    switch (errnoValue) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Die Datei ist nicht vorhanden");
    case EACCES:
    case EPERM:
        return QStringLiteral("Keine Berechtigung zum Lesen dieser Datei");
    case EISDIR:
        return QStringLiteral("Der Name ist der eines Ordners");
    case EIO:
        return QStringLiteral("Ein Lesefehler des Datenträgers ist aufgetreten");
    case ENAMETOOLONG:
        return QStringLiteral("Der Dateiname ist zu lang");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Es sind zu viele Dateien geöffnet");
    case 0:
        return QStringLiteral("Unbekannter Fehler beim Lesen");
    default:
        return QStringLiteral("Unbekannter Fehler beim Lesen (Fehlernummer %1)").arg(errnoValue);
    }
}

QString keptNote(const QString& path)
{
    return QFileInfo::exists(path) ? QStringLiteral(" Die bisherige Datei bleibt erhalten.") : QString();
}

QString writeFailureText(const QString& fileName, const QString& reason, bool oldKept)
{
    QString t = QStringLiteral("Die Datei \"%1\" kann nicht gespeichert werden: %2.").arg(QDir::toNativeSeparators(fileName), reason);
    if (oldKept)
        t += QStringLiteral(" Die bisherige Datei bleibt erhalten.");
    return t;
}

} // namespace wb
