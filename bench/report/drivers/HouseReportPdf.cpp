// Writes the detached house's report of the default composition as PDF into a folder and times
// building the report and its PDF export (median of 5 each), for looking at the pages
// (pdftoppm) and for the export's cost; then the export's growth: the report's body once, three
// and six times in one document (median of 3 each):
//   house_report_pdf <folder>
#include "HouseOutput.h"

#include "shell/richtext/PdfExport.h"

#include <QElapsedTimer>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocumentFragment>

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
    // growth: the same body repeated, each copy after a page break
    const auto f = h.run();
    for (int copies : {1, 3, 6}) {
        wb::shell::richtext::RichDocument big;
        big.assign(f->TextMemo);
        const QTextDocumentFragment body(f->TextMemo.body());
        QTextCursor end(big.body());
        end.movePosition(QTextCursor::End);
        for (int i = 1; i < copies; ++i) {
            QTextBlockFormat br;
            br.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            end.insertBlock(br);
            end.insertFragment(body);
        }
        std::vector<double> times;
        int bigPages = 0;
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer t;
            t.start();
            QString error;
            if (!wb::shell::richtext::exportPdf(big, folder + QStringLiteral("/growth.pdf"), {}, {}, &error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return 1;
            }
            times.push_back(t.nsecsElapsed() / 1e9);
        }
        QPdfWriter w(QStringLiteral("/dev/null"));
        w.setResolution(600);
        bigPages = wb::shell::richtext::Paginator(big, &w).pageCount();
        std::printf("PDF of %d copies: %.3f s (median of 3; %d pages, %.1f ms a page)\n", copies, median(times), bigPages,
                    median(times) * 1000 / std::max(1, bigPages));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return wbbench::runIntoFolder(argc, argv, run);
}
