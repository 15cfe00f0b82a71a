#pragma once
// Long loads report how far they got and stop when the user cancels. A loader steps a LoadTicker
// while it reads into its own copy; a cancel throws LoadCancelled before the loader replaces what
// it was to replace, so the previous state stays as it was.
#include "shell/base/Exceptions.h"

#include <QtGlobal>
#include <atomic>

namespace wb {

class LoadProgress {
public:
    virtual ~LoadProgress() = default;
    void cancel() { m_cancelled.store(true, std::memory_order_relaxed); }
    bool isCancelled() const { return m_cancelled.load(std::memory_order_relaxed); }
    // share: 0..1 of the whole load. Shows it, lets the user cancel and throws LoadCancelled
    // once cancelled.
    void step(double share);

protected:
    // The window repaints its bar and takes the user's click here.
    virtual void display(double share) { Q_UNUSED(share); }

private:
    std::atomic_bool m_cancelled{false};
};

// "Das Laden wurde abgebrochen." with what stays as it was.
class LoadCancelled : public EGUIException {
public:
    LoadCancelled();
};

// Maps steps 0..total of one phase onto the shares from..to of the whole load and steps the
// progress every `every` calls (null progress: no cost beyond a counter).
class LoadTicker {
public:
    LoadTicker(LoadProgress* progress, qint64 total, double from = 0, double to = 1, int every = 512)
        : m_progress(progress), m_total(total > 0 ? total : 1), m_from(from), m_to(to), m_every(every > 0 ? every : 1)
    {
    }
    void at(qint64 done)
    {
        if (m_progress && ++m_count >= m_every) {
            m_count = 0;
            now(done);
        }
    }
    void now(qint64 done);

private:
    LoadProgress* m_progress;
    qint64 m_total;
    double m_from, m_to;
    int m_every;
    int m_count = 0;
};

} // namespace wb
