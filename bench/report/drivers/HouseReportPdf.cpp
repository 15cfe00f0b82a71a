// Writes the detached house's report of the default composition as PDF into a folder and times
// building the report and its PDF export (median of 5 each), for looking at the pages
// (pdftoppm) and for the export's cost:
//   house_report_pdf <folder>
#include "HouseOutput.h"

#include "shell/richtext/PdfExport.h"

#include <QElapsedTimer>
#include <QPdfWriter>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace wb::report;

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int run(const QString& folder)
{
    wbtest::report::HouseProject h;
    if (!wbbench::withDefaultComposition(h)) {
        std::fprintf(stderr, "the house does not calculate\n");
        return 1;
    }
    std::vector<double> build, pdf;
    int pages = 0;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        const auto f = h.run();
        build.push_back(t.nsecsElapsed() / 1e9);
        if (f->FFailed) {
            std::fprintf(stderr, "the report failed\n");
            return 1;
        }
        t.restart();
        QString error;
        if (!wb::shell::richtext::exportPdf(f->TextMemo, folder + QStringLiteral("/house.pdf"), {}, {}, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        pdf.push_back(t.nsecsElapsed() / 1e9);
        if (i == 0) {
            QPdfWriter w(QStringLiteral("/dev/null"));
            w.setResolution(600);
            pages = wb::shell::richtext::Paginator(f->TextMemo, &w).pageCount();
        }
    }
    std::printf("report %.3f s, PDF %.3f s (median of 5; %d pages)\n", median(build), median(pdf), pages);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return wbbench::runIntoFolder(argc, argv, run);
}
