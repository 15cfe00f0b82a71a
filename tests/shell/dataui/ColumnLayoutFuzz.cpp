// Fuzz target: a saved grid column layout (order, widths, hidden columns) is applied to a grid
// or refused; any bytes leave a usable grid, never a crash.
#include "shell/dataui/TableModel.h"
#include "support/FuzzApp.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    wbfuzz::application<QApplication>();
    QStandardItemModel model(3, 5);
    const char* fields[] = {"Nr", "Bezeichnung", "Fläche", "U-Wert", "Ausrichtung"};
    for (int c = 0; c < 5; ++c)
        model.setHeaderData(c, Qt::Horizontal, QString::fromUtf8(fields[c]), Qt::UserRole);
    QTableView view;
    view.setModel(&model);
    wb::shell::restoreColumnLayout(view, wbfuzz::bytes(data, size));
    // The grid stays whole: every column has a place, the layout can be saved again.
    if (view.horizontalHeader()->count() != 5)
        __builtin_trap();
    (void)wb::shell::saveColumnLayout(view);
    return 0;
}
