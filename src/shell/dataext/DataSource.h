#pragma once
// Bound-control plumbing of the table layer (no widgets).
//
// Suspension: disableControls(table) adds one level, enableControls(table) takes one away,
// enableAllControls(table) takes all of them; while a table has a level its data sources send
// nothing, and the last level taken away sends one dataChange to each of them. Levels belong to
// the table object (a view suspends apart from its table). Resume a table before freeing it.
//
// DataSource: the link between one table (or view) and the controls bound to it. It sends
// dataChange when the rows or the current row change (any cursor over the same rows, the table's
// scrolls, posts, cancels, deletes, filter and range changes) and stateChange when the table's
// state changes (open, close, edit, insert, post, cancel), fieldChange when a field of the
// edited record takes a value. A change of the current index alone
// is shown after refresh(). The table must outlive the source (or be unset first). A disabled
// source sends nothing and its controls show no data; enabling it again sends both signals. With
// autoRefresh off, changes made through other cursors are held back until refresh().
#include "shell/data/MemTable.h"

#include <QObject>

namespace wb::shell {

void disableControls(MemTable& table);
void enableControls(MemTable& table);
void enableAllControls(MemTable& table);
bool controlsDisabled(const MemTable& table);
int controlsDisabledLevel(const MemTable& table);

class DataSource : public QObject, private RowObserver, private DataSetListener, private RecordUpdater {
    Q_OBJECT
public:
    explicit DataSource(MemTable* dataSet = nullptr, QObject* parent = nullptr);
    ~DataSource() override;

    MemTable* dataSet() const { return m_dataSet; }
    void setDataSet(MemTable* dataSet);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    bool autoRefresh() const { return m_autoRefresh; }
    void setAutoRefresh(bool on);
    // True when controls may show the table: a table, open, enabled.
    bool showsData() const;
    DataSetState state() const { return m_dataSet ? m_dataSet->state() : DataSetState::Inactive; }

    // Sends the held-back changes (or a plain dataChange).
    void refresh();
    // Puts the table into edit mode unless it is editing or inserting (EnsureEditMode).
    void ensureEditMode();

    // Called by the suspension functions.
    void resumed();

signals:
    void dataChange();
    void stateChange();
    // Before the table posts: bound controls assign what they hold (UpdateRecord).
    void recordUpdating();
    // A field of the record being edited took a value (the program's own writes too: bound
    // controls show it before the record is posted).
    void fieldChange(int field);

private:
    void rowInserted(RowStore&, Row*, const void* source) override { changed(source); }
    void rowUpdated(RowStore&, Row*, RowBlock&, const void* source) override { changed(source); }
    void rowDeleted(RowStore&, Row*, const void* source) override { changed(source); }
    void rowsDeleted(RowStore&, const std::vector<Row*>&, const void* source) override { changed(source); }
    void storeCleared(RowStore&, const void* source) override { changed(source); }
    void bulkLoaded(RowStore&, const void* source) override { changed(source); }
    void dataSetNotify(MemTable&, DataSetNotice) override { cursorMoved(); }
    void fieldChanged(MemTable&, int field) override;
    void updateRecord(MemTable&) override
    {
        if (m_enabled)
            emit recordUpdating();
    }
    void changed(const void* source);
    void cursorMoved();
    void sendData();
    void sendState();

    MemTable* m_dataSet = nullptr;
    RowStore* m_store = nullptr;
    bool m_enabled = true;
    bool m_autoRefresh = true;
    bool m_pending = false;   // a change held back (suspended or no auto-refresh)
    bool m_heldOther = false; // held back because of autoRefresh
    bool m_pendingState = false;
    DataSetState m_lastState = DataSetState::Inactive;
};

} // namespace wb::shell
