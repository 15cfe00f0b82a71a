#pragma once
// Data-aware editors: binds widgets, found by objectName under a container, to fields of a data
// source's table.
//
// Supported: QLineEdit (text), QCheckBox (Boolean), QSpinBox and QDoubleSpinBox (numbers),
// QDateEdit (dates), QTimeEdit (times), QPlainTextEdit and QTextEdit (memos, plain text), QComboBox (the stored value
// is the item's text, or its item data when the items carry data) and lookup combo boxes (the
// items are the rows of a lookup view: the list field is shown, the key field is stored).
//
// The editors show the current row and follow the data source (scrolls, posts, changes by other
// cursors, values the program writes into the edited record; nothing while suspended; empty and disabled while the source shows no data; a widget
// whose dynamic property "wbOff" is true stays disabled). A user
// change puts the table into edit mode and assigns the field; posting is the table's business (a
// navigation posts). A value is committed when the user leaves the editor or presses Enter (spin
// boxes, dates and line edits), when a memo the user types in loses the focus (text the program
// puts into a memo at once), at once for check boxes, steps and combo boxes; the editor being typed in is not reloaded before that. Spin boxes and dates are
// German ("2,75", "dd.MM.yyyy"); a null number or date shows an empty editor (NumberBox, IntBox,
// a date edit's blank special value). A value the field refuses (range, read-only, no number)
// puts the editor back to the field's value and is reported through valueRefused, naming the
// field (the control's "wbCaption" property, else the field's name); the table's own messages
// (a required field left empty) name it by that caption too.
#include "shell/dataext/DataSource.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace wb::shell {

class FieldBinder : public QObject {
    Q_OBJECT
public:
    FieldBinder(DataSource* source, QWidget* container, QObject* parent = nullptr);
    ~FieldBinder() override;

    // Binds the widget named objectName to the field; throws EDatabaseError when either is missing
    // or the widget kind is not supported.
    void bind(const QString& objectName, const QString& fieldName);
    // A combo box listing listField of the lookup source's rows and storing their keyField.
    void bindLookup(const QString& objectName, const QString& fieldName, DataSource* lookup,
                    const QString& keyField, const QString& listField);

    // Shows the current row in every editor.
    void refresh();
    // Assigns what the editors hold but have not committed (done before the table posts).
    void commitPending();

    DataSource* source() const { return m_source; }

    // Shows a refusal when nobody is connected to valueRefused (the program's message box);
    // without one the text goes to the log.
    static void setRefusalNotice(std::function<void(QWidget* editor, const QString& message)> notice);

signals:
    void valueRefused(const QString& fieldName, const QString& message);
    // After a user change was assigned to the field.
    void fieldChanged(const QString& fieldName);

private:
    struct Binding;
    void load(Binding& b);
    void store(Binding& b);
    void fillLookup(Binding& b);
    // Shows a field the program wrote into the edited record.
    void showField(int field);
    // Gives the bound field the control's caption for the table's messages.
    void labelField(const Binding& b);
    void refuse(Binding& b, const QString& message);
    QString typedRefusal(const Binding& b, const QString& why) const;
    Binding& add(const QString& objectName, const QString& fieldName);

    DataSource* m_source;
    QPointer<QWidget> m_container;
    std::vector<std::unique_ptr<Binding>> m_bindings;
    bool m_loading = false;
};

// Switches a control on or off so that the binder keeps it so (off: the property "wbOff"); a null
// widget is passed over.
void setControlOn(QWidget* w, bool on);

} // namespace wb::shell
