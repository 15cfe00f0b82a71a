#pragma once
// The carrying of a posted record into the variants: the transfer choice and, per table kind,
// the traits that say how a copy is written (whole or field by field, kept fields, when a
// missing copy may be appended, values derived again in the copy).
#include "project/model/PrjTables.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace wb::project {

// The answers of the synchronisation dialog, and the fixed choices of the settings.
enum TCarryChoice {
    CarryAllWhole = 0,       // every variant, the whole record
    CarryNone = 1,           // nothing
    CarryTickedWhole = 2,    // the ticked variants, the whole record
    CarryAllUnchanged = 3,   // every variant, only fields the variant still holds as before
    CarryTickedUnchanged = 4 // the ticked variants, the same
};

struct TCarryTraits {
    // Found copies are written whole whatever the choice says.
    bool AlwaysWhole = false;
    // A field a whole copy leaves as the copy had it (the copy's own parent link); "" for none.
    QString KeepField;
    // False: a copy missing in a variant is not appended, NotAppendedText is reported. Unset:
    // always appended.
    std::function<bool(wb::shell::MemTable& posted)> MayAppend;
    // Appended records hang under a parent of the variant: ParentField names it, IsParent tells
    // a parent row of the copy table; a missing parent reports ParentMissingText. Unset: no rule.
    QString ParentField;
    std::function<bool(wb::shell::MemTable& row)> IsParent;
    std::function<bool(wb::shell::MemTable& posted)> NeedsParent;
    std::function<QString(wb::shell::MemTable& posted, const QString& variantName)> NotAppendedText;
    std::function<QString(wb::shell::MemTable& posted, const QString& variantName)> ParentMissingText;
    // After a field-by-field write, before the post: values derived again in the copy.
    std::function<void(TPrjTables2& set, wb::shell::MemTable& copy)> Rederive;
    // Further fields a whole copy leaves as the copy had them (beside KeepField).
    QStringList KeepFields;
    // Fields an appended copy takes from its parent row in the variant (same names).
    QStringList FromParentFields;
};

struct TCarryRequest {
    TCarryRequest() = default; // no aggregate: a braced list of IDs never reads as a request
    int Choice = CarryAllWhole;
    // By position in the variant list (1..29) for the ticked choices.
    std::array<bool, 30> Ticked{};
    const TCarryTraits* Traits = nullptr; // nullptr: plain traits
    // A record that could not be carried into a variant (the transfer goes on).
    std::function<void(const QString& text)> Report;
};

} // namespace wb::project
