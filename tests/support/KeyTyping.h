#pragma once
// Types text into a widget as key presses, umlauts included (QTest::keyClicks takes ASCII only).
#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

namespace wbtest {

inline void typeText(QWidget* w, const QString& text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80) {
            QTest::keyClick(w, char(ch.unicode()));
            continue;
        }
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// Shows the tab pages (and sub-pages) holding c, as a user's clicks on their tabs do, and focuses c.
inline void revealAndFocus(QWidget* c)
{
    for (QWidget* p = c->parentWidget(); p; p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
            if (tabs->indexOf(p) >= 0)
                tabs->setCurrentWidget(p);
    c->setFocus(Qt::TabFocusReason);
}

// Replaces the text of the field c as a user does: shown, focused, all selected, typed, left by
// commit. A list without an edit is searched by the typed letters (Ctrl+A would be one of them).
inline void typeInto(QWidget* c, const QString& text, Qt::Key commit = Qt::Key_Tab)
{
    revealAndFocus(c);
    auto* list = qobject_cast<QComboBox*>(c);
    if (!list || list->isEditable())
        QTest::keyClick(c, Qt::Key_A, Qt::ControlModifier);
    else if (list->view())
        list->view()->keyboardSearch(QString()); // the user's pause: the letters start a new search
    typeText(c, text);
    QTest::keyClick(c, commit);
}

} // namespace wbtest
