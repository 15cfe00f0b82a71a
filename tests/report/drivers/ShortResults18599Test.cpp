// The short results of the residential DIN V 18599 driver by calculation mode, over stated result
// sets of the kernel builder: the groups and parts the lines read, the auxiliary total without
// cooling, the reference part and its proof line, zero divisors and the consumption guard.
#include "report/drivers/DriverFrame.h"

#include "kernel18599/coupling/KernelVariants.h"
#include "kernel18599/support/KernelBuilder.h"
#include "report/engine/FakeProject.h"
#include "report/support/FormsProject.h"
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

// A project whose answers are plain public members. A test sets mode, flags or results first and
// then calls write(); the overrides hand out the current values or pointers to them.
class ResultsProject : public wbtest::report::FormsProject<3> {
public:
    int mode = 1;
    wb::project::TReportFlags flags;
    wb::project::TVarErgebnis results;
    wb::project::TVarOeko economy;
    int CalcMode() const override { return mode; }
    wb::shell::MemTable* ProjektTabelle() override { return p.m.Tables().ProjektTabelle; }
    wb::project::TReportFlags ReportFlags() const override { return flags; }
    const wb::project::TVarErgebnis* CommonResults(int) const override { return &results; }
    const wb::project::TVarOeko* Economics(int) const override { return &economy; }
};

// Result sets with stated annual values: set s (1 primary, 2 final, 3 useful), service k (1
// heating, 2 hot water, 3 cooling, 4 ventilation) gives s·1000 + k·100, its part n that + n, the
// total s·10000; all times scale.
std::unique_ptr<wb::kernel::KernelBuilding> building(float scale)
{
    // The builder serves only to obtain an empty building. take() passes ownership on, so the
    // result outlives kb.
    KernelBuilder kb;
    auto b = kb.take();
    const char* sets[] = {"PrimaryEnergy", "FinalEnergy", "UsefulEnergy"};
    const char* services[] = {"Heating", "DHW", "Cooling", "Ventilation"};
    const auto stated = [](wb::kernel::KernelSeries& s, float annual) {
        std::array<float, 12> m{};
        m.fill(annual / 12);
        s.set(annual, m);
    };
    for (int s = 0; s < 3; ++s) {
        wb::kernel::KernelEnergySummary& sum = b->summary(QString::fromLatin1(sets[s]));
        stated(sum.Total(), scale * float((s + 1) * 10000));
        for (int k = 0; k < 4; ++k) {
            // With scale 2 the third part of final energy for heating is 2 · 2103 = 4206. The part
            // number is scaled too, so every figure of the reference building is exactly twice
            // that of the building itself.
            const float base = scale * float((s + 1) * 1000 + (k + 1) * 100);
            stated(sum.Service(QString::fromLatin1(services[k])), base);
            for (int n = 1; n <= 3; ++n)
                stated(sum.Part(QString::fromLatin1(services[k]), n), base + scale * float(n));
        }
    }
    return b;
}

// Project, two buildings and log for one run of the short results. The log callback captures this,
// so an object must stay where it was constructed and not be copied or moved.
struct Results {
    wbtest::TempDir dir;
    ResultsProject prj;
    TAusgabeEnv env;
    std::vector<std::pair<int, QString>> log;
    std::unique_ptr<TfrmAusgabe> frm;

    Results()
    {
        // Comes before write(), which asks RunDriverBlock for the WG driver.
        InstallReportDrivers();
        env.TempDir = dir.path() + "/";
        env.ResourceDir = wb::resourceDir();
        env.Log = [this](int level, const QString& t) { log.emplace_back(level, t); };
        // write() edits the first record of this table, so there has to be one.
        if (prj.ProjektTabelle()->isEmpty())
            wbtest::addRow(*prj.ProjektTabelle(), {{"Projektbezeichnung", "Haus"}});
        // Index 0 belongs to variant 0, the one write() selects. Scale 1 and scale 2 keep the
        // figures of the two buildings apart.
        prj.part.kernel[0].Building = building(1);
        prj.part.kernel[0].ReferenceBuilding = building(2);
        wb::project::TVarErgebnis& e = prj.results;
        e.Ve = 500;
        e.AN = 160;
        e.A = 0; // no envelope: the ratios print "-"
        // Differs on purpose from the 10000 of the primary energy set, so the printed total shows
        // whether the record or the result set was read.
        e.Qp = 12345;
        e.Qe = 23456;
        e.Qc = 40;
        // Twelve months of 10 make the 120 kWh behind the expected share of renewable electricity.
        e.PVErtragMonat.fill(10);
    }
    QStringList write()
    {
        // The calculation mode is held twice, in prj.mode for CalcMode() and in the table's field
        // Modus. Copying it here keeps both equal, whatever the test has set.
        wb::shell::MemTable& t = *prj.ProjektTabelle();
        t.first();
        t.edit();
        t.fieldByName(QStringLiteral("Modus")).setValue(prj.mode);
        t.post();
        frm = std::make_unique<TfrmAusgabe>(0, &prj, QString(), "B_", 0, 0, env);
        frm->OpenDocument(frm->OutputName());
        // The variant's tables are selected before the block runs, and the block is marked as the
        // document's first.
        frm->SelectVariantTables(0);
        frm->FFirstBlock = true;
        RunDriverBlock(*frm, TDriver::WG, QStringLiteral("26"), 0, 0, 5);
        return BodyText(frm->TextMemo).split(QLatin1Char('\n'));
    }
};

// Returns what follows the last tab of the first line containing the label, or the whole line if
// it has no tab. Many labels occur again in the reference part, so the caller passes only the
// lines from there on to read those. A missing label gives a text that matches no expected value.
QString valueOf(const QStringList& out, const QString& label)
{
    for (const QString& l : out)
        if (l.contains(label))
            return l.mid(l.lastIndexOf(QLatin1Char('\t')) + 1);
    return QStringLiteral("(missing)");
}

} // namespace

TEST(ShortResults18599, GroupsAndPartsOfTheResultSets)
{
    Results f;
    // Unlike the total of 12345, so the proof line appears with a figure of its own.
    f.prj.part.kernel[0].Building->setSingle(QStringLiteral("QpReference"), 21000);
    const QStringList out = f.write();
    // Taken from the project, so the expected share follows its factor and not a copied number.
    const double fp = double(f.prj.PrimaryEnergyFactors()[10]);
    const struct {
        const char* label;
        QString value;
    } cases[] = {
        {"Primärenergiebedarf gesamt Qp", "12345 kWh/a"},            // the record's total outside mode 3
        {"Primärenergiebedarf Heizung", "1100 kWh/a"},               // heating without ventilation
        {"Primärenergiebedarf Lüftung", "1400 kWh/a"},
        {"Primärenergieanteil regenerativer Strom", QString::number(qRound(120 * fp)) + " kWh/a"},
        {"Wärmeerzeugung Raumwärme", "2101 kWh/a"},
        {"Wärmeerzeugung WLA-Heizfunktion", "2102 kWh/a"},
        {"Warmwasserbereitung", "2201 kWh/a"},
        {"Hilfsenergiebedarf gesamt", "6706 kWh/a"},                 // 2103 + 2203 + 2400, no cooling
        {"Hilfsenergiebedarf Kühlsystem", "2303 kWh/a"},
        {"Nutzenergiebedarf Summe Bedarf", "6340 kWh/a"},            // 3100 + 40 + 3200
        {"spezifischer Transmissionswärmeverlust", "-"},
        {"Verhältnis A/V", "0,00 1/m"},
        {"spezifischer Heizwärmebedarf", "0 kWh/(m²a)"},
        {"Primärenergiebedarf für EnEV-Nachweis", "21000 kWh/a"},
    };
    // Compares only the beginning of the value, so a case may leave out what follows: "-" is
    // enough for a ratio without a divisor.
    for (const auto& c : cases)
        EXPECT_TRUE(valueOf(out, QString::fromUtf8(c.label)).startsWith(c.value))
            << c.label << ": " << valueOf(out, QString::fromUtf8(c.label)).toStdString();
    // the reference building's lines from its own result sets
    const int ref = int(out.indexOf("Ergebnisse für das Referenzgebäude:"));
    // A missing heading gives -1, and the lines below need a real start for the reference part.
    ASSERT_GT(ref, 0);
    EXPECT_EQ(valueOf(out.mid(ref), "Primärenergiebedarf gesamt"), "20000 kWh/a");
    // Twice the building's own auxiliary total: 4206 + 4406 + 4800 = 13412.
    EXPECT_EQ(valueOf(out.mid(ref), "Hilfsenergiebedarf gesamt"), "13412 kWh/a");
    // The building's own part does print a cooling line, 2303 kWh/a, so the search is limited to
    // the reference part.
    EXPECT_TRUE(out.mid(ref).filter("Kühlsystem").isEmpty());
    EXPECT_TRUE(out.filter("Ökonomie:").isEmpty()); // no service life
}

TEST(ShortResults18599, ModesChooseTheLinesAndTheReferencePart)
{
    struct Case {
        int mode;
        bool demand;
        const char* present;
        const char* absent;
    };
    // One text that must appear and one that must not, for each mode. The tab before
    // "konditioniertes Volumen" in mode 3 matters: without it the longer label of mode 1,
    // "thermisch konditioniertes Volumen", would match as well.
    const Case cases[] = {
        {3, true, "\tkonditioniertes Volumen", "Referenzgebäude"},
        {6, true, "(Randbedingungen für das KfW-Effizienzhaus)", "thermisch konditioniertes Volumen x"},
        {4, true, "Ergebnisse für das Referenzgebäude:", "KfW-Effizienzhaus"},
        {1, true, "thermisch konditioniertes Volumen", "für EnEV-Nachweis"}, // the proof's value equals the total
    };
    for (const Case& c : cases) {
        // A new fixture for each mode, because the mode, the flags and the building's reference
        // value are changed in place.
        Results f;
        f.prj.mode = c.mode;
        f.prj.flags.DemandCertificate = c.demand;
        // The reference building has scale 2 and therefore a primary energy total of 2 · 10000 =
        // 20000, the value stated here.
        f.prj.part.kernel[0].Building->setSingle(QStringLiteral("QpReference"), 20000.0005F);
        const QString text = f.write().join('\n');
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.present))) << c.mode;
        EXPECT_FALSE(text.contains(QString::fromUtf8(c.absent))) << c.mode;
        // Mode 3 takes the total from the primary energy set, 10000, where the other test finds
        // the record's 12345.
        if (c.mode == 3) {
            EXPECT_TRUE(text.contains("Primärenergiebedarf gesamt Qp\t10000 kWh/a")) << text.toStdString();
        }
    }
    // a consumption certificate: a note and nothing written
    Results f;
    // The same mode as in the third case above, which does print results. Only the certificate
    // flag differs, so the flag alone stops the output.
    f.prj.mode = 4;
    f.prj.flags.DemandCertificate = false;
    EXPECT_TRUE(f.write().join("").trimmed().isEmpty());
    // Asserted, because the next checks read the first entry.
    ASSERT_EQ(f.log.size(), 1u);
    EXPECT_EQ(f.log[0].first, 1);
    EXPECT_TRUE(f.log[0].second.startsWith("Kurzergebnisse können bei Berechnungsmodus"));
}
