// A computed window state put on widgets found by objectName, offscreen, and a tree node model
// turned into QTreeWidget items.
#include "window18599/forms/StateApplier.h"
#include "window18599/model/RulesFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace wb::window18599;
using namespace wbtest::rules18599;
using wb::project::tagFlaechen;

namespace {

// Lets TWindowState18599 compute a state without a real window. The change notifications do
// nothing, and the queries give fixed answers: no configuration item checked, air volume mode 3
// and an empty profile name.
class NoWindow : public IStateWindow {
public:
    void ZoneConditionChange() override {}
    void KomponentenChange() override {}
    void SonnenschutzChange(int) override {}
    void RaumDataSourceDataChange() override {}
    void ArtificialLightingModeChange() override {}
    void VerglasungChange() override {}
    bool ConfigItemChecked(int) override { return false; }
    int LuftvolumenModus() override { return 3; }
    QString UsageProfileName(const QString&) override { return {}; }
};

// Makes a widget that ApplyViewState can find by its objectName. The page must already have a
// layout, and as parent it owns the widget, so callers keep the pointer but do not delete it.
template <class W>
W* add(QWidget& page, const char* name)
{
    auto* w = new W(&page);
    w->setObjectName(QString::fromUtf8(name));
    page.layout()->addWidget(w);
    return w;
}

} // namespace

TEST(StateApplier18599, AVariantRecordsStateReachesTheWidgets)
{
    // a component changed in the first variant: area and tilt differ
    Project p;
    {
        MemTable& t = *p.set(1).CalcFlaechenTabelle;
        t.locate("ID", 202);
        // Of the fields the test looks at, the tilt alone is changed. That is why
        // dbedtFlaechenNeigung must be marked later while dbedtBauteil keeps its ordinary
        // background.
        t.edit();
        t.fieldByName("Neigung").setAsFloat(45.0);
        t.fieldByName("MemoUsed").setAsBoolean(true);
        t.post();
    }
    p.show(1);
    NoWindow nw;
    TWindowState18599 st(p.m, nw);
    p.set(1).FlaechenTabelle->locate("ID", 202);
    // The table was placed on component 202 in the line before, so the state is computed for the
    // row that was changed.
    const TViewState s = st.TabelleAfterScroll(*p.set(1).FlaechenTabelle);

    QWidget page;
    page.setLayout(new QVBoxLayout);
    auto* info = add<QLabel>(page, "lblFlaechenInfo");
    auto* sync = add<QPushButton>(page, "btnBauteilSync");
    auto* tilt = add<QLineEdit>(page, "dbedtFlaechenNeigung");
    auto* name = add<QLineEdit>(page, "dbedtBauteil");
    auto* heading = add<QLabel>(page, "lblFlaechenSynchron");
    auto* label = add<QLabel>(page, "FlaechenLabel");
    auto* flag = add<QCheckBox>(page, "dbcbALD");
    // Starts disabled, so finding the button enabled later proves that the state reached it.
    sync->setEnabled(false);
    // Children of a page that is not shown count as invisible. Showing it first makes the hidden
    // heading a result of the applied state.
    page.show();
    ApplyViewState(page, s);

    EXPECT_EQ(info->text(), "Dieses Bauteil ist gegenüber den Stammdaten verändert.");
    EXPECT_TRUE(sync->isEnabled());
    EXPECT_EQ(tilt->palette().color(QPalette::Base), MarkColour());
    EXPECT_EQ(name->palette().color(QPalette::Base), QApplication::palette(name).color(QPalette::Base));
    EXPECT_FALSE(heading->isVisible());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), FormulaColour());

    // a caption look on a check box, marked and back
    TViewState m;
    // The key is the widget's objectName. The Caption look colours the text and not the
    // background, hence the checks on WindowText here and on Base above.
    m.Marks["dbcbALD"] = {TLook::Caption, true};
    ApplyViewState(page, m);
    EXPECT_EQ(flag->palette().color(QPalette::WindowText), MarkColour());
    m.Marks["dbcbALD"].Marked = false;
    ApplyViewState(page, m);
    EXPECT_EQ(flag->palette().color(QPalette::WindowText), QApplication::palette(flag).color(QPalette::WindowText));
}

TEST(StateApplier18599, TreeNodesBecomeItems)
{
    TTreeNode zone{"Wohnen", {{"tlInfo", ""}, {"tlVe", "100,0"}}};
    zone.Data = 100;
    TTreeNode part{"Bauteile und Fenster", {{"tlInfo", "A [m²]"}}};
    TTreeNode grey{"Nord"};
    grey.Grey = true;
    // push_back copies the node, so the grey child has to be in part before part goes into zone.
    // Added later, it would be missing from the tree.
    part.Children.push_back(grey);
    zone.Children.push_back(part);
    QTreeWidget tree;
    // An entry from before. The count of one after filling shows that FillTree replaces the
    // content and does not append to it.
    tree.addTopLevelItem(new QTreeWidgetItem(QStringList{"alt"}));
    // The caption takes column 0 and the listed names follow in order: tlInfo is column 1 and tlVe
    // column 2, where \"100,0\" is expected.
    FillTree(tree, {zone}, {"tlInfo", "tlVe"});
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* z = tree.topLevelItem(0);
    EXPECT_EQ(z->text(0), "Wohnen");
    EXPECT_EQ(z->text(2), "100,0");
    EXPECT_EQ(z->data(0, Qt::UserRole).toInt(), 100);
    ASSERT_EQ(z->childCount(), 1);
    EXPECT_EQ(z->child(0)->text(1), "A [m²]");
    EXPECT_EQ(z->child(0)->child(0)->foreground(0).color(), tree.palette().color(QPalette::Disabled, QPalette::Text));
}
