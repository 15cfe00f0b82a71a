#pragma once
// One form of a driver timed on a project's variant 0: each iteration writes it into a fresh
// rich-text report in tempDir (opening the report is not timed).
#include "report/drivers/DriverFrame.h"
#include "report/engine/TfrmAusgabe.h"
#include "shell/base/ResourcePaths.h"

#include <benchmark/benchmark.h>

namespace wbbench {

inline void timeForm(benchmark::State& state, wb::project::IReportProject& prj, const QString& tempDir,
                     wb::report::drivers::TDriver driver, const QString& form)
{
    wb::report::TAusgabeEnv env;
    env.TempDir = tempDir + "/";
    env.ResourceDir = wb::resourceDir();
    for (auto _ : state) {
        state.PauseTiming();
        wb::report::TfrmAusgabe frm(0, &prj, QString(), "B_", 0, 0, env);
        frm.OpenDocument(frm.OutputName());
        frm.SelectVariantTables(0);
        state.ResumeTiming();
        wb::report::drivers::RunDriverBlock(frm, driver, form, 0, 0, 1);
    }
}

} // namespace wbbench
