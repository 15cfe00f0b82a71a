#pragma once
// The non-residential energy certificate of one variant: pages 1..5, the annex and the two
// display notices, and the elements only it uses.
#include "report/certificate/CertificatePage.h"
#include "report/certificate/ResidentialCertificate.h"

#include <array>
#include <vector>

namespace wb::shell {
class MemTable;
}
namespace wb::kernel {
struct TKernelVariant;
}

namespace wb::report::certificate {

// What the kernel gives the certificate of the variant's building; a figure the kernel has not
// computed is NaN (the pages write "--").
struct NwgCarrier {
    QString Name; // the display name of the carrier definition
    double Total = 0, Heating = 0, HotWater = 0, Lighting = 0, Ventilation = 0, Cooling = 0; // kWh/a
};
struct NwgZone {
    QString Name;
    bool Skip = false; // the transfer's skip mark
    double Area = 0;   // net floor area, m²
};
struct NwgKernelResults {
    bool MeanUMet = false;           // the mean U-values meet the requirements
    std::vector<NwgCarrier> Carriers; // in the kernel's order
    // useful, final and primary energy (kWh/a): heating, hot water, lighting, ventilation, cooling
    std::array<double, 5> Useful{}, Final{}, Primary{};
    bool Cooled = false; // a building result above 0.01 counts the building as cooled
};

struct NonResidentialRun : CertificateRun {
    bool Vereinfacht = false; // mode 4: the simplified one-zone procedure
    bool Bestand = false;     // the existing-building flag of the project
    QString Hauptnutzung;     // the variant's main use
    NwgKernelResults Kernel;
    std::vector<NwgZone> Zones;             // the variant's zone records in their order
    wb::shell::MemTable* NWGTypTabelle = nullptr; // categories with "ID", "EnEVText", "EVKH2", "EVKS2"

    bool OneZone() const { return Modus == 2 || (Modus == 4 && Vereinfacht); }
};

// The kernel figures of a calculated variant into run: the mean-U verdict of the EnEV results,
// the building's final-energy carriers in the kernel's order with their display names and their
// parts by use, useful, final and primary energy by use, the cooling indicator (final energy of
// cooling above 0.01 kWh/a) and the zones handed to the kernel with their net floor areas. A
// variant without kernel building leaves run as it is and returns false.
bool ReadKernelFigures(const wb::kernel::TKernelVariant& variant, NonResidentialRun& run);

// The main use: the certificate text ("EnEVText") of the project's building category
// "Gebaeudetyp" in run.NWGTypTabelle; empty when there is none.
QString MainUseText(const NonResidentialRun& run);

// The scale of a block: step s (halves to even) from the reference value, 0 when it rounds to 0.
int ScaleStep(double reference, double factor);
// Position (0.1 mm from the scale start) of a value on a scale of step s.
int ScalePosition(int step, double value);
// The maximum of the energy-share axis for the largest total (kWh/(m²a)).
int ShareScaleMaximum(double largestTotal);

// Draws the pages in order, each handed to insert before the next begins. A wrong text file
// raises EInternException before any page, a missing picture EGUIException naming it.
void DrawCertificateNWG(const NonResidentialRun& run, const std::function<void(const PagePicture&)>& insert);
void DrawCertificateNWG(ReportDocument& doc, const NonResidentialRun& run);

} // namespace wb::report::certificate
