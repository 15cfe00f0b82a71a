#pragma once
// A record navigator over a data source: buttons by index (0 first, 1 prior page, 2 prior, 3 next,
// 4 next page, 5 last, 6 insert, 7 append, 8 delete, 9 edit, 10 post, 11 cancel, 12 refresh),
// enabled by the table's position and state. A refusal of the table's events (EAbort) ends a
// button silently; other failures go to onError.
#include "shell/dataext/DataSource.h"

#include <QPointer>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <functional>



namespace wb::shell {

class TDBNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button { First, PriorPage, Prior, Next, NextPage, Last, Insert, Append, Delete, Edit, Post, Cancel, Refresh, Count };
    explicit TDBNavigator(DataSource* source, QWidget* parent = nullptr);

    DataSource* dataSource() const { return m_source; }
    QToolButton* button(int index) const;
    // Runs a button as a click does (nothing when it is disabled).
    void click(int index);
    void updateButtons();
    // Which buttons a navigator over the source offers now (by Button): moves on rows, delete
    // and edit on a row, post and cancel while editing; none without data. Hand-built navigators
    // of other windows follow the same rule.
    static std::array<bool, Count> enabledButtons(const DataSource* source);
    // Rows moved by the page buttons.
    int pageSize = 10;
    std::function<void(const QString& text)> onError;

signals:
    // After a button's action (also after a failed one, as the click handler sees it).
    void buttonClicked(int index);

private:
    void run(int index);
    QPointer<DataSource> m_source;
    std::array<QToolButton*, Count> m_buttons{};
};

} // namespace wb::shell
