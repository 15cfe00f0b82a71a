// The building-services checks before and the zone coverage checks after a non-residential run,
// and the take-back of the kernel's results into the variant's records, on small fixtures.
#include "window18599/calcnwg/NwgChecks.h"
#include "window18599/calcnwg/NwgRules.h"
#include "window18599/calcnwg/NwgTakeBack.h"

#include "kernel18599/model/KernelObject.h"
#include "kernel18599/model/KernelSchema.h"
#include "shell/base/Exceptions.h"
#include "shell/data/MemTable.h"
#include "shell/data/Schema.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <cmath>
#include <cstdio>
#include <memory>
#include <tuple>

using namespace wb::window18599::nwg;
using wb::kernel::KernelBuilding;
using wb::kernel::KernelObject;

namespace {

// The warning sink the tests hand to the code under test. It keeps text and level in the order
// they arrive, so a test can compare a whole sequence and not just look for a single message.
struct Log {
    std::vector<std::pair<QString, int>> lines;
    TWarn sink()
    {
        // The lambda holds the address of this Log, so the Log must outlive the sink and must not
        // be moved or copied while the sink is in use. The tests keep both in the same scope.
        return [this](const QString& t, int l) { lines.emplace_back(t, l); };
    }
    // Drops the level so that the texts compare directly with a QStringList. A test that cares
    // about the level reads lines itself.
    QStringList texts() const
    {
        QStringList s;
        for (const auto& [t, l] : lines)
            s << t;
        return s;
    }
};

// ID, Typ, Funktion, SubTyp, SBNr, UID, EEH1ID, EEH2ID, UDeckung, name
TServiceRow row(int id, int typ, int funktion, int subTyp, int sbnr, int uid, int eeh1, int eeh2, int deckung, const char* name)
{
    // EEH3ID has no parameter here and keeps whatever a new TServiceRow starts with. A case that
    // needs it must set it on the returned row.
    TServiceRow r;
    r.ID = id;
    r.Typ = typ;
    r.Funktion = funktion;
    r.SubTyp = subTyp;
    r.SBNr = sbnr;
    r.UID = uid;
    r.EEH1ID = eeh1;
    r.EEH2ID = eeh2;
    r.UDeckung = deckung;
    // The names contain umlauts, as in "HK-Übergabe", and reappear inside the expected messages,
    // so they must be decoded as UTF-8 just like the expected error texts.
    r.Bezeichnung = QString::fromUtf8(name);
    return r;
}

// The error text of a check, empty when it passes.
template <typename F>
QString errorOf(F&& check)
{
    // Catches EGUIException alone. Another exception type escapes and fails the test, so it cannot
    // pass for a check message. An exception with an empty message would look the same as a pass.
    try {
        check();
    } catch (const wb::EGUIException& e) {
        return e.message();
    }
    return {};
}

std::unique_ptr<KernelBuilding> emptyBuilding()
{
    // Nothing is evaluated on this building: a test sees just the results it sets itself. That is
    // what lets the take-back tests model results which were not computed.
    return std::make_unique<KernelBuilding>(wb::kernel::KernelContext{wb::kernel::KernelSchema::shipped(), {}});
}

} // namespace

// Table-driven: a case gives the rows in table order, the exact error text ("" when the check
// passes) and the exact list of warnings. Order matters, because the check stops at the first
// failing row.
TEST(NwgChecks, ServiceRowsBeforeTheRun)
{
    // a heating circuit (1) with its transfer, used by the cases that need a transfer to exist
    const TServiceRow circuit = row(1, 3, 1, 1, 0, 0, 0, 0, 0, "HK");
    // Its SBNr of 1 points to the ID of the circuit above. Together they form a complete circuit,
    // so in the hot-water case the one row left to fail is circuit 40, which no row names in SBNr.
    const TServiceRow radiator = row(2, 3, 3, 1, 1, 0, 0, 0, 100, "HK-Übergabe");
    struct Case {
        const char* what;
        std::vector<TServiceRow> rows;
        const char* error;
        QStringList warnings;
    };
    // Coverage is summed over transfers whose UID names the unit: 60 + 40 gives the 100% of the
    // second case. Whether there is demand depends on circuits naming the unit in EEH1ID or
    // EEH2ID, here 10. In the cooling case the transfer covers 100 but has UID 0, so the unit
    // still reports 0%. A generator belongs to a unit through SBNr: the boiler with SBNr 77 and
    // UID 20 does not count for unit 20.
    const Case cases[] = {
        {"air handling unit without heating circuits and transfers", {row(10, 2, 2, 1, 0, 0, 0, 0, 0, "RLT")}, "", {}},
        {"heating transfers of 100 without a heating circuit",
         {circuit, row(3, 3, 3, 8, 1, 10, 0, 0, 60, "a"), row(4, 3, 3, 8, 1, 10, 0, 0, 40, "b"), row(10, 2, 2, 1, 0, 0, 0, 0, 0, "RLT")},
         "",
         {QStringLiteral("RLT-Erzeugungseinheit \"RLT\": Es besteht kein Bedarf an Heizwärme, es wurden aber H-Übergaben "
                         "eingegeben. (Deckung derzeit 100%)")}},
        {"air heating circuit drawing on the unit, 60 % covered",
         {row(5, 2, 1, 1, 0, 0, 0, 10, 0, "RLT-HK"), row(6, 3, 3, 8, 5, 10, 0, 0, 60, "c"), row(10, 2, 2, 1, 0, 0, 0, 0, 0, "RLT")},
         "RLT-Erzeugungseinheit \"RLT\": Der Heizwärmebedarf aus Heizkreisen wird nicht zu 100% gedeckt! (Deckung derzeit 60%)",
         {}},
        {"cooling circuit without cooling transfers",
         {row(5, 2, 1, 2, 0, 0, 10, 0, 0, "RLT-KK"), row(6, 4, 3, 2, 5, 0, 0, 0, 100, "d"), row(10, 2, 2, 1, 0, 0, 0, 0, 0, "RLT")},
         "RLT-Erzeugungseinheit \"RLT\": Der Kältebedarf aus Kältekreisen wird nicht zu 100% gedeckt! (Deckung derzeit 0%)", {}},
        {"combined solar system alone", {row(20, 3, 2, 1, 0, 0, 0, 0, 0, "Heizung"), row(21, 3, 6, 5, 20, 0, 0, 0, 0, "Solar")},
         "Erzeugungseinheit \"Heizung\": Es wurde in der Erzeugungseinheit kein Erzeuger eingegeben! (Die Kombi-Solaranlage ist "
         "für die Erzeugung nicht ausreichend.)",
         {}},
        {"the last solar system met names the note",
         {row(30, 1, 2, 1, 0, 0, 0, 0, 0, "TW"), row(31, 1, 6, 4, 30, 0, 0, 0, 0, "TW-Solar"), row(32, 3, 6, 5, 99, 30, 0, 0, 0, "Kombi")},
         "Erzeugungseinheit \"TW\": Es wurde in der Erzeugungseinheit kein Erzeuger eingegeben! (Die Kombi-Solaranlage ist für "
         "die Erzeugung nicht ausreichend.)",
         {}},
        {"two heat pumps through SBNr, a boiler beside them",
         {row(20, 3, 2, 1, 0, 0, 0, 0, 0, "Heizung"), row(21, 3, 6, 3, 20, 0, 0, 0, 0, "Kessel"), row(22, 3, 6, 8, 20, 0, 0, 0, 0, "WP1"),
          row(23, 3, 6, 21, 20, 0, 0, 0, 0, "WP2")},
         "Erzeugungseinheit \"Heizung\": Es wurden in der Erzeugungseinheit zwei Wärmepumpen eingegeben, dies ist nicht zulässig!",
         {}},
        {"a second heat pump through UID only counts",
         {row(20, 3, 2, 1, 0, 0, 0, 0, 0, "Heizung"), row(22, 3, 6, 8, 20, 0, 0, 0, 0, "WP1"), row(23, 3, 6, 9, 77, 20, 0, 0, 0, "WP2")},
         "", {}},
        {"a boiler through UID is no generator of the unit", {row(20, 3, 2, 1, 0, 0, 0, 0, 0, "Heizung"), row(21, 3, 6, 3, 77, 20, 0, 0, 0, "Kessel")},
         "Erzeugungseinheit \"Heizung\": Es wurde in der Erzeugungseinheit kein Erzeuger eingegeben!", {}},
        {"hot-water circuit without a transfer", {row(40, 1, 1, 1, 0, 0, 0, 0, 0, "TW-Kreis"), circuit, radiator},
         "Kreis \"TW-Kreis\": Es wurde im Kreis keine Übergabe eingegeben!", {}},
        {"the first failing row decides",
         {row(20, 3, 2, 1, 0, 0, 0, 0, 0, "Heizung"), row(40, 1, 1, 1, 0, 0, 0, 0, 0, "TW-Kreis")},
         "Erzeugungseinheit \"Heizung\": Es wurde in der Erzeugungseinheit kein Erzeuger eingegeben!", {}},
    };
    for (const Case& c : cases) {
        // A fresh Log for each case, so that a warning from an earlier case cannot slip into the
        // comparison.
        Log log;
        // EXPECT and not ASSERT, so one wrong case does not hide the cases after it. The streamed
        // name tells which one failed.
        EXPECT_EQ(errorOf([&] { checkServiceRows(c.rows, log.sink()); }), QString::fromUtf8(c.error)) << c.what;
        EXPECT_EQ(log.texts(), c.warnings) << c.what;
        // Runs zero times for a case without warnings. The text comparison above is what proves
        // the number of warnings; this adds that they carry level 2.
        for (const auto& [t, l] : log.lines)
            EXPECT_EQ(l, 2) << c.what;
    }
}

// Covers the way from a table to rows, including null fields and the cursor position, and then
// uses the same 500 rows to time the check.
TEST(NwgChecks, ServiceRowsOfATableAndFiveHundredRowsQuickly)
{
    wb::shell::Schema s(QStringLiteral("CalcEnergie"));
    // The first six names must stay in this order, because the fill loop below writes ID, Typ,
    // Funktion, SubTyp, SBNr and UID by field index.
    for (const char* f : {"ID", "Typ", "Funktion", "SubTyp", "SBNr", "UID", "EEH1ID", "EEH2ID", "EEH3ID", "UDeckung"}) {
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
    wb::shell::MemTable t(s);
    t.setReadOnly(false);
    t.open();
    // 100 groups of circuit, transfer, unit, boiler and heat pump
    for (int g = 0; g < 100; ++g) {
        // Steps of ten keep the IDs of the groups apart. Group 0 uses 1 to 5 and group 99 uses 991
        // to 995, which is why the last row is expected to be named R995.
        const int base = 10 * g;
        // Each group is valid, so the check has to run through all 500 rows without stopping at an
        // error. The transfer names its circuit in SBNr, the boiler names the unit in SBNr, and
        // the single heat pump names it in UID. In group 0 the heat pump's UID is therefore 3, the
        // value checked on rows[4].
        const int rows[][6] = {{base + 1, 3, 1, 1, 0, 0}, {base + 2, 3, 3, 1, base + 1, 0}, {base + 3, 3, 2, 1, 0, 0},
                               {base + 4, 3, 6, 3, base + 3, 0}, {base + 5, 3, 6, 8, 0, base + 3}};
        for (const auto& r : rows) {
            t.append();
            // Fills the first six columns. The EEH fields and UDeckung stay null on purpose, so
            // that the reading of null as 0 is exercised.
            for (int i = 0; i < 6; ++i)
                t.field(i).setValue(r[i]);
            t.fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("R%1").arg(r[0]));
            t.post();
        }
    }
    // Puts the cursor on the second record, ID 2. On the first record, a reader that simply
    // rewinds the table would look as if it had restored the position.
    t.first();
    t.next();
    const std::vector<TServiceRow> rows = serviceRowsOf(t);
    // ASSERT, because rows[499] is read below and would be out of bounds in a shorter vector.
    ASSERT_EQ(rows.size(), 500U);
    EXPECT_EQ(t.fieldByName(QStringLiteral("ID")).asInteger(), 2); // the cursor is back
    EXPECT_EQ(rows[4].UID, 3);
    EXPECT_EQ(rows[4].EEH3ID, 0); // null reads 0
    EXPECT_EQ(rows[499].Bezeichnung, QStringLiteral("R995"));

    Log log;
    QElapsedTimer timer;
    constexpr int kRuns = 50;
    // Started after the table has been built and read, so the measurement covers checkServiceRows
    // and not the MemTable.
    timer.start();
    for (int i = 0; i < kRuns; ++i)
        checkServiceRows(rows, log.sink());
    // Nanoseconds to milliseconds, averaged over the runs: 100 ms in total would give 2 ms per
    // run. The limit of 5 ms thus allows 250 ms for the 50 runs.
    const double ms = double(timer.nsecsElapsed()) / 1e6 / kRuns;
    // The log is shared by all 50 runs, so this also shows that repeating the check on the same
    // rows brings up no warning.
    EXPECT_TRUE(log.lines.empty());
    std::printf("[bench] services pre-check, 500 rows: %.3f ms\n", ms);
    EXPECT_LT(ms, 5.0); // 1 ms asked; headroom for a loaded machine
}

// Runs the check on a single zone per case, with demand and coverage set by hand, and afterwards
// on two zones to pin the order and the shortening of names.
TEST(NwgChecks, ZoneCoverageAfterTheRun)
{
    using Z = wb::kernel::TZDatenEintrag;
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        // They change just the fields a case is about; the rest of the zone stays as Add left it.
        void (*set)(Z&);
        bool simplified;
        int nutzungSimple;
        const char* error; // after "Zone \"Büro\""
        // Several warnings are separated by '|' and must be listed in the order in which the check
        // reports them.
        const char* warning;
    };
    // The entries start with the closing quote of the zone name, since the loop puts the text up
    // to "Büro" in front. In the air cooling case the static cooling warning comes first although
    // the lambda sets the air value first. In the hot-water case the uncovered warm air demand
    // goes unreported, because the hot-water error ends the check. With the simplified flag, usage
    // 1 drops the hot-water demand, so the same 50% becomes a warning; under usage 2 it remains an
    // error.
    const Case cases[] = {
        {"all covered", [](Z& z) { z.BedarfH = true, z.DeckungH = 100; }, false, 0, "", ""},
        {"static heating 80 %", [](Z& z) { z.BedarfH = true, z.DeckungH = 80; }, false, 0,
         "\": Die statische Beheizung wird nicht zu 100% gedeckt! (Deckung derzeit 80%)", ""},
        {"air cooling entered without demand", [](Z& z) { z.DeckungKaltluft = 40, z.DeckungK = 5; }, false, 0, "",
         "\": Die Zone hat keinen Bedarf für statische Kühlung, es wurde aber eine Übergabe eingegeben. (Deckung derzeit 5%)|"
         "\": Die Zone hat keinen Bedarf für Kühlung über RLT, es wurde aber eine Übergabe eingegeben. (Deckung derzeit 40%)"},
        {"hot water first", [](Z& z) { z.BedarfTW = true, z.DeckungTW = 50, z.BedarfWarmluft = true; }, false, 0,
         "\": Der TW-Bedarf wird nicht zu 100% gedeckt! (Deckung derzeit 50%)", ""},
        {"simplified usage 1: no hot-water demand", [](Z& z) { z.BedarfTW = true, z.DeckungTW = 50; }, true, 1, "",
         "\": Die Zone hat keinen Bedarf für TW, es wurde aber eine Übergabe eingegeben. (Deckung derzeit 50%)"},
        {"simplified usage 2 keeps it", [](Z& z) { z.BedarfTW = true, z.DeckungTW = 50; }, true, 2,
         "\": Der TW-Bedarf wird nicht zu 100% gedeckt! (Deckung derzeit 50%)", ""},
        {"lighting area within 0.001", [](Z& z) { z.Beleuchtungsflaeche = 100.0005F; }, false, 0, "", ""},
        {"lighting area above the zone", [](Z& z) { z.Beleuchtungsflaeche = 100.01F; }, false, 0,
         "\": Die Fläche der Beleuchtungsbereiche ist größer als die Nettogrundfläche.", ""},
    };
    for (const Case& c : cases) {
        wb::kernel::TZDaten zd;
        zd.Add(1, QStringLiteral("Büro"));
        // The floor area the lighting cases are measured against: 100.0005 stays within the
        // tolerance of 0.001, while 100.01 exceeds it.
        zd.Zonen[0].NGF = 100;
        c.set(zd.Zonen[0]);
        Log log;
        const QString error = errorOf([&] { checkZoneCoverage(zd, c.simplified, c.nutzungSimple, log.sink()); });
        // Looks at the first character: an empty entry expects an empty string, that is no
        // exception, and not the bare zone prefix.
        EXPECT_EQ(error, *c.error ? QStringLiteral("Zone \"Büro") + QString::fromUtf8(c.error) : QString()) << c.what;
        QStringList expected;
        // SkipEmptyParts matters for cases without a warning. Splitting an empty text would
        // otherwise give one empty part and with it a bogus expected line.
        for (const QString& w : QString::fromUtf8(c.warning).split(QLatin1Char('|'), Qt::SkipEmptyParts))
            expected << QStringLiteral("Zone \"Büro") + w;
        EXPECT_EQ(log.texts(), expected) << c.what;
    }
    // zones in order; names cut at 86
    wb::kernel::TZDaten zd;
    zd.Add(1, QStringLiteral("A"));
    // Longer than the cut of 86 characters, and different from zone "A", so the message shows both
    // which zone was reported and how much of its name survives.
    zd.Add(2, QString(100, QLatin1Char('x')));
    zd.Zonen[1].BedarfK = true;
    zd.Zonen[2].BedarfK = true; // beyond the count: not checked
    // Zone "A" has no demand and passes, so the error must come from the second zone. Its coverage
    // was never set and reads 0%. The sink is empty because this part looks at the exception
    // alone.
    EXPECT_EQ(errorOf([&] { checkZoneCoverage(zd, false, 0, {}); }),
              QStringLiteral("Zone \"") + QString(86, QLatin1Char('x')) +
                  QStringLiteral("\": Die statische Kühlung wird nicht zu 100% gedeckt! (Deckung derzeit 0%)"));
}

// Follows the values from the kernel building into the record three times: KfW at level 1 for a
// new building, an existing building without KfW, and a building whose results are incomplete.
TEST(NwgTakeBack, EnEVResultsWithThePermittedValues)
{
    const std::unique_ptr<KernelBuilding> bp = emptyBuilding();
    KernelBuilding& b = *bp;
    b.setSingle(QStringLiteral("AreaResult"), 1000.0F, QStringLiteral("NGF"));
    b.setSingle(QStringLiteral("AreaResult"), 1200.0F, QStringLiteral("Ve"));
    b.setSingle(QStringLiteral("AreaResult"), 800.0F, QStringLiteral("A"));
    b.setSingle(QStringLiteral("EnvelopeArea"), 800.0F);
    // Mean values per envelope area. The record holds them multiplied by the 800 m²: 0.4 becomes
    // 320 for HTIst and 0.5 becomes 400 for HTZul.
    b.setSingle(QStringLiteral("MeanValueActual"), 0.4F, QStringLiteral("HT"));
    b.setSingle(QStringLiteral("MeanValuePermitted"), 0.5F, QStringLiteral("HT"));
    b.setSingle(QStringLiteral("QpActual"), 120000.0F);
    b.setSingle(QStringLiteral("QpPermitted"), 150000.0F);
    // This is 150000 / 1.4. For the existing building below, the expected 150 / 1.4 = 107.14 per
    // m² therefore agrees with this value divided by the NGF of 1000.
    b.setSingle(QStringLiteral("QpPermittedNew"), 107142.86F);
    b.summary(QStringLiteral("FinalEnergy")).Total().setAnnual(90000.0F);
    const std::unique_ptr<KernelBuilding> refp = emptyBuilding();
    KernelBuilding& ref = *refp;
    ref.summary(QStringLiteral("PrimaryEnergy")).Total().setAnnual(110000.0F);

    Log log;
    TVarErgebnis e;
    // The permitted 150000 over 1000 m² gives 150. KfW at level 1 takes 0.75 of it, 112.5 per m²
    // or 112500 in total, and 112500 / 1200 is 93.75. The value for existing buildings is 150 ×
    // 1.4 = 210.
    ASSERT_TRUE(ReadEnEVResults(b, &ref, true, 1, e, log.sink())); // KfW, level 1, new building
    // Relative tolerance of 1e-5: for 112500 that is a deviation of about 1.1, for 93.75 about
    // 0.001. The expected value comes first and sets the scale.
    const auto rel = [](double expected, double actual) { return std::abs(actual - expected) <= std::abs(expected) * 1e-5; };
    EXPECT_TRUE(rel(112.5, e.QpZulProM2)) << e.QpZulProM2;
    EXPECT_TRUE(rel(93.75, e.QpZulProGeo2)) << e.QpZulProGeo2;
    EXPECT_TRUE(rel(210, e.QpZulBestand)) << e.QpZulBestand;
    EXPECT_TRUE(rel(150, e.QpZulNeubau)) << e.QpZulNeubau;
    EXPECT_TRUE(rel(112500, e.QpZul)) << e.QpZul;
    EXPECT_FLOAT_EQ(e.HTIst, 320.0F);
    EXPECT_FLOAT_EQ(e.HTZul, 400.0F);
    EXPECT_FLOAT_EQ(e.GeometryValue3, 800.0F);
    EXPECT_FLOAT_EQ(e.Qp, 120000.0F);
    EXPECT_FLOAT_EQ(e.Qf, 90000.0F);
    EXPECT_FLOAT_EQ(e.QpRef, 110000.0F);
    EXPECT_TRUE(log.lines.empty());

    // existing building without KfW at level 0
    b.set(QStringLiteral("ExistingBuilding"), true);
    // Writes into the same record again, so the values checked next must replace those of the KfW
    // run. It also shows that the reference building may be null.
    ASSERT_TRUE(ReadEnEVResults(b, nullptr, false, 0, e, log.sink()));
    EXPECT_FLOAT_EQ(e.QpZulBestand, 150.0F);
    EXPECT_TRUE(rel(150 / 1.4, e.QpZulNeubau)) << e.QpZulNeubau;

    // a failure keeps what was read so far, is logged, and the run goes on
    const std::unique_ptr<KernelBuilding> halfp = emptyBuilding();
    KernelBuilding& half = *halfp;
    // Sets just the two areas. NGF and Ve are read before the first missing result, which is why
    // they are found in the record while Qp stays 0.
    half.setSingle(QStringLiteral("AreaResult"), 500.0F, QStringLiteral("NGF"));
    half.setSingle(QStringLiteral("AreaResult"), 600.0F, QStringLiteral("Ve"));
    TVarErgebnis f;
    EXPECT_FALSE(ReadEnEVResults(half, nullptr, false, 0, f, log.sink()));
    EXPECT_FLOAT_EQ(f.NGF, 500.0F);
    EXPECT_FLOAT_EQ(f.GeometryValue2, 600.0F);
    EXPECT_FLOAT_EQ(f.Qp, 0.0F);
    // The log has been in use since the first call, so a single entry also proves that the two
    // successful reads logged nothing.
    EXPECT_EQ(log.texts(), QStringList{QStringLiteral("Interner Fehler: ReadEnEVResults")});
}

// Builds two zones, one without lighting, and a wall with two windows. It reads them back into the
// zone data and the factor list and then writes the factors into a table.
TEST(NwgTakeBack, ZonesLightingCategoriesAndWindowFactors)
{
    const std::unique_ptr<KernelBuilding> bp = emptyBuilding();
    KernelBuilding& b = *bp;
    // Has no lighting domain, so its entry must show the categories 8 and 4 and no lighting
    // control.
    KernelObject& dark = b.create(QStringLiteral("Zone"), QStringLiteral("z_1"));
    KernelObject& lit = b.create(QStringLiteral("Zone"), QStringLiteral("z_2"));
    (void)dark;
    // two domains: halogen (lamp code 1, 2 × 10 m²) and a larger one by energy with lamp code 8
    KernelObject& halogen = lit.create(QStringLiteral("LightingDomain"), QStringLiteral("ld_1"));
    halogen.setInt(QStringLiteral("SystemKind"), 1);
    halogen.setInt(QStringLiteral("LampCode"), 1);
    halogen.setInt(QStringLiteral("DistributionCode"), 0);
    halogen.setInt(QStringLiteral("Count"), 2);
    halogen.setSingle(QStringLiteral("Area"), 10.0F);
    // Lower than the 900 of ld_2, so this domain adds its 2 × 10 = 20 m² to the halogen area but
    // does not decide the zone's categories.
    halogen.series(QStringLiteral("Energy")).setAnnual(500.0F);
    KernelObject& main = lit.create(QStringLiteral("LightingDomain"), QStringLiteral("ld_2"));
    main.setInt(QStringLiteral("SystemKind"), 1);
    main.setInt(QStringLiteral("LampCode"), 8);
    main.setInt(QStringLiteral("DistributionCode"), 3);
    // The qualifier "2" has to arrive in LichtSteuerung2, with LichtSteuerung1 left at 0.
    main.setFlag(QStringLiteral("ControlSwitch"), true, QStringLiteral("2"));
    main.series(QStringLiteral("Energy")).setAnnual(900.0F);
    // equal energy does not replace the main domain; an uncomputed kind does not count as halogen
    KernelObject& same = lit.create(QStringLiteral("LightingDomain"), QStringLiteral("ld_3"));
    // No lamp code is set here. If this area were counted as halogen, the expected total of 20
    // would grow.
    same.set(QStringLiteral("Area"), 50.0F);
    same.series(QStringLiteral("Energy")).setAnnual(900.0F);
    KernelObject& wall = lit.create(QStringLiteral("Component"), QStringLiteral("b_5"));
    KernelObject& w1 = wall.create(QStringLiteral("Window"), QStringLiteral("f_7"));
    // Above the upper limit, so the take-back must reduce it to 0.9. The 0.6 of the next window is
    // within the range and passes unchanged.
    w1.setSingle(QStringLiteral("ReductionFactorWinter"), 1.2F);
    KernelObject& w2 = wall.create(QStringLiteral("Window"), QStringLiteral("f_8"));
    w2.setSingle(QStringLiteral("ReductionFactorWinter"), 0.6F);
    // A negative factor is replaced by 0.9. That differs from the first window, where the summer
    // factor was never set and the optional stays empty.
    w2.setSingle(QStringLiteral("ReductionFactorSummer"), -0.1F);

    wb::kernel::TZDaten zd;
    zd.Add(1, QStringLiteral("Lager"));
    zd.Add(2, QStringLiteral("Büro"));
    std::vector<TWindowFactors> windows;
    // The IDs 1 and 2 lead to the kernel objects z_1 and z_2 and stand in the same order as the
    // entries added to zd. The halogen area comes back both as the return value and in
    // zd.HalogenFlaeche.
    EXPECT_FLOAT_EQ(float(ReadZonesAndWindows(b, {1, 2}, zd, windows)), 20.0F);
    EXPECT_FLOAT_EQ(zd.HalogenFlaeche, 20.0F);
    const wb::kernel::TZDatenEintrag& z1 = zd.Zonen[0];
    EXPECT_EQ(std::tuple(z1.LampenKategorie, z1.VerteilungsKategorie, z1.LichtSteuerung1, z1.LichtSteuerung2),
              std::tuple(8, 4, quint8(0), quint8(0)));
    const wb::kernel::TZDatenEintrag& z2 = zd.Zonen[1];
    EXPECT_EQ(std::tuple(z2.LampenKategorie, z2.VerteilungsKategorie, z2.LichtSteuerung1, z2.LichtSteuerung2),
              std::tuple(LampCategoryFromLampCode(8), 1, quint8(0), quint8(1)));
    // ASSERT, because both entries are accessed by index next.
    ASSERT_EQ(windows.size(), 2U);
    EXPECT_EQ(windows[0].ID, 7);
    EXPECT_EQ(windows[0].Z, 0.9F);
    EXPECT_FALSE(windows[0].zSo.has_value()); // not computed: the row keeps its value
    EXPECT_EQ(windows[1].Z, 0.6F);
    EXPECT_EQ(windows[1].zSo, 0.9F);

    // into the windows table by "ID"; a row of another window is left alone
    wb::shell::Schema s(QStringLiteral("CalcFenster"));
    for (const auto& [n, type] : {std::pair{"ID", wb::shell::FieldType::Int32}, std::pair{"Z", wb::shell::FieldType::Float},
                                  std::pair{"zSo", wb::shell::FieldType::Float}}) {
        wb::shell::FieldDef d;
        d.name = QString::fromLatin1(n);
        d.type = type;
        s.addField(d);
    }
    wb::shell::MemTable t(s);
    t.setReadOnly(false);
    t.open();
    // The table holds windows 7 and 9 while the factors are for 7 and 8. Row 9 must stay as it is,
    // and window 8, which has no row, must not upset the writing.
    for (int id : {7, 9}) {
        t.append();
        t.fieldByName(QStringLiteral("ID")).setValue(id);
        t.fieldByName(QStringLiteral("Z")).setValue(0.5);
        t.fieldByName(QStringLiteral("zSo")).setValue(0.5);
        t.post();
    }
    WriteWindowFactors(t, windows);
    ASSERT_TRUE(t.locate(QStringLiteral("ID"), 7));
    EXPECT_FLOAT_EQ(float(t.fieldByName(QStringLiteral("Z")).asFloat()), 0.9F);
    // Still the 0.5 from the setup: the empty optional must not be written as 0 or as null.
    EXPECT_FLOAT_EQ(float(t.fieldByName(QStringLiteral("zSo")).asFloat()), 0.5F);
    ASSERT_TRUE(t.locate(QStringLiteral("ID"), 9));
    EXPECT_FLOAT_EQ(float(t.fieldByName(QStringLiteral("Z")).asFloat()), 0.5F);

    // a zone missing in the kernel passes the kernel's error on
    EXPECT_ANY_THROW(ReadZonesAndWindows(b, {3}, zd, windows));
}

// First the reference building's CO2 with a carrier for each way of being left out, then the split
// of useful, final and primary energy by service and by carrier.
TEST(NwgTakeBack, CarriersCO2AndEnergyByService)
{
    const std::unique_ptr<KernelBuilding> refp = emptyBuilding();
    KernelBuilding& ref = *refp;
    wb::kernel::KernelEnergySummary& rf = ref.summary(QStringLiteral("FinalEnergy"));
    rf.Carrier(QStringLiteral("id_Gas")).setAnnual(1000.0F);
    rf.Carrier(QStringLiteral("id_Strom")).setAnnual(2000.0F);
    // carrierOf throws for this ID. ReferenceCO2 has to turn that into a warning and carry on, so
    // one unknown carrier does not cost the whole sum.
    rf.Carrier(QStringLiteral("id_Fremd")).setAnnual(300.0F);
    rf.Carrier(QStringLiteral("id_Kohle")).setAnnual(400.0F);
    // The lookup does not know this ID either. If the small amount were not skipped beforehand, a
    // fourth warning would appear.
    rf.Carrier(QStringLiteral("id_Leer")).setAnnual(0.0005F); // below 0.001: not counted
    rf.Total().setAnnual(3700.0F);
    rf.Service(QStringLiteral("Heating")).setAnnual(2500.0F);
    TCarrierEnv env;
    env.carrierOf = [](const QString& id) {
        if (id == QLatin1String("id_Gas"))
            return 2;
        if (id == QLatin1String("id_Strom"))
            return 10;
        if (id == QLatin1String("id_Kohle"))
            return 5;
        throw wb::EGUIException(QStringLiteral("Energieträger ") + id + QStringLiteral(" unbekannt"));
    };
    // The return type has to be spelled out, because the branches return a double and
    // std::nullopt, from which no common type can be deduced.
    env.emission = [](int n) -> std::optional<double> {
        if (n == 2)
            return 250.0;
        if (n == 10)
            return 600.0;
        return std::nullopt; // no field for 5
    };
    env.factor = [](int n) { return n == 10 ? 0.0 : 1.0; };
    Log log;
    // gas only: electricity's factor 0 and coal's missing field are warned about and left out
    EXPECT_NEAR(ReferenceCO2(ref, env, log.sink()), 1000 * 250 / 1e6, 1e-7);
    // One warning each for id_Strom, id_Fremd and id_Kohle. The texts are streamed so that a wrong
    // count shows what was logged.
    EXPECT_EQ(log.lines.size(), 3U) << log.texts().join(QLatin1Char('\n')).toStdString();

    const std::unique_ptr<KernelBuilding> bp = emptyBuilding();
    KernelBuilding& b = *bp;
    // The months add up to 500, the value expected in QhNutz. Together with the 1000 for hot water
    // this gives the 1500 of QhwNutz.
    b.summary(QStringLiteral("UsefulEnergy")).Part(QStringLiteral("Heating"), 1).setMonths({100, 80, 60, 40, 20, 0, 0, 0, 20, 40, 60, 80});
    b.summary(QStringLiteral("UsefulEnergy")).Part(QStringLiteral("DHW"), 1).setAnnual(1000.0F);
    for (int p : {1, 3, 4})
        b.summary(QStringLiteral("UsefulEnergy")).Part(QStringLiteral("Cooling"), p).setAnnual(float(10 * p));
    // Parts 1 and 2 are summed into QhEnd, 300 + 200 = 500. Part 3 is kept apart as QhHilf, so its
    // 7 must not show up in that sum.
    b.summary(QStringLiteral("FinalEnergy")).Part(QStringLiteral("Heating"), 1).setAnnual(300.0F);
    b.summary(QStringLiteral("FinalEnergy")).Part(QStringLiteral("Heating"), 2).setAnnual(200.0F);
    b.summary(QStringLiteral("FinalEnergy")).Part(QStringLiteral("Heating"), 3).setAnnual(7.0F);
    b.summary(QStringLiteral("FinalEnergy")).Carrier(QStringLiteral("id_Gas")).setAnnual(500.0F);
    b.summary(QStringLiteral("FinalEnergy")).Carrier(QStringLiteral("id_Strom")).setAnnual(70.0F);
    b.summary(QStringLiteral("PrimaryEnergy")).Service(QStringLiteral("Lighting")).setAnnual(250.0F);
    TVarErgebnis e;
    // Must be set before the call, since qtw is the hot-water energy per floor area: 1000 / 100 =
    // 10.
    e.NGF = 100;
    ReadEnergyResults(b, &ref, env, e, log.sink());
    EXPECT_FLOAT_EQ(e.QhNutz, 500.0F);
    EXPECT_FLOAT_EQ(e.QhNutzMonat[0], 100.0F);
    EXPECT_FLOAT_EQ(e.QhwNutz, 1500.0F);
    EXPECT_NEAR(e.qtw, 10.0, 1e-5);
    EXPECT_FLOAT_EQ(e.QhEnd, 500.0F);
    EXPECT_FLOAT_EQ(e.QhHilf, 7.0F);
    // Cooling parts 1, 3 and 4 hold 10, 30 and 40, so a part that is passed over would show in the
    // sum of 80.
    EXPECT_FLOAT_EQ(e.QcNutz, 80.0F);
    EXPECT_FLOAT_EQ(e.QlPrim, 250.0F);
    EXPECT_FLOAT_EQ(e.EndenergieTraeger[2], 500.0F);
    EXPECT_FLOAT_EQ(e.EndenergieTraeger[10], 70.0F);
    // Amount times emission value, divided by one million: 500 × 250 / 1e6 = 0.125.
    EXPECT_NEAR(e.CO2Traeger[2], 500 * 250 / 1e6, 1e-7);
    EXPECT_FLOAT_EQ(e.QfRef, 3700.0F);
    EXPECT_FLOAT_EQ(e.QhNutzRef, 0.0F); // the reference's useful energy was not computed
}

TEST(NwgTakeBack, MonthlySumsAndTheAirHandlingEntries)
{
    const std::unique_ptr<KernelBuilding> bp = emptyBuilding();
    KernelBuilding& b = *bp;
    // Twelve different values, so a shifted month is noticed at index 11. They add up to the 78
    // expected for the year.
    b.summary(QStringLiteral("FinalEnergy")).Total().setMonths({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    TVarErgebnis e;
    ReadMonthlySums(b, e, 1.0);
    EXPECT_FLOAT_EQ(e.MonatswerteEndenergie[11], 12.0F);
    EXPECT_FLOAT_EQ(e.JahreswertEndenergie, 78.0F);

    KernelObject& on = b.create(QStringLiteral("AirHandlingUnitNonRes"), QStringLiteral("unitAC_1"));
    on.setSingle(QStringLiteral("Value"), 1.0F, QStringLiteral("UnitStatus"));
    on.setSingle(QStringLiteral("Value"), 0.5F, QStringLiteral("Function1"));
    // Too small to count: Funktion3 is expected to be 0 in the entry.
    on.setSingle(QStringLiteral("Value"), 0.005F, QStringLiteral("Function3"));
    // Created without any value. It must still give an entry, so the list has as many entries as
    // there are units.
    b.create(QStringLiteral("AirHandlingUnitNonRes"), QStringLiteral("unitAC_2"));
    wb::project::TPlantLists lists;
    ReadAirHandlingEntries(b, 1998, lists);
    ASSERT_EQ(lists.EAWRLTSysteme.size(), 2U);
    wb::project::TEAWRLT x;
    x.Zuluft = 1;
    x.Abluft = 1;
    x.Funktion3 = 0;
    x.Heizregister = 1;
    x.WRG = 50;
    x.Wert2 = 1998;
    x.Anzahl = 1;
    x.EnergietraegerBefeuchtung = 10;
    // Compares the complete entry. The two units differ in Heizregister and WRG alone, so just
    // these two are changed before the second comparison; 1998 is the year passed to the call.
    EXPECT_EQ(lists.EAWRLTSysteme[0], x);
    x.Heizregister = 0;
    x.WRG = 0;
    EXPECT_EQ(lists.EAWRLTSysteme[1], x);
}
