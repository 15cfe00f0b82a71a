#pragma once
// "Variante speichern als": a container of the whole project turned into a project whose master
// data are one variant, without other variants, report composition or certificate lock.
#include "project/persist/ProjectStreams.h"
#include "shell/pak/PakStreams.h"

namespace wb::project {

class TProjectModel;

// pak holds the project as StoreProjectStreams wrote it; afterwards it holds variant `variant` as
// master data: INI with "Stammdaten" only, an empty report composition, PRJ without RegNr and
// lock, VAR with 30 rows of which row 0 is the variant's (its investments and grants cleared),
// and the variant's tables under the master data's names (kinds: the kind's variant streams).
void makeVariantProject(TProjectModel& m, int variant, wb::shell::TPakStreams& pak,
                        const std::vector<TVariantStream>& kinds);

} // namespace wb::project
