#pragma once
// The proof of the renewable-heat law for a variant: the demand table by project kind, the
// claimed measures with their coverage and sufficiency sentences, the substitute measure of
// undercutting the energy-saving requirements worked out here, the verdict and the issuer block.
#include "report/sections/SpecialProof.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace wb::report {

class TfrmAusgabe;

// Everything the proof reads, gathered once (EEWaermeGProofInput) so that tests can hand in
// their own figures.
struct TEEWaermeGProofInput {
    int Kind = 1; // project kind
    // project table
    bool NoEEG = false, PublicBuilding = false, Existing = false, EEB33 = false;
    int AnzWE = 1, EEI1 = 0, EEI2 = 0, EEI3 = 0, EEI5 = 0, EEI8 = 0;
    double NFWFulfillmentRatio = 1.0;
    // the variant's results (kWh/a, m², W/K, kWh/(m²a), W/(m²K))
    double AN = 0, A = 0, Qp = 0, Ht = 0, HtRef = 0, qpZul = 0, HtZul = 0;
    double HeatingOutput = 0, HotWaterOutput = 0, HeatRecoveryGain = 0, Aperture = 0, QWE = 0, Fulfilment = 0;
    struct Measure {
        bool Used = false;
        double Heat = 0, Share = 0, Fulfilment = 0;
    };
    std::array<Measure, 8> Measures{}; // I .. VIII
    // kinds 2 and 3: the kernel's partial heat-energy demands in the rows of the demand table
    // (six or four), then their total
    std::vector<double> Demands;
    // kind 2: the kernel's mean U-value groups (normally heated, low-heated)
    std::array<TMeanUGroup, 2> MeanU{};
    QStringList Issuer; // "Zeile 1" .. "Zeile 6"
};

// The inputs of a variant from the project (its table, result record, kernel building and the
// issuer lines of the settings). A variant above 29 raises EInternException.
TEEWaermeGProofInput EEWaermeGProofInput(TfrmAusgabe& frm, int variant);

// The kernel's partial heat-energy demands of a building in the order of the demand table of the
// kind (2: six rows, 3: four rows), then the total; empty without a building.
std::vector<double> KernelHeatDemands(TfrmAusgabe& frm, int variant);

// Writes the proof; block only forms the table names ("EE0_" + block, ...).
void WriteEEWaermeGProof(TfrmAusgabe& frm, int variant, qint64 block);
void WriteEEWaermeGProof(TfrmAusgabe& frm, qint64 block, const TEEWaermeGProofInput& in);

} // namespace wb::report
