#include "report/pictures/PngWriter.h"

#include <QByteArray>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>
#include <zlib.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#include <immintrin.h>
#include <tmmintrin.h>
#endif

namespace wb::report {

namespace {

bool chunk(QIODevice& out, const char type[4], const QByteArray& data)
{
    uchar head[8];
    qToBigEndian<quint32>(quint32(data.size()), head);
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size()));
    uchar tail[4];
    qToBigEndian<quint32>(quint32(crc), tail);
    return out.write(reinterpret_cast<const char*>(head), 8) == 8 && out.write(data) == data.size()
           && out.write(reinterpret_cast<const char*>(tail), 4) == 4;
}

// ---- deflate with pixel runs
// The only matches looked for are runs of pixels equal to the pixel on their left or to the ones
// above them. That finds the flat areas and repeated rows of a drawn page in one pass without
// zlib's hash search (level 1 took 30 to 40 ms for a 300-dpi page); the rest goes out as literals
// under Huffman codes made for each block.

struct Code {
    uint16_t sym = 0;
    uint8_t extraBits = 0;
    uint16_t base = 0;
};

const std::array<Code, 259>& lengthCodes()
{
    static const std::array<Code, 259> table = [] {
        static const uint16_t base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                          31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static const uint8_t extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        std::array<Code, 259> t{};
        for (int c = 0; c < 28; ++c)
            for (int len = base[c]; len < base[c] + (1 << extra[c]); ++len)
                t[std::size_t(len)] = {uint16_t(257 + c), extra[c], base[c]};
        t[258] = {285, 0, 258};
        return t;
    }();
    return table;
}

Code distanceCode(uint32_t dist)
{
    static const uint16_t base[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                      193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    // from 5 on, two codes per power of two: the top bit's place and the bit below it
    int c = int(dist) - 1;
    if (dist > 4) {
        const int top = 31 - __builtin_clz(dist - 1);
        c = 2 * top + int(((dist - 1) >> (top - 1)) & 1);
    }
    return {uint16_t(c), uint8_t(c < 4 ? 0 : c / 2 - 1), base[c]};
}

// Huffman code lengths of at most maxBits; the frequencies are halved until the tree fits
void codeLengths(const uint32_t* freq, int n, int maxBits, uint8_t* len)
{
    std::vector<uint32_t> f(freq, freq + n);
    std::vector<int> syms;
    for (;;) {
        std::fill(len, len + n, uint8_t(0));
        syms.clear();
        for (int i = 0; i < n; ++i)
            if (f[std::size_t(i)])
                syms.push_back(i);
        const int m = int(syms.size());
        if (m == 1)
            len[syms[0]] = 1;
        if (m <= 1)
            return;
        std::sort(syms.begin(), syms.end(), [&](int a, int b) { return f[std::size_t(a)] < f[std::size_t(b)] || (f[std::size_t(a)] == f[std::size_t(b)] && a < b); });
        // two queues: the sorted leaves and the inner nodes in the order they are made
        std::vector<uint64_t> weight(std::size_t(2 * m));
        std::vector<int> parent(std::size_t(2 * m), -1), depth(std::size_t(2 * m), 0);
        for (int i = 0; i < m; ++i)
            weight[std::size_t(i)] = f[std::size_t(syms[std::size_t(i)])];
        int leaf = 0, inner = m, next = m;
        const auto lightest = [&] { return leaf < m && (inner >= next || weight[std::size_t(leaf)] <= weight[std::size_t(inner)]) ? leaf++ : inner++; };
        for (; next < 2 * m - 1; ++next) {
            const int a = lightest(), b = lightest();
            weight[std::size_t(next)] = weight[std::size_t(a)] + weight[std::size_t(b)];
            parent[std::size_t(a)] = parent[std::size_t(b)] = next;
        }
        int deepest = 0;
        for (int i = 2 * m - 3; i >= 0; --i)
            deepest = std::max(deepest, depth[std::size_t(i)] = depth[std::size_t(parent[std::size_t(i)])] + 1);
        if (deepest <= maxBits) {
            for (int i = 0; i < m; ++i)
                len[syms[std::size_t(i)]] = uint8_t(depth[std::size_t(i)]);
            return;
        }
        for (uint32_t& x : f)
            x = x ? (x + 1) / 2 : 0;
    }
}

// canonical codes, bit-reversed for deflate's least-significant-first order
void canonicalCodes(const uint8_t* len, int n, uint16_t* code)
{
    int count[16] = {}, next[16] = {};
    for (int i = 0; i < n; ++i)
        ++count[len[i]];
    count[0] = 0;
    for (int bits = 1, c = 0; bits < 16; ++bits)
        next[bits] = c = (c + count[bits - 1]) << 1;
    for (int i = 0; i < n; ++i) {
        if (!len[i])
            continue;
        uint32_t v = uint32_t(next[len[i]]++), r = 0;
        for (int k = 0; k < len[i]; ++k, v >>= 1)
            r = (r << 1) | (v & 1);
        code[i] = uint16_t(r);
    }
}

class BitWriter {
public:
    explicit BitWriter(QByteArray& out) : m_out(out) {}
    // room for at least the given number of further bytes
    void reserve(qsizetype bytes)
    {
        if (m_out.size() - m_pos < bytes)
            m_out.resize(std::max(m_pos + bytes, m_out.size() * 2));
    }
    void put(uint32_t value, int bits)
    {
        m_acc |= uint64_t(value) << m_bits;
        m_bits += bits;
        if (m_bits >= 32) {
            const uint32_t word = qToLittleEndian(uint32_t(m_acc));
            std::memcpy(m_out.data() + m_pos, &word, 4);
            m_pos += 4;
            m_acc >>= 32;
            m_bits -= 32;
        }
    }
    void putByte(uchar b) { m_out[m_pos++] = char(b); }

    // The write position and pending bits as plain values, for a loop that keeps them in
    // registers (stores through the buffer would make the compiler reload members); the room
    // must have been reserved.
    struct Cursor {
        uchar* at;
        uint64_t acc;
        int bits;
        void put(uint32_t value, int n)
        {
            acc |= uint64_t(value) << bits;
            bits += n;
            if (bits >= 32) {
                const uint32_t word = qToLittleEndian(uint32_t(acc));
                std::memcpy(at, &word, 4);
                at += 4;
                acc >>= 32;
                bits -= 32;
            }
        }
    };
    Cursor cursor() { return {reinterpret_cast<uchar*>(m_out.data()) + m_pos, m_acc, m_bits}; }
    void restore(const Cursor& c)
    {
        m_pos = c.at - reinterpret_cast<uchar*>(m_out.data());
        m_acc = c.acc;
        m_bits = c.bits;
    }
    // pads to a whole byte and cuts the buffer to what was written
    void finish()
    {
        for (; m_bits > 0; m_bits -= 8, m_acc >>= 8)
            m_out[m_pos++] = char(m_acc & 0xff);
        m_bits = 0;
        m_out.resize(m_pos);
    }

private:
    QByteArray& m_out;
    qsizetype m_pos = 0;
    uint64_t m_acc = 0;
    int m_bits = 0;
};

#if defined(__SSE2__)
bool hasAvx2()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}

// The bytes of p taken 32 a step into the Adler sums a and b (reduced after each stretch); leaves
// fewer than 32 bytes.
__attribute__((target("avx2"))) void adler32Avx2(uint64_t& a, uint64_t& b, const uchar*& p, std::size_t& n)
{
    constexpr uint32_t kMod = 65521;
    constexpr std::size_t kMax = 5536; // whole steps within zlib's NMAX
    const __m256i zero = _mm256_setzero_si256();
    const __m256i weights = _mm256_setr_epi8(32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14,
                                             13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1);
    const __m256i ones = _mm256_set1_epi16(1);
    while (n >= 32) {
        const std::size_t blocks = std::min(n, kMax) / 32;
        n -= blocks * 32;
        __m256i earlier = zero, sum = zero, weighted = zero;
        for (std::size_t i = 0; i < blocks; ++i, p += 32) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
            earlier = _mm256_add_epi32(earlier, sum);
            sum = _mm256_add_epi32(sum, _mm256_sad_epu8(v, zero));
            weighted = _mm256_add_epi32(weighted, _mm256_madd_epi16(_mm256_maddubs_epi16(v, weights), ones));
        }
        alignas(32) uint32_t e[8], s[8], w[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(e), earlier);
        _mm256_store_si256(reinterpret_cast<__m256i*>(s), sum);
        _mm256_store_si256(reinterpret_cast<__m256i*>(w), weighted);
        b += 32 * blocks * a + 32 * (uint64_t(e[0]) + e[2] + e[4] + e[6])
             + (uint64_t(w[0]) + w[1] + w[2] + w[3] + w[4] + w[5] + w[6] + w[7]);
        a += uint64_t(s[0]) + s[2] + s[4] + s[6];
        a %= kMod;
        b %= kMod;
    }
}
#endif

// Adler-32 of the zlib stream, 32 bytes a step with AVX2, else sixteen where SSE2 is there (zlib's
// own took a fifth of the time of a page)
uint32_t adler32Of(uint32_t adler, const uchar* p, std::size_t n)
{
    constexpr uint32_t kMod = 65521;
    constexpr std::size_t kMax = 5552; // bytes before the sums must be reduced (zlib's NMAX)
    uint64_t a = adler & 0xffff, b = adler >> 16;
#if defined(__SSE2__)
    if (hasAvx2())
        adler32Avx2(a, b, p, n);
    const __m128i zero = _mm_setzero_si128();
    const __m128i weightsLo = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i weightsHi = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    while (n >= 16) {
        const std::size_t blocks = std::min(n, kMax) / 16;
        n -= blocks * 16;
        // per block: the sum of the earlier blocks' sums, the bytes' sum, the weighted sum
        __m128i earlier = zero, sum = zero, weighted = zero;
        for (std::size_t i = 0; i < blocks; ++i, p += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            earlier = _mm_add_epi32(earlier, sum);
            sum = _mm_add_epi32(sum, _mm_sad_epu8(v, zero));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(v, zero), weightsLo));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(v, zero), weightsHi));
        }
        alignas(16) uint32_t e[4], s[4], w[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(e), earlier);
        _mm_store_si128(reinterpret_cast<__m128i*>(s), sum);
        _mm_store_si128(reinterpret_cast<__m128i*>(w), weighted);
        b += 16 * blocks * a + 16 * (uint64_t(e[0]) + e[2]) + (uint64_t(w[0]) + w[1] + w[2] + w[3]);
        a += uint64_t(s[0]) + s[2];
        a %= kMod;
        b %= kMod;
    }
#endif
    while (n > 0) {
        const std::size_t part = std::min(n, kMax);
        n -= part;
        for (const uchar* end = p + part; p != end; ++p) {
            a += *p;
            b += a;
        }
        a %= kMod;
        b %= kMod;
    }
    return uint32_t(b << 16 | a);
}

// ---- row scanning, eight pixels a step with AVX2, else four where SSE2 is there

#if defined(__SSE2__)
__attribute__((target("avx2"))) int runOfValueAvx2(const uint32_t* p, int n, uint32_t v)
{
    const __m256i want = _mm256_set1_epi32(int(v));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
        const int same = _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(x, want)));
        if (same != 0xff)
            return i + __builtin_ctz(~same);
    }
    return i;
}

__attribute__((target("avx2"))) int runOfEqualAvx2(const uint32_t* a, const uint32_t* b, int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
        const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
        const int same = _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(x, y)));
        if (same != 0xff)
            return i + __builtin_ctz(~same);
    }
    return i;
}
#endif

// how many of the n pixels from p equal v
int runOfValue(const uint32_t* p, int n, uint32_t v)
{
    int i = 0;
#if defined(__SSE2__)
    if (hasAvx2()) {
        i = runOfValueAvx2(p, n, v);
        if (i < (n & ~7)) // stopped at a pixel that differs
            return i;
    }
    const __m128i want = _mm_set1_epi32(int(v));
    for (; i + 4 <= n; i += 4) {
        const int same = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), want)));
        if (same != 0xf)
            return i + __builtin_ctz(~same);
    }
#endif
    while (i < n && p[i] == v)
        ++i;
    return i;
}

// how many of the n pixels from a equal those from b
int runOfEqual(const uint32_t* a, const uint32_t* b, int n)
{
    int i = 0;
#if defined(__SSE2__)
    if (hasAvx2()) {
        i = runOfEqualAvx2(a, b, n);
        if (i < (n & ~7))
            return i;
    }
    for (; i + 4 <= n; i += 4) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const int same = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(x, y)));
        if (same != 0xf)
            return i + __builtin_ctz(~same);
    }
#endif
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

// A row of 32-bit RGB as deflated (R, G, B per pixel; px has room for 16 bytes more) and as one
// word per pixel without the alpha byte.
#if defined(__SSE2__)
__attribute__((target("ssse3"))) void splitRowSsse3(const QRgb* in, int w, uchar* px, uint32_t* pix)
{
    // QRgb in memory: B, G, R, A
    const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    const __m128i rgb = _mm_set1_epi32(0xffffff);
    int x = 0;
    for (; x + 4 <= w; x += 4, px += 12) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pix + x), _mm_and_si128(v, rgb));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(px), _mm_shuffle_epi8(v, order));
    }
    for (; x < w; ++x, px += 3) {
        pix[x] = in[x] & 0xffffffu;
        px[0] = uchar(qRed(in[x]));
        px[1] = uchar(qGreen(in[x]));
        px[2] = uchar(qBlue(in[x]));
    }
}
#endif

void splitRow(const QRgb* in, int w, uchar* px, uint32_t* pix)
{
#if defined(__SSE2__)
    static const bool ssse3 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("ssse3") != 0;
    }();
    if (ssse3)
        return splitRowSsse3(in, w, px, pix);
#endif
    for (int x = 0; x < w; ++x, px += 3) {
        pix[x] = in[x] & 0xffffffu;
        px[0] = uchar(qRed(in[x]));
        px[1] = uchar(qGreen(in[x]));
        px[2] = uchar(qBlue(in[x]));
    }
}

struct Token {
    uint16_t sym;   // literal byte, or length symbol 257..285
    uint16_t extra; // length minus its symbol's base
    uint16_t dist;  // 0 for a literal
};

// distFreq: the distance codes' counts of the tokens, taken as they were made
void writeBlock(BitWriter& out, const Token* tokens, std::size_t count, bool last, uint32_t (&distFreq)[30])
{
    const Token* const end = tokens + count;
    // four tallies taken in turn, so that a run of one symbol does not wait on its own count
    uint32_t litFreq[286] = {};
    uint32_t lanes[4][286] = {};
    std::size_t k = 0;
    for (; k + 4 <= count; k += 4)
        for (int lane = 0; lane < 4; ++lane)
            ++lanes[lane][tokens[k + std::size_t(lane)].sym];
    for (; k < count; ++k)
        ++lanes[0][tokens[k].sym];
    for (int i = 0; i < 286; ++i)
        litFreq[i] = lanes[0][i] + lanes[1][i] + lanes[2][i] + lanes[3][i];
    litFreq[256] = 1;
    litFreq[0] = std::max(litFreq[0], 1u); // with the end mark, at least two codes
    // two distance codes at least, so that every code is a complete one
    for (int i = 0, used = int(std::count_if(distFreq, distFreq + 30, [](uint32_t x) { return x > 0; })); used < 2; ++i)
        if (!distFreq[i]) {
            distFreq[i] = 1;
            ++used;
        }
    uint8_t litLen[286], distLen[30];
    codeLengths(litFreq, 286, 15, litLen);
    codeLengths(distFreq, 30, 15, distLen);
    int nLit = 286, nDist = 30;
    while (!litLen[nLit - 1])
        --nLit;
    while (!distLen[nDist - 1])
        --nDist;
    uint32_t lenFreq[19] = {};
    for (int i = 0; i < nLit; ++i)
        ++lenFreq[litLen[i]];
    for (int i = 0; i < nDist; ++i)
        ++lenFreq[distLen[i]];
    for (int i = 0, used = int(std::count_if(lenFreq, lenFreq + 19, [](uint32_t x) { return x > 0; })); used < 2; ++i)
        if (!lenFreq[i]) {
            lenFreq[i] = 1;
            ++used;
        }
    uint8_t lenLen[19];
    codeLengths(lenFreq, 19, 7, lenLen);
    uint16_t litCode[286] = {}, distCode[30] = {}, lenCode[19] = {};
    canonicalCodes(litLen, 286, litCode);
    canonicalCodes(distLen, 30, distCode);
    canonicalCodes(lenLen, 19, lenCode);
    static const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    int nLen = 19;
    while (nLen > 4 && !lenLen[order[nLen - 1]])
        --nLen;

    out.reserve(400 + qsizetype(count) * 6);
    out.put(last ? 1 : 0, 1);
    out.put(2, 2); // dynamic Huffman codes
    out.put(uint32_t(nLit - 257), 5);
    out.put(uint32_t(nDist - 1), 5);
    out.put(uint32_t(nLen - 4), 4);
    for (int i = 0; i < nLen; ++i)
        out.put(lenLen[order[i]], 3);
    for (int i = 0; i < nLit; ++i)
        out.put(lenCode[litLen[i]], lenLen[litLen[i]]);
    for (int i = 0; i < nDist; ++i)
        out.put(lenCode[distLen[i]], lenLen[distLen[i]]);
    BitWriter::Cursor bits = out.cursor();
    for (const Token* p = tokens; p != end; ++p) {
        const Token& t = *p;
        bits.put(litCode[t.sym], litLen[t.sym]);
        if (!t.dist)
            continue;
        if (const int extra = t.sym >= 265 && t.sym < 285 ? (t.sym - 261) / 4 : 0) // 265..268 one bit, 269..272 two ...
            bits.put(t.extra, extra);
        const Code d = distanceCode(t.dist);
        bits.put(distCode[d.sym], distLen[d.sym]);
        if (d.extraBits)
            bits.put(t.dist - d.base, d.extraBits);
    }
    bits.put(litCode[256], litLen[256]);
    out.restore(bits);
}

// the zlib stream of the picture's rows, each with filter byte 0
void deflateRows(const QImage& img, QByteArray& z)
{
    const bool rgb32 = img.format() == QImage::Format_RGB32;
    const int w = img.width(), h = img.height();
    const qsizetype stride = qsizetype(w) * 3 + 1;
    const bool above = stride <= 32768; // deflate reaches back 32 KB
    const auto& lengths = lengthCodes();
    BitWriter out(z);
    out.reserve(2);
    out.putByte(0x78);
    out.putByte(0x01);
    uint32_t adler = 1;
    std::vector<uchar> cur(std::size_t(stride) + 16, 0); // the row as deflated: filter byte 0, then R, G, B
    // a block ends at the first row end after kBlock tokens; a row makes at most 3 w + 1
    constexpr std::size_t kBlock = 1u << 16;
    std::vector<Token> tokenStore(kBlock + std::size_t(stride) + 8);
    Token* const tokens = tokenStore.data();
    std::size_t count = 0;
    uint32_t distFreq[30] = {};
    const auto match = [&](qsizetype len, uint16_t dist) {
        uint32_t& tally = distFreq[distanceCode(dist).sym];
        while (len > 0) {
            qsizetype part = std::min<qsizetype>(len, 258);
            if (len - part > 0 && len - part < 3)
                part -= 3;
            const Code& c = lengths[std::size_t(part)];
            tokens[count++] = {c.sym, uint16_t(part - c.base), dist};
            ++tally;
            len -= part;
        }
    };
    // each row also as one word per pixel, for comparing pixels
    std::vector<uint32_t> pix(static_cast<std::size_t>(w), 0), pixAbove(static_cast<std::size_t>(w), 0);
    for (int y = 0; y < h; ++y) {
        uchar* px = cur.data() + 1;
        if (rgb32) {
            splitRow(reinterpret_cast<const QRgb*>(img.constScanLine(y)), w, px, pix.data());
        } else {
            std::memcpy(px, img.constScanLine(y), std::size_t(stride - 1));
            for (int x = 0; x < w; ++x, px += 3)
                pix[std::size_t(x)] = uint32_t(px[0]) << 16 | uint32_t(px[1]) << 8 | px[2];
        }
        adler = adler32Of(adler, cur.data(), std::size_t(stride));
        tokens[count++] = {0, 0, 0};
        const uint32_t* c = pix.data();
        const uint32_t* u = pixAbove.data();
        const bool hasAbove = y > 0 && above;
        for (int x = 0; x < w;) {
            const int runUp = hasAbove ? runOfEqual(c + x, u + x, w - x) : 0;
            const int runLeft = x > 0 ? runOfValue(c + x, w - x, c[x - 1]) : 0;
            // a left run needs no distance bits: it wins a tie, and a row that starts a flat run
            // begins with a literal rather than copying the whole row from above
            const bool upFirst = runUp >= 2 && runUp > runLeft && !(x == 0 && w > 1 && c[1] == c[0]);
            if (upFirst) {
                match(qsizetype(runUp) * 3, uint16_t(stride));
                x += runUp;
            } else if (runLeft >= 1) {
                match(qsizetype(runLeft) * 3, 3);
                x += runLeft;
            } else {
                const uint32_t p = c[x];
                tokens[count++] = {uint16_t(p >> 16), 0, 0};
                tokens[count++] = {uint16_t((p >> 8) & 0xff), 0, 0};
                tokens[count++] = {uint16_t(p & 0xff), 0, 0};
                ++x;
            }
        }
        pix.swap(pixAbove);
        if (count >= kBlock || y + 1 == h) {
            writeBlock(out, tokens, count, y + 1 == h, distFreq);
            count = 0;
            std::fill(std::begin(distFreq), std::end(distFreq), 0u);
        }
    }
    out.reserve(8);
    out.finish();
    uchar tail[4];
    qToBigEndian<quint32>(quint32(adler), tail);
    z.append(reinterpret_cast<const char*>(tail), 4);
}

} // namespace

bool WritePlainPng(const QImage& source, QIODevice& out)
{
    // 32-bit RGB (what the pictures are drawn in) is converted row by row, not as a second picture
    const bool rgb32 = source.format() == QImage::Format_RGB32;
    const QImage img = rgb32 || source.format() == QImage::Format_RGB888 ? source : source.convertToFormat(QImage::Format_RGB888);
    if (img.isNull())
        return false;
    QByteArray idat;
    deflateRows(img, idat);

    static const char signature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(quint32(img.width()), ihdr.data());
    qToBigEndian<quint32>(quint32(img.height()), ihdr.data() + 4);
    ihdr[8] = 8; // bit depth
    ihdr[9] = 2; // colour type RGB
    return out.write(signature, 8) == 8 && chunk(out, "IHDR", ihdr) && chunk(out, "IDAT", idat) && chunk(out, "IEND", {});
}

} // namespace wb::report
