#include "shell/dataui/FieldBinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimeEdit>
#include <QWidget>

#include "shell/data/ValueCodec.h"

#include <algorithm>

namespace wb::shell {

struct FieldBinder::Binding {
    QPointer<QWidget> widget;
    QString field;
    // lookup combo boxes
    DataSource* lookup = nullptr;
    QString keyField, listField;
    QList<QVariant> keys;
};

FieldBinder::FieldBinder(DataSource* source, QWidget* container, QObject* parent)
    : QObject(parent), m_source(source), m_container(container)
{
    connect(source, &DataSource::dataChange, this, &FieldBinder::refresh);
    connect(source, &DataSource::stateChange, this, &FieldBinder::refresh);
}

FieldBinder::~FieldBinder() = default;

FieldBinder::Binding& FieldBinder::add(const QString& objectName, const QString& fieldName)
{
    QWidget* w = m_container ? m_container->findChild<QWidget*>(objectName) : nullptr;
    if (!w)
        throw EDatabaseError(QStringLiteral("Steuerelement '%1' nicht gefunden").arg(objectName));
    MemTable* t = m_source->dataSet();
    if (!t || t->fieldIndex(fieldName) < 0)
        throw EDatabaseError(QStringLiteral("Feld '%1' nicht gefunden").arg(fieldName));
    if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QCheckBox*>(w) && !qobject_cast<QSpinBox*>(w)
        && !qobject_cast<QDoubleSpinBox*>(w) && !qobject_cast<QDateEdit*>(w) && !qobject_cast<QTimeEdit*>(w) && !qobject_cast<QPlainTextEdit*>(w)
        && !qobject_cast<QTextEdit*>(w) && !qobject_cast<QComboBox*>(w))
        throw EDatabaseError(QStringLiteral("Steuerelement '%1' kann nicht gebunden werden").arg(objectName));
    auto b = std::make_unique<Binding>();
    b->widget = w;
    b->field = fieldName;
    Binding& ref = *b;
    m_bindings.push_back(std::move(b));

    auto changed = [this, &ref] { store(ref); };
    if (auto* e = qobject_cast<QLineEdit*>(w))
        connect(e, &QLineEdit::editingFinished, this, changed);
    else if (auto* c = qobject_cast<QCheckBox*>(w))
        connect(c, &QCheckBox::toggled, this, changed);
    else if (auto* s = qobject_cast<QSpinBox*>(w))
        connect(s, &QSpinBox::valueChanged, this, changed);
    else if (auto* d = qobject_cast<QDoubleSpinBox*>(w))
        connect(d, &QDoubleSpinBox::valueChanged, this, changed);
    else if (auto* de = qobject_cast<QDateEdit*>(w))
        connect(de, &QDateEdit::dateChanged, this, changed);
    else if (auto* ti = qobject_cast<QTimeEdit*>(w))
        connect(ti, &QTimeEdit::timeChanged, this, changed);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        connect(p, &QPlainTextEdit::textChanged, this, changed);
    else if (auto* te = qobject_cast<QTextEdit*>(w))
        connect(te, &QTextEdit::textChanged, this, changed);
    else if (auto* cb = qobject_cast<QComboBox*>(w))
        connect(cb, &QComboBox::currentIndexChanged, this, changed);
    return ref;
}

void FieldBinder::bind(const QString& objectName, const QString& fieldName)
{
    load(add(objectName, fieldName));
}

void FieldBinder::bindLookup(const QString& objectName, const QString& fieldName, DataSource* lookup,
                             const QString& keyField, const QString& listField)
{
    Binding& b = add(objectName, fieldName);
    if (!qobject_cast<QComboBox*>(b.widget.data()))
        throw EDatabaseError(QStringLiteral("Steuerelement '%1' ist kein Auswahlfeld").arg(objectName));
    MemTable* lt = lookup ? lookup->dataSet() : nullptr;
    if (!lt || lt->fieldIndex(keyField) < 0 || lt->fieldIndex(listField) < 0)
        throw EDatabaseError(QStringLiteral("Nachschlagefelder '%1'/'%2' nicht gefunden").arg(keyField, listField));
    b.lookup = lookup;
    b.keyField = keyField;
    b.listField = listField;
    Binding* ptr = &b;
    connect(lookup, &DataSource::dataChange, this, [this, ptr] {
        fillLookup(*ptr);
        load(*ptr);
    });
    fillLookup(b);
    load(b);
}

void FieldBinder::fillLookup(Binding& b)
{
    auto* cb = qobject_cast<QComboBox*>(b.widget.data());
    if (!cb)
        return;
    const bool was = m_loading;
    m_loading = true;
    cb->clear();
    b.keys.clear();
    MemTable* lt = b.lookup->dataSet();
    if (b.lookup->showsData()) {
        const RowLayout& lay = lt->store().layout();
        const int kc = lt->storeColumn(lt->fieldIndex(b.keyField));
        const int lc = lt->storeColumn(lt->fieldIndex(b.listField));
        Cell cell;
        // read from the rows: the lookup's cursor stays where it is
        for (const Row* r : lt->visibleRows()) {
            lay.readCell(r->data(), kc, cell);
            b.keys << (cell.null ? QVariant() : variantFromCell(lay.type(kc), cell));
            lay.readCell(r->data(), lc, cell);
            cb->addItem(cell.null ? QString() : variantFromCell(lay.type(lc), cell).toString());
        }
    }
    m_loading = was;
}

// A current row, or the row being inserted (also into an empty table).
static bool hasRecord(MemTable& t)
{
    return t.currentRow() != nullptr || t.state() == DataSetState::Insert;
}

void FieldBinder::refresh()
{
    for (auto& b : m_bindings)
        load(*b);
}

void FieldBinder::load(Binding& b)
{
    QWidget* w = b.widget;
    if (!w)
        return;
    const bool shows = m_source->showsData() && hasRecord(*m_source->dataSet());
    MemTable* t = m_source->dataSet();
    Field f = shows ? t->fieldByName(b.field) : Field();
    const bool readOnly = !shows || t->readOnly() || t->fieldDef(f.index()).readOnly;
    m_loading = true;
    const QSignalBlocker block(w);
    // a control its window switched off (dynamic property "wbOff") stays off
    w->setEnabled(m_source->showsData() && !w->property("wbOff").toBool());
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(shows ? f.asString() : QString());
        e->setReadOnly(readOnly);
        if (shows && t->fieldDef(f.index()).type == FieldType::String && t->fieldDef(f.index()).size > 0)
            e->setMaxLength(std::min(e->maxLength(), t->fieldDef(f.index()).size)); // a smaller limit of the control stays
    } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
        c->setChecked(shows && f.asBoolean());
    } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
        s->setValue(shows ? f.asInteger() : s->minimum());
        s->setReadOnly(readOnly);
    } else if (auto* d = qobject_cast<QDoubleSpinBox*>(w)) {
        d->setValue(shows ? f.asFloat() : d->minimum());
        d->setReadOnly(readOnly);
    } else if (auto* de = qobject_cast<QDateEdit*>(w)) {
        de->setDate(shows && f.asDate().isValid() ? f.asDate() : de->minimumDate());
        de->setReadOnly(readOnly);
    } else if (auto* ti = qobject_cast<QTimeEdit*>(w)) {
        ti->setTime(shows && f.asTime().isValid() ? f.asTime() : QTime(0, 0));
        ti->setReadOnly(readOnly);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        p->setPlainText(shows ? f.asString() : QString());
        p->setReadOnly(readOnly);
    } else if (auto* te = qobject_cast<QTextEdit*>(w)) {
        te->setPlainText(shows ? f.asString() : QString());
        te->setReadOnly(readOnly);
    } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        int idx = -1;
        if (shows && !f.isNull()) {
            if (b.lookup) {
                const QVariant v = f.value();
                for (int i = 0; i < b.keys.size(); ++i)
                    if (b.keys[i] == v || b.keys[i].toString() == v.toString()) {
                        idx = i;
                        break;
                    }
            } else {
                idx = cb->findData(f.value());
                if (idx < 0)
                    idx = cb->findText(f.asString());
            }
        }
        cb->setCurrentIndex(idx);
    }
    m_loading = false;
}

void FieldBinder::store(Binding& b)
{
    if (m_loading || !b.widget || !m_source->showsData() || !hasRecord(*m_source->dataSet()))
        return;
    MemTable* t = m_source->dataSet();
    QWidget* w = b.widget;
    QVariant v;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->text() == t->fieldByName(b.field).asString())
            return; // nothing typed
        v = e->text();
    } else if (auto* c = qobject_cast<QCheckBox*>(w))
        v = c->isChecked();
    else if (auto* s = qobject_cast<QSpinBox*>(w))
        v = s->value();
    else if (auto* d = qobject_cast<QDoubleSpinBox*>(w))
        v = d->value();
    else if (auto* de = qobject_cast<QDateEdit*>(w))
        v = de->date();
    else if (auto* ti = qobject_cast<QTimeEdit*>(w))
        v = ti->time();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        v = p->toPlainText();
    else if (auto* te = qobject_cast<QTextEdit*>(w))
        v = te->toPlainText();
    else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        const int i = cb->currentIndex();
        if (b.lookup)
            v = i >= 0 && i < b.keys.size() ? b.keys[i] : QVariant();
        else if (i >= 0)
            v = cb->itemData(i).isValid() ? cb->itemData(i) : QVariant(cb->itemText(i));
    }
    try {
        if (t->fieldDef(t->fieldIndex(b.field)).readOnly || t->readOnly())
            throw EDatabaseError(QStringLiteral("Feld '%1' kann nicht geändert werden.").arg(b.field));
        m_source->ensureEditMode();
        t->fieldByName(b.field).setValue(v);
        load(b); // the field's form of the value (cut, rounded)
        emit fieldChanged(b.field);
    } catch (const EDatabaseError& e) {
        load(b);
        emit valueRefused(b.field, e.message());
    }
}

void setControlOn(QWidget* w, bool on)
{
    if (!w)
        return;
    w->setProperty("wbOff", !on);
    w->setEnabled(on);
}

} // namespace wb::shell
