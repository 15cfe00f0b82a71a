#include "shell/pak/PakCoder.h"

#include "shell/pak/PakMatchFinder.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace wb::shell {

namespace {

constexpr int NC = 510;         // literals 0-255, match lengths 3-256
constexpr int NT = 19;          // codes of the C code lengths
constexpr int NP = 14;          // bit lengths 0-13 of the position code
constexpr int CBIT = 9;
constexpr int TBIT = 5;
constexpr int PBIT = 4;
constexpr int kMaxMatch = 256;
constexpr int kThreshold = 3;
constexpr int kBlockBuffer = 16384;
constexpr int kBlockLimit = kBlockBuffer - 3 * 8; // a flag byte and 8 matches must still fit

const char* const kCorrupt = "Compressed file is corrupt";

[[noreturn]] void corrupt()
{
    throw ECorruptFile(QString::fromLatin1(kCorrupt));
}

int bitLength(unsigned v)
{
    return v ? 32 - __builtin_clz(v) : 0;
}

// ---------------------------------------------------------------------------------------------
// Encoder

class BitWriter {
public:
    explicit BitWriter(QByteArray& out) : m_out(out) {}

    void put(int n, std::uint32_t value)
    {
        m_acc = (m_acc << n) | (value & ((std::uint64_t(1) << n) - 1));
        m_bits += n;
        if (m_bits >= 32) {
            m_bits -= 32;
            const auto w = std::uint32_t(m_acc >> m_bits);
            std::uint8_t* b = m_buf + m_used;
            b[0] = std::uint8_t(w >> 24);
            b[1] = std::uint8_t(w >> 16);
            b[2] = std::uint8_t(w >> 8);
            b[3] = std::uint8_t(w);
            m_used += 4;
            if (m_used >= kChunk)
                flush();
        }
    }

    // Completes a started byte with zero bits; bits that do not fill a byte are dropped.
    void finish()
    {
        put(7, 0);
        while (m_bits >= 8) {
            m_bits -= 8;
            m_buf[m_used++] = std::uint8_t(m_acc >> m_bits);
        }
        flush();
    }

private:
    static constexpr int kChunk = 8192; // coded bytes are handed on 8192 at a time

    void flush()
    {
        m_out.append(reinterpret_cast<const char*>(m_buf), m_used);
        m_used = 0;
    }

    QByteArray& m_out;
    std::uint64_t m_acc = 0;
    int m_bits = 0;
    int m_used = 0;
    std::uint8_t m_buf[kChunk + 8];
};

// Huffman construction with the heap order and length limit of the format.
class TreeMaker {
public:
    // Fills len[0..n) and code[0..n); returns the root (a symbol when fewer than two occur).
    int make(int n, const std::uint32_t* freqIn, std::uint8_t* len, std::uint16_t* code)
    {
        m_n = n;
        int heapSize = 0;
        m_heap[1] = 0;
        for (int i = 0; i < n; ++i) {
            len[i] = 0;
            m_freq[i] = freqIn[i];
            if (freqIn[i])
                m_heap[++heapSize] = i;
        }
        if (heapSize < 2) {
            code[m_heap[1]] = 0;
            return m_heap[1];
        }
        m_heapSize = heapSize;
        for (int i = m_heapSize / 2; i >= 1; --i)
            downHeap(i);
        int sorted = 0;
        int avail = n;
        int k = 0;
        do {
            const int i = m_heap[1];
            if (i < n)
                m_sorted[sorted++] = i;
            m_heap[1] = m_heap[m_heapSize--];
            downHeap(1);
            const int j = m_heap[1];
            if (j < n)
                m_sorted[sorted++] = j;
            k = avail++;
            m_freq[k] = m_freq[i] + m_freq[j];
            m_heap[1] = k;
            downHeap(1);
            m_left[k] = i;
            m_right[k] = j;
        } while (m_heapSize > 1);
        makeLengths(k, len);
        makeCode(n, len, code);
        return k;
    }

private:
    void downHeap(int i)
    {
        const int k = m_heap[i];
        int j;
        while ((j = 2 * i) <= m_heapSize) {
            if (j < m_heapSize && m_freq[m_heap[j]] > m_freq[m_heap[j + 1]])
                ++j;
            if (m_freq[k] <= m_freq[m_heap[j]])
                break;
            m_heap[i] = m_heap[j];
            i = j;
        }
        m_heap[i] = k;
    }

    void makeLengths(int root, std::uint8_t* len)
    {
        std::array<std::uint32_t, 17> count{};
        // depth-first walk; depths of 16 and more count as 16
        std::array<std::pair<int, int>, 2 * NC> stack;
        int top = 0;
        stack[top++] = {root, 0};
        while (top) {
            const auto [node, depth] = stack[--top];
            if (node < m_n) {
                ++count[std::min(depth, 16)];
            } else {
                stack[top++] = {m_right[node], depth + 1};
                stack[top++] = {m_left[node], depth + 1};
            }
        }
        std::uint32_t cum = 0;
        for (int i = 16; i > 0; --i)
            cum += count[i] << (16 - i);
        while (cum != (1u << 16)) {
            --count[16];
            for (int i = 15; i > 0; --i) {
                if (count[i] != 0) {
                    --count[i];
                    count[i + 1] += 2;
                    break;
                }
            }
            --cum;
        }
        int s = 0;
        for (int i = 16; i > 0; --i)
            for (std::uint32_t k = count[i]; k > 0; --k)
                len[m_sorted[s++]] = std::uint8_t(i);
    }

    static void makeCode(int n, const std::uint8_t* len, std::uint16_t* code)
    {
        std::array<std::uint32_t, 17> count{};
        for (int i = 0; i < n; ++i)
            ++count[len[i]];
        std::array<std::uint32_t, 18> start{};
        for (int i = 1; i <= 16; ++i)
            start[i + 1] = (start[i] + count[i]) << 1;
        for (int i = 0; i < n; ++i)
            code[i] = std::uint16_t(start[len[i]]++);
    }

    int m_n = 0;
    int m_heapSize = 0;
    std::array<int, NC + 1> m_heap{};
    std::array<std::uint32_t, 2 * NC> m_freq{};
    std::array<int, 2 * NC> m_left{};
    std::array<int, 2 * NC> m_right{};
    std::array<int, NC> m_sorted{};
};

class Encoder {
public:
    explicit Encoder(QByteArray& out) : m_bits(out) {}

    void output(unsigned c, unsigned p)
    {
        m_mask >>= 1;
        if (m_mask == 0) {
            m_mask = 0x80;
            if (m_pos >= kBlockLimit) {
                sendBlock();
                m_pos = 0;
            }
            m_cpos = m_pos++;
            m_buf[m_cpos] = 0;
        }
        m_buf[m_pos++] = std::uint8_t(c);
        ++m_cfreq[c];
        ++m_count;
        if (c >= 256) {
            m_buf[m_cpos] |= m_mask;
            m_buf[m_pos++] = std::uint8_t(p >> 8);
            m_buf[m_pos++] = std::uint8_t(p);
            ++m_pfreq[bitLength(p)];
        }
    }

    void finish()
    {
        sendBlock();
        m_bits.finish();
    }

private:
    void sendBlock()
    {
        int root = m_tree.make(NC, m_cfreq.data(), m_clen.data(), m_ccode.data());
        m_bits.put(16, m_count);
        if (root >= NC) {
            countTFreq();
            root = m_tree.make(NT, m_tfreq.data(), m_ptlen.data(), m_ptcode.data());
            if (root >= NT) {
                writePtLen(NT, TBIT, 3);
            } else {
                m_bits.put(TBIT, 0);
                m_bits.put(TBIT, root);
            }
            writeCLen();
        } else {
            m_bits.put(TBIT, 0);
            m_bits.put(TBIT, 0);
            m_bits.put(CBIT, 0);
            m_bits.put(CBIT, root);
        }
        root = m_tree.make(NP, m_pfreq.data(), m_ptlen.data(), m_ptcode.data());
        if (root >= NP) {
            writePtLen(NP, PBIT, -1);
        } else {
            m_bits.put(PBIT, 0);
            m_bits.put(PBIT, root);
        }
        int pos = 0;
        unsigned flags = 0;
        for (unsigned i = 0; i < m_count; ++i) {
            if (i % 8 == 0)
                flags = m_buf[pos++];
            else
                flags <<= 1;
            if (flags & 0x80) {
                const unsigned c = m_buf[pos++] + 256u;
                m_bits.put(m_clen[c], m_ccode[c]);
                const unsigned p = (unsigned(m_buf[pos]) << 8) | m_buf[pos + 1];
                pos += 2;
                const int b = bitLength(p);
                m_bits.put(m_ptlen[b], m_ptcode[b]);
                if (b > 1)
                    m_bits.put(b - 1, p);
            } else {
                const unsigned c = m_buf[pos++];
                m_bits.put(m_clen[c], m_ccode[c]);
            }
        }
        m_cfreq.fill(0);
        m_pfreq.fill(0);
        m_count = 0;
    }

    int usedCLengths() const
    {
        int n = NC;
        while (n > 0 && m_clen[n - 1] == 0)
            --n;
        return n;
    }

    void countTFreq()
    {
        m_tfreq.fill(0);
        const int n = usedCLengths();
        int i = 0;
        while (i < n) {
            const int k = m_clen[i++];
            if (k == 0) {
                int count = 1;
                while (i < n && m_clen[i] == 0) {
                    ++i;
                    ++count;
                }
                if (count <= 2) {
                    m_tfreq[0] += count;
                } else if (count <= 18) {
                    ++m_tfreq[1];
                } else if (count == 19) {
                    ++m_tfreq[0];
                    ++m_tfreq[1];
                } else {
                    ++m_tfreq[2];
                }
            } else {
                ++m_tfreq[k + 2];
            }
        }
    }

    void writePtLen(int n, int nbit, int special)
    {
        while (n > 0 && m_ptlen[n - 1] == 0)
            --n;
        m_bits.put(nbit, n);
        int i = 0;
        while (i < n) {
            const int k = m_ptlen[i++];
            if (k <= 6)
                m_bits.put(3, k);
            else
                m_bits.put(k - 3, (1u << (k - 3)) - 2); // 111, k - 7 ones, 0
            if (i == special) {
                while (i < 6 && m_ptlen[i] == 0)
                    ++i;
                m_bits.put(2, (i - 3) & 3);
            }
        }
    }

    void putT(int t) { m_bits.put(m_ptlen[t], m_ptcode[t]); }

    void writeCLen()
    {
        const int n = usedCLengths();
        m_bits.put(CBIT, n);
        int i = 0;
        while (i < n) {
            const int k = m_clen[i++];
            if (k == 0) {
                int count = 1;
                while (i < n && m_clen[i] == 0) {
                    ++i;
                    ++count;
                }
                if (count <= 2) {
                    for (int r = 0; r < count; ++r)
                        putT(0);
                } else if (count <= 18) {
                    putT(1);
                    m_bits.put(4, count - 3);
                } else if (count == 19) {
                    putT(0);
                    putT(1);
                    m_bits.put(4, 15);
                } else {
                    putT(2);
                    m_bits.put(CBIT, count - 20);
                }
            } else {
                putT(k + 2);
            }
        }
    }

    BitWriter m_bits;
    TreeMaker m_tree;
    std::array<std::uint8_t, kBlockBuffer> m_buf{};
    int m_pos = 0;
    int m_cpos = 0;
    unsigned m_mask = 0;
    unsigned m_count = 0;
    std::array<std::uint32_t, NC> m_cfreq{};
    std::array<std::uint32_t, NP> m_pfreq{};
    std::array<std::uint32_t, NT> m_tfreq{};
    std::array<std::uint8_t, NC> m_clen{};
    std::array<std::uint16_t, NC> m_ccode{};
    std::array<std::uint8_t, NT> m_ptlen{}; // T or P, whichever is being written
    std::array<std::uint16_t, NT> m_ptcode{};
};

// ---------------------------------------------------------------------------------------------
// Decoder

// Bits are taken from the most significant end of a 64-bit buffer; past the end of the coded
// bytes zero bits follow, and overrun() tells afterwards whether any of them were consumed.
class BitReader {
public:
    BitReader(const std::uint8_t* data, qint64 size) : m_data(data), m_size(size) { refill(); }

    std::uint32_t peek16() const { return std::uint32_t(m_buf >> 48); }

    // Consumes n bits without refilling; the caller keeps n within what the last refill() left.
    void drop(int n)
    {
        m_buf <<= n;
        m_count -= n;
    }

    void skip(int n)
    {
        drop(n);
        keep16();
    }

    // Refills once fewer than 16 bits are left.
    void keep16()
    {
        if (m_count < 16)
            refill();
    }

    std::uint32_t get(int n)
    {
        if (n == 0)
            return 0;
        const auto v = std::uint32_t(m_buf >> (64 - n));
        skip(n);
        return v;
    }

    // Takes n (1 to 16) bits without refilling.
    std::uint32_t take(int n)
    {
        const auto v = std::uint32_t(m_buf >> (64 - n));
        drop(n);
        return v;
    }

    // Leaves at least 56 bits in the buffer.
    void refill()
    {
        if (m_pos + 8 <= m_size) [[likely]] {
            std::uint64_t v;
            std::memcpy(&v, m_data + m_pos, 8);
            m_buf |= __builtin_bswap64(v) >> m_count;
            const int taken = (63 - m_count) >> 3;
            m_pos += taken;
            m_count += taken * 8;
            return;
        }
        while (m_count <= 56) {
            const std::uint64_t b = m_pos < m_size ? m_data[m_pos] : 0; // zero bits past the end
            ++m_pos;
            m_buf |= b << (56 - m_count);
            m_count += 8;
        }
    }

    // True once more bits were consumed than the coded bytes hold.
    bool overrun() const { return m_pos * 8 - m_count > m_size * 8; }

private:
    const std::uint8_t* m_data;
    qint64 m_size;
    qint64 m_pos = 0;
    std::uint64_t m_buf = 0;
    int m_count = 0;
};

// A canonical code with a direct table for short codes and a tree for the longer ones. A table
// entry holds a symbol and its code length (kLenShift up), or a tree node (>= N) with length 0.
template<int N, int TableBits>
struct DecodeTable {
    static constexpr int kLenShift = 10;
    static constexpr unsigned kSymMask = (1u << kLenShift) - 1;
    static_assert(2 * N <= (1 << kLenShift));

    std::array<std::uint16_t, 1 << TableBits> table{};
    std::array<std::uint8_t, N> len{};
    std::array<std::uint16_t, 2 * N> left{};
    std::array<std::uint16_t, 2 * N> right{};

    // Every lookup yields s without consuming bits.
    void setSingle(unsigned s)
    {
        if (s >= unsigned(N))
            corrupt();
        len.fill(0);
        table.fill(std::uint16_t(s));
    }

    void build()
    {
        std::array<std::uint32_t, 17> count{};
        for (int i = 0; i < N; ++i)
            ++count[len[i]];
        std::array<std::uint32_t, 18> start{};
        for (int i = 1; i <= 16; ++i)
            start[i + 1] = start[i] + (count[i] << (16 - i));
        if (start[17] != (1u << 16))
            corrupt();
        constexpr int jut = 16 - TableBits;
        std::array<std::uint32_t, 17> weight{};
        for (int i = 1; i <= TableBits; ++i) {
            start[i] >>= jut;
            weight[i] = 1u << (TableBits - i);
        }
        for (int i = TableBits + 1; i <= 16; ++i)
            weight[i] = 1u << (16 - i);
        for (std::uint32_t i = start[TableBits + 1] >> jut; i < (1u << TableBits); ++i)
            table[i] = 0;
        unsigned avail = N;
        constexpr std::uint32_t mask = 1u << (15 - TableBits);
        for (int ch = 0; ch < N; ++ch) {
            const int l = len[ch];
            if (l == 0)
                continue;
            const std::uint32_t next = start[l] + weight[l];
            if (l <= TableBits) {
                const auto entry = std::uint16_t(ch | (l << kLenShift));
                for (std::uint32_t i = start[l]; i < next; ++i)
                    table[i] = entry;
            } else {
                std::uint32_t k = start[l];
                std::uint16_t* p = &table[k >> jut];
                for (int i = l - TableBits; i > 0; --i) {
                    if (*p == 0) {
                        if (avail >= 2 * N)
                            corrupt();
                        left[avail] = right[avail] = 0;
                        *p = std::uint16_t(avail++);
                    }
                    p = (k & mask) ? &right[*p] : &left[*p];
                    k <<= 1;
                }
                *p = std::uint16_t(ch);
            }
            start[l] = next;
        }
    }

    // Needs 16 bits in the buffer; does not refill.
    unsigned decode(BitReader& in) const
    {
        const std::uint32_t bits = in.peek16();
        const unsigned e = table[bits >> (16 - TableBits)];
        if (e >> kLenShift) [[likely]] {
            in.drop(int(e >> kLenShift));
            return e & kSymMask;
        }
        return decodeLong(in, bits, e);
    }

private:
    // A code longer than the table (tree walk) or the one-symbol form (length 0).
    unsigned decodeLong(BitReader& in, std::uint32_t bits, unsigned j) const
    {
        std::uint32_t mask = 1u << (15 - TableBits);
        while (j >= unsigned(N)) {
            if (mask == 0)
                corrupt();
            j = (bits & mask) ? right[j] : left[j];
            mask >>= 1;
        }
        in.drop(len[j]);
        return j;
    }
};

class Decoder {
public:
    Decoder(const std::uint8_t* data, qint64 size) : m_in(data, size) {}

    // Decodes length bytes into out, which holds cap bytes so far and grows as needed.
    void run(QByteArray& out, qint64 cap, qint64 length);

private:
    void readBlockHeader()
    {
        m_in.refill();
        m_blockSize = m_in.get(16);
        if (m_blockSize == 0)
            corrupt();
        readPtLen(m_t, TBIT, 3);
        readCLen();
        readPtLen(m_p, PBIT, -1);
        m_in.refill();
        if (m_in.overrun())
            corrupt();
    }

    template<int N, int Bits>
    void readPtLen(DecodeTable<N, Bits>& t, int nbit, int special)
    {
        const int n = int(m_in.get(nbit));
        if (n == 0) {
            t.setSingle(m_in.get(nbit));
            return;
        }
        if (n > N)
            corrupt();
        t.len.fill(0);
        int i = 0;
        while (i < n) {
            const std::uint32_t bits = m_in.peek16();
            int c = int(bits >> 13);
            if (c == 7) {
                std::uint32_t mask = 1u << 12;
                while (mask & bits) {
                    mask >>= 1;
                    ++c;
                }
                if (c > 16)
                    corrupt();
            }
            m_in.skip(c < 7 ? 3 : c - 3);
            t.len[i++] = std::uint8_t(c);
            if (i == special) {
                const int z = int(m_in.get(2));
                if (i + z > N)
                    corrupt();
                i += z; // lengths stay 0
            }
        }
        t.build();
    }

    void readCLen()
    {
        const int n = int(m_in.get(CBIT));
        if (n == 0) {
            m_c.setSingle(m_in.get(CBIT));
            return;
        }
        if (n > NC)
            corrupt();
        m_c.len.fill(0);
        int i = 0;
        while (i < n) {
            const int c = int(m_t.decode(m_in));
            m_in.keep16();
            if (c <= 2) {
                const int zeros = c == 0 ? 1 : c == 1 ? int(m_in.get(4)) + 3 : int(m_in.get(CBIT)) + 20;
                if (i + zeros > NC)
                    corrupt();
                i += zeros;
            } else {
                m_c.len[i++] = std::uint8_t(c - 2);
            }
        }
        m_c.build();
    }

    BitReader m_in;
    unsigned m_blockSize = 0;
    DecodeTable<NC, 12> m_c;
    DecodeTable<NT, 8> m_t;
    DecodeTable<NP, 8> m_p;
};

// Room kept behind the output position for copies done eight bytes at a time.
constexpr qint64 kSlack = 16;

void Decoder::run(QByteArray& out, qint64 cap, qint64 length)
{
    char* o = out.data();
    qint64 at = 0;
    // The bit state lives in a local while symbols are decoded: stores into the output cannot
    // alias it. One refill per symbol covers its longest form (16 + 16 + 12 bits).
    BitReader in = m_in;
    unsigned blockSize = m_blockSize;
    while (at < length) {
        if (cap - at < kMaxMatch + kSlack && cap < length) {
            if (in.overrun())
                corrupt();
            cap = std::min<qint64>(length, cap * 2);
            out.resize(qsizetype(cap));
            o = out.data();
        }
        if (blockSize == 0) {
            m_in = in;
            readBlockHeader();
            in = m_in;
            blockSize = m_blockSize;
        }
        --blockSize;
        in.refill();
        const unsigned c = m_c.decode(in);
        if (c < 256) {
            o[at++] = char(c);
            continue;
        }
        const unsigned j = m_p.decode(in);
        const qint64 dist = qint64(j == 0 ? 0 : (1u << (j - 1)) + (j > 1 ? in.take(int(j) - 1) : 0)) + 1;
        if (dist > at)
            corrupt();
        const qint64 n = std::min<qint64>(c - (256 - kThreshold), length - at);
        char* dst = o + at;
        const char* src = dst - dist;
        if (dist >= 8 && cap - at >= kMaxMatch + kSlack) {
            // each eight-byte step reads bytes written before it; up to 7 bytes past n are scratch
            for (qint64 i = 0; i < n; i += 8)
                std::memcpy(dst + i, src + i, 8);
        } else {
            for (qint64 i = 0; i < n; ++i)
                dst[i] = src[i];
        }
        at += n;
    }
    m_in = in;
    if (m_in.overrun())
        corrupt();
}

QByteArray readRest(QIODevice& source)
{
    const QByteArray bytes = source.readAll();
    if (bytes.isEmpty() && source.bytesAvailable() > 0)
        throw EStreamError(QStringLiteral("Stream read error"));
    return bytes;
}

void writeAll(QIODevice& dest, const QByteArray& bytes)
{
    if (dest.write(bytes) != bytes.size())
        throw EStreamError(QStringLiteral("Stream write error"));
}

} // namespace

QByteArray PakCompress(QByteArrayView data)
{
    const qint64 n = data.size();
    if (n > kPakMaxUncodedLength)
        throw wb::EInternException(QStringLiteral("PakCompress: input above %1 bytes").arg(kPakMaxUncodedLength));
    QByteArray out;
    out.reserve(qsizetype(std::min<qint64>(n / 2 + 64, 1 << 24)));
    const auto len = std::uint32_t(n);
    const char head[4] = {char(len), char(len >> 8), char(len >> 16), char(len >> 24)};
    out.append(head, 4);

    const auto* text = reinterpret_cast<const std::uint8_t*>(data.data());
    auto finder = std::make_unique<pak_detail::MatchFinder>(text, n);
    auto enc = std::make_unique<Encoder>(out);

    // the longest match at pos, clipped to the input's end; 0 when shorter than 3
    const auto matchAt = [&finder, n](qint64 pos, unsigned& code) {
        const pak_detail::MatchFinder::Match m = finder->find(pos);
        if (m.length == 0)
            return 0;
        code = unsigned(pos - m.pos - 1);
        return int(std::min<qint64>(m.length, n - pos));
    };
    qint64 pos = 0;
    unsigned code = 0;
    int matchLen = matchAt(0, code);
    qint64 remainder = n;
    while (remainder > 0) {
        const int lastLen = matchLen;
        const unsigned lastCode = code;
        --remainder;
        ++pos;
        matchLen = matchAt(pos, code);
        if (matchLen > lastLen || lastLen < kThreshold) {
            enc->output(text[pos - 1], 0);
        } else {
            enc->output(unsigned(lastLen + 256 - kThreshold), lastCode);
            // only the last of these positions is looked at
            for (int k = lastLen - 1; k > 1; --k)
                finder->add(++pos);
            --remainder;
            ++pos;
            matchLen = matchAt(pos, code);
            remainder -= lastLen - 2;
        }
    }
    enc->finish();
    return out;
}

QByteArray PakDecompress(QByteArrayView coded, qint64 maxLength)
{
    if (coded.size() < 4)
        corrupt();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(coded.data());
    const auto length = qint64(std::int32_t(std::uint32_t(bytes[0]) | (std::uint32_t(bytes[1]) << 8)
                                            | (std::uint32_t(bytes[2]) << 16) | (std::uint32_t(bytes[3]) << 24)));
    if (length < 0 || length > maxLength || length > kPakMaxUncodedLength)
        corrupt();
    QByteArray out;
    if (length == 0)
        return out;
    auto dec = std::make_unique<Decoder>(bytes + 4, qint64(coded.size()) - 4);

    // The output grows with the decoded bytes; the claimed length is never allocated up front.
    const qint64 cap = std::min<qint64>(length, std::max<qint64>(65536, qint64(coded.size()) * 4));
    out.resize(qsizetype(cap));
    dec->run(out, cap, length);
    return out;
}

void PakCompressStream(QIODevice& source, QIODevice& dest)
{
    writeAll(dest, PakCompress(readRest(source)));
}

void PakDecompressStream(QIODevice& source, QIODevice& dest)
{
    writeAll(dest, PakDecompress(readRest(source)));
}

} // namespace wb::shell
