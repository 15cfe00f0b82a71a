// The non-residential run of a one-zone office over the scripted double: the kernel calls of every
// branch (mode, KfW, requirement level, modernisation, public building, simplified procedure), the
// take-back into the variant's records and the timing of the steps after the kernel run.
#include "window18599/calcwg/CalcFixture.h"

#include "report/engine/ReportDocument.h"
#include "report/pictures/PlantDiagramContent.h"
#include "shell/data/Schema.h"
#include "shell/util/IniList.h"
#include "kernel18599/coupling/KernelComponentResults.h"
#include "window18599/calcnwg/KernelIniExport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <cmath>
#include <cstdio>

using namespace wbtest::calcwg;
using wb::kernel::KernelBuilding;

namespace {

// The steps of a variant up to the take-back as the chain runs them below stage 4 (the office has
// no building type for the consumption evaluation of the renewable-heat step); the error text, or
// empty.
QString runSteps(Project& p)
{
    try {
        p.calc->TransferGebaeude(0);
        p.calc->TransferZonen(0);
        p.calc->TransferTechnik(0);
        p.calc->TransferAnlagentechnik(0);
    } catch (const wb::EWarmbauException& e) {
        return e.message();
    }
    return {};
}

// The plant diagrams' source over the office's calculated zones and plant rows of variant 0.
wb::report::TPlantDiagramSource diagramSource(Project& p)
{
    return wb::report::PlantDiagramSourceOf(*p.model.VariantTables(0), p.building(), 2, false);
}

// The diagram of one plant area.
std::unique_ptr<wb::report::TPlantDiagramModel> diagram(const wb::report::TPlantDiagramSource& s, int area)
{
    auto m = std::make_unique<wb::report::TPlantDiagramModel>();
    wb::report::BuildPlantDiagram(*m, area, s);
    return m;
}

} // namespace

TEST(NwgChain, EveryBranchCallsTheKernelAsItsTableSays)
{
    const char* const enev = "CreateBuilding ApplyReferenceClimate DIN13370.Attach CalculateHeatTransferToGroundDIN13370 "
                             "CreateBuilding CalculateEnEV";
    const std::string withSupplement = std::string(enev) + " Supplement2.Calculate";
    struct Case {
        int modus;
        bool kfw;
        int level;
        bool modernised, isPublic, simplified;
        std::string calls;
        bool reference; // an EnEV reference building
    };
    const Case cases[] = {
        {1, false, 0, false, false, false, withSupplement, true},
        {1, false, 1, false, false, false, withSupplement, true},
        {1, true, 0, false, false, false, enev, true},
        {1, true, 1, false, false, false, enev, true},
        {1, false, 0, true, false, false, enev, true},          // modernised, not public: no supplement
        {1, false, 0, true, true, false, withSupplement, true}, // modernised public building
        {2, false, 0, false, false, false, withSupplement, true},
        {2, true, 1, false, false, false, enev, true},
        {4, false, 0, false, false, false, enev, true},
        {4, true, 1, true, true, true, enev, true}, // KfW and supplement never in Modus 4
        {1, false, 2, false, false, false, "CreateBuilding ApplyReferenceClimate DIN13370.Attach CalculateHeatTransferToGroundDIN13370", false},
        {3, false, 0, false, false, false, "CreateBuilding ApplyReferenceClimate DIN13370.Attach ApplyReferenceClimate Navigator2011.Calculate", false},
        {5, false, 0, false, false, false, "CreateBuilding ApplyReferenceClimate DIN13370.Attach", false},
        {6, false, 0, false, false, false, "CreateBuilding ApplyReferenceClimate DIN13370.Attach", false},
    };
    for (const Case& c : cases) {
        Project p(c.modus);
        p.makeOffice();
        p.calc->Settings.KfW = c.kfw;
        p.calc->Settings.AnforderungsStand = c.level;
        p.calc->Settings.Sanierung = c.modernised;
        p.calc->Settings.Vereinfacht = c.simplified;
        p.setProject({{"PublicBuilding", c.isPublic}});
        const std::string what = "Modus " + std::to_string(c.modus) + (c.kfw ? " KfW" : "") + " level " + std::to_string(c.level) +
                                 (c.modernised ? " modernised" : "") + (c.isPublic ? " public" : "") + (c.simplified ? " simplified" : "");
        const QString error = runSteps(p);
        ASSERT_TRUE(error.isEmpty()) << what << " " << error.toStdString() << "\n" << p.log.all().toStdString();
        EXPECT_EQ(p.rig.calls().join(QLatin1Char(' ')).toStdString(), c.calls) << what;
        EXPECT_FALSE(wb::kernel::kernelFlags().KernelEventsMuted) << what;
        const KernelBuilding& b = p.building();
        EXPECT_EQ(p.kernel[0].ReferenceBuilding != nullptr, c.reference) << what;
        EXPECT_EQ(p.calc->NormText.isEmpty(), c.modus == 5 || c.modus == 6) << what;
        if (c.modus == 1 || c.modus == 2 || c.modus == 4) {
            EXPECT_EQ(b.getBool(QStringLiteral("KfWCalculation")), c.kfw && c.modus != 4) << what;
            EXPECT_EQ(b.getBool(QStringLiteral("ExistingBuilding")), c.modernised || c.modus == 4) << what;
            EXPECT_EQ(b.getBool(QStringLiteral("SimplifiedProcedure")), c.modus == 2 || (c.modus == 4 && c.simplified)) << what;
            EXPECT_EQ(b.getFloat(QStringLiteral("GeometryConstant")) == 1000.0F, c.modus == 1) << what;
            // the office has no geometry entered: the proof forms read every value as 0
            for (const char* g : {"StoreyHeight", "BuildingLength", "BuildingWidth", "StoreyCount"}) {
                const QVariant v = b.get(QString::fromLatin1(g));
                EXPECT_TRUE(v.isValid() && v.toDouble() == 0.0) << what << " " << g;
            }
            const bool switches = c.modus != 4;
            EXPECT_EQ(b.getBool(QStringLiteral("RequirementSwitch1")), switches) << what;
            EXPECT_EQ(b.getBool(QStringLiteral("RequirementSwitch5")), switches && c.isPublic && !c.modernised) << what;
            EXPECT_EQ(b.getBool(QStringLiteral("RequirementSwitch6")), switches && c.isPublic && c.modernised) << what;
        }
        const wb::project::TVarErgebnis& e = p.result();
        if (c.reference) {
            EXPECT_GT(e.QpZulProM2, 0) << what;
            EXPECT_NEAR(e.QpZulProM2 * e.NGF, e.QpZul, 1e-3 * e.QpZul) << what;
            EXPECT_GT(e.QpRef, 0) << what;
        } else {
            EXPECT_EQ(e.QpZul, 0) << what;
        }
        // a level that calculates nothing leaves the take-back without results
        EXPECT_EQ(p.log.count(QStringLiteral("Interner Fehler")), c.level == 2 ? 1 : 0) << what << p.log.all().toStdString();
        EXPECT_EQ(p.log.count(QStringLiteral("Interner Fehler: ReadEnEVResults"), 2), c.level == 2 ? 1 : 0) << what;
    }
}

TEST(NwgChain, OfficeResultsAddUpInModusOneAndThree)
{
    for (const int modus : {1, 3}) {
        Project p(modus);
        p.makeOffice();
        const QString error = runSteps(p);
        ASSERT_TRUE(error.isEmpty()) << modus << " " << error.toStdString() << "\n" << p.log.all().toStdString();
        const wb::project::TVarErgebnis& e = p.result();
        const KernelBuilding& b = p.building();
        const wb::kernel::KernelEnergySummary& primary = b.summary(QStringLiteral("PrimaryEnergy"));
        double services = 0;
        for (const char* s : {"Heating", "DHW", "Lighting", "Ventilation", "Cooling"})
            if (primary.Service(QString::fromLatin1(s)).isComputed())
                services += double(primary.Service(QString::fromLatin1(s)).Annual());
        ASSERT_GT(e.Qp, 0) << modus;
        EXPECT_NEAR(services, e.Qp, 1e-4 * e.Qp) << modus;
        EXPECT_NEAR(double(e.QwPrim) + e.QcPrim + e.QlPrim, services - primary.Service(QStringLiteral("Heating")).Annual() -
                                                                 primary.Service(QStringLiteral("Ventilation")).Annual(),
                    1e-4 * e.Qp)
            << modus;
        double months = 0;
        for (float m : e.MonatswerteEndenergie)
            months += m;
        ASSERT_GT(e.Qf, 0) << modus;
        EXPECT_NEAR(months, e.Qf, 1e-4 * e.Qf) << modus;
        EXPECT_NEAR(e.JahreswertEndenergie, e.Qf, 1e-4 * e.Qf) << modus;
        EXPECT_GT(e.NGF, 0) << modus;
        EXPECT_GT(e.QlNutz, 0) << modus; // the lighting area
        EXPECT_EQ(e.ZonenAnzahl, 1) << modus;
        double carriers = 0;
        for (float q : e.EndenergieTraeger)
            carriers += q;
        EXPECT_NEAR(carriers, e.Qf, 1e-3 * e.Qf) << modus;
        EXPECT_EQ(p.kernel[0].ReferenceBuilding != nullptr, modus == 1);
        if (modus == 1) {
            EXPECT_GT(e.HTIst, 0); // (the kernel's limit of a non-residential HT' is 0: mean U-values instead)
            EXPECT_NEAR(e.HTIst, e.EnvelopeValue * b.single(QStringLiteral("MeanValueActual"), QStringLiteral("HT")), 1e-3 * e.HTIst);
            EXPECT_GE(e.QpZulBestand, e.QpZulNeubau);
        }
    }
}

TEST(NwgChain, ChecksStopTheRunAndTheOneZoneLightingWarning)
{
    {
        // a circuit without a transfer ends the variant before the kernel runs
        Project p(1);
        p.makeOffice();
        appendRow(*p.model.VariantTables(0)->EnergieTabelle, {{"ID", 900}, {"Typ", 3}, {"Funktion", 1}, {"SubTyp", 1},
                                                              {"Bezeichnung", QStringLiteral("Leer")}, {"EEH1ID", 200}, {"EEH1D", 100.0}});
        const auto r = p.calc->CalculateVariant(0, 0);
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Error, QStringLiteral("Kreis \"Leer\": Es wurde im Kreis keine Übergabe eingegeben!"));
        EXPECT_EQ(p.log.count(r.Error, 3), 1);
        EXPECT_FALSE(p.rig.calls().contains(QStringLiteral("CalculateEnEV")));
    }
    {
        // halogen lighting of more than 10 % of the net floor area in the simplified procedure
        Project p(2);
        p.makeOffice();
        wb::kernel::ICalculationEngine* engine = &p.rig.real.GetCalculationEngine();
        p.rig.dbl.on(QStringLiteral("CalculateEnEV"), [engine](KernelBuilding* b, KernelBuilding* ref) {
            wb::kernel::kernelCalculators().enev(*engine, *b, *ref);
            for (wb::kernel::KernelObject* z : b->Zones())
                for (wb::kernel::KernelObject* d : KernelBuilding::LightingDomains(*z)) {
                    d->setInt(QStringLiteral("SystemKind"), 1);
                    d->setInt(QStringLiteral("LampCode"), 0);
                }
        });
        const QString error = runSteps(p);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(p.log.count(QStringLiteral("Das vereinfachte 1-Zonen-Modell kann nicht angewendet werden, weil mehr als 10% der "
                                             "NGF über Halogen-/Glühlampen oder indirekte Beleuchtung beleuchtet werden!"),
                              2),
                  1)
            << p.log.all().toStdString();
        EXPECT_FLOAT_EQ(p.kernel[0].ZDaten.HalogenFlaeche, 120.0F);
        EXPECT_EQ(p.kernel[0].ZDaten.Zonen[0].LampenKategorie, 1);
    }
}

TEST(NwgChain, StepsAfterTheKernelRunOnTwentyZones)
{
    Project p(1, 49); // 60 services rows
    p.makeOffice();
    ASSERT_EQ(runSteps(p), QString());
    // 20 zones with 10 windows each in the kernel building and the zone data
    KernelBuilding& b = p.building();
    wb::kernel::TZDaten& zd = p.kernel[0].ZDaten;
    for (int i = 0; i < 19; ++i) {
        const int id = 1000 + i;
        wb::kernel::KernelObject& z = b.create(QStringLiteral("Zone"), QStringLiteral("z_%1").arg(id));
        wb::kernel::KernelObject& c = z.create(QStringLiteral("Component"), QStringLiteral("b_%1").arg(id));
        for (int w = 0; w < 10; ++w)
            c.create(QStringLiteral("Window"), QStringLiteral("f_%1").arg(id * 10 + w));
        zd.Add(id, QStringLiteral("Zone %1").arg(i));
    }
    QElapsedTimer timer;
    constexpr int kRuns = 20;
    timer.start();
    for (int i = 0; i < kRuns; ++i)
        p.calc->TakeBackResults(0);
    const double ms = double(timer.nsecsElapsed()) / 1e6 / kRuns;
    std::printf("[bench] take-back steps of 20 zones, 200 windows, %zu services rows: %.3f ms\n",
                std::size_t(p.model.VariantTables(0)->EnergieTabelle->recordCount()), ms);
    EXPECT_LT(ms, 20.0); // 2 ms asked; headroom for a loaded machine
}

TEST(NwgChain, ValidationRowsOfTheBuildingAndItsReference)
{
    Project p(1);
    p.makeOffice();
    ASSERT_EQ(runSteps(p), QString());
    static const wb::shell::SchemaCatalog catalog = wb::shell::SchemaCatalog::load(QStringLiteral(WB_SCHEMA_DIR));
    wb::shell::MemTable t(catalog.schema(QStringLiteral("tblValidation")));
    t.setReadOnly(false);
    t.open();
    int asked = 0;
    const auto yes = [&](const QString&) { return ++asked, true; };
    ASSERT_TRUE(p.calc->SaveValidierung(t, 0, QStringLiteral("1.0"), yes));
    EXPECT_EQ(asked, 0);
    ASSERT_EQ(t.recordCount(), 2);
    const wb::project::TVarErgebnis& e = p.result();
    ASSERT_TRUE(t.locate(QStringLiteral("IsRef"), QVariant(true)));
    EXPECT_EQ(t.fieldByName(QStringLiteral("Typ")).asInteger(), 2);
    EXPECT_NEAR(t.fieldByName(QStringLiteral("Qp")).asFloat(), e.Referenz.Qp, 1e-2);
    EXPECT_NEAR(t.fieldByName(QStringLiteral("Ht")).asFloat(), e.Referenz.Ht, 1e-3);
    EXPECT_NEAR(t.fieldByName(QStringLiteral("AHuelle")).asFloat(), e.Gebaeude.AHuelle, 1e-3); // the building's geometry
    EXPECT_EQ(t.fieldByName(QStringLiteral("Qh_outg")).asFloat(), 0.0);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Qtw_outg")).asFloat(), 0.0);
    ASSERT_TRUE(t.locate(QStringLiteral("IsRef"), QVariant(false)));
    EXPECT_NEAR(t.fieldByName(QStringLiteral("Qp")).asFloat(), e.Gebaeude.Qp, 1e-2);
    EXPECT_NEAR(t.fieldByName(QStringLiteral("Qh_outg")).asFloat(), e.Gebaeude.Qh_outg, 1e-2);
    EXPECT_EQ(p.log.count(QStringLiteral("Validierung Gebäude P18599 eingetragen."), 0), 1);
    EXPECT_EQ(p.log.count(QStringLiteral("Validierung Referenzgebäude P18599 eingetragen."), 0), 1);

    // re-entering asks only because of the reference row; No keeps both, Yes replaces both
    EXPECT_FALSE(p.calc->SaveValidierung(t, 0, QStringLiteral("1.0"), [](const QString&) { return false; }));
    EXPECT_EQ(t.recordCount(), 2);
    ASSERT_TRUE(p.calc->SaveValidierung(t, 0, QStringLiteral("1.0"), yes));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(t.recordCount(), 2);
    // the key is case-sensitive: another spelling of the version is another entry
    ASSERT_TRUE(p.calc->SaveValidierung(t, 0, QStringLiteral("1.0a"), yes));
    ASSERT_TRUE(p.calc->SaveValidierung(t, 0, QStringLiteral("1.0A"), yes));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(t.recordCount(), 6);
    // a building row without its reference row does not ask: a second building row is appended
    ASSERT_TRUE(t.locate(QStringLiteral("Version;IsRef"), QVariantList{QStringLiteral("1.0A"), true}));
    t.deleteRecord();
    ASSERT_TRUE(p.calc->SaveValidierung(t, 0, QStringLiteral("1.0A"), yes));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(t.recordCount(), 7);
}

TEST(NwgChain, TheOfficeRunsBothStepsThroughTheChain)
{
    Project p(1);
    p.makeOffice();
    // a building type of the consumption comparison for the renewable-heat step's evaluation
    const std::unique_ptr<wb::shell::MemTable> types = wb::shell::MemTable::create(QStringLiteral("NWGTypTabelle"));
    types->open();
    types->append();
    types->fieldByName(QStringLiteral("ID")).setValue(1);
    types->fieldByName(QStringLiteral("EVKH2")).setValue(100);
    types->fieldByName(QStringLiteral("EVKS2")).setValue(30);
    types->post();
    p.economy.SetNWGTypTabelle(types.get());
    p.setProject({{"Gebaeudetyp", QStringLiteral("1")}, {"GTypAnteil1", 100}});
    p.calc->Settings.Debug = true;
    const auto r = p.calc->CalculateVariant(0, 0);
    ASSERT_TRUE(r.Ok) << r.Error.toStdString() << "\n" << p.log.all().toStdString();
    EXPECT_EQ(r.LastStep, 6);
    for (const char* step : {"Calc 1: ", "Calc 5: ", "Calc 6: "})
        EXPECT_EQ(p.log.count(QString::fromLatin1(step), 0), 1) << step;
    EXPECT_EQ(p.log.count(QStringLiteral("Iteration DIN 18599: "), 0), 1);
    EXPECT_GT(p.result().Qp, 0);
    EXPECT_GT(p.result().VergleichWaerme, 0);
    EXPECT_GE(p.calc->EEWaermeGShare(0), 0.0F);
}

// The office's diagrams over what the kernel calculated: a unit's output is what its one circuit
// takes in, a circuit's demand what its zone needs, the hot-water unit's output its circuit's
// input plus the store's loss; no air handling, no cooling.
TEST(NwgChain, TheOfficesPlantDiagramsFromItsCalculatedBuilding)
{
    Project p(3);
    p.makeOffice();
    const QString error = runSteps(p);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const wb::report::TPlantDiagramSource s = diagramSource(p);
    // the number of a value text ("Qh,d = 1160 kWh/a")
    const auto value = [](const QString& text) { return text.section(u'=', 1).section(u'k', 0, 0).trimmed().toDouble(); };
    const auto fmt = [](double v) { return wb::report::FormatText(QStringLiteral("%.0n"), {v}, false); };

    const auto heating = diagram(s, 3);
    ASSERT_EQ(heating->Columns[0].Bins.size(), 1U);
    ASSERT_EQ(heating->Columns[1].Bins.size(), 1U);
    ASSERT_EQ(heating->Columns[2].Bins.size(), 1U);
    const wb::report::TEntryBin& unit = *heating->Columns[0].Bins[0];
    const wb::report::TEntryBin& circuit = *heating->Columns[1].Bins[0];
    const wb::report::TEntryBin& zone = *heating->Columns[2].Bins[0];
    EXPECT_EQ(zone.ID, 4);
    ASSERT_GT(circuit.LinkValue, 0);
    EXPECT_NEAR(unit.OwnValue, circuit.LinkValue, 1e-3 * circuit.LinkValue);
    EXPECT_EQ(value(circuit.Line1), std::round(zone.LinkValue));
    // the two distributions' losses make up what the circuit takes in beyond the zone's demand
    ASSERT_EQ(circuit.SubEntries.size(), 3U);
    EXPECT_NEAR(value(circuit.SubEntries[1]->Value) + value(circuit.SubEntries[2]->Value) + value(circuit.SubEntries[0]->Value),
                circuit.LinkValue - zone.LinkValue, 2.0);
    EXPECT_EQ(unit.Outputs.at(0).StartLabel, fmt(circuit.LinkValue));
    EXPECT_EQ(circuit.Outputs.at(0).StartLabel, fmt(zone.LinkValue));
    EXPECT_EQ(value(unit.SubEntries.at(0)->Value), value(unit.Line1)); // the one boiler covers it all

    const auto water = diagram(s, 1);
    ASSERT_EQ(water->Columns[0].Bins.size(), 1U);
    ASSERT_EQ(water->Columns[1].Bins.size(), 1U);
    const wb::report::TEntryBin& dhwUnit = *water->Columns[0].Bins[0];
    const wb::report::TEntryBin& dhwCircuit = *water->Columns[1].Bins[0];
    ASSERT_EQ(dhwUnit.SubEntries.size(), 2U);
    EXPECT_EQ(dhwUnit.SubEntries[0]->Label, "Speicherung");
    EXPECT_NEAR(dhwUnit.OwnValue, dhwCircuit.LinkValue + value(dhwUnit.SubEntries[0]->Value), 1.0);
    EXPECT_EQ(water->Columns[2].Bins.size(), 1U);

    EXPECT_TRUE(diagram(s, 2)->Columns[2].Bins.empty());
    EXPECT_TRUE(diagram(s, 4)->Columns[2].Bins.empty());
}

// The office's kernel INI export over what the kernel calculated (its zone given a design
// temperature, which the transfer does not hand over): the zone's generation losses, the
// generators' auxiliary energy and the store's loss are the zone's share of its units' (here all
// of them), month by month as the kernel holds them (the office's boiler gives no efficiency and
// counts loss-free).
TEST(NwgChain, TheOfficesKernelIniExportReadsTheZonesGenerationLosses)
{
    Project p(3);
    p.makeOffice();
    ASSERT_TRUE(runSteps(p).isEmpty());
    KernelBuilding& b = p.building();
    wb::kernel::KernelObject& z = b.object(QStringLiteral("z_4"));
    z.set(QStringLiteral("DesignTemperature"), -12.0F);
    p.rig.real.GetCalculationEngine().Calculate(b);
    wb::project::TPrjTables2& t = *p.model.VariantTables(0);
    const wb::report::TPlantDiagramSource s = diagramSource(p);
    wb::kernel::CurrentKernelObjects current; // the circuits and the store, as the diagrams leave them
    for (int area : {3, 1}) {
        wb::report::TPlantDiagramModel m;
        wb::report::BuildPlantDiagram(m, area, s, current);
    }
    wb::window18599::nwg::TKernelIniInput in;
    in.building = &b;
    in.zones = t.CalcZonenTabelle;
    in.lighting = t.CalcBeleuchtungTabelle;
    in.current = &current;
    wb::util::TIniList ini;
    ini.Clear();
    ASSERT_NO_THROW(wb::window18599::nwg::WriteKernelIni(in, ini));
    // the twelve month values of a section
    const auto months = [&](const char* section) {
        std::vector<double> v;
        const int at = ini.IndexOfSection(QString::fromUtf8(section));
        for (int i = at + 1; at >= 0 && i < ini.Lines.size() && !ini.Lines[i].startsWith(u'['); ++i)
            if (ini.Lines[i].contains(u'='))
                v.push_back(ini.Lines[i].section(u'=', 1).trimmed().replace(u',', u'.').toDouble());
        return v;
    };
    const auto kernelMonths = [](const wb::kernel::KernelSeries& k) {
        std::vector<double> v;
        for (int m = 0; m < 12; ++m)
            v.push_back(std::round(double(k.Month(m)) * 1000) / 1000);
        return v;
    };
    const auto units = [&](const char* kind) {
        double g = 0;
        for (const auto& u : b.list(QString::fromLatin1(kind)))
            for (int use = 0; use < 3; ++use)
                g += u->series(QStringLiteral("UseEnergy"), QStringLiteral("%1/g").arg(use)).Annual();
        return g;
    };
    const auto sum = [](const std::vector<double>& v) {
        double s = 0;
        for (double x : v)
            s += x;
        return s;
    };
    const std::vector<double> qhg = months("Waermeverlust_Erzeuger_Heizung_kWhproMonat_zone1");
    EXPECT_EQ(qhg, kernelMonths(z.series(QStringLiteral("HeatGeneration"), QStringLiteral("Heating/g"))));
    EXPECT_NEAR(sum(qhg), units("HeatingUnit"), 0.01 + 1e-4 * sum(qhg)); // the one zone takes all
    EXPECT_EQ(months("Hilfsenergie_Erzeuger_Heizung_kWhproMonat_zone1"),
              kernelMonths(z.series(QStringLiteral("HeatGeneration"), QStringLiteral("Heating/aux"))));
    const std::vector<double> qws = months("Verluste_Speicherung_Warmwasser_kWhproMonat_zone1");
    EXPECT_EQ(qws, kernelMonths(z.series(QStringLiteral("DHWResults"), QStringLiteral("Storage"))));
    ASSERT_TRUE(current.current(QStringLiteral("DHWStorage")));
    EXPECT_NEAR(sum(qws), current.current(QStringLiteral("DHWStorage"))->series(QStringLiteral("ComponentSeries"), QStringLiteral("HeatLoss")).Annual(),
                0.01 + 1e-4 * sum(qws));
    EXPECT_GT(sum(qws), 1.0);
    EXPECT_EQ(months("Verluste_Erzeuger_Warmwasser_kWhproMonat_zone1"),
              kernelMonths(z.series(QStringLiteral("DHWResults"), QStringLiteral("Generation"))));
    EXPECT_NEAR(sum(months("Verluste_Erzeuger_Warmwasser_kWhproMonat_zone1")), units("DHWUnit"), 0.01 + 1e-4 * std::fabs(units("DHWUnit")));
}

// The office with half its heating by warm air (the radiators, entered at 100 %, keep what the air
// leaves): an air-handling unit feeds the warm-air circuit, its heating coil is fed by a heating
// circuit of the boiler's unit. The ventilation and heating
// diagrams read the unit's heat demand the kernel calculated: what the warm-air circuit asks of it,
// what the coil's circuit takes in, part of what the heating unit delivers.
TEST(NwgChain, TheOfficesAirHandlingUnitInItsPlantDiagrams)
{
    Project p(3);
    p.makeOffice();
    wb::project::TPrjTables2& t = *p.model.VariantTables(0);
    wb::shell::MemTable& rows = *t.EnergieTabelle;
    for (const Values& row : std::vector<Values>{
             {{"ID", 400}, {"Typ", 2}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", QStringLiteral("Zentralgerät")}},
             {{"ID", 410}, {"Typ", 2}, {"Funktion", 1}, {"SubTyp", 1}, {"Bezeichnung", QStringLiteral("Warmluft")}, {"EEH1ID", 400}, {"EEH1D", 100.0}},
             {{"ID", 411}, {"Typ", 2}, {"Funktion", 3}, {"SubTyp", 1}, {"SBNr", 410}, {"Zone", 4}, {"UDeckung", 50}, {"Bezeichnung", QStringLiteral("Zuluft")}},
             {{"ID", 420}, {"Typ", 3}, {"Funktion", 1}, {"SubTyp", 2}, {"Bezeichnung", QStringLiteral("HK RLT")}, {"EEH1ID", 200}, {"EEH1D", 100.0}},
             {{"ID", 421}, {"Typ", 3}, {"Funktion", 3}, {"SubTyp", 8}, {"SBNr", 420}, {"UID", 400}, {"UDeckung", 100}, {"Bezeichnung", QStringLiteral("Heizregister")}},
         })
        appendRow(rows, row);
    const QString error = runSteps(p);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString() << "\n" << p.log.all().toStdString();
    const wb::report::TPlantDiagramSource s = diagramSource(p);
    const auto box = [](const wb::report::TPlantDiagramModel& m, int column, int id) -> const wb::report::TEntryBin* {
        for (const auto& b : m.Columns[std::size_t(column)].Bins)
            if (b->ID == id)
                return b.get();
        return nullptr;
    };
    const auto fmt = [](double v) { return wb::report::FormatText(QStringLiteral("%.0n"), {v}, false); };
    const double qh = p.building().object(QStringLiteral("z_4")).series(QStringLiteral("QhbTotal")).Annual();
    ASSERT_GT(qh, 100);
    const double unitHeat = p.building().object(QStringLiteral("unitAC_400")).single(QStringLiteral("AirHandlingResults"), QStringLiteral("HeatDemand"));
    EXPECT_NEAR(unitHeat, 0.5 * qh, 1e-3 * qh); // the warm air's share, the transfer without losses
    // the radiators' transfer delivers the other half: the zone's heat counted once
    const double radiators = p.building().object(QStringLiteral("emisH1_117")).series(QStringLiteral("ComponentSeries"), QStringLiteral("Delivered")).Annual();
    EXPECT_NEAR(radiators, 0.5 * qh, 1e-3 * qh);

    std::unique_ptr<wb::report::TPlantDiagramModel> air;
    ASSERT_NO_THROW(air = diagram(s, 2));
    const wb::report::TEntryBin* ahu = box(*air, 0, 400);
    ASSERT_TRUE(ahu);
    EXPECT_EQ(ahu->Line1, QStringLiteral("Qh,out* = ") + fmt(unitHeat) + QStringLiteral(" kWh/a"));
    EXPECT_EQ(ahu->Line2, QStringLiteral("Qc,out* = 0 kWh/a"));

    std::unique_ptr<wb::report::TPlantDiagramModel> heating;
    ASSERT_NO_THROW(heating = diagram(s, 3));
    const wb::report::TEntryBin* consumer = box(*heating, 2, 400);
    const wb::report::TEntryBin* coil = box(*heating, 1, 420);
    const wb::report::TEntryBin* unit = box(*heating, 0, 200);
    ASSERT_TRUE(consumer && coil && unit);
    EXPECT_EQ(consumer->Line1, QStringLiteral("Qh,b = ") + fmt(unitHeat) + QStringLiteral(" kWh/a"));
    EXPECT_EQ(coil->Line1, QStringLiteral("Qh,b = ") + fmt(unitHeat) + QStringLiteral(" kWh/a"));
    // the heating unit delivers both circuits' input
    double circuits = 0;
    for (const auto& b : heating->Columns[1].Bins)
        circuits += b->LinkValue;
    EXPECT_NEAR(unit->OwnValue, circuits, 1e-3 * circuits);
}

// Hot water of a zone without a hot-water plant: the zone's demand flag and the kernel's demand come
// from one choice (its own value, else its profile, an empty one the field's "no demand"); with
// demand and no plant the coverage check ends the run, without demand nothing is booked; zone and
// building agree.
TEST(NwgChain, HotWaterOfAZoneWithoutAHotWaterPlant)
{
    const struct {
        const char* what;
        const char* profile; // nullptr: the field empty
        bool plant;          // the office's hot-water rows stay
        bool demand;
    } cases[] = {
        {"office profile, no plant", "dhw01_Office", false, true},
        {"no demand, no plant", "dhw00_NoDemand", false, false},
        {"profile field empty, no plant", nullptr, false, false},
        {"office profile and its plant", "dhw01_Office", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Project p(1);
        p.makeOffice();
        wb::shell::MemTable& z = *p.model.VariantTables(0)->ZonenTabelle;
        z.first();
        z.edit();
        z.fieldByName(QStringLiteral("UseDHWProfile")).setValue(false);
        if (c.profile)
            z.fieldByName(QStringLiteral("DHWProfile")).setValue(QString::fromLatin1(c.profile));
        else
            z.fieldByName(QStringLiteral("DHWProfile")).clear();
        z.post();
        const QString zone = z.fieldByName(QStringLiteral("Bezeichnung")).asString();
        if (!c.plant) {
            wb::shell::MemTable& e = *p.model.VariantTables(0)->EnergieTabelle;
            for (e.first(); !e.eof();)
                if (e.fieldByName(QStringLiteral("Typ")).asInteger() == 1)
                    e.deleteRecord();
                else
                    e.next();
        }
        const QString error = runSteps(p);
        EXPECT_EQ(p.kernel[0].ZDaten.Zonen[0].BedarfTW, c.demand);
        if (c.demand && !c.plant) {
            EXPECT_EQ(error, QStringLiteral("Zone \"") + zone + QStringLiteral("\": Der TW-Bedarf wird nicht zu 100% gedeckt! (Deckung derzeit 0%)"));
            continue;
        }
        ASSERT_TRUE(error.isEmpty()) << error.toStdString() << p.log.all().toStdString();
        const KernelBuilding& b = p.building();
        const double zoneDHW = b.object(QStringLiteral("z_4")).summary(QStringLiteral("UsefulEnergy")).Service(QStringLiteral("DHW")).Annual();
        EXPECT_EQ(zoneDHW > 0, c.demand);
        EXPECT_NEAR(b.summary(QStringLiteral("UsefulEnergy")).Service(QStringLiteral("DHW")).Annual(), zoneDHW, 1e-3 * std::max(zoneDHW, 1.0));
        EXPECT_EQ(b.summary(QStringLiteral("FinalEnergy")).Service(QStringLiteral("DHW")).Annual() > 0, c.demand);
    }
}
