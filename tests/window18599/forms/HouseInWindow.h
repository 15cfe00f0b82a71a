#pragma once
// The fixture house of the residential DIN V 18599 calculation (CalcFixture.h) entered into a
// residential DIN V 18599 window: its zone, construction, component, window and plant rows in the
// window's variant 0, as the rules see it (the events are quiet while it goes in).
#include "shell/data/MemTable.h"
#include "window18599/calcwg/CalcFixture.h"
#include "window18599/forms/TfrmProjekt18599.h"

#include <memory>

namespace wbtest::window18599 {

using wb::shell::MemTable;
using wb::window18599::TfrmProjekt18599;

// Copies every row of from into to (same table kind).
inline void copyRows(MemTable& from, MemTable& to)
{
    for (int i = 0; i < to.fieldCount(); ++i)
        to.field(i).setRequired(false);
    for (from.first(); !from.eof(); from.next()) {
        to.append();
        for (int i = 0; i < from.fieldCount(); ++i) {
            const QString name = from.fieldDef(i).name;
            const QVariant v = from.field(i).value();
            if (v.isValid() && !v.isNull())
                if (wb::shell::Field f = to.findField(name); f.isValid())
                    f.setValue(v);
        }
        to.post();
    }
}

// The fixture house with its eleven plant rows in the window's master data (as the rules see it:
// the events are quiet while it goes in).
inline void enterHouse(TfrmProjekt18599& w, wbtest::calcwg::Project& house)
{
    wb::project::TProjectModel& m = w.model();
    const bool blocked = m.EventsBlocked;
    m.EventsBlocked = true;
    wb::project::TPrjTables2& to = *w.VariantTables(0);
    wb::project::TPrjTables2& from = *house.model.VariantTables(0);
    to.ZonenTabelle->first();
    while (!to.ZonenTabelle->isEmpty())
        to.ZonenTabelle->deleteRecord();
    for (auto table : {&wb::project::TPrjTables2::ZonenTabelle, &wb::project::TPrjTables2::AufbauTabelle,
                       &wb::project::TPrjTables2::FAufbauTabelle, &wb::project::TPrjTables2::FlaechenTabelle,
                       &wb::project::TPrjTables2::FensterTabelle, &wb::project::TPrjTables2::EnergieTabelle})
    {
        w.SetTableEvents(*(to.*table), false); // the field handlers stay out too
        copyRows(*(from.*table), *(to.*table));
        w.SetTableEvents(*(to.*table), true);
    }
    MemTable& v = *m.Tables().VariantenTabelle;
    v.locate(QStringLiteral("Nr"), 0);
    v.edit();
    v.fieldByName(QStringLiteral("WBMode")).setValue(house.model.Tables().VariantenTabelle->fieldByName(QStringLiteral("WBMode")).value());
    v.post();
    m.EventsBlocked = blocked;
}

// A new residential DIN V 18599 window with the fixture house entered, calculated by the rig's
// kernel; the window's kernel and question hooks are the rig's while it lives. w is empty when
// the window could not be made.
struct HouseWindow18599 {
    wbtest::calcwg::KernelRig rig;
    wbtest::calcwg::Project house;
    std::unique_ptr<TfrmProjekt18599> w;
    HouseWindow18599()
    {
        TfrmProjekt18599::kernelSource() = [this] { return &rig.objects; };
        TfrmProjekt18599::questionAnswer() = [](const QString&) { return true; };
        w.reset(static_cast<TfrmProjekt18599*>(wb::window18599::TfrmProjekt3::Create(nullptr, QString(), QString(), false)));
        if (w)
            enterHouse(*w, house);
    }
    ~HouseWindow18599()
    {
        w.reset();
        TfrmProjekt18599::kernelSource() = nullptr;
        TfrmProjekt18599::questionAnswer() = nullptr;
    }
};

} // namespace wbtest::window18599
