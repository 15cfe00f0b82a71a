// Fuzz target: report picture files are taken (PNG, JPEG), converted (other formats) or refused,
// within their size bounds; never a crash or an unbounded allocation.
#include "shell/richtext/PictureFile.h"
#include "support/FuzzApp.h"

#include <QGuiApplication>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    wbfuzz::application<QGuiApplication>();
    using namespace wb::shell::richtext;
    Picture pic;
    QSize px;
    QSizeF dpi;
    if (readPictureData(wbfuzz::bytes(data, size), pic, px, dpi)
        && (px.width() > kMaxPictureSide || px.height() > kMaxPictureSide || pic.data.isEmpty()))
        __builtin_trap();
    return 0;
}
