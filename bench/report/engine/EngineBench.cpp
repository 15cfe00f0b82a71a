// A 100-page report through the primitives: 2,000 marked lines, 200 tables of 6 × 10 cells,
// 50 PNG pictures of 1600 × 1200 pixels (files inserted and deleted), 100 headings with the
// page-break optimisation; building it, saving it as RTF, and 10,000 progress steps.
#include "report/engine/TfrmAusgabe.h"
#include "shell/richtext/Paginator.h"
#include "shell/richtext/RtfWriter.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <benchmark/benchmark.h>

using namespace wb::report;
using wb::shell::richtext::RichDocument;

namespace {

QByteArray png(int seed)
{
    QImage img(1600, 1200, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 1600, 1200);
    g.setColorAt(0, QColor::fromHsv(seed * 7 % 360, 200, 230));
    g.setColorAt(1, QColor::fromHsv(seed * 31 % 360, 120, 90));
    p.fillRect(img.rect(), g);
    p.end();
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return out;
}

const std::vector<QByteArray>& pictures()
{
    static const std::vector<QByteArray> p = [] {
        std::vector<QByteArray> v;
        for (int i = 0; i < 50; ++i)
            v.push_back(png(i));
        return v;
    }();
    return p;
}

void writeFiles(const QString& folder)
{
    for (int i = 0; i < 50; ++i) {
        QFile f(folder + QStringLiteral("/bild%1.png").arg(i));
        f.open(QIODevice::WriteOnly);
        f.write(pictures()[std::size_t(i)]);
    }
}

void build(ReportDocument& w, int sections = 100)
{
    int line = 0, table = 0, pic = 0;
    for (int h = 0; h < sections; ++h) {
        w.WriteHeading(QStringLiteral("Abschnitt %1: Wärmeschutz").arg(h + 1), 1);
        for (int l = 0; l < 20; ++l, ++line)
            w.WriteFmt("#FZeile %d:|D U-Wert %.3n W/(m²K), |Sl = %.2f W/(mK)\r", {line, 0.2 + line * 0.001, 0.035});
        for (int t = 0; t < 2; ++t, ++table) {
            w.CreateTable(QStringLiteral("T%1").arg(table), 6, 10, {3, 2.5, 2.5, 3, 3, 3}, true);
            for (int r = 0; r < 10; ++r) {
                for (int c = 0; c < 6; ++c) {
                    w.SelectCell(c, r);
                    w.WriteFmt("%.2n", {r * 6.0 + c});
                }
                if (r == 0)
                    w.SetRowBottomBorder(0, true);
            }
            w.SetRowColor(9, 0xE0E0E0);
            w.LeaveTable(true);
        }
        if (h % 2 == 0)
            w.InsertPicture(QStringLiteral("bild%1.png").arg(pic++), false, 4536, 0);
    }
}

void BM_BuildReport(benchmark::State& state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        writeFiles(dir.path());
        RichDocument doc;
        ReportSettings s;
        s.NoStammdaten = false;
        s.OptimizePageBreak = qEnvironmentVariableIsEmpty("NOOPT");
        ReportDocument w(&doc, Flavour::RichText, s);
        w.pictureFolder = dir.path();
        w.variantReportName = [](int) { return QStringLiteral("Neubau"); };
        state.ResumeTiming();
        if (state.range(1) == 2) {
            // as the report run writes its composition: in the writer's batch
            w.BeginBatch();
            build(w, int(state.range(0)));
            w.EndBatch();
        } else if (state.range(1)) {
            // as the report's section writers write: the document rebuilds its frames once
            QTextCursor block(doc.body());
            block.beginEditBlock();
            build(w, int(state.range(0)));
            block.endEditBlock();
        } else {
            build(w, int(state.range(0)));
        }
        state.PauseTiming();
        QImage device(794, 1123, QImage::Format_RGB32);
        state.counters["pages"] = double(wb::shell::richtext::Paginator(doc, &device).pageCount());
        state.ResumeTiming();
    }
    state.counters["sections"] = double(state.range(0));
}
// growth over sections (each a heading, 20 marked lines, 2 tables, every second one a picture),
// written in one edit block (second argument 1), in the writer's batch (2) or primitive by
// primitive (0, where every table makes the document rebuild its frame tree): the time per page
// should stay
BENCHMARK(BM_BuildReport)
    ->ArgsProduct({{10, 100, 200}, {1, 2, 0}})
    ->ArgNames({"sections", "block"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_SaveRtf(benchmark::State& state)
{
    QTemporaryDir dir;
    writeFiles(dir.path());
    RichDocument doc;
    ReportDocument w(&doc, Flavour::RichText);
    w.pictureFolder = dir.path();
    build(w);
    QString error;
    for (auto _ : state) {
        if (!wb::shell::richtext::RtfWriter::writeFile(doc, dir.path() + QStringLiteral("/bericht.rtf"), &error))
            state.SkipWithError(error.toUtf8().constData());
    }
    state.counters["MB"] = double(QFileInfo(dir.path() + QStringLiteral("/bericht.rtf")).size()) / 1e6;
}
BENCHMARK(BM_SaveRtf)->Unit(benchmark::kMillisecond)->Iterations(5);

class NullProgress : public IOutputProgress {
public:
    int events = 0;
    void SetLabel(int, const QString&) override {}
    void SetPosition(int) override {}
    void ProcessEvents() override { ++events; }
};

void BM_StepProgress(benchmark::State& state)
{
    NullProgress progress;
    for (auto _ : state) {
        TfrmAusgabe f(0, nullptr, {}, {}, 0, 0, {}, &progress);
        for (int i = 0; i < 10000; ++i)
            f.StepProgress(1);
        benchmark::DoNotOptimize(f.ProgressPosition());
    }
}
BENCHMARK(BM_StepProgress)->Unit(benchmark::kMillisecond);

} // namespace
