#include "report/sections/EfficiencyScales.h"
#include "shell/base/Exceptions.h"
#include "shell/base/ResourcePaths.h"
#include "support/TempDir.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <vector>

using namespace wb::report::sections;

namespace {

ScaleInputs inputs(bool residential, double qpPerM2, double qePerM2)
{
    ScaleInputs in;
    in.residential = residential;
    in.area = 100;
    in.Qp = qpPerM2 * 100;
    in.Qe = qePerM2 * 100;
    in.requirement = 60;
    in.comparison = 100;
    in.resourceDir = wb::resourceDir();
    return in;
}

// Columns (x range) of the picture where dark pixels lie in the rows y0..y1.
bool darkIn(const QImage& img, int x0, int x1, int y0, int y1)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = std::max(0, x0); x <= std::min(img.width() - 1, x1); ++x)
            if (img.pixelColor(x, y).lightness() < 80)
                return true;
    return false;
}

} // namespace

TEST(EfficiencyScales, ArrowPositions)
{
    struct Case {
        double value;
        int residential;
    };
    for (const Case& c : {Case{250, 2840}, Case{251, 2940}, Case{-1, 0}, Case{0, 0}, Case{100, 1136}})
        EXPECT_EQ(ResidentialArrow(c.value, 11.36), c.residential) << c.value;
    EXPECT_EQ(PrimaryArrow48(451), 1780);
    EXPECT_EQ(PrimaryArrow48(227.8), 900);
    EXPECT_EQ(NonResidentialArrow(201, 200), 2840);
    EXPECT_EQ(NonResidentialArrow(100, 200), 1510);
    EXPECT_EQ(NonResidentialArrow(-5, 200), 0);
    EXPECT_EQ(NonResidentialArrow(50, 0), 0);
}

TEST(EfficiencyScales, PicturesForBothBuildingKinds)
{
    for (const bool residential : {true, false}) {
        SCOPED_TRACE(residential);
        const QImage p48 = PrimaryEnergyScaleImage(inputs(residential, 120, 100));
        const QImage p53 = FinalEnergyScaleImage(inputs(residential, 120, 100));
        const QImage p54 = FinalAndPrimaryEnergyScaleImage(inputs(residential, 120, 100));
        for (const QImage* img : {&p48, &p53, &p54})
            ASSERT_FALSE(img->isNull());
        // the title in the top left corner
        EXPECT_TRUE(darkIn(p53, 100, 400, 20, 100));
    }
    // residential final energy 100: the arrow (from e + 274, 172 px wide) over x 1410..1582
    const QImage r53 = FinalEnergyScaleImage(inputs(true, 120, 100));
    EXPECT_TRUE(darkIn(r53, 1490, 1500, 300, 400));
    EXPECT_FALSE(darkIn(r53, 1200, 1300, 250, 300));
    // non-residential 100 kWh/(m²a) in form 53: step 20, so the arrow sits at v = 1510
    const QImage n53 = FinalEnergyScaleImage(inputs(false, 120, 100));
    EXPECT_TRUE(darkIn(n53, 1875, 1885, 300, 400));
    // form 48 residential: 451 puts the arrow (PU.bmp, tip at 51) at g = 1780
    const QImage r48 = PrimaryEnergyScaleImage(inputs(true, 451, 100));
    EXPECT_TRUE(darkIn(r48, 1975, 1985, 260, 330));
}

TEST(EfficiencyScales, MissingPictureNamesTheFile)
{
    wbtest::TempDir tmp;
    ScaleInputs in = inputs(true, 100, 100);
    in.resourceDir = tmp.path() + "/";
    try {
        FinalEnergyScaleImage(in);
        FAIL();
    } catch (const wb::EGUIException& e) {
        EXPECT_TRUE(e.message().contains("Skala3.png"));
    }
}


// A scale hands on the image its PNG decodes to while it is among the three used last; scales
// used before keep only their PNG (the images are large).
TEST(EfficiencyScales, OnlyTheScalesUsedLastKeepTheirImage)
{
    std::vector<ScaleInputs> scales;
    for (double qe : {60.0, 80.0, 100.0, 120.0, 140.0}) {
        ScaleInputs in = inputs(true, 120, 100);
        in.Qe = qe * in.area;
        scales.push_back(in);
    }
    std::vector<EncodedScale> made;
    for (const ScaleInputs& in : scales) {
        made.push_back(EncodedScalePicture(54, in));
        EXPECT_EQ(made.back().image, QImage::fromData(made.back().png, "PNG"));
    }
    for (std::size_t i = 0; i < scales.size(); ++i) {
        const EncodedScale again = EncodedScalePicture(54, scales[i]);
        EXPECT_EQ(again.png, made[i].png) << i;
        // the first two were pushed out by the three after them; each asked for again stays last
        EXPECT_EQ(again.image.isNull(), i < 2) << i;
    }
}

// The encoded picture is drawn again when an input or a picture file changes, and is Qt's PNG of
// the drawing either way.
TEST(EfficiencyScales, EncodedPictureFollowsInputsAndFiles)
{
    wbtest::TempDir tmp;
    ASSERT_TRUE(QDir().mkpath(tmp.file("BMP")));
    for (const QString& name : QDir(wb::resourceDir() + "BMP").entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(wb::resourceDir() + "BMP/" + name, tmp.file("BMP/" + name)));
    const auto png = [](const QImage& img) {
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        return bytes;
    };
    ScaleInputs in = inputs(true, 120, 100);
    in.resourceDir = tmp.path() + "/";
    const EncodedScale first = EncodedScalePicture(54, in);
    EXPECT_EQ(first.png, png(FinalAndPrimaryEnergyScaleImage(in)));
    EXPECT_EQ(first.pixels, FinalAndPrimaryEnergyScaleImage(in).size());
    EXPECT_EQ(EncodedScalePicture(54, in).png, first.png);
    struct Case {
        const char* what;
        int form;
        double qe;
    };
    for (const Case& c : {Case{"other value", 54, 140}, Case{"other form", 53, 100}}) {
        ScaleInputs other = in;
        other.Qe = c.qe * in.area;
        const EncodedScale pic = EncodedScalePicture(c.form, other);
        EXPECT_NE(pic.png, first.png) << c.what;
        EXPECT_EQ(pic.png, png(c.form == 53 ? FinalEnergyScaleImage(other) : FinalAndPrimaryEnergyScaleImage(other))) << c.what;
    }
    // a background replaced under the same name
    QImage background(tmp.file("BMP/Skala3.png"));
    ASSERT_FALSE(background.isNull());
    background.invertPixels();
    ASSERT_TRUE(background.save(tmp.file("BMP/Skala3.png")));
    QFile f(tmp.file("BMP/Skala3.png"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    f.close();
    const EncodedScale replaced = EncodedScalePicture(54, in);
    EXPECT_NE(replaced.png, first.png);
    EXPECT_EQ(replaced.png, png(FinalAndPrimaryEnergyScaleImage(in)));
    EXPECT_THROW(EncodedScalePicture(49, in), wb::EInternException);
}
