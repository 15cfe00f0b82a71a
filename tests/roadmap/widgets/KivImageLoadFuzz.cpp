// Fuzz target: a picture file of any content loaded into the picture widget.
#include "roadmap/model/MetaTypes.h"
#include "roadmap/model/ModelClasses.h"
#include "roadmap/widgets/KivImage.h"
#include "shell/app/MessageBoxes.h"
#include "support/FuzzApp.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    static const bool ready = [] {
        // Settings of the run stay in its own folder.
        wbfuzz::application<QApplication>([] { qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit()); });
        iSFP::registerMetaTypes();
        wb::shell::setInteractive(false);
        wb::shell::setBoxRecorder([](const QString&, const QString&) {});
        return true;
    }();
    (void)ready;
    const QString path = dir.filePath(QStringLiteral("input.jpg"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    stufenweg::KivImage::fileChooser() = [path](QWidget*, const QString&, const QString&, const QString&) {
        return path;
    };
    stufenweg::KivImage widget;
    widget.setOverlayRatio(1.75);
    widget.resize(200, 150);
    QMetaObject::invokeMethod(&widget, "onImgClicked");
    if (iSFP::TSFPImage* p = widget.picture()) {
        // A stored picture is always a readable JPEG within 1200 x 1200.
        QImage img;
        if (!img.loadFromData(QByteArray::fromBase64(*p->stream()), "JPG") || img.width() > 1200 || img.height() > 1200)
            __builtin_trap();
        delete p->stream(); // the model leaves its arrays to the project
        delete p;
    }
    return 0;
}
