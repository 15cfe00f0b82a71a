#pragma once
// Inflates one zlib stream (RFC 1950) block by block into a file and hashes what it writes. The
// stream inflates on a thread of its own while more of it is fed, and the hash is taken on another
// while it inflates (a few blocks behind at most).
#include <QByteArray>
#include <QFile>
#include <QFuture>
#include <QPromise>
#include <QString>
#include <atomic>
#include <memory>

namespace wb::updater {

class Inflater {
public:
    static constexpr qint64 kMaxOutput = qint64(1) << 31; // per file

    // The input may exceed maxOutput only by what deflate adds to stored data; more input is
    // refused, so a stream that keeps coming without producing anything ends too.
    explicit Inflater(bool hash = true, qint64 maxOutput = kMaxOutput);
    ~Inflater();
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    bool open(const QString& outPath);   // creates/truncates the output file
    // False once the stream was found damaged or a write failed (the inflating thread may find it
    // a few pieces later; finish() says it at the latest).
    bool feed(const char* data, qint64 size);
    bool finish();                       // waits for the inflating; false unless the stream ended exactly
    // Ends the feeding without waiting: the future gives what finish() returns, once all that was
    // fed is inflated. It stays valid when the inflater goes (false then).
    QFuture<bool> finishLater();
    // After finish(): the hash of what was written, lower-case hex, once the hashing thread has
    // caught up (empty without hashing or before the stream finished). The future stays valid
    // when the inflater goes; sha256Hex() waits for it.
    QFuture<QByteArray> hashFuture() const;
    QByteArray sha256Hex();
    QString errorString() const;

private:
    struct State;
    class BlockThread;
    class Hasher;
    void inflateChunk(const QByteArray& chunk); // on the inflating thread
    void endStream();                           // there, once all that was fed is inflated
    void fail(const QString& error);            // the first error stays
    bool failed() const;

    std::unique_ptr<State> d;
    std::unique_ptr<Hasher> m_hasher;
    std::unique_ptr<BlockThread> m_inflating;
    QFile m_out;
    QByteArray m_hash;
    bool m_hashing = true;
    std::atomic<bool> m_finished{false};
    QPromise<bool> m_ended;
    QFuture<bool> m_endedFuture;
    qint64 m_maxOutput = kMaxOutput;
    qint64 m_maxInput = 0;
    qint64 m_input = 0;
};

// Whole-buffer helpers (tests, tools).
QByteArray zlibCompress(const QByteArray& data, int level = 6);

} // namespace wb::updater
