/*
 * Checks where the residential text ranges land and whether their lines fit. The first test draws
 * five draft pages into one PDF and looks up the opening words of chosen lines by page and
 * position; the second draws nothing and measures each text line against its column width. Both
 * index the loaded text list directly, so inserting or removing a line in the resource shifts the
 * expected numbers.
 */
#include "report/certificate/CertificateText.h"
#include "report/certificate/PageHeaders.h"
#include "report/certificate/PageItems.h"
#include "PdfText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace wb::report::certificate;

TEST(PageItems, TextRangesLandOnTheirPages)
{
    const QStringList list = LoadCertificateText(QStringLiteral(WB_SOURCE_DIR "/resources/eawwg.adb"));
    wbtest::TempDir tmp;
    std::vector<PagePicture> pages;
    for (int n = 1; n <= 5; ++n) {
        CertificatePage page(17000, 26000, true);
        DrawPageHeaderWG(page, n, {QDate(2026, 1, 2), true, "X"});
        DrawPageItems(page, ResidentialPageItems(n), list);
        pages.push_back(page.Finish());
    }
    ASSERT_TRUE(WritePagesPdf(pages, tmp.file("wg.pdf")));
    const auto words = wbtest::ReadPdfWords(tmp.file("wg.pdf"));
    // the first word of each range on its page, at the column's left edge
    struct Case { int line; int page; double left; double top; };
    for (const Case& c : {Case{0, 1, 3, 130.1}, Case{6, 1, 6, 153.6}, Case{9, 1, 6, 167.6}, Case{11, 2, 76.5, 215.7},
                          Case{18, 3, 98, 173.5}, Case{27, 3, 3, 226.2}, Case{31, 5, 3, 40}, Case{88, 5, 86, 40}}) {
        SCOPED_TRACE(c.line);
        // Reduces the line to its first printed word: the leading line marker goes first, then
        // everything after the first space, then the underscore that marks a bold word. The
        // markers are not printed, so the PDF word lacks them.
        QString first = list[c.line];
        if (first.startsWith(u'|') || first.startsWith(u'°'))
            first = first.mid(1);
        first = first.section(u' ', 0, 0);
        if (first.startsWith(u'_'))
            first = first.mid(1);
        const wbtest::PdfWord* w = nullptr;
        for (const auto& x : words) {
            // The same word can occur several times on a page, so a match must also lie within 2
            // mm of the expected top; the tighter 0.4 mm check follows.
            if (x.text == first && x.page == c.page && std::abs(x.yMin - c.top) < 2)
                w = &x;
        }
        ASSERT_NE(w, nullptr) << first.toStdString();
        EXPECT_NEAR(w->xMin, c.left, 0.4);
        EXPECT_NEAR(w->yMin, c.top, 0.4);
    }
    // the last range's last line is on page 5 and nothing is drawn below the frame
    for (const auto& w : words) {
        if (w.page == 5) {
            EXPECT_LT(w.yMax, 255) << w.text.toStdString();
        }
    }
    EXPECT_EQ(wbtest::FindWord(words, "X"), nullptr); // a draft shows no number
}

// Every line of a drawn range fits its column with at least the narrow gap between its words.
TEST(PageItems, ShippedLinesFitTheirColumns)
{
    const QStringList list = LoadCertificateText(QStringLiteral(WB_SOURCE_DIR "/resources/eawwg.adb"));
    for (int n = 1; n <= 5; ++n) {
        for (const PageItem& it : ResidentialPageItems(n)) {
            if (it.kind != PageItem::TextLines)
                continue;
            const QFont normal = CertificateFont(it.font);
            const QFont bold = CertificateFont(it.font == Font::Explain ? Font::ExplainBold
                                                   : it.font == Font::Small ? Font::SmallBold : Font::Bold);
            // One gap for all fonts: half the width of a bold "s" at size 3.2.
            const double gap = GetTextBounds("s", ArialFont(3.2, true)).width() * 0.5;
            for (int i = it.first; i <= it.last; ++i) {
                const QString line = list[i];
                // A marked line is measured in one piece with its own spaces, in bold for the bar
                // and in the normal font for the degree sign.
                if (line.startsWith(u'|') || line.startsWith(u'°')) {
                    EXPECT_LE(GetTextBounds(line.mid(1), line.startsWith(u'|') ? bold : normal).width(), it.x2 - it.x)
                        << i;
                    continue;
                }
                // Other lines can mix bold and normal words, so widths are summed word by word.
                // Four words need three gaps, and repeated spaces add no word.
                double w = 0;
                int count = 0;
                for (const QString& word : line.split(u' ', Qt::SkipEmptyParts)) {
                    w += GetTextBounds(word.startsWith(u'_') ? word.mid(1) : word, word.startsWith(u'_') ? bold : normal).width();
                    ++count;
                }
                EXPECT_LE(w + gap * (count - 1), it.x2 - it.x) << "line " << i << " page " << n;
            }
        }
    }
}
