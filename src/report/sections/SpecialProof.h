#pragma once
// A special proof of the project: further limits of H_T', Q_P and (non-residential) the mean
// U-values of the component groups against the variant's values, with an overall verdict.
#include <QString>
#include <array>

namespace wb::report {

class TfrmAusgabe;

// The proof's arguments in their order (limits count as set above 0,01, the mean U-values above 0,001).
struct TSpecialProofInput {
    QString Name;
    bool NoEnEV = false;       // without the regular proof as precondition
    bool RegularMet = false;   // the regular proof is fulfilled
    bool CheckHt = false, CheckQp = false;
    bool HtRelativeToRef = false;
    double Ht = 0, HtRef = 0, HtMax = 0, HtPercent = 0, HtZul = 0; // W/(m²K), %
    double Qp = 0, QpMax = 0, QpPercent = 0, QpZul = 0;            // kWh/(m²a), %
    bool KfWNote = false;
    bool CheckMeanU = false;
    // permitted mean U-values: normally heated opaque, windows, curtain walls, skylights, then
    // the same of the low-heated parts
    std::array<double, 8> ULimits{};
};

// The existing mean U-values of one group (entry count, the four categories).
struct TMeanUGroup {
    int Count = 0;
    std::array<double, 4> U{};
    std::array<double, 4> Max{}; // the permitted mean U-values of the four categories
};

// The two groups of the variant's kernel building (normally heated, low-heated); empty groups
// when the project keeps no kernel building. A variant above 29 raises EInternException.
std::array<TMeanUGroup, 2> KernelMeanUGroups(TfrmAusgabe& frm, int variant);

// The verdict line of one limit; false when the limit is not kept.
bool FormatComplianceResult(TfrmAusgabe& frm, double limit, double existing);

// Writes the proof; the mean U-values come from KernelMeanUGroups unless groups are given.
void WriteSpecialProof(TfrmAusgabe& frm, int variant, qint64 key, const TSpecialProofInput& in,
                       const std::array<TMeanUGroup, 2>* groups = nullptr);

} // namespace wb::report
