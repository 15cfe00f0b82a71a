#pragma once
// A new headless project with helpers to fill variant tables.
#include "project/model/ProjectModel.h"
#include "support/TableRows.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace wbtest {

using wb::project::TProjectModel;
using wb::shell::MemTable;

// Appends a row with the given field values and posts it.

// Moves to the row with ID, edits the fields and posts.
template <class Values>
void editFields(MemTable& t, int id, const Values& values)
{
    if (!t.locate(QStringLiteral("ID"), id))
        throw std::runtime_error("no row");
    t.edit();
    for (const auto& [f, v] : values)
        t.fieldByName(QString::fromUtf8(f)).setValue(v);
    t.post();
}
inline void editRow(MemTable& t, int id, std::initializer_list<std::pair<const char*, QVariant>> values)
{
    editFields(t, id, values);
}
// The same with the values of a table of cases.
inline void editRow(MemTable& t, int id, const QList<std::pair<const char*, QVariant>>& values)
{
    editFields(t, id, values);
}

inline QVariant valueAt(MemTable& t, int id, const char* field)
{
    return t.lookup(QStringLiteral("ID"), {id}, QString::fromUtf8(field));
}

// A project whose master data holds two zones, two walls, a window, a thermal bridge and a
// construction; every table's change log starts from this state.
struct Project {
    TProjectModel m{QString(), QString(), false};
    Project()
    {
        m.NewProject();
        auto& s = *m.VariantTables(0);
        addRow(*s.ZonenTabelle, {{"ID", 1}, {"Bezeichnung", "Wohnen"}, {"Volumen", 250.0}});
        addRow(*s.ZonenTabelle, {{"ID", 2}, {"Bezeichnung", "Keller"}, {"Volumen", 80.0}});
        addRow(*s.FlaechenTabelle, {{"ID", 10}, {"Bauteilname", "AW Nord"}, {"Flaeche", 20.0}});
        addRow(*s.FlaechenTabelle, {{"ID", 11}, {"Bauteilname", "AW Süd"}, {"Flaeche", 22.0}});
        addRow(*s.FensterTabelle, {{"ID", 20}, {"Bauteilname", "F1"}, {"Flaeche", 2.5}, {"Uw", 1.3}});
        addRow(*s.WbrueckenTabelle, {{"ID", 30}, {"Bezeichnung", "Attika"}, {"Verlust", 0.1}, {"Anzahl", 1},
                                      {"Länge", 12.0}, {"WBVFaktor", 1.0}});
        addRow(*s.AufbauTabelle, {{"ID", 40}, {"Bauteilname", "Wand 1"}, {"UWert", 0.28}, {"Ai", 0.13}});
        for (MemTable* t : s.mainTables())
            s.changeLog(*t).checkPoint();
    }
    // A new variant as a copy of the master data.
    int addVariant(const QString& name, int source = 0)
    {
        const int nr = m.AddVariantEntry(name, name + " (Bericht)");
        m.NewVariantRecord(source, nr);
        return nr;
    }
};

} // namespace wbtest
