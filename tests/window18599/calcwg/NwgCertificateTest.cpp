// The non-residential certificate of the one-zone office calculated through the shipped kernel:
// the figures read from the kernel variant and the pages the certificate run writes with them.
#include "window18599/calcwg/CalcFixture.h"

#include "exchange/forms/EAW14.h"
#include "kernel18599/calc/KernelPlant.h"

#include "report/certificate/CertificateOutput.h"
#include "report/certificate/PdfText.h"
#include "report/certificate/PrintedCertificate.h"
#include "report/certificate/ProjectFields.h"
#include "report/engine/TfrmAusgabe.h"
#include "shell/richtext/RtfWriter.h"
#include "support/TempDir.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <cmath>

using namespace wbtest::calcwg;
using namespace wb::report::certificate;

namespace {

// The office's project as the output form reads it.
class OfficeProject : public wb::project::IReportProject, public wb::project::IReportPart18599 {
public:
    // Only a reference is kept, so the fixture project has to outlive this adapter and whatever
    // holds a pointer to it.
    explicit OfficeProject(Project& p) : m_p(p) {}
    int ProjectKind() const override { return 2; }
    QString FileName() const override { return QStringLiteral("/tmp/Büro Nord.wbn"); }
    wb::shell::MemTable* BerichtTabelle() override { return m_p.model.Tables().BerichtTabelle; }
    wb::shell::MemTable* CalcBerichtTabelle() override { return m_p.model.Tables().CalcBerichtTabelle; }
    // Variant 0 is the one that exists, the same number that calculateOffice transfers and that
    // the tests read as kernel[0].
    bool VExists(int nr) const override { return nr == 0; }
    bool VNrIsActive(int) const override { return true; }
    int VNrOf(const QString&) const override { return -1; }
    QString VBezeichnungOf(int) const override { return QStringLiteral("Stammdaten"); }
    QStringList VariantNames() const override { return {QStringLiteral("Stammdaten")}; }
    bool GetBausteinInfo(const QString&, int, wb::project::TBausteinInfo&) override { return false; }
    // No calculation is asked for, and the calculating calls below do nothing: calculateOffice has
    // to have run before the project is handed to an output form.
    bool NeedsCalc(int) const override { return false; }
    void SetOutputCalc(bool) override {}
    void CalcBauteile(int) override {}
    void CalculateVariant(int, int) override {}
    wb::project::TPrjTables2* VariantTables(int v) override { return m_p.model.VariantTables(v); }
    wb::shell::MemTable* VariantenTabelle() override { return m_p.model.Tables().VariantenTabelle; }
    void ApplySortOrder(int v, wb::shell::MemTable& t) override { m_p.model.ApplySortOrder(v, t); }
    int SupplyAreaCount(int) override { return 0; }
    QStringList NamedValues() const override { return {}; }
    void SetOutputFailed(bool) override {}
    // One object serves both interfaces, so a caller that asks for the non-residential part gets
    // the tables, the mode and the kernel variants from this same adapter.
    const wb::project::IReportPart18599* PartNWG() const override { return this; }
    // The number indexes the array directly, so it has to be a variant that VExists accepts.
    const wb::project::TVarErgebnis* CommonResults(int v) const override { return &m_p.economy.VarErgebnis[std::size_t(v)]; }
    const wb::project::TVarOeko* Economics(int v) const override { return &m_p.economy.VarOeko[std::size_t(v)]; }
    const wb::project::TVerbrauchsDaten* Verbrauchsliste() const override { return &m_p.economy.VerbrauchsDaten; }
    const wb::project::TStromVerbrauchsDaten* Stromverbrauchsliste() const override { return &m_p.economy.StromVerbrauchsDaten; }
    wb::shell::MemTable* ProjektTabelle() override { return m_p.model.Tables().ProjektTabelle; }
    // Has to agree with the Modus of 1 that the tests set in their NonResidentialRun.
    int CalcMode() const override { return 1; }
    const wb::kernel::TKernelVariants& KernelVariants() const override { return m_p.kernel; }

private:
    Project& m_p;
};

// Stands in for a progress display and keeps the texts of label 2, so that a test can read the
// last page announced.
struct NoProgress : wb::report::IOutputProgress {
    QStringList labels;
    void SetLabel(int i, const QString& t) override
    {
        if (i == 2)
            labels << t;
    }
    void SetPosition(int) override {}
    void ProcessEvents() override {}
};

// The fixture house as a one-zone group office with one lighting area, calculated in mode 1.
void calculateOffice(Project& p)
{
    p.makeOffice();
    // Gebaeudetyp 7 is matched by the row with ID 7 that the tests append to NWGTypTabelle. The
    // main use is found through this pair, so change both together.
    p.setProject({{"Gebaeudetyp", "7"}, {"GTypAnteil1", 100}, {"Straße", "Am Markt 2"}, {"PLZ", "34117"}, {"Ort", "Kassel"},
                  {"Baujahr", 1994}, {"BjAnlage", 2015}});
    // The transfers are all for variant 0. An exception passes out to the caller, which wraps the
    // call in ASSERT_NO_THROW and prints the project's log.
    p.calc->TransferGebaeude(0);
    p.calc->TransferZonen(0);
    p.calc->TransferTechnik(0);
    p.calc->TransferAnlagentechnik(0);
}

// Converts to double so that both sides of the exact comparisons have the type EXPECT_DOUBLE_EQ
// works on.
double annualOf(const wb::kernel::KernelSeries& s) { return double(s.Annual()); }

} // namespace

// Takes each figure by two routes, once through ReadKernelFigures and once straight from the
// kernel's summaries, so a swapped carrier or use shows up as a difference.
TEST(NwgCertificate, FiguresOfTheCalculatedOfficeAreTheKernels)
{
    Project p(1);
    ASSERT_NO_THROW(calculateOffice(p)) << p.log.all().toStdString();
    const wb::kernel::KernelBuilding& b = p.building();
    const wb::kernel::KernelEnergySummary& fe = b.summary(QStringLiteral("FinalEnergy"));
    NonResidentialRun run;
    ASSERT_TRUE(ReadKernelFigures(p.kernel[0], run));
    const NwgKernelResults& k = run.Kernel;
    // every carrier of the building's final energy, by its name, with its parts by use
    ASSERT_EQ(int(k.Carriers.size()), fe.CarrierIds().size());
    bool gas = false;
    // Carriers and ids are paired by position, so both lists must keep the same order. The size
    // check above stops the test before at() could run past the end.
    for (std::size_t i = 0; i < k.Carriers.size(); ++i) {
        const NwgCarrier& c = k.Carriers[i];
        const QString id = fe.CarrierIds().at(qsizetype(i));
        EXPECT_DOUBLE_EQ(c.Total, annualOf(fe.Carrier(id))) << id.toStdString();
        const double uses = c.Heating + c.HotWater + c.Lighting + c.Ventilation + c.Cooling;
        // The total for electricity is net of the renewable share, while its parts by use are not.
        // With uses of 1000 and a credit of 200 the total is 800, and 1000 = 800 + 200 holds.
        // Other carriers get no credit.
        const double credit = id == QLatin1String("id_Electrical") ? annualOf(fe.RenewableElectricity()) : 0.0;
        // The tolerance is relative with a floor: a total of 50000 allows a difference of 5, a
        // total of 0 still allows 0.0001.
        EXPECT_NEAR(uses, c.Total + credit, 1e-4 * std::max(1.0, c.Total)) << id.toStdString();
        if (id == QLatin1String("id_NaturalGas")) {
            gas = true;
            EXPECT_EQ(c.Name, QStringLiteral("Erdgas H"));
            EXPECT_GT(c.Heating, 0);
            EXPECT_GT(c.HotWater, 0); // the hot-water boiler burns gas too
            EXPECT_EQ(c.Lighting, 0);
        }
        if (id == QLatin1String("id_Electrical")) {
            // Lighting runs on electricity alone, so this carrier's part must equal the whole
            // lighting service of the building.
            EXPECT_NEAR(c.Lighting, annualOf(fe.Service(QStringLiteral("Lighting"))), 1e-3);
        }
    }
    // The gas checks sit behind an id comparison; without this flag a building with no gas would
    // pass them unnoticed.
    EXPECT_TRUE(gas);
    // useful, final and primary energy by use, in the certificate's order
    const char* uses[5] = {"Heating", "DHW", "Lighting", "Ventilation", "Cooling"};
    const wb::kernel::KernelEnergySummary& pe = b.summary(QStringLiteral("PrimaryEnergy"));
    double primary = 0;
    // The position in uses is the index into Final, Primary and Useful: 0 heating, 1 hot water, 2
    // lighting, 3 ventilation, 4 cooling. The fixed indices after the loop rely on it.
    for (int i = 0; i < 5; ++i) {
        const QString use = QString::fromLatin1(uses[i]);
        EXPECT_DOUBLE_EQ(k.Final[std::size_t(i)], annualOf(fe.Service(use))) << uses[i];
        EXPECT_DOUBLE_EQ(k.Primary[std::size_t(i)], annualOf(pe.Service(use))) << uses[i];
        // Useful energy is only checked for being a number here; heating, hot water and
        // ventilation are compared singly after the loop.
        EXPECT_FALSE(std::isnan(k.Useful[std::size_t(i)])) << uses[i];
        primary += k.Primary[std::size_t(i)];
    }
    // The five uses together must make up the building's whole primary energy, so a use left out
    // of the array would show here.
    EXPECT_NEAR(primary, p.result().Qp, 1e-4 * p.result().Qp);
    EXPECT_DOUBLE_EQ(k.Useful[0], annualOf(b.summary(QStringLiteral("UsefulEnergy")).Service(QStringLiteral("Heating"))));
    // The hot-water figure is compared with a single kernel value instead of the UsefulEnergy
    // summary. Because the tolerance scales with the figure itself, two zeros would agree, which
    // the next check rules out.
    EXPECT_NEAR(k.Useful[1], b.single(QStringLiteral("ChainFactor"), QStringLiteral("DHW/b")), 1e-3 * k.Useful[1]);
    EXPECT_GT(k.Useful[1], 0);
    EXPECT_EQ(k.Useful[3], 0); // ventilation has no useful energy of its own
    EXPECT_FALSE(k.Cooled);    // a heated office
    // The kernel holds this yes/no result as a number, so anything above 0.5 reads as met: 1 gives
    // true, 0 gives false.
    EXPECT_EQ(k.MeanUMet, b.single(QStringLiteral("MeanU"), QStringLiteral("Met")) > 0.5F);
    // the zone handed to the kernel
    ASSERT_EQ(run.Zones.size(), 1U);
    EXPECT_EQ(run.Zones[0].Name, p.model.VariantTables(0)->ZonenTabelle->fieldByName(QStringLiteral("Bezeichnung")).asString());
    // With one zone, the zone's area is the net floor area of the whole building.
    EXPECT_NEAR(run.Zones[0].Area, p.result().NGF, 1e-3);
    EXPECT_FALSE(run.Zones[0].Skip);
}

TEST(NwgCertificate, TheCertificateRunDrawsTheOfficesPagesWithItsFigures)
{
    Project p(1);
    ASSERT_NO_THROW(calculateOffice(p)) << p.log.all().toStdString();
    OfficeProject prj(p);
    auto types = wb::shell::MemTable::create(QStringLiteral("NWGTypTabelle"));
    types->open();
    // Bezeichnung and EnEVText differ on purpose of the check below: MainUseText must return
    // "Bürogebäude", so reading the wrong column would give "Büro" and fail.
    appendRow(*types, {{"ID", 7}, {"Bezeichnung", "Büro"}, {"EnEVText", "Bürogebäude"}, {"EVKH2", 95}, {"EVKS2", 40}});
    NonResidentialRun in;
    in.ResourceDir = wb::resourceDir();
    in.Modus = 1;
    // A plain pointer is stored, so the table must stay alive as long as any run that refers to
    // it.
    in.NWGTypTabelle = types.get();
    in.Issuer = {"Erika", "Muster", "Planungsbüro Muster", "Weg 1", "34117", "Kassel", "", ""};

    // through the output form: the pages in the document, the main use from the category
    wb::report::TAusgabeEnv env;
    env.ResourceDir = wb::resourceDir();
    NoProgress progress;
    wb::report::TfrmAusgabe frm(5, &prj, QString(), QString(), 0, 0, env, &progress);
    // The memo has to be attached before the run, since the pages are read back from it
    // afterwards.
    frm.attach(&frm.TextMemo, wb::report::Flavour::RichText);
    frm.FTotalSteps = 1;
    RunCertificate(frm, 0, {}, &in);
    // RTF marks each embedded PNG with this keyword, so counting it counts the page pictures.
    EXPECT_EQ(int(wb::shell::richtext::RtfWriter::write(frm.TextMemo).count("\\pngblip")), 5);
    EXPECT_EQ(progress.labels.back(), QStringLiteral("Energieausweis NWG Seite 5"));
    // MainUseText is called without an output form, so the run itself has to carry the project.
    in.Project = &prj;
    EXPECT_EQ(MainUseText(in), QStringLiteral("Bürogebäude"));

    // the same figures drawn: page 2's first carrier row and its zone, page 1's main use
    NonResidentialRun run = in;
    // Drawing directly bypasses the form, so the main use is filled in by hand before the pages
    // are drawn.
    run.Hauptnutzung = MainUseText(in);
    ASSERT_TRUE(ReadKernelFigures(p.kernel[0], run));
    std::vector<PagePicture> pages;
    DrawCertificateNWG(run, [&pages](const PagePicture& pg) { pages.push_back(pg); });
    ASSERT_EQ(pages.size(), 5U);
    wbtest::TempDir tmp;
    ASSERT_TRUE(WritePagesPdf(pages, tmp.file("buero.pdf")));
    const QString text = wbtest::ReadPdfText(tmp.file("buero.pdf"));
    const double area = p.result().AN;
    // The printed figures are per square metre, so a zero area would make every quotient below
    // meaningless.
    ASSERT_GT(area, 0);
    // An empty list would let the loop pass without checking anything.
    ASSERT_FALSE(run.Kernel.Carriers.empty());
    for (const NwgCarrier& c : run.Kernel.Carriers) {
        // Written as a negation so that a NaN total is skipped along with the negligible ones.
        if (!(c.Total > 0.001))
            continue;
        // Divides by AN and not by the zone's area: 20000 kWh on 400 m² is looked for as 50 with
        // one decimal.
        EXPECT_TRUE(text.contains(fmt("%.1n", c.Heating / area))) << c.Name.toStdString() << text.toStdString();
        EXPECT_TRUE(text.contains(fmt("%.1n", c.Total / area))) << c.Name.toStdString();
    }
    EXPECT_TRUE(text.contains(QStringLiteral("Erdgas H")));
    EXPECT_TRUE(text.contains(run.Zones[0].Name));
    EXPECT_TRUE(text.contains(QStringLiteral("Bürogebäude")));
    // The unit is part of the search text, so the same number printed elsewhere without it does
    // not count.
    EXPECT_TRUE(text.contains(fmt("%.1n kWh/(m²a)", p.result().Qp / area))) << text.toStdString();

    // as printed: nothing on top of anything, page 2's scale inside its band and without a notch
    if (wbtest::HavePopplerTools()) {
        const QString printed = tmp.file("buero_gedruckt.pdf");
        // Has to come first, because the scale check needs the words it returns.
        const auto words = wbtest::CheckCertificatePrinted(pages, printed);
        wbtest::CheckScaleBands(printed, words, {{2, 61}});
    }
}

// The certificate window of the calculated office: what the kernel counted without losses stands
// above the pages under its heading, with the object it concerns, and stays after the draft is
// built; a window whose project has nothing of it shows no list.
TEST(NwgCertificate, TheCertificateWindowListsWhatWasCountedWithoutLosses)
{
    Project p(1);
    ASSERT_NO_THROW(calculateOffice(p)) << p.log.all().toStdString();
    const wb::kernel::KernelBuilding& b = p.building();
    const QStringList items = wb::kernel::calc::lossFreeItems(b);
    // Every later comparison is against this list, so an empty one would prove nothing.
    ASSERT_FALSE(items.isEmpty()) << "the office's plant has no fallback";
    OfficeProject prj(p);
    auto types = wb::shell::MemTable::create(QStringLiteral("NWGTypTabelle"));
    types->open();
    appendRow(*types, {{"ID", 7}, {"Bezeichnung", "Büro"}, {"EnEVText", "Bürogebäude"}, {"EVKH2", 95}, {"EVKS2", 40}});
    NonResidentialRun in;
    in.ResourceDir = wb::resourceDir();
    in.Modus = 1;
    in.NWGTypTabelle = types.get();
    in.Issuer = {"Erika", "Muster", "Planungsbüro Muster", "Weg 1", "34117", "Kassel", "", ""};

    wbtest::TempDir tmp;
    wb::exchange::TEAW14Host host;
    host.RtfFile = tmp.file("eaw.rtf");
    // Everything is captured by reference, so the run, the project and the host must outlive the
    // windows. Each call uses a fresh output form, which keeps pages of an earlier draft out of
    // the file.
    host.Build = [&](bool, const QString&) {
        wb::report::TAusgabeEnv env;
        env.ResourceDir = wb::resourceDir();
        NoProgress progress;
        wb::report::TfrmAusgabe frm(5, &prj, QString(), QString(), 0, 0, env, &progress);
        frm.attach(&frm.TextMemo, wb::report::Flavour::RichText);
        frm.FTotalSteps = 1;
        RunCertificate(frm, 0, {}, &in);
        return wb::shell::richtext::RtfWriter::writeFile(frm.TextMemo, host.RtfFile, nullptr);
    };
    // A message from the window becomes a test failure that carries its text.
    host.Message = [](const QString& caption, const QString& text) { ADD_FAILURE() << caption.toStdString() << ": " << text.toStdString(); };

    {
        // This window must be created before LossFree is assigned below, since it shows the case
        // of a host that supplies no list.
        wb::exchange::TfrmEAW14 plain(&host);
        plain.show();
        EXPECT_FALSE(plain.lblLossFree->isVisible());
    }

    // The text is built from the kernel's results on each call, so the building has to stay alive
    // with the window.
    host.LossFree = [&b] { return wb::kernel::calc::lossFreeText(wb::kernel::calc::lossFreeItems(b)); };
    wb::exchange::TfrmEAW14 w(&host);
    w.show();
    ASSERT_TRUE(w.lblLossFree->isVisible());
    // The click is delivered synchronously, so the checks can follow without waiting for events.
    QTest::mouseClick(w.btnVorabzug, Qt::LeftButton);
    ASSERT_TRUE(w.btnPdf->isEnabled());
    EXPECT_FALSE(w.Pages->document()->isEmpty());
    // Checked again after the click, because building the draft must not hide the list.
    ASSERT_TRUE(w.lblLossFree->isVisible());
    const QStringList lines = w.lblLossFree->text().split(QLatin1Char('\n'));
    // One heading line plus one line for each item: three items give four lines. The test stops
    // here on a mismatch, before the lines are indexed.
    ASSERT_EQ(lines.size(), items.size() + 1);
    EXPECT_EQ(lines[0], QStringLiteral("Ohne Verluste gerechnet:"));
    EXPECT_EQ(lines.mid(1), items);
    // each line names a plant object of the office by its display name and the input in German,
    // no kernel name in brackets
    int kept = 0;
    for (auto it = b.results().cbegin(); it != b.results().cend(); ++it) {
        // Results of other kinds share this map, so entries are picked by key prefix, and those
        // not computed are left out of the count.
        if (!it.key().startsWith(QLatin1String("LossFree|")) || !it.value().computed)
            continue;
        ++kept;
        // A key "LossFree|X/Y" gives the qualifier "X/Y"; X is then looked up as the object and Y
        // is the input. A further slash would stay with the input.
        const QString qualifier = it.key().section(QLatin1Char('|'), 1);
        const wb::kernel::KernelObject* o = b.tryObject(qualifier.section(QLatin1Char('/'), 0, 0));
        ASSERT_TRUE(o) << qualifier.toStdString();
        // Rebuilds the expected start of the line, object name first and the input in brackets,
        // from the same naming functions the kernel offers.
        const QString head = wb::kernel::calc::plantObjectName(*o) + QStringLiteral(" (") +
                             wb::kernel::calc::fallbackInputName(qualifier.section(QLatin1Char('/'), 1)) + QStringLiteral("): ");
        EXPECT_TRUE(it.value().text.startsWith(head)) << it.value().text.toStdString();
        EXPECT_FALSE(it.value().text.contains(QLatin1Char('['))) << it.value().text.toStdString();
    }
    // Ties the two views together: an entry missing from the window's list, or one too many in it,
    // makes the counts differ.
    EXPECT_EQ(kept, items.size());
    // Saves a picture of the window only when the variable names a directory; no check depends on
    // it.
    if (qEnvironmentVariableIsSet("WB_GRAB_DIR"))
        w.grab().save(QDir(qEnvironmentVariable("WB_GRAB_DIR")).filePath(QStringLiteral("eaw_lossfree.png")));
}
