#include "shell/app/GridPrint.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableView>
#include <QTreeView>

#include <algorithm>
#include <vector>

namespace wb::shell {

namespace {

constexpr double kMarginMm = 12.7;
constexpr double kHeaderMm = 6.35;

struct PrintRow {
    QModelIndex index;
    int depth = 0;
};

bool columnHidden(QAbstractItemView& view, int c)
{
    if (auto* t = qobject_cast<QTableView*>(&view))
        return t->isColumnHidden(c);
    if (auto* t = qobject_cast<QTreeView*>(&view))
        return t->isColumnHidden(c);
    return false;
}

int columnWidth(QAbstractItemView& view, int c)
{
    int w = 0;
    if (auto* t = qobject_cast<QTableView*>(&view))
        w = t->columnWidth(c);
    else if (auto* t = qobject_cast<QTreeView*>(&view))
        w = t->columnWidth(c);
    return std::max(w, 40);
}

void collect(QAbstractItemModel& m, const QModelIndex& parent, int depth, bool tree, std::vector<PrintRow>& out)
{
    const int n = m.rowCount(parent);
    for (int r = 0; r < n; ++r) {
        const QModelIndex i = m.index(r, 0, parent);
        out.push_back({i, depth});
        if (tree && m.hasChildren(i))
            collect(m, i, depth + 1, tree, out);
    }
}

} // namespace

void SetupGridPrinter(QPrinter& printer)
{
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                      QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
}

int PrintItemView(QPrinter& printer, QAbstractItemView& view, const QString& title)
{
    QAbstractItemModel* m = view.model();
    if (!m)
        return 0;
    std::vector<int> cols;
    for (int c = 0; c < m->columnCount(); ++c)
        if (!columnHidden(view, c))
            cols.push_back(c);
    if (cols.empty())
        return 0;
    std::vector<PrintRow> rows;
    collect(*m, QModelIndex(), 0, qobject_cast<QTreeView*>(&view) != nullptr, rows);

    QPainter p;
    if (!p.begin(&printer))
        return 0;
    const double dpmm = printer.resolution() / 25.4;
    const QRectF paper = printer.pageLayout().fullRectPixels(printer.resolution());
    const QRectF body = printer.pageLayout().paintRectPixels(printer.resolution());
    QFont font = view.font();
    font.setPointSizeF(8);
    p.setFont(font);
    const double lineH = p.fontMetrics().height() * 1.4;
    const double indent = 4 * dpmm;
    double total = 0;
    for (int c : cols)
        total += columnWidth(view, c);
    std::vector<double> widths;
    for (int c : cols)
        widths.push_back(body.width() * columnWidth(view, c) / total);

    // body is relative to the printable area; the header and footer sit in the margins
    const QPointF origin = body.topLeft();
    int page = 1;
    auto frame = [&] {
        p.drawText(QRectF(-origin.x() + kMarginMm * dpmm, -origin.y() + kHeaderMm * dpmm, paper.width() - 2 * kMarginMm * dpmm, lineH),
                   Qt::AlignLeft | Qt::AlignTop, title);
        p.drawText(QRectF(-origin.x() + kMarginMm * dpmm, -origin.y() + paper.height() - kHeaderMm * dpmm - lineH,
                          paper.width() - 2 * kMarginMm * dpmm, lineH),
                   Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Seite %1").arg(page));
        double x = 0;
        p.fillRect(QRectF(0, 0, body.width(), lineH), QColor(192, 192, 192));
        for (std::size_t i = 0; i < cols.size(); ++i) {
            p.drawText(QRectF(x + 2, 0, widths[i] - 4, lineH), Qt::AlignVCenter | Qt::AlignLeft,
                       m->headerData(cols[i], Qt::Horizontal, Qt::DisplayRole).toString());
            x += widths[i];
        }
        p.drawLine(QPointF(0, lineH), QPointF(body.width(), lineH));
        return lineH;
    };
    double y = frame();
    for (const PrintRow& r : rows) {
        if (y + lineH > body.height()) {
            printer.newPage();
            ++page;
            y = frame();
        }
        double x = 0;
        for (std::size_t i = 0; i < cols.size(); ++i) {
            const QModelIndex cell = m->index(r.index.row(), cols[i], r.index.parent());
            double left = x + 2 + (i == 0 ? r.depth * indent : 0);
            p.drawText(QRectF(left, y, std::max(0.0, widths[i] - (left - x) - 2), lineH), Qt::AlignVCenter | Qt::AlignLeft,
                       m->data(cell, Qt::DisplayRole).toString());
            x += widths[i];
        }
        y += lineH;
    }
    p.end();
    return page;
}

int PrintItemViewWithDialog(QAbstractItemView& view, const QString& title, QWidget* parent,
                            const std::function<bool(QPrinter&)>& choose)
{
    QPrinter printer(QPrinter::HighResolution);
    SetupGridPrinter(printer);
    bool go = false;
    if (choose) {
        go = choose(printer);
    } else {
        QPrintDialog dialog(&printer, parent);
        go = dialog.exec() == QDialog::Accepted;
    }
    return go ? PrintItemView(printer, view, title) : 0;
}

} // namespace wb::shell
