// Output kind 5: labels, recalculation, pages by project kind and the progress step.
#include "report/certificate/CertificateOutput.h"

#include "CertificateFixture.h"
#include "report/engine/TfrmAusgabe.h"
#include "shell/richtext/RtfWriter.h"

#include <gtest/gtest.h>

using namespace wbtest;
using wb::report::TfrmAusgabe;

namespace {

// Keeps every text written to a label, in order, instead of the latest alone, so a test can check
// the first and the last one. The position is overwritten each time.
struct Labels : wb::report::IOutputProgress {
    std::map<int, QStringList> label;
    int position = 0;
    void SetLabel(int i, const QString& t) override { label[i] << t; }
    void SetPosition(int p) override { position = p; }
    void ProcessEvents() override {}
};

// Builds the form for output kind 5 with its memo attached as rich text. Project and labels are
// passed by pointer and must outlive the form. Four total steps make one finished certificate a
// quarter of the progress, which the first test reads as 2500.
std::unique_ptr<TfrmAusgabe> form(CertProject& p, Labels& labels)
{
    wb::report::TAusgabeEnv env;
    env.ResourceDir = wb::resourceDir();
    auto frm = std::make_unique<TfrmAusgabe>(5, &p, QString(), QString(), 0, 0, env, &labels);
    frm->attach(&frm->TextMemo, wb::report::Flavour::RichText);
    frm->FTotalSteps = 4;
    frm->FDraft = true;
    return frm;
}

// Counts pages by writing the memo as RTF and counting its PNG pictures, since a page is inserted
// as one picture.
int pages(TfrmAusgabe& frm) { return int(wb::shell::richtext::RtfWriter::write(frm.TextMemo).count("\\pngblip")); }

} // namespace

TEST(CertificateOutput, ResidentialKindsRecalculateAndDrawTheirPages)
{
    for (int kind : {1, 3}) {
        CertProject p;
        p.kind = kind;
        p.file = "/tmp/projekte/Haus Sonnenweg.wbp";
        fillBuilding(p);
        // Marks variant 0 as out of date; the run must calculate it before drawing, which the fake
        // records in calculated.
        p.due[0] = true;
        Labels labels;
        auto frm = form(p, labels);
        labels.label.clear(); // what the form wrote while it was made
        wb::report::certificate::RunCertificate(*frm, 0, runOf(p, 1, false));
        EXPECT_EQ(p.calculated, std::vector<int>{0}) << kind;
        EXPECT_FALSE(p.outputCalc);
        // The project name is the file name without folder and extension.
        EXPECT_EQ(labels.label[1], QStringList{"Erzeuge Energieausweis für Haus Sonnenweg"});
        ASSERT_FALSE(labels.label[2].isEmpty());
        // The second label is cleared before the first page reports itself.
        EXPECT_EQ(labels.label[2].front(), "");
        EXPECT_EQ(labels.label[2].back(), "Energieausweis WG Seite 5");
        EXPECT_EQ(pages(*frm), 5);
        EXPECT_TRUE(frm->FFirstBlock);
        EXPECT_EQ(frm->ProgressPosition(), 2500);
    }
}

TEST(CertificateOutput, NonResidentialNeedsItsKernelFiguresAndFailedRecalculationPropagates)
{
    NwgFixture f;
    Labels labels;
    auto frm = form(f.p, labels);
    // Kind 2 without a NonResidentialRun is refused. The same form then serves the valid call, so
    // the refusal must leave it usable.
    EXPECT_THROW(wb::report::certificate::RunCertificate(*frm, 0, runOf(f.p, 1, false)), wb::EGUIException);
    wb::report::certificate::RunCertificate(*frm, 0, {}, &f.run);
    EXPECT_GE(pages(*frm), 5);
    EXPECT_TRUE(labels.label[2].contains("Energieausweis NWG Seite 5"));

    CertProject p;
    fillBuilding(p);
    p.due[0] = true;
    p.throwInCalc = true;
    Labels l2;
    auto broken = form(p, l2);
    EXPECT_THROW(wb::report::certificate::RunCertificate(*broken, 0, runOf(p, 1, false)), wb::EGUIException);
    // The output flag must be taken back on the error path too, and no page may have reached the
    // memo.
    EXPECT_FALSE(p.outputCalc);
    EXPECT_EQ(pages(*broken), 0);
}
