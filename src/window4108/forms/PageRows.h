#pragma once
// The pages of the residential window as data: per page its name, caption and page number, the
// data source of its fields, the descriptor rows and its grids.
#include "shell/dataui/DescriptorForm.h"
#include "shell/dataui/TableModel.h"

#include <vector>

namespace wb::window4108 {

struct TGridRow {
    const char* name;   // objectName of the grid view
    const char* source; // data source
};

struct TPageRow {
    const char* name;    // TPProjekt, ...
    const char* caption; // "Projekt", ...
    int tag;             // the page number of the page commands
    const char* source;  // data source of the descriptor rows ("" none)
    std::vector<wb::shell::FieldDescriptor> fields;
    std::vector<TGridRow> grids;
    // sub-pages (name, caption, source, fields, grids)
    struct Sub {
        const char* name;
        const char* caption;
        const char* source;
        std::vector<wb::shell::FieldDescriptor> fields;
        std::vector<TGridRow> grids;
    };
    const char* subControl = ""; // the tab widget of the sub-pages
    std::vector<Sub> subs;
    // plain controls the handlers and mode rules reach (name, kind: 'b' button, 'c' check box,
    // 'l' label, 'g' group, 'p' panel, 'o' choice filled when it opens, 'B' a debug-mode button)
    std::vector<std::pair<const char*, char>> extras;
};

const std::vector<TPageRow>& pageRows();

// A grid column that shows the name its key stands for and is chosen from that list: the grid's
// data source, the key field, and the list (data source, key and name fields; the source
// "Ausrichtung", "Anlagentyp", "Funktion", "Bauart" and "Sonnenschutz" are fixed lists, gridChoices).
struct TGridLookup {
    const char* source;
    const char* field;
    const char* listSource;
    const char* keyField;
    const char* listField;
};
const std::vector<TGridLookup>& gridLookups();
// The columns each grid offers, headed with the captions of the page controls that edit them.
const std::vector<wb::shell::TGridColumns>& gridColumns();
// The orientations by their code 0..9 ("-", "N", ... "horizontal").
QList<wb::shell::ChoiceItem> orientationItems();
// The fixed list a grid lookup names (empty: the list is a data source); the plant editor's type
// and function selectors list the same.
QList<wb::shell::ChoiceItem> gridChoices(const char* list);

} // namespace wb::window4108
