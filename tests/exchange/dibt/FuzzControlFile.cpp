// The schema check of a control file: any bytes are refused or accepted with findings, never a
// crash, and nothing is fetched from outside.
#include "exchange/dibt/ControlFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    static const QString file = dir.filePath(QStringLiteral("EAW.xml"));
    // the schema is read from the source tree (the replay runs without installed resources)
    static const QString schema = QStringLiteral(WB_SCHEMA_FILE);
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    f.write(reinterpret_cast<const char*>(data), qint64(size));
    f.close();
    QStringList findings;
    if (!wb::exchange::ValidateDibtControlFile(file, &findings, schema) && findings.isEmpty())
        __builtin_trap();
    return 0;
}
