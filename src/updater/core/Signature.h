#pragma once
// Ed25519 signature of the update index ("files.txt.sig": base64 of the detached signature over
// the exact bytes of "files.txt"), checked with libsodium; SHA-256 of the downloaded files.
#include <QByteArray>
#include <QString>

struct evp_md_ctx_st; // OpenSSL's EVP_MD_CTX

namespace wb::updater {

struct InstallLayout;

inline const QString kSignatureFile = QStringLiteral("files.txt.sig");
inline const QString kPublicKeyFile = QStringLiteral("webrenew.pub");

// True when sigText (base64, blanks ignored) is a valid signature of message under publicKey (32 bytes).
bool verifyIndexSignature(const QByteArray& message, const QByteArray& sigText, const QByteArray& publicKey);

// The key built into the program, else the installation's read-only "Resource/webrenew.pub"
// (base64 text); empty when there is none.
QByteArray updatePublicKey(const InstallLayout& layout);

// Lower-case hex SHA-256 of bytes, or of a file's content (empty when it cannot be read).
QByteArray sha256Hex(const QByteArray& data);
QByteArray sha256HexOfFile(const QString& path);

// SHA-256 taken in pieces. OpenSSL's, which uses the processor's SHA instructions where there
// are any (about four times libsodium's speed: an update's 40 MiB take 25 ms instead of 110).
class Sha256Stream {
public:
    Sha256Stream();
    ~Sha256Stream();
    Sha256Stream(const Sha256Stream&) = delete;
    Sha256Stream& operator=(const Sha256Stream&) = delete;

    void add(const char* data, qint64 size);
    // Lower-case hex of what was added; empty when the hash could not be taken. Ends the stream.
    QByteArray hex();

private:
    ::evp_md_ctx_st* m_ctx = nullptr;
    bool m_failed = false;
};

} // namespace wb::updater
