// The comparison catalogue and the formula-mark labels of the DIN V 18599 windows.
#include "window18599/model/WindowState.h"

namespace wb::window18599 {

namespace {

// Each row of the four tables below carries a mask of the project kinds it serves, with bit 1 <<
// kind: K2 is 4, K3 is 8 and KB is 12. A reader tests Kinds & (1 << kind), so a KB row passes for
// both kinds (12 & 4 = 4, 12 & 8 = 8), while a K2 row fails for kind 3 (4 & 8 = 0). The mask also
// lets two rows share a tag or a field when they serve different kinds. The tables are plain
// constants reached through the accessors at the end, which return them unfiltered.
constexpr int K2 = 1 << 2, K3 = 1 << 3, KB = K2 | K3;
using R = TCompareRule;
using L = TLook;

// Fields and Controls are paired by position after splitting at ';', so both lists of a row need
// the same length and order: in "hBr;HFe;yFe;xFe" the third field, yFe, belongs to dbedtFGeo3.
// Inserting a name on one side only would shift every later pair of that row. The rule and look
// apply to the whole row, which is why fields of one record that need another rule or another kind
// mask stand in separate rows. Names such as "Länge" and "Wohnfläche" contain umlauts, so saving
// the file in another encoding would change their bytes.
const TCompareRow kCatalogue[] = {
    // zones
    {1, "Bezeichnung", "dbedtZonen", R::Text, L::Window, KB},
    {1, "LVolumen;Volumen;Wohnfläche", "dbceZoneLVolumen;dbceZoneVolumen;dbceZoneFlaeche", R::Number, L::Window, KB},
    {1, "Location", "rxdbcbZoneLage", R::Integer, L::Window, K2},
    {1, "UserProfile", "dblcbNutzung", R::Text, L::Window, KB},
    {1, "DIN", "cxdbcbNiedrigBeheizt", R::Flag, L::ParentFont, K2},
    {1, "StaticSystem;AirConditioning;TypeUnconditioned;ModeOpTime",
     "rxdbcbStaticSystem;rxdbcbAirConditioning;rxdbcbTypeUnconditioned;rxdbcbOpTimeModus", R::Integer, L::Window, KB},
    {1, "ModeNonOpTime", "rxdbcbNonOpTimeModus", R::Integer, L::Window, K2},
    {1, "CoolingOff;RLTOff;SommerWSOK;CoolingDemandDep",
     "dbcbCoolingOff;dbcbRLTOff;dbcbSummerHeatProtection;dbcbCoolingDemandDep", R::Flag, L::ParentFont, K2},
    {1, "VentilationType", "rxdbcbVentilationType", R::Integer, L::Window, KB},
    {1, "VolumeFlow;HumiType", "rxdbcbVolumeFlow;rxdbcbHumidificationType", R::Integer, L::Window, K2},
    {1, "WRGType", "rxdbcbWRGType", R::Integer, L::Window, KB},
    {1, "etaWRG;nmechzul", "dbedtetaWRG;dbedtnmechzul", R::Number, L::Window, KB},
    {1, "thetaZULsod;dpZUL;etaZUL;VZULd;thetaZULsoll;thetaZULwid;dpABL;etaABL;VABLd",
     "dbedtthetaso;dbedtpzul;dbedtetazul;dbedtVzul;dbedtthetasoll;dbedtthetawi;dbedtpabl;dbedtetaabl;dbedtVabl",
     R::Number, L::Window, K2},
    {1, "Vabl", "cxDBSpinEditRVContrib", R::Number, L::Window, K3},
    {1, "Vabl", "dbedtVabl2", R::Number, L::Window, K2},
    {1, "Vmechmin", "dbedtVmechmin", R::Number, L::Window, K2},
    {1, "DHWProfile", "dblcbNutzungWW", R::Text, L::Window, K2},
    {1, "DHWDemandBasedOn;DHWIsCoveredID", "rxdbcbBezugWW;cxdblcbDHWZoneID", R::Integer, L::Window, K2},
    {1, "DHWReferenceAerea;DHWMultiplier", "dbedtRefAWW;dbedtMultiWW", R::Number, L::Window, K2},
    {1, "ExtendedSpecificPowerOfAirFan;AutomationClass;AdaptiveTemperatureSetback;VentilationDemandSensor",
     "rxdbcbExtendedPowerOfFan;rxdbcbAutomationClass;rxdbcbAdaptiveTemperatureSetback;rxdbcbSensorType", R::Integer,
     L::Window, K2},
    {1, "VentilationDemandDep;HasIndirectEvaporativeCooling;HasSorptionBasedCooling",
     "dbcbVentilationDemandDep;dbcbEvaporativeCooling;dbcbSorptionBasedCooling", R::Flag, L::ParentFont, K2},
    {1, "HasAirTransferDevice", "dbcbALD", R::Flag, L::Caption, KB},
    {1, "PartialHeating", "dbcbTeilbeheizung", R::Flag, L::Caption, K3},
    {1, "fRLT;CRLT;VaGeb", "dbedtFRLT;dbedtCRLT;dbedtVaGeb", R::Number, L::Window, K2},
    {1, "ANGF;Anc;Ak", "dbceZoneANGF;dbedtAncZone;dbedtAk", R::Number, L::Window, K3},
    {1, "", "cxDBButtonEditBBoden;dbcbWBZuschlag;dbcbCWirk", R::ResetOnly, L::Window, KB},
    // components
    {2, "Bauteilname", "dbedtBauteil", R::Text, L::Window, KB},
    {2, "Flaeche", "dbceFlaechenFlaeche", R::Number, L::Window, KB},
    {2, "Ausrichtung", "dbcbAusrichtung", R::Integer, L::Window, KB},
    {2, "Neigung", "dbedtFlaechenNeigung", R::Exact, L::Window, KB},
    {2, "Z;BStrich", "dbedtFlaechenZ;cxDBButtonEditBStrich", R::Number, L::Window, KB},
    {2, "Zone innen;Zone aussen", "dblcbFlaechenZoneVon;dblcbFlaechenZoneZu", R::Integer, L::Window, KB},
    {2, "BeleuchtungID;RoomID", "dblcbZugBeleuchtung;dblcbZugRoom", R::Integer, L::Window, K2},
    {2, "BauteilNr", "dblcbFlaechenzugBauteil", R::Integer, L::Window, KB},
    {2, "Investition", "dbceFlaechenInvest", R::Number, L::Window, KB},
    // constructions
    {8, "Bauteilname;Bauteiltyp;UWert", "dbedtAufbau;dblcbBauteiltyp;dbceUWert", R::Text, L::Window, KB},
    {8, "Fri;Absorption;Abstrahlung", "dbedFri;dbedtAbsorption;dbedtEpsilon", R::Number, L::Window, KB},
    // windows
    {3, "Bauteilname", "dbedtFenster", R::Text, L::Window, KB},
    {3, "Flaeche", "dbceFensterFlaeche", R::Number, L::Window, KB},
    {3, "Uw", "cxDBButtonUw", R::Uw, L::Window, KB},
    {3, "UseStandardUw", "dbcbStandardUw", R::UwFlag, L::Caption, KB},
    {3, "Faktor", "dbedtFensterFaktor", R::Integer, L::Window, KB},
    {3, "Rahmenanteil", "dbceRahmenanteil", R::Number, L::Window, KB},
    {3, "Z;zSo", "cxDBButtonEditFsWinter;cxDBButtonEditFsSommer", R::Number, L::Face, KB},
    {3, "Fv", "dbedtFv", R::Number, L::Window, KB},
    {3, "BauteilNr;AufbauID", "dblcbFensterZugBauteil;dblcbFensterZugAufbau", R::Integer, L::Window, KB},
    {3, "hBr;HFe;yFe;xFe", "dbedtFGeo1;dbedtFGeo2;dbedtFGeo3;dbedtFGeo4", R::Number, L::Window, K2},
    {3, "Investition", "dbceFensterInvest", R::Number, L::Window, KB},
    // window constructions
    {10, "Bauteilname", "dbedtFAufbau", R::Text, L::Window, KB},
    {10, "Ug;Psig;dU;Uf;Up;Psip", "dbedtUg;dbedtPsig;dbedtDeltaU;dbedtUf;dbedtUp;dbedtPsip", R::Number, L::Face, KB},
    {10, "G;Uw;gtot", "dbedtG;cxDBButtonEditStandardUw;cxDBButtonEditgtot", R::Number, L::Window, KB},
    {10, "tD65", "dbedttD65", R::Number, L::Window, K2},
    {10, "SolarProtection;SolarProtectionControl;ENEVGlazingType",
     "dbcbSolarProtection;dbcbSolarProtectionControl;dbcbVerglasung", R::Integer, L::Window, KB},
    {10, "SolarProtectionType", "dblcbSolarProtectionType", R::Integer, L::Window, K2},
    // thermal bridges
    {5, "Bezeichnung;Typ1;Typ2", "dbedtWBruecken;dbedtBeschreibung1;dbedtBeschreibung2", R::Text, L::Window, KB},
    {5, "Anzahl", "dbedtWBAnz", R::Integer, L::Window, KB},
    {5, "Länge;WBVFaktor", "dbceWBLaenge;cxdbeditPsi", R::Number, L::Window, KB},
    {5, "Zone", "dblcbWBZone", R::Integer, L::Window, KB},
    {5, "Investition", "dbceWBInvest", R::Number, L::Window, KB},
    // rooms of the summer heat-protection proof
    {6, "Bauteilname;Bauteiltyp", "dbeRaumBezeichnung;rxdbcbBauart", R::Text, L::Window, KB},
    {6, "Flaeche", "dbceRaumFlaeche", R::Number, L::Window, KB},
    {6, "NLuft2", "dbcbNachtluft", R::Integer, L::Window, KB},
    {6, "bPassiveCooling", "dbcbPassiveCooling", R::Flag, L::Face, KB},
    {6, "BID1;BID2;BID3;BID4", "dblcbB1;dblcbB2;dblcbB3;dblcbB4", R::Integer, L::Window, KB},
    {6, "A1;A2;A3;A4", "dbeB1;dbeB2;dbeB3;dbeB4", R::Number, L::Window, KB},
    {6, "FID1;FID2;FID3;FID4", "dblcbF1;dblcbF2;dblcbF3;dblcbF4", R::Integer, L::Window, KB},
    {6, "Aw1;Aw2;Aw3;Aw4", "dbeF1;dbeF2;dbeF3;dbeF4", R::Number, L::Window, KB},
    {6, "FcTyp1;FcTyp2;FcTyp3;FcTyp4", "rxdbcbSonnenschutz1;rxdbcbSonnenschutz2;rxdbcbSonnenschutz3;rxdbcbSonnenschutz4",
     R::Integer, L::Window, KB},
    {6, "Fc1;Fc2;Fc3;Fc4", "dbedtFc1;dbedtFc2;dbedtFc3;dbedtFc4", R::Number, L::Window, KB},
    // rooms of the building
    {9, "Bauteilname", "dbedtRoomBezeichnung", R::Text, L::Window, K2},
    {9, "LVolumen;Volumen;ANGF;Height", "dbceRoomLVolumen;dbceRoomVolumen;dbceRoomANGF;edtRoomHeight", R::Number,
     L::Window, K2},
    {9, "Faktor;Zone", "dbspinRoomFaktor;dblcbRoomZone", R::Integer, L::Window, K2},
    // lighting areas
    {7, "Bezeichnung", "dbedtBeleuchtung", R::Text, L::Window, K2},
    {7, "Flaeche", "dbceBeleuchtungFlaeche", R::Number, L::Window, K2},
    {7, "Faktor;OperationMode;Zone", "dbspinBeleuchtungFaktor;dbcbOperationMode;dblcbBeleuchtungZoneRoom", R::Integer,
     L::Window, K2},
    {7, "Lamp;Lighting;PraeCon;DaylightCon", "dbcbLampType;dbcbLightingType;rxdbcbPraeCon;rxdbcbDaylightCon",
     R::Integer, L::Window, K2},
    {7, "hBr;hSt;ATL;hR;PExtern", "dbedthBr;dbedthSt;dbedtATL;dbedthR;dbedtPExtern", R::Number, L::Window, K2},
    {7, "ArtificialLightingMode;LampType", "dbcbArtificialLightingMode;dbcbLampReading", R::Integer, L::Window, K2},
};

// Table and Flag together identify a mark, because flag names repeat: MemoUsed occurs in
// FlaechenTabelle, FensterTabelle, WbrueckenTabelle and BeleuchtungTabelle. Two labels in one row
// share one flag, so lblPsi1 and lblPsi2 both follow WBDataUsed. Not every flag belongs to a
// take-off sheet: UseObstruction, WBDataUsed and GeoMemoUsed, for example, have no row in
// kTakeoffs. Where a label also appears in kTakeoffs or kSpread, its name and flag must be spelled
// the same there, since plain strings are the only link and the compiler can't check them.
const TLabelRow kLabels[] = {
    {"FlaechenLabel", "FlaechenTabelle", "MemoUsed", KB},
    {"lblFlaechenInvest", "FlaechenTabelle", "InvestMemoUsed", KB},
    {"lblA5m", "FlaechenTabelle", "A5mMemoUsed", K2},
    {"lblUWert", "AufbauTabelle", "UMemoUsed", KB},
    {"lblFensterFlaeche", "FensterTabelle", "MemoUsed", KB},
    {"lblUw", "FensterTabelle", "UwMemoUsed", KB},
    {"lblRA", "FensterTabelle", "RAMemoUsed", KB},
    {"lblFensterInvest", "FensterTabelle", "InvestMemoUsed", KB},
    {"lblStandardUw", "FAufbauTabelle", "UwMemoUsed", KB},
    {"lblgtot;lblgtot2", "FAufbauTabelle", "gMemoUsed", KB},
    {"lblFsWinter;lblFsSommer", "FensterTabelle", "UseObstruction", KB},
    {"lblEnergieInvest", "EnergieTabelle", "InvestMemoUsed", KB},
    {"WBrueckenLabel", "WbrueckenTabelle", "MemoUsed", KB},
    {"lblWBInvest", "WbrueckenTabelle", "InvestMemoUsed", KB},
    {"lblPsi1;lblPsi2", "WbrueckenTabelle", "WBDataUsed", KB},
    {"lblBeleuchtungFlaeche", "BeleuchtungTabelle", "MemoUsed", K2},
    {"lblInvestBeleuchtung", "BeleuchtungTabelle", "InvestMemoUsed", K2},
    {"lblZoneAn", "ZonenTabelle", "FMemoUsed", KB},
    {"ZVolLabel", "ZonenTabelle", "VMemoUsed", KB},
    {"lblZoneVl", "ZonenTabelle", "LMemoUsed", KB},
    {"lblPL;lblPB", "ProjektTabelle", "GeoMemoUsed", KB},
    {"RFlaechenLabel", "RaumTabelle", "FMemoUsed", KB},
    {"lblInvestBau", "VariantenTabelle", "InvestBauMemoUsed", KB},
    {"lblInvestTechnik", "VariantenTabelle", "InvestTechnikMemoUsed", KB},
    {"lblZoneANGF", "ZonenTabelle", "ANGFMemoUsed", K3},
    {"lblSanBWInvest", "VariantenTabelle", "SanBWInvestMemoUsed", K3},
    {"lblRoomANGF", "RoomTabelle", "FMemoUsed", K2},
    {"lblRoomVolumen", "RoomTabelle", "VMemoUsed", K2},
    {"lblRoomLVolumen", "RoomTabelle", "LMemoUsed", K2},
};

// These tags are a numbering of their own, unrelated to the catalogue tags: tag 1 here is the area
// of a component, while tag 1 in kCatalogue is a zone. Tags 20 and 21 occur twice with separate
// masks, so tag 20 means ANGF of the zone for kind 3 and the lighting investment for kind 2. Tag
// 17 has no row. A caption that gets a name appended ends in a blank; the captions with an empty
// NameField don't. The room rows 22 to 24 set ZoneName, so their "Bezeichnung" is read from the
// current zone, not from the room.
const TTakeoffEntry kTakeoffs[] = {
    {1, "dbceFlaechenFlaeche", "FlaechenLabel", KB, "FlaechenTabelle", "Flaeche", "MemoUsed", "FMemo", 1,
     "Flächenberechnung Bauteil ", "Bauteilname", false},
    {2, "dbceFensterFlaeche", "lblFensterFlaeche", KB, "FensterTabelle", "Flaeche", "MemoUsed", "FMemo", 1,
     "Flächenberechnung Fenster ", "Bauteilname", false},
    {3, "dbceWBLaenge", "WBrueckenLabel", KB, "WbrueckenTabelle", "Länge", "MemoUsed", "LMemo", 4,
     "Längenberechnung Wärmebrücke ", "Bezeichnung", false},
    {4, "dbceZoneFlaeche", "lblZoneAn", KB, "ZonenTabelle", "Wohnfläche", "FMemoUsed", "FMemo", 3,
     "Gebäudenutzfläche Zone ", "Bezeichnung", false},
    {5, "dbceZoneVolumen", "ZVolLabel", KB, "ZonenTabelle", "Volumen", "VMemoUsed", "VMemo", 2, "beh. Volumen Zone ",
     "Bezeichnung", false},
    {6, "dbedtA5m", "lblA5m", K2, "FlaechenTabelle", "A5m", "A5mMemoUsed", "A5mMemo", 1,
     "Flächenberechnung 5m-Abzug Bauteil ", "Bauteilname", false},
    {7, "dbceZoneLVolumen", "lblZoneVl", KB, "ZonenTabelle", "LVolumen", "LMemoUsed", "LMemo", 2, "Luftvolumen Zone ",
     "Bezeichnung", false},
    {8, "dbceRahmenanteil", "lblRA", KB, "FensterTabelle", "RAFlaeche", "RAMemoUsed", "RAMemo", 1,
     "Rahmenfläche für Fenster ", "Bauteilname", false},
    {9, "dbceFensterInvest", "lblFensterInvest", KB, "FensterTabelle", "Investition", "InvestMemoUsed", "InvestMemo", 5,
     "Ermittlung der flächenbezogenen Kosten von ", "Bauteilname", false},
    {10, "dbceLg", "lblLg", KB, "FensterTabelle", "lg", "lgMemoUsed", "lgMemo", 4,
     "Länge der Wärmebrücke Glasabstandshalter von ", "Bauteilname", false},
    {11, "dbceLp", "lblLp", KB, "FensterTabelle", "lp", "lpMemoUsed", "lpMemo", 4,
     "Länge der Wärmebrücke Randleiste Paneele von ", "Bauteilname", false},
    {12, "dbcePaneele", "lblPaneele", KB, "FensterTabelle", "PAFlaeche", "PAMemoUsed", "PAMemo", 1,
     "Paneelfläche für Fenster ", "Bauteilname", false},
    {13, "dbceFlaechenInvest", "lblFlaechenInvest", KB, "FlaechenTabelle", "Investition", "InvestMemoUsed",
     "InvestMemo", 5, "Ermittlung der flächenbezogenen Kosten von ", "Bauteilname", false},
    {14, "dbceEnergieInvest", "lblEnergieInvest", KB, "EnergieTabelle", "Investition", "InvestMemoUsed", "InvestMemo", 6,
     "Ermittlung der Investitionskosten von ", "Bezeichnung", false},
    {15, "dbceWBInvest", "lblWBInvest", KB, "WbrueckenTabelle", "Investition", "InvestMemoUsed", "InvestMemo", 6,
     "Ermittlung der Investitionskosten von ", "Bezeichnung", false},
    {16, "dbceRaumFlaeche", "RFlaechenLabel", KB, "RaumTabelle", "Flaeche", "FMemoUsed", "FMemo", 3, "Raumfläche ",
     "Bauteilname", false},
    {18, "dbceInvestBau", "lblInvestBau", KB, "VariantenTabelle", "Investition", "InvestBauMemoUsed", "InvestBauMemo",
     6, "Ermittlung der Investitionskosten Bau", "", false},
    {19, "dbceInvestTechnik", "lblInvestTechnik", KB, "VariantenTabelle", "Investition Technik",
     "InvestTechnikMemoUsed", "InvestTechnikMemo", 6, "Ermittlung der Investitionskosten Technik", "", false},
    {20, "dbceZoneANGF", "lblZoneANGF", K3, "ZonenTabelle", "ANGF", "ANGFMemoUsed", "ANGFMemo", 3,
     "Ermittlung der Nettogeschossfläche", "", false},
    {20, "dbceInvestBeleuchtung", "lblInvestBeleuchtung", K2, "BeleuchtungTabelle", "Investition", "InvestMemoUsed",
     "InvestMemo", 6, "Ermittlung der Investitionskosten Beleuchtung", "", false},
    {21, "dbceSanBWInvest", "lblSanBWInvest", K3, "VariantenTabelle", "SanBWInvest", "SanBWInvestMemoUsed",
     "SanBWInvestMemo", 6, "Ermittlung der Gesamtkosten", "", false},
    {21, "dbceBeleuchtungFlaeche", "lblBeleuchtungFlaeche", K2, "BeleuchtungTabelle", "Flaeche", "MemoUsed", "FMemo", 1,
     "Flächenberechnung Beleuchtungsbereich ", "Bezeichnung", false},
    {22, "dbceRoomANGF", "lblRoomANGF", K2, "RoomTabelle", "ANGF", "FMemoUsed", "FMemo", 3, "Nettogrundfläche Raum ",
     "Bezeichnung", true},
    {23, "dbceRoomVolumen", "lblRoomVolumen", K2, "RoomTabelle", "Volumen", "VMemoUsed", "VMemo", 2,
     "beheiztes Volumen Raum ", "Bezeichnung", true},
    {24, "dbceRoomLVolumen", "lblRoomLVolumen", K2, "RoomTabelle", "LVolumen", "LMemoUsed", "LMemo", 2,
     "Luftvolumen Raum ", "Bezeichnung", true},
};

// Each row shares its label, flag, memo and sheet kind with a row of kTakeoffs, and the two have
// to be changed together. The field can differ, though: the frame sheet writes the area RAFlaeche,
// while the field watched here is the share Rahmenanteil, and likewise PAFlaeche stands against
// Paneelanteil. Flag and memo (RAMemoUsed, RAMemo) are what ties such a pair together, so matching
// the tables by field name would miss them. UwDialogOnly is set for just lg, lp and Paneelanteil.
// "Investition" occurs in several tables, so a lookup needs the table name as well as the field.
const TSpreadField kSpread[] = {
    {"FlaechenTabelle", "Flaeche", "FlaechenLabel", "MemoUsed", "FMemo", KB, false, 1},
    {"FlaechenTabelle", "Investition", "lblFlaechenInvest", "InvestMemoUsed", "InvestMemo", KB, false, 5},
    {"FlaechenTabelle", "A5m", "lblA5m", "A5mMemoUsed", "A5mMemo", K2, false, 1},
    {"FensterTabelle", "Flaeche", "lblFensterFlaeche", "MemoUsed", "FMemo", KB, false, 1},
    {"FensterTabelle", "Rahmenanteil", "lblRA", "RAMemoUsed", "RAMemo", KB, false, 1},
    {"FensterTabelle", "Investition", "lblFensterInvest", "InvestMemoUsed", "InvestMemo", KB, false, 5},
    {"WbrueckenTabelle", "Länge", "WBrueckenLabel", "MemoUsed", "LMemo", KB, false, 4},
    {"WbrueckenTabelle", "Investition", "lblWBInvest", "InvestMemoUsed", "InvestMemo", KB, false, 6},
    {"ZonenTabelle", "Wohnfläche", "lblZoneAn", "FMemoUsed", "FMemo", KB, false, 3},
    {"ZonenTabelle", "Volumen", "ZVolLabel", "VMemoUsed", "VMemo", KB, false, 2},
    {"ZonenTabelle", "LVolumen", "lblZoneVl", "LMemoUsed", "LMemo", KB, false, 2},
    {"ZonenTabelle", "ANGF", "lblZoneANGF", "ANGFMemoUsed", "ANGFMemo", K3, false, 3},
    {"RoomTabelle", "ANGF", "lblRoomANGF", "FMemoUsed", "FMemo", K2, false, 3},
    {"RoomTabelle", "Volumen", "lblRoomVolumen", "VMemoUsed", "VMemo", K2, false, 2},
    {"RoomTabelle", "LVolumen", "lblRoomLVolumen", "LMemoUsed", "LMemo", K2, false, 2},
    {"EnergieTabelle", "Investition", "lblEnergieInvest", "InvestMemoUsed", "InvestMemo", KB, false, 6},
    {"RaumTabelle", "Flaeche", "RFlaechenLabel", "FMemoUsed", "FMemo", KB, false, 3},
    {"BeleuchtungTabelle", "Flaeche", "lblBeleuchtungFlaeche", "MemoUsed", "FMemo", K2, false, 1},
    {"BeleuchtungTabelle", "Investition", "lblInvestBeleuchtung", "InvestMemoUsed", "InvestMemo", K2, false, 6},
    {"FensterTabelle", "lg", "lblLg", "lgMemoUsed", "lgMemo", KB, true, 4},
    {"FensterTabelle", "lp", "lblLp", "lpMemoUsed", "lpMemo", KB, true, 4},
    {"FensterTabelle", "Paneelanteil", "lblPaneele", "PAMemoUsed", "PAMemo", KB, true, 1},
    {"VariantenTabelle", "Investition", "lblInvestBau", "InvestBauMemoUsed", "InvestBauMemo", KB, false, 6},
    {"VariantenTabelle", "Investition Technik", "lblInvestTechnik", "InvestTechnikMemoUsed", "InvestTechnikMemo", KB,
     false, 6},
};

} // namespace

// Gives out the rows for both project kinds, so a caller that walks them has to test Kinds itself.
// For a single control takeoffEntry is the better way in, because a search by tag alone would stop
// at the kind 3 row for tags 20 and 21.
std::span<const TTakeoffEntry> takeoffTable()
{
    // The array converts to a span that takes its length from the declaration, so a new row needs
    // no count adjusted. Nothing is copied, and the array has static storage, so spans and row
    // pointers stay valid for the whole run of the program.
    return kTakeoffs;
}

// Finds the take-off row by tag and project kind together, since the tag alone is ambiguous. For
// kind 2 and tag 20 the mask is 4: the ANGF row is passed over (8 & 4 = 0) and the lighting
// investment row matches (4 & 4 = 4). The result points into the constant table, so the caller
// must not free it, and it has to be checked for null before use.
const TTakeoffEntry* takeoffEntry(int projectKind, int tag)
{
    // A kind other than 2 counts as 3, the same folding as in TWindowState18599::kind(), and the
    // two must stay alike. A project kind of 0 thus yields mask 8; shifting by the raw value would
    // give 1, which no row carries.
    const int bit = 1 << (projectKind == 2 ? 2 : 3);
    // The first match wins. Today no two rows share both a tag and a kind bit, so the order of the
    // rows doesn't affect the result; a new row that overlaps an earlier one in both would never
    // be returned here.
    for (const TTakeoffEntry& e : kTakeoffs)
        if (e.Tag == tag && (e.Kinds & bit))
            return &e;
    // Reached for an unknown tag such as 17, and also for a known tag that the kind lacks: tag 6
    // is a K2 row, so kind 3 gets null (4 & 8 = 0).
    return nullptr;
}

// Rows come unfiltered: the caller checks Kinds and, for the rows marked UwDialogOnly, whether
// that dialog is open, which TTakeoffHooks::UwDialogOpen can answer.
std::span<const TSpreadField> spreadFields()
{
    return kSpread;
}

// The caller picks rows by Tag and Kinds. Rows of one tag stand together, but the tags aren't in
// ascending order (1, 2, 8, 3, 10, 5, 6, 9, 7), so a binary search by tag would fail. Tags 7 and 9
// have K2 rows only and yield nothing for kind 3. The ResetOnly row needs its rule tested before
// fields and controls are paired, because it names three controls and no field.
std::span<const TCompareRow> compareCatalogue()
{
    return kCatalogue;
}

// The caller filters by Kinds and splits Labels at ';' before using a name: "lblgtot;lblgtot2" as
// a whole is no objectName, so looking it up unsplit would find no control.
std::span<const TLabelRow> labelTable()
{
    return kLabels;
}

} // namespace wb::window18599
