#pragma once
// The tab pages' handlers of the DIN V 18599 windows that are neither table events nor page
// changes: the construction sub-tabs of "Bauteile" and "Fenster", the detail panels beside the
// grids, the changed-cell marks, list printing, the two building-services trees following each
// other, the zone tree's footer, the enabling of master-data and variant controls, the output
// commands, the dialog launchers and the small field buttons (COP, glazing copy, B').
#include "window18599/model/CellMarks18599.h"
#include "window18599/model/TabRules18599.h"
#include "window18599/model/WindowState.h"

#include <QObject>
#include <QSplitter>

#include <functional>

class QDialog;
class QPrinter;
class QTabWidget;
class QTreeWidget;

namespace wb::window18599 {

class TfrmProjekt18599;

// A splitter between a detail panel on the left and a grid: the panel is open at its width or
// collapsed by the handle's button.
class TDetailSplitter : public QSplitter {
public:
    explicit TDetailSplitter(QWidget* parent = nullptr);
    // A drag of the handle to pos (the panel's new width): refused unless the panel's width.
    bool MoveTo(int pos);
    void Toggle();
    void Open();
    int PanelWidth() const;

protected:
    QSplitterHandle* createHandle() override;
};

class TTabs18599 : public QObject {
public:
    explicit TTabs18599(TfrmProjekt18599& w);
    // After the pages are built: sub-tabs, panels, marks, buttons, tree links.
    void Install();
    // After the bound controls exist: the zone's ventilation boxes.
    void FormsBuilt();

    void EnableStammdatenControls(bool master);
    void EnableOekonomieControls(bool master);

    bool HandlesCommand(const QString& command) const;
    // false when the command is not one of these tabs.
    bool RunCommand(const QString& command);

    // "Liste drucken" of a print button (cxButton11 ...).
    void PrintList(const QString& button);
    // Double-click of a grid's cell (the component, construction and window grids).
    void CellDblClick(const QString& view);
    // A launcher by its control (the launcher table).
    void Launch(const QString& control);
    void cxbtnCOPClick();
    void btnFAufbauAblegenClick();
    // B' of the component (false) or the zone (true).
    void BStrichClick(bool zone);
    // The zone's ventilation boxes changed: the default air change.
    void RVChanged();
    // Focus change in one of the building-services trees.
    void TreeFocusChanged(QTreeWidget* sender);
    // The footer of the zone tree from the nodes just shown.
    void ZoneTreeBuilt(const std::vector<TTreeNode>& nodes);
    void AuswDetailClick();

    TCellMarks18599& Marks() { return m_marks; }
    // Whether the launcher's dialog is there (a missing one leaves its button disabled).
    bool LauncherAvailable(const TLauncher18599& l) const;

    // The print dialog's answer (tests print to a file); unset: the dialog.
    static std::function<bool(QPrinter&)>& printAnswer();

private:
    QWidget* find(const QString& name) const;
    void nestSubPages();
    void buildSplitters();
    void installMarks();
    void buildButtons();
    void linkTrees();
    bool subTabChanging(QTabWidget* tabs, int index);
    QWidget* enableTarget(const QString& name) const;
    void setEnabled(const QString& control, bool on);
    void apply(const std::vector<TControlState18599>& states);
    TEnableFacts18599 facts(bool master) const;
    bool resultsOk();
    bool outputNeedMet(TOutputNeed18599 need);
    int run(QDialog& d);
    void runLauncher(const TLauncher18599& l);
    void recordDialog(const TLauncher18599& l, const std::function<int()>& show);

    TfrmProjekt18599& m_w;
    TCellMarks18599 m_marks;
    bool m_treeBusy = false;
    QHash<QTabWidget*, int> m_lastTab;
    bool m_tabGuard = false;
};

} // namespace wb::window18599
