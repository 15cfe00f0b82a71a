// Climate-factor update file: reading by child position, import of missing records, emptied file.
#include "shell/base/Exceptions.h"
#include "shell/core/KlimaUpdate.h"
#include "support/TempDir.h"
#include "support/XmlBombs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <set>
#include <gtest/gtest.h>

using namespace wb::shell;

namespace {

const QByteArray kThree = R"(<?xml version="1.0" encoding="UTF-8"?>
<KLIMA version="2">
  <R><PLZ>10115</PLZ><AB>2016-01-01</AB><X>egal</X><F>1,05</F></R>
  <R><a>80331</a><b>2017-11-15</b><c/><d>0.98</d></R>
  <R><a>1067</a><b>2016-1-1</b><c/><d>1.10</d></R>
</KLIMA>
)";

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(KlimaUpdate, RecordsAreReadByChildPosition)
{
    const KlimaDocument doc = parseKlimaXml(kThree);
    ASSERT_EQ(doc.records.size(), 3);
    EXPECT_EQ(doc.records[0].PLZ, 10115);
    EXPECT_EQ(doc.records[0].VonDatum, "1601");
    EXPECT_DOUBLE_EQ(doc.records[0].Faktor, 1.05);
    EXPECT_EQ(doc.records[1].VonDatum, "1711");
    EXPECT_DOUBLE_EQ(doc.records[1].Faktor, 0.98);
    EXPECT_EQ(doc.records[2].PLZ, 1067);
    EXPECT_EQ(emptiedKlimaXml(doc), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KLIMA version=\"2\"/>\n");
}

TEST(KlimaUpdate, DamagedFilesAreRefusedWithAText)
{
    const char* bad[] = {
        "",
        "<K><R><a>1</a><b>2016-01-01</b><c/></R></K>",           // too few fields
        "<K><R><a>x</a><b>2016-01-01</b><c/><d>1</d></R></K>",   // postal code
        "<K><R><a>1</a><b>01.01.2016</b><c/><d>1</d></R></K>",   // date form
        "<K><R><a>1</a><b>2016-13-01</b><c/><d>1</d></R></K>",   // no such month
        "<K><R><a>1</a><b>2016-01-01</b><c/><d>eins</d></R></K>", // factor
        "<K><R><a>1</a><b>2016-01-01</b><c/><d>1</d></R>",       // not closed
    };
    for (const char* x : bad) {
        try {
            parseKlimaXml(x);
            ADD_FAILURE() << x;
        } catch (const wb::EWarmbauException& e) {
            EXPECT_TRUE(e.message().startsWith("Die Klimafaktoren-Datei klima.xml ist fehlerhaft")) << x;
        }
    }
}

// Deep, huge and truncated files: a German text naming the file, never a crash.
TEST(KlimaUpdate, DeepHugeAndTruncatedFilesAreRefused)
{
    const QByteArray record = "<R><a>1</a><b>2016-01-01</b><c/><d>1</d></R>";
    struct Case {
        const char* what;
        QByteArray xml;
        const char* text;
    } cases[] = {
        {"deep field", "<K><R>" + QByteArray("<a>").repeated(60000), "Die Elemente sind tiefer als 8 Ebenen verschachtelt."},
        {"deep records", QByteArray("<K>").repeated(60000), "Die Elemente sind tiefer als 8 Ebenen verschachtelt."},
        {"many fields", "<K><R>" + QByteArray("<a>1</a>").repeated(100) + "</R></K>", "zu viele Felder (Datensatz 1)"},
        {"attribute bomb on the root", "<K" + wbtest::attributeBomb() + ">" + record + "</K>",
         "Das Element in Zeile 1 hat mehr als 256 Attribute."},
        {"attribute bomb on a field", "<K>\n" + record + "<R><a" + wbtest::attributeBomb() + ">1</a></R></K>",
         "Das Element in Zeile 2 hat mehr als 256 Attribute."},
        {"truncated", "<K>" + record + record.left(20), "(Zeile 1, Spalte "},
        {"huge", "<K>" + record.repeated(33 * 1024 * 1024 / record.size()) + "</K>", "Datei zu groß"},
    };
    wbtest::TempDir tmp;
    const QString copy = tmp.file("dbupdate/klima.xml");
    QDir().mkpath(tmp.file("dbupdate"));
    for (const Case& c : cases) {
        write(copy, c.xml);
        int added = 0;
        KlimaTarget t;
        t.append = [&](const KlimaRecord&) { ++added; };
        try {
            runKlimaUpdate(QString(), copy, t);
            ADD_FAILURE() << c.what;
        } catch (const wb::EWarmbauException& e) {
            EXPECT_TRUE(e.message().startsWith("Die Klimafaktoren-Datei klima.xml ist fehlerhaft: ")) << c.what;
            EXPECT_TRUE(e.message().contains(c.text)) << c.what << ": " << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(copy)) << c.what;
        }
        EXPECT_EQ(added, 0) << c.what;
        EXPECT_EQ(QFileInfo(copy).size(), c.xml.size()) << c.what; // left as it was
    }
}

TEST(KlimaUpdate, AddsMissingRecordsAndEmptiesTheFile)
{
    wbtest::TempDir tmp;
    const QString shipped = tmp.file("Resource/klima.xml");
    const QString copy = tmp.file("data/dbupdate/klima.xml");
    QDir().mkpath(tmp.file("Resource"));
    write(shipped, kThree);
    std::set<std::pair<int, QString>> table{{80331, "1711"}};
    int firsts = 0, saves = 0;
    KlimaTarget t;
    t.exists = [&](int plz, const QString& von) { return table.count({plz, von}) > 0; };
    t.append = [&](const KlimaRecord& r) { table.insert({r.PLZ, r.VonDatum}); };
    t.firstImported = [&] { ++firsts; };
    t.save = [&] { ++saves; };
    EXPECT_EQ(runKlimaUpdate(shipped, copy, t), 2);
    EXPECT_EQ(klimaImportMessage(2), "Es wurden 2 neue Klimakorrekturfaktoren importiert.");
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(firsts, 1);
    EXPECT_EQ(saves, 1);
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(parseKlimaXml(f.readAll()).records.size(), 0);
    // The emptied copy stands for the shipped file now: nothing more, no save.
    EXPECT_EQ(runKlimaUpdate(shipped, copy, t), 0);
    EXPECT_EQ(saves, 1);
    // All records known already: none added, the file is still emptied.
    QFile::remove(copy);
    EXPECT_EQ(runKlimaUpdate(shipped, copy, t), 0);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(QFileInfo::exists(copy));
    QFile shippedFile(shipped);
    ASSERT_TRUE(shippedFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(shippedFile.readAll(), kThree); // the shipped file is never written
}
