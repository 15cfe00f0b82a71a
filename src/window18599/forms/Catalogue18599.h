#pragma once
// The controls of the DIN V 18599 windows' pages beyond their main fields, as data: the compared
// fields with their controls (from the comparison catalogue), the captions whose colour tells a
// formula-backed value, the fields of the modified hook's tags, and the value, ground and help
// buttons. One box per page and data source; the window builds them with the descriptor forms.
#include "shell/dataui/DescriptorForm.h"

#include <QString>
#include <optional>
#include <vector>

namespace wb::window18599 {

// A row whose change reaches no hook (the ID edits, the compared controls).
inline constexpr int kNoHook18599 = -1000;

struct TButtonRow18599 {
    const char* Name;
    const char* Caption;
    int Tag;          // help buttons: the help context
    const char* Hint; // "" none
    int Kinds = 12;   // the window kinds (bits 2 and 3) that show it
};

// The controls of one page over one data source ("" for buttons and labels only).
struct TCatalogueBox18599 {
    QString Page;
    QString Source;
    std::vector<wb::shell::FieldDescriptor> Fields;
    std::vector<TButtonRow18599> Buttons;
    std::vector<std::pair<QString, QString>> Labels; // standalone labels: name, caption
};
const std::vector<TCatalogueBox18599>& catalogueBoxes18599(int kind);

// The names of every control of the catalogue of a kind (the page rows drop theirs of these names).
bool inCatalogue18599(int kind, const QString& name);
// The field a catalogue control binds ("" when unbound or unknown).
QString catalogueField18599(int kind, const QString& name);

// The captions of the formula-marked labels of a kind: label, text.
std::vector<std::pair<QString, QString>> captionTexts18599(int kind);
// The caption of a control's formula-marked label where the two kinds caption it differently or
// only one has it: that kind's text (without "&"), a null string when the kind's window lacks the
// control; nothing for any other control.
std::optional<QString> kindCaption18599(int kind, const QString& control);

// The help context of each help button (the page's caption for the tests).
struct THelpRow18599 {
    const char* Button;
    const char* Page;
    int Context;
};
const std::vector<THelpRow18599>& helpRows18599();
// The help page of a context under base; empty for an unknown context.
QString helpUrl18599(const QString& base, int context);

} // namespace wb::window18599
