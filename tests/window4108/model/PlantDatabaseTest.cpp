// Plant database exchange: taking a stored plant into a new or an existing area (slots, keep
// flags, service filter), storing an area, strand or component, the category filter, and the
// thermal-bridge take-over.
#include "window4108/model/PlantDatabase.h"
#include "window4108/model/ResidentialTables.h"

#include "project/model/ProjectModel.h"
#include "shell/base/Exceptions.h"
#include "shell/data/MemTable.h"
#include "support/TableRows.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace wb::window4108;
using wb::shell::MemTable;

namespace {

using Values = std::initializer_list<std::pair<const char*, QVariant>>;

using wbtest::addRow;

struct Env {
    wb::project::TProjectModel m{QString(), QString(), false};
    MemTable* e = nullptr;
    std::unique_ptr<MemTable> master = MemTable::create(QStringLiteral("HeizDBTabelle"));
    std::unique_ptr<MemTable> detail = MemTable::create(QStringLiteral("HeizDBDetailTabelle"));
    int next = 100;
    std::function<int()> nextId = [this] { return next++; };
    // kinds 7 of heating transfer and 18 of heating generation are existing-plant kinds
    KindIsExisting existing = [](int t, int f, int s) { return t == 3 && ((f == 3 && s == 7) || (f == 6 && s == 18)); };
    Env()
    {
        m.ProjectKind = 1;
        m.NewProject();
        addNewProjectDefaults(m, QString(), QDateTime::currentDateTime());
        e = m.VariantTables(0)->EnergieTabelle; // 4 area, 5 TW strand, 7 H strand
        master->open();
        detail->open();
    }
    // the database plant: hot water distribution and generator, heating transfer (existing kind),
    // heating generator of a kind no catalogue holds
    void storedPlant()
    {
        addRow(*detail, {{"ID", 1}, {"Typ", 1}, {"Funktion", 4}, {"SubTyp", 1}, {"Bezeichnung", "TW-Netz"}, {"W1", 12.5}, {"Ort", 1}});
        addRow(*detail, {{"ID", 1}, {"Typ", 1}, {"Funktion", 6}, {"SubTyp", 3}, {"Bezeichnung", "TW-Kessel"}, {"Energie", 2}, {"Deckung", 100}});
        addRow(*detail, {{"ID", 1}, {"Typ", 3}, {"Funktion", 3}, {"SubTyp", 7}, {"Bezeichnung", "HK alt"}, {"I1", 1}, {"B2", true}});
        addRow(*detail, {{"ID", 1}, {"Typ", 3}, {"Funktion", 6}, {"SubTyp", 77}, {"Bezeichnung", "Sonderkessel"}, {"W12", 3.0}});
    }
    QVariant get(int id, const char* field)
    {
        return e->locate("ID", id) ? e->fieldByName(QString::fromLatin1(field)).value() : QVariant();
    }
    int idOf(const char* name) { return e->locate("Bezeichnung", QString::fromUtf8(name)) ? e->fieldByName("ID").asInteger() : 0; }
    int count() { return e->recordCount(); }
    void take(const TPlantTarget& t)
    {
        int area = 0;
        TStrandSlots s = PreparePlantTarget(*e, t, nextId, &area);
        HeizungUebernehmen(*e, *detail, area, s, existing, nextId);
    }
};

} // namespace

TEST(PlantDatabaseTake, NewAreaDropsTheUnusedStrand)
{
    Env env;
    env.storedPlant();
    TPlantTarget t;
    t.newArea = true;
    t.hkTemp = 1;
    env.take(t);
    const int area = env.idOf("neuer Bereich");
    ASSERT_EQ(area, 100);
    EXPECT_EQ(env.get(area, "Funktion").toInt(), 1);
    EXPECT_EQ(env.get(area, "Bereich").toInt(), area);
    const int tw = env.idOf("TW-Strang"); // the initial one comes first
    EXPECT_EQ(tw, 5);
    EXPECT_EQ(env.idOf("L-Strang"), 0) << "the empty ventilation strand is removed again";
    ASSERT_TRUE(env.e->locate("SBNr;Bezeichnung", {area, "H-Strang"}));
    const int h = env.e->fieldByName("ID").asInteger();
    EXPECT_EQ(env.e->fieldByName("HKTemp").asInteger(), 1);
    ASSERT_TRUE(env.e->locate("SBNr;Bezeichnung", {area, "TW-Strang"}));
    const int newTw = env.e->fieldByName("ID").asInteger();
    EXPECT_EQ(env.count(), 3 + 3 + 4);
    const int net = env.idOf("TW-Netz");
    EXPECT_EQ(env.get(net, "SBNr").toInt(), newTw);
    EXPECT_EQ(env.get(net, "Bereich").toInt(), area);
    EXPECT_DOUBLE_EQ(env.get(net, "W1").toDouble(), 12.5);
    EXPECT_TRUE(env.get(net, "W2").isNull()) << "empty stays empty";
    EXPECT_EQ(env.get(net, "Ort").toInt(), 1);
    const int old = env.idOf("HK alt");
    EXPECT_EQ(env.get(old, "SBNr").toInt(), h);
    EXPECT_TRUE(env.get(old, "Bestand").toBool());
    EXPECT_TRUE(env.get(old, "B2").toBool());
    const int odd = env.idOf("Sonderkessel");
    EXPECT_FALSE(env.get(odd, "Bestand").toBool()) << "a kind the catalogue lacks";
    EXPECT_DOUBLE_EQ(env.get(odd, "W12").toDouble(), 3.0);
}

TEST(PlantDatabaseTake, ChosenHeatingStrandIsEmptiedOnly)
{
    Env env;
    env.storedPlant();
    addRow(*env.e, {{"ID", 20}, {"Typ", 1}, {"Funktion", 6}, {"SBNr", 5}, {"Bereich", 4}, {"Bezeichnung", "alter TW-Erzeuger"}});
    addRow(*env.e, {{"ID", 21}, {"Typ", 3}, {"Funktion", 6}, {"SBNr", 7}, {"Bereich", 4}, {"Bezeichnung", "alter Kessel"}});
    TPlantTarget t;
    t.area = 4;
    t.strand = 7;
    t.hkTemp = 4;
    env.take(t);
    EXPECT_EQ(env.idOf("alter Kessel"), 0);
    EXPECT_EQ(env.idOf("alter TW-Erzeuger"), 20);
    EXPECT_EQ(env.idOf("TW-Netz"), 0) << "only the heating components are taken";
    EXPECT_EQ(env.get(env.idOf("HK alt"), "SBNr").toInt(), 7);
    EXPECT_EQ(env.get(env.idOf("Sonderkessel"), "SBNr").toInt(), 7);
    EXPECT_EQ(env.get(7, "HKTemp").toInt(), 4);
    EXPECT_EQ(env.idOf("L-Strang"), 0);
    EXPECT_EQ(env.count(), 3 + 1 + 2);
}

TEST(PlantDatabaseTake, WithoutStrandOrDeletion)
{
    Env env;
    env.storedPlant();
    addRow(*env.e, {{"ID", 20}, {"Typ", 3}, {"Funktion", 2}, {"SBNr", 4}, {"Bereich", 4}, {"Bezeichnung", "H-Strang 2"}});
    addRow(*env.e, {{"ID", 21}, {"Typ", 3}, {"Funktion", 6}, {"SBNr", 7}, {"Bereich", 4}, {"Bezeichnung", "alter Kessel"}});
    TPlantTarget t;
    t.area = 4;
    t.deleteEntries = false;
    t.hkTemp = 1;
    env.take(t);
    EXPECT_EQ(env.idOf("alter Kessel"), 21);
    EXPECT_EQ(env.get(env.idOf("TW-Netz"), "SBNr").toInt(), 5);
    EXPECT_EQ(env.get(env.idOf("HK alt"), "SBNr").toInt(), 7) << "the first strand of its service";
    EXPECT_EQ(env.get(7, "HKTemp").toInt(), 1);
    EXPECT_EQ(env.get(20, "HKTemp").toInt(), 3);
    EXPECT_EQ(env.idOf("L-Strang"), 0) << "created, left empty, removed";
    EXPECT_EQ(env.count(), 3 + 2 + 4);

    // with deletion and no chosen strand every strand is emptied; the last of a service gets the rows
    Env d;
    d.storedPlant();
    addRow(*d.e, {{"ID", 20}, {"Typ", 3}, {"Funktion", 2}, {"SBNr", 4}, {"Bereich", 4}, {"Bezeichnung", "H-Strang 2"}});
    addRow(*d.e, {{"ID", 21}, {"Typ", 3}, {"Funktion", 6}, {"SBNr", 7}, {"Bereich", 4}, {"Bezeichnung", "alter Kessel"}});
    t.deleteEntries = true;
    d.take(t);
    EXPECT_EQ(d.idOf("alter Kessel"), 0);
    EXPECT_EQ(d.get(d.idOf("HK alt"), "SBNr").toInt(), 20);
    EXPECT_EQ(d.idOf("H-Strang"), 7) << "an emptied strand that is not in a slot stays";
}

TEST(PlantDatabaseTake, NoAreaIsRefused)
{
    Env env;
    env.storedPlant();
    TPlantTarget t;
    t.area = 0;
    try {
        env.take(t);
        FAIL();
    } catch (const wb::EGUIException& x) {
        EXPECT_EQ(x.message(), QStringLiteral("Es muß ein Bereich angegeben werden!"));
    }
    EXPECT_EQ(env.count(), 3);
    EXPECT_EQ(env.next, 100);
}

TEST(PlantDatabaseList, CategoryFilter)
{
    EXPECT_EQ(plantCategoryFilter(0, 0, 0), QString());
    EXPECT_EQ(plantCategoryFilter(2, 0, 5), QStringLiteral("KatTW = 2 and KatH = 5"));
    EXPECT_EQ(plantCategoryFilter(0, 3, 0), QStringLiteral("KatL = 3"));
    Env env;
    for (int k : {5, 2, 5, 0})
        addRow(*env.master, {{"Bezeichnung", QStringLiteral("Anlage %1").arg(k)}, {"KatH", k}});
    env.master->setFilter(plantCategoryFilter(0, 0, 5));
    env.master->setFiltered(true);
    EXPECT_EQ(env.master->recordCount(), 2);
}

TEST(PlantDatabaseStore, AreaStrandOrComponent)
{
    Env env;
    addRow(*env.e, {{"ID", 20}, {"Typ", 1}, {"Funktion", 5}, {"SubTyp", 1}, {"SBNr", 5}, {"Bereich", 4}, {"Bezeichnung", "Speicher"},
                    {"W1", 1.5}, {"I2", 3}});
    addRow(*env.e, {{"ID", 21}, {"Typ", 3}, {"Funktion", 6}, {"SubTyp", 14}, {"SBNr", 7}, {"Bereich", 4}, {"Bezeichnung", "Kessel"},
                    {"Energie", 2}});
    env.e->locate("ID", 21);
    env.e->edit();
    env.e->fieldByName("Ort").clear();
    env.e->fieldByName("B3").clear();
    env.e->post();
    EXPECT_EQ(plantRowsForDatabase(*env.e, 4), (std::vector<int>{20, 21}));
    EXPECT_EQ(plantRowsForDatabase(*env.e, 7), (std::vector<int>{21}));
    EXPECT_EQ(plantRowsForDatabase(*env.e, 20), (std::vector<int>{20}));
    EXPECT_TRUE(plantRowsForDatabase(*env.e, 99).empty());

    const int id = StorePlantInDatabase(*env.e, *env.master, *env.detail, 4, "Kesselanlage", "zwei Teile");
    ASSERT_GT(id, 0);
    EXPECT_EQ(env.master->fieldByName("Bezeichnung").asString(), QStringLiteral("Kesselanlage"));
    EXPECT_EQ(env.master->fieldByName("Beschreibung").asString(), QStringLiteral("zwei Teile"));
    ASSERT_EQ(env.detail->recordCount(), 2);
    env.detail->first();
    EXPECT_EQ(env.detail->fieldByName("ID").asInteger(), id);
    EXPECT_EQ(env.detail->fieldByName("Bezeichnung").asString(), QStringLiteral("Speicher"));
    EXPECT_DOUBLE_EQ(env.detail->fieldByName("W1").asFloat(), 1.5);
    EXPECT_TRUE(env.detail->fieldByName("W2").isNull());
    EXPECT_EQ(env.detail->fieldByName("I2").asInteger(), 3);
    env.detail->next();
    EXPECT_EQ(env.detail->fieldByName("Ort").value(), QVariant(0)) << "empty becomes 0";
    EXPECT_EQ(env.detail->fieldByName("B3").value(), QVariant(false)) << "empty becomes false";
    EXPECT_EQ(env.detail->fieldByName("Energie").asInteger(), 2);

    // a strand without components stores nothing
    addRow(*env.e, {{"ID", 22}, {"Typ", 2}, {"Funktion", 2}, {"SBNr", 4}, {"Bereich", 4}, {"Bezeichnung", "L-Strang"}});
    EXPECT_EQ(StorePlantInDatabase(*env.e, *env.master, *env.detail, 22, "leer", ""), 0);
    EXPECT_EQ(env.master->recordCount(), 1);
    // an area with two heating strands is refused before anything is written
    addRow(*env.e, {{"ID", 23}, {"Typ", 3}, {"Funktion", 2}, {"SBNr", 4}, {"Bereich", 4}, {"Bezeichnung", "H-Strang 2"}});
    EXPECT_THROW(StorePlantInDatabase(*env.e, *env.master, *env.detail, 4, "zwei H", ""), wb::EGUIException);
    EXPECT_EQ(env.master->recordCount(), 1);
    EXPECT_EQ(env.detail->recordCount(), 2);
}

TEST(PlantDatabaseBridge, TakesTheCatalogueRow)
{
    auto bridges = MemTable::create(QStringLiteral("WbrueckenTabelle"));
    auto catalogue = MemTable::create(QStringLiteral("WBTabelle"));
    bridges->open();
    catalogue->open();
    addRow(*bridges, {{"ID", 1}, {"Bezeichnung", "Sockel"}, {"Verlust", 0.0}, {"Länge", 1.0}, {"WBVFaktor", 0.1}, {"GUID", "{A}"}, {"Typ2", "alt"}, {"Anzahl", 2}});
    addRow(*catalogue, {{"Bezeichnung", "Außenwand/Bodenplatte"}, {"Beschreibung", "Bild 12"}});
    TakeThermalBridge(*bridges, *catalogue, 0.06);
    bridges->post();
    EXPECT_NEAR(bridges->fieldByName("WBVFaktor").asFloat(), 0.06, 1e-6);
    EXPECT_EQ(bridges->fieldByName("Typ1").asString(), QStringLiteral("Außenwand/Bodenplatte"));
    EXPECT_TRUE(bridges->fieldByName("Typ2").isNull());
    EXPECT_EQ(bridges->fieldByName("Beschreibung").asString(), QStringLiteral("Bild 12"));
    EXPECT_TRUE(bridges->fieldByName("GUID").isNull());
    EXPECT_EQ(bridges->fieldByName("Anzahl").asInteger(), 2);
}
