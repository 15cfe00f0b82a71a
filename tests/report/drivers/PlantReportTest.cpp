// The plant and reference-building forms of the residential driver on the detached house with its
// gas condensing boiler: the overview of the plant table, the strands' protocols, the evaluation
// sheets of the building, its area and strands, the sheets of the reference plant, the reference
// building's balance and the default composition, read back from the written cells.
#include "report/drivers/DriverFrame.h"
#include "report/drivers/PlantForms.h"
#include "report/drivers/RefBuilding.h"

#include "calc4108/chain/ChainFixture.h"
#include "project/composition/Composition.h"
#include "report/engine/ReportDocument.h"
#include "report/support/HouseProject.h"
#include "report/support/PrintedPages.h"
#include "report/support/ReportReader.h"
#include "shell/richtext/PdfExport.h"
#include "shell/richtext/RtfReader.h"

#include <QCryptographicHash>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace wb::report;
using namespace wbtest::report;

namespace {

// The number behind the tab of a "symbol =\tvalue" cell, or the leading number of a value cell.
double number(QString s)
{
    if (s.contains(u'\t'))
        s = s.section(u'\t', 1);
    s = s.trimmed().section(u' ', 0, 0);
    s.remove(u'.');
    s.replace(u',', u'.');
    return s.toDouble();
}

QString fmt(const char* f, double v)
{
    return FormatText(QString::fromUtf8(f), {v}, false);
}

double f32(double v)
{
    return double(float(v));
}

struct House : HouseProject {
    House()
    {
        drivers::InstallReportDrivers();
    }
    const wb::calc4108::TVariantCalcData& d() { return w->Calculation().Calc().VariantData(0); }
    const wb::calc4108::plant::PlantResult& plant() { return w->Calculation().Chain().Plant(0); }
    std::unique_ptr<TfrmAusgabe> runOk()
    {
        auto f = run();
        EXPECT_FALSE(f->FFailed) << (log.empty() ? std::string() : log.back().second.toStdString());
        return f;
    }
    // Changes a field of the plant row ID and calculates again.
    void setPlant(int id, const char* field, const QVariant& v)
    {
        wb::shell::MemTable& e = *w->VariantTables(0)->EnergieTabelle;
        ASSERT_TRUE(e.locate(QStringLiteral("ID"), id));
        wb::project::TProjectModel::EnsureEditMode(e);
        e.fieldByName(QString::fromUtf8(field)).setValue(v);
        e.post();
    }
    void setMode(int mode)
    {
        wb::shell::MemTable& p = *w->model().Tables().ProjektTabelle;
        p.first();
        wb::project::TProjectModel::EnsureEditMode(p);
        p.fieldByName("Modus").setAsInteger(mode);
        p.post();
    }
};

} // namespace

TEST(PlantReport, EvaluationSheetsCarryTheChainsPrimaryEnergy)
{
    House h;
    ASSERT_TRUE(h.calculate()) << h.w->LastOutcome.Error.toStdString();
    h.compose({{16, "Anlagenbewertung nach DIN V 4701-10:2003-08"}});
    auto f = h.runOk();
    const RichDocument& doc = f->TextMemo;
    const auto& d = h.d();
    const auto& r = h.plant();
    const wb::project::TVarErgebnis& e = h.w->VarErgebnis()[0];

    QTextTable* sum = Table(doc, "ABEWZ_16");
    ASSERT_TRUE(sum);
    // row 16 and the expenditure line: the chain's Q_P and e_P to the printed digit and the hand
    // calculation of the gas condensing boiler within 0.5 %
    const chainfx::HandResult hand = chainfx::gasBoilerByHand(d.AN, d.Qh, d.tHP, h.w->Calculation().Chain().Input(0).fpStrom);
    EXPECT_EQ(Cell(sum, 2, 16), "QP =\t" + fmt("%.0n", f32(d.Qp))) << Cell(sum, 2, 16).toStdString();
    EXPECT_NEAR(number(Cell(sum, 2, 16)) / hand.Qp, 1.0, 0.005);
    EXPECT_NEAR(number(Cell(sum, 1, 16)), d.Qp / d.AN, 0.005);
    const QString ep = Cell(sum, 0, 17);
    EXPECT_EQ(ep, "Gesamt-Anlagenaufwandszahl eP = " + fmt("%.2n", f32(d.Anlagenaufwandszahl)));
    EXPECT_EQ(BoldOf(sum, 0, 17), ep);
    EXPECT_NEAR(number(ep.section(u'=', 1)) / hand.ep, 1.0, 0.005);
    // the rows of the building: heating demand, final energy of heating as its two parts, the
    // specific hot-water demand, and no ventilation
    EXPECT_EQ(Cell(sum, 2, 1), "Qh =\t" + fmt("%.0n", double(e.Qh)));
    EXPECT_NEAR(number(Cell(sum, 2, 4)), double(e.QHE) + double(e.QHHE), 1.0);
    EXPECT_EQ(Cell(sum, 1, 6), "qtw =\t" + fmt("%.2n", double(e.qtw)));
    EXPECT_NEAR(number(Cell(sum, 2, 11)), double(e.QTWE) + double(e.QTWHE) + double(e.QHE) + double(e.QHHE), 1.0);
    EXPECT_EQ(number(Cell(sum, 2, 15)), 0.0);

    // the area sheet of area 1 and the strand sheets named by the strands' IDs
    QTextTable* area = Table(doc, "ABEWT0_16_1");
    QTextTable* tw = Table(doc, "TWT_16_2");
    QTextTable* ht = Table(doc, "HT_16_3");
    ASSERT_TRUE(area && tw && ht);
    EXPECT_FALSE(Table(doc, "LT_16_0"));
    EXPECT_EQ(Cell(area, 5, 0), "Gebäude");
    EXPECT_EQ(Cell(area, 3, 5), " " + fmt("%.1n", f32(f32(e.AN) * f32(r.Bereich[1].Anteil))) + " m²");
    EXPECT_EQ(Cell(area, 6, 31), " " + fmt("%.2n", f32(r.Bereich[1].epBereich)) + " [-]");
    EXPECT_EQ(Cell(area, 2, 12), r.Bereich[1].KomponentenText[1][1][2]);
    EXPECT_EQ(Cell(area, 2, 16), fmt("%.2n", 1.0)); // one generator covering all
    // the heating strand: the generator's final energy is Σq · α · e, its sum the strand's q_H,E
    const auto& H = r.H[1][1];
    const double sumQ = f32(H.qHGesamt);
    EXPECT_EQ(Cell(ht, 4, 12), fmt("%.2n", sumQ));
    EXPECT_EQ(Cell(ht, 3, 18), fmt("%.2n", sumQ * f32(H.DeckungErzeuger[1]) * f32(H.eg[1])));
    EXPECT_NEAR(number(Cell(ht, 3, 18)), H.qHE, 0.006);
    EXPECT_EQ(Cell(ht, 3, 37), fmt("%.0n", f32(f32(H.qHE) * f32(H.AN))) + " kWh/a");
    EXPECT_TRUE(Cell(ht, 4, 15).isEmpty()); // no second generator
    EXPECT_EQ(Cell(tw, 1, 2), r.TW[1][1].StrangName);
    EXPECT_EQ(Cell(tw, 4, 10), fmt("%.2n", f32(r.TW[1][1].qTWGesamt)));
    // the summary, the area and the hot-water sheet end with a page break, the heating sheet not
    EXPECT_EQ(PageBreaks(doc), 3);
}

TEST(PlantReport, EvaluationEdgeCases)
{
    House h;
    // a multiplier of 3 on the area, two heating strands in it
    h.setPlant(1, "Faktor", 3);
    h.setPlant(1, "Anteil", 100.0 / 3);
    h.setPlant(3, "Anteil", 50);
    wb::shell::MemTable& e = *h.w->VariantTables(0)->EnergieTabelle;
    w4test::appendRow(e, {{"ID", 4}, {"Typ", 3}, {"Funktion", 2}, {"SBNr", 1}, {"Anteil", 50}, {"HKTemp", 2}, {"Bezeichnung", "Heizung 2"}});
    w4test::appendRow(e, {{"ID", 20}, {"Typ", 3}, {"Funktion", 6}, {"SubTyp", 3}, {"SBNr", 4}, {"Ort", 2}, {"I1", 1}, {"Deckung", 100},
                          {"W1", 0.99}, {"W2", 0.012}, {"W3", 14}, {"W4", 0.04}, {"Energie", 2}, {"Bezeichnung", "Kessel 2"}});
    ASSERT_TRUE(h.calculate()) << h.w->LastOutcome.Error.toStdString();
    const auto& r = h.plant();
    ASSERT_EQ(r.Bereich[1].StrangAnzahl[3], 2);
    h.compose({{16, "Anlagenbewertung nach DIN V 4701-10:2003-08"}, {15, "Berechnung der Anlage"}});
    auto f = h.runOk();
    QTextTable* area = Table(f->TextMemo, "ABEWT0_16_1");
    ASSERT_TRUE(area);
    EXPECT_EQ(Cell(area, 5, 0), "Gebäude (Faktor: 3)");
    const auto& b = r.Bereich[1];
    EXPECT_EQ(Cell(area, 8, 21), " " + fmt("%.0n", f32(b.QHEBereich) / 3) + " kWh/a");
    EXPECT_EQ(Cell(area, 4, 22), " " + fmt("%.0n", f32(b.QTWHEBereich) / 3) + " kWh/a");
    for (int row : {11, 12, 13})
        EXPECT_EQ(Cell(area, 4, row), "siehe H-Stränge") << row;
    EXPECT_TRUE(Cell(area, 6, 16).isEmpty()); // no heating generator columns
    EXPECT_EQ(Cell(area, 2, 12), b.KomponentenText[1][1][2]); // one hot-water strand: its texts
    EXPECT_TRUE(Table(f->TextMemo, "HT_16_3") && Table(f->TextMemo, "HT_16_4"));
    // form 15: every strand under its own service heading, the name cut at 49 characters
    const QString text = BodyText(f->TextMemo);
    EXPECT_EQ(text.count("\nHeizung\n\nStrang: "), 2) << text.toStdString();
    EXPECT_TRUE(text.contains("\nHeizung\n\nStrang: Heizung 2\n"));
    EXPECT_TRUE(text.contains("\nTrinkwassererwärmung\n\nStrang: Trinkwarmwasser\n"));
    EXPECT_EQ(text.count("Strang: "), 3);

    // a fixed plant expenditure: hints instead of forms 15 and 16
    h.setVariant("UseEp", true);
    h.log.clear();
    f = h.runOk();
    EXPECT_FALSE(Table(f->TextMemo, "ABEWZ_16"));
    int hints = 0;
    for (const auto& [level, t] : h.log)
        hints += level == 1 && (t.contains("\"Anlagenbewertung\" nicht möglich") || t.contains("\"Berechnung Anlagentechnik\" ist nicht möglich"));
    EXPECT_EQ(hints, 2);
}

// The RTF of forms 15, 16 and 40 for 3 areas of 3 hot-water and 3 heating strands (27 sheets,
// without the page-break measure, which follows the fonts' metrics) stays byte for byte what it
// was: the speed work on the sheets changes no output. A change that is meant updates the digest
// (the last: the area sheets' generator shares and names left-aligned, clear of their
// neighbours).
TEST(PlantReport, SheetsOfThreeAreasKeepTheirRtf)
{
    House h;
    h.out.Report.OptimizePageBreak = false;
    threeAreaPlant(*h.w->VariantTables(0)->EnergieTabelle);
    ASSERT_TRUE(h.calculate()) << h.w->LastOutcome.Error.toStdString();
    h.compose({{15, "Berechnung der Anlage"}, {16, "Anlagenbewertung nach DIN V 4701-10:2003-08"},
               {40, "Anlagenbewertung Referenzgebäude nach DIN V 4701-10:2003-08"}});
    auto f = h.runOk();
    QFile rtf(f->FSavedFile);
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    const QByteArray bytes = rtf.readAll();
    EXPECT_EQ(bytes.size(), 482103);
    EXPECT_EQ(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(),
              "3a9c23295ab65dde182e1e2cb17d1e2324257c06e5be148ae8e442997149417e");
    EXPECT_EQ(PageBreaks(f->TextMemo), 17);
}

TEST(PlantReport, ReferencePlantSheets)
{
    House h;
    ASSERT_TRUE(h.calculate());
    h.compose({{40, "Anlagenbewertung Referenzgebäude nach DIN V 4701-10:2003-08"}});
    auto f = h.runOk();
    const RichDocument& doc = f->TextMemo;
    const auto& r = h.plant();
    const auto& p = r.Ref;
    wb::project::TVarErgebnis& e = h.w->VarErgebnis()[0];
    QTextTable* sum = Table(doc, "REFABEWZ_40");
    QTextTable* area = Table(doc, "REFABEWT0_40");
    QTextTable* tw = Table(doc, "REFTWT_40");
    QTextTable* lt = Table(doc, "REFLT_40");
    QTextTable* ht = Table(doc, "REFHT_40");
    ASSERT_TRUE(sum && area && tw && lt && ht);
    EXPECT_EQ(Cell(sum, 2, 16), "QP =\t" + fmt("%.0n", f32(h.d().QpRef)));
    EXPECT_EQ(Cell(sum, 0, 17), "Gesamt-Anlagenaufwandszahl Referenzgebäude eP = " + fmt("%.2n", f32(r.epRef)));
    EXPECT_EQ(Cell(sum, 1, 12), "qL,WE,E =\t0,00");
    // the reference plant's primary energy is the sum of its services
    EXPECT_NEAR(number(Cell(sum, 2, 5)) + number(Cell(sum, 2, 10)) + number(Cell(sum, 2, 15)), r.QpRef, 2.0);
    // the solar and boiler shares add to 1; the boiler row 16 of the hot-water sheet is its final energy
    const double alpha = number(Cell(tw, 3, 13));
    EXPECT_GT(alpha, 0);
    EXPECT_NEAR(alpha + number(Cell(tw, 4, 13)), 1.0, 0.0015);
    EXPECT_EQ(Cell(tw, 3, 13), fmt("%.3n", f32(p.QTWsol) / f32(p.SumQTW)));
    EXPECT_NEAR(number(Cell(tw, 4, 16)) * f32(e.AN), number(Cell(tw, 3, 35)), 0.01 * f32(e.AN));
    EXPECT_EQ(Cell(tw, 4, 17), "1,1");
    EXPECT_EQ(Cell(lt, 4, 1), "69,6 kKh/a");
    EXPECT_EQ(Cell(lt, 4, 2), "0,40");
    EXPECT_EQ(Cell(ht, 3, 15), "1,000");
    EXPECT_EQ(Cell(ht, 3, 16), fmt("%.3n", f32(p.eHg)));
    EXPECT_EQ(Cell(area, 5, 0), "Referenzgebäude");
    EXPECT_EQ(Cell(area, 6, 16), "1,00");

    // the small and large solar systems at 500 m²; a fixed plant expenditure still writes the form
    h.setVariant("UseEp", true);
    for (const auto& [an, store, solar] : {std::tuple{499.9, "bivalenter Solar-Speicher", "Solaranl. (klein)"},
                                           std::tuple{500.0, "indirekt beheizter TW-Speicher", "Solaranl. (groß)"}}) {
        e.AN = float(an);
        f = h.runOk();
        QTextTable* a = Table(f->TextMemo, "REFABEWT0_40");
        ASSERT_TRUE(a) << an;
        EXPECT_EQ(Cell(a, 2, 13), store) << an;
        EXPECT_EQ(Cell(a, 2, 17), solar) << an;
    }
    // mode 6: the KfW lines before the summary
    EXPECT_FALSE(BodyText(f->TextMemo).contains("KfW-Effizienzhauses"));
    h.setMode(6);
    f = h.runOk();
    EXPECT_TRUE(BodyText(f->TextMemo).contains("Das Referenzgebäude weicht von der Berechnung nach EnEV ab"));
}

TEST(PlantReport, OverviewOfThePlantTable)
{
    House h;
    ASSERT_TRUE(h.calculate());
    h.compose({{11, "Übersicht der Anlagentechnik"}});
    auto f = h.runOk();
    const QString text = BodyText(f->TextMemo);
    const auto has = [&](const QString& s) { EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString(); };
    has("Übersicht der Anlagentechnik DIN V 4701-10/12");
    has("Bereich: Gebäude\n\n");
    has("Anteil an der Gebäudefläche:\t100,0 %\n");
    has("Multiplikator:\t1\n");
    has("flächenbezogener Wärmebedarf für TW-Bereitung:\t12,5 kWh/m²\n");
    has("Strang: Trinkwarmwasser\n\nzugehöriger Bereich: \tGebäude\nAnteil an der Bereichsfläche: \t100,0 %\n");
    has("Heizkreis-Auslegungstemperatur: \t55/45°C\n");
    // hot-water distribution with circulation outside the envelope, the condensing boilers
    has("Verteilung: Komponente 10\n\nzugehöriger Strang: \tTrinkwarmwasser\n- Gebäudezentrale Trinkwasserverteilung mit Zirkulation\n"
        "- horizontale Verteilung in der thermischen Hülle\n");
    has("Brennwert-Kessel\n- Kessel wird auch zur Heizung verwendet\n");
    has("Brennwertkessel Gas/Öl\n- raumluftunabhängige Innenaufstellung\n");
    has("Wasserheizung - freie Heizflächen\n- Anordnung überwiegend im Außenwandbereich\n"
        "- Thermostatregelventile oder andere P-Regler mit Auslegungsproportionalbereich 2K\n");
    // no ventilation row
    has("Lüftung\n\nKeine Eintragungen!\n");
    EXPECT_FALSE(text.contains("Kühlung"));

    // a free calculation reads the area's own hot-water demand; modes 1, 4, 5, 6 the fixed 12.5
    h.setPlant(1, "W1", 20.0);
    f = h.runOk();
    EXPECT_TRUE(BodyText(f->TextMemo).contains("TW-Bereitung:\t12,5 kWh/m²"));
    h.setMode(3);
    f = h.runOk();
    EXPECT_TRUE(BodyText(f->TextMemo).contains("TW-Bereitung:\t20,0 kWh/m²"));
    // option values outside the tables write nothing; a collector tilt outside them is a range error
    h.setPlant(14, "Ort", 3);
    f = h.runOk();
    EXPECT_TRUE(BodyText(f->TextMemo).contains("- horizontale Verteilung außerhalb der thermischen Hülle"));
    // mode 6 with cooling: the surcharge section
    h.setMode(6);
    h.setVariant("KfWWGKuehlung", true);
    h.setVariant("Anc", 50.0);
    f = h.runOk();
    EXPECT_TRUE(BodyText(f->TextMemo).contains("Kühlung\n\nZuschlag Hilfsenergie für gekühlte Fläche gemäß KfW:\t1,0 kWh/(m²a)\ngekühlte Fläche AN,c:\t50,00 m²"))
        << BodyText(f->TextMemo).right(300).toStdString();
}

// A hot-water heat pump on cellar air: form 11 names its cellar zone and prints the zone's two
// heat losses of the zone calculation (here both the garage wall's U·A); a cellar zone the variant
// lacks ends the form with the zone lookup's error.
TEST(PlantReport, CellarAirHeatPumpNamesItsCellarZone)
{
    House h;
    wb::project::TPrjTables2& set = *h.w->VariantTables(0);
    w4test::appendRow(*set.ZonenTabelle, {{"ID", 6}, {"Bezeichnung", "Keller"}, {"Volumen", 120.0}, {"DIN", true}, {"NAMode", false}});
    wb::shell::MemTable& walls = *set.FlaechenTabelle;
    ASSERT_TRUE(walls.locate(QStringLiteral("ID"), 208)); // the wall to the garage borders the cellar now
    wb::project::TProjectModel::EnsureEditMode(walls);
    walls.fieldByName("Zone aussen").setAsInteger(6);
    walls.post();
    const double area = walls.fieldByName("Flaeche").asFloat();
    ASSERT_TRUE(set.AufbauTabelle->locate(QStringLiteral("ID"), walls.fieldByName("AufbauID").asInteger()));
    const double ua = area * set.AufbauTabelle->fieldByName("UWert").asFloat();
    // the strand's boiler becomes the heat pump (50 °C, COP 3), a second boiler covers the rest
    h.setPlant(12, "SubTyp", 16);
    h.setPlant(12, "W1", 50);
    h.setPlant(12, "W2", 3.0);
    h.setPlant(12, "Zone", 6);
    w4test::appendRow(*set.EnergieTabelle, {{"ID", 16}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 3}, {"SBNr", 2}, {"Ort", 2}, {"I1", 1},
                                            {"W1", 0.99}, {"W2", 14}, {"W3", 0.0103}, {"W4", 0.04}, {"Energie", 2}, {"Deckung", 100},
                                            {"Bezeichnung", "Kessel"}});
    ASSERT_TRUE(h.calculate()) << h.w->LastOutcome.Error.toStdString();
    const auto& zones = h.w->Calculation().Calc().CalcVariant(0).Zones;
    ASSERT_EQ(zones.at(1).ID, 6);
    const double loss = zones.at(1).UASum;
    EXPECT_NEAR(loss, ua, 1e-3);
    EXPECT_NEAR(zones.at(1).UAHeated, ua, 1e-3);
    h.compose({{11, "Übersicht der Anlagentechnik"}});
    auto f = h.runOk();
    const QString text = BodyText(f->TextMemo);
    EXPECT_TRUE(text.contains("Elektro-Warmwasser-Wärmepumpe (Kellerluft-WP)\nzugehörige Keller-Zone: Keller\n"
                              "spez. Wärmeverlust der Keller-Zone gesamt:\t" + fmt("%.1n", f32(loss)) +
                              "\nspez. Wärmeverlust der Keller-Zone zu beheizter Zone:\t" + fmt("%.1n", f32(zones.at(1).UAHeated)) + "\n"))
        << text.toStdString();

    // the plant row names a zone the variant does not have
    h.setPlant(12, "Zone", 9);
    h.log.clear();
    f = h.run();
    EXPECT_TRUE(f->FFailed);
    bool named = false;
    for (const auto& [level, t] : h.log)
        named = named || t.contains("Elektro-Warmwasser-Wärmepumpe (Kellerluft-WP); Zone nicht gefunden!");
    EXPECT_TRUE(named) << (h.log.empty() ? std::string() : h.log.back().second.toStdString());
}

TEST(PlantReport, FindAnlageGroupOfAStrand)
{
    wb::calc4108::plant::PlantResult r;
    r.TW[1][1].ID = 2;
    r.H[1][1].ID = 3;
    r.H[2][2].ID = 7;
    r.L[3][3].ID = 9;
    r.H[3][1].ID = 7; // a later duplicate: the first match counts
    const std::tuple<int, int, int> cases[] = {{2, 1, 1}, {3, 3, 1}, {7, 3, 2}, {9, 2, 3}, {2, 3, 0}, {5, 1, 0}, {0, 1, 0}, {2, 4, 0}};
    for (const auto& [id, service, area] : cases)
        EXPECT_EQ(drivers::FindAnlageGroup4701(r, id, service), area) << id << " " << service;
}

TEST(PlantReport, DefaultCompositionRunsOnTheHouse)
{
    House h;
    ASSERT_TRUE(h.calculate());
    // a new project starts with the shipped composition
    EXPECT_GE(h.defaultBlocks.size(), 25u);
    wb::project::LoadReportComposition(h.w->model(), wb::resourceDir() + "bervor1.sel", 0);
    EXPECT_EQ(wb::project::CompositionIds(h.w->model(), 0).size(), h.defaultBlocks.size());
    auto f = h.runOk();
    ASSERT_TRUE(QFile::exists(f->FSavedFile));
    EXPECT_TRUE(h.boxes.isEmpty()) << h.boxes.join("\n").toStdString();
    for (const auto& [level, t] : h.log)
        EXPECT_LT(level, 2) << t.toStdString();
    // every form of the composition is known to the catalogue and written in its order
    const QString text = BodyText(f->TextMemo);
    qsizetype at = 0;
    for (const char* heading : {"Kurzergebnisse", "Nachweis nach EnEV 2014 für Wohngebäude", "Berechnungen der einzelnen Zonen",
                                "Übersicht der Anlagentechnik DIN V 4701-10/12", "Berechnung der Anlage nach DIN V 4701-10:2003-08",
                                "Anlagenbewertung nach DIN V 4701-10:2003-08", "Anlagenbewertung Referenzgebäude nach DIN V 4701-10:2003-08"}) {
        const qsizetype next = text.indexOf(QString::fromUtf8(heading), at);
        EXPECT_GT(next, at) << heading;
        at = std::max(at, next);
    }
    EXPECT_GE(f->FTocEntries.size(), 20);
    // the expenditure figure of the evaluation sheet reads back from the saved RTF
    RichDocument back;
    ASSERT_TRUE(wb::shell::richtext::RtfReader().readFile(f->FSavedFile, back));
    const QString ep = "Gesamt-Anlagenaufwandszahl eP = " + fmt("%.2n", f32(h.d().Anlagenaufwandszahl));
    EXPECT_TRUE(BodyText(back).contains(ep));
    const QString pdf = h.env.dir.file("bericht.pdf");
    QString error;
    ASSERT_TRUE(wb::shell::richtext::exportPdf(back, pdf, {}, {}, &error)) << error.toStdString();
    const QString pdfText = PdfText(pdf);
    if (pdfText.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(pdfText.contains("Gesamt-Anlagenaufwandszahl")) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains(fmt("%.2n", f32(h.d().Anlagenaufwandszahl))));
}

TEST(ReferenceBuildingReport, BalanceOfTheReferenceBuilding)
{
    House h;
    ASSERT_TRUE(h.calculate());
    h.compose({{41, "Berechnung des Referenzgebäudes"}});
    auto f = h.runOk();
    const RichDocument& doc = f->TextMemo;
    const auto& d = h.d();
    const auto& cv = h.w->Calculation().Calc().CalcVariant(0);
    const wb::project::TVarErgebnis& e = h.w->VarErgebnis()[0];
    const QString text = BodyText(doc);
    const auto has = [&](const QString& s) { EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString(); };
    has("Berechnungen gemäß EnEV 2014 mit den Normen DIN V 4108-6 und DIN V 4701-10\n");
    has("Primärenergiebedarf Qp\t" + fmt("%.0n", f32(d.QpRef)) + " kWh/a");
    has("Nutzwärmebedarf Heizung Qh\t" + fmt("%.0n", f32(cv.QhRef)) + " kWh/a");
    has("Endenergiebedarf Kühlung Qc,e\t0 kWh/a");
    has("Gebäudenutzfläche AN\t" + fmt("%.1n", double(e.AN)) + " m²");
    has("Fensterflächenanteil AF/(AAW + AF)\t" + QString::number(*drivers::WindowSharePercent(e.AF, e.AAW, e.ATuer)) + " %");
    has("Warmwasserwärmebedarf Qtw\t" + fmt("%.0n", 12.5 * double(e.AN)) + " kWh/a");

    // the monthly balance of the reference building: Q_h of the months and the year
    QTextTable* t3 = Table(doc, "REFZBBT3_41_1");
    QTextTable* t6 = Table(doc, "ZBBT6_41_1");
    ASSERT_TRUE(t3 && t6 && Table(doc, "ZBBT4_41_1") && Table(doc, "ZBBT5_41_1"));
    double qh = 0;
    for (int m = 0; m < 12; ++m) {
        EXPECT_EQ(Cell(t3, 3, m + 4), fmt("%.1n", 19.0 - f32(d.ThetaE[std::size_t(m)]))) << m;
        EXPECT_EQ(Cell(t6, 7, m + 4), "\t" + fmt("%.0n", f32(cv.QhRefMonth[std::size_t(m)]))) << m;
        qh += f32(cv.QhRefMonth[std::size_t(m)]);
    }
    EXPECT_NEAR(number(Cell(t6, 7, 16)), cv.QhRef, 0.5);

    // every component with its reference values, the reference surcharge, their total
    QTextTable* t1 = Table(doc, "ZBBT1_41_Ref");
    ASSERT_TRUE(t1);
    int n = 0;
    double sumH = 0;
    for (const auto& b : d.Bauteile)
        if (f32(b.H) > 0) {
            ++n;
            sumH += f32(b.HRef);
        }
    ASSERT_GT(n, 3);
    EXPECT_EQ(Cell(t1, 0, 3 + n), "Wärmebrückenzuschlag");
    EXPECT_EQ(Cell(t1, 5, 3 + n), fmt("%.2n", f32(cv.RefSurchargeSum)));
    EXPECT_EQ(Cell(t1, 0, 4 + n), "Gesamt");
    EXPECT_NEAR(number(Cell(t1, 5, 4 + n)), sumH + f32(cv.RefSurchargeSum), 0.006);
    QTextTable* t2 = Table(doc, "ZBBT2a_41_Ref");
    ASSERT_TRUE(t2);
    EXPECT_EQ(Cell(t2, 4, 2), "0,60");
    EXPECT_FALSE(Table(doc, "ZBBT2b_41_Ref"));

    // as printed: the value of every value line stands at the form's one tab stop, 14 cm into
    // the body, before the tables and after them
    if (HavePoppler()) {
        const QString pdf = h.env.dir.file("referenzgebaeude.pdf");
        QString error;
        ASSERT_TRUE(wb::shell::richtext::exportPdf(doc, pdf, {}, {}, &error)) << error.toStdString();
        const auto pages = PdfWords(pdf);
        const double left = doc.page.marginLeft / 20.0, tab = left + 14.0 / 2.54 * 72.0;
        static const QRegularExpression value(QStringLiteral("^-?\\d[\\d.]*(,\\d+)?$"));
        QSet<QString> seen;
        for (const auto& words : pages)
            for (const PdfWord& w : words) {
                static const QStringList labels = {"beheiztes", "Verhältnis", "wirksame", "Nutzwärmebedarf", "Transmissionswärmeverluste",
                                                   "Lüftungswärmeverluste", "solare", "interne", "Warmwasserwärmebedarf",
                                                   "Anlagenverluste", "Anlagenaufwandszahl"};
                if (!labels.contains(w.text) || std::abs(w.x0 - left) > 1)
                    continue;
                const PdfWord* v = nullptr;
                for (const PdfWord& o : words)
                    if (std::abs(o.y1 - w.y1) < 2 && o.x0 > w.x1 && value.match(o.text).hasMatch() && (!v || o.x0 < v->x0))
                        v = &o;
                if (!v)
                    continue; // a caption of a table
                seen.insert(w.text);
                EXPECT_NEAR(v->x0, tab, 1.0) << w.text.toStdString() << " " << v->text.toStdString();
            }
        EXPECT_EQ(seen.size(), 11) << QStringList(seen.values()).join(u' ').toStdString();
    }

    // another mode: only the surcharge line and the total; mode 6 the KfW introduction
    h.setMode(5);
    f = h.runOk();
    t1 = Table(f->TextMemo, "ZBBT1_41_Ref");
    ASSERT_TRUE(t1);
    EXPECT_EQ(Cell(t1, 0, 3), "Wärmebrückenzuschlag");
    EXPECT_EQ(Cell(t1, 0, 4), "Gesamt");
    h.setMode(6);
    f = h.runOk();
    EXPECT_TRUE(BodyText(f->TextMemo).contains("kann nicht für einen Energieausweis herangezogen werden."));
}

TEST(ReferenceBuildingReport, WindowShareRoundsHalfToEven)
{
    const std::tuple<double, double, double, std::optional<int>> cases[] = {
        {24.5, 75.5, 0, 24}, {25.5, 70.0, 4.5, 26}, {24.6, 75.4, 0, 25}, {0, 0, 0, std::nullopt}, {10, 0, 0, 100}};
    for (const auto& [af, aw, at, share] : cases)
        EXPECT_EQ(drivers::WindowSharePercent(af, aw, at), share) << af << " " << aw << " " << at;
}

TEST(ReferenceBuildingReport, NightSetbackOfTheZoneAndTheReferenceBuilding)
{
    House h;
    wb::shell::MemTable& z = *h.w->VariantTables(0)->ZonenTabelle;
    ASSERT_TRUE(z.locate(QStringLiteral("ID"), 5));
    wb::project::TProjectModel::EnsureEditMode(z);
    z.fieldByName("NAMode").setValue(true);
    z.post();
    ASSERT_TRUE(h.calculate()) << h.w->LastOutcome.Error.toStdString();
    const auto& cv = h.w->Calculation().Calc().CalcVariant(0);
    const auto& zone = cv.Zones[0];
    ASSERT_TRUE(zone.NightSetback && cv.NightSetbackAny);
    h.compose({{13, "Übersicht der Grundlagen der Zonen"}, {41, "Berechnung des Referenzgebäudes"}});
    auto f = h.runOk();
    QTextTable* own = Table(f->TextMemo, "ZUBNA_13_4");
    QTextTable* ref = Table(f->TextMemo, "ZUBNA_41_Ref");
    ASSERT_TRUE(own && ref);
    EXPECT_EQ(Cell(own, 1, 2), fmt("%.1n", 4.0 * f32(zone.An) / 0.13) + " W/K");
    EXPECT_EQ(Cell(own, 1, 3), fmt("%.1n", f32(zone.HWindows + zone.HV[0])) + " W/K");
    EXPECT_EQ(Cell(own, 1, 4), fmt("%.0n", 1.5 * f32(zone.Htot[0]) * 31) + " W");
    EXPECT_EQ(Cell(ref, 1, 3), fmt("%.1n", f32(cv.HWindowsRef + cv.HVRef[0])) + " W/K");
    EXPECT_EQ(Cell(ref, 1, 4), fmt("%.0n", 1.5 * f32(cv.HRef[0]) * 31) + " W");
    // the reduction enters the reference building's losses
    QTextTable* t3 = Table(f->TextMemo, "REFZBBT3_41_1");
    ASSERT_TRUE(t3);
    EXPECT_EQ(Cell(t3, 6, 4), "\t" + fmt("%.0n", -f32(cv.QNARef[0])));
}
