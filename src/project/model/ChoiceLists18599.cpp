#include "project/model/ChoiceLists18599.h"

#include <cstring>

namespace wb::project {

namespace {
constexpr int K2 = 1 << 2, K3 = 1 << 3, KB = K2 | K3;
}

std::optional<QString> TChoiceList18599::textOf(int value) const
{
    for (std::size_t i = 0; i < Items.size(); ++i)
        if (valueAt(i) == value)
            return QString::fromUtf8(Items[i]);
    return std::nullopt;
}

const std::vector<TChoiceList18599>& choiceLists18599()
{
    static const std::vector<TChoiceList18599> lists = {
        // the summer heat protection of both windows (coded 1..)
        {"rxdbcbBauart", "Bauteiltyp", KB, {"leichte Bauart", "mittlere Bauart", "schwere Bauart"}, {}, 1},
        {"rxdbcbKlimaregion", "Klimaregion", KB, {"Klimaregion A", "Klimaregion B", "Klimaregion C"}, {}, 1},
        // zones of the residential window
        {"dbcbWBZuschlag", "WBZuschlag", K3,
         {"0,10 W/m²K", "0,05 W/m²K", "detaillierte Berechnung", "0,15 W/m²K", "WB-Zuschlag nach KfW"}, {}, 1},
        {"rxdbcbStaticSystem", "StaticSystem", K3, {"keine Beheizung/Kühlung", "Zone wird beheizt", "Zone wird beheizt und gekühlt"}},
        {"rxdbcbAirConditioning", "AirConditioning", K3,
         {"keine Luftaufbereitung vorhanden", "einfaches Lüftungssystem mit ungeregeltem/ohne Wärmetauscher",
          "Lüftungsanlage mit temperaturgeregelter Aufbereitung, Heizung"}},
        {"rxdbcbVentilationType", "VentilationType", K3,
         {"reine Abluftanlage", "Zu-/Abluftanlage ohne Heizfunktion", "Zu-/Abluftanlage mit Heizfunktion"}},
        {"rxdbcbWRGType", "WRGType", K3, {"keine Wärmerückgewinnung", "Wärmerückgewinnung"}},
        // zones of both windows
        {"dbcbCWirk", "CWMode", KB, {"wird berechnet", "leicht 50 Wh/(m²K)", "mittel 90 Wh/(m²K)", "schwer 130 Wh/(m²K)"}, {}, 1},
        {"rxdbcbOpTimeModus", "ModeOpTime", KB, {"durchgehender Betrieb", "Nachtabsenkung", "Nachtabschaltung"}},
        // zones of the non-residential window
        {"dbcbWBZuschlag", "WBZuschlag", K2, {"0,10 W/m²K", "0,05 W/m²K", "detaillierte Berechnung", "0,15 W/m²K"}, {}, 1},
        {"rxdbcbZoneLage", "Location", K2, {"außen", "außen, keine Fenster", "innen"}},
        {"rxdbcbStaticSystem", "StaticSystem", K2,
         {"keine Beheizung/Kühlung", "Zone wird nur beheizt", "Zone wird nur gekühlt", "Zone wird beheizt und gekühlt"}},
        {"rxdbcbAirConditioning", "AirConditioning", K2,
         {"keine Luftaufbereitung vorhanden", "einfaches Lüftungssystem mit ungeregeltem/ohne Wärmetauscher",
          "Lüftungsanlage mit temperaturgeregelter Aufbereitung, Heizung",
          "Lüftungsanlage mit temperaturgeregelter Aufbereitung, Heizung und Kühlung"}},
        {"rxdbcbNonOpTimeModus", "ModeNonOpTime", K2, {"durchgehender Betrieb", "Nachtabsenkung", "Nachtabschaltung"}},
        {"rxdbcbExtendedPowerOfFan", "ExtendedSpecificPowerOfAirFan", K2,
         {"keine Zuschlag", "HEPA-Filter", "Gasfilter", "Wärmerückführungsklasse H2 oder H1"}, {0, 2, 3, 4}},
        {"rxdbcbAdaptiveTemperatureSetback", "AdaptiveTemperatureSetback", K2,
         {"keine vollständige Einzelraumregelung", "adapt. Absenkung/Anheizf. ohne Informationsverb.",
          "adapt. Absenkung/Anheizf. mit Informationsverb."}},
        {"rxdbcbVentilationType", "VentilationType", K2,
         {"reine Zuluftanlage", "reine Abluftanlage", "teilweise Deckung des Außenluftwechsels",
          "vollständige Deckung des Außenluftwechsels", "Zuluftanlage für vollständige Deckung des Luftwechsels"},
         {0, 1, 2, 3, 7}},
        {"rxdbcbVolumeFlow", "VolumeFlow", K2,
         {"Konstantvolumenanlage (KVS)", "Konstantvolumenanlage (KVS) mit Auslegung auf Kühlung",
          "variabler (auf Kühllast ausgelegter) Volumenstrom (VVS)"}},
        {"rxdbcbHumidificationType", "HumiType", K2,
         {"Verdunstungsbefeuchtung - nicht kontrolliert", "Verdunstungsbefeuchtung - kontrolliert", "Dampfbefeuchtung",
          "keine Befeuchtung"}},
        {"rxdbcbWRGType", "WRGType", K2,
         {"keine Wärmerückgewinnung", "Wärmerückgewinnung ohne Feuchte- und Stoffaustausch",
          "Wärmerückgewinnung mit Feuchte- und Stoffaustausch"}},
        {"rxdbcbSensorType", "VentilationDemandSensor", K2,
         {"IDA-C1 (konstant)", "IDA-C2 (manuell)", "IDA-C3 (zeitabhängig)", "IDA-C4 (Präsenzmelder)", "IDA-C5 (Personenzähler)",
          "IDA-C6 (Gassensoren)"}},
        // lighting areas of the non-residential window
        {"dbcbLampType", "Lamp", K2,
         {"Glühlampen", "Halogenglühlampen", "Leuchtstofflampen stabförmig, konventionelles Vorschaltgerät",
          "Leuchtstofflampen stabförmig, verlustarmes Vorschaltgerät", "Leuchtstofflampen stabförmig, elektronisches Vorschaltgerät",
          "Leuchtstofflampen kompakt, konventionelles externes Vorschaltgerät",
          "Leuchtstofflampen kompakt, verlustarmes externes Vorschaltgerät",
          "Leuchtstofflampen kompakt, elektronisches externes Vorschaltgerät", "Metallhalogendampf-Hochdrucklampen",
          "Natriumdampf-Hochdrucklampen", "Quecksilberdampf-Hochdrucklampen", "Leuchtstofflampen kompakt, integriertes Vorschaltgerät",
          "Metallhalogendampf-Hochdrucklampen, elektronisches Vorschaltgerät", "LED-Lampen in Retrofit-Bauart",
          "LED-Lampen in LED-Leuchten"}},
        {"dbcbLightingType", "Lighting", K2, {"direkt", "direkt/indirekt", "indirekt"}},
        {"dbcbLampReading", "LampType", K2,
         {"Niedervolt-Halogenlampen mit Transformator", "Leuchtstofflampen (stabförmig oder kompakt) mit EVG",
          "Leuchtstofflampen (stabförmig oder kompakt) mit KVG", "Metallhalogendampf-Hochdrucklampen mit KVG",
          "Natriumdampf-Hochdrucklampen mit KVG", "Quecksilberdampf-Hochdrucklampe mit KVG",
          "Lampen ohne Zuschlag zur Leistungsaufnahme"}},
        {"rxdbcbPraeCon", "PraeCon", K2, {"manuell", "automatisch"}},
        {"rxdbcbDaylightCon", "DaylightCon", K2,
         {"manuelle Kontrolle", "automatisch An/Aus", "automatisch stufenweise An/Aus", "automatisch nur Aus",
          "automatisch gedimmt, nicht abschaltend, wiedereinschaltend", "automatisch gedimmt, abschaltend, wiedereinschaltend",
          "automatisch gedimmt, nicht abschaltend, nicht wiedereinschaltend",
          "automatisch gedimmt, abschaltend, nicht wiedereinschaltend"}},
        // the method of the specific rating power (stored 1, 0, 3)
        {"dbcbArtificialLightingMode", "ArtificialLightingMode", K2,
         {"Tabellenverfahren", "externe Fachplanung", "Bestandsleuchten"}, {1, 0, 3}},
    };
    return lists;
}

const TChoiceList18599* choiceList18599(int kind, const char* name)
{
    const int bit = 1 << kind;
    for (const TChoiceList18599& l : choiceLists18599())
        if ((l.Kinds & bit) && (std::strcmp(l.Control, name) == 0 || std::strcmp(l.Field, name) == 0))
            return &l;
    return nullptr;
}

} // namespace wb::project
