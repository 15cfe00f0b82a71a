#include "window18599/dialogs/DetailResults.h"

#include "kernel18599/calc/KernelPlant.h"
#include "kernel18599/model/KernelStatus.h"

#include <QLocale>

#include <cmath>

namespace wb::w18599 {

using wb::kernel::KernelBuilding;
using wb::kernel::KernelEnergySummary;
using wb::kernel::KernelObject;
using wb::kernel::KernelSeries;

QStringList detailTypeItems(bool zoneDialog)
{
    QStringList items = {"Nutzenergie", "Endenergie", "Primärenergie", "Energieträger"};
    if (zoneDialog)
        items << "Monatswerte Teil 2" << "Monatswerte Teil 3" << "Monatswerte Teil 4";
    return items;
}

double DetailRow::value(int column) const
{
    if (column == 3)
        return year.typeId() == QMetaType::Double ? year.toDouble() : 0.0;
    if (column >= 4 && column <= 15)
        return months[std::size_t(column - 4)];
    return 0.0;
}

namespace {

// One value read from the kernel: the year and the twelve months.
struct Values {
    double year = 0.0;
    std::array<double, 12> months{};
};

// Reads a series; a series no calculation has set throws the kernel's "not computed".
Values of(const KernelSeries& s)
{
    Values v;
    v.year = double(s.Annual());
    for (int m = 0; m < 12; ++m)
        v.months[std::size_t(m)] = double(s.Month(m));
    return v;
}

Values scaled(Values v, double f)
{
    v.year *= f;
    for (double& m : v.months)
        m *= f;
    return v;
}

const char* const kSummaryRole[3] = {"UsefulEnergy", "FinalEnergy", "PrimaryEnergy"};

const KernelEnergySummary& summaryOf(const KernelObject& o, int t)
{
    return o.summary(QString::fromLatin1(kSummaryRole[t]));
}

// Where a row's part lives in the kernel's summary: the service and its numbered part (1 static,
// 2 air-handling circuits, 3 auxiliary energy); 0 for a finer part the kernel does not split off.
struct Place {
    QString svc;
    int k = 0;
};
Place placeOf(const QString& svc, const QString& role)
{
    static const struct {
        const char* role;
        const char* svc; // null: the row's own service
        int k;
    } kPlaces[] = {
        {"Static", nullptr, 1},          {"Demand", nullptr, 1},           {"AirHandling", nullptr, 2},
        {"AirHandlingUseful", nullptr, 2}, {"Aux", nullptr, 3},            {"VentilationAux", "Ventilation", 3},
        {"ResidentialCooling", "Cooling", 1}, {"ResidentialAux", "Cooling", 3},
    };
    for (const auto& p : kPlaces)
        if (role == QLatin1String(p.role))
            return {p.svc ? QString::fromLatin1(p.svc) : svc, p.k};
    return {svc, 0};
}

// A role with a named slot of its own ("Heating.WlaHeating"), read first where it is set.
bool hasNamedSlot(const QString& role)
{
    return role != QLatin1String("Static") && role != QLatin1String("Demand") && role != QLatin1String("AirHandling")
        && role != QLatin1String("Aux") && role != QLatin1String("Production");
}

// A part of the building's summary t. Where the kernel keeps no slot of its own, the value follows
// from the kernel's other results:
// - useful hot water: the zones' hot-water demand;
// - useful auxiliary energy: the final one (auxiliary energy is final energy);
// - primary parts 1 and 2: the service's primary energy less its auxiliary part, shared by the
//   final parts 1 and 2 month by month;
// - a finer part (air-handling auxiliary, humidification, further cooling auxiliaries ...): 0 once
//   the service is computed, since the kernel's parts 1 to 4 already make up the whole service.
Values buildingPart(const KernelBuilding& b, int t, const QString& svc0, const QString& role)
{
    const KernelEnergySummary& s = summaryOf(b, t);
    if (role == QLatin1String("Production"))
        return of(s.RenewableElectricity());
    if (hasNamedSlot(role))
        if (const KernelSeries& named = s.Service(svc0 + QLatin1Char('.') + role); named.isComputed())
            return of(named);
    const auto [svc, k] = placeOf(svc0, role);
    if (k == 0) {
        if (!s.Service(svc).isComputed())
            return of(s.Service(svc0 + QLatin1Char('.') + role));
        return {};
    }
    const KernelSeries& direct = s.Part(svc, k);
    if (direct.isComputed())
        return of(direct);
    if (t == 0 && k == 3)
        return buildingPart(b, 1, svc, QStringLiteral("Aux"));
    if (t == 0 && k == 1 && svc == QLatin1String("DHW")) {
        const auto zones = b.Zones();
        if (zones.empty())
            return of(direct);
        Values v;
        for (const KernelObject* z : zones) {
            const Values d = of(z->series(QStringLiteral("DHWResults"), QStringLiteral("Demand")));
            v.year += d.year;
            for (std::size_t m = 0; m < 12; ++m)
                v.months[m] += d.months[m];
        }
        return v;
    }
    if (t == 0 && k == 1 && svc == QLatin1String("Lighting")) {
        // useful lighting is what the zones light (the building's balance sums it); a zone
        // without lighting areas has none
        if (s.Service(svc).isComputed())
            return of(s.Service(svc));
        Values v;
        for (const KernelObject* z : b.Zones())
            if (const KernelSeries& l = summaryOf(*z, 0).Service(svc); l.isComputed()) {
                const Values d = of(l);
                v.year += d.year;
                for (std::size_t m = 0; m < 12; ++m)
                    v.months[m] += d.months[m];
            }
        return v;
    }
    if (t == 2 && k <= 2) {
        const Values total = of(s.Service(svc)), aux = of(s.Part(svc, 3));
        const Values f1 = buildingPart(b, 1, svc, QStringLiteral("Static"));
        const Values f2 = buildingPart(b, 1, svc, QStringLiteral("AirHandling"));
        Values v;
        for (std::size_t m = 0; m < 12; ++m) {
            const double fin = f1.months[m] + f2.months[m];
            const double mine = k == 1 ? f1.months[m] : f2.months[m];
            v.months[m] = fin != 0.0 ? (total.months[m] - aux.months[m]) * mine / fin : 0.0;
            v.year += v.months[m];
        }
        return v;
    }
    return of(direct);
}

// Annual share of a zone in a building's series (0 where the building has none).
double shareOf(const KernelSeries& zone, const KernelSeries& building)
{
    const double bv = double(building.Annual());
    return bv != 0.0 ? double(zone.Annual()) / bv : 0.0;
}

// A part as the rows name it, of the building or of one zone. A zone's slot is read where the
// kernel set it; else it is the building's part by the zone's share of the service, the split the
// kernel makes itself (useful heating and cooling by the zones' useful energy, everything else by
// their final energy, the renewable electricity by the zone's credit).
Values readPart(const KernelBuilding& b, const KernelObject& src, int t, const char* service, const char* role)
{
    const QString svc0 = QString::fromLatin1(service) == QLatin1String("HotWater") ? QStringLiteral("DHW")
                                                                                  : QString::fromLatin1(service);
    const QString r = QString::fromLatin1(role);
    if (&src == &b)
        return buildingPart(b, t, svc0, r);
    const KernelEnergySummary& zs = summaryOf(src, t);
    if (r == QLatin1String("Production")) {
        if (zs.RenewableElectricity().isComputed())
            return of(zs.RenewableElectricity());
        return scaled(buildingPart(b, t, svc0, r),
                      shareOf(summaryOf(src, 1).RenewableElectricity(), summaryOf(b, 1).RenewableElectricity()));
    }
    if (hasNamedSlot(r))
        if (const KernelSeries& named = zs.Service(svc0 + QLatin1Char('.') + r); named.isComputed())
            return of(named);
    const auto [svc, k] = placeOf(svc0, r);
    if (k != 0 && zs.Part(svc, k).isComputed())
        return of(zs.Part(svc, k));
    if (t == 0 && k == 1 && svc == QLatin1String("DHW"))
        return of(src.series(QStringLiteral("DHWResults"), QStringLiteral("Demand")));
    if (t == 0 && k == 1 && svc == QLatin1String("Lighting"))
        return zs.Service(svc).isComputed() ? of(zs.Service(svc)) : Values{};
    const bool useful = t == 0 && k != 3 && (svc == QLatin1String("Heating") || svc == QLatin1String("Cooling"));
    const double share = useful ? shareOf(zs.Service(svc), summaryOf(b, 0).Service(svc))
                                : shareOf(summaryOf(src, 1).Service(svc), summaryOf(b, 1).Service(svc));
    return scaled(buildingPart(b, t, svc0, r), share);
}

enum Win { Both, P2, P3 };
struct PartRef {
    const char* formula = nullptr; // null: the row does not exist in this type
    const char* service = nullptr;
    const char* role = nullptr;
};
struct EnergyRow {
    const char* label;
    Win win;
    PartRef t[3];
    bool negate = false;
    bool sumCoolingAux = false; // type 2: the four cooling auxiliary parts, written directly
};

const EnergyRow kEnergyRows[] = {
    {"Heizung statisch", Both, {{"Qh,b", "Heating", "Static"}, {"Qh,f", "Heating", "Static"}, {"Qh,p", "Heating", "Static"}}},
    {"Heizung RLT", P2, {{"Q*h,b", "Heating", "AirHandlingUseful"}, {"Q*h,f", "Heating", "AirHandling"}, {"Q*h,p", "Heating", "AirHandling"}}},
    {"Heizung WLA", P3, {{"Q*h,b", "Heating", "WlaHeating"}, {"Q*h,f", "Heating", "WlaHeating"}, {"Q*h,p", "Heating", "WlaHeating"}}},
    {"Warmwasser", Both, {{"Qw,b", "HotWater", "Demand"}, {"Qw,f", "HotWater", "Demand"}, {"Qw,p", "HotWater", "Demand"}}},
    {"Lüftung", P2, {{"Qv,aux", "Ventilation", "Aux"}, {"Qv,aux", "Ventilation", "Aux"}, {"Qv,aux,p", "Ventilation", "Aux"}}},
    {"Lüftung", P3, {{"Qrv,aux", "Heating", "VentilationAux"}, {"Qrv,aux", "Heating", "VentilationAux"}, {"Qrv,aux,p", "Heating", "VentilationAux"}}},
    {"Kühlung statisch", P2, {{"Qc,b", "Cooling", "Static"}, {"Qc,f", "Cooling", "Static"}, {"Qc,p", "Cooling", "Static"}}},
    {"Kühlung", P3, {{"Qc,b", "Cooling", "ResidentialCooling"}, {"Qc,f", "Cooling", "ResidentialCooling"}, {"Qc,p", "Cooling", "ResidentialCooling"}}},
    {"Kühlung RLT", P2, {{"Q*c,b", "Cooling", "AirHandlingUseful"}, {"Q*c,f", "Cooling", "AirHandling"}, {"Q*c,p", "Cooling", "AirHandling"}}},
    {"Befeuchtung", P2, {{"Qm,b", "Cooling", "Humidification"}, {"Qm,f", "Cooling", "Humidification"}, {"Qm,p", "Cooling", "Humidification"}}},
    {"Beleuchtung", P2, {{"Ql,b", "Lighting", "Demand"}, {"Ql,f", "Lighting", "Demand"}, {"Ql,p", "Lighting", "Demand"}}},
    {"HE Heizung", Both, {{}, {"Wh,f", "Heating", "Aux"}, {"Wh,p", "Heating", "Aux"}}},
    {"HE Heizung RLT", P2, {{}, {"W*h,f", "Heating", "AirHandlingAux"}, {"W*h,p", "Heating", "AirHandlingAux"}}},
    {"HE Warmwasser", Both, {{}, {"Ww,f", "HotWater", "Aux"}, {"Ww,p", "HotWater", "Aux"}}},
    {"HE Kühlung", P2, {{}, {"Wc,f", "Cooling", "Aux"}, {"Wc,p", "Cooling", "Aux"}}, false, true},
    {"HE Kühlung", P3, {{}, {"Wc,f", "Cooling", "ResidentialAux"}, {"Wc,p", "Cooling", "ResidentialAux"}}},
    {"reg. Stromertrag", Both, {{}, {"Qf,prod", "", "Production"}, {"Qp,prod", "", "Production"}}, true},
};

// Writes rows of one grid, adding to its half of the totals.
class GridWriter {
public:
    GridWriter(std::vector<DetailRow>& rows, double* totals) : m_rows(rows), m_totals(totals)
    {
        m_rows.clear();
        std::fill(m_totals, m_totals + 16, 0.0);
    }
    void add(const QString& label, const QString& formula, const QString& unit, bool negate, const Values& v)
    {
        const double sign = negate ? -1.0 : 1.0;
        DetailRow r{label, formula, unit, {}, {}};
        r.year = v.year * sign;
        for (int i = 0; i < 12; ++i)
            r.months[std::size_t(i)] = v.months[std::size_t(i)] * sign;
        push(std::move(r), true, true);
    }
    // A row written directly: year and months added to the totals as chosen.
    void push(DetailRow r, bool addYear, bool addMonths)
    {
        if (addYear)
            m_totals[3] += r.value(3);
        if (addMonths)
            for (int i = 0; i < 12; ++i)
                m_totals[4 + i] += r.months[std::size_t(i)];
        m_rows.push_back(std::move(r));
    }
    double* totals() { return m_totals; }
    std::vector<DetailRow>& rows() { return m_rows; }

private:
    std::vector<DetailRow>& m_rows;
    double* m_totals;
};

const KernelObject& zoneOf(const KernelBuilding& b, int id)
{
    return b.object(QStringLiteral("z_") + QString::number(id));
}

const KernelObject& sourceOf(const KernelBuilding& b, const DetailRequest& rq)
{
    return rq.zoneId ? zoneOf(b, *rq.zoneId) : static_cast<const KernelObject&>(b);
}

void collectKeys(const KernelObject& src, QStringList& keys)
{
    for (const QString& k : src.summary(QStringLiteral("FinalEnergy")).CarrierIds())
        if (!keys.contains(k, Qt::CaseInsensitive))
            keys << k;
}

void fillEnergy(GridWriter& w, const KernelBuilding& b, const KernelObject& src, DetailOwner owner, int t)
{
    const Win skip = owner == DetailOwner::Residential ? P2 : P3;
    const QString unit = QStringLiteral("kWh/a");
    for (const EnergyRow& row : kEnergyRows) {
        const PartRef& p = row.t[t];
        if (row.win == skip || !p.formula)
            continue;
        if (row.sumCoolingAux && t == 2) {
            DetailRow r{QString::fromUtf8(row.label), QString::fromLatin1(p.formula), unit, {}, {}};
            double year = 0.0;
            for (int k = 1; k <= 4; ++k) {
                const Values a = readPart(b, src, t, "Cooling", k == 1 ? "Aux" : QByteArray("Aux").append(char('0' + k)).constData());
                year += a.year;
                for (int m = 0; m < 12; ++m)
                    r.months[std::size_t(m)] += a.months[std::size_t(m)];
            }
            r.year = year;
            w.push(std::move(r), true, true);
            continue;
        }
        w.add(QString::fromUtf8(row.label), QString::fromLatin1(p.formula), unit, row.negate,
              readPart(b, src, t, p.service, p.role));
    }
}

// The carrier's name the kernel noted for the building; empty where it has none.
QString kernelCarrierName(const KernelBuilding& b, const QString& key)
{
    if (!b.kind().result(QStringLiteral("CarrierName")))
        return {};
    try {
        return b.text(QStringLiteral("CarrierName"), key);
    } catch (const wb::kernel::KernelError&) {
        return {};
    }
}

QString carrierLabel(const DetailRequest& rq, const KernelBuilding& b, const QString& key)
{
    QString name = rq.carrierName ? rq.carrierName(b, key) : kernelCarrierName(b, key);
    // a carrier only the other building takes has its name there
    if (const KernelBuilding* other = &b == rq.building ? rq.reference : rq.building; name.isEmpty() && other)
        name = rq.carrierName ? rq.carrierName(*other, key) : kernelCarrierName(*other, key);
    if (name.isEmpty())
        name = key;
    if (name.left(5) == QLatin1String("elekt"))
        name = QStringLiteral("Strom-Mix");
    return name;
}

void fillCarriers(GridWriter& w, const KernelBuilding& b, const KernelObject& src, const QStringList& keys,
                  const DetailRequest& rq)
{
    for (const QString& k : keys)
        w.rows().push_back({carrierLabel(rq, b, k), QStringLiteral("Qf"), QStringLiteral("kWh/a"), 0.0, {}});
    const KernelEnergySummary& s = src.summary(QStringLiteral("FinalEnergy"));
    for (const QString& id : s.CarrierIds()) {
        int j = -1;
        for (int i = 0; i < keys.size(); ++i)
            if (keys[i].compare(id, Qt::CaseInsensitive) == 0) {
                j = i;
                break;
            }
        if (j < 0)
            continue;
        const KernelSeries& c = s.Carrier(id);
        DetailRow& r = w.rows()[std::size_t(j)];
        const double year = double(c.Annual());
        r.year = r.value(3) + year;
        w.totals()[3] += year;
        for (int m = 0; m < 12; ++m) {
            const double v = double(c.Month(m));
            r.months[std::size_t(m)] += v;
            w.totals()[4 + m] += v;
        }
    }
}

// Monthly zone values (types 4 to 6). The kernel keeps the heat demand per day type as a daily
// value; times the days of the type ("Days") it is the month's. The air-handling values are keyed
// results of the zone, lighting is the lighting part of the zone's summaries.
enum class YearKind { Sum, TextZero, Empty };
struct MonthRow {
    const char* label;
    const char* formula;
    const char* unit;
    const char* role;      // zone series, or the summary of the lighting part
    const char* qualifier; // day type or key
    YearKind year;
    const char* factor = nullptr; // series of the same day type multiplied in
};
const MonthRow kMonth2[] = {
    {"Heizwärmebedarf Nutz", "Qh,b,nutz", "kWh/a", "Qhb", "Usage", YearKind::Sum, "Days"},
    {"Bilanzinnentemp. Nutz", "thetai,nutz", "°C", "InsideTemperature", "Usage", YearKind::TextZero},
    {"Heizstunden Nutz", "th", "h", "HeatingHours", "Usage", YearKind::Empty},
    {"Heizwärmebedarf WE", "Qh,b,we", "kWh/a", "Qhb", "NonUsage", YearKind::Sum, "Days"},
    {"Bilanzinnentemp. WE", "thetai,we", "°C", "InsideTemperature", "NonUsage", YearKind::TextZero},
    {"Heizstunden WE", "th", "h", "HeatingHours", "NonUsage", YearKind::Empty},
};
const MonthRow kMonth3[] = {
    {"Heizwärmebedarf AC Nutz", "Qv,h,b,nutz", "kWh/a", "AirHandlingResults", "HeatDemandUsage", YearKind::Sum},
    {"Nutzkältebedarf AC Nutz", "Qv,h,b,nutz", "kWh/a", "AirHandlingResults", "CoolingDemandUsage", YearKind::Sum},
    {"el. Leistung Ventilators Zuluft Nutz", "Pv,zul", "W", "AirHandlingResults", "SupplyFanPowerUsage", YearKind::TextZero},
    {"el. Leistung Ventilators Abluft Nutz", "Pv,abl", "W", "AirHandlingResults", "ExhaustFanPowerUsage", YearKind::TextZero},
    {"Heizwärmebedarf AC WE", "Qv,h,b,nutz", "kWh/a", "AirHandlingResults", "HeatDemandNonUsage", YearKind::Sum},
    {"Nutzkältebedarf AC WE", "Qv,h,b,nutz", "kWh/a", "AirHandlingResults", "CoolingDemandNonUsage", YearKind::Sum},
    {"el. Leistung Ventilators Zuluft WE", "Pv,zul", "W", "AirHandlingResults", "SupplyFanPowerNonUsage", YearKind::TextZero},
    {"el. Leistung Ventilators Abluft WE", "Pv,abl", "W", "AirHandlingResults", "ExhaustFanPowerNonUsage", YearKind::TextZero},
};
const MonthRow kMonth4[] = {
    {"Nutzenergiebedarf L", "Ql,b", "kWh/a", "UsefulEnergy", nullptr, YearKind::Sum},
    {"Endenergiebedarf L", "Ql,f", "kWh/a", "FinalEnergy", nullptr, YearKind::Sum},
};

// The zone's lighting in a summary: its part 1 where given, else the service (the kernel's zones
// carry the lighting as their service).
const KernelSeries& lightingOf(const KernelEnergySummary& s)
{
    const KernelSeries& p = s.Part(QStringLiteral("Lighting"), 1);
    return p.isComputed() ? p : s.Service(QStringLiteral("Lighting"));
}

// A day type the zone does not have (a residential zone's days are all usage days; the kernel
// balances no non-usage day) and the lighting of a zone without lighting areas: rows of zeros.
bool absentForZone(const KernelObject& zone, const MonthRow& mr)
{
    if (!mr.qualifier) {
        const KernelEnergySummary& s = zone.summary(QString::fromLatin1(mr.role));
        return zone.list(QStringLiteral("LightingDomain")).empty() && !s.Part(QStringLiteral("Lighting"), 1).isComputed()
            && !s.Service(QStringLiteral("Lighting")).isComputed();
    }
    if (qstrcmp(mr.qualifier, "NonUsage") != 0 || qstrcmp(mr.role, "AirHandlingResults") == 0)
        return false;
    return !zone.series(QStringLiteral("Days"), QStringLiteral("NonUsage")).isComputed()
        && zone.series(QStringLiteral("Days"), QStringLiteral("Usage")).isComputed();
}

template <std::size_t N>
void fillMonths(GridWriter& w, const KernelObject& zone, const MonthRow (&rows)[N])
{
    static const KernelSeries zero = [] {
        KernelSeries s;
        s.setMonths({});
        return s;
    }();
    for (const MonthRow& mr : rows) {
        const QString role = QString::fromLatin1(mr.role);
        const bool absent = absentForZone(zone, mr);
        const KernelSeries& v = absent          ? zero
                                : mr.qualifier ? zone.series(role, QString::fromLatin1(mr.qualifier))
                                               : lightingOf(zone.summary(role));
        const KernelSeries* factor =
            mr.factor && !absent ? &zone.series(QString::fromLatin1(mr.factor), QString::fromLatin1(mr.qualifier)) : nullptr;
        DetailRow r{QString::fromUtf8(mr.label), QString::fromLatin1(mr.formula), QString::fromUtf8(mr.unit), {}, {}};
        double sum = 0.0;
        for (int m = 0; m < 12; ++m) {
            r.months[std::size_t(m)] = double(v.Month(m)) * (factor ? double(factor->Month(m)) : 1.0);
            sum += r.months[std::size_t(m)];
        }
        if (mr.year == YearKind::Sum)
            r.year = sum;
        else if (mr.year == YearKind::TextZero)
            r.year = QStringLiteral("0");
        // Sum rows add to the totals; temperatures, powers and hours do not.
        const bool adds = mr.year == YearKind::Sum;
        w.push(std::move(r), adds, adds);
    }
}

void fillGrid(std::vector<DetailRow>& rows, double* totals, const KernelBuilding& b, const DetailRequest& rq,
              const QStringList& keys)
{
    GridWriter w(rows, totals);
    const KernelObject& src = sourceOf(b, rq);
    const int t = int(rq.type);
    switch (rq.type) {
    case DetailType::Useful:
    case DetailType::Final:
    case DetailType::Primary:
        fillEnergy(w, b, src, rq.owner, t);
        break;
    case DetailType::Carriers:
        fillCarriers(w, b, src, keys, rq);
        break;
    case DetailType::Month2:
        fillMonths(w, src, kMonth2);
        break;
    case DetailType::Month3:
        fillMonths(w, src, kMonth3);
        break;
    case DetailType::Month4:
        fillMonths(w, src, kMonth4);
        break;
    }
}

} // namespace

std::optional<QString> fillDetails(const DetailRequest& rq, DetailGrids& out)
{
    try {
        out.carrierKeys.clear();
        out.hasReference = rq.reference != nullptr;
        out.lossFree = wb::kernel::calc::lossFreeItems(*rq.building);
        collectKeys(sourceOf(*rq.building, rq), out.carrierKeys);
        if (rq.reference)
            collectKeys(sourceOf(*rq.reference, rq), out.carrierKeys);
        fillGrid(out.grid[0], out.totals.data(), *rq.building, rq, out.carrierKeys);
        if (!rq.reference)
            return std::nullopt;
        fillGrid(out.grid[1], out.totals.data() + 16, *rq.reference, rq, out.carrierKeys);
        const auto& g1 = out.grid[0];
        const auto& g2 = out.grid[1];
        out.grid[2].assign(g1.size(), {});
        out.grid[3].assign(g1.size(), {});
        for (std::size_t i = 0; i < g1.size(); ++i) {
            const DetailRow& b = g1[i];
            const DetailRow empty;
            const DetailRow& r = i < g2.size() ? g2[i] : empty;
            DetailRow& d = out.grid[2][i];
            DetailRow& p = out.grid[3][i];
            d.label = p.label = b.label;
            d.formula = p.formula = b.formula;
            d.unit = b.unit;
            p.unit = QStringLiteral("%");
            d.year = r.value(3) - b.value(3);
            p.year = percentCell(b.value(3), r.value(3));
            for (int m = 0; m < 12; ++m) {
                d.months[std::size_t(m)] = r.value(4 + m) - b.value(4 + m);
                p.months[std::size_t(m)] = percentCell(b.value(4 + m), r.value(4 + m));
            }
        }
        return std::nullopt;
    } catch (const wb::kernel::KernelError& e) {
        return e.message();
    }
}

double percentCell(double b, double r)
{
    if (b > 10.0)
        return (r - b) / b * 100.0;
    return r > 10.0 ? 100.0 : 0.0;
}

double percentFooter(double b, double r)
{
    if (b > 0.001)
        return (r - b) / b * 100.0;
    return r > 0.001 ? 100.0 : 0.0;
}

QString percentFooterText(double b, double r)
{
    QLocale de(QLocale::German, QLocale::Germany);
    return de.toString(percentFooter(b, r), 'f', 1) + QStringLiteral(" %");
}

QString formatNumber(double v, bool signedFormat)
{
    QLocale de(QLocale::German, QLocale::Germany);
    const double rounded = std::round(v);
    QString s = de.toString(std::abs(rounded), 'f', 0);
    if (rounded < 0)
        return QLatin1Char('-') + s;
    if (signedFormat && rounded > 0)
        return QLatin1Char('+') + s;
    return s;
}

QString displayText(int tab, int column, const DetailRow& row)
{
    if (column == 0)
        return row.label;
    if (column == 1)
        return row.formula;
    if (column == 2)
        return row.unit;
    if (column == 3 && row.year.typeId() != QMetaType::Double) {
        const QString t = row.year.toString();
        return tab <= 2 && t == QLatin1String("0") ? QString() : t;
    }
    const QString s = formatNumber(row.value(column), tab >= 3);
    if (column == 3 && tab <= 2 && s == QLatin1String("0"))
        return {};
    return s;
}

SignColour signColour(double v, double threshold)
{
    if (v < -threshold)
        return SignColour::Red;
    if (v > threshold)
        return SignColour::Green;
    return SignColour::Unchanged;
}

unsigned signRgb(SignColour c)
{
    switch (c) {
    case SignColour::Red: return 0xFF0000U;
    case SignColour::Green: return 0x008000U;
    case SignColour::Unchanged: break;
    }
    return 0U;
}

QString footerText(const std::vector<DetailRow>& rows, int column)
{
    double sum = 0.0;
    for (const DetailRow& r : rows)
        sum += r.value(column);
    return QString::number(std::round(sum), 'f', 0);
}

} // namespace wb::w18599
