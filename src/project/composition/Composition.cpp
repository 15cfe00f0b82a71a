#include "project/composition/Composition.h"
#include "shell/base/SafeFile.h"

#include "shell/base/Exceptions.h"
#include "shell/data/Collation.h"
#include "shell/data/CsvStream.h"
#include "shell/data/DatabaseError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>

namespace wb::project {

using wb::shell::MemTable;

namespace {

const QString kFormMsgHead = QStringLiteral("Formular \"%1\": Das Formular ist ");
const QString kFormMsgTail = QStringLiteral(" nicht gültig und wird nicht ausgegeben.");

bool boolOf(MemTable& t, const char* f)
{
    return t.fieldByName(QString::fromLatin1(f)).asBoolean();
}

QString textOf(MemTable& t, const char* f)
{
    return t.fieldByName(QString::fromLatin1(f)).asString();
}

const char* kindFlag(int projectKind)
{
    switch (projectKind) {
    case 1: return "4108Valid";
    case 2: return "18599Valid";
    case 3: return "WG18599Valid";
    default: return nullptr;
    }
}

// A catalogue file name confined to the text folder: relative, without "..".
bool confinedName(const QString& rel)
{
    if (rel.isEmpty() || QDir::isAbsolutePath(rel) || rel.startsWith(QLatin1Char('\\')) || rel.contains(QLatin1Char(':')))
        return false;
    const QStringList parts = QString(rel).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return std::none_of(parts.begin(), parts.end(), [](const QString& p) { return p == QLatin1String(".."); });
}

bool refuse(const TBlockContext& ctx, bool messages, const QString& text)
{
    if (messages && ctx.Hint)
        ctx.Hint(text);
    return false;
}

bool locateIn(MemTable* t, const char* key, const QString& name)
{
    return t && t->active() && t->locate(QString::fromLatin1(key), name);
}

MemTable& bericht(TProjectModel& m) { return *m.Tables().BerichtTabelle; }

int intOf(MemTable& t, const char* f) { return t.fieldByName(QString::fromLatin1(f)).asInteger(); }

const wb::shell::CsvStreamFormat& selFormat()
{
    static const auto f = wb::shell::CsvStreamFormat::kbmCSVStreamFormat();
    return f;
}

void appendBytes(MemTable& target, const QByteArray& bytes)
{
    wb::shell::loadTableStream(target, bytes, selFormat());
}

} // namespace

quint16 catalogueFormat(MemTable& t)
{
    return quint16((boolOf(t, "Pagenum") ? fbPagenum : 0) | (boolOf(t, "Pagecount") ? fbPagecount : 0)
                   | (boolOf(t, "Headline") ? fbHeadline : 0) | (boolOf(t, "Linecont") ? fbLinecont : 0)
                   | (boolOf(t, "Newbefore") ? fbNewbefore : 0) | (boolOf(t, "Newafter") ? fbNewafter : 0));
}

quint16 formatFromBoxes(bool linecont, bool headline, bool newBefore, bool newAfter)
{
    return quint16((linecont ? fbLinecont : 0) | (headline ? fbHeadline : 0) | (newBefore ? fbNewbefore : 0)
                   | (newAfter ? fbNewafter : 0));
}

bool StoreFormatDefault(MemTable& bausteine, quint8 kind, const QString& fileName, quint16 format)
{
    if (kind != bkText || !bausteine.active() || bausteine.isEmpty())
        return false;
    if (QFileInfo(textOf(bausteine, "Filename")).fileName() != QFileInfo(fileName).fileName())
        return false;
    bausteine.edit();
    bausteine.fieldByName(QStringLiteral("Linecont")).setAsBoolean(format & fbLinecont);
    bausteine.fieldByName(QStringLiteral("Newbefore")).setAsBoolean(format & fbNewbefore);
    bausteine.fieldByName(QStringLiteral("Newafter")).setAsBoolean(format & fbNewafter);
    bausteine.fieldByName(QStringLiteral("Headline")).setAsBoolean(format & fbHeadline);
    return bausteine.post();
}

bool GetBausteinInfo(const TBlockCatalogues& cat, const TBlockContext& ctx, const QString& name,
                     TBausteinInfo& info, int variant, bool messages)
{
    info = TBausteinInfo{};
    const bool test = variant >= 0;
    if (locateIn(cat.Bausteine, "Baustein", name)) {
        MemTable& t = *cat.Bausteine;
        const QString rel = textOf(t, "Filename");
        info.Kind = bkText;
        info.FileName = cat.TextDir + rel;
        info.Content = textOf(t, "Content");
        info.Format = catalogueFormat(t);
        info.Steps = 1;
        if (!test)
            return true;
        if (!confinedName(rel) || !QFileInfo(info.FileName).isFile())
            return refuse(ctx, messages, QStringLiteral("Textbaustein: Datei \"%1\" nicht im Verzeichnis \"..\\Text\" gefunden.")
                                             .arg(info.FileName));
        if (variant == 0 && !boolOf(t, "SValid"))
            return refuse(ctx, messages, QStringLiteral("Textbaustein \"%1\": Der Textbaustein ist in den Stammdaten nicht gültig und wird nicht ausgegeben.").arg(info.Content));
        if (variant > 0 && !boolOf(t, "VValid"))
            return refuse(ctx, messages, QStringLiteral("Textbaustein \"%1\": Der Textbaustein ist in Varianten nicht gültig und wird nicht ausgegeben.").arg(info.Content));
        return true;
    }
    const struct {
        MemTable* table;
        quint8 kind;
        const char* what;
        const char* article;
    } pictures[] = {{cat.Grafiken, bkGrafik, "Grafik", "Die Grafik"}, {cat.Tabellen, bkTabelle, "Tabelle", "Die Tabelle"}};
    for (const auto& p : pictures) {
        if (!locateIn(p.table, "Bezeichnung", name))
            continue;
        MemTable& t = *p.table;
        info.Kind = p.kind;
        info.Content = textOf(t, "Ueberschrift");
        info.FileName = info.Content;
        info.Format = boolOf(t, "Headline") ? 8 : 0;
        if (!test)
            return true;
        const QString head = QStringLiteral("%1 \"%2\": %3 ist ").arg(QString::fromLatin1(p.what), info.Content,
                                                                   QString::fromLatin1(p.article));
        const QString tail = QStringLiteral(" nicht gültig und wird nicht ausgegeben.");
        if (variant == 0 && !boolOf(t, "SValid"))
            return refuse(ctx, messages, head + QStringLiteral("in den Stammdaten") + tail);
        if (variant > 0 && !boolOf(t, "VValid"))
            return refuse(ctx, messages, head + QStringLiteral("in Varianten") + tail);
        if (ctx.Modus == 5)
            return refuse(ctx, messages, head + QStringLiteral("im Berechnungsmodus \"Bauteilnachweis\"") + tail);
        return true;
    }
    if (!name.isEmpty() && !ctx.ProjectPath.isEmpty() && QFileInfo(ctx.ProjectPath + name).isFile()) {
        info.Kind = bkTextfile;
        info.FileName = ctx.ProjectPath + name;
        info.Content = QFileInfo(name).completeBaseName();
        info.Steps = 1;
        return true;
    }
    if (locateIn(cat.Formulare, "Name", name)) {
        MemTable& t = *cat.Formulare;
        info.Kind = quint8(intOf(t, "Typ"));
        info.Content = textOf(t, "Inhalt");
        if (info.Kind == bkFormular)
            info.FileName = info.Content;
        info.Format = catalogueFormat(t);
        info.FormNr = quint8(intOf(t, "OutputFlag"));
        info.Steps = intOf(t, "GNum");
        if (!test)
            return true;
        const struct {
            bool applies;
            const char* flag;
            const char* middle;
        } rules[] = {
            {variant == 0, "SValid", "in den Stammdaten"},
            {variant > 0, "VValid", "in Varianten"},
            {ctx.Modus == 1, "Modus1", "im Berechnungsmodus \"EnEV Neubau\""},
            {ctx.Modus == 3, "Modus3", "im Berechnungsmodus \"freie Berechnung\""},
            {ctx.Modus == 4 && ctx.Bedarfsausweis, "Modus4", "im Berechnungsmodus \"Energieausweis im Bestand\""},
            {ctx.Modus == 5 || ctx.Modus == 7, "Modus5", "im Berechnungsmodus \"Bauteilnachweis\""},
            {ctx.Modus == 6, "Modus6", "im Berechnungsmodus \"KfW-Effizienzhaus\""},
            {ctx.ProjectKind == 2 && ctx.KfWEffizienzhaus, "Modus6", "im Berechnungsmodus \"KfW-Effizienzhaus\""},
        };
        for (const auto& r : rules)
            if (r.applies && !boolOf(t, r.flag))
                return refuse(ctx, messages, kFormMsgHead.arg(info.Content) + QString::fromUtf8(r.middle) + kFormMsgTail);
        return true;
    }
    return refuse(ctx, messages,
                  QStringLiteral("Berichtbaustein \"%1\": Der Baustein wurde nicht gefunden und wird daher nicht ausgegeben.").arg(name));
}

std::vector<TTreeCategory> BuildReportTree(const TBlockCatalogues& cat, int projectKind, int variant,
                                           const QStringList& variantNames)
{
    std::vector<TTreeCategory> tree;
    const auto fill = [&](MemTable* t, const QString& caption, int image, const char* textField, int formTyp) {
        TTreeCategory c{caption, image, {}};
        const char* flag = kindFlag(projectKind);
        if (t && t->active()) {
            for (t->first(); !t->eof(); t->next()) {
                if (formTyp >= 0 && intOf(*t, "Typ") != formTyp)
                    continue;
                if (variant > 0 && !boolOf(*t, "VValid"))
                    continue;
                if (!flag || !boolOf(*t, flag))
                    continue;
                const bool overlay = variant == 0 && !boolOf(*t, "SValid") && boolOf(*t, "VValid");
                c.Entries.push_back({textOf(*t, textField), image, overlay});
            }
        }
        tree.push_back(std::move(c));
    };
    fill(cat.Formulare, QStringLiteral("Formulare"), bkFormular, "Name", bkFormular);
    fill(cat.Bausteine, QStringLiteral("Textbausteine"), bkText, "Baustein", -1);
    fill(cat.Grafiken, QStringLiteral("Grafiken"), bkGrafik, "Bezeichnung", -1);
    fill(cat.Tabellen, QStringLiteral("Tabellen"), bkTabelle, "Bezeichnung", -1);
    if (variant == 0) {
        TTreeCategory v{QStringLiteral("Varianten"), bkVariante, {}};
        for (int i = 1; i < variantNames.size(); ++i)
            v.Entries.push_back({variantNames[i], bkVariante, false});
        tree.push_back(std::move(v));
    }
    const auto less = [](const QString& a, const QString& b) {
        return wb::shell::germanCompare(a.toUtf8(), b.toUtf8(), true) < 0;
    };
    for (auto& c : tree)
        std::stable_sort(c.Entries.begin(), c.Entries.end(),
                         [&](const TTreeEntry& a, const TTreeEntry& b) { return less(a.Text, b.Text); });
    std::stable_sort(tree.begin(), tree.end(),
                     [&](const TTreeCategory& a, const TTreeCategory& b) { return less(a.Caption, b.Caption); });
    return tree;
}

std::vector<qint64> CompositionIds(TProjectModel& m, int variant)
{
    MemTable& b = bericht(m);
    std::vector<std::pair<int, qint64>> rows;
    for (b.first(); !b.eof(); b.next())
        if (intOf(b, "VarFilter") == variant)
            rows.emplace_back(intOf(b, "SortOrder"), b.fieldByName(QStringLiteral("ID")).asLargeInt());
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& c) { return a.first < c.first; });
    std::vector<qint64> ids;
    for (const auto& r : rows)
        ids.push_back(r.second);
    return ids;
}

qint64 AddDroppedBlock(TProjectModel& m, const QString& text, int image, int droppedVariant)
{
    if (image < bkText || image > bkTextfile || text.isEmpty())
        return 0;
    MemTable& b = bericht(m);
    const int cur = m.CurrentVariant();
    if (text == QLatin1String(kInhaltsverzeichnis))
        for (b.first(); !b.eof(); b.next())
            if (intOf(b, "VarFilter") == cur && textOf(b, "Bezeichnung") == text)
                return 0;
    const int order = int(CompositionIds(m, cur).size());
    b.append();
    if (b.fieldByName(QStringLiteral("ID")).isNull())
        b.fieldByName(QStringLiteral("ID")).setAsInteger(m.GetNextID());
    const qint64 id = b.fieldByName(QStringLiteral("ID")).asLargeInt();
    b.fieldByName(QStringLiteral("Bezeichnung")).setAsString(text);
    b.fieldByName(QStringLiteral("Typ")).setAsInteger(image);
    b.fieldByName(QStringLiteral("Variante")).setAsInteger(image == bkVariante ? droppedVariant : cur);
    b.fieldByName(QStringLiteral("VarFilter")).setAsInteger(cur);
    b.fieldByName(QStringLiteral("SortOrder")).setAsInteger(order);
    b.post();
    m.SetModified(true);
    return id;
}

QString AddTextFileBlock(TProjectModel& m, const QString& path)
{
    const QFileInfo fi(path);
    const QString ext = fi.suffix().toLower();
    if (ext != QLatin1String("rtf") && ext != QLatin1String("txt"))
        return QStringLiteral("Nur Textfiles (*.txt) oder RTF-Dateien (*.rtf) sind zugelassen!");
    const QString full = fi.absoluteFilePath();
    if (!QFileInfo(full).isFile())
        return QStringLiteral("Textdatei existiert nicht!");
    m.SetModified(true);
    MemTable& b = bericht(m);
    const int cur = m.CurrentVariant();
    b.append();
    if (b.fieldByName(QStringLiteral("ID")).isNull())
        b.fieldByName(QStringLiteral("ID")).setAsInteger(m.GetNextID());
    b.fieldByName(QStringLiteral("Bezeichnung")).setAsString(fi.fileName());
    b.fieldByName(QStringLiteral("Filename")).setAsString(full);
    b.fieldByName(QStringLiteral("Typ")).setAsInteger(bkTextfile);
    b.fieldByName(QStringLiteral("Variante")).setAsInteger(cur);
    b.fieldByName(QStringLiteral("VarFilter")).setAsInteger(cur);
    return {};
}

void ClearReportBlocks(TProjectModel& m, int variant)
{
    MemTable& b = bericht(m);
    // in one step: a grid over the composition resets once, not once a row
    const int col = b.storeColumn(b.fieldIndex(QStringLiteral("VarFilter")));
    const wb::shell::RowLayout& layout = b.store().layout();
    b.deleteRows([&](const wb::shell::Row& r) {
        const qint64 v = layout.isNull(r.data(), col) ? 0 : layout.intAt(r.data(), col);
        return v == variant;
    });
    b.first();
    if (m.hooks.RefreshTable)
        m.hooks.RefreshTable(b);
}

namespace {

// L emptied and filled from bytes, sorted by SortOrder; refuses a stream that is no composition.
void readSelection(MemTable& l, const QByteArray& bytes, const QString& fileName, wb::LoadProgress* progress = nullptr)
{
    const QString head = QStringLiteral("Die Berichtauswahl \"%1\" kann nicht gelesen werden: ").arg(QFileInfo(fileName).fileName());
    l.emptyTable();
    auto drop = qScopeGuard([&l] { l.emptyTable(); }); // refused or cancelled
    wb::shell::CsvStreamReader reader(selFormat());
    reader.setProgress(progress, 0, 0.7);
    if (!reader.read(bytes, l)) {
        l.emptyTable();
        throw wb::EGUIException(head + reader.errorString());
    }
    // far beyond any report; the load stays within about a second
    constexpr int kMaxBlocks = 100000;
    if (l.recordCount() > kMaxBlocks) {
        l.emptyTable();
        throw wb::EGUIException(head + QStringLiteral("Sie enthält mehr als 100.000 Bausteine."));
    }
    wb::LoadTicker checking(progress, l.recordCount(), 0.7, 0.8);
    for (l.first(); !l.eof(); l.next()) {
        checking.at(l.recNo());
        const int typ = intOf(l, "Typ");
        if (l.fieldByName(QStringLiteral("Typ")).isNull() || typ < bkText || typ > bkTextfile
            || textOf(l, "Bezeichnung").isEmpty() || intOf(l, "Variante") < 0 || intOf(l, "Variante") >= kVariantCount
            || intOf(l, "VarFilter") < 0 || intOf(l, "VarFilter") >= kVariantCount) {
            const int row = l.recNo();
            l.emptyTable();
            throw wb::EGUIException(head + QStringLiteral("Zeile %1 ist kein gültiger Berichtbaustein.").arg(row));
        }
    }
    if (!l.indexNames().contains(QStringLiteral("BySortOrder")))
        l.addIndex(QStringLiteral("BySortOrder"), QStringLiteral("SortOrder"));
    l.setIndexName(QStringLiteral("BySortOrder"));
    drop.dismiss();
}

} // namespace

void SaveReportComposition(TProjectModel& m, const QString& fileName)
{
    MemTable& l = *m.Tables().LoadBerichtTabelle;
    readSelection(l, wb::shell::saveTableStream(bericht(m), selFormat()), fileName);
    l.first();
    while (!l.eof()) {
        if (intOf(l, "Typ") == bkVariante)
            l.deleteRecord();
        else
            l.next();
    }
    const QByteArray out = wb::shell::saveTableStream(l, selFormat());
    l.emptyTable();
    wb::SafeSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size() || !f.commitChecked())
        throw wb::EGUIException(QStringLiteral("Die Berichtauswahl \"%1\" kann nicht gespeichert werden: %2").arg(fileName, wb::failureReason(f)) + QLatin1Char('.') + wb::keptNote(fileName));
}

void LoadReportComposition(TProjectModel& m, const QString& fileName, int variant, wb::LoadProgress* progress)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw wb::EGUIException(QStringLiteral("Die Berichtauswahl \"%1\" kann nicht geöffnet werden.").arg(fileName));
    LoadReportCompositionData(m, f.readAll(), fileName, variant, progress);
}

void LoadReportCompositionData(TProjectModel& m, const QByteArray& bytes, const QString& fileName, int variant,
                               wb::LoadProgress* progress)
{
    MemTable& l = *m.Tables().LoadBerichtTabelle;
    MemTable& b = bericht(m);
    readSelection(l, bytes, fileName, progress); // a bad file leaves the composition as it was
    // Until the compositions are cleared only the loading table and the ID counter have changed:
    // a cancel empties the table and leaves the project's modified mark as it was.
    const bool wasModified = m.Modified();
    auto dropLoaded = qScopeGuard([&l, &m, wasModified] {
        l.emptyTable();
        m.SetModified(wasModified);
    });
    std::vector<int> cleared{m.CurrentVariant()};
    std::vector<quint64> order; // editing may move a row within equal sort keys
    for (l.first(); !l.eof(); l.next())
        order.push_back(l.bookmark());
    wb::LoadTicker numbering(progress, qint64(order.size()), 0.8, 1);
    qint64 done = 0;
    for (quint64 bm : order) {
        numbering.at(done++);
        l.gotoBookmark(bm);
        l.edit();
        l.fieldByName(QStringLiteral("ID")).setAsInteger(m.GetNextID());
        if (variant != 0) {
            l.fieldByName(QStringLiteral("Variante")).setAsInteger(variant);
            l.fieldByName(QStringLiteral("VarFilter")).setAsInteger(variant);
        } else {
            const int v = intOf(l, "Variante");
            if (v != 0 && !m.VExists(v)) {
                l.fieldByName(QStringLiteral("Variante")).setAsInteger(0);
                l.fieldByName(QStringLiteral("VarFilter")).setAsInteger(0);
            }
        }
        l.post();
        const int target = intOf(l, "VarFilter");
        if (std::find(cleared.begin(), cleared.end(), target) == cleared.end())
            cleared.push_back(target);
    }
    if (progress)
        progress->step(1); // the last chance to cancel
    if (variant > 0) {
        l.first();
        while (!l.eof()) {
            if (textOf(l, "Bezeichnung") == QLatin1String(kInhaltsverzeichnis))
                l.deleteRecord();
            else
                l.next();
        }
    }
    struct Finish {
        TProjectModel& m;
        ~Finish()
        {
            m.SetModified(true);
            if (m.hooks.RefreshTable)
                m.hooks.RefreshTable(*m.Tables().BerichtTabelle);
        }
    } finish{m};
    wb::shell::ScopedDetach guard(b.events().onNewRecord);
    // Every composition the file fills is replaced, not appended to.
    for (int v : cleared)
        ClearReportBlocks(m, v);
    const QByteArray rows = wb::shell::saveTableStream(l, selFormat());
    l.emptyTable();
    dropLoaded.dismiss();
    appendBytes(b, rows);
}

int movedPosition(int i, int s, int t)
{
    if (s < t) {
        if (i == s)
            return t;
        if (i > s && i <= t)
            return i - 1;
        return i;
    }
    if (t < s) {
        if (i == s)
            return t;
        if (i >= t && i < s)
            return i + 1;
        return i;
    }
    return i;
}

bool MoveGridRow(TProjectModel& m, int tag, const std::vector<qint64>& viewIds, int target)
{
    MemTable* table = nullptr;
    MemTable* base = nullptr;
    const int cur = m.CurrentVariant();
    if (tag == tagBericht) {
        table = m.Tables().CalcBerichtTabelle;
        base = m.Tables().BerichtTabelle;
    } else if (tag == tagFlaechen || tag == tagFenster || tag == tagWbruecken || tag == tagRaum || tag == tagAufbau
               || tag == tagFAufbau) {
        if (TPrjTables2* s = m.VariantTables(cur)) {
            table = s->calcView(tag);
            base = s->mainTable(tag);
        }
    }
    if (!table || !base || target < 0 || target >= int(viewIds.size()))
        return false;
    const auto it = std::find(viewIds.begin(), viewIds.end(), m.DraggedRowID.toLongLong());
    if (!m.DraggedRowID.isValid() || it == viewIds.end())
        return false;
    const int s = int(it - viewIds.begin());
    for (int i = 0; i < int(viewIds.size()); ++i) {
        if (!table->locate(QStringLiteral("ID"), viewIds[std::size_t(i)]))
            continue;
        table->edit();
        table->fieldByName(QStringLiteral("SortOrder")).setAsInteger(movedPosition(i, s, target));
        table->post();
    }
    m.SortSettings[std::size_t(cur)][std::size_t(tag)] = {QStringLiteral("SortOrder"), 1};
    m.SetModified(true);
    if (m.hooks.RefreshTable)
        m.hooks.RefreshTable(*base);
    return true;
}

std::vector<std::pair<QString, int>> ReportVariantChoices(TProjectModel& m, const TBlockCatalogues& cat,
                                                         const TBlockContext& ctx, const QString& block,
                                                         int ownVariant)
{
    TBausteinInfo info;
    const bool master = GetBausteinInfo(cat, ctx, block, info, 0, false);
    const bool variants = GetBausteinInfo(cat, ctx, block, info, 1, false);
    std::vector<std::pair<QString, int>> out;
    const auto add = [&](const QString& name) {
        try {
            out.emplace_back(name, m.VNrOf(name));
        } catch (const std::exception&) {
        }
    };
    for (int i = 0; i < m.VariantNames.size(); ++i)
        if (i == 0 ? master : variants)
            add(m.VariantNames[i]);
    if (master || variants)
        return out;
    for (const QString& name : m.VariantNames) {
        try {
            if (m.VNrOf(name) == ownVariant)
                return {{name, ownVariant}};
        } catch (const std::exception&) {
        }
    }
    return {{QString::number(ownVariant), ownVariant}};
}

QString defaultSelectionName(int level)
{
    return QStringLiteral("bervor%1.sel").arg(level);
}

QString defaultSelectionFile(const QString& configDir, const QString& resourceDir, int level)
{
    for (const QString& dir : {configDir, resourceDir}) {
        if (dir.isEmpty())
            continue;
        const QString f = QDir(dir).filePath(defaultSelectionName(level));
        if (QFileInfo(f).isFile())
            return f;
    }
    return {};
}

} // namespace wb::project
