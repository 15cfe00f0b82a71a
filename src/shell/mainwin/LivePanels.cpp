#include "shell/mainwin/LivePanels.h"

#include "shell/mainwin/FlowLayout.h"
#include "shell/mainwin/MainCommands.h"
#include "shell/util/IniList.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace wb::shell {

namespace {

constexpr auto kMime = "application/x-warmbau-panel";

struct FieldDef {
    int tag;
    const char* panel;
    const char* hint;
    const char* symbol; // before the subscript
    const char* sub;    // subscript, may be empty
    const char* unit;
    const char* edit;
};

// The 24 value fields of "LiveResults".
constexpr FieldDef kFields[] = {
    {1, "pnlAn", "Nutzfläche", "A", "N", "[m²]", "tooledtAn"},
    {2, "pnlVe", "beheiztes Volumen", "V", "e", "[m³]", "tooledtVe"},
    {3, "pnlA", "Hüllfläche", "A", "", "[m²]", "tooledtA"},
    {4, "pnlQh", "Nutzenergie Heizung", "Q", "H", "[kWh/a]", "tooledtQh"},
    {5, "pnlHt2", "spez. Transmissionswärmetransferkoeffizient", "H", "T", "[W/K]", "tooledtHt"},
    {6, "pnlQtw", "Nutzenergie TW", "Q", "TW", "[kWh/a]", "tooledtQtw"},
    {7, "pnlQi", "interne Wärmegewinne", "Q", "I", "[kWh/a]", "tooledtQi"},
    {8, "pnlQs", "solare Wärmegewinne", "Q", "S", "[kWh/a]", "tooledtQs"},
    {9, "pnlQv", "Lüftungswärmeverluste", "Q", "V", "[kWh/a]", "tooledtQv"},
    {10, "pnlQe", "Endenergie", "Q", "F", "[kWh/a]", "tooledtQe"},
    {11, "pnlQp2", "Primärenergie", "Q", "P", "[kWh/a]", "tooledtQp"},
    {12, "pnlep", "Anlagenaufwandszahl/Nutzenergie", "Q", "b", "[kWh/a]", "tooledtep"},
    {13, "pnlQvent", "Hilfsenergie Lüftung", "Q", "V,AUX", "[kWh/a]", "tooledtQvent"},
    {14, "pnlQc", "Nutzenergie Kälte", "Q", "C", "[kWh/a]", "tooledtQc"},
    {15, "pnlQl", "Nutzenergie Beleuchtung", "Q", "L", "[kWh/a]", "tooledtQxl"},
    {16, "pnlEDiff", "Energiedifferenz", "E-Dif. [kWh/a]", "", "", "tooledtEDiff"},
    {17, "pnlEEinsp", "Energiekosteneinsparung", "E-Einsp. [€/a]", "", "", "tooledtEEinsp"},
    {18, "pnlEKost", "Energiekosten", "E-KKost. [€/a]", "", "", "tooledtEKost"},
    {19, "pnlInvest", "Investition", "Investition [€]", "", "", "tooledtInvest"},
    {20, "pnlAnnu", "Annuität", "Annuität [€/a]", "", "", "tooledtAnnu"},
    {21, "pnlAmorti", "Amortisationsdauer", "Amortisat. [a]", "", "", "tooledtAmorti"},
    {22, "pnlEmCO", "CO2-Emission", "CO", "2", "[kg/a]", "tooledtEmCO"},
    {23, "pnlPV1", "angerechnete Primärenergie PV-Anlage", "Q", "P,PV", "[kWh/a]", "tooledtQpPV"},
    {24, "pnlPV2", "Brutto-Stromertrag PV-Anlage", "Q", "PV", "[kWh/a]", "tooledtQePV"},
};

struct EnEVDef {
    int tag;
    const char* panel;
    const char* hint;
};
constexpr EnEVDef kEnEV[] = {
    {1, "pnlQp", "Primäreneriebedarf"},
    {2, "pnlHt", "spez. Transmissionswärmeverlust"},
    {3, "pnlMeanU", "Nachweis mittl. U-Werte"},
    {4, "pnlSondernachweise", "Sondernachweise"},
    {5, "pnlRefHt", "Transmissionswärmeverlust Referenzgebäude"},
    {6, "pnlEEWG", "Nachweis EEWärmeG"},
};

// The label of a value field: symbol, subscript and unit in Tahoma 11 pt with the subscript at
// 9 pt, painted directly (the panels are redrawn after every calculation).
class TSymbolLabel : public QWidget {
public:
    TSymbolLabel(const FieldDef& f, int zoom, QWidget* parent)
        : QWidget(parent), m_symbol(QString::fromUtf8(f.symbol)), m_sub(QString::fromUtf8(f.sub)),
          m_unit(*f.unit ? QLatin1Char(' ') + QString::fromUtf8(f.unit) : QString())
    {
        m_big = QFont(QStringLiteral("Tahoma"));
        m_big.setPointSizeF(11.0 * zoom / 100);
        m_small = m_big;
        m_small.setPointSizeF(9.0 * zoom / 100);
        const QFontMetrics fb(m_big), fs(m_small);
        m_wSymbol = fb.horizontalAdvance(m_symbol);
        m_wSub = m_sub.isEmpty() ? 0 : fs.horizontalAdvance(m_sub);
        m_hint = QSize(m_wSymbol + m_wSub + fb.horizontalAdvance(m_unit) + 2, fb.height() + fs.descent() + 1);
        m_ascent = fb.ascent();
        m_subDrop = fs.ascent() / 3;
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }
    QSize sizeHint() const override { return m_hint; }
    QSize minimumSizeHint() const override { return m_hint; }
    QString text() const { return m_symbol + m_sub + m_unit; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        p.setFont(m_big);
        p.drawText(0, m_ascent, m_symbol);
        if (!m_sub.isEmpty()) {
            p.setFont(m_small);
            p.drawText(m_wSymbol, m_ascent + m_subDrop, m_sub);
            p.setFont(m_big);
        }
        p.drawText(m_wSymbol + m_wSub, m_ascent, m_unit);
    }

private:
    QString m_symbol, m_sub, m_unit;
    QFont m_big, m_small;
    QSize m_hint;
    int m_wSymbol = 0, m_wSub = 0, m_ascent = 0, m_subDrop = 0;
};

QFrame* makePanel(const char* name, const char* hint, int tag, QWidget* parent)
{
    auto* p = new QFrame(parent);
    p->setObjectName(QLatin1String(name));
    p->setFrameStyle(QFrame::Panel | QFrame::Raised); // the bevel of the designed panels
    p->setToolTip(QString::fromUtf8(hint));
    p->setProperty("Tag", tag);
    return p;
}

} // namespace

TLivePanels::TLivePanels(QMainWindow* window, QDockWidget* tabWith) : QObject(window), m_window(window)
{
    setObjectName(QStringLiteral("LivePanels"));
    showMessage = [](const QString& text) { qWarning("%s", qPrintable(text)); };
    // scroll: the panels flow into rows; a dock lower than their rows scrolls to the last ones
    auto makeDock = [&](const char* name, const char* caption, QWidget* content, bool scroll = false) {
        auto* d = new QDockWidget(QString::fromLatin1(caption), window);
        d->setObjectName(QLatin1String(name));
        if (scroll) {
            auto* area = new QScrollArea;
            area->setObjectName(QLatin1String(name) + QStringLiteral("Scroll"));
            area->setFrameShape(QFrame::NoFrame);
            area->setWidgetResizable(true);
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            area->setWidget(content);
            content = area;
        }
        d->setWidget(content);
        window->addDockWidget(Qt::BottomDockWidgetArea, d);
        if (tabWith)
            window->tabifyDockWidget(tabWith, d);
        return d;
    };
    m_dockResults = makeDock("dxDockPanelResults", "LiveResults", buildResults(), true);
    m_dockEnEV = makeDock("dxDockPanelEnEV", "EnEV", buildEnEV(), true);
    m_dockChart = makeDock("dxDockPanelLiveChart", "LiveChart", buildChart());
    m_dockTab = makeDock("dxDockPanelLiveTab", "LiveTab", buildTable());
    if (tabWith)
        tabWith->raise();
    rebuildPopup(m_pnlResults);
    rebuildPopup(m_pnlEnEV);
}

TLivePanels::~TLivePanels() = default;

QWidget* TLivePanels::buildResults()
{
    m_pnlResults = new QWidget;
    m_pnlResults->setObjectName(QStringLiteral("pnlResults"));
    m_flowResults = new FlowLayout(m_pnlResults);
    // keep the labels' size on screens with large fonts
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96;
    const int zoom = int(std::lround(96.0 / (dpi > 0 ? dpi : 96) * 100));
    for (const FieldDef& f : kFields) {
        QFrame* p = makePanel(f.panel, f.hint, f.tag, m_pnlResults);
        auto* lay = new QVBoxLayout(p);
        lay->setContentsMargins(3, 2, 3, 2);
        lay->setSpacing(1);
        auto* label = new TSymbolLabel(f, zoom, p);
        label->setObjectName(QLatin1String(f.panel) + QStringLiteral("Label"));
        auto* edit = new QLineEdit(p);
        edit->setObjectName(QLatin1String(f.edit));
        edit->setReadOnly(true);
        edit->setFixedWidth(90);
        lay->addWidget(label);
        lay->addWidget(edit);
        m_flowResults->addWidget(p);
        m_orderResults << p;
        m_fields << edit;
        makeDraggable(p);
    }
    m_popResults = new QMenu(m_pnlResults);
    m_popResults->setObjectName(QStringLiteral("popupPnlResults"));
    m_pnlResults->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_pnlResults, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_popResults->popup(m_pnlResults->mapToGlobal(pos)); });
    return m_pnlResults;
}

QWidget* TLivePanels::buildEnEV()
{
    m_pnlEnEV = new QWidget;
    m_pnlEnEV->setObjectName(QStringLiteral("pnlEnEV"));
    m_flowEnEV = new FlowLayout(m_pnlEnEV);
    for (const EnEVDef& e : kEnEV) {
        QFrame* p = makePanel(e.panel, e.hint, e.tag, m_pnlEnEV);
        auto* lay = new QVBoxLayout(p);
        lay->setContentsMargins(3, 2, 3, 2);
        switch (e.tag) {
        case 1:
            m_qp = new TResultBar({"pbVorhQp", "lblZulQp", "zulQpSlider", "lblQpScale"}, QStringLiteral("Primärenergie"), p);
            lay->addWidget(m_qp);
            break;
        case 2:
            m_ht = new TResultBar({"pbVorhHt", "lblZulHt", "ZulHtSlider", "lblHtScale"}, QStringLiteral("Transmission"), p);
            lay->addWidget(m_ht);
            break;
        case 3: {
            auto* grid = new QGridLayout;
            grid->setSpacing(1);
            const char* groups[] = {">=19°C", "<19°C", "Halle/Umb."};
            const char* parts[] = {"AW", "Fe", "Vof", "OLi"};
            for (int g = 0; g < 3; ++g) {
                auto* head = new QLabel(QString::fromUtf8(groups[g]), p);
                head->setObjectName(QStringLiteral("pnlMeanUGroup%1").arg(g + 1));
                grid->addWidget(head, 0, g * 4, 1, 4);
                m_meanU << head;
                for (int k = 0; k < 4; ++k) {
                    auto* ind = new QLabel(QString::fromLatin1(parts[k]), p);
                    ind->setObjectName(QStringLiteral("pnlMeanU%1%2").arg(g + 1).arg(QString::fromLatin1(parts[k])));
                    ind->setFrameShape(QFrame::Box);
                    ind->setAlignment(Qt::AlignCenter);
                    ind->setAutoFillBackground(true);
                    grid->addWidget(ind, 1, g * 4 + k);
                    m_meanU << ind;
                }
            }
            lay->addLayout(grid);
            break;
        }
        case 4:
            m_sonder1 = new QLabel(QStringLiteral("(kein Sondernachweis)"), p);
            m_sonder1->setObjectName(QStringLiteral("pnlSonder1"));
            m_sonder2 = new QLabel(QStringLiteral("(kein Sondernachweis)"), p);
            m_sonder2->setObjectName(QStringLiteral("pnlSonder2"));
            lay->addWidget(m_sonder1);
            lay->addWidget(m_sonder2);
            break;
        case 5:
            m_refHt = new TResultBar({"pbvorhHt2", "lblRefHt", "RefHtSlider", "lblRefHtScale"}, QStringLiteral("Referenzgebäude"), p);
            lay->addWidget(m_refHt);
            break;
        case 6:
            m_eewg = new TGradientBar(p);
            m_eewg->setObjectName(QStringLiteral("pbEEWG"));
            m_eewg->setFixedSize(TResultBar::kBarWidth, 18);
            m_eewg->minimum = 0;
            m_eewg->maximum = 200;
            m_eewg->overloadValue = 100;
            m_eewg->showOverload = true;
            m_eewg->peakValue = 130;
            m_eewgLabel = new QLabel(QStringLiteral("EEWärmeG"), p);
            m_eewgLabel->setObjectName(QStringLiteral("lblEEWG"));
            lay->addWidget(m_eewg);
            lay->addWidget(m_eewgLabel);
            break;
        }
        m_flowEnEV->addWidget(p);
        m_orderEnEV << p;
        makeDraggable(p);
    }
    m_popEnEV = new QMenu(m_pnlEnEV);
    m_popEnEV->setObjectName(QStringLiteral("popupPnlEnEV"));
    m_pnlEnEV->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_pnlEnEV, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_popEnEV->popup(m_pnlEnEV->mapToGlobal(pos)); });
    return m_pnlEnEV;
}

QWidget* TLivePanels::buildChart()
{
    auto* w = new QWidget;
    auto* lay = new QVBoxLayout(w);
    m_image = new QLabel(w);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_image->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_grafik = new QComboBox(w);
    m_grafik->setObjectName(QStringLiteral("DBLookupComboBoxGrafik"));
    m_grafik->installEventFilter(this);
    lay->addWidget(m_image, 1);
    lay->addWidget(m_grafik);
    return w;
}

QWidget* TLivePanels::buildTable()
{
    auto* w = new QWidget;
    auto* lay = new QVBoxLayout(w);
    m_table = new QTextEdit(w);
    m_table->setObjectName(QStringLiteral("WPRichTextTabelle"));
    m_table->setReadOnly(true);
    m_tableFont = m_table->document()->defaultFont().pointSizeF();
    if (m_tableFont <= 0)
        m_tableFont = 10;
    auto* row = new QHBoxLayout;
    m_tabelle = new QComboBox(w);
    m_tabelle->setObjectName(QStringLiteral("DBLookupComboBoxTabelle"));
    m_tabelle->installEventFilter(this);
    row->addWidget(m_tabelle, 1);
    auto zoomButton = [&](const char* name, const char* text, const char* hint, void (TLivePanels::*slot)()) {
        auto* b = new QToolButton(w);
        b->setObjectName(QLatin1String(name));
        b->setText(QString::fromLatin1(text));
        b->setToolTip(QString::fromUtf8(hint));
        connect(b, &QToolButton::clicked, this, slot);
        row->addWidget(b);
    };
    zoomButton("btnZoomIn", "+", "Tabelle größer darstellen", &TLivePanels::btnZoomInClick);
    zoomButton("btnZoomOut", "-", "Tabelle kleiner darstellen", &TLivePanels::btnZoomOutClick);
    zoomButton("btnZoom100", "100", "Tabelle normal darstellen", &TLivePanels::btnZoom100Click);
    lay->addWidget(m_table, 1);
    lay->addLayout(row);
    return w;
}

// ---- properties ---------------------------------------------------------------------------

void TLivePanels::SettoolHt(float v)
{
    if (v == m_Ht)
        return;
    m_Ht = v;
    UpdateHtDisplay();
    UpdateRefHtDisplay();
}

void TLivePanels::SettoolZulHt(float v)
{
    if (v == m_ZulHt)
        return;
    m_ZulHt = v;
    UpdateHtDisplay();
}

void TLivePanels::SettoolRefHt(float v)
{
    if (v == m_RefHt)
        return;
    m_RefHt = v;
    UpdateRefHtDisplay();
}

void TLivePanels::SettoolQp(float v)
{
    if (v == m_Qp)
        return;
    m_Qp = v;
    UpdateQpDisplay();
}

void TLivePanels::SettoolZulQp(float v)
{
    if (v == m_ZulQp)
        return;
    m_ZulQp = v;
    UpdateQpDisplay();
}

void TLivePanels::SettoolEEWG(float v)
{
    if (v == m_EEWG)
        return;
    m_EEWG = v;
    UpdateEEWGDisplay();
}

void TLivePanels::SettoolEnEV(bool v)
{
    if (v == m_EnEV)
        return;
    m_EnEV = v;
    UpdateQpDisplay();
    UpdateHtDisplay();
}

void TLivePanels::SettoolKfW(bool v)
{
    if (v == m_KfW)
        return;
    m_KfW = v;
    UpdateRefHtDisplay();
}

namespace {

void drawCompare(TResultBar* bar, double V, double L, bool markerRule, bool enev, bool colourByEnEV, int decimals,
                 const char* valueFormat, const char* limitFormat, double fallback)
{
    bar->countDraw();
    bar->DrawResultBar(V, L, markerRule, limitFormat, germanFormat(valueFormat, {V}));
    const QColor windowText = bar->palette().color(QPalette::WindowText);
    if (L != 0 && V != 0) {
        bar->setBarText(compareBarText(V, L, decimals, fallback), true);
        if (colourByEnEV)
            bar->setLimitColour(enev ? (V >= L ? QColor(119, 0, 0) : QColor(0, 119, 0)) : windowText);
    } else {
        bar->setBarText(compareBarText(V, L, decimals, fallback), false);
        bar->setLimitColour(windowText);
    }
}

} // namespace

void TLivePanels::UpdateQpDisplay()
{
    drawCompare(m_qp, m_Qp, m_ZulQp, m_EnEV || m_KfW, m_EnEV, true, 1, "qp = %.1f kWh/m²a", "zul qp = %.1f kWh/m²a", m_Qp);
}

void TLivePanels::UpdateHtDisplay()
{
    drawCompare(m_ht, m_Ht, m_ZulHt, m_EnEV || m_KfW, m_EnEV, true, 3, "Ht' = %.3f W/(m²K)", "zul Ht' = %.3f W/(m²K)", m_Ht);
}

void TLivePanels::UpdateRefHtDisplay()
{
    drawCompare(m_refHt, m_Ht, m_RefHt, m_EnEV || m_KfW, m_EnEV, false, 3, "Ht' = %.3f W/(m²K)", "Ref. Ht' = %.3f W/(m²K)",
                m_RefHt);
}

void TLivePanels::UpdateEEWGDisplay()
{
    ++m_eewgDraws;
    const EEWGState s = computeEEWG(m_EEWG);
    m_eewg->position = s.position;
    m_eewg->text = s.barText;
    m_eewgLabel->setText(s.label);
    m_eewg->update();
}

void TLivePanels::ClearResults()
{
    for (QLineEdit* e : m_fields)
        e->clear();
}

QLineEdit* TLivePanels::field(const QString& name) const
{
    for (QLineEdit* e : m_fields)
        if (e->objectName() == name)
            return e;
    return nullptr;
}

QLineEdit* TLivePanels::fieldByTag(int tag) const { return tag >= 1 && tag <= m_fields.size() ? m_fields.at(tag - 1) : nullptr; }

void TLivePanels::setField(const QString& name, const QString& text)
{
    if (QLineEdit* e = field(name))
        e->setText(text);
}

QDockWidget* TLivePanels::dock(const QString& name) const
{
    for (QDockWidget* d : docks())
        if (d->objectName() == name)
            return d;
    return nullptr;
}

QList<QDockWidget*> TLivePanels::docks() const { return {m_dockResults, m_dockEnEV, m_dockChart, m_dockTab}; }

// ---- arrangement --------------------------------------------------------------------------

QList<QWidget*> TLivePanels::order(QWidget* flowPanel) const
{
    return flowPanel == m_pnlResults ? m_orderResults : flowPanel == m_pnlEnEV ? m_orderEnEV : QList<QWidget*>();
}

QWidget* TLivePanels::panelByTag(QWidget* flowPanel, int tag) const
{
    for (QWidget* p : order(flowPanel))
        if (p->property("Tag").toInt() == tag)
            return p;
    return nullptr;
}

QStringList TLivePanels::visibleHints(QWidget* flowPanel) const
{
    QStringList out;
    for (QWidget* p : order(flowPanel))
        if (!p->isHidden())
            out << p->toolTip();
    return out;
}

void TLivePanels::applyOrder(QWidget* flowPanel)
{
    if (flowPanel == m_pnlResults)
        m_flowResults->setOrder(m_orderResults);
    else if (flowPanel == m_pnlEnEV)
        m_flowEnEV->setOrder(m_orderEnEV);
}

QWidget* TLivePanels::panelOf(QWidget* w) const
{
    for (; w; w = w->parentWidget())
        if (m_orderResults.contains(w) || m_orderEnEV.contains(w))
            return w;
    return nullptr;
}

QWidget* TLivePanels::flowOf(QWidget* panel) const
{
    if (m_orderResults.contains(panel))
        return m_pnlResults;
    if (m_orderEnEV.contains(panel))
        return m_pnlEnEV;
    return nullptr;
}

void TLivePanels::rebuildPopup(QWidget* flowPanel)
{
    QMenu* menu = flowPanel == m_pnlResults ? m_popResults : m_popEnEV;
    menu->clear();
    // one item per panel in the designed order (by Tag)
    QList<QWidget*> panels = order(flowPanel);
    std::sort(panels.begin(), panels.end(),
              [](QWidget* a, QWidget* b) { return a->property("Tag").toInt() < b->property("Tag").toInt(); });
    for (QWidget* p : panels) {
        QAction* a = menu->addAction(p->toolTip());
        a->setCheckable(true);
        a->setChecked(!p->isHidden());
        a->setData(p->property("Tag"));
        connect(a, &QAction::triggered, this, [this, flowPanel, a] { popupClick(flowPanel, a); });
    }
}

void TLivePanels::popupClick(QWidget* flowPanel, QAction* item)
{
    QWidget* p = panelByTag(flowPanel, item->data().toInt());
    if (!p)
        return;
    if (item->isChecked()) {
        QList<QWidget*>& list = flowPanel == m_pnlResults ? m_orderResults : m_orderEnEV;
        list.removeAll(p);
        list.append(p);
        applyOrder(flowPanel);
    }
    p->setVisible(item->isChecked());
}

void TLivePanels::PnlResultPopItemClick(QAction* item) { popupClick(m_pnlResults, item); }
void TLivePanels::PnlEnEVPopupItemClick(QAction* item) { popupClick(m_pnlEnEV, item); }

void TLivePanels::restoreArrangement(const QByteArray& iniText)
{
    wb::util::TIniList ini;
    ini.SetText(iniText);
    for (QWidget* flow : {m_pnlResults, m_pnlEnEV}) {
        const QString section = flow->objectName();
        QList<std::pair<int, QWidget*>> placed;
        for (QWidget* p : order(flow)) {
            const int v = ini.ReadInteger(section, p->objectName(), -1);
            if (v == 0)
                p->hide();
            else if (v >= 1)
                placed.append({v, p});
        }
        std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QList<QWidget*>& list = flow == m_pnlResults ? m_orderResults : m_orderEnEV;
        for (const auto& [pos, p] : placed) {
            list.removeAll(p);
            list.insert(std::min<qsizetype>(pos - 1, list.size()), p);
        }
        applyOrder(flow);
        rebuildPopup(flow);
    }
}

QByteArray TLivePanels::arrangementText() const
{
    wb::util::TIniList ini;
    for (QWidget* flow : {m_pnlResults, m_pnlEnEV}) {
        const QList<QWidget*> list = order(flow);
        for (int i = 0; i < list.size(); ++i)
            ini.WriteInteger(flow->objectName(), list.at(i)->objectName(), list.at(i)->isHidden() ? 0 : i + 1);
    }
    return ini.Text();
}

// ---- drag and drop ------------------------------------------------------------------------

void TLivePanels::makeDraggable(QWidget* panel)
{
    panel->installEventFilter(this);
    panel->setAcceptDrops(true);
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        w->installEventFilter(this);
        w->setAcceptDrops(true);
    }
}

std::unique_ptr<TMyDragObject> TLivePanels::PanelStartDrag(QWidget* panel, QPoint hotSpot)
{
    DragImageList = QPixmap(panel->size());
    if (DragImageList.isNull()) {
        if (showMessage)
            showMessage(QStringLiteral("Dragimage add failed"));
    } else {
        DragImageList.fill(panel->palette().color(panel->backgroundRole()));
    }
    DragHotSpot = hotSpot;
    return std::make_unique<TMyDragObject>(panel, &DragImageList);
}

std::unique_ptr<TMyDragObject> TLivePanels::EditStartDrag(QWidget* control, QPoint hotSpot)
{
    QWidget* panel = panelOf(control);
    if (!panel)
        return nullptr;
    return PanelStartDrag(panel, control->mapTo(panel, hotSpot));
}

bool TLivePanels::ResultsPanelDragOver(QWidget* target, QWidget* source) const
{
    QWidget* t = panelOf(target);
    return t && source && flowOf(t) == m_pnlResults && flowOf(source) == m_pnlResults;
}

bool TLivePanels::EnEVPanelDragOver(QWidget* target, QWidget* source) const
{
    QWidget* t = panelOf(target);
    return t && source && flowOf(t) == m_pnlEnEV && flowOf(source) == m_pnlEnEV;
}

void TLivePanels::dropOn(QWidget* target, QWidget* source)
{
    QWidget* t = panelOf(target);
    QWidget* flow = t ? flowOf(t) : nullptr;
    if (!flow || flowOf(source) != flow || t == source)
        return;
    QList<QWidget*>& list = flow == m_pnlResults ? m_orderResults : m_orderEnEV;
    list.move(list.indexOf(source), list.indexOf(t));
    applyOrder(flow);
}

void TLivePanels::ResultsPanelDragDrop(QWidget* target, QWidget* source)
{
    if (ResultsPanelDragOver(target, source))
        dropOn(target, source);
}

void TLivePanels::EnEVPanelDragDrop(QWidget* target, QWidget* source)
{
    if (EnEVPanelDragOver(target, source))
        dropOn(target, source);
}

void TLivePanels::startDrag(QWidget* control)
{
    QWidget* panel = panelOf(control);
    if (!panel)
        return;
    const auto obj = control == panel ? PanelStartDrag(panel, m_pressPos) : EditStartDrag(control, m_pressPos);
    auto* drag = new QDrag(control);
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kMime), panel->objectName().toUtf8());
    drag->setMimeData(mime);
    const QPixmap image = obj->GetDragImages();
    if (!image.isNull()) {
        drag->setPixmap(image);
        drag->setHotSpot(DragHotSpot);
    }
    drag->exec(Qt::MoveAction);
}

bool TLivePanels::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if ((watched == m_grafik || watched == m_tabelle) && event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
            static_cast<QComboBox*>(watched)->setCurrentIndex(-1);
            return true;
        }
        return false;
    }
    if (!w || !panelOf(w))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton) {
            m_pressed = w;
            m_pressPos = me->position().toPoint();
            if (w == m_sonder1 || w == m_sonder2)
                m_pressedSonder = w; // the press goes on to the panel
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (m_pressed == w && (me->buttons() & Qt::LeftButton)
            && (me->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
            m_pressed = nullptr;
            startDrag(w);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        const bool clicked = m_pressedSonder == w && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        m_pressed = nullptr;
        m_pressedSonder = nullptr;
        if (clicked && m_commands)
            if (QAction* a = m_commands->action(QStringLiteral("mmAusSonder")); a && a->isEnabled())
                a->trigger();
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* de = static_cast<QDragMoveEvent*>(event);
        QWidget* source = nullptr;
        if (de->mimeData()->hasFormat(QString::fromLatin1(kMime)))
            source = m_window->findChild<QWidget*>(QString::fromUtf8(de->mimeData()->data(QString::fromLatin1(kMime))));
        const bool ok = ResultsPanelDragOver(w, source) || EnEVPanelDragOver(w, source);
        if (ok)
            de->acceptProposedAction();
        else
            de->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* de = static_cast<QDropEvent*>(event);
        QWidget* source = nullptr;
        if (de->mimeData()->hasFormat(QString::fromLatin1(kMime)))
            source = m_window->findChild<QWidget*>(QString::fromUtf8(de->mimeData()->data(QString::fromLatin1(kMime))));
        if (source && flowOf(source) == m_pnlResults)
            ResultsPanelDragDrop(w, source);
        else if (source)
            EnEVPanelDragDrop(w, source);
        de->acceptProposedAction();
        return true;
    }
    default:
        break;
    }
    return false;
}

// ---- toggles and zoom ---------------------------------------------------------------------

void TLivePanels::attachToggles(MainCommands& commands)
{
    m_commands = &commands;
    struct Pair {
        const char* button;
        QDockWidget* dock;
        bool redraw;
    };
    const Pair pairs[] = {{"btnLiveResults", m_dockResults, false},
                          {"btnEnEVResults", m_dockEnEV, false},
                          {"btnLiveChart", m_dockChart, true},
                          {"btnLiveTab", m_dockTab, true}};
    MainCommands* cmds = &commands;
    for (const Pair& p : pairs) {
        QAction* button = commands.action(QString::fromLatin1(p.button));
        if (!button)
            continue;
        QDockWidget* dock = p.dock;
        const bool redraw = p.redraw;
        commands.bind(button->objectName(), [button, dock, redraw, cmds] {
            dock->setVisible(button->isChecked());
            if (button->isChecked()) {
                dock->raise();
                if (redraw)
                    if (ProjectCommandTarget* t = cmds->activeProject())
                        t->redrawLive();
            }
        });
        // closing the dock releases its button
        connect(dock->toggleViewAction(), &QAction::toggled, button, [button](bool on) {
            if (button->isChecked() != on)
                button->setChecked(on);
        });
    }
}

void TLivePanels::syncToggles()
{
    if (auto* cmds = m_window->findChild<MainCommands*>()) {
        const char* names[] = {"btnLiveResults", "btnEnEVResults", "btnLiveChart", "btnLiveTab"};
        const QList<QDockWidget*> list = docks();
        for (int i = 0; i < 4; ++i)
            if (QAction* a = cmds->action(QString::fromLatin1(names[i])))
                a->setChecked(list.at(i)->toggleViewAction()->isChecked());
    }
}

void TLivePanels::applyZoom()
{
    QFont f = m_table->document()->defaultFont();
    f.setPointSizeF(m_tableFont * m_zoom / 100.0);
    m_table->document()->setDefaultFont(f);
}

void TLivePanels::btnZoomInClick()
{
    m_zoom += 10;
    applyZoom();
}

void TLivePanels::btnZoomOutClick()
{
    if (m_zoom > 10) {
        m_zoom -= 10;
        applyZoom();
    }
}

void TLivePanels::btnZoom100Click()
{
    m_zoom = 100;
    applyZoom();
}

} // namespace wb::shell
