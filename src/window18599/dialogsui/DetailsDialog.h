#pragma once
// The dialogs of the detailed results of a building and of one zone: a result-type combo, four
// tabs with a read-only table and a footer row each (building, reference, difference, percent).
#include "window18599/dialogs/DetailResults.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QScrollArea;
class QTabWidget;
class QTableView;

namespace wb::w18599 {

class DetailTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DetailTableModel(int tab, QObject* parent = nullptr) : QAbstractTableModel(parent), m_tab(tab) {}
    void setRows(const std::vector<DetailRow>& rows);
    int rowCount(const QModelIndex& = {}) const override { return int(m_rows.size()); }
    int columnCount(const QModelIndex& = {}) const override { return 16; }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    int m_tab;
    std::vector<DetailRow> m_rows;
};

class TfrmDetails : public QDialog {
    Q_OBJECT
public:
    // zoneDialog: "TfrmZoneDetails" with seven result types, else "TfrmBuildingDetails".
    TfrmDetails(bool zoneDialog, DetailOwner owner, QWidget* parent = nullptr);

    const wb::kernel::KernelBuilding* Building = nullptr;
    const wb::kernel::KernelBuilding* RefBuilding = nullptr;
    int ZoneID = 0;
    CarrierNamer carrierName;
    std::function<void(const QString&)> showError; // the application's error display

    const DetailGrids& grids() const { return m_grids; }
    const DetailTotals& Totals() const { return m_grids.totals; }
    const QStringList& CarrierKeys() const { return m_grids.carrierKeys; }
    void FillDetails();

    QComboBox* cxcbTyp;
    QComboBox* cxcbAuswahl;
    QTabWidget* cxPageControl1;
    QTableView* views[4];
    DetailTableModel* models[4];
    QLabel* footers[4][16];
    QLabel* lblLossFree; // "Ohne Verluste gerechnet:" and what the kernel counted on a fallback

protected:
    void showEvent(QShowEvent* e) override;

private:
    void updateFooters();
    bool m_zone;
    DetailOwner m_owner;
    DetailGrids m_grids;
    QScrollArea* m_lossFreeArea;
    bool m_refHidden = false;
};

} // namespace wb::w18599
