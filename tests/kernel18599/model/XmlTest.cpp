#include "kernel18599/model/KernelXml.h"
#include "kernel18599/support/KernelBuilder.h"
#include "kernel18599/support/KernelDouble.h"
#include "support/XmlBombs.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace wb::kernel;
using wb::kernel::testing::KernelBuilder;
using wb::kernel::testing::shippedContext;

namespace {

// Two buildings agree in every object, attribute, link, table and result.
void expectSame(const KernelObject& a, const KernelObject& b)
{
    ASSERT_EQ(a.kind().kind, b.kind().kind) << a.name().toStdString();
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.description(), b.description());
    EXPECT_EQ(a.storedValues(), b.storedValues()) << a.name().toStdString();
    EXPECT_EQ(a.derivedValues(), b.derivedValues()) << a.name().toStdString();
    EXPECT_EQ(a.typeName(), b.typeName());
    EXPECT_EQ(a.zoneShares(), b.zoneShares());
    EXPECT_EQ(a.location(), b.location());
    EXPECT_EQ(a.coverage(), b.coverage());
    EXPECT_EQ(a.performanceKinds(), b.performanceKinds());
    for (int k : a.performanceKinds())
        EXPECT_EQ(a.performance(k), b.performance(k));
    EXPECT_EQ(a.sorptionPoints(), b.sorptionPoints());
    EXPECT_EQ(a.monthValueKeys(), b.monthValueKeys());
    for (const QString& k : a.monthValueKeys())
        EXPECT_EQ(a.monthValues(k), b.monthValues(k));
    EXPECT_EQ(a.results().size(), b.results().size()) << a.name().toStdString();
    for (auto it = a.results().cbegin(); it != a.results().cend(); ++it)
        EXPECT_TRUE(b.results().contains(it.key()) && b.results()[it.key()] == it.value())
            << a.name().toStdString() << " " << it.key().toStdString();
    ASSERT_EQ(a.listKinds(), b.listKinds()) << a.name().toStdString();
    for (const QString& k : a.listKinds()) {
        ASSERT_EQ(a.list(k).size(), b.list(k).size());
        for (std::size_t i = 0; i < a.list(k).size(); ++i)
            expectSame(*a.list(k)[i], *b.list(k)[i]);
    }
}

} // namespace

TEST(KernelXml, EveryKindAndResultGroupRoundTrips)
{
    KernelBuilder b;
    b.everyKind();
    KernelBuilding& k = b.building();
    // links, tables and values of every sort
    KernelObject& zone = *k.Zones().front();
    KernelObject& emis = k.object(k.list(QStringLiteral("DHWCircuit")).front()->list(QStringLiteral("DHWEmission")).front()->name());
    emis.setZoneShare(zone.name(), 0.25F);
    KernelObject& dist = *k.list(QStringLiteral("DHWCircuit")).front()->list(QStringLiteral("DHWDistribution")).front();
    dist.addLocationZone(zone.name());
    dist.set(QStringLiteral("CirculationKind"), 2);
    dist.set(QStringLiteral("RunningTime"), 17.3F);
    dist.set(QStringLiteral("RunningTimeStandard"), false);
    dist.setDerived(QStringLiteral("RunningTime"), 12.125F);
    dist.setMonthValue(QStringLiteral("W4"), 3, 1.0F / 3.0F);
    k.addCoverage(k.list(QStringLiteral("DHWUnit")).front()->name(), k.list(QStringLiteral("DHWCircuit")).front()->name(), 0.6F);
    KernelObject& hp = *k.list(QStringLiteral("HeatGeneratorType8")).front();
    hp.addPerformancePoint(5, {QStringLiteral("data_DHW11"), QStringLiteral("Daten DHW11"), -7, 50, 2.75F, 0.6F, 49});
    hp.addSorptionPoint({QStringLiteral("heat_1"), QStringLiteral("heat_1"), 55, 45, 1.3F, 0.2F, 0.01F});
    KernelObject& pipe = *dist.list(QStringLiteral("DHWPipeV")).front();
    pipe.assignType(k.list(QStringLiteral("DHWPipeType")).front()->name());
    zone.set(QStringLiteral("Residential"), true);
    zone.set(QStringLiteral("UsageProfile"), QStringLiteral("Wohnen \"EFH\" <&>\r\n\tä")); // escaped, line breaks kept
    KernelBuilder ref(QStringLiteral("Referenz"));
    ref.zone(4, QStringLiteral("Referenzzone")).single(QStringLiteral("z_4"), QStringLiteral("HeatingLoad"), 4.5F);

    const QByteArray xml = writeKernelXml(k, &ref.building());
    const KernelXmlDocument back = readKernelXml(xml, shippedContext());
    ASSERT_TRUE(back.building && back.reference);
    expectSame(k, *back.building);
    expectSame(ref.building(), *back.reference);
    EXPECT_EQ(writeKernelXml(*back.building, back.reference.get()), xml);
}

TEST(KernelXml, RefusesBadDocumentsNamingTheLine)
{
    const QByteArray bomb = "<KernelExport>\n<Building name=\"B\"><Object kind=\"Zone\" name=\"z_1\"" + wbtest::attributeBomb()
                            + "/></Building></KernelExport>";
    const struct {
        const char* xml;
        const char* part;
    } cases[] = {
        {bomb.constData(), "(Zeile 1): Das Element in Zeile 2 hat mehr als 256 Attribute."},
        {"", "Zeile"},
        {"<Other/>", "Wurzelelement"},
        {"<KernelExport>\n<Building name=\"B\">\n<Object kind=\"Zone\" name=\"z_1\"/>\n<Object kind=\"Zone\" name=\"z_1\"/>\n</Building></KernelExport>",
         "(Zeile 4): Der Name z_1 ist im Gebäude bereits vergeben."},
        {"<KernelExport><Building name=\"B\"><Object kind=\"Mars\" name=\"m_1\"/></Building></KernelExport>", "Mars"},
        {"<KernelExport><Building name=\"B\"><Object kind=\"Zone\" name=\"z_1\" v_Volume=\"x\"/></Building></KernelExport>",
         "keine Zahl"},
        {"<KernelExport><Building name=\"B\"><Object kind=\"DHWCircuit\" name=\"c_1\"><Object kind=\"DHWDistribution\" name=\"d\" v_CirculationKind=\"7\"/></Object></Building></KernelExport>",
         "nicht zulässig"},
        {"<KernelExport><Building name=\"B\"><Object kind=\"Zone\" name=\"z_1\"><Result role=\"Qhb\" q=\"Usage\" a=\"1\" m=\"1;2\"/></Object></Building></KernelExport>",
         "12 Werte"},
        {"<KernelExport><Building name=\"B\"><Object kind=\"Zone\" name=\"z_1\"><Result role=\"Nonsense\"/></Object></Building></KernelExport>",
         "kein Ergebnis"},
        {"<KernelExport><Building name=\"B\"><Object kind=\"DHWCircuit\" name=\"c\"><Object kind=\"DHWEmission\" name=\"e\"><ZoneShare zone=\"z_9\" share=\"1\"/></Object></Object></Building></KernelExport>",
         "z_9"},
        {"<KernelExport><Building name=\"B\"><Object kind=\"Zone\" name=\"z_1\">", "Zeile"},
        {"<KernelExport></KernelExport>", "Das Gebäude fehlt."},
        {"<KernelExport><Building name=\"B\" v_Colour=\"1\"/></KernelExport>", "kein Attribut Colour"},
        {"<KernelExport><Building name=\"B\"><Object kind=\"Zone\" name=\"z_1\" v_Volume=\"1e99\"/></Building></KernelExport>", "keine Zahl"},
        {"<KernelExport><Building name=\"B\"/><Building name=\"C\"/></KernelExport>", "doppelt"},
        {"<KernelExport><Building name=\"B\"><Result role=\"FinalEnergy\"><S key=\"Use:Mars/id_Gas\" a=\"1\"/></Result></Building></KernelExport>",
         "Unbekannter Anteil \"Mars/id_Gas\""},
        {"<KernelExport><Building name=\"B\"><Result role=\"FinalEnergy\"><S key=\"Use:Heating/\" a=\"1\"/></Result></Building></KernelExport>",
         "Unbekannter Anteil"},
    };
    for (const auto& c : cases) {
        QString text;
        const KernelStatus s = statusOf([&] { readKernelXml(QByteArray(c.xml), shippedContext()); }, &text);
        EXPECT_EQ(s, KernelStatus::BadDocument) << c.xml;
        EXPECT_TRUE(text.startsWith(QStringLiteral("Die Gebäudedatei kann nicht gelesen werden (Zeile "))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.part))) << text.toStdString();
    }
}

// The double logs, acts, fails on demand and passes through to the shipped kernel.
TEST(KernelDouble, ScriptsCallsAndPassesThrough)
{
    wb::kernel::testing::KernelDouble d;
    EXPECT_EQ(d.InitCalculationEngine(QStringLiteral("/res/"), 0, QStringLiteral("pw")), 0);
    auto b = d.CreateBuilding(QStringLiteral("B"));
    b->create(QStringLiteral("Zone"), QStringLiteral("z_4"));
    d.on(QStringLiteral("Calculate"), [](KernelBuilding* k, KernelBuilding*) {
        k->object(QStringLiteral("z_4")).setSingle(QStringLiteral("HeatingLoad"), 7.5F);
    });
    d.Calculate(*b);
    EXPECT_FLOAT_EQ(b->object(QStringLiteral("z_4")).single(QStringLiteral("HeatingLoad")), 7.5F);
    EXPECT_EQ(statusOf([&] { d.navigator2011.Calculate(*b); }), KernelStatus::NotAttached);
    d.navigator2011.Attach(d);
    d.failOn(QStringLiteral("Navigator2011.Calculate"), KernelStatus::Aborted, QStringLiteral("abgebrochen"));
    QString text;
    EXPECT_EQ(statusOf([&] { d.navigator2011.Calculate(*b); }, &text), KernelStatus::Aborted);
    EXPECT_EQ(text, QStringLiteral("abgebrochen"));
    EXPECT_EQ(d.calls(), (QStringList{QStringLiteral("InitCalculationEngine(/res/)"), QStringLiteral("CreateBuilding(B)"),
                                      QStringLiteral("Calculate(B)"), QStringLiteral("Navigator2011.Attach()"),
                                      QStringLiteral("Navigator2011.Calculate(B)")}));
    // pass-through: the shipped kernel's answer
    KernelNavigator real;
    wb::kernel::testing::KernelDouble p;
    p.passThrough(&real);
    EXPECT_EQ(KernelStatus(p.InitCalculationEngine(QStringLiteral("/nowhere/"), 0, {})), KernelStatus::SchemaUnreadable);
    EXPECT_FALSE(p.LastError().isEmpty());
}

// The corpus's house is a readable document: links resolved after all objects exist.
TEST(KernelXml, CorpusHouseReads)
{
    QFile f(QStringLiteral(WB_TEST_DATA_DIR "/xml_corpus/house.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const KernelXmlDocument doc = readKernelXml(f.readAll(), shippedContext());
    const KernelBuilding& b = *doc.building;
    EXPECT_EQ(b.object(QStringLiteral("distDHW_17")).location().zones, QStringList{QStringLiteral("z_4")});
    EXPECT_EQ(b.object(QStringLiteral("pipeDHWV_5")).typeName(), QStringLiteral("pipeDHWType_5"));
    EXPECT_EQ(b.object(QStringLiteral("b_7")).getText(QStringLiteral("BoundaryZone")), QStringLiteral("z_4"));
    EXPECT_FLOAT_EQ(b.summary(QStringLiteral("UsefulEnergy")).Part(QStringLiteral("Heating"), 1).Month(11), 12.0F);
    EXPECT_FLOAT_EQ(b.object(QStringLiteral("z_4")).getFloat(QStringLiteral("Cwirk")), 50.0F);
    EXPECT_EQ(b.object(QStringLiteral("hgen8Type_3")).performance(5).front().seventh, 49.0F);
    ASSERT_TRUE(doc.reference);
    EXPECT_EQ(doc.reference->Zones().size(), 1U);
}
