#include "shell/datamodule/TData.h"

#include "shell/datamodule/InitDatabase.h"

#include "shell/base/ResourcePaths.h"
#include "shell/data/DatabaseError.h"
#include "shell/dataext/XmlDataPacket.h"
#include "shell/util/IniList.h"
#include "shell/base/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <QUuid>
#include <cmath>

namespace wb::shell {

namespace {

constexpr int kMaxHelperFields = 512;

QString withTrailingSlash(const QString& dir)
{
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

Schema catalogueSchema(const QString& name)
{
    const SchemaCatalog& cat = SchemaCatalog::shipped();
    if (!cat.contains(name))
        return Schema(name); // fields come at run time (kernel views)
    return cat.schema(name);
}

QString quotedName(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// A text module's file name inside TextDir: no absolute path, no "..".
QString confinedTextFile(const QString& textDir, const QString& fileName)
{
    const QString f = QString(fileName).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (f.isEmpty() || QDir::isAbsolutePath(f) || f.startsWith(QLatin1Char('/')) || f.contains(QLatin1Char(':')))
        return {};
    for (const QString& part : f.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (part == QLatin1String(".."))
            return {};
    return withTrailingSlash(textDir) + f;
}

} // namespace

const std::vector<CatalogueFile>& catalogueFiles()
{
    using C = DataConnection;
    static const std::vector<CatalogueFile> files = {
        {"BSTTabelle", C::AdsConnection, "baustoff"},
        {"BauteilTabelle", C::AdsConnection, "Bauteil"},
        {"BausteinTabelle", C::AdsConnection, "baustein"},
        {"FenstDBTabelle", C::AdsConnection, "Fenster"},
        {"HeizDBTabelle", C::AdsConnection, "Heizung"},
        {"HeizDBDetailTabelle", C::AdsConnection, "HDetail"},
        {"TarifTabelle", C::AdsConnection, "Tarif"},
        {"WBTabelle", C::AdsConnection, "WB"},
        {"GrafikTabelle", C::AdsConnection, "Grafik"},
        {"TabellenTabelle", C::AdsConnection, "Tabelle"},
        {"StandardTabellenTabelle", C::AdsConnectionStandard, "Tabelle"},
        {"StandardGrafikenTabelle", C::AdsConnectionStandard, "Grafik"},
        {"FormelTabelle", C::AdsConnection, "Formel"},
        {"NutzungTabelle", C::AdsConnection, "UP"},
        {"SondernachweisTabelle", C::AdsConnection, "Sondernachweis"},
        {"KostenDetailTabelle", C::AdsConnection, "ZAM_K1_Daten"},
        {"KostenMasterTabelle", C::AdsConnection, "ZAM_MASTER"},
        {"PLZTabelle", C::PLZAdsConnection, "PLZ"},
        {"AdsTableEAW", C::AdsConnectionEAW, "zam_CertVault"},
    };
    return files;
}

TData::TData(DataUi ui, DataContext context)
    : m_ui(std::move(ui)), m_context(std::move(context)), m_owner(QThread::currentThread())
{
    createTables();
    linkDetails();
    attachRules();
}

TData::~TData()
{
    DataDestroy();
    m_backends.clear();
}

void TData::createTables()
{
#define WB_DATA_CREATE(n) m_##n = std::make_unique<MemTable>(catalogueSchema(QStringLiteral(#n)));
    WB_DATA_STORED_TABLES(WB_DATA_CREATE)
#undef WB_DATA_CREATE
#define WB_DATA_CREATE_VIEW(n, of) m_##n = std::make_unique<MemTable>(*m_##of, catalogueSchema(QStringLiteral(#n)));
    WB_DATA_VIEWS(WB_DATA_CREATE_VIEW)
#undef WB_DATA_CREATE_VIEW
#define WB_DATA_NAME(n) m_byName[foldName(QStringLiteral(#n))] = m_##n.get();
    WB_DATA_STORED_TABLES(WB_DATA_NAME)
#undef WB_DATA_NAME
#define WB_DATA_VIEW_NAME(n, of) m_byName[foldName(QStringLiteral(#n))] = m_##n.get();
    WB_DATA_VIEWS(WB_DATA_VIEW_NAME)
#undef WB_DATA_VIEW_NAME
    m_FensterTypTabelle->open();
}

MemTable* TData::table(const QString& name)
{
    auto it = m_byName.find(foldName(name));
    return it == m_byName.end() ? nullptr : it->second;
}

QStringList TData::tableNames() const
{
    QStringList out;
    for (const auto& [k, t] : m_byName)
        out << t->name();
    return out;
}

// ------------------------------------------------------------------ master-detail links

namespace {

// A detail restricted by a filter on its link field, so that its own current index stays (the
// input layouts are ordered by Tabstop and linked on DataPage).
class FilterLink final : public DataSetListener {
public:
    FilterLink(MemTable& master, MemTable& detail, QString field) : m_master(master), m_detail(detail), m_field(std::move(field))
    {
        m_master.addListener(this);
        m_detail.addListener(this);
    }
    ~FilterLink() override
    {
        m_master.removeListener(this);
        m_detail.removeListener(this);
    }
    void dataSetNotify(MemTable& t, DataSetNotice n) override
    {
        if (&t == &m_detail && n != DataSetNotice::Open)
            return;
        if (!m_detail.active() || m_busy)
            return;
        m_busy = true;
        QString v;
        if (m_master.active() && !m_master.isEmpty() && m_master.state() != DataSetState::Insert)
            v = m_master.fieldByName(m_field).asString();
        v.remove(QLatin1Char('\''));
        m_detail.setFilter(QStringLiteral("%1 = '%2'").arg(m_field, v));
        m_detail.setFiltered(true);
        m_detail.first();
        m_busy = false;
    }

private:
    MemTable& m_master;
    MemTable& m_detail;
    QString m_field;
    bool m_busy = false;
};

} // namespace

void TData::linkDetails()
{
    m_links.push_back(std::make_unique<MasterDetailLink>(*m_HeizDBTabelle, *m_HeizDBDetailTabelle, QStringLiteral("ID"),
                                                         QString(), QStringLiteral("ID")));
    m_links.push_back(std::make_unique<MasterDetailLink>(*m_KostenMasterTabelle, *m_KostenDetailTabelle,
                                                         QStringLiteral("ID_DETAIL")));
    // A new component belongs to the current heating system.
    m_HeizDBDetailTabelle->events().onNewRecord = [this](MemTable& d) {
        MemTable& m = *m_HeizDBTabelle;
        if (m.active() && !m.isEmpty())
            d.fieldByName(QStringLiteral("ID")).setValue(m.fieldByName(QStringLiteral("ID")).value());
    };
    m_filterLinks.push_back(std::make_unique<FilterLink>(*m_AnlagenTabelle, *m_EnergieInputTabelle, QStringLiteral("DataPage")));
    m_filterLinks.push_back(std::make_unique<FilterLink>(*m_Anlagen2Tabelle, *m_EnergieInputTabelle2, QStringLiteral("DataPage")));
}

// ------------------------------------------------------------------ rules

void TData::markUpdate(MemTable& t)
{
    Field u = t.fieldByName(QStringLiteral("Update"));
    u.setAsInteger(u.asInteger() | 1);
}

void TData::fillGuid(MemTable& t)
{
    Field g = t.fieldByName(QStringLiteral("GUID"));
    if (g.asString().isEmpty())
        g.setAsString(newGuid());
}

QString TData::newGuid()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

void TData::showError(const QString& text) const
{
    if (m_ui.error)
        m_ui.error(QStringLiteral("Fehler"), text);
}

bool TData::confirm(const QString& text) const
{
    return !m_ui.confirm || m_ui.confirm(QStringLiteral("Bestätigung"), text);
}

bool TData::confirmDelete(const QString& what, const QString& name) const
{
    return confirm(what + quotedName(name) + QStringLiteral(" endgültig gelöscht werden?"));
}

bool TData::standardDeleteAllowed(bool debugLifts) const
{
    if (m_context.allowDeleteStandard && m_context.allowDeleteStandard())
        return true;
    return debugLifts && m_context.debugMode && m_context.debugMode();
}

DataSetEvent TData::beforePostRule(const QString& tableName) const
{
    auto it = m_beforePost.find(foldName(tableName));
    return it == m_beforePost.end() ? DataSetEvent{} : it->second;
}

void TData::attachRules()
{
    auto setPostRule = [this](MemTable& t, DataSetEvent rule) {
        m_beforePost[foldName(t.name())] = rule;
        t.events().beforePost = rule;
        t.events().afterPost = [&t, rule](MemTable&) { t.events().beforePost = rule; };
    };
    // Standard protection, then the question; a refusal or No cancels silently.
    auto protect = [this](MemTable& t, std::function<bool(MemTable&)> isStandard, bool debugLifts,
                          QString refusal, QString question, QString nameField) {
        t.events().beforeDelete = [this, isStandard, debugLifts, refusal, question, nameField](MemTable& d) {
            if (isStandard(d) && !standardDeleteAllowed(debugLifts)) {
                showError(refusal);
                abortOperation();
            }
            if (!confirmDelete(question, d.fieldByName(nameField).asString()))
                abortOperation();
        };
    };
    auto intIs1 = [](const char* f) {
        return [f](MemTable& t) { return t.fieldByName(QString::fromLatin1(f)).asInteger() == 1; };
    };
    auto boolSet = [](MemTable& t) { return t.fieldByName(QStringLiteral("Fix")).asBoolean(); };

    setPostRule(*m_BSTTabelle, [](MemTable& t) { markUpdate(t); fillGuid(t); });
    protect(*m_BSTTabelle, intIs1("Typ"), true, QStringLiteral("DIN-Baustoffe können nicht gelöscht werden."),
            QStringLiteral("Soll der Baustoff "), QStringLiteral("Baustoff"));
    m_BSTTabelle->events().afterOpen = [this](MemTable&) { BSTTabelleAfterOpen(); };

    setPostRule(*m_BauteilTabelle, [](MemTable& t) { markUpdate(t); fillGuid(t); });

    setPostRule(*m_BausteinTabelle, [](MemTable& t) {
        t.fieldByName(QStringLiteral("Typ")).setAsString(QStringLiteral("T"));
        markUpdate(t);
    });
    m_BausteinTabelle->events().beforeDelete = [this](MemTable& t) {
        const QString fileName = t.fieldByName(QStringLiteral("Filename")).asString();
        if (!confirm(QStringLiteral("Soll die zugehörige Textdatei ") + fileName + QStringLiteral(" auch gelöscht werden?")))
            return;
        const QString path = confinedTextFile(m_context.TextDir, fileName);
        if (path.isEmpty())
            return; // a name that leaves the text folder deletes nothing
        const QFileInfo fi(path);
        const QString bak = fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".BAK");
        for (const QString& f : {path, bak}) {
            const QString rel = f.mid(withTrailingSlash(m_context.TextDir).size());
            const QString found = findFileNoCase(m_context.TextDir, rel);
            if (!found.isEmpty() && QFileInfo(found).isFile())
                QFile::remove(found);
        }
    };

    for (MemTable* t : {m_FenstDBTabelle.get(), m_TarifTabelle.get()})
        setPostRule(*t, [](MemTable& d) { markUpdate(d); });

    setPostRule(*m_WBTabelle, [](MemTable& t) { markUpdate(t); });
    protect(*m_WBTabelle, intIs1("DIN"), true, QStringLiteral("DIN-Wärmebrücken können nicht gelöscht werden."),
            QStringLiteral("Soll die Wärmebrücke "), QStringLiteral("Bezeichnung"));

    for (MemTable* t : {m_GrafikTabelle.get(), m_StandardGrafikenTabelle.get()}) {
        setPostRule(*t, [](MemTable& d) { markUpdate(d); });
        protect(*t, boolSet, true, QStringLiteral("Standard-Grafiken können nicht gelöscht werden."),
                QStringLiteral("Soll die Grafik "), QStringLiteral("Bezeichnung"));
    }

    setPostRule(*m_TabellenTabelle, [](MemTable& t) { markUpdate(t); });
    protect(*m_TabellenTabelle, boolSet, false, QStringLiteral("Standard-Tabellen können nicht gelöscht werden."),
            QStringLiteral("Soll die Tabelle "), QStringLiteral("Bezeichnung"));

    m_NutzungTabelle->events().beforeEdit = [this](MemTable& t) {
        if (t.fieldByName(QStringLiteral("Typ")).asInteger() == 1) {
            showError(QStringLiteral("DIN-Nutzungsprofile können nicht geändert werden."));
            abortOperation();
        }
    };
    setPostRule(*m_NutzungTabelle, [](MemTable& t) { markUpdate(t); });
    m_NutzungTabelle->events().beforeDelete = [this](MemTable& t) {
        if (t.fieldByName(QStringLiteral("Typ")).asInteger() == 1) {
            showError(QStringLiteral("DIN-Nutzungsprofile können nicht gelöscht werden."));
            abortOperation();
        }
    };

    setPostRule(*m_SondernachweisTabelle, [](MemTable& t) { markUpdate(t); });
    m_SondernachweisTabelle->events().onNewRecord = [](MemTable& t) {
        t.fieldByName(QStringLiteral("Date")).setAsDate(QDate::currentDate());
    };

    m_HeizDBTabelle->events().beforeDelete = [this](MemTable& t) {
        m_deletingHeizID = t.fieldByName(QStringLiteral("ID")).asInteger();
    };
    m_HeizDBTabelle->events().afterDelete = [this](MemTable&) {
        const int id = m_deletingHeizID;
        m_deletingHeizID = 0;
        MemTable& l = *m_HeizDetailLookup;
        if (id > 0 && l.active()) {
            l.first();
            while (!l.eof()) {
                if (l.fieldByName(QStringLiteral("ID")).asInteger() == id)
                    l.deleteRecord();
                else
                    l.next();
            }
        }
    };

    m_HeizDBDetailTabelle->events().beforePost = [this](MemTable& t) {
        const QString typ = t.fieldByName(QStringLiteral("Typ")).asString();
        const QString funktion = t.fieldByName(QStringLiteral("Funktion")).asString();
        if (typ != QLatin1String("0") && !typ.isEmpty() && funktion != QLatin1String("0"))
            return;
        if (t.fieldByName(QStringLiteral("Funktion")).asInteger() == 1)
            return;
        showError(QStringLiteral("Bitte wählen Sie Typ und Funktion der Anlage aus!"));
        abortOperation();
    };
}

void TData::BSTTabelleAfterOpen()
{
    MemTable& t = *m_BSTTabelle;
    QSet<QString> seen;
    t.first();
    while (!t.eof()) {
        QString guid = t.fieldByName(QStringLiteral("GUID")).asString().toUpper();
        if (seen.contains(guid)) {
            t.edit();
            t.fieldByName(QStringLiteral("GUID")).clear();
            if (m_ui.message)
                m_ui.message(QStringLiteral("Der Baustoff ") + quotedName(t.fieldByName(QStringLiteral("Baustoff")).asString())
                             + QStringLiteral(" hat keine eindeutige GUID, es wird eine neue GUID vergeben. Beim Import von "
                                              "Projekten aus Version 17 sollte die Verwendung des Baustoffes überprüft werden."));
            t.post();
            guid = t.fieldByName(QStringLiteral("GUID")).asString().toUpper();
        }
        seen.insert(guid);
        t.next();
    }
    t.first();
}

// ------------------------------------------------------------------ connections

void TData::setConnectionFolder(DataConnection c, const QString& folder)
{
    m_folders[c] = withTrailingSlash(folder);
}

QString TData::connectionFolder(DataConnection c) const
{
    auto it = m_folders.find(c);
    return it == m_folders.end() ? QString() : it->second;
}

void TData::closeConnection(DataConnection c)
{
    for (const CatalogueFile& f : catalogueFiles()) {
        if (f.connection != c)
            continue;
        const QString name = QString::fromLatin1(f.table);
        auto it = m_backends.find(name);
        if (it != m_backends.end()) {
            it->second->detach();
            m_backends.erase(it);
        }
        if (MemTable* t = table(name))
            t->close();
    }
    if (c == DataConnection::AdsConnection) {
        for (MemTable* v : {m_BSTLookup.get(), m_BSTLookup2.get(), m_HeizDetailLookup.get()})
            v->close();
    }
}

CatalogueBackend* TData::backend(const QString& tableName)
{
    auto it = m_backends.find(tableName);
    return it == m_backends.end() ? nullptr : it->second.get();
}

void TData::openCatalogue(const CatalogueFile& file, const QString& seedDir)
{
    const QString folder = connectionFolder(file.connection);
    if (folder.isEmpty())
        throw EDatabaseError(QStringLiteral("Kein Datenbankordner für %1").arg(QString::fromLatin1(file.table)));
    if (!QFileInfo(folder).isDir()) {
        // Only the archive folder is made here; a database folder that is gone (a removed drive)
        // is an error, so the start falls back to the default folder.
        if (file.connection == DataConnection::AdsConnectionEAW) {
            if (!QDir().mkpath(folder))
                throw EDatabaseError(QStringLiteral("Der Datenbankordner %1 kann nicht angelegt werden.").arg(folder));
        } else {
            throw EDatabaseError(QStringLiteral("Der Datenbankordner %1 fehlt.").arg(folder));
        }
    }
    const QString stem = QString::fromLatin1(file.file);
    const QString fileName = stem + QStringLiteral(".sqlite");
    QString path = findFileNoCase(folder, fileName);
    const bool userFile = file.connection == DataConnection::AdsConnection || file.connection == DataConnection::AdsConnectionEAW;
    MemTable& t = *table(QString::fromLatin1(file.table));
    std::unique_ptr<SqliteConnection> db;
    if (path.isEmpty()) {
        if (!userFile)
            throw EDatabaseError(QStringLiteral("Die Datenbank %1 fehlt.").arg(folder + fileName));
        path = folder + fileName;
        const QString seed = seedDir.isEmpty() ? QString() : findFileNoCase(seedDir, fileName);
        if (!seed.isEmpty() && !copyCatalogueSeed(seed, path))
            throw EDatabaseError(QStringLiteral("Die Datenbank %1 kann nicht angelegt werden.").arg(path));
        // No seed shipped for it: the table layer makes an empty table of the layout.
        db = std::make_unique<SqliteConnection>(path);
    } else {
        db = std::make_unique<SqliteConnection>(path, userFile ? SqliteConnection::OpenMode::ReadWrite
                                                               : SqliteConnection::OpenMode::ReadOnly);
    }
    // The table's former file stops writing first, so reading the new one never reaches it.
    m_backends.erase(t.name());
    t.close();
    if (t.store().schema().fieldCount() == 0) { // fields from the file
        const Schema cat = catalogueSchema(t.name());
        t.setSchema(db->tableSchema(stem));
        for (const IndexDef& ix : cat.indexes)
            t.addIndex(ix.name, ix.fields, ix.options);
        if (!cat.currentIndex.isEmpty())
            t.setIndexName(cat.currentIndex);
    }
    auto be = std::make_unique<CatalogueFileBackend>(std::move(db), stem);
    be->attach(t);
    m_backends[t.name()] = std::move(be);
}

void TData::handOverConnections()
{
    QThread* here = QThread::currentThread();
    if (here == m_owner)
        return;
    for (auto& [name, be] : m_backends)
        if (be->connection().owner() == here)
            be->connection().handOver(m_owner);
}

void TData::buildMaterialCopies()
{
    MemTable& src = *m_BSTTabelle;
    MemTable& dst = *m_BSTLookup3;
    dst.close();
    RowStore& ss = src.store();
    RowStore& ds = dst.store();
    std::vector<int> from;
    for (int f = 0; f < ds.schema().fieldCount(); ++f)
        from.push_back(ss.schema().indexOf(ds.schema().field(f).name));
    std::vector<std::unique_ptr<Row>> rows;
    rows.reserve(ss.rowCount());
    std::vector<Cell> cells(std::size_t(ds.schema().fieldCount()));
    for (const Row* r : ss.rows()) {
        for (std::size_t f = 0; f < cells.size(); ++f) {
            if (from[f] >= 0 && ss.schema().field(from[f]).type == ds.schema().field(int(f)).type)
                ss.layout().readCell(r->data(), from[f], cells[f]);
            else
                cells[f].clear();
        }
        rows.push_back(ds.makeRow(cells));
    }
    dst.open();
    dst.appendRows(rows);
    dst.setIndexName(QStringLiteral("Baustoff"));
    m_BSTLookup4->open();
    m_BSTLookup4->setIndexName(QStringLiteral("Baustoff"));
    dst.first();
}

// ------------------------------------------------------------------ record helpers

void TData::DuplicateRecord(MemTable* ds)
{
    if (!ds)
        return;
    if (ds->editing())
        ds->post();
    const int n = ds->fieldCount();
    if (n > kMaxHelperFields)
        throw EDatabaseError(QStringLiteral("%1: Bereichsüberschreitung (mehr als %2 Felder)").arg(ds->name()).arg(kMaxHelperFields));
    QVariantList values;
    for (int i = 0; i < n; ++i)
        values << (ds->fieldDef(i).name == QLatin1String("GUID") ? QVariant(newGuid()) : ds->value(i));
    ds->append();
    for (int i = 0; i < n; ++i) {
        const FieldDef& d = ds->fieldDef(i);
        if (d.kind != FieldKind::Data || d.type == FieldType::AutoInc)
            continue; // computed and numbered fields get their own values
        ds->setValue(i, values[i]);
    }
    if (ds == m_BSTTabelle.get() || ds == m_NutzungTabelle.get())
        ds->fieldByName(QStringLiteral("Typ")).setAsInteger(0);
    ds->post();
}

void TData::CopyRecord(MemTable* source, MemTable* target, QChar mode)
{
    if (!source || !target)
        return;
    const bool append = mode.toUpper() == QLatin1Char('A');
    QString newGuidText;
    if (append && source->findField(QStringLiteral("GUID")).isValid() && target->findField(QStringLiteral("GUID")).isValid()) {
        const QString g = source->fieldByName(QStringLiteral("GUID")).asString();
        const QVariant hit = target->lookup(QStringLiteral("GUID"), {g}, QStringLiteral("GUID"));
        if (!g.isEmpty() && hit.isValid())
            newGuidText = newGuid();
    }
    const int n = source->fieldCount();
    if (n > kMaxHelperFields)
        throw EDatabaseError(QStringLiteral("%1: Bereichsüberschreitung (mehr als %2 Felder)").arg(source->name()).arg(kMaxHelperFields));
    QVariantList values;
    QStringList names;
    for (int i = 0; i < n; ++i) {
        values << source->value(i);
        names << source->fieldDef(i).name;
    }
    if (append)
        target->append();
    else
        target->edit();
    try {
        for (int i = 0; i < n; ++i) {
            const int f = target->fieldIndex(names[i]);
            if (f < 0)
                continue;
            const FieldDef& d = target->fieldDef(f);
            if (d.kind != FieldKind::Data || d.type == FieldType::AutoInc || d.readOnly)
                continue;
            target->setValue(f, values[i]);
        }
        if (!newGuidText.isEmpty())
            target->fieldByName(QStringLiteral("GUID")).setAsString(newGuidText);
    } catch (...) {
        target->cancel();
        throw;
    }
    target->post();
}

namespace {

double numberOf(const QVariant& v)
{
    bool ok = false;
    QString s = v.toString().trimmed();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    const double d = s.toDouble(&ok);
    return ok ? d : 0.0;
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() != b.isNull())
        return false;
    return a.isNull() || a == b;
}

} // namespace

bool TData::RecordMatches(MemTable* mem, MemTable* ds)
{
    if (!mem || !ds)
        return false;
    for (int i = 0; i < ds->fieldCount(); ++i) {
        const FieldDef& d = ds->fieldDef(i);
        const int m = mem->fieldIndex(d.name);
        if (m < 0)
            continue;
        const QVariant a = ds->value(i), b = mem->value(m);
        if (sameValue(a, b) || d.tag == -1 || d.tag == 1 || mem->fieldDef(m).tag == 1)
            continue;
        if (d.type == FieldType::Float) {
            if (std::fabs(numberOf(a) - numberOf(b)) <= 0.0001)
                continue;
        }
        return false;
    }
    return true;
}

bool TData::SameRecord(MemTable* a, MemTable* b)
{
    if (!a || !b)
        return true;
    for (int i = 0; i < a->fieldCount(); ++i) {
        if (i >= b->fieldCount())
            return false;
        const QVariant va = a->value(i), vb = b->value(i);
        const FieldDef& d = a->fieldDef(i);
        if (sameValue(va, vb) || d.tag == 1)
            continue;
        if (d.type == FieldType::Float && std::fabs(va.toDouble() - vb.toDouble()) <= 0.000001)
            continue;
        if (d.type == FieldType::String && va.toString().trimmed() == vb.toString().trimmed())
            continue;
        return false;
    }
    return true;
}

// ------------------------------------------------------------------ shipped updates

int TData::MergeDatabaseUpdates(const QString& databaseName, const QString& keyField, MemTable& table,
                                const QString& updateDir, const QString& iniPath)
{
    if (!table.active())
        return 0;
    wb::util::TIniList ini;
    if (QFileInfo::exists(iniPath) && !ini.LoadFromFile(iniPath))
        throw EDatabaseError(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(iniPath));
    const DataSetEvent rule = beforePostRule(table.name());
    CatalogueBackend* be = backend(table.name());
    int merged = 0;
    for (int n = 1; n <= 9; ++n) {
        const QString key = QStringLiteral("Update %1").arg(n);
        const QString file = findFileNoCase(updateDir, QStringLiteral("%1.%2.xml").arg(databaseName).arg(n));
        if (file.isEmpty() || ini.ReadInteger(databaseName, key, 0) != 0)
            continue;
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            throw EDatabaseError(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(file));
        const QByteArray bytes = f.readAll();

        // The update as a memory table of the catalogue's fields that the packet carries (no
        // required fields or ranges): fields the file lacks keep their values in the catalogue.
        Schema s(QStringLiteral("kbmMemTableImport"));
        for (FieldDef d : table.store().schema().fields()) {
            if (!d.isStored())
                continue;
            d.required = false;
            d.readOnly = false;
            d.minValue.reset();
            d.maxValue.reset();
            s.addField(d);
        }
        try {
            m_kbmMemTableImport = loadDataPacket(bytes, s);
        } catch (const EWarmbauException& e) {
            throw EDatabaseError(QStringLiteral("%1: %2").arg(QFileInfo(file).fileName(), e.message()));
        }
        m_byName[foldName(QStringLiteral("kbmMemTableImport"))] = m_kbmMemTableImport.get();
        MemTable& imp = *m_kbmMemTableImport;

        if (be)
            be->beginTransaction();
        try {
            const int keyCol = imp.fieldIndex(keyField);
            if (keyCol < 0)
                throw EDatabaseError(QStringLiteral("%1: Feld '%2' nicht gefunden").arg(QFileInfo(file).fileName(), keyField));
            for (imp.first(); !imp.eof(); imp.next()) {
                const QString keyText = imp.field(keyCol).asString();
                bool write = true;
                QChar mode = QLatin1Char('A');
                if (table.locate(keyField, keyText)) {
                    mode = QLatin1Char('E');
                    write = table.fieldByName(QStringLiteral("Update")).asInteger() == 0;
                }
                if (!write)
                    continue;
                table.events().beforePost = {};
                CopyRecord(&imp, &table, mode);
                table.events().beforePost = {};
                table.edit();
                table.fieldByName(QStringLiteral("Update")).setAsInteger(0);
                table.post();
            }
            table.events().beforePost = rule;
            if (be)
                be->commitTransaction();
        } catch (...) {
            table.events().beforePost = rule;
            if (table.editing())
                table.cancel();
            if (be)
                be->rollbackTransaction();
            throw;
        }
        // Marked only now that it applied.
        ini.WriteInteger(databaseName, key, 1);
        wb::SafeSaveFile out(iniPath);
        if (!out.open(QIODevice::WriteOnly) || out.write(ini.Text()) < 0 || !out.commitChecked())
            throw EDatabaseError(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(iniPath));
        ++merged;
    }
    return merged;
}

// ------------------------------------------------------------------ closing

void TData::DataDestroy()
{
    static const char* const order[] = {
        "BSTTabelle", "BSTLookup", "BSTLookup2", "BSTLookup3", "BauteilTabelle", "BausteinTabelle", "FenstDBTabelle",
        "HeizDBTabelle", "HeizDBDetailTabelle", "HeizDetailLookup", "TarifTabelle", "WBTabelle", "PLZTabelle",
        "GrafikTabelle", "TabellenTabelle", "StandardTabellenTabelle", "StandardGrafikenTabelle", "FormelTabelle",
        "NutzungTabelle", "SondernachweisTabelle", "KostenDetailTabelle", "KostenMasterTabelle", "BSTTypTabelle",
        "BSTNormTabelle", "KGTabelle", "BTNachweisLookup", "Bauteilnachweis13Tabelle", "Bauteilnachweis13Tabelle2",
        "BauteilTypTabelle", "VarTabelle", "FormTabelle", "AnlagenTabelle", "AnlagenLookup2", "Anlagen2Tabelle",
        "AdsTableEAW"};
    // Writing through stops first: closing empties the memory, never the files.
    for (auto& [name, be] : m_backends)
        be->detach();
    for (const char* n : order)
        if (MemTable* t = table(QString::fromLatin1(n)))
            t->close();
}

} // namespace wb::shell
