// The zone basics of the non-residential driver over the kernel builder: the rows of the four
// zone tables by the zone's inputs, the rooms' lines, the simplified one-zone case, the inserted
// rows of the geometry and the ground insulation, and a list value without an entry.
#include "report/drivers/DriverFrame.h"

#include "kernel18599/coupling/KernelVariants.h"
#include "kernel18599/support/KernelBuilder.h"
#include "report/engine/FakeProject.h"
#include "report/support/FormsProject.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/support/ReportReader.h"
#include "shell/base/Exceptions.h"
#include "shell/base/ResourcePaths.h"
#include "shell/data/Schema.h"
#include "support/TempDir.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace wb::report;
using namespace wb::report::drivers;
using wb::kernel::testing::KernelBuilder;
using wbtest::report::BodyText;
using wbtest::report::Cell;
using wbtest::report::Table;

namespace {

// Lets a test switch the two options of the one-zone model. Both start as false, the ordinary case
// with several zones.
class NwgPart : public wbtest::report::KernelPart {
public:
    bool oneZone = false, areaAtZones = false;
    bool OneZoneModelOption() const override { return oneZone; }
    bool AreaAtZonesOption() const override { return areaAtZones; }
};

// Adds the project table of the underlying model, which setProject() and the constructor edit.
class ZoneProject : public wbtest::report::FormsProject<2, NwgPart> {
public:
    wb::shell::MemTable* ProjektTabelle() override { return p.m.Tables().ProjektTabelle; }
};

using Values = std::initializer_list<std::pair<const char*, QVariant>>;

// An office: "Büro" (5) with an exhaust-air plant, its own geometry, ground insulation on both
// sides, a basement and an elevated floor; "Flur" (6) with a supply-air plant; "Lager" (7)
// without air handling. Three rooms of the office, one without its geometry.
struct Offices {
    wbtest::TempDir dir;
    ZoneProject prj;
    TAusgabeEnv env;
    std::unique_ptr<TfrmAusgabe> frm;
    std::unique_ptr<wb::shell::MemTable> profiles;
    KernelBuilder kb;

    Offices()
    {
        InstallReportDrivers();
        // The output directory is a subdirectory of the temporary one, so it has to be made before
        // the form writes there.
        QDir(dir.path()).mkpath("Temp");
        env.TempDir = dir.path() + "/Temp/";
        env.ResourceDir = wb::resourceDir();
        prj.file = dir.path() + "/Buero.prj";
        wb::shell::MemTable* p = prj.ProjektTabelle();
        if (p->isEmpty())
            wbtest::addRow(*p, {{"Projektbezeichnung", "Büro"}});
        auto* t = prj.p.m.VariantTables(0);
        // Zones and rooms start from empty tables, so the ids below are unique and the rooms of a
        // zone are just those added here.
        t->ZonenTabelle->emptyTable();
        t->RoomTabelle->emptyTable();
        // Ids 1 to 4 are taken by rows labelled "Außen". The zones under test begin at 5, and
        // their id returns in the kernel's object name z_5 and at the end of a table name such as
        // ZU2T0_5_5.
        for (int id = 1; id <= 4; ++id)
            wbtest::addRow(*t->ZonenTabelle, {{"ID", id}, {"Bezeichnung", QString("Außen %1").arg(id)}});
        // The office fills nearly every input the tables can show. It has exhaust-air values only:
        // the missing supply-air fields lead to "keine Zuluft", and the missing set temperature to
        // the printed 18,0 °C. Lengths are given in metres, so an insulation thickness of 0.1
        // appears as 10,0 cm.
        wbtest::addRow(*t->ZonenTabelle,
                       {{"ID", 5}, {"Bezeichnung", "Büro"}, {"WBZuschlag", 2}, {"CWMode", 3}, {"AirConditioning", 2}, {"VentilationType", 1},
                        {"VolumeFlow", 2}, {"HumiType", 3}, {"WRGType", 1}, {"dpABL", 120.0}, {"etaABL", 0.6}, {"VABLd", 900.0},
                        {"VentilationDemandDep", true}, {"VentilationDemandSensor", 3}, {"ExtendedSpecificPowerOfAirFan", 2},
                        {"UseGeometry", true}, {"L", 12.5}, {"B", 8.0}, {"hg", 3.2}, {"ng", 3}, {"Location", 2}, {"StaticSystem", 3},
                        {"ModeOpTime", 2}, {"ModeNonOpTime", 1}, {"PFloorToGround", 40.0}, {"WFloorToGround", 0.3},
                        {"FloorToGroundAddInsulation", 3}, {"DHorz", 0.1}, {"BHorz", 1.0}, {"RHorz", 2.5}, {"DVert", 0.08},
                        {"BVert", 0.5}, {"RVert", 2.0}, {"PBasement", 8.0}, {"WBasement", 0.24}, {"PElevatedFloor", 9.0},
                        {"WElevatedFloor", 0.2}, {"RElevatedFloor", 1.5}, {"UElevatedFloor", 0.5}, {"hElevatedFloor", 0.6},
                        {"eElevatedFloor", 0.004}, {"VMemoUsed", true}, {"VMemo", "1;2;3;;6;Kubus;X*Y*Z;;0"},
                        {"DHWProfile", "dhw_office"}, {"CoolingOff", false}, {"AutomationClass", 2}, {"AdaptiveTemperatureSetback", 1}});
        // The counterpart of the office: supply-air values and a set temperature, but no
        // exhaust-air values, no geometry of its own and no ground inputs. Its cells show what is
        // printed when those are missing.
        wbtest::addRow(*t->ZonenTabelle, {{"ID", 6}, {"Bezeichnung", "Flur"}, {"WBZuschlag", 1}, {"CWMode", 1}, {"AirConditioning", 1},
                                          {"VentilationType", 7}, {"VolumeFlow", 0}, {"HumiType", 3}, {"WRGType", 0},
                                          {"dpZUL", 800.0}, {"etaZUL", 0.55}, {"VZULd", 450.0}, {"thetaZULsoll", 21.0},
                                          {"VentilationDemandDep", false}});
        // Without any ventilation fields, so the zone table says "keine Lüftung" and no
        // ventilation table is made.
        wbtest::addRow(*t->ZonenTabelle, {{"ID", 7}, {"Bezeichnung", "Lager"}, {"WBZuschlag", 1}, {"CWMode", 1}});
        // R2 has UseGeometry off, so its 50 m³ and 20 m² must not be listed under the zone. R1 and
        // R3 on either side of it show that the walk goes on after a skipped room.
        room(1, 5, "R1", true, 30.0, 12.0);
        room(2, 5, "R2", false, 50.0, 20.0);
        room(3, 5, "R3", true, 45.0, 15.0);
        room(4, 6, "F1", true, 20.0, 8.0);
        // The third argument is the usage profile's identifier. "office" is found in the profile
        // table below, "corridor" is not, so the corridor's profile cell stays empty.
        kb.zone(5, "Büro", "office").zone(6, "Flur", "corridor").zone(7, "Lager", "");
        // Category 0 makes the table print the measured n50 of 1,50 h-1. The corridor has category
        // 1 and prints the text of that category.
        kb.set("z_5", "Volume", 480.0).set("z_5", "NetFloorArea", 150.0).set("z_5", "InfiltrationCategory", 0).set("z_5", "n50", 1.5);
        // Use from 7 to 18 o'clock gives the 11,0 h/d of the profile table.
        kb.set("z_5", "UPBeginNutz", 7.0).set("z_5", "UPEndNutz", 18.0).set("z_5", "UPTempHSoll", 21.0);
        kb.set("z_6", "InfiltrationCategory", 1);
        // the air volume and the air-handling flags the balance gives (the corridor's not computed)
        kb.single("z_5", "NetVolume", 384.0F);
        // A flag set to false differs from one never set: the office prints "Ja" and "Nein", the
        // corridor, which has neither flag, prints "-".
        kb.building().object("z_5").setFlag("AirHeated", true);
        kb.building().object("z_5").setFlag("AirCooled", false);
        // A component with a ground perimeter belongs to the office alone, and only the office
        // gets the ground table ZU4.
        kb.object("Component", "bp_5", "z_5").set("bp_5", "GroundPerimeter", 40.0);
        // Gives the two hot water figures, 30 Wh/m²d and 4,50 kWh. The corridor has no such object
        // and prints "kein Bedarf".
        kb.object("ZoneDHW", "dhw_5", "z_5").set("dhw_5", "Demand", 30.0).single("dhw_5", "DemandPerDay", 4.5F);
        kb.set(QString(), "CalculateHeatTransferToGroundDIN13370", true);
        // The variant's own thermal bridge surcharge. It shows only when a zone's WBZuschlag asks
        // for it, as in the one-zone test.
        setVariant({{"WBKfW", 0.05}});
        // the usage profiles of the data module
        wb::shell::Schema s(QStringLiteral("Profile"));
        // The two fields the lookup needs: the identifier to search by and the name to print.
        for (const char* name : {"strObjectID", "strName"}) {
            wb::shell::FieldDef d;
            d.name = QString::fromLatin1(name);
            d.type = wb::shell::FieldType::String;
            d.size = 60;
            s.addField(d);
        }
        profiles = std::make_unique<wb::shell::MemTable>(s);
        profiles->open();
        wbtest::addRow(*profiles, {{"strObjectID", "office"}, {"strName", "Einzelbüro"}});
        // A second profile with a similar identifier, so the lookup has to pick the right row and
        // not just any.
        wbtest::addRow(*profiles, {{"strObjectID", "office2"}, {"strName", "Großraumbüro"}});
        // The environment holds a plain pointer while the fixture owns the table. It is set here
        // because run() passes env to the form.
        env.UserProfiles = profiles.get();
    }
    // Adds a room to the project's table only; the kernel building knows nothing of it. The zone
    // is linked by its id.
    void room(int id, int zone, const char* name, bool geometry, double volume, double area)
    {
        wbtest::addRow(*prj.p.m.VariantTables(0)->RoomTabelle, {{"ID", id}, {"Zone", zone}, {"Bauteilname", name}, {"UseGeometry", geometry},
                                                                {"Volumen", volume}, {"Angf", area}});
    }
    // Writes to the first project record, between edit() and post(). Has to be called before run()
    // for the values to reach the document.
    void setProject(Values values)
    {
        wb::shell::MemTable& p = *prj.ProjektTabelle();
        p.first();
        p.edit();
        for (const auto& [f, v] : values)
            p.fieldByName(QString::fromUtf8(f)).setValue(v);
        p.post();
    }
    // Variants are numbered from 0, and the record is found by that number, not by its position in
    // the table.
    void setVariant(Values values)
    {
        wb::shell::MemTable& v = *prj.VariantenTabelle();
        v.locate("Nr", 0);
        v.edit();
        for (const auto& [f, x] : values)
            v.fieldByName(QString::fromUtf8(f)).setValue(x);
        v.post();
    }
    // Changes the zone's project record. The kernel's zone z_5 or z_6 keeps its values.
    void editZone(int id, Values values) { wbtest::editRow(*prj.p.m.VariantTables(0)->ZonenTabelle, id, values); }
    // Writes the given forms one after another into a new document and returns its text. Without a
    // list it is the zone basics alone, form 13.
    QString run(int mode, std::initializer_list<int> forms = {13})
    {
        setProject({{"Modus", mode}});
        // The builder gives its building away on the first run. Later changes through kb would not
        // reach a building already handed over, so complete the kernel values before.
        if (!prj.part.kernel[0].Building)
            prj.part.kernel[0].Building = kb.take();
        frm = std::make_unique<TfrmAusgabe>(0, &prj, QString(), "B_", 0, 0, env);
        frm->OpenDocument(frm->OutputName());
        frm->SelectVariantTables(0);
        frm->FFirstBlock = true;
        // The forms share one output form and the same tables, so each starts with the table
        // positions its predecessor left. The rooms test depends on this.
        for (int form : forms)
            RunDriverBlock(*frm, TDriver::NWG, QString::number(form), 0, 0, 5);
        return BodyText(frm->TextMemo);
    }
    // Reads from the document of the last run, so run() must come first. Column 0 holds the label
    // and column 1 the value.
    QString cell(const char* table, int col, int row) { return Cell(Table(frm->TextMemo, QString::fromLatin1(table)), col, row); }
};

} // namespace

TEST(ZoneBasicsNWG, RowsOfTheZoneTables)
{
    Offices f;
    const QString body = f.run(1);
    EXPECT_TRUE(body.contains("Zone: Büro")) << body.toStdString();
    // volumes and areas with the rooms that give their geometry, in table order
    const QString volume = f.cell("ZU2T0_5_5", 1, 2);
    // The first line is the volume of the kernel's zone, 480 m³. The room lines follow it and are
    // not its sum: R1 and R3 together give only 75 m³.
    EXPECT_TRUE(volume.startsWith("480,0 m³\n")) << volume.toStdString();
    EXPECT_TRUE(volume.contains("aus Raum R1: 30,0 m³\n")) << volume.toStdString();
    EXPECT_TRUE(volume.endsWith("aus Raum R3: 45,0 m³")) << volume.toStdString();
    EXPECT_FALSE(volume.contains("R2"));
    // Row 4 repeats the pattern for the floor area, here with the 15 m² of R3.
    EXPECT_TRUE(f.cell("ZU2T0_5_5", 1, 4).endsWith("aus Raum R3: 15,0 m²"));
    EXPECT_TRUE(f.cell("ZU2T0_5_6", 1, 2).startsWith("- m³\n")); // the corridor's kernel zone has no volume

    struct Row {
        const char* table;
        int col, row;
        const char* text;
    };
    // Row numbers include the inserted rows. The two insulations take rows 7 to 12, three each for
    // thickness, width and resistance, which pushes the basement's perimeter to row 16. An input
    // that adds or removes rows therefore shifts every later number in that table. Rounding shows
    // as well: the 0.004 m²/m of the elevated floor prints as 0,0.
    const Row rows[] = {
        {"ZU2T0_5_5", 1, 6, "0,05 W/m²K"},             // list values from 1
        {"ZU2T0_5_5", 1, 7, "mittel 90 Wh/(m²K)"},
        {"ZU2T0_5_5", 1, 9, "Einzelbüro"},              // the profile by its identifier
        {"ZU2T0_5_6", 1, 9, ""},                        // no such profile
        {"ZU2T0_5_5", 1, 11, "innen"},
        {"ZU2T0_5_5", 1, 12, "3,20 m"},
        {"ZU2T0_5_5", 1, 16, "Zone wird beheizt und gekühlt"},
        {"ZU2T0_5_5", 1, 18, "Nachtabsenkung"},         // mode 1: night setback
        {"ZU2T0_5_5", 1, 20, "eingeschaltet"},
        {"ZU2T0_5_5", 1, 23, "gemessener Wert der Gebäudedichtheit n50 = 1,50 h-1"},
        {"ZU2T0_5_6", 1, 23, "Kategorie I (Dichtheitsprüfung wird durchgeführt)"},
        {"ZU2T0_5_5", 1, 24, "Klasse B"},
        {"ZU2T0_5_5", 1, 25, "HEPA-Filter"},            // the list by its values
        {"ZU2T0_5_5", 1, 3, "384,0 m³ (gesonderte Ermittlung)"},
        {"ZU2T0_5_6", 1, 3, "- m³ (gesonderte Ermittlung)"},
        {"ZU2T0_5_5", 1, 27, "Ja"},                     // served by warm air, not by cold air
        {"ZU2T0_5_5", 1, 28, "Nein"},
        {"ZU2T0_5_6", 1, 27, "-"},
        {"ZU2T0_5_7", 1, 27, "keine Lüftung"},
        // the zone's own geometry in five inserted rows
        {"ZU2T0_5_5", 0, 30, "charakteristische Länge"},
        {"ZU2T0_5_5", 1, 30, "12,50 m"},
        {"ZU2T0_5_5", 1, 33, "3"},
        {"ZU2T0_5_6", 0, 30, ""},
        // exhaust air only
        {"ZU2aT0_5_5", 1, 2, "reine Abluftanlage"},
        {"ZU2aT0_5_5", 1, 9, "18,0 °C"},                // no set supply temperature
        {"ZU2aT0_5_5", 1, 10, "keine Zuluft"},
        {"ZU2aT0_5_5", 1, 13, "120 Pa"},
        {"ZU2aT0_5_5", 1, 15, "900 m³/h"},
        {"ZU2aT0_5_5", 1, 21, "Bedarfsregelung: IDA-C4 (Präsenzmelder)"},
        // supply air for the full air change
        {"ZU2aT0_5_6", 1, 2, "Zuluftanlage für vollständige Deckung des Luftwechsels"},
        {"ZU2aT0_5_6", 1, 9, "21,0 °C"},
        {"ZU2aT0_5_6", 1, 10, "800 Pa"},
        {"ZU2aT0_5_6", 1, 13, "keine Abluft"},
        {"ZU2aT0_5_6", 1, 18, "keine VVS"},
        {"ZU2aT0_5_6", 1, 21, "keine Bedarfsregelung"},
        // both insulations: six rows, the basement and the elevated floor move by six
        {"ZU4T0_5_5", 1, 6, "horizontale und vertikale Dämmung"},
        {"ZU4T0_5_5", 0, 7, "Dicke der horizontalen Dämmung dn"},
        {"ZU4T0_5_5", 1, 7, "10,0 cm"},
        {"ZU4T0_5_5", 0, 10, "Dicke der vertikalen Dämmung dn"},
        {"ZU4T0_5_5", 1, 12, "2,000 (m²K)/W"},
        {"ZU4T0_5_5", 1, 16, "8,00 m"},
        {"ZU4T0_5_5", 1, 17, "0,24 m"},
        {"ZU4T0_5_5", 1, 21, "9,00 m"},
        {"ZU4T0_5_5", 1, 26, "0,0 m²/m"},
        // usage profile and hot water
        {"ZU3T0_5_5", 1, 2, "11,0 h/d"},
        {"ZU3T0_5_5", 1, 10, "21 °C"},
        {"ZU3T0_5_5", 1, 29, "30 Wh/m²d"},
        {"ZU3T0_5_5", 1, 30, "4,50 kWh"},
        {"ZU3T0_5_6", 1, 29, "kein Bedarf"},
        {"ZU3T0_5_6", 1, 31, "-"},
    };
    // Goes on after a mismatch and names table, column and row, so one run shows every cell that
    // has moved.
    for (const Row& r : rows)
        EXPECT_EQ(f.cell(r.table, r.col, r.row), QString::fromUtf8(r.text)) << r.table << " " << r.col << "/" << r.row;
    // no air handling, no ground element, no profile: no table
    EXPECT_EQ(Table(f.frm->TextMemo, "ZU2aT0_5_7"), nullptr);
    // A table that was not written is found as a null pointer, which separates it from a table
    // with empty cells.
    EXPECT_EQ(Table(f.frm->TextMemo, "ZU4T0_5_6"), nullptr);
    EXPECT_EQ(Table(f.frm->TextMemo, "ZU3T0_5_7"), nullptr);
    // Only the office uses a volume memo, so only it has this table.
    EXPECT_NE(Table(f.frm->TextMemo, "ZVE_5_5"), nullptr);
    EXPECT_EQ(Table(f.frm->TextMemo, "ZVE_5_6"), nullptr);
}

TEST(ZoneBasicsNWG, SimplifiedOneZoneCase)
{
    // The first three members are inputs, the last two the expected result: whether the simplified
    // rows appear and whether the rooms' areas are listed.
    struct Case {
        int mode;
        bool oneZone, areaAtZones;
        bool simplified, roomAreas;
    };
    // Mode 2 is simplified without any option; in mode 4 it takes the one-zone option. The room
    // areas vanish only when that option is set without areas at the zones. The last row is the
    // ordinary case for comparison.
    const Case cases[] = {
        {2, false, false, true, true},
        {4, true, false, true, false}, // the area lines left out, the volume lines kept
        {4, true, true, true, true},
        {4, false, false, false, true},
    };
    for (const Case& c : cases) {
        // Options, table edits and the building handed over by run() stay in the fixture, so each
        // case needs its own.
        Offices f;
        f.prj.part.oneZone = c.oneZone;
        f.prj.part.areaAtZones = c.areaAtZones;
        // Use 2 is the office with a restaurant, at 1,5 kWh per seat and day. The 30 seats make
        // the 45,00 kWh/d expected in the hot water row.
        f.setProject({{"NutzungSimple", 2}, {"Sitzplaetze", 30}});
        // With 5 in place of the list value 2, the cell shows the variant's WBKfW of 0.05 and no
        // longer the "0,05 W/m²K" of the list.
        f.editZone(5, {{"WBZuschlag", 5}});
        f.run(c.mode);
        // Names the case in each message, since all cases run through the same checks.
        const std::string what = "mode " + std::to_string(c.mode) + (c.oneZone ? " one zone" : "") + (c.areaAtZones ? " areas" : "");
        EXPECT_TRUE(f.cell("ZU2T0_5_5", 1, 2).contains("aus Raum R1")) << what;
        // Compared with the expected flag, so the check fails both when area lines are missing and
        // when they should not be there.
        EXPECT_EQ(f.cell("ZU2T0_5_5", 1, 4).contains("aus Raum R1"), c.roomAreas) << what;
        // the variant's own surcharge without a list word
        EXPECT_EQ(f.cell("ZU2T0_5_5", 1, 6), " (Zuschlag 0,050 W/(m²K))") << what;
        if (c.simplified) {
            EXPECT_EQ(f.cell("ZU2T0_5_5", 1, 10), "Büro mit Gaststätte: 1,5 kWh je Sitzplatz und Tag") << what;
            // The zone's record still says Location 2, which prints as "innen" in the ordinary
            // case. The simplified model puts its own value in place of the input, as it does for
            // heating and cooling in row 16.
            EXPECT_EQ(f.cell("ZU2T0_5_5", 1, 11), "außen") << what;
            EXPECT_EQ(f.cell("ZU2T0_5_5", 1, 16), "Zone wird nur beheizt") << what;
            EXPECT_EQ(f.cell("ZU2T0_5_5", 1, 20), "(nicht relevant bei Einzonenmodell)") << what;
            EXPECT_EQ(f.cell("ZU3T0_5_5", 1, 30), "45,00 kWh/d") << what;
        } else {
            // Without the simplification the zone's own inputs return: its location, and the
            // demand of the kernel's hot water object instead of the seats.
            EXPECT_EQ(f.cell("ZU2T0_5_5", 1, 11), "innen") << what;
            EXPECT_EQ(f.cell("ZU3T0_5_5", 1, 29), "30 Wh/m²d") << what;
        }
        // Checked in every case. Comparing two truth values also proves that the note is absent in
        // the ordinary one.
        EXPECT_EQ(f.cell("ZU2T0_5_5", 1, 22) == "(nicht relevant bei Einzonenmodell)", c.mode == 2 || c.oneZone) << what;
    }
}

TEST(ZoneBasicsNWG, ListValueWithoutEntryEndsTheBlock)
{
    Offices f;
    // The corridor's type changes from 7 to 5, a value the driver's list has no entry for.
    f.editZone(6, {{"VentilationType", 5}});
    try {
        f.run(1);
        // Reached only if run() returns normally. An exception of another type is not caught here
        // and fails the test as well.
        ADD_FAILURE() << "no error";
    } catch (const wb::EInternException& e) {
        // The message has to name both the field and its value, so that the faulty input can be
        // found in the project.
        EXPECT_TRUE(e.message().contains("VentilationType = 5")) << e.message().toStdString();
    }
}

TEST(ZoneBasicsNWG, RoomsFormAfterTheZoneBasicsListsEveryRoom)
{
    Offices f;
    // the zone basics walk the room table to its end; the rooms form after them starts again
    const QString body = f.run(1, {13, 37});
    // All four rooms are expected, including R2, which the zone table leaves out for its missing
    // geometry, and F1 from the other zone.
    for (const char* room : {"Raum: R1", "Raum: R2", "Raum: R3", "Raum: F1"})
        EXPECT_TRUE(body.contains(QString::fromUtf8(room))) << room;
    EXPECT_TRUE(body.contains("bei der Zone \"Büro\" berücksichtigt")) << body.toStdString();
}
