#pragma once
// The cells a variant changed against the master data: which grid compares which table, and the
// decision per cell, with the records found through an ID index over the tables' rows (no cursor
// moves, no scans per cell).
#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>
#include <unordered_map>
#include <vector>

namespace wb::shell {
class MemTable;
class Row;
class RowStore;
} // namespace wb::shell
namespace wb::project {
class TPrjTables2;
}

namespace wb::window18599 {

// A grid whose changed cells are marked: its view, the table compared (a table of every variant
// set) and the field of its column with tag 1 (compared through the constructions' "UWert").
struct TMarkGrid18599 {
    const char* View;
    const char* Compared;
    const char* UColumnField; // "" when the grid has no such column
};
const std::vector<TMarkGrid18599>& markGrids18599();
const TMarkGrid18599* markGrid18599(const QString& view);

// The rows of a table by "ID", read from its store without moving a cursor. Built once; rebuild
// (a new index) after the rows changed.
class TIdIndex18599 {
public:
    explicit TIdIndex18599(wb::shell::MemTable& table);
    bool contains(qint64 id) const { return m_rows.contains(id); }
    bool hasField(const QString& field) const;
    // The stored value of field in the row of id (invalid when null or either is missing).
    QVariant value(qint64 id, const QString& field) const;
    // Whether field of id differs between this table and other (the same table of another
    // variant) by the marking rule, compared in their stored form; false when either lacks it.
    bool differs(qint64 id, const QString& field, const TIdIndex18599& other) const;

private:
    wb::shell::RowStore* m_store;
    QHash<qint64, const wb::shell::Row*> m_rows;
};

class TCellMarks18599 {
public:
    // Whether the cell of field (uColumn: the column with tag 1) of the record with id is drawn in
    // the marking colour: only in a variant (variantNr > 0), against the master data's table of
    // the same name. A record the master data lacks and a column without a field are marked in
    // every cell; a float differs above 0.00001, any other value at any difference.
    bool Marked(int variantNr, wb::project::TPrjTables2* variant, wb::project::TPrjTables2* master,
                const TMarkGrid18599& grid, qint64 id, const QString& field, bool uColumn);
    // Drops the indexes (the rows changed).
    void Reset()
    {
        m_sets.clear();
        m_indexes.clear();
    }

private:
    // The indexes of one grid's comparison (master, variant, their constructions).
    struct Set {
        const TMarkGrid18599* grid;
        wb::project::TPrjTables2 *variant, *master;
        TIdIndex18599 *m, *v, *mc, *vc;
    };
    const Set* set(const TMarkGrid18599& grid, wb::project::TPrjTables2* variant, wb::project::TPrjTables2* master);
    TIdIndex18599* index(wb::shell::MemTable* table);
    std::vector<Set> m_sets;
    std::unordered_map<wb::shell::MemTable*, std::unique_ptr<TIdIndex18599>> m_indexes;
};

// The window grid's "Uw" of a record using the standard Uw: the "Uw" of the window construction
// its "AufbauID" names with two decimals; empty when there is none.
QString StandardUwText18599(const TIdIndex18599& constructions, const QVariant& aufbauId);

// Whether two stored values differ by the marking rule.
bool markValuesDiffer18599(const QVariant& a, const QVariant& b);

} // namespace wb::window18599
