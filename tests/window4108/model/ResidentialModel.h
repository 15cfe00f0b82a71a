#pragma once
// A new residential project model whose variant table sets get the boundary zones, as the
// residential window's do.
#include "window4108/model/ResidentialTables.h"

#include "project/model/ProjectModel.h"

namespace wbtest {

struct ResidentialModel {
    wb::project::TProjectModel m{QString(), QString(), false};
    ResidentialModel()
    {
        m.ProjectKind = 1;
        m.hooks.InitVariantTables = [this](int n) {
            m.InitVariantTablesBase(n);
            wb::window4108::addBoundaryZones(*m.VariantTables(n));
        };
        m.NewProject();
    }
};

} // namespace wbtest
