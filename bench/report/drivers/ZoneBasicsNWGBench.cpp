// The zone basics of the non-residential driver (form 13): 50 zones with 4 rooms each, an air
// handling plant, ground insulation and a usage profile each, over a builder's kernel building,
// written into a fresh rich-text report.
#include "FormRun.h"
#include "report/drivers/DriverFrame.h"

#include "kernel18599/coupling/KernelVariants.h"
#include "kernel18599/support/KernelBuilder.h"
#include "project/model/ProjectFixture.h"
#include "report/engine/FakeProject.h"
#include "report/support/FormsProject.h"
#include "report/engine/TfrmAusgabe.h"
#include "shell/base/ResourcePaths.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

using namespace wb::report;
using namespace wb::report::drivers;
using wb::kernel::testing::KernelBuilder;

namespace {

// Together these give 200 room rows; the room values further down are chosen to fit four rooms to
// a zone.
constexpr int kZones = 50, kRooms = 4;

void BM_ZoneBasicsOf50Zones(benchmark::State& state)
{
    InstallReportDrivers();
    wbtest::TempDir dir;
    wbbench::OfficeProject prj;
    auto* t = prj.p.m.VariantTables(0);
    // Both tables are emptied so that the form meets only the zones and rooms added here.
    t->ZonenTabelle->emptyTable();
    t->RoomTabelle->emptyTable();
    wbbench::addOutdoorZones(*t->ZonenTabelle);
    KernelBuilder kb;
    kb.set(QString(), "CalculateHeatTransferToGroundDIN13370", true);
    // Counts on across the zones, because room ids must not repeat within the table: the first
    // zone gets rooms 1 to 4, the last one 197 to 200.
    int room = 1;
    for (int z = 0; z < kZones; ++z) {
        // Starting at 10 keeps clear of the outdoor zones 1 to 4; the zones run from 10 to 59, and
        // the kernel names z_10 to z_59 follow from the same id.
        const int id = 10 + z;
        wbtest::addRow(*t->ZonenTabelle,
                       {{"ID", id}, {"Bezeichnung", QString("Zone %1").arg(z + 1)}, {"WBZuschlag", 1}, {"CWMode", 2}, {"AirConditioning", 2},
                        {"VentilationType", 3}, {"UseGeometry", true}, {"L", 20.0}, {"B", 10.0}, {"hg", 3.0}, {"ng", 2},
                        {"PFloorToGround", 40.0}, {"WFloorToGround", 0.3}, {"FloorToGroundAddInsulation", 3}, {"PBasement", 8.0},
                        {"WBasement", 0.3}});
        const QString zone = QString("z_%1").arg(id);
        kb.zone(id, QString("Zone %1").arg(z + 1), "n02_GroupOffice");
        // Volume and area agree with the rooms below, 4 x 150 = 600 and 4 x 50 = 200, and the area
        // also with L x B = 20 x 10 in the zone row. A change to kRooms needs these figures
        // adjusted too.
        kb.set(zone, "Volume", 600.0).set(zone, "NetFloorArea", 200.0).set(zone, "InfiltrationCategory", 2);
        const QString floor = QString("bp_%1").arg(id);
        // The floor component is a child of the zone, so the zone has to be created before it. Its
        // perimeter of 40 repeats PFloorToGround of the zone row.
        kb.object("Component", floor, zone).set(floor, "GroundPerimeter", 40.0);
        // The header advances room together with r, while r starts again at 0 for each zone.
        for (int r = 0; r < kRooms; ++r, ++room)
            wbtest::addRow(*t->RoomTabelle, {{"ID", room}, {"Zone", id}, {"Bauteilname", QString("Raum %1").arg(room)}, {"UseGeometry", true},
                                             {"Volumen", 150.0}, {"Angf", 50.0}});
    }
    prj.part.kernel[0].Building = kb.take();
    wbbench::timeForm(state, prj, dir.path(), TDriver::NWG, QStringLiteral("13"));
}
BENCHMARK(BM_ZoneBasicsOf50Zones)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
