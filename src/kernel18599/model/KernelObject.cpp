#include "kernel18599/model/KernelObject.h"

#include "kernel18599/model/KernelStatus.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace wb::kernel {

namespace {

QString valueText(const QVariant& v)
{
    if (v.typeId() == QMetaType::Float || v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 7);
    return v.toString();
}

const std::vector<std::unique_ptr<KernelObject>>& emptyList()
{
    static const std::vector<std::unique_ptr<KernelObject>> e;
    return e;
}

} // namespace

KernelObject::KernelObject(KernelBuilding* building, const KindDef* kind, KernelObject* parent, QString name,
                           QString description)
    : m_building(building), m_kind(kind), m_parent(parent), m_name(std::move(name)), m_description(std::move(description))
{
}

const QVariant& SparseValues::at(int index) const
{
    static const QVariant none;
    for (const auto& [i, v] : m_items)
        if (i == index)
            return v;
    return none;
}

void SparseValues::set(int index, QVariant v)
{
    auto it = std::lower_bound(m_items.begin(), m_items.end(), index, [](const auto& p, int i) { return p.first < i; });
    if (it != m_items.end() && it->first == index) {
        if (v.isValid())
            it->second.swap(v);
        else
            m_items.erase(it);
        return;
    }
    if (!v.isValid())
        return;
    // the place, taken before growing moves the items
    const auto at = it - m_items.begin();
    // grown by half: objects set a few attributes, and each slot holds a whole variant
    if (m_items.size() == m_items.capacity())
        m_items.reserve(m_items.empty() ? 8 : m_items.size() + std::max<std::size_t>(4, m_items.size() / 2));
    // appended, then swapped into place: swaps are cheap where moving assignments are not
    m_items.emplace_back(index, std::move(v));
    for (auto i = m_items.size() - 1; i > std::size_t(at); --i)
        std::swap(m_items[i], m_items[i - 1]);
}

KernelObject::~KernelObject() = default;

const KernelObject::ChildList* KernelObject::childList(const KindDef& k) const
{
    for (const ChildList& l : m_lists)
        if (l.kind == &k)
            return &l;
    return nullptr;
}

const KindDef* KernelObject::kindDef(const QString& kind) const
{
    const int i = m_building->kindIndex(kind);
    return i < 0 ? nullptr : &m_building->schema().kinds()[std::size_t(i)];
}

const KindDef& KernelObject::requireKindDef(const QString& kind) const
{
    const KindDef* k = kindDef(kind);
    return k ? *k : m_building->schema().requireKind(kind);
}

KernelObject& KernelObject::create(const QString& kind, const QString& name, const QString& description)
{
    const KindDef& k = requireKindDef(kind);
    if (!k.parents.contains(m_kind->kind) && !k.parents.contains(m_kind->kind, Qt::CaseInsensitive))
        kernelFail(KernelStatus::WrongParent, {k.kind, m_name, name});
    if (name.isEmpty())
        kernelFail(KernelStatus::DuplicateName, {name});
    // one hash operation: the slot is made here and filled once the object is in its list
    QHash<QString, KernelObject*>& byName = m_building->m_byName;
    const qsizetype before = byName.size();
    KernelObject*& slot = byName[name];
    if (byName.size() == before)
        kernelFail(KernelStatus::DuplicateName, {name});
    try {
        ChildList* list = const_cast<ChildList*>(childList(k));
        if (!list) {
            m_lists.push_back(ChildList{&k, {}});
            list = &m_lists.back();
        }
        list->items.push_back(std::unique_ptr<KernelObject>(new KernelObject(m_building, &k, this, name, description)));
        slot = list->items.back().get();
        return *slot;
    } catch (...) {
        byName.remove(name);
        throw;
    }
}

KernelObject* KernelObject::tryFind(const QString& kind, const QString& name) const
{
    const KindDef* k = kindDef(kind);
    if (!k)
        return nullptr;
    // names are unique in the building: the object of that name, if it is in this list
    KernelObject* o = m_building->m_byName.value(name, nullptr);
    return o && o->m_parent == this && o->m_kind == k ? o : nullptr;
}

KernelObject& KernelObject::find(const QString& kind, const QString& name) const
{
    const KindDef& k = requireKindDef(kind);
    KernelObject* o = tryFind(k.kind, name);
    if (!o)
        kernelFail(KernelStatus::UnknownObject, {name, k.kind});
    return *o;
}

const std::vector<std::unique_ptr<KernelObject>>& KernelObject::list(const QString& kind) const
{
    return list(requireKindDef(kind));
}

const std::vector<std::unique_ptr<KernelObject>>& KernelObject::list(const KindDef& kind) const
{
    const ChildList* l = childList(kind);
    return l ? l->items : emptyList();
}

QStringList KernelObject::listKinds() const
{
    QStringList out;
    for (const ChildList& l : m_lists)
        out << l.kind->kind;
    return out;
}

const AttrDef& KernelObject::attrDef(const QString& attr, int* index) const
{
    const int i = m_building->attrIndex(*m_kind, attr);
    if (i < 0)
        kernelFail(KernelStatus::UnknownAttribute, {m_name, attr});
    if (index)
        *index = i;
    return m_kind->attributes[std::size_t(i)];
}

QVariant KernelObject::get(const QString& attr) const
{
    int i = 0;
    const AttrDef& a = attrDef(attr, &i);
    return valueAt(a, i);
}

QVariant KernelObject::valueAt(const AttrDef& a, int i) const
{
    if (const QVariant& v = m_values.at(i); v.isValid())
        return v;
    if (const KernelObject* t = type())
        if (const AttrDef* ta = t->m_kind->attribute(a.name))
            if (t->isSet(ta->name))
                return t->get(ta->name);
    if (a.derived) {
        if (!m_derived.at(i).isValid())
            kernelFail(KernelStatus::NotComputed, {m_name, a.name});
        return m_derived.at(i);
    }
    return a.standard;
}

QVariant KernelObject::effective(const QString& attr) const
{
    int i = 0;
    attrDef(attr, &i);
    return effective(i);
}

QVariant KernelObject::effective(int i) const
{
    if (i < 0 || std::size_t(i) >= m_kind->attributes.size())
        kernelFail(KernelStatus::UnknownAttribute, {m_name, QString::number(i)});
    const AttrDef& a = m_kind->attributes[std::size_t(i)];
    if (!a.standardSwitch.isEmpty()) {
        const int sw = m_building->attrIndex(*m_kind, a.standardSwitch);
        if (sw >= 0 && valueAt(m_kind->attributes[std::size_t(sw)], sw).toBool())
            // what the calculation derived in place of the standard, else the standard
            return a.derived || m_derived.at(i).isValid() ? m_derived.at(i) : a.standard;
    }
    if (a.derived && !m_values.at(i).isValid() && !m_derived.at(i).isValid()) {
        // nothing yet, neither here nor on the type: no value
        const KernelObject* t = type();
        const AttrDef* ta = t ? t->m_kind->attribute(a.name) : nullptr;
        if (!ta || !t->isSet(ta->name))
            return {};
    }
    return valueAt(a, i);
}

bool KernelObject::hasValue(const QString& attr) const
{
    int i = 0;
    const AttrDef& a = attrDef(attr, &i);
    if (!a.standardSwitch.isEmpty()) {
        const int sw = m_building->attrIndex(*m_kind, a.standardSwitch);
        if (sw >= 0 && valueAt(m_kind->attributes[std::size_t(sw)], sw).toBool())
            return m_derived.at(i).isValid();
    }
    return effective(i).isValid();
}

bool KernelObject::isSet(const QString& attr) const
{
    int i = 0;
    attrDef(attr, &i);
    return m_values.at(i).isValid();
}

void KernelObject::refuse(const AttrDef& a, const QVariant& value, KernelStatus status) const
{
    kernelFail(status, {m_name, a.name, valueText(value)});
}

QVariant KernelObject::checkValue(const AttrDef& a, const QVariant& value) const
{
    // each case builds the stored value in place (no assignment of a temporary)
    bool ok = true;
    switch (a.type) {
    case AttrType::Float: {
        const int tid = value.typeId();
        const double d = tid == QMetaType::Float ? double(*static_cast<const float*>(value.constData())) : value.toDouble(&ok);
        ok = ok && std::isfinite(d) && tid != QMetaType::QString;
        if (ok && ((a.min && d < *a.min) || (a.max && d > *a.max)))
            ok = false;
        if (!ok)
            refuse(a, value, KernelStatus::RefusedValue);
        return QVariant(float(d));
    }
    case AttrType::Int: {
        const double d = value.toDouble(&ok);
        ok = ok && value.typeId() != QMetaType::QString && std::isfinite(d) && d == std::floor(d)
            && std::fabs(d) <= 2147483647.0;
        if (ok && ((a.min && d < *a.min) || (a.max && d > *a.max)))
            ok = false;
        if (!ok)
            refuse(a, value, KernelStatus::RefusedValue);
        return QVariant(int(d));
    }
    case AttrType::Bool:
        if (value.typeId() != QMetaType::Bool && value.typeId() != QMetaType::Int)
            refuse(a, value, KernelStatus::RefusedValue);
        return QVariant(value.toBool());
    case AttrType::Text:
        if (!value.canConvert<QString>())
            refuse(a, value, KernelStatus::RefusedValue);
        return QVariant(value.toString());
    case AttrType::Carrier: {
        QString id = value.toString();
        const QStringList& known = m_building->context().carriers;
        if (id.isEmpty() || (!known.isEmpty() && !known.contains(id)))
            refuse(a, value, KernelStatus::UnknownCarrier);
        return QVariant(std::move(id));
    }
    case AttrType::Ref: {
        QString n = value.toString();
        if (n.isEmpty() || !m_building->tryObject(n))
            refuse(a, value, KernelStatus::RefusedValue);
        return QVariant(std::move(n));
    }
    }
    refuse(a, value, KernelStatus::RefusedValue);
}

void KernelObject::store(SparseValues& into, const QString& attr, const QVariant& value)
{
    int i = 0;
    const AttrDef& a = attrDef(attr, &i);
    into.set(i, checkValue(a, value));
}

void KernelObject::set(const QString& attr, const QVariant& value)
{
    store(m_values, attr, value);
}

void KernelObject::clear(const QString& attr)
{
    int i = 0;
    attrDef(attr, &i);
    m_values.set(i, QVariant());
}

void KernelObject::setDerived(const QString& attr, const QVariant& value)
{
    store(m_derived, attr, value);
}

void KernelObject::assignType(const QString& typeName)
{
    m_building->object(typeName); // must exist
    m_type = typeName;
}

KernelObject* KernelObject::type() const
{
    return m_type.isEmpty() ? nullptr : m_building->tryObject(m_type);
}

KernelObject& KernelObject::requireZone(const QString& zoneName) const
{
    KernelObject* z = m_building->tryObject(zoneName);
    if (!z || z->kind().kind.compare(QLatin1String("Zone"), Qt::CaseInsensitive) != 0)
        kernelFail(KernelStatus::UnknownObject, {zoneName, QStringLiteral("Zone")});
    return *z;
}

void KernelObject::setZoneShare(const QString& zoneName, float share)
{
    requireZone(zoneName);
    // a share above 1 is kept: the calculation takes it as given and warns
    if (!(share >= 0.0F && std::isfinite(share)))
        kernelFail(KernelStatus::RefusedValue, {m_name, QStringLiteral("ZoneShare"), valueText(share)});
    for (ZoneShare& z : m_zoneShares)
        if (z.zone == zoneName) {
            z.share = share;
            return;
        }
    m_zoneShares.push_back({zoneName, share});
}

void KernelObject::setLocationKind(int kind)
{
    if (kind < 0 || kind > 2)
        kernelFail(KernelStatus::RefusedValue, {m_name, QStringLiteral("LocationKind"), QString::number(kind)});
    m_location.kind = kind;
}

void KernelObject::addLocationZone(const QString& zoneName)
{
    requireZone(zoneName);
    m_location.kind = 2;
    if (!m_location.zones.contains(zoneName))
        m_location.zones << zoneName;
}

void KernelObject::addCoverage(const QString& unitName, float share)
{
    m_building->object(unitName);
    // a share above 1 is kept: the calculation takes it as given and warns
    if (!(share >= 0.0F && std::isfinite(share)))
        kernelFail(KernelStatus::RefusedValue, {m_name, QStringLiteral("Coverage"), valueText(share)});
    m_coverage.push_back({unitName, share});
}

void KernelObject::resetPerformance(int kind)
{
    std::erase_if(m_performance, [kind](const auto& p) { return p.first == kind; });
}

void KernelObject::addPerformancePoint(int kind, const PerformancePoint& p)
{
    if (kind == 5 && !p.seventh)
        kernelFail(KernelStatus::RefusedValue, {m_name, p.name, QStringLiteral("(6 Werte)")});
    if (kind != 5 && p.seventh)
        kernelFail(KernelStatus::RefusedValue, {m_name, p.name, QStringLiteral("(7 Werte)")});
    m_performance.emplace_back(kind, p);
}

void KernelObject::addSorptionPoint(const SorptionPoint& p)
{
    m_sorption.push_back(p);
}

std::vector<PerformancePoint> KernelObject::performance(int kind) const
{
    std::vector<PerformancePoint> out;
    for (const auto& [k, p] : m_performance)
        if (k == kind)
            out.push_back(p);
    return out;
}

QList<int> KernelObject::performanceKinds() const
{
    QList<int> out;
    for (const auto& [k, p] : m_performance)
        if (!out.contains(k))
            out << k;
    return out;
}

void KernelObject::setMonthValue(const QString& key, int month, float value)
{
    if (month < 0 || month > 11)
        kernelFail(KernelStatus::WrongIndex, {m_name + QLatin1Char('.') + key, QString::number(month)});
    for (auto& [k, v] : m_months)
        if (k == key) {
            v[std::size_t(month)] = value;
            return;
        }
    std::array<float, 12> v{};
    v[std::size_t(month)] = value;
    m_months.emplace_back(key, v);
}

std::array<float, 12> KernelObject::monthValues(const QString& key) const
{
    for (const auto& [k, v] : m_months)
        if (k == key)
            return v;
    return {};
}

QStringList KernelObject::monthValueKeys() const
{
    QStringList out;
    for (const auto& [k, v] : m_months)
        out << k;
    return out;
}

bool KernelObject::hasMonthValues(const QString& key) const
{
    return std::any_of(m_months.begin(), m_months.end(), [&](const auto& p) { return p.first == key; });
}

const ResultDef& KernelObject::resultDef(const QString& role, const QString& qualifier, QString* key) const
{
    const ResultDef* r = m_kind->result(role);
    if (!r)
        kernelFail(KernelStatus::UnknownResult, {m_name, role});
    bool ok = true;
    switch (r->qualifier) {
    case Qualifier::None:
        ok = qualifier.isEmpty();
        break;
    case Qualifier::DayType:
        ok = m_building->schema().dayTypes().contains(qualifier);
        break;
    case Qualifier::Service:
        ok = m_building->schema().services().contains(qualifier);
        break;
    case Qualifier::Key:
        ok = !qualifier.isEmpty();
        break;
    }
    if (!ok)
        kernelFail(KernelStatus::UnknownResult, {m_name, role + QLatin1Char('|') + qualifier});
    *key = qualifier.isEmpty() ? r->role : r->role + QLatin1Char('|') + qualifier;
    return *r;
}

KernelResultValue& KernelObject::result(const QString& role, const QString& qualifier)
{
    QString key;
    const ResultDef& r = resultDef(role, qualifier, &key);
    auto it = m_results.find(key);
    if (it == m_results.end()) {
        it = m_results.emplace(key); // constructed in place
        it->type = r.type;
        it->series.owner = m_name;
        it->series.role = key;
    }
    return *it;
}

const KernelResultValue& KernelObject::result(const QString& role, const QString& qualifier) const
{
    QString key;
    const ResultDef& r = resultDef(role, qualifier, &key);
    const auto it = m_results.constFind(key);
    if (it != m_results.cend())
        return *it;
    // not computed: one empty slot per type
    static const std::array<KernelResultValue, 7> empty = [] {
        std::array<KernelResultValue, 7> e;
        for (int i = 0; i < 7; ++i)
            e[std::size_t(i)].type = ResultType(i);
        return e;
    }();
    return empty[std::size_t(int(r.type))];
}

namespace {

template <class T>
T requireType(T&& v, ResultType want, const QString& owner, const QString& role)
{
    if (v.type != want)
        kernelFail(KernelStatus::UnknownResult, {owner, role + QStringLiteral(" (") + resultTypeName(want) + QLatin1Char(')')});
    return std::forward<T>(v);
}

} // namespace

KernelSeries& KernelObject::series(const QString& role, const QString& qualifier)
{
    KernelResultValue& v = requireType<KernelResultValue&>(result(role, qualifier), ResultType::Series, m_name, role);
    v.computed = true;
    return v.series;
}

ResultKey KernelObject::resultKey(const QString& role, const QString& qualifier) const
{
    ResultKey k;
    k.kind = m_kind;
    k.type = resultDef(role, qualifier, &k.key).type;
    return k;
}

KernelSeries& KernelObject::series(const ResultKey& key)
{
    if (key.kind != m_kind) // a key of another kind: by its role and qualifier
        return series(key.key.section(QLatin1Char('|'), 0, 0), key.key.section(QLatin1Char('|'), 1));
    auto it = m_results.find(key.key);
    if (it == m_results.end()) {
        it = m_results.emplace(key.key);
        it->type = key.type;
        it->series.owner = m_name;
        it->series.role = key.key;
    }
    KernelResultValue& v = requireType<KernelResultValue&>(*it, ResultType::Series, m_name, key.key);
    v.computed = true;
    return v.series;
}

const KernelSeries& KernelObject::series(const QString& role, const QString& qualifier) const
{
    const KernelResultValue& v = requireType<const KernelResultValue&>(result(role, qualifier), ResultType::Series, m_name, role);
    if (!v.series.isComputed()) {
        // a not-computed series that still names its owner in the error text
        thread_local KernelSeries named;
        named = KernelSeries();
        named.owner = m_name;
        named.role = qualifier.isEmpty() ? role : role + QLatin1Char('|') + qualifier;
        return named;
    }
    return v.series;
}

KernelEnergySummary& KernelObject::summary(const QString& role)
{
    KernelResultValue& v = requireType<KernelResultValue&>(result(role), ResultType::Summary, m_name, role);
    v.computed = true;
    return v.summary;
}

const KernelEnergySummary& KernelObject::summary(const QString& role) const
{
    return requireType<const KernelResultValue&>(result(role), ResultType::Summary, m_name, role).summary;
}

#define WB_SCALAR_RESULT(SETTER, GETTER, TYPE, MEMBER, RTYPE)                                              \
    void KernelObject::SETTER(const QString& role, TYPE v, const QString& qualifier)                      \
    {                                                                                                     \
        KernelResultValue& r = requireType<KernelResultValue&>(result(role, qualifier), RTYPE, m_name, role); \
        r.MEMBER = v;                                                                                     \
        r.computed = true;                                                                                \
    }                                                                                                     \
    std::remove_cvref_t<TYPE> KernelObject::GETTER(const QString& role, const QString& qualifier) const   \
    {                                                                                                     \
        const KernelResultValue& r =                                                                      \
            requireType<const KernelResultValue&>(result(role, qualifier), RTYPE, m_name, role);         \
        if (!r.computed)                                                                                  \
            kernelFail(KernelStatus::NotComputed,                                                         \
                       {m_name, qualifier.isEmpty() ? role : role + QLatin1Char('|') + qualifier});       \
        return r.MEMBER;                                                                                  \
    }

WB_SCALAR_RESULT(setSingle, single, float, single, ResultType::Single)
WB_SCALAR_RESULT(setInt, integer, int, integer, ResultType::Int)
WB_SCALAR_RESULT(setFlag, flag, bool, flag, ResultType::Bool)
WB_SCALAR_RESULT(setText, text, const QString&, text, ResultType::Text)
#undef WB_SCALAR_RESULT

void KernelObject::setCounts(const QString& role, const QMap<QString, int>& counts)
{
    KernelResultValue& r = requireType<KernelResultValue&>(result(role), ResultType::Counts, m_name, role);
    r.counts = counts;
    r.computed = true;
}

QMap<QString, int> KernelObject::counts(const QString& role) const
{
    const KernelResultValue& r = requireType<const KernelResultValue&>(result(role), ResultType::Counts, m_name, role);
    if (!r.computed)
        kernelFail(KernelStatus::NotComputed, {m_name, role});
    return r.counts;
}

void KernelObject::clearResults()
{
    // back to "not computed" in place: the next calculation fills the same slots again, without
    // building the table anew
    for (auto it = m_results.begin(); it != m_results.end(); ++it) {
        KernelResultValue& v = it.value();
        const ResultType type = v.type;
        QString owner = std::move(v.series.owner), role = std::move(v.series.role);
        v = KernelResultValue{};
        v.type = type;
        v.series.owner = std::move(owner);
        v.series.role = std::move(role);
    }
    m_derived.clear();
    for (ChildList& l : m_lists)
        for (auto& c : l.items)
            c->clearResults();
}

// ---- building

KernelBuilding::KernelBuilding(KernelContext context, const QString& name, const QString& description)
    : KernelObject(this, &context.schema->requireKind(QStringLiteral("Building")), nullptr, name, description),
      m_context(std::move(context))
{
    m_byName.insert(name, this);
}

KernelBuilding::~KernelBuilding() = default;

KernelBuilding::NameSlot& KernelBuilding::nameSlot(const void* owner, const QString& name) const
{
    constexpr std::size_t kSlots = 256;
    if (m_nameSlots.empty())
        m_nameSlots.resize(kSlots);
    const std::uint64_t key = (std::uint64_t(reinterpret_cast<std::uintptr_t>(name.constData()))
                               ^ (std::uint64_t(reinterpret_cast<std::uintptr_t>(owner)) * 0x9E3779B97F4A7C15ULL))
                              * 0x9E3779B97F4A7C15ULL;
    return m_nameSlots[std::size_t(key >> 56) % kSlots];
}

namespace {

template<class Slot, class Lookup>
int slotLookup(Slot& s, const void* owner, const QString& name, Lookup lookup)
{
    if (s.owner == owner && s.name.size() == name.size() && (s.name.constData() == name.constData() || s.name == name))
        return s.index;
    const int i = lookup();
    if (i >= 0) {
        s.owner = owner;
        s.name = name;
        s.index = i;
    }
    return i;
}

} // namespace

int KernelBuilding::kindIndex(const QString& kind) const
{
    const KernelSchema& sc = schema();
    return slotLookup(nameSlot(&sc, kind), &sc, kind, [&] {
        const KindDef* k = sc.kind(kind);
        return k ? int(k - sc.kinds().data()) : -1;
    });
}

int KernelBuilding::attrIndex(const KindDef& kind, const QString& attr) const
{
    return slotLookup(nameSlot(&kind, attr), &kind, attr, [&] {
        const AttrDef* a = kind.attribute(attr);
        return a ? int(a - kind.attributes.data()) : -1;
    });
}

KernelObject* KernelBuilding::tryObject(const QString& name) const
{
    return m_byName.value(name, nullptr);
}

KernelObject& KernelBuilding::object(const QString& name) const
{
    KernelObject* o = tryObject(name);
    if (!o)
        kernelFail(KernelStatus::UnknownObject, {name, QStringLiteral("*")});
    return *o;
}

namespace {

std::vector<KernelObject*> items(const KernelObject& o, const char* kind)
{
    std::vector<KernelObject*> out;
    for (const auto& c : o.list(QString::fromLatin1(kind)))
        out.push_back(c.get());
    return out;
}

} // namespace

std::vector<KernelObject*> KernelBuilding::Zones() const
{
    return items(*this, "Zone");
}

std::vector<KernelObject*> KernelBuilding::Components(const KernelObject& zone)
{
    return items(zone, "Component");
}

std::vector<KernelObject*> KernelBuilding::Windows(const KernelObject& component)
{
    return items(component, "Window");
}

std::vector<KernelObject*> KernelBuilding::LightingDomains(const KernelObject& zone)
{
    return items(zone, "LightingDomain");
}

const KernelBuilding*& KernelBuilding::inCalculation()
{
    static const KernelBuilding* b = nullptr;
    return b;
}

QString KernelBuilding::UsageKey(const KernelObject& zone)
{
    return zone.getText(QStringLiteral("UsageProfile"));
}

void KernelBuilding::addCoverage(const QString& unitName, const QString& circuitName, float share)
{
    object(circuitName).addCoverage(unitName, share);
}

} // namespace wb::kernel
