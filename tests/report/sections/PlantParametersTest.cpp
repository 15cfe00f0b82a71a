// The parameter lists of the plant chapters: DIN V 4701-10 over the shipped definitions and the
// residential plant calculation, DIN V 18599 over a two-row definition file and kernel results.
#include "report/sections/PlantParameters.h"
#include "shell/base/Exceptions.h"
#include "shell/base/ResourcePaths.h"
#include "shell/data/CsvStream.h"
#include "shell/data/MemTable.h"
#include "shell/data/Schema.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace wb::report;
using wb::calc4108::plant::PlantResult;
using wb::calc4108::plant::TechRow;
using wb::shell::MemTable;

namespace {

// Builds an in-memory table from the shipped schema called `table`, opens it and fills it from CSV
// bytes. Shipped files and the hand-written CSV below take the same route, so both are read under
// the program's own column definitions.
std::unique_ptr<MemTable> definitions(const char* table, const QByteArray& csv)
{
    auto t = std::make_unique<MemTable>(wb::shell::SchemaCatalog::shipped().schema(QString::fromLatin1(table)));
    t->open();
    wb::shell::loadTableStream(*t, csv, wb::shell::CsvStreamFormat{});
    return t;
}

QByteArray shippedFile(const char* name)
{
    QFile f(wb::resourceFile(QString::fromLatin1(name)));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The first index is the number later passed to AreaStrands, the second the group that
// FindAnlageGroupOfRow returns. TW Nord and TW Süd deliberately share ID 7, so a lookup of 7 has
// to settle a duplicate.
PlantResult twoStrands()
{
    PlantResult p;
    p.TW[1][1].ID = 7;
    p.TW[1][1].StrangName = QStringLiteral("TW Nord");
    p.TW[1][1].AN = 80;
    p.TW[1][2].ID = 7; // the same number again: the later strand wins
    p.TW[1][2].StrangName = QStringLiteral("TW Süd");
    p.TW[1][2].AN = 150.4;
    p.H[2][1].ID = 9;
    return p;
}

// SBNr 7 ties the row to the strands of twoStrands(), and only W[0] holds an entered value, so
// 12.5 is the one figure expected without the default mark.
TechRow distribution()
{
    TechRow r;
    r.ID = 31;
    r.Typ = 1;
    r.Funktion = 4;
    r.SubTyp = 6;
    r.SBNr = 7;
    r.Bezeichnung = QStringLiteral("Verteilung Bestand");
    r.Baujahr = 1978;
    r.W[0] = 12.5;
    return r;
}

} // namespace

TEST(PlantParameters, CodesAndStrands)
{
    EXPECT_EQ(AreaCodeIndex("TW"), 1);
    EXPECT_EQ(AreaCodeIndex("L"), 2);
    EXPECT_EQ(AreaCodeIndex("H"), 3);
    // Codes are case-sensitive, and an unknown code gives 0, which is therefore not a valid index.
    EXPECT_EQ(AreaCodeIndex("tw"), 0);
    EXPECT_EQ(FunctionCodeIndex("U"), 3);
    EXPECT_EQ(FunctionCodeIndex("E"), 6);
    EXPECT_EQ(FunctionCodeIndex("K"), 0);
    const PlantResult p = twoStrands();
    const TAreaStrands s = AreaStrands(p, 1, QStringLiteral("TW"));
    // Both groups 1 and 2 carry ID 7; the answer 2 pins down that the later one wins.
    EXPECT_EQ(FindAnlageGroupOfRow(7, s), 2);
    // 0 means "not found" as a result and must not match a strand as an input either.
    EXPECT_EQ(FindAnlageGroupOfRow(0, s), 0);
    EXPECT_EQ(FindAnlageGroupOfRow(8, s), 0);
    EXPECT_EQ(FindAnlageGroupOfRow(9, AreaStrands(p, 2, QStringLiteral("H"))), 1);
    // ID 9 exists under H, but an unknown area code yields no strands to search.
    EXPECT_EQ(FindAnlageGroupOfRow(9, AreaStrands(p, 2, QStringLiteral("X"))), 0);
    EXPECT_EQ(PlantLocationText(2), QStringLiteral("außerhalb der thermischen Hülle - Keller"));
    EXPECT_EQ(PlantCarrierText(20), QStringLiteral("KWK (regen.)"));
}

TEST(PlantParameters, ResidentialListOverTheShippedDefinitions)
{
    auto anlagen = definitions("AnlagenTabelle", shippedFile("Anlagen.adb"));
    const auto& kat = wb::calc4108::plant::TAnlagenKatalog::shipped();
    const PlantResult p = twoStrands();
    const TechRow row = distribution();
    const std::vector<TechRow> rows{row};
    const QStringList lines = PlantParameterLines4701(*anlagen, row, rows, p, kat, QStringLiteral("Stammdaten"), 1,
                                                      QStringLiteral("TW"), QStringLiteral("V"), QStringLiteral("6"));
    // ASSERT rather than EXPECT, because the next checks index lines[0] and lines[1].
    ASSERT_GE(lines.size(), 2);
    // "Bestand" of VTW6: the year first; the entered length without mark, defaults with "|U*"
    EXPECT_EQ(lines[0], QStringLiteral("Baujahr: \t1978\r"));
    // 12.5 is printed with a decimal comma, and "|DV" stays in the text as markup.
    EXPECT_EQ(lines[1], QStringLiteral("Länge der Verteilleitungen L|DV Länge der Verteilleitungen L|DV:\t12,5 m\r"));
    for (int i = 2; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].endsWith(QStringLiteral("|U*\r"))) << lines[i].toStdString();

    // Each case changes one thing against the successful call above: the type or the strand
    // number. "06" must fail although "6" exists, so types are compared as text and not as
    // numbers.
    const struct {
        const char* what;
        int sbnr, area;
        const char* type;
        const char* message;
    } refusals[] = {
        {"no definition", 7, 1, "99", "Interner Fehler: Eintrag in ANLAGEN.CSV nicht gefunden!"},
        {"leading zero names another row", 7, 1, "06", "Interner Fehler: Eintrag in ANLAGEN.CSV nicht gefunden!"},
        {"no strand", 8, 1, "6", "Anlagenkomponente \"Verteilung Bestand\": Die Strangnummer 8 gehört zu keinem Strang des Bereichs."},
        {"strand number 0", 0, 1, "6", "Anlagenkomponente \"Verteilung Bestand\": Die Strangnummer 0 gehört zu keinem Strang des Bereichs."},
    };
    for (const auto& c : refusals) {
        // Works on a copy, so a changed strand number does not leak into the next case.
        TechRow r = row;
        r.SBNr = c.sbnr;
        try {
            PlantParameterLines4701(*anlagen, r, {r}, p, kat, QStringLiteral("Stammdaten"), c.area, QStringLiteral("TW"),
                                    QStringLiteral("V"), QString::fromLatin1(c.type));
            // Reached only when nothing was thrown; without it a missing refusal would pass
            // unnoticed.
            ADD_FAILURE() << c.what;
        } catch (const wb::EGUIException& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.what;
        }
    }
}

TEST(PlantParameters, KernelListWritesOnlyDefinedNonZeroValues)
{
    // two rows: a distribution with three parameters (one without wording), a generator with Prec 0
    const QByteArray csv =
        "\"Name\",\"W1text\",\"Label1\",\"Prec1\",\"W1Einh\",\"W2text\",\"Label2\",\"Prec2\",\"W2Einh\",\"W3text\",\"Label3\","
        "\"Prec3\",\"W3Einh\",\"W12Text\",\"Label12\",\"Prec12\",\"W12Einh\",\r\n"
        "\"TWV1\",\"Leitungslänge\",\"L\",1,\"m\",\"\",\"x\",1,\"\",\"Wärmeverlust\",\"Q|Dd\",0,\"kWh/a\",\"Hilfsenergie\","
        "\"W|Dd\",3,\"kWh/a\",\r\n"
        "\"HE3\",\"Nennleistung\",\"Q|Dn\",0,\"kW\",,,,,,,,,,,,,\r\n";
    auto anlagen2 = definitions("Anlagen2Tabelle", csv);
    wb::kernel::KernelComponentResults r;
    // Entry 0 belongs to W1 and entry 11 to W12. The 5 is dropped because W2 has no wording, and
    // W3 is dropped because its value is zero.
    r.values = {1234.44f, 5, 0.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0.25f};
    // Only W1 counts as entered, so the W12 line must end with "|U*".
    std::array<bool, 12> entered{};
    entered[0] = true;
    // The key puts the area before the function, the reverse of the argument order. Air is the
    // exception in spelling: "L" becomes "RLT", giving RLTE2.
    EXPECT_EQ(Anlagen2Key("V", "TW", "1"), QStringLiteral("TWV1"));
    EXPECT_EQ(Anlagen2Key("E", "L", "2"), QStringLiteral("RLTE2"));
    const QStringList lines = PlantParameterLines18599(*anlagen2, r, entered, "V", "TW", "1");
    // Prec sets the decimals: 1234.44 with 1 gives 1234,4, and 0.25 with 3 gives 0,250, without a
    // thousands separator.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Leitungslänge L:\t1234,4 m\r"),
                                  QStringLiteral("Hilfsenergie W|Dd:\t0,250 kWh/a|U*\r")}));
    // 1234.5 is exact in a float, so Prec 0 tests a true tie: 1235 shows it rounds up, not to the
    // even 1234.
    r.values[0] = 1234.5f;
    EXPECT_EQ(PlantParameterLines18599(*anlagen2, r, entered, "E", "H", "3"), QStringList{QStringLiteral("Nennleistung Q|Dn:\t1235 kW\r")});
    // A missing definition gives an empty list here, whereas PlantParameterLines4701 throws.
    EXPECT_TRUE(PlantParameterLines18599(*anlagen2, r, entered, "E", "H", "4").isEmpty());
}

TEST(PlantParameters, EveryPrintedKindOfTheShippedKernelDefinitionsIsFound)
{
    // every transfer component of the lists' functions (U, V, S, E) of hot water, air and heating
    auto anlagen2 = definitions("Anlagen2Tabelle", shippedFile("Anlagen2.adb"));
    int checked = 0;
    for (anlagen2->first(); !anlagen2->eof(); anlagen2->next()) {
        const QString name = anlagen2->fieldByName(QStringLiteral("Name")).asString();
        const int typ = anlagen2->fieldByName(QStringLiteral("Typ")).asInteger();
        const int fn = anlagen2->fieldByName(QStringLiteral("Funktion")).asInteger();
        const int sub = anlagen2->fieldByName(QStringLiteral("SubTyp")).asInteger();
        // Reverse of AreaCodeIndex and FunctionCodeIndex: the position is the code number, and the
        // empty strings fill positions that the filter below skips.
        static const char* areas[] = {"", "TW", "L", "H"};
        static const char* functions[] = {"", "", "", "U", "V", "S", "E"};
        // Also keeps typ and fn inside the bounds of the two arrays, so it must come before the
        // lookup.
        if (typ < 1 || typ > 3 || fn < 3 || fn > 6)
            continue;
        // Rebuilds the name from the numeric columns; Typ 2, Funktion 6, SubTyp 2 must give RLTE2.
        EXPECT_EQ(Anlagen2Key(QString::fromLatin1(functions[fn]), QString::fromLatin1(areas[typ]), QString::number(sub)), name);
        ++checked;
    }
    // Without this lower bound, an empty table or a filter that skips every row would let the test
    // pass with nothing compared.
    EXPECT_GT(checked, 50);
}
