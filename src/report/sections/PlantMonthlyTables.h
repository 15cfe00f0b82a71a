#pragma once
// The three shared monthly tables of the DIN V 18599 plant paragraphs: the energies of one use
// of a service's twelve monthly results, one column each, through the monthly value table; then
// the 16 cm right tab stop of the plant chapter again.
#include "report/engine/ReportDocument.h"

#include <QString>
#include <array>
#include <vector>

namespace wb::report {

// One use's energies of a monthly result (kWh); cooling has no g.
struct TServiceEnergy {
    double b = 0, ce = 0, d = 0, s = 0, outg = 0, g = 0, reg = 0, f = 0;
};

enum class TMonthlyService { DHW, Heating, Cooling };

// officeMode, richText and ausgabe as WriteValueTable takes them. months must hold twelve
// entries (January first); another count raises EKernelException naming the component.
void WriteMonthlyServiceTable(TMonthlyService service, int officeMode, ReportDocument* richText,
                              ReportDocument* ausgabe, const std::vector<TServiceEnergy>& months,
                              const QString& tableName, const QString& component, const std::array<quint32, 5>& tabFarbe);

// The column heads of a service's table in their order.
QStringList MonthlyServiceHeads(TMonthlyService service);

// The plant chapter's tab stop: one right-aligned stop at 16 cm.
void SetPlantTabStop(ReportDocument& doc);

} // namespace wb::report
