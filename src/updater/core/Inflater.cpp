#include "updater/core/Inflater.h"

#include "updater/core/Signature.h"

#include <zlib.h>

#include <QPromise>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace wb::updater {

struct Inflater::State {
    z_stream z{};
    bool initialised = false;
    bool ended = false;
    qint64 written = 0;
    QByteArray buffer = QByteArray(256 * 1024, Qt::Uninitialized);
};

// SHA-256 of the blocks handed to it, on a thread of its own; at most kMaxQueued blocks wait.
// After close() the thread hashes what is queued and gives the result to its future.
class Inflater::Hasher {
public:
    Hasher()
    {
        m_promise.start();
        m_future = m_promise.future();
        m_thread = std::thread([this] { run(); });
    }
    ~Hasher()
    {
        close();
        m_thread.join();
    }

    void add(QByteArray block)
    {
        std::unique_lock lock(m_mutex);
        m_room.wait(lock, [this] { return m_queue.size() < kMaxQueued; });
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
    QFuture<QByteArray> future() const { return m_future; }

private:
    static constexpr std::size_t kMaxQueued = 32; // 8 MiB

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
                m_room.notify_one();
            }
            m_hash.add(block.constData(), block.size());
        }
        m_promise.addResult(m_hash.hex());
        m_promise.finish();
    }

    Sha256Stream m_hash;
    QPromise<QByteArray> m_promise;
    QFuture<QByteArray> m_future;
    std::mutex m_mutex;
    std::condition_variable m_ready, m_room;
    std::deque<QByteArray> m_queue;
    bool m_closed = false;
    std::thread m_thread;
};

Inflater::Inflater(bool hash, qint64 maxOutput)
    : d(std::make_unique<State>()), m_hashing(hash), m_maxOutput(maxOutput), m_maxInput(maxOutput + maxOutput / 256 + 1024)
{
}

Inflater::~Inflater()
{
    m_hasher.reset(); // its thread ends with what it has
    if (d->initialised)
        inflateEnd(&d->z);
}

bool Inflater::open(const QString& outPath)
{
    if (inflateInit(&d->z) != Z_OK) {
        m_error = QStringLiteral("zlib unavailable");
        return false;
    }
    d->initialised = true;
    if (m_hashing)
        m_hasher = std::make_unique<Hasher>();
    m_out.setFileName(outPath);
    if (!m_out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_error = m_out.errorString();
        return false;
    }
    return true;
}

bool Inflater::feed(const char* data, qint64 size)
{
    if (!m_error.isEmpty())
        return false;
    if (size > 0 && d->ended) {
        m_error = QStringLiteral("data after the end of the zlib stream");
        return false;
    }
    m_input += size;
    if (m_input > m_maxInput) {
        m_error = QStringLiteral("compressed file too large");
        return false;
    }
    while (size > 0) {
        const uInt chunk = uInt(std::min<qint64>(size, 1 << 30));
        d->z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        d->z.avail_in = chunk;
        do {
            // hashed, each block is inflated into one of its own that goes to the hashing thread
            // as it is, not copied
            QByteArray block = m_hasher ? QByteArray(d->buffer.size(), Qt::Uninitialized) : QByteArray();
            char* const into = m_hasher ? block.data() : d->buffer.data();
            d->z.next_out = reinterpret_cast<Bytef*>(into);
            d->z.avail_out = uInt(d->buffer.size());
            const int rc = inflate(&d->z, Z_NO_FLUSH);
            if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
                m_error = QStringLiteral("damaged zlib stream");
                return false;
            }
            const qint64 produced = d->buffer.size() - d->z.avail_out;
            d->written += produced;
            if (d->written > m_maxOutput) {
                m_error = QStringLiteral("inflated file too large");
                return false;
            }
            if (produced > 0) {
                if (m_out.write(into, produced) != produced) {
                    m_error = m_out.errorString();
                    return false;
                }
                if (m_hasher) {
                    block.truncate(qsizetype(produced));
                    m_hasher->add(std::move(block));
                }
            }
            if (rc == Z_STREAM_END) {
                d->ended = true;
                if (d->z.avail_in > 0) {
                    m_error = QStringLiteral("data after the end of the zlib stream");
                    return false;
                }
                break;
            }
            if (rc == Z_BUF_ERROR && produced == 0) {
                if (d->z.avail_in > 0) {
                    m_error = QStringLiteral("damaged zlib stream");
                    return false;
                }
                break;
            }
        } while (d->z.avail_in > 0 || d->z.avail_out == 0);
        data += chunk;
        size -= chunk;
    }
    return true;
}

bool Inflater::finish()
{
    if (!m_error.isEmpty())
        return false;
    if (!d->ended) {
        m_error = QStringLiteral("truncated zlib stream");
        return false;
    }
    if (!m_out.flush()) {
        m_error = m_out.errorString();
        return false;
    }
    m_out.close();
    m_finished = true;
    if (m_hasher)
        m_hasher->close(); // the last blocks are hashed meanwhile
    return true;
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
