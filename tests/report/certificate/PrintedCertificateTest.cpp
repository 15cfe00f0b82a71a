// The certificates as printed: every kind of both certificates written to PDF and read back. No
// word on top of another (footnotes included), the labels of every scale inside its band, no
// notch in a band where an arrow's box touches it, the class letters on a page without values.
#include "report/certificate/CertificateFixture.h"
#include "PrintedCertificate.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace wb::report::certificate;
using wbtest::CertProject;
using wbtest::NwgFixture;
using wbtest::PdfWord;

namespace {

void consumption(CertProject& p)
{
    p.r[0].VerbrauchGesamt = 140;
    p.r[0].PrimGesamt = 150;
    for (int i : {1, 2, 3}) {
        const auto k = std::size_t(i);
        p.d.Bezeichnung[k] = "Erdgas H";
        p.d.Start[k] = QDateTime(QDate(2020 + i, 1, 1), QTime(0, 0), Qt::UTC);
        p.d.Ende[k] = QDateTime(QDate(2020 + i, 12, 31), QTime(0, 0), Qt::UTC);
        p.d.Verbrauch[k] = 18000;
        p.d.Warmwasser[k] = 2500;
        p.d.fp[k] = 1.1f;
        p.d.Klimafaktor[k] = 1.05f;
    }
}

} // namespace

TEST(PrintedCertificate, ResidentialKinds)
{
    if (!wbtest::HavePopplerTools())
        GTEST_SKIP() << "pdftotext or pdftoppm is not installed";
    wbtest::TempDir tmp;
    struct Case {
        const char* name;
        int modus;
        bool demand, consumption, periods = true;
    };
    for (const Case& c : {Case{"wg_neubau.pdf", 1, false, false}, Case{"wg_vereinfacht.pdf", 2, false, false},
                          Case{"wg_bedarf.pdf", 4, true, false}, Case{"wg_verbrauch.pdf", 4, false, true},
                          Case{"wg_verbrauch_leer.pdf", 4, false, true, false}}) {
        SCOPED_TRACE(c.name);
        CertProject p;
        wbtest::fillBuilding(p);
        if (c.periods)
            consumption(p);
        CertificateRun run = wbtest::runOf(p, c.modus, false);
        run.Bedarfsausweis = c.demand;
        run.Verbrauchsausweis = c.consumption;
        std::vector<PagePicture> pages;
        DrawCertificateWG(run, [&](const PagePicture& page) { pages.push_back(page); });
        const QString pdf = tmp.file(c.name);
        const auto words = wbtest::CheckCertificatePrinted(pages, pdf);
        // the classes and ticks of both scales, with or without values
        wbtest::CheckScaleBands(pdf, words, {{2, 65}, {3, 61}});
        for (int page : {2, 3})
            for (const char* t : {"A+", "H", "0", ">250"})
                EXPECT_NE(wbtest::FindWord(words, QString::fromUtf8(t), page), nullptr) << page << " " << t;
        // consumption without a recorded period: no arrows and no figure on page 3 (not A+ with 0,0)
        if (c.consumption) {
            const bool arrows = wbtest::FindWord(words, "Primärenergieverbrauch", 3) != nullptr;
            EXPECT_EQ(arrows, c.periods);
            EXPECT_EQ(wbtest::FindWord(words, "--", 3) != nullptr, !c.periods);
            EXPECT_EQ(wbtest::FindWord(words, "140,0", 3) != nullptr, c.periods);
        }
    }
}

TEST(PrintedCertificate, NonResidentialKinds)
{
    if (!wbtest::HavePopplerTools())
        GTEST_SKIP() << "pdftotext or pdftoppm is not installed";
    wbtest::TempDir tmp;
    struct Case {
        const char* name;
        bool demand, consumption, periods;
        std::vector<wbtest::ScaleBand> bands; // pages 1..5, the annex, then the display notices
    };
    const std::vector<Case> cases = {
        {"nwg_beide.pdf", true, true, true, {{2, 61}, {3, 61}, {3, 112}, {7, 122}, {8, 122}, {8, 166}}},
        {"nwg_bedarf.pdf", true, false, true, {{2, 61}, {7, 122}}},
        {"nwg_verbrauch.pdf", false, true, true, {{3, 61}, {3, 112}, {7, 122}, {7, 166}}},
        {"nwg_verbrauch_leer.pdf", false, true, false, {{3, 61}, {3, 112}, {6, 122}, {6, 166}}}, // no annex
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NwgFixture f;
        f.run.Bedarfsausweis = c.demand;
        f.run.Verbrauchsausweis = c.consumption;
        if (!c.periods) {
            f.p.d = {};
            f.p.s = {};
        }
        const QString pdf = tmp.file(c.name);
        const auto words = wbtest::CheckCertificatePrinted(f.draw(), pdf);
        wbtest::CheckScaleBands(pdf, words, c.bands);
        // page 3's heat, electricity and primary figures: "--" without a recorded period
        int dashes = 0;
        for (const PdfWord& w : words)
            dashes += w.page == 3 && w.text == QLatin1String("--");
        EXPECT_EQ(dashes, c.periods ? 0 : 3);
        if (c.consumption) {
            EXPECT_EQ(wbtest::FindWord(words, "100,0", 3) != nullptr, c.periods);
        }
        // page 4's second frame keeps its note above its title bar
        EXPECT_NE(wbtest::FindWord(words, "freiwillig)", 4), nullptr);
    }
}
