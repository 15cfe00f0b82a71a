// Forms 10 and 41 of the non-residential driver over the office the kernel calculated: the zone
// sections and their conditions, the printed numbers against the kernel's results, form 41's
// header, plant walk and summary, and layout cases on edited kernel results.
#include "report/drivers/DriverFrame.h"

#include "kernel18599/coupling/KernelVariants.h"
#include "kernel18599/support/KernelBuilder.h"
#include "report/drivers/ZoneReportNWG.h"
#include "project/economy/TProjectEconomy.h"
#include "report/engine/FakeProject.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/support/OfficeReport.h"
#include "report/support/ReportReader.h"
#include "shell/base/Exceptions.h"
#include "shell/base/ResourcePaths.h"
#include "shell/richtext/PdfExport.h"
#include "shell/richtext/RtfReader.h"
#include "support/TempDir.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace wb::report;
using namespace wb::report::drivers;
using wb::kernel::KernelObject;
using wbtest::report::BodyText;
using wbtest::report::Cell;
using wbtest::report::Table;
using wbtest::report::Office;
using wbtest::report::completeKernelValues;

namespace {

// Expected whole numbers go through the report's own formatter, so rounding and separators match
// the printed cell and the strings can be compared directly.
QString n0(double v)
{
    return FormatText("%.0n", {v}, false);
}

// The lines between a zone's title and the next zone's (or the end).
QStringList zoneLines(const QStringList& out, const QString& zone)
{
    // The title must match as a whole line. For the last zone the range runs to the end of the
    // text, so in form 41 it can take in what follows the zones.
    const int from = int(out.indexOf("Zone: " + zone));
    // An unknown zone gives an empty list, for which a check that a line is absent would pass. The
    // first test therefore asserts that both lists have content.
    if (from < 0)
        return {};
    int to = from + 1;
    while (to < out.size() && !out.at(to).startsWith("Zone: "))
        ++to;
    return out.mid(from, to - from);
}

} // namespace

// The office is heated, cooled, ventilated and lit, the store is neither heated nor cooled. The
// same lines and tables are looked for in both, once as present and once as absent.
TEST(ZoneReportNWG, BuildingFormWritesEverySectionOfTheConditionedZoneAndTheShortReportOfTheOther)
{
    Office f;
    const QStringList out = f.run(10);
    const QStringList office = zoneLines(out, "Büro"), store = zoneLines(out, "Lager");
    ASSERT_FALSE(office.isEmpty()) << out.join('\n').toStdString();
    ASSERT_FALSE(store.isEmpty());
    for (const char* line : {"- diese Zone ist beheizt", "- diese Zone ist gekühlt", "- diese Zone ist mechanisch belüftet",
                             "- diese Zone hat einen Warmwasserbedarf", "- diese Zone hat Energiebedarf für Beleuchtung",
                             "- Korrekturfaktor fließendes Grundwasser Gw (DIN 13370 Anhang H): 1,00", "Berechnungen Heizung:",
                             "Berechnungen Kühlung:", "Berechnungen Lüftung:", "Berechnungen Warmwasser:",
                             "Berechnungen Beleuchtungsbereiche:", "Zusammenfassung nach Prozessbereichen:",
                             "Zusammenfassung der Transmissionwärmetransferkoeffizienten:"})
        EXPECT_TRUE(office.contains(line)) << line;
    // a floor at depth 0 gives no depth line in form 10; the window share from wall and windows
    EXPECT_TRUE(office.filter("Tiefe der Kellerbodenplatte").isEmpty());
    EXPECT_TRUE(office.contains("- Wandfläche der Zone: 86,0 m²")) << office.join('\n').toStdString();
    EXPECT_TRUE(office.contains("- Fensterfläche der Zone: 34,0 m²"));
    // 34 / (86 + 34) = 28.3 %, from the two areas printed just above.
    EXPECT_TRUE(office.contains("- Fensterflächenanteil der Zone: 28,3 %"));
    // neither heated nor cooled: one description line, no balances, ventilation or hot water
    EXPECT_TRUE(store.contains("Zone ist nicht beheizt und nicht gekühlt."));
    for (const char* line : {"Berechnungen Heizung:", "Berechnungen Kühlung:", "Berechnungen Lüftung:", "Berechnungen Warmwasser:",
                             "- diese Zone ist beheizt"})
        EXPECT_FALSE(store.contains(line)) << line;
    // The summary by process does not depend on conditioning, so the store has it too.
    EXPECT_TRUE(store.contains("Zusammenfassung nach Prozessbereichen:"));
    // The last number is the zone's ID, 6 for the store and 5 for the office. The table for
    // unconditioned zones must exist for the first only, and the heating sinks not for the store.
    EXPECT_TRUE(f.table("ZBUCT0_7_6"));
    EXPECT_FALSE(f.table("ZBUCT0_7_5"));
    EXPECT_FALSE(f.table("ZBCTH0aH_7_6"));
    // the element tables carry the kernel zone's identifier, the zone's other tables its ID
    for (const char* name : {"ZBBT1_7_Büro", "ZBBT1a_7_Büro", "ZBBT2_7_Büro", "ZBBT1b_7_Büro", "ZBBT1c_7_Büro", "ZBCTH0aH_7_5", "ZBCTH3H_7_5",
                             "ZBCTC0C_7_5", "ZBCTC3C_7_5", "ZBBLT0_7_5", "ZBBLT1_7_5", "EPBT0_7_5", "EPBT0_7_6", "ZBBT1_7_Lager"})
        EXPECT_TRUE(f.table(name)) << name;
}

// The office's values come from a calculation, so the expected figures are formed from the
// kernel's results at run time instead of being written down here.
TEST(ZoneReportNWG, PrintedNumbersAreTheKernelsResults)
{
    Office f;
    f.run(10);
    const KernelObject& z = f.zone("z_5");
    // the usage days' balance: row 17 of column 7 is Σ Q_h,b · d_N of the unrounded monthly products
    float qh = 0;
    // Adds up in float because the text is compared exactly; a sum in another precision could tip
    // the last printed digit.
    for (int m = 0; m < 12; ++m)
        qh += z.series("Qhb", "Usage").Month(m) * z.series("Days", "Usage").Month(m);
    QTextTable* balance = f.table("ZBCTH2H_7_5");
    ASSERT_TRUE(balance);
    // Makes sure there is a real balance to compare. Otherwise an empty calculation would pass
    // with "0" against "0".
    EXPECT_GT(qh, 100);
    EXPECT_EQ(Cell(balance, 7, 17), n0(qh));
    EXPECT_EQ(Cell(balance, 6, 5), FormatText("%.3n", {double(z.series("EtaHeating", "Usage").Month(0))}, false));
    // the summary's first row sums to the zone's final energy
    QTextTable* epb = f.table("EPBT0_7_5");
    ASSERT_TRUE(epb);
    const double total = z.summary("FinalEnergy").Total().Annual();
    EXPECT_GT(total, 100);
    EXPECT_NEAR(Cell(epb, 6, 5).remove('.').toDouble(), total, 1.0);
    EXPECT_EQ(Cell(epb, 4, 6), "0"); // ventilation has no final energy outside its auxiliary energy
    // each window's solar gain recomputed from the building's irradiances
    const auto& b = *f.prj.part.kernel[0].Building;
    QTextTable* windows = f.table("ZBBT2_7_Büro");
    ASSERT_TRUE(windows);
    const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    double S = 0;
    // Sums mean irradiance times days. The factor 0.024 below turns W/m² · d into kWh/m²: a steady
    // 100 W/m² would give 36 500 · 0.024 = 876. Both windows use the irradiance of b_1.
    for (int m = 0; m < 12; ++m)
        S += days[m] * b.object("b_1").series("Irradiance").Month(m);
    // The first three rows are the heading; the windows follow in the order f_2, f_3, and row 5 is
    // the total.
    int row = 3;
    for (const char* w : {"f_2", "f_3"}) {
        const KernelObject& o = b.object(w);
        // Area · frame factor · effective g-value, multiplied by the year's irradiation in kWh/m².
        // The values are read per window, so a mix-up of the two rows would show.
        const double qs = S * 0.024 * o.getFloat("Area") * o.getFloat("FrameFactor") * o.single("GEff");
        EXPECT_NEAR(Cell(windows, 7, row).remove('.').toDouble(), qs, 1.0) << w;
        ++row;
    }
    EXPECT_EQ(Cell(windows, 4, 3), "0,70"); // the sun protection's F_C
    EXPECT_EQ(Cell(windows, 4, 4), "");     // none
    EXPECT_EQ(Cell(windows, 0, 5), "Gesamt");
    // the floor after DIN EN ISO 13370 only in its own table, the zone wall under the zone's name
    QTextTable* elements = f.table("ZBBT1_7_Büro");
    QTextTable* ground = f.table("ZBBT1a_7_Büro");
    ASSERT_TRUE(elements && ground);
    // The first row after the heading. The value beside it is the floor's GroundHeatTransfer and
    // not the ordinary heat transfer of an element.
    EXPECT_EQ(Cell(ground, 0, 3), "Bodenplatte");
    EXPECT_EQ(Cell(ground, 4, 3), FormatText("%.2n", {double(b.object("b_5").single("GroundHeatTransfer"))}, false));
    QStringList names;
    // Collects the rows down to the end, so the comparison fails for a missing element, a wrong
    // order and also for a floor that turns up here a second time.
    for (int r = 3; r < elements->rows(); ++r)
        names << Cell(elements, 0, r) + "|" + Cell(elements, 1, r);
    EXPECT_EQ(names, (QStringList{"Außenwand Süd|Außenluft", "   enthaltene Fenster:|", "   Fenster Süd|", "   Fenster Tür|", "Dach|Außenluft",
                                  "Wand zum Lager|Lager", "Gesamt|"}));
}

// The default office has both lighting tables, as the first test checks. With this switch the
// second one, for the time outside use, must disappear.
TEST(ZoneReportNWG, PlantSwitchedOffOutsideTheUseTimeHasOnlyTheUseTimeTable)
{
    Office f(true);
    f.run(10);
    EXPECT_TRUE(f.table("ZBBLT0_7_5"));
    EXPECT_FALSE(f.table("ZBBLT1_7_5"));
}

TEST(ZoneReportNWG, ReferenceFormHeaderShortVentilationPlantAndSummary)
{
    Office f;
    // the auxiliary energies by part, distinct (the reference plant is loss-free)
    auto& ref = *f.prj.part.kernel[0].ReferenceBuilding;
    auto& fe = ref.summary("FinalEnergy");
    // Puts the whole amount into January and zero elsewhere, so the annual sum is exactly v.
    const auto stated = [](wb::kernel::KernelSeries& s, float v) { s.setMonths({v, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}); };
    stated(fe.Part("Heating", 3), 10);
    stated(fe.Part("Cooling", 3), 20);
    stated(fe.Part("DHW", 3), 30);
    stated(fe.Part("Lighting", 3), 40);
    stated(fe.Service("Ventilation"), 50);
    // These four complete the nine parts of the auxiliary energy: 10 + 20 + 30 + 40 + 50 = 150,
    // and 1 + 2 + 3 + 4 = 10 on top, 160 in all. If a single part were left out, the difference
    // would tell which.
    for (const auto& [key, v] : {std::pair{"Wh*", 1.0F}, std::pair{"Wc*", 2.0F}, std::pair{"Wm", 3.0F}, std::pair{"WAKM", 4.0F}})
        ref.setSingle("FinalEnergyPart", v, key);
    // the reference plant's paragraphs find every value they print
    EXPECT_EQ(f.completePlantValues(), QStringList());
    const QStringList out = f.run(41);
    EXPECT_TRUE(out.contains("Berechnungen gemäß EnEV 2014 mit den Normen DIN V 18599 T1-10")) << out.join('\n').toStdString();
    // Two spellings of the label are accepted; the ratio itself has to be 0,67 in both.
    EXPECT_TRUE(out.contains("Verhältnis A/V|De\t0,67 1/m") || out.contains("Verhältnis A/Ve\t0,67 1/m"));
    const QStringList office = zoneLines(out, "Büro");
    EXPECT_TRUE(office.filter("Zusammenfassung der Transmission").isEmpty());
    EXPECT_TRUE(office.filter("Wandfläche").isEmpty());
    // Form 41 prints the depth line even for a depth of 0, where form 10 leaves it out. It must
    // come exactly once.
    EXPECT_TRUE(office.filter("Tiefe der Kellerbodenplatte für DIN 13370 z: 0,00 m").size() == 1);
    EXPECT_FALSE(f.table("ZBBT1b_7_Büro"));
    EXPECT_FALSE(f.table("ZBBLT0_7_5"));
    // The ventilation section is shortened here: the auxiliary energy stays, the maximum air flow
    // is dropped.
    EXPECT_FALSE(office.filter("Hilfsenergiebedarf Lüftung Wv:").isEmpty());
    EXPECT_TRUE(office.filter("Maximaler Luftvolumenstrom").isEmpty());
    // every group title of the plant, also of the empty ones
    for (const char* t : {"Berechnungen Anlage Referenzgebäude:", "Trinkwasser-Bereitung", "Heizung", "Lüftung", "Kühlung",
                          "Zusammenfassung der Ergebnisse des Referenzgebäudes"})
        EXPECT_TRUE(out.contains(t)) << t;
    // the total auxiliary energy is the sum of its nine parts; lighting appears twice
    EXPECT_TRUE(out.contains("Hilfsenergie:\tHilfsenergiebedarf gesamt Wf\t160 kWh/a")) << out.join("\n").toStdString();
    // The stated heating part of 10 and the keyed value "Wh*" of 1 are printed as one sum.
    EXPECT_TRUE(out.contains("\tWh + Wh*\t11 kWh/a"));
    EXPECT_TRUE(out.contains("(Referenzgebäude)\tHilfsenergiebedarf Heizung und Wärme RLT-Anlage"));
    // Read from the kernel because this value is not overwritten above. It has to appear under two
    // labels, as Ql,e and as Ql,f.
    const QString lighting = n0(fe.Service("Lighting").Annual());
    EXPECT_TRUE(out.contains("\tEndenergiebedarf Beleuchtung Ql,e\t" + lighting + " kWh/a"));
    EXPECT_TRUE(out.contains("\tBeleuchtung Ql,f\t" + lighting + " kWh/a"));
    EXPECT_EQ(out.filter(QRegularExpression("^Endenergie:")).size(), 2);
    EXPECT_TRUE(out.contains("\tspezifischer Transmissionswärmeverlust Ref. HT':\t0,300 W/(m²K)"));
    // Accepted with and without the thousands separator.
    EXPECT_TRUE(out.contains("\tCO2-Emission Referenzgebäude:\t4.321 kg/a") || out.contains("\tCO2-Emission Referenzgebäude:\t4321 kg/a"));
    // an envelope area of 0 prints "-" and the heated volume of 0 the ratio "-"
    f.prj.results.A = 0;
    f.prj.results.Ve = 0;
    // A second run on the same office, with only the project's results changed. Both quotients
    // would divide by zero and must print "-" instead.
    const QStringList zero = f.run(41);
    EXPECT_TRUE(zero.contains("\tspezifischer Transmissionswärmeverlust Ref. HT':\t- W/(m²K)"));
    // Leaves the spelling of the label open and fixes only the empty ratio at the end of the line.
    EXPECT_FALSE(zero.filter(QRegularExpression("^Verhältnis A/V.*\t- 1/m$")).isEmpty());
}

TEST(ZoneReportNWG, BalanceLayoutFromTheKernelsDailyValues)
{
    Office f;
    KernelObject& z = f.zone("z_5");
    // 20 usage days in January and 10 kWh/d of transmission sink; 250 usage days in the year
    std::array<float, 12> days{20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 30};
    // Eleven months of 20 days and December with 30 make 11 · 20 + 30 = 250, the number expected
    // in the balance's title.
    z.series("Days", "Usage").setMonths(days);
    // Changes January alone: 10 kWh/d · 20 days = 200 in row 5 of the sink table.
    z.series("QTSink", "Usage").setMonth(0, 10);
    // December without non-usage days
    z.series("Days", "NonUsage").setMonth(11, 0);
    f.run(10);
    QTextTable* sinks = f.table("ZBCTH0aH_7_5");
    QTextTable* usage = f.table("ZBCTH2H_7_5");
    QTextTable* coolNon = f.table("ZBCTC3C_7_5");
    ASSERT_TRUE(sinks && usage && coolNon);
    EXPECT_EQ(Cell(sinks, 1, 5), "200");
    EXPECT_EQ(Cell(sinks, 0, 0), "Wärmesenken Heizung in der Nutzungszeit");
    EXPECT_EQ(Cell(usage, 0, 0), "Wärmebilanz Heizung für die Nutzungszeit (250,0 Tage)");
    // A month without such days prints 0 and not "-", since the series can still be read. Row 16
    // is December.
    EXPECT_EQ(Cell(coolNon, 6, 16), "0");
    EXPECT_EQ(Cell(coolNon, 2, 16), "0");
    // the unconditioned zone's pair that cannot be read shows "-", the other pair stays
    f.zone("z_6").series("Qsink", "NonUsage").reset();
    // The report is written again, as the tables from the first run still show the values before
    // the reset.
    f.run(10);
    QTextTable* unc = f.table("ZBUCT0_7_6");
    ASSERT_TRUE(unc);
    const KernelObject& store = f.zone("z_6");
    // First and last month stand for the column; row 5 is January and row 16 December.
    for (int m : {0, 11}) {
        const float sink = store.series("Qsink", "Usage").Month(m) * store.series("Days", "Usage").Month(m);
        EXPECT_EQ(Cell(unc, 1, 5 + m), FormatText("%.1n", {double(sink)}, false));
        // Only the sink was reset, but its partner in column 4 is blanked with it, while column 1
        // for the usage days keeps its number.
        EXPECT_EQ(Cell(unc, 3, 5 + m), "-");
        EXPECT_EQ(Cell(unc, 4, 5 + m), "-");
    }
}

// Calls the plant writer directly on a hand-made building, without zones or a calculation. This
// allows plant combinations to be put together freely.
TEST(ZoneReportNWG, ReferencePlantWalkOfVentilationAndCooling)
{
    // The directory, the project and the environment are declared before the form and are
    // therefore destroyed after it, which matters because the form keeps working with the
    // project's address.
    wbtest::TempDir dir;
    wbtest::FakeProject prj;
    TAusgabeEnv env;
    env.TempDir = dir.path() + "/";
    env.ResourceDir = wb::resourceDir();
    TfrmAusgabe frm(0, &prj, QString(), "B_", 0, 0, env);
    frm.OpenDocument(frm.OutputName());
    wb::kernel::testing::KernelBuilder kb;
    // The third argument is the parent: emissions hang below their circuit and the chiller below
    // its unit. Types stand on their own and are linked afterwards. Objects and types have
    // different names, so the text shows which of the two was printed.
    kb.object("AirHeatingEmissionType", "emistypeACH_3", {}, "Warmluftübergabe Typ")
        .object("AirHeatingCircuitNonRes", "circACH_1", {}, "Warmluftkreis")
        .object("AirHeatingEmission", "emisACH_2", "circACH_1", "Warmluftauslass")
        .object("AirCoolingEmissionType", "emistypeACC_6", {}, "Kaltluftübergabe Typ")
        .object("AirCoolingCircuit", "circACC_4", {}, "Kaltluftkreis")
        .object("AirCoolingEmission", "emisACC_5", "circACC_4", "Kaltluftauslass")
        .object("AirHandlingUnitNonRes", "unitAC_7", {}, "Zentralgerät")
        .object("CoolingCircuit", "circC_8", {}, "Kühlkreis")
        .object("CoolingEmission", "emisC_9", "circC_8", "Kühldecke")
        .object("ChillerType1", "cgen1Type_11", {}, "Kältemaschine Typ")
        .object("CoolingUnit", "unitC_10", {}, "Kälteerzeugung")
        .object("Chiller1", "cgen1_11", "unitC_10", "Kältemaschine");
    auto& b = kb.building();
    b.object("emisACH_2").assignType("emistypeACH_3");
    b.object("emisACC_5").assignType("emistypeACC_6");
    b.object("cgen1_11").assignType("cgen1Type_11");
    b.object("cgen1_11").set("Carrier", "id_Electrical");
    // Stored under the carrier's identifier, the same one the chiller names as its Carrier.
    b.setSingle("PrimaryFactor", 1.8F, "id_Electrical");
    // Three different efficiencies, 0.85, 0.8 and 0.9, let the printed line show which emission it
    // came from. The two air systems hold theirs in the type, the cooling ceiling in the object
    // itself.
    b.object("emistypeACH_3").setSingle("Value", 0.85F, "EtaCe");
    b.object("emistypeACC_6").setSingle("Value", 0.8F, "EtaCe");
    b.object("emisC_9").setSingle("Value", 0.9F, "EtaCe");
    for (const char* e : {"emisACH_2", "emisACC_5", "emisC_9"})
        b.object(e).setSingle("Value", 0.05F, "FanFactor");
    // The callback opens the document anew before it writes, so a repeated attempt starts over
    // instead of adding to the text of the one before.
    completeKernelValues(b, [&] {
        frm.OpenDocument(frm.OutputName());
        WriteReferencePlantNWG(frm, b);
    });
    QStringList out = BodyText(frm.TextMemo).split(QLatin1Char('\n'));
    out.removeAll(QString());
    // Position of a complete line, or -1 if it does not occur. The comparisons below use these
    // positions to check the order of the sections.
    const auto at = [&](const char* line) { return int(out.indexOf(QString::fromUtf8(line))); };
    // the group titles in order, also of the empty lists
    ASSERT_EQ(out.mid(0, 3), (QStringList{"Berechnungen Anlage Referenzgebäude:", "Trinkwasser-Bereitung", "Heizung"}));
    const int vent = at("Lüftung"), cool = at("Kühlung");
    // Above 2 means after the three opening lines; a title that was not found, at -1, fails as
    // well.
    ASSERT_GT(vent, 2);
    ASSERT_GT(cool, vent);
    // a warm-air emission under its transfer's name, a cold-air emission under its own
    const int warm = at("Warmluftübergabe Typ");
    ASSERT_GT(warm, at("Warmluftkreis"));
    EXPECT_EQ(out.mid(warm + 1, 2), (QStringList{"Nutzungsgrad Übergabe Wärme an den Raum - Luftführung Heizen ηvh,ce:\t0,85",
                                                   "Faktor für spez. Energiebedarf der Übergabe (Ventilatoren) fc,ce,aux:\t0,050 kWh/kWh"}));
    // The emission's own name must not occur, since its paragraph is headed by the name of its
    // type.
    EXPECT_EQ(at("Warmluftauslass"), -1);
    const int cold = at("Kaltluftauslass");
    ASSERT_GT(cold, at("Kaltluftkreis"));
    // The value 0.8 comes from the assigned type although the heading is the emission's own name.
    EXPECT_EQ(out.at(cold + 1), "Nutzungsgrad Übergabe Kälte an den Raum - Luftführung Kühlen ηvh,ce:\t0,80");
    // An air handling unit has no figures of its own here and gets the fixed remark instead, still
    // within the ventilation group.
    EXPECT_EQ(out.mid(at("Zentralgerät"), 2), (QStringList{"Zentralgerät", "(keine weitere Berechnungen)"}));
    EXPECT_LT(at("Zentralgerät"), cool);
    const int ceiling = at("Kühldecke");
    ASSERT_GT(ceiling, at("Kühlkreis"));
    EXPECT_EQ(out.at(ceiling + 1), "Nutzungsgrad Übergabe Kälte an den Raum ηz,ce:\t0,90");
    EXPECT_GT(at("Kältemaschine"), at("Kälteerzeugung"));
}

// Follows one balance figure from the kernel through the saved RTF into the PDF, so a loss at
// either step is noticed.
TEST(ZoneReportNWG, SavedRtfAndPdfReadBackWithTheKernelsNumbers)
{
    Office f;
    f.run(10);
    const KernelObject& z = f.zone("z_5");
    float qh = 0;
    for (int m = 0; m < 12; ++m)
        qh += z.series("Qhb", "Usage").Month(m) * z.series("Days", "Usage").Month(m);
    // The name is passed without an extension. The file actually written is taken from FSavedFile
    // below.
    f.frm->SaveDocument(f.dir.path() + "/zonen");
    wbtest::report::RichDocument back;
    ASSERT_TRUE(wb::shell::richtext::RtfReader().readFile(f.frm->FSavedFile, back));
    // the named tables and their cells survive the file
    EXPECT_EQ(Cell(Table(back, "ZBCTH2H_7_5"), 7, 17), n0(qh));
    // Compared with the document still in memory, so any difference comes from saving or reading
    // and not from the calculation.
    EXPECT_EQ(Cell(Table(back, "EPBT0_7_5"), 6, 5), Cell(f.table("EPBT0_7_5"), 6, 5));
    EXPECT_EQ(Cell(Table(back, "ZBBT2_7_Büro"), 7, 5), Cell(f.table("ZBBT2_7_Büro"), 7, 5));
    const QString pdf = f.dir.path() + "/zonen.pdf";
    QString error;
    // Exports the document that was read back, not the live one; the PDF therefore depends on the
    // RTF round trip as well.
    ASSERT_TRUE(wb::shell::richtext::exportPdf(back, pdf, {}, {}, &error)) << error.toStdString();
    const QString text = wbtest::report::PdfText(pdf);
    // No text means the PDF cannot be examined here. The test is then skipped, but the RTF checks
    // above have already run.
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    for (const char* s : {"Berechnungen der einzelnen Zonen", "Zone: Büro", "Zone: Lager", "Berechnungen Heizung:",
                          "Zusammenfassung nach Prozessbereichen:", "Wärmebilanz Heizung für die Nutzungszeit"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
    // The same figure as in the annual row of the heating balance, found as text anywhere in the
    // PDF.
    EXPECT_TRUE(text.contains(n0(qh)));
}
