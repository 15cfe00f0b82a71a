#pragma once
// The building-services page "Technik" of both DIN V 18599 windows: system and function selectors,
// the kind list, the type notebook, the fixed controls a kind shows, twelve value positions with
// the kernel's values beside them, the kind's generated input rows, the circuit and unit trees,
// the type filter and the zone check list, bound to the shown variant's building-services table.
#include "kernel18599/coupling/KernelComponentResults.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QDialog;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;

namespace wb::shell {
class DataSource;
class FieldBinder;
class MemTable;
} // namespace wb::shell
namespace wb::project {
class TPrjTables2;
}

namespace wb::window18599 {

struct TTechnikSources {
    wb::shell::MemTable* Catalogue = nullptr; // Anlagen2Tabelle
    wb::shell::MemTable* InputRows = nullptr; // EnergieInputTabelle2
    // The kernel's values of a row in the shown variant (unset: none, as before a calculation).
    std::function<wb::kernel::KernelComponentResults(const wb::kernel::KernelComponentRow&)> Results;
    // What the wizard's build needs of the window: the next free ID, the calculation mode and the
    // one-zone setting, one bulk update around the build, the undo entry, a message box.
    std::function<int()> NextId;
    std::function<int()> Modus;
    std::function<bool()> OneZone;
    std::function<void(const std::function<void()>&)> Bulk;
    std::function<void(const QString&)> Undo;
    std::function<void(const QString&)> Message;
    // The launchers of the consumption and renewable-electricity dialogs and the one-record
    // synchronisation (the window's).
    std::function<void()> Verbrauch, RegEnergy, Sync;
    std::function<wb::shell::MemTable*()> Project; // ProjektTabelle: the part-list editor's storey option
};

class TTechnikPage18599 : public QWidget {
public:
    // kind 3 (residential) or 2 (non-residential).
    TTechnikPage18599(int kind, TTechnikSources sources, QWidget* parent = nullptr);
    ~TTechnikPage18599() override;

    // Binds the page to a variant's tables (nullptr: unbound).
    void BindVariant(wb::project::TPrjTables2* set);

    // The notebook page, kind list, positions and input rows of the current row. sender: the
    // control whose change asked for it; none (a scroll, a post) resets no field.
    void cbKomponentenChange(QObject* sender = nullptr);
    void eFilterChange();
    void BuildETree();
    void FillZoneList();
    // A new row: the system and function selectors open, page "00".
    void NewRecord();
    // After a post or cancel: the selectors close.
    void CloseSelectors();
    // "Geometrie": L and B of the circuit's own geometry from its part list (the registry's editor).
    void btnEnergieGeometrieClick();
    // Runs the part-list editor (tests answer it); unset: exec(). Returns its modal result.
    static std::function<int(QDialog&)>& geometryRun();
    // "Assistent für Anlagentechnik": the wizard on the shown variant; after "Fertig" its rows.
    void btnTechAssClick();
    // Runs the wizard modally (tests answer it); unset: exec(). Returns the modal result.
    static std::function<int(QDialog&)>& wizardRun();

    QString CurrentPage() const;
    QWidget* control(const QString& name) const;

    QComboBox *cbTyp = nullptr, *cbFunktion = nullptr, *dblcbEH = nullptr, *cbEFilter = nullptr;
    QComboBox *dblcbStrKreis = nullptr, *dblcbZone = nullptr, *dblcbUID = nullptr;
    std::array<QComboBox*, 3> dblcbEEH{};
    std::array<QLineEdit*, 3> dbedtEEHD{};
    QLineEdit *dbedtBezeichnung = nullptr, *dbceEnergieInvest = nullptr, *dbedtUDeckung = nullptr,
              *dbedtBaujahr = nullptr;
    QCheckBox *dbcbUseGeometry = nullptr, *dbcbUseWPData = nullptr;
    QStackedWidget* nbTyp = nullptr;
    QTabWidget* pcEnergie = nullptr;
    QTreeWidget *cxTreeListKreis = nullptr, *cxTreeListErzeuger = nullptr;
    QListWidget* cxDBCheckListBoxZones = nullptr;
    QLabel *lblInfoText = nullptr, *lblEnergieSynchron = nullptr, *lblEnergieVari = nullptr;
    struct Position {
        QWidget* pnl = nullptr;
        QLabel* lbl = nullptr;    // "Label [unit]"
        QLineEdit* edt = nullptr; // the parameter's field
        QLabel* kernel = nullptr; // the kernel's value
        QPushButton* values = nullptr; // monthly values in place of the edit ("Werte...")
        int param = 0;
    };
    // A parameter entered as twelve monthly values (the solar pump's operating hours).
    static bool MonthlyParameter(int typ, int funktion, int subTyp, int parameter);
    // The value button of position i (0..11): the monthly-values dialog on the current row.
    void MonthlyValuesClick(int position);
    // Runs the monthly-values dialog (tests answer it); unset: exec(). Returns its modal result.
    static std::function<int(QDialog&)>& monthlyRun();
    std::array<Position, 12> pos{};
    QWidget* inputPanel = nullptr; // the kind's generated input rows

private:
    void build();
    void selectorChanged(QObject* sender);
    void kindChosen();
    void zonesTicked();
    void showZoneTicks();
    void fillLookups();
    int field(const char* name) const;

    const int m_kind;
    TTechnikSources m_src;
    wb::project::TPrjTables2* m_set = nullptr;
    std::unique_ptr<wb::shell::DataSource> m_source;
    std::unique_ptr<wb::shell::FieldBinder> m_binder;    // fixed controls
    std::unique_ptr<wb::shell::FieldBinder> m_posBinder; // positions of the shown kind
    QString m_shownKind;
    QWidget* m_inputHolder = nullptr; // holds inputPanel in the editor's rows
    bool m_busy = false;
};

} // namespace wb::window18599
