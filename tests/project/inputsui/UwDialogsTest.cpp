#include "project/inputsui/UwDialogs.h"
#include "project/model/ProjectModel.h"
#include "support/TableRows.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace wb::project;
using wb::shell::MemTable;

namespace {

using wbtest::addCompleteRow;

struct UwDialogs : ::testing::Test {
    TProjectModel model{QString(), QString(), false};
    MemTable* fa = nullptr;
    MemTable* w = nullptr;
    void SetUp() override
    {
        model.NewProject();
        fa = model.VariantTables(0)->FAufbauTabelle;
        w = model.VariantTables(0)->FensterTabelle;
        addCompleteRow(*fa, {{"ID", 70}, {"Bauteilname", "2-fach"}, {"G", 0.6}, {"Ug", 1.1}, {"Uf", 1.4}, {"Psig", 0.04}});
        addCompleteRow(*w, {{"ID", 20}, {"Bauteilname", "F1"}, {"AufbauID", 70}, {"Flaeche", 3.23}, {"Rahmenanteil", 27.4},
                            {"lg", 1.0}, {"lgMemoUsed", true}});
    }
};

} // namespace

TEST_F(UwDialogs, StandardWindowPickedFromTheAreaList)
{
    fa->locate("ID", 70);
    TfrmUFenster d(nullptr, *fa);
    EXPECT_EQ(d.windowTitle(), "Materialwerte und Berechnung Uw Standard-Fenster");
    d.DBChange();
    EXPECT_EQ(fa->fieldByName("Uw").asFloat(), 0.0); // no area yet: no computed Uw
    EXPECT_FALSE(fa->fieldByName("UwMemoUsed").asBoolean());
    auto* area = d.findChild<QComboBox*>("cxDBComboBox6");
    ASSERT_TRUE(area);
    area->setCurrentIndex(1);
    emit area->activated(1);
    EXPECT_DOUBLE_EQ(fa->fieldByName("Flaeche").asFloat(), 3.23);
    EXPECT_NEAR(fa->fieldByName("Rahmenanteil").asFloat(), 27.4, 1e-9);
    EXPECT_NEAR(fa->fieldByName("lg").asFloat(), 6.28, 1e-9);
    EXPECT_NEAR(fa->fieldByName("Uw").asFloat(), 1.3, 1e-6);
    EXPECT_EQ(d.findChild<QLineEdit*>("edLg")->text(), "6,28");
    // another glazing from the list: posted at once and recomputed
    auto* ug = d.findChild<QComboBox*>("cbUg");
    ug->setCurrentIndex(ug->findText("0,7"));
    EXPECT_NEAR(fa->fieldByName("Ug").asFloat(), 0.7, 1e-9);
    // (0.726*3.23*0.7 + 0.274*3.23*1.4 + 6.28*0.04)/3.23 = 0.9719 -> 0.97
    EXPECT_NEAR(fa->fieldByName("Uw").asFloat(), 0.97, 1e-6);
    d.findChild<QPushButton*>("btnOK")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(UwDialogs, WindowDialogShowsMemoValuesBlueAndOpensTheSpreadsheet)
{
    w->locate("ID", 20);
    std::vector<int> opened;
    TfrmUFenster2 d(nullptr, *w, *fa, [&](int tag) {
        opened.push_back(tag);
        TProjectModel::EnsureEditMode(*w);
        if (tag == 10)
            w->fieldByName("lg").setAsFloat(6.28);
        if (tag == 12) {
            w->fieldByName("PAFlaeche").setAsFloat(0.323);
            w->fieldByName("PAMemoUsed").setAsBoolean(true);
        }
    });
    d.DBChange();
    EXPECT_EQ(d.label(10)->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_NE(d.label(11)->palette().color(QPalette::WindowText), QColor(Qt::blue));
    d.findChild<QToolButton*>("dbceLgButton")->click();
    EXPECT_NEAR(w->fieldByName("Uw").asFloat(), 1.3, 1e-6);
    EXPECT_TRUE(w->fieldByName("UwMemoUsed").asBoolean());
    d.findChild<QToolButton*>("dbcePaneeleButton")->click();
    EXPECT_EQ(opened, (std::vector<int>{10, 12}));
    EXPECT_NEAR(w->fieldByName("Paneelanteil").asFloat(), 10.0, 1e-4);
    EXPECT_EQ(d.label(12)->palette().color(QPalette::WindowText), QColor(Qt::blue));
    d.findChild<QPushButton*>("btnOK")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
}
