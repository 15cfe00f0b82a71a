#include "window18599/dialogsui/DetailsDialog.h"
#include "kernel18599/calc/KernelPlant.h"

#include "window18599/dialogsui/BandedHeader.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace wb::w18599 {

namespace {
const char* const kHeaders[16] = {"Bezeichnung", "Formel", "Einheit", "Jahr", "Jan", "Feb", "März", "April",
                                  "Mai", "Juni", "Juli", "Aug", "Sept", "Okt", "Nov", "Dez"};
const char* const kTabs[4] = {"Gebäude", "Referenzgebäude", "Differenz Referenzgebäude - Gebäude absolut",
                              "Differenz Referenzgebäude - Gebäude Prozent"};

QColor colourOf(SignColour c)
{
    const unsigned rgb = signRgb(c);
    return QColor(int(rgb >> 16) & 0xFF, int(rgb >> 8) & 0xFF, int(rgb) & 0xFF);
}
} // namespace

void DetailTableModel::setRows(const std::vector<DetailRow>& rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

QVariant DetailTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const DetailRow& r = m_rows[std::size_t(index.row())];
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return displayText(m_tab, c, r);
    case Qt::TextAlignmentRole:
        return int(c >= 3 ? Qt::AlignRight | Qt::AlignVCenter : (c == 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (m_tab >= 3 && c >= 3) {
            const SignColour s = signColour(r.value(c));
            if (s != SignColour::Unchanged)
                return QBrush(colourOf(s));
        }
        return {};
    default:
        return {};
    }
}

QVariant DetailTableModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 16)
        return QString::fromUtf8(kHeaders[section]);
    return QAbstractTableModel::headerData(section, o, role);
}

TfrmDetails::TfrmDetails(bool zoneDialog, DetailOwner owner, QWidget* parent)
    : QDialog(parent), m_zone(zoneDialog), m_owner(owner)
{
    setObjectName(zoneDialog ? QStringLiteral("TfrmZoneDetails") : QStringLiteral("TfrmBuildingDetails"));
    setWindowTitle(zoneDialog ? QStringLiteral("Detailergebnisse Zone") : QStringLiteral("Detailergebnisse Gebäude"));
    resize(1084, 412);
    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Ergebnistyp")), 0, 0);
    top->addWidget(new QLabel(QStringLiteral("Auswahl")), 0, 1);
    cxcbTyp = new QComboBox;
    cxcbTyp->setObjectName(QStringLiteral("cxcbTyp"));
    cxcbTyp->addItems(detailTypeItems(zoneDialog));
    cxcbAuswahl = new QComboBox;
    cxcbAuswahl->setObjectName(QStringLiteral("cxcbAuswahl"));
    cxcbAuswahl->addItem(QStringLiteral("Alles"), 0);
    top->addWidget(cxcbTyp, 1, 0);
    top->addWidget(cxcbAuswahl, 1, 1);
    top->setColumnStretch(2, 1);

    cxPageControl1 = new QTabWidget;
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    for (int t = 0; t < 4; ++t) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("cxTabSheet%1").arg(t + 1));
        auto* v = new QVBoxLayout(page);
        views[t] = new QTableView;
        views[t]->setObjectName(QStringLiteral("cxGridView%1").arg(t + 1));
        models[t] = new DetailTableModel(t + 1, this);
        views[t]->setModel(models[t]);
        views[t]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        views[t]->setSelectionMode(QAbstractItemView::NoSelection);
        views[t]->setFocusPolicy(Qt::NoFocus);
        views[t]->setSortingEnabled(false);
        views[t]->verticalHeader()->hide();
        auto* header = new BandedHeaderView(views[t]);
        header->setObjectName(QStringLiteral("cxGridBands%1").arg(t + 1));
        views[t]->setHorizontalHeader(header);
        const auto bands = detailBands(zoneDialog, t + 1);
        const auto widths = detailColumnWidths(zoneDialog, t + 1);
        header->setBands({bands.begin(), bands.end()}, {widths.begin(), widths.end()});
        v->addWidget(views[t]);
        // the footer row: one cell under each column, as wide as the column
        auto* foot = new QHBoxLayout;
        foot->setSpacing(0);
        foot->setContentsMargins(views[t]->frameWidth(), 0, 0, 0);
        for (int c = 0; c < 16; ++c) {
            footers[t][c] = new QLabel;
            footers[t][c]->setObjectName(QStringLiteral("footer%1_%2").arg(t + 1).arg(c));
            footers[t][c]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            footers[t][c]->setFixedWidth(widths[std::size_t(c)]);
            foot->addWidget(footers[t][c]);
        }
        foot->addStretch(1);
        v->addLayout(foot);
        cxPageControl1->addTab(page, QString::fromUtf8(kTabs[t]));
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(cxPageControl1);
    lblLossFree = new QLabel;
    lblLossFree->setObjectName(QStringLiteral("lblLossFree"));
    lblLossFree->setWordWrap(true);
    lblLossFree->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // a long list scrolls below the grids instead of covering them
    m_lossFreeArea = new QScrollArea;
    m_lossFreeArea->setObjectName(QStringLiteral("sbLossFree"));
    m_lossFreeArea->setWidget(lblLossFree);
    m_lossFreeArea->setWidgetResizable(true);
    m_lossFreeArea->setFrameShape(QFrame::NoFrame);
    m_lossFreeArea->setMaximumHeight(7 * fontMetrics().lineSpacing());
    m_lossFreeArea->hide();
    layout->addWidget(m_lossFreeArea);
    connect(cxcbTyp, &QComboBox::currentIndexChanged, this, [this] { FillDetails(); });
    connect(cxcbAuswahl, &QComboBox::currentIndexChanged, this, [this] { FillDetails(); });
}

void TfrmDetails::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FillDetails();
}

void TfrmDetails::FillDetails()
{
    if (!Building)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DetailRequest rq;
    rq.building = Building;
    rq.reference = RefBuilding;
    if (m_zone)
        rq.zoneId = ZoneID;
    rq.owner = m_owner;
    rq.type = DetailType(std::max(0, cxcbTyp->currentIndex()));
    rq.carrierName = carrierName;
    const auto error = fillDetails(rq, m_grids);
    const int shown = RefBuilding ? 4 : 1;
    for (int t = 0; t < shown; ++t) {
        views[t]->setUpdatesEnabled(false);
        models[t]->setRows(m_grids.grid[t]);
        views[t]->setUpdatesEnabled(true);
    }
    if (!RefBuilding && !m_refHidden) {
        for (int t = 1; t < 4; ++t)
            cxPageControl1->setTabVisible(t, false);
        m_refHidden = true;
    }
    updateFooters();
    lblLossFree->setText(wb::kernel::calc::lossFreeText(m_grids.lossFree));
    lblLossFree->setVisible(!m_grids.lossFree.isEmpty());
    m_lossFreeArea->setVisible(!m_grids.lossFree.isEmpty());
    QApplication::restoreOverrideCursor();
    if (error) {
        if (showError)
            showError(*error);
        else
            QMessageBox::critical(this, windowTitle(), *error);
    }
}

void TfrmDetails::updateFooters()
{
    for (int t = 0; t < 4; ++t)
        for (int c = 3; c < 16; ++c) {
            QLabel* l = footers[t][c];
            QString text;
            SignColour colour = SignColour::Unchanged;
            if (t < 3) {
                text = footerText(m_grids.grid[t], c);
                if (t == 2)
                    colour = signColour(text.toDouble());
            } else {
                const double b = m_grids.totals[std::size_t(c)], r = m_grids.totals[std::size_t(16 + c)];
                text = percentFooterText(b, r);
                colour = signColour(percentFooter(b, r), 0.1);
            }
            l->setText(text);
            l->setStyleSheet(colour == SignColour::Unchanged ? QString()
                                                              : QStringLiteral("color: %1").arg(colourOf(colour).name()));
        }
}

} // namespace wb::w18599
