#include "report/sections/ComponentRun.h"

#include "components/physics/BtCalc.h"
#include "project/services/PhysicsRows.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/sections/AufbauPhysics.h"
#include "report/sections/SectionTables.h"
#include "shell/base/Exceptions.h"

#include <QFileInfo>
#include <memory>

namespace wb::report {

void RunComponentCalculation(TfrmAusgabe& frm, int variant)
{
    wb::project::TPrjTables2* tables = frm.FProjekt ? frm.FProjekt->VariantTables(variant) : nullptr;
    wb::shell::MemTable* source = tables ? tables->AufbauTabelle : nullptr;
    if (!source || !source->active() || source->isEmpty() || source->eof())
        throw EGUIException(QStringLiteral("Es ist kein Bauteilaufbau ausgewählt."));
    const QString file = frm.FProjekt->FileName();
    frm.setObjectName(QStringLiteral("Bauteilberechnung für ") + QFileInfo(file).path() + u'/' + QFileInfo(file).completeBaseName());
    auto d = std::make_unique<wb::components::TBTDaten>();
    d->Bauteilname = FieldValue(source, "Bauteilname").toString().left(80);
    d->ID = FieldValue(source, "ID").toInt();
    d->Feuchte = FieldValue(source, "Feuchte").toBool();
    d->Feuchte13788 = FieldValue(source, "Feuchte13788").toBool();
    d->DruckRmin = FieldValue(source, "DruckRmin").toBool();
    d->DruckTAV = FieldValue(source, "DruckTAV").toBool();
    wb::components::TGlaserKlima glaser;
    wb::components::TMonatsKlima monat;
    SectionClimate(frm, glaser, monat);
    const wb::components::TPhysicsContext ctx{frm.FProjekt->MaterialSource(), nullptr};
    const wb::components::TCalcStatus st = wb::components::CalcComponent(
        ctx, wb::project::ConstructionRowFrom(*source), *d, glaser, monat, d->Feuchte, d->Feuchte13788, false);
    if (!st.Ok() && st.Error != wb::components::TCalcError::Drawing)
        throw EGUIException(st.Message);
    frm.WriteHeading(QStringLiteral("Bauphysikalische Berechnungen"), variant);
    if (FieldValue(source, "UMemoUsed").toBool()) {
        frm.SelectVariantTables(variant);
        wb::shell::MemTable* view = frm.AufbauTabelle();
        if (view && view->active())
            view->locate(QStringLiteral("ID"), QVariant(d->ID));
        WriteAufbauPhysics(frm, *d, true, 0);
    } else {
        frm.SetFontSize(11);
        frm.WriteBold(QStringLiteral("Bauteil: ") + d->Bauteilname + u'\r');
        frm.SetFontSize(9);
        frm.NewParagraph();
        frm.WriteFmt(QStringLiteral("pauschal eingetragener U-Wert des Bauteilaufbaus (ohne Berechnung):  %.2f W/(m²K)\r"),
                     {double(d->UWert)});
        frm.NewParagraph();
        frm.NewParagraph();
    }
}

} // namespace wb::report
