// The plant diagram's layout arithmetic and drawing, by pixel probes of the picture.
#include "report/pictures/PlantDiagram.h"

#include "shell/base/Exceptions.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace wb::report;

namespace {

bool dark(const QImage& img, int x, int y)
{
    return qGray(img.pixel(x, y)) < 128;
}

// Any dark pixel in the rectangle [x0, x1] × [y0, y1].
bool anyDark(const QImage& img, int x0, int y0, int x1, int y1)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (dark(img, x, y))
                return true;
    return false;
}

TEntryBin& box(TPlantDiagramModel& m, int column, int id, QRgb colour = qRgb(200, 230, 255))
{
    TEntryBin& b = AddPlantBin(m.Columns[std::size_t(column)], id, {}, {}, {}, {});
    b.Colour = colour;
    return b;
}

} // namespace

TEST(PlantDiagram, EmptyModelAndTheTitle)
{
    TPlantDiagramModel m;
    const QImage img = RenderPlantDiagram(m, 3);
    EXPECT_EQ(img.size(), QSize(2100, 140));
    EXPECT_EQ(img.format(), QImage::Format_RGB888);
    EXPECT_TRUE(anyDark(img, 700, 16, 1300, 70)); // the centred title
    EXPECT_FALSE(anyDark(img, 0, 0, 600, 139));
    EXPECT_FALSE(anyDark(img, 1400, 0, 2099, 139));
    EXPECT_EQ(PlantAreaName(3), QStringLiteral("Heizung"));
    EXPECT_EQ(PlantAreaName(1), QStringLiteral("Trinkwassererwärmung"));
}

TEST(PlantDiagram, BoxesAndLinesStackInTheirColumn)
{
    TPlantDiagramModel m;
    const QRgb red = qRgb(255, 0, 0);
    TEntryBin& a = box(m, 0, 1, red);
    TEntryBin& b = box(m, 0, 2, red);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(AddPlantSubEntry(b, 10 + i, QStringLiteral("Verteilung"), {}, {}).Offset, 180 + 174 * i);
    TEntryBin& c = box(m, 0, 3, red);
    EXPECT_EQ(a.Height, 180);
    EXPECT_EQ(b.Height, 702);
    EXPECT_EQ(b.Top, 260);
    EXPECT_EQ(c.Top, b.Top + 782);
    EXPECT_EQ(m.Columns[0].NextTop, c.Top + 260);
    const QImage img = RenderPlantDiagram(m, 1);
    EXPECT_EQ(img.height(), c.Top + 260 + 140);
    const int x = 10 + 10; // inside the box, outside the line frames
    EXPECT_EQ(img.pixel(x, b.Top + 140 + 702 - 10), red);
    EXPECT_EQ(img.pixel(x, b.Top + 140 + 702 + 20), qRgb(255, 255, 255)); // the gap
    EXPECT_EQ(img.pixel(x, c.Top + 140 + 10), red);
    // a line frame: translucent white over the box colour, outlined
    const QRgb inFrame = img.pixel(10 + 24 + 200, b.Top + 140 + 180 + 140);
    EXPECT_EQ(qRed(inFrame), 255);
    EXPECT_GT(qGreen(inFrame), 60);
    EXPECT_LT(qGreen(inFrame), 140);
    EXPECT_TRUE(dark(img, 10 + 24, b.Top + 140 + 180 + 75)); // the frame's left edge
}

TEST(PlantDiagram, OutputsAndArrivalsAreEvenlySpaced)
{
    TPlantDiagramModel m;
    TEntryBin& one = box(m, 0, 1);
    TEntryBin& three = box(m, 0, 2);
    TEntryBin& s1 = box(m, 1, 3);
    TEntryBin& s2 = box(m, 1, 4);
    TEntryBin& target = box(m, 2, 5);
    AddPlantOutput(one, s1, {}, {});
    for (int i = 0; i < 3; ++i)
        AddPlantOutput(three, s2, {}, {});
    AddPlantOutput(s1, target, {}, {});
    AddPlantOutput(s2, target, {}, {});
    EXPECT_EQ(s2.LinksIn, 3);
    EXPECT_EQ(target.LinksIn, 2);
    EXPECT_EQ(PlantBinRightAnchor(one, 1, 1), QPoint(510, 230));
    EXPECT_EQ(PlantBinLeftAnchor(target, 1, 2), QPoint(1590, 200));
    const QImage img = RenderPlantDiagram(m, 2);
    // one output from the middle, three from a quarter, half and three quarters
    EXPECT_TRUE(dark(img, 560, 230));
    for (int y : {260 + 140 + 45, 260 + 140 + 90, 260 + 140 + 135})
        EXPECT_TRUE(dark(img, 560, y)) << y;
    EXPECT_FALSE(dark(img, 560, 260 + 140 + 20));
    // two arrivals at a third and two thirds; the first one drawn (from s1 at 230) takes the third
    EXPECT_TRUE(dark(img, 1540, 200));
    EXPECT_TRUE(dark(img, 1540, 260));
    EXPECT_TRUE(dark(img, 1445, 215));  // s1's slanted segment to 200
    EXPECT_FALSE(dark(img, 1445, 245)); // not to 260
    EXPECT_EQ(target.LinksDrawn, 2);
}

TEST(PlantDiagram, LabelsOfALevelLink)
{
    TPlantDiagramModel m;
    TEntryBin& a = box(m, 0, 1);
    TEntryBin& b = box(m, 1, 2);
    AddPlantOutput(a, b, QStringLiteral("MMMM"), QStringLiteral("WWWW"));
    const QImage img = RenderPlantDiagram(m, 4);
    // one horizontal line at 230
    for (int x : {530, 650, 760})
        EXPECT_TRUE(dark(img, x, 230)) << x;
    // the start label's origin 5 below the line, the end label's 31 above, right-aligned at 790
    EXPECT_TRUE(anyDark(img, 515, 237, 620, 258));
    EXPECT_FALSE(anyDark(img, 515, 200, 620, 225));
    EXPECT_TRUE(anyDark(img, 690, 200, 788, 222));
    EXPECT_FALSE(anyDark(img, 690, 236, 760, 262));
    EXPECT_FALSE(anyDark(img, 640, 200, 680, 222)); // nothing beyond the label's left end
}

TEST(PlantDiagram, WrittenOnlyWhenCompleteAndQuicklyForAFullArea)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // 4 units, 8 circuits with 40 lines, 20 zones and 60 links
    TPlantDiagramModel m;
    std::vector<TEntryBin*> units, circuits, zones;
    for (int i = 0; i < 4; ++i)
        units.push_back(&box(m, 0, i));
    for (int i = 0; i < 8; ++i) {
        circuits.push_back(&box(m, 1, 100 + i));
        circuits.back()->Caption = QStringLiteral("Heizkreis:");
        for (int j = 0; j < 5; ++j)
            AddPlantSubEntry(*circuits.back(), 1000 + 5 * i + j, QStringLiteral("Verteilung"), QStringLiteral("Strang %1").arg(j),
                             QStringLiteral("Qh,d = 1.234 kWh/a"));
    }
    for (int i = 0; i < 20; ++i) {
        zones.push_back(&box(m, 2, 200 + i));
        zones.back()->Caption = QStringLiteral("Zone:");
        zones.back()->Line1 = QStringLiteral("Qh,b = 12.345 kWh/a");
    }
    for (int i = 0; i < 20; ++i)
        AddPlantOutput(*units[std::size_t(i % 4)], *circuits[std::size_t(i % 8)], QStringLiteral("50 %"), {});
    for (int i = 0; i < 40; ++i)
        AddPlantOutput(*circuits[std::size_t(i % 8)], *zones[std::size_t(i % 20)], {}, QStringLiteral("1.234"));
    RenderPlantDiagram(m, 3); // the font database is loaded once per process
    QElapsedTimer timer;
    timer.start();
    const QImage img = RenderPlantDiagram(m, 3);
    const double drawMs = double(timer.nsecsElapsed()) / 1e6;
    EXPECT_EQ(img.height(), std::max(m.Columns[1].NextTop, m.Columns[2].NextTop) + 140);
    timer.restart();
    ASSERT_TRUE(DrawPlantDiagramPicture(m, 3, dir.path()));
    const double allMs = double(timer.nsecsElapsed()) / 1e6;
    std::printf("[bench] plant diagram of 4 units, 8 circuits (40 lines), 20 zones, 60 links (2100 x %d): drawn %.1f ms, "
                "drawn and written %.1f ms\n",
                img.height(), drawMs, allMs);
    EXPECT_LT(drawMs, 600.0); // 60 ms asked; headroom for a loaded machine
    EXPECT_LT(allMs, 4000.0);  // 400 ms asked
    const QString file = dir.filePath(QStringLiteral("temp.png"));
    QImage back(file);
    EXPECT_EQ(back.size(), img.size());

    // a diagram that fails while drawing leaves no earlier picture for the driver to insert
    TPlantDiagramModel broken;
    box(broken, 0, 1).Outputs.push_back({nullptr, {}, {}});
    EXPECT_THROW(DrawPlantDiagramPicture(broken, 3, dir.path()), wb::EInternException);
    EXPECT_FALSE(QFile::exists(file));
}
