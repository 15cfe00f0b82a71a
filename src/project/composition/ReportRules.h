#pragma once
// The report tab's rules over the composition of the shown variant: a block of the tree added,
// selected rows removed or moved, the enabling of its three buttons, the chosen selection file.
#include "project/model/ProjectModel.h"

#include <QString>
#include <vector>

namespace wb::project {

// A node of the tree of available blocks.
struct TReportNode {
    QString Text;
    int Image = 0;         // the block kind; 4 a variant
    bool Category = false; // a group node ("Formulare", "Textbausteine", ...)
};

// Whether the node gives no block: a group node, an empty text, a second "Inhaltsverzeichnis"
// (looked for in the compositions of all variants).
bool reportBlockRefused(TProjectModel& m, const TReportNode& node);
// "Hinzufügen": the node's block appended to the shown variant's composition (last in order);
// its ID, or 0 when nothing was added: a refused node, a variant node whose name has no number.
qint64 IncludeReportBlock(TProjectModel& m, const TReportNode& node);

// Deletes the composition rows of the IDs, collected before any goes; the number deleted.
int RemoveReportBlocks(TProjectModel& m, const std::vector<qint64>& ids);

// Moves the composition row id of the shown variant to view position target (its SortOrder
// order); false when nothing moved.
bool MoveReportRow(TProjectModel& m, qint64 id, int target);

struct TReportButtons {
    bool Include = false;    // btnInclude
    bool Exclude = false;    // btnExclude
    bool ExcludeAll = false; // btnExcludeAll
};
// "Hinzufügen" while the tree holds a block node, the two others while the composition has rows.
TReportButtons reportButtons(bool treeHasBlock, int compositionRows);

// The file a choice of cbBericht names: the base name of the text with ".sel" in the report
// folder only; empty for an empty text or a missing file.
QString chosenSelectionFile(const QString& berichtDir, const QString& text);

} // namespace wb::project
