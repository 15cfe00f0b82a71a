/*
 * Writes the overview sections of the report for constructions, opaque components and windows, one
 * block per table row. Each of the three section writers walks its table, has the values computed
 * or read, and fills tables cell by cell, adding rows as it goes, so later row numbers depend on
 * earlier insertions. Constructions also get a cross section, which passes through a single
 * temp.png in the picture folder. The helpers for names look rows up with locate, which moves the
 * current row of the table they search. Each writer keeps one edit block open for its whole run.
 */
#include "report/sections/BauteilOverview.h"

#include "components/drawing/CrossSection.h"
#include "components/physics/BtCalc.h"
#include "components/physics/ComponentRow.h"
#include "components/physics/LayerMemo.h"
#include "project/services/PhysicsRows.h"
#include "project/services/WindowValues.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/sections/AufbauPhysics.h"
#include "report/sections/DimensionCalculation.h"
#include "report/sections/SectionTables.h"
#include "shell/base/Exceptions.h"
#include "shell/base/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>

namespace wb::report {

using wb::components::TBTDaten;
using wb::shell::MemTable;

namespace {

// Share of the 10000 progress units for one step: 4 steps give 2500, 3 give 3333. The lower bound
// of 1 avoids a division by zero.
int progressStep(const TfrmAusgabe& frm)
{
    return 10000 / std::max(1, frm.FTotalSteps);
}

// Field n (from 1) of a layer line as a number; def when missing or not a number.
double layerNumber(const QStringList& f, int n, double def)
{
    if (n > f.size())
        return def;
    bool ok = false;
    // Accepts a decimal comma, so "12,5" reads as 12.5; an empty field fails to convert and gives
    // def. The index n - 1 requires n to be at least 1.
    const double v = f[n - 1].trimmed().replace(u',', u'.').toDouble(&ok);
    return ok ? v : def;
}

// Without a material source, or for an unknown guid, the name is empty and the layer is still
// listed.
QString materialName(const wb::components::IMaterialSource* source, const QString& guid)
{
    if (!source)
        return {};
    const wb::components::TMaterialRow* m = wb::components::LocateMaterialByGuid(*source, guid);
    return m ? m->Baustoff : QString();
}

// Leaves the zone table on the zone found; an unknown id or a closed table gives an empty name.
QString zoneName(TfrmAusgabe& frm, int id)
{
    MemTable* z = frm.ZonenTabelle();
    if (!z || !z->active() || !z->locate(QStringLiteral("ID"), QVariant(id)))
        return {};
    return FieldValue(z, "Bezeichnung").toString();
}

// Anything that cannot be looked up, from a missing project to a type without a row, counts as not
// drawn upwards.
bool typeDrawsUp(TfrmAusgabe& frm, const QVariant& typ)
{
    MemTable* t = frm.FProjekt ? frm.FProjekt->BauteilTypTabelle() : nullptr;
    if (!t || !t->active() || typ.isNull() || !t->locate(QStringLiteral("Nr."), typ))
        return false;
    return FieldValue(t, "DrawUp").toBool();
}

// The one path that computeWithPicture writes and WriteAufbauOverview checks and deletes, so a
// picture must be inserted before the next construction is drawn.
QString tempPng(TfrmAusgabe& frm)
{
    return QDir(frm.pictureFolder).filePath(QStringLiteral("temp.png"));
}

// The construction's cross section as "temp.png"; false when the calculation drew none.
bool computeWithPicture(TfrmAusgabe& frm, MemTable& t, TBTDaten& d, const wb::components::TPhysicsContext& ctx,
                        const wb::components::TGlaserKlima& glaser, const wb::components::TMonatsKlima& monat)
{
    QImage img(500, 1200, QImage::Format_RGB888);
    img.fill(Qt::white);
    wb::components::TCalcStatus st;
    {
        // The inner block ends the painter before the image is saved; the drawing and the picture
        // settings refer to it and live in the same block.
        QPainter painter(&img);
        wb::components::TCrossSectionDrawing drawing(&painter);
        wb::components::TPicture picture{&drawing, 500, 1200, 0, false, typeDrawsUp(frm, FieldValue(&t, "Bauteiltyp"))};
        const wb::components::TConstructionRow row = wb::project::ConstructionRowFrom(t);
        st = wb::components::CalcComponent(ctx, row, d, glaser, monat, false, false, false, picture);
    }
    // A Drawing error does not raise: the numbers in d remain usable and BildGezeichnet then
    // decides whether there is a picture.
    if (!st.Ok() && st.Error != wb::components::TCalcError::Drawing)
        throw EGUIException(st.Message);
    if (!d.BildGezeichnet)
        return false;
    // The picture counts as written only when opening, encoding and committing all succeed; the
    // first failure skips the rest and raises the exception.
    wb::SafeSaveFile f(tempPng(frm));
    if (!f.open(QIODevice::WriteOnly) || !img.save(&f, "PNG", 80) || !f.commitChecked())
        throw EGUIException(QStringLiteral("Die Grafik \"%1\" kann nicht geschrieben werden.").arg(tempPng(frm)));
    return true;
}

// The layer rows of "BTAvxs"; returns the last row written and the wedge description of the
// last wedge layer.
int writeLayerList(TfrmAusgabe& frm, const QString& memo, const wb::components::IMaterialSource* materials,
                   QString& wedge)
{
    // The pair \r\n stands first so that it counts as one break; otherwise it would split twice
    // and produce an empty layer between two lines.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = memo.trimmed().split(breaks);
    int count = 0;
    bool headers = false;
    for (int i = 0; i < lines.size(); ++i) {
        // Splitting an empty text still yields one empty line, so without this test a construction
        // without layers would show a blank layer 1. Then count stays 0, the spare row 3 is
        // deleted and the result is 2.
        if (memo.trimmed().isEmpty())
            break;
        const QStringList f = lines[i].split(u';');
        const int r = i + 3;
        frm.InsertTableRow(r);
        CellText(frm, 0, r, QString::number(i + 1));
        // layerNumber counts fields from 1 and f.value from 0, so this is f[4], while the material
        // guid below is the third field. Dividing by 10 turns millimetres into the centimetres of
        // the table.
        CellFmt(frm, 1, r, QStringLiteral("%1.2f"), layerNumber(f, 5, 0) / 10.0);
        const int kind = int(layerNumber(f, 2, 0));
        QString name = materialName(materials, f.value(2));
        // Kind 1 is a wedge layer, whose shape description in the ninth field is handed back
        // through wedge; a later wedge layer replaces an earlier one. Kinds 2 and 3 have a second
        // material, named on a second line of the cell.
        if (kind == 1) {
            name += QStringLiteral("\n(Mindestdicke der keilförmigen Schicht)");
            wedge = f.value(8);
        } else if (kind == 2 || kind == 3) {
            name += u'\n' + materialName(materials, f.value(3));
        }
        CellText(frm, 2, r, name);
        if (kind == 2 || kind == 3) {
            // Missing values fall back to 60, 625 and 0. The first cell then shows the clear width
            // (625 - 60) / 10 = 56.50 above the width 6.00, in the order of the two materials. The
            // leading line breaks in the next two cells put their values level with the second
            // material.
            const double width = layerNumber(f, 6, 60), spacing = layerNumber(f, 7, 625), offset = layerNumber(f, 8, 0);
            frm.SelectCell(3, r);
            frm.WriteFmt(QStringLiteral("%1.2f\n%1.2f"), {(spacing - width) / 10.0, width / 10.0});
            CellFmt(frm, 4, r, QStringLiteral("\n%1.2f"), spacing / 10.0);
            CellFmt(frm, 5, r, QStringLiteral("\n%1.2f"), offset / 10.0);
            // The three column headings are written once, at the first layer that has such values,
            // so a plain layer list keeps these header cells unchanged.
            if (!headers) {
                CellText(frm, 3, 1, QStringLiteral("Breite\n[cm]"));
                CellText(frm, 4, 1, QStringLiteral("Abstand\n[cm]"));
                CellText(frm, 5, 1, QStringLiteral("Versatz\n[cm]"));
                headers = true;
            }
        }
        count = i + 1;
    }
    // Each insertion pushed the fragment's own row 3 down, and it goes now. Three layers occupy
    // rows 3 to 5, row 6 is deleted and 5 is returned as the last row used.
    frm.DeleteTableRow(count + 3);
    return count + 2;
}

// Fills the wedge table, one row per part of the wedge, and returns the last row written, as
// writeLayerList does. The description "0|200|1,5/D/A1|100|0/D/A" gives two rows: Rechteck with
// 20.00 and 1.50, then Dreieck, Spitze Dick with 10.00 and dashes. Row 5 is deleted and the result
// is 4.
int writeWedge(TfrmAusgabe& frm, const QString& description)
{
    QString text = description;
    // /D and /A stand for the two characters of a line break, so both must be replaced before the
    // split. A break at the end leaves an empty last line, which is dropped so that it does not
    // become a row.
    text.replace(QStringLiteral("/D"), QStringLiteral("\r")).replace(QStringLiteral("/A"), QStringLiteral("\n"));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    static const QString shapes[] = {QStringLiteral("Rechteck"), QStringLiteral("Dreieck, Spitze Dick"),
                                     QStringLiteral("Dreieck, Basis Dick")};
    for (int e = 0; e < lines.size(); ++e) {
        const QStringList f = lines[e].split(u'|');
        const int r = e + 3;
        frm.InsertTableRow(r);
        CellText(frm, 0, r, QString::number(e + 1));
        bool ok = false;
        const int shape = f.value(0).trimmed().toInt(&ok);
        // A shape that is not a number from 0 to 2 leaves its cell empty and stays out of the
        // array.
        if (ok && shape >= 0 && shape <= 2)
            CellText(frm, 1, r, shapes[shape]);
        CellFmt(frm, 2, r, QStringLiteral("%1.2n"), layerNumber(f, 2, 0) / 10.0);
        const double third = layerNumber(f, 3, 0);
        if (third <= 0.0001)
            CellText(frm, 3, r, QStringLiteral("---"));
        else
            CellFmt(frm, 3, r, QStringLiteral("%1.2n"), third);
    }
    frm.DeleteTableRow(int(lines.size()) + 3);
    return int(lines.size()) + 2;
}

// The short form for a construction without layers: title with U value in row 0 and the text
// second in row 1. It writes within the caller's edit block.
void lumpSum(TfrmAusgabe& frm, const QString& table, const TBTDaten& d, const QString& second, TSectionEditBlock* block)
{
    InsertCachedFragment(frm, QStringLiteral("btap"));
    SelectSectionTable(frm, QStringLiteral("BTAPvx"), table, block);
    frm.SelectCell(0, 0);
    frm.WriteFmtStyled(11, ReportDocument::stBold, QStringLiteral("Bauteil: %s  "), {d.Bauteilname});
    frm.WriteFmt(QStringLiteral("(U = %.2f W/(m²K))\r"), {double(d.UWert)});
    CellText(frm, 0, 1, second);
    frm.LeaveTable(true);
}

} // namespace

// The same index means different directions in the two lists: 3 is "O" for project kind 1 and "SW"
// for the others. An index outside 0 to 9 gives an empty text.
QString OrientationName(int projectKind, int index)
{
    static const char* const din4108[] = {"-", "N", "NO", "O", "SO", "S", "SW", "W", "NW", "horizontal"};
    static const char* const din18599[] = {"hori.", "S", "SO", "SW", "O", "W", "NW", "NO", "N", "keine"};
    if (index < 0 || index > 9)
        return {};
    return QString::fromUtf8(projectKind == 1 ? din4108[index] : din18599[index]);
}

void WriteAufbauOverview(TfrmAusgabe& frm, int /*variant*/, qint64 key)
{
    MemTable* t = frm.AufbauTabelle();
    if (!t || !t->active())
        return;
    wb::components::TGlaserKlima glaser;
    wb::components::TMonatsKlima monat;
    SectionClimate(frm, glaser, monat);
    const wb::components::IMaterialSource* materials = frm.FProjekt ? frm.FProjekt->MaterialSource() : nullptr;
    const wb::components::TPhysicsContext ctx{materials, nullptr};
    const int step = progressStep(frm);
    // one edit block: each fragment inserted outside one made the document rebuild its frame tree
    TSectionEditBlock block(frm);
    for (t->first(); !t->eof(); t->next()) {
        // Removes the picture of the previous construction, so that the later test for the file
        // can only find the one drawn for this row.
        QFile::remove(tempPng(frm));
        if (FieldValue(t, "Drucken").toBool()) {
            auto d = std::make_unique<TBTDaten>();
            d->Bauteilname = FieldValue(t, "Bauteilname").toString().left(80);
            d->ID = FieldValue(t, "ID").toInt();
            // Also runs for constructions with a lump U value, because the title line takes UWert
            // from the result.
            const bool drawn = computeWithPicture(frm, *t, *d, ctx, glaser, monat);
            if (FieldValue(t, "UMemoUsed").toBool()) {
                InsertCachedFragment(frm, QStringLiteral("bta"));
                SelectSectionTable(frm, QStringLiteral("BTAvxs"), TableName("BTA_", key, d->ID), &block);
                frm.SelectCell(0, 0);
                frm.WriteFmtStyled(11, ReportDocument::stBold, QStringLiteral("Bauteil: %s  "), {d->Bauteilname});
                frm.WriteFmt(QStringLiteral("(U = %.2f W/(m²K))\r"), {double(d->UWert)});
                QString wedge;
                // last follows the table that was selected last: first the layer list, then the
                // wedge table if there is one. The picture row below is placed by it, so it must
                // be updated together with the selected table.
                int last = writeLayerList(frm, FieldValue(t, "BSTMemo").toString(), materials, wedge);
                frm.LeaveTable(false);
                if (!wedge.isEmpty()) {
                    InsertCachedFragment(frm, QStringLiteral("btak"));
                    SelectSectionTable(frm, QStringLiteral("BTAKvxs"), TableName("BTAK_", key, d->ID), &block);
                    last = writeWedge(frm, wedge);
                    frm.LeaveTable(false);
                }
                if (drawn && QFile::exists(tempPng(frm))) {
                    // Outside office output the picture goes into the table: with three layers
                    // last is 5, a row is inserted at 6 and the picture goes into the split cell
                    // of row 7. For office output the table is closed first and the picture
                    // follows in the text.
                    if (!frm.office()) {
                        frm.InsertTableRow(last + 1);
                        frm.SplitCell(2, last + 2);
                        frm.SelectCell(2, last + 2);
                        frm.InsertPicture(QStringLiteral("temp.png"), false, CmToTwips(8));
                        frm.LeaveTable(true);
                    } else {
                        frm.LeaveTable(true);
                        frm.InsertPicture(QStringLiteral("temp.png"), false, CmToTwips(8));
                        frm.NewParagraph();
                    }
                } else {
                    frm.LeaveTable(true);
                }
            } else {
                lumpSum(frm, TableName("BTAP_", key, d->ID), *d,
                        QStringLiteral("(pauschal eingetragener U-Wert des Bauteilaufbaus, es sind keine Baustoffe eingetragen)"), &block);
            }
        }
        frm.StepProgress(step);
    }
    QFile::remove(tempPng(frm));
}

// Computes and writes one block per opaque component: a table of values, the list of its area
// lines if it has any, and the calculation of the 5m deduction if that was entered as a memo.
// Constructions, windows and deducted areas are read once before the loop and serve all
// components.
void WriteOpaqueBauteilOverview(TfrmAusgabe& frm, int /*variant*/, qint64 key)
{
    MemTable* t = frm.FlaechenTabelle();
    if (!t || !t->active())
        return;
    MemTable* cons = frm.AufbauTabelle();
    TSectionEditBlock block(frm);
    wb::components::TGlaserKlima glaser;
    wb::components::TMonatsKlima monat;
    SectionClimate(frm, glaser, monat);
    const wb::components::TPhysicsContext ctx{frm.FProjekt ? frm.FProjekt->MaterialSource() : nullptr, nullptr};
    std::vector<wb::components::TConstructionRow> constructions = wb::project::ReadConstructionRows(cons);
    // The layer memo of a construction is parsed once here, so components with the same
    // construction share the parsed list.
    for (auto& c : constructions)
        c.Layers = std::make_shared<const std::vector<wb::components::TLayerData>>(wb::components::ReadLayerMemo(c.BSTMemo));
    const auto windows = wb::project::ReadTransparentRows(frm.FensterTabelle());
    const auto deducted = wb::project::ReadOpaqueRows(frm.FlaechenLookup());
    const QStringList variables = frm.FProjekt ? frm.FProjekt->NamedValues() : QStringList();
    const int kind = frm.FProjekt ? frm.FProjekt->ProjectKind() : 1;
    const int step = progressStep(frm);
    auto d = std::make_unique<TBTDaten>();
    for (t->first(); !t->eof(); t->next()) {
        const QVariant aufbauId = FieldValue(t, "AufbauID");
        // Without a matching construction the name stays empty and the component is still written.
        const bool located = cons && cons->active() && cons->locate(QStringLiteral("ID"), aufbauId);
        const QString aufbauName = located ? FieldValue(cons, "Bauteilname").toString() : QString();
        // The same object serves all rows, so it has to be cleared, or the previous component's
        // values could show up in this one.
        d->Clear();
        const wb::components::TComponentRow row = wb::project::ComponentRowFrom(*t);
        const QStringList memo = wb::project::MemoLines(*t, QStringLiteral("FMemo"));
        const wb::components::TCalcStatus st = wb::components::UpdateComponentTable(
            ctx, row, constructions, &windows, &deducted, *d, glaser, monat, &memo, false, false, false, {}, &variables);
        if (!st.Ok() && st.Error != wb::components::TCalcError::Drawing)
            throw EGUIException(st.Message);

        const QString name = TableName("OBT_", key, row.ID);
        // The table starts with one row; inserting at 0 puts the merged title row above it, and
        // the original becomes row 1 for the first line of values.
        frm.CreateTable(name, 4, 1, {4, 4, 4, 4}, false);
        frm.InsertTableRow(0);
        frm.MergeRow(0);
        frm.WriteFmtStyled(11, ReportDocument::stBold, QStringLiteral("Bauteil: %s\n"), {d->Bauteilname});
        frm.WriteFmt(QStringLiteral("Bauteilaufbau: %s\n"), {aufbauName});
        struct Line {
            const char* l1;
            QString v1;
            const char* l2;
            QString v2;
        };
        const bool th = frm.settings().UseThousandSeparator;
        auto fmt = [&](const char* f, double v) { return FormatText(QString::fromUtf8(f), {v}, th); };
        const Line lines[] = {
            {"U-Wert", fmt("%.2n W/(m²K)", d->UWert), "Verschattungsfaktor", fmt("%.2n", FieldValue(t, "Z").toDouble())},
            {"C|Di", fmt("%.2n  Wh/(m²K)", d->CwInnen10), "C|Da", fmt("%.2n  Wh/(m²K)", d->CwAussen10)},
            {"Absorption |Sa", fmt("%.1n %%", 100.0 * d->Absorption), "Abstrahlung |Se", fmt("%.1n %%", 100.0 * d->Abstrahlung)},
            {"R|Ds|Di", fmt("%.2n  m²K/W", d->Rsi), "R|Ds|De", fmt("%.2n  m²K/W", d->Rse)},
            {"Orientierung", OrientationName(kind, d->Ausrichtung), "Neigung", fmt("%.1n° gegen d. Horizontale", d->Neigung)},
            {"Zone innen", zoneName(frm, d->ZoneInnen), "Zone außen", zoneName(frm, d->ZoneAussen)},
        };
        // Row 1 is already there, so each pass adds the row for the next one and the last pass
        // adds none. Labels carry markup and go through CellText; values are written plain, so
        // that a bar in a zone name is not taken for markup.
        for (int r = 1; r <= 6; ++r) {
            const Line& l = lines[r - 1];
            CellText(frm, 0, r, QString::fromUtf8(l.l1));
            frm.SelectCell(1, r);
            frm.WritePlain(l.v1);
            CellText(frm, 2, r, QString::fromUtf8(l.l2));
            frm.SelectCell(3, r);
            frm.WritePlain(l.v2);
            if (r < 6)
                frm.InsertTableRow(r + 1);
        }
        bool areaRows = false;
        // Adds an empty row 7 and row 8 at most once. Area and 5m deduction share row 8, in
        // columns 0 and 1 and columns 2 and 3; a second insertion would push the area down, away
        // from the deduction.
        auto addAreaRows = [&] {
            if (areaRows)
                return;
            frm.InsertTableRow(7);
            frm.InsertTableRow(8);
            areaRows = true;
        };
        // A negative FlaechenHigh means there are no area lines, so the area is given here instead
        // of in the list below.
        if (d->FlaechenHigh < 0) {
            addAreaRows();
            CellText(frm, 0, 8, QStringLiteral("Fläche"));
            CellFmt(frm, 1, 8, QStringLiteral("%.1n m²"), double(d->Flaeche));
        }
        const double a5m = FieldValue(t, "A5m").toDouble();
        const bool a5mMemo = FieldValue(t, "A5mMemoUsed").toBool();
        if (a5m > 0.001 && !a5mMemo) {
            addAreaRows();
            CellText(frm, 2, 8, QStringLiteral("Abzug 5m-Regel"));
            CellFmt(frm, 3, 8, QStringLiteral("%.1n m²"), a5m);
        }
        SectionLeaveTable(frm, true);

        const int k = std::min(int(d->FlaechenHigh), wb::components::kMaxAreaLines - 1);
        if (k >= 0) {
            frm.CreateTable(TableName("OBTF_", key, row.ID), 3, 1, {5, 9, 3}, false);
            frm.InsertTableRow(0);
            CellText(frm, 0, 0, QStringLiteral("Flächen-Berechnung:\n"));
            // Each insertion pushes the original row down, which leaves it free for the total.
            // With k = 2 the lines take rows 1 to 3 and the total row 4. A single line uses the
            // original row itself and needs no total.
            for (int i = 0; i <= k; ++i) {
                const int r = i + 1;
                if (k > 0)
                    frm.InsertTableRow(r);
                const std::size_t ii = std::size_t(i);
                CellText(frm, 0, r, d->FlBeschreibung[ii]);
                frm.SelectCell(1, r);
                frm.WritePlain(d->FlFormel[ii]);
                bool ok = false;
                // The result is stored as text, possibly with a decimal comma. If it is not a
                // number, the cell stays empty while description and formula are still shown.
                const double v = QString(d->FlErgebnis[ii]).replace(u',', u'.').trimmed().toDouble(&ok);
                if (ok)
                    CellFmt(frm, 2, r, QStringLiteral("%.2n m²"), v);
            }
            if (k > 0) {
                frm.SetRowTopBorder(k + 2, false);
                CellText(frm, 0, k + 2, QStringLiteral("Gesamtfläche"));
                CellFmt(frm, 2, k + 2, QStringLiteral("%.2n m²"), double(d->Flaeche));
            }
            SectionLeaveTable(frm, true);
        }
        if (a5mMemo) {
            // The dimension calculation writes with this section's edit block suspended; the block
            // has to be resumed before the loop goes on.
            block.suspend();
            WriteDimensionCalculation(frm, wb::project::MemoLines(*t, QStringLiteral("A5mMemo")),
                                      QStringLiteral("Berechnung Abzugsfläche 5m-Regel:"), QStringLiteral("Abzugsfläche"),
                                      TableName("FAB5M_", key, row.ID), QStringLiteral("%.1n m²"));
            block.resume();
        }
        frm.NewParagraph();
        frm.StepProgress(step);
    }
}

// Writes one value table per window and then its area, either as a plain figure in the same table
// or as a separate calculation. A missing construction gives an empty name and counts as no solar
// protection.
void WriteTransparentBauteilOverview(TfrmAusgabe& frm, int /*variant*/, qint64 key)
{
    MemTable* t = frm.FensterTabelle();
    if (!t || !t->active())
        return;
    MemTable* cons = frm.FAufbauTabelle();
    TSectionEditBlock block(frm);
    const int kind = frm.FProjekt ? frm.FProjekt->ProjectKind() : 1;
    const bool th = frm.settings().UseThousandSeparator;
    auto fmt = [&](const char* f, double v) { return FormatText(QString::fromUtf8(f), {v}, th); };
    const int step = progressStep(frm);
    for (t->first(); !t->eof(); t->next()) {
        wb::project::TFensterDaten fd;
        wb::project::GetFensterDaten(t, cons, fd);
        const bool located = cons && cons->active() && cons->locate(QStringLiteral("ID"), FieldValue(t, "AufbauID"));
        const QString aufbauName = located ? FieldValue(cons, "Bauteilname").toString() : QString();
        const int solar = located ? FieldValue(cons, "SolarProtection").toInt() : 0;
        const int id = FieldValue(t, "ID").toInt();

        frm.CreateTable(TableName("TBT_", key, id), 4, 1, {4, 4, 4, 4}, false);
        frm.InsertTableRow(0);
        frm.MergeRow(0);
        frm.WriteFmtStyled(11, ReportDocument::stBold, QStringLiteral("Fenster: %s\n"),
                           {FieldValue(t, "Bauteilname").toString()});
        frm.WriteFmt(QStringLiteral("Fensteraufbau: %s\n"), {aufbauName});
        // Row 1 exists from the creation of the table, later rows are inserted first, so the calls
        // must come in rising row order. An empty second label or value leaves its cell untouched;
        // the rows below use this for entries that do not apply.
        auto put = [&](int r, const QString& l1, const QString& v1, const QString& l2, const QString& v2) {
            if (r > 1)
                frm.InsertTableRow(r);
            CellText(frm, 0, r, l1);
            frm.SelectCell(1, r);
            frm.WritePlain(v1);
            if (!l2.isEmpty())
                CellText(frm, 2, r, l2);
            if (!v2.isEmpty()) {
                frm.SelectCell(3, r);
                frm.WritePlain(v2);
            }
        };
        const bool panel = fd.Paneelanteil > 0.0001F;
        // Only project kind 2 shows the second shading factor and the light transmittance.
        const bool nwg = kind == 2;
        put(1, QStringLiteral("Orientierung"), OrientationName(kind, fd.Ausrichtung), QStringLiteral("Neigung"),
            fmt("%.1n° gegen d. Horizontale", fd.Neigung));
        put(2, QStringLiteral("Rahmenanteil"), fmt("%.1n %%", fd.Rahmenanteil), panel ? QStringLiteral("Paneelanteil") : QString(),
            panel ? fmt("%.1n %%", fd.Paneelanteil) : QString());
        // A glazing value of zero or less counts as not entered and is replaced by a text.
        put(3, QStringLiteral("U|Dg"), fd.Ug <= 0 ? QStringLiteral("keine Angabe") : fmt("%.2n  W/(m²K)", fd.Ug),
            QStringLiteral("U|Dw"), fmt("%.2n  W/(m²K)", fd.Uw));
        put(4, QStringLiteral("Energiedurchlassgrad g|Df"), fmt("%1.2f", fd.G),
            kind == 1 ? QStringLiteral("Sonnenschutz F|Dc") : QStringLiteral("Sonnenschutz g|Dt|Do|Dt"),
            solar < 1 ? QStringLiteral("kein Sonnenschutz") : fmt("%1.2f", fd.gtot));
        put(5, QStringLiteral("Verschattung F|Ds|D,|DW|Di|Dn|Dt|De|Dr"), fmt("%1.2f", fd.Z),
            nwg ? QStringLiteral("Verschattung F|Ds|D,|DS|Do|Dm|Dm|De|Dr") : QString(), nwg ? fmt("%1.2f", fd.ZSo) : QString());
        put(6, QStringLiteral("Abminderungsfaktor F|Dv"), fmt("%1.2f", fd.Fv),
            nwg ? QStringLiteral("Transmissionsgrad |St|DD|D6|D5") : QString(), nwg ? fmt("%1.2f", fd.tD65) : QString());
        put(7, QStringLiteral("Zone innen"), zoneName(frm, fd.ZoneVon), QStringLiteral("Zone außen"), zoneName(frm, fd.ZoneZu));
        // m is the last row used. The sentence on the number of windows takes row 8, merged over
        // three of the four columns, and only if Faktor is set and differs from 1.
        int m = 7;
        const QVariant faktor = FieldValue(t, "Faktor");
        if (!faktor.isNull() && faktor.toDouble() != 1.0) {
            frm.InsertTableRow(8);
            frm.MergeCellRight(0, 8);
            frm.MergeCellRight(0, 8);
            CellFmt(frm, 0, 8, QStringLiteral("Dieses Fenster wird %d-mal berücksichtigt."), int(faktor.toDouble()));
            m = 8;
        }
        if (FieldValue(t, "MemoUsed").toBool()) {
            // The table must be left before the calculation, which creates a table of its own.
            SectionLeaveTable(frm, true);
            WriteDimensionCalculation(frm, wb::project::MemoLines(*t, QStringLiteral("FMemo")),
                                      QStringLiteral("Flächen-Berechnung:"), QStringLiteral("Gesamtfläche"),
                                      TableName("TBTF_", key, id), QStringLiteral("%.2n m²"));
        } else {
            // Leaves an empty row between values and area: after m = 7 the area stands in row 9,
            // with the sentence on the number in row 10.
            frm.InsertTableRow(m + 1);
            frm.InsertTableRow(m + 2);
            CellText(frm, 0, m + 2, QStringLiteral("Fläche"));
            CellFmt(frm, 1, m + 2, QStringLiteral("%.2n m²"), double(fd.Flaeche));
            SectionLeaveTable(frm, true);
        }
        frm.NewParagraph();
        frm.StepProgress(step);
    }
}

} // namespace wb::report
