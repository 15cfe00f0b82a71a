#pragma once
// A headless project with a variant and rows in several tables of both.
#include "project/model/ProjectModel.h"
#include "project/persist/ProjectStreams.h"
#include "shell/dataext/ChangeLog.h"
#include "support/TableRows.h"

#include <QVariant>
#include <initializer_list>
#include <stdexcept>

namespace wbtest {

using wb::shell::MemTable;


inline void editRow(MemTable& t, int id, const char* field, const QVariant& v)
{
    if (!t.locate(QStringLiteral("ID"), id))
        throw std::runtime_error("no row");
    t.edit();
    t.fieldByName(QString::fromUtf8(field)).setValue(v);
    t.post();
}

inline void fillProject(wb::project::TProjectModel& m)
{
    m.NewProject();
    auto& s = *m.VariantTables(0);
    addRow(*s.ZonenTabelle, {{"ID", 4}, {"Bezeichnung", "Wohnen"}, {"Volumen", 250.5}});
    addRow(*s.FlaechenTabelle, {{"ID", 10}, {"Bauteilname", "AW \"Nord\"; Süd"}, {"Flaeche", 20.25}});
    addRow(*s.FlaechenTabelle, {{"ID", 11}, {"Bauteilname", "Dach\r\nzweizeilig"}, {"Flaeche", 0.1}});
    addRow(*s.FensterTabelle, {{"ID", 20}, {"Bauteilname", "F1"}, {"Flaeche", 2.5}, {"Uw", 1.3}});
    addRow(*s.WbrueckenTabelle, {{"ID", 30}, {"Bezeichnung", "Attika"}, {"Verlust", 0.1}, {"Anzahl", 1}, {"Länge", 12.0}, {"WBVFaktor", 1.0}});
    addRow(*s.AufbauTabelle, {{"ID", 40}, {"Bauteilname", "Wand 1"}, {"UWert", 0.28}});
    MemTable& p = *m.Tables().ProjektTabelle;
    p.edit();
    p.fieldByName(QStringLiteral("Projektbezeichnung")).setValue(QStringLiteral("Haus Müller"));
    p.post();
    const int nr = m.AddVariantEntry(QStringLiteral("Dämmung"), QStringLiteral("Variante Dämmung"));
    m.NewVariantRecord(0, nr);
    editRow(*m.VariantTables(nr)->FlaechenTabelle, 10, "Flaeche", 30.0);
    for (int n : {0, nr})
        for (MemTable* t : m.VariantTables(n)->mainTables())
            m.VariantTables(n)->changeLog(*t).checkPoint();
}

// Every stream of the shared part, by name.
inline QMap<QString, QByteArray> streamsOf(wb::project::TProjectModel& m)
{
    wb::shell::TPakStreams pak;
    wb::project::storeModelStreams(m, pak, wb::project::allVariantStreams());
    QMap<QString, QByteArray> out;
    for (const QString& n : pak.StreamNames())
        out.insert(n, pak.GetStream(n));
    return out;
}

} // namespace wbtest
