#include "shell/catalogio/CatalogueIo.h"
#include "shell/catalogio/EarlierVersion.h"
#include "shell/data/DatabaseError.h"
#include "shell/datamodule/Fixture.h"

#include <QSettings>

using namespace wb::shell;
using wbtest::RulesEnv;

namespace {

// An earlier installation in a temp folder: its settings file, database and text folders.
struct Earlier {
    QString root;
    int n;
    QString config() const { return root + QStringLiteral("/config"); }
    QString db() const { return root + QStringLiteral("/wb%1/DB").arg(n); }
    QString txt() const { return root + QStringLiteral("/wb%1/Text").arg(n); }
    Earlier(const QString& r, int number, bool folders = true) : root(r), n(number)
    {
        QDir().mkpath(config());
        if (folders) {
            QDir().mkpath(db());
            QDir().mkpath(txt());
        }
        QSettings s(config() + QStringLiteral("/Warmbau%1.ini").arg(n), QSettings::IniFormat);
        const QString k = QStringLiteral("Software/ZAM/Warmbau%1/").arg(n);
        s.setValue(k + QStringLiteral("Path/DBPath"), db());
        s.setValue(k + QStringLiteral("Path/TxtPath"), txt());
        s.setValue(k + QStringLiteral("Einstellungen/Allgemein/Projektpfad"), QStringLiteral("/alt/Projekte"));
        s.setValue(k + QStringLiteral("Layout/StandardLayoutOO"), QStringLiteral("Alt.ott"));
        s.setValue(k + QStringLiteral("Layout/StandardLayoutWP"), QStringLiteral("../Ausbruch.rtf"));
    }
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(EarlierVersion, NewestUsableVersionIsOfferedAndItsLayoutFolderFollows)
{
    wbtest::TempDir tmp;
    Earlier v16(tmp.path(), 16);
    // Without any version, none.
    EXPECT_FALSE(findEarlierVersion(tmp.path() + QStringLiteral("/nichts"), {}).has_value());
    Earlier v17(tmp.path(), 17);
    const QString layout = QStringLiteral("/home/user18/.local/share/ZAM/Warmbau 18/Layout/");
    auto v = findEarlierVersion(v17.config(), layout);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->number, 17);
    EXPECT_EQ(v->versionText, QStringLiteral("ZAM Warmbau Version 17"));
    EXPECT_EQ(v->layoutDir, QStringLiteral("/home/user18/.local/share/ZAM/Warmbau 17/Layout/"));
    EXPECT_EQ(v->layoutOO, QStringLiteral("Alt.ott"));
    // Version 17's folders gone: 16 is next.
    QDir(v17.db()).removeRecursively();
    v = findEarlierVersion(v17.config(), layout);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->number, 16);
    // Versions below 15 have no layouts.
    Earlier v14(tmp.path() + QStringLiteral("/b"), 14);
    v = findEarlierVersion(v14.config(), layout);
    ASSERT_TRUE(v.has_value());
    EXPECT_FALSE(v->hasLayouts);
}

TEST(EarlierVersion, TakeoverCarriesSettingsLayoutsDatabasesAndMissingTextFiles)
{
    RulesEnv from; // the earlier installation's catalogues
    RulesEnv to;
    wbtest::TempDir tmp;
    Earlier e(tmp.path(), 17);
    const QString layoutDir = tmp.path() + QStringLiteral("/data/Warmbau 18/Layout/");
    writeFile(tmp.path() + QStringLiteral("/data/Warmbau 17/Layout/Alt.ott"), "ott");
    writeFile(tmp.path() + QStringLiteral("/data/Warmbau 17/Ausbruch.rtf"), "rtf");

    // Earlier entries: a material the target has and one it lacks; text modules with files.
    for (const char* name : {"Beton", "Lehm"}) {
        MemTable& b = from.t("BSTTabelle");
        b.append();
        b.fieldByName(QStringLiteral("Baustoff")).setAsString(QString::fromLatin1(name));
        b.post();
    }
    MemTable& own = to.t("BSTTabelle");
    own.append();
    own.fieldByName(QStringLiteral("Baustoff")).setAsString(QStringLiteral("Beton"));
    own.post();
    const char* texts[][2] = {{"Neu", "neu.rtf"}, {"Da", "da.rtf"}, {"Aus", "../../geheim.rtf"}, {"Abs", "/etc/passwd"}};
    for (const auto& t : texts) {
        MemTable& b = from.t("BausteinTabelle");
        b.append();
        b.fieldByName(QStringLiteral("Baustein")).setAsString(QString::fromLatin1(t[0]));
        b.fieldByName(QStringLiteral("Filename")).setAsString(QString::fromLatin1(t[1]));
        b.post();
    }
    writeFile(e.txt() + QStringLiteral("/neu.rtf"), "neu");
    writeFile(e.txt() + QStringLiteral("/da.rtf"), "alt");
    writeFile(tmp.path() + QStringLiteral("/wb17/geheim.rtf"), "x");
    const QString textDir = to.tmp.path() + QStringLiteral("/Text/");
    writeFile(textDir + QStringLiteral("da.rtf"), "eigen");
    // The earlier catalogue files, named in other case.
    from.data->closeConnection(DataConnection::AdsConnection);
    ASSERT_TRUE(QFile::copy(from.tmp.path() + QStringLiteral("/DB/baustoff.sqlite"), e.db() + QStringLiteral("/BAUSTOFF.sqlite")));
    ASSERT_TRUE(QFile::copy(from.tmp.path() + QStringLiteral("/DB/baustein.sqlite"), e.db() + QStringLiteral("/Baustein.sqlite")));
    ASSERT_TRUE(QFile::copy(from.tmp.path() + QStringLiteral("/DB/Fenster.sqlite"), e.db() + QStringLiteral("/Fenster.sqlite")));

    auto v = findEarlierVersion(e.config(), layoutDir);
    ASSERT_TRUE(v.has_value());
    SettingsStore current(tmp.path() + QStringLiteral("/current.ini"));
    TakeoverTarget target{layoutDir, textDir, tmp.path(), &current, &to.t("BausteinTabelle")};
    QStringList log;
    QString taken;
    TCatalogueIo io(*to.data, {});
    TakeoverHooks hooks;
    hooks.takeSettings = [&](const SettingsStore& s) {
        taken = s.readString(QString::fromLatin1(kSettingsKey) + QStringLiteral("/Allgemein"), QStringLiteral("projektpfad"), {});
    };
    hooks.importDatabase = [&](const TakeoverRow& row, const QString& file) {
        io.importFileName = file;
        return io.ImportDatabaseXml(QString::fromUtf8(row.importName), QString::fromLatin1(row.keyField),
                                    *to.data->table(QString::fromLatin1(row.table)), true, false, false);
    };
    hooks.log = [&](const QString& l) { log << l; };

    TakeoverChoice choice;
    choice.settings = true;
    choice.dbFolder = e.db();
    choice.boxes.assign(takeoverRows().size(), false);
    for (std::size_t i = 0; i < takeoverRows().size(); ++i) {
        const QString box = QString::fromLatin1(takeoverRows()[i].box);
        choice.boxes[i] = box == QLatin1String("cbBaustoff") || box == QLatin1String("cbText") ||
                          box == QLatin1String("cbNutzung") || box == QLatin1String("cbFenster");
    }
    runTakeover(*v, choice, target, hooks);
    EXPECT_EQ(taken, QStringLiteral("/alt/Projekte"));
    EXPECT_EQ(log, (QStringList{QStringLiteral("Die Einstellungen wurde übernommen."),
                                QStringLiteral("Es wurde das Layout Alt.ott importiert."),
                                QStringLiteral("Es wurden 1 Baustoffe importiert."),
                                QStringLiteral("Es wurden 0 Fenster importiert."),
                                QStringLiteral("Es wurden 4 Textbausteine importiert."),
                                QStringLiteral("Es wurden 1 Texte importiert. Textbausteine, die von ZAM ausgeliefert aber "
                                               "von Ihnen geändert wurden, müssen ggf. per Hand kopiert werden!")}));
    EXPECT_TRUE(QFileInfo::exists(layoutDir + QStringLiteral("Alt.ott")));
    EXPECT_FALSE(QFileInfo::exists(layoutDir + QStringLiteral("../Ausbruch.rtf")));
    EXPECT_EQ(current.readString(QString::fromLatin1(kLayoutKey), QStringLiteral("StandardLayoutOO"), {}), QStringLiteral("Alt.ott"));
    QFile da(textDir + QStringLiteral("da.rtf"));
    ASSERT_TRUE(da.open(QIODevice::ReadOnly));
    EXPECT_EQ(da.readAll(), "eigen");
    EXPECT_TRUE(QFileInfo::exists(textDir + QStringLiteral("neu.rtf")));
    EXPECT_FALSE(QFileInfo::exists(to.tmp.path() + QStringLiteral("/geheim.rtf")));
    EXPECT_EQ(own.recordCount(), 2);

    // A missing database stops the ones after it; what came before stays.
    log.clear();
    choice.settings = false;
    choice.boxes.assign(takeoverRows().size(), true);
    EXPECT_THROW(runTakeover(*v, choice, target, hooks), EDatabaseError);
    EXPECT_EQ(log, QStringList{QStringLiteral("Es wurden 0 Baustoffe importiert.")});
}

TEST(EarlierVersion, FileNamesFromCataloguesStayInTheirFolder)
{
    const struct {
        const char* name;
        bool ok;
    } cases[] = {{"a.rtf", true}, {"sub/a.rtf", true}, {"", false}, {"../a.rtf", false},
                 {"sub/../../a", false}, {"/etc/passwd", false}, {"..\\a.rtf", false}};
    for (const auto& c : cases)
        EXPECT_EQ(confinedFileName(QString::fromLatin1(c.name)), c.ok) << c.name;
}
