// The plain PNG writer: what it writes reads back pixel for pixel, for any source format and size,
// and its deflate stream inflates with zlib to exactly the rows (checksum included).
#include "report/pictures/PngWriter.h"

#include <QBuffer>
#include <QPainter>
#include <QRandomGenerator>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <zlib.h>

using wb::report::WritePlainPng;

namespace {

// the concatenated IDAT data of a PNG file
QByteArray idatOf(const QByteArray& png)
{
    QByteArray z;
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const auto len = qsizetype(qFromBigEndian<quint32>(png.constData() + at));
        if (png.mid(at + 4, 4) == "IDAT")
            z += png.mid(at + 8, len);
        at += len + 12;
    }
    return z;
}

// the rows as the PNG carries them unfiltered: filter byte 0, then R, G, B per pixel
QByteArray rawRows(const QImage& img)
{
    const QImage rgb = img.convertToFormat(QImage::Format_RGB888);
    QByteArray raw;
    for (int y = 0; y < rgb.height(); ++y) {
        raw += '\0';
        raw += QByteArray(reinterpret_cast<const char*>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 3);
    }
    return raw;
}

void antialiasedLine(QImage& img)
{
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(12, 130, 250), 7));
    p.drawLine(0, 0, img.width(), img.height());
    p.fillRect(0, 0, 1, 1, QColor(255, 0, 1));
}

void noise(QImage& img)
{
    QRandomGenerator rnd(89);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, rnd.generate() | 0xff000000u);
}

// flat bands with runs far longer than a match, repeated rows, single odd pixels and stripes
// that differ from the row above only in every second pixel
void bands(QImage& img)
{
    img.fill(QColor(250, 230, 170));
    QPainter p(&img);
    p.fillRect(0, img.height() / 3, img.width(), img.height() / 3, QColor(10, 20, 30));
    p.end();
    for (int x = 0; x < img.width(); x += 2)
        img.setPixel(x, img.height() / 2, 0xff000000u | uint(x * 77));
    img.setPixel(img.width() - 1, img.height() - 1, 0xff010203u);
}

} // namespace

TEST(PlainPng, ReadsBackPixelForPixel)
{
    struct Case {
        QSize size;
        QImage::Format format;
        std::function<void(QImage&)> draw;
    };
    const Case cases[] = {
        {QSize(1700, 1000), QImage::Format_RGB888, antialiasedLine},
        {QSize(3, 1), QImage::Format_ARGB32, antialiasedLine},
        {QSize(1, 7), QImage::Format_RGB32, antialiasedLine},
        {QSize(257, 33), QImage::Format_RGB888, antialiasedLine},
        {QSize(255, 31), QImage::Format_RGB32, antialiasedLine},
        {QSize(1, 1), QImage::Format_RGB32, noise},
        {QSize(301, 257), QImage::Format_RGB32, noise},      // literals only, several blocks
        {QSize(2007, 400), QImage::Format_RGB32, bands},     // long runs, several blocks
        {QSize(11000, 9), QImage::Format_RGB32, bands},      // rows too long to reach back to the one above
        {QSize(11000, 5), QImage::Format_RGB888, noise},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << " x " << c.size.height() << " format " << int(c.format));
        QImage img(c.size, c.format);
        c.draw(img);
        QByteArray png;
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        ASSERT_TRUE(WritePlainPng(img, b));

        const QByteArray want = rawRows(img), z = idatOf(png);
        QByteArray got(want.size() + 1, '\0');
        uLongf n = uLongf(got.size());
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(got.data()), &n, reinterpret_cast<const Bytef*>(z.constData()), uLong(z.size())), Z_OK);
        got.resize(qsizetype(n));
        ASSERT_TRUE(got == want);

        QImage back;
        ASSERT_TRUE(back.loadFromData(png, "PNG"));
        ASSERT_EQ(back.size(), c.size);
        EXPECT_TRUE(back.convertToFormat(QImage::Format_RGB888) == img.convertToFormat(QImage::Format_RGB888));
        if (c.size == QSize(1700, 1000)) {
            EXPECT_LT(png.size(), 200000); // mostly white stays small
        if (c.size == QSize(2007, 400)) {
            EXPECT_LT(png.size(), 20000);
        }
        }
    }
    // a device that refuses
    QByteArray none;
    QBuffer closed(&none);
    EXPECT_FALSE(WritePlainPng(QImage(4, 4, QImage::Format_RGB888), closed));
}
