// Signature check, streaming inflate with hash, and the all-or-nothing move into place.
#include "support/TempDir.h"
#include "updater/core/Inflater.h"
#include "updater/core/InstallLayout.h"
#include "updater/core/Installer.h"
#include "updater/core/Signature.h"
#include "updater/server/UpdateFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace wb::updater;

TEST(Signature, AcceptsOnlyTheExactBytesUnderTheRightKey)
{
    const auto keys = wbtest::KeyPair::generate();
    const auto other = wbtest::KeyPair::generate();
    const QByteArray msg = "[UpdateInfo]\r\nNewestRelease=18.0.1\r\n";
    const QByteArray sig = wbtest::signBase64(msg, keys.secretKey);
    EXPECT_TRUE(verifyIndexSignature(msg, sig, keys.publicKey));
    EXPECT_TRUE(verifyIndexSignature(msg, " " + sig.left(40) + "\r\n" + sig.mid(40) + "\n", keys.publicKey));
    QByteArray changed = msg;
    changed[changed.size() - 3] = '2';
    EXPECT_FALSE(verifyIndexSignature(changed, sig, keys.publicKey));
    EXPECT_FALSE(verifyIndexSignature(msg + "\r\n", sig, keys.publicKey));
    EXPECT_FALSE(verifyIndexSignature(msg, sig, other.publicKey));
    EXPECT_FALSE(verifyIndexSignature(msg, sig, {}));
    EXPECT_FALSE(verifyIndexSignature(msg, "not*base64", keys.publicKey));
    EXPECT_FALSE(verifyIndexSignature(msg, sig.left(20), keys.publicKey));
    EXPECT_FALSE(verifyIndexSignature(msg, "<html>404</html>", keys.publicKey));
}

TEST(Signature, PublicKeyComesFromTheInstallationFile)
{
    wbtest::TempDir dir;
    const auto keys = wbtest::KeyPair::generate();
    ASSERT_TRUE(QDir().mkpath(dir.file("Resource")));
    const InstallLayout l = InstallLayout::forProgramDir(dir.path());
    EXPECT_TRUE(updatePublicKey(l).isEmpty());
    ASSERT_TRUE(wbtest::writeFile(dir.file("Resource/WEBRENEW.PUB"), keys.publicKey.toBase64() + "\n"));
    EXPECT_EQ(updatePublicKey(l), keys.publicKey);
    ASSERT_TRUE(wbtest::writeFile(dir.file("Resource/WEBRENEW.PUB"), "short"));
    EXPECT_TRUE(updatePublicKey(l).isEmpty());
}

// The published test vectors of SHA-256, whole, in uneven pieces and from a file.
TEST(Signature, Sha256GivesThePublishedDigests)
{
    const struct {
        QByteArray message;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {QByteArray(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    wbtest::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.left(20).toStdString());
        EXPECT_EQ(sha256Hex(c.message), c.digest);
        Sha256Stream pieces;
        for (qsizetype at = 0, step = 1; at < c.message.size(); at += step, step = step * 3 + 1)
            pieces.add(c.message.constData() + at, std::min(step, c.message.size() - at));
        EXPECT_EQ(pieces.hex(), c.digest);
        ASSERT_TRUE(wbtest::writeFile(dir.file("m"), c.message));
        EXPECT_EQ(sha256HexOfFile(dir.file("m")), c.digest);
    }
    EXPECT_TRUE(sha256HexOfFile(dir.file("none")).isEmpty());
}

TEST(Inflater, InflatesInBlocksAndRefusesDamagedStreams)
{
    wbtest::TempDir dir;
    QByteArray data;
    for (unsigned i = 0; i < 300000; ++i)
        data += char('a' + (i * 7919) % 26);
    const QByteArray z = zlibCompress(data);
    {
        Inflater inf;
        ASSERT_TRUE(inf.open(dir.file("out")));
        for (qsizetype at = 0; at < z.size(); at += 1024)
            ASSERT_TRUE(inf.feed(z.constData() + at, std::min<qsizetype>(1024, z.size() - at)));
        ASSERT_TRUE(inf.finish()) << inf.errorString().toStdString();
        EXPECT_EQ(inf.sha256Hex(), sha256Hex(data));
        EXPECT_EQ(wbtest::readFile(dir.file("out")), data);
    }
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    QByteArray flipped = z;
    flipped[z.size() / 2] = char(flipped[z.size() / 2] ^ 0x55);
    const Case bad[] = {{"truncated", z.left(z.size() - 10)},
                        {"trailing data", z + "junk"},
                        {"error page", "<html><body>404 Not Found</body></html>"},
                        {"flipped byte", flipped},
                        {"empty", QByteArray()}};
    for (const Case& c : bad) {
        Inflater inf;
        ASSERT_TRUE(inf.open(dir.file("bad")));
        const bool fed = inf.feed(c.bytes.constData(), c.bytes.size());
        EXPECT_FALSE(fed && inf.finish()) << c.name;
    }
}

// The hash is taken on a thread of its own while the stream inflates: more blocks than it queues,
// and an inflater dropped halfway (a cancelled download) ends without waiting for more.
TEST(Inflater, HashesWhileItInflatesAndStopsWhenDropped)
{
    wbtest::TempDir dir;
    QByteArray data(12 * 1024 * 1024, Qt::Uninitialized);
    quint32 x = 7;
    for (char& c : data) {
        x = x * 1664525u + 1013904223u;
        c = char((x >> 24) & 0x1F);
    }
    const QByteArray z = zlibCompress(data, 1);
    {
        Inflater inf;
        ASSERT_TRUE(inf.open(dir.file("big")));
        for (qsizetype at = 0; at < z.size(); at += 65536)
            ASSERT_TRUE(inf.feed(z.constData() + at, std::min<qsizetype>(65536, z.size() - at)));
        ASSERT_TRUE(inf.finish());
        EXPECT_EQ(inf.sha256Hex(), sha256Hex(data));
        EXPECT_EQ(inf.sha256Hex(), sha256Hex(data)); // asked again
    }
    {
        Inflater inf;
        ASSERT_TRUE(inf.open(dir.file("half")));
        ASSERT_TRUE(inf.feed(z.constData(), z.size() / 2));
        EXPECT_TRUE(inf.sha256Hex().isEmpty()); // not finished: no hash
    }
    Inflater off(false);
    ASSERT_TRUE(off.open(dir.file("off")));
    ASSERT_TRUE(off.feed(z.constData(), z.size()));
    ASSERT_TRUE(off.finish());
    EXPECT_TRUE(off.sha256Hex().isEmpty());
    EXPECT_EQ(wbtest::readFile(dir.file("off")), data);
}

TEST(Inflater, EndsAStreamThatKeepsComingWithOrWithoutOutput)
{
    wbtest::TempDir dir;
    constexpr qint64 kLimit = 1 << 20;
    // empty stored blocks: valid deflate that never produces a byte
    QByteArray empty("\x78\x01", 2);
    for (int i = 0; i < 1000; ++i)
        empty += QByteArray("\x00\x00\x00\xFF\xFF", 5);
    const QByteArray big = zlibCompress(QByteArray(4 * kLimit, 'z'));
    struct Case {
        const char* name;
        QByteArray head;
        QByteArray repeat;
        bool refusedWhileFed; // the input's own bound, not the inflated size (found while inflating)
    };
    const Case cases[] = {{"nothing out", empty, QByteArray("\x00\x00\x00\xFF\xFF", 5).repeated(1000), true},
                          {"too much out", big.left(big.size() - 8), QByteArray(), false}};
    for (const Case& c : cases) {
        Inflater inf(false, kLimit);
        ASSERT_TRUE(inf.open(dir.file("out")));
        bool fed = inf.feed(c.head.constData(), c.head.size());
        for (int i = 0; fed && !c.repeat.isEmpty() && i < 1000; ++i)
            fed = inf.feed(c.repeat.constData(), c.repeat.size());
        if (c.refusedWhileFed) {
            EXPECT_FALSE(fed) << c.name;
        }
        EXPECT_FALSE(inf.finish()) << c.name;
        EXPECT_FALSE(inf.errorString().isEmpty()) << c.name;
        EXPECT_LE(QFileInfo(dir.file("out")).size(), kLimit + 256 * 1024) << c.name;
    }
}

namespace {
QFile::Permissions perms(const QString& p) { return QFileInfo(p).permissions(); }
}

TEST(Installer, MovesAllKeepingExecutableBitsOrRestoresEverything)
{
    wbtest::TempDir dir;
    const QString inst = dir.file("inst");
    ASSERT_TRUE(wbtest::makeInstallation(inst));
    ASSERT_TRUE(wbtest::writeFile(inst + "/Resource/a.txt", "old a"));
    ASSERT_TRUE(wbtest::writeFile(inst + "/blocker", "a file where a folder is wanted"));
    auto stage = [&](const QString& name, const QByteArray& content) {
        const QString p = dir.file("stage/" + name);
        EXPECT_TRUE(wbtest::writeFile(p, content));
        return p;
    };

    // A failure at the third file puts the first two back and removes the folder it created.
    const QList<StagedFile> failing = {{stage("1", "new main"), inst + "/Warmbau18", false},
                                       {stage("2", "new a"), inst + "/Resource/a.txt", false},
                                       {stage("3", "new c"), inst + "/newdir/c.txt", false},
                                       {stage("4", "x"), inst + "/blocker/x", false}};
    const QByteArray oldMain = wbtest::readFile(inst + "/Warmbau18");
    QString error;
    EXPECT_FALSE(installStaged(failing, dir.file("old"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(wbtest::readFile(inst + "/Warmbau18"), oldMain);
    EXPECT_TRUE(perms(inst + "/Warmbau18") & QFile::ExeOwner);
    EXPECT_EQ(wbtest::readFile(inst + "/Resource/a.txt"), "old a");
    EXPECT_FALSE(QFileInfo::exists(inst + "/newdir"));

    const QList<StagedFile> good = {{stage("5", "new main"), inst + "/Warmbau18", false},
                                    {stage("6", "new a"), inst + "/Resource/a.txt", false},
                                    {stage("7", "installer"), inst + "/wb18update", true},
                                    {stage("8", "deep"), inst + "/Resource/x/y/z.txt", false}};
    ASSERT_TRUE(installStaged(good, dir.file("old"), &error)) << error.toStdString();
    EXPECT_EQ(wbtest::readFile(inst + "/Warmbau18"), "new main");
    EXPECT_TRUE(perms(inst + "/Warmbau18") & QFile::ExeOther);
    EXPECT_TRUE(perms(inst + "/wb18update") & QFile::ExeOwner);
    EXPECT_FALSE(perms(inst + "/Resource/a.txt") & QFile::ExeOwner);
    EXPECT_EQ(wbtest::readFile(inst + "/Resource/x/y/z.txt"), "deep");
    EXPECT_TRUE(QDir(dir.file("old")).entryList(QDir::Files).isEmpty());
}
