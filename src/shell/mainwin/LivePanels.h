#pragma once
// The live result docks of the main window: "LiveResults" (24 value fields), "EnEV" (bars of
// the building's values against the permitted ones), "LiveChart" and "LiveTab"; the eight
// result properties the project windows write; the users' arrangement of the panels by drag and
// drop and popup menu, kept in "panels.ini".
#include "shell/mainwin/ResultBar.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QDockWidget;
class QFrame;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QTextEdit;
class QToolButton;

namespace wb::shell {

class FlowLayout;
class MainCommands;

// The drag object of a dragged panel: its drag image is the main window's DragImageList.
class TMyDragObject {
public:
    TMyDragObject(QWidget* panel, const QPixmap* images) : Panel(panel), m_images(images) {}
    QPixmap GetDragImages() const { return m_images ? *m_images : QPixmap(); }
    QWidget* Panel;
private:
    const QPixmap* m_images;
};

class TLivePanels : public QObject {
    Q_OBJECT
public:
    // Creates the four docks in the bottom area of window, tabbed with tabWith when given.
    TLivePanels(QMainWindow* window, QDockWidget* tabWith = nullptr);
    ~TLivePanels() override;

    // The eight properties: each setter stores the value and redraws only on a change.
    float toolHt() const { return m_Ht; }
    float toolZulHt() const { return m_ZulHt; }
    float toolRefHt() const { return m_RefHt; }
    float toolQp() const { return m_Qp; }
    float toolZulQp() const { return m_ZulQp; }
    float toolEEWG() const { return m_EEWG; }
    bool toolEnEV() const { return m_EnEV; }
    bool toolKfW() const { return m_KfW; }
    void SettoolHt(float v);
    void SettoolZulHt(float v);
    void SettoolRefHt(float v);
    void SettoolQp(float v);
    void SettoolZulQp(float v);
    void SettoolEEWG(float v);
    void SettoolEnEV(bool v);
    void SettoolKfW(bool v);

    void UpdateQpDisplay();
    void UpdateHtDisplay();
    void UpdateRefHtDisplay();
    void UpdateEEWGDisplay();
    void ClearResults();

    // The value field by its name ("tooledtAn") or Tag 1..24.
    QLineEdit* field(const QString& name) const;
    QLineEdit* fieldByTag(int tag) const;
    void setField(const QString& name, const QString& text);

    TResultBar* qpBar() const { return m_qp; }
    TResultBar* htBar() const { return m_ht; }
    TResultBar* refHtBar() const { return m_refHt; }
    TGradientBar* eewgBar() const { return m_eewg; }
    QLabel* eewgLabel() const { return m_eewgLabel; }
    QLabel* sonder(int i) const { return i == 1 ? m_sonder1 : m_sonder2; }
    QLabel* meanU(int i) const { return m_meanU.value(i); } // 15 indicators in design order

    QDockWidget* dock(const QString& name) const;
    QList<QDockWidget*> docks() const;
    QWidget* resultsPanel() const { return m_pnlResults; }
    QWidget* enevPanel() const { return m_pnlEnEV; }
    QMenu* resultsPopup() const { return m_popResults; }
    QMenu* enevPopup() const { return m_popEnEV; }
    QComboBox* grafikLookup() const { return m_grafik; }
    QComboBox* tabelleLookup() const { return m_tabelle; }
    QLabel* chartImage() const { return m_image; }
    QTextEdit* liveTable() const { return m_table; }
    int tableZoom() const { return m_zoom; }

    // Panels of a flow panel in their current order (hidden ones included).
    QList<QWidget*> order(QWidget* flowPanel) const;
    QWidget* panelByTag(QWidget* flowPanel, int tag) const;
    // The visible panels' hints in order (what the user sees).
    QStringList visibleHints(QWidget* flowPanel) const;

    // Drag and drop.
    std::unique_ptr<TMyDragObject> PanelStartDrag(QWidget* panel, QPoint hotSpot);
    std::unique_ptr<TMyDragObject> EditStartDrag(QWidget* control, QPoint hotSpot);
    bool ResultsPanelDragOver(QWidget* target, QWidget* source) const;
    void ResultsPanelDragDrop(QWidget* target, QWidget* source);
    void ResultsEditDragDrop(QWidget* target, QWidget* source) { ResultsPanelDragDrop(target, source); }
    bool EnEVPanelDragOver(QWidget* target, QWidget* source) const;
    void EnEVPanelDragDrop(QWidget* target, QWidget* source);
    void EnEVEditDragDrop(QWidget* target, QWidget* source) { EnEVPanelDragDrop(target, source); }
    QPoint DragHotSpot;
    QPixmap DragImageList;

    // Popup items.
    void PnlResultPopItemClick(QAction* item);
    void PnlEnEVPopupItemClick(QAction* item);

    // "panels.ini".
    void restoreArrangement(const QByteArray& iniText);
    QByteArray arrangementText() const;

    // Toggle buttons (the command table's checkable entries) and the docks; the special-proof
    // panels run the evaluation command "mmAusSonder" when it is enabled.
    void attachToggles(MainCommands& commands);
    void syncToggles(); // after the docking layout was restored
    void btnZoomInClick();
    void btnZoomOutClick();
    void btnZoom100Click();

    std::function<void(const QString&)> showMessage; // "Dragimage add failed"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildResults();
    QWidget* buildEnEV();
    QWidget* buildChart();
    QWidget* buildTable();
    QWidget* panelOf(QWidget* w) const;
    QWidget* flowOf(QWidget* panel) const;
    void makeDraggable(QWidget* panel);
    void dropOn(QWidget* target, QWidget* source);
    void applyOrder(QWidget* flowPanel);
    void rebuildPopup(QWidget* flowPanel);
    void popupClick(QWidget* flowPanel, QAction* item);
    void startDrag(QWidget* control);
    void applyZoom();

    QMainWindow* m_window;
    QDockWidget* m_dockResults;
    QDockWidget* m_dockEnEV;
    QDockWidget* m_dockChart;
    QDockWidget* m_dockTab;
    QWidget* m_pnlResults = nullptr;
    QWidget* m_pnlEnEV = nullptr;
    FlowLayout* m_flowResults = nullptr;
    FlowLayout* m_flowEnEV = nullptr;
    QList<QWidget*> m_orderResults;
    QList<QWidget*> m_orderEnEV;
    QMenu* m_popResults = nullptr;
    QMenu* m_popEnEV = nullptr;
    QList<QLineEdit*> m_fields;
    TResultBar* m_qp = nullptr;
    TResultBar* m_ht = nullptr;
    TResultBar* m_refHt = nullptr;
    TGradientBar* m_eewg = nullptr;
    QLabel* m_eewgLabel = nullptr;
    QLabel* m_sonder1 = nullptr;
    QLabel* m_sonder2 = nullptr;
    QList<QLabel*> m_meanU;
    QComboBox* m_grafik = nullptr;
    QComboBox* m_tabelle = nullptr;
    QLabel* m_image = nullptr;
    QTextEdit* m_table = nullptr;
    double m_tableFont = 0;
    int m_zoom = 100;
    int m_eewgDraws = 0;
    QPointer<QWidget> m_pressed;
    QPointer<MainCommands> m_commands; // a click on a special-proof panel runs "mmAusSonder"
    QPointer<QWidget> m_pressedSonder;
    QPoint m_pressPos;

    float m_Ht = 0, m_ZulHt = 0, m_RefHt = 0, m_Qp = 0, m_ZulQp = 0, m_EEWG = 0;
    bool m_EnEV = false, m_KfW = false;

public:
    int eewgDrawCount() const { return m_eewgDraws; }
};

} // namespace wb::shell
