// The proof forms of the residential drivers: the EnEV proof (17), the transmission list (19),
// the calculation parameters (20), the thermal-bridge overview (34) and the special proofs (42).
#include "report/drivers/DriverFrame.h"
#include "report/drivers/FormSupport.h"
#include "report/drivers/KernelRead.h"
#include "report/drivers/ProofLines.h"

#include "calc4108/chain/CalcChain.h"
#include "kernel18599/model/KernelObject.h"
#include "project/persist/Pictures.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/sections/SectionTables.h"
#include "report/sections/DimensionCalculation.h"
#include "shell/base/Exceptions.h"

#include <QFile>
#include <QImage>
#include <QSaveFile>

namespace wb::report::drivers {

using wb::project::TVarErgebnis;
using wb::shell::MemTable;

namespace {

// Writes the proof forms as text and table cells into the report window, with RegisterProofForms
// binding a handler to a driver and form number. A handler receives a TFormCall, reads the
// calculation mode, the common results and the project's tables, and chooses its wording from
// them. Forms 34 and 42 also serve the non-residential driver. Output goes to the currently
// selected cell or paragraph, so the order of SelectCell, write and LeaveTable calls decides where
// text lands. Loops over the tables move the cursor of those shared tables.
const QString kReg = QString::fromLatin1(kRegulationName);


// Gives the distance from the permitted value in percent, negative when the value stays below it.
// The result is empty when the present value is missing or the quotient cannot be formed, so
// callers pass it through Value before printing.
std::optional<double> deviation(std::optional<double> present, double permitted)
{
    if (!present)
        return std::nullopt;
    const std::optional<double> q = Quotient(*present, permitted);
    if (!q)
        return std::nullopt;
    // With 0.45 present and 0.50 permitted the quotient is 0.9 and the result -10, printed as
    // -10.0 %.
    return (*q - 1.0) * 100.0;
}

// The mode stays text because the forms compare it with "1" to "5". Trimming lets a padded field
// value still match, and a blank field remains distinguishable from a number.
QString wbModeOf(TfrmAusgabe& frm)
{
    return FieldText(frm.VariantenTabelle(), "WBMode").trimmed();
}

// ---------------------------------------------------------------- form 17

void formEnEVProof(const TFormCall& c)
{
    // Form 17 fills a ready-made table from top to bottom: the transmission proof in rows 0 to 3,
    // the primary energy proof in rows 4 to 7. Both drivers share it; r4108 selects the limits and
    // the wording.
    TfrmAusgabe& frm = c.frm;
    const bool r4108 = c.driver == TDriver::R4108;
    const TVarErgebnis& e = CommonResultsOf(c);
    const wb::project::TReportFlags flags = frm.FProjekt->ReportFlags();
    const double A = e.A, AN = e.AN, Ht = e.Ht, Qp = e.Qp;
    // The 4108 driver takes HtZul directly. The other driver prefers HTStrichZul and falls back to
    // HtZul when that field is not above zero.
    const double htZul = r4108 ? double(e.HtZul) : double(e.HTStrichZul > 0 ? e.HTStrichZul : e.HtZul);
    const double qpZul = r4108 ? double(e.qpZulNachweis) : double(e.qpZul);
    // Both proofs compare values per square metre, so the totals are divided by the envelope area
    // and by the useful area. The quotients are optional, and the verdicts further down treat a
    // missing one as not fulfilled.
    const std::optional<double> ht = Quotient(Ht, A);
    const std::optional<double> qp = Quotient(Qp, AN);

    c.writeHeading();
    if (flags.EnEV2016)
        frm.WriteFmtStyled(11, 1, QStringLiteral("%s"),
                           {QStringLiteral("Der Nachweis wird mit den ab 1. Januar 2016 geltenden Anforderungen der EnEV geführt.\r")});
    // The block id goes into the table name, so the same form in another block gets a table name
    // of its own.
    InsertFragmentTable(frm, QStringLiteral("enevb"), QStringLiteral("ENEVB"), TableName(QStringLiteral("ENEVB"), c.blockId));

    frm.SelectCell(0, 0);
    frm.WriteFmtStyled(11, 1, QStringLiteral("%s"), {QStringLiteral("Nachweis des spez. Transmissionswärmeverlustes nach der ") + kReg + QStringLiteral("\n")});
    frm.WriteBold(QStringLiteral("(Monatsbilanzverfahren)\n"));
    if (flags.ExistingBuilding) {
        // This text goes out through WriteMarkedText, which takes no values, so its percent sign
        // is single. The 40 percent is only explained here; the limit already contains it.
        frm.SelectCell(0, 1);
        frm.WriteMarkedText(r4108 ? QStringLiteral("Die Bauteile des bestehenden Gebäudes werden in wesentlichen Teilen (siehe EnEV §9 Abs. 1) "
                                                   "geändert. Der Nachweis erfolgt daher gem. EnEV §9 Abs. 1 mit um 40% erhöhten zulässigen "
                                                   "Werten der EnEV Anlage 1 Tabelle 1.\n\n")
                                  : QStringLiteral("Die Bauteile des bestehenden Gebäudes werden in wesentlichen Teilen (siehe EnEV §9 Abs. 1 "
                                                   "Nr. 2) geändert. Der Nachweis erfolgt daher gem. EnEV §9 Abs. 1 mit um 40% erhöhten "
                                                   "zulässigen Werten der EnEV Anlage 2 Tabelle 2.\n\n"));
    }
    // This string is joined into a format string below. A percent sign added to it would have to
    // be doubled, as in the surcharge text next to it.
    const QString source = e.HtZulAusReferenz ? QStringLiteral("aus H|DT´ Referenzgebäude") : QStringLiteral("nach EnEV Anlage 1 Tabelle 2");
    // For an existing building the limit already includes the surcharge, so dividing by 1.4
    // recovers the base value for display: a limit of 0.56 prints as 1,4*0,400 = 0,560.
    if (flags.ExistingBuilding)
        CellValues(frm, 0, 2, QStringLiteral("zul. H|DT´ = 1,4*%.3n = %.3n W/(m²K)\n(zul. H|DT´ ") + source + QStringLiteral("\nmit 40%% Zuschlag für Umbau)"),
                   {htZul / 1.4, htZul});
    else
        CellValues(frm, 0, 2, QStringLiteral("zul. H|DT´ = %.3n W/(m²K)\n(zul. H|DT´ ") + source + QStringLiteral(")"), {htZul});
    // Shows the division itself, then the result and its deviation from the limit, so that a
    // reader can follow the calculation on paper.
    CellValues(frm, 1, 2, QStringLiteral("vorh. H|DT´ = %.2n/%.2n =\n%.3n W/(m²K) (%.1f %%)"),
               {Ht, A, Value(ht), Value(deviation(ht, htZul))});
    // A missing quotient gives the negative verdict. Narrowing matters at the limit: 0.4 stored as
    // float widens to about 0.400000006, so a quotient of 0.40000001 would fail as double, yet
    // both sides become the same float and the proof passes.
    frm.SelectCell(0, 3);
    // compared in the records' single precision
    frm.WriteBold(ht && float(*ht) <= float(htZul) ? QStringLiteral("\nDer Nachweis wurde erfüllt!\n") : QStringLiteral("\nDer Nachweis wurde nicht erfüllt!\n"));

    frm.SelectCell(0, 4);
    frm.WriteFmtStyled(11, 1, QStringLiteral("%s"), {QStringLiteral("Nachweis des Jahres-Primärenergiebedarfes nach der ") + kReg + QStringLiteral("\n")});
    frm.WriteBold(QStringLiteral("(Monatsbilanzverfahren)\n"));
    CellValues(frm, 0, 5, QStringLiteral("A|DN = %.1n m²\n"), {AN});
    frm.SelectCell(0, 6);
    frm.WriteMarkedText(QStringLiteral("Wohngebäude:\n\n"));
    // The order of the three cases matters: the existing-building text wins even when the 2016
    // flag is set. The 0,75 factor appears only for 2016 buildings that are not an extension under
    // the paragraph named by the flag.
    if (r4108) {
        frm.WriteMarkedText(QStringLiteral("zul. q|DP = "));
        if (flags.ExistingBuilding)
            WriteValues(frm, QStringLiteral("1,4*%.1n = %.1n kWh/(m²a)\n(q|DP Referenzgebäude mit 40%% Zuschlag für Umbau)"), {qpZul / 1.4, qpZul});
        else if (flags.EnEV2016 && !flags.ExtensionPar9Abs5)
            WriteValues(frm, QStringLiteral("0,75*%.1n = %.1n kWh/(m²a)\n(75%% von q|DP Referenzgebäude nach EnEV Anlage 1 Tabelle 1)"),
                        {Value(Quotient(e.QpRef, AN)), qpZul});
        else
            WriteValues(frm, QStringLiteral(" %.1n kWh/(m²a)\n(q|DP Referenzgebäude nach EnEV Anlage 1 Tabelle 1)"), {qpZul});
    } else {
        // Here the limit is printed without its derivation; the surcharge for an existing building
        // is only mentioned in the explanatory line that follows.
        WriteValues(frm, QStringLiteral("zul. q|DP = %.1n kWh/(m²a)\n"), {qpZul});
        frm.WriteMarkedText(flags.ExistingBuilding ? QStringLiteral("(q|DP Referenzgebäude nach EnEV Anlage 1 Tabelle 1 mit 40% Zuschlag für Umbau)\n")
                                                   : QStringLiteral("(q|DP Referenzgebäude nach EnEV Anlage 1 Tabelle 1)\n"));
    }
    // The 4108 text shows total and area as a fraction, while the other driver's text shows just
    // the specific value. The argument lists differ accordingly and must match their format
    // strings.
    if (r4108)
        CellValues(frm, 1, 6, QStringLiteral("\n\nvorh. q|DP = %.0n/%.1n =\n%.1n kWh/(m²a) (%.1f %%)"),
                   {Qp, AN, Value(qp), Value(deviation(qp, qpZul))});
    else
        CellValues(frm, 1, 6, QStringLiteral("\n\nvorh. q|DP = %.1n kWh/(m²a)\n(q|DP nachzuweisendes Gebäude: %.1f %%)\n"),
                   {Value(qp), Value(deviation(qp, qpZul))});
    // The credit is a total for the whole building and is divided by the useful area for display:
    // 1500 over 150 m² prints 10,0. Amounts up to 0.01 count as none, the same threshold
    // renewableLine uses.
    if (e.PVGutschrift > 0.01F)
        WriteValues(frm, (r4108 ? QStringLiteral("\n\n") : QStringLiteral("\n"))
                             + QStringLiteral("In vorh. q|DP wurde ein regenerativer Stromertrag nach EnEV §5 von %.1n kWh/(m²a) berücksichtigt."),
                    {Value(Quotient(e.PVGutschrift, AN))});
    // Works like the first verdict: single precision on both sides, and no quotient means not
    // fulfilled.
    frm.SelectCell(0, 7);
    frm.WriteBold(qp && float(*qp) <= float(qpZul) ? QStringLiteral("\nDer Nachweis wurde erfüllt!\n") : QStringLiteral("\nDer Nachweis wurde nicht erfüllt!\n"));
    frm.LeaveTable(true);
}

// ---------------------------------------------------------------- form 19

const char* const kOrientation[] = {"-", "N", "NO", "O", "SO", "S", "SW", "W", "NW", "horizontal"};

// Form 19 lists the transmission losses row by row in a prepared table, first the components and
// then, where they apply, the detailed thermal bridges. Totals and the project caption come last
// because the position of the totals depends on the number of rows written.
void formTransmission(const TFormCall& c)
{
    TfrmAusgabe& frm = c.frm;
    const TVarErgebnis& e = CommonResultsOf(c);
    const int mode = CalcMode(frm);
    InsertFragmentTable(frm, QStringLiteral("ht"), QStringLiteral("WSNUT1"), TableName(QStringLiteral("WSNUT1"), c.blockId));
    wb::report::TSectionEditBlock block(frm); // one rebuild of the document after the rows
    // The prepared table has 35 list rows, 9 to 43. The totals below rely on the same number
    // through k, so a change to the template must be made here as well.
    constexpr int kPrepared = 35;
    int n = 0;
    // Hands out the next list row and counts it, so it may be called only when a row will really
    // be filled. The 35th call returns row 43 without inserting; the 36th inserts row 44 and
    // returns it, pushing the totals down by one.
    auto nextRow = [&] {
        ++n;
        if (n > kPrepared)
            frm.InsertTableRow(8 + n);
        return 8 + n;
    };
    if (mode == 1 || mode == 3 || mode == 4 || mode == 6) {
        for (const TVarErgebnis::TBauteilErgebnis& b : e.Bauteile) {
            // Written as a negated comparison, so that a loss that is not a number is skipped
            // along with zero and negative ones. The test comes before nextRow and therefore
            // leaves no blank row.
            if (!(b.H > 0))
                continue;
            const int r = nextRow();
            CellValues8(frm, 0, r, QStringLiteral(" %s"), {b.Name});
            // Limiting the code to 9 keeps a larger value inside the ten-entry table, where it
            // prints as horizontal; 0 prints a dash.
            CellValues8(frm, 1, r, QStringLiteral("%s"), {QString::fromLatin1(kOrientation[std::min<int>(b.Orientierung, 9)])});
            CellValues8(frm, 2, r, QStringLiteral("%.1n"), {double(b.A)});
            CellValues8(frm, 3, r, QStringLiteral("%.3n"), {double(b.U)});
            // Multiplied in double precision for the list only. The loss in the last column is
            // taken from the record and not recomputed from the columns shown.
            CellValues8(frm, 4, r, QStringLiteral("%.2n"), {double(b.U) * double(b.A)});
            CellValues8(frm, 5, r, QStringLiteral("%.2n"), {double(b.Fx)});
            CellValues8(frm, 6, r, QStringLiteral("%.3n"), {double(b.H)});
        }
    }
    const QString wbMode = wbModeOf(frm);
    // Bridges are listed when the detailed mode is chosen in calculation modes 1, 4 and 6, but in
    // mode 3 whatever the bridge mode is.
    if ((wbMode == QLatin1String("3") && (mode == 1 || mode == 4 || mode == 6)) || mode == 3) {
        MemTable* wb = frm.WBrueckenTabelle();
        // The chain supplies the zone lookup. Without the 4108 part or its chain the bridge rows
        // are left out and the form carries on with the totals.
        wb::calc4108::TCalcChain* chain = frm.FProjekt->Part4108() ? frm.FProjekt->Part4108()->CalcChain() : nullptr;
        if (wb && wb->active() && chain) {
            for (wb->first(); !wb->eof(); wb->next()) {
                const int zoneId = FieldInt(wb, "Zone");
                // Indexes below 4 are boundary kinds and zones start at 4, so index 4 is Zones[0].
                // The comparison with 4 has to stand first: a smaller index minus 4 would turn
                // into a huge unsigned number and make at() throw.
                const int index = chain->Calc().GetZoneIndex(zoneId, c.variant, QStringLiteral("Wärmebrücke \"") + FieldText(wb, "Bezeichnung") + QLatin1Char('"'));
                // a bridge on a boundary kind has no zone of its own: no row, as for an unheated zone
                if (index < 4 || chain->Calc().CalcVariant(c.variant).Zones.at(std::size_t(index - 4)).Unheated)
                    continue;
                const int r = nextRow();
                // A bridge has no orientation, area or U-value, so columns 1 to 4 stay untouched.
                // The factor is fixed at 1, and the loss is count times length times the bridge
                // coefficient: 2 * 5.5 * 0.1 gives 1,100.
                CellValues8(frm, 0, r, QStringLiteral(" %s"), {FieldText(wb, "Bezeichnung")});
                CellValues8(frm, 5, r, QStringLiteral("%.2n"), {1.0});
                CellValues8(frm, 6, r, QStringLiteral("%.3n"), {FieldFloat(wb, "Anzahl") * FieldFloat(wb, "Länge") * FieldFloat(wb, "WBVFaktor")});
            }
        }
    }
    // The number of inserted rows, which shifts the totals. With 37 list rows k is 2, and the
    // totals move from rows 45 and 47 to rows 47 and 49.
    const int k = n > kPrepared ? n - kPrepared : 0;
    // The flat bridge surcharge applies to the envelope without the exempted area: (400 - 50) *
    // 0.05 gives 17.5 W/K.
    const double hwb = (double(e.A) - double(e.AWBAusgenommen)) * double(e.DeltaUWB);
    CellValues(frm, 1, 45 + k, QStringLiteral("%.1n m²"), {double(e.A)});
    // The surcharge is taken out of the total here and printed on its own two rows further down,
    // so the two figures add up to e.Ht again.
    CellValues(frm, 3, 45 + k, QStringLiteral("%.2n W/K"), {double(e.Ht) - hwb});
    CellValues(frm, 2, 47 + k, QStringLiteral("%.3n W/(m²K)"), {double(e.DeltaUWB)});
    CellValues(frm, 4, 47 + k, QStringLiteral("%.2n W/K"), {hwb});
    // the project's data in the caption (the user's texts, written with markup as entered)
    MemTable* p = frm.FProjekt->ProjektTabelle();
    // The caption text is passed as text and not as a format string, so a percent sign typed by
    // the user is not read as a placeholder.
    auto cell = [&](int col, int row, const QString& text) {
        frm.SelectCell(col, row);
        frm.WriteMarkedText(text);
    };
    cell(0, 1, QStringLiteral(" ") + FieldText(p, "Projektbezeichnung"));
    cell(0, 2, QStringLiteral(" ") + FieldText(p, "Straße"));
    const QString plz = FieldText(p, "PLZ");
    // The blank before the postcode is added only when there is one; with an empty postcode the
    // town follows after a single blank.
    cell(0, 3, (plz.isEmpty() ? QString() : QStringLiteral(" ") + plz) + QStringLiteral(" ") + FieldText(p, "Ort"));
    cell(2, 1, FieldText(p, "ID"));
    // The field may hold a real date or plain text. Dates get the German day-month-year form, and
    // other values are printed as they are.
    const QVariant date = FieldValue(p, "Ers_Datum");
    cell(2, 2, date.typeId() == QMetaType::QDate || date.typeId() == QMetaType::QDateTime ? date.toDate().toString(QStringLiteral("dd.MM.yyyy"))
                                                                                            : date.toString());
    cell(2, 3, FieldText(p, "Bearbeiter"));
    frm.LeaveTable(true);
}

// ---------------------------------------------------------------- form 20

void line(TfrmAusgabe& frm, const QString& text)
{
    // Adds nothing to the text, so callers supply the closing \r themselves. Percent signs are
    // written singly here, unlike in the strings given to WriteValues.
    frm.WriteMarkedText(text);
}

// Searches the energy table for a row of type 2 and stops at the first hit. A missing or inactive
// table counts as no ventilation system. The cursor is not put back: it stays on the row found, or
// at the end.
bool hasVentilationSystem(TfrmAusgabe& frm)
{
    MemTable* t = frm.EnergieTabelle();
    if (!t || !t->active())
        return false;
    for (t->first(); !t->eof(); t->next())
        if (FieldInt(t, "Typ") == 2)
            return true;
    return false;
}

// An unproven tightness is decided first, so the energy table is scanned only when the limit is
// needed: 1,5 with a ventilation system and 3 without one.
QString tightnessLine(TfrmAusgabe& frm)
{
    if (!FieldBool(frm.VariantenTabelle(), "Dichtheit"))
        return QStringLiteral("- die Gebäudedichtheit wurde nicht nachgewiesen\r");
    return hasVentilationSystem(frm)
               ? QStringLiteral("- die Gebäudedichtheit wurde nachgewiesen (n|D5|D0 <= 1,5 h|U-|U1 bei Vorhandensein einer Lüftungsanlage)\r")
               : QStringLiteral("- die Gebäudedichtheit wurde nachgewiesen (n|D5|D0 <= 3 h|U-|U1 ohne Lüftungsanlage)\r");
}

// Writes nothing for a credit of 0.01 or less. The threshold matches the one in formEnEVProof, so
// form 17 and the parameter forms mention the credit under the same condition.
void renewableLine(const TFormCall& c, const TVarErgebnis& e)
{
    if (e.PVGutschrift > 0.01F)
        WriteValues(c.frm, QStringLiteral("- In vorh. q|DP wurde ein regenerativer Stromertrag nach EnEV §5 von %.1n kWh/(m²a) berücksichtigt.\r"),
                    {Value(Quotient(e.PVGutschrift, e.AN))});
}

// Shared by both parameter forms and by WriteGroundConditionLines. A floor option outside 1 to 3
// leaves out its line, whereas the perimeter and groundwater settings produce one line either way.
void groundLines(TfrmAusgabe& frm, const wb::calc4108::TCalcSettings& s)
{
    switch (s.GroundFloorOption) {
    case 1: line(frm, QStringLiteral("- Bodenplatte ohne Randdämmung\r")); break;
    case 2: line(frm, QStringLiteral("- Bodenplatte mit waagrechtem Randdämmstreifen (min. 5m breit)\r")); break;
    case 3: line(frm, QStringLiteral("- Bodenplatte mit senkrechtem Randdämmstreifen (min. 2m tief)\r")); break;
    default: break;
    }
    line(frm, s.BasementPerimeter ? QStringLiteral("- Kellerdecken und Kellerwände zum unbeheizten Keller mit Perimeterdämmung\r")
                                  : QStringLiteral("- Kellerdecken und Kellerwände zum unbeheizten Keller ohne Perimeterdämmung\r"));
    line(frm, s.Groundwater ? QStringLiteral("- Erhöhung der Temperaturkorrekturfaktoren um 15% wegen fliessendem Grundwasser wird berücksichtigt\r")
                            : QStringLiteral("- Grundwassereinfluss wird nicht berücksichtigt\r"));
}

// Prints the simplifications ticked in the project, and nothing at all when none is ticked.
void simplifications(TfrmAusgabe& frm)
{
    // The order is tied to the field names: DENAKurz1 belongs to the first text and DENAKurz8 to
    // the last. A new entry needs its field, the array size and both loop limits changed together.
    static const char* const texts[8] = {
        "- die Fensterfläche wird pauschal (Breite = 55% Raumbreite, Höhe = Raumhöhe abzüglich 1,5m) geschätzt\r",
        "- Außentüren wurden bei der Berechnung nicht berücksichtigt\r",
        "- die Rolladenkästen werden pauschal mit 10% der Fensterfläche geschätzt\r",
        "- Vor- und Rücksprünge der Fassaden bis 0,5 m sind übermessen worden\r",
        "- die Lüftungsschächte sind übermessen worden\r",
        "- die Kellerabgänge in den unbeheizten Keller sind übermessen worden\r",
        "- die Heizkörpernischen werden pauschal mit 1/2 der Fensterfläche geschätzt\r",
        "- die U-Werte der Bauteile werden aus den Bekanntmachungen oder anderen Publikationen geschätzt\r"};
    MemTable* p = frm.FProjekt->ProjektTabelle();
    bool any = false;
    // A separate first pass is needed because the heading must precede the first line, yet may
    // appear only when at least one line follows.
    for (int i = 1; i <= 8; ++i)
        any = any || FieldBool(p, QStringLiteral("DENAKurz%1").arg(i).toUtf8().constData());
    if (!any)
        return;
    frm.NewParagraph();
    frm.WriteBold(QStringLiteral("Folgende Vereinfachungen bei der Datenerfassung wurden berücksichtigt:\r"));
    for (int i = 1; i <= 8; ++i)
        if (FieldBool(p, QStringLiteral("DENAKurz%1").arg(i).toUtf8().constData()))
            line(frm, QString::fromUtf8(texts[i - 1]));
}

// Returns a copy, and default settings when the project has no 4108 part or the part has no
// settings. The parameter forms can therefore read options without checking for null.
wb::calc4108::TCalcSettings settingsOf(const TFormCall& c)
{
    const wb::project::IReportPart4108* part = c.frm.FProjekt->Part4108();
    const wb::calc4108::TCalcSettings* s = part ? part->CalcSettings() : nullptr;
    return s ? *s : wb::calc4108::TCalcSettings{};
}

// Form 20 of the 4108 driver states the boundary conditions as bullet lines. The calculation mode
// decides which groups appear, and an option code without a case leaves out its line.
void formParameters4108(const TFormCall& c)
{
    TfrmAusgabe& frm = c.frm;
    const int mode = CalcMode(frm);
    const wb::calc4108::TCalcSettings s = settingsOf(c);
    const TVarErgebnis& e = CommonResultsOf(c);
    const wb::project::TReportFlags flags = frm.FProjekt->ReportFlags();
    MemTable* v = frm.VariantenTabelle();
    c.writeHeading();
    frm.WriteBold(QStringLiteral("Die Berechnungen des Wohngebäudes nach DIN V 4108-6 und DIN V 4701-10 werden unter der Annahme folgender Randbedingungen geführt:\r"));
    frm.NewParagraph();
    switch (mode) {
    case 1: line(frm, QStringLiteral("- Berechnung mit Monatsbilanzverfahren und allgemeinen Randbedingungen der ") + kReg + QStringLiteral("\r")); break;
    case 2: line(frm, QStringLiteral("- Berechnung mit vereinfachtem HP-Verfahren und Randbedingungen der ") + kReg + QStringLiteral("\r")); break;
    case 3: line(frm, QStringLiteral("- Berechnung mit Monatsbilanzverfahren und freien Parametern nach DIN EN 832\r")); break;
    case 4: line(frm, QStringLiteral("- Berechnung mit Monatsbilanzverfahren und EnEV-Randbedingungen für den Energieausweis ") + kReg + QStringLiteral("\r")); break;
    case 6: line(frm, QStringLiteral("- Berechnung mit Monatsbilanzverfahren und Randbedingungen der KfW für KfW-Effizienzhäuser\r")); break;
    default: break;
    }
    // Modes 1, 3 and 4 share the detailed settings for gains, volume, heat capacity and ground.
    // Mode 6 shares only the thermal-bridge choice and the proof conditions further down.
    const bool m134 = mode == 1 || mode == 3 || mode == 4;
    // A fixed expenditure factor replaces the plant calculation, so it is tested first and the
    // heating-period line is dropped. The calculated heating period is named only in mode 3; modes
    // 1 and 4 state 185 days whatever the setting says.
    if (FieldBool(v, "UseEp"))
        WriteValues(frm, QStringLiteral("- die Anlagentechnik wird nicht nach DIN 4701-10 berechnet, da eine feste Anlagenaufwandszahl von %.2f eingegeben wurd\r"),
                    {FieldFloat(v, "Ep")});
    else if (m134)
        line(frm, s.UseCalculatedHeatingDays && mode == 3
                      ? QStringLiteral("- die tatsächliche Dauer der Heizperiode wird in die Berechnung der Anlage nach DIN V 4701-10 übernommen\r")
                      : QStringLiteral("- die Dauer der Heizperiode in der Berechnung der Anlage nach DIN V 4701-10 wird mit 185 Tagen angesetzt\r"));
    if (m134) {
        line(frm, s.OpaqueSolarGains ? QStringLiteral("- solare Gewinne von opaken Bauteilen (auch transparente Wärmedämmungen) werden berücksichtigt\r")
                                     : QStringLiteral("- solare Gewinne von opaken Bauteilen (auch transparente Wärmedämmungen) werden nicht berücksichtigt\r"));
        switch (s.AirVolumeOption) {
        case 1: line(frm, QStringLiteral("- Berechnung des Luftvolumens V mit der Näherung V = 0,76*V|De\r")); break;
        case 2: line(frm, QStringLiteral("- Berechnung des Luftvolumens V mit der Näherung V = 0,80*V|De\r")); break;
        case 3: line(frm, QStringLiteral("- Das Luftvolumen V ist genau Ermittelt und Angegeben\r")); break;
        case 4: line(frm, QStringLiteral("- Berechnung des Luftvolumens V durch Abzug aller Bauteilvolumina von V|De\r")); break;
        default: break;
        }
        if (s.AnOption == 1)
            line(frm, QStringLiteral("- Berechnung der Gebäudenutzfläche A|DN mit der Näherung nach ") + kReg + QStringLiteral("\r"));
        else if (s.AnOption == 2)
            line(frm, QStringLiteral("- die Gebäudenutzfläche A|DN ist genau ermittelt und angegeben\r"));
        switch (s.HeatCapacityOption) {
        case 1: line(frm, QStringLiteral("- Wärmekapazität C|Dw|Di|Dr|Dk wird berechnet\r")); break;
        case 2: line(frm, QStringLiteral("- Wärmekapazität C|Dw|Di|Dr|Dk = 15 Wh/m³K (leichtes Gebäude)\r")); break;
        case 3: line(frm, QStringLiteral("- Wärmekapazität C|Dw|Di|Dr|Dk = 50 Wh/m³K (schweres Gebäude)\r")); break;
        default: break;
        }
        frm.NewParagraph();
        frm.WriteBold(QStringLiteral("Die Temperaturkorrekturfaktoren von Bauteilen gegen das Erdreich werden unter folgenden Randbedingungen ermittelt:\r"));
        frm.NewParagraph();
        groundLines(frm, s);
    }
    // Modes 1, 3, 4 and 6 report the bridge mode stored in the variant. The remaining modes do not
    // look at it and state the fixed surcharge of 0,05.
    if (m134 || mode == 6) {
        bool ok = false;
        // A blank or non-numeric field counts as mode 1, so the form then names the surcharge of
        // 0,10. A number without a case below prints no line.
        int wbMode = wbModeOf(frm).toInt(&ok);
        if (!ok)
            wbMode = 1;
        switch (wbMode) {
        case 1: line(frm, QStringLiteral("- Wärmebrücken werden über einen Zuschlag |SDU|DW|DB = 0,10 W/(m²K) berücksichtigt\r")); break;
        case 2: line(frm, QStringLiteral("- Wärmebrücken werden über einen Zuschlag |SDU|DW|DB = 0,05 W/(m²K) berücksichtigt\r")); break;
        case 3: line(frm, QStringLiteral("- Wärmebrücken werden detailliert berechnet und deswegen explizit angegeben\r")); break;
        case 4: line(frm, QStringLiteral("- Wärmebrücken werden über einen erhöhten Zuschlag |SDU|DW|DB = 0,15 W/(m²K) berücksichtigt\r")); break;
        case 5: line(frm, QStringLiteral("- Wärmebrücken werden über einen eingegebenen Zuschlag (gemäß KfW) |SDU|DW|DB berücksichtigt\r")); break;
        default: break;
        }
    } else {
        line(frm, QStringLiteral("- Wärmebrücken werden über einen Zuschlag |SDU|DW|DB = 0,05 W/(m²K) berücksichtigt\r"));
    }
    if (mode == 1 || mode == 6) {
        frm.NewParagraph();
        frm.WriteBold(QStringLiteral("Für die Nachweise nach der ") + kReg + QStringLiteral(" gelten folgende Bedingungen:\r"));
        frm.NewParagraph();
        line(frm, QStringLiteral("- das Gebäude ist ein reines Wohngebäude\r"));
        if (flags.ExistingBuilding)
            line(frm, QStringLiteral("- wegen Änderung eines Gebäudes werden um 40% erhöhte zulässige Werte angesetzt\r"));
        line(frm, tightnessLine(frm));
        // In the proof modes the raised air change is stated only for an existing building; the
        // mode 4 block tests the field alone. The joined regulation name belongs to the second
        // alternative only, because + binds tighter than the conditional operator.
        line(frm, FieldBool(v, "DENAerhLW") && flags.ExistingBuilding
                      ? QStringLiteral("- wegen offensichtlicher Undichtheiten wird ein erhöhter Luftwechsel von 1,0 1/h angesetzt\r")
                      : QStringLiteral("- es wird der Standardluftwechsel nach ") + kReg + QStringLiteral(" angesetzt\r"));
        line(frm, QStringLiteral("- EnEV Anlage 1 Nr. 1.1 Satz 2 wird für das Referenzgebäude nicht angewendet\r"));
        renewableLine(c, e);
    }
    // The certificate conditions for existing buildings. Of the blocks in this form, only this one
    // lists the data-capture simplifications.
    if (mode == 4) {
        frm.NewParagraph();
        frm.WriteBold(QStringLiteral("Für den Energieausweis im Bestand gelten folgende Bedingungen:\r"));
        frm.NewParagraph();
        line(frm, QStringLiteral("- das Gebäude ist ein reines Wohngebäude\r"));
        line(frm, QStringLiteral("- das Gebäude ist normal beheizt (>= 19°C)\r"));
        line(frm, QStringLiteral("- das Gebäude hat normale interne Wärmegewinne (5 W/m²)\r"));
        line(frm, tightnessLine(frm));
        line(frm, FieldBool(v, "DENAerhLW") ? QStringLiteral("- wegen offensichtlicher Undichtheiten wird ein erhöhter Luftwechsel von 1,0 1/h angesetzt\r")
                                            : QStringLiteral("- es wird der Standardluftwechsel nach EnEV angesetzt\r"));
        line(frm, QStringLiteral("- für die solaren Gewinne der Fenster wird im Bestand immer ein Rahmenanteil von 40% angesetzt\r"));
        simplifications(frm);
    }
    frm.NewParagraph();
}

// Form 20 of the DIN V 18599 residential driver. It differs from the 4108 form in taking the norm
// text from the project and the geometry from the kernel building, and it has no thermal-bridge
// lines.
void formParametersWG(const TFormCall& c)
{
    TfrmAusgabe& frm = c.frm;
    const int mode = CalcMode(frm);
    const wb::calc4108::TCalcSettings s = settingsOf(c);
    const TVarErgebnis& e = CommonResultsOf(c);
    const wb::project::TReportFlags flags = frm.FProjekt->ReportFlags();
    MemTable* v = frm.VariantenTabelle();
    const QString norm = frm.FProjekt->NormText();
    c.writeHeading();
    frm.WriteBold(QStringLiteral("Die Berechnungen des Wohngebäudes nach DIN V 18599 T1-T10 werden unter der Annahme folgender Randbedingungen geführt:\r"));
    frm.NewParagraph();
    // Modes other than 1, 3 and 4 get no line about the method, while the geometry and the
    // settings below are still written.
    if (mode == 1)
        line(frm, QStringLiteral("- Berechnung mit Monatsbilanzverfahren nach ") + norm + QStringLiteral(" und allgemeinen Randbedingungen der ") + kReg + QStringLiteral("\r"));
    else if (mode == 3)
        line(frm, QStringLiteral("- Berechnung mit Monatsbilanzverfahren nach ") + norm + QStringLiteral(" und freien Parametern\r"));
    else if (mode == 4)
        line(frm, QStringLiteral("- Berechnung nach ") + norm + QStringLiteral(" und Randbedingungen ") + kReg + QStringLiteral(" für den Energieausweis\r"));
    frm.NewParagraph();
    // the geometry of the kernel building: read without a guard (a kernel error ends the block)
    const wb::kernel::KernelBuilding& b = KernelBuildingOf(frm, c.variant);
    // The building was fetched before this heading, so an error in fetching it leaves no heading
    // behind. An error in one of the reads below leaves the lines already written in place.
    frm.WriteBold(QStringLiteral("Geometriedaten des Gebäudes:\r"));
    WriteValues(frm, QStringLiteral("- charakteristische Länge: %.2n m\r"), {KernelFloat(b, QStringLiteral("BuildingLength"))});
    WriteValues(frm, QStringLiteral("- charakteristische Breite: %.2n m\r"), {KernelFloat(b, QStringLiteral("BuildingWidth"))});
    WriteValues(frm, QStringLiteral("- Geschosshöhe: %.2n m\r"), {KernelFloat(b, QStringLiteral("StoreyHeight"))});
    // The count is cut to a signed 16-bit number before printing; 3 stays 3, as does any value up
    // to 32767.
    WriteValues(frm, QStringLiteral("- Anzahl Geschosse: %d\r"), {int(qint16(KernelInt(b, QStringLiteral("StoreyCount"))))});
    frm.NewParagraph();
    switch (s.AirVolumeOption) {
    case 1: line(frm, QStringLiteral("- Berechnung des Luftvolumens V mit der Näherung V = 0,76*V|De\r")); break;
    case 2: line(frm, QStringLiteral("- Berechnung des Luftvolumens V mit der Näherung V = 0,80*V|De\r")); break;
    case 3: line(frm, QStringLiteral("- Das Luftvolumen V ist genau ermittelt und angegeben\r")); break;
    case 4: line(frm, QStringLiteral("- Das Luftvolumen V ist aus Ve unter Abzug der Bauteilvolumen berechnet\r")); break;
    default: break;
    }
    // Categories 1 to 4 have fixed texts. Category 5 prints the air change entered in the variant,
    // so it needs WriteValues instead of line.
    switch (FieldInt(v, "DKategorie")) {
    case 1: line(frm, QStringLiteral("- die Gebäudedichtheit entspricht Kategorie I (Dichtheit wird nachgewiesen!)\r")); break;
    case 2: line(frm, QStringLiteral("- die Gebäudedichtheit entspricht Kategorie II\r")); break;
    case 3: line(frm, QStringLiteral("- die Gebäudedichtheit entspricht Kategorie III\r")); break;
    case 4: line(frm, QStringLiteral("- die Gebäudedichtheit entspricht Kategorie IV\r")); break;
    case 5: WriteValues(frm, QStringLiteral("- die Gebäudedichtheit wurde nachgewiesen (n|D5|D0 <= %.2f h|U-|U1)\r"), {FieldFloat(v, "N50")}); break;
    default: break;
    }
    frm.NewParagraph();
    frm.WriteBold(QStringLiteral("Die Temperaturkorrekturfaktoren von Bauteilen des unteren Gebäudeabschlusses werden unter folgenden Randbedingungen ermittelt:\r"));
    frm.NewParagraph();
    groundLines(frm, s);
    frm.NewParagraph();
    // The proof conditions belong to mode 1 and the certificate conditions to mode 4. In mode 3
    // the form ends with the ground conditions.
    if (mode == 1) {
        frm.WriteBold(QStringLiteral("Für die Nachweise nach der ") + kReg + QStringLiteral(" gelten folgende Bedingungen:\r"));
        frm.NewParagraph();
        line(frm, QStringLiteral("- das Gebäude ist ein Wohngebäude\r"));
        if (flags.ExistingBuilding)
            line(frm, QStringLiteral("- wegen Änderung eines Gebäudes werden um 40% erhöhte zulässige Werte angesetzt\r"));
        line(frm, QStringLiteral("- EnEV Anlage 1 Nr. 1.1 Satz 2 wird für das Referenzgebäude nicht angewendet\r"));
        renewableLine(c, e);
    }
    if (mode == 4) {
        frm.NewParagraph();
        frm.WriteBold(QStringLiteral("Für den Energieausweis im Bestand gelten folgende Bedingungen:\r"));
        frm.NewParagraph();
        line(frm, QStringLiteral("- das Gebäude ist ein Wohngebäude\r"));
        simplifications(frm);
    }
}

// ---------------------------------------------------------------- form 34

// The name of the zone with that ID; "-" when the zone table has none.
QString zoneName(TfrmAusgabe& frm, const QVariant& id)
{
    // Looks the zone up by walking the table from the start; the first row with the ID wins. A
    // missing or inactive table and an invalid ID return the dash without moving the cursor.
    MemTable* z = frm.ZonenTabelle();
    if (!z || !z->active() || !id.isValid())
        return QStringLiteral("-");
    // The position is saved because the zone table is shared, and is restored after the scan. A
    // bookmark of 0 is taken as no position, so nothing is restored then.
    const quint64 bm = z->bookmark();
    QString name = QStringLiteral("-");
    // A row without an ID reads as -1 and therefore does not match an ID of 0.
    for (z->first(); !z->eof(); z->next())
        if (FieldInt(z, "ID", -1) == id.toInt()) {
            name = FieldText(z, "Bezeichnung");
            break;
        }
    if (bm)
        z->gotoBookmark(bm);
    return name;
}

// The KfW surcharge raised to the next step in modes 1 and 4.
double kfwSurcharge(double entered, int mode)
{
    // Other modes keep the entered value, so 0.07 stays 0.07 in mode 6. In modes 1 and 4 it
    // becomes 0.10, while 0.03 becomes 0.05 and 0.12 becomes 0.15; a value exactly on 0.05 or 0.10
    // keeps its step.
    if (mode != 1 && mode != 4)
        return entered;
    if (entered <= 0.05)
        return 0.05;
    if (entered <= 0.10)
        return 0.10;
    return 0.15;
}

// Form 34 first explains the flat surcharge, if there is one, and then writes one small table per
// detailed bridge, followed by its length calculation when one was noted. It is registered for
// three drivers, and only the 4108 driver gets the surcharge sentences that depend on the bridge
// mode.
void formBridges(const TFormCall& c)
{
    TfrmAusgabe& frm = c.frm;
    const bool r4108 = c.driver == TDriver::R4108;
    const int mode = CalcMode(frm);
    const QString wbMode = wbModeOf(frm);
    const double wbKfW = FieldFloat(frm.VariantenTabelle(), "WBKfW");
    c.writeHeading();
    auto sentence = [&](const QString& text) {
        frm.WriteMarkedText(text);
        frm.NewParagraph();
    };
    // Called only after stepMode has been checked, so the last alternative stands for mode "4".
    const auto stepText = [](const QString& m) {
        return m == QLatin1String("1") ? QStringLiteral("0,10") : m == QLatin1String("2") ? QStringLiteral("0,05") : QStringLiteral("0,15");
    };
    if (r4108) {
        const bool stepMode = wbMode == QLatin1String("1") || wbMode == QLatin1String("2") || wbMode == QLatin1String("4");
        // In mode 3 the surcharge comes on top of the listed bridges, so the entered value is
        // printed unchanged and the list always follows.
        if (mode == 3) {
            if (stepMode)
                sentence(QStringLiteral("Zusätzlich zu den im folgenden aufgeführten Wärmebrücken wurde ein pauschaler Wärmebrückenzuschlag von ")
                         + stepText(wbMode) + QStringLiteral(" W/(m²K) in der Berechnung berücksichtigt.\r"));
            else if (wbMode == QLatin1String("5"))
                sentence(FormatValues(frm, QStringLiteral("Zusätzlich zu den im folgenden aufgeführten Wärmebrücken wurde ein eingetragener "
                                                          "Wärmebrückenzuschlag von %.3f W/(m²K) in der Berechnung berücksichtigt.\r"),
                                      {wbKfW}));
        } else if (mode == 1 || mode == 4 || mode == 6) {
            // In these modes a step surcharge stands in place of single bridges, so the form ends
            // here even if the bridge table has rows.
            if (stepMode) {
                sentence(QStringLiteral("Es wurde ein pauschaler Wärmebrückenzuschlag von ") + stepText(wbMode)
                         + QStringLiteral(" W/(m²K) in der Berechnung berücksichtigt.\r"));
                return;
            }
            // Unlike the step modes this does not return: the sentence is followed by the bridge
            // list, or by the note that there are none.
            if (wbMode == QLatin1String("5"))
                sentence(FormatValues(frm, QStringLiteral("Es wurde ein eingetragener Wärmebrückenzuschlag von %.3f W/(m²K) in der Berechnung berücksichtigt.\r"),
                                      {kfwSurcharge(wbKfW, mode)}));
        }
    } else if (mode == 3) {
        sentence(QStringLiteral("Zusätzlich zu den im folgenden aufgeführten Wärmebrücken können bei den Zonen noch pauschale "
                                "Wärmebrückenzuschläge in der Berechnung berücksichtigt werden.\r"));
    }
    MemTable* wb = frm.WBrueckenTabelle();
    // A missing, inactive or empty table yields a sentence, so the form does not end up as a bare
    // heading.
    if (!wb || !wb->active() || wb->isEmpty()) {
        frm.WriteMarkedText(QStringLiteral("Es wurden keine detaillierten Wärmebrücken für die Berechnung eingetragen.\r"));
        frm.NewParagraph();
        frm.NewParagraph();
        return;
    }
    // The lower bound of 1 prevents a division by zero. The division is whole-numbered: 3 total
    // steps give 3333 for each bridge.
    const int step = 10000 / std::max(1, frm.FTotalSteps);
    for (wb->first(); !wb->eof(); wb->next()) {
        const QString id = FieldText(wb, "ID");
        const double count = FieldFloat(wb, "Anzahl"), length = FieldFloat(wb, "Länge"), psi = FieldFloat(wb, "WBVFaktor");
        // the bridge's table in one edit block: one rebuild of the document's frames, not one per row
        auto block = std::make_unique<wb::report::TSectionEditBlock>(frm);
        // The name contains the block id and the bridge ID, which keeps the tables of several
        // bridges apart. The table starts with four columns and one row; the row inserted at 0 and
        // merged becomes the title, and the original row moves to 1 for count and length.
        frm.CreateTable(TableName(QStringLiteral("OWB"), c.blockId, id), 4, 1, {4.0, 4.0, 4.0, 4.0}, false);
        frm.InsertTableRow(0);
        frm.MergeRow(0);
        frm.SelectCell(0, 0);
        frm.WriteFmtStyled(11, 1, QStringLiteral("Wärmebrücke: %s\n"), {FieldText(wb, "Bezeichnung")});
        frm.WriteMarkedText(FieldText(wb, "Typ1") + QStringLiteral("\n"));
        frm.WriteMarkedText(FieldText(wb, "Typ2") + QStringLiteral("\n"));
        CellValues(frm, 0, 1, QStringLiteral("Anzahl"));
        CellValues(frm, 1, 1, QStringLiteral("%.d"), {int(count)});
        CellValues(frm, 2, 1, QStringLiteral("Länge"));
        CellValues(frm, 3, 1, QStringLiteral("%.2n"), {length});
        frm.InsertTableRow(2);
        CellValues(frm, 0, 2, QStringLiteral("|SY"));
        CellValues(frm, 1, 2, QStringLiteral("%.4n  W/(mK)"), {psi});
        CellValues(frm, 2, 2, QStringLiteral("Verlust"));
        // The loss covers all bridges of this kind: a coefficient of 0.1 at 5 m length and a count
        // of 2 gives 1,00 W/K.
        CellValues(frm, 3, 2, QStringLiteral("%.2n  W/K"), {psi * length * count});
        frm.InsertTableRow(3);
        CellValues(frm, 0, 3, QStringLiteral("Zone innen"));
        CellValues(frm, 2, 3, QStringLiteral("Zone außen"));
        frm.SelectCell(1, 3);
        // The 4108 driver keeps one zone per bridge and always names outside air as the other
        // side. The other drivers read an inner and an outer zone. The lookup moves the zone
        // table, not the bridge table this loop is walking.
        frm.WriteMarkedText(zoneName(frm, FieldValue(wb, r4108 ? "Zone" : "Zone innen")));
        frm.SelectCell(3, 3);
        frm.WriteMarkedText(r4108 ? QStringLiteral("Außenluft") : zoneName(frm, FieldValue(wb, "Zone aussen")));
        const QVariant bild = FieldValue(wb, "Bild");
        QImage picture;
        // The picture row is added only after the data has been decoded, so a bridge without a
        // readable image keeps its four rows and gets no empty one.
        if (bild.isValid() && picture.loadFromData(bild.toByteArray())) {
            frm.InsertTableRow(4);
            frm.MergeCellRight(0, 4);
            frm.SelectCell(0, 4);
            frm.WriteMarkedText(QStringLiteral("\n"));
            frm.InsertPictureImage(picture, false, 0, CmToTwips(6.0));
        }
        // Ends the edit block ahead of the end of the loop body, so it covers only the bridge's
        // own table. LeaveTable and the dimension calculation below run outside it.
        block.reset();
        frm.LeaveTable(true);
        if (FieldBool(wb, "MemoUsed")) {
            frm.NewParagraph();
            // The note is split into lines at Windows, Unix or old Mac line ends, and blank lines
            // are dropped. The table gets its own prefix with the same ids, so it does not share a
            // name with the bridge's table.
            WriteDimensionCalculation(frm, FieldText(wb, "LMemo").split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts),
                                      QStringLiteral("Längen-Berechnung:"), QStringLiteral("Gesamtlänge"),
                                      TableName(QStringLiteral("TWBL"), c.blockId, id), QStringLiteral("%.2n m"));
            frm.NewParagraph();
        }
        // The progress bar advances only for the 4108 driver, once per bridge.
        if (r4108)
            frm.StepProgress(step);
    }
}

// ---------------------------------------------------------------- form 42

void formSpecialProofs(const TFormCall& c)
{
    // Form 42 names the calculation basis, reports renewable electricity where there is some, and
    // then hands up to two user-defined special proofs to a separate writer.
    TfrmAusgabe& frm = c.frm;
    const TVarErgebnis& e = CommonResultsOf(c);
    const int mode = CalcMode(frm);
    const wb::project::TReportFlags flags = frm.FProjekt->ReportFlags();
    c.writeHeading();
    const QString norms = c.driver == TDriver::R4108 ? QStringLiteral("DIN V 4108-6 und DIN V 4701-10") : QStringLiteral("DIN V 18599 T1-T10");
    // The KfW wording needs mode 6 and a residential driver; a non-residential report gets the
    // general sentence in every mode.
    if (c.driver != TDriver::NWG && mode == 6) {
        frm.WriteBold(QStringLiteral("Berechnungen gemäß ") + kReg + QStringLiteral(" und technischen Regeln der KfW zur Berechnung eines "
                                                                          "KfW-Effizienzhauses (Stand 04.2018) mit den Normen ")
                      + norms + QStringLiteral(". "));
        frm.WriteBold(QStringLiteral("Das Referenzgebäude weicht von der Berechnung nach EnEV ab und kann nicht für einen Energieausweis herangezogen werden.\r"));
    } else {
        frm.WriteBold(QStringLiteral("Berechnungen gemäß ") + kReg + QStringLiteral(" mit den Normen ") + norms + QStringLiteral("\r"));
    }
    frm.NewParagraph();
    const auto& ver = frm.Env().ProgramFileVersion;
    WriteValues(frm, QStringLiteral("(ZAM Warmbau Version %d.%d.%d)\r"), {int(ver[0]), int(ver[1]), int(ver[2])});
    frm.NewParagraph();
    // The share is a fraction, so the limit of 0.001 means 0.1 percent. Below or at that the whole
    // section is left out.
    if (e.StromAnteilErneuerbar > 0.001F) {
        frm.SetTabStops({14.0}, 0);
        frm.WriteMarkedText(QStringLiteral("Bei der Berechnung wurde regenerativer Strom berücksichtigt:\r"));
        WriteValues(frm, QStringLiteral("gesamter Strombedarf (Endenergie/Hilfsenergie) des Gebäudes:\t%.0n kWh/a\r"), {double(e.StromGesamt)});
        // The credit is held as primary energy, so dividing it by the primary energy factor gives
        // back the electricity: 1800 with a factor of 1.8 prints 1.000 kWh/a. A quotient that
        // cannot be formed goes through Value like the others.
        const double fp = frm.FProjekt->PrimaryEnergyFactors()[10];
        WriteValues(frm, QStringLiteral("durch regenerative Erzeugung gedeckter Strombedarf:\t%.0n kWh/a\r"), {Value(Quotient(e.PVGutschrift, fp))});
        WriteValues(frm, QStringLiteral("Deckungsanteil regenerativ erzeugter Strom am Bedarf:\t%.1n %%\r"), {double(e.StromAnteilErneuerbar) * 100.0});
        frm.NewParagraph();
    }
    MemTable* p = frm.FProjekt->ProjektTabelle();
    const std::optional<double> ht = Quotient(e.Ht, e.A), htRef = Quotient(e.HtRef, e.A), qp = Quotient(e.Qp, e.AN);
    // The writer is fetched once and may be null, hence the check before the call.
    const TSpecialProofWriter writer = SpecialProofWriter();
    bool written = false;
    for (int k = 1; k <= 2; ++k) {
        // The first proof uses plain field names such as SonderHtMax, and the second uses the same
        // names with a 2 at the end, SonderHtMax2.
        const QString sfx = k == 1 ? QString() : QStringLiteral("2");
        // Returns the name as a byte array by value. The pointer from constData stays valid only
        // until the end of the calling expression, so it must be used directly in the call and not
        // stored.
        auto f = [&](const char* name) { return (QStringLiteral("Sonder") + QString::fromLatin1(name) + sfx).toUtf8(); };
        const QString name = FieldText(p, f("Bezeichnung").constData());
        const bool kfw = FieldBool(p, f("KfW").constData());
        if (name.trimmed().isEmpty())
            continue;
        // A proof is written only if it suits the current calculation. Non-residential reports
        // need mode 1 or 2 and a KfW mark equal to the project's flag; residential ones need mode
        // 1 for an ordinary proof and mode 6 for a KfW proof. In mode 4, for instance, no proof is
        // written.
        const bool fits = c.driver == TDriver::NWG ? (mode == 1 || mode == 2) && kfw == flags.KfWNonResidential
                                                    : (mode == 1 && !kfw) || (mode == 6 && kfw);
        if (!fits)
            continue;
        TSpecialProofArgs a;
        a.Name = name;
        a.NoEnEV = FieldBool(p, f("NoEnEV").constData());
        a.RegularMet = e.AnforderungenErfuellt;
        a.LimitsHt = FieldBool(p, f("Ht").constData());
        a.LimitsQp = FieldBool(p, f("Qp").constData());
        a.HtRelativeToRef = FieldBool(p, f("HtRef").constData());
        // The argument record takes plain numbers, so a quotient that could not be formed is
        // passed on as 0.
        a.Ht = ht.value_or(0);
        a.HtRef = htRef.value_or(0);
        a.HtMax = FieldFloat(p, f("HtMax").constData());
        a.HtPercent = FieldFloat(p, f("HtEnEV").constData());
        // The new-building limits are passed here, not the limits form 17 prints, which may carry
        // the surcharge for existing buildings.
        a.HtLimit = e.HTStrichZulNeubau;
        a.Qp = qp.value_or(0);
        a.QpMax = FieldFloat(p, f("QpMax").constData());
        a.QpPercent = FieldFloat(p, f("QpEnEV").constData());
        a.QpLimit = e.qpNeubau;
        a.KfWWithout2016 = kfw && flags.EnEV2016;
        // Mean U-values exist only for the non-residential driver. Their field names follow
        // another pattern, with the proof number first and the position second: SonderU11 to
        // SonderU18, then SonderU21 to SonderU28.
        if (c.driver == TDriver::NWG) {
            a.MeanU = FieldBool(p, f("Umean").constData());
            for (int i = 0; i < 8; ++i)
                a.UMean[i] = FieldFloat(p, QStringLiteral("SonderU%1%2").arg(k).arg(i + 1).toUtf8().constData());
        }
        // The second proof gets a block id raised by 9999, which keeps the two apart when both are
        // written in the same form.
        if (writer)
            writer(frm, c.variant, k == 1 ? c.blockId : c.blockId + 9999, a);
        written = true;
    }
    // Reached with no match when names are blank or the proofs do not suit the mode; the form then
    // says so and does not stop after its introduction.
    if (!written) {
        frm.WriteMarkedText(QStringLiteral("Es werden keine Sondernachweise geführt.\r"));
        frm.NewParagraph();
        frm.NewParagraph();
    }
}

} // namespace

// Makes the ground lines available outside this unit with the settings of the call's project, or
// the defaults when there are none, so that other forms use the same wording.
void WriteGroundConditionLines(const TFormCall& c)
{
    groundLines(c.frm, settingsOf(c));
}

// Exposes the simplification list unchanged; a caller gets no output when the project has none
// ticked.
void WriteCaptureSimplifications(TfrmAusgabe& frm)
{
    simplifications(frm);
}

// Takes the results from the caller, which may therefore choose the record the credit is read
// from.
void WriteRenewableCreditLine(const TFormCall& c, const TVarErgebnis& e)
{
    renewableLine(c, e);
}

// The handlers are local to this unit and reachable only through this registration, so it has to
// run before one of these forms is requested. A new handler has no effect until it is added here.
void RegisterProofForms()
{
    for (TDriver d : {TDriver::R4108, TDriver::WG})
        RegisterFormHandler(d, 17, &formEnEVProof);
    // The transmission list exists for the 4108 driver alone. Form 20 has a separate handler for
    // each residential driver, because the settings they report differ.
    RegisterFormHandler(TDriver::R4108, 19, &formTransmission);
    RegisterFormHandler(TDriver::R4108, 20, &formParameters4108);
    RegisterFormHandler(TDriver::WG, 20, &formParametersWG);
    for (TDriver d : {TDriver::R4108, TDriver::WG, TDriver::NWG})
        RegisterFormHandler(d, 34, &formBridges);
    for (TDriver d : {TDriver::R4108, TDriver::WG, TDriver::NWG})
        RegisterFormHandler(d, 42, &formSpecialProofs);
}

} // namespace wb::report::drivers
