/*
 * Decides whether a grid cell of a variant is marked because its value departs from the master
 * data. Marked asks set() for the pair of indexes belonging to grid, variant and master. set() in
 * turn gets them from index(), which builds one ID index per table on first use, and the
 * comparison then reads the stored cells directly. The indexes hold raw row pointers and the sets
 * hold raw index pointers, so Reset has to run after rows change and before the next Marked.
 */
#include "window18599/model/CellMarks18599.h"

#include "project/model/PrjTables.h"
#include "shell/data/MemTable.h"
#include "shell/data/ValueCodec.h"

#include <QLocale>

#include <cmath>

namespace wb::window18599 {

using wb::shell::MemTable;

// set() recognises a grid by the address of its entry here, so callers should pass these entries
// and not copies of them.
const std::vector<TMarkGrid18599>& markGrids18599()
{
    static const std::vector<TMarkGrid18599> rows = {
        {"gridFlaechenDBTableView1", "CalcFlaechenTabelle", "AufbauID"},
        {"cxGridAufbauDBBandedTableView1", "CalcAufbauTabelle", ""},
        {"GridFensterDBTableView1", "CalcFensterTabelle", ""},
        {"cxGridFAufbauDBBandedTableView1", "CalcFAufbauTabelle", ""},
        {"GridWBDBTableView1", "CalcWBrueckenTabelle", ""},
        {"GridRaumDBTableView1", "CalcRaumTabelle", ""},
    };
    return rows;
}

// The match is exact and case-sensitive; a view that is not listed gives nullptr, meaning its
// cells are not compared.
const TMarkGrid18599* markGrid18599(const QString& view)
{
    for (const TMarkGrid18599& g : markGrids18599())
        if (view == QLatin1String(g.View))
            return &g;
    return nullptr;
}

// Without a stored "ID" column the index stays empty. An empty master index makes Marked treat
// each record as added in the variant.
TIdIndex18599::TIdIndex18599(MemTable& table) : m_store(&table.store())
{
    const int idCol = m_store->schema().indexOf(QStringLiteral("ID"));
    if (idCol < 0 || !m_store->layout().stored(idCol))
        return;
    const wb::shell::RowLayout& lay = m_store->layout();
    m_rows.reserve(qsizetype(m_store->rowCount()));
    for (const wb::shell::Row* r : m_store->rows())
        if (!lay.isNull(r->data(), idCol))
            m_rows.insert(lay.intAt(r->data(), idCol), r); // the first row of an ID wins
}

bool TIdIndex18599::hasField(const QString& field) const
{
    const int f = m_store->schema().indexOf(field);
    return f >= 0 && m_store->layout().stored(f);
}

QVariant TIdIndex18599::value(qint64 id, const QString& field) const
{
    const auto it = m_rows.constFind(id);
    const int f = m_store->schema().indexOf(field);
    if (it == m_rows.constEnd() || f < 0 || !m_store->layout().stored(f))
        return {};
    wb::shell::Cell c;
    m_store->layout().readCell((*it)->data(), f, c);
    return wb::shell::variantFromCell(m_store->schema().field(f).type, c);
}

// A Uw of 1.3 becomes "1,30". An unknown construction and a null Uw both arrive as an invalid
// value and give an empty text.
QString StandardUwText18599(const TIdIndex18599& constructions, const QVariant& aufbauId)
{
    if (!aufbauId.isValid() || aufbauId.isNull())
        return {};
    const QVariant uw = constructions.value(aufbauId.toLongLong(), QStringLiteral("Uw"));
    // two decimals with the program's German separator
    return uw.isValid() ? QLocale(QLocale::German).toString(uw.toDouble(), 'f', 2) : QString();
}

bool TIdIndex18599::differs(qint64 id, const QString& field, const TIdIndex18599& other) const
{
    const auto a = m_rows.constFind(id), b = other.m_rows.constFind(id);
    const int fa = m_store->schema().indexOf(field), fb = other.m_store->schema().indexOf(field);
    if (fa < 0 || fb < 0 || !m_store->layout().stored(fa) || !other.m_store->layout().stored(fb))
        return false;
    const wb::shell::RowLayout &la = m_store->layout(), &lb = other.m_store->layout();
    // A missing row counts as null. The end test comes first because the iterator must not be
    // dereferenced without a row.
    const bool an = a == m_rows.constEnd() || la.isNull((*a)->data(), fa);
    const bool bn = b == other.m_rows.constEnd() || lb.isNull((*b)->data(), fb);
    if (an || bn)
        return an != bn;
    const wb::shell::FieldType t = la.type(fa);
    // The typed reads below need one type on both sides; with mixed types the variant comparison
    // decides instead.
    if (t != lb.type(fb))
        return markValuesDiffer18599(value(id, field), other.value(id, field));
    switch (t) {
    case wb::shell::FieldType::Float: return std::fabs(la.floatAt((*a)->data(), fa) - lb.floatAt((*b)->data(), fb)) > 0.00001;
    case wb::shell::FieldType::String:
    case wb::shell::FieldType::Memo:
    case wb::shell::FieldType::Blob: return la.bytesAt((*a)->data(), fa) != lb.bytesAt((*b)->data(), fb);
    default: return la.intAt((*a)->data(), fa) != lb.intAt((*b)->data(), fb);
    }
}

bool markValuesDiffer18599(const QVariant& a, const QVariant& b)
{
    const bool an = !a.isValid() || a.isNull(), bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an != bn;
    // One floating-point side is enough for the tolerance, so an integer 2 and a double 2.0 count
    // as equal.
    if (a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double)
        return std::fabs(a.toDouble() - b.toDouble()) > 0.00001;
    return a != b;
}

// A null result is not cached here, but the Set that receives it keeps it. A table opened later
// therefore takes part only after Reset.
TIdIndex18599* TCellMarks18599::index(MemTable* table)
{
    if (!table || !table->active())
        return nullptr;
    // The map owns each index through a unique_ptr, so the raw pointers in the sets survive a
    // rehash.
    auto& slot = m_indexes[table];
    if (!slot)
        slot = std::make_unique<TIdIndex18599>(*table);
    return slot.get();
}

// The returned pointer leads into m_sets and is valid only until the next set is added or Reset
// runs.
const TCellMarks18599::Set* TCellMarks18599::set(const TMarkGrid18599& grid, wb::project::TPrjTables2* variant,
                                                  wb::project::TPrjTables2* master)
{
    for (const Set& s : m_sets)
        if (s.grid == &grid && s.variant == variant && s.master == master)
            return &s;
    const QString compared = QString::fromLatin1(grid.Compared);
    Set s{&grid, variant, master, index(master->table(compared)), index(variant->table(compared)), nullptr, nullptr};
    if (*grid.UColumnField) {
        s.mc = index(master->CalcAufbauTabelle);
        s.vc = index(variant->CalcAufbauTabelle);
    }
    m_sets.push_back(s);
    return &m_sets.back();
}

bool TCellMarks18599::Marked(int variantNr, wb::project::TPrjTables2* variant, wb::project::TPrjTables2* master,
                             const TMarkGrid18599& grid, qint64 id, const QString& field, bool uColumn)
{
    // set() dereferences both table sets, so this test has to precede it.
    if (variantNr <= 0 || !variant || !master)
        return false;
    const Set& s = *set(grid, variant, master);
    if (!s.m || !s.v)
        return false;
    if (field.isEmpty() || !s.m->contains(id))
        return true; // a record added in the variant
    if (s.m->differs(id, field, *s.v))
        return true;
    // Example: AufbauID is 7 on both sides, but construction 7 has UWert 0.24 in the master and
    // 0.20 in the variant. The ID comparison finds nothing, yet the cell is marked.
    if (!uColumn || !s.mc || !s.vc)
        return false;
    // the same construction ID may carry another U-value in the variant
    const QString uField = QString::fromLatin1(grid.UColumnField);
    const QVariant ma = s.m->value(id, uField), va = s.v->value(id, uField);
    if (!ma.isValid() || !va.isValid())
        return false;
    const QVariant mu = s.mc->value(ma.toLongLong(), QStringLiteral("UWert"));
    const QVariant vu = s.vc->value(va.toLongLong(), QStringLiteral("UWert"));
    if (!mu.isValid() || !vu.isValid())
        return false;
    return std::fabs(mu.toDouble() - vu.toDouble()) > 0.00001;
}

} // namespace wb::window18599
