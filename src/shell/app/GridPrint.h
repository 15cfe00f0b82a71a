#pragma once
// Printing a list: the rows of a table or tree view as a table on A4 landscape, margins 12,7 mm,
// header and footer 6,35 mm from the paper's edge, the column heads shaded grey, pages broken
// between rows.
#include <QString>

#include <functional>

class QAbstractItemView;
class QPrinter;
class QWidget;

namespace wb::shell {

// The page of a list printout on printer.
void SetupGridPrinter(QPrinter& printer);
// Prints the visible columns of view's rows (a tree's rows depth first, indented) with title in
// the header and the page number in the footer; returns the pages printed (0: nothing to print).
int PrintItemView(QPrinter& printer, QAbstractItemView& view, const QString& title);
// The list through the print dialog: the page set up, the dialog shown (choose answers it when
// set: true prints), then the rows printed. Returns the pages printed.
int PrintItemViewWithDialog(QAbstractItemView& view, const QString& title, QWidget* parent,
                            const std::function<bool(QPrinter&)>& choose = {});

} // namespace wb::shell
