#pragma once
// The item lists of the DIN V 18599 windows' choice controls (zones, lighting areas): the text of
// each stored value. The windows fill their controls from them and the reports print their words.
#include <QString>

#include <optional>
#include <vector>

namespace wb::project {

struct TChoiceList18599 {
    const char* Control;
    const char* Field;
    int Kinds; // bit 1 << kind (2 non-residential, 3 residential)
    std::vector<const char*> Items;
    std::vector<int> Values = {}; // empty: First, First + 1, …
    int First = 0;

    int valueAt(std::size_t i) const { return Values.empty() ? First + int(i) : Values[i]; }
    // The item of a stored value; none when the list has no such value.
    std::optional<QString> textOf(int value) const;
};

const std::vector<TChoiceList18599>& choiceLists18599();
// The list of a control's or a field's name in a window kind; nullptr when there is none.
const TChoiceList18599* choiceList18599(int kind, const char* name);

} // namespace wb::project
