#pragma once
// One form of a driver timed on a project's variant 0.
#include "ReportStart.h"
#include "shell/base/ResourcePaths.h"

#include <benchmark/benchmark.h>

namespace wbbench {

// Each iteration writes the form into a fresh report in tempDir (opening the report is not timed).
inline void timeForm(benchmark::State& state, wb::project::IReportProject& prj, const QString& tempDir,
                     wb::report::drivers::TDriver driver, const QString& form)
{
    wb::report::TAusgabeEnv env;
    env.TempDir = tempDir + "/";
    env.ResourceDir = wb::resourceDir();
    for (auto _ : state) {
        state.PauseTiming();
        auto frm = freshReport(prj, env);
        state.ResumeTiming();
        wb::report::drivers::RunDriverBlock(*frm, driver, form, 0, 0, 1);
    }
}

} // namespace wbbench
