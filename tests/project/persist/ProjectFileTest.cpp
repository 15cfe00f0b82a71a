#include "project/persist/ProjectFile.h"

#include "SaveChildPayload.h"
#include "shell/base/SafeFile.h"
#include "shell/pak/PakCoder.h"
#include "support/ChildRun.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QtEndian>
#include <gtest/gtest.h>
#include <cerrno>

using namespace wb::project;
using wb::shell::TPakStreams;

namespace {

struct Pak {
    TPakStreams p;
    explicit Pak(const QByteArray& content) { p.AddStream(QStringLiteral("DATA"), content); }
    operator const TPakStreams&() const { return p; }
};
#define pakWith(x) Pak(x).p

QByteArray contentOf(const QString& file)
{
    TPakStreams p;
    p.LoadFromFile(file);
    return p.GetStream(QStringLiteral("DATA"));
}

void writeRaw(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(ProjectFile, SavingKeepsThePreviousVersionAsBak)
{
    wbtest::TempDir dir;
    const QString file = dir.file("Haus.prj");
    saveProjectFile(pakWith("v1"), file);
    EXPECT_FALSE(QFile::exists(dir.file("Haus.bak")));
    saveProjectFile(pakWith("v2"), file);
    EXPECT_EQ(contentOf(file), "v2");
    EXPECT_EQ(contentOf(dir.file("Haus.bak")), "v1"); // extension replaced, not appended
    EXPECT_FALSE(QFile::exists(dir.file("Haus.prj.bak")));
    saveProjectFile(pakWith("v3"), file);
    EXPECT_EQ(contentOf(dir.file("Haus.bak")), "v2");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"Haus.bak", "Haus.prj"}));
    EXPECT_EQ(bakFileName(QStringLiteral("/a/b.c/Haus")), QStringLiteral("/a/b.c/Haus.bak"));
}

TEST(ProjectFile, FailedWriteLeavesFileAndBakAsTheyWere)
{
    wbtest::TempDir dir;
    const QString file = dir.file("Haus.prj");
    saveProjectFile(pakWith("v1"), file);
    saveProjectFile(pakWith("v2"), file);
    // The write fails after the previous version was renamed (disk full, say).
    EXPECT_THROW(saveProjectFileWith([](const QString&) { throw wb::shell::EStreamError("disk full"); }, file),
                 wb::shell::EStreamError);
    EXPECT_EQ(contentOf(file), "v2");
    EXPECT_EQ(contentOf(dir.file("Haus.bak")), "v1");
}

// A save onto a nearly full disk (the child's files cannot grow past the limit): below the write
// buffer's 16 KB the failure shows only when the buffer is flushed, above it in the write itself.
// Either way the project keeps its content, the ".bak" its own, and the message says why.
TEST(ProjectFile, SaveOntoAFullDiskKeepsTheOldFileAndSaysWhy)
{
    const struct {
        const char* what;
        int size;
        rlim_t limit;
    } cases[] = {
        {"10 KB, nothing free", 10000, 0},
        {"10 KB, 4 KB free", 10000, 4096},
        {"10 KB, 8 KB free", 10000, 8192},
        {"60 KB, 16 KB free", 60000, 16384},
    };
    for (const auto& c : cases) {
        wbtest::TempDir dir;
        const QString file = dir.file("Haus.prj");
        saveProjectFile(pakWith("v1"), file);
        saveProjectFile(pakWith("v2"), file);
        TPakStreams pak;
        pak.setCompressed(false);
        pak.AddStream(QStringLiteral("DATA"), wbtest::savePayload(3, c.size));
        const std::string said = wbtest::underFileSizeLimit(c.limit, [&]() -> std::string {
            try {
                saveProjectFile(pak, file);
                return "gespeichert";
            } catch (const wb::EWarmbauException& e) {
                return e.message().toStdString();
            }
        });
        EXPECT_EQ(said, "Die Datei \"" + file.toStdString()
                            + "\" kann nicht gespeichert werden: Die Datei ist größer, als das System für eine Datei erlaubt. "
                              "Die bisherige Datei bleibt erhalten.")
            << c.what;
        EXPECT_EQ(contentOf(file), "v2") << c.what;
        EXPECT_EQ(contentOf(dir.file("Haus.bak")), "v1") << c.what;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"Haus.bak", "Haus.prj"})) << c.what;
    }
}

TEST(ProjectFile, BackupRotationKeepsFiveGenerations)
{
    wbtest::TempDir dir;
    const QString folder = backupFolder(dir.path(), QString(), QStringLiteral("w1"));
    EXPECT_TRUE(folder.startsWith(dir.path() + '/'));
    EXPECT_EQ(backupName(QString()), QStringLiteral("Neu.prj"));
    writeBackup(pakWith("b0"), folder, QStringLiteral("Neu.prj"));
    EXPECT_EQ(contentOf(folder + "Neu.prj"), "b0");
    writeBackup(pakWith("b1"), folder, QStringLiteral("Neu.prj"));
    EXPECT_EQ(contentOf(folder + "Neu.prj"), "b1");
    EXPECT_EQ(contentOf(folder + "Neu.prj.~1~"), "b0");
    for (int i = 2; i <= 7; ++i)
        writeBackup(pakWith("b" + QByteArray::number(i)), folder, QStringLiteral("Neu.prj"));
    // Newest under the plain name, generations 1 (newest) to 5 (oldest), nothing older.
    EXPECT_EQ(contentOf(folder + "Neu.prj"), "b7");
    for (int g = 1; g <= 5; ++g)
        EXPECT_EQ(contentOf(folder + QStringLiteral("Neu.prj.~%1~").arg(g)), "b" + QByteArray::number(7 - g));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 6);
}

TEST(ProjectFile, BackupsOfDifferentProjectsNeverMeet)
{
    wbtest::TempDir dir;
    QDir(dir.path()).mkpath("a");
    QDir(dir.path()).mkpath("b");
    const QString backup = dir.file("Backup");
    const QString a = backupFolder(backup, dir.file("a/Haus.prj"), "w1");
    const QString b = backupFolder(backup, dir.file("b/Haus.prj"), "w1");
    const QString aAgain = backupFolder(backup, dir.file("a/../a/Haus.prj"), "w2");
    EXPECT_NE(a, b);
    EXPECT_EQ(a, aAgain); // one folder per canonical path, whichever window writes
    EXPECT_NE(backupFolder(backup, QString(), "w1"), backupFolder(backup, QString(), "w2"));
    writeBackup(pakWith("A"), a, backupName(dir.file("a/Haus.prj")));
    writeBackup(pakWith("B"), b, backupName(dir.file("b/Haus.prj")));
    EXPECT_EQ(contentOf(a + "Haus.prj"), "A");
    EXPECT_EQ(contentOf(b + "Haus.prj"), "B");
}

TEST(ProjectFile, KindFromTheVerStream)
{
    auto ver = [](int size, qint32 kind) {
        QByteArray v(size, '\0');
        if (size >= 146)
            qToLittleEndian<qint32>(kind, v.data() + 142);
        return v;
    };
    struct Case {
        QByteArray ver;
        int kind;
    } cases[] = {{ver(154, 1), 1}, {ver(146, 2), 2}, {ver(154, 3), 3}, {ver(154, 7), 7},
                 {ver(145, 3), 0}, {QByteArray(), 0}, {ver(300, -1), -1}};
    for (const Case& c : cases) {
        TPakStreams p;
        if (!c.ver.isEmpty())
            p.AddStream(QStringLiteral("VER"), c.ver);
        EXPECT_EQ(projectKindOf(p), c.kind);
    }
}

TEST(ProjectFile, GarbledFileIsRefusedAndLeftAlone)
{
    wbtest::TempDir dir;
    const QString file = dir.file("kaputt.prj");
    const QByteArray junk("&  \x01\x02\x03 this is no container", 30);
    writeRaw(file, junk);
    TPakStreams p;
    int corrupt = 0;
    p.setOnCorrupt([&](TPakStreams&) { ++corrupt; });
    try {
        readProjectKind(p, file);
        FAIL() << "no exception";
    } catch (const wb::shell::ECorruptFile& e) {
        EXPECT_EQ(e.message(), QStringLiteral("File is corrupt."));
    }
    EXPECT_EQ(corrupt, 1);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), junk);
    EXPECT_THROW(readProjectKind(p, dir.file("fehlt.prj")), wb::shell::EStreamError);
}

// A child saving a large project is killed at random points of its saves, many times: the
// project's name holds a complete old or new version every time, and so does the ".bak".
TEST(ProjectFile, KilledSaveLeavesACompleteFileUnderItsName)
{
    constexpr int kSize = 3 << 20; // 3 MB of stream data, written uncompressed
    constexpr int kKills = 25;
    wbtest::TempDir dir;
    const QString file = dir.file("Haus.prj");
    const QString bak = dir.file("Haus.bak");
    // The version a file holds, or 0 when it is not one complete version.
    const auto versionOf = [&](const QString& f) {
        try {
            TPakStreams p;
            p.LoadFromFile(f);
            const QByteArray data = p.GetStream(QStringLiteral("DATA"));
            const int n = data.left(10).toInt();
            return n > 0 && data == wbtest::savePayload(n, kSize) ? n : 0;
        } catch (const std::exception&) {
            return 0;
        }
    };
    QRandomGenerator random(87);
    int last = 0;
    for (int k = 0; k < kKills; ++k) {
        QProcess child;
        child.start(QStringLiteral(SAVE_CHILD), {file, QString::number(kSize)});
        ASSERT_TRUE(child.waitForStarted());
        // Kill during the save after a random number of announced ones, a random way into it.
        const int saves = 1 + int(random.bounded(3));
        int announced = 0;
        while (announced < saves && child.waitForReadyRead(20000))
            while (child.canReadLine() && announced < saves) {
                child.readLine();
                ++announced;
            }
        ASSERT_EQ(announced, saves);
        volatile quint32 spin = random.bounded(3000000u);
        while (spin > 0)
            spin = spin - 1;
        child.kill();
        child.waitForFinished();
        ASSERT_TRUE(QFile::exists(file)) << "kill " << k;
        const int v = versionOf(file);
        ASSERT_GT(v, 0) << "kill " << k << ": the project's name holds no complete version";
        if (QFile::exists(bak)) {
            ASSERT_GT(versionOf(bak), 0) << "kill " << k << ": the .bak is not complete";
        }
        last = v;
    }
    EXPECT_GT(last, 0);
}

TEST(ProjectFile, MissingProjectIsRestoredFromItsBak)
{
    wbtest::TempDir dir;
    const QString file = dir.file("Haus.prj");
    saveProjectFile(pakWith("v1"), file);
    saveProjectFile(pakWith("v2"), file);
    EXPECT_FALSE(wb::hasRestorableBak(file)); // the project is there
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(wb::hasRestorableBak(file));
    QString error;
    ASSERT_TRUE(wb::restoreFromBak(file, &error)) << error.toStdString();
    EXPECT_EQ(contentOf(file), "v1");
    // An own copy: saving again keeps the restored version as the ".bak".
    saveProjectFile(pakWith("v3"), file);
    EXPECT_EQ(contentOf(file), "v3");
    EXPECT_EQ(contentOf(dir.file("Haus.bak")), "v1");
    EXPECT_FALSE(wb::restoreFromBak(file, &error)); // never over an existing file
    EXPECT_EQ(contentOf(file), "v3");
    EXPECT_FALSE(wb::hasRestorableBak(dir.file("Anderes.prj")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"Haus.bak", "Haus.prj"}));
}

TEST(ProjectFile, WriteErrorsNameTheirCauseInGerman)
{
    struct Case {
        int err;
        QFileDevice::FileError error;
        const char* reason;
    } cases[] = {
        {ENOSPC, QFileDevice::WriteError, "Der Datenträger ist voll"},
        {EDQUOT, QFileDevice::WriteError, "Der Datenträger ist voll"},
        {EACCES, QFileDevice::OpenError, "Keine Berechtigung zum Schreiben in diesen Ordner oder diese Datei"},
        {0, QFileDevice::PermissionsError, "Keine Berechtigung zum Schreiben in diesen Ordner oder diese Datei"},
        {EROFS, QFileDevice::OpenError, "Der Datenträger ist schreibgeschützt"},
        {ETXTBSY, QFileDevice::OpenError, "Die Datei wird von einem anderen Programm verwendet"},
        {EFBIG, QFileDevice::WriteError, "Die Datei ist größer, als das System für eine Datei erlaubt"},
        {0, QFileDevice::WriteError, "Unbekannter Fehler beim Schreiben"},
        {EXDEV, QFileDevice::RenameError, "Unbekannter Fehler beim Schreiben (Fehlernummer 18)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wb::writeFailureReason(c.error, c.err, QStringLiteral("Unknown error")), QString::fromUtf8(c.reason)) << c.err;

    // A real failure: the folder is gone. The message names the file and the cause.
    wbtest::TempDir dir;
    const QString file = dir.file("fehlt/Haus.prj");
    try {
        saveProjectFile(pakWith("v1"), file);
        FAIL() << "saved";
    } catch (const wb::shell::EStreamError& e) {
        EXPECT_EQ(e.message(), "Die Datei \"" + file + "\" kann nicht gespeichert werden: Der Ordner ist nicht vorhanden.");
    }
    // Over an existing file the message says that the old one is kept.
    const QString kept = dir.file("Haus.prj");
    saveProjectFile(pakWith("v1"), kept);
    EXPECT_EQ(wb::writeFailureText(kept, "Der Datenträger ist voll", true),
              "Die Datei \"" + kept + "\" kann nicht gespeichert werden: Der Datenträger ist voll. Die bisherige Datei bleibt erhalten.");
}
