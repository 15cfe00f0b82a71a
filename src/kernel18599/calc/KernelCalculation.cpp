#include "kernel18599/calc/KernelCalculation.h"

#include "kernel18599/calc/KernelPlant.h"

#include "kernel18599/model/KernelInterfaces.h"
#include "kernel18599/model/KernelNavigator.h"
#include "kernel18599/model/KernelStatus.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <mutex>

namespace wb::kernel::calc {

// ---- climate

float KernelClimate::irradiance(int kernelOrientation, int month0, double tilt) const
{
    if (kernelOrientation < 0 || kernelOrientation > 8)
        return 0.0F; // 9 "keine"
    const int o = kernelOrientation == 0 || tilt <= 0.0 ? 9 : wb::project::ConvertAusrichtung(kernelOrientation);
    return wb::project::GetStrahlungsangebot(klima, o, month0 + 1, o == 9 ? 0.0 : tilt);
}

namespace {

const char* kPotsdam = "P10_ReferenceClimatePotsdam";

int column(const KernelTable& t, const char* name)
{
    const int c = t.column(QString::fromLatin1(name));
    if (c < 0)
        kernelFail(KernelStatus::FileUnreadable, {t.name, QStringLiteral("Spalte %1 fehlt").arg(QString::fromLatin1(name))});
    return c;
}

} // namespace

KernelClimate climateByName(const KernelDatabase& db, const QString& name)
{
    const KernelTable* rad = db.table(name);
    const KernelTable* temp = db.table(name + QStringLiteral("Temperature"));
    if (!rad || !temp)
        kernelFail(KernelStatus::UnknownObject, {name, QStringLiteral("Klima")});
    KernelClimate c;
    c.name = name;
    const int tm = column(*temp, "Monat"), tt = column(*temp, "Temperatur");
    for (const QVariantList& r : temp->rows) {
        const int m = r.value(tm).toInt();
        if (m >= 1 && m <= 12)
            c.klima.Temperatur[std::size_t(m - 1)] = r.value(tt).toFloat();
    }
    const int ra = column(*rad, "Ausrichtung"), rn = column(*rad, "Neigung"), rm = column(*rad, "Monat"),
              rs = column(*rad, "Strahlung");
    static const std::map<int, int> tiltIndex = {{30, 0}, {45, 1}, {60, 2}, {90, 3}};
    for (const QVariantList& r : rad->rows) {
        const int a = r.value(ra).toInt(), n = r.value(rn).toInt(), m = r.value(rm).toInt();
        if (m < 1 || m > 12)
            continue;
        int row = -1; // 0: horizontal, then S, SO, SW, O, W, NW, NO, N at 30, 45, 60, 90 degrees
        if (a == 0)
            row = 0;
        else if (a >= 1 && a <= 8 && tiltIndex.count(n))
            row = 1 + (a - 1) * 4 + tiltIndex.at(n);
        if (row >= 0)
            c.klima.Strahlung[std::size_t(row)][std::size_t(m - 1)] = r.value(rs).toInt();
    }
    c.klima.Name = name;
    return c;
}

KernelClimate referenceClimate(const KernelDatabase& db)
{
    return climateByName(db, QString::fromLatin1(kPotsdam));
}

void setClimateZone(KernelBuilding& building, const ClimateZoneRows& zone)
{
    for (int m = 0; m < 12; ++m) {
        building.setMonthValue(QStringLiteral("ClimateTemperature"), m, zone.temperatures[std::size_t(m)]);
        for (int r = 0; r < 33; ++r)
            building.setMonthValue(QStringLiteral("ClimateIrradiance%1").arg(r), m, zone.irradiance[std::size_t(r)][std::size_t(m)]);
    }
    building.set(QStringLiteral("ClimateName"), zone.name);
    building.set(QStringLiteral("ClimateZone"), 1);
    building.set(QStringLiteral("ApplyReferenceClimate"), false);
}

KernelClimate buildingClimate(const KernelDatabase& db, const KernelBuilding& building)
{
    const QString name = building.getText(QStringLiteral("ClimateName"));
    if (name.isEmpty() || building.getBool(QStringLiteral("ApplyReferenceClimate")))
        return referenceClimate(db);
    if (building.getInt(QStringLiteral("ClimateZone")) != 1 || !building.hasMonthValues(QStringLiteral("ClimateTemperature")))
        return climateByName(db, name);
    KernelClimate c;
    c.name = name;
    c.klima.Name = name;
    const std::array<float, 12> t = building.monthValues(QStringLiteral("ClimateTemperature"));
    for (int m = 0; m < 12; ++m)
        c.klima.Temperatur[std::size_t(m)] = t[std::size_t(m)];
    for (int r = 0; r < 33; ++r) {
        const std::array<float, 12> row = building.monthValues(QStringLiteral("ClimateIrradiance%1").arg(r));
        for (int m = 0; m < 12; ++m) // the record's unsigned 16-bit values
            c.klima.Strahlung[std::size_t(r)][std::size_t(m)] = int(std::clamp(std::lround(row[std::size_t(m)]), 0L, 65535L));
    }
    return c;
}

// ---- usage data

UsageData usageData(const KernelObject& zone, const KernelDatabase& db)
{
    UsageData u;
    const QString key = zone.getText(QStringLiteral("UsageProfile"));
    u.residential = zone.getBool(QStringLiteral("Residential")) || key.startsWith(QLatin1Char('w'));
    const KernelTable* t = db.table(QStringLiteral("P10Table4_UserProfile"));
    const QVariantList* row = t ? t->find(QStringLiteral("strObjectID"), key) : nullptr;
    const bool own = zone.getBool(QStringLiteral("UseUserProfile"));
    if (!row && !own && !key.isEmpty())
        throw KernelError(KernelStatus::UnknownObject,
                          QStringLiteral("Zone %1: Das Nutzungsprofil \"%2\" ist nicht vorhanden.").arg(zone.name(), key));
    // a value of the zone's own profile, else the table's, else the default
    const auto value = [&](const char* field, double fallback) {
        const QString f = QString::fromLatin1(field);
        if (own && zone.isSet(f))
            return double(zone.getFloat(f));
        if (row) {
            bool ok = false;
            const double v = t->value(*row, f).toString().toDouble(&ok);
            if (ok)
                return v;
        }
        return fallback;
    };
    u.thetaHeating = value("UPTempHSoll", 20);
    u.thetaCooling = value("UPTempCSoll", 25);
    u.deltaThetaReduced = value("UPDeltaTempNA", 0);
    u.annualDays = u.residential ? 365 : value("UPAnnualOpDays", 365);
    u.hoursDay = value("UPAnnualOpHoursDay", u.annualDays * 24) / std::max(1.0, u.annualDays);
    u.qPersons = value("UPQip", 0);
    u.qEquipment = value("UPQifac", 0);
    // a residential profile states its internal heat as one total of persons and equipment (kernel
    // table P10_ResidentialInternalGains); it is counted with the persons' share
    if (u.residential && u.qPersons == 0 && u.qEquipment == 0)
        if (const KernelTable* g = db.table(QStringLiteral("P10_ResidentialInternalGains")))
            if (const QVariantList* r = g->find(QStringLiteral("strObjectID"), key))
                u.qPersons = g->value(*r, QStringLiteral("dblInternalGains")).toDouble();
    u.minOutsideAir = value("UPVa", 0);
    // a residential profile states its outside air as an air change rate (kernel table
    // P10_ResidentialAirChange), taken where the profile gives no rate per floor area
    if (u.residential && !(u.minOutsideAir > 0))
        if (const KernelTable* a = db.table(QStringLiteral("P10_ResidentialAirChange")))
            if (const QVariantList* r = a->find(QStringLiteral("strObjectID"), key))
                u.airChange = a->value(*r, QStringLiteral("dblAirChange")).toDouble();
    // a clock time of the table ("05:00:00") or the zone's hour as a number
    const auto hour = [&](const char* zoneField, const char* tableField) {
        const QString f = QString::fromLatin1(zoneField);
        if (own && zone.isSet(f))
            return double(zone.getFloat(f));
        if (row) {
            const QString text = t->value(*row, QString::fromLatin1(tableField)).toString();
            const QStringList hm = text.split(QLatin1Char(':'));
            bool ok = false;
            const double h = hm.value(0).toDouble(&ok);
            if (ok && !text.isEmpty())
                return h + hm.value(1).toDouble() / 60;
        }
        return -1.0;
    };
    const double begin = hour("UPBeginNutz", "UPBeginH"), end = hour("UPEndNutz", "UPEndH");
    if (begin >= 0 && end > begin && end <= 24)
        u.heatingHours = end - begin;
    // a residential profile states its daily heating operation in hours (kernel table
    // P10_ResidentialHeatingHours), the rest of the day is reduced operation
    if (u.residential && !(begin >= 0 && end > begin))
        if (const KernelTable* h = db.table(QStringLiteral("P10_ResidentialHeatingHours")))
            if (const QVariantList* r = h->find(QStringLiteral("strObjectID"), key))
                u.heatingHours = std::clamp(h->value(*r, QStringLiteral("dblHeatingHours")).toDouble(), 0.0, 24.0);
    // residential use lasts all day
    if (const double from = hour("UPBeginNutz", "UPBeginNutz"), to = hour("UPEndNutz", "UPEndNutz"); u.residential)
        u.usageHours = 24;
    else if (from >= 0 && to > from && to <= 24)
        u.usageHours = to - from;
    else
        u.usageHours = u.hoursDay;
    u.airHandlingHours = u.hoursDay * u.annualDays;
    if (!own && row) {
        const double from = hour("UPBeginNutz", "UPBeginV"), to = hour("UPEndNutz", "UPEndV");
        const double days = value("UPAnnualOpDaysHVC", u.annualDays);
        if (from >= 0 && to > from && to <= 24)
            u.airHandlingHours = (to - from) * days;
    }
    u.lightHoursDay = value("UPAnnualOpHoursDay", 0);
    u.lightHoursNight = value("UPAnnualOpHoursNight", 0);
    u.illuminance = value("UPEm", 0);
    u.absence = std::clamp(value("UPCam", 0), 0.0, 1.0);
    u.operatingFactor = value("UPFtn", 1);
    u.workingPlane = value("UPHNe", 0.8);
    u.roomIndex = value("UPk", -1);
    u.kA = value("UPKa", 1);
    return u;
}

// ---- standard values of the kernel file

StandardValues StandardValues::of(const KernelDatabase& db)
{
    StandardValues s;
    // the rows of a table by its columns; a file without the table gives none
    const auto rows = [&db](const char* table, std::initializer_list<const char*> names, const auto& take) {
        const KernelTable* t = db.table(QString::fromLatin1(table));
        if (!t)
            return;
        std::vector<int> cols;
        for (const char* n : names)
            cols.push_back(column(*t, n));
        for (const QVariantList& r : t->rows) {
            std::vector<QVariant> v;
            for (int c : cols)
                v.push_back(r.value(c));
            take(v);
        }
    };
    rows("P2_ConstructionClass", {"intClass", "dblCwirk"},
         [&s](const std::vector<QVariant>& v) { s.cwirkByClass[v[0].toInt()] = v[1].toDouble(); });
    rows("P4_SpecificPower", {"intLighting", "dblRoomIndex", "dblPjlx"},
         [&s](const std::vector<QVariant>& v) { s.pjlx[v[0].toInt()].emplace_back(v[1].toDouble(), v[2].toDouble()); });
    for (auto& [kind, points] : s.pjlx)
        std::sort(points.begin(), points.end());
    rows("P4_LampFactor", {"intLamp", "dblFactor"},
         [&s](const std::vector<QVariant>& v) { s.lampFactor[v[0].toInt()] = v[1].toDouble(); });
    rows("P2_InfiltrationCategory", {"intCategory", "dblN50", "dblN50Mechanical", "dblQ50", "dblQ50Mechanical"},
         [&s](const std::vector<QVariant>& v) {
             s.infiltration[v[0].toInt()] = {v[1].toDouble(), v[2].toDouble(), v[3].toDouble(), v[4].toDouble()};
         });
    rows("P10_UsageDHWProfile", {"strObjectID", "strDHWProfile"},
         [&s](const std::vector<QVariant>& v) { s.usageDHW[v[0].toString()] = v[1].toString(); });
    if (const KernelTable* t = db.table(QStringLiteral("P10Table6_Approximate_DHW_Demand")); t && t->column(QStringLiteral("dblDemand")) >= 0)
        rows("P10Table6_Approximate_DHW_Demand", {"strObjectID", "dblDemand"}, [&s](const std::vector<QVariant>& v) {
            bool ok = false;
            const double q = v[1].toDouble(&ok);
            if (ok && !v[1].isNull())
                s.dhwDemand[v[0].toString()] = q;
        });
    return s;
}

double StandardValues::cwirk(int constructionClass) const
{
    const auto it = cwirkByClass.find(constructionClass);
    return it == cwirkByClass.end() ? -1 : it->second;
}

double StandardValues::specificPower(int lighting, double k) const
{
    const auto it = pjlx.find(lighting);
    if (it == pjlx.end() || it->second.empty())
        return -1;
    const auto& p = it->second;
    if (k <= p.front().first)
        return p.front().second;
    for (std::size_t i = 1; i < p.size(); ++i)
        if (k <= p[i].first)
            return p[i - 1].second + (k - p[i - 1].first) / (p[i].first - p[i - 1].first) * (p[i].second - p[i - 1].second);
    return p.back().second;
}

double StandardValues::lamp(int code) const
{
    const auto it = lampFactor.find(code);
    return it == lampFactor.end() ? -1 : it->second;
}

double residentialHotWater(double floorAreaPerDwelling)
{
    return std::max(16.5 - 0.05 * floorAreaPerDwelling, 8.5) * 1000 / 365;
}

// ---- balance

namespace {

constexpr double kAirHeat = 0.34; // Wh/(m³·K)
constexpr double kRadiation = 10; // K, outside air to sky
constexpr double kCwirkLight = 50; // Wh/(m²·K)
const QStringList kDayTypes = {QStringLiteral("Usage"), QStringLiteral("NonUsage")};

// Attribute indices by call site: each reading site keeps the index of the kind it read last, valid
// within one calculation (its generation; the calculation's thread only).
struct AttrSlot {
    unsigned generation = 0;
    const KindDef* kind = nullptr;
    int index = -1;
};
thread_local unsigned attrGeneration = 0; // 0: outside a calculation, names are looked up each time
thread_local unsigned attrGenerations = 0;

struct ScopedAttrIndex {
    unsigned previous = attrGeneration;
    ScopedAttrIndex() { attrGeneration = ++attrGenerations == 0 ? ++attrGenerations : attrGenerations; }
    ~ScopedAttrIndex() { attrGeneration = previous; }
    ScopedAttrIndex(const ScopedAttrIndex&) = delete;
    ScopedAttrIndex& operator=(const ScopedAttrIndex&) = delete;
};

double number(const QVariant& v, double fallback)
{
    switch (v.typeId()) { // the stored kinds without a conversion
    case QMetaType::Float:
        return double(*static_cast<const float*>(v.constData()));
    case QMetaType::Double:
        return *static_cast<const double*>(v.constData());
    case QMetaType::Int:
        return double(*static_cast<const int*>(v.constData()));
    case QMetaType::Bool:
        return *static_cast<const bool*>(v.constData()) ? 1.0 : 0.0;
    default:
        break;
    }
    return v.isValid() ? v.toDouble() : fallback;
}

double attrOf(const KernelObject& o, AttrSlot& slot, const char* name, double fallback)
{
    try {
        if (!attrGeneration)
            return number(o.effective(QString::fromLatin1(name)), fallback);
        const KindDef& kind = o.kind();
        if (slot.generation != attrGeneration || slot.kind != &kind) {
            const AttrDef* a = kind.attribute(QString::fromLatin1(name));
            slot = {attrGeneration, &kind, a ? int(a - kind.attributes.data()) : -1};
        }
        if (slot.index < 0)
            return fallback;
        // the common cases read in place: a stored value, or the standard of a plain attribute of an
        // object without a type; switches, derived values and types go through effective()
        const AttrDef& a = kind.attributes[std::size_t(slot.index)];
        if (a.standardSwitch.isEmpty()) {
            if (const QVariant& stored = o.storedValues().at(slot.index); stored.isValid())
                return number(stored, fallback);
            if (!a.derived && !o.type())
                return number(a.standard, fallback);
        }
        return number(o.effective(slot.index), fallback);
    } catch (const KernelError&) {
        return fallback;
    }
}
// each use is its own call site with its own slot
#define attr(o, name, fallback) \
    ([&]() -> double { \
        thread_local AttrSlot slot; \
        return attrOf((o), slot, name, (fallback)); \
    }())

// Utilisation factor for the ratio gamma and the parameter a.
double eta(double gamma, double a)
{
    if (gamma <= 0)
        return 1.0;
    if (std::fabs(gamma - 1.0) < 1e-9)
        return a / (a + 1.0);
    if (gamma > 1e6) // the limit 1/γ, before γ^a overflows
        return 1.0 / gamma;
    const double ga = std::pow(gamma, a);
    return (1.0 - ga) / (1.0 - ga * gamma);
}

// The zone results of one day type and month, by role.
enum BalanceRole { rInsideTemperature, rQTSink, rQTSource, rQTSinkCooling, rQTSourceCooling, rQVSink, rQVSource, rQVSinkCooling, rQVSourceCooling, rQS, rQSOpaqueSource, rQSOpaqueSink, rQIPersons, rQIEquipment, rQIEquipmentSink, rQIGoodsSink, rQIGoodsSource, rQILighting, rHVInfiltration, rHVWindow, rHVMechanical, rTau, rEtaHeating, rEtaCooling, rStoredHeat, rQsink, rQsource, rGamma, rQhb, rQcb, rHeatingHours, rDays, rQsinkCooling, rQsourceCooling, rGammaCooling, rQISink, rQISource, rQSSink, rQSSource, rQCSink, rQISinkCooling, rQISourceCooling, rQSSinkCooling, rQSSourceCooling, rQCSinkCooling, rNInfiltration, rNWindow, rNMechanical, rHVTotal, kRoleCount };
constexpr const char* kRoleNames[] = {"InsideTemperature", "QTSink", "QTSource", "QTSinkCooling", "QTSourceCooling", "QVSink", "QVSource", "QVSinkCooling", "QVSourceCooling", "QS", "QSOpaqueSource", "QSOpaqueSink", "QIPersons", "QIEquipment", "QIEquipmentSink", "QIGoodsSink", "QIGoodsSource", "QILighting", "HVInfiltration", "HVWindow", "HVMechanical", "Tau", "EtaHeating", "EtaCooling", "StoredHeat", "Qsink", "Qsource", "Gamma", "Qhb", "Qcb", "HeatingHours", "Days", "QsinkCooling", "QsourceCooling", "GammaCooling", "QISink", "QISource", "QSSink", "QSSource", "QCSink", "QISinkCooling", "QISourceCooling", "QSSinkCooling", "QSSourceCooling", "QCSinkCooling", "NInfiltration", "NWindow", "NMechanical", "HVTotal"};

const std::array<QString, kRoleCount>& roleNames()
{
    static const std::array<QString, kRoleCount> names = [] {
        std::array<QString, kRoleCount> n;
        for (int i = 0; i < kRoleCount; ++i)
            n[std::size_t(i)] = QString::fromLatin1(kRoleNames[i]);
        return n;
    }();
    return names;
}

struct Heat {
    double sink = 0, source = 0;
    void add(double q)
    {
        if (q >= 0)
            sink += q;
        else
            source -= q;
    }
};

// An element's solar term: gain in kWh/d per W/m² of irradiance, opaque radiation loss in kWh/d.
struct Solar {
    double gain = 0, loss = 0;
    int orientation = 9;
    double tilt = 90;
};

// The months' irradiance by orientation and tilt, read once per calculation.
struct IrradianceCache {
    std::vector<std::pair<std::pair<int, double>, std::array<double, 12>>> rows;
    const std::array<double, 12>& of(const KernelClimate& climate, int orientation, double tilt)
    {
        for (const auto& [key, months] : rows)
            if (key.first == orientation && key.second == tilt)
                return months;
        std::array<double, 12> months{};
        for (int m = 0; m < 12; ++m)
            months[std::size_t(m)] = climate.irradiance(orientation, m, tilt);
        rows.push_back({{orientation, tilt}, months});
        return rows.back().second;
    }
};

// What a calculation reads once for all its zones and steps.
struct PassCache {
    IrradianceCache irradiance;
    StandardValues standards;
    const KindDef* componentKind = nullptr;
    const KindDef* windowKind = nullptr;
    const KindDef* dhwKind = nullptr;
    std::map<QString, UsageData> usage; // by profile, for zones without their own values
    const UsageData& usageOf(const KernelObject& zone, const KernelDatabase& db)
    {
        const QString key = zone.getText(QStringLiteral("UsageProfile"));
        if (zone.getBool(QStringLiteral("UseUserProfile")) || zone.getBool(QStringLiteral("Residential")))
            return own.emplace_back(usageData(zone, db));
        const auto it = usage.find(key);
        return it != usage.end() ? it->second : usage.emplace(key, usageData(zone, db)).first->second;
    }
    std::deque<UsageData> own;
    // the air volume of the building's zones (m³)
    double volume = -1;
    double buildingVolume(const KernelBuilding& b)
    {
        if (volume < 0) {
            volume = 0;
            for (const auto& z : b.list(QStringLiteral("Zone")))
                volume += attr(*z, "NetVolume", attr(*z, "Volume", 0) * 0.8);
        }
        return volume;
    }
};

struct ZoneTerms {
    double HTD = 0, HTiu = 0, HTS = 0, HTiz = 0; // W/K
    double HTDgains = 0;                          // ΔU_WB·A part of HTD
    std::vector<std::pair<double, double>> fxTerms; // (H, Fx) of unheated and ground
    std::vector<std::pair<double, double>> zoneTerms; // (H, θ other zone)
    std::vector<Solar> windows, opaque;
    std::vector<std::pair<double, double>> ground; // (H_g, H_pe) of floors after DIN EN ISO 13370
};

// Ground floor after DIN EN ISO 13370 (slab on ground, or the floor of a heated basement at depth z):
// d_t = w + λ·R with R = 1/U of the floor construction, U_0 = 2λ/(π·B' + d_t')·ln(π·B'/d_t' + 1) for
// d_t' < B', else λ/(0.457·B' + d_t'), d_t' = d_t + z/2; periodic H_pe = 0.37·P·λ·ln(δ/d_t + 1).
constexpr double kGroundLambda = 2.0; // W/(m·K), clay or silt
constexpr double kGroundDelta = 3.2;  // m, periodic penetration depth for λ 2.0
constexpr double kWallThickness = 0.3; // m
std::pair<double, double> groundTerms(double A, double U, double B, double z, double P)
{
    const double dt = kWallThickness + kGroundLambda / std::max(U, 1e-3);
    const double d = dt + z / 2;
    const double U0 = d < B ? 2 * kGroundLambda / (M_PI * B + d) * std::log(M_PI * B / d + 1) : kGroundLambda / (0.457 * B + d);
    return {A * U0, 0.37 * P * kGroundLambda * std::log(kGroundDelta / dt + 1)};
}

// Daylight of a side-lit area: the daylight factor is taken as 15 % of the façade's window share
// (D in per cent), the outside illuminance on usage hours as spread evenly up to 20 000 lx; the
// daylight supply C_TL,Vers is the share of those hours in which D·E_a reaches Ē_m.
constexpr double kDaylightPerWindowShare = 15;  // % daylight factor per unit window share
constexpr double kOutsideIlluminanceMax = 20000; // lx

double daylightSupply(double windowShare, double illuminance)
{
    const double D = kDaylightPerWindowShare * std::clamp(windowShare, 0.0, 1.0) / 100;
    if (D <= 0 || illuminance <= 0)
        return 0;
    return std::clamp(1 - illuminance / (D * kOutsideIlluminanceMax), 0.0, 1.0);
}

// The lighting of the zone's domains (kWh in the year) and every domain's results. A domain
// without an entered power is a warning and counts nothing.
// The evaluation power of a domain by the tabular method: p = p_j,lx(k, lighting kind)·Ē_m·k_A·k_lamp;
// the input it lacks (empty when none), -1 as the power then.
std::pair<double, const char*> tabularPower(const KernelObject& d, const UsageData& u, const StandardValues& s)
{
    const double pj = s.specificPower(int(attr(d, "Lighting", 0)), u.roomIndex);
    if (pj < 0)
        return {-1, "Lighting"};
    const double lamp = s.lamp(int(attr(d, "Lamp", 0)));
    if (lamp < 0)
        return {-1, "Lamp"};
    if (u.illuminance <= 0)
        return {-1, "UPEm"};
    if (u.roomIndex <= 0)
        return {-1, "UPk"};
    return {pj * u.illuminance * u.kA * lamp, ""};
}

double lightingOfZone(KernelObject& z, const UsageData& u, const StandardValues& standards, KernelEventSource& events)
{
    double annual = 0;
    for (const auto& dp : z.list(QStringLiteral("LightingDomain"))) {
        KernelObject& d = *dp;
        const double count = attr(d, "Count", 1), area = attr(d, "Area", 0) * count;
        // the entered power, else the tabular method's
        double p = attr(d, "PExternStandard", 1) != 0 ? -1 : attr(d, "PExtern", -1);
        if (p < 0) {
            const auto [tabular, lacking] = tabularPower(d, u, standards);
            if (tabular < 0) {
                events.Warning(QStringLiteral("P1_Calculator_Warning"), 10, d.name(),
                               QStringLiteral("Beleuchtungsbereich %1 hat keine Bewertungsleistung").arg(d.name()),
                               QString::fromLatin1(lacking));
                continue;
            }
            p = tabular;
            d.setDerived(QStringLiteral("PExtern"), float(p));
        }
        // daylight area: entered, else the depth 2.5·(h_St − max(h_Br, h_Ne)) of the domain's room depth h_R
        double atl = attr(d, "ATL", -1) * (attr(d, "ATL", -1) >= 0 ? count : 1);
        if (atl < 0) {
            const double hSt = attr(d, "hSt", 0), hBr = attr(d, "hBr", 0), hR = attr(d, "hR", 0);
            const double depth = 2.5 * std::max(0.0, hSt - std::max(hBr, u.workingPlane));
            atl = hR > 0 ? area * std::min(1.0, depth / hR) : 0;
        }
        atl = std::clamp(atl, 0.0, area);
        const double cVers = atl > 0 ? daylightSupply(attr(d, "WindowShare", 0), u.illuminance) : 0;
        const double cKon = int(attr(d, "DaylightCon", 0)) != 0 ? 1.0 : 0.0;  // daylight-dependent control
        const double fPresence = int(attr(d, "PraeCon", 0)) != 0 ? 1 - u.absence : 1.0; // presence control
        const double F = fPresence * u.operatingFactor;
        const double FTL = 1 - cVers * cKon;
        const double share = area > 0 ? atl / area : 0;
        const double hoursDay = u.lightHoursDay * F, hoursNight = u.lightHoursNight * F;
        const double energy = p * area * attr(d, "Faktor", 1) * (hoursDay * (share * FTL + 1 - share) + hoursNight) / 1000;
        annual += energy;
        std::array<float, 12> e{}, hoursTL{};
        for (int m = 0; m < 12; ++m) {
            e[std::size_t(m)] = float(energy * kDaysOfMonth[std::size_t(m)] / 365);
            hoursTL[std::size_t(m)] = float(hoursDay * FTL); // operating hours of the daylight area, a year's worth
        }
        d.setSingle(QStringLiteral("DaylightArea"), float(atl));
        d.setSingle(QStringLiteral("CTLVers"), float(cVers));
        d.setSingle(QStringLiteral("HoursWithoutDaylight"), float(hoursDay));
        d.setSingle(QStringLiteral("HoursNight"), float(hoursNight));
        d.series(QStringLiteral("MonthValue")).setMonths(hoursTL);
        d.setInt(QStringLiteral("Count"), int(count));
        d.setSingle(QStringLiteral("Area"), float(area));
        d.setSingle(QStringLiteral("SpecificPower"), float(p));
        d.series(QStringLiteral("Energy")).setMonths(e);
    }
    return annual;
}

// The air changes of a zone by day type (0 usage, 1 non-usage days), in 1/h. Without a given total
// air change: infiltration n_inf = n50·e_wind, with unbalanced mechanical air corrected by
// f_e = 1/(1 + f_wind/e_wind·((n_SUP − n_ETA)/n50)²) over the system's hours; window air
// n_win = n_win,min + Δn_win·t_nutz/24 with Δn_win = max(0; n_nutz − (n_nutz − 0.2)·n_inf − 0.1) below
// n_nutz 1.2 1/h, else max(0; n_nutz − n_inf − 0.1), n_nutz = V̇_A·A_NGF/V (residential: the profile's
// air change) on usage days and 0 on the others; with mechanical air the additional window air
// Δn_win,mech of the supply and exhaust air changes while the system runs (t_V,mech).
struct AirChanges {
    double nInf0 = 0; // n50·e_wind
    std::array<double, 2> nInf{}, nWin{}, nMech{}; // nMech: the supply air's daily mean air change
};
constexpr double kWindowMin = 0.1; // 1/h, n_win,min

AirChanges airChanges(const KernelObject& z, const KernelBuilding& b, const UsageData& u, double ANGF, double V, double n50,
                      double Vmech, double nTotal)
{
    AirChanges a;
    const double nMech = V > 0 ? Vmech / V : 0;
    const double e = std::max(1e-6, attr(b, "Ewind", 0.07)), f = attr(b, "Fwind", 15);
    a.nInf0 = n50 * e;
    if (nTotal >= 0) { // the zone's given air change stands for infiltration and windows
        a.nInf = {nTotal, nTotal};
        a.nMech = {nMech, nMech};
        return a;
    }
    const double nSup = attr(z, "ExhaustOnly", 0) != 0 ? 0 : nMech, nEta = nMech;
    // a non-residential system switched off outside the use time runs the profile's air-handling
    // hours on usage days only, any other all day
    const bool offOutsideUse = !u.residential && attr(z, "AirExchange", 0) != 0;
    const double tMechUsage = nMech <= 0 ? 0 : offOutsideUse ? std::clamp(u.airHandlingHours / std::max(1.0, u.annualDays), 0.0, 24.0) : 24;
    const double tMechOther = nMech <= 0 || offOutsideUse ? 0 : 24;
    const double fe = nMech > 0 && n50 > 0 ? 1 / (1 + f / e * std::pow((nSup - nEta) / n50, 2)) : 1;
    const double nNutz = V > 0 && u.minOutsideAir > 0 ? ANGF * u.minOutsideAir / V : u.airChange;
    const auto delta = [](double need, double nInf) {
        if (need <= 0)
            return 0.0;
        return std::max(0.0, need < 1.2 ? need - (need - 0.2) * nInf - 0.1 : need - nInf - 0.1);
    };
    for (int dt = 0; dt < 2; ++dt) {
        const double tMech = dt == 0 ? tMechUsage : tMechOther, tNutz = dt == 0 ? u.usageHours : 0;
        const double need = dt == 0 ? nNutz : 0;
        const double nInf = a.nInf0 * (1 + (fe - 1) * tMech / 24);
        const double d = delta(need, nInf);
        double n = kWindowMin;
        if (tMech <= 0) {
            n += d * tNutz / 24;
        } else {
            // the additional window air while the system runs: the exhaust air the supply and the
            // infiltration do not bring (over the system's hours), else the use's demand the supply
            // leaves (over the hours of use the system runs); the use outside its hours as without it
            const double d0 = delta(need, a.nInf0 * fe);
            const double exhaust = std::max(0.0, nEta - nSup - a.nInf0);
            if (d0 <= nSup || nEta > d0 + a.nInf0)
                n += exhaust * tMech / 24;
            else
                n += std::max(0.0, d0 - nSup) * std::min(tMech, tNutz) / 24;
            n += d * std::max(0.0, tNutz - tMech) / 24;
        }
        a.nInf[std::size_t(dt)] = nInf;
        a.nWin[std::size_t(dt)] = n;
        a.nMech[std::size_t(dt)] = nSup * tMech / 24;
    }
    return a;
}

// The mean inside temperature of a day type with reduced operation (kind 1 set-back, 2 switch-off,
// 0 continuous): usage days θ_i,h = max(θ_i,h,soll − f_NA·(θ_i,h,soll − θ_e); θ_i,h,soll − Δθ_i,NA·t_NA/24)
// with f_NA = 0.13 (switch-off 0.26)·t_NA/24·exp(−τ/250 h), t_NA the hours outside heating
// operation; non-usage days max(θ_i,h,soll − f_we·(θ_i,h,soll − θ_e); θ_i,h,soll − Δθ_i,NA) with
// f_we = 0.2·(1 − 0.4·τ/250 h) (switch-off 0.3·(1 − 0.2·τ/250 h)).
double reducedTemperature(const UsageData& u, int kind, bool usage, double thetaE, double tau)
{
    const double soll = u.thetaHeating, d = u.deltaThetaReduced;
    if (d <= 0 || kind <= 0 || thetaE >= soll)
        return soll;
    if (usage) {
        const double tNA = 24 - u.heatingHours;
        if (tNA <= 0)
            return soll;
        const double f = (kind == 2 ? 0.26 : 0.13) * tNA / 24 * std::exp(-tau / 250);
        return std::max(soll - f * (soll - thetaE), soll - d * tNA / 24);
    }
    const double f = std::max(0.0, kind == 2 ? 0.3 * (1 - 0.2 * tau / 250) : 0.2 * (1 - 0.4 * tau / 250));
    return std::max(soll - f * (soll - thetaE), soll - d);
}

// What the balance reads of a zone once per calculation: its terms do not change between the steps
// of the iteration.
struct ZoneInputs {
    bool usable = false, cooled = false;
    const UsageData* u = nullptr;
    ZoneTerms t;
    double ANGF = 0, V = 0, nInf = 0, nWin = 0, Vmech = 0, etaRecovery = 0, nTotal = -1, Cwirk = 0, designTemp = -1e9;
    double meanE = 0, groundH = 0, swingE = 0, opaqueLoss = 0, lightingYear = 0;
    int coldest = 0;
    std::array<double, 12> solarWindows{}, solarOpaque{};
    AirChanges air;
    int setback[2] = {1, 1}; // reduced operation of usage and non-usage days
};

// What the zone reports read of a zone's inputs as the balance takes them: areas, hot water per
// day, the share of its heating the warm-air systems cover (Σ of their room transfers' shares, at
// most 1), whether cold air serves it, its air changes and its usage data.
void zoneReportValues(KernelObject& z, const KernelBuilding& b, const UsageData& u, double ANGF, double V, double Vmech, double nAir)
{
    z.setSingle(QStringLiteral("LivingArea"), float(attr(z, "LivingArea", 0)));
    z.setSingle(QStringLiteral("EnEVFloorArea"), float(0.32 * attr(z, "Volume", 0)));
    // not computed where the zone has no hot-water demand (a usage without a shipped profile)
    if (z.hasValue(QStringLiteral("DHWDemand")))
        z.setSingle(QStringLiteral("DHWDemandPerDay"), float(std::max(0.0, attr(z, "DHWDemand", 0)) * ANGF / 1000));
    // the zone's shares in the emissions of the warm-air (residential and non-residential) and
    // cold-air circuits
    const auto airShare = [&](std::initializer_list<const char*> circuits, const char* emission) {
        double share = 0;
        for (const QString& kind : b.listKinds()) {
            if (std::none_of(circuits.begin(), circuits.end(), [&](const char* c) { return kind == QLatin1String(c); }))
                continue;
            for (const auto& circuit : b.list(kind))
                for (const QString& ek : circuit->listKinds())
                    if (ek == QLatin1String(emission))
                        for (const auto& e : circuit->list(ek))
                            for (const ZoneShare& zs : e->zoneShares())
                                if (zs.zone == z.name())
                                    share += zs.share;
        }
        return std::clamp(share, 0.0, 1.0);
    };
    const double share = airShare({"AirHeatingCircuitRes", "AirHeatingCircuitNonRes"}, "AirHeatingEmission");
    z.setFlag(QStringLiteral("AirHeated"), share > 0);
    z.setSingle(QStringLiteral("AirHeatingShare"), float(share));
    z.setFlag(QStringLiteral("AirCooled"), airShare({"AirCoolingCircuit"}, "AirCoolingEmission") > 0);
    z.setSingle(QStringLiteral("AirChangeMechanical"), float(V > 0 ? Vmech / V : 0));
    z.setSingle(QStringLiteral("AirChangeWindow"), float(nAir));
    const struct {
        const char* key;
        double value;
    } usage[] = {
        {"UsageHours", u.hoursDay},           {"UsageDays", u.annualDays},          {"VentilationHours", u.hoursDay},
        {"VentilationDays", u.annualDays},     {"HeatingHours", u.heatingHours},     {"HeatingSetPoint", u.thetaHeating},
        {"Setback", u.deltaThetaReduced},      {"InternalGains", u.qPersons + u.qEquipment},
        {"CooledArea", z.getBool(QStringLiteral("Cooled")) ? ANGF : 0.0},
    };
    for (const auto& v : usage)
        z.setSingle(QStringLiteral("UsageData"), float(v.value), QString::fromLatin1(v.key));
}

// The temperature correction F_x of a component to the ground or an unheated space; without one it
// counts in full (F_x 1) with a warning naming it.
double reductionFactor(const KernelObject& c, KernelEventSource& events)
{
    if (c.isSet(QStringLiteral("Fx")) || (c.type() && c.type()->isSet(QStringLiteral("Fx"))))
        return attr(c, "Fx", 1);
    events.Warning(QStringLiteral("P1_Calculator_Warning"), 10, c.name(),
                   QStringLiteral("Bauteil %1 hat keinen Temperatur-Korrekturfaktor F_x, mit 1,0 gerechnet").arg(c.name()),
                   QStringLiteral("Fx"));
    return 1.0;
}

ZoneInputs prepareZone(PassCache& cache, KernelObject& z, const KernelBuilding& b, const KernelDatabase& db, KernelEventSource& events,
                       const KernelClimate& climate)
{
    ZoneInputs in;
    const UsageData& u = cache.usageOf(z, db);
    in.u = &u;
    IrradianceCache& irradiance = cache.irradiance;
    const double ANGF = attr(z, "NetFloorArea", 0), V = attr(z, "NetVolume", attr(z, "Volume", 0) * 0.8);
    if (ANGF <= 0 || V <= 0) {
        events.Warning(QStringLiteral("P1_Calculator_Warning"), 1, z.name(),
                       QStringLiteral("Zone %1 hat keine Fläche oder kein Volumen").arg(z.name()), QStringLiteral("A_NGF"));
        return in;
    }
    // transmission
    ZoneTerms t;
    const bool ground13370 = attr(b, "CalculateHeatTransferToGroundDIN13370", 0) != 0;
    double envelope = 0, outerArea = 0, dUWB = 0.05, wallArea = 0, zoneWindowArea = 0, basementDepth = 0;
    for (const auto& c : z.list(*cache.componentKind)) {
        const double A = attr(*c, "Area", 0), U = attr(*c, "U", 0);
        const int kind = int(attr(*c, "BoundaryKind", 0));
        dUWB = attr(*c, "ThermalBridge", dUWB);
        double windowArea = 0, windowH = 0;
        for (const auto& w : c->list(*cache.windowKind)) {
            const double Aw = attr(*w, "Area", 0) * attr(*w, "Count", 1);
            windowArea += Aw;
            windowH += Aw * attr(*w, "U", 0);
            t.HTD += Aw * attr(*w, "U", 0);
            w->setSingle(QStringLiteral("GEff"), float(attr(*w, "g", 0.6) * attr(*w, "Fw", 0.9) * attr(*w, "Fs", 0.9) * attr(*w, "Fc", 1.0)));
            // kWh/d per W/m² of irradiance
            t.windows.push_back({attr(*w, "FrameFactor", 0.7) * Aw * attr(*w, "g", 0.6) * attr(*w, "Fw", 0.9) * attr(*w, "Fs", 0.9)
                                     * attr(*w, "Fc", 1.0) * 24 / 1000,
                                 0, int(attr(*w, "Orientation", 9)), attr(*w, "Tilt", 90)});
        }
        const double Ao = std::max(0.0, A - windowArea);
        envelope += A;
        if (kind <= 2)
            outerArea += A;
        // what the reports read of an element: its H before the temperature correction (with its
        // windows), the correction's kind (1 outside air, 2 unheated, 3 ground, 4 another zone) and
        // the irradiance on its plane
        c->setSingle(QStringLiteral("HeatTransfer"), float(Ao * U + windowH));
        c->setInt(QStringLiteral("FxKind"), kind == 0 ? 1 : kind == 2 ? 2 : kind == 1 ? 3 : 4);
        {
            const std::array<double, 12>& I = irradiance.of(climate, int(attr(*c, "Orientation", 9)), attr(*c, "Tilt", 90));
            std::array<float, 12> months{};
            for (int m = 0; m < 12; ++m)
                months[std::size_t(m)] = float(I[std::size_t(m)]);
            c->series(QStringLiteral("Irradiance")).setMonths(months);
        }
        zoneWindowArea += windowArea;
        if (kind == 0 && attr(*c, "Tilt", 90) > 60)
            wallArea += Ao;
        bool byGround = false;
        switch (kind) {
        case 0: {
            t.HTD += Ao * U;
            const double tilt = attr(*c, "Tilt", 90);
            const double RUA = attr(*c, "Rse", 0.04) * U * Ao * 24 / 1000;
            const double Ff = tilt <= 45 ? 1.0 : 0.5;
            t.opaque.push_back({RUA * attr(*c, "Absorption", 0.5), RUA * Ff * 5 * attr(*c, "Emissivity", 0.9) * kRadiation,
                                int(attr(*c, "Orientation", 9)), tilt});
            break;
        }
        case 1:
            if (ground13370 && attr(*c, "GroundB", 0) > 0) {
                const auto [Hg, Hpe] = groundTerms(Ao, U, attr(*c, "GroundB", 0), attr(*c, "GroundDepth", 0),
                                                   attr(*c, "GroundPerimeter", 0));
                t.HTS += Hg;
                t.ground.emplace_back(Hg, Hpe);
                byGround = true;
                c->setSingle(QStringLiteral("GroundHeatTransfer"), float(Hg));
                basementDepth = std::max(basementDepth, attr(*c, "GroundDepth", 0));
            } else {
                t.HTS += Ao * U * reductionFactor(*c, events);
            }
            break;
        case 2:
            t.HTiu += Ao * U * reductionFactor(*c, events);
            break;
        default: {
            t.HTiz += Ao * U;
            double other = u.thetaHeating;
            const QString zn = c->getText(QStringLiteral("BoundaryZone"));
            if (const KernelObject* oz = b.tryObject(zn))
                other = cache.usageOf(*oz, db).thetaHeating;
            t.zoneTerms.emplace_back(Ao * U, other);
        }
        }
        c->setFlag(QStringLiteral("Ground13370"), byGround);
    }
    z.setSingle(QStringLiteral("WallArea"), float(wallArea));
    z.setSingle(QStringLiteral("WindowArea"), float(zoneWindowArea));
    // the ground after DIN EN ISO 13370 without a correction for flowing ground water
    z.setSingle(QStringLiteral("GroundWaterFactor"), 1.0F);
    z.setSingle(QStringLiteral("BasementDepth"), float(basementDepth));
    t.HTDgains = dUWB * envelope;
    t.HTD += t.HTDgains;
    // ventilation
    const double Vmech = std::max(0.0, attr(z, "MechanicalAirFlow", 0));
    const double etaRecovery = std::clamp(attr(z, "HeatRecovery", 0), 0.0, 1.0);
    const double nTotal = attr(z, "AirChange", -1);
    double n50 = attr(z, "n50", -1);
    if (n50 < 0 && nTotal < 0) {
        // the standard value of the zone's airtightness category: n50 up to 1500 m³ of the building's
        // air volume, above it q50 on the zone's envelope
        const int category = int(attr(z, "InfiltrationCategory", 1));
        const auto row = cache.standards.infiltration.find(category);
        if (row != cache.standards.infiltration.end()) {
            const bool mech = Vmech > 0;
            n50 = cache.buildingVolume(b) <= 1500 ? row->second[mech ? 1 : 0] : row->second[mech ? 3 : 2] * outerArea / V;
            z.setDerived(QStringLiteral("n50"), float(n50));
        } else {
            events.Warning(QStringLiteral("P1_Calculator_Warning"), 10, z.name(),
                           (category == 0 ? QStringLiteral("Zone %1: kein gemessener Wert n50, ohne Infiltration gerechnet").arg(z.name())
                                          : QStringLiteral("Zone %1: keine Luftdichtheit n50 (Kategorie %2 ohne Standardwert), ohne Infiltration gerechnet")
                                                .arg(z.name())
                                                .arg(category)),
                           QStringLiteral("n50"));
        }
    }
    const AirChanges air = airChanges(z, b, u, ANGF, V, std::max(0.0, n50), Vmech, nTotal);
    const double nInf = air.nInf0, nWin = air.nWin[0];
    // c_wirk in Wh/(m²·K): the zone's value, else its construction class's
    double cwirk = attr(z, "CwirkStandard", 1) != 0 ? -1 : attr(z, "Cwirk", -1);
    if (cwirk < 0) {
        cwirk = cache.standards.cwirk(int(attr(z, "ConstructionClass", 1)));
        if (cwirk < 0) {
            events.Warning(QStringLiteral("P1_Calculator_Warning"), 10, z.name(),
                           QStringLiteral("Zone %1 hat keine bekannte Bauweise").arg(z.name()), QStringLiteral("ConstructionClass"));
            cwirk = kCwirkLight;
        }
        z.setDerived(QStringLiteral("Cwirk"), float(cwirk));
    }
    const double Cwirk = cwirk * ANGF;
    // hot water (Wh/(m²·d) over the calendar days): the zone's value, else its profile's demand on
    // the usage days, else the sum of its hot-water demands (each its own value or its profile's),
    // else for a single-family house the residential rule on its floor area
    const auto profileDemand = [&](const KernelObject& o) {
        const QString dhw = o.getText(QStringLiteral("DHWProfile"));
        if (dhw.isEmpty())
            return -1.0;
        if (const auto it = cache.standards.dhwDemand.find(dhw); it != cache.standards.dhwDemand.end())
            return it->second * u.annualDays / 365;
        events.Warning(QStringLiteral("P1_Calculator_Warning"), 10, o.name(),
                       QStringLiteral("%1: Trinkwarmwasserprofil %2 unbekannt").arg(o.name(), dhw), QStringLiteral("DHWProfile"));
        return -2.0;
    };
    double demands = -1;
    for (const auto& dp : z.list(*cache.dhwKind)) {
        KernelObject& d = *dp;
        double q = d.isSet(QStringLiteral("Demand")) ? double(d.getFloat(QStringLiteral("Demand"))) : profileDemand(d);
        if (q < 0)
            continue;
        if (!d.isSet(QStringLiteral("Demand")))
            d.setDerived(QStringLiteral("Demand"), float(q));
        d.setSingle(QStringLiteral("DemandPerDay"), float(q));
        std::array<float, 12> months{};
        for (int m = 0; m < 12; ++m)
            months[std::size_t(m)] = float(q * ANGF / 1000 * kDaysOfMonth[std::size_t(m)]);
        d.series(QStringLiteral("Demand")).setMonths(months);
        demands = std::max(demands, 0.0) + q;
    }
    if (!z.isSet(QStringLiteral("DHWDemand"))) {
        double q = profileDemand(z);
        if (q == -1 && demands >= 0)
            q = demands;
        else if (q == -1 && u.residential && z.getText(QStringLiteral("UsageProfile")) != QLatin1String("w02_ResidentialBuilding_MFH"))
            q = residentialHotWater(ANGF);
        else if (q == -1 && !u.residential) {
            // the hot-water profile of the zone's usage where the kernel file names one
            const QString usage = z.getText(QStringLiteral("UsageProfile"));
            const auto profile = cache.standards.usageDHW.find(usage);
            const auto demand = profile == cache.standards.usageDHW.end() ? cache.standards.dhwDemand.end()
                                                                          : cache.standards.dhwDemand.find(profile->second);
            if (demand != cache.standards.dhwDemand.end())
                q = demand->second * u.annualDays / 365;
            else
                events.Warning(QStringLiteral("P1_Calculator_Warning"), 10, z.name(),
                               QStringLiteral("Zone %1: für die Nutzung %2 ist kein Trinkwarmwasserbedarf hinterlegt, nicht berechnet")
                                   .arg(z.name(), usage),
                               QStringLiteral("DHWDemand"));
        }
        if (q >= 0)
            z.setDerived(QStringLiteral("DHWDemand"), float(q));
    }
    const double designTemp = attr(z, "DesignTemperature", -1e9);
    zoneReportValues(z, b, u, ANGF, V, Vmech, nTotal >= 0 ? nTotal : nInf + nWin);
    z.setSingle(QStringLiteral("AirChangeInfiltration"), float(nInf));
    z.setSingle(QStringLiteral("ShieldingCoefficient"), float(attr(b, "Ewind", 0.07)));

    // the outside temperature's annual mean, amplitude and coldest month for the ground after
    // DIN EN ISO 13370 (the ground's answer lags one month)
    double meanE = 0, groundH = 0;
    int coldest = 0;
    for (int m = 0; m < 12; ++m) {
        meanE += climate.temperature(m) / 12;
        if (climate.temperature(m) < climate.temperature(coldest))
            coldest = m;
    }
    int warmest = 0;
    for (int m = 0; m < 12; ++m)
        if (climate.temperature(m) > climate.temperature(warmest))
            warmest = m;
    const double swingE = (climate.temperature(warmest) - climate.temperature(coldest)) / 2;
    for (const auto& g : t.ground)
        groundH += g.first;

    // the solar terms summed per month (they do not depend on the inside temperature)
    std::array<double, 12> solarWindows{}, solarOpaque{};
    double opaqueLoss = 0;
    for (const Solar& w : t.windows) {
        const std::array<double, 12>& I = irradiance.of(climate, w.orientation, w.tilt);
        for (int m = 0; m < 12; ++m)
            solarWindows[std::size_t(m)] += w.gain * I[std::size_t(m)];
    }
    for (const Solar& c : t.opaque) {
        const std::array<double, 12>& I = irradiance.of(climate, c.orientation, c.tilt);
        for (int m = 0; m < 12; ++m)
            solarOpaque[std::size_t(m)] += c.gain * I[std::size_t(m)];
        opaqueLoss += c.loss;
    }
    // lighting: its energy falls on the usage days, its heat is a source of theirs
    in.lightingYear = lightingOfZone(z, u, cache.standards, events);
    in.usable = true;
    in.cooled = z.getBool(QStringLiteral("Cooled"));
    in.t = std::move(t);
    in.ANGF = ANGF;
    in.V = V;
    in.nInf = nInf;
    in.nWin = nWin;
    in.air = air;
    in.setback[0] = attr(z, "ReducedOperation", 1) != 0 ? int(attr(z, "ReducedOperationKind", 1)) : 0;
    in.setback[1] = attr(z, "ReducedOperation", 1) != 0 ? int(attr(z, "ReducedOperationKindNonUsage", 1)) : 0;
    in.Vmech = Vmech;
    in.etaRecovery = etaRecovery;
    in.nTotal = nTotal;
    in.Cwirk = Cwirk;
    in.designTemp = designTemp;
    in.meanE = meanE;
    in.groundH = groundH;
    in.swingE = swingE;
    in.opaqueLoss = opaqueLoss;
    in.coldest = coldest;
    in.solarWindows = solarWindows;
    in.solarOpaque = solarOpaque;
    return in;
}

// The keys of the balance's daily roles by day type, resolved once for the zones' kind.
using RoleKeys = std::array<std::array<ResultKey, 2>, kRoleCount>;
RoleKeys roleKeys(const KernelObject& zone)
{
    RoleKeys k;
    for (int role = 0; role < kRoleCount; ++role)
        for (int dt = 0; dt < 2; ++dt)
            k[std::size_t(role)][std::size_t(dt)] = zone.resultKey(roleNames()[std::size_t(role)], kDayTypes[dt]);
    return k;
}

void balanceZone(const ZoneInputs& in, const RoleKeys& keys, KernelObject& z, const KernelClimate& climate,
                 const std::array<double, 12>& plantHeat, std::array<double, 12>& heating, std::array<double, 12>& cooling,
                 std::array<double, 12>& lighting)
{
    if (!in.usable)
        return;
    const UsageData& u = *in.u;
    const ZoneTerms& t = in.t;
    const double ANGF = in.ANGF, V = in.V, nInf = in.nInf, nWin = in.nWin, Vmech = in.Vmech, etaRecovery = in.etaRecovery,
                 nTotal = in.nTotal, Cwirk = in.Cwirk, designTemp = in.designTemp, meanE = in.meanE, groundH = in.groundH,
                 swingE = in.swingE, opaqueLoss = in.opaqueLoss, lightingYear = in.lightingYear;
    const int coldest = in.coldest;
    const std::array<double, 12>&solarWindows = in.solarWindows, &solarOpaque = in.solarOpaque;
    std::array<std::array<std::array<float, 12>, 2>, kRoleCount> out{};
    const bool twoTypes = !u.residential && u.annualDays < 365;
    const double lightingPerDay = lightingYear / std::max(1.0, u.annualDays);
    for (int month = 0; month < 12; ++month) {
        const double days = kDaysOfMonth[std::size_t(month)];
        const double usageDays = twoTypes ? days * u.annualDays / 365.0 : days;
        const double thetaE = climate.temperature(month);
        // with a set-back between day types, a first pass finds both day types' inside temperatures
        // for the heat the construction stores and gives back between them
        const bool stores = twoTypes && u.deltaThetaReduced > 0;
        std::array<double, 2> thetaOf{u.thetaHeating, u.thetaHeating};
        for (int pass = stores ? 0 : 1; pass < 2; ++pass)
        for (int dt = 0; dt < (twoTypes ? 2 : 1); ++dt) {
            const bool usage = dt == 0;
            const double d = usage ? usageDays : days - usageDays;
            double thetaI = u.thetaHeating;
            const AirChanges& air = in.air;
            const std::size_t di = std::size_t(dt);
            double HVinf = kAirHeat * V * air.nInf[di], HVwin = kAirHeat * V * air.nWin[di];
            const double HVmech = kAirHeat * V * air.nMech[di] * (1 - etaRecovery);
            if (nTotal >= 0 && Vmech > 0) // the supplied air takes the place of as much of the given air change
                HVinf = std::max(0.0, HVinf - kAirHeat * Vmech);
            const double HV = HVinf + HVwin + HVmech;
            const auto balance = [&](double theta, Heat& qt, Heat& qv, Heat& qsOpaque, double& qs, double& qi) {
                qt = Heat{};
                qv = Heat{};
                qsOpaque = Heat{};
                qt.add(t.HTD * (theta - thetaE) * 24 / 1000);
                qt.add((t.HTiu + t.HTS - groundH) * (theta - thetaE) * 24 / 1000);
                for (const auto& [Hg, Hpe] : t.ground) // the ground's annual mean and its lagging swing
                    qt.add((Hg * (theta - meanE) + Hpe * swingE * std::cos(2 * M_PI * (month - coldest - 1) / 12)) * 24 / 1000);
                for (const auto& [H, other] : t.zoneTerms)
                    qt.add(H * (theta - other) * 24 / 1000);
                qv.add(HV * (theta - thetaE) * 24 / 1000);
                qs = solarWindows[std::size_t(month)];
                qsOpaque.source = solarOpaque[std::size_t(month)];
                qsOpaque.sink = opaqueLoss;
                qi = (usage ? (u.qPersons + u.qEquipment) * ANGF / 1000 + lightingPerDay : 0) + plantHeat[std::size_t(month)] / days;
            };
            Heat qt, qv, qso;
            double qs = 0, qi = 0;
            const double H0 = t.HTD + t.HTiu + t.HTS + t.HTiz + HV;
            // reduced operation with the zone's time constant
            thetaI = reducedTemperature(u, in.setback[usage ? 0 : 1], usage, thetaE, H0 > 0 ? Cwirk / H0 : 0);
            if (pass == 0) {
                thetaOf[std::size_t(dt)] = thetaI;
                continue;
            }
            balance(thetaI, qt, qv, qso, qs, qi);
            // stored heat: each change to the non-usage days gives C_wirk·(θ_usage − θ_non-usage) back
            // to them, the return takes it from the usage days; one change a week, at most one a day
            double stored = 0;
            if (stores && d > 0) {
                const double nonUsageYear = 365 - u.annualDays;
                const double changes = std::min(52.0, nonUsageYear) * (days - usageDays) / nonUsageYear;
                stored = Cwirk * std::max(0.0, thetaOf[0] - thetaOf[1]) / 1000 * changes / d;
            }
            const double sink = qt.sink + qv.sink + qso.sink + (usage ? stored : 0);
            const double source = qt.source + qv.source + qso.source + qs + qi + (usage ? 0 : stored);
            const double H = t.HTD + t.HTiu + t.HTS + t.HTiz + HV;
            const double tau = H > 0 ? Cwirk / H : 0;
            const double a = 1 + tau / 16;
            const double gamma = sink > 0 ? source / sink : 1e9;
            const double etaH = eta(gamma, a);
            const double qhb = std::max(0.0, sink - etaH * source);
            // cooling: the sinks at the cooling set point
            Heat ct, cv, cso;
            double cs = 0, ci = 0;
            balance(u.thetaCooling, ct, cv, cso, cs, ci);
            const double sinkC = ct.sink + cv.sink + cso.sink;
            const double sourceC = ct.source + cv.source + cso.source + cs + ci;
            const double gammaC = sinkC > 0 ? sourceC / sinkC : 1e9;
            const double etaC = eta(gammaC, a);
            const double qcb = in.cooled ? std::max(0.0, (1 - etaC) * sourceC) : 0.0;
            const auto put = [&](BalanceRole role, double v) { out[role][std::size_t(dt)][std::size_t(month)] = float(v); };
            put(rInsideTemperature, thetaI);
            put(rQTSink, qt.sink);
            put(rQTSource, qt.source);
            put(rQTSinkCooling, ct.sink);
            put(rQTSourceCooling, ct.source);
            put(rQVSink, qv.sink);
            put(rQVSource, qv.source);
            put(rQVSinkCooling, cv.sink);
            put(rQVSourceCooling, cv.source);
            put(rQS, qs);
            put(rQSOpaqueSource, qso.source);
            put(rQSOpaqueSink, qso.sink);
            put(rQIPersons, usage ? u.qPersons * ANGF / 1000 : 0);
            put(rQIEquipment, usage ? u.qEquipment * ANGF / 1000 : 0);
            put(rQIEquipmentSink, 0);
            put(rQIGoodsSink, 0);
            put(rQIGoodsSource, 0);
            put(rQILighting, usage ? lightingPerDay : 0);
            put(rHVInfiltration, HVinf);
            put(rHVWindow, HVwin);
            put(rHVMechanical, HVmech);
            put(rTau, tau);
            put(rEtaHeating, etaH);
            put(rEtaCooling, etaC);
            put(rStoredHeat, stored);
            put(rQsink, sink);
            put(rQsource, source);
            put(rGamma, gamma);
            put(rQhb, qhb);
            put(rQcb, qcb);
            put(rHeatingHours, qhb > 0 ? 24 : 0);
            put(rDays, d);
            put(rQsinkCooling, sinkC);
            put(rQsourceCooling, sourceC);
            put(rGammaCooling, gammaC);
            // the balance's groups as the report shows them: internal and solar terms, the stored
            // heat as a sink, and the ventilation terms by air change
            put(rQISink, 0);
            put(rQISource, qi);
            put(rQSSink, qso.sink);
            put(rQSSource, qs + qso.source);
            put(rQCSink, usage ? stored : 0);
            put(rQISinkCooling, 0);
            put(rQISourceCooling, ci);
            put(rQSSinkCooling, cso.sink);
            put(rQSSourceCooling, cs + cso.source);
            put(rQCSinkCooling, 0);
            put(rNInfiltration, air.nInf[di]);
            put(rNWindow, air.nWin[di]);
            put(rNMechanical, air.nMech[di]);
            put(rHVTotal, HV);
            heating[std::size_t(month)] += qhb * d;
            cooling[std::size_t(month)] += qcb * d;
        }
    }
    // daily values by day type; the annual value of a daily role is its sum over the days
    for (int role = 0; role < kRoleCount; ++role)
        for (int dt = 0; dt < (twoTypes ? 2 : 1); ++dt) {
            const std::array<float, 12>& monthly = out[std::size_t(role)][std::size_t(dt)];
            float annual = 0;
            for (int i = 0; i < 12; ++i)
                annual += role == rDays ? monthly[std::size_t(i)] : monthly[std::size_t(i)] * out[rDays][std::size_t(dt)][std::size_t(i)];
            z.series(keys[std::size_t(role)][std::size_t(dt)]).set(annual, monthly);
        }
    z.setSingle(QStringLiteral("NetFloorArea"), float(ANGF));
    z.setSingle(QStringLiteral("Volume"), float(attr(z, "Volume", V)));
    z.setSingle(QStringLiteral("NetVolume"), float(V));
    z.setSingle(QStringLiteral("HTD"), float(t.HTD));
    z.setSingle(QStringLiteral("HTiu"), float(t.HTiu));
    z.setSingle(QStringLiteral("HTiz"), float(t.HTiz));
    z.setSingle(QStringLiteral("HTS"), float(t.HTS));
    z.setSingle(QStringLiteral("HVz"), 0.0F);
    if (designTemp > -1e8)
        z.setSingle(QStringLiteral("HeatingLoad"),
                    float((t.HTD + t.HTiu + t.HTS + kAirHeat * V * (nTotal >= 0 ? nTotal : nInf + nWin)) * (u.thetaHeating - designTemp) / 1000));
    // the air handling switched off outside the use time, as the zone was handed over
    z.setFlag(QStringLiteral("AirExchange"), z.getBool(QStringLiteral("AirExchange")));
    std::array<float, 12> h{}, c{};
    for (int i = 0; i < 12; ++i) {
        h[std::size_t(i)] = float(heating[std::size_t(i)]);
        c[std::size_t(i)] = float(cooling[std::size_t(i)]);
    }
    z.series(QStringLiteral("QhbTotal")).setMonths(h);
    z.series(QStringLiteral("QcbTotal")).setMonths(c);
    KernelEnergySummary& ue = z.summary(QStringLiteral("UsefulEnergy"));
    ue.Service(QStringLiteral("Heating")).setMonths(h);
    ue.Service(QStringLiteral("Cooling")).setMonths(c);
    std::array<float, 12> l{}, total{};
    for (int i = 0; i < 12; ++i) {
        lighting[std::size_t(i)] = lightingYear * kDaysOfMonth[std::size_t(i)] / 365;
        l[std::size_t(i)] = float(lighting[std::size_t(i)]);
        total[std::size_t(i)] = h[std::size_t(i)] + c[std::size_t(i)] + l[std::size_t(i)];
    }
    // a non-residential zone balances its lighting, 0 without lighting domains
    if (!u.residential || !z.list(QStringLiteral("LightingDomain")).empty())
        ue.Service(QStringLiteral("Lighting")).setMonths(l);
    ue.Total().setMonths(total);
}

} // namespace

UncontrolledHeat& uncontrolledHeat()
{
    static UncontrolledHeat f;
    return f;
}

void calculateBalance(KernelBuilding& building, const KernelDatabase& db, KernelEventSource& events, const KernelClimate& climate)
{
    const int maxSteps = std::max(1, building.getInt(QStringLiteral("MaxIterations")));
    const UncontrolledHeat& plant = uncontrolledHeat();
    std::array<double, 12> hb{}, cb{}, lb{};
    double previous = 0;
    bool converged = false;
    int step = 0;
    std::vector<std::array<double, 12>> plantHeat(building.list(QStringLiteral("Zone")).size());
    PassCache cache;
    cache.standards = StandardValues::of(db);
    cache.componentKind = &building.schema().requireKind(QStringLiteral("Component"));
    cache.windowKind = &building.schema().requireKind(QStringLiteral("Window"));
    cache.dhwKind = &building.schema().requireKind(QStringLiteral("ZoneDHW"));
    ScopedAttrIndex attrIndex;
    std::vector<ZoneInputs> inputs;
    RoleKeys keys;
    for (const auto& z : building.list(QStringLiteral("Zone"))) {
        if (inputs.empty())
            keys = roleKeys(*z);
        inputs.push_back(prepareZone(cache, *z, building, db, events, climate));
    }
    while (step < maxSteps && !converged) {
        ++step;
        hb = {};
        cb = {};
        lb = {};
        std::size_t zi = 0;
        for (const auto& z : building.list(QStringLiteral("Zone"))) {
            std::array<double, 12> h{}, c{}, l{};
            balanceZone(inputs[zi], keys, *z, climate, plantHeat[zi], h, c, l);
            ++zi;
            for (int i = 0; i < 12; ++i) {
                hb[std::size_t(i)] += h[std::size_t(i)];
                cb[std::size_t(i)] += c[std::size_t(i)];
                lb[std::size_t(i)] += l[std::size_t(i)];
            }
        }
        double annual = 0;
        for (double v : hb)
            annual += v;
        building.setSingle(QStringLiteral("IterationValues"), float(annual), QString::number(step));
        converged = !plant || (step > 1 && std::fabs(annual - previous) <= 1e-3 * std::max(std::fabs(annual), 1.0));
        previous = annual;
        if (plant && !converged) { // the plant's heat of this step feeds the next
            zi = 0;
            for (const auto& z : building.list(QStringLiteral("Zone"))) {
                for (int i = 0; i < 12; ++i)
                    plantHeat[zi][std::size_t(i)] = plant(building, *z, i);
                ++zi;
            }
        }
    }
    std::array<float, 12> h{}, c{}, l{}, t{};
    bool lit = false;
    for (int i = 0; i < 12; ++i) {
        h[std::size_t(i)] = float(hb[std::size_t(i)]);
        c[std::size_t(i)] = float(cb[std::size_t(i)]);
        l[std::size_t(i)] = float(lb[std::size_t(i)]);
        t[std::size_t(i)] = h[std::size_t(i)] + c[std::size_t(i)] + l[std::size_t(i)];
    }
    for (const auto& z : building.list(QStringLiteral("Zone")))
        lit = lit || z->summary(QStringLiteral("UsefulEnergy")).Service(QStringLiteral("Lighting")).isComputed();
    KernelEnergySummary& ue = building.summary(QStringLiteral("UsefulEnergy"));
    ue.Service(QStringLiteral("Heating")).setMonths(h);
    ue.Service(QStringLiteral("Cooling")).setMonths(c);
    if (lit)
        ue.Service(QStringLiteral("Lighting")).setMonths(l);
    ue.Total().setMonths(t);
    building.setInt(QStringLiteral("IterationCount"), step);
    building.setFlag(QStringLiteral("Converged"), converged);
    if (!converged) {
        const bool reference = building.getBool(QStringLiteral("Reference"));
        events.Warning(QStringLiteral("P1_Calculator_Warning"), reference ? 7 : 6, building.name(),
                       QStringLiteral("Die Bilanz des Gebäudes konvergiert nach %1 Schritten nicht").arg(step),
                       QStringLiteral("IterationCount"));
    }
}

void installKernelCalculation()
{
    KernelCalculators& k = kernelCalculators();
    k.balance = [](ICalculationEngine& e, KernelBuilding& b) {
        const auto db = e.Database();
        const KernelClimate climate = buildingClimate(*db, b);
        b.clearResults();
        calculateBuilding(b, *db, e.Events(), climate);
    };
    k.ground = [](ICalculationEngine&, KernelBuilding& b) {
        // the ground floors with their B' are calculated after DIN EN ISO 13370 from now on
        b.set(QStringLiteral("CalculateHeatTransferToGroundDIN13370"), true);
    };
    k.referenceClimate = [](ICalculationEngine& e, KernelBuilding& b) {
        referenceClimate(*e.Database()); // the file must have it
        b.set(QStringLiteral("ApplyReferenceClimate"), true);
        b.set(QStringLiteral("ClimateZone"), 0);
    };
    k.selectClimate = [](ICalculationEngine& e, KernelBuilding& b, const QString& name) {
        climateByName(*e.Database(), name); // a name the file lacks is a kernel error naming it
        b.set(QStringLiteral("ClimateName"), name);
        b.set(QStringLiteral("ClimateZone"), 0);
        b.set(QStringLiteral("ApplyReferenceClimate"), false);
    };
}

} // namespace wb::kernel::calc
