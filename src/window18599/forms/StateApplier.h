#pragma once
// Puts a computed window state on the widgets of a window, found by objectName, and turns a tree
// node model into the items of a QTreeWidget.
#include "window18599/model/WindowState.h"

#include <QStringList>

class QTreeWidget;
class QWidget;

namespace wb::window18599 {

// The colour of the master-data mark and of formula-backed labels.
QColor MarkColour();
QColor FormulaColour();

// Texts, visibility, enabled states, comparison marks and label colours of state on the widgets
// under root (root itself included); names without a widget are skipped.
void ApplyViewState(QWidget& root, const TViewState& state);

// Replaces the items of tree by the nodes; columns names the cell of each column after the first
// (which shows the node's text). A node's data goes to Qt::UserRole of column 0; grey nodes are
// drawn in the disabled text colour.
void FillTree(QTreeWidget& tree, const std::vector<TTreeNode>& nodes, const QStringList& columns);

} // namespace wb::window18599
