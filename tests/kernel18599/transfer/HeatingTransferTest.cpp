// Heat transfers of room-heating circuits, heating pipe sections and the circuit pump.
#include "TransferFixture.h"

#include "kernel18599/coupling/KernelComponentResults.h"
#include "kernel18599/model/KernelXml.h"
#include "project/model/PlantLists.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace wb::kernel;
using namespace wb::kernel::transfer;
using namespace wb::kernel::transfer::test;

namespace {

QString q(const char* s)
{
    return QString::fromUtf8(s);
}

void expectLines(const QStringList& got, const QStringList& want)
{
    for (int i = 0; i < std::max(got.size(), want.size()); ++i)
        EXPECT_EQ(got.value(i, q("<fehlt>")).toStdString(), want.value(i, q("<zu viel>")).toStdString()) << "line " << i;
}

// The lines from the heading that starts with `heading` to the `count`th marker line, both included.
QStringList section(const QStringList& protocol, const QString& heading, int count = 1)
{
    const auto from = std::find_if(protocol.begin(), protocol.end(), [&](const QString& l) { return l.startsWith(heading); });
    if (from == protocol.end())
        return {};
    auto to = from;
    for (int n = 0; n < count && to != protocol.end(); ++n)
        to = std::find_if(n == 0 ? to : to + 1, protocol.end(), [](const QString& l) { return l.startsWith(q("@:")); });
    return QStringList(from, to == protocol.end() ? to : to + 1);
}

// A one-pipe room-heating circuit "HK" (100) with its generation unit (200).
const Row kUnit{{"ID", 200}, {"Typ", 3}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", q("Einheit")}};
const Row kCircuit{{"ID", 100}, {"Typ", 3}, {"Funktion", 1}, {"SubTyp", 1}, {"Bezeichnung", q("HK")}, {"I1", 0},
                   {"EEH1ID", 200}, {"EEH1D", 100.0}};

Row emission(int id, int subTyp, Row more)
{
    Row r{{"ID", id}, {"Typ", 3}, {"Funktion", 3}, {"SubTyp", subTyp}, {"SBNr", 100}, {"Bezeichnung", q("Ü")},
          {"Zone", 4}, {"UDeckung", 100}};
    r.insert(r.end(), more.begin(), more.end());
    return r;
}

Row distribution(int id, int subTyp, int sbNr, Row more)
{
    Row r{{"ID", id}, {"Typ", 3}, {"Funktion", 4}, {"SubTyp", subTyp}, {"SBNr", sbNr}, {"Bezeichnung", q("L")}};
    r.insert(r.end(), more.begin(), more.end());
    return r;
}

} // namespace

// Free heating surfaces and TABS in one circuit, the three pipe kinds (one on the unit) and the pump.
TEST(HeatingTransfer, CircuitWithTransfersPipesAndPumpGivesTheGoldenProtocol)
{
    Variant v(2);
    v.add(emission(18, 14, {{"Bezeichnung", q("Decke")}, {"Zone", 5}, {"UDeckung", 40}, {"I1", 1}, {"B2", true}}));
    v.add(emission(17, 1, {{"Bezeichnung", q("Bad")}, {"UDeckung", 60}, {"I1", 4}, {"I2", 1}, {"I4", 3}, {"I5", 1},
                           {"B1", true}, {"B2", true}, {"W2", 1.5}}));
    v.add(distribution(40, 1, 100, {{"Bezeichnung", q("V")}, {"ZoneList", q(";4;5;")}, {"I1", 1}, {"W1", 12.5}, {"W2", 0.2}}));
    v.add(distribution(41, 2, 100, {{"Bezeichnung", q("S")}, {"ZoneList", q(";1;")}, {"I1", 6}}));
    v.add(distribution(42, 3, 200, {{"Bezeichnung", q("A")}, {"ZoneList", q(";2;")}, {"I1", 3}}));
    v.add(distribution(50, 4, 100, {{"Bezeichnung", q("Pumpe")}, {"I1", 1}, {"I2", 1}, {"B1", true}, {"B2", true},
                                    {"B3", true}, {"W1", 40.0}, {"W6", 0.3}}));
    v.add(kUnit);
    v.add(kCircuit);
    v.run();
    const QStringList& h = v.protocols().ProtokollHeizung;
    expectLines(section(h, q("#FHeizung Übergabe freie"), 2),
                {q("#FHeizung Übergabe freie Heizflächen: Bad"), q("Deckungsanteil H an Zone \"Wohnen\":\t60 %\r"),
                 q("- die Einrohrheizung ist nicht saniert"), q("- intermittierender Betrieb"),
                 q("Art der Verteilung:\tPI-Regler"), q("Ort der Übergabe:\tAußenwand"),
                 q("Art des Reglers:\telektrothermischer Stellantrieb"), q("Anzahl der Übergaben:\t3"), q(""),
                 q("@:H;U;001;17"), q("#FHeizung Übergabe thermisch aktivierte Bauteilsysteme (TABS): Decke"),
                 q("Deckungsanteil H an Zone \"Büro\":\t40 %\r"), q("- intermittierender Betrieb"),
                 q("Art der Regelung:\tzentrale Vorlauftemperaturregelung"), q(""), q("@:H;U;014;18")});
    expectLines(section(h, q("#FHeizung Verteilerleitung"), 4),
                {q("#FHeizung Verteilerleitung: V"), q("- Verteilung liegt in den Zonen: Wohnen, Büro"),
                 q("- Isolation gemäß WsVO (1980-1995)\r"), q(""), q("@:H;V;001;40"), q("#FHeizung Strangleitung: S"),
                 q("- Verteilung liegt in einer beheizten Zone (extern)\""), q("- keine Isolation, Außenwand U=0,4 W/(m²K)\r"),
                 q(""), q("@:H;V;002;41"), q("#FHeizung Anbindeleitung: A"),
                 q("- Verteilung liegt in einer unbeheizten Zone (extern)\""), q("- keine Isolation\r"), q(""),
                 q("@:H;V;003;42"), q("#FHeizung Heizkreispumpe: Pumpe"), q("- intermittierender Betrieb"),
                 q("- hydraulischer Abgleich erfolgt"), q("- Überströmventile vorhanden"),
                 q("Dimensionierung der Heizkreispumpe\toptimiert"), q("Regelung der Heizkreispumpe\t|SDp konstant"), q(""),
                 q("@:H;V;004;50")});

    KernelBuilding& b = v.building();
    KernelObject& free = b.object(q("emisH1_17"));
    EXPECT_EQ(free.parent(), &b.object(q("circH_100")));
    EXPECT_EQ(free.typeName(), q("emisH1Type_17"));
    ASSERT_EQ(free.zoneShares().size(), 1u);
    EXPECT_FLOAT_EQ(free.zoneShares()[0].share, 0.6F);
    KernelObject& freeType = b.object(q("emisH1Type_17"));
    EXPECT_EQ(freeType.getInt(q("Count1")), 3);
    EXPECT_EQ(freeType.getInt(q("Count2")), 3);
    EXPECT_FLOAT_EQ(freeType.getFloat(q("Value2")), 1.5F);
    EXPECT_FALSE(freeType.getBool(q("Value2Standard")));
    EXPECT_EQ(v.certificate().HKTempKlasse, 1); // TABS, the highest SubTyp, leaves its class
    EXPECT_EQ(v.kernel[0].ZDaten.Zonen[0].DeckungH, 60);
    EXPECT_EQ(v.kernel[0].ZDaten.Zonen[1].DeckungH, 40);

    KernelObject& pipeV = b.object(q("pipeHV_40"));
    EXPECT_EQ(pipeV.parent(), &b.object(q("distH_100")));
    EXPECT_EQ(pipeV.location().zones, QStringList({q("z_4"), q("z_5")}));
    EXPECT_FLOAT_EQ(pipeV.getFloat(q("Length")), 12.5F);
    EXPECT_FALSE(pipeV.getBool(q("LengthStandard")));
    EXPECT_FALSE(pipeV.getBool(q("LineUStandard")));
    EXPECT_FLOAT_EQ(b.object(q("pipeHType_40")).getFloat(q("LineU")), 0.2F);
    EXPECT_EQ(b.object(q("pipeHS_41")).location().kind, 0);
    EXPECT_TRUE(b.object(q("pipeHS_41")).getBool(q("LengthStandard")));
    KernelObject& pipeA = b.object(q("pipeHA_42"));
    EXPECT_EQ(pipeA.parent(), &b.object(q("udistH_200"))); // a unit's internal distribution
    EXPECT_EQ(pipeA.location().kind, 1);
    EXPECT_EQ(pipeA.getInt(q("SectionKind")), 2);
    KernelObject& pump = b.object(q("pumpH_50"));
    EXPECT_FLOAT_EQ(pump.getFloat(q("Power")), 40.0F);
    EXPECT_FALSE(b.object(q("pumpHType_50")).getBool(q("PowerStandard")));
    EXPECT_FLOAT_EQ(pump.getFloat(q("VminRatio")), 0.3F);

    const auto& items = v.model.PlantLists[0].TechnikMengen;
    ASSERT_EQ(items.size(), 2u); // one per transfer row, none for pipes and pump
    EXPECT_EQ(items[0].Text, q("freie Heizflächen"));
    EXPECT_EQ(items[1].Text, q("TABS"));
    EXPECT_EQ(items[1].Kostengruppe, 423);
    EXPECT_EQ(items[1].Einheit, q("Stück"));
}

// Each further transfer kind: its fields, the lines after the share line, the class it leaves.
TEST(HeatingTransfer, EveryKindPrintsItsLinesAndLeavesItsClass)
{
    struct Case {
        int subTyp;
        Row fields;
        QStringList lines;
        int klasse;
    };
    const std::vector<Case> cases = {
        {2, {{"I1", 2}, {"I2", 3}, {"I3", 1}, {"I4", 2}, {"I5", 0}, {"B2", true}},
         {q("- intermittierender Betrieb"), q("Art der Regelung:\tMittelwertbildung"), q("System:\tWandheizung"),
          q("Dämmung:\tmit Mindestdämmung DIN EN 1264"), q("Art des Reglers:\telektromotorischer Stellantrieb"),
          q("Anzahl der Übergaben:\t2")},
         2},
        {3, {{"I1", 3}, {"I2", 1}, {"B2", true}}, {q("- intermittierender Betrieb")}, 6},
        {4, {{"I1", 3}, {"I2", 1}, {"I4", 8}, {"I5", 2}},
         {q("Art der Verteilung:\tP-Regler 2K"), q("Art der Anordnung im Bauteil:\tthermisch entkoppelt"),
          q("Art der Dämmung:\tthermisch entkoppelt"), q("Überdeckung im Bauteil:\t> 10cm")},
         1},
        {4, {{"I1", 1}, {"I2", 0}, {"I5", 0}},
         {q("Art der Regelung:\tungeregelt"), q("Art der Anordnung im Bauteil:\tbauteilintegriert"),
          q("Art der Dämmung:\tMindestdämmung DIN 4108-2"), q("Überdeckung im Bauteil:\t<= 10cm")},
         1},
        {5, {{"I1", 4}, {"I5", 5}, {"W1", 2.5}},
         {q("Art der Verteilung:\tPI-Regler mit Optimierung"), q("Art des Strahlers:\tverbesserter Dunkelstrahler"),
          q("Anzahl der Geräte:\t2")},
         6},
        {5, {{"I1", 8}, {"I5", 1}, {"W1", 3.5}}, {q("Art der Verteilung:\tZweipunktregler"), q("Anzahl der Geräte:\t4")}, 6},
        {5, {{"I1", 0}, {"I5", 9}}, {q("Art des Strahlers:\tDeckenstrahler"), q("Anzahl der Geräte:\t0")}, 6},
        {6, {{"I1", 3}, {"I2", 1}, {"I3", 1}, {"I5", 3}, {"B2", true}},
         {q("- Gebläsebrenner mit Umluft-Radialventilator"), q("- intermittierender Betrieb"),
          q("Art der Verteilung:\tP-Regler 1K"), q("Luftauslass:\tDecke")},
         5},
        {7, {{"I1", 3}, {"I2", 0}, {"I3", 1}, {"I5", 4}},
         {q("- Warmwasserdeckenstrahlplatten"), q("- vertikale Rezirkulationsgebläse"), q("Art der Verteilung:\tPI-Regler"),
          q("Luftauslass:\tWand")},
         5},
        {10, {{"B2", true}}, {q("- intermittierender Betrieb")}, 6},
        {11, {{"B2", true}}, {q("- intermittierender Betrieb")}, 5},
        {12, {{"I5", 0}, {"B2", true}},
         {q("- Warmwasserdeckenstrahlplatten"), q("- intermittierender Betrieb"), q("Art der Regelung:\tungeregelt")},
         3},
        {13, {{"I1", 1}, {"I2", 2}, {"I3", 1}, {"I4", 4}, {"I5", 3}, {"W1", 2.0}},
         {q("Anzahl der Übergabe-Einheiten:\t4"), q("- Umluftheizung (Induktionsgeräte, Ventilatorkonvektoren)"),
          q("- Regelgröße Ablufttemperatur"), q("- Expansionsventil VRF-Gerät"), q("Anzahl der Übergaben:\t4"),
          q("Güte der Regelung:\thoch")},
         5},
        {14, {{"I1", 0}}, {q("Art der Regelung:\tkonstante Vorlauftemperatur")}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subTyp);
        Variant v(2);
        v.add(kUnit);
        v.add(kCircuit);
        v.add(emission(30, c.subTyp, c.fields));
        v.run();
        const QStringList s = section(v.protocols().ProtokollHeizung, q("#FHeizung Übergabe"));
        ASSERT_GE(s.size(), 4);
        EXPECT_EQ(s[1], q("Deckungsanteil H an Zone \"Wohnen\":\t100 %\r"));
        expectLines(s.mid(2, s.size() - 4), c.lines);
        EXPECT_EQ(s[s.size() - 2], QString());
        EXPECT_EQ(v.certificate().HKTempKlasse, c.klasse);
        EXPECT_EQ(v.model.PlantLists[0].TechnikMengen.size(), c.subTyp == 11 ? 0u : 1u);
        EXPECT_TRUE(v.building().object(QStringLiteral("emisH%1_30").arg(c.subTyp)).parent() != nullptr);
    }
}

TEST(HeatingTransfer, KernelValuesOfTheKinds)
{
    Variant v(2);
    v.add(kUnit);
    v.add(kCircuit);
    v.add(emission(31, 5, {{"I1", 8}, {"W1", 2.5}, {"W2", 4.0}, {"I4", 7}}));
    v.add(emission(32, 3, {{"I1", 3}, {"I2", 1}}));
    v.add(emission(33, 10, {{"B2", true}}));
    v.add(emission(34, 4, {{"I1", 3}, {"UDeckung", 50}}));
    v.run();
    KernelBuilding& b = v.building();
    KernelObject& radiant = b.object(q("emisH5Type_31"));
    EXPECT_EQ(radiant.getInt(q("DeviceCount")), 2);
    EXPECT_TRUE(radiant.getBool(q("Improved")));
    EXPECT_FALSE(radiant.isSet(q("RadiatorKind")));
    EXPECT_TRUE(radiant.getBool(q("Decentral")));
    EXPECT_FLOAT_EQ(radiant.getFloat(q("RoomHeight")), 7.0F);
    EXPECT_FLOAT_EQ(radiant.getFloat(q("Value2")), 4.0F);
    EXPECT_FALSE(radiant.isSet(q("Value3")));
    KernelObject& electric = b.object(q("emisH3Type_32"));
    EXPECT_EQ(electric.getInt(q("HeaterKind")), 1);
    EXPECT_EQ(electric.getInt(q("ControlKind")), 1);
    EXPECT_EQ(electric.getInt(q("Code")), 1);
    EXPECT_FALSE(b.object(q("emisH10Type_33")).getBool(q("Intermittent"))); // printed, handed over as false
    EXPECT_EQ(b.object(q("emisH4Type_34")).getInt(q("Arrangement")), 1);
    EXPECT_EQ(b.object(q("emisH4Type_34")).getInt(q("Insulation")), 3);
    EXPECT_FLOAT_EQ(b.object(q("emisH4_34")).zoneShares()[0].share, 0.5F);
    EXPECT_EQ(v.kernel[0].ZDaten.Zonen[0].DeckungH, 100 + 100 + 100 + 50);
    EXPECT_EQ(v.certificate().HKTempKlasse, 6); // the single-room stove, the highest SubTyp
}

TEST(HeatingTransfer, ClassOfTheHighestSubTypWinsWhateverTheOrder)
{
    for (const bool reversed : {false, true}) {
        Variant v(2);
        v.add(kUnit);
        v.add(kCircuit);
        const Row a = emission(30, 2, {}), c = emission(31, 13, {});
        v.add(reversed ? c : a);
        v.add(reversed ? a : c);
        v.run();
        EXPECT_EQ(v.certificate().HKTempKlasse, 5);
    }
}

TEST(HeatingTransfer, UnknownSubTypGetsOnlyItsMarker)
{
    Variant v(2);
    v.add(kUnit);
    v.add(kCircuit);
    for (const int s : {0, 15, 20})
        v.add(emission(30 + s, s, {}));
    v.run();
    const QStringList& h = v.protocols().ProtokollHeizung;
    EXPECT_TRUE(section(h, q("#FHeizung Übergabe")).isEmpty());
    for (const char* m : {"@:H;U;000;30", "@:H;U;015;45", "@:H;U;020;50"})
        EXPECT_TRUE(h.contains(q(m))) << m;
}

TEST(HeatingTransfer, ZoneItemWithoutZoneRowStillReachesTheKernel)
{
    Variant v(2);
    v.add(kUnit);
    v.add(kCircuit);
    v.add(distribution(40, 1, 100, {{"ZoneList", q(";4;6;")}}));
    v.add(distribution(41, 2, 100, {{"ZoneList", q(";0;")}, {"Zone", 3}}));
    v.run();
    const QStringList& h = v.protocols().ProtokollHeizung;
    EXPECT_EQ(section(h, q("#FHeizung Verteilerleitung")).value(1).toStdString(), "- Verteilung liegt in den Zonen: Wohnen, ");
    EXPECT_EQ(v.building().object(q("pipeHV_40")).location().zones, QStringList({q("z_4"), q("z_6")}));
    // a first item 0 keeps the location in zones without a zone and prints the row's zone text
    EXPECT_EQ(section(h, q("#FHeizung Strangleitung")).value(1).toStdString(), "Beheizt (extern)");
    EXPECT_EQ(v.building().object(q("pipeHS_41")).location().kind, 2);
    EXPECT_TRUE(v.building().object(q("pipeHS_41")).location().zones.isEmpty());
}

TEST(HeatingTransfer, EdgeCasesStopWithTheirMessage)
{
    const Row airCircuit{{"ID", 110}, {"Typ", 3}, {"Funktion", 1}, {"SubTyp", 2}, {"Bezeichnung", q("RLT")}};
    struct Case {
        const char* name;
        std::vector<Row> rows;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"transfer on an air-handling heating circuit",
         {kUnit, kCircuit, airCircuit, emission(17, 1, {{"SBNr", 110}, {"Bezeichnung", q("Bad")}})},
         "freie Heizflächen (Übergabe) \"Bad\": Es wurde kein passender Heizkreis zugeordnet!"},
        {"transfer on a generation unit",
         {kUnit, kCircuit, emission(17, 13, {{"SBNr", 200}})},
         "Warmluftheizung (Übergabe) \"Ü\": Es wurde kein passender Heizkreis zugeordnet!"},
        {"transfer into a zone the kernel lacks",
         {kUnit, kCircuit, emission(17, 12, {{"Zone", 9}})},
         "zentrale Deckenstrahlplatten Halle (Übergabe) \"Ü\": Es wurde keine Zone zugeordnet!"},
        {"transfer into a kernel zone without zone data",
         {kUnit, kCircuit, emission(17, 14, {{"Zone", 6}})},
         "GetZDatenIndex: Zone nicht vorhanden."},
        {"radiant heating with too many devices",
         {kUnit, kCircuit, emission(17, 5, {{"W1", 40000.0}})},
         "Technik-Komponente \"Ü\": Der Wert 40000 von W1 liegt außerhalb des zulässigen Bereichs (-32768 bis 32767)."},
        {"pipe on no circuit",
         {kUnit, kCircuit, distribution(40, 2, 99, {{"ZoneList", q(";4;")}})},
         "H-Strangleitungen (Verteilung) \"L\": Es wurde kein passender Heizkreis zugeordnet!"},
        {"pipe without zone list", {kUnit, kCircuit, distribution(40, 3, 100, {})},
         "H-Anbindeleitungen (Verteilung) \"L\": Es wurde keine gültige Zone zugeordnet!"},
        {"pipe whose first item is no number", {kUnit, kCircuit, distribution(40, 1, 100, {{"ZoneList", q(";x;")}})},
         "H-Verteilerleitungen (Verteilung) \"L\": Es wurde keine gültige Zone zugeordnet!"},
        {"pipe into a zone the kernel lacks", {kUnit, kCircuit, distribution(40, 1, 100, {{"ZoneList", q(";4;9;")}})},
         "H-Verteilerleitungen (Verteilung) \"L\": Es wurde keine gültige Zone zugeordnet!"},
        {"pump on no circuit", {kUnit, kCircuit, distribution(50, 4, 98, {})},
         "Heizung Heizkreispumpe (Verteilung) \"L\": Es wurde kein passender Heizkreis zugeordnet!"},
        {"pump with overflow valves and no ratio", {kUnit, kCircuit, distribution(50, 4, 100, {{"B3", true}})},
         "Heizung Heizkreispumpe (Verteilung) \"L\": Bei Überströmventilen muss der Verhältniswert Vmin/V angegeben werden."},
    };
    for (const Case& c : cases) {
        Variant v(2);
        for (const Row& r : c.rows)
            v.add(r);
        EXPECT_EQ(v.failure().toStdString(), c.message) << c.name;
    }
    // a pump without overflow valves needs no ratio
    Variant ok(2);
    ok.add(kUnit);
    ok.add(kCircuit);
    ok.add(distribution(50, 4, 100, {}));
    EXPECT_EQ(ok.failure(), QString());
}

TEST(HeatingTransfer, FreeSurfacesNeedTheCircuitsDistributionAndTwoPipesPrintNoRenovationLine)
{
    {
        Variant v(2);
        v.building().create(q("HeatingCircuit"), q("circH_100"), q("HK ohne Verteilung"));
        v.add(emission(17, 1, {{"Bezeichnung", q("Bad")}}));
        EXPECT_EQ(v.failure(), q("freie Heizflächen (Übergabe) \"Bad\": Es wurde kein passender Heizkreis zugeordnet!"));
    }
    Variant v(2);
    v.add(kUnit);
    Row twoPipe = kCircuit;
    twoPipe.emplace_back("I1", 1);
    v.add(twoPipe);
    v.add(emission(17, 1, {{"B1", true}}));
    v.run();
    EXPECT_TRUE(v.building().object(q("emisH1Type_17")).getBool(q("OnePipeNotRenovated")));
    EXPECT_FALSE(v.protocols().ProtokollHeizung.contains(q("- die Einrohrheizung ist nicht saniert")));
}

TEST(HeatingTransfer, ExtendedDebugNotesTheDistributionPipe)
{
    Variant v(2);
    TTransferEnv env;
    env.model = &v.model;
    env.economy = &v.economy;
    env.kernel = &v.kernel;
    env.extendedDebug = true;
    env.message = [&v](const QString& t, int l) { v.messages.emplace_back(t, l); };
    v.transfer = std::make_unique<TServicesTransfer>(env);
    v.add(kUnit);
    v.add(kCircuit);
    v.add(distribution(40, 1, 100, {{"Bezeichnung", q("V")}, {"ZoneList", q(";1;")}}));
    v.run();
    const auto note = std::find_if(v.messages.begin(), v.messages.end(),
                                   [](const auto& m) { return m.first.startsWith(q("V 1: ")); });
    ASSERT_NE(note, v.messages.end());
    EXPECT_TRUE(note->first.endsWith(q(" ms")));
    EXPECT_EQ(note->second, 0);
}

namespace {

Row boiler(int id, int subTyp, int sbNr, Row more)
{
    Row r{{"ID", id}, {"Typ", 3}, {"Funktion", 6}, {"SubTyp", subTyp}, {"SBNr", sbNr}, {"Bezeichnung", q("Kessel")},
          {"Energie", 2}, {"Baujahr", 2000}};
    r.insert(r.end(), more.begin(), more.end());
    return r;
}

const Row kUnit2{{"ID", 201}, {"Typ", 3}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", q("Brennwert-Einheit")},
                 {"W1", 55.0}, {"W2", 45.0}};

} // namespace

// A standard boiler with buffer storage, a low-temperature boiler beside it and a condensing boiler in
// sequence in a second unit.
TEST(HeatingBoilers, StandardAndCondensingBoilerWithBufferStorageGiveTheGoldenProtocol)
{
    Variant v(2);
    v.add(kUnit);
    v.add(kUnit2);
    v.add(boiler(300, 1, 200, {{"Bezeichnung", q("Alt")}, {"Zone", 2}, {"Baujahr", 1990}, {"I1", 1}, {"I2", 1},
                               {"B2", true}, {"W1", 1.2}, {"W8", 24.0}}));
    v.add(boiler(301, 3, 201, {{"Bezeichnung", q("BW")}, {"Zone", 4}, {"Energie", 1}, {"I1", 1}, {"I3", 1}, {"I4", 2}}));
    v.add(boiler(302, 2, 200, {{"Bezeichnung", q("NT")}, {"Zone", 3}, {"I1", 2}}));
    v.add({{"ID", 310}, {"Typ", 3}, {"Funktion", 5}, {"SubTyp", 1}, {"SBNr", 200}, {"Bezeichnung", q("Puffer")},
           {"Zone", 2}, {"Baujahr", 2005}, {"I1", 1}, {"B1", true}, {"W2", 500.0}});
    v.run();
    const QStringList& h = v.protocols().ProtokollHeizung;
    expectLines(section(h, q("#FHeizung Pufferspeicher"), 4),
                {q("#FHeizung Pufferspeicher: Puffer"), q("Speicher liegt in Zone: Unbeheizt (extern)"),
                 q("Aufstellung des Speichers\thorizontal"), q("zusätzliche Ladepumpe\tvorhanden"), q(""), q("@:H;S;001;310"),
                 q("#FHeizung Standardkessel: Alt"), q("Erzeuger liegt in Zone: Unbeheizt (extern)"),
                 q("Energieträger:\tErdgas H"), q("- Gebläsekessel"),
                 q("- integrierte Pumpensteuerung, Außentemperaturgesteuert"), q("- elektrische Kesselsteuerung"),
                 q("- mehrere Prozessbereiche/Kessel im Parallelbetrieb"), q(""), q("@:H;E;001;300"),
                 q("#FHeizung Niedertemperaturkessel: NT"), q("Erzeuger liegt in Zone: Beheizt (extern)"),
                 q("Energieträger:\tErdgas H"), q("- Gebläsekessel (mit Brennertausch)"),
                 q("- keine integrierte Pumpensteuerung"), q("- mehrere Prozessbereiche/Kessel im Parallelbetrieb"), q(""),
                 q("@:H;E;002;302"), q("#FHeizung Brennwertkessel: BW"), q("Erzeuger liegt in Zone: Wohnen"),
                 q("Energieträger:\tHeizöl EL"), q("- Brennwertkessel Öl, verbessert"), q("- atmosphärischer Brenner"),
                 q("- keine integrierte Pumpensteuerung"),
                 q("- mehrere Prozessbereiche/Kessel in Folgeschaltung, Kessel kommt an 2. Stelle"), q(""),
                 q("@:H;E;003;301")});
    // only the standard boiler without mixer gets the hint; 55/45 gives no condensing hint
    ASSERT_EQ(v.messages.size(), 1u);
    EXPECT_EQ(v.messages[0].first.toStdString(),
              "H-Standardkessel \"Alt\": Der Heizkreis wird mit einer mittleren Temperatur von 70° berechnet, da kein Mischer eingegeben wurde.");
    EXPECT_EQ(v.messages[0].second, 1);

    KernelBuilding& b = v.building();
    KernelObject& alt = b.object(q("hgen1_300"));
    EXPECT_EQ(alt.parent(), &b.object(q("unitH_200")));
    EXPECT_FLOAT_EQ(alt.getFloat(q("FlowTemperature")), 70.0F);
    EXPECT_FLOAT_EQ(alt.getFloat(q("ReturnTemperature")), 55.0F);
    EXPECT_EQ(alt.getInt(q("Position")), 0);
    EXPECT_EQ(alt.location().kind, 1);
    EXPECT_FLOAT_EQ(alt.getFloat(q("StandbyLoss70")), 1.2F);
    EXPECT_FALSE(alt.getBool(q("NominalPowerStandard")));
    EXPECT_TRUE(alt.getBool(q("Value2Standard")));
    EXPECT_EQ(b.object(q("hgen1Type_300")).getInt(q("BoilerKind")), 2);
    EXPECT_EQ(b.object(q("hgen1Type_300")).getText(q("CertificateCode")), q("4"));
    EXPECT_EQ(b.object(q("hgen2_302")).getInt(q("Position")), 1);
    KernelObject& bw = b.object(q("hgen3_301"));
    EXPECT_FLOAT_EQ(bw.getFloat(q("FlowTemperature")), 55.0F);
    EXPECT_EQ(bw.getInt(q("Position")), 1);
    EXPECT_TRUE(bw.getBool(q("SequenceFlag")));
    EXPECT_TRUE(b.object(q("unitH_201")).getBool(q("Sequence")));
    EXPECT_EQ(bw.location().zones, QStringList({q("z_4")}));
    EXPECT_EQ(b.object(q("hgen3Type_301")).getText(q("CertificateCode")), q("15"));
    KernelObject& buffer = b.object(q("hstor_310"));
    EXPECT_EQ(buffer.typeName(), q("hstortype310"));
    EXPECT_FLOAT_EQ(buffer.getFloat(q("Volume")), 500.0F);
    EXPECT_FALSE(buffer.getBool(q("VolumeStandard")));
    EXPECT_TRUE(buffer.getBool(q("DistributionFlag"))); // an empty internal distribution keeps the kernel's value
    EXPECT_TRUE(v.certificate().HeizungAusserhalb);

    const wb::project::TPlantLists& lists = v.model.PlantLists[0];
    ASSERT_EQ(lists.EAWHeizungsanlagen.size(), 3u);
    const double gas = v.economy.ETRfp[2];
    EXPECT_EQ(lists.EAWHeizungsanlagen[0], (wb::project::TEAWHeizung{4, 0.0, 1990, 1, 2, gas, 2, 1.0, 1.0}));
    EXPECT_EQ(lists.EAWHeizungsanlagen[1].Bauweise, 13);
    EXPECT_EQ(lists.EAWHeizungsanlagen[1].Anlagensystem, 3);
    EXPECT_EQ(lists.EAWHeizungsanlagen[2].Bauweise, 15);
    EXPECT_EQ(lists.EAWHeizungsanlagen[2].Anlagensystem, 4);
    QStringList items;
    for (const auto& m : lists.TechnikMengen)
        items << m.Text + QLatin1Char('/') + QString::number(m.Kostengruppe) + QLatin1Char('/') + QString::number(m.Unterart);
    EXPECT_EQ(items, QStringList({q("Heizkreis-Pufferspeicher/429/5"), q("Standard-Kessel/421/6"), q("NT-Kessel/421/6"),
                                  q("Brennwert-Kessel/421/6")}));
}

TEST(HeatingBoilers, CodesHintsAndChecksOfTheKinds)
{
    struct Case {
        const char* name;
        Row row;
        int code, klasse;
        const char* hint; // a fragment of the one hint expected, empty for none
    };
    const std::vector<Case> cases = {
        {"condensing boiler at 70/55 of a unit without temperatures", boiler(30, 3, 200, {}), 14, 4, "Brennwertkessel \"Kessel\": Vor- und/oder"},
        {"condensing boiler on electricity keeps the kernel's variant", boiler(30, 3, 201, {{"Energie", 10}, {"I1", 1}}), 14, 4, ""},
        {"condensing combination boiler", boiler(30, 18, 200, {{"I1", 1}}), 14, 4, "H-Kombikessel \"Kessel\": Vor- und/oder"},
        {"low-temperature combination boiler of 1994", boiler(30, 17, 200, {{"Baujahr", 1994}, {"I1", 0}}), 9, 3, ""},
        {"low-temperature combination boiler, flow heater", boiler(30, 17, 200, {{"Baujahr", 2015}, {"I1", 2}}), 10, 3, ""},
        {"low-temperature boiler variant 1", boiler(30, 2, 200, {{"I1", 1}}), 12, 3, ""},
        {"biomass boiler on wood chips", boiler(30, 4, 200, {{"Energie", 16}, {"I3", 2}, {"B1", true}}), 7, 2, ""},
        {"biomass boiler on pellets without mixer", boiler(30, 4, 200, {{"Energie", 12}, {"I3", 1}}), 6, 2, "H-Biomassekessel \"Kessel\": Der Heizkreis"},
        {"standard boiler variant 0 with mixer", boiler(30, 1, 200, {{"I1", 0}, {"B1", true}}), 3, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Variant v(2);
        v.add(kUnit);
        v.add(kUnit2);
        v.add(c.row);
        v.run();
        const auto& list = v.model.PlantLists[0].EAWHeizungsanlagen;
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].Bauweise, c.code);
        EXPECT_EQ(list[0].Anlagensystem, c.klasse);
        if (*c.hint) {
            ASSERT_EQ(v.messages.size(), 1u);
            EXPECT_TRUE(v.messages[0].first.startsWith(q(c.hint))) << v.messages[0].first.toStdString();
        } else {
            EXPECT_TRUE(v.messages.empty());
        }
    }
    Variant bio(2);
    bio.add(kUnit);
    bio.add(boiler(30, 4, 200, {{"Energie", 12}, {"B1", true}}));
    bio.run();
    EXPECT_EQ(bio.certificate().RegenerativArten, q("Biomasse"));
    EXPECT_EQ(bio.certificate().RegenerativNutzung, q("Heizung"));
    EXPECT_EQ(bio.building().object(q("hgen4Type_30")).getInt(q("FuelClass")), 5);
}

TEST(HeatingBoilers, ParallelPositionsCountOverTheWholeCallAndTheStorageSeesTheUnitsDistribution)
{
    Variant v(2);
    v.add(kUnit);
    v.add(kUnit2);
    v.add(boiler(30, 1, 200, {{"B1", true}}));
    v.add(boiler(31, 1, 201, {{"B1", true}}));
    v.add(boiler(32, 4, 200, {{"B1", true}, {"Energie", 11}}));
    v.add(boiler(33, 1, 200, {{"B1", true}, {"I4", 2}}));
    v.add(distribution(40, 4, 200, {}));
    v.add({{"ID", 50}, {"Typ", 3}, {"Funktion", 5}, {"SubTyp", 1}, {"SBNr", 200}, {"Bezeichnung", q("P")}});
    v.run();
    KernelBuilding& b = v.building();
    EXPECT_EQ(b.object(q("hgen1_30")).getInt(q("Position")), 0);
    EXPECT_EQ(b.object(q("hgen1_31")).getInt(q("Position")), 1);
    EXPECT_EQ(b.object(q("hgen4_32")).getInt(q("Position")), 2);
    EXPECT_EQ(b.object(q("hgen1_33")).getInt(q("Position")), 1);
    // the pump (Funktion 4) is handed over before the storage (Funktion 5)
    EXPECT_FALSE(b.object(q("hstor_50")).getBool(q("DistributionFlag")));
    EXPECT_FALSE(v.certificate().HeizungAusserhalb);
}

TEST(HeatingBoilers, EdgeCasesStopWithTheirMessage)
{
    struct Case {
        const char* name;
        std::vector<Row> rows;
        const char* message;
    };
    const Row storage{{"ID", 50}, {"Typ", 3}, {"Funktion", 5}, {"SubTyp", 1}, {"SBNr", 200}, {"Bezeichnung", q("P")}};
    Row storageElsewhere = storage, storageInZone9 = storage;
    storageElsewhere[4].second = 99;
    storageInZone9.emplace_back("Zone", 9);
    const std::vector<Case> cases = {
        {"storage without unit", {storageElsewhere}, "Heizkreis-Pufferspeicher \"P\": Es wurde keine passende H-Erzeugungseinheit zugeordnet!"},
        {"storage in a zone the kernel lacks", {kUnit, storageInZone9}, "Heizkreis-Pufferspeicher \"P\": Es wurde keine gültige Zone zugeordnet!"},
        {"boiler without unit", {boiler(30, 1, 99, {})}, "H-Standardkessel \"Kessel\": Es wurde keine passende H-Erzeugungseinheit zugeordnet!"},
        {"boiler in a zone the kernel lacks", {kUnit, boiler(30, 3, 200, {{"Zone", 9}})}, "H-Brennwertkessel \"Kessel\": Es wurde keine gültige Zone zugeordnet!"},
        {"circulating water heater of 1995", {kUnit, boiler(30, 17, 200, {{"Baujahr", 1995}, {"I1", 0}})},
         "Kombikessel Niedertemperatur \"Kessel\": Umlaufwasserheizer sind nur bis zum Baujahr 1994 zulässig."},
        {"condensing circulating water heater of 2000", {kUnit, boiler(30, 18, 200, {{"I1", 0}})},
         "Kombikessel Brennwert \"Kessel\": Umlaufwasserheizer sind nur bis zum Baujahr 1994 zulässig."},
        {"boiler without carrier", {kUnit, boiler(30, 1, 200, {{"Bezeichnung", q("Kessel 1")}, {"Energie", 0}})},
         "H-Standardkessel Kessel 1: Es wurde kein Energieträger ausgewählt!"},
        {"boiler with a pump control beyond 16 bits", {kUnit, boiler(30, 2, 200, {{"I2", 40000}})},
         "Technik-Komponente \"Kessel\": Der Wert 40000 von I2 liegt außerhalb des zulässigen Bereichs (-32768 bis 32767)."},
    };
    for (const Case& c : cases) {
        Variant v(2);
        for (const Row& r : c.rows)
            v.add(r);
        EXPECT_EQ(v.failure().toStdString(), c.message) << c.name;
    }
    // a boiler without carrier stays in the kernel
    Variant v(2);
    v.add(kUnit);
    v.add(boiler(30, 1, 200, {{"Energie", 0}}));
    EXPECT_FALSE(v.failure().isEmpty());
    EXPECT_NE(v.building().tryObject(q("hgen1_30")), nullptr);
}

namespace {

// A low-temperature heating unit (35/28) and a hot-water unit.
const Row kLowUnit{{"ID", 202}, {"Typ", 3}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", q("NT-Einheit")},
                   {"W1", 35.0}, {"W2", 28.0}};
const Row kDHWUnit{{"ID", 20}, {"Typ", 1}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", q("TW")}};

Row heatPump(int id, int subTyp, Row more)
{
    Row r{{"ID", id}, {"Typ", 3}, {"Funktion", 6}, {"SubTyp", subTyp}, {"SBNr", 202}, {"Bezeichnung", q("WP")},
          {"Baujahr", 2018}, {"I3", 0}, {"W12", 8.0}};
    r.insert(r.end(), more.begin(), more.end());
    return r;
}

} // namespace

TEST(HeatPumps, ElectricAirToWaterWithCurrentDataServingHotWater)
{
    Variant v(2);
    v.add(kLowUnit);
    v.add(kDHWUnit);
    v.add(heatPump(400, 8, {{"UID", 20}, {"I1", 1}, {"I2", 2}, {"I6", 2}, {"W11", 9.5}, {"W9", -15.0}, {"B1", true},
                            {"UseWPData", true}, {"I5", 1},
                            {"WPData", q("[SingleStage]\r\nSINKCOUNT=1\r\nSOURCECOUNT=2\r\n[SingleStage_SINK1_SOURCE2]\r\nCOP=4,5\r\n"
                                         "[Combined]\r\nSINKCOUNT=1\r\nSOURCECOUNT=1\r\n")}}));
    v.run();
    expectLines(section(v.protocols().ProtokollHeizung, q("#FElektrowärmepumpe")),
                {q("#FElektrowärmepumpe Heizung: WP"), q("Energieträger:\tStrom"), q("Typ:\tLuft-Wasser"),
                 q("Art der Wärmeübergabe:\tRadiatoren"), q("äquivalenter Wasserinhalt v|Dw|D,|Da|Dq|Du|Di:\t8 [l/kW]"), q(""),
                 q("@:H;E;008;400")});
    EXPECT_TRUE(v.messages.empty()); // 35/28: no high-temperature hint
    KernelBuilding& b = v.building();
    KernelObject& type = b.object(q("hgen8Type_400"));
    EXPECT_EQ(type.description(), q("Typ Elektrowärmepumpe HeizungWP"));
    EXPECT_FALSE(type.getBool(q("StandardPerformanceData")));
    EXPECT_EQ(type.getInt(q("ControlKind")), 1);
    EXPECT_EQ(type.getInt(q("Medium")), 0);
    ASSERT_EQ(type.performance(0).size(), 2u);
    EXPECT_FLOAT_EQ(type.performance(0)[1].cop, 4.5F);
    EXPECT_EQ(type.performance(4).size(), 1u);
    EXPECT_TRUE(type.performance(5).empty());
    EXPECT_FLOAT_EQ(type.getFloat(q("NominalPower")), 9.5F);
    KernelObject& gen = b.object(q("hgen8_400"));
    EXPECT_EQ(gen.parent(), &b.object(q("unitH_202")));
    EXPECT_EQ(gen.getText(q("Unit")), q("unitDHW_20"));
    EXPECT_EQ(gen.getText(q("Carrier")), q("id_Electrical"));
    EXPECT_EQ(gen.getInt(q("B1Code")), 1);
    EXPECT_TRUE(gen.getBool(q("BackupH")));
    EXPECT_TRUE(gen.getBool(q("BackupIntegratedH")));
    EXPECT_FALSE(gen.getBool(q("BackupIntegratedW"))); // I2 = 2 overrides the operating mode for hot water
    EXPECT_EQ(gen.getInt(q("BivalenceKind")), 0);
    EXPECT_FLOAT_EQ(gen.getFloat(q("HeatingLimit")), 12.0F);
    EXPECT_FALSE(gen.getBool(q("HeatingLimitStandard")));
    EXPECT_FLOAT_EQ(gen.getFloat(q("OperatingLimit")), -15.0F);
    EXPECT_FALSE(gen.getBool(q("NominalHeatOutputStandard")));
    EXPECT_FLOAT_EQ(gen.getFloat(q("FlowTemperature")), 35.0F);
    const wb::project::TPlantLists& lists = v.model.PlantLists[0];
    ASSERT_EQ(lists.EAWHeizungsanlagen.size(), 1u);
    EXPECT_EQ(lists.EAWHeizungsanlagen[0], (wb::project::TEAWHeizung{18, 0.0, 2018, 1, 10, double(v.economy.ETRfp[10]), 10, 1.0, 1.0}));
    ASSERT_EQ(lists.EAWTrinkwarmwasseranlagen.size(), 1u);
    EXPECT_EQ(lists.EAWTrinkwarmwasseranlagen[0].Bauweise, 18);
    EXPECT_EQ(v.certificate().RegenerativArten, q("Umweltwärme"));
    EXPECT_EQ(v.certificate().RegenerativNutzung, q("TW, Heizung"));
    ASSERT_EQ(lists.TechnikMengen.size(), 1u);
    EXPECT_EQ(lists.TechnikMengen[0].Text, q("Heizung-WP Luft-Wasser"));
}

TEST(HeatPumps, EarlierFormGivesFifteenPointsAndItsWarning)
{
    Variant v(2);
    v.add(kUnit); // no temperatures: 70/55 and the hint
    Row r = heatPump(401, 9, {{"SBNr", 200}, {"I4", 1}, {"I3", 2}, {"W13", 10.0}, {"UseWPData", true},
                              {"WPData", q("[HEATING]\r\nSINKCOUNT=3\r\nSOURCECOUNT=5\r\n[SINK3SOURCE5]\r\nCOP=2,5\r\n[DHW]\r\nSOURCE=12\r\n")}});
    v.add(r);
    v.run();
    KernelObject& type = v.building().object(q("hgen8Type_401"));
    const std::vector<PerformancePoint> h = type.performance(1);
    ASSERT_EQ(h.size(), 15u);
    EXPECT_EQ(h.front().name, q("data_H11"));
    EXPECT_EQ(h.back().name, q("data_H35"));
    EXPECT_FLOAT_EQ(h.back().cop, 2.5F);
    EXPECT_FLOAT_EQ(h.back().sinkTemperature, 60.0F);
    EXPECT_FLOAT_EQ(h.back().sourceTemperature, 20.0F);
    ASSERT_EQ(type.performance(5).size(), 1u);
    EXPECT_FLOAT_EQ(type.performance(5)[0].sourceTemperature, 9.0F);
    ASSERT_EQ(v.messages.size(), 2u);
    EXPECT_EQ(v.messages[0].first.toStdString(),
              "Wärmepumpe \"WP\": Vor- und/oder Rücklauftemperatur sind für Wärmepumpen sehr hoch, bitte Temperaturen überprüfen.");
    EXPECT_EQ(v.messages[1].second, 2);
    EXPECT_TRUE(v.messages[1].first.startsWith(q("Elektrowärmepumpe Heizung (Erzeugung) \"WP\": Die eingegebenen COP-Werte")));
    expectLines(section(v.protocols().ProtokollHeizung, q("#FElektrowärmepumpe")),
                {q("#FElektrowärmepumpe Heizung: WP"), q("Energieträger:\tStrom"), q("Typ:\tSole-Wasser"),
                 q("Art der Wärmequelle:\tErdkollektor"), q("Art der Wärmeübergabe:\tFlächenheizung schwer"),
                 q("Abstand der Rohre a|DR|Do|Dh|Dr|De:\t10 [cm]"), q(""), q("@:H;E;009;401")});
    EXPECT_EQ(v.building().object(q("hgen8_401")).getInt(q("SurfaceWeight")), 1);
    // no hot-water unit: heating only
    EXPECT_TRUE(v.model.PlantLists[0].EAWTrinkwarmwasseranlagen.empty());
    EXPECT_EQ(v.certificate().RegenerativNutzung, q("Heizung"));
    EXPECT_EQ(v.model.PlantLists[0].EAWHeizungsanlagen[0].Bauweise, 20);
    EXPECT_EQ(v.model.PlantLists[0].EAWHeizungsanlagen[0].Anlagensystem, 11);
}

TEST(HeatPumps, SourceKindsAirLocationsAndExhaustAir)
{
    struct Case {
        int subTyp;
        Row more;
        int heatingCode, klasse, locationKind; // -1: no location set
        const char* hint;
    };
    const std::vector<Case> cases = {
        {10, {}, 19, 13, -1, ""},
        {19, {{"I4", 3}}, 18, 9, 0, "Elektrowärmepumpe Kellerluft-Wasser (Erzeugung) \"WP\": Als Wärmequelle wurde eine beheizte Zone angegeben."},
        {20, {{"I4", 3}, {"W8", 1.5}}, 21, 12, 0, ""},
        {21, {{"I4", 2}}, 21, 12, 1, ""},
        {19, {{"I4", 5}}, 18, 9, 2, ""},
        {22, {{"I4", 4}, {"W12", QVariant()}}, 22, 9, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subTyp);
        Variant v(2);
        v.add(kLowUnit);
        v.add(heatPump(400, c.subTyp, c.more));
        v.run();
        EXPECT_EQ(v.model.PlantLists[0].EAWHeizungsanlagen[0].Bauweise, c.heatingCode);
        EXPECT_EQ(v.model.PlantLists[0].EAWHeizungsanlagen[0].Anlagensystem, c.klasse);
        KernelObject& gen = v.building().object(q("hgen8_400"));
        if (c.locationKind >= 0) {
            EXPECT_EQ(gen.location().kind, c.locationKind);
        }
        EXPECT_EQ(v.certificate().HeizungAusserhalb, c.locationKind == 1);
        if (*c.hint) {
            ASSERT_EQ(v.messages.size(), 1u);
            EXPECT_EQ(v.messages[0].first.toStdString(), c.hint);
        } else {
            EXPECT_TRUE(v.messages.empty());
        }
        if (c.subTyp == 20) {
            EXPECT_TRUE(gen.getBool(q("HeatRecovery")));
            EXPECT_FLOAT_EQ(gen.monthValues(q("ExhaustAir"))[11], 1.5F);
            EXPECT_FALSE(gen.getBool(q("MonthlyConstantStandard")));
        }
        if (c.subTyp == 22) {
            EXPECT_EQ(v.building().object(q("hgen8Type_400")).getInt(q("AirCode")), 4);
            EXPECT_FALSE(v.protocols().ProtokollHeizung.join(q("|")).contains(q("Art der Wärmeübergabe")));
        }
    }
}

TEST(HeatPumps, GasEngineAndSorptionHeatPumps)
{
    Variant v(2);
    v.add(kLowUnit);
    v.add(kDHWUnit);
    v.add(heatPump(410, 16, {{"Energie", 2}, {"UID", 20}, {"W8", 0.3}, {"W4", 12.0}}));
    v.add(heatPump(411, 23, {{"Energie", 2}, {"UID", 20}, {"UseWPData", true},
                             {"WPData", q("[SORPTION]\r\nVCOUNT=3\r\nVL2=45\r\nPS2=30\r\nETADHW=1,2\r\n")}}));
    v.run();
    const QStringList& h = v.protocols().ProtokollHeizung;
    expectLines(section(h, q("#Fgasmotorische"), 2),
                {q("#Fgasmotorische Wärmepumpe Heizung: WP"), q("Energieträger:\tErdgas H"), q("Typ Außenluft-Luft"), q(""),
                 q("@:H;E;016;410"), q("#FSorptions-Gaswärmepumpe Heizung: WP"), q("Energieträger:\tErdgas H"), q(""),
                 q("@:H;E;023;411")});
    KernelBuilding& b = v.building();
    KernelObject& gasType = b.object(q("hgen15Type_410"));
    EXPECT_EQ(gasType.getInt(q("Drive")), 1);
    EXPECT_EQ(gasType.getInt(q("Medium")), 1);
    EXPECT_FLOAT_EQ(gasType.getFloat(q("FuelRegained")), 0.3F);
    EXPECT_FLOAT_EQ(gasType.getFloat(q("PrimaryPressureDrop")), 12.0F);
    EXPECT_TRUE(gasType.getBool(q("StandardPerformanceData")));
    KernelObject& gasGen = b.object(q("hgen15_410"));
    EXPECT_FALSE(gasGen.isSet(q("Temperature55")));
    EXPECT_FALSE(gasGen.isSet(q("TransferKind")));
    const std::vector<SorptionPoint>& sp = b.object(q("hgen23Type_411")).sorptionPoints();
    ASSERT_EQ(sp.size(), 4u);
    EXPECT_EQ(sp[1].name, q("heat_2"));
    EXPECT_FLOAT_EQ(sp[1].flow, 45.0F);
    EXPECT_FLOAT_EQ(sp[1].standby, 0.03F);
    EXPECT_FLOAT_EQ(sp[0].ret, 28.0F);
    EXPECT_EQ(sp[3].name, q("dhw_4"));
    EXPECT_FLOAT_EQ(sp[3].flow, 55.0F);
    EXPECT_FLOAT_EQ(sp[3].efficiency, 1.2F);
    const wb::project::TPlantLists& lists = v.model.PlantLists[0];
    ASSERT_EQ(lists.EAWHeizungsanlagen.size(), 2u);
    EXPECT_EQ(lists.EAWHeizungsanlagen[0].Bauweise, 24);
    EXPECT_EQ(lists.EAWHeizungsanlagen[0].Energietraeger, 2);
    EXPECT_EQ(lists.EAWHeizungsanlagen[1].Bauweise, 25);
    EXPECT_EQ(lists.EAWHeizungsanlagen[1].Anlagensystem, 22);
    ASSERT_EQ(lists.EAWTrinkwarmwasseranlagen.size(), 2u);
    EXPECT_EQ(lists.EAWTrinkwarmwasseranlagen[0].Bauweise, 22);
    EXPECT_EQ(lists.EAWTrinkwarmwasseranlagen[1].Bauweise, 23);
    EXPECT_EQ(lists.TechnikMengen[0].Text, q("gasmotorische Wärmepumpe Außenluft-Luft"));
    EXPECT_EQ(lists.TechnikMengen[1].Text, q("Sorptions-Gaswärmepumpe"));
}

TEST(HeatPumps, EdgeCasesStopWithTheirMessage)
{
    struct Case {
        const char* name;
        std::vector<Row> rows;
        const char* message;
    };
    const char* single = "Wärmepumpe (Erzeugung) \"WP\": Wenn die Wärmepumpe der einzige Erzeuger in der Erzeugungseinheit ist, dann muss die Betriebsart \"monovalent\" oder \"mit integrierter Nachheizung\" sein.";
    const std::vector<Case> cases = {
        {"no unit", {heatPump(400, 8, {{"SBNr", 99}})}, "Elektrowärmepumpe Heizung (Erzeugung) \"WP\": Es wurde keine passende H-Erzeugungseinheit zugeordnet!"},
        {"gas engine without unit", {heatPump(400, 15, {{"SBNr", 99}})}, "gasmotorische Wärmepumpe Heizung (Erzeugung) \"WP\": Es wurde keine passende H-Erzeugungseinheit zugeordnet!"},
        {"sorption without unit", {heatPump(400, 23, {{"SBNr", 99}})}, "Gas-Sorptions-Wärmepumpe Heizung (Erzeugung) \"WP\": Es wurde keine passende H-Erzeugungseinheit zugeordnet!"},
        {"radiators without water content", {kLowUnit, heatPump(400, 8, {{"W12", QVariant()}})},
         "Elektrowärmepumpe Heizung (Erzeugung) \"WP\": Der äquivalente Wasserinhalt muss angegeben werden."},
        {"surface heating without pipe spacing", {kLowUnit, heatPump(400, 10, {{"I3", 1}})},
         "Elektrowärmepumpe Heizung (Erzeugung) \"WP\": Der Abstand der Rohre Flächenheizung muss angegeben werden."},
        {"single generator, mode 4", {kLowUnit, heatPump(400, 8, {{"I1", 4}})}, single},
        {"single gas-engine generator, mode 5", {kLowUnit, heatPump(400, 15, {{"I1", 5}, {"Energie", 2}})}, single},
        {"single generator, mode 6 is accepted", {kLowUnit, heatPump(400, 8, {{"I1", 6}})}, ""},
        {"a second generator in the unit", {kLowUnit, heatPump(400, 8, {{"I1", 4}}), boiler(401, 1, 202, {{"B1", true}})}, ""},
        {"six sources of the earlier form", {kLowUnit, heatPump(400, 8, {{"UseWPData", true}, {"WPData", q("[HEATING]\r\nSOURCECOUNT=6\r\n")}})},
         "Elektrowärmepumpe Heizung (Erzeugung) \"WP\": Die Wärmepumpendaten haben 2 Senken und 6 Quellen (höchstens 3 und 5)."},
        {"gas engine without carrier", {kLowUnit, heatPump(400, 15, {{"Bezeichnung", q("G")}})},
         "gasmotorische Wärmepumpe Heizung (Erzeugung) G: Es wurde kein Energieträger ausgewählt!"},
        {"sorption data with endless pairs", {kLowUnit, heatPump(400, 23, {{"Energie", 2}, {"UseWPData", true}, {"WPData", q("[SORPTION]\r\nVCOUNT=2000000000\r\n")}})},
         "Gas-Sorptions-Wärmepumpe Heizung (Erzeugung) \"WP\": Die Sorptionsdaten haben 2000000000 Temperaturpaare (höchstens 99)."},
    };
    for (const Case& c : cases) {
        Variant v(2);
        for (const Row& r : c.rows)
            v.add(r);
        EXPECT_EQ(v.failure().toStdString(), c.message) << c.name;
    }
    // data without any known section switch the standard data off and add no point
    Variant v(2);
    v.add(kLowUnit);
    v.add(heatPump(400, 8, {{"UseWPData", true}, {"WPData", q("[Other]\r\nX=1\r\n")}}));
    v.run();
    KernelObject& type = v.building().object(q("hgen8Type_400"));
    EXPECT_FALSE(type.getBool(q("StandardPerformanceData")));
    EXPECT_TRUE(type.performanceKinds().isEmpty());
}

namespace {

Row generator(int id, int subTyp, Row more)
{
    Row r{{"ID", id}, {"Typ", 3}, {"Funktion", 6}, {"SubTyp", subTyp}, {"SBNr", 200}, {"Bezeichnung", q("G")},
          {"Energie", 2}, {"Baujahr", 2010}};
    r.insert(r.end(), more.begin(), more.end());
    return r;
}

const Row kBuffer{{"ID", 310}, {"Typ", 3}, {"Funktion", 5}, {"SubTyp", 1}, {"SBNr", 200}, {"Bezeichnung", q("Puffer")}};
const Row kDHWStorage{{"ID", 60}, {"Typ", 1}, {"Funktion", 5}, {"SubTyp", 1}, {"SBNr", 20}, {"Bezeichnung", q("Speicher")},
                      {"Zone", 3}, {"W1", 300.0}};

} // namespace

// One unit with a solar combi system, electric heating, a CHP plant, a district heating station linked
// to the hot-water one, a hand-fired boiler, a stove and a hall heater.
TEST(OtherHeatGenerators, EveryKindGivesTheGoldenProtocolAndItsEntries)
{
    Variant v(2);
    v.add(kUnit);
    v.add(kDHWUnit);
    v.add(kBuffer);
    v.add(kDHWStorage);
    v.add({{"ID", 70}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 9}, {"SBNr", 20}, {"Bezeichnung", q("FW-TW")},
           {"Energie", 9}, {"Zone", 3}});
    v.add(generator(500, 5, {{"Bezeichnung", q("Solar")}, {"UID", 20}, {"I1", 45}, {"I2", -30}, {"I3", 0}, {"I4", 1}, {"W1", 12.0}}));
    v.add(generator(501, 6, {{"Bezeichnung", q("El")}, {"I1", 2}, {"Zone", 2}}));
    v.add(generator(502, 7, {{"Bezeichnung", q("BHKW")}, {"UID", 20}, {"W1", 0.5}, {"B1", true}}));
    v.add(generator(503, 11, {{"Bezeichnung", q("FW")}, {"Energie", 9}, {"I1", 1}, {"I2", 2}, {"B1", true}, {"Zone", 3}}));
    v.add(generator(504, 12, {{"Bezeichnung", q("Holz")}, {"Energie", 11}, {"I1", 2}, {"W6", 15.0}, {"W11", 6.0}}));
    v.add(generator(505, 13, {{"Bezeichnung", q("Ofen")}, {"Energie", 12}, {"I1", 3}}));
    v.add(generator(506, 14, {{"Bezeichnung", q("Halle")}, {"I1", 3}, {"I2", 1}, {"I3", 1}, {"W1", 40.0}}));
    v.run();
    expectLines(section(v.protocols().ProtokollHeizung, q("#FTrinkwarmwasser solare"), 7),
                {q("#FTrinkwarmwasser solare TW-Erwärmung (klein): Solar"), q("- Flachkollektor"),
                 q("Ausrichtung des Kollektorfeldes (Süden = 0°, Osten = -90°)\t-30 °"),
                 q("Neigung des Kollektorfeldes (horizontal = 0°)\t45 °"), q("@:H;E;005;500"),
                 q("#FElektro-Heizung: El"), q("Erzeuger liegt in Zone: Unbeheizt (extern)"), q("Energieträger:\tStrom"),
                 q("- zentral, Speicher integriert"), q(""), q("@:H;E;006;501"),
                 q("#FHeizung mit Kraft-Wärme-Kopplung: BHKW"), q("Erzeuger liegt in Zone: "), q("Energieträger:\tErdgas H"),
                 q("- KWK-Anlage > 20 kW"), q("- Berücksichtigung des Heiznetzes zur Übergabestation"),
                 q("- Stromproduktion wird aus dem Endenergieaufwand unter Berücksichtigung der Primärenergiefaktoren herausgerechnet"),
                 q(""), q("@:H;E;007;502"),
                 q("#FHeizung Nah- und Fernwärme: FW"), q("Erzeuger liegt in Zone: Beheizt (extern)"),
                 q("Energieträger:\tHeizwerk (regen.)"), q("- Wasser, hohe Temperatur"),
                 q("Dämmklasse Sekundär-/Primärseite nach prEN ISO 12 241:"), q("- Klasse 2/3"),
                 q("- Vorlauftemperaturregelung in der Hauszentrale der Hausstation"), q(""), q("@:H;E;011;503"),
                 q("#FHeizung Handbeschickter Biomasse-Kessel: Holz"), q("Erzeuger liegt in Zone: "), q("Energieträger:\tHolz"),
                 q("- Regelung, Ventilator und Zündhilfe"), q(""), q("@:H;E;012;504"),
                 q("#Fdezentral brennstoffgespeiste Heizung (Erzeugung): Ofen"), q("Erzeuger liegt in Zone: "),
                 q("Energieträger:\tPellets"), q("- Kachelofen"), q(""), q("@:H;E;013;505"),
                 q("#Fdezentrale Hallenheizung (Erzeugung): Halle"), q("Erzeuger liegt in Zone: "), q("Energieträger:\tErdgas H"),
                 q("- Hellstrahler direkte Abgasführung"),
                 q("- Leistungsregelung: mehrstufig/modulierend mit Anpassung der Verbrennungsluftmenge\r\n- kondensierend"), q(""),
                 q("@:H;E;014;506")});
    ASSERT_EQ(v.messages.size(), 1u);
    EXPECT_EQ(v.messages[0].first.toStdString(),
              "Heizung handbeschickter Biomasse-Kessel \"Holz\": Der Heizkreis wird mit einer mittleren Temperatur von 70° berechnet, da kein Mischer eingegeben wurde.");

    KernelBuilding& b = v.building();
    KernelObject& solar = b.object(q("hgen5_500"));
    EXPECT_EQ(solar.getText(q("Storage")), q("hstor_310"));
    EXPECT_EQ(solar.getText(q("DHWStorage")), q("wstor_60"));
    EXPECT_EQ(solar.getText(q("Unit")), q("unitDHW_20"));
    EXPECT_EQ(solar.getText(q("Carrier")), q("id_Environmental"));
    EXPECT_EQ(b.object(q("hgen5Type_500")).description(), q("Solar"));
    EXPECT_EQ(b.object(q("hgen7_502")).getText(q("Unit")), q("unitDHW_20"));
    EXPECT_FLOAT_EQ(b.object(q("hgen7_502")).getFloat(q("LoadShare")), 0.5F);
    EXPECT_EQ(b.object(q("hgen11_503")).getText(q("Partner")), q("wgen9_70"));
    EXPECT_EQ(b.object(q("wgen9_70")).getText(q("Partner")), q("hgen11_503"));
    KernelObject& holz = b.object(q("hgen12_504"));
    EXPECT_FLOAT_EQ(holz.getFloat(q("MinOutput")), 15.0F);
    EXPECT_FLOAT_EQ(b.object(q("hgen12Type_504")).getFloat(q("MinOutput")), 15.0F);
    EXPECT_FLOAT_EQ(b.object(q("hgen12Type_504")).getFloat(q("Output")), 15.0F);
    EXPECT_FALSE(holz.getBool(q("InstallationAreaStandard")));
    EXPECT_EQ(b.object(q("hgen14Type_506")).getInt(q("Device")), 1);
    EXPECT_EQ(b.object(q("hgen14Type_506")).getInt(q("PowerControl")), 3);
    EXPECT_FALSE(b.object(q("hgen14_506")).getBool(q("NominalOutputStandard")));
    EXPECT_TRUE(v.certificate().Flachkollektor);
    EXPECT_TRUE(v.certificate().HeizungAusserhalb);
    EXPECT_EQ(v.certificate().RegenerativArten, q("Heizwerk (regen.), Solar, Biomasse"));
    EXPECT_EQ(v.certificate().RegenerativNutzung, q("TW, Heizung"));

    QStringList entries;
    for (const auto& e : v.model.PlantLists[0].EAWHeizungsanlagen)
        entries << QStringLiteral("%1/%2/%3").arg(e.Bauweise).arg(e.Anlagensystem).arg(e.Energietraeger);
    EXPECT_EQ(entries, QStringList({q("38/0/21"), q("37/6/10"), q("17/19/2"), q("16/5/9"), q("29/1/11"), q("29/17/12"), q("32/22/2")}));
    EXPECT_EQ(v.model.PlantLists[0].EAWHeizungsanlagen[0].Primaerenergiefaktor, 0.0);
    QStringList items;
    for (const auto& m : v.model.PlantLists[0].TechnikMengen)
        if (m.Art == 3 && m.Unterart == 6)
            items << m.Text;
    EXPECT_EQ(items, QStringList({q("Kombi-Solaranlage"), q("Elektroheizung"), q("dezentrale KWK"), q("Nah-/Fernwärme"),
                                  q("handbeschickter Biomasse-Kessel"), q("Kachelofen"),
                                  q("Hallenheizung Hellstrahler direkte Abgasführung")}));
}

TEST(OtherHeatGenerators, EdgeCasesStopWithTheirMessage)
{
    struct Case {
        const char* name;
        std::vector<Row> rows;
        const char* message;
    };
    const Row solar = generator(500, 5, {{"Bezeichnung", q("S")}, {"UID", 20}, {"I4", 1}});
    Row solarCode0 = solar;
    solarCode0.emplace_back("I4", 0);
    Row solarNoDHWUnit = solar;
    solarNoDHWUnit.emplace_back("UID", 99);
    const Row dhwSolar{{"ID", 71}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 4}, {"SBNr", 20}, {"Bezeichnung", q("TW-Solar")}};
    const Row bivalent{{"ID", 61}, {"Typ", 1}, {"Funktion", 5}, {"SubTyp", 2}, {"SBNr", 20}, {"Bezeichnung", q("Biv")}};
    const char* kappa = "Blockheizkraftwerk (Erzeugung) \"G\": Wenn die KWK der einzige Erzeuger in der Erzeugungseinheit ist, muss der Belastungsgrad kappa = 1 eingegeben werden.";
    const std::vector<Case> cases = {
        {"a second solar system", {kUnit, kDHWUnit, kBuffer, bivalent, dhwSolar, solar},
         "Kombi-Solaranlage (Erzeugung) \"S\": Es kann in der Technik nur eine Solaranlage eingetragen werden!"},
        {"solar without buffer storage", {kUnit, kDHWUnit, kDHWStorage, solar},
         "Kombi-Solaranlage (Erzeugung) \"S\": Es wurde in der zugeordneten H-Erzeugungseinheit kein Pufferpeicher eingetragen."},
        {"solar without hot-water unit", {kUnit, kDHWUnit, kBuffer, solarNoDHWUnit},
         "Kombi-Solaranlage (Erzeugung) \"S\": Es wurde keine passende TW-Erzeugungseinheit zugeordnet!"},
        {"solar code 1 without hot-water storage", {kUnit, kDHWUnit, kBuffer, solar},
         "Kombi-Solaranlage (Erzeugung) \"S\": Es wurde in der zugeordneten TW-Erzeugungseinheit kein TW-Speicher eingetragen."},
        {"solar code 0 without hot-water storage", {kUnit, kDHWUnit, kBuffer, solarCode0}, ""},
        {"single CHP with kappa 1", {kUnit, generator(502, 7, {{"W1", 1.0}})}, ""},
        {"single CHP with kappa 0,99", {kUnit, generator(502, 7, {{"W1", 0.99}})}, kappa},
        {"single micro CHP without kappa", {kUnit, generator(502, 24, {})}, kappa},
        {"CHP beside another generator", {kUnit, generator(502, 7, {{"W1", 0.3}}), generator(503, 6, {})}, ""},
        {"hall heating without unit", {generator(506, 14, {{"SBNr", 98}})},
         "dezentrale Hallenheizung (Erzeugung) \"G\": Es wurde keine passende H-Erzeugungseinheit zugeordnet!"},
        {"stove in a zone the kernel lacks", {kUnit, generator(505, 13, {{"Zone", 9}})},
         "dezentral brennstoffgespeiste Heizung (Erzeugung) \"G\": Es wurde keine gültige Zone zugeordnet!"},
        {"hand-fired boiler without carrier", {kUnit, generator(504, 12, {{"Energie", 0}, {"B1", true}})},
         "Heizung handbeschickter Biomasse-Kessel  G: Es wurde kein Energieträger ausgewählt!"},
    };
    for (const Case& c : cases) {
        Variant v(2);
        for (const Row& r : c.rows)
            v.add(r);
        EXPECT_EQ(v.failure().toStdString(), c.message) << c.name;
    }
}

TEST(OtherHeatGenerators, DerivationSwitchesCodesAndRenewables)
{
    Variant v(2);
    v.add(kUnit);
    v.add(generator(1, 7, {{"W3", 0.8}, {"W4", 50.0}}));
    v.add(generator(2, 7, {{"W4", 50.0}}));
    v.add(generator(3, 24, {{"W3", 0.8}, {"W4", 50.0}, {"I1", 2}}));
    v.add(generator(4, 11, {{"Energie", 8}}));
    v.add(generator(5, 6, {{"I1", 0}}));
    v.add(generator(6, 14, {{"I1", 0}, {"I2", 0}, {"I3", 0}}));
    v.run();
    KernelBuilding& b = v.building();
    EXPECT_TRUE(b.object(q("hgen7_1")).getBool(q("InputMode1")));
    EXPECT_FALSE(b.object(q("hgen7_1")).getBool(q("InputMode2")));
    EXPECT_TRUE(b.object(q("hgen7_2")).getBool(q("InputMode2")));
    KernelObject& micro = b.object(q("hgen7_3"));
    EXPECT_FALSE(micro.getBool(q("InputMode1")));
    EXPECT_FALSE(micro.getBool(q("InputMode2")));
    EXPECT_FALSE(micro.isSet(q("FiringCapacity")));
    EXPECT_EQ(micro.getInt(q("CHPKind")), 3);
    EXPECT_TRUE(v.protocols().ProtokollHeizung.contains(q("- Mikro-KWK-Anlage <= 20 kW mit Standardwerten Stirlingmotor")));
    EXPECT_TRUE(v.certificate().RegenerativArten.isEmpty()); // a fossil heating plant
    const auto& list = v.model.PlantLists[0].EAWHeizungsanlagen;
    ASSERT_EQ(list.size(), 6u);
    // sorted by SubTyp: 6, 7, 7, 11, 14, 24
    EXPECT_EQ(list[0].Bauweise, 36);
    EXPECT_EQ(list[0].Anlagensystem, 7);
    EXPECT_EQ(list[4].Bauweise, 33);
    EXPECT_EQ(b.object(q("hgen14Type_6")).getInt(q("PowerControl")), 0);
    EXPECT_TRUE(v.protocols().ProtokollHeizung.contains(
        q("- Leistungsregelung: einstufig oder mehrstufig/modulierend ohne Anpassung der Verbrennungsluftmenge\r\n- nicht kondensierend")));
}

namespace {

Row chillerRow(int id, int subTyp, Row more)
{
    Row r{{"ID", id}, {"Typ", 4}, {"Funktion", 6}, {"SubTyp", subTyp}, {"SBNr", 300}, {"Bezeichnung", q("KM")}, {"Baujahr", 2012}};
    r.insert(r.end(), more.begin(), more.end());
    return r;
}

// The cooling unit the chillers hang in, as the cooling-unit rows make it.
void coolingUnit(Variant& v)
{
    v.building().create(q("CoolingUnit"), q("unitC_300"), q("Kälte"));
}

} // namespace

TEST(Chillers, NonResidentialKindsGiveTheGoldenProtocolAndTheirEntries)
{
    Variant v(2);
    coolingUnit(v);
    v.add(chillerRow(1, 1, {{"I1", 4}, {"I2", 2}, {"I3", 1}, {"I4", 2}, {"B1", true}, {"B2", true}, {"B3", true}, {"B4", true},
                            {"B5", true}, {"W1", 4.2}, {"W2", 5.1}}));
    v.add(chillerRow(2, 2, {{"I1", 1}, {"I2", 7}, {"I4", 2}, {"B2", true}, {"B3", true}, {"B4", true}, {"B5", true}, {"B6", true}, {"B7", true}}));
    v.add(chillerRow(3, 3, {{"I1", 1}, {"I2", 2}, {"W1", 3.0}}));
    v.add(chillerRow(4, 4, {{"I1", 0}, {"I3", 2}}));
    v.add(chillerRow(5, 5, {{"I1", 1}, {"I2", 0}, {"W1", 900.0}}));
    v.add(chillerRow(6, 6, {{"I1", 0}, {"I2", 1}, {"I3", 2}, {"I4", 1}}));
    v.run();
    expectLines(section(v.protocols().ProtokollKuehlung, q("#FKälteerzeuger Kompressionskältemaschine wassergekühlt"), 6),
                {q("#FKälteerzeuger Kompressionskältemaschine wassergekühlt: KM"), q("Energieträger:\tStrom"),
                 q("- Kälteerzeugung ist Teil einer Fernkälteversorgung"), q("- freie Kühlung"),
                 q("- hohe Last bei Nutzungsprofil 21 (Serverraum)"), q("- freie Rückkühlung"), q(""), q("@:K;E;001;1"),
                 q("#FKälteerzeuger Kompressionskältemaschine luftgekühlt: KM"), q("Energieträger:\tStrom"),
                 q("- RLT mit indirekter Verdunstungskühlung"), q("- Kälteerzeugung ist Teil einer Fernkälteversorgung (für EEWärmeG)"),
                 q("- freie Kühlung"), q("- freie Rückkühlung"), q("- hohe Last bei Nutzungsprofil 21 (Serverraum)"),
                 q("- Splitgerät"), q("- RLT-integriert mit Kondensator in der Fortluft"), q(""), q("@:K;E;002;2"),
                 q("#FKälteerzeuger Raumklimagerät luftgekühlt: KM"), q("Energieträger:\tStrom"), q(""), q("@:K;E;003;3"),
                 q("#FKälteerzeuger Absorptionskältemaschine wassergekühlt: KM"), q("Energieträger:\tStrom"), q(""),
                 q("@:K;E;004;4"), q("#FKälteerzeuger geothermische Kühlung Grundwasser: KM"), q("- Hocheffizienzpumpe"),
                 q("- ungeregelt"), q("Energieträger:\tStrom"), q(""), q("@:K;E;005;5"),
                 q("#FKälteerzeuger geothermische Kühlung Erdsondenfeld: KM"), q("- Standardpumpe"), q("- geregelt"),
                 q("- Quarzit"), q("- 2U"), q("Energieträger:\tStrom"), q(""), q("@:K;E;006;6")});
    KernelBuilding& b = v.building();
    KernelObject& wc = b.object(q("cgen1_1"));
    EXPECT_EQ(wc.parent(), &b.object(q("unitC_300")));
    EXPECT_EQ(wc.getText(q("Carrier")), q("id_Electrical"));
    EXPECT_EQ(wc.getInt(q("FreeCooling")), 1);
    EXPECT_FLOAT_EQ(wc.getFloat(q("PLV")), 5.1F);
    EXPECT_FLOAT_EQ(wc.getFloat(q("EER")), 4.2F);
    KernelObject& wcType = b.object(q("cgen1Type_1"));
    EXPECT_EQ(wcType.getInt(q("Compressor")), 1);
    EXPECT_FALSE(wcType.isSet(q("ControlCode")));
    EXPECT_EQ(wcType.getInt(q("Recooler")), 1);
    EXPECT_FALSE(wcType.isSet(q("RecoolerSub")));
    EXPECT_FLOAT_EQ(wcType.getFloat(q("PairHigh")), 90.0F);
    KernelObject& acType = b.object(q("cgen2Type_2"));
    EXPECT_FLOAT_EQ(acType.getFloat(q("Temperature1")), 13.0F);
    EXPECT_FLOAT_EQ(acType.getFloat(q("Temperature2")), 7.0F);
    EXPECT_EQ(acType.getInt(q("Condenser")), 1);
    EXPECT_FALSE(b.object(q("cgen2_2")).getBool(q("EERGiven")));
    EXPECT_FLOAT_EQ(b.object(q("cgen4Type_4")).getFloat(q("PairHigh")), 110.0F);
    EXPECT_FLOAT_EQ(b.object(q("cgen4Type_4")).getFloat(q("PairLow")), 95.0F);
    EXPECT_EQ(b.object(q("cgen4Type_4")).getInt(q("ChillerKind")), 1);
    EXPECT_FLOAT_EQ(b.object(q("cgen6_6")).getFloat(q("Depth")), 0.0F);
    EXPECT_TRUE(b.object(q("cgen6_6")).isSet(q("Depth"))); // handed over also when empty
    QStringList entries;
    for (const auto& e : v.model.PlantLists[0].EAWKaelteanlagen)
        entries << QStringLiteral("%1/%2/%3/%4").arg(e.Bauweise).arg(e.Regelung).arg(e.Rueckkuehlung).arg(e.Primaerkreistemperatur);
    EXPECT_EQ(entries, QStringList({q("2/4/4/5"), q("1/3/1/5"), q("1/1/1/5"), q("4/1/5/5"), q("5/1/5/5"), q("5/1/5/5")}));
    QStringList items;
    for (const auto& m : v.model.PlantLists[0].TechnikMengen)
        items << m.Text + QLatin1Char('/') + QString::number(m.Kostengruppe);
    EXPECT_EQ(items.first(), q("Kälteerzeuger Kompressionskältemaschine wassergekühlt/434"));
    EXPECT_EQ(items.last(), q("geothermische Kühlung Erdsondenfeld/434"));
}

TEST(Chillers, ResidentialKinds)
{
    Variant v(3);
    coolingUnit(v);
    v.add(chillerRow(7, 7, {{"I1", 3}, {"I2", 1}, {"I3", 0}, {"B2", true}, {"W1", 2.0}, {"W5", 4.0}, {"W6", 3.5}}));
    v.add(chillerRow(8, 8, {{"I1", 1}, {"I2", 0}, {"I3", 3}, {"W5", 7.0}}));
    v.add(chillerRow(9, 9, {{"I1", 5}, {"I3", 2}}));
    v.run();
    expectLines(section(v.protocols().ProtokollKuehlung, q("#FKälteerzeuger Wohnungskühlung Kompressions"), 3),
                {q("#FKälteerzeuger Wohnungskühlung Kompressionskältemaschine: KM"), q("Energieträger:\tStrom"),
                 q("- Kälteerzeugung ist Teil einer Fernkälteversorgung"), q("- Split-System"), q("- Regelung: invertergeregelt"),
                 q("- Gebäudestandard: EFH WSVO 1995 oder schlechter"), q(""), q("@:K;E;007;7"),
                 q("#FKälteerzeuger Wohnungskühlung Absorptionskältemaschine: KM"), q("Energieträger:\tStrom"),
                 q("- Absorptionstyp NH³-H²O"), q("- Kühlwassertemperatur 27/33°C (mit Rückkühlung)"),
                 q("- Gebäudestandard: MFH besser als WSVO 1995"), q(""), q("@:K;E;008;8"),
                 q("#FKälteerzeuger passive Wohnungskühlung: KM"), q("Energieträger:\tStrom"),
                 q("- Ventilatorgestützte Nachtlüftung und Erdreich-Zuluft-WÜT mit Beipass"),
                 q("- Gebäudestandard: MFH WSVO 1995 oder schlechter"), q(""), q("@:K;E;009;9")});
    KernelBuilding& b = v.building();
    // the residential kinds share the objects of SubTyp 7 by the row's ID
    EXPECT_EQ(b.object(q("cgen7_8")).getInt(q("ResidentialKind")), 1);
    EXPECT_EQ(b.object(q("cgen7Type_9")).getInt(q("ChillerKind")), 2);
    EXPECT_FLOAT_EQ(b.object(q("cgen7_8")).getFloat(q("Value5")), 7.0F);
    EXPECT_TRUE(b.object(q("cgen7_9")).isSet(q("Value4")));
    EXPECT_FLOAT_EQ(b.object(q("cgen7_7")).getFloat(q("PLV")), 4.0F);
    ASSERT_EQ(v.model.PlantLists[0].EAWKaelteanlagen.size(), 3u);
    EXPECT_EQ(v.model.PlantLists[0].EAWKaelteanlagen[2].Bauweise, 5);
}

TEST(Chillers, EdgeCasesStopWithTheirMessage)
{
    struct Case {
        const char* name;
        Row row;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"no cooling unit", chillerRow(1, 4, {{"SBNr", 99}}),
         "Absorptionskältemschine (wassergekühlt) \"KM\": Es wurde keine passende Kälte-Erzeugungseinheit zugeordnet!"},
        {"district cooling without PLV", chillerRow(1, 1, {{"B2", true}}),
         "Kompressionkältemschine (wassergekühlt) \"KM\": Bei der Verwendung als Fernkälte muss der Wert PLV_AV eingegeben werden."},
        {"district cooling without EER", chillerRow(1, 1, {{"B2", true}, {"W2", 5.0}}),
         "Kompressionkältemschine (wassergekühlt) \"KM\": Bei der Verwendung als Fernkälte muss der Wert EER eingegeben werden."},
        {"water-cooled without district cooling ignores its values", chillerRow(1, 1, {{"W1", 4.0}, {"W2", 5.0}}), ""},
        {"residential district cooling without PLV", chillerRow(7, 7, {{"B2", true}}),
         "Kälteerzeuger Wohnungskühlung Kompressionskältemaschine\"KM\": Bei der Verwendung als Fernkälte muss der Wert PLV_AV eingegeben werden."},
        {"residential district cooling without EER", chillerRow(7, 7, {{"B2", true}, {"W5", 3.0}}),
         "Kälteerzeuger Wohnungskühlung Kompressionskältemaschine\"KM\": Bei der Verwendung als Fernkälte muss der Wert EER eingegeben werden."},
        {"residential without district cooling", chillerRow(7, 7, {}), ""},
        {"code beyond 16 bits", chillerRow(1, 6, {{"I3", 70000}}),
         "Technik-Komponente \"KM\": Der Wert 70000 von I3 liegt außerhalb des zulässigen Bereichs (-32768 bis 32767)."},
    };
    for (const Case& c : cases) {
        Variant v(2);
        coolingUnit(v);
        v.add(c.row);
        EXPECT_EQ(v.failure().toStdString(), c.message) << c.name;
        if (!*c.message && c.row[3].second.toInt() == 1) {
            EXPECT_FALSE(v.building().object(q("cgen1_1")).isSet(q("EER")));
            EXPECT_FALSE(v.building().object(q("cgen1_1")).isSet(q("PLV")));
        }
    }
    // a compressor outside the table sets no compressor values
    Variant v(2);
    coolingUnit(v);
    v.add(chillerRow(1, 2, {{"I1", 9}}));
    v.run();
    EXPECT_FALSE(v.building().object(q("cgen2Type_1")).isSet(q("Compressor")));
}

namespace {

Row cooling(int id, int funktion, int subTyp, Row more)
{
    Row r{{"ID", id}, {"Typ", 4}, {"Funktion", funktion}, {"SubTyp", subTyp}, {"Bezeichnung", q("K")}};
    r.insert(r.end(), more.begin(), more.end());
    return r;
}

} // namespace

// A chilled-water system: unit, direct and RLT circuits, transfers, distributions, all four pumps and
// a cold storage.
TEST(CoolingSystems, ChilledWaterSystemGivesTheGoldenProtocol)
{
    Variant v(2);
    v.add(cooling(10, 2, 1, {{"Bezeichnung", q("Zentrale")}, {"I1", 0}, {"W3", 28.0}}));
    v.add(cooling(20, 1, 1, {{"Bezeichnung", q("Direkt")}, {"EEH1ID", 10}, {"EEH1D", 100.0}}));
    v.add(cooling(21, 1, 2, {{"Bezeichnung", q("RLT")}, {"W1", 7.0}, {"EEH1ID", 10}, {"EEH1D", 100.0}}));
    v.add(cooling(30, 3, 3, {{"Bezeichnung", q("Decke")}, {"SBNr", 20}, {"Zone", 4}, {"UDeckung", 60}, {"I1", 2}}));
    v.add(cooling(31, 3, 3, {{"Bezeichnung", q("Boden")}, {"SBNr", 20}, {"Zone", 4}, {"UDeckung", 50}}));
    v.add(cooling(40, 4, 1, {{"Bezeichnung", q("VAC")}, {"SBNr", 21}, {"ZoneList", q(";4;5;")}, {"I1", 1}}));
    v.add(cooling(41, 4, 2, {{"Bezeichnung", q("V")}, {"SBNr", 20}, {"ZoneList", q(";1;")}, {"Zone", 3}}));
    v.add(cooling(42, 4, 3, {{"Bezeichnung", q("PAC")}, {"SBNr", 21}, {"UID", 40}, {"I1", 1}, {"I2", 2}, {"B2", true},
                             {"B5", true}, {"W1", 0.5}}));
    v.add(cooling(43, 4, 4, {{"Bezeichnung", q("P")}, {"SBNr", 20}, {"UID", 41}, {"I1", 0}, {"B1", true}, {"B3", true},
                             {"B4", true}, {"W10", 25.0}}));
    v.add(cooling(44, 4, 5, {{"Bezeichnung", q("PRI")}, {"SBNr", 10}}));
    v.add(cooling(45, 4, 6, {{"Bezeichnung", q("RKK")}, {"SBNr", 10}}));
    v.add(cooling(50, 5, 1, {{"Bezeichnung", q("Eis")}, {"SBNr", 10}, {"Zone", 5}, {"I1", 4}}));
    v.run();
    expectLines(v.protocols().ProtokollKuehlung.mid(0, 47),
                {q("#FKühlung Kaltwasserkreis Raumkühlung (direkt): Direkt"),
                 q("Bedarfsdeckung durch Erzeugungseinheit \"Zentrale\":\t100 %"), q(""), q("@:K;k;001;20"),
                 q("#FKühlung Kaltwasserkreis für RLT-Kühlregister: RLT"),
                 q("Bedarfsdeckung durch Erzeugungseinheit \"Zentrale\":\t100 %"), q(""), q("@:K;k;002;21"),
                 q("#FKälte Erzeugungseinheit: Zentrale"), q("- Kühlsystem Wasserkühlung"), q(""), q("@:K;g;001;10"),
                 q("#FKälte Übergabe (indirekt): Decke"), q("Deckungsanteil K an Zone \"Wohnen\":\t60 %\r"), q(""), q("@:K;U;003;30"),
                 q("#FKälte Übergabe (indirekt): Boden"), q("Deckungsanteil K an Zone \"Wohnen\":\t50 %\r"), q(""), q("@:K;U;003;31"),
                 q("#FKälte Verteilung an RLT Systemeinheit: VAC"), q("- Verteilung liegt in den Zonen: Wohnen, Büro"), q(""),
                 q("@:K;V;001;40"), q("#FKälte Verteilung (direkt): V"), q("Beheizt (extern)"), q(""), q("@:K;V;002;41"),
                 q("#FKälte Verteilerpumpe für RLT-Anbindung: PAC"), q("- saisonale sowie Nacht- und Wochenendaschaltung"),
                 q("- hydraulisch abgeglichene Pumpe"), q("- Überströmventil vorhanden"), q(""), q("@:K;V;003;42"),
                 q("#FKälte Verteilerpumpe (direkt): P"), q("- voll-automatisierter, bedarfsgesteuerter Betrieb"),
                 q("- hydraulische Entkopplung über eine hydraulische Weiche oder einen parallel geschalteten Speicher"),
                 q("- elektronisch adaptierte Pumpe"),
                 q("- bedarfgesteuerte An- und Abschaltung einzelner Pumpen (geregelter Parallelbetrieb)"), q(""), q("@:K;V;004;43"),
                 q("#FKälte Pumpe Primärkreis: PRI"), q(""), q("@:K;V;005;44"), q("#FKälte Pumpe Rückkühlkreis: RKK"), q(""),
                 q("@:K;V;006;45")});
    expectLines(section(v.protocols().ProtokollKuehlung, q("#FKältespeicher")),
                {q("#FKältespeicher: Eis"), q("Speicher liegt in Zone: Büro"), q("- Eisspeicher mit Speicherentladung am Folgetag"),
                 q(""), q("@:K;S;001;50")});
    KernelBuilding& b = v.building();
    KernelObject& unit = b.object(q("unitC_10"));
    EXPECT_FLOAT_EQ(unit.getFloat(q("PrimarySupply")), 6.0F);
    EXPECT_FLOAT_EQ(unit.getFloat(q("PrimaryReturn")), 12.0F);
    EXPECT_FLOAT_EQ(unit.getFloat(q("RecoolingSupply")), 28.0F);
    EXPECT_FLOAT_EQ(unit.getFloat(q("RecoolingReturn")), 33.0F);
    EXPECT_EQ(unit.getInt(q("StorageKind")), 4);
    EXPECT_EQ(unit.location().zones, QStringList({q("z_5")}));
    EXPECT_FLOAT_EQ(b.object(q("circC_20")).getFloat(q("SupplyTemperature")), 16.0F);
    EXPECT_FLOAT_EQ(b.object(q("circC_20")).getFloat(q("ReturnTemperature")), 18.0F);
    EXPECT_FLOAT_EQ(b.object(q("circCAC_21")).getFloat(q("SupplyTemperature")), 7.0F);
    EXPECT_FLOAT_EQ(b.object(q("circCAC_21")).getFloat(q("ReturnTemperature")), 12.0F);
    EXPECT_EQ(b.object(q("emisCType_30")).getInt(q("Code")), 2);
    EXPECT_EQ(v.kernel[0].ZDaten.Zonen[0].DeckungK, 110); // no check against 100 % here
    EXPECT_EQ(b.object(q("cdistAC_40")).location().zones, QStringList({q("z_4"), q("z_5")}));
    KernelObject& pacType = b.object(q("cpumpACType_42"));
    EXPECT_FLOAT_EQ(pacType.getFloat(q("HeatCapacity")), 3.5F);
    EXPECT_FLOAT_EQ(pacType.getFloat(q("Density")), 1070.0F);
    EXPECT_FLOAT_EQ(pacType.getFloat(q("FluidProperty3")), 4.4F);
    EXPECT_EQ(pacType.getInt(q("Fixed4")), 1);
    EXPECT_FALSE(pacType.getBool(q("Value1Standard")));
    EXPECT_TRUE(pacType.getBool(q("Value2Standard")));
    KernelObject& p = b.object(q("cpump_43"));
    EXPECT_EQ(p.parent(), &b.object(q("cdist_41")));
    EXPECT_FLOAT_EQ(p.getFloat(q("Distance")), 25.0F);
    EXPECT_TRUE(p.isSet(q("FlowRatio")));
    EXPECT_FALSE(p.getBool(q("ExistingBuilding")));
    EXPECT_FLOAT_EQ(b.object(q("cpumpType_43")).getFloat(q("HeatCapacity")), 4.18F);
    EXPECT_EQ(b.object(q("cpumpPRI_44")).parent(), &unit);
    EXPECT_EQ(b.object(q("cpumptypeRKK_45")).getInt(q("Fixed1")), 1);
    const auto& items = v.model.PlantLists[0].TechnikMengen;
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Text, q("Kältespeicher Eisspeicher mit Speicherentladung am Folgetag"));
    EXPECT_EQ(items[0].Kostengruppe, 434);
}

TEST(CoolingSystems, ResidentialCoolingTransfersAndTheirLines)
{
    struct Case {
        int subTyp;
        Row more;
        QStringList lines;
        int system; // -1: not set
    };
    const std::vector<Case> cases = {
        {4, {{"I2", 3}}, {q("- Übergabe-Typ Kaltwasser-System"), q("- Übergabe-Typ Direktverdampfer-System")}, 0},
        {4, {{"I2", 1}}, {q("- Übergabe-Typ Kaltwasser-System"), q("- Büstungs- und Deckengeräte")}, 0},
        {5, {{"I2", 2}}, {q("- Übergabe-Typ Direktverdampfer-System"), q("- Inneneinheiten Deckenkassetten")}, 3},
        {6, {{"I1", 1}, {"I2", 2}}, {q("- Übergabe-Typ Zu-/Abluftsystem mit passiver Kühlung")}, 2},
        {6, {{"I1", 0}}, {q("- Übergabe-Typ Zu-/Abluftsystem mit passiver Kühlung")}, 1},
        {6, {{"I1", 5}}, {q("- Übergabe-Typ Kaltwasser-System"), q("- kein Ventilator")}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subTyp);
        Variant v(3);
        v.add(cooling(10, 2, 1, {}));
        v.add(cooling(20, 1, 3, {{"Bezeichnung", q("Wohnung")}, {"W3", 2.0}, {"EEH1ID", 10}, {"EEH1D", 100.0}}));
        Row t = cooling(30, 3, c.subTyp, {{"SBNr", 20}, {"Zone", 4}, {"UDeckung", 100}});
        t.insert(t.end(), c.more.begin(), c.more.end());
        v.add(t);
        v.run();
        const QStringList s = section(v.protocols().ProtokollKuehlung, q("#FKälte Übergabe Wohnungskühlung"));
        ASSERT_GE(s.size(), 4);
        expectLines(s.mid(2, s.size() - 4), c.lines);
        KernelObject& type = v.building().object(q("emisCType_30"));
        EXPECT_EQ(type.isSet(q("SystemKind")) ? type.getInt(q("SystemKind")) : -1, c.system);
        EXPECT_EQ(v.building().object(q("emisC_30")).parent(), &v.building().object(q("circC_20")));
        KernelObject& d = v.building().object(q("distC_20"));
        EXPECT_FLOAT_EQ(d.getFloat(q("Value3")), 2.0F);
        EXPECT_TRUE(d.isSet(q("Value4"))); // passed as 0 when empty
    }
}

TEST(CoolingSystems, EdgeCasesStopWithTheirMessage)
{
    struct Case {
        const char* name;
        std::vector<Row> rows;
        const char* message;
    };
    const Row unit = cooling(10, 2, 1, {});
    const Row direct = cooling(20, 1, 1, {{"EEH1ID", 10}, {"EEH1D", 100.0}});
    const Row rlt = cooling(21, 1, 2, {{"EEH1ID", 10}, {"EEH1D", 100.0}});
    const Row residential = cooling(22, 1, 3, {{"EEH1ID", 10}, {"EEH1D", 100.0}});
    const std::vector<Case> cases = {
        {"indirect transfer on an RLT circuit", {unit, rlt, cooling(30, 3, 3, {{"SBNr", 21}, {"Zone", 4}})},
         "Kälte Übergabe (indirekt) \"K\": Es wurde kein passender Kältekreis zugeordnet!"},
        {"direct transfer into a missing zone", {unit, direct, cooling(30, 3, 2, {{"SBNr", 20}, {"Zone", 9}})},
         "Kälte Übergabe (direkt) \"K\": Es wurde keine Zone zugeordnet!"},
        {"residential transfer on a direct circuit", {unit, direct, cooling(30, 3, 4, {{"SBNr", 20}, {"Zone", 4}})},
         "Kälte Übergabe Wohnungskühlung \"K\": Es wurde kein passender Kältekreis zugeordnet!"},
        {"residential transfer into a missing zone", {unit, residential, cooling(30, 3, 5, {{"SBNr", 22}, {"Zone", 9}})},
         "Kälte Übergabe Wohnungskühlung \"K\": Es wurde keine Zone zugeordnet!"},
        {"RLT distribution without circuit", {unit, direct, cooling(40, 4, 1, {{"SBNr", 20}, {"ZoneList", q(";4;")}})},
         "Kälte Verteilung an RLT-Systemeinheit \"K\": Es wurde kein passender Kältekreis zugeordnet!"},
        {"RLT distribution without zone list", {unit, rlt, cooling(40, 4, 1, {{"SBNr", 21}})},
         "Kälte Verteilung an RLT-Systemeinheit \"K\": Es wurde keine gültige Zone zugeordnet!"},
        {"direct distribution into a missing zone", {unit, direct, cooling(41, 4, 2, {{"SBNr", 20}, {"ZoneList", q(";4;9;")}})},
         "Kälte Verteilung (direkt) \"K\": Es wurde keine gültige Zone zugeordnet!"},
        {"RLT pump without circuit", {unit, direct, cooling(42, 4, 3, {{"SBNr", 20}, {"UID", 40}})},
         "Kälte Verteilerpumpe für RLT-Anbindung \"K\": Es wurde kein passender Kältekreis zugeordnet!"},
        {"RLT pump without its distribution", {unit, rlt, cooling(42, 4, 3, {{"SBNr", 21}, {"UID", 40}})},
         "Kälte Verteilerpumpe für RLT-Anbindung \"K\": Es wurde keine zugehörige Kälteverteilung zugeordnet!"},
        {"direct pump of another circuit's distribution",
         {unit, direct, cooling(23, 1, 1, {{"EEH1ID", 10}, {"EEH1D", 100.0}}), cooling(41, 4, 2, {{"SBNr", 23}, {"ZoneList", q(";1;")}}),
          cooling(43, 4, 4, {{"SBNr", 20}, {"UID", 41}})},
         "Kälte Verteilerpumpe \"K\": Es wurde keine zugehörige Kälteverteilung zugeordnet!"},
        {"direct pump without circuit", {unit, cooling(43, 4, 4, {{"SBNr", 20}, {"UID", 41}})},
         "Kälte Verteilerpumpe (direkt) \"K\": Es wurde kein passender Kältekreis zugeordnet!"},
        {"primary pump without unit", {cooling(44, 4, 5, {{"SBNr", 10}})},
         "Kälte Pumpe Primärkreis \"K\": Es wurde keine passende Erzeugungseinheit zugeordnet!"},
        {"recooling pump without unit", {cooling(45, 4, 6, {{"SBNr", 10}})},
         "Kälte Pumpe Rückkühlkreis \"K\": Es wurde keine passende Erzeugungseinheit zugeordnet!"},
        {"cold storage without unit", {cooling(50, 5, 1, {{"SBNr", 10}})},
         "Kältespeicher \"K\": Es wurde keine passende Kälte-Erzeugungseinheit zugeordnet!"},
        {"cold storage in a missing zone", {unit, cooling(50, 5, 1, {{"SBNr", 10}, {"Zone", 9}})},
         "Kältespeicher \"K\": Es wurde keine gültige Zone zugeordnet!"},
    };
    for (const Case& c : cases) {
        Variant v(2);
        for (const Row& r : c.rows)
            v.add(r);
        EXPECT_EQ(v.failure().toStdString(), c.message) << c.name;
    }
}

TEST(CoolingSystems, ExistingBuildingUnknownStorageKindAndEmptyUnit)
{
    Variant v(2);
    TTransferEnv env;
    env.model = &v.model;
    env.economy = &v.economy;
    env.kernel = &v.kernel;
    env.existingBuilding = true;
    v.transfer = std::make_unique<TServicesTransfer>(env);
    v.add(cooling(10, 2, 1, {}));
    v.add(cooling(11, 2, 2, {})); // a unit SubTyp without component
    v.add(cooling(44, 4, 5, {{"SBNr", 10}}));
    v.add(cooling(50, 5, 1, {{"SBNr", 10}, {"Zone", 3}, {"I1", 9}}));
    v.add(cooling(60, 3, 7, {}));
    v.run();
    KernelBuilding& b = v.building();
    EXPECT_TRUE(b.object(q("cpumpPRI_44")).getBool(q("ExistingBuilding")));
    EXPECT_EQ(b.tryObject(q("unitC_11")), nullptr);
    EXPECT_EQ(b.object(q("unitC_10")).getInt(q("StorageKind")), 9);
    EXPECT_TRUE(b.object(q("unitC_10")).location().zones.isEmpty());
    expectLines(section(v.protocols().ProtokollKuehlung, q("#FKältespeicher")),
                {q("#FKältespeicher: K"), q("Speicher liegt in Zone: Beheizt (extern)"), q("- "), q(""), q("@:K;S;001;50")});
    EXPECT_EQ(v.model.PlantLists[0].TechnikMengen.at(0).Text, q("Kältespeicher "));
    EXPECT_TRUE(v.protocols().ProtokollKuehlung.contains(q("@:K;g;002;11")));
}

namespace {

// The ventilation rows of both project kinds: unit, circuits, transfers, ducts, fans and unit parts.
void everyAirKind(Variant& v, bool residential)
{
    const auto row = [&](int id, int funktion, int subTyp, Row more) {
        Row r{{"ID", id}, {"Typ", 2}, {"Funktion", funktion}, {"SubTyp", subTyp}, {"Bezeichnung", q("L")}};
        r.insert(r.end(), more.begin(), more.end());
        v.add(r);
    };
    row(900, 2, 1, {{"I3", 1}});
    row(901, 1, 1, {{"EEH1ID", 900}, {"EEH1D", 100.0}});
    row(902, 1, 2, {{"EEH1ID", 900}, {"EEH1D", 100.0}});
    row(903, 3, 1, {{"SBNr", 901}, {"Zone", 5}, {"UDeckung", 100}, {"W1", 1.0}});
    row(904, 3, 2, {{"SBNr", 902}, {"Zone", 5}, {"UDeckung", 100}, {"W2", 2.0}});
    // ducts: the circuits' distributions, or the residential system's sections and fans
    for (int s = 1; s <= (residential ? 4 : 2); ++s)
        row(910 + s, 4, s, {{"SBNr", s == 2 && !residential ? 902 : 901}, {"ZoneList", q(";5;")}, {"W1", 1.5}});
    if (residential)
        row(915, 4, 5, {{"SBNr", 901}, {"I2", 2}});
    for (int s = 1; s <= 3; ++s)
        row(920 + s, 6, s, {{"SBNr", 900}, {"I1", 0}});
}

// One non-residential variant with a row of every heating and cooling kind.
void everyKind(Variant& v)
{
    v.add(kUnit);
    v.add(kCircuit);
    v.add(kDHWUnit);
    v.add(kBuffer);
    int id = 600;
    for (const int s : {1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14})
        v.add(emission(++id, s, {{"W1", 2.0}}));
    for (int p = 1; p <= 3; ++p)
        v.add(distribution(++id, p, 100, {{"ZoneList", q(";4;")}}));
    v.add(distribution(++id, 4, 100, {}));
    for (const int s : {1, 2, 3, 4, 17, 18})
        v.add(boiler(++id, s, 200, {{"B1", true}, {"I1", 1}}));
    for (const int s : {8, 9, 10, 19, 20, 21, 22, 15, 16, 23})
        v.add(heatPump(++id, s, {{"SBNr", 200}, {"UID", 20}, {"I4", 3}, {"Energie", 2}}));
    for (const int s : {5, 6, 7, 11, 12, 13, 14, 24})
        v.add(generator(++id, s, {{"UID", 20}, {"W1", 0.5}, {"B1", true}}));
    v.add(cooling(800, 2, 1, {}));
    v.add(cooling(801, 1, 1, {{"EEH1ID", 800}, {"EEH1D", 100.0}}));
    v.add(cooling(802, 1, 2, {{"EEH1ID", 800}, {"EEH1D", 100.0}}));
    v.add(cooling(803, 3, 3, {{"SBNr", 801}, {"Zone", 4}, {"UDeckung", 100}}));
    v.add(cooling(804, 4, 1, {{"SBNr", 802}, {"ZoneList", q(";4;")}}));
    v.add(cooling(805, 4, 2, {{"SBNr", 801}, {"ZoneList", q(";4;")}}));
    v.add(cooling(806, 4, 3, {{"SBNr", 802}, {"UID", 804}}));
    v.add(cooling(807, 4, 4, {{"SBNr", 801}, {"UID", 805}}));
    v.add(cooling(808, 4, 5, {{"SBNr", 800}}));
    v.add(cooling(809, 4, 6, {{"SBNr", 800}}));
    for (int s = 1; s <= 6; ++s)
        v.add(chillerRow(810 + s, s, {{"SBNr", 800}}));
    everyAirKind(v, false);
}

// One residential variant with a row of every residential ventilation and cooling kind.
void everyResidentialKind(Variant& v)
{
    everyAirKind(v, true);
    v.add(cooling(800, 2, 1, {}));
    v.add(cooling(801, 1, 3, {{"EEH1ID", 800}, {"EEH1D", 100.0}}));
    for (int s = 4; s <= 6; ++s)
        v.add(cooling(800 + s, 3, s, {{"SBNr", 801}, {"Zone", 4}, {"UDeckung", 30}, {"I1", 1}, {"I2", 1}}));
    for (int s = 7; s <= 9; ++s)
        v.add(chillerRow(810 + s, s, {{"SBNr", 800}}));
}

} // namespace

// The result read-back finds the objects of every heating and cooling row the read-back lists.
TEST(HeatingTransfer, ReadBackFindsTheObjectsOfEveryRow)
{
    Variant v(2);
    everyKind(v);
    v.run();
    wb::shell::MemTable& e = *v.model.VariantTables(0)->EnergieTabelle;
    CurrentKernelObjects current;
    QStringList missing;
    for (e.first(); !e.eof(); e.next()) {
        const KernelComponentRow r = componentRowOf(e);
        if (!GetKernelComponentResults(v.kernel, 0, r, 2, current).found)
            missing << QStringLiteral("%1/%2/%3").arg(r.Typ).arg(r.Funktion).arg(r.SubTyp);
    }
    // kinds the read-back does not list: heat transfers 3, 4, 6, 7, 10, 11, 12, 14, the sorption heat
    // pump, the geothermal chillers; the cooling distribution pumps it looks for in a distribution
    // named by SBNr, where the transfer puts them into the one named by UID; likewise the
    // non-residential air ducts, looked for by SBNr and made under their own ID
    EXPECT_EQ(missing.join(q(" ")).toStdString(), "2/4/1 2/4/2 3/3/3 3/3/4 3/3/6 3/3/7 3/3/10 3/3/11 3/3/12 3/3/14 3/6/23 4/4/3 4/4/4 4/6/5 4/6/6");

    // the residential kinds: the read-back looks for the fan under a section of the fan's own ID,
    // for the unit's parts 2 and 3 in the non-residential unit list, and lists no absorption chiller
    Variant r(3);
    everyResidentialKind(r);
    r.run();
    wb::shell::MemTable& re = *r.model.VariantTables(0)->EnergieTabelle;
    missing.clear();
    for (re.first(); !re.eof(); re.next()) {
        const KernelComponentRow row = componentRowOf(re);
        if (!GetKernelComponentResults(r.kernel, 0, row, 3, current).found)
            missing << QStringLiteral("%1/%2/%3").arg(row.Typ).arg(row.Funktion).arg(row.SubTyp);
    }
    EXPECT_EQ(missing.join(q(" ")).toStdString(), "2/4/5 2/6/2 2/6/3 4/6/8");
}

// Every kind's objects and values, exported as the kernel file: the dump equals the golden one and
// reads back to the same text.
TEST(HeatingTransfer, ExportOfEveryKindMatchesTheGoldenDump)
{
    Variant v(2);
    everyKind(v);
    v.run();
    const QByteArray xml = writeKernelXml(v.building());
    QFile golden(QStringLiteral(TRANSFER_TEST_DATA "/every_kind_dump.xml"));
    if (qEnvironmentVariableIsSet("WB_WRITE_GOLDEN") && golden.open(QIODevice::WriteOnly))
        golden.write(xml);
    else {
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
        const QList<QByteArray> want = golden.readAll().split('\n'), got = xml.split('\n');
        for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i)
            EXPECT_EQ(got.value(i).toStdString(), want.value(i).toStdString()) << "line " << i + 1;
    }
    const KernelXmlDocument back = readKernelXml(xml, KernelContext{KernelSchema::shipped(), {}});
    EXPECT_EQ(writeKernelXml(*back.building), xml);
}

// The same for the residential kinds (ventilation system, residential cooling).
TEST(HeatingTransfer, ExportOfEveryResidentialKindMatchesTheGoldenDump)
{
    Variant v(3);
    everyResidentialKind(v);
    v.run();
    const QByteArray xml = writeKernelXml(v.building());
    QFile golden(QStringLiteral(TRANSFER_TEST_DATA "/every_residential_kind_dump.xml"));
    if (qEnvironmentVariableIsSet("WB_WRITE_GOLDEN") && golden.open(QIODevice::WriteOnly))
        golden.write(xml);
    else {
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
        const QList<QByteArray> want = golden.readAll().split('\n'), got = xml.split('\n');
        for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i)
            EXPECT_EQ(got.value(i).toStdString(), want.value(i).toStdString()) << "line " << i + 1;
    }
    const KernelXmlDocument back = readKernelXml(xml, KernelContext{KernelSchema::shipped(), {}});
    EXPECT_EQ(writeKernelXml(*back.building), xml);
}

namespace {

Row air(int id, int funktion, int subTyp, Row more)
{
    Row r{{"ID", id}, {"Typ", 2}, {"Funktion", funktion}, {"SubTyp", subTyp}, {"Bezeichnung", q("L")}};
    r.insert(r.end(), more.begin(), more.end());
    return r;
}

void setVentilationType(Variant& v, int zone, int kind)
{
    wb::shell::MemTable& z = *v.model.VariantTables(0)->ZonenTabelle;
    ASSERT_TRUE(z.locate(q("ID"), QVariant(zone)));
    z.edit();
    z.fieldByName(q("VentilationType")).setValue(kind);
    z.post();
}

} // namespace

TEST(Ventilation, NonResidentialCircuitsUnitAndTransfersGiveTheGoldenProtocol)
{
    Variant v(2);
    v.add(air(10, 2, 1, {{"Bezeichnung", q("RLT")}}));
    v.add(air(20, 1, 1, {{"Bezeichnung", q("WL")}, {"EEH1ID", 10}, {"EEH1D", 100.0}}));
    v.add(air(21, 1, 2, {{"Bezeichnung", q("KL")}, {"EEH1ID", 10}, {"EEH1D", 100.0}}));
    v.add(air(30, 3, 1, {{"Bezeichnung", q("Zuluft")}, {"SBNr", 20}, {"Zone", 4}, {"UDeckung", 90}, {"W1", 2.0}, {"W2", 3.0}}));
    v.add(air(31, 3, 2, {{"Bezeichnung", q("Kühlung")}, {"SBNr", 21}, {"Zone", 5}, {"UDeckung", 40}}));
    v.add(air(32, 3, 2, {{"Bezeichnung", q("Kühlung 2")}, {"SBNr", 21}, {"Zone", 5}, {"UDeckung", 30}}));
    v.add(air(40, 5, 1, {}));
    v.run();
    expectLines(v.protocols().ProtokollLueftung,
                {q("#FLüftung Warmluftkreis: WL"), q("Bedarfsdeckung durch Erzeugungseinheit \"RLT\":\t100 %"), q(""),
                 q("@:L;k;001;20"), q("#FLüftung Kaltluftkreis: KL"), q("Bedarfsdeckung durch Erzeugungseinheit \"RLT\":\t100 %"),
                 q(""), q("@:L;k;002;21"), q("#FRLT-Erzeugungseinheit: RLT"), q(""), q("@:L;g;001;10"),
                 q("#FWarmluft-Übergabe: Zuluft"), q("Deckungsanteil Warmluft an Zone \"Wohnen\":\t90 %\r"), q(""), q("@:L;U;001;30"),
                 q("#FKaltluft-Übergabe: Kühlung"), q("Deckungsanteil Kaltluft an Zone \"Büro\":\t40 %\r"), q(""), q("@:L;U;002;31"),
                 q("#FKaltluft-Übergabe: Kühlung 2"), q("Deckungsanteil Kaltluft an Zone \"Büro\":\t30 %\r"), q(""), q("@:L;U;002;32"),
                 q("@:L;S;001;40")});
    KernelBuilding& b = v.building();
    EXPECT_EQ(b.object(q("emisACH_30")).parent(), &b.object(q("circACH_20")));
    EXPECT_FLOAT_EQ(b.object(q("emistypeACH_30")).getFloat(q("Value1")), 2.0F);
    EXPECT_FALSE(b.object(q("emisACH_30")).getBool(q("Value2Standard")));
    EXPECT_EQ(b.object(q("emisACC_31")).typeName(), q("emistypeACC_31"));
    EXPECT_TRUE(b.object(q("unitAC_10")).getBool(q("Flag2")));
    EXPECT_EQ(b.object(q("circACH_20")).coverage().front().unit, q("unitAC_10"));
    EXPECT_EQ(v.kernel[0].ZDaten.Zonen[0].DeckungWarmluft, 90);
    EXPECT_EQ(v.kernel[0].ZDaten.Zonen[1].DeckungKaltluft, 70);
    EXPECT_EQ(v.kernel[0].ZDaten.Zonen[1].DeckungWarmluft, 0);
}

TEST(Ventilation, ResidentialSystemUnitAndTransfers)
{
    Variant v(3);
    setVentilationType(v, 4, 1);
    setVentilationType(v, 5, 2);
    v.add(air(10, 2, 1, {{"Bezeichnung", q("WLA")}, {"Baujahr", 2015}, {"I1", 2}, {"I2", 1}, {"I3", 3}, {"B1", true},
                         {"B2", true}, {"B4", true}, {"W1", 0.8}, {"W3", 1.2}}));
    v.add(air(20, 1, 1, {{"Bezeichnung", q("WK")}, {"EEH1ID", 10}, {"EEH1D", 100.0}}));
    v.add(air(30, 3, 1, {{"Bezeichnung", q("Wohnen")}, {"SBNr", 20}, {"Zone", 4}, {"UDeckung", 100}, {"I1", 1}, {"I2", 3}}));
    v.add(air(31, 3, 1, {{"Bezeichnung", q("Büro")}, {"SBNr", 20}, {"Zone", 5}, {"UDeckung", 100}, {"I1", 0}, {"I2", 9}}));
    v.run();
    expectLines(v.protocols().ProtokollLueftung,
                {q("#FWohnungslüftungsanlage Warmluftkreis: WK"), q("Bedarfsdeckung durch Erzeugungseinheit \"WLA\":\t100 %"), q(""),
                 q("@:L;k;001;20"), q("#FErzeugungseinheit Wohnungslüftungsanlage: WLA"), q("Art der Lüftungsanlage"),
                 q("Ventilatortyp"), q("- DC"), q("- mit elektrischer Vorerwärmung"), q("- mit Nacherwärmung"),
                 q("- Hilfsenergie Ventilatoren wird berücksichtigt"), q(""), q("@:L;g;001;10"),
                 q("#FWarmluft-Übergabe: Wohnen"), q("Deckungsanteil Warmluft an Zone \"Wohnen\":\t100 %\r"), q("Lage der Luftauslässe"),
                 q("- Innenwand-Luftauslässe"), q("Art der Temperaturregelung"),
                 q("- Abluft-Zuluft-WP ohne Einzelraumregelung (mit zentraler Vorregelung und Pilotraumregelung)\r\n   einschließlich Ergänzungsheizung mit Einzelraumregelung P-Regler (1 K)"),
                 q(""), q("@:L;U;001;30"), q("#FWarmluft-Übergabe: Büro"), q("Deckungsanteil Warmluft an Zone \"Büro\":\t100 %\r"),
                 q("Lage der Luftauslässe"), q("- Außenwand-Luftauslässe"), q("Art der Temperaturregelung"), q(""), q("@:L;U;001;31")});
    KernelBuilding& b = v.building();
    KernelObject& unit = b.object(q("unitAC_10"));
    EXPECT_EQ(unit.kind().kind, q("AirHandlingUnitRes"));
    EXPECT_FLOAT_EQ(unit.getFloat(q("Temperature")), 65.0F);
    EXPECT_EQ(unit.getInt(q("SystemKind")), 2);
    EXPECT_TRUE(unit.isSet(q("Value4"))); // passed as 0 when empty
    EXPECT_FALSE(unit.getBool(q("Value1Standard")));
    EXPECT_TRUE(unit.getBool(q("Value2Standard")));
    EXPECT_FLOAT_EQ(unit.getFloat(q("Value3")), 1.2F);
    EXPECT_FALSE(unit.getBool(q("ControlAuxiliary")));
    EXPECT_EQ(b.object(q("circACH_20")).kind().kind, q("AirHeatingCircuitRes"));
    EXPECT_FALSE(b.object(q("distACH_20")).getBool(q("On")));
    // zone 4 has a system without heating function, zone 5 one with it
    EXPECT_FALSE(b.object(q("emistypeACH_30")).getBool(q("HeatingFunction")));
    EXPECT_FALSE(b.object(q("emistypeACH_31")).isSet(q("HeatingFunction")));
}

TEST(Ventilation, EdgeCasesStopWithTheirMessage)
{
    struct Case {
        const char* name;
        int projectKind;
        std::vector<Row> rows;
        const char* message;
    };
    const Row unit = air(10, 2, 1, {});
    const Row warm = air(20, 1, 1, {{"EEH1ID", 10}, {"EEH1D", 100.0}});
    const Row cold = air(21, 1, 2, {{"EEH1ID", 10}, {"EEH1D", 100.0}});
    const std::vector<Case> cases = {
        {"warm-air transfer on a cold-air circuit", 2, {unit, cold, air(30, 3, 1, {{"SBNr", 21}, {"Zone", 4}})},
         "Warmluftübergabe \"L\": Es wurde kein passender Warmluftkreis zugeordnet!"},
        {"warm-air transfer into a missing zone", 2, {unit, warm, air(30, 3, 1, {{"SBNr", 20}, {"Zone", 9}})},
         "Warmluftübergabe \"L\": Es wurde keine Zone zugeordnet!"},
        {"cold-air transfer on a warm-air circuit", 3, {unit, warm, air(31, 3, 2, {{"SBNr", 20}, {"Zone", 4}})},
         "Kaltluftübergabe \"L\": Es wurde kein passender Kaltluftkreis zugeordnet!"},
        {"cold-air transfer into a missing zone", 2, {unit, cold, air(31, 3, 2, {{"SBNr", 21}, {"Zone", 9}})},
         "Kaltluftübergabe \"L\": Es wurde keine Zone zugeordnet!"},
        {"cold-air transfer into a zone without zone data", 2, {unit, cold, air(31, 3, 2, {{"SBNr", 21}, {"Zone", 6}})},
         "GetZDatenIndex: Zone nicht vorhanden."},
    };
    for (const Case& c : cases) {
        Variant v(c.projectKind);
        for (const Row& r : c.rows)
            v.add(r);
        EXPECT_EQ(v.failure().toStdString(), c.message) << c.name;
    }
}

TEST(Ventilation, NonResidentialDuctsHeatRecoveryAndHumidifiers)
{
    Variant v(2);
    v.add(air(10, 2, 1, {{"Bezeichnung", q("RLT")}}));
    v.add(air(20, 1, 1, {{"Bezeichnung", q("WL")}, {"EEH1ID", 10}, {"EEH1D", 100.0}}));
    v.add(air(21, 1, 2, {{"Bezeichnung", q("KL")}, {"EEH1ID", 10}, {"EEH1D", 100.0}}));
    v.add(air(40, 4, 1, {{"Bezeichnung", q("Kanal")}, {"SBNr", 20}, {"ZoneList", q(";4;6;")}, {"W1", 3.0}}));
    v.add(air(41, 4, 2, {{"Bezeichnung", q("Kaltkanal")}, {"SBNr", 21}, {"ZoneList", q(";1;")}, {"Zone", 3}}));
    v.add(air(60, 6, 1, {{"Bezeichnung", q("WRG")}, {"SBNr", 10}, {"I1", 1}}));
    v.add(air(61, 6, 1, {{"Bezeichnung", q("keine")}, {"SBNr", 10}, {"I1", 3}}));
    v.add(air(62, 6, 2, {{"Bezeichnung", q("Dampf")}, {"SBNr", 10}, {"I1", 6}, {"Energie", 13}}));
    v.add(air(63, 6, 2, {{"Bezeichnung", q("Dampf 2")}, {"SBNr", 10}, {"I1", 8}}));
    v.add(air(64, 6, 3, {{"Bezeichnung", q("Wasser")}, {"SBNr", 10}, {"I1", 1}, {"I2", 2}, {"I3", 3}}));
    v.run();
    expectLines(section(v.protocols().ProtokollLueftung, q("#FRLT-Erzeugungseinheit Warmluftkanal"), 7),
                {q("#FRLT-Erzeugungseinheit Warmluftkanal (Verteilung): Kanal"), q("- Verteilung liegt in den Zonen: Wohnen, "), q(""),
                 q("@:L;V;001;40"), q("#FRLT-Erzeugungseinheit Kaltluftkanal (Verteilung): Kaltkanal"), q("Beheizt (extern)"), q(""),
                 q("@:L;V;002;41"), q("#FRLT-Erzeugungseinheit Wärmerückgewinnung: WRG"), q(""), q("@:L;E;001;60"),
                 q("#FRLT-Erzeugungseinheit Wärmerückgewinnung: keine"), q(""), q("@:L;E;001;61"),
                 q("#FRLT-Erzeugungseinheit Dampfbefeuchtung: Dampf"), q("Energieträger:\tErdgas L"), q(""), q("@:L;E;002;62"),
                 q("#FRLT-Erzeugungseinheit Dampfbefeuchtung: Dampf 2"), q(""), q("@:L;E;002;63"),
                 q("#FRLT-Erzeugungseinheit Wasserbefeuchtung: Wasser"), q(""), q("@:L;E;003;64")});
    KernelBuilding& b = v.building();
    EXPECT_EQ(b.object(q("distACH_40")).location().zones, QStringList({q("z_4"), q("z_6")}));
    EXPECT_FLOAT_EQ(b.object(q("distACH_40")).getFloat(q("Value1")), 3.0F);
    EXPECT_TRUE(b.object(q("distACC_41")).location().zones.isEmpty());
    EXPECT_EQ(b.object(q("lgen1_60")).getInt(q("Kind")), 1);
    EXPECT_EQ(b.tryObject(q("lgen1_61")), nullptr);
    EXPECT_EQ(b.object(q("lgen2_62")).getInt(q("SteamKind")), 3);
    EXPECT_FALSE(b.object(q("lgen2_63")).isSet(q("SteamKind")));
    EXPECT_FALSE(b.object(q("lgen2_63")).isSet(q("Carrier")));
    EXPECT_EQ(b.object(q("lgen3_64")).getInt(q("Code3")), 3);
    QStringList items;
    for (const auto& m : v.model.PlantLists[0].TechnikMengen)
        items << m.Text + QLatin1Char('/') + QString::number(m.Kostengruppe);
    EXPECT_EQ(items, QStringList({q("Dampfbefeuchtung/433"), q("Dampfbefeuchtung/433"), q("Wasserbefeuchtung/433")}));
}

TEST(Ventilation, ResidentialDuctsAndFans)
{
    Variant v(3);
    v.add(air(10, 2, 1, {{"Bezeichnung", q("WLA")}}));
    v.add(air(20, 1, 1, {{"Bezeichnung", q("WK")}, {"EEH1ID", 10}, {"EEH1D", 100.0}}));
    v.add(air(40, 4, 1, {{"Bezeichnung", q("V")}, {"SBNr", 20}, {"ZoneList", q(";1;")}, {"W1", 12.0}, {"W2", 0.4}}));
    v.add(air(41, 4, 2, {{"Bezeichnung", q("S")}, {"SBNr", 20}, {"ZoneList", q(";4;5;")}}));
    v.add(air(42, 4, 3, {{"Bezeichnung", q("A")}, {"SBNr", 20}, {"ZoneList", q(";2;")}}));
    v.add(air(43, 4, 4, {{"Bezeichnung", q("Ab")}, {"SBNr", 20}, {"ZoneList", q(";1;")}}));
    v.add(air(50, 4, 5, {{"Bezeichnung", q("Vent")}, {"SBNr", 20}, {"I1", 1}, {"I2", 2}, {"W1", 30.0}}));
    v.run();
    expectLines(section(v.protocols().ProtokollLueftung, q("#FWLA Verteilerkanäle"), 5),
                {q("#FWLA Verteilerkanäle: V"), q("- Verteilung liegt in einer beheizten Zone (extern)\""), q(""), q("@:L;V;001;40"),
                 q("#FWLA Strangkanäle: S"), q("- Stränge liegen in den Zonen: Wohnen, Büro"), q(""), q("@:L;V;002;41"),
                 q("#FWLA Anbindekanäle: A"), q("- Anbindung liegt in einer unbeheizten Zone (extern)\""), q(""), q("@:L;V;003;42"),
                 q("#FWLA Abluftkanäle: Ab"), q("- Abluftkanal liegt in einer beheizten Zone (extern)\""), q(""), q("@:L;V;004;43"),
                 q("#FWLA Ventilatoren: Vent"), q("Art der Ventilatormotoren"), q("- Gleichstrom (DC)"), q("Anzahl der Ventilatoren:\t2"),
                 q(""), q("@:L;V;005;50")});
    KernelBuilding& b = v.building();
    KernelObject& vsec = b.object(q("pipeWLAV_40"));
    EXPECT_EQ(vsec.parent(), &b.object(q("distACH_20")));
    EXPECT_EQ(vsec.location().kind, 0);
    EXPECT_EQ(vsec.typeName(), q("pipeWLAType_40"));
    EXPECT_FLOAT_EQ(b.object(q("pipeWLAType_40")).getFloat(q("Value2")), 0.4F);
    EXPECT_FALSE(vsec.getBool(q("Value1Standard")));
    EXPECT_EQ(b.object(q("pipeWLAS_41")).getInt(q("Level")), 1);
    EXPECT_EQ(b.object(q("pipeWLAAb_43")).getInt(q("AirKind")), 1);
    KernelObject& fan = b.object(q("pumpWLA_50"));
    EXPECT_EQ(fan.description(), q("WLA Ventilator Vent"));
    EXPECT_FLOAT_EQ(fan.getFloat(q("Value1")), 30.0F);
    EXPECT_FALSE(fan.getBool(q("Value1Standard")));
}

TEST(Ventilation, DuctAndUnitPartEdgeCases)
{
    struct Case {
        const char* name;
        int projectKind;
        Row row;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"duct on no circuit", 2, air(40, 4, 1, {{"SBNr", 99}, {"ZoneList", q(";4;")}}),
         "Warmluftkanal (Verteilung) \"L\": Es wurde kein passender Warmluftkreis zugeordnet!"},
        {"duct without zone list", 2, air(40, 4, 1, {{"SBNr", 20}}), "Warmluftkanal (Verteilung) \"L\": Es wurde keine gültige Zone zugeordnet!"},
        {"cold duct on no circuit", 2, air(41, 4, 2, {{"SBNr", 20}, {"ZoneList", q(";4;")}}),
         "Kaltluftkanal (Verteilung) \"L\": Es wurde kein passender Kaltluftkreis zugeordnet!"},
        {"residential strand duct on no circuit", 3, air(41, 4, 2, {{"SBNr", 99}, {"ZoneList", q(";4;")}}),
         "Warmluftkanal (Stränge) \"L\": Es wurde kein passender Warmluftkreis zugeordnet!"},
        {"residential exhaust duct into a missing zone", 3, air(43, 4, 4, {{"SBNr", 20}, {"ZoneList", q(";9;")}}),
         " WLA Abluftkanäle (Abluft) \"L\": Es wurde keine gültige Zone zugeordnet!"},
        {"fan on no circuit", 3, air(50, 4, 5, {{"SBNr", 99}}),
         "Warmluftkanal (Abluft) \"L\": Es wurde kein passender Warmluftkreis zugeordnet!"},
        {"heat recovery without unit", 2, air(60, 6, 1, {{"SBNr", 99}}),
         "Wärmerückgewinnung \"L\": Es wurde keine passende RLT-Systemeinheit zugeordnet!"},
        {"steam humidifier without carrier", 2, air(62, 6, 2, {{"SBNr", 10}, {"I1", 7}, {"Bezeichnung", q("D")}}),
         "Dampfbefeuchtung D: Es wurde kein Energieträger ausgewählt!"},
        {"water humidifier without unit", 2, air(64, 6, 3, {{"SBNr", 99}}),
         "Wasserbefeuchtung \"L\": Es wurde keine passende RLT-Systemeinheit zugeordnet!"},
    };
    for (const Case& c : cases) {
        Variant v(c.projectKind);
        v.add(air(10, 2, 1, {}));
        v.add(air(20, 1, 1, {{"EEH1ID", 10}, {"EEH1D", 100.0}}));
        v.add(c.row);
        EXPECT_EQ(v.failure().toStdString(), c.message) << c.name;
    }
}
