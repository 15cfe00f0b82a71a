#include "shell/pak/PakStreams.h"

#include "shell/pak/PakCipher.h"
#include "support/ChildRun.h"
#include "support/TempDir.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <unistd.h>

using wb::shell::ECorruptFile;
using wb::shell::EStreamError;
using wb::shell::TPakStreams;

namespace {

QByteArray hex(const char* h)
{
    return QByteArray::fromHex(QByteArray(h));
}

// flags 20 20, signature, one entry "VER" with 4 data bytes
const char* const kVerFixture = "2020" "0102030405060708" "01000000" "0300" "564552" "04000000" "12000000";

QByteArray sampleProject()
{
    TPakStreams pak;
    pak.AddStream("VER", hex("12000000"));
    pak.AddStream("Projekt", QByteArray("\"Name\";\"Wert\"\r\n\"Haus\";1,5\r\n").repeated(200));
    pak.AddStream("Leer", QByteArray());
    return pak.SaveToByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(PakStreams, StartsCompressedPlainAndEmpty)
{
    TPakStreams pak;
    EXPECT_TRUE(pak.Compressed());
    EXPECT_FALSE(pak.Encrypted());
    EXPECT_TRUE(pak.Key().isEmpty());
    EXPECT_EQ(pak.StreamCount(), 0);
}

TEST(PakStreams, EmptyContainerLayout)
{
    TPakStreams pak;
    pak.setCompressed(false);
    EXPECT_EQ(pak.SaveToByteArray().toHex(), QByteArray("2020" "0102030405060708" "00000000"));

    pak.setCompressed(true);
    const QByteArray saved = pak.SaveToByteArray();
    EXPECT_EQ(saved.left(2), QByteArray("&"
                                        " "));
    EXPECT_EQ(wb::shell::PakDecompress(saved.mid(2)).toHex(), QByteArray("0102030405060708" "00000000"));
}

TEST(PakStreams, ReproducesTheVerFixture)
{
    TPakStreams pak;
    pak.LoadFromByteArray(hex(kVerFixture));
    EXPECT_FALSE(pak.Compressed());
    EXPECT_FALSE(pak.Encrypted());
    EXPECT_EQ(pak.StreamNames(), QStringList{"VER"});
    EXPECT_EQ(pak.GetStream("ver"), hex("12000000"));
    // Compressed stays False after loading a stored file, so the next save is stored too
    EXPECT_EQ(pak.SaveToByteArray().toHex(), QByteArray(kVerFixture));

    TPakStreams built;
    built.setCompressed(false);
    built.AddStream("VER", hex("12000000"));
    EXPECT_EQ(built.SaveToByteArray().toHex(), QByteArray(kVerFixture));
}

TEST(PakStreams, NamesAreCaseInsensitiveSortedAndFirstWins)
{
    TPakStreams pak;
    pak.setCompressed(false);
    pak.AddStream("b", QByteArray("2"));
    pak.AddStream("VER", QByteArray("first"));
    pak.AddStream("ver", QByteArray("second"));
    pak.AddStream("A", QByteArray("1"));
    pak.AddStream("\u00c4rger", QByteArray("\xc4")); // CP1252 name byte 0xC4
    pak.AddStream("", QByteArray("ignored"));
    pak.AddStream("nil", static_cast<QIODevice*>(nullptr));
    EXPECT_EQ(pak.StreamNames(), (QStringList{"A", "b", "VER", "\u00c4rger"}));
    EXPECT_EQ(pak.GetStream("Ver"), QByteArray("first"));
    EXPECT_EQ(pak.SaveToByteArray().toHex(), QByteArray("2020" "0102030405060708" "04000000"
                                                        "0100" "41" "01000000" "31"
                                                        "0100" "62" "01000000" "32"
                                                        "0300" "564552" "05000000" "6669727374"
                                                        "0500" "c472676572" "01000000" "c4"));

    // a file holding a name twice keeps the first stream
    TPakStreams dup;
    dup.LoadFromByteArray(hex("2020" "0102030405060708" "02000000" "0300" "564552" "01000000" "31"
                              "0300" "766572" "01000000" "32"));
    EXPECT_EQ(dup.StreamNames(), QStringList{"VER"});
    EXPECT_EQ(dup.GetStream("VER"), QByteArray("1"));
}

TEST(PakStreams, DeviceCopiesFollowTheStreamRules)
{
    TPakStreams pak;
    QByteArray srcBytes("whole source");
    QBuffer src(&srcBytes);
    src.open(QIODevice::ReadOnly);
    src.seek(6);
    pak.AddStream("S", &src); // copies from the start, whatever the position
    EXPECT_EQ(pak.GetStream("S"), srcBytes);

    QByteArray destBytes("0123456789");
    QBuffer dest(&destBytes);
    dest.open(QIODevice::ReadWrite);
    dest.seek(4);
    pak.GetStream("S", &dest); // written at the position, then rewound
    EXPECT_EQ(destBytes, QByteArray("0123whole source"));
    EXPECT_EQ(dest.pos(), 0);

    dest.seek(3);
    pak.GetStream("missing", &dest);
    EXPECT_EQ(dest.pos(), 0);
    EXPECT_EQ(destBytes, QByteArray("0123whole source"));

    EXPECT_TRUE(pak.RemoveStream("s"));
    EXPECT_FALSE(pak.HasStream("S"));
    EXPECT_FALSE(pak.RemoveStream("S"));
}

TEST(PakStreams, RoundTripsThroughFilesAndDevices)
{
    wbtest::TempDir dir;
    const QString path = dir.file("Haus.prj");
    TPakStreams pak;
    pak.LoadFromByteArray(sampleProject());
    EXPECT_TRUE(pak.Compressed());
    writeFile(path, "old contents that must be replaced as a whole");
    pak.SaveToFile(path);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Haus.prj"}) << "no temporary file left";

    TPakStreams back;
    back.AddStream("Alt", QByteArray("replaced by the load"));
    back.LoadFromFile(path);
    EXPECT_EQ(back.StreamNames(), (QStringList{"Leer", "Projekt", "VER"}));
    EXPECT_EQ(back.GetStream("Leer"), QByteArray());
    EXPECT_TRUE(back.HasStream("Leer"));
    EXPECT_EQ(back.SaveToByteArray(), sampleProject());

    // LoadFromStream reads from the start, whatever the position
    QByteArray bytes = sampleProject();
    QBuffer buf(&bytes);
    buf.open(QIODevice::ReadOnly);
    buf.seek(bytes.size() - 1);
    TPakStreams fromDevice;
    fromDevice.LoadFromStream(&buf);
    EXPECT_EQ(fromDevice.StreamCount(), 3);
}

// A file that cannot be read or written is told in German with its cause.
TEST(PakStreams, FileErrorsAreReported)
{
    wbtest::TempDir dir;
    QDir(dir.path()).mkdir("Ordner.prj");
    writeFile(dir.file("geschuetzt.prj"), sampleProject());
    QFile::setPermissions(dir.file("geschuetzt.prj"), QFileDevice::WriteOwner);
    // another user may look into the folder, but not read the write-only file
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadOther | QFileDevice::ExeOther);
    const struct {
        QString file;
        const char* reason;
    } reads[] = {
        {dir.file("fehlt.prj"), "Die Datei ist nicht vorhanden"},
        {dir.file("Ordner.prj"), "Der Name ist der eines Ordners"},
        {dir.file("geschuetzt.prj"), "Keine Berechtigung zum Lesen dieser Datei"},
    };
    for (const auto& c : reads) {
        const auto load = [&]() -> std::string {
            TPakStreams pak;
            try {
                pak.LoadFromFile(c.file);
                return "gelesen";
            } catch (const EStreamError& e) {
                return e.message().toStdString();
            }
        };
        // root reads a file without read permission: the load runs as another user then
        const std::string said = ::geteuid() == 0 ? wbtest::asUser(65534, load) : load();
        EXPECT_EQ(said, "Die Datei \"" + c.file.toStdString() + "\" kann nicht gelesen werden: " + c.reason + ".");
    }
    TPakStreams pak;
    try {
        pak.SaveToFile(dir.file("no/such/folder/x.prj"));
        ADD_FAILURE() << "saved";
    } catch (const EStreamError& e) {
        EXPECT_EQ(e.message(), "Die Datei \"" + dir.file("no/such/folder/x.prj")
                                   + "\" kann nicht gespeichert werden: Der Ordner ist nicht vorhanden.");
    }
}

TEST(PakStreams, EnciphersOnlyWithAKey)
{
    TPakStreams pak;
    pak.AddStream("VER", hex("12000000"));
    pak.setEncrypted(true);
    EXPECT_EQ(pak.SaveToByteArray().at(1), ' ') << "no key, no cipher";

    for (bool compressed : {true, false}) {
        SCOPED_TRACE(compressed);
        pak.setCompressed(compressed);
        pak.setKey("geheim");
        const QByteArray saved = pak.SaveToByteArray();
        EXPECT_EQ(saved.left(2), QByteArray(compressed ? "&*" : " *"));

        TPakStreams asked;
        int asks = 0;
        asked.setOnAskForKey([&](TPakStreams&) {
            ++asks;
            return QStringLiteral("geheim");
        });
        asked.LoadFromByteArray(saved);
        EXPECT_EQ(asks, 1);
        EXPECT_EQ(asked.GetStream("VER"), hex("12000000"));
        EXPECT_EQ(asked.Key(), QStringLiteral("geheim"));
        EXPECT_TRUE(asked.Encrypted());
        EXPECT_EQ(asked.Compressed(), compressed);

        TPakStreams byKey;
        byKey.setKey("geheim");
        byKey.LoadFromByteArray(saved);
        EXPECT_EQ(byKey.GetStream("VER"), hex("12000000"));

        for (const char* wrong : {"falsch", ""}) {
            TPakStreams other;
            other.setKey(wrong);
            EXPECT_THROW(other.LoadFromByteArray(saved), ECorruptFile) << wrong;
        }
    }
}

TEST(PakStreams, RefusedKeyStoresPlainBytesUnderTheCipherFlag)
{
    TPakStreams pak;
    pak.setCompressed(false);
    pak.setEncrypted(true);
    pak.setKey("40663"); // refused by the key schedule
    pak.AddStream("VER", hex("12000000"));
    const QByteArray saved = pak.SaveToByteArray();
    EXPECT_EQ(saved.toHex(), QByteArray("202a") + QByteArray(kVerFixture).mid(4));

    TPakStreams back;
    back.setKey("40663");
    back.LoadFromByteArray(saved);
    EXPECT_EQ(back.GetStream("VER"), hex("12000000"));
}

TEST(PakStreams, CorruptInputFailsAndLeavesTheContainerAsItWas)
{
    const QByteArray good = sampleProject();
    QByteArray enciphered;
    {
        TPakStreams e;
        e.AddStream("VER", hex("12000000"));
        e.setEncrypted(true);
        e.setKey("geheim");
        enciphered = e.SaveToByteArray();
    }
    const struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"one byte", hex("20")},
        {"flags only", hex("2020")},
        {"short signature", hex("2020010203040506")},
        {"wrong signature", hex("2020" "0102030405060709" "00000000")},
        {"no count", hex("2020" "0102030405060708" "0000")},
        {"negative count", hex("2020" "0102030405060708" "ffffffff")},
        {"count past the end", hex("2020" "0102030405060708" "02000000" "0100" "41" "00000000")},
        {"name past the end", hex("2020" "0102030405060708" "01000000" "0900" "41")},
        {"data past the end", hex("2020" "0102030405060708" "01000000" "0100" "41" "05000000" "3132")},
        {"negative data length", hex("2020" "0102030405060708" "01000000" "0100" "41" "feffffff")},
        {"compressed, truncated", good.left(good.size() - 8)},
        {"compressed, garbled", [&] {
             QByteArray b = good;
             for (qsizetype i = 12; i < b.size(); i += 7)
                 b[i] = char(b[i] ^ 0x5a);
             return b;
         }()},
        {"compressed, body without signature", "& " + wb::shell::PakCompress("not a container body")},
        {"enciphered, no key", enciphered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPakStreams pak;
        pak.setCompressed(false);
        pak.setKey("");
        pak.AddStream("Kept", QByteArray("old"));
        int corruptEvents = 0;
        pak.setOnCorrupt([&](TPakStreams&) { ++corruptEvents; });
        try {
            pak.LoadFromByteArray(c.bytes);
            ADD_FAILURE() << "accepted";
        } catch (const ECorruptFile& e) {
            EXPECT_EQ(e.message(), QStringLiteral("File is corrupt."));
        }
        EXPECT_EQ(corruptEvents, 1);
        EXPECT_EQ(pak.StreamNames(), QStringList{"Kept"});
        EXPECT_EQ(pak.GetStream("Kept"), QByteArray("old"));
        EXPECT_FALSE(pak.Compressed());
        EXPECT_FALSE(pak.Encrypted());
    }
}

TEST(PakStreams, ContainersCodeAtTheSameTime)
{
    // coder and cipher keep no shared state: two threads code at once and get the same bytes
    const QByteArray plain = sampleProject();
    TPakStreams ref;
    ref.LoadFromByteArray(plain);
    ref.setEncrypted(true);
    ref.setKey("geheim");
    const QByteArray expected = ref.SaveToByteArray();
    std::atomic<int> mismatches{0};
    auto work = [&] {
        for (int i = 0; i < 20; ++i) {
            TPakStreams pak;
            pak.setKey("geheim");
            pak.LoadFromByteArray(expected);
            if (pak.SaveToByteArray() != expected || pak.GetStream("VER") != hex("12000000"))
                ++mismatches;
        }
    };
    std::thread t1(work), t2(work);
    t1.join();
    t2.join();
    EXPECT_EQ(mismatches.load(), 0);
}
