#include "shell/dataext/DataSource.h"

#include <QHash>
#include <QList>

namespace wb::shell {

namespace {

QHash<const MemTable*, int>& levels()
{
    static QHash<const MemTable*, int> l;
    return l;
}

QHash<const MemTable*, QList<DataSource*>>& sources()
{
    static QHash<const MemTable*, QList<DataSource*>> s;
    return s;
}

void notifyResumed(const MemTable& table)
{
    const QList<DataSource*> list = sources().value(&table);
    for (DataSource* s : list)
        s->resumed();
}

} // namespace

void disableControls(MemTable& table)
{
    ++levels()[&table];
}

void enableControls(MemTable& table)
{
    auto it = levels().find(&table);
    if (it == levels().end())
        return;
    if (--it.value() > 0)
        return;
    levels().erase(it);
    notifyResumed(table);
}

void enableAllControls(MemTable& table)
{
    if (levels().remove(&table) > 0)
        notifyResumed(table);
}

bool controlsDisabled(const MemTable& table)
{
    return levels().contains(&table);
}

int controlsDisabledLevel(const MemTable& table)
{
    return levels().value(&table, 0);
}

// ---------------------------------------------------------------- DataSource

DataSource::DataSource(MemTable* dataSet, QObject* parent) : QObject(parent)
{
    setDataSet(dataSet);
}

DataSource::~DataSource()
{
    setDataSet(nullptr);
}

void DataSource::setDataSet(MemTable* dataSet)
{
    if (dataSet == m_dataSet)
        return;
    if (m_dataSet) {
        m_dataSet->removeListener(this);
        m_dataSet->removeUpdater(this);
        m_store->removeObserver(this);
        sources()[m_dataSet].removeAll(this);
        if (sources()[m_dataSet].isEmpty())
            sources().remove(m_dataSet);
    }
    m_dataSet = dataSet;
    m_store = dataSet ? &dataSet->store() : nullptr;
    m_pending = m_heldOther = false;
    if (m_dataSet) {
        m_store->addObserver(this);
        sources()[m_dataSet].append(this);
        m_dataSet->addListener(this);
        m_dataSet->addUpdater(this);
        m_lastState = m_dataSet->state();
    } else {
        m_lastState = DataSetState::Inactive;
    }
    sendState();
    sendData();
}

bool DataSource::showsData() const
{
    return m_dataSet && m_enabled && m_dataSet->active();
}

void DataSource::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    m_pending = m_heldOther = false;
    if (m_dataSet && controlsDisabled(*m_dataSet))
        m_pending = true;
    else {
        emit stateChange();
        emit dataChange();
    }
}

void DataSource::setAutoRefresh(bool on)
{
    m_autoRefresh = on;
    if (on && m_heldOther)
        refresh();
}

void DataSource::changed(const void* source)
{
    if (!m_autoRefresh && source != m_dataSet) {
        m_heldOther = true;
        return;
    }
    sendData();
}

void DataSource::cursorMoved()
{
    if (m_dataSet && m_dataSet->state() != m_lastState)
        sendState();
    sendData();
}

void DataSource::fieldChanged(MemTable&, int field)
{
    if (!m_enabled)
        return;
    if (m_dataSet && controlsDisabled(*m_dataSet)) {
        m_pending = true; // the resume's dataChange shows it
        return;
    }
    emit fieldChange(field);
}

void DataSource::sendData()
{
    if (!m_enabled)
        return;
    if (m_dataSet && controlsDisabled(*m_dataSet)) {
        m_pending = true;
        return;
    }
    m_pending = false;
    emit dataChange();
}

void DataSource::sendState()
{
    m_lastState = state();
    if (!m_enabled)
        return;
    if (m_dataSet && controlsDisabled(*m_dataSet)) {
        m_pending = m_pendingState = true;
        return;
    }
    emit stateChange();
}

void DataSource::refresh()
{
    m_heldOther = false;
    if (m_dataSet && m_dataSet->state() != m_lastState)
        sendState();
    sendData();
}

void DataSource::resumed()
{
    if (!m_pending || !m_enabled)
        return;
    m_pending = false;
    if (m_pendingState || m_lastState != state()) {
        m_pendingState = false;
        m_lastState = state();
        emit stateChange();
    }
    emit dataChange();
}

void DataSource::ensureEditMode()
{
    if (!m_dataSet)
        return;
    if (m_dataSet->state() != DataSetState::Edit && m_dataSet->state() != DataSetState::Insert)
        m_dataSet->edit();
}

} // namespace wb::shell
