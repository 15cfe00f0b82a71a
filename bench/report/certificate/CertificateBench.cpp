// One certificate page (header, the page-5 explanation columns: 112 justified lines, frame and
// footnote) recorded; the same five-page set (page items of pages 1..5 with headers) written as
// PDF and converted to SVG.
#include "report/certificate/CertificateText.h"
#include "report/certificate/PageHeaders.h"
#include "report/certificate/PageItems.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace wb::report::certificate;

namespace {

const QStringList& text()
{
    static const QStringList t = LoadCertificateText(QStringLiteral(WB_SOURCE_DIR "/resources/certificate/eawwg.adb"));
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

} // namespace
