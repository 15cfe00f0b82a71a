#include "report/sections/BauteilProof.h"

#include "report/engine/TfrmAusgabe.h"
#include "report/sections/SectionTables.h"

#include <cmath>

namespace wb::report {

using wb::shell::MemTable;

namespace {

// The requirement row of a type; false when the type has none or the mode does not prove it.
bool requirementRow(MemTable* lookup, const QVariant& typ, int mode)
{
    if (!lookup || !lookup->active() || typ.isNull() || !lookup->locate(QStringLiteral("ID"), typ))
        return false;
    const int id = FieldValue(lookup, "ID").toInt();
    return (mode == 5 && id < 100) || (mode == 7 && id > 100);
}

void proveRows(TfrmAusgabe& frm, MemTable* rows, MemTable* lookup, int mode, bool window)
{
    if (!rows || !rows->active())
        return;
    const bool nwg = frm.IsProjekt2();
    for (rows->first(); !rows->eof(); rows->next()) {
        if (!requirementRow(lookup, FieldValue(rows, "BTNachweisTyp"), mode))
            continue;
        const double u = FieldValue(rows, window ? "Uw" : "UWert").toDouble();
        frm.WriteBold((window ? QStringLiteral("Fenster ") : QStringLiteral("Bauteil ")) + FieldValue(rows, "Bauteilname").toString()
                      + QStringLiteral(": U = ")
                      + FormatText(QStringLiteral("%.2f W/(m²K)\r"), {u}, frm.settings().UseThousandSeparator));
        frm.WriteMarkedText(FieldValue(lookup, "Hint1").toString() + u'\r');
        frm.WriteMarkedText(FieldValue(lookup, "Hint2").toString() + u'\r');
        double limit = FieldValue(lookup, "U1").toDouble();
        if (nwg && FieldValue(rows, "BTNachweisNiedrig").toBool()) {
            limit = FieldValue(lookup, "U2").toDouble();
            frm.WriteMarkedText(window ? QStringLiteral("Das Fenster ist einer Zone mit niedrigen Innentemperaturen (12-19 °C) zugeordnet.\r")
                                       : QStringLiteral("Das Bauteil ist einer Zone mit niedrigen Innentemperaturen (12-19 °C) zugeordnet.\r"));
        }
        frm.WriteMarkedText(QStringLiteral("Anforderung U-Wert: ")
                            + (limit >= 0 ? FormatText(QStringLiteral("%.2f W/(m²K)"), {limit}, false)
                                          : QStringLiteral("keine Anforderungen"))
                            + u'\r');
        const bool ok = limit < 0 || (window ? !(u > limit + 0.00001) : !(limit + 0.00001 < RoundToHundredths(u)));
        frm.WriteBold(ok ? QStringLiteral("Nachweis eingehalten\r") : QStringLiteral("Nachweis nicht eingehalten\r"));
        frm.NewParagraph();
    }
}

} // namespace

double RoundToHundredths(double v)
{
    return std::nearbyint(v * 100.0) / 100.0;
}

void WriteBauteilProof(TfrmAusgabe& frm, int /*variant*/, qint64 /*key*/)
{
    const int mode = frm.FProjekt ? frm.FProjekt->CalcMode() : 1;
    MemTable* lookup = frm.FProjekt ? frm.FProjekt->BTNachweisLookup() : nullptr;
    proveRows(frm, frm.AufbauTabelle(), lookup, mode, false);
    proveRows(frm, frm.FAufbauTabelle(), lookup, mode, true);
}

} // namespace wb::report
