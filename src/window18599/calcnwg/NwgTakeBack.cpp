#include "window18599/calcnwg/NwgTakeBack.h"

#include "kernel18599/calc/KernelEnEV.h"
#include "shell/base/Exceptions.h"
#include "shell/data/MemTable.h"
#include "window18599/calcnwg/NwgRules.h"

#include <cmath>

namespace wb::window18599::nwg {

using wb::kernel::KernelEnergySummary;
using wb::kernel::KernelObject;
using wb::kernel::KernelSeries;

namespace {

const QString S(const char* s)
{
    return QString::fromLatin1(s);
}

// A single result, 0 when the kernel has not computed it.
float single(const KernelObject& o, const char* role, const char* key = "")
{
    const auto& r = o.result(S(role), S(key));
    return r.computed ? r.single : 0.0F;
}

// A single result that must be there (the kernel's error otherwise).
float required(const KernelObject& o, const char* role, const char* key = "")
{
    return o.single(S(role), S(key));
}

int integer(const KernelObject& o, const char* role, const char* key = "")
{
    const auto& r = o.result(S(role), S(key));
    return r.computed ? r.integer : 0;
}

std::optional<int> computedInteger(const KernelObject& o, const char* role)
{
    const auto& r = o.result(S(role));
    return r.computed ? std::optional<int>(r.integer) : std::nullopt;
}

double annual(const KernelSeries& s)
{
    return s.isComputed() ? double(s.Annual()) : 0.0;
}

std::array<float, 12> months(const KernelSeries& s)
{
    return s.isComputed() ? s.months() : std::array<float, 12>{};
}

const KernelEnergySummary& summary(const KernelBuilding& b, const char* role)
{
    return b.summary(S(role));
}

// Attribute or computed result of the same name.
double countTimesArea(const KernelObject& d)
{
    const auto& c = d.result(S("Count"));
    const auto& a = d.result(S("Area"));
    const double count = c.computed ? c.integer : std::max(1, d.getInt(S("Count")));
    const double area = a.computed ? a.single : d.getFloat(S("Area"));
    return count * area;
}

std::optional<float> reductionFactor(const KernelObject& f, const char* role)
{
    const auto& r = f.result(S(role));
    if (!r.computed)
        return std::nullopt;
    return r.single < 0.0F || r.single > 1.0F || std::isnan(r.single) ? 0.9F : r.single;
}

// The energy by service: field ← summary, service, parts (0: the service's own value).
struct TServiceValue {
    float TVarErgebnis::*annual;
    std::array<float, 12> TVarErgebnis::*monthly;
    const char* summary;
    const char* service;
    std::array<int, 3> parts;
};

using E = TVarErgebnis;
const TServiceValue kServiceValues[] = {
    {&E::QhNutz, &E::QhNutzMonat, "UsefulEnergy", "Heating", {1}},
    {&E::QhEnd, nullptr, "FinalEnergy", "Heating", {2, 1}},
    {&E::QhHilf, nullptr, "FinalEnergy", "Heating", {4, 3}},
    {&E::QhPrim, nullptr, "PrimaryEnergy", "Heating", {2, 1}},
    {&E::QwEnd, nullptr, "FinalEnergy", "DHW", {1}},
    {&E::QwEnd2, nullptr, "FinalEnergy", "DHW", {2}},
    {&E::QwPrim, nullptr, "PrimaryEnergy", "DHW", {0}},
    {&E::QcEnd, nullptr, "FinalEnergy", "Cooling", {0}},
    {&E::QcPrim, nullptr, "PrimaryEnergy", "Cooling", {0}},
    {&E::QlNutz, nullptr, "UsefulEnergy", "Lighting", {0}},
    {&E::QlEnd, nullptr, "FinalEnergy", "Lighting", {0}},
    {&E::QlPrim, nullptr, "PrimaryEnergy", "Lighting", {0}},
    {&E::QcNutz, &E::QcNutzMonat, "UsefulEnergy", "Cooling", {4, 1, 3}},
};

// The reference building's values: field ← summary, service (null: the total).
struct TReferenceValue {
    float TVarErgebnis::*field;
    const char* summary;
    const char* service;
};
const TReferenceValue kReferenceValues[] = {
    {&E::QhNutzRef, "UsefulEnergy", "Heating"}, {&E::QwNutzRef, "UsefulEnergy", "DHW"},
    {&E::QcNutzRef, "UsefulEnergy", "Cooling"}, {&E::QlNutzRef, "UsefulEnergy", "Lighting"},
    {&E::QfRef, "FinalEnergy", nullptr},
};

void serviceValue(const KernelBuilding& b, const TServiceValue& v, TVarErgebnis& e)
{
    const KernelEnergySummary& s = summary(b, v.summary);
    double a = 0;
    std::array<float, 12> m{};
    const auto add = [&](const KernelSeries& x) {
        a += annual(x);
        const auto mx = months(x);
        for (std::size_t i = 0; i < 12; ++i)
            m[i] += mx[i];
    };
    if (v.parts[0] == 0)
        add(s.Service(S(v.service)));
    for (int p : v.parts)
        if (p > 0)
            add(s.Part(S(v.service), p));
    e.*v.annual = float(a);
    if (v.monthly)
        e.*v.monthly = m;
}

} // namespace

bool ReadEnEVResults(const KernelBuilding& b, const KernelBuilding* ref, bool kfw, int level, TVarErgebnis& e,
                     const TWarn& warn)
{
    try {
        e.NGF = required(b, "AreaResult", "NGF");
        e.GeometryValue2 = required(b, "AreaResult", "Ve");
        e.GeometryValue3 = required(b, "AreaResult", "A");
        e.EnvelopeValue = required(b, "EnvelopeArea");
        e.HTIst = e.EnvelopeValue * required(b, "MeanValueActual", "HT");
        e.HTZul = e.EnvelopeValue * required(b, "MeanValuePermitted", "HT");
        e.HTReserve1 = e.HTReserve2 = 0;
        TPermittedInput in;
        in.qpPermitted = required(b, "QpPermitted");
        in.qpPermittedNew = single(b, "QpPermittedNew");
        in.ngf = e.NGF;
        in.geometryValue2 = e.GeometryValue2;
        in.shareUntightened = single(b, "ShareUntightened");
        in.kfw = kfw;
        in.level = level;
        in.existing = b.getBool(S("ExistingBuilding"));
        e.Qp = required(b, "QpActual");
        e.Qf = float(annual(summary(b, "FinalEnergy").Total()));
        const TPermitted p = permittedValues(in);
        for (const QString& w : p.warnings)
            if (warn)
                warn(w, 2);
        e.QpZulProM2 = p.QpZulProM2;
        e.QpZulProGeo2 = p.QpZulProGeo2;
        e.QpZul = p.QpZul;
        e.QpZulNeubau = p.QpZulNeubau;
        e.QpZulBestand = p.QpZulBestand;
        if (ref)
            e.QpRef = float(annual(summary(*ref, "PrimaryEnergy").Total()));
        return true;
    } catch (const std::exception&) {
        if (warn)
            warn(QStringLiteral("Interner Fehler: ReadEnEVResults"), 2);
        return false;
    }
}

void ReadFreeResults(const KernelBuilding& b, TVarErgebnis& e)
{
    const wb::kernel::calc::EnvelopeFigures f = wb::kernel::calc::envelopeFigures(b);
    e.NGF = float(f.NGF);
    e.GeometryValue2 = float(f.Ve);
    e.GeometryValue3 = float(f.A);
    e.EnvelopeValue = float(f.A);
    e.HTIst = float(f.HT); // the zones' transmission, all of them counted
    e.Qp = float(annual(summary(b, "PrimaryEnergy").Total()));
    e.Qf = float(annual(summary(b, "FinalEnergy").Total()));
}

void ReadMonthlySums(const KernelBuilding& b, TVarErgebnis& e, double factor)
{
    e.MonatswerteEndenergie = months(summary(b, "FinalEnergy").Total());
    double sum = 0;
    for (float m : e.MonatswerteEndenergie)
        sum += m;
    e.JahreswertEndenergie = float(sum * factor);
}

double ReadZonesAndWindows(const KernelBuilding& b, const std::vector<int>& zoneIds, wb::kernel::TZDaten& zdaten,
                           std::vector<TWindowFactors>& windows)
{
    for (int id : zoneIds) {
        const KernelObject& zone = b.object(QStringLiteral("z_") + QString::number(id));
        const KernelObject* main = nullptr;
        float best = 0;
        for (const KernelObject* d : KernelBuilding::LightingDomains(zone)) {
            const std::optional<int> kind = computedInteger(*d, "SystemKind");
            if (kind == 1 && (integer(*d, "LampCode") < 2 || integer(*d, "DistributionCode") == 2))
                zdaten.HalogenFlaeche += float(countTimesArea(*d));
            const float value = float(annual(d->series(S("Energy"))));
            if (!main || value > best) {
                main = d;
                best = value;
            }
        }
        wb::kernel::TZDatenEintrag& z = zdaten.Zonen[std::size_t(wb::kernel::GetZDatenIndex(zdaten, id))];
        if (!main) {
            z.LampenKategorie = 8;
            z.VerteilungsKategorie = 4;
            z.LichtSteuerung1 = z.LichtSteuerung2 = 0;
        } else if (const std::optional<int> k = computedInteger(*main, "SystemKind")) {
            const int kind = *k;
            if (kind == 0 || kind == 1 || kind == 3) {
                z.LampenKategorie = kind == 0   ? 7
                                    : kind == 1 ? LampCategoryFromLampCode(integer(*main, "LampCode"))
                                                : LampCategoryFromLampCode3(integer(*main, "LampCode"));
                z.VerteilungsKategorie = kind == 1 ? DistributionCategory(integer(*main, "DistributionCode")) : 1;
                const auto sw = [&](const char* k) {
                    const auto& r = main->result(S("ControlSwitch"), S(k));
                    return quint8(r.computed && r.flag ? 1 : 0);
                };
                z.LichtSteuerung1 = sw("1");
                z.LichtSteuerung2 = sw("2");
            }
        }
        for (const KernelObject* c : KernelBuilding::Components(zone))
            for (const KernelObject* f : KernelBuilding::Windows(*c)) {
                if (f->name().trimmed().isEmpty())
                    throw EGUIException(QStringLiteral("Fenster \"") + f->Name() +
                                        QStringLiteral("\": Interner Fehler, ID nicht vorhanden!"));
                TWindowFactors w;
                w.ID = f->name().mid(2).toInt();
                w.Z = reductionFactor(*f, "ReductionFactorWinter");
                w.zSo = reductionFactor(*f, "ReductionFactorSummer");
                windows.push_back(w);
            }
    }
    return zdaten.HalogenFlaeche;
}

void WriteWindowFactors(wb::shell::MemTable& t, const std::vector<TWindowFactors>& windows)
{
    if (!t.active() || windows.empty())
        return;
    const wb::shell::Field id = t.findField(S("ID")), z = t.findField(S("Z")), zso = t.findField(S("zSo"));
    if (!id.isValid() || !z.isValid() || !zso.isValid())
        return;
    const quint64 mark = t.bookmark();
    for (const TWindowFactors& w : windows) {
        if ((!w.Z && !w.zSo) || !t.locate(S("ID"), QVariant(w.ID)))
            continue;
        t.edit();
        if (w.Z)
            t.findField(S("Z")).setAsFloat(double(*w.Z));
        if (w.zSo)
            t.findField(S("zSo")).setAsFloat(double(*w.zSo));
        t.post();
    }
    if (mark)
        t.gotoBookmark(mark);
}

void ReadAirHandlingEntries(const KernelBuilding& b, int bjKlima, wb::project::TPlantLists& lists)
{
    for (const char* kind : {"AirHandlingUnitNonRes", "AirHandlingUnitRes"})
        for (const auto& u : b.list(S(kind))) {
            const auto flag = [&](const char* key) { return quint8(single(*u, "Value", key) > 0.01F ? 1 : 0); };
            const bool status = single(*u, "Value", "UnitStatus") > 0;
            // kind 1, 1, 0, the three functions, 0, heat recovery 50 or 0, year, 1, 10, 0
            lists.AddEAWRLTSystem(1, 1, 0, flag("Function1"), flag("Function2"), flag("Function3"), 0, status ? 50 : 0,
                                  bjKlima, 1, 10, 0.0);
        }
}

float ReferenceCO2(const KernelBuilding& ref, const TCarrierEnv& env, const TWarn& warn)
{
    const auto warning = [&](const QString& t) {
        if (warn)
            warn(t, 2);
    };
    double co2 = 0;
    const KernelEnergySummary& s = summary(ref, "FinalEnergy");
    for (const QString& id : s.CarrierIds()) {
        const double q = annual(s.Carrier(id));
        if (q <= 0.001)
            continue;
        int n = -1;
        try {
            n = env.carrierOf ? env.carrierOf(id) : -1;
        } catch (const EWarmbauException& x) {
            warning(x.message());
            continue;
        }
        if (n < 0 || n >= wb::project::kCarriers) {
            warning(QStringLiteral("Unbekannter Energieträger des Rechenkerns: ") + id);
            continue;
        }
        const std::optional<double> em = env.emission ? env.emission(n) : std::nullopt;
        if (!em) {
            warning(QStringLiteral("Kein CO2-Emissionsfaktor für Energieträger %1 vorhanden").arg(n));
            continue;
        }
        const double f = env.factor ? env.factor(n) : 1.0;
        if (!(f > 0) && !(f < 0)) {
            warning(QStringLiteral("Energieträgerfaktor 0 für Energieträger %1").arg(n));
            continue;
        }
        co2 += q * *em / 1000000.0 / f;
    }
    return float(co2);
}

void ReadEnergyResults(const KernelBuilding& b, const KernelBuilding* ref, const TCarrierEnv& env, TVarErgebnis& e,
                       const TWarn& warn)
{
    for (const TServiceValue& v : kServiceValues)
        serviceValue(b, v, e);
    const double dhw = annual(summary(b, "UsefulEnergy").Part(S("DHW"), 1));
    e.QhwNutz = float(dhw) + e.QhNutz;
    e.qtw = float(dhw / (double(e.NGF) + 0.00001));
    // final energy and CO2 by carrier
    e.EndenergieTraeger.fill(0);
    e.CO2Traeger.fill(0);
    const KernelEnergySummary& f = summary(b, "FinalEnergy");
    for (const QString& id : f.CarrierIds()) {
        const double q = annual(f.Carrier(id));
        int n = -1;
        try {
            n = env.carrierOf ? env.carrierOf(id) : -1;
        } catch (const EWarmbauException& x) {
            if (warn)
                warn(x.message(), 2);
            continue;
        }
        if (n < 0 || n >= wb::project::kCarriers)
            continue;
        e.EndenergieTraeger[std::size_t(n)] += float(q);
        if (const std::optional<double> em = env.emission ? env.emission(n) : std::nullopt)
            e.CO2Traeger[std::size_t(n)] += float(q * *em / 1000000.0);
    }
    if (ref)
        for (const TReferenceValue& r : kReferenceValues) {
            const KernelEnergySummary& s = summary(*ref, r.summary);
            e.*r.field = float(annual(r.service ? s.Service(S(r.service)) : s.Total()));
        }
}

} // namespace wb::window18599::nwg
