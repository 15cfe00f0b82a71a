#include "shell/dataui/WheelRule.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QWheelEvent>

namespace wb::shell {

namespace {

bool valueControl(QObject* o)
{
    return qobject_cast<QAbstractSpinBox*>(o) || qobject_cast<QComboBox*>(o);
}

// The wheel goes to the widgets that hold the control, the innermost first, until one takes it.
void passOn(QWidget* control, QWheelEvent* e)
{
    QPointF at = e->position();
    for (QWidget* w = control; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        at += w->pos();
        QWheelEvent copy(at, e->globalPosition(), e->pixelDelta(), e->angleDelta(), e->buttons(), e->modifiers(), e->phase(),
                         e->inverted(), e->source(), e->pointingDevice());
        copy.setAccepted(true); // handlers that do not scroll ignore it
        QCoreApplication::sendEvent(w->parentWidget(), &copy);
        if (copy.isAccepted())
            break;
    }
}

class WheelRule : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Polish:
            // a wheel must not give these controls the focus (which would let it change them)
            if (valueControl(o))
                if (auto* w = static_cast<QWidget*>(o); w->focusPolicy() == Qt::WheelFocus)
                    w->setFocusPolicy(Qt::StrongFocus);
            break;
        case QEvent::Wheel:
            if (valueControl(o) && !static_cast<QWidget*>(o)->hasFocus()) {
                passOn(static_cast<QWidget*>(o), static_cast<QWheelEvent*>(e));
                return true;
            }
            break;
        default: break;
        }
        return false;
    }
};

} // namespace

void installWheelRule()
{
    static QPointer<QObject> rule;
    if (rule || !qApp)
        return;
    rule = new WheelRule(qApp);
    qApp->installEventFilter(rule);
}

} // namespace wb::shell
