#pragma once
// What the report engine reads of a project: the project's services by their names, its block
// table, its variant tables and its named values. The project windows implement it; tests fake it.
#include "components/physics/PhysicsTypes.h"
#include "project/composition/Composition.h"
#include "project/economy/TProjectEconomy.h"
#include "project/model/PrjTables.h"
#include "project/services/ProjectServices.h"
#include "shell/data/MemTable.h"

#include <QString>
#include <QStringList>
#include <array>

class QImage;

namespace wb::kernel {
class TKernelVariants;
}
namespace wb::components {
class IMaterialSource;
}
namespace wb::calc4108 {
class TCalcChain;
struct TCalcSettings;
}

namespace wb::project {

// What only a residential DIN V 4108-6 / 4701-10 project keeps per variant for the reports.
struct TPBerechnungsDaten4108 {
    float QhRef = 0;    // the reference building's heating demand, kWh/a
    float QLHERef = 0;  // the reference building's ventilation auxiliary energy, kWh/a
    float qtwRef = 0;   // the reference building's specific hot-water demand, kWh/(m²a)
    float Gradstunden = 0; // annual heating degree hours, kKh/a
    std::array<float, 12> GradstundenMonat{};
};

// The residential DIN V 4108 window's part of the report project.
class IReportPart4108 {
public:
    virtual ~IReportPart4108() = default;
    // nullptr while the variant has none.
    virtual const TPBerechnungsDaten4108* BerechnungsDaten(int variant) const = 0;
    // The chain that calculated the variants; nullptr when there is none.
    virtual wb::calc4108::TCalcChain* CalcChain() const { return nullptr; }
    // The calculation settings of the project's mode; nullptr when there are none.
    virtual const wb::calc4108::TCalcSettings* CalcSettings() const { return nullptr; }
};

// The project flags the report forms switch on.
struct TReportFlags {
    bool ExistingBuilding = false;  // changed parts of an existing building (mode 1) / existing components (mode 5)
    bool EnEV2016 = false;          // the requirements from 1 January 2016
    bool ExtensionPar9Abs5 = false; // an extension after EnEV §9 Abs. 5
    bool DemandCertificate = true;  // mode 4: demand-based certificate
    bool PublicBuilding = false;
    bool KfWNonResidential = false;
};

// The part of a DIN V 18599 window (non-residential or residential): the kernel objects the
// variant calculations left behind.
class IReportPart18599 {
public:
    virtual ~IReportPart18599() = default;
    virtual const wb::kernel::TKernelVariants& KernelVariants() const = 0;
    // The setting "bedarfsorientierter Ausweis" (non-residential).
    virtual bool BedarfsorientierterAusweis() const { return false; }
    // The settings-tree options of the non-residential window "vereinfachtes Verfahren
    // (1-Zonen-Modell) verwenden" and "NGF wird bei den Zonen angegeben".
    virtual bool OneZoneModelOption() const { return false; }
    virtual bool AreaAtZonesOption() const { return false; }
    // The project's air-volume method: 1 approximation 0.76 · V_e, 2 approximation 0.80 · V_e,
    // 3 separate determination, 4 calculated (0: none).
    virtual int AirVolumeMethod() const { return 0; }
    // The setting "verbrauchsorientierter Ausweis" of mode 4.
    virtual bool VerbrauchsorientierterAusweis() const { return false; }
    // The setting that the existing building is converted or refurbished.
    virtual bool BestandUmbau() const { return false; }
};

// The project's climate data as the climate section lists them.
struct TKlimaDaten {
    QString Region = QStringLiteral("0"); // "0" when none is chosen
    QString Referenzort;
    std::array<std::array<quint16, 12>, 33> Strahlung{}; // W/m², orientation and tilt by month
    std::array<float, 12> Temperatur{};                  // °C
};

class IReportProject {
public:
    virtual ~IReportProject() = default;

    // 1 residential (DIN V 4108/4701), 2 non-residential, 3 residential (DIN V 18599).
    virtual int ProjectKind() const = 0;
    // The project file with folder; empty for a project never saved.
    virtual QString FileName() const = 0;

    // The report blocks (BerichtTabelle) and their calculation view (CalcBerichtTabelle).
    virtual wb::shell::MemTable* BerichtTabelle() = 0;
    virtual wb::shell::MemTable* CalcBerichtTabelle() = 0;

    // ---- variant list
    virtual bool VExists(int nr) const = 0;
    virtual bool VNrIsActive(int nr) const = 0;
    // -1 when the name is not a variant's.
    virtual int VNrOf(const QString& name) const = 0;
    virtual QString VBezeichnungOf(int nr) const = 0;
    virtual QStringList VariantNames() const = 0;

    // The block lookup without messages (GetBausteinInfo of the composition).
    virtual bool GetBausteinInfo(const QString& name, int variant, TBausteinInfo& info) = 0;

    // ---- calculation
    virtual bool NeedsCalc(int variant) const = 0;
    virtual void SetOutputCalc(bool on) = 0;
    virtual void CalcBauteile(int variant) = 0;
    virtual void CalculateVariant(int variant, int stage) = 0;

    // ---- tables
    // The variant's table set; nullptr while empty.
    virtual TPrjTables2* VariantTables(int variant) = 0;
    virtual wb::shell::MemTable* VariantenTabelle() = 0;
    virtual void ApplySortOrder(int variant, wb::shell::MemTable& table) = 0;
    // Number of plant supply areas of the variant's DIN V 4701-10 calculation.
    virtual int SupplyAreaCount(int variant) = 0;

    // "Name=Value" lines of the project's named values (formulas of the text blocks).
    virtual QStringList NamedValues() const = 0;

    // Set by the output form when its preparation failed.
    virtual void SetOutputFailed(bool failed) = 0;

    // ---- what the report value catalogues read (defaults: nothing there)
    // The part of the project's kind; the other two are nullptr.
    virtual const IReportPart4108* Part4108() const { return nullptr; }
    virtual const IReportPart18599* PartNWG() const { return nullptr; }
    virtual const IReportPart18599* PartWG() const { return nullptr; }
    // The variant's common results and economy records (positions 0..29); nullptr when none.
    virtual const TVarErgebnis* CommonResults(int /*variant*/) const { return nullptr; }
    virtual const TVarOeko* Economics(int /*variant*/) const { return nullptr; }
    // "Korrekturfaktor Verbrauch/Bedarf".
    virtual float KorrekturfaktorVerbrauchBedarf() const { return 1.0F; }
    // The project's primary-energy factors by carrier code (the calculation may have set them).
    virtual PerCarrier<float> PrimaryEnergyFactors() const { return InitialPrimaryEnergyFactors(); }
    virtual const TLossRanking* LossRanking() const { return nullptr; }
    virtual const TVerbrauchsDaten* Verbrauchsliste() const { return nullptr; }
    // The electricity consumption periods of a non-residential project; nullptr when none.
    virtual const TStromVerbrauchsDaten* Stromverbrauchsliste() const { return nullptr; }
    // "Modus" 1..6 and the requirement flag of the settings tree.
    virtual int CalcMode() const { return 1; }
    virtual bool RequirementFlag() const { return false; }
    // The construction results of a component of the variant (GetBTRechnung without the copy);
    // nullptr when there are none.
    virtual const components::TBTDaten* BTDaten(int /*variant*/, int /*componentId*/) const { return nullptr; }
    // The effective Uw of the current row of the variant's CalcFensterTabelle.
    virtual float GetFensterUw(int /*variant*/) { return 0.0F; }
    // The project table (one row); nullptr when none.
    virtual wb::shell::MemTable* ProjektTabelle() { return nullptr; }
    // The project's user variables ("Name=Wert;Einheit" lines of dbmemoVariablen).
    virtual QStringList UserVariables() const { return NamedValues(); }
    // The climate data; nullptr when none.
    virtual const TKlimaDaten* KlimaDaten() const { return nullptr; }
    // The climate of the component calculations: the DIN 4108-3 block climate and the monthly
    // moisture climate ("Ta", "RelFa", "Ti", "RelFi"); false when the project has none.
    virtual bool MoistureClimate(components::TGlaserKlima& /*glaser*/, components::TMonatsKlima& /*monat*/)
    {
        return false;
    }
    // The material catalogue (BSTLookup) and the component types (BauteilTypTabelle: "Nr.",
    // "DrawUp"); nullptr when none is open.
    virtual const components::IMaterialSource* MaterialSource() { return nullptr; }
    virtual wb::shell::MemTable* BauteilTypTabelle() { return nullptr; }
    // The component requirement table (BTNachweisLookup: "ID", "Bezeichnung", "Typ", "U1", "U2",
    // "Hint1", "Hint2"); nullptr when none is open.
    virtual wb::shell::MemTable* BTNachweisLookup() { return nullptr; }
    // The material identifiers ("GUID") the variant's constructions use, from the last
    // calculation of the constructions; none when not computed.
    virtual QStringList MaterialList() const { return {}; }
    // The text naming the calculation procedure.
    // The block lookup with its refusals written to the message log (level 1).
    virtual bool GetBausteinInfoLogged(const QString& name, int variant, TBausteinInfo& info)
    {
        return GetBausteinInfo(name, variant, info);
    }
    // The flags of the report forms.
    virtual TReportFlags ReportFlags() const { return {}; }
    // The texts of the project window's sun-protection list, its first item first.
    virtual QStringList SunProtectionTexts() const { return {}; }
    // The summer simulation of the room with this ID in the variant's calculated rooms: the
    // exchange files written into folder (the caller's own, emptied first), the program run and
    // its two charts "C1"/"C2" left there; existing and permitted overtemperature degree hours.
    // false (values untouched) when the project cannot simulate.
    virtual bool SimulateRoom(int /*variant*/, int /*roomId*/, const QString& /*folder*/, double& /*existing*/,
                              double& /*permitted*/)
    {
        return false;
    }
    // Picture 0..9 of the project; nullptr when there is none.
    virtual const QImage* Picture(int /*index*/) const { return nullptr; }
    // The calculation standard the DIN V 18599 headings name (empty for DIN V 4108 projects).
    virtual QString NormText() const { return ProjectKind() == 1 ? QString() : QStringLiteral("DIN V 18599:2011-03"); }
    // The text naming the calculation procedure.
    virtual QString VerfahrenText() const
    {
        return ProjectKind() == 1 ? QStringLiteral("DIN V 4108-6 und DIN V 4701-10") : QStringLiteral("DIN V 18599:2011-12");
    }
};

} // namespace wb::project

#include <QMetaType>
// Registry arguments carry the project as QVariant::fromValue(IReportProject*).
Q_DECLARE_METATYPE(wb::project::IReportProject*)
