// Text, picture, fragment and table primitives of the document back-end, in both flavours.
#include "report/engine/ReportDocument.h"

#include "shell/base/Exceptions.h"
#include "shell/richtext/Paginator.h"
#include "shell/richtext/PdfExport.h"
#include "shell/richtext/RtfReader.h"
#include "shell/richtext/RtfWriter.h"
#include "support/TempDir.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <gtest/gtest.h>

using namespace wb::report;
using wb::shell::richtext::RichDocument;
using wb::shell::richtext::RtfReader;
using wb::shell::richtext::RtfWriter;

namespace {

// One run of text with the attributes the tests look at.
struct Run {
    QString text;
    bool bold = false;
    int vert = 0; // 1 super, -1 sub
    double size = 0;
};

std::vector<Run> runs(QTextDocument* d)
{
    std::vector<Run> out;
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
        if (b != d->begin())
            out.push_back({QStringLiteral("¶")});
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const int vert = f.verticalAlignment() == QTextCharFormat::AlignSuperScript ? 1
                             : f.verticalAlignment() == QTextCharFormat::AlignSubScript ? -1 : 0;
            Run r{it.fragment().text(), f.fontWeight() >= QFont::Bold, vert, f.fontPointSize()};
            if (!out.empty() && out.back().text != QStringLiteral("¶") && out.back().bold == r.bold &&
                out.back().vert == r.vert && out.back().size == r.size)
                out.back().text += r.text;
            else
                out.push_back(r);
        }
    }
    return out;
}

QString describe(const std::vector<Run>& rs)
{
    QString s;
    for (const Run& r : rs) {
        if (r.text == QStringLiteral("¶")) {
            s += u'¶';
            continue;
        }
        s += u'[';
        if (r.bold) s += u'B';
        if (r.vert > 0) s += u'^';
        if (r.vert < 0) s += u'_';
        s += r.text + u']';
    }
    return s;
}

struct Doc {
    RichDocument rich;
    ReportDocument w;
    explicit Doc(Flavour f = Flavour::RichText, ReportSettings s = {}) : w(&rich, f, s) {}
    QString text() const { return rich.body()->toPlainText(); }
    QByteArray rtf() const { return RtfWriter::write(rich); }
};

void writePng(const QString& path, int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(path, "PNG"));
}

const QByteArray kSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'><rect width='200' height='100' fill='red'/></svg>";

} // namespace

TEST(Units, CentimetresToTwipsAndColours)
{
    EXPECT_EQ(CmToTwips(2.54), 1440);
    EXPECT_EQ(CmToTwips(17), 9638);
    EXPECT_EQ(CmToWidthTwips(14), 7937);
    EXPECT_THROW(CmToTwips(4.0e6), wb::EInternException);
    EXPECT_EQ(WinColour(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(WinColour(0xFF0000), QColor(0, 0, 255));
}

TEST(WriteMarkedText, MarkupActsOnOneCharacter)
{
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"#FWärmeschutz\r", "[BWärmeschutz]¶"},
        {"U|Dmax", "[U][_m][ax]"},
        {"x|Uy", "[x][^y]"},
        {"|Sl", "[λ]"},
        {"|D|Sr", "[_ρ]"},
        {"Ende|", "[Ende|]"},
        {"a|Xb", "[ab]"},
        {"#Xtext", "[text]"},
        {"#F", ""},
        {"#", "[#]"},
        {"#X#Fzwei", "[Bzwei]"},
        {"", ""},
    };
    for (const Case& c : cases) {
        Doc d;
        d.w.WriteMarkedText(QString::fromUtf8(c.in));
        EXPECT_EQ(describe(runs(d.rich.body())), QString::fromUtf8(c.out)) << c.in;
    }
}

TEST(WriteMarkedText, LongTextKeepsEveryCharacterAndBoldEnds)
{
    Doc d;
    const QString body(30000, u'x');
    d.w.WriteMarkedText("#F" + body);
    d.w.WriteMarkedText("n");
    const auto rs = runs(d.rich.body());
    ASSERT_EQ(rs.size(), 2u);
    EXPECT_EQ(rs[0].text.size(), 30000);
    EXPECT_TRUE(rs[0].bold);
    EXPECT_FALSE(rs[1].bold);
}

namespace {

// Every block with its format's properties, every fragment with its text and format's.
QString structure(QTextDocument* d)
{
    const auto props = [](const QTextFormat& f) {
        QString s;
        const QMap<int, QVariant> m = f.properties();
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            s += QStringLiteral(" %1=%2:%3").arg(it.key()).arg(QString::fromLatin1(it.value().typeName()), it.value().toString());
        return s;
    };
    QString out;
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
        out += QStringLiteral("\nblock") + props(b.blockFormat()) + QStringLiteral(" /") + props(b.charFormat());
        for (auto it = b.begin(); !it.atEnd(); ++it)
            out += QStringLiteral("\n  [") + it.fragment().text() + u']' + props(it.fragment().charFormat());
    }
    return out;
}

} // namespace

// Several paragraphs in one write come out as the same blocks and fragments as written one
// paragraph per write: block formats (page breaks, a paragraph's alignment carried on), line
// breaks, markup across lines, and text of the same format written next joining the last line.
TEST(WriteMarkedText, ParagraphsInOneWriteAsWrittenOneByOne)
{
    const char* const cases[] = {
        "eins\rzwei\rdrei\r",
        "a\r\r\rb",
        "a\r\nb\r\nc\r\n",
        "Zeile\nweiter\rzwei\r",
        "q|Dh =\t1,0\rQ|DH|D,|DE =\t2\r|Sl|U2 x\rletzte",
        "vor\rnach\f\rneu\rund\r",
        "a\r\fb\rc\r\fd\r",
        "x|D\ry\r|U\rz",
    };
    const auto write = [](ReportDocument& w, const QString& text, bool oneByOne) {
        w.SetParagraphAlignment(2);
        w.WriteMarkedText(QStringLiteral("Kopf "));
        if (!oneByOne) {
            w.WriteMarkedText(text);
        } else {
            qsizetype from = 0;
            for (qsizetype i = 0; i < text.size(); ++i)
                if (text.at(i) == u'\r') {
                    if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                        ++i;
                    w.WriteMarkedText(text.mid(from, i + 1 - from));
                    from = i + 1;
                }
            w.WriteMarkedText(text.mid(from));
        }
        w.WriteMarkedText(QStringLiteral(" Schluss"));
        w.NewParagraph();
    };
    for (const char* c : cases) {
        const QString text = QString::fromUtf8(c);
        Doc one, each;
        write(one.w, text, false);
        write(each.w, text, true);
        EXPECT_EQ(structure(one.rich.body()), structure(each.rich.body())) << c;
        // each paragraph after the first states its page-break policy
        for (QTextBlock b = one.rich.body()->begin().next(); b.isValid(); b = b.next())
            EXPECT_TRUE(b.blockFormat().hasProperty(QTextFormat::PageBreakPolicy)) << c << " block " << b.blockNumber();
        EXPECT_EQ(one.rtf(), each.rtf()) << c;
    }
}

// Fixed-point numbers ("%f", "%n") are the exactly rounded digits of Qt's own conversion with a
// decimal comma, "." groups for "%n" with thousands on, no sign on a value that rounds to zero:
// halves of every kind, the ends of the digit conversion (1e15 and above, the smallest), many values.
TEST(WriteFmt, FixedPointAsQtConvertsIt)
{
    const auto reference = [](double v, int prec, bool thousands) {
        QString s = QString::number(v, 'f', prec);
        const bool neg = s.startsWith(u'-');
        if (neg)
            s.remove(0, 1);
        const qsizetype dot = s.indexOf(u'.');
        QString in = dot < 0 ? s : s.left(dot), out;
        for (qsizetype i = 0; i < in.size(); ++i) {
            if (thousands && i > 0 && (in.size() - i) % 3 == 0)
                out += u'.';
            out += in.at(i);
        }
        if (dot >= 0)
            out += u',' + s.mid(dot + 1);
        const bool zero = std::none_of(out.begin(), out.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
        return (neg && !zero ? QStringLiteral("-") : QString()) + out;
    };
    std::vector<double> values = {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.125, 0.375, 1.005, 2.675, -0.0004, 999.9995, 1234567.891,
                                  999999999999999.5, 1e15, -1e15, 1.5e17, 1e300, -1e-300, 5e-324};
    std::uint64_t x = 88172645463325252ULL;
    for (int i = 0; i < 1500; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        const double mantissa = double(x % 10000000) / 1000.0;
        values.push_back((x & 1 ? -1 : 1) * mantissa * std::pow(10.0, int(x >> 40) % 14 - 4));
    }
    for (const double v : values)
        for (int prec = 0; prec <= 6; ++prec) {
            const QString f = QStringLiteral("%.%1f").arg(prec), n = QStringLiteral("%.%1n").arg(prec);
            ASSERT_EQ(FormatText(f, {v}, true), reference(v, prec, false)) << v << " " << prec;
            ASSERT_EQ(FormatText(n, {v}, true), reference(v, prec, true)) << v << " " << prec;
            ASSERT_EQ(FormatText(n, {v}, false), reference(v, prec, false)) << v << " " << prec;
        }
}

TEST(WriteFmt, ProgramNumberFormat)
{
    struct Case { const char* fmt; QVariantList args; bool thousands; const char* out; };
    const Case cases[] = {
        {"%d Stück", {42}, false, "42 Stück"},
        {"%5d|%-4d|", {7, 8}, false, "    7|8   |"},
        {"%.3d", {7}, false, "007"},
        {"%s = %s", {QStringLiteral("U"), QStringLiteral("ä")}, false, "U = ä"},
        {"100 %%", {}, false, "100 %"},
        {"%n", {1234567.891}, false, "1234567,89"},
        {"%n", {1234567.891}, true, "1.234.567,89"},
        {"%.0n", {-1234.5}, true, "-1.235"},
        {"%.3f", {1234.5}, true, "1234,500"},
        {"%8.1f", {3.14159}, false, "     3,1"},
        {"%f", {-0.001}, false, "0,00"},
        {"%e", {1234.5}, false, "1,23450000000000E+003"},
        {"%.3e", {0.000123}, false, "1,23E-004"},
        {"%g", {0.5}, false, "0,5"},
        {"%g", {1e20}, false, "1E20"},
        {"%g", {100.0}, false, "100"},
        {"%.2n", {12}, true, "12,00"},
        // a value that cannot be determined: "--" whatever the directive, width kept
        {"%.1n kW", {std::numeric_limits<double>::quiet_NaN()}, true, "-- kW"},
        {"%d", {std::numeric_limits<double>::quiet_NaN()}, false, "--"},
        {"%5.2f|", {std::numeric_limits<float>::quiet_NaN()}, false, "   --|"},
        {"%.0n", {std::numeric_limits<double>::infinity()}, false, "INF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatText(QString::fromUtf8(c.fmt), c.args, c.thousands), QString::fromUtf8(c.out)) << c.fmt;
    EXPECT_THROW(FormatText("%d", {}, false), wb::EInternException);
    EXPECT_THROW(FormatText("%d", {1.5}, false), wb::EInternException);
    EXPECT_THROW(FormatText("%s", {3}, false), wb::EInternException);
    EXPECT_THROW(FormatText("%f", {QStringLiteral("x")}, false), wb::EInternException);
    EXPECT_THROW(FormatText("%q", {1}, false), wb::EInternException);
    EXPECT_THROW(FormatText("abc %", {1}, false), wb::EInternException);
}

TEST(WriteFmt, WritesThroughTheMarkup)
{
    Doc d;
    d.w.WriteFmt("#F%s: %.2n m|U2", {QStringLiteral("Fläche"), 12.5});
    EXPECT_EQ(describe(runs(d.rich.body())), QString::fromUtf8("[BFläche: 12,50 m][B^2]"));
}

TEST(WriteFmtStyled, SizeAndStyleThenNinePointPlain)
{
    Doc d;
    d.w.WriteFmtStyled(11, ReportDocument::stBold, "Titel|D", {});
    d.w.WritePlain("weiter");
    const auto rs = runs(d.rich.body());
    ASSERT_EQ(rs.size(), 2u);
    EXPECT_EQ(rs[0].text, "Titel|D");  // no markup
    EXPECT_TRUE(rs[0].bold);
    EXPECT_EQ(rs[0].size, 11);
    EXPECT_FALSE(rs[1].bold);
    EXPECT_EQ(rs[1].size, 9);
}

TEST(WriteHeading, VariantLineByVariantAndSetting)
{
    for (const Flavour f : {Flavour::RichText, Flavour::Office}) {
        ReportSettings s;
        s.NoStammdaten = true;
        {
            Doc d(f, s);
            d.w.variantReportName = [](int v) { return QStringLiteral("Var %1").arg(v); };
            d.w.WriteHeading("Wärmeschutz", 0);
            EXPECT_FALSE(d.text().contains("Variante")) << int(f);
            EXPECT_TRUE(d.text().startsWith(QString::fromUtf8("Wärmeschutz"))) << int(f);
        }
        {
            Doc d(f, s);
            d.w.variantReportName = [](int v) { return QStringLiteral("Var %1").arg(v); };
            d.w.WriteHeading("Wärmeschutz", 3);
            EXPECT_TRUE(d.text().contains("Variante: Var 3")) << int(f);
        }
        {
            s.NoStammdaten = false;
            Doc d(f, s);
            d.w.variantReportName = [](int) { return QStringLiteral("Stammdaten"); };
            d.w.WriteHeading("Titel", 0);
            EXPECT_TRUE(d.text().contains("Variante: Stammdaten")) << int(f);
            const int blocks = d.rich.body()->blockCount();
            // rich text: title, empty, variant line, closing paragraph; office: no closing paragraph
            EXPECT_EQ(blocks, f == Flavour::RichText ? 5 : 4) << int(f);
        }
    }
}

TEST(WriteHeading, OfficeUsesHeadingStylesThenStandard)
{
    ReportSettings s;
    s.NoStammdaten = false;
    Doc d(Flavour::Office, s);
    d.w.variantReportName = [](int) { return QStringLiteral("Neubau"); };
    d.w.WriteHeading("Titel", 1);
    d.w.WritePlain("Text");
    auto styleOf = [&](const QTextBlock& b) {
        const int idx = b.blockFormat().property(wb::shell::richtext::prop::StyleIndex).toInt();
        for (const auto& st : d.rich.styles)
            if (st.index == idx)
                return st.name;
        return QString();
    };
    QTextBlock b = d.rich.body()->begin();
    EXPECT_EQ(styleOf(b), QString::fromUtf8("Überschrift 1"));
    b = b.next().next();
    EXPECT_EQ(b.text(), "Variante: Neubau");
    EXPECT_EQ(styleOf(b), QString::fromUtf8("Überschrift 2"));
    EXPECT_EQ(d.rich.body()->lastBlock().text(), "Text");
    EXPECT_EQ(styleOf(d.rich.body()->lastBlock()), "Standard");
    // the styles survive the RTF
    RichDocument back;
    ASSERT_TRUE(RtfReader().read(d.rtf(), back));
    EXPECT_TRUE(d.rtf().contains("\\s"));
}

TEST(OptimizePageBreak, BreaksOnlyWhenTooLittleIsLeft)
{
    Doc d;
    d.w.WritePlain("Erste Zeile\r");
    const int top = d.w.SpaceLeftOnPage();
    // an A4 page with 1008 twips top and bottom margins less 720
    EXPECT_NEAR(top, 16838 - 2016 - 720 - 220, 200);
    d.w.OptimizePageBreak(2268);
    EXPECT_EQ(d.rich.body()->blockCount(), 2);
    for (int i = 0; i < 60; ++i)
        d.w.WritePlain(QStringLiteral("Zeile %1\r").arg(i));
    const int left = d.w.SpaceLeftOnPage();
    ASSERT_LT(left, top);
    d.w.OptimizePageBreak(left + 1);
    EXPECT_TRUE(d.rich.body()->lastBlock().blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    // a fresh page top has the full space
    EXPECT_EQ(d.w.SpaceLeftOnPage(), 16838 - 2016 - 720);
    // switched off, and in the office flavour, nothing happens
    ReportSettings off;
    off.OptimizePageBreak = false;
    Doc o(Flavour::RichText, off);
    o.w.OptimizePageBreak(100000);
    Doc f(Flavour::Office);
    f.w.OptimizePageBreak(100000);
    EXPECT_EQ(o.rich.body()->blockCount() + f.rich.body()->blockCount(), 2);
}

TEST(OptimizePageBreak, PieceWiseMeasureAgreesWithTheWholeLayout)
{
    // text, tables and page breaks; each measure against a fresh measure of the whole document
    Doc d;
    for (int h = 0; h < 12; ++h) {
        d.w.WriteHeading(QStringLiteral("Abschnitt %1").arg(h), 1);
        for (int l = 0; l < 7 + h; ++l)
            d.w.WriteFmt("Zeile %d mit etwas mehr Text, damit sie auch einmal umbricht, wenn sie lang genug ist: %d\r", {l, h});
        d.w.CreateTable(QStringLiteral("T%1").arg(h), 3, 4 + h % 3, {5, 6, 6}, false);
        d.w.SelectCell(1, 1);
        d.w.WriteFmt("Zelle\rzweite Zeile");
        d.w.LeaveTable(true);
        const int piecewise = d.w.SpaceLeftOnPage();
        ReportDocument fresh(&d.rich, Flavour::RichText);
        EXPECT_NEAR(fresh.SpaceLeftOnPage(), piecewise, 2) << h;
    }
    // the whole document laid out by the paginator has the page breaks the measures made
    QImage device(794, 1123, QImage::Format_RGB32);
    EXPECT_GE(wb::shell::richtext::Paginator(d.rich, &device).pageCount(), 3);
}

// Bordered tables of 14 to 41 rows crossing pages, a merged title row, wrapped cell text and a
// forced page break: the heading measures keep the page breaks they made before, and a measure
// equals Qt's own layout of the text since the last forced break, laid out after it was inserted.
TEST(OptimizePageBreak, TablesCrossingPagesKeepTheirBreaks)
{
    Doc d;
    std::vector<bool> breaks;
    for (int s = 0; s < 10; ++s) {
        const int before = d.rich.body()->blockCount();
        d.w.WriteHeading(QStringLiteral("Abschnitt %1").arg(s), 1);
        QTextBlock heading = d.rich.body()->findBlockByNumber(before - 1);
        breaks.push_back(heading.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
        for (int l = 0; l < 3 + s % 4; ++l)
            d.w.WriteFmt("Zeile %d des Abschnitts %d\r", {l, s});
        const int rows = 14 + (s * 9) % 28;
        d.w.CreateTable(QStringLiteral("T%1").arg(s), 4, rows, {3, 5, 4.5, 4.5}, s % 2 == 0);
        d.w.MergeRow(0);
        d.w.WriteMarkedText(QStringLiteral("#FTabelle %1").arg(s));
        for (int r = 1; r < rows; ++r)
            for (int c = 0; c < 4; ++c) {
                d.w.SelectCell(c, r);
                d.w.WriteFmt(c == 1 && r % 5 == 0 ? "Zelle %d/%d mit einem Text, der in der Spalte umbricht" : "%d,%d", {r, c});
                d.w.SetCellBorder(c, r, false);
            }
        d.w.LeaveTable(true);
        if (s == 6)
            d.w.NewPage();
        // a fresh measure goes from the last forced break; Qt's layout of that text made after it
        // was inserted puts the write position at the same place
        ReportDocument fresh(&d.rich, Flavour::RichText);
        QTextDocument* body = d.rich.body();
        QTextCursor end(body);
        end.movePosition(QTextCursor::End);
        int from = 0;
        for (QTextBlock b = end.block(); b.isValid(); b = b.previous())
            if ((b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) && !QTextCursor(b).currentTable()) {
                from = b.position();
                break;
            }
        QTextCursor piece(body);
        piece.setPosition(from);
        piece.setPosition(end.block().position(), QTextCursor::KeepAnchor);
        QTextDocument scratch;
        scratch.setDocumentMargin(0);
        scratch.setDefaultFont(body->defaultFont());
        const auto& p = d.rich.page;
        const double pageH = wb::shell::richtext::twipsToPx(p.paperHeight - p.marginTop - p.marginBottom);
        scratch.setPageSize(QSizeF(wb::shell::richtext::twipsToPx(p.paperWidth - p.marginLeft - p.marginRight), pageH));
        QTextCursor sc(&scratch);
        sc.setBlockFormat(body->findBlock(from).blockFormat());
        sc.insertFragment(QTextDocumentFragment(piece));
        sc.movePosition(QTextCursor::End);
        const double y = scratch.documentLayout()->blockBoundingRect(sc.block()).top();
        const double onPage = std::max(0.0, y - std::floor((y + 0.1) / pageH) * pageH);
        EXPECT_EQ(fresh.SpaceLeftOnPage(), p.paperHeight - p.marginTop - p.marginBottom - wb::shell::richtext::pxToTwips(onPage) - 720) << s;
    }
    // sections 2 and 6 start a page (677 and 1622 twips were left), section 7 behind the forced break
    const std::vector<bool> before = {false, false, true, false, false, false, true, true, false, false};
    EXPECT_EQ(breaks, before);
    QImage device(794, 1123, QImage::Format_RGB32);
    EXPECT_GE(wb::shell::richtext::Paginator(d.rich, &device).pageCount(), 6);
}

namespace {
// Writes section s's heading; true: a page break was put before it.
bool headingBreaksPage(Doc& d, int s)
{
    const int before = d.rich.body()->blockCount();
    d.w.WriteHeading(QStringLiteral("Abschnitt %1").arg(s), 1);
    return d.rich.body()->findBlockByNumber(before - 1).blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
}

// "Q" with the subscript "h,r".
void writeSubscripted(QTextCursor& cc, const QTextCharFormat& f, int r)
{
    cc.insertText(QStringLiteral("Q"), f);
    QTextCharFormat sub = f;
    sub.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    cc.insertText(QStringLiteral("h,%1").arg(r), sub);
}

// The pages of the document laid out on A4 at 96 dpi.
int pageCount(Doc& d)
{
    QImage device(794, 1123, QImage::Format_RGB32);
    return wb::shell::richtext::Paginator(d.rich, &device).pageCount();
}

// The cheap measure [1] and the exact one [0] give the same measures, breaks and pages, over at
// least minPages pages with a heading starting one.
void expectSameLayouts(const std::vector<int> (&measures)[2], const std::vector<bool> (&breaks)[2], const int (&pages)[2],
                       int minPages)
{
    EXPECT_EQ(measures[1], measures[0]);
    EXPECT_EQ(breaks[1], breaks[0]);
    EXPECT_EQ(pages[1], pages[0]);
    EXPECT_GE(pages[0], minPages);
    EXPECT_GE(std::count(breaks[0].begin(), breaks[0].end(), true), 1);
}

} // namespace

// The measure lays tables with collapsing borders out with the borders as their cells' own: on
// sections whose tables cross pages (borders of several widths between rows, wrapped and taller
// cells whose lines move to the next page, cells spanning columns, paddings) every measure and
// every heading break equals the measure laying each table out as it is.
TEST(OptimizePageBreak, FlatTableMeasureKeepsEveryBreak)
{
    struct Case {
        const char* what;
        double line;    // px of the lines between rows
        double padding; // cell padding, px
        bool wrap;      // long texts and taller fonts in some cells
        double outer;   // px of the first row's top edge
    };
    const Case cases[] = {
        {"thin lines", 0.5, 0, false, 0.5},
        {"one px lines, padding, wrapped cells", 1.0, 0.4, true, 0},
        {"wide lines, wrapped cells", 1.0 + 1.0 / 3, 0, true, 0.5},
        {"thick outer edge (laid out as it is)", 2.0, 0, true, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> measures[2];
        std::vector<bool> breaks[2];
        int pages[2] = {0, 0};
        for (int flat = 0; flat < 2; ++flat) {
            Doc d;
            d.w.SetFlatTableMeasure(flat == 1);
            for (int s = 0; s < 14; ++s) {
                breaks[flat].push_back(headingBreaksPage(d, s));
                for (int l = 0; l < 1 + s % 3; ++l)
                    d.w.WriteFmt("Zeile %d des Abschnitts %d\r", {l, s});
                const int rows = 9 + (s * 13) % 31;
                d.w.CreateTable(QStringLiteral("T%1").arg(s), 4, rows, {3, 5, 4.5, 4.5}, false);
                QTextTable* t = d.w.currentTable();
                QTextTableFormat tf = t->format();
                tf.setCellPadding(c.padding);
                t->setFormat(tf);
                if (s % 4 == 1)
                    t->mergeCells(2, 1, 1, 2);
                for (int r = 0; r < rows; ++r)
                    for (int col = 0; col < 4; ++col) {
                        QTextTableCell cell = t->cellAt(r, col);
                        if (cell.column() != col)
                            continue;
                        QTextCursor cc = cell.firstCursorPosition();
                        QTextCharFormat f = d.w.charFormat();
                        if (c.wrap && (r + s) % 7 == 3 && col == 1)
                            f.setFontPointSize(14);
                        cc.insertText(c.wrap && (r + s) % 5 == 2 && col < 2
                                          ? QStringLiteral("Zelle %1 mit einem Text, der in der Spalte umbricht").arg(r)
                                          : QStringLiteral("%1,%2").arg(r).arg(col),
                                      f);
                        QTextTableCellFormat cf = cell.format().toTableCellFormat();
                        const double top = r == 0 ? c.outer : (r + col) % 3 == 0 ? c.line : 0;
                        if (top > 0) {
                            cf.setTopBorder(top);
                            cf.setTopBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                        }
                        if ((r + s) % 4 == 0 && r < rows - 1) {
                            cf.setBottomBorder(c.line / 2);
                            cf.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                        }
                        if (col == 2) {
                            cf.setLeftBorder(c.line);
                            cf.setLeftBorderStyle(QTextFrameFormat::BorderStyle_Dotted);
                        }
                        cell.setFormat(cf);
                    }
                d.w.LeaveTable(true);
                measures[flat].push_back(d.w.SpaceLeftOnPage());
            }
            pages[flat] = pageCount(d);
        }
        EXPECT_EQ(measures[1], measures[0]);
        EXPECT_EQ(breaks[1], breaks[0]);
        // the sections cross pages and some headings start one
        EXPECT_GE(pages[0], 7);
        EXPECT_GE(std::count(breaks[0].begin(), breaks[0].end(), true), 1);
    }
}

namespace {
// A generated cell's solid top, bottom and left edges of these widths (0: none).
void setSolidEdges(QTextTableCellFormat& cf, double top, double bottom, double left)
{
    if (top > 0) {
        cf.setTopBorder(top);
        cf.setTopBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    }
    if (bottom > 0) {
        cf.setBottomBorder(bottom);
        cf.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    }
    if (left > 0) {
        cf.setLeftBorder(left);
        cf.setLeftBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    }
}
// The edges of cell (r, col) of a generated grid of rows rows in section s: outer lines around it
// (no right edge), inner lines of width line scattered over the rows.
void setGridEdges(QTextTableCellFormat& cf, double outer, double line, int r, int col, int rows, int s)
{
    setSolidEdges(cf, r == 0 ? outer : (r + s) % 3 == 0 ? line : 0, r == rows - 1 ? outer : (r + col + s) % 11 == 0 ? line : 0,
                  col == 0 || col == 2 ? outer : 0);
}
} // namespace

// The measure lays collapsed-table rows of one-line cells out as one cell a row: on sections
// starting at many places of a page, whose tables cross pages (outer lines of 0, 1 and 2 px, header
// rows, paddings, subscripts, empty cells of a larger font, a taller font in a later cell, cells
// spanning columns and wrapped cells in rows left as they are) every measure and every heading
// break equals the measure laying each table out as it is.
TEST(OptimizePageBreak, JoinedRowMeasureKeepsEveryBreak)
{
    struct Case {
        const char* what;
        double outer;   // px of the first row's top and the last row's bottom edge
        double line;    // px of the lines between some rows
        double padding; // cell padding, px
        int header;     // header rows
        bool mixed;     // subscripts, empty cells of a larger font, taller and wrapped cells
    };
    const Case cases[] = {
        {"one px outer lines", 1.0, 0.5, 0, 0, false},
        {"one px outer lines, mixed cells, a header row", 1.0, 1.0, 0, 1, true},
        {"no outer lines, padding, two header rows", 0, 0.5, 1.0, 2, true},
        {"thick lines, padding", 2.0, 1.5, 0.4, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> measures[2];
        std::vector<bool> breaks[2];
        int pages[2] = {0, 0};
        for (int joined = 0; joined < 2; ++joined) {
            Doc d;
            d.w.SetFlatTableMeasure(joined == 1);
            for (int s = 0; s < 16; ++s) {
                breaks[joined].push_back(headingBreaksPage(d, s));
                // lines of several heights: the tables start at many places of a page
                for (int l = 0; l < s % 4; ++l) {
                    d.w.SetFontSize(8 + (s * 3 + l) % 9);
                    d.w.WriteFmt("Zeile %d des Abschnitts %d\r", {l, s});
                }
                d.w.SetFontSize(10);
                const int rows = 12 + (s * 17) % 47, cols = 4 + s % 3;
                std::vector<double> widths(std::size_t(cols), 3.0);
                widths[1] = 5;
                d.w.CreateTable(QStringLiteral("T%1").arg(s), cols, rows, widths, false);
                QTextTable* t = d.w.currentTable();
                QTextTableFormat tf = t->format();
                tf.setCellPadding(c.padding);
                tf.setHeaderRowCount(c.header);
                t->setFormat(tf);
                if (c.mixed && s % 3 == 1)
                    t->mergeCells(3, 1, 1, 2);
                for (int r = 0; r < rows; ++r)
                    for (int col = 0; col < cols; ++col) {
                        QTextTableCell cell = t->cellAt(r, col);
                        if (cell.column() != col)
                            continue;
                        QTextTableCellFormat cf = cell.format().toTableCellFormat();
                        QTextCharFormat f = d.w.charFormat();
                        QTextCursor cc = cell.firstCursorPosition();
                        const bool empty = c.mixed && (r * 3 + col + s) % 5 == 1;
                        if (empty) {
                            cf.setFontPointSize(11); // an empty cell's line takes this font
                        } else if (c.mixed && col == 0 && (r + s) % 4 == 0) {
                            writeSubscripted(cc, f, r);
                        } else {
                            if (c.mixed && col == cols - 1 && (r + s) % 7 == 3)
                                f.setFontPointSize(14);
                            cc.insertText(c.mixed && col == 1 && (r + s) % 9 == 4
                                              ? QStringLiteral("Zelle %1 mit einem Text, der in der Spalte umbricht").arg(r)
                                              : QStringLiteral("%1,%2 m²").arg(r).arg(col),
                                          f);
                        }
                        setGridEdges(cf, c.outer, c.line, r, col, rows, s);
                        cell.setFormat(cf);
                    }
                d.w.LeaveTable(true);
                measures[joined].push_back(d.w.SpaceLeftOnPage());
            }
            pages[joined] = pageCount(d);
        }
        expectSameLayouts(measures, breaks, pages, 10);
    }
}

// The measure takes tables of one-line, line-broken and wrapped cells from a row model of its own
// in place of Qt's layout: on sections whose tables start at many places of a page (table top
// margins stepping by a px, lines of several heights before them) and cross pages (outer and
// inner lines of 0 to 2 px, header rows, paddings, frame padding and margins, cells of a larger
// font whose line alone moves to the next page, empty cells, subscripts, cells spanning columns,
// two-line cells, wrapped cells) every measure and every heading break equals the measure laying
// each table out as it is.
TEST(OptimizePageBreak, RowModelMeasureKeepsEveryBreak)
{
    struct Case {
        const char* what;
        double outer;   // px of the first row's top and the last row's bottom edge
        double line;    // px of the lines between some rows
        double padding; // cell padding, px
        int header;     // header rows
        double frame;   // frame padding and bottom margin, px
        bool mixed;     // larger fonts, empty cells, subscripts, spanning cells
        bool multi;     // two-line and wrapped cells
    };
    const Case cases[] = {
        {"one-line cells, one px outer lines, a header row", 1.0, 0.5, 0, 1, 0, false, false},
        {"two-line and wrapped cells, one px outer lines", 1.0, 0.5, 0, 0, 0, false, true},
        {"mixed cells, padding, two header rows", 0, 1.0, 1.0, 2, 0, true, true},
        {"thick lines, frame padding and margins, mixed cells", 2.0, 1.5, 0.4, 1, 2.0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> measures[2];
        std::vector<bool> breaks[2];
        int pages[2] = {0, 0};
        for (int model = 0; model < 2; ++model) {
            Doc d;
            d.w.SetFlatTableMeasure(model == 1);
            for (int s = 0; s < 18; ++s) {
                breaks[model].push_back(headingBreaksPage(d, s));
                for (int l = 0; l < (s * 5) % 7; ++l) {
                    d.w.SetFontSize(8 + (s * 3 + l) % 9);
                    d.w.WriteFmt("Zeile %d des Abschnitts %d\r", {l, s});
                }
                d.w.SetFontSize(9);
                // two tables a section: a short one and one crossing pages
                for (int part = 0; part < 2; ++part) {
                    const int rows = part == 0 ? 3 + s % 5 : 8 + (s * 19) % 41, cols = 3 + (s + part) % 4;
                    std::vector<double> widths(std::size_t(cols), 3.0);
                    widths[1] = 5;
                    d.w.CreateTable(QStringLiteral("T%1_%2").arg(s).arg(part), cols, rows, widths, false);
                    QTextTable* t = d.w.currentTable();
                    QTextTableFormat tf = t->format();
                    tf.setCellPadding(c.padding);
                    tf.setHeaderRowCount(part == 1 ? c.header : 0);
                    tf.setTopMargin((s * 7 + part) % 6);
                    tf.setBottomMargin(c.frame);
                    tf.setPadding(c.frame);
                    t->setFormat(tf);
                    if (c.mixed && s % 3 == 1)
                        t->mergeCells(2, 1, 1, 2);
                    for (int r = 0; r < rows; ++r)
                        for (int col = 0; col < cols; ++col) {
                            QTextTableCell cell = t->cellAt(r, col);
                            if (cell.column() != col)
                                continue;
                            QTextTableCellFormat cf = cell.format().toTableCellFormat();
                            QTextCharFormat f = d.w.charFormat();
                            QTextCursor cc = cell.firstCursorPosition();
                            if (c.mixed && (r * 3 + col + s) % 7 == 1) {
                                cf.setFontPointSize(12); // an empty cell's line takes this font
                            } else if (c.mixed && col == 0 && (r + s) % 4 == 0) {
                                writeSubscripted(cc, f, r);
                            } else if (c.multi && col == 1 && (r + s) % 6 == 2) {
                                cc.insertText(QStringLiteral("Bauteil %1").arg(r) + QChar(0x2028) + QStringLiteral("Schicht %1").arg(s), f);
                            } else if (c.multi && col == 1 && (r + s) % 9 == 4) {
                                cc.insertText(QStringLiteral("Zelle %1 mit einem Text, der in der Spalte umbricht").arg(r), f);
                            } else {
                                if (c.mixed && col == cols - 1 && (r + s) % 5 == 3)
                                    f.setFontPointSize(15 + r % 3);
                                cc.insertText(QStringLiteral("%1,%2 m²").arg(r).arg(col), f);
                            }
                            setGridEdges(cf, c.outer, c.line, r, col, rows, s);
                            cell.setFormat(cf);
                        }
                    d.w.LeaveTable(true);
                    measures[model].push_back(d.w.SpaceLeftOnPage());
                }
            }
            pages[model] = pageCount(d);
        }
        expectSameLayouts(measures, breaks, pages, 9);
    }
}

// The measure reads modelled tables from the written document and copies only the text between
// them: with several tables in one measure, between them lines of text, an empty paragraph of a
// larger font, a list item or nothing, a table right where a measure starts, wrapped cells and
// cells with empty lines after line breaks, one wrapped text in columns of several widths and
// fonts, empty cells of several fonts, cells of two paragraphs, and in a document Qt has laid out
// (its blocks keep their lines), every measure and every heading break equals the measure laying
// each table out as it is.
TEST(OptimizePageBreak, RowModelMeasureReadsTheWrittenTables)
{
    enum Gap { Lines, LargeEmpty, ListItem, Adjacent };
    struct Case {
        const char* what;
        Gap gap;
        bool measureBefore; // a measure right before the first table of a section
        bool shown;         // the document laid out by Qt before each measure
        bool repeated;      // one wrapped text in columns of several widths, bold and not, empty
                            // cells of several fonts, here and there a cell of two paragraphs
    };
    const Case cases[] = {
        {"lines between the tables", Lines, false, false, false},
        {"an empty paragraph of a larger font after each table", LargeEmpty, true, false, false},
        {"a list item after each table", ListItem, false, false, false},
        {"tables one after another", Adjacent, true, false, false},
        {"a document laid out by Qt", Lines, true, true, false},
        {"repeated texts and formats", Lines, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> measures[2];
        std::vector<bool> breaks[2];
        int pages[2] = {0, 0};
        for (int model = 0; model < 2; ++model) {
            Doc d;
            d.w.SetFlatTableMeasure(model == 1);
            auto measure = [&] {
                if (c.shown)
                    d.rich.body()->documentLayout()->documentSize();
                measures[model].push_back(d.w.SpaceLeftOnPage());
            };
            for (int s = 0; s < 14; ++s) {
                breaks[model].push_back(headingBreaksPage(d, s));
                for (int l = 0; l < (s * 3) % 5; ++l)
                    d.w.WriteFmt("Zeile %d des Abschnitts %d\r", {l, s});
                if (c.measureBefore)
                    measure();
                const int tables = 1 + s % 3;
                for (int part = 0; part < tables; ++part) {
                    const int rows = 4 + (s * 13 + part * 7) % 29, cols = 3 + (s + part) % 3;
                    std::vector<double> widths(std::size_t(cols), 3.0);
                    widths[1] = c.repeated ? 2.5 + (s + part) % 3 : 4;
                    d.w.CreateTable(QStringLiteral("T%1_%2").arg(s).arg(part), cols, rows, widths, false);
                    QTextTable* t = d.w.currentTable();
                    QTextTableFormat tf = t->format();
                    tf.setTopMargin((s + part) % 4);
                    tf.setHeaderRowCount(part == 1 ? 1 : 0);
                    t->setFormat(tf);
                    for (int r = 0; r < rows; ++r)
                        for (int col = 0; col < cols; ++col) {
                            QTextTableCell cell = t->cellAt(r, col);
                            QTextTableCellFormat cf = cell.format().toTableCellFormat();
                            const QChar br = QChar::LineSeparator;
                            if (c.repeated && col < 2 && (r + part + col) % 3 == 1) {
                                QTextCharFormat f = d.w.charFormat();
                                if (r % 2 == 1)
                                    f.setFontWeight(QFont::Bold);
                                cell.firstCursorPosition().insertText(QStringLiteral("Ein Text, der in jeder Spalte gleich umbricht"), f);
                            } else if (c.repeated && col == 2 && (r + s) % 6 == 2) {
                                cf.setFontPointSize(9 + (r / 6 + part) % 3 * 3); // an empty cell's line takes this font
                            } else if (c.repeated && col == 2 && r == 1 && s % 4 == 0 && part == 0) {
                                QTextCursor cc = cell.firstCursorPosition();
                                cc.insertText(QStringLiteral("Absatz"), d.w.charFormat());
                                cc.insertBlock();
                                cc.insertText(QStringLiteral("und noch einer"), d.w.charFormat());
                            } else if (c.repeated) {
                                cell.firstCursorPosition().insertText(QStringLiteral("%1,%2 m²").arg(r).arg(col), d.w.charFormat());
                            } else {
                                cell.firstCursorPosition().insertText(
                                    col == 1 && (r + s) % 5 == 2   ? QStringLiteral("Schicht %1 mit einem Text, der umbricht").arg(r)
                                    : col == 2 && (r + s) % 7 == 3 ? QStringLiteral("Zeile") + br + br + QStringLiteral("zwei")
                                    : col == 0 && (r + s) % 9 == 5 ? QStringLiteral("Ende") + br
                                                                   : QStringLiteral("%1,%2 m²").arg(r).arg(col),
                                    d.w.charFormat());
                            }
                            if (col == 2 && (r + s) % 7 == 3)
                                cf.setFontPointSize(14); // a line of only a line break takes this font
                            if (r == 0 || (r + s) % 4 == 0) {
                                cf.setTopBorder(r == 0 ? 1.0 : 0.5);
                                cf.setTopBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                            }
                            cell.setFormat(cf);
                        }
                    d.w.LeaveTable(false);
                    QTextCursor& cur = d.w.cursor();
                    switch (c.gap) {
                    case Lines:
                        d.w.NewParagraph();
                        for (int l = 0; l <= (s + part) % 3; ++l)
                            d.w.WriteFmt("Text %d nach der Tabelle\r", {l});
                        break;
                    case LargeEmpty: {
                        QTextCharFormat large = cur.blockCharFormat();
                        large.setFontPointSize(16);
                        cur.setBlockCharFormat(large);
                        d.w.NewParagraph();
                        break;
                    }
                    case ListItem:
                        cur.createList(QTextListFormat::ListDisc);
                        d.w.WritePlain("Punkt");
                        cur.insertBlock(QTextBlockFormat());
                        break;
                    case Adjacent:
                        break;
                    }
                }
                if (c.gap == Adjacent)
                    d.w.NewParagraph();
                d.w.WritePlain("Ende\r");
                measure();
            }
            if (c.shown) {
                // the blocks Qt laid out keep their lines
                d.rich.body()->documentLayout()->documentSize();
                int empty = 0;
                for (QTextBlock b = d.rich.body()->begin(); b.isValid(); b = b.next())
                    empty += b.layout()->lineCount() == 0;
                EXPECT_EQ(empty, 0);
            }
            pages[model] = pageCount(d);
        }
        expectSameLayouts(measures, breaks, pages, 6);
    }
}

// Tables starting a hair above a page bottom (Qt counts a place within 1/128 of a page above it
// as the next page, and may move the first row there inside the table's frame) and right at it:
// every measure of the row model equals the measure laying the table out as it is.
TEST(OptimizePageBreak, RowModelMeasureAtThePageBottom)
{
    struct Case {
        double outer; // px of the first row's top edge
        int header;   // header rows
    };
    const Case cases[] = {{1.0, 0}, {0, 0}, {2.0, 1}, {0.5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.outer << " px, " << c.header << " header rows");
        std::vector<int> measures[2];
        for (int model = 0; model < 2; ++model) {
            Doc d;
            d.w.SetFlatTableMeasure(model == 1);
            const auto& p = d.rich.page;
            const double pageH = wb::shell::richtext::twipsToPx(p.paperHeight - p.marginTop - p.marginBottom);
            // the table's frame from 12 px above the page bottom to 2 px below it in quarter px
            for (int k = -8; k <= 48; ++k) {
                d.w.NewPage();
                QTextBlockFormat filler = d.w.cursor().blockFormat();
                filler.setLineHeight(std::floor((pageH - k / 4.0) * 64) / 64, QTextBlockFormat::FixedHeight);
                d.w.cursor().setBlockFormat(filler);
                d.w.WritePlain("x");
                d.w.CreateTable(QStringLiteral("T%1").arg(k), 3, 6, {4, 5, 4}, false);
                QTextTable* t = d.w.currentTable();
                QTextTableFormat tf = t->format();
                tf.setHeaderRowCount(c.header);
                t->setFormat(tf);
                for (int r = 0; r < 6; ++r)
                    for (int col = 0; col < 3; ++col) {
                        QTextTableCell cell = t->cellAt(r, col);
                        cell.firstCursorPosition().insertText(QStringLiteral("%1,%2").arg(r).arg(col), d.w.charFormat());
                        QTextTableCellFormat cf = cell.format().toTableCellFormat();
                        if (r == 0 && c.outer > 0) {
                            cf.setTopBorder(c.outer);
                            cf.setTopBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                        }
                        cell.setFormat(cf);
                    }
                d.w.LeaveTable(true);
                d.w.WritePlain("Ende\r");
                measures[model].push_back(d.w.SpaceLeftOnPage());
            }
        }
        EXPECT_EQ(measures[1], measures[0]);
    }
}

// The measure places pieces of one-line paragraphs itself in place of Qt laying out their copy:
// on sections of lines that cross pages (several sizes, subscripts and bold lines, top and bottom
// margins, lines with a tab to a right, left or centre stop, some too long for their stop, empty
// paragraphs of a larger font, forced page breaks, tables between them, a measure starting at the
// empty paragraph before a table) every measure and every heading break equals the measure laying
// each piece out as it is.
TEST(OptimizePageBreak, ParagraphMeasureKeepsEveryBreak)
{
    struct Case {
        const char* what;
        bool sizes;    // lines of 7 to 22 pt, subscripts, bold lines
        double margin; // top and bottom margins stepping up to this, px
        int tab;       // the kind of a stop at 16 cm the lines tab to (0 left, 1 right, 2 centre), -1 none
        bool extras;   // empty paragraphs of a larger font, forced page breaks, tables
    };
    const Case cases[] = {
        {"lines of several sizes, subscripts and bold lines", true, 0, -1, false},
        {"top and bottom margins", false, 9, -1, false},
        {"tabs to a right stop, several sizes", true, 0, 1, false},
        {"tabs to a left stop, margins", false, 4, 0, false},
        {"tabs to a centre stop, several sizes", true, 0, 2, false},
        {"empty paragraphs, forced breaks and tables between lines of several sizes, margins", true, 6, -1, true},
        {"empty paragraphs, forced breaks and tables between lines with tabs and margins", false, 3, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> measures[2];
        std::vector<bool> breaks[2];
        int pages[2] = {0, 0};
        for (int model = 0; model < 2; ++model) {
            Doc d;
            d.w.SetFlatTableMeasure(model == 1);
            for (int s = 0; s < 20; ++s) {
                breaks[model].push_back(headingBreaksPage(d, s));
                if (c.tab >= 0)
                    d.w.SetTabStops({16.0}, c.tab);
                const int lines = 12 + (s * 29) % 53;
                for (int l = 0; l < lines; ++l) {
                    QTextCursor& cur = d.w.cursor();
                    if (c.margin > 0) {
                        QTextBlockFormat bf = cur.blockFormat();
                        bf.setTopMargin(std::fmod((l * 3 + s) * 0.75, c.margin));
                        bf.setBottomMargin(std::fmod((l * 5 + s) * 1.25, c.margin));
                        cur.setBlockFormat(bf);
                    }
                    if (c.sizes)
                        d.w.SetFontSize(7 + (s * 5 + l * 3) % 16);
                    if (c.extras && (l + s) % 17 == 5) {
                        QTextCharFormat large = cur.blockCharFormat();
                        large.setFontPointSize(18); // an empty paragraph's line takes this font
                        cur.setBlockCharFormat(large);
                        d.w.NewParagraph();
                        continue;
                    }
                    if (c.extras && (l + s) % 23 == 22)
                        d.w.WriteMarkedText(QStringLiteral("\f"));
                    // labels short, up to about the stop and beyond it; values short and long
                    const int kind = (l * 7 + s) % 13;
                    const QString what = kind == 6   ? QStringLiteral("mittlere Temperatur der Zirkulationsleitung im Bestand "
                                                                      "nach dem Verfahren für die Bemessung der Leitungen")
                                         : kind % 3 == 1 ? QStringLiteral("Wärmeverlust der Leitungen im unbeheizten Bereich q|Dh|D,|D%1").arg(l)
                                                         : QStringLiteral("Wärmeverlust q|Dh|D,|D%1").arg(l);
                    const QString value = kind % 2 == 1 ? QStringLiteral("%1,%2 kWh/a nach Abzug der Gutschrift").arg(s * l).arg(l % 10)
                                                        : QStringLiteral("%1,%2 kWh/a").arg(s * l).arg(l % 10);
                    const QString bold = c.sizes && l % 4 == 1 ? QStringLiteral("#F") : QString();
                    d.w.WriteMarkedText(bold + (c.tab >= 0 ? QStringLiteral("%1:\t%2\r").arg(what, value)
                                                           : QStringLiteral("Zeile %1 des Abschnitts %2, %3\r").arg(l).arg(s).arg(what)));
                    if (l % 7 == 3)
                        measures[model].push_back(d.w.SpaceLeftOnPage());
                }
                d.w.SetFontSize(10);
                if (c.extras && s % 3 == 1) {
                    // the next measure starts at the empty paragraph before the table, at a forced
                    // break (the paragraph with a top margin) or behind the text before it
                    if (s % 2 == 0) {
                        d.w.WriteMarkedText(QStringLiteral("\f"));
                        QTextBlockFormat bf = d.w.cursor().blockFormat();
                        bf.setTopMargin(4);
                        d.w.cursor().setBlockFormat(bf);
                    } else {
                        measures[model].push_back(d.w.SpaceLeftOnPage());
                    }
                    d.w.CreateTable(QStringLiteral("T%1").arg(s), 3, 5 + s, {4, 5, 4}, false);
                    QTextTable* t = d.w.currentTable();
                    for (int r = 0; r < t->rows(); ++r)
                        for (int col = 0; col < 3; ++col)
                            t->cellAt(r, col).firstCursorPosition().insertText(QStringLiteral("%1,%2").arg(r).arg(col), d.w.charFormat());
                    d.w.LeaveTable(true);
                }
                measures[model].push_back(d.w.SpaceLeftOnPage());
            }
            pages[model] = pageCount(d);
        }
        expectSameLayouts(measures, breaks, pages, 8);
    }
}

// Paragraphs whose last line ends a hair above a page bottom, right at it or moves to the next
// page (in quarter px steps, after top margins, with a tab): every measure of the paragraphs the
// measure places itself equals the measure laying them out as they are.
TEST(OptimizePageBreak, ParagraphMeasureAtThePageBottom)
{
    struct Case {
        double size;   // pt
        double margin; // top margin of each line, px
        bool tab;      // a tab to a right stop in each line
    };
    const Case cases[] = {{10, 0, false}, {13, 2.5, false}, {9, 1.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " pt, " << c.margin << " px margin, tab " << c.tab);
        std::vector<int> measures[2];
        for (int model = 0; model < 2; ++model) {
            Doc d;
            d.w.SetFlatTableMeasure(model == 1);
            const auto& p = d.rich.page;
            const double pageH = wb::shell::richtext::twipsToPx(p.paperHeight - p.marginTop - p.marginBottom);
            // four lines from 70 px to 20 px above the page bottom
            for (int k = 0; k <= 200; ++k) {
                d.w.NewPage();
                QTextBlockFormat filler = d.w.cursor().blockFormat();
                filler.setLineHeight(std::floor((pageH - 70 + k / 4.0) * 64) / 64, QTextBlockFormat::FixedHeight);
                d.w.cursor().setBlockFormat(filler);
                d.w.WritePlain("x\r");
                QTextBlockFormat bf = d.w.cursor().blockFormat();
                bf.setLineHeight(0, QTextBlockFormat::SingleHeight);
                bf.setTopMargin(c.margin);
                if (c.tab)
                    bf.setTabPositions({QTextOption::Tab(500, QTextOption::RightTab)});
                d.w.cursor().setBlockFormat(bf);
                measures[model].push_back(d.w.SpaceLeftOnPage());
                d.w.SetFontSize(c.size);
                for (int l = 0; l < 3; ++l)
                    d.w.WritePlain(c.tab ? QStringLiteral("Wert %1:\t%2 kWh\r").arg(l).arg(k) : QStringLiteral("Zeile %1\r").arg(l));
                d.w.WritePlain("Ende");
                measures[model].push_back(d.w.SpaceLeftOnPage());
                d.w.SetFontSize(10);
                d.w.NewParagraph();
            }
        }
        EXPECT_EQ(measures[1], measures[0]);
    }
}

// The measure keeps what it learnt of a document's formats from one measure to the next; a
// document cleared in place, replaced or given another default font has other formats at the same
// indices: the measure after rewriting it equals the exact measure of a fresh writer.
TEST(OptimizePageBreak, KeptFormatsFollowTheDocument)
{
    enum Change { Cleared, Replaced, DefaultFont };
    struct Case {
        const char* what;
        Change change;
        bool table; // a table of one-line and wrapped cells behind the lines
    };
    const Case cases[] = {
        {"cleared in place", Cleared, false},
        {"cleared in place, with a table", Cleared, true},
        {"replaced by a new body", Replaced, false},
        {"replaced by a new body, with a table", Replaced, true},
        {"another default font", DefaultFont, false},
        {"another default font, with a table", DefaultFont, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Doc d;
        const bool ownFont = c.change != DefaultFont;
        // lines (and a table) of size pt, else of the document's default font
        auto write = [&](double size, int lines) {
            QTextCharFormat plain, cells;
            cells.setFontItalic(true);
            if (ownFont)
                plain.setFontPointSize(size), cells.setFontPointSize(size);
            QTextCursor& cur = d.w.cursor();
            for (int l = 0; l < lines; ++l) {
                cur.insertText(QStringLiteral("Zeile %1").arg(l), plain);
                cur.insertBlock(QTextBlockFormat(), plain);
            }
            if (!c.table)
                return;
            d.w.CreateTable(QStringLiteral("T"), 3, 6, {3, 2.5, 4}, false);
            QTextTable* t = d.w.currentTable();
            for (int r = 0; r < t->rows(); ++r)
                for (int col = 0; col < 3; ++col)
                    t->cellAt(r, col).firstCursorPosition().insertText(
                        col == 1 ? QStringLiteral("Ein Text, der in der Spalte umbricht") : QStringLiteral("%1,%2").arg(r).arg(col), cells);
            d.w.LeaveTable(true);
        };
        write(9, 40);
        const QList<QTextFormat> before = d.rich.body()->allFormats();
        d.w.SpaceLeftOnPage();
        switch (c.change) {
        case Cleared: {
            // set up again with its margins as before (its first format)
            const QTextFrameFormat root = d.rich.body()->rootFrame()->frameFormat();
            d.rich.body()->clear();
            d.rich.body()->rootFrame()->setFrameFormat(root);
            break;
        }
        case Replaced:
            d.rich.clear();
            d.w.attach(&d.rich, Flavour::RichText);
            break;
        case DefaultFont: {
            QFont f = d.rich.body()->defaultFont();
            f.setPointSizeF(f.pointSizeF() * 2.5);
            d.rich.body()->setDefaultFont(f);
            d.w.NewPage(); // the measure goes from here: the text before it changed
            break;
        }
        }
        // fewer characters than before: the measure goes from the top
        write(20, ownFont ? 12 : 40);
        if (ownFont) {
            // the same formats but for their sizes at the same indices
            const QList<QTextFormat> after = d.rich.body()->allFormats();
            ASSERT_EQ(after.size(), before.size());
            for (qsizetype i = 0; i < after.size(); ++i) {
                QTextFormat a = after[i], b = before[i];
                a.clearProperty(QTextFormat::FontPointSize), b.clearProperty(QTextFormat::FontPointSize);
                EXPECT_EQ(a, b) << i;
            }
        }
        const int kept = d.w.SpaceLeftOnPage();
        ReportDocument exact(&d.rich, Flavour::RichText);
        exact.SetFlatTableMeasure(false);
        EXPECT_EQ(kept, exact.SpaceLeftOnPage());
    }
}

TEST(InsertPicture, SizesByFlavour)
{
    wbtest::TempDir dir;
    struct Case { Flavour flavour; const char* file; bool full; int w, h; int expW, expH; };
    // twips; office sizes are 1/100 mm × 1440 / 2540 (5080 → 2880, 17000 → 9638)
    const Case cases[] = {
        {Flavour::Office, "a.png", false, 0, 0, 2880, 1440},      // 600 × 300 px at 300 dpi: 5080 × 2540
        {Flavour::Office, "a.png", true, 0, 0, 9638, 4819},       // FullWidth: 17000 wide
        {Flavour::Office, "a.png", false, 1000, 1000, 2880, 1440}, // Width/Height ignored
        {Flavour::Office, "temp.emf", false, 0, 0, 9638, 4819},   // vector: always 17000 wide
        {Flavour::RichText, "a.png", false, 3000, 0, 3000, 1500},
        {Flavour::RichText, "a.png", false, 0, 600, 1200, 600},
        {Flavour::RichText, "a.png", false, 2000, 500, 2000, 500},
        {Flavour::RichText, "a.png", false, 0, 0, 9000, 4500},    // own size, 96 dpi
        {Flavour::RichText, "a.png", true, 0, 0, 10466, 5233},    // page width
    };
    for (const Case& c : cases) {
        writePng(dir.file("a.png"), 600, 300);
        QFile svg(dir.file("temp.svg"));
        ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
        svg.write(kSvg);
        svg.close();
        Doc d(c.flavour);
        d.w.pictureFolder = dir.path();
        d.w.InsertPicture(c.file, c.full, c.w, c.h);
        QTextImageFormat img;
        for (QTextBlock b = d.rich.body()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat())
                    img = it.fragment().charFormat().toImageFormat();
        ASSERT_TRUE(img.isValid()) << c.file;
        EXPECT_NEAR(img.width() * 15, c.expW, 2) << c.file << int(c.flavour) << c.full;
        EXPECT_NEAR(img.height() * 15, c.expH, 2) << c.file << int(c.flavour) << c.full;
        const QString used = QString::fromUtf8(c.file) == "temp.emf" ? "temp.svg" : QString::fromUtf8(c.file);
        EXPECT_FALSE(QFile::exists(dir.file(used))) << "file deleted";
        // a vector picture keeps its SVG
        if (QString::fromUtf8(c.file) == "temp.emf") {
            EXPECT_FALSE(d.rich.pictures.begin()->svg.isEmpty());
        }
        // rich text: a line break after; office: two paragraphs
        if (c.flavour == Flavour::Office)
            EXPECT_EQ(d.rich.body()->blockCount(), 3);
        else
            EXPECT_TRUE(d.text().endsWith(u'\n'));
        QFile::remove(dir.file("a.png"));
        QFile::remove(dir.file("temp.svg"));
    }
    // a missing or unreadable picture: a note where it would stand and an error in the log, no abort
    QFile broken(dir.file("kaputt.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("kein Bild");
    broken.close();
    QFile badSvg(dir.file("kaputt.svg"));
    ASSERT_TRUE(badSvg.open(QIODevice::WriteOnly));
    badSvg.write("<svg");
    badSvg.close();
    const struct { const char* file; const char* note; } bad[] = {
        {"fehlt.png", "[Die Grafik \"fehlt.png\" fehlt.]"},
        {"kaputt.png", "[Die Grafik \"kaputt.png\" kann nicht gelesen werden.]"},
        {"kaputt.svg", "[Die Grafik \"kaputt.svg\" kann nicht gelesen werden.]"},
    };
    for (const auto& b : bad) {
        Doc missing;
        std::vector<std::pair<int, QString>> log;
        missing.w.onLog = [&](int level, const QString& text) { log.emplace_back(level, text); };
        missing.w.pictureFolder = dir.path();
        missing.w.InsertPicture(b.file, false);
        EXPECT_TRUE(missing.rich.pictures.isEmpty()) << b.file;
        EXPECT_TRUE(missing.text().startsWith(QString::fromUtf8(b.note))) << missing.text().toStdString();
        ASSERT_EQ(log.size(), 1u) << b.file;
        EXPECT_EQ(log[0].first, 3);
        EXPECT_EQ("[" + log[0].second + "]", QString::fromUtf8(b.note));
    }
}

TEST(InsertPicture, FromMemory)
{
    Doc d;
    QImage img(100, 50, QImage::Format_RGB32);
    img.fill(Qt::green);
    d.w.InsertPictureImage(img, false, 1500, 0);
    d.w.InsertPictureSvg(kSvg, false, 0, 0);
    EXPECT_EQ(d.rich.pictures.size(), 2);
    RichDocument back;
    ASSERT_TRUE(RtfReader().read(d.rtf(), back));
    EXPECT_EQ(back.pictures.size(), 2);
}

TEST(Tables, WidthsPutInnerBordersAt5And11Centimetres)
{
    for (const Flavour f : {Flavour::RichText, Flavour::Office}) {
        Doc d(f);
        d.w.CreateTable("T1", 3, 4, {5, 6, 6}, false);
        const QByteArray rtf = d.rtf();
        const QRegularExpression re("\\\\cellx(\\d+)");
        QList<int> xs;
        for (auto it = re.globalMatch(QString::fromLatin1(rtf)); it.hasNext();)
            xs << it.next().captured(1).toInt();
        ASSERT_GE(xs.size(), 3) << int(f);
        EXPECT_NEAR(xs[0], 2835, 1) << int(f);  // 5 cm
        EXPECT_NEAR(xs[1], 6236, 1) << int(f);  // 11 cm
        EXPECT_NEAR(xs[2], 9638, 1) << int(f);  // 17 cm
        // no lines until a border primitive draws them
        EXPECT_FALSE(rtf.contains("\\clbrdr")) << int(f);
        d.w.SetCellBorder(1, 1, false);
        d.w.SetCellBorder(1, 9, false);  // beyond the rows: nothing
        EXPECT_EQ(d.rtf().count("\\clbrdr"), 4) << int(f);
    }
    Doc o(Flavour::Office);
    o.w.CreateTable("Kurz", 3, 1, {4, 4}, false);  // the last column takes the rest
    const QByteArray rtf = o.rtf();
    EXPECT_TRUE(rtf.contains("\\cellx9638"));
    EXPECT_THROW(o.w.CreateTable("Zuwenig", 3, 1, {4}, false), wb::EInternException);
}

TEST(Tables, CellsRowsAndMerges)
{
    Doc d;
    d.w.CreateTable("Tab", 3, 3, {5, 6, 6}, true);
    d.w.SelectCell(1, 0);
    d.w.WriteFmt("B1");
    d.w.MergeRow(2);
    d.w.WriteFmt("Zeile");
    QTextTable* t = d.w.currentTable();
    EXPECT_EQ(t->cellAt(0, 1).firstCursorPosition().block().text(), "B1");
    EXPECT_EQ(t->cellAt(2, 0).columnSpan(), 3);
    EXPECT_EQ(t->cellAt(2, 0).firstCursorPosition().block().text(), "Zeile");
    d.w.MergeCellRight(0, 1);
    EXPECT_EQ(t->cellAt(1, 0).columnSpan(), 2);
    d.w.SplitCell(0, 1);
    EXPECT_EQ(t->cellAt(1, 0).columnSpan(), 1);
    d.w.SplitCell(2, 0);  // not merged: stays
    EXPECT_EQ(t->columns(), 3);
    d.w.InsertTableRow(0);
    EXPECT_EQ(t->rows(), 4);
    EXPECT_EQ(t->cellAt(1, 1).firstCursorPosition().block().text(), "B1");  // the new row is above
    d.w.InsertTableRow(2);
    EXPECT_EQ(t->rows(), 5);
    d.w.DeleteTableRow(2);
    EXPECT_EQ(t->rows(), 4);
    EXPECT_THROW(d.w.InsertTableRow(9), wb::EInternException);
    EXPECT_THROW(d.w.SelectCell(3, 0), wb::EInternException);
    d.w.GotoDocumentEnd();
    d.w.WriteFmt("darunter");
    EXPECT_EQ(d.rich.body()->lastBlock().text(), "darunter");
    EXPECT_EQ(d.w.currentTable(), t);
}

// A row inserted after a data row reads like it: values of right-aligned columns stay right-aligned
// (the zone tables printed their first row one column to the right of the others); a merged row
// above gives nothing to the cells it covers.
TEST(Tables, InsertedRowTakesTheParagraphsOfTheRowAbove)
{
    Doc d;
    d.w.CreateTable("T", 3, 2, {6, 4, 4}, false);
    d.w.SelectCell(1, 0);
    d.w.SetCellAlignment(2);
    d.w.SelectCell(2, 0);
    d.w.SetTabStops({3}, 1);
    d.w.MergeRow(1);
    d.w.InsertTableRow(1);  // after the data row
    d.w.InsertTableRow(3);  // after the merged row
    QTextTable* t = d.w.currentTable();
    ASSERT_EQ(t->rows(), 4);
    struct Case { int row, col; Qt::Alignment align; int tabs; };
    for (const Case& k : {Case{1, 0, Qt::AlignLeft, 0}, Case{1, 1, Qt::AlignRight, 0}, Case{1, 2, Qt::AlignLeft, 1},
                          Case{3, 0, Qt::AlignLeft, 0}, Case{3, 1, Qt::AlignLeft, 0}, Case{3, 2, Qt::AlignLeft, 0}}) {
        const QTextTableCell cell = t->cellAt(k.row, k.col);
        EXPECT_EQ(cell.row(), k.row);
        EXPECT_EQ(cell.columnSpan(), 1) << k.row << "," << k.col;
        const QTextBlockFormat bf = cell.firstCursorPosition().blockFormat();
        EXPECT_EQ(bf.alignment() & Qt::AlignHorizontal_Mask, k.align) << k.row << "," << k.col;
        EXPECT_EQ(bf.tabPositions().size(), k.tabs) << k.row << "," << k.col;
    }
    EXPECT_EQ(t->cellAt(2, 0).columnSpan(), 3);
    d.w.SelectCell(1, 1);
    d.w.WriteFmt("12,5");
    EXPECT_EQ(t->cellAt(1, 1).firstCursorPosition().block().text(), "12,5");
    EXPECT_EQ(t->cellAt(0, 1).firstCursorPosition().block().text(), "");
    // and so in the RTF
    RichDocument back;
    ASSERT_TRUE(RtfReader().read(d.rtf(), back));
    ReportDocument r(&back, Flavour::RichText);
    QTextTable* rt = r.tablesNamed("T").at(0);
    EXPECT_EQ(rt->cellAt(1, 1).firstCursorPosition().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST(Tables, SelectTableRenamesTheLastOfThatName)
{
    Doc d;
    d.w.CreateTable("Frag", 1, 1, {17}, false);
    d.w.LeaveTable(true);
    d.w.CreateTable("Frag", 2, 1, {8, 9}, false);
    d.w.LeaveTable(true);
    d.w.SelectTable("Frag", "Frag1");
    EXPECT_EQ(d.w.currentTable()->columns(), 2);
    EXPECT_EQ(d.w.tablesNamed("Frag1").size(), 1u);
    EXPECT_EQ(d.w.tablesNamed("Frag").size(), 1u);
    EXPECT_THROW(d.w.SelectTable("Keine", "X"), wb::EInternException);
    RichDocument back;
    ASSERT_TRUE(RtfReader().read(d.rtf(), back));
    ReportDocument r(&back, Flavour::RichText);
    EXPECT_EQ(r.tablesNamed("Frag1").size(), 1u);
}

TEST(Tables, LeaveTableAtTheEndAddsParagraphs)
{
    Doc d;
    d.w.WritePlain("vor");
    d.w.CreateTable("T", 2, 2, {8, 9}, false);
    d.w.SelectCell(1, 1);
    d.w.LeaveTable(true);
    // after the table: its paragraph and the new empty one
    QTextTable* t = d.w.currentTable();
    const QTextBlock after = d.rich.body()->findBlock(t->lastPosition() + 1);
    EXPECT_EQ(after.next(), d.rich.body()->lastBlock());
    EXPECT_FALSE(d.w.cursor().currentTable());
    d.w.WritePlain("nach");
    EXPECT_EQ(d.rich.body()->lastBlock().text(), "nach");
}

TEST(Tables, BordersColoursTabsAndAlignment)
{
    ReportSettings s;
    s.TableColour = 0x00FF00;  // green
    s.KeepTables = true;
    Doc d(Flavour::RichText, s);
    d.w.CreateTable("T", 2, 3, {8, 9}, true);
    d.w.SetRowTopBorder(0, true);
    d.w.SetRowBottomBorder(2, false);
    d.w.SetRowColor(1, 0x0000FF);  // Windows red
    d.w.SetCellColor(0, 2, 0xFF0000);
    d.w.SelectCell(0, 1);
    d.w.SetTabStops({8, 14}, 1);
    d.w.SetCellAlignment(1);
    d.w.SetCellAlignment(3);  // unknown: unchanged
    EXPECT_EQ(d.w.cursor().blockFormat().alignment(), Qt::AlignHCenter);
    const auto tabs = d.w.cursor().blockFormat().tabPositions();
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_EQ(tabs[0].type, QTextOption::RightTab);
    EXPECT_NEAR(tabs[1].position * 15, 7937, 1);
    EXPECT_THROW(d.w.SetTabStops({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0), wb::EInternException);
    const QByteArray rtf = d.rtf();
    EXPECT_TRUE(rtf.contains("\\trkeep"));
    EXPECT_TRUE(rtf.contains("\\clcbpat"));
    EXPECT_TRUE(rtf.contains("\\tqr\\tx4535"));
    RichDocument back;
    ASSERT_TRUE(RtfReader().read(rtf, back));
    ReportDocument r(&back, Flavour::RichText);
    QTextTable* t = r.tablesNamed("T").at(0);
    EXPECT_TRUE(t->format().property(wb::shell::richtext::prop::KeepTogether).toBool());
    const auto c10 = t->cellAt(1, 0).format().toTableCellFormat();
    EXPECT_EQ(c10.background().color(), QColor(255, 0, 0));
    const auto c00 = t->cellAt(0, 0).format().toTableCellFormat();
    EXPECT_GT(c00.topBorder(), 0);
    EXPECT_EQ(c00.topBorderBrush().color(), QColor(0, 255, 0));
    EXPECT_EQ(c00.bottomBorder(), 0);
    const auto c22 = t->cellAt(2, 1).format().toTableCellFormat();
    EXPECT_GT(c22.bottomBorder(), 0);
    EXPECT_EQ(c22.bottomBorderBrush().color(), QColor(Qt::black));
    EXPECT_EQ(t->cellAt(2, 0).format().toTableCellFormat().background().color(), QColor(0, 0, 255));
}

TEST(Fragments, TablesKeepNamesAndPicturesGetNewIds)
{
    wbtest::TempDir dir;
    // a fragment with a named table and a picture
    RichDocument frag;
    {
        ReportDocument f(&frag, Flavour::RichText);
        f.WritePlain("Klima\r");
        f.CreateTable("ZBCT2x", 2, 1, {8, 9}, false);
        f.SelectCell(0, 0);
        QImage img(10, 10, QImage::Format_RGB32);
        img.fill(Qt::red);
        f.InsertPictureImage(img, false, 300, 300);
        f.LeaveTable(false);
    }
    QString error;
    ASSERT_TRUE(RtfWriter::writeFile(frag, dir.file("klima.adb"), &error)) << error.toStdString();
    for (const Flavour fl : {Flavour::RichText, Flavour::Office}) {
        Doc d(fl);
        d.w.fragmentFolder = dir.path();
        QImage own(5, 5, QImage::Format_RGB32);
        own.fill(Qt::white);
        d.w.InsertPictureImage(own, false, 100, 100);
        d.w.InsertFragment(fl == Flavour::Office ? "OO/klima.odt" : "klima");
        d.w.InsertFragment("klima.adb");
        EXPECT_EQ(d.rich.pictures.size(), 3);
        EXPECT_EQ(d.w.tablesNamed("ZBCT2x").size(), 2u);
        d.w.SelectTable("ZBCT2x", "ZBCT2x1");
        d.w.SelectCell(1, 0);
        d.w.WritePlain("Wert");
        // every picture of the document is its own
        QSet<QString> ids;
        for (QTextBlock b = d.rich.body()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat())
                    ids.insert(it.fragment().charFormat().toImageFormat().name());
        EXPECT_EQ(ids.size(), 3);
        for (const QString& id : ids)
            EXPECT_TRUE(d.rich.pictures.contains(id));
    }
    Doc d;
    d.w.fragmentFolder = dir.path();
    EXPECT_THROW(d.w.InsertFragment("fehlt"), wb::EGUIException);
    EXPECT_THROW(d.w.InsertFragment("../klima"), wb::EGUIException);
}

TEST(Bookmarks, PageReferencesFindAndReplace)
{
    Doc d;
    d.w.WriteBookmark("_Toc1", "Kapitel");
    d.w.WritePlain(" siehe Seite ");
    d.w.WritePageRef("_Toc1");
    d.w.WritePlain(" [Name]");
    EXPECT_EQ(d.w.Bookmarks(), QStringList{"_Toc1"});
    EXPECT_EQ(d.w.ReplaceAll("[Name]", "Haus"), 1);
    EXPECT_TRUE(d.text().endsWith("Haus"));
    const QByteArray rtf = d.rtf();
    EXPECT_TRUE(rtf.contains("PAGEREF _Toc1"));
    RichDocument back;
    ASSERT_TRUE(RtfReader().read(rtf, back));
    bool found = false;
    for (QTextBlock b = back.body()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const auto f = it.fragment().charFormat();
            if (f.property(wb::shell::richtext::prop::Field).toInt() == int(wb::shell::richtext::FieldKind::PageRef))
                found = f.property(wb::shell::richtext::prop::FieldArg).toString() == "_Toc1";
        }
    EXPECT_TRUE(found);
    d.w.cursor().movePosition(QTextCursor::Start);
    EXPECT_TRUE(d.w.Find("siehe"));
    EXPECT_FALSE(d.w.Find("fehlt"));
}

TEST(Flavours, NoneWritesNothing)
{
    RichDocument doc;
    ReportDocument w(&doc, Flavour::None);
    w.WriteFmt("%d", {1});
    w.CreateTable("T", 1, 1, {1}, false);
    w.WriteHeading("x", 1);
    w.NewPage();
    EXPECT_TRUE(doc.body()->isEmpty());
}

TEST(Tables, KeptTableMovesWholeToTheNextPageWhenPaginated)
{
    for (const bool keep : {true, false}) {
        ReportSettings s;
        s.KeepTables = keep;
        Doc d(Flavour::RichText, s);
        while (d.w.SpaceLeftOnPage() > 600)
            d.w.WritePlain("Zeile\r");
        d.w.CreateTable("T", 2, 8, {8, 9}, false);
        d.w.LeaveTable(false);
        RichDocument back;
        ASSERT_TRUE(RtfReader().read(d.rtf(), back));
        QImage device(794, 1123, QImage::Format_RGB32);
        wb::shell::richtext::Paginator pg(back, &device);
        ReportDocument r(&back, Flavour::RichText);
        QTextTable* t = r.tablesNamed("T").at(0);
        // the first row of a kept table is on the second page, else on the first
        const int first = t->cellAt(0, 0).firstCursorPosition().position();
        const int last = t->cellAt(7, 0).firstCursorPosition().position();
        EXPECT_EQ(pg.pageOfPosition(first), keep ? 1 : 0) << keep;
        EXPECT_EQ(pg.pageOfPosition(last), 1) << keep;
    }
}

TEST(InsertPicture, VectorPictureStaysVectorInThePdf)
{
    const QString pdfimages = QStandardPaths::findExecutable("pdfimages");
    if (pdfimages.isEmpty())
        GTEST_SKIP() << "pdfimages is not installed";
    wbtest::TempDir dir;
    Doc d;
    d.w.InsertPictureSvg(kSvg, true);
    wb::shell::richtext::PdfExportSettings pdf;
    wb::shell::richtext::PrintSettings print;
    pdf.graphicsAsBitmap = false;  // "Grafiken als Bitmap" off
    QString error;
    ASSERT_TRUE(wb::shell::richtext::exportPdf(d.rich, dir.file("v.pdf"), pdf, print, &error)) << error.toStdString();
    pdf.graphicsAsBitmap = true;
    ASSERT_TRUE(wb::shell::richtext::exportPdf(d.rich, dir.file("b.pdf"), pdf, print, &error)) << error.toStdString();
    auto images = [&](const QString& f) {
        QProcess p;
        p.start(pdfimages, {"-list", f});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size() - 2;  // two header lines
    };
    EXPECT_EQ(images(dir.file("v.pdf")), 0);
    EXPECT_GE(images(dir.file("b.pdf")), 1);
}

// A fragment's table selected inside an edit block (the frame tree not rebuilt yet) is the one the
// frame-tree lookup finds afterwards: the last of that name; refused when the fragment has none,
// when text was written after it, or when it did not go in at the document's end.
TEST(Tables, InsertedTableSelectedWithoutTheFrameTree)
{
    RichDocument frag;
    ReportDocument f(&frag, Flavour::RichText);
    for (const char* name : {"A", "B", "A"}) {
        f.CreateTable(QString::fromLatin1(name), 2, 2, {3, 3}, false);
        f.WriteMarkedText(QString::fromLatin1(name) + QString::number(frag.body()->characterCount()));
        f.LeaveTable(true);
    }
    for (const Flavour flavour : {Flavour::RichText, Flavour::Office}) {
        Doc d(flavour);
        d.w.CreateTable("A", 2, 2, {3, 3}, false);
        d.w.LeaveTable(true);
        QTextCursor block(d.rich.body());
        block.beginEditBlock();
        d.w.InsertFragmentDocument(frag);
        EXPECT_FALSE(d.w.SelectInsertedTable("C", "C1"));
        ASSERT_TRUE(d.w.SelectInsertedTable("A", "A1"));
        d.w.SelectCell(1, 1);
        d.w.WritePlain("neu");
        block.endEditBlock();
        const auto renamed = d.w.tablesNamed("A1");
        ASSERT_EQ(renamed.size(), 1u);
        EXPECT_EQ(renamed[0], d.w.currentTable());
        EXPECT_EQ(d.w.tablesNamed("A").size(), 2u);
        EXPECT_TRUE(renamed[0]->cellAt(0, 0).firstCursorPosition().block().text().startsWith("A"));
        EXPECT_EQ(renamed[0]->cellAt(1, 1).firstCursorPosition().block().text(), "neu");
        // the frame-tree lookup picks the same table on a twin document
        Doc twin(flavour);
        twin.w.CreateTable("A", 2, 2, {3, 3}, false);
        twin.w.LeaveTable(true);
        twin.w.InsertFragmentDocument(frag);
        twin.w.SelectTable("A", "A1");
        EXPECT_EQ(twin.w.currentTable()->firstPosition(), renamed[0]->firstPosition());
    }
    // refused: text after the fragment, a fragment not at the document's end
    Doc after;
    after.w.InsertFragmentDocument(frag);
    after.w.WritePlain("x");
    EXPECT_FALSE(after.w.SelectInsertedTable("A", "A1"));
    Doc inside;
    inside.w.CreateTable("T", 1, 1, {3}, false);
    inside.w.InsertFragmentDocument(frag);
    EXPECT_FALSE(inside.w.SelectInsertedTable("A", "A1"));
    EXPECT_TRUE(inside.w.tablesNamed("A1").empty());
}

// Pieces written in place give the document of side documents inserted where they began: the
// pieces' paragraph formats (tab stops and alignment set on a piece's first paragraph, the
// paragraphs a piece starts), tables at a piece's start and left inside the open edit block, the
// writing attributes and current table each piece starts with, the write position after them.
TEST(Pieces, InPlaceGiveTheDocumentOfInsertedSideDocuments)
{
    using Piece = std::function<void(ReportDocument&)>;
    const std::vector<std::pair<const char*, std::vector<Piece>>> cases = {
        {"tab stops on the first paragraph",
         {[](ReportDocument& w) {
             w.SetTabStops({3}, 1);
             w.WriteMarkedText("a\tb\rc\td\r");
         }}},
        {"no paragraph end", {[](ReportDocument& w) { w.SetParagraphAlignment(2); w.WriteMarkedText("#Fx"); }}},
        {"table first, left in the block",
         {[](ReportDocument& w) {
             w.CreateTable("T", 2, 2, {2, 2}, false);
             w.SelectCell(1, 1);
             w.WriteMarkedText("z");
             w.LeaveTable(true);
             w.WriteMarkedText("after\r");
         }}},
        {"ends inside a table",
         {[](ReportDocument& w) {
             w.WriteMarkedText("vor\r");
             w.CreateTable("E", 2, 1, {2, 2}, false);
             w.SelectCell(0, 0);
             w.WriteMarkedText("e");
         }}},
        {"attributes and table of the start",
         {[](ReportDocument& w) {
              w.SetBold(true);
              w.SetFontSize(14);
              w.WriteMarkedText("one\r");
              w.SetParagraphAlignment(1);
          },
          [](ReportDocument& w) {
              EXPECT_EQ(w.currentTable(), nullptr);
              w.WriteMarkedText("two\r");
              w.SetTabStops({5}, 0);
          }}},
    };
    for (const Flavour flavour : {Flavour::RichText, Flavour::Office})
        for (const auto& [name, pieces] : cases) {
            const auto start = [](ReportDocument& w) {
                w.SetTabStops({14}, 0);
                w.WriteMarkedText("Kopf\tx");
                w.CreateTable("K", 1, 1, {2}, false);
                w.LeaveTable(false);
            };
            Doc side(flavour);
            start(side.w);
            std::vector<std::unique_ptr<RichDocument>> docs;
            for (const Piece& p : pieces) {
                docs.push_back(std::make_unique<RichDocument>());
                side.w.BeginSideDocument(docs.back().get());
                p(side.w);
                side.w.EndSideDocument();
            }
            for (const auto& d : docs)
                side.w.InsertFragmentDocument(*d);
            side.w.WriteMarkedText("Ende");
            Doc place(flavour);
            start(place.w);
            QTextTable* before = place.w.currentTable();
            {
                QTextCursor block(place.rich.body());
                block.beginEditBlock();
                for (const Piece& p : pieces) {
                    place.w.BeginPiece();
                    p(place.w);
                    place.w.EndPiece();
                }
                block.endEditBlock();
            }
            EXPECT_EQ(place.w.currentTable(), before) << name;
            place.w.WriteMarkedText("Ende");
            EXPECT_EQ(place.text(), side.text()) << name;
            EXPECT_EQ(place.rtf(), side.rtf()) << name << (flavour == Flavour::Office ? " (office)" : "");
        }
}

// A fragment's tables selected inside an edit block after writing into its earlier ones are the
// ones the frame-tree lookup finds; refused when the tables were not collected right after the
// insertion or when the fragment has no such table.
TEST(Tables, FragmentTablesSelectedAfterWritingIntoTheFragment)
{
    RichDocument frag;
    ReportDocument f(&frag, Flavour::RichText);
    for (const char* name : {"A", "B", "A"}) {
        f.CreateTable(QString::fromLatin1(name), 2, 2, {3, 3}, false);
        f.LeaveTable(true);
    }
    const auto fill = [&](Doc& d, bool block) {
        d.w.CreateTable("B", 1, 1, {3}, false);
        d.w.LeaveTable(true);
        QTextCursor edit(d.rich.body());
        if (block)
            edit.beginEditBlock();
        d.w.InsertFragmentDocument(frag);
        for (const char* name : {"B", "A"}) {
            if (block) {
                ASSERT_TRUE(d.w.SelectFragmentTable(QString::fromLatin1(name), QString::fromLatin1(name) + "1"));
                EXPECT_FALSE(d.w.SelectFragmentTable("C", "C1"));
            } else {
                d.w.SelectTable(QString::fromLatin1(name), QString::fromLatin1(name) + "1");
            }
            d.w.SelectCell(1, 1);
            d.w.WritePlain(QString::fromLatin1(name) + "neu");
        }
        d.w.LeaveTable(true);
        d.w.WritePlain("danach");
        if (block)
            edit.endEditBlock();
    };
    Doc inBlock, tree;
    fill(inBlock, true);
    fill(tree, false);
    EXPECT_EQ(inBlock.rtf(), tree.rtf());
    EXPECT_EQ(inBlock.w.tablesNamed("A1").size(), 1u);
    EXPECT_EQ(inBlock.w.tablesNamed("B").size(), 1u); // the table before the fragment keeps its name
    // collected too late: text written before the first lookup
    Doc late;
    late.w.InsertFragmentDocument(frag);
    late.w.WritePlain("x");
    EXPECT_FALSE(late.w.SelectFragmentTable("A", "A1"));
    EXPECT_TRUE(late.w.tablesNamed("A1").empty());
}

// A table inserted as a copy of its shape gives the document of the shape written in place: built
// the first time, copied the next, in both flavours, behind text with tab stops, with other
// writing attributes (which must not take a shape built under the first ones); a shape whose
// build fails leaves what it wrote, as writing in place does.
TEST(Tables, ShapeCopiesGiveTheTableWrittenInPlace)
{
    const auto shape = [](ReportDocument& w) {
        w.CreateTable("S", 3, 3, {2, 1.5, 1.5}, false);
        w.SelectCell(0, 0);
        w.MergeCellRight(0, 0);
        w.MergeCellRight(0, 0);
        for (int r = 1; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                w.SelectCell(c, r);
                w.SetCellAlignment(c == 0 ? 0 : 1);
                w.SetCellBorder(c, r, r == 2);
            }
        w.SelectCell(0, 1);
        w.WriteMarkedText("fest |Dx");
    };
    const auto values = [](ReportDocument& w, int k) {
        w.SelectCell(0, 0);
        w.WriteMarkedText(QString("Titel %1:\n").arg(k));
        w.SelectCell(2, 2);
        w.WriteMarkedText(QString("%1,5").arg(k));
        w.LeaveTable(true);
    };
    for (const Flavour flavour : {Flavour::RichText, Flavour::Office}) {
        Doc place(flavour), copy(flavour);
        for (Doc* d : {&place, &copy}) {
            d->w.SetTabStops({4}, 1);
            d->w.WriteMarkedText("vorher\tx\r");
        }
        for (int k = 0; k < 4; ++k) {
            if (k == 2)
                for (Doc* d : {&place, &copy})
                    d->w.charFormat().setFontItalic(true);
            if (k == 3)
                for (Doc* d : {&place, &copy})
                    d->w.WriteMarkedText("im Absatz ");
            shape(place.w);
            RichDocument::setTableName(place.w.currentTable(), QString("T%1").arg(k));
            copy.w.InsertTableShape("S", QString("T%1").arg(k), shape);
            EXPECT_EQ(copy.w.cursor().position(), place.w.cursor().position()) << k;
            values(place.w, k);
            values(copy.w, k);
        }
        EXPECT_EQ(copy.text(), place.text());
        EXPECT_EQ(copy.rtf(), place.rtf()) << (flavour == Flavour::Office ? "office" : "rich text");
        EXPECT_EQ(copy.w.tablesNamed("T3").size(), 1u);
    }
    // a failing build: the table it made stays current, the error goes on
    const auto failing = [](ReportDocument& w) {
        w.CreateTable("F", 2, 1, {2, 2}, false);
        w.SelectCell(1, 0);
        w.WriteMarkedText("halb");
        w.SelectCell(5, 0);
    };
    Doc place, copy;
    EXPECT_THROW(failing(place.w), wb::EInternException);
    EXPECT_THROW(copy.w.InsertTableShape("F", "F", failing), wb::EInternException);
    EXPECT_EQ(copy.rtf(), place.rtf());
    ASSERT_NE(copy.w.currentTable(), nullptr);
    EXPECT_EQ(copy.w.currentTable()->cellAt(0, 1).firstCursorPosition().block().text(), "halb");
}

// A report written inside one edit block (the frame tree rebuilt once, at its end) is the report
// written primitive by primitive: the same text, formats and page breaks of the headings' measure,
// with tables left behind, a forced page break, pictures and sections long enough to fill pages.
TEST(OptimizePageBreak, OneEditBlockGivesTheSameReport)
{
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const auto write = [&](ReportDocument& w) {
        for (int s = 0; s < 24; ++s) {
            w.WriteHeading(QStringLiteral("Abschnitt %1: Wärmeschutz").arg(s + 1), 1);
            for (int l = 0; l < 4 + (s * 7) % 13; ++l)
                w.WriteFmt("#FZeile %d:|D U-Wert %.3n W/(m²K)\r", {l, 0.2 + l * 0.01});
            const int rows = 3 + (s * 5) % 17;
            w.CreateTable(QStringLiteral("T%1").arg(s), 3, rows, {4, 3, 3}, true);
            w.MergeRow(0);
            w.WriteMarkedText(QStringLiteral("#FTabelle %1").arg(s));
            for (int r = 1; r < rows; ++r)
                for (int c = 0; c < 3; ++c) {
                    w.SelectCell(c, r);
                    w.WriteFmt(c == 0 && r % 4 == 0 ? "Zeile %.0f, ein Text, der in der Spalte umbricht" : "%.2n", {r * 3.0 + c});
                }
            w.SetRowBottomBorder(0, true);
            w.SetRowColor(rows - 1, 0xE0E0E0);
            w.LeaveTable(true);
            for (int l = 0; l < (s * 13) % 37; ++l)
                w.WriteFmt("Nachtrag %d\r", {l});
            if (s % 3 == 1)
                w.InsertPictureImage(picture, false, 4536, 0);
            if (s == 8)
                w.NewPage();
        }
    };
    Doc plain, block, batch;
    write(plain.w);
    {
        QTextCursor edit(block.rich.body());
        edit.beginEditBlock();
        write(block.w);
        edit.endEditBlock();
    }
    batch.w.BeginBatch();
    write(batch.w);
    batch.w.EndBatch();
    EXPECT_EQ(block.text(), plain.text());
    EXPECT_EQ(block.rtf(), plain.rtf());
    EXPECT_EQ(batch.rtf(), plain.rtf());
    QImage device(794, 1123, QImage::Format_RGB32);
    int breaks = 0;
    for (QTextBlock b = plain.rich.body()->begin(); b.isValid(); b = b.next())
        breaks += bool(b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_GE(breaks, 4) << wb::shell::richtext::Paginator(plain.rich, &device).pageCount(); // the measure did break pages, besides the forced break
    EXPECT_EQ(wb::shell::richtext::Paginator(block.rich, &device).pageCount(),
              wb::shell::richtext::Paginator(plain.rich, &device).pageCount());
}

// SelectCell puts the write position at the cell's end: cells of one and of two paragraphs, the
// table's last cell, a cell holding a nested table, merged cells, inside an open edit block.
TEST(Tables, SelectedCellEndsWhereItsContentDoes)
{
    Doc d;
    QTextCursor block(d.rich.body());
    block.beginEditBlock();
    d.w.CreateTable("T", 3, 2, {2, 2, 2}, false);
    QTextTable* t = d.w.currentTable();
    d.w.SelectCell(0, 0);
    d.w.WriteMarkedText("eins\rzwei");
    d.w.SelectCell(1, 0);
    d.w.WriteMarkedText("x");
    d.w.SelectCell(1, 1);
    d.w.MergeCellRight(1, 1);
    QTextCursor inner = t->cellAt(0, 2).firstCursorPosition();
    inner.insertTable(1, 1);
    struct Case {
        int col, row;
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 0}, Case{0, 1}, Case{1, 1}, Case{2, 1}}) {
        d.w.SelectCell(c.col, c.row);
        EXPECT_EQ(d.w.cursor().position(), t->cellAt(c.row, c.col).lastCursorPosition().position()) << c.col << "," << c.row;
    }
    // cells spanning rows, and rows and columns: every place, also the covered ones
    d.w.LeaveTable(true);
    d.w.CreateTable("U", 4, 3, {2, 2, 2, 2}, false);
    QTextTable* u = d.w.currentTable();
    u->mergeCells(0, 1, 2, 1);
    u->mergeCells(1, 2, 2, 2);
    d.w.SelectCell(3, 0);
    d.w.WriteMarkedText("y\rz");
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            d.w.SelectCell(c, r);
            EXPECT_EQ(d.w.cursor().position(), u->cellAt(r, c).lastCursorPosition().position()) << c << "," << r;
        }
    block.endEditBlock();
}

namespace {

// Where LeaveTable puts the write position from every place of the body (the place itself when
// no table holds it), swept forwards or backwards.
std::vector<int> leavingPlaces(ReportDocument& w, QTextDocument* d, bool backwards)
{
    const QTextCursor kept = w.cursor();
    const int n = d->characterCount();
    std::vector<int> out(std::size_t(n), -1);
    for (int k = 0; k < n; ++k) {
        const int p = backwards ? n - 1 - k : k;
        w.cursor().setPosition(p);
        w.LeaveTable(false);
        out[std::size_t(p)] = w.cursor().position();
    }
    w.cursor() = kept;
    return out;
}

} // namespace

// Inside a batch the tables holding a place are found without Qt's frame tree, which knows none
// of the tables made since the batch began: tables nested in new and in earlier tables, a
// fragment's nested tables, a table in a plain frame, tables at the start and the end; page
// breaks written and measures taken in cells and between tables come out as without a batch.
TEST(Batch, TablesHoldingAPlaceFoundWithoutTheFrameTree)
{
    RichDocument frag;
    {
        ReportDocument f(&frag, Flavour::RichText);
        f.WriteMarkedText("Baustein\r");
        f.CreateTable("F", 2, 2, {3, 3}, false);
        f.SelectCell(1, 1);
        f.CreateTable("G", 1, 2, {2}, false);
        f.WriteMarkedText("g0");
        f.SelectCell(0, 1);
        f.WriteMarkedText("g1\rzwei");
        f.LeaveTable(true);
        f.WriteMarkedText("Ende");
    }
    std::vector<int> space;
    const auto measure = [&](ReportDocument& w) { space.push_back(w.SpaceLeftOnPage()); };
    // the earlier part, written before the batch: a table at the start, one nested in it
    const auto before = [&](ReportDocument& w) {
        w.CreateTable("Alt", 2, 2, {3, 3}, false);
        w.WriteMarkedText("a");
        w.SelectCell(1, 1);
        w.CreateTable("AltInnen", 1, 1, {2}, false);
        w.WriteMarkedText("ai");
        w.LeaveTable(true);
        w.WriteMarkedText("Text danach\r");
    };
    const auto inside = [&](ReportDocument& w, QTextDocument* d) {
        for (int s = 0; s < 3; ++s) {
            w.WriteHeading(QStringLiteral("Abschnitt %1").arg(s + 1), 1);
            w.CreateTable(QStringLiteral("N%1").arg(s), 2, 3, {3, 3}, false);
            w.SelectCell(1, 1);
            w.CreateTable(QStringLiteral("Innen%1").arg(s), 1, 2, {2}, false);
            w.WriteMarkedText("innen");
            measure(w);
            w.WriteMarkedText("\f"); // a page break in a nested cell
            w.WriteMarkedText("nach dem Umbruch");
            measure(w);
            w.LeaveTable(true);
            w.WriteMarkedText("\f");
            measure(w);
            w.InsertFragmentDocument(frag);
            w.NewParagraph();
            for (int l = 0; l < 30 * s; ++l)
                w.WriteFmt("Zeile %d\r", {l});
            measure(w);
        }
        // a table in an earlier table's cell
        QTextTable* alt = w.tablesNamed("Alt").at(0);
        w.cursor() = alt->cellAt(0, 1).firstCursorPosition();
        w.CreateTable("InAlt", 1, 1, {2}, false);
        w.WriteMarkedText("neu im alten");
        measure(w);
        // a table in a plain frame
        w.GotoDocumentEnd();
        QTextFrameFormat ff;
        ff.setBorder(1);
        w.cursor().insertFrame(ff);
        w.WriteMarkedText("Rahmen\r");
        QTextTable* framed = w.cursor().insertTable(2, 2);
        w.cursor() = framed->cellAt(1, 0).firstCursorPosition();
        w.WriteMarkedText("im Rahmen");
        measure(w);
        // a table as the last thing written
        w.GotoDocumentEnd();
        w.CreateTable("Letzte", 1, 1, {3}, false);
        w.WriteMarkedText("x");
        (void)d;
    };

    Doc plain;
    before(plain.w);
    inside(plain.w, plain.rich.body());
    const std::vector<int> plainSpace = std::exchange(space, {});
    const std::vector<int> expected = leavingPlaces(plain.w, plain.rich.body(), false);

    Doc batch;
    before(batch.w);
    batch.w.BeginBatch();
    inside(batch.w, batch.rich.body());
    EXPECT_EQ(leavingPlaces(batch.w, batch.rich.body(), false), expected);
    EXPECT_EQ(leavingPlaces(batch.w, batch.rich.body(), true), expected);
    batch.w.EndBatch();
    EXPECT_EQ(space, plainSpace);
    EXPECT_EQ(batch.rtf(), plain.rtf());
    // the places held by tables were many: the sweep saw them
    int held = 0;
    for (std::size_t p = 0; p < expected.size(); ++p)
        held += expected[p] != int(p);
    EXPECT_GT(held, 100);
    // after the batch the tables are in the frame tree: the last one named so is found
    batch.w.SelectTable("G", "G1");
    EXPECT_EQ(batch.w.tablesNamed("G1").size(), 1u);
}
