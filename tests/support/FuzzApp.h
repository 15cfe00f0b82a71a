#pragma once
// The opening of fuzz targets that need Qt's application object, and the input as bytes.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace wbfuzz {

// One application object of class App (QGuiApplication, QApplication) for the whole run, offscreen
// unless the run names a platform. `before` runs once before it is made (e.g. to set up its
// environment). Never destroyed: the fuzzer ends the process at any time.
template <class App>
App& application(void (*before)() = nullptr)
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static App* app = [before] {
        if (before)
            before();
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return new App(argc, argv);
    }();
    return *app;
}

inline QByteArray bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace wbfuzz
