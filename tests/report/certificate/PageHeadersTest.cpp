/*
 * Draws page headers and the share bar onto certificate pages and checks what comes out. Header
 * words are read back from a PDF by position and the draft grey is counted in a rendered image,
 * both from the same finished picture. Dates and recommendation figures are checked on return
 * values, without a page.
 */
#include "report/certificate/PageHeaders.h"
#include "PdfText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace wb::report::certificate;

TEST(PageHeaders, ValidityIsTenYearsOnAndLeapDayFallsBack)
{
    EXPECT_EQ(ValidityDate(QDate(2026, 3, 15)), QDate(2036, 3, 15));
    // Ten years after a leap year is not a leap year, so 29 February has no counterpart and
    // becomes the 28th, not 1 March.
    EXPECT_EQ(ValidityDate(QDate(2024, 2, 29)), QDate(2034, 2, 28));
    EXPECT_EQ(ValidityDate(QDate(2020, 2, 29)), QDate(2030, 2, 28));
}

TEST(PageHeaders, DraftHidesTheNumberAndNoticesMoveTheBox)
{
    wbtest::TempDir tmp;
    struct Case { bool nwg; int kind; bool draft; bool box; double boxX; bool number; QString title; };
    const std::vector<Case> cases = {
        {false, 1, false, true, 96, true, "Gültig"},
        {false, 1, true, true, 96, false, "Gültig"},
        {false, 2, false, true, 96, true, "Berechneter"},
        {false, 5, false, false, 0, false, "Erläuterungen"},
        {true, 7, false, true, 81, true, "Aushang"},
        {true, 6, false, true, 96, true, "Anlage"},
        {true, 0, false, false, 0, false, "ENERGIEAUSWEIS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nwg << " " << c.kind << " " << c.draft);
        CertificatePage page(17000, 26000, c.draft);
        const HeaderInputs in{QDate(2026, 5, 4), c.draft, "BE-2026-000123"};
        if (c.nwg) {
            DrawPageHeaderNWG(page, c.kind, in);
        } else {
            DrawPageHeaderWG(page, c.kind, in);
        }
        const PagePicture pic = page.Finish();
        ASSERT_TRUE(WritePagesPdf({pic}, tmp.file("h.pdf")));
        const auto words = wbtest::ReadPdfWords(tmp.file("h.pdf"));
        EXPECT_NE(wbtest::FindWord(words, c.title), nullptr);
        const auto* reg = wbtest::FindWord(words, "Registriernummer");
        EXPECT_EQ(reg != nullptr, c.box);
        if (reg && c.box) {
            EXPECT_NEAR(reg->xMin, c.boxX, 0.3);
        }
        EXPECT_EQ(wbtest::FindWord(words, "BE-2026-000123") != nullptr, c.number);
        // 127 dpi gives 5 pixels per mm. Stepping by 4 both ways samples one pixel in 16, and more
        // than 100 exact matches count as draft grey.
        const QImage img = PageToImage(pic, 127);
        int grey = 0;
        for (int y = 0; y < img.height(); y += 4)
            for (int x = 0; x < img.width(); x += 4)
                grey += img.pixelColor(x, y) == QColor(230, 230, 230);
        EXPECT_EQ(grey > 100, c.draft);
        if (c.kind == 1) {
            EXPECT_NE(wbtest::FindWord(words, "04.05.2036"), nullptr);
        }
        const auto* w = wbtest::FindWord(words, c.nwg ? "Nichtwohngebäude" : "Wohngebäude");
        ASSERT_NE(w, nullptr);
        EXPECT_NEAR(w->yMin, 10.4 - 0.1772 * 4.5, 0.3);
    }
}

TEST(PageHeaders, RecommendationFigures)
{
    struct Case { double years, cost; QString y, c; };
    // 0.1 years gives no text while 0.11 already prints as 0. Cost is scaled by 100 and rounded,
    // so 0.085 becomes 9, and it may be negative, unlike years.
    const std::vector<Case> cases = {{12.4, 0.085, "12 Jahre", "9 Ct/kWh"}, {0.1, 0.001, "", ""},
                                     {0.11, -0.05, "0 Jahre", "-5 Ct/kWh"}, {-3, 0, "", ""}};
    for (const Case& c : cases) {
        const auto r = FormatRecommendationFigures(c.years, c.cost);
        EXPECT_EQ(r.Years, c.y) << c.years;
        EXPECT_EQ(r.Cost, c.c) << c.cost;
    }
}

TEST(PageHeaders, ShareBarStacksAndZeroMaximumDrawsNothing)
{
    CertificatePage page;
    page.FillRect01(0, 0, 1700, 2600, Qt::white);
    // The shares stack upwards from y 205 mm and end at 50, 75 and 100 units, so the samples at
    // 25, 60 and 90 hit one segment each and 105 lies above the bar.
    DrawEnergyShareBar(page, 500, 100, 50, 25, 0, 0, 25); // t = 350/120 per unit
    // Same shares with a maximum of 0. The sample at y 200 is 5 mm above the foot, inside the
    // first share if anything were drawn.
    DrawEnergyShareBar(page, 1200, 0, 50, 25, 0, 0, 25);
    const QImage img = PageToImage(page.Finish(), 254);
    const auto px = [&](double x, double y) { return img.pixelColor(int(x * 10), int(y * 10)); };
    const double t = 35.0 / 120; // mm per unit
    EXPECT_EQ(px(50, 205 - t * 25), QColor(255, 51, 0));
    EXPECT_EQ(px(50, 205 - t * 60), QColor(204, 204, 255));
    EXPECT_EQ(px(50, 205 - t * 90), QColor(0, 204, 255));
    EXPECT_EQ(px(50, 205 - t * 105), QColor(Qt::white));
    EXPECT_EQ(px(120, 200), QColor(Qt::white));
}
