#include "TransferFixture.h"

#include "kernel18599/coupling/KernelComponentResults.h"
#include "kernel18599/transfer/ProtocolFormat.h"
#include "project/model/PlantLists.h"

#include "kernel18599/transfer/TransferTables.h"
#include "shell/base/ResourcePaths.h"
#include "shell/data/CsvStream.h"

#include <QFile>
#include <QSet>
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
        EXPECT_EQ(got.value(i, q("<fehlt>")), want.value(i, q("<zu viel>"))) << "line " << i;
}


} // namespace

TEST(ServicesTransfer, CentralHotWaterGivesTheGoldenProtocolObjectsAndLists)
{
    Variant v;
    centralDHW(v);
    const QString before = v.model.VariantTables(0)->EnergieTabelle->indexName();
    v.run();
    expectLines(v.protocols().ProtokollTW,
                {q("#FTrinkwarmwasser Kreis für zentrale TW-Verteilung: Kreis"),
                 q("Bedarfsdeckung durch Erzeugungseinheit \"Zentrale\":\t100 %"),
                 q("Verteilung mit Zirkulationsleitungen"), q("Netztyp II: Ebenentyp"), q("Gruppe 1: Wohnen"), q(""),
                 q("@:T;k;001;10"),
                 q("#FTrinkwarmwasser Erzeugungseinheit: Zentrale"), q(""), q("@:T;g;001;20"),
                 q("#FTrinkwarmwasser Übergabe: Bad"), q("Deckungsanteil TW an Zone \"Wohnen\":\t100 %\r"), q(""),
                 q("@:T;U;001;30"),
                 q("#FTrinkwarmwasser Verteilerleitung: V"), q("- Verteilung liegt in den Zonen: Wohnen, Büro"),
                 q("Isolierung der Leitung:\tIsolation gemäß EnEV/HeizAnlV\r"), q(""), q("@:T;V;001;40"),
                 q("#FTrinkwarmwasser Strangleitung: S"), q("- Verteilung liegt in einer beheizten Zone (extern)\""),
                 q("Isolierung der Leitung:\tkeine Isolation\r"), q(""), q("@:T;V;002;41"),
                 q("#FTrinkwarmwasser Stichleitung: A"), q("- Verteilung liegt in einer unbeheizten Zone (extern)\""),
                 q("Isolierung der Leitung:\tIsolation Standard vor 1980\r"), q(""), q("@:T;V;003;42"),
                 q("#FTrinkwarmwasser Zirkulationspumpe: Pumpe"), q("Dimensionierung der Zirkulationspumpe\toptimiert"),
                 q("Regelung der Zirkulationspumpe\tungeregelt"), q(""), q("@:T;V;004;50"),
                 q("#FTrinkwarmwasser indirekt beheizter Speicher: Speicher"),
                 q("Speicher liegt in Zone: Beheizt (extern)"), q(""), q("@:T;S;001;60"),
                 q("#FTW Brennwertkessel: BW-Kessel"), q("Erzeuger liegt in Zone: Unbeheizt (extern)"),
                 q("Energieträger:\tErdgas H"), q("Kesseltyp:\tBrennwertkessel Gas, verbessert"),
                 q("Brennertyp:\tGebläsebrenner"), q("Art der Steuerung:\telektrische Kesselsteuerung"), q(""),
                 q("@:T;E;007;70")});
    KernelBuilding& b = v.building();
    // names the component results look up
    for (const char* n : {"circDHW_10", "distDHW_10", "unitDHW_20", "udistDHW_20", "emisDHW_30", "emisDHWType_30",
                          "pipeDHWV_40", "pipeDHWS_41", "pipeDHWA_42", "pipeDHWType_40", "pumpDHW_50", "pumpDHWType_50",
                          "wstor_60", "wstorType_60", "wgen5_70", "wgen5Type_70"})
        EXPECT_NE(b.tryObject(q(n)), nullptr) << n;
    KernelObject& dist = b.object(q("distDHW_10"));
    EXPECT_FLOAT_EQ(dist.getFloat(q("RunningTime")), 24.0F);
    EXPECT_FALSE(dist.getBool(q("RunningTimeStandard")));
    EXPECT_TRUE(dist.getBool(q("Pump"))); // the pump row with B1
    EXPECT_EQ(dist.getInt(q("UsageGroup")), 0); // residential whatever I3 holds
    KernelObject& v40 = b.object(q("pipeDHWV_40"));
    EXPECT_EQ(v40.location().zones, QStringList({q("z_4"), q("z_5")}));
    EXPECT_FLOAT_EQ(v40.getFloat(q("Length")), 12.5F);
    EXPECT_TRUE(b.object(q("pipeDHWS_41")).getBool(q("LengthStandard"))); // empty W1: kernel standard
    EXPECT_EQ(b.object(q("pipeDHWS_41")).location().kind, 0);
    EXPECT_FLOAT_EQ(b.object(q("pipeDHWA_42")).getFloat(q("LineU")), 0.3F);
    EXPECT_EQ(b.object(q("emisDHW_30")).zoneShares().front().zone, q("z_4"));
    EXPECT_EQ(b.object(q("wstor_60")).location().kind, 0);
    EXPECT_EQ(b.object(q("wgen5_70")).getText(q("Carrier")), q("id_NaturalGas"));
    EXPECT_FLOAT_EQ(b.object(q("wgen5_70")).getFloat(q("NominalPower")), 24.0F);
    ASSERT_EQ(b.object(q("circDHW_10")).coverage().size(), 1u);
    EXPECT_FLOAT_EQ(b.object(q("circDHW_10")).coverage().front().share, 1.0F);
    // certificate and lists
    EXPECT_TRUE(v.certificate().TWZirkulation);
    EXPECT_TRUE(v.certificate().HeizungAusserhalb);
    EXPECT_EQ(v.certificate().HKTempKlasse, 1);
    EXPECT_EQ(v.kernel[0].ZDaten.Zonen[0].DeckungTW, 100);
    const wb::project::TPlantLists& lists = v.model.PlantLists[0];
    ASSERT_EQ(lists.EAWTrinkwarmwasseranlagen.size(), 1u);
    EXPECT_EQ(lists.EAWTrinkwarmwasseranlagen[0],
              (wb::project::TEAWTrinkwarmwasser{15, 2010, 1, 2, double(v.economy.ETRfp[2])}));
    ASSERT_EQ(lists.TechnikMengen.size(), 2u);
    EXPECT_EQ(lists.TechnikMengen[0].Text, q("indirekt beheizter TW-Speicher"));
    EXPECT_EQ(lists.TechnikMengen[1].Text, q("Brennwert-Kessel"));
    EXPECT_EQ(lists.TechnikMengen[1].Einheit, q("Stück"));
    EXPECT_EQ(lists.TechnikMengen[1].Kostengruppe, 412);
    // only the calculation copy is sorted
    EXPECT_EQ(v.model.VariantTables(0)->EnergieTabelle->indexName(), before);
}

TEST(ServicesTransfer, DecentralBranchPipesRoundTheirDeviceCountsHalfToEven)
{
    Variant v(2);
    v.add({{"ID", 20}, {"Typ", 1}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", q("E")}});
    v.add({{"ID", 11}, {"Typ", 1}, {"Funktion", 1}, {"SubTyp", 2}, {"Bezeichnung", q("Dezentral")}, {"I1", 5},
           {"I3", 5}, {"EEH1ID", 20}, {"EEH1D", 100.0}});
    v.add({{"ID", 43}, {"Typ", 1}, {"Funktion", 4}, {"SubTyp", 3}, {"SBNr", 11}, {"Bezeichnung", q("A1")},
           {"ZoneList", q(";4;")}, {"W3", 2.5}});
    v.add({{"ID", 44}, {"Typ", 1}, {"Funktion", 4}, {"SubTyp", 3}, {"SBNr", 11}, {"Bezeichnung", q("A2")},
           {"ZoneList", q(";4;")}, {"W3", 3.5}});
    v.run();
    expectLines(v.protocols().ProtokollTW,
                {q("#FTrinkwarmwasser Kreis für dezentrale TW-Verteilung: Dezentral"),
                 q("Bedarfsdeckung durch Erzeugungseinheit \"E\":\t100 %"), q("Netztyp III: dezentrale Versorgung"),
                 q("Gruppe 6: Büro, Labor, Praxen, Verkaufsstätten"), q(""), q("@:T;k;002;11"),
                 q("#FTrinkwarmwasser Erzeugungseinheit: E"), q(""), q("@:T;g;001;20"),
                 q("#FTrinkwarmwasser Stichleitung: A1"), q("- Verteilung liegt in den Zonen: Wohnen"),
                 q("Isolierung der Leitung:\tIsolation gemäß EnEV/HeizAnlV\r"), q(""), q("@:T;V;003;43"),
                 q("#FTrinkwarmwasser Stichleitung: A2"), q("- Verteilung liegt in den Zonen: Wohnen"),
                 q("Isolierung der Leitung:\tIsolation gemäß EnEV/HeizAnlV\r"), q(""), q("@:T;V;003;44")});
    KernelBuilding& b = v.building();
    EXPECT_EQ(b.object(q("distDHW_11")).getInt(q("UsageGroup")), 5);
    EXPECT_EQ(b.object(q("distDHW_11")).getInt(q("NetworkType")), 2);
    EXPECT_EQ(b.object(q("pipeDHWA_43")).getInt(q("DeviceCount")), 2);
    EXPECT_EQ(b.object(q("pipeDHWA_44")).getInt(q("DeviceCount")), 4);
    EXPECT_EQ(b.object(q("pipeDHWA_44")).getInt(q("BranchKind")), 5); // the circuit row's I1
    EXPECT_FALSE(v.certificate().TWZirkulation);
}

TEST(ServicesTransfer, PhotovoltaicExampleAndWindTurbine)
{
    Variant v;
    v.add({{"ID", 90}, {"Typ", 5}, {"Funktion", 6}, {"SubTyp", 1}, {"Bezeichnung", q("Dach")}, {"I1", 0}, {"I2", 0},
           {"I3", 20}, {"I4", 5}, {"I5", 15}, {"W1", 1.6}});
    v.add({{"ID", 91}, {"Typ", 5}, {"Funktion", 6}, {"SubTyp", 1}, {"Bezeichnung", q("Carport")}, {"I1", 6}, {"I2", 2},
           {"I3", 1}, {"I4", 5}, {"I5", 75}, {"W1", 4.0}});
    v.add({{"ID", 92}, {"Typ", 5}, {"Funktion", 6}, {"SubTyp", 2}, {"Bezeichnung", q("Rad")}, {"W1", 1250.0},
           {"W2", 30.0}});
    v.run();
    expectLines(v.protocols().ProtokollStrom.mid(0, 13),
                {q("#FStrom aus regenerativer Energie - PV-Anlage: Dach"), q("Anzahl Module:\t20"),
                 q("Modulfläche Netto (ohne Randeinfassung):\t1,60 m²"),
                 q("Neigung der Module gegen die Horizontale:\t15°"), q("Himmelsrichtung der Module:\tS"),
                 q("flächenbezogener Peakleistungskoeffizient K|Dp|Dk:\t0,135"), q("Technologie der PV-Module:"),
                 q("- monokristallines Silizium"), q("Ventilation der Module:"), q("- direkt im Dach/nicht belüftet"),
                 q("Systemleistungsfaktor f|Dp|De|Dr|Df:\t0,700"), q(""),
                 q("#FStrom aus regenerativer Energie - PV-Anlage: Carport")});
    expectLines(v.protocols().ProtokollStrom.mid(24),
                {q("#FStrom aus regenerativer Energie - Windkraft-Anlage: Rad"),
                 q("Rotorfläche A|DR|Do|Dt|Do|Dr:\t1.250,0 m²"), q("Nabenhöhe:\t30,0 m"), q("")});
    EXPECT_EQ(v.building().object(q("PV_90")).getInt(q("TiltClass")), 1);
    EXPECT_EQ(v.building().object(q("PV_91")).getInt(q("TiltClass")), 4);
    EXPECT_FLOAT_EQ(v.building().object(q("PV_90")).getFloat(q("Area")), 32.0F);
    EXPECT_FLOAT_EQ(v.certificate().PVPeakleistung, 4320.0F + 100.0F);
    EXPECT_FLOAT_EQ(v.certificate().PVFlaeche, 36.0F);
    EXPECT_EQ(v.certificate().RegenerativArten, q("Fotovoltaik, Windkraft"));
    EXPECT_TRUE(v.protocols().ProtokollTW.isEmpty()); // no marker lines for renewable electricity
}

TEST(ServicesTransfer, RoomHeatingCircuitAndUnitGiveTheGoldenProtocol)
{
    Variant v(2);
    v.add({{"ID", 200}, {"Typ", 3}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", q("Kessel-Einheit")}});
    v.add({{"ID", 100}, {"Typ", 3}, {"Funktion", 1}, {"SubTyp", 1}, {"Bezeichnung", q("HK")}, {"W1", 70.0},
           {"W2", 55.0}, {"I1", 1}, {"I2", 2}, {"I3", 1}, {"I4", 2}, {"I5", 1}, {"B1", true}, {"B2", false},
           {"EEH1ID", 200}, {"EEH1D", 100.0}, {"UseGeometry", true}, {"L", 10.0}, {"B", 8.0}, {"hg", 2.75}, {"ng", 3},
           {"Angf", 240.0}});
    v.add({{"ID", 101}, {"Typ", 3}, {"Funktion", 1}, {"SubTyp", 4}, {"Bezeichnung", q("unbekannt")}});
    v.run();
    expectLines(v.protocols().ProtokollHeizung,
                {q("#FHeizung Heizkreis für Raumheizung: HK"),
                 q("Bedarfsdeckung durch Erzeugungseinheit \"Kessel-Einheit\":\t100 %"),
                 q("Art der Verteilung:\tZweirohrheizung"), q("Netztyp III: Steigstrang"),
                 q("Gruppe 2: Schulen, Veranstaltungshallen, Flughafenhallen, OP-Gebäude, Laborgebäude, Rechenzentrum, Bibliothek, Museum, Theater, Hörsaal"),
                 q("- statischer hydraulischer Abgleich oder mehr als 8 Heizkörper/Heizflächen pro Volumenstromregler/Differenzdruckregler"),
                 q("- begrenzte Vorlauftemperaturadaption"), q("- es ist ein Rücklauftemperaturbegrenzung vorhanden"),
                 q("vom Gebäude abweichende geometrische Daten:"), q("charakteristische Länge L:\t10,00 m"),
                 q("charakteristische Breite B:\t8,00 m"), q("Geschosshöhe h|Dg:\t2,75 m"),
                 q("Anzahl Geschosse n|Dg:\t3"), q("Nettogrundfläche A|DN|DG|DF:\t240,00 m²"), q(""),
                 q("@:H;k;001;100"), q("@:H;k;004;101"), q("#FHeizung Erzeugungseinheit: Kessel-Einheit"), q(""),
                 q("@:H;g;001;200")});
    KernelObject& c = v.building().object(q("circH_100"));
    EXPECT_EQ(v.transfer->LastRoomHeatingCircuit(), &c);
    EXPECT_TRUE(c.getBool(q("DesignTemperaturesGiven")));
    EXPECT_FALSE(c.getBool(q("UseBuildingGeometry")));
    EXPECT_EQ(v.building().object(q("distH_100")).getInt(q("UsageGroup")), 1);
}

// Rows that stop the transfer, one row set per case, and the message each gives.
TEST(ServicesTransfer, EdgeCasesStopWithTheirMessage)
{
    const Row unit{{"ID", 20}, {"Typ", 1}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", q("E")}};
    const Row circuit{{"ID", 10}, {"Typ", 1}, {"Funktion", 1}, {"SubTyp", 1}, {"Bezeichnung", q("Kreis")},
                      {"EEH1ID", 20}, {"EEH1D", 100.0}};
    const Row decentral{{"ID", 10}, {"Typ", 1}, {"Funktion", 1}, {"SubTyp", 2}, {"Bezeichnung", q("Kreis")},
                        {"EEH1ID", 20}, {"EEH1D", 100.0}};
    const Row hcUnit{{"ID", 200}, {"Typ", 3}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", q("HE")}};
    struct Case {
        const char* name;
        std::vector<Row> rows;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"no rows", {}, "Es wurde noch keine Technik eingegeben."},
        {"transfer on a unit",
         {unit, circuit, {{"ID", 30}, {"Typ", 1}, {"Funktion", 3}, {"SubTyp", 1}, {"SBNr", 20}, {"Bezeichnung", q("Bad")}, {"Zone", 4}}},
         "TW-Übergabe \"Bad\": Es wurde kein passender TW-Kreis zugeordnet!"},
        {"transfer into a zone the kernel lacks",
         {unit, circuit, {{"ID", 30}, {"Typ", 1}, {"Funktion", 3}, {"SubTyp", 1}, {"SBNr", 10}, {"Bezeichnung", q("Bad")}, {"Zone", 9}}},
         "TW-Übergabe \"Bad\": Es wurde keine Zone zugeordnet!"},
        {"pipe without zone list",
         {unit, circuit, {{"ID", 40}, {"Typ", 1}, {"Funktion", 4}, {"SubTyp", 1}, {"SBNr", 10}, {"Bezeichnung", q("V")}}},
         "TW-Verteilerleitung (Verteilung) \"V\": Es wurde keine gültige Zone zugeordnet!"},
        {"pipe on no circuit",
         {unit, circuit, {{"ID", 40}, {"Typ", 1}, {"Funktion", 4}, {"SubTyp", 2}, {"SBNr", 99}, {"Bezeichnung", q("S")}, {"ZoneList", q(";4;")}}},
         "TW-Strangleitung (Verteilung) \"S\": Es wurde kein passender Heizkreis zugeordnet!"},
        {"distribution pipe of a decentral circuit",
         {unit, decentral, {{"ID", 40}, {"Typ", 1}, {"Funktion", 4}, {"SubTyp", 1}, {"SBNr", 10}, {"Bezeichnung", q("V")}, {"ZoneList", q(";4;")}}},
         "TW-Verteilerleitung (Verteilung) \"V\": Bei dezentralem TW-Kreis kann keine Verteilerleitung verwendet werden!"},
        {"strand pipe of a decentral circuit",
         {unit, decentral, {{"ID", 40}, {"Typ", 1}, {"Funktion", 4}, {"SubTyp", 2}, {"SBNr", 10}, {"Bezeichnung", q("S")}, {"ZoneList", q(";4;")}}},
         "TW-Strangleitung (Verteilung) \"S\": Bei dezentralem TW-Kreis kann keine Strangleitung verwendet werden!"},
        {"storage on a circuit",
         {unit, circuit, {{"ID", 60}, {"Typ", 1}, {"Funktion", 5}, {"SubTyp", 1}, {"SBNr", 10}, {"Bezeichnung", q("Sp")}}},
         "indirekt beheizter TW-Speicher \"Sp\": Es wurde keine passende TW-Erzeugungseinheit zugeordnet!"},
        {"storage in a zone the kernel lacks",
         {unit, circuit, {{"ID", 60}, {"Typ", 1}, {"Funktion", 5}, {"SubTyp", 3}, {"SBNr", 20}, {"Bezeichnung", q("Sp")}, {"Zone", 8}}},
         "elektrischer TW-Speicher \"Sp\": Es wurde keine gültige Zone zugeordnet!"},
        {"circulation water heater after 1994",
         {unit, circuit, {{"ID", 70}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 10}, {"SBNr", 20}, {"Bezeichnung", q("K")}, {"Baujahr", 1995}, {"I1", 0}, {"Energie", 2}}},
         "TW Kombikessel Niedertemperatur \"K\": Umlaufwasserheizer sind nur bis zum Baujahr 1994 zulässig."},
        {"generator on no unit",
         {unit, circuit, {{"ID", 70}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 5}, {"SBNr", 10}, {"Bezeichnung", q("K")}, {"Energie", 2}}},
         "Standardkessel TW (Erzeugung) \"K\": Es wurde keine passende TW-Erzeugungseinheit zugeordnet!"},
        {"boiler without carrier",
         {unit, circuit, {{"ID", 70}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 5}, {"SBNr", 20}, {"Bezeichnung", q("K")}, {"Energie", 0}}},
         "Standardkessel TW (Erzeugung) K: Es wurde kein Energieträger ausgewählt!"},
        {"boiler with a carrier outside the table",
         {unit, circuit, {{"ID", 70}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 5}, {"SBNr", 20}, {"Bezeichnung", q("K")}, {"Energie", 21}}},
         "Standardkessel TW (Erzeugung) \"K\": Der Energieträger 21 liegt außerhalb des zulässigen Bereichs (0 bis 20)."},
        {"gas storage heater without gas storage",
         {unit, circuit, {{"ID", 70}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 3}, {"SBNr", 20}, {"Bezeichnung", q("G")}, {"Energie", 2}}},
         "Es wurde kein gasbeheizter TW-Speicher eingetragen."},
        {"solar without bivalent storage",
         {unit, circuit, {{"ID", 70}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 4}, {"SBNr", 20}, {"Bezeichnung", q("Sol")}}},
         "TW-Solaranlage (Erzeugung) \"Sol\": Es wurde kein bivalenter TW-Speicher eingetragen."},
        {"two solar systems",
         {unit, circuit, {{"ID", 60}, {"Typ", 1}, {"Funktion", 5}, {"SubTyp", 2}, {"SBNr", 20}, {"Bezeichnung", q("Biv")}},
          {{"ID", 70}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 4}, {"SBNr", 20}, {"Bezeichnung", q("Sol1")}},
          {{"ID", 71}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 4}, {"SBNr", 20}, {"Bezeichnung", q("Sol2")}}},
         "TW-Solaranlage (Erzeugung) \"Sol2\": Es kann in der Technik nur eine Solaranlage eingetragen werden!"},
        {"16-bit value out of range",
         {unit, {{"ID", 10}, {"Typ", 1}, {"Funktion", 1}, {"SubTyp", 1}, {"Bezeichnung", q("Kreis")}, {"I1", 70000}}},
         "Technik-Komponente \"Kreis\": Der Wert 70000 von I1 liegt außerhalb des zulässigen Bereichs (-32768 bis 32767)."},
        {"circuit without units",
         {unit, {{"ID", 10}, {"Typ", 1}, {"Funktion", 1}, {"SubTyp", 1}, {"Bezeichnung", q("Kreis")}}},
         "TW-Kreis \"Kreis\": Es wurde keine Erzeugungseinheit zugeordnet."},
        {"coverage 60 and 30",
         {unit, {{"ID", 21}, {"Typ", 1}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", q("E2")}},
          {{"ID", 10}, {"Typ", 1}, {"Funktion", 1}, {"SubTyp", 1}, {"Bezeichnung", q("Kreis")}, {"EEH1ID", 20}, {"EEH1D", 60.0}, {"EEH2ID", 21}, {"EEH2D", 30.0}}},
         "TW-Kreis \"Kreis\": Die Summe der Deckungen aus den Erzeugungseinheiten ist nicht 100%."},
        {"coverage by a unit that does not exist",
         {unit, {{"ID", 10}, {"Typ", 1}, {"Funktion", 1}, {"SubTyp", 1}, {"Bezeichnung", q("Kreis")}, {"EEH1ID", 20}, {"EEH1D", 60.0}, {"EEH2ID", 77}, {"EEH2D", 40.0}}},
         "TW-Kreis \"Kreis\": Die Summe der Deckungen aus den Erzeugungseinheiten ist nicht 100%."},
        {"coverage thirds rounded down",
         {unit, {{"ID", 21}, {"Typ", 1}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", q("E2")}},
          {{"ID", 22}, {"Typ", 1}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", q("E3")}},
          {{"ID", 10}, {"Typ", 1}, {"Funktion", 1}, {"SubTyp", 1}, {"Bezeichnung", q("Kreis")}, {"EEH1ID", 20}, {"EEH1D", 33.3}, {"EEH2ID", 21}, {"EEH2D", 33.3}, {"EEH3ID", 22}, {"EEH3D", 33.3}}},
         "TW-Kreis \"Kreis\": Die Summe der Deckungen aus den Erzeugungseinheiten ist nicht 100%."},
        {"coverage thirds to the tolerance",
         {unit, {{"ID", 21}, {"Typ", 1}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", q("E2")}},
          {{"ID", 22}, {"Typ", 1}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", q("E3")}},
          {{"ID", 10}, {"Typ", 1}, {"Funktion", 1}, {"SubTyp", 1}, {"Bezeichnung", q("Kreis")}, {"EEH1ID", 20}, {"EEH1D", 33.3333}, {"EEH2ID", 21}, {"EEH2D", 33.3333}, {"EEH3ID", 22}, {"EEH3D", 33.3334}}},
         ""},
        {"air-handling heating circuit with a wrong sum",
         {hcUnit, {{"ID", 110}, {"Typ", 3}, {"Funktion", 1}, {"SubTyp", 2}, {"Bezeichnung", q("HAC")}, {"EEH1ID", 200}, {"EEH1D", 50.0}}},
         "H-Kreis \"HAC\": Die Summe der Deckungen aus den Erzeugungseinheiten ist nicht 100%."},
        {"design temperatures 55/55",
         {hcUnit, {{"ID", 100}, {"Typ", 3}, {"Funktion", 1}, {"SubTyp", 1}, {"Bezeichnung", q("HK")}, {"W1", 55.0}, {"W2", 55.0}, {"EEH1ID", 200}, {"EEH1D", 100.0}}},
         "Heizkreis \"HK\": die Vorlauftemperatur muss größer sein als die Rücklauftemperatur."},
        {"design flow only",
         {hcUnit, {{"ID", 100}, {"Typ", 3}, {"Funktion", 1}, {"SubTyp", 1}, {"Bezeichnung", q("HK")}, {"W1", 70.0}, {"EEH1ID", 200}, {"EEH1D", 100.0}}},
         ""},
        {"PV module above 4 m²",
         {{{"ID", 90}, {"Typ", 5}, {"Funktion", 6}, {"SubTyp", 1}, {"Bezeichnung", q("PV")}, {"I3", 1}, {"W1", 4.01}}},
         "PV-Anlage \"PV\": Die Netto-Fläche des PV-Moduls wurde zu groß eingegeben. (max. 4,0m²)"},
        {"hot water from a heat pump row",
         {unit, circuit, hcUnit, {{"ID", 300}, {"Typ", 3}, {"Funktion", 6}, {"SubTyp", 7}, {"SBNr", 200}, {"Bezeichnung", q("WP")}, {"Energie", 2}, {"W1", 1.0}},
          {{"ID", 70}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 1}, {"SBNr", 20}, {"UID", 300}, {"Bezeichnung", q("über Kessel")}}},
         "Heizungs-Erzeuger für TW-Bereitung \"über Kessel\": Es können nur Heizungs-Kessel als Erzeuger zugeordnet werden!"},
        {"hot water from a boiler of a missing heating unit: the boiler stops first",
         {unit, circuit, {{"ID", 300}, {"Typ", 3}, {"Funktion", 6}, {"SubTyp", 2}, {"SBNr", 999}, {"Bezeichnung", q("Kessel")}},
          {{"ID", 70}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 1}, {"SBNr", 20}, {"UID", 300}, {"Bezeichnung", q("über Kessel")}}},
         "Niedertemperaturkessel \"Kessel\": Es wurde keine passende H-Erzeugungseinheit zugeordnet!"},
        {"hot water from a boiler into a missing hot-water unit",
         {hcUnit, {{"ID", 300}, {"Typ", 3}, {"Funktion", 6}, {"SubTyp", 2}, {"SBNr", 200}, {"Bezeichnung", q("Kessel")}, {"Energie", 2}},
          {{"ID", 70}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 1}, {"SBNr", 21}, {"UID", 300}, {"Bezeichnung", q("über Kessel")}}},
         "Heizungs-Erzeuger für TW-Bereitung \"über Kessel\": Es wurde keine passende TW-Erzeugungseinheit zugeordnet!"},
        {"generator in a zone the kernel lacks",
         {unit, circuit, {{"ID", 70}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 2}, {"SBNr", 20}, {"Bezeichnung", q("El")}, {"Zone", 8}}},
         "elektrische TW-Erzeugung \"El\": Es wurde keine gültige Zone zugeordnet!"},
        {"zone the zone data lack",
         {unit, circuit, {{"ID", 30}, {"Typ", 1}, {"Funktion", 3}, {"SubTyp", 1}, {"SBNr", 10}, {"Bezeichnung", q("Bad")}, {"Zone", 6}}},
         "GetZDatenIndex: Zone nicht vorhanden."},
        {"old heat-pump data with four sinks",
         {unit, circuit, {{"ID", 70}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 12}, {"SBNr", 20}, {"Bezeichnung", q("WP")}, {"UseWPData", true}, {"WPData", q("[HEATING]\r\nSINKCOUNT=4\r\n")}}},
         "Elektrowärmepumpe TW (Erzeugung) \"WP\": Die Wärmepumpendaten haben 4 Senken und 2 Quellen (höchstens 3 und 5)."},
        {"heat-pump data with six sources",
         {unit, circuit, {{"ID", 70}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 12}, {"SBNr", 20}, {"Bezeichnung", q("WP")}, {"UseWPData", true}, {"WPData", q("[DHW]\r\nSOURCECOUNT=6\r\n")}}},
         "Elektrowärmepumpe TW (Erzeugung) \"WP\": Die Wärmepumpendaten haben 2 Senken und 6 Quellen (höchstens 3 und 5)."},
        {"a system the program does not know",
         {{{"ID", 1}, {"Typ", 7}, {"Funktion", 1}, {"SubTyp", 1}, {"Bezeichnung", q("X")}}},
         "Variante \"Stammdaten\": Technik-Komponente \"X\": Typ 7 / Funktion 1 ist unbekannt."},
        {"heat to an air-handling coil of a missing circuit",
         {{{"ID", 120}, {"Typ", 3}, {"Funktion", 3}, {"SubTyp", 8}, {"SBNr", 110}, {"UID", 500}, {"Bezeichnung", q("Register")}}},
         "Wärmeübergabe an WLA-Heizregister \"Register\": Es wurde kein passender Heizkreis zugeordnet!"},
        {"heat to an air-handling coil of a missing unit",
         {hcUnit, {{"ID", 110}, {"Typ", 3}, {"Funktion", 1}, {"SubTyp", 2}, {"Bezeichnung", q("WLA")}, {"EEH1ID", 200}, {"EEH1D", 100.0}},
          {{"ID", 120}, {"Typ", 3}, {"Funktion", 3}, {"SubTyp", 8}, {"SBNr", 110}, {"UID", 500}, {"Bezeichnung", q("Register")}}},
         "Wärmeübergabe an WLA-Heizregister \"Register\": Es wurde keine passende WLA-Systemeinheit zugeordnet!"},
        {"heat to a chiller of a missing circuit",
         {{{"ID", 130}, {"Typ", 3}, {"Funktion", 3}, {"SubTyp", 9}, {"SBNr", 111}, {"UID", 3}, {"Bezeichnung", q("AKM")}}},
         "Wärmeübergabe an Kältemaschine \"AKM\": Es wurde kein passender Heizkreis zugeordnet!"},
        {"heat to a missing chiller unit",
         {hcUnit, {{"ID", 111}, {"Typ", 3}, {"Funktion", 1}, {"SubTyp", 3}, {"Bezeichnung", q("HC")}, {"EEH1ID", 200}, {"EEH1D", 100.0}},
          {{"ID", 130}, {"Typ", 3}, {"Funktion", 3}, {"SubTyp", 9}, {"SBNr", 111}, {"UID", 3}, {"Bezeichnung", q("AKM")}}},
         "Wärmeübergabe an Kältemaschine \"AKM\": Es wurde keine passende Kälte-Erzeugungseinheit zugeordnet!"},
        {"cooling to an air-handling unit of a missing circuit",
         {{{"ID", 140}, {"Typ", 4}, {"Funktion", 3}, {"SubTyp", 1}, {"SBNr", 150}, {"UID", 500}, {"Bezeichnung", q("KÜ")}}},
         "Kälte Übergabe an RLT-Systemeinheit \"KÜ\": Es wurde kein passender Kältekreis zugeordnet!"},
        {"hot water from no generator",
         {unit, circuit, {{"ID", 70}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 1}, {"SBNr", 20}, {"Bezeichnung", q("über Kessel")}}},
         "Heizungs-Erzeuger für TW-Bereitung \"über Kessel\": Es wurde kein passender Heizungs-Erzeuger zugeordnet!"},
    };
    for (const Case& c : cases) {
        Variant v;
        v.model.VariantNames = QStringList{q("Stammdaten")};
        v.model.VariantEntries = QStringList{q("Stammdaten=0")};
        for (const Row& r : c.rows)
            v.add(r);
        EXPECT_EQ(v.failure().toStdString(), c.message) << c.name;
    }
}

TEST(ServicesTransfer, MarkerLinesAreWrittenForRowsWithoutComponentAndPassTwoLinesComeLast)
{
    Variant v(2);
    // a kind the transfer does not know, a heat transfer to an air-handling heating coil
    v.add({{"ID", 5}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 40}, {"Bezeichnung", q("?")}});
    v.add({{"ID", 200}, {"Typ", 3}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", q("HE")}});
    v.add({{"ID", 110}, {"Typ", 3}, {"Funktion", 1}, {"SubTyp", 2}, {"Bezeichnung", q("HAC")}, {"EEH1ID", 200},
           {"EEH1D", 100.0}});
    v.add({{"ID", 120}, {"Typ", 3}, {"Funktion", 3}, {"SubTyp", 8}, {"SBNr", 110}, {"UID", 500},
           {"UDeckung", 80}, {"Bezeichnung", q("Register")}});
    v.building().create(q("AirHandlingUnitNonRes"), q("unitAC_500"), q("RLT"));
    v.run();
    EXPECT_EQ(v.protocols().ProtokollTW, QStringList({q("@:T;E;040;5")}));
    const QStringList h = v.protocols().ProtokollHeizung;
    expectLines(h.mid(h.size() - 3), {q("#FHeizung Übergabe an RLT-Heizregister: Register"),
                                      q("Deckungsanteil H an Heizregister:\t80 %\r"), q("")});
    EXPECT_EQ(h.at(h.size() - 4), q("@:H;U;008;120")); // its marker was written in pass 1
    ASSERT_EQ(v.building().object(q("emisH8_120")).coverage().size(), 1u);
    EXPECT_EQ(v.building().object(q("emisH8_120")).coverage().front().unit, q("unitAC_500"));
}

TEST(ServicesTransfer, CoolingTransfersCheckTheKindOfTheirUnits)
{
    struct Case {
        int subTyp, unitKind;
        const char* message;
    };
    for (const Case& c : {Case{3, 1, "Kälte Übergabe (indirekt) \"Ü\": Die zugeordnete Erzeugungseinheit ist nicht vom Typ \"Kaltwasser\"!"},
                          Case{3, 0, ""}, Case{2, 0, "Kälte Übergabe (direkt) \"Ü\": Die zugeordnete Erzeugungseinheit ist nicht vom Typ \"Direktverdampfer\"!"},
                          Case{2, 1, ""}}) {
        Variant v(2);
        v.add({{"ID", 3}, {"Typ", 4}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", q("KE")}, {"I1", c.unitKind}});
        v.add({{"ID", 400}, {"Typ", 4}, {"Funktion", 1}, {"SubTyp", 1}, {"Bezeichnung", q("KK")}, {"EEH1ID", 3},
               {"EEH1D", 100.0}, {"EEH2ID", 0}});
        v.add({{"ID", 410}, {"Typ", 4}, {"Funktion", 3}, {"SubTyp", c.subTyp}, {"SBNr", 400}, {"Bezeichnung", q("Ü")},
               {"Zone", 4}, {"UDeckung", 100}});
        EXPECT_EQ(v.failure(), q(c.message)) << c.subTyp << " " << c.unitKind;
    }
    // a transfer whose circuit row is missing stops in pass 1 already
    Variant v(2);
    v.add({{"ID", 410}, {"Typ", 4}, {"Funktion", 3}, {"SubTyp", 3}, {"SBNr", 999}, {"Bezeichnung", q("Ü")}});
    EXPECT_EQ(v.failure().toStdString(), "Kälte Übergabe (indirekt) \"Ü\": Es wurde kein passender Kältekreis zugeordnet!");
}

TEST(ServicesTransfer, HotWaterGeneratorsReachTheKernelAndTheCertificate)
{
    Variant v;
    v.add({{"ID", 20}, {"Typ", 1}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", q("E")}});
    v.add({{"ID", 10}, {"Typ", 1}, {"Funktion", 1}, {"SubTyp", 1}, {"Bezeichnung", q("Kreis")}, {"I1", 1},
           {"EEH1ID", 20}, {"EEH1D", 100.0}});
    v.add({{"ID", 60}, {"Typ", 1}, {"Funktion", 5}, {"SubTyp", 2}, {"SBNr", 20}, {"Bezeichnung", q("Biv")}, {"W1", 400.0},
           {"W4", 150.0}});
    v.add({{"ID", 61}, {"Typ", 1}, {"Funktion", 5}, {"SubTyp", 4}, {"SBNr", 20}, {"Bezeichnung", q("Gas-Sp")}});
    v.add({{"ID", 71}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 2}, {"SBNr", 20}, {"Bezeichnung", q("Elektro")}, {"Zone", 4}});
    v.add({{"ID", 72}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 3}, {"SBNr", 20}, {"Bezeichnung", q("Gastherme")}, {"Energie", 2}});
    v.add({{"ID", 73}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 4}, {"SBNr", 20}, {"Bezeichnung", q("Sol")}, {"I1", 45},
           {"I2", -10}, {"I3", 0}, {"W1", 6.0}, {"W3", 40.0}, {"W4", 1.0},
           {"MonthlyValuesList", q("[W4]\r\nM1=100\r\nM6=250\r\n")}});
    v.add({{"ID", 74}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 5}, {"SBNr", 20}, {"Bezeichnung", q("Std")}, {"Energie", 1},
           {"I1", 2}, {"Baujahr", 1980}});
    v.add({{"ID", 75}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 8}, {"SBNr", 20}, {"Bezeichnung", q("BHKW")}, {"Energie", 2},
           {"W4", 20.0}});
    v.add({{"ID", 76}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 9}, {"SBNr", 20}, {"Bezeichnung", q("FW")}, {"Energie", 9},
           {"I1", 1}, {"I2", 3}, {"B1", true}, {"Zone", 2}});
    v.add({{"ID", 77}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 13}, {"SBNr", 20}, {"Bezeichnung", q("WP")}, {"UseWPData", true},
           {"WPData", q("[HEATING]\r\nSINKCOUNT=2\r\nSOURCECOUNT=3\r\n[DHW]\r\nSOURCE=12\r\n")}});
    v.run();
    KernelBuilding& b = v.building();
    EXPECT_EQ(b.object(q("wgen3_72")).getText(q("Storage")), q("wstor_61"));
    EXPECT_EQ(b.object(q("wgen4_73")).getText(q("Storage")), q("wstor_60"));
    EXPECT_EQ(b.object(q("wgen4_73")).monthValues(q("OperatingHours"))[0], 100.0F);
    EXPECT_EQ(b.object(q("wgen4_73")).monthValues(q("OperatingHours"))[11], 0.0F);
    EXPECT_FALSE(b.object(q("wgen4Type_73")).getBool(q("StandardPumpData")));
    EXPECT_FLOAT_EQ(b.object(q("wstor_60")).getFloat(q("StandbyVolume")), 400.0F);
    EXPECT_FLOAT_EQ(b.object(q("wstor_60")).getFloat(q("SolarVolume")), 150.0F);
    EXPECT_TRUE(b.object(q("wgen8_75")).getBool(q("InputMode2")));
    EXPECT_FALSE(b.object(q("wgen8_75")).getBool(q("InputMode1")));
    EXPECT_EQ(v.transfer->FirstDHWDistrictGenerator(), &b.object(q("wgen9_76")));
    EXPECT_FALSE(v.certificate().HeizungAusserhalb); // district heating in zone 2 leaves it
    EXPECT_TRUE(v.certificate().Flachkollektor);
    EXPECT_EQ(v.certificate().RegenerativArten.toStdString(), "Solar, Heizwerk (regen.), Umweltwärme");
    EXPECT_EQ(v.certificate().RegenerativNutzung, q("TW"));
    // old heat-pump data: a warning, the hot-water point at 9 °C and six heating points
    const std::vector<PerformancePoint> dhw = b.object(q("wgen6Type_77")).performance(5);
    ASSERT_EQ(dhw.size(), 1u);
    EXPECT_FLOAT_EQ(dhw[0].sourceTemperature, 9.0F);
    const std::vector<PerformancePoint> heating = b.object(q("wgen6Type_77")).performance(1);
    ASSERT_EQ(heating.size(), 6u);
    EXPECT_EQ(heating[5].name, q("data_H23"));
    ASSERT_FALSE(v.messages.empty());
    EXPECT_EQ(v.messages[0].second, 2);
    EXPECT_TRUE(v.messages[0].first.startsWith(q("Elektrowärmepumpe TW (Erzeugung) \"WP\": Die eingegebenen COP-Werte")));
    std::vector<int> codes;
    for (const auto& e : v.model.PlantLists[0].EAWTrinkwarmwasseranlagen)
        codes.push_back(e.Bauweise);
    EXPECT_EQ(codes, (std::vector<int>{26, 24, 27, 5, 17, 16, 20}));
    EXPECT_EQ(v.model.PlantLists[0].EAWTrinkwarmwasseranlagen[2].Energietraeger, 21); // solar keeps code 21
    EXPECT_EQ(v.model.PlantLists[0].EAWTrinkwarmwasseranlagen[2].Primaerenergiefaktor, 0.0);
    const QStringList tw = v.protocols().ProtokollTW;
    EXPECT_TRUE(tw.contains(q("Kesseltyp:\tGebläsekessel (mit Brennertausch)")));
    EXPECT_TRUE(tw.contains(q("Ausrichtung des Kollektorfeldes (Süden = 0°, Osten = -90°)\t-10 °")));
    EXPECT_TRUE(tw.contains(q("Typ Sole-Wasser")));
}

TEST(ServicesTransfer, CatalogueLimitsAreInclusiveAndOnlyForTheProjectKind)
{
    auto catalogue = wb::shell::MemTable::create(q("Anlagen2Tabelle"));
    catalogue->open();
    catalogue->append();
    catalogue->fieldByName(q("Name")).setValue(q("Hk1"));
    catalogue->fieldByName(q("bForWG")).setValue(true);
    catalogue->fieldByName(q("bForNWG")).setValue(false);
    catalogue->fieldByName(q("Pos1")).setValue(1);
    catalogue->fieldByName(q("W1text")).setValue(q("Vorlauftemperatur"));
    catalogue->fieldByName(q("W1Min")).setValue(20.0);
    catalogue->fieldByName(q("W1Max")).setValue(90.0);
    catalogue->fieldByName(q("Pos2")).setValue(0);
    catalogue->fieldByName(q("W2Min")).setValue(20.0);
    catalogue->post();
    struct Case {
        int projectKind;
        QVariant w1, w2;
        const char* message;
    };
    for (const Case& c : {Case{3, 20.0, 10.0, ""}, Case{3, 90.0, 10.0, ""},
                          Case{3, 19.9, 10.0, "Variante \"Stammdaten\": Technik-Komponente \"HK\": Wert \"Vorlauftemperatur\" ist zu klein!"},
                          Case{3, 90.5, 10.0, "Variante \"Stammdaten\": Technik-Komponente \"HK\": Wert \"Vorlauftemperatur\" ist zu gross!"},
                          Case{3, QVariant(), 10.0, ""}, Case{2, 19.9, 10.0, ""}}) {
        Variant v(c.projectKind);
        v.model.VariantNames = QStringList{q("Stammdaten")};
        v.model.VariantEntries = QStringList{q("Stammdaten=0")};
        TTransferEnv env;
        env.model = &v.model;
        env.economy = &v.economy;
        env.kernel = &v.kernel;
        env.catalogue = catalogue.get();
        v.transfer = std::make_unique<TServicesTransfer>(env);
        v.add({{"ID", 200}, {"Typ", 3}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", q("HE")}});
        Row r{{"ID", 100}, {"Typ", 3}, {"Funktion", 1}, {"SubTyp", 1}, {"Bezeichnung", q("HK")}, {"W2", c.w2},
              {"EEH1ID", 200}, {"EEH1D", 100.0}};
        if (c.w1.isValid())
            r.push_back({"W1", c.w1});
        v.add(r);
        EXPECT_EQ(v.failure(), q(c.message)) << c.projectKind << " " << c.w1.toString().toStdString();
    }
}

TEST(ServicesTransfer, InvestmentOfVariantsAndExtendedDebugTiming)
{
    Variant v;
    v.economy.VarOeko[0].FaktorReinvest = 2.0F;
    v.add({{"ID", 200}, {"Typ", 3}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", q("HE")}, {"Investition", 1000.0}});
    v.run();
    EXPECT_FLOAT_EQ(v.economy.VarOeko[0].InvestAnlage, 0.0F); // the master data keep their total
    EXPECT_TRUE(v.messages.empty());                          // no timing without the switch
}

TEST(ProtocolFormat, ProgramFormatsWithDecimalComma)
{
    EXPECT_EQ(ProtoFormat(q("%.2f m"), {12.345}), q("12,35 m"));
    EXPECT_EQ(ProtoFormat(q("%.0f %%"), {99.6}), q("100 %"));
    EXPECT_EQ(ProtoFormat(q("%.d %%"), {qint64(7)}), q("7 %"));
    EXPECT_EQ(ProtoFormat(q("%.1n m²"), {1234567.25}), q("1.234.567,3 m²"));
    EXPECT_EQ(ProtoFormat(q("%.3f"), {0.7}), q("0,700"));
    EXPECT_EQ(ProtoFormat(q("Zone \"%s\":\t%d"), {q("Büro"), 3}), q("Zone \"Büro\":\t3"));
    EXPECT_EQ(ProtoFormat(q("%.2f"), {-0.001}), q("0,00"));
}

// The result read-back finds every handed-over row's objects under the transfer's names.
TEST(ServicesTransfer, ComponentResultsFindTheObjectsOfEveryRow)
{
    for (int kind : {3, 2}) {
        Variant v(kind);
        centralDHW(v);
        v.add({{"ID", 200}, {"Typ", 3}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", q("HE")}});
        v.add({{"ID", 100}, {"Typ", 3}, {"Funktion", 1}, {"SubTyp", 1}, {"Bezeichnung", q("HK")}, {"EEH1ID", 200},
               {"EEH1D", 100.0}});
        v.add({{"ID", 110}, {"Typ", 3}, {"Funktion", 1}, {"SubTyp", 2}, {"Bezeichnung", q("HAC")}, {"EEH1ID", 200},
               {"EEH1D", 100.0}});
        v.run();
        // the air-handling circuit lives in the collection of the project kind
        EXPECT_NE(v.building().tryFind(kind == 2 ? q("HeatingCircuitAirNonRes") : q("HeatingCircuitAirRes"), q("circHAC_110")),
                  nullptr);
        wb::shell::MemTable& e = *v.model.VariantTables(0)->EnergieTabelle;
        for (e.first(); !e.eof(); e.next()) {
            const KernelComponentRow row = componentRowOf(e);

            CurrentKernelObjects current;
            EXPECT_TRUE(GetKernelComponentResults(&v.building(), row, kind, current).found)
                << kind << " " << row.ID.toStdString();
        }
    }
}

// Edge cases that leave kernel state or list entries rather than a message.
TEST(ServicesTransfer, EdgeCasesLeaveTheirKernelStateAndListEntries)
{
    Variant v;
    const Row unit{{"ID", 20}, {"Typ", 1}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", q("E")}};
    v.add(unit);
    v.add({{"ID", 10}, {"Typ", 1}, {"Funktion", 1}, {"SubTyp", 1}, {"Bezeichnung", q("Kreis")}, {"I1", 2},
           {"EEH1ID", 20}, {"EEH1D", 100.0}});
    v.add({{"ID", 30}, {"Typ", 1}, {"Funktion", 3}, {"SubTyp", 1}, {"SBNr", 10}, {"Bezeichnung", q("Bad")}, {"Zone", 5},
           {"UDeckung", 40}});
    v.add({{"ID", 31}, {"Typ", 1}, {"Funktion", 3}, {"SubTyp", 1}, {"SBNr", 10}, {"Bezeichnung", q("Küche")}, {"Zone", 5},
           {"UDeckung", 60}});
    // a pump on the unit's internal distribution, without the circulation-pump switch
    v.add({{"ID", 50}, {"Typ", 1}, {"Funktion", 4}, {"SubTyp", 4}, {"SBNr", 20}, {"Bezeichnung", q("P")}, {"B1", false}});
    v.add({{"ID", 60}, {"Typ", 1}, {"Funktion", 5}, {"SubTyp", 1}, {"SBNr", 20}, {"Bezeichnung", q("Sp")}, {"Zone", 0},
           {"W1", 200.0}});
    v.add({{"ID", 61}, {"Typ", 1}, {"Funktion", 5}, {"SubTyp", 2}, {"SBNr", 20}, {"Bezeichnung", q("Sp")}, {"Zone", 2},
           {"W4", 120.0}});
    v.add({{"ID", 70}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 10}, {"SBNr", 20}, {"Bezeichnung", q("K1")}, {"Energie", 2},
           {"I1", 0}, {"Baujahr", 1994}});
    v.add({{"ID", 71}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 10}, {"SBNr", 20}, {"Bezeichnung", q("K2")}, {"Energie", 2},
           {"I1", 1}, {"Baujahr", 2015}});
    v.add({{"ID", 72}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 6}, {"SBNr", 20}, {"Bezeichnung", q("NT")}, {"Energie", 1},
           {"I1", 0}, {"Baujahr", 2000}});
    v.add({{"ID", 73}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 7}, {"SBNr", 20}, {"Bezeichnung", q("Holz")}, {"Energie", 11},
           {"I1", 1}, {"Baujahr", QVariant()}});
    v.add({{"ID", 74}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 8}, {"SBNr", 20}, {"Bezeichnung", q("BHKW")}, {"Energie", 2},
           {"W3", 0.9}, {"W4", 20.0}, {"Baujahr", QVariant()}});
    v.add({{"ID", 75}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 12}, {"SBNr", 20}, {"Bezeichnung", q("WP")}});
    v.add({{"ID", 76}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 14}, {"SBNr", 20}, {"Bezeichnung", q("WP2")},
           {"UseWPData", true}, {"WPData", q("[DHW]\r\nSINKCOUNT=1\r\nSOURCECOUNT=2\r\n[DHW_SINK1_SOURCE2]\r\nCOP=4,5\r\n")}});
    v.run();
    KernelBuilding& b = v.building();
    EXPECT_EQ(v.kernel[0].ZDaten.Zonen[1].DeckungTW, 100); // two transfers into one zone
    EXPECT_FALSE(b.object(q("udistDHW_20")).getBool(q("Pump")));
    EXPECT_EQ(b.object(q("pumpDHW_50")).parent()->name(), q("udistDHW_20"));
    KernelObject& s60 = b.object(q("wstor_60"));
    EXPECT_EQ(s60.location(), Location{}); // zone 0 sets no location
    EXPECT_FALSE(s60.getBool(q("DistributionSwitch"))); // the internal distribution holds the pump
    EXPECT_TRUE(s60.getBool(q("StandbyLossStandard")));
    EXPECT_FALSE(s60.getBool(q("VolumeStandard")));
    KernelObject& s61 = b.object(q("wstor_61"));
    EXPECT_EQ(s61.location().kind, 1);
    EXPECT_TRUE(s61.getBool(q("VolumeStandard")));
    EXPECT_TRUE(s61.getBool(q("StandbyVolumeStandard")));
    EXPECT_FLOAT_EQ(s61.getFloat(q("SolarVolume")), 120.0F);
    const QStringList tw = v.protocols().ProtokollTW;
    EXPECT_TRUE(tw.contains(q("Speicher liegt in Zone: ")));
    EXPECT_TRUE(tw.contains(q("Speicher liegt in Zone: Unbeheizt (extern)")));
    EXPECT_TRUE(tw.contains(q("Kesseltyp:\tBrennwertkessel Gas"))); // wood: the variant the kernel reports
    EXPECT_TRUE(b.object(q("wgen8_74")).getBool(q("InputMode1")));
    EXPECT_TRUE(b.object(q("wgen6Type_75")).getBool(q("StandardPerformanceData")));
    EXPECT_TRUE(b.object(q("wgen6Type_75")).performanceKinds().isEmpty());
    const std::vector<PerformancePoint> points = b.object(q("wgen6Type_76")).performance(5);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].name, q("data_DHW12"));
    EXPECT_FLOAT_EQ(points[1].cop, 4.5F);
    EXPECT_FLOAT_EQ(points[1].sourceTemperature, 2.0F);
    EXPECT_EQ(points[1].seventh, 49.0F);
    const wb::project::TPlantLists& lists = v.model.PlantLists[0];
    std::vector<int> codes, years;
    for (const auto& e : lists.EAWTrinkwarmwasseranlagen) {
        codes.push_back(e.Bauweise);
        years.push_back(e.Baujahr);
    }
    EXPECT_EQ(codes, (std::vector<int>{8, 14, 17, 9, 11, 18, 19})); // in the order Typ, Funktion, SubTyp
    EXPECT_EQ(years, (std::vector<int>{2000, 0, 0, 1994, 2015, 2017, 2017}));
    // the missing year is noted once for the variant
    int warnings = 0;
    for (const auto& [text, level] : v.messages)
        warnings += text.contains(q("Das Baujahr der Anlage fehlt")) ? 1 : 0;
    EXPECT_EQ(warnings, 1);
    // two storages of one name give two items
    EXPECT_EQ(lists.TechnikMengen[0].Text, q("indirekt beheizter TW-Speicher"));
    EXPECT_EQ(lists.TechnikMengen[1].Text, q("bivalenter TW-Solar-Speicher"));
}

TEST(ServicesTransfer, HotWaterFromABiomassBoilerAndCarriersTheKernelLacks)
{
    Variant v;
    v.add({{"ID", 20}, {"Typ", 1}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", q("E")}});
    v.add({{"ID", 10}, {"Typ", 1}, {"Funktion", 1}, {"SubTyp", 1}, {"Bezeichnung", q("Kreis")}, {"I1", 1},
           {"EEH1ID", 20}, {"EEH1D", 100.0}});
    v.add({{"ID", 200}, {"Typ", 3}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", q("HE")}});
    v.add({{"ID", 300}, {"Typ", 3}, {"Funktion", 6}, {"SubTyp", 4}, {"SBNr", 200}, {"Bezeichnung", q("Pellet")},
           {"Energie", 12}, {"Baujahr", 2012}, {"B1", true}});
    v.add({{"ID", 70}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 1}, {"SBNr", 20}, {"UID", 300}, {"Bezeichnung", q("über Kessel")}});
    v.add({{"ID", 71}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 1}, {"SBNr", 20}, {"UID", 300}, {"Bezeichnung", q("zweiter")}});
    // the biomass boiler of pass 1 leaves its fuel class and certificate code (6, pellets) on its type
    v.run();
    EXPECT_EQ(v.building().object(q("wgen1_70")).getText(q("HeatGenerator")), q("hgen4_300"));
    EXPECT_EQ(v.certificate().RegenerativArten, q("Biomasse"));
    EXPECT_EQ(v.certificate().RegenerativNutzung, q("Heizung, TW"));
    ASSERT_EQ(v.model.PlantLists[0].EAWTrinkwarmwasseranlagen.size(), 2u);
    EXPECT_EQ(v.model.PlantLists[0].EAWTrinkwarmwasseranlagen[0],
              (wb::project::TEAWTrinkwarmwasser{6, 2012, 1, 12, double(v.economy.ETRfp[12])}));
    const QStringList tw = v.protocols().ProtokollTW;
    EXPECT_EQ(tw.mid(tw.size() - 4), QStringList({q("#FTrinkwarmwasser Erzeugung durch Heizungserzeuger: über Kessel"), q(""),
                                                   q("#FTrinkwarmwasser Erzeugung durch Heizungserzeuger: zweiter"), q("")}));

    // a carrier without kernel identifier: the kernel refuses it and its text names the generator
    Variant w;
    w.add({{"ID", 20}, {"Typ", 1}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", q("E")}});
    w.add({{"ID", 70}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 5}, {"SBNr", 20}, {"Bezeichnung", q("K")}, {"Energie", 14}});
    EXPECT_TRUE(w.failure().contains(q("wgen5_70")));
}

TEST(ServicesTransfer, LocalRoutinesFindCircuitsAndCountGenerators)
{
    Variant v(3);
    v.add({{"ID", 200}, {"Typ", 3}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", q("HE")}});
    v.add({{"ID", 110}, {"Typ", 3}, {"Funktion", 1}, {"SubTyp", 2}, {"Bezeichnung", q("WLA")}, {"EEH1ID", 200},
           {"EEH1D", 100.0}});
    v.add({{"ID", 301}, {"Typ", 3}, {"Funktion", 6}, {"SubTyp", 40}, {"SBNr", 200}, {"Bezeichnung", q("G1")}});
    v.add({{"ID", 302}, {"Typ", 3}, {"Funktion", 6}, {"SubTyp", 40}, {"SBNr", 201}, {"Bezeichnung", q("G2")}});
    v.run();
    TServicesTransfer& t = *v.transfer;
    t.FindKernelHeatingCircuit(q("110")); // the residential air-heating collection, tried last
    ASSERT_NE(t.CurrentDistribution(), nullptr);
    EXPECT_EQ(t.CurrentDistribution()->name(), q("distHAC_110"));
    t.FindKernelHeatingCircuit(q("200")); // the unit and its internal distribution
    ASSERT_NE(t.CurrentDistribution(), nullptr);
    EXPECT_EQ(t.CurrentDistribution()->name(), q("udistH_200"));
    EXPECT_EQ(t.CurrentCircuit(), nullptr);
    t.FindKernelHeatingCircuit(q("999"));
    EXPECT_EQ(t.CurrentDistribution(), nullptr);
    EXPECT_TRUE(t.IsSingleGenerator(200));
    EXPECT_FALSE(t.IsSingleGenerator(202));
    EXPECT_EQ(t.SplitFeldListe(q(";4;7;x")), QStringList({q("4"), q("7")}));
    EXPECT_EQ(t.SplitFeldListe(QString()), QStringList());
}

TEST(ServicesTransfer, VariantInvestmentAndTimingLines)
{
    wb::project::TProjectModel model{QString(), QString(), false};
    model.NewProject();
    model.ProjectKind = 2;
    model.InitVariantTables(1);
    wb::project::TProjectEconomy economy{model};
    economy.VarOeko[1].FaktorReinvest = 0.5F;
    economy.VarOeko[1].InvestAnlage = 10.0F;
    TKernelVariants kernel;
    kernel[1].Building = std::make_unique<KernelBuilding>(KernelContext{KernelSchema::shipped(), {}});
    wb::shell::MemTable& e = *model.VariantTables(1)->EnergieTabelle;
    for (int id : {200, 201}) {
        e.append();
        e.fieldByName(q("ID")).setValue(id);
        e.fieldByName(q("Typ")).setValue(3);
        e.fieldByName(q("Funktion")).setValue(2);
        e.fieldByName(q("SubTyp")).setValue(1);
        e.fieldByName(q("Bezeichnung")).setValue(q("HE%1").arg(id));
        e.fieldByName(q("Investition")).setValue(1000.0);
        e.post();
    }
    std::vector<std::pair<QString, int>> messages;
    TTransferEnv env;
    env.model = &model;
    env.economy = &economy;
    env.kernel = &kernel;
    env.extendedDebug = true;
    env.message = [&](const QString& t, int l) { messages.emplace_back(t, l); };
    TServicesTransfer(env).TransferServicesToKernel(1);
    EXPECT_FLOAT_EQ(economy.VarOeko[1].InvestAnlage, 1010.0F);
    ASSERT_EQ(messages.size(), 4u); // both rows in both passes
    for (const auto& [text, level] : messages) {
        EXPECT_TRUE(text.startsWith(q("HE20")) && text.endsWith(q(" ms"))) << text.toStdString();
        EXPECT_EQ(level, 0);
    }
}

// The shipped catalogue: every kind the transfer hands over has its row, and its limits apply.
TEST(ServicesTransfer, ShippedCatalogueListsTheKindsAndChecksTheirLimits)
{
    auto catalogue = wb::shell::MemTable::create(q("Anlagen2Tabelle"));
    catalogue->open();
    QFile f(wb::resourceFile(q("Anlagen2.adb")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    wb::shell::loadTableStream(*catalogue, f.readAll(), wb::shell::CsvStreamFormat::kbmCSVStreamFormat());
    QSet<QString> names;
    for (catalogue->first(); !catalogue->eof(); catalogue->next()) {
        const QString name = catalogue->fieldByName(q("Name")).asString();
        names << name;
        EXPECT_EQ(name, TypKuerzel(catalogue->fieldByName(q("Typ")).asInteger())
                            + FunktionKuerzel(catalogue->fieldByName(q("Funktion")).asInteger())
                            + QString::number(catalogue->fieldByName(q("SubTyp")).asInteger()));
    }
    for (const char* n : {"TWk1", "TWk2", "TWg1", "TWU1", "TWV1", "TWV2", "TWV3", "TWV4", "TWS1", "TWS2", "TWS3", "TWS4",
                          "TWE1", "TWE2", "TWE3", "TWE4", "TWE5", "TWE6", "TWE7", "TWE8", "TWE9", "TWE10", "TWE11",
                          "TWE12", "TWE13", "TWE14", "Hk1", "Hk2", "Hk3", "Hg1", "RegE1", "RegE2"})
        EXPECT_TRUE(names.contains(q(n))) << n;

    Variant v;
    v.model.VariantNames = QStringList{q("Stammdaten")};
    v.model.VariantEntries = QStringList{q("Stammdaten=0")};
    TTransferEnv env;
    env.model = &v.model;
    env.economy = &v.economy;
    env.kernel = &v.kernel;
    env.catalogue = catalogue.get();
    v.transfer = std::make_unique<TServicesTransfer>(env);
    v.add({{"ID", 20}, {"Typ", 1}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", q("E")}});
    v.add({{"ID", 10}, {"Typ", 1}, {"Funktion", 1}, {"SubTyp", 1}, {"Bezeichnung", q("Kreis")}, {"W1", 25.0},
           {"EEH1ID", 20}, {"EEH1D", 100.0}});
    // a filter a window set on the shared catalogue neither hides kinds from the check nor is changed
    catalogue->setFilter(q("Name = 'RegE1'"));
    catalogue->setFiltered(true);
    catalogue->first();
    EXPECT_EQ(v.failure(),
              q("Variante \"Stammdaten\": Technik-Komponente \"Kreis\": Wert \"Laufzeit der Zirkulationspumpe oder Begleitheizung\" ist zu gross!"));
    EXPECT_TRUE(catalogue->filtered());
    EXPECT_EQ(catalogue->recordCount(), 1);
    EXPECT_EQ(catalogue->fieldByName(q("Name")).asString(), q("RegE1"));
}

TEST(ServicesTransfer, CoolingToAnAirHandlingUnitAndItsMissingUnit)
{
    for (bool unitThere : {true, false}) {
        Variant v(2);
        v.building().create(q("CoolingCircuitAir"), q("circCAC_150"), q("KAC"));
        if (unitThere)
            v.building().create(q("AirHandlingUnitNonRes"), q("unitAC_500"), q("RLT"));
        v.add({{"ID", 140}, {"Typ", 4}, {"Funktion", 3}, {"SubTyp", 1}, {"SBNr", 150}, {"UID", 500}, {"UDeckung", 100},
               {"Bezeichnung", q("KÜ")}});
        if (!unitThere) {
            EXPECT_EQ(v.failure(), q("Kälte Übergabe an RLT-Systemeinheit \"KÜ\": Es wurde keine RLT-Einheit zugeordnet!"));
            continue;
        }
        v.run();
        expectLines(v.protocols().ProtokollKuehlung,
                    {q("@:K;U;001;140"), q("#FKälte Übergabe an RLT-Systemeinheit: KÜ"),
                     q("Deckungsanteil K an RLT-Systemeinheit:\t100 %\r"), q("")});
        EXPECT_EQ(v.building().object(q("emisC_140")).typeName(), q("emisCACType_140"));
    }
}

// Every circuit kind of the coverage table links to its units and reports a wrong sum under the
// kind text of its sum message; an air-handling coil of a non-residential project names the
// air-handling unit.
TEST(ServicesTransfer, CoverageOfEveryCircuitKindAndTheAirHandlingCoilOfNonResidentialProjects)
{
    struct Case {
        int typ, subTyp;
        const char *circuitKind, *circuit, *unitKind, *unit, *message;
    };
    const Case cases[] = {
        {1, 1, "", "circDHW_", "DHWUnit", "unitDHW_9", "TW-Kreis"},
        {1, 2, "", "circDHW_", "DHWUnit", "unitDHW_9", "TW-Kreis"},
        {3, 1, "", "circH_", "HeatingUnit", "unitH_9", "H-Kreis"},
        {3, 2, "", "circHAC_", "HeatingUnit", "unitH_9", "H-Kreis"},
        {3, 3, "", "circHC_", "HeatingUnit", "unitH_9", "H-Kreis"},
        {2, 1, "AirHeatingCircuitNonRes", "circACH_", "AirHandlingUnitNonRes", "unitAC_9", "Warmluftkreis"},
        {2, 2, "AirCoolingCircuit", "circACC_", "AirHandlingUnitNonRes", "unitAC_9", "Kaltluftkreis"},
        {4, 1, "CoolingCircuit", "circC_", "CoolingUnit", "unitC_9", "Kaltwasserkreis (direkt)"},
        {4, 3, "CoolingCircuit2", "circC_", "CoolingUnit", "unitC_9", "Kaltwasserkreis (direkt)"},
        {4, 2, "CoolingCircuitAir", "circCAC_", "CoolingUnit", "unitC_9", "Kaltwasserkreis für RLT-Systemeinheit"},
    };
    for (const Case& c : cases) {
        for (double share : {100.0, 50.0}) {
            Variant v(2);
            v.building().create(q(c.unitKind), q(c.unit), q("EE"));
            // the air and cooling circuits (circuitKind) come from their rows
            v.add({{"ID", 40}, {"Typ", c.typ}, {"Funktion", 1}, {"SubTyp", c.subTyp}, {"Bezeichnung", q("Kreis")},
                   {"EEH1ID", 9}, {"EEH1D", share}});
            const QString expected = share == 100.0 ? QString()
                                                    : q(c.message) + q(" \"Kreis\": Die Summe der Deckungen aus den Erzeugungseinheiten ist nicht 100%.");
            EXPECT_EQ(v.failure().toStdString(), expected.toStdString()) << c.typ << "/" << c.subTyp;
            if (share == 100.0) {
                ASSERT_EQ(v.building().object(q(c.circuit) + q("40")).coverage().size(), 1u);
                EXPECT_EQ(v.building().object(q(c.circuit) + q("40")).coverage().front().unit, q(c.unit));
            }
        }
    }
    Variant v(2);
    v.building().create(q("HeatingUnit"), q("unitH_9"), q("HE"));
    v.add({{"ID", 110}, {"Typ", 3}, {"Funktion", 1}, {"SubTyp", 2}, {"Bezeichnung", q("HAC")}, {"EEH1ID", 9},
           {"EEH1D", 100.0}});
    v.add({{"ID", 120}, {"Typ", 3}, {"Funktion", 3}, {"SubTyp", 8}, {"SBNr", 110}, {"UID", 500}, {"Bezeichnung", q("Register")}});
    EXPECT_EQ(v.failure(), q("Wärmeübergabe an RLT-Heizregister \"Register\": Es wurde keine passende RLT-Systemeinheit zugeordnet!"));
}

// Further edge cases of the hot-water kinds: the non-residential usage group without a text, an
// oil condensing boiler, the solar pump data only with both values, the solar storage of another
// unit, the CHP input mode with a given load share, the first of two district-heating generators.
TEST(ServicesTransfer, FurtherHotWaterEdgeCases)
{
    Variant v(2);
    v.add({{"ID", 20}, {"Typ", 1}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", q("E")}});
    v.add({{"ID", 21}, {"Typ", 1}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", q("E2")}});
    v.add({{"ID", 10}, {"Typ", 1}, {"Funktion", 1}, {"SubTyp", 1}, {"Bezeichnung", q("Kreis")}, {"I1", 1}, {"I3", 5},
           {"EEH1ID", 20}, {"EEH1D", 100.0}});
    v.add({{"ID", 60}, {"Typ", 1}, {"Funktion", 5}, {"SubTyp", 2}, {"SBNr", 21}, {"Bezeichnung", q("Biv")}});
    v.add({{"ID", 70}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 7}, {"SBNr", 20}, {"Bezeichnung", q("Öl-BW")}, {"Energie", 1},
           {"I1", 1}, {"Zone", 3}});
    v.add({{"ID", 71}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 4}, {"SBNr", 20}, {"Bezeichnung", q("Sol")}, {"W3", 40.0},
           {"I3", 1}});
    v.add({{"ID", 72}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 8}, {"SBNr", 20}, {"Bezeichnung", q("BHKW")}, {"Energie", 2},
           {"W1", 0.6}, {"W3", 0.9}, {"W4", 20.0}});
    v.add({{"ID", 73}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 9}, {"SBNr", 20}, {"Bezeichnung", q("FW1")}, {"Energie", 8}});
    v.add({{"ID", 74}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 9}, {"SBNr", 21}, {"Bezeichnung", q("FW2")}, {"Energie", 8}});
    v.run();
    KernelBuilding& b = v.building();
    EXPECT_EQ(b.object(q("distDHW_10")).getInt(q("UsageGroup")), 5);
    const QStringList tw = v.protocols().ProtokollTW;
    EXPECT_EQ(tw.mid(0, 4), QStringList({q("#FTrinkwarmwasser Kreis für zentrale TW-Verteilung: Kreis"),
                                         q("Bedarfsdeckung durch Erzeugungseinheit \"E\":\t100 %"),
                                         q("Verteilung ohne Zirkulationsleitungen"), q("Netztyp I: Steigstrangtyp")}));
    EXPECT_EQ(tw.at(4), q("")); // group 5 has no text among the central circuit's groups
    EXPECT_TRUE(tw.contains(q("Kesseltyp:\tBrennwertkessel Öl, verbessert")));
    EXPECT_TRUE(b.object(q("wgen5_70")).getBool(q("NominalPowerStandard"))); // empty W8: the kernel's standard
    EXPECT_FALSE(v.certificate().HeizungAusserhalb);                           // zone 3
    EXPECT_EQ(b.object(q("wgen4_71")).getText(q("Storage")), q("wstor_60"));  // of the other unit
    EXPECT_TRUE(b.object(q("wgen4Type_71")).getBool(q("StandardPumpData")));
    EXPECT_FALSE(b.object(q("wgen4_71")).isSet(q("PumpPower")));
    EXPECT_FALSE(b.object(q("wgen4_71")).hasMonthValues(q("OperatingHours")));
    EXPECT_FALSE(v.certificate().Flachkollektor); // an evacuated-tube collector
    EXPECT_FALSE(b.object(q("wgen8_72")).getBool(q("InputMode1")));
    EXPECT_FALSE(b.object(q("wgen8_72")).getBool(q("InputMode2")));
    EXPECT_EQ(v.transfer->FirstDHWDistrictGenerator(), &b.object(q("wgen9_73")));
    std::vector<int> codes;
    for (const auto& e : v.model.PlantLists[0].EAWTrinkwarmwasseranlagen)
        codes.push_back(e.Bauweise);
    EXPECT_EQ(codes, (std::vector<int>{27, 15, 17, 16, 16}));
}
