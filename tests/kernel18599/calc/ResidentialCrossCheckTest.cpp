// The residential cross-check: the detached house of the DIN V 4108-6 calculation's fixture
// (tests/calc4108/core/data/house.json) as one kernel zone on the same reference climate, inputs
// aligned to that calculation; then the native residential profile one condition at a time.
#include "calc4108/core/Calc4108.h"
#include "calc4108/core/HouseFixture.h"
#include "calc4108/core/ProjectFixture.h"
#include "kernel18599/calc/KernelCalculation.h"
#include "kernel18599/model/KernelNavigator.h"
#include "shell/base/ResourcePaths.h"
#include "shell/datamodule/InitDatabase.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace wb::kernel;
using namespace wbtest::calc4108;

namespace {

QJsonObject house()
{
    QFile f(QStringLiteral(WB_CALC_DATA_DIR "/house.json"));
    return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject{};
}

// The lines of one data set of the shipped climate file.
QStringList shippedClimateSet(const QString& name)
{
    QFile f(QStringLiteral(WB_CALC_DATA_DIR "/../../../../resources/Daten2.adb"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    bool inside = false;
    for (QString line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
            inside = line.mid(1, line.size() - 2) == name;
        else if (inside && !line.isEmpty())
            lines << line;
    }
    return lines;
}

// The monthly heating demand of the residential calculation of the house on the climate.
std::array<double, 12> residentialDemand(const QJsonObject& h, const wb::project::TProjektKlima& climate, bool opaque)
{
    TFixtureProject p;
    p.KlimaData = climate;
    TRecordingLog log;
    wb::calc4108::TCalc4108 calc(p, log);
    const QJsonObject s = h["settings"].toObject();
    ApplyHouseSettings(calc.Settings, s);
    calc.Settings.OpaqueSolarGains = opaque && s["OpaqueSolarGains"].toBool();
    FillHouse(p, h);
    const wb::calc4108::TCalcOutcome r = calc.CalculateVariant(0, 0);
    EXPECT_TRUE(r.Ok) << r.Error.toStdString() << log.all().toStdString();
    std::array<double, 12> q{};
    for (int m = 0; m < 12; ++m)
        q[std::size_t(m)] = calc.VariantData(0).QhMonth[m];
    return q;
}

// The house as one kernel zone with the residential calculation's inputs: θ_i 19 °C, A_NGF = A_N,
// V = 0.76 V_e, n 0.6 h⁻¹, C_wirk = 15 Wh/(m³K)·V_e, 5 W/m² internal gains, its correction factors
// (ground 0.5 for R > 1 and B' 6 m, wall to unheated 0.8, ceiling to unheated 0.5), ΔU_WB 0.05 on
// the whole envelope, F_F from the frame share, F_W 0.9, no reduced operation.
void houseZone(KernelBuilding& b, const QJsonObject& h, bool opaque)
{
    const double Ve = h["zone"].toObject()["Volumen"].toDouble(), An = 0.32 * Ve;
    KernelObject& z = b.create(QStringLiteral("Zone"), QStringLiteral("z_4"), QStringLiteral("Wohnhaus"));
    z.set(QStringLiteral("UsageProfile"), QStringLiteral("w01_ResidentialBuilding_EFH"));
    z.set(QStringLiteral("UseUserProfile"), true);
    z.set(QStringLiteral("UPTempHSoll"), 19.0F);
    z.set(QStringLiteral("UPDeltaTempNA"), 0.0F);
    z.set(QStringLiteral("UPQip"), 5.0F * 24);
    z.set(QStringLiteral("NetFloorArea"), float(An));
    z.set(QStringLiteral("NetVolume"), float(0.76 * Ve));
    z.set(QStringLiteral("AirChange"), 0.6F);
    z.set(QStringLiteral("Cwirk"), float(15 * Ve / An));
    z.set(QStringLiteral("CwirkStandard"), false);
    std::map<int, QJsonObject> types, constructions;
    for (const QJsonValue& v : h["types"].toArray())
        types[v.toObject()["Nr"].toInt()] = v.toObject();
    for (const QJsonValue& v : h["constructions"].toArray())
        constructions[v.toObject()["ID"].toInt()] = v.toObject();
    const QJsonObject wc = h["window_construction"].toObject();
    for (const QJsonValue& cv : h["components"].toArray()) {
        const QJsonObject c = cv.toObject();
        const QJsonObject k = constructions[c["aufbau"].toInt()];
        const int category = types[k["type"].toInt()]["category"].toInt(), out = c["out"].toInt();
        KernelObject& comp = z.create(QStringLiteral("Component"), QStringLiteral("b_%1").arg(c["ID"].toInt()), c["name"].toString());
        double area = c["area"].toDouble(); // net of its windows there, gross here
        for (const QJsonValue& wv : h["windows"].toArray()) {
            const QJsonObject w = wv.toObject();
            if (w["host"].toInt() != c["ID"].toInt())
                continue;
            area += w["area"].toDouble() * w["count"].toInt();
            KernelObject& win = comp.create(QStringLiteral("Window"), QStringLiteral("f_%1").arg(w["ID"].toInt()), w["name"].toString());
            win.set(QStringLiteral("Area"), float(w["area"].toDouble()));
            win.set(QStringLiteral("Count"), w["count"].toInt());
            win.set(QStringLiteral("U"), float(w["Uw"].toDouble()));
            win.set(QStringLiteral("g"), float(wc["g"].toDouble()));
            win.set(QStringLiteral("FrameFactor"), float(1 - w["frame"].toDouble() / 100));
            win.set(QStringLiteral("Fw"), 0.9F);
            win.set(QStringLiteral("Fs"), float(w["Fs"].toDouble()));
            win.set(QStringLiteral("Fc"), 1.0F);
            win.set(QStringLiteral("Orientation"), wb::project::KernelAusrichtung(c["orientation"].toInt()));
            win.set(QStringLiteral("Tilt"), float(c["inclination"].toDouble()));
        }
        comp.set(QStringLiteral("Area"), float(area));
        comp.set(QStringLiteral("U"), float(c["U"].toDouble()));
        comp.set(QStringLiteral("Orientation"), wb::project::KernelAusrichtung(c["orientation"].toInt()));
        comp.set(QStringLiteral("Tilt"), float(c["inclination"].toDouble()));
        comp.set(QStringLiteral("Rse"), float(c["Rse"].toDouble()));
        comp.set(QStringLiteral("Absorption"), float(opaque ? k["alpha"].toDouble() : 0.0));
        comp.set(QStringLiteral("Emissivity"), float(opaque ? k["eps"].toDouble() : 0.0));
        comp.set(QStringLiteral("ThermalBridge"), 0.05F);
        if (out != 0) {
            comp.set(QStringLiteral("BoundaryKind"), out == 1 ? 1 : 2);
            comp.set(QStringLiteral("Fx"), out == 1 ? 0.5F : category == 5 ? 0.5F : 0.8F);
        }
    }
}

struct Kernel {
    KernelNavigator nav;
    Kernel()
    {
        calc::installKernelCalculation();
        const QString dir = wb::resourceDir();
        EXPECT_EQ(nav.InitCalculationEngine(dir, 0, wb::shell::kernelDatabasePassword(nullptr, dir)), 0) << nav.LastError().toStdString();
    }
    ICalculationEngine& engine() { return nav.GetCalculationEngine(); }
};

std::array<double, 12> months(const KernelObject& z)
{
    std::array<double, 12> q{};
    for (int m = 0; m < 12; ++m)
        q[std::size_t(m)] = z.series(QStringLiteral("QhbTotal")).Month(m);
    return q;
}

double annual(const std::array<double, 12>& q)
{
    double s = 0;
    for (double v : q)
        s += v;
    return s;
}

} // namespace

TEST(ResidentialCrossCheck, DetachedHouseAgainstTheDin41086Calculation)
{
    const QJsonObject h = house();
    ASSERT_FALSE(h.isEmpty());
    const QStringList lines = shippedClimateSet(QStringLiteral("Referenzklima EnEV 2014"));
    ASSERT_EQ(lines.size(), 36);
    const wb::project::TProjektKlima residentialClimate = wb::project::LoadKlima(QStringLiteral("Referenzklima EnEV 2014"), lines);
    Kernel k;
    const calc::KernelClimate climate = calc::referenceClimate(*k.engine().Database());
    // both read the same outside temperatures and irradiance (south 90°, east 90°, horizontal, south 40°)
    for (int m = 0; m < 12; ++m) {
        EXPECT_FLOAT_EQ(climate.temperature(m), residentialClimate.Temperatur[std::size_t(m)]) << m;
        for (const auto& [code, tilt] : {std::pair{5, 90.0}, {3, 90.0}, {9, 0.0}, {5, 40.0}})
            EXPECT_FLOAT_EQ(climate.irradiance(wb::project::KernelAusrichtung(code), m, tilt),
                            wb::project::GetStrahlungsangebot(residentialClimate, code, m + 1, tilt))
                << "month " << m << " orientation " << code << " tilt " << tilt;
    }
    // opaque terms off in both: the same balance, so it must agree in the year and in every month
    // that matters; with the fixture's opaque terms the methods differ (the residential rules take
    // the opaque gains from the losses unused and shaded, the kernel uses them as a source by η),
    // so the year only
    auto b = k.engine().CreateBuilding(QStringLiteral("Haus"));
    for (const bool opaque : {false, true}) {
        const std::array<double, 12> din4108 = residentialDemand(h, residentialClimate, opaque);
        b = k.engine().CreateBuilding(QStringLiteral("Haus"));
        houseZone(*b, h, opaque);
        k.engine().Calculate(*b);
        const std::array<double, 12> aligned = months(b->object(QStringLiteral("z_4")));
        EXPECT_NEAR(annual(aligned), annual(din4108), 0.02 * annual(din4108)) << "opaque " << opaque;
        const double peak = *std::max_element(din4108.begin(), din4108.end());
        for (int m = 0; m < 12 && !opaque; ++m)
            if (din4108[std::size_t(m)] > peak / 10) {
                EXPECT_NEAR(aligned[std::size_t(m)], din4108[std::size_t(m)], 0.05 * din4108[std::size_t(m)]) << "month " << m + 1;
            }
    }
    KernelObject& z = b->object(QStringLiteral("z_4"));
    const std::array<double, 12> din4108 = residentialDemand(h, residentialClimate, true);
    const std::array<double, 12> aligned = months(z);

    // towards the native residential profile, one condition at a time; each step's sign
    struct Step {
        const char* what;
        void (*apply)(KernelObject&);
        int sign; // +1 more demand, -1 less
    };
    const Step steps[] = {
        {"set point 20 °C of the profile", [](KernelObject& zone) { zone.set(QStringLiteral("UPTempHSoll"), 20.0F); }, +1},
        {"internal heat 45 Wh/(m²d) of the profile", [](KernelObject& zone) { zone.set(QStringLiteral("UPQip"), 45.0F); }, +1},
        {"c_wirk of the light class", [](KernelObject& zone) { zone.set(QStringLiteral("CwirkStandard"), true); }, 0},
        // 3 · 0.07 + 0.5 = 0.71 h⁻¹ against the given 0.6
        {"infiltration n50 3 h⁻¹ with e_wind and the profile's window air 0.5 h⁻¹, no given air change",
         [](KernelObject& zone) {
             zone.clear(QStringLiteral("AirChange"));
             zone.set(QStringLiteral("n50"), 3.0F);
             zone.set(QStringLiteral("n50Standard"), false);
         },
         +1},
    };
    double previous = annual(aligned);
    for (const Step& s : steps) {
        s.apply(z);
        k.engine().Calculate(*b);
        const double now = annual(months(z));
        if (s.sign > 0) {
            EXPECT_GT(now, previous) << s.what;
        } else if (s.sign < 0) {
            EXPECT_LT(now, previous) << s.what;
        }
        previous = now;
    }
    // the native result above the residential figure (its internal heat is 45 Wh/(m²·d) on A_NGF
    // against 5 W/m² on A_N there) and within 60 % of it
    EXPECT_GT(previous, annual(din4108));
    EXPECT_LT(previous, 1.6 * annual(din4108));
}
