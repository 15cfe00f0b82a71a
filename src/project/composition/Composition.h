#pragma once
// The report composition of a project: the block tree, the block lookup, adding a text file,
// format words, moving rows of the sortable grids, clearing, saving and loading ".sel" files.
// Headless: the windows bind these to their tree, grid and dialogs.
#include "project/model/ProjectModel.h"
#include "shell/base/LoadProgress.h"
#include "shell/data/MemTable.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace wb::project {

// Block kinds of the composition's Typ field.
enum TBlockKind : quint8 {
    bkText = 0, bkGrafik = 1, bkTabelle = 2, bkFormular = 3, bkVariante = 4, bkTextfile = 5
};

// Format bits of a block.
enum TFormatBit : quint16 {
    fbPagenum = 1, fbPagecount = 2, fbHeadline = 4, fbLinecont = 8, fbNewbefore = 16, fbNewafter = 32
};

inline constexpr auto kInhaltsverzeichnis = "Inhaltsverzeichnis";

// The four block catalogues and the text modules' folder.
struct TBlockCatalogues {
    wb::shell::MemTable* Bausteine = nullptr; // key Baustein
    wb::shell::MemTable* Grafiken = nullptr;  // key Bezeichnung
    wb::shell::MemTable* Tabellen = nullptr;  // key Bezeichnung
    wb::shell::MemTable* Formulare = nullptr; // key Name
    QString TextDir;                          // with trailing '/'
};

// What the lookup reads of the project window.
struct TBlockContext {
    int ProjectKind = 0;    // 1, 2 or 3
    int Modus = 0;          // calculation mode of the project table
    bool Bedarfsausweis = false;
    bool KfWEffizienzhaus = false;
    QString ProjectPath;    // with trailing '/'
    std::function<void(const QString&)> Hint; // message log, level 1
};

struct TBausteinInfo {
    quint8 Kind = 0;
    QString FileName;
    quint8 FormNr = 0;
    quint16 Format = 0;
    QString Content;
    int Steps = 0;
};

// True when the block exists and is valid for variant (-1: no validity test, 0 master data);
// refusals are hints only when messages is on. Each catalogue stays on the row it found.
bool GetBausteinInfo(const TBlockCatalogues& cat, const TBlockContext& ctx, const QString& name,
                     TBausteinInfo& info, int variant, bool messages);

// The format word from the six catalogue booleans of the current row.
quint16 catalogueFormat(wb::shell::MemTable& t);
// The dialog's word: rebuilt from its four boxes alone (bits 1 and 2 go).
quint16 formatFromBoxes(bool linecont, bool headline, bool newBefore, bool newAfter);
// "als Vorgabe speichern" for a text module: writes the four bits into the catalogue row whose
// file name (without folder) equals the block's; false when none matches or the kind is not 0.
bool StoreFormatDefault(wb::shell::MemTable& bausteine, quint8 kind, const QString& fileName, quint16 format);

// ---- tree of available blocks
struct TTreeEntry {
    QString Text;
    int Image = 0;
    bool Overlay = false; // valid only in variants
};
struct TTreeCategory {
    QString Caption;
    int Image = 0; // 0 texts, 1 graphics, 2 tables, 3 forms, 4 variants
    std::vector<TTreeEntry> Entries;
};
// The categories in their order of adding ("Formulare", "Textbausteine", "Grafiken", "Tabellen",
// "Varianten" for the master data only), each level sorted alphabetically as the tree shows it.
std::vector<TTreeCategory> BuildReportTree(const TBlockCatalogues& cat, int projectKind, int variant,
                                           const QStringList& variantNames);

// ---- composition operations on the project model
// Appends a dropped tree entry (image = kind) and returns its ID; 0 when refused (category nodes
// are not entries; a second "Inhaltsverzeichnis" of the variant).
qint64 AddDroppedBlock(TProjectModel& m, const QString& text, int image, int droppedVariant);
// Checks a chosen text file and appends a kind-5 row (left in insert state); the error text
// (box "Fehler") or empty.
QString AddTextFileBlock(TProjectModel& m, const QString& path);
void ClearReportBlocks(TProjectModel& m, int variant);
// Writes the composition without variant references; throws EGUIException on a write failure.
void SaveReportComposition(TProjectModel& m, const QString& fileName);
// Replaces variant n's composition by the file's; a bad file throws EGUIException and a cancel
// through progress throws wb::LoadCancelled, both changing nothing.
void LoadReportComposition(TProjectModel& m, const QString& fileName, int variant, wb::LoadProgress* progress = nullptr);
// The same from the file's bytes (fileName names it in errors).
void LoadReportCompositionData(TProjectModel& m, const QByteArray& bytes, const QString& fileName, int variant,
                               wb::LoadProgress* progress = nullptr);
// The rows of one variant's composition in SortOrder.
std::vector<qint64> CompositionIds(TProjectModel& m, int variant);

// Moves the dragged row (m.DraggedRowID) of the grid of table tag to view index target; viewIds
// are the grid's IDs in view order. Other tags move nothing; false when nothing moved.
bool MoveGridRow(TProjectModel& m, int tag, const std::vector<qint64>& viewIds, int target);
// The new SortOrder of view index i when s moves to t.
int movedPosition(int i, int s, int t);

// The choices of the "Variante" column of a composition row: (name, number) of the variant list,
// position 0 only when the block may stand in the master data, the others only when it may stand
// in variants; the row's own variant alone when it may stand in neither.
std::vector<std::pair<QString, int>> ReportVariantChoices(TProjectModel& m, const TBlockCatalogues& cat,
                                                         const TBlockContext& ctx, const QString& block,
                                                         int ownVariant);

// Default composition files: "bervor" + level + ".sel".
QString defaultSelectionName(int level);
// The file to fill an empty composition from: the configuration copy, then the shipped one.
QString defaultSelectionFile(const QString& configDir, const QString& resourceDir, int level);

} // namespace wb::project
