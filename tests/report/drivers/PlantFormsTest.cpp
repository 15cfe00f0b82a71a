// The plant overview and plant calculation forms of the DIN V 18599 drivers over the kernel
// builder: the protocol lists with their references, the row kinds' lookups (distribution
// searches, keys by kind number, pumps by "UID"), titles, value lines and failures.
#include "report/drivers/DriverFrame.h"

#include "kernel18599/coupling/KernelVariants.h"
#include "kernel18599/support/KernelBuilder.h"
#include "report/engine/FakeProject.h"
#include "report/support/FormsProject.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/support/ReportReader.h"
#include "shell/base/Exceptions.h"
#include "shell/base/ResourcePaths.h"
#include "shell/data/CsvStream.h"
#include "shell/data/Schema.h"
#include "support/TempDir.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace wb::report;
using namespace wb::report::drivers;
using wb::kernel::testing::KernelBuilder;
using wbtest::report::BodyText;

namespace {

using PlantProject = wbtest::report::FormsProject<3>;

struct Plant {
    wbtest::TempDir dir;
    PlantProject prj;
    TAusgabeEnv env;
    std::unique_ptr<wb::shell::MemTable> anlagen2;
    std::unique_ptr<TfrmAusgabe> frm;

    Plant()
    {
        InstallReportDrivers();
        QDir(dir.path()).mkpath("Temp");
        env.TempDir = dir.path() + "/Temp/";
        env.ResourceDir = wb::resourceDir();
        prj.file = dir.path() + "/Haus.prj";
    }
    wb::shell::MemTable& rows() { return *prj.p.m.VariantTables(0)->EnergieTabelle; }
    void row(int id, int typ, int fn, int sub, int sbnr, const char* name, int uid = 0)
    {
        wbtest::addRow(rows(), {{"ID", id}, {"Typ", typ}, {"Funktion", fn}, {"SubTyp", sub}, {"SBNr", sbnr},
                                {"UID", uid}, {"Bezeichnung", name}});
    }
    void building(KernelBuilder& kb) { prj.part.kernel[0].Building = kb.take(); }
    // The form written into a fresh rich-text report; the body's paragraphs.
    QStringList write(TDriver d, int form)
    {
        frm = std::make_unique<TfrmAusgabe>(0, &prj, QString(), "B_", 0, 0, env);
        frm->OpenDocument(frm->OutputName());
        frm->SelectVariantTables(0);
        frm->FFirstBlock = true;
        RunDriverBlock(*frm, d, QString::number(form), 0, 0, 5);
        return BodyText(frm->TextMemo).split(QLatin1Char('\n'));
    }
};

} // namespace

TEST(PlantOverview, AreasListsAndReferences)
{
    Plant f;
    // no lists: the note and five titles, each with its empty-list line
    QStringList out = f.write(TDriver::WG, 11);
    EXPECT_EQ(out.filter("Standardwerte gemäß DIN V 18599:2011-12.").size(), 1);
    EXPECT_EQ(out.filter("Keine Eintragungen!").size(), 5);
    for (const char* title : {"Trinkwarmwasser-Bereitung", "Heizung", "Lüftung", "Kühlung", "Strom aus regenerativer Energie"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(title))) << title;

    // a definition of standard boilers ("EH1" in the report's key): parameter 1 is the standby loss
    const QByteArray csv = "\"Name\",\"W1text\",\"Label1\",\"Prec1\",\"W1Einh\",\r\n"
                           "\"HE1\",\"Bereitschaftsverlust\",\"q|DB\",1,\"%\",\r\n";
    f.anlagen2 = std::make_unique<wb::shell::MemTable>(wb::shell::SchemaCatalog::shipped().schema(QStringLiteral("Anlagen2Tabelle")));
    f.anlagen2->open();
    wb::shell::loadTableStream(*f.anlagen2, csv, wb::shell::CsvStreamFormat{});
    f.env.Anlagen2Tabelle = f.anlagen2.get();
    f.row(7, 3, 6, 1, 3, "Kessel");
    wbtest::editRow(f.rows(), 7, {{"W1", 1.5}});
    KernelBuilder kb;
    kb.object(QStringLiteral("HeatingUnit"), QStringLiteral("unitH_3"))
        .object(QStringLiteral("HeatGenerator1"), QStringLiteral("hgen1_7"), QStringLiteral("unitH_3"))
        .single(QStringLiteral("hgen1_7"), QStringLiteral("Value"), 1.5F, QStringLiteral("StandbyLoss70"))
        .single(QStringLiteral("hgen1_7"), QStringLiteral("Value"), 12.5F, QStringLiteral("HeatOutput"));
    f.building(kb);
    wb::kernel::TPlantProtocols& p = f.prj.part.kernel[0].Protokolle;
    p.ProtokollHeizung = {"#FHeizung", "@:H;E;001;7", "", "@:H;E;001;99", "nach dem Verweis"};
    p.ProtokollTW = {"Trinkwasser zentral"};
    out = f.write(TDriver::WG, 11);
    const int at = int(out.indexOf("Heizung", out.indexOf("Heizung") + 1)); // the bold line after the title
    ASSERT_GT(at, 0);
    // the parameter list in place of the reference (an entered W1: not marked standard); the
    // missing row 99 dropped, the empty line kept as a paragraph
    EXPECT_EQ(out.mid(at, 5), (QStringList{"Heizung", "Bereitschaftsverlust qB:\t1,5 %", "", "", "nach dem Verweis"}));
    EXPECT_TRUE(out.contains("Trinkwasser zentral"));
    EXPECT_EQ(out.filter("Keine Eintragungen!").size(), 3);
    // no backspace before any list
    EXPECT_FALSE(BodyText(f.frm->TextMemo).contains(QChar(8)));

    // the same form in the non-residential driver
    f.prj.kind = 2;
    EXPECT_EQ(f.write(TDriver::NWG, 11).mid(at, 5), out.mid(at, 5));

    // a reference whose number part is not decimal ends the block naming the line
    p.ProtokollHeizung = {"@:H;E;0x2;7"};
    try {
        f.write(TDriver::NWG, 11);
        ADD_FAILURE() << "no error";
    } catch (const wb::EInternException& e) {
        EXPECT_TRUE(e.message().contains("@:H;E;0x2;7")) << e.message().toStdString();
    }
}

namespace {

// A keyed value and a stated series of an object (the results a line reads).
void value(KernelBuilder& kb, const char* object, const char* key, float v)
{
    kb.single(QString::fromLatin1(object), QStringLiteral("Value"), v, QString::fromLatin1(key));
}
void yearly(KernelBuilder& kb, const char* object, const char* key, float annual)
{
    std::array<float, 12> m{};
    m.fill(annual / 12);
    kb.series(QString::fromLatin1(object), QStringLiteral("ComponentSeries"), m, QString::fromLatin1(key));
}

// Entered attributes (their standard switches off).
void given(KernelBuilder& kb, const char* object, std::initializer_list<std::pair<const char*, QVariant>> values)
{
    wb::kernel::KernelObject& o = kb.building().object(QString::fromLatin1(object));
    for (const auto& [attr, v] : values) {
        o.set(QString::fromLatin1(attr), v);
        const wb::kernel::AttrDef* a = o.kind().attribute(QString::fromLatin1(attr));
        if (a && !a->standardSwitch.isEmpty())
            o.set(a->standardSwitch, false);
    }
}

// The paragraphs of one row: from its title (bold line) to the next empty paragraph.
QStringList paragraphOf(const QStringList& out, const QString& title)
{
    const int at = int(out.indexOf(title));
    if (at < 0)
        return {};
    const int end = int(out.indexOf(QString(), at));
    return out.mid(at, (end < 0 ? int(out.size()) : end) - at);
}

} // namespace

TEST(PlantCalculation, RowKindsInSortOrderWithTheirLookups)
{
    Plant f;
    // without rows: only the heading
    QStringList out = f.write(TDriver::WG, 15);
    out.removeAll(QString());
    ASSERT_EQ(out.size(), 1) << out.join('|').toStdString();
    EXPECT_TRUE(out[0].startsWith("Berechnung der Anlage nach DIN V 18599")) << out[0].toStdString();

    KernelBuilder kb;
    kb.object("DHWCircuit", "circDHW_1").object("DHWDistribution", "distDHW_1", "circDHW_1")
        .object("DHWUnit", "unitDHW_1").object("DHWUnitDistribution", "udistDHW_1", "unitDHW_1")
        // the pipe hangs on the unit's distribution only: the later search attempt wins
        .object("DHWPipeV", "pipeDHWV_5", "udistDHW_1")
        .object("DHWGenerator6", "wgen6_6", "unitDHW_1").set("wgen6_6", "Carrier", "id_Electrical")
        .object("DHWGeneratorType6", "wgen6Type_6")
        .single(QString(), "PrimaryFactor", 1.8F, "id_Electrical")
        .object("HeatingCircuit", "circH_3").object("HeatEmission13", "emisH13_12", "circH_3")
        .object("HeatEmissionType13", "emisH13Type_12")
        .object("HeatEmission1", "emisH1_13", "circH_3").object("HeatEmissionType1", "emisH1Type_13")
        .object("AirHeatingCircuitRes", "circACH_8").object("AirHeatingDistribution", "distACH_9", "circACH_8");
    given(kb, "pipeDHWV_5", {{"Length", 12.5}, {"LineU", 0.2}});
    given(kb, "wgen6Type_6", {{"TestDeltaT", 5}, {"PrimaryPower", 2.5}, {"SecondaryPower", 0.1}, {"PrimaryPressureDrop", 20},
                              {"SecondaryPressureDrop", 20}, {"PrimaryFlow", 1.5}, {"SecondaryFlow", 1.5}});
    yearly(kb, "pipeDHWV_5", "HeatLoss", 120);
    yearly(kb, "wgen6_6", "SPFW", 3.25F);
    yearly(kb, "wgen6_6", "HeatCovered", 2345.6F);
    for (const char* emission : {"emisH13_12", "emisH1_13"})
        for (const char* key : {"Delivered", "TransferLoss", "TransferAuxiliary"})
            yearly(kb, emission, key, 100);
    for (const char* type : {"emisH13Type_12", "emisH1Type_13"})
        for (const char* key : {"RadiationFactor", "IntermittentFactor", "FanPower", "EtaCe"})
            value(kb, type, key, 0.5F);
    f.building(kb);
    // entered against the sort
    f.row(9, 2, 4, 1, 8, "Kanal");
    f.row(12, 3, 3, 13, 3, "Warmluft");
    f.row(13, 3, 3, 1, 3, "Heizkörper");
    f.row(6, 1, 6, 13, 1, "WP TW");
    f.row(5, 1, 4, 1, 1, "Verteilung");
    // kinds without a paragraph
    f.row(20, 1, 6, 0, 1, "nichts 1");
    f.row(21, 1, 2, 2, 1, "nichts 2");
    f.row(22, 3, 6, 30, 3, "nichts 3");
    f.row(23, 4, 1, 9, 1, "nichts 4");
    f.row(24, 5, 4, 1, 1, "nichts 5");
    out = f.write(TDriver::WG, 15);

    QStringList titles;
    for (const QString& l : out)
        if (l.contains(QLatin1String(": ")) && !l.contains(QLatin1Char('\t')))
            titles << l;
    EXPECT_EQ(titles, (QStringList{"Trinkwarmwasser Verteilerleitungen: Verteilung", "Elektrowärmepumpe TW: WP TW",
                                   "Lüftung Warmluftkanal: Kanal", "Heizung Übergabe freie Heizflächen: Heizkörper",
                                   "Heizung Übergabe Warmluftheizung: Warmluft"}));
    EXPECT_TRUE(out.filter("nichts").isEmpty());
    EXPECT_TRUE(paragraphOf(out, "Trinkwarmwasser Verteilerleitungen: Verteilung").contains("Länge der Leitung L:\t12,5 m"));
    const QStringList pump = paragraphOf(out, "Elektrowärmepumpe TW: WP TW");
    ASSERT_EQ(pump.size(), 11) << pump.join('|').toStdString();
    // the type's kW printed in W
    EXPECT_TRUE(pump[6].startsWith("Leistungsbedarf des Primärkreises (Wärmequelle) ")) << pump[6].toStdString();
    EXPECT_TRUE(pump[6].endsWith("\t2500 W")) << pump[6].toStdString();
    EXPECT_TRUE(pump[8].endsWith("\t3,25")) << pump[8].toStdString();
    EXPECT_TRUE(pump[9].endsWith("\t2346 kWh/a")) << pump[9].toStdString();
    EXPECT_TRUE(pump[10].endsWith("\t1,80")) << pump[10].toStdString();
    EXPECT_EQ(paragraphOf(out, "Lüftung Warmluftkanal: Kanal"),
              (QStringList{"Lüftung Warmluftkanal: Kanal", "(keine weitere Berechnungen)"}));
    // the fan line only for warm-air heating
    EXPECT_EQ(paragraphOf(out, "Heizung Übergabe Warmluftheizung: Warmluft").filter("je Ventilator").size(), 1);
    EXPECT_EQ(paragraphOf(out, "Heizung Übergabe freie Heizflächen: Heizkörper").filter("je Ventilator").size(), 0);
    EXPECT_TRUE(paragraphOf(out, "Heizung Übergabe freie Heizflächen: Heizkörper").filter("Strahlungseinfluss").size() == 1);

    // the non-residential driver writes the shared kinds as the residential one
    f.prj.kind = 2;
    const QStringList nwg = f.write(TDriver::NWG, 15);
    for (const char* title : {"Trinkwarmwasser Verteilerleitungen: Verteilung", "Elektrowärmepumpe TW: WP TW", "Lüftung Warmluftkanal: Kanal",
                              "Heizung Übergabe freie Heizflächen: Heizkörper"})
        EXPECT_EQ(paragraphOf(nwg, QString::fromUtf8(title)), paragraphOf(out, QString::fromUtf8(title))) << title;
    EXPECT_TRUE(nwg.filter("nichts").isEmpty());
}

TEST(PlantCalculation, NonResidentialKinds)
{
    struct Case {
        int typ, fn, sub, sbnr;
        const char* title;    // the row's title line
        const char* line;     // the start of a line of its paragraph
        const char* ending;   // that line's end
    };
    // each row on the objects the transfer makes for it
    const Case cases[] = {
        {2, 1, 1, 0, "Lüftung Warmluftkreis: K", "Verteilungsverluste Heizen Q", "\t1200 kWh/a"},
        {2, 1, 2, 0, "Lüftung Kaltluftkreis: K", "Nutzenergiebedarf Kühlung Q", "\t1200 kWh/a"},
        {2, 2, 1, 0, "Lüftung RLT-Erzeugungseinheit: K", "(keine weitere Berechnungen)", ""},
        {3, 1, 2, 0, "Heizung Heizkreis für RLT-Erzeugungseinheit: K", "Hilfsenergiebedarf Wh*", "\t1200 kWh/a"},
        {3, 3, 6, 4, "Heizung Übergabe dezentrale Warmluftheizung Halle: K", "Nutzenergieabgabe an die Zone Q", "\t1200 kWh/a"},
        {3, 3, 8, 4, "Heizung Übergabe an RLT-Heizregister: K", "Nutzenergieabgabe an die Zone Q", "\t1200 kWh/a"},
        {3, 6, 14, 4, "dezentrale Hallenheizung: K", "Nennleistung Hallenheizung Q", "\t35,0 kW"},
        {4, 1, 2, 0, "Kühlung Kältekreis für RLT-Systemeinheit: K", "Nutzenergiebedarf Q", "\t1200 kWh/a"},
        {4, 4, 6, 4, "Kühlung Rückkühlkreispumpe: K", "Hilfsenergie Pumpe W", "\t1200,0 kWh/a"},
        {4, 6, 2, 4, "Kühlung Kälteerzeuger Kompressionskältemaschine luftgekühlt: K", "Erzeugernutzkälteabgabe Kälte Q", "\t1200 kWh/a"},
    };
    for (const Case& c : cases) {
        Plant f;
        f.prj.kind = 2;
        KernelBuilder kb;
        std::array<float, 12> m{};
        m.fill(100);
        const auto obj = [&](const char* kind, const char* name, const char* owner = nullptr) {
            kb.object(QString::fromLatin1(kind), QString::fromLatin1(name), owner ? QString::fromLatin1(owner) : QString());
            const wb::kernel::KernelObject& o = kb.building().object(QString::fromLatin1(name));
            if (o.kind().result(QStringLiteral("UseEnergy")))
                for (const char* key : {"1/b", "1/d", "1/ce", "1/outg", "1/W"})
                    kb.series(QString::fromLatin1(name), QStringLiteral("UseEnergy"), m, QString::fromLatin1(key));
            if (o.kind().result(QStringLiteral("ComponentSeries")))
                for (const char* key : {"Delivered", "TransferLoss", "TransferAuxiliary", "HeatCovered", "HeatCoveredC", "AuxiliaryEnergy",
                                        "Humidification", "HumidificationAuxiliary"})
                    yearly(kb, name, key, 1200);
        };
        obj("AirHeatingCircuitNonRes", "circACH_7");
        obj("AirCoolingCircuit", "circACC_7");
        obj("AirHandlingUnitNonRes", "unitAC_7");
        obj("HeatingCircuitAirNonRes", "circHAC_7");
        obj("HeatingDistributionAir", "distHAC_7", "circHAC_7");
        obj("HeatingCircuit", "circH_4");
        obj("HeatEmission6", "emisH6_7", "circH_4");
        obj("HeatingCircuitAirNonRes", "circHAC_4");
        obj("HeatEmission8", "emisH8_7", "circHAC_4");
        obj("HeatingUnit", "unitH_4");
        obj("HeatGenerator14", "hgen14_7", "unitH_4");
        obj("HeatGeneratorType14", "hgen14Type_7");
        obj("CoolingCircuitAir", "circCAC_7");
        obj("CoolingUnit", "unitC_4");
        obj("CoolingPumpRecooling", "cpumpRKK_7", "unitC_4");
        obj("CoolingPumpTypeRecooling", "cpumptypeRKK_7");
        obj("Chiller2", "cgen2_7", "unitC_4");
        for (const char* key : {"DesignFlowTemperature", "DesignReturnTemperature"})
            value(kb, "circHAC_7", key, 50);
        for (const char* key : {"MaxPipeLength", "FlowRate", "CoolingPower", "DeltaTheta", "PressureHead", "HydraulicPower", "Fe"})
            value(kb, "cpumpRKK_7", key, 2);
        given(kb, "hgen14Type_7", {{"Output", 35.0}});
        value(kb, "hgen14Type_7", "PowerControlFactor", 1.0F);
        kb.set("hgen14_7", "Carrier", "id_Electrical").single(QString(), "PrimaryFactor", 1.8F, "id_Electrical");
        f.building(kb);
        f.row(7, c.typ, c.fn, c.sub, c.sbnr, "K");
        QStringList out;
        try {
            out = f.write(TDriver::NWG, 15);
        } catch (const wb::EWarmbauException& e) {
            ADD_FAILURE() << c.title << ": " << e.message().toStdString();
            continue;
        }
        const QStringList p = paragraphOf(out, QString::fromUtf8(c.title));
        ASSERT_FALSE(p.isEmpty()) << c.title << " | " << out.join('|').toStdString();
        const QStringList lines = p.filter(QString::fromUtf8(c.line));
        ASSERT_FALSE(lines.isEmpty()) << c.title << " | " << p.join('|').toStdString();
        EXPECT_TRUE(lines[0].endsWith(QString::fromUtf8(c.ending))) << c.title << " | " << lines[0].toStdString();
        // the residential driver has no paragraph of these kinds or writes its own
        if (c.typ == 3 && c.sub != 2) {
            f.prj.kind = 3;
            EXPECT_TRUE(f.write(TDriver::WG, 15).filter(QString::fromUtf8(c.title)).isEmpty()) << c.title;
        }
    }
}

TEST(PlantCalculation, NonResidentialPipeWithoutDistributionAndResidentialKinds)
{
    Plant f;
    f.prj.kind = 2;
    KernelBuilder kb;
    kb.object("CoolingUnit", "unitC_4").object("Chiller7", "cgen7_8", "unitC_4").object("ChillerType7", "cgen7Type_8");
    f.building(kb);
    f.row(5, 1, 4, 2, 3, "Strang"); // no circuit or unit 3
    f.row(8, 4, 6, 7, 4, "Wohnungskühlung");
    QStringList out = f.write(TDriver::NWG, 15);
    // the pipe's title and the paragraph end; the residential chiller not written
    EXPECT_EQ(paragraphOf(out, "Trinkwarmwasser Strangleitungen: Strang"), QStringList{"Trinkwarmwasser Strangleitungen: Strang"});
    EXPECT_TRUE(out.filter("Wohnungskühlung").isEmpty()) << out.join('|').toStdString();
    // the residential driver still refuses the pipe without a distribution
    f.prj.kind = 3;
    EXPECT_THROW(f.write(TDriver::WG, 15), wb::EKernelException);
}

TEST(PlantCalculation, KeysByKindNumberAndPumpsByTheirDistribution)
{
    struct Case {
        const char* what;
        int typ, fn, sub, sbnr, uid;
        const char* missing; // the object the block's error names
    };
    // each row's lookups against an empty building: the first key it asks for
    const Case cases[] = {
        {"heat pump kind 20 on the keys of kind 8", 3, 6, 20, 3, 0, "hgen8_7"},
        {"low-temperature boiler by its kind number", 3, 6, 2, 3, 0, "hgen2_7"},
        {"combination boiler", 3, 6, 17, 3, 0, "hgen17_7"},
        {"buffer store type without underscore", 3, 5, 1, 3, 0, "hstortype7"},
        {"cooling pump: its distribution by UID", 4, 4, 4, 20, 99, "cdist_99"},
        {"every hot-water boiler is wgen5", 1, 6, 11, 1, 0, "wgen5_7"},
        {"heating pipe: no distribution found", 3, 4, 1, 3, 0, "keine Verteilung 3"},
    };
    for (const Case& c : cases) {
        Plant f;
        KernelBuilder kb;
        kb.object("HeatingUnit", "unitH_3").object("CoolingCircuit", "circC_20").object("DHWUnit", "unitDHW_1")
            .object("HeatingStorage", "hstor_7", "unitH_3");
        f.building(kb);
        f.row(7, c.typ, c.fn, c.sub, c.sbnr, "Komponente", c.uid);
        try {
            f.write(TDriver::WG, 15);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const wb::EKernelException& e) {
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.missing))) << c.what << ": " << e.message().toStdString();
        }
        // the title comes after the lookups
        EXPECT_FALSE(BodyText(f.frm->TextMemo).contains("Komponente")) << c.what;
    }
}

TEST(PlantCalculation, HeatPumpTitleNamesItsSource)
{
    Plant f;
    KernelBuilder kb;
    kb.object("HeatingUnit", "unitH_3").object("HeatGenerator8", "hgen8_7", "unitH_3").object("HeatGeneratorType8", "hgen8Type_7")
        .set("hgen8_7", "Carrier", "id_Electrical").single(QString(), "PrimaryFactor", 1.8F, "id_Electrical");
    for (const char* key : {"SPFW", "SPFH", "HeatCoveredW", "ShareW", "HeatCoveredH", "ShareH"})
        yearly(kb, "hgen8_7", key, 1);
    f.building(kb);
    f.row(7, 3, 6, 20, 3, "WP");
    const QStringList out = f.write(TDriver::WG, 15);
    EXPECT_TRUE(out.contains("Elektrowärmepumpe Heizung (Abluft-Wasser mit WRG): WP")) << out.join('|').toStdString();
}
