#include "report/pictures/PlantDiagram.h"

#include "report/pictures/PngWriter.h"
#include "shell/base/Exceptions.h"
#include "shell/base/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QPainter>

#include <algorithm>

namespace wb::report {

namespace {

constexpr int kTitleHeight = 140;
constexpr int kBoxWidth = 500, kColumnStep = 790, kColumnLeft = 10;
constexpr int kBoxHeight = 180, kLineStep = 174, kBoxGap = 80;
constexpr int kFrameInset = 24, kFrameWidth = 452, kFrameHeight = 150;
constexpr double kTextInset = 20.1, kRowHeight = 36;
constexpr int kWidth = 2100;

// Pixel sizes with fractions: point sizes on a 72 dpi picture.
QFont arial(double pixels)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pixels);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Text whose top-left (near), top centre or top right (far) lies at the point.
void textAt(QPainter& p, const QPointF& at, const QString& text, Qt::Alignment horizontal)
{
    if (text.isEmpty())
        return;
    constexpr double kWide = 4000, kHigh = 200;
    const double x = horizontal == Qt::AlignRight ? at.x() - kWide : horizontal == Qt::AlignHCenter ? at.x() - kWide / 2 : at.x();
    p.drawText(QRectF(x, at.y(), kWide, kHigh), int(horizontal | Qt::AlignTop) | Qt::TextDontClip, text);
}

void textIn(QPainter& p, double x, double y, double width, const QString& text)
{
    if (!text.isEmpty())
        p.drawText(QRectF(x, y, width, kRowHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

void drawLink(QPainter& p, const QFont& labelFont, const QPoint& a, const QPoint& b, const QString& startLabel,
              const QString& endLabel)
{
    p.setPen(QPen(QColor(0, 0, 0), 5));
    p.drawLine(QPointF(a), QPointF(a.x() + 100, a.y()));
    p.drawLine(QPointF(a.x() + 100, a.y()), QPointF(b.x() - 100, b.y()));
    p.drawLine(QPointF(b.x() - 100, b.y()), QPointF(b));
    p.drawLine(QPointF(b), QPointF(b.x() - 20, b.y() - 5));
    p.drawLine(QPointF(b), QPointF(b.x() - 20, b.y() + 5));
    const int d = a.y() < b.y() ? -1 : 1;
    p.setFont(labelFont);
    p.setPen(Qt::black);
    textAt(p, QPointF(a.x() + 5, a.y() - 13 + 18 * d), startLabel, Qt::AlignLeft);
    textAt(p, QPointF(b.x() - 10, b.y() - 13 - 18 * d), endLabel, Qt::AlignRight);
}

} // namespace

TEntryBin& AddPlantBin(TEntryColumn& column, int id, const QString& caption, const QString& name, const QString& line1,
                       const QString& line2)
{
    auto box = std::make_unique<TEntryBin>();
    box->ID = id;
    box->Column = &column;
    box->ColumnIndex = column.Index;
    box->Top = column.NextTop;
    box->Height = kBoxHeight;
    box->Caption = caption;
    box->Name = name;
    box->Line1 = line1;
    box->Line2 = line2;
    column.NextTop += kBoxHeight + kBoxGap;
    column.Bins.push_back(std::move(box));
    return *column.Bins.back();
}

TSubEntry& AddPlantSubEntry(TEntryBin& box, int id, const QString& label, const QString& name, const QString& value)
{
    auto line = std::make_unique<TSubEntry>();
    line->ID = id;
    line->Bin = &box;
    line->ColumnIndex = box.ColumnIndex;
    line->Label = label;
    line->Name = name;
    line->Value = value;
    if (box.Column)
        box.Column->NextTop += kLineStep;
    box.Height += kLineStep;
    box.SubEntries.push_back(std::move(line));
    box.SubEntries.back()->Offset = kBoxHeight + kLineStep * (int(box.SubEntries.size()) - 1);
    return *box.SubEntries.back();
}

void AddPlantOutput(TEntryBin& box, TEntryBin& target, const QString& startLabel, const QString& endLabel)
{
    box.Outputs.push_back({&target, startLabel, endLabel});
    ++target.LinksIn;
}

QPoint PlantBinLeftAnchor(const TEntryBin& box, int k, int n)
{
    if (n < 0)
        throw EInternException(QStringLiteral("PlantBinLeftAnchor"));
    return {box.ColumnIndex * kColumnStep + kColumnLeft, box.Top + kTitleHeight + k * (box.Height / (n + 1))};
}

QPoint PlantBinRightAnchor(const TEntryBin& box, int k, int n)
{
    const QPoint left = PlantBinLeftAnchor(box, k, n);
    return {left.x() + kBoxWidth, left.y()};
}

QString PlantAreaName(int area)
{
    switch (area) {
    case 1: return QStringLiteral("Trinkwassererwärmung");
    case 2: return QStringLiteral("Lüftung");
    case 3: return QStringLiteral("Heizung");
    case 4: return QStringLiteral("Kälte");
    default: return {};
    }
}

QImage RenderPlantDiagram(TPlantDiagramModel& model, int area)
{
    return RenderPlantDiagramRgb32(model, area).convertToFormat(QImage::Format_RGB888);
}

QImage RenderPlantDiagramRgb32(TPlantDiagramModel& model, int area)
{
    int bottom = 0;
    for (const TEntryColumn& c : model.Columns)
        bottom = std::max(bottom, c.NextTop);
    // drawn in the painter's native format (RGB888 drawing is several times slower)
    QImage img(kWidth, bottom + kTitleHeight, QImage::Format_RGB32);
    // 72 dpi: a point is a pixel
    img.setDotsPerMeterX(2835);
    img.setDotsPerMeterY(2835);
    img.fill(Qt::white);
    for (TEntryColumn& c : model.Columns)
        for (auto& b : c.Bins)
            b->LinksDrawn = 0;
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QPen boxPen(QColor(0, 0, 0), 5);
    const QPen framePen(QColor(32, 32, 32), 2);
    const QBrush frameBrush(QColor(255, 255, 255, 100));
    const QFont boxFont = arial(26), titleFont = arial(46.8), labelFont = arial(21.666666);

    p.setFont(titleFont);
    p.setPen(Qt::black);
    textAt(p, QPointF(1000, 16.1), QStringLiteral("Anlagen-Diagramm ") + PlantAreaName(area), Qt::AlignHCenter);

    for (TEntryColumn& c : model.Columns)
        for (auto& bp : c.Bins) {
            TEntryBin& b = *bp;
            const int x = b.ColumnIndex * kColumnStep + kColumnLeft;
            const int top = b.Top + kTitleHeight;
            p.setPen(boxPen);
            p.setBrush(QColor::fromRgba(b.Colour | 0xFF000000U));
            p.drawRect(QRectF(x, top, kBoxWidth, b.Height));
            p.setBrush(Qt::NoBrush);
            p.setFont(boxFont);
            p.setPen(Qt::black);
            const QString rows[] = {b.Caption, b.Name, b.Line1, b.Line2};
            for (int i = 0; i < 4; ++i)
                textIn(p, x + kTextInset, top + kTextInset + kRowHeight * i, 459.8, rows[i]);
            for (const auto& lp : b.SubEntries) {
                const TSubEntry& l = *lp;
                const int frameTop = top + l.Offset;
                p.setPen(framePen);
                p.setBrush(frameBrush);
                p.drawRect(QRectF(x + kFrameInset, frameTop, kFrameWidth, kFrameHeight));
                p.setBrush(Qt::NoBrush);
                p.setPen(Qt::black);
                const QString texts[] = {l.Label, l.Name, l.Value};
                for (int i = 0; i < 3; ++i)
                    textIn(p, x + kFrameInset + kTextInset, frameTop + kTextInset + kRowHeight * i, 411.8, texts[i]);
            }
            const int m = int(b.Outputs.size());
            for (int j = 0; j < m; ++j) {
                const TEntryOutput& o = b.Outputs[std::size_t(j)];
                if (!o.Target)
                    throw EInternException(QStringLiteral("Anlagen-Diagramm: Verbindung ohne Ziel"));
                const QPoint start = PlantBinRightAnchor(b, j + 1, m);
                const QPoint end = PlantBinLeftAnchor(*o.Target, o.Target->LinksDrawn + 1, o.Target->LinksIn);
                ++o.Target->LinksDrawn;
                drawLink(p, labelFont, start, end, o.StartLabel, o.EndLabel);
                p.setFont(boxFont);
            }
        }
    p.end();
    return img;
}

bool DrawPlantDiagramPicture(TPlantDiagramModel& model, int area, const QString& folder)
{
    const QString file = QDir(folder).filePath(QStringLiteral("temp.png"));
    // an earlier picture must never be inserted for this one
    QFile::remove(file);
    const QImage img = RenderPlantDiagramRgb32(model, area);
    wb::SafeSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (!WritePlainPng(img, out)) {
        out.cancelWriting();
        return false;
    }
    return out.commitChecked();
}

} // namespace wb::report
