// Tables of one shape written once and inserted as copies: a copy goes in with its cells'
// formats, merges and fixed texts in one insertion, where writing them costs Qt one document
// edit per cell and attribute.
#include "report/engine/ReportDocument.h"

#include "shell/base/Exceptions.h"

#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextTable>
#include <vector>

namespace wb::report {

using wb::shell::richtext::RichDocument;

namespace {

struct Shape {
    QString key;
    Flavour flavour;
    ReportSettings settings;
    QTextCharFormat format;
    QTextDocumentFragment table;
    int cursor; // where build left the write position
};

bool sameSettings(const ReportSettings& a, const ReportSettings& b)
{
    return a.FontName == b.FontName && a.KeepTables == b.KeepTables && a.OptimizePageBreak == b.OptimizePageBreak
           && a.UseThousandSeparator == b.UseThousandSeparator && a.NoStammdaten == b.NoStammdaten && a.TableColour == b.TableColour;
}

// per thread: a fragment's document is not shared between threads
constexpr std::size_t kShapesKept = 32;
thread_local std::vector<Shape> t_shapes;

} // namespace

// The first table starting in the insertion that began at start.
QTextTable* ReportDocument::tableOfInsertion(int start) const
{
    QTextDocument* d = m_doc->body();
    for (QTextBlock b = d->findBlock(start); b.isValid() && b.position() <= m_insertEnd; b = b.next()) {
        auto* t = qobject_cast<QTextTable*>(d->object(b.charFormat().objectIndex()));
        if (t && t->firstPosition() > start)
            return t;
    }
    return nullptr;
}

void ReportDocument::InsertTableShape(const QString& key, const QString& name, const std::function<void(ReportDocument&)>& build)
{
    if (!active())
        return;
    SetFontSize(9);
    SetBold(false);
    const Shape* shape = nullptr;
    for (const Shape& s : t_shapes)
        if (s.key == key && s.flavour == m_flavour && sameSettings(s.settings, m_settings) && s.format == m_format)
            shape = &s;
    const int start = m_cursor.position();
    if (!shape) {
        RichDocument side;
        ReportDocument w(&side, m_flavour, m_settings);
        w.charFormat() = m_format;
        try {
            build(w);
        } catch (...) {
            // what build wrote stays, as if written here
            touch();
            m_cursor.insertFragment(QTextDocumentFragment(side.body()));
            noteInsertion(start);
            m_table = w.currentTable() ? tableOfInsertion(start) : nullptr;
            m_cursor.setPosition(start + w.cursor().position());
            throw;
        }
        if (t_shapes.size() >= kShapesKept)
            t_shapes.erase(t_shapes.begin());
        t_shapes.push_back({key, m_flavour, m_settings, m_format, QTextDocumentFragment(side.body()), w.cursor().position()});
        shape = &t_shapes.back();
    }
    touch();
    m_cursor.insertFragment(shape->table);
    noteInsertion(start);
    QTextTable* t = tableOfInsertion(start);
    if (!t)
        throw EInternException(QStringLiteral("Die Tabellenform \"%1\" enthält keine Tabelle").arg(key));
    RichDocument::setTableName(t, name);
    m_table = t;
    // where build left the write position: the copy starts where its document started
    m_cursor.setPosition(start + shape->cursor);
}

} // namespace wb::report
