#include "cad/model/VekObjects.h"

#include "cad/geometry/CommonTools.h"
#include "cad/model/CadUi.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <map>

namespace wb::cad {

const CadMenuDef kBasePickMenu[1] = {{u"Punkt positionieren", cmdPositionPoint}};
const CadMenuDef kSingleLinePickMenu[2] = {{u"Linie hinzufügen", cmdAddLine},
                                           {u"Zum Polygon verbinden", cmdConnectToPolygon}};
const CadMenuDef kWallPickMenu[5] = {{u"Punkt löschen", cmdDeletePoint},
                                     {u"Polygon verschieben", cmdMovePolygon},
                                     {u"Fenster duplizieren", cmdDuplicateWindow},
                                     {u"-", cmdSeparator},
                                     {u"Raum-Eigenschaften", cmdRoomProperties}};
const CadMenuDef kWallLineMenu[7] = {{u"Punkt hinzufügen", cmdAddPoint},
                                     {u"Rechteck anfügen", cmdAppendRectangle},
                                     {u"-", cmdSeparator},
                                     {u"Wand-Eigenschaften", cmdWallProperties},
                                     {u"Fenster hinzufügen/entfernen", cmdAddRemoveWindows},
                                     {u"-", cmdSeparator},
                                     {u"Raum-Eigenschaften", cmdRoomPropertiesLine}};

int CommandSlot(int tag)
{
    return tag == cmdRoomPropertiesLine ? int(cmdRoomProperties) : tag;
}

namespace {

// The built items of each table (and of the base table followed by another), shared by all lines.
const QVector<CadMenuItem>& sharedItems(const CadMenuDef* first, int firstCount, const CadMenuDef* second,
                                        int secondCount)
{
    static std::map<std::pair<const CadMenuDef*, const CadMenuDef*>, QVector<CadMenuItem>> cache;
    QVector<CadMenuItem>& items = cache[{first, second}];
    if (items.isEmpty()) {
        for (int i = 0; i < firstCount; ++i)
            items.append(CadMenuItem{QString::fromUtf16(first[i].Caption), first[i].Tag});
        for (int i = 0; i < secondCount; ++i)
            items.append(CadMenuItem{QString::fromUtf16(second[i].Caption), second[i].Tag});
    }
    return items;
}

} // namespace

void CadMenu::Append(const CadMenuDef* defs, int count)
{
    if (Items.isEmpty()) {
        Items = sharedItems(defs, count, nullptr, 0);
        return;
    }
    if (Items == sharedItems(kBasePickMenu, 1, nullptr, 0)) {
        Items = sharedItems(kBasePickMenu, 1, defs, count);
        return;
    }
    for (int i = 0; i < count; ++i)
        Items.append(CadMenuItem{QString::fromUtf16(defs[i].Caption), defs[i].Tag});
}

CadMenuItem* CadMenu::FindTag(int tag)
{
    for (CadMenuItem& item : Items)
        if (item.Tag == tag)
            return &item;
    return nullptr;
}

QStringList CadMenu::Captions() const
{
    QStringList r;
    for (const CadMenuItem& item : Items)
        r << item.Caption;
    return r;
}

// ---- pick point

TVekPickPoint::TVekPickPoint(TVekPaintBox* paintBox)
    : m_pb(paintBox), m_color(paintBox->Settings().PickPointColor)
{
    placePanel();
}

void TVekPickPoint::placePanel()
{
    const int half = RoundToInt((Size - 1) / 2.0);
    const int left = GetPixelX() - half;
    const int top = GetPixelY() - half;
    const int size = m_visible ? Size : 0;
    m_panel = QRect(left, top, size, size);
}

void TVekPickPoint::changed()
{
    if (m_pb->OnPickPointChanged)
        m_pb->OnPickPointChanged(this);
}

void TVekPickPoint::SetX(int x)
{
    m_x = x;
    placePanel();
    changed();
}

void TVekPickPoint::SetY(int y)
{
    m_y = y;
    placePanel();
    changed();
}

void TVekPickPoint::SetPixelPoint(int px, int py)
{
    const int s = m_pb->ScalePX2MM();
    SetPoint(QPoint(RoundToInt(double(px) * s), RoundToInt(double(py) * s)));
}

void TVekPickPoint::SetVisible(bool value)
{
    m_visible = value;
    placePanel();
    changed();
}

void TVekPickPoint::SetColor(TColor value)
{
    if (m_color == value)
        return;
    m_color = value;
    changed();
}

bool TVekPickPoint::IsNear(const QPoint& p, double distance) const
{
    const QPoint me = GetPixelPoint();
    return TVekCalc::get_distance_pp(me.x(), me.y(), 0, p.x(), p.y(), 0) <= distance;
}

void TVekPickPoint::SetMenuItemEnabled(int tag, bool value)
{
    if (PopupMenu)
        if (CadMenuItem* item = PopupMenu->FindTag(tag))
            item->Enabled = value;
}

void TVekPickPoint::SetMenuItemVisible(int tag, bool value)
{
    if (PopupMenu)
        if (CadMenuItem* item = PopupMenu->FindTag(tag))
            item->Visible = value;
}

void TVekPickPoint::SetMenuItemCaption(int tag, const QString& caption)
{
    if (PopupMenu)
        if (CadMenuItem* item = PopupMenu->FindTag(tag))
            item->Caption = caption;
}

void TVekPickPoint::PanelMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x + GetLeft(), y + GetTop());
}

void TVekPickPoint::PanelMouseMove(Qt::KeyboardModifiers shift, int x, int y, Qt::MouseButtons buttons)
{
    if (OnMouseMove)
        OnMouseMove(this, (buttons & Qt::LeftButton) ? Qt::LeftButton : Qt::NoButton, shift, x + GetLeft(),
                    y + GetTop());
}

void TVekPickPoint::PanelMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x + GetLeft(), y + GetTop());
}

// ---- rectangles

bool TVekBRectangle::ContainsPoint(const QPoint& mm) const
{
    return TVekCalc::PointInPolygon(mm, QVector<QPoint>(Corners.begin(), Corners.end()));
}

bool TVekBRectangle::ContainsPixelPoint(const QPoint& px) const
{
    return ContainsPoint(m_pb->PixelToMM(px));
}

TVekFRectangle::TVekFRectangle(TVekPaintBox* pb, const QPoint& a, const QPoint& b, const QPoint& c, const QPoint& d)
    : TVekBRectangle(pb, {pb->PixelToMM(a), pb->PixelToMM(b), pb->PixelToMM(c), pb->PixelToMM(d)})
{
}

// ---- base line

TVekBLine::TVekBLine(TVekPaintBox* paintBox, const QPoint& p1, const QPoint& p2, bool hidden)
    : PickPoint1(paintBox), PickPoint2(paintBox), m_pb(paintBox), m_p1(p1), m_p2(p2),
      m_penColor(paintBox->Settings().PenColor), m_dimensioning(paintBox->Settings().Dimensioning)
{
    PickMenu.Append(kBasePickMenu, 1);
    PickPoint1.SetPoint(p1);
    PickPoint2.SetPoint(p2);
    PickPoint1.Number = 1;
    PickPoint2.Number = 2;
    for (TVekPickPoint* pp : {&PickPoint1, &PickPoint2}) {
        pp->PopupMenu = &PickMenu;
        pp->OnMouseDown = [this](TVekPickPoint* s, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
            CurrentPickPoint = FindPickPointByNumber(s->Number);
            if (OnPickMouseDown)
                OnPickMouseDown(s, b, m, x, y);
        };
        pp->OnMouseMove = [this](TVekPickPoint* s, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
            if (OnPickMouseMove)
                OnPickMouseMove(s, b, m, x, y);
        };
        pp->OnMouseUp = [this](TVekPickPoint* s, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
            if (OnPickMouseUp)
                OnPickMouseUp(s, b, m, x, y);
        };
    }
    if (!hidden)
        Show();
}

void TVekBLine::SetP1(const QPoint& p)
{
    m_p1 = p;
    PickPoint1.SetPoint(p);
}

void TVekBLine::SetP2(const QPoint& p)
{
    m_p2 = p;
    PickPoint2.SetPoint(p);
}

int TVekBLine::GetLength() const
{
    return RoundToInt(TVekCalc::LineLengthInt(m_p1, m_p2));
}

int TVekBLine::GetPixelLength() const
{
    return RoundToInt(TVekCalc::LineLengthInt(GetPixelP1(), GetPixelP2()));
}

QPoint TVekBLine::GetMidPoint() const
{
    double x = 0, y = 0, z = 0;
    TVekCalc::get_midpoint(m_p1.x(), m_p1.y(), 0, m_p2.x(), m_p2.y(), 0, x, y, z);
    return PointFromFloat(x, y);
}

QPoint TVekBLine::GetPixelMidPoint() const
{
    const QPoint a = GetPixelP1(), b = GetPixelP2();
    double x = 0, y = 0, z = 0;
    TVekCalc::get_midpoint(a.x(), a.y(), 0, b.x(), b.y(), 0, x, y, z);
    return PointFromFloat(x, y);
}

void TVekBLine::SetVisible(bool value)
{
    m_visible = value;
    if (value) {
        if (m_selected) {
            PickPoint1.SetPoint(m_p1);
            PickPoint2.SetPoint(m_p2);
        }
        if (AutoRefresh)
            m_pb->Update();
    } else {
        if (m_selected)
            SetSelected(false);
        if (AutoRefresh)
            m_pb->Invalidate();
    }
}

void TVekBLine::Refresh()
{
    const bool was = m_selected;
    SetSelected(false);
    Hide();
    Show();
    SetSelected(was);
}

void TVekBLine::SetSelected(bool value)
{
    m_selected = value;
    if (value) {
        PickPoint1.SetPoint(m_p1);
        PickPoint2.SetPoint(m_p2);
        PickPoint1.SetVisible(true);
        PickPoint2.SetVisible(true);
        PickPoint1.SetColor(m_pb->Settings().PickPointColor);
        PickPoint2.SetColor(m_pb->Settings().PickPointColor);
    } else {
        PickPoint1.SetVisible(false);
        PickPoint2.SetVisible(false);
    }
    if (AutoRefresh && m_visible)
        Show();
}

void TVekBLine::SetPenColor(TColor value)
{
    if (m_penColor == value)
        return;
    m_penColor = value;
    if (m_visible)
        m_pb->Invalidate();
}

void TVekBLine::SetDimensioning(bool value)
{
    m_dimensioning = value;
}

void TVekBLine::SetIndex(int n)
{
    m_index = n;
    if (n > 0) {
        PickPoint1.Number = 2 * n - 1;
        PickPoint2.Number = 2 * n;
    }
}

void TVekBLine::SetPoints(const QPoint& p1, const QPoint& p2)
{
    const bool was = m_selected;
    if (was)
        SetSelected(false);
    SetP1(p1);
    SetP2(p2);
    Refresh();
    if (was)
        SetSelected(true);
}

bool TVekBLine::HitTest(const QPoint& p) const
{
    const int h = GetPixelLength() / 2;
    const int r = m_selected ? h - 4 : h + 2;
    const QPoint m = GetPixelMidPoint();
    if (TVekCalc::get_distance_pp(m.x(), m.y(), 0, p.x(), p.y(), 0) > r)
        return false;
    const QPoint a = GetPixelP1(), b = GetPixelP2();
    const double d = TVekCalc::get_distance_lp(a.x(), a.y(), 0, b.x(), b.y(), 0, p.x(), p.y(), 0);
    return RoundToInt(d) <= 2;
}

TVekPickPoint* TVekBLine::FindPickPointByNumber(int number)
{
    if (PickPoint1.Number == number)
        return &PickPoint1;
    if (PickPoint2.Number == number)
        return &PickPoint2;
    return nullptr;
}

TVekPickPoint* TVekBLine::FindPickPointAt(const QPoint& mm)
{
    if (PickPoint1.GetPoint() == mm)
        return &PickPoint1;
    if (PickPoint2.GetPoint() == mm)
        return &PickPoint2;
    return nullptr;
}

TVekPickPoint* TVekBLine::GetOtherPickPoint(int number)
{
    if (PickPoint1.Number == number)
        return &PickPoint2;
    if (PickPoint2.Number == number)
        return &PickPoint1;
    return nullptr;
}

bool TVekBLine::EditPickPointPosition(TVekPickPoint* pickPoint, int& x, int& y)
{
    if (!pickPoint || !m_pb->Ui)
        return false;
    SetPositionRequest rq;
    rq.Anchor = dialogAnchor(pickPoint);
    rq.Position = pickPoint->GetPoint();
    rq.MaxX = m_pb->ScalePX2MM() * m_pb->ParentWidth;
    rq.MaxY = m_pb->ScalePX2MM() * m_pb->ParentHeight;
    const auto r = m_pb->Ui->SetPosition(rq);
    if (!r)
        return false;
    x = r->x();
    y = r->y();
    return true;
}

void TVekBLine::MenuClick(int tag)
{
    if (tag == cmdSeparator || !CurrentPickPoint)
        return;
    if (const LineCommandEvent* event = OnCommand.find(CommandSlot(tag)))
        (*event)(this, CurrentPickPoint);
}

QString LengthLabel(int lengthMM)
{
    return QLatin1Char(' ') + FormatFloatF(lengthMM / 1000.0, 2) + QLatin1Char(' ');
}

void TVekBLine::paintLine(QPainter& painter) const
{
    const TBCadSettings& s = m_pb->Settings();
    const QColor fill = ToQColor(s.BrushColor);
    const QBrush& brush = painter.brush(); // a brush of its own only when the painter's differs
    if (brush.style() != Qt::SolidPattern || brush.color() != fill || !brush.transform().isIdentity())
        painter.setBrush(fill);
    QPen pen(ToQColor(m_penColor));
    pen.setWidth(s.PenWidth);
    // unscaled, a one-pixel pen draws the pixels of a cosmetic one, which is much faster
    pen.setCosmetic(s.PenWidth <= 1 && painter.deviceTransform().type() <= QTransform::TxTranslate);
    painter.setPen(pen);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawLine(GetPixelP1(), GetPixelP2());
}

void TVekBLine::paintLabel(QPainter& painter, const QString& text, const QRect& area) const
{
    const QFont& font = m_pb->LabelFont();
    const TLabelShape& shape = m_pb->LabelShape(text, font);
    const QPoint m = GetPixelMidPoint();
    const QRect r(m.x() - shape.size.width() / 2, m.y() - shape.size.height() / 2, shape.size.width(), shape.size.height());
    if (!area.intersects(r))
        return;
    const TColor fill = m_pb->Settings().BrushColor;
    // Onto an image at whole pixels, unscaled and opaque, the label is copied from its picture:
    // the same pixels, without laying out the glyphs and setting the font again for every label.
    QPaintDevice* device = painter.device();
    const QTransform& t = painter.deviceTransform();
    if (device && device->devType() == QInternal::Image && t.type() <= QTransform::TxTranslate && t.dx() == std::trunc(t.dx())
        && t.dy() == std::trunc(t.dy()) && painter.opacity() == 1.0 && !shape.size.isEmpty()
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver
        && (painter.renderHints() & QPainter::TextAntialiasing)) {
        const QImage::Format format = static_cast<QImage*>(device)->format();
        painter.drawImage(r.topLeft(), TVekPaintBox::LabelPicture(shape, font, m_penColor, fill, format));
        return;
    }
    painter.fillRect(r, ToQColor(fill));
    painter.setFont(font);
    painter.setPen(ToQColor(m_penColor));
    painter.drawStaticText(r.topLeft(), shape.text);
}

bool TVekBLine::inArea(const QRect& area) const
{
    const int margin = m_pb->Settings().PenWidth + 2;
    return area.intersects(QRect(GetPixelP1(), GetPixelP2()).normalized().adjusted(-margin, -margin, margin, margin));
}

void TVekBLine::Paint(QPainter& painter) const
{
    const QRect area = PaintedArea(painter);
    if (inArea(area))
        paintLine(painter);
    if (m_dimensioning)
        paintLabel(painter, LengthLabel(GetLength()), area);
}

// ---- single line

TVekLLine::TVekLLine(TVekPaintBox* paintBox, const QPoint& p1, const QPoint& p2, bool hidden)
    : TVekBLine(paintBox, p1, p2, hidden)
{
    PickMenu.Append(kSingleLinePickMenu, 2);
}

bool TVekLLine::AddLineDialog(TVekPickPoint* pickPoint, int& x, int& y)
{
    if (!pickPoint || !m_pb->Ui)
        return false;
    AddLineRequest rq;
    rq.Anchor = dialogAnchor(pickPoint);
    rq.Start = pickPoint->GetPoint();
    rq.MaxX = m_pb->ScalePX2MM() * m_pb->ParentWidth;
    rq.MaxY = m_pb->ScalePX2MM() * m_pb->ParentHeight;
    rq.MinLength = GridStepMM(m_pb->ScalePX2MM());
    const auto r = m_pb->Ui->AddLine(rq);
    if (!r)
        return false;
    x = r->x();
    y = r->y();
    return true;
}

// ---- wall line

TVekGLine::TVekGLine(TVekPaintBox* paintBox, const QPoint& p1, const QPoint& p2, bool hidden)
    : TVekBLine(paintBox, p1, p2, true)
{
    PickMenu.Append(kWallPickMenu, 5);
    LineMenu.Append(kWallLineMenu, 7);
    if (!hidden)
        Show();
}

void TVekGLine::AssignWallProperties(const TVekGLine& source)
{
    Height = source.Height;
    m_thickness = source.m_thickness;
    IsOuterWall = source.IsOuterWall;
    Notes = source.Notes;
}

void TVekGLine::GetWindow(int index, TBFenestration& window) const
{
    if (index < 0 || index >= Windows.size()) {
        window.Nr = -1;
        return;
    }
    window = Windows[index];
}

void TVekGLine::SetBand(const QPoint& a, const QPoint& d, const QPoint& b, const QPoint& c)
{
    m_band.emplace(m_pb, a, d, b, c);
}

void TVekGLine::SetWideBand(const QPoint& a, const QPoint& d, const QPoint& b, const QPoint& c)
{
    m_wideBand.emplace(m_pb, a, d, b, c);
}

void TVekGLine::AddWindowMark(const QPoint& a, const QPoint& b, const QPoint& c, const QPoint& d)
{
    m_marks.append(TVekFRectangle(m_pb, a, b, c, d));
}

void TVekGLine::SetSelected(bool value)
{
    m_selected = value;
    if (value) {
        PickPoint1.SetPoint(m_p1);
        PickPoint1.SetVisible(true);
        PickPoint2.SetPoint(m_p2);
        PickPoint2.SetVisible(false);
    } else {
        PickPoint1.SetVisible(false);
        PickPoint2.SetVisible(false);
        SetPenColor(m_pb->Settings().PenColor);
    }
    if (AutoRefresh && m_visible)
        Show();
}

QString TVekGLine::Label() const
{
    const LabelKey key{GetLength(), Nr, PolygonKind};
    if (key == m_labelKey)
        return m_label;
    if (PolygonKind == 0 && Nr != 0)
        m_label = QLatin1Char(' ') + FormatFloatF(key.length / 1000.0, 2) + QStringLiteral(" / %1 ").arg(Nr);
    else
        m_label = LengthLabel(key.length);
    m_labelKey = key;
    return m_label;
}

void TVekGLine::Paint(QPainter& painter) const
{
    // The wall's label covers the plain length label of a line (same font and middle, the same
    // text or a longer one), so only the wall's is drawn.
    const QRect area = PaintedArea(painter);
    if (inArea(area))
        paintLine(painter);
    if (m_dimensioning)
        paintLabel(painter, Label(), area);
}

} // namespace wb::cad
