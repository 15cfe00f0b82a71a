#pragma once
// Row storage shared by every cursor over one table.
//
// A row is one compact byte block laid out by RowLayout: a null bitmap, fixed-width slots
// (int16 2, int32/autoinc/date/time 4, int64/float/datetime 8, bool 1 byte) and, for strings,
// memos and blobs, a 4-byte end offset into the variable part that holds the UTF-8 text or the
// bytes. Calculated fields have no slot. Rows are never changed in place: an update swaps in a
// new block, so the former block can be kept (a change log) before it is freed.
//
// RowStore owns the rows in their natural (insertion) order and tells its observers (cursors of
// the table and of attached views, a change log, a persistent backend) about every insert,
// update, delete and clear. An observer may refuse a change by throwing before it is applied
// (rowInserting/rowUpdating/rowDeleting); the *ed notifications follow once it is applied.
#include "shell/data/Schema.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace wb::shell {

// A typed value in its storage form (edit buffers, keys, stream readers).
// Integers, Booleans (0/1), dates (Julian day), times (ms of day) and date-times
// (Julian day * 86400000 + ms of day) use i; floats use d; strings (UTF-8), memos and blobs use b.
struct Cell {
    bool null = true;
    qint64 i = 0;
    double d = 0;
    QByteArray b;
    void clear() { null = true; i = 0; d = 0; b.clear(); }
};

// Where each field of a row block lives; built once per store from its schema. Reads never decode
// more than the asked field.
class RowLayout {
public:
    explicit RowLayout(const Schema& schema);
    int fieldCount() const { return int(m_slots.size()); }
    bool stored(int f) const { return m_slots[f].offset >= 0; }
    FieldType type(int f) const { return m_slots[f].type; }
    int fixedSize() const { return m_fixedSize; }

    // Accessors on a row block.
    bool isNull(const uint8_t* row, int f) const
    {
        const int s = m_slots[f].storedIndex;
        return !(row[s >> 3] & (1u << (s & 7)));
    }
    qint64 intAt(const uint8_t* row, int f) const;
    double floatAt(const uint8_t* row, int f) const
    {
        double d;
        std::memcpy(&d, row + m_slots[f].offset, 8);
        return d;
    }
    QByteArrayView bytesAt(const uint8_t* row, int f) const;
    void readCell(const uint8_t* row, int f, Cell& out) const;

    // Builds a block from cells (one per field; cells of calculated fields are ignored).
    std::size_t encodedSize(const std::vector<Cell>& cells) const;
    void encode(const std::vector<Cell>& cells, uint8_t* out) const;

private:
    struct Slot {
        FieldType type;
        int offset = -1;     // in the block, -1 for calculated fields
        int storedIndex = 0; // bit in the null map
        int varIndex = -1;   // order among variable fields
        int prevVarOffset = -1; // slot offset of the previous variable field, -1 for the first
    };
    std::vector<Slot> m_slots;
    int m_fixedSize = 0;
    int m_varCount = 0;
};

// One row: stable identity for cursors, bookmarks and indexes; its block may be replaced.
class Row {
public:
    Row(uint8_t* data, uint32_t size, quint64 serial) : m_data(data), m_size(size), m_serial(serial) {}
    ~Row() { std::free(m_data); }
    Row(const Row&) = delete;
    Row& operator=(const Row&) = delete;
    const uint8_t* data() const { return m_data; }
    uint32_t size() const { return m_size; }
    quint64 serial() const { return m_serial; }

private:
    friend class RowStore;
    uint8_t* m_data;
    uint32_t m_size;
    quint64 m_serial;
};

// A detached row block, e.g. the former state of an updated row.
struct RowBlock {
    std::unique_ptr<uint8_t, void (*)(void*)> data{nullptr, std::free};
    uint32_t size = 0;
};

class RowStore;

// Told about every change of a store, in the order the changes happen (see the file comment).
class RowObserver {
public:
    virtual ~RowObserver() = default;
    // Before a change: throw to refuse it.
    virtual void rowInserting(RowStore&, const uint8_t* /*data*/) {}
    virtual void rowUpdating(RowStore&, const Row&, const uint8_t* /*newData*/) {}
    virtual void rowDeleting(RowStore&, const Row&) {}
    // After a change; source is the observer that made it (nullptr for none).
    virtual void rowInserted(RowStore&, Row*, const void* /*source*/) {}
    // oldBlock is the former state; an observer may take it (move it out) to keep it.
    virtual void rowUpdated(RowStore&, Row*, RowBlock& /*oldBlock*/, const void* /*source*/) {}
    virtual void rowDeleted(RowStore&, Row*, const void* /*source*/) {} // row freed afterwards
    // Many rows deleted in one change (removeRows); by default one rowDeleted each.
    virtual void rowsDeleted(RowStore& store, const std::vector<Row*>& rows, const void* source)
    {
        for (Row* r : rows)
            rowDeleted(store, r, source);
    }
    virtual void storeCleared(RowStore&, const void* /*source*/) {}
    virtual void bulkLoaded(RowStore&, const void* /*source*/) {}
};

// The rows of one table in natural order, shared by every cursor over it; all changes pass here.
class RowStore {
public:
    explicit RowStore(const Schema& schema);
    ~RowStore();
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    const Schema& schema() const { return m_schema; }
    const RowLayout& layout() const { return m_layout; }
    const std::vector<Row*>& rows() const { return m_rows; }
    std::size_t rowCount() const { return m_rows.size(); }

    // Inserts before `before` (nullptr appends); returns the new row.
    Row* insert(const std::vector<Cell>& cells, Row* before, const void* source);
    void update(Row* row, const std::vector<Cell>& cells, const void* source);
    void remove(Row* row, const void* source);
    // Removes rows of this store (each once) in one pass; observers get one rowsDeleted.
    void removeRows(const std::vector<Row*>& rows, const void* source);
    void clear(const void* source);
    // Appends many rows at once (stream loading); observers get one bulkLoaded.
    void appendBulk(std::vector<std::unique_ptr<Row>>& rows, const void* source);
    std::unique_ptr<Row> makeRow(const std::vector<Cell>& cells);

    qint64 nextAutoInc() { return m_autoInc++; }
    void noteAutoInc(qint64 used) { if (used >= m_autoInc) m_autoInc = used + 1; }

    void addObserver(RowObserver* o);
    void removeObserver(RowObserver* o);

private:
    Schema m_schema;
    RowLayout m_layout;
    std::vector<Row*> m_rows;
    std::vector<RowObserver*> m_observers;
    quint64 m_serial = 1;
    qint64 m_autoInc = 1;
};

} // namespace wb::shell
