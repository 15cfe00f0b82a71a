// The residential project file: save -> open -> save keeps every stream, and hand-built files of
// earlier and later versions and of the DIN V 18599 residential kind follow their rules.
#include "WindowFixture.h"

#include "project/persist/ProjectRecords.h"
#include "project/persist/ProjectStreams.h"
#include "shell/data/CsvStream.h"
#include "shell/pak/PakStreams.h"
#include "shell/dataui/TableModel.h"
#include "shell/base/Exceptions.h"
#include "support/ChildRun.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTableView>
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace w4test;
using wb::shell::MemTable;
using wb::shell::TPakStreams;

namespace {

// Hands back an owning pointer, and callers bind a reference to the object behind it, so the
// pointer (pak0 and its like) has to stay alive as long as that reference is used. Compression is
// set before loading, just as write() sets it before saving.
std::unique_ptr<TPakStreams> loadPak(const QString& file)
{
    auto pak = std::make_unique<TPakStreams>();
    pak->setCompressed(true);
    pak->LoadFromFile(file);
    return pak;
}

// Replaces a stream as a whole: the old entry goes first, so that the name does not end up in the
// container twice. This changes only the container in memory; write() brings it to disk.
void put(TPakStreams& pak, const char* name, const QByteArray& bytes)
{
    pak.RemoveStream(QString::fromLatin1(name));
    pak.AddStream(QString::fromLatin1(name), bytes);
}

void write(TPakStreams& pak, const QString& file)
{
    pak.setCompressed(true);
    pak.SaveToFile(file);
}

// Tests take the digest before and after an operation, so equal values show that the whole file
// kept its content.
QByteArray hashOf(const QString& file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A table stream of rows of the named schema table.
QByteArray tableStream(const char* table, const std::vector<std::vector<std::pair<const char*, QVariant>>>& rows)
{
    auto t = MemTable::create(QString::fromLatin1(table));
    t->open();
    for (const auto& r : rows)
        appendRow(*t, r);
    // The rows are encoded in the format the project files themselves use, so the result can go
    // straight into a container with put().
    return wb::shell::saveTableStream(*t, wb::project::projectStreamFormat());
}

// A saved new project with one component, as the base of the hand-built files.
QString baseFile(Env& env)
{
    auto w = newWindow();
    MemTable& p = *w->model().Tables().ProjektTabelle;
    p.edit();
    // The value 3 is what the version tests build on: a file marked as earlier than 17.00 must
    // open with 2^(3 - 1) = 4, a file marked 17.00 must still show 3.
    p.fieldByName("Lueftungskonzept").setAsInteger(3);
    p.post();
    return saveAs(*w, env.dir.file("base.prj"));
}

// Makes a freshly saved file look like one of another version or kind. The VER record is decoded,
// changed and encoded again, so its other fields keep their values. With program left at 0 the
// CONFIG stream is not touched.
void setVersion(TPakStreams& pak, qint32 version, qint32 kind = 1, qint32 program = 0)
{
    wb::project::TVerRecord v = wb::project::decodeVer(pak.GetStream("VER"));
    v.Version = version;
    v.Kind = kind;
    put(pak, "VER", wb::project::encodeVer(v));
    if (program) {
        QByteArray c = pak.GetStream("CONFIG");
        // The program number is a little-endian 32-bit value at byte 40 of CONFIG, so the stream
        // must have at least 44 bytes. It packs three parts in decimal: 170205 is shown to the
        // user as 17.2.5. The bytes changed here are a local copy, which put() must store back.
        qToLittleEndian<qint32>(program, c.data() + 40);
        put(pak, "CONFIG", c);
    }
}

} // namespace

TEST(ResidentialFile, SaveOpenSaveKeepsEveryStreamButTheChangeDateAndVersion)
{
    Env env;
    QString a;
    {
        auto w = newWindow();
        enterHouse(*w);
        w->CalcBauteile(0);
        w->CalculateVariant(0, 0);
        a = saveAs(*w, env.dir.file("a.prj"));
    }
    QString b;
    {
        auto r = openWindow(a);
        ASSERT_TRUE(r);
        // The reopened project is marked as changed although nothing in it was edited, so any
        // difference between the two files comes from opening and saving alone.
        r->SetModified(true);
        b = saveAs(*r, env.dir.file("b.prj"));
    }
    EXPECT_TRUE(QFile::exists(env.dir.file("b.prj")));
    auto pa0 = loadPak(a), pb0 = loadPak(b);
    TPakStreams &pa = *pa0, &pb = *pb0;
    EXPECT_EQ(pa.StreamNames(), pb.StreamNames());
    // Equal name lists would also pass if both files lacked the same stream, so the expected names
    // are checked one by one in the first file.
    for (const char* n : {"VER", "SORT", "ZONETREE", "CONFIG", "PRJ", "BST", "BILD", "BILD9", "Z0", "E0", "F0", "AF0"})
        EXPECT_TRUE(pa.HasStream(n)) << n;
    for (const QString& n : pa.StreamNames()) {
        QByteArray x = pa.GetStream(n), y = pb.GetStream(n);
        if (n == QLatin1String("VER")) {
            // Eight bytes from offset 130 are zeroed in both copies before the comparison. The
            // replacement has the same length, so all other bytes keep their offsets and must
            // match.
            x.replace(130, 8, QByteArray(8, 0));
            y.replace(130, 8, QByteArray(8, 0));
        } else if (n == QLatin1String("CONFIG")) {
            // These are the four bytes of the program number, the same ones that setVersion()
            // overwrites. The rest of CONFIG is still compared byte by byte.
            x.replace(40, 4, QByteArray(4, 0));
            y.replace(40, 4, QByteArray(4, 0));
        } else if (n == QLatin1String("PRJ")) {
            // The change date is a field inside the project table, so this stream is decoded and
            // compared field by field without Aend_Datum. The continue below then skips the byte
            // comparison, which would fail on a new date.
            auto tx = MemTable::create("ProjektTabelle"), ty = MemTable::create("ProjektTabelle");
            tx->open();
            ty->open();
            wb::shell::loadTableStream(*tx, x, wb::project::projectStreamFormat());
            wb::shell::loadTableStream(*ty, y, wb::project::projectStreamFormat());
            for (int f = 0; f < tx->fieldCount(); ++f) {
                if (tx->fieldDef(f).name != QLatin1String("Aend_Datum")) {
                    EXPECT_EQ(tx->field(f).value(), ty->field(f).value()) << tx->fieldDef(f).name.toStdString();
                }
            }
            continue;
        }
        EXPECT_EQ(x, y) << n.toStdString();
    }
    // the zone stream never holds the boundary zones
    auto z = MemTable::create("ZonenTabelle");
    z->open();
    wb::shell::loadTableStream(*z, pa.GetStream("Z0"), wb::project::projectStreamFormat());
    // Only the zone entered for the house is expected. The boundary zones, IDs 0 to 3 in the
    // conversion test below, must not be in the stream.
    EXPECT_EQ(z->recordCount(), 1);
    EXPECT_EQ(wb::project::decodeVer(pa.GetStream("VER")).Version, 1800);
    EXPECT_EQ(wb::project::decodeVer(pa.GetStream("VER")).Kind, 1);
    EXPECT_EQ(qFromLittleEndian<qint32>(pa.GetStream("CONFIG").constData() + 40), wb::project::ownProgramVersionNumber());
}

// The window's save onto a nearly full disk (a child whose files cannot grow past half the
// project): the file keeps the last saved project, the ".bak" the one before, and the message
// says why in German.
TEST(ResidentialFile, SaveOntoAFullDiskKeepsTheSavedProjectAndSaysWhy)
{
    Env env;
    auto w = newWindow();
    const QString file = saveAs(*w, env.dir.file("voll.prj"));
    // The second save onto the same name is what gives the project a predecessor, so that voll.bak
    // exists and can be hashed before the failing save.
    saveAs(*w, file);
    const QByteArray saved = hashOf(file), bak = hashOf(env.dir.file("voll.bak"));
    MemTable& p = *w->model().Tables().ProjektTabelle;
    p.edit();
    p.fieldByName("Lueftungskonzept").setAsInteger(3);
    p.post();
    // Half the size of the present file is too little for a project of about the same size, so the
    // write must break off part way.
    const rlim_t limit = rlim_t(QFileInfo(file).size() / 2);
    // The limit applies to the child process only, and the returned string is how the outcome gets
    // back to the test. A save that succeeds returns "gespeichert", which fails the comparison
    // below.
    const std::string said = wbtest::underFileSizeLimit(limit, [&]() -> std::string {
        try {
            w->SaveProject();
            return "gespeichert";
        } catch (const wb::EWarmbauException& e) {
            return e.message().toStdString();
        }
    });
    EXPECT_EQ(said, "Die Datei \"" + file.toStdString()
                        + "\" kann nicht gespeichert werden: Die Datei ist größer, als das System für eine Datei erlaubt. "
                          "Die bisherige Datei bleibt erhalten.");
    EXPECT_EQ(hashOf(file), saved);
    EXPECT_EQ(hashOf(env.dir.file("voll.bak")), bak);
    // The listing covers every file whose name begins with voll, so a partly written file left
    // under such a name would show up here. The entries come sorted by name, .bak before .prj.
    EXPECT_EQ(QDir(env.dir.path()).entryList({"voll*"}, QDir::Files), (QStringList{"voll.bak", "voll.prj"}));
}

TEST(ResidentialFile, VersionsOutsideTheRangeAreRefusedWithOneBoxAndTheFileKept)
{
    struct Case {
        qint32 version, program;
        const char* text;
    };
    // One version below and one above the accepted range. Only the second text names the program
    // number: 190001 is shown as 19.0.1.
    const Case cases[] = {
        {1000, 100000, "Die Datei ist von einer Version vor V11.0 und kann mit dieser Version nicht mehr geöffnet werden."},
        {1900, 190001, "Die Datei ist von einer höheren Version (19.0.1) des ZAM Warmbaus und kann nicht geöffnet werden."},
    };
    for (const Case& k : cases) {
        // Each case gets its own Env, so the boxes list starts empty and comparing the whole list
        // also proves that exactly one box appeared.
        Env env;
        const QString file = baseFile(env);
        auto pak0 = loadPak(file);
        TPakStreams& pak = *pak0;
        setVersion(pak, k.version, 1, k.program);
        write(pak, file);
        const QByteArray before = hashOf(file);
        auto w = openWindow(file);
        EXPECT_FALSE(w);
        EXPECT_EQ(env.boxes, QStringList{QStringLiteral("Fehler: ") + QString::fromUtf8(k.text)});
        EXPECT_EQ(hashOf(file), before);
    }
    // a damaged container: its own box, no window, the file kept
    Env env;
    const QString bad = env.dir.file("bad.prj");
    QFile f(bad);
    f.open(QIODevice::WriteOnly);
    f.write("not a project file at all");
    // Closing writes out the buffered text, so openWindow() reads the full content.
    f.close();
    EXPECT_FALSE(openWindow(bad));
    EXPECT_EQ(env.boxes.size(), 1);
}

TEST(ResidentialFile, EarlierVersionsAreConverted)
{
    Env env;
    const QString file = baseFile(env);
    // Says yes only to the question about opening an older file. Any other question, such as the
    // one about saving under a new name, gets a no.
    env.answer = [](const QString& q) { return q.endsWith(QStringLiteral("Soll diese Datei geöffnet werden?")); };
    {
        // 13.00: zones 2 and 3 become 4 and 5 everywhere, the boundary zones are there
        auto pak0 = loadPak(file);
        TPakStreams& pak = *pak0;
        setVersion(pak, 1300, 1, 130000);
        put(pak, "Z0", tableStream("ZonenTabelle", {{{"ID", 2}, {"Bezeichnung", QStringLiteral("Keller")}, {"DIN", true}},
                                                         {{"ID", 3}, {"Bezeichnung", QStringLiteral("Wohnen")}}}));
        // The area refers to zones by their old numbers. After opening, the inner zone 3 must be 5
        // and the outer zone 2 must be 4, in step with the renumbered zone table; the thermal
        // bridge below follows the same rule.
        put(pak, "F0", tableStream("FlaechenTabelle", {{{"ID", 20}, {"Bauteilname", QStringLiteral("Decke")}, {"Flaeche", 10.0},
                                                             {"Zone innen", 3}, {"Zone aussen", 2}}}));
        put(pak, "W0", tableStream("WbrueckenTabelle", {{{"ID", 30}, {"Bezeichnung", QStringLiteral("WB")}, {"Zone", 3}, {"Verlust", 0.1},
                                                              {"Anzahl", 1}, {"Länge", 2.0}, {"WBVFaktor", 1.0}}}));
        write(pak, env.dir.file("v13.prj"));
        auto w = openWindow(env.dir.file("v13.prj"));
        ASSERT_TRUE(w) << env.boxes.join("\n").toStdString();
        EXPECT_EQ(env.questions.size(), 2); // open the older file; save under a new name (declined)
        auto& s = *w->VariantTables(0);
        // The range is lifted first so that the loop visits all records, the boundary zones
        // included.
        s.ZonenTabelle->cancelRange();
        QStringList zones;
        for (s.ZonenTabelle->first(); !s.ZonenTabelle->eof(); s.ZonenTabelle->next())
            zones << QStringLiteral("%1 %2").arg(s.ZonenTabelle->fieldByName("ID").asInteger())
                         .arg(s.ZonenTabelle->fieldByName("Bezeichnung").asString());
        EXPECT_EQ(zones, (QStringList{"0 Außenluft", "1 Erdreich", "2 Unbeheizt (extern)", "3 Beheizt (extern)",
                                      "4 Keller", "5 Wohnen"}));
        s.FlaechenTabelle->first();
        EXPECT_EQ(s.FlaechenTabelle->fieldByName("Zone innen").asInteger(), 5);
        EXPECT_EQ(s.FlaechenTabelle->fieldByName("Zone aussen").asInteger(), 4);
        s.WbrueckenTabelle->first();
        EXPECT_EQ(s.WbrueckenTabelle->fieldByName("Zone").asInteger(), 5);
        EXPECT_EQ(w->model().Tables().ProjektTabelle->fieldByName("Lueftungskonzept").asInteger(), 4);
        // Conversion on opening does not count as a change by the user.
        EXPECT_FALSE(w->model().Modified());
    }
    // The two versions lie on either side of the 17.00 limit, 1700 itself being the first that
    // keeps its value. Both rounds start from the same base file, which is only read, and write
    // v17.prj anew.
    for (qint32 version : {1450, 1700}) {
        env.questions.clear();
        auto pak0 = loadPak(file);
        TPakStreams& pak = *pak0;
        setVersion(pak, version, 1, 170205);
        write(pak, env.dir.file("v17.prj"));
        auto w = openWindow(env.dir.file("v17.prj"));
        ASSERT_TRUE(w);
        // An assertion that stops the test, because the next check reads the first element of the
        // list.
        ASSERT_EQ(env.questions.size(), 2);
        EXPECT_EQ(env.questions[0], QStringLiteral("Diese Datei ist aus einer früheren Version (17.2.5) des ZAM Warmbaus.\r\n"
                                                   "Soll diese Datei geöffnet werden?"));
        // the ventilation concept of files before 17.00 becomes 2^(value - 1)
        EXPECT_EQ(w->model().Tables().ProjektTabelle->fieldByName("Lueftungskonzept").asInteger(), version < 1700 ? 4 : 3);
        // Declining to save under a new name leaves the project tied to the file it was opened
        // from.
        EXPECT_EQ(w->model().FileName, env.dir.file("v17.prj"));
    }
    // declining the question opens nothing and says nothing more
    env.questions.clear();
    env.boxes.clear();
    env.answer = [](const QString&) { return false; };
    EXPECT_FALSE(openWindow(env.dir.file("v17.prj")));
    EXPECT_EQ(env.questions.size(), 1);
    EXPECT_TRUE(env.boxes.isEmpty());
}

TEST(ResidentialFile, ResidentialKindThreeIsConvertedWithoutFileName)
{
    Env env;
    const QString file = baseFile(env);
    auto pak0 = loadPak(file);
        TPakStreams& pak = *pak0;
    setVersion(pak, 1800, 3);
    put(pak, "F0", tableStream("FlaechenTabelle", {{{"ID", 20}, {"Bauteilname", QStringLiteral("Wand")}, {"Flaeche", 10.0},
                                                         {"Zone innen", 5}, {"Ausrichtung", 0}}}));
    write(pak, env.dir.file("wg18599.prj"));
    auto w = openWindow(env.dir.file("wg18599.prj"));
    ASSERT_TRUE(w);
    // Unlike an older file of kind 1, the converted project has no file name, so it is not tied to
    // wg18599.prj. It also counts as kind 1 from here on, and its energy table is empty.
    EXPECT_TRUE(w->model().FileName.isEmpty());
    EXPECT_EQ(w->ProjectKind(), 1);
    auto& s = *w->VariantTables(0);
    EXPECT_TRUE(s.EnergieTabelle->isEmpty());
    s.FlaechenTabelle->first();
    // The area was stored with orientation 0, and the conversion turns this into 9.
    EXPECT_EQ(s.FlaechenTabelle->fieldByName("Ausrichtung").asInteger(), 9);
}

namespace {
// the grid's column of a field
int column(const QTableView& grid, const char* field)
{
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        if (grid.model()->headerData(c, Qt::Horizontal, Qt::UserRole).toString() == QString::fromUtf8(field))
            return c;
    return -1;
}
} // namespace

TEST(ResidentialFile, GridLayoutsAreStoredAndRestored)
{
    Env env;
    QString file;
    {
        auto w = newWindow();
        auto* grid = qobject_cast<QTableView*>(w->control("gridFlaechenDBTableView1"));
        ASSERT_TRUE(grid);
        ASSERT_FALSE(grid->isColumnHidden(column(*grid, "Bauteilname")));
        ASSERT_FALSE(grid->isColumnHidden(column(*grid, "Flaeche")));
        // The layout is changed in both directions, one visible column hidden and one hidden
        // column shown, so restoring mere defaults could not pass. The assertions around it make
        // sure of the starting state.
        grid->setColumnHidden(column(*grid, "Flaeche"), true);
        // a column the grid hides unless the user shows it
        ASSERT_TRUE(grid->isColumnHidden(column(*grid, "Neigung")));
        grid->setColumnHidden(column(*grid, "Neigung"), false);
        w->SetModified(true);
        file = saveAs(*w, env.dir.file("layout.prj"));
    }
    auto pak = loadPak(file);
    for (const char* n : {"ZONETREE", "FLAECHENGRID", "AUFBAUGRID", "FENSTERGRID", "FAUFBAUGRID", "WBGRID", "RAUMGRID"})
        EXPECT_FALSE(pak->GetStream(n).isEmpty()) << n;
    auto r = openWindow(file);
    ASSERT_TRUE(r);
    auto* grid = qobject_cast<QTableView*>(r->control("gridFlaechenDBTableView1"));
    // Run twice, once right after opening and once after the model reset, to compare against the
    // same layout as it was saved.
    const auto asLeft = [&] {
        EXPECT_TRUE(grid->isColumnHidden(column(*grid, "Flaeche")));
        EXPECT_FALSE(grid->isColumnHidden(column(*grid, "Bauteilname")));
        EXPECT_FALSE(grid->isColumnHidden(column(*grid, "Neigung")));
    };
    asLeft();
    // a new component resets the grid's model: the layout still holds
    int resets = 0;
    QObject::connect(grid->model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    MemTable& a = *r->VariantTables(0)->AufbauTabelle;
    a.append();
    a.fieldByName("Bauteilname").setAsString(QStringLiteral("Ziegel"));
    a.fieldByName("UWert").setAsFloat(0.3);
    a.post();
    MemTable& f = *r->VariantTables(0)->FlaechenTabelle;
    f.append();
    f.fieldByName("Bauteilname").setAsString(QStringLiteral("Dach"));
    f.fieldByName("Flaeche").setAsFloat(40);
    f.post();
    // Without at least one reset the second asLeft() would prove nothing.
    ASSERT_GE(resets, 1);
    asLeft();
    // a layout stored before the grids had their column lists (all columns shown) shows only the
    // offered columns, each under its caption
    QTableView old;
    // A new view hides no columns, so its saved layout stands for one with all columns shown. It
    // uses the grid's own model, so both views have the same fields.
    old.setModel(grid->model());
    ASSERT_TRUE(wb::shell::restoreColumnLayout(*grid, wb::shell::saveColumnLayout(old)));
    auto* m = qobject_cast<wb::shell::TableModel*>(grid->model());
    int shown = 0;
    for (int c = 0; c < m->columnCount(); ++c)
        if (!grid->isColumnHidden(c)) {
            ++shown;
            EXPECT_TRUE(m->hasCaption(c)) << m->headerData(c, Qt::Horizontal).toString().toStdString();
        }
    EXPECT_FALSE(grid->isColumnHidden(column(*grid, "Flaeche")));
    EXPECT_TRUE(grid->isColumnHidden(column(*grid, "ID")));
    // Flaeche counts among the shown columns again, because the restored layout replaces the one
    // in which it was hidden. The number must be adjusted when the grid's list of offered columns
    // changes.
    EXPECT_EQ(shown, 11);
}
