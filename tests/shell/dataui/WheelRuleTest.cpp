// The mouse-wheel rule: over a number field or combo box without focus the wheel changes nothing
// and scrolls the page that holds it; a focused control takes the wheel as before.
#include "shell/dataui/NumberBoxes.h"
#include "shell/dataui/WheelRule.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest/qtestspontaneevent.h>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

namespace {

void wheel(QWidget* w, int steps)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120 * steps), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e); // as a mouse sends it: passed on and focusing
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST(WheelRule, UnfocusedValueControlsKeepTheirValueAndThePageScrolls)
{
    wb::shell::installWheelRule();
    wb::shell::installWheelRule(); // once
    struct Case {
        const char* what;
        std::function<QWidget*(QWidget*)> make;
        std::function<QString(QWidget*)> value;
    };
    const std::vector<Case> cases = {
        {"NumberBox",
         [](QWidget* p) {
             auto* b = new wb::shell::NumberBox(p);
             b->setDecimals(1);
             b->setRange(0, 1000);
             b->setValue(400.5);
             return b;
         },
         [](QWidget* w) { return QString::number(static_cast<wb::shell::NumberBox*>(w)->value()); }},
        {"QSpinBox",
         [](QWidget* p) {
             auto* b = new QSpinBox(p);
             b->setRange(0, 100);
             b->setValue(50);
             return b;
         },
         [](QWidget* w) { return QString::number(static_cast<QSpinBox*>(w)->value()); }},
        {"QComboBox",
         [](QWidget* p) {
             auto* c = new QComboBox(p);
             c->addItems({"a", "b", "c", "d"});
             c->setCurrentIndex(1);
             return c;
         },
         [](QWidget* w) { return static_cast<QComboBox*>(w)->currentText(); }},
    };
    for (const Case& c : cases) {
        QScrollArea area;
        area.resize(200, 150);
        auto* page = new QWidget;
        auto* lay = new QVBoxLayout(page);
        lay->addSpacing(40);
        QWidget* control = c.make(page);
        lay->addWidget(control);
        lay->addSpacing(900);
        area.setWidget(page);
        auto* other = new QSpinBox(page); // holds the focus
        lay->addWidget(other);
        area.show();
        ASSERT_EQ(control->focusPolicy(), Qt::StrongFocus) << c.what; // a wheel gives no focus
        other->setFocus();
        const QString before = c.value(control);
        wheel(control, 1);
        EXPECT_EQ(c.value(control), before) << c.what;
        EXPECT_FALSE(control->hasFocus()) << c.what;
        EXPECT_GT(area.verticalScrollBar()->value(), 0) << c.what;
        // focused by the user, it takes the wheel
        control->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(control->hasFocus()) << c.what;
        wheel(control, 1);
        EXPECT_NE(c.value(control), before) << c.what;
    }
}
