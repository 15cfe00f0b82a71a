#include "report/drivers/KernelRead.h"

#include "kernel18599/coupling/KernelMessages.h"
#include "kernel18599/coupling/KernelVariants.h"
#include "kernel18599/model/KernelObject.h"
#include "report/engine/TfrmAusgabe.h"
#include "shell/base/Exceptions.h"

#include <cmath>

namespace wb::report::drivers {

using wb::kernel::KernelObject;

QString KernelShownName(const KernelObject& o)
{
    return o.description().isEmpty() ? o.name() : o.description();
}

namespace {

[[noreturn]] void fail(const KernelObject& o, const QString& what)
{
    throw EKernelException(QStringLiteral("Kernel: %1 von \"%2\" kann nicht gelesen werden.").arg(what, KernelShownName(o)));
}

// The kernel's own error ("Das Ergebnis … des Objekts z_4 …") with the user's names for its ids.
[[noreturn]] void named(const wb::kernel::KernelError& e)
{
    throw EKernelException(wb::kernel::TranslateKernelText(e.message()));
}

QVariant read(const KernelObject& o, const QString& attr)
{
    QVariant v;
    try {
        v = o.get(attr);
    } catch (const wb::kernel::KernelError& e) {
        named(e);
    } catch (const EKernelException&) {
        throw;
    } catch (...) {
        fail(o, attr);
    }
    if (!v.isValid())
        fail(o, attr);
    return v;
}

const wb::kernel::KernelSeries& seriesOf(const KernelObject& o, const QString& role, const QString& qualifier)
{
    try {
        const wb::kernel::KernelResultValue& r = o.result(role, qualifier);
        if (!r.computed && !r.series.isComputed())
            fail(o, role);
        return r.series;
    } catch (const wb::kernel::KernelError& e) {
        named(e);
    } catch (const EKernelException&) {
        throw;
    } catch (...) {
        fail(o, role);
    }
}

const wb::kernel::KernelResultValue& resultOf(const KernelObject& o, const QString& role, const QString& qualifier)
{
    try {
        const wb::kernel::KernelResultValue& r = o.result(role, qualifier);
        if (!r.computed)
            fail(o, qualifier.isEmpty() ? role : role + QLatin1Char('|') + qualifier);
        return r;
    } catch (const wb::kernel::KernelError& e) {
        named(e);
    } catch (const EKernelException&) {
        throw;
    } catch (...) {
        fail(o, role);
    }
}

// One result slot of any type; raises when the role is unknown or not computed.
const wb::kernel::KernelResultValue& slotOf(const KernelObject& o, const QString& role, const QString& qualifier)
{
    try {
        const wb::kernel::KernelResultValue& r = o.result(role, qualifier);
        if (!r.computed && !r.series.isComputed() && !r.summary.isComputed())
            fail(o, qualifier.isEmpty() ? role : role + QLatin1Char('|') + qualifier);
        return r;
    } catch (const wb::kernel::KernelError& e) {
        named(e);
    } catch (const EKernelException&) {
        throw;
    } catch (...) {
        fail(o, qualifier.isEmpty() ? role : role + QLatin1Char('|') + qualifier);
    }
}

double annualOf(const KernelObject& o, const wb::kernel::KernelSeries& s, const QString& what)
{
    if (!s.isComputed())
        fail(o, what);
    return s.Annual();
}

} // namespace

double KernelSingle(const KernelObject& o, const QString& role, const QString& qualifier)
{
    const double v = resultOf(o, role, qualifier).single;
    if (!std::isfinite(v))
        fail(o, role);
    return v;
}

int KernelInteger(const KernelObject& o, const QString& role, const QString& qualifier)
{
    return resultOf(o, role, qualifier).integer;
}

bool KernelFlag(const KernelObject& o, const QString& role, const QString& qualifier)
{
    return resultOf(o, role, qualifier).flag;
}

bool KernelHasSeries(const KernelObject& o, const QString& role, const QString& qualifier)
{
    try {
        const wb::kernel::KernelResultValue& r = o.result(role, qualifier);
        return r.computed || r.series.isComputed();
    } catch (...) {
        return false;
    }
}

const wb::kernel::KernelBuilding& KernelBuildingOf(const TfrmAusgabe& frm, int variant, bool reference)
{
    const wb::project::IReportPart18599* part = nullptr;
    if (frm.FProjekt)
        part = frm.FProjekt->PartWG() ? frm.FProjekt->PartWG() : frm.FProjekt->PartNWG();
    if (!part)
        throw EKernelException(QStringLiteral("Kernel: das Projekt hat keine Berechnung nach DIN V 18599."));
    const wb::kernel::TKernelVariant& kv = part->KernelVariants()[variant];
    const auto& b = reference ? kv.ReferenceBuilding : kv.Building;
    if (!b)
        throw EKernelException(QStringLiteral("Kernel: zur Variante %1 gibt es kein berechnetes Gebäude.").arg(variant));
    return *b;
}

const KernelObject* KernelTryLookup(const KernelObject& owner, const QString& key)
{
    if (&owner == &owner.building())
        return owner.building().tryObject(key);
    for (const QString& kind : owner.listKinds())
        if (const KernelObject* o = owner.tryFind(kind, key))
            return o;
    return nullptr;
}

const KernelObject& KernelLookup(const KernelObject& owner, const QString& key)
{
    if (const KernelObject* o = KernelTryLookup(owner, key))
        return *o;
    throw EKernelException(QStringLiteral("Kernel: \"%1\" hat kein Objekt \"%2\".").arg(KernelShownName(owner), key));
}

std::vector<const KernelObject*> KernelItems(const KernelObject& owner, const QStringList& kinds)
{
    std::vector<const KernelObject*> out;
    for (const QString& kind : owner.listKinds()) {
        if (!kinds.contains(kind))
            continue;
        for (const auto& item : owner.list(kind))
            out.push_back(item.get());
    }
    return out;
}

double KernelFloat(const KernelObject& o, const QString& attr)
{
    bool ok = false;
    const double v = read(o, attr).toDouble(&ok);
    if (!ok || !std::isfinite(v))
        fail(o, attr);
    return v;
}

int KernelInt(const KernelObject& o, const QString& attr)
{
    bool ok = false;
    const int v = read(o, attr).toInt(&ok);
    if (!ok)
        fail(o, attr);
    return v;
}

bool KernelBool(const KernelObject& o, const QString& attr)
{
    const QVariant v = read(o, attr);
    return v.typeId() == QMetaType::Bool ? v.toBool() : v.toInt() != 0;
}

double KernelAnnual(const KernelObject& o, const QString& role, const QString& qualifier)
{
    return seriesOf(o, role, qualifier).Annual();
}

std::array<double, 12> KernelMonths(const KernelObject& o, const QString& role, const QString& qualifier)
{
    const std::array<float, 12> m = seriesOf(o, role, qualifier).months();
    std::array<double, 12> out{};
    for (std::size_t i = 0; i < 12; ++i)
        out[i] = m[i];
    return out;
}

double KernelMonth(const KernelObject& o, const QString& role, const QString& qualifier, int month)
{
    if (month < 0 || month > 11)
        fail(o, role + QStringLiteral(" Monat ") + QString::number(month + 1));
    return seriesOf(o, role, qualifier).months()[std::size_t(month)];
}

double KernelMonthly::operator()(int month)
{
    if (month < 0 || month > 11)
        return KernelMonth(*m_object, m_role, m_qualifier, month);
    if (!m_read) {
        m_months = KernelMonths(*m_object, m_role, m_qualifier);
        m_read = true;
    }
    return m_months[std::size_t(month)];
}

QString KernelText(const KernelObject& o, const QString& role, const QString& qualifier)
{
    return slotOf(o, role, qualifier).text;
}

double KernelSummaryPart(const KernelObject& o, const QString& role, const QString& service, int part)
{
    const QString what = role + QLatin1Char('/') + service + QLatin1Char('/') + QString::number(part);
    if (part < 1 || part > 4)
        fail(o, what);
    return annualOf(o, slotOf(o, role, {}).summary.Part(service, part), what);
}

double KernelSummaryService(const KernelObject& o, const QString& role, const QString& service)
{
    return annualOf(o, slotOf(o, role, {}).summary.Service(service), role + QLatin1Char('/') + service);
}

double KernelSummaryTotal(const KernelObject& o, const QString& role)
{
    return annualOf(o, slotOf(o, role, {}).summary.Total(), role);
}

} // namespace wb::report::drivers
