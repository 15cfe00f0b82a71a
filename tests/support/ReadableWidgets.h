#pragma once
// What a user must never meet in a window or dialog: a caption (window title, button, label) that
// is the control's own name, a field showing an internal null ("-1000000000", a year 1752), or a
// shown field lower than its text (one placed out of sight is no shown field), a grid column
// over an internal field headed with its name (memo texts, "…MemoUsed" flags, "SortOrder",
// "GUID"). Returns one line per fault, naming the control; ignored: names not looked at.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include "shell/dataui/TableModel.h"

#include <QAbstractItemModel>
#include <QAbstractProxyModel>
#include <QStringList>
#include <QTableView>
#include <QWidget>

namespace wbtest {

inline QStringList unreadableControls(QWidget* root, const QStringList& ignored = {})
{
    QStringList faults;
    if (!root)
        return faults;
    const auto named = [&](QWidget* w) { return !w->objectName().isEmpty() && !ignored.contains(w->objectName()); };
    if (root->isWindow() && !root->objectName().isEmpty() && root->windowTitle() == root->objectName())
        faults << root->objectName() + QStringLiteral(" titled with its name");
    QList<QWidget*> all = root->findChildren<QWidget*>();
    all.prepend(root);
    for (QWidget* w : all) {
        if (!named(w))
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            const QString text = b->text().remove(QLatin1Char('&'));
            if (!b->inherits("QToolButton") && text == b->objectName())
                faults << b->objectName() + QStringLiteral(" captioned with its name");
            else if (b->inherits("QPushButton") && b->isVisible() && text.isEmpty() && b->icon().isNull())
                faults << b->objectName() + QStringLiteral(" without caption");
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text() == l->objectName())
                faults << l->objectName() + QStringLiteral(" captioned with its name");
        }
        if (auto* grid = qobject_cast<QTableView*>(w); grid && grid->model())
            for (int c = 0; c < grid->model()->columnCount(); ++c) {
                const QString head = grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                if (!grid->isColumnHidden(c)
                    && (head.endsWith(QLatin1String("MemoUsed")) || (head.endsWith(QLatin1String("Memo")) && head.size() > 4)
                        || head == QLatin1String("SortOrder") || head == QLatin1String("GUID") || head == QLatin1String("Geometrie")))
                    faults << grid->objectName() + QStringLiteral(" column headed ") + head;
            }
        if (auto* e = qobject_cast<QLineEdit*>(w))
            if (e->text().contains(QStringLiteral("1000000000")) || e->text().contains(QStringLiteral("1752")))
                faults << e->objectName() + QStringLiteral(" shows ") + e->text();
        const bool field = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w);
        if (!field || !w->isVisible())
            continue;
        if (w->parentWidget() && !w->parentWidget()->rect().intersects(w->geometry()))
            continue; // a focus target placed out of sight
        if (qobject_cast<QLineEdit*>(w) && w->parentWidget()
            && (w->parentWidget()->inherits("QAbstractSpinBox") || w->parentWidget()->inherits("QComboBox")))
            continue;
        if (w->height() < w->fontMetrics().height())
            faults << QStringLiteral("%1 %2 px high").arg(w->objectName()).arg(w->height());
    }
    return faults;
}

// The shown grid columns over a table that are headed with their field's name rather than a
// caption a column table gave them ("Flaeche", "ID_Zone"; a field name that reads as a caption,
// "Bezeichnung", passes only once a table names it). Grids in ignored are not looked at.
inline QStringList rawGridHeads(QWidget* root, const QStringList& ignored = {})
{
    QStringList faults;
    for (auto* grid : root->findChildren<QTableView*>()) {
        auto* proxy = qobject_cast<QAbstractProxyModel*>(grid->model()); // one that shows a table its way
        auto* m = qobject_cast<wb::shell::TableModel*>(proxy ? proxy->sourceModel() : grid->model());
        if (!m || m->columnCount() != grid->model()->columnCount() || ignored.contains(grid->objectName()))
            continue; // a proxy keeps the table's columns
        for (int c = 0; c < m->columnCount(); ++c) {
            if (!grid->isColumnHidden(c) && !m->hasCaption(c))
                faults << grid->objectName() + QStringLiteral(" column headed ") + grid->model()->headerData(c, Qt::Horizontal).toString();
        }
    }
    return faults;
}

} // namespace wbtest
