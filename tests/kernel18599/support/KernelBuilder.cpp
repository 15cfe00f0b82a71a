#include "kernel18599/support/KernelBuilder.h"

#include "kernel18599/model/KernelDatabase.h"
#include "shell/base/ResourcePaths.h"
#include "shell/datamodule/InitDatabase.h"

namespace wb::kernel::testing {

const KernelContext& shippedContext()
{
    static const KernelContext ctx = [] {
        KernelContext c;
        c.schema = KernelSchema::shipped();
        const QString dir = wb::resourceDir();
        try {
            c.carriers = KernelDatabase::open(dir, wb::shell::kernelDatabasePassword(nullptr, dir))->carrierIds();
        } catch (const KernelError&) {
            // without the kernel file no carrier is refused
        }
        return c;
    }();
    return ctx;
}

KernelBuilder::KernelBuilder(const QString& name, KernelContext context)
    : m_building(std::make_unique<KernelBuilding>(std::move(context), name, name))
{
}

KernelObject& KernelBuilder::at(const QString& name)
{
    return name.isEmpty() ? *m_building : m_building->object(name);
}

KernelBuilder& KernelBuilder::object(const QString& kind, const QString& name, const QString& parent, const QString& description)
{
    at(parent).create(kind, name, description.isEmpty() ? name : description);
    return *this;
}

KernelBuilder& KernelBuilder::zone(int id, const QString& name, const QString& usage)
{
    KernelObject& z = m_building->create(QStringLiteral("Zone"), QStringLiteral("z_") + QString::number(id), name);
    z.set(QStringLiteral("UsageProfile"), usage);
    return *this;
}

KernelBuilder& KernelBuilder::set(const QString& object, const QString& attr, const QVariant& value)
{
    at(object).set(attr, value);
    return *this;
}

KernelBuilder& KernelBuilder::series(const QString& object, const QString& role, const std::array<float, 12>& months,
                                     const QString& qualifier)
{
    at(object).series(role, qualifier).setMonths(months);
    return *this;
}

KernelBuilder& KernelBuilder::single(const QString& object, const QString& role, float value, const QString& qualifier)
{
    at(object).setSingle(role, value, qualifier);
    return *this;
}

KernelBuilder& KernelBuilder::summary(const QString& object, const QString& role, const std::array<float, 12>& total,
                                      const QString& carrier)
{
    KernelEnergySummary& s = at(object).summary(role);
    s.Total().setMonths(total);
    if (!carrier.isEmpty())
        s.Carrier(carrier).setMonths(total);
    return *this;
}

std::array<float, 12> KernelBuilder::ramp(float factor)
{
    std::array<float, 12> m{};
    for (int i = 0; i < 12; ++i)
        m[std::size_t(i)] = float(i + 1) * factor;
    return m;
}

void fillResults(KernelObject& o, float seed)
{
    const KernelSchema& s = o.building().schema();
    const QStringList& carriers = o.building().context().carriers;
    const QString carrier = carriers.isEmpty() ? QStringLiteral("id_Gas") : carriers.first();
    float v = seed;
    for (const ResultDef& r : o.kind().results) {
        QStringList qualifiers{QString()};
        if (r.qualifier == Qualifier::DayType)
            qualifiers = s.dayTypes();
        else if (r.qualifier == Qualifier::Service)
            qualifiers = s.services();
        else if (r.qualifier == Qualifier::Key)
            qualifiers = {QStringLiteral("1"), carrier};
        for (const QString& q : qualifiers) {
            v += 1.25F;
            switch (r.type) {
            case ResultType::Series:
                o.series(r.role, q).setMonths(KernelBuilder::ramp(v));
                break;
            case ResultType::Single:
                o.setSingle(r.role, v, q);
                break;
            case ResultType::Int:
                o.setInt(r.role, int(v), q);
                break;
            case ResultType::Bool:
                o.setFlag(r.role, int(v) % 2 == 0, q);
                break;
            case ResultType::Text:
                o.setText(r.role, QStringLiteral("Text %1").arg(double(v)), q);
                break;
            case ResultType::Counts:
                o.setCounts(r.role, {{QStringLiteral("HeatGenerator1"), 1}, {QStringLiteral("DHWStorage"), 2}});
                break;
            case ResultType::Summary: {
                KernelEnergySummary& e = o.summary(r.role);
                e.Total().setMonths(KernelBuilder::ramp(v));
                e.RenewableElectricity().setMonths(KernelBuilder::ramp(v / 2));
                for (const QString& svc : s.services()) {
                    e.Service(svc).setMonths(KernelBuilder::ramp(v / 5));
                    for (int p = 1; p <= 4; ++p)
                        e.Part(svc, p).setMonths(KernelBuilder::ramp(v / 20 * float(p)));
                    e.ServiceCarrier(svc, carrier).setMonths(KernelBuilder::ramp(v / 7));
                }
                e.Carrier(carrier).setMonths(KernelBuilder::ramp(v / 3));
                break;
            }
            }
        }
    }
}

KernelBuilder& KernelBuilder::everyKind()
{
    const KernelSchema& s = m_building->schema();
    int id = 1000;
    std::map<QString, QString> made; // kind -> a name of it
    made[QStringLiteral("Building")] = m_building->name();
    // parents first: repeat until every kind whose parent exists is made
    bool progress = true;
    while (progress) {
        progress = false;
        for (const KindDef& k : s.kinds()) {
            if (made.count(k.kind) || k.parents.isEmpty())
                continue;
            for (const QString& p : k.parents) {
                const KindDef* pk = s.kind(p);
                if (!pk || !made.count(pk->kind))
                    continue;
                const QString name = k.prefix + QString::number(++id);
                at(made[pk->kind] == m_building->name() ? QString() : made[pk->kind]).create(k.kind, name, k.description);
                made[k.kind] = name;
                progress = true;
                break;
            }
        }
    }
    fillResults(*m_building, 0.5F);
    for (const auto& [kind, name] : made)
        if (kind != QLatin1String("Building"))
            fillResults(m_building->object(name), float(name.size()));
    return *this;
}

} // namespace wb::kernel::testing
