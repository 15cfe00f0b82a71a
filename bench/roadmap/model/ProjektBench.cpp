// Project file work for a project of 5 measure packages x 7 components and 12 photos of about
// 200 KB each: reading and writing through ProjektXml (in memory, no preparation), and the
// preparation after loading on its own; and the refusal of a project whose element carries an
// attribute bomb (10 000, 50 000 and 200 000 attributes).
#include "roadmap/model/Fixture.h" // tests/roadmap/model: the full project fixture
#include "roadmap/model/ProjektFile.h"
#include "roadmap/model/ProjektXml.h"
#include "support/XmlBombs.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

#include <memory>

using namespace iSFP;

namespace {

// A noisy photo whose JPEG file is at least 200 KB.
QByteArray photoBase64()
{
    QRandomGenerator rng(42);
    for (int w = 400;; w += 100) {
        QImage img(w, w * 3 / 4, QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                img.setPixel(x, y, rng.generate() | 0xff000000u);
        QByteArray jpeg;
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "JPG", 90);
        if (jpeg.size() >= 200 * 1024)
            return jpeg.toBase64();
    }
}

struct Work {
    QByteArray document;
    Work()
    {
        const QByteArray photo = photoBase64();
        std::unique_ptr<TiSFPProjekt> p(wbtest::makeFullProject(wbtest::jpegBase64(320, 240), 5, 7));
        TSfpFotosGrafiken* f = p->fotos();
        TSFPImage* photos[] = {f->titel(), f->fotoHeute1(), f->fotoHeute2(), f->fotoHeute3(),
                               f->fotoHeute4(), f->fotoHeute5(), f->gebaeudefoto_zustand(),
                               f->gebaeudefoto_fahrplan(), f->ansichten1(), f->ansichten2(),
                               f->ansichten3(), f->ansichten4()};
        for (TSFPImage* img : photos) {
            img->setstream(new QByteArray(photo));
            img->setvisibleArea(QRect());
        }
        document = wbtest::writeToBytes(p.get());
    }
};

const Work& work()
{
    static const Work w;
    return w;
}

void BM_ProjektXmlRead(benchmark::State& state)
{
    const QByteArray& doc = work().document;
    for (auto _ : state) {
        std::unique_ptr<TiSFPProjekt> p(wbtest::readFromBytes(doc));
        benchmark::DoNotOptimize(p.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * doc.size());
    state.counters["doc_bytes"] = double(doc.size());
}

void BM_ProjektXmlWrite(benchmark::State& state)
{
    std::unique_ptr<TiSFPProjekt> p(wbtest::readFromBytes(work().document));
    for (auto _ : state) {
        QByteArray out = wbtest::writeToBytes(p.get());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * work().document.size());
}

void BM_PrepareProjekt(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TiSFPProjekt> p(wbtest::readFromBytes(work().document));
        linkProjectReferences(p.get());
        state.ResumeTiming();
        prepareProjekt(p.get());
        state.PauseTiming();
        p.reset();
        state.ResumeTiming();
    }
}

void BM_ProjektXmlRefusesAttributeBomb(benchmark::State& state)
{
    const QByteArray doc = "<iSFP-Projekt>\n<Objekt" + wbtest::manyAttributes(int(state.range(0))) + "/></iSFP-Projekt>";
    for (auto _ : state) {
        QByteArray bytes = doc;
        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        ProjektXml xml;
        QString error;
        std::unique_ptr<TiSFPProjekt> p(xml.readDocument(&in, &error));
        if (p || !error.endsWith(QStringLiteral("hat mehr als 256 Attribute.")))
            state.SkipWithError("not refused for its attributes");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * doc.size());
}

} // namespace

BENCHMARK(BM_ProjektXmlRefusesAttributeBomb)->Arg(10000)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjektXmlRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjektXmlWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrepareProjekt)->Unit(benchmark::kMillisecond);

