#pragma once
// What the certificate pages read of the project table and the number formats they use.
#include "report/engine/ReportDocument.h"
#include "shell/data/MemTable.h"

#include <QDate>
#include <QString>

namespace wb::report::certificate {

inline QString fmt(const char* f, double v, bool thousands = true) { return FormatText(QString::fromUtf8(f), {v}, thousands); }

// The project table's fields as the pages read them; a missing table or field reads empty.
class ProjectFields {
public:
    explicit ProjectFields(wb::shell::MemTable* t) : m_t(t && t->active() ? t : nullptr) {}
    QString text(const char* name) const
    {
        const int f = index(name);
        return f < 0 || m_t->field(f).isNull() ? QString() : m_t->field(f).asString();
    }
    double num(const char* name) const
    {
        const int f = index(name);
        return f < 0 || m_t->field(f).isNull() ? 0.0 : m_t->field(f).asFloat();
    }
    bool on(const char* name) const
    {
        const int f = index(name);
        return f >= 0 && !m_t->field(f).isNull() && m_t->field(f).asBoolean();
    }
    QDate date(const char* name) const
    {
        const int f = index(name);
        return f < 0 || m_t->field(f).isNull() ? QDate() : m_t->field(f).asDateTime().date();
    }

private:
    int index(const char* name) const { return m_t ? m_t->fieldIndex(QString::fromUtf8(name)) : -1; }
    wb::shell::MemTable* m_t;
};

} // namespace wb::report::certificate
