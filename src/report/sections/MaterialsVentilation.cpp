#include "report/sections/MaterialsVentilation.h"

#include "components/physics/Material.h"
#include "project/services/Infiltration.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/sections/SectionTables.h"

#include <algorithm>

namespace wb::report {

using wb::shell::MemTable;

void WriteBaustoffList(TfrmAusgabe& frm, qint64 key)
{
    InsertCachedFragment(frm, QStringLiteral("bst"));
    frm.SelectTable(QStringLiteral("BSTvx"), QStringLiteral("BST_") + QString::number(key));
    QStringList ids = frm.FProjekt ? frm.FProjekt->MaterialList() : QStringList();
    ids.removeDuplicates();
    std::stable_sort(ids.begin(), ids.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    const wb::components::IMaterialSource* source = frm.FProjekt ? frm.FProjekt->MaterialSource() : nullptr;
    int k = 0;
    for (const QString& id : ids) {
        const wb::components::TMaterialRow* m = source ? wb::components::LocateMaterialByGuid(*source, id) : nullptr;
        if (!m)
            continue;
        CellText(frm, 0, 3 + k, m->Baustoff);
        CellFmt(frm, 1, 3 + k, QStringLiteral("%.3f"), m->Waermeleitfaehigkeit);
        CellFmt(frm, 2, 3 + k, QStringLiteral("%.0f"), m->Dichte);
        frm.InsertTableRow(4 + k);
        ++k;
    }
    frm.LeaveTable(true);
}

void WriteVentilationConcept(TfrmAusgabe& frm, qint64 key)
{
    MemTable* p = frm.FProjekt ? frm.FProjekt->ProjektTabelle() : nullptr;
    if (p && p->active())
        p->first();
    wb::project::TDIN1946Result r;
    if (p && p->active() && !p->isEmpty())
        wb::project::CalcDIN1946Infiltration(*p, r);
    frm.WriteBold(QStringLiteral("Die nachfolgende Berechnung nach DIN 1946-6 untersucht, ob für die Nutzungseinheit neben dem "
                                 "wirksamen Infiltrationsluftwechsel noch weitere lüftungstechnische Maßnahmen für den "
                                 "Feuchteschutz erforderlich sind.\r\r"));
    frm.WriteBold(QStringLiteral("Es wird hierbei nur eine Querlüftung für den Feuchteschutz berücksichtigt.\r\r"));
    frm.WriteBold(QStringLiteral("Nutzungseinheit: ") + FieldValue(p, "DIN1946_Bezeichnung").toString());
    frm.NewParagraph();
    InsertCachedFragment(frm, QStringLiteral("lft"));
    frm.SelectTable(QStringLiteral("LFTvx"), QStringLiteral("LFT_") + QString::number(key));
    const double a = FieldValue(p, "DIN1946_A").toDouble();
    CellFmt(frm, 1, 0, QStringLiteral("%.1n m²"), a);
    CellFmt(frm, 1, 1, QStringLiteral("%.2f m"), 2.5);
    CellFmt(frm, 1, 2, QStringLiteral("%.1n m³"), a * 2.5);
    CellFmt(frm, 1, 3, QStringLiteral("%.2f h|U-|U1"), FieldValue(p, "DIN1946_n50").toDouble());
    CellFmt(frm, 1, 4, QStringLiteral("%.3f"), FieldValue(p, "DIN1946_n").toDouble());
    auto coded = [&](int row, const char* field, std::initializer_list<const char*> texts) {
        const QVariant v = FieldValue(p, field);
        const int i = v.isNull() ? 0 : v.toInt();
        if (i >= 0 && i < int(texts.size()))
            CellText(frm, 1, row, QString::fromUtf8(*(texts.begin() + i)));
    };
    coded(5, "DIN1946_WS", {"gering (nicht modernisierter Altbau)", "hoch (Neubau oder modernisierter Altbau)"});
    coded(6, "DIN1946_Windlage", {"windschwache Lage", "windstarke Lage"});
    coded(7, "DIN1946_Windklasse", {"offen", "normal", "geschützt"});
    coded(8, "DIN1946_Hoehenlage", {"0m bis 15m", "15m bis 50m", "über 50m"});
    coded(9, "DIN1946_Geschosse", {"eingeschossige Nutzungseinheit", "mehrgeschossige Nutzungseinheit"});
    coded(11, "DIN1946_WS", {"0,40", "0,30"});
    CellFmt(frm, 1, 12, QStringLiteral("%.0n Pa"), r.dp);
    CellText(frm, 1, 13, QStringLiteral("0,50"));
    CellFmt(frm, 1, 14, QStringLiteral("%.2f"), r.eH);
    CellFmt(frm, 1, 15, QStringLiteral("%.2f"), r.eA);
    CellFmt(frm, 1, 16, QStringLiteral("%.2f"), r.eA * r.eA);
    CellFmt(frm, 1, 18, QStringLiteral("%.1f m³/h"), r.NL);
    CellFmt(frm, 1, 19, QStringLiteral("%.1f m³/h"), r.FL);
    CellFmt(frm, 1, 20, QStringLiteral("%.1f m³/h"), r.Inf);
    CellText(frm, 0, 22, r.Ergebnis);
    frm.LeaveTable(true);
}

} // namespace wb::report
