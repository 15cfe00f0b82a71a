// The explanation text on any bytes: its lines, the digest check, and every line drawn as a
// range of a column (headings, closing lines, quoted stretches, bold words), on a page played
// onto an image.
#include "report/certificate/CertificatePage.h"
#include "report/certificate/CertificateText.h"
#include "shell/base/Exceptions.h"
#include "support/FuzzApp.h"

#include <QGuiApplication>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wbfuzz::application<QGuiApplication>();
    using namespace wb::report::certificate;
    const QStringList lines = CertificateTextLines(wbfuzz::bytes(data, size));
    try {
        CheckCertificateText(lines, ShippedDigestNWG(), QStringLiteral("eawnwg.adb"));
    } catch (const wb::EInternException&) {
    }
    CertificatePage page;
    const int n = int(std::min<qsizetype>(lines.size(), 60));
    page.DrawTextLines(lines, 0, n - 1, Font::Small, 3, 80, 20, Font::SmallBold);
    page.DrawTextLines(lines, n / 2, n + 3, Font::Explain, 86, 167, 20, Font::ExplainBold); // beyond the end
    const QImage img = PageToImage(page.Finish(), 20);
    return img.isNull() ? 1 : 0;
}
