#include "updater/core/Inflater.h"

#include "updater/core/Signature.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace wb::updater {

struct Inflater::State {
    z_stream z{};
    bool initialised = false;
    bool ended = false;
    qint64 written = 0;
    QByteArray buffer = QByteArray(256 * 1024, Qt::Uninitialized);
    mutable std::mutex errorMutex;
    QString error;
    std::atomic<bool> failed{false};
    std::atomic<bool> dropped{false}; // the inflater goes: what is queued is not inflated
};

// Hands the blocks added to it, in order, to a function on a thread of its own; at most
// kMaxQueued bytes wait. After close() the thread takes what is queued, calls done and ends.
class Inflater::BlockThread {
public:
    using Take = std::function<void(const QByteArray&)>;
    explicit BlockThread(Take take, std::function<void()> done = {}) : m_take(std::move(take)), m_done(std::move(done))
    {
        m_thread = std::thread([this] { run(); });
    }
    ~BlockThread() { join(); }

    void add(QByteArray block)
    {
        std::unique_lock lock(m_mutex);
        m_room.wait(lock, [this] { return m_queued < kMaxQueued || m_queue.empty(); });
        m_queued += block.size();
        m_queue.push_back(std::move(block));
        m_ready.notify_one();
    }
    void close()
    {
        {
            std::lock_guard lock(m_mutex);
            m_closed = true;
        }
        m_ready.notify_one();
    }
    // Closes and waits until every block is taken.
    void join()
    {
        close();
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    static constexpr qint64 kMaxQueued = 8 * 1024 * 1024;

    void run()
    {
        for (;;) {
            QByteArray block;
            {
                std::unique_lock lock(m_mutex);
                m_ready.wait(lock, [this] { return !m_queue.empty() || m_closed; });
                if (m_queue.empty())
                    break;
                block = std::move(m_queue.front());
                m_queue.pop_front();
                m_queued -= block.size();
                m_room.notify_one();
            }
            m_take(block);
        }
        if (m_done)
            m_done();
    }

    Take m_take;
    std::function<void()> m_done;
    std::mutex m_mutex;
    std::condition_variable m_ready, m_room;
    std::deque<QByteArray> m_queue;
    qint64 m_queued = 0;
    bool m_closed = false;
    std::thread m_thread;
};

// SHA-256 of the blocks handed to it, on a thread of its own. After close() the thread hashes
// what is queued and gives the result to its future.
class Inflater::Hasher {
public:
    Hasher()
    {
        m_promise.start();
        m_future = m_promise.future();
        m_blocks = std::make_unique<BlockThread>([this](const QByteArray& b) { m_hash.add(b.constData(), b.size()); },
                                                 [this] {
                                                     m_promise.addResult(m_hash.hex());
                                                     m_promise.finish();
                                                 });
    }
    ~Hasher() { m_blocks.reset(); } // hashes what is queued first

    void add(QByteArray block) { m_blocks->add(std::move(block)); }
    void close() { m_blocks->close(); }
    QFuture<QByteArray> future() const { return m_future; }

private:
    Sha256Stream m_hash;
    QPromise<QByteArray> m_promise;
    QFuture<QByteArray> m_future;
    std::unique_ptr<BlockThread> m_blocks;
};

Inflater::Inflater(bool hash, qint64 maxOutput)
    : d(std::make_unique<State>()), m_hashing(hash), m_maxOutput(maxOutput), m_maxInput(maxOutput + maxOutput / 256 + 1024)
{
}

Inflater::~Inflater()
{
    d->dropped = true;
    m_inflating.reset(); // its thread ends with what it has
    m_hasher.reset();
    if (d->initialised)
        inflateEnd(&d->z);
}

void Inflater::fail(const QString& error)
{
    std::lock_guard lock(d->errorMutex);
    if (d->error.isEmpty())
        d->error = error;
    d->failed = true;
}

bool Inflater::failed() const
{
    return d->failed;
}

QString Inflater::errorString() const
{
    std::lock_guard lock(d->errorMutex);
    return d->error;
}

bool Inflater::open(const QString& outPath)
{
    if (inflateInit(&d->z) != Z_OK) {
        fail(QStringLiteral("zlib unavailable"));
        return false;
    }
    d->initialised = true;
    if (m_hashing)
        m_hasher = std::make_unique<Hasher>();
    m_out.setFileName(outPath);
    if (!m_out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail(m_out.errorString());
        return false;
    }
    m_ended.start();
    m_endedFuture = m_ended.future();
    m_inflating = std::make_unique<BlockThread>([this](const QByteArray& chunk) { inflateChunk(chunk); },
                                                [this] { endStream(); });
    return true;
}

bool Inflater::feed(const char* data, qint64 size)
{
    if (failed() || !m_inflating)
        return false;
    m_input += size;
    if (m_input > m_maxInput) {
        fail(QStringLiteral("compressed file too large"));
        return false;
    }
    for (qint64 at = 0; at < size; at += 1 << 30) // zlib counts in 32 bits
        m_inflating->add(QByteArray(data + at, qsizetype(std::min<qint64>(size - at, 1 << 30))));
    return true;
}

void Inflater::inflateChunk(const QByteArray& chunk)
{
    if (failed() || d->dropped)
        return;
    if (d->ended) {
        fail(QStringLiteral("data after the end of the zlib stream"));
        return;
    }
    d->z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.constData()));
    d->z.avail_in = uInt(chunk.size());
    do {
        // hashed, each block is inflated into one of its own that goes to the hashing thread
        // as it is, not copied
        QByteArray block = m_hasher ? QByteArray(d->buffer.size(), Qt::Uninitialized) : QByteArray();
        char* const into = m_hasher ? block.data() : d->buffer.data();
        d->z.next_out = reinterpret_cast<Bytef*>(into);
        d->z.avail_out = uInt(d->buffer.size());
        const int rc = inflate(&d->z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
            return fail(QStringLiteral("damaged zlib stream"));
        const qint64 produced = d->buffer.size() - d->z.avail_out;
        d->written += produced;
        if (d->written > m_maxOutput)
            return fail(QStringLiteral("inflated file too large"));
        if (produced > 0) {
            if (m_out.write(into, produced) != produced)
                return fail(m_out.errorString());
            if (m_hasher) {
                block.truncate(qsizetype(produced));
                m_hasher->add(std::move(block));
            }
        }
        if (rc == Z_STREAM_END) {
            d->ended = true;
            if (d->z.avail_in > 0)
                return fail(QStringLiteral("data after the end of the zlib stream"));
            return;
        }
        if (rc == Z_BUF_ERROR && produced == 0) {
            if (d->z.avail_in > 0)
                return fail(QStringLiteral("damaged zlib stream"));
            return;
        }
    } while (d->z.avail_in > 0 || d->z.avail_out == 0);
}

void Inflater::endStream()
{
    bool ok = false;
    if (!d->dropped && !failed()) {
        if (!d->ended)
            fail(QStringLiteral("truncated zlib stream"));
        else if (!m_out.flush())
            fail(m_out.errorString());
        else
            ok = true;
    }
    if (ok) {
        m_out.close();
        if (m_hasher)
            m_hasher->close(); // the last blocks are hashed meanwhile
    }
    m_finished = ok;
    m_ended.addResult(ok);
    m_ended.finish();
}

QFuture<bool> Inflater::finishLater()
{
    if (!m_inflating)
        return QtFuture::makeReadyFuture(false);
    m_inflating->close();
    return m_endedFuture;
}

bool Inflater::finish()
{
    return finishLater().result();
}

QFuture<QByteArray> Inflater::hashFuture() const
{
    if (m_hasher && m_finished)
        return m_hasher->future();
    return QtFuture::makeReadyFuture(QByteArray());
}

QByteArray Inflater::sha256Hex()
{
    if (m_hash.isEmpty() && m_hasher && m_finished)
        m_hash = m_hasher->future().result();
    return m_hash;
}

QByteArray zlibCompress(const QByteArray& data, int level)
{
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
                  uLong(data.size()), level)
        != Z_OK)
        return {};
    out.truncate(qsizetype(size));
    return out;
}

} // namespace wb::updater
