/*
 * Checks the whole way of a DIBt control file: code numbers become texts, a TDibtControlData
 * becomes XML, the XML goes to disk and is read back for the schema check. The tests take their
 * data from residentialData() and officeData() and compare against literals that follow from those
 * values, so a change in the fixtures shows up here. Faulty files are made by editing the text of
 * a good one, so each differs from it in just one respect. The last test starts one step earlier
 * and fills the data from zone data, a kernel certificate and plant lists.
 */
#include "exchange/dibt/ControlFile.h"
#include "exchange/dibt/ControlSource.h"
#include "exchange/dibt/DibtTexts.h"
#include "exchange/dibt/DibtFixtures.h"
#include "kernel18599/coupling/KernelVariants.h"
#include "shell/base/Exceptions.h"
#include "support/TempDir.h"
#include "support/XmlBombs.h"

#include <QDomDocument>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <QSet>
#include <gtest/gtest.h>

using namespace wb::exchange;

namespace {

// Decoded as UTF-8, the encoding the writer declares, so umlauts survive the trip into the edited
// copies and back.
QString readText(const QString& file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// Parsed without namespace processing, so elements are later found by their tag name as written.
QDomDocument parse(const QByteArray& xml)
{
    QDomDocument doc;
    doc.setContent(xml);
    return doc;
}

// Returns the texts in document order, and an empty list when the tag does not occur. Comparing
// the result with a complete list therefore checks number, order and content of the elements at
// once; a comparison with first() checks the leading one only.
QStringList texts(const QDomDocument& doc, const QString& tag)
{
    QStringList out;
    const auto list = doc.elementsByTagName(tag);
    for (int i = 0; i < list.size(); ++i)
        out << list.at(i).toElement().text();
    return out;
}

} // namespace

// Besides ordinary codes the table holds codes outside each list, because these must give a
// default text rather than an empty one. Hot-water codes 0, 28 and -4 lie around the list's last
// code 27 and all give "Brennwertkessel (Öl/Gas)"; heat code 39, one past 38, does the same.
TEST(DibtTexts, CodeTables)
{
    // A function pointer in each row lets one loop serve all the text functions, which share the
    // signature QString(int). For the design temperature, 0 reads like class 1 ("35/28"), while 7
    // and -1 fall back to "55/45", the text of class 2.
    const struct {
        QString (*fn)(int);
        int code;
        const char* text;
    } cases[] = {
        {&DibtTrinkwarmwassererzeuger18599Text, 1, "Standard-Heizkessel als Umstell-/Wechselbrandkessel"},
        {&DibtTrinkwarmwassererzeuger18599Text, 17, "Dezentrale Kraft-Wärme-Kopplung (Mikro-KWK und KWK)"},
        {&DibtTrinkwarmwassererzeuger18599Text, 27, "Solaranlagen zur Trinkwassererwärmung"},
        {&DibtTrinkwarmwassererzeuger18599Text, 0, "Brennwertkessel (Öl/Gas)"},
        {&DibtTrinkwarmwassererzeuger18599Text, 28, "Brennwertkessel (Öl/Gas)"},
        {&DibtTrinkwarmwassererzeuger18599Text, -4, "Brennwertkessel (Öl/Gas)"},
        {&DibtWaermeerzeuger18599Text, 15, "Brennwertkessel (Öl, Gas), verbessert"},
        {&DibtWaermeerzeuger18599Text, 18, "Elektrisch angetriebene Luft/Wasser-Heizungswärmepumpe"},
        {&DibtWaermeerzeuger18599Text, 22, "Elektrisch angetriebene Luft/Luft-Heizungswärmepumpe"},
        {&DibtWaermeerzeuger18599Text, 24, "Gasmotorisch angetriebene Luft/Luft-Heizungswärmepumpe"},
        {&DibtWaermeerzeuger18599Text, 25, "Sorptions-Gaswärmepumpe"},
        {&DibtWaermeerzeuger18599Text, 38, "Solare Kombianlage (Heizung und Trinkwarmwasser)"},
        {&DibtWaermeerzeuger18599Text, 39, "Brennwertkessel (Öl/Gas)"},
        {&DibtWaermeerzeuger4701Text, 13, "Brennwertkessel"},
        {&DibtWaermeerzeuger4701Text, 31, "Solaranlage zur Heizungsunterstützung"},
        {&DibtTrinkwarmwassererzeuger4701Text, 5, "Solaranlage zur Trinkwassererwärmung"},
        {&DibtAuslegungstemperaturText, 0, "35/28"},
        {&DibtAuslegungstemperaturText, 1, "35/28"},
        {&DibtAuslegungstemperaturText, 2, "55/45"},
        {&DibtAuslegungstemperaturText, 3, "70/55"},
        {&DibtAuslegungstemperaturText, 4, "90/70"},
        {&DibtAuslegungstemperaturText, 5, "Warmluftheizung"},
        {&DibtAuslegungstemperaturText, 6, "nur Einzelraum-Heizgeräte"},
        {&DibtAuslegungstemperaturText, 7, "55/45"},
        {&DibtAuslegungstemperaturText, -1, "55/45"},
    };
    // The code is added to the failure message, since the two texts alone would not tell which row
    // failed.
    for (const auto& c : cases)
        EXPECT_EQ(c.fn(c.code), QString::fromUtf8(c.text)) << c.code;
    // heat codes 1..17 carry the hot-water list's texts
    for (int code = 1; code <= 17; ++code)
        EXPECT_EQ(DibtWaermeerzeuger18599Text(code), DibtTrinkwarmwassererzeuger18599Text(code));
}

// The same file is judged twice: by the writer's own check, switched on by the fifth argument, and
// by xmllint against the same schema file. This guards against the built-in check accepting
// something that an independent run of the schema refuses.
TEST(DibtControlFile, ResidentialAndOfficeValidateWithLibxml2AndXmllint)
{
    wbtest::TempDir tmp;
    // Empty when the tool is not installed; the loop then leaves out the xmllint half and still
    // tests the writer.
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    for (const auto& [name, data] : {std::pair{"wg", wbtest::residentialData()}, std::pair{"nwg", wbtest::officeData()}}) {
        const QString file = tmp.file(QString::fromLatin1(name) + QStringLiteral(".xml"));
        QStringList log;
        // The collected log is printed on failure, so the findings of the schema check appear in
        // the test output.
        EXPECT_TRUE(WriteDIBtControlFile(data, QStringLiteral("BY-2014-999999999"), true, file, true,
                                         [&](int, const QString& t) { log << t; }))
            << log.join(QLatin1Char('\n')).toStdString();
        // A successful write must not log anything, not even a note.
        EXPECT_TRUE(log.isEmpty());
        if (xmllint.isEmpty())
            continue;
        QProcess p;
        p.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"), DibtSchemaFile(), file});
        // False when xmllint could not be started or runs longer than 30 seconds. The test stops
        // there, as the exit code would mean nothing.
        ASSERT_TRUE(p.waitForFinished(30000));
        // xmllint returns 0 only when the file is well-formed and fits the schema; its error
        // output names the offending line.
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
}

// Each damaged file must be refused and must also leave at least one finding, because a refusal
// without a reason would give the user nothing to act on.
TEST(DibtControlFile, MissingOrWrongElementFailsWithEachFindingLogged)
{
    wbtest::TempDir tmp;
    const QString file = tmp.file(QStringLiteral("EAW.xml"));
    // Written with the check off: this file is only raw material for the damaged copies below.
    ASSERT_TRUE(WriteDIBtControlFile(wbtest::officeData(), QStringLiteral("BE-2026-000000042"), false, file, false));
    const QString good = readText(file);
    // QString::replace changes the string it is called on, so each row works on its own copy and
    // the good text stays whole for the next. Carrier 2 occurs only in the office's first heat
    // generator, so the first row removes a single element; the others carry 10. The half text
    // breaks off in the middle, leaving elements open.
    const struct {
        const char* what;
        QString text;
    } cases[] = {
        {"no Energietraeger", QString(good).replace(QRegularExpression(QStringLiteral("\\s*<Energietraeger>2</Energietraeger>")), QString())},
        {"bad number", QString(good).replace(QStringLiteral("BE-2026-000000042"), QStringLiteral("BE-2026-42"))},
        {"not XML", good.left(good.size() / 2)},
        {"attribute bomb", QString(good).replace(QStringLiteral("<Energietraeger>"),
                                                 QStringLiteral("<Energietraeger") + QString::fromLatin1(wbtest::attributeBomb()) + u'>')},
    };
    for (const auto& c : cases) {
        // All cases reuse one path, so each must replace the whole content of the one before.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.text.toUtf8());
        // Closing flushes the buffered bytes. The validator opens the file by its path and could
        // otherwise see an incomplete text.
        f.close();
        QStringList findings;
        EXPECT_FALSE(ValidateDibtControlFile(file, &findings)) << c.what;
        EXPECT_FALSE(findings.isEmpty()) << c.what;
        // The std::string makes this a comparison of characters; two const char* would be compared
        // by address.
        if (c.what == std::string("attribute bomb")) {
            // The message about the limit of 256 attributes must come first, so the reader is told
            // of the real cause before anything else.
            EXPECT_TRUE(findings.front().endsWith(" hat mehr als 256 Attribute.")) << findings.front().toStdString();
        }
    }
    // the writer's own check reports through the log and fails: a year past 2100 is refused
    auto data = wbtest::officeData();
    // The data is changed before writing, so this time the error comes from the values themselves
    // and not from an edited file.
    data.Kaelte[0].Baujahr = 0;
    data.Heizungen[0].Baujahr = 2101;
    QStringList log;
    // The level is put in front of the text, so the single startsWith below checks both: "3" for
    // the level, then the prefix with the line number.
    EXPECT_FALSE(WriteDIBtControlFile(data, QStringLiteral("BE-2026-000000042"), false, file, true,
                                      [&](int level, const QString& t) { log << QString::number(level) + t; }));
    // An ASSERT, because front() on an empty list is undefined.
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.front().startsWith(QStringLiteral("3Kontrolldatei: Zeile ")));
}

// A wrong entry is told in German: which entry, its value and what is allowed; none of the
// validator's own English words.
TEST(DibtControlFile, FindingsNameTheEntryItsValueAndTheAllowedValues)
{
    wbtest::TempDir tmp;
    const QString file = tmp.file(QStringLiteral("EAW.xml"));
    ASSERT_TRUE(WriteDIBtControlFile(wbtest::officeData(), QStringLiteral("BE-2026-000000042"), false, file, false));
    const QString good = readText(file);
    // Replaces every match in a fresh copy of the good text. With two heat generators in the
    // office, the pattern for Waermeerzeuger-Baujahr changes both years, which is enough here as
    // only the first finding is compared with the expected text.
    const auto replaced = [&](const char* pattern, const char* by) {
        return QString(good).replace(QRegularExpression(QString::fromUtf8(pattern)), QString::fromUtf8(by));
    };
    // One row for each kind of rule: lower bound, upper bound, list of choices, pattern and
    // missing element. The values lie just outside what is allowed, 0 for a range of 1 to 5 and
    // 2101 for 0 to 2100, so a bound that is off by one would be noticed.
    const struct {
        const char* what;
        QString text;
        QString finding;
    } cases[] = {
        {"below the range", replaced("<Ausstellungsanlass>\\d+</Ausstellungsanlass>", "<Ausstellungsanlass>0</Ausstellungsanlass>"),
         QStringLiteral("Der Eintrag \"Ausstellungsanlass\" hat den Wert \"0\"; erlaubt ist 1 bis 5.")},
        {"above the range", replaced("<Waermeerzeuger-Baujahr>\\d+</Waermeerzeuger-Baujahr>", "<Waermeerzeuger-Baujahr>2101</Waermeerzeuger-Baujahr>"),
         QStringLiteral("Der Eintrag \"Waermeerzeuger-Baujahr\" hat den Wert \"2101\"; erlaubt ist 0 bis 2100.")},
        {"not a choice", replaced("<Gebaeudeart>\\w+</Gebaeudeart>", "<Gebaeudeart>Halle</Gebaeudeart>"),
         QStringLiteral("Der Eintrag \"Gebaeudeart\" hat den Wert \"Halle\"; erlaubt ist einer der Werte \"Wohngebaeude\", \"Nichtwohngebaeude\".")},
        {"wrong form", replaced("BE-2026-000000042", "BE-2026-42"),
         QStringLiteral("Der Eintrag \"Registriernummer\" hat den Wert \"BE-2026-42\", der nicht die vorgeschriebene Form hat.")},
        {"missing", replaced("\\s*<Energietraeger>2</Energietraeger>", ""), QStringLiteral("wird der Eintrag \"Energietraeger\" erwartet.")},
    };
    for (const auto& c : cases) {
        // Puts the name of the case into every failure message of this round, also those from the
        // inner loops.
        SCOPED_TRACE(c.what);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.text.toUtf8());
        f.close();
        QStringList findings;
        EXPECT_FALSE(ValidateDibtControlFile(file, &findings));
        ASSERT_FALSE(findings.isEmpty());
        // contains() instead of equality, as the finding starts with a line number that moves
        // whenever the fixture or the layout of the file changes.
        EXPECT_TRUE(findings[0].contains(c.finding)) << findings[0].toStdString();
        for (const QString& line : findings) {
            // Applies to all findings, not just the first: follow-up findings must be in German
            // and carry their line as well.
            EXPECT_TRUE(line.startsWith(QStringLiteral("Zeile "))) << line.toStdString();
            // The search is case-sensitive, hence both spellings of "expected". "Element '" is
            // looked for with its quote because the bare word is German too and may stand in a
            // finding.
            for (const char* english : {"facet", "value", "Element '", "expected", "Expected"})
                EXPECT_FALSE(line.contains(QLatin1String(english))) << line.toStdString();
        }
        // A set drops equal entries, so the sizes match only if no finding is repeated.
        EXPECT_EQ(findings.size(), QSet<QString>(findings.begin(), findings.end()).size()) << "each once";
    }
}

// Follows single fixture values into the XML: which elements appear, how often, and how numbers
// are rounded and formatted. The data goes straight to DibtControlXml, without a file or the
// schema check.
TEST(DibtControlFile, ElementRulesOfThePlant)
{
    auto d = wbtest::officeData();
    // The second unit has a humidifier carrier set although it only humidifies with steam. The
    // carrier must then be left out, which the element count below proves.
    wb::project::TEAWRLT plain; // no recovery, steam humidifier only
    plain.Zuluft = 1;
    plain.Dampfbefeuchter = 1;
    plain.EnergietraegerBefeuchtung = 10;
    d.RLT.push_back(plain);
    const QDomDocument doc = parse(DibtControlXml(d, QStringLiteral("BE-2026-000000042"), false));
    // Heat codes 14 and 18 of the office, in the order of the list. With Norm18599 set, the texts
    // go into the 18599 element and the 4701 element is absent altogether.
    EXPECT_EQ(texts(doc, QStringLiteral("Waermeerzeuger-Bauweise-18599")),
              (QStringList{QStringLiteral("Brennwertkessel (Öl/Gas)"),
                           QStringLiteral("Elektrisch angetriebene Luft/Wasser-Heizungswärmepumpe")}));
    EXPECT_TRUE(texts(doc, QStringLiteral("Waermeerzeuger-Bauweise-4701")).isEmpty());
    // Powers are written as whole numbers, rounded to the nearest: 120.6 becomes 121, 40.4 becomes
    // 40, and the cooling power 85.7 becomes 86.
    EXPECT_EQ(texts(doc, QStringLiteral("Nennleistung")), (QStringList{QStringLiteral("121"), QStringLiteral("40")}));
    EXPECT_EQ(texts(doc, QStringLiteral("Nennkaelteleistung")), QStringList{QStringLiteral("86")});
    // Factors keep two decimals, so 1.1 is written as 1.10.
    EXPECT_EQ(texts(doc, QStringLiteral("Primaerenergiefaktor")).first(), QStringLiteral("1.10"));
    EXPECT_EQ(texts(doc, QStringLiteral("Anzahl-baugleiche")).first(), QStringLiteral("2"));
    // The element states the opposite of the field: HeizungAusserhalb = true gives "false" here,
    // and the residential data, which leaves the field alone, gives "true" further down.
    EXPECT_EQ(texts(doc, QStringLiteral("Heizsystem-innerhalb-Huelle")), QStringList{QStringLiteral("false")});
    // One element for the building, however many heat generators there are; class 3 reads "70/55".
    EXPECT_EQ(texts(doc, QStringLiteral("Auslegungstemperatur")), QStringList{QStringLiteral("70/55")});
    EXPECT_EQ(texts(doc, QStringLiteral("kollektorenart")), QStringList{QStringLiteral("Flachkollektor")});
    EXPECT_EQ(texts(doc, QStringLiteral("Trinkwarmwassererzeuger-Bauweise-18599")),
              QStringList{QStringLiteral("Elektro-Durchlauferhitzer")});
    // recovery only above 0, the humidifier's carrier only with a water humidifier
    EXPECT_EQ(texts(doc, QStringLiteral("WRG-Rueckwaermzahl")), QStringList{QStringLiteral("75")});
    // Both units hold carrier 10, so one entry instead of two shows that the steam unit's value
    // was dropped. The heat recovery above works alike: 75 from the first unit, nothing from the
    // second.
    EXPECT_EQ(texts(doc, QStringLiteral("Energietraeger-Befeuchtung")), QStringList{QStringLiteral("10")});
    EXPECT_EQ(doc.elementsByTagName(QStringLiteral("RLT-System")).size(), 2);
    // Flags are written for each unit, also when unset: the first has Abluft = 1, the second
    // leaves it out and gets "false".
    EXPECT_EQ(texts(doc, QStringLiteral("Funktion-Abluft")), (QStringList{QStringLiteral("true"), QStringLiteral("false")}));
    // Areas have one decimal, also when they are whole numbers.
    EXPECT_EQ(texts(doc, QStringLiteral("Nettogrundflaeche")), (QStringList{QStringLiteral("820.0"), QStringLiteral("120.0")}));

    // residential: DIN V 4701-10 texts, no cooling, air handling or zones
    const QDomDocument wg = parse(DibtControlXml(wbtest::residentialData(), QStringLiteral("BY-2014-999999999"), true));
    EXPECT_EQ(texts(wg, QStringLiteral("Waermeerzeuger-Bauweise-4701")), QStringList{QStringLiteral("Brennwertkessel")});
    EXPECT_EQ(texts(wg, QStringLiteral("Heizsystem-innerhalb-Huelle")), QStringList{QStringLiteral("true")});
    // Mirrors the third argument, passed as true here.
    EXPECT_EQ(texts(wg, QStringLiteral("Platzhalter")), QStringList{QStringLiteral("true")});
    EXPECT_EQ(wg.elementsByTagName(QStringLiteral("Zonen")).size(), 0);
    EXPECT_EQ(wg.elementsByTagName(QStringLiteral("Kaelteanlage")).size(), 0);
}

// Checks that a write which cannot succeed returns false, says so once and leaves the existing
// file as it was, byte order and text included.
TEST(DibtControlFile, WritingIsAtomicAndAFailedWriteKeepsTheOldFile)
{
    wbtest::TempDir tmp;
    const QString file = tmp.file(QStringLiteral("EAW.xml"));
    ASSERT_TRUE(WriteDIBtControlFile(wbtest::residentialData(), QStringLiteral("BY-2014-999999999"), true, file, false));
    const QString before = readText(file);
    QStringList log;
    // The folder nicht/da does not exist and the writer does not create it, so this write fails
    // without depending on access rights.
    EXPECT_FALSE(WriteDIBtControlFile(wbtest::residentialData(), QStringLiteral("BY-2014-999999999"), true,
                                      tmp.file(QStringLiteral("nicht/da/EAW.xml")), false,
                                      [&](int, const QString& t) { log << t; }));
    // Exactly one message: the failure is neither silent nor told twice.
    EXPECT_EQ(log.size(), 1);
    EXPECT_EQ(readText(file), before);
    EXPECT_TRUE(before.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
}

// Covers the step before the writer: zones are looked up by number in the zone data, then plant
// data is taken from a kernel certificate and the plant lists, and the result is turned into XML.
TEST(DibtControlSource, ZonesThroughTheZoneDataAndTheKernelRecord)
{
    wb::kernel::TZDaten z;
    // Number 7 is added before 3, so numbers, positions and sort order all differ. A lookup that
    // mixed up number and index would return the wrong zone.
    ASSERT_TRUE(z.Add(7, QStringLiteral("Besprechung")));
    ASSERT_TRUE(z.Add(3, QStringLiteral("Büro")));
    // Index 1 is zone 3, the second one added.
    z.Zonen[1].NGF = 820;
    z.Zonen[1].DeckungH = 100;
    TDibtControlData d;
    // The result follows the order of this list, not that of the zone data. An empty name takes
    // the one from the zone data ("Büro"), a given one wins ("Raum 7" over "Besprechung").
    FillDibtZones(d, z, {{3, QString()}, {7, QStringLiteral("Raum 7")}});
    ASSERT_EQ(d.Zonen.size(), 2U);
    EXPECT_EQ(d.Zonen[0].Name, QStringLiteral("Büro"));
    EXPECT_EQ(d.Zonen[0].Nettogrundflaeche, 820);
    EXPECT_EQ(d.Zonen[1].Name, QStringLiteral("Raum 7"));
    try {
        FillDibtZones(d, z, {{5, QString()}});
        // Reached only if nothing was thrown; without it a call that quietly accepts zone 5 would
        // pass.
        FAIL() << "zone 5 has no entry";
    } catch (const wb::EGUIException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("GetZDatenIndex: Zone nicht vorhanden."));
    }

    wb::kernel::TKernelCertificate c;
    c.HKTempKlasse = 5;
    c.HeizungAusserhalb = true;
    // One string with comma and blank, which must arrive as two trimmed entries.
    c.RegenerativArten = QStringLiteral("Solar, Umweltwärme");
    wb::project::TPlantLists lists;
    // None of the arguments is 2019, yet the record below holds that year: it is converted on the
    // way from the list to the control data.
    lists.AddEAWHeizungsanlage(18, 10, 12.0, 1799, 1, 10, 1.8, 0.3, 1.0);
    FillDibtKernelPlant(d, c, lists);
    EXPECT_TRUE(d.Norm18599);
    EXPECT_EQ(d.RegenerativArten, (QStringList{QStringLiteral("Solar"), QStringLiteral("Umweltwärme")}));
    ASSERT_EQ(d.Heizungen.size(), 1U);
    EXPECT_EQ(d.Heizungen[0].Baujahr, 2019);
    const QDomDocument doc = parse(DibtControlXml(d, QStringLiteral("BE-2026-000000042"), false));
    // Class 5 from the certificate comes out as its text, which ties the kernel record to the
    // table tested at the top.
    EXPECT_EQ(texts(doc, QStringLiteral("Auslegungstemperatur")), QStringList{QStringLiteral("Warmluftheizung")});
}
