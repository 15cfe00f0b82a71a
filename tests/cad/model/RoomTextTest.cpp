#include "CadFixture.h"

#include "cad/geometry/SeparatorScope.h"
#include "cad/model/RoomText.h"
#include "shell/base/Exceptions.h"
#include "support/LoadSteps.h"

#include <cmath>

using namespace wb::cad;

namespace {

class RoomText : public CadFixture {
protected:
    // Six walls (an L), three wall windows, two skylights, notes with CR, LF and TAB.
    void buildFixture(bool ccw)
    {
        TVekPolygon* p = room(ccw ? reversed(lShape()) : lShape(), 0.365, true, 2.75);
        p->Notes = QStringLiteral("Büro\r\nZeile 2\tEnde ");
        for (int i = 0; i < p->Count(); ++i) {
            TVekGLine* w = p->GetWall(i);
            w->ID = 100 + i;
            w->Notes = i == 2 ? QStringLiteral("Innenwand\tzum Flur") : QString();
            if (i == 2) {
                w->IsOuterWall = false;
                w->SetThickness(0.24);
            }
        }
        auto window = [](int nr, double x, double w, double h, const char* notes) {
            TBFenestration f;
            f.Nr = nr;
            f.ID = 500 + nr;
            f.Point1 = QPointF(x, 0.9);
            f.Point2 = QPointF(x + w, 0.9);
            f.Point3 = QPointF(x + w, 0.9 + h);
            f.Point4 = QPointF(x, 0.9 + h);
            f.Width = w;
            f.Height = h;
            f.Area = w * h;
            f.Notes = QString::fromUtf8(notes);
            return f;
        };
        TVekGLine* w0 = p->GetWall(0);
        TVekGLine* w4 = p->GetWall(4);
        w0->Windows = {window(1, 1.0, 1.01, 1.2, "Süd\n"), window(2, 3.0, 0.8, 1.2, "")};
        w4->Windows = {window(3, 2.0, 1.5, 1.0, "Nord")};
        p->Recalculate();
        for (const TBMMPointArr& s : {rect(2000, 4000, 1000, 1200), rect(4000, 5000, 800, 800)}) {
            TVekPolygon* sky = drawing.NewPolygon();
            sky->SetKind(pkSkylight);
            sky->SetPoints(s);
            sky->ID = 900 + sky->Nr;
            sky->Notes = QStringLiteral("Lichtkuppel\r");
        }
    }
};

const char* kHandWritten = "[Room]\r\n"
                           "Height=2,500\r\n"
                           "WallNumber=6\r\n"
                           "FenestrationNumber=2\r\n"
                           "Area=12,000\r\n"
                           "AreaInner=8,160\r\n"
                           "AreaOuter=12,000\r\n"
                           "Notes=Raum\\nzwei\\tdrei\r\n"
                           "\r\n"
                           "[Wall1]\r\nNr=1\r\nID=11\r\nd=0,300\r\nTyp=0\r\nLength=4,000\r\n"
                           "Points=1,000;1,000|5,000;1,000\r\nArea=10,000\r\nNotes=\r\n\r\n"
                           "[Wall2]\r\nNr=2\r\nID=12\r\nd=0,300\r\nTyp=1\r\nLength=3,000\r\n"
                           "Points=5,000;1,000|5,000;4,000\r\nArea=7,500\r\nNotes=innen\r\n\r\n"
                           "[Wall3]\r\nNr=5\r\nID=13\r\nd=0,300\r\nTyp=0\r\nLength=4,000\r\n"
                           "Points=5,000;4,000|1,000;4,000\r\nArea=10,000\r\nNotes=\r\n\r\n"
                           "[Wall4]\r\nNr=4\r\nID=14\r\nd=0,300\r\nTyp=0\r\nLength=3,000\r\n"
                           "Points=1,000;4,000|1,000;1,000\r\nArea=7,500\r\nNotes=\r\n\r\n"
                           "[Wall5]\r\nNr=0\r\nID=0\r\nd=0,000\r\nTyp=0\r\nLength=0,000\r\n"
                           "Points=1,000;1,000|5,000;1,000|5,000;4,000|1,000;4,000\r\nArea=12,000\r\nNotes=\r\n\r\n"
                           "[Wall6]\r\nNr=-1\r\nID=0\r\nd=0,000\r\nTyp=0\r\nLength=0,000\r\n"
                           "Points=1,000;1,000|5,000;1,000|5,000;4,000|1,000;4,000\r\nArea=12,000\r\nNotes=\r\n\r\n"
                           "[Fenestration1]\r\nNr=1\r\nID=21\r\nWall=5\r\nPoint1=1,000;0,900\r\n"
                           "Point2=2,000;0,900\r\nPoint3=2,000;2,100\r\nPoint4=1,000;2,100\r\nWidth=1,000\r\n"
                           "Height=1,200\r\nArea=9,999\r\nNotes=Fenster\r\n\r\n"
                           "[Fenestration2]\r\nNr=2\r\nID=22\r\nWall=0\r\nPoint1=2,000;2,000\r\n"
                           "Point2=3,000;2,000\r\nPoint3=3,000;3,000\r\nPoint4=2,000;3,000\r\nWidth=0,000\r\n"
                           "Height=0,000\r\nArea=1,000\r\nNotes=\r\n\r\n";

} // namespace

TEST_F(RoomText, WriteReadWriteIsByteIdentical)
{
    for (bool ccw : {false, true}) {
        drawing.ClearDrawing();
        buildFixture(ccw);
        const QString text = GetRoomText(drawing);
        EXPECT_TRUE(text.startsWith(QStringLiteral("[Room]\r\nHeight=2,750\r\nWallNumber=8\r\nFenestrationNumber=5\r\n"
                                                   "Area=42,000\r\nAreaInner=")));
        EXPECT_TRUE(text.contains(QStringLiteral("Notes=Büro\\n\\rZeile 2\\tEnde\r\n\r\n[Wall1]\r\n")));
        EXPECT_TRUE(text.endsWith(QStringLiteral("Notes=Lichtkuppel\r\n\r\n")));
        EXPECT_FALSE(text.contains(QStringLiteral("[Fenestration6]")));

        TVekPaintBox pb2;
        pb2.ParentWidth = pb.ParentWidth;
        pb2.ParentHeight = pb.ParentHeight;
        TVekDrawing other(&pb2);
        int fired = 0;
        other.OnDrawPolygon = [&](TVekPolygon* p) {
            ++fired;
            EXPECT_EQ(p, other.Polygons[0].get());
        };
        SetRoomText(other, text);
        EXPECT_EQ(fired, 1);
        EXPECT_EQ(other.Polygons.size(), 3u);
        EXPECT_TRUE(other.Polygons[0]->IsClockwise()); // stored walls run clockwise
        const QString second = GetRoomText(other);
        if (!ccw) {
            EXPECT_EQ(second, text);
        } else {
            // the first text lists the windows in the drawn (reversed) line order; from then on it is stable
            TVekDrawing third(&pb2);
            SetRoomText(third, second);
            EXPECT_EQ(GetRoomText(third), second);
        }

        // window marks stay where they were drawn
        const TVekPolygon& a = *drawing.Polygons[0];
        const TVekPolygon& b = *other.Polygons[0];
        QVector<QPoint> marksA, marksB;
        for (int i = 0; i < a.Count(); ++i)
            for (const TVekFRectangle& m : a.GetWall(i)->GetWindowMarks())
                marksA << m.Corners[0] << m.Corners[1] << m.Corners[2] << m.Corners[3];
        for (int i = 0; i < b.Count(); ++i)
            for (const TVekFRectangle& m : b.GetWall(i)->GetWindowMarks())
                marksB << m.Corners[0] << m.Corners[1] << m.Corners[2] << m.Corners[3];
        auto key = [](const QPoint& p) { return std::pair(p.x(), p.y()); };
        std::sort(marksA.begin(), marksA.end(), [&](auto& l, auto& r) { return key(l) < key(r); });
        std::sort(marksB.begin(), marksB.end(), [&](auto& l, auto& r) { return key(l) < key(r); });
        EXPECT_EQ(marksA.size(), 12);
        EXPECT_EQ(marksA, marksB) << ccw;
    }
}

TEST_F(RoomText, RecordOfTheDrawing)
{
    buildFixture(true);
    const TRoom r = GetRoom(drawing);
    ASSERT_EQ(r.Walls.size(), 8);
    // counter-clockwise: walls from the last line to the first with swapped points
    const TVekPolygon& p = *drawing.Polygons[0];
    EXPECT_EQ(r.Walls[0].Nr, p.GetWall(5)->Nr);
    EXPECT_EQ(r.Walls[0].Points, (TDPointArr{QPointF(p.GetWall(5)->GetX2() / 1000.0, p.GetWall(5)->GetY2() / 1000.0),
                                             QPointF(p.GetWall(5)->GetX1() / 1000.0, p.GetWall(5)->GetY1() / 1000.0)}));
    EXPECT_DOUBLE_EQ(r.Walls[0].Area, r.Walls[0].Length * 2.75);
    EXPECT_EQ(r.Walls[6].Nr, 0);
    EXPECT_EQ(r.Walls[7].Nr, -1);
    EXPECT_EQ(r.Walls[7].Points.size(), 6);
    EXPECT_DOUBLE_EQ(r.Walls[7].Area, 42);
    EXPECT_EQ(r.Fenestrations.size(), 5);
    EXPECT_EQ(r.Fenestrations[2].Nr, 3);
    EXPECT_EQ(r.Fenestrations[2].Wall, p.GetWall(4)->Nr); // the holding wall's number
    EXPECT_EQ(r.Fenestrations[3].Wall, 0);
    EXPECT_DOUBLE_EQ(r.Fenestrations[3].Area, 1.2);
    EXPECT_GT(r.AreaInner, 30); // a magnitude although the drawing runs counter-clockwise
    EXPECT_NEAR(r.AreaOuter, 42 + 3 * 0.12, 1e-9); // the inner wall lies half outside

    drawing.ClearDrawing();
    room(rect(0, 0, 4000, 3000)); // no thickness: areas not computed
    EXPECT_EQ(GetRoom(drawing).AreaInner, 0);
    EXPECT_TRUE(GetRoomText(drawing).contains(QStringLiteral("\r\nAreaInner=0,000\r\n")));
}

TEST_F(RoomText, HandWrittenTextReadsIntoTheRecord)
{
    const TRoom r = TextToRoom(QString::fromUtf8(kHandWritten));
    EXPECT_DOUBLE_EQ(r.Height, 2.5);
    EXPECT_EQ(r.Notes, QStringLiteral("Raum\rzwei\tdrei"));
    EXPECT_EQ(r.Area, 0); // areas are not read
    ASSERT_EQ(r.Walls.size(), 4);
    TWall w2;
    w2.Nr = 2;
    w2.ID = 12;
    w2.d = 0.3;
    w2.Typ = 1;
    w2.Points = {QPointF(5, 1), QPointF(5, 4)};
    w2.Notes = QStringLiteral("innen");
    EXPECT_EQ(r.Walls[1], w2);
    EXPECT_EQ(r.Walls[2].Nr, 5);
    ASSERT_EQ(r.Fenestrations.size(), 2);
    EXPECT_EQ(r.Fenestrations[0].Wall, 5);
    EXPECT_DOUBLE_EQ(r.Fenestrations[0].Area, 1.2); // recomputed from the corners
    EXPECT_DOUBLE_EQ(r.Fenestrations[0].Width, 1.0);
    EXPECT_EQ(r.Fenestrations[0].Notes, QStringLiteral("Fenster"));

    SetRoomText(drawing, QString::fromUtf8(kHandWritten));
    ASSERT_EQ(drawing.Polygons.size(), 2u);
    const TVekPolygon& p = *drawing.Polygons[0];
    EXPECT_EQ(p.GetPoints(), (TBPointArr{{1000, 1000}, {5000, 1000}, {5000, 4000}, {1000, 4000}}));
    EXPECT_EQ(p.GetWall(2)->Nr, 5);
    EXPECT_FALSE(p.GetWall(1)->IsOuterWall);
    EXPECT_EQ(p.GetWall(2)->Windows.size(), 1);
    EXPECT_DOUBLE_EQ(p.GetWall(3)->Height, 2.5);
    EXPECT_EQ(drawing.Polygons[1]->GetKind(), pkSkylight);
    EXPECT_EQ(drawing.Polygons[1]->ID, 22);
    EXPECT_EQ(drawing.Polygons[1]->Nr, 2);
    EXPECT_NEAR(GetRoom(drawing).AreaInner, 3.55 * 2.4, 1e-9); // the inner wall lies half inside
}

TEST_F(RoomText, ReaderRules)
{
    SeparatorScope dots(QLatin1Char('.'));
    const QString head = QStringLiteral("[room]\r\nWallNumber=1\r\n\r\n");
    struct Case {
        const char* name;
        QString text;
        double d;
        int id;
    } cases[] = {
        {"dots are thousands separators", head + "[Wall1]\nNr=1\nd=1.5\nPoints=0;0\n", 15, 0},
        {"prefix match on a longer key", head + "[Wall1]\nNr=1\nIDX=7\nID=3\nPoints=0;0\n", 0, 0},
        {"blanks around the equal sign", head + "[Wall1]\nNr=1\nd = 0,3\nPoints=0;0\n", 0, 0},
        {"header with blanks, keys in any case", head + "  [WALL1]  \nnr=1\nid=4\nD=0,3\nPOINTS=0;0\n", 0.3, 4},
        {"first section wins", head + "[Wall1]\nNr=1\nID=1\nPoints=0;0\n[Wall1]\nNr=1\nID=2\n", 0, 1},
        {"money words dropped from points", head + "[Wall1]\nNr=1\nPoints=1,5 EUR;2\n", 0, 0},
    };
    for (const Case& c : cases) {
        const TRoom r = TextToRoom(c.text);
        ASSERT_EQ(r.Walls.size(), 1) << c.name;
        EXPECT_DOUBLE_EQ(r.Walls[0].d, c.d) << c.name;
        EXPECT_EQ(r.Walls[0].ID, c.id) << c.name;
    }
    EXPECT_DOUBLE_EQ(TextToRoom(cases[5].text).Walls[0].Points[0].x(), 1.5);
}

TEST_F(RoomText, RefusalsLeaveTheDrawingAsItWas)
{
    const QString room1 = QStringLiteral("[Room]\r\nWallNumber=3\r\nFenestrationNumber=1\r\n");
    const QString wall = QStringLiteral("[Wall%1]\r\nNr=%1\r\nPoints=%2\r\n");
    const QString walls = wall.arg(1).arg("0;0|1;0") + wall.arg(2).arg("1;0|1;1") + wall.arg(3).arg("1;1|0;0");
    QString huge = QStringLiteral("[Room]\r\nWallNumber=100001\r\n");
    for (int i = 1; i <= 100001; ++i)
        huge += wall.arg(i).arg("0;0");
    struct Case {
        const char* name;
        QString text;
        QString message;
    } cases[] = {
        {"no room", QStringLiteral("[Raum]\r\nWallNumber=3\r\n"), "Die Sektion \"Room\" wurde nicht gefunden."},
        {"too many walls", huge, "Der Raum hat mehr als 100.000 Wände oder Öffnungen und kann nicht bearbeitet werden."},
        {"too many windows", QStringLiteral("[Room]\r\nWallNumber=3\r\nFenestrationNumber=100001\r\n") + walls,
         "Der Raum hat mehr als 100.000 Wände oder Öffnungen und kann nicht bearbeitet werden."},
        {"empty", QString(), "Die Sektion \"Room\" wurde nicht gefunden."},
        {"no WallNumber", QStringLiteral("[Room]\r\nHeight=2\r\n"),
         "Der Schlüssel \"WallNumber\" fehlt in Sektion \"Room\"."},
        {"WallNumber 0", QStringLiteral("[Room]\r\nWallNumber=0\r\n"),
         "Der Schlüssel \"WallNumber\" fehlt in Sektion \"Room\"."},
        {"wall section missing", room1 + wall.arg(1).arg("0;0") + wall.arg(3).arg("0;0"), "Sektion Wall2 fehlt."},
        {"huge count", QStringLiteral("[Room]\r\nWallNumber=2147483647\r\n") + walls, "Sektion Wall4 fehlt."},
        {"window section missing", room1 + walls, "Sektion Fenestration1 fehlt."},
        {"bad point", room1 + wall.arg(1).arg("0;0|1,0") + wall.arg(2).arg("0;0") + wall.arg(3).arg("0;0"),
         "Fehler bei Koordinatenangabe 1,0"},
        {"point beyond 32 bits", room1 + wall.arg(1).arg("0;0|3000000;0"), "Fehler bei Koordinatenangabe 3000000;0"},
        {"point beyond 500 km", room1 + wall.arg(1).arg("0;-500000,001"), "Fehler bei Koordinatenangabe 0;-500000,001"},
        {"empty window corner",
         room1 + walls + QStringLiteral("[Fenestration1]\r\nWall=1\r\nPoint1=0;0\r\n"), "Fehler bei Koordinatenangabe "},
        {"wall without points", QStringLiteral("[Room]\r\nWallNumber=2\r\n[Wall1]\r\nNr=1\r\nPoints=\r\n[Wall2]\r\nNr=2\r\nPoints=0;1\r\n"),
         "Sektion Wall1: Koordinatenangabe fehlt."},
        {"Nr 0 between walls",
         QStringLiteral("[Room]\r\nWallNumber=4\r\n") + wall.arg(1).arg("0;0") + wall.arg(2).arg("1;0")
             + QStringLiteral("[Wall3]\r\nNr=0\r\nPoints=5;5\r\n") + wall.arg(4).arg("1;1"),
         "Sektion Wall3: Koordinatenangabe fehlt."},
        {"thickness beyond 32 bits",
         QStringLiteral("[Room]\r\nWallNumber=3\r\n[Wall1]\r\nNr=1\r\nd=9999999\r\nPoints=0;0\r\n")
             + wall.arg(2).arg("1;0") + wall.arg(3).arg("1;1"),
         "Die Raumgeometrie enthält Werte außerhalb des zulässigen Bereichs."},
    };
    room(rect(0, 0, 4000, 3000), 0.3);
    const QString before = GetRoomText(drawing);
    for (const Case& c : cases) {
        try {
            SetRoomText(drawing, c.text);
            ADD_FAILURE() << c.name << ": not refused";
        } catch (const wb::EGUIException& e) {
            EXPECT_EQ(e.message(), c.message) << c.name;
        }
        EXPECT_EQ(GetRoomText(drawing), before) << c.name;
    }
}

TEST_F(RoomText, EmptyDrawingWritesTheEmptyRoomWhichIsRefused)
{
    const QString text = GetRoomText(drawing);
    EXPECT_EQ(text, QStringLiteral("[Room]\r\nHeight=0,000\r\nWallNumber=0\r\nFenestrationNumber=0\r\nArea=0,000\r\n"
                                   "AreaInner=0,000\r\nAreaOuter=0,000\r\nNotes=\r\n\r\n"));
    EXPECT_THROW(SetRoomText(drawing, text), wb::EGUIException);
    drawing.NewPolygon(); // a polygon without lines
    EXPECT_EQ(GetRoomText(drawing), text);
}

TEST_F(RoomText, NotesEscaping)
{
    EXPECT_EQ(EscapeRoomNotes(QStringLiteral("  a\r\nb\tc  ")), QStringLiteral("a\\n\\rb\\tc"));
    EXPECT_EQ(UnescapeRoomNotes(QStringLiteral(" a\\n\\rb\\tc ")), QStringLiteral("a\r\nb\tc"));
    EXPECT_EQ(UnescapeRoomNotes(QStringLiteral("C:\\neu")), QStringLiteral("C:\reu")); // the stored form
    EXPECT_EQ(PointsToText({}), QString());
    EXPECT_EQ(PointsToText({QPointF(1.25, -0.5), QPointF(1234.5, 0)}), QStringLiteral("1,250;-0,500|1234,500;0,000"));
    EXPECT_EQ(ParseRoomPoints(QString()), TDPointArr());
}

TEST_F(RoomText, LongReadShowsProgressAndACancelLeavesTheDrawing)
{
    // a 3000-wall polygon (a circle of 10 m radius)
    TBMMPointArr pts;
    for (int i = 0; i < 3000; ++i)
        pts.push_back({int(std::lround(10000 * std::cos(i * 2 * M_PI / 3000))), int(std::lround(10000 * std::sin(i * 2 * M_PI / 3000)))});
    TVekPaintBox pb2;
    TVekDrawing big(&pb2);
    big.AddPolygonFromPoints(pts, false);
    const QString text = GetRoomText(big);
    {
        wbtest::CancelAt all;
        TVekDrawing copy(&pb2);
        SetRoomText(copy, text, &all);
        EXPECT_TRUE(wbtest::risesToFull(all.shares, 4));
        EXPECT_EQ(GetRoom(copy).Walls.size(), GetRoom(big).Walls.size());
        room(rect(0, 0, 4000, 3000), 0.3);
        const QString before = GetRoomText(drawing);
        for (int at : wbtest::cancelPoints(all.shares.size())) {
            wbtest::CancelAt stop(at);
            EXPECT_THROW(SetRoomText(drawing, text, &stop), wb::LoadCancelled) << at;
            EXPECT_EQ(int(stop.shares.size()), at);
            EXPECT_EQ(GetRoomText(drawing), before) << at;
        }
    }
}
