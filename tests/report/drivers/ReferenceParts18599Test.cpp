// The reference building's plant walk and results summary of the residential DIN V 18599
// driver over the kernel builder: group titles, headings per list item, generators without a
// paragraph, and the summary's groups and auxiliary total.
#include "report/drivers/DriverFrame.h"
#include "report/drivers/Forms18599.h"

#include "kernel18599/support/KernelBuilder.h"
#include "project/economy/TProjectEconomy.h"
#include "report/engine/FakeProject.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/support/ReportReader.h"
#include "shell/base/ResourcePaths.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace wb::report;
using namespace wb::report::drivers;
using wb::kernel::testing::KernelBuilder;
using wbtest::report::BodyText;

namespace {

// Supplies the project kind and nothing else. The writers under test get their building and
// results as arguments, so no tables or kernel parts are set up here.
class Project3 : public wbtest::FakeProject {
public:
    int ProjectKind() const override { return 3; }
};

// An open output document in its own temporary directory. Members are destroyed in reverse order,
// so the form goes first, before the environment, the project it points to and the directory it
// writes in. Keep frm last.
struct Doc {
    wbtest::TempDir dir;
    Project3 prj;
    TAusgabeEnv env;
    std::unique_ptr<TfrmAusgabe> frm;
    Doc()
    {
        env.TempDir = dir.path() + "/";
        env.ResourceDir = wb::resourceDir();
        frm = std::make_unique<TfrmAusgabe>(0, &prj, QString(), "B_", 0, 0, env);
        frm->OpenDocument(frm->OutputName());
    }
    // The body text without its empty lines. The tests count positions and distances between
    // headings, so spacing paragraphs must not shift the indexes.
    QStringList lines() const
    {
        QStringList out = BodyText(frm->TextMemo).split(QLatin1Char('\n'));
        out.removeAll(QString());
        return out;
    }
};

// Spreads the annual value evenly over twelve months, so months and year agree: 1200 gives 100 a
// month.
void stated(wb::kernel::KernelSeries& s, float annual)
{
    std::array<float, 12> m{};
    m.fill(annual / 12);
    s.set(annual, m);
}

// Result sets as the short-results test states them: set s (1..3), service k (1..4) gives
// s·1000 + k·100, part n that + n, the total s·10000.
void resultSets(wb::kernel::KernelBuilding& b)
{
    // The position in each array is the digit of the stated value, so reordering the names changes
    // every expected figure below.
    const char* sets[] = {"PrimaryEnergy", "FinalEnergy", "UsefulEnergy"};
    const char* services[] = {"Heating", "DHW", "Cooling", "Ventilation"};
    for (int s = 0; s < 3; ++s) {
        wb::kernel::KernelEnergySummary& sum = b.summary(QString::fromLatin1(sets[s]));
        stated(sum.Total(), float((s + 1) * 10000));
        for (int k = 0; k < 4; ++k) {
            // Final energy (s = 1) for ventilation (k = 3) gives 2000 + 400 = 2400, and its third
            // part 2403. Every figure therefore tells which set, service and part a printed line
            // was read from.
            const float base = float((s + 1) * 1000 + (k + 1) * 100);
            stated(sum.Service(QString::fromLatin1(services[k])), base);
            for (int n = 1; n <= 3; ++n)
                stated(sum.Part(QString::fromLatin1(services[k]), n), base + float(n));
        }
    }
}

} // namespace

TEST(ReferencePlant18599, WalksTheListsInOrderWithTheirHeadings)
{
    {
        // no plant: the three titles only
        Doc d;
        KernelBuilder kb;
        WriteReferencePlantWG(*d.frm, kb.building(), 0);
        EXPECT_EQ(d.lines(), (QStringList{"Berechnungen Anlage Referenzgebäude:", "Trinkwasser-Bereitung", "Heizung", "Lüftung"}));
    }
    Doc d;
    KernelBuilder kb;
    // The third argument names the parent: both distributions hang under the circuit and the three
    // generators under the heating unit. The distributions have no display name.
    kb.object("DHWCircuit", "circDHW_ref", {}, "TW-Kreis")
        .object("DHWDistribution", "distDHW_a", "circDHW_ref")
        .object("DHWDistribution", "distDHW_b", "circDHW_ref")
        .object("HeatingUnit", "unitH_ref", {}, "Erzeugung")
        .object("HeatGenerator8", "hgen8_ref", "unitH_ref", "Wärmepumpe")
        .object("HeatGenerator11", "hgen11_ref", "unitH_ref", "Fernwärme")
        .object("HeatGenerator12", "hgen12_ref", "unitH_ref") // no display name: a title, not its id
        .object("AirHandlingUnitRes", "unitAC_ref", {}, "Lüftungsgerät");
    wb::kernel::KernelBuilding& b = kb.building();
    // Five single values share the name Value and differ by key. They match the five lines
    // expected under the unit's heading.
    for (const char* key : {"GroundExchangerFactor", "PreHeatingDegreeHours", "ControlAuxiliary", "FanAuxiliary", "PreHeatingAuxiliary"})
        b.object("unitAC_ref").setSingle("Value", 2, key);
    for (const char* item : {"0/b", "0/W"})
        stated(b.object("circDHW_ref").series("UseEnergy", item), 10);
    // Fifteen series, from "0/b" to "2/W": three uses with five items each.
    for (int use = 0; use < 3; ++use)
        for (const char* item : {"b", "ce", "d", "s", "W"})
            stated(b.object("unitH_ref").series("UseEnergy", QStringLiteral("%1/%2").arg(use).arg(item)), 10);
    // An exception would otherwise hide how far the walk came. The handler prints the lines
    // written so far and leaves, since the checks below would only repeat the failure on half a
    // document.
    try {
        WriteReferencePlantWG(*d.frm, b, 0);
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what() << "\n" << d.lines().join('|').toStdString();
        return;
    }
    const QStringList out = d.lines();
    // the circuit's name before each of its two distributions
    EXPECT_EQ(out.count("TW-Kreis"), 2) << out.join('|').toStdString();
    // generators other than boilers: their heading and nothing else
    const int hp = int(out.indexOf("Wärmepumpe"));
    // indexOf gives -1 for a missing line, and index 0 is the document's title, so a real heading
    // lies above 0. The assertion stops the test before the position is used.
    ASSERT_GT(hp, 0) << out.join('|').toStdString();
    // Four neighbouring lines prove that nothing is printed between the generators. The third is
    // the general title for the unnamed one, and the fourth already opens the next group.
    EXPECT_EQ(out.mid(hp, 4), (QStringList{"Wärmepumpe", "Fernwärme", "Wärmeerzeuger", "Lüftung"}));
    EXPECT_FALSE(out.contains("hgen12_ref"));
    const int unit = int(out.indexOf("Lüftungsgerät"));
    ASSERT_GT(unit, hp);
    // The unit's heading and five value lines, up to the end of the document.
    EXPECT_EQ(out.size() - unit, 6);
    EXPECT_TRUE(out.last().startsWith("Hilfsenergiebedarf zur Luftvorwärmung (Frostschutzbetrieb) Qrv,Vorw:")) << out.last().toStdString();
}

TEST(ReferenceSummary18599, GroupsAndTheAuxiliaryTotal)
{
    Doc d;
    KernelBuilder kb;
    resultSets(kb.building());
    wb::project::TVarErgebnis e;
    // The reference transmission loss is divided by the envelope area: 150 / 300 gives the 0,500
    // W/(m²K) expected below.
    e.HtRef = 150;
    e.A = 300;
    WriteReferenceSummaryWG(*d.frm, kb.building(), e);
    const QString text = d.lines().join('\n');
    // The auxiliary total adds the third parts of heating and hot water to all of ventilation in
    // the final energy set: 2103 + 2203 + 2400 = 6706. The useful energy sum is 3100 + 3200 =
    // 6300. Cooling enters neither.
    for (const char* line : {"Primärenergiebedarf gesamt Qp\t10000 kWh/a", "Primärenergiebedarf Heizung Qh,p\t1100 kWh/a",
                             "Endenergiebedarf Lüftung (Hilfsenergie) Wrv,f\t2400 kWh/a", "Wärmeerzeugung RLT-Heizfunktion",
                             "Hilfsenergiebedarf gesamt Wf\t6706 kWh/a", "Nutzenergiebedarf Summe Bedarf Qb\t6300 kWh/a",
                             "Ref. HT':\t0,500 W/(m²K)"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("Kühlsystem"));

    // a reference building whose result sets the kernel has not computed: no figure, no 0, no abort
    Doc none;
    // This builder never went through resultSets(), so its summaries hold no stated values. The
    // record e is the same as above, which is why the line for HT' still prints its figure.
    KernelBuilder empty;
    ASSERT_NO_THROW(WriteReferenceSummaryWG(*none.frm, empty.building(), e));
    const QString blank = none.lines().join('\n');
    EXPECT_TRUE(blank.contains("Primärenergiebedarf gesamt Qp\t- kWh/a")) << blank.toStdString();
    EXPECT_FALSE(blank.contains(" 0 kWh/a")) << blank.toStdString();
    EXPECT_TRUE(blank.contains("Ref. HT':\t0,500 W/(m²K)"));
}
