// The residential table set: the boundary zones, the new project's content, the zone tree's
// numbers and the undo kind words.
#include "window4108/model/ResidentialFile.h"
#include "window4108/model/ResidentialTables.h"
#include "ResidentialModel.h"

#include "shell/dataext/ChangeLog.h"

#include <gtest/gtest.h>

using namespace wb::window4108;
using wb::project::TProjectModel;
using wb::shell::MemTable;

namespace {

struct Model : wbtest::ResidentialModel {
    // Lists what the table's current range lets through and moves the cursor as it goes. A test
    // that needs a particular row locates it afterwards.
    QList<int> ids(MemTable& t)
    {
        QList<int> out;
        for (t.first(); !t.eof(); t.next())
            out << t.fieldByName(QStringLiteral("ID")).asInteger();
        return out;
    }
};

} // namespace

TEST(ResidentialTables, BoundaryZonesAreHiddenNeverDoubledAndUnchanged)
{
    Model x;
    auto& s = *x.m.VariantTables(0);
    // Three views of the zones: the main table and the calculation table hide all boundary zones,
    // while the lookup offers 2 and 3.
    EXPECT_TRUE(x.ids(*s.ZonenTabelle).isEmpty());
    EXPECT_EQ(x.ids(*s.ZonenLookup3), (QList<int>{2, 3}));
    EXPECT_TRUE(x.ids(*s.CalcZonenTabelle).isEmpty());
    // Reopening and the explicit call after it each have a chance to add the boundary zones again;
    // the list without the range must still show each ID once.
    x.m.InitVariantTables(0); // reopening
    addBoundaryZones(s);
    s.ZonenTabelle->cancelRange();
    EXPECT_EQ(x.ids(*s.ZonenTabelle), (QList<int>{0, 1, 2, 3}));
    s.ZonenTabelle->locate(QStringLiteral("ID"), 3);
    EXPECT_FALSE(s.ZonenTabelle->fieldByName(QStringLiteral("DIN")).asBoolean());
    EXPECT_EQ(s.ZonenTabelle->fieldByName(QStringLiteral("Bezeichnung")).asString(), QStringLiteral("Beheizt (extern)"));
    // Boundary zones are not a user's change, so adding them must leave no live entry in the
    // change log.
    int live = 0;
    for (const auto& e : s.changeLog(*s.ZonenTabelle).entries())
        live += e.live ? 1 : 0;
    EXPECT_EQ(live, 0);
}

TEST(ResidentialTables, NewProjectContent)
{
    Model x;
    addNewProjectDefaults(x.m, QStringLiteral("A=;m\r\n"), QDateTime(QDate(2026, 12, 31), QTime(10, 0)));
    auto& s = *x.m.VariantTables(0);
    // Just the project's own zone is listed, since the range keeps 0 to 3 out of sight.
    EXPECT_EQ(x.ids(*s.ZonenTabelle), (QList<int>{5}));
    // ids() has run to the end of a table with one visible row, and the field read here is still
    // that row's.
    EXPECT_EQ(s.ZonenTabelle->fieldByName(QStringLiteral("Bezeichnung")).asString(), QStringLiteral("Wohnbereich"));
    EXPECT_EQ(x.ids(*s.EnergieTabelle).size(), 3);
    EXPECT_EQ(x.m.Tables().VariantenTabelle->recordCount(), 30);
    EXPECT_EQ(x.m.Tables().ProjektTabelle->fieldByName(QStringLiteral("Variablen")).asString(),
              QStringLiteral("A=;m\r\n"));
}

TEST(ResidentialTables, ZoneTreeNumbers)
{
    // The factor is 0.32 from 2.5 to 3.0, both ends included. At 4.0 it is 0.21, which equals
    // 1/4.0 − 0.04. At 2.0 and 6.0 that formula would give 0.46 and about 0.127, but 0.32 is
    // expected there.
    const std::pair<double, double> area[] = {{2.5, 0.32}, {3.0, 0.32}, {2.8, 0.32}, {4.0, 0.21}, {2.0, 0.32}, {6.0, 0.32}};
    for (const auto& [hg, factor] : area)
        EXPECT_NEAR(zoneUsableArea(hg, 100), factor * 100, 1e-9) << hg;
    // Kinds 1 and 2 take 0.76 and 0.8 of the second argument; kinds 3 and 4 ignore it and return
    // the third one unchanged.
    EXPECT_DOUBLE_EQ(zoneAirVolume(1, 100, 7), 76);
    EXPECT_DOUBLE_EQ(zoneAirVolume(2, 100, 7), 80);
    EXPECT_DOUBLE_EQ(zoneAirVolume(3, 100, 7), 7);
    EXPECT_DOUBLE_EQ(zoneAirVolume(4, 100, 7), 7);
}

TEST(ResidentialTables, UndoKindWords)
{
    // page and subPage are C strings, so STREQ compares their characters and not the pointers.
    EXPECT_STREQ(undoPlaceOf(QStringLiteral("Verbrauchswerte"))->page, "TPGrundlagen");
    EXPECT_EQ(undoPlaceOf(QStringLiteral("Verbrauchswerte"))->tag, 0);
    EXPECT_STREQ(undoPlaceOf(QStringLiteral("Bauteilaufbau"))->subPage, "BTTabAufbau");
    // A word without a place gives a null pointer, which a caller must test for before using the
    // result.
    EXPECT_EQ(undoPlaceOf(QString()), nullptr);
    EXPECT_EQ(undoPlaceOf(QStringLiteral("zone")), nullptr);
}

TEST(ResidentialTables, VariantEntriesWithoutSlashAreRepaired)
{
    wb::util::TIniList ini;
    ini.SetText("[VARIANTEN]\r\nStammdaten=0/Stammdaten\r\nVariante 1=1\r\n");
    EXPECT_TRUE(repairVariantEntries(ini));
    QStringList lines;
    ini.ReadSectionValues(QStringLiteral("VARIANTEN"), &lines);
    // The missing part is filled in from the key, so 1 becomes 1/Variante 1. The entry that
    // already has a slash stays as it was, and the order is kept.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Stammdaten=0/Stammdaten"), QStringLiteral("Variante 1=1/Variante 1")}));
}

TEST(ResidentialTables, OldConsumptionRowsGoIntoTheProjectRecord)
{
    struct Case {
        QByteArray stream;
        int etr, ges, tw, dauer;
        double leer;
    };
    // One row stands for 36 months, two for 24. A vacancy of 80 percent ends up as 0.5, and 10.4
    // and 20 together as 0.15. Consumption is summed (11000 + 10000 = 21000), and the carrier is 4
    // because 2010 is the earlier row although it comes second. The unknown column Fremd does no
    // harm.
    const Case cases[] = {
        {"\"Von\",\"VEtr\",\"VerbrauchH\",\"VerbrauchWW\",\"VLeerstand\"\r\n01/01/2010,3,12000.4,2500,80\r\n", 3, 12000, 2500,
         36, 0.5},
        {"\"Von\",\"VEtr\",\"VerbrauchH\",\"VerbrauchWW\",\"VLeerstand\",\"Fremd\"\r\n01/01/2011,2,11000,2000,10.4,x\r\n"
         "01/01/2010,4,10000,1900,20,y\r\n",
         4, 21000, 3900, 24, 0.15},
    };
    for (const Case& k : cases) {
        // A new model for each case, so no value from the previous one can satisfy the checks.
        Model x;
        MemTable& p = *x.m.Tables().ProjektTabelle;
        takeOldConsumption(p, k.stream);
        EXPECT_EQ(p.fieldByName("VETR1").asInteger(), k.etr); // the earliest row's carrier
        EXPECT_EQ(p.fieldByName("VGes1").asInteger(), k.ges);
        EXPECT_EQ(p.fieldByName("VTW1").asInteger(), k.tw);
        EXPECT_EQ(p.fieldByName("VModus4Dauer").asInteger(), k.dauer);
        EXPECT_NEAR(p.fieldByName("VLeerH1").asFloat(), k.leer, 1e-6);
        EXPECT_NEAR(p.fieldByName("VLeerTW1").asFloat(), k.leer, 1e-6);
    }
    Model x;
    // A quote that is never closed ends in an exception and not in a partly read row.
    EXPECT_THROW(takeOldConsumption(*x.m.Tables().ProjektTabelle, "\"Von\"\r\n\"kaputt"), std::exception);
}
