#include "kernel18599/calc/KernelPlant.h"
#include "kernel18599/calc/PlantReportValues.h"
#include "kernel18599/calc/PlantStandardValues.h"

#include "kernel18599/model/KernelStatus.h"
#include "shell/base/ResourcePaths.h"

#include <QFile>
#include <QLocale>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <functional>
#include <set>
#include <vector>

namespace wb::kernel::calc {

namespace {

// The useful-energy total as the sum of its services (heating, cooling, lighting, hot water).
void totalOfServices(KernelEnergySummary& ue)
{
    std::array<float, 12> t{};
    const KernelEnergySummary& read = ue;
    for (const QString& k : read.ServiceKeys())
        if (const KernelSeries& s = read.Service(k); !k.contains(QLatin1Char('/')) && s.isComputed())
            for (int m = 0; m < 12; ++m)
                t[std::size_t(m)] += s.Month(m);
    ue.Total().setMonths(t);
}

const QString kElectricity = QStringLiteral("id_Electrical");
const QString kWarning = QStringLiteral("P1_Calculator_Warning");
constexpr double kFlow = 70, kReturn = 55;   // design temperatures when the circuit gives none
constexpr double kDhwSinkTemperature = 55;   // °C sink of hot-water heat pumps
constexpr double kElectricityBefore2016 = 2.4;
constexpr double kLoadInside = 20;           // °C at which a heat pump's load line ends

using Services = std::array<const char*, 5>;
constexpr Services kServices = {"Heating", "DHW", "Cooling", "Ventilation", "Lighting"};
constexpr Services kServiceTexts = {"Heizung", "Trinkwarmwasser", "Kühlung", "Lüftung", "Beleuchtung"};
enum Service { sHeating, sDHW, sCooling, sVentilation, sLighting };
constexpr int kServiceCount = int(kServices.size());

double days(int m) { return kDaysOfMonth[std::size_t(m)]; }

bool given(const KernelObject& o, const QString& a)
{
    try {
        return o.kind().attribute(a) && o.effective(a).isValid();
    } catch (const KernelError&) {
        return false;
    }
}

double num(const KernelObject& o, const QString& a, double fallback)
{
    return given(o, a) ? o.effective(a).toDouble() : fallback;
}
#define NUM(o, a, f) num((o), QStringLiteral(a), (f))
#define GIVEN(o, a) given((o), QStringLiteral(a))

QString text(const KernelObject& o, const QString& a)
{
    return given(o, a) ? o.effective(a).toString() : QString();
}

double sum(const Months& m)
{
    double s = 0;
    for (double v : m)
        s += v;
    return s;
}

Months plus(const Months& a, const Months& b)
{
    Months r{};
    for (int i = 0; i < 12; ++i)
        r[std::size_t(i)] = a[std::size_t(i)] + b[std::size_t(i)];
    return r;
}

void addTo(Months& a, const Months& b, double f = 1)
{
    for (int i = 0; i < 12; ++i)
        a[std::size_t(i)] += f * b[std::size_t(i)];
}

std::array<float, 12> singles(const Months& m)
{
    std::array<float, 12> r{};
    for (int i = 0; i < 12; ++i)
        r[std::size_t(i)] = float(m[std::size_t(i)]);
    return r;
}

void put(KernelObject& o, const char* role, const Months& m)
{
    const QString r = QString::fromLatin1(role);
    if (o.kind().result(r))
        o.series(r).setMonths(singles(m));
}

void value(KernelObject& o, const char* key, double v)
{
    if (o.kind().result(QStringLiteral("Value")))
        o.setSingle(QStringLiteral("Value"), float(v), QString::fromLatin1(key));
}

// A component's monthly series by meaning (the report's paragraphs read them by key).
void series(KernelObject& o, const char* key, const Months& m)
{
    if (o.kind().result(QStringLiteral("ComponentSeries")))
        o.series(QStringLiteral("ComponentSeries"), QString::fromLatin1(key)).setMonths(singles(m));
}

// A ratio of two monthly energies by month; the year's value is the ratio of the sums.
// A component series whose year value is not the months' sum (a rate or a mean).
void seriesWithYear(KernelObject& o, const char* key, const Months& m, double year)
{
    if (o.kind().result(QStringLiteral("ComponentSeries")))
        o.series(QStringLiteral("ComponentSeries"), QString::fromLatin1(key)).set(float(year), singles(m));
}

void ratio(KernelObject& o, const char* key, const Months& num, const Months& den)
{
    if (!o.kind().result(QStringLiteral("ComponentSeries")))
        return;
    std::array<float, 12> m{};
    for (int i = 0; i < 12; ++i)
        m[std::size_t(i)] = den[std::size_t(i)] > 0 ? float(num[std::size_t(i)] / den[std::size_t(i)]) : 0.0F;
    const double d = sum(den);
    o.series(QStringLiteral("ComponentSeries"), QString::fromLatin1(key)).set(d > 0 ? float(sum(num) / d) : 0.0F, m);
}

// The energies of one use of a unit or circuit ("use/item": 0 room heating, hot water or room
// cooling, 1 air handling, 2 absorption chiller or residential cooling; b, ce, d, s, outg, g, reg,
// f and the auxiliary energy W).
void useEnergy(KernelObject& o, int use, const char* item, const Months& m)
{
    if (o.kind().result(QStringLiteral("UseEnergy")))
        o.series(QStringLiteral("UseEnergy"), QStringLiteral("%1/%2").arg(use).arg(QLatin1String(item))).setMonths(singles(m));
}

int useOfCircuit(const QString& kind)
{
    if (kind == QLatin1String("HeatingCircuitChiller") || kind == QLatin1String("CoolingCircuit2"))
        return 2;
    return kind.contains(QLatin1String("Air")) ? 1 : 0;
}

bool airHandlingUnit(const KernelObject& o) { return o.kind().kind.startsWith(QLatin1String("AirHandlingUnit")); }

// The circuits feeding an air-handling unit's heating or cooling coil (their emissions link to the unit).
bool coilCircuit(const QString& kind)
{
    return kind == QLatin1String("HeatingCircuitAirNonRes") || kind == QLatin1String("HeatingCircuitAirRes")
        || kind == QLatin1String("CoolingCircuitAir");
}

// Children of an object whose kind name contains a word.
std::vector<KernelObject*> children(const KernelObject& o, const char* word)
{
    std::vector<KernelObject*> out;
    for (const QString& k : o.listKinds())
        if (k.contains(QLatin1String(word)))
            for (const auto& c : o.list(k))
                out.push_back(c.get());
    return out;
}

struct Plant {
    Plant(KernelBuilding& building, const KernelDatabase& data, KernelEventSource* sink, const KernelClimate& c)
        : b(building), db(data), events(sink), climate(c)
    {
    }
    KernelBuilding& b;
    const KernelDatabase& db;
    KernelEventSource* events;
    const KernelClimate& climate;
    const KernelTable* models = nullptr;

    // per service: final energy by carrier, auxiliary electricity, the chain
    struct Account {
        std::map<QString, Months> carriers;
        Months aux{}, b{}, ce{}, d{}, s{}, outg{}, reg{}, credit{};
        Months air{}, airUseful{}; // final and useful energy of air-handling circuits (part 2)
        std::map<QString, Months> airCarriers; // the air-handling final energy by carrier
    };
    std::array<Account, kServiceCount> acc;
    // per service the final energy's parts 1..4 and the chain's b, ce, d, s, outg, g, reg (kWh/a),
    // for the zones' shares
    std::array<std::array<Months, 4>, kServiceCount> partMonths{};
    std::array<std::array<double, 7>, kServiceCount> chainSums{};
    std::array<std::map<QString, double>, kServiceCount> zoneWeight; // per service: the zones' useful energy served
    // air-handling circuits: useful heating and cooling per zone, and each unit's zones weighted by it
    std::map<QString, Months> airZoneHeat, airZoneCool;
    std::map<const KernelObject*, std::map<QString, double>> airUnitZones;
    PlantHeat inside;
    double solar = 0, heatPump = 0, biomass = 0, chp = 0;
    // renewable shares by plant: cold without a compressor, district heat, biomass by its state
    double renewableCold = 0, districtHeat = 0, bioSolid = 0, bioGaseous = 0;
    // heat pumps: the months their backup covers (integrated or, with none in the unit, electric)
    std::map<std::pair<const KernelObject*, int>, Months> electricBackup; // by generator and service
    std::map<const KernelObject*, double> backupTotal;
    // a generator serving heating and hot water: its results are the sums of both
    struct GeneratorTotals {
        Months q{}, e{}, aux{}, hours{};
        Months el{}; // a CHP's electricity
    };
    std::map<const KernelObject*, GeneratorTotals> generated;
    std::map<std::pair<const KernelObject*, int>, GeneratorTotals> generatedBy; // by generator and service
    // per unit and use: the circuits' b, ce, d and auxiliary energy booked onto it
    struct UseParts {
        Months b{}, ce{}, d{}, aux{};
    };
    std::map<const KernelObject*, std::array<UseParts, 3>> unitUses;
    // the same for air-handling units, by service (they serve heating and cooling)
    std::array<std::map<const KernelObject*, std::array<UseParts, 3>>, kServiceCount> airUses;
    std::map<const KernelObject*, Months> solarUsed; // a collector field's yield already used
    // absorption chillers: the driving heat their cooling unit asks of the heating circuits for
    // chillers, the share of that unit those circuits cover, and the heat the heating service
    // delivers to them (no useful room heating)
    std::map<QString, Months> drivingHeat;
    std::map<QString, double> chillerCoverage;
    Months chillerHeat{};
    // air-handling units: per service the heat (cold) their air circuits ask of them, by month, and
    // the share of it their coils' circuits cover
    std::array<std::map<QString, Months>, kServiceCount> coilDemand;
    std::array<std::map<QString, double>, kServiceCount> coilCoverage;
    std::set<const KernelObject*> servedUnits; // units and air-handling units a pass calculated
    // per service and zone: the shares of its air-handling and of its static emissions; the air
    // handling serves its share first, the static emissions what it leaves
    std::array<std::map<QString, double>, kServiceCount> airShares, staticShares;
    bool sharesSummed = false;
    // per service and unit: its generation losses (f + reg - outg), the generators' auxiliary
    // energy, the storage losses and the zones it serves weighted by their heat
    struct UnitLosses {
        Months g{}, aux{}, s{};
    };
    std::array<std::map<const KernelObject*, UnitLosses>, kServiceCount> unitLosses;
    std::array<std::map<const KernelObject*, std::map<QString, double>>, kServiceCount> unitZones;

    // A fallback, warned and listed; the iteration's scratch pass (no events, no kernel file) does
    // neither: what it falls back on is not what the calculation counts.
    void warn(const KernelObject& o, const QString& attr, const QString& what) const
    {
        if (events)
            warnFallback(b, events, o, attr, what);
    }

    // A share above 100 % is calculated as given; the warning names what it is of and the service.
    void warnShare(const KernelObject& o, const QString& of, Service s, double share) const
    {
        if (!events || !(share > 1))
            return;
        const QString service = QString::fromUtf8(kServiceTexts[std::size_t(s)]);
        events->Warning(kWarning, 11, o.name(),
                        QStringLiteral("%1: Anteil von %2 an %3 ist %4 % (über 100 %), so gerechnet")
                            .arg(o.name(), of, service, QString::number(share * 100, 'f', 0)),
                        of);
    }

    QString model(const KernelObject& g) const
    {
        const QVariantList* row = models ? models->find(QStringLiteral("strKind"), g.kind().kind) : nullptr;
        return row ? models->value(*row, QStringLiteral("strModel")).toString() : QStringLiteral("boiler");
    }

    // The heat the zones' mechanical ventilation recovers in the months they are heated (kWh/a):
    // 0.34·V·n_SUP·η·(θ_i − θ_e) over the days of each day type, from the balance's H_V,mech
    // = 0.34·V·n_SUP·(1 − η).
    double recoveredHeat() const
    {
        double q = 0;
        for (const auto& z : b.list(QStringLiteral("Zone"))) {
            const double eta = z->isSet(QStringLiteral("HeatRecovery")) ? std::clamp(double(z->getFloat(QStringLiteral("HeatRecovery"))), 0.0, 0.99) : 0;
            if (eta <= 0)
                continue;
            for (const QString& dt : {QStringLiteral("Usage"), QStringLiteral("NonUsage")}) {
                const KernelSeries& hv = z->series(QStringLiteral("HVMechanical"), dt);
                if (!hv.isComputed())
                    continue;
                const KernelSeries& theta = z->series(QStringLiteral("InsideTemperature"), dt);
                const KernelSeries& days = z->series(QStringLiteral("Days"), dt);
                const KernelSeries& qhb = z->series(QStringLiteral("Qhb"), dt);
                for (int i = 0; i < 12; ++i)
                    if (qhb.Month(i) > 0)
                        q += hv.Month(i) * eta / (1 - eta) * std::max(0.0, double(theta.Month(i)) - climate.temperature(i)) * 24 / 1000 * days.Month(i);
            }
        }
        return q;
    }

    // ---- demand of a circuit's zones

    Months zoneDemand(const KernelObject& zone, Service s) const
    {
        Months m{};
        if (s == sDHW) {
            // Wh/(m²·d) on the zone's floor area
            const double q = NUM(zone, "DHWDemand", 0) * NUM(zone, "NetFloorArea", 0) / 1000;
            for (int i = 0; i < 12; ++i)
                m[std::size_t(i)] = q * days(i);
            return m;
        }
        const KernelSeries& q = zone.series(s == sCooling ? QStringLiteral("QcbTotal") : QStringLiteral("QhbTotal"));
        if (q.isComputed())
            for (int i = 0; i < 12; ++i)
                m[std::size_t(i)] = q.Month(i);
        return m;
    }

    static bool airCircuit(const QString& kind) { return kind.contains(QLatin1String("Air")); }

    // A zone's hot-water demand that no hot-water circuit's transfer serves (in full) has no final
    // energy: warned, naming the zone and the share without a plant (a building whose plant
    // calculated no unit is a balance alone).
    void unservedHotWater() const
    {
        if (!events || servedUnits.empty())
            return;
        std::map<QString, double> served;
        for (const auto& c : b.list(QStringLiteral("DHWCircuit")))
            for (const auto& kind : c->listKinds())
                for (const auto& e : c->list(kind))
                    for (const ZoneShare& zs : e->zoneShares())
                        served[zs.zone] += zs.share;
        for (const auto& z : b.list(QStringLiteral("Zone"))) {
            if (sum(zoneDemand(*z, sDHW)) <= 0)
                continue;
            const double open = 1 - std::min(1.0, served[z->name()]);
            if (open > 1e-6)
                events->Warning(kWarning, 10, z->name(),
                                QStringLiteral("Trinkwarmwasserbedarf zu %1 % ohne Anlage, ohne Endenergie bilanziert")
                                    .arg(QString::number(open * 100, 'f', 0)),
                                QStringLiteral("DHWDemand"));
        }
    }

    void sumShares()
    {
        sharesSummed = true;
        for (const auto& [kind, sv] : {std::pair{"HeatingCircuit", sHeating}, std::pair{"HeatingCircuitAirNonRes", sHeating},
                                       std::pair{"HeatingCircuitAirRes", sHeating}, std::pair{"AirHeatingCircuitNonRes", sHeating},
                                       std::pair{"AirHeatingCircuitRes", sHeating}, std::pair{"CoolingCircuit", sCooling},
                                       std::pair{"CoolingCircuit2", sCooling}, std::pair{"CoolingCircuitAir", sCooling},
                                       std::pair{"AirCoolingCircuit", sCooling}}) {
            const QString k = QString::fromLatin1(kind);
            if (!b.schema().kind(k))
                continue;
            auto& sums = (airCircuit(k) ? airShares : staticShares)[std::size_t(sv)];
            for (const auto& c : b.list(k))
                for (const KernelObject* e : children(*c, "Emission"))
                    for (const ZoneShare& zs : e->zoneShares())
                        sums[zs.zone] += zs.share;
        }
    }

    // The factor on a static emission's zone share: a zone also served by air handling keeps for
    // its static emissions what the air handling leaves of its demand.
    double staticFactor(Service s, const QString& zone) const
    {
        const auto a = airShares[std::size_t(s)].find(zone);
        const auto st = staticShares[std::size_t(s)].find(zone);
        if (a == airShares[std::size_t(s)].end() || st == staticShares[std::size_t(s)].end() || !(st->second > 0))
            return 1.0;
        return std::min(st->second, std::max(0.0, 1.0 - a->second)) / st->second;
    }

    struct Circuit {
        Months b{}, ce{}, d{}, aux{}, hours{};
        Months trace{}; // the part of d that electric trace heating covers
        Months coil{};  // the part of b an air-handling unit's coil asks (no useful room energy)
        std::map<QString, double> zoneShare; // zone -> share of the circuit's useful energy
    };

    // Emission, distribution and pumps of one circuit (or a unit's own distribution).
    Circuit circuit(KernelObject& c, Service s, bool emits)
    {
        if (!sharesSummed)
            sumShares();
        Circuit r;
        const bool toChiller = c.kind().kind == QLatin1String("HeatingCircuitChiller");
        const bool toCoil = coilCircuit(c.kind().kind);
        std::map<QString, double> coilZones; // the zones the coils' units serve
        if (emits) {
            for (KernelObject* e : children(c, "Emission")) {
                Months qb{};
                if (toCoil)
                    for (const CoverageLink& l : e->coverage())
                        if (const auto it = coilDemand[std::size_t(s)].find(l.unit); it != coilDemand[std::size_t(s)].end()) {
                            warnShare(*e, l.unit, s, l.share);
                            addTo(qb, it->second, l.share);
                            addTo(r.coil, it->second, l.share);
                            if (const KernelObject* u = b.tryObject(l.unit))
                                if (const auto zs = airUnitZones.find(u); zs != airUnitZones.end())
                                    for (const auto& [z, w] : zs->second)
                                        coilZones[z] += l.share * w;
                        }
                if (toChiller)
                    for (const CoverageLink& l : e->coverage())
                        if (const auto it = drivingHeat.find(l.unit); it != drivingHeat.end()) {
                            addTo(qb, it->second, l.share);
                            addTo(chillerHeat, it->second, l.share);
                        }
                const bool shared = (s == sHeating || s == sCooling) && !airCircuit(c.kind().kind);
                for (const ZoneShare& zs : e->zoneShares()) {
                    const KernelObject* z = b.tryObject(zs.zone);
                    if (!z)
                        continue;
                    warnShare(*e, zs.zone, s, zs.share);
                    const Months q = zoneDemand(*z, s);
                    const double share = zs.share * (shared ? staticFactor(s, zs.zone) : 1.0);
                    addTo(qb, q, share);
                    r.zoneShare[zs.zone] += share * sum(q);
                }
                double etaCe = 1;
                // a coil's heat is handed over inside its unit: no emission loss
                if ((s == sHeating || s == sCooling) && !toChiller && !(toCoil && !e->coverage().empty() && e->zoneShares().empty())) {
                    const double etaL = NUM(*e, "EtaL", 1), etaC = NUM(*e, "EtaC", 1), etaB = NUM(*e, "EtaB", 1);
                    const double fHydr = NUM(*e, "Fhydr", 1);
                    if (!GIVEN(*e, "EtaL") || !GIVEN(*e, "EtaC"))
                        warn(*e, QStringLiteral("EtaL"), QStringLiteral("Teilnutzungsgrade fehlen, Übergabe ohne Verluste"));
                    etaCe = 1 / (4 - (etaL + etaC + etaB));
                    Months loss{};
                    for (int i = 0; i < 12; ++i)
                        loss[std::size_t(i)] = qb[std::size_t(i)] * (fHydr / etaCe - 1);
                    addTo(r.ce, loss);
                    series(*e, "TransferLoss", loss);
                    series(*e, "TransferAuxiliary", Months{}); // no auxiliary energy of the emission
                    KernelObject& t = e->type() ? *e->type() : *e;
                    // the type shows what its elements calculate with (given values only)
                    for (const char* a : {"EtaL", "EtaC", "EtaB", "Fhydr"})
                        if (given(*e, QString::fromLatin1(a)))
                            value(t, a, num(*e, QString::fromLatin1(a), 0));
                    value(t, "EtaCe", etaCe);
                }
                addTo(r.b, qb);
                series(*e, "Delivered", qb);
            }
            // the chillers' heat serves the zones their cold serves
            if (toChiller && r.zoneShare.empty())
                for (const auto& [z, w] : zoneWeight[sCooling])
                    r.zoneShare[z] += w;
            // the coils' heat serves the zones of their units
            if (toCoil && r.zoneShare.empty())
                r.zoneShare = coilZones;
            const double total = [&] {
                double t = 0;
                for (const auto& [z, q] : r.zoneShare)
                    t += q;
                return t;
            }();
            for (auto& [z, q] : r.zoneShare)
                q = total > 0 ? q / total : 1.0 / double(r.zoneShare.size());
        }
        for (int i = 0; i < 12; ++i)
            r.hours[std::size_t(i)] = (s == sDHW || r.b[std::size_t(i)] + r.ce[std::size_t(i)] > 0 || !emits) ? 24 * days(i) : 0;
        distribution(c, s, r);
        return r;
    }

    void distribution(KernelObject& c, Service s, Circuit& r)
    {
        // a unit's own distribution takes the unit's temperatures
        const KernelObject& owner = c.kind().kind.contains(QLatin1String("Distribution")) && c.parent() ? *c.parent() : c;
        const bool temps = owner.kind().attribute(QStringLiteral("DesignFlowTemperature"))
                        && (!owner.kind().attribute(QStringLiteral("DesignTemperaturesGiven"))
                            || owner.getBool(QStringLiteral("DesignTemperaturesGiven")));
        const double flow = temps ? NUM(owner, "DesignFlowTemperature", kFlow) : kFlow;
        const double ret = temps ? NUM(owner, "DesignReturnTemperature", kReturn) : kReturn;
        const double thetaM = s == sDHW ? kDhwPipeTemperature : (flow + ret) / 2;
        if (s == sHeating && &owner == &c) {
            // the design temperatures a circuit calculates with
            value(c, "DesignFlowTemperature", flow);
            value(c, "DesignReturnTemperature", ret);
            value(c, "DesignMeanTemperature", thetaM);
            value(c, "DesignExcessTemperature", thetaM - kHeatedSpace);
        }
        std::vector<KernelObject*> dists = children(c, "Distribution");
        if (c.kind().kind.contains(QLatin1String("Distribution")))
            dists = {&c};
        for (KernelObject* d : dists) {
            Months dLoss{}, traced{};
            double length = 0;
            // hot water: circulation (kind 0) or trace heating (2) runs the entered hours a day;
            // with trace heating the distribution and riser pipes' losses are electricity
            const int circulation = s == sDHW && GIVEN(*d, "CirculationKind") ? int(NUM(*d, "CirculationKind", 1)) : 1;
            Months hours = r.hours;
            if (circulation != 1 && GIVEN(*d, "RunningTime"))
                for (int i = 0; i < 12; ++i)
                    hours[std::size_t(i)] = std::clamp(NUM(*d, "RunningTime", 24), 0.0, 24.0) * days(i);
            if (children(*d, "Pipe").empty())
                warn(*d, QStringLiteral("Pipe"), QStringLiteral("keine Leitungen, Verteilung ohne Verluste"));
            for (KernelObject* p : children(*d, "Pipe")) {
                if (!GIVEN(*p, "Length") || !GIVEN(*p, "LineU"))
                    warn(*p, GIVEN(*p, "Length") ? QStringLiteral("LineU") : QStringLiteral("Length"),
                         QStringLiteral("Leitungslänge oder Wärmedurchgang fehlt, Leitung ohne Verluste"));
                const double L = NUM(*p, "Length", 0), U = NUM(*p, "LineU", 0);
                const Location& loc = p->location();
                // connection pipes are neither circulated nor trace-heated
                const bool connection = p->kind().kind.endsWith(QLatin1Char('A'));
                const Months& t = connection ? r.hours : hours;
                Months q{};
                for (int i = 0; i < 12; ++i) {
                    const double env = loc.kind == 1 ? climate.temperature(i) : kHeatedSpace;
                    q[std::size_t(i)] = std::max(0.0, U * L * (thetaM - env) * t[std::size_t(i)] / 1000);
                }
                addTo(r.d, q);
                addTo(dLoss, q);
                if (circulation == 2 && !connection)
                    addTo(traced, q);
                length += L;
                value(*p, "Losses", sum(q));
                series(*p, "HeatLoss", q);
                if (loc.kind != 1 && s != sCooling) {
                    // heat inside the envelope: to the zones the pipe lies in, else the circuit's zones
                    std::map<QString, double> to;
                    if (loc.kind == 2 && !loc.zones.isEmpty())
                        for (const QString& z : loc.zones)
                            to[z] += 1.0 / double(loc.zones.size());
                    else
                        to = r.zoneShare;
                    for (const auto& [z, share] : to)
                        addTo(inside.byZone[z], q, share);
                }
            }
            value(*d, "Losses", sum(dLoss));
            value(*d, "PipeLength", length);
            if (circulation == 2) {
                addTo(r.trace, traced);
                value(*d, "TraceHeating", sum(traced));
            }
            for (KernelObject* p : children(*d, "Pump")) {
                if (!GIVEN(*p, "Power"))
                    warn(*p, QStringLiteral("Power"), QStringLiteral("Pumpenleistung fehlt, Pumpe ohne Hilfsenergie"));
                const double P = NUM(*p, "Power", 0);
                Months w{};
                for (int i = 0; i < 12; ++i)
                    w[std::size_t(i)] = P * hours[std::size_t(i)] / 1000;
                addTo(r.aux, w);
                value(*p, "RunningTime", sum(hours));
                value(*p, "AuxiliaryEnergy", sum(w));
                series(*p, "RunningTime", hours);
                series(*p, "AuxiliaryEnergy", w);
            }
        }
    }

    // ---- generation

    static bool absorptionChiller(const KernelObject& g)
    {
        return g.kind().kind == QLatin1String("Chiller4")
            || (g.kind().kind == QLatin1String("Chiller7") && NUM(g, "ResidentialKind", 0) == 1);
    }

    // COP of a heat pump at the month's source and the sink temperature: linear between the points
    // of the two sink temperatures around it, in each linear over the source temperature; ends held.
    static double cop(const std::vector<PerformancePoint>& points, double source, double sink)
    {
        std::vector<float> sinks;
        for (const PerformancePoint& p : points)
            if (std::find(sinks.begin(), sinks.end(), p.sinkTemperature) == sinks.end())
                sinks.push_back(p.sinkTemperature);
        std::sort(sinks.begin(), sinks.end());
        const auto atSink = [&](float s) {
            std::vector<std::pair<double, double>> line;
            for (const PerformancePoint& p : points)
                if (p.sinkTemperature == s)
                    line.emplace_back(p.sourceTemperature, p.cop);
            std::sort(line.begin(), line.end());
            if (source <= line.front().first)
                return line.front().second;
            if (source >= line.back().first)
                return line.back().second;
            for (std::size_t i = 1; i < line.size(); ++i)
                if (source <= line[i].first) {
                    const auto [x0, y0] = line[i - 1];
                    const auto [x1, y1] = line[i];
                    return y0 + (y1 - y0) * (source - x0) / (x1 - x0);
                }
            return line.back().second;
        };
        if (sink <= sinks.front())
            return atSink(sinks.front());
        if (sink >= sinks.back())
            return atSink(sinks.back());
        for (std::size_t i = 1; i < sinks.size(); ++i)
            if (sink <= sinks[i]) {
                const double c0 = atSink(sinks[i - 1]), c1 = atSink(sinks[i]);
                return c0 + (c1 - c0) * (sink - sinks[i - 1]) / (sinks[i] - sinks[i - 1]);
            }
        return atSink(sinks.back());
    }

    void book(Service s, const QString& carrier, const Months& e, const KernelObject& g)
    {
        if (carrier.isEmpty()) {
            warn(g, QStringLiteral("Carrier"), QStringLiteral("kein Energieträger, Endenergie nicht bilanziert"));
            return;
        }
        addTo(acc[std::size_t(s)].carriers[carrier], e);
    }

    // A standard switch of an attribute the kind has, switched on.
    static bool switchOn(const KernelObject& o, const char* sw)
    {
        const QString name = QString::fromLatin1(sw);
        return o.kind().attribute(name) && o.effective(name).toBool();
    }

    // A heating generator without a nominal power of its own (its standard switch on) that is the
    // only one of the building's only heating unit: the zones' heating load of the balance (from
    // their design temperature), derived onto it; nothing where a zone has none.
    void sizeByHeatingLoad(KernelObject& g) const
    {
        const KernelObject* unit = g.parent();
        if (!switchOn(g, "NominalPowerStandard") || g.hasValue(QStringLiteral("NominalPower")) || !unit
            || unit->kind().kind != QLatin1String("HeatingUnit") || b.list(QStringLiteral("HeatingUnit")).size() != 1)
            return;
        std::size_t generators = 0;
        for (const QString& k : unit->listKinds())
            if (k.startsWith(QLatin1String("HeatGenerator")))
                generators += unit->list(k).size();
        if (generators != 1)
            return;
        double load = 0;
        for (const KernelObject* z : b.Zones()) {
            const KernelResultValue& r = z->result(QStringLiteral("HeatingLoad"));
            if (!r.computed)
                return;
            load += double(r.single);
        }
        if (load > 0)
            g.setDerived(QStringLiteral("NominalPower"), float(load));
    }

    // One generator's share of a unit's heat (or cold): final energy, auxiliary energy, results.
    void generate(KernelObject& g, Service s, const Months& q, const Months& hours, double sink, double airFraction = 0,
                  bool ownAuxiliary = true)
    {
        const QString m = model(g);
        Months e{}, aux{};
        bool boiler = false;
        QString carrier = text(g, QStringLiteral("Carrier"));
        if (m == QLatin1String("heatinggenerator")) {
            // hot water by a heating generator: its model and carrier
            KernelObject* hg = b.tryObject(text(g, QStringLiteral("HeatGenerator")));
            if (!hg) {
                warn(g, QStringLiteral("HeatGenerator"), QStringLiteral("kein Wärmeerzeuger zugeordnet"));
                return;
            }
            // its auxiliary energy is the heating's, counted there
            generate(*hg, s, q, hours, sink, airFraction, false);
            put(g, "HeatMonths", q);
            // what its plant paragraph shows: the heating generator's power and the heat it covers
            value(g, "NominalPower", NUM(*hg, "NominalPower", 0));
            series(g, "HeatCoveredW", q);
            return;
        }
        if (m == QLatin1String("heatpump")) {
            std::vector<PerformancePoint> pts;
            for (const KernelObject* o : {static_cast<const KernelObject*>(&g), static_cast<const KernelObject*>(g.type())})
                if (o && pts.empty())
                    for (int k : o->performanceKinds())
                        if ((k == 5) == (s == sDHW))
                            for (const PerformancePoint& p : o->performance(k))
                                pts.push_back(p);
            if (pts.empty())
                warn(g, QStringLiteral("Performance"), QStringLiteral("keine Leistungszahlen, COP 1"));
            // the electric backup heater's months at efficiency 1, the rest by the COP
            const auto bk = electricBackup.find({&g, int(s)});
            const Months backup = bk == electricBackup.end() ? Months{} : bk->second;
            Months own{}, env{}; // the heat pump's electricity and its environment heat
            for (int i = 0; i < 12; ++i) {
                const double source = GIVEN(g, "SourceTemperature") ? NUM(g, "SourceTemperature", 0) : climate.temperature(i);
                const double c = pts.empty() ? 1.0 : std::max(0.1, cop(pts, source, sink));
                const double hp = std::max(0.0, q[std::size_t(i)] - backup[std::size_t(i)]);
                own[std::size_t(i)] = hp / c;
                env[std::size_t(i)] = hp - own[std::size_t(i)];
                e[std::size_t(i)] = own[std::size_t(i)] + (q[std::size_t(i)] - hp);
            }
            if (carrier.isEmpty())
                carrier = kElectricity;
            heatPump += sum(env);
            addTo(acc[std::size_t(s)].reg, env);
            value(g, "HeatOutput", sum(q));
            value(g, "ElectricEnergy", sum(e));
            value(g, "SeasonalCOP", sum(own) > 0 ? (sum(env) + sum(own)) / sum(own) : 0);
        } else if (m == QLatin1String("chp")) {
            // thermal and electric efficiency, or the total efficiency and the power-to-heat ratio
            const double sigma = NUM(g, "PowerToHeat", 0);
            const double etaTh = GIVEN(g, "ThermalEfficiency") ? NUM(g, "ThermalEfficiency", 0) : NUM(g, "Efficiency", 0) / (1 + sigma);
            const double etaEl = GIVEN(g, "ElectricEfficiency") ? NUM(g, "ElectricEfficiency", 0) : etaTh * sigma;
            if (etaTh <= 0)
                warn(g, QStringLiteral("ThermalEfficiency"), QStringLiteral("thermischer Wirkungsgrad fehlt, 1 angenommen"));
            const double th = etaTh > 0 ? etaTh : 1;
            Months el{};
            for (int i = 0; i < 12; ++i) {
                e[std::size_t(i)] = q[std::size_t(i)] / th;
                el[std::size_t(i)] = e[std::size_t(i)] * etaEl;
            }
            chp += sum(q);
            // the fuel under the generator's own key; credited electricity as negative electricity
            const QString fuel = carrier;
            carrier = QStringLiteral("cogen_") + g.name();
            if (fuel.isEmpty())
                warn(g, QStringLiteral("Carrier"), QStringLiteral("kein Brennstoff"));
            const bool credited = GIVEN(g, "CreditElectricity")   ? g.getBool(QStringLiteral("CreditElectricity"))
                                  : GIVEN(g, "ElectricityCredit") ? g.getBool(QStringLiteral("ElectricityCredit"))
                                                                  : true;
            if (credited) {
                addTo(acc[std::size_t(s)].carriers[kElectricity], el, -1);
                addTo(acc[std::size_t(s)].credit, el);
            }
            value(g, "ThermalEfficiency", etaTh);
            value(g, "ElectricEfficiency", etaEl);
            GeneratorTotals& produced = generated[&g];
            addTo(produced.el, el);
            value(g, "ElectricityProduced", sum(produced.el)); // both services
        } else if (m == QLatin1String("passivecooling")
                   || (m == QLatin1String("chiller") && GIVEN(g, "ResidentialKind") && NUM(g, "ResidentialKind", 0) == 2)) {
            // groundwater, borehole and passive residential cooling: no compressor, only the
            // auxiliary energy
            if (carrier.isEmpty())
                carrier = kElectricity;
            value(g, "ColdOutput", sum(q));
            renewableCold += sum(q);
        } else if (m == QLatin1String("chiller")) {
            // E = Q / (EER · PLV_av), the part-load value where its switch gives it
            const double eer = NUM(g, "EER", 0);
            if (eer <= 0)
                warn(g, QStringLiteral("EER"), QStringLiteral("Kältezahl fehlt, 1 angenommen"));
            const bool plvGiven = GIVEN(g, "PLVGiven") && g.getBool(QStringLiteral("PLVGiven")) && NUM(g, "PLV", 0) > 0;
            const double plv = plvGiven ? NUM(g, "PLV", 1) : 1.0;
            const double seer = (eer > 0 ? eer : 1) * plv;
            for (int i = 0; i < 12; ++i)
                e[std::size_t(i)] = q[std::size_t(i)] / seer;
            if (carrier.isEmpty())
                carrier = kElectricity;
            // an absorption chiller's driving heat comes from the heating circuits for chillers
            // as far as they cover its unit; the rest stays on its own carrier
            const bool absorption = absorptionChiller(g);
            if (absorption && g.parent()) {
                const auto cov = chillerCoverage.find(g.parent()->name());
                const double covered = cov == chillerCoverage.end() ? 0.0 : std::min(1.0, cov->second);
                if (covered > 0) {
                    addTo(drivingHeat[g.parent()->name()], e);
                    value(g, "DrivingHeat", sum(e));
                    for (double& m : e)
                        m *= 1 - covered;
                }
            }
            value(g, "ColdOutput", sum(q));
            value(g, "SEER", seer);
        } else if (m == QLatin1String("electric")) {
            e = q;
            if (carrier.isEmpty())
                carrier = kElectricity;
        } else { // boiler, district heating: final energy = heat / efficiency
            // the efficiency as a fraction; the hot-water boilers' nominal efficiency may be in per cent
            double eta = GIVEN(g, "Efficiency") ? NUM(g, "Efficiency", 0) : NUM(g, "EfficiencyFull", 0);
            // a direct gas-heated store's efficiency is its type's
            if (const KernelObject* t = g.type(); eta <= 0 && t && GIVEN(*t, "Efficiency100"))
                eta = NUM(*t, "Efficiency100", 0);
            if (eta > 1.5)
                eta /= 100;
            // without one, the minimum efficiencies of the boiler directive 92/42/EEC at nominal
            // output and at 30 % load, by the month's load ratio β = Q/(P_n·t) between them (also
            // when the full-load figure is the one derived from them for another service)
            const bool fullStandard = !GIVEN(g, "Efficiency") && switchOn(g, "EfficiencyFullStandard");
            if (eta <= 0 || fullStandard)
                sizeByHeatingLoad(g);
            std::optional<BoilerEfficiency> standard = eta <= 0 || fullStandard ? standardBoilerEfficiency(db, g) : std::nullopt;
            Months etaMonth{};
            if (standard) {
                eta = standard->full;
                const double Pn = NUM(g, "NominalPower", 0);
                for (int i = 0; i < 12; ++i) {
                    const double beta = Pn > 0 && hours[std::size_t(i)] > 0 ? q[std::size_t(i)] / (Pn * hours[std::size_t(i)]) : 1;
                    const double x = std::clamp((beta - 0.3) / 0.7, 0.0, 1.0);
                    etaMonth[std::size_t(i)] = standard->part + (standard->full - standard->part) * x;
                }
                // the figures it counted with, where the boiler takes its standard values
                if (switchOn(g, "EfficiencyFullStandard"))
                    g.setDerived(QStringLiteral("EfficiencyFull"), float(standard->full));
                if (switchOn(g, "EfficiencyPartStandard"))
                    g.setDerived(QStringLiteral("EfficiencyPart"), float(standard->part));
                warn(g, QStringLiteral("Efficiency"),
                     QStringLiteral("Mindestwirkungsgrade der Richtlinie 92/42/EWG angesetzt (Nennlast %1 %, Teillast %2 %)")
                         .arg(QLocale(QLocale::German).toString(standard->full * 100, 'f', 1),
                              QLocale(QLocale::German).toString(standard->part * 100, 'f', 1)));
            } else {
                if (eta <= 0)
                    warn(g, QStringLiteral("Efficiency"), QStringLiteral("Nutzungsgrad fehlt, 1 angenommen"));
                etaMonth.fill(eta > 0 ? eta : 1);
            }
            if (ownAuxiliary && !GIVEN(g, "AuxiliaryPower"))
                warn(g, QStringLiteral("AuxiliaryPower"), QStringLiteral("Hilfsleistung fehlt, Erzeuger ohne Hilfsenergie"));
            for (int i = 0; i < 12; ++i)
                e[std::size_t(i)] = q[std::size_t(i)] / etaMonth[std::size_t(i)];
            value(g, "Eta100", eta);
            boiler = true;
            // what the boiler paragraph shows: the mean boiler temperature of its unit's design
            // temperatures (its daily loss below, over the services it serves)
            if (const KernelObject* unit = g.parent(); unit && unit->kind().attribute(QStringLiteral("DesignFlowTemperature")))
                value(g, "MeanBoilerTemperature",
                      (NUM(*unit, "DesignFlowTemperature", 0) + NUM(*unit, "DesignReturnTemperature", 0)) / 2);
            if (carrier.startsWith(QLatin1String("id_Wood")) || carrier == QLatin1String("id_Biomass"))
                biomass += sum(q);
            if (carrier == QLatin1String("id_Biomass"))
                bioGaseous += sum(q);
            else if (carrier.startsWith(QLatin1String("id_Wood")))
                bioSolid += sum(q);
            else if (m == QLatin1String("district"))
                districtHeat += sum(q);
        }
        const double P = ownAuxiliary ? NUM(g, "AuxiliaryPower", 0) : 0.0;
        Months power{};
        for (int i = 0; i < 12; ++i) {
            aux[std::size_t(i)] = q[std::size_t(i)] > 0 ? P * hours[std::size_t(i)] / 1000 : 0;
            power[std::size_t(i)] = q[std::size_t(i)] > 0 ? P / 1000 : 0; // kW while it runs
        }
        // its auxiliary power where it counts its own (a heating generator's hot water leaves the
        // heating's); without an entered power it has none to show
        if (ownAuxiliary && GIVEN(g, "AuxiliaryPower"))
            seriesWithYear(g, "AuxiliaryPower", power, P / 1000);
        book(s, carrier, e, g);
        if (!carrier.isEmpty()) {
            addTo(acc[std::size_t(s)].air, e, airFraction);
            addTo(acc[std::size_t(s)].airCarriers[carrier], e, airFraction);
        }
        addTo(acc[std::size_t(s)].aux, aux);
        GeneratorTotals& t = generated[&g];
        addTo(t.q, q);
        addTo(t.e, e);
        addTo(t.aux, aux);
        for (int i = 0; i < 12; ++i)
            if (q[std::size_t(i)] > 0)
                t.hours[std::size_t(i)] = std::max(t.hours[std::size_t(i)], hours[std::size_t(i)]);
        if (boiler) {
            // the loss per day of each month, the year's over the days of the months it runs
            Months daily{};
            double loss = 0, running = 0;
            for (int i = 0; i < 12; ++i) {
                const double l = t.e[std::size_t(i)] - t.q[std::size_t(i)];
                daily[std::size_t(i)] = l / days(i);
                if (t.q[std::size_t(i)] > 0) {
                    loss += l;
                    running += days(i);
                }
            }
            seriesWithYear(g, "DailyLoss", daily, running > 0 ? loss / running : 0);
        }
        put(g, "HeatMonths", t.q);
        put(g, "FinalMonths", t.e);
        put(g, "AuxiliaryMonths", t.aux);
        // by service: heat covered and final energy (H heating, W hot water, C cooling)
        GeneratorTotals& ts = generatedBy[{&g, int(s)}];
        addTo(ts.q, q);
        addTo(ts.e, e);
        const char* tag = s == sDHW ? "W" : s == sCooling ? "C" : "H";
        series(g, "HeatCovered", t.q);
        series(g, "Auxiliary", t.aux);
        series(g, "FinalEnergy", t.e);
        series(g, (QByteArray("HeatCovered") + tag).constData(), ts.q);
        series(g, (QByteArray("FinalEnergy") + tag).constData(), ts.e);
        if (m == QLatin1String("heatpump"))
            ratio(g, (QByteArray("SPF") + tag).constData(), ts.q, ts.e);
        const double running = sum(t.hours);
        value(g, "HeatOutput", sum(t.q));
        value(g, "FinalEnergy", sum(t.e));
        value(g, "Losses", std::max(0.0, sum(t.e) - sum(t.q)));
        value(g, "Efficiency", sum(t.e) > 0 ? sum(t.q) / sum(t.e) : 0);
        value(g, "Expenditure", sum(t.q) > 0 ? sum(t.e) / sum(t.q) : 0);
        value(g, "Auxiliary", sum(t.aux));
        if (ownAuxiliary)
            value(g, "AuxiliaryPower", P);
        value(g, "OperatingHours", running);
        series(g, "HeatingHours", t.hours);
        value(g, "BackupEnergy", backupTotal.count(&g) ? backupTotal[&g] : 0.0);
    }

    // Solar yield of a collector field: area × annual yield, spread by the south 45° irradiance.
    Months solarYield(const KernelObject& g) const
    {
        const double A = GIVEN(g, "CollectorArea") ? NUM(g, "CollectorArea", 0) : NUM(g, "ApertureArea", 0);
        const double y = NUM(g, "CollectorYield", 0);
        Months I{};
        for (int i = 0; i < 12; ++i)
            I[std::size_t(i)] = climate.irradiance(1, i, 45) * days(i);
        const double total = sum(I);
        Months r{};
        for (int i = 0; i < 12; ++i)
            r[std::size_t(i)] = total > 0 ? A * y * I[std::size_t(i)] / total : 0;
        return r;
    }

    // A unit's generation, then its uses' energies: the circuits' b, ce and d booked onto it, its
    // own distribution loss, storage loss, auxiliary, final and renewable energy shared by the
    // uses' demand; outg = b + ce + d + s, g = f + reg - outg.
    void unit(KernelObject& u, Service s, const Months& demand, const Months& hours, double airFraction)
    {
        Account& a = acc[std::size_t(s)];
        const auto final = [&] {
            Months m = a.credit;
            for (const auto& [c, e] : a.carriers)
                addTo(m, e);
            return m;
        };
        const Months f0 = final(), reg0 = a.reg, aux0 = a.aux, d0 = a.d, s0 = a.s;
        servedUnits.insert(&u);
        unitGenerate(u, s, demand, hours, airFraction);
        const auto since = [](Months now, const Months& before) {
            addTo(now, before, -1);
            return now;
        };
        const Months f = since(final(), f0), reg = since(a.reg, reg0), aux = since(a.aux, aux0);
        const Months dOwn = since(a.d, d0), sOwn = since(a.s, s0);
        const std::array<UseParts, 3> parts = unitUses[&u];
        double total = 0;
        std::array<double, 3> weight{};
        for (std::size_t k = 0; k < 3; ++k) {
            weight[k] = sum(parts[k].b) + sum(parts[k].ce) + sum(parts[k].d);
            total += weight[k];
        }
        for (std::size_t k = 0; k < 3; ++k) {
            const double w = total > 0 ? weight[k] / total : (k == 0 ? 1.0 : 0.0);
            const UseParts& p = parts[k];
            Months d = p.d, st{}, W{}, fu{}, r{};
            addTo(d, dOwn, w);
            addTo(st, sOwn, w);
            addTo(W, aux, w);
            addTo(fu, f, w);
            addTo(r, reg, w);
            Months outg = plus(plus(p.b, p.ce), plus(d, st));
            Months g = plus(fu, r);
            addTo(g, outg, -1);
            addTo(unitLosses[std::size_t(s)][&u].g, g);
            addTo(unitLosses[std::size_t(s)][&u].s, st);
            const int use = int(k);
            useEnergy(u, use, "b", p.b);
            useEnergy(u, use, "ce", p.ce);
            useEnergy(u, use, "d", d);
            useEnergy(u, use, "s", st);
            useEnergy(u, use, "outg", outg);
            useEnergy(u, use, "g", g);
            useEnergy(u, use, "reg", r);
            useEnergy(u, use, "f", fu);
            useEnergy(u, use, "W", W);
        }
    }

    void unitGenerate(KernelObject& u, Service s, const Months& demand, const Months& hours, double airFraction)
    {
        Account& a = acc[std::size_t(s)];
        // the unit's own distribution
        Months q = demand, h = hours;
        for (KernelObject* d : children(u, "Distribution")) {
            Circuit own;
            own.hours = hours;
            distribution(*d, s, own);
            addTo(q, own.d);
            addTo(q, own.trace, -1);
            addTo(a.d, own.d);
            addTo(a.aux, own.aux);
            addTo(a.aux, own.trace);
        }
        Months storage{};
        for (KernelObject* st : children(u, "Storage")) {
            const QString attr = QStringLiteral("StandbyLoss");
            double loss = num(*st, attr, 0); // kWh/d
            if (!given(*st, attr)) {
                if (const auto standard = standardStandbyLoss(db, *st)) {
                    loss = *standard;
                    if (st->kind().attribute(attr)->derived)
                        st->setDerived(attr, float(loss));
                } else {
                    warn(*st, attr, QStringLiteral("Bereitschaftsverlust fehlt, Speicher ohne Verluste"));
                }
            }
            for (int i = 0; i < 12; ++i)
                storage[std::size_t(i)] += q[std::size_t(i)] > 0 ? loss * days(i) : 0;
            Months own{};
            for (int i = 0; i < 12; ++i)
                own[std::size_t(i)] = q[std::size_t(i)] > 0 ? loss * days(i) : 0;
            value(*st, "Losses", sum(own));
            series(*st, "HeatLoss", own);
            if (given(*st, QStringLiteral("Volume")))
                value(*st, "Volume", num(*st, QStringLiteral("Volume"), 0));
        }
        addTo(q, storage);
        addTo(a.s, storage);
        // the unit's own pumps (a cooling unit's primary and recooling pumps) run while it delivers
        for (KernelObject* p : children(u, "Pump")) {
            if (!GIVEN(*p, "Power"))
                warn(*p, QStringLiteral("Power"), QStringLiteral("Pumpenleistung fehlt, Pumpe ohne Hilfsenergie"));
            const double P = NUM(*p, "Power", 0);
            Months w{}, running{};
            for (int i = 0; i < 12; ++i) {
                running[std::size_t(i)] = q[std::size_t(i)] > 0 ? h[std::size_t(i)] : 0;
                w[std::size_t(i)] = P * running[std::size_t(i)] / 1000;
            }
            addTo(a.aux, w);
            value(*p, "RunningTime", sum(running));
            value(*p, "AuxiliaryEnergy", sum(w));
            series(*p, "RunningTime", running);
            series(*p, "AuxiliaryEnergy", w);
        }
        addTo(a.outg, q);
        put(u, "HeatMonths", q);
        std::vector<KernelObject*> gens;
        for (KernelObject* g : children(u, s == sCooling ? "Chiller" : "Generator"))
            gens.push_back(g);
        // heating generators that serve this hot-water unit (`Unit`: solar combi, CHP, heat pumps);
        // their auxiliary energy stays the heating's
        std::set<const KernelObject*> served;
        if (s == sDHW)
            for (const auto& hu : b.list(QStringLiteral("HeatingUnit")))
                for (KernelObject* g : children(*hu, "Generator"))
                    if (GIVEN(*g, "Unit") && text(*g, QStringLiteral("Unit")) == u.name()) {
                        gens.push_back(g);
                        served.insert(g);
                    }
        if (gens.empty()) {
            warn(u, QStringLiteral("Generators"), QStringLiteral("kein Erzeuger, Wärme nicht gedeckt"));
            return;
        }
        // solar first, bounded by the demand
        Months rest = q;
        std::vector<KernelObject*> others;
        for (KernelObject* g : gens) {
            if (model(*g) != QLatin1String("solar")) {
                others.push_back(g);
                continue;
            }
            // a field serving heating and hot water gives each what the other left
            const Months y = solarYield(*g);
            Months& before = solarUsed[g];
            Months used{};
            for (int i = 0; i < 12; ++i) {
                used[std::size_t(i)] = std::clamp(y[std::size_t(i)] - before[std::size_t(i)], 0.0, rest[std::size_t(i)]);
                rest[std::size_t(i)] -= used[std::size_t(i)];
            }
            addTo(before, used);
            solar += sum(used);
            addTo(a.reg, used);
            put(*g, "HeatMonths", before);
            value(*g, "SolarYield", sum(before));
            series(*g, s == sDHW ? "SolarYieldW" : "SolarYieldH", used);
            ratio(*g, s == sDHW ? "CoverageW" : "CoverageH", used, q);
            value(*g, "SolarShare", sum(q) > 0 ? sum(used) / sum(q) : 0);
        }
        if (others.empty())
            return;
        // the generators' shares: `CoverageShare` (or the CHP's `LoadShare`) when every one gives it
        const auto shareOf = [](const KernelObject& g) {
            return GIVEN(g, "CoverageShare") ? NUM(g, "CoverageShare", 0) : NUM(g, "LoadShare", 0);
        };
        bool shares = true;
        double total = 0;
        for (KernelObject* g : others) {
            shares = shares && (GIVEN(*g, "CoverageShare") || GIVEN(*g, "LoadShare"));
            total += shareOf(*g);
        }
        const double sink = s == sDHW ? kDhwSinkTemperature : NUM(u, "DesignFlowTemperature", kFlow);
        std::vector<Months> parts(others.size());
        std::vector<double> weight(others.size());
        for (std::size_t k = 0; k < others.size(); ++k) {
            weight[k] = shares && total > 0 ? shareOf(*others[k]) / total : 1.0 / double(others.size());
            addTo(parts[k], rest, weight[k]);
        }
        if (GIVEN(u, "Sequence") && u.getBool(QStringLiteral("Sequence")))
            sequence(others, rest, h, parts);
        backups(others, s, weight, parts);
        const Months auxBefore = a.aux;
        for (std::size_t k = 0; k < others.size(); ++k)
            generate(*others[k], s, parts[k], h, sink, airFraction, !served.count(others[k]));
        // the generators' own auxiliary energy
        Months genAux = a.aux;
        addTo(genAux, auxBefore, -1);
        addTo(unitLosses[std::size_t(s)][&u].aux, genAux);
    }

    // Generators in sequence: by their position in the unit each takes what is left of the month,
    // up to its nominal power over the month's hours; the last takes the rest.
    static void sequence(const std::vector<KernelObject*>& gens, const Months& q, const Months& hours, std::vector<Months>& parts)
    {
        std::vector<std::size_t> order(gens.size());
        for (std::size_t k = 0; k < order.size(); ++k)
            order[k] = k;
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t x, std::size_t y) { return NUM(*gens[x], "Position", 0) < NUM(*gens[y], "Position", 0); });
        for (Months& p : parts)
            p = Months{};
        for (int i = 0; i < 12; ++i) {
            double left = q[std::size_t(i)];
            for (std::size_t n = 0; n < order.size() && left > 0; ++n) {
                const KernelObject& g = *gens[order[n]];
                const double power = NUM(g, "NominalPower", 0); // kW
                const bool last = n + 1 == order.size();
                const double take = last || !(power > 0) ? left : std::min(left, power * hours[std::size_t(i)]);
                parts[order[n]][std::size_t(i)] = take;
                left -= take;
            }
        }
    }

    // The heat of a month a heat pump's backup covers: below the operating limit (`OperatingLimit`)
    // everything, the heat pump is off; otherwise for hot water nothing, for heating nothing when
    // θ_e ≥ θ_bp, everything below it in alternative operation (kind 2), else (parallel 0, partly
    // parallel 1) what exceeds the heat pump's output, sized to the load at the bivalence
    // temperature: 1 − (20 − θ_bp)/(20 − θ_e).
    Months backupPart(const KernelObject& g, Service s, const Months& q) const
    {
        Months r{};
        const QString flag = s == sDHW ? QStringLiteral("BackupW") : QStringLiteral("BackupH");
        if ((s != sHeating && s != sDHW) || model(g) != QLatin1String("heatpump") || !given(g, flag) || !g.getBool(flag))
            return r;
        const double bp = NUM(g, "BivalenceTemperature", 0);
        const double limit = NUM(g, "OperatingLimit", -1000);
        const int kind = int(NUM(g, "BivalenceKind", 0));
        for (int i = 0; i < 12; ++i) {
            const double te = climate.temperature(i);
            double share = 0;
            if (te < limit)
                share = 1;
            else if (s == sDHW || te >= bp)
                share = 0;
            else if (kind == 2 || te >= kLoadInside)
                share = 1;
            else
                share = 1 - std::clamp((kLoadInside - bp) / (kLoadInside - te), 0.0, 1.0);
            r[std::size_t(i)] = q[std::size_t(i)] * share;
        }
        return r;
    }

    // Heat pumps' backups: an integrated backup heater is electric; another backup goes to the
    // unit's other generators by their weights, or, with none, is electric with a warning.
    void backups(const std::vector<KernelObject*>& gens, Service s, const std::vector<double>& weight, std::vector<Months>& parts)
    {
        for (std::size_t k = 0; k < gens.size(); ++k) {
            const KernelObject& g = *gens[k];
            const Months bk = backupPart(g, s, parts[k]);
            if (sum(bk) <= 0)
                continue;
            backupTotal[&g] += sum(bk);
            const QString integratedFlag = s == sDHW ? QStringLiteral("BackupIntegratedW") : QStringLiteral("BackupIntegratedH");
            const bool integrated = given(g, integratedFlag) && g.getBool(integratedFlag);
            std::vector<std::size_t> others;
            double w = 0;
            if (!integrated)
                for (std::size_t j = 0; j < gens.size(); ++j)
                    if (j != k && model(*gens[j]) != QLatin1String("heatpump")) {
                        others.push_back(j);
                        w += weight[j];
                    }
            if (others.empty()) {
                if (!integrated)
                    warn(g, s == sDHW ? QStringLiteral("BackupW") : QStringLiteral("BackupH"),
                         QStringLiteral("kein weiterer Erzeuger für die Zusatzheizung, elektrisch gerechnet"));
                electricBackup[{&g, int(s)}] = bk;
                continue;
            }
            addTo(parts[k], bk, -1);
            for (std::size_t j : others)
                addTo(parts[j], bk, w > 0 ? weight[j] / w : 1.0 / double(others.size()));
        }
    }

    // A service's circuits, their units and generators.
    void service(Service s, const QStringList& circuitKinds, const QString& unitKind)
    {
        Account& a = acc[std::size_t(s)];
        std::map<KernelObject*, std::pair<Months, Months>> units; // demand, hours
        std::map<KernelObject*, double> airDemand;               // of air-handling circuits
        const auto& unitList = b.list(unitKind);
        for (const QString& ck : circuitKinds) {
            if (!b.schema().kind(ck))
                continue;
            for (const auto& cp : b.list(ck)) {
                KernelObject& c = *cp;
                const Circuit r = circuit(c, s, true);
                // the circuits of air-handling units book under the air-handling use; what a coil
                // asks of its circuit is no useful energy of its own (its unit's circuits count it)
                const bool air = ck.contains(QLatin1String("Air"));
                Months useful = r.b;
                addTo(useful, r.coil, -1);
                if (air)
                    addTo(a.airUseful, useful);
                if (air && (s == sHeating || s == sCooling))
                    for (const auto& [z, share] : r.zoneShare)
                        addTo((s == sHeating ? airZoneHeat : airZoneCool)[z], useful, share);
                for (const auto& [z, share] : r.zoneShare)
                    zoneWeight[std::size_t(s)][z] += share * sum(useful);
                addTo(a.b, useful);
                addTo(a.ce, r.ce);
                addTo(a.d, r.d);
                addTo(a.aux, r.aux);
                addTo(a.aux, r.trace);
                // the generators deliver what the trace heating does not cover
                Months heat = plus(plus(r.b, r.ce), r.d);
                addTo(heat, r.trace, -1);
                put(c, "HeatMonths", heat);
                put(c, "EmissionLosses", r.ce);
                put(c, "DistributionLosses", r.d);
                put(c, "DistributionAuxiliary", r.aux);
                put(c, "AuxiliaryMonths", plus(r.aux, r.trace));
                // the circuit's use; a circuit stores and generates nothing of its own
                const int use = useOfCircuit(ck);
                for (int u = 0; u < 3; ++u) {
                    const Months none{};
                    const bool own = u == use;
                    useEnergy(c, u, "b", own ? r.b : none);
                    useEnergy(c, u, "ce", own ? r.ce : none);
                    useEnergy(c, u, "d", own ? r.d : none);
                    useEnergy(c, u, "outg", own ? heat : none);
                    useEnergy(c, u, "W", own ? plus(r.aux, r.trace) : none);
                    for (const char* item : {"s", "g", "reg", "f"})
                        useEnergy(c, u, item, none);
                }
                if (s == sCooling) {
                    value(c, "ColdDemand", sum(heat));
                    value(c, "Auxiliary", sum(r.aux));
                }
                std::vector<CoverageLink> links = c.coverage();
                if (links.empty() && unitList.size() == 1)
                    links.push_back({unitList.front()->name(), 1.0F});
                if (links.empty() && sum(heat) > 0)
                    warn(c, QStringLiteral("Coverage"), QStringLiteral("keine Erzeugungseinheit zugeordnet"));
                for (const CoverageLink& l : links) {
                    KernelObject* u = b.tryObject(l.unit);
                    if (!u)
                        continue;
                    warnShare(c, l.unit, s, l.share);
                    auto& [d, h] = units[u];
                    addTo(d, heat, l.share);
                    if (airHandlingUnit(*u))
                        addTo(coilDemand[std::size_t(s)][u->name()], heat, l.share);
                    for (const auto& [z, share] : r.zoneShare)
                        unitZones[std::size_t(s)][u][z] += l.share * share * std::max(sum(heat), 1e-9);
                    UseParts& up = (airHandlingUnit(*u) ? airUses[std::size_t(s)] : unitUses)[u][std::size_t(use)];
                    addTo(up.b, r.b, l.share);
                    addTo(up.ce, r.ce, l.share);
                    addTo(up.d, r.d, l.share);
                    addTo(up.aux, plus(r.aux, r.trace), l.share);
                    if (air) {
                        airDemand[u] += sum(heat) * l.share;
                        for (const auto& [z, share] : r.zoneShare)
                            airUnitZones[u][z] += l.share * share * std::max(sum(r.b), 1e-9);
                    }
                    for (int i = 0; i < 12; ++i)
                        h[std::size_t(i)] = std::max(h[std::size_t(i)], r.hours[std::size_t(i)]);
                }
            }
        }
        for (auto& [u, dh] : units)
            if (!airHandlingUnit(*u))
                unit(*u, s, dh.first, dh.second, sum(dh.first) > 0 ? airDemand[u] / sum(dh.first) : 0);
    }

    // An air-handling unit's heat or cold demand: what its air circuits ask of it (their b, ce
    // and d by coverage share), handed on to the circuits of its coils; a part no coil's circuit
    // covers stays uncovered with a warning.
    void airUnits(Service s)
    {
        for (const char* k : {"AirHandlingUnitNonRes", "AirHandlingUnitRes"})
            for (const auto& up : b.list(QString::fromLatin1(k))) {
                KernelObject& u = *up;
                const auto it = coilDemand[std::size_t(s)].find(u.name());
                const Months demand = it == coilDemand[std::size_t(s)].end() ? Months{} : it->second;
                const bool heating = s == sHeating;
                u.setSingle(QStringLiteral("AirHandlingResults"), float(sum(demand)),
                            heating ? QStringLiteral("HeatDemand") : QStringLiteral("CoolingDemand"));
                if (it == coilDemand[std::size_t(s)].end())
                    continue;
                const auto cov = coilCoverage[std::size_t(s)].find(u.name());
                const double covered = cov == coilCoverage[std::size_t(s)].end() ? 0.0 : cov->second;
                if (sum(demand) > 0 && covered < 0.999)
                    warn(u, QStringLiteral("Coverage"),
                         heating ? QStringLiteral("Heizregister nicht vollständig über einen Heizkreis versorgt, Rest nicht gedeckt")
                                 : QStringLiteral("Kühlregister nicht vollständig über einen Kältekreis versorgt, Rest nicht gedeckt"));
                // its results: the heating pass's, or the cooling pass's for a unit that only cools
                if (!heating && servedUnits.count(&u))
                    continue;
                servedUnits.insert(&u);
                put(u, "HeatMonths", demand);
                const std::array<UseParts, 3> parts = airUses[std::size_t(s)][&u];
                for (std::size_t n = 0; n < 3; ++n) {
                    const UseParts& p = parts[n];
                    const int use = int(n);
                    const Months none{};
                    useEnergy(u, use, "b", p.b);
                    useEnergy(u, use, "ce", p.ce);
                    useEnergy(u, use, "d", p.d);
                    useEnergy(u, use, "outg", plus(plus(p.b, p.ce), p.d));
                    for (const char* item : {"s", "g", "reg", "f", "W"})
                        useEnergy(u, use, item, none);
                }
            }
    }

    // Units no circuit draws from deliver nothing: their use energies are 0.
    void idleUnits()
    {
        for (const char* k : {"HeatingUnit", "DHWUnit", "CoolingUnit", "AirHandlingUnitNonRes", "AirHandlingUnitRes"}) {
            if (!b.schema().kind(QString::fromLatin1(k)))
                continue;
            for (const auto& up : b.list(QString::fromLatin1(k))) {
                KernelObject& u = *up;
                if (servedUnits.count(&u))
                    continue;
                const Months none{};
                put(u, "HeatMonths", none);
                for (int use = 0; use < 3; ++use)
                    for (const char* item : {"b", "ce", "d", "s", "outg", "g", "reg", "f", "W"})
                        useEnergy(u, use, item, none);
            }
        }
    }

    void ventilation()
    {
        Account& a = acc[sVentilation];
        for (const char* k : {"AirHandlingUnitNonRes", "AirHandlingUnitRes"})
            for (const auto& u : b.list(QString::fromLatin1(k))) {
                const double flow = NUM(*u, "AirFlow", 0);
                double sfp = NUM(*u, "SpecificFanPower", 0);
                if (!GIVEN(*u, "SpecificFanPower")) {
                    if (const auto standard = standardSpecificFanPower(db, *u))
                        sfp = *standard;
                    else
                        warn(*u, QStringLiteral("SpecificFanPower"), QStringLiteral("spezifische Ventilatorleistung fehlt"));
                }
                const double hoursYear = NUM(*u, "OperatingHours", 8760);
                Months w{};
                for (int i = 0; i < 12; ++i)
                    w[std::size_t(i)] = sfp * flow * hoursYear * days(i) / 365 / 1000;
                addTo(a.aux, w);
                put(*u, "AuxiliaryMonths", w);
                value(*u, "FanPower", sfp * flow);
            }
    }

    // The zones' air-handling months ("AirHandlingResults" by key): the useful heating and cooling
    // of their air-handling circuits split onto usage and non-usage days by the zone's own balance,
    // and the fan power of the units serving them (shared by the zones' weight in each unit, half
    // supply, half exhaust; off on non-usage days of a unit that does not run all year).
    void airHandlingZones()
    {
        std::map<QString, double> fan, fanAllYear;
        std::map<QString, Months> fanEnergy, fanEnergyAllYear; // kWh by month, all units / all-year units
        for (const auto& [u, zones] : airUnitZones) {
            double total = 0;
            for (const auto& zw : zones)
                total += zw.second;
            const double P = NUM(*u, "FanPower", 0) > 0 ? NUM(*u, "FanPower", 0)
                                                         : NUM(*u, "SpecificFanPower", 0) * NUM(*u, "AirFlow", 0);
            const bool allYear = NUM(*u, "OperatingHours", 8760) >= 8760;
            for (const auto& [z, w] : zones) {
                const double part = total > 0 ? P * w / total : 0;
                fan[z] += part;
                if (allYear)
                    fanAllYear[z] += part;
                const double hoursYear = NUM(*u, "OperatingHours", 8760);
                for (int i = 0; i < 12; ++i) {
                    const double e = part * hoursYear * days(i) / 365 / 1000;
                    fanEnergy[z][std::size_t(i)] += e;
                    if (allYear)
                        fanEnergyAllYear[z][std::size_t(i)] += e;
                }
            }
        }
        for (const auto& zp : b.list(QStringLiteral("Zone"))) {
            KernelObject& z = *zp;
            const auto part = [&](const std::map<QString, Months>& m) {
                const auto it = m.find(z.name());
                return it == m.end() ? Months{} : it->second;
            };
            const Months heat = part(airZoneHeat), cool = part(airZoneCool);
            const auto fanIt = fan.find(z.name());
            const double P = fanIt == fan.end() ? 0 : fanIt->second;
            const double Pall = fanAllYear.count(z.name()) ? fanAllYear[z.name()] : 0;
            // the day types' shares of a month: by the balance's demand of each type and its days
            const KernelObject& zc = z;
            const KernelSeries& nonDays = zc.series(QStringLiteral("Days"), QStringLiteral("NonUsage"));
            const bool twoTypes = nonDays.isComputed() && nonDays.Annual() > 0;
            std::array<float, 12> hu{}, hn{}, cu{}, cn{}, su{}, sn{};
            for (int i = 0; i < 12; ++i) {
                const auto shareOf = [&](const char* role) {
                    if (!twoTypes)
                        return 1.0;
                    const auto dayTotal = [&](const char* type) {
                        const KernelSeries& q = zc.series(QString::fromLatin1(role), QString::fromLatin1(type));
                        const KernelSeries& d = zc.series(QStringLiteral("Days"), QString::fromLatin1(type));
                        return q.isComputed() && d.isComputed() ? double(q.Month(i)) * double(d.Month(i)) : 0.0;
                    };
                    const double u = dayTotal("Usage"), n = dayTotal("NonUsage");
                    if (u + n > 0)
                        return u / (u + n);
                    // no demand of the balance: by the days
                    const KernelSeries& du = zc.series(QStringLiteral("Days"), QStringLiteral("Usage"));
                    const double dU = du.isComputed() ? du.Month(i) : 0, dN = nonDays.Month(i);
                    return dU + dN > 0 ? dU / (dU + dN) : 1.0;
                };
                const double sh = shareOf("Qhb"), sc = shareOf("Qcb");
                hu[std::size_t(i)] = float(heat[std::size_t(i)] * sh);
                hn[std::size_t(i)] = float(heat[std::size_t(i)] * (1 - sh));
                cu[std::size_t(i)] = float(cool[std::size_t(i)] * sc);
                cn[std::size_t(i)] = float(cool[std::size_t(i)] * (1 - sc));
                su[std::size_t(i)] = float(P / 2);
                sn[std::size_t(i)] = float((twoTypes ? Pall : P) / 2);
            }
            const QString role = QStringLiteral("AirHandlingResults");
            z.series(role, QStringLiteral("HeatDemandUsage")).setMonths(hu);
            z.series(role, QStringLiteral("HeatDemandNonUsage")).setMonths(hn);
            z.series(role, QStringLiteral("CoolingDemandUsage")).setMonths(cu);
            z.series(role, QStringLiteral("CoolingDemandNonUsage")).setMonths(cn);
            for (const char* k : {"SupplyFanPowerUsage", "ExhaustFanPowerUsage"})
                z.series(role, QString::fromLatin1(k)).setMonths(su);
            for (const char* k : {"SupplyFanPowerNonUsage", "ExhaustFanPowerNonUsage"})
                z.series(role, QString::fromLatin1(k)).setMonths(sn);
            // air transport by day type: the fans' energy (half supply, half exhaust), their hours
            // and the days; all-year units run on the non-usage days too
            const Months eAll = part(fanEnergy), eYear = part(fanEnergyAllYear);
            std::array<float, 12> daysU{}, daysN{}, hoursU{}, hoursN{}, energyU{}, energyN{}, total{}, heatAll{}, coolAll{}, zero{};
            // read afresh: the slots above may have moved the zone's results
            std::array<double, 12> dNon{}, dUse{};
            for (int i = 0; i < 12; ++i) {
                const KernelSeries& n = zc.series(QStringLiteral("Days"), QStringLiteral("NonUsage"));
                dNon[std::size_t(i)] = twoTypes ? n.Month(i) : 0;
                const KernelSeries& u = zc.series(QStringLiteral("Days"), QStringLiteral("Usage"));
                dUse[std::size_t(i)] = u.isComputed() ? u.Month(i) : days(i) - dNon[std::size_t(i)];
            }
            for (int i = 0; i < 12; ++i) {
                const double dN = dNon[std::size_t(i)], dU = dUse[std::size_t(i)];
                const double nonE = eYear[std::size_t(i)] * (dN / days(i));
                const double useE = eAll[std::size_t(i)] - nonE;
                daysU[std::size_t(i)] = float(dU);
                daysN[std::size_t(i)] = float(dN);
                hoursU[std::size_t(i)] = float(P > 0 ? useE * 1000 / P : 0);
                hoursN[std::size_t(i)] = float(Pall > 0 ? nonE * 1000 / Pall : 0);
                energyU[std::size_t(i)] = float(useE / 2);
                energyN[std::size_t(i)] = float(nonE / 2);
                total[std::size_t(i)] = float(eAll[std::size_t(i)]);
                heatAll[std::size_t(i)] = hu[std::size_t(i)] + hn[std::size_t(i)];
                coolAll[std::size_t(i)] = cu[std::size_t(i)] + cn[std::size_t(i)];
            }
            for (const auto& [type, d, h, e] : {std::tuple{"Usage", daysU, hoursU, energyU}, std::tuple{"NonUsage", daysN, hoursN, energyN}}) {
                const QString t = QString::fromLatin1(type);
                z.series(role, QStringLiteral("TransportDays") + t).setMonths(d);
                z.series(role, QStringLiteral("TransportHours") + t).setMonths(h);
                z.series(role, QStringLiteral("TransportEnergyExhaust") + t).setMonths(e);
                z.series(role, QStringLiteral("TransportEnergySupply") + t).setMonths(e);
                z.series(role, QStringLiteral("ExhaustFanPower") + t).setMonths(t == QLatin1String("Usage") ? su : sn);
                z.series(role, QStringLiteral("SupplyFanPower") + t).setMonths(t == QLatin1String("Usage") ? su : sn);
            }
            std::array<float, 12> hoursAll{}, recovery{};
            for (int i = 0; i < 12; ++i) {
                hoursAll[std::size_t(i)] = hoursU[std::size_t(i)] + hoursN[std::size_t(i)];
                recovery[std::size_t(i)] = NUM(z, "HeatRecovery", 0) > 0 ? hoursAll[std::size_t(i)] : 0.0F;
            }
            const auto hoursWhen = [&](const std::array<float, 12>& q) {
                std::array<float, 12> out{};
                for (int i = 0; i < 12; ++i)
                    out[std::size_t(i)] = q[std::size_t(i)] > 0 ? hoursAll[std::size_t(i)] : 0.0F;
                return out;
            };
            z.series(role, QStringLiteral("AirTransport")).setMonths(total);
            z.series(role, QStringLiteral("UsefulHeating")).setMonths(heatAll);
            z.series(role, QStringLiteral("UsefulCooling")).setMonths(coolAll);
            z.series(role, QStringLiteral("HoursHeating")).setMonths(hoursWhen(heatAll));
            z.series(role, QStringLiteral("HoursCooling")).setMonths(hoursWhen(coolAll));
            z.series(role, QStringLiteral("HoursRecovery")).setMonths(recovery);
            std::array<float, 12> eta{};
            eta.fill(float(NUM(z, "HeatRecovery", 0)));
            z.series(role, QStringLiteral("HeatRecovery")).setMonths(eta); // the recovery's efficiency
            // no humidification
            for (const char* k : {"HoursSteam", "HoursEvaporative", "UsefulSteam"})
                z.series(role, QString::fromLatin1(k)).setMonths(zero);
            // the design values: the zone's mechanical air flow both ways; the largest monthly mean
            // power of the coils; no enthalpy or humidification (no design-day calculation)
            const double flow = NUM(z, "MechanicalAirFlow", 0);
            const auto vent = [&](const char* k, double v) {
                z.setSingle(QStringLiteral("VentilationResults"), float(v), QString::fromLatin1(k));
            };
            double maxHeat = 0, maxCool = 0;
            for (int i = 0; i < 12; ++i) {
                const double h = hoursAll[std::size_t(i)];
                if (h > 0) {
                    maxHeat = std::max(maxHeat, double(heatAll[std::size_t(i)]) / h);
                    maxCool = std::max(maxCool, double(coolAll[std::size_t(i)]) / h);
                }
            }
            vent("MaxExhaustFlow", flow);
            vent("MaxSupplyFlow", flow);
            vent("MaxEnthalpySummer", 0);
            vent("MaxEnthalpyWinter", 0);
            vent("MaxHeatingPower", maxHeat);
            vent("MaxCoolingPower", maxCool);
            vent("MaxSteamPower", 0);
            // no air flows between zones; the auxiliary energy counts in full
            z.setSingle(QStringLiteral("InterZoneAirFlow"), 0.0F, QStringLiteral("Supply"));
            z.setSingle(QStringLiteral("InterZoneAirFlow"), 0.0F, QStringLiteral("Exhaust"));
            z.setFlag(QStringLiteral("MinimumUseAttained"), true);
        }
    }

    // Lighting: the zones' useful lighting energy is electricity (the balance holds it); the zones
    // share it by their own lighting.
    void lighting()
    {
        Account& a = acc[sLighting];
        for (const auto& z : b.list(QStringLiteral("Zone"))) {
            const KernelObject& zone = *z;
            const KernelSeries& l = zone.summary(QStringLiteral("UsefulEnergy")).Service(QStringLiteral("Lighting"));
            if (!l.isComputed())
                continue;
            Months m{};
            for (int i = 0; i < 12; ++i)
                m[std::size_t(i)] = l.Month(i);
            addTo(a.b, m);
            addTo(a.carriers[kElectricity], m);
            zoneWeight[sLighting][z->name()] += sum(m);
        }
    }

    Months photovoltaics()
    {
        Months total{};
        const KernelTable* t = db.table(QStringLiteral("PlantPhotovoltaicTechnology"));
        for (const auto& pv : b.list(QStringLiteral("PhotovoltaicSystem"))) {
            const int tech = int(NUM(*pv, "Technology", 0)), vent = int(NUM(*pv, "Ventilation", 0));
            double kpk = 0, fperf = 0;
            if (t)
                for (const QVariantList& r : t->rows)
                    if (t->value(r, QStringLiteral("intTechnology")).toInt() == tech) {
                        kpk = t->value(r, QStringLiteral("dblKpk")).toDouble();
                        fperf = t->value(r, QStringLiteral("dblFperf%1").arg(std::clamp(vent, 0, 2))).toDouble();
                    }
            const double A = NUM(*pv, "Area", 0);
            const double ppk = GIVEN(*pv, "PeakPower") ? NUM(*pv, "PeakPower", 0) : kpk * A; // kW
            // the tilt entered, else the middle of the tilt class the transfer gives (0 below 15°, 1 to
            // 37°, 2 to 52°, 3 to 75°, 4 above): the tilts of the climate's irradiance rows
            static constexpr double kClassTilt[] = {0, 30, 45, 60, 90};
            const double tilt = pv->isSet(QStringLiteral("Tilt")) || !pv->kind().attribute(QStringLiteral("TiltClass"))
                                    ? NUM(*pv, "Tilt", 30)
                                    : kClassTilt[std::clamp(pv->getInt(QStringLiteral("TiltClass")), 0, 4)];
            Months e{}, irradiation{};
            for (int i = 0; i < 12; ++i) {
                // E_sol in kWh/m² of the month on the modules' plane
                const double esol = climate.irradiance(int(NUM(*pv, "Orientation", 1)), i, tilt) * 24 * days(i) / 1000;
                irradiation[std::size_t(i)] = esol;
                e[std::size_t(i)] = esol * ppk * fperf;
            }
            put(*pv, "Yield", e);
            series(*pv, "Production", e);
            series(*pv, "Irradiation", irradiation);
            value(*pv, "PerformanceFactor", fperf);
            value(*pv, "PeakPowerCoefficient", kpk);
            value(*pv, "PeakPower", ppk);
            value(*pv, "Kpk", kpk);
            value(*pv, "Fperf", fperf);
            addTo(total, e);
        }
        return total;
    }

    void totals(const Months& pv)
    {
        // built apart and stored at the end: a result slot moves when another one is added
        KernelEnergySummary fe, pe, co2;
        std::map<QString, Months> carriers;
        Months total{}, primaryTotal{}, co2Total{};
        for (int s = 0; s < kServiceCount; ++s) {
            Account& a = acc[std::size_t(s)];
            addTo(a.carriers[kElectricity], a.aux);
            Months svc{}, gen{}, prim{}, emitted{};
            for (const auto& [c, m] : a.carriers) {
                addTo(svc, m);
                addTo(carriers[c], m);
                addTo(prim, m, primaryFactor(db, b, c));
                addTo(emitted, m, emissionFactor(db, b, c));
            }
            gen = svc;
            addTo(gen, a.aux, -1);
            addTo(gen, a.credit);
            const QString name = QString::fromLatin1(kServices[std::size_t(s)]);
            fe.Service(name).setMonths(singles(svc));
            Months gen1 = gen;
            addTo(gen1, a.air, -1);
            fe.Part(name, 1).setMonths(singles(gen1));
            fe.Part(name, 2).setMonths(singles(a.air));
            fe.Part(name, 3).setMonths(singles(a.aux));
            Months credit{};
            addTo(credit, a.credit, -1);
            fe.Part(name, 4).setMonths(singles(credit));
            partMonths[std::size_t(s)] = {gen1, a.air, a.aux, credit};
            chainSums[std::size_t(s)] = {sum(a.b), sum(a.ce), sum(a.d), sum(a.s), sum(a.outg), sum(gen) - sum(a.outg), sum(a.reg)};
            pe.Service(name).setMonths(singles(prim));
            co2.Service(name).setMonths(singles(emitted));
            // primary energy in the same parts: air handling by its carriers, auxiliary and the
            // credited electricity by the electricity factor, part 1 the rest
            Months auxP{}, airP{}, creditP{};
            addTo(auxP, a.aux, primaryFactor(db, b, kElectricity));
            for (const auto& [c, m] : a.airCarriers)
                addTo(airP, m, primaryFactor(db, b, c));
            addTo(creditP, a.credit, primaryFactor(db, b, kElectricity));
            Months prim1 = prim;
            addTo(prim1, auxP, -1);
            addTo(prim1, airP, -1);
            addTo(prim1, creditP);
            Months primCredit{};
            addTo(primCredit, creditP, -1);
            pe.Part(name, 1).setMonths(singles(prim1));
            pe.Part(name, 2).setMonths(singles(airP));
            pe.Part(name, 3).setMonths(singles(auxP));
            pe.Part(name, 4).setMonths(singles(primCredit));
            const double qb = sum(a.b);
            const auto chain = [&](const char* k, double v) {
                b.setSingle(QStringLiteral("ChainFactor"), float(v), name + QLatin1Char('/') + QString::fromLatin1(k));
            };
            chain("b", qb);
            if (s == sHeating || s == sCooling) {
                // useful energy of the air-handling circuits: part 2 of the balance's useful energy
                Months ownUseful = a.b;
                addTo(ownUseful, a.airUseful, -1);
                if (s == sHeating)
                    addTo(ownUseful, chillerHeat, -1);
                KernelEnergySummary& ue = b.summary(QStringLiteral("UsefulEnergy"));
                ue.Part(name, 1).setMonths(singles(ownUseful));
                ue.Part(name, 2).setMonths(singles(a.airUseful));
            } else if (s == sVentilation) {
                // ventilation has no useful energy of its own (the air handling's heating and
                // cooling are part 2 of those services)
                b.summary(QStringLiteral("UsefulEnergy")).Service(name).setMonths(singles(a.b));
            }
            chain("ce", sum(a.ce));
            chain("d", sum(a.d));
            chain("s", sum(a.s));
            chain("outg", sum(a.outg));
            chain("g", sum(gen) - sum(a.outg));
            chain("aux", sum(a.aux));
            chain("reg", sum(a.reg));
            chain("f", qb > 0 ? sum(svc) / qb : 0);
            chain("f_total", qb > 0 ? sum(prim) / qb : 0);
        }
        // PV credited against the month's electricity demand
        Months credit{};
        Months& el = carriers[kElectricity];
        for (int i = 0; i < 12; ++i) {
            credit[std::size_t(i)] = std::clamp(el[std::size_t(i)], 0.0, pv[std::size_t(i)]);
            el[std::size_t(i)] -= credit[std::size_t(i)];
        }
        fe.RenewableElectricity().setMonths(singles(credit));
        pe.RenewableElectricity().setMonths(singles(credit));
        co2.RenewableElectricity().setMonths(singles(credit));
        // every carrier's primary-energy factor, by its key (the report's paragraphs read them)
        if (b.kind().result(QStringLiteral("PrimaryFactor")))
            for (const QString& c : b.context().carriers)
                b.setSingle(QStringLiteral("PrimaryFactor"), float(primaryFactor(db, b, c)), c);
        for (const auto& [c, m] : carriers) {
            fe.Carrier(c).setMonths(singles(m));
            // each service's part of the carrier, before the credit (0 where a service takes none)
            for (int s = 0; s < kServiceCount; ++s) {
                const auto& own = acc[std::size_t(s)].carriers;
                const auto it = own.find(c);
                fe.ServiceCarrier(QString::fromLatin1(kServices[std::size_t(s)]), c).setMonths(singles(it == own.end() ? Months{} : it->second));
            }
            if (b.kind().result(QStringLiteral("CarrierName")))
                if (const QString n = carrierName(db, b, c); !n.isEmpty())
                    b.setText(QStringLiteral("CarrierName"), n, c);
            Months p{}, kg{};
            addTo(p, m, primaryFactor(db, b, c));
            addTo(kg, m, emissionFactor(db, b, c));
            pe.Carrier(c).setMonths(singles(p));
            co2.Carrier(c).setMonths(singles(kg));
            b.series(QStringLiteral("CarrierSum"), c).setMonths(singles(m));
            addTo(total, m);
            addTo(primaryTotal, p);
            addTo(co2Total, kg);
        }
        fe.Total().setMonths(singles(total));
        pe.Total().setMonths(singles(primaryTotal));
        co2.Total().setMonths(singles(co2Total));
        b.summary(QStringLiteral("FinalEnergy")) = fe;
        b.summary(QStringLiteral("PrimaryEnergy")) = pe;
        b.summary(QStringLiteral("Emissions")) = co2;
        processParts(b, 1);
        {
            // the building's hot water is its zones' demand, as each zone books it, served or not
            Months dhw{};
            for (const auto& z : b.list(QStringLiteral("Zone")))
                addTo(dhw, zoneDemand(*z, sDHW));
            KernelEnergySummary& ue = b.summary(QStringLiteral("UsefulEnergy"));
            if (!ue.Service(QStringLiteral("DHW")).isComputed())
                ue.Service(QStringLiteral("DHW")).setMonths(singles(dhw));
            totalOfServices(ue);
            unservedHotWater();
        }
        zones(credit);
        const double demand = sum(acc[sHeating].b) + sum(acc[sDHW].b) + sum(acc[sCooling].b);
        const auto ren = [&](const char* k, double v) {
            b.setSingle(QStringLiteral("RenewableResults"), float(v), QString::fromLatin1(k));
        };
        ren("HeatColdDemand", demand);
        ren("Solar", demand > 0 ? solar / demand : 0);
        ren("HeatPump", demand > 0 ? heatPump / demand : 0);
        ren("Biomass", demand > 0 ? biomass / demand : 0);
        ren("CHP", demand > 0 ? chp / demand : 0);
        ren("RenewableCold", demand > 0 ? renewableCold / demand : 0);
        ren("DistrictHeat", demand > 0 ? districtHeat / demand : 0);
        ren("DistrictCold", 0); // no generator kind delivers district cold
        ren("BiomassSolid", demand > 0 ? bioSolid / demand : 0);
        ren("BiomassGaseous", demand > 0 ? bioGaseous / demand : 0);
        ren("BiomassLiquid", 0); // no carrier of liquid biomass
        ren("HeatRecovery", demand > 0 ? recoveredHeat() / demand : 0);
        ren("PV", sum(credit));
        b.setSingle(QStringLiteral("QpActual"), float(sum(primaryTotal)));
    }

    // The parts of the process areas: the auxiliary energy of the air-handling functions is booked
    // with each service's auxiliary energy, and there is no humidification and no coil energy of its
    // own. The absorption chillers' driving heat is the heating units' final energy for them (use
    // 2), their auxiliary energy the chillers' own; a zone has them by its share of the cold.
    void processParts(KernelObject& o, double coldShare) const
    {
        for (const char* k : {"Wh*", "Wc*", "Wm", "Qm*f"})
            o.setSingle(QStringLiteral("FinalEnergyPart"), 0.0F, QString::fromLatin1(k));
        double heat = 0, aux = 0;
        for (const auto& u : b.list(QStringLiteral("HeatingUnit")))
            if (const KernelSeries& f = u->series(QStringLiteral("UseEnergy"), QStringLiteral("2/f")); f.isComputed())
                heat += f.Annual();
        for (const auto& u : b.list(QStringLiteral("CoolingUnit")))
            for (KernelObject* g : children(*u, "Chiller"))
                if (absorptionChiller(*g) && g->result(QStringLiteral("Value"), QStringLiteral("Auxiliary")).computed)
                    aux += g->single(QStringLiteral("Value"), QStringLiteral("Auxiliary"));
        o.setSingle(QStringLiteral("FinalEnergyPart"), float(heat * coldShare), QStringLiteral("QhAKM"));
        o.setSingle(QStringLiteral("FinalEnergyPart"), float(aux * coldShare), QStringLiteral("WAKM"));
        for (const char* k : {"Qh*b", "Qc*b", "Qm*b"})
            o.setSingle(QStringLiteral("UsefulEnergyPart"), 0.0F, QString::fromLatin1(k));
    }

    // The zones' part: each service's final and primary energy by the zone's share of the useful
    // energy it serves (ventilation by floor area), the PV credit by the zone's share of electricity.
    void zones(const Months& credit)
    {
        const auto& list = b.list(QStringLiteral("Zone"));
        for (const auto& z : list)
            zoneWeight[sVentilation][z->name()] = NUM(*z, "NetFloorArea", 0);
        std::map<QString, std::map<QString, Months>> carriers; // zone -> carrier -> months
        std::map<QString, std::array<Months, kServiceCount>> services; // zone -> service -> months
        std::map<QString, std::array<std::array<Months, 4>, kServiceCount>> parts; // zone -> service -> part
        std::map<QString, std::array<double, kServiceCount>> shares; // zone -> its share of each service
        for (int s = 0; s < kServiceCount; ++s) {
            double total = 0;
            for (const auto& [z, w] : zoneWeight[std::size_t(s)])
                total += w;
            for (const auto& [z, w] : zoneWeight[std::size_t(s)]) {
                const double share = total > 0 ? w / total : 0;
                shares[z][std::size_t(s)] = share;
                for (int k = 0; k < 4; ++k)
                    addTo(parts[z][std::size_t(s)][std::size_t(k)], partMonths[std::size_t(s)][std::size_t(k)], share);
                // the zone's part of the generation months
                if (s != sVentilation && s != sLighting)
                    if (KernelObject* zo = b.tryObject(z)) {
                        Months g{};
                        addTo(g, acc[std::size_t(s)].outg, share);
                        zo->series(QStringLiteral("HeatGeneration"), QString::fromLatin1(kServices[std::size_t(s)])).setMonths(singles(g));
                    }
                for (const auto& [c, m] : acc[std::size_t(s)].carriers) {
                    addTo(carriers[z][c], m, share);
                    addTo(services[z][std::size_t(s)], m, share);
                }
            }
        }
        Months grossEl{};
        for (const auto& [z, cs] : carriers)
            if (const auto it = cs.find(kElectricity); it != cs.end())
                addTo(grossEl, it->second);
        // each unit's generation losses, generators' auxiliary energy and storage losses go to
        // the zones it serves by their share of its heat
        std::map<QString, std::array<UnitLosses, kServiceCount>> zoneLosses;
        for (int s : {int(sHeating), int(sDHW), int(sCooling)})
            for (const auto& [u, L] : unitLosses[std::size_t(s)]) {
                const auto zs = unitZones[std::size_t(s)].find(u);
                if (zs == unitZones[std::size_t(s)].end())
                    continue;
                double total = 0;
                for (const auto& zw : zs->second)
                    total += zw.second;
                for (const auto& [zn, w] : zs->second) {
                    const double share = total > 0 ? w / total : 1.0 / double(zs->second.size());
                    UnitLosses& to = zoneLosses[zn][std::size_t(s)];
                    addTo(to.g, L.g, share);
                    addTo(to.aux, L.aux, share);
                    addTo(to.s, L.s, share);
                }
            }
        for (const auto& zp : list) {
            KernelObject& z = *zp;
            z.series(QStringLiteral("DHWResults"), QStringLiteral("Demand")).setMonths(singles(zoneDemand(z, sDHW)));
            {
                const std::array<UnitLosses, kServiceCount> L = zoneLosses[z.name()];
                for (int s : {int(sHeating), int(sDHW), int(sCooling)}) {
                    const QString name = QString::fromLatin1(kServices[std::size_t(s)]);
                    z.series(QStringLiteral("HeatGeneration"), name + QStringLiteral("/g")).setMonths(singles(L[std::size_t(s)].g));
                    z.series(QStringLiteral("HeatGeneration"), name + QStringLiteral("/aux")).setMonths(singles(L[std::size_t(s)].aux));
                }
                const UnitLosses& w = L[sDHW];
                z.series(QStringLiteral("DHWResults"), QStringLiteral("Storage")).setMonths(singles(w.s));
                // storages have no auxiliary energy of their own
                z.series(QStringLiteral("DHWResults"), QStringLiteral("StorageAuxiliary")).setMonths(singles(Months{}));
                z.series(QStringLiteral("DHWResults"), QStringLiteral("Generation")).setMonths(singles(w.g));
                z.series(QStringLiteral("DHWResults"), QStringLiteral("GenerationAuxiliary")).setMonths(singles(w.aux));
            }
            KernelEnergySummary fe, pe, co2;
            Months total{}, primary{}, emitted{}, zoneCredit{};
            auto& cs = carriers[z.name()];
            if (const auto it = cs.find(kElectricity); it != cs.end())
                for (int i = 0; i < 12; ++i) {
                    const double g = grossEl[std::size_t(i)];
                    zoneCredit[std::size_t(i)] = g > 0 ? credit[std::size_t(i)] * it->second[std::size_t(i)] / g : 0;
                    it->second[std::size_t(i)] -= zoneCredit[std::size_t(i)];
                }
            for (const auto& [c, m] : cs) {
                fe.Carrier(c).setMonths(singles(m));
                Months p{}, kg{};
                addTo(p, m, primaryFactor(db, b, c));
                addTo(kg, m, emissionFactor(db, b, c));
                pe.Carrier(c).setMonths(singles(p));
                co2.Carrier(c).setMonths(singles(kg));
                addTo(total, m);
                addTo(primary, p);
                addTo(emitted, kg);
            }
            for (int s = 0; s < kServiceCount; ++s) {
                const QString name = QString::fromLatin1(kServices[std::size_t(s)]);
                fe.Service(name).setMonths(singles(services[z.name()][std::size_t(s)]));
                for (int k = 0; k < 4; ++k)
                    fe.Part(name, k + 1).setMonths(singles(parts[z.name()][std::size_t(s)][std::size_t(k)]));
            }
            processParts(z, shares[z.name()][std::size_t(sCooling)]);
            {
                // the zone's useful energy by part: 2 through its air-handling circuits, 1 the rest
                KernelEnergySummary& ue = z.summary(QStringLiteral("UsefulEnergy"));
                ue.Service(QStringLiteral("DHW")).setMonths(singles(zoneDemand(z, sDHW)));
                totalOfServices(ue);
                for (const auto& [service, air] : {std::pair{sHeating, &airZoneHeat}, std::pair{sCooling, &airZoneCool}}) {
                    const QString name = QString::fromLatin1(kServices[std::size_t(service)]);
                    const auto it = air->find(z.name());
                    const Months viaAir = it == air->end() ? Months{} : it->second;
                    Months own = zoneDemand(z, service);
                    addTo(own, viaAir, -1);
                    ue.Part(name, 1).setMonths(singles(own));
                    ue.Part(name, 2).setMonths(singles(viaAir));
                }
            }
            // the zone's share of the supply chains: one heating and one hot-water chain, the
            // cooling chain as generation and as room-cooling distribution (no air-handling one)
            static const char* const kChainKeys[7] = {"b", "ce", "d", "s", "outg", "g", "reg"};
            const auto chain = [&](const char* record, int service, double share) {
                for (int k = 0; k < 7; ++k)
                    z.setSingle(QStringLiteral("EnergyChain"),
                                float(service < 0 ? 0.0 : chainSums[std::size_t(service)][std::size_t(k)] * share),
                                QString::fromLatin1(record) + QLatin1Char('/') + QString::fromLatin1(kChainKeys[k]));
            };
            const auto& sh = shares[z.name()];
            chain("Heating1", sHeating, sh[sHeating]);
            chain("Heating2", -1, 0);
            chain("DHW", sDHW, sh[sDHW]);
            chain("ColdGeneration1", sCooling, sh[sCooling]);
            chain("ColdGeneration2", -1, 0);
            chain("ColdDistributionA", -1, 0);
            chain("ColdDistributionB", sCooling, sh[sCooling]);
            fe.RenewableElectricity().setMonths(singles(zoneCredit));
            fe.Total().setMonths(singles(total));
            pe.Total().setMonths(singles(primary));
            co2.Total().setMonths(singles(emitted));
            z.summary(QStringLiteral("FinalEnergy")) = fe;
            z.summary(QStringLiteral("PrimaryEnergy")) = pe;
            z.summary(QStringLiteral("Emissions")) = co2;
        }
    }

    // The read-back slots named like an attribute carry the value the kernel uses (entered, or a
    // standard value once derived) where the plant has not set them.
    void echoInputs(KernelObject& o)
    {
        for (const QString& k : o.listKinds())
            for (const auto& c : o.list(k)) {
                echoInputs(*c);
                if (!c->kind().result(QStringLiteral("Value")))
                    continue;
                for (const QString& key : componentSlots(k)) {
                    const QString attr = componentSlotAttribute(key);
                    if (!c->kind().attribute(attr) || c->result(QStringLiteral("Value"), key).computed)
                        continue;
                    try {
                        const QVariant v = c->effective(attr);
                        if (v.isValid() && v.canConvert<double>())
                            c->setSingle(QStringLiteral("Value"), v.toFloat(), key);
                    } catch (const KernelError&) {
                        // a standard value not derived: stays not computed
                    }
                }
            }
    }

    // The plant objects of the building counted by kind (the reference building's plant lists).
    void counts()
    {
        static const QStringList envelope = {QStringLiteral("Zone"), QStringLiteral("ZoneDHW"), QStringLiteral("Component"),
                                             QStringLiteral("Window"), QStringLiteral("LightingDomain")};
        QMap<QString, int> n;
        const std::function<void(const KernelObject&)> walk = [&](const KernelObject& o) {
            for (const QString& k : o.listKinds())
                for (const auto& c : o.list(k)) {
                    if (!envelope.contains(k))
                        ++n[k];
                    walk(*c);
                }
        };
        walk(b);
        b.setCounts(QStringLiteral("PlantCounts"), n);
    }

    void heatingPass()
    {
        service(sHeating,
                {QStringLiteral("AirHeatingCircuitNonRes"), QStringLiteral("AirHeatingCircuitRes"), QStringLiteral("HeatingCircuit"),
                 QStringLiteral("HeatingCircuitAirNonRes"), QStringLiteral("HeatingCircuitAirRes"), QStringLiteral("HeatingCircuitChiller")},
                QStringLiteral("HeatingUnit"));
    }

    void run()
    {
        models = db.table(QStringLiteral("PlantGeneratorModels"));
        airZoneHeat.clear();
        airZoneCool.clear();
        airUnitZones.clear();
        // cooling first: its absorption chillers ask the heating circuits for chillers for heat
        drivingHeat.clear();
        chillerCoverage.clear();
        chillerHeat = Months{};
        for (const auto& c : b.list(QStringLiteral("HeatingCircuitChiller")))
            for (const KernelObject* e : children(*c, "Emission"))
                for (const CoverageLink& l : e->coverage())
                    chillerCoverage[l.unit] += l.share;
        for (auto& m : coilDemand)
            m.clear();
        for (auto& m : coilCoverage)
            m.clear();
        for (const auto& [kind, s] : {std::pair{"HeatingCircuitAirNonRes", sHeating}, std::pair{"HeatingCircuitAirRes", sHeating},
                                      std::pair{"CoolingCircuitAir", sCooling}})
            if (b.schema().kind(QString::fromLatin1(kind)))
                for (const auto& c : b.list(QString::fromLatin1(kind)))
                    for (const KernelObject* e : children(*c, "Emission"))
                        for (const CoverageLink& l : e->coverage())
                            coilCoverage[std::size_t(s)][l.unit] += l.share;
        // the air circuits before the coils' circuits, which take their units' demand
        service(sCooling, {QStringLiteral("AirCoolingCircuit"), QStringLiteral("CoolingCircuit"), QStringLiteral("CoolingCircuit2"), QStringLiteral("CoolingCircuitAir")},
                QStringLiteral("CoolingUnit"));
        airUnits(sCooling);
        heatingPass();
        airUnits(sHeating);
        service(sDHW, {QStringLiteral("DHWCircuit")}, QStringLiteral("DHWUnit"));
        idleUnits();
        ventilation();
        airHandlingZones();
        lighting();
        totals(photovoltaics());
        counts();
        echoInputs(b);
        for (const auto& w : b.list(QStringLiteral("WindTurbine")))
            (void)w; // kept, not computed: no wind data
    }
};

} // namespace

namespace {

struct SlotTable {
    QHash<QString, QStringList> keys; // by kind
    QHash<QString, QString> inputs; // slot key -> attribute
};

const SlotTable& slotTable()
{
    static const SlotTable table = [] {
        SlotTable out;
        QFile f(wb::resourceFile(QStringLiteral("schema/kernel_component_results.json")));
        if (!f.open(QIODevice::ReadOnly))
            return out;
        const QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
        const QJsonObject all = root.value(QLatin1String("slots")).toObject();
        for (auto it = all.begin(); it != all.end(); ++it) {
            QStringList keys;
            for (const QJsonValue& v : it.value().toArray())
                keys << v.toString();
            out.keys.insert(it.key(), keys);
        }
        const QJsonObject inputs = root.value(QLatin1String("inputs")).toObject();
        for (auto it = inputs.begin(); it != inputs.end(); ++it)
            out.inputs.insert(it.key(), it.value().toString());
        return out;
    }();
    return table;
}

} // namespace

const QStringList& componentSlots(const QString& kind)
{
    static const QStringList none;
    const auto& byKind = slotTable().keys;
    const auto it = byKind.constFind(kind);
    return it == byKind.cend() ? none : *it;
}

QString componentSlotAttribute(const QString& key)
{
    return slotTable().inputs.value(key, key);
}

double primaryFactor(const KernelDatabase& db, const KernelBuilding& b, const QString& carrier)
{
    if (carrier.startsWith(QLatin1String("cogen_"))) {
        const KernelObject* g = b.tryObject(carrier.mid(6));
        return g ? primaryFactor(db, b, text(*g, QStringLiteral("Carrier"))) : 0.0;
    }
    if (carrier == kElectricity && !b.getBool(QStringLiteral("ElectricityFactor2016")))
        return kElectricityBefore2016;
    const KernelTable* t = db.table(QString::fromLatin1(KernelDatabase::kCarrierTable));
    const QVariantList* row = t ? t->find(QStringLiteral("strObjectID"), carrier) : nullptr;
    return row ? t->value(*row, QStringLiteral("fpNonRenewable")).toDouble() : 0.0;
}

double emissionFactor(const KernelDatabase& db, const KernelBuilding& b, const QString& carrier)
{
    if (carrier.startsWith(QLatin1String("cogen_"))) {
        const KernelObject* g = b.tryObject(carrier.mid(6));
        return g ? emissionFactor(db, b, text(*g, QStringLiteral("Carrier"))) : 0.0;
    }
    const KernelTable* t = db.table(QString::fromLatin1(KernelDatabase::kCarrierTable));
    const QVariantList* row = t ? t->find(QStringLiteral("strObjectID"), carrier) : nullptr;
    return row ? t->value(*row, QStringLiteral("fCO2")).toDouble() / 1000 : 0.0;
}

QString carrierName(const KernelDatabase& db, const KernelBuilding& b, const QString& carrier)
{
    QString c = carrier;
    // a CHP key names its generator; a chain of them ends after a few steps
    for (int depth = 0; c.startsWith(QLatin1String("cogen_")); ++depth) {
        const KernelObject* g = depth < 8 ? b.tryObject(c.mid(6)) : nullptr;
        if (!g)
            return {};
        c = text(*g, QStringLiteral("Carrier"));
    }
    const KernelTable* t = db.table(QString::fromLatin1(KernelDatabase::kCarrierTable));
    const QVariantList* row = t ? t->find(QStringLiteral("strObjectID"), c) : nullptr;
    return row ? t->value(*row, QStringLiteral("strName")).toString() : QString();
}

PlantHeat calculatePlant(KernelBuilding& building, const KernelDatabase& db, KernelEventSource& events, const KernelClimate& climate)
{
    Plant p(building, db, &events, climate);
    p.run();
    setPlantReportValues(building, &events, climate);
    return p.inside;
}

PlantHeat plantHeatInside(const KernelBuilding& building, const KernelClimate& climate)
{
    // the heating and hot-water circuits, on a scratch account; results written are overwritten later
    static const std::shared_ptr<const KernelDatabase> none = KernelDatabase::fromTables({});
    Plant p(const_cast<KernelBuilding&>(building), *none, nullptr, climate);
    p.heatingPass();
    p.service(sDHW, {QStringLiteral("DHWCircuit")}, QStringLiteral("DHWUnit"));
    return p.inside;
}

void calculateBuilding(KernelBuilding& building, const KernelDatabase& db, KernelEventSource& events, const KernelClimate& climate)
{
    bool pipesInside = false;
    for (const char* k : {"HeatingCircuit", "HeatingUnit", "DHWCircuit", "DHWUnit"})
        for (const auto& c : building.list(QString::fromLatin1(k)))
            for (const KernelObject* d : children(*c, "Distribution"))
                for (const KernelObject* p : children(*d, "Pipe"))
                    pipesInside = pipesInside || p->location().kind != 1;
    UncontrolledHeat& hook = uncontrolledHeat();
    const UncontrolledHeat before = hook;
    struct Restore {
        UncontrolledHeat& hook;
        UncontrolledHeat before;
        ~Restore() { hook = before; }
    } restore{hook, before};
    if (pipesInside && !before) {
        // one plant pass per balance step: a step asks each zone and month once, so a zone and month
        // asked again begin the next step (a key summed over the zones at every call made the
        // iteration grow with the zones squared)
        struct StepCache {
            std::set<std::pair<const KernelObject*, int>> asked;
            PlantHeat heat;
            bool valid = false;
        };
        auto cache = std::make_shared<StepCache>();
        hook = [cache, &climate](const KernelBuilding& b, const KernelObject& zone, int month) {
            if (!cache->valid || !cache->asked.insert({&zone, month}).second) {
                cache->heat = plantHeatInside(b, climate);
                cache->asked = {{&zone, month}};
                cache->valid = true;
            }
            const auto it = cache->heat.byZone.find(zone.name());
            return it == cache->heat.byZone.end() ? 0.0 : it->second[std::size_t(month)];
        };
    }
    calculateBalance(building, db, events, climate);
    calculatePlant(building, db, events, climate);
}

namespace {

// The inputs the fallbacks name, in the words of the plant's input pages.
struct InputTerm {
    const char* attr;
    const char* german;
};
constexpr InputTerm kInputTerms[] = {
    {"ApertureArea", "Aperturfläche"},
    {"AuxFlag", "Hilfsenergie der Übergabe"},
    {"AuxiliaryPower", "Hilfsleistung"},
    {"BackupH", "Zusatzheizung Heizung"},
    {"BackupW", "Zusatzheizung Trinkwarmwasser"},
    {"Carrier", "Energieträger"},
    {"CirculationSpread", "Temperaturspreizung der Zirkulation"},
    {"CoefficientH", "Kennwerte der Übergabestation"},
    {"ControllerPower", "Leistung der Regler"},
    {"CoolingDownFactor", "Ankühlfaktor"},
    {"CoolingDownFactorLimit", "Ankühlfaktoren"},
    {"CoolingPower", "Auslegungswerte der Pumpe"},
    {"Coverage", "Deckungsanteil"},
    {"DailyLossHeatUp", "Tageswärmeverlust im Aufheizbetrieb"},
    {"DesignPressureDifference", "Differenzdruck im Auslegungspunkt"},
    {"EER", "Kältezahl"},
    {"Efficiency", "Nutzungsgrad"},
    {"EtaDehumidification", "Nutzungsgrad der Entfeuchtung"},
    {"EtaL", "Teilnutzungsgrade"},
    {"Generators", "Erzeuger"},
    {"HeatGenerator", "Wärmeerzeuger"},
    {"HeaterPressureDrop", "Druckverlust des Wärmeerzeugers"},
    {"Humidification", "Befeuchtung"},
    {"Length", "Leitungslänge"},
    {"LineU", "Wärmedurchgangskoeffizient der Leitung"},
    {"MaxPipeLength", "größte Leitungslänge"},
    {"NetworkLosses", "Verluste des Verteilnetzes"},
    {"Performance", "Leistungszahlen"},
    {"Pipe", "Leitungen"},
    {"Power", "Leistung"},
    {"PowerControlFactor", "Korrekturfaktor der Leistungsregelung"},
    {"PreHeating", "Luftvorwärmung"},
    {"PumpPower", "Pumpenleistung"},
    {"RadiationFactor", "Faktor für Strahlungseinfluss"},
    {"SolarValue", "Kollektorertrag"},
    {"SpecificFanPower", "spezifische Ventilatorleistung"},
    {"StandbyLoss", "Bereitschaftsverlust"},
    {"StandbyPower", "Leistungsaufnahme bei Stillstand"},
    {"StorageKind", "Kältespeicher"},
    {"ThermalEfficiency", "thermischer Wirkungsgrad"},
};

} // namespace

QString fallbackInputName(const QString& attr)
{
    for (const InputTerm& t : kInputTerms)
        if (attr == QLatin1String(t.attr))
            return QString::fromUtf8(t.german);
    return attr;
}

QString plantObjectName(const KernelObject& o)
{
    return o.description().isEmpty() ? o.name() : o.description();
}

void warnFallback(KernelBuilding& building, KernelEventSource* events, const KernelObject& o, const QString& attr, const QString& what)
{
    building.setText(QStringLiteral("LossFree"), QStringLiteral("%1 (%2): %3").arg(plantObjectName(o), fallbackInputName(attr), what),
                     o.name() + QLatin1Char('/') + attr);
    // the origin and the detail name object and input; the message translation puts the user's names
    if (events)
        events->Warning(kWarning, 10, o.name(), what, attr);
}

QStringList lossFreeItems(const KernelBuilding& building, const KernelObject* of)
{
    QStringList out;
    const QString prefix = QStringLiteral("LossFree|");
    const auto within = [&](const QString& qualifier) {
        if (!of)
            return true;
        const KernelObject* o = building.tryObject(qualifier.section(QLatin1Char('/'), 0, 0));
        while (o && o != of)
            o = o->parent();
        return o == of;
    };
    for (auto it = building.results().cbegin(); it != building.results().cend(); ++it)
        if (it.key().startsWith(prefix) && it.value().computed && within(it.key().mid(prefix.size())))
            out << it.value().text;
    out.sort();
    return out;
}

QString lossFreeText(const QStringList& items)
{
    return items.isEmpty() ? QString() : QString::fromUtf8(kLossFreeHeading) + QLatin1Char('\n') + items.join(QLatin1Char('\n'));
}

} // namespace wb::kernel::calc
