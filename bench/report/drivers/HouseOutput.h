#pragma once
// What the house's output programs and benchmarks start with: an offscreen application taking
// the output folder as its one argument, the report drivers, the house with the default composition.
#include "report/drivers/DriverFrame.h"

#include "project/composition/Composition.h"
#include "report/support/HouseProject.h"
#include "shell/base/ResourcePaths.h"

#include <QApplication>

#include <cstdio>
#include <functional>

namespace wbbench {

// Runs body with the folder named on the command line; its answer is the exit code (2: usage).
inline int runIntoFolder(int argc, char** argv, const std::function<int(const QString& folder)>& body)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    wb::report::drivers::InstallReportDrivers();
    return body(QString::fromLocal8Bit(argv[1]));
}

// The house calculated, its report composed as a new project's default; false if it does not calculate.
inline bool withDefaultComposition(wbtest::report::HouseProject& h)
{
    if (!h.calculate())
        return false;
    wb::project::LoadReportComposition(h.w->model(), wb::resourceDir() + "bervor1.sel", 0);
    return true;
}

} // namespace wbbench
