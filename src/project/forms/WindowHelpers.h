#pragma once
// Pieces both project windows use alike: the calculation log into the window's list and the main
// window's log, the climate combo box for the services' climate handler, the summer
// heat-protection display of the current room, the field hooks of their pages (help, registry
// dialogs, a construction's type, a room window's glazing), the close question and the main
// window as it is without a project.
#include "project/services/ProjectServices.h"
#include "project/services/TProjectServices.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

class QComboBox;
class QDialog;
class QUrl;
class QWidget;

namespace wb::shell {
class MemTable;
}

namespace wb::project {

class TPrjTables2;
class TProjektClass;
class TProjectServices;

// The calculation's lines: "level text" into messages and the main window's log.
class TWindowCalcLog final : public ICalcLog {
public:
    explicit TWindowCalcLog(QStringList& messages) : m_messages(messages) {}
    void AddMessage(const QString& text, int level) override;
    void ClearMessages() override;

private:
    QStringList& m_messages;
};

// A window's climate combo box; item changes made here fire no handler.
class TKlimaComboBox final : public IKlimaComboBox {
public:
    explicit TKlimaComboBox(QComboBox* c) : m_c(c) {}
    QString Text() const override;
    int ItemIndex() const override;
    void SetItems(const QStringList& items) override;
    void SelectText(const QString& text) override;
    void SetHandlerAttached(bool attached) override;

private:
    QComboBox* m_c;
};

// The summer heat-protection display of the current room of set's room table: the simulation's
// over-temperatures when the room uses it, else S vorh and S zul after DIN 4108-2, with the
// verdict; an error of the proof shows its text and empties the values. control finds a widget
// of the window by name (labels and edits it does not find are skipped).
void ShowSummerProofOfRoom(const std::function<QWidget*(const QString&)>& control, TPrjTables2& set, int kind,
                           int climateRegion);

// The window's economy factors into its edits edtMWE, edtMWW, edtepn, edtapn and edtFakTech
// (found by control); a calculation that fails leaves them as they are.
void ShowEconomicFactors(const TProjektClass& w, const std::function<QWidget*(const QString&)>& control);

// The current window construction (its glazing values and its name as "Fenster") as a new row of
// the window catalogue, which is opened when closed.
void StoreWindowConstruction(wb::shell::MemTable& construction, wb::shell::MemTable& catalogue);

// The text an edit, spin box or combo box shows; empty for other widgets.
QString ControlText(QWidget* w);

// Opens a help page: base is the help's address (empty: the program's setting, else the "Hilfe"
// folder beside the program), urlOf makes the page's address of it, open opens it (unset: the
// desktop). A missing page or one that does not open goes to error as "Die Hilfe ist nicht
// verfügbar: " and its place.
void ShowHelpPage(QString base, const std::function<QString(const QString& base)>& urlOf,
                  const std::function<bool(const QUrl&)>& open, const std::function<void(const QString&)>& error);

// The registry's dialog form for table and detail (when given) run through run; false, with the
// "nicht verfügbar" text through notice (the window's message log), when the registry has no
// dialog of that name or cannot make it.
bool RunRegistryDialog(QWidget* owner, const char* form, wb::shell::MemTable* table,
                       const std::function<int(QDialog&)>& run, const std::function<void(const QString&)>& notice,
                       wb::shell::MemTable* detail = nullptr);

// The filters of the component and window proof tables ("Bauteilnachweis13Tabelle",
// "Bauteilnachweis13Tabelle2", found through table) set to these texts.
void FilterProofTables(const std::function<wb::shell::MemTable*(const QString&)>& table, const QString& components,
                       const QString& windows);

// A construction given another type (type: Nr., BTNachweisTyp, Innen, Aussen, RDIN of the type
// catalogue) while its row edits: the proof kind of another type cleared, the surface resistances
// taken, U (its change handler held) and kkorr recomputed, the materials from materialLookup
// when given.
void ApplyConstructionType(wb::shell::MemTable& construction, const QVariantList& type, TProjectServices& services,
                           wb::shell::MemTable* materialLookup);

// The glazing of window k (1..4) of the room's current row: g and the glazing type of its window
// construction; found false when the window or its construction is missing.
struct TRoomGlazing {
    bool found = false;
    double g = 0;
    int glazing = 0;
};
TRoomGlazing RoomWindowGlazing(TPrjTables2& set, wb::shell::MemTable& room, int k);

// The close question of a project window: pending edits of the project records posted (the project
// then counts as modified); unmodified or answered No (the changes dropped) it may close, Yes saves
// and lets it close when the save went through, Cancel keeps it. answer stands in for the box
// "Bestätigung" (Yes, No, Cancel).
bool AskToCloseProject(TProjektClass& w, const QString& question, const std::function<int(const QString&)>& answer);

// The main window as it is without a project: status panels empty, no special proof, the live
// values' neutral hints (epHint the one of "tooledtep").
void ShowNoProject(const QString& epHint);

} // namespace wb::project
