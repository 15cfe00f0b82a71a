#pragma once
// The start the driver benchmarks and programs share: a fresh rich-text report of a project's
// variant 0, the office project with its result record, and the outdoor zones every project
// table begins with.
#include "report/drivers/DriverFrame.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/support/FormsProject.h"
#include "project/model/ProjectFixture.h"

#include <memory>

namespace wbbench {

// A report opened as the output opens it, its variant 0 selected.
inline std::unique_ptr<wb::report::TfrmAusgabe> freshReport(wb::project::IReportProject& prj, const wb::report::TAusgabeEnv& env,
                                                            quint8 backend = 0)
{
    auto frm = std::make_unique<wb::report::TfrmAusgabe>(0, &prj, QString(), "B_", backend, 0, env);
    frm->OpenDocument(frm->OutputName());
    frm->SelectVariantTables(0);
    return frm;
}

// The non-residential office of the report benchmarks, with the result record of its variant.
class OfficeProject : public wbtest::report::FormsProject<2> {
public:
    wb::project::TVarErgebnis results;
    const wb::project::TVarErgebnis* CommonResults(int) const override { return &results; }
};

// The four outdoor zones with ids first .. first + 3 ("Außen <id>").
inline void addOutdoorZones(wb::shell::MemTable& zones, int first = 1)
{
    for (int id = first; id < first + 4; ++id)
        wbtest::addRow(zones, {{"ID", id}, {"Bezeichnung", QString("Außen %1").arg(id)}});
}

} // namespace wbbench
