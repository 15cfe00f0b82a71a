#include "updater/core/Signature.h"

#include "shell/base/ResourcePaths.h"
#include "updater/core/InstallLayout.h"

#include <QFile>
#include <openssl/evp.h>
#include <sodium.h>

namespace wb::updater {
namespace {

QByteArray decodeKey(const QByteArray& text)
{
    auto r = QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!r || r.decoded.size() != crypto_sign_PUBLICKEYBYTES)
        return {};
    return r.decoded;
}

} // namespace

bool verifyIndexSignature(const QByteArray& message, const QByteArray& sigText, const QByteArray& publicKey)
{
    if (sodium_init() < 0 || publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    QByteArray compact = sigText;
    compact.replace(' ', "").replace('\r', "").replace('\n', "").replace('\t', "");
    auto r = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    if (!r || r.decoded.size() != crypto_sign_BYTES)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(r.decoded.constData()),
                                       reinterpret_cast<const unsigned char*>(message.constData()),
                                       quint64(message.size()),
                                       reinterpret_cast<const unsigned char*>(publicKey.constData()))
           == 0;
}

QByteArray updatePublicKey(const InstallLayout& layout)
{
    const QByteArray builtIn = decodeKey(QByteArrayLiteral(WB_UPDATE_PUBLIC_KEY));
    if (!builtIn.isEmpty())
        return builtIn;
    const QString path = wb::findFileNoCase(layout.resourceDir, kPublicKeyFile);
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    return decodeKey(f.read(1024));
}

QByteArray sha256Hex(const QByteArray& data)
{
    Sha256Stream hash;
    hash.add(data.constData(), data.size());
    return hash.hex();
}

QByteArray sha256HexOfFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    Sha256Stream hash;
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = f.read(block.data(), block.size());
        if (n < 0)
            return {};
        if (n == 0)
            break;
        hash.add(block.constData(), n);
    }
    return hash.hex();
}

Sha256Stream::Sha256Stream() : m_ctx(EVP_MD_CTX_new())
{
    m_failed = !m_ctx || EVP_DigestInit_ex(m_ctx, EVP_sha256(), nullptr) != 1;
}

Sha256Stream::~Sha256Stream()
{
    EVP_MD_CTX_free(m_ctx);
}

void Sha256Stream::add(const char* data, qint64 size)
{
    if (!m_failed && size > 0)
        m_failed = EVP_DigestUpdate(m_ctx, data, std::size_t(size)) != 1;
}

QByteArray Sha256Stream::hex()
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (m_failed || EVP_DigestFinal_ex(m_ctx, out, &n) != 1 || n != 32) {
        m_failed = true;
        return {};
    }
    m_failed = true; // the stream is ended
    return QByteArray(reinterpret_cast<const char*>(out), int(n)).toHex();
}

} // namespace wb::updater
