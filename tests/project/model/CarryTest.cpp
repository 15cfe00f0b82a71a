// A posted change carried into other selected rows of the same table.
#include "ProjectFixture.h"

#include <gtest/gtest.h>

using namespace wbtest;
using namespace wb::project;

// Several selected rows take the posted row's changes; they are found by ID, so rows of equal
// names each get it once.
TEST(CarryToRows, SelectedRowsTakeTheChangeByID)
{
    Project p;
    MemTable& f = *p.m.VariantTables(0)->FlaechenTabelle;
    addRow(f, {{"ID", 12}, {"Bauteilname", "AW Süd"}, {"Flaeche", 5.0}});
    editRow(f, 10, {{"Flaeche", 25.0}});
    p.m.ResolveDelta(f, 0);
    int checked = 0;
    EXPECT_EQ(p.m.CarryToRows(f, 0, {10, 11, 12}, [&](MemTable&) { ++checked; }), 2);
    EXPECT_EQ(checked, 2);
    for (int id : {10, 11, 12})
        EXPECT_DOUBLE_EQ(valueAt(f, id, "Flaeche").toDouble(), 25.0) << id;
    EXPECT_EQ(valueAt(f, 11, "Bauteilname").toString(), QString::fromUtf8("AW Süd"));
    EXPECT_EQ(f.fieldByName("ID").asInteger(), 10); // the posted row stays current
}
