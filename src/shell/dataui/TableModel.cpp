/*
 * Shows the rows of a MemTable in Qt table views and writes cell edits back. TableModel reads
 * stored cells straight from the row buffers; when the DataSource reports a change, it repaints or
 * resets, depending on whether rows and columns are still the same. TableDelegate supplies editors
 * and passes their values to setData, which edits the record through the table's cursor.
 * followCursor ties a view's current row to that cursor in both directions. Column rules belong to
 * a view and are reapplied after a model reset; set them before restoring a stored layout, because
 * setting them brings back the defaults.
 */
#include "shell/dataui/TableModel.h"

#include "shell/data/ValueCodec.h"

#include <QDataStream>
#include <QItemSelectionModel>
#include <QPointer>
#include <QIODevice>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QScrollBar>
#include <QTableView>

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <memory>

namespace wb::shell {

// Maps the key stored in a field to the text shown for it. The mutable members are a cache that
// fill builds on first use, even from const methods; clearing filled makes the next use read the
// list again. Entries from setChoices have no list and keep the items they were given.
struct TableModel::Lookup {
    QString field; // the key field of the grid's table
    QPointer<DataSource> list;
    QString keyField, listField;
    mutable bool filled = false;
    mutable QList<std::pair<QString, QVariant>> choices;
    mutable QHash<QString, QString> names; // by the key's text

    void fill() const
    {
        if (filled || !list)
            return;
        // Set before the checks, so a list that is closed or lacks a field is not tried again for
        // each painted cell; a dataChange or stateChange of the list clears it.
        filled = true;
        choices.clear();
        names.clear();
        MemTable* lt = list ? list->dataSet() : nullptr;
        if (!lt || !list->showsData() || lt->fieldIndex(keyField) < 0 || lt->fieldIndex(listField) < 0)
            return;
        const RowLayout& lay = lt->store().layout();
        const int kc = lt->storeColumn(lt->fieldIndex(keyField));
        const int lc = lt->storeColumn(lt->fieldIndex(listField));
        Cell cell;
        for (const Row* r : lt->visibleRows()) { // the list's cursor stays
            lay.readCell(r->data(), kc, cell);
            const QVariant key = cell.null ? QVariant() : variantFromCell(lay.type(kc), cell);
            lay.readCell(r->data(), lc, cell);
            const QString name = cell.null ? QString() : variantFromCell(lay.type(lc), cell).toString();
            if (!key.isValid())
                continue;
            choices.push_back({name, key});
            // For a repeated key, choices keeps both entries while names keeps the last text; the
            // delegate also selects the last match, so grid and editor agree.
            names.insert(key.toString(), name);
        }
    }
};

namespace {

// Formats both the shown cells and the text editors, so setModelData can detect an untouched text
// by formatting the old value again. 1234.5 becomes "1234,5" without a group separator; a null
// value becomes an empty string.
QString germanCellText(FieldType type, const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    switch (type) {
    case FieldType::Float: {
        static const QLocale loc = [] {
            QLocale l(QLocale::German, QLocale::Germany);
            l.setNumberOptions(QLocale::OmitGroupSeparator);
            return l;
        }();
        return loc.toString(asTypedDecimal(v.toDouble()), 'g', QLocale::FloatingPointShortest);
    }
    case FieldType::Date: return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case FieldType::DateTime: return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    default: return v.toString();
    }
}

} // namespace

TableModel::TableModel(DataSource* source, QObject* parent) : QAbstractTableModel(parent), m_source(source)
{
    rebuild();
    connect(source, &DataSource::dataChange, this, [this] {
        if (!m_editing) // setData reports once at its end
            sourceChanged();
    });
    connect(source, &QObject::destroyed, this, [this] {
        beginResetModel();
        m_source = nullptr;
        m_columns.clear();
        m_names.clear();
        endResetModel();
    });
}

TableModel::~TableModel() = default;

std::vector<int> TableModel::columnsNow() const
{
    std::vector<int> cols;
    MemTable* t = m_source ? m_source->dataSet() : nullptr;
    if (t)
        for (int f = 0; f < t->fieldCount(); ++f)
            if (t->fieldDef(f).visible)
                cols.push_back(f);
    return cols;
}

// Compares the row pointers, in order, with those of the last rebuild. If rows and columns match,
// dataChanged is enough and leaves selection and scroll position alone. A row added, removed or
// moved makes the lists differ and needs a full reset.
void TableModel::sourceChanged()
{
    const auto* r = rows();
    const bool sameRows = r ? *r == m_shown : m_shown.empty();
    if (sameRows && columnsNow() == m_columns) {
        if (!m_shown.empty() && !m_columns.empty())
            emit dataChanged(index(0, 0), index(int(m_shown.size()) - 1, int(m_columns.size()) - 1));
        return;
    }
    beginResetModel();
    rebuild();
    endResetModel();
}

void TableModel::rebuild()
{
    m_shown.clear();
    if (const auto* r = rows())
        m_shown = *r;
    m_columns = columnsNow();
    // Names are copied so headerData can answer without the table. With no table m_columns is
    // empty, so the loop never reaches the null data set.
    m_names.clear();
    for (int f : m_columns)
        m_names.push_back(m_source->dataSet()->fieldDef(f).name);
}

// Points at the table's live list, not at a copy, so fetch it again after anything that can change
// the rows. Null means there is nothing to show, and callers must test for it.
const std::vector<Row*>* TableModel::rows() const
{
    if (!m_source || !m_source->showsData())
        return nullptr;
    return &m_source->dataSet()->visibleRows();
}

int TableModel::fieldOfColumn(int column) const
{
    return column >= 0 && column < int(m_columns.size()) ? m_columns[std::size_t(column)] : -1;
}

int TableModel::columnOfField(const QString& name) const
{
    if (!m_source || !m_source->dataSet())
        return -1;
    const int f = m_source->dataSet()->fieldIndex(name);
    for (std::size_t c = 0; c < m_columns.size(); ++c)
        if (m_columns[c] == f)
            return int(c);
    return -1;
}

int TableModel::currentRow() const
{
    const auto* r = rows();
    if (!r)
        return -1;
    MemTable* t = m_source->dataSet();
    const int n = t->recNo();
    return n >= 1 && n <= int(r->size()) ? n - 1 : -1;
}

int TableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    const auto* r = rows();
    return r ? int(r->size()) : 0;
}

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    const auto* r = rows();
    if (!r || !index.isValid() || index.row() >= int(r->size()))
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::CheckStateRole)
        return {};
    MemTable* t = m_source->dataSet();
    const int f = fieldOfColumn(index.column());
    if (f < 0)
        return {};
    const FieldDef& d = t->fieldDef(f);
    QVariant v;
    // A field that is not stored has no column in the row buffer; its value is available only for
    // the record under the cursor, so the other rows stay blank.
    if (!d.isStored()) {
        if (index.row() != currentRow())
            return {};
        v = t->field(f).value();
    } else {
        const RowLayout& lay = t->store().layout();
        const int c = t->storeColumn(f);
        // Read from the row itself, so painting does not move the table's cursor; a null leaves v
        // invalid.
        const Row* row = (*r)[std::size_t(index.row())];
        if (!lay.isNull(row->data(), c)) {
            Cell cell;
            lay.readCell(row->data(), c, cell);
            v = variantFromCell(d.type, cell);
        }
    }
    // A Bool column shows only its check box: no text is returned, and a null appears unchecked.
    if (d.type == FieldType::Bool) {
        if (role == Qt::CheckStateRole)
            return v.toBool() ? Qt::Checked : Qt::Unchecked;
        return role == Qt::EditRole ? v : QVariant();
    }
    if (role == Qt::CheckStateRole)
        return {};
    if (d.type == FieldType::Blob && role == Qt::DisplayRole)
        return v.isValid() ? QStringLiteral("(Blob)") : QVariant();
    if (role == Qt::DisplayRole) {
        // Only the display is translated; EditRole still returns the key, which the delegate needs
        // to find the entry. A key the list lacks shows an empty cell.
        if (const Lookup* l = lookupOf(f)) {
            if (!v.isValid() || v.isNull())
                return QString();
            l->fill();
            return l->names.value(v.toString());
        }
        // With 2 places 3.14159 becomes 314.159, then 314, and is shown as "3,14". EditRole skips
        // this, so an editor opens on the unrounded value.
        if (d.type == FieldType::Float && v.isValid() && !v.isNull())
            if (const auto places = m_decimals.constFind(d.name.toCaseFolded()); places != m_decimals.cend()) {
                // rounded to the field's places, trailing zeros dropped
                const double rounded = std::round(v.toDouble() * std::pow(10.0, *places)) / std::pow(10.0, *places);
                return germanCellText(d.type, rounded);
            }
        if (d.type == FieldType::Float || d.type == FieldType::Date || d.type == FieldType::DateTime)
            return germanCellText(d.type, v);
    }
    return v;
}

// Keys are case-folded here and in data, so the case of the field name does not matter. Places are
// clamped to 0..10: -1 acts as 0.
void TableModel::setDecimals(const QString& field, int decimals)
{
    m_decimals.insert(field.toCaseFolded(), std::clamp(decimals, 0, 10));
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

void TableModel::setLookup(const QString& field, DataSource* list, const QString& keyField, const QString& listField)
{
    if (!list)
        return;
    auto l = std::make_unique<Lookup>();
    l->field = field;
    l->list = list;
    l->keyField = keyField;
    l->listField = listField;
    // The Lookup lives on the heap, so this pointer stays valid when m_lookups grows and moves its
    // unique_ptrs.
    Lookup* ptr = l.get();
    m_lookups.push_back(std::move(l));
    connect(list, &DataSource::dataChange, this, [this, ptr] {
        ptr->filled = false;
        const int c = columnOfField(ptr->field);
        if (c >= 0 && rowCount() > 0)
            emit dataChanged(index(0, c), index(rowCount() - 1, c), {Qt::DisplayRole});
    });
    connect(list, &DataSource::stateChange, this, [ptr] { ptr->filled = false; });
}

void TableModel::setChoices(const QString& field, const QList<std::pair<QString, QVariant>>& items)
{
    auto l = std::make_unique<Lookup>();
    l->field = field;
    l->filled = true;
    l->choices = items;
    for (const auto& [text, value] : items)
        l->names.insert(value.toString(), text);
    m_lookups.push_back(std::move(l));
}

// The first entry registered for a field wins, whatever the case of its name, so a second
// setLookup or setChoices for the same field does not replace it.
const TableModel::Lookup* TableModel::lookupOf(int field) const
{
    MemTable* t = m_source ? m_source->dataSet() : nullptr;
    if (m_lookups.empty() || !t || field < 0)
        return nullptr;
    const QString& name = t->fieldDef(field).name;
    for (const auto& l : m_lookups)
        if (l->field.compare(name, Qt::CaseInsensitive) == 0)
            return l.get();
    return nullptr;
}

bool TableModel::isLookup(int column) const
{
    return lookupOf(fieldOfColumn(column)) != nullptr;
}

QList<std::pair<QString, QVariant>> TableModel::lookupChoices(int column) const
{
    const Lookup* l = lookupOf(fieldOfColumn(column));
    if (!l)
        return {};
    l->fill();
    return l->choices;
}

FieldType TableModel::columnType(int column) const
{
    const int f = fieldOfColumn(column);
    return f >= 0 && m_source && m_source->dataSet() ? m_source->dataSet()->fieldDef(f).type : FieldType::String;
}

// ---------------------------------------------------------------- delegate

namespace {

// Null when the index belongs to a proxy or another model; the delegate then falls back to the
// plain Qt behaviour.
const TableModel* tableModelOf(const QModelIndex& index)
{
    return qobject_cast<const TableModel*>(index.model());
}

// Float and Date are edited as German-formatted text instead of in Qt's spin box or date editor.
bool asText(const TableModel* m, int column)
{
    const FieldType t = m->columnType(column);
    return t == FieldType::Float || t == FieldType::Date;
}

} // namespace

QWidget* TableDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const TableModel* m = tableModelOf(index);
    if (m && m->isLookup(index.column())) {
        auto* c = new QComboBox(parent);
        c->addItem(QString()); // no entry
        for (const auto& [name, key] : m->lookupChoices(index.column()))
            c->addItem(name, key);
        return c;
    }
    if (m && asText(m, index.column()))
        return new QLineEdit(parent);
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void TableDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const TableModel* m = tableModelOf(index);
    if (m && m->isLookup(index.column())) {
        if (auto* c = qobject_cast<QComboBox*>(editor)) {
            const QVariant key = index.data(Qt::EditRole);
            int at = 0;
            // Starts at 1 because entry 0 is the blank one, on which a null key stays. Keys are
            // compared as text, so an integer 5 and a string "5" match.
            for (int i = 1; i < c->count(); ++i)
                if (key.isValid() && c->itemData(i).toString() == key.toString())
                    at = i;
            c->setCurrentIndex(at);
            return;
        }
    }
    if (m && asText(m, index.column()))
        if (auto* e = qobject_cast<QLineEdit*>(editor)) {
            e->setText(germanCellText(m->columnType(index.column()), index.data(Qt::EditRole)));
            return;
        }
    QStyledItemDelegate::setEditorData(editor, index);
}

void TableDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const TableModel* m = tableModelOf(index);
    if (m && m->isLookup(index.column()))
        if (auto* c = qobject_cast<QComboBox*>(editor)) {
            const QVariant key = c->currentData();
            // Both tests are needed: a null key and an empty string key have the same text and
            // differ only in validity. An unchanged choice writes nothing, so no record is edited
            // and posted.
            if (key.toString() != index.data(Qt::EditRole).toString() || key.isValid() != index.data(Qt::EditRole).isValid())
                model->setData(index, key);
            return;
        }
    if (m && asText(m, index.column()))
        if (auto* e = qobject_cast<QLineEdit*>(editor)) {
            const QString before = germanCellText(m->columnType(index.column()), index.data(Qt::EditRole));
            if (e->text() != before) // an untouched cell keeps all its digits
                model->setData(index, e->text().trimmed().isEmpty() ? QVariant() : QVariant(e->text()));
            return;
        }
    QStyledItemDelegate::setModelData(editor, model, index);
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::UserRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 0 || section >= int(m_names.size()))
        return {};
    const QString& name = m_names[std::size_t(section)]; // also while a reset to another table runs
    return role == Qt::DisplayRole ? m_captions.value(name, name) : name;
}

bool TableModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    const int f = fieldOfColumn(section);
    if (orientation != Qt::Horizontal || (role != Qt::EditRole && role != Qt::DisplayRole) || f < 0)
        return false;
    m_captions.insert(m_source->dataSet()->fieldDef(f).name, value.toString());
    emit headerDataChanged(orientation, section, section);
    return true;
}

// Captions are kept by field name, not by column, so they survive resets and may be set before the
// table has the field.
void TableModel::setCaption(const QString& field, const QString& caption)
{
    m_captions.insert(field, caption);
    const int c = columnOfField(field);
    if (c >= 0)
        emit headerDataChanged(Qt::Horizontal, c, c);
}

bool TableModel::hasCaption(int column) const
{
    const QString name = headerData(column, Qt::Horizontal, Qt::UserRole).toString();
    return !name.isEmpty() && m_captions.contains(name);
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags fl = QAbstractTableModel::flags(index);
    const int f = fieldOfColumn(index.column());
    if (f < 0 || !m_source || !m_source->dataSet())
        return fl;
    MemTable* t = m_source->dataSet();
    const FieldDef& d = t->fieldDef(f);
    if (t->readOnly() || d.readOnly || !d.isStored() || d.kind == FieldKind::InternalCalc || d.type == FieldType::AutoInc)
        return fl;
    if (d.type == FieldType::Bool)
        return fl | Qt::ItemIsUserCheckable;
    return fl | Qt::ItemIsEditable;
}

// Edits through the table: post a pending edit, go to the row, edit, set, post. This moves the
// table's cursor to the edited row. A post that returns false is cancelled, so the record does not
// stay in edit mode; a database error is reported through editFailed and gives false.
bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const auto* r = rows();
    if (!r || !index.isValid() || index.row() >= int(r->size()))
        return false;
    if (!(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    MemTable* t = m_source->dataSet();
    const int f = fieldOfColumn(index.column());
    QVariant v = value;
    if (role == Qt::CheckStateRole)
        v = value.toInt() == Qt::Checked;
    else if (role != Qt::EditRole)
        return false;
    // Taken before the pending edit is posted: posting can change the order or number of visible
    // rows, after which index.row() may name another record. The serial still identifies the
    // intended one.
    const quint64 serial = (*r)[std::size_t(index.row())]->serial();
    bool ok = false;
    m_editing = true;
    try {
        if (t->editing())
            t->post();
        if (t->gotoBookmark(serial) && t->edit()) {
            t->field(f).setValue(v);
            ok = t->post();
            if (!ok)
                t->cancel();
        }
    } catch (const EDatabaseError& e) {
        if (t->editing())
            t->cancel();
        // Cleared before editFailed, so that table changes caused by a slot of that signal are
        // noticed again.
        m_editing = false;
        emit editFailed(e.message());
        sourceChanged();
        return false;
    }
    m_editing = false;
    sourceChanged();
    return ok;
}

// ---------------------------------------------------------------- cursor

void followCursor(QTableView& view)
{
    // The view must already show the TableModel: the connections below belong to its current
    // selection model and do not carry over to one installed later. A proxy in between ends the
    // call here.
    auto* model = qobject_cast<TableModel*>(view.model());
    if (!model || !view.selectionModel() || !model->dataSource())
        return;
    QPointer<QTableView> v(&view);
    const auto showCursor = [v, model] {
        if (!v || v->model() != model)
            return;
        const int row = model->currentRow();
        QItemSelectionModel* sel = v->selectionModel();
        // Doing nothing when the row already matches ends the echo between view and table.
        if (row < 0 || (sel->currentIndex().isValid() && sel->currentIndex().row() == row))
            return;
        const int column = sel->currentIndex().isValid() ? sel->currentIndex().column() : 0;
        sel->setCurrentIndex(model->index(row, std::max(0, column)),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    QObject::connect(view.selectionModel(), &QItemSelectionModel::currentRowChanged, model,
                     [model, showCursor](const QModelIndex& current) {
        const auto* r = model->dataSource()->showsData() ? &model->dataSource()->dataSet()->visibleRows() : nullptr;
        if (!current.isValid() || !r || current.row() >= int(r->size()) || current.row() == model->currentRow())
            return;
        MemTable* t = model->dataSource()->dataSet();
        const quint64 serial = (*r)[std::size_t(current.row())]->serial();
        try {
            // The move may be refused by an exception or simply not happen; either way the queued
            // showCursor puts the view back. It is queued so the current row is not changed again
            // while the selection model is still signalling the first change.
            t->gotoBookmark(serial);
        } catch (const EDatabaseError& e) {
            emit model->editFailed(e.message());
        }
        // a refused move leaves the view on the cursor's row
        QMetaObject::invokeMethod(model, showCursor, Qt::QueuedConnection);
    });
    QObject::connect(model->dataSource(), &DataSource::dataChange, &view, showCursor);
    QObject::connect(model, &QAbstractItemModel::modelReset, &view, showCursor);
    showCursor();
}

namespace {

// What a grid shows of its model's columns, kept over the model's resets: the internal columns
// and those not offered stay hidden; the others keep the order, widths and hidden state they had
// before the reset (a new column gets its default).
// The table model a grid shows, directly or through a proxy that keeps its columns.
TableModel* tableModelOf(const QTableView& view)
{
    if (auto* proxy = qobject_cast<QIdentityProxyModel*>(view.model()))
        return qobject_cast<TableModel*>(proxy->sourceModel());
    return qobject_cast<TableModel*>(view.model());
}

// A child of the view, so it lives no longer than the view, and bound to one model. When the view
// shows a different model, its slots and table() back out, and of can create another object for
// the new model.
class ColumnRules : public QObject {
public:
    static ColumnRules* of(QTableView& view, bool create)
    {
        auto* model = tableModelOf(view);
        // Needs dynamic_cast, because the class has no Q_OBJECT and qobject_cast could not tell it
        // from other children.
        for (QObject* o : view.children())
            if (auto* r = dynamic_cast<ColumnRules*>(o); r && r->m_model == model)
                return r;
        return create && model ? new ColumnRules(view, model) : nullptr;
    }

    bool hideInternal = false;
    bool offersOnly = false; // only the fields in offered are ever shown
    QHash<QString, bool> offered; // field -> shown by default
    QStringList order;            // the offered fields in their default order

    // Two levels of hiding: a column refused here stays hidden even when a layout says otherwise,
    // while an offered column that is merely off by default can be shown by a layout. Names in
    // offered must match the field name exactly, case included.
    bool neverShown(const FieldDef& d) const
    {
        if (hideInternal
            && (d.type == FieldType::Memo || d.name.endsWith(QLatin1String("MemoUsed"), Qt::CaseInsensitive)
                || d.name == QLatin1String("SortOrder") || d.name == QLatin1String("GUID")))
            return true;
        return offersOnly && !offered.contains(d.name);
    }
    // Every column as the rules say by default.
    void applyDefaults()
    {
        const MemTable* t = table();
        if (!t)
            return;
        for (int c = 0; c < m_model->columnCount(); ++c) {
            const FieldDef& d = t->fieldDef(m_model->fieldOfColumn(c));
            m_view->setColumnHidden(c, neverShown(d) || (offersOnly && !offered.value(d.name)));
        }
        // the offered columns first, in their order, each at least as wide as its head
        QHeaderView* h = m_view->horizontalHeader();
        int visual = 0;
        for (const QString& field : order)
            if (const int c = m_model->columnOfField(field); c >= 0) {
                // Each move pushes the remaining columns to the right: with columns A, B, C and
                // order B, A the result is B, A, C. Offered fields the table lacks take no
                // position.
                h->moveSection(h->visualIndex(c), visual++);
                h->resizeSection(c, std::max(h->sectionSize(c), h->sectionSizeHint(c)));
            }
    }
    // Hides what is never shown, leaving the rest as it is.
    void enforce()
    {
        const MemTable* t = table();
        if (!t)
            return;
        for (int c = 0; c < m_model->columnCount(); ++c)
            if (neverShown(t->fieldDef(m_model->fieldOfColumn(c))))
                m_view->setColumnHidden(c, true);
    }

private:
    ColumnRules(QTableView& view, TableModel* model) : QObject(&view), m_view(&view), m_model(model)
    {
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
            if (tableModelOf(*m_view) == m_model && m_model->columnCount() > 0)
                m_before = saveColumnLayout(*m_view); // a grid without columns keeps the layout it had
        });
        connect(model, &QAbstractItemModel::modelReset, this, [this] {
            if (tableModelOf(*m_view) != m_model)
                return;
            // Defaults first, then the saved layout over them: columns the layout knows get their
            // former state, new ones keep the default.
            applyDefaults();
            if (!m_before.isEmpty())
                restoreColumnLayout(*m_view, m_before);
        });
    }
    const MemTable* table() const
    {
        return tableModelOf(*m_view) == m_model && m_model->dataSource() ? m_model->dataSource()->dataSet() : nullptr;
    }

    QTableView* m_view;
    QPointer<TableModel> m_model;
    QByteArray m_before; // the layout before the running reset
};

} // namespace

void hideInternalColumns(QTableView& view)
{
    if (ColumnRules* r = ColumnRules::of(view, true)) {
        r->hideInternal = true;
        r->applyDefaults();
    }
}

void showColumns(QTableView& view, const TGridColumns& columns, const std::function<QString(const QString& control)>& captionOf)
{
    TableModel* model = tableModelOf(view);
    ColumnRules* r = ColumnRules::of(view, true);
    if (!model || !r)
        return;
    r->offersOnly = true;
    for (const TGridColumn& c : columns.columns) {
        const QString field = QString::fromUtf8(c.field);
        // The head text wins; without one, captionOf is asked for the control's text. Both
        // pointers are read without a null test, so an absent text must be an empty string.
        QString caption = *c.head ? QString::fromUtf8(c.head) : *c.control && captionOf ? captionOf(QString::fromLatin1(c.control)) : QString();
        // An ampersand marks a keyboard shortcut in a label and has no use in a column head:
        // "&Name" becomes "Name".
        caption.remove(u'&');
        if (caption.isEmpty())
            continue; // no head: not shown
        r->offered.insert(field, c.shown);
        r->order.push_back(field);
        model->setCaption(field, caption);
    }
    r->applyDefaults();
}

void showColumns(QTableView& view, const QList<std::pair<QString, QString>>& columns)
{
    TableModel* model = tableModelOf(view);
    ColumnRules* r = ColumnRules::of(view, true);
    if (!model || !r)
        return;
    r->offersOnly = true;
    for (const auto& [field, caption] : columns)
        if (!caption.isEmpty()) {
            r->offered.insert(field, true);
            r->order.push_back(field);
            model->setCaption(field, caption);
        }
    r->applyDefaults();
}

void keepRowsInSight(QTableView& view, int rows)
{
    // Adds room for the horizontal scroll bar even while it is hidden, so its appearance does not
    // cover the last row. With a 24 pixel head, 5 rows of 30, a 16 pixel bar and a 1 pixel frame
    // this gives 24 + 150 + 16 + 2 = 192.
    view.setMinimumHeight(view.horizontalHeader()->sizeHint().height() + rows * view.verticalHeader()->defaultSectionSize()
                          + view.horizontalScrollBar()->sizeHint().height() + 2 * view.frameWidth());
}

// ---------------------------------------------------------------- column layout

namespace {
constexpr quint32 kLayoutMagic = 0x57424C59; // "WBLY"
// Only this exact number is accepted on restoring, so raising it makes layouts stored before be
// refused.
constexpr quint16 kLayoutVersion = 1;
}

namespace {

// A column's name in a stored layout: its field, or its head text where the model has no fields
// (a tree's head).
QString layoutName(const QAbstractItemModel& m, int logical)
{
    // The field name comes first, so a changed caption does not detach a column from its stored
    // settings.
    const QString field = m.headerData(logical, Qt::Horizontal, Qt::UserRole).toString();
    return field.isEmpty() ? m.headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString() : field;
}

} // namespace

QByteArray saveHeaderLayout(const QHeaderView& h)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    // Pins the encoding; saving and restoring must name the same version, or the bytes may be read
    // differently under another Qt.
    s.setVersion(QDataStream::Qt_6_0);
    const QAbstractItemModel* m = h.model();
    const int n = m ? m->columnCount() : 0;
    s << kLayoutMagic << kLayoutVersion << qint32(n);
    for (int visual = 0; visual < n; ++visual) {
        const int logical = h.logicalIndex(visual);
        s << layoutName(*m, logical) << qint32(h.sectionSize(logical)) << h.isSectionHidden(logical);
    }
    return out;
}

bool restoreHeaderLayout(QHeaderView& h, const QByteArray& layout)
{
    QDataStream s(layout);
    s.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint16 version = 0;
    qint32 n = 0;
    s >> magic >> version >> n;
    if (s.status() != QDataStream::Ok || magic != kLayoutMagic || version != kLayoutVersion || n < 0 || n > 4096)
        return false;
    struct Col {
        QString name;
        qint32 width;
        bool hidden;
    };
    QList<Col> cols;
    for (qint32 i = 0; i < n; ++i) {
        Col c;
        s >> c.name >> c.width >> c.hidden;
        if (s.status() != QDataStream::Ok || c.width < 0 || c.width > 100000)
            return false;
        cols << c;
    }
    // Up to here the header is untouched, so a refused layout leaves it as it was; leftover bytes
    // count as damage too.
    if (!s.atEnd())
        return false;
    const QAbstractItemModel* m = h.model();
    if (!m)
        return false;
    QHash<QString, int> byName; // the first column of each name, any case
    for (int k = m->columnCount() - 1; k >= 0; --k)
        byName.insert(layoutName(*m, k).toCaseFolded(), k);
    int visual = 0;
    for (const Col& c : cols) {
        const int logical = byName.value(c.name.toCaseFolded(), -1);
        if (logical < 0)
            continue; // a column this view no longer has
        // visual grows only for columns that were found, so gaps close up and columns the layout
        // does not know end up behind the restored ones.
        h.moveSection(h.visualIndex(logical), visual++);
        h.resizeSection(logical, c.width);
        h.setSectionHidden(logical, c.hidden);
    }
    return true;
}

QByteArray saveColumnLayout(const QTableView& view)
{
    return saveHeaderLayout(*view.horizontalHeader());
}

bool restoreColumnLayout(QTableView& view, const QByteArray& layout)
{
    if (!restoreHeaderLayout(*view.horizontalHeader(), layout))
        return false;
    // A layout may show a column that the rules forbid, so they are enforced after it; a view
    // without rules gets none created.
    if (ColumnRules* r = ColumnRules::of(view, false))
        r->enforce();
    return true;
}

} // namespace wb::shell
