#pragma once
// Certificate pages as printed: written to PDF, their words read back with pdftotext -bbox and the
// pages rendered with pdftoppm. Every word on the paper, no two words on top of each other, no
// page mostly black.
#include "report/certificate/CertificatePage.h"
#include "PdfText.h"
#include "report/support/DarkPages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace wbtest {

inline bool HavePopplerTools()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

// Two words that print on top of each other: their bodies overlap, from half an em above the
// baseline down to it and across without the side bearings (0.1 em each side). pdftotext's boxes
// reach from the font's ascent to its descent (1.117 em of Arial, baseline 0.905 em down).
inline bool WordsCollide(const PdfWord& a, const PdfWord& b)
{
    struct Body {
        double x0, x1, y0, y1;
    };
    const auto body = [](const PdfWord& w) {
        const double em = (w.yMax - w.yMin) / 1.117, base = w.yMin + 0.905 * em;
        return Body{w.xMin + 0.1 * em, w.xMax - 0.1 * em, base - 0.5 * em, base};
    };
    const Body p = body(a), q = body(b);
    return std::min(p.x1, q.x1) - std::max(p.x0, q.x0) > 0.1 && std::min(p.y1, q.y1) - std::max(p.y0, q.y0) > 0.2;
}

// One page of a PDF rendered in grey by pdftoppm.
inline QImage RenderPdfPage(const QString& pdf, int page, int dpi)
{
    const QString stem = pdf + QStringLiteral(".p%1_%2").arg(page).arg(dpi);
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                                         QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                         QString::number(page), QStringLiteral("-singlefile"), pdf, stem});
    p.waitForFinished(60000);
    return QImage(stem + QStringLiteral(".pgm"));
}

// The rows of a scale band (x 20 to 153 mm, 15 mm high from topMm) that are band-coloured across
// most of the band but white somewhere in it: a neighbour's box cut a notch into the band.
inline QList<int> NotchedBandRows(const QImage& page, int dpi, double topMm)
{
    const double px = dpi / 25.4;
    QList<int> out;
    for (int y = int(topMm * px); y <= int((topMm + 15) * px) && y < page.height(); ++y) {
        int coloured = 0, white = 0, all = 0;
        for (int x = int(std::ceil(20.5 * px)); x <= int(152.5 * px); ++x, ++all) {
            const int g = qGray(page.pixel(x, y));
            coloured += g < 235;
            white += g > 245;
        }
        if (coloured > all / 2 && white > 0)
            out << y;
    }
    return out;
}

// Writes the pages to pdf and checks them as printed; the words for further checks.
// WB_PRINTED_PAGES_DIR: a folder that keeps a copy of the PDF for looking at its pages.
inline std::vector<PdfWord> CheckCertificatePrinted(const std::vector<wb::report::certificate::PagePicture>& pages,
                                                    const QString& pdf)
{
    EXPECT_TRUE(wb::report::certificate::WritePagesPdf(pages, pdf));
    const QString keep = qEnvironmentVariable("WB_PRINTED_PAGES_DIR");
    if (!keep.isEmpty()) {
        QFile::remove(keep + QLatin1Char('/') + QFileInfo(pdf).fileName());
        QFile::copy(pdf, keep + QLatin1Char('/') + QFileInfo(pdf).fileName());
    }
    const std::vector<PdfWord> words = ReadPdfWords(pdf);
    EXPECT_FALSE(words.empty());
    int faults = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const PdfWord& a = words[i];
        if (a.text == QLatin1String("VORABZUG"))
            continue; // the draft watermark lies under the page on purpose
        if ((a.xMin < -0.1 || a.xMax > 170.1 || a.yMin < -0.1 || a.yMax > 260.1) && ++faults <= 8)
            ADD_FAILURE() << "page " << a.page << ": \"" << a.text.toStdString() << "\" off the paper";
        for (std::size_t k = i + 1; k < words.size(); ++k) {
            const PdfWord& b = words[k];
            if (b.page == a.page && b.text != QLatin1String("VORABZUG") && WordsCollide(a, b) && ++faults <= 8)
                ADD_FAILURE() << "page " << a.page << ": \"" << a.text.toStdString() << "\" (" << a.xMin << ", "
                              << a.yMin << ") and \"" << b.text.toStdString() << "\" (" << b.xMin << ", " << b.yMin
                              << ") print on top of each other";
        }
    }
    EXPECT_EQ(faults, 0);
    // the text layer holds letters, no ligature glyphs ("ﬂ" is found by a search for "fl")
    const QString text = ReadPdfText(pdf);
    for (const QChar c : text)
        if (c.unicode() >= 0xFB00 && c.unicode() <= 0xFB06) {
            ADD_FAILURE() << "ligature U+" << std::hex << int(c.unicode()) << " in the text layer";
            break;
        }
    const QString folder = pdf + QStringLiteral(".pages");
    QDir().mkpath(folder);
    const std::vector<double> dark = DarkShares(pdf, folder);
    EXPECT_EQ(dark.size(), pages.size());
    for (std::size_t p = 0; p < dark.size(); ++p)
        EXPECT_LT(dark[p], 0.4) << "page " << p + 1;
    return words;
}

struct ScaleBand {
    int page;
    double top; // mm
};

// Every word standing on a band (x 20 to 153 mm, 15 mm high) lies inside it; no band has a notch.
inline void CheckScaleBands(const QString& pdf, const std::vector<PdfWord>& words, const std::vector<ScaleBand>& bands)
{
    for (const ScaleBand& b : bands) {
        int on = 0;
        for (const PdfWord& w : words) {
            const double mid = (w.yMin + w.yMax) / 2;
            if (w.page != b.page || mid < b.top || mid > b.top + 15 || w.xMax < 20 || w.xMin > 153)
                continue;
            ++on;
            EXPECT_GE(w.xMin, 20.0) << "page " << b.page << ": \"" << w.text.toStdString() << "\"";
            EXPECT_LE(w.xMax, 153.0) << "page " << b.page << ": \"" << w.text.toStdString() << "\"";
        }
        EXPECT_GE(on, 11) << "page " << b.page << ": the band at " << b.top << " has no scale";
        for (int dpi : {80, 150}) {
            const QImage img = RenderPdfPage(pdf, b.page, dpi);
            ASSERT_FALSE(img.isNull());
            EXPECT_TRUE(NotchedBandRows(img, dpi, b.top).isEmpty())
                << "page " << b.page << " at " << dpi << " dpi: the band at " << b.top << " has a notch";
        }
    }
}

} // namespace wbtest
