#include "shell/pak/PakStreams.h"

#include "shell/base/Cp1252.h"
#include "shell/base/SafeFile.h"
#include "shell/pak/PakCipher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace wb::shell {

namespace {

constexpr char kCompressedFlag = 0x26;
constexpr char kEncryptedFlag = 0x2A;
constexpr char kPlainFlag = 0x20;
constexpr char kSignature[8] = {1, 2, 3, 4, 5, 6, 7, 8};
constexpr qint64 kMaxData = kPakMaxUncodedLength;

int compareNames(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

void appendLe(QByteArray& out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char(v >> (8 * i)));
}

bool hasSignature(const QByteArray& b)
{
    return b.size() >= 8 && std::memcmp(b.constData(), kSignature, 8) == 0;
}

// Reads the body's integers; every overrun is reported, nothing is read past the end.
class BodyReader {
public:
    explicit BodyReader(const QByteArray& b) : m_b(b) {}
    bool take(qsizetype n, const char*& p)
    {
        if (n < 0 || m_b.size() - m_at < n)
            return false;
        p = m_b.constData() + m_at;
        m_at += n;
        return true;
    }
    bool u16(std::uint32_t& v) { return le(2, v); }
    bool i32(std::int32_t& v)
    {
        std::uint32_t u = 0;
        if (!le(4, u))
            return false;
        v = std::int32_t(u);
        return true;
    }

private:
    bool le(int n, std::uint32_t& v)
    {
        const char* p = nullptr;
        if (!take(n, p))
            return false;
        v = 0;
        for (int i = n - 1; i >= 0; --i)
            v = (v << 8) | std::uint8_t(p[i]);
        return true;
    }
    const QByteArray& m_b;
    qsizetype m_at = 0;
};

QByteArray readWhole(QIODevice* source)
{
    if (!source->isSequential() && source->pos() != 0 && !source->seek(0))
        throw EStreamError(QStringLiteral("Stream read error"));
    return source->readAll();
}

} // namespace

TPakStreams::TPakStreams(QObject* parent) : QObject(parent) {}

TPakStreams::~TPakStreams() = default;

TPakStreams::EntryList::const_iterator TPakStreams::find(const EntryList& list, const QString& name)
{
    const auto it = std::lower_bound(list.begin(), list.end(), name,
                                     [](const Entry& e, const QString& n) { return compareNames(e.name, n) < 0; });
    if (it != list.end() && compareNames(it->name, name) == 0)
        return it;
    return list.end();
}

bool TPakStreams::insert(EntryList& list, const QString& name, const QByteArray& data)
{
    const auto it = std::lower_bound(list.begin(), list.end(), name,
                                     [](const Entry& e, const QString& n) { return compareNames(e.name, n) < 0; });
    if (it != list.end() && compareNames(it->name, name) == 0)
        return false;
    list.insert(it, Entry{name, data});
    return true;
}

void TPakStreams::AddStream(const QString& name, const QByteArray& data)
{
    if (name.isEmpty())
        return;
    if (toCp1252(name).size() > 0xFFFF)
        throw wb::EInternException(QStringLiteral("TPakStreams: stream name longer than 65535 bytes"));
    if (data.size() > kMaxData)
        throw wb::EInternException(QStringLiteral("TPakStreams: stream \"%1\" above 1 GiB").arg(name));
    insert(m_entries, name, data);
}

void TPakStreams::AddStream(const QString& name, QIODevice* source)
{
    if (name.isEmpty() || !source)
        return;
    if (find(m_entries, name) != m_entries.end())
        return;
    AddStream(name, readWhole(source));
}

void TPakStreams::GetStream(const QString& name, QIODevice* dest) const
{
    if (name.isEmpty() || !dest)
        return;
    const auto it = find(m_entries, name);
    if (it != m_entries.end() && dest->write(it->data) != it->data.size())
        throw EStreamError(QStringLiteral("Stream write error"));
    dest->seek(0);
}

QByteArray TPakStreams::GetStream(const QString& name) const
{
    const auto it = find(m_entries, name);
    return it == m_entries.end() ? QByteArray() : it->data;
}

bool TPakStreams::HasStream(const QString& name) const
{
    return find(m_entries, name) != m_entries.end();
}

bool TPakStreams::RemoveStream(const QString& name)
{
    const auto it = find(m_entries, name);
    if (it == m_entries.end())
        return false;
    m_entries.erase(it);
    return true;
}

QStringList TPakStreams::StreamNames() const
{
    QStringList names;
    names.reserve(qsizetype(m_entries.size()));
    for (const Entry& e : m_entries)
        names.append(e.name);
    return names;
}

void TPakStreams::ClearStreams()
{
    m_entries.clear();
}

QByteArray TPakStreams::body() const
{
    qint64 total = 12;
    for (const Entry& e : m_entries)
        total += 6 + toCp1252(e.name).size() + e.data.size();
    if (total > kMaxData)
        throw wb::EInternException(QStringLiteral("TPakStreams: container above 1 GiB"));
    QByteArray b;
    b.reserve(qsizetype(total));
    b.append(kSignature, 8);
    appendLe(b, std::uint32_t(m_entries.size()), 4);
    for (const Entry& e : m_entries) {
        const QByteArray name = toCp1252(e.name);
        appendLe(b, std::uint32_t(name.size()), 2);
        b.append(name);
        appendLe(b, std::uint32_t(e.data.size()), 4);
        b.append(e.data);
    }
    return b;
}

QByteArray TPakStreams::SaveToByteArray() const
{
    const bool cipher = m_encrypted && !m_key.isEmpty();
    QByteArray payload = m_compressed ? PakCompress(body()) : body();
    if (cipher)
        PakEncryptStream(payload, toCp1252(m_key));
    QByteArray out;
    out.reserve(payload.size() + 2);
    out.append(m_compressed ? kCompressedFlag : kPlainFlag);
    out.append(cipher ? kEncryptedFlag : kPlainFlag);
    out.append(payload);
    return out;
}

void TPakStreams::SaveToStream(QIODevice* dest) const
{
    const QByteArray bytes = SaveToByteArray();
    if (dest->write(bytes) != bytes.size())
        throw EStreamError(QStringLiteral("Stream write error"));
}

void TPakStreams::SaveToFile(const QString& fileName) const
{
    QString error;
    if (!wb::writeFileSafely(fileName, SaveToByteArray(), &error))
        throw EStreamError(error);
}

void TPakStreams::LoadFromFile(const QString& fileName)
{
    const auto fail = [&fileName](int why) {
        if (why == 0 && QFileInfo(fileName).isDir()) // Qt refuses a folder itself, errno stays 0
            why = EISDIR;
        throw EStreamError(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2.")
                               .arg(QDir::toNativeSeparators(fileName), wb::readFailureReason(why)));
    };
    QFile file(fileName);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        fail(errno);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fail(errno);
    LoadFromByteArray(bytes);
}

void TPakStreams::LoadFromStream(QIODevice* source)
{
    LoadFromByteArray(readWhole(source));
}

void TPakStreams::failCorrupt()
{
    if (m_onCorrupt)
        m_onCorrupt(*this);
    throw ECorruptFile(QStringLiteral("File is corrupt."));
}

void TPakStreams::LoadFromByteArray(const QByteArray& bytes)
{
    if (bytes.size() < 2)
        failCorrupt();
    const bool compressed = bytes[0] == kCompressedFlag;
    const bool encrypted = bytes[1] == kEncryptedFlag;
    QString keyText = m_key;
    QByteArray a = bytes.mid(2);
    if (encrypted && m_onAskForKey)
        keyText = m_onAskForKey(*this);
    QByteArray b;
    bool readable = true;
    try {
        if (encrypted)
            PakDecryptStream(a, toCp1252(keyText));
        if (compressed)
            b = PakDecompress(a);
        else if (hasSignature(a))
            b = std::move(a);
        else
            readable = false;
    } catch (const ECorruptFile&) {
        readable = false; // the coder's or cipher's own message is not passed on
    }
    if (!readable || !hasSignature(b))
        failCorrupt();

    // The directory goes into a new list that replaces the old one only when complete.
    BodyReader in(b);
    const char* p = nullptr;
    std::int32_t count = 0;
    if (!in.take(8, p) || !in.i32(count) || count < 0)
        failCorrupt();
    EntryList list;
    for (std::int32_t i = 0; i < count; ++i) {
        std::uint32_t nameLen = 0;
        const char* name = nullptr;
        std::int32_t dataLen = 0;
        const char* data = nullptr;
        if (!in.u16(nameLen) || !in.take(qsizetype(nameLen), name) || !in.i32(dataLen) || dataLen < 0
            || !in.take(dataLen, data))
            failCorrupt();
        insert(list, fromCp1252(QByteArray(name, qsizetype(nameLen))), QByteArray(data, dataLen));
    }
    m_entries = std::move(list);
    m_key = keyText;
    m_compressed = compressed;
    m_encrypted = encrypted;
}

} // namespace wb::shell
