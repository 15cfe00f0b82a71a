// The descriptive forms and the text cases of the proof forms against a headless project: the
// descriptions through "tmptxt.rtf", the contents place, the measure's description, the
// pictures and their captions, the preconditions, the calculation parameters by mode, the
// thermal-bridge surcharges, the special proofs and the transmission list's row growth.
#include "report/drivers/DriverFrame.h"
#include "report/drivers/FormSupport.h"

#include "report/engine/FakeProject.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/support/ReportReader.h"
#include "shell/base/ResourcePaths.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace wb::report;
using namespace wb::report::drivers;
using wbtest::report::BodyText;
using wbtest::report::Cell;
using wbtest::report::Table;

namespace {

class FormProject : public wbtest::FakeProject {
public:
    int kind = 1;
    int mode = 1;
    wb::project::TReportFlags flags;
    wb::project::TVarErgebnis results;
    std::array<QImage, 10> pictures;
    int ProjectKind() const override { return kind; }
    int CalcMode() const override { return mode; }
    wb::shell::MemTable* ProjektTabelle() override { return p.m.Tables().ProjektTabelle; }
    wb::project::TReportFlags ReportFlags() const override { return flags; }
    const wb::project::TVarErgebnis* CommonResults(int) const override { return &results; }
    const QImage* Picture(int i) const override { return pictures[std::size_t(i)].isNull() ? nullptr : &pictures[std::size_t(i)]; }
    bool GetBausteinInfoLogged(const QString& name, int, wb::project::TBausteinInfo& info) override
    {
        const int form = name.toInt();
        if (form < 3)
            return false;
        info = {3, name, quint8(form), 0, name, 1};
        return true;
    }
};

struct Forms {
    wbtest::TempDir dir;
    FormProject prj;
    TAusgabeEnv env;
    std::vector<std::pair<int, QString>> log;
    std::unique_ptr<TfrmAusgabe> frm;

    Forms()
    {
        InstallReportDrivers();
        QDir(dir.path()).mkpath("Temp");
        env.TempDir = dir.path() + "/Temp/";
        env.ResourceDir = wb::resourceDir();
        env.Log = [this](int level, const QString& t) { log.emplace_back(level, t); };
        prj.file = dir.path() + "/Haus.prj";
        // the project table has no row yet in a fresh model
        wb::shell::MemTable* p = prj.ProjektTabelle();
        if (p->isEmpty())
            wbtest::addRow(*p, {{"Projektbezeichnung", "Haus"}});
    }
    wb::shell::MemTable* project() { return prj.p.m.Tables().ProjektTabelle; }
    void setProject(std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        wb::shell::MemTable& p = *project();
        p.first();
        p.edit();
        for (const auto& [f, v] : values)
            p.fieldByName(QString::fromUtf8(f)).setValue(v);
        p.post();
    }
    void setVariant(std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        wb::shell::MemTable& v = *prj.VariantenTabelle();
        v.locate("Nr", 0);
        v.edit();
        for (const auto& [f, x] : values)
            v.fieldByName(QString::fromUtf8(f)).setValue(x);
        v.post();
    }
    // Writes the forms into a fresh rich-text report.
    QString write(TDriver d, std::initializer_list<int> forms, qint64 id = 5)
    {
        setProject({{"Modus", prj.mode}});
        frm = std::make_unique<TfrmAusgabe>(0, &prj, QString(), "B_", 0, 0, env);
        frm->OpenDocument(frm->OutputName());
        frm->SelectVariantTables(0);
        frm->FFirstBlock = true;
        for (int f : forms)
            RunDriverBlock(*frm, d, QString::number(f), 0, 0, id);
        return BodyText(frm->TextMemo);
    }
};

} // namespace

TEST(DescriptiveForms, DescriptionsGoThroughTheTempFolderAndAreRemoved)
{
    Forms f;
    f.setProject({{"Projektbeschreibung", "{\\rtf1\\ansi Ein Einfamilienhaus am Hang.\\par}"}, {"Bericht", "Bericht ohne Format"}});
    f.setVariant({{"Beschreibung", QByteArray("{\\rtf1\\ansi Die Variante d\\'e4mmt das Dach.\\par}")}});
    const QString text = f.write(TDriver::R4108, {6, 7, 52});
    EXPECT_TRUE(text.contains("Ein Einfamilienhaus am Hang.")) << text.toStdString();
    EXPECT_TRUE(text.contains("Die Variante dämmt das Dach."));
    EXPECT_TRUE(text.contains("Bericht ohne Format"));
    EXPECT_FALSE(QFile::exists(f.env.TempDir + "tmptxt.rtf"));
    // the DIN V 18599 drivers use the run's temp folder too: a file of that name in the project folder stays
    QFile own(f.dir.path() + "/tmptxt.rtf");
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("eigene Datei");
    own.close();
    f.prj.kind = 3;
    f.write(TDriver::WG, {6, 7});
    QFile back(f.dir.path() + "/tmptxt.rtf");
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), "eigene Datei");
}

TEST(DescriptiveForms, ContentsPlaceMeasureAndPictures)
{
    Forms f;
    f.setVariant({{"KBesch3", "Dämmung der obersten Geschossdecke"}});
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    f.prj.pictures[0] = img;
    f.prj.pictures[1] = img;
    f.setProject({{"Bild1Text", "  Ansicht 100% |Süd|  "}, {"Bild2Text", "   "}, {"Bild3Text", "ohne Bild"}});
    const QString text = f.write(TDriver::R4108, {8, 27, 28, 29, 30});
    EXPECT_TRUE(f.frm->FTocRequested);
    ASSERT_TRUE(Table(f.frm->TextMemo, "Inhalt"));
    EXPECT_TRUE(text.contains("Die Massnahme " + f.prj.VBezeichnungOf(0) + " umfasst folgende Sanierungsvorschläge:\n\n-  Dämmung der obersten Geschossdecke\n"))
        << text.toStdString();
    EXPECT_EQ(text.count("-  "), 1);
    // the caption as the user wrote it, markup characters included; blanks only: nothing
    EXPECT_TRUE(text.contains("  Ansicht 100% |Süd|  ")) << text.toStdString();
    EXPECT_TRUE(text.contains("ohne Bild"));
    EXPECT_EQ(f.frm->TextMemo.pictures.size(), 2u);
    EXPECT_FALSE(QFile::exists(f.env.TempDir + "temp.jpg"));
}

TEST(DescriptiveForms, PreconditionsWriteNotesInsteadOfText)
{
    struct Case {
        TDriver driver;
        int form, mode;
        bool existing, publicBuilding;
        const char* note; // empty: the form writes its heading
        const char* heading;
    };
    const Case cases[] = {
        {TDriver::R4108, 39, 4, false, false, "Formular \"Nachweis EEWärmeG\" ist nicht möglich, da die Berechnung nicht für einen Neubau durchgeführt wird.", ""},
        {TDriver::WG, 39, 1, true, true, "Formular \"Nachweis EEWärmeG\" ist nicht möglich, da die Berechnung nicht für einen Neubau durchgeführt wird.", ""},
        {TDriver::NWG, 39, 1, true, true, "", "Nachweis nach EEWärmeG"},
        {TDriver::NWG, 39, 1, true, false, "Formular \"Nachweis EEWärmeG\" ist nicht möglich, da die Berechnung nicht für einen Neubau oder ein öffentliches Gebäude durchgeführt wird.", ""},
        {TDriver::R4108, 49, 1, false, false, "Formular \"Bauteilnachweis\" ist nur bei Berechnungsmodus Bauteilnachweis möglich.", ""},
        {TDriver::R4108, 49, 5, true, false, "", "Nachweis gemäß EnEV §9 Absatz 1 und EnEV Anlage 3"},
        {TDriver::R4108, 49, 5, false, false, "", "Nachweis  gemäß EnEV §9 Absatz 4 und EnEV Anlage 3"},
        {TDriver::WG, 49, 7, false, false, "", "Bauteilnachweis für KfW Einzelmaßnahmen"},
        {TDriver::R4108, 26, 4, false, false, "Kurzergebnisse können bei Berechnungsmodus \"Energieausweis verbrauchsorientiert\" nicht verwendet werden.", ""},
        {TDriver::R4108, 33, 4, false, false, "Formular \"Energiefluss Heizung\" kann bei Berechnungsmodus \"Energieausweis verbrauchsorientiert\" nicht verwendet werden.", ""},
    };
    for (const Case& c : cases) {
        Forms f;
        f.prj.mode = c.mode;
        f.prj.kind = c.driver == TDriver::R4108 ? 1 : c.driver == TDriver::WG ? 3 : 2;
        f.prj.flags.ExistingBuilding = c.existing;
        f.prj.flags.PublicBuilding = c.publicBuilding;
        f.prj.flags.DemandCertificate = false;
        const QString text = f.write(c.driver, {c.form});
        const QString note = QString::fromUtf8(c.note);
        if (!note.isEmpty()) {
            ASSERT_FALSE(f.log.empty()) << c.form << " " << c.mode;
            EXPECT_EQ(f.log.back(), std::make_pair(1, note));
            EXPECT_FALSE(text.contains("Nachweis nach") || text.contains("Bauteilnachweis für"));
        } else {
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.heading))) << c.form << " " << text.toStdString();
        }
    }
    // mode 7: no bold line and no empty paragraph before the proof
    Forms f;
    f.prj.mode = 7;
    const QString text = f.write(TDriver::R4108, {49});
    EXPECT_FALSE(text.contains("Nachweis gemäß"));
}

TEST(ProofForms, CalculationParametersByMode)
{
    struct Case {
        int mode;
        const char* wbMode;
        std::vector<const char*> present, absent;
    };
    const Case cases[] = {
        {2, "3", {"- Berechnung mit vereinfachtem HP-Verfahren und Randbedingungen der EnEV 2014", "= 0,05 W/(m²K) berücksichtigt"},
         {"Heizperiode", "Luftvolumens", "detailliert", "gelten folgende Bedingungen"}},
        {1, "4", {"erhöhten Zuschlag", "Für die Nachweise nach der EnEV 2014 gelten folgende Bedingungen:", "- das Gebäude ist ein reines Wohngebäude",
                  "wird mit 185 Tagen angesetzt", "- Berechnung des Luftvolumens V mit der Näherung V = 0,76*V"},
         {"Energieausweis im Bestand"}},
        {4, "x", {"für den Energieausweis EnEV 2014", "- das Gebäude ist normal beheizt (>= 19°C)", "Folgende Vereinfachungen",
                  "- Außentüren wurden bei der Berechnung nicht berücksichtigt", "= 0,10 W/(m²K) berücksichtigt"},
         {"Fensterfläche wird pauschal"}},
    };
    for (const Case& c : cases) {
        Forms f;
        f.prj.mode = c.mode;
        f.setVariant({{"WBMode", c.wbMode}});
        f.setProject({{"DENAKurz2", true}});
        const QString text = f.write(TDriver::R4108, {20});
        for (const char* p : c.present)
            EXPECT_TRUE(text.contains(QString::fromUtf8(p))) << c.mode << " " << p << "\n" << text.toStdString();
        for (const char* a : c.absent)
            EXPECT_FALSE(text.contains(QString::fromUtf8(a))) << c.mode << " " << a;
    }
}

TEST(ProofForms, ThermalBridgeSurcharges)
{
    struct Case {
        int mode;
        const char* wbMode;
        double kfw;
        const char* sentence;
        bool list;
    };
    const Case cases[] = {
        {1, "1", 0, "Es wurde ein pauschaler Wärmebrückenzuschlag von 0,10 W/(m²K) in der Berechnung berücksichtigt.", false},
        {4, "5", 0.07, "Es wurde ein eingetragener Wärmebrückenzuschlag von 0,100 W/(m²K) in der Berechnung berücksichtigt.", true},
        {6, "5", 0.07, "Es wurde ein eingetragener Wärmebrückenzuschlag von 0,070 W/(m²K) in der Berechnung berücksichtigt.", true},
        {1, "5", 0.03, "Es wurde ein eingetragener Wärmebrückenzuschlag von 0,050 W/(m²K) in der Berechnung berücksichtigt.", true},
        {3, "4", 0, "Zusätzlich zu den im folgenden aufgeführten Wärmebrücken wurde ein pauschaler Wärmebrückenzuschlag von 0,15 W/(m²K)", true},
    };
    for (const Case& c : cases) {
        Forms f;
        f.prj.mode = c.mode;
        f.setVariant({{"WBMode", c.wbMode}, {"WBKfW", c.kfw}});
        const QString text = f.write(TDriver::R4108, {34});
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.sentence))) << c.mode << " " << text.toStdString();
        // the fixture's master data hold one bridge ("Attika", zone none)
        EXPECT_EQ(Table(f.frm->TextMemo, "OWB_5_30") != nullptr, c.list) << c.mode;
        if (c.list) {
            EXPECT_EQ(Cell(Table(f.frm->TextMemo, "OWB_5_30"), 1, 3), "-");
        }
        EXPECT_FALSE(text.contains("keine detaillierten Wärmebrücken"));
    }
    // no bridges at all
    Forms f;
    f.prj.mode = 3;
    wb::shell::MemTable& wb = *f.prj.VariantTables(0)->WbrueckenTabelle;
    while (!wb.isEmpty()) {
        wb.first();
        wb.deleteRecord();
    }
    EXPECT_TRUE(f.write(TDriver::WG, {34}).contains("Es wurden keine detaillierten Wärmebrücken für die Berechnung eingetragen."));
}

TEST(ProofForms, SpecialProofsByModeAndKfWFlag)
{
    std::vector<std::pair<qint64, QString>> written;
    SetSpecialProofWriter([&](TfrmAusgabe&, int, qint64 id, const TSpecialProofArgs& a) { written.emplace_back(id, a.Name); });
    {
        Forms f;
        f.setProject({{"SonderBezeichnung", "Förderprogramm"}, {"SonderBezeichnung2", "Stadtwerke"}});
        f.prj.results.StromAnteilErneuerbar = 0.001F; // exactly 0.001: no lines
        const QString text = f.write(TDriver::R4108, {42}, 0);
        ASSERT_EQ(written.size(), 2u);
        EXPECT_EQ(written[0], std::make_pair(qint64(0), QString("Förderprogramm")));
        EXPECT_EQ(written[1], std::make_pair(qint64(9999), QString("Stadtwerke")));
        EXPECT_FALSE(text.contains("regenerativer Strom"));
        EXPECT_FALSE(text.contains("keine Sondernachweise"));
        EXPECT_TRUE(text.contains("Berechnungen gemäß EnEV 2014 mit den Normen DIN V 4108-6 und DIN V 4701-10"));
    }
    written.clear();
    {
        Forms f;
        f.prj.mode = 6;
        f.setProject({{"SonderBezeichnung", "Effizienzhaus"}});
        f.prj.results.StromAnteilErneuerbar = 0.25F;
        f.prj.results.StromGesamt = 3000;
        f.prj.results.PVGutschrift = 1200;
        const QString text = f.write(TDriver::R4108, {42});
        EXPECT_TRUE(written.empty());
        EXPECT_TRUE(text.contains("Das Referenzgebäude weicht von der Berechnung nach EnEV ab"));
        EXPECT_TRUE(text.contains("gesamter Strombedarf (Endenergie/Hilfsenergie) des Gebäudes:\t3000 kWh/a"));
        EXPECT_TRUE(text.contains("Deckungsanteil regenerativ erzeugter Strom am Bedarf:\t25,0 %"));
        EXPECT_TRUE(text.contains("Es werden keine Sondernachweise geführt."));
    }
    SetSpecialProofWriter({});
}

TEST(ProofForms, TransmissionListGrowsAndKeepsItsTotals)
{
    for (int count : {40, 35, 3}) {
        Forms f;
        for (int i = 0; i < count; ++i)
            f.prj.results.Bauteile.push_back({QString("Bauteil %1").arg(i), quint8(i % 10), 10.0F, 0.2F, 1.0F, 2.0F});
        f.prj.results.Bauteile.push_back({"ohne Verlust", 1, 5.0F, 0.2F, 0.0F, 0.0F});
        f.prj.results.A = float(count * 10 + 5);
        f.prj.results.Ht = float(count * 2) + 0.05F * float(count * 10 + 5);
        f.prj.results.DeltaUWB = 0.05F;
        f.setProject({{"Projektbezeichnung", "Haus am See"}, {"PLZ", ""}, {"Ort", "Seeburg"}});
        f.write(TDriver::R4108, {19});
        QTextTable* t = Table(f.frm->TextMemo, "WSNUT1_5");
        ASSERT_TRUE(t);
        const int k = std::max(0, count - 35);
        EXPECT_EQ(t->rows(), 48 + k);
        EXPECT_EQ(Cell(t, 0, 8 + count), QString(" Bauteil %1").arg(count - 1));
        EXPECT_EQ(Cell(t, 1, 9), "-"); // orientation 0
        EXPECT_EQ(Cell(t, 4, 9), "2,00");
        EXPECT_EQ(Cell(t, 3, 45 + k), FormatText("%.2n W/K", {double(count * 2)}, false));
        EXPECT_EQ(Cell(t, 4, 47 + k), FormatText("%.2n W/K", {0.05 * (count * 10 + 5)}, false));
        EXPECT_EQ(Cell(t, 0, 3), " Seeburg"); // no post code: only the blank before the place
    }
    // mode 5: no component, but the totals and the project's data
    Forms f;
    f.prj.mode = 5;
    f.setProject({{"Projektbezeichnung", "Haus"}});
    f.prj.results.Bauteile.push_back({"Wand", 1, 10.0F, 0.2F, 1.0F, 2.0F});
    f.write(TDriver::R4108, {19});
    QTextTable* t = Table(f.frm->TextMemo, "WSNUT1_5");
    ASSERT_TRUE(t);
    EXPECT_TRUE(Cell(t, 0, 9).isEmpty());
    EXPECT_FALSE(Cell(t, 1, 45).isEmpty());
    EXPECT_EQ(Cell(t, 0, 1), " Haus");
}
