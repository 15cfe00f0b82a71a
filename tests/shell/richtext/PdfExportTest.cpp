#include "shell/richtext/PdfExport.h"
#include "shell/richtext/RtfReader.h"
#include "shell/richtext/RtfWriter.h"

#include "support/TempDir.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <gtest/gtest.h>

#include <functional>

using namespace wb::shell::richtext;

namespace {

// Three pages; header and footer with page fields; optional variables and a first-page header.
QByteArray threePages(const QByteArray& extra = {})
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}" + extra +
           "{\\header \\pard Kopf Seite {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} von {\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}\\par}"
           "{\\footer \\pard Fuss {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}"
           "\\pard Erste Seite\\par\\page Zweite Seite im Text {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par\\page Dritte Seite\\par}";
}

void load(const QByteArray& rtf, RichDocument& d)
{
    RtfReader r;
    ASSERT_TRUE(r.read(rtf, d)) << r.errorString().toStdString();
}

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList pdfPages(const QString& file)
{
    QStringList pages = run("pdftotext", {"-layout", file, "-"}).split(QChar('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

bool havePoppler() { return !QStandardPaths::findExecutable("pdftotext").isEmpty(); }

} // namespace

TEST(PdfExport, HeadersFootersAndPageNumbersPerPrintOption)
{
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext missing";
    wbtest::TempDir tmp;
    struct Case { int option; bool onPage[3]; };
    const Case cases[] = {{0, {false, false, false}}, {1, {true, true, true}}, {2, {false, true, true}}, {3, {false, false, true}}};
    for (const Case& c : cases) {
        RichDocument d;
        load(threePages("{\\*\\docvar {PrintHeaderFooter}{" + QByteArray::number(c.option) + "}}{\\*\\docvar {PageOffset}{5}}"), d);
        const QString file = tmp.file(QString("opt%1.pdf").arg(c.option));
        QString err;
        ASSERT_TRUE(exportPdf(d, file, {}, {}, &err)) << err.toStdString();
        const QStringList pages = pdfPages(file);
        ASSERT_EQ(pages.size(), 3) << c.option;
        for (int p = 0; p < 3; ++p) {
            const QString head = QString("Kopf Seite %1 von 3").arg(5 + p);
            const QString foot = QString("Fuss %1").arg(5 + p);
            EXPECT_EQ(pages[p].contains(head), c.onPage[p]) << "option " << c.option << " page " << p << pages[p].toStdString();
            EXPECT_EQ(pages[p].contains(foot), c.onPage[p]) << "option " << c.option << " page " << p << pages[p].toStdString();
        }
        EXPECT_TRUE(pages[0].contains("Erste Seite"));
        EXPECT_TRUE(pages[1].contains("Zweite Seite im Text 6"));  // a page field in the body
        EXPECT_TRUE(pages[2].contains("Dritte Seite"));
    }
}

TEST(PdfExport, FirstPageHeaderAndDateField)
{
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext missing";
    wbtest::TempDir tmp;
    RichDocument d;
    load(threePages("\\titlepg{\\headerf \\pard Titelkopf {\\field{\\*\\fldinst DATE}{\\fldrslt x}}\\par}"), d);
    PrintSettings ps;
    ps.now = QDateTime(QDate(2026, 3, 4), QTime(7, 8));
    QString err;
    ASSERT_TRUE(exportPdf(d, tmp.file("t.pdf"), {}, ps, &err)) << err.toStdString();
    const QStringList pages = pdfPages(tmp.file("t.pdf"));
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains("Titelkopf 04.03.2026"));
    EXPECT_FALSE(pages[0].contains("Kopf Seite"));
    EXPECT_FALSE(pages[0].contains("Fuss"));  // no first-page footer given: none
    EXPECT_TRUE(pages[1].contains("Kopf Seite 2 von 3"));
}

namespace {

// The words of a PDF with their places: "page x y text" per word.
QStringList placedWords(const QString& file)
{
    static const QRegularExpression word("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>([^<]*)</word>");
    QStringList out;
    int page = 0;
    for (const QString& line : run("pdftotext", {"-bbox", file, "-"}).split('\n')) {
        if (line.contains("<page "))
            ++page;
        const auto m = word.match(line);
        if (m.hasMatch())
            out << QString("%1 %2 %3 %4").arg(page).arg(m.captured(1).toDouble(), 0, 'f', 1).arg(m.captured(2).toDouble(), 0, 'f', 1).arg(m.captured(3));
    }
    return out;
}

} // namespace

// A body field is laid out with a fixed room and painted with its value: every word must stand
// where it stands with the value written as text, wherever the field is on its line.
TEST(PdfExport, BodyFieldsPrintWhereTheirValuesAsTextWould)
{
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext missing";
    wbtest::TempDir tmp;
    // %P page, %N pages, %R reference to the bookmark on the last page, %D date
    const QStringList paragraphs = {
        "Seite %P von %N Seiten, siehe Seite %R.",          // in the middle of a line
        "Schluss auf Seite %P",                               // ending its paragraph
        "\\qc Mitte %P und weiter",                           // centred
        "\\qr Rechts Seite %P",                               // right-aligned, at the end
        "\\qr %P Seiten rechts",                              // right-aligned, in front
        "\\tqr\\tx9000 Kapitel Anlagen\\tab  %R",               // a contents line
        "\\tqr\\tx9000 Kapitel\\tab  %R Anhang",                // more after it
        "Gedruckt am %D um 12 Uhr",
        "%P",                                                 // alone: its line as high as one of text
        "Ein langer Absatz, der ueber die Zeile hinaus geht und umbricht, mit vielen Woertern darin, "
        "damit das Feld am Anfang der zweiten Zeile steht, wie hier %P und so weiter im Text."};
    for (const int offset : {1, 98}) {
        QByteArray withFields, asText;
        const QByteArray vars = "{\\*\\docvar {PageOffset}{" + QByteArray::number(offset) + "}}";
        for (const QString& p : paragraphs) {
            QString f = p, t = p;
            f.replace("%P", "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}").replace("%N", "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}")
                .replace("%R", "{\\field{\\*\\fldinst PAGEREF ende}{\\fldrslt 1}}").replace("%D", "{\\field{\\*\\fldinst DATE}{\\fldrslt x}}");
            t.replace("%P", QString::number(offset + 1)).replace("%N", "3").replace("%R", QString::number(offset + 2)).replace("%D", "04.03.2026");
            withFields += "\\pard " + f.toLatin1() + "\\par ";
            asText += "\\pard " + t.toLatin1() + "\\par ";
        }
        auto rtf = [&](const QByteArray& middle) {
            return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}" + vars + "\\pard Erste\\par\\page " + middle
                   + "\\page\\pard {\\*\\bkmkstart ende}Ende{\\*\\bkmkend ende}\\par}";
        };
        PrintSettings ps;
        ps.now = QDateTime(QDate(2026, 3, 4), QTime(7, 8));
        QStringList words[2];
        for (int k = 0; k < 2; ++k) {
            RichDocument d;
            load(rtf(k == 0 ? withFields : asText), d);
            const QString file = tmp.file(QString("f%1_%2.pdf").arg(offset).arg(k));
            QString err;
            ASSERT_TRUE(exportPdf(d, file, {}, ps, &err)) << err.toStdString();
            words[k] = placedWords(file);
        }
        ASSERT_GT(words[1].size(), 60);
        EXPECT_EQ(words[0].join('\n').toStdString(), words[1].join('\n').toStdString()) << "page offset " << offset;
    }
}

// Units in a narrow column ("kWh/a", "185 d/a") are never broken after their slash: the column
// takes their width, and their lines are as high as lines of text.
TEST(PdfExport, UnitsOfNarrowColumnsStayWholeAndWidenTheirColumn)
{
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext missing";
    wbtest::TempDir tmp;
    const QStringList units = {"kWh/a", "185 d/a", "kWh/(m\u00b2a)", "Abluft/Zuluft", "W/(m\u00b2K)"};
    auto rtf = [&](const QString& slash) {
        QByteArray rows;
        for (int i = 0; i <= units.size(); ++i)  // the last row with units alone
            rows += "\\trowd\\trgaph60\\cellx400\\cellx3000\\pard\\intbl\\qr "
                    + QString(units[i % units.size()]).replace("/", slash).replace(QChar(0xb2), "\\'b2").toLatin1()
                    + "\\cell\\pard\\intbl " + (i < units.size() ? "Zeile" + QByteArray::number(i) : "W" + slash.toLatin1() + "K")
                    + "\\cell\\row ";
        return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\fs20 " + rows + "\\pard Ende\\par}";
    };
    // the words and their places: the units, and the same words without a slash, which Qt never breaks
    QStringList placed[2];
    for (int k = 0; k < 2; ++k) {
        RichDocument d;
        load(rtf(k == 0 ? "/" : "l"), d);
        const QString file = tmp.file(QString("units%1.pdf").arg(k));
        QString err;
        ASSERT_TRUE(exportPdf(d, file, {}, {}, &err)) << err.toStdString();
        placed[k] = placedWords(file);
    }
    for (const QString& unit : units)
        for (const QString& word : unit.split(' '))
            EXPECT_TRUE(std::any_of(placed[0].begin(), placed[0].end(), [&](const QString& w) { return w.section(' ', 3) == word; }))
                << word.toStdString() << " is not printed whole:\n" << placed[0].join('\n').toStdString();
    // every word of the first column ends before the second column begins
    double unitsEnd = 0, secondColumn = 1e9;
    static const QRegularExpression bbox("<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\"[^>]*>([^<]*)</word>");
    for (auto it = bbox.globalMatch(run("pdftotext", {"-bbox", tmp.file("units0.pdf"), "-"})); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(3).startsWith("Zeile") || m.captured(3) == "W/K")
            secondColumn = std::min(secondColumn, m.captured(1).toDouble());
        else if (m.captured(3) != "Ende")
            unitsEnd = std::max(unitsEnd, m.captured(2).toDouble());
    }
    EXPECT_LT(unitsEnd, secondColumn);
    // rows and the text below stand as with plain words
    auto heights = [](const QStringList& words) {
        QStringList out;
        for (const QString& w : words)
            if (w.section(' ', 3).startsWith("Zeile") || w.section(' ', 3) == "Ende" || w.section(' ', 3).startsWith("W"))
                out << w.section(' ', 2, 2);
        return out.join('\n').toStdString();
    };
    EXPECT_EQ(heights(placed[0]), heights(placed[1]));
}

TEST(PdfExport, DocumentInformationCompressionAndEncryption)
{
    if (!havePoppler())
        GTEST_SKIP() << "pdfinfo missing";
    wbtest::TempDir tmp;
    RichDocument d;
    load(threePages(), d);
    PdfExportSettings s;
    s.author = QString::fromUtf8("Jürgen Prüfer");
    s.keywords = "Energieausweis, Wohngebäude";
    s.compress = false;
    QString err;
    const QString plain = tmp.file("Bericht 1.pdf");
    ASSERT_TRUE(exportPdf(d, plain, s, {}, &err)) << err.toStdString();
    const QString info = run("pdfinfo", {plain});
    EXPECT_TRUE(info.contains(QString::fromUtf8("Author:          Jürgen Prüfer"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QString::fromUtf8("Keywords:        Energieausweis, Wohngebäude")));
    EXPECT_TRUE(info.contains("Title:           Bericht 1.pdf"));
    EXPECT_TRUE(info.contains("Creator:         ZAM Warmbau 18"));
    EXPECT_TRUE(info.contains("Encrypted:       no"));
    QFile f(plain);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_FALSE(bytes.contains("/FlateDecode"));
    EXPECT_TRUE(bytes.contains("pdfaid:part"));

    s.compress = true;
    s.secure = true;
    const QString secure = tmp.file("geschuetzt.pdf");
    ASSERT_TRUE(exportPdf(d, secure, s, {}, &err)) << err.toStdString();
    const QString sinfo = run("pdfinfo", {secure});
    EXPECT_TRUE(sinfo.contains("Encrypted:       yes (print:yes copy:no change:no addNotes:no algorithm:AES)")) << sinfo.toStdString();
    EXPECT_EQ(pdfPages(secure).size(), 3);  // opens without a password
    // an encrypted file does not claim PDF/A; the plain one does
    EXPECT_TRUE(run("pdfinfo", {"-meta", plain}).contains("pdfaid:part"));
    const QString meta = run("pdfinfo", {"-meta", secure});
    EXPECT_FALSE(meta.contains("pdfaid")) << meta.toStdString();
    EXPECT_TRUE(meta.contains("CreatorTool")) << meta.toStdString();

    EXPECT_FALSE(exportPdf(d, tmp.file("no/such/dir/x.pdf"), s, {}, &err));
    EXPECT_TRUE(err.contains("kann nicht geschrieben werden"));
}

TEST(Paginator, KeepTablesMovesATableThatWouldBreakToTheNextPage)
{
    RichDocument d;
    QTextCursor c(d.body());
    for (int i = 0; i < 56; ++i)
        c.insertText(QString("Zeile %1\n").arg(i));
    QTextTable* t = c.insertTable(8, 2);
    t->cellAt(0, 0).firstCursorPosition().insertText("Tabellenanfang");
    const int pos = t->cellAt(0, 0).firstCursorPosition().position();
    const int last = t->cellAt(7, 0).firstCursorPosition().position();
    QImage dev(1, 1, QImage::Format_RGB32);
    dev.setDotsPerMeterX(11811);
    dev.setDotsPerMeterY(11811);
    Paginator split(d, &dev, {});
    ASSERT_EQ(split.pageOfPosition(pos), 0) << "the fixture must start the table on page 1";
    ASSERT_EQ(split.pageOfPosition(last), 1);
    PrintSettings keep;
    keep.keepTables = true;
    Paginator kept(d, &dev, keep);
    EXPECT_EQ(kept.pageOfPosition(pos), 1);
    EXPECT_EQ(kept.pageOfPosition(last), 1);
    EXPECT_EQ(kept.pageOfPosition(0), 0);
    // a table taller than a page is left to break
    QTextCursor end(d.body());
    end.movePosition(QTextCursor::End);
    QTextTable* big = end.insertTable(200, 1);
    const int bigFirst = big->cellAt(0, 0).firstCursorPosition().position();
    const int bigLast = big->cellAt(199, 0).firstCursorPosition().position();
    Paginator huge(d, &dev, keep);
    EXPECT_LT(huge.pageOfPosition(bigFirst), huge.pageOfPosition(bigLast));
}

TEST(Paginator, MarginsAndPreviewImage)
{
    RichDocument d;
    QTextCursor(d.body()).insertText("X");
    QImage dev(1, 1, QImage::Format_RGB32);
    dev.setDotsPerMeterX(int(1440 / 0.0254));  // one pixel per twip
    dev.setDotsPerMeterY(int(1440 / 0.0254));
    Paginator p(d, &dev);
    EXPECT_NEAR(p.bodyRect().left(), 720, 1);
    EXPECT_NEAR(p.bodyRect().top(), 1008, 1);
    EXPECT_NEAR(p.bodyRect().width(), 11906 - 1440, 1);
    EXPECT_NEAR(p.bodyRect().height(), 16838 - 2016, 1);
    EXPECT_EQ(p.pageCount(), 1);
    const QImage img = renderPage(d, 0, 210);
    EXPECT_NEAR(img.width(), 210, 5);  // the device resolution is whole dots per inch
    EXPECT_NEAR(img.height(), 297, 7);
}

TEST(PdfExport, VectorPicturesAsBitmapOrVector)
{
    wbtest::TempDir tmp;
    RichDocument d;
    QTextCursor c(d.body());
    c.insertText("Grafik: ");
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\"><rect width=\"100\" height=\"50\" fill=\"#ff0000\"/></svg>";
    d.insertVectorPicture(c, svg, QSize(2880, 1440), 150);
    ASSERT_EQ(d.pictures.size(), 1);
    EXPECT_EQ(d.pictures.begin()->pixels, QSize(300, 150));
    EXPECT_EQ(d.pictures.begin()->svg, svg);
    struct Case { bool asBitmap; bool image; };
    for (const Case& k : {Case{true, true}, Case{false, false}}) {
        PdfExportSettings s;
        s.graphicsAsBitmap = k.asBitmap;
        s.compress = false;
        QString err;
        const QString f = tmp.file(k.asBitmap ? "bitmap.pdf" : "vector.pdf");
        ASSERT_TRUE(exportPdf(d, f, s, {}, &err)) << err.toStdString();
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().contains("/Subtype /Image"), k.image) << k.asBitmap;
    }
}

namespace {

// Text, bold one-line headings, tables (half of them to be kept together, some too wide for the
// body) over several pages: the paginator moves some of them while it lays the document out.
void mixedPages(RichDocument& d)
{
    QTextCursor c(d.body());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (int part = 0; part < 12; ++part) {
        for (int i = 0; i < 3 + part * 5 % 9; ++i)
            c.insertText(QString("Absatz %1.%2 mit etwas Text, der die Seite füllt und umbricht, "
                                 "damit die Tabellen an wechselnden Stellen stehen.\n").arg(part).arg(i));
        c.insertText(QString("Überschrift %1").arg(part), bold);
        c.insertText("\n", QTextCharFormat());
        QTextTableFormat tf;
        tf.setProperty(prop::KeepTogether, part % 2 == 0);
        if (part % 5 == 2)  // words wider than their columns
            tf.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 60), QTextLength(QTextLength::FixedLength, 60)});
        QTextTable* t = c.insertTable(12 + part % 5, 2, tf);
        for (int r = 0; r < t->rows(); ++r)
            for (int col = 0; col < 2; ++col)
                t->cellAt(r, col).firstCursorPosition().insertText(
                    part % 5 == 2 ? QString("Wärmedurchgangskoeffizient%1%2").arg(r).arg(col) : QString("Wert %1").arg(r * 2 + col));
        c.movePosition(QTextCursor::End);
    }
}

QImage device600()
{
    QImage dev(1, 1, QImage::Format_RGB32);
    dev.setDotsPerMeterX(23622);  // 600 dpi, as the PDF export
    dev.setDotsPerMeterY(23622);
    return dev;
}

} // namespace

// The paginator decides while Qt lays the document out lazily; what it prints must be what a
// fresh layout of its finished document gives: every block in place and with all of its lines.
TEST(Paginator, ItsLayoutIsAFreshLayoutOfTheArrangedDocument)
{
    RichDocument d;
    mixedPages(d);
    QImage dev = device600();
    for (const bool keepAll : {false, true}) {
        PrintSettings s;
        s.keepTables = keepAll;
        Paginator p(d, &dev, s);
        const QTextDocument* laid = p.layoutDocument();
        std::unique_ptr<QTextDocument> fresh(laid->clone());
        fresh->setDocumentMargin(0);
        fresh->documentLayout()->setPaintDevice(&dev);
        fresh->setDefaultTextOption(laid->defaultTextOption());
        fresh->setPageSize(laid->pageSize());
        ASSERT_EQ(p.pageCount(), fresh->pageCount()) << keepAll;
        int moved = 0, checked = 0;
        for (QTextBlock a = laid->begin(), b = fresh->begin(); a.isValid() && b.isValid(); a = a.next(), b = b.next()) {
            if (a.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                ++moved;
            if (a.text().isEmpty())
                continue;
            ++checked;
            const QRectF ra = laid->documentLayout()->blockBoundingRect(a);
            const QRectF rb = fresh->documentLayout()->blockBoundingRect(b);
            ASSERT_EQ(a.layout()->lineCount(), b.layout()->lineCount()) << keepAll << " \"" << a.text().toStdString() << "\"";
            ASSERT_NEAR(ra.top(), rb.top(), 0.5) << keepAll << " \"" << a.text().toStdString() << "\"";
            ASSERT_NEAR(ra.right(), rb.right(), 0.5) << keepAll << " \"" << a.text().toStdString() << "\"";
        }
        for (QTextFrame* f : laid->rootFrame()->childFrames())
            if (f->frameFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                ++moved;
        EXPECT_GT(moved, 2) << "the fixture must make the paginator move tables or headings";
        EXPECT_GT(checked, 150);
        // nothing of the body lies past its right edge: the wide table was scaled
        for (QTextBlock a = laid->begin(); a.isValid(); a = a.next())
            if (!a.text().isEmpty()) {
                EXPECT_LE(laid->documentLayout()->blockBoundingRect(a).right(), p.bodyRect().width() + 0.5) << a.text().toStdString();
            }
    }
}

// A table of fixed columns as wide as the body that its words make wider is scaled into the body
// before the layout, by as much as a layout of it shows is needed and no more; what takes no
// room there (a tab before a number, the size of lowered text) makes no table smaller.
TEST(Paginator, TablesTheirWordsWidenAreScaledByWhatTheyNeed)
{
    QImage dev = device600();
    struct Case {
        const char* name;
        std::function<void(QTextTable*)> fill;
        bool wider;   // wider than the body unscaled
    };
    const auto text = [](QTextTable* t, int r, int c, const QString& s, const QTextCharFormat& f = {}) {
        t->cellAt(r, c).lastCursorPosition().insertText(s, f);
    };
    QTextCharFormat lowered;
    lowered.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    const Case cases[] = {
        {"a long word", [&](QTextTable* t) { text(t, 1, 1, QStringLiteral("Transmissionswärmeverlustberechnung")); }, true},
        {"long words in two columns",
         [&](QTextTable* t) {
             text(t, 1, 1, QStringLiteral("Lüftungswärmeverluste"));
             text(t, 2, 2, QStringLiteral("Primärenergieaufwandszahl"));
         },
         true},
        {"a number after a tab",
         [&](QTextTable* t) {
             for (int r = 0; r < t->rows(); ++r) {
                 QTextBlockFormat bf;
                 bf.setTabPositions({QTextOption::Tab(110, QTextOption::RightTab)});
                 t->cellAt(r, 2).firstCursorPosition().setBlockFormat(bf);
                 text(t, r, 2, QStringLiteral("\t-%1,89").arg(1234567 + r * 17));
             }
         },
         false},
        {"lowered text",
         [&](QTextTable* t) {
             text(t, 1, 1, QStringLiteral("Q"));
             text(t, 1, 1, QStringLiteral("Heizwärmebedarfsanteil"), lowered);
         },
         false},
    };
    for (const Case& k : cases) {
        RichDocument d;
        QTextCursor c(d.body());
        c.insertText(QStringLiteral("Vor der Tabelle\n"));
        const double body = twipsToPx(d.page.bodyWidth());
        QTextTableFormat tf;
        tf.setBorder(0);
        tf.setCellSpacing(0);
        tf.setCellPadding(2);
        tf.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, body * 0.6), QTextLength(QTextLength::FixedLength, body * 0.2),
                                      QTextLength(QTextLength::FixedLength, body * 0.2)});
        QTextTable* t = c.insertTable(4, 3, tf);
        text(t, 0, 0, QStringLiteral("Bauteil"));
        k.fill(t);
        // what a layout of the table as it is shows it needs
        std::unique_ptr<QTextDocument> alone(d.body()->clone());
        alone->setDocumentMargin(0);
        alone->documentLayout()->setPaintDevice(&dev);
        QTextOption wrap = alone->defaultTextOption();
        wrap.setWrapMode(QTextOption::WordWrap);
        alone->setDefaultTextOption(wrap);
        Paginator p(d, &dev);
        alone->setPageSize(p.bodyRect().size());
        double natural = 0;
        for (QTextBlock b = alone->begin(); b.isValid(); b = b.next())
            if (QTextCursor(b).currentTable())
                natural = std::max(natural, alone->documentLayout()->blockBoundingRect(b).right());
        natural += 2 * dev.logicalDpiX() / 96.0;  // the last column's padding
        const double w = p.bodyRect().width();
        ASSERT_EQ(natural > w + 1, k.wider) << k.name << ": the case must be what it says (" << natural << " of " << w << ")";
        const QTextDocument* laid = p.layoutDocument();
        QTextTable* lt = nullptr;
        for (QTextFrame* f : laid->rootFrame()->childFrames())
            lt = lt ? lt : qobject_cast<QTextTable*>(f);
        ASSERT_TRUE(lt) << k.name;
        const double scale = lt->format().columnWidthConstraints().at(0).rawValue() / (body * 0.6);
        const double needed = std::min(1.0, w / natural);
        EXPECT_LE(scale, needed + 1e-9) << k.name;
        EXPECT_GE(scale, needed * 0.985) << k.name << ": smaller than it needs to be";
        for (QTextBlock b = laid->begin(); b.isValid(); b = b.next())
            if (!b.text().isEmpty()) {
                EXPECT_LE(laid->documentLayout()->blockBoundingRect(b).right(), w + 0.5) << k.name << ": " << b.text().toStdString();
            }
    }
}

namespace {

// Lines of text, then a table: a caption row, data rows, empty rows a form left unfilled, more
// data rows and a total row.
QTextTable* formTable(RichDocument& d, int lines, int filled, int empty, int after)
{
    QTextCursor c(d.body());
    for (int i = 0; i < lines; ++i)
        c.insertText(QString("Zeile %1\n").arg(i));
    QTextTable* t = c.insertTable(1 + filled + empty + after + 1, 3);
    t->cellAt(0, 0).firstCursorPosition().insertText("Bauteil");
    for (int r = 1; r <= filled; ++r)
        t->cellAt(r, 0).firstCursorPosition().insertText(QString("Wand %1").arg(r));
    for (int r = 1 + filled + empty; r < t->rows() - 1; ++r)
        t->cellAt(r, 1).firstCursorPosition().insertText(QString("Brücke %1").arg(r));
    t->cellAt(t->rows() - 1, 0).firstCursorPosition().insertText("Summe");
    return t;
}

} // namespace

TEST(Paginator, EmptyFillerRowsNeverPushATableOver)
{
    QImage dev = device600();
    struct Case { int lines, filled, empty, after; bool fits; };
    // fits: the table fits its first page without (some of) its empty rows
    for (const Case& k : {Case{20, 4, 40, 0, true}, Case{25, 4, 30, 3, true}, Case{20, 4, 40, 60, false}, Case{60, 4, 2, 0, false}}) {
        RichDocument d;
        QTextTable* t = formTable(d, k.lines, k.filled, k.empty, k.after);
        Paginator p(d, &dev);
        {
            // the fixture: laid out whole, the table goes over the page
            std::unique_ptr<QTextDocument> whole(d.body()->clone());
            whole->setDocumentMargin(0);
            whole->documentLayout()->setPaintDevice(&dev);
            whole->setPageSize(p.bodyRect().size());
            const QRectF r = whole->documentLayout()->frameBoundingRect(whole->rootFrame()->childFrames().at(0));
            ASSERT_GE(int(r.bottom() / p.bodyRect().height()) - int(r.top() / p.bodyRect().height()), 1) << k.lines;
            ASSERT_EQ(t->rows(), 1 + k.filled + k.empty + k.after + 1);
        }
        const QTextDocument* laid = p.layoutDocument();
        QTextTable* printed = nullptr;
        for (QTextFrame* f : laid->rootFrame()->childFrames())
            printed = qobject_cast<QTextTable*>(f);
        ASSERT_NE(printed, nullptr);
        auto pageOfText = [&](const QString& text) {
            for (QTextBlock b = laid->begin(); b.isValid(); b = b.next())
                if (b.text() == text)
                    return p.pageOfPosition(b.position());
            return -1;
        };
        const int rows = 1 + k.filled + k.empty + k.after + 1;
        if (k.fits) {
            EXPECT_EQ(pageOfText("Summe"), pageOfText("Bauteil")) << k.lines;
            EXPECT_LT(printed->rows(), rows) << k.lines;
            EXPECT_GE(printed->rows(), rows - k.empty) << k.lines;
        } else {
            EXPECT_EQ(printed->rows(), rows) << k.lines;
        }
        // nothing written is left out, and the source keeps every row
        for (int r = 1; r <= k.filled; ++r)
            EXPECT_GE(pageOfText(QString("Wand %1").arg(r)), 0);
        EXPECT_GE(pageOfText("Summe"), 0);
        EXPECT_EQ(d.body()->rootFrame()->childFrames().size(), 1);
        EXPECT_EQ(qobject_cast<QTextTable*>(d.body()->rootFrame()->childFrames().at(0))->rows(), rows);
    }
}

// "\t%.0n" in a narrow right-aligned cell: the tab would push the value past the cell's edge onto
// a second line (a negative one split after its minus). Only there is it dropped.
TEST(RichDocument, LeadingTabsDroppedOnlyWhereTheyPushAValueOutOfItsCell)
{
    RichDocument d;
    QTextCursor c(d.body());
    c.insertText("\tvor der Tabelle");
    QTextTable* t = c.insertTable(1, 5);
    struct Case { Qt::Alignment align; bool tabStop; QString text, after; };
    const Case cases[] = {
        {Qt::AlignRight, false, "\t-16", "-16"},
        {Qt::AlignHCenter, false, "\t\t12", "12"},
        {Qt::AlignLeft, false, "\t7", "\t7"},
        {Qt::AlignRight, true, "\t8", "\t8"},
        {Qt::AlignRight, false, "9\t10", "9\t10"},
    };
    for (int i = 0; i < 5; ++i) {
        QTextCursor cell = t->cellAt(0, i).firstCursorPosition();
        QTextBlockFormat bf;
        bf.setAlignment(cases[i].align);
        if (cases[i].tabStop)
            bf.setTabPositions({QTextOption::Tab(20, QTextOption::RightTab)});
        cell.setBlockFormat(bf);
        cell.insertText(cases[i].text);
    }
    EXPECT_EQ(dropLeadingTabs(d.body()), 2);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(t->cellAt(0, i).firstCursorPosition().block().text(), cases[i].after) << i;
    EXPECT_EQ(d.body()->begin().text(), "\tvor der Tabelle");
    EXPECT_EQ(dropLeadingTabs(d.body()), 0);
}

// In a right-aligned cell of a fixed-width column the tab gets a right tab stop at the cell's
// edge: the written text stays, and the value still ends at the edge on its row.
TEST(RichDocument, LeadingTabsGoToTheEdgeOfFixedRightAlignedCells)
{
    RichDocument d;
    QTextCursor c(d.body());
    QTextTableFormat tf;
    tf.setCellPadding(2);
    tf.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 60), QTextLength(QTextLength::FixedLength, 40),
                                  QTextLength(QTextLength::FixedLength, 40)});
    QTextTable* t = c.insertTable(2, 3, tf);
    t->mergeCells(1, 1, 1, 2);
    struct Case { int row, col; Qt::Alignment align; QString text; double tab; };  // tab -1: none
    const Case cases[] = {{0, 0, Qt::AlignLeft, "\t1", -1}, {0, 1, Qt::AlignRight, "\t-16", 40 - 4 - 1},
                          {0, 2, Qt::AlignRight, "17", -1}, {1, 1, Qt::AlignRight, "\t2388", 80 - 4 - 1}};
    for (const Case& k : cases) {
        QTextCursor cell = t->cellAt(k.row, k.col).firstCursorPosition();
        QTextBlockFormat bf;
        bf.setAlignment(k.align);
        cell.setBlockFormat(bf);
        cell.insertText(k.text);
    }
    EXPECT_EQ(rightTabsForLeadingTabs(d.body()), 2);
    for (const Case& k : cases) {
        const QTextBlock b = t->cellAt(k.row, k.col).firstCursorPosition().block();
        EXPECT_EQ(b.text(), k.text);
        const auto tabs = b.blockFormat().tabPositions();
        if (k.tab < 0) {
            EXPECT_TRUE(tabs.isEmpty()) << k.row << "," << k.col;
        } else {
            ASSERT_EQ(tabs.size(), 1) << k.row << "," << k.col;
            EXPECT_EQ(tabs[0].type, QTextOption::RightTab);
            EXPECT_NEAR(tabs[0].position, k.tab, 0.01) << k.row << "," << k.col;
        }
    }
    // laid out, the tab keeps the value on its row
    QImage dev = device600();
    Paginator p(d, &dev);
    auto* lt = qobject_cast<QTextTable*>(p.layoutDocument()->rootFrame()->childFrames().at(0));
    for (const auto& [row, col] : {std::pair{0, 1}, std::pair{1, 1}}) {
        const QTextBlock b = lt->cellAt(row, col).firstCursorPosition().block();
        EXPECT_TRUE(b.text().startsWith('\t'));
        EXPECT_EQ(b.layout()->lineCount(), 1) << row << "," << col;
    }
}

namespace {

// Lines of text, a bold heading (or none), then a monthly table: a caption row repeated on each
// page and the twelve months (or the last few of them).
void monthTable(RichDocument& d, int lines, bool heading, int captionRows, int count = 12)
{
    QTextCursor c(d.body());
    for (int i = 0; i < lines; ++i)
        c.insertText(QString("Zeile %1\n").arg(i));
    if (heading) {
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        c.insertText("Monatswerte", bold);
        c.insertText("\n", QTextCharFormat());
    }
    QTextTableFormat tf;
    tf.setHeaderRowCount(captionRows);
    QTextTable* t = c.insertTable(captionRows + count, 2, tf);
    if (captionRows > 0)
        t->cellAt(0, 0).firstCursorPosition().insertText("Monat");
    const QStringList months = {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August",
                                "September", "Oktober", "November", "Dezember"};
    for (int r = 0; r < count; ++r) {
        t->cellAt(captionRows + r, 0).firstCursorPosition().insertText(months[12 - count + r]);
        t->cellAt(captionRows + r, 1).firstCursorPosition().insertText(QString("%1,5").arg(-16 + r * 3));
    }
}

// The size of the page body the paginator lays out in on that device.
QSizeF pageBody(QImage& dev)
{
    RichDocument empty;
    return Paginator(empty, &dev).bodyRect().size();
}

// The document laid out plainly on pages of the body's size (no keeping rules): the fixture's
// probe of where Qt alone would break.
std::unique_ptr<QTextDocument> plainLayout(RichDocument& d, QImage& dev, const QSizeF& body)
{
    std::unique_ptr<QTextDocument> whole(d.body()->clone());
    whole->setDocumentMargin(0);
    whole->documentLayout()->setPaintDevice(&dev);
    QTextOption wrap = whole->defaultTextOption();
    wrap.setWrapMode(QTextOption::WordWrap);
    whole->setDefaultTextOption(wrap);
    whole->setPageSize(body);
    return whole;
}

// The page of the first paragraph reading text in the paginator's layout, -1 if none.
int pageOfParagraph(const Paginator& p, const QString& text)
{
    const QTextDocument* laid = p.layoutDocument();
    for (QTextBlock b = laid->begin(); b.isValid(); b = b.next())
        if (b.text() == text)
            return p.pageOfPosition(b.position());
    return -1;
}

} // namespace

// A table that would break after its first data row leaves no month alone at the foot of a page:
// the table, with its heading, goes on to the next page. Two months at the foot stay there.
TEST(Paginator, NoLoneTableRowAtThePageFoot)
{
    QImage dev = device600();
    const QSizeF body = pageBody(dev);
    struct Case { bool heading; int captionRows; int rowsAtFoot; };
    for (const Case& k : {Case{false, 1, 1}, Case{true, 1, 1}, Case{false, 0, 1}, Case{false, 1, 2}, Case{true, 1, 2}}) {
        // the fixture: as many lines before the table as leave that many months on the first page
        int lines = -1;
        for (int n = 40; n < 120 && lines < 0; ++n) {
            RichDocument probe;
            monthTable(probe, n, k.heading, k.captionRows);
            const std::unique_ptr<QTextDocument> whole = plainLayout(probe, dev, body);
            const double h = whole->pageSize().height();
            int atFoot = 0;
            for (QTextBlock b = whole->begin(); b.isValid(); b = b.next())
                if ((b.text() == "Januar" || b.text() == "Februar" || b.text() == "März")
                    && int(whole->documentLayout()->blockBoundingRect(b).top() / h) == 0)
                    ++atFoot;
            if (atFoot == k.rowsAtFoot)
                lines = n;
        }
        ASSERT_GT(lines, 0) << k.heading << k.captionRows << k.rowsAtFoot;
        RichDocument d;
        monthTable(d, lines, k.heading, k.captionRows);
        Paginator p(d, &dev);
        const auto pageOfText = [&](const QString& text) { return pageOfParagraph(p, text); };
        const std::string what = std::to_string(k.heading) + "/" + std::to_string(k.captionRows) + "/" + std::to_string(k.rowsAtFoot);
        if (k.rowsAtFoot == 1) {
            EXPECT_EQ(pageOfText("Januar"), 1) << what;
            EXPECT_EQ(pageOfText("Februar"), 1) << what;
            if (k.captionRows > 0) {
                EXPECT_EQ(pageOfText("Monat"), 1) << what;
            }
            if (k.heading) {
                EXPECT_EQ(pageOfText("Monatswerte"), 1) << what;
            }
        } else {
            EXPECT_EQ(pageOfText("Januar"), 0) << what;
            EXPECT_EQ(pageOfText("Februar"), 0) << what;
            EXPECT_EQ(pageOfText("März"), 1) << what;
        }
        EXPECT_EQ(pageOfText(QString("Zeile %1").arg(lines - 1)), 0) << what;
        EXPECT_EQ(pageOfText("Dezember"), 1) << what;
    }
}

// A table breaking before its last row would leave that row alone at the top of the next page:
// the row before it goes on with it; two rows at the top stay as they are; a table of three
// months goes on whole.
TEST(Paginator, NoLoneTableRowAtThePageTop)
{
    QImage dev = device600();
    const QSizeF body = pageBody(dev);
    struct Case { int captionRows; int rowsOnTop; int months; };
    for (const Case& k : {Case{1, 1, 12}, Case{0, 1, 12}, Case{1, 2, 12}, Case{1, 1, 3}}) {
        // the fixture: as many lines before the table as put that many months on the second page
        int lines = -1;
        for (int n = 20; n < 160 && lines < 0; ++n) {
            RichDocument probe;
            monthTable(probe, n, false, k.captionRows, k.months);
            const std::unique_ptr<QTextDocument> whole = plainLayout(probe, dev, body);
            const double h = whole->pageSize().height();
            int onTop = 0;
            bool januar = false;
            for (QTextBlock b = whole->begin(); b.isValid(); b = b.next()) {
                const int page = int(whole->documentLayout()->blockBoundingRect(b).top() / h);
                januar |= b.text() == (k.months == 12 ? "Januar" : "Oktober") && page == 0;
                if ((b.text() == "Oktober" || b.text() == "November" || b.text() == "Dezember") && page == 1)
                    ++onTop;
            }
            if (januar && onTop == k.rowsOnTop)
                lines = n;
        }
        ASSERT_GT(lines, 0) << k.captionRows << k.rowsOnTop;
        RichDocument d;
        monthTable(d, lines, false, k.captionRows, k.months);
        Paginator p(d, &dev);
        const auto pageOfText = [&](const QString& text) { return pageOfParagraph(p, text); };
        const std::string what = std::to_string(k.captionRows) + "/" + std::to_string(k.rowsOnTop) + "/" + std::to_string(k.months);
        EXPECT_EQ(pageOfText(QString("Zeile %1").arg(lines - 1)), 0) << what;
        EXPECT_EQ(pageOfText("Oktober"), k.months == 12 ? 0 : 1) << what;
        EXPECT_EQ(pageOfText("November"), 1) << what;
        EXPECT_EQ(pageOfText("Dezember"), 1) << what;
        EXPECT_EQ(p.pageCount(), 2) << what;
    }
}

// An empty body whose one paragraph is a list item (a list begun and nothing typed) prints one
// empty page: Qt's copy of such a document crashed the print.
TEST(Paginator, EmptyListItemPrintsAnEmptyPage)
{
    RichDocument d;
    QTextCursor(d.body()).createList(QTextListFormat::ListDisc);
    ASSERT_TRUE(d.body()->isEmpty());
    QImage dev = device600();
    Paginator p(d, &dev);
    EXPECT_EQ(p.pageCount(), 1);
    EXPECT_FALSE(renderPage(d, 0, 200).isNull());
}

// A table of two rows taller than the page body goes on over the pages: the check for a lone row
// at the page top looks only at rows the table has (it asked for the row before the first and
// crashed).
TEST(Paginator, TwoRowTableTallerThanThePage)
{
    RichDocument d;
    load("{\\rtf1\\paperh1001 \\trowd\\cellx2000\\intbl Eins\\cell\\row\\trowd\\cellx2000\\intbl Zwei\\cell\\row}", d);
    QImage dev = device600();
    Paginator p(d, &dev);
    EXPECT_GE(p.pageCount(), 2);
    EXPECT_FALSE(renderPage(d, 0, 200).isNull());
}

// A paper shorter or narrower than its margins leaves no room for the body: the margins shrink
// until the body has half the paper, and the pages are laid out and painted (a body of one twip
// kept the layout of a table cell going for minutes). The page as stored is kept.
TEST(Paginator, PaperSmallerThanItsMarginsGetsHalfOfItAsBody)
{
    QFile shortCell(QStringLiteral(WB_TEST_DATA_DIR "/../corpus/fuzz_paginator/short-page-in-cell.rtf"));
    ASSERT_TRUE(shortCell.open(QIODevice::ReadOnly));
    const QByteArray cell = shortCell.readAll();
    const struct {
        QByteArray rtf;
        int bodyWidth, bodyHeight;  // twips
    } cases[] = {
        {cell, 11906 - 1418 - 1134, 1001 - 500},
        {"{\\rtf1\\paperw1200\\paperh1200\\margl900\\margr900\\margt100\\margb100 Text\\par}", 600, 1000},
        {"{\\rtf1\\paperh2000\\margt1000\\margb1000 Text\\par}", 11906 - 1440, 1000},
        {"{\\rtf1\\paperh2000\\margt300\\margb700 Text\\par}", 11906 - 1440, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf.left(80).toStdString());
        RichDocument d;
        load(c.rtf, d);
        const PageSetup stored = d.page;
        EXPECT_EQ(d.page.bodyWidth(), c.bodyWidth);
        EXPECT_EQ(d.page.bodyHeight(), c.bodyHeight);
        QImage dev(1, 1, QImage::Format_RGB32);
        dev.setDotsPerMeterX(int(1440 / 0.0254));  // one pixel per twip
        dev.setDotsPerMeterY(int(1440 / 0.0254));
        const Paginator p(d, &dev);
        EXPECT_NEAR(p.bodyRect().width(), c.bodyWidth, 1);
        EXPECT_NEAR(p.bodyRect().height(), c.bodyHeight, 1);
        EXPECT_LE(p.bodyRect().bottom(), p.paperSize().height() + 1);
        // every page holds text: no more pages than lines
        int lines = 0;
        for (QTextBlock b = p.layoutDocument()->begin(); b.isValid(); b = b.next())
            lines += b.layout() ? b.layout()->lineCount() : 0;
        EXPECT_LE(p.pageCount(), lines);
        QImage page(p.paperSize().toSize(), QImage::Format_RGB32);
        QPainter painter(&page);
        for (int i = 0; i < p.pageCount(); ++i)
            p.paintPage(painter, i);
        EXPECT_EQ(d.page.marginTop, stored.marginTop);
        EXPECT_EQ(d.page.paperHeight, stored.paperHeight);
    }
}

// A contents bookmark written before its block (on a blank paragraph) moves onto the heading that
// follows, past the heading's page break, so readers that resolve page references themselves
// name the heading's page; the references' shown results are the pages of the PDF's layout.
TEST(PdfExport, BookmarksOnTheirHeadingsAndPageReferencesHoldTheirPages)
{
    RichDocument d;
    QTextCursor c(d.body());
    const auto ref = [&](const QString& bookmark) {
        QTextCharFormat f;
        f.setProperty(prop::Field, int(FieldKind::PageRef));
        f.setProperty(prop::FieldArg, bookmark);
        c.insertText("Eintrag " + bookmark + "\t", QTextCharFormat());
        c.insertText("1", f);
        c.insertBlock();
    };
    ref("_Toc0");
    ref("_Toc1");
    ref("_Toc2");
    const auto heading = [&](const QString& bookmark, const QString& text, bool newPage, const QString& before = {}) {
        QTextCharFormat mark;
        mark.setProperty(prop::Bookmark, bookmark);
        c.insertText(before, QTextCharFormat());
        c.insertText(" ", mark);
        QTextBlockFormat bf;
        if (newPage)
            bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        c.insertBlock(bf, QTextCharFormat());
        c.insertText(text);
        c.insertBlock(QTextBlockFormat());
        c.insertText("Text zu " + text);
        c.insertBlock();
    };
    heading("_Toc0", "Erste", false);
    // after the end of a paragraph's text (a picture's, say)
    heading("_Toc1", "Zweite", true, QString(QChar::LineSeparator) + "Ende");
    // a bookmark on its own text stays where it is
    QTextCharFormat mark;
    mark.setProperty(prop::Bookmark, "_Toc2");
    QTextBlockFormat bf;
    bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    c.setBlockFormat(bf);
    c.insertText("Dritte", mark);
    EXPECT_EQ(bookmarksOntoText(d.body()), 2);
    EXPECT_EQ(bookmarksOntoText(d.body()), 0);
    const QByteArray rtf = RtfWriter::write(d);
    for (const char* marked : {"{\\*\\bkmkstart _Toc0}{\\f0\\fs", "{\\*\\bkmkstart _Toc1}{\\f0\\fs", "{\\*\\bkmkstart _Toc2}{\\f0\\fs"})
        EXPECT_TRUE(rtf.contains(marked)) << marked;
    for (const char* text : {"Erste}", "Zweite}", "Dritte}"}) {
        const qsizetype at = rtf.indexOf(text), bookmark = rtf.lastIndexOf("bkmkstart", at), par = rtf.lastIndexOf("\\par", at);
        EXPECT_GT(bookmark, par) << text << ": the bookmark is in the heading's paragraph";
    }
    EXPECT_EQ(cachePageReferences(d), 2);
    EXPECT_EQ(cachePageReferences(d), 0);
    QStringList shown;
    for (QTextBlock b = d.body()->begin(); b.isValid(); b = b.next())
        if (b.text().startsWith("Eintrag "))
            shown << b.text().simplified();
    EXPECT_EQ(shown.join(", ").toStdString(), "Eintrag _Toc0 1, Eintrag _Toc1 2, Eintrag _Toc2 3");
    EXPECT_TRUE(RtfWriter::write(d).contains("PAGEREF _Toc1 \\\\h}{\\fldrslt{\\f0\\fs20 2}}"));
    // the PDF right after takes the layout made for the references; it prints as a fresh one
    if (!havePoppler())
        return;
    wbtest::TempDir dir;
    RichDocument copy;
    copy.assign(d);
    QString error;
    ASSERT_TRUE(cachePageReferences(d) == 0 && exportPdf(d, dir.file("kept.pdf"), {}, {}, &error)) << error.toStdString();
    ASSERT_TRUE(exportPdf(copy, dir.file("fresh.pdf"), {}, {}, &error)) << error.toStdString();
    const QStringList kept = pdfPages(dir.file("kept.pdf"));
    EXPECT_EQ(kept.size(), 3);
    EXPECT_EQ(kept, pdfPages(dir.file("fresh.pdf")));
    EXPECT_TRUE(kept.value(0).contains("Eintrag _Toc1") && kept.value(0).contains("2"));
}

namespace {

// Lines of text, then a table of two boxes: a shaded row of bold text ("Oben", "Kasten") above
// rows of three lines per cell.
void boxTable(RichDocument& d, int lines)
{
    QTextCursor c(d.body());
    for (int i = 0; i < lines; ++i)
        c.insertText(QString("Zeile %1\n").arg(i));
    QTextTable* t = c.insertTable(8, 2);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (int r = 0; r < 8; ++r) {
        const bool title = r == 0 || r == 3;
        for (int col = 0; col < 2; ++col) {
            QTextTableCell cell = t->cellAt(r, col);
            if (title) {
                QTextTableCellFormat cf = cell.format().toTableCellFormat();
                cf.setBackground(QColor(224, 224, 224));
                cell.setFormat(cf);
            } else {
                cell.firstCursorPosition().insertText(QString("Reihe %1\nzweite %1\ndritte %1").arg(r));
            }
        }
        if (title)
            t->cellAt(r, 0).firstCursorPosition().insertText(r == 0 ? "Oben" : "Kasten", bold);
    }
}

// A run of lines (one paragraph each, or after ten of them one paragraph of lines), an empty
// paragraph and a heading with its text.
void lineRun(RichDocument& d, int lines, bool oneParagraph = false)
{
    QTextCursor c(d.body());
    // one paragraph: the lines after the tenth, which is followed by an empty paragraph
    for (int i = 0; i < lines; ++i)
        c.insertText(QString("Zeile %1").arg(i)
                     + (oneParagraph && i > 10 && i + 1 < lines ? QString(QChar::LineSeparator) : oneParagraph && i == 10 ? QString("\n\n") : QString("\n")));
    c.insertText("\n");
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.insertText("Nächster Abschnitt", bold);
    c.insertText("\nText", QTextCharFormat());
}

// The page of the position in a plain layout (line middle), as the paginator counts pages.
int plainPage(const QTextDocument* whole, int position)
{
    const QTextBlock b = whole->findBlock(position);
    const QTextLine line = b.layout()->lineForTextPosition(position - b.position());
    const double y = whole->documentLayout()->blockBoundingRect(b).top() + line.y() + line.height() / 2;
    return int(y / whole->pageSize().height());
}

int positionOf(const QTextDocument* d, const QString& text)
{
    return int(d->find(text, 0, QTextDocument::FindWholeWords).selectionStart());
}

} // namespace

// A table row that fits on a page is not split over two; a box title (a shaded row of bold text)
// does not end a page; the last line of a paragraph or of a run of lines does not stand alone at
// the top of a page. Each case is set up where Qt alone would do so.
TEST(Paginator, RowsWholeBoxTitlesWithTheirRowsAndNoLoneLastLine)
{
    QImage dev = device600();
    const QSizeF body = pageBody(dev);
    struct Case {
        const char* what;
        std::function<void(RichDocument&, int)> build;
        const char* first;   // plain layout: on the first page ...
        const char* second;  // ... and this on the second; the paginator puts both on the second
    };
    const Case cases[] = {
        {"row split", boxTable, "Reihe 5", "dritte 5"},
        {"box title at the foot", boxTable, "Kasten", "Reihe 4"},
        {"lone last line of a run", [](RichDocument& d, int n) { lineRun(d, n); }, "Zeile %1", "Zeile %2"},
        {"lone last line of a paragraph", [](RichDocument& d, int n) { lineRun(d, n, true); }, "Zeile %1", "Zeile %2"},
    };
    for (const Case& k : cases) {
        const auto texts = [&](int n) {
            const auto fill = [&](const char* t) {
                return QString(t).replace("%1", QString::number(n - 2)).replace("%2", QString::number(n - 1));
            };
            return std::make_pair(fill(k.first), fill(k.second));
        };
        int lines = -1;
        for (int n = 20; n < 160 && lines < 0; ++n) {
            RichDocument probe;
            k.build(probe, n);
            const std::unique_ptr<QTextDocument> whole = plainLayout(probe, dev, body);
            const auto [a, b] = texts(n);
            if (plainPage(whole.get(), positionOf(whole.get(), a)) == 0 && plainPage(whole.get(), positionOf(whole.get(), b)) == 1)
                lines = n;
        }
        ASSERT_GT(lines, 0) << k.what;
        RichDocument d;
        k.build(d, lines);
        const Paginator p(d, &dev);
        const auto [a, b] = texts(lines);
        EXPECT_EQ(p.pageOfPosition(positionOf(p.layoutDocument(), a)), 1) << k.what;
        EXPECT_EQ(p.pageOfPosition(positionOf(p.layoutDocument(), b)), 1) << k.what;
        // what came before stays on the first page
        EXPECT_EQ(p.pageOfPosition(positionOf(p.layoutDocument(), "Zeile 0")), 0) << k.what;
    }
}
