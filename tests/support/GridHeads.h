// The heads of a grid's shown columns, sorted, joined by "|": compared with a test's list.
#pragma once

#include <QAbstractItemModel>
#include <QStringList>
#include <QTableView>
#include <string>

namespace wbtest {

inline std::string sortedHeads(QStringList heads)
{
    heads.sort();
    return heads.join(u'|').toStdString();
}

inline std::string shownHeads(const QTableView& view)
{
    QStringList heads;
    for (int col = 0; col < view.model()->columnCount(); ++col)
        if (!view.isColumnHidden(col))
            heads << view.model()->headerData(col, Qt::Horizontal).toString();
    return sortedHeads(heads);
}

} // namespace wbtest
