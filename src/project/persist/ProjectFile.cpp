#include "project/persist/ProjectFile.h"

#include "shell/base/Exceptions.h"
#include "shell/base/SafeFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>
#include <cstdio>
#include <cstring>

namespace wb::project {

using namespace wb::shell;

QString bakFileName(const QString& fileName) { return wb::bakNameOf(fileName); }

void saveProjectFile(const TPakStreams& pak, const QString& fileName)
{
    saveProjectFileWith([&pak](const QString& f) { pak.SaveToFile(f); }, fileName);
}

void saveProjectFileWith(const std::function<void(const QString&)>& write, const QString& fileName)
{
    wb::saveKeepingBak(fileName, write);
}

QString canonicalProjectPath(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo fi(path);
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : canonical;
}

QString backupName(const QString& fileName)
{
    const QString n = QFileInfo(fileName).fileName();
    return n.isEmpty() ? QStringLiteral("Neu.prj") : n;
}

QString backupFolder(const QString& backupDir, const QString& fileName, const QString& windowKey)
{
    QString dir = backupDir;
    if (!dir.isEmpty() && !dir.endsWith(u'/'))
        dir += u'/';
    QString sub;
    if (fileName.isEmpty()) {
        sub = QStringLiteral("unsaved-") + windowKey;
    } else {
        const QString canonical = canonicalProjectPath(fileName);
        const QByteArray h = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
        // A readable start, the hash keeps projects of the same name apart.
        QString stem = QFileInfo(canonical).completeBaseName();
        stem.replace(QRegularExpression(QStringLiteral("[^\\w\\-]")), QStringLiteral("_"));
        sub = stem.left(40) + u'-' + QString::fromLatin1(h);
    }
    return dir + sub + u'/';
}

namespace {
QString suffix(int n)
{
    return n == 0 ? QString() : QStringLiteral(".~%1~").arg(n);
}
} // namespace

void rotateBackups(const QString& folder, const QString& name, int n)
{
    const QString path = folder + name + suffix(n);
    if (!QFileInfo::exists(path))
        return;
    if (n > 4) {
        if (!QFile::remove(path))
            throw EStreamError(QStringLiteral("Die Datei \"%1\" kann nicht gelöscht werden.").arg(path));
        return;
    }
    rotateBackups(folder, name, n + 1);
    // The newest copy keeps its plain name until the next one is committed over it.
    const bool moved = n == 0 ? wb::placeCopy(path, folder + name + suffix(1)) : QFile::rename(path, folder + name + suffix(n + 1));
    if (!moved)
        throw EStreamError(QStringLiteral("Die Datei \"%1\" kann nicht umbenannt werden.").arg(path));
}

QString writeBackup(const TPakStreams& pak, const QString& folder, const QString& name)
{
    if (!QDir().mkpath(folder))
        throw EStreamError(QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(folder));
    const QString path = folder + name;
    if (QFileInfo::exists(path))
        rotateBackups(folder, name);
    pak.SaveToFile(path);
    return path;
}

int projectKindOf(const TPakStreams& pak)
{
    char buf[154];
    std::memset(buf, 0, sizeof buf);
    const QByteArray ver = pak.GetStream(QStringLiteral("VER"));
    std::memcpy(buf, ver.constData(), std::size_t(std::min<qsizetype>(ver.size(), sizeof buf)));
    return qFromLittleEndian<qint32>(buf + 142);
}

int readProjectKind(TPakStreams& pak, const QString& fileName)
{
    pak.setCompressed(true);
    pak.setEncrypted(false);
    pak.LoadFromFile(fileName);
    return projectKindOf(pak);
}

} // namespace wb::project
