#pragma once
// The kernel's EnEV operations: the reference building of a building (envelope with the reference
// values, the reference plant), the requirement figures (Q_p against the reference, HT' against its
// limit), KfW levels, the supplement and the one-zone simplified procedure. The building's EnEV
// input is its attributes (EnEVLevel, KfWCalculation, ExistingBuilding, BuildingType, ...). The
// method is in README.md beside this file ("EnEV requirements").
#include "kernel18599/calc/KernelCalculation.h"
#include "kernel18599/model/KernelInterfaces.h"

namespace wb::kernel::calc {

// The envelope figures of a building, from its components and windows: H_T (W/K), the envelope
// area A, the heated gross volume V_e, A_N = 0.32 V_e and the zones' net floor area.
struct EnvelopeFigures {
    double HT = 0, A = 0, Ve = 0, AN = 0, NGF = 0;
    double htPrime() const { return A > 0 ? HT / A : 0; }
};
EnvelopeFigures envelopeFigures(const KernelBuilding& b);

// HT' limit of a residential building (W/(m²K)) by building type (0 detached, 1 attached on one
// side, 2 any other, 3 extension) and A_N.
double htPrimeLimit(int buildingType, double AN);

// Reference U-value of a component or window without an entered one, by its boundary and tilt.
float referenceU(const KernelObject& element);

// Makes `reference` the reference building of `building`: the same zones and usage, the components
// and windows with their reference values (a non-residential zone heated to 12 to < 19 °C the
// values of its column, from `db`'s table ReferenceUNonResidential), the thermal-bridge surcharge of the reference, the
// reference lighting of the non-residential zones' domains and the reference air handling of their
// mechanically ventilated zones (from `db`'s table ReferenceAirHandling; KernelError UnknownObject
// when it lacks the row a zone needs), and the reference plant. `reference` must be empty.
void buildReferenceBuilding(const KernelBuilding& building, KernelBuilding& reference, const KernelDatabase* db = nullptr);

// Decentral hot water of the reference (EnEV 2014 Annex 2 Table 1 row 4.2 with No. 1.1.2): the
// non-residential zones a decentral hot-water circuit of the calculated `building` serves and whose
// hot-water demand is at most 200 Wh/(m²·d) take an electric instantaneous heater of the reference
// (loss-free, electricity: `circDHW_ref_dec`, `unitDHW_ref_dec`) in place of the reference boiler.
void applyReferenceDecentralHotWater(const KernelBuilding& building, KernelBuilding& reference);

// The one-zone model of the simplified procedure on the building's only zone: the usage profile and
// the hot-water demand of `SimpleUsage`; false when the usage is not covered or the building has
// more than one zone.
bool applySimplifiedProcedure(KernelBuilding& building);

// The requirement results of a calculated building and reference building (QpActual, QpPermitted,
// QpPermittedNew, MeanValueActual/-Permitted "HT", HTActual, HTPermitted, RequirementIndicator,
// KfWLevel, QpReference, the area results).
void evaluateRequirements(KernelBuilding& building, KernelBuilding& reference);

// The KfW level (40, 55, 70, 85, 100, 115) the figures reach, 0 for none; existing: the levels of
// refurbishment.
int kfwLevel(double qp, double qpRef, double ht, double htRef, bool existing);

// Registers the EnEV calculation and the supplement with the kernel's engine.
void installEnEVCalculation();

// ---- the operations of the calculation chains, over the main window's components

// The building's references: the kernel file's profile table, which the zones' usage keys name;
// KernelError UnknownObject without it. A zone's key stays the balance's to resolve (no key: the
// standard values; a key the table lacks: the balance's error naming the zone).
void UpdateReferences(ICalculationEngine& engine, KernelBuilding& building);
// The ground calculation on the engine again.
void ConnectGroundCalculation(IDIN13370ForKernel& ground, ICalculationEngine& engine);
// DIN EN ISO 13370 for the building's ground floors when `enev` (the EnEV modes), else nothing.
void CalculateHeatTransferToGroundDIN13370(IDIN13370ForKernel& ground, KernelBuilding& building, bool enev);

// The EnEV calculation by requirement level (2014: until 31.12.2015, 2016: from 01.01.2016), as
// the EnEV or the KfW proof; the reference building comes back.
std::unique_ptr<KernelBuilding> CalculateEnEV2014(IKernelEnEV13& enev, ICalculationEngine& engine, KernelBuilding& building);
std::unique_ptr<KernelBuilding> CalculateEnEV2016(IKernelEnEV13& enev, ICalculationEngine& engine, KernelBuilding& building);
std::unique_ptr<KernelBuilding> CalculateKfW2014(IKernelEnEV13& enev, ICalculationEngine& engine, KernelBuilding& building);
std::unique_ptr<KernelBuilding> CalculateKfW2016(IKernelEnEV13& enev, ICalculationEngine& engine, KernelBuilding& building);
// The supplement by level; 0 when it ran.
int Supplement2014(ISupplement2Calculator& supplement, KernelBuilding& building);
int Supplement2016(ISupplement2Calculator& supplement, KernelBuilding& building);

// The mean U-values of the zones after EnEV 2014 Annex 2 Table 2 by row (1 opaque, 2 transparent,
// 3 curtain walls, 4 glass roofs, light bands and domes) and set-point group (≥ 19 °C, 12 to < 19 °C),
// on the building as `MeanU` "U1".."U8", "A1".."A8", "Max1".."Max8" (README) and "Met"; true when
// every row with area keeps its limit.
bool evaluateMeanUValues(KernelBuilding& building, const KernelDatabase& db);
double meanULimit(int row, bool warmZones, bool level2016);

} // namespace wb::kernel::calc
