// The wizard's answer code as a project file stores it (any text), restored and built into a new
// project's plant table: the first byte picks the entry choice, the second the chosen area, the
// rest is the code, then "|" and the year text. A refusal is an EGUIException; nothing else may escape.
#include "window4108/model/PlantBuild.h"
#include "window4108/model/ResidentialTables.h"

#include "project/model/ProjectModel.h"
#include "shell/base/Exceptions.h"
#include "shell/data/MemTable.h"

#include <QDateTime>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace wb::window4108;
    if (size < 2)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    const QString text = QString::fromLatin1(rest);
    TWizardBuildInput in;
    in.ownPlant = data[0] & 1;
    in.answers.neu = 1 + (data[0] >> 1) % 3;
    in.area = data[1] % 12;
    restoreWizardCode(text.section(u'|', 0, 0).left(30), in.answers);
    in.year = text.section(u'|', 1);
    wb::project::TProjectModel m{QString(), QString(), false};
    m.ProjectKind = 1;
    m.NewProject();
    addNewProjectDefaults(m, QString(), QDateTime::currentDateTime());
    int next = 100;
    try {
        BuildWizardPlant(*m.VariantTables(0)->EnergieTabelle, in, [&] { return next++; });
    } catch (const wb::EGUIException&) {
    }
    return 0;
}
