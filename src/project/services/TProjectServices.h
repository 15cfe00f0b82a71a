#pragma once
// TProjectServices: the calculation services of one project window. It holds the construction
// results of the 30 variant positions, the project's climate with its table model and the
// moisture-check climate, the component ranking and groups and the infiltration results, and
// runs the operations on the variant tables of its project model. What lies outside (message log,
// climate data file, climate table form, variant calculation, materials) comes through the host.
#include "components/physics/ComponentRow.h"
#include "project/model/ProjectModel.h"
#include "project/services/Infiltration.h"
#include "project/services/KlimaGrid.h"
#include "project/services/ProjectServices.h"
#include "project/services/WindowValues.h"

#include <array>

namespace wb::util {
class TIniList;
}

namespace wb::project {

// The standard climate of the moisture check and the project's monthly values.
struct TFeuchteKlima {
    float TauAussen = 0, TauInnen = 0;
    qint32 TauFeuchteAussen = 0, TauFeuchteInnen = 0, TauStunden = 0;
    float VerdDruck1 = 0, VerdDruck2 = 0;
    qint32 VerdStunden = 0;
    std::array<float, 12> Ti{}, Ta{}, RelFi{}, RelFa{};
};
// The same values as the component physics takes them.
components::TGlaserKlima ToGlaserKlima(const TFeuchteKlima& k);
components::TMonatsKlima ToMonatsKlima(const TFeuchteKlima& k);

constexpr const char* kReferenzKlima = "Referenzklima EnEV 2014";
constexpr const char* kUserKlima = "benutzerdefiniertes Klima";

// The climate combo box ("KlimaDBComboBox") of a project kind.
class IKlimaComboBox {
public:
    virtual ~IKlimaComboBox() = default;
    virtual QString Text() const = 0;
    virtual int ItemIndex() const = 0;
    virtual void SetItems(const QStringList& items) = 0;
    virtual void SelectText(const QString& text) = 0;
    // Detaches the change handler (false) and attaches it again (true).
    virtual void SetHandlerAttached(bool attached) = 0;
};

class IServicesHost {
public:
    virtual ~IServicesHost() = default;
    virtual ICalcLog& Log() = 0;
    // The lines of a section of the climate data file; false when it has none of that name.
    virtual bool ClimateSection(const QString& name, QStringList& lines) = 0;
    // The data-set names of the climate data file, as the main window keeps them.
    virtual QStringList ClimateList() = 0;
    virtual bool ExperimentalMode() = 0;
    virtual void CalculateVariant(int variant, int stage) = 0;
    // Shows the climate table form modally over the grid (the form writes typed values back into
    // it); false when no form is available.
    virtual bool ShowKlimaTabelle(const QString& caption, TKlimaGrid& grid) = 0;
    // The project parameters as name=value lines.
    virtual QStringList ParameterList() { return {}; }
    // The material catalogue (BSTLookup); nullptr when none is open.
    virtual const components::IMaterialSource* Materials() = 0;
};

// The climate data file read into an INI list ("Daten2.adb").
bool ClimateSectionOf(const util::TIniList& file, const QString& name, QStringList& lines);

class TProjectServices {
public:
    TProjectServices(TProjectModel& model, IServicesHost& host);

    // ---- construction results (a variant outside 0..29 raises before anything changes)
    std::array<TBTRechnung, kVariants> BTRechnung;
    QStringList BSTListe; // material GUIDs of the last full recalculation, sorted, unique

    void CalcBauteile(int variant);
    void CalcBauteile2(int variant, int aufbauId);
    // The refresh of one component of the variant (its calculation row located by ID): its result
    // record stored under its ID (appended when it has none) and its net area "Anetto" posted;
    // takeTyp also takes "Bauteiltyp" from its construction. False when the row is missing.
    bool CalcBauteil(int variant, int componentId, bool takeTyp = false);
    void GetBTDaten(int variant, int aufbauId, components::TBTDaten& out) const;
    void GetBTRechnung(int variant, int componentId, components::TBTDaten& out) const;
    int GetBTIndex(int variant, int componentId);
    void DeleteBTRechnung(int variant, int componentId);

    // ---- windows of a variant
    void CalcFenster(int variant, int aufbauId);
    float GetFensterUw(int variant);

    // ---- calculation rows: the current row of the variant's calculation views
    bool Umbau = false; // the existing building is converted or refurbished
    void CheckBauteilAufbau(int variant, TCalcBauteil& b);
    void CheckFenster(int variant, TCalcBauteil& b);

    // ---- infiltration check
    TDIN1946Result DIN1946;
    void CalcDIN1946Infiltration();

    // ---- climate
    TProjektKlima ProjektKlima;
    TFeuchteKlima FeuchteKlima;
    TKlimaGrid KlimaGrid;
    IKlimaComboBox* KlimaComboBox = nullptr; // of the kind's window; none: the handler does nothing
    void KlimaComboBoxChange();
    void btnSonnenDatenClick();
    void LoadKlimaFeuchte();
    float GetStrahlungsangebot(int orientation, int month, double inclination) const;

    // ---- ranking and groups
    TLossRanking Ranking;

private:
    TPrjTables2& tables(int variant) const;
    shell::MemTable* projekt() const;
    bool freeOrExperimental();

    TProjectModel& m_model;
    IServicesHost& m_host;
    bool m_loadingFeuchte = false;
};

} // namespace wb::project
