#include "project/inputs/CopyEntries.h"

#include "project/services/TProjectServices.h"
#include "project/inputs/Scope.h"

#include <QUuid>
#include <optional>
#include <vector>

namespace wb::project {

using shell::FieldEvent;
using shell::MemTable;
using shell::ScopedDetach;

namespace {

struct TCopySpec {
    int tag;
    const char* nameField;
    bool blockEvents;
    std::vector<const char*> detached; // fields whose change handlers are off during the copy
};

const std::vector<TCopySpec>& copySpecs()
{
    static const std::vector<TCopySpec> specs{
        {copyFlaechen, "Bauteilname", false, {"Flaeche"}},
        {copyFenster, "Bauteilname", false, {"Flaeche", "Uw", "lg", "lp", "Rahmenanteil", "Paneelanteil"}},
        {copyRaum, "Bauteilname", true, {"Flaeche"}},
        {copyBeleuchtung, "Bezeichnung", false, {}},
        {copyAufbau, "Bauteilname", true, {}},
        {copyRoom, "Bauteilname", false, {}},
        {copyFAufbau, "Bauteilname", true, {}},
    };
    return specs;
}

MemTable* tableOf(TPrjTables2& t, int tag)
{
    switch (tag) {
    case copyFlaechen: return t.FlaechenTabelle;
    case copyFenster: return t.FensterTabelle;
    case copyRaum: return t.RaumTabelle;
    case copyBeleuchtung: return t.BeleuchtungTabelle;
    case copyAufbau: return t.AufbauTabelle;
    case copyRoom: return t.RoomTabelle;
    case copyFAufbau: return t.FAufbauTabelle;
    default: return nullptr;
    }
}

} // namespace

QString RenumberRoomGeometry(const QString& geometry, const std::function<int()>& nextId)
{
    QStringList lines = geometry.split(QStringLiteral("\r\n"));
    if (lines.size() == 1)
        lines = geometry.split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.startsWith(QLatin1String("ID=")))
            l = QStringLiteral("ID=") + QString::number(nextId());
    return lines.join(QStringLiteral("\r\n"));
}

int CopyEntries(IInputsHost& host, int tag)
{
    TProjectModel& model = host.Model();
    const TCopySpec* spec = nullptr;
    for (const TCopySpec& s : copySpecs())
        if (s.tag == tag)
            spec = &s;
    TPrjTables2* tables = model.VariantTables(model.CurrentVariant());
    if (!spec || !tables)
        return 0;
    if (model.HasVariants() && !host.CopyInVariantsAllowed()) {
        host.ShowError(QString::fromUtf8(kCopyRefused));
        return 0;
    }
    MemTable* t = tableOf(*tables, tag);
    if (!t || !t->active() || t->isEmpty())
        return 0;
    const QString kID = QStringLiteral("ID");
    const int id = t->fieldByName(kID).asInteger();
    if (t->editing()) {
        t->post();
        t->locate(kID, id);
    }

    host.SetTableEvents(*t, false);
    const bool blocked = model.EventsBlocked;
    if (spec->blockEvents)
        model.EventsBlocked = true;
    int newId = 0;
    {
        Finally restore{[&] {
            model.EventsBlocked = blocked;
            host.SetTableEvents(*t, true);
        }};
        std::vector<std::unique_ptr<ScopedDetach<FieldEvent>>> detached;
        for (const char* f : spec->detached)
            detached.push_back(std::make_unique<ScopedDetach<FieldEvent>>(t->fieldByName(QString::fromUtf8(f)).onChange()));

        // The duplicate is written once, with its own identity: it never shares the original's ID.
        QVariantList values;
        for (int i = 0; i < t->fieldCount(); ++i)
            values << t->value(i);
        newId = model.GetNextID();
        t->append();
        for (int i = 0; i < t->fieldCount(); ++i) {
            const shell::FieldDef& d = t->fieldDef(i);
            if (d.kind != shell::FieldKind::Data || d.type == shell::FieldType::AutoInc)
                continue;
            if (d.name == QLatin1String("GUID") && !values[i].isNull() && !values[i].toString().isEmpty())
                t->setValue(i, QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
            else
                t->setValue(i, values[i]);
        }
        t->fieldByName(kID).setAsInteger(newId);
        switch (tag) {
        case copyFenster: t->fieldByName(QStringLiteral("BauteilNr")).clear(); break;
        case copyAufbau: t->fieldByName(QStringLiteral("Drucken")).setAsBoolean(true); break;
        case copyRoom: {
            shell::Field g = t->fieldByName(QStringLiteral("Geometrie"));
            if (!g.isNull())
                g.setAsString(RenumberRoomGeometry(g.asString(), [&] { return model.GetNextID(); }));
            t->fieldByName(QStringLiteral("FloorID")).setAsInteger(model.GetNextID());
            t->fieldByName(QStringLiteral("CeilingID")).setAsInteger(model.GetNextID());
            break;
        }
        default: break;
        }
        shell::Field name = t->fieldByName(QString::fromUtf8(spec->nameField));
        name.setAsString(name.asString() + QString::fromUtf8(kCopySuffix));
        t->post();

        if (tag == copyFlaechen) {
            if (TProjectServices* s = host.Services()) {
                MemTable* calc = tables->CalcFlaechenTabelle;
                auto& daten = s->BTRechnung[std::size_t(model.CurrentVariant())].Daten;
                daten.resize(std::size_t(calc && calc->active() ? calc->recordCount() : 0));
                if (!daten.empty())
                    daten.back().ID = newId;
            }
        }
        t->locate(kID, newId);
        host.TabelleAfterPost(*t);
        if (tag == copyRoom)
            host.BuildRoomComponents(newId, 0);
    }
    host.ooChange();
    return newId;
}

} // namespace wb::project
