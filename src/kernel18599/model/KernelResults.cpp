#include "kernel18599/model/KernelResults.h"

#include "kernel18599/model/KernelStatus.h"

namespace wb::kernel {

void KernelSeries::requireComputed() const
{
    if (!m_computed)
        kernelFail(KernelStatus::NotComputed, {owner, role});
}

float KernelSeries::Annual() const
{
    requireComputed();
    return m_annual;
}

float KernelSeries::Month(int month) const
{
    requireComputed();
    if (month < 0 || month > 11)
        kernelFail(KernelStatus::WrongIndex, {role, QString::number(month)});
    return m_months[std::size_t(month)];
}

std::array<float, 12> KernelSeries::months() const
{
    requireComputed();
    return m_months;
}

void KernelSeries::set(float annual, const std::array<float, 12>& months)
{
    m_annual = annual;
    m_months = months;
    m_computed = true;
}

void KernelSeries::setMonths(const std::array<float, 12>& months)
{
    float sum = 0.0F;
    for (float v : months)
        sum += v;
    set(sum, months);
}

void KernelSeries::setAnnual(float annual)
{
    m_annual = annual;
    m_computed = true;
}

void KernelSeries::setMonth(int month, float value)
{
    if (month < 0 || month > 11)
        kernelFail(KernelStatus::WrongIndex, {role, QString::number(month)});
    m_months[std::size_t(month)] = value;
    m_computed = true;
}

bool KernelSeries::operator==(const KernelSeries& o) const
{
    return m_computed == o.m_computed && (!m_computed || (m_annual == o.m_annual && m_months == o.m_months));
}

namespace {

const KernelSeries& notComputed()
{
    static const KernelSeries s;
    return s;
}

QString partKey(const QString& service, int part)
{
    if (part < 1 || part > 4)
        kernelFail(KernelStatus::WrongIndex, {service, QString::number(part)});
    return service + QLatin1Char('/') + QString::number(part);
}

} // namespace

KernelSeries& KernelEnergySummary::Service(const QString& service)
{
    return m_services[service];
}

const KernelSeries& KernelEnergySummary::Service(const QString& service) const
{
    const auto it = m_services.find(service);
    return it == m_services.end() ? notComputed() : it->second;
}

KernelSeries& KernelEnergySummary::Part(const QString& service, int part)
{
    return m_parts[partKey(service, part)];
}

const KernelSeries& KernelEnergySummary::Part(const QString& service, int part) const
{
    const auto it = m_parts.find(partKey(service, part));
    return it == m_parts.end() ? notComputed() : it->second;
}

KernelSeries& KernelEnergySummary::Carrier(const QString& carrierId)
{
    return m_carriers[carrierId];
}

const KernelSeries& KernelEnergySummary::Carrier(const QString& carrierId) const
{
    const auto it = m_carriers.find(carrierId);
    return it == m_carriers.end() ? notComputed() : it->second;
}

QStringList KernelEnergySummary::CarrierIds() const
{
    QStringList out;
    for (const auto& [k, v] : m_carriers)
        out << k;
    return out;
}

KernelSeries& KernelEnergySummary::ServiceCarrier(const QString& service, const QString& carrierId)
{
    return m_serviceCarriers[service + QLatin1Char('/') + carrierId];
}

const KernelSeries& KernelEnergySummary::ServiceCarrier(const QString& service, const QString& carrierId) const
{
    const auto it = m_serviceCarriers.find(service + QLatin1Char('/') + carrierId);
    return it == m_serviceCarriers.end() ? notComputed() : it->second;
}

QStringList KernelEnergySummary::ServiceCarrierKeys() const
{
    QStringList out;
    for (const auto& [k, v] : m_serviceCarriers)
        out << k;
    return out;
}

QStringList KernelEnergySummary::ServiceKeys() const
{
    QStringList out;
    for (const auto& [k, v] : m_services)
        out << k;
    for (const auto& [k, v] : m_parts)
        out << k;
    return out;
}

bool KernelEnergySummary::operator==(const KernelEnergySummary& o) const
{
    return m_total == o.m_total && m_renewable == o.m_renewable && m_services == o.m_services && m_parts == o.m_parts
        && m_carriers == o.m_carriers && m_serviceCarriers == o.m_serviceCarriers;
}

bool KernelResultValue::operator==(const KernelResultValue& o) const
{
    if (type != o.type || computed != o.computed)
        return false;
    switch (type) {
    case ResultType::Series:
        return series == o.series;
    case ResultType::Summary:
        return summary == o.summary;
    case ResultType::Single:
        return !computed || single == o.single;
    case ResultType::Int:
        return !computed || integer == o.integer;
    case ResultType::Bool:
        return !computed || flag == o.flag;
    case ResultType::Text:
        return !computed || text == o.text;
    case ResultType::Counts:
        return !computed || counts == o.counts;
    }
    return false;
}

} // namespace wb::kernel
