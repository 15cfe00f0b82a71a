#pragma once
// The variant commands both project windows run alike: choosing the variant to show, new, delete,
// combine and the file of "Variante speichern als", with their checks, questions and dialogs. The model does the work
// (VariantCommands.h); the window says how it shows a variant, boxes and asks, and tests answer in
// place of the dialogs.
#include "project/model/VariantCommands.h"

#include <QString>

#include <functional>
#include <optional>

namespace wb::project {

class TProjektClass;

// What the commands use of their window beyond its base.
struct TVariantCommandWindow {
    TProjektClass& window;
    std::function<void(const QString& text)> error; // the window's "Fehler" box
    std::function<bool(const QString& text)> ask;   // the window's yes/no question
    std::function<bool()> locked;                   // the project is locked
    std::function<void(int nr)> show;               // shows variant nr
    bool& busy;                                     // set while the model builds a variant
    // The box of a failure of "new" that is no refusal: this text, and the list refreshed as after
    // a refusal; empty: the failure's own text, the list left as it is.
    QString newFailure;
};

// Posts the pending edits of the project and of the shown variant; false when a post was refused
// (its box is shown) and a table still edits.
bool PostPendingEdits(TProjektClass& w);

// The variant to show, from answer (unset: the dialog "Varianten"); none without variants (a box
// says so), after a refused post, a cancel or the choice of the variant shown.
std::optional<int> ChooseVariant(const TVariantCommandWindow& w, const std::function<int()>& answer);

// A new variant after the checks (lock, pending edits, the limit) and answer (unset: the dialog
// "Neue Variante erzeugen"), then shown; its number, -1 when none was made (refusals boxed).
int RunNewVariant(const TVariantCommandWindow& w, const std::function<std::optional<TNewVariantAnswer>()>& answer);

// Deletes the shown variant after the question, showing the master data first; false when
// nothing was deleted.
bool RunDeleteVariant(const TVariantCommandWindow& w);

// A variant combined from others after the checks (lock, at least two variants, pending edits,
// the limit) and answer (unset: the dialog "Varianten kombinieren"), then shown; its number, -1
// when none was made (refusals boxed).
int RunCombineVariants(const TVariantCommandWindow& w, const std::function<std::optional<TCombineAnswer>()>& answer);

// The file the shown variant is saved to as a project of its own: chosen, else answer, else the
// save dialog "Variante speichern als"; empty when none was given or a pending edit was refused.
QString ChooseVariantFile(TProjektClass& w, const QString& chosen, const std::function<QString()>& answer);

} // namespace wb::project
