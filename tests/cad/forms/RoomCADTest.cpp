#include "cad/forms/RoomCAD.h"
#include "cad/forms/SetWallProperties.h"
#include "cad/model/RecordingCadUi.h"
#include "cad/rooms/RoomComponents.h"
#include "cad/widgets/VekFenestration.h"
#include "project/model/ProjectModel.h"
#include "support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSplitter>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace wb::cad;
using wb::shell::MemTable;

namespace {

class RoomCAD : public ::testing::Test {
protected:
    RoomCAD()
    {
        model.NewProject();
        MemTable& r = rooms();
        r.append();
        r.fieldByName(QStringLiteral("ID")).setAsInteger(kRoom);
        r.fieldByName(QStringLiteral("Bauteilname")).setAsString(QStringLiteral("Labor"));
        r.fieldByName(QStringLiteral("Zone")).setAsInteger(4);
        r.fieldByName(QStringLiteral("Height")).setAsFloat(3.0);
        r.fieldByName(QStringLiteral("UseConstructions")).setAsBoolean(true);
        r.post();
    }
    static constexpr int kRoom = 900;
    MemTable& rooms() { return *model.VariantTables(0)->RoomTabelle; }
    MemTable& components() { return *model.VariantTables(0)->FlaechenTabelle; }
    MemTable& windows() { return *model.VariantTables(0)->FensterTabelle; }

    // Shows the window at 20 mm per pixel with the recording user interface.
    void prepare(TfrmRoomCAD& w)
    {
        w.CadBox()->SetUi(&ui);
        TBCadSettings s = w.CadBox()->GetSettings();
        s.ScalePX2MM = 20;
        w.CadBox()->SetSettings(s);
        w.resize(1100, 800);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    static void clickAt(TVekCadBox* box, int x, int y)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), box->Canvas()->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(box->Canvas(), &move);
        QTest::mouseClick(box->Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    }
    // The menu entry cmd of the wall under the pixel.
    static void wallMenu(TVekCadBox* box, int cmd, int x, int y)
    {
        box->Surface().OnPopupMenu = [cmd](TVekBLine* line, CadMenu*, const QPoint&) { line->MenuClick(cmd); };
        box->Surface().MouseDown(nullptr, Qt::RightButton, Qt::NoModifier, x, y);
    }
    void postRoom()
    {
        MemTable& r = rooms();
        r.post();
        CreateRaumBauteile(model, kRoom, 0); // the after-post hook
    }
    QMap<int, int> ownedIdsByName(MemTable& t, QStringList* names = nullptr)
    {
        QMap<int, int> m;
        for (t.first(); !t.eof(); t.next())
            if (t.fieldByName(QStringLiteral("IsOwnedByRoom")).asBoolean()) {
                m[t.fieldByName(QStringLiteral("ID")).asInteger()]++;
                if (names)
                    *names << t.fieldByName(QStringLiteral("Bauteilname")).asString();
            }
        return m;
    }
    MemTable& row(MemTable& t, int id)
    {
        EXPECT_TRUE(t.locate(QStringLiteral("ID"), id)) << id;
        return t;
    }
    static double f(MemTable& t, const char* n) { return t.fieldByName(QString::fromUtf8(n)).asFloat(); }
    static int i(MemTable& t, const char* n) { return t.fieldByName(QString::fromUtf8(n)).asInteger(); }

    wb::project::TProjectModel model{QString(), QString(), false};
    RecordingCadUi ui;
};

} // namespace

TEST_F(RoomCAD, ARoomDrawnByAUserBecomesItsRowsAndFollowsItsEdits)
{
    QList<int> wallIds;
    int ceilingWindowId = 0;
    btnRoomGeometryClick(model, nullptr, [&](TfrmRoomCAD& w) {
        prepare(w);
        TVekCadBox* box = w.CadBox();
        EXPECT_TRUE(w.Button("tbtnDrawPolygon")->isChecked());
        for (const QPoint& c : {QPoint(100, 100), QPoint(350, 100), QPoint(350, 300), QPoint(100, 300), QPoint(101, 101)})
            clickAt(box, c.x(), c.y());
        ASSERT_EQ(box->Surface().Polygons.size(), 1u);
        EXPECT_TRUE(w.Button("tbtnHandlePolygon")->isChecked());
        EXPECT_FALSE(w.Button("tbtnDrawPolygon")->isChecked());
        TVekPolygon* p = box->Surface().Polygons[0].get();
        EXPECT_EQ(p->GetPoints(), (TBPointArr{{2000, 2000}, {7000, 2000}, {7000, 6000}, {2000, 6000}}));
        for (int k = 0; k < p->Count(); ++k)
            EXPECT_DOUBLE_EQ(p->GetWall(k)->Height, 3.0); // the record's room height

        // 0.3 m outer walls through the wall dialog of the top wall, for every wall
        int dialogs = 0;
        w.ExecWallDialog = [&](TfrmSetWallProperties& d) {
            ++dialogs;
            EXPECT_EQ(d.CaptionText, QStringLiteral("Bearbeiten Daten für Wand Nr=1"));
            d.FormShow();
            d.findChild<TVekEnhEdit*>(QStringLiteral("enhCMThickness"))->SetValue(30);
            d.findChild<QComboBox*>(QStringLiteral("cmbIsOuterwall"))->setCurrentIndex(1);
            d.findChild<QCheckBox*>(QStringLiteral("chkSetAll"))->setChecked(true);
            return d.btnOKClick() ? int(mrOk) : int(mrCancel);
        };
        p->GetWall(2)->Notes = QStringLiteral("bleibt");
        wallMenu(box, cmdWallProperties, 200, 100);
        EXPECT_EQ(dialogs, 1);
        for (int k = 0; k < p->Count(); ++k) {
            EXPECT_DOUBLE_EQ(p->GetWall(k)->GetThickness(), 0.3);
            EXPECT_TRUE(p->GetWall(k)->IsOuterWall);
        }
        EXPECT_EQ(p->GetWall(2)->Notes, QStringLiteral("bleibt")); // notes are not copied

        // a 1.0 x 1.2 m window in the top wall through the wall-window editor
        box->ExecFenestration = [&](TfrmVekFenestration& ed) {
            ed.show();
            ui.RectAnswers << RectWHResult{0, 0, 1000, 1200, false};
            ed.findChild<QAction*>(QStringLiteral("tbtnDrawRect"))->trigger();
            ed.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
            return ed.result();
        };
        wallMenu(box, cmdAddRemoveWindows, 200, 100);
        ASSERT_EQ(p->GetWall(0)->Windows.size(), 1);

        // a skylight
        ui.RectAnswers << RectWHResult{0, 0, 1000, 1000, false};
        w.Button("tbtnCeilingWindow")->trigger();
        ASSERT_EQ(box->Surface().Polygons.size(), 2u);

        // every element listed has its own ID from the project counter
        auto* list = w.findChild<QComboBox*>(QStringLiteral("cxImageComboBoxElements"));
        QStringList items;
        QSet<int> ids;
        for (int k = 0; k < list->count(); ++k) {
            items << list->itemText(k);
            if (k > 0)
                ids.insert(list->itemData(k, Qt::UserRole + 2).toInt());
        }
        EXPECT_EQ(items, (QStringList{"Raum", "Wand 1", "Wand 2", "Wand 3", "Wand 4", "Deckenfläche", "Bodenfläche",
                                      "Fenster 1", "Dachfenster 2"}));
        EXPECT_EQ(ids.size(), 8);
        EXPECT_FALSE(ids.contains(0));
        for (int k = 0; k < p->Count(); ++k)
            wallIds << p->GetWall(k)->ID;
        ceilingWindowId = box->Surface().Polygons[1]->ID;
        w.Button("tbtnClose")->trigger();
    });
    ASSERT_EQ(wallIds.size(), 4);
    MemTable& r = rooms();
    EXPECT_EQ(r.state(), wb::shell::DataSetState::Edit);
    const QString text = r.fieldByName(QStringLiteral("Geometrie")).asString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Room]")));
    const int ceilingId = r.fieldByName(QStringLiteral("CeilingID")).asInteger();
    const int floorId = r.fieldByName(QStringLiteral("FloorID")).asInteger();
    EXPECT_NE(ceilingId, 0);
    EXPECT_NE(floorId, ceilingId);
    postRoom();

    // read back: the stored text gives the same room
    TVekPaintBox pb;
    TVekDrawing d(&pb);
    SetRoomText(d, text);
    EXPECT_EQ(GetRoomText(d), text);

    // 4 walls, ceiling and floor, 2 windows, by hand: walls 5 and 4 m x 3 m, 20 m² plan
    EXPECT_EQ(ownedIdsByName(components()).size(), 6);
    EXPECT_EQ(ownedIdsByName(windows()).size(), 2);
    const double areas[] = {15, 12, 15, 12};
    const int ausrichtung[] = {8, 4, 1, 5};
    for (int k = 0; k < 4; ++k) {
        MemTable& c = row(components(), wallIds[k]);
        EXPECT_DOUBLE_EQ(f(c, "Flaeche"), areas[k]) << k;
        EXPECT_EQ(i(c, "Ausrichtung"), ausrichtung[k]) << k;
        EXPECT_EQ(i(c, "Bauteiltyp"), 1);
        EXPECT_EQ(i(c, "Zone innen"), 4);
        EXPECT_EQ(i(c, "RoomID"), kRoom);
    }
    EXPECT_DOUBLE_EQ(f(row(components(), ceilingId), "Flaeche"), 20);
    EXPECT_DOUBLE_EQ(f(row(components(), floorId), "Flaeche"), 20);
    MemTable& wnd = windows();
    ASSERT_TRUE(wnd.locate(QStringLiteral("BauteilNr"), wallIds[0]));
    EXPECT_NEAR(f(wnd, "X1"), 2.0, 1e-9);
    EXPECT_NEAR(f(wnd, "Y1"), 0.9, 1e-9);
    EXPECT_NEAR(f(wnd, "X2"), 3.0, 1e-9);
    EXPECT_NEAR(f(wnd, "Y2"), 2.1, 1e-9);
    EXPECT_NEAR(f(wnd, "Flaeche"), 1.2, 1e-9);
    MemTable& sky = row(windows(), ceilingWindowId);
    EXPECT_EQ(i(sky, "BauteilNr"), ceilingId);
    EXPECT_NEAR(f(sky, "hBr"), 1.0, 1e-9);
    EXPECT_NEAR(f(sky, "HFe"), 1.0, 1e-9);
    EXPECT_NEAR(f(sky, "Flaeche"), 1.0, 1e-9);

    // the right wall moves 1 m out: the same rows are updated
    const int rowsBefore = components().recordCount();
    btnRoomGeometryClick(model, nullptr, [&](TfrmRoomCAD& w) {
        prepare(w);
        TVekPolygon* p = w.CadBox()->Surface().Polygons[0].get();
        EXPECT_EQ(p->GetWall(0)->ID, wallIds[0]);
        p->ReplacePoint(QPoint(7000, 2000), QPoint(8000, 2000));
        p->ReplacePoint(QPoint(7000, 6000), QPoint(8000, 6000));
        w.UpdateElementList();
        w.close();
    });
    postRoom();
    EXPECT_EQ(components().recordCount(), rowsBefore);
    EXPECT_DOUBLE_EQ(f(row(components(), wallIds[0]), "Flaeche"), 18);
    EXPECT_DOUBLE_EQ(f(row(components(), ceilingId), "Flaeche"), 24);
    EXPECT_EQ(ownedIdsByName(windows()).size(), 2);
}

// A room height typed as 2,80 stays 2,80: in the drawing, the stored text, the record, the walls'
// areas (length times 2,80) and the CAD opened again.
TEST_F(RoomCAD, TypedRoomHeightStaysAsTyped)
{
    QList<int> wallIds;
    btnRoomGeometryClick(model, nullptr, [&](TfrmRoomCAD& w) {
        prepare(w);
        auto* height = w.findChild<QDoubleSpinBox*>(QStringLiteral("edtRoomHeight"));
        height->setFocus();
        QTest::keyClick(height, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(height, QStringLiteral("2,80"));
        QTest::keyClick(height, Qt::Key_Tab);
        TVekCadBox* box = w.CadBox();
        EXPECT_TRUE(w.Button("tbtnDrawPolygon")->isChecked());
        // 6 x 4 m at 20 mm per pixel
        for (const QPoint& c : {QPoint(100, 100), QPoint(400, 100), QPoint(400, 300), QPoint(100, 300), QPoint(101, 101)})
            clickAt(box, c.x(), c.y());
        ASSERT_EQ(box->Surface().Polygons.size(), 1u);
        TVekPolygon* p = box->Surface().Polygons[0].get();
        for (int k = 0; k < p->Count(); ++k) {
            EXPECT_EQ(p->GetWall(k)->Height, 2.8);
            wallIds << p->GetWall(k)->ID;
        }
        w.Button("tbtnClose")->trigger();
    });
    MemTable& r = rooms();
    EXPECT_EQ(r.fieldByName(QStringLiteral("Height")).asFloat(), 2.8);
    EXPECT_TRUE(r.fieldByName(QStringLiteral("Geometrie")).asString().contains(QStringLiteral("Height=2,800\r\n")));
    postRoom();
    ASSERT_EQ(wallIds.size(), 4);
    const double lengths[] = {6, 4, 6, 4};
    for (int k = 0; k < 4; ++k) {
        MemTable& c = row(components(), wallIds[k]);
        EXPECT_EQ(f(c, "Flaeche"), lengths[k] * 2.8) << k;
        EXPECT_EQ(f(c, "HRoom"), 2.8) << k;
    }
    btnRoomGeometryClick(model, nullptr, [&](TfrmRoomCAD& w) {
        prepare(w);
        EXPECT_EQ(w.findChild<QDoubleSpinBox*>(QStringLiteral("edtRoomHeight"))->text(), QStringLiteral("2,80"));
        TVekPolygon* p = w.CadBox()->Surface().Polygons[0].get();
        for (int k = 0; k < p->Count(); ++k)
            EXPECT_EQ(p->GetWall(k)->Height, 2.8) << k;
        w.close();
    });
}

TEST_F(RoomCAD, LockedUnreadableAndEmptyRooms)
{
    MemTable& p = *model.Tables().ProjektTabelle;
    p.edit();
    p.fieldByName(QStringLiteral("EAWLocked")).setAsBoolean(true);
    p.post();
    bool opened = false;
    btnRoomGeometryClick(model, nullptr, [&](TfrmRoomCAD&) { opened = true; });
    EXPECT_FALSE(opened);
    p.edit();
    p.fieldByName(QStringLiteral("EAWLocked")).setAsBoolean(false);
    p.post();

    // a text that cannot be read: its message is shown and the text is kept
    MemTable& r = rooms();
    r.edit();
    r.fieldByName(QStringLiteral("Geometrie")).setAsString(QStringLiteral("[Room]\r\nHeight=3\r\n"));
    r.post();
    btnRoomGeometryClick(model, nullptr, [&](TfrmRoomCAD& w) {
        prepare(w);
        EXPECT_TRUE(w.CadBox()->Surface().Polygons.empty());
        w.close();
    });
    EXPECT_EQ(ui.Calls, QStringList{QStringLiteral("Error: Der Schlüssel \"WallNumber\" fehlt in Sektion \"Room\".")});
    EXPECT_EQ(r.fieldByName(QStringLiteral("Geometrie")).asString(), QStringLiteral("[Room]\r\nHeight=3\r\n"));

    // "neuer Raum" on a drawn room, then closing: an empty text
    r.fieldByName(QStringLiteral("Geometrie")).clear();
    btnRoomGeometryClick(model, nullptr, [&](TfrmRoomCAD& w) {
        prepare(w);
        w.Ask = [](const QString& q) {
            EXPECT_EQ(q, QString::fromUtf8(kResetRoomQuestion));
            return true;
        };
        w.CadBox()->Surface().AddPolygonFromPoints({{2000, 2000}, {7000, 2000}, {7000, 6000}}, false);
        w.UpdateElementList();
        w.tbtnResetClick();
        EXPECT_TRUE(w.Button("tbtnDrawPolygon")->isChecked());
        EXPECT_EQ(w.findChild<QComboBox*>(QStringLiteral("cxImageComboBoxElements"))->count(), 0);
        w.close();
    });
    EXPECT_TRUE(r.fieldByName(QStringLiteral("Geometrie")).asString().isEmpty());
}

TEST_F(RoomCAD, SidePanelEditsTheSelectedElement)
{
    btnRoomGeometryClick(model, nullptr, [&](TfrmRoomCAD& w) {
        prepare(w);
        // with an empty drawing the edits change nothing
        auto* height = w.findChild<QDoubleSpinBox*>(QStringLiteral("edtRoomHeight"));
        height->setValue(2.5);
        TVekPolygon* p = w.CadBox()->Surface().AddPolygonFromPoints({{2000, 2000}, {7000, 2000}, {7000, 6000}, {2000, 6000}}, false);
        w.UpdateElementList();
        for (int k = 0; k < p->Count(); ++k)
            EXPECT_DOUBLE_EQ(p->GetWall(k)->Height, 2.5);
        // the floor thickness edit applies the room height as well
        height->blockSignals(true);
        height->setValue(3.25);
        height->blockSignals(false);
        w.findChild<QDoubleSpinBox*>(QStringLiteral("edtFloorHeight"))->setValue(0.4);
        for (int k = 0; k < p->Count(); ++k)
            EXPECT_DOUBLE_EQ(p->GetWall(k)->Height, 3.25);
        EXPECT_DOUBLE_EQ(rooms().fieldByName(QStringLiteral("FloorHeight")).asFloat(), 0.4);
        EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("edtRoomArea"))->text(), QStringLiteral("20,00 m²"));

        auto* list = w.findChild<QComboBox*>(QStringLiteral("cxImageComboBoxElements"));
        list->setCurrentIndex(2); // Wand 2
        auto* notebook = w.findChild<QWidget*>(QStringLiteral("Notebook"));
        EXPECT_EQ(notebook->property("currentIndex").toInt(), 1);
        EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("edtWallArea"))->text(), QStringLiteral("13,00 m²"));
        w.findChild<QDoubleSpinBox*>(QStringLiteral("edtWallThickness"))->setValue(0.24);
        auto* type = w.findChild<QComboBox*>(QStringLiteral("cxImageComboBoxWallType"));
        type->setCurrentIndex(1);
        emit type->activated(1);
        QTest::keyClicks(w.findChild<QLineEdit*>(QStringLiteral("edtWallNotes")), QStringLiteral("Flur"));
        EXPECT_DOUBLE_EQ(p->GetWall(1)->GetThickness(), 0.24);
        EXPECT_FALSE(p->GetWall(1)->IsOuterWall);
        EXPECT_EQ(p->GetWall(1)->Notes, QStringLiteral("Flur"));
        EXPECT_DOUBLE_EQ(p->GetWall(0)->GetThickness(), 0);
        list->setCurrentIndex(6); // Bodenfläche
        EXPECT_EQ(notebook->property("currentIndex").toInt(), 3);
        list->setCurrentIndex(5); // Deckenfläche
        EXPECT_EQ(notebook->property("currentIndex").toInt(), 4);

        // a file's room gets new IDs everywhere
        const QList<int> before{p->GetWall(0)->ID, p->GetWall(1)->ID};
        wbtest::TempDir dir;
        const QString file = dir.path() + QStringLiteral("/raum.txt");
        ui.SaveAnswers << file;
        w.tbtnSaveClick();
        EXPECT_EQ(ui.Calls.last(), QStringLiteral("Save: Projekt.txt"));
        ui.OpenAnswers << file;
        w.tbtnLoadClick();
        TVekPolygon* q = w.CadBox()->Surface().Polygons[0].get();
        EXPECT_NE(q->GetWall(0)->ID, before[0]);
        EXPECT_NE(q->GetWall(1)->ID, before[1]);
        EXPECT_NE(q->GetWall(0)->ID, 0);
        ui.OpenAnswers << dir.path() + QStringLiteral("/fehlt.txt");
        w.tbtnLoadClick();
        EXPECT_TRUE(ui.Calls.last().startsWith(QStringLiteral("Error: Fehler: "))) << ui.Calls.last().toStdString();

        EXPECT_TRUE(TfrmRoomCAD::cxSplitter10CanResize(441));
        EXPECT_FALSE(TfrmRoomCAD::cxSplitter10CanResize(440));
        w.close();
    });
}

// Opened as the room page opens it, the window gives the drawing most of the screen, not the
// strip its layout alone would give.
TEST_F(RoomCAD, OpensWithADrawingAreaOfMostOfTheScreen)
{
    QWidget owner;
    owner.resize(1000, 700);
    owner.show();
    bool opened = false;
    btnRoomGeometryClick(model, &owner, [&](TfrmRoomCAD& w) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        opened = true;
        const QSize screen = w.screen()->availableGeometry().size();
        EXPECT_GE(w.height(), screen.height() * 8 / 10);
        EXPECT_GE(w.width(), screen.width() * 8 / 10);
        EXPECT_GE(w.CadBox()->height(), w.height() / 2) << "the drawing takes the window's height";
        EXPECT_GE(w.CadBox()->width(), w.width() / 2);
    });
    EXPECT_TRUE(opened);
}

// The pointer as the window system moves it: onto the corner marks too, which lie over the
// drawing. Closing the room by a click on its first corner works when the pointer jumped there
// (a mark under the pointer passes its moves on, so the drawing knows where the pointer is).
TEST_F(RoomCAD, RoomClosedByTheWindowSystemsPointer)
{
    btnRoomGeometryClick(model, nullptr, [&](TfrmRoomCAD& w) {
        prepare(w);
        TVekCadBox* box = w.CadBox();
        QWindow* win = w.windowHandle();
        ASSERT_TRUE(win);
        const auto at = [&](int x, int y) { return box->Canvas()->mapTo(&w, QPoint(x, y)); };
        for (const QPoint& c : {QPoint(100, 100), QPoint(350, 100), QPoint(350, 300), QPoint(100, 300)}) {
            QTest::mouseMove(win, at(c.x() + 40, c.y() + 30)); // from elsewhere
            QTest::mouseMove(win, at(c.x(), c.y()));
            QTest::mouseClick(win, Qt::LeftButton, {}, at(c.x(), c.y()));
        }
        QTest::mouseMove(win, at(200, 200));
        QTest::mouseMove(win, at(100, 100)); // onto the first corner's mark
        QTest::mouseClick(win, Qt::LeftButton, {}, at(100, 100));
        ASSERT_EQ(box->Surface().Polygons.size(), 1u);
        EXPECT_TRUE(w.Button("tbtnHandlePolygon")->isChecked()) << "the room is closed";
        EXPECT_EQ(box->Surface().Polygons[0]->Count(), 4);
    });
}
