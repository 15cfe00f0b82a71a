#pragma once
// MemTable: a cursor with its own state, current index, key range, filter, fields and events over
// the rows of a RowStore.
//
// Contract:
// - States: Inactive (closed), Browse, Edit, Insert; CalcFields while OnCalcFields runs.
//   edit/insert/append/post/cancel/deleteRecord return false when a Before* handler (or
//   OnNewRecord) called abortOperation(); the table is then as before the call. Faults (required
//   field empty at post, value out of range at assignment, wrong state, unknown field) throw
//   EDatabaseError whose message names the field; after a refused post the row stays in edit.
// - Navigating or opening another row while editing posts the edit first.
// - Rows appear in the order of the current index (natural insertion order without one), limited
//   by the key range of the current index and by the filter when filtered() is on. After post the
//   cursor stays on the posted row, wherever the index moved it.
// - Field values: null is distinct from 0; reading null as a number gives 0, as text "".
//   An empty text or blob is null. Texts longer than the field's size are cut to it.
// - Calculated fields are computed on demand by OnCalcFields and never stored; internally
//   calculated fields are computed by OnCalcFields when a row is posted and stored with the row.
// - Events are plain members of events() and a field's onChange(); they may be reassigned at any
//   time; ScopedDetach empties a handler for a scope and restores it afterwards.
// - The rows live in a RowStore shared through store(); every change goes through the store, which
//   tells all its observers, so cursors attached to the same store (views) see each change.
#include "shell/data/DatabaseError.h"
#include "shell/data/Filter.h"
#include "shell/data/RowStore.h"
#include "shell/data/Schema.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariant>
#include <functional>
#include <memory>
#include <utility>

namespace wb::shell {

class MemTable;
class Field;

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields };

using DataSetEvent = std::function<void(MemTable&)>;
using FieldEvent = std::function<void(Field&)>;

// What a cursor tells its listeners: after each of these, whether or not a handler is assigned.
enum class DataSetNotice { Open, Close, Scroll, Insert, Edit, Post, Cancel, Delete };

// Writes what bound controls hold but have not yet assigned into the record, before it is posted.
class RecordUpdater {
public:
    virtual ~RecordUpdater() = default;
    virtual void updateRecord(MemTable& table) = 0;
};

// Follows a cursor without taking its event slots (bound controls, master-detail links).
class DataSetListener {
public:
    virtual ~DataSetListener() = default;
    virtual void dataSetNotify(MemTable& table, DataSetNotice notice) = 0;
    // A field of the record being edited or inserted took a value (after its change handler).
    virtual void fieldChanged(MemTable& /*table*/, int /*field*/) {}
};

// The dataset events of one cursor; an empty slot does nothing.
struct DataSetEvents {
    DataSetEvent beforeOpen, afterOpen;
    DataSetEvent beforeInsert, afterInsert;
    DataSetEvent beforeEdit, afterEdit;
    DataSetEvent beforePost, afterPost;
    DataSetEvent beforeCancel, afterCancel;
    DataSetEvent beforeDelete, afterDelete;
    DataSetEvent beforeScroll, afterScroll;
    DataSetEvent onNewRecord;
    DataSetEvent onCalcFields;
};

// Empties a handler slot for its lifetime and puts the former handler back afterwards, also when
// an exception leaves the scope: ScopedDetach guard(table.fieldByName("X").onChange());
template <class Handler>
class ScopedDetach {
public:
    explicit ScopedDetach(Handler& slot) : m_slot(slot), m_saved(std::exchange(slot, Handler{})) {}
    ~ScopedDetach() { m_slot = std::move(m_saved); }
    ScopedDetach(const ScopedDetach&) = delete;
    ScopedDetach& operator=(const ScopedDetach&) = delete;

private:
    Handler& m_slot;
    Handler m_saved;
};

// Locate matching: exact by default.
struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false; // texts match when they begin with the given value
};

// A field of the current row of a table (a light handle: table and field number).
class Field {
public:
    Field() = default;
    Field(MemTable* table, int index) : m_table(table), m_index(index) {}
    bool isValid() const { return m_table && m_index >= 0; }
    int index() const { return m_index; }
    MemTable& table() const { return *m_table; }
    const FieldDef& def() const;
    const QString& name() const { return def().name; }
    FieldType type() const { return def().type; }

    bool isNull() const;
    QVariant value() const;
    QString asString() const;
    qint64 asLargeInt() const;
    int asInteger() const { return int(asLargeInt()); }
    double asFloat() const;
    bool asBoolean() const;
    QDate asDate() const;
    QTime asTime() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;

    void setValue(const QVariant& v);
    void setAsString(const QString& v) { setValue(QVariant(v)); }
    void setAsInteger(qint64 v);
    void setAsFloat(double v);
    void setAsBoolean(bool v);
    void setAsDate(const QDate& v) { setValue(QVariant(v)); }
    void setAsTime(const QTime& v) { setValue(QVariant(v)); }
    void setAsDateTime(const QDateTime& v) { setValue(QVariant(v)); }
    void setAsBytes(const QByteArray& v) { setValue(QVariant(v)); }
    void clear() { setValue(QVariant()); }

    bool required() const { return def().required; }
    void setRequired(bool on);
    void setReadOnly(bool on);
    void setDefaultValue(const QVariant& v);
    FieldEvent& onChange();

private:
    MemTable* m_table = nullptr;
    int m_index = -1;
};

class MemTable : private RowObserver {
public:
    // A table with storage of its own.
    explicit MemTable(const Schema& schema);
    // A cursor over the rows of master (a view): its own fields (a subset of the table's, by name,
    // with their own defaults and flags), index, key range, filter, state and events. Changes
    // through either are seen by both at once. Throws EDatabaseError for a field the table lacks.
    MemTable(MemTable& master, const Schema& fields);
    // A table from the shipped schema catalogue (table or view definition by name).
    static std::unique_ptr<MemTable> create(const QString& name);
    ~MemTable() override;
    MemTable(const MemTable&) = delete;
    MemTable& operator=(const MemTable&) = delete;

    const QString& name() const { return m_name; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // This cursor's fields (for a table with storage of its own the stored definition).
    const Schema& schema() const { return m_schema; }
    // The stored field behind field f of this cursor (in store().schema()).
    int storeColumn(int f) const { return m_col[std::size_t(f)]; }
    RowStore& store() { return *m_store; }
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool on) { m_readOnly = on; }
    bool autoCalcFields() const { return m_autoCalcFields; }
    void setAutoCalcFields(bool on) { m_autoCalcFields = on; }
    bool saveFiltered() const { return m_saveFiltered; }
    void setSaveFiltered(bool on) { m_saveFiltered = on; }

    // Fields (this cursor's definitions: required, default, range may differ from other cursors).
    int fieldCount() const { return int(m_fields.size()); }
    Field field(int i) { return Field(this, i); }
    Field fieldByName(const QString& name);  // throws EDatabaseError naming the field
    Field findField(const QString& name);    // invalid Field when missing
    int fieldIndex(const QString& name) const { return m_schema.indexOf(name); }
    const FieldDef& fieldDef(int i) const { return m_fields[std::size_t(i)].def; }
    FieldDef& fieldDef(int i) { return m_fields[std::size_t(i)].def; }
    FieldEvent& onChange(int i) { return m_fields[std::size_t(i)].onChange; }

    // Lifecycle.
    void open();
    void close();  // discards an edit; a table that owns its rows is emptied
    bool active() const { return m_state != DataSetState::Inactive; }
    DataSetState state() const { return m_state; }
    // A record is being changed (Edit or Insert).
    bool editing() const { return m_state == DataSetState::Edit || m_state == DataSetState::Insert; }
    void emptyTable();

    // Navigation over the visible rows.
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    int recordCount();
    bool isEmpty() { return recordCount() == 0; }
    int recNo();  // 1-based position of the current row, 0 when none
    void setRecNo(int n);
    quint64 bookmark();   // identity of the current row, 0 when none
    bool gotoBookmark(quint64 bm);

    // Editing.
    bool edit();
    bool insert();
    bool append();
    bool post();
    bool cancel();
    bool deleteRecord();
    // Deletes every row the cursor shows for which match is true, in one change of the store:
    // a grid over the table resets once, not once a row. No delete events fire (the caller tells
    // what changed); an edit is cancelled first. Returns the number of rows deleted.
    int deleteRows(const std::function<bool(const Row&)>& match);

    QVariant value(int f);
    void setValue(int f, const QVariant& v);

    // Searching (in the visible rows, in the current order).
    bool locate(const QString& fields, const QVariantList& values, LocateOptions options = {});
    bool locate(const QString& field, const QVariant& value, LocateOptions options = {})
    {
        return locate(field, QVariantList{value}, options);
    }
    // Values of resultFields ("A;B" gives a QVariantList) of the first row matching; the cursor
    // does not move. Invalid QVariant when no row matches.
    QVariant lookup(const QString& keyFields, const QVariantList& keyValues, const QString& resultFields);
    // On the current index: the first row whose key is >= values (fewer values than index fields
    // compare a leading part); the last row when every key is smaller. Throws without an index.
    bool findNearest(const QVariantList& values);

    // Indexes: named, over "A;B;C", ascending or descending, optionally ignoring case; texts use the
    // German collation.
    void addIndex(const QString& name, const QString& fields, IndexOptions options = {});
    void deleteIndex(const QString& name);
    QStringList indexNames() const;
    void setIndexName(const QString& name);  // "" = natural order; cancels the key range
    QString indexName() const { return m_index.name; }
    QString indexFieldNames() const { return m_index.fields; }

    // Key range on the current index (bounds inclusive; fewer values than index fields bound a
    // leading part; an empty list leaves that side open).
    void setRange(const QVariantList& start, const QVariantList& end);
    void cancelRange();
    bool rangeActive() const { return m_rangeActive; }

    // Expression filter (see FilterExpression), honoured while filtered() is on.
    void setFilter(const QString& text);
    QString filter() const { return m_filterText; }
    void setFiltered(bool on);
    bool filtered() const { return m_filtered; }
    void setFilterCaseInsensitive(bool on);

    DataSetEvents& events() { return m_events; }
    // A listener must leave (removeListener) before it or the table goes.
    void addListener(DataSetListener* l);
    void removeListener(DataSetListener* l);
    // Asked first by every post; an updater must leave before it or the table goes.
    void addUpdater(RecordUpdater* u);
    void removeUpdater(RecordUpdater* u);

    // Rows in the current order: all of them, or only those the cursor shows (range and filter).
    const std::vector<Row*>& orderedRows();
    const std::vector<Row*>& visibleRows();
    // The row under the cursor (nullptr when none); the edit buffer while editing.
    Row* currentRow();
    // Appends rows built by a stream reader; the cursor moves to the first row.
    void appendRows(std::vector<std::unique_ptr<Row>>& rows);
    // Adopts a definition while the table has no fields (streams that carry definitions).
    void setSchema(const Schema& schema);

private:
    friend class Field;
    struct FieldState {
        FieldDef def;
        FieldEvent onChange;
    };
    struct IndexSpec {
        QString name;
        QString fields;
        IndexOptions options;
        std::vector<int> cols;
    };

    // RowObserver
    void rowInserted(RowStore&, Row* row, const void* source) override;
    void rowUpdated(RowStore&, Row* row, RowBlock& old, const void* source) override;
    void rowDeleted(RowStore&, Row* row, const void* source) override;
    void rowsDeleted(RowStore&, const std::vector<Row*>& rows, const void* source) override;
    void storeCleared(RowStore&, const void* source) override;
    void bulkLoaded(RowStore&, const void* source) override;

    void initFields();
    void applySchemaSettings(const Schema& schema);
    void checkActive() const;
    bool checkBrowseMode();
    bool startInsert(bool atCursor);
    void ensureOrder();
    void rebuildOrder();
    bool visible(const Row* row) const;
    int compareRows(const Row* a, const Row* b) const;
    int compareKey(const Row* r, const std::vector<Cell>& key, int nkey, bool ci, bool partial = false) const;
    std::vector<Cell> makeKey(const std::vector<int>& cols, const QVariantList& values, bool* ok) const;
    std::vector<int> resolveFields(const QString& fields) const;
    std::size_t sortedPosition(const std::vector<Row*>& v, const Row* r) const;
    bool staysInPlace(const std::vector<Row*>& v, const Row* r, int hint) const;
    void placeInOrder(Row* r);
    void removeFromOrder(Row* r);
    int findRow(const std::vector<int>& cols, const std::vector<Cell>& key, LocateOptions opt);
    void moveTo(int pos);
    void setPosition(int pos);
    void scrollEvent(bool before);
    bool fire(const DataSetEvent& ev);
    void resetCalc() { m_calcValid = false; }
    void ensureCalc();
    void runCalc(bool internal);
    void loadBuffer(const Row* row);
    void fillDefaults();

    // Field access for Field handles.
    const Cell* cellFor(int f, Cell& scratch);
    void assign(int f, Cell c);
    void checkRange(int f, double v) const;

    QString m_name;
    int m_tag = 0;
    std::shared_ptr<RowStore> m_store;
    bool m_ownsRows = true;
    Schema m_schema;
    std::vector<int> m_col; // cursor field -> store field
    std::vector<FieldState> m_fields;
    DataSetEvents m_events;
    std::vector<DataSetListener*> m_listeners;
    std::vector<RecordUpdater*> m_updaters;
    void notifyListeners(const DataSetEvent* ev);
    DataSetState m_state = DataSetState::Inactive;
    bool m_readOnly = false;
    bool m_autoCalcFields = true;
    bool m_saveFiltered = false;

    std::vector<IndexSpec> m_indexes;
    IndexSpec m_index; // the current one (empty name = natural order)

    bool m_rangeActive = false;
    std::vector<Cell> m_rangeStart, m_rangeEnd;
    int m_rangeStartN = 0, m_rangeEndN = 0;

    QString m_filterText;
    bool m_filtered = false;
    bool m_filterCi = false;
    FilterExpression m_filter;

    std::vector<Row*> m_sorted;  // all rows in current order
    std::vector<Row*> m_order;   // visible rows
    bool m_dirty = true;
    int m_pos = -1;
    bool m_eof = true;
    bool m_bof = true;

    // Edit buffer and calculated values.
    std::vector<Cell> m_buffer;
    Row* m_editRow = nullptr;   // row being edited; nullptr while inserting
    Row* m_insertBefore = nullptr;
    std::vector<Cell> m_calc;
    bool m_calcValid = false;
    DataSetState m_calcOuterState = DataSetState::Browse;
    bool m_calcInternal = false;
    bool m_hasCalc = false;
    bool m_hasInternalCalc = false;
};

} // namespace wb::shell
