#pragma once
// The pages and the main-window binding of the DIN V 18599 windows as data.
#include "shell/dataui/DescriptorForm.h"
#include "shell/dataui/TableModel.h"

#include <utility>
#include <vector>

namespace wb::window18599 {

// One main-window command of the binding table: the item, our command, its state on activation
// and on deactivation.
struct TCommandRow18599 {
    const char* Item;    // the main window's item
    const char* Command; // our command (object name in the command table)
    char OnActivation;   // 'E' enabled, 'D' disabled, '-' untouched
    char OnDeactivation; // 'D' disabled and unbound, 'U' unbound
    int Kinds;           // bit 1 << kind
};
const std::vector<TCommandRow18599>& commandRows18599();
// The rows of a kind (3 or 2).
std::vector<TCommandRow18599> commandRows18599(int kind);

// One page: name, caption, page number (the page commands' tag), data source and fields, grids,
// plain controls the handlers and mode rules reach.
struct TPageRow18599 {
    const char* Name;
    const char* Caption;
    int Tag;
    const char* Source;
    std::vector<wb::shell::FieldDescriptor> Fields;
    std::vector<std::pair<const char*, const char*>> Grids; // objectName, data source
    std::vector<std::pair<const char*, char>> Extras;       // 'b' button, 'B' debug button, 'l' label, 'p' panel, 'c' check, 'o' choice, 'e' read-only edit
    int Kinds = (1 << 2) | (1 << 3);
};
const std::vector<TPageRow18599>& pageRows18599(int kind);

// A grid column showing a name in place of the key it stores: the grid's data source and key
// field, the list's data source, its key and its shown field; the fixed lists "Ausrichtung" (the
// orientation codes by their short names), "Anlagentyp" and "Funktion" (building-services type and
// function by the names of their selectors) have no table.
struct TGridLookup18599 {
    const char* Source;
    const char* Field;
    const char* List;
    const char* KeyField;
    const char* ListField;
};
const std::vector<TGridLookup18599>& gridLookups18599();

// The columns a grid offers where its page names its fields, headed with the captions of the page
// controls that edit them.
const std::vector<wb::shell::TGridColumns>& gridColumns18599();

// The grid or tree whose column layout a project file keeps in a layout stream ("" for none).
const char* layoutView18599(const QString& stream);

// A column of a tree of the pages: the node cell it shows (empty: the node's text) and its head.
struct TTreeColumn18599 {
    const char* Key;
    const char* Caption;
};
// The columns of the zone tree ("cxTreeListZonen") or the lighting tree ("eltreeBeleuchtung") of a kind.
std::vector<TTreeColumn18599> treeColumns18599(int kind, const char* tree);

} // namespace wb::window18599
