// The window's simulation and geometry-assistant commands over its own tables.
#include "TestKind.h"
#include "shell/core/FormRegistry.h"
#include "support/TableRows.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace wbtest;
using wb::shell::MemTable;

namespace {

using wbtest::addRow;

} // namespace

TEST(ProjektClassSimulation, RoomFilesInTheWindowsOwnFolderAndAMissingProgram)
{
    Boxes boxes;
    TempDir temp;
    TestKind w(QString(), temp.path(), 1);
    auto& t = *w.VariantTables(0);
    // a construction given by its thermal resistance only (no catalogue materials in the test)
    addRow(*t.table("AufbauTabelle"), {{"ID", 101}, {"Bauteilname", "AW"}, {"Bauteiltyp", 1}, {"RWert pauschal", 4.0}, {"UWert", 0.24}});
    addRow(*t.table("FlaechenTabelle"), {{"ID", 11}, {"Bauteilname", "Außenwand"}, {"AufbauID", 101}, {"Ausrichtung", 5}, {"Flaeche", 12.0}});
    MemTable& raum = *t.table("RaumTabelle");
    addRow(raum, {{"ID", 1}, {"Bauteilname", "Büro"}, {"Height", 2.75}, {"ABrutto", 20}, {"Flaeche", 18}, {"VNet", 45},
                  {"BID1", 11}, {"A1", 12.0}});
    w.PrepareSoWSSimulation(raum);
    const QString folder = w.SimulationFolder();
    EXPECT_TRUE(folder.startsWith(w.model().ProjectTempDir));
    EXPECT_TRUE(folder.endsWith("NKT/"));
    QFile geo(folder + "geo_1.ein");
    ASSERT_TRUE(geo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(geo.readAll().contains("\r\nAußenwand;1;-0;0;0;1;0;0;12.00;0;0;90;0.0;0.1;"));
    geo.close();
    // a run of a report's own: the files go into its folder, the window's folder stays as it is
    const QStringList windowFiles = QDir(folder).entryList(QDir::Files);
    ASSERT_FALSE(windowFiles.isEmpty());
    const QString own = temp.path() + "/Bericht/NKT/";
    w.PrepareSoWSSimulation(raum, own);
    EXPECT_EQ(QDir(own).entryList(QDir::Files), windowFiles);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), windowFiles);
    // without the program beside the test program: the box, the results untouched
    const wb::project::TSimulationOutcome out = w.RunThermalSimulation({false, true, false});
    EXPECT_FALSE(out.Ran);
    EXPECT_EQ(boxes.seen, QStringList{"Fehler: Die für die Simulation notwendige Applikation wurde nicht gefunden."});
    // a refused room reaches the caller
    raum.edit();
    raum.fieldByName("Height").setAsFloat(1.0);
    raum.post();
    EXPECT_THROW(w.PrepareSoWSSimulation(raum), wb::EGUIException);
}

TEST(ProjektClassSimulation, GeometryAssistantThroughTheRegistry)
{
    Boxes boxes;
    TempDir temp;
    TestKind w(QString(), temp.path(), 1);
    auto& t = *w.VariantTables(0);
    addRow(*t.table("ZonenTabelle"), {{"ID", 7}, {"Bezeichnung", "Zone"}});
    w.btnGeoAssiClick(nullptr);
    ASSERT_EQ(boxes.seen.size(), 1);
    EXPECT_TRUE(boxes.seen[0].startsWith("Fehler: ")) << boxes.seen[0].toStdString();
    EXPECT_TRUE(w.calls.contains("calc 0"));

    // an assistant that asks for one ground area of 12 x 5 m
    wb::shell::Schema s = wb::shell::SchemaCatalog::shipped().schema("FlaechenTabelle");
    s.setName("GeoFlaechen");
    MemTable rows(s);
    rows.open();
    wb::shell::formRegistry().addHook<wb::project::TGeoAssistantHook>(
        wb::project::kGeometrieAssistent, [&](QObject* owner, wb::project::TGeoAssistantState& st) {
            EXPECT_EQ(owner, &w);
            EXPECT_FALSE(st.NoOriVisible);
            st.Abschnitt = "Anbau";
            st.Zone = "Zone";
            st.UseParameter = false;
            st.DimValues[1] = 12;
            st.DimValues[4] = 5;
            st.DimValues[10] = 3;
            st.GTyp = {{"FAG1", "140000 X*Y"}};
            st.Components = &rows;
            st.AddComponent = [&](int kind) {
                if (rows.locate("Bauteiltyp", kind == 1 ? 19 : 1))
                    return;
                addRow(rows, {{"Bauteilname", "Anbau Bodenplatte"}, {"Bauteiltyp", 19}, {"Flaeche", 0}});
            };
            return true;
        });
    w.btnGeoAssiClick(nullptr);
    wb::shell::formRegistry().removeHook(wb::project::kGeometrieAssistent);
    MemTable& comps = *t.table("FlaechenTabelle");
    ASSERT_TRUE(comps.locate("Bauteilname", "Anbau Bodenplatte"));
    EXPECT_NEAR(comps.fieldByName("Flaeche").asFloat(), 60, 1e-4);
    MemTable& z = *t.table("ZonenTabelle");
    ASSERT_TRUE(z.locate("ID", 7));
    EXPECT_NEAR(z.fieldByName("Volumen").asFloat(), 180, 1e-3);
}
