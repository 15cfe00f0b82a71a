#pragma once
// The line and column tables of the plant paragraphs. A value is a sum of products of terms
// ("u:0/b+u:0/ce", "s:HeatCoveredW*s:ShareW", "a|b" a quotient); a term names its source:
//   a:Attr   attribute of the component (the value the kernel calculates with)
//   c:Attr   attribute of the context object (distribution or type record)
//   v:Key    the component's keyed result "Value"
//   s:Key    the year (or months) of the component's "ComponentSeries" by key
//   u:U/item the year (or months) of the component's "UseEnergy" ("0/b": use 0, useful energy)
//   fp       the primary-energy factor of the component's carrier, from the building
// A condition is "&"-joined atoms: "ctx" (a context object is given), "kind=Kind" (the component's
// kernel kind), "value=1|2", "value~1" (not equal), "value>0.01"; empty: always.
#include <vector>

namespace wb::report::plantlines {

enum class LineKind {
    Value,   // WriteFmt(text, value × scale)
    Integer, // WriteFmt(text, integer)
    Text,    // WriteMarkedText(text)
    Months,  // twelve lines: month name + text, the months of the value
    Cop,     // the COP tables of the context's performance data, then the tab stop
    Table,   // the member's monthly table (own columns or the shared table of its service)
};

struct Line {
    const char* member;
    LineKind kind;
    const char* text;
    const char* value;
    double scale;
    const char* condition;
};

struct Column {
    const char* member;
    const char* label;
    const char* unit;
    double width;
    int align;
    const char* value; // one s: or u: term (its months)
    double scale;
    int decimals;
    bool sum;
};

// The shared monthly table of a member: service 0 hot water, 1 heating, 2 cooling, and the use read.
struct SharedTable {
    const char* member;
    int service;
    int use;
};

const std::vector<Line>& lines();
const std::vector<Column>& columns();
const std::vector<SharedTable>& sharedTables();

} // namespace wb::report::plantlines
