#pragma once
// Report fragments: one readable XML source format for every fragment of the reports, built at
// build time into the RTF files ("<name>.adb") that InsertFragment reads.
//
//   <fragment>
//     <p bold="1" size="11" align="center">marked text</p>
//     <table name="ZBCT2x" widths="5 6 6" tablecolour="1">
//       <row background="12632256">
//         <cell bold="1" align="right" borders="top bottom" span="2">marked text</cell>
//       </row>
//     </table>
//   </fragment>
//
// Widths in cm (one per column, at most 26 columns, together at most 17 cm); cell texts use the
// markup of WriteMarkedText; borders: any of "top", "bottom", "left", "right" or "all"; span
// merges the cell with its right neighbours; colours are Windows colour values.
#include "shell/richtext/RichDocument.h"

#include <QByteArray>
#include <QHash>
#include <QString>

class QTextDocument;

namespace wb::report {

// Builds the fragment into out; false with a German text naming the line (out unchanged).
// captionRows: per table name the number of its caption rows, printed again at the top of each
// page the table continues on.
bool BuildFragment(const QByteArray& xml, wb::shell::richtext::RichDocument& out, QString* error,
                   const QHash<QString, int>& captionRows = {});

// The caption rows of each fragment's tables from the fragments' contract ("fragment;table;columns;
// rows;firstDataRow;preparedRows"): fragment name → table name → first data row.
QHash<QString, QHash<QString, int>> CaptionRowsOfContract(const QByteArray& csv);

// The paragraph styles of a style sheet that doc does not have yet (the rich-text layer's reader).
using wb::shell::richtext::LoadStyleSheet;

// Drops from the cells of doc's tables without a table border the properties whose absence reads
// the same everywhere: a padding equal to the table's and an edge of width 0 without a style in
// black or no colour. Every copy of such a cell hashes and compares its format (Qt's copy gives
// each table its own cell formats), so a fragment inserted often gets lighter.
void DropDefaultCellProperties(QTextDocument* doc);

} // namespace wb::report
