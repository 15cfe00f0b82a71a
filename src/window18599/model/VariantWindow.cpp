/*
 * Carries out the switch to another variant and the restoring of an undo snapshot, both through
 * the same model, table rules and window interfaces. Each brackets its work in BeginUpdate and
 * EndUpdate, binds the rules to the variant before anything is refreshed, and ends by
 * recalculating it. ActivateVariant is reached through the model's hook once Install has run, and
 * starts a fresh undo stack. RestoreUndoState instead keeps the variant number that was shown and
 * falls back to 0 when the snapshot lacks it.
 */
#include "window18599/model/VariantWindow.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <exception>

namespace wb::window18599 {

using namespace wb::project;

namespace {

} // namespace

TRulesSettings rulesSettingsOf(const TConfig18599& c, int kind)
{
    TRulesSettings s;
    const int sync = c.SyncModus();
    // A value outside 1 to 3 falls back to 3, so a stored 0 or 7 gives 3 while 2 stays 2.
    s.SyncModus = sync >= 1 && sync <= 3 ? sync : 3;
    s.BestandUmbau = c.Sanierung();
    s.OneZoneModel = kind == 2 && c.OneZoneModel();
    return s;
}

TVariantWindow18599::TVariantWindow18599(TProjectModel& m, TTableRules18599& rules, IRulesWindow& rw, IVariantWindow& vw,
                                         TFileState18599& state)
    : m_model(m), m_rules(rules), m_rw(rw), m_vw(vw), m_state(state)
{
}

void TVariantWindow18599::Install()
{
    m_model.hooks.ActivateVariant = [this](int n) { ActivateVariant(n); };
}

void TVariantWindow18599::refreshTrees(bool bothServiceTrees)
{
    // Only the tree on the visible tab is built; on any other tab nothing happens.
    const QString tab = m_rw.VisibleTab();
    if (tab == QLatin1String("Technik"))
        m_rw.BuildETree();
    else if (tab == QLatin1String("Beleuchtung") && m_model.ProjectKind == 2)
        m_rw.BuildETreeB();
    else if (tab == QLatin1String("Zonen"))
        m_rw.BuildZonenTree();
    (void)bothServiceTrees;
}

void TVariantWindow18599::calculate(int n)
{
    if (m_model.hooks.CalcBauteile)
        m_model.hooks.CalcBauteile(n);
    if (m_model.hooks.CalculateVariant)
        m_model.hooks.CalculateVariant(n, 0);
}

void TVariantWindow18599::afterScrollAll()
{
    TPrjTables2* s = m_model.VariantTables(m_model.CurrentVariant());
    if (!s)
        return;
    std::vector<MemTable*> tables = {s->ZonenTabelle,  s->FlaechenTabelle,  s->FensterTabelle, s->AufbauTabelle,
                                     s->FAufbauTabelle, s->WbrueckenTabelle, s->EnergieTabelle, s->RaumTabelle};
    if (m_model.ProjectKind == 2) {
        tables.push_back(s->RoomTabelle);
        tables.push_back(s->BeleuchtungTabelle);
    }
    for (MemTable* t : tables)
        m_rw.TabelleAfterScroll(*t);
}

void TVariantWindow18599::ActivateVariant(int n)
{
    QElapsedTimer timer;
    timer.start();
    m_model.BeginUpdate();
    // Read before anything is bound, because the steps below may set the flag; merely showing a
    // variant must not turn an unmodified project into a modified one.
    const bool wasModified = m_model.Modified();
    const QString name = m_model.VariantNames.value(m_model.VIndexOf(n));
    // Steps 15 and 16 run also after an error.
    const auto last = qScopeGuard([&] {
        m_model.EndUpdate();
        m_vw.ResetUndo();
        m_rw.CreateUndoStream(QStringLiteral("Variante ") + name);
        afterScrollAll();
    });
    m_vw.SetCaption(m_model.ProjectName.isEmpty()
                        ? QStringLiteral("Neues Projekt DIN18599 (") + name + u')'
                        : m_vw.ShortenPath(m_model.ProjectName, 450) + QStringLiteral(" (") + name + u')');
    m_vw.SelectVariantName(name);
    m_rules.BindShownVariant(n);
    m_vw.BindDataSources(n);
    if (TPrjTables2* s = m_model.VariantTables(n)) {
        s->EnergieLookup->setFilter(QString());
        s->EnergieLookup->setFiltered(false);
    }
    m_vw.EnableStammdatenControls(n == 0);
    TPrjTables& t = m_model.Tables();
    MemTable& var = *t.VariantenTabelle;
    if (!var.locate(QStringLiteral("Nr"), n))
        m_rw.AddMessage(QStringLiteral("Schwerer Fehler: Varianten-Tabelle ist fehlerhaft! Bitte die Variante ") + name +
                            QStringLiteral(" löschen und neu anlegen!"),
                        2);
    // For variant 2 the filter reads "VarFilter=2", so the report table shows that variant's rows
    // alone.
    t.BerichtTabelle->setFilter(QStringLiteral("VarFilter=") + QString::number(n));
    t.BerichtTabelle->setFiltered(true);
    if (m_model.ProjectKind == 2 && DebugMode)
        m_rw.AddMessage(QStringLiteral("OpenVariante: %1 ms").arg(timer.elapsed()), 0);
    refreshTrees(true);
    const shell::Field dk = var.findField(QStringLiteral("DKategorie"));
    m_vw.SetN50Enabled(dk.isValid() && !dk.isNull() && dk.asInteger() == 5);
    if (!wasModified)
        m_model.SetModified(false);
    m_vw.ApplyProjectLock();
    // Cleared before the calculation, as rewire in RestoreUndoState does too, so that calculate
    // runs outside the bulk phase.
    BulkUpdate = false;
    calculate(n);
}

void TVariantWindow18599::RestoreUndoState(const QString& description, const wb::shell::TPakStreams& pak)
{
    const int kind = m_model.ProjectKind;
    const int cur = m_model.CurrentVariant();
    BulkUpdate = true;
    m_model.BeginUpdate();
    m_vw.ClearGridDataSources();
    // The handlers come off the main tables first, so reading the snapshot does not fire the rules
    // record by record.
    if (TPrjTables2* s = m_model.VariantTables(cur))
        for (MemTable* t : s->mainTables())
            m_rules.SetTableEvents(*t, false);
    const TUndoTarget target = undoTarget18599(description, kind);
    bool rewired = false;
    const auto rewire = [&] {
        if (rewired)
            return;
        // Set before the work starts: if a step below throws, a second call returns at once
        // instead of running EndUpdate twice.
        rewired = true;
        m_rules.BindShownVariant(m_model.VExists(cur) ? cur : 0);
        m_model.EndUpdate();
        m_vw.SetGridDataSources();
        BulkUpdate = false;
        const QString tab = m_rw.VisibleTab();
        if (tab == QLatin1String("sommerlicher WS"))
            m_vw.RaumDataSourceDataChange();
        else
            refreshTrees(false);
        calculate(m_model.VExists(cur) ? cur : 0);
    };
    try {
        restoreUndoState18599(m_model, pak, m_state, kind);
        // The snapshot may carry another configuration, so the rules take their settings from it
        // before rewire recalculates.
        m_rules.Settings = rulesSettingsOf(m_state.Config, kind);
        m_vw.ShowConfigItems();
        m_vw.FillBerichtBausteine();
    } catch (...) {
        // A second error while re-binding is swallowed here so that the caller receives the first
        // one, which is the cause.
        try {
            rewire();
        } catch (...) {
        }
        throw;
    }
    rewire();
    if (!target.place)
        return;
    // Both numbers must be above 0 for a record to be sought. The result of locate is not needed:
    // the page is shown even if the record is gone.
    if (target.place->tag > 0 && target.recordId > 0)
        if (TPrjTables2* s = m_model.VariantTables(m_model.CurrentVariant()))
            if (MemTable* t = s->mainTable(target.place->tag))
                t->locate(QStringLiteral("ID"), target.recordId);
    m_vw.ShowPage(QString::fromUtf8(target.place->page), QString::fromUtf8(target.place->subPage));
}

} // namespace wb::window18599
