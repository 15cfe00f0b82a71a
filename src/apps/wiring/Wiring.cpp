#include "apps/wiring/Wiring.h"

#include "apps/wiring/MainProjectHost.h"
#include "shell/catalogioui/CatalogueCommands.h"
#ifdef WB_HAVE_EXCHANGE_FORMS
#include "apps/wiring/ExchangeWiring.h"
#include "apps/wiring/OutputWiring.h"
#endif
#include "apps/wiring/ProgramEditorHost.h"
#ifdef WB_HAVE_COMPONENT_FORMS
#include "components/forms/CatalogueForms.h"
#include "components/forms/Registration.h"
#endif
#ifdef WB_HAVE_CONSTRUCTION_FORMS
#include "components/constructionui/Registration.h"
#endif
#ifdef WB_HAVE_REPORT_CHARTDB
#include "report/chartdb/ChartDatabaseWindow.h"
#endif
#ifdef WB_HAVE_REPORT_ENGINEUI
#include "report/engineui/AusgabeDialog.h"
#endif
#ifdef WB_HAVE_REPORT_DRIVERS
#include "report/drivers/DriverFrame.h"
#endif
#include "cad/forms/Registration.h"
#ifdef WB_HAVE_WINDOW4108
#include "window4108/forms/TfrmProjekt.h"
#endif
#ifdef WB_HAVE_WINDOW18599
#include "window18599/forms/TfrmProjekt18599.h"
#endif
#include "kernel18599/coupling/KernelHooks.h"
#include "project/dialogsui/Registration.h"
#include "project/dialogsui/ThermalBridgeDialogs.h"
#include "project/forms/ProjektClass.h"
#include "project/inputsui/Registration.h"
#include "project/open/ProjectOpener.h"
#include "project/takeoffui/CostForms.h"
#include "shell/app/ShellHooks.h"
#include "shell/app/TfrmMain.h"
#ifdef WB_HAVE_REPORT_TABLES
#include "project/compositionui/LiveChartUi.h"
#include "report/tables/ReportTables.h"
#include "shell/app/TfrmEinstellungen.h"
#include "shell/core/FormRegistry.h"
#endif
#include "shell/base/Exceptions.h"
#include "shell/mainwin/MainCommands.h"
#ifdef WB_HAVE_DATAMODULE
#include "shell/app/DatabaseHooks.h"
#include "shell/datamodule/TData.h"
#endif

#include <QComboBox>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSet>

namespace wb::apps {

using wb::project::TProjektClass;
using wb::shell::TfrmMain;

TMainProjectHost& programProjectHost()
{
    static TMainProjectHost host;
    return host;
}

TProgramEditorHost& programEditorHost()
{
    static TProgramEditorHost host;
    return host;
}

wb::kernel::TKernelObjects& kernelObjects()
{
    static wb::kernel::TKernelObjects objects;
    return objects;
}

void installWiring()
{
    wb::project::setProjectHost(&programProjectHost());
    wb::project::installProjectOpening();
    wb::shell::ShellHooks& h = wb::shell::shellHooks();
    h.wireMainWindow = [](TfrmMain& m) { wireMainWindow(m); };
    h.editorHost = [](TfrmMain&) -> wb::shell::EditorHost* { return &programEditorHost(); };
#ifdef WB_HAVE_REPORT_DRIVERS
    // the report drivers of the three project kinds and their forms
    wb::report::drivers::InstallReportDrivers();
#endif
    // the named windows of the libraries above the project model
#ifdef WB_HAVE_COMPONENT_FORMS
    wb::components::registerForms();
    wb::components::registerCatalogueWindows();
#endif
#ifdef WB_HAVE_CONSTRUCTION_FORMS
    wb::components::registerConstructionForms();
#endif
    // "Kostenkennwerte": the building-cost window for browsing
    wb::project::TProjectOpener::registerCatalogue(12, [](TfrmMain&) { return wb::project::CreateCostBrowser(); });
    // "Wärmebrücken": the thermal-bridge catalogue (one window; the planner's files in the process folder)
    wb::project::registerSharedDialogs();
    // "Baustoff übernehmen oder ersetzen" for the construction conversion
    wb::project::registerInputDialogs();
    // the L/B part-list editor and the zone geometry window
#ifdef WB_HAVE_DATAMODULE
    wb::cad::registerCadForms([]() -> wb::shell::MemTable* {
        wb::shell::TData* d = wb::shell::dataModuleInstance();
        return d ? &d->BauteilTypTabelle() : nullptr;
    });
#else
    wb::cad::registerCadForms();
#endif
#ifdef WB_HAVE_DATAMODULE
    wb::project::TProjectOpener::registerCatalogue(5, [](TfrmMain& m) -> QWidget* {
        if (!m.DatabaseReady())
            m.WaitForDatabase(); // the tables are the database thread's until it is done
        wb::shell::TData* d = wb::shell::dataModuleInstance();
        if (!d)
            return nullptr;
        return wb::project::CreateWBDBBrowser(d->WBTabelle(), &d->WBTypTabelle(), m.TempDir());
    });
#endif
    wb::kernel::installKernelHooks(h, kernelObjects());
#ifdef WB_HAVE_REPORT_ENGINEUI
    wb::report::RegisterAusgabeForm();
#endif
#ifdef WB_HAVE_REPORT_CHARTDB
    wb::report::registerChartWindow(); // database window 8, "Grafiken"
#endif
#ifdef WB_HAVE_WINDOW4108
    wb::window4108::installResidentialKind(); // "Neu" and "Öffnen" of residential projects
#endif
#ifdef WB_HAVE_WINDOW18599
    wb::window18599::installDin18599Kinds([] { return &kernelObjects(); }); // kinds 3 and 2
#endif
#ifdef WB_HAVE_EXCHANGE_FORMS
    installExchangeWiring(); // certificate window, registration, control file, exchange commands
    installOutputWiring(); // outputs, certificate and archive of the project windows
#endif
#if defined(WB_HAVE_REPORT_TABLES) && defined(WB_HAVE_DATAMODULE)
    // the main window's live table: the chosen report table of the active project window
    wb::shell::formRegistry().addHook<wb::project::TLiveTableBuilder>(
        QString::fromLatin1(wb::project::kLiveTableHook), [](const QString& name, int variant, QTextDocument* target) {
            TfrmMain* m = wb::shell::frmMain();
            TProjektClass* p = m ? activeProjectWindow(*m) : nullptr;
            wb::shell::TData* d = wb::shell::dataModuleInstance();
            if (!p || !d)
                return false;
            wb::report::TReportTableEnv env;
            env.Tabellen = &d->TabellenTabelle();
            env.TabellenWerte = &d->TabellenWerteTabelle();
            env.Log = [m](int level, const QString& text) { m->AddMessage(level, text); };
            wb::report::ReportSettings rs;
            if (wb::shell::TfrmEinstellungen* e = wb::shell::frmEinstellungen()) {
                const wb::shell::SettingsModel& sm = e->model();
                rs.FontName = sm.eixFontName();
                rs.UseThousandSeparator = sm.eixUseThousandSeparator();
                for (std::size_t i = 0; i < env.TabFarbe.size(); ++i)
                    env.TabFarbe[i] = sm.Farben[10 + i]; // "TabFarbe0".."TabFarbe4"
                rs.TableColour = env.TabFarbe[3];
            }
            return wb::report::BuildLiveTable(*p, name, variant, target, env, rs);
        });
#endif
}

void uninstallWiring()
{
    wb::project::releasePlanner();
    wb::project::setProjectHost(nullptr);
#ifdef WB_HAVE_WINDOW4108
    wb::project::TProjectOpener::unregisterKind(1);
#endif
#ifdef WB_HAVE_WINDOW18599
    wb::project::TProjectOpener::unregisterKind(3);
    wb::project::TProjectOpener::unregisterKind(2);
#endif
#ifdef WB_HAVE_EXCHANGE_FORMS
    uninstallOutputWiring();
    uninstallExchangeWiring();
#endif
    wb::shell::ShellHooks& h = wb::shell::shellHooks();
#ifdef WB_HAVE_REPORT_DRIVERS
    for (int kind : {1, 2, 3})
        wb::report::OutputRegistry::SetDriver(kind, {});
#endif
#ifdef WB_HAVE_REPORT_TABLES
    wb::shell::formRegistry().removeHook(QString::fromLatin1(wb::project::kLiveTableHook));
#endif
    h.wireMainWindow = nullptr;
    h.editorHost = nullptr;
    h.startKernel = nullptr;
    h.connectKernelEvents = nullptr;
    h.shutdownKernel = nullptr;
    h.kernelVersion = nullptr;
}

TProjektClass* activeProjectWindow(TfrmMain& main)
{
    auto* p = qobject_cast<TProjektClass*>(main.mdiArea()->activeSubWindow());
    return p && !p->isClosed() ? p : nullptr;
}

namespace {

// A project window that has closed is freed, as its destruction handler expects: it leaves the
// window list and the MDI area and lets go of its project.
class ClosedProjectReaper : public QObject {
public:
    using QObject::QObject;
    void watch(TProjektClass* p)
    {
        if (!m_watched.contains(p)) {
            m_watched.insert(p);
            p->installEventFilter(this);
            connect(p, &QObject::destroyed, this, [this, p] { m_watched.remove(p); });
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Hide)
            if (auto* p = qobject_cast<TProjektClass*>(watched); p && p->isClosed())
                p->deleteLater();
        return false;
    }

private:
    QSet<QObject*> m_watched;
};

void followActiveChild(TfrmMain& main, ClosedProjectReaper& reaper)
{
    TMainProjectHost& host = programProjectHost();
    if (auto* any = qobject_cast<TProjektClass*>(main.mdiArea()->activeSubWindow()))
        reaper.watch(any);
    TProjektClass* p = activeProjectWindow(main);
    if (!p) {
        host.ResetVariantCombo();
        host.SetStatusModified(QString());
        return;
    }
    try {
        p->UpdateVariantCombo();
    } catch (const wb::EWarmbauException& e) {
        main.AddMessage(wb::shell::mkHint, e.message()); // a broken variant list leaves the combo empty
    }
    host.SetStatusModified(p->model().Modified() ? QStringLiteral("M") : QString());
}

} // namespace

void wireMainWindow(TfrmMain& main)
{
    wb::shell::MainCommands* cmds = main.commands();
    if (!cmds)
        return;
    TfrmMain* m = &main;
    wb::project::bindProjectCommands(main); // new, open, recent, editor, catalogues
    // "Wohngebäude" and "Validierung..." are the opener's (bindProjectCommands).
    wb::shell::bindCatalogueCommands(main); // catalogue export and import, earlier version
    if (QComboBox* combo = cmds->variantList())
        QObject::connect(combo, &QComboBox::textActivated, m, [m](const QString& name) {
            if (TProjektClass* p = activeProjectWindow(*m))
                p->cbVarNameChange(name);
        });
    auto* reaper = new ClosedProjectReaper(m);
    QObject::connect(main.mdiArea(), &QMdiArea::subWindowActivated, m, [m, reaper] { followActiveChild(*m, *reaper); });
    // after the command table filled the list (its connection came first)
    if (QMenu* list = cmds->menu(QStringLiteral("dxBarListWindows")))
        QObject::connect(list, &QMenu::aboutToShow, m, [m, list] {
            programProjectHost().windowList().relabel(*m->mdiArea(), *list);
            programEditorHost().windowList().relabel(*m->mdiArea(), *list);
        });
}

} // namespace wb::apps
