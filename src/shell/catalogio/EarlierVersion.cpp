/*
 * Finds the newest usable earlier installation through its settings file and takes over what the
 * user ticked. The takeover runs in a fixed order: settings, layouts, catalogues, then the text
 * files that the imported text modules refer to. Settings pass through a temporary file under the
 * current key, and catalogues are handed to a hook one by one. Nothing is rolled back, so an
 * exception from a catalogue leaves the earlier steps in place and skips the later ones.
 */
#include "shell/catalogio/EarlierVersion.h"

#include "shell/catalogio/CatalogueIo.h"
#include "shell/data/DatabaseError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace wb::shell {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The stored spelling of a group path (each step matched without regard to case); empty when
// the path is not there.
QString storedGroup(QSettings& s, const QString& path)
{
    // Walks down one level at a time, listing the groups below what is resolved so far. With a
    // stored group "software", the path "Software/ZAM" becomes "software/ZAM". An exact spelling
    // ends the search of a level; otherwise a match that differs only in case is used.
    QString resolved;
    for (const QString& step : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        s.beginGroup(resolved);
        const QStringList groups = s.childGroups();
        s.endGroup();
        QString hit;
        for (const QString& g : groups)
            if (g.compare(step, Qt::CaseInsensitive) == 0) {
                hit = g;
                if (g == step)
                    break;
            }
        if (hit.isEmpty())
            return {};
        resolved = resolved.isEmpty() ? hit : resolved + QLatin1Char('/') + hit;
    }
    return resolved;
}

void copyGroup(QSettings& from, const QString& fromPath, QSettings& to, const QString& toPath)
{
    // Values are collected and the group is closed before writing starts. allKeys also returns
    // keys of subgroups as relative paths such as "a/b", so the structure below the group survives
    // under toPath.
    from.beginGroup(fromPath);
    const QStringList keys = from.allKeys();
    QVariantMap values;
    for (const QString& k : keys)
        values.insert(k, from.value(k));
    from.endGroup();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        to.setValue(toPath + QLatin1Char('/') + it.key(), it.value());
}

bool dirExists(const QString& p) { return !p.isEmpty() && QFileInfo(p).isDir(); }

} // namespace

// For number 17 and leaf "Path" this gives "Software/ZAM/Warmbau17/Path".
QString EarlierVersion::key(const char* leaf) const
{
    return QStringLiteral("Software/ZAM/Warmbau%1/%2").arg(number).arg(QLatin1String(leaf));
}

const std::vector<int>& earlierVersionNumbers()
{
    // Newest first, because findEarlierVersion stops at the first usable one.
    static const std::vector<int> n = {17, 16, 15, 14, 12, 11};
    return n;
}

QString earlierLayoutDir(const QString& layoutDir, int n)
{
    // Only the program's own folder ("Warmbau 18") changes; an "18" elsewhere stays.
    const QString own = QStringLiteral("Warmbau 18");
    // Compares whole path steps from the end and changes the last match only: for n = 17,
    // "D:/Warmbau 18/Layout" becomes "D:/Warmbau 17/Layout". Steps are split at "/", and a path
    // without such a step comes back unchanged.
    QStringList steps = layoutDir.split(QLatin1Char('/'));
    for (int i = steps.size() - 1; i >= 0; --i)
        if (steps[i].compare(own, Qt::CaseInsensitive) == 0) {
            steps[i] = QStringLiteral("Warmbau %1").arg(n);
            return steps.join(QLatin1Char('/'));
        }
    return layoutDir;
}

// A version counts only if its settings file, its Path key and both folders named there exist.
// When one of them is missing, the next older number is tried; nullopt means that none qualified.
std::optional<EarlierVersion> findEarlierVersion(const QString& configDir, const QString& layoutDir)
{
    for (int n : earlierVersionNumbers()) {
        const QString file = QDir(configDir).filePath(QStringLiteral("Warmbau%1.ini").arg(n));
        if (!QFileInfo(file).isFile())
            continue;
        SettingsStore store(file);
        EarlierVersion v;
        // Must be set before the first call of key(), which builds the path from it.
        v.number = n;
        v.settingsFile = file;
        v.versionText = QStringLiteral("ZAM Warmbau Version %1").arg(n);
        if (!store.keyExists(v.key("Path")))
            continue;
        v.dbPath = store.readString(v.key("Path"), QStringLiteral("DBPath"), {});
        v.txtPath = store.readString(v.key("Path"), QStringLiteral("TxtPath"), {});
        if (!dirExists(v.dbPath) || !dirExists(v.txtPath))
            continue;
        // Layouts are looked for from version 15 on. If the Layout key is missing, both names stay
        // empty and runTakeover passes over them.
        v.hasLayouts = n >= 15;
        if (v.hasLayouts) {
            v.layoutDir = earlierLayoutDir(layoutDir, n);
            if (store.keyExists(v.key("Layout"))) {
                v.layoutOO = store.readString(v.key("Layout"), QStringLiteral("StandardLayoutOO"), {});
                v.layoutWP = store.readString(v.key("Layout"), QStringLiteral("StandardLayoutWP"), {});
            }
        }
        return v;
    }
    return std::nullopt;
}

const std::vector<TakeoverRow>& takeoverRows()
{
    // The order is part of the interface: choice.boxes is matched to these rows by index. The
    // logged texts start with a space because they follow the number, as in "Es wurden 12 Fenster
    // importiert."
    static const std::vector<TakeoverRow> rows = {
        {"cbBaustoff", "Baustoffe", "baustoff", "BSTTabelle", "Baustoffe", "Baustoff", " Baustoffe importiert.", false},
        {"cbBauteil", "Bauteile", "Bauteil", "BauteilTabelle", "Bauteile", "Name", " Bauteile importiert.", false},
        {"cbFenster", "Fenster", "Fenster", "FenstDBTabelle", "Fenster", "Fenster", " Fenster importiert.", false},
        {"cbWBruecken", "W\xc3\xa4rmebr\xc3\xbc""cken", "WB", "WBTabelle", "W\xc3\xa4rmebr\xc3\xbc""cken", "Bezeichnung",
         " W\xc3\xa4rmebr\xc3\xbc""cken importiert.", false},
        {"cbGrafik", "Grafiken", "Grafik", "GrafikTabelle", "Grafiken", "Bezeichnung", " Grafiken importiert.", false},
        {"cbTabellen", "Tabellen", "Tabelle", "TabellenTabelle", "Tabellen", "Bezeichnung", " Tabellen importiert.", false},
        {"cbFormeln", "Formeln", "Formel", "FormelTabelle", "Formeln", "Formel", " Formeln importiert.", false},
        {"cbNutzung", "Nutzungsprofile DIN 18599", "UP", "NutzungTabelle", "Nutzungsprofile", "Bezeichnung",
         " Nutzungsprofile importiert.", true},
        {"cbText", "Textbausteine", "baustein", "BausteinTabelle", "Textbausteine", "Baustein", " Textbausteine importiert.",
         false},
    };
    return rows;
}

// Accepts relative names with "/" steps, so "a/b.txt" passes while an empty name, an absolute
// path, a backslash or a ".." step does not. Whole steps are compared, so "a..b" is still a valid
// name.
bool confinedFileName(const QString& name)
{
    if (name.trimmed().isEmpty() || name.contains(QLatin1Char('\\')) || QDir::isAbsolutePath(name) ||
        name.contains(QChar(0)))
        return false;
    for (const QString& step : name.split(QLatin1Char('/')))
        if (step == QLatin1String(".."))
            return false;
    return true;
}

void runTakeover(const EarlierVersion& v, const TakeoverChoice& choice, const TakeoverTarget& target,
                 const TakeoverHooks& hooks)
{
    auto log = [&](const QString& line) {
        if (hooks.log)
            hooks.log(line);
    };
    if (choice.settings) {
        QSettings earlier(v.settingsFile, QSettings::IniFormat);
        // Group names in the file may be spelled in another case. If the group or the hook is
        // missing, the settings are left out without a log line and the layouts are still tried.
        const QString group = storedGroup(earlier, v.key("Einstellungen"));
        if (!group.isEmpty() && hooks.takeSettings) {
            // The earlier values under the current key, in a file of our own.
            const QString hand = QDir(target.tempDir).filePath(QStringLiteral("Vorversion.ini"));
            // A leftover from an earlier run would otherwise mix its values with the new ones,
            // since QSettings reads an existing file first.
            QFile::remove(hand);
            {
                // The block ends the writer's life before the store opens the same file, so the
                // store finds all values on disk.
                QSettings out(hand, QSettings::IniFormat);
                copyGroup(earlier, group, out, QString::fromLatin1(kSettingsKey));
                out.sync();
            }
            SettingsStore store(hand);
            hooks.takeSettings(store);
            QFile::remove(hand);
            log(u("Die Einstellungen wurde übernommen."));
        }
        // Layouts: failures here are ignored.
        if (v.hasLayouts && target.store) {
            const std::pair<QString, const char*> layouts[] = {{v.layoutOO, "StandardLayoutOO"},
                                                                {v.layoutWP, "StandardLayoutWP"}};
            for (const auto& [name, value] : layouts) {
                try {
                    // A layout must be a plain file name; a subfolder, allowed for texts, is
                    // refused here. This also drops the empty names of a version without stored
                    // layouts.
                    if (!confinedFileName(name) || name.contains(QLatin1Char('/')))
                        continue;
                    const QString from = QDir(v.layoutDir).filePath(name);
                    if (!QFileInfo(from).isFile())
                        continue;
                    QFile f(from);
                    if (!f.open(QIODevice::ReadOnly))
                        continue;
                    QDir().mkpath(target.layoutDir);
                    // The file is saved before the setting names it. If saving throws, the setting
                    // keeps its old value and the loop goes on with the other layout.
                    saveKeepingBak(QDir(target.layoutDir).filePath(name), f.readAll());
                    target.store->createKey(QString::fromLatin1(kLayoutKey));
                    target.store->write(QString::fromLatin1(kLayoutKey), QString::fromLatin1(value), name);
                    target.store->sync();
                    log(QStringLiteral("Es wurde das Layout ") + name + QStringLiteral(" importiert."));
                } catch (const std::exception&) {
                }
            }
        }
    }

    const std::vector<TakeoverRow>& rows = takeoverRows();
    bool textTaken = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A list of boxes shorter than the table leaves the remaining rows unticked.
        if (i >= choice.boxes.size() || !choice.boxes[i])
            continue;
        const TakeoverRow& row = rows[i];
        const QString file = catalogueFileIn(choice.dbFolder, QString::fromLatin1(row.stem));
        // A missing file is passed over for an optional catalogue. For the others it ends the
        // takeover, with the rows before it already imported.
        if (file.isEmpty()) {
            if (row.optional)
                continue;
            throw EDatabaseError(u("Die Datenbank '%1' wurde im Verzeichnis '%2' nicht gefunden.")
                                     .arg(QString::fromLatin1(row.stem) + QStringLiteral(".sqlite"), choice.dbFolder));
        }
        const int n = hooks.importDatabase ? hooks.importDatabase(row, file) : 0;
        log(QStringLiteral("Es wurden %1").arg(n) + u(row.logged));
        // Set even when no record was new, so the text files are looked through whenever this
        // catalogue was processed.
        if (QLatin1String(row.table) == QLatin1String("BausteinTabelle"))
            textTaken = true;
    }

    // Walks the whole table as it stands after the import, so entries that were there before also
    // get a text file they lack. A closed table or one without the Filename field copies nothing
    // and logs 0.
    if (textTaken && target.textModules) {
        MemTable& t = *target.textModules;
        const int col = t.fieldIndex(QStringLiteral("Filename"));
        int copied = 0;
        if (col >= 0 && t.active()) {
            QDir().mkpath(target.textDir);
            for (t.first(); !t.eof(); t.next()) {
                const QString name = t.field(col).asString().trimmed();
                if (!confinedFileName(name))
                    continue;
                const QString to = QDir(target.textDir).filePath(name);
                const QString from = QDir(v.txtPath).filePath(name);
                // A text already present in the target is kept, which also means that a file
                // shared by several entries is copied once.
                if (QFileInfo::exists(to) || !QFileInfo(from).isFile())
                    continue;
                // The name may contain subfolders, and QFile::copy does not create them.
                QDir().mkpath(QFileInfo(to).path());
                // A failed copy is left out of the count and does not stop the rest.
                if (QFile::copy(from, to))
                    ++copied;
            }
        }
        log(QStringLiteral("Es wurden %1 Texte importiert. Textbausteine, die von ZAM ausgeliefert aber von Ihnen "
                           "geändert wurden, müssen ggf. per Hand kopiert werden!")
                .arg(copied));
    }
}

} // namespace wb::shell
