// The component editor of the "Technik" tab offscreen, over the shipped kind catalogue: a new
// component entered through service, function and kind, a parameter edited over its default, and
// the calculation working with what was entered.
#include "PlantTables.h"
#include "WindowFixture.h"

#include "project/model/PrjTables.h"
#include "shell/data/MemTable.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace w4test;
using wb::shell::MemTable;

namespace {

int indexOfData(QComboBox* c, const QVariant& v)
{
    for (int i = 0; i < c->count(); ++i)
        if (c->itemData(i) == v)
            return i;
    return -1;
}

QTreeWidgetItem* itemOf(QTreeWidget* t, int id)
{
    for (QTreeWidgetItemIterator it(t); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == id)
            return *it;
    return nullptr;
}

} // namespace

TEST(ResidentialPlantEditor, NewComponentThroughServiceFunctionAndKind)
{
    PlantTables tables;
    Env env;
    auto w = newWindow();
    ASSERT_TRUE(w && w->DataEnergiePanel);
    auto& p = *w->DataEnergiePanel;
    w->RunCommand("mmPrjTechnik", 8);
    MemTable& e = *w->VariantTables(0)->EnergieTabelle;

    // the heating strand: its page, the area as parent, the share, no kind list
    w->ETV->setCurrentItem(itemOf(w->ETV, 7));
    EXPECT_EQ(p.pageName(), QStringLiteral("tH"));
    EXPECT_TRUE(p.dblcbEH->isHidden());
    EXPECT_FALSE(p.dblcbStrBer->isHidden());
    EXPECT_EQ(p.lblStrBer->text(), QStringLiteral("Bereich"));
    EXPECT_FALSE(p.dbedtAnteil->isHidden());
    EXPECT_TRUE(p.dbedtFakBer->isHidden());
    EXPECT_FALSE(p.cbTyp->isEnabled()) << "service and function are fixed once posted";

    // a new row: service and function enabled, the empty page
    e.append();
    EXPECT_TRUE(p.cbTyp->isEnabled());
    EXPECT_TRUE(p.cbFunktion->isEnabled());
    EXPECT_EQ(p.pageName(), QStringLiteral("00"));
    p.cbTyp->setCurrentIndex(indexOfData(p.cbTyp, 3));
    p.cbFunktion->setCurrentIndex(indexOfData(p.cbFunktion, 6));
    EXPECT_EQ(p.pageName(), QStringLiteral("EH"));
    EXPECT_EQ(e.fieldByName("SBNr").asInteger(), 7) << "the first heating strand becomes the parent";
    EXPECT_EQ(e.fieldByName("SubTyp").asInteger(), 0);
    ASSERT_FALSE(p.dblcbEH->isHidden());
    ASSERT_GT(p.dblcbEH->count(), 3) << "the heating generator kinds";
    EXPECT_TRUE(p.pos[0].pnl->isHidden()) << "no kind, no positions";

    // the user picks the improved condensing boiler
    int k = -1;
    for (int i = 0; i < p.dblcbEH->count(); ++i)
        if (p.dblcbEH->itemText(i).contains(QStringLiteral("verbessert")))
            k = i;
    ASSERT_GE(k, 0);
    p.dblcbEH->setCurrentIndex(k);
    EXPECT_EQ(e.fieldByName("SubTyp").asInteger(), 14);
    EXPECT_EQ(e.fieldByName("Deckung").asInteger(), 100);
    EXPECT_FALSE(p.pos[0].pnl->isHidden());
    EXPECT_TRUE(p.pos[0].lbl->text().contains(QStringLiteral("Wirkungsgrad"))) << p.pos[0].lbl->text().toStdString();
    EXPECT_FALSE(p.pos[0].edt->isHidden()) << "W1 empty: the default overlay";
    EXPECT_TRUE(p.pos[5].pnl->isHidden());
    EXPECT_EQ(p.pos[5].lbl->text(), QStringLiteral(" "));
    e.fieldByName("Bezeichnung").setAsString("Brennwertkessel");
    e.post();
    EXPECT_FALSE(p.cbTyp->isEnabled());
    w->BuildEnergieTree(w->ETV);
    QTreeWidgetItem* it = itemOf(w->ETV, e.fieldByName("ID").asInteger());
    ASSERT_TRUE(it);
    EXPECT_EQ(it->parent()->data(0, Qt::UserRole).toInt(), 7);
    EXPECT_EQ(it->text(2), QStringLiteral("Erzeugung"));
    EXPECT_TRUE(env.boxes.isEmpty()) << env.boxes.join("\n").toStdString();
}

TEST(ResidentialPlantEditor, EditedParameterReachesTheCalculation)
{
    PlantTables tables;
    Env env;
    auto w = newWindow();
    ASSERT_TRUE(w);
    enterHouse(*w);
    w->CalcBauteile(0);
    w->CalculateVariant(0, 0);
    const double qp0 = w->Calculation().Calc().VariantData(0).Qp;
    ASSERT_GT(w->Calculation().Calc().VariantData(0).AN, 0);
    ASSERT_GT(qp0, 0);
    auto& p = *w->DataEnergiePanel;
    w->RunCommand("mmPrjTechnik", 8);
    MemTable& e = *w->VariantTables(0)->EnergieTabelle;

    // the heating condensing boiler of the house (W1 0.99 typed)
    w->ETV->setCurrentItem(itemOf(w->ETV, 15));
    ASSERT_EQ(e.fieldByName("ID").asInteger(), 15);
    EXPECT_EQ(p.pageName(), QStringLiteral("EH"));
    ASSERT_EQ(p.pos[0].param, 1);
    EXPECT_EQ(p.pos[0].dbedt->text(), QStringLiteral("0,99"));
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(p.pos[std::size_t(k)].edt->isHidden()) << "every parameter typed: no overlay " << k;
    EXPECT_TRUE(p.pos[4].pnl->isHidden());

    // a worse efficiency typed over it raises the primary energy
    p.pos[0].dbedt->setText(QStringLiteral("0,8"));
    emit p.pos[0].dbedt->editingFinished();
    EXPECT_DOUBLE_EQ(e.fieldByName("W1").asFloat(), 0.8);
    e.post();
    const double qp1 = w->Calculation().Calc().VariantData(0).Qp;
    EXPECT_GT(qp1, qp0 * 1.05);

    // clearing it shows the overlay with the default again; the calculation takes the default
    p.pos[0].dbedt->setText(QString());
    emit p.pos[0].dbedt->editingFinished();
    EXPECT_TRUE(e.fieldByName("W1").isNull());
    EXPECT_FALSE(p.pos[0].edt->isHidden());
    EXPECT_TRUE(p.pos[0].edt->text().startsWith(QStringLiteral("0,9"))) << p.pos[0].edt->text().toStdString();
    e.post();
    EXPECT_LT(w->Calculation().Calc().VariantData(0).Qp, qp1);
    EXPECT_TRUE(env.boxes.isEmpty()) << env.boxes.join("\n").toStdString();
}

TEST(ResidentialPlantEditor, AreaLayoutAndComputedCoverage)
{
    PlantTables tables;
    Env env;
    auto w = newWindow();
    ASSERT_TRUE(w);
    auto& p = *w->DataEnergiePanel;
    w->RunCommand("mmPrjTechnik", 8);
    MemTable& e = *w->VariantTables(0)->EnergieTabelle;

    // an area: no parent, factor and share, no service, the empty page
    w->ETV->setCurrentItem(itemOf(w->ETV, 4));
    EXPECT_EQ(p.pageName(), QStringLiteral("00"));
    EXPECT_TRUE(p.dblcbStrBer->isHidden());
    EXPECT_FALSE(p.dbedtFakBer->isHidden());
    EXPECT_FALSE(p.dbedtAnteil->isHidden());
    EXPECT_TRUE(p.dbceEnergieInvest->isHidden());
    EXPECT_EQ(p.cbTyp->currentIndex(), -1);

    // a hot-water generator: the solar kind's coverage is computed (label green, Deckung emptied),
    // another kind takes 100 again
    e.append();
    p.cbTyp->setCurrentIndex(indexOfData(p.cbTyp, 1));
    p.cbFunktion->setCurrentIndex(indexOfData(p.cbFunktion, 6));
    EXPECT_EQ(e.fieldByName("SBNr").asInteger(), 5);
    EXPECT_FALSE(p.dbceEnergieInvest->isHidden());
    const auto kindText = [&](const char* name) {
        return tables.anlagen->lookup("Name", {QString::fromLatin1(name)}, "Beschreibung").toString();
    };
    const int solar = p.dblcbEH->findText(kindText("ETW8"));
    const int boiler = p.dblcbEH->findText(kindText("ETW3"));
    ASSERT_GE(solar, 0);
    ASSERT_GE(boiler, 0);
    p.dblcbEH->setCurrentIndex(solar);
    EXPECT_EQ(e.fieldByName("SubTyp").asInteger(), 8);
    EXPECT_TRUE(e.fieldByName("Deckung").isNull());
    EXPECT_EQ(p.lblTWDeckung->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    p.dblcbEH->setCurrentIndex(boiler);
    EXPECT_EQ(e.fieldByName("SubTyp").asInteger(), 3);
    EXPECT_EQ(e.fieldByName("Deckung").asInteger(), 100);
    EXPECT_EQ(p.lblTWDeckung->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(p.pageName(), QStringLiteral("ETW"));
    // before any calculation of a house there is no AN: labels and edits, no defaults
    EXPECT_FALSE(p.pos[0].pnl->isHidden());
    EXPECT_TRUE(p.pos[0].edt->text().isEmpty());
    e.cancel();
}

TEST(ResidentialPlantEditor, CatalogueLoadedAfterTheWindow)
{
    PlantTables tables;
    tables.anlagen->close(); // the data module has not read it yet
    Env env;
    auto w = newWindow();
    ASSERT_TRUE(w);
    PlantTables::load(*tables.anlagen, "Anlagen.adb");
    auto& p = *w->DataEnergiePanel;
    w->RunCommand("mmPrjTechnik", 8);
    MemTable& e = *w->VariantTables(0)->EnergieTabelle;
    e.append();
    p.cbTyp->setCurrentIndex(indexOfData(p.cbTyp, 3));
    p.cbFunktion->setCurrentIndex(indexOfData(p.cbFunktion, 3));
    EXPECT_GT(p.dblcbEH->count(), 0);
    e.cancel();
}
