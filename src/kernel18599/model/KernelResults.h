#pragma once
// Results of a kernel object: each role is declared by its kind in the schema; a result no
// calculation has set is "not computed" (a state of its own, never 0). All values are single
// precision.
#include "kernel18599/model/KernelSchema.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <array>
#include <map>

namespace wb::kernel {

// An annual value and twelve months (January first).
class KernelSeries {
public:
    bool isComputed() const { return m_computed; }
    // Read a value: NotComputed until a calculation has set it.
    float Annual() const;
    float Month(int month) const; // 0..11
    std::array<float, 12> months() const;

    void set(float annual, const std::array<float, 12>& months);
    void setMonths(const std::array<float, 12>& months); // annual = their sum
    void setAnnual(float annual);                         // months stay as they are
    void setMonth(int month, float value);                // annual unchanged
    void reset() { *this = KernelSeries(); }
    bool operator==(const KernelSeries& o) const;

    // For the error text of a read before the calculation.
    QString owner, role;

private:
    void requireComputed() const;
    bool m_computed = false;
    float m_annual = 0.0F;
    std::array<float, 12> m_months{};
};

// Useful, final or primary energy of a building or zone: the total, the five services (with
// their parts 1-4: static, air handling, auxiliary, further), the renewable electricity, the
// carrier sums by kernel carrier id and each service's share of a carrier.
class KernelEnergySummary {
public:
    KernelSeries& Total() { return m_total; }
    const KernelSeries& Total() const { return m_total; }
    KernelSeries& Service(const QString& service);               // "Heating" ... "Lighting"
    const KernelSeries& Service(const QString& service) const;
    KernelSeries& Part(const QString& service, int part);         // 1..4
    const KernelSeries& Part(const QString& service, int part) const;
    KernelSeries& RenewableElectricity() { return m_renewable; }
    const KernelSeries& RenewableElectricity() const { return m_renewable; }
    KernelSeries& Carrier(const QString& carrierId);
    const KernelSeries& Carrier(const QString& carrierId) const; // not computed when absent
    QStringList CarrierIds() const;
    // What one service takes of one carrier (before the renewable-electricity credit).
    KernelSeries& ServiceCarrier(const QString& service, const QString& carrierId);
    const KernelSeries& ServiceCarrier(const QString& service, const QString& carrierId) const; // not computed when absent
    // "service/carrier" of every service's carrier share.
    QStringList ServiceCarrierKeys() const;
    QStringList ServiceKeys() const;
    bool isComputed() const { return m_total.isComputed(); }
    bool operator==(const KernelEnergySummary& o) const;

private:
    KernelSeries m_total, m_renewable;
    std::map<QString, KernelSeries> m_services;
    std::map<QString, KernelSeries> m_parts; // "Heating/1"
    std::map<QString, KernelSeries> m_carriers;
    std::map<QString, KernelSeries> m_serviceCarriers; // "Heating/id_NaturalGas"
};

// One result slot; its type is the role's.
struct KernelResultValue {
    ResultType type = ResultType::Series;
    bool computed = false;
    KernelSeries series;
    KernelEnergySummary summary;
    float single = 0.0F;
    int integer = 0;
    bool flag = false;
    QString text;
    QMap<QString, int> counts; // counted lists by kind
    bool operator==(const KernelResultValue& o) const;
};

} // namespace wb::kernel
