// Pieces written in place and the tables of the last fragment insertion, both without the
// document's frame tree (which an open edit block leaves stale).
#include "report/engine/ReportDocument.h"

#include <QTextDocument>
#include <QTextTable>
#include <algorithm>

namespace wb::report {

using wb::shell::richtext::RichDocument;

bool ReportDocument::SelectFragmentTable(const QString& name, const QString& newName)
{
    if (!active())
        return false;
    QTextDocument* d = m_doc->body();
    if (m_insertDoc != d)
        return false;
    if (!m_insertCollected) {
        if (m_insertChars != d->characterCount())
            return false;
        // a cell's first block carries its table's object (so does the block after the table); a
        // table around the insertion point starts before it; a table found is passed over
        for (QTextBlock b = d->findBlock(m_insertStart); b.isValid() && b.position() <= m_insertEnd;) {
            auto* t = qobject_cast<QTextTable*>(d->object(b.charFormat().objectIndex()));
            if (t && t->firstPosition() > m_insertStart && b.position() < t->lastPosition()) {
                m_insertTables.emplace_back(t);
                b = d->findBlock(t->lastPosition() + 1);
            }
            b = b.next();
        }
        m_insertCollected = true;
    }
    QTextTable* found = nullptr;
    for (const QPointer<QTextTable>& t : m_insertTables)
        if (t && RichDocument::tableName(t) == name && (!found || t->firstPosition() > found->firstPosition()))
            found = t;
    if (!found)
        return false;
    takeTable(found, newName);
    return true;
}

void ReportDocument::BeginPiece()
{
    if (!active() || m_piece)
        return;
    Piece p;
    p.first = m_cursor.block();
    p.firstFormat = m_cursor.blockFormat();
    p.start = m_cursor.position();
    p.chars = m_doc->body()->characterCount();
    p.format = m_format;
    p.table = m_table;
    m_piece = p;
    // a side document's first paragraph: the paragraphs the piece starts are made from it
    m_cursor.setBlockFormat(QTextBlockFormat());
    m_table = nullptr;
    m_insertDoc = nullptr;
}

void ReportDocument::EndPiece()
{
    if (!m_piece)
        return;
    const Piece p = *m_piece;
    m_piece.reset();
    if (!active())
        return;
    // an inserted side document leaves its first paragraph's format out
    if (p.first.isValid()) {
        QTextCursor first(p.first);
        first.setBlockFormat(p.firstFormat);
    }
    m_cursor.setPosition(p.start + m_doc->body()->characterCount() - p.chars);
    m_format = p.format;
    m_table = p.table;
    m_insertDoc = nullptr;
}

} // namespace wb::report
