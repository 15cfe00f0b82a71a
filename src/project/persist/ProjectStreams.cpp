#include "project/persist/ProjectStreams.h"

#include "shell/base/Exceptions.h"
#include "shell/data/DatabaseError.h"
#include "shell/dataext/ChangeLog.h"

#include <QHashFunctions>
#include <QScopeGuard>

namespace wb::project {

using namespace wb::shell;

const std::vector<TVariantStream>& allVariantStreams()
{
    static const std::vector<TVariantStream> v = {
        {"F", tagFlaechen}, {"T", tagFenster}, {"E", tagEnergie}, {"W", tagWbruecken}, {"Z", tagZonen},
        {"R", tagRaum},     {"RG", tagRoom},   {"A", tagAufbau},  {"AF", tagFAufbau},  {"B", tagBeleuchtung},
    };
    return v;
}

std::vector<TVariantStream> residentialVariantStreams()
{
    std::vector<TVariantStream> v;
    for (const TVariantStream& s : allVariantStreams())
        if (s.tag != tagRoom && s.tag != tagBeleuchtung)
            v.push_back(s);
    return v;
}

CsvStreamFormat projectStreamFormat()
{
    return CsvStreamFormat::kbmCSVStreamFormat();
}

std::pair<quint64, quint64> tableFingerprint(MemTable& view)
{
    quint64 h1 = 0x9E3779B97F4A7C15ull, h2 = 0xC2B2AE3D27D4EB4Full;
    auto mix = [&](const void* p, std::size_t n) {
        h1 = (h1 ^ qHashBits(p, n, size_t(h1))) * 0x100000001B3ull;
        h2 = (h2 + qHashBits(p, n, size_t(h2 ^ 0x5bd1e995u))) * 0xFF51AFD7ED558CCDull;
    };
    for (int f = 0; f < view.fieldCount(); ++f) {
        const QString& n = view.fieldDef(f).name;
        mix(n.constData(), std::size_t(n.size()) * sizeof(QChar));
    }
    const std::vector<Row*>& rows = view.saveFiltered() ? view.visibleRows() : view.orderedRows();
    const quint64 count = rows.size();
    mix(&count, sizeof count);
    for (const Row* r : rows) {
        const quint32 size = r->size();
        mix(&size, sizeof size);
        mix(r->data(), r->size());
    }
    return {h1, h2};
}

QByteArray TTableStreamCache::stream(const QString& name, MemTable& view)
{
    const auto [h1, h2] = tableFingerprint(view);
    auto it = m_entries.find(name);
    if (it != m_entries.end() && it->h1 == h1 && it->h2 == h2)
        return it->bytes;
    Entry e{h1, h2, saveTableStream(view, projectStreamFormat())};
    ++m_writes;
    QByteArray out = e.bytes;
    m_entries.insert(name, std::move(e));
    return out;
}

namespace {

QByteArray write(TTableStreamCache* cache, const QString& name, MemTable& view)
{
    return cache ? cache->stream(name, view) : saveTableStream(view, projectStreamFormat());
}

// The project's tables outside the variants: stream name, table and the cursor written.
struct BaseTable {
    const char* name;
    MemTable* TPrjTables::*table;
    MemTable* TPrjTables::*view;
};
const BaseTable kBaseTables[] = {
    {"PRJ", &TPrjTables::ProjektTabelle, &TPrjTables::ProjektTabelle},
    {"PRJ2", &TPrjTables::ProjektTabelle2, &TPrjTables::ProjektTabelle2},
    {"VAR", &TPrjTables::VariantenTabelle, &TPrjTables::VariantenTabelle},
    {"BER", &TPrjTables::BerichtTabelle, &TPrjTables::CalcBerichtTabelle},
};

} // namespace

int variantNumberOf(const QString& entryValue)
{
    const int slash = entryValue.indexOf(u'/');
    bool ok = false;
    const int n = (slash < 0 ? entryValue : entryValue.left(slash)).trimmed().toInt(&ok);
    return ok && n >= 0 && n < kVariantCount ? n : -1;
}

void storeModelStreams(TProjectModel& model, TPakStreams& pak, const std::vector<TVariantStream>& kinds,
                       TTableStreamCache* cache)
{
    pak.AddStream(QStringLiteral("INI"), model.ProjectIni.Text());
    TPrjTables& t = model.Tables();
    for (const BaseTable& b : kBaseTables) {
        MemTable* view = t.*(b.view);
        if (view && view->active())
            pak.AddStream(QString::fromLatin1(b.name), write(cache, QString::fromLatin1(b.name), *view));
    }
    for (const QString& name : model.VariantNames) {
        const int n = model.VNrOf(name);
        TPrjTables2* set = n >= 0 && n < kVariantCount ? model.VariantTables(n) : nullptr;
        if (!set)
            continue;
        for (const TVariantStream& s : kinds) {
            MemTable* view = set->calcView(s.tag);
            if (!view)
                view = set->mainTable(s.tag);
            if (!view || !view->active())
                continue;
            const QString streamName = QString::fromLatin1(s.prefix) + QString::number(n);
            pak.AddStream(streamName, write(cache, streamName, *view));
        }
    }
}

void loadTableStream(const TPakStreams& pak, MemTable& view, MemTable& table, const QString& name, ChangeLog* log)
{
    const bool logWas = log ? log->enabled() : false;
    if (log)
        log->setEnabled(false);
    const auto restore = qScopeGuard([log, logWas] {
        if (log) {
            log->checkPoint();
            log->setEnabled(logWas);
        }
    });
    if (!table.active())
        table.open();
    if (!view.active())
        view.open();
    table.emptyTable();
    const QByteArray bytes = name.isEmpty() ? QByteArray() : pak.GetStream(name);
    if (!bytes.isEmpty()) {
        try {
            wb::shell::loadTableStream(view, bytes, projectStreamFormat());
        } catch (const EDatabaseError& e) {
            table.emptyTable();
            throw EDatabaseError(QStringLiteral("Stream \"%1\": %2").arg(name, e.message()));
        }
    }
    table.first();
}

void loadModelStreams(TProjectModel& model, const TPakStreams& pak, const std::vector<TVariantStream>& kinds)
{
    if (!pak.HasStream(QStringLiteral("INI")))
        throw wb::EWarmbauException(QStringLiteral("Die Projektdatei enthält keine Variantenliste."));
    model.ProjectIni.SetText(pak.GetStream(QStringLiteral("INI")));
    model.ReadVariantList();
    if (model.VariantNames.isEmpty() || model.VariantNames.size() > kVariantCount)
        throw wb::EWarmbauException(QStringLiteral("Die Variantenliste der Projektdatei ist ungültig."));
    for (const QString& entry : model.VariantEntries)
        if (variantNumberOf(model.ProjectIni.LineValue(entry)) < 0)
            throw wb::EWarmbauException(QStringLiteral("Die Variantenliste der Projektdatei ist ungültig."));

    TPrjTables& t = model.Tables();
    t.OpenTables();
    for (const BaseTable& b : kBaseTables) {
        MemTable* table = t.*(b.table);
        MemTable* view = t.*(b.view);
        if (table && view)
            loadTableStream(pak, *view, *table, QString::fromLatin1(b.name));
    }
    if (t.ProjektTabelle->isEmpty())
        throw wb::EWarmbauException(QStringLiteral("Die Projektdatei enthält keine Projektdaten."));
    for (const QString& entry : model.VariantEntries) {
        const int n = variantNumberOf(model.ProjectIni.LineValue(entry));
        model.InitVariantTables(n);
        TPrjTables2& set = *model.VariantTables(n);
        for (const TVariantStream& s : kinds) {
            MemTable* table = set.mainTable(s.tag);
            if (!table)
                continue;
            MemTable* view = set.calcView(s.tag);
            loadTableStream(pak, view ? *view : *table, *table, QString::fromLatin1(s.prefix) + QString::number(n),
                            &set.changeLog(*table));
        }
    }
}

} // namespace wb::project
