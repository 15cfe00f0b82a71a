#pragma once
// The row kinds of the DIN V 18599 plant calculation: per "Typ", "Funktion" and kinds ("SubTyp")
// the kernel lookups, the title, and the content (value lines and/or a plant paragraph).
#include <vector>

namespace wb::report::drivers {

// One lookup of a row: key prefix + number on an owner. owner -1 the building, else an earlier
// lookup; number 'I' the row's "ID", 'S' its "SBNr", 'U' its "UID". "%k" in the prefix is the kind
// number. The prefixes "?DHW" and "?H" are the distribution searches over "SBNr".
struct TPlantFind {
    const char* prefix;
    int owner;
    char number;
};

// One kind of plant row: the lookups, the title, and the content: value lines (a group of the
// form's value lines, "-" for the no-further-calculation line) and/or a plant paragraph with the
// lookups it gets as component and context. wgOnly: a residential kind the non-residential driver
// does not write.
struct TPlantRowKind {
    int typ, funktion;
    std::vector<int> kinds;
    std::vector<TPlantFind> finds;
    const char* title;
    const char* values;
    const char* member;
    int component, context;
    bool wgOnly = false;
};

// The kinds the non-residential driver writes in place of (or besides) the shared ones.
const std::vector<TPlantRowKind>& NonResidentialPlantRows();

} // namespace wb::report::drivers
