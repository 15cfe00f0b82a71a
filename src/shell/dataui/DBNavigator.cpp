#include "shell/dataui/DBNavigator.h"

#include "shell/base/Exceptions.h"
#include "shell/data/DatabaseError.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace wb::shell {

namespace {

struct TButtonRow {
    const char* name;
    const char* text;
    const char* hint;
};

const TButtonRow kButtons[TDBNavigator::Count] = {
    {"First", "|<", "Erster Datensatz"},      {"PriorPage", "<<", "Vorherige Seite"},
    {"Prior", "<", "Vorheriger Datensatz"},   {"Next", ">", "Nächster Datensatz"},
    {"NextPage", ">>", "Nächste Seite"},      {"Last", ">|", "Letzter Datensatz"},
    {"Insert", "+", "Datensatz einfügen"},    {"Append", "+|", "Datensatz anhängen"},
    {"Delete", "-", "Datensatz löschen"},     {"Edit", "^", "Datensatz bearbeiten"},
    {"Post", "\u2713", "Änderungen speichern"}, {"Cancel", "x", "Änderungen verwerfen"},
    {"Refresh", "\u21bb", "Daten aktualisieren"},
};

} // namespace

TDBNavigator::TDBNavigator(DataSource* source, QWidget* parent) : QWidget(parent), m_source(source)
{
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    for (int i = 0; i < Count; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(kButtons[i].name));
        b->setText(QString::fromUtf8(kButtons[i].text));
        b->setToolTip(QString::fromUtf8(kButtons[i].hint));
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, i] { click(i); });
        l->addWidget(b);
        m_buttons[std::size_t(i)] = b;
    }
    l->addStretch(1);
    if (source) {
        connect(source, &DataSource::dataChange, this, &TDBNavigator::updateButtons);
        connect(source, &DataSource::stateChange, this, &TDBNavigator::updateButtons);
    }
    updateButtons();
}

QToolButton* TDBNavigator::button(int index) const
{
    return index >= 0 && index < Count ? m_buttons[std::size_t(index)] : nullptr;
}

void TDBNavigator::updateButtons()
{
    const std::array<bool, Count> on = enabledButtons(m_source);
    for (int i = 0; i < Count; ++i)
        m_buttons[std::size_t(i)]->setEnabled(on[std::size_t(i)]);
}

std::array<bool, TDBNavigator::Count> TDBNavigator::enabledButtons(const DataSource* source)
{
    MemTable* t = source && source->showsData() ? source->dataSet() : nullptr;
    const bool active = t != nullptr;
    const bool edit = active && t->editing();
    const bool empty = !active || t->isEmpty();
    const bool canMove = active && !edit && !empty;
    const bool bof = canMove && t->bof();
    const bool eof = canMove && t->eof();
    const bool writable = active && !t->readOnly();
    const std::array<bool, Count> on = {canMove && !bof, canMove && !bof, canMove && !bof, canMove && !eof, canMove && !eof,
                                        canMove && !eof, writable, writable, writable && !edit && !empty,
                                        writable && !edit && !empty, edit, edit, active && !edit};
    return on;
}

void TDBNavigator::click(int index)
{
    if (!button(index) || !button(index)->isEnabled())
        return;
    try {
        run(index);
    } catch (const EAbort&) {
        // refused by the table's events, which said why
    } catch (const EWarmbauException& e) {
        if (onError)
            onError(e.message());
    } catch (const std::exception& e) {
        if (onError)
            onError(QString::fromUtf8(e.what()));
    }
    updateButtons();
    emit buttonClicked(index);
}

void TDBNavigator::run(int index)
{
    MemTable* t = m_source ? m_source->dataSet() : nullptr;
    if (!t || !t->active())
        return;
    switch (Button(index)) {
    case First: t->first(); break;
    case PriorPage:
        for (int i = 0; i < pageSize && !t->bof(); ++i)
            t->prior();
        break;
    case Prior: t->prior(); break;
    case Next: t->next(); break;
    case NextPage:
        for (int i = 0; i < pageSize && !t->eof(); ++i)
            t->next();
        break;
    case Last: t->last(); break;
    case Insert: t->insert(); break;
    case Append: t->append(); break;
    case Delete: t->deleteRecord(); break;
    case Edit: t->edit(); break;
    case Post: t->post(); break;
    case Cancel: t->cancel(); break;
    case Refresh: m_source->refresh(); break;
    case Count: break;
    }
}

} // namespace wb::shell
