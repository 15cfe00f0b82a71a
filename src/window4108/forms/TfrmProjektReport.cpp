// The "Bericht" tab of the residential window: the shared report tab over the composition grid,
// with the window's catalogues, folders, boxes and dialog answers.
#include "window4108/forms/TfrmProjekt.h"

#include "shell/app/TfrmMain.h"
#include "project/compositionui/TFormatForm.h"
#include "shell/base/ResourcePaths.h"

#include <QTabWidget>
#include <QTableView>

namespace wb::window4108 {

// Returns a reference to one process-wide slot: an assigned function serves every window until an
// empty one is put back, and an empty slot means the window's own way is used.
std::function<wb::project::TBlockCatalogues()>& TfrmProjekt::reportCatalogueSource()
{
    static std::function<wb::project::TBlockCatalogues()> f;
    return f;
}

std::function<TReportFolders()>& TfrmProjekt::reportFolders()
{
    static std::function<TReportFolders()> f;
    return f;
}

std::function<QString(bool save, const QString& title, const QString& folder, const QString& filter)>&
TfrmProjekt::reportFileAnswer()
{
    static std::function<QString(bool, const QString&, const QString&, const QString&)> f;
    return f;
}

std::function<bool(int variant, const QString& block)>& TfrmProjekt::previewAnswer()
{
    static std::function<bool(int, const QString&)> f;
    return f;
}

wb::project::TBlockCatalogues TfrmProjekt::ReportCatalogues() const
{
    // An assigned source replaces the base class's catalogues entirely; the two are not merged.
    return reportCatalogueSource() ? reportCatalogueSource()() : TProjektWindow::ReportCatalogues();
}

// Called through the tab host's Folders callback, so the folders are worked out afresh on each
// call.
TReportFolders TfrmProjekt::reportFolderSet() const
{
    // A folder set from the hook is returned as it is, without the closing slash added below.
    if (reportFolders())
        return reportFolders()();
    TReportFolders f;
    // Without a main window both folders stay empty and the resource folder is still filled in.
    if (wb::shell::TfrmMain* m = wb::shell::frmMain()) {
        f.BerichtDir = m->BerichtDir();
        f.ConfigDir = m->ConfigDir();
    }
    f.ResourceDir = wb::resourceDir();
    // Lets file names be appended directly: "C:/data" becomes "C:/data/". An empty folder stays
    // empty, because a lone "/" would name the root.
    for (QString* d : {&f.BerichtDir, &f.ConfigDir, &f.ResourceDir})
        if (!d->isEmpty() && !d->endsWith(QLatin1Char('/')))
            *d += QLatin1Char('/');
    return f;
}

// Fills a host with callbacks into this window, then hands it to the shared tab; page must already
// hold the grid that is searched for by name.
void TfrmProjekt::makeReportPage(QWidget* page, QVBoxLayout* layout)
{
    wb::project::TReportTabHost h;
    h.Owner = this;
    h.Catalogues = [this] { return ReportCatalogues(); };
    h.Context = [this] { return ReportContext(); };
    h.Folders = [this] { return reportFolderSet(); };
    h.Message = [this](const QString& caption, const QString& text) { box(caption, text); };
    h.Confirm = [this](const QString& text) { return ask(text); };
    // the answers tests give, looked up on each use
    h.ChooseFile = [this](bool save, const QString& t, const QString& d, const QString& f) {
        return reportFileAnswer() ? reportFileAnswer()(save, t, d, f) : wb::project::TReportTab::fileDialog(this, save, t, d, f);
    };
    h.SelectedIds = [this, page] {
        // Without a selection hook the ids come from the grid's selection; ids from a hook are int
        // and are widened to qint64.
        if (!selectionSource())
            return wb::project::TReportTab::gridSelection(page->findChild<QTableView*>(QStringLiteral("cxGridBerichtDBTableView1")));
        std::vector<qint64> ids;
        for (int id : selectionSource()(wb::project::tagBericht))
            ids.push_back(id);
        return ids;
    };
    // A given answer takes the place of exec(), so no modal loop runs.
    h.ExecFormat = [](wb::project::TFormatForm& d) { return modalAnswer() ? modalAnswer()(d) : d.exec(); };
    h.Preview = [this](int variant, const QString& block) {
        return previewAnswer() ? previewAnswer()(variant, block)
                               : wb::project::TReportTab::programPreview(this, variant, block, [this](const QString& c, const QString& t) {
                                     box(c, t);
                                 });
    };
    h.Shown = [this] {
        // Compares the page's object name, not its index; no notebook or an index out of range
        // counts as not shown.
        QWidget* shown = ProjektNotebook ? ProjektNotebook->widget(m_shownTab) : nullptr;
        return shown && shown->objectName() == QLatin1String("TPBericht");
    };
    h.MasterLevel = 1;
    h.VariantLevel = 0;
    ReportTab = new wb::project::TReportTab(model(), page, layout,
                                            page->findChild<QTableView*>(QStringLiteral("cxGridBerichtDBTableView1")),
                                            std::move(h));
    // The window keeps the tab's members under its own names, so this must follow the
    // construction.
    SrcList = ReportTab->SrcList;
    cbBericht = ReportTab->cbBericht;
    cbVorgabe = ReportTab->cbVorgabe;
}

void TfrmProjekt::UpdateReportButtons()
{
    // The tab does not exist before makeReportPage has run; until then this and the three methods
    // below do nothing.
    if (ReportTab)
        ReportTab->UpdateReportButtons();
}

void TfrmProjekt::FillBerichtBausteine()
{
    if (ReportTab)
        ReportTab->FillBerichtBausteine();
}

void TfrmProjekt::SaveBerichtVorgabe()
{
    if (ReportTab)
        ReportTab->SaveBerichtVorgabe();
}

void TfrmProjekt::enterReportTab()
{
    if (ReportTab)
        ReportTab->Enter();
}

} // namespace wb::window4108
