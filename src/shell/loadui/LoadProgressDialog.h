#pragma once
// The window side of a long load: a German progress dialog with "Abbrechen" that appears once the
// load has taken a moment, and the event pump it shares with the project-open window.
#include "shell/base/LoadProgress.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

class QProgressBar;
class QWidget;

namespace wb::shell {

// Lets the windows repaint and take the user's click while a load runs: events are processed at
// most every 50 ms, socket notifiers excluded (no second file is handed over mid-load).
class LoadEventPump {
public:
    LoadEventPump() { m_clock.start(); }
    void restart();
    qint64 elapsed() const { return m_clock.elapsed(); }
    bool due() const;
    // True when events were processed.
    bool pump();

private:
    QElapsedTimer m_clock;
    qint64 m_last = -1;
};

class LoadProgressDialog : public wb::LoadProgress {
public:
    static constexpr int kShowAfterMs = 400;
    // owner: the window the dialog is modal to (may be null); text: what is loaded.
    LoadProgressDialog(QWidget* owner, QString text, int showAfterMs = kShowAfterMs);
    ~LoadProgressDialog() override;
    LoadProgressDialog(const LoadProgressDialog&) = delete;
    LoadProgressDialog& operator=(const LoadProgressDialog&) = delete;
    QProgressDialog* dialog() const { return m_dialog; } // null until shown

protected:
    void display(double share) override;

private:
    QPointer<QWidget> m_owner;
    QString m_text;
    int m_showAfter;
    LoadEventPump m_pump;
    QPointer<QProgressDialog> m_dialog;
    QProgressBar* m_bar = nullptr;
};

} // namespace wb::shell
