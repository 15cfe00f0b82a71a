// Run control of the output form against a fake project: composition walk with inclusion,
// progress total, output folder, recalculation, templates, back-ends, table of contents.
#include "report/engine/TfrmAusgabe.h"

#include "report/engine/FakeProject.h"
#include "shell/base/Exceptions.h"
#include "shell/richtext/Paginator.h"
#include "shell/richtext/PdfExport.h"
#include <QProcess>
#include <QStandardPaths>
#include "shell/richtext/RtfReader.h"
#include "shell/base/ResourcePaths.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QRegularExpression>
#include <QTextTable>
#include <gtest/gtest.h>
#include <map>

using namespace wb::report;
using wb::project::TBausteinInfo;
using wb::shell::MemTable;
using wb::shell::richtext::RichDocument;
using wb::shell::richtext::RtfReader;
using wbtest::addRow;


namespace {

// One driver call as the composition walk made it. Comparing the recorded list checks order,
// variant and number of calls together.
struct Visit {
    QString name;
    int variant;
};
// Global because the registered driver is a free function with no access to the fixture. The
// Fixture constructor clears it, so building a second Fixture in a test also discards the visits
// of the first.
std::vector<Visit> g_visits;

// A driver that writes a heading with its contents entry, text, a table and a picture.
void fakeDriver(TfrmAusgabe& f, const QString& name, int v, int, qint64 id)
{
    g_visits.push_back({name, v});
    // The contents block returns before the page break and leaves FFirstBlock as it was. The next
    // block therefore starts on the contents page, which is why the tests expect Vorwort on page 1
    // and Tabelle on page 2.
    if (name == "Inhaltsverzeichnis") {
        f.CreateTable("Inhalt", 1, 3, {17}, false);
        f.LeaveTable(true);
        f.FTocRequested = true;
        return;
    }
    if (name == "Kaputt")
        throw wb::EGUIException("Schreibfehler");
    if (!f.FFirstBlock)
        f.NewPage();
    f.FFirstBlock = false;
    // The number comes from the entry count before this block is appended, so the first heading
    // gets _Toc1 and the entry "Vorwort=_Toc1". The PDF test splits entries at the '='.
    const QString bm = "_Toc" + QString::number(f.FTocEntries.size() + 1);
    f.FTocEntries << name + "=" + bm;
    f.SetFontSize(14);
    f.WriteBookmark(bm, name);
    f.SetFontSize(9);
    f.NewParagraph();
    // Variant 0 reads back as "Block Vorwort der Variante 0: Fläche 1234,50 m2": %.2n gives two
    // decimals with a comma, and the 2 after |U arrives as a plain character in the text.
    f.WriteFmt("Block %s der Variante %d: Fläche %.2n m|U2\r", {name, v, 1234.5});
    // The prefix test covers both Tabelle and Tabelle1. Taking the block id into the table name
    // keeps them apart, T3 and T12 in the standard composition.
    if (name.startsWith("Tabelle")) {
        f.CreateTable("T" + QString::number(id), 2, 2, {8, 9}, true);
        f.SelectCell(0, 0);
        f.WriteFmt("Zelle Größe");
        f.SelectCell(1, 1);
        f.WriteFmt("Wärme %d", {v});
        f.SetRowBottomBorder(1, true);
        f.LeaveTable(true);
    }
    if (name == "Bild") {
        // The picture is generated into the form's picture folder and inserted by its bare file
        // name, so the test needs no image file of its own. After a run the test expects it to be
        // gone from the temporary folder.
        QImage img(600, 300, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        img.save(f.pictureFolder + "bild.png");
        f.InsertPicture("bild.png", false, 0, 0);
    }
}

// Project, environment and captured output of one test, in a temporary folder of its own. The
// callbacks in env capture this and each form gets a pointer to prj, so a Fixture must stay where
// it was built and outlive its forms. Tests change env before they call form().
struct Fixture {
    wbtest::TempDir dir;
    wbtest::FakeProject prj;
    TAusgabeEnv env;
    std::vector<std::pair<int, QString>> log;
    std::vector<QString> boxes;
    std::vector<std::pair<QString, QString>> conversions; // (format, target)

    Fixture()
    {
        g_visits.clear();
        OutputRegistry::SetDriver(1, fakeDriver);
        QDir(dir.path()).mkpath("Temp");
        QDir(dir.path()).mkpath("User");
        QDir(dir.path()).mkpath("Projekt");
        // These paths end in a slash because file names are appended to them directly, as in
        // env.TempDir + "bild.png".
        env.TempDir = dir.path() + "/Temp/";
        env.UserDir = dir.path() + "/User/";
        // This folder is not created here, unlike the three above, so no layout can be found in it
        // and templates have to come from ResourceDir.
        env.LayoutDir = dir.path() + "/Layout/";
        env.ResourceDir = wb::resourceDir();
        env.Log = [this](int level, const QString& t) { log.emplace_back(level, t); };
        env.MessageBox = [this](const QString&, const QString& t) { boxes.push_back(t); };
        // stands in for soffice: the "converted" file is our RTF
        env.Converter = [this](const QString& in, const QString& format, const QString& target, QString*) {
            // QFile::copy refuses to overwrite an existing file, so a leftover target would make
            // the conversion fail.
            QFile::remove(target);
            // The template request returns before anything is recorded, so conversions counts
            // finished reports only. The left margin of 1418 equals the one the report test
            // expects after reading back.
            if (format == "rtf") {  // the office template as RTF
                QFile t(target);
                return t.open(QIODevice::WriteOnly) && t.write("{\\rtf1\\ansi\\paperw11906\\paperh16838\\margl1418\\margr1134 }") > 0;
            }
            conversions.emplace_back(format, target);
            // The target keeps its .odt or .doc name but holds RTF, which lets the tests read the
            // result of each back-end with RtfReader.
            return QFile::copy(in, target);
        };
        // The base name Haus goes into the output name, giving Bericht_Haus. Tests clear this
        // field to stand for a project that was never saved.
        prj.file = dir.path() + "/Projekt/Haus.prj";
        // The compositions and expected visits below use the literal variant number 1, so the
        // check stops a different numbering from going unnoticed.
        const int v1 = prj.p.addVariant("Neubau");
        EXPECT_EQ(v1, 1);
        for (const char* n : {"Inhaltsverzeichnis", "Vorwort", "Tabelle", "Text1", "Tabelle1", "Bild", "Kaputt"})
            prj.steps[n] = 1;
        // Negative values stand for counts that depend on the project's tables rather than for
        // fixed steps. RecalculationFlagsAndTableSteps expects 5 steps for Flächen and 9 for
        // Anlagen.
        prj.steps["Flächen"] = -1;
        prj.steps["Anlagen"] = -5;
    }
    // master composition with an included variant composition and a deleted variant's block
    void standardComposition()
    {
        prj.addBlock(1, "Inhaltsverzeichnis", 0, 1, 0);
        prj.addBlock(2, "Vorwort", 0, 2, 0);
        prj.addBlock(3, "Tabelle", 0, 3, 0);
        // This row names a variant, not a block with a driver. The walk puts rows 11 and 12, whose
        // last argument is 1, in its place, so Text1 and Tabelle1 run between Tabelle and Bild.
        prj.addBlock(4, "Neubau", 1, 4, 0);
        // No variant 7 exists in the project, so the row is skipped with one log entry and adds
        // nothing to the progress total.
        prj.addBlock(5, "Gelöscht", 7, 5, 0);
        prj.addBlock(6, "Bild", 0, 6, 0);
        prj.addBlock(11, "Text1", 1, 1, 1);
        prj.addBlock(12, "Tabelle1", 1, 2, 1);
    }
    // The form keeps working on this fixture's prj, so rows and flags set between form() and
    // RunOutput() still take effect. Tests vary kind, back-end, variant and block; the file prefix
    // is fixed.
    std::unique_ptr<TfrmAusgabe> form(quint8 kind, quint8 backend, int variant = 0, const QString& block = {})
    {
        return std::make_unique<TfrmAusgabe>(kind, &prj, block, "Bericht_", backend, variant, env);
    }
};

// Joins the visits as name/variant pairs, for example "Vorwort/0,Text1/1", so a single string
// comparison catches a missing, extra, reordered or wrongly assigned block.
QString names()
{
    QStringList out;
    for (const Visit& v : g_visits)
        out << v.name + "/" + QString::number(v.variant);
    return out.join(',');
}

} // namespace

TEST(RunOutput, ReportInAllBackEndsWithInclusionWarningsAndContents)
{
    struct Case { quint8 backend; bool save; const char* ext; };
    // With saving on, the office back-ends write documents (.odt, .doc) into the project folder;
    // with saving off they write template files (.ott, .dot) into the temporary folder.
    const Case cases[] = {{0, true, ".rtf"}, {1, true, ".odt"}, {1, false, ".ott"}, {2, true, ".doc"}, {2, false, ".dot"}};
    for (const Case& c : cases) {
        // A new fixture per case empties the visits, the log and the conversions, so the exact
        // counts below hold for each back-end separately.
        Fixture r;
        r.env.SaveOutput = c.save;
        r.standardComposition();
        auto f = r.form(0, c.backend);
        f->RunOutput();
        EXPECT_EQ(names(), "Inhaltsverzeichnis/0,Vorwort/0,Tabelle/0,Text1/1,Tabelle1/1,Bild/0") << int(c.backend);
        // 1 + six valid blocks counted, the included ones too
        EXPECT_EQ(f->FTotalSteps, 7);
        ASSERT_EQ(r.log.size(), 1u);
        EXPECT_EQ(r.log[0].first, 2);
        EXPECT_EQ(r.log[0].second, QString::fromUtf8("Zu Berichtbaustein \"Gelöscht\" wurde keine gültige Variante zugeordnet. "
                                                     "Der Baustein wird nicht ausgegeben."));
        const QString folder = c.save ? r.dir.path() + "/Projekt/" : r.env.TempDir;
        const QString file = folder + "Bericht_Haus" + c.ext;
        EXPECT_EQ(f->FSavedFile, file);
        ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
        EXPECT_EQ(r.conversions.size(), c.backend == 0 ? 0u : 1u);
        // 10000 is the full scale of the progress bar, so the steps counted beforehand must have
        // been used up by the end of the run.
        EXPECT_EQ(f->ProgressPosition(), 10000);
        // the written RTF reads back with its texts, tables, picture and contents
        RichDocument back;
        RtfReader reader;
        ASSERT_TRUE(reader.readFile(file, back)) << reader.errorString().toStdString();
        const QString text = back.body()->toPlainText();
        for (const char* s : {"Block Vorwort der Variante 0: Fläche 1234,50 m2", "Zelle Größe", "Wärme 1", "Inhaltsverzeichnis"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << int(c.backend);
        EXPECT_EQ(back.pictures.size(), 1);
        EXPECT_FALSE(QFile::exists(r.env.TempDir + "bild.png"));
        // Six blocks were visited, but the contents block adds no entry for itself, which leaves
        // five entries and five bookmarks.
        EXPECT_EQ(f->FTocEntries.size(), 5);
        ReportDocument rd(&back, Flavour::RichText);
        ASSERT_EQ(rd.tablesNamed("Inhalt").size(), 1u);
        QTextTable* toc = rd.tablesNamed("Inhalt")[0];
        // The driver created this table with one row only. The row at index 1 was added when the
        // contents were filled in, with a tab after the heading text.
        EXPECT_EQ(toc->cellAt(1, 0).firstCursorPosition().block().text().left(8), "Vorwort\t");
        EXPECT_EQ(rd.Bookmarks().size(), 5);
        // the page set-up kept from the shipped template
        EXPECT_EQ(back.page.marginLeft, 1418);
    }
}

TEST(RunOutput, ContentsPagesResolvedByThePaginatorWithPageOffset)
{
    Fixture r;
    r.env.SaveOutput = true;
    r.standardComposition();
    auto f = r.form(0, 0);
    f->RunOutput();
    // in the saved file each bookmark starts on its heading's text, and each page reference holds
    // the page of its heading as its shown result (readers that do not lay the fields out show it)
    QFile saved(f->FSavedFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString rtf = QString::fromLatin1(saved.readAll());
    QHash<QString, QString> marked;  // bookmark → the text it starts on
    // Captures the bookmark name, skips one optional group of formatting control words, then takes
    // the plain text up to the next brace or backslash. That text is the heading the bookmark
    // really starts on.
    static const QRegularExpression start(R"(\{\\\*\\bkmkstart ([^}]+)\}((?:\{\\[a-z0-9\\]+ )?)([^\\{}]*))");
    for (auto it = start.globalMatch(rtf); it.hasNext();) {
        const auto m = it.next();
        marked.insert(m.captured(1), m.captured(3).trimmed());
    }
    // The pattern expects two backslashes before h, because the field switch's own backslash is
    // escaped in RTF. The second capture is the page number stored as the field's shown result.
    static const QRegularExpression ref(R"(PAGEREF ([^ ]+) \\\\h\}\{\\fldrslt\{[^ ]* (\d+)\})");
    QStringList refs;
    for (auto it = ref.globalMatch(rtf); it.hasNext();) {
        const auto m = it.next();
        // A reference to an unknown bookmark yields an empty heading, so a broken link shows up in
        // the comparison as an entry such as " 3".
        refs << marked.value(m.captured(1)) + " " + m.captured(2);
    }
    EXPECT_EQ(refs.join(", ").toStdString(), "Vorwort 1, Tabelle 2, Text1 3, Tabelle1 4, Bild 5") << rtf.left(4000).toStdString();
    RichDocument back;
    ASSERT_TRUE(RtfReader().readFile(f->FSavedFile, back));
    // The offset has to be set before the export, since the page references are resolved during
    // that layout. With 3, the first page counts as 3 and the five headings land on 3 to 7.
    back.setVariable("PageOffset", "3");
    // The skip stands after the checks on the saved RTF, so those run even where the tool is
    // absent.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString pdf = r.dir.file("versetzt.pdf");
    QString error;
    ASSERT_TRUE(wb::shell::richtext::exportPdf(back, pdf, {}, {}, &error)) << error.toStdString();
    QProcess p;
    // Only the first page is extracted, to standard output. Headings on the later pages therefore
    // cannot satisfy the patterns meant for the contents lines.
    p.start("pdftotext", {"-l", "1", "-layout", pdf, "-"});
    p.waitForFinished(30000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // one block per page from the contents' page on: Vorwort on the first page (3), then 4, 5, 6, 7
    for (const auto& [name, page] : std::vector<std::pair<QString, int>>{{"Vorwort", 3}, {"Tabelle", 4}, {"Text1", 5}, {"Tabelle1", 6}, {"Bild", 7}})
        EXPECT_TRUE(QRegularExpression("^\\s*" + name + "\\s+" + QString::number(page) + "\\s*$", QRegularExpression::MultilineOption)
                        .match(text).hasMatch())
            << name.toStdString() << "\n" << text.toStdString();
}

TEST(RunOutput, OutputFolderRule)
{
    // Each row is one decision: an existing output path wins over the project folder, a missing
    // one falls back to it, and an unsaved project falls back to the user folder. Saving switched
    // off, or kind 5, leads to the temporary folder even when the output path exists.
    struct Case { bool save, usePath; int pathKind; bool saved; quint8 kind; const char* folder; };
    // pathKind 0: no path, 1: an existing folder, 2: a missing folder
    const Case cases[] = {
        {true, false, 0, true, 0, "Projekt"},
        {true, true, 1, true, 0, "Ausgabe"},
        {true, true, 2, true, 0, "Projekt"},
        {true, true, 2, false, 0, "User"},
        {false, true, 1, true, 0, "Temp"},
        {true, true, 1, true, 5, "Temp"},
    };
    for (const Case& c : cases) {
        Fixture r;
        QDir(r.dir.path()).mkpath("Ausgabe");
        r.env.SaveOutput = c.save;
        r.env.UseAusgabePath = c.usePath;
        r.env.AusgabePath = c.pathKind == 1 ? r.dir.path() + "/Ausgabe" : c.pathKind == 2 ? r.dir.path() + "/Fehlt" : QString();
        if (!c.saved)
            r.prj.file.clear();
        auto f = r.form(c.kind, 0);
        // OutputName() gives the path without an extension. With no project file the base name is
        // empty and only "Bericht_" remains.
        const QString expected = r.dir.path() + "/" + c.folder + "/Bericht_" + (c.saved ? "Haus" : "");
        EXPECT_EQ(f->OutputName(), expected) << c.folder;
    }
}

TEST(RunOutput, PreparationFailureWritesNothing)
{
    Fixture r;
    r.env.SaveOutput = true;
    r.standardComposition();
    // The error strikes while the run is being prepared. RunOutput() then returns normally and
    // reports through FFailed, the project's failed flag and a level 3 log entry, unlike an error
    // in a driver, which reaches the caller.
    r.prj.throwInLookup = true;
    auto f = r.form(0, 0);
    f->RunOutput();
    EXPECT_TRUE(f->FFailed);
    EXPECT_TRUE(r.prj.failed);
    ASSERT_EQ(r.log.size(), 1u);
    EXPECT_EQ(r.log[0], std::make_pair(3, QString("Lesefehler im Katalog")));
    EXPECT_TRUE(g_visits.empty());
    EXPECT_FALSE(QFile::exists(r.dir.path() + "/Projekt/Bericht_Haus.rtf"));
    // The filter on the composition table must be lifted on the failure path too, or later users
    // of the shared table would see only part of its rows.
    EXPECT_FALSE(r.prj.CalcBerichtTabelle()->filtered());
}

TEST(RunOutput, FailedRunKeepsTheEarlierReport)
{
    Fixture r;
    r.env.SaveOutput = true;
    r.prj.addBlock(1, "Vorwort", 0, 1, 0);
    // Vorwort is written before Kaputt throws, so the run fails with a half-built report. The file
    // on disk must still hold the old bytes, which means that it may be replaced only after all
    // blocks have succeeded.
    r.prj.addBlock(2, "Kaputt", 0, 2, 0);
    const QString file = r.dir.path() + "/Projekt/Bericht_Haus.rtf";
    {
        // The enclosing scope closes this file, so its content is on disk before the run starts.
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("{\\rtf1 alt}");
    }
    auto f = r.form(0, 0);
    EXPECT_THROW(f->RunOutput(), wb::EGUIException);
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "{\\rtf1 alt}");
}

TEST(RunOutput, RecalculationFlagsAndTableSteps)
{
    Fixture r;
    r.prj.addBlock(1, "Flächen", 0, 1, 0);
    r.prj.addBlock(2, "Anlagen", 0, 2, 0);
    r.prj.addBlock(3, "Text1", 1, 3, 0);
    // The indices are variant numbers. Both due variants must be recalculated, 0 before 1, with
    // the project's outputCalc flag set during the calculation and cleared afterwards.
    r.prj.due[0] = true;
    r.prj.due[1] = true;
    auto f = r.form(0, 0);
    f->RunOutput();
    // areas: 2 records + 3; plant supply areas: 3 × 2 + 3; a text block 1
    EXPECT_EQ(f->FTotalSteps, 1 + 5 + 9 + 1);
    EXPECT_EQ(r.prj.calculated, (std::vector<int>{0, 1}));
    EXPECT_TRUE(r.prj.outputCalcDuringCalc);
    EXPECT_FALSE(r.prj.outputCalc);
    // a failing recalculation propagates and leaves the flag cleared
    Fixture e;
    e.prj.addBlock(1, "Text1", 1, 1, 0);
    e.prj.due[1] = true;
    e.prj.throwInCalc = true;
    auto g = e.form(0, 0);
    EXPECT_THROW(g->RunOutput(), wb::EGUIException);
    EXPECT_FALSE(e.prj.outputCalc);
}

TEST(RunOutput, PreviewAndSpecialProofsOfAnInvalidVariant)
{
    Fixture r;
    // A deactivated variant does not stop the preview: the user gets one message, no driver runs,
    // and a file with an empty body is still written.
    r.prj.p.m.SetVariantActive(1, false);
    auto f = r.form(3, 0, 1, "Vorwort");
    f->RunOutput();
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0], "Die zu diesem Baustein ausgewählte Variante ist deaktiviert.");
    EXPECT_TRUE(QFile::exists(f->FSavedFile));
    RichDocument back;
    ASSERT_TRUE(RtfReader().readFile(f->FSavedFile, back));
    EXPECT_TRUE(back.body()->toPlainText().trimmed().isEmpty());
    // Variant 9 does not exist, which gives a different message from the deactivated one. Variant
    // 0 is accepted and runs the driver as "Sondernachweise".
    auto g = r.form(6, 0, 9);
    g->RunOutput();
    ASSERT_EQ(r.boxes.size(), 2u);
    EXPECT_EQ(r.boxes[1], QString::fromUtf8("Die ausgewählte Variante ist nicht gültig."));
    auto h = r.form(6, 0, 0);
    h->RunOutput();
    // The visits cover all three runs of this test, so the single entry also proves that the two
    // rejected variants reached no driver.
    EXPECT_EQ(names(), "Sondernachweise/0");
}

TEST(RunOutput, VariantTablesAndReferenceVariant)
{
    Fixture r;
    const int v2 = r.prj.p.addVariant("Sanierung");
    MemTable& vt = *r.prj.p.m.Tables().VariantenTabelle;
    ASSERT_TRUE(vt.locate("Nr", v2));
    vt.edit();
    // The reference is stored as a variant name, and SelectVariantTables() has to turn it into a
    // number: "Neubau" becomes 1. Selecting variant 0 resets the reference to 0.
    vt.fieldByName("VReferenz").setAsString("Neubau");
    vt.post();
    auto f = r.form(0, 0);
    f->SelectVariantTables(v2);
    EXPECT_EQ(f->FRefVariant, 1);
    ASSERT_TRUE(f->FlaechenTabelle());
    EXPECT_EQ(f->FlaechenTabelle()->recordCount(), 2);
    EXPECT_EQ(f->VariantenTabelle()->fieldByName("Nr").asInteger(), v2);
    ASSERT_TRUE(f->EnergieLookup());
    f->SelectVariantTables(0);
    EXPECT_EQ(f->FRefVariant, 0);
    // re-attaching many times stays within the tables' view limits
    for (int i = 0; i < 40; ++i)
        f->SelectVariantTables(i % 2);
    EXPECT_THROW(f->SelectVariantTables(30), wb::EInternException);
    EXPECT_THROW(f->SelectVariantTables(-1), wb::EInternException);
}

TEST(RunOutput, TemplatesFontPassAndNamedValues)
{
    Fixture r;
    r.env.StandardLayoutWP = "Eigen.rtf";  // not there: the standard layout
    r.env.Report.FontName = "Liberation Sans";
    r.prj.addBlock(1, "Vorwort", 0, 1, 0);
    auto f = r.form(0, 0);
    f->RunOutput();
    RichDocument back;
    ASSERT_TRUE(RtfReader().readFile(f->FSavedFile, back));
    // Walks each text fragment of each paragraph, because the font pass has to replace the font in
    // the template's text as well as in the blocks' text.
    for (QTextBlock b = back.body()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            EXPECT_EQ(it.fragment().charFormat().fontFamilies().toStringList().value(0), "Liberation Sans");
    // no template at all
    Fixture m;
    // The fixture's folder contains no templates, so the fallback to the standard layout fails too
    // and opening must end in an exception that names the file.
    m.env.ResourceDir = m.dir.path() + "/";
    auto g = m.form(0, 0);
    try {
        g->OpenDocument(g->OutputName());
        FAIL();
    } catch (const wb::EGUIException& e) {
        EXPECT_TRUE(e.message().startsWith("Datei ")) << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith("Eigen.rtf kann nicht geöffnet werden") || e.message().endsWith("Standard.rtf kann nicht geöffnet werden"));
    }
    // formulas read the project's named values with the decimal comma
    r.prj.named = QStringList{"HT=0,45", "Text=abc"};
    bool found = false;
    long double v = 0;
    // The lower-case name must find "HT", so the lookup ignores case.
    f->CalcParserGetVar("ht", found, v);
    EXPECT_TRUE(found);
    EXPECT_NEAR(double(v), 0.45, 1e-12);
    // found is still true from the previous call, so the lookup itself has to reset it. A value
    // that is not a number counts as not found.
    f->CalcParserGetVar("Text", found, v);
    EXPECT_FALSE(found);
    f->CalcParser.ParseString = "HT*2";
    f->CalcParser.Parse();
    EXPECT_FALSE(f->CalcParser.ParseError);
    EXPECT_NEAR(double(f->CalcParser.ParseValue), 0.9, 1e-12);
}

TEST(RunOutput, ProgressClampsAndNoOfficeSuite)
{
    Fixture r;
    auto f = r.form(0, 0);
    // The two steps add up to 12000, which must be cut to the full scale of 10000.
    f->StepProgress(6000);
    f->StepProgress(6000);
    EXPECT_EQ(f->ProgressPosition(), 10000);
    qputenv("WB_SOFFICE", "/nonexistent/soffice");
    Fixture o;
    // An empty Converter makes the form use the real office connection, which the variable above
    // points at a program that does not exist.
    o.env.Converter = {};
    auto g = o.form(0, 1);
    try {
        g->OpenDocument(g->OutputName());
        FAIL();
    } catch (const wb::EGUIException& e) {
        EXPECT_EQ(e.message(), "Die Verbindung zu OpenOffice ist nicht möglich");
    }
    qunsetenv("WB_SOFFICE");
    // a back-end byte other than 0..2 writes nothing
    auto h = r.form(0, 7);
    r.prj.addBlock(1, "Vorwort", 0, 1, 0);
    h->RunOutput();
    EXPECT_TRUE(h->FSavedFile.isEmpty());
}

TEST(RunOutput, PdfShowsEachContentsHeadingOnThePageItsEntryNames)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    Fixture r;
    r.env.SaveOutput = true;
    r.standardComposition();
    auto f = r.form(0, 0);
    f->RunOutput();
    RichDocument back;
    ASSERT_TRUE(RtfReader().readFile(f->FSavedFile, back));
    const QString pdf = r.dir.file("bericht.pdf");
    QString error;
    ASSERT_TRUE(wb::shell::richtext::exportPdf(back, pdf, {}, {}, &error)) << error.toStdString();
    // Extracts the text of one physical page. No page offset is set in this test, so physical page
    // numbers and the printed ones agree.
    auto pageText = [&](int page) {
        QProcess p;
        p.start(pdftotext, {"-f", QString::number(page), "-l", QString::number(page), "-layout", pdf, "-"});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString first = pageText(1);
    ASSERT_TRUE(first.contains("Inhaltsverzeichnis"));
    for (const QString& entry : f->FTocEntries) {
        const QString heading = entry.section('=', 0, 0);
        // The heading must be followed by white space and a number up to the line's end, so
        // "Tabelle" cannot match the line "Tabelle1 4". Escaping guards against headings with
        // pattern characters.
        const QRegularExpression line("^\\s*" + QRegularExpression::escape(heading) + "\\s+(\\d+)\\s*$",
                                      QRegularExpression::MultilineOption);
        const auto m = line.match(first);
        ASSERT_TRUE(m.hasMatch()) << heading.toStdString() << "\n" << first.toStdString();
        const int page = m.captured(1).toInt();
        const QString text = pageText(page);
        // Looks for the block's own sentence rather than the bare heading, since the contents on
        // page 1 also show every heading.
        EXPECT_TRUE(text.contains("Block " + heading + " der Variante")) << heading.toStdString() << " on page " << page;
    }
}

TEST(RunOutput, RowsSharingAnIdRunOnceAndTheWalkEnds)
{
    // a damaged project file may hold two composition rows of one ID
    Fixture r;
    r.prj.addBlock(1, "Vorwort", 0, 1, 0);
    r.prj.addBlock(2, "Tabelle", 0, 2, 0);
    // The first row with ID 2 wins: Tabelle runs and Text1 is skipped. Bild after it must still be
    // reached, so the repeated ID neither restarts nor cuts off the walk.
    r.prj.addBlock(2, "Text1", 0, 3, 0);
    r.prj.addBlock(3, "Bild", 0, 4, 0);
    auto f = r.form(0, 0);
    f->RunOutput();
    EXPECT_EQ(names(), "Vorwort/0,Tabelle/0,Bild/0");
}
