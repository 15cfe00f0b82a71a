/*
 * Checks the drawing layer of the certificate by playing finished pages into a PDF, an image or an
 * SVG and measuring the result. Words come back from the PDF with their boxes in mm, which tests
 * positions and alignment; pixels of the image test fills, lines and pictures. Text calls take mm,
 * while frames, fills and pictures take tenths of a millimetre, so the same place appears as 100
 * in one call and 10 in the other. A page must be finished before it can be rendered.
 */
#include "report/certificate/CertificatePage.h"
#include "PdfText.h"
#include "support/TempDir.h"
#include "shell/base/Exceptions.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <gtest/gtest.h>

using namespace wb::report::certificate;

namespace {

// The default of 254 dpi is what at() relies on; at another resolution its points would miss.
QImage render(const PagePicture& pic, int dpi = 254) { return PageToImage(pic, dpi); }

// Pixel at a point in mm of a 254-dpi rendering (10 px per mm).
QColor at(const QImage& img, double xMm, double yMm) { return img.pixelColor(int(xMm * 10), int(yMm * 10)); }

// All three channels must be low, so coloured areas and the pale edge pixels of a line do not
// count as ink.
bool dark(const QColor& c) { return c.red() < 100 && c.green() < 100 && c.blue() < 100; }

} // namespace

TEST(CertificatePage, FontsAreTheMetricCompatibleFaces)
{
    EXPECT_EQ(ArialFamily(), "Liberation Sans");
    EXPECT_EQ(RobotoCondensedFamily(), "Roboto Condensed");
    // Ink bounds of a capital at the origin, from the layout-box top: ascent 0.905 em less the
    // cap height of the face (0.688 em).
    const QRectF b = GetTextBounds("H", CertificateFont(Font::Title));
    // (0.905 − 0.688) × 11.5 gives about 2.5 mm from the top of the layout box to the top of the
    // H.
    EXPECT_NEAR(b.y(), (0.905 - 0.688) * 11.5, 0.05);
    EXPECT_GT(b.x(), 0);
}

// Draws a word per font and flag combination and finds it again in the PDF. The words must differ,
// because FindWord looks them up by text alone.
TEST(CertificatePage, PdfTextLiesAtThePointsOfThePage)
{
    wbtest::TempDir tmp;
    CertificatePage page;
    struct Anchor { QString text; Font font; QPointF p; int flags; };
    const std::vector<Anchor> anchors = {
        {"ENERGIEAUSWEIS", Font::Title, {5, 6}, 0},
        {"Links", Font::Normal, {20, 50}, 0},
        {"Rechts", Font::Normal, {160, 50}, tfRight},
        {"Klein", Font::Small, {20, 100.5}, tfUnderline},
        {"Fett", Font::Large, {90, 130}, tfRight | tfUnderline},
        {"Marke", Font::Mark, {30, 200}, tfNoRaise},
        {"Kasten", Font::Normal, {60, 220}, tfCheckBox},
        {"Erklärung", Font::Explain, {10, 250}, 0},
    };
    for (const Anchor& a : anchors)
        page.DrawFormText(a.text, a.font, a.p, a.flags, true);
    const QString pdf = tmp.file("p.pdf");
    ASSERT_TRUE(WritePagesPdf({page.Finish()}, pdf));
    const auto words = wbtest::ReadPdfWords(pdf);
    for (const Anchor& a : anchors) {
        SCOPED_TRACE(a.text.toStdString());
        const wbtest::PdfWord* w = wbtest::FindWord(words, a.text);
        ASSERT_NE(w, nullptr);
        const QFont f = CertificateFont(a.font);
        const QRectF b = GetTextBounds(a.text, f);
        const double s = FontSize(a.font);
        // Form text is raised by 0.1772 of its font size unless tfNoRaise is set: at size 3.2 that
        // is 0.567 mm, so text drawn at y 50 has its line top at 49.43.
        const double d = (a.flags & tfNoRaise) ? 0 : 0.1772 * s;
        // pdftotext gives the pen start (ink minus side bearing) and the line top.
        const double inkLeft = (a.flags & tfRight) ? a.p.x() - b.width() : a.p.x();
        // For right-aligned text p.x is the right edge of the ink, so the left edge is found by
        // subtracting the ink width. Adding b.x() turns the PDF's pen start into the ink's start,
        // which makes both sides comparable.
        EXPECT_NEAR(w->xMin + b.x(), inkLeft, 0.3);
        EXPECT_NEAR(w->yMin, a.p.y() - d, 0.3);
    }
}

TEST(CertificatePage, UnderlineRunsUnderTheInkAndBoxSitsBeforeTheText)
{
    CertificatePage page;
    page.DrawFormText("Unterstrichen", Font::Normal, {100, 50}, tfRight | tfUnderline);
    page.DrawFormText("Box", Font::Normal, {50, 100}, tfCheckBox, true);
    const QImage img = render(page.Finish());
    const QRectF b = GetTextBounds("Unterstrichen", CertificateFont(Font::Normal));
    // The line runs one font size below the raised text top: 50 + 3.2 − 0.567 = 52.63 mm.
    const double y = 50 + 3.2 - 0.1772 * 3.2;
    EXPECT_TRUE(dark(at(img, 100 - b.width() + 0.5, y)));
    // The text ends at x 100, so the line must be there at 99.5 and gone at 101; the pair on the
    // left checks the other end the same way.
    EXPECT_TRUE(dark(at(img, 99.5, y)));
    EXPECT_FALSE(dark(at(img, 101, y)));
    EXPECT_FALSE(dark(at(img, 100 - b.width() - 1, y)));
    // box (50 − 3.2, 100 + 3.2/14), side 1.92, with its cross: the centre is inked
    const double bx = 50 - 3.2, by = 100 + 3.2 / 14, side = 0.6 * 3.2;
    // With these numbers the box starts at (46.8, 100.23) and its centre lies at (47.76, 101.19).
    // An empty box would be white there; the second probe hits its top edge.
    EXPECT_TRUE(dark(at(img, bx + side / 2, by + side / 2)));
    EXPECT_TRUE(dark(at(img, bx + side / 2, by)));
}

TEST(CertificatePage, ClassScaleHighlightsTheValuesClass)
{
    struct Case { double v; QString cls; };
    // A class includes its lower limit: 29.9 is still A+, 30 is A, and 250 is already H. A
    // negative value has no class and gives an empty name.
    const std::vector<Case> cases = {{0, "A+"}, {29.9, "A+"}, {30, "A"}, {129.9, "D"}, {249.99, "G"},
                                     {250, "H"}, {251, "H"}, {-1, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(EfficiencyClassName(EfficiencyClass(c.v)), c.cls) << c.v;
    // ScaleX gives tenths of a millimetre: 250 units span 1430 − 200 = 1230, so one unit is 4.92.
    EXPECT_DOUBLE_EQ(ScaleX(0), 200);
    EXPECT_DOUBLE_EQ(ScaleX(250), 1430);
    // Drawn: the highlighted letter is the only big one.
    wbtest::TempDir tmp;
    CertificatePage page;
    page.DrawEfficiencyClassScale(500, 251);
    ASSERT_TRUE(WritePagesPdf({page.Finish()}, tmp.file("s.pdf")));
    const auto words = wbtest::ReadPdfWords(tmp.file("s.pdf"));
    const auto* h = wbtest::FindWord(words, "H");
    const auto* a = wbtest::FindWord(words, "A");
    ASSERT_TRUE(h && a);
    EXPECT_GT(h->yMax - h->yMin, 1.25 * (a->yMax - a->yMin));
    // H begins at 250 and has no upper limit, so its letter is centred at the position of 260.
    EXPECT_NEAR((h->xMin + h->xMax) / 2, ScaleX(260) / 10, 0.3);
    EXPECT_NE(wbtest::FindWord(words, ">250"), nullptr);
}

TEST(CertificatePage, DraftWatermarkLiesUnderEverything)
{
    CertificatePage draft(17000, 26000, true);
    CertificatePage clean(17000, 26000, false);
    // The same white fill over the whole page, in tenths of a millimetre, goes onto both pages.
    // Drawn above it, the watermark would make the two images differ.
    for (CertificatePage* p : {&draft, &clean})
        p->FillRect01(0, 0, 1700, 2600, Qt::white);
    const QImage d = render(draft.Finish()), c = render(clean.Finish());
    EXPECT_EQ(d, c); // covered completely by the later fill
    // The equality above would also hold if no watermark were drawn, so a draft page without the
    // fill has to show it. Sampling every fifth pixel both ways gives 340 × 520 points, of which
    // more than 1000 must have the exact grey.
    CertificatePage onlyDraft(17000, 26000, true);
    const QImage w = render(onlyDraft.Finish());
    int grey = 0;
    for (int y = 0; y < w.height(); y += 5)
        for (int x = 0; x < w.width(); x += 5)
            grey += w.pixelColor(x, y) == QColor(230, 230, 230);
    EXPECT_GT(grey, 1000);
}

TEST(CertificatePage, TitledFrameAndTextLines)
{
    CertificatePage page;
    page.DrawTitledFrame(100, 100, 1600, 800, "Titel");
    // The first character steers a line: "|" makes a heading and "°" a closing line, while "_"
    // sets a single word bold. The markers themselves are not printed.
    const QStringList list = {"|Überschrift", "eins zwei drei vier", "_fünf \"sechs sieben\" acht", "°Schluss",
                              "einzeln"};
    page.DrawTextLines(list, 0, 4, Font::Normal, 20, 150, 20, Font::Bold);
    page.DrawTextLines(list, 1, 1, Font::Normal, 20, 150, 100, Font::Bold); // a range's last line
    page.DrawTextLines(list, 3, 2, Font::Normal, 20, 150, 110, Font::Bold); // nothing
    wbtest::TempDir tmp;
    const PagePicture pic = page.Finish();
    const QImage img = render(pic);
    // The frame was given in tenths, so it spans y 10 to 80 mm: 12 lies in the title band, 80 on
    // the bottom edge and 40 in the white inside.
    EXPECT_EQ(at(img, 50, 12), kBandColour);      // band
    EXPECT_EQ(at(img, 50, 80), kFrameColour);     // frame bottom
    EXPECT_EQ(at(img, 50, 40).rgb(), QColor(Qt::white).rgb());
    ASSERT_TRUE(WritePagesPdf({pic}, tmp.file("t.pdf")));
    const auto words = wbtest::ReadPdfWords(tmp.file("t.pdf"));
    const double h = 1.16 * 3.2;
    const auto* t = wbtest::FindWord(words, "Titel");
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(t->yMin, 12.3, 0.3);
    // justified line: the last word ends at the right edge; the second line is the range's
    // last justified one ("_fünf" is bold, the quoted words stay one)
    const wbtest::PdfWord* vier = nullptr;
    // "vier" is drawn twice, at y 25.2 and y 100; the limit of 50 picks the one in the justified
    // block.
    for (const auto& w : words)
        if (w.text == "vier" && w.yMin < 50)
            vier = &w;
    ASSERT_NE(vier, nullptr);
    EXPECT_NEAR(vier->xMax, 150, 0.4);
    // A heading advances by 1.4 line heights, so with h = 3.712 the next line starts at 20 + 5.2 =
    // 25.2 mm.
    EXPECT_NEAR(vier->yMin, 20 + 1.4 * h, 0.3);
    const auto* acht = wbtest::FindWord(words, "acht");
    ASSERT_NE(acht, nullptr);
    EXPECT_NEAR(acht->xMax, 150, 0.4);
    EXPECT_NE(wbtest::FindWord(words, "\"sechs"), nullptr);
    int vierCount = 0;
    for (const auto& w : words) {
        if (w.text != "vier")
            continue;
        ++vierCount;
        if (std::abs(w.yMin - 100) < 0.3) {
            // unjustified: gaps of a bold "s" at 3.2 mm
            EXPECT_LT(w.xMax, 70);
        }
    }
    // Two, not three: the call whose first index lies beyond its last must draw nothing.
    EXPECT_EQ(vierCount, 2);
    const auto* schluss = wbtest::FindWord(words, "Schluss");
    ASSERT_NE(schluss, nullptr);
    EXPECT_NEAR(schluss->yMin, 20 + 3.4 * h, 0.3);
    const auto* einzeln = wbtest::FindWord(words, "einzeln");
    ASSERT_NE(einzeln, nullptr);
    // A closing line advances by 1.3 heights, a plain one by 1: the offsets run 1.4, 2.4, 3.4 and
    // then 4.7, which puts this line at 37.45 mm.
    EXPECT_NEAR(einzeln->yMin, 20 + 4.7 * h, 0.3);
    EXPECT_NEAR(einzeln->xMin, 20, 0.3);
}

// A justified column spreads a paragraph's lines over its width, but not the paragraph's last
// line (before a heading, or the range's last) nor a line of bold words only.
TEST(CertificatePage, ParagraphEndsAndBoldHeadingsKeepTheirGaps)
{
    CertificatePage page;
    // The cases below turn on what follows a line. "zehn elf" stands before a closing line with
    // text and is still spread, whereas "vierzehn fünfzehn" stands before a lone "°", which ends
    // the paragraph, and keeps its gaps.
    const QStringList list = {"eins zwei drei vier", "fünf sechs", "|Kopf", "_Fett _Zeile", "sieben acht neun",
                              "zehn elf", "°Schluss", "vierzehn fünfzehn", "°", "zwölf dreizehn"};
    page.DrawTextLines(list, 0, 9, Font::Normal, 20, 150, 20, Font::Bold);
    wbtest::TempDir tmp;
    ASSERT_TRUE(WritePagesPdf({page.Finish()}, tmp.file("t.pdf")));
    const auto words = wbtest::ReadPdfWords(tmp.file("t.pdf"));
    const struct {
        const char* last; // the line's last word
        bool spread;      // it ends at the right edge
    } cases[] = {{"vier", true}, {"sechs", false}, {"Zeile", false}, {"neun", true}, {"elf", true}, {"fünfzehn", false}, {"dreizehn", false}};
    for (const auto& c : cases) {
        const auto* w = wbtest::FindWord(words, QString::fromUtf8(c.last));
        ASSERT_NE(w, nullptr) << c.last;
        if (c.spread)
            EXPECT_NEAR(w->xMax, 150, 0.4) << c.last;
        else
            EXPECT_LT(w->xMax, 100) << c.last;
    }
}

TEST(CertificatePage, IssuerBlockUsesOnlyExistingLowerCasePng)
{
    wbtest::TempDir tmp;
    QImage logo(64, 12, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(tmp.file("logo.png"), "PNG"));
    // The same picture under an upper-case extension: what differs between the first two rounds is
    // the name, not the content.
    ASSERT_TRUE(logo.save(tmp.file("LOGO.PNG"), "PNG"));
    IssuerSettings s{"Max", "Muster", "Planungsbüro", "Weg 1", "12345", "Ort", "", ""};
    for (const QString& file : {tmp.file("logo.png"), tmp.file("LOGO.PNG"), tmp.file("fehlt.png")}) {
        SCOPED_TRACE(file.toStdString());
        s.LogoFile = file;
        CertificatePage page;
        page.DrawIssuerBlock(QDate(2026, 2, 3), s);
        const PagePicture pic = page.Finish();
        ASSERT_TRUE(WritePagesPdf({pic}, tmp.file("i.pdf")));
        const auto words = wbtest::ReadPdfWords(tmp.file("i.pdf"));
        EXPECT_NE(wbtest::FindWord(words, "03.02.2026"), nullptr);
        // endsWith is case-sensitive, so this holds for the first file alone; the upper-case and
        // the missing one must both fall back.
        const bool used = file.endsWith("logo.png");
        // The logo stands in place of the issuer's text, so each round shows one of the two. The
        // date is printed either way.
        EXPECT_EQ(wbtest::FindWord(words, "Planungsbüro") == nullptr, used);
        EXPECT_EQ(at(render(pic), 10, 230) == QColor(Qt::blue), used);
    }
}

TEST(CertificatePage, MissingPictureNamesTheFile)
{
    CertificatePage page;
    try {
        page.DrawPngPicture("/nicht/da/skala1.png", 100, 100, 0, 0, Qt::white);
        // Ends the test if nothing was thrown; without it a silently skipped picture would pass.
        FAIL();
    } catch (const wb::EGUIException& e) {
        EXPECT_TRUE(e.message().contains("skala1.png"));
    }
}

// A photo is scaled to fit its box with its proportions kept, then centred in the leftover space.
// The box is given as left, right, top, bottom in mm.
TEST(CertificatePage, BuildingPhotoFitsAndCentres)
{
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    QImage tiny(50, 200, QImage::Format_RGB32);
    tiny.fill(Qt::red);
    CertificatePage page;
    page.DrawBuildingPhoto(wide, 10, 60, 10, 60); // 50 × 25 mm at y 22.5
    page.DrawBuildingPhoto(tiny, 100, 150, 10, 60);
    const QImage img = render(page.Finish());
    const auto red = [](const QColor& c) { return c.red() > 200 && c.green() < 60; };
    EXPECT_TRUE(red(at(img, 35, 35)));
    // The wide photo covers y 22.5 to 47.5, so this point lies 1 mm inside its upper left corner,
    // while 21 and 49 fall just outside above and below.
    EXPECT_TRUE(red(at(img, 11, 23.5)));
    EXPECT_FALSE(red(at(img, 35, 21)));
    EXPECT_FALSE(red(at(img, 35, 49)));
    EXPECT_FALSE(red(at(img, 35, 125)));
}

// The SVG of a page carries each of its pictures in its own place, on every page that shows them
// (the pictures are packed once for all pages).
TEST(CertificatePage, SvgCarriesEachPictureInItsPlace)
{
    wbtest::TempDir tmp;
    // Two pictures of equal size and different colour, so that an exchange of the two would show.
    const std::pair<const char*, QColor> colours[] = {{"rot.png", Qt::red}, {"gruen.png", Qt::green}};
    for (const auto& [name, colour] : colours) {
        QImage img(40, 20, QImage::Format_RGB32);
        img.fill(colour);
        ASSERT_TRUE(img.save(tmp.file(name), "PNG"));
    }
    // The second round draws the same files on a new page, where the pictures have been packed
    // before and must still appear.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        CertificatePage page;
        // The numbers are width, height, left and top in tenths: the red picture covers x 10 to 50
        // and y 10 to 30 mm, the green one the same x at y 100 to 120. The probes below hit both
        // centres and the gap between.
        page.DrawPngPicture(tmp.file("rot.png"), 400, 200, 100, 100, Qt::white);
        page.DrawPngPicture(tmp.file("gruen.png"), 400, 200, 100, 1000, Qt::white, true);
        QSvgRenderer svg(PageToSvg(page.Finish()));
        ASSERT_TRUE(svg.isValid());
        QImage img(1700, 2600, QImage::Format_RGB32); // 10 px per mm
        img.fill(Qt::white);
        {
            // The braces end the painter before the image's pixels are read.
            QPainter p(&img);
            svg.render(&p);
        }
        EXPECT_EQ(at(img, 30, 20), QColor(Qt::red));
        EXPECT_EQ(at(img, 30, 110), QColor(Qt::green));
        EXPECT_EQ(at(img, 30, 60), QColor(Qt::white));
    }
}
