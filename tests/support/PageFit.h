#pragma once
// Whether a page shown in a window smaller than it keeps its controls at their size and scrolls to
// them: the buttons and combos squeezed below their size hint, and whether a control can be
// scrolled into view.
#include "support/QStringPrinter.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QWidget>

namespace wbtest {

// "name: width < hint" for each visible button or combo of page narrower than its size hint.
inline QStringList squeezedControls(QWidget& page)
{
    QStringList out;
    for (QWidget* w : page.findChildren<QWidget*>()) {
        if (!w->isVisible() || !(qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w)))
            continue;
        if (w->parentWidget() && w->parentWidget()->inherits("QTabBar"))
            continue; // the tab bar's own scroll buttons
        // a control given a smaller maximum (the edits' "..." buttons) is meant to be that narrow
        if (w->width() < qMin(w->sizeHint().width(), w->maximumWidth()))
            out << QStringLiteral("%1 \"%2\": %3 < %4")
                       .arg(w->objectName(),
                            qobject_cast<QAbstractButton*>(w) ? qobject_cast<QAbstractButton*>(w)->text() : QString())
                       .arg(w->width())
                       .arg(w->sizeHint().width());
    }
    return out;
}

// Scrolls the page's scroll area to w; true when w then lies wholly inside the area's viewport.
inline bool scrolledIntoView(QWidget& w)
{
    QScrollArea* area = nullptr;
    for (QWidget* p = w.parentWidget(); p && !area; p = p->parentWidget())
        area = qobject_cast<QScrollArea*>(p);
    if (!area)
        return false;
    area->ensureWidgetVisible(&w, 0, 0);
    const QRect r(w.mapTo(area->viewport(), QPoint(0, 0)), w.size());
    return area->viewport()->rect().contains(r);
}

// With WB_PAGE_GRABS set to a folder: the window's picture as name.png there, to look at.
inline void grabForLooking(QWidget& window, const QString& name)
{
    const QString dir = qEnvironmentVariable("WB_PAGE_GRABS");
    if (!dir.isEmpty())
        window.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace wbtest
