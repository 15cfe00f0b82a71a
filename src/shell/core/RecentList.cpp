#include "shell/core/RecentList.h"

#include "shell/base/Cp1252.h"
#include "shell/base/SafeFile.h"

#include <QFile>
#include <QFileInfo>

namespace wb::shell {

void RecentList::add(const QString& path)
{
    m_items.removeAll(path);
    m_items.prepend(path);
    while (m_items.size() > kMaxEntries)
        m_items.removeLast();
}

void RecentList::append(const QString& path)
{
    if (m_items.size() < kMaxEntries && !m_items.contains(path))
        m_items.append(path);
}

void RecentList::remove(const QString& path) { m_items.removeAll(path); }

void RecentList::removeMissing()
{
    for (int i = m_items.size() - 1; i >= 0; --i)
        if (!QFileInfo::exists(m_items[i]) && !wb::hasRestorableBak(m_items[i]))
            m_items.removeAt(i);
}

bool RecentList::load(const QString& file)
{
    m_items.clear();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.read(1 << 20);
    const QStringList lines = wb::decodeUtf8OrCp1252(bytes).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line.remove(QLatin1Char('\r'));
        if (!line.trimmed().isEmpty())
            append(line);
    }
    return true;
}

bool RecentList::save(const QString& file) const
{
    wb::SafeSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (const QString& p : m_items)
        f.write(p.toUtf8() + '\n');
    return f.commitChecked();
}

} // namespace wb::shell
