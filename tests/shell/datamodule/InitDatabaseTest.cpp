#include "Fixture.h"

#include "shell/base/ResourcePaths.h"
#include "shell/core/SettingsStore.h"

#include <sqlite3.h>

using namespace wb::shell;
using wbtest::StartEnv;

namespace {

struct Seen {
    QStringList messages, warnings;
    InitDatabaseUi ui()
    {
        return {[this](const QString& t) { messages << t; }, [this](const QString& t) { warnings << t; },
                [this](const QString& t) { messages << t; }};
    }
};

const QString kWarning = QStringLiteral(
    "Bei der Verbindung zu den Datenbanken ist ein Fehler aufgetreten:\r\nEs wird versucht, eine Verbindung zu den "
    "lokal installierten Datenbanken herzustellen.\r\nBitte dringend die Einstellungen zum Datenbankpfad unter "
    "\"Extras\" - \"Optionen\" korrigieren!");

} // namespace

TEST(InitDatabase, FreshStartCreatesUserDatabasesAndLoadsEveryReferenceTable)
{
    StartEnv env;
    TData data;
    Seen seen;
    const InitDatabaseInput in = env.input();
    const InitDatabaseResult r = tInitDatabase(data, in, seen.ui()).Execute();
    EXPECT_FALSE(r.fatal) << r.fatalText.toStdString();
    EXPECT_FALSE(r.terminate);
    EXPECT_TRUE(r.text.isEmpty()) << r.text.toStdString();
    EXPECT_TRUE(seen.messages.isEmpty());
    EXPECT_EQ(r.DBDir, in.DBDir);

    for (const CatalogueFile& f : catalogueFiles()) {
        EXPECT_TRUE(data.table(QString::fromLatin1(f.table))->active()) << f.table;
        if (f.connection == DataConnection::AdsConnection) {
            EXPECT_TRUE(QFileInfo::exists(in.DBDir + QString::fromLatin1(f.file) + QStringLiteral(".sqlite"))) << f.file;
        }
    }
    EXPECT_TRUE(QFileInfo::exists(in.CommonDir + QStringLiteral("Archiv Energieausweise/zam_CertVault.sqlite")));

    // The user's copies come in WAL mode (nothing converted, so nothing synced, at start); the
    // shipped files the program opens read-only keep a rollback journal.
    const auto journalMode = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) && f.size() >= 100 ? int(uchar(f.readAll().at(18))) : -1;
    };
    for (const CatalogueFile& f : catalogueFiles()) {
        const QString file = QString::fromLatin1(f.file) + QStringLiteral(".sqlite");
        if (f.connection == DataConnection::AdsConnection) {
            EXPECT_EQ(journalMode(in.DBDir + file), 2) << f.file;
        } else if (f.connection == DataConnection::AdsConnectionEAW) {
            EXPECT_EQ(journalMode(in.CommonDir + QStringLiteral("Archiv Energieausweise/") + file), 2) << f.file;
        }
    }
    EXPECT_EQ(journalMode(in.ResourceDir + QStringLiteral("Default/Tabelle.sqlite")), 1);
    EXPECT_EQ(journalMode(in.ResourceDir + QStringLiteral("PLZ.sqlite")), 1);
    EXPECT_TRUE(data.table(QStringLiteral("AdsTableEAW"))->active());

    // The catalogues hold the shipped seed rows; the material copies all of them.
    EXPECT_EQ(data.BSTTabelle().recordCount(), wbtest::csvRows(QStringLiteral(WB_SOURCE_RESOURCES "/seed/baustoff.csv")));
    EXPECT_GT(data.BSTTabelle().recordCount(), 0);
    EXPECT_EQ(data.BSTLookup3().recordCount(), data.BSTTabelle().recordCount());
    EXPECT_EQ(data.BSTLookup4().recordCount(), data.BSTTabelle().recordCount());
    EXPECT_EQ(data.BSTLookup().recordCount(), data.BSTTabelle().recordCount());
    EXPECT_EQ(data.PLZTabelle().recordCount(), wbtest::csvRows(QStringLiteral(WB_SOURCE_RESOURCES "/seed/PLZ.csv")));
    EXPECT_EQ(data.PLZTabelle().indexName(), QStringLiteral("POSTLEITZAHL"));

    // Every reference file with its rows and its index.
    for (const ReferenceFile& rf : referenceFiles()) {
        MemTable* t = data.table(QString::fromLatin1(rf.table));
        ASSERT_TRUE(t) << rf.table;
        EXPECT_TRUE(t->active()) << rf.table;
        if (rf.file) {
            EXPECT_EQ(int(t->store().rowCount()), wbtest::csvRows(wb::findFileNoCase(in.ResourceDir, QString::fromLatin1(rf.file))))
                << rf.file;
        }
    }
    EXPECT_EQ(data.NWGTypTabelle().indexName(), QStringLiteral("Bezeichnung"));
    EXPECT_EQ(data.BauteilTypTabelle().indexName(), QStringLiteral("Nr"));
    EXPECT_EQ(data.AnlagenLookup2().indexName(), QStringLiteral("SubTyp"));
    EXPECT_TRUE(data.Bauteilnachweis13Tabelle2().filtered());
    data.Bauteilnachweis13Tabelle2().first();
    while (!data.Bauteilnachweis13Tabelle2().eof()) {
        EXPECT_EQ(data.Bauteilnachweis13Tabelle2().fieldByName(QStringLiteral("Typ")).asInteger(), 7);
        data.Bauteilnachweis13Tabelle2().next();
    }

    // Kernel views: the two residential profiles filtered out, the no-demand profile there.
    EXPECT_TRUE(r.kernelError.isEmpty()) << r.kernelError.toStdString();
    MemTable& up = data.ADOTableUserProfiles2011();
    EXPECT_GT(up.recordCount(), 0);
    EXPECT_FALSE(up.locate(QStringLiteral("strObjectID"), QStringLiteral("w01_ResidentialBuilding_EFH")));
    EXPECT_TRUE(data.ADOTableDHWProfiles2011().locate(QStringLiteral("strObjectID"), QStringLiteral("dhw00_NoDemand")));
    EXPECT_GT(data.ADOTableETR2011().recordCount(), 0);
    EXPECT_TRUE(data.ADOTableETR2011().findField(QStringLiteral("strName")).isValid());

    // Every open table browses from first to last, every field readable.
    for (const QString& name : data.tableNames()) {
        MemTable& t = *data.table(name);
        if (!t.active())
            continue;
        int rows = 0;
        for (t.first(); !t.eof(); t.next(), ++rows)
            for (int f = 0; f < t.fieldCount(); ++f)
                (void)t.field(f).asString();
        EXPECT_EQ(rows, t.recordCount()) << name.toStdString();
    }
    EXPECT_TRUE(data.table(QStringLiteral("bsttabelle")) == &data.BSTTabelle());
}

TEST(InitDatabase, ExistingUserDatabaseIsNeverOverwritten)
{
    StartEnv env;
    const InitDatabaseInput in = env.input();
    {
        TData data;
        tInitDatabase(data, in).Execute();
        MemTable& t = data.BSTTabelle();
        t.first();
        ASSERT_TRUE(t.edit());
        t.fieldByName(QStringLiteral("Baustoff")).setAsString(QStringLiteral("Mein Baustoff"));
        ASSERT_TRUE(t.post());
        t.append();
        t.fieldByName(QStringLiteral("Baustoff")).setAsString(QStringLiteral("Noch einer"));
        ASSERT_TRUE(t.post());
    }
    TData data;
    const InitDatabaseResult r = tInitDatabase(data, in).Execute();
    EXPECT_FALSE(r.fatal);
    MemTable& t = data.BSTTabelle();
    EXPECT_EQ(t.recordCount(), wbtest::csvRows(QStringLiteral(WB_SOURCE_RESOURCES "/seed/baustoff.csv")) + 1);
    ASSERT_TRUE(t.locate(QStringLiteral("Baustoff"), QStringLiteral("Mein Baustoff")));
    EXPECT_EQ(t.fieldByName(QStringLiteral("Update")).asInteger() & 1, 1);
    EXPECT_TRUE(t.locate(QStringLiteral("Baustoff"), QStringLiteral("Noch einer")));
}

TEST(InitDatabase, UnusableChosenFolderFallsBackToTheDefaultFolder)
{
    StartEnv env;
    InitDatabaseInput in = env.input();
    QFile blocker(env.tmp.file(QStringLiteral("removed-drive")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    in.DBDir = blocker.fileName() + QStringLiteral("/DB/");
    TData data;
    Seen seen;
    const InitDatabaseResult r = tInitDatabase(data, in, seen.ui()).Execute();
    EXPECT_FALSE(r.fatal) << r.fatalText.toStdString();
    ASSERT_EQ(seen.messages.size(), 1);
    EXPECT_TRUE(seen.messages[0].startsWith(QStringLiteral("EDatabaseError: "))) << seen.messages[0].toStdString();
    EXPECT_EQ(seen.warnings, QStringList{kWarning});
    EXPECT_EQ(r.DBDir, in.DataDir + QStringLiteral("DB/"));
    EXPECT_TRUE(data.BSTTabelle().active());
    EXPECT_TRUE(QFileInfo::exists(in.DataDir + QStringLiteral("DB/baustoff.sqlite")));
}

TEST(InitDatabase, ChosenFolderThatIsGoneIsNotMadeAgain)
{
    StartEnv env;
    InitDatabaseInput in = env.input();
    in.DBDir = env.tmp.path() + QStringLiteral("/usb-stick/DB/");
    TData data;
    Seen seen;
    const InitDatabaseResult r = tInitDatabase(data, in, seen.ui()).Execute();
    EXPECT_FALSE(r.fatal);
    EXPECT_EQ(seen.warnings, QStringList{kWarning});
    EXPECT_EQ(r.DBDir, in.DataDir + QStringLiteral("DB/"));
    EXPECT_FALSE(QFileInfo::exists(in.DBDir));
    EXPECT_TRUE(data.BSTTabelle().active());
}

TEST(InitDatabase, UnusableDefaultFolderGoesOnWithClosedCatalogues)
{
    enum class Break { DefaultDB, StandardFolder };
    struct Case {
        const char* what;
        Break brk;
    };
    const Case cases[] = {
        {"default database folder is a file", Break::DefaultDB},
        // Both connections open before the tables: the standard folder missing opens no catalogue.
        {"standard folder missing", Break::StandardFolder},
    };
    for (const Case& c : cases) {
        StartEnv env;
        if (c.brk == Break::StandardFolder)
            env.ownResources();
        InitDatabaseInput in = env.input();
        if (c.brk == Break::DefaultDB) {
            QDir(in.DBDir).removeRecursively();
            QFile blocker(in.DataDir + QStringLiteral("DB"));
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
            blocker.close();
        } else {
            ASSERT_TRUE(QDir(wb::findFileNoCase(env.res, QStringLiteral("Default"))).removeRecursively());
        }
        TData data;
        Seen seen;
        const InitDatabaseResult r = tInitDatabase(data, in, seen.ui()).Execute();
        EXPECT_FALSE(r.fatal) << c.what << r.fatalText.toStdString();
        ASSERT_EQ(seen.messages.size(), 1) << c.what;
        EXPECT_TRUE(seen.messages[0].startsWith(QStringLiteral("EDatabaseError: "))) << c.what;
        EXPECT_TRUE(seen.warnings.isEmpty()) << c.what;
        EXPECT_FALSE(data.BSTTabelle().active()) << c.what;
        EXPECT_TRUE(data.PLZTabelle().active()) << c.what;
        EXPECT_TRUE(data.BauteilTypTabelle().active()) << c.what;
    }
}

TEST(InitDatabase, MissingReferenceFileEndsTheStartWithItsText)
{
    struct Case {
        const char* file;
        const char* text;
        bool terminate; // plain message instead of the fatal path
    };
    const Case cases[] = {
        {"Klima.adb", "Schwerer Fehler! Die Klimafaktoren-Datenbank fehlt.", false},
        {"Typ.adb", "Schwerer Fehler! Die Bauteil-Typ-Datenbank fehlt.", false},
        {"Werte2.adb", "Schwerer Fehler! Die Tabelenwerte-Datenbank fehlt.", false},
        {"anlageninput.adb", "Schwerer Fehler! Die Anlageneingabe-Datenbank (DIN 4701)fehlt.", false},
        {"btn13.adb", "Schwerer Fehler! Die Bauteilnachweis13-Datenbank fehlt.", true},
    };
    for (const Case& c : cases) {
        StartEnv env;
        env.ownResources();
        ASSERT_TRUE(QFile::remove(wb::findFileNoCase(env.res, QString::fromLatin1(c.file)))) << c.file;
        TData data;
        Seen seen;
        const InitDatabaseResult r = tInitDatabase(data, env.input(), seen.ui()).Execute();
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(r.text, text) << c.file;
        if (c.terminate) {
            EXPECT_TRUE(r.terminate);
            EXPECT_FALSE(r.fatal);
            EXPECT_EQ(seen.messages, QStringList{text});
        } else {
            EXPECT_TRUE(r.fatal) << c.file;
            EXPECT_EQ(r.fatalText, text);
        }
        // The later tables are still loaded and the failed one keeps its index.
        EXPECT_TRUE(data.PrinzipskizzenTabelle().active());
        EXPECT_EQ(data.KlimaTabelle().indexName(), QStringLiteral("PLZ"));
    }
}

TEST(InitDatabase, FatalConnectionFailures)
{
    struct Case {
        const char* remove;
        const char* prefix;
    };
    const Case cases[] = {
        {"PLZ.sqlite", "Bei der Verbindung zur PLZ-Datenbank ist ein Fehler aufgetreten:\r\n"},
    };
    for (const Case& c : cases) {
        StartEnv env;
        env.ownResources();
        ASSERT_TRUE(QFile::remove(env.res + QString::fromLatin1(c.remove)));
        TData data;
        const InitDatabaseResult r = tInitDatabase(data, env.input()).Execute();
        EXPECT_TRUE(r.fatal);
        EXPECT_TRUE(r.fatalText.startsWith(QString::fromUtf8(c.prefix))) << r.fatalText.toStdString();
        EXPECT_TRUE(data.BauteilTypTabelle().active()); // the thread goes on
    }
    // An archive folder that cannot be made.
    StartEnv env;
    InitDatabaseInput in = env.input();
    QDir().mkpath(in.CommonDir);
    QFile blocker(in.CommonDir + QStringLiteral("Archiv Energieausweise"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TData data;
    const InitDatabaseResult r = tInitDatabase(data, in).Execute();
    EXPECT_TRUE(r.fatal);
    EXPECT_TRUE(r.fatalText.startsWith(QStringLiteral("Bei der Verbindung zur Archiv-Datenbank ist ein Fehler aufgetreten:\r\n")));
}

TEST(InitDatabase, KernelViewsThatDoNotOpenAreReportedNotFatal)
{
    StartEnv env;
    InitDatabaseInput in = env.input();
    in.kernelPassword = QStringLiteral("falsch-42");
    TData data;
    const InitDatabaseResult r = tInitDatabase(data, in).Execute();
    EXPECT_FALSE(r.fatal);
    EXPECT_FALSE(r.kernelError.isEmpty());
    EXPECT_EQ(r.text, r.kernelError);
    EXPECT_FALSE(r.kernelError.contains(in.kernelPassword));
    EXPECT_FALSE(data.ADOTableETR2011().active());
    EXPECT_TRUE(data.BSTTabelle().active());
}

TEST(InitDatabase, KernelPasswordComesFromTheSettingElseTheShippedDefault)
{
    wbtest::TempDir tmp;
    const QString shipped = kernelDatabasePassword(nullptr, wbtest::shippedResources());
    EXPECT_FALSE(shipped.isEmpty());
    SettingsStore s(tmp.file(QStringLiteral("settings.ini")));
    EXPECT_EQ(kernelDatabasePassword(&s, wbtest::shippedResources()), shipped);
    s.write(QStringLiteral("Software/ZAM/Warmbau18/Einstellungen/Kernel"), QStringLiteral("DBPASSWORD"), QStringLiteral("anders"));
    EXPECT_EQ(kernelDatabasePassword(&s, wbtest::shippedResources()), QStringLiteral("anders"));
}

TEST(InitDatabase, UpdatedClimateCopyInTheDataFolderIsReadFirst)
{
    StartEnv env;
    InitDatabaseInput in = env.input();
    QFile f(in.DataDir + QStringLiteral("klima.adb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\"PLZ\",\"VonDatum\",\"Faktor\",\r\n10115,\"2401\",1.05,\r\n10115,\"2301\",0.98,\r\n");
    f.close();
    TData data;
    tInitDatabase(data, in).Execute();
    MemTable& k = data.KlimaTabelle();
    EXPECT_EQ(k.recordCount(), 2);
    k.first();
    EXPECT_EQ(k.fieldByName(QStringLiteral("VonDatum")).asString(), QStringLiteral("2301")); // PLZ;VonDatum order
}
