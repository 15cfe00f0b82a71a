/*
 * Shows the rows of a TCheckTreeState in a QTreeWidget and passes the user's clicks back to it.
 * The state is authoritative: a click reaches changed(), which writes it to the state, and
 * refresh() then redraws the items from there. Row i of the state belongs to m_items[i], and the
 * item carries i under kPosRole. m_showing keeps refresh()'s own edits from being taken for
 * clicks.
 */
#include "project/forms/CheckTree.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace wb::project {

namespace {
constexpr int kPosRole = Qt::UserRole + 7;
}

TCheckTree::TCheckTree(QTreeWidget* tree, TCheckTreeState& state, QObject* parent)
    : QObject(parent), m_tree(tree), m_state(state)
{
    m_tree->clear();
    m_tree->setColumnCount(1);
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setItemsExpandable(false);
    m_tree->setIndentation(18);
    for (int i = 0; i < state.count(); ++i) {
        const TCheckTreeRow& r = state.row(i);
        // A parent must precede its child, since only earlier items exist yet; row 3 naming parent
        // 5 becomes a top-level item.
        QTreeWidgetItem* parentItem = r.parent >= 0 && r.parent < i ? m_items[std::size_t(r.parent)] : nullptr;
        auto* it = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(m_tree);
        it->setText(0, r.text);
        it->setToolTip(0, r.hint);
        it->setData(0, kPosRole, i);
        if (r.kind == TCheckKind::Heading || r.kind == TCheckKind::SubHeading) {
            QFont f = it->font(0);
            f.setBold(r.kind == TCheckKind::Heading);
            it->setFont(0, f);
        }
        m_items.push_back(it);
    }
    m_tree->expandAll();
    refresh();
    connect(m_tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* it, int) { changed(it); });
    m_state.onChanged = [this] { refresh(); };
}

TCheckTree::~TCheckTree()
{
    // The callback captures this, so it must not outlive the object.
    m_state.onChanged = nullptr;
}

void TCheckTree::refresh()
{
    m_showing = true;
    for (int i = 0; i < int(m_items.size()); ++i) {
        QTreeWidgetItem* it = m_items[std::size_t(i)];
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // only what differs: every change repaints the view
        if (m_state.markable(i)) {
            f |= Qt::ItemIsUserCheckable;
            const Qt::CheckState c = m_state.checked(i) ? Qt::Checked : Qt::Unchecked;
            // An item without a check state also reports Unchecked, so the null test is needed to
            // give an unticked row its box.
            if (it->data(0, Qt::CheckStateRole).isNull() || it->checkState(0) != c)
                it->setCheckState(0, c);
        }
        if (!m_state.enabled(i))
            f &= ~Qt::ItemIsEnabled;
        if (it->flags() != f)
            it->setFlags(f);
        const QColor colour = m_state.enabled(i) ? QColor(0, 0, 0) : QColor(128, 128, 128);
        if (it->data(0, Qt::ForegroundRole).isNull() || it->foreground(0).color() != colour)
            it->setForeground(0, colour);
    }
    m_showing = false;
}

void TCheckTree::changed(QTreeWidgetItem* it)
{
    if (m_showing)
        return;
    const int pos = it->data(0, kPosRole).toInt();
    if (!m_state.markable(pos))
        return;
    bool on = it->checkState(0) == Qt::Checked;
    // a checked radio item stays checked: another one is chosen by checking it
    if (!on && m_state.row(pos).kind == TCheckKind::Radio && m_state.checked(pos)) {
        // The widget has already dropped the tick; redrawing restores it, and onItemChange is not
        // called.
        refresh();
        return;
    }
    m_state.setChecked(pos, on);
    refresh();
    if (onItemChange)
        onItemChange(pos);
}

} // namespace wb::project
