#include "shell/richtext/RtfReader.h"
#include "shell/richtext/RtfWriter.h"

#include "support/LoadSteps.h"
#include "support/TempDir.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace wb::shell::richtext;

namespace {

QByteArray fixture(const char* name)
{
    QFile f(QStringLiteral(WB_TEST_DATA_DIR "/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

void load(const QByteArray& rtf, RichDocument& d)
{
    RtfReader r;
    ASSERT_TRUE(r.read(rtf, d)) << r.errorString().toStdString();
}

// The first text fragment of the body that contains needle.
QTextFragment fragment(const QTextDocument* doc, const QString& needle)
{
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(needle))
                return it.fragment();
    return {};
}

QTextTable* firstTable(const QTextDocument* doc)
{
    for (auto* f : doc->rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f))
            return t;
    return nullptr;
}

// Reading the writer's output and writing again gives the same bytes: nothing is lost or added.
void expectStable(const RichDocument& d)
{
    const QByteArray once = RtfWriter::write(d);
    RichDocument again;
    load(once, again);
    const QByteArray twice = RtfWriter::write(again);
    EXPECT_EQ(once.toStdString(), twice.toStdString());
}

} // namespace

TEST(RtfRead, CharacterAndParagraphFormats)
{
    RichDocument d;
    load(fixture("formatting.rtf"), d);
    const QTextDocument* doc = d.body();
    struct Case { const char* text; bool bold, italic, underline, strike; int vert; };
    const Case cases[] = {{"fett", true, false, false, false, 0},
                          {"kursiv", false, true, false, false, 0},
                          {"unterstrichen", false, false, true, false, 0},
                          {"durch", false, false, false, true, 0},
                          {"2", false, false, false, false, QTextCharFormat::AlignSuperScript}};
    for (const Case& c : cases) {
        const QTextCharFormat f = fragment(doc, QString::fromUtf8(c.text)).charFormat();
        EXPECT_EQ(f.fontWeight() == QFont::Bold, c.bold) << c.text;
        EXPECT_EQ(f.fontItalic(), c.italic) << c.text;
        EXPECT_EQ(f.fontUnderline(), c.underline) << c.text;
        EXPECT_EQ(f.fontStrikeOut(), c.strike) << c.text;
        EXPECT_EQ(int(f.verticalAlignment()), c.vert) << c.text;
    }
    EXPECT_EQ(fragment(doc, "rot").charFormat().foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(fragment(doc, "gelb").charFormat().background().color(), QColor(255, 255, 0));
    EXPECT_TRUE(fragment(doc, QString::fromUtf8("geschützt")).charFormat().property(prop::Protected).toBool());
    EXPECT_EQ(fragment(doc, "Times").charFormat().fontFamilies().toStringList().value(0), "Times New Roman");
    EXPECT_EQ(fragment(doc, "Times").charFormat().fontPointSize(), 14);

    const QTextBlock heading = doc->begin();
    EXPECT_EQ(heading.text(), QString::fromUtf8("Überschrift"));
    EXPECT_TRUE(heading.blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_EQ(heading.blockFormat().property(prop::StyleIndex).toInt(), 1);
    ASSERT_GE(d.styles.size(), 2);
    EXPECT_EQ(d.styles[1].name, QString::fromUtf8("Überschrift 1"));
    EXPECT_EQ(d.styles[1].charFormat.fontWeight(), QFont::Bold);

    const QTextBlock block = fragment(doc, "Einzug").position() >= 0 ? doc->findBlock(fragment(doc, "Einzug").position()) : QTextBlock();
    EXPECT_TRUE(block.blockFormat().alignment() & Qt::AlignJustify);
    EXPECT_EQ(pxToTwips(block.blockFormat().leftMargin()), 720);
    EXPECT_EQ(pxToTwips(block.blockFormat().rightMargin()), 360);
    EXPECT_EQ(pxToTwips(block.blockFormat().textIndent()), -360);
    EXPECT_EQ(pxToTwips(block.blockFormat().topMargin()), 120);
    EXPECT_EQ(block.blockFormat().lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
    EXPECT_DOUBLE_EQ(block.blockFormat().lineHeight(), 150);

    const QTextBlock tabs = doc->findBlock(fragment(doc, "A\t").position());
    const auto t = tabs.blockFormat().tabPositions();
    ASSERT_EQ(t.size(), 4);
    EXPECT_EQ(t[1].type, QTextOption::RightTab);
    EXPECT_EQ(t[2].type, QTextOption::CenterTab);
    EXPECT_EQ(t[3].type, QTextOption::DelimiterTab);
    EXPECT_EQ(t[3].delimiter, QChar(','));
    EXPECT_EQ(pxToTwips(t[1].position), 5000);

    const QString all = doc->toRawText();
    EXPECT_TRUE(all.contains(QString::fromUtf8("Umlaute äöüß, Unicode € ") + QChar(0xF0B7) + QString::fromUtf8(" und ∑ Summe;")));
    EXPECT_TRUE(all.contains(QString::fromUtf8("Klammern { } \\ \u00a0 Ende\u2028neue Zeile")));
    EXPECT_FALSE(all.contains("ignored"));
    EXPECT_FALSE(all.contains("Tester"));
    EXPECT_TRUE(all.contains("unbekannt ignoriert"));
    expectStable(d);
}

TEST(RtfRead, TablesWithBordersShadingWidthsMergesAndName)
{
    RichDocument d;
    load(fixture("tables.rtf"), d);
    const QTextDocument* doc = d.body();
    QTextTable* t = firstTable(doc);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(RichDocument::tableName(t), "Tabelle U-Werte");
    EXPECT_EQ(t->rows(), 4);
    EXPECT_EQ(t->columns(), 3);
    EXPECT_EQ(t->format().headerRowCount(), 1);
    const auto widths = t->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 3);
    EXPECT_EQ(pxToTwips(widths[0].rawValue()), 3000);

    const QTextTableCellFormat c00 = t->cellAt(0, 0).format().toTableCellFormat();
    EXPECT_EQ(c00.background().color(), QColor(200, 200, 200));
    EXPECT_EQ(c00.bottomBorderStyle(), QTextFrameFormat::BorderStyle_Double);
    EXPECT_EQ(c00.bottomBorderBrush().color(), QColor(255, 0, 0));
    EXPECT_EQ(pxToTwips(c00.bottomBorder()), 30);
    EXPECT_EQ(c00.topBorderStyle(), QTextFrameFormat::BorderStyle_Solid);
    const QTextTableCellFormat c02 = t->cellAt(0, 2).format().toTableCellFormat();
    EXPECT_EQ(c02.leftBorderStyle(), QTextFrameFormat::BorderStyle_None);

    // vertical merge of column 0 over rows 1 and 2, horizontal merge of columns 1-2 in row 1
    EXPECT_EQ(t->cellAt(1, 0).rowSpan(), 2);
    EXPECT_EQ(t->cellAt(1, 1).columnSpan(), 2);
    EXPECT_EQ(t->cellAt(3, 1).columnSpan(), 2);  // a wider cell of a modern writer
    auto cellText = [&](int r, int c) {
        QTextCursor a = t->cellAt(r, c).firstCursorPosition();
        a.setPosition(t->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return a.selectedText();
    };
    EXPECT_EQ(cellText(1, 0), QString("Wand") + QChar(0x2029) + "zweiter Absatz");
    EXPECT_EQ(cellText(2, 2), "12,5");
    EXPECT_EQ(cellText(0, 2), QString::fromUtf8("Fläche"));
    EXPECT_TRUE(t->cellAt(0, 2).firstCursorPosition().blockFormat().alignment() & Qt::AlignRight);
    EXPECT_EQ(doc->begin().text(), "Vor der Tabelle");
    EXPECT_EQ(doc->lastBlock().text(), "Nach der Tabelle");
    expectStable(d);

    // after a round trip the structure is the same
    RichDocument again;
    load(RtfWriter::write(d), again);
    QTextTable* t2 = firstTable(again.body());
    ASSERT_NE(t2, nullptr);
    EXPECT_EQ(t2->rows(), 4);
    EXPECT_EQ(t2->columns(), 3);
    EXPECT_EQ(t2->cellAt(1, 0).rowSpan(), 2);
    EXPECT_EQ(t2->cellAt(1, 1).columnSpan(), 2);
    EXPECT_EQ(RichDocument::tableName(t2), "Tabelle U-Werte");
    EXPECT_EQ(again.body()->blockCount(), doc->blockCount());
}

TEST(RtfRead, ListsHeadersFooterFieldsVariablesBookmarksBreaks)
{
    RichDocument d;
    load(fixture("structure.rtf"), d);
    const QTextDocument* doc = d.body();
    EXPECT_EQ(d.headerFooterPrint(), HeaderFooterPrint::NotOnFirst);
    EXPECT_EQ(d.firstPageNumber(), 5);
    EXPECT_TRUE(d.page.titlePage);
    EXPECT_EQ(d.part(RichDocument::Part::Header)->toPlainText(), "Kopfzeile Seite 1 von 9");
    EXPECT_EQ(d.part(RichDocument::Part::FirstHeader)->toPlainText(), "Erste Seite");
    EXPECT_EQ(fragment(d.part(RichDocument::Part::Header), "9").charFormat().property(prop::Field).toInt(), int(FieldKind::NumPages));
    EXPECT_EQ(fragment(d.part(RichDocument::Part::Footer), "01.01.2020").charFormat().property(prop::Field).toInt(), int(FieldKind::Date));
    EXPECT_EQ(fragment(d.part(RichDocument::Part::Footer), "12:00").charFormat().property(prop::Field).toInt(), int(FieldKind::Time));
    // a field without a result still gets its text
    EXPECT_EQ(fragment(d.part(RichDocument::Part::FirstFooter), "1").charFormat().property(prop::Field).toInt(), int(FieldKind::Page));

    EXPECT_EQ(fragment(doc, "markiert").charFormat().property(prop::Bookmark).toString(), "Marke1");
    EXPECT_FALSE(fragment(doc, " weiter").charFormat().hasProperty(prop::Bookmark));

    const QTextBlock p1 = doc->findBlock(fragment(doc, "Punkt eins").position());
    const QTextBlock p2 = doc->findBlock(fragment(doc, "Unterpunkt").position());
    const QTextBlock n1 = doc->findBlock(fragment(doc, "Nummer eins").position());
    const QTextBlock n2 = doc->findBlock(fragment(doc, "Nummer zwei").position());
    ASSERT_TRUE(p1.textList() && p2.textList() && n1.textList());
    EXPECT_EQ(p1.text(), "Punkt eins");  // \listtext is not part of the text
    EXPECT_EQ(p1.textList()->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(p2.textList()->format().style(), QTextListFormat::ListCircle);
    EXPECT_EQ(p2.textList()->format().indent(), 2);
    EXPECT_EQ(n1.textList()->format().style(), QTextListFormat::ListDecimal);
    EXPECT_EQ(n1.textList(), n2.textList());
    EXPECT_EQ(pxToTwips(n1.blockFormat().leftMargin()) + pxToTwips(doc->indentWidth()), 720);

    EXPECT_TRUE(doc->toPlainText().contains("Verweis"));
    const QTextBlock second = doc->findBlock(fragment(doc, "Zweite Seite").position());
    const QTextBlock third = doc->findBlock(fragment(doc, "Dritte Seite").position());
    EXPECT_TRUE(second.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_TRUE(third.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_FALSE(second.previous().blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_EQ(second.previous().text(), "Verweis");  // \page adds no empty paragraph

    expectStable(d);
    RichDocument again;
    load(RtfWriter::write(d), again);
    EXPECT_EQ(again.variable("PrintHeaderFooter"), "2");
    EXPECT_EQ(again.variable("PageOffset"), "5");
    EXPECT_EQ(again.part(RichDocument::Part::Footer)->toPlainText(), d.part(RichDocument::Part::Footer)->toPlainText());
    EXPECT_EQ(again.body()->toPlainText(), doc->toPlainText());
}

// Page fields written as control words, as the shipped layout template's footer has its page
// number: fields as PAGE, DATE and TIME, also when they stand as a field's shown result, and
// written back as fields.
TEST(RtfRead, PageFieldsWrittenAsControlWords)
{
    const struct {
        const char* rtf;
        const char* footer;  // its text as read
        FieldKind kind;
    } cases[] = {
        {R"({\rtf1{\footer\pard\qc\chpgn\par}x})", "1", FieldKind::Page},
        {R"({\rtf1{\footer\pard Seite \chpgn  von 9\par}x})", "Seite 1 von 9", FieldKind::Page},
        {R"({\rtf1{\footer\pard\chdate\par}x})", "01.01.2000", FieldKind::Date},
        {R"({\rtf1{\footer\pard\chdpl\par}x})", "01.01.2000", FieldKind::Date},
        {R"({\rtf1{\footer\pard\chtime\par}x})", "00:00", FieldKind::Time},
        {R"({\rtf1{\footer\pard{\field{\*\fldinst PAGE}{\fldrslt \chpgn}}\par}x})", "1", FieldKind::Page},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf);
        RichDocument d;
        load(c.rtf, d);
        const QTextDocument* footer = d.part(RichDocument::Part::Footer);
        EXPECT_EQ(footer->toPlainText(), QString::fromUtf8(c.footer));
        EXPECT_TRUE(d.hasHeaderFooter());
        const QString value = c.kind == FieldKind::Date ? "01.01.2000" : c.kind == FieldKind::Time ? "00:00" : "1";
        EXPECT_EQ(fragment(footer, value).charFormat().property(prop::Field).toInt(), int(c.kind));
        EXPECT_EQ(d.body()->toPlainText(), "x");
        const QByteArray written = RtfWriter::write(d);
        EXPECT_TRUE(written.contains("{\\footer")) << written.toStdString();
        EXPECT_TRUE(written.contains(c.kind == FieldKind::Page ? "\\fldinst PAGE}" : c.kind == FieldKind::Date ? "\\fldinst DATE" : "\\fldinst TIME"));
    }
    // the shipped layout template: its footer is the page number
    QFile shipped(qEnvironmentVariable("WARMBAU_RESOURCE_DIR") + "/template.adb");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << shipped.fileName().toStdString();
    RichDocument t;
    load(shipped.readAll(), t);
    EXPECT_EQ(fragment(t.part(RichDocument::Part::Footer), "1").charFormat().property(prop::Field).toInt(), int(FieldKind::Page));
}

// A picture put in with the image its PNG was made from prints that image: it must be the image
// the PNG decodes to, or the print would differ from the document read back from its file.
TEST(RichDocument, APictureWithItsImageIsWhatItsPngDecodesTo)
{
    QImage opaque(7, 5, QImage::Format_RGB32);
    opaque.fill(QColor(200, 30, 40));
    QImage see(7, 5, QImage::Format_ARGB32_Premultiplied);
    see.fill(Qt::white);
    see.setPixelColor(3, 2, QColor(10, 20, 30, 128));
    QImage straight = see.convertToFormat(QImage::Format_ARGB32);
    QImage grey(7, 5, QImage::Format_Grayscale8);
    grey.fill(90);
    for (const QImage& made : {opaque, see, straight, grey}) {
        Picture pic;
        QBuffer out(&pic.data);
        out.open(QIODevice::WriteOnly);
        ASSERT_TRUE(made.save(&out, "PNG"));
        pic.pixels = made.size();
        RichDocument d;
        QTextCursor c(d.body());
        const QString id = d.insertPicture(c, pic, {}, made);
        EXPECT_EQ(d.image(id), QImage::fromData(pic.data, "PNG")) << made.format();
    }
}

TEST(RtfRead, PicturesKeepTheirBytes)
{
    RichDocument d;
    load(fixture("pictures.rtf"), d);
    ASSERT_EQ(d.pictures.size(), 5);  // the \nonshppict copy is not read
    int png = 0, svg = 0, wmf = 0, broken = 0;
    for (const Picture& p : d.pictures) {
        if (p.kind == Picture::Kind::Wmf) {
            ++wmf;
            EXPECT_FALSE(p.renderable());
            EXPECT_TRUE(p.blipWords.contains("\\wmetafile8"));
        } else if (!p.blipWords.isEmpty()) {
            ++broken;  // a PNG blip we cannot decode stays as it is
        } else if (!p.svg.isEmpty()) {
            ++svg;
            EXPECT_TRUE(p.svg.startsWith("<svg"));
        } else {
            ++png;
            EXPECT_TRUE(p.data.startsWith("\x89PNG"));
        }
    }
    EXPECT_EQ(png, 2);
    EXPECT_EQ(svg, 1);
    EXPECT_EQ(wmf, 1);
    EXPECT_EQ(broken, 1);
    // every picture has an image to show (the placeholder for the ones we cannot render)
    const QTextFragment f = fragment(d.body(), QString(QChar::ObjectReplacementCharacter));
    ASSERT_TRUE(f.isValid());
    const QTextImageFormat img = f.charFormat().toImageFormat();
    EXPECT_EQ(pxToTwips(img.width()), 600);
    EXPECT_FALSE(d.body()->resource(QTextDocument::ImageResource, QUrl(img.name())).isNull());
    expectStable(d);
    const QByteArray out = RtfWriter::write(d);
    EXPECT_TRUE(out.contains("\\wmetafile8"));
    EXPECT_TRUE(out.contains("{\\*\\wbsvg "));
    EXPECT_TRUE(out.contains("00112233"));
}

TEST(RtfRead, DamagedInputGivesClearErrorAndKeepsTarget)
{
    struct Case { const char* rtf; const char* message; };
    const Case cases[] = {
        {"{\\rtf1\\ansi Text", "unvollständig"},
        {"{\\rtf1 {\\b fett}", "unvollständig"},
        {"Hallo Welt", "keine RTF-Datei"},
        {"", "keine RTF-Datei"},
    };
    for (const Case& c : cases) {
        RichDocument d;
        QTextCursor(d.body()).insertText("alt");
        RtfReader r;
        EXPECT_FALSE(r.read(QByteArray(c.rtf), d)) << c.rtf;
        EXPECT_TRUE(r.errorString().contains(QString::fromUtf8(c.message))) << r.errorString().toStdString();
        EXPECT_EQ(d.body()->toPlainText(), "alt");
    }
    // nesting far beyond any real file
    RichDocument d;
    RtfReader r;
    EXPECT_FALSE(r.read("{\\rtf1" + QByteArray(100000, '{'), d));
    EXPECT_TRUE(r.errorString().contains("geschachtelt"));
    // trailing text after the last group and unknown control words are harmless
    EXPECT_TRUE(r.read("{\\rtf1\\foo123\\bar-5 \\'zzText}} Rest", d));
    EXPECT_EQ(d.body()->toPlainText(), "Text");
}

TEST(RtfRead, HugeLengthsEndFarBeyondAnyPageAndWriteBackSane)
{
    // read: lengths at the limits of 32 bits, in sums (page body, table cells, list indents)
    RichDocument d;
    load("{\\rtf1\\paperw2147483647\\margl2147483647\\margr2147483647"
         "\\trowd\\trleft2147483647\\trgaph2147483647\\cellx2147483647\\cellx-2147483648\\pard\\intbl A\\cell B\\cell\\row"
         "\\pard\\ls1\\ilvl8\\li-2147483648\\fi-2147483648\\sb2147483647\\tx2147483647 x\\par"
         "{\\pict\\pngblip\\picwgoal2147483647\\picscalex2147483647 00}}",
         d);
    EXPECT_EQ(d.page.paperWidth, kMaxTwips);
    EXPECT_EQ(d.page.marginLeft, kMaxTwips);
    EXPECT_TRUE(d.body()->toPlainText().contains("x"));
    for (QTextBlock b = d.body()->begin(); b.isValid(); b = b.next()) {
        EXPECT_GE(b.blockFormat().leftMargin(), -kMaxTwips / kTwipsPerPixel - 10000);
        EXPECT_LE(b.blockFormat().topMargin(), kMaxTwips / kTwipsPerPixel);
    }
    // write: formats of a document beyond any page give lengths within their limits
    RichDocument w;
    QTextCursor cur(w.body());
    QTextBlockFormat bf;
    bf.setLeftMargin(1e12);
    bf.setLineHeight(1e12, QTextBlockFormat::ProportionalHeight);
    QTextCharFormat cf;
    cf.setFontPointSize(1e12);
    cur.setBlockFormat(bf);
    cur.insertText("Text", cf);
    QTextListFormat lf;
    lf.setIndent(1000000);
    cur.createList(lf);
    const QByteArray rtf = RtfWriter::write(w);
    EXPECT_TRUE(rtf.contains("\\fs3276")) << rtf.constData();
    RichDocument back;
    load(rtf, back);
    const QTextBlockFormat got = back.body()->begin().blockFormat();
    EXPECT_GT(got.leftMargin(), 0);
    EXPECT_LE(got.leftMargin(), 2 * kMaxTwips / kTwipsPerPixel);
}

TEST(RtfWrite, EmptyParagraphsAndTablesAtEdgesSurvive)
{
    const char* cases[] = {
        "{\\rtf1\\trowd\\cellx1000\\pard\\intbl A\\cell\\row}",
        "{\\rtf1 A\\par\\par B\\par\\par}",
        "{\\rtf1 A\\par\\trowd\\cellx1000\\pard\\intbl X\\cell\\row\\pard\\par\\trowd\\cellx1000\\pard\\intbl Y\\cell\\row\\pard C}",
        "{\\rtf1\\pard\\par\\par}",
    };
    for (const char* c : cases) {
        RichDocument d;
        load(QByteArray(c), d);
        RichDocument again;
        load(RtfWriter::write(d), again);
        EXPECT_EQ(again.body()->blockCount(), d.body()->blockCount()) << c;
        EXPECT_EQ(again.body()->toPlainText(), d.body()->toPlainText()) << c;
        expectStable(d);
    }
}

TEST(RtfWrite, FileIsSavedAtomicallyAndPlainTextLoads)
{
    wbtest::TempDir tmp;
    RichDocument d;
    QTextCursor(d.body()).insertText(QString::fromUtf8("Grüße"));
    QString err;
    ASSERT_TRUE(RtfWriter::writeFile(d, tmp.file("a.rtf"), &err)) << err.toStdString();
    RichDocument back;
    ASSERT_TRUE(RtfReader::loadAny(tmp.file("a.rtf"), back, &err));
    EXPECT_EQ(back.body()->toPlainText(), QString::fromUtf8("Grüße"));
    EXPECT_FALSE(RtfWriter::writeFile(d, tmp.file("missing/dir/a.rtf"), &err));
    EXPECT_FALSE(err.isEmpty());

    QFile txt(tmp.file("b.txt"));
    ASSERT_TRUE(txt.open(QIODevice::WriteOnly));
    txt.write("Zeile 1\r\nZeile \xe4");  // CP1252
    txt.close();
    ASSERT_TRUE(RtfReader::loadAny(tmp.file("b.txt"), back, &err));
    EXPECT_EQ(back.body()->toPlainText(), QString::fromUtf8("Zeile 1\nZeile ä"));
}

// Opened as a document: text and RTF load, a binary file (1 MB of random bytes, NUL bytes) is
// refused with a German text at once instead of showing as text after a long wait.
TEST(RtfRead, BinaryFilesAreRefusedAsDocuments)
{
    wbtest::TempDir tmp;
    QByteArray random(1 << 20, Qt::Uninitialized);
    quint32 x = 87;
    for (char& c : random) {
        x = x * 1103515245u + 12345u;
        c = char(x >> 24);
    }
    struct Case {
        const char* name;
        QByteArray bytes;
        bool loads;
    } cases[] = {
        {"zufall.rtf", random, false},
        {"nul.txt", QByteArray("Text\0mit Null", 13), false},
        {"steuer.txt", QByteArray("ab\x01\x02\x03\x04" "cd"), false},
        {"text.txt", "Zeile 1\tSpalte\r\nZeile 2\f", true},
        {"brief.rtf", "{\\rtf1\\ansi Hallo\\par}", true},
    };
    for (const Case& c : cases) {
        QFile f(tmp.file(c.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        RichDocument doc;
        QString err;
        EXPECT_EQ(RtfReader::loadAny(tmp.file(c.name), doc, &err), c.loads) << c.name;
        if (!c.loads) {
            EXPECT_EQ(err, "Die Datei \"" + tmp.file(c.name) + "\" ist weder eine RTF- noch eine Textdatei.") << c.name;
        }
    }
}

// Where LibreOffice is installed: it reads what we write, and we read what it writes back.
TEST(RtfRead, LongReadShowsProgressAndACancelKeepsTheDocument)
{
    wbtest::TempDir tmp;
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"
                           + QByteArray("{\\b Absatz} mit Text\\par\n").repeated(20000) + "}";
    const QString file = tmp.file("lang.rtf");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(rtf);
    }
    wbtest::CancelAt all;
    RichDocument full;
    QString err;
    ASSERT_TRUE(RtfReader::loadAny(file, full, &err, &all)) << err.toStdString();
    EXPECT_TRUE(wbtest::risesToFull(all.shares, 20));
    EXPECT_EQ(full.body()->blockCount(), 20000);
    for (int at : wbtest::cancelPoints(all.shares.size())) {
        SCOPED_TRACE(at);
        RichDocument d;
        QTextCursor(d.body()).insertText("alt");
        wbtest::CancelAt stop(at);
        EXPECT_FALSE(RtfReader::loadAny(file, d, &err, &stop));
        EXPECT_EQ(err, "lang.rtf: Das Laden wurde abgebrochen. Es bleibt alles, wie es vorher war.");
        EXPECT_EQ(int(stop.shares.size()), at);
        EXPECT_EQ(d.body()->toPlainText(), "alt");
    }
}

TEST(RtfOffice, LibreOfficeConversionRoundTrip)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    wbtest::TempDir tmp;
    const char* fixtures[] = {"formatting.rtf", "tables.rtf", "structure.rtf"};
    for (const char* name : fixtures) {
        RichDocument d;
        load(fixture(name), d);
        QString err;
        const QString ours = tmp.file(QString("ours-%1").arg(name));
        ASSERT_TRUE(RtfWriter::writeFile(d, ours, &err));
        const QString outDir = tmp.file("lo");
        QProcess p;
        p.start(soffice, {"-env:UserInstallation=file://" + tmp.file("profile"), "--headless", "--convert-to", "odt", "--outdir", outDir, ours});
        ASSERT_TRUE(p.waitForFinished(120000));
        const QString odt = outDir + "/" + QFileInfo(ours).completeBaseName() + ".odt";
        ASSERT_TRUE(QFile::exists(odt)) << name;
        QProcess back;
        back.start(soffice, {"-env:UserInstallation=file://" + tmp.file("profile"), "--headless", "--convert-to", "rtf", "--outdir", tmp.file("back"), odt});
        ASSERT_TRUE(back.waitForFinished(120000));
        RichDocument again;
        RtfReader r;
        ASSERT_TRUE(r.readFile(tmp.file("back/") + QFileInfo(odt).completeBaseName() + ".rtf", again)) << r.errorString().toStdString();
        for (QTextBlock b = d.body()->begin(); b.isValid(); b = b.next()) {
            const QString text = b.text().trimmed();
            if (text.size() > 3 && !text.contains(QChar(0xF0B7))) {
                EXPECT_TRUE(again.body()->toPlainText().contains(text.left(12))) << name << ": " << text.toStdString();
            }
        }
        EXPECT_EQ(firstTable(again.body()) != nullptr, firstTable(d.body()) != nullptr) << name;
    }
}

// Files written by LibreOffice Writer (from the hand-written fixtures, through ODT and back).
TEST(RtfRead, FilesWrittenByLibreOffice)
{
    {
        RichDocument d;
        load(fixture("lo-formatting.rtf"), d);
        const QTextDocument* doc = d.body();
        EXPECT_EQ(fragment(doc, "fett").charFormat().fontWeight(), QFont::Bold);
        EXPECT_TRUE(fragment(doc, "kursiv").charFormat().fontItalic());
        EXPECT_TRUE(fragment(doc, "unterstrichen").charFormat().fontUnderline());
        EXPECT_TRUE(fragment(doc, "durch").charFormat().fontStrikeOut());
        EXPECT_EQ(fragment(doc, "rot").charFormat().foreground().color(), QColor(255, 0, 0));
        EXPECT_EQ(fragment(doc, "Times").charFormat().fontPointSize(), 14);
        EXPECT_TRUE(doc->toPlainText().contains(QString::fromUtf8("Umlaute äöüß, Unicode €")));
        EXPECT_TRUE(doc->findBlock(fragment(doc, "rechts").position()).blockFormat().alignment() & Qt::AlignRight);
        expectStable(d);
    }
    {
        RichDocument d;
        load(fixture("lo-tables.rtf"), d);
        QTextTable* t = firstTable(d.body());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->rows(), 4);
        EXPECT_GE(t->columns(), 3);
        EXPECT_EQ(t->cellAt(1, 0).rowSpan(), 2);
        EXPECT_TRUE(d.body()->toPlainText().contains("zwei Spalten"));
        EXPECT_GT(t->cellAt(0, 0).format().toTableCellFormat().topBorder(), 0);
        expectStable(d);
    }
    {
        RichDocument d;
        load(fixture("lo-structure.rtf"), d);
        EXPECT_TRUE(d.part(RichDocument::Part::Header)->toPlainText().startsWith("Kopfzeile Seite"));
        EXPECT_EQ(fragment(d.part(RichDocument::Part::Header), "Seite ").isValid(), true);
        bool pageField = false;
        for (QTextBlock b = d.part(RichDocument::Part::Header)->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                pageField = pageField || it.fragment().charFormat().property(prop::Field).toInt() == int(FieldKind::Page);
        EXPECT_TRUE(pageField);
        const QTextBlock item = d.body()->findBlock(fragment(d.body(), "Punkt eins").position());
        EXPECT_NE(item.textList(), nullptr);
        const QTextBlock second = d.body()->findBlock(fragment(d.body(), "Zweite Seite").position());
        EXPECT_TRUE(second.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
        expectStable(d);
    }
    {
        RichDocument d;
        load(fixture("lo-pictures.rtf"), d);
        ASSERT_EQ(d.pictures.size(), 1);
        EXPECT_TRUE(d.pictures.begin()->renderable());
        EXPECT_TRUE(d.body()->toPlainText().contains("Ende"));
        expectStable(d);
    }
}
