// The monthly heating and cooling balances of a non-residential zone: per month the daily values
// of the kernel's usage-day and non-usage-day parts times the month's days of that type. Every
// value is read from the kernel when its cell is written.
#include "report/drivers/ZoneReportNWG.h"

#include "report/drivers/FormSupport.h"
#include "report/drivers/KernelRead.h"

#include "kernel18599/model/KernelObject.h"
#include "report/engine/TfrmAusgabe.h"

#include <array>
#include <optional>
#include <vector>

namespace wb::report::drivers {

using wb::kernel::KernelObject;

namespace {

// These strings are the kernel's day type keys as well as the values compared in hasPart, so they
// have to match the kernel's spelling.
const QString kUsage = QStringLiteral("Usage"), kNonUsage = QStringLiteral("NonUsage");

// A zone of one day type has no non-usage part in the kernel: its days and values are 0.
bool hasPart(const KernelObject& zone, const QString& dayType)
{
    // The usage part is taken as present without asking the kernel; for the other day type the
    // existence of its "Days" series decides.
    return dayType == kUsage || KernelHasSeries(zone, QStringLiteral("Days"), dayType);
}

// A series of one day type's part, read once; 0 in every month without the part.
class TPartSeries {
public:
    // The series object is built even when the part is missing, but it is not read then, because
    // the call operator tests m_has first.
    TPartSeries(const KernelObject& zone, const char* role, const QString& dayType)
        : m_has(hasPart(zone, dayType)), m_series(zone, QString::fromLatin1(role), dayType)
    {
    }
    // Takes a month from 0 to 11. The value is narrowed to float here, so the products with days
    // further down start from floats. The operator is not const, so holders of a series must not
    // be const either.
    float operator()(int month) { return m_has ? float(m_series(month)) : 0.0F; }

private:
    bool m_has;
    KernelMonthly m_series;
};

// The columns 1 to 6 of a sink or source table (nullptr: not written).
struct TGroupColumns {
    // Index 0 belongs to table column 1, so a column reads role[col - 1].
    const char* role[6];
};
// The sixth role is a kernel series of its own; the tables do not add up columns 1 to 5 to get it.
constexpr TGroupColumns kHeatingSinks{{"QTSink", "QVSink", "QISink", "QSSink", "QCSink", "Qsink"}};
// Sources have no fifth entry, which leaves column 5 of those tables untouched.
constexpr TGroupColumns kHeatingSources{{"QTSource", "QVSource", "QISource", "QSSource", nullptr, "Qsource"}};
constexpr TGroupColumns kCoolingSinks{{"QTSinkCooling", "QVSinkCooling", "QISinkCooling", "QSSinkCooling", "QCSinkCooling", "QsinkCooling"}};
constexpr TGroupColumns kCoolingSources{{"QTSourceCooling", "QVSourceCooling", "QISourceCooling", "QSSourceCooling", nullptr, "QsourceCooling"}};

void cell(TfrmAusgabe& frm, int col, int row, const char* fmt, double v)
{
    // The number formats are plain ASCII, so Latin-1 suffices here; the titles hold umlauts and go
    // through UTF-8 instead.
    CellValues(frm, col, row, QString::fromLatin1(fmt), {v});
}

// The series of a group's columns 1 to 6 (none where nothing is written).
std::array<std::optional<TPartSeries>, 6> groupSeries(const KernelObject& zone, const TGroupColumns& cols, const QString& dayType)
{
    // TPartSeries has no default constructor, so optional is what allows a fixed array with gaps
    // for the columns that are not written.
    std::array<std::optional<TPartSeries>, 6> s;
    for (int col = 0; col < 6; ++col)
        if (const char* role = cols.role[col])
            s[std::size_t(col)].emplace(zone, role, dayType);
    return s;
}

// A heating sink or source table of one day type.
void heatingGroup(TfrmAusgabe& frm, const KernelObject& zone, const TGroupColumns& cols, const QString& dayType, const char* title)
{
    CellValues(frm, 0, 0, QString::fromUtf8(title));
    // The days are read for the same day type as the values, so a missing non-usage part fills the
    // table with zeros.
    TPartSeries days(zone, "Days", dayType);
    auto values = groupSeries(zone, cols, dayType);
    // Months 0 to 11 go to rows 5 to 16; the title is in row 0.
    for (int m = 0; m < 12; ++m) {
        const float d = days(m);
        // Each cell is the daily value times the days: 4.5 per day over 21 usage days gives 94.5.
        // A gap in the array skips the cell, so no zero is written there.
        for (int col = 1; col <= 6; ++col)
            if (auto& v = values[std::size_t(col - 1)])
                cell(frm, col, 5 + m, "%.0n", (*v)(m) * d);
    }
}

// A cooling sink or source table: each cell the whole month of both day types.
void coolingGroup(TfrmAusgabe& frm, const KernelObject& zone, const TGroupColumns& cols, const char* title)
{
    CellValues(frm, 0, 0, QString::fromUtf8(title));
    TPartSeries usageDays(zone, "Days", kUsage), nonUsageDays(zone, "Days", kNonUsage);
    // Both arrays are built from the same column list, so they have gaps at the same places. That
    // is why the loop below tests the usage entry and then dereferences the non-usage entry
    // without a test of its own.
    auto usage = groupSeries(zone, cols, kUsage), nonUsage = groupSeries(zone, cols, kNonUsage);
    for (int m = 0; m < 12; ++m) {
        // A month with 21 usage days at 10 per day and 10 other days at 4 per day gives 210 + 40 =
        // 250. In a zone without a non-usage part the second product is 0.
        const float dN = usageDays(m), dW = nonUsageDays(m);
        for (int col = 1; col <= 6; ++col)
            if (auto& u = usage[std::size_t(col - 1)])
                cell(frm, col, 5 + m, "%.0n", (*u)(m) * dN + (*nonUsage[std::size_t(col - 1)])(m) * dW);
    }
}

// A balance table's columns: the role, whether it is an energy (× days, summed) and its format.
struct TBalanceColumn {
    // Table column and also index into the sums array of balance(), so it has to stay between 0
    // and 7.
    int col;
    const char* role;
    // False for ratios and time constants, which are printed as read: multiplying them by days or
    // adding them over the year would give no meaningful figure.
    bool energy;
    const char* fmt;
};

// Fills one balance table for one day type: twelve month rows, a yearly total for the energy
// columns and a title that states the number of days.
void balance(TfrmAusgabe& frm, const KernelObject& zone, const QString& dayType, std::initializer_list<TBalanceColumn> cols,
             const char* title)
{
    float dayTotal = 0;
    // Indexed by table column, not by position in the list, so unused columns simply keep their 0.
    float sums[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    TPartSeries days(zone, "Days", dayType);
    // Runs parallel to cols: entry k belongs to the k-th column description, whatever its table
    // column number.
    std::vector<TPartSeries> values;
    values.reserve(cols.size());
    for (const TBalanceColumn& c : cols)
        values.emplace_back(zone, c.role, dayType);
    for (int m = 0; m < 12; ++m) {
        const float d = days(m);
        dayTotal += d;
        // Starts again at 0 each month so that the series and the column descriptions stay in
        // step.
        std::size_t k = 0;
        for (const TBalanceColumn& c : cols) {
            const float v = values[k++](m);
            // An energy of 12.5 per day over 21 days shows 262.5, while a Tau of 80 shows 80.
            const float shown = c.energy ? v * d : v;
            if (c.energy)
                sums[c.col] += shown;
            cell(frm, c.col, 5 + m, c.fmt, shown);
        }
    }
    // Row 17 follows December in row 16; columns that are not energies stay empty there.
    for (const TBalanceColumn& c : cols)
        if (c.energy)
            cell(frm, c.col, 17, "%.0n", sums[c.col]);
    // The title comes last because its day count is known once the months have been added up. The
    // cell must be selected again, since the loops have moved on to other cells.
    frm.SelectCell(0, 0);
    frm.WriteFmt(QString::fromUtf8(title), {double(dayTotal)});
}

} // namespace

// Fills six tables in template order: sinks and sources for usage days, the same for non-usage
// days, then one balance for each day type. The fill functions write to the current table, so each
// has to follow directly after the call that inserts or selects its table.
void WriteZoneHeatingBalance(TfrmAusgabe& frm, const KernelObject& zone, qint64 blockId, const QString& id)
{
    frm.WriteBold(QStringLiteral("Berechnungen Heizung:\r"));
    // The first table is inserted and the later ones are selected. The block and zone ids go into
    // the table names, which keeps the tables of several zones apart.
    ZoneInsertTable(frm, QStringLiteral("zbc"), QStringLiteral("ZBCT0ax"), TableName(QStringLiteral("ZBCTH0aH"), blockId, id));
    heatingGroup(frm, zone, kHeatingSinks, kUsage, "Wärmesenken Heizung in der Nutzungszeit");
    ZoneSelectTable(frm, QStringLiteral("ZBCT1ax"), TableName(QStringLiteral("ZBCTH1aH"), blockId, id));
    heatingGroup(frm, zone, kHeatingSources, kUsage, "Wärmequellen Heizung in der Nutzungszeit");
    ZoneSelectTable(frm, QStringLiteral("ZBCT0bx"), TableName(QStringLiteral("ZBCTH0bH"), blockId, id));
    heatingGroup(frm, zone, kHeatingSinks, kNonUsage, "Wärmesenken Heizung in der Nichtnutzungszeit");
    ZoneSelectTable(frm, QStringLiteral("ZBCT1bx"), TableName(QStringLiteral("ZBCTH1bH"), blockId, id));
    heatingGroup(frm, zone, kHeatingSources, kNonUsage, "Wärmequellen Heizung in der Nichtnutzungszeit");
    // Shared by both balances, as their tables have the same layout. The named list keeps its
    // elements alive until the function ends, so it can be passed twice.
    const std::initializer_list<TBalanceColumn> cols = {{1, "Qsink", true, "%.0n"},  {2, "Qsource", true, "%.0n"},
                                                        {3, "StoredHeat", true, "%.0n"}, {4, "Tau", false, "%.2n"},
                                                        {5, "Gamma", false, "%.2n"},  {6, "EtaHeating", false, "%.3n"},
                                                        {7, "Qhb", true, "%.0n"}};
    ZoneSelectTable(frm, QStringLiteral("ZBCT2x"), TableName(QStringLiteral("ZBCTH2H"), blockId, id));
    balance(frm, zone, kUsage, cols, "Wärmebilanz Heizung für die Nutzungszeit (%.1f Tage)");
    ZoneSelectTable(frm, QStringLiteral("ZBCT3x"), TableName(QStringLiteral("ZBCTH3H"), blockId, id));
    balance(frm, zone, kNonUsage, cols, "Wärmebilanz Heizung für die Nichtnutzungszeit (%.1f Tage)");
    // Leaves the last table so that later text is not written into its cell.
    frm.LeaveTable(true);
}

// Needs four tables where heating needs six, because the sink and source tables combine both day
// types; the balances remain separate.
void WriteZoneCoolingBalance(TfrmAusgabe& frm, const KernelObject& zone, qint64 blockId, const QString& id)
{
    frm.WriteBold(QStringLiteral("Berechnungen Kühlung:\r"));
    ZoneInsertTable(frm, QStringLiteral("zbcc"), QStringLiteral("ZBCT0x"), TableName(QStringLiteral("ZBCTC0C"), blockId, id));
    // No day type is passed: coolingGroup reads both parts itself and writes whole months.
    coolingGroup(frm, zone, kCoolingSinks, "Wärmesenken Kühlung");
    ZoneSelectTable(frm, QStringLiteral("ZBCT1x"), TableName(QStringLiteral("ZBCTC1C"), blockId, id));
    coolingGroup(frm, zone, kCoolingSources, "Wärmequellen Kühlung");
    ZoneSelectTable(frm, QStringLiteral("ZBCT2x"), TableName(QStringLiteral("ZBCTC2C"), blockId, id));
    // Columns 1 and 3 are not written here. The yearly total appears in columns 2 and 7, the two
    // energies.
    balance(frm, zone, kUsage,
            {{2, "QsourceCooling", true, "%.0n"}, {4, "Tau", false, "%.2n"}, {5, "GammaCooling", false, "%.2n"},
             {6, "EtaCooling", false, "%.3n"}, {7, "Qcb", true, "%.0n"}},
            "Wärmebilanz Kühlung für die Nutzungszeit (%.1f Tage)");
    ZoneSelectTable(frm, QStringLiteral("ZBCT3x"), TableName(QStringLiteral("ZBCTC3C"), blockId, id));
    // From Tau onwards the columns sit one to the left of those in the usage table, Tau in 3
    // instead of 4 and Qcb in 6 instead of 7, so the two balances cannot share one list as heating
    // does.
    balance(frm, zone, kNonUsage,
            {{2, "QsourceCooling", true, "%.0n"}, {3, "Tau", false, "%.2n"}, {4, "GammaCooling", false, "%.2n"},
             {5, "EtaCooling", false, "%.3n"}, {6, "Qcb", true, "%.0n"}},
            "Wärmebilanz Kühlung für die Nichtnutzungszeit (%.1f Tage)");
    frm.LeaveTable(true);
}

} // namespace wb::report::drivers
