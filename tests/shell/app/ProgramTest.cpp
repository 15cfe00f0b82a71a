// The program itself: two processes hand over a file, a stale socket does not block, and a
// clean end saves the layouts and removes only our own temp folder.
#include "shell/base/InstanceName.h"
#include "shell/core/TempArea.h"
#include "support/TempDir.h"
#include "support/XmlBombs.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QString kProgram = QStringLiteral(WB_BIN_DIR "/Warmbau18");

struct Sandbox {
    wbtest::TempDir tmp;
    QString home = tmp.file("home");
    QString socketDir = tmp.file("t");

    Sandbox()
    {
        QDir().mkpath(home + "/run");
        QFile::setPermissions(home + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QDir().mkpath(socketDir);
    }
    QProcessEnvironment env(int autoquitMs) const
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("HOME", home);
        e.insert("XDG_CONFIG_HOME", home + "/.config");
        e.insert("XDG_DATA_HOME", home + "/.local/share");
        e.insert("XDG_CACHE_HOME", home + "/.cache");
        e.insert("XDG_RUNTIME_DIR", home + "/run");
        e.insert("TMPDIR", socketDir); // temporary files apart from other tests
        e.insert("QT_QPA_PLATFORM", "offscreen");
        e.insert("WARMBAU_SPLASH_MS", "0");
        e.insert("WARMBAU_TRACE", "1");
        e.insert("WARMBAU_AUTOQUIT_MS", QString::number(autoquitMs));
        return e;
    }
    void start(QProcess& p, const QStringList& args, int autoquitMs, const QString& cwd = {}) const
    {
        p.setProcessEnvironment(env(autoquitMs));
        if (!cwd.isEmpty())
            p.setWorkingDirectory(cwd);
        p.start(kProgram, args);
    }
    QString socketPath() const { return home + "/run/" + wb::singleInstanceName(kProgram); }
};

// Reads stdout until a line starting with prefix arrives; returns that line or empty.
QString waitForLine(QProcess& p, const QString& prefix, QString* all = nullptr, int ms = 20000)
{
    QDeadlineTimer deadline(ms);
    QString seen;
    while (!deadline.hasExpired()) {
        while (p.canReadLine()) {
            const QString line = QString::fromUtf8(p.readLine()).trimmed();
            seen += line + '\n';
            if (line.startsWith(prefix)) {
                if (all)
                    *all = seen;
                return line;
            }
        }
        if (p.state() == QProcess::NotRunning)
            break;
        p.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
    }
    if (all)
        *all = seen;
    return {};
}

void makeStaleSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray p = QFile::encodeName(path);
    ASSERT_LT(size_t(p.size()), sizeof(addr.sun_path));
    memcpy(addr.sun_path, p.constData(), size_t(p.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ::close(fd);
}

} // namespace

TEST(Program, SecondStartHandsOverTheAbsolutePathAfterAStaleSocket)
{
    Sandbox box;
    makeStaleSocket(box.socketPath()); // left by a copy that crashed
    ASSERT_TRUE(QFileInfo::exists(box.socketPath()));

    QProcess first;
    box.start(first, {}, 60000);
    QString out;
    ASSERT_FALSE(waitForLine(first, "wb18: shown", &out).isEmpty()) << out.toStdString()
                                                                   << first.readAllStandardError().toStdString();

    const QString cwd = box.tmp.file("work");
    QDir().mkpath(cwd);
    QProcess second;
    box.start(second, {"-w", "sub/Haus.prj"}, 60000, cwd);
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(waitForLine(first, "wb18: received"), "wb18: received " + cwd + "/sub/Haus.prj");

    QProcess absolute; // an absolute path is the file, not a switch
    box.start(absolute, {"/d", cwd + "/Abs.prj"}, 60000, box.tmp.path());
    ASSERT_TRUE(absolute.waitForFinished(20000));
    EXPECT_EQ(waitForLine(first, "wb18: received"), "wb18: received " + cwd + "/Abs.prj");

    QProcess third; // without a file: the running copy only comes to the front
    box.start(third, {"/w"}, 60000, cwd);
    ASSERT_TRUE(third.waitForFinished(20000));
    EXPECT_EQ(waitForLine(first, "wb18: received"), "wb18: received");

    first.terminate();
    first.waitForFinished(10000);
    const QString err = QString::fromUtf8(first.readAllStandardError());
    EXPECT_TRUE(err.contains("Datei \"" + cwd + "/sub/Haus.prj\" ist nicht gültig")) << err.toStdString();
}

// Without XDG_RUNTIME_DIR, Qt's runtime folder in the temp folder may already belong to another
// user (made first, mode 0700): the program takes a private folder of its own in the user's cache
// and a second start finds it there; when none can be had, it says why.
TEST(Program, ARuntimeFolderTakenByAnotherUserIsReplacedByAnOwnOne)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a folder to another user";
    Sandbox box;
    const QString taken = box.socketDir + "/runtime-" + QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name);
    ASSERT_TRUE(QDir().mkpath(taken));
    ASSERT_EQ(::chown(QFile::encodeName(taken).constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(taken).constData(), 0700), 0);
    const auto start = [&](QProcess& p, const QStringList& args, const QString& cache = {}) {
        QProcessEnvironment e = box.env(60000);
        e.remove("XDG_RUNTIME_DIR");
        if (!cache.isEmpty())
            e.insert("XDG_CACHE_HOME", cache);
        p.setProcessEnvironment(e);
        p.start(kProgram, args);
    };
    QProcess first;
    start(first, {});
    QString out;
    ASSERT_FALSE(waitForLine(first, "wb18: shown", &out).isEmpty()) << out.toStdString() << first.readAllStandardError().toStdString();
    const QString own = box.home + "/.cache/wb18-runtime";
    EXPECT_TRUE(QFileInfo::exists(own + "/" + wb::singleInstanceName(kProgram)));
    EXPECT_EQ(QFileInfo(own).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    QProcess second;
    start(second, {"/w"});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(waitForLine(first, "wb18: received"), "wb18: received");
    first.terminate();
    first.waitForFinished(10000);

    // No cache folder can be made (its parent is a file): the start ends and names both folders.
    QFile blocker(box.tmp.file("datei"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QProcess none;
    start(none, {}, box.tmp.file("datei/cache"));
    ASSERT_TRUE(none.waitForFinished(30000));
    EXPECT_EQ(none.exitCode(), 1);
    const QString err = QString::fromUtf8(none.readAllStandardError());
    EXPECT_TRUE(err.contains("Der Laufzeit-Ordner \"" + taken + "\" gehört nicht dem angemeldeten Benutzer oder fehlt, und es gibt "
                             "keinen Ersatz: Der Ordner \"" + box.tmp.file("datei/cache") + "\" kann nicht angelegt werden."))
        << err.toStdString();
}

// A refused climate update (200 000 attributes on its root) is told while the window is open,
// not only when it closes; the start does not stall on it.
TEST(Program, ARefusedClimateUpdateIsToldAtStart)
{
    Sandbox box;
    const QString data = box.home + "/.local/share/ZAM/Warmbau 18/";
    QDir().mkpath(data + "dbupdate");
    QFile klima(data + "dbupdate/klima.xml");
    ASSERT_TRUE(klima.open(QIODevice::WriteOnly));
    klima.write("<K" + wbtest::attributeBomb() + "><R><a>1</a><b>2016-01-01</b><c/><d>1</d></R></K>");
    klima.close();

    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    box.start(p, {}, 600000);
    QString out;
    const QString line = waitForLine(p, "wb18: Fehler: Die Klimafaktoren-Datei klima.xml ist fehlerhaft: ", &out, 60000);
    EXPECT_EQ(p.state(), QProcess::Running);
    p.terminate();
    p.waitForFinished(10000);
    EXPECT_TRUE(line.endsWith("Das Element in Zeile 1 hat mehr als 256 Attribute. Datei: " + data + "dbupdate/klima.xml"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("wb18: shown\n")) << out.toStdString(); // the window came first
}

// A damaged project given at the start or handed over to the running copy: one box in German,
// not a second with the reader's text.
TEST(Program, ADamagedProjectGivesOneBoxAtStartAndOnHandOver)
{
    Sandbox box;
    const QString bad = box.tmp.file("kaputt.prj");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("&  no container at all");
    f.close();
    const QString told = "wb18: Fehler: Schwerer Fehler! Die Datei kann nicht gelesen werden.";
    QProcess p;
    box.start(p, {bad}, 200);
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(err.count("wb18: Fehler: "), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(told)) << err.toStdString();
    EXPECT_FALSE(err.contains("File is corrupt")) << err.toStdString();

    QProcess first;
    first.setProcessChannelMode(QProcess::MergedChannels);
    box.start(first, {}, 60000);
    QString out;
    ASSERT_FALSE(waitForLine(first, "wb18: shown", &out).isEmpty()) << out.toStdString();
    for (const QStringList& args : {QStringList{bad}, QStringList{"/w"}}) { // the second only follows the first
        QProcess second;
        box.start(second, args, 60000);
        ASSERT_TRUE(second.waitForFinished(20000));
    }
    QString seen;
    EXPECT_EQ(waitForLine(first, "wb18: received", &seen), "wb18: received " + bad);
    const QString afterFirst = waitForLine(first, "wb18: received", &out);
    seen += out;
    EXPECT_EQ(afterFirst, "wb18: received");
    first.terminate();
    first.waitForFinished(10000);
    EXPECT_EQ(seen.count("wb18: Fehler: "), 1) << seen.toStdString();
    EXPECT_TRUE(seen.contains(told)) << seen.toStdString();
    EXPECT_FALSE(seen.contains("File is corrupt")) << seen.toStdString();
}

TEST(Program, CleanEndSavesLayoutsAndRemovesOnlyItsOwnTemp)
{
    Sandbox box;
    const QString user = box.home + "/Documents/ZAM/Warmbau 18/";
    wb::shell::TempArea other; // a folder of a process that still runs
    ASSERT_TRUE(other.open(user + "Temp"));
    QFile keep(other.path() + "keep.tmp");
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();

    // A climate update nested 60 000 levels deep in the data folder: refused, the start goes on.
    const QString data = box.home + "/.local/share/ZAM/Warmbau 18/";
    QDir().mkpath(data + "dbupdate");
    QFile klima(data + "dbupdate/klima.xml");
    ASSERT_TRUE(klima.open(QIODevice::WriteOnly));
    klima.write("<K><R>" + QByteArray("<a>").repeated(60000));
    klima.close();

    QProcess p;
    box.start(p, {}, 200);
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
    EXPECT_TRUE(err.contains("Die Klimafaktoren-Datei klima.xml ist fehlerhaft: Die Elemente sind tiefer als 8 Ebenen verschachtelt."))
        << err.toStdString();
    for (const char* f : {"MRUList.dat", "Layout.dat", "Toolbar1.dat", "panels.ini"})
        EXPECT_TRUE(QFileInfo::exists(user + "Config/" + f)) << f;
    EXPECT_TRUE(QFileInfo::exists(other.path() + "keep.tmp"));
    const QStringList left = QDir(user + "Temp").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_EQ(left, QStringList{QFileInfo(other.path().chopped(1)).fileName()});
    for (const char* d : {"DB", "Text", "Layout", "Bericht", "Projekte"})
        EXPECT_TRUE(QFileInfo(data + d).isDir()) << d;
}
