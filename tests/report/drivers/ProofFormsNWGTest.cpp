// The short results, calculation parameters and EnEV proof of the non-residential driver over
// stated kernel results: the blocks and their values, the refusals and the mode lines.
#include "report/drivers/DriverFrame.h"

#include "kernel18599/coupling/KernelVariants.h"
#include "kernel18599/support/KernelBuilder.h"
#include "report/engine/FakeProject.h"
#include "report/support/FormsProject.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/support/ReportReader.h"
#include "kernel18599/model/KernelObject.h"
#include "shell/base/ResourcePaths.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace wb::report;
using namespace wb::report::drivers;
using wb::kernel::testing::KernelBuilder;
using wbtest::report::BodyText;

namespace {

// Carries the one-zone answer as a plain field. It stays false in the tests below, so the one-zone
// wording they expect appears with calculation mode 2, not with this option.
class NwgPart : public wbtest::report::KernelPart {
public:
    bool oneZone = false;
    bool OneZoneModelOption() const override { return oneZone; }
};

// Stands in for the project the report form reads from. Flags and common results are public
// fields, so a test can change them between two writes and the next form sees the new state.
class NwgProject : public wbtest::report::FormsProject<2, NwgPart> {
public:
    wb::project::TReportFlags flags;
    wb::project::TVarErgebnis results;
    wb::shell::MemTable* ProjektTabelle() override { return p.m.Tables().ProjektTabelle; }
    wb::project::TReportFlags ReportFlags() const override { return flags; }
    // The variant index is ignored: every variant gets the same results. The pointer leads into
    // this object, so it is valid only as long as the project lives.
    const wb::project::TVarErgebnis* CommonResults(int) const override { return &results; }
};

// Result sets with stated annual values: set s (1 primary, 2 final), service k (1 heating,
// 2 hot water, 3 cooling, 4 ventilation, 5 lighting) gives s·1000 + k·100, its part n that + n,
// the total s·10000. The parts of cooling are not computed.
std::unique_ptr<wb::kernel::KernelBuilding> building()
{
    KernelBuilder kb;
    auto b = kb.take();
    const char* sets[] = {"PrimaryEnergy", "FinalEnergy"};
    const char* services[] = {"Heating", "DHW", "Cooling", "Ventilation", "Lighting"};
    // Spreads the annual value evenly over the twelve months, so that both agree apart from float
    // rounding: 1100 a year gives about 91.67 a month.
    const auto stated = [](wb::kernel::KernelSeries& s, float annual) {
        std::array<float, 12> m{};
        m.fill(annual / 12);
        s.set(annual, m);
    };
    // The figures differ from each other, so a line that reads the wrong set, service or part
    // shows a wrong number. Final energy for hot water is s = 1, k = 1: 2·1000 + 2·100 = 2200, and
    // its part 1 is 2201. The total is stated on its own and is not the sum of the services: the
    // primary services add up to 6500, the total says 10000.
    for (int s = 0; s < 2; ++s) {
        wb::kernel::KernelEnergySummary& sum = b->summary(QString::fromLatin1(sets[s]));
        stated(sum.Total(), float((s + 1) * 10000));
        for (int k = 0; k < 5; ++k) {
            const float base = float((s + 1) * 1000 + (k + 1) * 100);
            stated(sum.Service(QString::fromLatin1(services[k])), base);
            // Leaving out cooling's parts keeps them unset rather than zero; the short results are
            // expected to print "-" for them.
            if (k != 2)
                for (int n = 1; n <= 3; ++n)
                    stated(sum.Part(QString::fromLatin1(services[k]), n), base + float(n));
        }
    }
    b->setSingle(QStringLiteral("FinalEnergyPart"), 2150.0F, QStringLiteral("QhAKM")); // the absorption chillers' heat
    return b;
}

// The fixture for one driver form at a time. The form holds pointers to the project, so frm is
// declared last and destroyed first. The log callback captures this, so an instance must not be
// copied or moved.
struct Nwg {
    wbtest::TempDir dir;
    NwgProject prj;
    TAusgabeEnv env;
    std::vector<std::pair<int, QString>> log;
    std::unique_ptr<TfrmAusgabe> frm;

    Nwg()
    {
        InstallReportDrivers();
        env.TempDir = dir.path() + "/";
        env.ResourceDir = wb::resourceDir();
        env.Log = [this](int level, const QString& t) { log.emplace_back(level, t); };
        // setProject edits the first row of this table, so there has to be one before the first
        // write.
        if (prj.ProjektTabelle()->isEmpty())
            wbtest::addRow(*prj.ProjektTabelle(), {{"Projektbezeichnung", "Büro"}});
        prj.part.kernel[0].Building = building();
        // Round inputs for the derived lines: A/Ve = 1000 / 2000 is printed as 0,50 1/m, and AN
        // gives the 600 m² of floor area.
        wb::project::TVarErgebnis& e = prj.results;
        e.Ve = 2000;
        e.AN = 600;
        e.A = 1000;
        e.AF = 150;
    }
    // Sets the given fields of the first project row in one edit and post. Fields not named keep
    // their values, so settings made once last through later writes, which change only the mode.
    void setProject(std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        wb::shell::MemTable& t = *prj.ProjektTabelle();
        t.first();
        t.edit();
        for (const auto& [f, v] : values)
            t.fieldByName(QString::fromUtf8(f)).setValue(v);
        t.post();
    }
    // Writes a single form straight through the driver, without a composition, and returns the
    // body text as lines. The mode is stored before the form object is created. Each call replaces
    // frm, so table pointers taken from an earlier document are no longer valid; the kernel
    // building, the flags and the log carry over.
    QStringList write(int form, int mode)
    {
        setProject({{"Modus", mode}});
        frm = std::make_unique<TfrmAusgabe>(0, &prj, QString(), "B_", 0, 0, env);
        frm->OpenDocument(frm->OutputName());
        frm->SelectVariantTables(0);
        frm->FFirstBlock = true;
        RunDriverBlock(*frm, TDriver::NWG, QString::number(form), 0, 0, 5);
        return BodyText(frm->TextMemo).split(QLatin1Char('\n'));
    }
};

// The value after the last tab of the n-th line (from 0) that contains label.
QString valueOf(const QStringList& out, const QString& label, int n = 0)
{
    // The count goes down only on lines that contain the label, because && stops before n-- on the
    // others. A line without a tab comes back whole, since lastIndexOf gives -1 and mid then
    // starts at 0.
    for (const QString& l : out)
        if (l.contains(label) && n-- == 0)
            return l.mid(l.lastIndexOf(QLatin1Char('\t')) + 1);
    return QStringLiteral("(missing)");
}

} // namespace

TEST(ShortResultsNWG, BlocksOfTheResultSetsWithLighting)
{
    Nwg f;
    const QStringList out = f.write(26, 1);
    // Labels are matched as substrings and n = 0 takes the first hit, so a label has to be
    // specific enough not to match an earlier line.
    const struct {
        const char* label;
        int n;
        const char* value;
    } cases[] = {
        {"Nettogrundfläche", 0, "600 m²"},
        {"Verhältnis A/Ve", 0, "0,50 1/m"},
        {"Primärenergiebedarf gesamt", 0, "10000 kWh/a"},
        {"Primärenergiebedarf Heizung", 0, "1100 kWh/a"},
        {"Primärenergiebedarf Beleuchtung", 0, "1500 kWh/a"},
        {"Primärenergiebedarf Lüftung", 0, "1400 kWh/a"},
        {"Endenergiebedarf gesamt", 0, "20000 kWh/a"},
        {"Endenergiebedarf Kälte", 0, "2300 kWh/a"},
        {"Endenergiebedarf Beleuchtung", 0, "2500 kWh/a"},
        // by generation: the parts and the absorption chillers' heat; cooling's parts not
        // computed, steam humidification not balanced
        {"Wärmeerzeugung Raumwärme", 0, "2101 kWh/a"},
        {"Wärmeerzeugung RLT-Heizfunktion", 0, "2102 kWh/a"},
        {"Wärmeerzeugung Absorptionskältemaschine", 0, "2150 kWh/a"},
        {"Dampferzeugung/Befeuchtung", 0, "- kWh/a"},
        {"Kälteerzeugung Raumkühlung", 0, "- kWh/a"},
        {"Warmwasserbereitung", 0, "2201 kWh/a"},
        {"Hilfsenergie Lufttransport", 0, "2400 kWh/a"},
        {"Beleuchtung Ql,f", 0, "2500 kWh/a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(valueOf(out, QString::fromUtf8(c.label), c.n), QString::fromUtf8(c.value)) << c.label;
    EXPECT_EQ(out.filter("Endenergie:").size(), 2);
    // contains compares a whole line, while filter looks for a substring; the full mode line is
    // pinned here, only a fragment of it for mode 2.
    EXPECT_TRUE(out.contains("Berechnungsmodus: Energieausweis und EnEV-Nachweis nach EnEV §16 Abs. 1 (Neubau, Umbau)"));
    EXPECT_FALSE(f.write(26, 2).filter("vereinfachten Verfahren (1-Zonen-Modell)").isEmpty());

    // a consumption certificate: the note and nothing else
    f.prj.flags.DemandCertificate = false;
    // The refusal is checked from both sides: the body lacks the building physics section, and the
    // last log entry explains why. The log is not cleared between writes, hence back().
    const QStringList refused = f.write(26, 4);
    EXPECT_TRUE(refused.filter("Bauphysik").isEmpty());
    ASSERT_FALSE(f.log.empty());
    EXPECT_TRUE(f.log.back().second.startsWith("Kurzergebnisse können bei Berechnungsmodus")) << f.log.back().second.toStdString();
}

namespace {

// The mean U-values of the kernel's two groups: group 0 with opaque parts and windows (the
// windows above their limit), group 1 without parts; the primary energy of 600 m².
void meanU(wb::kernel::KernelBuilding& b)
{
    // Kernel names count from 1, so index 0 becomes U1, A1 and Max1. The first entry keeps its
    // limit (0.30 against 0.35), the second exceeds it (1.60 against 1.5). From the third on the
    // area is 0, which the proof has to treat as absent parts, not as a U-value of zero.
    const float u[8] = {0.30F, 1.60F, 0, 0, 0, 0, 0, 0}, a[8] = {500, 120, 0, 0, 0, 0, 0, 0};
    const float max[8] = {0.35F, 1.5F, 1.9F, 3.1F, 0.5F, 2.8F, 3.0F, 3.1F};
    for (int i = 0; i < 8; ++i) {
        const QString n = QString::number(i + 1);
        b.setSingle(QStringLiteral("MeanU"), u[i], QStringLiteral("U") + n);
        b.setSingle(QStringLiteral("MeanU"), a[i], QStringLiteral("A") + n);
        b.setSingle(QStringLiteral("MeanU"), max[i], QStringLiteral("Max") + n);
    }
    // Divided by the 600 m² these give 90000 / 600 = 150 permitted and 81000 / 600 = 135 present,
    // which is 90 % of the limit.
    b.setSingle(QStringLiteral("AreaResult"), 600, QStringLiteral("NGF"));
    b.setSingle(QStringLiteral("QpPermitted"), 90000);
    b.setSingle(QStringLiteral("QpActual"), 81000);
}

} // namespace

TEST(EnEVProofNWG, MeanUGroupsAndPrimaryEnergy)
{
    Nwg f;
    meanU(*f.prj.part.kernel[0].Building);
    f.prj.flags.ExtensionPar9Abs5 = true;
    f.write(17, 1);
    QTextTable* t = wbtest::report::Table(f.frm->TextMemo, "ENEVNWG_5");
    ASSERT_NE(t, nullptr);
    // Captures the pointer t by reference, so the same lambda reads the new table once t is
    // reassigned after the second write.
    const auto cell = [&t](int col, int row) { return wbtest::report::Cell(t, col, row); };
    // The two verdicts are independent: row 8 fails because of the windows, while row 42 passes on
    // primary energy.
    const struct {
        int col, row;
        const char* text;
    } cases[] = {
        {1, 4, "0,30 W/(m²K)"},  {2, 4, "0,35 W/(m²K)"},  {1, 5, "1,60 W/(m²K)"}, {2, 5, "1,50 W/(m²K)"},
        {1, 6, "- W/(m²K)"},     {2, 6, "1,90 W/(m²K)"},  // no curtain walls: the limit only
        {0, 8, "Der Nachweis wurde nicht erfüllt!\n"},      // the windows above their limit
        {0, 15, "Bauteile dieser Gruppe sind nicht vorhanden.\n"},
        {0, 22, "Bauteile dieser Gruppe sind nicht vorhanden.\n"},  // no changed parts
        {0, 29, "Für diese Bauteilgruppe liefert die Berechnung keine mittleren U-Werte.\n"}, // an extension
        {0, 38, "Mehrzonenmodell\n"},
        {0, 40, "zul. qP = 150,0 kWh/(m²a)"},
        {1, 40, "vorh. qP = 135,0 kWh/(m²a) (90,0 %)"},
        {0, 42, "Der Nachweis wurde erfüllt!\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cell(c.col, c.row), QString::fromUtf8(c.text)) << c.col << "/" << c.row;

    // the simplified procedure; a present value above the permitted one
    f.prj.part.kernel[0].Building->setSingle(QStringLiteral("QpActual"), 99000);
    f.write(17, 2);
    // The table has to be looked up again, as the document that owned the old one went away with
    // the previous form. The present value is now 99000 / 600 = 165 against 150, so the primary
    // energy verdict turns negative.
    t = wbtest::report::Table(f.frm->TextMemo, "ENEVNWG_5");
    EXPECT_EQ(cell(0, 38), "vereinfachtes Verfahren (1-Zonen-Modell) mit Reduzierung des Referenzwertes um 10 %\n");
    EXPECT_EQ(cell(0, 42), "Der Nachweis wurde nicht erfüllt!\n");
}

TEST(ParametersNWG, LinesByModeGroundAndCooling)
{
    Nwg f;
    // A reference to the building held by the project, so changes made through it reach every
    // later write.
    wb::kernel::KernelBuilding& b = *f.prj.part.kernel[0].Building;
    b.set(QStringLiteral("BuildingLength"), 30.0F);
    b.set(QStringLiteral("BuildingWidth"), 12.5F);
    b.set(QStringLiteral("StoreyHeight"), 3.5F);
    b.set(QStringLiteral("StoreyCount"), 4);
    b.set(QStringLiteral("CalculateHeatTransferToGroundDIN13370"), true);
    // The ground type and location are stored as codes and printed as words: type 1 is expected as
    // sand or gravel, location 3 as the exposed site.
    f.setProject({{"GroundType", 1}, {"GroundLamda", 2.0}, {"GroundRho", 2000.0}, {"GroundLocation", 3}, {"GroundZw", 2.5}});
    QStringList out = f.write(20, 1);
    for (const char* l : {"Die Berechnungen des Nichtwohngebäudes nach DIN V 18599 werden unter der Annahme folgender Randbedingungen geführt:",
                          "- charakteristische Breite: 12,50 m", "- Anzahl Geschosse: 4",
                          "- Wärmeübertragung über das Erdreich nach DIN EN ISO 13370, Bodenkategorie: Sand oder Kies",
                          "- Wärmeleitfähigkeit des Erdreichs λ: 2,00 W/(mK)", "- Windschutz: exponierte Lage",
                          "- Tiefe des Grundwasserspiegels zw: 2,50 m", "Für alle Zonen gilt:", "- das Gebäude ist ein Nichtwohngebäude"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(l))) << l << "\n" << out.join('|').toStdString();
    EXPECT_TRUE(out.filter("Mehrzonenmodell").size() == 1);
    // no cooled zone: no cooling conditions; a certificate: no proof conditions
    EXPECT_TRUE(out.filter("Nur für gekühlte Zonen gilt").isEmpty());
    // The building has had no cooled zone so far; this one alone brings in the cooling conditions.
    // It stays in the building for the mode 2 write below as well.
    b.create(QStringLiteral("Zone"), QStringLiteral("z_5"), QStringLiteral("Büro")).set(QStringLiteral("Cooled"), true);
    out = f.write(20, 4);
    EXPECT_EQ(out.filter("Nur für gekühlte Zonen gilt").size(), 1);
    EXPECT_TRUE(out.filter("Für die Nachweise nach der").isEmpty());
    EXPECT_EQ(out.filter("Für den Energieausweis im Bestand gelten folgende Bedingungen:").size(), 1);
    // the simplified procedure of mode 2
    EXPECT_EQ(f.write(20, 2).filter("im vereinfachten Verfahren (1-Zonen-Modell)").size(), 1);
}
