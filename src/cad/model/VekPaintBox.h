#pragma once
// The settings holder every drawn object reads: the CAD settings, the client size of the drawing
// surface's parent, the user interface, and the hooks through which objects ask for a repaint.
// A window binds a widget to it; headless it paints into any QPaintDevice.
#include "cad/geometry/VekTypes.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStaticText>
#include <QString>
#include <functional>
#include <optional>

class QPainter;

namespace wb::cad {

class ICadUi;
class TVekPickPoint;

// A label text laid out once for its font, so painting it again shapes nothing.
struct TLabelShape {
    QStaticText text;
    QSize size; // advance width and line height, pixels
    // The label painted on its filled box, for copying onto an image of the same format (see
    // TVekPaintBox::LabelPicture); made for one ink and fill at a time.
    mutable QImage picture;
    mutable TColor pictureInk = 0, pictureFill = 0;
};

class TVekPaintBox {
public:
    TVekPaintBox() { SetDefaultCadSettings(m_settings); }

    TBCadSettings GetSettings() const { return m_settings; }
    const TBCadSettings& Settings() const { return m_settings; }
    void SetSettings(const TBCadSettings& settings) { m_settings = settings; }
    int ScalePX2MM() const { return m_settings.ScalePX2MM; }

    // Millimetres to pixels (divided by the scale, ties to even) and back.
    int ToPixel(double mm) const;
    QPoint MMToPixel(const QPoint& mm) const { return QPoint(ToPixel(mm.x()), ToPixel(mm.y())); }
    QPoint PixelToMM(const QPoint& px) const { return px * m_settings.ScalePX2MM; }

    // Client size of the drawing surface's parent, pixels.
    int ParentWidth = 0;
    int ParentHeight = 0;

    ICadUi* Ui = nullptr;

    // Hooks of the window: invalidate (repaint later), update (repaint now), a pick point's panel
    // moved, resized or recoloured.
    std::function<void()> OnInvalidate;
    std::function<void()> OnUpdate;
    std::function<void(TVekPickPoint*)> OnPickPointChanged;

    void Invalidate() const
    {
        if (OnInvalidate)
            OnInvalidate();
    }
    void Update() const
    {
        if (OnUpdate)
            OnUpdate();
    }

    // The font of the wall labels (Arial, 12 pixels).
    const QFont& LabelFont() const;
    // A label text shaped in a font, kept until the font changes; a few thousand texts at most
    // (a drag makes a new length at every step).
    const TLabelShape& LabelShape(const QString& text, const QFont& font) const;
    // The shape's box filled and its text drawn, as an image of the format: copied onto an image
    // of that format it gives the pixels that filling and drawing there give.
    static const QImage& LabelPicture(const TLabelShape& shape, const QFont& font, TColor ink, TColor fill,
                                      QImage::Format format);

private:
    TBCadSettings m_settings;
    mutable std::optional<QFont> m_labelFont;
    mutable QFont m_shapedFont;
    mutable QHash<QString, TLabelShape> m_labels;
};

// The part of the painter's device that is painted, in the painter's coordinates (within the clip
// where one is set): what lies outside it is not drawn at all.
QRect PaintedArea(const QPainter& painter);

// Grid step in millimetres: the first of 10, 20, 50, 100, 200, 500, 1000 above 6.0 pixels, else
// 1000; 0 for a scale of 0 or less.
int GridStepMM(int scalePX2MM);

// A settings colour (red in the low byte) as a QColor.
QColor ToQColor(TColor c);

} // namespace wb::cad
