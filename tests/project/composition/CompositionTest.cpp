// Block lookup, block tree, format words, row moves and selection files.
#include "project/composition/Composition.h"

#include "project/model/ProjectFixture.h"
#include "shell/base/Exceptions.h"
#include "shell/datamodule/TData.h"
#include "support/LoadSteps.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace wb::project;
using wb::shell::MemTable;
using wb::shell::TData;
using wbtest::addRow;

namespace {

// Returns void because ASSERT_TRUE can only be used in such a function. A failed open ends this
// helper but not the calling test. An existing file is overwritten.
void touch(const QString& f)
{
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1 x}");
}

// Catalogues with a few entries; text files in a temp folder.
struct Catalogues {
    // Declared before cat, which keeps pointers to its tables, so the tables outlive those
    // pointers. Don't copy a Catalogues object: the copied pointers and the captured this would
    // still refer to the first one.
    TData data;
    wbtest::TempDir dir;
    TBlockCatalogues cat;
    // Receives the texts passed to ctx.Hint, so a test can compare the messages.
    QStringList hints;
    TBlockContext ctx;
    Catalogues()
    {
        for (MemTable* t : {&data.BausteinTabelle(), &data.GrafikTabelle(), &data.TabellenTabelle(), &data.FormTabelle()})
            if (!t->active())
                t->open();
        // The trailing slash is needed, since file names are appended to TextDir directly.
        cat = {&data.BausteinTabelle(), &data.GrafikTabelle(), &data.TabellenTabelle(), &data.FormTabelle(),
               dir.path() + "/Text/"};
        // The folders must exist before touch runs, because QFile creates a file but not its
        // directory.
        QDir(dir.path()).mkpath("Text");
        QDir(dir.path()).mkpath("Projekt");
        touch(cat.TextDir + "vorwort.rtf");
        touch(dir.path() + "/Projekt/Anlage.rtf");
        addRow(data.BausteinTabelle(), {{"Baustein", "Vorwort"}, {"Filename", "vorwort.rtf"}, {"Content", "Vorwort"},
                                        {"Pagenum", true}, {"Linecont", true}, {"WG18599Valid", true}});
        // No file of this name is created, so the entry is in the catalogue but its text is
        // missing.
        addRow(data.BausteinTabelle(), {{"Baustein", "Fehlt"}, {"Filename", "fehlt.rtf"}, {"Content", "Fehlt"}});
        // The file exists, but outside the text folder. A refusal therefore depends on its place
        // and not on its absence.
        addRow(data.BausteinTabelle(), {{"Baustein", "Ausbruch"}, {"Filename", "../Projekt/Anlage.rtf"}, {"Content", "A"}});
        addRow(data.BausteinTabelle(), {{"Baustein", "Nur Variante"}, {"Filename", "vorwort.rtf"}, {"Content", "NV"},
                                        {"SValid", false}});
        // Shares its name with a form added below, to show which source wins.
        addRow(data.BausteinTabelle(), {{"Baustein", "Doppelt"}, {"Filename", "fehlt.rtf"}, {"Content", "D"}});
        addRow(data.GrafikTabelle(), {{"Bezeichnung", "Energiebilanz"}, {"Ueberschrift", "Bilanz"}, {"Headline", true}});
        addRow(data.TabellenTabelle(), {{"Bezeichnung", "Kennwerte"}, {"Ueberschrift", "Werte"}, {"VValid", false}});
        addRow(data.FormTabelle(), {{"Typ", 3}, {"Name", "Doppelt"}, {"Inhalt", "Form D"}, {"SValid", true}, {"VValid", true}});
        // OutputFlag 7 and GNum 4 differ so that a lookup mixing up the two columns would be
        // noticed. Modus5 false makes the form invalid for component proofs.
        addRow(data.FormTabelle(), {{"Typ", 3}, {"Name", "Nachweis"}, {"Inhalt", "Nachweis EnEV"}, {"OutputFlag", 7},
                                    {"GNum", 4}, {"SValid", true}, {"VValid", true}, {"Modus5", false},
                                    {"Headline", true}, {"Newafter", true}});
        addRow(data.FormTabelle(), {{"Typ", 0}, {"Name", "Inhaltsverzeichnis"}, {"Inhalt", "Inhalt"}, {"SValid", true},
                                    {"VValid", true}});
        ctx.ProjectKind = 1;
        ctx.Modus = 1;
        ctx.ProjectPath = dir.path() + "/Projekt/";
        ctx.Hint = [this](const QString& h) { hints << h; };
    }
};

} // namespace

// Finds one block in each source and checks how the columns of that source end up in the shared
// TBausteinInfo. The same variable is reused, so values left from the previous lookup would show
// up as wrong results.
TEST(BlockLookup, SourcesInSearchOrderWithTheirOutputs)
{
    Catalogues c;
    TBausteinInfo i;
    ASSERT_TRUE(GetBausteinInfo(c.cat, c.ctx, "Vorwort", i, 0, true));
    EXPECT_EQ(i.Kind, bkText);
    EXPECT_EQ(i.FileName, c.cat.TextDir + "vorwort.rtf");
    // The word combines one bit for each flag set in the row, here Pagenum and Linecont.
    EXPECT_EQ(i.Format, fbPagenum | fbLinecont);
    EXPECT_EQ(i.Steps, 1);
    EXPECT_EQ(c.data.BausteinTabelle().fieldByName("Baustein").asString(), "Vorwort"); // stays on the row found

    ASSERT_TRUE(GetBausteinInfo(c.cat, c.ctx, "Energiebilanz", i, 0, true));
    EXPECT_EQ(i.Kind, bkGrafik);
    // A graphic has no file, so FileName carries its heading instead.
    EXPECT_EQ(i.FileName, "Bilanz");
    EXPECT_EQ(i.Format, 8);
    EXPECT_EQ(i.Steps, 0);

    // No catalogue row has this name; the block is found as a file in the project folder. Content
    // becomes the file name without its extension.
    ASSERT_TRUE(GetBausteinInfo(c.cat, c.ctx, "Anlage.rtf", i, 2, true));
    EXPECT_EQ(i.Kind, bkTextfile);
    EXPECT_EQ(i.Content, "Anlage");

    ASSERT_TRUE(GetBausteinInfo(c.cat, c.ctx, "Nachweis", i, 0, true));
    EXPECT_EQ(i.Kind, bkFormular);
    EXPECT_EQ(i.FileName, "Nachweis EnEV");
    // The form number comes from OutputFlag, and the steps below from GNum.
    EXPECT_EQ(i.FormNr, 7);
    EXPECT_EQ(i.Steps, 4);
    EXPECT_EQ(i.Format, fbHeadline | fbNewafter);
    // Messages were switched on in these lookups, so a successful one must not leave a hint
    // behind.
    EXPECT_TRUE(c.hints.isEmpty());
}

// Each refused name is looked up twice, first silently and then with messages. The return value
// must be the same both times; only the hint differs. Mode 7 refuses a form that is invalid for
// component proofs, while the graphic refused in mode 5 is accepted in mode 7.
TEST(BlockLookup, RefusalsAreHintsOnlyWithMessages)
{
    Catalogues c;
    const struct {
        const char* name;
        int variant;
        int modus;
        int kind;
        bool kfw;
        QString hint;
    } cases[] = {
        {"Fehlt", 0, 1, 1, false, "Textbaustein: Datei \"" + c.cat.TextDir + "fehlt.rtf\" nicht im Verzeichnis \"..\\Text\" gefunden."},
        // a text module shadows a form of the same name, also when its file is missing
        {"Doppelt", 0, 1, 1, false, "Textbaustein: Datei \"" + c.cat.TextDir + "fehlt.rtf\" nicht im Verzeichnis \"..\\Text\" gefunden."},
        // outside the text folder counts as missing
        {"Ausbruch", 0, 1, 1, false, "Textbaustein: Datei \"" + c.cat.TextDir + "../Projekt/Anlage.rtf\" nicht im Verzeichnis \"..\\Text\" gefunden."},
        {"Nur Variante", 0, 1, 1, false, "Textbaustein \"NV\": Der Textbaustein ist in den Stammdaten nicht gültig und wird nicht ausgegeben."},
        {"Kennwerte", 3, 1, 1, false, "Tabelle \"Werte\": Die Tabelle ist in Varianten nicht gültig und wird nicht ausgegeben."},
        {"Energiebilanz", 0, 5, 1, false, "Grafik \"Bilanz\": Die Grafik ist im Berechnungsmodus \"Bauteilnachweis\" nicht gültig und wird nicht ausgegeben."},
        {"Nachweis", 0, 7, 1, false, "Formular \"Nachweis EnEV\": Das Formular ist im Berechnungsmodus \"Bauteilnachweis\" nicht gültig und wird nicht ausgegeben."},
        {"Nachweis", 0, 2, 2, true, "Formular \"Nachweis EnEV\": Das Formular ist im Berechnungsmodus \"KfW-Effizienzhaus\" nicht gültig und wird nicht ausgegeben."},
        {"Unbekannt", 0, 1, 1, false, "Berichtbaustein \"Unbekannt\": Der Baustein wurde nicht gefunden und wird daher nicht ausgegeben."},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c.ctx.Modus = k.modus;
        c.ctx.ProjectKind = k.kind;
        c.ctx.KfWEffizienzhaus = k.kfw;
        TBausteinInfo i;
        // The list keeps growing across lookups, so it is emptied for each case.
        c.hints.clear();
        EXPECT_FALSE(GetBausteinInfo(c.cat, c.ctx, k.name, i, k.variant, false));
        EXPECT_TRUE(c.hints.isEmpty());
        EXPECT_FALSE(GetBausteinInfo(c.cat, c.ctx, k.name, i, k.variant, true));
        // Compares the whole list: one refusal gives exactly one hint, even where a later source
        // or rule could also object.
        EXPECT_EQ(c.hints, QStringList{k.hint});
    }
    // a graphic in mode 7 is valid; variant -1 skips every test
    c.ctx.Modus = 7;
    TBausteinInfo i;
    EXPECT_TRUE(GetBausteinInfo(c.cat, c.ctx, "Energiebilanz", i, 0, true));
    // This entry was refused above for its missing file, so finding it here shows that the file
    // test is skipped too.
    EXPECT_TRUE(GetBausteinInfo(c.cat, c.ctx, "Fehlt", i, -1, true));
}

// Builds the tree once for the master data and once for a variant. The catalogue rows were added
// in an unsorted order, so the expected lists also prove the sorting.
TEST(BlockTree, ValidityFlagsOverlayAndSorting)
{
    Catalogues c;
    // Index 0 is the master data and gets no entry of its own; the other two names become blocks,
    // in alphabetical order.
    const QStringList variants{"Stammdaten", "Zweite", "Erste"};
    auto tree = BuildReportTree(c.cat, 1, 0, variants);
    QStringList captions;
    for (const auto& cat : tree)
        captions << cat.Caption;
    EXPECT_EQ(captions, (QStringList{"Formulare", "Grafiken", "Tabellen", "Textbausteine", "Varianten"}));
    // Appends a star to entries with an overlay. "Nur Variante" is invalid in the master data but
    // still listed, and the star makes that visible in the comparison.
    const auto names = [](const TTreeCategory& cat) {
        QStringList n;
        for (const auto& e : cat.Entries)
            n << e.Text + (e.Overlay ? "*" : "");
        return n;
    };
    EXPECT_EQ(names(tree[0]), (QStringList{"Doppelt", "Nachweis"})); // only forms of Typ 3
    EXPECT_EQ(names(tree[2]), QStringList{"Kennwerte"});
    EXPECT_EQ(names(tree[3]), (QStringList{"Ausbruch", "Doppelt", "Fehlt", "Nur Variante*", "Vorwort"}));
    EXPECT_EQ(names(tree[4]), (QStringList{"Erste", "Zweite"}));
    EXPECT_EQ(tree[4].Entries[0].Image, bkVariante);

    tree = BuildReportTree(c.cat, 3, 2, variants); // a variant of a residential 18599 project
    // Asserted, not just expected, because the lines below index into the tree. A variant cannot
    // include other variants, so that category is gone.
    ASSERT_EQ(tree.size(), 4u);
    // "Vorwort" is the one text module whose row sets WG18599Valid.
    EXPECT_EQ(names(tree[3]), QStringList{"Vorwort"});
    EXPECT_TRUE(tree[2].Entries.empty()); // VValid false
}

TEST(FormatWord, DialogDropsPageBitsAndStoresTextDefaults)
{
    // The boxes stand for Linecont, Headline, Newbefore and Newafter in this order. The third is
    // false, so Newbefore is missing from the word.
    EXPECT_EQ(formatFromBoxes(true, true, false, true), fbLinecont | fbHeadline | fbNewafter);
    Catalogues c;
    TBausteinInfo i;
    ASSERT_TRUE(GetBausteinInfo(c.cat, c.ctx, "Vorwort", i, -1, false));
    const quint16 word = formatFromBoxes(false, true, true, false);
    // Defaults are stored for text modules; for a form the call reports false.
    EXPECT_FALSE(StoreFormatDefault(*c.cat.Bausteine, bkFormular, i.FileName, word));
    ASSERT_TRUE(StoreFormatDefault(*c.cat.Bausteine, bkText, i.FileName, word));
    ASSERT_TRUE(GetBausteinInfo(c.cat, c.ctx, "Vorwort", i, -1, false));
    // The word was Pagenum and Linecont before. Storing the boxes clears Linecont and sets
    // Headline and Newbefore.
    EXPECT_EQ(i.Format, fbPagenum | fbHeadline | fbNewbefore); // Pagenum of the catalogue stays
}

namespace {

// A project with a temp folder and two helpers, one that fills a composition and one that reads it
// back in order. A leading # in a block name marks a reference to a variant: "#V1" becomes a row
// of Typ 4 with the name "V1".
struct Composition : wbtest::Project {
    wbtest::TempDir dir;
    void addBlocks(int variant, std::initializer_list<const char*> names)
    {
        // Starts at the present number of blocks, so a further call appends instead of reusing
        // sort positions.
        int order = int(CompositionIds(m, variant).size());
        for (const char* n : names)
            addRow(*m.Tables().BerichtTabelle, {{"ID", m.GetNextID()}, {"Typ", n[0] == '#' ? 4 : 0},
                                                 {"Bezeichnung", n[0] == '#' ? n + 1 : n}, {"Variante", variant},
                                                 {"VarFilter", variant}, {"SortOrder", order++}});
    }
    // Goes through CompositionIds, so the names come in the order of the composition and not in
    // the order of the table rows.
    QStringList names(int variant)
    {
        QStringList out;
        for (qint64 id : CompositionIds(m, variant))
            out << m.Tables().BerichtTabelle->lookup("ID", {id}, "Bezeichnung").toString();
        return out;
    }
};

} // namespace

TEST(MoveRow, PositionsForEveryDirection)
{
    // s = 4 moved to t = 1: rows 1..3 go down one
    const int down[] = {0, 2, 3, 4, 1, 5};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(movedPosition(i, 4, 1), down[i]) << i;
    // Row 1 lands on 3, and rows 2 and 3 each move up one to fill the gap. Rows outside the range
    // from 1 to 3 stay where they are.
    const int forward[] = {0, 3, 1, 2, 4, 5}; // s = 1, t = 3
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(movedPosition(i, 1, 3), forward[i]) << i;
        // Source and target are equal here, so no row may change its position.
        EXPECT_EQ(movedPosition(i, 2, 2), i);
    }
}

TEST(MoveRow, CompositionGridMovesTheDraggedRow)
{
    Composition p;
    p.addBlocks(0, {"A", "B", "C", "D", "E"});
    std::vector<qint64> ids = CompositionIds(p.m, 0);
    // MoveGridRow takes the source row from this field, so it must be set before the call. ids[4]
    // is "E".
    p.m.DraggedRowID = ids[4];
    p.m.SetModified(false);
    // "E" goes from position 4 to 1, and "B", "C" and "D" each move down one.
    ASSERT_TRUE(MoveGridRow(p.m, tagBericht, ids, 1));
    EXPECT_EQ(p.names(0), (QStringList{"A", "E", "B", "C", "D"}));
    EXPECT_TRUE(p.m.Modified());
    // The move also switches the grid to sorting by SortOrder, the column that holds the new
    // positions.
    EXPECT_EQ(p.m.SortSettings[0][tagBericht].SortField, "SortOrder");
    EXPECT_EQ(p.m.SortSettings[0][tagBericht].SortDirection, 1);
    EXPECT_FALSE(MoveGridRow(p.m, tagEnergie, ids, 1)); // a grid without moving
}

// AddDroppedBlock returns the new row's ID, or 0 if nothing was added.
TEST(Composition, DroppedBlocksRefuseASecondTableOfContents)
{
    Composition p;
    EXPECT_NE(AddDroppedBlock(p.m, "Inhaltsverzeichnis", bkFormular, 0), 0);
    EXPECT_EQ(AddDroppedBlock(p.m, "Inhaltsverzeichnis", bkFormular, 0), 0);
    EXPECT_EQ(AddDroppedBlock(p.m, "Formulare", -1, 0), 0); // a category node
    const int v = p.addVariant("V1");
    // The last argument is the variant that the block refers to. The block itself joins the master
    // data, as the names below show.
    ASSERT_NE(AddDroppedBlock(p.m, "V1", bkVariante, v), 0);
    EXPECT_EQ(p.names(0), (QStringList{"Inhaltsverzeichnis", "V1"}));
}

TEST(Composition, TextFileBlockChecksTheFile)
{
    Composition p;
    touch(p.dir.file("Anhang.TXT"));
    touch(p.dir.file("Bild.png"));
    // The picture exists, so its extension is the reason for the refusal. The next call has an
    // allowed extension but no file.
    EXPECT_EQ(AddTextFileBlock(p.m, p.dir.file("Bild.png")), "Nur Textfiles (*.txt) oder RTF-Dateien (*.rtf) sind zugelassen!");
    EXPECT_EQ(AddTextFileBlock(p.m, p.dir.file("fehlt.rtf")), "Textdatei existiert nicht!");
    // Both refusals must come before a row is inserted.
    EXPECT_EQ(p.m.Tables().BerichtTabelle->recordCount(), 0);
    EXPECT_EQ(AddTextFileBlock(p.m, p.dir.file("Anhang.TXT")), "");
    MemTable& b = *p.m.Tables().BerichtTabelle;
    // The new row is left open in Insert, so the caller still has to post or cancel it. The
    // upper-case extension was accepted.
    EXPECT_EQ(b.state(), wb::shell::DataSetState::Insert);
    EXPECT_EQ(b.fieldByName("Bezeichnung").asString(), "Anhang.TXT");
    EXPECT_EQ(b.fieldByName("Typ").asInteger(), bkTextfile);
    // The row keeps the absolute path, while Bezeichnung holds just the file name.
    EXPECT_EQ(b.fieldByName("Filename").asString(), QFileInfo(p.dir.file("Anhang.TXT")).absoluteFilePath());
}

// Saves a composition of master data and one variant, then loads it into projects with and without
// that variant. Loading replaces what the target held, and the reference to V1 is missing from
// each result.
TEST(SelectionFile, SavedWithoutReferencesAndLoadedIntoAnotherProject)
{
    Composition a;
    const int v = a.addVariant("V1");
    a.addBlocks(0, {"Inhaltsverzeichnis", "Vorwort", "#V1"});
    a.addBlocks(v, {"Inhaltsverzeichnis", "Bilanz"});
    const QString file = a.dir.file("auswahl.sel");
    SaveReportComposition(a.m, file);
    // The helper table must hold no rows once the file is written.
    EXPECT_EQ(a.m.Tables().LoadBerichtTabelle->recordCount(), 0);

    Composition b; // no variants: the rows of V1 move to the master data
    b.addBlocks(0, {"Alt"});
    // Taken after "Alt" was added. Loaded rows must have higher IDs, which shows that they get new
    // ones and do not keep those from the file.
    const qint64 before = b.m.GetNextID();
    LoadReportComposition(b.m, file, 0);
    // "Alt" is replaced. The rows of both compositions are merged by sort position, 0, 0, 1, 1,
    // which is why the two tables of contents come first.
    EXPECT_EQ(b.names(0), (QStringList{"Inhaltsverzeichnis", "Inhaltsverzeichnis", "Vorwort", "Bilanz"}));
    for (qint64 id : CompositionIds(b.m, 0))
        EXPECT_GT(id, before);

    Composition c; // same variants: each keeps its rows, and a second load does not double them
    const int cv = c.addVariant("V1");
    LoadReportComposition(c.m, file, 0);
    LoadReportComposition(c.m, file, 0);
    EXPECT_EQ(c.names(0), (QStringList{"Inhaltsverzeichnis", "Vorwort"}));
    EXPECT_EQ(c.names(cv), (QStringList{"Inhaltsverzeichnis", "Bilanz"}));

    // into a variant: every row becomes the variant's, without a table of contents
    c.m.SwitchVariant(cv);
    LoadReportComposition(c.m, file, cv);
    // Of the four blocks in the file, both tables of contents are dropped. The master data below
    // must stay as it was.
    EXPECT_EQ(c.names(cv), (QStringList{"Vorwort", "Bilanz"}));
    EXPECT_EQ(c.names(0), (QStringList{"Inhaltsverzeichnis", "Vorwort"}));
    MemTable& t = *c.m.Tables().BerichtTabelle;
    for (t.first(); !t.eof(); t.next())
        if (t.fieldByName("VarFilter").asInteger() == cv) {
            // Both variant columns have to be rewritten. A row with just VarFilter changed would
            // still be listed under the variant but belong elsewhere.
            EXPECT_EQ(t.fieldByName("Variante").asInteger(), cv);
        }

    // in one step: a grid over the composition hears of it once, not once a row
    struct Heard : wb::shell::RowObserver {
        // Counts the notifications for single rows and for groups of rows separately.
        int single = 0, many = 0;
        void rowDeleted(wb::shell::RowStore&, wb::shell::Row*, const void*) override { ++single; }
        void rowsDeleted(wb::shell::RowStore&, const std::vector<wb::shell::Row*>&, const void*) override { ++many; }
    } heard;
    t.store().addObserver(&heard);
    ClearReportBlocks(c.m, cv);
    // The observer is a local object, so it has to be detached before it goes out of scope while
    // the store lives on.
    t.store().removeObserver(&heard);
    EXPECT_EQ(heard.single, 0);
    EXPECT_EQ(heard.many, 1);
    EXPECT_TRUE(c.names(cv).isEmpty());
    // Clearing the variant leaves the two blocks of the master data alone.
    EXPECT_EQ(c.names(0).size(), 2);
}

// The files have, in turn, an unclosed quote, an unknown Typ, no name column, a variant that does
// not exist, and 100001 rows, one above the limit. In each case the composition and the modified
// flag must stay as they were.
TEST(SelectionFile, BadFilesChangeNothing)
{
    Composition p;
    p.addBlocks(0, {"Vorwort"});
    const struct {
        QByteArray bytes;
        const char* reason;
    } files[] = {
        {"\"ID\",\"Typ\",\"Bezeichnung\"\r\n1,0,\"unterminated\r\n", ""},
        {"\"ID\",\"Typ\",\"Bezeichnung\"\r\n1,9,\"X\",\r\n", ""},
        {"\"ID\",\"Typ\"\r\n1,0,\r\n", ""},
        {"\"ID\",\"Typ\",\"Bezeichnung\",\"Variante\"\r\n1,0,\"X\",99,\r\n", ""},
        // beyond any report: refused instead of a long load
        {"\"ID\",\"Typ\",\"Bezeichnung\"\r\n" + QByteArray("1,0,\"X\"\r\n").repeated(100001), "Sie enthält mehr als 100.000 Bausteine."},
    };
    for (const auto& f : files) {
        // Cut to 80 bytes, because the last file is about 900,000 bytes long and would flood the
        // output.
        SCOPED_TRACE(f.bytes.left(80).constData());
        const QString name = p.dir.file("bad.sel");
        QFile out(name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(f.bytes);
        // Closed before loading so that buffered bytes are on disk.
        out.close();
        p.m.SetModified(false);
        try {
            LoadReportComposition(p.m, name, 0);
            // Reached only if the load did not throw.
            ADD_FAILURE() << "accepted";
        } catch (const wb::EGUIException& e) {
            EXPECT_TRUE(e.message().startsWith("Die Berichtauswahl \"bad.sel\" kann nicht gelesen werden: "));
            EXPECT_TRUE(e.message().endsWith(QString::fromUtf8(f.reason))) << e.message().toStdString();
        }
        // The old block must survive, so existing rows may not be deleted until the whole file has
        // been accepted.
        EXPECT_EQ(p.names(0), QStringList{"Vorwort"});
        EXPECT_FALSE(p.m.Modified());
    }
    EXPECT_THROW(LoadReportComposition(p.m, p.dir.file("fehlt.sel"), 0), wb::EGUIException);
}

TEST(SelectionFile, LongLoadShowsProgressAndACancelChangesNothing)
{
    Composition p;
    p.addBlocks(0, {"Vorwort"});
    const QString name = p.dir.file("gross.sel");
    {
        // The inner block ends the life of the QFile, which closes the file before it is loaded.
        QFile out(name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("\"ID\",\"Typ\",\"Bezeichnung\"\r\n" + QByteArray("1,0,\"X\"\r\n").repeated(5000));
    }
    // The complete run uses its own project, so that p still holds just "Vorwort" for the
    // cancelled runs.
    Composition q;
    // Without an argument it records the progress without cancelling. The number of recorded
    // shares then gives the range for the cancel points.
    wbtest::CancelAt all;
    LoadReportComposition(q.m, name, 0, &all);
    EXPECT_TRUE(wbtest::risesToFull(all.shares, 10));
    EXPECT_EQ(q.names(0).size(), 5000);
    for (int at : wbtest::cancelPoints(all.shares.size())) {
        SCOPED_TRACE(at);
        p.m.SetModified(false);
        wbtest::CancelAt stop(at);
        EXPECT_THROW(LoadReportComposition(p.m, name, 0, &stop), wb::LoadCancelled);
        // No further progress may be reported after the cancel, so the count stops at the step
        // that cancelled.
        EXPECT_EQ(int(stop.shares.size()), at);
        EXPECT_EQ(p.names(0), QStringList{"Vorwort"});
        EXPECT_FALSE(p.m.Modified());
        // The helper table is emptied on a cancel too, otherwise its rows could get into the next
        // load.
        EXPECT_EQ(p.m.Tables().LoadBerichtTabelle->recordCount(), 0);
    }
}

// The files are created one after the other, so each step shows which folder wins at that point.
TEST(SelectionFile, DefaultsFromConfigurationThenShipped)
{
    wbtest::TempDir cfg, res;
    // The number becomes part of the file name.
    EXPECT_EQ(defaultSelectionName(5), "bervor5.sel");
    EXPECT_EQ(defaultSelectionFile(cfg.path(), res.path(), 4), "");
    touch(res.file("bervor4.sel"));
    EXPECT_EQ(defaultSelectionFile(cfg.path(), res.path(), 4), res.file("bervor4.sel"));
    touch(cfg.file("bervor4.sel"));
    // Both folders now have the file, and the one from the configuration takes precedence over the
    // shipped one.
    EXPECT_EQ(defaultSelectionFile(cfg.path(), res.path(), 4), cfg.file("bervor4.sel"));
}
