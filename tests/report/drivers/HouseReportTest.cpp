// The detached house of the residential cross-check reported through the residential driver:
// the EnEV proof, the transmission list, the calculation parameters, the thermal bridges and
// the special proofs carry the chain's numbers; the report reads back from its PDF.
#include "report/drivers/DriverFrame.h"

#include "report/certificate/CertificateOutput.h"
#include "report/certificate/PrintedCertificate.h"

#include "report/engine/ReportDocument.h"
#include "report/support/HouseProject.h"
#include "report/support/PrintedPages.h"
#include "report/support/ReportReader.h"
#include "project/composition/Composition.h"
#include "shell/richtext/PdfExport.h"
#include "shell/richtext/RtfReader.h"

#include <QTextTable>
#include <gtest/gtest.h>

using namespace wb::report;
using namespace wbtest::report;

namespace {

// Reads a printed German number: surrounding blanks and tabs go, the text ends at the first space,
// dots for thousands are dropped and the comma becomes the point. "1.234,5 m²" gives 1234.5. Text
// that is no number, such as "-", gives 0.
double number(QString s)
{
    s = s.trimmed();
    s = s.section(u' ', 0, 0);
    s.remove(u'.');
    s.replace(u',', u'.');
    return s.toDouble();
}

// Formats expected values with the report's own formatter, so rounding and separators match the
// printed text.
QString fmt(const char* f, double v)
{
    return FormatText(QString::fromUtf8(f), {v}, false);
}

struct House : HouseProject {
    House()
    {
        drivers::InstallReportDrivers();
    }
    // Calculation data of variant 0. The tests take the reference after calculate(), since the
    // numbers exist only from then on.
    const wb::calc4108::TVariantCalcData& d() { return w->Calculation().Calc().VariantData(0); }
};

} // namespace

TEST(HouseReport, ProofFormsCarryTheChainsNumbers)
{
    House h;
    // The order is fixed: calculate, compose the list of forms, run. The report prints stored
    // results, so a run before the calculation would have nothing to print.
    ASSERT_TRUE(h.calculate()) << h.w->LastOutcome.Error.toStdString();
    h.compose({{17, "Nachweis nach EnEV 2014"}, {19, "Transmissionswärmeverluste der Bauteile"},
               {20, "Übersicht der Berechnungsparameter des Projektes"}, {34, "Übersicht der Wärmebrücken"}, {42, "Sondernachweise"}});
    auto f = h.run();
    ASSERT_FALSE(f->FFailed) << (h.log.empty() ? std::string() : h.log.back().second.toStdString());
    const RichDocument& doc = f->TextMemo;
    const auto& d = h.d();
    const wb::project::TVarErgebnis& e = h.w->VarErgebnis()[0];

    // form 17: present H_T' and q_P as the chain's H_T / A and Q_P / A_N to the printed digit
    QTextTable* enev = Table(doc, "ENEVB_17");
    ASSERT_TRUE(enev);
    // Cell takes the column first and the row second, so these are column 1, rows 2 and 6.
    const QString ht = Cell(enev, 1, 2), qp = Cell(enev, 1, 6);
    // The operands are narrowed to float before dividing, so that the expected text agrees with
    // the printed one down to the last digit.
    EXPECT_TRUE(ht.contains(fmt("%.3n", double(float(d.HTTotal)) / double(float(d.AEnvelope))))) << ht.toStdString();
    // The second line of the cell holds the number. The tolerance is half of the last printed
    // digit, here checked against the unrounded doubles.
    EXPECT_NEAR(number(ht.section('\n', 1, 1)), d.HTTotal / d.AEnvelope, 0.0005);
    EXPECT_TRUE(qp.contains(fmt("%.1n", double(float(d.Qp)) / double(float(d.AN))))) << qp.toStdString();
    EXPECT_NEAR(number(qp.section('\n', 3, 3)), d.Qp / d.AN, 0.05);
    EXPECT_TRUE(Cell(enev, 0, 2).startsWith("zul. H")) << Cell(enev, 0, 2).toStdString();
    // the 2016 requirements of a new building: 75 % of the reference building
    EXPECT_TRUE(Cell(enev, 0, 6).contains("0,75*")) << Cell(enev, 0, 6).toStdString();
    // The verdict is computed here from the results, so the test holds whether or not this house
    // meets the limit: the bold text must contain "nicht" exactly when it does not.
    const bool htMet = double(e.Ht) / e.A <= e.HtZul;
    EXPECT_EQ(BoldOf(enev, 0, 3).contains("nicht"), !htMet);
    EXPECT_TRUE(BoldOf(enev, 0, 7).contains("Der Nachweis wurde"));

    // form 19: the H column sums to the total row; total and surcharge give the chain's H_T
    QTextTable* list = Table(doc, "WSNUT1_19");
    ASSERT_TRUE(list);
    const int n = int(std::count_if(e.Bauteile.begin(), e.Bauteile.end(), [](const auto& b) { return b.H > 0; }));
    ASSERT_GT(n, 5);
    // The total stands in row 45 while at most 35 components are listed, and each further one
    // pushes it down by one. With 20 components k is 0; with 40, k is 5, the total is in row 50
    // and the surcharge in row 52.
    const int k = std::max(0, n - 35);
    double sum = 0;
    for (int r = 9; r < 9 + n; ++r)
        sum += number(Cell(list, 6, r));
    // With a lump surcharge no bridge rows follow the components, so the row after the last one is
    // empty.
    EXPECT_TRUE(Cell(list, 6, 9 + n).isEmpty());
    const double total = number(Cell(list, 3, 45 + k)), surcharge = number(Cell(list, 4, 47 + k));
    EXPECT_NEAR(sum, total, 0.01);
    EXPECT_NEAR(total + surcharge, d.HTTotal, 0.01);
    EXPECT_EQ(Cell(list, 2, 47 + k), "0,050 W/(m²K)");
    EXPECT_EQ(Cell(list, 1, 45 + k), fmt("%.1n", double(float(d.AEnvelope))) + " m²");

    // form 20, 34 and 42 in mode 1 with the surcharge 0.05
    const QString body = BodyText(doc);
    EXPECT_TRUE(body.contains("- Berechnung mit Monatsbilanzverfahren und allgemeinen Randbedingungen der EnEV 2014"));
    EXPECT_TRUE(body.contains("W/(m²K) berücksichtigt")) << body.toStdString();
    EXPECT_TRUE(body.contains("- die Gebäudedichtheit wurde nachgewiesen (n"));
    EXPECT_TRUE(body.contains("Es wurde ein pauschaler Wärmebrückenzuschlag von 0,05 W/(m²K) in der Berechnung berücksichtigt."));
    EXPECT_FALSE(body.contains("keine detaillierten Wärmebrücken"));
    EXPECT_TRUE(body.contains("(ZAM Warmbau Version 19.0.1)"));
    EXPECT_TRUE(body.contains("Es werden keine Sondernachweise geführt."));
    // the contents entries of the forms with a heading, in block order
    ASSERT_EQ(f->FTocEntries.size(), 4);
    EXPECT_TRUE(f->FTocEntries[0].startsWith("Nachweis nach EnEV 2014=_Toc0"));

    // the saved RTF read back into PDF: headings and numbers
    RichDocument back;
    // Reads the saved file, not the document in memory, so both the writing and the reading of RTF
    // are covered before the PDF is made.
    ASSERT_TRUE(wb::shell::richtext::RtfReader().readFile(f->FSavedFile, back));
    const QString pdf = h.env.dir.file("bericht.pdf");
    QString error;
    ASSERT_TRUE(wb::shell::richtext::exportPdf(back, pdf, {}, {}, &error)) << error.toStdString();
    const QString text = PdfText(pdf);
    // Empty text is taken to mean that the tool is missing. The checks above have run by then, and
    // a skip does not undo a failure among them.
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(text.contains("Nachweis nach EnEV 2014 für Wohngebäude"));
    EXPECT_TRUE(text.contains("Übersicht der Berechnungsparameter des Projektes"));
    EXPECT_TRUE(text.contains(fmt("%.3n", double(float(d.HTTotal)) / double(float(d.AEnvelope)))));
    EXPECT_TRUE(text.contains(fmt("%.2n", total)));
}

TEST(HouseReport, DetailedBridgesInTheListAndTheOverview)
{
    House h;
    // Mode 3 makes the calculation use the listed bridges in place of a lump surcharge, so it has
    // to be set before calculate().
    h.setVariant("WBMode", "3");
    wb::shell::MemTable& wb = *h.w->VariantTables(0)->WbrueckenTabelle;
    // Count, length and factor give this bridge's loss: 2 · 3.5 m · 0.06 W/(mK) = 0.42 W/K, the
    // value expected in both forms below. Zone 5 is a zone ID.
    w4test::appendRow(wb, {{"ID", 1}, {"Bezeichnung", "Fensteranschluss"}, {"Typ1", "Laibung"}, {"Typ2", "Mauerwerk"}, {"Zone", 5},
                           {"Anzahl", 2}, {"Länge", 3.5}, {"WBVFaktor", 0.06}});
    ASSERT_TRUE(h.calculate()) << h.w->LastOutcome.Error.toStdString();
    h.compose({{19, "Transmissionswärmeverluste der Bauteile"}, {34, "Übersicht der Wärmebrücken"}});
    auto f = h.run();
    ASSERT_FALSE(f->FFailed) << (h.log.empty() ? std::string() : h.log.back().second.toStdString());
    const RichDocument& doc = f->TextMemo;
    const wb::project::TVarErgebnis& e = h.w->VarErgebnis()[0];
    QTextTable* list = Table(doc, "WSNUT1_19");
    ASSERT_TRUE(list);
    const int n = int(std::count_if(e.Bauteile.begin(), e.Bauteile.end(), [](const auto& b) { return b.H > 0; }));
    // the bridge follows the components
    EXPECT_EQ(Cell(list, 0, 9 + n), " Fensteranschluss");
    // Three decimals here, two in the overview form, for the same 0.42 W/K.
    EXPECT_EQ(Cell(list, 6, 9 + n), "0,420");
    EXPECT_TRUE(Cell(list, 0, 10 + n).isEmpty());
    double sum = 0;
    // The upper limit is one higher than in the test without bridges, so the bridge's row is part
    // of the sum.
    for (int r = 9; r < 10 + n; ++r)
        sum += number(Cell(list, 6, r));
    // Rows 45 and 47 are used without a shift, which holds as long as the components and the
    // bridge fit into the list's 35 rows.
    EXPECT_NEAR(sum, number(Cell(list, 3, 45)), 0.01);
    EXPECT_NEAR(number(Cell(list, 3, 45)) + number(Cell(list, 4, 47)), h.d().HTTotal, 0.01);
    // the overview: one table per bridge
    QTextTable* owb = Table(doc, "OWB_34_1");
    ASSERT_TRUE(owb);
    EXPECT_EQ(Cell(owb, 3, 2), "0,42  W/K");
    EXPECT_EQ(Cell(owb, 1, 2), "0,0600  W/(mK)");
    EXPECT_EQ(Cell(owb, 1, 1), "2");
    EXPECT_EQ(Cell(owb, 3, 1), "3,50");
    EXPECT_EQ(Cell(owb, 3, 3), "Außenluft");
    EXPECT_TRUE(Cell(owb, 0, 0).startsWith("Wärmebrücke: Fensteranschluss\nLaibung\nMauerwerk")) << Cell(owb, 0, 0).toStdString();
    // The bridge names its zone by ID; the printed name must be the one the zone table holds for
    // ID 5.
    EXPECT_EQ(Cell(owb, 1, 3), h.w->VariantTables(0)->ZonenTabelle->lookup("ID", {5}, "Bezeichnung").toString());
}

TEST(HouseReport, EnEVProofEdgeCases)
{
    House h;
    ASSERT_TRUE(h.calculate());
    // A non-const reference: the test overwrites finished results and then runs the report without
    // calculating again, so the form must print exactly these values.
    wb::project::TVarErgebnis& e = h.w->VarErgebnis()[0];
    h.compose({{17, "Nachweis nach EnEV 2014"}});
    // equal values: met, with a deviation of 0,0 %
    e.HtZul = float(double(e.Ht) / double(e.A));
    e.qpZulNachweis = float(double(e.Qp) / double(e.AN));
    e.PVGutschrift = 0.01F;
    auto f = h.run();
    QTextTable* t = Table(f->TextMemo, "ENEVB_17");
    ASSERT_TRUE(t);
    EXPECT_TRUE(Cell(t, 1, 2).endsWith("(0,0 %)")) << Cell(t, 1, 2).toStdString();
    EXPECT_EQ(BoldOf(t, 0, 3), "\nDer Nachweis wurde erfüllt!\n");
    EXPECT_FALSE(Cell(t, 1, 6).contains("regenerativer Stromertrag")); // 0.01 kWh/a is no credit
    // a variant without results: the quotients print "-" and the proof is not met
    e.A = 0;
    e.AN = 0;
    e.PVGutschrift = 500;
    // The second run replaces f, and the first document goes with it, so the table has to be
    // looked up again and the old pointer must not be used.
    f = h.run();
    t = Table(f->TextMemo, "ENEVB_17");
    ASSERT_TRUE(t);
    EXPECT_TRUE(Cell(t, 1, 2).contains("=\n- W/(m²K) (- %)")) << Cell(t, 1, 2).toStdString();
    EXPECT_EQ(BoldOf(t, 0, 3), "\nDer Nachweis wurde nicht erfüllt!\n");
    EXPECT_TRUE(Cell(t, 1, 6).contains("von - kWh/(m²a) berücksichtigt.")) << Cell(t, 1, 6).toStdString();
}

TEST(HouseReport, TotalHeatLossesFromTheZoneFactor)
{
    House h;
    ASSERT_TRUE(h.calculate());
    h.compose({{21, "Übersicht der gesamten Wärmeverluste"}});
    auto f = h.run();
    ASSERT_FALSE(f->FFailed) << (h.log.empty() ? std::string() : h.log.back().second.toStdString());
    QTextTable* t = Table(f->TextMemo, "VERL_21");
    ASSERT_TRUE(t);
    const auto& d = h.d();
    const auto& z = h.w->Calculation().Calc().CalcVariant(0).Zones[0];
    // G of the zone recomputed from its monthly balance
    const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    double G = 0, QV = 0;
    for (int m = 0; m < 12; ++m) {
        // G is the yearly temperature sum in kKh, where 0.024 turns days into thousands of hours.
        // January at 19 °C inside and -1 °C outside gives 0.024 · 31 · 20 = 14.88, so 10 W/K would
        // lose 148.8 kWh before QNA is taken off. Months without losses are left out.
        if (z.QT[m] + z.QV[m] > 0)
            G += 0.024 * days[m] * (z.ThetaMonth[m] - d.ThetaE[m]) - z.QNA[m] / (z.HV[m] + z.HT[m]);
        // The same sum for ventilation, weighted with the month's HV inside the loop because HV
        // can change from month to month. QNA is taken off in the proportion HV / (HV + HT).
        if (z.QV[m] > 0)
            QV += 0.024 * days[m] * z.HV[m] * (z.ThetaMonth[m] - d.ThetaE[m]) - z.QNA[m] * z.HV[m] / (z.HV[m] + z.HT[m]);
    }
    int row = 3;
    double sum = 0;
    for (const auto& b : d.Bauteile) {
        // This filter must match the one of the form: a component skipped here but printed there
        // would shift all rows after it. The ASSERT on the name stops at the first such shift.
        if (!(b.H > 0) || b.ZoneOutIdx == 3)
            continue;
        ASSERT_EQ(Cell(t, 0, row), b.Name) << row;
        // For components of kind 1 with practically no gTWD, the year's QsYear is subtracted from
        // the printed loss.
        const double qop = b.Kind == 1 && b.gTWD <= 0.0001 ? b.QsYear : 0.0;
        EXPECT_NEAR(number(Cell(t, 2, row)), b.H * G - qop, 1.0) << b.Name.toStdString();
        sum += number(Cell(t, 2, row));
        ++row;
    }
    // the surcharge 0.05 over the zone's area without the marked windows, then the ventilation
    EXPECT_EQ(Cell(t, 0, row), "Wärmebrückenzuschlag gem. EnEV Abs. 2.5 b)");
    EXPECT_NEAR(number(Cell(t, 1, row)), 0.05 * (z.AEnvelope - z.AWindowsWBSub), 0.01);
    // The row index moves on after the value is read, so the next checks look at the ventilation
    // row.
    sum += number(Cell(t, 2, row++));
    EXPECT_TRUE(Cell(t, 0, row).startsWith("Lüftungswärmeverluste "));
    EXPECT_EQ(Cell(t, 1, row), "\t---");
    EXPECT_NEAR(number(Cell(t, 2, row)), QV, 1.0);
    sum += number(Cell(t, 2, row++));
    EXPECT_EQ(Cell(t, 0, row), "Gesamt");
    // Each summed row is rounded to whole kWh and may be off by 0.5. There are row - 3 of them,
    // since the list starts in row 3: a total in row 15 allows 6 kWh.
    EXPECT_NEAR(number(Cell(t, 2, row)), sum, 0.5 * (row - 3));
    // the shares of the losses the calculation's Q_T + Q_V hold
    EXPECT_NEAR(number(Cell(t, 3, row)), 100.0 * number(Cell(t, 2, row)) / (d.QtYear + d.QvYear), 0.5);
}

TEST(HouseReport, ShortResultsOfTheVariantAndItsReferenceBuilding)
{
    House h;
    ASSERT_TRUE(h.calculate());
    h.compose({{26, "Kurzergebnisse"}});
    auto f = h.run();
    ASSERT_FALSE(f->FFailed) << (h.log.empty() ? std::string() : h.log.back().second.toStdString());
    const QString text = BodyText(f->TextMemo);
    const wb::project::TVarErgebnis& e = h.w->VarErgebnis()[0];
    const auto& d = h.d();
    // Prints the missing text and the whole body on failure, because a mismatch here is often just
    // a tab or a blank.
    const auto has = [&](const QString& s) { EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString(); };
    has("Berechnungsmodus: Energieausweis und EnEV-Nachweis nach EnEV §16 Abs. 1 (Neubau, Umbau)");
    has("ZAM Warmbau Version 19.0.1");
    has("Berechnungsvorschrift: EnEV 2014 mit DIN V 4108-6 und DIN V 4701-10");
    has(" (beheizte Zone)");
    has("\t     Gebäudenutzfläche AN\t" + fmt("%.1n", double(float(d.AN))) + " m²");
    has("\t     Innentemperatur\t19,0 °C");
    // Expected from the stored results e, which hold the values the form prints, not from the
    // doubles in d.
    has("\tspezifischer Transmissionswärmeverlust HT':\t" + fmt("%.3n", double(e.Ht) / double(e.A)) + " W/(m²K)");
    has("\tNutzwärmebedarf Heizung Qh\t" + fmt("%.0n", double(e.Qh)) + " kWh/a");
    has("\tPrimärenergiebedarf Qp\t" + fmt("%.0n", double(e.Qp)) + " kWh/a");
    has("\tAnlagenaufwandszahl ep\t" + fmt("%.2n", double(e.Anlagenaufwandszahl)));
    has("Ergebnisse für das Referenzgebäude:");
    has("\tPrimärenergiebedarf Referenzgebäude Qp\t" + fmt("%.0n", double(e.QpRef)) + " kWh/a");
    has("\tFaktor Primärenergiebedarf für EnEV\t0,75");
    // no cooling and no renewable electricity: neither pair of lines (the reference part writes its zeros)
    EXPECT_EQ(text.count("Endenergiebedarf Kühlung Qc,e"), 1) << text.toStdString();
    EXPECT_FALSE(text.contains("regenerativer Strom"));
    // a free calculation has no reference part
    wb::shell::MemTable& p = *h.w->model().Tables().ProjektTabelle;
    p.first();
    wb::project::TProjectModel::EnsureEditMode(p);
    p.fieldByName("Modus").setAsInteger(3);
    p.post();
    // No new calculation in between: the mode is read from the project when the report is written,
    // and that alone removes the reference part.
    f = h.run();
    const QString free = BodyText(f->TextMemo);
    EXPECT_TRUE(free.contains("Berechnungsmodus: freie Berechnung DIN V 4108-6 und DIN V 4701-10")) << free.toStdString();
    EXPECT_FALSE(free.contains("Referenzgebäude:"));
}

TEST(HouseReport, ZoneBasicsWithApproximationsAndDimensionCalculation)
{
    House h;
    wb::shell::MemTable& zones = *h.w->VariantTables(0)->ZonenTabelle;
    // The cursor must be on the zone before edit(); ID 5 is the house's zone.
    ASSERT_TRUE(zones.locate("ID", 5));
    zones.edit();
    zones.fieldByName("VMemoUsed").setAsBoolean(true);
    // One line per partial volume, fields separated by semicolons. The change is posted before
    // calculate(), so calculation and report see the same zone record.
    zones.fieldByName("VMemo").setAsString("10;12;2,5;1\n2;3;2,5;1");
    zones.fieldByName("LMemoUsed").setAsBoolean(true); // air-volume mode 1: not printed
    zones.fieldByName("LMemo").setAsString("1;1;1;1");
    zones.post();
    ASSERT_TRUE(h.calculate());
    h.compose({{13, "Übersicht der Grundlagen der Zonen"}});
    auto f = h.run();
    ASSERT_FALSE(f->FFailed) << (h.log.empty() ? std::string() : h.log.back().second.toStdString());
    const auto& z = h.w->Calculation().Calc().CalcVariant(0).Zones[0];
    // Two numberings meet in the table names: "_4" is the zone's index in the calculation, "_5" in
    // ZVE_13_5 its ID in the zone table.
    QTextTable* t0 = Table(f->TextMemo, "ZUBT0_13_4");
    ASSERT_TRUE(t0);
    EXPECT_EQ(Cell(t0, 1, 2), fmt("%.1n", double(float(z.Ve))) + " m³");
    EXPECT_EQ(Cell(t0, 1, 3), fmt("%.1n", double(float(z.V))) + " m³ (näherungsweise 0,76 * Ve)");
    EXPECT_EQ(Cell(t0, 1, 4), fmt("%.1n", double(float(z.An))) + " m² (näherungsweise 0,32 * Ve)");
    QTextTable* t1 = Table(f->TextMemo, "ZUBT1_13_4");
    ASSERT_TRUE(t1);
    // Months start in row 3, so month index m stands in row m + 3: January in 3, July (6) in 9 and
    // December (11) in 14.
    EXPECT_EQ(Cell(t1, 1, 3), fmt("%.1n", double(float(z.ThetaMonth[0]))));
    EXPECT_EQ(Cell(t1, 2, 14), fmt("%.2n", double(float(z.nMonth[11]))));
    EXPECT_EQ(Cell(t1, 3, 9), fmt("%.1n", double(float(z.QiMonth[6]))));
    EXPECT_TRUE(Table(f->TextMemo, "ZVE_13_5"));
    // LMemo is filled and marked as used, yet its table must be missing, because the air-volume
    // mode does not use it.
    EXPECT_FALSE(Table(f->TextMemo, "ZVL_13_5"));
    EXPECT_FALSE(Table(f->TextMemo, "ZUBNA_13_4")); // no night setback
}

TEST(HouseReport, HeatingDemandOfZonesMonthsAndYear)
{
    House h;
    ASSERT_TRUE(h.calculate());
    h.compose({{9, "Berechnung des Nutzwärmebedarfes Heizung"}});
    auto f = h.run();
    ASSERT_FALSE(f->FFailed) << (h.log.empty() ? std::string() : h.log.back().second.toStdString());
    const auto& d = h.d();
    const auto& z = h.w->Calculation().Calc().CalcVariant(0).Zones[0];
    QTextTable* zones = Table(f->TextMemo, "HWBT1_9");
    QTextTable* months = Table(f->TextMemo, "HWBT2_9");
    QTextTable* year = Table(f->TextMemo, "HWBT3_9");
    ASSERT_TRUE(zones && months && year);
    EXPECT_EQ(Cell(zones, 0, 3), z.Bezeichnung);
    // The cells start with a tab for alignment. Exact comparisons have to include it, while
    // number() strips it.
    EXPECT_EQ(Cell(zones, 1, 3), "\t" + fmt("%.0n", double(float(z.Qh))));
    EXPECT_EQ(zones->rows(), 5); // one zone: one row inserted behind it
    double sum = 0;
    for (int m = 0; m < 12; ++m) {
        EXPECT_EQ(Cell(months, 3, m + 3), "\t" + fmt("%.0n", double(float(d.QhMonth[std::size_t(m)])))) << m;
        sum += number(Cell(months, 3, m + 3));
    }
    EXPECT_EQ(Cell(months, 0, 4), "Februar");
    // Hours of February: 28 · 24 = 672.
    EXPECT_EQ(Cell(months, 1, 4), "672");
    EXPECT_EQ(Cell(year, 1, 1), "\t" + fmt("%.0n", double(float(d.Qh))));
    // Each printed month can be off by half a kWh, and 12 · 0.5 gives the 6 allowed.
    EXPECT_NEAR(sum, d.Qh, 6.0); // twelve rounded months
}

TEST(HouseReport, ZoneCalculationsCarryTheZonesBalance)
{
    House h;
    ASSERT_TRUE(h.calculate());
    h.compose({{10, "Berechnungen der einzelnen Zonen"}});
    auto f = h.run();
    ASSERT_FALSE(f->FFailed) << (h.log.empty() ? std::string() : h.log.back().second.toStdString());
    const auto& d = h.d();
    const auto& z = h.w->Calculation().Calc().CalcVariant(0).Zones[0];
    const RichDocument& doc = f->TextMemo;
    QTextTable* t0 = Table(doc, "ZBBT0_10_4");
    QTextTable* t1 = Table(doc, "ZBBT1_10_4");
    QTextTable* t1a = Table(doc, "ZBBT1a_10_4");
    QTextTable* t3 = Table(doc, "ZBBT3_10_4");
    QTextTable* t5 = Table(doc, "ZBBT5_10_4");
    QTextTable* t6 = Table(doc, "ZBBT6_10_4");
    // Checks all tables before the first cell is read, since the pointers are used without further
    // tests.
    ASSERT_TRUE(t0 && t1 && t1a && t3 && t5 && t6 && Table(doc, "ZBBT2a_10_4") && Table(doc, "ZBBT2b_10_4"));
    EXPECT_EQ(Cell(t0, 1, 0), fmt("%.1n", double(float(z.An))) + " m²");
    // the house is a light building: 15 Wh/(m³K) · V_e
    EXPECT_EQ(Cell(t0, 1, 3), fmt("%.0n", 15.0 * double(float(z.Ve))) + " Wh/K (Standardwert leichtes Gebäude: 15 Wh/m³K)");

    // the transmission list: one row per component of the zone with H > 0, "Gesamt" their ΣH
    double sumH = 0;
    int n = 0;
    // Index 4 is this zone in the calculation. H is compared as a float, as it is summed, so the
    // count n agrees with the rows that the total covers.
    for (const auto& b : d.Bauteile)
        if (b.ZoneInIdx == 4 && float(b.H) > 0) {
            sumH += double(float(b.H));
            ++n;
        }
    ASSERT_GT(n, 3);
    double rows = 0;
    for (int r = 3; r < 3 + n; ++r)
        rows += number(Cell(t1, 6, r));
    EXPECT_EQ(Cell(t1, 0, 3 + n), "Gesamt");
    // The total is rounded once, so it may differ by little more than half a hundredth. The sum of
    // the rows below gathers that error n times: with 12 rows 0.06 is allowed.
    EXPECT_NEAR(number(Cell(t1, 6, 3 + n)), sumH, 0.006);
    EXPECT_NEAR(rows, sumH, 0.005 * n);

    // the monthly tables: losses, balance and heating days from the zone record
    double qh = 0;
    int days = 0;
    for (int m = 0; m < 12; ++m) {
        // These tables have one more heading row than the one of form 9: months start in row 4,
        // and the yearly sum follows in row 16.
        EXPECT_EQ(Cell(t3, 9, m + 4), "\t" + fmt("%.0n", double(float(z.QL[std::size_t(m)])))) << m;
        EXPECT_EQ(Cell(t6, 7, m + 4), "\t" + fmt("%.0n", double(float(z.QhMonth[std::size_t(m)])))) << m;
        EXPECT_EQ(Cell(t5, 3, m + 4), QString::number(z.HeatingDays[std::size_t(m)])) << m;
        qh += double(float(z.QhMonth[std::size_t(m)]));
        days += z.HeatingDays[std::size_t(m)];
    }
    EXPECT_EQ(Cell(t3, 1, 5), "672");
    // The expected text is built from the sum of the months. The next check ties the same cell to
    // the zone's own yearly value, so the two must agree as well.
    EXPECT_EQ(Cell(t6, 7, 16), "\t" + fmt("%.0n", qh));
    EXPECT_NEAR(number(Cell(t6, 7, 16)), z.Qh, 0.5);
    EXPECT_EQ(Cell(t5, 3, 16), QString::number(days));
}

TEST(HouseReport, ZoneCalculationsThermalBridgeRowsByMode)
{
    struct Case {
        const char* wbMode;
        double kfw;
        int mode;
        QString text; // first row's text
        double du;    // 0: "Keine Wärmebrücken"
    };
    // With WBMode 5 the surcharge comes from WBKfW, but the project mode matters: 0.07 counts as
    // 0.10 in mode 1 and stays 0.07 in mode 3, while 0.05 is kept in mode 1.
    const Case cases[] = {
        {"1", 0, 1, "Zuschlag gem. EnEV Abs. 2.5 a)", 0.10},
        {"4", 0, 1, "Wärmebrückenzuschlag für Altbauten", 0.15},
        {"5", 0.07, 1, "Wärmebrückenzuschlag 0,100 W/(m²K)", 0.10},
        {"5", 0.07, 3, "Wärmebrückenzuschlag 0,070 W/(m²K)", 0.07},
        {"5", 0.05, 1, "Wärmebrückenzuschlag 0,050 W/(m²K)", 0.05},
        {"3", 0, 1, "Keine Wärmebrücken", 0},
    };
    for (const Case& c : cases) {
        // A new house per case, so that no setting or result of the previous case remains. Variant
        // and project mode are both set before calculate().
        House h;
        h.setVariant("WBMode", c.wbMode);
        h.setVariant("WBKfW", c.kfw);
        wb::shell::MemTable& p = *h.w->model().Tables().ProjektTabelle;
        p.first();
        wb::project::TProjectModel::EnsureEditMode(p);
        p.fieldByName("Modus").setAsInteger(c.mode);
        p.post();
        ASSERT_TRUE(h.calculate()) << c.wbMode;
        h.compose({{10, "Berechnungen der einzelnen Zonen"}});
        auto f = h.run();
        ASSERT_FALSE(f->FFailed) << (h.log.empty() ? std::string() : h.log.back().second.toStdString());
        const auto& z = h.w->Calculation().Calc().CalcVariant(0).Zones[0];
        QTextTable* t = Table(f->TextMemo, "ZBBT1a_10_4");
        ASSERT_TRUE(t);
        EXPECT_EQ(Cell(t, 0, 3), c.text) << c.wbMode << " " << c.mode;
        // The case without bridges prints its text and no numbers, so there is no value to
        // compare.
        if (c.du > 0) {
            EXPECT_EQ(Cell(t, 1, 3), "Außenluft");
            // The surcharge acts on the envelope area without the windows marked as excluded: with
            // 0.10 W/(m²K), 400 m² and 50 m² of such windows it would be 35.00 W/K.
            EXPECT_EQ(Cell(t, 4, 3), fmt("%.2n", c.du * (double(float(z.AEnvelope)) - double(float(z.AWindowsWBSub))))) << c.wbMode;
        }
        // one row: no "Gesamt"
        EXPECT_TRUE(Cell(t, 0, 4).isEmpty()) << c.wbMode;
    }
}

TEST(HouseReport, ZoneCalculationsWithDetailedBridgesGetATotal)
{
    House h;
    h.setVariant("WBMode", "3");
    wb::shell::MemTable& wb = *h.w->VariantTables(0)->WbrueckenTabelle;
    // Both bridges have 2 · 3.5 = 7 m; the factor doubles with i. They lose 7 · 0.06 = 0.42 and 7
    // · 0.12 = 0.84 W/K, together 1.26.
    for (int i = 1; i <= 2; ++i)
        w4test::appendRow(wb, {{"ID", i}, {"Bezeichnung", QString("Anschluss %1").arg(i)}, {"Typ1", "Laibung"}, {"Typ2", "Mauerwerk"},
                               {"Zone", 5}, {"Anzahl", 2}, {"Länge", 3.5}, {"WBVFaktor", 0.06 * i}});
    ASSERT_TRUE(h.calculate()) << h.w->LastOutcome.Error.toStdString();
    h.compose({{10, "Berechnungen der einzelnen Zonen"}});
    auto f = h.run();
    ASSERT_FALSE(f->FFailed) << (h.log.empty() ? std::string() : h.log.back().second.toStdString());
    QTextTable* t = Table(f->TextMemo, "ZBBT1a_10_4");
    ASSERT_TRUE(t);
    EXPECT_EQ(Cell(t, 0, 3), "Anschluss 1");
    EXPECT_EQ(Cell(t, 2, 3), "7,00");
    EXPECT_EQ(Cell(t, 3, 4), "0,120");
    EXPECT_EQ(Cell(t, 4, 4), "0,84");
    // From two rows on a total follows directly after the last one, here in row 5. With a single
    // row it is left out, as the test before checks.
    EXPECT_EQ(Cell(t, 0, 5), "Gesamt");
    EXPECT_EQ(Cell(t, 4, 5), "1,26");
}

TEST(HouseReport, DefaultCompositionAsPrinted)
{
    House h;
    ASSERT_TRUE(h.calculate()) << h.w->LastOutcome.Error.toStdString();
    // Takes the composition from the shipped file instead of compose(), so its forms run together
    // in one report.
    wb::project::LoadReportComposition(h.w->model(), wb::resourceDir() + "bervor1.sel", 0);
    auto f = h.run();
    ASSERT_FALSE(f->FFailed) << (h.log.empty() ? std::string() : h.log.back().second.toStdString());
    ASSERT_GE(f->FTocEntries.size(), 15);

    // the gas-heated house's CO2 and its reference building's, both kg/a from the carriers' factors (mg/kWh)
    const auto& d = h.d();
    const auto& r = h.w->Calculation().Chain().Plant(0);
    wb::shell::MemTable& p = *h.w->model().Tables().ProjektTabelle;
    p.first();
    double co2 = 0;  // gas (carrier 2) and electricity (10)
    // Energy in kWh times a factor in mg/kWh gives mg, and 1e6 turns that into kg: 20000 kWh at
    // 200000 mg/kWh would be 4000 kg.
    for (int c : {2, 10})
        co2 += p.fieldByName(QStringLiteral("EmCO%1").arg(c)).asFloat() * r.carrier.QEndTraeger[std::size_t(c)] / 1e6;
    // Makes sure gas really contributes; otherwise the comparison below could hold with zero on
    // both sides.
    EXPECT_GT(r.carrier.QEndTraeger[2], 1000.0);
    EXPECT_NEAR(d.EmCO, co2, 0.01);
    EXPECT_GT(d.EmCO, 1000.0);
    // The reference building is computed with the factor of carrier 1, not carrier 2 as the house,
    // plus electricity (10) for its auxiliary energy.
    const double co2Ref = p.fieldByName("EmCO1").asFloat() * r.QEref / 1e6 + p.fieldByName("EmCO10").asFloat() * r.QHEref / 1e6;
    const double emRef = h.w->Calculation().Calc().CalcVariant(0).EmCORef;
    EXPECT_NEAR(emRef, co2Ref, 0.01);
    EXPECT_GT(emRef, 1000.0);
    EXPECT_LT(emRef, 50.0 * d.AN);  // at most 50 kg/(m²a)
    const QString body = BodyText(f->TextMemo);
    EXPECT_TRUE(body.contains("CO2-Emission:\t" + fmt("%.0n", double(float(d.EmCO))) + " kg/a")) << body.toStdString();
    // the climate region the project names
    p.first();
    const QString klima = p.fieldByName("Klima").asString().trimmed();
    // An empty name would turn the next check into a search for the bare label.
    ASSERT_FALSE(klima.isEmpty());
    EXPECT_TRUE(body.contains("Klimaregion: " + klima + "\n")) << body.toStdString();
    EXPECT_TRUE(body.contains("CO2-Emission Referenzgebäude:\t" + fmt("%.0n", double(float(emRef))) + " kg/a"));

    // the report as printed
    if (!wbtest::report::HavePoppler())
        GTEST_SKIP() << "pdftotext or pdftoppm is not installed";
    // The contents entries are passed along so that the page numbers printed in the contents can
    // be compared with the pages of their headings.
    wbtest::report::CheckPrinted(f->TextMemo, h.env.dir.file("haus.pdf"), h.env.dir.path(), f->FTocEntries);
    // the saved RTF read back prints the same way: its footer's page numbers, rows whole, nothing
    // in the margins, contents on their headings' pages
    RichDocument back;
    ASSERT_TRUE(wb::shell::richtext::RtfReader().readFile(f->FSavedFile, back));
    wbtest::report::CheckPrinted(back, h.env.dir.file("haus_rtf.pdf"), h.env.dir.path(), f->FTocEntries);
}

// The certificate of the calculated house as printed, into the output form as the program runs it.
TEST(HouseReport, CertificateOfTheCalculatedHouseAsPrinted)
{
    House h;
    ASSERT_TRUE(h.calculate()) << h.w->LastOutcome.Error.toStdString();
    // Tested before anything is drawn, because nearly all checks of this test read the PDF.
    if (!wbtest::HavePopplerTools())
        GTEST_SKIP() << "pdftotext or pdftoppm is not installed";
    using namespace wb::report::certificate;
    for (const bool consumption : {false, true}) {
        SCOPED_TRACE(consumption ? "consumption" : "demand");
        TfrmAusgabe frm(5, h.w.get(), QString(), QString(), 0, 0, h.out);
        frm.attach(&frm.TextMemo, Flavour::RichText);
        // Set by hand, because RunCertificate is called directly here and no report run counts the
        // steps beforehand.
        frm.FTotalSteps = 1;
        CertificateRun base;
        base.ResourceDir = wb::resourceDir();
        // Mode and the two flags have to fit together: 4 with the consumption flag, 1 with the
        // demand flag, and exactly one flag set per pass.
        base.Modus = consumption ? 4 : 1;
        base.Bedarfsausweis = !consumption;
        base.Verbrauchsausweis = consumption;
        base.Issuer = {"Erika", "Muster", "Planungsbüro Muster", "Weg 1", "34117", "Kassel", "", ""};
        std::vector<PagePicture> pages;
        // The callback gets each page by reference, so the pages are copied into the vector to be
        // checked after the run.
        RunCertificate(frm, 0, base, nullptr, [&](const PagePicture& p) { pages.push_back(p); });
        ASSERT_EQ(pages.size(), 5U);
        const QString pdf = h.env.dir.file(consumption ? "haus_verbrauch.pdf" : "haus_bedarf.pdf");
        // Returns the words with their page and position, which the checks below use to find text
        // by its place.
        const auto words = wbtest::CheckCertificatePrinted(pages, pdf);
        wbtest::CheckScaleBands(pdf, words, {{2, 65}, {3, 61}});
        // the house's figures on page 2 of the demand certificate
        if (!consumption) {
            const auto& d = h.d();
            // Guards the division by the area below; this one is from the calculation, e.AN from
            // the stored results.
            ASSERT_GT(d.AN, 0);
            const QString text = wbtest::ReadPdfText(pdf);
            const wb::project::TVarErgebnis& e = h.w->VarErgebnis()[0];
            EXPECT_TRUE(text.contains(fmt("%.1n kWh/(m²a)", e.Qe / e.AN))) << text.toStdString();
            // page 1 names the carriers the plant heats and makes hot water with: gas
            QString carriers;
            for (const wbtest::PdfWord& w : words)
                if (w.page == 1 && w.xMin > 48 && w.yMin > 82.5 && w.yMax < 93)
                    carriers += w.text + u' ';
            EXPECT_EQ(carriers.trimmed(), QStringLiteral("Erdgas H")) << carriers.toStdString();
        }
    }
}
