// Live result panels: bar arithmetic, the eight properties, value fields, arrangement.
#include "shell/mainwin/BarMath.h"
#include "shell/mainwin/LivePanels.h"
#include "shell/mainwin/MainCommands.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QScrollArea>
#include <QTextEdit>
#include <algorithm>
#include <gtest/gtest.h>

using namespace wb::shell;

namespace {

struct Panels {
    QMainWindow window;
    TLivePanels* p;
    Panels() : p(new TLivePanels(&window)) { window.resize(1000, 700); }
};

QStringList scaleTexts(TResultBar* bar)
{
    QStringList out;
    for (int k = 1; k <= 5; ++k)
        out << bar->scaleLabel(k)->text();
    return out;
}

} // namespace

TEST(BarMath, ScaleStepsAndLabels)
{
    struct Case {
        double g;
        double h;
        QStringList labels;
        int factor;
    };
    const Case cases[] = {
        {45.6, 10, {"|10", "|20", "|30", "|40", "|50"}, 1000},
        {0.45, 0.1, {"|0,10", "|0,20", "|0,30", "|0,40", "|0,50"}, 1000},
        {3.2, 0.7, {"|0,70", "|1,40", "|2,10", "|2,80", "|3,50"}, 1000},
        {9.99, 2.0, {"|2,0", "|4,0", "|6,0", "|8,0", "|10,0"}, 1000},
        {480, 100, {"|100", "|200", "|300", "|400", "|500"}, 10},
        {2400, 500, {"|500", "|1000", "|1500", "|2000", "|2500"}, 10},
        {25000, 6000, {"|6000", "|12000", "|18000", "|24000", "|30000"}, 10},
        {60000, 13000, {"|13K", "|26K", "|39K", "|52K", "|65K"}, 10},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(barScaleStep(c.g), c.h) << c.g;
        const ResultBarState s = computeResultBar(c.g, 0, false, "%.1f", QStringLiteral("v"));
        QStringList got(s.scale.begin(), s.scale.end());
        EXPECT_EQ(got, c.labels) << c.g;
        EXPECT_EQ(s.maximum, roundEven(5 * c.h * c.factor)) << c.g;
    }
}

TEST(BarMath, MarkerLimitTextAndRounding)
{
    const ResultBarState s = computeResultBar(12.3f, 45.6f, true, "zul qp = %.1f kWh/m²a", QStringLiteral("qp = 12,3 kWh/m²a"));
    EXPECT_EQ(s.maximum, 50000);
    EXPECT_EQ(s.position, 12300);
    EXPECT_EQ(s.overload, 45600);
    EXPECT_TRUE(s.markerVisible);
    EXPECT_EQ(s.markerLeft, 175);
    EXPECT_TRUE(s.limitRightAligned);
    EXPECT_EQ(s.limitText, "zul qp = 45,6 kWh/m²a");
    // without the rule, or without a limit, there is no marker
    const ResultBarState noRule = computeResultBar(12.3f, 45.6f, false, "zul qp = %.1f kWh/m²a", QStringLiteral("value"));
    EXPECT_FALSE(noRule.markerVisible);
    EXPECT_EQ(noRule.markerLeft, 0);
    EXPECT_EQ(noRule.limitText, "zul qp = 45,6 kWh/m²a");
    const ResultBarState noLimit = computeResultBar(12.3f, 0, true, "zul qp = %.1f kWh/m²a", QStringLiteral("value"));
    EXPECT_FALSE(noLimit.markerVisible);
    EXPECT_EQ(noLimit.limitText, "value");
    EXPECT_FALSE(noLimit.limitRightAligned);
    // halves go to the even neighbour
    EXPECT_EQ(roundEven(2.5), 2);
    EXPECT_EQ(roundEven(3.5), 4);
    EXPECT_EQ(germanFormat("%.1f (+%.1f %%)", {0.45, 12.5}), "0,5 (+12,5 %)");
}

TEST(BarMath, RenewableHeat)
{
    struct Case {
        float e;
        int position;
        QString text;
        QString label;
    };
    const Case cases[] = {
        {0, 0, "kein Nachweis", "EEWärmeG"},
        {0.7f, 130, "+30,0 %", "EEWärmeG zu 70,0 % erfüllt"},
        {1.3f, 70, "-30,0 %", "EEWärmeG zu 130,0 % erfüllt"},
        {1.0f, 100, "0,0 %", "EEWärmeG zu 100,0 % erfüllt"},
    };
    for (const Case& c : cases) {
        const EEWGState s = computeEEWG(c.e);
        EXPECT_EQ(s.position, c.position) << c.e;
        EXPECT_EQ(s.barText, c.text) << c.e;
        EXPECT_EQ(s.label, c.label) << c.e;
    }
}

TEST(LivePanels, PrimaryEnergyBarOnThePartsCase)
{
    Panels w;
    w.p->SettoolEnEV(true);
    w.p->SettoolZulQp(45.6f);
    w.p->SettoolQp(12.3f);
    TResultBar* bar = w.p->qpBar();
    EXPECT_EQ(bar->bar()->text, "12,3 (-73,0 %)");
    EXPECT_TRUE(bar->bar()->showOverload);
    EXPECT_EQ(bar->bar()->maximum, 50000);
    EXPECT_EQ(bar->bar()->position, 12300);
    EXPECT_EQ(bar->bar()->overloadValue, 45600);
    EXPECT_EQ(scaleTexts(bar), (QStringList{"|10", "|20", "|30", "|40", "|50"}));
    EXPECT_FALSE(bar->marker()->isHidden());
    EXPECT_EQ(bar->marker()->x(), 175);
    QLabel* limit = bar->limitLabel();
    EXPECT_EQ(limit->objectName(), "lblZulQp");
    EXPECT_EQ(limit->text(), "zul qp = 45,6 kWh/m²a");
    EXPECT_TRUE(limit->alignment() & Qt::AlignRight);
    EXPECT_EQ(limit->x(), 175 - limit->width() + 2);
    EXPECT_EQ(limit->palette().color(QPalette::WindowText), QColor(0, 119, 0));
    // over the limit the label turns dark red; without toolEnEV it has the window-text colour
    w.p->SettoolQp(50.f);
    EXPECT_EQ(bar->bar()->text, "50,0 (+9,6 %)");
    EXPECT_EQ(limit->palette().color(QPalette::WindowText), QColor(119, 0, 0));
    w.p->SettoolEnEV(false);
    EXPECT_EQ(limit->palette().color(QPalette::WindowText), bar->palette().color(QPalette::WindowText));
    EXPECT_TRUE(bar->marker()->isHidden());
    EXPECT_EQ(bar->marker()->x(), 0);
}

TEST(LivePanels, TransmissionReferenceAndMarkers)
{
    Panels w;
    w.p->SettoolZulHt(0.4f);
    w.p->SettoolHt(0.45f);
    TResultBar* ht = w.p->htBar();
    EXPECT_EQ(ht->bar()->text, "0,450 (+12,5 %)");
    EXPECT_EQ(scaleTexts(ht), (QStringList{"|0,10", "|0,20", "|0,30", "|0,40", "|0,50"}));
    EXPECT_EQ(ht->bar()->maximum, 500);
    EXPECT_EQ(ht->bar()->position, 450);
    // L = 0 with toolEnEV: no marker, the limit label shows the value text
    TResultBar* ref = w.p->refHtBar();
    w.p->SettoolEnEV(true);
    EXPECT_TRUE(ref->marker()->isHidden());
    EXPECT_EQ(ref->bar()->text, "0,000"); // toolRefHt as the bar text without a reference value
    EXPECT_EQ(ref->limitLabel()->text(), "Ht' = 0,450 W/(m²K)");
    EXPECT_FALSE(ht->marker()->isHidden());

    // toolKfW alone redraws only the reference bar
    Panels k;
    k.p->SettoolZulQp(45.6f);
    k.p->SettoolQp(12.3f);
    k.p->SettoolRefHt(0.5f);
    const int qpDraws = k.p->qpBar()->drawCount();
    const int htDraws = k.p->htBar()->drawCount();
    const int refDraws = k.p->refHtBar()->drawCount();
    k.p->SettoolKfW(true);
    EXPECT_EQ(k.p->qpBar()->drawCount(), qpDraws);
    EXPECT_EQ(k.p->htBar()->drawCount(), htDraws);
    EXPECT_EQ(k.p->refHtBar()->drawCount(), refDraws + 1);
    EXPECT_FALSE(k.p->refHtBar()->marker()->isHidden());
    EXPECT_TRUE(k.p->qpBar()->marker()->isHidden());
    k.p->SettoolQp(20.f); // the next redraw shows the marker
    EXPECT_FALSE(k.p->qpBar()->marker()->isHidden());
    EXPECT_EQ(k.p->refHtBar()->limitLabel()->text(), "Ref. Ht' = 0,500 W/(m²K)");
}

TEST(LivePanels, SettersRedrawOnlyOnAChange)
{
    Panels w;
    struct Case {
        std::function<void()> set;
        std::function<int()> draws;
    };
    const Case cases[] = {
        {[&] { w.p->SettoolQp(3.f); }, [&] { return w.p->qpBar()->drawCount(); }},
        {[&] { w.p->SettoolZulQp(4.f); }, [&] { return w.p->qpBar()->drawCount(); }},
        {[&] { w.p->SettoolZulHt(0.3f); }, [&] { return w.p->htBar()->drawCount(); }},
        {[&] { w.p->SettoolRefHt(0.3f); }, [&] { return w.p->refHtBar()->drawCount(); }},
        {[&] { w.p->SettoolHt(0.2f); }, [&] { return w.p->refHtBar()->drawCount() + w.p->htBar()->drawCount(); }},
        {[&] { w.p->SettoolEEWG(0.7f); }, [&] { return w.p->eewgDrawCount(); }},
        {[&] { w.p->SettoolEnEV(true); }, [&] { return w.p->qpBar()->drawCount() + w.p->htBar()->drawCount(); }},
        {[&] { w.p->SettoolKfW(true); }, [&] { return w.p->refHtBar()->drawCount(); }},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const int before = cases[i].draws();
        cases[i].set();
        const int once = cases[i].draws();
        EXPECT_GT(once, before) << i;
        cases[i].set();
        EXPECT_EQ(cases[i].draws(), once) << i;
    }
    EXPECT_EQ(w.p->eewgBar()->position, 130);
    EXPECT_EQ(w.p->eewgLabel()->text(), "EEWärmeG zu 70,0 % erfüllt");
}

TEST(LivePanels, FieldsAndClearResults)
{
    Panels w;
    const char* names[] = {"tooledtAn", "tooledtVe", "tooledtA", "tooledtQh", "tooledtHt", "tooledtQtw",
                           "tooledtQi", "tooledtQs", "tooledtQv", "tooledtQe", "tooledtQp", "tooledtep",
                           "tooledtQvent", "tooledtQc", "tooledtQxl", "tooledtEDiff", "tooledtEEinsp", "tooledtEKost",
                           "tooledtInvest", "tooledtAnnu", "tooledtAmorti", "tooledtEmCO", "tooledtQpPV", "tooledtQePV"};
    for (int i = 0; i < 24; ++i) {
        QLineEdit* e = w.p->field(names[i]);
        ASSERT_NE(e, nullptr) << names[i];
        EXPECT_TRUE(e->isReadOnly());
        EXPECT_EQ(w.p->fieldByTag(i + 1), e);
        w.p->setField(names[i], QString::number(i));
    }
    EXPECT_EQ(w.p->visibleHints(w.p->resultsPanel()).size(), 24);
    w.p->SettoolEnEV(true);
    w.p->SettoolZulQp(45.6f);
    w.p->SettoolQp(12.3f);
    w.p->ClearResults();
    for (const char* n : names)
        EXPECT_TRUE(w.p->field(n)->text().isEmpty()) << n;
    EXPECT_EQ(w.p->qpBar()->bar()->text, "12,3 (-73,0 %)"); // the bars are not touched
    EXPECT_EQ(w.p->eewgLabel()->text(), "EEWärmeG");        // design text until a value comes
    w.p->SettoolEEWG(0.5f);
    w.p->SettoolEEWG(0.f);
    EXPECT_EQ(w.p->eewgBar()->text, "kein Nachweis");
    EXPECT_EQ(w.p->eewgBar()->position, 0);
    // the sonder panels carry their design text
    EXPECT_EQ(w.p->sonder(1)->text(), "(kein Sondernachweis)");
    EXPECT_EQ(w.p->meanU(0)->text(), ">=19°C");
}

TEST(LivePanels, DragAndDropArrangesWithinOneFlowPanel)
{
    Panels w;
    QWidget* results = w.p->resultsPanel();
    QWidget* an = w.p->panelByTag(results, 1);
    QWidget* qp = w.p->panelByTag(results, 11);
    QWidget* enevQp = w.p->panelByTag(w.p->enevPanel(), 1);
    ASSERT_TRUE(an && qp && enevQp);
    auto drag = w.p->PanelStartDrag(qp, QPoint(5, 7));
    EXPECT_EQ(drag->Panel, qp);
    EXPECT_EQ(drag->GetDragImages().size(), qp->size());
    EXPECT_EQ(w.p->DragHotSpot, QPoint(5, 7));
    // a control inside a panel drags its panel, the hot spot in panel coordinates
    QLineEdit* edit = w.p->field("tooledtQp");
    auto fromEdit = w.p->EditStartDrag(edit, QPoint(1, 1));
    EXPECT_EQ(fromEdit->Panel, qp);
    EXPECT_EQ(w.p->DragHotSpot, edit->mapTo(qp, QPoint(1, 1)));

    EXPECT_FALSE(w.p->ResultsPanelDragOver(enevQp, qp));
    EXPECT_FALSE(w.p->EnEVPanelDragOver(an, enevQp));
    EXPECT_TRUE(w.p->ResultsPanelDragOver(w.p->field("tooledtAn"), qp));
    w.p->EnEVPanelDragDrop(an, enevQp); // refused
    w.p->ResultsPanelDragDrop(enevQp, qp);
    EXPECT_EQ(w.p->order(results).indexOf(qp), 10);
    w.p->ResultsEditDragDrop(w.p->field("tooledtAn"), qp);
    const QStringList hints = w.p->visibleHints(results);
    EXPECT_EQ(hints.at(0), "Primärenergie");
    EXPECT_EQ(hints.at(1), "Nutzfläche");
    EXPECT_EQ(hints.at(10), "Endenergie"); // the panels between moved down by one
    EXPECT_EQ(hints.at(11), "Anlagenaufwandszahl/Nutzenergie");
    // dropping backwards: Nutzfläche onto the third panel
    w.p->ResultsPanelDragDrop(w.p->panelByTag(results, 3), an);
    EXPECT_EQ(w.p->visibleHints(results).mid(0, 3), (QStringList{"Primärenergie", "beheiztes Volumen", "Hüllfläche"}));
    EXPECT_EQ(w.p->visibleHints(results).at(3), "Nutzfläche");
}

TEST(LivePanels, PopupHidesAndShowsAtTheEnd)
{
    Panels w;
    QWidget* results = w.p->resultsPanel();
    QMenu* pop = w.p->resultsPopup();
    ASSERT_EQ(pop->actions().size(), 24);
    EXPECT_EQ(pop->objectName(), "popupPnlResults");
    QAction* annu = nullptr;
    for (QAction* a : pop->actions())
        if (a->text() == "Annuität")
            annu = a;
    ASSERT_NE(annu, nullptr);
    EXPECT_EQ(annu->data().toInt(), 20);
    EXPECT_TRUE(annu->isChecked());
    annu->trigger();
    EXPECT_FALSE(w.p->visibleHints(results).contains("Annuität"));
    EXPECT_EQ(w.p->visibleHints(results).size(), 23);
    annu->trigger();
    EXPECT_EQ(w.p->visibleHints(results).last(), "Annuität");
    EXPECT_EQ(w.p->enevPopup()->actions().size(), 6);
    EXPECT_EQ(w.p->enevPopup()->actions().first()->text(), "Primäreneriebedarf");
}

TEST(LivePanels, PanelsIniRestoresAndSaves)
{
    Panels w;
    QWidget* results = w.p->resultsPanel();
    w.p->restoreArrangement("; NoTitle\r\n\r\n[pnlResults]\r\npnlA=1\r\npnlAn=2\r\npnlVe=0\r\npnlGone=4\r\n\r\n[pnlEnEV]\r\npnlEEWG=1\r\n");
    const QStringList hints = w.p->visibleHints(results);
    EXPECT_EQ(hints.mid(0, 3), (QStringList{"Hüllfläche", "Nutzfläche", "Nutzenergie Heizung"}));
    EXPECT_FALSE(hints.contains("beheiztes Volumen"));
    EXPECT_EQ(w.p->visibleHints(w.p->enevPanel()).first(), "Nachweis EEWärmeG");
    // the popup follows the restored visibility
    for (QAction* a : w.p->resultsPopup()->actions())
        EXPECT_EQ(a->isChecked(), a->text() != "beheiztes Volumen") << a->text().toStdString();

    Panels again;
    again.p->restoreArrangement(w.p->arrangementText());
    EXPECT_EQ(again.p->visibleHints(again.p->resultsPanel()), hints);
    const QByteArray text = w.p->arrangementText();
    EXPECT_TRUE(text.contains("[pnlResults]"));
    EXPECT_TRUE(text.contains("pnlVe=0"));
    EXPECT_TRUE(text.contains("pnlA=1"));
    // a missing or empty text keeps the designed arrangement
    Panels plain;
    plain.p->restoreArrangement(QByteArray());
    EXPECT_EQ(plain.p->visibleHints(plain.p->resultsPanel()).first(), "Nutzfläche");
}

TEST(LivePanels, TogglesDocksAndZoom)
{
    QMainWindow window;
    QMdiArea* mdi = new QMdiArea(&window);
    window.setCentralWidget(mdi);
    auto* cmds = new MainCommands(&window, mdi);
    auto* p = new TLivePanels(&window);
    p->attachToggles(*cmds);
    window.show();
    QAction* results = cmds->action("btnLiveResults");
    QDockWidget* dock = p->dock("dxDockPanelResults");
    ASSERT_TRUE(results && dock);
    EXPECT_EQ(dock->windowTitle(), "LiveResults");
    EXPECT_TRUE(results->isEnabled());
    EXPECT_TRUE(results->isChecked());
    results->trigger(); // released: the dock goes
    EXPECT_TRUE(dock->isHidden());
    results->trigger();
    EXPECT_FALSE(dock->isHidden());
    dock->close(); // its close button releases the toggle
    EXPECT_FALSE(results->isChecked());
    p->dock("dxDockPanelLiveTab")->hide();
    p->syncToggles();
    EXPECT_FALSE(cmds->action("btnLiveTab")->isChecked());
    EXPECT_TRUE(cmds->action("btnLiveChart")->isChecked());

    EXPECT_EQ(p->tableZoom(), 100);
    for (int i = 0; i < 3; ++i)
        p->btnZoomInClick();
    EXPECT_EQ(p->tableZoom(), 130);
    for (int i = 0; i < 20; ++i)
        p->btnZoomOutClick();
    EXPECT_EQ(p->tableZoom(), 10);
    p->btnZoom100Click();
    EXPECT_EQ(p->tableZoom(), 100);
    EXPECT_TRUE(p->liveTable()->isReadOnly());
    EXPECT_EQ(p->liveTable()->objectName(), "WPRichTextTabelle");
}

// A result dock lower than its rows of panels scrolls to the last panel instead of cutting it off.
TEST(LivePanels, LowDockScrollsToItsLastPanel)
{
    QMainWindow window;
    window.setCentralWidget(new QMdiArea(&window));
    auto* p = new TLivePanels(&window);
    window.resize(1200, 800);
    window.show();
    for (const char* name : {"dxDockPanelResults", "dxDockPanelEnEV"}) {
        SCOPED_TRACE(name);
        QDockWidget* dock = p->dock(QString::fromLatin1(name));
        ASSERT_TRUE(dock);
        dock->raise();
        window.resizeDocks({dock}, {90}, Qt::Vertical);
        QApplication::processEvents();
        auto* area = qobject_cast<QScrollArea*>(dock->widget());
        ASSERT_TRUE(area) << "the panels sit in a scroll area";
        QList<QFrame*> panels = area->widget()->findChildren<QFrame*>(Qt::FindDirectChildrenOnly);
        ASSERT_FALSE(panels.isEmpty());
        QFrame* last = *std::max_element(panels.begin(), panels.end(), [](const QFrame* a, const QFrame* b) {
            return a->geometry().bottom() < b->geometry().bottom();
        });
        EXPECT_GT(last->geometry().bottom(), area->viewport()->height()) << "the rows reach below the dock";
        area->ensureWidgetVisible(last);
        const QRect shown(last->mapTo(area->viewport(), QPoint(0, 0)), last->size());
        EXPECT_TRUE(area->viewport()->rect().contains(shown)) << "the last panel is scrolled to, whole";
    }
}
