// The plant diagram's content from a variant's zone and plant tables and the kernel builder's
// results: the boxes, lines and links of a non-residential heating plant and of a residential
// ventilation and hot-water plant, the guarded and unguarded reads, and the picture drawn.
#include "report/pictures/PlantDiagramContent.h"

#include "kernel18599/coupling/KernelComponentResults.h"
#include "kernel18599/support/KernelBuilder.h"
#include "project/model/PrjTables.h"
#include "project/model/ProjectFixture.h"
#include "shell/base/Exceptions.h"

#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

using namespace wb::report;
using wb::kernel::testing::KernelBuilder;
using wbtest::addRow;

namespace {

std::array<float, 12> year(float annual)
{
    std::array<float, 12> m{};
    m[0] = annual;
    return m;
}

// A variant's tables and kernel building; rows and objects added by the cases.
struct Variant {
    int kind;
    wb::project::TPrjTables2 t;
    KernelBuilder kb;
    wb::kernel::CurrentKernelObjects current;
    explicit Variant(int projectKind) : kind(projectKind), t(projectKind)
    {
        // a boundary pseudo-zone first: it has no kernel zone and is never drawn
        addRow(*t.ZonenTabelle, {{"ID", 1}, {"Bezeichnung", "Außenluft"}});
    }
    void zone(int id, const char* name)
    {
        addRow(*t.ZonenTabelle, {{"ID", id}, {"Bezeichnung", QString::fromUtf8(name)}});
        kb.zone(id, QString::fromUtf8(name));
    }
    void row(std::initializer_list<std::pair<const char*, QVariant>> values) { addRow(*t.EnergieTabelle, values); }
    void series(const QString& object, const char* role, float annual, const char* key = "")
    {
        kb.series(object, QString::fromLatin1(role), year(annual), QString::fromLatin1(key));
    }
    TPlantDiagramModel build(int area, bool thousands = true)
    {
        TPlantDiagramModel m;
        BuildPlantDiagram(m, area, PlantDiagramSourceOf(t, kb.building(), kind, thousands), current);
        return m;
    }
};

// Box IDs of a column in order.
std::vector<int> ids(const TPlantDiagramModel& m, int column)
{
    std::vector<int> out;
    for (const auto& b : m.Columns[std::size_t(column)].Bins)
        out.push_back(b->ID);
    return out;
}

const TEntryBin& box(const TPlantDiagramModel& m, int column, int id)
{
    for (const auto& b : m.Columns[std::size_t(column)].Bins)
        if (b->ID == id)
            return *b;
    throw std::runtime_error("no box");
}

QStringList texts(const TEntryBin& b)
{
    return {b.Caption, b.Name, b.Line1, b.Line2};
}

QStringList line(const TEntryBin& b, int k)
{
    const TSubEntry& l = *b.SubEntries.at(std::size_t(k));
    return {QString::number(l.ID), l.Label, l.Name, l.Value};
}

// "target ID:start label" of a box's outputs in order.
QStringList links(const TEntryBin& b)
{
    QStringList out;
    for (const TEntryOutput& o : b.Outputs)
        out << QString::number(o.Target->ID) + ":" + o.StartLabel + (o.EndLabel.isEmpty() ? "" : "|" + o.EndLabel);
    return out;
}

// A non-residential heating plant: a boiler unit feeding a radiator circuit (60 %) and a circuit
// without kernel object (40 %); the radiators cover half of the office, a heating coil the
// air-handling unit. The store is unheated.
void office(Variant& v)
{
    v.zone(10, "Büro");
    v.zone(11, "Lager");
    v.kb.set("z_10", "Heated", true).set("z_11", "Heated", false);
    v.series("z_10", "QhbTotal", 2346);
    v.series("z_11", "QhbTotal", 500);
    v.row({{"ID", 100}, {"Typ", 3}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", "Kesselanlage"}});
    v.row({{"ID", 101}, {"Typ", 3}, {"Funktion", 6}, {"SubTyp", 3}, {"SBNr", 100}, {"Bezeichnung", "Brennwertkessel"}});
    v.row({{"ID", 102}, {"Typ", 3}, {"Funktion", 4}, {"SubTyp", 4}, {"SBNr", 100}, {"Bezeichnung", "Pumpe"}});
    v.row({{"ID", 200}, {"Typ", 3}, {"Funktion", 1}, {"SubTyp", 1}, {"EEH1ID", 100}, {"EEH1D", 60}, {"Bezeichnung", "Heizkörperkreis"}});
    v.row({{"ID", 201}, {"Typ", 3}, {"Funktion", 3}, {"SubTyp", 1}, {"SBNr", 200}, {"Zone", 10}, {"UDeckung", 50}, {"Bezeichnung", "Heizkörper"}});
    v.row({{"ID", 202}, {"Typ", 3}, {"Funktion", 3}, {"SubTyp", 8}, {"SBNr", 200}, {"UID", 400}, {"UDeckung", 100}, {"Bezeichnung", "Heizregister"}});
    v.row({{"ID", 300}, {"Typ", 3}, {"Funktion", 1}, {"SubTyp", 1}, {"EEH2ID", 100}, {"EEH2D", 40}, {"Bezeichnung", "Kreis ohne Rechnung"}});
    v.row({{"ID", 400}, {"Typ", 2}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", "Lüftungsgerät"}});
    v.kb.object("HeatingUnit", "unitH_100")
        .object("HeatingUnitDistribution", "udistH_100", "unitH_100")
        .object("HeatGenerator3", "hgen3_101", "unitH_100")
        .object("HeatingPump", "pumpH_102", "udistH_100")
        .object("HeatingCircuit", "circH_200")
        .object("HeatingDistribution", "distH_200", "circH_200")
        .object("HeatEmission1", "emisH1_201", "circH_200")
        .object("AirHandlingUnitNonRes", "unitAC_400");
    v.series("unitH_100", "UseEnergy", 12000, "0/outg");
    v.series("unitH_100", "UseEnergy", 500, "1/outg");
    v.series("unitH_100", "UseEnergy", 0, "2/outg");
    v.series("hgen3_101", "ComponentSeries", 12345.4F, "HeatCovered");
    v.series("pumpH_102", "ComponentSeries", 150, "AuxiliaryEnergy");
    for (const char* use : {"0/b", "1/b", "2/b"})
        v.series("circH_200", "UseEnergy", use[0] == '0' ? 9000 : 0, use);
    v.series("circH_200", "HeatMonths", 10000);
    v.series("emisH1_201", "ComponentSeries", 400, "TransferLoss");
    v.kb.single("unitAC_400", "AirHandlingResults", 0, "HeatDemand");
}

} // namespace

TEST(PlantDiagramContent, NonResidentialHeatingBoxesLinesAndLinks)
{
    Variant v(2);
    office(v);
    const TPlantDiagramModel m = v.build(3);
    // units; circuits; the heated zone, then the air-handling unit its coil serves
    EXPECT_EQ(ids(m, 0), (std::vector<int>{100}));
    EXPECT_EQ(ids(m, 1), (std::vector<int>{200, 300}));
    EXPECT_EQ(ids(m, 2), (std::vector<int>{10, 400}));

    const TEntryBin& unit = box(m, 0, 100);
    EXPECT_EQ(texts(unit), (QStringList{"Erzeugungseiheit:", "Kesselanlage", "Qh,out = 12.500 kWh/a", ""}));
    EXPECT_EQ(unit.Colour, qRgb(255, 120, 120));
    EXPECT_DOUBLE_EQ(unit.OwnValue, 12500);
    ASSERT_EQ(unit.SubEntries.size(), 2U);
    EXPECT_EQ(line(unit, 0), (QStringList{"101", "Erzeugung", "Brennwertkessel", "Qh,outg = 12.345 kWh/a"}));
    EXPECT_EQ(line(unit, 1), (QStringList{"102", "Verteilung", "Pumpe", "Wh,d = 150 kWh/a"}));

    const TEntryBin& circuit = box(m, 1, 200);
    EXPECT_EQ(texts(circuit), (QStringList{"Kreis:", "Heizkörperkreis", "Qh,b = 9.000 kWh/a", "Qh,in,d = 10.000 kWh/a"}));
    EXPECT_DOUBLE_EQ(circuit.LinkValue, 10000);
    ASSERT_EQ(circuit.SubEntries.size(), 2U);
    EXPECT_EQ(line(circuit, 0), (QStringList{"201", "Übergabe:", "Heizkörper", "Qh,ce = 400 kWh/a"}));
    // the coil's emission object is missing: the line stays empty
    EXPECT_EQ(line(circuit, 1), (QStringList{"202", "Übergabe:", "Heizregister", ""}));
    // a circuit without kernel object is drawn with empty value rows
    EXPECT_EQ(texts(box(m, 1, 300)), (QStringList{"Kreis:", "Kreis ohne Rechnung", "", ""}));

    const TEntryBin& zone = box(m, 2, 10);
    EXPECT_EQ(texts(zone), (QStringList{"Zone:", "Büro", "Qh,b = 2.346 kWh/a", ""}));
    EXPECT_EQ(zone.Colour, qRgb(210, 210, 210));
    const TEntryBin& air = box(m, 2, 400);
    EXPECT_EQ(texts(air), (QStringList{"Erzeugungseinheit RLT:", "Lüftungsgerät", "Qh,b = 0 kWh/a", ""}));
    EXPECT_EQ(air.Colour, qRgb(255, 255, 20));

    // 60 % of 10,000 on the unit's arrow, none towards the circuit without link value; 50 % of the
    // zone's 2,346; the coil (SubTyp 8) links to the air-handling unit, unlabelled at 0 kWh/a
    EXPECT_EQ(links(unit), (QStringList{"200:6.000", "300:"}));
    EXPECT_EQ(links(circuit), (QStringList{"10:1.173", "400:"}));
    EXPECT_TRUE(links(box(m, 1, 300)).isEmpty());
    EXPECT_EQ(zone.LinksIn, 1);

    // without the thousands separator
    const TPlantDiagramModel plain = v.build(3, false);
    EXPECT_EQ(links(box(plain, 0, 100)), (QStringList{"200:6000", "300:"}));
    EXPECT_EQ(box(plain, 1, 200).Line2, "Qh,in,d = 10000 kWh/a");

    // the objects looked up stay the current ones; both cursors are at their ends
    ASSERT_TRUE(v.current.current("HeatingUnit"));
    EXPECT_EQ(v.current.current("HeatingUnit")->name(), "unitH_100");
    EXPECT_TRUE(v.t.CalcEnergieTabelle->eof());
    EXPECT_TRUE(v.t.EnergieLookup->eof());
}

TEST(PlantDiagramContent, AreasWithoutRowsAndTheCoolingUnit)
{
    Variant v(2);
    office(v);
    v.kb.set("z_10", "Cooled", true).set("z_11", "Cooled", false);
    v.series("z_10", "QcbTotal", 800);
    v.series("z_11", "QcbTotal", 0);
    // no cooling rows: the cooled zone alone, no links
    TPlantDiagramModel m = v.build(4);
    EXPECT_TRUE(ids(m, 0).empty());
    EXPECT_TRUE(ids(m, 1).empty());
    EXPECT_EQ(ids(m, 2), (std::vector<int>{10}));
    EXPECT_EQ(box(m, 2, 10).Line1, "Qc,b = 800 kWh/a");
    EXPECT_EQ(box(m, 2, 10).LinksIn, 0);

    // an absorption chiller's unit is a heat consumer of the heating diagram, fed by a circuit
    // whose emission names it
    v.row({{"ID", 500}, {"Typ", 4}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", "Kälteanlage"}});
    v.row({{"ID", 501}, {"Typ", 4}, {"Funktion", 6}, {"SubTyp", 4}, {"SBNr", 500}, {"Bezeichnung", "Absorber"}});
    v.row({{"ID", 502}, {"Typ", 3}, {"Funktion", 3}, {"SubTyp", 9}, {"SBNr", 300}, {"UID", 500}, {"UDeckung", 50}, {"Bezeichnung", "Austreiber"}});
    v.kb.object("CoolingUnit", "unitC_500").object("Chiller4", "cgen4_501", "unitC_500");
    v.kb.single("cgen4_501", "Value", 3000, "DrivingHeat");
    m = v.build(3);
    EXPECT_EQ(ids(m, 2), (std::vector<int>{10, 400, 500}));
    EXPECT_EQ(texts(box(m, 2, 500)), (QStringList{"Erzeugungseinheit Kälte:", "Kälteanlage", "Qc,f = 3.000 kWh/a", ""}));
    EXPECT_EQ(box(m, 2, 500).Colour, qRgb(120, 120, 255));
    EXPECT_EQ(links(box(m, 1, 300)), (QStringList{"500:1.500"}));
}

TEST(PlantDiagramContent, NonResidentialVentilationByTheAirHandlingEmissions)
{
    Variant v(2);
    office(v);
    for (const char* z : {"z_10", "z_11"})
        for (const char* key : {"HeatDemandUsage", "HeatDemandNonUsage", "CoolingDemandUsage", "CoolingDemandNonUsage"})
            v.series(z, "AirHandlingResults", z[3] == '0' ? 100 : 40, key);
    v.kb.single("unitAC_400", "AirHandlingResults", 700, "CoolingDemand");
    // the office's air handling switched off outside the use time is no mark of its own
    v.kb.set("z_10", "AirExchange", true);
    // a cold-air circuit of the unit serving the store
    v.row({{"ID", 600}, {"Typ", 2}, {"Funktion", 1}, {"SubTyp", 2}, {"EEH1ID", 400}, {"EEH1D", 100}, {"Bezeichnung", "Kaltluft"}});
    v.row({{"ID", 601}, {"Typ", 2}, {"Funktion", 3}, {"SubTyp", 2}, {"SBNr", 600}, {"Zone", 11}, {"UDeckung", 100}, {"Bezeichnung", "Auslass"}});
    v.kb.object("AirCoolingCircuit", "circACC_600").object("AirCoolingEmission", "emisACC_601", "circACC_600");
    v.kb.building().object("emisACC_601").setZoneShare("z_11", 1.0F);
    for (const char* use : {"0/b", "1/b", "2/b"})
        v.series("circACC_600", "UseEnergy", use[0] == '1' ? 650 : 0, use);
    v.series("circACC_600", "HeatMonths", 680);
    const TPlantDiagramModel m = v.build(2);
    EXPECT_EQ(ids(m, 2), (std::vector<int>{11}));
    EXPECT_EQ(texts(box(m, 2, 11)), (QStringList{"Zone:", "Lager", "Qvh,b = 80 kWh/a", "Qvc,b = 80 kWh/a"}));
    EXPECT_EQ(texts(box(m, 0, 400)), (QStringList{"Erzeugungseiheit:", "Lüftungsgerät", "Qh,out* = 0 kWh/a", "Qc,out* = 700 kWh/a"}));
    EXPECT_DOUBLE_EQ(box(m, 0, 400).OwnValue, 0);
    // the second name tried gives the cold-air texts; the zone arrow is never labelled
    EXPECT_EQ(texts(box(m, 1, 600)), (QStringList{"Kreis:", "Kaltluft", "Qvc,b = 650 kWh/a", "Qvc,in,d = 680 kWh/a"}));
    EXPECT_EQ(links(box(m, 0, 400)), (QStringList{"600:680"}));
    EXPECT_EQ(links(box(m, 1, 600)), (QStringList{"11:"}));
}

TEST(PlantDiagramContent, ResidentialVentilationHotWaterAndHeating)
{
    Variant v(3);
    v.zone(10, "Wohnen");
    v.zone(11, "Keller");
    v.kb.set("z_10", "Heated", true).set("z_11", "Heated", true);
    v.series("z_10", "QhbTotal", 2000);
    v.series("z_11", "QhbTotal", 1000);
    // hot water: 0,02 kWh/a is drawn, 0,01 is not
    v.series("z_10", "DHWResults", 0.02F, "Demand");
    v.series("z_11", "DHWResults", 0.01F, "Demand");
    // a warm-air system covering half of the living room
    v.row({{"ID", 50}, {"Typ", 2}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", "Lüftungsgerät"}});
    v.row({{"ID", 60}, {"Typ", 2}, {"Funktion", 1}, {"SubTyp", 1}, {"EEH1ID", 50}, {"EEH1D", 100}, {"Bezeichnung", "Warmluft"}});
    v.row({{"ID", 61}, {"Typ", 2}, {"Funktion", 3}, {"SubTyp", 1}, {"SBNr", 60}, {"Zone", 10}, {"UDeckung", 50}, {"Bezeichnung", "Auslass"}});
    v.kb.object("AirHeatingCircuitRes", "circACH_60").object("AirHeatingEmission", "emisACH_61", "circACH_60");
    v.kb.building().object("emisACH_61").setZoneShare("z_10", 0.5F);
    // hot water: a unit with two generators of the same row number (the last match wins) and a
    // heat pump of a heating unit that serves it too
    v.row({{"ID", 70}, {"Typ", 1}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", "TW-Erzeugung"}});
    v.row({{"ID", 71}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 5}, {"SBNr", 70}, {"Bezeichnung", "Kessel TW"}});
    v.row({{"ID", 72}, {"Typ", 1}, {"Funktion", 5}, {"SubTyp", 1}, {"SBNr", 70}, {"Bezeichnung", "Speicher"}});
    v.row({{"ID", 80}, {"Typ", 3}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", "Heizung"}});
    v.row({{"ID", 81}, {"Typ", 3}, {"Funktion", 6}, {"SubTyp", 8}, {"SBNr", 80}, {"UID", 70}, {"Bezeichnung", "Wärmepumpe"}});
    v.kb.object("DHWUnit", "unitDHW_70")
        .object("DHWUnitDistribution", "udistDHW_70", "unitDHW_70")
        .object("DHWGenerator1", "wgen1_71", "unitDHW_70")
        .object("DHWGenerator5", "wgen5_71", "unitDHW_70")
        .object("DHWStorage", "wstor_72", "unitDHW_70")
        .object("HeatingUnit", "unitH_80")
        .object("HeatingUnitDistribution", "udistH_80", "unitH_80")
        .object("HeatGenerator8", "hgen8_81", "unitH_80");
    for (const char* use : {"0/outg", "1/outg", "2/outg"})
        v.series("unitDHW_70", "UseEnergy", use[0] == '0' ? 1800 : 0, use);
    v.series("wgen1_71", "ComponentSeries", 100, "HeatCovered");
    v.series("wgen5_71", "ComponentSeries", 300, "HeatCovered");
    v.series("wstor_72", "ComponentSeries", 250, "HeatLoss");
    v.series("hgen8_81", "ComponentSeries", 1500, "HeatCovered");
    for (const char* use : {"0/outg", "1/outg", "2/outg"})
        v.series("unitH_80", "UseEnergy", use[0] == '0' ? 3000 : 0, use);

    // ventilation: every zone, its heating times the covered share; units and circuits without
    // values; the zone arrows unlabelled
    TPlantDiagramModel m = v.build(2);
    EXPECT_EQ(ids(m, 2), (std::vector<int>{10, 11}));
    EXPECT_EQ(texts(box(m, 2, 10)), (QStringList{"Zone:", "Wohnen", "Qh,b = 1.000 kWh/a", "(Heizung über WLA)"}));
    EXPECT_EQ(texts(box(m, 2, 11)), (QStringList{"Zone:", "Keller", "Qh,b = 0 kWh/a", "(Heizung über WLA)"}));
    EXPECT_EQ(texts(box(m, 0, 50)), (QStringList{"Erzeugungseiheit:", "Lüftungsgerät", "", ""}));
    EXPECT_EQ(texts(box(m, 1, 60)), (QStringList{"Kreis:", "Warmluft", "", ""}));
    EXPECT_EQ(line(box(m, 1, 60), 0), (QStringList{"61", "Übergabe:", "Auslass", ""}));
    EXPECT_EQ(links(box(m, 0, 50)), (QStringList{"60:"}));
    EXPECT_EQ(links(box(m, 1, 60)), (QStringList{"10:"}));

    // heating: the rest of the share as static heating
    m = v.build(3);
    EXPECT_EQ(texts(box(m, 2, 10)), (QStringList{"Zone:", "Wohnen", "Qh,b = 1.000 kWh/a", "(statische Heizung)"}));
    EXPECT_EQ(box(m, 2, 11).Line1, "Qh,b = 1.000 kWh/a");

    // hot water
    m = v.build(1);
    EXPECT_EQ(ids(m, 2), (std::vector<int>{10}));
    const TEntryBin& unit = box(m, 0, 70);
    EXPECT_EQ(unit.Line1, "Qw,out = 1.800 kWh/a");
    EXPECT_EQ(unit.Colour, qRgb(70, 255, 70));
    ASSERT_EQ(unit.SubEntries.size(), 3U);
    EXPECT_EQ(line(unit, 0), (QStringList{"71", "Erzeugung", "Kessel TW", "Qw,outg = 300 kWh/a"}));
    EXPECT_EQ(line(unit, 1), (QStringList{"72", "Speicherung", "Speicher", "Qw,s = 250 kWh/a"}));
    EXPECT_EQ(line(unit, 2), (QStringList{"81", "Erzeugung", "Wärmepumpe", "Qw,outg = 1.500 kWh/a"}));
}

TEST(PlantDiagramContent, UnguardedReadsAndRangeErrors)
{
    struct Case {
        const char* what;
        std::function<void(Variant&)> change;
        int area;
        bool kernelError; // else a range error
    };
    const Case cases[] = {
        {"unit without kernel object",
         [](Variant& v) { v.row({{"ID", 110}, {"Typ", 3}, {"Funktion", 2}, {"Bezeichnung", "ohne"}}); }, 3, true},
        {"unit without its distribution",
         [](Variant& v) {
             v.row({{"ID", 120}, {"Typ", 3}, {"Funktion", 2}, {"Bezeichnung", "ohne Verteilung"}});
             v.kb.object("HeatingUnit", "unitH_120");
         },
         3, true},
        {"unit value not computed",
         [](Variant& v) {
             v.row({{"ID", 130}, {"Typ", 3}, {"Funktion", 2}, {"Bezeichnung", "nicht gerechnet"}});
             v.kb.object("HeatingUnit", "unitH_130").object("HeatingUnitDistribution", "udistH_130", "unitH_130");
         },
         3, true},
        // the zones' air handling is there, the unit's cold demand is not
        {"air-handling unit value not computed",
         [](Variant& v) {
             for (const char* z : {"z_10", "z_11"})
                 for (const char* key : {"HeatDemandUsage", "HeatDemandNonUsage", "CoolingDemandUsage", "CoolingDemandNonUsage"})
                     v.series(z, "AirHandlingResults", 1, key);
         },
         2, true},
        {"zone without kernel zone", [](Variant& v) { addRow(*v.t.ZonenTabelle, {{"ID", 12}, {"Bezeichnung", "neu"}}); }, 3, true},
        {"function outside 0..6",
         [](Variant& v) { v.row({{"ID", 140}, {"Typ", 3}, {"Funktion", 7}, {"SBNr", 200}, {"Bezeichnung", "?"}}); }, 3, false},
        {"area 5", [](Variant&) {}, 5, false},
        {"area 0", [](Variant&) {}, 0, false},
    };
    for (const Case& c : cases) {
        Variant v(2);
    office(v);
        c.change(v);
        if (c.kernelError)
            EXPECT_THROW(v.build(c.area), wb::EKernelException) << c.what;
        else
            EXPECT_THROW(v.build(c.area), wb::EInternException) << c.what;
    }
}

TEST(PlantDiagramContent, ThePictureOfTheHeatingPlant)
{
    Variant v(2);
    office(v);
    TPlantDiagramModel m = v.build(3);
    const QImage img = RenderPlantDiagram(m, 3);
    // the circuit column is the tallest: two lines (180 + 2 × 174, then 80) and an empty box
    EXPECT_EQ(img.size(), QSize(2100, 528 + 80 + 180 + 80 + 140));
    const auto grey = [&](int x, int y) { return QColor(img.pixel(x, y)); };
    // the zone's grey and the circuit's light red in their right parts (no text there)
    EXPECT_EQ(grey(1590 + 480, 140 + 170), QColor(210, 210, 210));
    EXPECT_EQ(grey(800 + 490, 140 + 500), QColor(255, 120, 120));
    // the unit's first output and the circuit's first output leave at a third of their 528 px
    EXPECT_LT(qGray(img.pixel(560, 140 + 176)), 64);
    EXPECT_LT(qGray(img.pixel(1360, 140 + 176)), 64);
}
