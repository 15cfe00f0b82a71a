#include "cad/model/VekPaintBox.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <climits>
#include <cmath>

namespace wb::cad {

namespace {
constexpr qsizetype kMaxLabelShapes = 4096;
}

const QFont& TVekPaintBox::LabelFont() const
{
    if (!m_labelFont) {
        m_labelFont.emplace(QStringLiteral("Arial"));
        m_labelFont->setPixelSize(12);
    }
    return *m_labelFont;
}

const TLabelShape& TVekPaintBox::LabelShape(const QString& text, const QFont& font) const
{
    if (font != m_shapedFont || m_labels.size() >= kMaxLabelShapes) {
        m_labels.clear();
        m_shapedFont = font;
    }
    auto it = m_labels.find(text);
    if (it == m_labels.end()) {
        TLabelShape shape;
        const QFontMetrics fm(font);
        shape.size = QSize(fm.horizontalAdvance(text), fm.height());
        shape.text.setText(text);
        shape.text.setTextFormat(Qt::PlainText);
        shape.text.prepare(QTransform(), font);
        it = m_labels.insert(text, shape);
    }
    return *it;
}

const QImage& TVekPaintBox::LabelPicture(const TLabelShape& shape, const QFont& font, TColor ink, TColor fill,
                                         QImage::Format format)
{
    if (shape.picture.isNull() || shape.picture.format() != format || shape.pictureInk != ink
        || shape.pictureFill != fill) {
        QImage picture(shape.size, format);
        picture.fill(ToQColor(fill));
        QPainter painter(&picture);
        painter.setFont(font);
        painter.setPen(ToQColor(ink));
        painter.drawStaticText(QPoint(0, 0), shape.text);
        painter.end();
        shape.picture = picture;
        shape.pictureInk = ink;
        shape.pictureFill = fill;
    }
    return shape.picture;
}

QRect PaintedArea(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    if (!device)
        return {};
    QRect area;
    switch (device->devType()) {
    case QInternal::Image:
    case QInternal::Pixmap: { // sized in device pixels
        const qreal dpr = device->devicePixelRatioF();
        area = QRect(0, 0, int(std::ceil(device->width() / dpr)), int(std::ceil(device->height() / dpr)));
        break;
    }
    case QInternal::Widget: area = QRect(0, 0, device->width(), device->height()); break;
    default: return QRect(QPoint(INT_MIN / 2, INT_MIN / 2), QPoint(INT_MAX / 2, INT_MAX / 2)); // pages, pictures: all of it
    }
    if (!painter.worldTransform().isIdentity())
        area = painter.worldTransform().inverted().mapRect(area);
    if (painter.hasClipping())
        area &= painter.clipBoundingRect().toAlignedRect();
    return area;
}

int TVekPaintBox::ToPixel(double mm) const
{
    return RoundToInt(mm / double(m_settings.ScalePX2MM));
}

int GridStepMM(int scale)
{
    if (scale <= 0)
        return 0;
    static constexpr int steps[] = {10, 20, 50, 100, 200, 500, 1000};
    for (int step : steps)
        if (double(step) / scale > 6.0)
            return step;
    return 1000;
}

QColor ToQColor(TColor c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

} // namespace wb::cad
