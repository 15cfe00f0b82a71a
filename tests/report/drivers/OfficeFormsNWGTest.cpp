// The non-residential forms over the office the kernel calculated: the printed numbers of the
// zone basics, the EnEV proof, the short results and the useful energy against the kernel's
// results, the whole report read back from its RTF file, and the shipped default composition run
// through the driver.
#include "report/drivers/DriverFrame.h"
#include "report/drivers/Dispatch.h"
#include "report/drivers/FormSupport.h"

#include "kernel18599/calc/KernelEnEV.h"
#include "kernel18599/coupling/KernelVariants.h"
#include "project/economy/TProjectEconomy.h"
#include "project/composition/Composition.h"
#include "report/engine/FakeProject.h"
#include "report/support/FormsProject.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/support/OfficeKernel.h"
#include "report/support/PrintedPages.h"
#include "report/support/ReportReader.h"
#include "shell/base/ResourcePaths.h"
#include "shell/richtext/RtfReader.h"
#include "shell/richtext/RtfWriter.h"
#include "support/ShippedTable.h"
#include "support/TempDir.h"
#include "window18599/calcnwg/NwgTakeBack.h"

#include <QDir>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace wb::report;
using namespace wb::report::drivers;
using wbtest::report::BodyText;
using wbtest::report::Cell;
using wbtest::report::Table;

namespace {

class OfficeProject : public wbtest::FakeProject {
public:
    wbtest::report::KernelPart part;
    wb::project::TVarErgebnis results;
    wb::project::TVarOeko economy;
    int ProjectKind() const override { return 2; }
    const wb::project::IReportPart18599* PartNWG() const override { return &part; }
    const wb::project::TVarErgebnis* CommonResults(int) const override { return &results; }
    const wb::project::TVarOeko* Economics(int) const override { return &economy; }
    wb::shell::MemTable* ProjektTabelle() override { return p.m.Tables().ProjektTabelle; }
    // a block is a form by its number, or by its name in the shipped form table with its format
    // word (contents entry, page breaks)
    std::unique_ptr<wb::shell::MemTable> forms = wbtest::shippedTable("FormTabelle", "Form.adb");
    bool GetBausteinInfoLogged(const QString& name, int, wb::project::TBausteinInfo& info) override
    {
        bool number = false;
        const int form = name.toInt(&number);
        if (number) {
            info = {3, name, quint8(form), 0, name, 1};
            return form != 0;
        }
        wb::project::TBlockCatalogues cat;
        cat.Formulare = forms.get();
        wb::project::TBlockContext ctx;
        ctx.ProjectKind = 2;
        ctx.Modus = 1;
        return wb::project::GetBausteinInfo(cat, ctx, name, info, -1, false);
    }
};

struct Office {
    wbtest::TempDir dir;
    OfficeProject prj;
    TAusgabeEnv env;
    std::unique_ptr<TfrmAusgabe> frm;
    wbtest::report::OfficeKernel kernel;

    // sixZones: the building of six zones in place of the two of the office
    explicit Office(bool sixZones = false)
    {
        InstallReportDrivers();
        QDir(dir.path()).mkpath("Temp");
        env.TempDir = dir.path() + "/Temp/";
        env.ResourceDir = wb::resourceDir();
        prj.file = dir.path() + "/Buero.prj";
        wb::shell::MemTable* p = prj.ProjektTabelle();
        if (p->isEmpty())
            wbtest::addRow(*p, {{"Projektbezeichnung", "Bürohaus"}});
        p->first();
        p->edit();
        p->fieldByName("Modus").setValue(1);
        p->post();
        auto* t = prj.p.m.VariantTables(0);
        t->ZonenTabelle->emptyTable();
        for (int id = 1; id <= 4; ++id)
            wbtest::addRow(*t->ZonenTabelle, {{"ID", id}, {"Bezeichnung", QString("Außen %1").arg(id)}});
        if (sixZones) {
            int id = 5;
            float area = 0, volume = 0;
            for (const auto& z : wbtest::report::kSixZones) {
                QVariantMap row{{"ID", id++}, {"Bezeichnung", QString::fromUtf8(z.name)}, {"WBZuschlag", 1}, {"CWMode", 1}};
                if (z.airFlow > 0) {
                    row.insert("AirConditioning", 1);
                    row.insert("VentilationType", 3);
                }
                addZoneRow(*t->ZonenTabelle, row);
                area += z.area;
                volume += z.volume;
            }
            kernel.calculateSixZones();
            prj.results.Ve = volume;
            prj.results.AN = area;
            prj.results.A = 1100;
        } else {
            wbtest::addRow(*t->ZonenTabelle, {{"ID", 5}, {"Bezeichnung", "Büro"}, {"WBZuschlag", 1}, {"CWMode", 1}, {"AirConditioning", 1},
                                              {"VentilationType", 3}});
            wbtest::addRow(*t->ZonenTabelle, {{"ID", 6}, {"Bezeichnung", "Lager"}, {"WBZuschlag", 1}, {"CWMode", 1}});
            kernel.calculate();
            prj.results.Ve = 950;
            prj.results.AN = 250;
            prj.results.A = 640;
        }
        // the reference building's H_T and CO2, which the window's calculation takes from the
        // kernel into the variant's records
        prj.results.HtRef = float(wb::kernel::calc::envelopeFigures(*kernel.reference).HT);
        wb::project::TProjectEconomy economy(prj.p.m);
        wb::window18599::nwg::TCarrierEnv carriers;
        carriers.carrierOf = [&](const QString& id) { return economy.EnergieTraegerFromKernelId(id, 0); };
        carriers.emission = [p](int n) -> std::optional<double> {
            const QVariant x = p->fieldByName(QStringLiteral("EmCO%1").arg(n)).value();
            return x.isValid() ? std::optional<double>(x.toDouble()) : std::nullopt;
        };
        carriers.factor = [](int) { return 1.0; };
        prj.economy.CO2Ref = wb::window18599::nwg::ReferenceCO2(*kernel.reference, carriers, {});
        prj.part.kernel[0].Building = std::move(kernel.building);
        prj.part.kernel[0].ReferenceBuilding = std::move(kernel.reference);
    }
    static void addZoneRow(wb::shell::MemTable& t, const QVariantMap& row)
    {
        t.append();
        for (auto it = row.begin(); it != row.end(); ++it)
            t.fieldByName(it.key()).setValue(it.value());
        t.post();
    }
    const wb::kernel::KernelBuilding& building() const { return *prj.part.kernel[0].Building; }
    QString run(std::initializer_list<int> forms)
    {
        frm = std::make_unique<TfrmAusgabe>(0, &prj, QString(), "B_", 0, 0, env);
        frm->OpenDocument(frm->OutputName());
        frm->SelectVariantTables(0);
        frm->FFirstBlock = true;
        for (int form : forms)
            RunDriverBlock(*frm, TDriver::NWG, QString::number(form), 0, 0, 7);
        return BodyText(frm->TextMemo);
    }
};

QString fmt(const char* f, const QVariantList& args)
{
    return FormatText(QString::fromUtf8(f), args, false);
}

// The value after the last tab of the first line that contains label.
QString valueOf(const QString& body, const QString& label)
{
    for (const QString& l : body.split(u'\n'))
        if (l.contains(label))
            return l.mid(l.lastIndexOf(u'\t') + 1);
    return QStringLiteral("(missing)");
}

} // namespace

TEST(OfficeFormsNWG, PrintedNumbersAreTheKernelsResults)
{
    Office f;
    const wb::kernel::KernelBuilding& b = f.building();
    const QString body = f.run({13, 17, 26, 35});

    // form 13: the kernel zone's volume and area, its ground and profile tables
    EXPECT_EQ(Cell(Table(f.frm->TextMemo, "ZU2T0_7_5"), 1, 2), "800,0 m³");
    EXPECT_EQ(Cell(Table(f.frm->TextMemo, "ZU2T0_7_5"), 1, 4), "200,0 m²");
    // the air volume the balance took, and the air handling serving it (ventilated, no air circuit)
    EXPECT_EQ(Cell(Table(f.frm->TextMemo, "ZU2T0_7_5"), 1, 3), fmt("%.1n m³ (gesonderte Ermittlung)", {double(b.object("z_5").single("NetVolume"))}));
    EXPECT_EQ(Cell(Table(f.frm->TextMemo, "ZU2T0_7_5"), 1, 3), "600,0 m³ (gesonderte Ermittlung)");
    EXPECT_EQ(Cell(Table(f.frm->TextMemo, "ZU2T0_7_5"), 1, 27), "Nein");
    EXPECT_EQ(Cell(Table(f.frm->TextMemo, "ZU2T0_7_5"), 1, 28), "Nein");
    EXPECT_NE(Table(f.frm->TextMemo, "ZU4T0_7_5"), nullptr);
    EXPECT_NE(Table(f.frm->TextMemo, "ZU3T0_7_5"), nullptr);
    EXPECT_EQ(Table(f.frm->TextMemo, "ZU4T0_7_6"), nullptr); // the store has no ground element

    // form 17: present q_P = the kernel's primary energy / A_NGF, the mean U-values to the digit
    const double ngf = b.single("AreaResult", "NGF");
    const double qp = b.single("QpActual") / ngf, qpZul = b.single("QpPermitted") / ngf;
    QTextTable* proof = Table(f.frm->TextMemo, "ENEVNWG_7");
    ASSERT_NE(proof, nullptr);
    EXPECT_EQ(Cell(proof, 1, 40), fmt("vorh. qP = %.1n kWh/(m²a) (%.1f %%)", {qp, qp * 100 / qpZul}));
    EXPECT_EQ(Cell(proof, 0, 40), fmt("zul. qP = %.1n kWh/(m²a)", {qpZul}));
    EXPECT_EQ(Cell(proof, 1, 4), fmt("%.2f W/(m²K)", {double(b.single("MeanU", "U1"))}));
    EXPECT_EQ(Cell(proof, 1, 5), fmt("%.2f W/(m²K)", {double(b.single("MeanU", "U2"))}));

    // form 26: the building's result sets
    const auto& pe = b.summary("PrimaryEnergy");
    const auto& fe = b.summary("FinalEnergy");
    EXPECT_EQ(valueOf(body, "Primärenergiebedarf gesamt"), fmt("%.0n kWh/a", {double(pe.Total().Annual())}));
    EXPECT_EQ(valueOf(body, "Primärenergiebedarf Beleuchtung"), fmt("%.0n kWh/a", {double(pe.Service("Lighting").Annual())}));
    EXPECT_EQ(valueOf(body, "Endenergiebedarf gesamt"), fmt("%.0n kWh/a", {double(fe.Total().Annual())}));
    EXPECT_EQ(valueOf(body, "Endenergiebedarf Heizung"), fmt("%.0n kWh/a", {double(fe.Service("Heating").Annual())}));
    EXPECT_EQ(valueOf(body, "Wärmeerzeugung Absorptionskältemaschine"), "0 kWh/a"); // a compression chiller

    // form 35: the total row is the zones' useful energy (the store neither heated nor cooled)
    QTextTable* ne = Table(f.frm->TextMemo, "NET0_7");
    ASSERT_NE(ne, nullptr);
    const auto& ue = b.object("z_5").summary("UsefulEnergy");
    int total = -1;
    for (int r = 0; r < ne->rows(); ++r)
        if (Cell(ne, 0, r) == "Gesamt")
            total = r;
    ASSERT_GE(total, 0);
    EXPECT_EQ(Cell(ne, 1, total), fmt("%.0n", {double(ue.Service("Heating").Annual())}));
    EXPECT_EQ(Cell(ne, 4, total), fmt("%.0n", {double(ue.Service("Lighting").Annual())}));

    // the report written as RTF reads back with its numbers
    const QString rtf = f.dir.path() + "/Bericht.rtf";
    QString error;
    ASSERT_TRUE(wb::shell::richtext::RtfWriter::writeFile(f.frm->TextMemo, rtf, &error)) << error.toStdString();
    wb::shell::richtext::RichDocument back;
    wb::shell::richtext::RtfReader reader;
    ASSERT_TRUE(reader.readFile(rtf, back)) << reader.errorString().toStdString();
    const QString text = BodyText(back);
    for (const QString& s : {fmt("vorh. qP = %.1n kWh/(m²a)", {qp}), QStringLiteral("Übersicht der Grundlagen der Zonen"),
                             QStringLiteral("Nachweis der mittleren Wärmedurchgangskoeffizienten"), valueOf(body, "Endenergiebedarf gesamt")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString();
}

// The shipped composition over the office and over the building of six zones: every block
// written without a failure, in the composition's order, and the whole report as printed.
TEST(OfficeFormsNWG, ShippedCompositionRunsWithoutAFailingBlock)
{
    for (const bool sixZones : {false, true}) {
        SCOPED_TRACE(sixZones ? "six zones" : "office");
        Office f(sixZones);
        // the building's geometry as the transfer sets it
        wb::kernel::KernelBuilding& b = *f.prj.part.kernel[0].Building;
        b.set(QStringLiteral("BuildingLength"), 20.0F);
        b.set(QStringLiteral("BuildingWidth"), 10.0F);
        b.set(QStringLiteral("StoreyHeight"), 3.5F);
        b.set(QStringLiteral("StoreyCount"), 2);
        auto* t = f.prj.p.m.VariantTables(0);
        for (int wall : {10, 11})
            wbtest::editRow(*t->FlaechenTabelle, wall, {{"AufbauID", 40}});
        // a lighting area per lit zone (the kernel's ld_1.. in the zones' order)
        int lit = 0, zoneId = 5;
        for (const auto& z : wbtest::report::kSixZones) {
            if (sixZones ? z.heated : zoneId == 5) {
                ++lit;
                wbtest::addRow(*t->BeleuchtungTabelle, {{"ID", lit}, {"Bezeichnung", sixZones ? QString::fromUtf8(z.name) : QString("Büroraum")},
                                                        {"Zone", zoneId}, {"ArtificialLightingMode", 0}});
            }
            ++zoneId;
        }
        QStringList errors; // hints and warnings (no renewable electricity calculated) are fine
        f.env.Log = [&](int level, const QString& text) {
            if (level >= 3)
                errors << text;
        };
        wb::project::LoadReportComposition(f.prj.p.m, wb::resourceFile(wb::project::defaultSelectionName(3)), 0);
        wb::shell::MemTable& sel = *f.prj.p.m.Tables().BerichtTabelle;
        sel.addIndex(QStringLiteral("ByOrder"), QStringLiteral("SortOrder"));
        sel.setIndexName(QStringLiteral("ByOrder"));
        f.frm = std::make_unique<TfrmAusgabe>(0, &f.prj, QString(), "B_", 0, 0, f.env);
        f.frm->OpenDocument(f.frm->OutputName());
        f.frm->SelectVariantTables(0);
        f.frm->FFirstBlock = true;
        for (sel.first(); !sel.eof(); sel.next()) {
            const QString name = sel.fieldByName(QStringLiteral("Bezeichnung")).asString();
            WriteReport18599NWG(*f.frm, name, 0, 0, sel.fieldByName(QStringLiteral("ID")).asLargeInt());
            EXPECT_FALSE(f.frm->FFailed) << name.toStdString();
            f.frm->FFailed = false;
        }
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        // the forms are written in the composition's order
        const QString body = BodyText(f.frm->TextMemo);
        qsizetype at = 0;
        for (const char* heading : {"Kurzergebnisse", "Übersicht der Grundlagen der Zonen", "Berechnung des Nutzenergiebedarfes des Gebäudes",
                                    "Berechnungen der Beleuchtungsbereiche", "Berechnung des Referenzgebäudes"}) {
            const qsizetype next = body.indexOf(QString::fromUtf8(heading), at);
            EXPECT_GT(next, at) << heading;
            at = std::max(at, next);
        }
        if (sixZones) {
            for (const auto& z : wbtest::report::kSixZones)
                EXPECT_TRUE(body.contains(QString::fromUtf8(z.name))) << z.name;
        }
        // the reference building's summary prints its H_T' and CO2 from the variant's records
        ASSERT_GT(f.prj.results.HtRef, 0.0F);
        ASSERT_GT(f.prj.economy.CO2Ref, 100.0F);
        EXPECT_EQ(valueOf(body, "Ref. HT'"), fmt("%.3n W/(m²K)", {double(f.prj.results.HtRef / f.prj.results.A)}));
        EXPECT_EQ(valueOf(body, "CO2-Emission Referenzgebäude"), fmt("%.0n kg/a", {double(f.prj.economy.CO2Ref)}));
        // the whole report as the output runs it, with its contents, as printed: nothing cut off,
        // numbers whole, contents entries on their headings' pages, monthly rows on their lines
        if (wbtest::report::HavePoppler()) {
            f.frm = std::make_unique<TfrmAusgabe>(0, &f.prj, QString(), "B_", 0, 0, f.env);
            f.frm->OpenDocument(f.frm->OutputName());
            f.frm->RunReport();
            EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
            EXPECT_GE(f.frm->FTocEntries.size(), 5);
            wbtest::report::CheckPrinted(f.frm->TextMemo, f.dir.path() + (sixZones ? QStringLiteral("/sechs_zonen.pdf") : QStringLiteral("/buero.pdf")),
                                         f.dir.path(), f.frm->FTocEntries,
                                         {{"Bauphysikalische Berechnungen der Bauteile", "Bauphysikalische Berechnungen der Bauteilaufbauten"}});
            // the saved RTF as the office suite prints it: the contents name the same pages
            if (!wb::report::OfficeConverter::SofficePath().isEmpty()) {
                f.frm->SaveDocument(f.dir.path() + (sixZones ? QStringLiteral("/sechs_zonen") : QStringLiteral("/buero")));
                const auto pages = wbtest::report::OfficePrintedWords(f.frm->FSavedFile, f.dir.path());
                ASSERT_FALSE(pages.empty());
                wbtest::report::CheckContents(pages, f.frm->FTocEntries, 1,
                                              {{"Bauphysikalische Berechnungen der Bauteile", "Bauphysikalische Berechnungen der Bauteilaufbauten"}});
            }
        }
    }
}

TEST(OfficeFormsNWG, LightingAndRoomFormsPrintTheKernelsAndTheTablesFigures)
{
    Office f;
    auto* t = f.prj.p.m.VariantTables(0);
    // the kernel rates the area by the tabular method (its power is not marked as entered)
    wbtest::addRow(*t->BeleuchtungTabelle, {{"ID", 1}, {"Bezeichnung", "Büroraum"}, {"Zone", 5}, {"ArtificialLightingMode", 1}, {"fWF", 0.8}});
    wbtest::addRow(*t->RoomTabelle, {{"ID", 1}, {"Bauteilname", "Raum 1.01"}, {"Zone", 5}, {"UseGeometry", true}, {"FMemoUsed", true},
                                     {"FMemo", "4;5;;;20;Raum;X*Y\r\n2;1,5;;;3;Flur;X*Y"}});
    const QString body = f.run({35, 36, 37, 38});
    const wb::kernel::KernelObject& ld = *wb::kernel::KernelBuilding::LightingDomains(f.building().object("z_5")).at(0);
    const auto one = [&](const char* role) { return double(ld.single(QString::fromLatin1(role))); };
    struct Case {
        const char* label;
        QString printed;
    };
    const Case cases[] = {
        // form 36: the area's inputs
        {"Berechnungsart spezifische Bewertungsleistung:", "Tabellenverfahren"},
        {"Wartungsfaktor WF:", "0,80"},
        // form 38: the kernel's area results
        {"Gesamtfläche A:", fmt("%.1f m²", {one("Area")})},
        {"Fläche ohne Tageslichtversorgung", fmt("%.1n m²", {one("Area") - one("DaylightArea")})},
        {"spezifische elektrische Bewertungsleistung p:", fmt("%.1f W/m²", {one("SpecificPower")})},
        {"Beleuchtungszeit Kunstlicht Nachtstunden", fmt("%.0n h/a", {one("HoursNight")})},
        {"Beleuchtungszeit Kunstlicht Tagstunden", fmt("%.0n h/a", {one("HoursWithoutDaylight")})},
        {"Wartungsfaktor:", "0,80"},
        // form 37: the room's geometry goes to its zone
        {"die Geometrie dieses Raumes", "- die Geometrie dieses Raumes wird bei der Zone \"Büro\" berücksichtigt."},
    };
    for (const Case& c : cases) {
        QString line = QStringLiteral("(missing)");
        for (const QString& l : body.split(u'\n'))
            if (l.contains(QString::fromUtf8(c.label))) {
                line = l;
                break;
            }
        const QString value = line.contains(u'\t') ? line.mid(line.lastIndexOf(u'\t') + 1) : line;
        EXPECT_EQ(value, c.printed) << c.label;
    }
    // form 38's months: January's hours of the kernel's year-worth value, the energy summed to the
    // kernel's area energy and to the zone's lighting in form 35's total row
    QTextTable* months = Table(f.frm->TextMemo, "ZLDT0_7_1");
    ASSERT_NE(months, nullptr);
    const wb::kernel::KernelSeries& energy = ld.series("Energy");
    EXPECT_EQ(Cell(months, 1, 5), fmt("%.1n", {double(ld.series("MonthValue").Month(0)) / 365 * 31}));
    EXPECT_EQ(Cell(months, 2, 5), fmt("%.0n", {double(energy.Month(0))}));
    EXPECT_EQ(Cell(months, 2, 17), fmt("%.0n", {double(energy.Annual())}));
    QTextTable* ne = Table(f.frm->TextMemo, "NET0_7");
    ASSERT_NE(ne, nullptr);
    int total = -1;
    for (int r = 0; r < ne->rows(); ++r)
        if (Cell(ne, 0, r) == "Gesamt")
            total = r;
    EXPECT_EQ(Cell(ne, 4, total), Cell(months, 2, 17));
    // form 37: the room's floor-area take-off with its total
    QTextTable* area = Table(f.frm->TextMemo, "RAN_7_1");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(Cell(area, 2, 1), "20,0 m²");
    EXPECT_EQ(Cell(area, 0, 3), "Gesamtfläche");
    EXPECT_EQ(Cell(area, 2, 3), "23,0 m²");
}

// Form 15's paragraphs on the office with primary pump, warm-air circuit and hot-water CHP: the
// chiller's cold and EER, the unit's storage efficiency, the pump's design spread and auxiliary
// energy, the circuit's humidification and the CHP's values as the kernel gives them (before, the
// pump's, the unit's, the circuit's and the CHP's paragraphs ended on values the kernel did not set).
TEST(OfficeFormsNWG, PlantParagraphsPrintTheKernelsValues)
{
    Office f;
    wb::kernel::KernelBuilding& b = *f.prj.part.kernel[0].Building;
    wb::kernel::KernelObject& unit = b.object("unitC_52");
    unit.set("PrimarySupply", 6.0F);
    unit.set("PrimaryReturn", 12.0F);
    unit.create("CoolingPumpPrimary", "cpumpPRI_54").set("Power", 120.0F);
    b.create("CoolingPumpTypePrimary", "cpumptypePRI_54");
    b.create("AirHeatingCircuitNonRes", "circACH_22");
    wb::kernel::KernelObject& chp = b.object("unitDHW_40").create("DHWGenerator8", "wgen8_43");
    chp.set("Carrier", "id_NaturalGas");
    for (const auto& [a, v] : {std::pair{"LoadShare", 0.5F}, std::pair{"PowerToHeat", 0.5F}, std::pair{"Efficiency", 0.84F}}) {
        chp.set(a, v);
        if (chp.kind().attribute(QString::fromLatin1(a) + "Standard"))
            chp.set(QString::fromLatin1(a) + "Standard", false);
    }
    f.kernel.engine().Calculate(b);
    wb::shell::MemTable& energie = *f.prj.p.m.VariantTables(0)->EnergieTabelle;
    wbtest::addRow(energie, {{"ID", 52}, {"Typ", 4}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", "Kälteversorgung"}});
    wbtest::addRow(energie, {{"ID", 53}, {"Typ", 4}, {"Funktion", 6}, {"SubTyp", 1}, {"SBNr", 52}, {"Bezeichnung", "Kältemaschine"}});
    wbtest::addRow(energie, {{"ID", 54}, {"Typ", 4}, {"Funktion", 4}, {"SubTyp", 5}, {"SBNr", 52}, {"Bezeichnung", "Primärpumpe"}});
    wbtest::addRow(energie, {{"ID", 22}, {"Typ", 2}, {"Funktion", 1}, {"SubTyp", 1}, {"Bezeichnung", "Warmluft"}});
    wbtest::addRow(energie, {{"ID", 43}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 8}, {"SBNr", 40}, {"Bezeichnung", "BHKW"}});
    const QString body = f.run({15});
    ASSERT_FALSE(f.frm->FFailed);
    const wb::kernel::KernelObject& chiller = b.object("cgen1_53");
    const wb::kernel::KernelObject& pump = b.object("cpumpPRI_54");
    const double aux = pump.series("ComponentSeries", "AuxiliaryEnergy").Annual();
    ASSERT_GT(aux, 0);
    struct Case {
        const char* label;
        QString printed;
    };
    for (const Case& c : {Case{"Erzeugernutzkälteabgabe Kälte", fmt("%.0n kWh/a", {double(chiller.single("Value", "ColdOutput"))})},
                          Case{"Nennkälteleistungszahl EER", "3,00"}, Case{"Speichernutzungsgrad", "1,00"},
                          Case{"Temperaturspreizung im Auslegungspunkt", "6,0 K"}, Case{"Hilfsenergie Pumpe", fmt("%.1n kWh/a", {aux})},
                          Case{"Kälteleistung der Kälteversorgungseinheit im Auslegungsfall", "0,00 kW"},
                          Case{"spezifische elektrische Leistung der Verteilung", "(missing)"},
                          Case{"Nutzenergiebedarf Befeuchtung", "0 kWh/a"}, Case{"Hilfsenergiebedarf Befeuchtung", "0 kWh/a"},
                          Case{"brennwertbezogener Nutzungsgrad KWK-Anlage", "0,84"}, Case{"Netznutzungsgrad", "1,00"},
                          Case{"zusätzliche Verluste des Verteilnetzes", "0,0 kWh/a"}, Case{"Feuerungsleistung", "(missing)"},
                          Case{"erzeugter Strom aus KWK", fmt("%.0n kWh/a", {double(chp.single("Value", "ElectricityProduced"))})}})
        EXPECT_EQ(valueOf(body, QString::fromUtf8(c.label)), c.printed) << c.label;
    EXPECT_TRUE(body.contains("Kälteerzeuger Kompressionskältemaschine wassergekühlt: Kältemaschine"));
    EXPECT_TRUE(body.contains("Kühlung Primärkreispumpe: Primärpumpe"));
    EXPECT_TRUE(body.contains("Lüftung Warmluftkreis: Warmluft"));
    EXPECT_TRUE(body.contains("Trinkwarmwasser über Kraft-Wärme-Kopplung: BHKW"));
    ASSERT_GT(chp.single("Value", "ElectricityProduced"), 10.0F);
}

TEST(OfficeFormsNWG, SimplifiedOfficeWithRestaurantTakesItsHotWaterFromTheSeats)
{
    Office f;
    wb::shell::MemTable* p = f.prj.ProjektTabelle();
    p->first();
    p->edit();
    p->fieldByName("Modus").setValue(2);
    p->fieldByName("NutzungSimple").setValue(2);
    p->fieldByName("Sitzplaetze").setValue(40);
    p->post();
    f.run({13});
    QTextTable* basics = Table(f.frm->TextMemo, "ZU2T0_7_5");
    QTextTable* profile = Table(f.frm->TextMemo, "ZU3T0_7_5");
    ASSERT_NE(basics, nullptr);
    ASSERT_NE(profile, nullptr);
    // the kernel zone's figures stay; the hot water follows the one-zone rule of the usage
    EXPECT_EQ(Cell(basics, 1, 2), "800,0 m³");
    EXPECT_EQ(Cell(basics, 1, 10), "Büro mit Gaststätte: 1,5 kWh je Sitzplatz und Tag");
    EXPECT_EQ(Cell(basics, 1, 17), "keine Luftaufbereitung vorhanden");
    EXPECT_EQ(Cell(basics, 1, 20), "(nicht relevant bei Einzonenmodell)");
    EXPECT_EQ(Cell(profile, 1, 29), "0 Wh/m²d");
    EXPECT_EQ(Cell(profile, 1, 30), "60,00 kWh/d");
    EXPECT_EQ(Cell(profile, 1, 31), "-");
}

// Form 11 with a reference to a generator of the office: each parameter line prints the value the
// kernel calculated with, under its own label; a value the row does not hold is marked standard, a
// parameter the kernel has no value for is left out. The CHP's entered efficiency is not its
// plant result (heat over fuel) of the same name.
TEST(OfficeFormsNWG, PlantOverviewPrintsTheGeneratorsParametersInTheirSlots)
{
    struct Printed {
        const char* label;
        const char* printed; // "(missing)": no line
    };
    struct Case {
        const char* kind;
        const char* object;
        int id, subTyp;
        std::vector<std::pair<const char*, float>> entered; // as the transfer hands them over
        std::vector<std::pair<const char*, double>> row;    // the row's W values
        const char* reference;
        std::vector<Printed> lines;
        const char* result; // a plant result that must not be printed
    };
    const Case cases[] = {
        {"HeatGenerator1", "hgen1_21", 21, 1,
         {{"StandbyLoss70", 1.3F}, {"EfficiencyPart", 96.0F}, {"EfficiencyFull", 92.5F}, {"NominalPower", 40.0F}},
         {{"W1", 1.3}, {"W3", 96.0}, {"W4", 92.5}}, "@:H;E;001;21",
         {{"Bereitschaftswärmeverlust bei 70 °C", "1,30 %"}, {"Kesselwirkungsgrad bei Teillast", "96,0 %"},
          {"Kesselwirkungsgrad bei Volllast", "92,5 %"}, {"Nennwärmeleistung", "40,0 kW*"}, {"weiterer Kesselkennwert", "(missing)"}},
         "HeatOutput"},
        {"HeatGenerator7", "hgen7_22", 22, 7,
         {{"LoadShare", 0.4F}, {"PowerToHeat", 0.5F}, {"Efficiency", 0.84F}, {"FiringCapacity", 30.0F}, {"NetworkLosses", 500.0F}},
         {{"W1", 0.4}, {"W2", 0.5}, {"W3", 0.84}, {"W4", 30.0}}, "@:H;E;007;22",
         {{"Belastungsgrad", "0,400 -"}, {"Stromkennzahl", "0,500 -"}, {"Wirkungsgrad bezogen auf den Brennwert", "0,840 -"},
          {"Feuerungsleistung", "30,0 kW"}, {"zusätzliche Verluste des Verteilnetzes", "500 kWh/a*"}},
         "Efficiency"},
    };
    const auto catalogue = wbtest::shippedTable("Anlagen2Tabelle", "Anlagen2.adb");
    for (const Case& c : cases) {
        Office f;
        wb::kernel::KernelBuilding& b = *f.prj.part.kernel[0].Building;
        wb::kernel::KernelObject& unit = b.object(QStringLiteral("unitH_20"));
        wb::kernel::KernelObject* g = unit.tryFind(QString::fromLatin1(c.kind), QString::fromLatin1(c.object));
        if (!g) {
            g = &unit.create(QString::fromLatin1(c.kind), QString::fromLatin1(c.object));
            g->set(QStringLiteral("Carrier"), QStringLiteral("id_NaturalGas"));
            g->set(QStringLiteral("CoverageShare"), 0.4F);
            b.object(QStringLiteral("hgen1_21")).set(QStringLiteral("CoverageShare"), 0.6F);
        }
        for (const auto& [key, v] : c.entered) {
            g->set(QString::fromLatin1(key), v);
            if (g->kind().attribute(QString::fromLatin1(key) + QStringLiteral("Standard")))
                g->set(QString::fromLatin1(key) + QStringLiteral("Standard"), false);
        }
        f.kernel.engine().Calculate(b);
        wb::shell::MemTable& energie = *f.prj.p.m.VariantTables(0)->EnergieTabelle;
        wbtest::addRow(energie, {{"ID", c.id}, {"Typ", 3}, {"Funktion", 6}, {"SubTyp", c.subTyp}, {"SBNr", 20}, {"Bezeichnung", "Erzeuger"}});
        QList<std::pair<const char*, QVariant>> w;
        for (const auto& [field, v] : c.row)
            w.append({field, v});
        wbtest::editRow(energie, c.id, w);
        f.prj.part.kernel[0].Protokolle.ProtokollHeizung = {"#FHeizung", QString::fromLatin1(c.reference)};
        f.env.Anlagen2Tabelle = catalogue.get();
        const QString body = f.run({11});
        ASSERT_FALSE(f.frm->FFailed) << c.kind;
        for (const Printed& l : c.lines)
            EXPECT_EQ(valueOf(body, QString::fromUtf8(l.label)), QString::fromUtf8(l.printed)) << c.kind << " " << l.label;
        // the plant's results are not among the parameters
        const float result = g->single(QStringLiteral("Value"), QString::fromLatin1(c.result));
        ASSERT_GT(result, 0.0F) << c.kind;
        EXPECT_FALSE(body.contains(fmt("%.3f", {double(result)})) || body.contains(fmt("%.2n", {double(result)}))) << c.kind;
    }
}

// The forms that write their zones and areas as pieces give the same report in place as on
// copied side documents: paragraph formats (the heading's tab stops, a piece's first paragraph),
// fragment tables selected after writing into the fragment's earlier tables, tables left inside
// the open edit block.
TEST(OfficeFormsNWG, PiecesInPlaceGiveTheReportOfCopiedSideDocuments)
{
    Office f;
    auto* t = f.prj.p.m.VariantTables(0);
    // the kernel's one area, a row without a kernel area
    for (int id = 1; id <= 2; ++id)
        wbtest::addRow(*t->BeleuchtungTabelle, {{"ID", id}, {"Bezeichnung", QString("Bereich %1").arg(id)}, {"Zone", 5},
                                                {"ArtificialLightingMode", 1}, {"fWF", 0.8}});
    wbtest::addRow(*t->RoomTabelle, {{"ID", 1}, {"Bauteilname", "Raum 1.01"}, {"Zone", 5}, {"UseGeometry", true}, {"FMemoUsed", true},
                                     {"FMemo", "4;5;;;20;Raum;X*Y\r\n2;1,5;;;3;Flur;X*Y"}});
    const auto report = [&](bool copied) {
        SetSidePiecesCopied(copied);
        const QString body = f.run({13, 10, 36, 38, 37, 41, 35});
        SetSidePiecesCopied(false);
        return std::tuple{body, f.frm->TextMemo.body()->toHtml(), wb::shell::richtext::RtfWriter::write(f.frm->TextMemo)};
    };
    const auto copied = report(true);
    const auto inPlace = report(false);
    EXPECT_TRUE(std::get<0>(copied).contains("Zone: Büro"));
    for (const char* table : {"ZLDT0_7_1", "ZBCTH3H_7_5", "ZU2T0_7_5"})
        EXPECT_NE(Table(f.frm->TextMemo, table), nullptr) << table;
    EXPECT_EQ(std::get<0>(inPlace), std::get<0>(copied));
    EXPECT_EQ(std::get<1>(inPlace), std::get<1>(copied));
    EXPECT_EQ(std::get<2>(inPlace), std::get<2>(copied));
}
