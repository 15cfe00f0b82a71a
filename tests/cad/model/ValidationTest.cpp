#include "CadFixture.h"

using namespace wb::cad;

using Validation = CadFixture;

namespace {

const QString kAngle = QStringLiteral(" Der kleinste zulässige Winkel beträgt 10°.");

// A room whose bottom is a comb of 200 walls of 64 mm from x 1000 to 11000 at y 3000..3040; it
// closes over the top, or with a long wall down through the comb at x (0: over the top only).
TBMMPointArr comb(int crossingAt)
{
    TBMMPointArr pts;
    for (int i = 0; i <= 200; ++i)
        pts.append(QPoint(1000 + 50 * i, 3000 + (i % 2) * 40));
    pts.append(QPoint(11000, 6000));
    if (crossingAt) {
        pts.append(QPoint(crossingAt, 6000));
        pts.append(QPoint(crossingAt, 1000));
        pts.append(QPoint(1000, 1000));
    } else {
        pts.append(QPoint(1000, 6000));
    }
    return pts;
}

// n points on a circle: a regular room of many short walls.
TBMMPointArr manyWalls(int n, int radius)
{
    TBMMPointArr pts;
    for (int i = 0; i < n; ++i)
        pts.append(QPoint(int(std::lround(radius * 1.5 + radius * std::cos(2 * M_PI * i / n))),
                          int(std::lround(radius * 1.5 + radius * std::sin(2 * M_PI * i / n)))));
    return pts;
}

} // namespace

TEST_F(Validation, ChecksInOrderWithCodesAndMessages)
{
    struct Case {
        const char* name;
        TBMMPointArr room;
        QVector<TBMMPointArr> skylights;
        int code;
        QString message;
    } cases[] = {
        {"valid", rect(1000, 1000, 6000, 4000), {rect(2000, 2000, 1000, 1000)}, 0, QString()},
        {"skylight outside", rect(1000, 1000, 6000, 4000), {rect(6500, 2000, 1000, 1000)}, 2,
         QStringLiteral("Mindestens ein Eckpunkt eines Deckenfensters liegt außerhalb des Raum-Polygons.")},
        {"skylight corner on the right edge", rect(1000, 1000, 6000, 4000), {rect(6000, 2000, 1000, 1000)}, 2,
         QStringLiteral("Mindestens ein Eckpunkt eines Deckenfensters liegt außerhalb des Raum-Polygons.")},
        {"skylight corner on the left edge", rect(1000, 1000, 6000, 4000), {rect(1000, 2000, 1000, 1000)}, 0,
         QString()},
        {"skylights overlap", rect(1000, 1000, 6000, 4000),
         {rect(2000, 2000, 1000, 1000), rect(2500, 2500, 1000, 1000)}, 3,
         QStringLiteral("Mindestens ein Eckpunkt eines Deckenfensters liegt innerhalb eines anderen Deckenfensters.")},
        {"room crosses itself", {{1000, 1000}, {5000, 1000}, {1000, 4000}, {5000, 4000}}, {}, 1,
         QStringLiteral("Beim Raum-Polygon überschneiden sich Linien.")},
        {"skylight crosses itself", rect(1000, 1000, 6000, 4000),
         {{{2000, 2000}, {3000, 2000}, {2000, 3000}, {3000, 3000}}}, 3,
         QStringLiteral("Bei einem Deckenfenster überschneiden sich Linien.")},
        {"crossing 4 mm from a line end is not seen", {{1000, 1000}, {5000, 1000}, {5000, 4000}, {4996, 996}}, {}, 8,
         QStringLiteral("Beim Raum-Polygon treffen mindestens zwei Wände in einem zu spitzen Winkel aufeinander.")
             + kAngle},
        {"a long wall crosses one of many short ones", comb(6025), {}, 1,
         QStringLiteral("Beim Raum-Polygon überschneiden sich Linien.")},
        {"many short walls, no crossing", comb(0), {}, 0, QString()},
        {"a crossing 6 mm from the ends of many short walls", comb(6006), {}, 1,
         QStringLiteral("Beim Raum-Polygon überschneiden sich Linien.")},
        {"a regular room of 3000 walls", manyWalls(3000, 24000), {}, 0, QString()},
        {"9 degrees", {{1000, 1000}, {9000, 1000}, {1000, 1000 + int(std::nearbyint(8000 * std::tan(9 * M_PI / 180)))}},
         {}, 8,
         QStringLiteral("Beim Raum-Polygon treffen mindestens zwei Wände in einem zu spitzen Winkel aufeinander.")
             + kAngle},
        {"11 degrees", {{1000, 1000}, {9000, 1000}, {1000, 1000 + int(std::nearbyint(8000 * std::tan(11 * M_PI / 180)))}},
         {}, 0, QString()},
        {"reflex 351 degrees",
         {{1000, 1000}, {9000, 1000}, {9000, 6000}, {5315, 6000}, {5000, 2000}, {4685, 6000}, {1000, 6000}},
         {}, 8,
         QStringLiteral("Beim Raum-Polygon treffen mindestens zwei Wände in einem zu spitzen Winkel aufeinander.")
             + kAngle},
        {"skylight angle", rect(1000, 1000, 9000, 6000),
         {{{2000, 2000}, {7000, 2000}, {2000, 2000 + int(std::nearbyint(5000 * std::tan(8 * M_PI / 180)))},
           {1999, 2100}}},
         9,
         QStringLiteral("Beim Deckenfenster treffen mindestens zwei Seiten in einem zu spitzen Winkel aufeinander.")
             + kAngle},
    };
    for (const Case& c : cases) {
        room(c.room);
        for (const TBMMPointArr& s : c.skylights) {
            TVekPolygon* p = drawing.NewPolygon();
            p->SetKind(pkSkylight);
            p->SetPoints(s);
        }
        QString message = QStringLiteral("old");
        EXPECT_EQ(drawing.IsValid(message), c.code == 0) << c.name;
        EXPECT_EQ(drawing.ValidateGeometry(), c.code) << c.name;
        EXPECT_EQ(message, c.message) << c.name;
        EXPECT_EQ(drawing.ValidationMessage, c.message) << c.name;
    }
    drawing.ClearDrawing();
    EXPECT_EQ(drawing.ValidateGeometry(), 1);
    EXPECT_EQ(drawing.ValidationMessage, QStringLiteral("Das Raum-Polygon fehlt."));
}

TEST_F(Validation, WallWindowsMustLieInTheWallElevation)
{
    TVekPolygon* p = room(rect(1000, 1000, 4000, 3000), 0.3, true, 2.5);
    TBFenestration f;
    f.Point1 = QPointF(1.0, 0.9);
    f.Point2 = QPointF(2.0, 0.9);
    f.Point3 = QPointF(2.0, 2.1);
    f.Point4 = QPointF(1.0, 2.1);
    p->GetWall(0)->Windows = {f};
    EXPECT_EQ(drawing.ValidateGeometry(), 0);
    f.Point3 = QPointF(2.0, 2.5); // on the top edge: outside by the crossing rule
    p->GetWall(0)->Windows = {f};
    EXPECT_EQ(drawing.ValidateGeometry(), 4);
    EXPECT_EQ(drawing.ValidationMessage, QStringLiteral("Mindestens ein Eckpunkt eines Wandfensters liegt außerhalb der Wand."));
}

TEST_F(Validation, OffsetOutlinesOnlyWhenShown)
{
    // a narrow 12-degree notch from the bottom: the inner faces of its walls meet above the top wall
    const TBMMPointArr notch{{1000, 1000}, {5000, 1000}, {5000, 5000}, {3315, 5000}, {3000, 2000}, {2685, 5000},
                             {1000, 5000}};
    room(notch, 0.3, true);
    EXPECT_EQ(drawing.ValidateGeometry(), 0);
    TBCadSettings s = pb.GetSettings();
    s.OuterPolygonVisible = true;
    pb.SetSettings(s);
    EXPECT_EQ(drawing.ValidateGeometry(), 0);
    s.InnerPolygonVisible = true;
    pb.SetSettings(s);
    EXPECT_EQ(drawing.ValidateGeometry(), 6);
    EXPECT_EQ(drawing.ValidationMessage, QStringLiteral("Beim inneren Raum-Polygon überschneiden sich Linien."));
}
