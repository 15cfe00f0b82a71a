#include "cad/model/RecordingCadUi.h"
#include "cad/widgets/VekCadBox.h"
#include "cad/widgets/VekFenestration.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QMouseEvent>
#include "support/TempDir.h"
#include <gtest/gtest.h>

using namespace wb::cad;

namespace {

TBFenestration window(QPointF ul, QPointF lr, int id = 0, const QString& notes = QString())
{
    TBFenestration f;
    f.ID = id;
    f.Notes = notes;
    f.Point1 = ul;
    f.Point2 = QPointF(lr.x(), ul.y());
    f.Point3 = lr;
    f.Point4 = QPointF(ul.x(), lr.y());
    return f;
}

// A 4.0 m x 3.0 m wall, number 2 between walls 1 and 3.
class Editor : public ::testing::Test {
protected:
    void open(const TBFenestrationArr& windows = {})
    {
        ed.SetUi(&ui);
        ed.WallLength = 4000;
        ed.WallHeight = 3000;
        ed.WallNr = 2;
        ed.PrevWallNr = 1;
        ed.NextWallNr = 3;
        ed.Windows = windows;
        ed.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ed));
    }
    TVekSurface& surface() { return ed.CadBox()->Surface(); }
    QAction* button(const char* name) { return ed.findChild<QAction*>(QString::fromLatin1(name)); }
    // A gesture on a pick point: press, one move to the target (mm), release.
    void drag(TVekPickPoint& pp, Qt::KeyboardModifiers mods, const QPoint& toMM)
    {
        const int s = ed.CadBox()->GetSettings().ScalePX2MM;
        const QPoint from = pp.GetPixelPoint(), to = toMM / s;
        const QPoint panel(pp.GetLeft(), pp.GetTop());
        pp.PanelMouseDown(Qt::LeftButton, mods, from.x() - panel.x(), from.y() - panel.y());
        pp.PanelMouseMove(mods, to.x() - panel.x(), to.y() - panel.y(), Qt::LeftButton);
        pp.PanelMouseUp(Qt::LeftButton, mods, to.x() - panel.x(), to.y() - panel.y());
    }
    bool ok()
    {
        ed.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        return ed.result() == mrOk;
    }

    RecordingCadUi ui;
    TfrmVekFenestration ed;
};

void expectPoint(const QPointF& p, double x, double y, const char* what, double tolerance = 0)
{
    EXPECT_NEAR(p.x(), x, tolerance + 1e-9) << what;
    EXPECT_NEAR(p.y(), y, tolerance + 1e-9) << what;
}

} // namespace

TEST_F(Editor, ElevationIsTheCentredLockedWallWithItsTexts)
{
    open();
    EXPECT_EQ(ed.windowTitle(), QStringLiteral("Wandfenster bearbeiten"));
    EXPECT_EQ(ed.size(), QSize(600, 500));
    const TBCadSettings st = ed.CadBox()->GetSettings();
    EXPECT_FALSE(st.RulersVisible);
    EXPECT_FALSE(st.Rasterize);
    EXPECT_TRUE(st.Dimensioning);
    const QSize c = ed.CadBox()->ClientSize();
    const int s = qRound(std::max(4000 * 1.3 / c.width(), 3000 * 1.3 / c.height()));
    EXPECT_EQ(st.ScalePX2MM, s);
    EXPECT_EQ(ed.WallLeft(), qRound((c.width() * s - 4000) / 2.0));
    EXPECT_EQ(ed.WallTop(), qRound((c.height() * s - 3000) / 2.0));
    ASSERT_EQ(surface().Polygons.size(), 1u);
    const TVekPolygon& wall = *surface().Polygons[0];
    EXPECT_EQ(wall.GetKind(), pkWallOutline);
    EXPECT_TRUE(wall.Locked);
    EXPECT_EQ(wall.GetPoints(), (TBMMPointArr{{ed.WallLeft(), ed.WallTop()}, {ed.WallRight(), ed.WallTop()},
                                              {ed.WallRight(), ed.WallBottom()}, {ed.WallLeft(), ed.WallBottom()}}));
    EXPECT_TRUE(surface().FenestrationMode);
    EXPECT_EQ(surface().DrawMode, TBDrawMode::dmHandlePolygon);
    EXPECT_TRUE(button("tbtnHandlePolygon")->isChecked());
    for (const char* hidden : {"tbtnDrawLine", "tbtnHandleLine", "tbtnDrawPolygon", "tbtnRasterize"})
        EXPECT_FALSE(button(hidden)->isVisible()) << hidden;
    const QString texts[] = {QStringLiteral("Wand-Nr = 2"), QStringLiteral("Wand-Nr"), QStringLiteral("1"),
                             QStringLiteral("Wand-Nr"), QStringLiteral("3"), QStringLiteral("B x H: 4,00m x 3,00m")};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(surface().DisplayTexts[size_t(i)].Text, texts[i]) << i;
    EXPECT_EQ(surface().DisplayTexts[2].X, qRound(double(ed.WallLeft()) / s) - 25);

    // pixel probes: the axes at the wall's lower left corner, 8 px left of and below it
    const QImage img = ed.CadBox()->Canvas()->grab().toImage();
    const QPoint o = QPoint(qRound(double(ed.WallLeft()) / s), qRound(double(ed.WallBottom()) / s)) + QPoint(-8, 8);
    const QColor grey = ToQColor(st.PenColorRectWallNormal);
    EXPECT_EQ(img.pixelColor(o + QPoint(15, 0)), grey);
    EXPECT_EQ(img.pixelColor(o + QPoint(0, -15)), grey);
    EXPECT_EQ(img.pixelColor(o + QPoint(27, 3)), grey); // arrowhead
    EXPECT_EQ(img.pixelColor(o + QPoint(15, 3)), ToQColor(st.BrushColor));

    button("tbtnTestmethode")->trigger();
    EXPECT_EQ(ui.Calls.last(), QStringLiteral("Info: n/a"));
    EXPECT_TRUE(ok()); // no window: an empty list
    EXPECT_TRUE(ed.Windows.isEmpty());
}

TEST_F(Editor, WindowAddedMovedAndResizedIsStoredFromItsUpperLeftCorner)
{
    open();
    ui.RectAnswers << RectWHResult{0, 0, 1000, 1200, false};
    button("tbtnDrawRect")->trigger();
    ASSERT_EQ(surface().Polygons.size(), 2u);
    TVekPolygon& w = *surface().Polygons[1];
    EXPECT_EQ(w.GetKind(), pkWallWindow);
    EXPECT_EQ(w.RefLeft, QPoint(ed.WallLeft(), ed.WallBottom()));
    EXPECT_EQ(ui.LastRectWH->AvailableWidth, 4000);
    // centred: 1.5 m from the left end, its lower edge 0.9 m above the floor; moved 0.5 m right by the
    // dialog of its corner menu
    EXPECT_EQ(w.GetLeftPoint(), QPoint(ed.WallLeft() + 1500, ed.WallTop() + 900));
    surface().OnPopupMenu = [](TVekBLine* line, CadMenu* menu, const QPoint&) {
        for (const CadMenuItem& item : menu->Items)
            if (item.Tag == cmdMovePolygon) {
                EXPECT_EQ(item.Caption, QStringLiteral("Fenster verschieben"));
            }
        line->MenuClick(cmdMovePolygon);
    };
    ui.MoveAnswers << QPoint(500, 0);
    TVekPickPoint& ul = w.GetWall(0)->PickPoint1;
    ul.PanelMouseDown(Qt::RightButton, Qt::NoModifier, 3, 3);
    ASSERT_TRUE(ui.LastMovePoly);
    EXPECT_EQ(ui.LastMovePoly->Position, QPoint(1500, 2100)); // from the wall's left end, above its lower edge
    ASSERT_TRUE(ok());
    ASSERT_EQ(ed.Windows.size(), 1);
    TBFenestration f = ed.Windows[0];
    EXPECT_EQ(f.Nr, 1);
    EXPECT_EQ(f.Wall, 2);
    expectPoint(f.Point1, 2.0, 0.9, "P1");
    expectPoint(f.Point2, 3.0, 0.9, "P2");
    expectPoint(f.Point3, 3.0, 2.1, "P3");
    expectPoint(f.Point4, 2.0, 2.1, "P4");
    EXPECT_DOUBLE_EQ(f.Width, 1.0);
    EXPECT_DOUBLE_EQ(f.Height, 1.2);
    EXPECT_DOUBLE_EQ(f.Area, 1.2);

    // resized by its lower right corner to the same size: the corners now run the other way
    TVekPolygon& again = *surface().Polygons[1];
    TVekPickPoint* lr = nullptr;
    for (int i = 0; i < again.Count(); ++i)
        if (again.GetWall(i)->GetP1() == QPoint(ed.WallLeft() + 3000, ed.WallTop() + 2100))
            lr = &again.GetWall(i)->PickPoint1;
    ASSERT_NE(lr, nullptr);
    const int s = ed.CadBox()->GetSettings().ScalePX2MM;
    drag(*lr, Qt::ShiftModifier, lr->GetPoint()); // the mouse reaches the corner within half a pixel
    ASSERT_TRUE(ok());
    f = ed.Windows[0];
    const double px = (s / 2) / 1000.0 + 1e-9;
    expectPoint(f.Point1, 2.0, 0.9, "P1", 0);
    expectPoint(f.Point2, 2.0, 2.1, "P2", px);
    expectPoint(f.Point3, 3.0, 2.1, "P3", px);
    expectPoint(f.Point4, 3.0, 0.9, "P4", px);
    EXPECT_NEAR(f.Width, 1.0, px);
    EXPECT_NEAR(f.Height, 1.2, px);
    EXPECT_NEAR(f.Area, 1.2, 0.01);
}

TEST_F(Editor, OkRefusesWindowsOutsideTheWallOrOverlapping)
{
    const QString outside = QStringLiteral(
        "Error: Mindestens ein Eckpunkt eines Fensters liegt außerhalb der Wand. Bitte korrigieren Sie die "
        "Fensterposition.");
    const QString overlap = QStringLiteral("Error: Mindestens zwei Fenster überschneiden sich. Bitte korrigieren Sie "
                                           "die betreffenden Fensterpositionen.");
    struct Case {
        const char* what;
        TBFenestrationArr windows;
        QString message; // empty: accepted
    } cases[] = {
        {"touching the left and top edges", {window({0, 0}, {1, 1.2})}, {}},
        {"corner on the right edge", {window({3, 0.5}, {4, 1.5})}, outside},
        {"corner on the bottom edge", {window({1, 2}, {2, 3})}, outside},
        {"beyond the left end", {window({-0.1, 0.5}, {1, 1.5})}, outside},
        {"one corner inside the other", {window({0.5, 0.5}, {1.5, 1.5}), window({1, 1}, {2, 2})}, overlap},
        {"crossing without a corner inside", {window({1, 0.2}, {1.4, 2}), window({0.5, 1}, {2, 1.4})}, {}},
        {"sharing an edge", {window({0.5, 0.5}, {1.5, 1.5}), window({1.5, 0.5}, {2.5, 1.5})}, overlap},
        {"apart", {window({0.5, 0.5}, {1.5, 1.5}), window({2, 0.5}, {3, 1.5})}, {}},
    };
    open();
    for (const Case& c : cases) {
        ed.Windows = c.windows;
        ASSERT_TRUE(ed.Prepare());
        ui.Calls.clear();
        EXPECT_EQ(ed.CheckAndCollect(), c.message.isEmpty()) << c.what;
        EXPECT_EQ(ui.Calls.value(0), c.message) << c.what;
        if (!c.message.isEmpty()) {
            EXPECT_EQ(ed.Windows.size(), c.windows.size()) << c.what; // nothing returned
        }
    }
}

TEST_F(Editor, ConfirmingKeepsIdsAndNotesAndRenumbers)
{
    TBFenestration a = window({0.5, 0.5}, {1.5, 1.7}, 41, QStringLiteral("Süd links"));
    a.Nr = 5;
    TBFenestration b = window({2, 0.5}, {3.25, 1.7}, 42, QStringLiteral("Süd rechts"));
    b.Nr = 7;
    open({a, b});
    ASSERT_EQ(surface().Polygons.size(), 3u);
    EXPECT_EQ(surface().Polygons[1]->GetKind(), pkWallWindow);
    ASSERT_TRUE(ok());
    ASSERT_EQ(ed.Windows.size(), 2);
    EXPECT_EQ(ed.Windows[0].Nr, 1);
    EXPECT_EQ(ed.Windows[1].Nr, 2);
    EXPECT_EQ(ed.Windows[0].ID, 41);
    EXPECT_EQ(ed.Windows[1].Notes, QStringLiteral("Süd rechts"));
    expectPoint(ed.Windows[1].Point3, 3.25, 1.7, "P3");
    EXPECT_DOUBLE_EQ(ed.Windows[1].Width, 1.25);
    EXPECT_DOUBLE_EQ(ed.Windows[1].Area, 1.5);

    // a window can be deleted; reset keeps only the wall and switches to polygon drawing
    surface().Polygons[2]->SetSelected(true);
    button("tbtnDeleteActivated")->trigger();
    ASSERT_TRUE(ok());
    EXPECT_EQ(ed.Windows.size(), 1);
    button("tbtnReset")->trigger();
    EXPECT_EQ(surface().Polygons.size(), 1u);
    EXPECT_EQ(surface().DrawMode, TBDrawMode::dmDrawPolygon);
    EXPECT_TRUE(button("tbtnDrawPolygon")->isChecked());
    EXPECT_FALSE(button("tbtnHandlePolygon")->isChecked());
    button("tbtnDrawPolygon")->trigger(); // released: idle
    EXPECT_EQ(surface().DrawMode, TBDrawMode::dmIdle);
}

TEST_F(Editor, CornersOutsideTheIntegerRangeAreRefusedBeforeOpening)
{
    ed.SetUi(&ui);
    ed.WallLength = 4000;
    ed.WallHeight = 3000;
    ed.Windows = {window({0.5, 0.5}, {1e12, 1.5})};
    QString error;
    EXPECT_FALSE(ed.Prepare(&error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Die Fenster der Wand"))) << error.toStdString();
    EXPECT_EQ(ed.CadBox()->Surface().Polygons.size(), 1u);
    EXPECT_EQ(ed.Windows.size(), 1); // the caller's list is untouched
}

TEST(EditorFromTheRoom, AWallsWindowsAreEditedAndReturnedToTheWall)
{
    RecordingCadUi ui;
    TVekCadBox box;
    box.SetUi(&ui);
    box.resize(844, 644);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    TVekPolygon* room =
        box.Surface().AddPolygonFromPoints({{1600, 1600}, {5600, 1600}, {5600, 4800}, {1600, 4800}}, false);
    room->SetHeight(3.0);
    TVekGLine* top = room->GetWall(0);
    int seenProperties = 0;
    box.OnSetFenProperties = [&](TVekPolygon*, int& id, QString& notes) {
        ++seenProperties;
        id = 9;
        notes = QStringLiteral("neu");
    };
    TVekGLine* updated = nullptr;
    box.Surface().OnUpdFenByDialog = [&](TVekPolygon*, TVekGLine* wall) { updated = wall; };
    int shownWall = -1, shownNext = -1;
    box.ExecFenestration = [&](TfrmVekFenestration& ed) {
        ed.show();
        shownWall = ed.WallNr;
        shownNext = ed.NextWallNr;
        EXPECT_EQ(ed.WallLength, 4000);
        EXPECT_EQ(ed.WallHeight, 3000);
        ui.RectAnswers << RectWHResult{0, 0, 1000, 1200, false};
        ed.findChild<QAction*>(QStringLiteral("tbtnDrawRect"))->trigger();
        // the window's properties entry reaches the room's host
        ed.CadBox()->Surface().OnSetFenProperties(ed.CadBox()->Surface().Polygons[1].get());
        ed.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        return ed.result();
    };
    box.Surface().SetDrawMode(TBDrawMode::dmHandlePolygon);
    box.Surface().OnPopupMenu = [](TVekBLine* line, CadMenu*, const QPoint&) { line->MenuClick(cmdAddRemoveWindows); };
    box.Surface().MouseDown(nullptr, Qt::RightButton, Qt::NoModifier, 200, 100); // on the top wall
    EXPECT_EQ(shownWall, top->Nr);
    EXPECT_EQ(shownNext, room->NextWallNrOf(top->Nr));
    EXPECT_EQ(updated, top);
    EXPECT_EQ(seenProperties, 1);
    ASSERT_EQ(top->Windows.size(), 1);
    EXPECT_EQ(top->Windows[0].ID, 9);
    EXPECT_EQ(top->Windows[0].Notes, QStringLiteral("neu"));
    EXPECT_EQ(top->Windows[0].Wall, top->Nr);
    expectPoint(top->Windows[0].Point1, 1.5, 0.9, "P1");

    // cancelled: the wall keeps its list
    box.ExecFenestration = [](TfrmVekFenestration& ed) {
        ed.findChild<QAction*>(QStringLiteral("tbtnReset"))->trigger();
        return int(mrCancel);
    };
    box.Surface().MouseDown(nullptr, Qt::RightButton, Qt::NoModifier, 200, 100);
    EXPECT_EQ(top->Windows.size(), 1);
}

TEST(RoomEndToEnd, RoomWithWallWindowsAndASkylightDrawnEditedSavedAndReopened)
{
    RecordingCadUi ui;
    TVekCadBox box;
    box.SetUi(&ui);
    box.resize(844, 644);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.SetDrawMode(TBDrawMode::dmDrawPolygon);
    for (const QPoint& c : {QPoint(100, 100), QPoint(350, 100), QPoint(350, 300), QPoint(100, 300), QPoint(101, 101)}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(c), box.Canvas()->mapToGlobal(QPointF(c)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(box.Canvas(), &move);
        QTest::mouseClick(box.Canvas(), Qt::LeftButton, Qt::NoModifier, c);
    }
    ASSERT_EQ(box.Surface().Polygons.size(), 1u);
    TVekPolygon* room = box.Surface().Polygons[0].get();
    box.OnSetWallProperties = [](TVekPolygon*, double& height, double& thickness, bool&, int&, QString&) {
        height = 2.5;
        thickness = 0.3;
    };
    box.SetDrawMode(TBDrawMode::dmHandlePolygon);
    box.Surface().OnPopupMenu = [](TVekBLine* line, CadMenu*, const QPoint&) { line->MenuClick(cmdWallProperties); };
    box.Surface().MouseDown(nullptr, Qt::RightButton, Qt::NoModifier, 200, 100);
    ASSERT_DOUBLE_EQ(room->GetWall(0)->Height, 2.5);

    // the wall-window editor runs modally; a window is added through its size dialog
    ui.RectAnswers << RectWHResult{0, 0, 1200, 1000, false};
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* ed = dynamic_cast<TfrmVekFenestration*>(QApplication::activeModalWidget());
        ASSERT_NE(ed, nullptr);
        shown = true;
        ed->findChild<QAction*>(QStringLiteral("tbtnDrawRect"))->trigger();
        ed->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    box.Surface().OnPopupMenu = [](TVekBLine* line, CadMenu*, const QPoint&) { line->MenuClick(cmdAddRemoveWindows); };
    box.Surface().MouseDown(nullptr, Qt::RightButton, Qt::NoModifier, 200, 100);
    ASSERT_TRUE(shown);
    ASSERT_EQ(room->GetWall(0)->Windows.size(), 1);
    const TBFenestration w = room->GetWall(0)->Windows[0];
    EXPECT_DOUBLE_EQ(w.Width, 1.2);
    EXPECT_DOUBLE_EQ(w.Height, 1.0);
    EXPECT_NEAR(w.Point1.x(), 1.4, 1e-9); // centred on the 4 m wall
    EXPECT_NEAR(w.Point1.y(), 0.75, 1e-9);

    ui.RectAnswers << RectWHResult{0, 0, 1000, 1000, false};
    ASSERT_NE(box.AddCeilingWindow(4000, 3200), nullptr);

    wbtest::TempDir dir;
    const QString file = dir.path() + QStringLiteral("/raum.txt");
    box.SaveToFile(file);
    const TRoom before = box.GetRoom();
    box.Clear();
    box.LoadFromFile(file);
    const TRoom after = box.GetRoom();
    ASSERT_EQ(after.Fenestrations.size(), 2);
    EXPECT_EQ(after.Fenestrations, before.Fenestrations);
    EXPECT_EQ(box.Surface().Polygons.size(), 2u); // room and skylight
}
