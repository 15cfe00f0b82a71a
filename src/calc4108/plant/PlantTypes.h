#pragma once
// Building-services calculation of a residential variant: the input rows of the technology table,
// the strand records, the per-variant plant block and the lists the calculation fills.
// Areas, strands and generators are numbered from 1; arrays are sized one larger and index 0 is
// never used.
#include "project/model/PlantLists.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace wb::calc4108::plant {

using Monthly = std::array<double, 12>;
using OptD = std::optional<double>;

// One row of the technology table (area, strand or component). Empty numeric fields are nullopt.
struct TechRow {
    int ID = 0, Typ = 0, Funktion = 0, SubTyp = 0, SBNr = 0, Bereich = 0;
    QString Bezeichnung;
    double Investition = 0;
    OptD Anteil = 100.0;
    int Ort = 2, Faktor = 1;
    std::array<OptD, 13> W{};          // W1..W13 at 0..12
    std::array<int, 6> I{};            // I1..I6 at 0..5
    std::array<bool, 7> B{};           // B1..B7 at 0..6
    int HKTemp = 0;
    OptD Deckung;                      // integer percent, may be empty
    int Energie = 0, Baujahr = 0, Zone = 0;
    bool Bestand = false;              // an existing plant part

    OptD w(int n) const { return W[std::size_t(n - 1)]; }
    int i(int n) const { return I[std::size_t(n - 1)]; }
    bool b(int n) const { return B[std::size_t(n - 1)]; }
    bool operator==(const TechRow&) const = default;
};

// A calculation zone as the cellar-air heat pumps see it.
struct ZoneInfo {
    int ID = 0;
    bool Unheated = false, Sunspace = false;
    double An = 0, UASum = 0, UAHeated = 0;
};

// Renewable-heat obligation inputs of the project table.
struct EEWInput {
    bool NoEEG = false;
    std::array<bool, 9> EEB{};         // EEB1..EEB8 at 1..8
    int EEI1 = 0, EEI2 = 0, EEI3 = 0, EEI5 = 0;
    double AbwaermeDeckung = 0, NFWFulfillmentRatio = 1;
    int AnzWE = 1;
};

// Everything steps 5 and 6 read from the project, the variant and the results of steps 1 to 4.
struct PlantInput {
    int variant = 1;
    QString variantName;
    int calcMode = 1;                  // 1..7
    std::vector<TechRow> rows;         // the variant's technology table in table order
    // results of the balance (steps 1 to 4)
    double AN = 0, Qh = 0;
    Monthly QhMonth{};
    double tHP = 185;                  // heating days
    double QhRef = 0;                  // reference building's annual heating demand
    double HTRefA = 0;                 // reference building's H_T / A
    double HT = 0, A = 0, Ve = 0;      // variant's H_T (W/K), envelope area, heated volume
    std::vector<ZoneInfo> zones;
    // variant row
    bool UseEp = false;
    double Ep = 0;
    bool Dichtheit = false;
    double costFactor = 1;
    bool PVValidSimulation = false;
    Monthly PVGain{};
    double PVModuleCount1 = 0, PVStringLoss1 = 0, PVSoilingFactor1 = 0;
    bool KfWWGKuehlung = false;
    double Anc = 0;
    // project
    int BjAnlage = 0;                  // plant year; 0 = missing
    double EmCO1 = 0, EmCO10 = 0;
    EEWInput eew;
    // settings
    double fpStrom = 1.8;              // entry 10 of the primary-energy factors
    int BuildingType = 0, EnEVVersion = 2;
    bool Requirements2016 = true, Renovation40 = false, Extension95 = false;
    bool DemandCertificate = true;     // mode 4: demand (true) or consumption certificate
    double consumptionValue = 0;       // mode 4 consumption certificate, kWh/(m²a)
    // measure flags (variants 1..29)
    int previousVariant = 0;
    const std::vector<TechRow>* previousRows = nullptr;
    std::array<double, 4> UAPrevious{}, UACurrent{}; // outer walls, roof, floor, windows
};

// Message sink: levels 1 hint, 2 warning.
using MessageSink = std::function<void(int level, const QString& text)>;

struct TStrangHead {
    int ID = 0, Bereich = 0, StrangNr = 0, BereichNr = 0;
    double AnteilGebaeude = 0, AnteilBereich = 0;
    QString BereichName, StrangName;
    double AN = 0;
    QStringList Protokoll;
    double fpStrom = 0;
};

struct TGenSlots {
    int AnzahlErzeuger = 0;
    std::array<double, 4> DeckungErzeuger{};
    std::array<int, 4> DeckungsArt{};
    std::array<int, 4> Energietraeger{};
    std::array<double, 4> eg{}, fp{}, qgHE{};
};

struct TTWStrang : TStrangHead, TGenSlots {
    double qtw = 0, faktor = 1.0;
    double qTWd = 0, qhTWd = 0, qTWdHE = 0;
    double qTWs = 0, qhTWs = 0, qTWsHE = 0;
    double VSpeicher = 0, VSolar = 0, qBS = 0, ThetaUSpeicher = 0, fSpeicher = 1.0;
    double DeckungSolar = 0, qhTWg = 0;
    double qTWGesamt = 0, qTWE = 0, qTWP = 0, qTWHE = 0, qTWHEP = 0;
};

struct TLStrang : TStrangHead {
    double n = 0.4, qLSpez = 69.6, qh = 0;
    double qhWRGKorr = 0, qLg = 0, qLgWP = 0, qLgWPWh = 0, qLgHR = 0, qLceWe = 0, qLdSumme = 0, qLgHE = 0;
    double WWWPAbzug = 0;
    double eLgAnlage = 0, eLgWP = 0, eLgHR = 0;
    int EnergieAnlage = 0, EnergieWP = 0, EnergieHR = 0;
    double fpAnlage = 0, fpWP = 0, fpHR = 0;
    bool HREigenerErzeuger = false;
    double qLNetto = 0, qLE = 0, qLP = 0, qLHE = 0, qLHEP = 0;
};

struct THStrang : TStrangHead, TGenSlots {
    int HKTemp = 0, I1 = 0, I2 = 0;
    double ThetaV = 0, ThetaR = 0, ThetaIV = 20, ThetaIR = 20, Beta = 0;
    double ThetaVm = 0, ThetaRm = 0, ThetaHKm = 0;
    double qh = 0;
    int HeizregisterStrang = 0;
    double qHce = 0, qHd = 0, qHdHE = 0, qHs = 0, qHsHE = 0;
    bool HBestand = false;
    double qhLSumme = 0, qhTWGutschrift = 0;
    double qHGesamt = 0, qHE = 0, qHP = 0, qHHE = 0, qHHEP = 0;
};

template <typename T> using Grid = std::array<std::array<T, 4>, 4>; // [area 1..3][strand 1..3]

// Per-area values (index 1..3).
struct TBereich {
    int ID = 0, Faktor = 1;
    double Anteil = 0;
    QString Name;
    std::array<int, 4> StrangAnzahl{};            // by kind 1..3
    std::array<int, 4> StrangID[4]{};             // [kind][strand]
    double qLn = 0, qLWRG = 0, QGB = 0, qh = 0, qtw = 0, qhTWGutschrift = 0, qhLSumme = 0, qhNetto = 0;
    double qhH = 0, qTW = 0, epBereich = 0, qpBereich = 0, qEBereich = 0, qHEBereich = 0;
    double qLWRGAnteil = 0;
    double QTWEBereich = 0, QTWHEBereich = 0, QTWPBereich = 0, QHEBereich = 0, QHHEBereich = 0, QHPBereich = 0;
    double QLEBereich = 0, QLHEBereich = 0, QLPBereich = 0;
    std::array<std::array<std::array<QString, 7>, 4>, 4> KomponentenText; // [kind][strand][slot 1..6]
};

// Certificate entries and quantity items (the variant's lists).
using wb::project::TEAWHeizung;
using wb::project::TEAWTrinkwarmwasser;
using wb::project::TTechnikMenge;

struct TEEWQuelle { bool Genutzt = false; QString Bezeichnung; double Waerme = 0, Anteil = 0, Erfuellung = 0; };

struct TCarrierData {
    std::array<double, 21> QEndTraeger{}, QEndTraegerH{}, QEndTraegerTW{}, QEndTraegerHE{};
    std::array<bool, 21> TraegerGenutzt{}, TraegerGenutztH{}, TraegerGenutztL{}, TraegerGenutztTW{}, TraegerGenutztHE{};
    double StromKuehlung = 0, StromGesamt = 0, Kuehlung = 0;
    bool StromGenutzt = false, KuehlungGenutzt = false;
    double CO2Ref = 0, EinsparungQE = 0;
};

// The parts of the reference plant (per m² of A_N in kWh/(m²a), absolute values in kWh/a).
struct TReferencePlant {
    double QhRef = 0, qhNet = 0, qhTW = 0, qhTWd = 0, qhTWs = 0; // heating demand, net demand, hot-water credits
    double qHce = 0, qHd = 0, qHs = 0, qHdHE = 0, qHsHE = 0, eHg = 0, qHgHE = 0;
    double QHE = 0, QHHE = 0, QHP = 0, SumQH = 0;                 // heating energies, heat to generate
    double qtw = 0, qTWd = 0, qTWs = 0, qTWdHE = 0, qTWsHE = 0, SumQTW = 0, QTWsol = 0, eTWg = 0;
    double qSolHEAlpha = 0, qKHEAlpha = 0;                        // auxiliary energy of solar system and boiler
    double QTWE = 0, QTWHE = 0, QTWP = 0, QLHE = 0, QLP = 0;
    double fpStrom = 0;
};

// Results of steps 5 and 6 of one variant.
struct PlantResult {
    // plant block
    int AnzahlBereiche = 0;
    std::array<TBereich, 4> Bereich;
    Grid<TTWStrang> TW;
    Grid<TLStrang> L;
    Grid<THStrang> H;
    int HKTempMax = 0;
    double Investition = 0;
    double QLWRG = 0, EtaWRG = 0, HilfsenergieWRG = 0;
    int LueftungsArt = 0;
    bool HatLueftung = false;
    double QTWdSumme = 0, QTWsSumme = 0, QHdSumme = 0, QHsSumme = 0;
    int AnlagensystemTW = 0, EnergietraegerTW = 0;
    double fpTW = 0, egTW = 0, DeckungsanteilTW = 0;
    double QBiomasseFest = 0, QBiogas = 0, QWPLuft = 0, QWPWasser = 0, QKWK = 0, QFernwaerme = 0;
    // variant data
    bool TWZirkulation = false, HeizungAussen = false, Flachkollektoren = false;
    double TWSpeicherVolumen = 0, PufferVolumen = 0, Kollektorflaeche = 0;
    double QTWSolar = 0, QHSolar = 0, QHBedarf = 0, QTWBedarf = 0;
    double QHE = 0, QHHE = 0, QHP = 0, QTWE = 0, QTWHE = 0, QTWP = 0, QLE = 0, QLHE = 0, QLP = 0;
    double QEErneuerbar = 0, QEErneuerbarH = 0, QEErneuerbarTW = 0;
    double QUmwelt = 0, QUmweltH = 0, QUmweltTW = 0, QpDifferenz = 0, QpDifferenzH = 0, QpDifferenzTW = 0;
    double VerteilEffizienz = 0;
    QString ErneuerbareQuellen, RegenerativArten;
    double qtwSumme = 0, Qges = 0, Qp = 0, QE = 0, QhNetto = 0, Anlagenaufwandszahl = 0;
    double QBilanz = 0, QBilanzH = 0, QBilanzTW = 0;
    Monthly QStromMonat{}, PVErtragMonat{}, PVGenutztMonat{};
    double QStromJahr = 0, PVGutschrift = 0, PVDeckung = 0, PVProdukt1 = 0, PVProdukt2 = 0;
    double QKuehlung = 0, QpKuehlung = 0;
    // reference plant
    double QpRef = 0, QEref = 0, QHEref = 0, QgesRef = 0, epRef = 0, qhTWGutschriftRef = 0, QTWsolRef = 0;
    double VorkettenanteilRef = 0, BilanzRef = 0;
    TReferencePlant Ref;
    // requirement values
    double HTZul = 0, HTZulOhneZuschlag = 0, Reduktionsfaktor = 1, qpZul = 0, qpZulFall = 0, qpZulVe = 0, QpZul = 0;
    bool HTZulAusReferenz = false, AnforderungErfuellt = false, Anforderung85 = false;
    TCarrierData carrier;
    // lists
    std::vector<TEAWTrinkwarmwasser> eawTW;
    std::vector<TEAWHeizung> eawH;
    std::vector<TTechnikMenge> menge;
    // renewable-heat check and classification
    double EEWQW = 0, EEWErfuellung = 0;
    std::array<TEEWQuelle, 9> EEWQuelle;          // 1..8
    QString Effizienzklasse;
    int Vorgaengervariante = 0;
    bool DENAAW = false, DENADach = false, DENABoden = false, DENAFenster = false;
    bool DENAWW = false, DENAWLA = false, DENAHeizung = false;
};

} // namespace wb::calc4108::plant
