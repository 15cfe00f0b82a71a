#include "shell/data/RowStore.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

namespace wb::shell {

namespace {

int slotWidth(FieldType t)
{
    switch (t) {
    case FieldType::Bool: return 1;
    case FieldType::Int16: return 2;
    case FieldType::Int32:
    case FieldType::AutoInc:
    case FieldType::Date:
    case FieldType::Time: return 4;
    case FieldType::Int64:
    case FieldType::Float:
    case FieldType::DateTime: return 8;
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Blob: return 4;
    }
    return 8;
}

bool isVar(FieldType t)
{
    return t == FieldType::String || t == FieldType::Memo || t == FieldType::Blob;
}

uint32_t readU32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

} // namespace

RowLayout::RowLayout(const Schema& schema)
{
    int stored = 0;
    for (const FieldDef& f : schema.fields())
        if (f.isStored())
            ++stored;
    int offset = (stored + 7) / 8;
    int idx = 0;
    int prevVar = -1;
    for (const FieldDef& f : schema.fields()) {
        Slot s;
        s.type = f.type;
        if (f.isStored()) {
            s.offset = offset;
            s.storedIndex = idx++;
            offset += slotWidth(f.type);
            if (isVar(f.type)) {
                s.varIndex = m_varCount++;
                s.prevVarOffset = prevVar;
                prevVar = s.offset;
            }
        }
        m_slots.push_back(s);
    }
    m_fixedSize = offset;
}

qint64 RowLayout::intAt(const uint8_t* row, int f) const
{
    const Slot& s = m_slots[f];
    const uint8_t* p = row + s.offset;
    switch (s.type) {
    case FieldType::Bool: return *p;
    case FieldType::Int16: { int16_t v; std::memcpy(&v, p, 2); return v; }
    case FieldType::Int32:
    case FieldType::AutoInc:
    case FieldType::Date:
    case FieldType::Time: { int32_t v; std::memcpy(&v, p, 4); return v; }
    case FieldType::Int64:
    case FieldType::DateTime: { int64_t v; std::memcpy(&v, p, 8); return v; }
    case FieldType::Float: { double d; std::memcpy(&d, p, 8); return qint64(d); }
    default: return 0;
    }
}

QByteArrayView RowLayout::bytesAt(const uint8_t* row, int f) const
{
    const Slot& s = m_slots[f];
    const uint32_t end = readU32(row + s.offset);
    const uint32_t start = s.prevVarOffset < 0 ? 0 : readU32(row + s.prevVarOffset);
    return QByteArrayView(reinterpret_cast<const char*>(row + m_fixedSize + start), qsizetype(end - start));
}

void RowLayout::readCell(const uint8_t* row, int f, Cell& out) const
{
    out.clear();
    if (!stored(f) || isNull(row, f))
        return;
    out.null = false;
    const FieldType t = m_slots[f].type;
    if (t == FieldType::Float)
        out.d = floatAt(row, f);
    else if (isVar(t))
        out.b = bytesAt(row, f).toByteArray();
    else
        out.i = intAt(row, f);
}

std::size_t RowLayout::encodedSize(const std::vector<Cell>& cells) const
{
    std::size_t n = std::size_t(m_fixedSize);
    for (std::size_t f = 0; f < m_slots.size(); ++f)
        if (m_slots[f].varIndex >= 0 && !cells[f].null)
            n += std::size_t(cells[f].b.size());
    return n;
}

void RowLayout::encode(const std::vector<Cell>& cells, uint8_t* out) const
{
    std::memset(out, 0, std::size_t(m_fixedSize));
    uint32_t var = 0;
    uint8_t* varBase = out + m_fixedSize;
    for (std::size_t f = 0; f < m_slots.size(); ++f) {
        const Slot& s = m_slots[f];
        if (s.offset < 0)
            continue;
        const Cell& c = cells[f];
        uint8_t* p = out + s.offset;
        if (s.varIndex >= 0) {
            if (!c.null && !c.b.isEmpty()) {
                std::memcpy(varBase + var, c.b.constData(), std::size_t(c.b.size()));
                var += uint32_t(c.b.size());
            }
            std::memcpy(p, &var, 4);
            if (c.null)
                continue;
        } else if (c.null) {
            continue;
        } else {
            switch (s.type) {
            case FieldType::Bool: *p = c.i ? 1 : 0; break;
            case FieldType::Int16: { const int16_t v = int16_t(c.i); std::memcpy(p, &v, 2); break; }
            case FieldType::Int32:
            case FieldType::AutoInc:
            case FieldType::Date:
            case FieldType::Time: { const int32_t v = int32_t(c.i); std::memcpy(p, &v, 4); break; }
            case FieldType::Int64:
            case FieldType::DateTime: { const int64_t v = c.i; std::memcpy(p, &v, 8); break; }
            case FieldType::Float: std::memcpy(p, &c.d, 8); break;
            default: break;
            }
        }
        out[s.storedIndex >> 3] |= uint8_t(1u << (s.storedIndex & 7));
    }
}

RowStore::RowStore(const Schema& schema) : m_schema(schema), m_layout(schema), m_autoInc(schema.autoIncStart) {}

RowStore::~RowStore()
{
    for (Row* r : m_rows)
        delete r;
}

std::unique_ptr<Row> RowStore::makeRow(const std::vector<Cell>& cells)
{
    const std::size_t n = m_layout.encodedSize(cells);
    auto* data = static_cast<uint8_t*>(std::malloc(n ? n : 1));
    if (!data)
        throw std::bad_alloc();
    m_layout.encode(cells, data);
    return std::make_unique<Row>(data, uint32_t(n), m_serial++);
}

Row* RowStore::insert(const std::vector<Cell>& cells, Row* before, const void* source)
{
    std::unique_ptr<Row> row = makeRow(cells);
    for (RowObserver* o : m_observers)
        o->rowInserting(*this, row->data());
    auto pos = m_rows.end();
    if (before) {
        pos = std::find(m_rows.begin(), m_rows.end(), before);
    }
    Row* r = row.release();
    m_rows.insert(pos, r);
    for (RowObserver* o : m_observers)
        o->rowInserted(*this, r, source);
    return r;
}

void RowStore::update(Row* row, const std::vector<Cell>& cells, const void* source)
{
    const std::size_t n = m_layout.encodedSize(cells);
    auto* data = static_cast<uint8_t*>(std::malloc(n ? n : 1));
    if (!data)
        throw std::bad_alloc();
    m_layout.encode(cells, data);
    try {
        for (RowObserver* o : m_observers)
            o->rowUpdating(*this, *row, data);
    } catch (...) {
        std::free(data);
        throw;
    }
    RowBlock old;
    old.data.reset(row->m_data);
    old.size = row->m_size;
    row->m_data = data;
    row->m_size = uint32_t(n);
    for (RowObserver* o : m_observers)
        o->rowUpdated(*this, row, old, source);
}

void RowStore::remove(Row* row, const void* source)
{
    for (RowObserver* o : m_observers)
        o->rowDeleting(*this, *row);
    // searched from the end: rows deleted are mostly the later ones, and erasing there moves nothing
    const auto rit = std::find(m_rows.rbegin(), m_rows.rend(), row);
    if (rit == m_rows.rend())
        return;
    m_rows.erase(std::next(rit).base());
    for (RowObserver* o : m_observers)
        o->rowDeleted(*this, row, source);
    delete row;
}

void RowStore::removeRows(const std::vector<Row*>& rows, const void* source)
{
    if (rows.empty())
        return;
    for (RowObserver* o : m_observers)
        for (const Row* r : rows)
            o->rowDeleting(*this, *r);
    const std::unordered_set<const Row*> gone(rows.begin(), rows.end());
    m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(), [&gone](const Row* r) { return gone.count(r) > 0; }),
                 m_rows.end());
    for (RowObserver* o : m_observers)
        o->rowsDeleted(*this, rows, source);
    for (Row* r : rows)
        delete r;
}

void RowStore::clear(const void* source)
{
    std::vector<Row*> rows;
    rows.swap(m_rows);
    m_autoInc = m_schema.autoIncStart;
    for (RowObserver* o : m_observers)
        o->storeCleared(*this, source);
    for (Row* r : rows)
        delete r;
}

void RowStore::appendBulk(std::vector<std::unique_ptr<Row>>& rows, const void* source)
{
    for (RowObserver* o : m_observers)
        for (auto& r : rows)
            o->rowInserting(*this, r->data());
    m_rows.reserve(m_rows.size() + rows.size());
    for (auto& r : rows)
        m_rows.push_back(r.release());
    rows.clear();
    for (RowObserver* o : m_observers)
        o->bulkLoaded(*this, source);
}

void RowStore::addObserver(RowObserver* o)
{
    if (std::find(m_observers.begin(), m_observers.end(), o) == m_observers.end())
        m_observers.push_back(o);
}

void RowStore::removeObserver(RowObserver* o)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), o), m_observers.end());
}

} // namespace wb::shell
