// The lighting areas, rooms and lighting calculation of the non-residential driver over the
// kernel builder: the zone walk, the method and choice-list lines, the monthly table and the
// rooms after the zone basics.
#include "report/drivers/DriverFrame.h"

#include "kernel18599/coupling/KernelVariants.h"
#include "kernel18599/support/KernelBuilder.h"
#include "report/engine/FakeProject.h"
#include "report/support/FormsFixture.h"
#include "report/support/FormsProject.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/support/ReportReader.h"
#include "shell/base/Exceptions.h"
#include "shell/base/ResourcePaths.h"
#include "support/TempDir.h"

#include <QDir>
#include <QTextBlock>

#include <gtest/gtest.h>

using namespace wb::report;
using namespace wb::report::drivers;
using wb::kernel::testing::KernelBuilder;
using wbtest::report::BodyText;
using wbtest::report::Cell;
using wbtest::report::Table;

namespace {

using OfficeProject = wbtest::report::FormsProject<2>;

// An office of two zones ("Büro" with two lighting areas, "Flur" without) behind the four
// boundary rows of the zone table (the run's views sort by name).
struct Office : wbtest::report::FormsFixture<OfficeProject> {
    Office()
    {
        prj.file = dir.path() + "/Buero.prj";
        auto* t = prj.p.m.VariantTables(0);
        t->ZonenTabelle->emptyTable();
        t->BeleuchtungTabelle->emptyTable();
        t->RoomTabelle->emptyTable();
        for (int id = 1; id <= 4; ++id)
            wbtest::addRow(*t->ZonenTabelle, {{"ID", id}, {"Bezeichnung", QString("Außen %1").arg(id)}});
        wbtest::addRow(*t->ZonenTabelle, {{"ID", 5}, {"Bezeichnung", "Büro"}});
        wbtest::addRow(*t->ZonenTabelle, {{"ID", 6}, {"Bezeichnung", "Flur"}});
        kb.zone(5, "Büro").zone(6, "Flur");
        area(1, 5, 1, 120.0F, 40.0F, 10.0F);
        area(2, 5, 0, 30.0F, 0.0F, 3.0F);
        // a row of the zone without a kernel object: nothing written
        wbtest::addRow(*t->BeleuchtungTabelle, {{"ID", 9}, {"Bezeichnung", "ohne"}, {"Zone", 5}});
    }
    // A lighting area row and its kernel object: method, area, daylight area, energy per month.
    void area(int id, int zone, int method, float a, float atl, float perMonth)
    {
        wbtest::addRow(*prj.p.m.VariantTables(0)->BeleuchtungTabelle,
                       {{"ID", id}, {"Bezeichnung", QString("Bereich %1").arg(id)}, {"Zone", zone}, {"ArtificialLightingMode", method},
                        {"Lamp", 14}, {"Lighting", 1}, {"LampType", 6}, {"PraeCon", 1}, {"DaylightCon", 7}, {"PExtern", 7.6},
                        {"ConstantLightingControl", id == 1}, {"fWF", 0.8}});
        const QString n = QString("ld_%1").arg(id);
        kb.object("LightingDomain", n, QString("z_%1").arg(zone), QString("Bereich %1").arg(id));
        kb.single(n, "Area", a).single(n, "DaylightArea", atl).single(n, "SpecificPower", 7.6F).single(n, "CTLVers", 0.5F);
        kb.single(n, "HoursNight", 250.0F).single(n, "HoursWithoutDaylight", 2500.0F);
        std::array<float, 12> e{}, hours{};
        for (int m = 0; m < 12; ++m) {
            e[std::size_t(m)] = perMonth * float(m + 1);
            hours[std::size_t(m)] = 1825.0F; // a year's worth: 5 h a day
        }
        kb.series(n, "Energy", e).series(n, "MonthValue", hours);
    }
    wb::shell::MemTable& rooms() { return *prj.p.m.VariantTables(0)->RoomTabelle; }
    QStringList run(int form)
    {
        if (!prj.part.kernel[0].Building)
            prj.part.kernel[0].Building = kb.take();
        newReport();
        RunDriverBlock(*frm, TDriver::NWG, QString::number(form), 0, 0, 5);
        return BodyText(frm->TextMemo).split(QLatin1Char('\n'));
    }
};

} // namespace

TEST(LightingForms, AreaInputsByZoneMethodAndChoiceLists)
{
    Office f;
    const QStringList out = f.run(36);
    // the zone without lighting areas gets no title; the area without a kernel object nothing
    EXPECT_EQ(out.filter("Zone: ").size(), 1);
    EXPECT_TRUE(out.contains("Zone: Büro"));
    EXPECT_EQ(out.filter("Beleuchtungsbereich ").size(), 2);
    const int a1 = int(out.indexOf("Beleuchtungsbereich Bereich 1")), a2 = int(out.indexOf("Beleuchtungsbereich Bereich 2"));
    ASSERT_GT(a1, 0);
    ASSERT_GT(a2, a1);
    // table method: lamp and lighting kind from their lists; the control lines and WF always
    EXPECT_EQ(out.mid(a1 + 2, 7),
              (QStringList{"Berechnungsart spezifische Bewertungsleistung:\tTabellenverfahren",
                           "Lampenart Kunstlicht:\tLED-Lampen in LED-Leuchten", "Beleuchtungsart Kunstlicht:\tdirekt/indirekt",
                           "Art des Präsenz-Kontrollsystems:\tautomatisch",
                           "Art des tageslichtabhängigen Kontrollsystems:\tautomatisch gedimmt, abschaltend, nicht wiedereinschaltend",
                           "Konstantlichtregelung EnEV Anl. 2 Tab. 3:\tJa", "Wartungsfaktor WF:\t0,80"}));
    // external planning: the entered power
    EXPECT_EQ(out.mid(a2 + 2, 2), (QStringList{"Berechnungsart spezifische Bewertungsleistung:\texterne Fachplanung",
                                                 "extern bestimmte spezifische Bewertungsleistung:\t8 W/m²"}));

    // method 3 prints the reading and its lamp kind; method 2 no method line
    wb::shell::MemTable& lt = *f.prj.p.m.VariantTables(0)->BeleuchtungTabelle;
    wbtest::editRow(lt, 1, {{"ArtificialLightingMode", 3}});
    wbtest::editRow(lt, 2, {{"ArtificialLightingMode", 2}});
    const QStringList again = f.run(36);
    const int b1 = int(again.indexOf("Beleuchtungsbereich Bereich 1")), b2 = int(again.indexOf("Beleuchtungsbereich Bereich 2"));
    EXPECT_EQ(again.mid(b1 + 2, 3), (QStringList{"Berechnungsart spezifische Bewertungsleistung:\tAblesung der Lampenleistung im Bestand",
                                                   "im Bestand abgelesene Lampenleistung:\t8 W/m²",
                                                   "Lampenart Bestand:\tLampen ohne Zuschlag zur Leistungsaufnahme"}));
    EXPECT_EQ(again.at(b2 + 2), "Art des Präsenz-Kontrollsystems:\tautomatisch");

    // an index beyond its list ends the block naming field and value
    wbtest::editRow(lt, 2, {{"DaylightCon", 8}});
    try {
        f.run(36);
        ADD_FAILURE() << "no error";
    } catch (const wb::EInternException& e) {
        EXPECT_TRUE(e.message().contains("DaylightCon = 8")) << e.message().toStdString();
    }
}

TEST(LightingForms, CalculationValueLinesAndMonthlyTable)
{
    Office f;
    const QStringList out = f.run(38);
    EXPECT_EQ(out.filter("Zone: ").size(), 1);
    const int a1 = int(out.indexOf("Beleuchtungsbereich Bereich 1"));
    ASSERT_GT(a1, 0);
    EXPECT_EQ(out.mid(a1 + 2, 3), (QStringList{"Fläche mit Tageslichtversorgung ATL:\t40,0 m²", "Fläche ohne Tageslichtversorgung Ak,TL:\t80,0 m²",
                                               "Gesamtfläche A:\t120,0 m²"}));
    EXPECT_TRUE(out.contains("Wartungsfaktor:\t0,80"));
    EXPECT_TRUE(out.contains("spezifische elektrische Bewertungsleistung p:\t7,6 W/m²"));
    EXPECT_TRUE(out.contains("Beleuchtungszeit Kunstlicht Tagstunden teff,Tag,KTL:\t2.500 h/a") ||
                out.contains("Beleuchtungszeit Kunstlicht Tagstunden teff,Tag,KTL:\t2500 h/a"));
    // a value the kernel does not compute prints "-"; no daylight kind: no supply factor line
    EXPECT_TRUE(out.contains("Raumindex künstliche Beleuchtung kAL:\t-"));
    EXPECT_TRUE(out.filter("Tageslichtversorgungsfaktor").isEmpty());

    // the monthly table per area: hours of the year's figure by the month's days, the energy and its sum
    QTextTable* t1 = Table(f.frm->TextMemo, "ZLDT0_5_1");
    QTextTable* t2 = Table(f.frm->TextMemo, "ZLDT0_5_2");
    ASSERT_TRUE(t1 && t2);
    EXPECT_EQ(Cell(t1, 1, 5), "155,0");  // 1825 / 365 * 31
    EXPECT_EQ(Cell(t1, 1, 6), "140,0");  // February: 28 days
    EXPECT_EQ(Cell(t1, 2, 5), "10");
    EXPECT_EQ(Cell(t1, 2, 16), "120");
    // row 17 is the area's annual lighting value of the kernel, the sum starting again per area
    const auto& b = *f.prj.part.kernel[0].Building;
    const double annual1 = b.object("ld_1").series("Energy").Annual(), annual2 = b.object("ld_2").series("Energy").Annual();
    EXPECT_EQ(Cell(t1, 2, 17), FormatText("%.0n", {annual1}, false));
    EXPECT_EQ(Cell(t2, 2, 17), FormatText("%.0n", {annual2}, false));
    EXPECT_EQ(Cell(t2, 2, 17), "234");
}

TEST(LightingForms, RoomsFromTheFirstRowAndMissingZone)
{
    Office f;
    wbtest::addRow(f.rooms(), {{"ID", 1}, {"Bauteilname", "Einzelbüro"}, {"Zone", 5}, {"UseConstructions", true}, {"UseWindows", true},
                               {"UseGeometry", true}, {"FMemoUsed", true}, {"FMemo", "4*5\n3*2"}});
    // its zone is not in the zone table: "-", not the zone the table stands on
    wbtest::addRow(f.rooms(), {{"ID", 2}, {"Bauteilname", "Archiv"}, {"Zone", 77}, {"UseGeometry", true}});
    wbtest::addRow(f.rooms(), {{"ID", 3}, {"Bauteilname", "Lager"}, {"Zone", 6}});
    // the zone basics leave the room table at its end
    f.rooms().last();
    f.rooms().next();
    const QStringList out = f.run(37);
    const int r1 = int(out.indexOf("Raum: Einzelbüro"));
    ASSERT_GE(r1, 0) << out.join('\n').toStdString();
    EXPECT_EQ(out.mid(r1 + 2, 3), (QStringList{"- die Wände dieses Raumes werden bei den Bauteilen eingetragen",
                                               "- die Fenster dieses Raumes werden bei den Fenstern eingetragen",
                                               "- die Geometrie dieses Raumes wird bei der Zone \"Büro\" berücksichtigt."}));
    QTextTable* an = Table(f.frm->TextMemo, "RAN_5_1");
    ASSERT_TRUE(an);
    EXPECT_TRUE(Cell(an, 0, 0).startsWith("Berechnung Nettogrundfläche"));
    const int r2 = int(out.indexOf("Raum: Archiv"));
    ASSERT_GE(r2, 0);
    EXPECT_EQ(out.at(r2 + 2), "- die Geometrie dieses Raumes wird bei der Zone \"-\" berücksichtigt.");
    // no flag and no memo: the name line and a paragraph end only
    const int r3 = int(out.indexOf("Raum: Lager"));
    ASSERT_GE(r3, 0);
    EXPECT_EQ(out.mid(r3 + 1, 2), (QStringList{"", ""}));
}

TEST(LightingForms, UsefulEnergyOfTheZonesAndTotal)
{
    Office f;
    // Büro heated and cooled; Flur heated only (its cooling prints 0 and is not summed)
    const auto services = [&](const char* zone, float h, float c, float w, float l) {
        wb::kernel::KernelEnergySummary& s = f.kb.building().object(zone).summary("UsefulEnergy");
        std::array<float, 12> m{};
        for (auto [key, v] : {std::pair{"Heating", h}, {"Cooling", c}, {"DHW", w}, {"Lighting", l}}) {
            m.fill(v);
            s.Service(key).setMonths(m);
        }
        m.fill(h + c + w + l);
        s.Total().setMonths(m);
    };
    services("z_5", 100, 10, 5, 20);
    services("z_6", 50, 1, 0, 0);
    f.kb.set("z_5", "Heated", true).set("z_5", "Cooled", true).set("z_6", "Heated", true).set("z_6", "Cooled", false);
    f.run(35);
    QTextTable* t = Table(f.frm->TextMemo, "NET0_5");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->rows(), 7);
    EXPECT_EQ((QStringList{Cell(t, 0, 4), Cell(t, 1, 4), Cell(t, 2, 4), Cell(t, 3, 4), Cell(t, 4, 4)}),
              (QStringList{"Büro", "1200", "120", "60", "240"}));
    EXPECT_EQ((QStringList{Cell(t, 0, 5), Cell(t, 1, 5), Cell(t, 2, 5)}), (QStringList{"Flur", "600", "0"}));
    EXPECT_EQ((QStringList{Cell(t, 0, 6), Cell(t, 1, 6), Cell(t, 2, 6), Cell(t, 3, 6), Cell(t, 4, 6)}),
              (QStringList{"Gesamt", "1800", "120", "60", "240"}));
}

// The value lines of forms 36 and 38 stand at the form's one tab stop (7.4 and 14 cm), in every
// lighting area: each area is written as a piece of its own, which begins a fresh paragraph.
TEST(LightingForms, ValueLinesStandAtTheFormsTabStop)
{
    const struct {
        int form;
        double cm;
        const char* label;
    } cases[] = {{36, 7.4, "Wartungsfaktor WF:"}, {36, 7.4, "Art des Präsenz-Kontrollsystems:"},
                 {38, 14.0, "Gesamtfläche A:"}, {38, 14.0, "Beleuchtungszeit Kunstlicht Nachtstunden"}};
    for (const auto& c : cases) {
        Office f;
        f.run(c.form);
        const double at = wb::shell::richtext::twipsToPx(CmToWidthTwips(c.cm));
        int lines = 0;
        for (QTextBlock b = f.frm->TextMemo.body()->begin(); b.isValid(); b = b.next()) {
            if (!b.text().startsWith(QString::fromUtf8(c.label)))
                continue;
            ++lines;
            const QList<QTextOption::Tab> tabs = b.blockFormat().tabPositions();
            ASSERT_EQ(tabs.size(), 1) << c.form << " " << c.label << " line " << lines;
            EXPECT_NEAR(tabs[0].position, at, 0.01) << c.form << " " << c.label;
            EXPECT_EQ(tabs[0].type, QTextOption::LeftTab);
        }
        EXPECT_EQ(lines, 2) << c.form << " " << c.label; // both areas of the zone
    }
}
