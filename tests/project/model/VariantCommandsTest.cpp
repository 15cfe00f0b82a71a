// The variant commands without their dialogs: new, delete, combine and the recommendations.
#include "ProjectFixture.h"
#include "project/model/VariantCommands.h"
#include "shell/base/Exceptions.h"

#include <gtest/gtest.h>

using namespace wbtest;
using namespace wb::project;

namespace {

TNewVariantAnswer answer(const QString& name, int basis = 0)
{
    TNewVariantAnswer a;
    a.Name = name;
    a.Basis = basis;
    a.ReportName = name + " (Bericht)";
    a.Kurz1 = "Dämmung";
    a.Kurz2 = "WDVS 16 cm";
    return a;
}

template <class E, class F>
QString raised(F f)
{
    try {
        f();
    } catch (const E& e) {
        return e.message();
    }
    return QString();
}

} // namespace

TEST(VariantCommands, NewVariantsUpToTheLimitAndNumberReuse)
{
    Project p;
    MemTable& a = *p.m.VariantTables(0)->AufbauTabelle;
    ASSERT_TRUE(a.locate("ID", 40));
    EXPECT_TRUE(a.fieldByName("Drucken").asBoolean());
    const int first = NewVariant(p.m, answer("V1"));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(p.m.VariantNames.value(p.m.VIndexOf(1)), QStringLiteral("V1"));
    EXPECT_EQ(p.m.VBezeichnungOf(1), QStringLiteral("V1 (Bericht)"));
    EXPECT_FALSE(valueAt(*p.m.VariantTables(1)->AufbauTabelle, 40, "Drucken").toBool());
    EXPECT_TRUE(valueAt(a, 40, "Drucken").toBool());
    EXPECT_EQ(p.m.Tables().VariantenTabelle->lookup("Nr", {1}, "KBesch1").toString(), QString::fromUtf8("Dämmung"));
    EXPECT_EQ(raised<wb::EGUIException>([&] { NewVariant(p.m, answer("v1")); }), QStringLiteral("Diese Variante existiert schon!"));
    EXPECT_EQ(raised<wb::EGUIException>([&] { NewVariant(p.m, answer("STAMMDATEN")); }),
              QStringLiteral("Diese Variante existiert schon!"));
    for (int i = 2; i <= 29; ++i)
        ASSERT_EQ(NewVariant(p.m, answer(QStringLiteral("V%1").arg(i), i % 2)), i);
    EXPECT_EQ(raised<wb::EGUIException>([&] { NewVariant(p.m, answer("V30")); }),
              QString::fromUtf8("Es können max. 29 Varianten definiert werden!"));
    DeleteVariant(p.m, 7);
    EXPECT_EQ(FindFreeVarNr(p.m), 7);
    EXPECT_EQ(NewVariant(p.m, answer("Neu")), 7);
    EXPECT_EQ(p.m.VariantNames.size(), 30);
}

TEST(VariantCommands, DeleteClearsTheRecordAndEveryRecommendation)
{
    Project p;
    const int v = NewVariant(p.m, answer("V1"));
    NewVariant(p.m, answer("V2"));
    MemTable& pr = *p.m.Tables().ProjektTabelle;
    TProjectModel::EnsureEditMode(pr);
    pr.fieldByName("VTipp1").setAsString("V1");
    pr.fieldByName("VTippC").setAsString("V1");
    pr.fieldByName("VTippD").setAsString("V2");
    pr.post();
    EXPECT_EQ(raised<wb::EGUIException>([&] { DeleteVariant(p.m, 0); }),
              QStringLiteral("Die Stammdaten können nicht gelöscht werden!"));
    DeleteVariant(p.m, v);
    EXPECT_FALSE(p.m.VExists(v));
    EXPECT_EQ(p.m.VariantTables(v), nullptr);
    EXPECT_TRUE(p.m.Tables().VariantenTabelle->lookup("Nr", {v}, "KBesch1").toString().isEmpty());
    pr.first();
    EXPECT_EQ(pr.fieldByName("VTipp1").asString(), QStringLiteral("(keine)"));
    EXPECT_EQ(pr.fieldByName("VTippC").asString(), QStringLiteral("(keine)"));
    EXPECT_EQ(pr.fieldByName("VTippD").asString(), QStringLiteral("V2"));
}

TEST(VariantCommands, CombineMergesChangesAndRecordsItsSources)
{
    Project p;
    for (int i = 1; i <= 5; ++i)
        NewVariant(p.m, answer(QStringLiteral("V%1").arg(i)));
    editRow(*p.m.VariantTables(2)->FlaechenTabelle, 10, {{"Flaeche", 30.0}});
    editRow(*p.m.VariantTables(5)->WbrueckenTabelle, 30, {{"Länge", 20.0}});
    addRow(*p.m.VariantTables(3)->EnergieTabelle, {{"ID", 90}, {"Funktion", 1}, {"Bezeichnung", "Bereich 3"}});
    TCombineAnswer c;
    c.Ticked = {2, 5};
    c.Services = 3;
    c.Name = "Kombi";
    c.ReportName = "Kombi";
    const int k = CombineVariants(p.m, c);
    EXPECT_EQ(k, 6);
    EXPECT_EQ(p.m.Tables().VariantenTabelle->lookup("Nr", {k}, "KombiBit").toLongLong(), 44);
    TPrjTables2& s = *p.m.VariantTables(k);
    EXPECT_DOUBLE_EQ(valueAt(*s.FlaechenTabelle, 10, "Flaeche").toDouble(), 30.0);
    EXPECT_DOUBLE_EQ(valueAt(*s.WbrueckenTabelle, 30, "Länge").toDouble(), 20.0);
    EXPECT_TRUE(valueAt(*s.EnergieTabelle, 90, "ID").isValid());

    // crossing changes are refused and leave no variant behind
    editRow(*p.m.VariantTables(4)->FlaechenTabelle, 10, {{"Flaeche", 31.0}});
    c.Ticked = {2, 4};
    c.Services = 0;
    c.Name = "Kreuz";
    const QString text = raised<wb::EGUIException>([&] { CombineVariants(p.m, c); });
    EXPECT_TRUE(text.startsWith(QStringLiteral("Fehler beim Kombinieren der Variante.\r\n"))) << text.toStdString();
    EXPECT_FALSE(p.m.VariantNames.contains("Kreuz"));
    EXPECT_EQ(FindFreeVarNr(p.m), 7);

    // recommendation 1 is that combination: variant 5 as A sets Kombi1A, variant 4 clears it
    std::array<QString, 7> tips{"Kombi", "(keine)", "V5", "(keine)", "(keine)", "(keine)", "(keine)"};
    ApplyVariantTipps(p.m, tips, 2);
    MemTable& pr = *p.m.Tables().ProjektTabelle;
    EXPECT_TRUE(pr.fieldByName("Kombi1A").asBoolean());
    EXPECT_FALSE(pr.fieldByName("Kombi2A").asBoolean());
    tips[2] = "V4";
    ApplyVariantTipps(p.m, tips, 2);
    EXPECT_FALSE(pr.fieldByName("Kombi1A").asBoolean());
    EXPECT_EQ(pr.fieldByName("VTippA").asString(), QStringLiteral("V4"));
    EXPECT_EQ(pr.fieldByName("VTipp1").asString(), QStringLiteral("Kombi"));
}
