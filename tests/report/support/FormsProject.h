#pragma once
// A DIN V 18599 report project for the form drivers: the kernel variants of its part, the part
// of its kind (2 non-residential, 3 residential), and blocks that are the forms of their number.
#include "kernel18599/coupling/KernelVariants.h"
#include "report/engine/FakeProject.h"

namespace wbtest::report {

class KernelPart : public wb::project::IReportPart18599 {
public:
    wb::kernel::TKernelVariants kernel;
    const wb::kernel::TKernelVariants& KernelVariants() const override { return kernel; }
};

template <int Kind = 3, class Part = KernelPart>
class FormsProject : public wbtest::FakeProject {
public:
    Part part;
    int kind = Kind;
    int ProjectKind() const override { return kind; }
    const wb::project::IReportPart18599* PartWG() const override { return kind == 3 ? &part : nullptr; }
    const wb::project::IReportPart18599* PartNWG() const override { return kind == 2 ? &part : nullptr; }
    bool GetBausteinInfoLogged(const QString& name, int, wb::project::TBausteinInfo& info) override
    {
        info = {3, name, quint8(name.toInt()), 0, name, 1};
        return true;
    }
};

} // namespace wbtest::report
