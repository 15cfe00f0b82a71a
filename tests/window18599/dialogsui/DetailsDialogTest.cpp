#include "window18599/dialogsui/DetailsDialog.h"

#include "kernel18599/support/KernelBuilder.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace wb::w18599;
using wb::kernel::testing::KernelBuilder;

namespace {

std::array<float, 12> flat(float v)
{
    std::array<float, 12> a{};
    a.fill(v);
    return a;
}

std::unique_ptr<wb::kernel::KernelBuilding> building(float heating, float production)
{
    KernelBuilder b;
    for (const char* role : {"UsefulEnergy", "FinalEnergy", "PrimaryEnergy"}) {
        auto& s = b.building().summary(QString::fromLatin1(role));
        s.Total().setMonths(flat(heating));
        s.RenewableElectricity().set(production, flat(0));
        for (const char* svc : {"Heating", "DHW", "Cooling"})
            for (int p = 1; p <= 3; ++p)
                s.Part(QString::fromLatin1(svc), p).setMonths(flat(svc[0] == 'H' && p == 1 ? heating : 0));
        for (const char* key : {"Heating.WlaHeating", "Heating.VentilationAux", "Cooling.ResidentialCooling",
                                "Cooling.ResidentialAux"})
            s.Service(QString::fromLatin1(key)).setMonths(flat(0));
    }
    b.building().summary(QStringLiteral("FinalEnergy")).Carrier(QStringLiteral("Gas")).setMonths(flat(heating));
    return b.take();
}

} // namespace

TEST(DetailsDialog, BuildingWithoutReferenceShowsOnlyTheFirstTab)
{
    auto b = building(100, 800);
    TfrmDetails d(false, DetailOwner::Residential);
    d.Building = b.get();
    d.show();
    EXPECT_EQ(d.models[0]->rowCount(), 5);
    EXPECT_FALSE(d.cxPageControl1->isTabVisible(1));
    EXPECT_FALSE(d.cxPageControl1->isTabVisible(3));
    d.cxcbTyp->setCurrentIndex(1); // Endenergie: 9 rows, the last the production
    ASSERT_EQ(d.models[0]->rowCount(), 9);
    EXPECT_EQ(d.models[0]->index(8, 3).data().toString(), QStringLiteral("-800"));
    EXPECT_DOUBLE_EQ(d.Totals()[3], 1200.0 - 800.0);
    EXPECT_EQ(d.footers[0][3]->text(), QStringLiteral("400"));
    EXPECT_EQ(d.cxcbTyp->count(), 4);
}

TEST(DetailsDialog, ZoneDialogWithReferenceAndKernelFailure)
{
    auto b = building(100, 0);
    auto r = building(0, 0);
    TfrmDetails d(true, DetailOwner::Residential);
    QStringList errors;
    d.showError = [&](const QString& e) { errors << e; };
    d.Building = b.get();
    d.RefBuilding = r.get();
    d.ZoneID = 3; // no such zone: the kernel refuses, the dialog stays usable
    d.show();
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(d.cxcbTyp->count(), 7);
    EXPECT_TRUE(d.cxPageControl1->isTabVisible(3));

    // The building dialog over the same buildings: tab 4 of the heating row and its footer.
    TfrmDetails bd(false, DetailOwner::Residential);
    bd.Building = b.get();
    bd.RefBuilding = r.get();
    bd.showError = d.showError;
    bd.show();
    EXPECT_EQ(errors.size(), 1);
    const QModelIndex pct = bd.models[3]->index(0, 3);
    EXPECT_EQ(pct.data().toString(), QStringLiteral("-100"));
    EXPECT_EQ(pct.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    EXPECT_EQ(bd.footers[3][3]->text(), QStringLiteral("-100,0 %"));
    EXPECT_EQ(bd.footers[2][3]->text(), QStringLiteral("-1200"));
    EXPECT_EQ(bd.models[2]->index(0, 2).data().toString(), QStringLiteral("kWh/a"));
    EXPECT_EQ(bd.models[3]->index(0, 2).data().toString(), QStringLiteral("%"));
}

// What the plant counted on a fallback stands under the grids with its heading; nothing, no line.
TEST(DetailsDialog, ListsWhatWasCountedWithoutLosses)
{
    auto b = building(100, 0);
    TfrmDetails d(false, DetailOwner::Residential);
    d.Building = b.get();
    d.show();
    EXPECT_FALSE(d.lblLossFree->isVisible());
    b->setText(QStringLiteral("LossFree"), QStringLiteral("hgen3_21 (Efficiency): Mindestwirkungsgrade der Richtlinie 92/42/EWG angesetzt"),
               QStringLiteral("hgen3_21/Efficiency"));
    b->setText(QStringLiteral("LossFree"), QStringLiteral("distH_12 (Pipe): keine Leitungen, Verteilung ohne Verluste"),
               QStringLiteral("distH_12/Pipe"));
    d.cxcbTyp->setCurrentIndex(1);
    ASSERT_TRUE(d.lblLossFree->isVisible());
    EXPECT_EQ(d.lblLossFree->text(), QStringLiteral("Ohne Verluste gerechnet:\n"
                                                    "distH_12 (Pipe): keine Leitungen, Verteilung ohne Verluste\n"
                                                    "hgen3_21 (Efficiency): Mindestwirkungsgrade der Richtlinie 92/42/EWG angesetzt"));

    // a long list at the dialog's size stays below the grids, never over them
    for (int i = 0; i < 12; ++i)
        b->setText(QStringLiteral("LossFree"), QStringLiteral("udist_%1 (Pipe): keine Leitungen, Verteilung ohne Verluste").arg(i),
                   QStringLiteral("udist_%1/Pipe").arg(i));
    d.resize(1084, 412);
    d.cxcbTyp->setCurrentIndex(0);
    QCoreApplication::processEvents();
    ASSERT_TRUE(d.lblLossFree->isVisible());
    const QRect grids(d.cxPageControl1->mapTo(&d, QPoint(0, 0)), d.cxPageControl1->size());
    QWidget* list = d.findChild<QWidget*>(QStringLiteral("sbLossFree"));
    ASSERT_TRUE(list);
    EXPECT_GE(list->mapTo(&d, QPoint(0, 0)).y(), grids.bottom()) << "the list covers the grids";
    EXPECT_LE(list->mapTo(&d, QPoint(0, list->height())).y(), d.height());
    EXPECT_GE(d.views[0]->height(), 100);
}
