// EnEV operations of the kernel: reference building, requirement figures, KfW levels, supplement
// and the simplified one-zone procedure.
#include "kernel18599/calc/KernelEnEV.h"

#include "kernel18599/calc/KernelPlant.h"
#include "kernel18599/model/KernelNavigator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace wb::kernel::calc {

namespace {

const QString kZone = QStringLiteral("Zone");
const QString kComponent = QStringLiteral("Component");
const QString kWindow = QStringLiteral("Window");

double num(const KernelObject& o, const char* attr)
{
    const QVariant v = o.get(QString::fromLatin1(attr));
    return v.isValid() ? v.toDouble() : 0.0;
}

bool given(const KernelObject& o, const char* attr)
{
    return o.isSet(QString::fromLatin1(attr));
}

// Copies the stored attributes of one object onto another of the same kind.
void copyValues(const KernelObject& from, KernelObject& to)
{
    const auto& attrs = from.kind().attributes;
    for (const auto& [index, value] : from.storedValues().items())
        if (index >= 0 && index < int(attrs.size()) && value.isValid())
            to.set(attrs[std::size_t(index)].name, value);
}

// Copies the children of an object (its lists in their order), depth first.
void copyChildren(const KernelObject& from, KernelObject& to)
{
    for (const QString& kind : from.listKinds())
        for (const auto& child : from.list(kind)) {
            KernelObject& c = to.create(kind, child->name(), child->description());
            copyValues(*child, c);
            for (const ZoneShare& s : child->zoneShares())
                c.setZoneShare(s.zone, s.share);
            copyChildren(*child, c);
        }
}

// Reference values of EnEV 2014 Annex 1 Table 1 (rows 1.1 to 1.6 and 1.7).
constexpr float kRefWall = 0.28F, kRefRoof = 0.20F, kRefGroundUnheated = 0.35F;
constexpr float kRefWindow = 1.3F, kRefRoofWindow = 1.4F, kRefG = 0.60F;
constexpr float kRefThermalBridge = 0.05F;
constexpr int kRefInfiltrationCategory = 1;
// hot-water demand (Wh/(m²·d)) up to which a zone the building supplies decentrally keeps a
// decentral system in the reference (EnEV 2014 Annex 2 No. 1.1.2)
constexpr double kDecentralHotWaterLimit = 200;

// Reference lighting of a non-residential zone (EnEV 2014 Annex 2 Table 1): direct/indirect lighting
// with rod fluorescent lamps and electronic ballast, the tabular method's reference lamp (factor
// 1.00); zones of usages 6 and 7 (retail) keep the building's lighting kind. The controls by the
// zone's usage (kernel table ReferenceLightingControl: presence detector, daylight-dependent control
// dimmed and not switching off), manual in the other usages.
constexpr int kRefLighting = 1; // direct/indirect
constexpr int kRefLamp = 0;     // rod fluorescent lamp

bool keepsItsLightingKind(const KernelObject& zone)
{
    const QString usage = zone.getText(QStringLiteral("UsageProfile"));
    return usage.startsWith(QLatin1String("n06_")) || usage.startsWith(QLatin1String("n07_"));
}

void applyReferenceLighting(KernelObject& zone, const KernelDatabase* db)
{
    const auto domains = KernelBuilding::LightingDomains(zone);
    if (domains.empty())
        return;
    const QString table = QStringLiteral("ReferenceLightingControl");
    const KernelTable* t = db ? db->table(table) : nullptr;
    if (!t)
        kernelFail(KernelStatus::UnknownObject, {table});
    const QString usage = zone.getText(QStringLiteral("UsageProfile"));
    int presence = 0, daylight = 0;
    for (const QVariantList& r : t->rows)
        if (const QString prefix = t->value(r, QStringLiteral("strUsage")).toString(); !prefix.isEmpty() && usage.startsWith(prefix)) {
            presence = t->value(r, QStringLiteral("intPresence")).toInt();
            daylight = t->value(r, QStringLiteral("intDaylight")).toInt();
            break;
        }
    const bool keep = keepsItsLightingKind(zone);
    for (KernelObject* d : domains) {
        if (!keep) {
            d->set(QStringLiteral("Lighting"), kRefLighting);
            d->set(QStringLiteral("Lamp"), kRefLamp);
            d->clear(QStringLiteral("PExtern"));
            d->set(QStringLiteral("PExternStandard"), true); // the tabular method's power
        }
        d->set(QStringLiteral("PraeCon"), presence);
        d->set(QStringLiteral("DaylightCon"), daylight);
    }
}

// The reference's air handling of a non-residential zone the building ventilates mechanically
// (EnEV 2014 Annex 2 Table 1, kernel table ReferenceAirHandling): of the building's kind, an exhaust
// system or a supply and exhaust system, with the Table's fan powers and heat recovery on the zone's
// air flow. Its fans run the profile's air-handling hours, all year when the zone's system is not
// switched off outside the use time. A zone without mechanical air gets none.
void applyReferenceAirHandling(const KernelObject& zone, KernelObject& rz, KernelBuilding& ref, const KernelDatabase* db)
{
    const double flow = num(zone, "MechanicalAirFlow");
    if (!(flow > 0)) {
        rz.clear(QStringLiteral("HeatRecovery"));
        return;
    }
    const QString table = QStringLiteral("ReferenceAirHandling");
    const QString system = QString::number(zone.getBool(QStringLiteral("ExhaustOnly")) ? 1 : 2);
    const KernelTable* t = db ? db->table(table) : nullptr;
    const QVariantList* row = t ? t->find(QStringLiteral("intSystem"), system) : nullptr;
    if (!row)
        kernelFail(KernelStatus::UnknownObject, {table, system});
    const auto v = [&](const char* column) { return t->value(*row, QString::fromLatin1(column)).toDouble(); };
    rz.set(QStringLiteral("HeatRecovery"), float(v("dblHeatRecovery")));
    KernelObject& unit = ref.create(QStringLiteral("AirHandlingUnitNonRes"), QStringLiteral("unitAC_ref_") + zone.name(),
                                    QStringLiteral("Lüftungsanlage Referenz ") + zone.description());
    unit.set(QStringLiteral("AirFlow"), float(flow));
    // kW/(m³/s) as W per m³/h
    unit.set(QStringLiteral("SpecificFanPower"), float((v("dblSfpSupply") + v("dblSfpExhaust")) / 3.6));
    const double hours = zone.getBool(QStringLiteral("AirExchange")) ? usageData(zone, *db).airHandlingHours : 8760.0;
    unit.set(QStringLiteral("OperatingHours"), float(hours));
}

// The reference values of a non-residential zone heated to 12 to < 19 °C (EnEV 2014 Annex 2 Table 1,
// second column; kernel table ReferenceUNonResidential): each row's value for zones of ≥ 19 °C to its
// value for these zones, the thermal-bridge surcharge among them. Null for a zone of another set
// point, a residential zone or without the kernel file.
using CoolColumn = std::function<float(float)>;
CoolColumn coolZoneColumn(const KernelObject& zone, bool residential, const KernelDatabase* db)
{
    if (residential || !db)
        return {};
    const double theta = usageData(zone, *db).thetaHeating;
    if (theta < 12 || theta >= 19)
        return {};
    const QString table = QStringLiteral("ReferenceUNonResidential");
    const KernelTable* t = db->table(table);
    if (!t)
        kernelFail(KernelStatus::UnknownObject, {table});
    return [t](float warm) {
        for (const QVariantList& r : t->rows)
            if (std::abs(t->value(r, QStringLiteral("dblWarm")).toDouble() - warm) < 1e-4)
                return float(t->value(r, QStringLiteral("dblCool")).toDouble());
        return warm; // a reference U entered for the construction
    };
}

} // namespace

float referenceU(const KernelObject& e)
{
    if (given(e, "ReferenceU"))
        return float(num(e, "ReferenceU"));
    const double tilt = num(e, "Tilt");
    if (e.kind().kind == kWindow)
        return tilt < 75 ? kRefRoofWindow : kRefWindow;
    if (int(num(e, "BoundaryKind")) != 0)
        return kRefGroundUnheated;
    return tilt <= 60 ? kRefRoof : kRefWall;
}

EnvelopeFigures envelopeFigures(const KernelBuilding& b)
{
    EnvelopeFigures f;
    for (const KernelObject* z : b.Zones()) {
        f.Ve += num(*z, "Volume");
        f.NGF += num(*z, "NetFloorArea");
        for (const KernelObject* c : KernelBuilding::Components(*z)) {
            const int boundary = int(num(*c, "BoundaryKind"));
            if (boundary == 3)
                continue; // to another zone of the building
            const double fx = boundary == 0 ? 1.0 : num(*c, "Fx");
            const double A = num(*c, "Area");
            double Aw = 0, HW = 0;
            for (const KernelObject* w : KernelBuilding::Windows(*c)) {
                const double aw = num(*w, "Area") * std::max(1.0, num(*w, "Count"));
                Aw += aw;
                HW += num(*w, "U") * aw;
            }
            f.A += A;
            f.HT += fx * (num(*c, "U") * std::max(0.0, A - Aw) + HW) + num(*c, "ThermalBridge") * A;
        }
    }
    f.AN = 0.32 * f.Ve;
    return f;
}

double htPrimeLimit(int buildingType, double AN)
{
    switch (buildingType) {
    case 0:
        return AN > 350 ? 0.50 : 0.40;
    case 1:
        return 0.45;
    default:
        return 0.65;
    }
}

int kfwLevel(double qp, double qpRef, double ht, double htRef, bool existing)
{
    if (qpRef <= 0 || htRef <= 0)
        return 0;
    static constexpr int kNew[] = {40, 55, 70};
    static constexpr int kExisting[] = {55, 70, 85, 100, 115};
    const auto reaches = [&](int level) {
        return qp <= level / 100.0 * qpRef + 1e-6 && ht <= (level + 15) / 100.0 * htRef + 1e-9;
    };
    if (existing) {
        for (int l : kExisting)
            if (reaches(l))
                return l;
    } else {
        for (int l : kNew)
            if (reaches(l))
                return l;
    }
    return 0;
}

void buildReferenceBuilding(const KernelBuilding& building, KernelBuilding& ref, const KernelDatabase* db)
{
    copyValues(building, ref);
    ref.set(QStringLiteral("Reference"), true);
    ref.set(QStringLiteral("CalculateHeatTransferToGroundDIN13370"),
            building.getBool(QStringLiteral("CalculateHeatTransferToGroundDIN13370")));
    // every zone first: an element may name a zone that comes after its own
    for (const KernelObject* z : building.Zones())
        ref.create(kZone, z->name(), z->description());
    for (const KernelObject* z : building.Zones()) {
        KernelObject& rz = ref.object(z->name());
        copyValues(*z, rz);
        copyChildren(*z, rz);
        // airtightness of category I (residential Annex 1 Table 1 row 3, non-residential Annex 2
        // Table 1 row 1.12): its standard n50, not the building's measured one
        rz.set(QStringLiteral("InfiltrationCategory"), kRefInfiltrationCategory);
        rz.clear(QStringLiteral("n50"));
        rz.clear(QStringLiteral("n50Standard"));
        // a residential reference ventilates by a demand-controlled exhaust system: no heat
        // recovery, and its air only takes the place of window air
        const bool residential = building.getBool(QStringLiteral("Residential")) || rz.getBool(QStringLiteral("Residential"));
        if (residential) {
            rz.clear(QStringLiteral("MechanicalAirFlow"));
            rz.clear(QStringLiteral("HeatRecovery"));
        } else {
            applyReferenceLighting(rz, db);
            applyReferenceAirHandling(*z, rz, ref, db);
        }
        const CoolColumn cool = coolZoneColumn(*z, residential, db);
        const auto column = [&cool](float warm) { return cool ? cool(warm) : warm; };
        for (KernelObject* c : KernelBuilding::Components(rz)) {
            c->set(QStringLiteral("U"), column(referenceU(*c)));
            c->set(QStringLiteral("ThermalBridge"), column(kRefThermalBridge));
            for (KernelObject* w : KernelBuilding::Windows(*c)) {
                w->set(QStringLiteral("U"), column(referenceU(*w)));
                w->set(QStringLiteral("g"), given(*w, "ReferenceG") ? float(num(*w, "ReferenceG")) : kRefG);
                // residential: no sun protection; non-residential: the building's own
                if (residential)
                    w->set(QStringLiteral("Fc"), 1.0F);
            }
        }
    }
    // the reference plant: condensing boiler (fuel oil) in the envelope, 55/45 °C, central hot water
    // by the boiler; loss figures as the plant counts them without standard values (README)
    KernelObject& circuit = ref.create(QStringLiteral("HeatingCircuit"), QStringLiteral("circH_ref"), QStringLiteral("Heizkreis Referenz"));
    circuit.set(QStringLiteral("DesignTemperaturesGiven"), true);
    circuit.set(QStringLiteral("DesignFlowTemperature"), 55.0F);
    circuit.set(QStringLiteral("DesignReturnTemperature"), 45.0F);
    KernelObject& emission = circuit.create(QStringLiteral("HeatEmission1"), QStringLiteral("emisH1_ref"),
                                            QStringLiteral("Übergabe Referenz: freie statische Heizflächen"));
    for (const char* a : {"EtaL", "EtaC", "EtaB", "Fhydr"})
        emission.set(QString::fromLatin1(a), 1.0F);
    circuit.create(QStringLiteral("HeatingDistribution"), QStringLiteral("distH_ref"), QStringLiteral("Verteilung Heizkreis Referenz"));
    KernelObject& unit = ref.create(QStringLiteral("HeatingUnit"), QStringLiteral("unitH_ref"), QStringLiteral("Erzeugungseinheit Heizung Referenz"));
    unit.set(QStringLiteral("DesignFlowTemperature"), 55.0F);
    unit.set(QStringLiteral("DesignReturnTemperature"), 45.0F);
    // the condensing boiler on its standard values: sized by the plant to the zones' heating load,
    // its efficiencies those the plant ships for condensing boilers at that power
    KernelObject& boiler = unit.create(QStringLiteral("HeatGenerator3"), QStringLiteral("hgen1_ref"),
                                       QStringLiteral("Brennwertkessel (verbessert), Heizöl EL, Referenz"));
    boiler.set(QStringLiteral("Carrier"), QStringLiteral("id_FuelOil"));
    boiler.set(QStringLiteral("FlowTemperature"), 55.0F);
    boiler.set(QStringLiteral("ReturnTemperature"), 45.0F);
    KernelObject& dhw = ref.create(QStringLiteral("DHWCircuit"), QStringLiteral("circDHW_ref"), QStringLiteral("Trinkwarmwasserkreis Referenz"));
    KernelObject& dhwEmission = dhw.create(QStringLiteral("DHWEmission"), QStringLiteral("emisDHW_ref"), QStringLiteral("Übergabe Trinkwarmwasser Referenz"));
    dhw.create(QStringLiteral("DHWDistribution"), QStringLiteral("distDHW_ref"), QStringLiteral("Verteilung Trinkwarmwasser Referenz"));
    KernelObject& dhwUnit = ref.create(QStringLiteral("DHWUnit"), QStringLiteral("unitDHW_ref"), QStringLiteral("Erzeugungseinheit Trinkwarmwasser Referenz"));
    KernelObject& dhwGenerator = dhwUnit.create(QStringLiteral("DHWGenerator1"), QStringLiteral("wgen1_ref"),
                                                  QStringLiteral("Trinkwarmwasser über den Brennwertkessel Referenz"));
    dhwGenerator.set(QStringLiteral("HeatGenerator"), QStringLiteral("hgen1_ref"));
    dhwGenerator.set(QStringLiteral("Carrier"), QStringLiteral("id_FuelOil")); // the boiler's

    // the plant serves every zone's whole demand
    for (const KernelObject* z : ref.Zones()) {
        emission.setZoneShare(z->name(), 1.0F);
        dhwEmission.setZoneShare(z->name(), 1.0F);
    }
}

void applyReferenceDecentralHotWater(const KernelBuilding& building, KernelBuilding& ref)
{
    // the zones a decentral hot-water circuit of the building serves
    std::set<QString> served;
    for (const auto& c : building.list(QStringLiteral("DHWCircuit"))) {
        bool decentral = false;
        for (const auto& d : c->list(QStringLiteral("DHWDistribution")))
            decentral = decentral || d->getBool(QStringLiteral("Decentral"));
        if (decentral)
            for (const auto& e : c->list(QStringLiteral("DHWEmission")))
                for (const ZoneShare& zs : e->zoneShares())
                    if (zs.share > 0)
                        served.insert(zs.zone);
    }
    std::vector<const KernelObject*> zones;
    for (const KernelObject* z : building.Zones()) {
        const bool residential = building.getBool(QStringLiteral("Residential")) || z->getBool(QStringLiteral("Residential"));
        const QVariant demand = z->effective(QStringLiteral("DHWDemand"));
        if (!residential && served.count(z->name()) && demand.isValid() && demand.toDouble() <= kDecentralHotWaterLimit)
            zones.push_back(z);
    }
    KernelObject* central = ref.tryObject(QStringLiteral("emisDHW_ref"));
    if (zones.empty() || !central)
        return;
    KernelObject& circuit = ref.create(QStringLiteral("DHWCircuit"), QStringLiteral("circDHW_ref_dec"),
                                         QStringLiteral("dezentraler Trinkwarmwasserkreis Referenz"));
    KernelObject& emission = circuit.create(QStringLiteral("DHWEmission"), QStringLiteral("emisDHW_ref_dec"),
                                            QStringLiteral("Übergabe dezentrales Trinkwarmwasser Referenz"));
    circuit.create(QStringLiteral("DHWDistribution"), QStringLiteral("distDHW_ref_dec"), QStringLiteral("dezentrale Verteilung Referenz"))
        .set(QStringLiteral("Decentral"), true);
    KernelObject& unit = ref.create(QStringLiteral("DHWUnit"), QStringLiteral("unitDHW_ref_dec"),
                                   QStringLiteral("dezentrale Trinkwarmwasserbereitung Referenz"));
    unit.create(QStringLiteral("DHWGenerator2"), QStringLiteral("wgen2_ref_dec"), QStringLiteral("elektrischer Durchlauferhitzer Referenz"))
        .set(QStringLiteral("Carrier"), QStringLiteral("id_Electrical"));
    for (const KernelObject* z : zones) {
        central->setZoneShare(z->name(), 0.0F);
        emission.setZoneShare(z->name(), 1.0F);
    }
    // two units: each circuit names its own
    ref.addCoverage(QStringLiteral("unitDHW_ref"), QStringLiteral("circDHW_ref"), 1.0F);
    ref.addCoverage(unit.name(), circuit.name(), 1.0F);
}

bool applySimplifiedProcedure(KernelBuilding& b)
{
    const auto zones = b.Zones();
    if (zones.size() != 1)
        return false;
    KernelObject& z = *zones.front();
    // the usages of the one-zone model and their profiles
    static const char* const kProfiles[] = {"n01_SingleOffice", "n01_SingleOffice", "n01_SingleOffice", "n08_Classroom",
                                            "n11_HotelRoom",    "n06_Retail",       "n22_3_HallLightWork", "n31_SportsHall"};
    const int usage = b.getInt(QStringLiteral("SimpleUsage"));
    if (usage < 0 || usage > 7)
        return false;
    z.set(QStringLiteral("UsageProfile"), QString::fromLatin1(kProfiles[usage]));
    z.set(QStringLiteral("UseUserProfile"), false);
    // hot water (Wh/(m²·d) on the zone's floor area, or the served area when given)
    const double area = num(b, "ServiceArea") > 0 ? num(b, "ServiceArea") : num(z, "NetFloorArea");
    double demand = 0;
    switch (usage) {
    case 2:
    case 6:
    case 7: // 1.5 kWh per seat, employee or user and day
        demand = area > 0 ? 1500.0 * num(b, "PersonCount") / area : 0;
        break;
    case 3:
        demand = b.getBool(QStringLiteral("Showers")) ? 250 : 85;
        break;
    case 4:
        demand = 250;
        break;
    default:
        break;
    }
    z.set(QStringLiteral("DHWDemand"), float(demand));
    return true;
}

void evaluateRequirements(KernelBuilding& b, KernelBuilding& ref)
{
    const EnvelopeFigures E = envelopeFigures(b), R = envelopeFigures(ref);
    const auto primary = [](const KernelBuilding& x) {
        const KernelEnergySummary& s = x.summary(QStringLiteral("PrimaryEnergy"));
        return s.isComputed() ? double(s.Total().Annual()) : 0.0;
    };
    const double qp = primary(b), qpRef = primary(ref);
    const bool residential = b.getBool(QStringLiteral("Residential"));
    const bool level2016 = b.getInt(QStringLiteral("EnEVLevel")) >= 1;
    const bool existing = b.getBool(QStringLiteral("ExistingBuilding"));
    const bool kfw = b.getBool(QStringLiteral("KfWCalculation"));
    const int type = b.getInt(QStringLiteral("BuildingType"));
    const bool simplified = b.getBool(QStringLiteral("SimplifiedProcedure"));

    double permittedNew = (level2016 && !kfw ? 0.75 : 1.0) * qpRef;
    if (simplified)
        permittedNew *= 0.9;
    const double permitted = kfw ? permittedNew : permittedNew * (existing ? 1.4 : 1.0);

    double limit = 0;
    if (residential) {
        limit = htPrimeLimit(type, E.AN);
        if (level2016 && !existing && type != 3 && !kfw && R.htPrime() > 0)
            limit = std::min(limit, R.htPrime());
        if (existing)
            limit *= 1.4;
    }
    const double ht = E.htPrime();
    const auto put = [](KernelBuilding& x, const EnvelopeFigures& f, double q) {
        x.setSingle(QStringLiteral("QpActual"), float(q));
        x.setSingle(QStringLiteral("HTActual"), float(f.HT));
        x.setSingle(QStringLiteral("MeanValueActual"), float(f.htPrime()), QStringLiteral("HT"));
        x.setSingle(QStringLiteral("EnvelopeArea"), float(f.A));
        x.setSingle(QStringLiteral("HeatedVolume"), float(f.Ve));
        const bool res = x.getBool(QStringLiteral("Residential"));
        x.setSingle(QStringLiteral("NetFloorArea"), float(res ? f.AN : f.NGF));
        x.setSingle(QStringLiteral("AreaResult"), float(f.AN), QStringLiteral("AN"));
        x.setSingle(QStringLiteral("AreaResult"), float(f.NGF), QStringLiteral("NGF"));
        x.setSingle(QStringLiteral("AreaResult"), float(f.Ve), QStringLiteral("Ve"));
        x.setSingle(QStringLiteral("AreaResult"), float(f.A), QStringLiteral("A"));
        x.setFlag(QStringLiteral("EnEVSet"), true);
    };
    put(b, E, qp);
    put(ref, R, qpRef);
    b.setSingle(QStringLiteral("QpReference"), float(qpRef));
    b.setSingle(QStringLiteral("QpPermitted"), float(permitted));
    b.setSingle(QStringLiteral("QpPermittedNew"), float(permittedNew));
    b.setSingle(QStringLiteral("MeanValuePermitted"), float(limit), QStringLiteral("HT"));
    b.setSingle(QStringLiteral("HTPermitted"), float(limit * E.A));
    b.setSingle(QStringLiteral("ShareUntightened"), 0.0F);
    const bool qpMet = qp <= permitted * (1 + 1e-6) + 1e-6;
    const bool htMet = residential ? ht <= limit + 1e-9 : b.single(QStringLiteral("MeanU"), QStringLiteral("Met")) > 0.5F;
    b.setInt(QStringLiteral("RequirementIndicator"), qpMet && htMet ? 1 : 0);
    b.setInt(QStringLiteral("KfWLevel"), kfwLevel(qp, qpRef, ht, R.htPrime(), existing));
}

double meanULimit(int row, bool warm, bool level2016)
{
    // EnEV 2014 Annex 2 Table 2: rows 1-4 for zones of ≥ 19 °C (until 2015 / from 2016) and of 12 to < 19 °C
    static constexpr double kWarm2014[] = {0.35, 1.9, 1.9, 3.1};
    static constexpr double kWarm2016[] = {0.28, 1.5, 1.5, 2.5};
    static constexpr double kCool[] = {0.50, 2.8, 3.0, 3.1};
    if (row < 1 || row > 4)
        return 0;
    return warm ? (level2016 ? kWarm2016 : kWarm2014)[row - 1] : kCool[row - 1];
}

bool evaluateMeanUValues(KernelBuilding& b, const KernelDatabase& db)
{
    std::array<double, 8> ua{}, area{};
    for (const KernelObject* z : b.Zones()) {
        const double theta = usageData(*z, db).thetaHeating;
        if (theta < 12)
            continue;
        const std::size_t group = theta >= 19 ? 0 : 4;
        for (const KernelObject* c : KernelBuilding::Components(*z)) {
            const int boundary = int(num(*c, "BoundaryKind"));
            if (boundary == 3)
                continue;
            const double fx = boundary == 0 ? 1.0 : num(*c, "Fx");
            double aw = 0;
            for (const KernelObject* w : KernelBuilding::Windows(*c)) {
                const double a = num(*w, "Area") * std::max(1.0, num(*w, "Count"));
                aw += a;
                const std::size_t row = num(*w, "Tilt") < 75 ? 3 : 1; // glass roofs and domes, else windows
                ua[group + row] += num(*w, "U") * a;
                area[group + row] += a;
            }
            const double ao = std::max(0.0, num(*c, "Area") - aw);
            ua[group] += fx * num(*c, "U") * ao;
            area[group] += ao;
        }
    }
    const bool level2016 = b.getInt(QStringLiteral("EnEVLevel")) >= 1;
    bool met = true;
    for (std::size_t i = 0; i < 8; ++i) {
        const double u = area[i] > 0 ? ua[i] / area[i] : 0;
        const double limit = meanULimit(int(i % 4) + 1, i < 4, level2016);
        const QString n = QString::number(i + 1);
        b.setSingle(QStringLiteral("MeanU"), float(u), QStringLiteral("U") + n);
        b.setSingle(QStringLiteral("MeanU"), float(area[i]), QStringLiteral("A") + n);
        b.setSingle(QStringLiteral("MeanU"), float(limit), QStringLiteral("Max") + n);
        if (area[i] > 0 && u > limit + 1e-9)
            met = false;
    }
    b.setSingle(QStringLiteral("MeanU"), met ? 1.0F : 0.0F, QStringLiteral("Met"));
    return met;
}

// ---- the chains' operations

void UpdateReferences(ICalculationEngine& engine, KernelBuilding&)
{
    const auto db = engine.Database();
    const QString table = QStringLiteral("P10Table4_UserProfile");
    if (!db || !db->table(table))
        kernelFail(KernelStatus::UnknownObject, {table, QStringLiteral("Tabelle")});
}

void ConnectGroundCalculation(IDIN13370ForKernel& ground, ICalculationEngine& engine)
{
    ground.Attach(engine);
}

void CalculateHeatTransferToGroundDIN13370(IDIN13370ForKernel& ground, KernelBuilding& building, bool enev)
{
    if (enev)
        ground.CalculateHeatTransferToGroundDIN13370(building);
}

namespace {

std::unique_ptr<KernelBuilding> enevByLevel(IKernelEnEV13& enev, ICalculationEngine& engine, KernelBuilding& b, int level, bool kfw)
{
    b.set(QStringLiteral("EnEVLevel"), level);
    b.set(QStringLiteral("KfWCalculation"), kfw);
    b.set(QStringLiteral("ElectricityFactor2016"), level >= 1);
    auto ref = engine.CreateBuilding(b.name() + QStringLiteral("_Referenz"), QStringLiteral("Referenzgebäude"));
    enev.CalculateEnEV(b, *ref);
    return ref;
}

int supplementByLevel(ISupplement2Calculator& supplement, KernelBuilding& b, int level)
{
    if (b.getInt(QStringLiteral("EnEVLevel")) != level)
        kernelFail(KernelStatus::RefusedValue, {b.name(), QStringLiteral("EnEVLevel"), QString::number(b.getInt(QStringLiteral("EnEVLevel")))});
    supplement.Calculate(b);
    return 0;
}

} // namespace

std::unique_ptr<KernelBuilding> CalculateEnEV2014(IKernelEnEV13& enev, ICalculationEngine& engine, KernelBuilding& b)
{
    return enevByLevel(enev, engine, b, 0, false);
}

std::unique_ptr<KernelBuilding> CalculateEnEV2016(IKernelEnEV13& enev, ICalculationEngine& engine, KernelBuilding& b)
{
    return enevByLevel(enev, engine, b, 1, false);
}

std::unique_ptr<KernelBuilding> CalculateKfW2014(IKernelEnEV13& enev, ICalculationEngine& engine, KernelBuilding& b)
{
    return enevByLevel(enev, engine, b, 0, true);
}

std::unique_ptr<KernelBuilding> CalculateKfW2016(IKernelEnEV13& enev, ICalculationEngine& engine, KernelBuilding& b)
{
    return enevByLevel(enev, engine, b, 1, true);
}

int Supplement2014(ISupplement2Calculator& supplement, KernelBuilding& b)
{
    return supplementByLevel(supplement, b, 0);
}

int Supplement2016(ISupplement2Calculator& supplement, KernelBuilding& b)
{
    return supplementByLevel(supplement, b, 1);
}

void installEnEVCalculation()
{
    KernelCalculators& k = kernelCalculators();
    k.enev = [](ICalculationEngine& e, KernelBuilding& b, KernelBuilding& ref) {
        const bool simplified = b.getBool(QStringLiteral("SimplifiedProcedure"));
        const bool done = simplified && applySimplifiedProcedure(b);
        buildReferenceBuilding(b, ref, e.Database().get());
        e.Calculate(b);
        applyReferenceDecentralHotWater(b, ref); // by the building's calculated hot-water demand
        e.Calculate(ref);
        evaluateMeanUValues(b, *e.Database());
        evaluateRequirements(b, ref);
        b.setFlag(QStringLiteral("SimplifiedDone"), done);
    };
    k.supplement = [](ICalculationEngine&, KernelBuilding& b) {
        // the supplement's figures are those of the EnEV evaluation; it marks the building as done
        if (!b.result(QStringLiteral("QpActual")).computed)
            kernelFail(KernelStatus::NotComputed, {b.name(), QStringLiteral("QpActual")});
        b.setFlag(QStringLiteral("SupplementDone"), true);
    };
}

} // namespace wb::kernel::calc
