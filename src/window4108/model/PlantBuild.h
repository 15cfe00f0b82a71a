#pragma once
// The plant the wizard writes from its answers: one area with its strands and components, each
// with its kind and the integer parameters that fit the answers.
#include "window4108/model/PlantWizard.h"

#include <functional>

namespace wb::shell {
class MemTable;
}

namespace wb::window4108 {

struct TWizardBuildInput {
    TWizardAnswers answers;
    bool ownPlant = false; // the variant has a row with ID >= 10
    int area = 0;          // the area chosen for rbNew3 (0: none)
    QString year;          // the text of edtBaujahr
};

// True when the build writes a year (an existing plant, or a heat pump).
bool wizardNeedsYear(const TWizardAnswers& a);

// Checks the input before anything is written; the refusal's text, empty when the build may run.
// rows: the plant table (the chosen area must be one of its areas).
QString wizardBuildRefusal(shell::MemTable& plant, const TWizardBuildInput& in);

// Prepares the area and appends the rows of the answers to the plant table, each with an ID of
// nextId. Throws EGUIException with the refusal's text before writing when the input is refused.
// Returns the area's ID.
int BuildWizardPlant(shell::MemTable& plant, const TWizardBuildInput& in, const std::function<int()>& nextId);

} // namespace wb::window4108
