// Fuzz target of the catalogue import and the earlier-version finder: any bytes as an XML
// packet, a CSV stream, another installation's catalogue file or an earlier settings file are
// taken or refused with an error, never a crash or a hang. The first byte picks the kind.
#include "shell/catalogio/CatalogueIo.h"
#include "shell/catalogio/EarlierVersion.h"
#include "shell/base/Exceptions.h"
#include "shell/datamodule/TData.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace wb::shell;
    if (size < 1)
        return 0;
    static QTemporaryDir dir;
    static TData module;
    static const char* const kinds[] = {"xml", "csv", "sqlite", "ini"};
    const int kind = data[0] % 4;
    const bool graphics = (data[0] >> 2) & 1;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QString path = kind == 3 ? dir.filePath(QStringLiteral("Warmbau17.ini"))
                                   : dir.filePath(QStringLiteral("quelle.") + QLatin1String(kinds[kind]));
    for (const QString& p : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")})
        QFile::remove(p);
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(bytes);
    }
    try {
        if (kind == 3) {
            QDir(dir.filePath(QStringLiteral("db"))).mkpath(QStringLiteral("."));
            if (auto v = findEarlierVersion(dir.path(), dir.filePath(QStringLiteral("Warmbau 18/Layout/")))) {
                TakeoverChoice choice;
                choice.settings = true;
                TakeoverTarget target{dir.filePath(QStringLiteral("Layout/")), dir.filePath(QStringLiteral("Text/")),
                                      dir.path(), nullptr, nullptr};
                TakeoverHooks hooks;
                hooks.takeSettings = [](const SettingsStore& s) { (void)s.valueNames(QString::fromLatin1(kSettingsKey)); };
                runTakeover(*v, choice, target, hooks);
            }
        } else {
            MemTable& t = graphics ? module.GrafikTabelle() : module.BSTTabelle();
            if (!t.active())
                t.open();
            TCatalogueIo io(module, {});
            io.importFileName = path;
            io.ImportDatabaseXml(QStringLiteral("Fuzz"), graphics ? QStringLiteral("Bezeichnung") : QStringLiteral("Baustoff"),
                                 t, true, graphics, !graphics);
            t.close();
        }
    } catch (const wb::EWarmbauException&) {
    }
    return 0;
}
