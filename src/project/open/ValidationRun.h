#pragma once
// The validation run: recalculates the reference projects listed in "validation.ini" with the
// project windows of their kinds and collects their key results in "validation.csv".
//
// "validation.ini" has the sections "WG4108", "NWG18599" and "WG18599" (kinds 1, 2, 3); each key
// is a project file relative to the folder of the ini. The table is read from the same folder and
// written, atomically and keeping ".bak", to the output path.
#include "project/forms/ProjektClass.h"

#include <functional>

namespace wb::project {

struct TValidationSection {
    const char* section;
    int kind;
};
const std::vector<TValidationSection>& validationSections();

struct TValidationRun {
    QString folder; // where "validation.ini" and "validation.csv" are read
    QString output; // where "validation.csv" is written
    // One empty project window of a kind; nullptr when the kind has no window in this build.
    std::function<TProjektClass*(int kind)> makeWindow;
    std::function<void(const QString& text)> message; // a plain message box
};

// The first of DataDir + "Validierung/" and the program folder's "Validierung/" that holds
// "validation.ini" (the first one when neither does).
QString validationFolder(const QString& dataDir, const QString& exeDir);

// Runs the projects of every section in order into table (tblValidation). A missing ini or
// table throws before any project runs; a project that fails gives "Fehler bei Projekt " + path
// and the run goes on; any other failure ends the run after the table was saved.
void runValidation(const TValidationRun& run, wb::shell::MemTable& table);

} // namespace wb::project
