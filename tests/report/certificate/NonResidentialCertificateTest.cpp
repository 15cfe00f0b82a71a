/*
 * Draws whole non-residential certificates from NwgFixture and checks them by reading words back
 * from the PDF and probing check boxes in rendered pages. A test changes the fixture first, then
 * calls draw, writes the pages to a PDF and looks for words by page and height. Many words occur
 * several times, so a position is part of nearly every lookup. The expected rows follow from the
 * lengths of the fixture's lists and from how many rows page 2, page 3 and the annex can take.
 */
#include "report/certificate/CertificateFixture.h"
#include "report/certificate/CertificateText.h"
#include "report/certificate/NonResidentialCertificate.h"
#include "shell/base/Exceptions.h"
#include "PdfText.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace wb::report::certificate;
using wbtest::CertProject;
using wbtest::NwgFixture;

namespace {

// Finds the first word with this text on a page, counted from 1, whose line top lies within 1.5 mm
// of y. That is wide enough to find a slightly misplaced word and less than the 4 mm between table
// rows. The result points into words and is null if nothing matches.
const wbtest::PdfWord* wordNear(const std::vector<wbtest::PdfWord>& words, const QString& text, int page, double y)
{
    for (const auto& w : words)
        if (w.text == text && w.page == page && std::abs(w.yMin - y) < 1.5)
            return &w;
    return nullptr;
}
// Page 0 counts over all pages.
int countOn(const std::vector<wbtest::PdfWord>& words, const QString& text, int page)
{
    int n = 0;
    for (const auto& w : words)
        n += w.text == text && (page == 0 || w.page == page);
    return n;
}
// Turns the y passed to the drawing call into the line top found in the PDF. For Normal, size 3.2,
// a text drawn at 44 is expected at 43.43.
double top(double y, Font f) { return y - 0.1772 * FontSize(f); }
QColor at(const QImage& img, double xMm, double yMm) { return img.pixelColor(int(xMm * 10), int(yMm * 10)); }
// Takes the coordinates of the text behind the box. The box starts one size s to the left and is
// 0.6 s wide, so its centre lies 0.7 s left of x: for (6, 145.6) and s = 3.2 the probe is (3.76,
// 146.79). The image must be rendered at 254 dpi.
bool crossed(const QImage& img, double x, double y, double s)
{
    return at(img, x - 0.7 * s, y + s / 14 + 0.3 * s).lightness() < 128;
}

} // namespace

// The fixture fills more rows than the pages hold, so this runs through the split of all three
// lists: carriers, zones and consumption.
TEST(NonResidentialCertificate, EightPagesWithListsSplitOverAnnex)
{
    NwgFixture f;
    QStringList labels, log;
    const auto pages = f.draw(&labels, &log);
    ASSERT_EQ(pages.size(), 8U);
    EXPECT_EQ(labels, (QStringList{"Energieausweis NWG Seite 1", "Energieausweis NWG Seite 2", "Energieausweis NWG Seite 3",
                                   "Energieausweis NWG Seite 4", "Energieausweis NWG Seite 5", "Energieausweis NWG Anlage",
                                   "Energieausweis NWG Aushang 1", "Energieausweis NWG Aushang 2"}));
    wbtest::TempDir tmp;
    ASSERT_TRUE(WritePagesPdf(pages, tmp.file("nwg.pdf")));
    const auto words = wbtest::ReadPdfWords(tmp.file("nwg.pdf"));
    // carriers: four on page 2 (the one of 0.001 left out), the fifth first in the annex
    EXPECT_NE(wordNear(words, "Erdgas", 2, top(129, Font::Small)), nullptr);
    EXPECT_NE(wordNear(words, "Strom", 2, top(133, Font::Small)), nullptr);
    // The kernel's "Nahwärme" appears in the table under the name "Fernwärme". Rows here are 4 mm
    // apart.
    EXPECT_NE(wordNear(words, "Fernwärme", 2, top(137, Font::Small)), nullptr);
    EXPECT_NE(wordNear(words, "Holz", 6, top(118, Font::Small)), nullptr);
    EXPECT_EQ(countOn(words, "Pellets", 0), 0);
    // listed zones: 1..7 on page 2, 8..19 in the annex, the twentieth ("Zone21") nowhere
    EXPECT_NE(wordNear(words, "Zone8", 2, top(197.5, Font::Small)), nullptr); // row 7
    EXPECT_NE(wordNear(words, "Zone9", 6, top(48.5, Font::Small)), nullptr);  // row 8
    // Twelve zone rows fit in the annex, 8 to 19: 48.5 + 11 × 4 = 92.5.
    EXPECT_NE(wordNear(words, "Zone20", 6, top(92.5, Font::Small)), nullptr); // row 19
    EXPECT_EQ(countOn(words, "Zone21", 0), 0);
    EXPECT_EQ(countOn(words, "Zone3", 0), 0);
    // consumption: heat rows 1..6 on page 3, row 7 first in the annex; 10 + 15 rows, 20 shown
    EXPECT_EQ(countOn(words, "Erdgas", 3), 6);
    // Rows 7 to 10 are the remaining heat rows, rows 11 to 20 electricity; together they fill the
    // annex's fourteen.
    EXPECT_NE(wordNear(words, "Erdgas", 6, 184), nullptr);
    int electricity = 0;
    for (const auto& w : words)
        electricity += w.page == 6 && w.text == "Strom" && std::abs(w.xMin - 36) < 0.5;
    EXPECT_EQ(electricity, 10); // rows 11..20 of the annex
    EXPECT_TRUE(log.filter("passen nicht in die Anlage").size() == 1) << log.join("|").toStdString();
    // One message for both lists: one zone and five consumption rows make six.
    EXPECT_TRUE(log.filter(" 6 Zeilen").size() == 1) << log.join("|").toStdString(); // zone 20, rows 21..25
    // anchors on every page
    struct Anchor {
        const char* text;
        int page;
        double x, y;
        Font font;
    };
    for (const Anchor& a : {Anchor{"Hauptnutzung/", 1, 3, 44, Font::Normal}, Anchor{"Datenerhebung", 1, 3, 179, Font::Normal},
                            Anchor{"Endenergiebedarf", 2, 3, 112.2, Font::Section},
                            Anchor{"Anforderungen", 2, 3, 90, Font::SmallBold},
                            Anchor{"Verbrauchserfassung", 3, 3, 152.5, Font::Section},
                            Anchor{"Bürogebäude", 3, 2, 229.5, Font::Small}, Anchor{"Nr.", 4, 4, 65, Font::Normal},
                            Anchor{"Nr.", 6, 3, 44.5, Font::Small}, Anchor{"Aufteilung", 7, 3, 153, Font::Section},
                            Anchor{"Nutzenergie", 7, 16, 207, Font::Normal},
                            Anchor{"Warmwasser", 8, 38, 200, Font::Normal},
                            Anchor{"Nettogrundfläche", 1, 3, 77.2, Font::Normal},
                            Anchor{"Lindenweg", 1, 48.2, 54, Font::Normal},
                            Anchor{"Aushangpflicht", 1, 131, 108.2, Font::Normal},
                            Anchor{"Eigentümer", 1, 87, 179, Font::Normal},
                            Anchor{"CO2-Emissionen³", 2, 115, 44, Font::Normal},
                            Anchor{"Energieträger", 2, 9, 123, Font::Small},
                            Anchor{"Lüftung", 2, 107, 123, Font::Small},
                            Anchor{"Verfahren", 2, 90.8, 93.7, Font::Small},
                            Anchor{"Zone1", 2, 93, 173.5, Font::Small},
                            Anchor{"Zeitraum", 3, 12, 161.5, Font::Small},
                            Anchor{"Flächenanteil", 3, 42.5, 218.5, Font::Small},
                            Anchor{"100", 3, 46, 229.5, Font::Small},
                            Anchor{"Hinweis:", 4, 3, 159.5, Font::Normal},
                            Anchor{"Erläuterungen", 5, 3, 27.4, Font::Section},
                            Anchor{"Zone", 6, 11, 44.5, Font::Small},
                            Anchor{"Zeitraum", 6, 12, 171, Font::Small},
                            Anchor{"Energieträger", 6, 9, 112, Font::Small},
                            Anchor{"Heizung", 7, 130, 203.5, Font::Normal},
                            Anchor{"Primärenergie", 7, 70, 207, Font::Normal},
                            Anchor{"Zusatzheizung", 8, 6.2, 200, Font::Normal},
                            Anchor{"Aushang", 8, 148, 25.6, Font::Section}}) {
        SCOPED_TRACE(a.text);
        // The lookup tolerates 1.5 mm, the two checks after it 0.3 mm, so a shifted text is
        // reported with its distance and not just as absent.
        const auto* w = wordNear(words, QString::fromUtf8(a.text), a.page, top(a.y, a.font));
        ASSERT_NE(w, nullptr);
        // The PDF gives the pen start; adding the side bearing of the first letter yields the ink
        // edge, which is what a.x means.
        EXPECT_NEAR(w->xMin + GetTextBounds(QString::fromUtf8(a.text), CertificateFont(a.font)).x(), a.x, 0.3);
        EXPECT_NEAR(w->yMin, top(a.y, a.font), 0.3);
    }
    // demand scale, step 38: ticks 38 … 342 and 380 at 147; the building's 150 left of the middle
    EXPECT_NE(wordNear(words, "380", 2, top(67.1, Font::Large)), nullptr);
    EXPECT_NE(wordNear(words, "Primärenergiebedarf", 2, top(51, Font::Large)), nullptr);
    // share axis: largest total 149.4 → S 200
    EXPECT_NE(wordNear(words, "200", 7, top(169, Font::Small)), nullptr);
    // Five steps of 40 make up 200. The label for 200 sits at 169 and the one for 40 at 197: 28 mm
    // for 160, or 7 mm a step.
    EXPECT_NE(wordNear(words, "40", 7, top(197, Font::Small)), nullptr);
    // boxes: page 1 both kinds and "Aushangpflicht"; page 3 "Warmwasser enthalten" and lighting
    const QImage p1 = PageToImage(pages[0], 254), p3 = PageToImage(pages[2], 254), p8 = PageToImage(pages[7], 254);
    EXPECT_TRUE(crossed(p1, 6, 145.6, 3.2));
    EXPECT_TRUE(crossed(p1, 6, 166.6, 3.2));
    EXPECT_TRUE(crossed(p1, 131, 108.2, 3.2));
    // Crossed because consumption row 2 has a hot-water share.
    EXPECT_TRUE(crossed(p3, 6.2, 89, 3.2));
    EXPECT_TRUE(crossed(p3, 67, 145, 3.2));
    EXPECT_FALSE(crossed(p3, 88, 145, 3.2));
    EXPECT_TRUE(crossed(p8, 6.2, 146, 3.2));
    const QImage p2 = PageToImage(pages[1], 254);
    EXPECT_TRUE(crossed(p2, 89.2, 202.2, 3.2)); // more than seven zones
}

TEST(NonResidentialCertificate, BandFromTheTakeBacksPermittedValues)
{
    // a calculated office: the take-back keeps the permitted values per m² as QpZulBestand/QpZulNeubau
    NwgFixture f;
    auto& r = f.p.r[0];
    // With the figures per m² at zero the band has to fall back on the other pair. The values are
    // the same as in the fixture, so the step must again be 0.3 × 125 = 37.5, rounded to 38.
    r.qpBestand = r.qpNeubau = 0;
    r.QpZulBestand = 125;
    r.QpZulNeubau = 120;
    const auto pages = f.draw();
    wbtest::TempDir tmp;
    ASSERT_TRUE(WritePagesPdf(pages, tmp.file("nwg.pdf")));
    const auto words = wbtest::ReadPdfWords(tmp.file("nwg.pdf"));
    // the scale of step 38 and both markers on page 2
    EXPECT_NE(wordNear(words, "380", 2, top(67.1, Font::Large)), nullptr);
    EXPECT_NE(wordNear(words, "Primärenergiebedarf", 2, top(51, Font::Large)), nullptr);
    // One label for each of the two permitted values; a missing fallback would lose them.
    EXPECT_EQ(countOn(words, "EnEV-Anforderungswert", 2), 2);
}

TEST(NonResidentialCertificate, ScaleRules)
{
    struct Case {
        double total;
        int S;
    };
    // A maximum S is kept for totals below 1.2 × S: 119.4 stays on 100, 239 on 200, but 240 is no
    // longer below 1.2 × 200 and moves to 500. The maxima seen here go 100, 200, 500 and 5000, not
    // in even steps.
    for (const Case& c : {Case{119.4, 100}, Case{120.6, 200}, Case{239, 200}, Case{240, 500}, Case{3500, 5000}})
        EXPECT_EQ(ShareScaleMaximum(c.total), c.S) << c.total;
    EXPECT_EQ(ScaleStep(125, 0.3), 38); // 37.5 to even
    // Rounding half up would give 35 here, so this case tells the two rules apart.
    EXPECT_EQ(ScaleStep(115, 0.3), 34); // 34.5 to even
    EXPECT_EQ(ScaleStep(2.5, 0.2), 0);  // 0.5 to even: no scale
    // 190 is five steps of 38, and 5 × 133 = 665. The next line covers a step of 0, where there is
    // no scale and the position must be 0 and not a division by zero.
    EXPECT_EQ(ScalePosition(38, 190), 665);
    EXPECT_EQ(ScalePosition(0, 190), 0);
    // a value above ten steps: the arrow at the end with right-aligned labels
    NwgFixture f;
    // 500000 / 1000 = 500 per m², beyond the scale's end at ten steps of 38, which is 380.
    f.p.r[0].Qp = 500000;
    const auto pages = f.draw();
    wbtest::TempDir tmp;
    ASSERT_TRUE(WritePagesPdf(pages, tmp.file("s.pdf")));
    const auto words = wbtest::ReadPdfWords(tmp.file("s.pdf"));
    const auto* w = wordNear(words, "Gebäudes", 2, top(51, Font::Large));
    ASSERT_NE(w, nullptr);
    EXPECT_NEAR(w->xMax, 145.5, 0.5);
}

TEST(NonResidentialCertificate, FreeCalculationHasNoValues)
{
    NwgFixture f;
    // Both certificate kinds remain switched on in the run, so the uncrossed boxes below come from
    // the mode alone.
    f.run.Modus = 3;
    QStringList labels;
    const auto pages = f.draw(&labels);
    ASSERT_EQ(pages.size(), 5U); // no annex, no display notice
    const QImage p1 = PageToImage(pages[0], 254), p4 = PageToImage(pages[3], 254);
    EXPECT_FALSE(crossed(p1, 6, 145.6, 3.2));
    EXPECT_FALSE(crossed(p1, 6, 166.6, 3.2));
    // Page 4 marks the mode with a box of its own.
    EXPECT_TRUE(crossed(p4, 149, 44, 3.2));
    wbtest::TempDir tmp;
    ASSERT_TRUE(WritePagesPdf(pages, tmp.file("f.pdf")));
    const auto words = wbtest::ReadPdfWords(tmp.file("f.pdf"));
    EXPECT_EQ(countOn(words, "Erdgas", 2), 0);
    EXPECT_EQ(countOn(words, "Erdgas", 3), 0);
    // The printed form stays: labels such as this one are drawn even though their values are left
    // out.
    EXPECT_NE(wordNear(words, "Ist-Wert", 2, top(97.4, Font::Small)), nullptr);
}

TEST(NonResidentialCertificate, RefusesAWrongText)
{
    NwgFixture f;
    wbtest::TempDir tmp;
    // Works on a copy so that the shipped text stays untouched; a single appended byte is enough
    // to break the digest.
    QFile::copy(wb::resourceDir() + "eawnwg.adb", tmp.file("eawnwg.adb"));
    QFile file(tmp.file("eawnwg.adb"));
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("x");
    file.close();
    // The slash is needed because file names are appended directly to ResourceDir.
    f.run.ResourceDir = tmp.path() + "/";
    int inserted = 0;
    try {
        // Calls the drawing function directly, because draw would lose its pages when the
        // exception passes through. The counter shows that the text is checked before the first
        // page is handed over.
        DrawCertificateNWG(f.run, [&](const PagePicture&) { ++inserted; });
        FAIL();
    } catch (const wb::EInternException& e) {
        EXPECT_TRUE(e.message().contains("Hash von \"eawnwg.adb\" ist nicht korrekt!"));
    }
    EXPECT_EQ(inserted, 0);
}

TEST(NonResidentialCertificate, ConsumptionOnlyListsTheFreeTextButNotTheTips)
{
    NwgFixture f;
    f.run.Bedarfsausweis = false;
    // Two sources for page 4: VTippA names a variant whose measures would be listed as a tip,
    // ModBau1 and ModBesch1 are free text typed into the project.
    f.p.set({{"VTippA", "Dach"}, {"ModBau1", "Beleuchtung"}, {"ModBesch1", "LED-Leuchten"}, {"AushangpflichtNWG", false}});
    // Maps the tip's name to variant 1. Without an entry VNrOf would return -1 and there would be
    // no variant to recalculate.
    f.p.names = {{"Dach", 1}};
    f.p.due[1] = true;
    f.p.r[1].KBesch[1] = "Dämmung";
    const auto pages = f.draw();
    ASSERT_EQ(pages.size(), 6U); // the consumption rows need the annex; no display notice
    EXPECT_EQ(f.p.calculated, std::vector<int>{1}); // the tip is brought up to date
    wbtest::TempDir tmp;
    ASSERT_TRUE(WritePagesPdf(pages, tmp.file("c.pdf")));
    const auto words = wbtest::ReadPdfWords(tmp.file("c.pdf"));
    EXPECT_NE(wordNear(words, "LED-Leuchten", 4, 81.5), nullptr); // row 1
    // The measure text of the tip's variant must stay off the page although that variant was
    // recalculated.
    EXPECT_EQ(countOn(words, "Dämmung", 4), 0);
    EXPECT_TRUE(crossed(PageToImage(pages[3], 254), 122, 44, 3.2));
    EXPECT_EQ(countOn(words, "Erdgas", 2), 0); // no demand values
}

// Page 1's carriers for heating and hot water: the flagged ones after the extra text; with none
// flagged, the kernel's carriers that have a heating or hot-water part, named as on page 2.
// A carrier's name stays in its cell of the final-energy table (x 3 to 33 mm), on page 2 and in
// the annex: a long name leaves out its parenthesised part, a name still too long is narrowed.
TEST(NonResidentialCertificate, CarrierNamesStayInTheirCell)
{
    const struct {
        const char* name;
        const char* printed;
    } cases[] = {{"Strom (allgemeiner Strommix)", "Strom"},
                 {"Erdgas H", "Erdgas H"},
                 {"Strom aus erneuerbaren Energien (gebäudenah erzeugt)", "Strom aus erneuerbaren Energien"},
                 {"Umweltenergie (Solarenergie, Umgebungswärme)", "Umweltenergie"},
                 {"Nah-/Fernwärme aus Heizwerken, erneuerbarer Brennstoff", "Fernwärme"}};
    NwgFixture f;
    // Drops the fixture's six carriers so that the rows correspond to the cases one to one.
    f.run.Kernel.Carriers.clear();
    for (const auto& c : cases)
        f.run.Kernel.Carriers.push_back({QString::fromUtf8(c.name), 10000, 4000, 2000, 1000, 1000, 500});
    const auto pages = f.draw();
    wbtest::TempDir tmp;
    ASSERT_TRUE(WritePagesPdf(pages, tmp.file("nwg.pdf")));
    const auto words = wbtest::ReadPdfWords(tmp.file("nwg.pdf"));
    for (std::size_t r = 0; r < std::size(cases); ++r) {
        SCOPED_TRACE(cases[r].name);
        // rows 0..3 on page 2, the fifth the annex's first
        const int page = r < 4 ? 2 : 6;
        // Page 2 has rows at 129, 133, 137 and 141; the fifth case starts the annex table at 118.
        const double y = top(r < 4 ? 129 + 4.0 * double(r) : 118, Font::Small);
        QStringList printed;
        for (const auto& w : words)
            if (w.page == page && std::abs(w.yMin - y) < 1.2 && w.xMin < 40) {
                printed << w.text;
                EXPECT_GE(w.xMin, 2.5) << w.text.toStdString();
                EXPECT_LE(w.xMax, 32.8) << w.text.toStdString();
            }
        // Joining the words also catches a parenthesised part that was left in.
        EXPECT_EQ(printed.join(u' '), QString::fromUtf8(cases[r].printed));
    }
}

TEST(NonResidentialCertificate, PageOneCarriersFromTheKernelWhenNoneIsFlagged)
{
    struct Case {
        bool flagged;
        std::vector<const char*> shown, absent;
    };
    // The commas belong to the expected words, since the PDF reader splits at spaces. In the first
    // case "Kaminholz," comes from SonstETR and the other two from the Nutzung flags.
    for (const Case& c : {Case{true, {"Kaminholz,", "Erdgas", "Nah-/Fernwärme"}, {"Holz", "Heizöl"}},
                          Case{false, {"Erdgas", "Strom,", "Fernwärme,", "Heizöl", "Holz"}, {"Kaminholz,", "Pellets"}}}) {
        NwgFixture f;
        if (!c.flagged) {
            // The flags and the extra text both have to go: SonstETR is printed on its own account
            // and would otherwise still appear in the box.
            f.p.o[0].Nutzung = {};
            f.p.r[0].SonstETR = "";
        }
        const auto pages = f.draw();
        wbtest::TempDir tmp;
        ASSERT_TRUE(WritePagesPdf(pages, tmp.file("t.pdf")));
        const auto words = wbtest::ReadPdfWords(tmp.file("t.pdf"));
        // the carrier rectangle: x 48.2 to 125.2, y 82.6 to 91.6
        QStringList inBox;
        for (const auto& w : words)
            if (w.page == 1 && w.xMin > 48 && w.xMax < 126 && w.yMin > 82 && w.yMax < 92)
                inBox << w.text;
        for (const char* t : c.shown)
            EXPECT_TRUE(inBox.contains(QString::fromUtf8(t))) << c.flagged << " " << t << ": " << inBox.join(' ').toStdString();
        // "Pellets" must be missing even without flags: its parts are as large as the others', but
        // its total of 0.001 rules it out.
        for (const char* t : c.absent)
            EXPECT_FALSE(inBox.contains(QString::fromUtf8(t))) << c.flagged << " " << t;
    }
}
