#include "apps/wiring/ExchangeWiring.h"

#ifdef WB_HAVE_EXCHANGE_FORMS

#include "apps/wiring/Wiring.h"
#include "exchange/dibt/ControlSource.h"
#include "exchange/forms/ExchangeForms.h"
#include "kernel18599/coupling/KernelVariants.h"
#include "project/forms/ProjektClass.h"
#include "shell/base/Exceptions.h"
#include "shell/app/TfrmEinstellungen.h"
#include "shell/app/TfrmMain.h"
#ifdef WB_HAVE_WINDOW4108
#include "window4108/forms/TfrmProjekt.h"
#endif

namespace wb::apps {

using wb::project::TProjektClass;
using wb::shell::TfrmMain;

namespace {

// The zones of the variant's zone table without the four boundary zones (IDs 0..3).
std::vector<std::pair<int, QString>> realZones(wb::project::TPrjTables2* set)
{
    std::vector<std::pair<int, QString>> out;
    wb::shell::MemTable* z = set ? set->ZonenTabelle : nullptr;
    if (!z || !z->active())
        return out;
    const quint64 bm = z->bookmark();
    for (z->first(); !z->eof(); z->next()) {
        const int id = z->fieldByName(QStringLiteral("ID")).asInteger();
        if (id > 3)
            out.emplace_back(id, z->fieldByName(QStringLiteral("Bezeichnung")).asString());
    }
    if (bm)
        z->gotoBookmark(bm);
    return out;
}

bool activeProjectData(wb::exchange::TDibtControlData& d, QString* error)
{
    TfrmMain* m = wb::shell::frmMain();
    TProjektClass* p = m ? activeProjectWindow(*m) : nullptr;
    if (!p) {
        *error = QStringLiteral("Für die Kontrolldatei ist kein Projekt geöffnet.");
        return false;
    }
    const int v = p->CurrentVariant();
    wb::exchange::FillDibtProject(d, *p->Tables().ProjektTabelle, p->CommonResults(v));
    d.Nichtwohngebaeude = p->ProjectKind() == 2;
    if (wb::shell::TfrmEinstellungen* e = wb::shell::frmEinstellungen()) {
        const wb::shell::SettingsModel& s = e->model();
        d.Aussteller = {s.eixAusstellerVorname(), s.eixAusstellerName(), s.eixAusstellerFirma(),
                        s.eixAusstellerStrasse(), s.eixAusstellerPLZ(),  s.eixAusstellerOrt()};
    }
    const wb::project::IReportPart18599* k = p->ProjectKind() == 2 ? p->PartNWG() : p->PartWG();
    if (k) {
        const auto& kv = k->KernelVariants()[v];
        wb::exchange::FillDibtKernelPlant(d, kv.Certificate, p->model().PlantLists[std::size_t(v)]);
        if (d.Nichtwohngebaeude)
            wb::exchange::FillDibtZones(d, kv.ZDaten, realZones(p->VariantTables(v)));
        return true;
    }
#ifdef WB_HAVE_WINDOW4108
    if (auto* w = qobject_cast<wb::window4108::TfrmProjekt*>(p)) {
        wb::exchange::FillDibtResidentialPlant(d, w->Calculation().Chain().Plant(v));
        return true;
    }
#endif
    const auto& l = p->model().PlantLists[std::size_t(v)];
    d.Heizungen = l.EAWHeizungsanlagen;
    d.Trinkwarmwasser = l.EAWTrinkwarmwasseranlagen;
    return true;
}

} // namespace

void installExchangeWiring()
{
    wb::exchange::registerExchangeForms();
    wb::exchange::setDibtSource({[](wb::exchange::TDibtControlData& d, QString* error) {
                                     try {
                                         return activeProjectData(d, error);
                                     } catch (const wb::EWarmbauException& e) {
                                         *error = e.message();
                                         return false;
                                     }
                                 },
                                 [](int level, const QString& text) {
                                     if (TfrmMain* m = wb::shell::frmMain())
                                         m->AddMessage(level, text);
                                 }});
}

void uninstallExchangeWiring()
{
    wb::exchange::setDibtSource({});
    wb::exchange::unregisterExchangeForms();
}

} // namespace wb::apps

#endif
