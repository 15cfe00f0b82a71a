#pragma once
// The detailed results per building and zone without widgets: the row tables of the seven result
// types, one fill of the four grids (building, reference, absolute and percentage difference) over
// the kernel's result model, the totals, and the display rules of cells and footers.
#include "kernel18599/model/KernelObject.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace wb::w18599 {

// The owner's kind selects the rows of types 0 to 2.
enum class DetailOwner { NonResidential, Residential };

enum class DetailType { Useful = 0, Final = 1, Primary = 2, Carriers = 3, Month2 = 4, Month3 = 5, Month4 = 6 };
// Items of the type combo for a dialog (the zone dialog has all seven).
QStringList detailTypeItems(bool zoneDialog);

// One grid row: label, formula, unit, "Jahr" and the twelve months. "Jahr" is empty (invalid),
// the text "0", or a number.
struct DetailRow {
    QString label, formula, unit;
    QVariant year;
    std::array<double, 12> months{};
    double value(int column) const; // 3 = year, 4..15 = months; empty and text count as 0
};
using DetailTotals = std::array<double, 32>; // two halves of 16, index = grid column

struct DetailGrids {
    std::vector<DetailRow> grid[4]; // building, reference, reference - building, percent
    DetailTotals totals{};
    QStringList carrierKeys;        // first appearance, case-insensitive
    bool hasReference = false;
    QStringList lossFree;           // what the building's plant counted on a fallback
};

// Carrier display names; default: the name the kernel noted for the building, else the key.
using CarrierNamer = std::function<QString(const wb::kernel::KernelBuilding&, const QString& key)>;

struct DetailRequest {
    const wb::kernel::KernelBuilding* building = nullptr;
    const wb::kernel::KernelBuilding* reference = nullptr; // may be null
    std::optional<int> zoneId;                             // the zone dialog: kernel key "z_" + id
    DetailOwner owner = DetailOwner::NonResidential;
    DetailType type = DetailType::Useful;
    CarrierNamer carrierName;
};

// One fill. A kernel failure ends it: the grid being filled keeps its rows so far, grids not reached
// stay as `into` held them, and the error is returned (text of the KernelError).
std::optional<QString> fillDetails(const DetailRequest& request, DetailGrids& into);

// Cells of tab 4 and footers of tab 4 (percent of the building value).
double percentCell(double building, double reference);
double percentFooter(double building, double reference);
QString percentFooterText(double building, double reference);

// Display: tabs 1/2 ",0;-,0", tabs 3/4 "+,0;-,0"; the year "0" of tabs 1/2 is shown empty.
QString displayText(int tab, int column, const DetailRow& row);
QString formatNumber(double v, bool signedFormat);
// Font colour of a difference cell: red (255, 0, 0) below -threshold, green (0, 128, 0) above,
// unchanged between.
enum class SignColour { Unchanged, Red, Green };
SignColour signColour(double v, double threshold = 0.001);
unsigned signRgb(SignColour c); // 0xRRGGBB; 0 for Unchanged
// Footer of tabs 1-3: the column sum, format "0".
QString footerText(const std::vector<DetailRow>& rows, int column);

} // namespace wb::w18599
