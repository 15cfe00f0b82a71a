// Reading a building-services row's kernel results back by the transfer's names.
#include "kernel18599/coupling/KernelComponentResults.h"
#include "kernel18599/support/KernelBuilder.h"
#include "shell/data/MemTable.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <gtest/gtest.h>

#include "shell/base/ResourcePaths.h"

using namespace wb::kernel;
using wb::kernel::testing::KernelBuilder;

namespace {

// Sets every slot of an object to 10 × object seed + slot number.
void fillSlots(KernelObject& o, float seed)
{
    // The slot number is the key's place in the kind's slot list, counted from 1, so seed 1 puts
    // 11 into the first slot and 13 into the third. A value read back therefore tells both its
    // object and its slot. This holds up to ten slots: an eleventh slot of seed 1 would get 21,
    // the same as slot 1 of seed 2.
    const QStringList& slotKeys = componentResultSlots(o.kind().kind);
    for (int i = 0; i < slotKeys.size(); ++i)
        o.setSingle(QStringLiteral("Value"), seed * 10 + float(i + 1), slotKeys[i]);
}

// Typ, Funktion and SubTyp pick the table row, while SBNr and ID pick the objects: row(3, 6, 1, 4,
// "41") reads hgen1_41 below unitH_4. The arguments before the ID are four plain ints, so a
// swapped pair still compiles. W1 and W2 stay unset, the state that the heating unit case calls
// empty.
KernelComponentRow row(int typ, int funktion, int subTyp, int sbnr, const QString& id)
{
    KernelComponentRow r;
    r.Typ = typ;
    r.Funktion = funktion;
    r.SubTyp = subTyp;
    r.SBNr = sbnr;
    r.ID = id;
    return r;
}

// Positions count from 1 as in the table, so {2, 55} lands in v[1] and each position left out
// stays 0. A position must lie in 1-12, since the index is not checked here and a 0 would wrap to
// a huge one.
std::array<float, 12> values(std::initializer_list<std::pair<int, float>> at)
{
    std::array<float, 12> v{};
    for (const auto& [pos, x] : at)
        v[std::size_t(pos - 1)] = x;
    return v;
}

// EXPECT is used because the ASSERT macros need a function returning void. If the file cannot be
// opened the caller gets an empty object, and its loops then have nothing to check, so this EXPECT
// is what makes the test fail in that case.
QJsonObject shippedTable()
{
    QFile f(wb::resourceFile(QStringLiteral("schema/kernel_component_results.json")));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(f.readAll()).object();
}

} // namespace

// Every kind the table names exists, sits under the parent the table looks in, and every value
// reads a slot its kind has, at a position 1-12 used once.
TEST(ComponentResults, ShippedTableNamesKindsAndSlotsTheSchemaHas)
{
    const auto schema = KernelSchema::shipped();
    const QJsonObject t = shippedTable();
    const QJsonObject slotKeys = t.value(QLatin1String("slots")).toObject();
    for (auto it = slotKeys.begin(); it != slotKeys.end(); ++it) {
        // ASSERT ends the test on an unknown kind because the next line dereferences the pointer.
        // The kind also needs a result called Value, since the slots are keys below that one
        // result, the way fillSlots writes them.
        const KindDef* k = schema->kind(it.key());
        ASSERT_TRUE(k) << it.key().toStdString();
        EXPECT_TRUE(k->result(QStringLiteral("Value"))) << it.key().toStdString();
    }
    // A step names its kind either as one string or as an object with the entries "2" and "3", the
    // same two numbers the row cases further down pass as art. Both alternatives are returned, so
    // the checks cover each of them whichever one a given art would use.
    const auto kindsOf = [](const QJsonObject& step) {
        const QJsonValue k = step.value(QLatin1String("kind"));
        return k.isObject() ? QStringList{k.toObject().value(QLatin1String("2")).toString(), k.toObject().value(QLatin1String("3")).toString()}
                            : QStringList{k.toString()};
    };
    // a chain of steps: each kind under its parent's kind
    const auto checkChain = [&](const QJsonArray& steps, QList<QStringList> before, const std::string& where) -> QList<QStringList> {
        // The list before gets exactly one entry per step, which is what lets a later step refer
        // to an earlier one by index. For a unit followed by its generator with in = 0, it grows
        // from empty to [[unit]] and then to [[unit], [generator]]. It is passed by value, so one
        // chain leaves nothing behind for the next.
        for (const QJsonValue& sv : steps) {
            const QJsonObject s = sv.toObject();
            if (s.contains(QLatin1String("rule"))) {
                // A rule step stands for several tries, each a chain of its own. What the rule
                // yields is the object at the end of a try, so just the last kind of each try is
                // collected. The steps inside the tries are checked separately, in the loop over
                // the rules below.
                const QJsonArray tries = t.value(QLatin1String("rules")).toObject().value(s.value(QLatin1String("rule")).toString()).toArray();
                EXPECT_FALSE(tries.isEmpty()) << where;
                QStringList last;
                for (const QJsonValue& tv : tries)
                    last << kindsOf(tv.toArray().last().toObject());
                // The kinds of all tries go in as one entry, not one entry per try, so the indices
                // of the following steps stay right. A step placed below the rule must then fit
                // under each of these kinds.
                before << last;
                continue;
            }
            // A step without "in" gets -1 and must sit directly under Building. Otherwise the
            // index has to point to an earlier step, so with two entries in before just 0 and 1
            // pass. An index beyond that is reported here, and before.value(in) then gives an
            // empty list instead of reading out of range.
            const int in = s.value(QLatin1String("in")).toInt(-1);
            EXPECT_LT(in, before.size()) << where;
            for (const QString& kind : kindsOf(s)) {
                const KindDef* k = schema->kind(kind);
                // The lambda returns a value, so ASSERT is not available. The failure is recorded
                // and the loop goes on, which lets one run report the other kinds and steps as
                // well.
                if (!k) {
                    ADD_FAILURE() << where << " " << kind.toStdString();
                    continue;
                }
                const QStringList parents = in < 0 ? QStringList{QStringLiteral("Building")} : before.value(in);
                for (const QString& p : parents)
                    EXPECT_TRUE(k->parents.contains(p)) << where << " " << kind.toStdString() << " under " << p.toStdString();
            }
            // This is added even when a kind of the step was reported, so that one bad step does
            // not shift the indices of those after it.
            before << kindsOf(s);
        }
        return before;
    };
    const QJsonObject rules = t.value(QLatin1String("rules")).toObject();
    // Each try starts with an empty list, so its indices count from the try's own first step and
    // not from the steps of the row that uses the rule. The returned kinds are not needed here;
    // the EXPECTs inside the lambda do the work.
    for (auto it = rules.begin(); it != rules.end(); ++it)
        for (const QJsonValue& tv : it.value().toArray())
            checkChain(tv.toArray(), {}, it.key().toStdString());
    for (const QJsonValue& rv : t.value(QLatin1String("rows")).toArray()) {
        const QJsonObject r = rv.toObject();
        // The first 60 characters of the row's compact JSON serve as its label in failure
        // messages, as the rows are array entries without a key.
        const std::string where = QJsonDocument(r).toJson(QJsonDocument::Compact).left(60).toStdString();
        const QList<QStringList> objects = checkChain(r.value(QLatin1String("objects")).toArray(), {}, where);
        QSet<int> positions;
        for (const QJsonValue& vv : r.value(QLatin1String("values")).toArray()) {
            // A value comes in two forms: an array of position, object index and slot, or an
            // object with named entries. For an array o stays empty, so the contains test below is
            // false for it. The array [3, 0, 5] would mean that position 3 reads slot 5 of the
            // row's first object.
            const QJsonObject o = vv.isObject() ? vv.toObject() : QJsonObject{};
            const int pos = vv.isArray() ? vv.toArray().at(0).toInt() : o.value(QLatin1String("pos")).toInt();
            EXPECT_TRUE(pos >= 1 && pos <= 12 && !positions.contains(pos)) << where;
            positions << pos;
            // A value with "field" names no object and no slot, so there is nothing to hold
            // against the schema. Its position has already been checked and noted above, so it
            // still counts as a duplicate if another value uses it.
            if (o.contains(QLatin1String("field")))
                continue;
            const int obj = vv.isArray() ? vv.toArray().at(1).toInt() : o.value(QLatin1String("obj")).toInt();
            // An ASSERT, because objects[obj] below must not be indexed beyond the end.
            ASSERT_LT(obj, objects.size()) << where;
            // The object form with flag, yes and no needs three slots: the one tested and the two
            // it chooses between. All three are checked, whichever would be read at run time. An
            // entry left out converts to 0 and fails the test for slot >= 1.
            QList<int> used;
            if (vv.isArray())
                used << vv.toArray().at(2).toInt();
            else
                used << o.value(QLatin1String("flag")).toInt() << o.value(QLatin1String("yes")).toInt() << o.value(QLatin1String("no")).toInt();
            // When the object can be of several kinds, the slot number has to exist in each of
            // them, because the table gives one number for all.
            for (const QString& kind : objects[obj])
                for (int slot : used)
                    EXPECT_TRUE(slot >= 1 && slot <= componentResultSlots(kind).size()) << where << " " << kind.toStdString() << " slot " << slot;
        }
    }
}

// The rows of the tables and their edge cases on one hand-built building.
TEST(ComponentResults, RowsFindTheirObjectsAndReadTheirSlots)
{
    // The names carry the numbers the rows search by. The part after the underscore is the ID or,
    // for a unit or distribution, the SBNr: SBNr 4 with ID 41 leads to hgen1_41 below unitH_4. The
    // parent matters as much as the name, so the same ID with SBNr 5 finds nothing.
    KernelBuilder kb;
    kb.object(QStringLiteral("HeatingUnit"), QStringLiteral("unitH_4"))
        .object(QStringLiteral("HeatGenerator1"), QStringLiteral("hgen1_41"), QStringLiteral("unitH_4"))
        .object(QStringLiteral("HeatingCircuit"), QStringLiteral("circH_3"))
        .object(QStringLiteral("HeatingDistribution"), QStringLiteral("distH_3"), QStringLiteral("circH_3"))
        .object(QStringLiteral("HeatingPipeV"), QStringLiteral("pipeHV_31"), QStringLiteral("distH_3"))
        .object(QStringLiteral("HeatingPump"), QStringLiteral("pumpH_32"), QStringLiteral("distH_3"))
        // hot water only through a unit with its own distribution
        .object(QStringLiteral("DHWUnit"), QStringLiteral("unitDHW_2"))
        .object(QStringLiteral("DHWUnitDistribution"), QStringLiteral("udistDHW_2"), QStringLiteral("unitDHW_2"))
        .object(QStringLiteral("DHWPipeA"), QStringLiteral("pipeDHWA_21"), QStringLiteral("udistDHW_2"))
        .object(QStringLiteral("DHWGenerator5"), QStringLiteral("wgen5_22"), QStringLiteral("unitDHW_2"))
        .object(QStringLiteral("DHWGenerator4"), QStringLiteral("wgen4_23"), QStringLiteral("unitDHW_2"))
        .object(QStringLiteral("DHWGenerator4"), QStringLiteral("wgen4_24"), QStringLiteral("unitDHW_2"))
        .object(QStringLiteral("DHWStorage"), QStringLiteral("wstor_25"), QStringLiteral("unitDHW_2"))
        .object(QStringLiteral("DHWGeneratorType6"), QStringLiteral("wgen6Type_26"))
        .object(QStringLiteral("DHWGenerator6"), QStringLiteral("wgen6_26"), QStringLiteral("unitDHW_2"))
        // the same prefix in two lists
        .object(QStringLiteral("AirHandlingUnitRes"), QStringLiteral("unitAC_7"))
        .object(QStringLiteral("CoolingUnit"), QStringLiteral("unitC_8"))
        .object(QStringLiteral("CoolingPumpTypePrimary"), QStringLiteral("cpumptypePRI_81"))
        .object(QStringLiteral("Chiller7"), QStringLiteral("cgen7_82"), QStringLiteral("unitC_8"));
    KernelBuilding& b = kb.building();
    // The seed follows the order of this list, and the expected numbers below depend on it.
    // wstor_25 stands eighth, so its slot 4 holds 84; cgen7_82 stands fourteenth, so its slot 5
    // holds 145. A name inserted in the middle shifts the expected values of all objects after it,
    // so new names belong at the end.
    float seed = 1;
    for (const char* n : {"hgen1_41", "pipeHV_31", "pumpH_32", "pipeDHWA_21", "wgen5_22", "wgen4_23", "wgen4_24",
                             "wstor_25", "wgen6Type_26", "wgen6_26", "unitAC_7", "unitC_8", "cpumptypePRI_81", "cgen7_82"})
        fillSlots(b.object(QString::fromLatin1(n)), seed++);
    // These two lines stand after the fill loop so that the fill cannot replace the switch. With 1
    // the generator's position 2 reads slot 3, giving 63 for seed 6; with 0 it reads slot 4,
    // giving 74 for seed 7.
    b.object(QStringLiteral("wgen4_23")).setSingle(QStringLiteral("Value"), 1, QStringLiteral("SolarValueSwitch"));
    b.object(QStringLiteral("wgen4_24")).setSingle(QStringLiteral("Value"), 0, QStringLiteral("SolarValueSwitch"));

    // unitH_4 is left out of the fill, so positions 1 and 2 of this row do not come from computed
    // slots. An empty W1 and W2 give 70 and 55, while given ones are passed through as 80 and 60.
    // Both cases count as found and calculated.
    KernelComponentRow unitEmpty = row(3, 2, 1, 0, QStringLiteral("4"));
    KernelComponentRow unitGiven = unitEmpty;
    unitGiven.W1 = 80.0;
    unitGiven.W2 = 60.0;
    // art separates the two lists: the same row with ID 7 finds unitAC_7 with 3 and nothing with
    // 2. Slot and position need not agree. The heating pump's slots 1 to 7 go to positions 1, 2,
    // 3, 5, 6, 7 and 8, so 34, its fourth slot, is expected at position 5. A row the table does
    // not list and a row whose objects do not exist both give zeros with both flags false.
    struct Case {
        const char* what;
        KernelComponentRow r;
        int art;
        std::array<float, 12> expected;
        bool found, calculated;
    } cases[] = {
        {"renewable electricity reads nothing", row(5, 1, 1, 0, QStringLiteral("1")), 2, {}, false, false},
        {"ventilation storage reads nothing", row(2, 5, 1, 7, QStringLiteral("71")), 3, {}, false, false},
        {"unlisted SubTyp reads nothing", row(3, 6, 99, 4, QStringLiteral("41")), 2, {}, false, false},
        {"heating unit, W1 W2 empty", unitEmpty, 2, values({{1, 70}, {2, 55}}), true, true},
        {"heating unit, W1 W2 given", unitGiven, 2, values({{1, 80}, {2, 60}}), true, true},
        {"boiler: eight slots", row(3, 6, 1, 4, QStringLiteral("41")), 2,
         values({{1, 11}, {2, 12}, {3, 13}, {4, 14}, {5, 15}, {6, 16}, {7, 17}, {8, 18}}), true, true},
        {"boiler under another unit", row(3, 6, 1, 5, QStringLiteral("41")), 2, {}, false, false},
        {"heating pipe by the heating rule", row(3, 4, 1, 3, QStringLiteral("31")), 2, values({{1, 21}, {2, 22}}), true, true},
        {"heating pump: seven slots skipping 4", row(3, 4, 4, 3, QStringLiteral("32")), 2,
         values({{1, 31}, {2, 32}, {3, 33}, {5, 34}, {6, 35}, {7, 36}, {8, 37}}), true, true},
        {"DHW branch pipe through the unit's distribution", row(1, 4, 3, 2, QStringLiteral("21")), 2,
         values({{1, 41}, {2, 42}, {3, 43}}), true, true},
        {"DHW standard boiler SubTyp 5 leaves 2, 3, 6", row(1, 6, 5, 2, QStringLiteral("22")), 2,
         values({{1, 51}, {4, 52}, {5, 53}, {7, 54}, {8, 55}}), true, true},
        {"DHW solar, flag yes", row(1, 6, 4, 2, QStringLiteral("23")), 2, values({{1, 61}, {2, 63}}), true, true},
        {"DHW solar, flag no", row(1, 6, 4, 2, QStringLiteral("24")), 2, values({{1, 71}, {2, 74}}), true, true},
        {"DHW storage SubTyp 2 reads other slots", row(1, 5, 2, 2, QStringLiteral("25")), 2,
         values({{1, 84}, {2, 82}, {3, 83}, {4, 85}}), true, true},
        {"DHW heat pump: type 1-7, generator 9-10", row(1, 6, 12, 2, QStringLiteral("26")), 2,
         values({{1, 91}, {2, 92}, {3, 93}, {4, 94}, {5, 95}, {6, 96}, {7, 97}, {9, 101}, {10, 102}}), true, true},
        {"residential air-handling unit", row(2, 2, 1, 0, QStringLiteral("7")), 3, values({{1, 111}, {2, 112}, {3, 113}}), true, true},
        {"non-residential list lacks it", row(2, 2, 1, 0, QStringLiteral("7")), 2, {}, false, false},
        {"cooling unit", row(4, 2, 1, 0, QStringLiteral("8")), 2, values({{1, 121}, {2, 122}, {3, 123}, {4, 124}}), true, true},
        {"primary pump type", row(4, 4, 5, 8, QStringLiteral("81")), 2,
         values({{1, 131}, {2, 132}, {3, 133}, {4, 134}, {5, 135}, {6, 136}, {7, 137}, {8, 138}, {9, 139}}), true, true},
        {"absorption chiller SubTyp 7", row(4, 6, 7, 8, QStringLiteral("82")), 2, values({{5, 145}, {6, 146}}), true, true},
        {"absorption chiller SubTyp 9", row(4, 6, 9, 8, QStringLiteral("82")), 2,
         values({{1, 141}, {2, 142}, {3, 143}, {4, 144}}), true, true},
        {"missing objects", row(1, 4, 1, 9, QStringLiteral("99")), 2, {}, false, false},
    };
    // Each case gets its own CurrentKernelObjects, so an object found by one row cannot influence
    // the next. The arrays are compared exactly, which works because the values are small whole
    // numbers that a float holds without rounding.
    for (const Case& c : cases) {
        CurrentKernelObjects current;
        const KernelComponentResults got = GetKernelComponentResults(&b, c.r, c.art, current);
        EXPECT_EQ(got.values, c.expected) << c.what;
        EXPECT_EQ(got.found, c.found) << c.what;
        EXPECT_EQ(got.calculated, c.calculated) << c.what;
    }
    // A null building is allowed and gives zeros. This call also uses the form without a
    // CurrentKernelObjects argument.
    EXPECT_EQ(GetKernelComponentResults(nullptr, row(3, 2, 1, 0, QStringLiteral("4")), 2).values, (std::array<float, 12>{}));
}

// A unit's own distribution wins over the circuit's; each try fails on its own.
TEST(ComponentResults, DistributionRuleTakesTheLaterSuccess)
{
    // Circuit and unit both carry the number 2 and each has a distribution, so both tries of the
    // rule succeed for SBNr 2. Pipe 5 hangs below the circuit's distribution and pipe 6 below the
    // unit's, so the pipe that is found shows which try won.
    KernelBuilder kb;
    kb.object(QStringLiteral("DHWCircuit"), QStringLiteral("circDHW_2"))
        .object(QStringLiteral("DHWDistribution"), QStringLiteral("distDHW_2"), QStringLiteral("circDHW_2"))
        .object(QStringLiteral("DHWPipeV"), QStringLiteral("pipeDHWV_5"), QStringLiteral("distDHW_2"))
        .object(QStringLiteral("DHWUnit"), QStringLiteral("unitDHW_2"))
        .object(QStringLiteral("DHWUnitDistribution"), QStringLiteral("udistDHW_2"), QStringLiteral("unitDHW_2"))
        .object(QStringLiteral("DHWPipeV"), QStringLiteral("pipeDHWV_6"), QStringLiteral("udistDHW_2"));
    KernelBuilding& b = kb.building();
    fillSlots(b.object(QStringLiteral("pipeDHWV_5")), 1);
    fillSlots(b.object(QStringLiteral("pipeDHWV_6")), 2);
    CurrentKernelObjects current;
    // Pipe 5 exists, but the rule ends at the unit's distribution, which does not contain it. The
    // search for the pipe does not go back to the circuit's distribution, so the row counts as not
    // found.
    EXPECT_FALSE(GetKernelComponentResults(&b, row(1, 4, 1, 2, QStringLiteral("5")), 2, current).found);
    const KernelComponentResults got = GetKernelComponentResults(&b, row(1, 4, 1, 2, QStringLiteral("6")), 2, current);
    EXPECT_EQ(got.values, values({{1, 21}, {2, 22}}));
    // every object found is the current one of its kind
    EXPECT_EQ(current.current(QStringLiteral("DHWUnitDistribution")), b.tryObject(QStringLiteral("udistDHW_2")));
    // The circuit's distribution stays recorded although the unit's one won, because the current
    // objects are kept by kind and the two are of different kinds.
    EXPECT_EQ(current.current(QStringLiteral("DHWDistribution")), b.tryObject(QStringLiteral("distDHW_2")));
    EXPECT_EQ(current.current(QStringLiteral("DHWPipeV")), b.tryObject(QStringLiteral("pipeDHWV_6")));
}

// Objects of a building not calculated: zeros, found, not calculated; a result missing halfway
// keeps the values read before it.
TEST(ComponentResults, ResultsNotComputedReadAsZerosAndSaySo)
{
    KernelBuilder kb;
    kb.object(QStringLiteral("CoolingUnit"), QStringLiteral("unitC_1"));
    KernelBuilding& b = kb.building();
    const KernelComponentRow r = row(4, 2, 1, 0, QStringLiteral("1"));
    // The unit exists but has no value in any slot yet. So found depends on the objects alone, and
    // calculated on whether their values could be read.
    KernelComponentResults got = GetKernelComponentResults(&b, r, 2);
    EXPECT_EQ(got.values, (std::array<float, 12>{}));
    EXPECT_TRUE(got.found);
    EXPECT_FALSE(got.calculated);
    // slots 1 and 3 computed: the read ends at slot 2
    b.object(QStringLiteral("unitC_1")).setSingle(QStringLiteral("Value"), 6.0F, QStringLiteral("PrimarySupply"));
    b.object(QStringLiteral("unitC_1")).setSingle(QStringLiteral("Value"), 27.0F, QStringLiteral("RecoolingSupply"));
    got = GetKernelComponentResults(&b, r, 2);
    // The 27 stored for RecoolingSupply does not reach position 3, because the read stops at the
    // empty slot 2 before it. Zeros after such a stop mean not read, and calculated is the flag
    // that tells them from computed zeros.
    EXPECT_EQ(got.values, values({{1, 6.0F}}));
    EXPECT_FALSE(got.calculated);
}

// The row as the Energie table holds it.
TEST(ComponentResults, RowIsReadFromTheEnergieTable)
{
    auto t = wb::shell::MemTable::create(QStringLiteral("EnergieTabelle"));
    t->open();
    t->append();
    // The ID is stored as a number but expected back as the text "41", the form in which the rows
    // above carry it and in which it ends the object names.
    t->fieldByName(QStringLiteral("ID")).setAsInteger(41);
    t->fieldByName(QStringLiteral("Typ")).setAsInteger(3);
    t->fieldByName(QStringLiteral("Funktion")).setAsInteger(2);
    t->fieldByName(QStringLiteral("SubTyp")).setAsInteger(1);
    t->fieldByName(QStringLiteral("SBNr")).setAsInteger(4);
    t->fieldByName(QStringLiteral("W1")).setAsFloat(75);
    t->fieldByName(QStringLiteral("Bezeichnung")).setAsString(QStringLiteral("Kessel"));
    t->post();
    const KernelComponentRow r = componentRowOf(*t);
    EXPECT_EQ(r.ID, QStringLiteral("41"));
    EXPECT_EQ(std::tuple(r.Typ, r.Funktion, r.SubTyp, r.SBNr), std::tuple(3, 2, 1, 4));
    EXPECT_DOUBLE_EQ(r.W1.toDouble(), 75);
    // W2 was not set and has to come back as null, not 0. The heating unit tells the two apart: an
    // empty W2 gives 55, whereas a given one is used as it stands.
    EXPECT_TRUE(r.W2.isNull());
}

// Each parameter comes out at the position of its catalogue label (the row's W number the
// transfer hands to that attribute), not at the position of a plant result.
TEST(ComponentResults, ParametersComeOutAtTheirLabelsPositions)
{
    KernelBuilder kb;
    kb.object(QStringLiteral("HeatingUnit"), QStringLiteral("unitH_4"))
        .object(QStringLiteral("HeatGenerator3"), QStringLiteral("hgen3_41"), QStringLiteral("unitH_4"))
        .object(QStringLiteral("HeatGenerator14"), QStringLiteral("hgen14_42"), QStringLiteral("unitH_4"))
        .object(QStringLiteral("HeatingStorage"), QStringLiteral("hstor_43"), QStringLiteral("unitH_4"))
        .object(QStringLiteral("HeatGeneratorType12"), QStringLiteral("hgen12Type_44"))
        .object(QStringLiteral("HeatGenerator12"), QStringLiteral("hgen12_44"), QStringLiteral("unitH_4"))
        .object(QStringLiteral("HeatGeneratorType8"), QStringLiteral("hgen8Type_45"))
        .object(QStringLiteral("HeatGenerator8"), QStringLiteral("hgen8_45"), QStringLiteral("unitH_4"))
        .object(QStringLiteral("HeatGeneratorType15"), QStringLiteral("hgen15Type_46"))
        .object(QStringLiteral("HeatGenerator15"), QStringLiteral("hgen15_46"), QStringLiteral("unitH_4"))
        .object(QStringLiteral("HeatGenerator5"), QStringLiteral("hgen5_47"), QStringLiteral("unitH_4"))
        .object(QStringLiteral("HeatingCircuit"), QStringLiteral("circH_3"))
        .object(QStringLiteral("HeatingDistribution"), QStringLiteral("distH_3"), QStringLiteral("circH_3"))
        .object(QStringLiteral("HeatingPump"), QStringLiteral("pumpH_32"), QStringLiteral("distH_3"))
        .object(QStringLiteral("CoolingCircuit"), QStringLiteral("circC_50"))
        .object(QStringLiteral("CoolingUnit"), QStringLiteral("unitC_8"))
        .object(QStringLiteral("CoolingPumpTypePrimary"), QStringLiteral("cpumptypePRI_81"))
        .object(QStringLiteral("Chiller7"), QStringLiteral("cgen7_82"), QStringLiteral("unitC_8"));
    KernelBuilding& b = kb.building();
    // Each case moves a single attribute and names the position where it must appear. Some rows
    // draw on two objects, as SubTyp 12 does: EtaGZ at position 1 comes from hgen12Type_44 and
    // UsefulHeatGZ at position 5 from hgen12_44. One object can also serve two SubTyps: cgen7_82
    // gives PLV at position 5 for SubTyp 7 and Value1 at position 1 for SubTyp 9.
    struct Case {
        const char* object;
        const char* key; // the attribute the transfer fills from W<pos>
        KernelComponentRow r;
        int pos;
    } cases[] = {
        {"hgen3_41", "StandbyLoss70", row(3, 6, 3, 4, QStringLiteral("41")), 1},
        {"hgen3_41", "EfficiencyPart", row(3, 6, 3, 4, QStringLiteral("41")), 3},
        {"hgen3_41", "EfficiencyFull", row(3, 6, 3, 4, QStringLiteral("41")), 4},
        {"hgen3_41", "NominalPower", row(3, 6, 3, 4, QStringLiteral("41")), 8},
        {"hgen14_42", "NominalOutput", row(3, 6, 14, 4, QStringLiteral("42")), 1},
        {"hstor_43", "StandbyLoss", row(3, 5, 1, 4, QStringLiteral("43")), 1},
        {"hstor_43", "Volume", row(3, 5, 1, 4, QStringLiteral("43")), 2},
        {"hstor_43", "ChargingPumpPower", row(3, 5, 1, 4, QStringLiteral("43")), 3},
        {"hgen12Type_44", "EtaGZ", row(3, 6, 12, 4, QStringLiteral("44")), 1},
        {"hgen12Type_44", "MaxChargeTemperature", row(3, 6, 12, 4, QStringLiteral("44")), 4},
        {"hgen12_44", "UsefulHeatGZ", row(3, 6, 12, 4, QStringLiteral("44")), 5},
        {"hgen12_44", "ElectricShare", row(3, 6, 12, 4, QStringLiteral("44")), 10},
        {"hgen8Type_45", "SecondaryFlow", row(3, 6, 8, 4, QStringLiteral("45")), 7},
        {"hgen8_45", "MonthlyConstant", row(3, 6, 20, 4, QStringLiteral("45")), 8},
        {"hgen8_45", "OperatingLimit", row(3, 6, 8, 4, QStringLiteral("45")), 9},
        {"hgen8_45", "NominalHeatOutput", row(3, 6, 8, 4, QStringLiteral("45")), 11},
        {"hgen8_45", "WaterContent", row(3, 6, 8, 4, QStringLiteral("45")), 12},
        {"hgen15Type_46", "FuelRegained", row(3, 6, 15, 4, QStringLiteral("46")), 8},
        {"hgen15_46", "BivalenceTemperature", row(3, 6, 15, 4, QStringLiteral("46")), 10},
        {"hgen5_47", "ApertureArea", row(3, 6, 5, 4, QStringLiteral("47")), 1},
        {"pumpH_32", "GeneratorPressure", row(3, 4, 4, 3, QStringLiteral("32")), 2},
        {"pumpH_32", "VminRatio", row(3, 4, 4, 3, QStringLiteral("32")), 6},
        {"pumpH_32", "Value8", row(3, 4, 4, 3, QStringLiteral("32")), 8},
        {"cpumptypePRI_81", "Value1", row(4, 4, 5, 8, QStringLiteral("81")), 1},
        {"cpumptypePRI_81", "Value9", row(4, 4, 5, 8, QStringLiteral("81")), 9},
        {"circC_50", "SupplyTemperature", row(4, 1, 1, 0, QStringLiteral("50")), 1},
        {"circC_50", "ReturnTemperature", row(4, 1, 1, 0, QStringLiteral("50")), 2},
        {"unitC_8", "PrimarySupply", row(4, 2, 1, 0, QStringLiteral("8")), 1},
        {"unitC_8", "RecoolingReturn", row(4, 2, 1, 0, QStringLiteral("8")), 4},
        {"cgen7_82", "PLV", row(4, 6, 7, 8, QStringLiteral("82")), 5},
        {"cgen7_82", "EER", row(4, 6, 7, 8, QStringLiteral("82")), 6},
        {"cgen7_82", "Value1", row(4, 6, 9, 8, QStringLiteral("82")), 1},
        {"cgen7_82", "Value4", row(4, 6, 9, 8, QStringLiteral("82")), 4},
    };
    // A slot without a value would end the read early and hide the positions after it, so all
    // slots of all objects used here are set to 0 first. This has to be complete before the second
    // loop starts, because a row may also read an object that belongs to another case. Objects
    // listed several times are just zeroed again.
    for (const Case& c : cases) { // every slot computed, 0
        KernelObject& o = b.object(QString::fromLatin1(c.object));
        for (const QString& key : componentResultSlots(o.kind().kind))
            o.setSingle(QStringLiteral("Value"), 0.0F, key);
    }
    for (const Case& c : cases) {
        KernelObject& o = b.object(QString::fromLatin1(c.object));
        // With everything else at 0, the one 7.5 must be the only value in the result. Comparing
        // the whole array therefore catches a value at the wrong position as well as one that
        // comes out twice.
        o.setSingle(QStringLiteral("Value"), 7.5F, QString::fromLatin1(c.key));
        CurrentKernelObjects current;
        const KernelComponentResults got = GetKernelComponentResults(&b, c.r, 2, current);
        std::array<float, 12> expected{};
        expected[std::size_t(c.pos - 1)] = 7.5F;
        EXPECT_EQ(got.values, expected) << c.object << " " << c.key;
        // The slot goes back to 0 rather than to empty. Several cases share an object, and the
        // next one needs this slot computed but without the 7.5.
        o.setSingle(QStringLiteral("Value"), 0.0F, QString::fromLatin1(c.key));
    }
}
