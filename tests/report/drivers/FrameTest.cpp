// The driver frame against a fake project: page breaks, progress, table-of-contents bookmarks and
// entries in both back-ends, text blocks and their failures, handler-less forms, the dispatch
// table and the shipped form table.
#include "report/drivers/DriverFrame.h"

#include "report/engine/FakeProject.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/support/ReportReader.h"
#include "shell/base/Exceptions.h"
#include "shell/base/ResourcePaths.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <gtest/gtest.h>
#include <map>

using namespace wb::report;
using namespace wb::report::drivers;
using wb::project::TBausteinInfo;

namespace {

// Both overrides read the public members at call time, so a test steers the project by assigning
// kind or blocks. A name that is not in blocks makes GetBausteinInfoLogged return false with info
// untouched; that is how a refused block such as "Unbekannt" comes about.
class DriverProject : public wbtest::FakeProject {
public:
    int kind = 1;
    std::map<QString, TBausteinInfo> blocks;
    int ProjectKind() const override { return kind; }
    bool GetBausteinInfoLogged(const QString& name, int, TBausteinInfo& info) override
    {
        const auto it = blocks.find(name);
        if (it == blocks.end())
            return false;
        info = it->second;
        return true;
    }
};

struct Labels : IOutputProgress {
    // Holds the last text per label index. A label that was never set reads as an empty string,
    // because operator[] inserts one.
    std::map<int, QString> label;
    int position = 0;
    void SetLabel(int i, const QString& t) override { label[i] = t; }
    void SetPosition(int p) override { position = p; }
    void ProcessEvents() override {}
};

// Member order matters: frm receives pointers to prj and labels, and as the last member it is
// destroyed before them. The callbacks in env capture this, so a Fixture must stay where it was
// built and not be copied or moved.
struct Fixture {
    wbtest::TempDir dir;
    DriverProject prj;
    TAusgabeEnv env;
    Labels labels;
    QStringList boxes;
    std::vector<std::pair<int, QString>> log;
    std::unique_ptr<TfrmAusgabe> frm;

    Fixture()
    {
        // Runs again for each fixture in the process, so installing the drivers repeatedly has to
        // be harmless.
        InstallReportDrivers();
        // The folders must exist before writeText runs, since QFile creates files but no
        // directories.
        for (const char* d : {"Temp", "Text", "Projekt"})
            QDir(dir.path()).mkpath(d);
        env.TempDir = dir.path() + "/Temp/";
        env.TextDir = dir.path() + "/Text/";
        env.ResourceDir = wb::resourceDir();
        env.Log = [this](int level, const QString& t) { log.emplace_back(level, t); };
        env.MessageBox = [this](const QString& caption, const QString& t) { boxes << caption + ": " + t; };
        // Stands in for the converter. The old target is removed first; then "rtf" gets a minimal
        // empty document, while another format fails at the first operand and leaves no target
        // file behind.
        env.Converter = [](const QString&, const QString& format, const QString& target, QString*) {
            QFile::remove(target);
            QFile t(target);
            return format == "rtf" && t.open(QIODevice::WriteOnly) && t.write("{\\rtf1\\ansi }") > 0;
        };
        prj.file = dir.path() + "/Projekt/Haus.prj";
        // The project already holds variant 0, so this one gets index 1. Tests use 0 and 1 as
        // valid variants and 5 as an unknown one.
        EXPECT_EQ(prj.p.addVariant("Sanierung"), 1);
        writeText("Vorwort.rtf", "Vorwort des Berichts");
        writeText("Notiz", "Notiz ohne Punkt");
        // the blocks: text blocks and forms by number
        addText("Vorwort", env.TextDir + "Vorwort.rtf", 0);
        // The key ("Form12") and the title ("Formular 12") differ on purpose: contents entries and
        // labels are expected to show the title, and blocks are called by the key.
        for (int form : {3, 9, 10, 12, 13, 17, 35})
            prj.blocks["Form" + QString::number(form)] = TBausteinInfo{3, "Formular " + QString::number(form), quint8(form), 0,
                                                                   "Formular " + QString::number(form), 1};
    }
    // Returns void because ASSERT_TRUE needs that; a failure leaves only this helper. The text
    // goes into the RTF unescaped, so it must not contain braces or backslashes.
    void writeText(const QString& name, const char* text)
    {
        QFile f(env.TextDir + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("{\\rtf1\\ansi ") + text + "\\par }");
    }
    void addText(const QString& name, const QString& file, quint16 format, quint8 kind = 0)
    {
        prj.blocks[name] = TBausteinInfo{kind, file, 0, format, name, 1};
    }
    // Builds the form with env, so tests that change env do it before this call. FFirstBlock is
    // set by hand because the blocks are then driven one at a time, without a whole report run.
    void open(quint8 backend = 0, quint8 outputKind = 0)
    {
        frm = std::make_unique<TfrmAusgabe>(outputKind, &prj, QString(), "Bericht_", backend, 0, env, &labels);
        frm->OpenDocument(frm->OutputName());
        frm->FFirstBlock = true;
    }
    // 0xFFFF means "leave the block's format word alone"; another value is stored in the project
    // first. With an unknown name a format must not be passed, since operator[] would create the
    // block. It calls RunDriverBlock directly, so exceptions reach the test.
    void run(TDriver d, const QString& name, quint16 format = 0xFFFF, int variant = 0)
    {
        if (format != 0xFFFF)
            prj.blocks[name].Format = format;
        // The last argument, 7, is the composition row's ID;
        // FormatWordOfTheCompositionRowReplacesTheBlocks adds a row with that ID.
        RunDriverBlock(*frm, d, name, variant, 0, 7);
    }
    int breaks() const { return wbtest::report::PageBreaks(frm->TextMemo); }
};

// In the format words 0x10 asks for a break before the block and 0x20 for one after it. Other
// tests use 0x08, which asks for a contents entry.
struct BreakCase {
    const char* title;
    std::vector<std::pair<const char*, quint16>> blocks; // block, format word
    bool btNewPage = false, zoneNewPage = false;
    quint8 outputKind = 0;
    int breaks = 0;
};

} // namespace

TEST(DriverFrame, PageBreaksBeforeAndAfterBlocks)
{
    // First case traced: "Vorwort" (0x20) breaks after itself, so "Form12" (0x10) already stands
    // at a page start and adds nothing, giving 1. In the zone case forms 10 and 13 each follow a
    // text and break before themselves, giving 2.
    const BreakCase cases[] = {
        {"Newbefore after Newafter: the page the first break opened", {{"Vorwort", 0x20}, {"Form12", 0x10}}, false, false, 0, 1},
        {"form 3 with Newbefore and eixBTNewPage: one break", {{"Vorwort", 0}, {"Form3", 0x10}}, true, false, 0, 1},
        {"form 3 at a page start: no break", {{"Form3", 0x10}}, true, false, 0, 0},
        {"form 3 never breaks after", {{"Form3", 0x20}, {"Vorwort", 0}}, false, false, 0, 0},
        {"no break after in a special-proofs run", {{"Vorwort", 0x20}, {"Form12", 0}}, false, false, 6, 0},
        {"zone forms with eixZoneNewPage", {{"Vorwort", 0}, {"Form10", 0}, {"Vorwort", 0}, {"Form13", 0}}, false, true, 0, 2},
        {"eixZoneNewPage leaves other forms", {{"Vorwort", 0}, {"Form12", 0}}, false, true, 0, 0},
    };
    for (const BreakCase& c : cases) {
        // A new fixture per case, because format words, page state and the break count would
        // otherwise carry over.
        Fixture f;
        f.env.BTNewPage = c.btNewPage;
        f.env.ZoneNewPage = c.zoneNewPage;
        f.open(0, c.outputKind);
        // through the driver: a form that fails without a calculation still got its breaks before
        for (const auto& [name, format] : c.blocks) {
            f.prj.blocks[name].Format = format;
            WriteReport4108(*f.frm, name, 0, 0, 7);
        }
        EXPECT_EQ(f.breaks(), c.breaks) << c.title;
    }
}

TEST(DriverFrame, ContentsBookmarksAndEntriesInBothBackEnds)
{
    // The expectations are the same for both back-ends, so a difference in numbering or bookmarks
    // between them fails here.
    for (quint8 backend : {0, 1}) {
        Fixture f;
        f.open(backend);
        f.run(TDriver::R4108, "Vorwort", 0x08);
        f.run(TDriver::R4108, "Form35", 0x08, 1); // not a form of this driver: entry only
        f.run(TDriver::R4108, "Form12", 0x00);    // no entry
        f.frm->FInBlockReference = true;           // a form of a text block's reference
        f.run(TDriver::R4108, "Form17", 0x08);
        f.frm->FInBlockReference = false;
        // Form 35 runs for variant 1, and its title is preceded by that variant's name; the text
        // of variant 0 stands alone. Form 12 lacks 0x08 and form 17 runs inside a block reference,
        // so neither adds an entry or uses up a _Toc number.
        EXPECT_EQ(f.frm->FTocEntries.join('|'), "Vorwort=_Toc0|" + f.prj.VBezeichnungOf(1) + ": Formular 35=_Toc1") << int(backend);
        EXPECT_EQ(f.frm->Bookmarks().join('|'), "_Toc0|_Toc1") << int(backend);
    }
}

TEST(DriverFrame, ParagraphBookmarkIsReused)
{
    Fixture f;
    f.open();
    // The paragraph already carries a bookmark when the block starts, so the entry must point to
    // "Anker" and no new _Toc0 is made.
    f.frm->WriteBookmark("Anker", "Start");
    f.run(TDriver::WG, "Vorwort", 0x08);
    EXPECT_EQ(f.frm->FTocEntries, QStringList({QStringLiteral("Vorwort=Anker")}));
}

TEST(DriverFrame, FormatWordOfTheCompositionRowReplacesTheBlocks)
{
    Fixture f;
    // The row's ID 7 is the one run() passes on. Since run() sets the block's own format to 0, the
    // expected entry can come only from this row's 0x08.
    wbtest::addRow(*f.prj.CalcBerichtTabelle(), {{"ID", 7}, {"Bezeichnung", "Vorwort"}, {"Format", 0x08}});
    f.open();
    f.run(TDriver::R4108, "Vorwort", 0);
    EXPECT_EQ(f.frm->FTocEntries, QStringList({"Vorwort=_Toc0"}));
}

TEST(DriverFrame, HandlerlessFormGetsOnlyTheFrame)
{
    Fixture f;
    f.prj.kind = 3;
    f.open();
    const int before = f.frm->TextMemo.body()->characterCount();
    // 0x28 is 0x08 plus 0x20: a contents entry and a break after the block.
    f.run(TDriver::WG, "Form9", 0x28);
    EXPECT_EQ(f.frm->FTocEntries, QStringList({"Formular 9=_Toc0"}));
    EXPECT_EQ(f.breaks(), 1);
    // only the bookmark's blank and the break's paragraph
    EXPECT_LE(f.frm->TextMemo.body()->characterCount(), before + 2);
    EXPECT_EQ(f.labels.label[2], "Formular:");
    EXPECT_EQ(f.labels.label[3], "Formular 9");
}

TEST(DriverFrame, ProgressOnceInTheResidentialDriverTwiceInTheOthers)
{
    // With four total steps one step moves the position by 2500. The residential driver advances
    // once per block (2500), the other two advance twice (5000).
    const std::pair<TDriver, int> cases[] = {{TDriver::R4108, 2500}, {TDriver::WG, 5000}, {TDriver::NWG, 5000}};
    for (const auto& [driver, position] : cases) {
        Fixture f;
        f.open();
        f.frm->FTotalSteps = 4;
        f.run(driver, "Vorwort", 0);
        EXPECT_EQ(f.frm->ProgressPosition(), position);
        // a refused block: no step
        f.run(driver, "Unbekannt");
        EXPECT_EQ(f.frm->ProgressPosition(), position);
    }
}

TEST(DriverFrame, TextBlocksAndTheirFailures)
{
    Fixture f;
    f.open();
    f.addText("Notiz", f.env.TextDir + "Notiz", 0x08);
    f.run(TDriver::R4108, "Notiz");
    EXPECT_EQ(f.labels.label[2], "Textbaustein:");
    EXPECT_EQ(f.labels.label[3], "");
    EXPECT_TRUE(wbtest::report::BodyText(f.frm->TextMemo).contains("Notiz ohne Punkt"));
    // a missing file and a file outside the text folder: the box, and the block still gets its entry
    f.addText("Fehlt", f.env.TextDir + "fehlt_straße.rtf", 0x08);
    // The path passes through the text folder but resolves to Temp/x.rtf, so it must be judged
    // after its ".." parts are resolved. The file is copied there next, which leaves its location
    // as the one reason for refusal.
    f.addText("Fremd", f.dir.path() + "/Projekt/../Text/../Temp/x.rtf", 0x08);
    QFile(f.env.TextDir + "Vorwort.rtf").copy(f.env.TempDir + "x.rtf");
    f.run(TDriver::R4108, "Fehlt");
    f.run(TDriver::R4108, "Fremd");
    // Exactly two boxes: one for "Fehlt", one for "Fremd". "Notiz" has no file extension and must
    // load without one.
    ASSERT_EQ(f.boxes.size(), 2);
    EXPECT_EQ(f.boxes[0], "Fehler: Die Einträge in der Textbaustein-Datenbank sind fehlerhaft!\r\n Überprüfen Sie die Existenz der Textdatei "
                              + UpperPath(f.env.TextDir + "fehlt_straße.rtf") + "!");
    EXPECT_EQ(UpperPath("a/straße.rtf"), "A/STRAßE.RTF"); // character by character: the length stays
    EXPECT_EQ(UpperPath("a/ä.rtf"), "A/Ä.RTF");
    // "Notiz", "Fehlt" and "Fremd" all carry 0x08, so the two failures count as well.
    EXPECT_EQ(f.frm->FTocEntries.size(), 3);
    // a file of the project folder (kind 5)
    QFile(f.env.TextDir + "Vorwort.rtf").copy(f.dir.path() + "/Projekt/Beilage.rtf");
    // Kind 5 accepts a file outside the text folder when it lies in the project folder; the box
    // count staying at 2 shows that.
    f.addText("Beilage.rtf", f.dir.path() + "/Projekt/Beilage.rtf", 0, 5);
    f.run(TDriver::R4108, "Beilage.rtf");
    EXPECT_EQ(f.boxes.size(), 2);
}

TEST(DriverFrame, UnknownVariantAndFailingBlocks)
{
    Fixture f;
    f.open();
    try {
        // RunDriverBlock lets the error out, whereas the WriteReport4108 call below catches the
        // same error and turns it into a log entry and a flag.
        RunDriverBlock(*f.frm, TDriver::R4108, "Vorwort", 5, 0, 0);
        FAIL() << "no error";
    } catch (const wb::EInternException& e) {
        EXPECT_EQ(e.message(), "Interner Fehler! VIndexOf findet keinen Eintrag!");
    }
    // through the driver: logged as an error, the run marked failed, no entry
    f.prj.blocks["Vorwort"].Format = 0x08;
    WriteReport4108(*f.frm, "Vorwort", 5, 0, 0);
    EXPECT_TRUE(f.frm->FFailed);
    ASSERT_FALSE(f.log.empty());
    EXPECT_EQ(f.log.back().first, 3);
    EXPECT_TRUE(f.frm->FTocEntries.isEmpty());
}

TEST(DriverDispatch, FormTableMatchesTheDispatchTable)
{
    QFile file(wb::resourceDir() + "Form.adb");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The plain split at commas works as long as no cell contains one. Quotes are removed from the
    // header here and from data cells later in cell().
    const QList<QByteArray> lines = file.readAll().split('\n');
    const QStringList head = QString::fromUtf8(lines[0]).trimmed().remove('"').split(',');
    std::map<int, QStringList> rows;
    for (int i = 1; i < lines.size(); ++i) {
        const QString l = QString::fromUtf8(lines[i]).trimmed();
        if (l.isEmpty())
            continue;
        const QStringList cells = l.split(',');
        // OutputFlag is the form number and the key. It is converted without removing quotes, so
        // that column has to be unquoted.
        rows[cells[head.indexOf("OutputFlag")].toInt()] = cells;
    }
    // Equal sizes plus the lookup of each table form below mean that neither side has a form the
    // other lacks.
    ASSERT_EQ(rows.size(), FormRows().size());
    // Finds the column by its header name, so the order of columns in the file is free. It works
    // on a copy because remove() changes the string.
    auto cell = [&](const QStringList& r, const char* name) { return QString(r[head.indexOf(name)]).remove('"'); };
    auto flag = [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); };
    for (const TFormRow& f : FormRows()) {
        ASSERT_TRUE(rows.count(f.Form)) << f.Form;
        const QStringList& r = rows[f.Form];
        EXPECT_EQ(cell(r, "Typ"), "3");
        EXPECT_EQ(cell(r, "Name"), QString::fromUtf8(f.Name));
        EXPECT_EQ(cell(r, "Inhalt"), QString::fromUtf8(f.Name));
        EXPECT_EQ(cell(r, "GNum").toInt(), f.Steps) << f.Form;
        EXPECT_EQ(cell(r, "4108Valid"), flag(f.Handled[0])) << f.Form;
        EXPECT_EQ(cell(r, "WG18599Valid"), flag(f.Handled[1])) << f.Form;
        EXPECT_EQ(cell(r, "18599Valid"), flag(f.Handled[2])) << f.Form;
        EXPECT_EQ(cell(r, "Linecont"), flag(f.Toc)) << f.Form;
        // The columns skip mode 2, so Modus[1] belongs to mode 3 and Modus[4] to mode 6.
        const char* modes[] = {"Modus1", "Modus3", "Modus4", "Modus5", "Modus6"};
        for (int m = 0; m < 5; ++m)
            EXPECT_EQ(cell(r, modes[m]), flag(f.Modus[m])) << f.Form << modes[m];
    }
    // no form outside 3..62, the forms without any driver are absent
    for (int n : {25, 32, 55})
        EXPECT_EQ(FormRow(n), nullptr);
}

TEST(DriverDispatch, HandlersOnlyForFormsTheDriverHas)
{
    InstallReportDrivers();
    // A handler may be registered only where the form table marks the form as handled by that
    // driver; otherwise the registration throws instead of adding a handler that the table
    // contradicts.
    EXPECT_THROW(RegisterFormHandler(TDriver::WG, 9, [](const TFormCall&) {}), wb::EInternException);
    EXPECT_THROW(RegisterFormHandler(TDriver::NWG, 56, [](const TFormCall&) {}), wb::EInternException);
    for (const TFormRow& f : FormRows())
        for (int d = 0; d < 3; ++d)
            if (!f.Handled[d]) {
                // The index into Handled is also the value of TDriver, so the order of the enum
                // and of the table's flags must stay the same.
                EXPECT_FALSE(FormHandler(TDriver(d), f.Form)) << f.Form;
            }
    EXPECT_TRUE(FormHandler(TDriver::R4108, 19));
    EXPECT_FALSE(FormHandler(TDriver::WG, 19));
    EXPECT_TRUE(OutputRegistry::Driver(1));
    EXPECT_TRUE(OutputRegistry::Driver(2));
    EXPECT_TRUE(OutputRegistry::Driver(3));
}
