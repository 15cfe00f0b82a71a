// Fuzz target: a saved grid column layout (order, widths, hidden columns) is applied to a grid
// or refused; any bytes leave a usable grid, never a crash, and a grid over a table with a column
// list never shows a column the list leaves out. The same bytes as a tree's stored head (the zone
// trees restore theirs from the project file) leave the tree whole.
#include "shell/dataui/TableModel.h"
#include "support/FuzzApp.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidget>
#include <cstddef>
#include <cstdint>

namespace {

using namespace wb::shell;

MemTable& table()
{
    static MemTable* t = [] {
        Schema s(QStringLiteral("Fuzz"));
        for (const char* n : {"ID", "Bezeichnung", "Fläche", "U-Wert", "Ausrichtung"}) {
            FieldDef f;
            f.name = QString::fromUtf8(n);
            f.type = FieldType::Float;
            s.addField(f);
        }
        auto* m = new MemTable(s);
        m->open();
        return m;
    }();
    return *t;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    wbfuzz::application<QApplication>();
    const QByteArray bytes = wbfuzz::bytes(data, size);
    QStandardItemModel model(3, 5);
    const char* fields[] = {"Nr", "Bezeichnung", "Fläche", "U-Wert", "Ausrichtung"};
    for (int c = 0; c < 5; ++c)
        model.setHeaderData(c, Qt::Horizontal, QString::fromUtf8(fields[c]), Qt::UserRole);
    QTableView view;
    view.setModel(&model);
    restoreColumnLayout(view, bytes);
    // The grid stays whole: every column has a place, the layout can be saved again.
    if (view.horizontalHeader()->count() != 5)
        __builtin_trap();
    (void)saveColumnLayout(view);

    DataSource source(&table());
    TableModel tm(&source);
    QTableView grid;
    grid.setModel(&tm);
    hideInternalColumns(grid);
    showColumns(grid, TGridColumns{"grid", {{"Bezeichnung", "", "Bezeichnung"}, {"Fläche", "", "Fläche [m²]", false}}}, {});
    restoreColumnLayout(grid, bytes);
    for (const char* never : {"ID", "U-Wert", "Ausrichtung"})
        if (!grid.isColumnHidden(tm.columnOfField(QString::fromUtf8(never))))
            __builtin_trap();

    QTreeWidget tree;
    tree.setColumnCount(6);
    restoreHeaderLayout(*tree.header(), bytes);
    if (tree.header()->count() != 6)
        __builtin_trap();
    (void)saveHeaderLayout(*tree.header());
    return 0;
}
