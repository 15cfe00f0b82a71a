#pragma once
// Pieces both project windows use alike: the calculation log into the window's list and the main
// window's log, the climate combo box for the services' climate handler, and the summer
// heat-protection display of the current room.
#include "project/services/ProjectServices.h"
#include "project/services/TProjectServices.h"

#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QWidget;

namespace wb::shell {
class MemTable;
}

namespace wb::project {

class TPrjTables2;
class TProjektClass;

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

} // namespace wb::project
