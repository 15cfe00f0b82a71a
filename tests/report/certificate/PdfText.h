/*
 * Runs pdftotext as an external program and turns its output into words with page and position, or
 * into plain text. A tool that is missing or fails raises no error here: the output is empty and
 * so is the result, which callers must check.
 */
#pragma once
// Reads the words of a PDF back with pdftotext -bbox (positions in mm).
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <vector>

namespace wbtest {

struct PdfWord {
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0; // mm
    QString text;
};

inline std::vector<PdfWord> ReadPdfWords(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    std::vector<PdfWord> words;
    int page = 0;
    static const QRegularExpression re(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    const double mm = 25.4 / 72.0;
    for (const QString& line : out.split(u'\n')) {
        // Pages are counted from their opening tags, so the first page is 1 and the words that
        // follow carry its number.
        if (line.contains(QLatin1String("<page ")))
            ++page;
        const auto m = re.match(line);
        if (!m.hasMatch())
            continue;
        QString t = m.captured(5);
        // The ampersand is decoded last; done earlier, an escaped "&amp;lt;" would end up as "<"
        // instead of "&lt;".
        t.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.push_back({page, m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm,
                         m.captured(3).toDouble() * mm, m.captured(4).toDouble() * mm, t});
    }
    return words;
}

// The plain text of a PDF (rotated text included).
inline QString ReadPdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Returns the first word equal to the whole text, or null; page 0 searches all pages. The pointer
// refers into words and lasts no longer than that vector's contents.
inline const PdfWord* FindWord(const std::vector<PdfWord>& words, const QString& text, int page = 0)
{
    for (const PdfWord& w : words)
        if (w.text == text && (page == 0 || w.page == page))
            return &w;
    return nullptr;
}

} // namespace wbtest
