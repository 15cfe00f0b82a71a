#pragma once
// Small helpers of the sections that fill fragment tables: table names joined without
// separators, cell writes and field reads of a table's current row.
#include "report/engine/TfrmAusgabe.h"
#include "shell/base/Exceptions.h"
#include "shell/richtext/RtfReader.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <memory>

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QVariant>

namespace wb::report {

// prefix + key + "_" + id, then the further numbers without separator ("BTB1_", 7, 12, 0 →
// "BTB1_7_120").
inline QString TableName(const char* prefix, qint64 key, qint64 id, int area = -1)
{
    QString s = QString::fromLatin1(prefix) + QString::number(key) + u'_' + QString::number(id);
    if (area >= 0)
        s += QString::number(area);
    return s;
}

inline void CellText(TfrmAusgabe& frm, int col, int row, const QString& text)
{
    frm.SelectCell(col, row);
    frm.WriteMarkedText(text);
}

inline void CellFmt(TfrmAusgabe& frm, int col, int row, const QString& fmt, const QVariant& value)
{
    frm.SelectCell(col, row);
    frm.WriteFmt(fmt, {value});
}

// A field of the table's current row (null when the table, its row or the field is missing).
inline QVariant FieldValue(wb::shell::MemTable* t, const char* field)
{
    if (!t || !t->active() || t->eof() || t->isEmpty())
        return {};
    const int f = t->fieldIndex(QString::fromUtf8(field));
    return f < 0 ? QVariant() : t->value(f);
}

// InsertFragment for the built fragments of the sections, each read once while its file stays
// the same (a section inserts the same few fragments hundreds of times). Main thread only.
inline void InsertCachedFragment(ReportDocument& doc, const QString& name)
{
    if (!doc.active())
        return;
    struct Entry {
        QDateTime modified;
        qint64 size = -1;
        std::shared_ptr<wb::shell::richtext::RichDocument> doc;
        QTextDocumentFragment text; // the body, prepared once when it holds no pictures
    };
    static QHash<QString, Entry> cache;
    const QString path = QDir(doc.fragmentFolder).filePath(name + QStringLiteral(".adb"));
    const QFileInfo info(path);
    Entry& e = cache[path];
    if (!e.doc || e.modified != info.lastModified() || e.size != info.size()) {
        auto fresh = std::make_shared<wb::shell::richtext::RichDocument>();
        wb::shell::richtext::RtfReader reader;
        if (!reader.readFile(path, *fresh))
            throw EGUIException(QStringLiteral("Der Baustein \"%1\" kann nicht geladen werden: %2").arg(name, reader.errorString()));
        e = {info.lastModified(), info.size(), std::move(fresh), {}};
        if (e.doc->pictures.isEmpty())
            e.text = QTextDocumentFragment(e.doc->body());
    }
    if (!e.text.isEmpty())
        doc.InsertTextFragment(e.text);
    else
        doc.InsertFragmentDocument(*e.doc);
}

// One edit block over a section's writing: the document rebuilds its frame structure once at the
// end instead of after every row inserted into one of its many tables (quadratic otherwise).
// Inside the block the document's frame tree is not current: tables are left by SectionLeaveTable
// (which needs no frame lookup), and writers that look frames up run while the block is suspended.
class TSectionEditBlock {
public:
    explicit TSectionEditBlock(ReportDocument& doc)
    {
        if (doc.active() && doc.document() && doc.document()->body()) {
            m_cursor = QTextCursor(doc.document()->body());
            resume();
        }
    }
    ~TSectionEditBlock() { suspend(); }
    TSectionEditBlock(const TSectionEditBlock&) = delete;
    TSectionEditBlock& operator=(const TSectionEditBlock&) = delete;
    void suspend()
    {
        if (m_open)
            m_cursor.endEditBlock();
        m_open = false;
    }
    void resume()
    {
        if (!m_open && !m_cursor.isNull()) {
            m_cursor.beginEditBlock();
            m_open = true;
        }
    }

private:
    QTextCursor m_cursor;
    bool m_open = false;
};

// SelectTable for a table of the fragment just inserted: found without the frame tree when it
// can be (so inside an open edit block), else by SelectTable with the block suspended meanwhile.
inline void SelectSectionTable(ReportDocument& doc, const QString& table, const QString& newName,
                               TSectionEditBlock* block = nullptr)
{
    if (doc.SelectFragmentTable(table, newName))
        return;
    if (block)
        block->suspend();
    doc.SelectTable(table, newName);
    if (block)
        block->resume();
}

// LeaveTable for the current table without a frame lookup.
inline void SectionLeaveTable(ReportDocument& doc, bool newParagraph)
{
    QTextTable* t = doc.active() ? doc.currentTable() : nullptr;
    const int at = doc.cursor().position();
    if (t && at >= t->firstPosition() && at <= t->lastPosition())
        doc.cursor().setPosition(t->lastPosition() + 1);
    else
        doc.LeaveTable(false);
    if (newParagraph)
        doc.NewParagraph();
}

} // namespace wb::report
