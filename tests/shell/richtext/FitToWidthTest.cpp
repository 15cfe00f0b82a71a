// A table and a picture wider than the body, as printed: the paginator scales each into the text
// width, so the table's right border and the picture's right edge are on the paper inside the
// body, not cut off at its edge. (A table whose cells reach over the edge the paginator also
// scales after a layout; a picture only the fitting before the layout.)
#include "shell/richtext/PdfExport.h"
#include "shell/richtext/RichDocument.h"

#include "support/TempDir.h"

#include <QImage>
#include <cstdlib>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace wb::shell::richtext;

namespace {

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One page of a PDF rendered in grey at dpi.
QImage rendered(const QString& pdf, int dpi)
{
    const QString stem = pdf + QStringLiteral(".page");
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-singlefile"),
                                     pdf, stem});
    return QImage(stem + QStringLiteral(".pgm"));
}

bool dark(const QImage& page, int x, int y) { return qGray(page.pixel(x, y)) < 110; }

// The columns that are black in the rows of the picture (the rows holding its light grey).
QList<int> blackColumnsOfThePicture(const QImage& page)
{
    QList<int> rows;
    for (int y = 0; y < page.height(); ++y) {
        int grey = 0;
        for (int x = 0; x < page.width(); ++x)
            grey += std::abs(qGray(page.pixel(x, y)) - 224) < 8;
        if (grey > 20)
            rows << y;
    }
    QList<int> out;
    for (int x = 0; x < page.width(); ++x)
        for (int y : rows)
            if (qGray(page.pixel(x, y)) < 60) {
                out << x;
                break;
            }
    return out;
}

// The columns of the table's vertical borders: between its first and last horizontal border
// (a dark row over at least a third of the paper), dark nearly all the way down.
QList<int> verticalBordersOfTheTable(const QImage& page)
{
    int top = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        int n = 0;
        for (int x = 0; x < page.width(); ++x)
            n += dark(page, x, y);
        if (n > page.width() / 3) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    }
    QList<int> out;
    if (top < 0 || bottom - top < 4)
        return out;
    for (int x = 0; x < page.width(); ++x) {
        int n = 0;
        for (int y = top; y <= bottom; ++y)
            n += dark(page, x, y);
        if (n >= 0.9 * (bottom - top + 1))
            out << x;
    }
    return out;
}

} // namespace

TEST(FitToWidth, WideTableAndPictureArePrintedWithinTheTextWidth)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftotext or pdftoppm is not installed";
    wbtest::TempDir tmp;
    RichDocument d;
    const double body = twipsToPx(d.page.bodyWidth());
    QTextCursor c(d.body());
    c.insertText(QStringLiteral("Eine Tabelle, breiter als der Satzspiegel:"));
    // three fixed columns, together 1.6 times the body, with black borders; the text stays in
    // the first column, inside the body even where the table is not scaled
    QTextTableFormat tf;
    tf.setBorder(2);
    tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tf.setBorderBrush(Qt::black);
    tf.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 0.5 * body), QTextLength(QTextLength::FixedLength, 0.5 * body),
                                  QTextLength(QTextLength::FixedLength, 0.6 * body)});
    QTextTable* t = c.insertTable(2, 3, tf);
    for (int r = 0; r < 2; ++r)
        t->cellAt(r, 0).firstCursorPosition().insertText(QStringLiteral("Zeile%1").arg(r));
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("Ein Bild, breiter als der Satzspiegel:\n"));
    // a light picture of 1.5 body widths whose right tenth is black
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"60\">"
                           "<rect width=\"300\" height=\"60\" fill=\"#e0e0e0\"/><rect x=\"270\" width=\"30\" height=\"60\" fill=\"#000000\"/></svg>";
    d.insertVectorPicture(c, svg, QSize(int(1.5 * d.page.bodyWidth()), int(0.3 * d.page.bodyWidth())), 150);
    c.insertText(QStringLiteral("\nEnde"));
    const QString pdf = tmp.file(QStringLiteral("breit.pdf"));
    QString error;
    ASSERT_TRUE(exportPdf(d, pdf, {}, {}, &error)) << error.toStdString();

    // the body's edges on the paper, in points
    const double left = d.page.marginLeft / 20.0, right = (d.page.paperWidth - d.page.marginRight) / 20.0;
    // every word on the paper inside the body
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\"[^>]*>([^<]*)</word>"));
    int words = 0;
    for (auto it = word.globalMatch(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")})); it.hasNext();) {
        const auto m = it.next();
        ++words;
        EXPECT_GE(m.captured(1).toDouble(), left - 1) << m.captured(3).toStdString();
        EXPECT_LE(m.captured(2).toDouble(), right + 1) << m.captured(3).toStdString();
    }
    EXPECT_GE(words, 10);
    const int dpi = 100;
    const double px = dpi / 72.0;
    const QImage page = rendered(pdf, dpi);
    ASSERT_FALSE(page.isNull());
    // the table: its right border is printed, at the body's right edge (a table cut at the edge
    // has none)
    const QList<int> borders = verticalBordersOfTheTable(page);
    ASSERT_GE(borders.size(), 2);
    EXPECT_LE(borders.first(), int(left * px) + 2);
    EXPECT_GE(borders.last(), int(right * px) - 3);
    EXPECT_LE(borders.last(), int(right * px) + 1);
    // the picture: its black right tenth is printed whole, and ends inside the body (a picture
    // cut at the edge loses it)
    const QList<int> black = blackColumnsOfThePicture(page);
    ASSERT_FALSE(black.isEmpty());
    EXPECT_GE(black.first(), int(left * px) - 1);
    EXPECT_LE(black.last(), int(right * px) + 1);
    EXPECT_GE(black.size(), int(0.1 * (right - left) * px) - 2);
}
