#pragma once
// TProjektClass: the MDI child window base of the three project kinds. It owns the headless
// project model (tables, variants, change tracking), the stream container, the formula parser,
// the pictures, the data sources the kinds bind to the current variant, and the shared handlers
// of the sortable grids; the kinds implement the virtual operations.
//
// Each window works in a temp folder of its own inside the process's temp folder and empties
// only that one when it closes.
#include "project/composition/ReportProject.h"
#include "project/model/ProjectModel.h"
#include "project/economy/TProjectEconomy.h"
#include "project/geoassist/GeoAssist.h"
#include "project/inputs/ComputedValues.h"
#include "project/inputs/CopyEntries.h"
#include "project/inputs/Materials.h"
#include "project/services/TProjectServices.h"
#include "project/simulation/SimulationRunner.h"
#include "project/simulation/SoWSFormat.h"
#include "project/takeoff/TakeoffMemo.h"
#include "shell/dataext/DataSource.h"
#include "shell/pak/PakStreams.h"
#include "shell/util/MathParser.h"

#include <QImage>
#include <QMdiSubWindow>
#include <QPointer>
#include <array>

class QMenu;
class QPushButton;

namespace wb::project {

class TProjectCommandPage;

// What a sortable grid reports when a row is dragged over it.
struct TGridDragState {
    bool grouped = false;
    int selectedRows = 0;
    bool filterHasConditions = false;
    bool overDataCell = false;
    bool overFocusedRow = false;
};

class TProjektClass : public QMdiSubWindow, public IReportProject {
    Q_OBJECT
public:
    // owner: the main window's MDI area (or none); fileName empty for a new project; tempDir: the
    // process's temp folder (the window makes its own sub-folder there).
    TProjektClass(QWidget* owner, const QString& fileName, const QString& tempDir, bool startCadImport);
    ~TProjektClass() override;

    TProjectModel& model() { return *m_model; }
    const TProjectModel& model() const { return *m_model; }
    TPrjTables& Tables() const { return m_model->Tables(); }
    TPrjTables2* VariantTables(int n) const { return m_model->VariantTables(n); }
    int CurrentVariant() const { return m_model->CurrentVariant(); }
    int ProjectKind() const override { return m_model->ProjectKind; }

    // The project's temp folder (with '/'): runs, builders and the output write their files there.
    QString TempDir() const;

    // ---- what the report engine reads of the project (the kinds add their parts)
    QString FileName() const override { return m_model->FileName; }
    wb::shell::MemTable* BerichtTabelle() override { return m_model->Tables().BerichtTabelle; }
    wb::shell::MemTable* CalcBerichtTabelle() override { return m_model->Tables().CalcBerichtTabelle; }
    bool VExists(int nr) const override { return m_model->VExists(nr); }
    bool VNrIsActive(int nr) const override { return m_model->VNrIsActive(nr); }
    int VNrOf(const QString& name) const override;
    QString VBezeichnungOf(int nr) const override { return m_model->VBezeichnungOf(nr); }
    QStringList VariantNames() const override { return m_model->VariantNames; }
    // The block lookup over the program's four block catalogues, without messages.
    bool GetBausteinInfo(const QString& name, int variant, TBausteinInfo& info) override;
    bool GetBausteinInfoLogged(const QString& name, int variant, TBausteinInfo& info) override;
    const QImage* Picture(int index) const override;
    bool NeedsCalc(int variant) const override;
    void SetOutputCalc(bool on) override { OutputCalc = on; }
    TPrjTables2* VariantTables(int n) override { return m_model->VariantTables(n); }
    wb::shell::MemTable* VariantenTabelle() override { return m_model->Tables().VariantenTabelle; }
    wb::shell::MemTable* ProjektTabelle() override { return m_model->Tables().ProjektTabelle; }
    void ApplySortOrder(int variant, wb::shell::MemTable& table) override { m_model->ApplySortOrder(variant, table); }
    // DIN V 4701-10 supply areas (the residential kind's part; 0 here).
    int SupplyAreaCount(int /*variant*/) override { return 0; }
    QStringList NamedValues() const override { return m_model->ParameterList; }
    void SetOutputFailed(bool failed) override { OutputFailed = failed; }
    // What the report value catalogues read (the kinds add their parts).
    const TVarErgebnis* CommonResults(int variant) const override;
    const TVarOeko* Economics(int variant) const override;
    float KorrekturfaktorVerbrauchBedarf() const override;
    PerCarrier<float> PrimaryEnergyFactors() const override;
    const TLossRanking* LossRanking() const override;
    const TVerbrauchsDaten* Verbrauchsliste() const override;
    const TStromVerbrauchsDaten* Stromverbrauchsliste() const override; // non-residential projects
    int CalcMode() const override; // the project's "Modus", 1 when it has none
    const wb::components::TBTDaten* BTDaten(int variant, int componentId) const override;
    float GetFensterUw(int variant) override { return m_services->GetFensterUw(variant); }
    bool MoistureClimate(wb::components::TGlaserKlima& glaser, wb::components::TMonatsKlima& monat) override;
    const wb::components::IMaterialSource* MaterialSource() override;
    wb::shell::MemTable* BauteilTypTabelle() override;
    wb::shell::MemTable* BTNachweisLookup() override;
    QStringList MaterialList() const override { return m_services->BSTListe; }
    bool OutputCalc = false;   // a recalculation of the output runs
    bool OutputFailed = false; // the last output's preparation failed
    // The block catalogues and what the lookup reads of the window (kinds add their flags).
    virtual TBlockCatalogues ReportCatalogues() const;
    virtual TBlockContext ReportContext() const;

    wb::shell::TPakStreams* PakS = nullptr;
    wb::util::TMathParser ProjektParser;
    std::array<QImage, 10> Pictures;
    QMenu* pmBeschreibungen = nullptr;
    // "Beschreibungen" with the menu pmBeschreibungen, placed after the button beside in its strip.
    QPushButton* AttachDescriptionButton(QWidget* beside);
    // The data sources by name (ProjektDataSource, VariantenDataSource, ...); their Tag property
    // holds the table tag of Part of the form definition.
    wb::shell::DataSource* dataSource(const QString& name) const;
    // The picture every position starts with ("Default/white.jpg" of the Resource folder).
    static void setDefaultPicturePath(const QString& path);

    // ---- services
    void SetModified(bool value) { m_model->SetModified(value); }
    // The validation run: loads a project file into this window, then records its key results
    // into the validation table (false when the overwrite question was declined). The kinds
    // implement them; the base refuses.
    virtual void LoadValidierung(const QString& fileName);
    virtual bool SaveValidierung(wb::shell::MemTable& validation);
    int GetNextID() { return m_model->GetNextID(); }
    void SaveProject();
    void SaveProjectAs();
    void CalculateAllVariants() { m_model->CalculateAllVariants(); }
    void MarkAllVariantsDue() { m_model->MarkAllVariantsDue(); }
    // Opening a window: every variant due, the project tables open, the master data's report
    // composition shown.
    void OpenProjectTables();
    // The project row once opened: edited now, "Referenzklima" (and, with emptyIsReference, no
    // climate) read as the reference climate.
    void StampProjectRow(bool emptyIsReference);
    // The end of opening, also on failure: the wait cursor gone, the project row stored if it is
    // edited, the project unmodified.
    void EndOpening();
    void ApplySortOrder(int variant, wb::shell::MemTable& table) const { m_model->ApplySortOrder(variant, table); }
    static void AddUniqueToList(QString& text, const QString& item) { TProjectModel::AddUniqueToList(text, item); }
    void UpdateVariantCombo();
    void SwitchVariant(int n) { m_model->SwitchVariant(n); }
    // The variant commands of the main window's menu.
    void SortVariants();
    void SelectActiveVariants();
    void RenameVariant();
    void DeleteVariantInvestments(QObject* sender);
    // Caption: project name (or "neues Projekt") and the current variant in parentheses.
    void UpdateCaption();

    // ---- construction results, window values, climate, rows, ranking and infiltration (the
    // window's TProjectServices; the climate combo box of the kind is set on Services())
    TProjectServices& Services() { return *m_services; }
    const TProjectServices& Services() const { return *m_services; }
    std::array<TBTRechnung, kVariants>& BTRechnung() { return m_services->BTRechnung; }
    QStringList& BSTListe() { return m_services->BSTListe; }
    TProjektKlima& ProjektKlima() { return m_services->ProjektKlima; }
    TFeuchteKlima& FeuchteKlima() { return m_services->FeuchteKlima; }
    TKlimaGrid& KlimaGrid() { return m_services->KlimaGrid; }
    TLossRanking& Ranking() { return m_services->Ranking; }
    TDIN1946Result& DIN1946() { return m_services->DIN1946; }
    // the construction results of a variant (base body: the services' full recalculation)
    virtual void CalcBauteile(int variant);
    // A component of the variant has no construction result: it came into the variant after the
    // variant's last CalcBauteile (a post in the master data carried into it, a synchronisation).
    bool ComponentResultsMissing(int variant);
    void CalcBauteile2(int variant, int aufbauId) { m_services->CalcBauteile2(variant, aufbauId); }
    void GetBTDaten(int variant, int aufbauId, wb::components::TBTDaten& out) const
    {
        m_services->GetBTDaten(variant, aufbauId, out);
    }
    void GetBTRechnung(int variant, int id, wb::components::TBTDaten& out) const
    {
        m_services->GetBTRechnung(variant, id, out);
    }
    int GetBTIndex(int variant, int id) { return m_services->GetBTIndex(variant, id); }
    void DeleteBTRechnung(int variant, int id) { m_services->DeleteBTRechnung(variant, id); }
    float CalcUw(wb::shell::MemTable* construction) { return wb::project::CalcUw(construction, &serviceLog()); }
    float CalcFensterUw(wb::shell::MemTable* window, wb::shell::MemTable* constructions)
    {
        return wb::project::CalcFensterUw(window, constructions, &serviceLog());
    }
    static float GetRahmenanteil(wb::shell::MemTable* window) { return wb::project::GetRahmenanteil(window); }
    static float GetPaneelanteil(wb::shell::MemTable* window) { return wb::project::GetPaneelanteil(window); }
    static float CalcGtot(wb::shell::MemTable* construction) { return wb::project::CalcGtot(construction); }
    void CalcFenster(int variant, int aufbauId) { m_services->CalcFenster(variant, aufbauId); }
    static void GetFensterDaten(wb::shell::MemTable* window, wb::shell::MemTable* constructions, TFensterDaten& d)
    {
        wb::project::GetFensterDaten(window, constructions, d);
    }
    static void GetFensterAufbauDaten(wb::shell::MemTable* construction, TFensterDaten& d)
    {
        wb::project::GetFensterAufbauDaten(construction, d);
    }
    void CheckBauteilAufbau(int variant, TCalcBauteil& b) { m_services->CheckBauteilAufbau(variant, b); }
    void CheckFenster(int variant, TCalcBauteil& b) { m_services->CheckFenster(variant, b); }
    static QString FormatReferenzVergleich(const QString& title, const QString& unit, int decimals, double reference,
                                           double value)
    {
        return wb::project::FormatReferenzVergleich(title, unit, decimals, reference, value);
    }
    void CalcDIN1946Infiltration() { m_services->CalcDIN1946Infiltration(); }
    void KlimaComboBoxChange(QObject* /*sender*/) { m_services->KlimaComboBoxChange(); }
    void btnSonnenDatenClick(QObject* /*sender*/) { m_services->btnSonnenDatenClick(); }
    void LoadKlimaFeuchte() { m_services->LoadKlimaFeuchte(); }
    float GetStrahlungsangebot(int orientation, int month, double inclination) const
    {
        return m_services->GetStrahlungsangebot(orientation, month, inclination);
    }
    static int ConvertAusrichtung(int code) { return wb::project::ConvertAusrichtung(code); }
    static int KernelAusrichtung(int code) { return wb::project::KernelAusrichtung(code); }
    void InsertComponentRank(const QString& name, int id, double value2, double key)
    {
        m_services->Ranking.InsertComponentRank(name, id, value2, key);
    }
    void AddComponentGroupValues(int variant, int group, const QString& name, double value1, double value2)
    {
        m_services->Ranking.AddComponentGroupValues(variant, group, name, value1, value2);
    }

    // ---- economy: records of the variants, this project's primary-energy factors, carrier ids
    TProjectEconomy& Economy() { return *m_economy; }
    std::array<TVarOeko, kVariants>& VarOeko() { return m_economy->VarOeko; }
    std::array<TVarErgebnis, kVariants>& VarErgebnis() { return m_economy->VarErgebnis; }
    PerCarrier<float>& ETRfp() { return m_economy->ETRfp; }
    QString& StromKernelId() { return m_economy->StromKernelId; }
    PerCarrier<float>& CO2Faktor() { return m_economy->CO2Faktor; }
    void PrepareVariantEconomy(int variant) { m_economy->PrepareVariantEconomy(variant); }
    void CalcEconomicFactors(TEconomicFactorTexts& texts) const { m_economy->CalcEconomicFactors(texts); }
    QString KernelIdFromEnergieTraeger(unsigned code, const QString& context) const
    {
        return m_economy->KernelIdFromEnergieTraeger(code, context);
    }
    int EnergieTraegerFromKernelId(const QString& id, int variant)
    {
        return m_economy->EnergieTraegerFromKernelId(id, variant);
    }
    // The evaluation after a variant's balance (the caller clears the consumption rows first).
    void CalcVerbrauchswerte(int variant) { m_economy->CalcVerbrauchswerte(variant); }
    TVerbrauchsDaten& VerbrauchsDaten() { return m_economy->VerbrauchsDaten; }
    TStromVerbrauchsDaten& StromVerbrauchsDaten() { return m_economy->StromVerbrauchsDaten; }
    float& EVFaktor() { return m_economy->EVFaktor; }

    // ---- project parameters, formula variables and take-offs (ProjektParser resolves through
    // ProjektParserGetVar and logs through ProjektParserParseError)
    // "A" of formulas in the DIN V 4108 / DIN V 4701 window: the reference area its plant-defaults
    // routine stores before evaluating (0 in the other kinds).
    double ParserAreaA = 0;
    // ParameterList from "param.adb" and the project's "Parameter" memo. A missing file: the
    // "Fehler" box naming it, the list as it was, false.
    bool LoadProjectParameters();
    // The parameter command: the dialog "Projektparameter"; stored changes recalculate every
    // take-off of every variant (RecalcProjectTakeoffs with CalcBauteile and CalculateVariant).
    void btnParameterClick(QObject* sender);
    // The same from the geometry assistant: its dimensions stored without the dialog.
    void btnParameterClick(QObject* sender, const TAssistantDimensions& assistant);
    void ProjektParserGetVar(wb::util::TMathParser& sender, const QString& name, wb::util::TMathParser::Float& value,
                             bool& found);
    void ProjektParserParseError(wb::util::TMathParser& sender, int code);
    // One take-off of the current row of table re-evaluated; true when number and memo were written.
    bool RecalcFormulaMemo(wb::shell::MemTable& table, const QString& memoField, const QString& numberField);
    // The SpreadEditClick protocol for one take-off of the current row of table: the sheet of
    // sheetKind (1 area, 2 volume, 3 area, 4 length, 5 cost per area, 6 cost) with caption, run
    // modally; see TSpreadEditSession for what OK and cancel write. On Used the field's label (when
    // given) is shown blue. The caller posts the row.
    TSpreadEditSession::Outcome SpreadEditTakeoff(wb::shell::MemTable& table, const QString& memoField,
                                                  const QString& numberField, const QString& flagField,
                                                  int sheetKind, const QString& caption, QWidget* label = nullptr);

    // ---- summer thermal simulation (the exchange files lie in the sub-folder "NKT/" of this
    // window's temp folder, the only folder a run empties) and the geometry assistant
    QString SimulationFolder() const;
    // Checks the room at the current row of raum and writes the exchange files; EGUIException
    // with the program's text on a refused room.
    // folder: the run's exchange folder, SimulationFolder() when empty.
    void PrepareSoWSSimulation(wb::shell::MemTable& raum, const QString& folder = {});
    // Runs the simulation program: existing and maximum overheating degree hours, in this order;
    // the results are 0 after a failed run and untouched (Ran false) when the program is missing.
    TSimulationOutcome RunThermalSimulation(const TSimulationRunFlags& flags, const QString& folder = {});
    bool SimulateRoom(int variant, int roomId, const QString& folder, double& existing, double& permitted) override;
    static int SimulationAzimuth(int code) { return sows::SimulationAzimuth(code); }
    static int CountChar(const QString& text, QChar c) { return sows::CountChar(text, c); }
    // "Assistent für Geometrie": the assistant window comes from the registry (hook
    // kGeometrieAssistent); without it the command reports that it is not available.
    void btnGeoAssiClick(QObject* sender);

    // ---- computed values, copying entries and project materials (what the operations ask of the
    // window and the user goes through InputsHost(); the windows of higher libraries come from the
    // registry, an unregistered one leaves its handler unattached)
    IInputsHost& InputsHost();
    TComputedValues& ComputedValues();
    void UwChange(wb::shell::Field sender) { ComputedValues().UwChange(sender); }
    void StandardUwChange(wb::shell::Field sender) { ComputedValues().StandardUwChange(sender); }
    void PsiChange(wb::shell::Field sender) { ComputedValues().PsiChange(sender); }
    void FensterAufbauIDChange(wb::shell::Field sender) { ComputedValues().FensterAufbauIDChange(sender); }
    void UWertChange(wb::shell::Field sender) { ComputedValues().UWertChange(sender); }
    void GtotChange(wb::shell::Field sender) { ComputedValues().GtotChange(sender); }
    void GeoLBChange(wb::shell::Field sender) { ComputedValues().GeoLBChange(sender); }
    void cxDBButtonUwPropertiesButtonClick(QObject* /*sender*/) { ComputedValues().cxDBButtonUwPropertiesButtonClick(); }
    void cxDBButtonEditStandardUwPropertiesButtonClick(QObject* /*sender*/)
    {
        ComputedValues().cxDBButtonEditStandardUwPropertiesButtonClick();
    }
    void cxdbeditPsiPropertiesButtonClick(QObject* /*sender*/)
    {
        ComputedValues().cxdbeditPsiPropertiesButtonClick(m_model->ProjectTempDir);
    }
    void btnBeschreibungClick(QObject* /*sender*/) { ComputedValues().btnBeschreibungClick(); }
    void btnWBKopieDatenbankClick(QObject* sender);
    // The copy buttons (tag 1..7); returns the copy's ID, 0 when nothing was copied.
    int CopyEntries(int tag) { return wb::project::CopyEntries(InputsHost(), tag); }
    void CollectProjektBaustoffe();
    // After reading a project file: every project material against the catalogue.
    void CompareProjektBaustoffe();
    // "Baustoff ersetzen..." over the whole project or the current variant; the count replaced.
    int ReplaceBaustoff(TReplaceScope scope);
    int ReplaceBaustoffInAufbauten(int variant, const QString& oldGuid, const QString& newGuid);
    // The window assistant on the variant's windows, components and window constructions.
    void FensterAssistent(wb::shell::MemTable& windows, wb::shell::MemTable& components,
                          wb::shell::MemTable& constructions);
    // The button "Assistent für Fenstereingabe": master data of a project without variants only;
    // posts, blocks the change events around the assistant, then recalculates the variant.
    void btnFensterAssistentClick(QObject* sender);
    // An undo step with its description (base: none; the kinds keep the undo stack).
    virtual void CreateUndoStream(const QString& /*description*/) {}

    // ---- the main window's commands while this window is the active MDI child
    // The window's content widget (widget()): the main window reaches the commands through it.
    TProjectCommandPage* commandPage() const { return m_page; }
    // The kind's pages go into the command page (a kind keeps widget() the command page).
    void setContent(QWidget* content);
    // The commands (object names of the command table) the window handles now, and running one;
    // tag is the entry's Tag. The base handles saving, the variant list commands, the master
    // data switch; the kinds add theirs.
    virtual bool HandlesCommand(const QString& command) const;
    virtual void RunCommand(const QString& command, int tag);
    virtual void SetBackupDue() {}
    virtual void SettingsChanged() {}
    virtual void RedrawLive() { UpdateLiveChart(CurrentVariant()); }
    virtual QStringList UndoEntries() const { return {}; }
    virtual int UndoPosition() const { return 0; }
    // The main window's variant combo chose the variant of that name.
    virtual void cbVarNameChange(const QString& name);
    bool isClosed() const { return m_closed; }

    // ---- shared grid handlers
    void gridFlaechenDBTableView1ColumnHeaderClick(wb::shell::MemTable& table, const QString& field,
                                                   bool sortable, bool sortedAscending);
    void gridFlaechenDBTableView1StartDrag(wb::shell::MemTable& table);
    static bool gridFlaechenDBTableView1DragOver(const TGridDragState& state);
    void gridFlaechenDBTableView1DragDrop(QObject* view, const QVariant& record) { MoveGridRow(view, record); }
    static bool gridFlaechenDBTableView1FilterDialogShow() { return true; } // suppressed: reported as done

    // ---- virtual operations of the project kinds, in slot order
    virtual void ooChange(QObject* sender);
    virtual void TabelleAfterPost(wb::shell::MemTable& dataSet);
    virtual void ModifiedEvent(QObject* sender);
    virtual void SetTableEvents(wb::shell::MemTable& dataSet, bool attach);
    virtual void InitVariantTables(int variant); // base body: the model's
    virtual void StoreUndoState();
    virtual void StoreProjectStreams();
    virtual void RestoreUndoState(int index);
    virtual void BuildRoomComponents(int roomId, int variant);
    virtual void ActivateVariant(int variant);
    virtual void UpdateReportButtons();
    virtual void dblcbStrKreisDropDown(QObject* sender);
    virtual void dblcbStrKreisCloseUp(QObject* sender);
    virtual void dblcbKeyDownForNoKey(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    virtual void dblcbKeyPressForNoKey(QObject* sender, QChar& key);
    virtual void SpreadEditClick(QObject* sender);
    virtual void SpreadFlaecheChange(wb::shell::Field field);
    virtual void CalculateVariant(int variant, int stage);
    virtual void cxDBCheckListBoxVH1EditValueToCheckStates(QObject* sender, const QVariant& editValue,
                                                           QList<bool>& checkStates);

protected:
    // Operations of other parts of the project model that the base calls.
    virtual void SaveProjectFile();                 // writes FileName
    virtual void MoveGridRow(QObject* view, const QVariant& record);
    virtual void UpdateLiveChart(int variant);
    virtual void PrBeschrBitBtnClick(QObject* sender);
    // The report composition grid's variant column (of the kind's window).
    virtual void RefillReportVariantColumn() {}
    // The change handler of the sun-protection selector rxdbcbSonnenschutz1..4 (kinds 2 and 3).
    virtual void SonnenschutzChange(int /*selector*/) {}
    // The kind's close query (the save question); false keeps the window open.
    virtual bool CloseQuery() { return true; }
    // The save dialog: a full file name, or empty when cancelled.
    virtual QString AskSaveFileName(const QString& initialDir);

    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    // FormClose: blocks events, empties this window's temp folder, resets the main window's
    // result panels, message log and variant combo.
    void FormClose();

private:
    [[noreturn]] void abstractCall(const char* name) const;
    void showError(const QString& text);
    void hookProjectTable();
    void fillVariantCombo(bool strict);

    ICalcLog& serviceLog();

    std::unique_ptr<TProjectModel> m_model;
    std::unique_ptr<IServicesHost> m_servicesHost;
    std::unique_ptr<TProjectServices> m_services;
    std::unique_ptr<TProjectEconomy> m_economy;
    std::unique_ptr<IInputsHost> m_inputsHost;
    std::unique_ptr<TComputedValues> m_computed;
    TVariableContext m_variables;
    TProjectCommandPage* m_page = nullptr;
    QString m_ownTemp;
    bool m_closed = false;
};

} // namespace wb::project
