#include "shell/dataui/NumberBoxes.h"

#include "shell/base/GermanLocale.h"
#include "shell/data/FieldDef.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <cmath>
#include <type_traits>

namespace wb::shell {

namespace {

QLocale editLocale()
{
    QLocale l = germanLocale();
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

QString shown(double v)
{
    return editLocale().toString(v, 'g', QLocale::FloatingPointShortest);
}

bool isCommitKey(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

} // namespace

QString numberProblem(const QString& text, double minimum, double maximum, bool integral, double* value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    const auto n = normaliseValue(FieldType::Float, t);
    if (!n || !n->isValid() || !std::isfinite(n->toDouble()))
        return QStringLiteral("'%1' ist keine gültige Zahl.").arg(t);
    const double d = n->toDouble();
    if (integral && d != std::floor(d))
        return QStringLiteral("'%1' ist keine ganze Zahl.").arg(t);
    if (d < minimum || d > maximum)
        return QStringLiteral("Der Wert %1 liegt nicht zwischen %2 und %3.").arg(t, shown(minimum), shown(maximum));
    if (value)
        *value = d;
    return {};
}

QString dateProblem(const QString& text, QDate* date)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    const auto d = normaliseValue(FieldType::Date, t);
    if (!d || !d->toDate().isValid())
        return QStringLiteral("'%1' ist kein gültiges Datum (TT.MM.JJJJ).").arg(t);
    if (date)
        *date = d->toDate();
    return {};
}

DateBox::DateBox(QWidget* parent) : QLineEdit(parent)
{
    setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    setMaxLength(10);
}

void DateBox::showDate(const QDate& d)
{
    setText(d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString());
}

// ---------------------------------------------------------------- number editors

template <class Spin, class Value>
NullableSpin<Spin, Value>::NullableSpin(QWidget* parent) : Spin(parent)
{
    this->setLocale(editLocale());
    this->setKeyboardTracking(false);
    this->setGroupSeparatorShown(false);
    this->setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

template <class Spin, class Value>
QString NullableSpin<Spin, Value>::bare(const QString& text) const
{
    QString t = text;
    if (!this->prefix().isEmpty() && t.startsWith(this->prefix()))
        t.remove(0, this->prefix().size());
    if (!this->suffix().isEmpty() && t.endsWith(this->suffix()))
        t.chop(this->suffix().size());
    return t;
}

template <class Spin, class Value>
QString NullableSpin<Spin, Value>::problem(const QString& text, double* value) const
{
    return numberProblem(text, this->minimum(), this->maximum(), std::is_integral_v<Value>, value);
}

template <class Spin, class Value>
void NullableSpin<Spin, Value>::showCommitted()
{
    this->lineEdit()->setText(m_null ? QString() : this->prefix() + textFromValue(this->value()) + this->suffix());
}

template <class Spin, class Value>
void NullableSpin<Spin, Value>::showValue(std::optional<Value> v)
{
    m_null = !v;
    const QSignalBlocker block(this);
    this->setValue(v ? *v : std::clamp(Value(0), this->minimum(), this->maximum()));
    m_nullValue = this->value();
    showCommitted();
}

template <class Spin, class Value>
std::optional<Value> NullableSpin<Spin, Value>::current() const
{
    if (m_null && this->value() == m_nullValue)
        return std::nullopt;
    return this->value();
}

template <class Spin, class Value>
QValidator::State NullableSpin<Spin, Value>::validate(QString& text, int&) const
{
    const QString input = bare(text);
    if (input.trimmed().isEmpty())
        return QValidator::Acceptable;
    return problem(input).isEmpty() ? QValidator::Acceptable : QValidator::Intermediate;
}

template <class Spin, class Value>
void NullableSpin<Spin, Value>::fixup(QString&) const
{
}

template <class Spin, class Value>
Value NullableSpin<Spin, Value>::valueFromText(const QString& typed) const
{
    const QString text = bare(typed);
    double d = 0;
    m_null = text.trimmed().isEmpty();
    if (m_null)
        m_nullValue = this->value();
    if (m_null || !problem(text, &d).isEmpty())
        return this->value();
    return Value(d);
}

template <class Spin, class Value>
QString NullableSpin<Spin, Value>::textFromValue(Value v) const
{
    if (m_null && v == m_nullValue) // a value set by the program shows
        return QString();
    if constexpr (std::is_integral_v<Value>)
        return QString::number(v);
    else
        return editLocale().toString(v, 'f', this->decimals());
}

template <class Spin, class Value>
void NullableSpin<Spin, Value>::stepBy(int steps)
{
    if (m_null) {
        m_null = false;
        showCommitted();
    }
    Spin::stepBy(steps);
}

template <class Spin, class Value>
bool NullableSpin<Spin, Value>::refuseTyped()
{
    const QString text = bare(this->lineEdit()->text());
    if (text.trimmed().isEmpty()) {
        m_null = true; // emptied: no value
        m_nullValue = this->value();
        return false;
    }
    const QString why = problem(text);
    if (why.isEmpty())
        return false;
    showCommitted(); // the former value
    refused(text, why);
    return true;
}

template <class Spin, class Value>
void NullableSpin<Spin, Value>::commitTyped()
{
    if (!refuseTyped())
        this->interpretText();
}

template <class Spin, class Value>
void NullableSpin<Spin, Value>::focusOutEvent(QFocusEvent* e)
{
    refuseTyped();
    Spin::focusOutEvent(e);
}

template <class Spin, class Value>
void NullableSpin<Spin, Value>::keyPressEvent(QKeyEvent* e)
{
    if (isCommitKey(e))
        refuseTyped();
    Spin::keyPressEvent(e);
}

template class NullableSpin<QDoubleSpinBox, double>;
template class NullableSpin<QSpinBox, int>;

} // namespace wb::shell
