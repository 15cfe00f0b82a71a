#pragma once
// A white picture for project windows in place of the shipped one.
#include "support/TempDir.h"

#include <QFile>
#include <QImage>

namespace wbtest {

// "white.jpg" of size × size white pixels in dir, made when missing.
inline QString whitePicture(const TempDir& dir, int size = 8)
{
    const QString path = dir.file(QStringLiteral("white.jpg"));
    if (!QFile::exists(path)) {
        QImage img(size, size, QImage::Format_RGB32);
        img.fill(Qt::white);
        img.save(path, "JPG");
    }
    return path;
}

} // namespace wbtest
