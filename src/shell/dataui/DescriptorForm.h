#pragma once
// Forms from descriptor rows: each row makes one control (named by objectName, optionally with a
// caption label) on a container and binds it to a field through a FieldBinder.
//
// Placement: a row with a geometry is placed there (absolute, in the container's coordinates);
// a row without one is appended to the container's QFormLayout (made when the container has no
// layout), its caption in the left column. Captions "Above" sit 16 pixels over the control,
// 4 pixels further left, as wide as the control; their text goes through WriteSymbolText, so the
// "|D", "|S" markup works.
//
// New kinds are added to DescriptorKind and to DescriptorForm::create.
#include "shell/dataui/FieldBinder.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class QLabel;

namespace wb::shell {

enum class DescriptorKind {
    Label,      // QLabel with the caption (no field)
    Text,       // QLineEdit
    Choice,     // QComboBox over items (shown text, stored value)
    Check,      // QCheckBox captioned with the caption (several lines allowed)
    Spin,       // IntBox (a QSpinBox), minimum..maximum
    DoubleSpin, // NumberBox (a QDoubleSpinBox), minimum..maximum, decimals, step
    Lookup,     // QComboBox over the rows of listSource: listField shown, keyField stored
    Memo,       // QPlainTextEdit
    Date,       // DateBox (a line edit for "dd.MM.yyyy")
    Time,       // QTimeEdit ("HH:mm")
};

enum class CaptionPlacement { None, Left, Above };

struct ChoiceItem {
    QString text;
    QVariant value;
};

struct FieldDescriptor {
    DescriptorKind kind = DescriptorKind::Text;
    QString name;        // objectName of the control
    QString field;       // bound field; empty = unbound
    QString caption;     // label text, check box text or the caption's text
    QString captionName; // objectName of the caption label; empty = name + "Caption"
    CaptionPlacement captionAt = CaptionPlacement::Left;
    QColor captionColour = Qt::black;
    QString hint;        // tool tip; empty = none
    QRect geometry;      // null = form layout
    double minimum = 0, maximum = 0; // spinners (both 0: 0..999999)
    double step = 1;
    int decimals = 2;
    QList<ChoiceItem> items;
    QString listSource, keyField, listField; // lookups
    int tag = 0;         // stored as the dynamic property "tag"
    bool readOnly = false;
    int maxLength = 0;   // Text and Memo: at most this many characters (typed or pasted); 0 = the field's
};

// A row from literal texts: the control's name Latin-1, field and caption UTF-8.
FieldDescriptor fieldRow(DescriptorKind kind, const char* name, const char* field, const char* caption,
                         double minimum = 0, double maximum = 0, int decimals = 2, int tag = 0);
// The record's key, read-only, captioned with the field's name; tag tells the window what it is.
FieldDescriptor keyRow(const char* name, int tag, const char* field = "ID");
// row with its caption label named captionName.
FieldDescriptor withCaptionName(FieldDescriptor row, const char* captionName);

struct FormContext {
    // The data source of a lookup's listSource; nullptr when unknown (the row is skipped).
    std::function<DataSource*(const QString& listSource)> lookupSource;
    // After a user change of a bound control (the field already assigned).
    std::function<void(const QString& field)> changed;
};

class DescriptorForm {
public:
    DescriptorForm(FieldBinder& binder, QWidget* container, FormContext context = {});

    // Creates, places and binds the control of one row; nullptr for a lookup without source.
    // A field the binder refuses throws EDatabaseError (naming the control or the field).
    QWidget* add(const FieldDescriptor& row);
    void build(const std::vector<FieldDescriptor>& rows);

    QWidget* control(const QString& name) const;
    QLabel* caption(const QString& name) const;
    QWidget* container() const { return m_container; }

    // Caption text of a rich caption: the "|D"/"|S" markup of WriteSymbolText as HTML.
    static QString symbolHtml(const QString& text, const QColor& colour);

private:
    QWidget* create(const FieldDescriptor& row);
    void placeCaption(const FieldDescriptor& row, QWidget* control);

    FieldBinder& m_binder;
    QWidget* m_container;
    FormContext m_context;
};

// Moves the contents of a page (its vertical layout's items) into a scroll area on the page, so
// that a page too high for its window scrolls instead of squeezing its fields; what is added to
// the page's layout later stays below the scroll area.
void makeScrollable(QWidget* page);

} // namespace wb::shell
