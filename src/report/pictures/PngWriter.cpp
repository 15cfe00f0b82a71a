#include "report/pictures/PngWriter.h"

#include <QByteArray>
#include <QtEndian>
#include <cstring>
#include <zlib.h>

namespace wb::report {

namespace {

bool chunk(QIODevice& out, const char type[4], const QByteArray& data)
{
    uchar head[8];
    qToBigEndian<quint32>(quint32(data.size()), head);
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size()));
    uchar tail[4];
    qToBigEndian<quint32>(quint32(crc), tail);
    return out.write(reinterpret_cast<const char*>(head), 8) == 8 && out.write(data) == data.size()
           && out.write(reinterpret_cast<const char*>(tail), 4) == 4;
}

} // namespace

bool WritePlainPng(const QImage& source, QIODevice& out)
{
    // 32-bit RGB (what the pictures are drawn in) is converted row by row, not as a second picture
    const bool rgb32 = source.format() == QImage::Format_RGB32;
    const QImage img = rgb32 || source.format() == QImage::Format_RGB888 ? source : source.convertToFormat(QImage::Format_RGB888);
    if (img.isNull())
        return false;
    const int w = img.width(), h = img.height();
    const qsizetype row = qsizetype(w) * 3;

    z_stream z{};
    if (deflateInit(&z, 1) != Z_OK)
        return false;
    QByteArray idat;
    idat.resize(qsizetype(deflateBound(&z, uLong((row + 1) * h))));
    z.next_out = reinterpret_cast<Bytef*>(idat.data());
    z.avail_out = uInt(idat.size());
    // each row as its difference from the row above ("Up" filter): a picture's rows mostly repeat
    // the ones above them, which deflate then finds as long runs of zeros
    QByteArray pixels(row, '\0'), above(row, '\0');
    QByteArray line(row + 1, '\0'); // filter byte, then the row's differences
    line[0] = 2;
    bool ok = true;
    for (int y = 0; y < h && ok; ++y) {
        if (rgb32) {
            const QRgb* in = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            uchar* px = reinterpret_cast<uchar*>(pixels.data());
            for (int x = 0; x < w; ++x, px += 3) {
                px[0] = uchar(qRed(in[x]));
                px[1] = uchar(qGreen(in[x]));
                px[2] = uchar(qBlue(in[x]));
            }
        } else {
            std::memcpy(pixels.data(), img.constScanLine(y), size_t(row));
        }
        const auto* cur = reinterpret_cast<const uchar*>(pixels.constData());
        const auto* up = reinterpret_cast<const uchar*>(above.constData());
        auto* diff = reinterpret_cast<uchar*>(line.data()) + 1;
        for (qsizetype i = 0; i < row; ++i)
            diff[i] = uchar(cur[i] - up[i]);
        pixels.swap(above);
        z.next_in = reinterpret_cast<Bytef*>(line.data());
        z.avail_in = uInt(line.size());
        ok = deflate(&z, y + 1 == h ? Z_FINISH : Z_NO_FLUSH) != Z_STREAM_ERROR && z.avail_in == 0;
    }
    ok = ok && z.avail_out > 0;
    idat.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    if (!ok)
        return false;

    static const char signature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(quint32(w), ihdr.data());
    qToBigEndian<quint32>(quint32(h), ihdr.data() + 4);
    ihdr[8] = 8; // bit depth
    ihdr[9] = 2; // colour type RGB
    return out.write(signature, 8) == 8 && chunk(out, "IHDR", ihdr) && chunk(out, "IDAT", idat) && chunk(out, "IEND", {});
}

} // namespace wb::report
