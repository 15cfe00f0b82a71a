#include "report/sections/PlantFamily.h"

namespace wb::report {

const std::vector<TPlantParagraph>& plantParagraphs()
{
    static const std::vector<TPlantParagraph> family = {
        {"WriteDHWUnit", {QStringLiteral("Trinkwarmwasser Erzeugungseinheit")},
         {QStringLiteral("unitDHW_")},
         {}, true, true},
        {"WriteDHWPipes", {QStringLiteral("Trinkwarmwasser Verteilerleitungen"), QStringLiteral("Trinkwarmwasser Strangleitungen"), QStringLiteral("Trinkwarmwasser Stichleitungen")},
         {QStringLiteral("pipeDHWV_"), QStringLiteral("pipeDHWS_"), QStringLiteral("pipeDHWA_")},
         {}, true, true},
        {"WriteDHWCirculationPump", {QStringLiteral("Trinkwarmwasser Zirkulationspumpe")},
         {QStringLiteral("pumpDHW_")},
         {}, true, true},
        {"WriteDHWCircuit", {QStringLiteral("Trinkwarmwasser Kreis zentral"), QStringLiteral("Trinkwarmwasser Kreis dezentral")},
         {QStringLiteral("circDHW_")},
         {QStringLiteral("distDHW_")}, true, true},
        {"WriteDHWEmission", {QStringLiteral("Trinkwarmwasser Übergabe")},
         {QStringLiteral("emisDHW_")},
         {}, true, true},
        {"WriteDHWStorage", {QStringLiteral("Trinkwarmwasser indirekt beheizter TW-Speicher"), QStringLiteral("Trinkwarmwasser bivalenter TW-Speicher"), QStringLiteral("Trinkwarmwasser elektrischer TW-Speicher"), QStringLiteral("Trinkwarmwasser direkt gasbeheizter Speicher")},
         {QStringLiteral("wstor_")},
         {QStringLiteral("wstorType_")}, true, true},
        {"WriteDHWFromHeatingGenerator", {QStringLiteral("Trinkwarmwasser Erzeugung über Heizungs-Erzeuger")},
         {QStringLiteral("wgen1_")},
         {}, true, true},
        {"WriteDHWElectric", {QStringLiteral("Trinkwarmwasser elektrische TW-Erzeugung")},
         {QStringLiteral("wgen2_")},
         {}, true, true},
        {"WriteDHWSolar", {QStringLiteral("Trinkwarmwasser solare TW-Bereitung")},
         {QStringLiteral("wgen4_")},
         {QStringLiteral("wgen4Type_")}, true, true},
        {"WriteHeatingUnit", {QStringLiteral("Heizung Erzeugungseinheit")},
         {QStringLiteral("unitH_")},
         {}, true, true},
        {"WriteHeatingPipes", {QStringLiteral("Heizung Verteilerleitungen"), QStringLiteral("Heizung Strangleitungen"), QStringLiteral("Heizung Anbindeleitungen")},
         {QStringLiteral("pipeHV_"), QStringLiteral("pipeHS_"), QStringLiteral("pipeHA_")},
         {}, true, true},
        {"WriteHeatingPump", {QStringLiteral("Heizung Heizkreispumpe")},
         {QStringLiteral("pumpH_")},
         {}, true, true},
        {"WriteHeatingCircuit", {QStringLiteral("Heizung Heizkreis Raumheizung")},
         {QStringLiteral("circH_")},
         {QStringLiteral("distH_")}, true, true},
        {"WriteHeatingCircuitAHU", {QStringLiteral("Heizung Heizkreis für RLT-Erzeugungseinheit")},
         {QStringLiteral("circHAC_")},
         {QStringLiteral("distHAC_")}, false, true},
        {"WriteHeatingEmission", {QStringLiteral("Heizung Übergabe")},
         {QStringLiteral("emisH1_"), QStringLiteral("emisH2_"), QStringLiteral("emisH3_"), QStringLiteral("emisH4_"), QStringLiteral("emisH5_"), QStringLiteral("emisH6_"), QStringLiteral("emisH7_"), QStringLiteral("emisH8_"), QStringLiteral("emisH9_"), QStringLiteral("emisH10_"), QStringLiteral("emisH11_"), QStringLiteral("emisH12_"), QStringLiteral("emisH13_"), QStringLiteral("emisH14_")},
         {}, true, true},
        {"WriteHeatingBufferStorage", {QStringLiteral("Heizung Heizkreispufferspeicher")},
         {QStringLiteral("hstor_")},
         {}, true, true},
        {"WriteBoiler", {QStringLiteral("Heizung Standardkessel"), QStringLiteral("Heizung Niedertemperaturkessel"), QStringLiteral("Heizung Kombikessel Niedertemperatur"), QStringLiteral("Heizung Kombikessel Brennwert"), QStringLiteral("Heizung Brennwertkessel"), QStringLiteral("Heizung Biomasekessel")},
         {QStringLiteral("hgen1_"), QStringLiteral("hgen2_"), QStringLiteral("hgen17_"), QStringLiteral("hgen18_"), QStringLiteral("hgen3_"), QStringLiteral("hgen4_")},
         {}, true, true},
        {"WriteElectricHeating", {QStringLiteral("Elektro-Heizung")},
         {QStringLiteral("hgen6_")},
         {}, true, true},
        {"WriteCHP", {QStringLiteral("Heizung über Kraft-Wärme-Kopplung"), QStringLiteral("Trinkwarmwasser über Kraft-Wärme-Kopplung")},
         {QStringLiteral("hgen7_"), QStringLiteral("wgen8_")},
         {}, true, true},
        {"WriteSolarCombi", {QStringLiteral("Kombi-Solaranlage Heizung und Trinkwarmwasser")},
         {QStringLiteral("hgen5_")},
         {QStringLiteral("hgen5Type_")}, true, true},
        {"WriteDistrictHeating", {QStringLiteral("Heizung Nah- und Fernwärme"), QStringLiteral("Trinkwarmwasser Nah- und Fernwärme")},
         {QStringLiteral("hgen11_"), QStringLiteral("wgen9_")},
         {QStringLiteral("hgen11Type_"), QStringLiteral("wgen9Type_")}, true, true, {QStringLiteral("Trinkwarmwasser Nah- und Fernwärme")}},
        {"WriteManualBiomassBoiler", {QStringLiteral("Heizung handbeschickter Biomasse-Kessel")},
         {QStringLiteral("hgen12_")},
         {QStringLiteral("hgen12Type_")}, true, true},
        {"WriteDecentralFuelHeating", {QStringLiteral("dezentral brennstoffgespeiste Heizung")},
         {QStringLiteral("hgen13_")},
         {}, true, true},
        {"WriteHallHeating", {QStringLiteral("dezentrale Hallenheizung")},
         {QStringLiteral("hgen14_")},
         {QStringLiteral("hgen14Type_")}, false, true},
        {"WriteSorptionGasHeatPump", {QStringLiteral("Sorptions-Gaswärmepumpe")},
         {QStringLiteral("hgen23_")},
         {}, true, true},
        {"WriteHeatPump", {QStringLiteral("Elektrowärmepumpe Heizung ("), QStringLiteral("gasmotorische Wärmepumpe Heizung")},
         {QStringLiteral("hgen8_"), QStringLiteral("hgen15_")},
         {QStringLiteral("hgen8Type_"), QStringLiteral("hgen15Type_")}, true, true},
        {"WriteWarmAirCircuit", {QStringLiteral("Lüftung Warmluftkreis")},
         {QStringLiteral("circACH_")},
         {}, false, true},
        {"WriteColdAirCircuit", {QStringLiteral("Lüftung Kaltluftkreis")},
         {QStringLiteral("circACC_")},
         {}, false, true},
        {"WriteCoolingCircuit", {QStringLiteral("Kühlung Kältekreis"), QStringLiteral("Kühlung Verteilung (direkt)")},
         {QStringLiteral("circC_"), QStringLiteral("circC_")},
         {QStringLiteral(""), QStringLiteral("cdist_")}, true, true, {QStringLiteral("Kühlung Kältekreis")}},
        {"WriteResidentialCoolingCircuit", {QStringLiteral("Kühlung Kältekreis")},
         {QStringLiteral("circC_")},
         {}, true, false},
        {"WriteCoolingCircuitAHU", {QStringLiteral("Kühlung Kältekreis für RLT-Systemeinheit")},
         {QStringLiteral("circCAC_")},
         {}, false, true},
        {"WriteCoolingPump", {QStringLiteral("Kühlung Pumpe (direkt)"), QStringLiteral("Kühlung Pumpe für RLT-Systemeinheit"), QStringLiteral("Kühlung Primärkreispumpe"), QStringLiteral("Kühlung Rückkühlkreispumpe")},
         {QStringLiteral("cpump_"), QStringLiteral("cpumpAC_"), QStringLiteral("cpumpPRI_"), QStringLiteral("cpumpRKK_")},
         {}, true, true, {QStringLiteral("Kühlung Primärkreispumpe"), QStringLiteral("Kühlung Rückkühlkreispumpe")}},
        {"WriteCoolingUnit", {QStringLiteral("Kühlung Erzeugungseinheit")},
         {QStringLiteral("unitC_")},
         {}, true, true},
        {"WriteChiller", {QStringLiteral("Kühlung Kälteerzeuger Kompressionskältemaschine wassergekühlt"), QStringLiteral("Kühlung Kälteerzeuger Kompressionskältemaschine luftgekühlt"), QStringLiteral("Kühlung Kälteerzeuger Kompressionskältemaschine Raumklimagerät luftgekühlt"), QStringLiteral("Kühlung Kälteerzeuger Absorptionskältemaschine wassergekühlt")},
         {QStringLiteral("cgen1_"), QStringLiteral("cgen2_"), QStringLiteral("cgen3_"), QStringLiteral("cgen4_")},
         {}, false, true},
        {"WriteGroundWaterCooling", {QStringLiteral("Kühlung Kälteerzeuger geothermische Kühlung Grundwasser")},
         {QStringLiteral("cgen5_")},
         {}, false, true},
        {"WriteEarthProbeCooling", {QStringLiteral("Kühlung Kälteerzeuger geothermische Kühlung Erdsondenfeld")},
         {QStringLiteral("cgen6_")},
         {}, false, true},
        {"WriteResidentialChiller", {QStringLiteral("Kühlung Kälteerzeuger Kompressionskältemaschine Wohungskühlung"), QStringLiteral("Kühlung Kälteerzeuger Absorptionskältemaschine Wohungskühlung"), QStringLiteral("passive Wohungskühlung")},
         {QStringLiteral("cgen7_")},
         {}, true, false},
        {"WritePVSystem", {QStringLiteral("Strom aus regenerativer Energie - PV-Anlage")},
         {QStringLiteral("PV_")},
         {}, true, true},
        {"WriteWindTurbine", {QStringLiteral("Strom aus regenerativer Energie - Windkraft-Anlage")},
         {QStringLiteral("Wind_")},
         {}, true, true},
    };
    return family;
}

const TPlantParagraph* plantParagraph(const QString& member)
{
    for (const TPlantParagraph& p : plantParagraphs())
        if (member == QLatin1String(p.member))
            return &p;
    return nullptr;
}

QString plantMonthlyTableName(const QString& identifier, int variant)
{
    return QStringLiteral("tab_") + identifier + u'_' + QString::number(variant);
}

QString plantParagraphHeading(const QString& title, const QString& bezeichnung)
{
    return QStringLiteral("#F") + title + QStringLiteral(": ") + bezeichnung + u'\r';
}

QString plantReferenceHeading(const QString& displayName) { return QStringLiteral("#F") + displayName + u'\r'; }

} // namespace wb::report
