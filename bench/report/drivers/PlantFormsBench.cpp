// The plant calculation form of the residential DIN V 18599 driver: 150 plant rows (50 hot-water
// heat pumps with ten value lines, 50 distribution pipes found by the distribution search, 50
// warm-air ducts) over a builder's kernel building, written into a fresh rich-text report.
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

// Entered attributes (their standard switches off).
void given(KernelBuilder& kb, const QString& object, std::initializer_list<std::pair<const char*, double>> values)
{
    // The object has to be in the building already; the callers below create it through the
    // builder first.
    wb::kernel::KernelObject& o = kb.building().object(object);
    for (const auto& [attr, v] : values) {
        o.set(QString::fromLatin1(attr), v);
        // An attribute that the object's kind does not declare, or one without a standard switch,
        // gets its value only. Where a switch is declared, it is set to false so that the entered
        // value counts instead of the standard one.
        if (const wb::kernel::AttrDef* a = o.kind().attribute(QString::fromLatin1(attr)); a && !a->standardSwitch.isEmpty())
            o.set(a->standardSwitch, false);
    }
}

using PlantProject = wbtest::report::FormsProject<3>;

// Builds each plant part twice, as a row of EnergieTabelle and as objects of the kernel building,
// tied together by the number in the object names. All of this happens before timeForm is called.
void BM_PlantCalculationOf150Rows(benchmark::State& state)
{
    InstallReportDrivers();
    wbtest::TempDir dir;
    PlantProject prj;
    wb::shell::MemTable& rows = *prj.p.m.VariantTables(0)->EnergieTabelle;
    KernelBuilder kb;
    std::array<float, 12> m{};
    m.fill(10);
    // The parents come first, since the loop hangs its generators under unitDHW_1, its pipes under
    // udistDHW_1 and its ducts under circACH_2. The trailing 1 and 2 match the SBNr of the rows
    // added below.
    kb.object("DHWUnit", "unitDHW_1").object("DHWUnitDistribution", "udistDHW_1", "unitDHW_1")
        .object("AirHeatingCircuitRes", "circACH_2").single(QString(), "PrimaryFactor", 1.8F, "id_Electrical");
    for (int i = 0; i < 50; ++i) {
        // Each kind of part has its own hundred: i = 7 gives heat pump 107, pipe 207 and duct 307.
        // The ids stay distinct as long as the loop makes at most 100 of each.
        const QString hp = QString::number(100 + i), pipe = QString::number(200 + i), duct = QString::number(300 + i);
        kb.object("DHWGenerator6", "wgen6_" + hp, "unitDHW_1").set("wgen6_" + hp, "Carrier", "id_Electrical")
            .object("DHWGeneratorType6", "wgen6Type_" + hp)
            .series("wgen6_" + hp, "ComponentSeries", m, "SPFW").series("wgen6_" + hp, "ComponentSeries", m, "HeatCovered")
            .object("DHWPipeV", "pipeDHWV_" + pipe, "udistDHW_1")
            .series("pipeDHWV_" + pipe, "ComponentSeries", m, "HeatLoss")
            .object("AirHeatingDistribution", "distACH_" + duct, "circACH_2");
        // These calls follow the chain above because given looks up objects that the chain has
        // just created.
        given(kb, "wgen6Type_" + hp, {{"TestDeltaT", 5}, {"PrimaryPower", 2.5}, {"SecondaryPower", 0.1}, {"PrimaryPressureDrop", 20},
                                      {"SecondaryPressureDrop", 20}, {"PrimaryFlow", 1.5}, {"SecondaryFlow", 1.5}});
        given(kb, "pipeDHWV_" + pipe, {{"Length", 12.5}, {"LineU", 0.2}});
        // The three rows of a pass use the same numbers as the object names, so row 107 belongs to
        // wgen6_107 and row 207 to pipeDHWV_207. Three rows in 50 passes make the 150 of the
        // benchmark's name.
        wbtest::addRow(rows, {{"ID", 100 + i}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 13}, {"SBNr", 1}, {"Bezeichnung", "Wärmepumpe " + hp}});
        wbtest::addRow(rows, {{"ID", 200 + i}, {"Typ", 1}, {"Funktion", 4}, {"SubTyp", 1}, {"SBNr", 1}, {"Bezeichnung", "Leitung " + pipe}});
        wbtest::addRow(rows, {{"ID", 300 + i}, {"Typ", 2}, {"Funktion", 4}, {"SubTyp", 1}, {"SBNr", 2}, {"Bezeichnung", "Kanal " + duct}});
    }
    prj.part.kernel[0].Building = kb.take();
    wbbench::timeForm(state, prj, dir.path(), TDriver::WG, QStringLiteral("15"));
}
BENCHMARK(BM_PlantCalculationOf150Rows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
