#pragma once
// Component physics of one construction build-up: U-value with its limits and corrections,
// block-method and monthly moisture balances, dynamic behaviour.
#include "components/physics/Material.h"
#include "components/physics/PhysicsTypes.h"

#include <optional>

namespace wb::components {

// Reciprocal vapour permeability of air, m·h·Pa/kg.
constexpr double kGlaserN = 1388888.88;

enum class TCalcError {
    None,
    Calc,  // a missing catalogue material or construction
    Input, // a build-up that cannot be computed
    Drawing, // computed, but the picture was refused (Message); the results stand
};

struct TCalcStatus {
    TCalcError Error = TCalcError::None;
    QString Message;
    double UWert = 0;
    bool Ok() const { return Error == TCalcError::None; }
};

// Services the calculation needs: the material catalogue and the message log (may be null).
struct TPhysicsContext {
    const IMaterialSource* Materials = nullptr;
    IMessageLog* Log = nullptr;
};

// The cross-section drawing receives one part per layer (or two for vertical ribs).
struct TDrawingSetup {
    int Width = 0;
    int Height = 0;
    int Beschriftung = 0; // labelling (0 = none)
    bool RahmenAnzeigen = false;
    bool DrawUp = false;
    double FaktorWaermepfeilLaenge = 0;
    double FaktorSchriftgroesse = 0;
};
struct TDrawingPart {
    int Element = 0;
    int LayerNr = 0;
    double Faktor1 = 1, Faktor2 = 1;
    int Schraffur = 0;
    int Farbe = 0;
    int Breite = 0;   // mm, 0 = whole width
    double Dicke = 0; // mm
};
class ICrossSectionDrawing {
public:
    virtual ~ICrossSectionDrawing() = default;
    virtual void Begin(const TDrawingSetup& setup) = 0;
    virtual void AddSchicht(const TDrawingPart& part) = 0;
    // Draws and copies to the canvas; returns the drawing's refusal, empty when drawn.
    virtual QString Finish() = 0;
};
struct TPicture {
    ICrossSectionDrawing* Drawing = nullptr; // none: no picture
    int Width = 0;
    int Height = 0;
    int Beschriftung = 0;
    bool RahmenAnzeigen = false;
    bool DrawUp = false;
};

// Helpers
unsigned Gcd(unsigned a, unsigned b);
std::optional<qint64> Lcm(int a, int b); // nullopt: range error
bool InRib(qint64 offset, qint64 width, qint64 period, qint64 x);
// Counts of the positions x in [0, Lcm(a1, a2)) in (field/field, rib1/field2, field1/rib2,
// rib/rib), computed per residue class instead of walking every millimetre. Periods > 0.
std::array<qint64, 4> RibCombinationCounts(qint64 o1, qint64 b1, qint64 a1, qint64 o2, qint64 b2, qint64 a2);
double SaturationPressure(double theta, double phi);

// The calculation of one construction. layers == nullptr reads the row's "BSTMemo"; an empty
// vector is a construction without layers. Fills d and returns the U-value in the status.
TCalcStatus CalcComponent(const TPhysicsContext& ctx, const TConstructionRow& row, TBTDaten& d,
                          const TGlaserKlima& glaser, const TMonatsKlima& monat, bool feuchte,
                          bool feuchte13788, bool halbeDicke, const TPicture& picture = {},
                          QStringList* materialList = nullptr, const std::vector<TLayerData>* layers = nullptr);

// Block method (the case's profile and PInnen/PAussen must be set). Both return false when the
// arithmetic fails (then the value is 0).
bool CalcGlaserCondensate(TBTDaten& d, int c, int p, const TGlaserKlima& k, double& mass);
bool CalcGlaserEvaporation(TBTDaten& d, int c, const TGlaserKlima& k, double& mass);

// Damping and phase shift of a case; false when the calculation stops early (fields unwritten).
bool CalcTAV(TBTDaten& d, int c);

// Monthly method. Returns false when the arithmetic fails or the sublayers exceed 80 interfaces.
using TMonthArray = std::array<double, kMonthlyEntries>;
bool CalcMonthlyBalance(TBTDaten& d, int c, int p, TMonthArray& result, const TMonatsKlima& k);
bool CalcCondensation(TBTDaten& d, int c, const TMonatsKlima& k, TMonthArray& result, const TMonthArray& previous,
                      int month);
int NextMoistInterface(const TBTDaten& d, int c, int s, const TMonthArray& previous);
double SdBetween(const TBTDaten& d, int c, int s, int t);

} // namespace wb::components
