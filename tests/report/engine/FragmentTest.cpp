// Report fragments: the XML source format, its refusals, the built files and their contract.
#include "report/engine/Fragment.h"
#include "report/engine/ReportDocument.h"

#include "shell/base/ResourcePaths.h"
#include "shell/richtext/RtfReader.h"
#include "shell/richtext/PdfExport.h"
#include "shell/richtext/RtfWriter.h"
#include "support/TempDir.h"
#include "support/XmlBombs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace wb::report;
using wb::shell::richtext::RichDocument;

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every row of folder's contract.csv against the built fragment <fragment>.adb of builtDir.
void checkContract(const QString& contract, const QString& builtDir)
{
    const QList<QByteArray> lines = readFile(contract).split('\n');
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0].trimmed(), "fragment;table;columns;rows;firstDataRow;preparedRows");
    for (int i = 1; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[i]).trimmed();
        if (line.isEmpty())
            continue;
        const QStringList f = line.split(';');
        ASSERT_EQ(f.size(), 6) << line.toStdString();
        RichDocument doc;
        wb::shell::richtext::RtfReader reader;
        ASSERT_TRUE(reader.readFile(builtDir + "/" + f[0] + ".adb", doc)) << f[0].toStdString();
        ReportDocument w(&doc, Flavour::RichText);
        const auto tables = w.tablesNamed(f[1]);
        ASSERT_EQ(tables.size(), 1u) << line.toStdString();
        EXPECT_EQ(tables[0]->columns(), f[2].toInt()) << line.toStdString();
        EXPECT_EQ(tables[0]->rows(), f[3].toInt()) << line.toStdString();
        EXPECT_GE(f[4].toInt(), 0);
        EXPECT_LE(f[4].toInt() + f[5].toInt(), f[3].toInt()) << line.toStdString();
    }
}

} // namespace

TEST(Fragments, SourceBuildsNamedTableWithMergesBordersAndColours)
{
    RichDocument doc;
    QString error;
    ASSERT_TRUE(BuildFragment(readFile(WB_TEST_DATA_DIR "/fragments/klima.xml"), doc, &error)) << error.toStdString();
    ReportDocument w(&doc, Flavour::RichText);
    ASSERT_EQ(w.tablesNamed("ZBCT2x").size(), 1u);
    QTextTable* t = w.tablesNamed("ZBCT2x")[0];
    EXPECT_EQ(t->columns(), 8);
    EXPECT_EQ(t->rows(), 3);
    EXPECT_EQ(t->cellAt(0, 1).columnSpan(), 7);
    EXPECT_EQ(t->cellAt(0, 1).firstCursorPosition().block().blockFormat().alignment(), Qt::AlignHCenter);
    const auto head = t->cellAt(0, 0).format().toTableCellFormat();
    EXPECT_GT(head.topBorder(), 0);
    EXPECT_GT(head.bottomBorder(), 0);
    EXPECT_EQ(head.leftBorder(), 0);
    EXPECT_EQ(head.background().color(), QColor(224, 224, 224));
    EXPECT_EQ(t->cellAt(2, 1).firstCursorPosition().block().text(), "0,6");
    const QString text = doc.body()->toPlainText();
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("Klimadaten des Standorts\nMonatliche Mittelwerte, θe in °C")));
    EXPECT_TRUE(text.endsWith(QString::fromUtf8("Quelle: Prüfdaten")));
    // built, saved and inserted twice in both flavours; the office name reads the same file
    wbtest::TempDir dir;
    ASSERT_TRUE(wb::shell::richtext::RtfWriter::writeFile(doc, dir.file("klima.adb"), &error));
    for (const Flavour fl : {Flavour::RichText, Flavour::Office}) {
        RichDocument report;
        ReportDocument r(&report, fl);
        r.fragmentFolder = dir.path();
        r.InsertFragment(fl == Flavour::Office ? "OO/klima.odt" : "klima");
        r.SelectTable("ZBCT2x", "ZBCT2x1");
        r.InsertFragment("klima");
        r.SelectTable("ZBCT2x", "ZBCT2x2");
        r.SelectCell(1, 1);
        r.WritePlain(" (korrigiert)");
        EXPECT_EQ(r.tablesNamed("ZBCT2x1").size(), 1u);
        EXPECT_EQ(r.tablesNamed("ZBCT2x2")[0]->cellAt(1, 1).firstCursorPosition().block().text(), "-1,3 (korrigiert)");
    }
}

TEST(Fragments, BadSourcesAreRefusedAndChangeNothing)
{
    const char* cases[] = {
        "",
        "<p>ohne Wurzel</p>",
        "<fragment><p>offen</fragment>",
        "<fragment><bild/></fragment>",
        "<fragment><table widths='5'><row><cell>x</cell></row></table></fragment>",
        "<fragment><table name='T' widths=''><row><cell>x</cell></row></table></fragment>",
        "<fragment><table name='T' widths='5 x'><row><cell>x</cell></row></table></fragment>",
        "<fragment><table name='T' widths='10 10'><row><cell>x</cell></row></table></fragment>",
        "<fragment><table name='T' widths='5'></table></fragment>",
        "<fragment><table name='T' widths='5 5'><row><cell span='3'>x</cell></row></table></fragment>",
        "<fragment><table name='T' widths='5'><row><cell align='mitte'>x</cell></row></table></fragment>",
        "<fragment><table name='T' widths='5'><row><cell borders='oben'>x</cell></row></table></fragment>",
        "<fragment><table name='T' widths='5'><row background='-1'><cell>x</cell></row></table></fragment>",
        "<fragment><table name='T' widths='5'><row><cell><b>x</b></cell></row></table></fragment>",
        "<fragment><p size='900'>x</p></fragment>",
        "<fragment><p bold='ja'>x</p></fragment>",
    };
    for (const char* xml : cases) {
        RichDocument doc;
        doc.body()->setPlainText("vorher");
        QString error;
        EXPECT_FALSE(BuildFragment(xml, doc, &error)) << xml;
        EXPECT_TRUE(error.startsWith("Der Baustein ist fehlerhaft: ")) << xml << " " << error.toStdString();
        EXPECT_EQ(doc.body()->toPlainText(), "vorher") << xml;
    }
    RichDocument doc;
    QString error;
    EXPECT_FALSE(BuildFragment("<fragment>\n<p" + wbtest::attributeBomb() + ">x</p></fragment>", doc, &error));
    EXPECT_EQ(error, "Der Baustein ist fehlerhaft: Das Element in Zeile 2 hat mehr als 256 Attribute.");
}

TEST(Fragments, ContractHoldsForTheBuiltFragments)
{
    // the fixture's contract against its fragments built here
    wbtest::TempDir dir;
    for (const QString& name : QDir(WB_TEST_DATA_DIR "/fragments").entryList({"*.xml"})) {
        RichDocument doc;
        QString error;
        ASSERT_TRUE(BuildFragment(readFile(WB_TEST_DATA_DIR "/fragments/" + name), doc, &error)) << error.toStdString();
        ASSERT_TRUE(wb::shell::richtext::RtfWriter::writeFile(doc, dir.file(QFileInfo(name).completeBaseName() + ".adb"), &error));
    }
    checkContract(WB_TEST_DATA_DIR "/fragments/contract.csv", dir.path());
    // the shipped ones, built at build time into the Resource folder
    const QString res = wb::resourceDir();
    for (const QString& name : QDir(res + "fragments").entryList({"*.xml"}))
        EXPECT_TRUE(QFile::exists(res + "WP/" + QFileInfo(name).completeBaseName() + ".adb")) << name.toStdString();
    checkContract(res + "fragments/contract.csv", res + "WP");
}

// A fragment table's caption rows (the contract's first data row) repeat at the top of every page
// the table continues on, in the built fragment, its RTF and the print.
TEST(Fragments, CaptionRowsRepeatOnEachPageTheTableContinuesOn)
{
    const auto captions = CaptionRowsOfContract("fragment;table;columns;rows;firstDataRow;preparedRows\n"
                                                "f;T1x;2;6;2;4\nf;T0x;2;3;0;3\ng;T1x;2;6;9;1\nkaputt\n");
    EXPECT_EQ(captions.value("f").value("T1x"), 2);
    EXPECT_FALSE(captions.value("f").contains("T0x"));
    EXPECT_EQ(captions.value("g").value("T1x"), 9);
    const QByteArray xml = "<fragment><table name=\"T1x\" widths=\"6 6\"><row background=\"12632256\"><cell bold=\"1\">Kopfzeile</cell><cell/></row>"
                           "<row><cell>Bauteil</cell><cell align=\"right\">Fläche</cell></row>"
                           + QByteArray("<row><cell/><cell/></row>").repeated(4) + "</table></fragment>";
    struct Case { QHash<QString, int> caption; int header; };
    for (const Case& k : {Case{captions.value("f"), 2}, Case{{}, 0}, Case{captions.value("g"), 0}}) {
        RichDocument doc;
        QString error;
        ASSERT_TRUE(BuildFragment(xml, doc, &error, k.caption)) << error.toStdString();
        ReportDocument w(&doc, Flavour::RichText);
        EXPECT_EQ(w.tablesNamed("T1x").at(0)->format().headerRowCount(), k.header);
        RichDocument back;
        ASSERT_TRUE(wb::shell::richtext::RtfReader().read(wb::shell::richtext::RtfWriter::write(doc), back));
        EXPECT_EQ(ReportDocument(&back, Flavour::RichText).tablesNamed("T1x").at(0)->format().headerRowCount(), k.header);
    }
    // the shipped transmission list: nine caption rows, printed again on its second page
    RichDocument ht;
    ASSERT_TRUE(wb::shell::richtext::RtfReader().readFile(wb::resourceDir() + "WP/ht.adb", ht));
    QTextTable* t = ReportDocument(&ht, Flavour::RichText).tablesNamed("WSNUT1x").at(0);
    ASSERT_EQ(t->format().headerRowCount(), 9);
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QTextCursor c(ht.body());
    for (int i = 0; i < 30; ++i)
        c.insertText(QString("Absatz %1\n").arg(i));
    for (int r = 9; r < 44; ++r)
        t->cellAt(r, 0).firstCursorPosition().insertText(QString("Bauteil %1").arg(r));
    wbtest::TempDir dir;
    QString error;
    ASSERT_TRUE(wb::shell::richtext::exportPdf(ht, dir.file("ht.pdf"), {}, {}, &error)) << error.toStdString();
    QProcess p;
    p.start(pdftotext, {"-f", "2", "-l", "2", "-layout", dir.file("ht.pdf"), "-"});
    p.waitForFinished(30000);
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].contains("Transmissionswärmeverluste")) << lines[0].toStdString();
    EXPECT_TRUE(QString(lines.join('\n')).contains("Orientierung"));
    EXPECT_TRUE(QString(lines.join('\n')).contains("Bauteil 43"));
}

TEST(Fragments, CellsWithoutDefaultPropertiesWriteAndMeasureTheSame)
{
    // every shipped fragment, inserted as built and lightened, in both flavours: the same RTF, also
    // after edges set on its first table, and the same space left on the page
    const QString folder = wb::resourceDir() + "WP/";
    const QStringList names = QDir(folder).entryList({"*.adb"});
    ASSERT_FALSE(names.isEmpty());
    int lightened = 0;
    for (const QString& name : names) {
        RichDocument built, light;
        ASSERT_TRUE(wb::shell::richtext::RtfReader().readFile(folder + name, built)) << name.toStdString();
        ASSERT_TRUE(wb::shell::richtext::RtfReader().readFile(folder + name, light));
        const auto props = [](QTextDocument* d) {
            qsizetype n = 0;
            for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
                n += b.charFormat().properties().size();
            return n;
        };
        const qsizetype before = props(light.body());
        DropDefaultCellProperties(light.body());
        lightened += props(light.body()) < before;
        for (Flavour flavour : {Flavour::RichText, Flavour::Office}) {
            QByteArray rtf[2];
            int space[2] = {0, 0};
            for (int k = 0; k < 2; ++k) {
                RichDocument doc;
                ReportDocument w(&doc, flavour);
                w.WriteMarkedText("vorher\r");
                w.InsertFragmentDocument(k ? light : built);
                space[k] = w.SpaceLeftOnPage();
                QTextTable* first = nullptr;
                for (QTextFrame* f : doc.body()->rootFrame()->childFrames())
                    if ((first = qobject_cast<QTextTable*>(f)))
                        break;
                if (first && !RichDocument::tableName(first).isEmpty()) {
                    w.SelectTable(RichDocument::tableName(first), "T");
                    w.SetCellBorder(0, 0, false);
                    w.SetCellSideBorder(0, first->rows() - 1, 2, true);
                }
                rtf[k] = wb::shell::richtext::RtfWriter::write(doc);
            }
            EXPECT_EQ(rtf[0], rtf[1]) << name.toStdString();
            EXPECT_EQ(space[0], space[1]) << name.toStdString();
        }
    }
    EXPECT_GT(lightened, 10);
}

TEST(StyleSheet, AddsTheStylesTheTemplateLacks)
{
    RichDocument doc;
    wb::shell::richtext::ParagraphStyle own;
    own.name = "Standard";
    own.index = 0;
    own.charFormat.setFontPointSize(10);
    doc.styles.append(own);
    LoadStyleSheet(doc, readFile(wb::resourceDir() + "styles.css"));
    ASSERT_EQ(doc.styles.size(), 3);
    EXPECT_EQ(doc.styles[0].charFormat.fontPointSize(), 10);  // the template's own stays
    EXPECT_EQ(doc.styles[1].name, QString::fromUtf8("Überschrift 1"));
    EXPECT_EQ(doc.styles[1].index, 1);
    EXPECT_EQ(doc.styles[1].charFormat.fontPointSize(), 14);
    EXPECT_EQ(doc.styles[1].charFormat.fontWeight(), QFont::Bold);
    EXPECT_EQ(doc.styles[2].charFormat.fontPointSize(), 11);
    LoadStyleSheet(doc, "kaputt { font-size: x; } { ohne Namen } \"offen { font-size: 9pt");
    EXPECT_EQ(doc.styles.size(), 4);
    EXPECT_EQ(doc.styles[3].name, "kaputt");
}
