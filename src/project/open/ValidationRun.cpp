#include "project/open/ValidationRun.h"
#include "shell/base/SafeFile.h"

#include "project/open/ProjectOpener.h"

#include "shell/base/Exceptions.h"
#include "shell/data/CsvStream.h"
#include "shell/data/DatabaseError.h"
#include "shell/pak/PakCoder.h"
#include "shell/util/IniList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace wb::project {

using namespace wb::shell;

namespace {

// A project file named in the ini stays inside the folder.
bool confined(const QString& key)
{
    if (key.trimmed().isEmpty() || QDir::isAbsolutePath(key) || key.contains(QLatin1Char('\\')))
        return false;
    for (const QString& step : key.split(QLatin1Char('/')))
        if (step == QLatin1String(".."))
            return false;
    return true;
}

void saveTable(MemTable& table, const QString& path)
{
    const QByteArray bytes = saveTableStream(table, CsvStreamFormat::kbmCSVStreamFormat());
    QDir().mkpath(QFileInfo(path).path());
    if (QFileInfo::exists(path)) {
        QFile old(path);
        wb::SafeSaveFile bak(path + QStringLiteral(".bak"));
        QByteArray prev;
        if (old.open(QIODevice::ReadOnly))
            prev = old.readAll();
        if (!bak.open(QIODevice::WriteOnly) || bak.write(prev) != prev.size() || !bak.commitChecked())
            throw EDatabaseError(QStringLiteral("Die Datei '%1' kann nicht geschrieben werden: %2").arg(bak.fileName(), wb::failureReason(bak)));
    }
    wb::SafeSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commitChecked())
        throw EDatabaseError(QStringLiteral("Die Datei '%1' kann nicht geschrieben werden: %2").arg(path, wb::failureReason(f)));
}

void closeWindow(TProjektClass* window)
{
    QPointer<TProjektClass> w(window);
    if (!w)
        return;
    try {
        w->model().PostAllTables();
    } catch (const std::exception&) {
        w->model().CancelAllTables();
    }
    w->SetModified(false);
    w->close();
    delete w.data();
}

} // namespace

const std::vector<TValidationSection>& validationSections()
{
    static const std::vector<TValidationSection> s = {{"WG4108", 1}, {"NWG18599", 2}, {"WG18599", 3}};
    return s;
}

QString validationFolder(const QString& dataDir, const QString& exeDir)
{
    QStringList folders;
    if (!dataDir.isEmpty())
        folders << QDir(dataDir).filePath(QStringLiteral("Validierung")) + QLatin1Char('/');
    folders << QDir(exeDir).filePath(QStringLiteral("Validierung")) + QLatin1Char('/');
    for (const QString& f : folders)
        if (QFileInfo(f + QStringLiteral("validation.ini")).isFile())
            return f;
    return folders.first();
}

void runValidation(const TValidationRun& run, MemTable& table)
{
    const QString iniPath = QDir(run.folder).filePath(QStringLiteral("validation.ini"));
    const QString csvPath = QDir(run.folder).filePath(QStringLiteral("validation.csv"));
    wb::util::TIniList ini;
    if (!QFileInfo(iniPath).isFile() || !ini.LoadFromFile(iniPath))
        throw EStreamError(QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden.").arg(iniPath));
    QFile csv(csvPath);
    if (!csv.open(QIODevice::ReadOnly))
        throw EStreamError(QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden.").arg(csvPath));
    if (!table.active())
        table.open();
    table.emptyTable();
    loadTableStream(table, csv.readAll(), CsvStreamFormat::kbmCSVStreamFormat());
    csv.close();

    auto message = [&](const QString& text) {
        if (run.message)
            run.message(text);
    };
    try {
        for (const TValidationSection& s : validationSections()) {
            QStringList keys;
            ini.ReadSection(QString::fromLatin1(s.section), &keys);
            if (keys.isEmpty())
                continue;
            TProjektClass* w = run.makeWindow ? run.makeWindow(s.kind) : nullptr;
            if (!w) {
                message(kindNotBuiltText(s.kind));
                continue;
            }
            try {
                for (const QString& key : keys) {
                    const QString path = QDir::cleanPath(QDir(run.folder).absoluteFilePath(key));
                    if (!confined(key)) {
                        message(QStringLiteral("Fehler bei Projekt ") + path);
                        continue;
                    }
                    if (!QFileInfo(path).isFile())
                        continue;
                    try {
                        w->LoadValidierung(path);
                        w->SaveValidierung(table);
                    } catch (const std::exception&) {
                        message(QStringLiteral("Fehler bei Projekt ") + path);
                    }
                }
            } catch (...) {
                closeWindow(w);
                throw;
            }
            closeWindow(w);
        }
    } catch (...) {
        saveTable(table, run.output);
        table.close();
        throw;
    }
    saveTable(table, run.output);
    table.close();
}

} // namespace wb::project
