/*
 * Moves catalogue tables out to XML packets and takes entries back in from XML, CSV or SQLite
 * files. An import opens its source by file extension behind one common row view, then walks it
 * twice: the first pass collects the rows the target lacks or may replace, the second writes the
 * ticked ones between the begin and commit of the table's backend. Dialogs, messages and the
 * pointer go through callbacks that may be unset; an unset dialog counts as a cancel. A source is
 * opened and its key field checked before the target's rows are changed.
 */
#include "shell/catalogio/CatalogueIo.h"
#include "shell/base/SafeFile.h"

#include "shell/base/Exceptions.h"
#include "shell/base/ResourcePaths.h"
#include "shell/core/FormNames.h"
#include "shell/core/FormRegistry.h"
#include "shell/data/CsvStream.h"
#include "shell/data/DatabaseError.h"
#include "shell/datamodule/TData.h"
#include "shell/dataext/SqliteTable.h"
#include "shell/dataext/XmlDataPacket.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace wb::shell {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Restores the pointer however the import ends.
struct BusyGuard {
    // A reference, not a copy, so the callback must outlive the guard. In the import it belongs to
    // m_ui, which does.
    const std::function<void(bool)>& busy;
    bool on = false;
    explicit BusyGuard(const std::function<void(bool)>& b) : busy(b) { set(true); }
    ~BusyGuard() { set(false); }
    void set(bool v)
    {
        // Reports changes only, so switching off early and then leaving the scope does not call
        // busy(false) twice. An interactive import that gets past the selection gives true, false,
        // true, false.
        if (busy && v != on)
            busy(v);
        on = v;
    }
};

// The target's stored fields, without the rules that would refuse a half-filled row: the
// structure a source is read into.
Schema importSchema(const MemTable& target)
{
    Schema s(QStringLiteral("kbmMemTableImport"));
    for (FieldDef d : target.schema().fields()) {
        // Fields that are not stored are dropped here, which also keeps them out of the columns
        // openSqlite asks the file for.
        if (!d.isStored())
            continue;
        d.required = false;
        d.readOnly = false;
        d.minValue.reset();
        d.maxValue.reset();
        s.addField(d);
    }
    return s;
}

// An opened source: its rows, and which fields it brought along.
struct Source {
    // XML and CSV rows live in own, SQLite rows in sql. rows points into whichever was filled and
    // is valid only as long as that owner lives.
    std::unique_ptr<MemTable> own;
    // Declared before sql on purpose: members are destroyed in reverse order, so the table goes
    // before the connection it reads through.
    std::unique_ptr<SqliteConnection> db;
    std::unique_ptr<SqliteTable> sql;
    MemTable* rows = nullptr;
    bool hasBSTMemo = false;
    bool hasGuid = false;
};

// The table name to look for in a SQLite source: the stem of the target's store file, so
// "data/abc.sqlite" gives "abc", or the table's own name when it has no store file.
QString sqlTableOf(const MemTable& target)
{
    const QString store = target.schema().storeFile;
    return store.isEmpty() ? target.name() : QFileInfo(store).completeBaseName();
}

void openXml(Source& s, const QString& path, const MemTable& target)
{
    s.own = loadDataPacket(readPacketFile(path), importSchema(target));
    s.rows = s.own.get();
    s.hasBSTMemo = s.rows->fieldIndex(QStringLiteral("BSTMemo")) >= 0;
    s.hasGuid = s.rows->fieldIndex(QStringLiteral("GUID")) >= 0;
}

void openCsv(Source& s, const QString& path, const MemTable& target)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EDatabaseError(u("Die Datei '%1' kann nicht gelesen werden: %2").arg(path, f.errorString()));
    s.own = std::make_unique<MemTable>(importSchema(target));
    s.own->open();
    CsvStreamReader reader(CsvStreamFormat::kbmCSVStreamFormat());
    if (!reader.read(f.readAll(), *s.own))
        throw EDatabaseError(u("%1: %2").arg(QFileInfo(path).fileName(), reader.errorString()));
    s.own->first();
    s.rows = s.own.get();
    // The stream is read into the target's structure.
    s.hasBSTMemo = s.rows->fieldIndex(QStringLiteral("BSTMemo")) >= 0;
    s.hasGuid = s.rows->fieldIndex(QStringLiteral("GUID")) >= 0;
}

void openSqlite(Source& s, const QString& path, const MemTable& target)
{
    // Checked before the connection is made, so that a missing file is reported in plain words.
    if (!QFileInfo(path).isFile())
        throw EDatabaseError(u("Die Datei '%1' kann nicht gelesen werden: Sie existiert nicht.").arg(path));
    s.db = std::make_unique<SqliteConnection>(path, SqliteConnection::OpenMode::ReadOnly);
    const QString wanted = sqlTableOf(target);
    QString name;
    const QStringList names = s.db->tableNames();
    for (const QString& n : names)
        if (n.compare(wanted, Qt::CaseInsensitive) == 0)
            name = n;
    // Without a table of the wanted name, a file with a single table of its own is still accepted
    // under whatever name that has. SQLite's internal "sqlite_" tables don't count:
    // "sqlite_sequence" and "Alt" lead to "Alt", while two tables of its own or none are refused.
    if (name.isEmpty()) {
        QStringList own;
        for (const QString& n : names)
            if (!n.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
                own << n;
        if (own.size() != 1)
            throw EDatabaseError(u("%1: Tabelle '%2' nicht gefunden").arg(QFileInfo(path).fileName(), wanted));
        name = own.first();
    }
    const Schema file = s.db->tableSchema(name);
    Schema fields = importSchema(target);
    // Columns are limited to those that both sides know, in the target's order and with the
    // target's definitions. A column missing from the file is therefore never queried, and extra
    // columns in the file are ignored.
    Schema carried(fields.name());
    for (const FieldDef& d : fields.fields())
        if (file.indexOf(d.name) >= 0)
            carried.addField(d);
    if (carried.fieldCount() == 0)
        throw EDatabaseError(u("%1: Die Tabelle '%2' passt nicht zu dieser Datenbank.").arg(QFileInfo(path).fileName(), name));
    s.sql = std::make_unique<SqliteTable>(*s.db, carried, name);
    s.sql->open();
    s.rows = &s.sql->table();
    // Asked of the file's own schema, not of the carried one: a BSTMemo column in the file marks
    // the newer layout even if the target's stored fields would not carry it.
    s.hasBSTMemo = file.indexOf(QStringLiteral("BSTMemo")) >= 0;
    s.hasGuid = file.indexOf(QStringLiteral("GUID")) >= 0;
}

QString bakOf(const QString& path) { return path + QStringLiteral(".bak"); }

} // namespace

// ------------------------------------------------------------------ the table of catalogues

const std::vector<CatalogueIoRow>& catalogueIoRows()
{
    // Built once and never changed, so pointers to its rows stay valid. The literals are UTF-8 and
    // are split after \xbc because a hex escape swallows all hex digits that follow: without the
    // split, the "c" of "cken" would become part of the escape. A row whose import entries are
    // nullptr can be exported but not imported.
    static const std::vector<CatalogueIoRow> rows = {
        {"BSTTabelle", "&Baustoff-Datenbank", "Baustoff", "BaustoffExMMClick", "&Baustoff-Datenbank", "Baustoffe",
         "BaustoffImMMClick", "Baustoff", true, false},
        {"BauteilTabelle", "Bauteil-&Datenbank", "Bauteil", "BauteilExMMClick", "Bauteil-&Datenbank", "Bauteile",
         "BauteilImMMClick", "Name", false, false},
        {"BausteinTabelle", "&Textbaustein-Datenbank", "Textbaustein", "BausteinExMMClick", "&Textbaustein-Datenbank",
         "Textbausteine", "BausteinImMMClick", "Baustein", false, false},
        {"FenstDBTabelle", "&Fenster-Datenbank", "Fenster", "FensterExMMClick", "&Fenster-Datenbank", "Fenster",
         "FensterImMMClick", "Fenster", false, false},
        {"WBTabelle", "&W\xc3\xa4rmebr\xc3\xbc""cken-Datenbank", "W\xc3\xa4rmebr\xc3\xbc""cken", "WBExMMClick",
         "&W\xc3\xa4rmebr\xc3\xbc""cken-Datenbank", "W\xc3\xa4rmebr\xc3\xbc""cken", "WBImMMClick", "Bezeichnung", false,
         false},
        {"GrafikTabelle", "&Grafik-Datenbank", "Grafik", "GrafikExMMClick", "&Grafik-Datenbank", "Grafiken",
         "GrafikImMMClick", "Bezeichnung", false, true},
        {"TabellenTabelle", "Tabellen-Datenbank", "Tabellen", "TabellenExMMClick", "Tabellen-Datenbank", "Tabellen",
         "TabellenIMMMClick", "Bezeichnung", false, true},
        {"SondernachweisTabelle", "Sondernachweis-Tabelle", "Sondernachweise", "SondernachweisexMMClick", nullptr,
         nullptr, nullptr, nullptr, false, false},
    };
    return rows;
}

// Finds a row without regard to case; nullptr for an unknown table, so callers must test the
// result.
const CatalogueIoRow* catalogueIoRow(const QString& table)
{
    for (const CatalogueIoRow& r : catalogueIoRows())
        if (table.compare(QLatin1String(r.table), Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

QString exportHint(const CatalogueIoRow& row)
{
    // The ampersand marks the menu's shortcut letter and has no place in a hint.
    QString caption = u(row.exportCommand).remove(QLatin1Char('&'));
    if (!caption.endsWith(QLatin1String("-Datenbank")))
        return caption + QStringLiteral(" exportieren");
    return caption + QStringLiteral(" als XML-Datei auslagern");
}

QString importHint(const CatalogueIoRow& row)
{
    // An empty hint stands for a catalogue without an import.
    if (!row.importCommand)
        return {};
    return QStringLiteral("ausgelagerte ") + u(row.importCommand).remove(QLatin1Char('&')) + QStringLiteral(" importieren");
}

QString catalogueFileIn(const QString& folder, const QString& stem)
{
    if (folder.isEmpty())
        return {};
    return findFileNoCase(folder, stem + QStringLiteral(".sqlite"));
}

void saveKeepingBak(const QString& path, const QByteArray& bytes)
{
    // The backup is complete before the target is touched, so a failure here throws with the old
    // file unchanged. The backup name is the same each time, which means that only the content
    // before the latest save is kept.
    if (QFileInfo::exists(path)) {
        QFile old(path);
        if (!old.open(QIODevice::ReadOnly))
            throw EDatabaseError(u("Die Datei '%1' kann nicht gelesen werden: %2").arg(path, old.errorString()));
        wb::SafeSaveFile bak(bakOf(path));
        const QByteArray prev = old.readAll();
        if (!bak.open(QIODevice::WriteOnly) || bak.write(prev) != prev.size() || !bak.commitChecked())
            throw EDatabaseError(u("Die Datei '%1' kann nicht geschrieben werden: %2").arg(bakOf(path), wb::failureReason(bak)));
    }
    wb::SafeSaveFile f(path);
    // A short write counts as a failure just like a failed open or commit, so a truncated file is
    // not reported as saved.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commitChecked())
        throw EDatabaseError(u("Die Datei '%1' kann nicht geschrieben werden: %2.").arg(path, wb::failureReason(f)) + wb::keptNote(path));
}

// ------------------------------------------------------------------ export and import

TCatalogueIo::TCatalogueIo(TData& data, CatalogueIoUi ui) : m_data(data), m_ui(std::move(ui)) {}

// The extensions must match those ImportDatabaseXml accepts; a file with another one is passed
// over there without a message.
QString TCatalogueIo::importFilter()
{
    return QStringLiteral("XML-Datenbanken|*.xml|CSV-Datenbanken|*.csv|SQLite-Datenbanken|*.sqlite");
}

int TCatalogueIo::Export(const CatalogueIoRow& row)
{
    MemTable* t = m_data.table(QString::fromLatin1(row.table));
    if (!t)
        throw EGUIException(notAvailableText(u(row.exportName)));
    return ExportDatabaseXml(u(row.exportName), *t);
}

int TCatalogueIo::Import(const CatalogueIoRow& row)
{
    MemTable* t = m_data.table(QString::fromLatin1(row.table));
    // The table may be absent from the data module, and the row may have no import. Both are
    // refused before importName and keyField, which are nullptr in such a row, get used.
    if (!t || !row.importName)
        throw EGUIException(notAvailableText(u(row.exportName)));
    return ImportDatabaseXml(u(row.importName), QString::fromLatin1(row.keyField), *t, false, row.replaceOffered,
                             row.matchGuid);
}

int TCatalogueIo::ExportDatabaseXml(const QString& exportName, MemTable& table)
{
    if (m_ui.waitForDatabase)
        m_ui.waitForDatabase();
    // Without a save dialog the path stays empty and the export ends as cancelled.
    const QString path = m_ui.askSaveFile
                             ? m_ui.askSaveFile(exportName + QStringLiteral("-Datenbank als XML-Datei exportieren"),
                                                QStringLiteral("XML-Export (*.xml)|*.xml"))
                             : QString();
    if (path.isEmpty())
        return -1;
    if (!table.active())
        table.open();
    const int n = table.recordCount();
    if (m_ui.message)
        m_ui.message(QString(), u("Es werden %1 Datensätze exportiert.").arg(n));
    // The table's position is noted and put back after writing, so the export does not leave the
    // table on another record. A bookmark of 0 means there is no position to return to.
    const quint64 here = table.bookmark();
    const QByteArray bytes = writeDataPacket(table);
    if (here)
        table.gotoBookmark(here);
    // The packet is complete in memory by now, so a failure while building it leaves the chosen
    // file alone.
    saveKeepingBak(path, bytes);
    return n;
}

int TCatalogueIo::ImportDatabaseXml(const QString& importName, const QString& keyField, MemTable& table, bool silent,
                                    bool replaceOffered, bool matchGuid)
{
    if (m_ui.waitForDatabase)
        m_ui.waitForDatabase();
    // Components are taken to be in the old layout until the source turns out to have a BSTMemo
    // field. The other catalogues have no old layout.
    bool oldLayout = table.name().compare(QLatin1String("BauteilTabelle"), Qt::CaseInsensitive) == 0;

    // The silent import reads the preset file. The interactive one replaces the path with the
    // dialog's answer, and a cancel returns 0 just like an import that took nothing.
    QString path = importFileName;
    if (!silent) {
        path = m_ui.askOpenFile ? m_ui.askOpenFile(QStringLiteral("Datenbank ") + importName + QStringLiteral(" importieren"),
                                                   importFilter())
                                : QString();
        if (path.isEmpty())
            return 0;
    }
    const QString ext = QFileInfo(path).suffix().toLower();
    const bool xml = ext == QLatin1String("xml");
    if (!xml && ext != QLatin1String("csv") && ext != QLatin1String("sqlite"))
        return 0;
    if (!table.active())
        table.open();
    // The target's key column is checked before the source is opened; the source's own follows
    // once it is read.
    const int keyCol = table.fieldIndex(keyField);
    if (keyCol < 0)
        throw EDatabaseError(u("%1: Feld '%2' nicht gefunden").arg(table.name(), keyField));

    BusyGuard pointer(m_ui.busy);
    Source src;
    if (xml)
        openXml(src, path, table);
    else if (ext == QLatin1String("csv"))
        openCsv(src, path, table);
    else
        openSqlite(src, path, table);
    if (src.hasBSTMemo)
        oldLayout = false;
    MemTable& s = *src.rows;
    const int srcKey = s.fieldIndex(keyField);
    if (srcKey < 0)
        throw EDatabaseError(u("%1: Feld '%2' nicht gefunden").arg(QFileInfo(path).fileName(), keyField));
    // GUIDs are compared only when the caller wants it and both sides have the field. Otherwise
    // srcGuid stays -1 and the key alone decides.
    const bool byGuid = matchGuid && src.hasGuid && table.fieldIndex(QStringLiteral("GUID")) >= 0;
    const int srcGuid = byGuid ? s.fieldIndex(QStringLiteral("GUID")) : -1;
    std::function<TakeProjectMaterialsHook> take;
    if (oldLayout) {
        // The converter is fetched before the first write, so an installation without it refuses
        // the whole file instead of stopping halfway.
        take = formRegistry().hook<TakeProjectMaterialsHook>(QString::fromLatin1(forms::kTakeProjectMaterials));
        if (!take)
            throw EGUIException(u("Die Datei '%1' enthält Bauteile im alten Format; ihre Umwandlung ist in dieser "
                                  "Installation nicht verfügbar. Es wurde nichts importiert.")
                                    .arg(QFileInfo(path).fileName()));
    }

    // What the target holds, by key and GUID.
    QSet<QString> keys, guids;
    {
        // One walk over the target fills both sets, which spares a search of the table for each
        // source row. The position is restored afterwards.
        const int guidCol = byGuid ? table.fieldIndex(QStringLiteral("GUID")) : -1;
        const quint64 here = table.bookmark();
        for (table.first(); !table.eof(); table.next()) {
            keys.insert(table.field(keyCol).asString());
            if (guidCol >= 0)
                guids.insert(table.field(guidCol).asString());
        }
        if (here)
            table.gotoBookmark(here);
    }

    // First pass.
    ImportChoice choice;
    std::vector<int> candidates; // source positions (recNo)
    int total = 0;
    for (s.first(); !s.eof(); s.next()) {
        // Counted before use, so the stored positions start at 1 as setRecNo expects them below.
        // With source keys A, B, C, D, E, a target holding B and D and no replacing, the
        // candidates are 1, 3 and 5 and the text reports 3 of 5.
        ++total;
        const QString key = s.field(srcKey).asString();
        // Where replacing is offered, known keys are listed too. A known GUID still rules a row
        // out, even under a new name.
        bool cand = replaceOffered || !keys.contains(key);
        if (cand && srcGuid >= 0)
            cand = !guids.contains(s.field(srcGuid).asString());
        if (!cand)
            continue;
        candidates.push_back(total);
        choice.names << key;
    }
    choice.ticked.assign(candidates.size(), false);
    choice.replaceOffered = replaceOffered;
    // With nobody to ask, the silent import replaces wherever that is offered.
    choice.replace = silent && replaceOffered;
    choice.nameWidthReduction = xml ? 28 : 8;
    choice.text = (xml ? u("Die zu importierende Datenbank enthält %1 neue Einträge. (von innsgesamt %2 vorhandenen "
                           "Einträgen)\r\nBitte wählen Sie die zu importierenden Daten aus.")
                       : u("Die zu importierende Datenbank enthält %1 neue Einträge. (von insgesamt %2 vorhandenen "
                           "Einträgen)\r\nBitte wählen Sie die zu importierenden Daten aus."))
                      .arg(candidates.size())
                      .arg(total);

    // Tells three outcomes apart: nothing new found, candidates present but none taken, and a
    // count. It says nothing in a silent import.
    auto closing = [&](int count) {
        if (silent || !m_ui.message)
            return;
        QString text;
        if (candidates.empty())
            text = u("Es wurden keine neuen %1 in der Datenbank gefunden.").arg(importName);
        else if (count == 0)
            text = (xml ? u("Es wurden keine neuen %1 in die Datenbank importiert.")
                        : u("Es wurden keine %1 in die Datenbank importiert."))
                       .arg(importName);
        else
            text = u("Es wurden %1 %2 in die Datenbank importiert.").arg(count).arg(importName);
        m_ui.message(QStringLiteral("Import"), text);
    };

    if (candidates.empty()) {
        pointer.set(false);
        closing(0);
        return 0;
    }
    if (silent) {
        choice.ticked.assign(candidates.size(), true);
    } else {
        // The busy pointer is off while the dialog waits for the user and comes back for the
        // copying.
        pointer.set(false);
        if (!m_ui.select || !m_ui.select(choice))
            return 0;
        // The dialog may hand back a list of another length. Missing entries count as unticked,
        // which keeps the index in the second pass within range.
        choice.ticked.resize(candidates.size(), false);
        pointer.set(true);
    }
    const bool replace = choice.replaceOffered && choice.replace;

    // Second pass, in one transaction that keeps what was imported before a failure.
    int count = 0;
    // A table may have no backend; its rows are then copied without a transaction.
    CatalogueBackend* be = m_data.backend(table.name());
    if (be)
        be->beginTransaction();
    QStringList replacements;
    try {
        for (std::size_t n = 0; n < candidates.size(); ++n) {
            if (!choice.ticked[n])
                continue;
            s.setRecNo(candidates[n]);
            const QString key = s.field(srcKey).asString();
            // locate also puts the target on the existing record, which the replacing branches
            // then work on.
            if (keys.contains(key) && table.locate(keyField, key)) {
                if (!replace)
                    continue;
                if (oldLayout) {
                    table.deleteRecord();
                    take(s, table, silent, replacements);
                } else {
                    m_data.CopyRecord(&s, &table, QLatin1Char('E'));
                }
            } else if (oldLayout) {
                take(s, table, silent, replacements);
            } else {
                m_data.CopyRecord(&s, &table, QLatin1Char('A'));
            }
            // Remembered at once, so a later source row with the same key meets an existing entry.
            // If "Ziegel" is new but ticked twice, the second one is skipped without replacing and
            // overwrites the first with it.
            keys.insert(key);
            ++count;
        }
    } catch (...) {
        // The half-edited record is dropped first, so the commit holds finished records only. The
        // user then hears how many were taken, and the error goes on to the caller.
        if (table.editing())
            table.cancel();
        if (be)
            be->commitTransaction();
        pointer.set(false);
        closing(count);
        throw;
    }
    if (be)
        be->commitTransaction();
    pointer.set(false);
    closing(count);
    return count;
}

} // namespace wb::shell
