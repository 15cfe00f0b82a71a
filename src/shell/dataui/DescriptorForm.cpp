#include "shell/dataui/DescriptorForm.h"

#include "shell/dataui/NumberBoxes.h"
#include "shell/util/Helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QSpinBox>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <QTimeEdit>

namespace wb::shell {

namespace {

// A combo box as wide as a field, not as its longest item (the list shows the items whole), so
// that a form's fields stand beside their labels.
QComboBox* comboBox(QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(16);
    return c;
}

bool numericField(DataSource* source, const QString& field)
{
    MemTable* t = source ? source->dataSet() : nullptr;
    const int i = t ? t->fieldIndex(field) : -1;
    if (i < 0)
        return false;
    switch (t->fieldDef(i).type) {
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Blob:
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
    case FieldType::Bool:
        return false;
    default:
        return true;
    }
}

QString captionNameOf(const FieldDescriptor& row)
{
    return row.captionName.isEmpty() ? row.name + QStringLiteral("Caption") : row.captionName;
}

} // namespace

FieldDescriptor fieldRow(DescriptorKind kind, const char* name, const char* field, const char* caption,
                         double minimum, double maximum, int decimals, int tag)
{
    FieldDescriptor d;
    d.kind = kind;
    d.name = QString::fromLatin1(name);
    d.field = QString::fromUtf8(field);
    d.caption = QString::fromUtf8(caption);
    d.minimum = minimum;
    d.maximum = maximum;
    d.decimals = decimals;
    d.tag = tag;
    return d;
}

FieldDescriptor keyRow(const char* name, int tag, const char* field)
{
    FieldDescriptor d = fieldRow(DescriptorKind::Text, name, field, field);
    d.readOnly = true;
    d.tag = tag;
    return d;
}

FieldDescriptor withCaptionName(FieldDescriptor row, const char* captionName)
{
    row.captionName = QString::fromLatin1(captionName);
    return row;
}

DescriptorForm::DescriptorForm(FieldBinder& binder, QWidget* container, FormContext context)
    : m_binder(binder), m_container(container), m_context(std::move(context))
{
    if (m_context.changed)
        QObject::connect(&m_binder, &FieldBinder::fieldChanged, m_container,
                         [hook = m_context.changed](const QString& f) { hook(f); });
}

QString DescriptorForm::symbolHtml(const QString& text, const QColor& colour)
{
    QTextDocument doc;
    util::WriteSymbolText(text, doc, colour);
    return doc.toHtml();
}

QWidget* DescriptorForm::create(const FieldDescriptor& row)
{
    const double lo = row.minimum, hi = (row.minimum == 0 && row.maximum == 0) ? 999999 : row.maximum;
    switch (row.kind) {
    case DescriptorKind::Label: {
        auto* l = new QLabel(row.caption, m_container);
        l->setAttribute(Qt::WA_TranslucentBackground);
        return l;
    }
    case DescriptorKind::Text: {
        auto* e = new QLineEdit(m_container);
        e->setReadOnly(row.readOnly);
        if (row.maxLength > 0)
            e->setMaxLength(row.maxLength);
        return e;
    }
    case DescriptorKind::Choice: {
        auto* c = comboBox(m_container);
        const bool numeric = numericField(m_binder.source(), row.field);
        for (const ChoiceItem& item : row.items) {
            QVariant v = item.value;
            if (numeric && v.typeId() == QMetaType::QString) {
                bool ok = false;
                const double d = v.toString().trimmed().toDouble(&ok);
                v = ok ? QVariant(d) : QVariant();
                if (ok && d == double(qint64(d)))
                    v = QVariant(qint64(d));
            }
            c->addItem(item.text, v);
        }
        return c;
    }
    case DescriptorKind::Lookup:
        return comboBox(m_container);
    case DescriptorKind::Check: {
        auto* c = new QCheckBox(row.caption, m_container);
        return c;
    }
    case DescriptorKind::Spin: {
        auto* s = new IntBox(m_container);
        s->setRange(int(lo), int(hi));
        s->setSingleStep(int(row.step) > 0 ? int(row.step) : 1);
        return s;
    }
    case DescriptorKind::DoubleSpin: {
        auto* s = new NumberBox(m_container);
        s->setDecimals(row.decimals);
        s->setRange(lo, hi);
        s->setSingleStep(row.step);
        return s;
    }
    case DescriptorKind::Memo: {
        auto* m = new QPlainTextEdit(m_container);
        m->setReadOnly(row.readOnly);
        if (row.maxLength > 0) {
            const int limit = row.maxLength;
            QObject::connect(m, &QPlainTextEdit::textChanged, m, [m, limit] {
                const QString t = m->toPlainText();
                if (t.size() <= limit)
                    return;
                QTextCursor c = m->textCursor();
                const int pos = std::min(c.position(), limit);
                m->setPlainText(t.left(limit));
                c = m->textCursor();
                c.setPosition(pos);
                m->setTextCursor(c);
            });
        }
        return m;
    }
    case DescriptorKind::Date:
        return new DateBox(m_container);
    case DescriptorKind::Time: {
        auto* t = new QTimeEdit(m_container);
        t->setDisplayFormat(QStringLiteral("HH:mm"));
        return t;
    }
    }
    return nullptr;
}

void DescriptorForm::placeCaption(const FieldDescriptor& row, QWidget* control)
{
    if (row.captionAt != CaptionPlacement::Above || row.kind == DescriptorKind::Label
        || row.kind == DescriptorKind::Check)
        return;
    auto* cap = new QLabel(m_container);
    cap->setObjectName(captionNameOf(row));
    cap->setTextFormat(Qt::RichText);
    cap->setText(symbolHtml(row.caption, row.captionColour));
    cap->setAttribute(Qt::WA_TranslucentBackground);
    const QRect g = control->geometry();
    cap->setGeometry(g.left() - 4, g.top() - 16, g.width(), 16);
}

QWidget* DescriptorForm::add(const FieldDescriptor& row)
{
    DataSource* lookup = nullptr;
    if (row.kind == DescriptorKind::Lookup) {
        lookup = m_context.lookupSource ? m_context.lookupSource(row.listSource) : nullptr;
        if (!lookup)
            return nullptr;
    }
    QWidget* w = create(row);
    w->setObjectName(row.name);
    w->setProperty("tag", row.tag);
    w->setProperty("wbCaption", row.caption);
    if (!row.hint.trimmed().isEmpty())
        w->setToolTip(row.hint.trimmed());
    if (!row.geometry.isNull()) {
        w->setGeometry(row.geometry);
        placeCaption(row, w);
    } else {
        auto* form = qobject_cast<QFormLayout*>(m_container->layout());
        if (!form && !m_container->layout())
            form = new QFormLayout(m_container);
        if (form) {
            if (row.captionAt == CaptionPlacement::None || row.kind == DescriptorKind::Label
                || row.kind == DescriptorKind::Check) {
                form->addRow(w);
            } else {
                auto* cap = new QLabel(row.caption, m_container);
                cap->setObjectName(captionNameOf(row));
                cap->setBuddy(w);
                form->addRow(cap, w);
            }
        }
    }
    w->show();
    if (!row.field.isEmpty() && row.kind != DescriptorKind::Label) {
        if (lookup)
            m_binder.bindLookup(row.name, row.field, lookup, row.keyField, row.listField);
        else
            m_binder.bind(row.name, row.field);
    }
    return w;
}

void DescriptorForm::build(const std::vector<FieldDescriptor>& rows)
{
    for (const FieldDescriptor& r : rows)
        add(r);
}

void makeScrollable(QWidget* page)
{
    auto* outer = page ? qobject_cast<QVBoxLayout*>(page->layout()) : nullptr;
    if (!outer || outer->count() == 0)
        return;
    auto* area = new QScrollArea(page);
    area->setObjectName(page->objectName() + QStringLiteral("Scroll"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(area);
    content->setObjectName(page->objectName() + QStringLiteral("Inhalt"));
    auto* inner = new QVBoxLayout(content);
    inner->setContentsMargins(outer->contentsMargins());
    outer->setContentsMargins(0, 0, 0, 0);
    while (outer->count() > 0) {
        const int stretch = outer->stretch(0);
        QLayoutItem* item = outer->takeAt(0);
        if (QWidget* w = item->widget()) {
            const bool hidden = w->isHidden();
            w->setParent(content);
            inner->addWidget(w, stretch);
            w->setHidden(hidden);
            delete item;
        } else {
            inner->addItem(item);
        }
    }
    area->setWidget(content);
    outer->addWidget(area, 1);
}

QWidget* DescriptorForm::control(const QString& name) const
{
    return m_container->findChild<QWidget*>(name);
}

QLabel* DescriptorForm::caption(const QString& name) const
{
    return m_container->findChild<QLabel*>(name + QStringLiteral("Caption"));
}

} // namespace wb::shell
