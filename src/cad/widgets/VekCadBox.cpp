#include "cad/widgets/VekCadBox.h"

#include "cad/widgets/VekFenestration.h"

#include "cad/geometry/CommonTools.h"
#include "shell/base/Cp1252.h"
#include "shell/base/Exceptions.h"
#include "shell/loadui/LoadProgressDialog.h"
#include "shell/base/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace wb::cad {

TVekCanvas::TVekCanvas(TVekSurface* surface, QWidget* parent) : QWidget(parent), m_surface(surface)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setObjectName(QStringLiteral("VekCanvas"));
    setAttribute(Qt::WA_OpaquePaintEvent); // the drawing covers every pixel: nothing is painted beneath
}

namespace {

// A pick point's panel: passes its mouse events to the pick point in panel coordinates.
class PickPanel : public QWidget {
public:
    PickPanel(TVekPickPoint* pp, QWidget* parent) : QWidget(parent), m_pp(pp)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        // the marks lie over the drawing: moves over them without a button are the drawing's too
        setMouseTracking(true);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), ToQColor(m_pp->GetColor()));
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        m_pp->PanelMouseDown(e->button(), e->modifiers(), e->position().toPoint().x(), e->position().toPoint().y());
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        m_pp->PanelMouseMove(e->modifiers(), e->position().toPoint().x(), e->position().toPoint().y(), e->buttons());
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        m_pp->PanelMouseUp(e->button(), e->modifiers(), e->position().toPoint().x(), e->position().toPoint().y());
    }

private:
    TVekPickPoint* m_pp;
};

} // namespace

void TVekCanvas::SyncPickPoint(TVekPickPoint* pp)
{
    QWidget*& panel = m_panels[pp];
    if (!panel)
        panel = new PickPanel(pp, this);
    const QRect r = pp->PanelRect();
    panel->setGeometry(r);
    panel->setVisible(pp->GetVisible() && r.width() > 0);
    if (panel->isVisible())
        panel->raise();
    panel->update();
}

namespace {

// Axes at the wall outline's left corner: 30 pixels right and up, each with a two-stroke head.
void paintAxes(QPainter& painter, const TVekSurface& surface)
{
    if (!surface.FenestrationMode || surface.Polygons.empty())
        return;
    const TBCadSettings& st = surface.PaintBox()->Settings();
    const QPoint o = surface.PaintBox()->MMToPixel(surface.Polygons[0]->GetLeftPoint()) + QPoint(-8, 8);
    QPen pen(ToQColor(st.PenColorRectWallNormal));
    pen.setWidth(std::max(1, st.PenWidthRectWall));
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(pen);
    const int x = o.x(), y = o.y();
    painter.drawLine(x, y, x + 30, y);
    painter.drawLine(x + 30, y, x + 26, y - 4);
    painter.drawLine(x + 30, y, x + 26, y + 4);
    painter.drawLine(x, y, x, y - 30);
    painter.drawLine(x, y - 30, x - 4, y - 26);
    painter.drawLine(x, y - 30, x + 4, y - 26);
    painter.restore();
}

} // namespace

void TVekCanvas::paintEvent(QPaintEvent*)
{
    const qreal dpr = devicePixelRatioF();
    if (m_dirty || m_drawing.size() != size() * dpr || m_drawing.devicePixelRatio() != dpr) {
        if (m_drawing.size() != size() * dpr) // else painted over: the background covers it all
            m_drawing = QImage(size() * dpr, QImage::Format_RGB32);
        m_drawing.setDevicePixelRatio(dpr);
        QPainter painter(&m_drawing);
        m_background.Paint(painter, m_surface->PaintBox()->Settings(), size());
        paintAxes(painter, *m_surface);
        m_surface->Paint(painter);
        m_dirty = false;
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_drawing);
    m_surface->PaintRubbers(painter);
}

void TVekCanvas::mousePressEvent(QMouseEvent* e)
{
    if (!hasFocus())
        setFocus();
    const QPoint p = e->position().toPoint();
    m_surface->MouseDown(nullptr, e->button(), e->modifiers(), p.x(), p.y());
}

void TVekCanvas::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    m_surface->MouseMove(nullptr, e->buttons(), e->modifiers(), p.x(), p.y());
}

void TVekCanvas::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    m_surface->MouseUp(nullptr, e->button(), e->modifiers(), p.x(), p.y());
}

void TVekCanvas::keyPressEvent(QKeyEvent* e)
{
    m_surface->KeyDown(e->key());
    QWidget::keyPressEvent(e);
}

TVekCadBox::TVekCadBox(QWidget* parent) : QWidget(parent), m_widgetUi(this)
{
    setObjectName(QStringLiteral("VekCadBox"));
    m_pb.Ui = &m_widgetUi;
    m_surface = std::make_unique<TVekSurface>(&m_pb);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("VekScrollBox"));
    m_canvas = new TVekCanvas(m_surface.get(), m_scroll);
    m_scroll->setWidget(m_canvas);
    m_scroll->setWidgetResizable(false);
    m_widgetUi.AnchorWidget = m_canvas;
    m_pb.OnInvalidate = [this] { invalidateCanvas(); };
    m_pb.OnUpdate = [this] { m_canvas->UpdateAll(); };
    m_pb.OnPickPointChanged = [this](TVekPickPoint* pp) { m_canvas->SyncPickPoint(pp); };
    m_surface->OnMouseMoveMM = [this](const QPoint& mm) { mouseMoved(mm); };
    m_surface->OnPopupMenu = [this](TVekBLine* line, CadMenu* menu, const QPoint& pixel) {
        QMenu m(m_canvas);
        for (const CadMenuItem& item : menu->Items) {
            if (!item.Visible)
                continue;
            if (item.Tag == cmdSeparator) {
                m.addSeparator();
                continue;
            }
            QAction* a = m.addAction(item.Caption);
            a->setEnabled(item.Enabled);
            a->setData(item.Tag);
        }
        if (QAction* chosen = m.exec(m_canvas->mapToGlobal(pixel)))
            line->MenuClick(chosen->data().toInt());
    };
    m_surface->OnSetWallProperties = [this](TVekPolygon* p, TVekGLine*& wall) {
        if (!OnSetWallProperties || !p || !wall)
            return;
        double height = wall->Height, thickness = wall->GetThickness();
        bool outer = wall->IsOuterWall;
        int id = wall->ID;
        QString notes = wall->Notes;
        OnSetWallProperties(p, height, thickness, outer, id, notes);
        wall->SetThickness(thickness);
        wall->IsOuterWall = outer;
        wall->ID = id;
        wall->Notes = notes;
        p->SetHeight(height);
        p->SetVisible(true);
        m_canvas->UpdateAll();
    };
    m_surface->OnSetProjProperties = [this](TVekPolygon* p) {
        if (OnSetProjProperties && p)
            OnSetProjProperties(p, p->Notes);
    };
    m_surface->OnSetFenProperties = [this](TVekPolygon* p) {
        if (OnSetFenProperties && p)
            OnSetFenProperties(p, p->ID, p->Notes);
    };
    // the rulers follow the scroll positions
    connect(m_scroll->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
    m_surface->OnDrawSingleLine = [this] {
        if (OnDrawSingleLine && !m_surface->Lines.empty())
            OnDrawSingleLine(m_surface->Lines.back().get());
    };
    m_surface->OnDrawPolygon = [this](TVekPolygon* p) {
        if (OnDrawPolygon && p)
            OnDrawPolygon(p);
    };
    m_surface->OnPickPointMoved = [this](TVekPickPoint* pp) {
        if (OnPickPointMoved)
            OnPickPointMoved(pp);
    };
    m_surface->OnGeometryChanged = [this](TVekPolygon* p) {
        if (OnGeometryChanged)
            OnGeometryChanged(p);
    };
    m_surface->OnUpdFenByDialog = [this](TVekPolygon* p, TVekGLine* wall) {
        if (OnUpdFenByDialog && p && wall)
            OnUpdFenByDialog(p, wall);
    };
    m_surface->OnWallLeftClicked = [this](TVekPolygon* p, TVekGLine* wall, const TBFenestration& f, bool wallOn,
                                          bool windowOn) {
        if (!OnWallLeftClicked)
            return;
        // a hit on the wall itself: number -1, nothing else
        const TFenestration w = f.Nr < 0 ? TFenestration{-1} : ToFenestration(f);
        OnWallLeftClicked(p, wall, w, wallOn, windowOn);
    };
    m_surface->OnEditWallWindows = [this](TVekPolygon* p, TVekGLine* wall) { return EditWallWindows(p, wall); };
    resize(200, 200);
    layoutChildren();
}

std::optional<TBFenestrationArr> TVekCadBox::EditWallWindows(TVekPolygon* polygon, TVekGLine* wall)
{
    if (!polygon || !wall)
        return std::nullopt;
    TfrmVekFenestration editor(this);
    editor.SetUi(m_pb.Ui);
    editor.Settings = GetSettings();
    editor.OnSetFenProperties = OnSetFenProperties;
    editor.WallLength = wall->GetLengthMM();
    editor.WallHeight = wall->GetHeightMM();
    editor.Windows = wall->Windows;
    editor.WallNr = wall->Nr;
    editor.NextWallNr = polygon->NextWallNrOf(wall->Nr);
    editor.PrevWallNr = polygon->PrevWallNrOf(wall->Nr);
    QString error;
    if (!editor.Prepare(&error)) {
        m_pb.Ui->ShowError(error);
        return std::nullopt;
    }
    const int result = ExecFenestration ? ExecFenestration(editor) : editor.exec();
    if (result != mrOk)
        return std::nullopt;
    return editor.Windows;
}

TVekPolygon* TVekCadBox::AddWindowPolygon(const QPoint& a, const QPoint& b, const QPoint& c, const QPoint& d)
{
    TVekPolygon* p = m_surface->NewPolygon();
    p->SetQuad(a, b, c, d);
    m_canvas->UpdateAll();
    return p;
}

QSize TVekCadBox::ClientSize()
{
    layoutChildren();
    return m_scroll->maximumViewportSize();
}

int TVekCadBox::ShowConfig()
{
    ConfigRequest rq;
    rq.Settings = GetSettings();
    rq.ClientWidth = ClientSize().width();
    const auto s = m_pb.Ui->Config(rq);
    if (!s)
        return 0;
    SetSettings(*s);
    return 1;
}

TVekCadBox::~TVekCadBox()
{
    m_pb.OnPickPointChanged = nullptr;
    m_pb.OnInvalidate = nullptr;
    m_pb.OnUpdate = nullptr;
    m_surface.reset();
}

namespace {

// Pixel rectangles along a rubber outline, widened by the pen.
QRegion rubberRegion(const TVekPaintBox& pb, const TRubber& r)
{
    QRegion region;
    const int n = int(r.points.size());
    const int edges = r.kind == TRubber::Line ? n - 1 : n;
    for (int i = 0; i < edges; ++i) {
        const QPoint a = pb.MMToPixel(r.points[i]), b = pb.MMToPixel(r.points[(i + 1) % n]);
        region += QRect(a, b).normalized().adjusted(-2, -2, 2, 2);
    }
    return region;
}

} // namespace

void TVekCadBox::invalidateCanvas()
{
    const QVector<TRubber>& now = m_surface->Rubbers();
    if (now == m_rubbers) {
        m_canvas->UpdateAll();
        return;
    }
    QRegion region;
    for (const TRubber& r : m_rubbers)
        if (!now.contains(r))
            region += rubberRegion(m_pb, r);
    for (const TRubber& r : now)
        if (!m_rubbers.contains(r))
            region += rubberRegion(m_pb, r);
    m_rubbers = now;
    m_canvas->UpdateRubbers(region);
}

void TVekCadBox::SetSettings(const TBCadSettings& settings)
{
    const TBCadSettings old = m_pb.Settings();
    m_pb.SetSettings(settings);
    // the drawn objects keep their own colours and dimensioning flag
    TVekSurface& sf = *m_surface;
    if (settings.PenColor != old.PenColor || settings.Dimensioning != old.Dimensioning) {
        for (const auto& l : sf.Lines) {
            if (settings.PenColor != old.PenColor)
                l->SetPenColor(settings.PenColor);
            l->SetDimensioning(settings.Dimensioning);
        }
        for (const auto& p : sf.Polygons) {
            if (settings.PenColor != old.PenColor && p->GetKind() != pkWallOutline)
                p->SetPenColor(settings.PenColor);
            p->SetDimensioning(settings.Dimensioning);
        }
    }
    if (settings.PenColorActive != old.PenColorActive)
        for (const auto& p : sf.Polygons)
            for (int i = 0; p->GetKind() != pkWallOutline && i < p->Count(); ++i)
                if (p->GetWall(i)->GetPenColor() != settings.PenColor)
                    p->GetWall(i)->SetPenColor(settings.PenColorActive);
    m_scroll->horizontalScrollBar()->setValue(0);
    m_scroll->verticalScrollBar()->setValue(0);
    layoutChildren();
    m_canvas->UpdateAll();
    update();
}

void TVekCadBox::layoutChildren()
{
    const int m = m_pb.Settings().RulersVisible ? 22 : 0;
    m_scroll->setGeometry(m, m, std::max(0, width() - 2 * m), std::max(0, height() - 2 * m));
    const QSize client = m_scroll->maximumViewportSize();
    const int s = std::max(1, m_pb.ScalePX2MM());
    const int n = RoundToInt(m_pb.Settings().CanvasMWidth * 1000.0 / s);
    m_canvas->resize(std::max(n, client.width()), std::max(n, client.height()));
    m_pb.ParentWidth = m_canvas->width();
    m_pb.ParentHeight = m_canvas->height();
}

void TVekCadBox::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    layoutChildren();
}

void TVekCadBox::paintEvent(QPaintEvent* e)
{
    const TBCadSettings& st = m_pb.Settings();
    if (!st.RulersVisible)
        return;
    QPainter p(this);
    // texts are laid out even when clipped: only those inside the repainted region are drawn
    const QRegion region = e->region();
    auto drawText = [&](const QRect& r, int flags, const QString& t) {
        if (region.intersects(r))
            p.drawText(r, flags, t);
    };
    p.fillRect(rect(), palette().button());
    const QColor grey(0x80, 0x80, 0x80);
    p.setPen(grey);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    p.setFont(font);
    const int m = 22, s = std::max(1, st.ScalePX2MM);
    const int g = std::max(1, GridStepMM(s));
    const int labelStep = 1000 / s >= 20 ? 1000 : 5000;
    const int hs = m_scroll->horizontalScrollBar()->value(), vs = m_scroll->verticalScrollBar()->value();
    const int cw = m_scroll->width(), ch = m_scroll->height();
    for (int v = (hs * s) / g * g;; v += g) {
        const int x = m + RoundToInt(double(v) / s) - hs;
        if (x > m + cw)
            break;
        if (x < m)
            continue;
        if (v % 1000 == 0) {
            p.drawLine(x, 0, x, 9);
            p.drawLine(x, height() - 2, x, height() - 14);
            if (v % labelStep == 0) {
                const QString t = FormatFloatF(v / 1000.0, 0);
                drawText(QRect(x - 20, 9, 40, 14), Qt::AlignHCenter | Qt::AlignTop, t);
                drawText(QRect(x - 20, height() - 24, 40, 14), Qt::AlignHCenter | Qt::AlignTop, t);
            }
        } else {
            p.drawLine(x, 0, x, 5);
            p.drawLine(x, height() - 2, x, height() - 10);
        }
    }
    for (int v = (vs * s) / g * g;; v += g) {
        const int y = m + RoundToInt(double(v) / s) - vs;
        if (y > m + ch)
            break;
        if (y < m)
            continue;
        if (v % 1000 == 0) {
            p.drawLine(1, y, 10, y);
            p.drawLine(width() - 2, y, width() - 14, y);
            if (v % labelStep == 0) {
                const QString t = FormatFloatF(v / 1000.0, 0);
                drawText(QRect(0, y - 7, m - 4, 14), Qt::AlignRight | Qt::AlignVCenter, t);
                drawText(QRect(width() - 22, y - 7, 22, 14), Qt::AlignLeft | Qt::AlignVCenter, t);
            }
        } else {
            p.drawLine(1, y, 6, y);
            p.drawLine(width() - 2, y, width() - 10, y);
        }
    }
    for (const QPoint& c : {QPoint(10, 4), QPoint(width() - 14, 4), QPoint(10, height() - 20),
                            QPoint(width() - 14, height() - 20)})
        drawText(QRect(c.x() - 15, c.y(), 30, 14), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("[m]"));
    if (m_cursor.x() != INT_MAX) {
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        p.setPen(Qt::black);
        const int x = m + m_cursor.x(), y = m + m_cursor.y();
        p.drawLine(x, 0, x, 22);
        p.drawLine(x, height() - 23, x, height() - 1);
        p.drawLine(0, y, 22, y);
        p.drawLine(width() - 23, y, width() - 1, y);
    }
}

void TVekCadBox::mouseMoved(const QPoint& mm)
{
    const int s = std::max(1, m_pb.ScalePX2MM());
    const int px = RoundToInt(double(mm.x()) / s) - m_scroll->horizontalScrollBar()->value();
    const int py = RoundToInt(double(mm.y()) / s) - m_scroll->verticalScrollBar()->value();
    // the marks' old and new places in the four rulers
    const int m = 22;
    for (const QPoint& c : {m_cursor, QPoint(px, py)}) {
        if (c.x() == INT_MAX)
            continue;
        update(QRect(m + c.x() - 1, 0, 3, 23));
        update(QRect(m + c.x() - 1, height() - 23, 3, 23));
        update(QRect(0, m + c.y() - 1, 23, 3));
        update(QRect(width() - 23, m + c.y() - 1, 23, 3));
    }
    m_cursor = QPoint(px, py);
    auto f3 = [](double v) { return FormatFloatF(v, 3); };
    TVekSurface& sf = *m_surface;
    if (!sf.FenestrationMode) {
        m_status = QStringLiteral("Meter: X=%1   Y=%2     Pixel: X=%3   Y=%4     ")
                       .arg(f3(mm.x() / 1000.0), f3(mm.y() / 1000.0))
                       .arg(px)
                       .arg(py);
    } else {
        m_status.clear();
        const TVekPolygon* sel = sf.SelectedPolygon();
        if (sel && sf.ResizeMode && sf.FixedCorner) {
            const QPoint f = sf.FixedCorner->GetPoint();
            m_status = QStringLiteral("Fenster Breite=%1   Höhe=%2 (Meter)")
                           .arg(f3(std::abs(f.x() - mm.x()) / 1000.0), f3(std::abs(f.y() - mm.y()) / 1000.0));
        } else if (sel && sel->Count() == 4 && !sf.Polygons.empty()) {
            const QPoint l = sel->GetLeftPoint(), r = sel->GetRightPoint();
            const QPoint wall = sf.Polygons[0]->GetLeftPoint();
            m_status = QStringLiteral("Fenster Breite=%1   Höhe=%2    Position X=%3   Y=%4  (Meter)")
                           .arg(f3(std::abs(r.x() - l.x()) / 1000.0), f3(std::abs(r.y() - l.y()) / 1000.0),
                                f3((mm.x() - wall.x()) / 1000.0), f3((wall.y() - mm.y()) / 1000.0));
        }
    }
    if (OnChangeStatusText)
        OnChangeStatusText(m_status);
}

void TVekCadBox::SaveToFile(const QString& fileName) const
{
    wb::SafeSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(GetRoomText().toUtf8()) < 0 || !f.commitChecked())
        throw EWarmbauException(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(fileName));
}

void TVekCadBox::LoadFromFile(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EGUIException(QStringLiteral("Die Datei \"%1\" konnte nicht geöffnet werden.").arg(fileName));
    if (f.size() > 4 * 1024 * 1024)
        throw EGUIException(QStringLiteral("Die Datei \"%1\" ist zu groß für eine Raumgeometrie.").arg(fileName));
    const QString text = decodeUtf8OrCp1252(f.readAll());
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = normal.split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.startsWith(QStringLiteral("ID=")))
            l = QStringLiteral("ID=0");
    wb::shell::LoadProgressDialog progress(isVisible() ? window() : nullptr,
                                           QStringLiteral("Die Raumgeometrie \"%1\" wird geladen ...").arg(QFileInfo(fileName).fileName()));
    SetRoomText(lines.join(QStringLiteral("\r\n")), &progress);
}

void TVekCadBox::Clear()
{
    m_surface->ClearDrawing();
    m_canvas->UpdateAll();
}

TVekPolygon* TVekCadBox::AddCeilingWindow(int maxWidth, int maxHeight)
{
    if (m_surface->Polygons.empty()) {
        m_pb.Ui->ShowError(QStringLiteral(
            "Deckenfenster können nicht hinzugefügt werden, da noch kein Raum gezeichnet worden ist."));
        return nullptr;
    }
    m_surface->DeselectAll();
    return m_surface->AddWindowBySize(maxWidth, maxHeight);
}

} // namespace wb::cad
