// After the transfer, the result read-back finds every row's objects under the names the transfer
// gave them (rows whose kind the read-back lists), and makes them the current objects.
#include "TransferFixture.h"
#include "kernel18599/coupling/KernelComponentResults.h"

#include <gtest/gtest.h>

using namespace wb::kernel;
using namespace wb::kernel::transfer::test;

namespace {
QString q(const char* s) { return QString::fromUtf8(s); }
} // namespace

TEST(ComponentNames, ReadBackFindsWhatTheTransferCreated)
{
    Variant v;
    // central hot water: boiler, transfer, circuit, unit, three pipe kinds, pump, storage
    centralDHW(v);
    // room heating: unit, circuit, and a circuit kind the read-back does not list
    v.add({{"ID", 200}, {"Typ", 3}, {"Funktion", 2}, {"SubTyp", 1}, {"Bezeichnung", q("Kessel-Einheit")}});
    v.add({{"ID", 100}, {"Typ", 3}, {"Funktion", 1}, {"SubTyp", 1}, {"Bezeichnung", q("HK")}, {"W1", 70.0},
           {"W2", 55.0}, {"I1", 1}, {"I2", 2}, {"I3", 1}, {"I4", 2}, {"I5", 1}, {"B1", true}, {"B2", false},
           {"EEH1ID", 200}, {"EEH1D", 100.0}});
    // renewable electricity: never read back
    v.add({{"ID", 90}, {"Typ", 5}, {"Funktion", 6}, {"SubTyp", 1}, {"Bezeichnung", q("Dach")}, {"I1", 0}, {"I2", 0},
           {"I3", 20}, {"I4", 5}, {"I5", 15}, {"W1", 1.6}});
    v.run();

    const std::map<int, bool> found = {{70, true}, {30, true}, {10, true}, {20, true}, {40, true}, {41, true}, {42, true},
                                       {50, true}, {60, true}, {200, true}, {100, true}, {90, false}};
    wb::shell::MemTable& e = *v.model.VariantTables(0)->EnergieTabelle;
    CurrentKernelObjects current;
    int rows = 0;
    for (e.first(); !e.eof(); e.next()) {
        const KernelComponentRow r = componentRowOf(e);
        const KernelComponentResults got = GetKernelComponentResults(v.kernel, 0, r, 3, current);
        ASSERT_TRUE(found.count(r.ID.toInt())) << r.ID.toStdString();
        EXPECT_EQ(got.found, found.at(r.ID.toInt())) << "row " << r.ID.toStdString();
        ++rows;
    }
    EXPECT_EQ(rows, int(found.size()));
    // the heating unit row without W1/W2 reads the design temperatures' defaults
    KernelComponentRow unit;
    unit.Typ = 3;
    unit.Funktion = 2;
    unit.SubTyp = 1;
    unit.ID = q("200");
    EXPECT_EQ(GetKernelComponentResults(v.kernel, 0, unit, 3).values[0], 70.0F);
    EXPECT_EQ(current.current(q("DHWPipeA")), v.building().tryObject(q("pipeDHWA_42")));
    EXPECT_EQ(current.current(q("DHWPumpType")), v.building().tryObject(q("pumpDHWType_50")));
    EXPECT_THROW(GetKernelComponentResults(v.kernel, 30, unit, 3), wb::EInternException);
}
