#include "apps/wiring/MainProjectHost.h"

#include "shell/app/TfrmMain.h"
#include "shell/mainwin/LivePanels.h"
#include "shell/mainwin/MainCommands.h"

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>

namespace wb::apps {

using wb::shell::frmMain;
using wb::shell::TfrmMain;

namespace {

QComboBox* variantCombo()
{
    TfrmMain* m = frmMain();
    return m && m->commands() ? m->commands()->variantList() : nullptr;
}

QIcon variantIcon(int image)
{
    return QApplication::style()->standardIcon(image == 1 ? QStyle::SP_DialogApplyButton : QStyle::SP_DialogCancelButton);
}

} // namespace

void TMainProjectHost::AddWindowListEntry(const QString& text, QWidget* window)
{
    m_windows.add(window, text);
}

void TMainProjectHost::SetWindowListText(QWidget* window, const QString& text)
{
    m_windows.setText(window, text);
}

bool TMainProjectHost::HasWindowListEntry(QWidget* window) const
{
    return m_windows.contains(window);
}

void TMainProjectHost::RemoveWindowListEntry(QWidget* window)
{
    m_windows.remove(window);
}

void TMainProjectHost::SetStatusModified(const QString& text)
{
    TfrmMain* m = frmMain();
    if (m && m->commands())
        m->commands()->setStatusText(1, text);
    else
        m_fallback.SetStatusModified(text);
}

void TMainProjectHost::FillVariantCombo(const QStringList& names, const QList<int>& images, int selected)
{
    QComboBox* c = variantCombo();
    if (!c) {
        m_fallback.FillVariantCombo(names, images, selected);
        return;
    }
    const QSignalBlocker block(c); // the change handler is off while the items change
    c->clear();
    for (qsizetype i = 0; i < names.size(); ++i) {
        const int image = i < images.size() ? images.at(i) : 0;
        c->addItem(variantIcon(image), names.at(i));
        c->setItemData(int(i), image, kVariantImageRole);
    }
    c->setCurrentIndex(selected);
    c->setEnabled(true);
}

void TMainProjectHost::ResetVariantCombo()
{
    QComboBox* c = variantCombo();
    if (!c) {
        m_fallback.ResetVariantCombo();
        return;
    }
    const QSignalBlocker block(c);
    c->setCurrentIndex(-1);
    c->clear();
    c->setEnabled(false);
}

void TMainProjectHost::ClearResultPanels()
{
    TfrmMain* m = frmMain();
    wb::shell::TLivePanels* p = m ? m->livePanels() : nullptr;
    if (!p) {
        m_fallback.ClearResultPanels();
        return;
    }
    p->ClearResults();
    p->SettoolHt(0);
    p->SettoolZulHt(0);
    p->SettoolQp(0);
    p->SettoolZulQp(0);
}

void TMainProjectHost::ClearMessages()
{
    if (TfrmMain* m = frmMain())
        m->messages().clear();
}

QString TMainProjectHost::ProjectDir() const
{
    TfrmMain* m = frmMain();
    return m ? m->ProjektDir() : QString();
}

void TMainProjectHost::SetStatusPanel(int panel, const QString& text)
{
    TfrmMain* m = frmMain();
    if (m && m->commands())
        m->commands()->setStatusText(panel, text);
    else
        m_fallback.SetStatusPanel(panel, text);
}

void TMainProjectHost::SetEnEVDock(const QString& caption, bool visible)
{
    wb::shell::TLivePanels* p = LivePanels();
    QDockWidget* d = p ? p->dock(QStringLiteral("dxDockPanelEnEV")) : nullptr;
    if (!d) {
        m_fallback.SetEnEVDock(caption, visible);
        return;
    }
    d->setWindowTitle(caption);
    d->setVisible(visible);
}

void TMainProjectHost::SetSonderPanels(const QString& first, const QString& second)
{
    wb::shell::TLivePanels* p = LivePanels();
    if (!p || !p->sonder(1) || !p->sonder(2)) {
        m_fallback.SetSonderPanels(first, second);
        return;
    }
    p->sonder(1)->setText(first);
    p->sonder(2)->setText(second);
}

void TMainProjectHost::SetMeanUPanel(int index, const QColor& colour)
{
    wb::shell::TLivePanels* p = LivePanels();
    QLabel* l = p ? p->meanU(index) : nullptr;
    if (!l) {
        m_fallback.SetMeanUPanel(index, colour);
        return;
    }
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, colour);
    l->setPalette(pal);
}

void TMainProjectHost::SetLiveLookups(const QStringList& charts, const QStringList& tables)
{
    wb::shell::TLivePanels* p = LivePanels();
    if (!p) {
        m_fallback.SetLiveLookups(charts, tables);
        return;
    }
    // the user's choice stays when the new list still has it
    const auto refill = [](QComboBox* box, const QStringList& items) {
        if (!box)
            return;
        const QSignalBlocker block(box);
        const QString keep = box->currentText();
        box->clear();
        box->addItems(items);
        box->setCurrentIndex(std::max(0, int(items.indexOf(keep))));
    };
    refill(p->grafikLookup(), charts);
    refill(p->tabelleLookup(), tables);
}

wb::shell::TLivePanels* TMainProjectHost::LivePanels()
{
    TfrmMain* m = frmMain();
    return m ? m->livePanels() : nullptr;
}

void TMainProjectHost::AddMessageLine(int level, const QString& text)
{
    if (TfrmMain* m = frmMain())
        m->AddMessage(level, text);
    else
        m_fallback.AddMessageLine(level, text);
}

void TMainProjectHost::ShowLiveValues(const wb::project::TLiveValues& v)
{
    wb::shell::TLivePanels* p = LivePanels();
    if (!p) {
        m_fallback.ShowLiveValues(v);
        return;
    }
    // the values of one result: nothing of another project or an earlier run stays
    p->ClearResults();
    for (auto it = v.Text.begin(); it != v.Text.end(); ++it)
        if (QLineEdit* f = p->field(it.key()))
            f->setText(it.value());
    for (auto it = v.Hint.begin(); it != v.Hint.end(); ++it)
        if (QLineEdit* f = p->field(it.key()))
            f->setToolTip(it.value());
    p->SettoolHt(v.Ht);
    p->SettoolZulHt(v.ZulHt);
    p->SettoolRefHt(v.RefHt);
    p->SettoolQp(v.Qp);
    p->SettoolZulQp(v.ZulQp);
    p->SettoolEEWG(v.EEWG);
    p->SettoolEnEV(v.EnEV);
    p->SettoolKfW(v.KfW);
    for (int i = 1; i <= 2; ++i)
        if (QLabel* l = p->sonder(i))
            l->setToolTip(i == 1 ? v.Sonder1Hint : v.Sonder2Hint);
}

} // namespace wb::apps
