#pragma once
// TfrmProjekt: the window of a residential project proved after DIN V 4108-6 with DIN V 4701-10
// (project kind 1). It derives from the project window frame, builds its eleven pages from
// descriptor rows, keeps the settings tree and the state block, writes and reads its streams,
// shows a variant, binds the main window's commands while it is active and calculates through
// the residential chain.
#include "project/forms/WindowHelpers.h"
#include "project/forms/CheckTree.h"
#include "shell/dataui/DescriptorForm.h"
#include "project/open/ProjektWindow.h"
#include "window4108/model/ResidentialCalc.h"
#include "window4108/model/FieldRules.h"
#include "window4108/model/ResidentialFile.h"
#include "project/forms/WindowVariants.h"
#include "project/model/VariantCommands.h"
#include "project/composition/Certificate.h"
#include "window4108/model/TableRules.h"
#include "window4108/forms/PlantEditorPanel.h"
#include "project/compositionui/ReportTab.h"

#include <QHash>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QTimer;
class QPrinter;
class QUrl;
class QDialog;
class QPoint;
class QTabWidget;
class QTreeWidget;
class QRadioButton;
class QTableView;
class QVBoxLayout;

namespace wb::shell {
class FieldBinder;
class TfrmMain;
}
namespace wb::project {
class TfrmModusChange;
}

namespace wb::window4108 {

using wb::project::TReportFolders;

class TfrmProjekt : public wb::project::TProjektWindow, public wb::project::IReportPart4108 {
    Q_OBJECT
public:
    // Creation reads a file in full (fileName not empty) or makes a new project; a failure shows
    // its box (unless the reader reported it) and throws wb::shell::EAbort.
    TfrmProjekt(QWidget* owner, const QString& fileName, const QString& tempDir, bool startCadImport);
    ~TfrmProjekt() override;
    // The factory of kind 1: the window, or nullptr after a failed creation.
    static wb::project::TProjektClass* Create(QWidget* owner, const QString& fileName, const QString& tempDir,
                                              bool startCadImport);

    // ---- window state
    bool Opening = true;
    bool ErrorReported = false;
    bool CalcLock = false;
    int CalcMode = 1;
    int StoredKind = 1; // the kind the file was read as (3: converted)
    QString RegulationName = QStringLiteral("EnEV 2014");
    QString ProcedureName = QStringLiteral("DIN V 4108-6 und DIN V 4701-10");
    TResidentialState State;
    wb::project::TCheckTreeState ConfigTree;
    TResidentialCalc& Calculation() { return *m_calc; }
    // The report project's residential part.
    const wb::project::IReportPart4108* Part4108() const override { return this; }
    const wb::project::TPBerechnungsDaten4108* BerechnungsDaten(int variant) const override;
    wb::calc4108::TCalcChain* CalcChain() const override;
    const wb::calc4108::TCalcSettings* CalcSettings() const override;
    wb::project::TReportFlags ReportFlags() const override;
    QStringList SunProtectionTexts() const override;
    wb::calc4108::TCalcOutcome LastOutcome;
    QStringList Messages; // the calculation's lines of this window

    // ---- operations
    void LoadProjektFile();
    void InitVariantTables(int variant) override;
    void SetTableEvents(wb::shell::MemTable& table, bool attach) override;
    void ActivateVariant(int variant) override;
    void CalculateVariant(int variant, int stage) override;
    void TabelleAfterPost(wb::shell::MemTable& table) override;
    void TabelleAfterDelete(wb::shell::MemTable& table);
    void TabelleBeforeInsert(wb::shell::MemTable& table);
    void TabelleBeforeChange(wb::shell::MemTable& table);
    void TabelleNewRecord(wb::shell::MemTable& table);
    void TabelleBeforePost(wb::shell::MemTable& table);
    void TabelleBeforeDelete(wb::shell::MemTable& table);
    // A room's post: Fc by its sun protection, with "bUseSimulation" the summer simulation into
    // "OverTempExist" and "OverTempMax" (a refusal of the room's data aborts the post).
    void roomBeforePost(wb::shell::MemTable& room);
    // The simulation of a room, prepared and run (tests); unset: the exchange files and the program.
    static std::function<wb::project::TSimulationOutcome(wb::shell::MemTable& room)>& simulationAnswer();
    void TabelleAfterCancel(wb::shell::MemTable& table);
    // The comparison with the master data of the current row (and the window's orientation line).
    void TabelleAfterScroll(wb::shell::MemTable& table);
    void WbrueckenTabelleChange(wb::shell::MemTable& table);
    void ooChange(QObject* sender) override;
    void ModifiedEvent(QObject* sender) override;
    void BuildRoomComponents(int, int) override {}
    // ---- the report tab "Bericht" (TfrmProjektReport.cpp)
    wb::project::TReportTab* ReportTab = nullptr;
    QTreeWidget* SrcList = nullptr;
    QComboBox* cbBericht = nullptr;
    QCheckBox* cbVorgabe = nullptr;
    void UpdateReportButtons() override;
    void FillBerichtBausteine();
    void SaveBerichtVorgabe();
    wb::project::TBlockCatalogues ReportCatalogues() const override;
    // The block catalogues, the folders and the file dialogs' answers (tests set them; unset:
    // the data module, the main window's folders, the file dialogs).
    static std::function<wb::project::TBlockCatalogues()>& reportCatalogueSource();
    static std::function<TReportFolders()>& reportFolders();
    static std::function<QString(bool save, const QString& title, const QString& folder, const QString& filter)>&
    reportFileAnswer();
    // The preview of one block (variant -1: none); unset: the output preparation.
    static std::function<bool(int variant, const QString& block)>& previewAnswer();
    // The parent choice of a plant row lists areas for a strand, strands of its service for a
    // component, or what a positive Tag names (Typ = Tag div 10, Funktion = Tag mod 10).
    void dblcbStrKreisDropDown(QObject* sender) override;
    void dblcbStrKreisCloseUp(QObject* sender) override;
    void dblcbKeyDownForNoKey(QObject*, int& key, Qt::KeyboardModifiers) override { key = 0; }
    void dblcbKeyPressForNoKey(QObject*, QChar& key) override { key = QChar(); }
    void SpreadEditClick(QObject* sender) override;
    void SpreadFlaecheChange(wb::shell::Field field) override;
    void cxDBCheckListBoxVH1EditValueToCheckStates(QObject*, const QVariant&, QList<bool>&) override {}

    // settings tree
    void ConfigItemChange(int pos);
    void ApplyConfigItems();
    void ShowConfigItems();
    void UpdateModusControls();
    void EnableStammdatenControls(bool isMaster);
    void BuildZonenTree();
    void BuildEnergieTree(QTreeWidget* tree);
    void PageSelectPMClick(int tag);
    // B' of the current zone (refused while the project is locked) and of the current component
    // from the dialog's ground area and perimeter: B' = Ag / (0.5 P).
    void cxDBButtonEditBBodenPropertiesButtonClick();
    void cxDBButtonEdit2PropertiesButtonClick();
    // The town choices of the client (client = true) and of the building site: the postal-code
    // table shows the rows of the record's postal code (a key range on the value, no filter text).
    void TownInitPopup(bool client);
    void cxdbcbOrtBVPropertiesCloseUp();
    // The postal codes (the data module's; tests give their own).
    static std::function<wb::shell::MemTable*()>& plzSource();
    // The window catalogue of "Datenbank" (the data module's; tests give their own).
    static std::function<wb::shell::MemTable*()>& windowCatalogueSource();
    // Applies the settings of the program's settings window (striped grids).
    void FormActivate();
    // binding of the main window while active
    void WMMDIActivate(bool active);
    bool Active() const { return m_active; }

    // ---- the plant editor, wizard and plant database of the "Technik" tab
    TPlantEditorPanel* DataEnergiePanel = nullptr;
    // Rebuilds the editor for the current plant row; sender cbTyp, cbFunktion, dblcbEH or none.
    void cbKomponentenChange(QObject* sender);
    // Recomputes the shown defaults (the input page's controls).
    void cbParameterChange(QObject* sender);
    // A kind was chosen: its Bestand flag into the row, then the editor.
    void dblcbEHPropertiesCloseUp();
    void btnTechAssClick();
    void btnHoleWerteHeizungClick();
    void btnAnlagenKopieClick();
    void btnHoleWerteWBClick();
    // The data module's catalogue, input-page, plant database and thermal-bridge tables (tests give their own).
    static std::function<TPlantTables()>& plantTablesSource();
    TPlantTables plantTables() const;
    // Opens the plant database window after "Kopie in Datenbank" (tests); unset: the main window's command.
    static std::function<void()>& openPlantDatabase();
    // ---- field reactions, take-offs, lock, commands and validation (TfrmProjektFields.cpp)
    QTimer* ModifiedTimer = nullptr; // 40 ms, one recalculation for any number of field exits
    int CalculationCount = 0;        // calculations run by CalculateVariant
    void ModifiedTimerTimer();
    void CalkOeko(); // the economy factors into edtMWE, edtMWW, edtepn, edtapn, edtFakTech
    void dbedtPrjBaujahrExit();
    void dbcbDINClick();
    void dbcbWiGaClick();
    void WiGaBitBtnClick();
    void dbcbStandardUwClick();
    void dbcbFesteAnlageClick();
    void DruckenDBCheckBoxClick();
    void rxdblcBauteiltypChange();
    void dblcbBauteilaufbauPropertiesChange();
    void rxdbcbSonnenschutzChange(int line);
    void RaumDataSourceDataChange();
    // The take-off buttons (Tags 1–5, 7, 9, 13–16, 18, 19, 21): nothing while the project is locked.
    void SpreadsheetClick(QObject* sender);
    void dbceRahmenanteilPropertiesButtonClick();
    bool Locked() const; // "EAWLocked"
    void dbcbProjektLockClick(bool storedLocked);
    void dbcbProjektLockPropertiesEditValueChanged();
    void PLZKeyPress(QChar& key);
    QStringList dbcbTippItems() const;
    QStringList dbcbReferenzItems() const;
    void btnBVariablenClick();
    void btnHelpClick(int context);
    void btnRegEnergyClick();
    void tbVerbrauchClick();
    void btnEAWInfoClick();
    void btnEEWaermeGClick();
    void GeDaTransExportClick();
    void btnFAufbauAblegenClick();
    void btnFAufbauDBHolenClick();
    void BTKopierenBitBtnClick(int tag);
    void btnRegistryDialogClick(const char* form, wb::shell::MemTable* table, wb::shell::MemTable* detail = nullptr);
    void btnSingleValidationClick();
    // Main-window commands of the residential window (GEDATRANS, imports, exports): handled and run here.
    static bool isFieldCommand(const QString& command);
    bool runFieldCommand(const QString& command);
    // Evaluation commands (outputs, certificate, archive) through the program's registry; a
    // command whose hook is not registered stays disabled.
    bool handlesOutputCommand(const QString& command) const;
    bool runOutputCommand(const QString& command);
    // What the certificate checks read of this window: the project record, the settings' kind of
    // certificate, the shown variant's results and the postal-code catalogue.
    wb::project::TCertificateInput CertificateInput();
    // After a record navigator's button (Tag of the navigator, button index): an append moves the
    // focus to the name edit of its table.
    void cxDBNavigator1ButtonsButtonClick(int tag, int index);
    // A double-click on the construction grid opens the construction editor.
    void cxGridAufbauDBBandedTableView1CellDblClick();
    // Only the grid of the visible page follows the data (the hidden grids do not repaint).
    void ClearGridDataSources();
    void SetGridDataSources();
    // "Liste drucken": the list through the print dialog.
    void gridPrint(const char* grid);
    // The printer dialog's answer (tests: set the printer's output, true prints); unset: the dialog.
    static std::function<bool(QPrinter&)>& printAnswer();
    void BTBearbeitenBitBtnClick();
    void btnsoWSSimulationClick();
    void BauteilLookupDropDown(bool open);
    void dblcbFensterZugAufbauPropertiesChange();
    // The validation run: a project file into this window as master data, calculated; its two rows.
    void LoadValidierung(const QString& fileName) override;
    bool SaveValidierung(wb::shell::MemTable& validation) override;
    // The sunspace dialog while it is open.
    QPointer<QDialog> frmWiGa;
    // The close question's answer (QMessageBox::Yes/No/Cancel); unset: the box is shown.
    static std::function<int(const QString& text)>& closeAnswer();
    // Where the help pages lie (a setting; empty: "Hilfe" in the program folder) and the opener.
    static QString& helpBase();
    static std::function<bool(const QUrl&)>& openUrl();
    // A modal dialog of this window (sunspace, spreadsheet, registry dialogs): its result; unset: exec().
    static std::function<int(QDialog&)>& modalAnswer();

    // ---- calculation-state accessors (out-of-range arguments raise)
    double GetMonatswert(int month) const { return m_calc->GetMonatswert(month); }
    int GetZoneIndex(int zoneId, int variant, const QString& context) { return m_calc->GetZoneIndex(zoneId, variant, context); }
    bool GetZoneFlag(int position) const { return m_calc->GetZoneFlag(position); }
    bool GetZoneFlag2(int position) const { return m_calc->GetZoneFlag2(position); }
    int GetStrangNr(int variant, int area, const QString& kind, int strandId) const
    {
        return m_calc->GetStrangNr(variant, area, kind, strandId);
    }
    void GetCalcZone(int variant, wb::calc4108::TCalcZone& zone) { m_calc->GetCalcZone(variant, zone); }

    // ---- variant commands (the dialogs' answers: tests set them; unset, the dialogs are shown)
    void EinschaltenVarClick();
    void NeueVarClick();
    void VarLoeschenClick();
    void VarKombiClick();
    static std::function<std::optional<wb::project::TNewVariantAnswer>()>& newVariantAnswer();
    static std::function<std::optional<wb::project::TCombineAnswer>()>& combineAnswer();
    static std::function<int()>& openVariantAnswer();
    // One record synchronised by hand (the page's synchronise button, tag: the table kind).
    void VarSyncClick(int tag);
    static std::function<std::optional<TSyncEntryRequest>()>& varSyncAnswer();
    // "Variante speichern als": the current variant as a project of its own (fileName empty:
    // the save dialog); the window keeps its file.
    void VarSaveAsClick(const QString& fileName = QString());
    static std::function<QString()>& saveVariantFileAnswer();
    // A recommendation combo changed (0, 1: VTipp1/2, 2..6: VTippA..E): texts and the
    // combination flags of the letters.
    void VarTippChange(int sender);
    // "Info": the short texts of the master data (TfrmStammKurz) or of the variant (TfrmVarKurz);
    // the dialog's Cancel (2) drops the edit, any other close posts it.
    void tbVarKurztextClick();

    // ---- commands
    bool HandlesCommand(const QString& command) const override;
    void RunCommand(const QString& command, int tag) override;

    // ---- controls
    QTabWidget* ProjektNotebook = nullptr;
    QTreeWidget* Config = nullptr;
    QTreeWidget* cxTreeListZonen = nullptr;
    QTreeWidget* ETV = nullptr;
    QComboBox* KlimaDBComboBox = nullptr;
    QRadioButton *rbSync1 = nullptr, *rbSync2 = nullptr, *rbSync3 = nullptr;
    wb::project::TCheckTree* configTree() const { return m_tree; }
    QWidget* control(const QString& name) const; // a control of the pages by objectName

    // ---- dialog answers (tests set them; unset: the dialogs are shown)
    static std::function<int(wb::project::TfrmModusChange&)>& modusChangeAnswer();
    static std::function<bool(const QString& text)>& questionAnswer(); // "Bestätigung" Yes/No
    // The question how a master-data change (forDelete: a delete) reaches the variants; unset:
    // the dialog "Synchronisation mit den Varianten".
    static std::function<wb::project::TCarryRequest(bool forDelete)>& syncAnswer();
    // The IDs of the selected rows of the grid of a table tag; unset: the grid's selection.
    static std::function<QList<int>(int tag)>& selectionSource();
    // The component types where no data module gives them (tests).
    static std::function<wb::shell::MemTable*()>& bauteilTypSource();
    // A modal dialog of the registry (B'): its result; unset: exec().
    static std::function<int(QDialog&)>& dialogAnswer();

signals:
    // Reading a file: a share of the progress bar (0..100) and the two label texts.
    void loadProgress(double amount);
    void loadStep(const QString& first, const QString& second);

protected:
    std::vector<wb::project::TVariantStream> VariantStreamKinds() const override;
    void WriteKindStreams(wb::shell::TPakStreams& pak, bool undo) override;
    void ReadKindStreams(const wb::shell::TPakStreams& pak, bool undo) override;
    void ShowUndoPlace(const wb::project::TUndoDescription& place) override;
    void closeEvent(QCloseEvent* e) override;
    bool CloseQuery() override;

private:
    mutable wb::calc4108::TCalcSettings m_reportSettings; // what CalcSettings() returns
    void buildFieldControls();
    void hookTakeoffFields(wb::shell::MemTable& table, bool attach);
    void bindFieldControls();
    void unbindFieldControls(); // the data sources' signals to this window, before it goes
    void detachWindowReactions(); // every signal, filter and field hook that reaches this window
    QMetaObject::Connection m_stateConnection;
    void applyZoneControls(const TZoneControls& c);
    QWidget* cachedControl(const QString& name); // the labels and hints ooChange colours
    QHash<QString, QPointer<QWidget>> m_cachedControls;
    int runModal(QDialog& d);
    void FormCreate();
    void buildPages();
    void buildCompareControls();
    void bindVariant(int n);
    void showLive();
    void referenceClimate();
    void selectStoredClimate();
    void applyModusEffects();
    QStringList climateNames() const;
    bool ask(const QString& text);
    void box(const QString& title, const QString& text);
    QString undoText(wb::shell::MemTable& table, const char* verb) const;
    QTableView* gridOf(int tag) const;
    QList<int> selectedIds(int tag) const;
    void resetSelection(int tag);
    wb::project::TCarryRequest syncRequest(bool forDelete);
    // The current variant from stage 0; a failure is a warning line (the edit stands).
    void calculateAfterChange();
    int componentTypeGroup(int nr);
    void dropBTRechnung(int variant, int componentId);
    // A delete of several selected rows (true: it ran or was declined; the single delete ends).
    bool multiRowDelete(wb::shell::MemTable& table);
    bool projectLocked();
    bool postPending(); // false: a refused post (its box shown)
    void showVariant(int nr);
    // The shared variant commands' view of this window.
    wb::project::TVariantCommandWindow variantCommands();
    void hookVarTipps();
    // the report tab
    void makeReportPage(QWidget* page, QVBoxLayout* layout);
    TReportFolders reportFolderSet() const;
    void enterReportTab();
    // Tab changes: leaving posts all tables (a refusal keeps the tab), entering runs the tab's steps.
    void notebookChanged(int index);
    void enterTab(); // the steps of the tab shown (also after a variant switch)
    int m_shownTab = 0;

    std::unique_ptr<wb::project::TWindowCalcLog> m_log;
    std::unique_ptr<TResidentialCalc> m_calc;
    std::unique_ptr<wb::project::TKlimaComboBox> m_klima;
    wb::project::TCheckTree* m_tree = nullptr;
    std::vector<wb::shell::FieldBinder*> m_binders;
    struct PendingForm {
        QWidget* box;
        const char* source;
        const std::vector<wb::shell::FieldDescriptor>* rows;
    };
    std::vector<PendingForm> m_pendingForms;
    bool m_formsBuilt = false;
    void buildForms();
    void bindEnergieTree();
    class PlantUi;
    PlantUi* m_plant = nullptr;
    void makePlantPage(QWidget* page, QVBoxLayout* layout);
    void buildPlantEditor();
    void ensurePlantCatalogue();
    void releasePlantEditor(); // before the tables go: no more editor reactions
    void refreshPlantPositions();
    int runDialog(QDialog& dialog); // dialogAnswer() or exec()
    void makeKlimaCombo();
    void bStrich(wb::shell::MemTable& table, const char* target);
    // The layouts of the zone tree and the six grids into State.Layouts, and back.
    void storeLayouts();
    void updateZoneInputs();
    void restoreLayouts();
    wb::shell::MemTable* plzTable() const;
    // Whether the tab an output needs is shown (and the construction of the shown component
    // located for the component output).
    bool outputShown(int needs);
    QWidget* m_pages = nullptr;
    bool m_active = false;
    bool m_inTableEvent = false;
    bool m_newRecord = false;
    int m_oldParent = 0;
    QString m_lastDeletedName;
    int m_lastDeletedId = 0, m_lastDeletedParent = 0;
    bool eventsQuiet() const;
    // Shows the refusal (title "Fehler"), cancels the edit when asked and aborts silently.
    [[noreturn]] void refuse(wb::shell::MemTable& t, const QString& text, bool cancel);
};

// The validation run over the residential projects of "validation.ini" (section "WG4108"): the
// table loaded from "validation.csv", one window for all projects, per project LoadValidierung and
// SaveValidierung ("Fehler bei Projekt " + file on a failure, the run goes on), the table written
// to dataDir/"Validierung". Files are looked up in dataDir/"Validierung" first, then in the
// program's. Returns the number of projects written.
int RunValidierung(const QString& dataDir, const QString& programDir, wb::shell::MemTable& table, QWidget* owner,
                   const std::function<void(const QString& line)>& message);
// The main window's "Validierung..." (with the data module's tblValidation).
void btnValidierungClick(wb::shell::TfrmMain& main);

// Registers kind 1 with the project opener ("Neu" and "Öffnen" of residential projects).
void installResidentialKind();
// The main window's "Wohngebäude" import: a chosen project file (a residential DIN V 18599 file is
// converted and keeps no file name) in a new residential window; nullptr when nothing opened.
TfrmProjekt* ImportWohngebaeude(wb::shell::TfrmMain& main);

} // namespace wb::window4108
