#include "shell/catalogio/CatalogueIo.h"
#include "shell/core/FormNames.h"
#include "shell/core/FormRegistry.h"
#include "shell/data/CsvStream.h"
#include "shell/data/DatabaseError.h"
#include "shell/datamodule/Fixture.h"

#include <QProcess>
#include <QStandardPaths>

using namespace wb::shell;
using wbtest::RulesEnv;

namespace {

// A catalogue IO whose dialogs are recorded: the save and open dialogs answer `file`, the
// selection ticks what `tick` says.
struct IoEnv : RulesEnv {
    QString file;
    QStringList boxes;
    std::vector<ImportChoice> choices;
    std::function<void(ImportChoice&)> tick = [](ImportChoice& c) { c.ticked.assign(c.names.size(), true); };
    TCatalogueIo io{*data, ui()};
    CatalogueIoUi ui()
    {
        CatalogueIoUi u;
        u.askSaveFile = [this](const QString& title, const QString&) {
            boxes << QStringLiteral("save|") + title;
            return file;
        };
        u.askOpenFile = [this](const QString& title, const QString&) {
            boxes << QStringLiteral("open|") + title;
            return file;
        };
        u.select = [this](ImportChoice& c) {
            tick(c);
            choices.push_back(c);
            return true;
        };
        u.message = [this](const QString& title, const QString& text) { boxes << title + QStringLiteral("|") + text; };
        return u;
    }
};

// Two entries per catalogue, with values in several field types.
void fill(RulesEnv& e)
{
    for (const CatalogueIoRow& r : catalogueIoRows()) {
        MemTable& t = e.t(r.table);
        const QString key = r.keyField ? QString::fromLatin1(r.keyField) : QStringLiteral("Bezeichnung");
        for (int i = 1; i <= 2; ++i) {
            t.append();
            t.fieldByName(key).setAsString(QStringLiteral("Eintrag %1 \"<&> äöü").arg(i));
            if (t.findField(QStringLiteral("Bauteiltyp")).isValid())
                t.fieldByName(QStringLiteral("Bauteiltyp")).setAsInteger(i);
            if (t.findField(QStringLiteral("BSTMemo")).isValid())
                t.fieldByName(QStringLiteral("BSTMemo")).setAsString(QStringLiteral("Zeile 1\r\nZeile 2"));
            if (t.findField(QStringLiteral("Dichte")).isValid())
                t.fieldByName(QStringLiteral("Dichte")).setAsFloat(1800.5 * i);
            if (t.findField(QStringLiteral("Fix")).isValid())
                t.fieldByName(QStringLiteral("Fix")).setAsBoolean(i == 1);
            ASSERT_TRUE(t.post()) << r.table;
        }
    }
}

bool sameRows(RulesEnv& a, RulesEnv& b, const char* table, const char* key)
{
    MemTable& x = a.t(table);
    MemTable& y = b.t(table);
    if (x.recordCount() != y.recordCount())
        return false;
    for (x.first(); !x.eof(); x.next()) {
        if (!y.locate(QString::fromLatin1(key), x.fieldByName(QString::fromLatin1(key)).value()))
            return false;
        if (!a.data->SameRecord(&x, &y))
            return false;
    }
    return true;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(CatalogueIo, EveryCatalogueRoundTripsThroughEachSourceKind)
{
    IoEnv from;
    fill(from);
    for (const char* kind : {"xml", "csv", "sqlite"}) {
        IoEnv to;
        for (const CatalogueIoRow& r : catalogueIoRows()) {
            if (!r.importName)
                continue;
            MemTable& src = from.t(r.table);
            const QString path = to.tmp.file(QStringLiteral("%1.%2").arg(QString::fromLatin1(r.table), QLatin1String(kind)));
            if (QLatin1String(kind) == QLatin1String("xml")) {
                from.file = path;
                ASSERT_EQ(from.io.Export(r), 2);
            } else if (QLatin1String(kind) == QLatin1String("csv")) {
                writeFile(path, saveTableStream(src, CsvStreamFormat::kbmCSVStreamFormat()));
            } else {
                // Another installation's catalogue file.
                const QString own = from.data->backend(QString::fromLatin1(r.table))->location();
                from.data->closeConnection(DataConnection::AdsConnection);
                ASSERT_TRUE(QFile::copy(own, path));
                for (const CatalogueFile& f : catalogueFiles())
                    if (f.connection == DataConnection::AdsConnection)
                        from.data->openCatalogue(f);
            }
            to.file = path;
            EXPECT_EQ(to.io.Import(r), 2) << r.table << " " << kind;
            EXPECT_TRUE(sameRows(from, to, r.table, r.keyField)) << r.table << " " << kind;
        }
    }
}

TEST(CatalogueIo, ReimportingTheOwnExportFindsNothingNewButGraphicsAndTables)
{
    IoEnv e;
    fill(e);
    for (const CatalogueIoRow& r : catalogueIoRows()) {
        if (!r.importName)
            continue;
        e.file = e.tmp.file(QString::fromLatin1(r.table) + QStringLiteral(".XML"));
        e.io.Export(r);
        e.boxes.clear();
        e.choices.clear();
        e.tick = [](ImportChoice&) {};
        const int n = e.io.Import(r);
        EXPECT_EQ(n, 0) << r.table;
        if (r.replaceOffered) {
            // Every entry is listed; nothing ticked, nothing taken.
            ASSERT_EQ(e.choices.size(), 1u) << r.table;
            EXPECT_EQ(e.choices[0].names.size(), 2);
            EXPECT_TRUE(e.choices[0].replaceOffered);
            EXPECT_EQ(e.choices[0].nameWidthReduction, 28);
            EXPECT_TRUE(e.choices[0].text.contains(QStringLiteral("enthält 2 neue Einträge. (von innsgesamt 2 vorhandenen")));
            EXPECT_EQ(e.boxes.last(), QStringLiteral("Import|Es wurden keine neuen %1 in die Datenbank importiert.")
                                          .arg(QString::fromUtf8(r.importName)));
        } else {
            EXPECT_TRUE(e.choices.empty()) << r.table;
            EXPECT_EQ(e.boxes.last(), QStringLiteral("Import|Es wurden keine neuen %1 in der Datenbank gefunden.")
                                          .arg(QString::fromUtf8(r.importName)));
        }
        EXPECT_EQ(e.t(r.table).recordCount(), 2);
    }
}

TEST(CatalogueIo, ReplacingOverwritesExistingGraphicsOnlyWhenTicked)
{
    IoEnv from, to;
    fill(from);
    const CatalogueIoRow& g = *catalogueIoRow(QStringLiteral("GrafikTabelle"));
    from.file = from.tmp.file(QStringLiteral("g.xml"));
    from.io.Export(g);
    MemTable& t = to.t("GrafikTabelle");
    t.append();
    t.fieldByName(QStringLiteral("Bezeichnung")).setAsString(QStringLiteral("Eintrag 1 \"<&> äöü"));
    t.fieldByName(QStringLiteral("Wert1")).setAsInteger(99);
    t.post();
    to.file = from.file;
    for (bool replace : {false, true}) {
        to.tick = [replace](ImportChoice& c) {
            c.ticked.assign(c.names.size(), true);
            c.replace = replace;
        };
        to.boxes.clear();
        const int n = to.io.Import(g);
        EXPECT_EQ(n, replace ? 2 : 1);
        EXPECT_EQ(t.recordCount(), 2);
        ASSERT_TRUE(t.locate(QStringLiteral("Bezeichnung"), QStringLiteral("Eintrag 1 \"<&> äöü")));
        EXPECT_EQ(t.fieldByName(QStringLiteral("Wert1")).isNull(), replace);
        EXPECT_EQ(t.fieldByName(QStringLiteral("Fix")).asBoolean(), replace);
        // Taken entries carry the user's change bit.
        EXPECT_EQ(t.fieldByName(QStringLiteral("Update")).asInteger() & 1, 1);
        EXPECT_EQ(to.boxes.last(), QStringLiteral("Import|Es wurden %1 Grafiken in die Datenbank importiert.").arg(n));
    }
}

TEST(CatalogueIo, MaterialWithANewNameButAKnownGuidIsNotOffered)
{
    IoEnv from, to;
    fill(from);
    MemTable& src = from.t("BSTTabelle");
    src.first();
    const QString guid = src.fieldByName(QStringLiteral("GUID")).asString();
    ASSERT_FALSE(guid.isEmpty());
    from.file = from.tmp.file(QStringLiteral("b.xml"));
    from.io.Export(*catalogueIoRow(QStringLiteral("BSTTabelle")));
    MemTable& t = to.t("BSTTabelle");
    t.append();
    t.fieldByName(QStringLiteral("Baustoff")).setAsString(QStringLiteral("anderer Name"));
    t.fieldByName(QStringLiteral("GUID")).setAsString(guid);
    ASSERT_TRUE(t.post());
    to.file = from.file;
    EXPECT_EQ(to.io.Import(*catalogueIoRow(QStringLiteral("BSTTabelle"))), 1);
    ASSERT_EQ(to.choices.size(), 1u);
    EXPECT_EQ(to.choices[0].names.size(), 1);
    EXPECT_FALSE(to.choices[0].names.contains(QStringLiteral("Eintrag 1 \"<&> äöü")));
    EXPECT_EQ(t.recordCount(), 2);
}

TEST(CatalogueIo, UnknownExtensionsAndCancelImportNothingAndShowNothing)
{
    IoEnv e;
    const CatalogueIoRow& r = *catalogueIoRow(QStringLiteral("FenstDBTabelle"));
    for (const char* name : {"", "fenster.txt", "fenster.adt"}) {
        e.file = *name ? e.tmp.file(QString::fromLatin1(name)) : QString();
        if (*name)
            writeFile(e.file, "x");
        e.boxes.clear();
        EXPECT_EQ(e.io.Import(r), 0);
        EXPECT_EQ(e.boxes, QStringList{QStringLiteral("open|Datenbank Fenster importieren")});
    }
    e.file.clear();
    EXPECT_EQ(e.io.Export(r), -1);
}

TEST(CatalogueIo, BadSourcesAreRefusedWithTheReadersErrorAndImportNothing)
{
    IoEnv from, e;
    fill(from);
    const CatalogueIoRow& r = *catalogueIoRow(QStringLiteral("WBTabelle"));
    const QByteArray goodXml = [&] {
        from.file = from.tmp.file(QStringLiteral("wb.xml"));
        from.io.Export(r);
        return readAll(from.file);
    }();
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"cut.xml", goodXml.left(goodXml.size() / 2)},
        {"leer.xml", QByteArray()},
        {"typ.xml", QByteArray(goodXml).replace("</ROWDATA>", "<ROW Bezeichnung=\"z\" X1=\"abc\"/></ROWDATA>")},
        {"zeile.csv", "\"Bezeichnung\",\"X1\"\r\n\"a\",\"b\",\"c\r\n"},
        {"kaputt.sqlite", "SQLite format 3\0kaputt"},
        {"fremd.sqlite", QByteArray()},
    };
    for (const auto& c : cases) {
        e.file = e.tmp.file(QString::fromLatin1(c.name));
        writeFile(e.file, c.bytes);
        e.boxes.clear();
        try {
            e.io.Import(r);
            ADD_FAILURE() << c.name;
        } catch (const EDatabaseError& err) {
            EXPECT_FALSE(err.message().isEmpty());
        }
        EXPECT_EQ(e.t("WBTabelle").recordCount(), 0) << c.name;
    }
}

TEST(CatalogueIo, OldLayoutConstructionsGoThroughTheConversionOrAreRefused)
{
    IoEnv e;
    // A construction packet without BSTMemo: the old layout.
    const QByteArray old = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                           "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                           "<FIELD attrname=\"Name\" fieldtype=\"string\" WIDTH=\"80\"/>"
                           "<FIELD attrname=\"UWert\" fieldtype=\"r8\"/>"
                           "</FIELDS><PARAMS/></METADATA><ROWDATA>"
                           "<ROW Name=\"Wand alt\" UWert=\"0.5\"/><ROW Name=\"Dach alt\" UWert=\"0.3\"/>"
                           "</ROWDATA></DATAPACKET>\n";
    e.file = e.tmp.file(QStringLiteral("alt.xml"));
    writeFile(e.file, old);
    const CatalogueIoRow& r = *catalogueIoRow(QStringLiteral("BauteilTabelle"));
    formRegistry().removeHook(QString::fromLatin1(forms::kTakeProjectMaterials));
    try {
        e.io.Import(r);
        ADD_FAILURE();
    } catch (const wb::EGUIException& err) {
        EXPECT_TRUE(err.message().contains(QStringLiteral("alten Format")));
    }
    EXPECT_EQ(e.t("BauteilTabelle").recordCount(), 0);

    QStringList taken;
    formRegistry().addHook<TakeProjectMaterialsHook>(
        QString::fromLatin1(forms::kTakeProjectMaterials),
        [&taken](MemTable& source, MemTable& destination, bool, QStringList&) {
            taken << source.fieldByName(QStringLiteral("Name")).asString();
            destination.append();
            destination.fieldByName(QStringLiteral("Name")).setAsString(source.fieldByName(QStringLiteral("Name")).asString());
            destination.post();
            return 0;
        });
    EXPECT_EQ(e.io.Import(r), 2);
    formRegistry().removeHook(QString::fromLatin1(forms::kTakeProjectMaterials));
    EXPECT_EQ(taken, (QStringList{QStringLiteral("Wand alt"), QStringLiteral("Dach alt")}));
    EXPECT_EQ(e.t("BauteilTabelle").recordCount(), 2);
}

TEST(CatalogueIo, ExportIsWellFormedKeepsTheOldFileAndAnEmptyTableGivesNoRows)
{
    IoEnv e;
    const CatalogueIoRow& r = *catalogueIoRow(QStringLiteral("SondernachweisTabelle"));
    e.file = e.tmp.file(QStringLiteral("s.xml"));
    EXPECT_EQ(e.io.Export(r), 0);
    EXPECT_EQ(e.boxes, (QStringList{QStringLiteral("save|Sondernachweise-Datenbank als XML-Datei exportieren"),
                                    QStringLiteral("|Es werden 0 Datensätze exportiert.")}));
    const QByteArray empty = readAll(e.file);
    EXPECT_FALSE(empty.contains("<ROW "));
    fill(e);
    EXPECT_EQ(e.io.Export(r), 2);
    EXPECT_EQ(readAll(e.file + QStringLiteral(".bak")), empty);
    if (!QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty()) {
        EXPECT_EQ(QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), e.file}), 0);
    }
}

TEST(CatalogueIo, HintsFollowTheCaptions)
{
    EXPECT_EQ(exportHint(*catalogueIoRow(QStringLiteral("BSTTabelle"))), QStringLiteral("Baustoff-Datenbank als XML-Datei auslagern"));
    EXPECT_EQ(importHint(*catalogueIoRow(QStringLiteral("BSTTabelle"))), QStringLiteral("ausgelagerte Baustoff-Datenbank importieren"));
    EXPECT_EQ(exportHint(*catalogueIoRow(QStringLiteral("SondernachweisTabelle"))), QStringLiteral("Sondernachweis-Tabelle exportieren"));
}
