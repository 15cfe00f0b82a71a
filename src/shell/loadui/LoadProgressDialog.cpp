#include "shell/loadui/LoadProgressDialog.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressBar>
#include <QProgressDialog>
#include <cmath>

namespace wb::shell {

void LoadEventPump::restart()
{
    m_clock.restart();
    m_last = -1;
}

bool LoadEventPump::due() const
{
    return m_last < 0 || m_clock.elapsed() - m_last >= 50;
}

bool LoadEventPump::pump()
{
    if (!due())
        return false;
    m_last = m_clock.elapsed();
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    return true;
}

LoadProgressDialog::LoadProgressDialog(QWidget* owner, QString text, int showAfterMs)
    : m_owner(owner), m_text(std::move(text)), m_showAfter(showAfterMs)
{
}

LoadProgressDialog::~LoadProgressDialog()
{
    delete m_dialog.data();
}

void LoadProgressDialog::display(double share)
{
    if (!m_pump.due())
        return;
    if (!m_dialog) {
        if (m_pump.elapsed() < m_showAfter)
            return;
        auto* d = new QProgressDialog(m_text, QStringLiteral("Abbrechen"), 0, 1000, m_owner);
        // the bar is set directly: QProgressDialog::setValue would process every kind of event
        m_bar = new QProgressBar(d);
        m_bar->setRange(0, 1000);
        d->setBar(m_bar);
        d->setObjectName(QStringLiteral("frmLoadProgress"));
        d->setWindowTitle(QStringLiteral("Bitte warten"));
        d->setWindowModality(Qt::ApplicationModal); // nothing else is changed while the load runs
        d->setAutoClose(false);
        d->setAutoReset(false);
        d->setMinimumDuration(0);
        QObject::connect(d, &QProgressDialog::canceled, d, [this] { cancel(); });
        m_dialog = d;
        d->show();
    }
    m_bar->setValue(int(std::lround(share * 1000)));
    m_pump.pump();
}

} // namespace wb::shell
