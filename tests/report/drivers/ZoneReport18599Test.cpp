// The zone calculations of the residential DIN V 18599 driver (building and reference building)
// over the kernel builder: the zone loop and its conditions, the transmission tables with their
// totals and boundary texts, the solar-gain product, the heating and cooling balances, the
// reference form's header and geometry, and the zone end by the page setting.
#include "report/drivers/DriverFrame.h"
#include "report/drivers/Zones18599.h"

#include "kernel18599/coupling/KernelVariants.h"
#include "kernel18599/support/KernelBuilder.h"
#include "project/economy/TProjectEconomy.h"
#include "report/engine/FakeProject.h"
#include "report/support/FormsFixture.h"
#include "report/support/FormsProject.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/support/ReportReader.h"
#include "shell/base/Exceptions.h"
#include "shell/base/ResourcePaths.h"
#include "support/TempDir.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace wb::report;
using namespace wb::report::drivers;
using wb::kernel::KernelBuilding;
using wb::kernel::KernelObject;
using wb::kernel::testing::KernelBuilder;
using wbtest::report::BodyText;
using wbtest::report::Cell;
using wbtest::report::Table;

namespace {

// Sums to 365. As the Days series it turns a daily value of 1 into the month's length: 31 in
// January, 28 in February, 365 over the year.
constexpr std::array<float, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

std::array<float, 12> all(float v)
{
    std::array<float, 12> m{};
    m.fill(v);
    return m;
}

// Lets a test choose the air volume method after construction, because the driver asks through the
// virtual call. With 1 the air volume prints as 0.76 · Ve, with 3 as the separately determined
// value.
class Part18599 : public wbtest::report::KernelPart {
public:
    int airMethod = 1;
    int AirVolumeMethod() const override { return airMethod; }
};

// Hands out its members directly, so a test can change mode, results or the project row up to the
// moment it runs the form.
class HouseProject : public wbtest::report::FormsProject<3, Part18599> {
public:
    // The calculation mode also exists as the field Modus of the project table. The two are
    // independent here, so a test that needs a consistent mode has to set both.
    int mode = 1;
    wb::project::TVarErgebnis results;
    int CalcMode() const override { return mode; }
    wb::shell::MemTable* ProjektTabelle() override { return p.m.Tables().ProjektTabelle; }
    // Ignores the index: whichever result set is asked for, the same one comes back.
    const wb::project::TVarErgebnis* CommonResults(int) const override { return &results; }
};

// Every usage-day balance role of a zone at 1 per day, 365 usage days, no non-usage days.
void balance(KernelObject& z)
{
    const wb::kernel::KernelSchema& s = z.building().schema();
    // Takes the roles from the kernel's schema instead of a list of names, so a usage-day series
    // added to the schema gets its value of 1 without a change here.
    for (const wb::kernel::ResultDef& r : s.requireKind(QStringLiteral("Zone")).results)
        if (r.qualifier == wb::kernel::Qualifier::DayType && r.type == wb::kernel::ResultType::Series)
            z.series(r.role, QStringLiteral("Usage")).setMonths(all(1));
    // Written after the loop so that the month lengths stand, whatever the loop has put into this
    // series.
    z.series(QStringLiteral("Days"), QStringLiteral("Usage")).setMonths(kDays);
}

// Result sets of a building: every service and its parts 1..3 at 100 a month.
void resultSets(KernelBuilding& b)
{
    for (const char* set : {"PrimaryEnergy", "FinalEnergy", "UsefulEnergy"}) {
        wb::kernel::KernelEnergySummary& sum = b.summary(QString::fromLatin1(set));
        // The total is a stated 100 like its services, not their sum, so these sets suit tests of
        // the layout and not of the arithmetic.
        sum.Total().setMonths(all(100));
        for (const char* service : {"Heating", "DHW", "Cooling", "Ventilation"}) {
            sum.Service(QString::fromLatin1(service)).setMonths(all(100));
            for (int n = 1; n <= 3; ++n)
                sum.Part(QString::fromLatin1(service), n).setMonths(all(100));
        }
    }
}

// A house of two zones behind the four boundary rows (the run's views sort by name): "Keller",
// neither heated nor cooled, and "Wohnen", heated and mechanically ventilated, with an outside
// wall holding two windows, a ground floor and a wall to the cellar.
struct House : wbtest::report::FormsFixture<HouseProject> {
    House()
    {
        auto* t = prj.p.m.VariantTables(0);
        t->ZonenTabelle->emptyTable();
        // The names begin with "Außen" and so sort ahead of "Keller" and "Wohnen". The IDs 1 to 4
        // have no kernel zone behind them.
        for (int id = 1; id <= 4; ++id)
            wbtest::addRow(*t->ZonenTabelle, {{"ID", id}, {"Bezeichnung", QString("Außen %1").arg(id)}});
        // The ID ties a row to its kernel zone: 6 to z_6, 5 to z_5. By name the cellar comes
        // before the living zone, by ID it would come after it, so the tests notice the sort
        // order.
        wbtest::addRow(*t->ZonenTabelle, {{"ID", 6}, {"Bezeichnung", "Keller"}});
        wbtest::addRow(*t->ZonenTabelle, {{"ID", 5}, {"Bezeichnung", "Wohnen"}});
        // The building stays in kb until the first run, which leaves a test time to edit it there.
        build(kb);
        if (prj.ProjektTabelle()->isEmpty())
            wbtest::addRow(*prj.ProjektTabelle(), {{"Projektbezeichnung", "Haus"}});
    }
    // Static because the reference building is made by the same steps in a second builder. The two
    // are equal but separate: an edit to one does not reach the other.
    static void build(KernelBuilder& kb)
    {
        kb.zone(5, "Wohnen").zone(6, "Keller");
        KernelBuilding& b = kb.building();
        KernelObject& living = b.object("z_5");
        living.set("MechanicalAirFlow", 60.0F);
        // Has to come before the individual series below, since it would set them back to 1.
        balance(living);
        // Replaces the 1 a day from balance(): 2 · 31 = 62 in January and 2 · 365 = 730 over the
        // year.
        living.series("Qhb", "Usage").setMonths(all(2));
        // The annual value is given on its own, as the twelve daily values add up to 144 and not
        // to 4380. The report divides by 24: 4380 / 24 = 182.5.
        living.series("HeatingHours", "Usage").set(4380, all(12)); // 12 h a day: 182.5 d/a
        living.series("DHWResults", "Demand").setMonths(all(100));
        // With the window area of 3 below, the window share is 3 / (30 + 3) = 9.1 %. These are
        // values of the zone itself, not sums over the elements further down.
        living.setSingle("WallArea", 30);
        living.setSingle("WindowArea", 3);
        // 12 · 10 = 120 kWh/a, the figure expected for the ventilation's auxiliary energy.
        living.summary("FinalEnergy").Service("Ventilation").setMonths(all(10));
        KernelObject& cellar = b.object("z_6");
        // Only the heating is switched off explicitly. Together with the missing cooling this
        // makes the zone an unconditioned one for the report.
        cellar.set("Heated", false);
        balance(cellar);
        cellar.series("Qsink", "Usage").setMonths(all(3));
        // The same demand as in the living zone, on purpose in a zone without heating and cooling:
        // its report must still show no hot water line or section.
        cellar.series("DHWResults", "Demand").setMonths(all(100));
        // the outside wall: I 100 W/m² all year; window 1: A_w 2, F_F 0.7, g_eff 0.5 → 613 kWh/a
        kb.object("Component", "b_1", "z_5", "Außenwand Süd");
        kb.set("b_1", "Area", 40.0F).set("b_1", "U", 0.25F).set("b_1", "BoundaryKind", 0);
        kb.single("b_1", "HeatTransfer", 12).series("b_1", "Irradiance", all(100));
        // The boundary is described twice, by BoundaryKind and by FxKind, and the boundary texts
        // depend on both. Kind 0 with 1 reads "Außenluft" in the element table.
        b.object("b_1").setInt("FxKind", 1);
        kb.object("Window", "f_1", "b_1", "Fenster 1");
        // The derived columns of the window table follow from these: glazed area 2 · 0.7 = 1.40
        // and g-value with sun protection 0.6 · 0.5 = 0.30.
        kb.set("f_1", "Area", 2.0F).set("f_1", "U", 1.1F).set("f_1", "g", 0.6F).set("f_1", "FrameFactor", 0.7F).set("f_1", "Fc", 0.5F);
        kb.single("f_1", "GEff", 0.5F);
        kb.object("Window", "f_2", "b_1", "Fenster 2");
        // Two windows of 0.5 m² each, so the tables show 0.5 · 2 = 1.00 m². There is no Fc, which
        // leaves the sun protection's cell empty.
        kb.set("f_2", "Area", 0.5F).set("f_2", "Count", 2).set("f_2", "U", 1.3F).set("f_2", "FrameFactor", 0.8F);
        kb.single("f_2", "GEff", 0.4F);
        kb.object("Component", "b_2", "z_5", "Bodenplatte");
        // The factor 0.6 scales the heat transfer of 15 below, so the table shows 15 · 0.6 = 9.00
        // and not 15.
        kb.set("b_2", "Area", 50.0F).set("b_2", "U", 0.3F).set("b_2", "BoundaryKind", 1).set("b_2", "Fx", 0.6F);
        kb.single("b_2", "HeatTransfer", 15).series("b_2", "Irradiance", all(0));
        b.object("b_2").setInt("FxKind", 3);
        // to the cellar zone, H at the threshold: no H column
        kb.object("Component", "b_3", "z_5", "Wand zum Keller");
        kb.set("b_3", "Area", 10.0F).set("b_3", "U", 0.5F).set("b_3", "BoundaryKind", 3).set("b_3", "BoundaryZone", "z_6");
        kb.single("b_3", "HeatTransfer", 0.001F).series("b_3", "Irradiance", all(0));
        b.object("b_3").setInt("FxKind", 4);
    }
    QStringList run(int form)
    {
        // The first run moves the building out of kb, and later edits have to go to
        // prj.part.kernel. If a test has already put in a building, this whole step is skipped,
        // and the test must supply the reference building as well.
        if (!prj.part.kernel[0].Building) {
            prj.part.kernel[0].Building = kb.take();
            // Built afresh rather than copied, so a test's edits to kb do not show up in the
            // reference building.
            KernelBuilder ref;
            build(ref);
            prj.part.kernel[0].ReferenceBuilding = ref.take();
        }
        newReport();
        RunDriverBlock(*frm, TDriver::WG, QString::number(form), 0, 0, 5);
        QStringList out = BodyText(frm->TextMemo).split(QLatin1Char('\n'));
        // Without the empty lines, neighbouring paragraphs are neighbours in the list, which the
        // tests rely on when they read a line by its distance from a title.
        out.removeAll(QString());
        return out;
    }
    QTextTable* table(const char* name) const { return Table(frm->TextMemo, QString::fromUtf8(name)); }
};

// The lines from the first that starts with from up to the one that starts with to.
QStringList between(const QStringList& out, const QString& from, const QString& to)
{
    // The first line is found by comparing the whole text, so from must be the complete title. The
    // end is found by its beginning only.
    const qsizetype a = out.indexOf(from);
    // A missing title gives an empty list. Expectations that something is absent hold for it too,
    // so a test also needs one that asks for a line to be present.
    if (a < 0)
        return {};
    qsizetype b = a + 1;
    // If no line begins with to, the range runs to the end of the text. The tests pass "\x01" for
    // this when they want the last zone.
    while (b < out.size() && !out[b].startsWith(to))
        ++b;
    return out.mid(a, b - a);
}

} // namespace

// Form 10 on the unedited house. Six zone rows lead to two zone sections, because the four
// boundary rows get none.
TEST(ZoneReport18599, ZonesByTheirConditions)
{
    House h;
    const QStringList out = h.run(10);
    ASSERT_EQ(out.filter(QRegularExpression("^Zone: ")).size(), 2) << out.join('|').toStdString();
    // the unconditioned cellar: the one description line, its tables, then directly the zone end
    const QStringList cellar = between(out, "Zone: Keller", "Zone: ");
    EXPECT_EQ(cellar.value(1), "Zone ist nicht beheizt.");
    // The description lines of a conditioned zone begin with "- ". The cellar has a hot water
    // demand in the kernel and must not mention it.
    EXPECT_TRUE(cellar.filter(QRegularExpression("^- ")).isEmpty());
    EXPECT_TRUE(cellar.filter("Berechnungen").isEmpty()) << cellar.join('|').toStdString();
    ASSERT_NE(h.table("ZBUCT0_5_6"), nullptr);
    EXPECT_EQ(Cell(h.table("ZBUCT0_5_6"), 1, 5), "93,0"); // 3 a day in January
    // The fixture fills the usage days only, so the column for the other days has nothing to show.
    // Row 5 is January, which makes 16 December.
    EXPECT_EQ(Cell(h.table("ZBUCT0_5_6"), 3, 16), "-");
    // the heated zone: its description in order, then the sections
    const QStringList living = between(out, "Zone: Wohnen", "\x01");
    const QStringList expected{"- diese Zone ist beheizt", "- diese Zone ist mechanisch belüftet", "- diese Zone hat einen Warmwasserbedarf",
                               "- Wandfläche der Zone: 30,0 m²", "- Fensterfläche der Zone: 3,0 m²",
                               "- Fensterflächenanteil der Zone: 9,1 %", "- Dauer der Beheizung in der Nutzungszeit: 182,5 d/a"};
    // Compares a slice without the title, so the order of the lines counts as well as their text.
    // An additional line in between would fail here.
    EXPECT_EQ(living.mid(1, 7), expected);
    EXPECT_FALSE(living.filter("Berechnungen Heizung:").isEmpty());
    EXPECT_TRUE(living.filter("Berechnungen Kühlung:").isEmpty());
    EXPECT_TRUE(living.contains("Hilfsenergiebedarf Lüftung Wv:\t120 kWh/a")) << living.join('|').toStdString();
    EXPECT_TRUE(living.contains("Wärmebedarf Warmwasser Qw:\t1200 kWh/a"));
    // The counterpart to the cellar's table above: a conditioned zone must not get the table for
    // unconditioned ones.
    EXPECT_EQ(h.table("ZBUCT0_5_5"), nullptr);
}

TEST(ZoneReport18599, TransmissionTablesTotalsAndWindows)
{
    House h;
    h.run(10);
    QTextTable* t1 = h.table("ZBBT1_5_Wohnen");
    ASSERT_NE(t1, nullptr);
    // element, the windows' line and two windows, the floor, the wall to the cellar, the total
    const struct {
        int row;
        QString c0, c1, c2, c5;
    } rows[] = {
        {3, "Außenwand Süd", "Außenluft", "40,00", "12,00"},
        {4, "   enthaltene Fenster:", "", "", ""},
        {5, "   Fenster 1", "", "2,00", ""},
        {6, "   Fenster 2", "", "1,00", ""},
        {7, "Bodenplatte", "Erdreich", "50,00", "9,00"},
        {8, "Wand zum Keller", "Keller", "10,00", ""},
        {9, "Gesamt", "", "103,00", "21,00"},
    };
    // Rows 0 to 2 are the heading. The areas add up to 40 + 2 + 1 + 50 + 10 = 103, so the windows
    // count beside their wall and not within it. The heat transfer adds up to 12 + 9 = 21, with
    // the floor already scaled by its factor of 0.6.
    for (const auto& r : rows) {
        EXPECT_EQ(Cell(t1, 0, r.row), r.c0) << r.row;
        EXPECT_EQ(Cell(t1, 1, r.row), r.c1) << r.row;
        EXPECT_EQ(Cell(t1, 2, r.row), r.c2) << r.row;
        EXPECT_EQ(Cell(t1, 5, r.row), r.c5) << r.row;
    }
    EXPECT_EQ(Cell(t1, 3, 6), "1,300");
    // the windows with their solar gains; the sun protection's g-value only for window 1
    QTextTable* t2 = h.table("ZBBT2_5_Wohnen");
    ASSERT_NE(t2, nullptr);
    // 100 W/m² over 365 days gives 36 500, times 0.024 is 876 kWh/m². With 2 m² · 0.7 · 0.5 this
    // becomes 613.2.
    EXPECT_EQ(Cell(t2, 7, 3), "613");
    EXPECT_EQ(Cell(t2, 2, 3), "1,40");
    EXPECT_EQ(Cell(t2, 4, 3), "0,30");
    EXPECT_EQ(Cell(t2, 4, 4), "");
    EXPECT_EQ(Cell(t2, 7, 4), "280"); // 0.024 · 36 500 · 1 · 0.8 · 0.4
    EXPECT_EQ(Cell(t2, 0, 5), "Gesamt");
    // The sum is 893.52 before rounding. Adding the printed 613 and 280 would give 893, so this
    // line also shows that the total is formed from unrounded gains.
    EXPECT_EQ(Cell(t2, 7, 5), "894"); // 613.2 + 280.32
    // the cellar without elements: both tables hold their total row only, at zero
    EXPECT_EQ(Cell(h.table("ZBBT1_5_Keller"), 0, 3), "Gesamt");
    EXPECT_EQ(Cell(h.table("ZBBT2_5_Keller"), 7, 3), "0");
}

// The same element can be named differently in different tables. The cases go through the
// combinations of kernel kind, factor kind and neighbouring zone, and ask for the three variants
// of the text.
TEST(ZoneReport18599, BoundaryTextsByTable)
{
    KernelBuilder kb;
    // Zone 7 is there to lend its name: an element that borders on z_7 is expected to read
    // "Treppenhaus".
    kb.zone(5, "Wohnen").zone(7, "Treppenhaus");
    struct Case {
        int kernelKind; // 0 outside, 1 ground, 2 unheated, 3 zone
        // Decides the text where it disagrees with the kernel kind. For kinds 0 and 2, variant A
        // stays with "Außenluft", while B and C say "Unbeheizt (extern)".
        int fxKind;
        // Empty for an element without a neighbouring zone. An unheated neighbour is named in
        // variants B and C only, a neighbour of kind 3 in A too.
        const char* adjacent;
        const char* a;
        const char* b;
        const char* c;
    } cases[] = {
        {0, 1, "", "Außenluft", "Außenluft", "Außenluft"},
        {0, 2, "", "Außenluft", "Unbeheizt (extern)", "Unbeheizt (extern)"},
        {1, 3, "", "Erdreich", "Erdreich", "Erdreich"},
        {2, 2, "", "Unbeheizt (extern)", "Unbeheizt (extern)", "Unbeheizt (extern)"},
        {2, 2, "z_7", "Unbeheizt (extern)", "Treppenhaus", "Treppenhaus"},
        {3, 4, "z_7", "Treppenhaus", "Treppenhaus", "Treppenhaus"},
        {3, 4, "", "Beheizt (extern)", "Beheizt (extern)", "Beheizt (extern)"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The elements collect in one building, so each case needs a name of its own. The number
        // also identifies the case in a failure message.
        const QString name = QStringLiteral("b_%1").arg(++n);
        kb.object("Component", name, "z_5").set(name, "BoundaryKind", c.kernelKind);
        // For an empty string the property is left unset instead of being set to an empty name,
        // which is the situation the "(extern)" texts stand for.
        if (*c.adjacent)
            kb.set(name, "BoundaryZone", c.adjacent);
        KernelObject& e = kb.building().object(name);
        e.setInt("FxKind", c.fxKind);
        EXPECT_EQ(ElementBoundaryText(kb.building(), e, TBoundaryText::A), c.a) << n;
        EXPECT_EQ(ElementBoundaryText(kb.building(), e, TBoundaryText::B), c.b) << n;
        EXPECT_EQ(ElementBoundaryText(kb.building(), e, TBoundaryText::C), c.c) << n;
    }
}

TEST(ZoneReport18599, HeatingAndCoolingBalances)
{
    House h;
    // Edited in the builder, before run() takes the building. Afterwards kb would no longer hold
    // it.
    KernelObject& z = h.kb.building().object("z_5");
    z.set("Cooled", true);
    z.series("Tau", "Usage").setMonths(all(55));
    // 0.25 · 365 = 91.25, printed as "91" in the annual row 17.
    z.series("Qcb", "Usage").setMonths(all(0.25F));
    h.run(10);
    QTextTable* sinks = h.table("ZBCTH0H_5_5");
    QTextTable* bal = h.table("ZBCTH2H_5_5");
    QTextTable* cool = h.table("ZBCTC2C_5_5");
    ASSERT_TRUE(sinks && bal && cool);
    EXPECT_EQ(Cell(sinks, 0, 0), "Wärmesenken Heizung");
    EXPECT_EQ(Cell(sinks, 3, 5), "62"); // two internal sinks of 1 a day in January
    // This sink belongs to the cooling tables, where the same column shows 31. In the heating
    // table it has to stay empty even though the zone is cooled.
    EXPECT_EQ(Cell(sinks, 5, 5), "");
    EXPECT_EQ(Cell(h.table("ZBCTH1H_5_5"), 3, 6), "112"); // four internal sources in February
    EXPECT_EQ(Cell(h.table("ZBCTC0C_5_5"), 5, 5), "31");  // the storage sink only when cooling
    // The number of days in the title is the sum of the zone's Days series, here 365.
    EXPECT_EQ(Cell(bal, 0, 0), "Wärmebilanz Heizung für die Nutzungszeit (365,0 Tage)");
    EXPECT_EQ(Cell(bal, 7, 5), "62");
    // Row 17 follows December and holds the year: 2 · 365 = 730.
    EXPECT_EQ(Cell(bal, 7, 17), "730");
    EXPECT_EQ(Cell(bal, 3, 5), "55,00");
    // The heating balance leaves this column empty, while the cooling balance below prints a value
    // in it.
    EXPECT_EQ(Cell(bal, 6, 5), "");
    // the cooling balance: columns 1 and 3 empty, τ, γ, η in 4 to 6
    EXPECT_EQ(Cell(cool, 1, 5), "");
    EXPECT_EQ(Cell(cool, 3, 5), "");
    EXPECT_EQ(Cell(cool, 4, 5), "55,00");
    EXPECT_EQ(Cell(cool, 6, 5), "1,000");
    EXPECT_EQ(Cell(cool, 7, 17), "91");
    EXPECT_EQ(Cell(cool, 1, 17), "");
}

// Separates the conditions from one another: cooling without heating still counts as conditioned,
// ventilation depends on its own air flow, and hot water needs more than the threshold.
TEST(ZoneReport18599, CooledZoneWithoutHeatingAndTheSmallestHotWater)
{
    House h;
    KernelObject& z = h.kb.building().object("z_5");
    z.set("Heated", false);
    z.set("Cooled", true);
    z.series("DHWResults", "Demand").set(0.01F, all(0)); // exactly at the threshold
    const QStringList out = h.run(10);
    const QStringList living = between(out, "Zone: Wohnen", "\x01");
    // The same sentence as for the cellar, but here the calculation sections follow it, because
    // the zone is cooled.
    EXPECT_EQ(living.value(1), "Zone ist nicht beheizt.");
    EXPECT_TRUE(living.filter("Berechnungen Heizung:").isEmpty());
    EXPECT_FALSE(living.filter("Berechnungen Kühlung:").isEmpty());
    EXPECT_FALSE(living.filter("Berechnungen Lüftung:").isEmpty());
    // The word occurs in the description line as well as in the section, so one search covers
    // both.
    EXPECT_TRUE(living.filter("Warmwasser").isEmpty()) << living.join('|').toStdString();
}

TEST(ZoneReport18599, ReferenceFormHeaderGeometryAndSections)
{
    House h;
    wb::project::TVarErgebnis& e = h.prj.results;
    // A volume of zero cannot be divided by, and the report puts "-" in place of the ratio.
    e.Ve = 0; // A/V_e "-"
    e.AF = 10;
    e.AAW = 25;
    e.ATuer = 5; // the doors count in the window share: 10 / 40 → 25 %
    e.A = 200;
    // Mode 6 is set here for CalcMode() and below in the field Modus, so both sources agree before
    // the header is written.
    h.prj.mode = 6;
    h.prj.p.m.Tables().ProjektTabelle->first();
    h.prj.p.m.Tables().ProjektTabelle->edit();
    h.prj.p.m.Tables().ProjektTabelle->fieldByName("Modus").setValue(6);
    h.prj.p.m.Tables().ProjektTabelle->post();
    KernelBuilder ref;
    House::build(ref);
    // Cooling is switched on so that the missing cooling section further down is a property of the
    // form and not of the zone.
    ref.building().object("z_5").set("Cooled", true);
    resultSets(ref.building());
    // Both buildings are placed by hand. run() skips its own setup only when Building is set;
    // otherwise it would replace this prepared reference building.
    h.prj.part.kernel[0].ReferenceBuilding = ref.take();
    h.prj.part.kernel[0].Building = h.kb.take();
    const QStringList out = h.run(41);
    const QStringList header = out.filter("Berechnungen gemäß ");
    ASSERT_EQ(header.size(), 1) << out.join('|').toStdString();
    EXPECT_TRUE(header[0].startsWith("Berechnungen gemäß EnEV 2014 und technischen Regeln der KfW")) << header[0].toStdString();
    EXPECT_TRUE(header[0].endsWith("kann nicht für einen Energieausweis herangezogen werden.")) << header[0].toStdString();
    EXPECT_TRUE(out.contains("Verhältnis A/Ve\t- 1/m"));
    // The label names AAW + AF only, but the doors are in the divisor: 10 / (25 + 5 + 10) = 25 %.
    // Without them it would be 10 / 35, about 29 %.
    EXPECT_TRUE(out.contains("Fensterflächenanteil AF/(AAW + AF)\t25 %"));
    // no wall and window lines, no cooling section; the ventilation's reference label
    const QStringList living = between(out, "Zone: Wohnen", "Berechnungen Anlage Referenzgebäude:");
    EXPECT_TRUE(living.filter("Wandfläche").isEmpty());
    EXPECT_TRUE(living.filter("Berechnungen Kühlung:").isEmpty());
    EXPECT_TRUE(living.contains("Hilfsenergiebedarf Lüftung Wrv:\t120 kWh/a")) << living.join('|').toStdString();
    EXPECT_NE(h.table("ZBBT1_5_Wohnen"), nullptr);
    // The reference building's window does have an Fc of 0.5, so the empty cell comes from the
    // form.
    EXPECT_EQ(Cell(h.table("ZBBT2_5_Wohnen"), 4, 3), ""); // no sun protection column
    EXPECT_FALSE(out.filter("Zusammenfassung der Ergebnisse des Referenzgebäudes").isEmpty());
}

TEST(ZoneReport18599, ZoneEndByThePageSetting)
{
    for (bool newPage : {false, true}) {
        // A new house per setting, since the environment has to be set before the report is made.
        House h;
        h.env.ZoneNewPage = newPage;
        h.run(10);
        // One break for each of the two zones, the last one included.
        EXPECT_EQ(wbtest::report::PageBreaks(h.frm->TextMemo), newPage ? 2 : 0) << newPage;
        EXPECT_EQ(h.frm->FFirstBlock, newPage);
    }
    // only the boundary rows: the heading and no zone
    House h;
    auto* t = h.prj.p.m.VariantTables(0)->ZonenTabelle;
    // Removes the two zones added last. The kernel building keeps z_5 and z_6, which shows that
    // the loop follows the table's rows and not the kernel's zones.
    t->last();
    t->deleteRecord();
    t->last();
    t->deleteRecord();
    const QStringList out = h.run(10);
    EXPECT_TRUE(out.filter(QRegularExpression("^Zone: ")).isEmpty());
    EXPECT_FALSE(out.filter("Berechnungen der einzelnen Zonen").isEmpty());
}

namespace {

// The zone-basics inputs: the zone rows' coded fields and memos, the kernel zones' values.
void basics(House& h)
{
    wb::shell::MemTable& zones = *h.prj.p.m.VariantTables(0)->ZonenTabelle;
    // The fatal assertion leaves only this function, so the test that called it goes on and fails
    // later at its own expectations.
    ASSERT_TRUE(zones.locate("ID", 5));
    zones.edit();
    // The codes are chosen so that their texts can be told apart in the table. Both memos are
    // filled, but which of their dimension tables appears depends on the air volume method.
    const std::pair<const char*, QVariant> living[] = {
        {"WBZuschlag", 5},  {"CWMode", 3},   {"UserProfile", "w01_ResidentialBuilding_EFH"}, {"StaticSystem", 3},
        {"AirConditioning", 1}, {"ModeOpTime", 2}, {"VentilationType", 1}, {"WRGType", 1}, {"bRVIsRunningContinuous", true},
        {"VMemoUsed", true}, {"VMemo", "10;12;2,5;1\n2;3;2,5;1"}, {"LMemoUsed", true}, {"LMemo", "1;1;1;1"},
    };
    for (const auto& [f, v] : living)
        zones.fieldByName(QString::fromUtf8(f)).setValue(v);
    zones.post();
    ASSERT_TRUE(zones.locate("ID", 6));
    zones.edit();
    for (const auto& [f, v] : {std::pair<const char*, QVariant>{"WBZuschlag", 1}, {"CWMode", 1}, {"StaticSystem", 0}, {"AirConditioning", 0}})
        zones.fieldByName(QString::fromUtf8(f)).setValue(v);
    zones.post();
    wb::shell::MemTable& variants = *h.prj.p.m.Tables().VariantenTabelle;
    variants.first();
    variants.edit();
    // The surcharge for code 5 comes from the variant and not from the zone; it appears in row 7
    // as 0,035.
    variants.fieldByName("WBKfW").setValue(0.035);
    variants.post();
    // Both zones get the same values, ventilation included. Tables missing for the cellar are
    // therefore due to its condition and not to a lack of data.
    for (const char* zn : {"z_5", "z_6"}) {
        KernelObject& z = h.kb.building().object(zn);
        // The volumes keep the two methods apart: 500 · 0.76 = 380 by approximation against a
        // stated net volume of 390.
        for (const auto& [role, v] : {std::pair<const char*, float>{"Volume", 500}, {"NetVolume", 390}, {"EnEVFloorArea", 160},
                                      {"LivingArea", 120}, {"NetFloorArea", 150}, {"DHWDemandPerDay", 6}, {"AirHeatingShare", 0.4F},
                                      {"AirChangeMechanical", 0.45F}, {"AirChangeWindow", 0.6F},
                                      {"AirChangeInfiltration", 0.1F}, {"ShieldingCoefficient", 0.07F}})
            z.setSingle(role, v);
        z.setFlag("AirHeated", true);
        for (const auto& [key, v] : {std::pair<const char*, float>{"UsageHours", 24}, {"UsageDays", 365}, {"VentilationHours", 24},
                                     {"VentilationDays", 365}, {"HeatingHours", 17}, {"HeatingSetPoint", 20}, {"Setback", 4},
                                     {"InternalGains", 45}, {"CooledArea", 80}})
            z.setSingle("UsageData", v, key);
        z.set("HeatRecovery", 0.8F);
        z.set("n50", 1.5F);
    }
    // Only the living zone is cooled, which gives its basic table one row more than the cellar's.
    h.kb.building().object("z_5").set("Cooled", true);
}

} // namespace

TEST(ZoneBasics18599, RowsByTheZoneAndItsLists)
{
    House h;
    basics(h);
    const QStringList out = h.run(13);
    QTextTable* living = h.table("ZU2T0_5_5");
    ASSERT_NE(living, nullptr) << out.join('|').toStdString();
    const struct {
        int row;
        const char* text;
    } rows[] = {
        {2, "500,0 m³"},
        {3, "380,0 m³ (näherungsweise 0,76 * Ve)"}, // method 1 although a separate volume exists
        {4, "160,0 m²"},
        {5, "120,0 m²"},
        {6, "150,0 m²"},
        {7, "WB-Zuschlag nach KfW (Zuschlag 0,035 W/(m²K))"},
        {8, "mittel 90 Wh/(m²K)"},
        {10, "Einfamilienhaus"},
        {11, "14,6 kWh/(m²a)"}, // 6 kWh/d · 365 / 150 m²
        {12, "außen"},
        {16, "Zone wird beheizt und gekühlt"},
        {17, "einfaches Lüftungssystem mit ungeregeltem/ohne Wärmetauscher"},
        {18, "Nachtabsenkung"}, // mode 1, whatever the operating mode holds
        {19, "80,0 m²"},        // the cooled zone's extra row
    };
    // Row 11 is the derived one: 6 · 365 / 150 = 14.6. Row 3 shows 380 and not the 390 that the
    // kernel zone holds.
    for (const auto& r : rows)
        EXPECT_EQ(Cell(living, 1, r.row), QString::fromUtf8(r.text)) << r.row;
    EXPECT_EQ(Cell(living, 0, 6), "Nettogrundfläche ANGF");
    EXPECT_EQ(Cell(living, 0, 19), "gekühlte Fläche der Zone");
    QTextTable* vent = h.table("ZU2awgT0_5_5");
    ASSERT_NE(vent, nullptr);
    EXPECT_EQ(Cell(vent, 1, 2), "Zu-/Abluftanlage ohne Heizfunktion");
    EXPECT_EQ(Cell(vent, 1, 4), "0,80");
    EXPECT_EQ(Cell(vent, 1, 5), "0,45 1/h");
    EXPECT_EQ(Cell(vent, 1, 9), "Ja");
    QTextTable* use = h.table("ZU3T0_5_5");
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(Cell(use, 1, 6), "17,0 h/d");
    EXPECT_EQ(Cell(use, 1, 9), "4 K");
    EXPECT_EQ(Cell(use, 1, 13), "40 %");
    // the dimension calculations: the volume's, not the air volume's (method 1)
    EXPECT_NE(h.table("ZVE_5_5"), nullptr);
    EXPECT_EQ(h.table("ZVL_5_5"), nullptr);
    // the cellar, neither ventilated nor heated: its basic table only, no cooled row
    EXPECT_NE(h.table("ZU2T0_5_6"), nullptr);
    EXPECT_EQ(h.table("ZU2awgT0_5_6"), nullptr);
    EXPECT_EQ(h.table("ZU3T0_5_6"), nullptr);
    EXPECT_EQ(Cell(h.table("ZU2T0_5_6"), 1, 7), "0,10 W/m²K");
    EXPECT_EQ(Cell(h.table("ZU2T0_5_6"), 1, 16), "keine Beheizung/Kühlung");
    // Rows 0 to 18; row 19 with the cooled area is missing, as the cellar is not cooled.
    EXPECT_EQ(h.table("ZU2T0_5_6")->rows(), 19);
}

// The same inputs as above with the three switches turned: the separate air volume, an operating
// mode that is respected, and a floor area that cannot serve as a divisor.
TEST(ZoneBasics18599, MethodModeAndZeroFloorArea)
{
    House h;
    basics(h);
    h.prj.part.airMethod = 3;
    wb::shell::MemTable& p = *h.prj.ProjektTabelle();
    p.first();
    p.edit();
    // Outside mode 1 the zone's ModeOpTime of 2 takes effect, so row 18 changes from
    // "Nachtabsenkung" to "Nachtabschaltung".
    p.fieldByName("Modus").setValue(3);
    p.post();
    h.kb.building().object("z_5").setSingle("NetFloorArea", 0);
    h.run(13);
    QTextTable* living = h.table("ZU2T0_5_5");
    ASSERT_NE(living, nullptr);
    EXPECT_EQ(Cell(living, 1, 3), "390,0 m³ (gesonderte Ermittlung)");
    EXPECT_EQ(Cell(living, 1, 11), "- kWh/(m²a)");
    EXPECT_EQ(Cell(living, 1, 18), "Nachtabschaltung");
    // With method 3 the air volume's own dimension list is printed, which method 1 leaves out.
    EXPECT_NE(h.table("ZVL_5_5"), nullptr);
}

TEST(ZoneBasics18599, CodedFieldWithoutAnItemEndsTheBlock)
{
    // For WBZuschlag the values 0 and 6 lie just outside the codes 1 and 5 that the other tests
    // print.
    for (const auto& [field, value] : {std::pair<const char*, int>{"WBZuschlag", 0}, {"WBZuschlag", 6}, {"AirConditioning", 3}, {"CWMode", 5}}) {
        // The exception breaks the block off in the middle of a report, so the next case starts
        // with a fresh house.
        House h;
        basics(h);
        wb::shell::MemTable& zones = *h.prj.p.m.VariantTables(0)->ZonenTabelle;
        ASSERT_TRUE(zones.locate("ID", 5));
        zones.edit();
        zones.fieldByName(field).setValue(value);
        zones.post();
        try {
            h.run(13);
            // Reached only if the block ran through without an exception.
            ADD_FAILURE() << field << " " << value;
        } catch (const wb::EInternException& e) {
            // The message has to name both the field and its value, so that the faulty entry can
            // be found from the text alone.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("\"%1\" hat den Wert %2").arg(field).arg(value))) << e.what();
        }
    }
}
