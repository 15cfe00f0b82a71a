// The "Technik" tab offscreen: the plant tree shows the variant's rows, moves the table to the
// chosen row and reports a fourth area.
#include "WindowFixture.h"

#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace w4test;

TEST(ResidentialPlantTab, TreeShowsTheRowsAndSelectsThem)
{
    Env env;
    auto w = newWindow();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->ETV);
    w->RunCommand("mmPrjTechnik", 8);
    ASSERT_EQ(w->ProjektNotebook->currentWidget()->objectName(), QStringLiteral("TPTechnik"));
    ASSERT_EQ(w->ETV->topLevelItemCount(), 1);
    QTreeWidgetItem* area = w->ETV->topLevelItem(0);
    EXPECT_EQ(area->text(0), QStringLiteral("Gesamtbereich"));
    EXPECT_EQ(area->text(2), QStringLiteral("Bereich"));
    ASSERT_EQ(area->childCount(), 2);
    EXPECT_EQ(area->child(1)->text(0), QStringLiteral("H-Strang"));
    EXPECT_EQ(area->child(1)->text(1), QStringLiteral("H"));
    EXPECT_TRUE(area->isExpanded());
    w->ETV->setCurrentItem(area->child(1));
    auto& e = *w->VariantTables(0)->EnergieTabelle;
    EXPECT_EQ(e.fieldByName("ID").asInteger(), 7);

    // a component on the TW strand's ID but of the heating service is an error row; a fourth area stops
    appendRow(e, {{"ID", 20}, {"Typ", 3}, {"Funktion", 6}, {"SBNr", 5}, {"Bereich", 4}, {"Bezeichnung", "Kessel"}});
    w->BuildEnergieTree(w->ETV);
    ASSERT_EQ(w->ETV->topLevelItemCount(), 2);
    EXPECT_EQ(w->ETV->topLevelItem(1)->text(2), QStringLiteral("Fehlerhafter Eintrag!"));
    EXPECT_EQ(w->ETV->topLevelItem(1)->foreground(0).color(), QColor(Qt::red));
    EXPECT_TRUE(env.boxes.isEmpty()) << env.boxes.join("\n").toStdString();
    for (int id : {21, 22, 23})
        appendRow(e, {{"ID", id}, {"Funktion", 1}, {"Bereich", id}, {"Bezeichnung", "Bereich"}});
    w->BuildEnergieTree(w->ETV);
    EXPECT_EQ(w->ETV->topLevelItemCount(), 3);
    // (the post of the fourth area rebuilds the shown tree too: each rebuild says it)
    ASSERT_FALSE(env.boxes.isEmpty());
    for (const QString& b : env.boxes)
        EXPECT_EQ(b, QStringLiteral("Fehler: Es können nur 3 Bereiche eingetragen werden!"));
}
