#pragma once
// The calculation of a residential DIN V 18599 variant, headless: the building, zone and
// building-services transfers into the variant's kernel building, the kernel run by calculation
// mode with the EnEV reference building, the take-back into the variant's result record, the
// renewable-heat step, the live results and the validation rows. One object per project window;
// the zone transfer serves the non-residential chain too.
#include "calc4108/core/Calc4108.h"
#include "kernel18599/coupling/KernelObjects.h"
#include "kernel18599/coupling/KernelVariants.h"
#include "project/economy/TProjectEconomy.h"
#include "project/model/ProjectModel.h"
#include "project/services/ProjectServices.h"

#include <QString>
#include <array>
#include <functional>
#include <limits>

namespace wb::shell {
class MemTable;
}

namespace wb::window18599 {

using calc4108::TCalcOutcome;
using calc4108::TLiveResults;

// The window's calculation settings (its settings tree).
struct TCalcSettings18599 {
    int ShownVariant = 0;
    bool Debug = false;
    bool SuppressCalculation = false;
    int AnforderungsStand = 0; // 0 requirements until 31.12.2015, 1 from 01.01.2016
    bool KfW = false;          // "Berechnung für KfW-Effizienzhaus durchführen"
    bool Sanierung = false;    // modernised building: 40 % more
    bool Erweiterung = false;  // extension after EnEV §9 (5)
    int GebaeudeTyp = 0;       // 0 detached, 1 attached on one side, 2 other, 3 extension
    bool Vereinfacht = false;  // Modus 4: "vereinfachtes Verfahren (1-Zonen-Modell) verwenden"
    bool Experimental = false; // "/e"
};

// Where the calculation finds its surroundings.
struct TCalcEnv18599 {
    wb::project::TProjectModel* model = nullptr;
    wb::project::TProjectEconomy* economy = nullptr;
    // the construction results of the variants (the services' BTRechnung), by variant
    std::function<const wb::project::TBTRechnung&(int variant)> btRechnung;
    wb::kernel::TKernelVariants* kernel = nullptr;
    wb::kernel::TKernelObjects* objects = nullptr; // the main window's kernel components
    wb::project::ICalcLog* log = nullptr;
    wb::shell::MemTable* bauteilTypen = nullptr; // "Typ.adb" (Nr., Faktor, RefUWert, Typ); none: F_x from the rows only
    wb::shell::MemTable* catalogue = nullptr;    // component catalogue of the services transfer
    const wb::project::TProjektKlima* klima = nullptr; // the project's climate record (user-defined climate)
};

class TCalc18599WG {
public:
    explicit TCalc18599WG(TCalcEnv18599 env);
    ~TCalc18599WG();
    TCalc18599WG(const TCalc18599WG&) = delete;
    TCalc18599WG& operator=(const TCalc18599WG&) = delete;

    TCalcSettings18599 Settings;
    bool RaiseCalcErrors = false; // a failure also raises to the caller (the window's re-raise flag)
    bool Calculating = false;
    int CalcModus = 0;                    // "Modus" of the last building transfer
    float ElectricityPrimaryFactor = 2.4F; // 2.4, or 1.8 from 2016, set per run
    std::array<unsigned char, wb::kernel::kKernelVariants> ResultsInvalid{};
    TLiveResults Live;
    QString NormText; // the calculation rule of the last non-residential run ("DIN V 18599:2011-03")

    // The chain: stages below 4 transfer and run the kernel, below 5 the renewable-heat step,
    // then the results are shown. No exception leaves it unless RaiseCalcErrors is set.
    TCalcOutcome CalculateVariant(int variant, int stage);

    // The steps (they raise EGUIException with the program's texts).
    void TransferGebaeude(int variant);
    void TransferZonen(int variant);
    void TransferTechnik(int variant);
    void TransferAnlagentechnik(int variant);
    // The part of TransferAnlagentechnik after the kernel run: quantities, take-back and checks.
    void TakeBackResults(int variant);
    void CheckEEWaermeG(int variant);
    void ShowResults(int variant);

    // The validation rows of the variant (building and reference, "IsRef") into tblValidation;
    // ask answers the overwrite question (true: overwrite). False when nothing was written.
    bool SaveValidierung(wb::shell::MemTable& tblValidation, int variant, const QString& version,
                         const std::function<bool(const QString& question)>& ask);

    // The last room-heating circuit of the services transfer (for the diagnostic export).
    wb::kernel::KernelObject* LastRoomHeatingCircuit() const { return m_lastRoomCircuit; }
    // The renewable-heat fulfilment of a non-residential variant (-1: not computed, as for a
    // residential one).
    float EEWaermeGShare(int variant) const;

private:
    static int checkVariant(int v);
    wb::kernel::KernelBuilding& building(int v) const;
    void message(const QString& text, int level) const;
    QString variantName(int v) const;
    void setEnEVInput(wb::kernel::KernelBuilding& b, int mode) const;
    void runKernel(int v, int mode);
    void readResults(int v, int mode);
    void nwgTakeBack(int v, int mode);
    void pipeQuantities(int v);
    void convergence(int v, int mode);
    void renewableHeat(int v);

    TCalcEnv18599 m_env;
    wb::kernel::KernelObject* m_lastRoomCircuit = nullptr;
    std::array<float, wb::kernel::kKernelVariants> m_eewg{};
};

// The zone transfer of both chains: zones "z_" + ID of the variant's zone table (ID ≥ 4), their
// components "b_" + ID with the construction results, windows "f_" + ID and the thermal bridges;
// projectKind 2 adds the zones' conditioning and lighting domains "ld_" + ID; both fill the zone
// data. Missing data raises EGUIException naming the element.
struct TZoneTransferInput {
    int projectKind = 3;
    int calcMode = 1;
    wb::project::TPrjTables2* tables = nullptr;
    const wb::project::TBTRechnung* btRechnung = nullptr;
    wb::shell::MemTable* bauteilTypen = nullptr;
    QString wbMode = QStringLiteral("1"); // the variant's thermal-bridge mode
    double wbKfW = 0;
    // the variant's airtightness: category 1..4, 5 measured (its n50); -1 none given
    int airtightness = -1;
    double n50 = -1;
    double eWind = -1, fWind = -1; // wind shielding coefficients, -1 none given
    // the project's design outside temperature for the heating load (°C); not a number: none given
    double designTemperature = std::numeric_limits<double>::quiet_NaN();
    std::function<void(const QString&, int)> message;
};
void TransferZonen(const TZoneTransferInput& in, wb::kernel::KernelBuilding& building, wb::kernel::TZDaten* zdaten = nullptr);

} // namespace wb::window18599
