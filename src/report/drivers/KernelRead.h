#pragma once
// What the DIN V 18599 forms read of the kernel objects of a variant: the building and reference
// building, objects by key on their owner, values and monthly series. Every failed read raises
// EKernelException (ending the block); Guarded turns one read into a missing value ("-").
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <vector>

namespace wb::kernel {
class KernelObject;
class KernelBuilding;
}

namespace wb::report {
class TfrmAusgabe;
}

namespace wb::report::drivers {

// The object as the user named it (zone, component, plant row, variant): its description, else
// its kernel name.
QString KernelShownName(const wb::kernel::KernelObject& o);
// The variant's kernel building (reference: its EnEV reference building).
const wb::kernel::KernelBuilding& KernelBuildingOf(const TfrmAusgabe& frm, int variant, bool reference = false);
// The object of owner named key ("z_" + ID on the building, "ld_" + ID on a zone, …); nullptr
// when there is none.
const wb::kernel::KernelObject* KernelTryLookup(const wb::kernel::KernelObject& owner, const QString& key);
// The same, raising when there is none.
const wb::kernel::KernelObject& KernelLookup(const wb::kernel::KernelObject& owner, const QString& key);
// The items of owner's lists that are of one of kinds, in list order (others are skipped).
std::vector<const wb::kernel::KernelObject*> KernelItems(const wb::kernel::KernelObject& owner, const QStringList& kinds);
// A number, a whole number, a flag (non-zero = true) and a text of an attribute.
double KernelFloat(const wb::kernel::KernelObject& o, const QString& attr);
int KernelInt(const wb::kernel::KernelObject& o, const QString& attr);
bool KernelBool(const wb::kernel::KernelObject& o, const QString& attr);
// A single, a whole-number and a flag result (raising while not computed).
double KernelSingle(const wb::kernel::KernelObject& o, const QString& role, const QString& qualifier = {});
int KernelInteger(const wb::kernel::KernelObject& o, const QString& role, const QString& qualifier = {});
bool KernelFlag(const wb::kernel::KernelObject& o, const QString& role, const QString& qualifier = {});
// Whether a series result is computed (a day type the zone's balance does not have is not).
bool KernelHasSeries(const wb::kernel::KernelObject& o, const QString& role, const QString& qualifier = {});
// A series result: the annual value and months 0 (January) .. 11.
double KernelAnnual(const wb::kernel::KernelObject& o, const QString& role, const QString& qualifier = {});
std::array<double, 12> KernelMonths(const wb::kernel::KernelObject& o, const QString& role, const QString& qualifier = {});

// A month (0..11) of a series result and a text result.
double KernelMonth(const wb::kernel::KernelObject& o, const QString& role, const QString& qualifier, int month);
// A series result read at its first month asked for and kept: KernelMonth of every month with one
// lookup (the same values and the same error, at the first month).
class KernelMonthly {
public:
    KernelMonthly(const wb::kernel::KernelObject& o, QString role, QString qualifier = {})
        : m_object(&o), m_role(std::move(role)), m_qualifier(std::move(qualifier))
    {
    }
    double operator()(int month);

private:
    const wb::kernel::KernelObject* m_object;
    QString m_role, m_qualifier;
    std::array<double, 12> m_months{};
    bool m_read = false;
};
QString KernelText(const wb::kernel::KernelObject& o, const QString& role, const QString& qualifier = {});
// A part (1..4) and a service of an energy summary result ("UsefulEnergy", "FinalEnergy", …):
// the annual value.
double KernelSummaryPart(const wb::kernel::KernelObject& o, const QString& role, const QString& service, int part);
double KernelSummaryService(const wb::kernel::KernelObject& o, const QString& role, const QString& service);
double KernelSummaryTotal(const wb::kernel::KernelObject& o, const QString& role);

// read() or an invalid QVariant when it raises (the form prints "-").
template <typename F>
QVariant Guarded(F&& read)
{
    try {
        return QVariant(double(read()));
    } catch (...) {
        return QVariant();
    }
}

} // namespace wb::report::drivers
