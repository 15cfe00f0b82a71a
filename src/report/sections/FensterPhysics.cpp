#include "report/sections/FensterPhysics.h"

#include "project/services/PhysicsRows.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/sections/DimensionCalculation.h"
#include "report/sections/SectionTables.h"

#include <algorithm>

namespace wb::report {

using wb::shell::MemTable;

void WriteFensterGeometryTable(TfrmAusgabe& frm, const wb::project::TFensterDaten& d, qint64 key)
{
    InsertCachedFragment(frm, QStringLiteral("fb1"));
    frm.SelectTable(QStringLiteral("FB1vx"), TableName("FB1_", key, d.ID));
    const bool panel = d.Paneelanteil > 0.01F;
    const QString none = QStringLiteral("-");
    CellFmt(frm, 1, 0, QStringLiteral("%.1n W/(m²K)"), double(d.Ug));
    CellFmt(frm, 3, 0, QStringLiteral("%.3n W/(mK)"), double(d.Psig));
    if (panel) {
        CellFmt(frm, 1, 1, QStringLiteral("%.1n W/(m²K)"), double(d.Up));
        CellFmt(frm, 3, 1, QStringLiteral("%.3n W/(mK)"), double(d.Psip));
    } else {
        CellText(frm, 1, 1, none);
        CellText(frm, 3, 1, none);
    }
    CellFmt(frm, 1, 2, QStringLiteral("%.1n W/(m²K)"), double(d.Uf));
    CellFmt(frm, 1, 3, QStringLiteral("%.0n %%"), double(d.Rahmenanteil));
    CellFmt(frm, 3, 3, QStringLiteral("%.0n %%"), double(d.Paneelanteil));
    CellFmt(frm, 1, 4, QStringLiteral("%.2n m"), double(d.lg));
    if (panel)
        CellFmt(frm, 3, 4, QStringLiteral("%.2n m"), double(d.lp));
    else
        CellText(frm, 3, 4, none);
    CellFmt(frm, 1, 5, QStringLiteral("%.2n m²"), double(d.Flaeche));
    frm.SelectCell(1, 6);
    frm.WriteFmtStyled(9, ReportDocument::stBold, QStringLiteral("%.2n W/(m²K)"), {double(d.Uw)});
    frm.LeaveTable(true);
    frm.NewParagraph();
}

void WriteStandardFensterUw(TfrmAusgabe& frm, qint64 key)
{
    MemTable* c = frm.FAufbauTabelle();
    if (!FieldValue(c, "UwMemoUsed").toBool()) {
        frm.WriteFmt(QStringLiteral("pauschal eingetragener U-Wert des Fensters (ohne Berechnung):  %.2n W/(m²K)\r"),
                     {FieldValue(c, "Uw").toDouble()});
        frm.NewParagraph();
        frm.NewParagraph();
        return;
    }
    frm.WriteFmtStyled(11, ReportDocument::stBold, QStringLiteral("Fenster: %s\r"), {FieldValue(c, "Bauteilname").toString()});
    frm.NewParagraph();
    const QString description = FieldValue(c, "Description").toString();
    if (!description.isEmpty()) {
        frm.WriteMarkedText(description);
        frm.NewParagraph();
        frm.NewParagraph();
    }
    wb::project::TFensterDaten d;
    wb::project::GetFensterAufbauDaten(c, d);
    frm.WriteBold(QStringLiteral("Berechnung des Wärmedurchgangskoeffizienten Uw aus der Geometrie eines Standardfensters\r"));
    frm.NewParagraph();
    WriteFensterGeometryTable(frm, d, key);
}

void WriteFensterPhysicsSection(TfrmAusgabe& frm, int /*variant*/, qint64 key)
{
    MemTable* cons = frm.FAufbauTabelle();
    const int mode = frm.FProjekt ? frm.FProjekt->CalcMode() : 1;
    if (mode == 5 || mode == 7) {
        if (cons && cons->active())
            for (cons->first(); !cons->eof(); cons->next())
                WriteStandardFensterUw(frm, key);
        frm.NewParagraph();
        return;
    }
    MemTable* t = frm.FensterTabelle();
    const int step = 10000 / std::max(1, frm.FTotalSteps);
    if (t && t->active()) {
        for (t->first(); !t->eof(); t->next()) {
            if (FieldValue(t, "Drucken").toBool()) {
                frm.WriteFmtStyled(11, ReportDocument::stBold, QStringLiteral("Fenster: %s\r"),
                                   {FieldValue(t, "Bauteilname").toString()});
                frm.NewParagraph();
                if (FieldValue(t, "UseStandardUw").toBool()) {
                    if (cons && cons->active() && cons->locate(QStringLiteral("ID"), FieldValue(t, "AufbauID")))
                        WriteStandardFensterUw(frm, key);
                } else if (FieldValue(t, "UwMemoUsed").toBool()) {
                    wb::project::TFensterDaten d;
                    wb::project::GetFensterDaten(t, cons, d);
                    frm.WriteBold(QStringLiteral("Berechnung des Wärmedurchgangskoeffizienten Uw\r"));
                    frm.NewParagraph();
                    WriteFensterGeometryTable(frm, d, key);
                    const int id = FieldValue(t, "ID").toInt();
                    struct Memo {
                        const char *flag, *memo, *title, *format, *total, *prefix;
                    };
                    static const Memo memos[] = {
                        {"RAMemoUsed", "RAMemo", "Flächen-Berechnung Rahmenfläche:", "%.2n m²", "Gesamtfläche", "TBTRA_"},
                        {"PAMemoUsed", "PAMemo", "Flächen-Berechnung Paneelfläche:", "%.2n m²", "Gesamtfläche", "TBTPA_"},
                        {"LgMemoUsed", "LgMemo", "Berechnung der Länge des Glasrandes:", "%.2n m", "Gesamtlänge", "TBTLG_"},
                        {"LpMemoUsed", "LpMemo", "Berechnung der Länge des Paneelrandes", "%.2n m", "Gesamtlänge", "TBTLP_"},
                    };
                    for (const Memo& m : memos)
                        if (FieldValue(t, m.flag).toBool())
                            WriteDimensionCalculation(frm, wb::project::MemoLines(*t, QString::fromUtf8(m.memo)),
                                                      QString::fromUtf8(m.title), QString::fromUtf8(m.total),
                                                      TableName(m.prefix, key, id), QString::fromUtf8(m.format));
                    frm.NewParagraph();
                } else {
                    frm.WriteFmt(QStringLiteral("pauschal eingetragener U-Wert des Fensters (ohne Berechnung):  %.2n W/(m²K)\r"),
                                 {FieldValue(t, "Uw").toDouble()});
                    frm.NewParagraph();
                    frm.NewParagraph();
                }
            }
            frm.StepProgress(step);
        }
    }
    frm.NewParagraph();
}

} // namespace wb::report
