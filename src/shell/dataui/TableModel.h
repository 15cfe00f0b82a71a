#pragma once
// A QAbstractTableModel over a table or view, through its DataSource.
//
// Rows are the rows the cursor shows, in its order; columns its visible fields (header: field
// name, Qt::UserRole of the header the field name too). Values are read from the rows without
// moving the cursor; a calculated field shows a value on the current row only. Booleans are
// check boxes. An edit moves the cursor to the row, puts it into edit mode, assigns the value and
// posts, so the table's events and rules run; a refused edit is cancelled, reported through
// editFailed and leaves the model as it was. When the data source reports a change the model
// resets if the shown rows or their order changed, and otherwise reports its cells as changed
// (selections survive scrolls and edits). It shows nothing while the source is disabled or the
// table closed.
//
// Shown values are German: numbers with a decimal comma ("0,244", all their digits), dates
// "dd.MM.yyyy"; a lookup column (setLookup) shows the name of the list row its key stands for,
// while its edit value stays the key. TableDelegate edits numbers and dates as text and lookups by
// choosing the name from the list.
//
// saveColumnLayout/restoreColumnLayout keep a grid's column order, widths and hidden columns in a
// byte stream, matched by field name; a layout that cannot be read is skipped (false, grid as
// before). Once hideInternalColumns or showColumns set up a grid, the grid keeps the order, widths
// and hidden columns it had (the user's or a restored layout) over every reset of its model; the
// columns those rules never show stay hidden, whatever a layout says.
#include "shell/dataext/DataSource.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>
#include <vector>

class QTableView;

class QHeaderView;

namespace wb::shell {

class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TableModel(DataSource* source, QObject* parent = nullptr);
    ~TableModel() override;

    DataSource* dataSource() const { return m_source; }
    // Field of a column (index into the table's fields), -1 when none.
    int fieldOfColumn(int column) const;
    int columnOfField(const QString& name) const;
    // The row of the table's current record, -1 when none.
    int currentRow() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // A column's caption (DisplayRole, horizontal) in place of its field's name, kept by field name.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;
    // The caption of field's column, now and while the table has that field.
    void setCaption(const QString& field, const QString& caption);
    // Whether a caption was set for the column (else it is headed with its field's name).
    bool hasCaption(int column) const;
    // The number column of field shows at most decimals places (as its form's field does: 0,285,
    // not 0,28461856; 20, not 20,000); editing keeps the stored value.
    void setDecimals(const QString& field, int decimals);

    // The column of field shows listField of the list row whose keyField holds its value.
    void setLookup(const QString& field, DataSource* list, const QString& keyField, const QString& listField);
    // The column of field shows the text of its value's item (a fixed list).
    void setChoices(const QString& field, const QList<std::pair<QString, QVariant>>& items);
    bool isLookup(int column) const;
    // The list of a lookup column: names and keys, in the list's order.
    QList<std::pair<QString, QVariant>> lookupChoices(int column) const;
    FieldType columnType(int column) const;

signals:
    void editFailed(const QString& message);

private:
    void rebuild();
    void sourceChanged();
    std::vector<int> columnsNow() const;
    const std::vector<Row*>* rows() const;
    struct Lookup;
    const Lookup* lookupOf(int field) const;

    DataSource* m_source;
    std::vector<int> m_columns; // column -> field
    std::vector<QString> m_names; // column -> field name
    std::vector<Row*> m_shown;  // rows at the last reset
    bool m_editing = false;
    std::vector<std::unique_ptr<Lookup>> m_lookups;
    QHash<QString, QString> m_captions; // field name -> column caption
    QHash<QString, int> m_decimals;     // field name (case-folded) -> places shown
};

// Edits a TableModel's cells: numbers and dates as German text, lookups from their list.
class TableDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

// The view's current row and its table's cursor follow each other: a row the user picks becomes
// the current record (a record being edited is posted first, as any move posts it; a refused post
// keeps the cursor and the view where they were and goes to editFailed), and a cursor moved
// elsewhere (navigator, form, code) becomes the view's current row. Call after setModel.
void followCursor(QTableView& view);

// Hides the grid's columns over internal fields (memo texts, the "…MemoUsed" flags of formula
// backed values, "SortOrder", "GUID"), also after each reset of the model.
void hideInternalColumns(QTableView& view);

// The columns a grid offers, by grid: each column's field, the page control whose caption heads it
// (or, where no control edits the field, its own head), and whether it shows before the user or a
// stored layout hides it. The grid's other columns are never shown.
struct TGridColumn {
    const char* field;
    const char* control;   // "" when no control of the page edits the field
    const char* head = ""; // the head when there is no control or its caption does not fit a column
    bool shown = true;
};
struct TGridColumns {
    const char* grid;
    std::vector<TGridColumn> columns;
};
// The grid offers only these columns, each headed with its caption: head if given, else
// captionOf(control) without its "&"; a column left without a caption stays hidden. They stand
// in the table's order, each at least as wide as its head.
void showColumns(QTableView& view, const TGridColumns& columns, const std::function<QString(const QString& control)>& captionOf);
// The grid offers and shows only the fields named, each under its caption (field, caption), in
// that order and at least as wide as its head.
void showColumns(QTableView& view, const QList<std::pair<QString, QString>>& columns);

// The grid is never lower than its head, rows whole rows and a horizontal scroll bar (a page
// with a large editor below it scrolls rather than squeeze the grid to a row or two).
void keepRowsInSight(QTableView& view, int rows);

// A view's column layout (order, widths, hidden columns; columns by field, else by head text) in
// our own bounded format; restoring bytes that are not such a layout whole changes nothing and
// gives false. Trees store their heads this way too: Qt's own header state trusts its counts.
QByteArray saveHeaderLayout(const QHeaderView& head);
bool restoreHeaderLayout(QHeaderView& head, const QByteArray& layout);
QByteArray saveColumnLayout(const QTableView& view);
bool restoreColumnLayout(QTableView& view, const QByteArray& layout);

} // namespace wb::shell
