#pragma once
// The built-in forms 3..62 of the report drivers as one table: per form its name in the form
// table, the heading each driver writes and whether the driver has the form. Handlers register
// per driver and form; a form without a registered handler gets only the driver frame.
#include <QString>

#include <functional>
#include <vector>

namespace wb::report {
class TfrmAusgabe;
}
namespace wb::project {
struct TBausteinInfo;
}

namespace wb::report::drivers {

// The three drivers: residential DIN V 4108-6 / 4701-10, residential and non-residential DIN V 18599.
enum class TDriver { R4108 = 0, WG = 1, NWG = 2 };
inline constexpr int kFirstForm = 3, kLastForm = 62;

// One form of the table. Heading: nullptr when the form writes none; "{Norm}" stands for the
// project's calculation standard, "{Regel}" for the regulation name.
struct TFormRow {
    int Form = 0;
    const char* Name = nullptr; // "Name" and "Inhalt" of the form table
    const char* Heading[3] = {nullptr, nullptr, nullptr};
    bool Handled[3] = {false, false, false};
    int Steps = 1;              // "GNum": steps, or the negative code of a per-record form
    bool Toc = true;            // "Linecont": the block gets a table-of-contents entry
    // "Modus1", "Modus3", "Modus4", "Modus5", "Modus6"
    bool Modus[5] = {true, true, true, true, true};
};

// The rows of the forms some driver has, by number.
const std::vector<TFormRow>& FormRows();
// The row of a form, nullptr when no driver has it.
const TFormRow* FormRow(int form);

// The regulation name every driver writes.
inline constexpr auto kRegulationName = "EnEV 2014";

// What a form handler gets of its driver call.
struct TFormCall {
    TfrmAusgabe& frm;
    TDriver driver;
    int form = 0;
    QString blockName;
    int variant = 0;
    int refVariant = 0;
    qint64 blockId = 0;
    // The heading of the form for this driver ("{Norm}" and "{Regel}" replaced); empty: none.
    QString heading() const;
    // Writes the heading (nothing for a form without one).
    void writeHeading() const;
    // Message log of the run (0 note, 1 hint, 2 warning, 3 error).
    void log(int level, const QString& text) const;
};

using TFormHandler = std::function<void(const TFormCall&)>;

// Registers the handler of a form of a driver (replacing an earlier one). A form the table does
// not give the driver raises EInternException.
void RegisterFormHandler(TDriver driver, int form, TFormHandler handler);
TFormHandler FormHandler(TDriver driver, int form);

} // namespace wb::report::drivers
