#pragma once
// The headless model of one project window: the project tables, the 30 variant table sets, the
// variant list of the project INI text, the variant records, the editing frame and the carrying
// of a change into the other variants. The window (TProjektClass) owns one and plugs its own
// operations in through TProjectHooks; everything here runs without widgets.
//
// User errors are raised as wb::EGUIException with the program's texts, corrupt variant lists
// as wb::EInternException ("Interner Fehler! ...").
#include "project/model/CarryTraits.h"
#include "project/model/DeltaHandler.h"
#include "project/model/PlantLists.h"
#include "project/model/PrjTables.h"
#include "shell/util/IniList.h"

#include <QObject>
#include <QString>
#include <optional>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>

namespace wb::project {

inline constexpr int kVariantCount = 30;   // positions 0..29, 0 the master data
inline constexpr int kSortTags = 11;       // table tags 1..11
inline constexpr auto kSectionVarianten = "VARIANTEN";
inline constexpr auto kStammdaten = "Stammdaten";

struct TSortSetting {
    QString SortField;       // at most 40 characters; empty: not set
    quint8 SortDirection = 0; // 1 ascending, 2 descending
};

// What the project kind (window) adds to the model; unset hooks do nothing.
struct TProjectHooks {
    std::function<void(wb::shell::MemTable&, bool attach)> SetTableEvents;
    // The kind's InitVariantTables: runs the base body (InitVariantTablesBase) and its own steps.
    std::function<void(int variant)> InitVariantTables;
    std::function<void(int variant)> ActivateVariant;
    std::function<void(int variant, int stage)> CalculateVariant;
    std::function<void(int variant)> CalcBauteile;
    std::function<void(bool modified)> ModifiedChanged;  // "M" in the status bar
    std::function<void()> UpdateVariantCombo;
    std::function<void(bool on)> WaitCursor;
    std::function<void(const QString& text)> ShowError; // a box titled "Fehler"
    std::function<void(wb::shell::MemTable&)> RefreshTable; // the controls bound to a table re-read it
    // A variant left the list (its combo item and the report grid's variant column go).
    std::function<void(int variant)> VariantRemoved;
};

// One undo snapshot: its description and the container bytes.
struct TUndoEntry {
    QString Description;
    QByteArray Stream;
};

class TProjectModel : public QObject {
    Q_OBJECT
public:
    // fileName empty for a new project; tempDir: the project's own temp folder.
    TProjectModel(const QString& fileName, const QString& tempDir, bool startCadImport, QObject* parent = nullptr);
    ~TProjectModel() override;

    TProjectHooks hooks;

    // ---- members of the project window
    int ProjectKind = 0;
    QString FileName, ProjectName, ProjectPath, ProjectTempDir;
    QString CurrentVariantName;
    QStringList VariantNames;    // keys of section "VARIANTEN" in order
    QStringList VariantEntries;  // its lines: name=number/report name
    wb::util::TIniList ProjectIni;
    QStringList ParameterList;
    QStringList BSTListe;
    bool EventsBlocked = false;
    bool AllVariantsRunning = false;
    bool UndoBlocked = false;
    bool CalculationRunning = false;
    bool StartCadImport = false;
    std::array<bool, kVariantCount> CalcDue{};
    std::array<std::array<TSortSetting, kSortTags + 1>, kVariantCount> SortSettings{};
    std::array<QString, 6> RowVariables;
    QVariant DraggedRowID;
    TDeltaList DeltaList;
    int DeltaRecordID = 0;
    std::vector<TUndoEntry> UndoList; // filled by the undo stack
    int UndoIndex = -1;
    // The plant lists of each variant position, filled by the calculations.
    std::array<TPlantLists, kVariantCount> PlantLists;

    TPrjTables& Tables() const { return *m_tables; }
    // The table set of a variant position; nullptr while empty.
    TPrjTables2* VariantTables(int n) const;
    int CurrentVariant() const { return m_currentVariant; }
    bool Modified() const { return m_modified; }
    bool Updating() const { return m_updateLevel > 0; }

    // Sets FileName and derives ProjectName (without extension) and ProjectPath (with '/').
    void SetFileName(const QString& fileName);

    // A new project: opens the project tables, appends the project record and the master data's
    // variant row with their defaults, and opens the master data's tables.
    void NewProject();

    // ---- editing frame
    void SetModified(bool value);
    static void EnsureEditMode(wb::shell::MemTable& table);
    void BeginUpdate();
    void EndUpdate();
    void RefreshVariantTables();
    void PostAllTables();   // a refused post: ShowError, then wb::shell::EAbort
    void CancelAllTables(); // never raises
    int GetNextID();

    // The carrying of a posted change (TabelleAfterPost): resolves the change handler of the main
    // table of table's kind (table: that table or one of its views, positioned on the posted row)
    // of variant `variant` for the row's ID and
    // writes each changed field's new value into the row of that ID of every other variant
    // whose field is not read-only and still holds the former value, and into the rows of
    // selectedIds of the same table unconditionally. Returns the rows written.
    int CarryChange(wb::shell::MemTable& table, int variant, const QList<int>& selectedIds = {});
    // The transfer of a record posted in `variant` (posted positioned on it) into the other
    // variants of the list in list order, by the request's choice and traits. Field-by-field
    // choices use DeltaList as the caller resolved it. The variants' change logs do not record
    // the written values. Returns the variants written.
    int CarryChange(wb::shell::MemTable& posted, int variant, const TCarryRequest& request);
    // The changed fields of the posted row of table (its kind's main table of `variant`) into
    // DeltaList (cleared first), with the row's ID as DeltaRecordID.
    void ResolveDelta(wb::shell::MemTable& table, int variant);
    // The rows with ids of the same table: each field of DeltaList that the table has and may
    // write takes its new value (beforePost runs on the row: the window's checks). Returns the
    // rows written.
    int CarryToRows(wb::shell::MemTable& table, int variant, const QList<int>& ids,
                    const std::function<void(wb::shell::MemTable&)>& beforePost = {});

    // ---- variant list
    void ReadVariantList();
    int VIndexOf(int nr) const;
    int VNrOf(const QString& name) const;
    // The number of the variant of that name; nullopt when the list has none.
    std::optional<int> FindVNr(const QString& name) const;
    QString VBezeichnungOf(int nr) const;
    bool VExists(int nr) const;
    bool VIsActive(const QString& name) const;
    bool VNrIsActive(int nr) const;
    bool HasVariants() const { return VariantNames.size() > 1; }
    // EGUIException "Es sind noch keine Varianten vorhanden." without variants.
    void RequireVariants() const;
    // Refuses (EGUIException) an empty name or one the list holds already, "Stammdaten" included,
    // compared as the INI list compares keys; exceptNr is the variant being renamed.
    void CheckVariantName(const QString& name, int exceptNr = -1) const;
    // Adds a line for a new variant at the first free number; returns the number.
    int AddVariantEntry(const QString& name, const QString& reportName);
    void SwitchVariant(int n);
    // Writes section "VARIANTEN" again in the order of VariantNames/VariantEntries (after the
    // order dialog) and marks the project modified.
    void ApplyVariantOrder();
    // Moves the variant at list position from (1..) to position to, in both lists.
    void MoveVariant(int from, int to);
    // Renames the current variant; false when nothing changed.
    bool RenameVariant(const QString& newName, const QString& newReportName);
    void SetVariantActive(int nr, bool active);
    void DeleteVariantInvestments();
    // Through the kind's operation when it is hooked, else the base body.
    void InitVariantTables(int n);
    void InitVariantTablesBase(int n);

    // ---- variant records
    void NewVariantRecord(int source, int target);
    void CopyVariantRecord(int source, int target);
    void CheckVariantCombination(int source, wb::shell::MemTable& target);
    void DeleteVariantData(int n);

    // ---- other services
    void CalculateAllVariants();
    void MarkAllVariantsDue() { CalcDue.fill(true); }
    void ApplySortOrder(int variant, wb::shell::MemTable& table) const;
    // A header click on a column of a grid of table tag: the column was sorted ascending when
    // sortedAscending is true.
    void SetColumnSort(int tag, const QString& fieldName, bool sortedAscending);
    static void AddUniqueToList(QString& text, const QString& item);

    // Empties the project's temp folder (files, also read-only ones; folders stay).
    void ClearProjectTemp() const;
    // Makes a new sub-folder of the process's temp folder for one project (with '/').
    static QString CreateProjectTempDir(const QString& processTempDir);

signals:
    void modifiedChanged(bool modified);

private:
    QString valueOf(const QString& name) const;
    QString entryValue(int index) const; // value of the entry at a position of VariantNames
    // The line of section "VARIANTEN" with that name and number, -1 when none.
    int variantLine(const QString& name, int nr) const;
    static QString numberText(const QString& value);
    int locateVariantRow(int nr) const; // moves VariantenTabelle; false when missing
    void checkVariant(int n) const;

    std::unique_ptr<TPrjTables> m_tables;
    std::array<std::unique_ptr<TPrjTables2>, kVariantCount> m_variants;
    int m_currentVariant = 0;
    bool m_modified = false;
    int m_updateLevel = 0;
};

} // namespace wb::project
