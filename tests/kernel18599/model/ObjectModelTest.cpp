#include "kernel18599/model/KernelEvents.h"
#include "kernel18599/model/KernelObject.h"
#include "kernel18599/support/KernelBuilder.h"

#include <gtest/gtest.h>

#include <functional>

using namespace wb::kernel;
using wb::kernel::testing::KernelBuilder;
using wb::kernel::testing::shippedContext;

namespace {

KernelStatus statusOfCall(const std::function<void()>& f, QString* text = nullptr)
{
    return statusOf(f, text);
}

} // namespace

// Every prefix the building-services transfer and the result read-back name has a kind.
TEST(KernelSchema, EveryTransferPrefixHasAKind)
{
    const KernelSchema& s = *shippedContext().schema;
    const QStringList prefixes = QStringLiteral(
        "PV_ Wind_ cdistAC_ cdist_ cgen1Type_ cgen1_ cgen2Type_ cgen2_ cgen3Type_ cgen3_ cgen4Type_ cgen4_ cgen5Type_ "
        "cgen5_ cgen6Type_ cgen6_ cgen7Type_ cgen7_ circACC_ circACH_ circCAC_ circC_ circDHW_ circHAC_ circHC_ circH_ "
        "cpumpACType_ cpumpAC_ cpumpPRI_ cpumpRKK_ cpumpType_ cpump_ cpumptypePRI_ cpumptypeRKK_ dhw_ distACC_ distACH_ "
        "distC_ distDHW_ distHAC_ distHC_ distH_ emisACC_ emisACH_ emisCACType_ emisCType_ emisC_ emisDHWType_ emisDHW_ "
        "emisH10Type_ emisH10_ emisH11Type_ emisH11_ emisH12Type_ emisH12_ emisH13Type_ emisH13_ emisH14Type_ emisH14_ "
        "emisH1Type_ emisH1_ emisH2Type_ emisH2_ emisH3Type_ emisH3_ emisH4Type_ emisH4_ emisH5Type_ emisH5_ emisH6Type_ "
        "emisH6_ emisH7Type_ emisH7_ emisH8Type_ emisH8_ emisH9Type_ emisH9_ emistypeACC_ emistypeACH_ hgen11Type_ "
        "hgen11_ hgen12Type_ hgen12_ hgen13Type_ hgen13_ hgen14Type_ hgen14_ hgen15Type_ hgen15_ hgen1Type_ hgen1_ "
        "hgen2_ hgen17_ hgen18_ hgen23Type_ hgen23_ hgen3Type_ hgen3_ hgen4Type_ hgen4_ hgen5Type_ hgen5_ hgen6Type_ "
        "hgen6_ hgen7_ hgen8Type_ hgen8_ hstor_ lgen1_ lgen2_ lgen3_ pipeDHWA_ pipeDHWS_ pipeDHWType_ pipeDHWV_ pipeHA_ "
        "pipeHS_ pipeHType_ pipeHV_ pipeWLAA_ pipeWLAAb_ pipeWLAS_ pipeWLAType_ pipeWLAV_ pumpDHWType_ pumpDHW_ "
        "pumpHType_ pumpH_ pumpWLAType_ pumpWLA_ udistDHW_ udistH_ unitAC_ unitC_ unitDHW_ unitH_ wgen1_ wgen2Type_ "
        "wgen2_ wgen3Type_ wgen3_ wgen4Type_ wgen4_ wgen5Type_ wgen5_ wgen6Type_ wgen6_ wgen8_ wgen9Type_ wgen9_ "
        "wstorType_ wstor_ z_ b_ f_ ld_").split(QLatin1Char(' '));
    for (const QString& p : prefixes)
        EXPECT_FALSE(s.kindsOfPrefix(p).empty()) << p.toStdString();
    // the second lists
    for (const QString& p : {QStringLiteral("circHAC_"), QStringLiteral("circACH_"), QStringLiteral("unitAC_"), QStringLiteral("circC_")}) {
        const auto kinds = s.kindsOfPrefix(p);
        ASSERT_EQ(kinds.size(), 2U) << p.toStdString();
        EXPECT_NE(kinds[0]->list, kinds[1]->list) << p.toStdString();
    }
}

TEST(KernelSchema, RefusesBrokenDescriptions)
{
    const struct {
        const char* json;
        const char* part; // a piece of the German reason
    } cases[] = {
        {"{", "Zeichen"},
        {"[]", "kein JSON-Objekt"},
        {"{\"kinds\":[]}", "keine Objektarten"},
        {"{\"kinds\":[{\"kind\":\"A\"},{\"kind\":\"a\"}]}", "doppelt"},
        {"{\"kinds\":[{\"kind\":\"A\",\"parents\":[\"B\"]}]}", "Elternart B"},
        {"{\"kinds\":[{\"kind\":\"A\",\"attributes\":[{\"name\":\"x\",\"type\":\"real\"}]}]}", "Typ von A.x"},
        {"{\"kinds\":[{\"kind\":\"A\",\"attributes\":[{\"name\":\"x\",\"range\":[1]}]}]}", "Bereich"},
        {"{\"kinds\":[{\"kind\":\"A\",\"results\":[{\"role\":\"r\",\"by\":\"month\"}]}]}", "Ergebnis r"},
    };
    for (const auto& c : cases) {
        QString text;
        const KernelStatus st = statusOfCall([&] { KernelSchema::fromJson(c.json); }, &text);
        EXPECT_EQ(st, KernelStatus::SchemaUnreadable) << c.json;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.part))) << text.toStdString();
    }
}

class KernelObjects : public ::testing::Test {
protected:
    KernelBuilder b;
    KernelBuilding& building = b.building();
    void SetUp() override
    {
        b.zone(5, QStringLiteral("Wohnen"));
        b.object(QStringLiteral("DHWCircuit"), QStringLiteral("circDHW_17"), {}, QStringLiteral("Bad"));
        b.object(QStringLiteral("DHWDistribution"), QStringLiteral("distDHW_17"), QStringLiteral("circDHW_17"));
    }
};

TEST_F(KernelObjects, CreateFindAndRefuseNames)
{
    KernelObject& c = building.find(QStringLiteral("DHWCircuit"), QStringLiteral("circDHW_17"));
    EXPECT_EQ(c.description(), QStringLiteral("Bad"));
    EXPECT_EQ(&c.find(QStringLiteral("DHWDistribution"), QStringLiteral("distDHW_17")).parent()->parent()->building(), &building);
    EXPECT_EQ(building.object(QStringLiteral("distDHW_17")).parent(), &c);

    const struct {
        std::function<void()> call;
        KernelStatus status;
        const char* text;
    } cases[] = {
        {[&] { building.find(QStringLiteral("DHWCircuit"), QStringLiteral("circDHW_18")); }, KernelStatus::UnknownObject,
         "Das Objekt circDHW_18 der Art DHWCircuit ist nicht vorhanden."},
        // the distribution is not in the building's list, only in its circuit's
        {[&] { building.find(QStringLiteral("DHWDistribution"), QStringLiteral("distDHW_17")); }, KernelStatus::UnknownObject, "distDHW_17"},
        {[&] { building.create(QStringLiteral("Zone"), QStringLiteral("circDHW_17")); }, KernelStatus::DuplicateName,
         "Der Name circDHW_17 ist im Gebäude bereits vergeben."},
        {[&] { building.create(QStringLiteral("DHWDistribution"), QStringLiteral("distDHW_1")); }, KernelStatus::WrongParent, "distDHW_1"},
        {[&] { building.create(QStringLiteral("Nothing"), QStringLiteral("x_1")); }, KernelStatus::UnknownKind, "Nothing"},
        // second lists: the residential list does not hold the non-residential circuit
        {[&] {
             building.create(QStringLiteral("HeatingCircuitAirNonRes"), QStringLiteral("circHAC_3"));
             building.find(QStringLiteral("HeatingCircuitAirRes"), QStringLiteral("circHAC_3"));
         },
         KernelStatus::UnknownObject, "circHAC_3"},
    };
    for (const auto& c : cases) {
        QString text;
        EXPECT_EQ(statusOfCall(c.call, &text), c.status) << c.text;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.text))) << text.toStdString();
    }
}

TEST_F(KernelObjects, AttributesReadStoredTypeOrStandard)
{
    KernelObject& d = building.object(QStringLiteral("distDHW_17"));
    EXPECT_EQ(d.getInt(QStringLiteral("CirculationKind")), 1);              // standard
    EXPECT_TRUE(d.getBool(QStringLiteral("RunningTimeStandard")));          // the paired switch
    EXPECT_EQ(statusOfCall([&] { d.get(QStringLiteral("RunningTime")); }), KernelStatus::NotComputed);
    d.set(QStringLiteral("RunningTime"), 24.0);
    d.set(QStringLiteral("RunningTimeStandard"), false);
    EXPECT_FLOAT_EQ(d.getFloat(QStringLiteral("runningtime")), 24.0F);       // names without regard to case
    EXPECT_FLOAT_EQ(d.effective(QStringLiteral("RunningTime")).toFloat(), 24.0F);
    d.set(QStringLiteral("RunningTimeStandard"), true);
    EXPECT_FALSE(d.effective(QStringLiteral("RunningTime")).isValid());     // standard holds: derived, not yet
    // a type's values for what the element does not set
    building.create(QStringLiteral("DHWPipeType"), QStringLiteral("pipeDHWType_4"));
    KernelObject& pipe = d.create(QStringLiteral("DHWPipeV"), QStringLiteral("pipeDHWV_4"));
    EXPECT_EQ(statusOfCall([&] { pipe.assignType(QStringLiteral("pipeDHWType_9")); }), KernelStatus::UnknownObject);
    pipe.assignType(QStringLiteral("pipeDHWType_4"));
    EXPECT_EQ(pipe.type(), &building.object(QStringLiteral("pipeDHWType_4")));
}

// Whether the calculation has a figure for an attribute: a switched attribute's schema standard (0)
// is none until the calculation derives one, which then reads in its place.
TEST_F(KernelObjects, HasValueTellsAFigureFromTheSwitchedPlaceholder)
{
    KernelObject& d = building.object(QStringLiteral("distDHW_17"));
    KernelObject& boiler = building.create(QStringLiteral("HeatingUnit"), QStringLiteral("unitH_5"))
                               .create(QStringLiteral("HeatGenerator3"), QStringLiteral("hgen3_6"));
    const QString power = QStringLiteral("NominalPower"), aux = QStringLiteral("AuxiliaryPower");
    // a pump of a type: a derived power that neither gives is no value (it is not an error)
    KernelObject& pumpType = building.create(QStringLiteral("DHWPumpType"), QStringLiteral("pumpDHWType_7"));
    KernelObject& pump = d.create(QStringLiteral("DHWPump"), QStringLiteral("pumpDHW_7"));
    pump.assignType(QStringLiteral("pumpDHWType_7"));
    const QString pumpPower = QStringLiteral("Power");
    const struct {
        const char* what;
        std::function<void()> step;
        KernelObject& o;
        QString attr;
        bool has;
        float reads; // what the calculation reads where it has a value
    } cases[] = {
        {"switched placeholder", [] {}, boiler, power, false, 0},
        {"derived in its place", [&] { boiler.setDerived(power, 11.5F); }, boiler, power, true, 11.5F},
        {"results cleared", [&] { building.clearResults(); }, boiler, power, false, 0},
        {"entered, switch off", [&] { boiler.set(power, 20.0F); boiler.set(power + "Standard", false); }, boiler, power, true, 20},
        {"no standard, not entered", [] {}, boiler, aux, false, 0},
        {"entered without switch", [&] { boiler.set(aux, 40.0F); }, boiler, aux, true, 40},
        {"derived kind, not derived", [] {}, d, QStringLiteral("RunningTime"), false, 0},
        {"standard of the schema", [] {}, d, QStringLiteral("CirculationKind"), true, 1},
        {"typed, neither gives it", [] {}, pump, pumpPower, false, 0},
        {"the type's value", [&] { pumpType.set(pumpPower, 30.0F); pumpType.set(pumpPower + "Standard", false); }, pump, pumpPower, true, 30},
    };
    for (const auto& c : cases) {
        c.step();
        EXPECT_EQ(c.o.hasValue(c.attr), c.has) << c.what;
        if (c.has) {
            EXPECT_FLOAT_EQ(c.o.effective(c.attr).toFloat(), c.reads) << c.what;
        }
    }
}

TEST_F(KernelObjects, RefusedSetsNameObjectAttributeAndValue)
{
    KernelObject& d = building.object(QStringLiteral("distDHW_17"));
    const QString gen = QStringLiteral("wgen1_3");
    building.create(QStringLiteral("DHWUnit"), QStringLiteral("unitDHW_2"))
        .create(QStringLiteral("DHWGenerator1"), gen);
    const struct {
        QString object, attr;
        QVariant value;
        KernelStatus status;
        const char* text;
    } cases[] = {
        {QStringLiteral("distDHW_17"), QStringLiteral("CirculationKind"), 3, KernelStatus::RefusedValue,
         "Der Wert 3 für CirculationKind des Objekts distDHW_17 ist nicht zulässig."},
        {QStringLiteral("distDHW_17"), QStringLiteral("CirculationKind"), -1, KernelStatus::RefusedValue, "-1"},
        {QStringLiteral("distDHW_17"), QStringLiteral("CirculationKind"), 1.5, KernelStatus::RefusedValue, "1.5"},
        {QStringLiteral("distDHW_17"), QStringLiteral("NetworkType"), 3, KernelStatus::RefusedValue, "NetworkType"},
        {QStringLiteral("distDHW_17"), QStringLiteral("RunningTime"), QStringLiteral("viel"), KernelStatus::RefusedValue, "viel"},
        {QStringLiteral("distDHW_17"), QStringLiteral("Colour"), 1, KernelStatus::UnknownAttribute, "Das Objekt distDHW_17 hat kein Attribut Colour."},
        {gen, QStringLiteral("Carrier"), QStringLiteral("id_Unobtainium"), KernelStatus::UnknownCarrier, "id_Unobtainium"},
    };
    for (const auto& c : cases) {
        QString text;
        EXPECT_EQ(statusOfCall([&] { building.object(c.object).set(c.attr, c.value); }, &text), c.status) << c.text;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.text))) << text.toStdString();
    }
    EXPECT_EQ(d.getInt(QStringLiteral("CirculationKind")), 1); // a refused value changes nothing
    // edges inside the range pass; a known carrier passes
    d.set(QStringLiteral("CirculationKind"), 2);
    d.set(QStringLiteral("CirculationKind"), 0);
    ASSERT_FALSE(shippedContext().carriers.isEmpty());
    building.object(gen).set(QStringLiteral("Carrier"), shippedContext().carriers.first());
}

TEST_F(KernelObjects, LinksSharesAndTables)
{
    KernelObject& c = building.object(QStringLiteral("circDHW_17"));
    KernelObject& e = c.create(QStringLiteral("DHWEmission"), QStringLiteral("emisDHW_20"));
    e.setZoneShare(QStringLiteral("z_5"), 0.5F);
    EXPECT_EQ(statusOfCall([&] { e.setZoneShare(QStringLiteral("z_6"), 0.5F); }), KernelStatus::UnknownObject);
    EXPECT_EQ(statusOfCall([&] { e.setZoneShare(QStringLiteral("z_5"), -0.5F); }), KernelStatus::RefusedValue);
    // a share above 100 % is kept as given (the calculation warns)
    e.setZoneShare(QStringLiteral("z_5"), 1.5F);
    EXPECT_EQ(e.zoneShares().front().share, 1.5F);
    e.setZoneShare(QStringLiteral("z_5"), 0.5F);
    // a zone share to an object that is no zone
    EXPECT_EQ(statusOfCall([&] { e.setZoneShare(QStringLiteral("circDHW_17"), 0.5F); }), KernelStatus::UnknownObject);
    building.create(QStringLiteral("DHWUnit"), QStringLiteral("unitDHW_2"));
    building.addCoverage(QStringLiteral("unitDHW_2"), QStringLiteral("circDHW_17"), 1.0F);
    EXPECT_EQ(statusOfCall([&] { building.addCoverage(QStringLiteral("unitDHW_9"), QStringLiteral("circDHW_17"), 1.0F); }),
              KernelStatus::UnknownObject);
    EXPECT_EQ(c.coverage(), (std::vector<CoverageLink>{{QStringLiteral("unitDHW_2"), 1.0F}}));

    KernelObject& hp = building.create(QStringLiteral("HeatGeneratorType8"), QStringLiteral("hgen8Type_4"));
    hp.addPerformancePoint(1, {QStringLiteral("data_H11"), QStringLiteral("Daten H11"), -7, 35, 3, 0.6F, {}});
    hp.addPerformancePoint(5, {QStringLiteral("data_DHW11"), QStringLiteral("Daten DHW11"), -7, 50, 2.5F, 0.6F, 49.0F});
    // a hot-water point takes the seventh value, a heating point does not
    EXPECT_EQ(statusOfCall([&] { hp.addPerformancePoint(5, {QStringLiteral("x"), {}, 0, 0, 0, 0, {}}); }), KernelStatus::RefusedValue);
    EXPECT_EQ(statusOfCall([&] { hp.addPerformancePoint(1, {QStringLiteral("x"), {}, 0, 0, 0, 0, 49.0F}); }), KernelStatus::RefusedValue);
    hp.resetPerformance(1);
    EXPECT_TRUE(hp.performance(1).empty());
    EXPECT_EQ(hp.performance(5).size(), 1U);

    KernelObject& d = building.object(QStringLiteral("distDHW_17"));
    d.addLocationZone(QStringLiteral("z_5"));
    EXPECT_EQ(d.location(), (Location{2, {QStringLiteral("z_5")}}));
    EXPECT_EQ(statusOfCall([&] { d.setLocationKind(3); }), KernelStatus::RefusedValue);
    d.setMonthValue(QStringLiteral("W4"), 11, 2.5F);
    EXPECT_EQ(d.monthValues(QStringLiteral("W4"))[11], 2.5F);
    EXPECT_EQ(statusOfCall([&] { d.setMonthValue(QStringLiteral("W4"), 12, 1.0F); }), KernelStatus::WrongIndex);
}

TEST_F(KernelObjects, ResultsAreNotComputedUntilSet)
{
    const KernelObject& z = building.object(QStringLiteral("z_5"));
    const struct {
        std::function<void()> read;
        KernelStatus status;
    } reads[] = {
        {[&] { z.series(QStringLiteral("Qhb"), QStringLiteral("Usage")).Annual(); }, KernelStatus::NotComputed},
        {[&] { z.single(QStringLiteral("HeatingLoad")); }, KernelStatus::NotComputed},
        {[&] { z.summary(QStringLiteral("FinalEnergy")).Carrier(QStringLiteral("id_Gas")).Month(0); }, KernelStatus::NotComputed},
        // roles that the kind does not declare, or a wrong qualifier, are refused
        {[&] { z.series(QStringLiteral("Qhb2"), QStringLiteral("Usage")); }, KernelStatus::UnknownResult},
        {[&] { z.series(QStringLiteral("Qhb"), QStringLiteral("Weekend")); }, KernelStatus::UnknownResult},
        {[&] { z.series(QStringLiteral("Qhb")); }, KernelStatus::UnknownResult},
        {[&] { z.single(QStringLiteral("Qhb"), QStringLiteral("Usage")); }, KernelStatus::UnknownResult},
        {[&] { z.resultKey(QStringLiteral("Qhb"), QStringLiteral("Weekend")); }, KernelStatus::UnknownResult},
        {[&] { z.resultKey(QStringLiteral("Qhb2")); }, KernelStatus::UnknownResult},
    };
    for (const auto& r : reads)
        EXPECT_EQ(statusOfCall(r.read), r.status);
    QString text;
    statusOfCall([&] { z.single(QStringLiteral("HeatingLoad")); }, &text);
    EXPECT_EQ(text, QStringLiteral("Das Ergebnis HeatingLoad des Objekts z_5 ist nicht berechnet."));

    b.series(QStringLiteral("z_5"), QStringLiteral("Qhb"), KernelBuilder::ramp(), QStringLiteral("Usage"));
    EXPECT_FLOAT_EQ(z.series(QStringLiteral("Qhb"), QStringLiteral("Usage")).Annual(), 78.0F);
    EXPECT_FLOAT_EQ(z.series(QStringLiteral("Qhb"), QStringLiteral("Usage")).Month(11), 12.0F);
    EXPECT_EQ(statusOfCall([&] { z.series(QStringLiteral("Qhb"), QStringLiteral("NonUsage")).Annual(); }), KernelStatus::NotComputed);
    building.clearResults();
    EXPECT_FALSE(z.series(QStringLiteral("Qhb"), QStringLiteral("Usage")).isComputed());

    // a key resolved once writes the slot the role and qualifier name, on any object of its kind;
    // a key of another kind is taken by its role and qualifier, and refused where that kind lacks it
    KernelObject& zone = building.object(QStringLiteral("z_5"));
    const ResultKey key = zone.resultKey(QStringLiteral("qhb"), QStringLiteral("NonUsage"));
    zone.series(key).setMonths(KernelBuilder::ramp());
    EXPECT_FLOAT_EQ(z.series(QStringLiteral("Qhb"), QStringLiteral("NonUsage")).Annual(), 78.0F);
    EXPECT_FALSE(z.series(QStringLiteral("Qhb"), QStringLiteral("Usage")).isComputed());
    EXPECT_EQ(statusOfCall([&] { building.series(key); }), KernelStatus::UnknownResult);
}

TEST(KernelTree, WalksZonesComponentsWindowsAndDomains)
{
    KernelBuilder b;
    b.zone(3, QStringLiteral("Büro"), QStringLiteral("01_SingleOffice"))
        .object(QStringLiteral("Component"), QStringLiteral("b_7"), QStringLiteral("z_3"), QStringLiteral("Außenwand Süd"))
        .object(QStringLiteral("Window"), QStringLiteral("f_9"), QStringLiteral("b_7"), QStringLiteral("Fenster Süd"))
        .object(QStringLiteral("LightingDomain"), QStringLiteral("ld_4"), QStringLiteral("z_3"), QStringLiteral("Raum 1"));
    const KernelBuilding& k = b.building();
    ASSERT_EQ(k.Zones().size(), 1U);
    const KernelObject& z = *k.Zones()[0];
    EXPECT_EQ(z.Id(), QStringLiteral("z_3"));
    EXPECT_EQ(z.Name(), QStringLiteral("Büro"));
    EXPECT_EQ(KernelBuilding::UsageKey(z), QStringLiteral("01_SingleOffice"));
    EXPECT_EQ(KernelBuilding::Components(z)[0]->Id(), QStringLiteral("b_7"));
    EXPECT_EQ(KernelBuilding::Windows(*KernelBuilding::Components(z)[0])[0]->Name(), QStringLiteral("Fenster Süd"));
    EXPECT_EQ(KernelBuilding::LightingDomains(z)[0]->Id(), QStringLiteral("ld_4"));
}

TEST(KernelEvents, SinksSeeEventsAndAbortEndsTheOperation)
{
    struct Sink : IKernelEventSink {
        std::vector<std::pair<int, QString>> seen;
        bool abort = false, raise = false;
        SinkAnswer Invoke(int id, const KernelEventArgument& a) override
        {
            seen.emplace_back(id, a.Code);
            if (raise)
                throw wb::EKernelException(QStringLiteral("Abbruch aus der Senke"));
            return abort ? SinkAnswer::Abort(a.Text) : SinkAnswer::Continue();
        }
    } sink;
    KernelEventSource src;
    const int cookie = src.Connect(&sink);
    src.Warning(QStringLiteral("P1_Calculator_Warning"), 6, QStringLiteral("Zone"), QStringLiteral("nicht konvergiert"));
    src.Error(QStringLiteral("P0_DataModel_Error"), -10, QStringLiteral("o"), QStringLiteral("t"));
    EXPECT_EQ(sink.seen, (std::vector<std::pair<int, QString>>{{1, QStringLiteral("P1_Calculator_Warning_0006")},
                                                              {2, QStringLiteral("P0_DataModel_Error_-010")}}));
    sink.abort = true;
    QString text;
    EXPECT_EQ(statusOfCall([&] { src.Error(QStringLiteral("general_error"), 2, {}, QStringLiteral("Schwerer Fehler")); }, &text),
              KernelStatus::Aborted);
    EXPECT_EQ(text, QStringLiteral("Schwerer Fehler"));
    sink.abort = false;
    sink.raise = true; // an exception inside the sink is the abort answer
    EXPECT_EQ(statusOfCall([&] { src.Warning(QStringLiteral("X"), 1, {}, {}); }, &text), KernelStatus::Aborted);
    EXPECT_EQ(text, QStringLiteral("Abbruch aus der Senke"));
    src.Disconnect(cookie);
    src.Warning(QStringLiteral("X"), 1, {}, {});
    EXPECT_EQ(sink.seen.size(), 4U);
}
