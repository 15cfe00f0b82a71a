#pragma once
// A table row from (field name, value) pairs.
#include "shell/data/MemTable.h"

#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>

namespace wbtest {

// Appends a row with the named fields set and posts it.
template <class Values>
void addRow(wb::shell::MemTable& t, const Values& values)
{
    t.append();
    for (const auto& [name, value] : values)
        t.fieldByName(QString::fromUtf8(name)).setValue(value);
    t.post();
}

inline void addRow(wb::shell::MemTable& t, std::initializer_list<std::pair<const char*, QVariant>> values)
{
    addRow<decltype(values)>(t, values);
}

// Appends a row with the named fields set; required fields left empty get 0 (numbers) or "-"
// (texts).
inline void addCompleteRow(wb::shell::MemTable& t, std::initializer_list<std::pair<const char*, QVariant>> values)
{
    t.append();
    for (const auto& [name, value] : values)
        t.fieldByName(QString::fromUtf8(name)).setValue(value);
    for (int i = 0; i < t.fieldCount(); ++i) {
        wb::shell::Field f = t.field(i);
        if (f.required() && f.isNull())
            f.setValue(f.def().isText() ? QVariant(QStringLiteral("-")) : QVariant(0));
    }
    t.post();
}

} // namespace wbtest
