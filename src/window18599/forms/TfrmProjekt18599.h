#pragma once
// The windows of DIN V 18599 projects: TfrmProjekt3 (residential, kind 3) and TfrmProjekt2
// (non-residential, kind 2) on one base. They derive from the project window frame, build their
// pages from descriptor rows, bind the table rules and the variant display to the shown variant,
// keep the settings tree, read and write the kinds' project file and snapshots, calculate through
// the DIN V 18599 chain and bind the main window's commands while active (a table of rows).
#include "project/forms/WindowHelpers.h"
#include "project/compositionui/ReportTab.h"
#include "project/composition/Certificate.h"
#include "project/forms/CheckTree.h"
#include "project/open/ProjektWindow.h"
#include "window18599/calcwg/Calc18599WG.h"
#include "window18599/forms/Pages18599.h"
#include "window18599/model/Settings18599.h"
#include "project/forms/WindowVariants.h"
#include "project/model/VariantCommands.h"
#include "window18599/model/TableRules.h"
#include "window18599/model/VarSync.h"
#include "window18599/model/VariantWindow.h"
#include "window18599/model/WindowState.h"

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QDialog;
class QDialog;
class QTabWidget;
class QTreeWidget;
class QRadioButton;
class QTimer;
class QUrl;
class QVBoxLayout;

namespace wb::shell {
class FieldBinder;
}
namespace wb::project {
class TfrmModusChange;
}
namespace wb::kernel {
struct TKernelObjects;
}

namespace wb::window18599 {

class TTechnikPage18599;
class TTabs18599;
class TfrmProjekt18599;

// What the reports read of the calculation of a DIN V 18599 window: its kernel variants and the
// certificate settings.
class TReportPart18599 final : public wb::project::IReportPart18599 {
public:
    explicit TReportPart18599(const TfrmProjekt18599& window) : m_window(window) {}
    const wb::kernel::TKernelVariants& KernelVariants() const override;
    bool BedarfsorientierterAusweis() const override;
    bool VerbrauchsorientierterAusweis() const override;
    bool OneZoneModelOption() const override;
    bool BestandUmbau() const override;

private:
    const TfrmProjekt18599& m_window;
};

class TfrmProjekt18599 : public wb::project::TProjektWindow, private IRulesWindow, private IVariantWindow {
    Q_OBJECT
public:
    // kind 3 or 2. A file is read in full; a failure shows its box (unless the reader reported)
    // and throws wb::shell::EAbort.
    TfrmProjekt18599(QWidget* owner, const QString& fileName, const QString& tempDir, bool startCadImport, int kind);
    ~TfrmProjekt18599() override;

    int Kind() const { return m_kind; }

    // ---- window state
    bool OpenFailed = true;
    bool OpenErrorShown = false;
    bool Creating = false;
    bool BulkUpdate = false;
    int CalcModus = 1;
    QString EnEVVersion = QStringLiteral("EnEV 2014");
    QString NormVersion = QStringLiteral("DIN V 18599:2011-12");
    QString PlantFilterPrefix; // "bForWG=1 and " (kind 3), "bForNWG=1 and " (kind 2)
    TFileState18599 FileState;
    TLoadResult18599 LastLoad;
    wb::project::TCheckTreeState ConfigTree;
    TModusEffects LastModusEffects;
    TCalcOutcome LastOutcome;
    int CalculationCount = 0;
    QStringList Messages; // the calculation's lines of this window

    TTableRules18599& Rules() { return *m_rules; }
    TCalc18599WG& Calculation() { return *m_calc; }

    // ---- life cycle and files
    void LoadProjektFile();
    // The column layouts of the grids and the zone tree: into the project's layout streams before
    // a save, out of them after a load (when the settings keep layouts in the project).
    void storeLayouts();
    void restoreLayouts();
    void FormActivate();
    // The shown variant's live results into the main window's panels (while active).
    void showLive();
    void WMMDIActivate(bool active);
    bool Active() const { return m_active; }

    // ---- settings tree
    void ConfigItemChange(int item);
    void ApplyConfigItems();
    void ShowConfigItems() override;
    void UpdateModusControls();
    void rgSyncClick();
    wb::project::TCheckTree* configTree() const { return m_tree; }

    // ---- pages and field hooks
    void PageSelectPMClick(int tag);
    // Leaving a page posts every table; a refused post keeps the page (false).
    bool ProjektNotebookChanging();
    void ProjektNotebookChange();
    // A bound control was changed or left; tag selects the extra action (the tag table).
    void ModifiedEvent(int tag);
    // sender: the control's objectName ("dbedtNG" recalculates L and B from the part list)
    void ModifiedEvent(int tag, const QString& sender);
    void ModifiedTimerTimer();
    // The summer heat-protection result of the current room while "sommerlicher WS" is shown.
    void RaumDataSourceDataChange() override;
    QTimer* ModifiedTimer = nullptr; // 40 ms, one recalculation for any number of field exits
    static std::function<wb::shell::MemTable*()>& plzSource();
    QWidget* control(const QString& name) const;
    QTabWidget* ProjektNotebook = nullptr;
    // The report tab "Bericht" over the composition grid.
    wb::project::TReportTab* ReportTab = nullptr;
    QTreeWidget* Config = nullptr;
    QComboBox* KlimaDBComboBox = nullptr;
    QRadioButton *rbSync1 = nullptr, *rbSync2 = nullptr, *rbSync3 = nullptr;
    // The recommendation choices ("(keine)" and the variant names).
    QStringList TippItems() const;
    // The seven recommendation combos filled with them, each on its stored text.
    void TippDropDown();
    // A recommendation combo (0..6: Tipp1, Tipp2, TippA..TippE) changed by the user.
    void VarTippChange(int sender);

    // ---- the pages' value, ground and help buttons, economy and field handlers
    void CalkOeko();
    void cxDBButtonEditgtotPropertiesButtonClick();
    void cxDBButtonUwPropertiesButtonClick();
    void dbceRahmenanteilPropertiesButtonClick();
    void btnFsClick();
    void btnGroundDataClick();
    void btnGroundZoneClick();
    void btnUserProfileClick();
    void btnHelpClick(int context);
    // The help folder or address (tests); empty: the program's setting, else its folder "Hilfe".
    static QString& helpBase();
    static std::function<bool(const QUrl&)>& openUrl();
    void rxdbcbSonnenschutzChange(int slot);
    void ZoneConditionChange();
    void dbcbProjektLockPropertiesEditValueChanged();
    void rxdblcBauteiltypChange();
    void dbcbArtificialLightingModeChange();
    void ArtificialLightingModeChange();
    void ZFilterChange();
    void ooChange(QObject* sender) override;
    void SpreadEditClick(QObject* sender) override;
    // The change handler of the formula-backed value fields.
    void SpreadFlaecheChange(wb::shell::Field field) override;
    // The settings tree's requirement flag of the non-residential window (items 7 and 8 ticked).
    bool RequirementFlag() const override;
    // Catalogue controls left unbound because their table lacks the field (objectName: field).
    QStringList UnboundControls;

    // ---- variant commands (dialog answers: tests set them; unset, the dialogs are shown)
    void EinschaltenVarClick();
    void AusschaltenVarClick();
    void NeueVarClick();
    void VarLoeschenClick();
    void VarKombiClick();
    void VarSaveAsClick(const QString& fileName = QString());
    void VarSyncClick(int tag);
    static std::function<std::optional<wb::project::TNewVariantAnswer>()>& newVariantAnswer();
    static std::function<std::optional<wb::project::TCombineAnswer>()>& combineAnswer();
    static std::function<int()>& openVariantAnswer();
    static std::function<QString()>& saveVariantFileAnswer();
    static std::function<std::optional<TVarSyncAnswer>()>& varSyncAnswer();
    // The close question's answer (QMessageBox::Yes/No/Cancel); unset: the box.
    static std::function<int(const QString& text)>& closeAnswer();

    // "Info" of the variant bar: the short texts of the master data or of the variant.
    void tbVarKurztextClick();
    // "Benutzervariablen": the user variables of the memo "Variablen" in their dialog.
    void btnBVariablenClick();
    // "Angaben zum Energieausweis...": the certificate data (the non-residential parts in kind 2 only).
    void btnEAWInfoClick();
    // The modal result of the window's record dialogs (tests); unset: exec.
    static std::function<int(QDialog&)>& dialogAnswer();

    // What the certificate checks read of the project, the settings and the current variant.
    wb::project::TCertificateInput CertificateInput();
    // What the reports read: the kernel part of the window's kind and the sun-protection list.
    const wb::project::IReportPart18599* PartNWG() const override { return m_kind == 2 ? &m_reportPart : nullptr; }
    const wb::project::IReportPart18599* PartWG() const override { return m_kind == 3 ? &m_reportPart : nullptr; }
    QStringList SunProtectionTexts() const override;
    wb::project::TReportFlags ReportFlags() const override;

    // ---- validation run (kind 3)
    void LoadValidierung(const QString& fileName) override;
    bool SaveValidierung(wb::shell::MemTable& validation) override;

    // ---- virtual operations
    void InitVariantTables(int variant) override;
    void SetTableEvents(wb::shell::MemTable& table, bool attach) override;
    void ActivateVariant(int variant) override;
    void CalculateVariant(int variant, int stage) override;
    void TabelleAfterPost(wb::shell::MemTable& table) override;
    void BuildRoomComponents(int roomId, int variant) override;
    void dblcbKeyDownForNoKey(QObject*, int& key, Qt::KeyboardModifiers) override { key = 0; }
    void dblcbKeyPressForNoKey(QObject*, QChar& key) override { key = QChar(); }
    void StoreUndoState() override;
    void StoreProjectStreams() override;
    void RestoreUndoState(int index) override;

    // ---- commands
    bool HandlesCommand(const QString& command) const override;
    void RunCommand(const QString& command, int tag) override;
    // The state of a main-window item after the last activation or deactivation ('E', 'D', '-').
    char ItemState(const QString& item) const { return m_itemStates.value(item, '-'); }

    // ---- surroundings (tests give their own)
    static std::function<wb::kernel::TKernelObjects*()>& kernelSource();
    static std::function<wb::shell::MemTable*()>& bauteilTypSource();
    static std::function<wb::shell::MemTable*()>& catalogueSource();
    // The input rows of the building-services kinds (EnergieInputTabelle2); unset: the data module's.
    static std::function<wb::shell::MemTable*()>& inputRowsSource();
    // The record-dependent state of the pages (marks, comparison, formula values, texts), computed
    // after each scroll of a main table and put on the widgets.
    TWindowState18599* WindowState() const { return m_state.get(); }
    // The building-services page of the tab "Technik".
    TTechnikPage18599* TechnikPage() const { return m_technik; }
    // "Verbrauchswerte" and the renewable-electricity dialog of the page.
    void btnVerbrauchClick();
    void btnRegEnergyClick();
    // Runs a dialog of the window modally (tests answer it); unset: exec().
    static std::function<int(QDialog&)>& dialogRun();
    // "INI Export": the kernel's zone results of position 0 into the data folder's
    // "KernelExport.ini" (tests give their own file).
    void ExportKernelIniClick();
    static std::function<QString()>& kernelIniFile();
    // "Kernel XML-Export": the kernel building and reference building of the shown variant as the
    // kernel's XML; the file is asked for (tests give their own).
    void ExportKernelXmlClick();
    static std::function<QString(const QString& suggested)>& kernelXmlFile();
    // A Yes/No question (true: Yes); unset: the box.
    static std::function<bool(const QString& text)>& questionAnswer();
    static std::function<int(wb::project::TfrmModusChange&)>& modusChangeAnswer();
    // The thermal simulation of a room (tests); unset: the simulation program.
    static std::function<wb::project::TSimulationOutcome(wb::shell::MemTable& room)>& simulationAnswer();
    // The window catalogue of the glazing copy and the thermal-bridge catalogue of the pick
    // (tests give their own); unset: the data module's.
    static std::function<wb::shell::MemTable*()>& windowCatalogueSource();
    static std::function<wb::shell::MemTable*()>& bridgeCatalogueSource();
    // The tab pages' handlers: marks, panels, printing, trees, enabling, outputs, launchers.
    TTabs18599* Tabs() const { return m_tabs; }

protected:
    std::vector<wb::project::TVariantStream> VariantStreamKinds() const override;
    void closeEvent(QCloseEvent* e) override;
    bool CloseQuery() override;

private:
    // IRulesWindow
    bool Ask(const QString& text, const QString& title) override;
    void Message(const QString& text, const QString& title) override;
    int SyncDialog(bool withUnchanged, std::array<bool, 30>& ticked) override;
    QList<int> SelectedIds(int) override { return {}; }
    void ClearSelection(int) override {}
    void SuspendGrid(int, bool) override {}
    QString VisibleTab() override;
    void BuildZonenTree() override;
    void BuildETree() override;
    void BuildETreeB() override;
    void ShowEnergiePage(int) override {}
    void SetTypSelectorsEnabled(bool on) override;
    void ShowTypPage(const QString& page) override;
    void ResetEnergieFilter() override;
    void ResetBeleuchtungFilter() override;
    void TabelleAfterScroll(wb::shell::MemTable& table) override;
    void SonnenschutzChange(int selector) override;
    std::pair<double, double> RunSummerSimulation(int variant) override;
    void KomponentenChange() override;
    void WbrueckenTabelleChange(wb::shell::MemTable&) override {}
    void AddMessage(const QString& text, int level) override;
    void CreateUndoStream(const QString& text) override { TProjektWindow::CreateUndoStream(text); }
    wb::shell::FieldEvent FieldHandler(TFieldHandler h) override;
    // IVariantWindow
    QString ShortenPath(const QString& path, int pixels) override;
    void SetCaption(const QString& caption) override { setWindowTitle(caption); }
    void SelectVariantName(const QString&) override {}
    void BindDataSources(int variant) override;
    void EnableStammdatenControls(bool on) override;
    void SetN50Enabled(bool on) override;
    void ApplyProjectLock() override;
    void ResetUndo() override { UndoList.clear(); }
    void ClearGridDataSources() override;
    void SetGridDataSources() override;
    void FillBerichtBausteine() override;
    void ShowPage(const QString& page, const QString& subPage) override;

    friend class TTabs18599;
    class StateHost;
    void FormCreate(bool startCadImport);
    void buildPages();
    void makeReportPage(QWidget* page, QVBoxLayout* layout);
    void buildForms();
    void newProject();
    void selectStoredClimate();
    void applyEffects(const TModusEffects& e);
    TCalcSettings18599 calcSettings() const;
    bool ask(const QString& text);
    void box(const QString& title, const QString& text);
    int modus() const;
    bool projectLocked();
    bool postPending();
    void showVariant(int nr);
    // The shared variant commands' view of this window.
    wb::project::TVariantCommandWindow variantCommands();

    friend class TReportPart18599;
    const int m_kind;
    TReportPart18599 m_reportPart{*this};
    std::unique_ptr<wb::project::TWindowCalcLog> m_log;
    std::unique_ptr<wb::project::TKlimaComboBox> m_klima;
    wb::kernel::TKernelVariants m_kernel;
    std::unique_ptr<TCalc18599WG> m_calc;
    std::unique_ptr<TTableRules18599> m_rules;
    std::unique_ptr<TVariantWindow18599> m_variant;
    std::unique_ptr<StateHost> m_stateHost;
    std::unique_ptr<TWindowState18599> m_state;
    wb::project::TCheckTree* m_tree = nullptr;
    QWidget* m_pages = nullptr;
    TTechnikPage18599* m_technik = nullptr;
    TTabs18599* m_tabs = nullptr;
    void buildCatalogue(QWidget* page, QVBoxLayout* layout, const QString& mainSource);
    // The take-off sheet's hooks of the window state and the take-off buttons beside their edits.
    void installTakeoff();
    void connectCatalogue();
    void showDenaMode();
    void showTowns();
    // The grids' stripes after the program's setting.
    void applyStripes();
    // Before a town combo's list opens: the towns of the record's postcode (codeField).
    void TownInitPopup(QComboBox* combo, const QString& codeField);
    void fillZoneFilter();
    wb::shell::MemTable* postcodeTable();
    int runModal(QDialog& d);
    // A dialog of the registry on table, modal; false (and the notice) when it is not there.
    bool runRegistryDialog(const char* form, wb::shell::MemTable* table);
    struct PendingForm {
        QWidget* box;
        QString source;
        const std::vector<wb::shell::FieldDescriptor>* rows;
    };
    std::vector<PendingForm> m_pendingForms;
    std::vector<wb::shell::FieldBinder*> m_binders;
    QHash<QString, char> m_itemStates;
    QHash<QString, char> m_beforeDeactivation; // the states the last deactivation replaced
    mutable QHash<QString, QWidget*> m_controls; // by objectName
    mutable bool m_controlsStale = true;
    bool m_formsBuilt = false;
    int m_lastPage = 0;
    bool m_pageGuard = false;
    bool m_active = false;
};

class TfrmProjekt3 : public TfrmProjekt18599 {
    Q_OBJECT
public:
    TfrmProjekt3(QWidget* owner, const QString& fileName, const QString& tempDir, bool startCadImport)
        : TfrmProjekt18599(owner, fileName, tempDir, startCadImport, 3)
    {
    }
    // The factory of kind 3: the window, or nullptr after a failed creation.
    static wb::project::TProjektClass* Create(QWidget* owner, const QString& fileName, const QString& tempDir,
                                              bool startCadImport);
};

class TfrmProjekt2 : public TfrmProjekt18599 {
    Q_OBJECT
public:
    TfrmProjekt2(QWidget* owner, const QString& fileName, const QString& tempDir, bool startCadImport)
        : TfrmProjekt18599(owner, fileName, tempDir, startCadImport, 2)
    {
    }
    static wb::project::TProjektClass* Create(QWidget* owner, const QString& fileName, const QString& tempDir,
                                              bool startCadImport);
};

// Registers kinds 3 and 2 with the project opener; kernel: the main window's kernel components.
void installDin18599Kinds(std::function<wb::kernel::TKernelObjects*()> kernel = {});

} // namespace wb::window18599
