/*
 * Translates the object name of a control into the German caption a user sees for it. Two constant
 * tables hold the pairs, one for check boxes and one for field labels, and on the first call both
 * are turned into hashes that stay for the life of the program. controlCaption picks the hash by
 * its flag and looks the name up there, with no attempt at the other table. Nothing is read from
 * the widgets themselves, so a control that is renamed on a form needs the same change here, or
 * its caption comes back empty.
 */
#include "window4108/model/ControlCaptions.h"

#include <QHash>

namespace wb::window4108 {

namespace {

// One pair of the tables below. Both members point to string literals, so the rows own nothing and
// need no clean-up.
struct TCaptionRow {
    // The key, which must match the control's object name exactly, including upper and lower case,
    // since the hash compares QString keys that way.
    const char* Name;
    // The text with its unit where there is one. It need not be unique: "dbedtVabl", "dbedtVabl2"
    // and "cxDBSpinEditRVContrib" share "Abluftvolumenstrom [m³/h]", so a caption cannot be turned
    // back into a control.
    const char* Caption;
};

// Check boxes (the buttons' captions are buttonCaption of FieldRules).
const TCaptionRow kButtons[] = {
    {"dbcbBTUTypisch", "typischen U-Wert verwenden"},
    {"dbcbFUTypisch", "typischen U-Wert verwenden"},
    {"dbcbDENALWhoch", "erhöhter Luftwechsel wegen offensichtlicher Undichtheiten"},
    {"dbcbFesteAnlage", "feste Anlagenaufwandszahl vorgeben:"},
    {"dbcbDichtheit", "Dichtheitsprüfung wird durchgeführt"},
    {"dbcbWGCooling", "Wohngebäude wird gekühlt"},
    {"dbcbTeilbeheizung", "Teilbeheizung gemäß DIN V 18599-10 Tabelle 3 berücksichtigen"},
    // compared check boxes
    {"cxdbcbNiedrigBeheizt", "niedrig beh. (17°C)"},
    {"dbcbCoolingOff", "Kühlung außerhalb der Nutzungszeit aus"},
    {"dbcbRLTOff", "RLT-Anlage außerhalb der Nutzungszeit aus"},
    {"dbcbSummerHeatProtection", "Mindestanforderungen an den sommerlichen Wärmeschutz erfüllt"},
    {"dbcbCoolingDemandDep", "bedarfsabhängige Kühlung"},
    {"dbcbVentilationDemandDep", "bedarfsabhängige Lüftung"},
    {"dbcbEvaporativeCooling", "indirekte Verdunstungskühlung"},
    {"dbcbSorptionBasedCooling", "sorptionsgestützte Kühlung"},
    {"dbcbALD", "Außenluftdurchlässe (ALD) vorhanden"},
    {"dbcbStandardUw", "Uw des Fensteraufbaus verwenden"},
    {"dbcbPassiveCooling", "passive Kühlung vorhanden"},
};

// Field labels.
const TCaptionRow kFields[] = {
    // zones
    {"dbedtZonen", "Bezeichnung"},
    {"dbceZoneLVolumen", "V [m³]"},
    {"dbceZoneVolumen", "Ve [m³]"},
    {"dbceZoneFlaeche", "Awohn [m²]"},
    {"rxdbcbZoneLage", "Lage der Zone"},
    {"dblcbNutzung", "Nutzungsprofil"},
    {"rxdbcbStaticSystem", "Beheizung/Kühlung"},
    {"rxdbcbAirConditioning", "Luftaufbereitung"},
    {"rxdbcbTypeUnconditioned", "Art der unbeheizten Zone"},
    {"rxdbcbOpTimeModus", "Betrieb in der Nutzungszeit"},
    {"rxdbcbNonOpTimeModus", "Betrieb außerhalb der Nutzungszeit"},
    {"rxdbcbVentilationType", "Art der Lüftungsanlage"},
    {"rxdbcbVolumeFlow", "Volumenstromregelung"},
    {"rxdbcbHumidificationType", "Befeuchtung"},
    {"rxdbcbWRGType", "Wärmerückgewinnung"},
    {"dbedtetaWRG", "Wärmerückgewinnungsgrad ηWRG"},
    {"dbedtnmechzul", "Zuluftwechsel [1/h]"},
    {"dbedtthetaso", "Zulufttemperatur Sommer [°C]"},
    {"dbedtpzul", "Druckverlust Zuluft [Pa]"},
    {"dbedtetazul", "Wirkungsgrad Zuluftventilator"},
    {"dbedtVzul", "Zuluftvolumenstrom [m³/h]"},
    {"dbedtthetasoll", "Zuluft-Solltemperatur [°C]"},
    {"dbedtthetawi", "Zulufttemperatur Winter [°C]"},
    {"dbedtpabl", "Druckverlust Abluft [Pa]"},
    {"dbedtetaabl", "Wirkungsgrad Abluftventilator"},
    {"dbedtVabl", "Abluftvolumenstrom [m³/h]"},
    {"cxDBSpinEditRVContrib", "Abluftvolumenstrom [m³/h]"},
    {"dbedtVabl2", "Abluftvolumenstrom [m³/h]"},
    {"dbedtVmechmin", "Mindestaußenluftvolumenstrom [m³/h]"},
    {"dblcbNutzungWW", "Trinkwarmwasser-Profil"},
    {"rxdbcbBezugWW", "Bezugsgröße Trinkwarmwasser"},
    {"cxdblcbDHWZoneID", "Trinkwarmwasser über Zone"},
    {"dbedtRefAWW", "Bezugsfläche Trinkwarmwasser [m²]"},
    {"dbedtMultiWW", "Multiplikator Trinkwarmwasser"},
    {"rxdbcbExtendedPowerOfFan", "Zuschlag Ventilatorleistung"},
    {"rxdbcbAutomationClass", "Automationsklasse"},
    {"rxdbcbAdaptiveTemperatureSetback", "Einzelraumregelung"},
    {"rxdbcbSensorType", "Bedarfsregelung der Lüftung"},
    {"dbedtFRLT", "Faktor fRLT"},
    {"dbedtCRLT", "Faktor CRLT"},
    {"dbedtVaGeb", "Außenluftvolumenstrom Gebäude [m³/h]"},
    {"dbceZoneANGF", "A NGF [m²]"},
    {"dbedtAncZone", "Anc [m²]"},
    {"dbedtAk", "Ak [m²]"},
    {"cxDBButtonEditBBoden", "B' [m]"},
    // the zone's computed air volume and usable area beside the inputs the rules leave out
    {"cbedtV", "V [m³]"},
    {"cbedtAn", "An [m²]"},
    {"dbcbWBZuschlag", "Wärmebrückenzuschlag"},
    {"dbcbCWirk", "wirksame Wärmespeicherfähigkeit"},
    // components
    {"dbedtBauteil", "Bezeichnung"},
    {"dbceFlaechenFlaeche", "Fläche [m²]"},
    {"dbcbAusrichtung", "Ausrichtung"},
    {"dbedtFlaechenNeigung", "Neigung [°]"},
    {"dbedtFlaechenZ", "Faktor Z"},
    {"cxDBButtonEditBStrich", "B' [m]"},
    {"dblcbFlaechenZoneVon", "Zone innen"},
    {"dblcbFlaechenZoneZu", "angrenzende Zone"},
    {"dblcbZugBeleuchtung", "Beleuchtung"},
    {"dblcbZugRoom", "Raum"},
    {"dblcbFlaechenzugBauteil", "zugeordnetes Bauteil"},
    {"dbceFlaechenInvest", "Investition [€/m²]"},
    // constructions
    {"dbedtAufbau", "Bezeichnung"},
    {"dblcbBauteiltyp", "Bauteiltyp"},
    {"dbceUWert", "U [W/(m²K)]"},
    {"dbedFri", "Faktor Fri"},
    {"dbedtAbsorption", "Absorptionsgrad"},
    {"dbedtEpsilon", "Emissionsgrad"},
    // windows
    {"dbedtFenster", "Bezeichnung"},
    {"dbceFensterFlaeche", "Fläche [m²]"},
    {"cxDBButtonUw", "Uw [W/(m²K)]"},
    {"dbedtFensterFaktor", "Anzahl"},
    {"dbceRahmenanteil", "Rahmenanteil [%]"},
    {"cxDBButtonEditFsWinter", "Fs (Winter)"},
    {"cxDBButtonEditFsSommer", "Fs (Sommer)"},
    {"dbedtFv", "Faktor Fv"},
    {"dblcbFensterZugBauteil", "Bauteil"},
    {"dblcbFensterZugAufbau", "Fensteraufbau"},
    {"dbedtFGeo1", "Brüstungshöhe [m]"},
    {"dbedtFGeo2", "Fensterhöhe [m]"},
    {"dbedtFGeo3", "Abstand y [m]"},
    {"dbedtFGeo4", "Abstand x [m]"},
    {"dbceFensterInvest", "Investition [€/m²]"},
    // window constructions
    {"dbedtFAufbau", "Bezeichnung"},
    {"dbedtUg", "Ug [W/(m²K)]"},
    {"dbedtPsig", "Ψg [W/(mK)]"},
    {"dbedtDeltaU", "ΔU [W/(m²K)]"},
    {"dbedtUf", "Uf [W/(m²K)]"},
    {"dbedtUp", "Up [W/(m²K)]"},
    {"dbedtPsip", "Ψp [W/(mK)]"},
    {"dbedtG", "g"},
    {"cxDBButtonEditStandardUw", "Standardwert Uw [W/(m²K)]"},
    {"cxDBButtonEditgtot", "gtot"},
    {"dbedttD65", "Lichttransmissionsgrad τD65"},
    {"dbcbSolarProtection", "Sonnenschutz"},
    {"dbcbSolarProtectionControl", "Steuerung des Sonnenschutzes"},
    {"dbcbVerglasung", "Verglasung"},
    {"dblcbSolarProtectionType", "Art des Sonnenschutzes"},
    // thermal bridges
    {"dbedtWBruecken", "Bezeichnung"},
    {"dbedtBeschreibung1", "Beschreibung 1"},
    {"dbedtBeschreibung2", "Beschreibung 2"},
    {"dbedtWBAnz", "Anzahl"},
    {"dbceWBLaenge", "Länge [m]"},
    {"cxdbeditPsi", "Ψ [W/(mK)]"},
    {"dblcbWBZone", "Zone"},
    {"dbceWBInvest", "Investition [€]"},
    // rooms of the summer heat protection
    {"dbeRaumBezeichnung", "Bezeichnung"},
    {"rxdbcbBauart", "Bauart"},
    {"dbceRaumFlaeche", "Grundfläche [m²]"},
    {"dbcbNachtluft", "Nachtlüftung"},
    {"dblcbB1", "Bauteil 1"}, {"dblcbB2", "Bauteil 2"}, {"dblcbB3", "Bauteil 3"}, {"dblcbB4", "Bauteil 4"},
    {"dbeB1", "Fläche 1 [m²]"}, {"dbeB2", "Fläche 2 [m²]"}, {"dbeB3", "Fläche 3 [m²]"}, {"dbeB4", "Fläche 4 [m²]"},
    {"dblcbF1", "Fenster 1"}, {"dblcbF2", "Fenster 2"}, {"dblcbF3", "Fenster 3"}, {"dblcbF4", "Fenster 4"},
    {"dbeF1", "Fensterfläche 1 [m²]"}, {"dbeF2", "Fensterfläche 2 [m²]"},
    {"dbeF3", "Fensterfläche 3 [m²]"}, {"dbeF4", "Fensterfläche 4 [m²]"},
    {"rxdbcbSonnenschutz1", "Sonnenschutz 1"}, {"rxdbcbSonnenschutz2", "Sonnenschutz 2"},
    {"rxdbcbSonnenschutz3", "Sonnenschutz 3"}, {"rxdbcbSonnenschutz4", "Sonnenschutz 4"},
    {"dbedtFc1", "Fc 1"}, {"dbedtFc2", "Fc 2"}, {"dbedtFc3", "Fc 3"}, {"dbedtFc4", "Fc 4"},
    // rooms of the building
    {"dbedtRoomBezeichnung", "Bezeichnung"},
    {"dbceRoomLVolumen", "V [m³]"},
    {"dbceRoomVolumen", "Ve [m³]"},
    {"dbceRoomANGF", "A NGF [m²]"},
    {"edtRoomHeight", "Raumhöhe [m]"},
    {"dbspinRoomFaktor", "Anzahl"},
    {"dblcbRoomZone", "Zone"},
    // lighting
    {"dbedtBeleuchtung", "Bezeichnung"},
    {"dbceBeleuchtungFlaeche", "Fläche [m²]"},
    {"dbspinBeleuchtungFaktor", "Anzahl"},
    {"dbcbOperationMode", "Betriebsart"},
    {"dblcbBeleuchtungZoneRoom", "Zone / Raum"},
    {"dbcbLampType", "Lampenart"},
    {"dbcbLightingType", "Beleuchtungsart"},
    {"rxdbcbPraeCon", "Präsenzkontrolle"},
    {"rxdbcbDaylightCon", "tageslichtabhängige Kontrolle"},
    {"dbedthBr", "Brüstungshöhe [m]"},
    {"dbedthSt", "Sturzhöhe [m]"},
    {"dbedtATL", "Tageslichtbereich [m²]"},
    {"dbedthR", "Raumhöhe [m]"},
    {"dbedtPExtern", "Leistung extern [W/m²]"},
    {"dbcbArtificialLightingMode", "Kunstlicht-Verfahren"},
    {"dbcbLampReading", "Lampentyp"},
};

// Takes the rows as a pointer pair, so that one function serves both arrays whatever their length.
// A row added to an array is picked up without any count to adjust.
QHash<QString, QString> table(const TCaptionRow* begin, const TCaptionRow* end)
{
    // Should a name stand twice in one table, insert overwrites the earlier entry and the lower
    // row wins.
    QHash<QString, QString> out;
    // end points behind the last row and is never read. Names are plain ASCII, so Latin-1 is
    // enough for them, but captions need UTF-8: the "³" of "V [m³]" takes two bytes, which Latin-1
    // would show as "Â³".
    for (const TCaptionRow* r = begin; r != end; ++r)
        out.insert(QString::fromLatin1(r->Name), QString::fromUtf8(r->Caption));
    return out;
}

} // namespace

// button tells which table to search, and the caller has to know it, because the prefix of a name
// does not settle it: "dbcbALD" is a check box row, while "dbcbNachtluft" and "dbcbVerglasung"
// stand among the field labels. With the flag the wrong way round, controlCaption("dbcbALD",
// false) gives an empty string instead of "Außenluftdurchlässe (ALD) vorhanden".
QString controlCaption(const QString& objectName, bool button)
{
    // Filled once, on the first call, and only read afterwards. C++ runs the initialisation of a
    // local static a single time even if several threads arrive together, so no lock is needed
    // here.
    static const QHash<QString, QString> buttons = table(std::begin(kButtons), std::end(kButtons));
    // Built on the first call too, even if that call asks for a check box; later calls cost one
    // hash lookup instead of a walk through the long array.
    static const QHash<QString, QString> fields = table(std::begin(kFields), std::end(kFields));
    // Both operands are const hashes of the same type, so the choice yields a reference and copies
    // neither. value() returns an empty QString for a name without a row, such as "btnOK", and
    // adds nothing to the hash; a caller that needs some text must test for the empty result.
    return (button ? buttons : fields).value(objectName);
}

} // namespace wb::window4108
