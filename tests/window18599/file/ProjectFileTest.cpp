// The DIN V 18599 project file: byte records, a whole project saved and opened again for both
// kinds, version checks, the conversions of older and DIN V 4108 files, backups, the unreadable
// archive, undo snapshots with their navigation, and a variant saved as a project.
#include "window18599/file/ProjectFile18599.h"
#include "window18599/model/RulesFixture.h"

#include "project/model/VariantCommands.h"
#include "shell/data/DatabaseError.h"

#include <QBuffer>
#include <QDir>
#include <QSet>
#include <cstring>
#include <tuple>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

using namespace wb::window18599;
using namespace wb::project;
using wb::shell::MemTable;
using wb::shell::TPakStreams;
using wbtest::rules18599::Project;
using wbtest::rules18599::at;

namespace {

// An empty window's model with the kind's rules (boundary zones of every table set).
struct Empty {
    // The order of the members matters: services and rules are built from m, w and host, so those
    // three are declared before them and destroyed after them.
    TProjectModel m{QString(), QString(), false};
    wbtest::rules18599::ScriptWindow w;
    wbtest::rules18599::Host host;
    TProjectServices services{m, host};
    TTableRules18599 rules{m, w, &services};
    explicit Empty(int kind)
    {
        // The kind is set before Install, so that the rules are installed for the right one.
        m.ProjectKind = kind;
        rules.Install();
    }
};

// Returns the container's bytes without touching the disk. Time and program version are fixed, so
// two saves of an equal project can be compared. By the pattern of 170502, shown to the user as
// 17.5.2, the number 180001 reads 18.0.1.
QByteArray save(Project& p, TFileState18599& st, int kind, const TPictures* pics = nullptr, bool backup = false)
{
    TPakStreams pak;
    TStoreContext c;
    c.kind = kind;
    c.pictures = pics;
    c.backup = backup;
    c.programVersion = 180001;
    c.now = QDateTime(QDate(2026, 12, 31), QTime(12, 0));
    storeProjectStreams18599(p.m, pak, st, c);
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    pak.SaveToStream(&b);
    return out;
}

// A container parsed from saved bytes, which a test can change stream by stream before it loads
// it.
struct Pak : TPakStreams {
    explicit Pak(const QByteArray& bytes) { LoadFromByteArray(bytes); }
};

// Takes the old stream out before adding the new one, so that the name stands for one stream,
// whatever AddStream does with a name it already holds.
void replace(TPakStreams& pak, const QString& name, const QByteArray& bytes)
{
    pak.RemoveStream(name);
    pak.AddStream(name, bytes);
}

// Makes a file of another version out of a saved one. The record is decoded, patched and encoded
// again, which keeps its other fields. With kind -1 the stored kind stays, and with program 0 the
// CONFIG stream is not touched.
void setVersion(TPakStreams& pak, int version, int kind = -1, qint32 program = 0)
{
    TVerRecord v = decodeVer(pak.GetStream("VER"));
    v.Version = version;
    if (kind >= 0)
        v.Kind = kind;
    replace(pak, "VER", encodeVer(v));
    if (program) {
        TConfig18599 c = TConfig18599::fromBytes(pak.GetStream("CONFIG"));
        c.setInt32(TConfig18599::oProgrammVersion, program);
        replace(pak, "CONFIG", c.bytes());
    }
}

// An empty model together with what a load tells the user: boxes as "title|text", the questions
// asked, and log lines as "level|text". The tests compare these strings directly.
struct Loaded {
    Empty e;
    TFileState18599 st;
    TLoadResult18599 r;
    QStringList boxes, asked, log;
    bool reported = false;
    explicit Loaded(int kind) : e(kind) {}
    // Loads into the model with its own kind as the expected one. answer is the reply to the
    // question about an older file; with debug that question is not asked, which the conversion
    // tests use.
    void load(const TPakStreams& pak, bool answer = true, bool debug = false, TPictures* pics = nullptr)
    {
        TLoadUi18599 ui;
        ui.debugMode = debug;
        ui.box = [this](const QString& t, const QString& x) { boxes << t + u'|' + x; };
        ui.askOpenOlder = [this, answer](const QString& q) {
            asked << q;
            return answer;
        };
        ui.log = [this](const QString& t, int level) { log << QString::number(level) + u'|' + t; };
        // r is assigned only when the load returns. After an exception it keeps its former value,
        // while reported and the three lists still show what happened until then.
        r = loadProjectStreams18599(e.m, pak, st, e.m.ProjectKind, pics, ui, reported);
    }
};

// Returns an empty string for equal streams, otherwise the first pair of lines that differ. The
// rows b, a against a, b count as equal; a row missing on one side shows as "row <> ".
std::string firstDifference(const QByteArray& a, const QByteArray& b)
{
    // The header in place, the rows in any order (the reader sorts by the table's index).
    QList<QByteArray> la = a.split('\n'), lb = b.split('\n');
    // Sorting starts behind the header line. The minimum keeps the start inside the list when
    // there is no line at all.
    std::sort(la.begin() + std::min<qsizetype>(1, la.size()), la.end());
    std::sort(lb.begin() + std::min<qsizetype>(1, lb.size()), lb.end());
    // value() gives an empty line past the end, so the shorter list needs no case of its own.
    for (int i = 0; i < std::max(la.size(), lb.size()); ++i)
        if (la.value(i) != lb.value(i))
            return (la.value(i) + " <> " + lb.value(i)).toStdString();
    return "";
}

// Counts the rows of the table's present range. The zone tables need cancelRange() first when the
// boundary zones are to be counted too.
int count(MemTable& t) { return t.recordCount(); }

} // namespace

// Checks the bytes at fixed offsets instead of decoding what was encoded, because an offset wrong
// in both directions would pass a round trip and still make existing files unreadable.
TEST(File18599, ByteRecordsAtTheirOffsets)
{
    TVerRecord v;
    v.ProjektID = "P-1";
    v.Projektname = "Haus";
    v.ErsDatum = 46000.5;
    v.Version = 1800;
    v.Kind = 3;
    v.WinMajor = 6;
    v.WinMinor = 1;
    const QByteArray ver = encodeVer(v);
    ASSERT_EQ(ver.size(), 154);
    // A text is a length byte followed by its characters: "P-1" puts 3 at offset 0 and the text
    // from 1. The next text starts at 41, which leaves 40 bytes for the first one.
    EXPECT_EQ(ver[0], 3);
    EXPECT_EQ(ver.mid(1, 3), "P-1");
    EXPECT_EQ(ver[41], 4);
    EXPECT_EQ(ver.mid(42, 4), "Haus");
    double d;
    // Offset 122 is not aligned for a double, so the value is copied out and not read through a
    // cast pointer.
    std::memcpy(&d, ver.constData() + 122, 8);
    EXPECT_EQ(d, 46000.5);
    const auto i32 = [&](int o) {
        qint32 x;
        std::memcpy(&x, ver.constData() + o, 4);
        return x;
    };
    EXPECT_EQ(i32(138), 1800);
    EXPECT_EQ(i32(142), 3);
    // The minor number stands before the major one.
    EXPECT_EQ(i32(146), 1);
    EXPECT_EQ(i32(150), 6);

    TSortSettings s{};
    s[3][2] = {"Flaeche", 2};
    const QByteArray sort = encodeSort(s);
    // An entry takes 42 bytes: the length, 40 for the name and the direction at offset 41. 13860 /
    // 42 gives 330 entries, or 30 rows of 11. Entry [3][2] starts at 1428 = 34 × 42, and 34 = 3 ×
    // 11 + 1, so the second index counts from 1.
    ASSERT_EQ(sort.size(), 13860);
    EXPECT_EQ(sort[1428], 7);
    EXPECT_EQ(sort.mid(1429, 7), "Flaeche");
    EXPECT_EQ(sort[1428 + 41], 2);

    // CONFIG: known fields patched, every other byte as read; short reads zero-filled.
    QByteArray raw(100, 0);
    // Offsets 17 and 77 belong to no field set here; their marks must still be there after the two
    // setters have run.
    raw[17] = char(0x5A);
    raw[77] = char(0xA5);
    TConfig18599 c = TConfig18599::fromBytes(raw);
    c.setSyncModus(2);
    c.setInt32(TConfig18599::oProgrammVersion, 170502);
    const QByteArray back = c.bytes();
    EXPECT_EQ(back[17], char(0x5A));
    EXPECT_EQ(back[77], char(0xA5));
    EXPECT_EQ(back[0], 2);
    EXPECT_EQ(TConfig18599::fromBytes(back).ProgrammVersion(), 170502);
    EXPECT_EQ(TConfig18599::fromBytes(QByteArray(3, 1)).bytes(), QByteArray(3, 1) + QByteArray(97, 0));
    // The record is always 100 bytes long: three bytes read get 97 zeros behind them, and 300 are
    // cut.
    EXPECT_EQ(TConfig18599::fromBytes(QByteArray(300, 1)).bytes().size(), 100);

    // The leading major and minor numbers are taken and the rest ignored; a text without numbers
    // gives 0 and 0.
    EXPECT_EQ(osVersionOf("6.1.0-18-amd64"), (std::pair{6, 1}));
    EXPECT_EQ(osVersionOf("unbekannt"), (std::pair{0, 0}));
}

// Saves a project with two variants, opens it in an empty model and saves that again. What the
// reader drops, changes or adds shows up as a difference between the two containers.
TEST(File18599, SaveOpenSaveGivesEqualStreamsForBothKinds)
{
    for (int kind : {3, 2}) {
        SCOPED_TRACE(kind);
        Project p(kind, 2);
        p.m.SortSettings[1][tagFlaechen] = {"Bauteilname", 2};
        MemTable& ber = *p.m.Tables().BerichtTabelle;
        ber.append();
        ber.fieldByName("VarFilter").setAsInteger(1);
        ber.post();
        MemTable& var = *p.m.Tables().VariantenTabelle;
        // The load fills a variant table up to 30 records. A shorter one would therefore come back
        // longer, and the comparison of the VAR streams would fail.
        for (int nr = var.recordCount(); nr < 30; ++nr) {
            var.append();
            var.fieldByName("Nr").setAsInteger(nr);
            var.post();
        }
        TFileState18599 st;
        st.Config.setSyncModus(2);
        st.Config.setByte(63, 9); // an unlisted byte
        st.Layouts.insert("FLAECHENGRID", "layout");
        const QByteArray first = save(p, st, kind);
        Pak a(first);
        // Lists the expected streams by name: the common ones, the grid layouts, and the table
        // streams for the master data (0) and the two variants. The stream count checked
        // afterwards rules out any stream beyond them.
        const QStringList expected = [&] {
            QStringList l = {"VER", "SORT", "INI", "BER", "CONFIG", "PRJ", "PRJ2", "EAW", "BST", "VAR"};
            l += layoutStreams18599(kind);
            for (int n = 0; n <= 2; ++n)
                for (const TVariantStream& s : variantStreams18599(kind))
                    l << QString::fromLatin1(s.prefix) + QString::number(n);
            return l;
        }();
        for (const QString& name : expected)
            EXPECT_TRUE(a.HasStream(name)) << name.toStdString();
        EXPECT_EQ(a.StreamCount(), expected.size());
        EXPECT_EQ(a.HasStream("RG0"), kind == 2);

        Loaded l(kind);
        l.load(a);
        // A file just saved has the present version, so it opens without the question about older
        // files.
        EXPECT_TRUE(l.asked.isEmpty());
        EXPECT_EQ(l.e.m.VariantNames, p.m.VariantNames);
        EXPECT_EQ(count(*l.e.m.VariantTables(2)->FlaechenTabelle), 5);
        EXPECT_EQ(count(*l.e.m.Tables().VariantenTabelle), 30);
        EXPECT_EQ(l.st.Config.byte(63), 9);
        EXPECT_EQ(l.st.Config.SyncModus(), 2);
        EXPECT_EQ(l.e.m.SortSettings[1][tagFlaechen].SortDirection, 2);
        // The boundary zones are back and not written twice.
        l.e.m.VariantTables(1)->ZonenTabelle->cancelRange();
        EXPECT_EQ(count(*l.e.m.VariantTables(1)->ZonenTabelle), 6);
        TPakStreams c;
        // Time and program version are those of save(), so that no stream differs just because it
        // holds one of them.
        TStoreContext ctx;
        ctx.kind = kind;
        ctx.programVersion = 180001;
        ctx.now = QDateTime(QDate(2026, 12, 31), QTime(12, 0));
        storeProjectStreams18599(l.e.m, c, l.st, ctx);
        for (const QString& name : a.StreamNames())
            if (name != QLatin1String("VER")) {
                // VER is left out of this comparison; only its kind is checked below.
                EXPECT_EQ(firstDifference(a.GetStream(name), c.GetStream(name)), "") << name.toStdString();
            }
        EXPECT_EQ(decodeVer(c.GetStream("VER")).Kind, kind);
    }
}

// Files from 1100 to 1800 open, those below 1800 after a question that debug mode skips. 1099 and
// 1801 stand just outside and are refused with a box. The cases sit on both sides of each limit.
TEST(File18599, VersionChecks)
{
    Project p(3, 0);
    TFileState18599 st;
    const QByteArray file = save(p, st, 3);
    // The number in the text is the program version from CONFIG, not the file version: 170502 is
    // split into 17, 05 and 02 and shown as 17.5.2.
    const QString older = "Diese Datei ist aus einer früheren Version (17.5.2) des ZAM Warmbaus.\r\n"
                          "Soll diese Datei geöffnet werden?";
    struct Case {
        int version;
        bool answer, debug;
        bool opens;
        QString box, question;
    } cases[] = {
        {1800, true, false, true, "", ""},
        {1799, true, false, true, "", older},
        {1799, false, false, false, "", older},
        {1799, true, true, true, "", ""},
        {1100, true, false, true, "", older},
        {1099, true, false, false,
         "Fehler|Die Datei ist von einer Version vor V11.0 und kann mit dieser Version nicht mehr geöffnet werden.", ""},
        {1801, true, false, false,
         "Fehler|Die Datei ist von einer höheren Version (17.5.2) des ZAM Warmbaus und kann nicht geöffnet werden.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Pak pak(file);
        setVersion(pak, c.version, -1, 170502);
        Loaded l(3);
        bool opened = true;
        try {
            // A refusal and a declined question both arrive as EAbort. reported is then true,
            // which tells the caller that the user already knows and needs no second message.
            l.load(pak, c.answer, c.debug);
        } catch (const wb::shell::EAbort&) {
            opened = false;
            EXPECT_TRUE(l.reported);
        }
        EXPECT_EQ(opened, c.opens);
        // value(0) of an empty list is an empty string, so "" in a case means that no box or
        // question came.
        EXPECT_EQ(l.boxes.value(0), c.box);
        EXPECT_EQ(l.asked.value(0), c.question);
        if (opened) {
            EXPECT_EQ(l.r.AskSaveAs, c.version < 1800 && !c.debug);
        }
    }
    // EnEV 2009 becomes 2014 with a note.
    Pak pak(file);
    TConfig18599 c = TConfig18599::fromBytes(pak.GetStream("CONFIG"));
    // The stored 1 stands for EnEV 2009; the load turns it into 2 and says so in a box.
    c.setByte(TConfig18599::oEnEVFassung, 1);
    replace(pak, "CONFIG", c.bytes());
    Loaded l(3);
    l.load(pak);
    EXPECT_EQ(l.st.Config.EnEVFassung(), 2);
    ASSERT_EQ(l.boxes.size(), 1);
    EXPECT_TRUE(l.boxes[0].startsWith("Hinweis|Das Projekt wurde zuletzt mit der EnEV 2009 berechnet."));
}

// Each part saves a present project, sets an older version or puts in an older stream, and checks
// what the load makes of it.
TEST(File18599, ConversionsOfOlderFiles)
{
    Project p(3, 1);
    MemTable& prj = *p.m.Tables().ProjektTabelle;
    TFileState18599 st;
    // "Lueftungskonzept" 3 -> 4, 4 -> 8 before 17.0, kept from 17.0.
    for (const auto& [version, stored, expected] : {std::tuple{1600, 3, 4}, std::tuple{1600, 4, 8},
                                                    std::tuple{1600, 2, 2}, std::tuple{1700, 3, 3}}) {
        // The old value is converted once: 3 has to end at 4 and must not run on to 8. Value 2 has
        // no conversion, and version 1700 is the first to keep 3 as it is.
        prj.edit();
        prj.fieldByName("Lueftungskonzept").setAsInteger(stored);
        prj.post();
        Pak pak(save(p, st, 3));
        setVersion(pak, version);
        Loaded l(3);
        l.load(pak, true, true);
        EXPECT_EQ(l.e.m.Tables().ProjektTabelle->fieldByName("Lueftungskonzept").asInteger(), expected)
            << version << " " << stored;
    }
    // A VARIANTEN value without "/", a short variant table, a record numbered twice and one out of range.
    Pak pak(save(p, st, 3));
    // "Var A=1" has no name behind the number; the load completes the value to "1/Var A".
    replace(pak, "INI", "[VARIANTEN]\r\nStammdaten=0/Stammdaten\r\nVar A=1\r\n");
    QByteArray var = "\"Nr\"\r\n";
    // Fourteen records, of which twelve are usable: 0 to 11, then 11 once more and 44, beyond the
    // 30 numbers. The load has to end with 30 different numbers and a single log line of level 2.
    for (int nr : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11, 44})
        var += QByteArray::number(nr) + "\r\n";
    replace(pak, "VAR", var);
    Loaded l(3);
    l.load(pak);
    EXPECT_EQ(l.e.m.ProjectIni.ReadString("VARIANTEN", "Var A", ""), "1/Var A");
    MemTable& vt = *l.e.m.Tables().VariantenTabelle;
    ASSERT_EQ(vt.recordCount(), 30);
    QSet<int> nrs;
    for (vt.first(); !vt.eof(); vt.next())
        nrs.insert(vt.fieldByName("Nr").asInteger());
    EXPECT_EQ(nrs.size(), 30);
    EXPECT_EQ(l.log.size(), 1);
    EXPECT_TRUE(l.log.value(0).startsWith("2|"));

    // Legacy consumption of files before 15.0.
    EXPECT_NEAR(vacancyShare({10.4, 20.6}), 0.155, 1e-12);
    // The share is the mean of the percentages, at most one half: 10.4 and 20.6 give 15.5 % or
    // 0.155, while 60 is cut to 0.5.
    EXPECT_NEAR(vacancyShare({60}), 0.5, 1e-12);
    EXPECT_NEAR(vacancyShare({10.4}), 0.104, 1e-12);
    Pak old(save(p, st, 3));
    setVersion(old, 1400);
    // The later period stands first on purpose. VETR1 must be 3, from the earlier period in the
    // second row, so the rows are taken by their start and not as stored. 1000 + 900 gives VGes1
    // 1900, and the two yearly rows give a duration of 24.
    old.AddStream("VERBRAUCH", "\"Von\",\"VEtr\",\"VerbrauchH\",\"VerbrauchWW\",\"VLeerstand\"\r\n"
                               "01/01/2010,2,900,100,20.6\r\n01/01/2009,3,1000,120,10.4\r\n");
    Loaded c(3);
    c.load(old, true, true);
    MemTable& cp = *c.e.m.Tables().ProjektTabelle;
    EXPECT_EQ(cp.fieldByName("VETR1").asInteger(), 3);
    EXPECT_EQ(cp.fieldByName("VModus4Dauer").asInteger(), 24);
    EXPECT_EQ(cp.fieldByName("VGes1").asInteger(), 1900);
    EXPECT_NEAR(cp.fieldByName("VLeerH1").asFloat(), 0.155, 1e-6);
}

// A file of kind 1 opened in the residential kind has its orientations, zone numbers and wind
// values converted, and the model ends up as a project of kind 3.
TEST(File18599, DinV4108FileInTheResidentialKind)
{
    Project p(3, 0);
    MemTable& f = *p.set(0).FlaechenTabelle;
    f.locate("ID", 200);
    f.edit();
    f.fieldByName("Ausrichtung").setAsInteger(3);
    f.fieldByName("Zone aussen").setAsInteger(2);
    f.post();
    TFileState18599 st;
    Pak pak(save(p, st, 3));
    setVersion(pak, 1200, 1);
    // Zones 2, 3 and 4 of the old numbering.
    replace(pak, "Z0", "\"ID\",\"Bezeichnung\"\r\n2,\"A\"\r\n3,\"B\"\r\n4,\"C\"\r\n");
    Loaded l(3);
    // A name is set so that the test can see it emptied: the converted project must not keep the
    // name of the file it came from.
    l.e.m.SetFileName("/tmp/alt.prj");
    l.load(pak, true, true);
    TPrjTables2& s = *l.e.m.VariantTables(0);
    EXPECT_EQ(at(*s.FlaechenTabelle, 200, "Ausrichtung").toInt(), 4);
    // Zone numbers of the old file move up by ten, in the zone table and in the fields that refer
    // to it, so 2 becomes 12.
    EXPECT_EQ(at(*s.FlaechenTabelle, 200, "Zone aussen").toInt(), 12);
    EXPECT_EQ(at(*s.FlaechenTabelle, 201, "Ausrichtung").toInt(), 1); // 5 -> 1
    EXPECT_EQ(count(*s.EnergieTabelle), 0);                          // "E" not read from kind 1
    MemTable& z = *s.ZonenTabelle;
    z.cancelRange();
    QList<int> ids;
    for (z.first(); !z.eof(); z.next())
        ids << z.fieldByName("ID").asInteger();
    std::sort(ids.begin(), ids.end());
    // 0 to 3 are the boundary zones, and 12 to 14 are the file's zones 2 to 4. Without the shift,
    // zones 2 and 3 would collide with boundary zones.
    EXPECT_EQ(ids, (QList<int>{0, 1, 2, 3, 12, 13, 14}));
    MemTable& var = *l.e.m.Tables().VariantenTabelle;
    // The project has no variant 5, yet its record carries the wind values too.
    var.locate("Nr", 5);
    EXPECT_DOUBLE_EQ(var.fieldByName("Ewind").asFloat(), 0.07);
    EXPECT_DOUBLE_EQ(var.fieldByName("Fwind").asFloat(), 15.0);
    EXPECT_TRUE(l.r.NameCleared);
    EXPECT_TRUE(l.e.m.FileName.isEmpty());
    EXPECT_EQ(l.e.m.ProjectKind, 3);
    EXPECT_EQ(l.st.Ver.Kind, 3);
    EXPECT_EQ(KernelAusrichtung(9), 0);
}

TEST(File18599, PicturesBackupsAndTheUnreadableArchive)
{
    Project p(2, 0);
    TFileState18599 st;
    TPictures pics;
    for (QImage& i : pics) {
        i = QImage(8, 8, QImage::Format_RGB32);
        // Red, so that a picture that was read can be told from the white one put in for a missing
        // or damaged stream.
        i.fill(Qt::red);
    }
    Pak full(save(p, st, 2, &pics));
    Pak backup(save(p, st, 2, &pics, true));
    for (int i = 0; i < kPictureCount; ++i) {
        // A backup is written without the pictures; the full save of the same project holds them.
        EXPECT_TRUE(full.HasStream(pictureStreamName(i)));
        EXPECT_FALSE(backup.HasStream(pictureStreamName(i)));
    }
    // Picture 3 missing, picture 4 no JPEG: both white, one log line; a damaged archive kept as read.
    full.RemoveStream("BILD3");
    replace(full, "BILD4", "no picture");
    // "abc" is no variant number, so this archive cannot be read as a table.
    replace(full, "EAW", "\"Time\",\"Variante\"\r\n\"01/01/2020 10:00:00\",\"abc\"\r\n");
    Loaded l(2);
    TPictures read;
    l.load(full, true, false, &read);
    EXPECT_EQ(l.r.PicturesRead, 8);
    EXPECT_EQ(read[3].pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(read[4].pixelColor(0, 0), QColor(Qt::white));
    // Compared with white and not with red, because JPEG does not keep colours exactly.
    EXPECT_NE(read[5].pixelColor(0, 0), QColor(Qt::white));
    // One line covers both pictures, the other the archive.
    ASSERT_EQ(l.log.size(), 2) << l.log.join(";").toStdString();
    TPakStreams again;
    TStoreContext ctx;
    ctx.kind = 2;
    // The unreadable archive travels in the file state that the load filled, so the same state has
    // to be passed on for the stream to be written back byte for byte.
    storeProjectStreams18599(l.e.m, again, l.st, ctx);
    EXPECT_EQ(again.GetStream("EAW"), full.GetStream("EAW"));
}

TEST(File18599, DamagedTableStreamNamesTheStream)
{
    Project p(3, 1);
    TFileState18599 st;
    Pak pak(save(p, st, 3));
    replace(pak, "T1", "\"ID\",\"Flaeche\"\r\n\"x\",\"abc\"\r\n");
    Loaded l(3);
    try {
        l.load(pak);
        // FAIL leaves the test without throwing, so the handler below sees just the errors of the
        // load.
        FAIL() << "read";
    } catch (const std::exception& e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf("T1"), -1) << e.what();
    }
}

// Two snapshots are taken around a change in variant 2; restoring the first undoes the change,
// restoring the second brings it back.
TEST(File18599, UndoSnapshotRestoresAllVariants)
{
    for (int kind : {3, 2}) {
        SCOPED_TRACE(kind);
        Project p(kind, 2);
        TFileState18599 st;
        st.Config.setSyncModus(3);
        // One cache serves both snapshots. An entry gone stale would give F2 its old content in
        // the second one.
        TTableStreamCache cache;
        TPakStreams before;
        storeUndoState18599(p.m, before, st, kind, &cache);
        EXPECT_FALSE(before.HasStream("VER"));
        EXPECT_FALSE(before.HasStream("EAW"));
        EXPECT_TRUE(before.HasStream("CONFIG"));
        MemTable& f = *p.set(2).FlaechenTabelle;
        f.locate("ID", 201);
        f.edit();
        // Just this one area changes between the snapshots, so F0 and F1 have to stay equal and F2
        // has to differ.
        f.fieldByName("Flaeche").setAsFloat(99.0);
        f.post();
        st.Config.setSyncModus(1);
        TPakStreams after;
        storeUndoState18599(p.m, after, st, kind, &cache);
        EXPECT_EQ(after.GetStream("F1"), before.GetStream("F1"));
        EXPECT_EQ(after.GetStream("F0"), before.GetStream("F0"));
        EXPECT_NE(after.GetStream("F2"), before.GetStream("F2"));
        restoreUndoState18599(p.m, before, st, kind);
        EXPECT_EQ(st.Config.SyncModus(), 3);
        // The restore covers the variants that did not change as well as the one that did.
        for (int v : {0, 1, 2})
            EXPECT_DOUBLE_EQ(at(*p.set(v).FlaechenTabelle, 201, "Flaeche").toDouble(), 20.0);
        p.set(2).ZonenTabelle->cancelRange();
        EXPECT_EQ(count(*p.set(2).ZonenTabelle), 6);
        restoreUndoState18599(p.m, after, st, kind);
        EXPECT_DOUBLE_EQ(at(*p.set(2).FlaechenTabelle, 201, "Flaeche").toDouble(), 99.0);
    }
}

// An undo description ends in ";" and a record number, from which the page, the table tag and the
// record to go to are found. A null page means that the text leads nowhere. The room text leads to
// a page in kind 2 but nowhere in kind 3.
TEST(File18599, UndoNavigation)
{
    struct Case {
        const char* description;
        int kind;
        const char* page;
        int tag, id;
    } cases[] = {
        {"Verbrauchswerte: Änderung;0", 3, "Grundlagen", 0, 0},
        {"Variante V1", 3, nullptr, 0, 0},
        {"Bauteil: geändert;201", 3, "Bauteile", tagFlaechen, 201},
        {"Bauteil \"AW Süd\" geändert;201", 3, "Bauteile", tagFlaechen, 201},
        {"Fensteraufbau \"F1\" gelöscht;120", 2, "Fenster", tagFAufbau, 120},
        {"sommerlicher WS Raum \"Kind\" geändert;600", 3, "sommerlicher WS", tagRaum, 600},
        {"Raum/Raumgruppe \"Büro\" geändert;700", 2, "Räume", tagRoom, 700},
        {"Raum/Raumgruppe \"Büro\" geändert;700", 3, nullptr, 0, 0},
        {"Rückgängig Synchronisieren: Zone Wohnen", 3, nullptr, 0, 0},
        {"Austausch Baustoffe;0", 3, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const TUndoTarget t = undoTarget18599(QString::fromUtf8(c.description), c.kind);
        if (!c.page) {
            EXPECT_EQ(t.place, nullptr);
            continue;
        }
        ASSERT_NE(t.place, nullptr);
        EXPECT_EQ(QString::fromUtf8(t.place->page), QString::fromUtf8(c.page));
        EXPECT_EQ(t.place->tag, c.tag);
        EXPECT_EQ(t.recordId, c.id);
    }
}

// A saved variant becomes the master data of a new project. Its component data go along; the
// report, the registration number, the lock, the archive and the variant's investment do not.
TEST(File18599, SavedVariantOpensAsMasterData)
{
    QTemporaryDir dir;
    Project p(3, 2);
    MemTable& f = *p.set(2).FlaechenTabelle;
    f.locate("ID", 202);
    f.edit();
    f.fieldByName("Flaeche").setAsFloat(33.0);
    f.post();
    MemTable& prj = *p.m.Tables().ProjektTabelle;
    prj.edit();
    prj.fieldByName("RegNr").setAsString("BE-2026-1");
    prj.fieldByName("EAWLocked").setAsBoolean(true);
    prj.post();
    MemTable& var = *p.m.Tables().VariantenTabelle;
    var.locate("Nr", 2);
    var.edit();
    var.fieldByName("Investition").setAsFloat(5000);
    var.post();
    // The call below gets no variant number: the variant shown is the one saved.
    p.show(2);
    const QString file = dir.filePath("V2.prj");
    QFile old(file);
    // A file already stands at the target, so the save has to keep it as V2.bak.
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("alt");
    old.close();
    TFileState18599 st;
    // The target is in the list of names handed over, so the save is refused; with an empty list
    // the same call goes through.
    EXPECT_THROW(saveVariantAs18599(p.m, st, 3, nullptr, file, {dir.filePath("V2.prj")}, QDateTime()),
                 wb::EGUIException);
    saveVariantAs18599(p.m, st, 3, nullptr, file, {}, QDateTime());
    EXPECT_TRUE(QFile::exists(dir.filePath("V2.bak")));
    TPakStreams pak;
    pak.LoadFromFile(file);
    EXPECT_FALSE(pak.HasStream("EAW"));
    EXPECT_FALSE(pak.HasStream("F1"));
    Loaded l(3);
    l.load(pak);
    EXPECT_EQ(l.e.m.VariantNames, QStringList{"Stammdaten"});
    TPrjTables2& s = *l.e.m.VariantTables(0);
    EXPECT_DOUBLE_EQ(at(*s.FlaechenTabelle, 202, "Flaeche").toDouble(), 33.0);
    EXPECT_EQ(count(*l.e.m.Tables().BerichtTabelle), 0);
    EXPECT_TRUE(l.e.m.Tables().ProjektTabelle->fieldByName("RegNr").asString().isEmpty());
    EXPECT_FALSE(l.e.m.Tables().ProjektTabelle->fieldByName("EAWLocked").asBoolean());
    MemTable& lv = *l.e.m.Tables().VariantenTabelle;
    ASSERT_TRUE(lv.locate("Nr", 0));
    // The 5000 entered for variant 2 must not turn up in the record of the new master data.
    EXPECT_DOUBLE_EQ(lv.fieldByName("Investition").asFloat(), 0.0);
    EXPECT_EQ(lv.recordCount(), 30);
}
