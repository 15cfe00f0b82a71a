// The residential chain end to end: the house of the balance cross-check with a gas condensing
// boiler through steps 1 to 6 from its tables, the start stages, step failures and the records
// that steps 5 and 6 fill.
#include "calc4108/chain/ChainFixture.h"
#include "calc4108/chain/KindOneCopy.h"
#include "project/economy/TProjectEconomy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

using namespace wb::calc4108;
using namespace wbtest::calc4108;
using namespace chainfx;

namespace {

struct House {
    TFixtureProject p;
    TRecordingLog log;
    TCalcChain chain{p, log};

    explicit House(int variants = 1)
    {
        for (int v = 0; v < variants; ++v) {
            buildHouse(p, chain.Calc().Settings, v);
            writeTechRows(p, v, gasBoilerPlant());
        }
    }
    TVariantCalcData& data(int v = 0) { return chain.Calc().VariantData(v); }
    // sets a field of the technology row with the given ID
    void setRow(int v, int id, const char* field, const QVariant& value)
    {
        wb::shell::MemTable& t = *p.VariantTable(v, TVariantTable::Energie);
        ASSERT_TRUE(t.locate(QStringLiteral("ID"), QVariant(id)));
        t.edit();
        t.fieldByName(QString::fromUtf8(field)).setValue(value);
        t.post();
    }
};

} // namespace

TEST(Calc4108Chain, GasBoilerHouseRunsStepsOneToSixAndAgreesWithHandCalculation)
{
    House h;
    const TCalcOutcome r = h.chain.CalculateVariant(0, 0);
    ASSERT_TRUE(r.Ok) << r.Error.toStdString() << h.log.all().toStdString();
    EXPECT_EQ(r.LastStep, 6);
    EXPECT_FALSE(r.PlantPending);

    // the balance is the one of the cross-check; the plant sees exactly its values
    const TVariantCalcData& d = h.data();
    EXPECT_NEAR(d.AN, 150.4, 1e-6);
    EXPECT_NEAR(d.Qh, 8485.71, 0.005 * 8485.71);
    const wb::calc4108::plant::PlantInput& in = h.chain.Input(0);
    EXPECT_EQ(in.AN, d.AN);
    EXPECT_EQ(in.Qh, d.Qh);
    EXPECT_EQ(in.tHP, 185);
    EXPECT_DOUBLE_EQ(in.fpStrom, 1.8);
    const std::vector<TechRow> rows = gasBoilerPlant();
    ASSERT_EQ(in.rows.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) { // the values the plant reads, through the table layer
        const TechRow &a = in.rows[i], &b = rows[i];
        EXPECT_EQ(std::tie(a.ID, a.Typ, a.Funktion, a.SubTyp, a.SBNr, a.Ort, a.HKTemp, a.Energie, a.Anteil, a.Deckung),
                  std::tie(b.ID, b.Typ, b.Funktion, b.SubTyp, b.SBNr, b.Ort, b.HKTemp, b.Energie, b.Anteil, b.Deckung))
            << "row " << i;
        EXPECT_EQ(a.W, b.W) << "row " << i;
        EXPECT_EQ(a.I, b.I) << "row " << i;
    }
    EXPECT_NEAR(in.HTRefA * d.AEnvelope, d.HTRefJan, 1e-9 * d.HTRefJan);
    const TCalcVariant& cv = h.chain.Calc().CalcVariant(0);
    EXPECT_GT(in.QhRef, 0);
    EXPECT_EQ(in.QhRef, cv.QhRef);
    EXPECT_EQ(std::tie(in.HT, in.A, in.Ve), std::tie(d.HTTotal, d.AEnvelope, d.VeTotal));
    ASSERT_EQ(in.zones.size(), 1u);
    EXPECT_EQ(in.zones[0].An, cv.Zones[0].An);

    const HandResult hand = gasBoilerByHand(d.AN, d.Qh, d.tHP, 1.8);
    EXPECT_NEAR(d.Qp / hand.Qp, 1.0, 0.005);
    EXPECT_NEAR(d.Anlagenaufwandszahl / hand.ep, 1.0, 0.005);

    // results copied into the variant's records
    const wb::calc4108::plant::PlantResult& plant = h.chain.Plant(0);
    EXPECT_EQ(d.Qp, plant.Qp);
    EXPECT_EQ(d.QE, plant.QE);
    EXPECT_EQ(d.qtwSumme, plant.qtwSumme);
    EXPECT_GT(d.QpRef, 0);
    EXPECT_EQ(d.QpRef, plant.QpRef);
    EXPECT_EQ(d.qpZulFall, plant.qpZulFall);
    EXPECT_EQ(d.HTZul, plant.HTZul);
    // detached house under the 2016 requirements: the limit is the reference building's H_T' when lower
    EXPECT_NEAR(d.HTZul, std::min(0.4004, in.HTRefA + 0.00001), 1e-12);
    EXPECT_EQ(d.AnforderungErfuellt, plant.AnforderungErfuellt);
    EXPECT_EQ(cv.epRef, plant.epRef);
    EXPECT_EQ(cv.QERef, plant.QEref);
    EXPECT_NEAR(cv.QtwRef, 12.5 * d.AN, 1e-6);
    EXPECT_EQ(d.EEWGShare, plant.EEWErfuellung);
    EXPECT_FALSE(plant.Effizienzklasse.isEmpty());
    EXPECT_TRUE(plant.H[1][1].Protokoll.value(0).startsWith(QStringLiteral("#F")));
    EXPECT_FALSE(plant.TW[1][1].Protokoll.isEmpty());

    // the result display shows the plant's values
    const TLiveResults& live = h.chain.Calc().Live;
    EXPECT_TRUE(live.Written);
    EXPECT_NEAR(live.toolQp, d.Qp / d.AN, 1e-9);
    EXPECT_NEAR(live.toolZulQp, d.qpZulFall, 1e-9);
    EXPECT_FALSE(live.Text.value(QStringLiteral("tooledtQp")).isEmpty());
    EXPECT_NE(live.Text.value(QStringLiteral("tooledtQp")), QStringLiteral("0"));
    EXPECT_FALSE(h.log.contains(QString(), 3)) << h.log.all().toStdString();
}

TEST(Calc4108Chain, TheCopyIntoTheRecordsCarriesTheBalanceFiguresTheReportsRead)
{
    House h;
    const TCalcOutcome r = h.chain.CalculateVariant(0, 0);
    ASSERT_TRUE(r.Ok) << r.Error.toStdString();
    wb::project::TVarErgebnis e;
    wb::project::TVarOeko o;
    CopyKindOneResults(h.chain, 0, r, e, o);
    // one zone: the weighted heating days are its own heating days month by month
    const auto& zone = h.chain.Calc().CalcVariant(0).Zones[0];
    double days = 0;
    for (std::size_t m = 0; m < 12; ++m) {
        EXPECT_NEAR(e.HeiztageGewichtet[m], zone.HeatingDays[m], 1e-4) << m;
        days += zone.HeatingDays[m];
    }
    EXPECT_GT(days, 150);
    EXPECT_FLOAT_EQ(e.ThetaIBilanzzone, 19.0F);
    EXPECT_GT(e.nBilanzzone, 0.0F);
    EXPECT_GT(e.CwirkBilanzzonen, 0.0F);
    EXPECT_GT(o.CO2Ref, 0.0F);
    EXPECT_FLOAT_EQ(o.CO2Ref, float(h.chain.Calc().CalcVariant(0).EmCORef));
    // a failed run leaves the records as they were cleared
    TCalcOutcome failed = r;
    failed.Ok = false;
    wb::project::TVarErgebnis e2;
    wb::project::TVarOeko o2;
    CopyKindOneResults(h.chain, 0, failed, e2, o2);
    EXPECT_EQ(e2.ThetaIBilanzzone, 0.0F);
    EXPECT_EQ(o2.CO2Ref, 0.0F);
}

TEST(Calc4108Chain, ElectricityFactorFollowsTheRequirementsSetting)
{
    for (const int req : {0, 1}) {
        House h;
        h.chain.Calc().Settings.Requirements2016 = req;
        ASSERT_TRUE(h.chain.CalculateVariant(0, 0).Ok) << h.log.all().toStdString();
        const double fp = req ? 1.8 : 2.4;
        EXPECT_DOUBLE_EQ(h.chain.Input(0).fpStrom, fp);
        const TVariantCalcData& d = h.data();
        EXPECT_NEAR(d.Qp / gasBoilerByHand(d.AN, d.Qh, d.tHP, fp).Qp, 1.0, 0.005) << req;
    }
}

TEST(Calc4108Chain, StartStageSelectsTheSteps)
{
    // debug timing lines name the steps that ran
    struct Case {
        int mode, stage;
        std::vector<int> steps;
        int lastStep;
    };
    const Case cases[] = {
        {1, 0, {1, 2, 3, 4, 5, 6}, 6},
        {1, 3, {1, 2, 3, 4, 5, 6}, 6},
        {1, 4, {6}, 6},
        {1, 5, {}, 0},
        {1, 255, {}, 0},
        {3, 0, {1, 2, 3, 4, 5, 6}, 6},
        {5, 0, {1}, 1},
    };
    for (const Case& c : cases) {
        House h;
        h.p.setProject({{"Modus", c.mode}});
        ASSERT_TRUE(h.chain.CalculateVariant(0, 0).Ok) << h.log.all().toStdString();
        h.chain.Calc().Settings.Debug = true;
        h.log.lines.clear();
        const TCalcOutcome r = h.chain.CalculateVariant(0, c.stage);
        ASSERT_TRUE(r.Ok) << r.Error.toStdString();
        EXPECT_EQ(r.LastStep, c.lastStep) << c.mode << "/" << c.stage;
        EXPECT_FALSE(r.PlantPending);
        for (int step = 1; step <= 6; ++step) {
            const bool expected = std::find(c.steps.begin(), c.steps.end(), step) != c.steps.end();
            EXPECT_EQ(h.log.contains(QStringLiteral("Calc %1: ").arg(step), 0), expected)
                << "mode " << c.mode << " stage " << c.stage << " step " << step;
        }
    }
}

TEST(Calc4108Chain, StageFourRechecksRenewableHeatOnTheLastPlantResult)
{
    House h;
    ASSERT_TRUE(h.chain.CalculateVariant(0, 0).Ok);
    const double qp = h.data().Qp;
    EXPECT_FALSE(h.chain.Plant(0).EEWQuelle[1].Genutzt);

    // a new boiler efficiency and a ticked solar source: stage 4 sees only the source
    h.setRow(0, 15, "W1", 0.80);
    h.p.setProject({{"EEB1", true}, {"EEI1", 1}});
    ASSERT_TRUE(h.chain.CalculateVariant(0, 4).Ok);
    EXPECT_EQ(h.data().Qp, qp);
    EXPECT_TRUE(h.chain.Plant(0).EEWQuelle[1].Genutzt);
    EXPECT_EQ(h.chain.Plant(0).EEWQuelle[1].Bezeichnung, QStringLiteral("Solar (Deckung)"));

    // stage 5 leaves both
    h.p.setProject({{"EEB1", false}});
    ASSERT_TRUE(h.chain.CalculateVariant(0, 5).Ok);
    EXPECT_TRUE(h.chain.Plant(0).EEWQuelle[1].Genutzt);

    // stage 0 takes the new boiler; the source is gone again
    ASSERT_TRUE(h.chain.CalculateVariant(0, 0).Ok);
    EXPECT_GT(h.data().Qp, qp);
    EXPECT_FALSE(h.chain.Plant(0).EEWQuelle[1].Genutzt);
}

TEST(Calc4108Chain, StepFiveFailureEndsTheVariantWithItsErrorLine)
{
    House h;
    h.p.VariantTable(0, TVariantTable::Energie)->emptyTable();
    h.chain.Calc().Settings.Debug = true;
    const TCalcOutcome r = h.chain.CalculateVariant(0, 0);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Error, QStringLiteral("Es wurde noch keine Technik eingegeben."));
    EXPECT_FALSE(r.PlantPending);
    EXPECT_TRUE(h.log.contains(QStringLiteral("Es wurde noch keine Technik eingegeben."), 3));
    EXPECT_TRUE(h.log.contains(QStringLiteral("Calc 4: "), 0));
    EXPECT_FALSE(h.log.contains(QStringLiteral("Calc 5: "), 0));
    EXPECT_FALSE(h.log.contains(QStringLiteral("Calc 6: "), 0));
    EXPECT_EQ(h.chain.Calc().ResultsInvalid[0], 1);
    EXPECT_FALSE(h.chain.Calc().Live.Written);

    // the same variant with a fixed expenditure factor needs no technology
    h.p.setVariant(0, {{"UseEp", true}, {"Ep", 1.3}});
    const TCalcOutcome fixed = h.chain.CalculateVariant(0, 0);
    ASSERT_TRUE(fixed.Ok) << fixed.Error.toStdString();
    const TVariantCalcData& d = h.data();
    EXPECT_NEAR(d.Qp, 1.3 * (12.5 * d.AN + d.Qh), 1e-6 * d.Qp);
    EXPECT_EQ(h.chain.Calc().ResultsInvalid[0], 0);
}

TEST(Calc4108Chain, MeasureVariantComparesWithThePrecedingVariant)
{
    House h(3);
    ASSERT_TRUE(h.chain.CalculateVariant(0, 0).Ok);
    // variant 1: the same house and plant as the master data
    ASSERT_TRUE(h.chain.CalculateVariant(1, 0).Ok) << h.log.all().toStdString();
    const auto& r1 = h.chain.Plant(1);
    EXPECT_EQ(r1.Vorgaengervariante, 0);
    EXPECT_FALSE(r1.DENAHeizung || r1.DENAWW || r1.DENAAW || r1.DENAFenster || r1.DENADach || r1.DENABoden);
    // variant 2: a new heating boiler against variant 1
    h.setRow(2, 15, "W1", 0.95);
    h.setRow(2, 15, "Investition", 4000.0);
    ASSERT_TRUE(h.chain.CalculateVariant(2, 0).Ok) << h.log.all().toStdString();
    const auto& r2 = h.chain.Plant(2);
    EXPECT_EQ(r2.Vorgaengervariante, 1);
    EXPECT_TRUE(r2.DENAHeizung);
    EXPECT_FALSE(r2.DENAWW);
    EXPECT_FALSE(r2.DENAAW);
    EXPECT_EQ(r2.Investition, 4000.0);
    EXPECT_EQ(h.chain.Calc().CarrierData(2).InvestSum1 - h.chain.Calc().CarrierData(1).InvestSum1, 4000.0);
    // the flags are stored in the variant's row; the saving is against the master data
    wb::shell::MemTable& lookup = h.p.VariantenLookup();
    ASSERT_TRUE(lookup.locate(QStringLiteral("Nr"), QVariant(2)));
    EXPECT_TRUE(lookup.fieldByName(QStringLiteral("DENAHeizung")).asBoolean());
    EXPECT_FALSE(lookup.fieldByName(QStringLiteral("DENAWW")).asBoolean());
    ASSERT_TRUE(lookup.locate(QStringLiteral("Nr"), QVariant(1)));
    EXPECT_FALSE(lookup.fieldByName(QStringLiteral("DENAHeizung")).asBoolean());
    EXPECT_NEAR(r2.carrier.EinsparungQE, h.data(0).QE - h.data(2).QE, 1e-9);
    EXPECT_LT(r2.carrier.EinsparungQE, 0); // the poorer boiler needs more end energy

    // switched off, variant 1 is skipped: variant 2 compares with the master data
    h.p.setVariant(1, {{"Active", false}});
    ASSERT_TRUE(h.chain.CalculateVariant(2, 0).Ok);
    EXPECT_EQ(h.chain.Plant(2).Vorgaengervariante, 0);
    EXPECT_TRUE(h.chain.Plant(2).DENAHeizung);
}

TEST(Calc4108Chain, ReferenceVariantIsCalculatedFirstThroughAllSteps)
{
    House h(3);
    h.p.setVariant(2, {{"VReferenz", QStringLiteral("Variante 1")}});
    h.chain.Calc().ResultsInvalid[1] = 1;
    ASSERT_TRUE(h.chain.CalculateVariant(2, 0).Ok) << h.log.all().toStdString();
    EXPECT_EQ(h.chain.Calc().ResultsInvalid[1], 0);
    EXPECT_GT(h.data(1).Qp, 0);
    EXPECT_FALSE(h.chain.Plant(1).Effizienzklasse.isEmpty());
    EXPECT_NEAR(h.data(2).Qp, h.data(1).Qp, 1e-9 * h.data(1).Qp);
    EXPECT_NEAR(h.chain.Plant(2).carrier.EinsparungQE, 0, 1e-6); // same plant as its reference
}
