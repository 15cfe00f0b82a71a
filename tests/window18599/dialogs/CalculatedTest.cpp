#include "window18599/dialogs/DetailResults.h"

#include "kernel18599/calc/KernelCalculation.h"
#include "kernel18599/model/KernelNavigator.h"
#include "shell/base/ResourcePaths.h"
#include "shell/datamodule/InitDatabase.h"

#include <gtest/gtest.h>

using namespace wb::w18599;
using namespace wb::kernel;

namespace {

// An office building of the kernel: zone "z_5" (single-office profile) with a 30 m² facade "b_6".
struct Office {
    KernelNavigator nav;
    int started = -1; // the engine's start: 0 when it runs
    std::unique_ptr<KernelBuilding> b;
    KernelObject* z = nullptr;
    explicit Office(float area = 100.0F, float volume = 300.0F)
    {
        calc::installKernelCalculation();
        const QString dir = wb::resourceDir();
        started = nav.InitCalculationEngine(dir, 0, wb::shell::kernelDatabasePassword(nullptr, dir));
        if (started != 0)
            return;
        b = nav.GetCalculationEngine().CreateBuilding(QStringLiteral("Büro"));
        z = &b->create(QStringLiteral("Zone"), QStringLiteral("z_5"), QStringLiteral("Büro"));
        z->set(QStringLiteral("UsageProfile"), QStringLiteral("n01_SingleOffice"));
        z->set(QStringLiteral("NetFloorArea"), area);
        z->set(QStringLiteral("NetVolume"), volume);
        KernelObject& wall = z->create(QStringLiteral("Component"), QStringLiteral("b_6"), QStringLiteral("Fassade"));
        wall.set(QStringLiteral("Area"), 30.0F);
        wall.set(QStringLiteral("U"), 0.25F);
        wall.set(QStringLiteral("Orientation"), 1);
    }
};

} // namespace

// Monthly zone values of a zone the kernel has balanced (an office with two day types).
TEST(DetailCalculated, ZoneMonthValuesOfABalancedOffice)
{
    Office office;
    ASSERT_EQ(office.started, 0) << office.nav.LastError().toStdString();
    KernelNavigator& nav = office.nav;
    auto& b = office.b;
    KernelObject& z = *office.z;
    nav.GetCalculationEngine().Calculate(*b);

    DetailGrids g;
    DetailRequest rq{b.get(), nullptr, 5, DetailOwner::NonResidential, DetailType::Month2, {}};
    ASSERT_EQ(fillDetails(rq, g), std::nullopt);
    ASSERT_EQ(g.grid[0].size(), 6U);
    const double jan = double(z.series(QStringLiteral("Qhb"), QStringLiteral("Usage")).Month(0))
                     * double(z.series(QStringLiteral("Days"), QStringLiteral("Usage")).Month(0));
    EXPECT_GT(jan, 0.0);
    EXPECT_NEAR(g.grid[0][0].value(4), jan, 1e-6 * jan);
    // the inside temperatures of both day types as the balance has them (reduced operation)
    EXPECT_NEAR(g.grid[0][1].value(4), z.series(QStringLiteral("InsideTemperature"), QStringLiteral("Usage")).Month(0), 1e-5);
    EXPECT_NEAR(g.grid[0][4].value(4), z.series(QStringLiteral("InsideTemperature"), QStringLiteral("NonUsage")).Month(0), 1e-5);
    EXPECT_LT(g.grid[0][4].value(4), g.grid[0][1].value(4));
    // a zone no air-handling unit serves: its air-handling months are zero
    rq.type = DetailType::Month3;
    ASSERT_EQ(fillDetails(rq, g), std::nullopt);
    ASSERT_EQ(g.grid[0].size(), 8U);
    for (const DetailRow& r : g.grid[0])
        EXPECT_DOUBLE_EQ(r.value(4), 0.0) << r.label.toStdString();
}

// An office heated and cooled by an air-handling unit of 12 hours a day: the zone's air-handling
// months split the circuits' useful energy onto the day types by the balance; the fans (1.5 W per
// m³/h on 600 m³/h, half supply, half exhaust) run on usage days only.
TEST(DetailCalculated, AirHandlingMonthsOfAnOfficeWithAnAirHandlingUnit)
{
    Office office;
    ASSERT_EQ(office.started, 0) << office.nav.LastError().toStdString();
    KernelNavigator& nav = office.nav;
    auto& b = office.b;
    KernelObject& z = *office.z;
    KernelObject& unit = b->create(QStringLiteral("AirHandlingUnitNonRes"), QStringLiteral("unitAC_9"), QStringLiteral("RLT"));
    unit.set(QStringLiteral("AirFlow"), 600.0F);
    unit.set(QStringLiteral("SpecificFanPower"), 1.5F);
    unit.set(QStringLiteral("OperatingHours"), 3000.0F);
    for (const char* k : {"AirHeatingCircuitNonRes", "AirCoolingCircuit"}) {
        const bool heat = QLatin1String(k).startsWith(QLatin1String("AirHeating"));
        KernelObject& c = b->create(QString::fromLatin1(k), heat ? QStringLiteral("circACH_1") : QStringLiteral("circACC_2"));
        c.addCoverage(QStringLiteral("unitAC_9"), 1.0F);
        c.create(heat ? QStringLiteral("AirHeatingEmission") : QStringLiteral("AirCoolingEmission"),
                 heat ? QStringLiteral("emisACH_3") : QStringLiteral("emisACC_4"))
            .setZoneShare(QStringLiteral("z_5"), 1.0F);
    }
    nav.GetCalculationEngine().Calculate(*b);

    DetailGrids g;
    DetailRequest rq{b.get(), nullptr, 5, DetailOwner::NonResidential, DetailType::Month3, {}};
    ASSERT_EQ(fillDetails(rq, g), std::nullopt);
    ASSERT_EQ(g.grid[0].size(), 8U);
    const auto& rows = g.grid[0];
    const KernelSeries& useful = b->object(QStringLiteral("circACH_1")).series(QStringLiteral("HeatMonths"));
    ASSERT_TRUE(useful.isComputed());
    double heatYear = 0, coolYear = 0;
    for (int m = 0; m < 12; ++m) {
        heatYear += rows[0].value(4 + m) + rows[4].value(4 + m);
        coolYear += rows[1].value(4 + m) + rows[5].value(4 + m);
    }
    // usage and non-usage days together are the circuits' useful energy
    const double zoneHeat = z.series(QStringLiteral("QhbTotal")).Annual();
    const double zoneCool = z.series(QStringLiteral("QcbTotal")).Annual();
    EXPECT_GT(zoneHeat, 0.0);
    EXPECT_NEAR(heatYear, zoneHeat, 1e-3 * zoneHeat);
    EXPECT_NEAR(coolYear, zoneCool, 1e-3 * std::max(zoneCool, 1.0));
    EXPECT_NEAR(rows[0].value(3), rows[0].value(4) + [&] {
        double s = 0;
        for (int m = 1; m < 12; ++m)
            s += rows[0].value(4 + m);
        return s;
    }(), 1e-6);
    // January: the usage days carry the usage share of the balance's demand
    const double u = double(z.series(QStringLiteral("Qhb"), QStringLiteral("Usage")).Month(0))
                   * double(z.series(QStringLiteral("Days"), QStringLiteral("Usage")).Month(0));
    const double n = double(z.series(QStringLiteral("Qhb"), QStringLiteral("NonUsage")).Month(0))
                   * double(z.series(QStringLiteral("Days"), QStringLiteral("NonUsage")).Month(0));
    ASSERT_GT(u + n, 0.0);
    EXPECT_NEAR(rows[0].value(4) / (rows[0].value(4) + rows[4].value(4)), u / (u + n), 1e-4);
    EXPECT_NEAR(rows[2].value(4), 450.0, 1e-3); // supply fan, usage days
    EXPECT_NEAR(rows[3].value(4), 450.0, 1e-3); // exhaust fan
    EXPECT_DOUBLE_EQ(rows[6].value(4), 0.0);    // off on non-usage days
    EXPECT_EQ(rows[2].year.toString(), "0");
}

// The lighting rows of an office with a lighting area the kernel calculates: the zone's monthly
// lighting (useful and final) is the kernel's lighting of the zone.
TEST(DetailCalculated, LightingRowsReadTheKernelsLighting)
{
    Office office(40.0F, 120.0F);
    ASSERT_EQ(office.started, 0) << office.nav.LastError().toStdString();
    KernelNavigator& nav = office.nav;
    auto& b = office.b;
    KernelObject& z = *office.z;
    KernelObject& lit = z.create(QStringLiteral("LightingDomain"), QStringLiteral("ld_1"), QStringLiteral("Büro"));
    lit.set(QStringLiteral("Area"), 40.0F);
    lit.set(QStringLiteral("Count"), 1);
    lit.set(QStringLiteral("PExternStandard"), false);
    lit.set(QStringLiteral("PExtern"), 8.0F);
    lit.set(QStringLiteral("ATL"), 0.0F);
    nav.GetCalculationEngine().Calculate(*b);
    const float useful = z.summary(QStringLiteral("UsefulEnergy")).Service(QStringLiteral("Lighting")).Annual();
    ASSERT_GT(useful, 0.0F);

    DetailGrids g;
    DetailRequest rq{b.get(), nullptr, 5, DetailOwner::NonResidential, DetailType::Month4, {}};
    ASSERT_EQ(fillDetails(rq, g), std::nullopt);
    ASSERT_EQ(g.grid[0].size(), 2U);
    EXPECT_NEAR(g.grid[0][0].value(3), useful, 1e-3 * useful);
    const float final = z.summary(QStringLiteral("FinalEnergy")).Service(QStringLiteral("Lighting")).Annual();
    EXPECT_NEAR(g.grid[0][1].value(3), final, 1e-3 * useful);
    EXPECT_GT(final, 0.0F);

    // "Nutzenergie" of the zone and of the building: the lighting row is the zone's useful lighting
    // (the building's summary keeps no useful lighting of its own)
    for (const std::optional<int> zone : {std::optional<int>(5), std::optional<int>()}) {
        DetailRequest u{b.get(), nullptr, zone, DetailOwner::NonResidential, DetailType::Useful, {}};
        ASSERT_EQ(fillDetails(u, g), std::nullopt) << zone.has_value();
        ASSERT_EQ(g.grid[0].size(), 8U);
        EXPECT_EQ(g.grid[0][7].label, QStringLiteral("Beleuchtung"));
        EXPECT_NEAR(g.grid[0][7].value(3), useful, 1e-3 * useful) << zone.has_value();
        EXPECT_NEAR(g.grid[0][7].value(4), z.summary(QStringLiteral("UsefulEnergy")).Service(QStringLiteral("Lighting")).Month(0),
                    1e-3 * useful);
    }
}
