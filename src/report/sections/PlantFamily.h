#pragma once
// The family of the DIN V 18599 plant paragraphs as the report drivers walk it: per member the
// titles the driver writes after "#F" before it, the key prefixes of the component (and of its
// context object), and the drivers that use it. The drivers form the key (prefix + "ID", or
// + "SBNr" for a parent), write "#F" + title + ": " + "Bezeichnung" + "\r", call the member and end
// the paragraph.
#include <QString>
#include <QStringList>
#include <vector>

namespace wb::report {

struct TPlantParagraph {
    const char* member;      // the writer's name, e.g. "WriteDHWUnit"
    QStringList titles;      // in the order of the kinds the member serves
    QStringList prefixes;    // key prefixes of the component, same order as far as they differ
    QStringList contexts;    // key prefixes of the context object (empty: none)
    bool wg = false, nwg = false; // residential and non-residential driver
    QStringList nwgOnly;     // titles only the non-residential driver writes
};

// The 39 members in the drivers' order.
const std::vector<TPlantParagraph>& plantParagraphs();
// A member by name; nullptr when unknown.
const TPlantParagraph* plantParagraph(const QString& member);

// "tab_" + the component's identifier + "_" + the variant of the report block.
QString plantMonthlyTableName(const QString& identifier, int variant);

// The heading line the drivers write before a member: "#F" + title + ": " + name + "\r"; in the
// reference section "#F" + the component's display name + "\r".
QString plantParagraphHeading(const QString& title, const QString& bezeichnung);
QString plantReferenceHeading(const QString& displayName);

} // namespace wb::report
