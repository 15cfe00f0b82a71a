#pragma once
// "Daten des unbeheizten Glasvorbaues": the sunspace data of the current zone row, edited in place.
// The two area edits open the window's take-off sheet (Tags 6 and 17); their labels are blue
// while the value comes from a sheet. "Schliessen" commits the focused edit; there is no cancel.
#include "shell/dataext/DataSource.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace wb::shell {
class FieldBinder;
class MemTable;
}

namespace wb::window4108 {

class TfrmWiGa : public QDialog {
    Q_OBJECT
public:
    // zones: the variant's zone table at its current row; zoneList: the zones to choose the
    // adjacent heated zone from (ZonenLookup1); spreadEdit: the window's SpreadEditClick.
    TfrmWiGa(QWidget* owner, wb::shell::MemTable& zones, wb::shell::MemTable* zoneList,
             std::function<void(QObject* sender)> spreadEdit);
    ~TfrmWiGa() override;

    QLabel* lblGlasflaeche = nullptr;
    QLabel* lblWohnflaeche = nullptr;
    QPushButton* btnOK = nullptr;
    QWidget* control(const QString& name) const;

    // The label colours from WGFMemoUsed and FMemoUsed.
    void FlaechenDBChange();
    void btnCloseClick();

private:
    wb::shell::DataSource m_zones;
    wb::shell::DataSource m_list;
    wb::shell::FieldBinder* m_binder = nullptr;
    std::function<void(QObject*)> m_spreadEdit;
};

} // namespace wb::window4108
