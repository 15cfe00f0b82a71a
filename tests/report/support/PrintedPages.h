#pragma once
// Checks of a report as printed: its PDF's words read back with pdftotext -bbox and its pages
// rendered with pdftoppm. Every word inside the body's width, no number or unit of a table split
// over lines or cells, every contents entry on the page of its heading, every month of a monthly
// table with its values on its line, no page mostly black.
#include "report/support/DarkPages.h"
#include "report/support/ReportReader.h"
#include "report/engine/TfrmAusgabe.h"
#include "shell/richtext/PdfExport.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <gtest/gtest.h>

namespace wbtest::report {

struct PdfWord {
    double x0, y0, x1, y1;
    QString text;
};

inline bool HavePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
           && !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

// The words of each page (points from the paper's top-left corner).
inline std::vector<std::vector<PdfWord>> PdfWords(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    std::vector<std::vector<PdfWord>> pages;
    static const QRegularExpression page(QStringLiteral("<page "));
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    const QStringList parts = html.split(page);
    for (qsizetype i = 1; i < parts.size(); ++i) {
        std::vector<PdfWord> words;
        for (auto it = word.globalMatch(parts[i]); it.hasNext();) {
            const auto m = it.next();
            QString t = m.captured(5);
            t.replace(QStringLiteral("&amp;"), QStringLiteral("&")).replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&quot;"), QStringLiteral("\""));
            words.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble(), t});
        }
        pages.push_back(std::move(words));
    }
    return pages;
}

// The words of each page of a saved RTF as the office suite prints it (empty, with a failure, when
// it cannot); the suite's profile and its PDF in folder (kept in WB_PRINTED_PAGES_DIR when set).
inline std::vector<std::vector<PdfWord>> OfficePrintedWords(const QString& rtf, const QString& folder)
{
    const QByteArray profile = qgetenv("WB_SOFFICE_PROFILE");
    qputenv("WB_SOFFICE_PROFILE", (folder + QStringLiteral("/soffice-profile")).toLocal8Bit());
    QString error;
    const bool printed = wb::report::OfficeConverter::ConvertAll({rtf}, QStringLiteral("pdf"), folder, &error, 120000);
    if (profile.isEmpty())
        qunsetenv("WB_SOFFICE_PROFILE");
    else
        qputenv("WB_SOFFICE_PROFILE", profile);
    if (!printed) {
        ADD_FAILURE() << error.toStdString();
        return {};
    }
    const QString pdf = folder + QLatin1Char('/') + QFileInfo(rtf).completeBaseName() + QStringLiteral(".pdf");
    const QString keep = qEnvironmentVariable("WB_PRINTED_PAGES_DIR");
    if (!keep.isEmpty())
        for (const QString& file : {pdf, rtf})
            QFile::copy(file, keep + QStringLiteral("/office-") + QFileInfo(file).fileName());
    return PdfWords(pdf);
}

// Each contents entry ("heading=bookmark") names the page its heading begins on (printed
// numbers from firstPageNumber on); printedHeadings: the heading a form prints where its
// contents entry reads otherwise.
inline void CheckContents(const std::vector<std::vector<PdfWord>>& pages, const QStringList& toc, int firstPageNumber,
                          const QHash<QString, QString>& printedHeadings = {})
{
    int tocPage = -1;
    for (std::size_t p = 0; p < pages.size() && tocPage < 0; ++p)
        for (const PdfWord& w : pages[p])
            if (w.text == QLatin1String("Inhaltsverzeichnis"))
                tocPage = int(p);
    ASSERT_GE(tocPage, 0);
    const auto line = [&](const std::vector<PdfWord>& ws, const PdfWord& first) {
        QStringList out;
        for (const PdfWord& o : ws)
            if (std::abs(o.y1 - first.y1) < 2 && o.x0 >= first.x0 - 0.5)
                out << o.text;
        return out.join(QLatin1Char(' '));
    };
    // contents: the page number of the heading's contents line; else the page of the first
    // line outside the contents that the heading begins
    const auto pageOf = [&](const QString& heading, bool contents) {
        const QStringList first = heading.split(QLatin1Char(' '));
        for (std::size_t p = 0; p < pages.size(); ++p) {
            if (contents && int(p) != tocPage)
                continue;
            for (const PdfWord& w : pages[p]) {
                if (w.text != first.first() || std::any_of(pages[p].begin(), pages[p].end(), [&](const PdfWord& o) {
                        return std::abs(o.y1 - w.y1) < 2 && o.x1 < w.x0;
                    }))
                    continue;
                const QString l = line(pages[p], w);
                if (l != heading && !l.startsWith(heading + QLatin1Char(' ')))
                    continue;
                // a contents line: the heading and its page number at the end
                bool ok = false;
                const int n = l.section(QLatin1Char(' '), -1).toInt(&ok);
                const bool entry = int(p) == tocPage && ok && l.size() > heading.size();
                if (contents && entry)
                    return n;
                if (!contents && !entry)
                    return int(p) + firstPageNumber;
            }
        }
        return -1;
    };
    for (const QString& entry : toc) {
        const QString heading = entry.left(entry.lastIndexOf(QLatin1Char('='))).simplified();
        const int listed = pageOf(heading, true), found = pageOf(printedHeadings.value(heading, heading), false);
        EXPECT_GT(listed, 0) << heading.toStdString();
        EXPECT_EQ(listed, found) << heading.toStdString();
    }
}

// Calls f(table name, column, row, text) once for each cell of the body's tables (a merged cell
// at its first place).
template <class F>
void forEachCell(const RichDocument& doc, F f)
{
    for (const auto& [name, t] : Tables(doc))
        for (int r = 0; r < t->rows(); ++r)
            for (int c = 0; c < t->columns(); ++c) {
                const QTextTableCell cell = t->cellAt(r, c);
                if (cell.row() == r && cell.column() == c)
                    f(name, c, r, Cell(t, c, r));
            }
}

// The words of a header or footer as printed on the page of that number: page fields resolved.
inline QString PrintedPart(const RichDocument& doc, RichDocument::Part part, int number, int pages)
{
    using wb::shell::richtext::FieldKind;
    namespace prop = wb::shell::richtext::prop;
    QString text;
    const QTextDocument* d = doc.part(part);
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            switch (FieldKind(f.charFormat().intProperty(prop::Field))) {
            case FieldKind::Page: text += QString::number(number); break;
            case FieldKind::NumPages: text += QString::number(pages); break;
            default: text += f.text(); break;
            }
        }
        text += QLatin1Char(' ');
    }
    return text.simplified();
}

// The report as laid out for its PDF: no table row that fits on a page is split over two,
// no box title (a shaded row of bold text) ends a page with its table going on, no heading (a
// line of bold text) ends a page with its text going on; with the PDF's words: a table with
// caption rows going on over a page prints its caption again above its rows there.
inline void CheckKeptTogether(const RichDocument& doc, const std::vector<std::vector<PdfWord>>* printed = nullptr)
{
    QBuffer nowhere;
    nowhere.open(QIODevice::WriteOnly);
    QPdfWriter device(&nowhere);  // as the PDF export lays out
    device.setResolution(600);
    const wb::shell::richtext::PageSetup paper = doc.page.laidOut();
    device.setPageSize(QPageSize(QSizeF(paper.paperWidth / 20.0, paper.paperHeight / 20.0), QPageSize::Point, QString(), QPageSize::ExactMatch));
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
    const wb::shell::richtext::Paginator p(doc, &device);
    const QTextDocument* laid = p.layoutDocument();
    QAbstractTextDocumentLayout* layout = laid->documentLayout();
    const double h = p.bodyRect().height();
    const auto bold = [](const QTextBlock& b) {
        bool text = false;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().text().trimmed().isEmpty())
                continue;
            if (it.fragment().charFormat().fontWeight() < QFont::Bold)
                return false;
            text = true;
        }
        return text;
    };
    int faults = 0;
    const auto fault = [&](const QString& what) {
        if (++faults <= 8)
            ADD_FAILURE() << what.toStdString();
    };
    // the caption rows as the document has them (the laid-out copy's tables in the same order)
    std::vector<int> captions;
    for (QTextFrame* f : doc.body()->rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f))
            captions.push_back(t->format().headerRowCount());
    std::size_t tableIndex = 0;
    const QTextFrame* root = laid->rootFrame();
    for (QTextFrame::iterator it = root->begin(); !it.atEnd(); ++it) {
        if (auto* t = qobject_cast<QTextTable*>(it.currentFrame())) {
            const int captionRows = std::clamp(tableIndex < captions.size() ? captions[tableIndex] : 0, 0, t->rows());
            ++tableIndex;
            QString captionWord;  // the caption's first word
            for (int c = 0; c < t->columns() && captionRows > 0 && captionWord.isEmpty(); ++c)
                captionWord = Cell(t, c, 0).simplified().section(QLatin1Char(' '), 0, 0);
            if (printed && !captionWord.isEmpty()) {
                int page = p.pageOfPosition(t->cellAt(captionRows, 0).firstCursorPosition().position());
                for (int r = captionRows; r < t->rows(); ++r) {
                    const QTextCursor at = t->cellAt(r, 0).firstCursorPosition();
                    const int q = p.pageOfPosition(at.position());
                    if (q <= page || q >= int(printed->size()))
                        continue;
                    page = q;
                    // the row's top in points on its page; the caption above it
                    const double top = paper.marginTop / 20.0 + (layout->blockBoundingRect(at.block()).top() - q * h) * 72.0 / device.resolution();
                    const auto& words = (*printed)[std::size_t(q)];
                    if (std::none_of(words.begin(), words.end(), [&](const PdfWord& w) { return w.text == captionWord && w.y1 <= top + 1; }))
                        fault(QStringLiteral("the table going on with \"%1\" on page %2 prints no caption above it").arg(Cell(t, 0, r).simplified()).arg(q + 1));
                }
            }
            for (int r = captionRows; r < t->rows(); ++r) {
                double top = 1e300, bottom = -1e300;
                bool whole = true, title = true, shaded = false;
                int firstPage = 1 << 30, lastPage = -1;
                for (int c = 0; c < t->columns(); ++c) {
                    const QTextTableCell cell = t->cellAt(r, c);
                    whole &= cell.row() == r && cell.rowSpan() == 1;
                    if (cell.column() != c || cell.row() != r)
                        continue;
                    shaded |= cell.format().background().style() != Qt::NoBrush;
                    const QTextBlock first = cell.firstCursorPosition().block(), last = cell.lastCursorPosition().block();
                    top = std::min(top, layout->blockBoundingRect(first).top());
                    bottom = std::max(bottom, layout->blockBoundingRect(last).bottom());
                    if (!Cell(t, c, r).trimmed().isEmpty()) {  // where a cell's text is
                        firstPage = std::min(firstPage, p.pageOfPosition(cell.firstCursorPosition().position()));
                        lastPage = std::max(lastPage, p.pageOfPosition(cell.lastCursorPosition().position()));
                    }
                    for (QTextBlock b = first; b.isValid() && b.position() <= last.position(); b = b.next())
                        title &= b.text().trimmed().isEmpty() || bold(b);
                }
                const QString name = Cell(t, 0, r).simplified();
                if (whole && bottom - top <= h && lastPage > firstPage)
                    fault(QStringLiteral("the row \"%1\" is split over pages %2 and %3").arg(name).arg(firstPage + 1).arg(lastPage + 1));
                if (whole && title && shaded && r + 1 < t->rows() && !name.isEmpty()
                    && p.pageOfPosition(t->cellAt(r + 1, 0).firstCursorPosition().position()) > lastPage)
                    fault(QStringLiteral("the box title \"%1\" ends page %2").arg(name).arg(lastPage + 1));
            }
            continue;
        }
        const QTextBlock b = it.currentBlock();
        if (!b.isValid() || b.text().trimmed().isEmpty() || !bold(b) || !b.layout() || b.layout()->lineCount() != 1)
            continue;
        // what follows the heading: the next text or table, unless a page break comes first
        QTextFrame::iterator next = it;
        for (++next; !next.atEnd(); ++next) {
            if (next.currentFrame() || !next.currentBlock().text().trimmed().isEmpty())
                break;
        }
        if (next.atEnd())
            continue;
        const int at = next.currentFrame() ? next.currentFrame()->firstPosition() : next.currentBlock().position();
        const QTextFormat::PageBreakFlags flags = next.currentFrame() ? next.currentFrame()->frameFormat().pageBreakPolicy()
                                                                     : next.currentBlock().blockFormat().pageBreakPolicy();
        if (!(flags & QTextFormat::PageBreak_AlwaysBefore) && p.pageOfPosition(at) > p.pageOfPosition(b.position()))
            fault(QStringLiteral("the heading \"%1\" ends page %2").arg(b.text().simplified()).arg(p.pageOfPosition(b.position()) + 1));
    }
    EXPECT_EQ(faults, 0);
}

// Exports doc to pdf and checks the printed pages; toc: the contents entries ("heading=bookmark");
// printedHeadings: the heading a form prints where its contents entry reads otherwise.
inline void CheckPrinted(const RichDocument& doc, const QString& pdf, const QString& folder, const QStringList& toc = {},
                         const QHash<QString, QString>& printedHeadings = {})
{
    QString error;
    ASSERT_TRUE(wb::shell::richtext::exportPdf(doc, pdf, {}, {}, &error)) << error.toStdString();
    // WB_PRINTED_PAGES_DIR: a folder that keeps a copy of the PDF for looking at its pages
    const QString keep = qEnvironmentVariable("WB_PRINTED_PAGES_DIR");
    if (!keep.isEmpty())
        QFile::copy(pdf, keep + QLatin1Char('/') + QFileInfo(pdf).fileName());
    const auto pages = PdfWords(pdf);
    ASSERT_FALSE(pages.empty());
    // the document as written for other readers (RTF) holds no table wider than the body
    for (const auto& [name, t] : Tables(doc)) {
        if (t->parentFrame() != doc.body()->rootFrame())
            continue;
        double fixed = 0;
        for (const QTextLength& l : t->format().columnWidthConstraints())
            if (l.type() == QTextLength::FixedLength)
                fixed += l.rawValue();
        EXPECT_LE(fixed, wb::shell::richtext::twipsToPx(doc.page.bodyWidth()) + 0.5) << "table " << name.toStdString();
    }
    // the body's rectangle in points: the paginator clips there; a word outside its height is a
    // header's or footer's, but none lies across its top or bottom edge
    const double left = doc.page.marginLeft / 20.0, right = (doc.page.paperWidth - doc.page.marginRight) / 20.0;
    const double top = doc.page.marginTop / 20.0, bottom = (doc.page.paperHeight - doc.page.marginBottom) / 20.0;
    int outside = 0;
    QString stream;
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (const PdfWord& w : pages[p]) {
            stream += w.text + QLatin1Char('\n');
            if ((w.x0 < left - 1 || w.x1 > right + 1) && ++outside <= 5)
                ADD_FAILURE() << "page " << p + 1 << ": \"" << w.text.toStdString() << "\" at x " << w.x0 << ".." << w.x1
                              << " outside the body " << left << ".." << right;
            const auto across = [&](double edge) { return w.y0 < edge - 1 && w.y1 > edge + 1; };
            if ((across(top) || across(bottom)) && ++outside <= 5)
                ADD_FAILURE() << "page " << p + 1 << ": \"" << w.text.toStdString() << "\" at y " << w.y0 << ".." << w.y1
                              << " across the body's edge " << top << " or " << bottom;
        }
    EXPECT_EQ(outside, 0);
    // above and below the body only the header and the footer: the report's pages carry their
    // numbers there, and no copy of the body's text lies in the margins, visible or clipped
    for (std::size_t p = 0; p < pages.size(); ++p) {
        std::vector<const PdfWord*> above, below;
        for (const PdfWord& w : pages[p]) {
            if (w.y1 <= top + 1)
                above.push_back(&w);
            else if (w.y0 >= bottom - 1)
                below.push_back(&w);
        }
        const auto text = [](std::vector<const PdfWord*> ws) {
            std::sort(ws.begin(), ws.end(), [](const PdfWord* a, const PdfWord* b) {
                return std::abs(a->y1 - b->y1) > 2 ? a->y1 < b->y1 : a->x0 < b->x0;
            });
            QStringList out;
            for (const PdfWord* w : ws)
                out << w->text;
            return out.join(QLatin1Char(' '));
        };
        const int number = int(p) + doc.firstPageNumber();
        EXPECT_EQ(text(above).toStdString(), PrintedPart(doc, RichDocument::Part::Header, number, int(pages.size())).toStdString())
            << "page " << p + 1 << " above the body";
        EXPECT_EQ(text(below).toStdString(), PrintedPart(doc, RichDocument::Part::Footer, number, int(pages.size())).toStdString())
            << "page " << p + 1 << " below the body";
        EXPECT_TRUE(text(below).split(QLatin1Char(' ')).contains(QString::number(number))) << "page " << p + 1 << " has no page number";
    }
    // kept together as laid out: rows, headings and box titles
    CheckKeptTogether(doc, &pages);
    // words printed in pieces that touch on their line ("H", subscript "g", "/A"), joined
    QSet<QString> touching;
    for (const auto& words : pages)
        for (const PdfWord& w : words) {
            QString text = w.text;
            const PdfWord* cur = &w;
            for (int n = 0; n < 4 && cur; ++n) {
                const PdfWord* next = nullptr;
                for (const PdfWord& o : words)
                    if (&o != cur && std::abs(o.x0 - cur->x1) < 0.6 && std::abs(o.y1 - cur->y1) < 5 && o.x0 > cur->x0)
                        next = &o;
                if (next)
                    touching.insert(text += next->text);
                cur = next;
            }
        }
    // the numbers of the tables' cells are printed whole
    static const QRegularExpression number(QStringLiteral("^-?\\d[\\d.]*(,\\d+)?$"));
    int split = 0;
    forEachCell(doc, [&](const QString& name, int c, int r, const QString& text) {
        for (const QString& token : text.split(QRegularExpression(QStringLiteral("[\\s\\r\\n]+")), Qt::SkipEmptyParts))
            // numbers, and units or words with a slash ("kWh/a", "d/a"), which would break after it
            if (((token.size() >= 4 && number.match(token).hasMatch())
                 || (token.size() <= 24 && token.indexOf(QLatin1Char('/')) >= 0 && token.indexOf(QLatin1Char('/')) < token.size() - 1))
                && !stream.contains(token) && !touching.contains(token) && ++split <= 5)
                ADD_FAILURE() << "table " << name.toStdString() << " cell (" << c << ", " << r << "): \""
                              << token.toStdString() << "\" is not printed whole";
    });
    EXPECT_EQ(split, 0);
    // a number keeps its unit on its line, and words of a cell do not stand one a line: the pairs
    // of words printed next to each other on a line, each as often as printed
    QHash<QString, int> printedPairs;
    for (const auto& words : pages)
        for (const PdfWord& w : words) {
            const PdfWord* next = nullptr;
            for (const PdfWord& o : words)
                if (&o != &w && std::abs(o.y1 - w.y1) < 2 && o.x0 >= w.x1 - 0.5 && o.x0 - w.x1 < 10 && (!next || o.x0 < next->x0))
                    next = &o;
            if (next)
                ++printedPairs[w.text + QLatin1Char(' ') + next->text];
        }
    static const QRegularExpression unit(QStringLiteral("^(\\[-\\]|%|€|m|W|K|kW|kWh|MWh|h|d|a|kg|t|mm|cm|Pa|l|°C|\\S*[/²³]\\S*)$"));
    static const QRegularExpression plainWord(QStringLiteral("^\\p{L}[\\p{L}.\\-]*$"));
    QHash<QString, int> cellPairs;
    int stacked = 0;
    forEachCell(doc, [&](const QString& name, int c, int r, const QString& text) {
        for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\\r\\n]")), Qt::SkipEmptyParts)) {
            const QStringList tokens = line.split(QRegularExpression(QStringLiteral("[ \\t]+")), Qt::SkipEmptyParts);
            for (qsizetype i = 0; i + 1 < tokens.size(); ++i)
                if (number.match(tokens[i]).hasMatch() && unit.match(tokens[i + 1]).hasMatch())
                    ++cellPairs[tokens[i] + QLatin1Char(' ') + tokens[i + 1]];
            if (tokens.size() < 3 || !std::all_of(tokens.begin(), tokens.end(), [](const QString& x) { return plainWord.match(x).hasMatch(); }))
                continue;
            bool together = false;
            for (qsizetype i = 0; i + 1 < tokens.size() && !together; ++i)
                together = printedPairs.contains(tokens[i] + QLatin1Char(' ') + tokens[i + 1]);
            if (!together && ++stacked <= 5)
                ADD_FAILURE() << "table " << name.toStdString() << " cell (" << c << ", " << r << "): \""
                              << line.toStdString() << "\" prints one word a line";
        }
    });
    EXPECT_EQ(stacked, 0);
    int unitsApart = 0;
    for (auto it = cellPairs.cbegin(); it != cellPairs.cend(); ++it)
        if (printedPairs.value(it.key()) < it.value() && ++unitsApart <= 5)
            ADD_FAILURE() << "\"" << it.key().toStdString() << "\" of " << it.value() << " table cells is printed on one line "
                          << printedPairs.value(it.key()) << " times: its unit went onto another line";
    EXPECT_EQ(unitsApart, 0);
    // every month of a table row has a value on its line
    static const QStringList months = {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August",
                                       "September", "Oktober", "November", "Dezember"};
    static const QRegularExpression value(QStringLiteral("^-?\\d[\\d.,]*$"));
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (const PdfWord& w : pages[p]) {
            if (!months.contains(w.text))
                continue;
            const bool valued = std::any_of(pages[p].begin(), pages[p].end(), [&](const PdfWord& o) {
                return o.x0 > w.x1 && std::abs(o.y1 - w.y1) < 2 && value.match(o.text).hasMatch();
            });
            const bool alone = std::none_of(pages[p].begin(), pages[p].end(), [&](const PdfWord& o) {
                return &o != &w && std::abs(o.y1 - w.y1) < 2;
            });
            // a month alone on its line is a row whose values went onto another line
            EXPECT_TRUE(valued || !alone) << "page " << p + 1 << ": " << w.text.toStdString() << " without its values";
        }
    // the contents: each entry's page number is the page its heading begins on
    if (!toc.isEmpty())
        CheckContents(pages, toc, doc.firstPageNumber(), printedHeadings);
    // no page is mostly black
    const std::vector<double> dark = DarkShares(pdf, folder);
    EXPECT_EQ(dark.size(), pages.size());
    for (std::size_t p = 0; p < dark.size(); ++p)
        EXPECT_LT(dark[p], 0.4) << "page " << p + 1;
}

} // namespace wbtest::report
