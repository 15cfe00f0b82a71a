#pragma once
// Reading a written report back in tests: named tables and their cells (text and bold runs),
// page breaks, the body text, and the text of a PDF through pdftotext.
#include "shell/richtext/RichDocument.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <vector>

namespace wbtest::report {

using wb::shell::richtext::RichDocument;

// The tables of the body in document order with their names.
inline std::vector<std::pair<QString, QTextTable*>> Tables(const RichDocument& doc)
{
    std::vector<std::pair<QString, QTextTable*>> out;
    QTextDocument* d = doc.body();
    QTextCursor c(d);
    std::function<void(QTextFrame*)> walk = [&](QTextFrame* f) {
        for (QTextFrame* child : f->childFrames()) {
            if (auto* t = qobject_cast<QTextTable*>(child))
                out.emplace_back(t->format().property(wb::shell::richtext::prop::TableName).toString(), t);
            walk(child);
        }
    };
    walk(d->rootFrame());
    return out;
}

inline QTextTable* Table(const RichDocument& doc, const QString& name)
{
    for (const auto& [n, t] : Tables(doc))
        if (n == name)
            return t;
    return nullptr;
}

// The plain text of a cell (line breaks as "\n", paragraphs as "\r"); empty outside the table.
inline QString Cell(QTextTable* t, int col, int row)
{
    if (!t || row >= t->rows() || col >= t->columns())
        return {};
    const QTextTableCell cell = t->cellAt(row, col);
    QTextCursor c = cell.firstCursorPosition();
    c.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    QString s = c.selectedText();
    s.replace(QChar::ParagraphSeparator, u'\r');
    s.replace(QChar::LineSeparator, u'\n');
    return s;
}

// The bold text of a cell.
inline QString BoldOf(QTextTable* t, int col, int row)
{
    QString out;
    const QTextTableCell cell = t->cellAt(row, col);
    for (auto it = cell.begin(); !it.atEnd(); ++it)
        for (auto b = it.currentBlock().begin(); !b.atEnd(); ++b)
            if (b.fragment().charFormat().fontWeight() >= QFont::Bold)
                out += b.fragment().text();
    out.replace(QChar::LineSeparator, u'\n');
    return out;
}

// Paragraphs of the body that start a new page.
inline int PageBreaks(const RichDocument& doc)
{
    int n = 0;
    for (QTextBlock b = doc.body()->begin(); b.isValid(); b = b.next())
        if (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            ++n;
    return n;
}

// The body as plain text (paragraphs "\n", line breaks "\n").
inline QString BodyText(const RichDocument& doc)
{
    QString s = doc.body()->toPlainText();
    s.replace(QChar::LineSeparator, u'\n');
    return s;
}

// The text of a PDF (pdftotext -layout); empty when pdftotext is not installed.
inline QString PdfText(const QString& pdf)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return {};
    QProcess p;
    p.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace wbtest::report
