// The lighting calculation form of the non-residential driver: 200 lighting areas of one zone
// (each with its value lines and monthly table) over a builder's kernel building, written into a
// fresh rich-text report.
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

void BM_LightingCalculationOf200Areas(benchmark::State& state)
{
    // The benchmark library may call this function several times while it looks for an iteration
    // count, so the whole setup down to the timeForm call runs again on each call and has to start
    // from fresh objects.
    InstallReportDrivers();
    wbtest::TempDir dir;
    wbbench::OfficeProject prj;
    auto* t = prj.p.m.VariantTables(0);
    t->ZonenTabelle->emptyTable();
    t->BeleuchtungTabelle->emptyTable();
    // Ids 1 to 4 become outdoor zones and id 5 the one office zone. That 5 is repeated below as
    // the Zone of each lighting row and in the kernel name z_5, so the three have to change
    // together.
    for (int id = 1; id <= 5; ++id)
        wbtest::addRow(*t->ZonenTabelle, {{"ID", id}, {"Bezeichnung", id == 5 ? QString("Büro") : QString("Außen %1").arg(id)}});
    KernelBuilder kb;
    kb.zone(5, "Büro");
    std::array<float, 12> e{}, hours{};
    e.fill(20);
    hours.fill(1825);
    for (int i = 0; i < 200; ++i) {
        // Table row and kernel object carry the same number: i = 0 gives ID 1 and ld_1, i = 199
        // gives ID 200 and ld_200.
        const QString n = QString("ld_%1").arg(i + 1);
        wbtest::addRow(*t->BeleuchtungTabelle, {{"ID", i + 1}, {"Bezeichnung", QString("Bereich %1").arg(i + 1)}, {"Zone", 5},
                                                {"ArtificialLightingMode", 1}, {"fWF", 0.8}});
        kb.object("LightingDomain", n, "z_5", QString("Bereich %1").arg(i + 1));
        kb.single(n, "Area", 50).single(n, "DaylightArea", 10).single(n, "SpecificPower", 7.6F).single(n, "HoursNight", 250)
            .single(n, "HoursWithoutDaylight", 2500).series(n, "Energy", e).series(n, "MonthValue", hours);
    }
    // The building is taken from the builder only after the last area is added.
    prj.part.kernel[0].Building = kb.take();
    wbbench::timeForm(state, prj, dir.path(), TDriver::NWG, QStringLiteral("38"));
}
BENCHMARK(BM_LightingCalculationOf200Areas)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
