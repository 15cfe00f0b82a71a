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

#include "shell/base/GermanLocale.h"
#include "shell/data/ValueCodec.h"
#include "shell/dataui/NumberBoxes.h"

#include <QEvent>
#include <QMetaMethod>
#include <QRegularExpression>

#include <algorithm>

namespace wb::shell {

struct FieldBinder::Binding {
    QPointer<QWidget> widget;
    QString field;
    // lookup combo boxes
    DataSource* lookup = nullptr;
    QString keyField, listField;
    QList<QVariant> keys;
    // typed into and not yet committed, on this row
    bool dirty = false;
    const void* dirtyRow = nullptr;
};

namespace {

// A current row, or the row being inserted (also into an empty table).
bool hasRecord(MemTable& t)
{
    return t.currentRow() != nullptr || t.state() == DataSetState::Insert;
}

std::function<void(QWidget*, const QString&)>& refusalNoticeHook()
{
    static std::function<void(QWidget*, const QString&)> hook;
    return hook;
}

// The caption a form gave the control (its accelerator marks dropped), else the field's name.
QString fieldCaption(const QWidget* w, const QString& field)
{
    QString c = w ? w->property("wbCaption").toString() : QString();
    c.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    c = c.simplified();
    return c.isEmpty() ? field : c;
}

// Commits a memo when it loses the focus.
class FocusOutFilter : public QObject {
public:
    FocusOutFilter(QWidget* w, std::function<void()> f) : QObject(w), m_f(std::move(f)) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut)
            m_f();
        return false;
    }

private:
    std::function<void()> m_f;
};

} // namespace

QString FieldBinder::typedRefusal(const Binding& b, const QString& why) const
{
    return QStringLiteral("Ungültige Eingabe im Feld '%1': %2").arg(fieldCaption(b.widget, b.field), why);
}

void FieldBinder::setRefusalNotice(std::function<void(QWidget*, const QString&)> notice)
{
    refusalNoticeHook() = std::move(notice);
}

FieldBinder::FieldBinder(DataSource* source, QWidget* container, QObject* parent)
    : QObject(parent), m_source(source), m_container(container)
{
    connect(source, &DataSource::dataChange, this, &FieldBinder::refresh);
    connect(source, &DataSource::stateChange, this, &FieldBinder::refresh);
    connect(source, &DataSource::recordUpdating, this, &FieldBinder::commitPending);
    connect(source, &DataSource::fieldChange, this, &FieldBinder::showField);
}

void FieldBinder::showField(int field)
{
    MemTable* t = m_source->dataSet();
    if (!t || field < 0 || field >= t->fieldCount())
        return;
    const FieldDef& def = t->fieldDef(field);
    const void* row = t->currentRow();
    for (auto& b : m_bindings) {
        QWidget* w = b->widget;
        if (!w || b->field.compare(def.name, Qt::CaseInsensitive) != 0 || (b->dirty && b->dirtyRow == row))
            continue;
        // a text its window already wrote for the value ("30,00" for 30) stays
        if (auto* e = qobject_cast<QLineEdit*>(w); e && !qobject_cast<DateBox*>(w)) {
            const Field f = t->field(field);
            if (def.type == FieldType::Float && !f.isNull()) {
                bool ok = false;
                const double shown = germanLocale().toDouble(e->text(), &ok);
                if (ok && shown == f.asFloat())
                    continue;
            } else if (e->text() == f.asString()) {
                continue;
            }
        }
        // the value only: what its window switched on or off and made read-only stays
        const bool enabled = w->isEnabled();
        const QVariant readOnly = w->property("readOnly");
        load(*b);
        w->setEnabled(enabled);
        if (readOnly.isValid())
            w->setProperty("readOnly", readOnly);
    }
}

void FieldBinder::commitPending()
{
    for (auto& b : m_bindings) {
        if (!b->dirty || !b->widget)
            continue;
        if (auto* sb = qobject_cast<QAbstractSpinBox*>(b->widget.data())) {
            // the typed text is interpreted (or refused) as on leaving the field
            if (auto* nb = qobject_cast<NumberBox*>(sb))
                nb->commitTyped();
            else if (auto* ib = qobject_cast<IntBox*>(sb))
                ib->commitTyped();
            else
                sb->interpretText();
        }
        if (b->dirty)
            store(*b);
    }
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
    labelField(ref);

    auto changed = [this, &ref] { store(ref); };
    auto typed = [this, &ref] {
        if (m_loading)
            return;
        MemTable* table = m_source->dataSet();
        ref.dirtyRow = table ? static_cast<const void*>(table->currentRow()) : nullptr;
        if (ref.dirty)
            return;
        ref.dirty = true;
        // the first key puts the record into edit mode, so that posting it takes what is typed
        if (table && table->active() && !table->readOnly() && m_source->showsData() && hasRecord(*table)) {
            try {
                m_source->ensureEditMode();
            } catch (const EDatabaseError&) {
            }
            ref.dirtyRow = static_cast<const void*>(table->currentRow());
        }
    };
    auto committed = [this, &ref] {
        if (ref.dirty)
            store(ref);
    };
    // a memo the user types in is stored when it is left; text put in by the program at once
    auto memoChanged = [this, &ref, typed] {
        if (m_loading)
            return;
        if (ref.widget && ref.widget->hasFocus())
            typed();
        else
            store(ref);
    };
    // Spin boxes, dates and times: German, stored when the user leaves the field, presses Enter
    // or steps, not per key.
    if (auto* sb = qobject_cast<QAbstractSpinBox*>(w)) {
        sb->setKeyboardTracking(false);
        if (!qobject_cast<NumberBox*>(w) && !qobject_cast<IntBox*>(w)) {
            QLocale l = germanLocale();
            l.setNumberOptions(QLocale::OmitGroupSeparator);
            sb->setLocale(l);
        }
        if (auto* inner = sb->findChild<QLineEdit*>())
            connect(inner, &QLineEdit::textEdited, this, typed);
        connect(sb, &QAbstractSpinBox::editingFinished, this, committed);
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        connect(e, &QLineEdit::textEdited, this, typed);
        connect(e, &QLineEdit::editingFinished, this, changed);
    } else if (auto* c = qobject_cast<QCheckBox*>(w))
        connect(c, &QCheckBox::toggled, this, changed);
    else if (auto* s = qobject_cast<QSpinBox*>(w)) {
        connect(s, &QSpinBox::valueChanged, this, changed);
        if (auto* ib = qobject_cast<IntBox*>(w))
            connect(ib, &IntBox::inputRefused, this, [this, &ref](const QString&, const QString& why) { refuse(ref, typedRefusal(ref, why)); });
    } else if (auto* d = qobject_cast<QDoubleSpinBox*>(w)) {
        connect(d, &QDoubleSpinBox::valueChanged, this, changed);
        if (auto* nb = qobject_cast<NumberBox*>(w))
            connect(nb, &NumberBox::inputRefused, this, [this, &ref](const QString&, const QString& why) { refuse(ref, typedRefusal(ref, why)); });
    } else if (auto* de = qobject_cast<QDateEdit*>(w)) {
        de->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        if (de->specialValueText().isEmpty())
            de->setSpecialValueText(QStringLiteral(" ")); // an empty date shows nothing
        connect(de, &QDateEdit::dateChanged, this, changed);
    } else if (auto* ti = qobject_cast<QTimeEdit*>(w))
        connect(ti, &QTimeEdit::timeChanged, this, changed);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        connect(p, &QPlainTextEdit::textChanged, this, memoChanged);
        new FocusOutFilter(p, committed);
    } else if (auto* te = qobject_cast<QTextEdit*>(w)) {
        connect(te, &QTextEdit::textChanged, this, memoChanged);
        new FocusOutFilter(te, committed);
    } else if (auto* cb = qobject_cast<QComboBox*>(w))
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


void FieldBinder::labelField(const Binding& b)
{
    // the table's messages name the field as the form captions it (the first form that does),
    // also on the table a source is given later (another variant's)
    MemTable* t = m_source->dataSet();
    const int f = t && b.widget ? t->fieldIndex(b.field) : -1;
    if (f < 0 || !t->fieldDef(f).label.isEmpty())
        return;
    if (const QString caption = fieldCaption(b.widget, QString()); !caption.isEmpty())
        t->fieldDef(f).label = caption;
}

void FieldBinder::refresh()
{
    for (const auto& b : m_bindings)
        labelField(*b);
    MemTable* t = m_source->dataSet();
    const void* row = t ? static_cast<const void*>(t->currentRow()) : nullptr;
    for (auto& b : m_bindings) {
        // the editor the user is typing in keeps the text until it is committed
        if (b->dirty && b->dirtyRow == row && b->widget)
            continue;
        load(*b);
    }
}

void FieldBinder::refuse(Binding& b, const QString& message)
{
    b.dirty = false;
    if (isSignalConnected(QMetaMethod::fromSignal(&FieldBinder::valueRefused)))
        emit valueRefused(b.field, message);
    else if (refusalNoticeHook())
        refusalNoticeHook()(b.widget, message);
    else
        qWarning("%s", qPrintable(message));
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
    b.dirty = false;
    m_loading = true;
    const QSignalBlocker block(w);
    // a control its window switched off (dynamic property "wbOff") stays off
    w->setEnabled(m_source->showsData() && !w->property("wbOff").toBool());
    if (auto* db = qobject_cast<DateBox*>(w)) {
        db->showDate(shows ? f.asDate() : QDate());
        db->setReadOnly(readOnly);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(shows ? f.asString() : QString());
        e->setReadOnly(readOnly);
        if (shows && t->fieldDef(f.index()).type == FieldType::String && t->fieldDef(f.index()).size > 0)
            e->setMaxLength(std::min(e->maxLength(), t->fieldDef(f.index()).size)); // a smaller limit of the control stays
    } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
        c->setChecked(shows && f.asBoolean());
    } else if (auto* ib = qobject_cast<IntBox*>(w)) {
        ib->showValue(shows && !f.isNull() ? std::optional<int>(f.asInteger()) : std::nullopt);
        if (ib->isReadOnly() != readOnly) // a box whose text its window made read-only keeps it
            ib->setReadOnly(readOnly);
    } else if (auto* nb = qobject_cast<NumberBox*>(w)) {
        nb->showValue(shows && !f.isNull() ? std::optional<double>(f.asFloat()) : std::nullopt);
        if (nb->isReadOnly() != readOnly) // a box whose text its window made read-only keeps it
            nb->setReadOnly(readOnly);
    } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
        s->setValue(shows ? f.asInteger() : s->minimum());
        if (s->isReadOnly() != readOnly)
            s->setReadOnly(readOnly);
    } else if (auto* d = qobject_cast<QDoubleSpinBox*>(w)) {
        d->setValue(shows ? f.asFloat() : d->minimum());
        if (d->isReadOnly() != readOnly)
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
    if (auto* db = qobject_cast<DateBox*>(w)) {
        QDate d;
        const QString why = dateProblem(db->text(), &d);
        if (!why.isEmpty()) {
            load(b);
            refuse(b, typedRefusal(b, why));
            return;
        }
        v = d.isValid() ? QVariant(d) : QVariant();
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->text() == t->fieldByName(b.field).asString())
            return; // nothing typed
        v = e->text();
    } else if (auto* c = qobject_cast<QCheckBox*>(w))
        v = c->isChecked();
    else if (auto* ib = qobject_cast<IntBox*>(w)) {
        const auto n = ib->current();
        v = n ? QVariant(*n) : QVariant();
    } else if (auto* nb = qobject_cast<NumberBox*>(w)) {
        const auto n = nb->current();
        v = n ? QVariant(*n) : QVariant();
    } else if (auto* s = qobject_cast<QSpinBox*>(w))
        v = s->value();
    else if (auto* d = qobject_cast<QDoubleSpinBox*>(w))
        v = d->value();
    else if (auto* de = qobject_cast<QDateEdit*>(w)) {
        const bool empty = !de->specialValueText().isEmpty() && de->date() == de->minimumDate();
        v = empty ? QVariant() : QVariant(de->date());
    }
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
    const QVariant before = t->fieldByName(b.field).value();
    if ((before.isNull() && v.isNull()) || (!before.isNull() && !v.isNull() && before == v)) {
        b.dirty = false;
        return; // nothing new (a commit after a step, or left unchanged)
    }
    try {
        if (t->fieldDef(t->fieldIndex(b.field)).readOnly || t->readOnly())
            throw EDatabaseError(QStringLiteral("Feld '%1' kann nicht geändert werden.").arg(fieldCaption(b.widget, b.field)));
        m_source->ensureEditMode();
        t->fieldByName(b.field).setValue(v);
        load(b); // the field's form of the value (cut, rounded)
        emit fieldChanged(b.field);
    } catch (const EDatabaseError& e) {
        load(b);
        refuse(b, e.message());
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
