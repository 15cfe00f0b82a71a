#include "InputsFixture.h"
#include "project/inputs/Materials.h"

#include <gtest/gtest.h>

using namespace wb::project;
using namespace wbtest::inputs;

namespace {

const QString kA = "{AAAAAAAA-0000-0000-0000-000000000001}";
const QString kB = "{BBBBBBBB-0000-0000-0000-000000000002}";
const QString kC = "{CCCCCCCC-0000-0000-0000-000000000003}";
const QString kLost = "{DDDDDDDD-0000-0000-0000-000000000004}";

QString layer(const QString& g1, const QString& g2 = {})
{
    return "0,2;1;" + g1 + ";" + g2 + ";0";
}

struct Dialogs : IMaterialDialogs {
    int compareResult = 7, replaceResult = 0;
    QString replaceChoice, changeOld, changeNew;
    bool changeOk = true;
    std::vector<std::vector<TMaterialCompareRow>> compared;
    QStringList replaced;
    QString nearest, changeLabel;
    int Compare(const QString&, const QString&, const std::vector<TMaterialCompareRow>& rows) override
    {
        compared.push_back(rows);
        return compareResult;
    }
    int Replace(const QString& name, const QString& near, QString& chosen) override
    {
        replaced << name;
        nearest = near;
        chosen = replaceChoice;
        return replaceResult;
    }
    bool Change(const QString& label, QString& oldGuid, QString& newGuid) override
    {
        changeLabel = label;
        oldGuid = changeOld;
        newGuid = changeNew;
        return changeOk;
    }
};

struct Materials : ::testing::Test {
    THost h;
    std::unique_ptr<MemTable> cat = MemTable::create("BSTTabelle");
    Dialogs dlg;
    int calcs = 0;
    bool calcFails = false;
    TConstructionCalc calc = [this](MemTable& c, double& u, double& k) {
        ++calcs;
        if (calcFails)
            return false;
        u = 0.25;
        k = 0.01;
        (void)c;
        return true;
    };
    int variant = 0;

    void SetUp() override
    {
        cat->open();
        addCompleteRow(*cat, {{"Baustoff", "Beton"}, {"Dichte", 2400.0}, {"Wärmeleitfähigkeit", 2.1}, {"GUID", kA}});
        addCompleteRow(*cat, {{"Baustoff", "Mineralwolle"}, {"Dichte", 30.0}, {"Wärmeleitfähigkeit", 0.035}, {"GUID", kB}});
        addCompleteRow(*cat, {{"Baustoff", "Putz"}, {"Dichte", 1800.0}, {"Wärmeleitfähigkeit", 0.87}, {"GUID", kC}});
        auto& s = h.tables();
        addCompleteRow(*s.AufbauTabelle, {{"ID", 40}, {"Bauteilname", "Wand"}, {"UMemoUsed", true},
                                          {"BSTMemo", layer(kA) + "\r\n" + layer(kB, kC) + "\r\n"}});
        addCompleteRow(*s.AufbauTabelle, {{"ID", 41}, {"Bauteilname", "Eingetragen"}, {"UMemoUsed", false}, {"UWert", 0.5},
                                          {"BSTMemo", layer(kB) + "\r\n"}});
        variant = h.model.AddVariantEntry("Dämmung", "Dämmung");
        h.model.NewVariantRecord(0, variant);
        auto& v = h.tables(variant);
        addCompleteRow(*v.AufbauTabelle, {{"ID", 42}, {"Bauteilname", "Dach"}, {"UMemoUsed", true},
                                          {"BSTMemo", "  " + layer(kB) + "\r\n" + layer(kLost) + "\r\n"}});
    }
    MemTable& bst() { return *h.model.Tables().ProjektBST; }
    QStringList bstGuids()
    {
        QStringList out;
        for (bst().first(); !bst().eof(); bst().next())
            out << bst().fieldByName("GUID").asString();
        return out;
    }
};

} // namespace

TEST_F(Materials, CollectTakesEachCatalogueMaterialOfAllVariantsOnce)
{
    addCompleteRow(bst(), {{"Baustoff", "alt"}, {"GUID", "{old}"}});
    CollectProjektBaustoffe(h.model, *cat);
    EXPECT_EQ(bstGuids(), (QStringList{kA, kB, kC})); // the unknown GUID is not taken
    ASSERT_TRUE(bst().locate("GUID", kB));
    EXPECT_EQ(bst().fieldByName("Baustoff").asString(), "Mineralwolle");
    EXPECT_DOUBLE_EQ(bst().fieldByName("Wärmeleitfähigkeit").asFloat(), 0.035);
}

TEST_F(Materials, CompareThresholds)
{
    struct Case {
        double delta;
        bool dialog;
        bool marked;
    };
    const Case cases[] = {{0.0, false, false}, {0.0000005, false, false}, {0.00005, true, false}, {0.01, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        CollectProjektBaustoffe(h.model, *cat);
        ASSERT_TRUE(bst().locate("GUID", kB));
        TProjectModel::EnsureEditMode(bst());
        bst().fieldByName("Wärmeleitfähigkeit").setAsFloat(0.035 + c.delta);
        bst().fieldByName("Beschreibung").setAsString("anders"); // not compared
        bst().post();
        dlg.compared.clear();
        CompareProjektBaustoffe(h, dlg, *cat, calc);
        ASSERT_EQ(dlg.compared.size(), c.dialog ? 1u : 0u);
        if (!c.dialog)
            continue;
        bool marked = false;
        for (const TMaterialCompareRow& r : dlg.compared[0]) {
            EXPECT_NE(r.Caption, "Beschreibung");
            EXPECT_NE(r.Caption, "Kapillar");
            if (r.Caption == "Wärmeleitfähigkeit")
                marked = r.Marked;
            else
                EXPECT_FALSE(r.Marked) << r.Caption.toStdString();
        }
        EXPECT_EQ(marked, c.marked);
        EXPECT_TRUE(dlg.replaced.isEmpty());
    }
    EXPECT_TRUE(h.questions.isEmpty()); // 7: nothing asked, nothing written
    ASSERT_TRUE(cat->locate("GUID", kB));
    EXPECT_DOUBLE_EQ(cat->fieldByName("Wärmeleitfähigkeit").asFloat(), 0.035);
}

TEST_F(Materials, CompareRowsMarkUnreadableNumbersAndTextDifferences)
{
    CollectProjektBaustoffe(h.model, *cat);
    ASSERT_TRUE(bst().locate("GUID", kA));
    ASSERT_TRUE(cat->locate("GUID", kA));
    TProjectModel::EnsureEditMode(bst());
    bst().fieldByName("Abkürzung").setAsString("B");
    bst().post();
    bool abk = false;
    for (const TMaterialCompareRow& r : CompareMaterialRows(bst(), *cat))
        if (r.Caption == "Abkürzung")
            abk = r.Marked;
    EXPECT_TRUE(abk);
}

TEST_F(Materials, TakingTheProjectsDataOverwritesTheCatalogueAfterAsking)
{
    CollectProjektBaustoffe(h.model, *cat);
    ASSERT_TRUE(bst().locate("GUID", kB));
    TProjectModel::EnsureEditMode(bst());
    bst().fieldByName("Dichte").setAsFloat(40);
    bst().post();
    dlg.compareResult = 6;
    CompareProjektBaustoffe(h, dlg, *cat, calc); // No
    ASSERT_TRUE(cat->locate("GUID", kB));
    EXPECT_DOUBLE_EQ(cat->fieldByName("Dichte").asFloat(), 30);
    h.answers = {true};
    CompareProjektBaustoffe(h, dlg, *cat, calc);
    ASSERT_TRUE(cat->locate("GUID", kB));
    EXPECT_DOUBLE_EQ(cat->fieldByName("Dichte").asFloat(), 40);
    EXPECT_EQ(cat->recordCount(), 3);
}

TEST_F(Materials, AMissingMaterialIsAddedOrReplaced)
{
    CollectProjektBaustoffe(h.model, *cat);
    ASSERT_TRUE(bst().locate("GUID", kC));
    TProjectModel::EnsureEditMode(bst());
    bst().fieldByName("GUID").setAsString(kLost);
    bst().fieldByName("Baustoff").setAsString("Putzmörtel");
    bst().post();
    // nothing chosen: nothing happens; the nearest name is preselected
    CompareProjektBaustoffe(h, dlg, *cat, calc);
    EXPECT_EQ(dlg.replaced, QStringList{"Putzmörtel"});
    EXPECT_EQ(dlg.nearest, kC);
    EXPECT_EQ(cat->recordCount(), 3);
    // 6: replaced in every variant (the construction with the entered U-value stays)
    dlg.replaceResult = 6;
    dlg.replaceChoice = kC;
    CompareProjektBaustoffe(h, dlg, *cat, calc);
    EXPECT_TRUE(at(*h.tables(variant).AufbauTabelle, 42).fieldByName("BSTMemo").asString().contains(kC));
    EXPECT_FALSE(h.tables(variant).AufbauTabelle->fieldByName("BSTMemo").asString().contains(kLost));
    // OK: appended with the message
    dlg.replaceResult = 1;
    CompareProjektBaustoffe(h, dlg, *cat, calc);
    EXPECT_EQ(cat->recordCount(), 4);
    EXPECT_EQ(h.messages.last(), "|Der Baustoff \"Putzmörtel\" wird in der Datenbank neu angelegt. Bitte den Baustoff "
                                 "in der Datenbank auf Korrektheit überprüfen!");
}

TEST_F(Materials, ReplaceInConstructionsOnlyWhereComputedAndRecalculates)
{
    // lower-case occurrences are replaced too once the exact text is found in the line
    auto& a = *h.tables().AufbauTabelle;
    TProjectModel::EnsureEditMode(at(a, 40));
    a.fieldByName("BSTMemo").setAsString(layer(kA, kA.toLower()) + "\r\n" + layer(kA.toLower()) + "\r\n");
    a.post();
    EXPECT_EQ(ReplaceBaustoffInAufbauten(h.model, 0, kA, kB, calc), 1);
    EXPECT_EQ(at(a, 40).fieldByName("BSTMemo").asString(),
              layer(kB, kB) + "\r\n" + layer(kA.toLower()) + "\r\n");
    EXPECT_DOUBLE_EQ(a.fieldByName("UWert").asFloat(), 0.25);
    EXPECT_DOUBLE_EQ(a.fieldByName("kkorr").asFloat(), 0.01);
    EXPECT_EQ(calcs, 1);
    // the entered construction keeps its layers though they name the material
    EXPECT_EQ(ReplaceBaustoffInAufbauten(h.model, 0, kB, kC, calc), 1);
    EXPECT_TRUE(at(a, 41).fieldByName("BSTMemo").asString().contains(kB));
    EXPECT_DOUBLE_EQ(a.fieldByName("UWert").asFloat(), 0.5);
    // a failed calculation keeps the new layers with U-value and correction 0
    calcFails = true;
    EXPECT_EQ(ReplaceBaustoffInAufbauten(h.model, 0, kC, kA, calc), 1);
    EXPECT_TRUE(at(a, 40).fieldByName("BSTMemo").asString().contains(kA));
    EXPECT_EQ(a.fieldByName("UWert").asFloat(), 0.0);
    EXPECT_EQ(a.fieldByName("kkorr").asFloat(), 0.0);
}

TEST_F(Materials, ReplaceCommandCountsOverTheProjectOrTheVariant)
{
    h.services.BSTListe = QStringList{kA, kB};
    dlg.changeOld = kB;
    dlg.changeNew = kC;
    h.answers = {true};
    // the master data's wall, its copy in the variant and the variant's roof
    EXPECT_EQ(ReplaceBaustoff(h, dlg, *cat, TReplaceScope::Project, calc), 3);
    EXPECT_EQ(dlg.changeLabel, "Baustoff, der im gesamten Projekt ersetzt werden soll:");
    EXPECT_EQ(h.questions.last(), "Baustoff \"Mineralwolle\" im ganzen Projekt durch Baustoff \"Putz\" ersetzten?");
    EXPECT_EQ(h.messages.last(), "Info|Der Baustoff \"Mineralwolle\" wurde in 3 Bauteilen im ganzen Projekt ersetzt.");
    EXPECT_EQ(h.services.BSTListe, QStringList{kA});
    EXPECT_EQ(h.undo, QStringList{"Austausch Baustoffe;0"});
    EXPECT_TRUE(h.model.Modified());
    EXPECT_EQ(h.calculated.size(), 1u);

    // the variant only
    h.model.SwitchVariant(variant);
    dlg.changeOld = kC;
    dlg.changeNew = kA;
    h.answers = {true};
    EXPECT_EQ(ReplaceBaustoff(h, dlg, *cat, TReplaceScope::Variant, calc), 2);
    EXPECT_EQ(h.messages.last(), "Info|Der Baustoff \"Putz\" wurde in 2 Bauteilen in dieser Variante ersetzt.");
    EXPECT_TRUE(at(*h.tables(0).AufbauTabelle, 40).fieldByName("BSTMemo").asString().contains(kC));

    // nothing chosen: asked, but nothing changes, no message, no undo step
    dlg.changeNew.clear();
    h.answers = {true};
    const int messages = h.messages.size();
    EXPECT_EQ(ReplaceBaustoff(h, dlg, *cat, TReplaceScope::Project, calc), 0);
    EXPECT_EQ(h.messages.size(), messages);
    EXPECT_EQ(h.undo.size(), 2);
}
