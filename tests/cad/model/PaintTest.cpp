// Painting: what lies outside the painted area is left out without changing what is seen, wall
// labels follow their texts and font, labels copied onto an image paint what drawing them paints,
// and the kept background follows its settings.
#include "CadFixture.h"

#include "cad/model/VekSurface.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

using namespace wb::cad;

namespace {

class Paint : public CadFixture {
protected:
    Paint()
    {
        TBCadSettings s = pb.GetSettings();
        s.Dimensioning = true;
        s.InnerPolygonVisible = true;
        s.OuterPolygonVisible = true;
        pb.SetSettings(s);
    }
    // rooms inside, across the border and outside of a 400 x 300 px view at 16 mm per pixel (no
    // window marks: Qt starts a dotted line's pattern anew where a device border cuts it)
    void rooms()
    {
        const int at[][2] = {{800, 800}, {5200, 3600}, {5600, 800}, {12000, 9000}};
        for (const auto& a : at) {
            TVekPolygon* p = drawing.NewPolygon();
            p->SetPoints(rect(a[0], a[1], 2400, 1600));
            for (int i = 0; i < p->Count(); ++i) {
                p->GetWall(i)->SetThickness(0.3);
                p->GetWall(i)->Nr = i + 1;
            }
            p->SetHeight(2.5);
            p->Recalculate();
        }
    }
    QImage painted(QSize size, QPoint offset = {})
    {
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter painter(&img);
        painter.translate(-offset);
        drawing.Paint(painter);
        return img;
    }
};

TEST_F(Paint, LeavingOutWhatIsOutsideChangesNothingSeen)
{
    rooms();
    const QImage whole = painted(QSize(1200, 900));
    const struct {
        QPoint offset;
        QSize size;
    } views[] = {{{0, 0}, {400, 300}}, {{300, 200}, {400, 300}}, {{340, 230}, {120, 90}}, {{700, 540}, {200, 100}}};
    for (const auto& v : views) {
        const QImage part = painted(v.size, v.offset);
        EXPECT_EQ(part, whole.copy(QRect(v.offset, v.size))) << v.offset.x() << "," << v.offset.y();
    }
    // a clip that shows one corner: inside it the same, outside it untouched
    QImage clipped(400, 300, QImage::Format_RGB32);
    clipped.fill(Qt::white);
    {
        QPainter painter(&clipped);
        painter.setClipRect(QRect(300, 180, 100, 120));
        drawing.Paint(painter);
    }
    EXPECT_EQ(clipped.copy(300, 180, 100, 120), whole.copy(300, 180, 100, 120));
    QImage blank(300, 180, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_EQ(clipped.copy(0, 0, 300, 180), blank);
}

TEST_F(Paint, WallLabelsFollowTheirLengthNumberAndFont)
{
    TVekPolygon* p = room(rect(1000, 1000, 4000, 2500), 0.3);
    TVekGLine* w = p->GetWall(0);
    w->Nr = 3;
    EXPECT_EQ(w->Label(), QStringLiteral(" 4,00 / 3 "));
    w->Nr = 4;
    EXPECT_EQ(w->Label(), QStringLiteral(" 4,00 / 4 "));
    w->SetPoints(QPoint(1000, 1000), QPoint(3500, 1000));
    EXPECT_EQ(w->Label(), QStringLiteral(" 2,50 / 4 "));
    w->Nr = 0;
    EXPECT_EQ(w->Label(), QStringLiteral(" 2,50 "));

    const QFont& font = pb.LabelFont();
    const TLabelShape small = pb.LabelShape(QStringLiteral(" 2,50 "), font);
    EXPECT_EQ(pb.LabelShape(QStringLiteral(" 2,50 "), font).size, small.size);
    EXPECT_GT(pb.LabelShape(QStringLiteral(" 12,50 / 7 "), font).size.width(), small.size.width());
    QFont big = font;
    big.setPixelSize(24);
    const TLabelShape large = pb.LabelShape(QStringLiteral(" 2,50 "), big);
    EXPECT_GT(large.size.height(), small.size.height());
    EXPECT_GT(large.size.width(), small.size.width());
    EXPECT_EQ(pb.LabelShape(QStringLiteral(" 2,50 "), font).size, small.size); // back to the first font
}

TEST_F(Paint, CopiedLabelsPaintWhatDrawnLabelsPaint)
{
    rooms();
    // onto a pixmap every label is filled and drawn; onto an image it is copied from its picture
    const auto drawn = [&](QPoint offset) {
        QPixmap pixmap(600, 400);
        pixmap.fill(Qt::white);
        QPainter painter(&pixmap);
        painter.translate(-offset);
        drawing.Paint(painter);
        painter.end();
        return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto check = [&](const char* step) {
        for (const QPoint offset : {QPoint(0, 0), QPoint(37, 11)})
            EXPECT_EQ(painted(QSize(600, 400), offset), drawn(offset)) << step << " at " << offset.x();
    };
    check("labels");
    check("again, from the kept pictures");
    drawing.Polygons.front()->GetWall(1)->SetPenColor(0x000000FF); // one label in another ink
    check("another ink");
    TBCadSettings s = pb.GetSettings();
    s.BrushColor = 0x00C0FFFF;
    pb.SetSettings(s);
    check("another fill");
}

TEST_F(Paint, KeptBackgroundFollowsItsSettingsAndSize)
{
    TBCadSettings st = DefaultCadSettings();
    TBackgroundCache cache;
    const auto direct = [](const TBCadSettings& s, QSize size) {
        QImage img(size, QImage::Format_RGB32);
        QPainter painter(&img);
        PaintBackground(painter, s, size);
        return img;
    };
    const auto kept = [&](const TBCadSettings& s, QSize size) {
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::black);
        QPainter painter(&img);
        cache.Paint(painter, s, size);
        return img;
    };
    QSize size(320, 200);
    const auto check = [&](const char* step) { EXPECT_EQ(kept(st, size), direct(st, size)) << step; };
    st.GridVisible = true;
    st.ScaleLineVisible = true;
    check("grid and bar");
    check("again, from the kept picture");
    st.GridVisible = false;
    check("grid off");
    st.ScalePX2MM = 40;
    st.GridVisible = true;
    check("other scale");
    st.BrushColor = 0x00E0FFFF;
    check("other colour");
    st.ScaleLineVisible = false;
    check("bar off");
    size = QSize(500, 260);
    check("larger");
}

} // namespace
