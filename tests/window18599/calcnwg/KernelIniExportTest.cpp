// The kernel result INI export on a small two-zone fixture: the sections in their order, the
// last zone's values, the fixed values of the reference case, exact lighting names, number
// formats and an existing file whose other sections survive.
#include "window18599/calcnwg/KernelIniExport.h"

#include "kernel18599/coupling/KernelComponentResults.h"
#include "kernel18599/model/KernelObject.h"
#include "kernel18599/model/KernelSchema.h"
#include "shell/base/Exceptions.h"
#include "shell/data/MemTable.h"
#include "shell/data/Schema.h"
#include "shell/util/IniList.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace wb::window18599::nwg;
using wb::kernel::KernelBuilding;
using wb::kernel::KernelObject;

namespace {

struct Row {
    int id, zone;
    QString name;
};

std::unique_ptr<wb::shell::MemTable> table(const std::vector<Row>& rows)
{
    wb::shell::Schema s(QStringLiteral("T"));
    for (const char* f : {"ID", "Zone"}) {
        wb::shell::FieldDef d;
        d.name = QString::fromLatin1(f);
        d.type = wb::shell::FieldType::Int32;
        s.addField(d);
    }
    wb::shell::FieldDef name;
    name.name = QStringLiteral("Bezeichnung");
    name.type = wb::shell::FieldType::String;
    name.size = 80;
    s.addField(name);
    auto t = std::make_unique<wb::shell::MemTable>(s);
    t->setReadOnly(false);
    t->open();
    for (const Row& r : rows) {
        t->append();
        t->fieldByName(QStringLiteral("ID")).setValue(r.id);
        t->fieldByName(QStringLiteral("Zone")).setValue(r.zone);
        t->fieldByName(QStringLiteral("Bezeichnung")).setValue(r.name);
        t->post();
    }
    return t;
}

std::array<float, 12> all(float v)
{
    std::array<float, 12> m;
    m.fill(v);
    return m;
}

// Two zones (IDs 4 and 9): zone 4 with the lighting domain 4 ("Raum 1"), zone 9 with 1 to 3; zone 9
// holds the values checked.
struct Fixture {
    std::unique_ptr<KernelBuilding> b =
        std::make_unique<KernelBuilding>(wb::kernel::KernelContext{wb::kernel::KernelSchema::shipped(), {}});
    std::unique_ptr<wb::shell::MemTable> zones = table({{4, 0, QStringLiteral("Flur")}, {9, 0, QStringLiteral("Büro")}});
    std::unique_ptr<wb::shell::MemTable> lighting = table({{4, 4, QStringLiteral("Raum 1")},
                                                           {1, 9, QStringLiteral("Raum 1")},
                                                           {2, 9, QStringLiteral("Raum 2")},
                                                           {3, 9, QStringLiteral("Raum 1 ")}});
    wb::kernel::CurrentKernelObjects current;
    TKernelIniInput in;

    // A zone with its balance and lighting domains.
    void addZone(int id, float k, std::initializer_list<int> domains)
    {
        KernelObject& z = b->create(QStringLiteral("Zone"), QStringLiteral("z_%1").arg(id));
        z.setSingle(QStringLiteral("NetFloorArea"), 100.0F * k);
        z.setSingle(QStringLiteral("NetVolume"), 250.5F * k);
        z.setSingle(QStringLiteral("Volume"), 1234.5F * k);
        for (const char* r : {"HTD", "HTiu", "HTiz", "HTS"})
            z.setSingle(QString::fromLatin1(r), 12.25F * k);
        z.setSingle(QStringLiteral("HeatingLoad"), 3.5F * k);
        z.series(QStringLiteral("Days"), QStringLiteral("Usage")).setMonths(all(20));
        z.series(QStringLiteral("Days"), QStringLiteral("NonUsage")).setMonths(all(10));
        z.series(QStringLiteral("InsideTemperature"), QStringLiteral("Usage")).setMonths(all(20.5F * k));
        z.series(QStringLiteral("InsideTemperature"), QStringLiteral("NonUsage")).setMonths(all(17.25F));
        z.series(QStringLiteral("QTSink"), QStringLiteral("Usage")).setMonths(all(61.725F)); // × 20 = 1234.5
        z.series(QStringLiteral("QTSinkCooling"), QStringLiteral("Usage")).setMonths(all(99)); // never written
        z.series(QStringLiteral("StoredHeat"), QStringLiteral("NonUsage")).setMonths(all(2));
        z.series(QStringLiteral("Qhb"), QStringLiteral("Usage")).setMonths(all(5));
        for (int l : domains) {
            KernelObject& d = z.create(QStringLiteral("LightingDomain"), QStringLiteral("ld_%1").arg(l));
            d.setSingle(QStringLiteral("DaylightArea"), l == 1 ? 1234.5F : 10.0F * float(l));
            d.setSingle(QStringLiteral("CTLVers"), 0.5F);
            d.setSingle(QStringLiteral("HoursWithoutDaylight"), 365.0F * float(l));
            d.setSingle(QStringLiteral("HoursNight"), 730.0F);
            d.series(QStringLiteral("MonthValue")).setMonths(all(730));
        }
    }

    Fixture()
    {
        addZone(4, 7.0F, {4}); // the first zone's values differ
        addZone(9, 1.0F, {1, 2, 3});
        KernelObject& hc = b->create(QStringLiteral("HeatingCircuit"), QStringLiteral("circH_100"));
        hc.series(QStringLiteral("EmissionLosses")).setMonths(all(3));
        KernelObject& unit = b->create(QStringLiteral("DHWUnit"), QStringLiteral("unitDHW_220"));
        KernelObject& st = unit.create(QStringLiteral("DHWStorage"), QStringLiteral("wstor_160"));
        st.set(QStringLiteral("StandbyLossStandard"), false);
        st.set(QStringLiteral("StandbyLoss"), 1.25F);
        KernelObject& dhw = b->create(QStringLiteral("DHWCircuit"), QStringLiteral("circDHW_210"));
        dhw.series(QStringLiteral("UseEnergy"), QStringLiteral("1/b")).setMonths(all(40));
        current.set(hc);
        current.set(st);
        current.set(dhw);
        in.building = b.get();
        in.zones = zones.get();
        in.lighting = lighting.get();
        in.editor = QStringLiteral("Prüfer");
        in.date = QDate(2016, 3, 7);
        in.current = &current;
    }
};

QStringList sections(const wb::util::TIniList& ini)
{
    QStringList s;
    for (const QString& l : ini.Lines)
        if (l.startsWith(QLatin1Char('[')))
            s << l.mid(1, l.size() - 2);
    return s;
}

QStringList body(const wb::util::TIniList& ini, const char* section)
{
    QStringList out;
    ini.ReadSectionValues(QString::fromUtf8(section), &out);
    return out;
}

// The twelve month lines of a section with one value.
QStringList monthLines(const QString& prefix, const QString& value)
{
    QStringList out;
    for (const char* m : {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"})
        out << prefix + QLatin1Char(',') + QString::fromLatin1(m) + QStringLiteral(" =") + value;
    return out;
}

} // namespace

TEST(KernelIni, SectionsInOrderWithTheLastZonesValues)
{
    Fixture f;
    wb::util::TIniList ini;
    ini.Clear();
    WriteKernelIni(f.in, ini);
    const QStringList expected = {
        "Info", "Gebaeudezone", "Bilanzinnentemperatur_Heizen_RE_°C", "Bilanzinnentemperatur_Heizen_WE_°C",
        "Transferkoeffizienten_Transmission_WproK", "Transferkoeffizienten_Lueftung_Infiltration_RE_WproK",
        "Transferkoeffizienten_Lueftung_Infiltration_WE_WproK", "Transferkoeffizienten_Lueftung_Fensterlueftung_RE_WproK",
        "Transferkoeffizienten_Lueftung_Fensterlueftung_WE_WproK", "Transferkoeffizienten_Lueftung_mechanisch_RE_WproK",
        "Transferkoeffizienten_Lueftung_mechanisch_WE_WproK", "Transferkoeffizienten_Lueftung_zwischen_Zonen_WproK",
        "Transmissionswaermesenken_Gesamtwerte_Heizbilanz_RE_kWhproMonat", "Transmissionswaermesenken_Gesamtwerte_Heizbilanz_WE_kWhproMonat",
        "Transmissionswaermesenken_Gesamtwerte_Kuehlbilanz_RE_kWhproMonat", "Transmissionswaermesenken_Gesamtwerte_Kuehlbilanz_WE_kWhproMonat",
        "Transmissionswaermequellen_Gesamtwerte_Heizbilanz_RE_kWhproMonat", "Transmissionswaermequellen_Gesamtwerte_Heizbilanz_WE_kWhproMonat",
        "Transmissionswaermequellen_Gesamtwerte_Kuehlbilanz_RE_kWhproMonat", "Transmissionswaermequellen_Gesamtwerte_Kuehlbilanz_WE_kWhproMonat",
        "Lueftungswaermesenken_Gesamtwerte_Heizbilanz_RE_kWhproMonat", "Lueftungswaermesenken_Gesamtwerte_Heizbilanz_WE_kWhproMonat",
        "Lueftungswaermesenken_Gesamtwerte_Kuehlbilanz_RE_kWhproMonat", "Lueftungswaermesenken_Gesamtwerte_Kuehlbilanz_WE_kWhproMonat",
        "Lueftungswaermequellen_Gesamtwerte_Heizbilanz_RE_kWhproMonat", "Lueftungswaermequellen_Gesamtwerte_Heizbilanz_WE_kWhproMonat",
        "Lueftungswaermequellen_Gesamtwerte_Kuehlbilanz_RE_kWhproMonat", "Lueftungswaermequellen_Gesamtwerte_Kuehlbilanz_WE_kWhproMonat",
        "Waermequellen_solare_Einstrahlung_RE_kWhproMonat", "Waermequellen_solare_Einstrahlung_WE_kWhproMonat",
        "Waermequellen_solare Waermeeintraege_opake Bauteile_RE_kWhproMonat",
        "Waermequellen_solare Waermeeintraege_opake Bauteile_WE_kWhproMonat",
        "Waermesenken_solare Abstrahlung_opake Bauteile_RE_kWhproMonat", "Waermesenken_solare Abstrahlung_opake Bauteile_WE_kWhproMonat",
        "Waermequellen_Personen_RE_kWhproMonat", "Waermequellen_Personen_WE_kWhproMonat", "Waermesenken_Maschinen_RE_kWhproMonat",
        "Waermesenken_Maschinen_WE_kWhproMonat", "Waermequellen_Maschinen_RE_kWhproMonat", "Waermequellen_Maschinen_WE_kWhproMonat",
        "Waermesenken_Stofftransport_RE_kWhproMonat", "Waermesenken_Stofftransport_WE_kWhproMonat",
        "Waermequellen_Stofftransport_RE_kWhproMonat", "Waermequellen_Stofftransport_WE_kWhproMonat",
        "Waermequellen_Kunstlicht_RE_kWhproMonat", "Waermequellen_Kunstlicht_WE_kWhproMonat", "Speicherwaerme_Nichtnutzung_kWhproMonat",
        "Speicherwaerme_Nutzung_kWhproMonat", "Zeitkonstante_RE_h", "Zeitkonstante_WE_h", "Ausnutzungsgrad_Heizbilanz_RE",
        "Ausnutzungsgrad_Heizbilanz_WE", "Ausnutzungsgrad_Kuehlbilanz_RE", "Ausnutzungsgrad_Kuehlbilanz_WE", "ATL_Zonensumme_m2",
        "Teilbetriebsfaktor_Praesens", "Betriebszeit_kein_Tageslicht_h", "Betriebszeit_Nacht_h", "Tageslichtbereich_1",
        "Teilbetriebsfaktor_Tageslichtversorgung_Tageslichtbereich_1", "Betriebszeit_Tageslicht_Tageslichtbereich_h_1",
        "Heizwaermebedarf_RE_kWhproMonat", "Heizwaermebedarf_WE_kWhproMonat",
        "Kuehlbedarf_RE_kWhproMonat", "Kuehlbedarf_WE_kWhproMonat", "Gebaeudeheizleistung_kW_zone1",
        "Verluste_Uebergabe_Heizung_kWhproMonat_zone1", "Verluste_Verteilung_Heizung_kWhproMonat_zone1",
        "Hilfsenergie_Verteilung_Heizung_kWhproMonat_zone1", "Erzeugernutzwaermeabgabe_Heizung_kWhproMonat_zone1",
        "Waermeverlust_Erzeuger_Heizung_kWhproMonat_zone1", "Hilfsenergie_Erzeuger_Heizung_kWhproMonat_zone1",
        "Endenergie_Heizung_kWhproMonat_zone1", "Bereitschaftswaermeverlust_Speicher_Warmwasser_kWhproTag_zone1",
        "Nutzenergie_Warmwasser_kWhproMonat_zone1", "Verluste_Verteilung_Warmwasser_kWhproMonat_zone1",
        "Hilfsenergie_Verteilung_Warmwasser_kWhproMonat_zone1", "Verluste_Speicherung_Warmwasser_kWhproMonat_zone1",
        "Hilfsenergie_Speicherung_Warmwasser_kWhproMonat_zone1", "Verluste_Erzeuger_Warmwasser_kWhproMonat_zone1",
        "Hilfsenergie_Erzeuger_Warmwasser_kWhproMonat_zone1", "Endenergie_Warmwasser_kWhproMonat_zone1",
        // first written by the second zone (the first has only "Raum 1")
        "Tageslichtbereich_2", "Teilbetriebsfaktor_Tageslichtversorgung_Tageslichtbereich_2",
        "Betriebszeit_Tageslicht_Tageslichtbereich_h_2",
    };
    EXPECT_EQ(sections(ini).join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());

    EXPECT_EQ(body(ini, "Info"), (QStringList{"Software = ZAM", "Hersteller = VEK", "Bearbeiter = Prüfer", "Stand vom = 07032016"}));
    EXPECT_EQ(body(ini, "Gebaeudezone"), (QStringList{"Nummer = 2", "Zonenbezeichnung = Zone2", "Nutzungstyp = Einzelbuero",
                                                       "Nutzungstage_pa = 250", "ANGF_m2 = 100,00", "Vi_m3 = 250,50",
                                                       "Ve_m3 = 1234,50"}));
    EXPECT_EQ(body(ini, "Bilanzinnentemperatur_Heizen_RE_°C"), monthLines(QStringLiteral("Ti,h,RE"), QStringLiteral(" 20,500")));
    EXPECT_EQ(body(ini, "Transferkoeffizienten_Transmission_WproK"),
              (QStringList{"HT,D = 12,250", "HT,iu = 12,250", "HT,iz = 12,250", "HT,S = 12,250"}));
    EXPECT_EQ(body(ini, "Transferkoeffizienten_Lueftung_zwischen_Zonen_WproK"), QStringList{"HV,z = 0,000"});
    EXPECT_EQ(body(ini, "Transmissionswaermesenken_Gesamtwerte_Heizbilanz_RE_kWhproMonat"),
              monthLines(QStringLiteral("QT,sink,h,RE"), QStringLiteral(" 1234,500")));
    EXPECT_EQ(body(ini, "Speicherwaerme_Nichtnutzung_kWhproMonat"), monthLines(QStringLiteral("dQc,b,WE"), QStringLiteral(" 20,000")));
    EXPECT_EQ(body(ini, "Speicherwaerme_Nutzung_kWhproMonat"), monthLines(QStringLiteral("dQc,sink,nutz"), QStringLiteral(" 0,000")));
    // the always-zero cooling lines, whatever the kernel holds
    for (const char* prefix : {"Qc,b,RE", "Qc,b,WE", "QT,sink,c,RE", "QT,sink,c,WE", "QT,source,c,RE", "QT,source,c,WE", "QV,sink,c,RE",
                               "QV,sink,c,WE", "QV,source,c,RE", "QV,source,c,WE", "eta,c,RE", "eta,c,WE"}) {
        const QString key = QString::fromLatin1(prefix) + QStringLiteral(",Jul ");
        int found = 0;
        for (const QString& l : ini.Lines)
            if (l.startsWith(key + QLatin1Char('='))) {
                ++found;
                EXPECT_EQ(l, key + QStringLiteral("= 0,000"));
            }
        EXPECT_EQ(found, 1) << prefix;
    }
    EXPECT_EQ(body(ini, "ATL_Zonensumme_m2"), QStringList{"ATL = 86,20"});
    EXPECT_EQ(body(ini, "Teilbetriebsfaktor_Praesens"), QStringList{"F_Prae_j = 0,85"});
    // the hours of the lighting domain current before the zone's rows: the first zone's (ld_4)
    EXPECT_EQ(body(ini, "Betriebszeit_kein_Tageslicht_h").first(), QStringLiteral("t_eff_Tag_KTL,Jan = 124,000"));
    EXPECT_EQ(body(ini, "Tageslichtbereich_1"),
              (QStringList{"NameBereich_1 =Raum 1", "ATL_1 =1234,5000", "C_TL_Vers_1 =0,5000", "C_TL_Vers_SA_1 =0,70",
                           "C_TL_Vers_SNA_1 =0,6020", "C_TL_kon_1 =0,47"}));
    EXPECT_EQ(body(ini, "Tageslichtbereich_2")[4], QStringLiteral("C_TL_Vers_SNA_2 =0,8948"));
    // 1 − 0.5 × 0.47 × 0.85 (January), 730 h / 365 × 31
    EXPECT_EQ(body(ini, "Teilbetriebsfaktor_Tageslichtversorgung_Tageslichtbereich_1").first(), QStringLiteral("F_TL_1,Jan = 0,800"));
    EXPECT_EQ(body(ini, "Betriebszeit_Tageslicht_Tageslichtbereich_h_1").first(), QStringLiteral("t_eff_Tag_TL_1,Jan = 62,000"));
    EXPECT_EQ(body(ini, "Heizwaermebedarf_RE_kWhproMonat"), monthLines(QStringLiteral("Qh,b,RE"), QStringLiteral(" 100,000")));
    EXPECT_EQ(body(ini, "Gebaeudeheizleistung_kW_zone1"), QStringList{"Qh,max =3,500"});
    EXPECT_EQ(body(ini, "Verluste_Uebergabe_Heizung_kWhproMonat_zone1").first(), QStringLiteral("Qh,ce,Jan = 3,000"));
    EXPECT_EQ(body(ini, "Bereitschaftswaermeverlust_Speicher_Warmwasser_kWhproTag_zone1"), QStringList{"qb,s =1,250"});
    EXPECT_EQ(body(ini, "Nutzenergie_Warmwasser_kWhproMonat_zone1").last(), QStringLiteral("Qw,b,Dez = 40,000"));
    // the last zone and lighting domain stay current
    EXPECT_EQ(f.current.current(QStringLiteral("Zone"))->name(), QStringLiteral("z_9"));
    EXPECT_EQ(f.current.current(QStringLiteral("LightingDomain"))->name(), QStringLiteral("ld_3"));
}

TEST(KernelIni, FileKeepsOtherSectionsAndWhatWasWrittenBeforeAKernelError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("KernelExport.ini"));
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("[Eigenes]\r\nSchluessel=Wert\r\n\r\n[Info]\r\nSoftware = alt\r\nExtra=1\r\n");
    }
    Fixture f;
    // five zones, each with the three lighting domains
    for (int id = 11; id <= 13; ++id) {
        f.addZone(id, 2.0F, {});
        f.zones->append();
        f.zones->fieldByName(QStringLiteral("ID")).setValue(id);
        f.zones->post();
    }
    QElapsedTimer timer;
    timer.start();
    ExportKernelIni(f.in, file);
    std::printf("[bench] INI export of five zones (3 lighting rows): %.2f ms\n", double(timer.nsecsElapsed()) / 1e6);
    wb::util::TIniList back;
    ASSERT_TRUE(back.LoadFromFile(file));
    EXPECT_EQ(back.ReadString(QStringLiteral("Eigenes"), QStringLiteral("Schluessel"), {}), QStringLiteral("Wert"));
    EXPECT_EQ(body(back, "Info"), (QStringList{"Software = ZAM", "Extra=1", "Hersteller = VEK", "Bearbeiter = Prüfer",
                                               "Stand vom = 07032016"}));
    EXPECT_TRUE(QFile::exists(file + QStringLiteral(".bak")));

    // a lighting row the zone does not know ends the export with the kernel's error; the file
    // holds what was written up to there
    f.lighting->append();
    f.lighting->fieldByName(QStringLiteral("ID")).setValue(77);
    f.lighting->fieldByName(QStringLiteral("Zone")).setValue(4);
    f.lighting->post();
    QFile::remove(file);
    EXPECT_ANY_THROW(ExportKernelIni(f.in, file));
    ASSERT_TRUE(back.LoadFromFile(file));
    EXPECT_EQ(back.ReadString(QStringLiteral("Gebaeudezone"), QStringLiteral("Nummer "), {}), QStringLiteral(" 1"));
    EXPECT_EQ(back.ReadString(QStringLiteral("Eigenes"), QStringLiteral("Schluessel"), {}), QString()); // a new file
    EXPECT_FALSE(back.SectionExists(QStringLiteral("Heizwaermebedarf_RE_kWhproMonat")));
}
