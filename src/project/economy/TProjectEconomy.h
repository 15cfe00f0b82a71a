#pragma once
// TProjectEconomy: the economy state of one project window: the economy and result records of the
// 30 variant positions, the project's primary-energy factors by carrier code and the kernel's
// electricity identifier; the preparation of a variant's economy, the derived factors of the
// economy page and the translation between carrier codes and the kernel's carrier identifiers.
#include "project/economy/Consumption.h"
#include "project/model/ProjectModel.h"

#include <QHash>
#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace wb::project {

constexpr int kCarriers = 21; // carrier codes 0..20
template <class T>
using PerCarrier = std::array<T, kCarriers>;

// The economy record of a variant, fields in their order.
struct TVarOeko {
    qint32 RefVariante = 0;
    float MWTechnik = 0, MWWartung = 0, MWEnergie = 0;
    float FaktorEnergie = 0, FaktorWartung = 0;
    qint32 NDBau = 0, NDTechnik = 0, Kreditlaufzeit = 0;
    float FaktorReinvest = 0;
    float Kapitalzins = 0, KalkZins = 0;
    float AnnKredit = 0, AnnEigen = 0;
    float Investition = 0, InvestAnlage = 0, Eigenkapital = 0, Kapitalkosten = 0, Wartung = 0, Amortisation = 0;
    float Endenergieeinsparung = 0, Kosteneinsparung = 0, Energiekosten = 0, EnergiekostenBasis = 0;
    float Grundkosten = 0, VerbrauchsKosten = 0;
    PerCarrier<float> ArbeitsKosten{}, Kosten{}, Preisfaktor{};
    std::array<PerCarrier<bool>, 6> Nutzung{}; // 0 in use, 1 heating, 3 hot water, 5 cooling
    float KostenProKWh = 0;
    PerCarrier<float> GrundKosten{}, Arbeitspreis{}, Grundpreis{}, Menge{}, MengeHeizung{}, MengeWarmwasser{},
        MengeNormaltarif{};
    PerCarrier<float> Reserve1{}, Reserve2{}; // kept in the record, not used
    PerCarrier<float> Heizwert{};
    float CO2 = 0;
    float Reserve3 = 0; // kept in the record, not used
    float SO2 = 0, NOx = 0, Zuschuss = 0;
    float CO2Ref = 0; // CO2 emission of the reference building, kg/a
};

// The result record of a variant as far as the economy preparation writes it; the evaluation
// adds its fields here.
struct TVarErgebnis {
    std::array<QString, 8> KBesch; // measure descriptions 1..8
    QString LText;
    float TypFaktor = 0;
    qint32 Haupttraeger = 0; // carrier of the largest final energy
    float AN = 0, Wohnflaeche = 0; // reference and living area, m² (filled by the balance)
    float A = 0;                   // envelope area, m²
    float Qp = 0, Qe = 0;          // primary and final energy demand, kWh/a
    float HT = 0;                  // specific transmission heat loss
    float QEHeizung = 0, QEWarmwasser = 0; // final energy for heating and hot water, kWh/a
    bool EnEVErfuellt = false;
    float EEWaermeGErfuellung = 0; // 1.0 or more: met
    bool Empfehlungen = false;     // modernisation recommendations are given
    float VergleichWaerme = 0, VergleichStrom = 0; // comparison values, kWh/m²a
    float VerbrauchStrom = 0;                      // electricity consumption, kWh/m²a
    // consumption sums, kWh/m²a
    float VerbrauchGesamt = 0, VerbrauchHeizung = 0, VerbrauchWarmwasser = 0;
    float PrimGesamt = 0, PrimHeizung = 0, PrimWarmwasser = 0;
    float VerbrauchGesamtRoh = 0, VerbrauchHeizungRoh = 0, VerbrauchWarmwasserRoh = 0;
    QString SonstETR;
    // The common results of the variant's calculation as the reports read them (single precision;
    // energies kWh/a). HT above is the specific value; Ht and HtRef are in W/K.
    float Qh = 0, Qt = 0, Qv = 0, Qs = 0, Qi = 0;
    float qtw = 0;   // specific hot-water demand, kWh/(m²a)
    float QhQtw = 0; // Qh + Qtw as stored by the calculation
    float Ht = 0, HtRef = 0;
    float HtZul = 0, qpZul = 0; // allowed Ht' (W/(m²K)) and qp (kWh/(m²a))
    float Anlagenaufwandszahl = 0;
    // residential plant: heating, hot water, ventilation (final incl. auxiliary, auxiliary, primary;
    // ventilation final without auxiliary)
    float QHE = 0, QHHE = 0, QHP = 0, QTWE = 0, QTWHE = 0, QTWP = 0, QLE = 0, QLHE = 0, QLP = 0;
    float Qa = 0, Bilanz1 = 0, Bilanz2 = 0, Bilanz3 = 0; // plant losses and the three further terms
    float Heiztage = 0; // d/a
    float Heizlast = 0; // kW
    float Qc = 0, Qce = 0, Qcp = 0, Ql = 0, Qle = 0, Qlp = 0; // cooling, lighting: useful, final, primary
    // The monthly balance block: 14 arrays of twelve months (January first); what each position
    // holds is fixed by kMonatsbilanz (calc4108/chain/CommonResults.h); position 13 is θe.
    std::array<std::array<float, 12>, 14> Monatsbilanz{};
    std::array<std::array<float, 12>, 3> Monatswerte18599{}; // the three further monthly arrays
    // Energy chains of the non-residential calculation: heating, hot water, lighting, ventilation,
    // cooling; positions "f_total", "f", "aux", "reg", "g", "outg", "s", "d", "ce", "b".
    std::array<std::array<float, 10>, 5> Energiekette{};
    // the DIN V 18599 evaluation: HT' (W/(m²K)) of the building, its limit and the reference's;
    // q_p per m² of A_N and Q_p (kWh/a) with their permitted values and the reference's
    float HTStrich = 0, HTStrichZul = 0, HTStrichRef = 0;
    float qp = 0, QpZul = 0, QpZulNeubau = 0, QpRef = 0; // (the permitted q_p is qpZul above)
    bool AnforderungenErfuellt = false; // Q_p and HT' within their limits
    // non-residential EnEV proofs: every mean U-value 15 % below its limit; Q_p within the limit with
    // the requirements met; Q_p 15 % below the limit with the mean U-values 15 % below
    bool MittlereUMinus15 = false, EnEVEingehalten = false, EnEVMinus15 = false;
    qint32 KfWStufe = 0;                // KfW level reached (40 ... 115), 0 none
    bool KfWErfuellt = false;
    // the key results of the building and of its reference building, as tblValidation lays them out
    struct TValidierungsWerte {
        float Ve = 0, V = 0, An = 0, AHuelle = 0, Aw = 0, Af = 0, Ht = 0, Qi = 0, Qs = 0, Qt = 0, Qv = 0, Qh = 0,
              Qtw = 0, Qe = 0, Qp = 0, Qh_e = 0, Qh_he = 0, Qtw_e = 0, Qtw_he = 0, Qc = 0, Qc_e = 0, Qc_he = 0,
              Qh_outg = 0, Qtw_outg = 0, Qc_outg = 0, Ql = 0, Ql_e = 0, Qh_ac = 0, Qh_ac_aux = 0, Qc_ac = 0,
              Qc_ac_aux = 0, Qv_aux = 0;
        bool Berechnet = false;
    };
    TValidierungsWerte Gebaeude, Referenz;
    // ---- what the reports read further (single precision as stored)
    double Berechnet = 0;           // date and time of the last calculation (days since 30.12.1899)
    quint16 AnzahlVarianten = 0, AnzahlZonen = 0;
    float V = 0, Ve = 0, AF = 0, ATuer = 0, AAW = 0; // air volume, gross volume, window, door, exterior wall
    float AWandGruppe = 0, ADachGruppe = 0, AUntenGruppe = 0;
    float hG = 0, BeheizteWohnflaeche = 0; // "hg", "ADIN276"
    qint32 AnzWE = 0;
    bool ANausWohnflaeche = false;
    float HTWand = 0, HTDach = 0, HTUnten = 0, HTFenster = 0, HTWB = 0; // W/K
    float QaHeizung = 0, QaWarmwasser = 0; // plant losses
    std::array<float, 3> Erneuerbar{}, Umwelt{}, Umwandlung{}; // total, heating, hot water
    float QhOutg = 0, QwOutg = 0, QcOutg = 0;
    float SolarHeizung = 0, SolarWarmwasser = 0;
    float ErzeugerHeizung = 0, ErzeugerWarmwasser = 0, ErzeugerKaelte = 0;
    float Aperturflaeche = 0;
    float qpNeubau = 0, qpBestand = 0, QpVolumenZul = 0, HTStrichZulNeubau = 0;
    float QpGrenzNeubau = 0, QpGrenzBestand = 0;
    quint8 Unterschreitung15 = 0;
    std::array<float, 8> UMax{}; // highest U-value per group; index 4 the windows
    struct TEEWaermeGMeasure {
        quint8 Used = 0;
        QString Label;
        float Waerme = 0, Anteil = 0, Erfuellung = 0;
    };
    float QWE = 0;
    std::array<TEEWaermeGMeasure, 8> EEWaermeG{};
    float WRGGewinn = 0; // heat gain of the ventilation heat recovery, kWh/a (residential plant)
    float StromErneuerbar = 0, StromGesamt = 0, StromAnteilErneuerbar = 0;
    std::array<float, 12> PVGutschriftMonat{}; // monthly photovoltaic electricity credits, kWh
    float Verbrauchskennwert = 0; // kWh/(m²a)
    // priced component areas (investments of the building)
    struct TBauteilPreis {
        QString Name; // at most 80 characters
        float Flaeche = 0, Preis = 0; // m², €/m²
    };
    std::vector<TBauteilPreis> Bauteilpreise;
    // ---- what the report forms read further
    // the components of the balance in list order (window or opaque component)
    struct TBauteilErgebnis {
        QString Name;
        quint8 Orientierung = 0; // 0 "-", 1 N .. 8 NW, 9 horizontal
        float A = 0, U = 0, Fx = 0, H = 0; // m², W/(m²K), -, W/K
    };
    std::vector<TBauteilErgebnis> Bauteile;
    float AWBAusgenommen = 0; // area left out of the thermal-bridge surcharge, m²
    float DeltaUWB = 0;       // thermal-bridge surcharge, W/(m²K)
    bool HtZulAusReferenz = false; // the permitted HT' is the reference building's
    float qpZulNachweis = 0;  // permitted qp of the proof (with the 40 % or 0.75 where they apply)
    float PVGutschrift = 0;   // primary energy credited for renewable electricity, kWh/a
    float PVNennleistung = 0;                // nominal power of the photovoltaic systems, W
    std::array<float, 12> PVErtragMonat{};   // monthly photovoltaic yield, kWh
    // the DIN V 4108-6 balance: inner temperature (°C) and air change rate (1/h) of the last zone
    // balanced, the effective heat capacity summed over the balanced zones (Wh/K) and the monthly
    // heating-day weights (each month's heating days weighted by the zones' Q_h, divided by Q_h)
    float ThetaIBilanzzone = 0, nBilanzzone = 0, CwirkBilanzzonen = 0;
    std::array<float, 12> HeiztageGewichtet{};
    // ---- the take-back of a non-residential kernel run (single precision as stored)
    // geometry set of the run (NGF, the second and third value), the envelope value; HTIst and
    // HTZul are the envelope value times the actual and the permitted mean value, the two reserves 0
    float NGF = 0, GeometryValue2 = 0, GeometryValue3 = 0, EnvelopeValue = 0;
    float HTIst = 0, HTZul = 0, HTReserve1 = 0, HTReserve2 = 0;
    // permitted primary energy per m² NGF, per geometry value 2 and for an existing building (per m²;
    // QpZulNeubau above holds the new building's per m² in a non-residential run)
    float QpZulProM2 = 0, QpZulProGeo2 = 0, QpZulBestand = 0;
    float Qf = 0; // final energy, kWh/a
    qint16 ZonenAnzahl = 0;
    std::array<float, 12> MonatswerteEndenergie{}, MonatswerteA{}, MonatswerteB{};
    float JahreswertEndenergie = 0;
    float HuellSumme1 = 0, HuellSumme2 = 0, HuellSumme3 = 0, HuellFlaeche1 = 0, HuellFlaeche2 = 0;
    float FlaechenWertA = 0;
    qint32 FlaechenWertB = 0;
    // energy by service (kWh/a): useful, final, auxiliary and primary
    float QhNutz = 0, QhwNutz = 0, QhEnd = 0, QhHilf = 0, QhPrim = 0;
    float QwEnd = 0, QwEnd2 = 0, QwPrim = 0, QcEnd = 0, QcPrim = 0, QlNutz = 0, QlEnd = 0, QlPrim = 0, QcNutz = 0;
    std::array<float, 12> QhNutzMonat{}, QcNutzMonat{}, MonatswerteGebaeude{};
    // final energy (kWh/a) and CO2 (t/a) by carrier code
    PerCarrier<float> EndenergieTraeger{}, CO2Traeger{};
    // the reference building's values (kWh/a)
    float QhNutzRef = 0, QwNutzRef = 0, QcNutzRef = 0, QlNutzRef = 0, QfRef = 0;
    // heat losses of the component statistics (kWh/a): windows, thermal bridges, other components
    float VerlustFenster = 0, VerlustWaermebruecken = 0, VerlustBauteile = 0;
};

// Where the kernel's plant of a variant is asked for the carrier of a combined heat and power
// generator: by unit kind ('h' heating, 'w' hot water), unit name ("unitH_" n, "unitDHW_" n) and
// generator name. Implementations raise the kernel's error when a unit or generator is missing.
class IKernelPlant {
public:
    virtual ~IKernelPlant() = default;
    virtual QString GeneratorCarrierId(QChar kind, const QString& unit, const QString& generator) = 0;
    virtual double GeneratorPrimaryEnergyFactor(QChar kind, const QString& unit, const QString& generator) = 0;
};

// The five derived factors of the economy page ("edtMWE", "edtMWW", "edtFakTech", "edtapn",
// "edtepn"); a factor whose computation fails leaves its text as it was.
struct TEconomicFactorTexts {
    QString MWE, MWW, FakTech, apn, epn;
};

// The primary-energy factors a project starts with, by carrier code.
PerCarrier<float> InitialPrimaryEnergyFactors();

class TProjectEconomy {
public:
    explicit TProjectEconomy(TProjectModel& model);

    std::array<TVarOeko, 30> VarOeko;
    std::array<TVarErgebnis, 30> VarErgebnis;
    PerCarrier<float> ETRfp = InitialPrimaryEnergyFactors(); // this project's table
    QString StromKernelId;
    PerCarrier<float> CO2Faktor{}; // g/kWh by carrier, from the last priced variant
    TVerbrauchsDaten VerbrauchsDaten;
    TStromVerbrauchsDaten StromVerbrauchsDaten;
    float EVFaktor = 1.0f;          // correction factor consumption/demand of the project
    bool Verbrauchsausweis = false; // the window's consumption-certificate flag
    // The climate factors ("KlimaTabelle": PLZ, VonDatum "yymm", Faktor); read once per table.
    void SetKlimaTabelle(wb::shell::MemTable* table);
    // The building types of non-residential projects ("NWGTypTabelle": ID, EVKH2, EVKS2).
    void SetNWGTypTabelle(wb::shell::MemTable* table) { m_nwgTyp = table; }
    // Message log lines (text, level); none when unset.
    std::function<void(const QString& text, int level)> Message;
    // The kernel's plant of a variant; none when unset (a generator identifier then raises).
    std::function<IKernelPlant*(int variant)> KernelPlant;

    // Expects the variant's records cleared and VariantenLookup on the variant's row.
    void PrepareVariantEconomy(int variant);
    void CalcEconomicFactors(TEconomicFactorTexts& texts) const;

    // The pricing steps of a variant's evaluation (VariantenLookup on the variant's row, the
    // final energy per carrier in Menge): the investment, the prices per carrier (raises
    // EGUIException for a carrier in use without calorific value), the costs with the main
    // carrier and the emissions, and the economic results against the reference variant.
    void CalcInvestition(int variant);
    void CalcEnergiepreise(int variant);
    void CalcEnergiekosten(int variant);
    void CalcOekoErgebnis(int variant);
    // The consumption rows (VerbrauchsDaten cleared by the caller); raises EGUIException with the
    // program's texts. False when the postal code has no climate factors (hint logged, no rows).
    bool CalcVerbrauchsZeilen(int variant);

    // The evaluation of a variant after its balance, all steps in order: recommendations flag,
    // investment, prices, costs and emissions, typical-consumption factor, economic results, the
    // consumption sums reset, comparison values (non-residential), and, when consumption is
    // wanted, the consumption rows, the correction factor with its scaling of costs and emissions
    // and the electricity rows (non-residential). The caller clears VerbrauchsDaten and
    // StromVerbrauchsDaten first; raises EGUIException with the program's texts.
    void CalcVerbrauchswerte(int variant);
    // Its single steps.
    void CalcEmpfehlungen(int variant);
    void CalcTypFaktor(int variant);
    void CalcVergleichswerte(int variant);
    void CalcKorrekturfaktor(int variant);
    void CalcStromZeilen(int variant);

    QString KernelIdFromEnergieTraeger(unsigned code, const QString& context) const;
    int EnergieTraegerFromKernelId(const QString& id, int variant);

private:
    wb::shell::MemTable& projekt() const;
    TProjectModel& m_model;
    wb::shell::MemTable* m_klima = nullptr;
    wb::shell::MemTable* m_nwgTyp = nullptr;
    QHash<int, QHash<QString, double>> m_klimaFaktoren; // PLZ -> "yymm" -> factor
    bool m_klimaRead = false;
};

} // namespace wb::project
