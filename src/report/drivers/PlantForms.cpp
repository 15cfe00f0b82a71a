// The plant forms of the residential driver: the calculation protocol of every strand (form 15),
// the evaluation sheets of the building, its areas and strands (form 16) and the same sheets for
// the fixed plant of the reference building (form 40). The sheets are cell lists filled by one
// writer; the values come from the plant result of the variant, narrowed to single precision.
#include "report/drivers/DriverFrame.h"
#include "report/drivers/FormSupport.h"
#include "report/drivers/PlantForms.h"
#include "report/drivers/RefBuilding.h"

#include "calc4108/chain/CalcChain.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/sections/SectionTables.h"
#include "shell/base/Exceptions.h"

namespace wb::report::drivers {

using namespace wb::calc4108::plant;
using wb::shell::MemTable;

namespace {

// One written cell: size 0 writes in the normal size with markup, otherwise styled without.
struct TCell {
    int col = 0, row = 0;
    int size = 0, style = 0;
    QString fmt;
    QVariant value;
};
using TCells = std::vector<TCell>;

// The edit block of the form being written. A sheet's table is found among the tables of its
// insertion without the frame tree; any other table lookup needs it, so the block is suspended
// around it.
wb::report::TSectionEditBlock* g_block = nullptr;
// Lives on the stack of a form function and must outlast the sheets it writes. The destructor body
// runs before the member is destroyed, so g_block is already null when the block itself ends. Only
// one scope may be active at a time, because an inner one would leave the pointer null for the
// outer.
struct TBlockScope {
    wb::report::TSectionEditBlock block;
    explicit TBlockScope(TfrmAusgabe& frm) : block(frm) { g_block = &block; }
    ~TBlockScope() { g_block = nullptr; }
};

// Inserts the fragment, then selects its table and gives it the name. With an open block the
// overload that takes the block is used; without one the plain lookup does the same job, so the
// function also works outside a TBlockScope.
void insertSheet(TfrmAusgabe& frm, const QString& fragment, const QString& table, const QString& name)
{
    InsertFragmentOnly(frm, fragment);
    if (g_block)
        SelectFragmentTable(frm, table, name, *g_block);
    else
        SelectFragmentTable(frm, table, name);
}

// Collects the cells of one sheet without touching the document; fill writes them later in the
// order they were added. A sheet function can therefore build its content before the table is
// inserted.
struct TSheet {
    TCells cells;
    void add(int col, int row, const char* fmt, const QVariant& v, int size = 0, int style = 0)
    {
        QVariant x = v;
        // Only a double is narrowed here; other types pass unchanged. Cells pushed straight into
        // the list skip this step, so their callers decide on the precision.
        if (v.typeId() == QMetaType::Double)
            x = f32(v.toDouble());
        cells.push_back({col, row, size, style, QString::fromUtf8(fmt), x});
    }
    void text(int col, int row, const QString& t, int size, int style = 0)
    {
        cells.push_back({col, row, size, style, QStringLiteral("%s"), t});
    }
    // The specific value per m² of A_N and the absolute value of a summary row.
    void summary(int row, const char* sym, double absolute, double AN, std::optional<double> specific = {})
    {
        const QString s = QString::fromUtf8(sym);
        // A given specific value wins even when it is 0.0, because the test asks whether the
        // optional is set, not whether it is zero. Otherwise it is the quotient of the narrowed
        // operands: 12000 over an area of 200 gives 60.
        cells.push_back({1, row, 0, 0, QStringLiteral("q") + s + QStringLiteral(" =\t%.2n"),
                         Value(specific ? specific : Quotient(f32(absolute), f32(AN)))});
        cells.push_back({2, row, 0, 0, QStringLiteral("Q") + s + QStringLiteral(" =\t%.0n"), f32(absolute)});
    }
};

void fill(TfrmAusgabe& frm, const TCells& cells)
{
    for (const TCell& c : cells) {
        // Size 0 hands format and value to CellValues. With a size the value is formatted first
        // and then written as finished text through "%s", because the styled write takes its own
        // format.
        if (c.size == 0)
            CellValues(frm, c.col, c.row, c.fmt, {c.value});
        else {
            frm.SelectCell(c.col, c.row);
            frm.WriteFmtStyled(c.size, c.style, QStringLiteral("%s"), {FormatValues(frm, c.fmt, {c.value})});
        }
    }
}

constexpr int kBold = 1;

// Runs one sheet from insertion to the end of its table. The order is fixed: the cells can only be
// selected once the table is, and the page break must come after the table is left, or it would be
// placed inside it.
void sheet(TfrmAusgabe& frm, const char* fragment, const char* table, const QString& name, const TSheet& s, bool newPage)
{
    insertSheet(frm, QString::fromLatin1(fragment), QString::fromLatin1(table), name);
    fill(frm, s.cells);
    wb::report::SectionLeaveTable(frm, true); // the sheet may not be in the frame tree yet
    if (newPage)
        frm.NewPage();
}

// The values of a building summary (rows 1..16) and its expenditure line.
struct TSummary {
    // All quantities are absolute except qtw, which is per m², and ep, a plain ratio. Members not
    // set stay 0 and print as zero rows.
    double AN = 0, Qh = 0, QHE = 0, QHHE = 0, QHP = 0, qtw = 0, QTWE = 0, QTWHE = 0, QTWP = 0, QLE = 0, QLHE = 0, QLP = 0,
           QP = 0, ep = 0;
    std::optional<double> specificL = {}; // row 12's specific value when it is not QLE / A_N
};

// Writes the 16 rows through TSheet::summary and the bold expenditure line into row 17. The sums
// in rows 4, 9, 11 and 14 are formed from operands narrowed one by one, so changing the order of
// narrowing and adding can change the last printed digit.
void summarySheet(TfrmAusgabe& frm, const QString& name, const TSummary& v, const QString& epText)
{
    TSheet s;
    s.summary(1, "|Dh", v.Qh, v.AN);
    s.summary(2, "|DH|D,|DW|DE|D,|DE", v.QHE, v.AN);
    s.summary(3, "|DH|D,|DH|DE|D,|DE", v.QHHE, v.AN);
    s.summary(4, "|DH|D,|DE", f32(v.QHE) + f32(v.QHHE), v.AN);
    s.summary(5, "|DH|D,|DP", v.QHP, v.AN);
    // Here the specific value is the given one and the absolute value is derived: 12.5 on 200 m²
    // gives 2500. Passing qtw as the specific value avoids dividing the product by the area again.
    s.summary(6, "|Dt|Dw", f32(v.qtw) * f32(v.AN), v.AN, f32(v.qtw));
    s.summary(7, "|DT|DW|D,|DW|DE|D,|DE", v.QTWE, v.AN);
    s.summary(8, "|DT|DW|D,|DH|DE|D,|DE", v.QTWHE, v.AN);
    s.summary(9, "|DT|DW|D,|DE", f32(v.QTWE) + f32(v.QTWHE), v.AN);
    s.summary(10, "|DT|DW|D,|DP", v.QTWP, v.AN);
    // Row 11 is rows 4 and 9 together, heating and hot water; ventilation follows separately in
    // rows 12 to 14.
    s.summary(11, "|DE", f32(v.QTWE) + f32(v.QTWHE) + f32(v.QHE) + f32(v.QHHE), v.AN);
    s.summary(12, "|DL|D,|DW|DE|D,|DE", v.QLE, v.AN, v.specificL);
    s.summary(13, "|DL|D,|DH|DE|D,|DE", v.QLHE, v.AN);
    s.summary(14, "|DL|D,|DE", f32(v.QLE) + f32(v.QLHE), v.AN);
    s.summary(15, "|DL|D,|DP", v.QLP, v.AN);
    s.summary(16, "|DP", v.QP, v.AN);
    insertSheet(frm, QStringLiteral("abewz"), QStringLiteral("ABEWZx"), name);
    fill(frm, s.cells);
    // Row 17 is written after fill since it needs WriteBold, which no TCell can ask for; the table
    // must still be open at this point.
    frm.SelectCell(0, 17);
    frm.WriteBold(FormatValues(frm, epText + QStringLiteral(" = %.2n"), {f32(v.ep)}));
    wb::report::SectionLeaveTable(frm, true);
    frm.NewPage();
}

// The project lines of an area sheet (9 pt plain).
void projectCells(TSheet& s, TfrmAusgabe& frm, const QString& areaText)
{
    // The project may be absent; the table pointer is then null and goes to FieldText as it is.
    MemTable* p = frm.FProjekt ? frm.FProjekt->ProjektTabelle() : nullptr;
    s.text(2, 0, FieldText(p, "Projektbezeichnung"), 9);
    s.text(2, 1, FieldText(p, "Ort"), 9);
    s.text(2, 2, FieldText(p, "Gemarkung"), 9);
    s.text(5, 0, areaText, 9);
    s.text(5, 1, FieldText(p, "Straße"), 9);
    s.text(5, 2, FieldText(p, "Flurnummer"), 9);
}

// Walks from the project to its 4108 part and on to the chain, and throws EInternException if one
// of the three is absent. Callers can therefore use the reference without a test. The form number
// only serves the message.
wb::calc4108::TCalcChain& chainOf(const TFormCall& c, const char* form)
{
    const wb::project::IReportPart4108* part = c.frm.FProjekt ? c.frm.FProjekt->Part4108() : nullptr;
    wb::calc4108::TCalcChain* chain = part ? part->CalcChain() : nullptr;
    if (!chain)
        throw EInternException(QStringLiteral("Formular %1: keine Berechnung nach DIN V 4108-6").arg(QString::fromLatin1(form)));
    return *chain;
}


// Guards the counts of the plant result before they become loop bounds. The arrays are used from
// index 1, so a count of 3 reaches index 3; a negative or larger count goes to rangeError instead
// of running past the slots.
int checked(int n, int max = 3)
{
    if (n < 0 || n > max)
        rangeError();
    return n;
}

// Indexed by the kind k, which runs from 1 to 3; the empty entry at 0 keeps the index free of an
// offset. The same numbering holds for StrangAnzahl and KomponentenText.
const char* const kPlantKindNames[4] = {"", "Trinkwassererwärmung", "Lüftung", "Heizung"};

void formPlantCalculation(const TFormCall& c)
{
    TfrmAusgabe& frm = c.frm;
    const TBlockScope scope(frm); // one rebuild of the document after the sheets
    // Tested before the chain is fetched and the heading is written, so a variant with this flag
    // leaves a log entry and no empty form.
    if (FieldBool(frm.VariantenTabelle(), "UseEp")) {
        c.log(1, QStringLiteral("Formular \"Berechnung Anlagentechnik\" ist nicht möglich, da keine Anlage berechnet wurde."));
        return;
    }
    const PlantResult& r = chainOf(c, "15").Plant(c.variant);
    c.writeHeading();
    frm.SetTabStops({16.0}, 1);
    // The inner max keeps a step count of 0 from dividing by zero. The step is charged once per
    // kind, so three times for the form, however many strands there are: with 40 total steps it is
    // 250 each time.
    const int step = 10000 / std::max(1, frm.FTotalSteps);
    const int areas = checked(r.AnzahlBereiche);
    // The kind is the outer loop, so the strands are grouped by kind and not by area: hot water of
    // all areas first, then ventilation, then heating.
    for (int k = 1; k <= 3; ++k) {
        frm.StepProgress(step);
        for (int a = 1; a <= areas; ++a) {
            const TBereich& b = r.Bereich[std::size_t(a)];
            for (int s = 1; s <= checked(b.StrangAnzahl[std::size_t(k)]); ++s) {
                // The three strand types differ, so each branch is cast to the shared base to give
                // the conditional one type. The result is an lvalue, and the reference binds to
                // the strand itself without a copy.
                const TStrangHead& head = k == 1   ? static_cast<const TStrangHead&>(r.TW[std::size_t(a)][std::size_t(s)])
                                          : k == 2 ? static_cast<const TStrangHead&>(r.L[std::size_t(a)][std::size_t(s)])
                                                   : static_cast<const TStrangHead&>(r.H[std::size_t(a)][std::size_t(s)]);
                frm.WriteFmtStyled(11, kBold, QStringLiteral("%s"), {QString::fromUtf8(kPlantKindNames[k]) + QStringLiteral("\r")});
                frm.NewParagraph();
                // The cut at 49 characters includes the 8 of "Strang: ", which leaves 41 for the
                // name. The "\r" is added after the cut so that a long name cannot lose it.
                frm.WriteBold((QStringLiteral("Strang: ") + head.StrangName).left(49) + QStringLiteral("\r"));
                frm.NewParagraph();
                // the lines up to a bold heading in one write: a "#" prefix only counts at the
                // start of a write, so those lines go alone
                QString lines;
                for (const QString& line : head.Protokoll) {
                    if (line.startsWith(u'#')) {
                        // The collected lines must go out before the heading line, or the order of
                        // the protocol would change; clearing them keeps them from being written
                        // twice.
                        frm.WriteMarkedText(lines);
                        lines.clear();
                        frm.WriteMarkedText(line + QStringLiteral("\r"));
                    } else {
                        lines += line + QStringLiteral("\r");
                    }
                }
                // Writes what follows the last heading, or the whole protocol if it has none.
                frm.WriteMarkedText(lines);
            }
        }
    }
    // The cooling lines come once, after all strands, and are taken from the common results of the
    // variant and not from the plant result.
    if (CalcMode(frm) == 6 && FieldBool(frm.VariantenTabelle(), "KfWWGKuehlung")) {
        const wb::project::TVarErgebnis& e = CommonResultsOf(c);
        frm.WriteFmtStyled(11, kBold, QStringLiteral("%s"), {QStringLiteral("Kühlung\r")});
        frm.NewParagraph();
        WriteValues(frm, QStringLiteral("Endenergie Kühlung Q|Dc|D,|De:\t%.0n kWh/a\r"), {double(e.Qce)});
        WriteValues(frm, QStringLiteral("Primärenergie Kühlung Q|Dc|D,|Dp:\t%.0n kWh/a\r"), {double(e.Qcp)});
        frm.NewParagraph();
    }
}

// The generator columns of a hot-water or heating strand sheet (rows of share, expenditure,
// final, factor, primary, and of the auxiliary share, energy and weighted energy).
void generatorCells(TSheet& s, const TGenSlots& g, double sumQ, int rowShare, int rowAux)
{
    // Generator i fills column i + 2, so at most columns 3 to 5. The checked count also bounds the
    // index into the slot arrays.
    for (int i = 1; i <= checked(g.AnzahlErzeuger); ++i) {
        const auto I = std::size_t(i);
        const double alpha = f32(g.DeckungErzeuger[I]), e = f32(g.eg[I]), fp = f32(g.fp[I]), he = f32(g.qgHE[I]);
        const int col = i + 2;
        s.add(col, rowShare, "%.3n", alpha);
        s.add(col, rowShare + 1, "%.3n", e);
        // The final value is the strand's sum times share times expenditure, and the primary value
        // multiplies that by the factor: a sum of 50 with share 0.6 and expenditure 1.1 gives 33,
        // and with factor 1.1 it gives 36.3. Row rowShare + 2 is left as the fragment has it.
        s.add(col, rowShare + 3, "%.2n", sumQ * alpha * e);
        s.add(col, rowShare + 4, "%.2n", fp);
        s.add(col, rowShare + 5, "%.2n", sumQ * alpha * e * fp);
        // The share is shown again above the auxiliary energy, here with two decimals, as the
        // factor of the product two rows below.
        s.add(col, rowAux, "%.2n", alpha);
        s.add(col, rowAux + 1, "%.2n", he);
        s.add(col, rowAux + 2, "%.2n", alpha * he);
    }
}

// The head of a hot-water or heating strand sheet: area and strand names, the demand of the
// strand's area and its specific value.
void strandHead(TSheet& s, const TStrangHead& h, double A, double q)
{
    s.text(1, 1, h.BereichName, 11, kBold);
    s.text(1, 2, h.StrangName, 11, kBold);
    // The absolute demand is rebuilt from the specific one: 12.5 on 200 m² gives 2500. A must
    // already be narrowed by the caller, since it is not narrowed before the product here.
    s.add(2, 0, "%.0n kWh/a", A * f32(q));
    s.add(4, 1, "%.1n m²", A);
    s.add(4, 2, "%.2n kWh/(m²a)", q);
}

// The auxiliary-energy rows of a hot-water or heating strand sheet from row r (its distribution,
// storage and total auxiliary energy, their primary energy) and the totals below.
struct TAuxCells {
    // Filled by position in braces, and all members are double, so two swapped values would
    // compile without a message. Keep the order here in step with the calls in twSheet and hSheet.
    double dHE, sHE, HE, fpStrom, HEP, E, P;
};
// Rows are offsets from r, which is 22 for hot water and 24 for heating. They interlock with
// generatorCells: its rowShare is r - 9 and its rowAux is r + 5, so the totals at r - 6 and r - 4
// stand beside the final and primary rows of the generators. Moving one block means moving the
// other.
void auxiliaryCells(TSheet& s, int r, const TAuxCells& x, double A)
{
    s.add(4, r, "%.2n", 0.0);
    s.add(4, r + 1, "%.2n", x.dHE);
    s.add(4, r + 2, "%.2n", x.sHE);
    s.add(4, r + 9, "%.2n", x.HE);
    s.add(4, r + 10, "%.2n", x.fpStrom);
    s.add(4, r + 11, "%.1n", x.HEP);
    // The lower totals turn values per m² into yearly ones with the area of the strand; the
    // specific values themselves go to column 7.
    s.add(3, r + 13, "%.0n kWh/a", f32(x.E) * A, 11);
    s.add(3, r + 14, "%.0n kWh/a", f32(x.HE) * A, 11);
    // The primary total joins the generator part and the auxiliary part: P of 36.3 and HEP of 1.7
    // on 200 m² give 7600.
    s.add(3, r + 16, "%.0n kWh/a", (f32(x.P) + f32(x.HEP)) * A, 11);
    s.add(7, r - 6, "%.2n kWh/(m²a) ", x.E);
    s.add(7, r - 4, "%.2n kWh/(m²a) ", x.P);
    s.add(7, r + 9, "%.2n kWh/(m²a) ", x.HE);
    s.add(7, r + 11, "%.2n kWh/(m²a) ", x.HEP);
}

// Builds the sheet of one hot-water strand. The left column lists the demand and the losses down
// to their sum in row 10, which is read from the result and not added up here. The same narrowed
// sum feeds generatorCells.
TSheet twSheet(const TTWStrang& t)
{
    TSheet s;
    const double A = f32(t.AN), sum = f32(t.qTWGesamt);
    strandHead(s, t, A, t.qtw);
    s.add(4, 6, "%.2n", t.qtw);
    s.add(4, 7, "%.2n", 0.0); // no transfer losses of hot water
    s.add(4, 8, "%.2n", t.qTWd);
    s.add(4, 9, "%.2n", t.qTWs);
    s.add(4, 10, "%.2n", sum);
    s.add(8, 8, "%.2n", t.qhTWd);
    s.add(8, 9, "%.2n", t.qhTWs);
    // The total of the two credits is formed here from narrowed operands, unlike the sum in column
    // 4.
    s.add(8, 10, "%.2n", f32(t.qhTWd) + f32(t.qhTWs));
    generatorCells(s, t, sum, 13, 27);
    auxiliaryCells(s, 22, {t.qTWdHE, t.qTWsHE, t.qTWHE, t.fpStrom, t.qTWHEP, t.qTWE, t.qTWP}, A);
    return s;
}

// Has its own layout and shares no rows with generatorCells or auxiliaryCells. The value
// airHeating belongs to the area and not to the strand, so the caller passes it in.
TSheet lSheet(const TLStrang& l, double airHeating)
{
    TSheet s;
    const double A = f32(l.AN);
    s.text(1, 1, l.BereichName, 11, kBold);
    s.text(1, 2, l.StrangName, 11, kBold);
    s.add(2, 0, "%.0n m²", A);
    s.add(4, 1, "%.1n kKh/a", l.qLSpez);
    s.add(4, 2, "%.2n", l.n);
    s.add(8, 3, "%.1n", l.qhWRGKorr);
    s.add(9, 8, "%.1n", l.qLdSumme);
    s.add(11, 8, "%.1n", l.qLceWe);
    s.add(13, 8, "%.1n", airHeating);
    s.add(15, 8, "%.1n", l.qLNetto);
    // generators: heat recovery, heat pump, heating coil; the calculation keeps one auxiliary
    // energy of the ventilation generator, shown at the first
    const double q[4] = {0, f32(l.qLg), f32(l.qLgWP), f32(l.qLgHR)};
    // Like the other three arrays, this one has an unused entry at 0, so that the index is the
    // generator number 1 to 3.
    const double e[4] = {0, f32(l.eLgAnlage), f32(l.eLgWP), f32(l.eLgHR)};
    const double fp[4] = {0, f32(l.fpAnlage), f32(l.fpWP), f32(l.fpHR)};
    const double he[4] = {0, f32(l.qLgHE), 0, 0};
    for (int i = 1; i <= 3; ++i) {
        // The generators stand in every second column: 3, 5 and 7.
        const int col = 2 * i + 1;
        s.add(col, 8, "%.3n", q[i]);
        s.add(col, 9, "%.3n", e[i]);
        // Final energy, factor and primary energy are written for generators 2 and 3; for the
        // first, those cells keep what the fragment holds.
        if (i >= 2) {
            s.add(col, 12, "%.2n", q[i] * e[i]);
            s.add(col, 13, "%.2n", fp[i]);
            s.add(col, 14, "%.2n", q[i] * e[i] * fp[i]);
        }
        s.add(col, 18, "%.2n", he[i]);
    }
    s.add(5, 20, "%.2n", 0.0);
    s.add(5, 21, "%.2n", 0.0);
    s.add(5, 23, "%.2n", l.qLHE);
    s.add(5, 24, "%.2n", l.fpStrom);
    s.add(5, 25, "%.2n", l.qLHEP);
    s.add(3, 27, "%.0n kWh/a", f32(l.qLE) * A, 11);
    s.add(3, 28, "%.0n kWh/a", f32(l.qLHE) * A, 11);
    // As on the other strand sheets, the primary total contains the auxiliary part: the sum of
    // both values per m², times the area.
    s.add(3, 30, "%.0n kWh/a", (f32(l.qLP) + f32(l.qLHEP)) * A, 11);
    s.add(9, 12, "%.2n kWh/(m²a) ", l.qLE);
    s.add(9, 14, "%.2n kWh/(m²a) ", l.qLP);
    s.add(9, 23, "%.2n kWh/(m²a) ", l.qLHE);
    s.add(9, 25, "%.2n kWh/(m²a) ", l.qLHEP);
    return s;
}

// Same plan as twSheet, but the balance runs to row 12 instead of 10, so the generator and
// auxiliary rows all start two rows lower: 15, 29 and 24 instead of 13, 27 and 22.
TSheet hSheet(const THStrang& h)
{
    TSheet s;
    const double A = f32(h.AN), sum = f32(h.qHGesamt);
    strandHead(s, h, A, h.qh);
    s.add(4, 6, "%.2n", h.qh);
    s.add(4, 7, "%.2n", h.qhTWGutschrift);
    s.add(4, 8, "%.2n", h.qhLSumme);
    s.add(4, 9, "%.2n", h.qHce);
    s.add(4, 10, "%.2n", h.qHd);
    s.add(4, 11, "%.2n", h.qHs);
    s.add(4, 12, "%.2n", sum);
    generatorCells(s, h, sum, 15, 29);
    auxiliaryCells(s, 24, {h.qHdHE, h.qHsHE, h.qHHE, h.fpStrom, h.qHHEP, h.qHE, h.qHP}, A);
    return s;
}

// Builds the sheet of area a, counted from 1. Values per m² are multiplied by the area's share of
// AN, while the totals per service are divided by Faktor. The component texts depend on how many
// strands the area has.
TSheet areaSheet(TfrmAusgabe& frm, const PlantResult& r, int a, double AN, double tHP)
{
    const TBereich& b = r.Bereich[std::size_t(a)];
    TSheet s;
    QString title = b.Name;
    if (b.Faktor >= 2)
        title += FormatValues(frm, QStringLiteral(" (Faktor: %d)"), {b.Faktor});
    projectCells(s, frm, title);
    // The area is its share of AN: 0.25 of 400 gives 100 m². A Faktor of 0 counts as 1, so the
    // divisions below stay defined.
    const double area = f32(AN) * f32(b.Anteil), div = b.Faktor == 0 ? 1.0 : double(b.Faktor);
    s.add(3, 5, " %.1n m²", area, 12, kBold);
    s.add(6, 5, " %.0n d/a", tHP, 12, kBold);
    s.add(4, 7, " %.0n kWh/a", f32(b.qtw) * area, 11, kBold);
    s.add(4, 9, " %.2n kWh/(m²a)", b.qtw, 11, kBold);
    s.add(8, 7, " %.0n kWh/a", f32(b.qh) * area, 11, kBold);
    s.add(8, 9, " %.2n kWh/(m²a)", b.qh, 11, kBold);
    s.add(4, 19, " %.1n kWh/(m²a)", b.qhTWGutschrift, 11, kBold);
    s.add(8, 19, " %.1n kWh/(m²a)", b.qhNetto, 11, kBold);
    s.add(12, 19, " %.1n kWh/(m²a)", b.qhLSumme, 11, kBold);
    const double services[3][3] = {{b.QTWEBereich, b.QTWHEBereich, b.QTWPBereich},
                                   {b.QHEBereich, b.QHHEBereich, b.QHPBereich},
                                   {b.QLEBereich, b.QLHEBereich, b.QLPBereich}};
    const int cols[3] = {4, 8, 12}, rows[3] = {21, 22, 24};
    // The outer index selects the service and its column, the inner one final, auxiliary and
    // primary energy. With a Faktor of 3 a total of 9000 prints as 3000.
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 3; ++i)
            s.add(cols[k], rows[i], " %.0n kWh/a", f32(services[k][i]) / div, 11, kBold);
    s.add(6, 26, " %.0n kWh/a", f32(b.qEBereich) * area, 11, kBold);
    s.add(6, 27, " %.0n kWh/a", f32(b.qHEBereich) * area, 11, kBold);
    s.add(6, 29, " %.0n kWh/a", f32(b.qpBereich) * area, 11, kBold);
    s.add(6, 31, " %.2n [-]", b.epBereich, 11, kBold);
    const auto& texts = b.KomponentenText;
    // hot water
    if (checked(b.StrangAnzahl[1]) > 1) {
        s.text(2, 12, QStringLiteral("siehe TW-Stränge"), 8);
        s.text(2, 13, QStringLiteral("siehe TW-Stränge"), 8);
    } else {
        s.text(2, 12, texts[1][1][2], 8);
        s.text(2, 13, texts[1][1][3], 8);
        const TTWStrang& t = r.TW[std::size_t(a)][1];
        for (int i = 1; i <= checked(t.AnzahlErzeuger); ++i) {
            // Hot-water generators take columns 2 to 4. In KomponentenText, indexed by kind,
            // strand and component, their names start at 4, hence 3 + i.
            s.add(i + 1, 16, "%.2n", t.DeckungErzeuger[std::size_t(i)]);
            s.text(i + 1, 17, texts[1][1][std::size_t(3 + i)], 8);
        }
    }
    // heating
    if (checked(b.StrangAnzahl[3]) > 1) {
        for (int row : {11, 12, 13})
            s.text(4, row, QStringLiteral("siehe H-Stränge"), 8);
    } else {
        s.text(4, 11, texts[3][1][1], 8);
        s.text(4, 12, texts[3][1][2], 8);
        s.text(4, 13, texts[3][1][3], 8);
        const THStrang& h = r.H[std::size_t(a)][1];
        for (int i = 1; i <= checked(h.AnzahlErzeuger); ++i) {
            // Heating generators go to columns 6 to 8 of the same two rows, next to those of hot
            // water.
            s.add(i + 5, 16, "%.2n", h.DeckungErzeuger[std::size_t(i)]);
            s.text(i + 5, 17, texts[3][1][std::size_t(3 + i)], 8);
        }
    }
    // ventilation
    s.text(6, 11, texts[2][1][1], 8);
    // Ventilation takes the texts of strand 1 without a test of the strand count, and its three
    // generators get names in columns 10 to 12 but no share.
    s.text(6, 12, texts[2][1][2], 8);
    for (int i = 1; i <= 3; ++i)
        s.text(i + 9, 16, texts[2][1][std::size_t(3 + i)], 8);
    return s;
}

// Writes the summary first, then one sheet per area, then the strand sheets by kind. Summary and
// day count come from the common results, the areas and strands from the plant result. As in form
// 15, the UseEp test comes before anything is written.
void formPlantEvaluation(const TFormCall& c)
{
    TfrmAusgabe& frm = c.frm;
    const TBlockScope scope(frm); // one rebuild of the document after the sheets
    if (FieldBool(frm.VariantenTabelle(), "UseEp")) {
        c.log(1, CalcMode(frm) == 4 ? QStringLiteral("Formular \"Anlagenbewertung\" bei pauschalen Anlagendaten (Kurzverfahren) für den "
                                                     "Energieausweis im Bestand nicht möglich.")
                                    : QStringLiteral("Formular \"Anlagenbewertung\" nicht möglich, da keine gültige Anlage berechnet wurde."));
        return;
    }
    const PlantResult& r = chainOf(c, "16").Plant(c.variant);
    const wb::project::TVarErgebnis& e = CommonResultsOf(c);
    c.writeHeading();
    TSummary v;
    v.AN = e.AN;
    v.Qh = e.Qh;
    v.QHE = e.QHE;
    v.QHHE = e.QHHE;
    v.QHP = e.QHP;
    v.qtw = e.qtw;
    v.QTWE = e.QTWE;
    v.QTWHE = e.QTWHE;
    v.QTWP = e.QTWP;
    v.QLE = e.QLE;
    v.QLHE = e.QLHE;
    v.QLP = e.QLP;
    // The primary energy shown leaves out the cooling part Qcp and adds PVGutschrift back: 20000
    // less 1500 plus 800 gives 19300. Both operands are widened first, so the subtraction runs in
    // double.
    v.QP = double(e.Qp) - double(e.Qcp) + f32(r.PVGutschrift);
    v.ep = e.Anlagenaufwandszahl;
    summarySheet(frm, TableName(QStringLiteral("ABEWZ"), c.blockId), v, QStringLiteral("Gesamt-Anlagenaufwandszahl e|DP"));

    const int areas = checked(r.AnzahlBereiche);
    // The ID of the area goes into the table name to tell the copies of the same fragment apart;
    // the strand sheets do the same with the strand's ID.
    for (int a = 1; a <= areas; ++a)
        sheet(frm, "abew", "ABEWT0x", TableName(QStringLiteral("ABEWT0"), c.blockId, QString::number(r.Bereich[std::size_t(a)].ID)),
              areaSheet(frm, r, a, e.AN, e.Heiztage), true);
    for (int k = 1; k <= 3; ++k)
        for (int a = 1; a <= areas; ++a) {
            const TBereich& b = r.Bereich[std::size_t(a)];
            // The kind decides which array is read and which fragment and sheet function go with
            // it, and the three must match. Hot-water and ventilation sheets end with a page
            // break, heating sheets do not.
            for (int st = 1; st <= checked(b.StrangAnzahl[std::size_t(k)]); ++st) {
                const auto A = std::size_t(a), S = std::size_t(st);
                if (k == 1)
                    sheet(frm, "tw", "TWTxn", TableName(QStringLiteral("TWT"), c.blockId, QString::number(r.TW[A][S].ID)), twSheet(r.TW[A][S]), true);
                else if (k == 2)
                    sheet(frm, "l", "LTxn", TableName(QStringLiteral("LT"), c.blockId, QString::number(r.L[A][S].ID)), lSheet(r.L[A][S], b.qLn),
                          true);
                else
                    sheet(frm, "h", "HTxn", TableName(QStringLiteral("HT"), c.blockId, QString::number(r.H[A][S].ID)), hSheet(r.H[A][S]), false);
            }
        }
}

// Fills the same fragments as form 16, under names starting with REF, from the fixed plant in
// r.Ref. That plant has one strand per kind, so there are no loops over areas or strands and the
// sheets are written out here. Most of its energies are absolute and must be divided by AN for the
// specific cells.
void formReferencePlant(const TFormCall& c)
{
    TfrmAusgabe& frm = c.frm;
    const TBlockScope scope(frm); // one rebuild of the document after the sheets
    const PlantResult& r = chainOf(c, "40").Plant(c.variant);
    const TReferencePlant& p = r.Ref;
    const wb::project::TVarErgebnis& e = CommonResultsOf(c);
    const double AN = f32(e.AN), fpEl = f32(p.fpStrom);
    // Turns an absolute value into one per m². Quotient returns an optional, and Value carries an
    // empty one into the cell, so no number has to be invented when there is no quotient.
    const auto perAN = [&](double v) { return Value(Quotient(f32(v), AN)); };
    c.writeHeading();
    if (CalcMode(frm) == 6) {
        frm.WriteBold(QStringLiteral("Berechnungen gemäß ") + QString::fromLatin1(kRegulationName)
                      + QStringLiteral(" und technischen Regeln der KfW zur Berechnung eines KfW-Effizienzhauses (Stand 04.2018) mit den "
                                       "Normen DIN V 4108-6 und DIN V 4701-10. "));
        frm.WriteBold(QStringLiteral("Das Referenzgebäude weicht von der Berechnung nach EnEV ab und kann nicht für einen Energieausweis "
                                     "herangezogen werden.\r"));
    }
    TSummary v;
    v.AN = e.AN;
    v.Qh = p.QhRef;
    v.QHE = p.QHE;
    v.QHHE = p.QHHE;
    v.QHP = p.QHP;
    v.qtw = p.qtw;
    v.QTWE = p.QTWE;
    v.QTWHE = p.QTWHE;
    v.QTWP = p.QTWP;
    // The reference ventilation has no generator energy. Setting the specific value as well makes
    // row 12 print 0 without asking for a quotient.
    v.QLE = 0;
    v.specificL = 0.0;
    v.QLHE = p.QLHE;
    v.QLP = p.QLP;
    // Primary energy and expenditure figure are members of the result itself and not of r.Ref.
    v.QP = r.QpRef;
    v.ep = r.epRef;
    summarySheet(frm, TableName(QStringLiteral("REFABEWZ"), c.blockId), v, QStringLiteral("Gesamt-Anlagenaufwandszahl Referenzgebäude e|DP"));

    const double sumTW = f32(p.SumQTW), sumH = f32(p.SumQH);
    // The solar share is solar heat over the whole hot-water sum, and the boiler takes the rest:
    // 6000 of 10000 gives 0.6 and 0.4. Without a quotient the share falls to 0 and the boiler
    // covers everything.
    const double alphaSol = Quotient(f32(p.QTWsol), sumTW).value_or(0.0), alphaK = 1 - alphaSol;
    // area sheet
    {
        TSheet s;
        projectCells(s, frm, QStringLiteral("Referenzgebäude"));
        s.add(3, 5, " %.1n m²", AN, 12, kBold);
        s.add(6, 5, " %.0n d/a", e.Heiztage, 12, kBold);
        s.add(4, 7, " %.0n kWh/a", f32(p.qtw) * AN, 11, kBold);
        s.add(4, 9, " %.2n kWh/(m²a)", p.qtw, 11, kBold);
        s.add(8, 7, " %.0n kWh/a", p.QhRef, 11, kBold);
        // Pushed directly and not through add, so the quotient is not narrowed a second time. The
        // other perAN cells below follow the same pattern.
        s.cells.push_back({8, 9, 11, kBold, QStringLiteral(" %.2n kWh/(m²a)"), perAN(p.QhRef)});
        s.add(4, 19, " %.1n kWh/(m²a)", p.qhTW, 11, kBold);
        s.add(8, 19, " %.1n kWh/(m²a)", p.qhNet, 11, kBold);
        s.add(12, 19, " %.1n kWh/(m²a)", 0.0, 11, kBold);
        const double col[3][3] = {{p.QTWE, p.QTWHE, p.QTWP}, {p.QHE, p.QHHE, p.QHP}, {0.0, p.QLHE, p.QLP}};
        const int cols[3] = {4, 8, 12}, rows[3] = {21, 22, 24};
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < 3; ++i)
                s.add(cols[k], rows[i], " %.0n kWh/a", col[k][i], 11, kBold);
        s.add(6, 26, " %.0n kWh/a", f32(p.QHE) + f32(p.QTWE), 11, kBold);
        s.add(6, 27, " %.0n kWh/a", f32(p.QHHE) + f32(p.QTWHE) + f32(p.QLHE), 11, kBold);
        s.add(6, 29, " %.0n kWh/a", r.QpRef, 11, kBold);
        s.add(6, 31, " %.2n [-]", r.epRef, 11, kBold);
        // Exactly 500 m² already counts as large. The switch changes two descriptions only; the
        // shares come from the result in either case.
        const bool small = AN < 500;
        s.text(2, 12, QStringLiteral("zentrale TW-Verteilung mit Zirkulation"), 8);
        s.text(2, 13, small ? QStringLiteral("bivalenter Solar-Speicher") : QStringLiteral("indirekt beheizter TW-Speicher"), 8);
        s.text(2, 17, small ? QStringLiteral("Solaranl. (klein)") : QStringLiteral("Solaranl. (groß)"), 8);
        s.add(2, 16, "%.2n", alphaSol);
        s.text(3, 17, QStringLiteral("Brennwert-Kessel verbessert"), 8);
        s.add(3, 16, "%.2n", alphaK);
        s.text(4, 11, QStringLiteral("freie Heizflächen"), 8);
        s.text(4, 12, QStringLiteral("zentr. WW-Heizungsverteilung"), 8);
        // One boiler carries the whole heating load, so its share is fixed at 1 here and again on
        // the heating sheet.
        s.add(6, 16, "%.2n", 1.0);
        s.text(6, 17, QStringLiteral("Brennwert-Kessel verbessert"), 8);
        s.text(10, 16, QStringLiteral("Abluft/ Zuluft ohne WRG"), 8);
        sheet(frm, "abew", "ABEWT0x", TableName(QStringLiteral("REFABEWT0"), c.blockId), s, true);
    }
    // hot water
    {
        TSheet s;
        // Absolute final energy of the boiler, without the solar part: 10000 times 1.1 times 0.4
        // gives 4400. On 200 m² that is the 22 shown per m² further down.
        const double eTW = f32(p.eTWg), boiler = sumTW * eTW * alphaK;
        s.text(1, 1, QStringLiteral("Referenzgebäude"), 11, kBold);
        s.text(1, 2, QStringLiteral("TW-Strang"), 11, kBold);
        s.add(2, 0, "%.0n kWh/a", AN * f32(p.qtw));
        s.add(4, 1, "%.1n m²", AN);
        s.add(4, 2, "%.2n kWh/(m²a)", p.qtw);
        s.add(4, 6, "%.2n", p.qtw);
        s.add(4, 7, "%.2n", 0.0);
        s.add(4, 8, "%.2n", p.qTWd);
        s.add(4, 9, "%.2n", p.qTWs);
        s.cells.push_back({4, 10, 0, 0, QStringLiteral("%.2n"), perAN(sumTW)});
        s.add(8, 8, "%.2n", p.qhTWd);
        s.add(8, 9, "%.2n", p.qhTWs);
        s.add(8, 10, "%.2n", p.qhTW);
        s.add(4, 22, "%.2n", 0.0);
        s.add(4, 23, "%.2n", p.qTWdHE);
        s.add(4, 24, "%.2n", p.qTWsHE);
        s.cells.push_back({4, 31, 0, 0, QStringLiteral("%.2n"), perAN(p.QTWHE)});
        s.add(4, 32, "%.1n", fpEl);
        s.cells.push_back({4, 33, 0, 0, QStringLiteral("%.1n"), perAN(f32(p.QTWHE) * fpEl)});
        s.add(3, 35, "%.0n kWh/a", boiler, 11);
        s.add(3, 36, "%.0n kWh/a", p.QTWHE, 11);
        s.add(3, 38, "%.0n kWh/a", p.QTWP, 11);
        // Kept as an optional because four cells need it. Where it is empty, the product with 1.1
        // stays empty too and is not computed from a missing value. The 1.1 in these products must
        // agree with the factor printed in row 17.
        const std::optional<double> boilerPerAN = Quotient(boiler, AN);
        s.cells.push_back({7, 16, 0, 0, QStringLiteral("%.2n kWh/(m²a) "), Value(boilerPerAN)});
        s.cells.push_back({7, 18, 0, 0, QStringLiteral("%.2n kWh/(m²a) "), Value(boilerPerAN ? std::optional(*boilerPerAN * 1.1) : std::nullopt)});
        s.cells.push_back({7, 31, 0, 0, QStringLiteral("%.2n kWh/(m²a) "), perAN(p.QTWHE)});
        s.cells.push_back({7, 33, 0, 0, QStringLiteral("%.2n kWh/(m²a) "), perAN(f32(p.QTWHE) * fpEl)});
        // solar system, then the boiler
        s.add(3, 13, "%.3n", alphaSol);
        // Solar heat counts with expenditure, final and primary energy of 0, so the boiler column
        // alone makes up the totals in rows 16 and 18.
        s.add(3, 14, "%.3n", 0.0);
        s.add(3, 16, "%.2n", 0.0);
        s.add(3, 17, "%.1n", 0.0);
        s.add(3, 18, "%.2n", 0.0);
        s.add(3, 27, "%.2n", alphaSol);
        // The result holds the auxiliary energy already weighted with the share, as row 29 prints
        // it. Dividing by the share recovers the unweighted value for row 28: 0.3 at a share of
        // 0.6 gives 0.5. The boiler column does the same with alphaK.
        s.cells.push_back({3, 28, 0, 0, QStringLiteral("%.2n"), Value(Quotient(f32(p.qSolHEAlpha), alphaSol))});
        s.add(3, 29, "%.2n", p.qSolHEAlpha);
        s.add(4, 13, "%.3n", alphaK);
        s.add(4, 14, "%.3n", eTW);
        s.cells.push_back({4, 16, 0, 0, QStringLiteral("%.2n"), Value(boilerPerAN)});
        s.add(4, 17, "%.1n", 1.1);
        s.cells.push_back({4, 18, 0, 0, QStringLiteral("%.2n"), Value(boilerPerAN ? std::optional(*boilerPerAN * 1.1) : std::nullopt)});
        s.add(4, 27, "%.2n", alphaK);
        s.cells.push_back({4, 28, 0, 0, QStringLiteral("%.2n"), Value(Quotient(f32(p.qKHEAlpha), alphaK))});
        s.add(4, 29, "%.2n", p.qKHEAlpha);
        sheet(frm, "tw", "TWTxn", TableName(QStringLiteral("REFTWT"), c.blockId), s, true);
    }
    // ventilation
    {
        TSheet s;
        s.text(1, 1, QStringLiteral("Referenzgebäude"), 11, kBold);
        s.text(1, 2, QStringLiteral("L-Strang"), 11, kBold);
        s.add(2, 0, "%.1n m²", AN);
        // This value and the next are constants of the reference sheet, where lSheet reads qLSpez
        // and n from the strand.
        s.add(4, 1, "%.1n kKh/a", 69.6);
        s.add(4, 2, "%.2n", 0.4);
        s.add(8, 3, "%.1n", 0.0);
        for (int col : {9, 11, 13, 15})
            s.add(col, 8, "%.1n", 0.0);
        s.add(5, 20, "%.2n", 0.0);
        s.add(5, 21, "%.2n", 0.0);
        s.cells.push_back({5, 23, 0, 0, QStringLiteral("%.2n"), perAN(p.QLHE)});
        s.add(5, 24, "%.1n", fpEl);
        s.cells.push_back({5, 25, 0, 0, QStringLiteral("%.2n"), perAN(p.QLP)});
        s.add(3, 27, "%.0n kWh/a", 0.0, 11);
        s.add(3, 28, "%.0n kWh/a", p.QLHE, 11);
        s.add(3, 30, "%.0n kWh/a", p.QLP, 11);
        s.add(9, 12, "%.2n kWh/(m²a) ", 0.0);
        s.add(9, 14, "%.2n kWh/(m²a) ", 0.0);
        s.cells.push_back({9, 23, 0, 0, QStringLiteral("%.2n kWh/(m²a) "), perAN(p.QLHE)});
        s.cells.push_back({9, 25, 0, 0, QStringLiteral("%.2n kWh/(m²a) "), perAN(p.QLP)});
        // Same columns and rows as the generator loop in lSheet, filled with zeros so that no cell
        // keeps the content of the fragment.
        for (int i = 1; i <= 3; ++i) {
            const int col = 2 * i + 1;
            s.add(col, 8, "%.3n", 0.0);
            s.add(col, 9, "%.3n", 0.0);
            if (i >= 2) {
                s.add(col, 12, "%.2n", 0.0);
                s.add(col, 13, "%.1n", 0.0);
                s.add(col, 14, "%.2n", 0.0);
            }
            s.add(col, 18, "%.2n", 0.0);
        }
        sheet(frm, "l", "LTxn", TableName(QStringLiteral("REFLT"), c.blockId), s, true);
    }
    // heating
    {
        TSheet s;
        const double eH = f32(p.eHg);
        // No share enters the product, since the single generator covers the full sum. As with the
        // hot-water boiler, the optional is reused for the cells per m² and guards the product
        // with 1.1.
        const std::optional<double> genPerAN = Quotient(sumH * eH, AN);
        s.text(1, 1, QStringLiteral("Referenzgebäude"), 11, kBold);
        s.text(1, 2, QStringLiteral("H-Strang"), 11, kBold);
        s.add(2, 0, "%.0n kWh/a", p.QhRef);
        s.add(4, 1, "%.1n m²", AN);
        s.cells.push_back({4, 2, 0, 0, QStringLiteral("%.2n kWh/(m²a)"), perAN(p.QhRef)});
        s.cells.push_back({4, 6, 0, 0, QStringLiteral("%.2n"), perAN(p.QhRef)});
        s.add(4, 7, "%.2n", p.qhTW);
        s.add(4, 8, "%.2n", 0.0);
        s.add(4, 9, "%.2n", p.qHce);
        s.add(4, 10, "%.2n", p.qHd);
        s.add(4, 11, "%.2n", p.qHs);
        s.cells.push_back({4, 12, 0, 0, QStringLiteral("%.2n"), perAN(sumH)});
        s.add(4, 24, "%.2n", 0.0);
        s.add(4, 25, "%.2n", p.qHdHE);
        s.add(4, 26, "%.2n", p.qHsHE);
        s.cells.push_back({4, 33, 0, 0, QStringLiteral("%.2n"), perAN(p.QHHE)});
        s.add(4, 34, "%.1n", fpEl);
        s.cells.push_back({4, 35, 0, 0, QStringLiteral("%.1n"), perAN(f32(p.QHHE) * fpEl)});
        s.add(3, 37, "%.0n kWh/a", sumH * eH, 11);
        s.add(3, 38, "%.0n kWh/a", p.QHHE, 11);
        s.add(3, 40, "%.0n kWh/a", p.QHP, 11);
        s.cells.push_back({7, 18, 0, 0, QStringLiteral("%.2n kWh/(m²a) "), Value(genPerAN)});
        s.cells.push_back({7, 20, 0, 0, QStringLiteral("%.2n kWh/(m²a) "), Value(genPerAN ? std::optional(*genPerAN * 1.1) : std::nullopt)});
        s.cells.push_back({7, 33, 0, 0, QStringLiteral("%.2n kWh/(m²a) "), perAN(p.QHHE)});
        s.cells.push_back({7, 35, 0, 0, QStringLiteral("%.2n kWh/(m²a) "), perAN(f32(p.QHHE) * fpEl)});
        s.add(3, 15, "%.3n", 1.0);
        s.add(3, 16, "%.3n", eH);
        s.cells.push_back({3, 18, 0, 0, QStringLiteral("%.2n"), Value(genPerAN)});
        s.add(3, 19, "%.1n", 1.1);
        s.cells.push_back({3, 20, 0, 0, QStringLiteral("%.2n"), Value(genPerAN ? std::optional(*genPerAN * 1.1) : std::nullopt)});
        s.add(3, 29, "%.2n", 1.0);
        // Energy and weighted energy are the same value because the share in the row above is 1.
        s.add(3, 30, "%.2n", p.qHgHE);
        s.add(3, 31, "%.2n", p.qHgHE);
        sheet(frm, "h", "HTxn", TableName(QStringLiteral("REFHT"), c.blockId), s, false);
    }
}

} // namespace

// Finds the area, 1 to 3, that holds the strand with this ID; service is 1 for hot water, 2 for
// ventilation and 3 for heating. It returns 0 for another service or when nothing matches, so
// callers must treat 0 as no area and not as an index. All nine slots are searched without regard
// to the strand counts, and the first match wins.
int FindAnlageGroup4701(const wb::calc4108::plant::PlantResult& plant, int strandId, int service)
{
    if (service < 1 || service > 3)
        return 0;
    for (int a = 1; a <= 3; ++a)
        for (int s = 1; s <= 3; ++s) {
            const auto A = std::size_t(a), S = std::size_t(s);
            const int id = service == 1 ? plant.TW[A][S].ID : service == 2 ? plant.L[A][S].ID : plant.H[A][S].ID;
            // A slot with ID 0 never matches; without this test a strandId of 0 would find the
            // first such slot.
            if (id != 0 && id == strandId)
                return a;
        }
    return 0;
}

// Binds the three handlers to their form numbers under the R4108 driver and also runs the
// registration of the plant overview and the reference building, so one call covers them all.
void RegisterPlantForms()
{
    RegisterFormHandler(TDriver::R4108, 15, &formPlantCalculation);
    RegisterFormHandler(TDriver::R4108, 16, &formPlantEvaluation);
    RegisterFormHandler(TDriver::R4108, 40, &formReferencePlant);
    RegisterPlantOverview();
    RegisterReferenceBuilding();
}

} // namespace wb::report::drivers
