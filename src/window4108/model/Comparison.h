#pragma once
// The comparison of a variant's records with the master data: the compared fields of each page
// as a table of control, field and kind, the page's labels and texts, the colours, the master
// data's list of variants that changed a record, and the grid-cell rule.
#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

namespace wb::shell {
class MemTable;
}
namespace wb::project {
class TPrjTables2;
class TProjectModel;
}

namespace wb::window4108 {

enum class TCompareKind { Text, Integer, Boolean, Number, ExactNumber };
struct TComparedField {
    int tag;
    const char* control;
    const char* field;
    TCompareKind kind;
};
// The rows of all pages, in page order.
const std::vector<TComparedField>& comparedFields();

// What a page shows of the comparison (data model of the pages).
struct TComparePage {
    int tag;
    const char* page;        // the page or sub-page holding the labels
    const char* infoLabel;   // "" on the plant page
    const char* syncButton;
    const char* headingLabel;
    const char* heading;
    const char* listLabel;
    const char* missingSuffix;
    const char* unchanged;
    const char* changed;
    const char* missing;
};
const std::vector<TComparePage>& comparePages();
const TComparePage* comparePage(int tag);

inline const QColor kCompareHighlight{254, 233, 169};
inline const QColor kGridDifference{254, 80, 0};

// Whether two values differ by the kind (Number: by more than 0.001).
bool valuesDiffer(TCompareKind kind, const QVariant& a, const QVariant& b);

enum class TCompareState { None, Unchanged, Changed, Missing };
struct TCompareResult {
    TCompareState state = TCompareState::None;
    QString info;                 // the page's text for the state ("" for None and the plant page)
    QStringList highlighted;      // controls in the highlight colour
    bool standardUwText = false;  // the text of dbcbStandardUw in the highlight colour
    bool syncEnabled = false;     // meaningful unless state is None
};
// The current row of table (a main table of variant set v) against the master data's record of
// the same ID (master: the master data's set).
TCompareResult compareWithMaster(wb::shell::MemTable& table, wb::project::TPrjTables2& v, wb::project::TPrjTables2* master);

// The master data's list line of the current row of table (a master main table): the variants
// (list order) that changed it ("; ") or lack it (the page's suffix); "(keine Änderung in den
// Varianten)" when none; visible false without variants or rows.
struct TMasterList {
    bool visible = false;
    QString text;
};
TMasterList masterChangeList(wb::project::TProjectModel& m, wb::shell::MemTable& table);

// Whether the grid cell of field (columnTag: 1 the "U" column of the components, 2 the "Uw" column
// of the windows, else 0) of the row with id is drawn in the difference colour in variant v.
bool gridCellDiffers(wb::project::TPrjTables2& v, wb::project::TPrjTables2& master, int tag, int id,
                     const QString& field, int columnTag = 0);

// The orientation name of a component's Ausrichtung (0..9; "" outside).
QString orientationName(int code);

} // namespace wb::window4108
