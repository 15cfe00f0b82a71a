// Form 35 of the non-residential driver: the useful energy of the building, one row per zone
// (heating, cooling, hot water, lighting) and the total row.
#include "report/drivers/DriverFrame.h"
#include "report/drivers/FormSupport.h"
#include "report/drivers/KernelRead.h"

#include "kernel18599/model/KernelObject.h"
#include "report/engine/TfrmAusgabe.h"

namespace wb::report::drivers {

using wb::kernel::KernelObject;
using wb::shell::MemTable;

namespace {

// The columns 1 to 4 by the services of the zone's useful energy.
constexpr const char* kServices[4] = {"Heating", "Cooling", "DHW", "Lighting"};

// The column must lie in 1 to 4, since it indexes kServices at column - 1: column 3 asks for
// "DHW". A value that is not computed, or an exception while it is read, gives 0, so a zone
// without results prints zeros and the form goes on.
double usefulEnergy(const KernelObject& zone, int column)
{
    try {
        const wb::kernel::KernelResultValue& r = zone.result(QStringLiteral("UsefulEnergy"));
        // One of the two flags is enough to go on; the series is still asked for its own state
        // before its annual value is taken.
        if (!r.computed && !r.summary.isComputed())
            return 0;
        const wb::kernel::KernelSeries& s = r.summary.Service(QString::fromLatin1(kServices[column - 1]));
        return s.isComputed() ? s.Annual() : 0;
    } catch (...) {
        return 0;
    }
}

void formUsefulEnergy(const TFormCall& c)
{
    TfrmAusgabe& frm = c.frm;
    c.writeHeading();
    MemTable* zt = frm.ZonenTabelle();
    const KernelObject& building = KernelBuildingOf(frm, c.variant);
    InsertFragmentTable(frm, QStringLiteral("ne"), QStringLiteral("NET0"), TableName(QStringLiteral("NET0"), c.blockId));
    double sums[4] = {0, 0, 0, 0};
    // Row 4 takes the first zone. The records are counted separately: the loop below passes over
    // the first four of the table before any is printed.
    int r = 4;
    if (zt && zt->active()) {
        zt->first();
        for (int i = 0; i < 4; ++i)
            zt->next();
        for (; !zt->eof(); zt->next()) {
            const KernelObject& zone = KernelLookup(building, QStringLiteral("z_") + FieldText(zt, "ID"));
            CellValues(frm, 0, r, QStringLiteral("%s"), {FieldText(zt, "Bezeichnung")});
            const bool heated = zone.getBool(QStringLiteral("Heated")), cooled = zone.getBool(QStringLiteral("Cooled"));
            for (int col = 1; col <= 4; ++col) {
                const double v = (col == 1 && !heated) || (col == 2 && !cooled) ? 0.0 : usefulEnergy(zone, col);
                if ((col == 1 && !heated) || (col == 2 && !cooled))
                    CellValues(frm, col, r, QStringLiteral("0"));
                else
                    CellValues(frm, col, r, QStringLiteral("%.0n"), {v});
                // The sum takes the unrounded value, so the total can differ from the printed
                // rows: 0.4 and 0.4 print as 0 and 0, their total as 1.
                sums[col - 1] += v;
            }
            // The row added below keeps a free one for the next zone or the total: after two
            // zones, in rows 4 and 5, the total goes to row 6.
            frm.InsertTableRow(r + 1);
            ++r;
        }
    }
    frm.SetRowTopBorder(r, true);
    frm.SelectCell(0, r);
    frm.WriteMarkedText(QStringLiteral("Gesamt"));
    for (int col = 1; col <= 4; ++col)
        CellValues(frm, col, r, QStringLiteral("%.0n"), {sums[col - 1]});
    frm.LeaveTable(true);
}

} // namespace

void RegisterUsefulEnergyForm()
{
    RegisterFormHandler(TDriver::NWG, 35, &formUsefulEnergy);
}

} // namespace wb::report::drivers
