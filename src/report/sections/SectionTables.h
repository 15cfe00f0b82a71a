#pragma once
// Small helpers of the sections that fill fragment tables: table names joined without
// separators, cell writes and field reads of a table's current row.
#include "report/engine/TfrmAusgabe.h"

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

} // namespace wb::report
