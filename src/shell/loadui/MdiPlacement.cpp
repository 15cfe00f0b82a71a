#include "shell/loadui/MdiPlacement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

namespace wb::shell {

void keepWithinArea(QMdiSubWindow& frame)
{
    const QMdiArea* mdi = frame.mdiArea();
    if (!mdi)
        return;
    const QRect area(QPoint(0, 0), mdi->viewport()->size());
    if (area.isEmpty())
        return;
    QRect r = frame.geometry();
    r.setSize(r.size().boundedTo(area.size()).expandedTo(frame.minimumSize()));
    r.moveLeft(std::max(0, std::min(r.left(), area.width() - r.width())));
    r.moveTop(std::max(0, std::min(r.top(), area.height() - r.height())));
    if (r != frame.geometry())
        frame.setGeometry(r);
}

} // namespace wb::shell
