#pragma once
// The report tab of a project window over its composition grid: the tree of available blocks,
// the buttons and menus, drags between tree and grid, the selection files, the default
// composition and the preview of one block. The window gives the page, its bound grid and a host.
#include "project/compositionui/ReportPage.h"
#include "project/compositionui/ReportSelection.h"

#include <QObject>
#include <QVariant>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QPoint;
class QTableView;
class QTreeWidget;
class QVBoxLayout;

namespace wb::project {

// Where the tab finds its files, each with '/'.
struct TReportFolders {
    QString BerichtDir, ConfigDir, ResourceDir;
};

struct TReportTabHost {
    QWidget* Owner = nullptr;
    std::function<TBlockCatalogues()> Catalogues;
    std::function<TBlockContext()> Context;
    std::function<TReportFolders()> Folders;
    std::function<void(const QString& caption, const QString& text)> Message;
    std::function<bool(const QString& text)> Confirm;
    // The file dialogs (save: "Speichern"); unset: QFileDialog.
    std::function<QString(bool save, const QString& title, const QString& folder, const QString& filter)> ChooseFile;
    // The IDs of the grid's selected rows; unset: the grid's selection.
    std::function<std::vector<qint64>()> SelectedIds;
    // The format dialog; unset: exec().
    std::function<int(TFormatForm&)> ExecFormat;
    // The preview of one block (variant -1: none); unset: the program's "ProjectPreview" hook.
    std::function<bool(int variant, const QString& block)> Preview;
    // Whether the tab is the page shown (the default is saved only then).
    std::function<bool()> Shown;
    // The digit of the default file of the master data and of a variant ("bervor" + digit + ".sel").
    int MasterLevel = 1, VariantLevel = 0;
    // A block of the tree is previewed for the shown variant (else for none).
    bool TreePreviewShownVariant = false;
};

class TReportTab : public QObject {
    Q_OBJECT
public:
    // Builds the tree and the button strip above grid in layout of page.
    TReportTab(TProjectModel& model, QWidget* page, QVBoxLayout* layout, QTableView* grid, TReportTabHost host);

    QTreeWidget* SrcList = nullptr;
    QComboBox* cbBericht = nullptr;
    QCheckBox* cbVorgabe = nullptr;

    // "Hinzufügen" while the tree holds a block node; "Entfernen" and "Löschen" while the shown
    // variant's composition has rows.
    void UpdateReportButtons();
    void FillBerichtBausteine();
    void IncludeBtnClick();
    void RemoveBerichtBausteine();
    void ExcludeBtnClick();
    void ExclAllBtnClick();
    void btnBerichtSpeichernClick();
    void btnBerichtLadenClick();
    void btnHoleBerichtClick();
    void btnAddFileClick();
    void btnBearbeitenClick();
    void btnFormatClick();
    void btnVorschauClick();
    void DstVorschauClick();
    void SrcVorschauClick();
    bool SrcListDragOver(QObject* source) const;
    void SrcListDragDrop(QObject* source);
    // Drags onto the grid at a point of its viewport: a block of the tree (no group) goes in at the
    // row there; the one selected grid row moves onto another row.
    bool BerichtGridDragOver(QObject* source, const QPoint& at) const;
    void BerichtGridDragDrop(QObject* source, const QPoint& at);
    // The choices of the "Variante" column of the composition row at view row.
    std::vector<std::pair<QString, int>> VariantChoicesAt(int row);
    // The name the "Variante" column shows for a variant number: "Stammdaten" for 0, the
    // variant's name, "<keine Variante>" for none.
    QString VariantCaption(const QVariant& nr) const;
    // While the tab is shown and cbVorgabe ticked: the composition as the default of the shown
    // kind (master data or variant), then unticked.
    void SaveBerichtVorgabe();
    // Entering the tab: an empty composition takes the default, then the tree is rebuilt.
    void Enter();
    // The host's answers (tests change them).
    TReportTabHost& Host() { return m_host; }

    // The standard forms of the host's answers.
    static std::vector<qint64> gridSelection(QTableView* grid);
    static QString fileDialog(QWidget* owner, bool save, const QString& title, const QString& folder, const QString& filter);
    static bool programPreview(QWidget* owner, int variant, const QString& block,
                               const std::function<void(const QString& caption, const QString& text)>& message);

private:
    std::vector<qint64> selectedIds() const;
    TSelectionHost selectionHost() const;
    TReportPageHost pageHost() const;
    void message(const QString& caption, const QString& text) const;
    bool previewBlock(int variant, const QString& block);
    int defaultLevel() const;

    TProjectModel& m_model;
    QTableView* m_grid;
    TReportTabHost m_host;
    QWidget *m_include = nullptr, *m_exclude = nullptr, *m_excludeAll = nullptr;
};

} // namespace wb::project
