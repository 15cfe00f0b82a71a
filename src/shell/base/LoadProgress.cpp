#include "shell/base/LoadProgress.h"

#include <algorithm>

namespace wb {

void LoadProgress::step(double share)
{
    if (!isCancelled())
        display(std::clamp(share, 0.0, 1.0));
    if (isCancelled())
        throw LoadCancelled();
}

LoadCancelled::LoadCancelled()
    : EGUIException(QStringLiteral("Das Laden wurde abgebrochen. Es bleibt alles, wie es vorher war."))
{
}

void LoadTicker::now(qint64 done)
{
    if (!m_progress)
        return;
    const double part = double(std::clamp<qint64>(done, 0, m_total)) / double(m_total);
    m_progress->step(m_from + (m_to - m_from) * part);
}

} // namespace wb
