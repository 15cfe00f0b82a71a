// The save every user file goes through: the name holds the old file or the whole new one, and a
// failure says why in German (a nearly full disk, a folder or file of another user, no folder).
#include "shell/base/SafeFile.h"
#include "shell/base/Exceptions.h"
#include "support/ChildRun.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

QByteArray contentOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(fehlt)");
}

constexpr uid_t kOtherUser = 65534;

} // namespace

TEST(SafeSaveFile, TheNameHoldsTheOldOrTheWholeNewFile)
{
    const QString full = QStringLiteral("Die Datei ist größer, als das System für eine Datei erlaubt");
    const QString denied = QStringLiteral("Keine Berechtigung zum Schreiben in diesen Ordner oder diese Datei");
    struct Case {
        const char* what;
        int size;
        rlim_t limit;     // file-size limit of the child (RLIM_INFINITY: none)
        bool otherUser;   // the save runs as another user than the folder's owner
        bool fileOfOther; // the existing file belongs to that user but is write-protected
        QString reason;   // empty: saved
    } cases[] = {
        {"saved", 10000, RLIM_INFINITY, false, false, {}},
        {"the buffer's flush fails", 10000, 4096, false, false, full},
        {"nothing can be written", 100, 0, false, false, full},
        {"a write past the buffer is cut short", 60000, 16384, false, false, full},
        {"the folder is another user's", 100, RLIM_INFINITY, true, false, denied},
        {"the file is write-protected", 100, RLIM_INFINITY, true, true, denied},
    };
    for (const Case& c : cases) {
        if (c.otherUser && ::getuid() != 0) {
            ADD_FAILURE() << c.what << ": needs root to play another user";
            continue;
        }
        wbtest::TempDir dir;
        const QString file = dir.file("Daten.txt");
        {
            QFile old(file);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("alt");
        }
        if (c.otherUser) // the other user sees the folder and its file
            QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                  | QFileDevice::ReadOther | QFileDevice::ExeOther);
        if (c.fileOfOther) {
            ASSERT_EQ(::chown(QFile::encodeName(dir.path()).constData(), kOtherUser, kOtherUser), 0);
            ASSERT_EQ(::chown(QFile::encodeName(file).constData(), kOtherUser, kOtherUser), 0);
            QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        }
        const QByteArray bytes(c.size, 'n');
        const auto save = [&]() -> std::string {
            QString error;
            return wb::writeFileSafely(file, bytes, &error) ? std::string() : error.toStdString();
        };
        const std::string said = c.otherUser ? wbtest::asUser(kOtherUser, save) : wbtest::underFileSizeLimit(c.limit, save);
        if (c.reason.isEmpty()) {
            EXPECT_EQ(said, "") << c.what;
            EXPECT_EQ(contentOf(file), bytes) << c.what;
        } else {
            EXPECT_EQ(said, wb::writeFailureText(file, c.reason, true).toStdString()) << c.what;
            EXPECT_EQ(contentOf(file), "alt") << c.what;
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Daten.txt"}) << c.what;
    }

    // The file's own errorString() is the German reason too (callers pass it on in their texts).
    {
        wbtest::TempDir dir;
        const std::string said = wbtest::underFileSizeLimit(4096, [&]() -> std::string {
            wb::SafeSaveFile f(dir.file("Daten.txt"));
            if (!f.open(QIODevice::WriteOnly))
                return "nicht geöffnet";
            f.write(QByteArray(10000, 'n'));
            return f.commitChecked() ? "gespeichert" : f.errorString().toStdString();
        });
        EXPECT_EQ(QString::fromStdString(said), full);
        wb::SafeSaveFile f(dir.file("fehlt/Daten.txt"));
        EXPECT_FALSE(f.open(QIODevice::WriteOnly));
        EXPECT_EQ(f.errorString(), QStringLiteral("Der Ordner ist nicht vorhanden"));
    }

    // No folder: said so, nothing made.
    wbtest::TempDir dir;
    QString error;
    EXPECT_FALSE(wb::writeFileSafely(dir.file("fehlt/Daten.txt"), "x", &error));
    EXPECT_EQ(error.toStdString(), wb::writeFailureText(dir.file("fehlt/Daten.txt"), QStringLiteral("Der Ordner ist nicht vorhanden"), false).toStdString());
}

// A save into a folder the user may only read cannot keep the ".bak": nothing is written, the
// message names the cause in German (not Qt's "Existing file … is not writable").
TEST(SafeSaveFile, ABakThatCannotBeMadeSaysWhy)
{
    if (::getuid() != 0)
        GTEST_FAIL() << "needs root to play another user";
    wbtest::TempDir dir;
    const QString file = dir.file("Haus.prj");
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadOther | QFileDevice::ExeOther);
    const std::string said = wbtest::asUser(kOtherUser, [&]() -> std::string {
        try {
            wb::saveKeepingBak(file, [](const QString& f) {
                if (!wb::writeFileSafely(f, "neu"))
                    throw wb::EWarmbauException(QStringLiteral("nicht geschrieben"));
            });
            return "gespeichert";
        } catch (const wb::EWarmbauException& e) {
            return e.message().toStdString();
        }
    });
    EXPECT_EQ(said, "Die Sicherungskopie \"" + dir.file("Haus.bak").toStdString() + "\" von \"" + file.toStdString()
                        + "\" kann nicht angelegt werden: Keine Berechtigung zum Schreiben in diesen Ordner oder diese Datei. "
                          "Die Datei wurde nicht gespeichert, ihr bisheriger Inhalt ist erhalten.");
    EXPECT_EQ(contentOf(file), "alt");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Haus.prj"});
}

// A save killed midway leaves "<bak>.old" beside the file; opening removes it, nothing else.
TEST(SafeSaveFile, TheSpareOfAKilledSaveIsRemovedOnOpening)
{
    wbtest::TempDir dir;
    for (const char* name : {"Haus.prj", "Haus.bak", "Haus.bak.old", "Anderes.bak.old", "Haus.prj.bak.old"}) {
        QFile f(dir.file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    wb::removeStaleSpare(dir.file("Haus.prj"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"Anderes.bak.old", "Haus.bak", "Haus.prj", "Haus.prj.bak.old"}));
    wb::removeStaleSpare(dir.file("Haus.prj"), dir.file("Haus.prj.bak"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"Anderes.bak.old", "Haus.bak", "Haus.prj"}));
}
