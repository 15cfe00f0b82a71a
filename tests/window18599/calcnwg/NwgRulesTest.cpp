// Renewable-heat shares, permitted primary-energy values, lighting categories, the mean U-value
// check and the user-climate names, against hand-computed cases.
#include "window18599/calcnwg/NwgRules.h"

#include "kernel18599/model/KernelObject.h"
#include "kernel18599/model/KernelSchema.h"
#include "kernel18599/support/KernelDouble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace wb::window18599::nwg;

namespace {

// The tolerance is relative, about 1 for an expected 100000. The small absolute part keeps it
// above zero when 0 is expected, as in the case with a district ratio of 0.
void expectRel(double expected, double actual, const char* what)
{
    EXPECT_NEAR(actual, expected, std::abs(expected) * 1e-5 + 1e-9) << what;
}

// Meets the primary energy condition: 100000 / 1000 = 100 per m² against the permitted 150. Tests
// change single fields from this starting point.
TEEWaermeGInput baseInput()
{
    TEEWaermeGInput in;
    in.heatColdDemand = 100000;
    in.ngf = 1000;
    in.qp = 100000;
    in.qpZulProM2 = 150;
    return in;
}

} // namespace

// Solar, solid biomass and heat pump add up to 0.8 + 0.4 + 0.3 = 1.5. The measures after them are
// given 0.9 each, so counting even one more would clearly show in the sum.
TEST(EEWaermeG, ThreeMeasuresCloseTheCountAndLaterOnesAreIgnored)
{
    TEEWaermeGInput in = baseInput();
    in.declared = {true, true, true, true, false, true, false, true}; // solar, biomass, HP, cold, CHP, district
    // The position in the array identifies the measure, and the same index is used in r.measures.
    // Positions 4 and 6 stay undeclared here.
    in.eei2 = 2;
    in.solar = 0.8;
    in.bioSolid = 0.4;
    in.heatPump = 0.3;
    in.renewableCold = 0.9;
    in.chp = 0.9;
    in.districtHeat = 0.9;
    in.nfwFulfillmentRatio = 0.5;
    const TEEWaermeGResult r = computeEEWaermeG(in);
    expectRel(1.5, r.erfuellung, "EEWErfuellung");
    expectRel(100000, r.demand, "EEWDemand");
    EXPECT_EQ(r.measures[0].text, QStringLiteral("Solar (Deckung)"));
    // Fulfilment times the required share of 0.15 gives 0.12 of the demand, 12000 out of 100000.
    // The fulfilment total above uses the plain 0.8 instead.
    expectRel(0.8 * 0.15 * 100000, r.measures[0].quantity, "solar quantity");
    expectRel(0.12, r.measures[0].share, "solar share");
    EXPECT_EQ(r.measures[1].text, QStringLiteral("Biomasse fest"));
    expectRel(0.4 * 0.5, r.measures[1].share, "biomass share with c");
    EXPECT_EQ(r.measures[2].text, QStringLiteral("WP Luft"));
    for (int i : {3, 5, 7})
        EXPECT_FALSE(r.measures[std::size_t(i)].used) << i;
}

// The sums behind the cases: 0.2 + 0.3 + 0.5 = 1.0 with three measures. A fourth, district heat,
// leaves this at 1.0, but with solar alone before it, it counts: 0.2 + (0.3 + 0.1) / 0.8 = 0.7. An
// eei2 of 5 takes the 0.3 away yet still uses up a place, leaving 0.7.
TEST(EEWaermeG, CountSoFarDistrictHeatAndOtherWasteHeat)
{
    struct Case {
        const char* what;
        std::array<bool, 8> declared;
        int eei2, eei5;
        double abwaerme, nfw;
        float expected;
        int expectWarnings;
    };
    // solar 0.2 (→ 0.2), gaseous biomass 0.3 with b (→ 0.3), other waste heat 0.25 (→ 0.5),
    // district 0.3 + 0.1 over ratio 0.8 (→ 0.5)
    const Case cases[] = {
        {"waste heat third", {true, true, false, false, true, false, false, false}, 0, 3, 0.25, 0, 1.0F, 0},
        {"district heat never counts", {true, true, false, false, true, false, false, true}, 0, 3, 0.25, 0.8, 1.0F, 0},
        {"district heat before the third", {true, false, false, false, false, false, false, true}, 0, 3, 0, 0.8, 0.7F, 0},
        {"district ratio 0: warned, 0", {false, false, false, false, false, false, false, true}, 0, 0, 0, 0, 0.0F, 1},
        {"biomass of another kind counts, adds nothing", {true, true, false, false, true, false, false, false}, 5, 3, 0.25, 0, 0.7F, 0},
    };
    for (const Case& c : cases) {
        TEEWaermeGInput in = baseInput();
        in.declared = c.declared;
        in.eei2 = c.eei2;
        in.eei5 = c.eei5;
        in.abwaermeDeckung = c.abwaerme;
        in.nfwFulfillmentRatio = c.nfw;
        in.solar = 0.2;
        in.biogas = 0.3;
        in.districtHeat = 0.3;
        in.districtCold = 0.1;
        const TEEWaermeGResult r = computeEEWaermeG(in);
        expectRel(c.expected, r.erfuellung, c.what);
        EXPECT_EQ(r.warnings.size(), c.expectWarnings) << c.what;
        // Guards the division by the district heat ratio, which is 0 in one case where the measure
        // is declared.
        EXPECT_TRUE(std::isfinite(r.erfuellung)) << c.what;
    }
}

// One input is changed step by step, so each block depends on the values left by the blocks before
// it.
TEST(EEWaermeG, SubstituteMeasure)
{
    // public, modernised, HTIst 80, HTZul 100, w 0.5, 0.6 reached by solar
    TEEWaermeGInput in = baseInput();
    in.publicBuilding = true;
    in.modernised = true;
    in.htIst = 80;
    in.htZul = 100;
    // HT is 20% below the permitted value, and 0.2 / 0.5 = 0.4 is just what solar's 0.6 lacks to
    // reach 1.0.
    in.savings = 0.5;
    in.declared[0] = true;
    in.declared[6] = true;
    in.solar = 0.6;
    TEEWaermeGResult r = computeEEWaermeG(in);
    EXPECT_TRUE(r.measures[6].used);
    expectRel(0.06, r.measures[6].quantity, "substitute quantity");
    expectRel(1.0, r.erfuellung, "fulfilment");

    // primary energy above the permitted value: only 0.001
    in.qp = 200000;
    r = computeEEWaermeG(in);
    EXPECT_FALSE(r.measures[6].used);
    expectRel(0.601, r.erfuellung, "0.001 added");

    // already fulfilled: nothing for it
    in.solar = 1.2;
    r = computeEEWaermeG(in);
    expectRel(1.2, r.erfuellung, "nothing added");

    // a permitted HT of 0 gives no credit and a warning, never inf
    in.qp = 100000;
    in.solar = 0.6;
    in.htZul = 0;
    r = computeEEWaermeG(in);
    expectRel(0.6, r.erfuellung, "no credit");
    EXPECT_EQ(r.warnings.size(), 1);
}

// All measures are declared and solar is set to 0.5, so a fulfilment of 0 must come from the
// condition under test and not from missing input. The third case shows that a demand of 0.05 is
// already treated as none.
TEST(EEWaermeG, NoEntriesWithoutObligationOrDemand)
{
    struct Case {
        const char* what;
        bool noEEG, modernised, publicBuilding;
        double demand;
    };
    const Case cases[] = {
        {"NoEEG", true, false, false, 100000},
        {"modernised, not public", false, true, false, 100000},
        {"demand 0.05", false, false, false, 0.05},
    };
    for (const Case& c : cases) {
        TEEWaermeGInput in = baseInput();
        in.noEEG = c.noEEG;
        in.modernised = c.modernised;
        in.publicBuilding = c.publicBuilding;
        in.heatColdDemand = c.demand;
        in.declared.fill(true);
        in.solar = 0.5;
        const TEEWaermeGResult r = computeEEWaermeG(in);
        EXPECT_EQ(r.erfuellung, 0.0F) << c.what;
        for (const TEEWMeasure& m : r.measures)
            EXPECT_FALSE(m.used) << c.what;
    }
}

// Starts with the KfW values worked out in full and then varies KfW, existing, level and the
// untightened share on the same input.
TEST(PermittedValues, KfWLevelsExistingAndNew)
{
    TPermittedInput in;
    in.qpPermitted = 150000;
    in.qpPermittedNew = 120000;
    in.ngf = 1000;
    in.geometryValue2 = 1200;
    in.kfw = true;
    in.level = 1;
    TPermitted p = permittedValues(in);
    // 150000 / 1000 = 150, times 0.75 for KfW at level 1. The total is 112500, and divided by 1200
    // it gives 93.75.
    expectRel(112.5, p.QpZulProM2, "QpZulProM2");
    expectRel(93.75, p.QpZulProGeo2, "QpZulProGeo2");
    expectRel(112500, p.QpZul, "QpZul");
    expectRel(210, p.QpZulBestand, "QpZulBestand");
    expectRel(150, p.QpZulNeubau, "QpZulNeubau");

    struct Case {
        const char* what;
        bool kfw, existing;
        int level;
        double share;
        float m2, bestand, neubau;
    };
    // Without KfW a new building keeps 150, and the value for existing buildings is 150 × 1.4 =
    // 210. With half the share untightened at level 1 it becomes 245, the mean of 210 and 210 /
    // 0.75 = 280; at level 0 the share changes nothing. For an existing building the new-building
    // value is 120000 / 1000 = 120 at level 1, but 150 / 1.4 at level 0.
    const Case cases[] = {
        {"no KfW, level 1, new, half untightened", false, false, 1, 0.5, 150, 245, 150},
        {"no KfW, level 0, new", false, false, 0, 0.5, 150, 210, 150},
        {"no KfW, level 1, existing", false, true, 1, 0, 150, 150, 120},
        {"no KfW, level 0, existing", false, true, 0, 0, 150, 150, 150 / 1.4F},
        {"KfW level 0, existing", true, true, 0, 0, 150, 150, 150 / 1.4F},
        {"KfW level 0, new", true, false, 0, 0, 150, 210, 150},
        {"KfW level 1, existing", true, true, 1, 0, 210, 210, 150},
    };
    for (const Case& c : cases) {
        // The input is reused, so all four varied fields must be set on each pass. A field left
        // out would carry over from the case before.
        in.kfw = c.kfw;
        in.existing = c.existing;
        in.level = c.level;
        in.shareUntightened = c.share;
        p = permittedValues(in);
        expectRel(c.m2, p.QpZulProM2, c.what);
        expectRel(c.bestand, p.QpZulBestand, c.what);
        expectRel(c.neubau, p.QpZulNeubau, c.what);
    }
}

TEST(PermittedValues, ZeroAreasGiveZeroNotInfinity)
{
    TPermittedInput in;
    in.qpPermitted = 150000;
    in.qpPermittedNew = 120000;
    in.geometryValue2 = 1200;
    in.level = 1;
    in.existing = true;
    // ngf was not set. Even the total QpZul is 0 then, although qpPermitted is 150000.
    TPermitted p = permittedValues(in); // NGF 0
    EXPECT_EQ(p.QpZulProM2, 0.0F);
    EXPECT_EQ(p.QpZulProGeo2, 0.0F);
    EXPECT_EQ(p.QpZul, 0.0F);
    EXPECT_EQ(p.QpZulNeubau, 0.0F);
    in.ngf = 1000;
    in.geometryValue2 = 0;
    p = permittedValues(in);
    // With a floor area but no second area, the loss is limited to the value per that area: one
    // warning, and the value per m² stays at 150.
    EXPECT_EQ(p.QpZulProGeo2, 0.0F);
    EXPECT_EQ(p.warnings.size(), 1);
    expectRel(150, p.QpZulProM2, "per m²");
}

TEST(Categories, LampAndDistributionMaps)
{
    // Indexed by lamp code. Code 11 gives 4 in the middle of the fives, so the map cannot be
    // reduced to plain ranges.
    const int lamp[] = {1, 1, 2, 2, 3, 4, 4, 4, 5, 5, 5, 4, 5, 6, 6, 7};
    for (int code = 0; code < 16; ++code)
        EXPECT_EQ(LampCategoryFromLampCode(code), lamp[code]) << code;
    // A code below the table gives 7, the same as code 15 at its upper end.
    EXPECT_EQ(LampCategoryFromLampCode(-1), 7);
    const int lamp3[] = {1, 3, 2, 5, 5, 5, 1, 7};
    for (int code = 0; code < 8; ++code)
        EXPECT_EQ(LampCategoryFromLampCode3(code), lamp3[code]) << code;
    // None of these codes gives 4, the category the take-back test expects for a zone without a
    // lighting domain.
    const int dist[] = {1, 3, 2, 1, 1};
    for (int code = 0; code < 5; ++code)
        EXPECT_EQ(DistributionCategory(code), dist[code]) << code;
}

// The limits are 0.85 × 0.35 = 0.2975 and 0.85 × 0.50 = 0.425. A value exactly on the limit
// passes, so changes to the comparison or its rounding can tip the second case.
TEST(MeanUValues, FifteenPercentBelowEveryLimitWithArea)
{
    struct Case {
        const char* what;
        float u1, a1, u5, a5;
        bool expected;
    };
    // limits 0.35 (row 1) and 0.50 (row 5)
    const Case cases[] = {
        {"both well below", 0.25F, 100, 0.40F, 50, true},
        {"exactly 85 %", 0.2975F, 100, 0.425F, 50, true},
        {"row 5 just above 85 %", 0.25F, 100, 0.43F, 50, false},
        {"row without area ignored", 0.25F, 100, 0.49F, 0, true},
    };
    for (const Case& c : cases) {
        // A new building for each case. Rows other than 1 and 5 are never set and must be passed
        // over like a row without area.
        wb::kernel::KernelBuilding b(wb::kernel::KernelContext{wb::kernel::KernelSchema::shipped(), {}});
        b.setSingle(QStringLiteral("MeanU"), c.u1, QStringLiteral("U1"));
        b.setSingle(QStringLiteral("MeanU"), c.a1, QStringLiteral("A1"));
        b.setSingle(QStringLiteral("MeanU"), 0.35F, QStringLiteral("Max1"));
        b.setSingle(QStringLiteral("MeanU"), c.u5, QStringLiteral("U5"));
        b.setSingle(QStringLiteral("MeanU"), c.a5, QStringLiteral("A5"));
        b.setSingle(QStringLiteral("MeanU"), 0.50F, QStringLiteral("Max5"));
        EXPECT_EQ(CheckMeanUValues(b), c.expected) << c.what;
    }
    // not evaluated at all: not 15 % below
    wb::kernel::KernelBuilding none(wb::kernel::KernelContext{wb::kernel::KernelSchema::shipped(), {}});
    // A check that merely looks for a row above its limit would find none here and return true. At
    // least one evaluated row is required.
    EXPECT_FALSE(CheckMeanUValues(none));
}

TEST(Climate, NamesAndRows)
{
    EXPECT_TRUE(isUserClimate(QStringLiteral("benutzerdefiniertes Klima")));
    EXPECT_FALSE(isUserClimate(QStringLiteral("Referenzklima EnEV 2014")));
    // The umlaut becomes "oe", and blanks and the hyphen disappear.
    EXPECT_EQ(catalogueClimateName(QStringLiteral("Bad Kötzting - Ost")), QStringLiteral("c_BadKoetztingOst"));
    EXPECT_EQ(userClimateId(QString()), QStringLiteral("c_RefClimate_Dtl_"));
    EXPECT_EQ(irradiationOrientation(0), 0);
    EXPECT_EQ(irradiationTilt(0), 0);
    // Row 0 stands apart with orientation 0 and tilt 0. The remaining 32 rows cover 8 orientations
    // with 4 tilts, so the last one must end at 8 and 4.
    EXPECT_EQ(irradiationOrientation(32), 8);
    EXPECT_EQ(irradiationTilt(32), 4);
    EXPECT_EQ(irradiationOrientation(1), 1);
    EXPECT_EQ(irradiationTilt(1), 1);
    const TDesignDays& enev = userClimateDesignDays(false);
    const TDesignDays& free = userClimateDesignDays(true);
    EXPECT_DOUBLE_EQ(enev.winter, -12.0);
    EXPECT_DOUBLE_EQ(enev.summer1, 24.6);
    // Two neighbouring values that differ by one digit, 227 and 277, checked as a pair so that a
    // slip in either is noticed.
    EXPECT_EQ(enev.irradiance2[6], 227.0F);
    EXPECT_EQ(enev.irradiance2[7], 277.0F);
    EXPECT_DOUBLE_EQ(free.summer2, 20.3);
    EXPECT_EQ(free.irradiance1[0], 927.0F);
}

// Modes 1 and 2 take over just the user climate, and that only with the experimental flag. Mode 3
// decides by name and ignores the flag, and mode 4 keeps what is there.
TEST(Climate, ChoiceByModeOnTheKernelBuilding)
{
    wb::project::TProjektKlima rec;
    rec.Name = QStringLiteral("benutzerdefiniertes Klima");
    for (std::size_t m = 0; m < 12; ++m) {
        rec.Temperatur[m] = float(m) - 2.0F;
        // Row and month can be read off the value: row 32 in the last month gives 32 × 10 + 11 =
        // 331, the number checked at the end.
        for (std::size_t r = 0; r < 33; ++r)
            rec.Strahlung[r][m] = int(r * 10 + m);
    }
    struct Case {
        const char* what;
        int modus;
        const char* klima;
        bool experimental;
        TClimateChoice expected;
        const char* call; // the engine call, if any
    };
    const Case cases[] = {
        {"user climate without /e", 1, "benutzerdefiniertes Klima", false, TClimateChoice::Kept, nullptr},
        {"user climate with /e", 2, "benutzerdefiniertes Klima", true, TClimateChoice::User, nullptr},
        {"catalogue name in Modus 1 stays", 1, "Bad Kötzting - Ost", true, TClimateChoice::Kept, nullptr},
        {"reference in Modus 3", 3, "Referenzklima EnEV 2014", false, TClimateChoice::Reference, "ApplyReferenceClimate"},
        {"catalogue in Modus 3", 3, "Bad Kötzting - Ost", false, TClimateChoice::Catalogue, "SelectClimate"},
        {"user climate in Modus 3", 3, "benutzerdefiniertes Klima", false, TClimateChoice::User, nullptr},
        {"Modus 4 never", 4, "benutzerdefiniertes Klima", true, TClimateChoice::Kept, nullptr},
    };
    for (const Case& c : cases) {
        wb::kernel::testing::KernelDouble engine;
        std::unique_ptr<wb::kernel::KernelBuilding> b = engine.CreateBuilding(QStringLiteral("B"));
        // Must come after CreateBuilding, so that the list compared below holds nothing but the
        // calls made by applyKernelClimate.
        engine.clearCalls();
        const TClimateChoice got = applyKernelClimate(engine, *b, c.modus, QString::fromUtf8(c.klima), rec, c.experimental);
        // Compared as int so that a failure prints readable numbers.
        EXPECT_EQ(int(got), int(c.expected)) << c.what;
        const QStringList calls = engine.calls();
        if (c.call) {
            // ASSERT, because calls[0] is read next.
            ASSERT_EQ(calls.size(), 1) << c.what;
            EXPECT_TRUE(calls[0].startsWith(QString::fromLatin1(c.call))) << c.what;
            if (got == TClimateChoice::Catalogue) {
                EXPECT_TRUE(calls[0].contains(QStringLiteral("c_BadKoetztingOst"))) << calls[0].toStdString();
            }
        } else {
            EXPECT_TRUE(calls.isEmpty()) << c.what;
        }
        // The user climate is written straight into the building, without an engine call, so it
        // has to be checked there.
        if (got == TClimateChoice::User) {
            EXPECT_EQ(b->getInt(QStringLiteral("ClimateZone")), 1) << c.what;
            EXPECT_EQ(b->getText(QStringLiteral("ClimateName")), rec.Name) << c.what;
        }
    }
    const wb::kernel::calc::ClimateZoneRows rows = userClimateRows(rec);
    EXPECT_EQ(rows.irradiance[32][11], 331.0F);
    EXPECT_EQ(rows.temperatures[0], -2.0F);
}
