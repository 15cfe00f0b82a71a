#include "project/model/VariantCommands.h"

#include "project/model/ProjectModel.h"
#include "shell/base/Exceptions.h"
#include "shell/dataext/TableCopy.h"

namespace wb::project {

using namespace wb::shell;

namespace {

const QString kNone = QStringLiteral("(keine)");
const QString kLimit = QStringLiteral("Es können max. 29 Varianten definiert werden!");

// The number of a variant name, -1 when the name is none.
int numberOf(const TProjectModel& m, const QString& name)
{
    if (!m.VariantNames.contains(name, Qt::CaseInsensitive))
        return -1;
    try {
        return m.VNrOf(name);
    } catch (const std::exception&) {
        return -1;
    }
}

MemTable& variantRow(TProjectModel& m, int nr)
{
    MemTable& v = *m.Tables().VariantenTabelle;
    if (!v.locate(QStringLiteral("Nr"), nr))
        throw EInternException(QStringLiteral("Interner Fehler! Die Variante %1 hat keinen Datensatz.").arg(nr));
    return v;
}

// Removes what a half-made variant left (entry, tables, report rows).
void removeVariant(TProjectModel& m, int nr)
{
    try {
        if (m.VExists(nr))
            m.DeleteVariantData(nr);
    } catch (const std::exception&) {
    }
}

void clearPrintFlags(MemTable& t)
{
    const int f = t.fieldIndex(QStringLiteral("Drucken"));
    if (f < 0)
        return;
    for (t.first(); !t.eof(); t.next())
        if (t.value(f).toBool()) {
            t.edit();
            t.setValue(f, false);
            t.post();
        }
}

} // namespace

int FindFreeVarNr(const TProjectModel& m)
{
    for (int n = 1; n < kVariantCount; ++n)
        if (!m.VExists(n))
            return n;
    throw EInternException(QStringLiteral("Fehler bei Suche nach neuer Var-Nr."));
}

void CheckVariantLimit(const TProjectModel& m)
{
    if (m.VariantNames.size() >= kVariantCount)
        throw EGUIException(kLimit);
}

int NewVariant(TProjectModel& m, const TNewVariantAnswer& a)
{
    CheckVariantLimit(m);
    if (a.Basis < 0)
        throw EInternException(QStringLiteral("Interner Fehler!\r\n(ProjektIni)"));
    m.CheckVariantName(a.Name);
    const int nr = FindFreeVarNr(m);
    try {
        if (m.AddVariantEntry(a.Name, a.ReportName) != nr)
            throw EInternException(QStringLiteral("Fehler bei Suche nach neuer Var-Nr."));
        m.PostAllTables();
        m.NewVariantRecord(a.Basis, nr);
        MemTable& v = variantRow(m, nr);
        v.edit();
        v.fieldByName(QStringLiteral("KBesch1")).setAsString(a.Kurz1);
        v.fieldByName(QStringLiteral("KBesch2")).setAsString(a.Kurz2);
        v.post();
        TPrjTables2& s = *m.VariantTables(nr);
        clearPrintFlags(*s.CalcAufbauTabelle);
        clearPrintFlags(*s.CalcFAufbauTabelle);
        for (MemTable* t : {s.AufbauTabelle, s.FAufbauTabelle})
            s.changeLog(*t).checkPoint();
    } catch (const std::exception&) {
        removeVariant(m, nr);
        throw EGUIException(QStringLiteral("Fehler beim Erstellen der Variante."));
    }
    m.SetModified(true);
    return nr;
}

void DeleteVariant(TProjectModel& m, int nr)
{
    if (nr == 0)
        throw EGUIException(QStringLiteral("Die Stammdaten können nicht gelöscht werden!"));
    if (!m.VExists(nr))
        return;
    const QString name = m.VariantNames.value(m.VIndexOf(nr));
    MemTable& v = variantRow(m, nr);
    v.edit();
    for (int f = 0; f < v.fieldCount(); ++f)
        if (v.fieldDef(f).name != QLatin1String("Nr") && v.fieldDef(f).kind == FieldKind::Data && !v.fieldDef(f).readOnly)
            v.setValue(f, QVariant());
    v.post();
    m.SetModified(true);
    m.DeleteVariantData(nr);
    // a later variant of that name must not inherit the recommendation
    MemTable& p = *m.Tables().ProjektTabelle;
    bool edited = false;
    for (const char* f : {"VTipp1", "VTipp2", "VTippA", "VTippB", "VTippC", "VTippD", "VTippE"}) {
        Field field = p.fieldByName(QString::fromLatin1(f));
        if (field.asString().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (!edited)
            TProjectModel::EnsureEditMode(p);
        edited = true;
        field.setAsString(kNone);
    }
    if (edited)
        p.post();
}

int CombineVariants(TProjectModel& m, const TCombineAnswer& a)
{
    if (m.VariantNames.size() < 3)
        throw EGUIException(QStringLiteral("Es sind noch keine Varianten zum Kombinieren vorhanden."));
    m.PostAllTables();
    CheckVariantLimit(m);
    if (a.Ticked.isEmpty() && a.Services <= 0)
        return -1;
    m.CheckVariantName(a.Name);
    const int nr = FindFreeVarNr(m);
    qint64 mask = 0;
    try {
        m.AddVariantEntry(a.Name, a.ReportName);
        m.NewVariantRecord(0, nr);
        TPrjTables2& s = *m.VariantTables(nr);
        if (a.Services > 0) {
            TPrjTables2* from = m.VariantTables(a.Services);
            if (!from)
                throw EInternException(QStringLiteral("Die Tabellen der Variante %1 fehlen.").arg(a.Services));
            s.EnergieTabelle->emptyTable();
            copyRecords(*from->EnergieTabelle, *s.EnergieTabelle);
            s.changeLog(*s.EnergieTabelle).checkPoint();
            mask |= qint64(1) << a.Services;
        }
        if (a.PV > 0)
            m.CopyVariantRecord(a.PV, nr);
    } catch (const std::exception& e) {
        removeVariant(m, nr);
        throw EInternException(QStringLiteral("Schwerer Fehler beim Erzeugen der Variante.\r\n") + QString::fromUtf8(e.what()));
    }
    try {
        TPrjTables2& s = *m.VariantTables(nr);
        for (const QString& name : m.VariantNames) {
            const int c = numberOf(m, name);
            if (c <= 0 || !a.Ticked.contains(c))
                continue;
            mask |= qint64(1) << c;
            // the zones are merged over all of them, the pseudo-zones too (as the sources are read)
            // the non-residential kind adds its rooms and lighting areas before the zones
            for (int tag : {tagFlaechen, tagAufbau, tagFenster, tagFAufbau, tagWbruecken, tagRaum, tagRoom,
                            tagBeleuchtung, tagZonen}) {
                if ((tag == tagRoom || tag == tagBeleuchtung) && m.ProjectKind != 2)
                    continue;
                if (MemTable* t = tag == tagZonen ? s.ZonenLookup2 : s.mainTable(tag))
                    m.CheckVariantCombination(c, *t);
            }
            // the merge leaves no events on the tables of a variant not shown
            if (m.hooks.SetTableEvents)
                for (MemTable* t : s.mainTables())
                    m.hooks.SetTableEvents(*t, false);
        }
        MemTable& v = variantRow(m, nr);
        v.edit();
        v.fieldByName(QStringLiteral("KombiBit")).setAsInteger(mask);
        v.post();
        for (MemTable* t : s.mainTables())
            s.changeLog(*t).checkPoint();
    } catch (const EGUIException& e) {
        removeVariant(m, nr);
        throw EGUIException(QStringLiteral("Fehler beim Kombinieren der Variante.\r\n") + e.message());
    } catch (const std::exception& e) {
        removeVariant(m, nr);
        throw EGUIException(QStringLiteral("Fehler beim Kombinieren der Variante.\r\n") + QString::fromUtf8(e.what()));
    }
    m.SetModified(true);
    return nr;
}

void ApplyVariantTipps(TProjectModel& m, const std::array<QString, 7>& texts, int sender)
{
    MemTable& p = *m.Tables().ProjektTabelle;
    TProjectModel::EnsureEditMode(p);
    p.fieldByName(QStringLiteral("VTipp1")).setAsString(texts[0]);
    p.fieldByName(QStringLiteral("VTipp2")).setAsString(texts[1]);
    auto maskOf = [&](const QString& name) -> qint64 {
        const int nr = numberOf(m, name);
        if (nr < 0)
            return 0;
        const QVariant k = m.Tables().VariantenLookup->lookup(QStringLiteral("Nr"), {nr}, QStringLiteral("KombiBit"));
        return k.isValid() ? k.toLongLong() : 0;
    };
    const qint64 mask1 = maskOf(texts[0]), mask2 = maskOf(texts[1]);
    static const char kLetters[] = "ABCDE";
    for (int i = 0; i < 5; ++i) {
        if (sender != 2 + i && sender != 0 && sender != 1)
            continue;
        const QString letter = QString(QChar::fromLatin1(kLetters[i]));
        const QString& text = texts[std::size_t(2 + i)];
        p.fieldByName(QStringLiteral("VTipp") + letter).setAsString(text);
        const int nr = numberOf(m, text);
        if (nr < 0)
            continue;
        const qint64 b = qint64(1) << nr;
        p.fieldByName(QStringLiteral("Kombi1") + letter).setAsBoolean((mask1 & b) != 0);
        p.fieldByName(QStringLiteral("Kombi2") + letter).setAsBoolean((mask2 & b) != 0);
    }
    p.post();
}

} // namespace wb::project
