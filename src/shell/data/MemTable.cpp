#include "shell/data/MemTable.h"

#include "shell/data/Collation.h"
#include "shell/data/ValueCodec.h"

#include <QLocale>
#include <algorithm>
#include <iterator>
#include <unordered_set>
#include <cmath>

namespace wb::shell {

namespace {

const QString kNotEditing = QStringLiteral("Datenmenge befindet sich nicht im Bearbeitungs- oder Einfügemodus");
const QString kEmpty = QStringLiteral("Operation kann in einer leeren Datenmenge nicht ausgeführt werden");

// Decimal comma, no thousands separator.
QString germanNumber(double v)
{
    static const QLocale loc = [] {
        QLocale l(QLocale::German);
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    return loc.toString(v, 'g', QLocale::FloatingPointShortest);
}

// A stored value as it was typed: a single-precision one without the digits of its widening.
QString germanStoredNumber(double v)
{
    return germanNumber(asTypedDecimal(v));
}

bool isVarType(FieldType t)
{
    return t == FieldType::String || t == FieldType::Memo || t == FieldType::Blob;
}

// The current row's block when field f of t is read straight from it (a stored field of the same
// type while browsing; its column in the block in column), else nullptr.
const uint8_t* storedBlock(MemTable& t, int f, int& column)
{
    if (t.state() != DataSetState::Browse)
        return nullptr;
    const FieldDef& d = t.fieldDef(f);
    if (d.kind == FieldKind::Calculated)
        return nullptr;
    column = t.storeColumn(f);
    const RowLayout& l = t.store().layout();
    if (!l.stored(column) || l.type(column) != d.type)
        return nullptr;
    const Row* row = t.currentRow();
    return row ? row->data() : nullptr;
}

int cmp3(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }
int cmp3(qint64 a, qint64 b) { return a < b ? -1 : (a > b ? 1 : 0); }

} // namespace

// ---------------------------------------------------------------- Field

const FieldDef& Field::def() const
{
    return m_table->m_fields[std::size_t(m_index)].def;
}

bool Field::isNull() const
{
    int c = 0;
    if (const uint8_t* row = storedBlock(*m_table, m_index, c))
        return m_table->store().layout().isNull(row, c);
    Cell scratch;
    return m_table->cellFor(m_index, scratch)->null;
}

QVariant Field::value() const
{
    Cell scratch;
    return variantFromCell(type(), *m_table->cellFor(m_index, scratch));
}

QString Field::asString() const
{
    Cell scratch;
    const Cell* c = m_table->cellFor(m_index, scratch);
    if (c->null)
        return {};
    switch (type()) {
    case FieldType::String:
    case FieldType::Memo: return QString::fromUtf8(c->b);
    case FieldType::Blob: return QString::fromLatin1(c->b);
    case FieldType::Float: return germanStoredNumber(c->d);
    case FieldType::Bool: return c->i ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Date: return QDate::fromJulianDay(c->i).toString(QStringLiteral("dd.MM.yyyy"));
    case FieldType::Time: return QTime::fromMSecsSinceStartOfDay(int(c->i)).toString(QStringLiteral("hh:mm:ss"));
    case FieldType::DateTime: return decodeDateTime(c->i).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    default: return QString::number(c->i);
    }
}

qint64 Field::asLargeInt() const
{
    int col = 0;
    if (const uint8_t* row = storedBlock(*m_table, m_index, col)) {
        const RowLayout& l = m_table->store().layout();
        if (l.isNull(row, col))
            return 0;
        if (type() == FieldType::Float)
            return std::llround(l.floatAt(row, col));
        if (!isVarType(type()))
            return l.intAt(row, col);
    }
    Cell scratch;
    const Cell* c = m_table->cellFor(m_index, scratch);
    if (c->null)
        return 0;
    switch (type()) {
    case FieldType::Float: return std::llround(c->d);
    case FieldType::String:
    case FieldType::Memo: {
        const auto v = normaliseValue(FieldType::Float, QString::fromUtf8(c->b));
        return v && v->isValid() ? std::llround(v->toDouble()) : 0;
    }
    case FieldType::Blob: return 0;
    default: return c->i;
    }
}

double Field::asFloat() const
{
    int col = 0;
    if (const uint8_t* row = storedBlock(*m_table, m_index, col)) {
        const RowLayout& l = m_table->store().layout();
        if (l.isNull(row, col))
            return 0;
        if (type() == FieldType::Float)
            return l.floatAt(row, col);
        if (!isVarType(type()))
            return double(l.intAt(row, col));
    }
    Cell scratch;
    const Cell* c = m_table->cellFor(m_index, scratch);
    if (c->null)
        return 0;
    switch (type()) {
    case FieldType::Float: return c->d;
    case FieldType::String:
    case FieldType::Memo: {
        const auto v = normaliseValue(FieldType::Float, QString::fromUtf8(c->b));
        return v && v->isValid() ? v->toDouble() : 0;
    }
    case FieldType::Blob: return 0;
    default: return double(c->i);
    }
}

bool Field::asBoolean() const
{
    int col = 0;
    if (const uint8_t* row = storedBlock(*m_table, m_index, col)) {
        const RowLayout& l = m_table->store().layout();
        if (l.isNull(row, col))
            return false;
        if (type() == FieldType::Float)
            return l.floatAt(row, col) != 0;
        if (!isVarType(type()))
            return l.intAt(row, col) != 0;
    }
    Cell scratch;
    const Cell* c = m_table->cellFor(m_index, scratch);
    if (c->null)
        return false;
    switch (type()) {
    case FieldType::Float: return c->d != 0;
    case FieldType::String:
    case FieldType::Memo: {
        const auto v = normaliseValue(FieldType::Bool, QString::fromUtf8(c->b));
        return v && v->toBool();
    }
    case FieldType::Blob: return false;
    default: return c->i != 0;
    }
}

QDate Field::asDate() const
{
    return asDateTime().date();
}

QTime Field::asTime() const
{
    Cell scratch;
    const Cell* c = m_table->cellFor(m_index, scratch);
    if (c->null)
        return {};
    if (type() == FieldType::Time)
        return QTime::fromMSecsSinceStartOfDay(int(c->i));
    return asDateTime().time();
}

QDateTime Field::asDateTime() const
{
    Cell scratch;
    const Cell* c = m_table->cellFor(m_index, scratch);
    if (c->null)
        return {};
    switch (type()) {
    case FieldType::Date: return QDateTime(QDate::fromJulianDay(c->i), QTime(0, 0));
    case FieldType::DateTime: return decodeDateTime(c->i);
    case FieldType::Time: return QDateTime(QDate(1899, 12, 30), QTime::fromMSecsSinceStartOfDay(int(c->i)));
    case FieldType::String:
    case FieldType::Memo: {
        const auto v = normaliseValue(FieldType::DateTime, QString::fromUtf8(c->b));
        return v ? v->toDateTime() : QDateTime();
    }
    default: return {};
    }
}

QByteArray Field::asBytes() const
{
    Cell scratch;
    const Cell* c = m_table->cellFor(m_index, scratch);
    if (c->null)
        return {};
    if (isVarType(type()))
        return c->b;
    return asString().toUtf8();
}

void Field::setValue(const QVariant& v)
{
    m_table->setValue(m_index, v);
}

void Field::setAsInteger(qint64 v)
{
    const FieldDef& d = def();
    switch (d.type) {
    case FieldType::Int32:
    case FieldType::AutoInc:
    case FieldType::Int16:
    case FieldType::Int64: {
        const qint64 lo = d.type == FieldType::Int16 ? -32768 : (d.type == FieldType::Int64 ? INT64_MIN : -2147483648LL);
        const qint64 hi = d.type == FieldType::Int16 ? 32767 : (d.type == FieldType::Int64 ? INT64_MAX : 2147483647LL);
        if (v < lo || v > hi)
            throw EDatabaseError(QStringLiteral("%1 ist kein gültiger Wert für das Feld '%2'").arg(v).arg(d.displayName()));
        m_table->checkRange(m_index, double(v));
        Cell c;
        c.null = false;
        c.i = v;
        m_table->assign(m_index, std::move(c));
        return;
    }
    case FieldType::Float: setAsFloat(double(v)); return;
    default: setValue(QVariant(qlonglong(v))); return;
    }
}

void Field::setAsFloat(double v)
{
    if (def().type != FieldType::Float) {
        setValue(QVariant(v));
        return;
    }
    m_table->checkRange(m_index, v);
    Cell c;
    c.null = false;
    c.d = v;
    m_table->assign(m_index, std::move(c));
}

void Field::setAsBoolean(bool v)
{
    setValue(QVariant(v));
}

void Field::setRequired(bool on)
{
    m_table->fieldDef(m_index).required = on;
}

void Field::setReadOnly(bool on)
{
    m_table->fieldDef(m_index).readOnly = on;
}

void Field::setDefaultValue(const QVariant& v)
{
    FieldDef& d = m_table->fieldDef(m_index);
    const auto n = normaliseValue(d.type, v);
    if (!n)
        throw EDatabaseError(QStringLiteral("'%1' ist kein gültiger Vorgabewert für das Feld '%2'").arg(v.toString(), d.name));
    d.defaultValue = *n;
}

FieldEvent& Field::onChange()
{
    return m_table->onChange(m_index);
}

// ---------------------------------------------------------------- MemTable

MemTable::MemTable(const Schema& schema)
    : m_name(schema.name()), m_tag(schema.tag), m_store(std::make_shared<RowStore>(schema)), m_schema(schema),
      m_readOnly(schema.readOnly), m_autoCalcFields(schema.autoCalcFields), m_saveFiltered(schema.saveFiltered)
{
    m_store->addObserver(this);
    initFields();
    applySchemaSettings(schema);
}

namespace {

// A view without fields of its own takes its table's.
Schema viewFields(const MemTable& master, const Schema& fields)
{
    if (fields.fieldCount() > 0)
        return fields;
    Schema s = fields;
    for (const FieldDef& d : master.schema().fields())
        s.addField(d);
    return s;
}

} // namespace

MemTable::MemTable(MemTable& master, const Schema& fields)
    : m_name(fields.name()), m_tag(fields.tag), m_store(master.m_store), m_ownsRows(false),
      m_schema(viewFields(master, fields)), m_readOnly(fields.readOnly), m_autoCalcFields(fields.autoCalcFields),
      m_saveFiltered(fields.saveFiltered)
{
    initFields();
    m_store->addObserver(this);
    applySchemaSettings(m_schema);
    if (master.active())
        open();
}

void MemTable::applySchemaSettings(const Schema& schema)
{
    if (schema.fieldCount() == 0)
        return; // fields come at run time; so do the indexes over them
    m_filterCi = schema.filterCaseInsensitive;
    if (!schema.filter.isEmpty()) {
        setFilter(schema.filter);
        m_filtered = true;
    }
    for (const IndexDef& ix : schema.indexes)
        addIndex(ix.name, ix.fields, ix.options);
    if (!schema.currentIndex.isEmpty())
        setIndexName(schema.currentIndex);
}

std::unique_ptr<MemTable> MemTable::create(const QString& name)
{
    return std::make_unique<MemTable>(SchemaCatalog::shipped().schema(name));
}

MemTable::~MemTable()
{
    m_store->removeObserver(this);
}

void MemTable::initFields()
{
    m_fields.clear();
    m_col.clear();
    m_hasCalc = m_hasInternalCalc = false;
    const Schema& stored = m_store->schema();
    for (const FieldDef& d : m_schema.fields()) {
        const int c = stored.indexOf(d.name);
        if (c < 0 || stored.field(c).type != d.type || stored.field(c).kind != d.kind)
            throw EDatabaseError(QStringLiteral("%1: Feld '%2' passt nicht zur Tabelle").arg(m_name, d.name));
        m_col.push_back(c);
        m_fields.push_back(FieldState{d, {}});
        if (d.kind == FieldKind::Calculated)
            m_hasCalc = true;
        if (d.kind == FieldKind::InternalCalc)
            m_hasInternalCalc = true;
    }
    m_buffer.assign(std::size_t(stored.fieldCount()), Cell());
    m_calc.assign(std::size_t(stored.fieldCount()), Cell());
}

void MemTable::setSchema(const Schema& schema)
{
    if (fieldCount() > 0 || m_store->rowCount() > 0)
        throw EDatabaseError(QStringLiteral("%1: die Tabelle hat bereits Felder").arg(m_name));
    m_store->removeObserver(this);
    Schema s = schema;
    s.setName(m_name);
    m_store = std::make_shared<RowStore>(s);
    m_schema = s;
    m_store->addObserver(this);
    initFields();
    m_dirty = true;
}

Field MemTable::fieldByName(const QString& name)
{
    const int i = m_schema.indexOf(name);
    if (i < 0)
        throw EDatabaseError(QStringLiteral("%1: Feld '%2' nicht gefunden").arg(m_name, name));
    return Field(this, i);
}

Field MemTable::findField(const QString& name)
{
    const int i = m_schema.indexOf(name);
    return i < 0 ? Field() : Field(this, i);
}

void MemTable::checkActive() const
{
    if (m_state == DataSetState::Inactive)
        throw EDatabaseError(QStringLiteral("%1: Operation bei geschlossener Datenmenge nicht möglich").arg(m_name));
}

bool MemTable::fire(const DataSetEvent& ev)
{
    if (!ev) {
        notifyListeners(&ev);
        return true;
    }
    const DataSetEvent handler = ev; // a handler may reassign its own slot
    try {
        handler(*this);
    } catch (const EAbort&) {
        return false;
    }
    notifyListeners(&ev);
    return true;
}

void MemTable::addListener(DataSetListener* l)
{
    if (std::find(m_listeners.begin(), m_listeners.end(), l) == m_listeners.end())
        m_listeners.push_back(l);
}

void MemTable::removeListener(DataSetListener* l)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), l), m_listeners.end());
}

void MemTable::addUpdater(RecordUpdater* u)
{
    if (std::find(m_updaters.begin(), m_updaters.end(), u) == m_updaters.end())
        m_updaters.push_back(u);
}

void MemTable::removeUpdater(RecordUpdater* u)
{
    m_updaters.erase(std::remove(m_updaters.begin(), m_updaters.end(), u), m_updaters.end());
}

void MemTable::notifyListeners(const DataSetEvent* ev)
{
    if (m_listeners.empty())
        return;
    DataSetNotice n;
    if (ev == &m_events.afterScroll)
        n = DataSetNotice::Scroll;
    else if (ev == &m_events.afterOpen)
        n = DataSetNotice::Open;
    else if (ev == &m_events.afterPost)
        n = DataSetNotice::Post;
    else if (ev == &m_events.afterEdit)
        n = DataSetNotice::Edit;
    else if (ev == &m_events.afterInsert)
        n = DataSetNotice::Insert;
    else if (ev == &m_events.afterCancel)
        n = DataSetNotice::Cancel;
    else if (ev == &m_events.afterDelete)
        n = DataSetNotice::Delete;
    else if (ev == nullptr)
        n = DataSetNotice::Close;
    else
        return;
    const std::vector<DataSetListener*> listeners = m_listeners; // a listener may leave
    for (DataSetListener* l : listeners)
        if (std::find(m_listeners.begin(), m_listeners.end(), l) != m_listeners.end())
            l->dataSetNotify(*this, n);
}

bool MemTable::checkBrowseMode()
{
    if (editing())
        return post();
    return true;
}

// ---------------------------------------------------------------- lifecycle

void MemTable::open()
{
    if (active())
        return;
    if (!fire(m_events.beforeOpen))
        return;
    m_state = DataSetState::Browse;
    m_dirty = true;
    ensureOrder();
    setPosition(m_order.empty() ? -1 : 0);
    m_bof = true;
    m_eof = m_order.empty();
    fire(m_events.afterOpen);
    scrollEvent(false);
}

void MemTable::close()
{
    if (!active())
        return;
    for (Cell& c : m_buffer)
        c.clear();
    m_editRow = nullptr;
    m_state = DataSetState::Inactive;
    if (m_ownsRows)
        m_store->clear(this);
    m_pos = -1;
    m_eof = m_bof = true;
    resetCalc();
    notifyListeners(nullptr);
}

void MemTable::emptyTable()
{
    if (editing()) {
        for (Cell& c : m_buffer)
            c.clear();
        m_state = DataSetState::Browse;
        m_editRow = nullptr;
    }
    m_store->clear(this);
    m_pos = -1;
    m_eof = m_bof = true;
    resetCalc();
}

// ---------------------------------------------------------------- order

void MemTable::ensureOrder()
{
    if (m_dirty)
        rebuildOrder();
}

void MemTable::rebuildOrder()
{
    Row* keep = (m_pos >= 0 && m_pos < int(m_order.size())) ? m_order[std::size_t(m_pos)] : nullptr;
    m_sorted = m_store->rows();
    if (!m_index.cols.empty())
        std::stable_sort(m_sorted.begin(), m_sorted.end(), [this](const Row* a, const Row* b) { return compareRows(a, b) < 0; });
    if (m_rangeActive || (m_filtered && !m_filter.isEmpty())) {
        m_order.clear();
        for (Row* r : m_sorted)
            if (visible(r))
                m_order.push_back(r);
    } else {
        m_order = m_sorted;
    }
    m_dirty = false;
    m_pos = -1;
    if (keep) {
        auto it = std::find(m_order.begin(), m_order.end(), keep);
        if (it != m_order.end())
            m_pos = int(it - m_order.begin());
    }
    if (m_pos < 0 && !m_order.empty())
        m_pos = 0;
    resetCalc();
}

bool MemTable::visible(const Row* r) const
{
    if (m_rangeActive) {
        const bool ci = m_index.options.caseInsensitive;
        if (m_rangeStartN > 0 && compareKey(r, m_rangeStart, m_rangeStartN, ci) < 0)
            return false;
        if (m_rangeEndN > 0 && compareKey(r, m_rangeEnd, m_rangeEndN, ci) > 0)
            return false;
    }
    if (m_filtered && !m_filter.isEmpty())
        return m_filter.matches(m_store->layout(), r->data());
    return true;
}

int MemTable::compareRows(const Row* a, const Row* b) const
{
    const RowLayout& lay = m_store->layout();
    const bool ci = m_index.options.caseInsensitive;
    for (int f : m_index.cols) {
        const bool na = lay.isNull(a->data(), f), nb = lay.isNull(b->data(), f);
        int c = 0;
        if (na || nb) {
            c = na == nb ? 0 : (na ? -1 : 1);
        } else {
            const FieldType t = lay.type(f);
            if (t == FieldType::Float)
                c = cmp3(lay.floatAt(a->data(), f), lay.floatAt(b->data(), f));
            else if (t == FieldType::Blob)
                c = lay.bytesAt(a->data(), f).compare(lay.bytesAt(b->data(), f));
            else if (isVarType(t))
                c = germanCompare(lay.bytesAt(a->data(), f), lay.bytesAt(b->data(), f), ci);
            else
                c = cmp3(lay.intAt(a->data(), f), lay.intAt(b->data(), f));
        }
        if (c)
            return m_index.options.descending ? -c : c;
    }
    return 0;
}

int MemTable::compareKey(const Row* r, const std::vector<Cell>& key, int nkey, bool ci, bool partial) const
{
    const RowLayout& lay = m_store->layout();
    for (int i = 0; i < nkey; ++i) {
        const int f = m_index.cols[std::size_t(i)];
        const Cell& k = key[std::size_t(i)];
        const bool nr = lay.isNull(r->data(), f);
        int c = 0;
        if (nr || k.null) {
            c = nr == k.null ? 0 : (nr ? -1 : 1);
        } else {
            const FieldType t = lay.type(f);
            if (t == FieldType::Float) {
                c = cmp3(lay.floatAt(r->data(), f), k.d);
            } else if (t == FieldType::Blob) {
                c = lay.bytesAt(r->data(), f).compare(QByteArrayView(k.b));
            } else if (isVarType(t)) {
                QByteArrayView rv = lay.bytesAt(r->data(), f);
                if (partial && rv.size() > k.b.size())
                    rv = rv.first(k.b.size());
                c = germanCompare(rv, k.b, ci);
            } else {
                c = cmp3(lay.intAt(r->data(), f), k.i);
            }
        }
        if (c)
            return m_index.options.descending ? -c : c;
    }
    return 0;
}

std::size_t MemTable::sortedPosition(const std::vector<Row*>& v, const Row* r) const
{
    // After rows with an equal key: equal keys keep their insertion order.
    if (!v.empty() && compareRows(v.back(), r) <= 0)
        return v.size();
    return std::size_t(std::upper_bound(v.begin(), v.end(), r, [this](const Row* a, const Row* b) { return compareRows(a, b) < 0; }) - v.begin());
}

// Whether r may stay where it is in v: no left neighbour with a greater key, no right neighbour
// with a smaller one (among equal keys a posted row keeps its place).
bool MemTable::staysInPlace(const std::vector<Row*>& v, const Row* r, int hint) const
{
    // the cursor's row is the one edited as a rule: looked at first, so loops of edits stay linear
    const auto it = hint >= 0 && hint < int(v.size()) && v[std::size_t(hint)] == r ? v.begin() + hint
                                                                                    : std::find(v.begin(), v.end(), r);
    if (it == v.end())
        return false;
    return (it == v.begin() || compareRows(*(it - 1), r) <= 0) && (it + 1 == v.end() || compareRows(r, *(it + 1)) <= 0);
}

void MemTable::placeInOrder(Row* r)
{
    if (m_index.cols.empty()) {
        m_dirty = true;
        return;
    }
    m_sorted.insert(m_sorted.begin() + std::ptrdiff_t(sortedPosition(m_sorted, r)), r);
    if (visible(r)) {
        const std::size_t p = sortedPosition(m_order, r);
        m_order.insert(m_order.begin() + std::ptrdiff_t(p), r);
        if (m_pos >= int(p))
            ++m_pos;
    }
}

void MemTable::removeFromOrder(Row* r)
{
    // the cursor's row is the one deleted or moved as a rule: looked at first, then the list is
    // searched from its end (other views of a row deleted from the end find it at once)
    const auto at = [r](std::vector<Row*>& v, int hint) {
        if (hint >= 0 && hint < int(v.size()) && v[std::size_t(hint)] == r)
            return v.begin() + hint;
        const auto rit = std::find(v.rbegin(), v.rend(), r);
        return rit == v.rend() ? v.end() : std::next(rit).base();
    };
    auto it = at(m_sorted, m_pos);
    if (it != m_sorted.end())
        m_sorted.erase(it);
    auto jt = at(m_order, m_pos);
    if (jt != m_order.end()) {
        const int p = int(jt - m_order.begin());
        m_order.erase(jt);
        if (p < m_pos)
            --m_pos;
        if (m_pos >= int(m_order.size()))
            m_pos = int(m_order.size()) - 1;
    }
}

void MemTable::rowInserted(RowStore& store, Row* r, const void*)
{
    if (!active() || m_dirty) {
        m_dirty = true;
        return;
    }
    if (m_index.cols.empty()) {
        if (store.rows().back() != r) {
            m_dirty = true;
            return;
        }
        m_sorted.push_back(r);
        if (visible(r))
            m_order.push_back(r);
    } else {
        placeInOrder(r);
    }
    if (m_pos < 0 && !m_order.empty())
        m_pos = 0;
}

void MemTable::rowUpdated(RowStore&, Row* r, RowBlock&, const void*)
{
    resetCalc();
    if (!active() || m_dirty) {
        m_dirty = true;
        return;
    }
    if (m_index.cols.empty()) {
        if (m_filtered && !m_filter.isEmpty())
            m_dirty = true;
        return;
    }
    // most edits leave the key alone: then neither list nor the cursor moves
    if (visible(r) && staysInPlace(m_sorted, r, m_pos) && staysInPlace(m_order, r, m_pos))
        return;
    Row* cur = (m_pos >= 0 && m_pos < int(m_order.size())) ? m_order[std::size_t(m_pos)] : nullptr;
    const int oldPos = m_pos;
    removeFromOrder(r);
    placeInOrder(r);
    if (cur) {
        auto it = std::find(m_order.begin(), m_order.end(), cur);
        m_pos = it != m_order.end() ? int(it - m_order.begin()) : std::min(oldPos, int(m_order.size()) - 1);
    }
}

void MemTable::rowDeleted(RowStore&, Row* r, const void*)
{
    resetCalc();
    if (m_editRow == r) {
        for (Cell& c : m_buffer)
            c.clear();
        m_editRow = nullptr;
        if (m_state == DataSetState::Edit)
            m_state = DataSetState::Browse;
    }
    if (m_insertBefore == r)
        m_insertBefore = nullptr;
    removeFromOrder(r);
    if (m_pos < 0 && !m_order.empty())
        m_pos = 0;
}

void MemTable::rowsDeleted(RowStore&, const std::vector<Row*>& rows, const void*)
{
    resetCalc();
    const std::unordered_set<const Row*> gone(rows.begin(), rows.end());
    if (m_editRow && gone.count(m_editRow)) {
        for (Cell& c : m_buffer)
            c.clear();
        m_editRow = nullptr;
        if (m_state == DataSetState::Edit)
            m_state = DataSetState::Browse;
    }
    if (m_insertBefore && gone.count(m_insertBefore))
        m_insertBefore = nullptr;
    // the cursor keeps its row, or takes the one that moves into its place
    const int oldPos = m_pos;
    int before = 0;
    for (int i = 0; i < oldPos && i < int(m_order.size()); ++i)
        before += gone.count(m_order[std::size_t(i)]) ? 1 : 0;
    const auto isGone = [&gone](const Row* r) { return gone.count(r) > 0; };
    m_sorted.erase(std::remove_if(m_sorted.begin(), m_sorted.end(), isGone), m_sorted.end());
    m_order.erase(std::remove_if(m_order.begin(), m_order.end(), isGone), m_order.end());
    m_pos = std::min(oldPos - before, int(m_order.size()) - 1);
    if (m_pos < 0 && !m_order.empty())
        m_pos = 0;
}

void MemTable::storeCleared(RowStore&, const void*)
{
    m_sorted.clear();
    m_order.clear();
    m_pos = -1;
    m_editRow = nullptr;
    m_insertBefore = nullptr;
    m_dirty = false;
    m_eof = m_bof = true;
    resetCalc();
}

void MemTable::bulkLoaded(RowStore&, const void*)
{
    m_dirty = true;
}

const std::vector<Row*>& MemTable::orderedRows()
{
    ensureOrder();
    return m_sorted;
}

const std::vector<Row*>& MemTable::visibleRows()
{
    ensureOrder();
    return m_order;
}

Row* MemTable::currentRow()
{
    ensureOrder();
    return m_pos >= 0 && m_pos < int(m_order.size()) ? m_order[std::size_t(m_pos)] : nullptr;
}

void MemTable::appendRows(std::vector<std::unique_ptr<Row>>& rows)
{
    const RowLayout& lay = m_store->layout();
    for (int f = 0; f < lay.fieldCount(); ++f)
        if (lay.type(f) == FieldType::AutoInc && lay.stored(f))
            for (const auto& r : rows)
                if (!lay.isNull(r->data(), f))
                    m_store->noteAutoInc(lay.intAt(r->data(), f));
    m_store->appendBulk(rows, this);
    if (active()) {
        ensureOrder();
        setPosition(m_order.empty() ? -1 : 0);
        m_bof = true;
        m_eof = m_order.empty();
    }
}

// ---------------------------------------------------------------- navigation

void MemTable::setPosition(int pos)
{
    m_pos = pos;
    resetCalc();
}

void MemTable::scrollEvent(bool before)
{
    if (before)
        return;
    fire(m_events.afterScroll);
    if (m_autoCalcFields && m_hasCalc && m_events.onCalcFields)
        ensureCalc();
}

void MemTable::moveTo(int pos)
{
    if (!fire(m_events.beforeScroll))
        return;
    setPosition(pos);
    scrollEvent(false);
}

void MemTable::first()
{
    checkActive();
    if (!checkBrowseMode())
        return;
    ensureOrder();
    if (!fire(m_events.beforeScroll))
        return;
    setPosition(m_order.empty() ? -1 : 0);
    m_bof = true;
    m_eof = m_order.empty();
    scrollEvent(false);
}

void MemTable::last()
{
    checkActive();
    if (!checkBrowseMode())
        return;
    ensureOrder();
    if (!fire(m_events.beforeScroll))
        return;
    setPosition(int(m_order.size()) - 1);
    m_eof = true;
    m_bof = m_order.empty();
    scrollEvent(false);
}

void MemTable::next()
{
    checkActive();
    if (!checkBrowseMode())
        return;
    ensureOrder();
    if (m_pos + 1 < int(m_order.size())) {
        if (!fire(m_events.beforeScroll))
            return;
        setPosition(m_pos + 1);
        m_bof = m_eof = false;
        scrollEvent(false);
    } else {
        m_eof = true;
    }
}

void MemTable::prior()
{
    checkActive();
    if (!checkBrowseMode())
        return;
    ensureOrder();
    if (m_pos > 0) {
        if (!fire(m_events.beforeScroll))
            return;
        setPosition(m_pos - 1);
        m_bof = m_eof = false;
        scrollEvent(false);
    } else {
        m_bof = true;
    }
}

int MemTable::recordCount()
{
    if (!active())
        return 0;
    ensureOrder();
    return int(m_order.size());
}

int MemTable::recNo()
{
    if (!active())
        return 0;
    ensureOrder();
    if (m_state == DataSetState::Insert)
        return 0;
    return m_pos + 1;
}

void MemTable::setRecNo(int n)
{
    checkActive();
    if (!checkBrowseMode())
        return;
    ensureOrder();
    if (n < 1 || n > int(m_order.size()))
        return;
    moveTo(n - 1);
    m_bof = m_eof = false;
}

quint64 MemTable::bookmark()
{
    Row* r = active() ? currentRow() : nullptr;
    return r ? r->serial() : 0;
}

bool MemTable::gotoBookmark(quint64 bm)
{
    checkActive();
    if (!checkBrowseMode())
        return false;
    ensureOrder();
    // the current and the next row first: walks over a list of bookmarks stay linear
    for (const int i : {m_pos, m_pos + 1})
        if (i >= 0 && i < int(m_order.size()) && m_order[std::size_t(i)]->serial() == bm) {
            moveTo(i);
            m_bof = m_eof = false;
            return true;
        }
    for (std::size_t i = 0; i < m_order.size(); ++i)
        if (m_order[i]->serial() == bm) {
            moveTo(int(i));
            m_bof = m_eof = false;
            return true;
        }
    return false;
}

// ---------------------------------------------------------------- editing

void MemTable::loadBuffer(const Row* row)
{
    const RowLayout& lay = m_store->layout();
    for (int c = 0; c < lay.fieldCount(); ++c)
        lay.readCell(row->data(), c, m_buffer[std::size_t(c)]);
}

void MemTable::fillDefaults()
{
    // Stored fields this cursor does not show get the table's defaults, the others this cursor's.
    const Schema& stored = m_store->schema();
    std::vector<const FieldDef*> defs(std::size_t(stored.fieldCount()));
    for (int c = 0; c < stored.fieldCount(); ++c)
        defs[std::size_t(c)] = &stored.field(c);
    for (std::size_t f = 0; f < m_fields.size(); ++f)
        defs[std::size_t(m_col[f])] = &m_fields[f].def;
    for (std::size_t f = 0; f < defs.size(); ++f) {
        const FieldDef& d = *defs[f];
        if (d.defaultToday && d.kind != FieldKind::Calculated)
            m_buffer[f] = cellFromVariant(d.type, d.type == FieldType::Date ? QVariant(QDate::currentDate()) : QVariant(QDateTime::currentDateTime()));
        else if (d.defaultValue.isValid() && d.kind != FieldKind::Calculated)
            m_buffer[f] = cellFromVariant(d.type, d.defaultValue);
        else
            m_buffer[f].clear();
    }
}

bool MemTable::edit()
{
    checkActive();
    if (editing())
        return true;
    if (m_readOnly)
        throw EDatabaseError(QStringLiteral("%1: Die Datenmenge kann nicht geändert werden").arg(m_name));
    ensureOrder();
    if (m_order.empty())
        return insert();
    if (!fire(m_events.beforeEdit))
        return false;
    Row* r = m_order[std::size_t(m_pos)];
    loadBuffer(r);
    m_editRow = r;
    m_state = DataSetState::Edit;
    resetCalc();
    fire(m_events.afterEdit);
    return true;
}

bool MemTable::insert()
{
    return startInsert(true);
}

bool MemTable::append()
{
    return startInsert(false);
}

// Insert before the current row (atCursor) or append at the end.
bool MemTable::startInsert(bool atCursor)
{
    checkActive();
    if (m_readOnly)
        throw EDatabaseError(QStringLiteral("%1: Die Datenmenge kann nicht geändert werden").arg(m_name));
    if (!checkBrowseMode())
        return false;
    if (!fire(m_events.beforeInsert))
        return false;
    if (!fire(m_events.beforeScroll))
        return false;
    m_insertBefore = nullptr;
    if (atCursor) {
        ensureOrder();
        if (m_pos >= 0 && m_pos < int(m_order.size()))
            m_insertBefore = m_order[std::size_t(m_pos)];
    }
    fillDefaults();
    m_editRow = nullptr;
    m_state = DataSetState::Insert;
    resetCalc();
    if (!fire(m_events.onNewRecord)) {
        for (Cell& c : m_buffer)
            c.clear();
        m_state = DataSetState::Browse;
        return false;
    }
    fire(m_events.afterInsert);
    scrollEvent(false);
    return true;
}

bool MemTable::post()
{
    checkActive();
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw EDatabaseError(kNotEditing);
    const std::vector<RecordUpdater*> updaters = m_updaters; // an updater may leave
    for (RecordUpdater* u : updaters)
        if (std::find(m_updaters.begin(), m_updaters.end(), u) != m_updaters.end())
            u->updateRecord(*this);
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return true; // an updater posted it
    if (!fire(m_events.beforePost))
        return false;
    if (m_hasInternalCalc)
        runCalc(true);
    for (std::size_t f = 0; f < m_fields.size(); ++f) {
        const FieldDef& d = m_fields[f].def;
        if (d.required && d.isStored() && d.type != FieldType::AutoInc && m_buffer[std::size_t(m_col[f])].null)
            throw EDatabaseError(QStringLiteral("Feld '%1' muss einen Wert haben.").arg(d.displayName()));
    }
    for (std::size_t f = 0; f < m_buffer.size(); ++f) {
        if (m_store->schema().field(int(f)).type != FieldType::AutoInc)
            continue;
        Cell& c = m_buffer[f];
        if (c.null) {
            c.null = false;
            c.i = m_store->nextAutoInc();
        } else {
            m_store->noteAutoInc(c.i);
        }
    }
    Row* r = nullptr;
    if (m_state == DataSetState::Insert) {
        r = m_store->insert(m_buffer, m_insertBefore, this);
    } else {
        r = m_editRow;
        m_store->update(r, m_buffer, this);
    }
    m_state = DataSetState::Browse;
    m_editRow = nullptr;
    m_insertBefore = nullptr;
    for (Cell& c : m_buffer)
        c.clear();
    ensureOrder();
    int pos = -1;
    if (m_pos >= 0 && m_pos < int(m_order.size()) && m_order[std::size_t(m_pos)] == r) {
        pos = m_pos; // an edit that left the row in place
    } else if (!m_order.empty() && m_order.back() == r) {
        pos = int(m_order.size()) - 1;
    } else {
        auto it = std::find(m_order.begin(), m_order.end(), r);
        if (it != m_order.end())
            pos = int(it - m_order.begin());
    }
    if (pos >= 0)
        setPosition(pos);
    else if (m_pos >= int(m_order.size()))
        setPosition(int(m_order.size()) - 1);
    m_eof = m_bof = m_order.empty();
    resetCalc();
    fire(m_events.afterPost);
    return true;
}

bool MemTable::cancel()
{
    checkActive();
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return true;
    if (!fire(m_events.beforeCancel))
        return false;
    for (Cell& c : m_buffer)
        c.clear();
    m_state = DataSetState::Browse;
    m_editRow = nullptr;
    m_insertBefore = nullptr;
    resetCalc();
    fire(m_events.afterCancel);
    return true;
}

bool MemTable::deleteRecord()
{
    checkActive();
    if (m_state == DataSetState::Insert)
        return cancel();
    if (m_readOnly)
        throw EDatabaseError(QStringLiteral("%1: Die Datenmenge kann nicht geändert werden").arg(m_name));
    ensureOrder();
    if (m_order.empty())
        throw EDatabaseError(kEmpty);
    // The row asked for, by identity: the handlers may move the cursor, change the order or
    // delete rows (that row too) before it goes.
    const quint64 target = m_order[std::size_t(m_pos)]->serial();
    if (!fire(m_events.beforeDelete))
        return false;
    if (!fire(m_events.beforeScroll))
        return false;
    ensureOrder();
    // where the cursor still is, as a rule; else searched
    auto it = m_pos >= 0 && m_pos < int(m_order.size()) && m_order[std::size_t(m_pos)]->serial() == target
                  ? m_order.begin() + m_pos
                  : std::find_if(m_order.begin(), m_order.end(), [target](const Row* x) { return x->serial() == target; });
    if (it != m_order.end()) {
        m_pos = int(it - m_order.begin()); // the cursor ends where a delete leaves it
        m_store->remove(*it, this);
    } else {
        const auto& rows = m_store->rows();
        auto jt = std::find_if(rows.begin(), rows.end(), [target](const Row* x) { return x->serial() == target; });
        if (jt != rows.end())
            m_store->remove(*jt, this); // out of sight now (range or filter), still the one asked for
    }
    for (Cell& c : m_buffer)
        c.clear();
    m_state = DataSetState::Browse;
    m_editRow = nullptr;
    m_eof = m_bof = m_order.empty();
    resetCalc();
    fire(m_events.afterDelete);
    scrollEvent(false);
    return true;
}

int MemTable::deleteRows(const std::function<bool(const Row&)>& match)
{
    checkActive();
    if (m_readOnly)
        throw EDatabaseError(QStringLiteral("%1: Die Datenmenge kann nicht geändert werden").arg(m_name));
    if (editing())
        cancel();
    ensureOrder();
    std::vector<Row*> gone;
    for (Row* r : m_order)
        if (match(*r))
            gone.push_back(r);
    if (gone.empty())
        return 0;
    m_store->removeRows(gone, this);
    m_eof = m_bof = m_order.empty();
    resetCalc();
    scrollEvent(false);
    return int(gone.size());
}

// ---------------------------------------------------------------- values

void MemTable::ensureCalc()
{
    if (m_calcValid || m_state == DataSetState::CalcFields)
        return;
    runCalc(false);
}

void MemTable::runCalc(bool internal)
{
    for (std::size_t c = 0; c < m_calc.size(); ++c)
        m_calc[c].clear();
    m_calcValid = true;
    if (!m_events.onCalcFields)
        return;
    const DataSetEvent handler = m_events.onCalcFields;
    m_calcOuterState = m_state;
    m_calcInternal = internal;
    m_state = DataSetState::CalcFields;
    try {
        handler(*this);
    } catch (const EAbort&) {
    } catch (...) {
        m_state = m_calcOuterState;
        throw;
    }
    m_state = m_calcOuterState;
    m_calcInternal = false;
}

const Cell* MemTable::cellFor(int f, Cell& scratch)
{
    const FieldDef& d = m_fields[std::size_t(f)].def;
    const std::size_t c = std::size_t(m_col[std::size_t(f)]);
    if (d.kind == FieldKind::Calculated) {
        if (!active())
            return &scratch;
        ensureCalc();
        return &m_calc[c];
    }
    DataSetState s = m_state == DataSetState::CalcFields ? m_calcOuterState : m_state;
    if (s == DataSetState::Edit || s == DataSetState::Insert)
        return &m_buffer[c];
    if (s == DataSetState::Inactive)
        return &scratch;
    ensureOrder();
    if (m_pos < 0 || m_pos >= int(m_order.size()))
        return &scratch;
    m_store->layout().readCell(m_order[std::size_t(m_pos)]->data(), int(c), scratch);
    return &scratch;
}

void MemTable::checkRange(int f, double v) const
{
    const FieldDef& d = m_fields[std::size_t(f)].def;
    const bool low = d.minValue && v < *d.minValue;
    const bool high = d.maxValue && v > *d.maxValue;
    if (!low && !high)
        return;
    QString msg = QStringLiteral("%1 ist kein gültiger Wert für das Feld '%2'. ").arg(germanNumber(v), d.displayName());
    if (d.minValue && d.maxValue)
        msg += QStringLiteral("Der erlaubte Bereich ist %1 bis %2.").arg(germanNumber(*d.minValue), germanNumber(*d.maxValue));
    else if (d.maxValue)
        msg += QStringLiteral("Der Wert darf höchstens %1 sein.").arg(germanNumber(*d.maxValue));
    else
        msg += QStringLiteral("Der Wert muss mindestens %1 sein.").arg(germanNumber(*d.minValue));
    throw EDatabaseError(msg);
}

void MemTable::assign(int f, Cell c)
{
    FieldState& fs = m_fields[std::size_t(f)];
    const FieldDef& d = fs.def;
    const std::size_t col = std::size_t(m_col[std::size_t(f)]);
    if (m_state == DataSetState::CalcFields) {
        if (d.kind == FieldKind::Calculated)
            m_calc[col] = std::move(c);
        else if (d.kind == FieldKind::InternalCalc && m_calcInternal)
            m_buffer[col] = std::move(c);
        return;
    }
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw EDatabaseError(kNotEditing);
    if (d.readOnly || d.kind == FieldKind::Calculated)
        throw EDatabaseError(QStringLiteral("Feld '%1' kann nicht geändert werden").arg(d.displayName()));
    m_buffer[col] = std::move(c);
    resetCalc();
    if (fs.onChange) {
        const FieldEvent handler = fs.onChange;
        Field field(this, f);
        handler(field);
    }
    if (m_listeners.empty())
        return;
    const std::vector<DataSetListener*> listeners = m_listeners; // a listener may leave
    for (DataSetListener* l : listeners)
        if (std::find(m_listeners.begin(), m_listeners.end(), l) != m_listeners.end())
            l->fieldChanged(*this, f);
}

QVariant MemTable::value(int f)
{
    return Field(this, f).value();
}

void MemTable::setValue(int f, const QVariant& v)
{
    const FieldDef& d = m_fields[std::size_t(f)].def;
    const auto n = normaliseValue(d.type, v);
    if (!n)
        throw EDatabaseError(QStringLiteral("'%1' ist kein gültiger Wert für das Feld '%2'").arg(v.toString(), d.displayName()));
    QVariant val = *n;
    if (d.type == FieldType::String && d.size > 0 && val.isValid()) {
        const QString s = val.toString();
        if (s.size() > d.size)
            val = QVariant(s.left(d.size));
    }
    if (d.isNumeric() && val.isValid())
        checkRange(f, val.toDouble());
    assign(f, cellFromVariant(d.type, val));
}

// ---------------------------------------------------------------- indexes, ranges, filters

std::vector<int> MemTable::resolveFields(const QString& fields) const
{
    std::vector<int> cols;
    for (const QString& part : fields.split(u';', Qt::SkipEmptyParts)) {
        const int i = m_schema.indexOf(part.trimmed());
        if (i < 0)
            throw EDatabaseError(QStringLiteral("%1: Feld '%2' nicht gefunden").arg(m_name, part.trimmed()));
        cols.push_back(m_col[std::size_t(i)]);
    }
    if (cols.empty())
        throw EDatabaseError(QStringLiteral("%1: keine Felder angegeben").arg(m_name));
    return cols;
}

void MemTable::addIndex(const QString& name, const QString& fields, IndexOptions options)
{
    for (const IndexSpec& ix : m_indexes)
        if (ix.name.compare(name, Qt::CaseInsensitive) == 0)
            throw EDatabaseError(QStringLiteral("%1: Index '%2' existiert bereits").arg(m_name, name));
    IndexSpec ix;
    ix.name = name;
    ix.fields = fields;
    ix.options = options;
    ix.cols = resolveFields(fields);
    for (int c : ix.cols)
        if (!m_store->schema().field(c).isStored())
            throw EDatabaseError(QStringLiteral("%1: berechnetes Feld '%2' kann nicht indiziert werden").arg(m_name, m_store->schema().field(c).name));
    m_indexes.push_back(ix);
}

void MemTable::deleteIndex(const QString& name)
{
    for (auto it = m_indexes.begin(); it != m_indexes.end(); ++it)
        if (it->name.compare(name, Qt::CaseInsensitive) == 0) {
            if (m_index.name.compare(name, Qt::CaseInsensitive) == 0)
                setIndexName(QString());
            m_indexes.erase(it);
            return;
        }
    throw EDatabaseError(QStringLiteral("%1: Index '%2' nicht gefunden").arg(m_name, name));
}

QStringList MemTable::indexNames() const
{
    QStringList r;
    for (const IndexSpec& ix : m_indexes)
        r << ix.name;
    return r;
}

void MemTable::setIndexName(const QString& name)
{
    if (active() && !checkBrowseMode())
        return;
    IndexSpec next;
    if (!name.isEmpty()) {
        auto it = std::find_if(m_indexes.begin(), m_indexes.end(), [&](const IndexSpec& ix) { return ix.name.compare(name, Qt::CaseInsensitive) == 0; });
        if (it == m_indexes.end())
            throw EDatabaseError(QStringLiteral("%1: Index '%2' nicht gefunden").arg(m_name, name));
        next = *it;
    }
    m_index = next;
    m_rangeActive = false;
    m_dirty = true;
}

std::vector<Cell> MemTable::makeKey(const std::vector<int>& cols, const QVariantList& values, bool* ok) const
{
    std::vector<Cell> key;
    *ok = true;
    for (int i = 0; i < values.size() && i < int(cols.size()); ++i) {
        const FieldType t = m_store->schema().field(cols[std::size_t(i)]).type;
        const auto n = normaliseValue(t, values[i]);
        if (!n) {
            *ok = false;
            return {};
        }
        key.push_back(cellFromVariant(t, *n));
    }
    return key;
}

void MemTable::setRange(const QVariantList& start, const QVariantList& end)
{
    checkActive();
    if (m_index.cols.empty())
        throw EDatabaseError(QStringLiteral("%1: kein Index für den Schlüsselbereich gesetzt").arg(m_name));
    if (start.size() > qsizetype(m_index.cols.size()) || end.size() > qsizetype(m_index.cols.size()))
        throw EDatabaseError(QStringLiteral("%1: zu viele Schlüsselwerte").arg(m_name));
    bool ok1 = false, ok2 = false;
    auto s = makeKey(m_index.cols, start, &ok1);
    auto e = makeKey(m_index.cols, end, &ok2);
    if (!ok1 || !ok2)
        throw EDatabaseError(QStringLiteral("%1: ungültiger Schlüsselwert für den Bereich").arg(m_name));
    if (!checkBrowseMode())
        return;
    m_rangeStart = std::move(s);
    m_rangeEnd = std::move(e);
    m_rangeStartN = int(m_rangeStart.size());
    m_rangeEndN = int(m_rangeEnd.size());
    m_rangeActive = true;
    m_dirty = true;
    first();
}

void MemTable::cancelRange()
{
    if (!m_rangeActive)
        return;
    if (active() && !checkBrowseMode())
        return;
    m_rangeActive = false;
    m_dirty = true;
    if (active())
        first();
}

void MemTable::setFilter(const QString& text)
{
    FilterExpression e = FilterExpression::compile(text, m_store->schema(), m_filterCi);
    if (active() && !checkBrowseMode())
        return;
    m_filter = std::move(e);
    m_filterText = text;
    if (m_filtered) {
        m_dirty = true;
        if (active())
            first();
    }
}

void MemTable::setFiltered(bool on)
{
    if (on == m_filtered)
        return;
    if (active() && !checkBrowseMode())
        return;
    m_filtered = on;
    m_dirty = true;
    if (active())
        first();
}

void MemTable::setFilterCaseInsensitive(bool on)
{
    m_filterCi = on;
    setFilter(m_filterText);
}

// ---------------------------------------------------------------- locate

int MemTable::findRow(const std::vector<int>& cols, const std::vector<Cell>& key, LocateOptions opt)
{
    ensureOrder();
    const RowLayout& lay = m_store->layout();
    // Binary search when the current index leads with the search fields.
    bool useIndex = !opt.partialKey && cols.size() <= m_index.cols.size();
    bool hasText = false;
    for (std::size_t i = 0; useIndex && i < cols.size(); ++i) {
        if (cols[i] != m_index.cols[i])
            useIndex = false;
        if (isVarType(lay.type(cols[i])))
            hasText = true;
    }
    if (useIndex && hasText && opt.caseInsensitive != m_index.options.caseInsensitive)
        useIndex = false;
    if (useIndex) {
        const int n = int(cols.size());
        const bool ci = m_index.options.caseInsensitive;
        auto it = std::lower_bound(m_order.begin(), m_order.end(), 0, [&](const Row* r, int) { return compareKey(r, key, n, ci) < 0; });
        if (it != m_order.end() && compareKey(*it, key, n, ci) == 0)
            return int(it - m_order.begin());
        return -1;
    }
    std::vector<QString> keyText(cols.size());
    if (opt.partialKey)
        for (std::size_t i = 0; i < cols.size(); ++i)
            keyText[i] = QString::fromUtf8(key[i].b);
    for (std::size_t p = 0; p < m_order.size(); ++p) {
        const uint8_t* row = m_order[p]->data();
        bool match = true;
        for (std::size_t i = 0; match && i < cols.size(); ++i) {
            const int f = cols[i];
            const Cell& k = key[i];
            const bool nr = lay.isNull(row, f);
            if (nr || k.null) {
                match = nr && k.null;
                continue;
            }
            const FieldType t = lay.type(f);
            if (t == FieldType::Float) {
                match = lay.floatAt(row, f) == k.d;
            } else if (isVarType(t)) {
                const QByteArrayView v = lay.bytesAt(row, f);
                if (opt.partialKey)
                    match = QString::fromUtf8(v).startsWith(keyText[i], opt.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
                else if (opt.caseInsensitive && t != FieldType::Blob)
                    match = germanCompare(v, k.b, true) == 0;
                else
                    match = v == QByteArrayView(k.b);
            } else {
                match = lay.intAt(row, f) == k.i;
            }
        }
        if (match)
            return int(p);
    }
    return -1;
}

bool MemTable::locate(const QString& fields, const QVariantList& values, LocateOptions options)
{
    checkActive();
    if (!checkBrowseMode())
        return false;
    const std::vector<int> cols = resolveFields(fields);
    if (values.size() != qsizetype(cols.size()))
        throw EDatabaseError(QStringLiteral("%1: %2 Felder, aber %3 Werte").arg(m_name).arg(cols.size()).arg(values.size()));
    bool ok = false;
    const std::vector<Cell> key = makeKey(cols, values, &ok);
    if (!ok)
        return false;
    const int pos = findRow(cols, key, options);
    if (pos < 0)
        return false;
    if (!fire(m_events.beforeScroll))
        return false;
    setPosition(pos);
    m_bof = m_eof = false;
    scrollEvent(false);
    return true;
}

QVariant MemTable::lookup(const QString& keyFields, const QVariantList& keyValues, const QString& resultFields)
{
    checkActive();
    const std::vector<int> cols = resolveFields(keyFields);
    if (keyValues.size() != qsizetype(cols.size()))
        throw EDatabaseError(QStringLiteral("%1: %2 Felder, aber %3 Werte").arg(m_name).arg(cols.size()).arg(keyValues.size()));
    const std::vector<int> out = resolveFields(resultFields);
    bool ok = false;
    const std::vector<Cell> key = makeKey(cols, keyValues, &ok);
    if (!ok)
        return {};
    const int pos = findRow(cols, key, {});
    if (pos < 0)
        return {};
    const uint8_t* row = m_order[std::size_t(pos)]->data();
    QVariantList vals;
    for (int f : out) {
        Cell c;
        m_store->layout().readCell(row, f, c);
        vals << variantFromCell(m_store->schema().field(f).type, c);
    }
    return vals.size() == 1 ? vals.front() : QVariant(vals);
}

bool MemTable::findNearest(const QVariantList& values)
{
    checkActive();
    if (m_index.cols.empty())
        throw EDatabaseError(QStringLiteral("%1: kein Index für die Suche gesetzt").arg(m_name));
    if (!checkBrowseMode())
        return false;
    bool ok = false;
    const std::vector<Cell> key = makeKey(m_index.cols, values, &ok);
    if (!ok)
        return false;
    ensureOrder();
    if (m_order.empty())
        return false;
    const int n = int(key.size());
    const bool ci = m_index.options.caseInsensitive;
    auto it = std::lower_bound(m_order.begin(), m_order.end(), 0, [&](const Row* r, int) { return compareKey(r, key, n, ci) < 0; });
    int pos = int(it - m_order.begin());
    if (pos >= int(m_order.size()))
        pos = int(m_order.size()) - 1;
    if (!fire(m_events.beforeScroll))
        return false;
    setPosition(pos);
    m_bof = m_eof = false;
    scrollEvent(false);
    return true;
}

} // namespace wb::shell
