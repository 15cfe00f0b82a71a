#pragma once
// The generated input page of a plant component kind: control-definition rows (the input-page
// table rows of the kind's "DataPage") become descriptor rows, and those a panel.
//
// Placement of a row: top Row × 40 + 22 (check boxes Row × 40 + 17, 30 high, others 22 high),
// left Col × 107 + 7, width Size × 107 − 6; the row's Left, Top, Width, Height replace the computed
// values when greater than 0. Kinds 1, 2 and 4 (and 5 with lookups) get a rich caption above.
// Kind 2 takes its items from the INI section "IniSection" of the kind's "ComboData" (shown text
// before the first "=", stored text after it); a text that is no INI text gives empty lists. A
// kind with "UseE" gets the carrier choice at 328/22/101/22 over the codes i = 1..20 whose
// character i of "ETR" is "1" (a short "ETR" offers only the codes it has); a row that would run
// into it (or its caption) ends 6 pixels before it.
#include "shell/dataui/DescriptorForm.h"

#include <vector>

namespace wb::shell {

class MemTable;

struct ParameterDefinition {
    int typ = 0; // 0 label, 1 text, 2 choice from an INI section, 3 check box, 4 spinner, 5 lookup
    int row = 0, col = 0, size = 0;
    QString label, hint, field, iniSection;
    int tag = 0;
    QString keyField, listField, listSource;
    int left = 0, top = 0, width = 0, height = 0;
    int tabStop = 0;
    QString name;
};

struct ParameterKind {
    QString comboData; // INI text with the item sections
    bool useE = false;
    QString etr;       // "0"/"1" per carrier code 1..20
};

struct ParameterPanelOptions {
    int top = 0;            // added to every computed top
    bool lookups = false;   // kind 5 makes a lookup combo (else nothing)
    QString carrierHint;    // hint of the carrier choice
    FormContext context;    // lookup sources and the change hook
};

// The visible rows of an input-page table (fields as in the shipped definitions), sorted by "TabStop".
std::vector<ParameterDefinition> readParameterDefinitions(MemTable& rows);

// The carrier codes a kind offers.
QList<int> carrierCodes(const QString& etr);

std::vector<FieldDescriptor> parameterDescriptors(const std::vector<ParameterDefinition>& rows,
                                                  const ParameterKind& kind,
                                                  const ParameterPanelOptions& options = {});

// Builds the page on a new panel (child of parent, placed at geometry, named objectName) with its
// own binder over source; the panel owns its controls and bindings.
QWidget* BuildParameterPanel(QWidget* parent, DataSource* source, const std::vector<ParameterDefinition>& rows,
                             const ParameterKind& kind, const QRect& geometry,
                             const ParameterPanelOptions& options = {},
                             const QString& objectName = QStringLiteral("ParameterPanel"));

} // namespace wb::shell
