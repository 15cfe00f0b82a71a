#pragma once
// The kernel's object model: a building of named objects. Every object has a kind (from the
// schema), a name unique in its building, a description, a parent and typed attributes; a parent
// keeps one list per kind with a find. Failures are KernelError with the status and German text.
// Objects have no thread affinity; a building is used from one thread at a time.
#include "kernel18599/model/KernelResults.h"
#include "kernel18599/model/KernelSchema.h"
#include "kernel18599/model/KernelStatus.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <memory>
#include <vector>

namespace wb::kernel {

class KernelBuilding;

// What a building needs of the kernel: the schema and the carrier ids of the kernel file.
struct KernelContext {
    std::shared_ptr<const KernelSchema> schema;
    QStringList carriers; // empty: no carrier is refused
};

// A point of a heat pump's performance table (kind 5 = hot water carries the seventh value).
struct PerformancePoint {
    QString name, description;
    float sourceTemperature = 0, sinkTemperature = 0, cop = 0, phi = 0;
    std::optional<float> seventh;
    bool operator==(const PerformancePoint&) const = default;
};

// A point of a sorption machine.
struct SorptionPoint {
    QString name, description;
    float flow = 0, ret = 0, efficiency = 0, auxiliary = 0, standby = 0;
    bool operator==(const SorptionPoint&) const = default;
};

struct ZoneShare {
    QString zone;
    float share = 0;
    bool operator==(const ZoneShare&) const = default;
};

struct CoverageLink {
    QString unit;
    float share = 0;
    bool operator==(const CoverageLink&) const = default;
};

// Where a distribution lies: 0 heated outside, 1 unheated outside, 2 the zones listed.
struct Location {
    int kind = 2;
    QStringList zones;
    bool operator==(const Location&) const = default;
};

// Attribute values by the kind's attribute index; only the set ones are kept.
class SparseValues {
public:
    const QVariant& at(int index) const;
    void set(int index, QVariant v);
    void clear() { m_items.clear(); }
    const std::vector<std::pair<int, QVariant>>& items() const { return m_items; }
    bool operator==(const SparseValues& o) const { return m_items == o.m_items; }

private:
    std::vector<std::pair<int, QVariant>> m_items; // sorted by index
};

// A series result of a kind resolved once: the stored key of a role and qualifier.
struct ResultKey {
    const KindDef* kind = nullptr;
    QString key;
    ResultType type = ResultType::Series;
};

class KernelObject {
public:
    KernelObject(const KernelObject&) = delete;
    KernelObject& operator=(const KernelObject&) = delete;
    virtual ~KernelObject();

    const KindDef& kind() const { return *m_kind; }
    const QString& name() const { return m_name; }
    const QString& description() const { return m_description; }
    void setDescription(const QString& d) { m_description = d; }
    KernelObject* parent() const { return m_parent; }
    KernelBuilding& building() const { return *m_building; }

    // The tree as the message translation walks it: Id (the name), Name (the user's name).
    QString Id() const { return m_name; }
    QString Name() const { return m_description; }

    // Children: create (kind must list this object's kind as parent), find, list.
    KernelObject& create(const QString& kind, const QString& name, const QString& description = {});
    KernelObject& find(const QString& kind, const QString& name) const;
    KernelObject* tryFind(const QString& kind, const QString& name) const;
    const std::vector<std::unique_ptr<KernelObject>>& list(const QString& kind) const;
    const std::vector<std::unique_ptr<KernelObject>>& list(const KindDef& kind) const;
    // The kinds of the lists this object holds, in the order they were first used.
    QStringList listKinds() const;

    // Attributes: a read gives the value stored, else the type's, else the standard; a derived
    // attribute without a value is NotComputed until the calculation has derived it.
    QVariant get(const QString& attr) const;
    float getFloat(const QString& attr) const { return get(attr).toFloat(); }
    int getInt(const QString& attr) const { return get(attr).toInt(); }
    bool getBool(const QString& attr) const { return get(attr).toBool(); }
    QString getText(const QString& attr) const { return get(attr).toString(); }
    // The value the calculation uses: the standard while the paired switch is on; invalid for a
    // derived value not derived yet.
    QVariant effective(const QString& attr) const;
    // The same by the kind's attribute index (kind().attributes), for readers that resolve names once.
    QVariant effective(int index) const;
    bool isSet(const QString& attr) const;
    // Whether the calculation has a value for the attribute: entered, its type's, the standard of
    // the schema, or derived. False while the standard switch is on and nothing was derived (a
    // switched attribute's schema standard 0 is no figure), and for a derived one not derived yet.
    bool hasValue(const QString& attr) const;
    void set(const QString& attr, const QVariant& value); // refused: RefusedValue / UnknownCarrier
    void clear(const QString& attr);
    // The calculation's value of a derived attribute.
    void setDerived(const QString& attr, const QVariant& value);
    // Stored and derived values by attribute index, for the exporter.
    const SparseValues& storedValues() const { return m_values; }
    const SparseValues& derivedValues() const { return m_derived; }

    // Type objects: the element takes the type's values for what it does not set itself.
    void assignType(const QString& typeName);
    KernelObject* type() const;
    QString typeName() const { return m_type; }

    // Zone share of a transfer element (share 0..1; the zone must exist).
    void setZoneShare(const QString& zoneName, float share);
    const std::vector<ZoneShare>& zoneShares() const { return m_zoneShares; }
    // Location of a distribution.
    void setLocationKind(int kind); // 0, 1 or 2
    void addLocationZone(const QString& zoneName);
    const Location& location() const { return m_location; }
    // Coverage of a circuit by generation units (share 0..1).
    void addCoverage(const QString& unitName, float share);
    const std::vector<CoverageLink>& coverage() const { return m_coverage; }

    // Performance table of a heat-pump type, per kind (5 = hot water: seven values a point).
    void resetPerformance(int kind);
    void addPerformancePoint(int kind, const PerformancePoint& p);
    void addSorptionPoint(const SorptionPoint& p);
    std::vector<PerformancePoint> performance(int kind) const;
    QList<int> performanceKinds() const;
    const std::vector<SorptionPoint>& sorptionPoints() const { return m_sorption; }

    // Monthly input values by key (month 0..11).
    void setMonthValue(const QString& key, int month, float value);
    std::array<float, 12> monthValues(const QString& key) const; // zeros when never set
    QStringList monthValueKeys() const;
    bool hasMonthValues(const QString& key) const;

    // Results, by the roles the kind declares; qualifier as the role's Qualifier says.
    KernelResultValue& result(const QString& role, const QString& qualifier = {});
    const KernelResultValue& result(const QString& role, const QString& qualifier = {}) const;
    KernelSeries& series(const QString& role, const QString& qualifier = {});
    // The same by a result key resolved once (resultKey: the role, or role "|" qualifier), for
    // writers of many series.
    KernelSeries& series(const ResultKey& key);
    // The key of a role and qualifier of this kind (UnknownResult as series() would refuse them).
    ResultKey resultKey(const QString& role, const QString& qualifier = {}) const;
    const KernelSeries& series(const QString& role, const QString& qualifier = {}) const;
    KernelEnergySummary& summary(const QString& role);
    const KernelEnergySummary& summary(const QString& role) const;
    void setSingle(const QString& role, float v, const QString& qualifier = {});
    float single(const QString& role, const QString& qualifier = {}) const;
    void setInt(const QString& role, int v, const QString& qualifier = {});
    int integer(const QString& role, const QString& qualifier = {}) const;
    void setFlag(const QString& role, bool v, const QString& qualifier = {});
    bool flag(const QString& role, const QString& qualifier = {}) const;
    void setText(const QString& role, const QString& v, const QString& qualifier = {});
    QString text(const QString& role, const QString& qualifier = {}) const;
    void setCounts(const QString& role, const QMap<QString, int>& counts);
    QMap<QString, int> counts(const QString& role) const;
    // Every result slot that exists (computed, touched, or kept not computed by clearResults from an
    // earlier calculation), keyed "role" or "role|qualifier".
    const QHash<QString, KernelResultValue>& results() const { return m_results; }
    void clearResults(); // back to "not computed" (the slots kept for the next calculation), children included

protected:
    KernelObject(KernelBuilding* building, const KindDef* kind, KernelObject* parent, QString name, QString description);
    friend class KernelBuilding;

private:
    const AttrDef& attrDef(const QString& attr, int* index = nullptr) const;
    const KindDef* kindDef(const QString& kind) const; // null when the schema lacks it
    const KindDef& requireKindDef(const QString& kind) const;
    QVariant valueAt(const AttrDef& a, int index) const;
    const ResultDef& resultDef(const QString& role, const QString& qualifier, QString* key) const;
    QVariant checkValue(const AttrDef& a, const QVariant& value) const; // converted, or refused
    void store(SparseValues& into, const QString& attr, const QVariant& value);
    [[noreturn]] void refuse(const AttrDef& a, const QVariant& value, KernelStatus status) const;
    KernelObject& requireZone(const QString& zoneName) const;

    KernelBuilding* m_building;
    const KindDef* m_kind;
    KernelObject* m_parent;
    QString m_name, m_description;
    SparseValues m_values, m_derived;
    QString m_type;
    struct ChildList {
        const KindDef* kind;
        std::vector<std::unique_ptr<KernelObject>> items; // found by name through the building
    };
    std::vector<ChildList> m_lists;
    std::vector<ZoneShare> m_zoneShares;
    Location m_location;
    std::vector<CoverageLink> m_coverage;
    std::vector<std::pair<int, PerformancePoint>> m_performance;
    std::vector<SorptionPoint> m_sorption;
    std::vector<std::pair<QString, std::array<float, 12>>> m_months;
    QHash<QString, KernelResultValue> m_results;
    const ChildList* childList(const KindDef& k) const;
};

// The building: the root object; names are unique across all its objects.
class KernelBuilding : public KernelObject {
public:
    explicit KernelBuilding(KernelContext context, const QString& name = QStringLiteral("Building"),
                            const QString& description = {});
    ~KernelBuilding() override;

    const KernelContext& context() const { return m_context; }
    const KernelSchema& schema() const { return *m_context.schema; }

    // Any object by name (UnknownObject when absent), or null.
    KernelObject& object(const QString& name) const;
    KernelObject* tryObject(const QString& name) const;
    int objectCount() const { return int(m_byName.size()); }

    // The tree of the message translation.
    std::vector<KernelObject*> Zones() const;
    static std::vector<KernelObject*> Components(const KernelObject& zone);
    static std::vector<KernelObject*> Windows(const KernelObject& component);
    static std::vector<KernelObject*> LightingDomains(const KernelObject& zone);
    // The zone's usage key (its profile identifier, "w01_ResidentialBuilding_EFH").
    static QString UsageKey(const KernelObject& zone);
    // The building a calculation runs on (the engine's Calculate sets it for its duration; null
    // outside one): the messages of a reference building name its objects.
    static const KernelBuilding*& inCalculation();

    // Coverage link on the building: unit and circuit by name.
    void addCoverage(const QString& unitName, const QString& circuitName, float share);

private:
    friend class KernelObject;
    // Kind and attribute names by lookup: the index of the name in the schema's kinds (owner
    // the schema) or in a kind's attributes (owner the kind); -1 when unknown.
    int kindIndex(const QString& kind) const;
    int attrIndex(const KindDef& kind, const QString& attr) const;
    // Names are nearly always literals: slots keyed by the text's storage answer a repeated
    // name without hashing it; a hit compares the text, so a reused address cannot mislead.
    struct NameSlot {
        const void* owner = nullptr;
        QString name;
        int index = -1;
    };
    NameSlot& nameSlot(const void* owner, const QString& name) const;
    KernelContext m_context;
    QHash<QString, KernelObject*> m_byName;
    mutable std::vector<NameSlot> m_nameSlots;
};

} // namespace wb::kernel
