/*
 * Computes the constructions marked for printing and writes their heat and moisture results as
 * report text, tables and diagrams. WriteAufbauPhysicsSection walks the construction table, fills
 * one TBTDaten per row through CalcComponent and passes it to WriteAufbauPhysics. That writes text
 * and tables into a side document, inserts it into the report and then adds the Glaser diagrams
 * directly. The table writers load fragments with known row positions, fill them by cell and add
 * rows as the layers need. They share the edit block in g_block, and some read further fields from
 * the construction table, so its current row must not move while a build-up is written.
 */
#include "report/sections/AufbauPhysics.h"

#include "components/physics/BtCalc.h"
#include "project/services/PhysicsRows.h"
#include "project/services/TProjectServices.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/pictures/GlaserDiagram.h"
#include "report/sections/SectionTables.h"
#include "shell/base/Exceptions.h"
#include "shell/richtext/RichDocument.h"
#include "shell/util/KelvoraConsts.h"

#include <algorithm>
#include <cmath>

namespace wb::report {

using wb::components::TBTDaten;
using wb::shell::MemTable;

namespace {

// The edit block of the build-up being written (null outside WriteAufbauPhysics).
TSectionEditBlock* g_block = nullptr;

// A fragment's table inserted and selected under a new name.
void insertTable(TfrmAusgabe& frm, const char* fragment, const char* table, const QString& name)
{
    InsertCachedFragment(frm, QString::fromLatin1(fragment));
    SelectSectionTable(frm, QString::fromLatin1(table), name, g_block);
}

// Months count from 1 to 12 and m goes into the array unchecked; writeMonthly13788 keeps it in
// range with its clamp and modulo.
QString monthName(int m)
{
    return QString(wb::util::KelvoraConsts::Monate[m]);
}

// Thickness in cm: two decimals below 1 cm, else one; empty for no thickness.
void writeThickness(TfrmAusgabe& frm, int col, int row, double dm)
{
    if (dm <= 0)
        return;
    // The thickness comes in metres: 0.0025 becomes 0.25 cm with two decimals, 0.175 becomes 17.5
    // cm with one.
    const double cm = 100.0 * dm;
    frm.SelectCell(col, row);
    frm.WriteFmt(cm < 1 ? QStringLiteral("%1.2n") : QStringLiteral("%1.1n"), {cm});
}

// Writes the table of area a, where n is the highest area index and 0 means a component of one
// area. The cells for surface resistances, total and moisture boundaries are filled first, while
// they still stand at the fragment's own row numbers; the layer loop then pushes the rows below
// the first layer down.
void writeLayerTable(TfrmAusgabe& frm, const TBTDaten& d, int a, int n, qint64 key)
{
    const std::size_t c = std::size_t(a);
    insertTable(frm, "btb1", "BTB1vxs", TableName("BTB1_", key, d.ID, a));
    // Area and share are named only when there are several areas; a share of 0.12 prints as 12.00%
    // (f=0.1200).
    if (n > 0) {
        frm.SelectCell(0, 0);
        frm.WriteMarkedText(QStringLiteral("Bereich ") + QString::number(a + 1) + u'\r');
        frm.WriteFmt(QStringLiteral("Anteil: %1.2f%% (f=%1.4f)"), {100.0 * d.Anteil[c], d.Anteil[c]});
    }
    CellFmt(frm, 3, 3, QStringLiteral("%.3n"), double(d.Rsi));
    CellFmt(frm, 3, 5, QStringLiteral("%.3n"), double(d.Rse));
    CellFmt(frm, 2, 6, QStringLiteral("%1.3f"), double(d.RTFall[c]));
    const int L = d.Schichtanzahl[c];
    if (d.Feuchte) {
        const auto& th = d.ProfilTheta[c];
        const auto& ps = d.ProfilPs[c];
        // Writes the temperature and pressure of profile point b. Point 0 goes to row 2, point 1
        // to row 3 and point L + 2 to the closing row 5; the points between, j + 1 for layer j,
        // follow in the layer loop. A point beyond the profile arrays leaves its cells as they
        // are, so a very long layer list loses values instead of reading past the end.
        auto boundary = [&](int row, int b) {
            if (b < 0 || b >= wb::components::kProfilePoints)
                return;
            CellFmt(frm, 6, row, QStringLiteral("%1.1n"), double(th[std::size_t(b)]));
            CellFmt(frm, 7, row, QStringLiteral("%1.0n"), double(ps[std::size_t(b)]));
        };
        boundary(2, 0);
        boundary(3, 1);
        boundary(5, L + 2);
        CellText(frm, 3, 6, QStringLiteral("|SSS|Dd ="));
        CellFmt(frm, 4, 6, QStringLiteral("%1.1n"), double(d.SdFall[c]));
    }
    for (int j = 1; j <= L; ++j) {
        const int r = j + 3;
        const std::size_t jj = std::size_t(j);
        CellText(frm, 0, r, d.SName[c][jj]);
        writeThickness(frm, 1, r, d.SDicke[c][jj]);
        // A layer flagged SLAMverwenden, or one without a conductivity, gets no value in this
        // column; its resistance in the next one is written all the same.
        if (d.SLambda[c][jj] > 0 && !d.SLAMverwenden[c][jj])
            CellFmt(frm, 2, r, QStringLiteral("%1.3f"), double(d.SLambda[c][jj]));
        CellFmt(frm, 3, r, QStringLiteral("%1.3f"), double(d.SR[c][jj]));
        if (d.Feuchte) {
            if (d.SMy[c][jj] > 0.0001)
                CellFmt(frm, 4, r, QStringLiteral("%1.0n"), double(d.SMy[c][jj]));
            CellFmt(frm, 5, r, QStringLiteral("%1.4g"), double(d.SSd[c][jj]));
            if (j + 1 < wb::components::kProfilePoints) {
                CellFmt(frm, 6, r, QStringLiteral("%1.1n"), double(d.ProfilTheta[c][jj + 1]));
                CellFmt(frm, 7, r, QStringLiteral("%1.0n"), double(d.ProfilPs[c][jj + 1]));
            }
        }
        // Layer j sits in row j + 3 and the fragment brings one layer row, so a row is added only
        // while another layer follows. With L = 3 the layers take rows 4 to 6, and the rows of Rse
        // and the total move from 5 and 6 to 7 and 8.
        if (j < L)
            frm.InsertTableRow(j + 4);
    }
    SectionLeaveTable(frm, true);
}

// Gives the result of the upper limit, lists the slices behind the lower limit and ends with the
// mean of both. It continues the text of the layer tables, so it has to run after the last of
// them, and it is called only for components with several areas.
void writeLimits(TfrmAusgabe& frm, const TBTDaten& d, int n, qint64 key)
{
    frm.WriteFmt(QStringLiteral("R|DT´ = 1/|SS(f/R) = %1.3f m²K/W\r"), {double(d.RTOben)});
    frm.NewParagraph();
    frm.NewParagraph();
    frm.WriteBold(QStringLiteral("Berechnung des unteren Grenzwertes des Wärmedurchgangswiderstandes R|DT´´\r"));
    insertTable(frm, "btb2", "BTB2vxs", TableName("BTB2_", key, d.ID));
    // Shares are printed relative to the sum of the first three areas: 0.1 and 0.8 print as 11.1
    // and 88.9. A sum of zero prints 0 instead of being divided by.
    const double shares = d.Anteil[0] + d.Anteil[1] + d.Anteil[2];
    const int slices = std::min(d.ScheibenAnzahl, wb::components::kMaxSlices);
    for (int j = 1; j <= slices; ++j) {
        const int r = j + 1;
        const std::size_t jj = std::size_t(j);
        CellText(frm, 0, r, QString::number(j));
        CellFmt(frm, 1, r, QStringLiteral("%1.2n"), 100.0 * d.ScheibeDicke[0][jj]);
        // Area a fills the column pair 2 + 2a and 3 + 2a with conductivity and share, so area 1
        // uses columns 4 and 5. The slice thickness in column 1 is taken from area 0 alone.
        for (int a = 0; a <= n && a < wb::components::kMaxCases; ++a) {
            CellFmt(frm, 2 + 2 * a, r, QStringLiteral("%1.3f"), double(d.ScheibeLambda[std::size_t(a)][jj]));
            const double share = shares != 0 ? 100.0 * d.Anteil[std::size_t(a)] / shares : 0.0;
            CellFmt(frm, 3 + 2 * a, r, QStringLiteral("%.1n"), share);
        }
        // The last column shows the slice's resistance as the reciprocal of its conductance: 4
        // gives 0.250, and a conductance of zero prints as 0.000.
        const double leit = d.ScheibeLeitwert[jj];
        CellFmt(frm, 10, r, QStringLiteral("%1.3f"), leit != 0 ? 1.0 / leit : 0.0);
        if (j < slices)
            frm.InsertTableRow(j + 2);
    }
    SectionLeaveTable(frm, true);
    frm.WriteFmt(QStringLiteral("R|DT´´ = R|Ds|Di + |SSR|Dj + R|Ds|De = %1.3f m²K/W\r"), {double(d.RTUnten)});
    frm.NewParagraph();
    frm.WriteBold(QStringLiteral("Berechnung des Wärmedurchgangskoeffizienten U\r"));
    frm.NewParagraph();
    frm.WriteFmt(QStringLiteral("R|DT = (R|DT´ + R|DT´´) / 2 = (%1.3f + %1.3f) / 2 = %1.3f m²K/W\r"),
                 {double(d.RTOben), double(d.RTUnten), (double(d.RTOben) + double(d.RTUnten)) / 2.0});
    frm.NewParagraph();
}

// A formatted line in bold with its markup.
void boldFmt(TfrmAusgabe& frm, const QString& fmt, const QVariantList& args)
{
    frm.WriteBold(FormatText(fmt, args, frm.settings().UseThousandSeparator));
}

// UWert already contains the corrections, so the part from the resistance is shown as UWert -
// kkorr: 0.25 and 0.02 print as 0.230 + 0.020 = 0.25. A total correction up to 0.001 counts as
// none and gives the short line. The inputs named in the correction texts, such as the gap level
// and the fastener data, come from the current row of the construction table.
void writeUValue(TfrmAusgabe& frm, const TBTDaten& d)
{
    MemTable* t = frm.AufbauTabelle();
    if (d.kkorr <= 0.001) {
        boldFmt(frm, QStringLiteral("U = 1/R|DT = %1.2f W/(m²K)\r"), {double(d.UWert)});
        return;
    }
    frm.SetTabStops({14.0}, 0);
    if (d.DeltaUg > 0.001)
        frm.WriteFmt(QStringLiteral("Korrekturwert für Luftspalte (Stufe %d für Luftspalte) |SDU|Dg:\t%.3f W/(m²K)\r"),
                     {FieldValue(t, "DeltaUss").toInt(), double(d.DeltaUg)});
    if (d.DeltaUf > 0.001)
        frm.WriteFmt(QStringLiteral("Korrekturwert für Befestigungsmittel (|Sl|Df=%.2f W/(m²K); n|Df=%d; A|Df=%.2f cm²; "
                                    "d|D1=%.1f cm) |SDU|Df:\t%.3f W/(m²K)\r"),
                     {FieldValue(t, "lamdaf").toDouble(), FieldValue(t, "nf").toInt(), FieldValue(t, "Af").toDouble(),
                      FieldValue(t, "D1").toDouble(), double(d.DeltaUf)});
    if (d.DeltaUr > 0.001)
        frm.WriteFmt(QStringLiteral("Korrekturwert für Umkehrdach |SDU|Dr:\t%.3f W/(m²K)\r"), {double(d.DeltaUr)});
    frm.WriteFmt(QStringLiteral("gesamter Korrekturwert |SDU:\t%.3f W/(m²K)\r"), {double(d.kkorr)});
    frm.NewParagraph();
    boldFmt(frm, QStringLiteral("U = 1/R|DT + |SDU = %.3f + %.3f = %1.2f W/(m²K)\r"),
            {double(d.UWert) - double(d.kkorr), double(d.kkorr), double(d.UWert)});
}

// Checks RWert against Rmin and, with several areas, the infill against 1.75 as well. The
// comparisons use the unrounded values although the text shows two decimals. The note depends on
// the component: one area below 100 kg/m² gets the first, several areas the second, and a heavier
// single area none.
void writeMinimumProtection(TfrmAusgabe& frm, const TBTDaten& d, int n)
{
    frm.WriteFmt(QStringLiteral("\rDer Mindestwärmeschutz nach DIN 4108-2:2013-02 beträgt min R = %.2n m²K/W.\r"), {double(d.Rmin)});
    if (n == 0 && d.Masse < 100)
        frm.WriteMarkedText(QStringLiteral("(DIN 4108-2 Abs. 5.1.2: flächenbezogene Masse des homogenen Bauteils < 100 kg/m²)\r"));
    else if (n > 0)
        frm.WriteMarkedText(QStringLiteral("(DIN 4108-2 Abs. 5.1.3: inhomogene Bauteile)\r"));
    auto verdict = [&](double r, bool ok) {
        frm.WriteFmt(ok ? QStringLiteral("Diese Anforderung ist mit vorh. R = %.2n m²K/W erfüllt.\r")
                        : QStringLiteral("Diese Anforderung ist mit vorh. R = %.2n m²K/W nicht erfüllt.\r"),
                     {r});
    };
    verdict(d.RWert, d.RWert >= d.Rmin);
    if (n > 0) {
        frm.WriteMarkedText(QStringLiteral("\rDer Mindestwärmeschutz des Gefachbereiches beträgt min R = 1.75 m²K/W. (DIN 4108-2 Abs. 5.1.3)\r"));
        // The area with the largest share is taken as the infill. Only a greater share replaces
        // the one found, so the first wins on equal shares; 0.12 and 0.88 give infill = 1.
        std::size_t infill = 0;
        double best = 0;
        for (int a = 0; a <= n && a < wb::components::kMaxCases; ++a)
            if (d.Anteil[std::size_t(a)] > best) {
                best = d.Anteil[std::size_t(a)];
                infill = std::size_t(a);
            }
        // RTFall includes the surface resistances while the requirement concerns the construction
        // itself, so both are taken off: 2.10 - 0.13 - 0.04 = 1.93, which meets 1.75.
        const double r = double(d.RTFall[infill]) - d.Rsi - d.Rse;
        verdict(r, r >= 1.75);
    }
    frm.NewParagraph();
}

// Prints inner and outer values in pairs. The 3 cm pair for the night setback appears only if
// IsProjekt1 holds; otherwise the 10 cm pair stands alone under a different heading.
void writeHeatCapacity(TfrmAusgabe& frm, const TBTDaten& d)
{
    auto pair = [&](float in, float out) {
        frm.WriteFmt(QStringLiteral("C|Dw|Di|Dr|Dk|D,|Di = %.2n Wh/(m²K)\r"), {double(in)});
        frm.WriteFmt(QStringLiteral("C|Dw|Di|Dr|Dk|D,|De = %.2n Wh/(m²K)\r"), {double(out)});
        frm.NewParagraph();
    };
    if (frm.IsProjekt1()) {
        frm.WriteBold(QStringLiteral("Wirksame Wärmekapazität des Bauteils (10-cm-Regel)\r"));
        pair(d.CwInnen10, d.CwAussen10);
        frm.WriteBold(QStringLiteral("Wirksame Wärmekapazität des Bauteils für die Berechnung der Nachtabsenkung (3-cm-Regel)\r"));
        pair(d.CwInnen3, d.CwAussen3);
    } else {
        frm.WriteBold(QStringLiteral("Wirksame flächenbezogene Wärmekapazität des Bauteilaufbaus (10-cm-Regel)\r"));
        frm.NewParagraph();
        pair(d.CwInnen10, d.CwAussen10);
    }
}

// Writes one table with its result lines per area. All row numbers count with the title row in
// place, so row 0 may be deleted only after the layer rows and the end of the table are finished.
void writeAmplitude(TfrmAusgabe& frm, const TBTDaten& d, int n, qint64 key)
{
    frm.WriteBold(QStringLiteral("Berechnung des Temperaturamplitudenverhältnisses und der Phasenverschiebung\r"));
    for (int a = 0; a <= n && a < wb::components::kMaxCases; ++a) {
        const std::size_t c = std::size_t(a);
        insertTable(frm, "btb3", "BTB3vxs", TableName("BTB3_", key, d.ID, a));
        const int L = d.Schichtanzahl[c];
        for (int j = 1; j <= L; ++j) {
            const int r = j + 2;
            const std::size_t jj = std::size_t(j);
            CellText(frm, 0, r, QString::number(j));
            writeThickness(frm, 1, r, d.SDicke[c][jj]);
            if (d.SLambda[c][jj] > 0)
                CellFmt(frm, 2, r, QStringLiteral("%1.3f"), double(d.SLambda[c][jj]));
            // A density or heat capacity of zero is shown as 1, the capacity then as 1000 because
            // of the factor in the next line.
            CellFmt(frm, 3, r, QStringLiteral("%1.0f"), d.SRho[c][jj] == 0 ? 1.0 : double(d.SRho[c][jj]));
            CellFmt(frm, 4, r, QStringLiteral("%1.0f"), 1000.0 * (d.SC[c][jj] == 0 ? 1.0 : double(d.SC[c][jj])));
            CellFmt(frm, 5, r, QStringLiteral("%1.1f"), double(d.Effusivitaet[c][jj]));
            CellFmt(frm, 6, r, QStringLiteral("%1.3f"), double(d.Xi[c][jj]));
            frm.InsertTableRow(j + 3);
        }
        // The loop adds a row behind each layer, the last one included. With L = 3 the layers
        // stand in rows 3 to 5 and the added empty row is 6, so the two rows to remove are 7 and
        // 8. Deleting index 7 twice takes both, since the second moves up after the first call.
        frm.DeleteTableRow(L + 4);
        frm.DeleteTableRow(L + 4);
        if (n > 0) {
            frm.SelectCell(0, 0);
            frm.WriteFmt(QStringLiteral("Bereich %d (Anteil: %1.2n%%)"), {a + 1, 100.0 * d.Anteil[c]});
        } else {
            frm.DeleteTableRow(0);
        }
        SectionLeaveTable(frm, true);
        const double theta = d.Daempfung[c];
        // Without a positive damping there is no reciprocal to form, so both lines are left out
        // and only the phase shift follows. A damping of 12.5 gives the ratio 0.080.
        if (theta > 0) {
            frm.WriteMarkedText(QStringLiteral("Temperaturamplitudendämpfung |SQ = ")
                                + FormatText(QStringLiteral("%.1n"), {theta}, frm.settings().UseThousandSeparator) + u'\r');
            frm.WriteMarkedText(QStringLiteral("Temperaturamplitudenverhältnis |Sn = 1 / |SQ = ")
                                + FormatText(QStringLiteral("%.3f"), {1.0 / theta}, false) + u'\r');
        }
        frm.WriteMarkedText(QStringLiteral("Phasenverschiebung |Sh = ")
                            + FormatText(QStringLiteral("%.1n h"), {double(d.Phase[c])}, frm.settings().UseThousandSeparator)
                            + u'\r');
        frm.NewParagraph();
    }
}

// Collects, per area, the interfaces that hold condensate in some month, prints the year from the
// first condensation month on in tables of up to five interfaces, and closes with the verdict on
// drying. Months count from 1 in Feuchtemenge and MonatsTheta but from 0 in the climate arrays of
// k.
void writeMonthly13788(TfrmAusgabe& frm, const TBTDaten& d, int n, qint64 key, const wb::components::TMonatsKlima& k)
{
    using wb::components::kMonthlyEntries;
    frm.WriteBold(QStringLiteral("Berechnung der Wasserdampf-Diffusion und des Tauwasseranfalls nach DIN EN ISO 13788:2013-05\r"));
    frm.NewParagraph();
    for (int a = 0; a <= n && a < wb::components::kMaxCases; ++a) {
        const std::size_t c = std::size_t(a);
        if (n > 0)
            frm.WriteFmt(QStringLiteral("Bereich %d (Anteil: %1.2n%%):\r"), {a + 1, 100.0 * d.Anteil[c]});
        const auto& mass = d.Feuchtemenge[c];
        std::vector<int> points;
        QString lines;
        for (int i = 1; i < kMonthlyEntries; ++i) {
            bool wet = false;
            // One month with condensate is enough, so the search stops there; an interface that
            // stays dry all year gets no column.
            for (int m = 1; m <= 12 && !wet; ++m)
                wet = mass[std::size_t(m)][std::size_t(i)] > 0;
            if (!wet)
                continue;
            points.push_back(i);
            const auto& layers = d.Schichten[c];
            // Interface i takes its name from layer i - 1, or an empty one past the end of the
            // list. The printed number is the position in points, not i, and must match the table
            // headings: wet interfaces 2 and 5 appear as Grenze 1 and 2.
            const QString name = i - 1 < int(layers.size()) ? layers[std::size_t(i - 1)].Name : QString();
            lines += QStringLiteral("Grenze ") + QString::number(points.size()) + QStringLiteral(" ist an der Innenseite Schicht \"")
                     + name + QStringLiteral("\"\r");
        }
        if (points.empty()) {
            frm.WriteMarkedText(QStringLiteral("Kein Tauwasserausfall in diesem Bereich.\r"));
            frm.NewParagraph();
            continue;
        }
        // The clamp matters because start goes on to index the month names, the climate and the
        // amounts.
        const int start = std::clamp(d.StartMonat[c], 1, 12);
        if (!d.Protokoll.isEmpty()) {
            frm.WriteMarkedText(d.Protokoll);
            frm.NewParagraph();
        }
        frm.WriteMarkedText(QStringLiteral("Tauwasser tritt erstmals im Monat ") + monthName(start) + QStringLiteral(" auf.\r"));
        frm.NewParagraph();
        frm.WriteMarkedText(lines);
        const int count = int(points.size());
        // Seven wet interfaces give two tables, the first with five and the second with two; there
        // the column loop stops at b = 7.
        for (int t = 0; t * 5 < count; ++t) {
            insertTable(frm, "btb4", "BTB4vxs", TableName("BTB4_", key, d.ID, a));
            for (int i = 1; i <= 12; ++i) {
                // Turns the year so that it begins with start: for start = 11, i = 1 gives 11, i =
                // 2 gives 12 and i = 3 gives 12 % 12 + 1 = 1.
                const int m = (start - 1 + i - 1) % 12 + 1;
                const std::size_t mi = std::size_t(m - 1);
                const int r = i + 1;
                CellText(frm, 0, r, monthName(m));
                CellFmt(frm, 1, r, QStringLiteral("%.1f"), double(k.ThetaE[mi]));
                CellFmt(frm, 2, r, QStringLiteral("%.2f"), double(k.RelFa[mi]));
                CellFmt(frm, 3, r, QStringLiteral("%.1f"), double(k.ThetaI[mi]));
                CellFmt(frm, 4, r, QStringLiteral("%.2f"), double(k.RelFi[mi]));
                for (int cc = 0; cc < 5; ++cc) {
                    const int b = 5 * t + cc;
                    if (b >= count)
                        break;
                    const std::size_t p = std::size_t(points[std::size_t(b)]);
                    if (i == 1) {
                        // the merged header cells of row 0 are addressed by their first column
                        CellText(frm, 5 + 2 * cc, 0, QStringLiteral("Grenze ") + QString::number(b + 1));
                        CellText(frm, 2 * cc + 5, 1, QStringLiteral("|SJ|Ds\n[°C]"));
                        CellText(frm, 2 * cc + 6, 1, QStringLiteral("g|Dc\n[g/m²]"));
                    }
                    CellFmt(frm, 2 * cc + 5, r, QStringLiteral("%.1f"), d.MonatsTheta[c][std::size_t(m)][p]);
                    CellFmt(frm, 2 * cc + 6, r, QStringLiteral("%.1f"), 1000.0 * mass[std::size_t(m)][p]);
                }
            }
            SectionLeaveTable(frm, true);
        }
        // The last month of the turned year: 10 for start = 11, 12 for start = 1. The largest
        // amount left at an interface then decides the verdict. Amounts are in kg/m², as the
        // factor 1000 for the g/m² column shows, so up to 0.1 g/m² passes as dry.
        const int before = start == 1 ? 12 : start - 1;
        double left = 0;
        for (int i = 0; i < kMonthlyEntries; ++i)
            left = std::max(left, mass[std::size_t(before)][std::size_t(i)]);
        frm.WriteMarkedText(left <= 0.0001
                                ? QStringLiteral("Am Ende des betrachteten Jahresverlaufes ist das Tauwasser vollständig abgetrocknet. "
                                                 "Die Beurteilung der zulässigen Tauwassermenge in den Grenzbereichen muss nach DIN 13788 erfolgen.\r")
                                : QStringLiteral("Am Ende des betrachteten Jahresverlaufes ist das Tauwasser nicht vollständig abgetrocknet. "
                                                 "Der Bauteilaufbau ist daher nach EN ISO 13788 nicht nachweisbar.\r"));
        frm.NewParagraph();
    }
}

void writeGlaser(TfrmAusgabe& frm, const TBTDaten& d, int n, const wb::components::TGlaserKlima& k)
{
    const QString heading = QStringLiteral("Berechnung der Wasserdampf-Diffusion und des Tauwasseranfalls nach DIN 4108-3:2014-11\r");
    frm.OptimizePageBreak(CmToTwips(11.5));
    frm.WriteBold(heading);
    frm.NewParagraph();
    TGlaserSettings gs;
    gs.FontName = frm.settings().FontName;
    gs.UseThousandSeparator = frm.settings().UseThousandSeparator;
    const QString folder = frm.pictureFolder;
    // Draws and inserts in one step. The report takes the picture under the fixed name temp.png,
    // so it must be inserted before the next diagram is drawn. The diagram counts areas from 1,
    // hence a + 1.
    auto picture = [&](int period, int a) {
        if (!DrawGlaserDiagram(k, period, a + 1, d, folder, gs))
            throw EGUIException(QStringLiteral("Das Glaser-Diagramm kann nicht in den Ordner \"%1\" geschrieben werden.").arg(folder));
        frm.InsertPicture(QStringLiteral("temp.png"), true, CmToTwips(17));
        frm.NewParagraph();
    };
    for (int a = 0; a <= n && a < wb::components::kMaxCases; ++a) {
        if (n > 0) {
            frm.WriteMarkedText(QStringLiteral("Bereich ") + QString::number(a + 1) + u' ');
            frm.NewParagraph();
        }
        picture(0, a);
        if (d.Tauwasser[std::size_t(a)] > 0.0001)
            picture(1, a);
        // Repeats the heading before the next area when this one or the next has more than 0.001
        // condensate. Testing a < n first keeps the index a + 1 within the areas.
        if (a < n && (d.Tauwasser[std::size_t(a)] > 0.001 || d.Tauwasser[std::size_t(a + 1)] > 0.001)) {
            frm.OptimizePageBreak(CmToTwips(11.5));
            frm.WriteBold(heading);
            frm.NewParagraph();
        }
    }
}

// The build-up's text and tables up to its Glaser pictures. WriteAufbauPhysics writes them into a
// side document that starts in the report's paragraph format and inserts it whole: every
// fragment table looked up in the growing report made it rebuild its whole frame tree.
void writeTables(TfrmAusgabe& frm, const TBTDaten& d, bool withHeatCapacity, qint64 key, int n)
{
    TSectionEditBlock block(frm);
    // insertTable reaches the block through this pointer. The guard below is declared after the
    // block and is therefore destroyed before it, also when a writer throws, so the pointer does
    // not outlive the block.
    g_block = &block;
    struct Reset {
        ~Reset() { g_block = nullptr; }
    } reset;
    frm.WriteFmtStyled(11, ReportDocument::stBold, QStringLiteral("Bauteilaufbau: %s\r"), {d.Bauteilname});
    frm.NewParagraph();
    const QString description = FieldValue(frm.AufbauTabelle(), "Description").toString();
    if (!description.isEmpty()) {
        frm.WriteMarkedText(description);
        frm.NewParagraph();
        frm.NewParagraph();
    }
    frm.WriteBold(n > 0 ? QStringLiteral("Berechnung des oberen Grenzwertes des Wärmedurchgangswiderstandes R|DT´\r\r")
                        : QStringLiteral("Berechnung des Wärmedurchgangskoeffizienten U\r"));
    // WriteAufbauPhysics has already limited n to kMaxCases - 1, so the loop needs no bound of its
    // own.
    for (int a = 0; a <= n; ++a)
        writeLayerTable(frm, d, a, n, key);
    if (n > 0)
        writeLimits(frm, d, n, key);
    writeUValue(frm, d);
    frm.NewParagraph();
    frm.WriteFmt(QStringLiteral("Die mittlere flächenbezogene Masse des Bauteils beträgt m' = %.1n kg/m².\r"), {double(d.Masse)});
    if (d.PauschalR)
        frm.WriteMarkedText(QStringLiteral("(Die Masse der pauschal eingegebenen Schicht ist nicht bekannt und muss gesondert berücksichtigt werden.)\r"));
    if (d.DruckRmin)
        writeMinimumProtection(frm, d, n);
    if (withHeatCapacity)
        writeHeatCapacity(frm, d);
    if (d.DruckTAV)
        writeAmplitude(frm, d, n, key);
    if (d.Feuchte13788) {
        wb::components::TGlaserKlima glaser;
        wb::components::TMonatsKlima monat;
        SectionClimate(frm, glaser, monat);
        writeMonthly13788(frm, d, n, key, monat);
    }
}

} // namespace

// The fallback assigns both results whole, so nothing remains of what they held before a refused
// MoistureClimate. Its two periods last 2160 hours, or 90 days, each.
void SectionClimate(TfrmAusgabe& frm, wb::components::TGlaserKlima& glaser, wb::components::TMonatsKlima& monat)
{
    if (frm.FProjekt && frm.FProjekt->MoistureClimate(glaser, monat))
        return;
    wb::project::TFeuchteKlima standard;
    standard.TauAussen = -5.0F;
    standard.TauInnen = 20.0F;
    standard.TauFeuchteAussen = 80;
    standard.TauFeuchteInnen = 50;
    standard.TauStunden = 2160;
    standard.VerdDruck1 = 1200.0F;
    standard.VerdDruck2 = 1700.0F;
    standard.VerdStunden = 2160;
    glaser = wb::project::ToGlaserKlima(standard);
    monat = wb::project::ToMonatsKlima(standard);
}

void WriteAufbauPhysics(TfrmAusgabe& frm, const TBTDaten& d, bool withHeatCapacity, qint64 key)
{
    // FallHigh is the highest area index; the clamp keeps it usable as an index for all writers
    // below, and a negative value counts as one area.
    const int n = std::clamp(int(d.FallHigh), 0, wb::components::kMaxCases - 1);
    frm.OptimizePageBreak(CmToTwips(4));
    wb::shell::richtext::RichDocument side;
    // Must be read before BeginSideDocument, since cursor() works in the side document from then
    // on.
    const QTextBlockFormat paragraph = frm.cursor().blockFormat();
    frm.BeginSideDocument(&side);
    frm.cursor().setBlockFormat(paragraph);
    try {
        writeTables(frm, d, withHeatCapacity, key, n);
    } catch (...) {
        // what was written stays in the report
        frm.EndSideDocument();
        frm.InsertFragmentDocument(side);
        throw;
    }
    // Output has to return to the report before the side document is inserted into it. The edit
    // block of writeTables is closed by now, as it ended with that function.
    frm.EndSideDocument();
    frm.InsertFragmentDocument(side);
    wb::components::TGlaserKlima glaser;
    wb::components::TMonatsKlima monat;
    if (d.Feuchte)
        SectionClimate(frm, glaser, monat);
    // The diagrams go straight into the report behind the inserted text; a component without
    // layers in area 0 gets none.
    if (d.Feuchte && d.Schichtanzahl[0] > 0)
        writeGlaser(frm, d, n, glaser);
    frm.NewParagraph();
    frm.NewParagraph();
}

void WriteAufbauPhysicsSection(TfrmAusgabe& frm, int /*variant*/, qint64 key)
{
    MemTable* t = frm.AufbauTabelle();
    // Progress runs in 10000 units: 4 steps give 2500 each. The lower bound of 1 avoids a division
    // by zero.
    const int step = 10000 / std::max(1, frm.FTotalSteps);
    if (t && t->active()) {
        wb::components::TGlaserKlima glaser;
        wb::components::TMonatsKlima monat;
        SectionClimate(frm, glaser, monat);
        const wb::components::TPhysicsContext ctx{frm.FProjekt ? frm.FProjekt->MaterialSource() : nullptr, nullptr};
        // Calculation modes 5 and 7 leave out the heat capacity; without a project it is printed.
        const bool heat = !(frm.FProjekt && (frm.FProjekt->CalcMode() == 5 || frm.FProjekt->CalcMode() == 7));
        for (t->first(); !t->eof(); t->next()) {
            if (FieldValue(t, "Drucken").toBool()) {
                auto d = std::make_unique<TBTDaten>();
                d->Bauteilname = FieldValue(t, "Bauteilname").toString().left(80);
                d->ID = FieldValue(t, "ID").toInt();
                d->Feuchte = FieldValue(t, "Feuchte").toBool();
                d->Feuchte13788 = FieldValue(t, "Feuchte13788").toBool();
                d->DruckRmin = FieldValue(t, "DruckRmin").toBool();
                d->DruckTAV = FieldValue(t, "DruckTAV").toBool();
                const wb::components::TConstructionRow row = wb::project::ConstructionRowFrom(*t);
                const wb::components::TCalcStatus st = wb::components::CalcComponent(
                    ctx, row, *d, glaser, monat, d->Feuchte, d->Feuchte13788, false);
                // An error of the kind Drawing does not stop the report, and the computed values
                // are used; any other error ends the section with its message.
                if (!st.Ok() && st.Error != wb::components::TCalcError::Drawing)
                    throw EGUIException(st.Message);
                if (FieldValue(t, "UMemoUsed").toBool()) {
                    WriteAufbauPhysics(frm, *d, heat, key);
                    if (frm.Env().BTNewPage) {
                        frm.NewPage();
                        frm.FFirstBlock = true;
                    }
                } else {
                    InsertCachedFragment(frm, QStringLiteral("btap"));
                    SelectSectionTable(frm, QStringLiteral("BTAPvx"), TableName("BTBP_", key, d->ID));
                    frm.SelectCell(0, 0);
                    frm.WriteFmtStyled(11, ReportDocument::stBold, QStringLiteral("Bauteilaufbau: %s\r"), {d->Bauteilname});
                    frm.SelectCell(0, 1);
                    frm.WriteFmt(QStringLiteral("pauschal eingetragener U-Wert des Bauteilaufbaus (ohne Berechnung):  %.2f W/(m²K)"),
                                 {double(d->UWert)});
                    SectionLeaveTable(frm, true);
                }
            }
            // Stands outside the test for Drucken, so rows that are not printed advance the
            // progress too.
            frm.StepProgress(step);
        }
    }
    if (!frm.Env().BTNewPage) {
        frm.NewParagraph();
        frm.NewParagraph();
    }
}

} // namespace wb::report
