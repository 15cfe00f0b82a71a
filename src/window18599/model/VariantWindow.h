#pragma once
// Showing a variant in a DIN V 18599 window and restoring an undo snapshot there, without widgets:
// the order of unbinding, reading, re-binding, recalculating and refreshing, which also holds
// after an error. What concerns controls goes through IVariantWindow.
#include "window18599/file/ProjectFile18599.h"
#include "window18599/model/TableRules.h"

#include <QString>
#include <functional>

namespace wb::window18599 {

// The controls the two operations touch.
class IVariantWindow {
public:
    virtual ~IVariantWindow() = default;
    // The project name shortened to fit the width in the window's font (a path cut in the middle).
    virtual QString ShortenPath(const QString& path, int pixels) = 0;
    virtual void SetCaption(const QString& caption) = 0;
    virtual void SelectVariantName(const QString& name) = 0; // cbVarName, its change event detached
    virtual void BindDataSources(int variant) = 0;          // the twenty data sources
    virtual void EnableStammdatenControls(bool on) = 0;
    virtual void SetN50Enabled(bool on) = 0;                 // lbln501, lbln502, dbedtN50
    virtual void ApplyProjectLock() = 0;
    virtual void ResetUndo() = 0;                            // empty stack, Undo and Redo disabled
    virtual void ClearGridDataSources() = 0;
    virtual void SetGridDataSources() = 0;
    virtual void FillBerichtBausteine() = 0;
    virtual void ShowConfigItems() = 0;
    virtual void RaumDataSourceDataChange() = 0;
    virtual void ShowPage(const QString& page, const QString& subPage) = 0;
};

// The rules' settings from the settings record (synchronisation, refurbishment, one-zone model of
// the non-residential kind).
TRulesSettings rulesSettingsOf(const TConfig18599& config, int kind);

class TVariantWindow18599 {
public:
    TVariantWindow18599(wb::project::TProjectModel& m, TTableRules18599& rules, IRulesWindow& rw, IVariantWindow& vw,
                        TFileState18599& state);

    // Puts ActivateVariant into the model's hooks (SwitchVariant shows the variant through it).
    void Install();

    bool BulkUpdate = false;
    bool DebugMode = false;

    void ActivateVariant(int n);
    // Restores the snapshot pak of an entry with that description into the window.
    void RestoreUndoState(const QString& description, const wb::shell::TPakStreams& pak);

private:
    void refreshTrees(bool bothServiceTrees);
    void calculate(int n);
    void afterScrollAll();

    wb::project::TProjectModel& m_model;
    TTableRules18599& m_rules;
    IRulesWindow& m_rw;
    IVariantWindow& m_vw;
    TFileState18599& m_state;
};

} // namespace wb::window18599
