#pragma once
// The CAD box: a scrollable canvas that paints the drawing and feeds its mouse and key events to
// the editing model, 7 x 7 pick-point panels, menus built from the model's tables, rulers in a
// 22-pixel margin, the status text, and the room text and files.
#include "cad/model/RoomText.h"
#include "cad/model/VekSurface.h"
#include "cad/widgets/WidgetCadUi.h"

#include <QImage>
#include <QScrollArea>
#include <QWidget>
#include <climits>
#include <functional>
#include <map>
#include <memory>

namespace wb::cad {

class TVekCanvas : public QWidget {
public:
    TVekCanvas(TVekSurface* surface, QWidget* parent);
    void SyncPickPoint(TVekPickPoint* pp);
    // The drawing changed: everything is painted anew.
    void UpdateAll()
    {
        m_dirty = true;
        update();
    }
    // Only the rubber feedback changed: the drawing is taken from the last painting.
    void UpdateRubbers(const QRegion& region) { update(region); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    TVekSurface* m_surface;
    std::map<TVekPickPoint*, QWidget*> m_panels;
    QImage m_drawing; // background and drawing without the rubber feedback (the labels are copied onto an image)
    bool m_dirty = true;
    TBackgroundCache m_background;
};

class TVekCadBox : public QWidget {
public:
    explicit TVekCadBox(QWidget* parent = nullptr);
    ~TVekCadBox() override;

    TVekSurface& Surface() { return *m_surface; }
    TVekPaintBox& PaintBox() { return m_pb; }
    TVekCanvas* Canvas() const { return m_canvas; }
    // The user interface; a test may put its own in place.
    void SetUi(ICadUi* ui) { m_pb.Ui = ui ? ui : &m_widgetUi; }

    TBCadSettings GetSettings() const { return m_pb.GetSettings(); }
    void SetSettings(const TBCadSettings& settings);
    void SetDrawMode(TBDrawMode mode) { m_surface->SetDrawMode(mode); }

    TRoom GetRoom() const { return wb::cad::GetRoom(*m_surface); }
    QString GetRoomText() const { return wb::cad::GetRoomText(*m_surface); }
    void SetRoomText(const QString& text, LoadProgress* progress = nullptr) { wb::cad::SetRoomText(*m_surface, text, progress); }
    // Atomic, UTF-8. Throws wb::EWarmbauException when the file cannot be written.
    void SaveToFile(const QString& fileName) const;
    // UTF-8, else CP1252; files above 4 MB are refused; every "ID=" line becomes "ID=0".
    void LoadFromFile(const QString& fileName);
    void Clear();
    TVekPolygon* AddRectangleRoom() { return m_surface->AddRectangleRoom(); }
    TVekPolygon* AddCeilingWindow(int maxWidth, int maxHeight);
    bool ValidateGeometry(QString& message) { return m_surface->IsValid(message); }
    // A polygon through four corners (mm) without the drawing event (the wall-window editor).
    TVekPolygon* AddWindowPolygon(const QPoint& a, const QPoint& b, const QPoint& c, const QPoint& d);
    bool FenestrationMode() const { return m_surface->FenestrationMode; }
    void SetFenestrationMode(bool on) { m_surface->FenestrationMode = on; }
    // The settings dialog; 1 when the settings were changed, else 0.
    int ShowConfig();
    // Size of the visible drawing area in pixels.
    QSize ClientSize();
    // The wall-window editor for a wall of a room polygon; the edited windows on OK. A test may
    // replace how it is run (the default shows it modally).
    std::optional<TBFenestrationArr> EditWallWindows(TVekPolygon* polygon, TVekGLine* wall);
    std::function<int(class TfrmVekFenestration&)> ExecFenestration;

    std::function<void(const QString&)> OnChangeStatusText;
    // The room events of the host; values are written back into the drawing afterwards (the height
    // goes to every wall of the room).
    std::function<void(TVekPolygon* sender, double& height, double& thickness, bool& isOuterWall, int& deviceID,
                       QString& notes)>
        OnSetWallProperties;
    std::function<void(TVekPolygon* sender, QString& notes)> OnSetProjProperties;
    std::function<void(TVekPolygon* sender, int& deviceID, QString& notes)> OnSetFenProperties;
    // A single line or a polygon was finished (the polygon the drawing names; after SetRoomText the room).
    std::function<void(TVekLLine* sender)> OnDrawSingleLine;
    std::function<void(TVekPolygon* sender)> OnDrawPolygon;
    std::function<void(TVekPickPoint* sender)> OnPickPointMoved;
    std::function<void(TVekPolygon* sender)> OnGeometryChanged;
    std::function<void(TVekPolygon* sender, TVekGLine* wall)> OnUpdFenByDialog;
    // A left click on a wall (window Nr -1, every other field zero) or on a window in it.
    std::function<void(TVekPolygon* sender, TVekGLine* wall, const TFenestration& window, bool wallActivated,
                       bool windowActivated)>
        OnWallLeftClicked;
    QString StatusText() const { return m_status; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void layoutChildren();
    void mouseMoved(const QPoint& mm);
    // A change of the rubber list repaints only the toggled outlines; anything else the whole canvas.
    void invalidateCanvas();
    QVector<TRubber> m_rubbers; // the list at the last invalidation

    TVekPaintBox m_pb;
    TWidgetCadUi m_widgetUi;
    std::unique_ptr<TVekSurface> m_surface;
    QScrollArea* m_scroll = nullptr;
    TVekCanvas* m_canvas = nullptr;
    QString m_status;
    QPoint m_cursor{INT_MAX, INT_MAX}; // pixels of the visible drawing; none until the mouse moved
};

} // namespace wb::cad
