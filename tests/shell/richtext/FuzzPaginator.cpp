// Any bytes the reader accepts are laid out on pages and each page is painted: fields, words
// kept whole, widened columns, moved tables and rows never crash or hang the print layout.
#include "shell/richtext/Paginator.h"
#include "shell/richtext/RtfReader.h"
#include "support/FuzzApp.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wbfuzz::application<QGuiApplication>();
    using namespace wb::shell::richtext;
    RichDocument d;
    if (!RtfReader().read(wbfuzz::bytes(data, size), d))
        return 0;
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(1890);  // 48 dpi: small pages
    device.setDotsPerMeterY(1890);
    const Paginator pages(d, &device);
    QImage page(pages.paperSize().toSize().boundedTo(QSize(600, 800)), QImage::Format_RGB32);
    if (page.isNull())
        return 0;
    QPainter p(&page);
    for (int i = 0; i < std::min(pages.pageCount(), 8); ++i)
        pages.paintPage(p, i);
    return 0;
}
