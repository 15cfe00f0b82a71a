// Container coder against zlib (level 6) on 8 MB of table-stream text and 8 MB of random bytes.
// Throughput is in MB of uncoded data; "coded" is the compressed size in bytes.
// BM_PakDecodeAgainstInflate gives the decoders' speed ratio from one run.
#include "shell/pak/PakCoder.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <QByteArray>

#include <chrono>
#include <random>
#include <vector>
#include <stdexcept>

namespace {

constexpr qsizetype kSize = 8 * 1024 * 1024;

const char* const names[] = {"Außenwand Mauerwerk", "Innenwand leicht", "Steildach gedämmt", "Fenster 2-fach",
                              "Bodenplatte", "Decke gegen Keller", "Flachdach", "Haustür"};
const char* const materials[] = {"Kalksandstein 1800", "Mineralwolle 035", "Gipsputz", "Stahlbeton",
                                  "Holzfaser 040", "Polystyrol EPS 032", "Kalkzementputz"};

// Shaped like the CSV table streams of a project: a header line, then records copied from a
// catalogue (quoted texts, GUIDs, decimal commas, True/False) with their own IDs and quantities.
const QByteArray& textInput()
{
    static const QByteArray text = [] {
        std::mt19937 gen(42);
        struct Record {
            QByteArray fixed;
        };
        std::vector<Record> catalogue;
        for (int i = 0; i < 60; ++i) {
            QByteArray guid;
            for (int k = 0; k < 4; ++k)
                guid += QByteArray::number(gen(), 16).rightJustified(8, '0').toUpper();
            guid = "{" + guid.mid(0, 8) + "-" + guid.mid(8, 4) + "-" + guid.mid(12, 4) + "-" + guid.mid(16, 4) + "-"
                   + guid.mid(20, 12) + "}";
            catalogue.push_back({"\"" + guid + "\";\"" + names[gen() % 8] + "\";\"" + materials[gen() % 7] + "\";0,"
                                 + QByteArray::number(gen() % 900 + 30) + ";" + QByteArray::number(gen() % 2000 + 20)
                                 + ";" + ((gen() % 3) ? "False" : "True") + ";"});
        }
        QByteArray b = "\"ID\";\"GUID\";\"Name\";\"Material\";\"Lambda\";\"Rho\";\"Fix\";\"Dicke\";\"Flaeche\";"
                       "\"Ausrichtung\";\"Bemerkung\";\"Update\"\r\n";
        for (int id = 1; b.size() < kSize; ++id) {
            b += QByteArray::number(id) + ";" + catalogue[gen() % catalogue.size()].fixed
                 + QByteArray::number(gen() % 50) + "," + QByteArray::number(gen() % 10) + ";"
                 + QByteArray::number(gen() % 300) + "," + QByteArray::number(gen() % 100).rightJustified(2, '0') + ";"
                 + QByteArray::number(gen() % 9 + 1) + ";\"\";" + ((gen() % 5) ? "0" : "1") + "\r\n";
        }
        b.truncate(kSize);
        return b;
    }();
    return text;
}

const QByteArray& randomInput()
{
    static const QByteArray bytes = [] {
        std::mt19937 gen(7);
        QByteArray b(kSize, Qt::Uninitialized);
        for (auto& c : b)
            c = char(gen());
        return b;
    }();
    return bytes;
}

const QByteArray& input(int which)
{
    return which == 0 ? textInput() : randomInput();
}

QByteArray deflate6(const QByteArray& in)
{
    uLongf n = compressBound(uLong(in.size()));
    QByteArray out(qsizetype(n), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(in.constData()),
                  uLong(in.size()), 6)
        != Z_OK)
        throw std::runtime_error("deflate failed");
    out.truncate(qsizetype(n));
    return out;
}

QByteArray inflateAll(const QByteArray& coded, qsizetype size)
{
    QByteArray out(size, Qt::Uninitialized);
    uLongf n = uLongf(size);
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(coded.constData()),
                   uLong(coded.size()))
        != Z_OK)
        throw std::runtime_error("inflate failed");
    return out;
}

void label(benchmark::State& state, qsizetype coded)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * kSize);
    state.counters["coded"] = double(coded);
    state.SetLabel(state.range(0) == 0 ? "8 MB text" : "8 MB random");
}

void BM_PakEncode(benchmark::State& state)
{
    const QByteArray& in = input(int(state.range(0)));
    qsizetype coded = 0;
    for (auto _ : state) {
        const QByteArray out = wb::shell::PakCompress(in);
        coded = out.size();
        benchmark::DoNotOptimize(out.constData());
    }
    label(state, coded);
}

void BM_PakDecode(benchmark::State& state)
{
    const QByteArray& in = input(int(state.range(0)));
    const QByteArray coded = wb::shell::PakCompress(in);
    for (auto _ : state) {
        const QByteArray out = wb::shell::PakDecompress(coded);
        benchmark::DoNotOptimize(out.constData());
    }
    if (wb::shell::PakDecompress(coded) != in)
        state.SkipWithError("round trip differs");
    label(state, coded.size());
}

void BM_ZlibDeflate6(benchmark::State& state)
{
    const QByteArray& in = input(int(state.range(0)));
    qsizetype coded = 0;
    for (auto _ : state) {
        const QByteArray out = deflate6(in);
        coded = out.size();
        benchmark::DoNotOptimize(out.constData());
    }
    label(state, coded);
}

void BM_ZlibInflate(benchmark::State& state)
{
    const QByteArray& in = input(int(state.range(0)));
    const QByteArray coded = deflate6(in);
    for (auto _ : state) {
        const QByteArray out = inflateAll(coded, in.size());
        benchmark::DoNotOptimize(out.constData());
    }
    label(state, coded.size());
}

// Both decoders in turn on the same input within each iteration, so a busy machine slows both
// alike; "speed" is the stream decoder's speed as a share of zlib's (inflate time / decode time).
void BM_PakDecodeAgainstInflate(benchmark::State& state)
{
    const QByteArray& in = input(int(state.range(0)));
    const QByteArray pak = wb::shell::PakCompress(in);
    const QByteArray zlib = deflate6(in);
    using Clock = std::chrono::steady_clock;
    Clock::duration pakTime{}, zlibTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const QByteArray a = wb::shell::PakDecompress(pak);
        const auto t1 = Clock::now();
        const QByteArray b = inflateAll(zlib, in.size());
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(a.constData());
        benchmark::DoNotOptimize(b.constData());
        pakTime += t1 - t0;
        zlibTime += t2 - t1;
    }
    if (wb::shell::PakDecompress(pak) != in)
        state.SkipWithError("round trip differs");
    state.SetBytesProcessed(int64_t(state.iterations()) * kSize * 2);
    state.counters["speed"] = pakTime.count() ? double(zlibTime.count()) / double(pakTime.count()) : 0.0;
    state.SetLabel(state.range(0) == 0 ? "8 MB text, each way" : "8 MB random, each way");
}

// range(0): 0 = text, 1 = random
BENCHMARK(BM_PakEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibDeflate6)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PakDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibInflate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PakDecodeAgainstInflate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
