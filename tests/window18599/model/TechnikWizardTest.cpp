// The wizard's caller: what the dialog is given, the rows of its answers against hand-written rows,
// every answer path through the building-services transfer without a message, refusals that
// change nothing, and the removals of "neu" and the reference technology.
#include "window18599/model/TechnikWizard18599.h"

#include "kernel18599/transfer/TransferFixture.h"

#include <gtest/gtest.h>

using namespace wb::window18599;
using wb::kernel::transfer::test::Variant;
using wb::shell::MemTable;
using wb::w18599::WizardAnswers;
using wb::w18599::ZoneItem;

namespace {

// Returns the live energy table of variant 0, not a copy: rows written by the builder land next to
// those put in by v.add(), and v.failure() then judges them together.
MemTable& energie(Variant& v)
{
    return *v.model.VariantTables(0)->EnergieTabelle;
}

// Hands out row IDs from 100 upwards. The rows the tests type in as existing stock use IDs from 10
// to 22, so an ID of 100 or more marks a row the wizard made.
struct Ids {
    int next = 100;
    // The lambda holds this, so f counts on the object it was created in. A copied Ids would still
    // advance the original's next, which is why each test keeps one local object and passes only
    // its f.
    std::function<int()> f = [this] { return next++; };
};

// "Typ/Funktion/SubTyp SBNr name" of every row, with the fields given, in ID order.
QStringList rowsOf(MemTable& e, const QStringList& fields = {})
{
    QStringList out;
    std::vector<std::pair<int, QString>> rows;
    // Walks the shared cursor of the table and leaves it at the end, so a caller has to position
    // the table again before it reads a current record.
    for (e.first(); !e.eof(); e.next()) {
        QString s = QStringLiteral("%1/%2/%3 %4 %5")
                        .arg(e.fieldByName(QStringLiteral("Typ")).asInteger())
                        .arg(e.fieldByName(QStringLiteral("Funktion")).asInteger())
                        .arg(e.fieldByName(QStringLiteral("SubTyp")).asInteger())
                        .arg(e.fieldByName(QStringLiteral("SBNr")).asInteger())
                        .arg(e.fieldByName(QStringLiteral("Bezeichnung")).asString());
        // Null and empty fields are both left out, so the two compare as equal. The boiler row
        // below becomes "101 3/6/3 100 Brennwertkessel verbessert Energie=2 Zone=3 I1=1".
        for (const QString& f : fields)
            if (!e.fieldByName(f).isNull() && !e.fieldByName(f).asString().isEmpty())
                s += u' ' + f + u'=' + e.fieldByName(f).asString();
        rows.emplace_back(e.fieldByName(QStringLiteral("ID")).asInteger(), s);
    }
    // Pairs sort by ID first, so two tables with the same rows stored in a different order still
    // give equal lists.
    std::sort(rows.begin(), rows.end());
    for (const auto& [id, s] : rows)
        out << QString::number(id) + u' ' + s;
    return out;
}

// The hand-written rows depend on these values: EEHZone 3 becomes the boiler's Zone, and zone 4
// returns as the hand-over's Zone, in its name "freie Heizflächen Wohnen" and in the pipe's
// ZoneList ";4;". Heating itself needs no switch here because modeH is on unless a test turns it
// off.
WizardAnswers heatingDefaults()
{
    WizardAnswers a; // the dialog's presets
    a.unit = true;
    a.circuit = true;
    a.EEHZone = 3;
    a.zonesH = {{QStringLiteral("Wohnen"), 4}};
    return a;
}

} // namespace

TEST(TechnikWizard18599, WhatTheDialogIsGiven)
{
    Variant v;
    // The only row has Typ 3, so heating alone counts as having data, and the flags for hot water,
    // ventilation and cooling must stay set.
    v.add({{"ID", 10}, {"Typ", 3}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", QStringLiteral("E")}});
    TTechnikWizardPrep p = PrepareTechnikWizard(3, energie(v), *v.model.VariantTables(0)->ZonenTabelle, 1, false);
    EXPECT_FALSE(p.noDataH);
    EXPECT_TRUE(p.noDataTW && p.noDataRLT && p.noDataK);
    // An ASSERT, because the next lines index the list and would read past its end if a zone were
    // missing.
    ASSERT_EQ(p.zones.size(), 2u);
    EXPECT_EQ(p.zones[0].id, 4);
    EXPECT_EQ(p.zones[1].text, QStringLiteral("Büro"));
    // Cooling can be chosen only for kind 2 with modus 1 and oneZone false. The other kind 2 cases
    // show the note in its place, and kind 3 shows neither. The first case differs from the second
    // in kind alone, the last two in one argument each.
    const struct {
        int kind, modus;
        bool oneZone, showK, note;
    } cases[] = {{3, 1, false, false, false}, {2, 1, false, true, false}, {2, 2, false, false, true}, {2, 1, true, false, true}};
    for (const auto& c : cases) {
        p = PrepareTechnikWizard(c.kind, energie(v), *v.model.VariantTables(0)->ZonenTabelle, c.modus, c.oneZone);
        EXPECT_EQ(p.showModeK, c.showK) << c.kind << c.modus << c.oneZone;
        EXPECT_EQ(p.showNoKNote, c.note) << c.kind << c.modus << c.oneZone;
    }
}

TEST(TechnikWizard18599, DefaultHeatingAnswersGiveTheHandWrittenRows)
{
    // Both kinds must give the same six rows, so a difference that creeps in for one kind shows up
    // here.
    for (int kind : {3, 2}) {
        Variant built(kind);
        Ids ids;
        const TTechnikWizardResult r = BuildTechnikWizardRows(kind, heatingDefaults(), energie(built), ids.f, {});
        // The IDs follow the order of creation: unit 100, boiler 101, circuit 102, then hand-over
        // 103, pipe 104 and pump 105. Parents come first because the children store their ID in
        // SBNr: 101 points to 100, and 103 to 105 point to 102.
        EXPECT_EQ(r.added, (QList<int>{100, 101, 102, 103, 104, 105}));
        // The undo text ends in the first ID that was added.
        EXPECT_EQ(r.undoText, QStringLiteral("Technik: Anlagenassistent;100"));

        // The same plant typed in by hand in a second variant, so the wizard's output is compared
        // with rows that never went through the builder.
        Variant typed(kind);
        typed.add({{"ID", 100}, {"Typ", 3}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", QStringLiteral("neue Erzeugungseinheit H")}});
        typed.add({{"ID", 101}, {"Typ", 3}, {"Funktion", 6}, {"SubTyp", 3}, {"SBNr", 100}, {"Bezeichnung", QStringLiteral("Brennwertkessel verbessert")},
                   {"Energie", 2}, {"Zone", 3}, {"I1", 1}});
        typed.add({{"ID", 102}, {"Typ", 3}, {"Funktion", 1}, {"SubTyp", 1}, {"Bezeichnung", QStringLiteral("neuer Kreis H")}, {"I1", 1},
                   {"EEH1ID", 100}, {"EEH1D", 100.0}});
        typed.add({{"ID", 103}, {"Typ", 3}, {"Funktion", 3}, {"SubTyp", 1}, {"SBNr", 102}, {"Bezeichnung", QStringLiteral("freie Heizflächen Wohnen")},
                   {"Zone", 4}, {"UDeckung", 100}});
        typed.add({{"ID", 104}, {"Typ", 3}, {"Funktion", 4}, {"SubTyp", 1}, {"SBNr", 102}, {"Bezeichnung", QStringLiteral("H-Verteilerleitung")},
                   {"ZoneList", QStringLiteral(";4;")}});
        typed.add({{"ID", 105}, {"Typ", 3}, {"Funktion", 4}, {"SubTyp", 4}, {"SBNr", 102}, {"Bezeichnung", QStringLiteral("Heizkreispumpe")}});
        // UID is compared although no typed row sets it: a wizard row that carried one would then
        // differ from its twin.
        const QStringList fields = {"Energie", "Zone", "I1", "EEH1ID", "EEH1D", "UDeckung", "ZoneList", "UID"};
        EXPECT_EQ(rowsOf(energie(built), fields), rowsOf(energie(typed), fields));
        // both hand over without a message and give the same protocol
        EXPECT_EQ(built.failure(), QString());
        // The typed rows must pass too. Otherwise the protocols could agree merely because both
        // transfers stopped at the same point.
        EXPECT_EQ(typed.failure(), QString());
        EXPECT_EQ(built.protocols().ProtokollHeizung, typed.protocols().ProtokollHeizung);
    }
}

TEST(TechnikWizard18599, EveryAnswerPathHandsOverWithoutAMessage)
{
    // One run of the wizard: set changes a copy of heatingDefaults(), and what labels the run in
    // failure messages. The lambdas run long after the loops that build them have ended, so they
    // capture the loop variables by value.
    struct Path {
        const char* what;
        int kind;
        std::function<void(WizardAnswers&)> set;
    };
    const std::vector<ZoneItem> zones = {{QStringLiteral("Wohnen"), 4}, {QStringLiteral("Büro"), 5}};
    std::vector<Path> paths;
    // Eight generators for two kinds give 16 paths. The other answers are derived from g to vary
    // along with it: g = 4 gives energyIndex 1, heatPumpIndex 1, a buffer storage and, as the only
    // one, heatingSolar.
    for (int g = 1; g <= 8; ++g)
        for (int kind : {3, 2})
            paths.push_back({"heating generator", kind, [g](WizardAnswers& a) {
                                 a.heatGenerator = g;
                                 a.energyIndex = g % 3;
                                 a.heatPumpIndex = g % 3;
                                 a.bufferStorage = g % 2 == 0;
                                 a.heatingSolar = g == 4;
                             }});
    paths.push_back({"integrated surfaces, one pipe", 3, [](WizardAnswers& a) { a.freeSurfaces = false; a.singlePipe = true; }});
    paths.push_back({"electric room heating", 3, [](WizardAnswers& a) { a.handOver = 2; a.heatGenerator = 7; }});
    paths.push_back({"unit only", 2, [](WizardAnswers& a) { a.circuit = false; }});
    // Six types with three supplies give 18 paths. Type 6 runs as kind 2, the others as kind 3,
    // and circulation is on only with supply 1. modeH goes off so that only the hot-water rows are
    // added to the stock.
    for (int t = 1; t <= 6; ++t)
        for (int supply = 1; supply <= 3; ++supply)
            paths.push_back({"hot water", t == 6 ? 2 : 3, [t, supply, zones](WizardAnswers& a) {
                                 a.modeH = false;
                                 a.modeTW = true;
                                 a.zonesTW = zones;
                                 a.hotWaterType = t;
                                 a.hotWaterSupply = supply;
                                 a.circulation = supply == 1;
                             }});
    // The four combinations of warm air and steam, with heat recovery and humidification on in
    // each.
    for (bool warm : {true, false})
        for (bool steam : {true, false})
            paths.push_back({"ventilation", 2, [warm, steam, zones](WizardAnswers& a) {
                                 a.modeH = false;
                                 a.modeRLT = true;
                                 a.zonesRLT = zones;
                                 a.warmAir = warm;
                                 a.heatRecovery = true;
                                 a.humidification = true;
                                 a.steam = steam;
                                 a.DampfArt = 1;
                             }});
    paths.push_back({"residential ventilation", 3, [zones](WizardAnswers& a) { a.modeH = false; a.modeRLT = true; a.zonesRLT = zones; }});
    // c from 1 to 3 selects the compression kind, and c = 4 stands for cooling without
    // compression. The kind indices then fall back to 1 so that they stay within the range used
    // for the others. direct alternates with c: on for 1 and 3, off for 2 and 4.
    for (int c = 1; c <= 4; ++c)
        for (bool rlt : {true, false})
            paths.push_back({"cooling", 2, [c, rlt, zones](WizardAnswers& a) {
                                 a.modeH = false;
                                 a.modeK = true;
                                 a.zonesK = zones;
                                 a.compression = c <= 3;
                                 a.compressionKind = c <= 3 ? c : 1;
                                 a.coolForRLT = rlt;
                                 a.direct = c % 2 == 1;
                                 a.directKind = c <= 3 ? c : 1;
                                 a.indirectKind = 2;
                             }});
    // Only zonesH is filled here. The zones for the whole reference plant go in as the last
    // argument of the builder call below.
    for (int kind : {3, 2})
        paths.push_back({"reference", kind, [zones](WizardAnswers& a) { a.modeReferenz = true; a.zonesH = zones; }});

    for (const Path& p : paths) {
        // A new variant for each path, so rows of one path can't hide or cause a message in the
        // next.
        Variant v(p.kind);
        // a heating unit with a boiler and a heat pump that hot water can be generated by, and a
        // hot-water unit heated by the boiler that a solar combi can serve
        v.add({{"ID", 10}, {"Typ", 3}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", QStringLiteral("Heizung")}});
        v.add({{"ID", 11}, {"Typ", 3}, {"Funktion", 6}, {"SubTyp", 3}, {"SBNr", 10}, {"Bezeichnung", QStringLiteral("Kessel")},
               {"Energie", 2}, {"Zone", 3}});
        v.add({{"ID", 12}, {"Typ", 3}, {"Funktion", 6}, {"SubTyp", 8}, {"SBNr", 10}, {"Bezeichnung", QStringLiteral("WP")},
               {"Zone", 3}, {"I1", 1}, {"W12", 10.0}});
        v.add({{"ID", 20}, {"Typ", 1}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", QStringLiteral("TW")}});
        v.add({{"ID", 21}, {"Typ", 1}, {"Funktion", 5}, {"SubTyp", 1}, {"SBNr", 20}, {"Bezeichnung", QStringLiteral("Speicher")},
               {"Zone", 3}});
        // UID "11" ties this hot-water generator to the boiler in row 11. That link makes unit 20
        // one that a solar combi can serve, which the path with heatingSolar needs.
        v.add({{"ID", 22}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 1}, {"SBNr", 20}, {"Bezeichnung", QStringLiteral("über Kessel")},
               {"Zone", 3}, {"UID", QStringLiteral("11")}});
        // The order matters: presets first, then both zones, then the path's own changes, which
        // may override them. The heater is chosen last because it depends on the hotWaterType the
        // path has just set: heat pump 12 for type 6, boiler 11 otherwise.
        WizardAnswers a = heatingDefaults();
        a.zonesH = zones;
        p.set(a);
        a.IDErzeugerTW = a.hotWaterType == 6 ? 12 : 11;
        Ids ids;
        // A refusal here ends the whole test, so the paths after it are not run. A message from
        // the transfer further down is only recorded, and the loop goes on.
        ASSERT_NO_THROW(BuildTechnikWizardRows(p.kind, a, energie(v), ids.f, zones)) << p.what;
        // what the user completes on the page: a heat pump's water content or pipe spacing (no
        // standard value exists for them)
        MemTable& e = energie(v);
        // Picks heating generators of SubTyp 8 to 10 in which both W12 and W13 are still null. Row
        // 12 already has W12 and is passed over. I3 decides which value is missing: 0 takes W12,
        // anything else W13.
        for (e.first(); !e.eof(); e.next())
            if (e.fieldByName(QStringLiteral("Typ")).asInteger() == 3 && e.fieldByName(QStringLiteral("Funktion")).asInteger() == 6
                && e.fieldByName(QStringLiteral("SubTyp")).asInteger() >= 8 && e.fieldByName(QStringLiteral("SubTyp")).asInteger() <= 10
                && e.fieldByName(QStringLiteral("W12")).isNull() && e.fieldByName(QStringLiteral("W13")).isNull()) {
                e.edit();
                e.fieldByName(e.fieldByName(QStringLiteral("I3")).asInteger() == 0 ? QStringLiteral("W12") : QStringLiteral("W13"))
                    .setValue(10.0);
                e.post();
            }
        // The message is fetched once and used for both the check and the output. All rows are
        // printed with it, since the label alone is shared by several paths.
        const QString message = v.failure();
        EXPECT_TRUE(message.isEmpty()) << p.what << " (kind " << p.kind << "): " << message.toStdString() << '\n'
                                       << rowsOf(energie(v)).join(u'\n').toStdString();
    }
}

TEST(TechnikWizard18599, RefusalsChangeNothingAndRemovalsComeFirst)
{
    Variant v;
    v.add({{"ID", 10}, {"Typ", 3}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", QStringLiteral("alt")}});
    v.add({{"ID", 20}, {"Typ", 1}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", QStringLiteral("TW alt")}});
    // Taken before the first refused call, as the state each of them has to leave behind.
    const QStringList before = rowsOf(energie(v));
    Ids ids;
    // a circuit without a ticked zone; a heater that is not there; neither unit nor circuit
    WizardAnswers noZone = heatingDefaults();
    noZone.zonesH.clear();
    // Asks for hot water from heater 99, an ID no row has. unchosen below is the same request with
    // no heater picked at all, so an absent choice and a dangling one are both covered.
    WizardAnswers missing = heatingDefaults();
    missing.modeH = false;
    missing.modeTW = true;
    missing.zonesTW = {{QStringLiteral("Wohnen"), 4}};
    missing.IDErzeugerTW = 99;
    WizardAnswers nothing = heatingDefaults();
    nothing.unit = nothing.circuit = false;
    WizardAnswers unchosen = missing;
    unchosen.IDErzeugerTW.reset();
    // The refusal text and the exception are checked for the same answers, since the two functions
    // must agree on what is refused. The comparison after the throw shows that the check comes
    // before the first write.
    for (const WizardAnswers* a : {&noZone, &missing, &nothing, &unchosen}) {
        EXPECT_FALSE(TechnikWizardRefusal(3, *a, energie(v)).isEmpty());
        EXPECT_THROW(BuildTechnikWizardRows(3, *a, energie(v), ids.f, {}), wb::EGUIException);
        EXPECT_EQ(rowsOf(energie(v)), before);
    }
    // Not one of the four refused calls drew an ID either.
    EXPECT_EQ(ids.next, 100);
    // a solar combi needs a hot-water unit to serve
    Variant bare;
    WizardAnswers solar = heatingDefaults();
    solar.heatingSolar = true;
    // The same answers without heatingSolar are accepted in the tests above, so the throw comes
    // from the missing hot-water unit.
    EXPECT_THROW(BuildTechnikWizardRows(3, solar, energie(bare), ids.f, {}), wb::EGUIException);
    EXPECT_TRUE(energie(bare).isEmpty());

    // "neu": the area's rows go first, other areas stay
    WizardAnswers fresh = heatingDefaults();
    fresh.deleteExisting = true;
    // Row 10 has Typ 3 like the new heating rows and goes, while row 20 with Typ 1 stays for the
    // next step.
    TTechnikWizardResult r = BuildTechnikWizardRows(3, fresh, energie(v), ids.f, {});
    EXPECT_EQ(r.removed, QList<int>{10});
    EXPECT_FALSE(energie(v).lookup(QStringLiteral("ID"), {10}, QStringLiteral("ID")).isValid());
    EXPECT_TRUE(energie(v).lookup(QStringLiteral("ID"), {20}, QStringLiteral("ID")).isValid());

    // the reference technology replaces heating, hot water and (residential) ventilation
    WizardAnswers ref;
    ref.modeReferenz = true;
    // Runs on the table the previous call left, so it has to clear away that call's heating rows
    // as well as row 20. ids keeps counting, so an old row can't share an ID with a new one and
    // slip through the loop below.
    r = BuildTechnikWizardRows(3, ref, energie(v), ids.f, {{QStringLiteral("Wohnen"), 4}});
    EXPECT_TRUE(r.removed.contains(20));
    MemTable& e = energie(v);
    for (e.first(); !e.eof(); e.next())
        EXPECT_TRUE(r.added.contains(e.fieldByName(QStringLiteral("ID")).asInteger()));
    EXPECT_EQ(v.failure(), QString());
}

// The reference technology has no zone page: it serves every zone of the building, whatever the
// (hidden, unticked) zone lists hold, and both kinds then hand over without a message.
TEST(TechnikWizard18599, ReferenceTechnologyServesEveryZone)
{
    for (int kind : {3, 2}) {
        Variant v(kind);
        const TTechnikWizardPrep prep = PrepareTechnikWizard(kind, energie(v), *v.model.VariantTables(0)->ZonenTabelle, 1, false);
        // With a single zone, serving every zone and serving the first one would look the same.
        ASSERT_GE(prep.zones.size(), 2u);
        WizardAnswers ref;
        ref.modeReferenz = true; // zonesH and zonesTW empty as the dialog leaves them
        Ids ids;
        // The answers hold no zones, so prep.zones is the only place the hand-overs can get them
        // from.
        BuildTechnikWizardRows(kind, ref, energie(v), ids.f, prep.zones);
        MemTable& e = energie(v);
        // Hot water (Typ 1) and heating (Typ 3) are checked apart, because each has its own rows
        // with Funktion 3.
        for (const int typ : {1, 3}) {
            QList<int> served;
            for (e.first(); !e.eof(); e.next())
                if (e.fieldByName(QStringLiteral("Typ")).asInteger() == typ && e.fieldByName(QStringLiteral("Funktion")).asInteger() == 3)
                    served << e.fieldByName(QStringLiteral("Zone")).asInteger();
            QList<int> zones;
            for (const ZoneItem& z : prep.zones)
                zones << z.id;
            // The lists compare in order and with duplicates. For zones 4 and 5, served must be
            // exactly {4, 5}; {5, 4} or {4, 4, 5} would fail.
            EXPECT_EQ(served, zones) << "kind " << kind << " Typ " << typ;
        }
        EXPECT_EQ(v.failure(), QString()) << kind;
    }
}

// The hot water heated by an existing boiler burns the boiler's carrier: the wizard's row carries it.
TEST(TechnikWizard18599, HotWaterByTheBoilerTakesItsCarrier)
{
    Variant v;
    v.add({{"ID", 10}, {"Typ", 3}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", QStringLiteral("H")}});
    // Energie is 1 here, while the wizard's own boiler row in the default test gets 2. A carrier
    // taken from the presets would therefore be noticed.
    v.add({{"ID", 11}, {"Typ", 3}, {"Funktion", 6}, {"SubTyp", 3}, {"SBNr", 10}, {"Bezeichnung", QStringLiteral("Kessel")},
           {"Energie", 1}, {"Zone", 3}});
    for (const int type : {1, 2}) {
        WizardAnswers a = heatingDefaults();
        a.modeH = false;
        a.modeTW = true;
        a.zonesTW = a.zonesH;
        a.hotWaterType = type;
        a.IDErzeugerTW = 11;
        // Numbering starts at 100 again in each pass, which works because the end of the loop
        // removes the hot-water rows of the pass before.
        Ids ids;
        BuildTechnikWizardRows(3, a, energie(v), ids.f, {});
        MemTable& e = energie(v);
        int found = 0;
        for (e.first(); !e.eof(); e.next())
            if (e.fieldByName(QStringLiteral("Typ")).asInteger() == 1 && e.fieldByName(QStringLiteral("Funktion")).asInteger() == 6
                && e.fieldByName(QStringLiteral("SubTyp")).asInteger() == 1 && e.fieldByName(QStringLiteral("ID")).asInteger() >= 100) {
                // Counted because the check inside the loop would pass unseen if no row matched.
                ++found;
                EXPECT_EQ(e.fieldByName(QStringLiteral("Energie")).asInteger(), 1) << type;
            }
        EXPECT_EQ(found, 1) << type;
        // Deletes until no row with Typ 1 is left. Unit 10 and boiler 11 have Typ 3 and stay for
        // the second type.
        while (e.locate(QStringLiteral("Typ"), 1))
            e.deleteRecord();
    }
}

// A project saved with a reference plant of the earlier wizard (circuits without hand-overs) gets
// the hand-overs of every zone once, and then hands over like a new one.
TEST(TechnikWizard18599, ASavedReferencePlantWithoutHandOversIsCompleted)
{
    for (int kind : {3, 2}) {
        Variant v(kind);
        WizardAnswers ref;
        ref.modeReferenz = true;
        Ids ids;
        // Empty answers and an empty zone list produce the circuits but no hand-overs, which is
        // the stored state to be completed.
        BuildTechnikWizardRows(kind, ref, energie(v), ids.f, {}); // as the earlier wizard stored it
        // Counts rows with Funktion 3 of whatever Typ, so the hand-overs of all circuits add up in
        // one number.
        const auto handOvers = [&] {
            int n = 0;
            MemTable& e = energie(v);
            for (e.first(); !e.eof(); e.next())
                n += e.fieldByName(QStringLiteral("Funktion")).asInteger() == 3;
            return n;
        };
        EXPECT_EQ(handOvers(), 0) << kind;
        const TTechnikWizardPrep prep = PrepareTechnikWizard(kind, energie(v), *v.model.VariantTables(0)->ZonenTabelle, 1, false);
        // Each circuit gets one hand-over per zone: with two zones that makes 6 rows for kind 3
        // and 4 for kind 2.
        const int circuits = kind == 3 ? 3 : 2;
        EXPECT_EQ(CompleteReferencePlant(kind, energie(v), prep.zones, ids.f), circuits * int(prep.zones.size())) << kind;
        EXPECT_EQ(handOvers(), circuits * int(prep.zones.size())) << kind;
        EXPECT_EQ(v.failure(), QString()) << kind;
        // The second call finds the hand-overs in place, adds nothing and returns 0, so completing
        // a project again does not double its rows.
        EXPECT_EQ(CompleteReferencePlant(kind, energie(v), prep.zones, ids.f), 0) << kind; // once
    }
}
