// Whole runs against the loopback server: each ends with the installation fully updated or untouched.
#include "updater/server/RunHelpers.h"
#include "support/TempDir.h"
#include "updater/core/HttpFetch.h"
#include "updater/core/Inflater.h"
#include "updater/core/UpdateRun.h"
#include "updater/server/UpdateFixture.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <gtest/gtest.h>

using namespace wb::updater;
using wbtest::Stage;
using wbtest::TestUpdateServer;
using wbtest::UpdateFile;

namespace {

const QString kNew = wbtest::dayText(QDateTime(QDate(2024, 5, 1), QTime(10, 30)));
const QString kOld = wbtest::dayText(QDateTime(QDate(2017, 1, 1), QTime(0, 0)));

class UpdateRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        inst = dir.file("inst");
        ASSERT_TRUE(wbtest::makeInstallation(inst, "18.0.0"));
        ASSERT_TRUE(wbtest::writeFile(inst + "/Resource/klima.xml", "old climate", QDateTime(QDate(2018, 1, 1), QTime(8, 0))));
        ASSERT_TRUE(server.start());
        keys = wbtest::KeyPair::generate();
        files = {{"Warmbau18", wbtest::fakeProgram("Warmbau18", "18.0.1") + QByteArray(5000, 'p'), kNew},
                 {"Resource\\klima.xml", "new climate", kNew},
                 {"Resource\\Foo.ADB", QByteArray(70000, 'f'), kNew},
                 {"Daten\\neu.dat", "brand new", kNew}};
        before = wbtest::snapshot(inst);
    }

    UpdateOptions options(int timeoutMs = 400) const
    {
        UpdateOptions o;
        o.layout = InstallLayout::forProgramDir(inst);
        o.baseUrl = server.baseUrl();
        o.publicKey = keys.publicKey;
        o.timeoutMs = timeoutMs;
        return o;
    }

    wbtest::RunOutcome run(bool install = true, const std::function<void(UpdateRun&)>& hook = {}, int timeoutMs = 400)
    {
        UpdateRun r(options(timeoutMs));
        r.setInstalledVersion("18.0.0");
        if (hook)
            hook(r);
        auto o = wbtest::runUpdate(r, install);
        r.removeStaging();
        return o;
    }

    void expectUntouched() { EXPECT_EQ(wbtest::snapshot(inst), before); }

    void expectUpdated()
    {
        for (const UpdateFile& f : files) {
            const QString local = InstallLayout::forProgramDir(inst).targetFor(f.indexPath).value();
            EXPECT_EQ(wbtest::readFile(local), f.content) << f.indexPath.toStdString();
        }
        EXPECT_TRUE(QFileInfo(inst + "/Warmbau18").permissions() & QFile::ExeOwner);
        EXPECT_TRUE(QFileInfo(inst + "/Webrenew").permissions() & QFile::ExeOwner);
        EXPECT_EQ(QDir(inst).entryList({".webrenew-*"}, QDir::AllEntries | QDir::Hidden).size(), 0);
    }

    wbtest::TempDir dir;
    QString inst;
    TestUpdateServer server;
    wbtest::KeyPair keys;
    QList<UpdateFile> files;
    QMap<QString, QString> before;
};

} // namespace

TEST_F(UpdateRunTest, FullUpdateFetchesLowerCaseZlibNamesAndMovesAllIntoPlace)
{
    const QByteArray index = wbtest::publish(server, keys, files);
    const auto o = run();
    ASSERT_EQ(o.error, UpdateError::None);
    EXPECT_EQ(o.stage, Stage::Install);
    EXPECT_EQ(o.due, QStringList({"Warmbau18=Warmbau18", "klima.xml=Resource\\klima.xml", "Foo.ADB=Resource\\Foo.ADB",
                                  "neu.dat=Daten\\neu.dat"}));
    qint64 zsize = 0;
    for (const auto& f : files)
        zsize += server.file(indexFileName(f.indexPath).toLower() + ".zlib").size();
    EXPECT_EQ(o.total, zsize);
    EXPECT_GE(o.received, zsize + index.size()); // the index counts as received
    EXPECT_TRUE(server.requests().contains("GET foo.adb.zlib"));
    EXPECT_TRUE(server.requests().contains("HEAD foo.adb.zlib"));
    EXPECT_FALSE(o.installerCame);
    expectUpdated();
}

TEST_F(UpdateRunTest, AnswersWithoutLengthWork)
{
    wbtest::publish(server, keys, files);
    for (const auto& f : files)
        server.setMode(indexFileName(f.indexPath).toLower() + ".zlib", TestUpdateServer::Mode::NoLength);
    server.setMode("files.txt", TestUpdateServer::Mode::NoLength);
    const auto o = run();
    ASSERT_EQ(o.error, UpdateError::None);
    EXPECT_EQ(o.total, 0); // no announced sizes
    expectUpdated();
}

TEST_F(UpdateRunTest, NothingDueWhenLocalFilesAreAsNewAsListed)
{
    const QDateTime t(QDate(2018, 1, 1), QTime(8, 0, 1)); // odd second: counts as 08:00:00
    ASSERT_TRUE(wbtest::writeFile(inst + "/Resource/klima.xml", "old climate", t));
    before = wbtest::snapshot(inst);
    files = {{"Warmbau18", "x", kOld},
             {"resource\\KLIMA.XML", "y", wbtest::dayText(QDateTime(QDate(2018, 1, 1), QTime(8, 0)))},
             {"wb18update", "installer", kNew}}; // NewestRelease equals the installed version
    wbtest::PublishOptions po;
    po.newest = "18.0.0";
    wbtest::publish(server, keys, files, po);
    const auto o = run();
    EXPECT_EQ(o.error, UpdateError::None);
    EXPECT_EQ(o.due, QStringList());
    EXPECT_EQ(o.invalid, QStringList());
    expectUntouched();
}

TEST_F(UpdateRunTest, InstallerFollowsTheDateRuleForAnotherRelease)
{
    files = {{"wb18update", wbtest::fakeProgram("wb18update", "18.0.1"), kNew}};
    wbtest::publish(server, keys, files);
    const auto o = run();
    ASSERT_EQ(o.error, UpdateError::None);
    EXPECT_TRUE(o.installerCame);
    EXPECT_TRUE(QFileInfo(inst + "/wb18update").permissions() & QFile::ExeOwner);
}

TEST_F(UpdateRunTest, OnlyTheInstallerBesideTheProgramsCountsAsCome)
{
    // one of that name elsewhere is installed, but the installer started afterwards would be
    // whatever lies beside the programs
    files = {{"Resource\\WB18UPDATE", wbtest::fakeProgram("wb18update", "18.0.1"), kNew}};
    wbtest::publish(server, keys, files);
    const auto o = run();
    ASSERT_EQ(o.error, UpdateError::None);
    EXPECT_EQ(o.due, QStringList{"WB18UPDATE=Resource\\WB18UPDATE"});
    EXPECT_FALSE(o.installerCame);
    EXPECT_EQ(wbtest::readFile(inst + "/Resource/WB18UPDATE"), files[0].content);
}

TEST_F(UpdateRunTest, HugeAnnouncedLengthsNeitherOverflowTheTotalNorHang)
{
    wbtest::publish(server, keys, files);
    for (const auto& f : files)
        server.setMode(indexFileName(f.indexPath).toLower() + ".zlib", TestUpdateServer::Mode::HugeLength);
    QElapsedTimer clock;
    clock.start();
    const auto o = run();
    EXPECT_FALSE(o.timedOut);
    EXPECT_EQ(o.error, UpdateError::DownloadFailed);
    EXPECT_GT(o.total, qint64(1) << 62); // four announced 2^62 bytes: held at the largest value
    EXPECT_LT(clock.elapsed(), 5000);
    expectUntouched();
}

TEST_F(UpdateRunTest, UnreadableAndEscapingLinesAreReportedAndSkipped)
{
    wbtest::PublishOptions po;
    po.extraFilesLines = "Resource\\dot.txt=45000.5\r\n"
                         "..\\evil=45000\r\n"
                         "Resource\\..\\..\\evil2=45000\r\n"
                         "\\tmp\\evil3=45000\r\n"
                         "C:\\evil4=45000\r\n"
                         "Resource\\later.txt=99999999\r\n"
                         "just text\r\n";
    wbtest::publish(server, keys, files, po);
    const auto o = run();
    ASSERT_EQ(o.error, UpdateError::None);
    EXPECT_EQ(o.invalid, QStringList({"Resource\\dot.txt=45000.5", "..\\evil=45000", "Resource\\..\\..\\evil2=45000",
                                      "\\tmp\\evil3=45000", "C:\\evil4=45000", "Resource\\later.txt=99999999", "just text"}));
    EXPECT_EQ(o.due.size(), files.size());
    expectUpdated();
    EXPECT_FALSE(QFileInfo::exists(dir.file("evil")));
    EXPECT_FALSE(QFileInfo::exists(dir.file("evil2")));
}

TEST_F(UpdateRunTest, FailuresLeaveTheInstallationUntouched)
{
    struct Case {
        const char* name;
        std::function<void()> spoil;
        UpdateError expected;
        Stage stage;
        // cases that wait for a time-out keep it short; the others leave a loaded machine time
        int timeoutMs = 1500;
    };
    auto zname = [this](int i) { return indexFileName(files[i].indexPath).toLower() + ".zlib"; };
    const Case cases[] = {
        {"index 404", [&] { server.removeFile("files.txt"); }, UpdateError::IndexFailed, Stage::Check},
        {"index 500", [&] { server.setMode("files.txt", TestUpdateServer::Mode::ServerError); }, UpdateError::IndexFailed, Stage::Check},
        {"index stalls", [&] { server.setMode("files.txt", TestUpdateServer::Mode::Stall); }, UpdateError::IndexFailed, Stage::Check, 400},
        {"index error page never ends", [&] { server.setMode("files.txt", TestUpdateServer::Mode::EndlessError); },
         UpdateError::IndexFailed, Stage::Check, 400},
        {"index redirects to itself", [&] { server.setMode("files.txt", TestUpdateServer::Mode::RedirectLoop); },
         UpdateError::IndexFailed, Stage::Check},
        // no complete answer within the time-out: as good as no server
        {"index header never ends", [&] { server.setMode("files.txt", TestUpdateServer::Mode::EndlessHeader); },
         UpdateError::NoConnection, Stage::Check, 400},
        {"index drips", [&] { server.setMode("files.txt", TestUpdateServer::Mode::Drip); }, UpdateError::IndexFailed, Stage::Check, 400},
        {"signature drips", [&] { server.setMode("files.txt.sig", TestUpdateServer::Mode::Drip); }, UpdateError::BadSignature,
         Stage::Check, 400},
        {"no NewestRelease",
         [&] {
             const QByteArray t = "[UpdateFiles]\r\nWarmbau18=" + kNew.toUtf8() + "\r\n";
             server.setFile("files.txt", t);
             server.setFile("files.txt.sig", wbtest::signBase64(t, keys.secretKey));
         },
         UpdateError::IndexFailed, Stage::Check},
        {"signature missing", [&] { server.removeFile("files.txt.sig"); }, UpdateError::BadSignature, Stage::Check},
        {"signature of another key",
         [&] { server.setFile("files.txt.sig", wbtest::signBase64(server.file("files.txt"), wbtest::KeyPair::generate().secretKey)); },
         UpdateError::BadSignature, Stage::Check},
        {"index changed after signing",
         [&] { server.setFile("files.txt", server.file("files.txt").replace("18.0.1", "18.0.2")); }, UpdateError::BadSignature, Stage::Check},
        {"zlib 404", [&] { server.removeFile(zname(2)); }, UpdateError::DownloadFailed, Stage::Download},
        {"zlib 500", [&] { server.setMode(zname(3), TestUpdateServer::Mode::ServerError); }, UpdateError::DownloadFailed, Stage::Download},
        {"zlib stalls", [&] { server.setMode(zname(2), TestUpdateServer::Mode::Stall); }, UpdateError::DownloadFailed, Stage::Download, 400},
        {"zlib error page never ends", [&] { server.setMode(zname(1), TestUpdateServer::Mode::EndlessError); },
         UpdateError::DownloadFailed, Stage::Download, 400},
        {"zlib announces a huge length", [&] { server.setMode(zname(2), TestUpdateServer::Mode::HugeLength); },
         UpdateError::DownloadFailed, Stage::Download, 400},
        {"zlib damaged", [&] { server.setFile(zname(1), "not a zlib stream"); }, UpdateError::DownloadFailed, Stage::Download},
        // found only once the last download has ended, while the file still inflates
        {"last zlib cut short", [&] { server.setFile(zname(3), zlibCompress(files[3].content).chopped(3)); },
         UpdateError::DownloadFailed, Stage::Download},
        {"hash differs", [&] { server.setFile(zname(1), zlibCompress("evil climate")); }, UpdateError::BadHash, Stage::Download},
        {"a folder is in the way", [&] { wbtest::writeFile(inst + "/Daten", "a file named like the folder"); }, UpdateError::CopyFailed,
         Stage::Install},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.clear();
        wbtest::publish(server, keys, files);
        c.spoil();
        before = wbtest::snapshot(inst);
        QElapsedTimer clock;
        clock.start();
        const auto o = run(true, {}, c.timeoutMs);
        EXPECT_FALSE(o.timedOut);
        EXPECT_EQ(o.error, c.expected);
        EXPECT_EQ(o.stage, c.stage);
        EXPECT_LT(clock.elapsed(), 5000);
        expectUntouched();
        QFile::remove(inst + "/Daten");
        before = wbtest::snapshot(inst);
    }
}

TEST_F(UpdateRunTest, IndexWithoutHashesOrKeyIsRefused)
{
    wbtest::PublishOptions po;
    po.hashes = false;
    wbtest::publish(server, keys, files, po);
    EXPECT_EQ(run().error, UpdateError::BadHash);
    expectUntouched();

    wbtest::publish(server, keys, files);
    UpdateOptions o = options();
    o.publicKey.clear();
    UpdateRun r(o);
    EXPECT_EQ(wbtest::runUpdate(r, true).error, UpdateError::NoKey);
    expectUntouched();
}

TEST_F(UpdateRunTest, NoAnswerMeansNoConnectionUnlessTheNetworkIsKnownUp)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    UpdateOptions o = options();
    o.baseUrl = QUrl(QStringLiteral("http://127.0.0.1:%1/zam/update18/").arg(closed.serverPort()));
    closed.close();
    UpdateRun a(o);
    EXPECT_EQ(wbtest::runUpdate(a, true, false).error, UpdateError::NoConnection);
    UpdateRun b(o);
    EXPECT_EQ(wbtest::runUpdate(b, true, true).error, UpdateError::IndexFailed);
    expectUntouched();
}

TEST_F(UpdateRunTest, CancelInTheMiddleInstallsNothing)
{
    wbtest::publish(server, keys, files);
    const auto o = run(true, [](UpdateRun& r) {
        QObject::connect(&r, &UpdateRun::fileStarted, &r, [&r](const QString&, int i) {
            if (i == 2)
                r.cancel();
        });
    });
    EXPECT_EQ(o.error, UpdateError::Cancelled);
    EXPECT_EQ(o.stage, Stage::Download);
    expectUntouched();
}

// A file's hash is still being taken when the run is cancelled and dropped: the hashing thread is
// joined once, by whoever ends last, and nothing waits on an inflater that has gone. A large file
// keeps its last blocks hashing while the next file starts; the cancel comes then.
TEST_F(UpdateRunTest, CancelWhileAHashIsPendingEndsCleanly)
{
    QByteArray big(24 * 1024 * 1024, Qt::Uninitialized);
    quint32 x = 11;
    for (char& c : big) {
        x = x * 1664525u + 1013904223u;
        c = char(x >> 24);
    }
    files.insert(0, {"Resource\\gross.adb", big, kNew});
    wbtest::publish(server, keys, files);
    for (int round = 0; round < 3; ++round) {
        bool afterBig = false;
        const auto o = run(true, [&afterBig](UpdateRun& r) {
            QObject::connect(&r, &UpdateRun::fileStarted, &r, [&r, &afterBig](const QString& name, int) {
                if (afterBig)
                    r.cancel();
                afterBig = name.contains(QLatin1String("gross"), Qt::CaseInsensitive);
            });
        });
        EXPECT_EQ(o.error, UpdateError::Cancelled) << round;
        expectUntouched();
    }
}

TEST(ServerUrl, EncodesNamesUnderTheBaseAddress)
{
    const QUrl base("http://example.org/zam/update18/");
    EXPECT_EQ(serverUrl(base, "files.txt").toString(), "http://example.org/zam/update18/files.txt");
    EXPECT_EQ(serverUrl(base, "a b#.zlib").toEncoded(), "http://example.org/zam/update18/a%20b%23.zlib");
    EXPECT_EQ(serverUrl(QUrl("http://h/zam/update18"), "x").toString(), "http://h/zam/update18/x");
}
