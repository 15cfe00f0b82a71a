// XML bounds: the climate update refused for an attribute bomb (10 000, 50 000 and 200 000
// attributes on its root), the look over the document alone, and the worst file the readers take
// at the climate update's 32 MB cap (256 attributes on every element) parsed after the look.
#include "shell/base/Exceptions.h"
#include "shell/base/XmlLimits.h"
#include "shell/core/KlimaUpdate.h"

#include <QXmlStreamReader>
#include <benchmark/benchmark.h>

namespace {

QByteArray attributes(int n)
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b += " a" + QByteArray::number(i) + "='1'";
    return b;
}

QByteArray klimaBomb(int n) { return "<K" + attributes(n) + "><R><a>1</a><b>2016-01-01</b><c/><d>1</d></R></K>"; }

void BM_KlimaRefusesAttributeBomb(benchmark::State& state)
{
    const QByteArray xml = klimaBomb(int(state.range(0)));
    for (auto _ : state) {
        try {
            wb::shell::parseKlimaXml(xml);
            state.SkipWithError("accepted");
        } catch (const wb::EWarmbauException&) {
        }
    }
    state.SetBytesProcessed(state.iterations() * xml.size());
}
BENCHMARK(BM_KlimaRefusesAttributeBomb)->Arg(10000)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond);

// The widest elements taken, filling the given number of MB.
QByteArray widest(qsizetype mb)
{
    const QByteArray e = "<e" + attributes(wb::kMaxXmlAttributes) + "/>";
    QByteArray b = "<r>";
    b.reserve(mb * 1024 * 1024 + e.size());
    while (b.size() < mb * 1024 * 1024)
        b += e;
    return b + "</r>";
}

void BM_LookAndParseWidestElements(benchmark::State& state)
{
    const QByteArray xml = widest(state.range(0));
    for (auto _ : state) {
        QXmlStreamReader x(xml);
        if (!wb::checkXmlBounds(x, xml))
            state.SkipWithError("refused");
        qint64 n = 0;
        while (!x.atEnd())
            n += x.readNext() == QXmlStreamReader::StartElement ? x.attributes().size() : 0;
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(state.iterations() * xml.size());
}
BENCHMARK(BM_LookAndParseWidestElements)->Arg(2)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);

void BM_LookAlone(benchmark::State& state)
{
    const QByteArray xml = widest(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(wb::xmlBoundsError(xml));
    state.SetBytesProcessed(state.iterations() * xml.size());
}
BENCHMARK(BM_LookAlone)->Arg(2)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);

} // namespace
