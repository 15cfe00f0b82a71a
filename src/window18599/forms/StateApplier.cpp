/*
 * Puts a window state held in name-keyed maps onto live widgets, and builds tree items from a node
 * model. ApplyViewState resolves each name with find, then writes text, visibility, enabling and
 * colours in that order; colours go through setRole, which changes a copy of the widget's palette
 * and sets it back. FillTree is a separate path: it empties the tree and lets addNodes recurse
 * through the nodes.
 */
#include "window18599/forms/StateApplier.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QScopeGuard>

namespace wb::window18599 {

namespace {

QWidget* find(QWidget& root, const QString& name)
{
    // findChild searches descendants only, so the root's own name has to be tested first.
    if (root.objectName() == name)
        return &root;
    return root.findChild<QWidget*>(name);
}

QPalette::ColorRole roleOf(TLook look)
{
    switch (look) {
    case TLook::Window: return QPalette::Base;
    case TLook::Face: return QPalette::Button;
    default: return QPalette::WindowText;
    }
}

void setRole(QWidget& w, QPalette::ColorRole role, const QColor& c)
{
    QPalette p = w.palette();
    p.setColor(role, c);
    if (role == QPalette::WindowText)
        p.setColor(QPalette::ButtonText, c); // the caption of a check box
    w.setPalette(p);
}

void setText(QWidget& w, const QString& text)
{
    if (auto* l = qobject_cast<QLabel*>(&w))
        l->setText(text);
    else if (auto* e = qobject_cast<QLineEdit*>(&w))
        e->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(&w))
        b->setText(text);
    else
        w.setProperty("text", text);
}

} // namespace

QColor MarkColour()
{
    return QColor(kMarkRed, kMarkGreen, kMarkBlue);
}

QColor FormulaColour()
{
    return QColor(0, 0, 255);
}

void ApplyViewState(QWidget& root, const TViewState& s)
{
    for (auto it = s.Texts.cbegin(); it != s.Texts.cend(); ++it)
        if (QWidget* w = find(root, it.key()))
            setText(*w, it.value());
    for (auto it = s.Visible.cbegin(); it != s.Visible.cend(); ++it)
        if (QWidget* w = find(root, it.key()))
            w->setVisible(it.value());
    for (auto it = s.Enabled.cbegin(); it != s.Enabled.cend(); ++it)
        if (QWidget* w = find(root, it.key()))
            w->setEnabled(it.value());
    for (auto it = s.Marks.cbegin(); it != s.Marks.cend(); ++it) {
        QWidget* w = find(root, it.key());
        if (!w)
            continue;
        const QPalette::ColorRole role = roleOf(it->Look);
        if (it->Look == TLook::ParentFont && !it->Marked && w->parentWidget())
            w->setFont(w->parentWidget()->font());
        // Clearing a mark takes the application's default colour for this kind of widget, since
        // the widget's own palette may still hold the mark.
        setRole(*w, role, it->Marked ? MarkColour() : QApplication::palette(w).color(role));
    }
    // Runs after the marks because both can write WindowText: a widget in both maps ends with this
    // loop's colour, and a false entry here also resets a text mark.
    for (auto it = s.Blue.cbegin(); it != s.Blue.cend(); ++it)
        if (QWidget* w = find(root, it.key()))
            setRole(*w, QPalette::WindowText,
                    it.value() ? FormulaColour() : QApplication::palette(w).color(QPalette::WindowText));
}

namespace {

void addNodes(QTreeWidget& tree, QTreeWidgetItem* parent, const std::vector<TTreeNode>& nodes, const QStringList& columns)
{
    const QColor grey = tree.palette().color(QPalette::Disabled, QPalette::Text);
    for (const TTreeNode& n : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
        item->setText(0, n.Text);
        // Column 0 holds the node's text, so columns[0] fills column 1. Two names therefore make
        // three columns, which is why the grey loop runs to <= size.
        for (int c = 0; c < columns.size(); ++c)
            item->setText(c + 1, n.Cells.value(columns[c]));
        if (n.Data.isValid())
            item->setData(0, Qt::UserRole, n.Data);
        if (n.Grey)
            for (int c = 0; c <= columns.size(); ++c)
                item->setForeground(c, grey);
        addNodes(tree, item, n.Children, columns);
    }
}

} // namespace

void FillTree(QTreeWidget& tree, const std::vector<TTreeNode>& nodes, const QStringList& columns)
{
    tree.setUpdatesEnabled(false);
    const auto resume = qScopeGuard([&tree] { tree.setUpdatesEnabled(true); });
    tree.clear();
    // The column count grows when needed but is not reduced, so extra columns the tree already has
    // stay.
    if (tree.columnCount() < columns.size() + 1)
        tree.setColumnCount(int(columns.size()) + 1);
    addNodes(tree, nullptr, nodes, columns);
}

} // namespace wb::window18599
