#pragma once
// Number editors of the bound forms: German numbers ("2,75"; "2.75" is read the same), an empty
// field for a null value, and text that is no number (or out of range) refused when the user
// commits it (Enter, leaving the field): inputRefused names the reason, the editor keeps its
// former value. Keyboard tracking is off, so valueChanged comes with the commit, not per key.
#include <QDate>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

#include <optional>

namespace wb::shell {

// The text handling both number editors share, over QDoubleSpinBox (Value double) or QSpinBox
// (Value int): an empty field stands for "no value", typed text is read the German way and
// refused (through refused()) when it is no number of the range.
template <class Spin, class Value>
class NullableSpin : public Spin {
public:
    explicit NullableSpin(QWidget* parent);

    // Shows v, or an empty field.
    void showValue(std::optional<Value> v);
    // The committed value; nullopt when the field is empty.
    std::optional<Value> current() const;
    QLineEdit* edit() const { return this->lineEdit(); }
    // Takes the typed text as on leaving the field: interpreted, or refused.
    void commitTyped();

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    Value valueFromText(const QString& text) const override;
    QString textFromValue(Value v) const override;
    void stepBy(int steps) override;

protected:
    virtual void refused(const QString& text, const QString& reason) = 0;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString bare(const QString& text) const; // without prefix and suffix
    QString problem(const QString& bareText, double* value = nullptr) const;
    void showCommitted();
    bool refuseTyped();
    mutable bool m_null = false;
    mutable Value m_nullValue = 0; // the value behind an empty field
};

extern template class NullableSpin<QDoubleSpinBox, double>;
extern template class NullableSpin<QSpinBox, int>;

class NumberBox : public NullableSpin<QDoubleSpinBox, double> {
    Q_OBJECT
public:
    explicit NumberBox(QWidget* parent = nullptr) : NullableSpin(parent) {}

signals:
    void inputRefused(const QString& text, const QString& reason);

protected:
    void refused(const QString& text, const QString& reason) override { emit inputRefused(text, reason); }
};

class IntBox : public NullableSpin<QSpinBox, int> {
    Q_OBJECT
public:
    explicit IntBox(QWidget* parent = nullptr) : NullableSpin(parent) {}

signals:
    void inputRefused(const QString& text, const QString& reason);

protected:
    void refused(const QString& text, const QString& reason) override { emit inputRefused(text, reason); }
};

// A date typed as "24.12.2026" (also with a one-digit day or month, or "2026-12-24"), shown as
// "dd.MM.yyyy"; empty for no date. The binder refuses text that is no date.
class DateBox : public QLineEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);
    void showDate(const QDate& d); // an invalid date shows an empty field
};

// Why text is not a date; empty when it is one (or empty). The date goes to *date.
QString dateProblem(const QString& text, QDate* date = nullptr);

// Why text is not a number of [minimum, maximum] (integral: a whole number); empty when it is
// one (or empty). The number itself goes to *value.
QString numberProblem(const QString& text, double minimum, double maximum, bool integral, double* value = nullptr);

} // namespace wb::shell
