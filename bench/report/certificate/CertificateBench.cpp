// Certificate pages. Work sizes: page 5 = header + 112 justified lines, frame and footnote
// recorded; the five static pages with headers written as PDF and converted to SVG; the whole
// residential certificate of a filled building (five pages with values) drawn, inserted at 17 cm
// with its 300-dpi PNGs and written as RTF, and drawn and written as PDF; the PNG of its first
// page as the RTF carries it (2007 x 3069 pixels) packed alone.
#include "report/certificate/CertificateFixture.h"
#include "report/certificate/CertificateText.h"
#include "report/certificate/PageHeaders.h"
#include "report/certificate/PageItems.h"
#include "report/engine/ReportDocument.h"
#include "report/pictures/PngWriter.h"
#include "shell/richtext/RtfWriter.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace wb::report::certificate;

namespace {

// With WB_BENCH_PICTURES set, the RTF is kept there, for comparing builds.
void keep(const QByteArray& rtf, const char* name)
{
    if (const QString dir = qEnvironmentVariable("WB_BENCH_PICTURES"); !dir.isEmpty()) {
        QFile f(dir + QLatin1Char('/') + QLatin1String(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(rtf);
    }
}

const QStringList& text()
{
    static const QStringList t = LoadCertificateText(QStringLiteral(WB_SOURCE_DIR "/resources/eawwg.adb"));
    return t;
}

PagePicture drawPage(int n)
{
    CertificatePage page(17000, 26000, true);
    DrawPageHeaderWG(page, n, {QDate(2026, 1, 2), false, "BE-1"});
    DrawPageItems(page, ResidentialPageItems(n), text());
    return page.Finish();
}

void BM_RecordPage5(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(drawPage(5));
}
BENCHMARK(BM_RecordPage5)->Unit(benchmark::kMillisecond);

void BM_RecordPage2(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(drawPage(2));
}
BENCHMARK(BM_RecordPage2)->Unit(benchmark::kMillisecond);

void BM_FivePagesPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        std::vector<PagePicture> pages;
        for (int n = 1; n <= 5; ++n)
            pages.push_back(drawPage(n));
        WritePagesPdf(pages, dir.filePath("c.pdf"));
    }
}
BENCHMARK(BM_FivePagesPdf)->Unit(benchmark::kMillisecond);

void BM_FivePagesSvg(benchmark::State& state)
{
    for (auto _ : state)
        for (int n = 1; n <= 5; ++n)
            benchmark::DoNotOptimize(PageToSvg(drawPage(n)));
}
BENCHMARK(BM_FivePagesSvg)->Unit(benchmark::kMillisecond);

void BM_ResidentialCertificateRtf(benchmark::State& state)
{
    wbtest::CertProject p;
    wbtest::fillBuilding(p);
    const CertificateRun run = wbtest::runOf(p, 1, true);
    for (auto _ : state) {
        wb::shell::richtext::RichDocument rich;
        wb::report::ReportDocument doc(&rich, wb::report::Flavour::RichText);
        DrawCertificateWG(doc, run);
        const QByteArray rtf = wb::shell::richtext::RtfWriter::write(rich);
        state.counters["MB"] = double(rtf.size()) / 1e6;
        keep(rtf, "wg.rtf");
    }
}
BENCHMARK(BM_ResidentialCertificateRtf)->Unit(benchmark::kMillisecond);

void BM_ResidentialCertificatePdf(benchmark::State& state)
{
    wbtest::CertProject p;
    wbtest::fillBuilding(p);
    const CertificateRun run = wbtest::runOf(p, 1, true);
    QTemporaryDir dir;
    for (auto _ : state) {
        std::vector<PagePicture> pages;
        DrawCertificateWG(run, [&](const PagePicture& page) { pages.push_back(page); });
        WritePagesPdf(pages, dir.filePath("wg.pdf"));
    }
}
BENCHMARK(BM_ResidentialCertificatePdf)->Unit(benchmark::kMillisecond);

void BM_ResidentialPagePng(benchmark::State& state)
{
    wbtest::CertProject p;
    wbtest::fillBuilding(p);
    const CertificateRun run = wbtest::runOf(p, 1, true);
    std::vector<PagePicture> pages;
    DrawCertificateWG(run, [&](const PagePicture& page) { pages.push_back(page); });
    // the size and drawing of the RTF's picture: 17 cm wide at 300 dpi
    const QSize size001(17000, 26000);
    const int widthTwips = wb::report::CmToTwips(17);
    const int heightTwips = int(std::lround(double(widthTwips) * size001.height() / size001.width()));
    const QSize px(int(widthTwips / 1440.0 * 300), int(heightTwips / 1440.0 * 300));
    QImage img(px, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter painter(&img);
        painter.scale(double(px.width()) / size001.width(), double(px.height()) / size001.height());
        pages.front().Play(painter);
    }
    qsizetype bytes = 0;
    for (auto _ : state) {
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        if (!wb::report::WritePlainPng(img, buf))
            state.SkipWithError("not written");
        bytes = png.size();
    }
    state.counters["pixels"] = double(px.width()) * px.height();
    state.counters["png_bytes"] = double(bytes);
}
BENCHMARK(BM_ResidentialPagePng)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The eight-page non-residential certificate (five carriers, twenty zones, 25 consumption rows,
// annex and both display notices) drawn, inserted with its PNGs and written as RTF.
void BM_NonResidentialCertificateRtf(benchmark::State& state)
{
    wbtest::NwgFixture f;
    for (auto _ : state) {
        wb::shell::richtext::RichDocument rich;
        wb::report::ReportDocument doc(&rich, wb::report::Flavour::RichText);
        DrawCertificateNWG(doc, f.run);
        const QByteArray rtf = wb::shell::richtext::RtfWriter::write(rich);
        state.counters["MB"] = double(rtf.size()) / 1e6;
        keep(rtf, "nwg.rtf");
    }
}
BENCHMARK(BM_NonResidentialCertificateRtf)->Unit(benchmark::kMillisecond);

} // namespace

#include "report/sections/EfficiencyScales.h"
#include "shell/base/ResourcePaths.h"

namespace {

// One efficiency-scale picture of form 54 (residential: background, class band, two arrows).
void BM_EfficiencyScalePicture(benchmark::State& state)
{
    wb::report::sections::ScaleInputs in;
    in.area = 100;
    in.Qp = 12000;
    in.Qe = 10000;
    in.requirement = 60;
    in.comparison = 100;
    in.resourceDir = wb::resourceDir();
    for (auto _ : state)
        benchmark::DoNotOptimize(wb::report::sections::FinalAndPrimaryEnergyScaleImage(in));
}
BENCHMARK(BM_EfficiencyScalePicture)->Unit(benchmark::kMillisecond);

} // namespace
