#pragma once
// The frame of a form test: the report drivers installed, the run's temp folder below the test's
// folder, the project, a kernel builder for its building, and a fresh rich-text report of
// variant 0 for each run.
#include "report/drivers/DriverFrame.h"

#include "kernel18599/support/KernelBuilder.h"
#include "report/engine/TfrmAusgabe.h"
#include "shell/base/ResourcePaths.h"
#include "support/TempDir.h"

#include <QDir>
#include <memory>

namespace wbtest::report {

template <class Project>
struct FormsFixture {
    wbtest::TempDir dir;
    Project prj;
    wb::report::TAusgabeEnv env;
    std::unique_ptr<wb::report::TfrmAusgabe> frm;
    wb::kernel::testing::KernelBuilder kb;

    FormsFixture()
    {
        wb::report::drivers::InstallReportDrivers();
        QDir(dir.path()).mkpath("Temp");
        env.TempDir = dir.path() + "/Temp/";
        env.ResourceDir = wb::resourceDir();
    }
    // A fresh report with variant 0's tables selected, its next block the first.
    wb::report::TfrmAusgabe& newReport()
    {
        frm = std::make_unique<wb::report::TfrmAusgabe>(0, &prj, QString(), "B_", 0, 0, env);
        frm->OpenDocument(frm->OutputName());
        frm->SelectVariantTables(0);
        frm->FFirstBlock = true;
        return *frm;
    }
};

} // namespace wbtest::report
