// The plain PNG writer: what it writes reads back pixel for pixel, for any source format and size.
#include "report/pictures/PngWriter.h"

#include <QBuffer>
#include <QPainter>
#include <gtest/gtest.h>

using wb::report::WritePlainPng;

TEST(PlainPng, ReadsBackPixelForPixel)
{
    for (const auto& [size, format] : {std::pair{QSize(1700, 1000), QImage::Format_RGB888}, {QSize(3, 1), QImage::Format_ARGB32},
                                       {QSize(1, 7), QImage::Format_RGB32}, {QSize(257, 33), QImage::Format_RGB888},
                                       {QSize(255, 31), QImage::Format_RGB32}}) {
        QImage img(size, format);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(12, 130, 250), 7));
        p.drawLine(0, 0, size.width(), size.height());
        p.fillRect(0, 0, 1, 1, QColor(255, 0, 1));
        p.end();
        QByteArray png;
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        ASSERT_TRUE(WritePlainPng(img, b));
        QImage back;
        ASSERT_TRUE(back.loadFromData(png, "PNG")) << size.width();
        ASSERT_EQ(back.size(), size);
        const QImage want = img.convertToFormat(QImage::Format_RGB888), got = back.convertToFormat(QImage::Format_RGB888);
        for (int y = 0; y < size.height(); ++y)
            ASSERT_EQ(std::memcmp(want.constScanLine(y), got.constScanLine(y), size_t(size.width()) * 3), 0) << "row " << y;
        if (size.width() == 1700) {
            EXPECT_LT(png.size(), 200000); // mostly white stays small
        }
    }
    // a device that refuses
    QByteArray none;
    QBuffer closed(&none);
    EXPECT_FALSE(WritePlainPng(QImage(4, 4, QImage::Format_RGB888), closed));
}
