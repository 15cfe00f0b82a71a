#include "report/certificate/CertificateText.h"
#include "report/certificate/ResidentialCertificate.h"
#include "report/certificate/CertificateFixture.h"
#include "report/engine/ReportDocument.h"
#include "shell/base/Exceptions.h"
#include "shell/base/ResourcePaths.h"
#include "shell/richtext/RtfWriter.h"
#include "PdfText.h"
#include "support/TempDir.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>

using namespace wb::report::certificate;
using wbtest::CertProject;
using wbtest::fillBuilding;
using wbtest::runOf;

namespace {

std::vector<PagePicture> draw(const CertificateRun& run)
{
    std::vector<PagePicture> pages;
    DrawCertificateWG(run, [&](const PagePicture& page) { pages.push_back(page); });
    return pages;
}

QColor at(const QImage& img, double xMm, double yMm) { return img.pixelColor(int(xMm * 10), int(yMm * 10)); }

const wbtest::PdfWord* wordNear(const std::vector<wbtest::PdfWord>& words, const QString& text, int page, double y)
{
    for (const auto& w : words)
        if (w.text == text && w.page == page && std::abs(w.yMin - y) < 1.5)
            return &w;
    return nullptr;
}

} // namespace

TEST(ResidentialCertificate, DemandCertificatePagesAgreeWithTheForm)
{
    CertProject p;
    fillBuilding(p);
    int steps = 0;
    QStringList labels;
    CertificateRun run = runOf(p, 1, false);
    run.StepProgress = [&](int s) { steps += s; };
    run.SetLabel = [&](const QString& t) { labels << t; };
    const auto pages = draw(run);
    ASSERT_EQ(pages.size(), 5U);
    EXPECT_EQ(steps, 9800);
    EXPECT_EQ(labels.last(), "Energieausweis WG Seite 5");
    wbtest::TempDir tmp;
    ASSERT_TRUE(WritePagesPdf(pages, tmp.file("wg.pdf")));
    const auto words = wbtest::ReadPdfWords(tmp.file("wg.pdf"));
    // anchors: (text, page, x, y, font size, right-aligned); the line top lies 0.1772 em above y
    // (0 for a text wrapped in its rectangle)
    struct Anchor {
        const char* text;
        int page;
        double x, y;
        Font font;
        bool right = false;
        bool inRect = false;
    };
    constexpr Font N = Font::Normal, S = Font::Small, SB = Font::SmallBold, L = Font::Large, T = Font::Section;
    const Anchor anchors[] = {
        {"Gebäudetyp", 1, 3, 44, N},          {"Einfamilienhaus", 1, 48.2, 44, N},
        {"Lindenweg", 1, 48.2, 49.8, N},      {"1968", 1, 48.2, 61.4, N},
        {"1995", 1, 48.2, 67.2, N},           {"Fensterlüftung", 1, 55.2, 100.4, N},
        {"Kaminholz,", 1, 48.2, 83.2, N, false, true}, {"Verwendung:", 1, 110, 94.6, N},
        {"Datenerhebung", 1, 3, 179, N},      {"Aussteller", 1, 125, 179, N},
        {"09.03.2026", 1, 91, 235, N},        {"HE-2026-000777", 1, 127, 24, Font::Bold},
        {"Anforderungen", 2, 3, 100, SB},     {"Ist-Wert", 2, 3, 108, S},
        {"Anforderungswert", 2, 40, 116, S},  {"Gebäudes", 2, 80.5, 55, L, true},
        {"Primärenergiebedarf", 2, 49.6, 83, L}, {"Ersatzmaßnahmen", 2, 3, 177.5, T},
        {"kWh/(m²a)", 2, 166, 130.2, L, true}, {"Zeitraum", 3, 14, 117, S},
        {"Energieträger", 3, 42, 120.5, S},   {"Nr.", 4, 4, 65, N},
        {"Hinweis:", 4, 3, 159.5, N},         {"möglich", 4, 122, 44, N},
        {"Erläuterungen", 5, 3, 27.4, T},
    };
    for (const Anchor& a : anchors) {
        SCOPED_TRACE(a.text);
        // the PDF gives the glyph boxes: the ink lies the side bearings inside them
        const QString text = QString::fromUtf8(a.text);
        const QFont font = CertificateFont(a.font);
        const QRectF ink = GetTextBounds(text, font);
        const double advance = QFontMetricsF(font).horizontalAdvance(text) / 100;
        const double top = a.inRect ? a.y : a.y - 0.1772 * FontSize(a.font);
        const auto* w = wordNear(words, text, a.page, top);
        ASSERT_NE(w, nullptr);
        if (a.inRect)
            EXPECT_NEAR(w->xMin, a.x, 0.3);
        else if (a.right)
            EXPECT_NEAR(w->xMax - (advance - ink.x() - ink.width()), a.x, 0.3);
        else
            EXPECT_NEAR(w->xMin + ink.x(), a.x, 0.3);
        EXPECT_NEAR(w->yMin, top, 0.3);
    }
    // right-aligned values end at 166 mm: final energy 132,1 and CO2 2500 / 100 / 1
    const auto* e = wordNear(words, "132,1", 2, 130.2);
    ASSERT_NE(e, nullptr);
    EXPECT_NE(wordNear(words, "25,0", 2, 44), nullptr);
    EXPECT_NE(wordNear(words, "50,0", 2, 108), nullptr);    // Q_p / An
    EXPECT_NE(wordNear(words, "0,400", 2, 116), nullptr);   // Ht / A
    EXPECT_EQ(wbtest::FindWord(words, "VORABZUG"), nullptr);
    // page 1 sends the reader to the explanations where they are: page 5
    QStringList see;
    for (std::size_t i = 2; i < words.size(); ++i)
        if (words[i].page == 1 && words[i - 1].text == "Seite" && words[i - 2].text == "siehe")
            see << words[i].text;
    EXPECT_EQ(see, QStringList{"5)."});
    // ticks: the 4108 procedure, the ventilation with heat recovery, "nicht möglich" (mode 1)
    const QImage p1 = PageToImage(pages[0], 254), p2 = PageToImage(pages[1], 254), p4 = PageToImage(pages[3], 254);
    const auto crossed = [](const QImage& img, double x, double y, double s) {
        return at(img, x - 0.7 * s, y + s / 14 + 0.3 * s).lightness() < 128;
    };
    EXPECT_TRUE(crossed(p2, 90.8, 104, 2.6));
    EXPECT_FALSE(crossed(p2, 90.8, 108, 2.6));
    EXPECT_TRUE(crossed(p1, 82, 100.4, 3.2));   // bit 8
    EXPECT_FALSE(crossed(p1, 55.2, 104.9, 3.2)); // bit 2
    EXPECT_TRUE(crossed(p1, 55.2, 114.9, 3.2));  // Anlass 3
    EXPECT_TRUE(crossed(p1, 6, 153.8, 3.2));     // demand certificate
    EXPECT_FALSE(crossed(p1, 6, 167.8, 3.2));
    EXPECT_TRUE(crossed(p4, 149, 44, 3.2));
    EXPECT_FALSE(crossed(p4, 122, 44, 3.2));
}

TEST(ResidentialCertificate, ConsumptionDraftWithRecommendations)
{
    CertProject p;
    fillBuilding(p);
    p.set({{"VTippA", "Dach"}, {"VTippB", "gibt es nicht"}, {"VTippC", "Fenster"}, {"VTipp1", "Paket"},
           {"Kombi1A", true}, {"Kombi1C", true}, {"ModBau1", "Keller"}, {"ModBesch1", "Decke dämmen"},
           {"ModKombi1", true}, {"ModBau2", "nur Bauteil"}, {"EAWMemo", "Ein Hinweis des Ausstellers."}});
    p.names = {{"Dach", 1}, {"Fenster", 2}, {"Paket", 3}, {"Stammdaten", 0}};
    p.inactive = {2};
    p.due[3] = true;
    p.r[1].KBesch[0] = "Dach";
    p.r[1].KBesch[1] = "Zwischensparrendämmung";
    p.o[1].Amortisation = 12.4f;
    p.o[1].KostenProKWh = 0.085f;
    p.r[2].KBesch[0] = "Fenster";
    p.r[2].KBesch[1] = "Dreifachverglasung";
    p.r[3].KBesch[0] = "Dach und Fenster";
    p.r[0].VerbrauchGesamt = 140;
    p.r[0].PrimGesamt = 150;
    for (int i : {1, 2, 5, 30}) {
        p.d.Bezeichnung[std::size_t(i)] = "Erdgas H";
        p.d.Start[std::size_t(i)] = QDateTime(QDate(2020 + i % 5, 1, 1), QTime(0, 0), Qt::UTC);
        p.d.Ende[std::size_t(i)] = QDateTime(QDate(2020 + i % 5, 12, 31), QTime(0, 0), Qt::UTC);
        p.d.Verbrauch[std::size_t(i)] = 18000;
        p.d.Warmwasser[std::size_t(i)] = 2500;
        p.d.fp[std::size_t(i)] = 1.1f;
        p.d.Klimafaktor[std::size_t(i)] = 1.05f;
    }
    QStringList log;
    CertificateRun run = runOf(p, 4, true);
    run.Verbrauchsausweis = true;
    run.Log = [&](int level, const QString& t) { log << QString::number(level) + ":" + t; };
    const auto pages = draw(run);
    ASSERT_EQ(pages.size(), 5U);
    wbtest::TempDir tmp;
    ASSERT_TRUE(WritePagesPdf(pages, tmp.file("v.pdf")));
    const auto words = wbtest::ReadPdfWords(tmp.file("v.pdf"));
    EXPECT_EQ(wbtest::FindWord(words, "HE-2026-000777"), nullptr); // a draft shows no number
    const QImage p5 = PageToImage(pages[4], 100);
    int grey = 0;
    for (int y = 0; y < p5.height(); y += 2)
        for (int x = 0; x < p5.width(); x += 2)
            grey += p5.pixelColor(x, y) == QColor(230, 230, 230);
    EXPECT_GT(grey, 20); // the watermark beside the white frame of the explanations
    // page 2: placeholders only; page 3: rows 1, 2 and 5 at their period's place
    EXPECT_EQ(wordNear(words, "132,1", 2, 130.2), nullptr);
    EXPECT_NE(wordNear(words, "Ist-Wert", 2, 108), nullptr);
    int rows = 0;
    for (const auto& w : words)
        if (w.page == 3 && w.text == "Erdgas" && std::abs(w.xMin - 40) < 0.5)
            ++rows;
    EXPECT_EQ(rows, 3);
    for (double y : {129.1, 133.1, 145.1})
        EXPECT_NE(wordNear(words, "15.500", 3, y), nullptr) << y; // heating share 18000 − 2500
    EXPECT_EQ(wordNear(words, "15.500", 3, 137.1), nullptr);
    const auto* c = wordNear(words, "kWh/(m²a)", 3, 97.2);
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->xMax, 166, 0.3);
    // page 4: tip A, tip C (switched off), the combination from the tips' numbers, a free row
    EXPECT_NE(wordNear(words, "Zwischensparrendämmung", 4, 81.5), nullptr);
    EXPECT_NE(wordNear(words, "12", 4, 83), nullptr);  // "12 Jahre"
    EXPECT_NE(wordNear(words, "9", 4, 83), nullptr);   // "9 Ct/kWh"
    EXPECT_NE(wordNear(words, "Dreifachverglasung", 4, 88.5), nullptr);
    EXPECT_TRUE(wbtest::ReadPdfText(tmp.file("v.pdf")).contains("Kombination aus Nr. 1, 2"));
    EXPECT_NE(wordNear(words, "Keller", 4, 102.5), nullptr);
    EXPECT_EQ(wbtest::FindWord(words, "Bauteil", 4), nullptr); // a free row without measure
    EXPECT_NE(wordNear(words, "Hinweis", 4, 200), nullptr);
    EXPECT_TRUE(p.outputCalcDuringCalc);
    EXPECT_FALSE(p.outputCalc);
    EXPECT_EQ(p.calculated, std::vector<int>{3});
    const QImage p4 = PageToImage(pages[3], 254);
    EXPECT_LT(at(p4, 122 - 0.7 * 3.2, 44 + 3.2 / 14 + 0.3 * 3.2).lightness(), 128);
    EXPECT_TRUE(log.contains("2:Der angegebene Modernisierungstipp 3 \"Fenster\" ist ausgeschaltet!")) << log.join("|").toStdString();
    EXPECT_TRUE(log.filter("1 Verbrauchszeiträume").size() == 1) << log.join("|").toStdString();
}

TEST(ResidentialCertificate, RefusesAWrongTextAndAMissingPicture)
{
    CertProject p;
    fillBuilding(p);
    wbtest::TempDir tmp;
    QFile::copy(wb::resourceDir() + "eawwg.adb", tmp.file("eawwg.adb"));
    CertificateRun run = runOf(p, 1, false);
    run.ResourceDir = tmp.path() + "/";
    int inserted = 0;
    // the shipped text without pictures: page 1 is drawn, page 2 ends the run naming the picture
    try {
        DrawCertificateWG(run, [&](const PagePicture&) { ++inserted; });
        FAIL();
    } catch (const wb::EGUIException& e) {
        EXPECT_TRUE(e.message().contains("BMP/")) << e.message().toStdString();
    }
    EXPECT_EQ(inserted, 1);
    QFile f(tmp.file("eawwg.adb"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("x");
    f.close();
    inserted = 0;
    try {
        DrawCertificateWG(run, [&](const PagePicture&) { ++inserted; });
        FAIL();
    } catch (const wb::EInternException& e) {
        EXPECT_TRUE(e.message().contains("Hash von \"eawwg.adb\" ist nicht korrekt!"));
    }
    EXPECT_EQ(inserted, 0);
}

TEST(ResidentialCertificate, NoAreaGivesNoArrowsAndDashes)
{
    CertProject p;
    fillBuilding(p);
    p.r[0].AN = 0;
    CertificateRun run = runOf(p, 1, false);
    const auto pages = draw(run);
    wbtest::TempDir tmp;
    ASSERT_TRUE(WritePagesPdf(pages, tmp.file("a.pdf")));
    const auto words = wbtest::ReadPdfWords(tmp.file("a.pdf"));
    EXPECT_NE(wordNear(words, "--", 2, 130.2), nullptr);
    EXPECT_EQ(wordNear(words, "Endenergiebedarf", 2, 55), nullptr);
}

TEST(ResidentialCertificate, GoesIntoTheDocumentAtSeventeenCentimetres)
{
    CertProject p;
    fillBuilding(p);
    wb::shell::richtext::RichDocument rich;
    wb::report::ReportDocument doc(&rich, wb::report::Flavour::RichText);
    DrawCertificateWG(doc, runOf(p, 1, true));
    const QByteArray rtf = wb::shell::richtext::RtfWriter::write(rich);
    EXPECT_EQ(rtf.count("\\pngblip"), 5);
    EXPECT_TRUE(rtf.contains("\\picwgoal9638"));
    EXPECT_TRUE(rtf.contains("\\picw2007")); // 17 cm at 300 dpi
    // each page's PNG is its drawing at that size to the pixel, its SVG the page's SVG (both made on
    // threads of their own)
    std::vector<QImage> pngs;
    std::vector<QByteArray> svgs;
    for (const auto& pic : rich.pictures)
        if (pic.kind == wb::shell::richtext::Picture::Kind::Png) {
            pngs.push_back(QImage::fromData(pic.data, "PNG").convertToFormat(QImage::Format_RGB32));
            svgs.push_back(pic.svg);
        }
    ASSERT_EQ(pngs.size(), 5U);
    const auto pages = draw(runOf(p, 1, true));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_NE(std::find(svgs.begin(), svgs.end(), PageToSvg(pages[i])), svgs.end()) << "page " << i + 1;
        QImage drawn(pngs[0].size(), QImage::Format_RGB32);
        drawn.fill(Qt::white);
        QPainter painter(&drawn);
        painter.scale(drawn.width() / 17000.0, drawn.height() / 26000.0);
        pages[i].Play(painter);
        painter.end();
        EXPECT_TRUE(std::any_of(pngs.begin(), pngs.end(), [&](const QImage& png) { return png == drawn; })) << "page " << i + 1;
    }
}

TEST(ResidentialCertificate, SimplifiedNewBuildingIsADemandCertificateWithoutPageTwoValues)
{
    CertProject p;
    fillBuilding(p);
    const auto pages = draw(runOf(p, 2, false));
    wbtest::TempDir tmp;
    ASSERT_TRUE(WritePagesPdf(pages, tmp.file("m2.pdf")));
    const auto words = wbtest::ReadPdfWords(tmp.file("m2.pdf"));
    EXPECT_EQ(wordNear(words, "132,1", 2, 129.5), nullptr);
    EXPECT_EQ(wordNear(words, "Endenergiebedarf", 2, 54.3), nullptr); // no arrow texts
    EXPECT_NE(wordNear(words, "Ist-Wert", 2, 107.6), nullptr);
    const QImage p1 = PageToImage(pages[0], 254);
    EXPECT_LT(at(p1, 6 - 0.7 * 3.2, 153.8 + 3.2 / 14 + 0.3 * 3.2).lightness(), 128); // demand box
}

TEST(ResidentialCertificate, ProcedureCrossFollowsTheProjectKind)
{
    CertProject p;
    fillBuilding(p);
    p.kind = 3;
    const auto pages = draw(runOf(p, 1, false));
    const QImage p2 = PageToImage(pages[1], 254);
    const auto crossed = [&](double y) { return at(p2, 90.8 - 0.7 * 2.6, y + 2.6 / 14 + 0.3 * 2.6).lightness() < 128; };
    EXPECT_FALSE(crossed(104));
    EXPECT_TRUE(crossed(108));
}
