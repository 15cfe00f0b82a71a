#include "report/certificate/NonResidentialCertificate.h"

#include "kernel18599/coupling/KernelVariants.h"
#include "kernel18599/model/KernelObject.h"
#include "project/composition/ReportProject.h"
#include "shell/data/MemTable.h"

#include <cmath>
#include <limits>

namespace wb::report::certificate {

namespace {

using wb::kernel::KernelBuilding;
using wb::kernel::KernelEnergySummary;
using wb::kernel::KernelSeries;

constexpr double kNotComputed = std::numeric_limits<double>::quiet_NaN();

// The certificate's order of the uses: heating, hot water, lighting, ventilation, cooling.
constexpr const char* kUses[5] = {"Heating", "DHW", "Lighting", "Ventilation", "Cooling"};

double annual(const KernelSeries& s) { return s.isComputed() ? double(s.Annual()) : kNotComputed; }

const KernelEnergySummary* summaryOf(const KernelBuilding& b, const char* role)
{
    const wb::kernel::KernelResultValue& r = b.result(QString::fromLatin1(role));
    return r.computed || r.summary.isComputed() ? &r.summary : nullptr;
}

std::array<double, 5> byUse(const KernelEnergySummary* s)
{
    std::array<double, 5> out;
    for (std::size_t i = 0; i < 5; ++i)
        out[i] = s ? annual(s->Service(QString::fromLatin1(kUses[i]))) : kNotComputed;
    return out;
}

} // namespace

bool ReadKernelFigures(const wb::kernel::TKernelVariant& variant, NonResidentialRun& run)
{
    const KernelBuilding* b = variant.Building.get();
    if (!b)
        return false;
    NwgKernelResults& k = run.Kernel;
    k = NwgKernelResults();
    const wb::kernel::KernelResultValue& met = b->result(QStringLiteral("MeanU"), QStringLiteral("Met"));
    k.MeanUMet = met.computed && met.single > 0.5F;
    const KernelEnergySummary* fe = summaryOf(*b, "FinalEnergy");
    k.Useful = byUse(summaryOf(*b, "UsefulEnergy"));
    k.Final = byUse(fe);
    k.Primary = byUse(summaryOf(*b, "PrimaryEnergy"));
    k.Cooled = !std::isnan(k.Final[4]) && k.Final[4] > 0.01;
    if (fe)
        for (const QString& id : fe->CarrierIds()) {
            NwgCarrier c;
            const wb::kernel::KernelResultValue& name = b->result(QStringLiteral("CarrierName"), id);
            c.Name = name.computed ? name.text : id;
            c.Total = annual(fe->Carrier(id));
            double* uses[5] = {&c.Heating, &c.HotWater, &c.Lighting, &c.Ventilation, &c.Cooling};
            for (std::size_t i = 0; i < 5; ++i)
                *uses[i] = annual(fe->ServiceCarrier(QString::fromLatin1(kUses[i]), id));
            k.Carriers.push_back(c);
        }
    run.Zones.clear();
    const wb::kernel::TZDaten& z = variant.ZDaten;
    for (int i = 0; i < z.Anzahl && i < wb::kernel::kMaxZDaten; ++i) {
        const wb::kernel::TZDatenEintrag& e = z.Zonen[std::size_t(i)];
        run.Zones.push_back({e.Name, false, double(e.NGF)});
    }
    return true;
}

QString MainUseText(const NonResidentialRun& run)
{
    wb::shell::MemTable* p = run.Project ? run.Project->ProjektTabelle() : nullptr;
    wb::shell::MemTable* t = run.NWGTypTabelle;
    if (!p || !p->active() || p->isEmpty() || !t || !t->active() || t->fieldIndex(QStringLiteral("EnEVText")) < 0)
        return {};
    p->first();
    const wb::shell::Field f = p->findField(QStringLiteral("Gebaeudetyp"));
    bool ok = false;
    const int id = f.isValid() ? f.asString().trimmed().toInt(&ok) : 0;
    if (!ok || !t->locate(QStringLiteral("ID"), id))
        return {};
    return t->fieldByName(QStringLiteral("EnEVText")).asString();
}

} // namespace wb::report::certificate
