#pragma once
// The drawing canvas of one energy-certificate page and the elements both certificates share.
//
// A page is a 170 × 260 mm vector picture: the QPainter calls of the page recorded in order and
// played onto the target (PDF page, SVG, image) in the recorder's unit of 0.01 mm. Texts are
// shaped only when played, so recording a page costs little. Two coordinate systems, both from the top-left corner, y downwards:
//  - mm as floating-point numbers (texts, grid lines, check boxes, watermark);
//  - 0.1 mm as integers (rounded frames, bands, separator lines, class-scale letters, pictures).
// Fonts are pixel-size fonts in the recorder's unit, without hinting; "Arial" is Liberation Sans
// (metric-compatible), loaded from the installed font files.
#include <QColor>
#include <QDate>
#include <QFont>
#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace wb::report {
class ReportDocument;
}

namespace wb::report::certificate {

// Font roles of the pages (em sizes in mm).
enum class Font {
    Title,       // Arial 11.5 bold
    Section,     // Arial 4.5 bold
    Large,       // Arial 4 bold
    Normal,      // Arial 3.2
    Bold,        // Arial 3.2 bold
    SmallBold,   // Arial 2.5 bold
    Small,       // Arial 2.5
    Mark,        // Arial 1.8
    Watermark,   // Arial 40 bold
    Explain,     // Roboto Condensed 2.7
    ExplainBold, // Roboto Condensed 2.7 bold
};

// Flags of DrawFormText.
enum TextFlag { tfCheckBox = 1, tfRight = 2, tfUnderline = 4, tfNoRaise = 8 };

// Colours of the shapes.
inline const QColor kBandColour(255, 226, 153);
inline const QColor kFrameColour(255, 182, 1);
inline const QColor kGridColour(10, 10, 10);
inline const QColor kWatermarkColour(230, 230, 230);

// The coloured band of the scales spans x 20 to 153 mm; its labels keep a margin inside it.
inline constexpr double kBandLeft = 20, kBandRight = 153, kBandMargin = 0.5;

// The issuer settings (eixAussteller…, eixEAWSign, eixEAWLogo).
struct IssuerSettings {
    QString Vorname, Name, Firma, Strasse, PLZ, Ort;
    QString SignFile; // eixEAWSign
    QString LogoFile; // eixEAWLogo
};

// Loads Liberation Sans and Roboto Condensed as application fonts (once); returns the families
// used for "Arial" and "Roboto Condensed".
QString ArialFamily();
QString RobotoCondensedFamily();

// A font of a role with the pixel size in 0.01 mm (em size in mm × 100).
QFont CertificateFont(Font role);
double FontSize(Font role); // em size in mm
// A font of the Arial family with an em size in mm.
QFont ArialFont(double emMm, bool bold);

// Ink bounds (mm) of the text laid out at the origin: x is the left side bearing, y is measured
// from the layout-box top (baseline at the font's ascent, 0.905 em).
QRectF GetTextBounds(const QString& text, const QFont& font);

// The scale position (0.1 mm) of a value in kWh/(m²a) and the class index (0 = "A+" … 8 = "H",
// -1 none) of a value on the residential efficiency scale.
double ScaleX(double value);
int EfficiencyClass(double value);
QString EfficiencyClassName(int index);

// A recorded page: the painter calls in order, played in 0.01 mm from the top-left corner.
class PagePicture {
public:
    void Play(QPainter& p) const;
    bool isNull() const { return !m_ops || m_ops->empty(); }
    int OpCount() const { return m_ops ? int(m_ops->size()) : 0; }

private:
    friend class PageRecorder;
    std::shared_ptr<std::vector<std::function<void(QPainter&)>>> m_ops;
};

// The painter of a page: the QPainter calls the pages make, recorded for playing.
class PageRecorder {
public:
    PageRecorder();
    void setPen(const QPen& pen);
    void setBrush(const QBrush& brush);
    void setFont(const QFont& font);
    void save();
    void restore();
    void rotate(qreal degrees);
    void drawText(const QPointF& p, const QString& text);
    void drawText(const QRectF& r, int flags, const QString& text);
    void drawLine(const QPointF& a, const QPointF& b);
    void drawRect(const QRectF& r);
    void drawRoundedRect(const QRectF& r, qreal rx, qreal ry);
    void drawEllipse(const QRectF& r);
    void fillRect(const QRectF& r, const QColor& colour);
    void drawImage(const QRectF& target, const QImage& image);
    // A picture played beneath everything recorded after markUnderlay (and beneath what follows
    // it): its box never covers a neighbour it touches.
    void drawImageUnder(const QRectF& target, const QImage& image);
    void markUnderlay() { m_underlayAt = m_pic.m_ops->size(); }
    // Hands the recording over; the recorder starts a new one.
    PagePicture Take();

private:
    using Op = std::function<void(QPainter&)>;
    void add(Op op) { m_pic.m_ops->push_back(std::move(op)); }
    PagePicture m_pic;
    std::vector<Op> m_underlay;
    std::size_t m_underlayAt = 0;
};

class CertificatePage {
public:
    // width and height in 0.01 mm; with draft the watermark is drawn first.
    CertificatePage(int width = 17000, int height = 26000, bool draft = false);
    ~CertificatePage();
    CertificatePage(const CertificatePage&) = delete;
    CertificatePage& operator=(const CertificatePage&) = delete;

    PageRecorder& Painter() { return m_painter; }
    QSize Size() const { return m_size; }
    // Ends the recording and hands over the picture (the page draws nothing after it).
    PagePicture Finish();

    void DrawDraftWatermark(bool draft);
    void DrawFormText(const QString& text, Font font, QPointF p, int flags = 0, bool checked = false);
    void DrawFormText(const QString& text, const QFont& font, QPointF p, int flags = 0, bool checked = false);
    void DrawCheckBox(bool checked, double x, double y, double size);
    void DrawCheckCross(double x, double y, double size);
    void DrawTitledFrame(int left, int top, int right, int bottom, const QString& title);
    // Lines first..last of the text list in a column (mm).
    void DrawTextLines(const QStringList& list, int first, int last, Font font, double left, double right, double top,
                       Font boldFont);
    // A PNG picture into a rectangle (0.1 mm) on a background; a missing or bad file raises
    // EGUIException naming it. underneath: played beneath the page's other drawings, so that the
    // background box of an arrow does not cut into the band it points at.
    void DrawPngPicture(const QString& fileName, int width, int height, int left, int top, const QColor& background,
                        bool underneath = false);
    void DrawEfficiencyClassScale(int top, double value);
    void DrawIssuerBlock(const QDate& issueDate, const IssuerSettings& issuer);
    // The first project picture fitted and centred into the box (mm); 50 px or less: nothing.
    void DrawBuildingPhoto(const QImage& photo, double top, double bottom, double left, double right);
    void DrawRecommendationRow(int number, const QString& component, const QString& measure, const QString& years,
                               const QString& cost, bool combined);

    // Shapes in 0.1 mm (GDI-like).
    void RoundRect(int left, int top, int right, int bottom, int corner, const QColor& pen, int penWidth,
                   const QColor* fill);
    void Line01(int x1, int y1, int x2, int y2, const QColor& pen, int penWidth);
    void FillRect01(int left, int top, int right, int bottom, const QColor& fill);
    // Lines in mm with the grid pen (0.3 mm) or the fine pen (0.15 mm).
    void GridLine(double x1, double y1, double x2, double y2);
    void FineLine(double x1, double y1, double x2, double y2);
    // A text in a rectangle (mm), wrapping inside it.
    void DrawTextInRect(const QString& text, Font font, const QRectF& rectMm, int alignment = Qt::AlignLeft | Qt::AlignTop);
    // A text wrapped line by line from its top-left corner (mm), left-aligned; each line is no
    // wider than width(line top, line bottom) in mm. The number of lines.
    int DrawWrappedText(const QString& text, Font font, QPointF topLeftMm,
                        const std::function<double(double top, double bottom)>& width);
    // Centred text on a baseline (0.1 mm), as the GDI centre-baseline alignment.
    void DrawCentredBaseline(const QString& text, const QFont& font, int x, int y);

private:
    void drawTextAt(const QString& text, const QFont& font, double xMm, double boxTopMm);

    PageRecorder m_painter;
    PagePicture m_result;
    QSize m_size;
    bool m_finished = false;
};

// The recorded page as SVG (170 × 260 mm) and as PNG at a resolution (dots per inch).
QByteArray PageToSvg(const PagePicture& page, QSize size001 = QSize(17000, 26000));
QImage PageToImage(const PagePicture& page, int dpi, QSize size001 = QSize(17000, 26000));
// Plays the pages onto the pages of a PDF of the page size (vector, real text). False with a
// German error.
bool WritePagesPdf(const std::vector<PagePicture>& pages, const QString& fileName, QString* error = nullptr,
                   QSize size001 = QSize(17000, 26000));
// Plays the pages each onto a sheet of paperMm, unscaled (a page of 170 mm is 17 cm wide), its
// top-left corner at topLeftMm: the certificate as the document shows it, in vector form with
// real text. False with a German error.
bool WritePagesOnPaper(const std::vector<PagePicture>& pages, QIODevice& out, QSizeF paperMm, QPointF topLeftMm,
                       const QString& title, QString* error = nullptr);
// Inserts the page at 17 cm width into the document (SVG with a PNG beside it in the RTF).
void InsertPage(ReportDocument& doc, const PagePicture& page, QSize size001 = QSize(17000, 26000));
// The same for pages in order, their pictures packed side by side.
void InsertPages(ReportDocument& doc, const std::vector<PagePicture>& pages, QSize size001 = QSize(17000, 26000));

// Packs pages for inserting as InsertPages does, each on a thread as soon as it is added (the
// next pages are drawn meanwhile); InsertInto puts them into the document in order.
class PagePacker {
public:
    explicit PagePacker(QSize size001 = QSize(17000, 26000));
    ~PagePacker(); // waits for the pages still packing
    PagePacker(const PagePacker&) = delete;
    PagePacker& operator=(const PagePacker&) = delete;

    void Add(const PagePicture& page);
    // Waits for the pages added, inserts them and starts anew.
    void InsertInto(ReportDocument& doc);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

} // namespace wb::report::certificate
