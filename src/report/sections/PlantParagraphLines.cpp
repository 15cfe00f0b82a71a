// The lines of the plant paragraphs, member by member in the drivers' order; literals as the
// report prints them (a few without colon or unit).
#include "report/sections/PlantParagraphLines.h"

namespace wb::report::plantlines {

namespace {
constexpr LineKind V = LineKind::Value;
constexpr LineKind I = LineKind::Integer;
constexpr LineKind T = LineKind::Text;
constexpr LineKind M = LineKind::Months;
constexpr LineKind C = LineKind::Cop;
constexpr LineKind Tab = LineKind::Table;
constexpr const char* fpText = "Primärenergiefaktor f|Dp\t%.2f\r";
} // namespace

const std::vector<Line>& lines()
{
    static const std::vector<Line> l = {
        // hot water
        {"WriteDHWUnit", V, "Nutzenergiebedarf Q|Dw|D,|Db:\t%.0n kWh/a\r", "u:0/b", 1, ""},
        {"WriteDHWUnit", V, "Hilfsenergiebedarf W|Dw:\t%.0n kWh/a\r", "u:0/W", 1, ""},
        {"WriteDHWUnit", V, "Erzeugernutzwärme Q|Dw|D,|Do|Du|Dt|Dg:\t%.0n kWh/a\r", "u:0/outg", 1, ""},
        {"WriteDHWUnit", Tab, "", "", 1, ""},

        {"WriteDHWPipes", I, "Anzahl der dezentralen Geräte n|Dd|De|Dz:\t%d\r", "a:DeviceCount", 1, "c:Decentral=1&kind=DHWPipeA"},
        {"WriteDHWPipes", V, "Länge der Leitung L:\t%.1f m\r", "a:Length", 1, ""},
        {"WriteDHWPipes", V, "U-Wert der Leitung U:\t%.2f W/(mK)\r", "a:LineU", 1, ""},
        {"WriteDHWPipes", V, "jährlicher Wärmeverlust der Leitung Q|Dw|D,|Dd|D,|Da:\t%.0n kWh/a\r", "s:HeatLoss", 1, ""},

        {"WriteDHWCirculationPump", V, "maximale Rohrleitungslänge L|Dm|Da|Dx:\t%.1f m\r", "a:MaxPipeLength", 1, ""},
        {"WriteDHWCirculationPump", V, "Differenzdruck Trinkwassererwärmer |SDp|Da|Dp|Dp:\t%.0n kPa\r", "a:HeaterPressureDrop", 1, ""},
        {"WriteDHWCirculationPump", V, "Differenzdruck im Auslegungspunkt |SDp:\t%.0n kPa\r", "v:DesignPressureDifference", 1, ""},
        {"WriteDHWCirculationPump", V, "Pumpenleistung P|DP|Du|Dm|Dp:\t%.0n W\r", "a:Power", 1, ""},
        {"WriteDHWCirculationPump", V, "Aufwandszahl für Betrieb der Zirkulationspumpe e|Dw|D,|Dd|D,|Da|Du|Dx:\t%.2n\r", "s:Expenditure", 1, ""},
        {"WriteDHWCirculationPump", V, "jährliche Hilfsenergie Pumpe W|Dw|D,|Dd:\t%.0n kWh/a\r", "s:AuxiliaryEnergy", 1, ""},

        {"WriteDHWCircuit", V, "Laufzeit der Zirkulationspumpe/Rohrbegleitheizung z:\t%.1f h/d\r", "c:RunningTime", 1, "c:CirculationKind=0|2"},
        {"WriteDHWCircuit", V, "Temperaturspreizung in der Zirkulationsleitung |SD|SH|Dz:\t%.1f °C\r", "cv:CirculationSpread", 1, "c:CirculationKind=0|2"},
        {"WriteDHWCircuit", V, "tägliche Nutzungsdauer t|DN|Du|Dt|Dz|D,|DT mit Temperatur |SJ|Dw|D,|Dm ohne Zirkulation:\t%.1f h/d\r", "cv:UseTimeWithoutCirculation", 1, "c:CirculationKind=0|2"},
        {"WriteDHWCircuit", V, "tägliche Nutzungsdauer t|DN|Du|Dt|Dz|D,|DT mit Temperatur |SJ|Dw|D,|Dm mit Zirkulation:\t%.1f h/d\r", "cv:UseTimeWithCirculation", 1, "c:CirculationKind=0|2"},
        {"WriteDHWCircuit", V, "Auslegungs-Wärmeverlustleistung im Zirkulationsnetz Q|Dw|D,|Dd:\t%.1f W\r", "cv:DesignHeatLossRate", 1, "c:CirculationKind=0|2"},
        {"WriteDHWCircuit", V, "Nutzenergiebedarf TW-Kreis Q|Dw:\t%.0n kWh/a\r", "u:0/b", 1, ""},
        {"WriteDHWCircuit", V, "Hilfsenergiebedarf TW-Kreis W|Dw:\t%.0n kWh/a\r", "u:0/W", 1, ""},
        {"WriteDHWCircuit", Tab, "", "", 1, ""},

        {"WriteDHWEmission", V, "Nutzenergieabgabe an die Zone Q|Dw|D,|Db:\t%.0n kWh/a\r", "s:Delivered", 1, ""},

        {"WriteDHWStorage", V, "Speichervolumen Bereitschaftsteil V|DS|D,|Da|Du|Dx:\t%.0n l\r", "a:StandbyVolume", 1, "c:StorageKind=1"},
        {"WriteDHWStorage", V, "Speichervolumen Solarteil V|DS|D,|Ds|Do|Dl:\t%.0n l\r", "a:SolarVolume", 1, "c:StorageKind=1"},
        {"WriteDHWStorage", V, "Speichervolumen V|DS:\t%.0n l\r", "a:Volume", 1, "c:StorageKind~1"},
        {"WriteDHWStorage", V, "Bereitschaftswärmeverlust q|DB|D,|Ds:\t%.2f kWh/d\r", "a:StandbyLoss", 1, ""},
        {"WriteDHWStorage", V, "Nennleistung Speicherladepumpe P|DP|Du|Dm|Dp|De:\t%.1f W\r", "a:PumpPower", 1, ""},
        {"WriteDHWStorage", V, "Laufzeit Speicherladepumpe t|DP:\t%.1f h/a\r", "s:PumpRunningTime", 1, ""},
        {"WriteDHWStorage", V, "jährliche Hilfsenergie Speicher W|Dw|D,|Ds:\t%.0n kWh/a\r", "s:AuxiliaryEnergy", 1, ""},

        {"WriteDHWFromHeatingGenerator", V, "Nennwärmeleistung Q|Dn:\t%.1f kW\r", "v:NominalPower", 1, ""},
        {"WriteDHWFromHeatingGenerator", V, "vom Erzeuger gedeckte Wärmeenergie TW Q|Do|Du|Dt|Dg|D,|Dw|D,|Dg:\t%.0n kWh/a\r", "s:HeatCoveredW", 1, ""},
        {"WriteDHWFromHeatingGenerator", V, fpText, "fp", 1, ""},
        {"WriteDHWElectric", V, "Nennwärmeleistung Q|Dn:\t%.1f kW\r", "v:NominalPower", 1, ""},
        {"WriteDHWElectric", V, "vom Erzeuger gedeckte Wärmeenergie TW Q|Do|Du|Dt|Dg|D,|Dw|D,|Dg:\t%.0n kWh/a\r", "s:HeatCoveredW", 1, ""},
        {"WriteDHWElectric", V, fpText, "fp", 1, ""},

        {"WriteDHWSolar", V, "Kollektorfläche (Aperturfläche) A|Dc:\t%.1f m²\r", "a:ApertureArea", 1, ""},
        {"WriteDHWSolar", V, "Referenz-Jahresenergieertrag der Solarkollektoren Q|Ds|Dy|Ds:\t%.0n kWh/a\r", "a:SolarValue", 1, ""},
        {"WriteDHWSolar", V, "Nennleistungsaufnahme der Solarpumpe P|DP|D,|Ds|Do|Dl:\t%.0n W\r", "a:PumpPower", 1, "ctx&c:StandardPumpData=0"},
        {"WriteDHWSolar", T, "monatliche Betriebsdauer Solarpumpe t|DP|D,|Ds|Do|Dl:\r", "", 1, "ctx&c:StandardPumpData=0"},
        {"WriteDHWSolar", M, "\t%.0f h\r", "s:PumpRunningTime", 1, "ctx&c:StandardPumpData=0"},
        {"WriteDHWSolar", V, "Hilfsenergie der Solarpumpe W|Dw|D,|Ds|Do|Dl:\t%.0n kWh/a\r", "s:PumpAuxiliary", 1, ""},
        {"WriteDHWSolar", V, "Jahresenergieeintrag Solaranlage für Trinkwassererwärmung Q|Dw|D,|Ds|Do|Dl:\t%.0n kWh/a\r", "s:SolarYieldW", 1, ""},
        {"WriteDHWSolar", V, "Deckungsanteil Solaranlage für Trinkwassererwärmung |Sa|Dw|D,|Ds|Do|Dl:\t%.1n %%\r", "s:CoverageW", 100, ""},
        {"WriteDHWSolar", Tab, "", "", 1, ""},

        // heating
        {"WriteHeatingUnit", V, "Nutzenergiebedarf Heizung Q|Dh|D,|Db:\t%.0n kWh/a\r", "u:0/b", 1, ""},
        {"WriteHeatingUnit", V, "Nutzenergiebedarf RLT Q|Dh|D,|Db:\t%.0n kWh/a\r", "u:1/b", 1, ""},
        {"WriteHeatingUnit", V, "Nutzenergiebedarf Absorptionskältemaschine Q|Dh|D,|Dr|D,|Db:\t%.0n kWh/a\r", "u:2/b", 1, ""},
        {"WriteHeatingUnit", V, "Nutzenergiebedarf Gesamt Q|Dh|D,|Db:\t%.0n kWh/a\r", "u:0/b+u:1/b+u:2/b", 1, ""},
        {"WriteHeatingUnit", V, "Erzeugernutzwärme Heizung Q|Do|Du|Dt|Dg|D,|DH:\t%.0n kWh/a\r", "u:0/b+u:0/ce+u:0/d+u:0/s", 1, ""},
        {"WriteHeatingUnit", V, "Erzeugernutzwärme RLT Q|Do|Du|Dt|Dg|D,|DH:\t%.0n kWh/a\r", "u:1/b+u:1/ce+u:1/d+u:1/s", 1, ""},
        {"WriteHeatingUnit", V, "Erzeugernutzwärme Absorptionskältemaschine Q|Do|Du|Dt|Dg|D,|DH|D,|Dr:\t%.0n kWh/a\r", "u:2/b+u:2/ce+u:2/d+u:2/s", 1, ""},
        {"WriteHeatingUnit", V, "Erzeugernutzwärme Gesamt Q|Do|Du|Dt|Dg:\t%.0n kWh/a\r",
         "u:0/b+u:0/ce+u:0/d+u:0/s+u:1/b+u:1/ce+u:1/d+u:1/s+u:2/b+u:2/ce+u:2/d+u:2/s", 1, ""},
        {"WriteHeatingUnit", V, "Hilfsenergiebedarf W|Dh:\t%.0n kWh/a\r", "u:0/W+u:1/W+u:2/W", 1, ""},
        {"WriteHeatingUnit", Tab, "", "", 1, ""},

        {"WriteHeatingPipes", V, "Länge der Leitung L:\t%.1f m\r", "a:Length", 1, ""},
        {"WriteHeatingPipes", V, "U-Wert der Leitung U:\t%.2f W/(mK)\r", "a:LineU", 1, ""},
        {"WriteHeatingPipes", V, "jährlicher Wärmeverlust der Leitung Q|Dh|D,|Dd|D,|Da:\t%.0n kWh/a\r", "s:HeatLoss", 1, ""},

        {"WriteHeatingPump", V, "Differenzdruck Wärmeerzeuger |SDp|DW|DE:\t%.0n kPa\r", "a:GeneratorPressure", 1, ""},
        {"WriteHeatingPump", V, "Differenzdruck im Auslegungspunkt |SDp:\t%.0n kPa\r", "v:DesignPressureDifference", 1, ""},
        {"WriteHeatingPump", V, "Pumpenleistung P|DP|Du|Dm|Dp:\t%.0n W\r", "a:Power", 1, ""},
        {"WriteHeatingPump", V, "Aufwandszahl für Betrieb der Heizungspumpe e|Dh|D,|Dd|D,|Da|Du|Dx:\t%.2n\r", "s:Expenditure", 1, ""},
        {"WriteHeatingPump", V, "jährliche Hilfsenergie Pumpe W|Dh|D,|Dd:\t%.0n kWh/a\r", "s:AuxiliaryEnergy", 1, ""},

        {"WriteHeatingCircuit", V, "Vorlauftemperatur Heizmedium bei Auslegungsbedingungen |SJ|DV|DA:\t%.0n °C\r", "a:DesignFlowTemperature", 1, ""},
        {"WriteHeatingCircuit", V, "Rücklauftemperatur Heizmedium bei Auslegungsbedingungen |SJ|DR|DA:\t%.0n °C\r", "a:DesignReturnTemperature", 1, ""},
        {"WriteHeatingCircuit", V, "mittlere Temperatur Heizmedium bei Auslegungsbedingungen |SJ|DH|DK|D,|DA:\t%.0n °C\r", "v:DesignMeanTemperature", 1, ""},
        {"WriteHeatingCircuit", V, "mittlere Übertemperatur Heizmedium bei Auslegungsbedingungen |SD|SJ|DA:\t%.0n °C\r", "v:DesignExcessTemperature", 1, ""},
        {"WriteHeatingCircuit", V, "Nutzenergiebedarf Q|Dh|D,|Db:\t%.0n kWh/a\r", "u:0/b", 1, ""},
        {"WriteHeatingCircuit", V, "Hilfsenergiebedarf W|Dh:\t%.0n kWh/a\r", "u:0/W", 1, ""},
        {"WriteHeatingCircuit", Tab, "", "", 1, ""},

        {"WriteHeatingCircuitAHU", V, "Vorlauftemperatur Heizmedium bei Auslegungsbedingungen |SJ|DV|DA:\t%.0n °C\r", "v:DesignFlowTemperature", 1, ""},
        {"WriteHeatingCircuitAHU", V, "Rücklauftemperatur Heizmedium bei Auslegungsbedingungen |SJ|DR|DA:\t%.0n °C\r", "v:DesignReturnTemperature", 1, ""},
        {"WriteHeatingCircuitAHU", V, "Nutzenergiebedarf Q|Dh|D,|Db:\t%.0n kWh/a\r", "u:1/b", 1, ""},
        {"WriteHeatingCircuitAHU", V, "Hilfsenergiebedarf W|Dh*:\t%.0n kWh/a\r", "u:1/W", 1, ""},

        {"WriteHeatingEmission", V, "Nutzenergieabgabe an die Zone Q|Dh|D,|Db:\t%.0n kWh/a\r", "s:Delivered", 1, ""},
        {"WriteHeatingEmission", V, "jährlicher Wärmeverlust Übergabe Q|Dh|D,|Dc|De|D,|Da:\t%.0n kWh/a\r", "s:TransferLoss", 1, ""},
        {"WriteHeatingEmission", V, "jährliche Hilfsenergie Übergabe W|Dh|D,|Dc|De:\t%.0n kWh/a\r", "s:TransferAuxiliary", 1, ""},

        {"WriteHeatingBufferStorage", V, "Bereitschaftswärmeverlust q|DB|D,|Ds:\t%.2f kWh/d\r", "a:StandbyLoss", 1, ""},
        {"WriteHeatingBufferStorage", V, "Speicher-Nenninhalt V|Ds:\t%.0n l\r", "a:Volume", 1, ""},
        {"WriteHeatingBufferStorage", V, "Nennleistung Speicherladepumpe P|DP|Du|Dm|Dp:\t%.1n W\r", "a:ChargingPumpPower", 1, ""},
        {"WriteHeatingBufferStorage", V, "Laufzeit Speicherladepumpe t|DP:\t%.1n h/a\r", "s:PumpRunningTime", 1, ""},
        {"WriteHeatingBufferStorage", V, "jährliche Hilfsenergie Speicher W|Dh|D,|Ds:\t%.0n kWh/a\r", "s:AuxiliaryEnergy", 1, ""},

        // heat generators
        {"WriteBoiler", V, "Vorlauftemperatur |SJ|DV|DA\t%.0n °C\r", "a:FlowTemperature", 1, ""},
        {"WriteBoiler", V, "Rücklauftemperatur |SJ|DR|DA\t%.0n °C\r", "a:ReturnTemperature", 1, ""},
        {"WriteBoiler", V, "mittlere Kesseltemperatur |SJ|Dg|D,|Dm\t%.1n °C\r", "v:MeanBoilerTemperature", 1, "v:MeanBoilerTemperature>0.01"},
        {"WriteBoiler", V, "Bereitschaftswärmeverlust q|DB|D,|D7|D0:\t%.3f\r", "a:StandbyLoss70", 1, ""},
        {"WriteBoiler", V, "Nennwärmeleistung Q|Dn:\t%.0n kW\r", "a:NominalPower", 1, ""},
        {"WriteBoiler", V, "Kesselwirkungsgrad |Sh|Dk|D,|D1|D0|D0:\t%.2f\r", "a:EfficiencyFull", 1, ""},
        {"WriteBoiler", V, "Kesselwirkungsgrad |Sh|Dk|D,|Dp|Dl:\t%.2f\r", "a:EfficiencyPart", 1, ""},
        {"WriteBoiler", V, "tägliche Erzeugungsverluste des Heizkessels Q|Dh|D,|Dg|D,|Dv:\t%.1f kWh/d\r", "s:DailyLoss", 1, ""},
        {"WriteBoiler", V, "Leistungsaufnahme Hilfsenergie :\t%.3f kW\r", "s:AuxiliaryPower", 1, ""},
        {"WriteBoiler", V, "vom Erzeuger gedeckte Wärmeenergie H Q|Do|Du|Dt|Dg|D,|DH|D,|Dg:\t%.0n kWh/a\r", "s:HeatCoveredH", 1, ""},
        {"WriteBoiler", V, "vom Erzeuger gedeckte Wärmeenergie TW Q|Do|Du|Dt|Dg|D,|DW|D,|Dg:\t%.0n kWh/a\r", "s:HeatCoveredW", 1, ""},
        {"WriteBoiler", V, fpText, "fp", 1, ""},
        {"WriteBoiler", Tab, "", "", 1, ""},

        {"WriteElectricHeating", V, "vom Erzeuger gedeckte Wärmeenergie Q|Do|Du|Dt|Dg|D,|Dg:\t%.0n kWh/a\r", "s:HeatCovered", 1, ""},
        {"WriteElectricHeating", V, fpText, "fp", 1, ""},

        {"WriteCHP", V, "Belastungsgrad (Anteil der mit KWK erzeugten Wärme an der gesamten Wärmeerzeugung) |Sk:\t%.2f\r", "a:LoadShare", 1, ""},
        {"WriteCHP", V, "Stromkennzahl |Ss:\t%.2f\r", "a:PowerToHeat", 1, ""},
        {"WriteCHP", V, "brennwertbezogener Nutzungsgrad KWK-Anlage |Sh|DC|DH|DP|D,|DH|Ds:\t%.2f\r", "a:Efficiency", 1, ""},
        {"WriteCHP", V, "zusätzliche Verluste des Verteilnetzes Q|DN|De|Dt|Dz|D,|Da:\t%.1f kWh/a\r", "a:NetworkLosses", 1, ""},
        {"WriteCHP", V, "Netznutzungsgrad |Sh|DH|DN:\t%.2f\r", "v:NetworkEfficiency", 1, ""},
        {"WriteCHP", V, "Feuerungsleistung Q|Dh|D,|Df|D,|DC|DP|DH|D,|Da:\t%.1f kW\r", "a:FiringCapacity", 1, "a:FiringCapacity>0.01"},
        {"WriteCHP", V, "Volumen des Pufferspeichers Mikro-KWK V|DP|DS:\t%.2n m³\r", "a:MicroBufferVolume", 1, "a:CHPKind>0&a:MicroBufferVolume>0.01"},
        {"WriteCHP", V, "thermische Leistung Mikro-KWK P|Dt|Dh|D,|DC|DH|DP:\t%.1n kW\r", "a:MicroThermalPower", 1, "a:CHPKind>0&a:MicroThermalPower>0.01"},
        {"WriteCHP", V, "Wärmeabgabe KWK an das System Heizung Q|Dh|D,|Do|Du|Dt|Dg|D,|DC|DH|DP:\t%.0n kWh/a\r", "s:HeatCoveredH", 1, ""},
        {"WriteCHP", V, "Wärmeabgabe KWK an das System Trinkwarmwasser Q|Dw|D,|Do|Du|Dt|Dg|D,|DC|DH|DP:\t%.0n kWh/a\r", "s:HeatCoveredW", 1, ""},
        {"WriteCHP", V, "gesamte Wärmeabgabe an das System Q|Do|Du|Dt|Dg|D,|DC|DH|DP:\t%.0n kWh/a\r", "s:HeatCoveredH+s:HeatCoveredW", 1, ""},
        {"WriteCHP", V, "erzeugter Strom aus KWK E|DC|DH|DP:\t%.0n kWh/a\r", "v:ElectricityProduced", 1, ""},
        {"WriteCHP", V, "Primärenergiefaktor des eingesetzten Energieträgers f|Dp\t%.2f\r", "fp", 1, ""},
        {"WriteCHP", V, "berechneter Primärenergiefaktor der KWK f|Dp\t%.3f\r", "v:PrimaryFactorCHP", 1, ""},
        {"WriteCHP", Tab, "", "", 1, ""},

        {"WriteSolarCombi", V, "Kollektorfläche (Aperturfläche) A|Dc:\t%.1f m²\r", "a:ApertureArea", 1, ""},
        {"WriteSolarCombi", V, "Referenz-Jahresenergieertrag der Solarkollektoren Q|Ds|Dy|Ds:\t%.0n kWh/a\r", "a:SolarValue", 1, ""},
        {"WriteSolarCombi", V, "Nennleistungsaufnahme der Solarpumpe P|DP|D,|Ds|Do|Dl:\t%.0n W\r", "a:PumpPower", 1, "ctx&c:StandardPumpData=0"},
        {"WriteSolarCombi", T, "monatliche Betriebsdauer Solarpumpe t|DP|D,|Ds|Do|Dl:\r", "", 1, "ctx&c:StandardPumpData=0"},
        {"WriteSolarCombi", M, "\t%.0f h\r", "s:PumpRunningTime", 1, "ctx&c:StandardPumpData=0"},
        {"WriteSolarCombi", V, "Hilfsenergie der Solarpumpe W|Dh|D,|Ds|Do|Dl:\t%.0n kWh/a\r", "s:PumpAuxiliary", 1, ""},
        {"WriteSolarCombi", V, "Jahresenergieeintrag Solaranlage für Trinkwassererwärmung Q|Dw|D,|Ds|Do|Dl:\t%.0n kWh/a\r", "s:SolarYieldW", 1, ""},
        {"WriteSolarCombi", V, "Deckungsanteil Solaranlage für Trinkwassererwärmung |Sa|Dw|D,|Ds|Do|Dl:\t%.1n %%\r", "s:CoverageW", 100, ""},
        {"WriteSolarCombi", V, "Jahresenergieeintrag Solaranlage für Heizung Q|Dh|D,|Ds|Do|Dl:\t%.0n kWh/a\r", "s:SolarYieldH", 1, ""},
        {"WriteSolarCombi", V, "Deckungsanteil Solaranlage für Heizung |Sa|Dh|D,|Ds|Do|Dl:\t%.1n %%\r", "s:CoverageH", 100, ""},
        {"WriteSolarCombi", Tab, "", "", 1, ""},

        {"WriteDistrictHeating", V, "Koeffizient D|DD|DS:\t%.2f\r", "cv:CoefficientD", 1, ""},
        {"WriteDistrictHeating", V, "Koeffizient B|DD|DS:\t%.2f\r", "cv:CoefficientB", 1, ""},
        {"WriteDistrictHeating", V, "Koeffizient H|DD|DS:\t%.2f\r", "v:CoefficientH", 1, ""},
        {"WriteDistrictHeating", V, "mittlere Temperatur Primärseite |SJ|Dp|Dr|Di|Dm|D,|DD|DS:\t%.1f °C\r", "cv:PrimaryMeanTemperature", 1, ""},
        {"WriteDistrictHeating", V, "Nennleistung Fernwärme-Hausstation |SF|DD|DS:\t%.1f kW\r", "v:NominalPower", 1, ""},
        {"WriteDistrictHeating", V, "vom Erzeuger gedeckte Wärmeenergie Q|Do|Du|Dt|Dg|D,|Dg:\t%.0n kWh/a\r", "s:HeatCovered", 1, ""},
        {"WriteDistrictHeating", V, fpText, "fp", 1, ""},
        {"WriteDistrictHeating", Tab, "", "", 1, ""},

        {"WriteManualBiomassBoiler", V, "Wirkungsgrad im stationären Betrieb |Sh|DS|DB:\t%.2f\r", "c:EtaSB", 1, ""},
        {"WriteManualBiomassBoiler", V, "Wirkungsgrad im Grundzyklus |Sh|DG|DZ:\t%.2f\r", "c:EtaGZ", 1, ""},
        {"WriteManualBiomassBoiler", V, "mittlerer Anteil der Heizleistung an den Heizkreis z|DH|DK|D,|Dm:\t%.2f\r", "c:ShareHK", 1, ""},
        {"WriteManualBiomassBoiler", V, "max. Speicherladetemperatur |SJ|Dh|D,|Ds|D,|Dm|Da|Dx:\t%.1f °C\r", "c:MaxChargeTemperature", 1, ""},
        {"WriteManualBiomassBoiler", V, "im Grundzyklus insgesamt abgegebene Nutzwärme Q|DN|D,|DG|DZ:\t%.0n kWh\r", "a:UsefulHeatGZ", 1, ""},
        {"WriteManualBiomassBoiler", V, "minimale Nutzleistung im Betrieb Q|DN|D,|Dm|Di|Dn:\t%.1f kW\r", "a:MinOutput", 1, ""},
        {"WriteManualBiomassBoiler", V, "maximale Nutzleistung im Betrieb Q|DN|D,|Dm|Da|Dx:\t%.1f kW\r", "a:MaxOutput", 1, ""},
        {"WriteManualBiomassBoiler", V, "Wasservolumen des Heizkreises V|DH|DK:\t%.0n l\r", "a:WaterVolume", 1, ""},
        {"WriteManualBiomassBoiler", V, "Hilfsenergie im Grundzyklus W|Dg|De|Dn|D,|DG|DZ:\t%.3f kWh\r", "a:AuxiliaryEnergyGZ", 1, ""},
        {"WriteManualBiomassBoiler", V, "relative elektrische Leistungsaufnahme im stationären Betrieb f|De|Dl|D,|DS|DB:\t%.3f W\r", "a:ElectricShare", 1, ""},
        {"WriteManualBiomassBoiler", V, "Nennwärmeleistung Q|Dn:\t%.1f kW\r", "c:Output", 1, ""},
        {"WriteManualBiomassBoiler", V, "Fläche des Aufstellraums A|DA|Du|Df:\t%.1f m²\r", "a:InstallationArea", 1, ""},
        {"WriteManualBiomassBoiler", V, "vom Erzeuger gedeckte Wärmeenergie Q|Do|Du|Dt|Dg|D,|Dg:\t%.0n kWh/a\r", "s:HeatCovered", 1, ""},
        {"WriteManualBiomassBoiler", V, fpText, "fp", 1, ""},

        {"WriteDecentralFuelHeating", V, "Nennwärmeleistung Q|Dn:\t%.1f kW\r", "v:NominalPower", 1, ""},
        {"WriteDecentralFuelHeating", V, "vom Erzeuger gedeckte Wärmeenergie Q|Do|Du|Dt|Dg|D,|Dg:\t%.0n kWh/a\r", "s:HeatCovered", 1, ""},
        {"WriteDecentralFuelHeating", V, fpText, "fp", 1, ""},

        {"WriteHallHeating", V, "Nennleistung Hallenheizung Q|DN:\t%.1f kW\r", "c:Output", 1, ""},
        {"WriteHallHeating", V, "Korrekturfaktor für die Art der Leistungsregelung f|DL|DR:\t%.2f\r", "cv:PowerControlFactor", 1, ""},
        {"WriteHallHeating", V, "vom Erzeuger gedeckte Wärmeenergie Q|Do|Du|Dt|Dg|D,|Dg:\t%.0n kWh/a\r", "s:HeatCovered", 1, ""},
        {"WriteHallHeating", V, fpText, "fp", 1, ""},

        {"WriteSorptionGasHeatPump", V, "Nennwärmeleistung Q|Dn:\t%.1f kW\r", "v:NominalPower", 1, ""},
        {"WriteSorptionGasHeatPump", V, "thermischer Nutzungsgrad Raumheizung im Betrieb |Sh|Dh|D,|Do|Dp|D,|Da:\t%.2f\r", "v:ThermalEfficiencyH", 1, ""},
        {"WriteSorptionGasHeatPump", V, "thermischer Nutzungsgrad Trinkwarmwasserbereitung |Sh|Dw|D,|Do|Dp|D,|Da:\t%.2f\r", "v:ThermalEfficiencyW", 1, ""},
        {"WriteSorptionGasHeatPump", V, "elektrische Leistungsaufnahme der Gaswärmepumpe bei Stillstand P|Da|Du|Dx|D,|DP|D0:\t%.0n W\r", "v:StandbyPower", 1, ""},
        {"WriteSorptionGasHeatPump", V, "mittlere elektrische Leistungsaufnahme im Betrieb P|Dh|D,|Dg|De|Dn|D,|Da|Du|Dx|D,|Da|Dv:\t%.0n W\r", "v:MeanAuxiliaryPower", 1, ""},
        {"WriteSorptionGasHeatPump", V, "vom Erzeuger gedeckte Wärmeenergie TW Q|Do|Du|Dt|Dg|D,|DW|D,|Dg:\t%.0n kWh/a\r", "s:HeatCoveredW", 1, ""},
        {"WriteSorptionGasHeatPump", V, "vom Erzeuger gedeckte Wärmeenergie H Q|Do|Du|Dt|Dg|D,|DH|D,|Dg:\t%.0n kWh/a\r", "s:HeatCoveredH", 1, ""},
        {"WriteSorptionGasHeatPump", V, "Endenergie Erzeuger für Heizung Q|Dh|D,|Df:\t%.0n kWh/a\r", "s:FinalEnergyH", 1, ""},
        {"WriteSorptionGasHeatPump", V, "Hilfsenergie Erzeuger für Heizung W|Dh|D,|Df:\t%.0n kWh/a\r", "s:AuxiliaryH", 1, ""},
        {"WriteSorptionGasHeatPump", V, "Endenergie Erzeuger für TW Q|Dw|D,|Df:\t%.0n kWh/a\r", "s:FinalEnergyW", 1, ""},
        {"WriteSorptionGasHeatPump", V, "Hilfsenergie Erzeuger für TW W|Dw|D,|Df:\t%.0n kWh/a\r", "s:AuxiliaryW", 1, ""},

        // heat pump
        {"WriteHeatPump", V, "Temperaturdifferenz bei der Prüfstandsmessung |SD|SJ|DM:\t%.1f K\r", "c:TestDeltaT", 1, ""},
        {"WriteHeatPump", V, "Druckabfall der Primärseite (Wärmequelle) |SDp|Dp|Dr|Di|Dm:\t%.0n kPa\r", "c:PrimaryPressureDrop", 1, "c:AirCode~1"},
        {"WriteHeatPump", V, "Druckabfall der Sekundärseite (Wärmesenke) |SDp|Ds|De|Dk:\t%.0n kPa\r", "c:SecondaryPressureDrop", 1, "c:AirCode~1"},
        {"WriteHeatPump", V, "Volumenstrom der Primärseite (Wärmequelle) V|Dp|Dr|Di|Dm:\t%.0n m³/h\r", "c:PrimaryFlow", 1, "c:AirCode~1"},
        {"WriteHeatPump", V, "Volumenstrom der Sekundärseite (Wärmesenke) V|Ds|De|Dk:\t%.0n m³/h\r", "c:SecondaryFlow", 1, "c:AirCode~1"},
        {"WriteHeatPump", V, "Leistungsbedarf des Primärkreises (Wärmequelle) |SF|Dp|Dr|Di|Dm:\t%.0n W\r", "c:PrimaryPower", 1000, "c:AirCode~1"},
        {"WriteHeatPump", V, "Leistungsbedarf des Sekundärkreises (Wärmesenke) |SF|Ds|De|Dk:\t%.0n W\r", "c:SecondaryPower", 1000, "c:AirCode~1"},
        {"WriteHeatPump", V, "zurückgewonnener Anteil des Eingangsbrennstoffs an den Erzeuger p|Dr|Dd|D,|Dm|Do|Dt:\t%.2f\r", "c:FuelRegained", 1, "c:AirCode~1"},
        {"WriteHeatPump", C, "", "", 1, ""},
        {"WriteHeatPump", V, "Nennwärmeleistung Q|Dn:\t%.1f kW\r", "a:NominalHeatOutput", 1, ""},
        {"WriteHeatPump", V, "Heizgrenztemperatur |SJ|Dt:\t%.1f °C\r", "a:HeatingLimit", 1, ""},
        {"WriteHeatPump", V, "Einsatzgrenze (Abschalttemperatur) der Wärmepumpe |SJ|Dl|Dt|Dc:\t%.1f °C\r", "a:OperatingLimit", 1, ""},
        {"WriteHeatPump", V, "Bivalenztemperatur |SJ|Db|Dp:\t%.1f °C\r", "a:BivalenceTemperature", 1, ""},
        {"WriteHeatPump", V, "äquivalenter Wasserinhalt:\t%.1f l/kW\r", "a:WaterContent", 1, ""},
        {"WriteHeatPump", V, "Jahresarbeitszahl der Wärmepumpe - TW SPF|Dw:\t%.2f\r", "s:SPFW", 1, ""},
        {"WriteHeatPump", V, "Jahresarbeitszahl der Wärmepumpe - Heizung SPF|Dh:\t%.2f\r", "s:SPFH", 1, ""},
        {"WriteHeatPump", V, "vom Erzeuger gedeckte Wärmeenergie TW Q|Do|Du|Dt|Dg|D,|DW|D,|Dg:\t%.0n kWh/a\r", "s:HeatCoveredW*s:ShareW", 1, ""},
        {"WriteHeatPump", V, "vom Erzeuger gedeckte Wärmeenergie H Q|Do|Du|Dt|Dg|D,|DH|D,|Dg:\t%.0n kWh/a\r", "s:HeatCoveredH*s:ShareH", 1, ""},
        {"WriteHeatPump", V, "gesamte vom Erzeuger gedeckte Wärmeenergie Q|Do|Du|Dt|Dg|D,|Dg:\t%.0n kWh/a\r",
         "s:HeatCoveredW*s:ShareW+s:HeatCoveredH*s:ShareH", 1, ""},
        {"WriteHeatPump", V, fpText, "fp", 1, ""},
        {"WriteHeatPump", Tab, "", "", 1, ""},

        // air circuits and cooling
        {"WriteWarmAirCircuit", V, "Nutzenergiebedarf Heizen Q|Dh|U*|D,|Db:\t%.0n kWh/a\r", "u:1/b", 1, ""},
        {"WriteWarmAirCircuit", V, "Verteilungsverluste Heizen Q|Dv|Dh|D,|Dd:\t%.0n kWh/a\r", "u:1/d", 1, ""},
        {"WriteWarmAirCircuit", V, "Übergabeverluste Heizen Q|Dv|Dh|D,|Dc|De:\t%.0n kWh/a\r", "u:1/ce", 1, ""},
        {"WriteWarmAirCircuit", V, "Wärmeergiebedarf Heizen Q|Dv|Dh|D,|Db:\t%.0n kWh/a\r", "u:1/outg", 1, ""},
        {"WriteWarmAirCircuit", V, "Nutzenergiebedarf Befeuchtung Q|Dm|D,|Db:\t%.0n kWh/a\r", "s:Humidification", 1, ""},
        {"WriteWarmAirCircuit", V, "Hilfsenergiebedarf Befeuchtung W|Dm:\t%.0n kWh/a\r", "s:HumidificationAuxiliary", 1, ""},

        {"WriteColdAirCircuit", V, "Nutzenergiebedarf Kühlung Q|Dc|U*|D,|Db:\t%.0n kWh/a\r", "u:1/b", 1, ""},
        {"WriteColdAirCircuit", V, "Verteilungsverluste Kühlen Q|Dv|Dc|D,|Dd:\t%.0n kWh/a\r", "u:1/d", 1, ""},
        {"WriteColdAirCircuit", V, "Übergabeverluste Kühlen Q|Dv|Dc|D,|Dc|De:\t%.0n kWh/a\r", "u:1/ce", 1, ""},
        {"WriteColdAirCircuit", V, "Kälteenergiebedarf Kühlen Q|Dv|Dc|D,|Db:\t%.0n kWh/a\r", "u:1/outg", 1, ""},

        {"WriteCoolingCircuit", V, "Vorlauftemperatur Kältemedium bei Auslegungsbedingungen |SJ|DV|DA:\t%.0n °C\r", "a:SupplyTemperature", 1, ""},
        {"WriteCoolingCircuit", V, "Rücklauftemperatur Kältemedium bei Auslegungsbedingungen |SJ|DR|DA:\t%.0n °C\r", "a:ReturnTemperature", 1, ""},
        {"WriteCoolingCircuit", V, "Nutzenergiebedarf Q|Dc|D,|Db:\t%.0n kWh/a\r", "u:0/b", 1, ""},
        {"WriteCoolingCircuit", V, "Hilfsenergiebedarf W|Dc:\t%.0n kWh/a\r", "u:0/W", 1, ""},
        {"WriteCoolingCircuit", Tab, "", "", 1, ""},

        {"WriteResidentialCoolingCircuit", V, "Vorlauftemperatur Kältemedium bei Auslegungsbedingungen |SJ|DV|DA:\t%.0n °C\r", "a:SupplyTemperature", 1, ""},
        {"WriteResidentialCoolingCircuit", V, "Rücklauftemperatur Kältemedium bei Auslegungsbedingungen |SJ|DR|DA:\t%.0n °C\r", "a:ReturnTemperature", 1, ""},
        {"WriteResidentialCoolingCircuit", V, "Nutzenergiebedarf Q|Dr|Dc|D,|Db:\t%.0n kWh/a\r", "u:2/b", 1, ""},
        {"WriteResidentialCoolingCircuit", V, "Ankühlfaktor f|Dc|D,|Dl|Di|Dm|Di|Dt:\t%.3n\r", "v:CoolingDownFactor", 1, ""},
        {"WriteResidentialCoolingCircuit", V, "Teilkühlfaktor f|Dc|D,|Dp|Da|Dr|Dt:\t%.3n\r", "v:PartCoolingFactor", 1, ""},
        {"WriteResidentialCoolingCircuit", V, "Bedarfszeit Kühlung:\t%.1n h/a\r", "v:CoolingDemandTime", 1, ""},
        {"WriteResidentialCoolingCircuit", V, "Kälteabgabe ans Gebäude Q|Dr|Dc|D,|Do|Du|Dt|Dg:\t%.0n kWh/a\r", "u:2/outg", 1, ""},
        {"WriteResidentialCoolingCircuit", V, "Hilfsenergiebedarf W|Dr|Dc:\t%.0n kWh/a\r", "u:2/W", 1, ""},
        {"WriteResidentialCoolingCircuit", Tab, "", "", 1, ""},

        // the air-handling use for both values (its auxiliary energy is booked there)
        {"WriteCoolingCircuitAHU", V, "Vorlauftemperatur Kältemedium bei Auslegungsbedingungen |SJ|DV|DA:\t%.0n °C\r", "a:SupplyTemperature", 1, ""},
        {"WriteCoolingCircuitAHU", V, "Rücklauftemperatur Kältemedium bei Auslegungsbedingungen |SJ|DR|DA:\t%.0n °C\r", "a:ReturnTemperature", 1, ""},
        {"WriteCoolingCircuitAHU", V, "Nutzenergiebedarf Q|Dc|D,|Db:\t%.0n kWh/a\r", "u:1/b", 1, ""},
        {"WriteCoolingCircuitAHU", V, "Hilfsenergiebedarf W|Dc:\t%.0n kWh/a\r", "u:1/W", 1, ""},

        {"WriteCoolingPump", V, "Verhältnis minimaler Volumenstrom zu Auslegungsvolumenstrom V|Dz|D,|Dm|Di|Dn/V|Dz:\t%.2n\r", "a:FlowRatio", 1, "a:OperatingMode~0"},
        {"WriteCoolingPump", V, "maximale Rohrleitungslänge im Verteilkreis L|Dm|Da|Dx:\t%.2n m\r", "v:MaxPipeLength", 1, ""},
        {"WriteCoolingPump", V, "Entfernung Kältemaschine zu Wärmeübergabekomponenten L:\t%.2n m\r", "a:Distance", 1, ""},
        {"WriteCoolingPump", V, "Volumenstrom im Auslegungspunkt V|Dz:\t%.2n m³/h\r", "v:FlowRate", 1, ""},
        {"WriteCoolingPump", V, "Kälteleistung der Kälteversorgungseinheit im Auslegungsfall Q|Dz:\t%.2n kW\r", "v:CoolingPower", 1, ""},
        {"WriteCoolingPump", V, "Temperaturspreizung im Auslegungspunkt (Vorlauf/Rücklauf) |SD|SH|Dz|D,|Dc|Dl:\t%.1n K\r", "v:DeltaTheta", 1, ""},
        {"WriteCoolingPump", V, "Differenzdruck im Auslegungspunkt |SDp|Dz:\t%.2n kPa\r", "v:PressureHead", 1, ""},
        {"WriteCoolingPump", V, "Hydraulische Leistung der Pumpe im Auslegungspunkt P|Dd|D,|Dh|Dy|Dd|Dr:\t%.1n W\r", "v:HydraulicPower", 1, ""},
        {"WriteCoolingPump", V, "Effizienzfaktor der Pumpe f|De:\t%.3n\r", "v:Fe", 1, ""},
        {"WriteCoolingPump", V, "spezifische elektrische Leistung der Verteilung P|Dd|D,|Ds|Dp|De|Dz:\t%.2n W/kW\r", "v:HydraulicPower*v:Fe|v:CoolingPower", 1, "v:CoolingPower~0"},
        {"WriteCoolingPump", V, "Hilfsenergie Pumpe W|Dz|D,|Dd|D,|Da|Du|Dx:\t%.1n kWh/a\r", "s:AuxiliaryEnergy", 1, ""},
        {"WriteCoolingPump", Tab, "", "", 1, ""},

        {"WriteCoolingUnit", V, "Vorlauftemperatur Primärkreis |SJ|DV|DL:\t%.1f °C\r", "a:PrimarySupply", 1, ""},
        {"WriteCoolingUnit", V, "Rücklauftemperatur Primärkreis |SJ|DR|DL:\t%.1f °C\r", "a:PrimaryReturn", 1, ""},
        {"WriteCoolingUnit", V, "Vorlauftemperatur Rückkühlkreis |SJ|DV|DL|D,|DR|DK|DK:\t%.1f °C\r", "a:RecoolingSupply", 1, ""},
        {"WriteCoolingUnit", V, "Rücklauftemperatur Rückkühlkreis |SJ|DR|DL|D,|DR|DK|DK:\t%.1f °C\r", "a:RecoolingReturn", 1, ""},
        {"WriteCoolingUnit", V, "Speichernutzungsgrad |Sh|DC|D,|Ds:\t%.2f\r", "v:StorageEfficiency", 1, ""},
        {"WriteCoolingUnit", Tab, "", "", 1, ""},

        {"WriteChiller", V, "Erzeugernutzkälteabgabe Kälte Q|Dc|D,|Do|Du|Dt|Dg:\t%.0n kWh/a\r", "s:HeatCoveredC", 1, ""},
        {"WriteChiller", V, "Nennkälteleistungszahl EER:\t%.2n\r", "a:EER", 1, ""},

        {"WriteGroundWaterCooling", V, "genehmigte Grundwasserentnahmemenge m|DG|DW:\t%.1n kg/h\r", "a:Extraction", 1, ""},
        {"WriteGroundWaterCooling", V, "genehmigte Rückführtemperatur Wasser |SJ|DW|D,|DR|Dü|Dc|Dk:\t%.1n °C\r", "a:ReturnTemperature", 1, ""},
        {"WriteGroundWaterCooling", V, "Regenerative Kälte aus Grundwasser Q|Dc|D,|Dr|De|Dg|D,|DG|DW:\t%.0n kWh/a\r", "s:RenewableCold", 1, ""},
        {"WriteGroundWaterCooling", V, "Erzeugernutzkälteabgabe Kälte Q|Dc|D,|Do|Du|Dt|Dg:\t%.0n kWh/a\r", "s:HeatCoveredC", 1, ""},

        {"WriteEarthProbeCooling", V, "Bohrtiefe der Erdsonden lt|DE|DS:\t%.0n m\r", "a:Depth", 1, ""},
        {"WriteEarthProbeCooling", I, "Anzahl der Erdsonden n|DE|DS:\t%d\r", "a:Value1", 1, ""},
        {"WriteEarthProbeCooling", V, "spezifische Entzugsleistung der Erdsonden q|DE|DS:\t%.1n W/m\r", "a:Extraction", 1, ""},
        {"WriteEarthProbeCooling", V, "Regenerative Kälte aus Erdsonden Q|Dc|D,|Dr|De|Dg|D,|DE|DS:\t%.0n kWh/a\r", "s:RenewableCold", 1, ""},
        {"WriteEarthProbeCooling", V, "Erzeugernutzkälteabgabe Kälte Q|Dc|D,|Do|Du|Dt|Dg:\t%.0n kWh/a\r", "s:HeatCoveredC", 1, ""},

        {"WriteResidentialChiller", V, "Ankühlfaktor durch Leistungsbegrenzung f|Dc|D,|Dl|Di|Dm|Di|Dt:\t%.3n\r", "v:CoolingDownFactorLimit", 1, ""},
        {"WriteResidentialChiller", V, "Ankühlfaktor f|Dc|D,|Dl|Di|Dm|Di|Dt|D,|Dc|De|Dd:\t%.3n\r", "v:CoolingDownFactorCed", 1, ""},
        {"WriteResidentialChiller", V, "Ankühlfaktor f|Dc|D,|Dl|Di|Dm|Di|Dt|D,|Dg:\t%.3n\r", "v:CoolingDownFactorG", 1, ""},
        {"WriteResidentialChiller", V, "Erzeugernutzkälteabgabe Kälte Q|Dr|Dc|D,|Do|Du|Dt|Dg:\t%.0n kWh/a\r", "s:HeatCoveredC", 1, ""},
        {"WriteResidentialChiller", V, "Endenergiebedarf Strom Q|Dr|Dc|D,|Df:\t%.0n kWh/a\r", "s:FinalEnergyC", 1, ""},

        // renewable electricity
        {"WritePVSystem", V, "Gesamtfläche der PV-Anlage ohne Randeinbindung A|DN|De|Dt|Dt|Do:\t%.2n m²\r", "a:Area", 1, ""},
        {"WritePVSystem", V, "Systemleistungsfaktor f|Dp|De|Dr|Df:\t%.3f\r", "v:PerformanceFactor", 1, ""},
        {"WritePVSystem", V, "flächenbezogener Peakleistungskoeffizient K|Dp|Dk:\t%.3f\r", "v:PeakPowerCoefficient", 1, ""},
        {"WritePVSystem", Tab, "", "", 1, ""},

        {"WriteWindTurbine", V, "Gesamtstromproduktion Windkraftanlage Q|DP|Dr|Do|Dd:\t%.1n kWh\r", "s:Production", 1, ""},
        {"WriteWindTurbine", Tab, "", "", 1, ""},
    };
    return l;
}

const std::vector<Column>& columns()
{
    static const std::vector<Column> c = {
        {"WriteDHWSolar", "f|Dp|Da|Dr|Dt|D,|Dw", "%", 3.5, 1, "s:ShareW", 100, 1, false},
        {"WriteDHWSolar", "Deckung TW", "%", 3.5, 1, "s:CoverageW", 100, 1, false},
        {"WriteDHWSolar", "Q|Dw|D,|Ds|Do|Dl", "kWh", 3.5, 1, "s:SolarYieldW", 1, 0, true},
        {"WriteDHWSolar", "W|Dg|De|Dn", "kWh", 3.5, 1, "s:PumpAuxiliary", 1, 0, true},

        {"WriteBoiler", "|SJ|Di", "°C", 1.75, 1, "s:InsideTemperature", 1, 1, false},
        {"WriteBoiler", "t|Dh", "h", 1.75, 1, "s:HeatingHours", 1, 0, false},
        {"WriteBoiler", "|Sb|Dh", "-", 1.75, 1, "s:LoadRatio", 1, 3, false},
        {"WriteBoiler", "Q|Dg", "kWh", 1.75, 1, "s:GenerationLoss", 1, 0, true},
        {"WriteBoiler", "W|Dg|De|Dn", "kWh", 1.75, 1, "s:Auxiliary", 1, 0, true},
        {"WriteBoiler", "Q|DI|D,|Dg", "kWh", 1.75, 1, "s:RecoverableLoss", 1, 0, true},
        {"WriteBoiler", "Q|Do|Du|Dt|Dg|D,|DH", "kWh", 1.75, 1, "s:HeatCoveredH", 1, 0, true},
        {"WriteBoiler", "Q|Do|Du|Dt|Dg|D,|DW", "kWh", 1.75, 1, "s:HeatCoveredW", 1, 0, true},

        {"WriteCHP", "Q|Dh|D,|Do|Du|Dt|Dg|D,|DC|DH|DP", "kWh", 2.0, 1, "s:HeatCoveredH", 1, 0, true},
        {"WriteCHP", "Q|Dw|D,|Do|Du|Dt|Dg|D,|DC|DH|DP", "kWh", 5.0, 1, "s:HeatCoveredW", 1, 0, true},
        {"WriteCHP", "Q|Dh|D,|Do|Du|Dt|Dg|D,|DH|DP", "kWh", 2.5, 1, "s:HeatHPH", 1, 0, true},
        {"WriteCHP", "Q|Dw|D,|Do|Du|Dt|Dg|D,|DH|DP", "kWh", 2.5, 1, "s:HeatHPW", 1, 0, true},

        {"WriteSolarCombi", "f|Dp|Da|Dr|Dt|D,|Dh", "%", 2.0, 1, "s:ShareH", 100, 1, false},
        {"WriteSolarCombi", "f|DK|D,|Dw", "%", 2.0, 1, "s:ShareKW", 100, 1, false},
        {"WriteSolarCombi", "Deckung TW", "%", 2.0, 1, "s:CoverageW", 100, 1, false},
        {"WriteSolarCombi", "Q|Dw|D,|Ds|Do|Dl", "kWh", 2.0, 1, "s:SolarYieldW", 1, 0, true},
        {"WriteSolarCombi", "Deckung H", "%", 2.0, 1, "s:CoverageH", 100, 1, false},
        {"WriteSolarCombi", "Q|Dh|D,|Ds|Do|Dl", "kWh", 2.0, 1, "s:SolarYieldH", 1, 0, true},
        {"WriteSolarCombi", "W|Dg|De|Dn", "kWh", 2.0, 1, "s:Auxiliary", 1, 0, true},

        {"WriteDistrictHeating", "|SJ|DD|DS", "°C", 2.0, 1, "s:StationTemperature", 1, 1, false},
        {"WriteDistrictHeating", "|SJ|Ds|De|Dk|D,|DD|DS", "°C", 2.0, 1, "s:SecondaryTemperature", 1, 1, false},
        {"WriteDistrictHeating", "Q|Dg", "kWh", 2.0, 1, "s:GenerationLoss", 1, 0, true},
        {"WriteDistrictHeating", "W|Dg|De|Dn", "kWh", 2.0, 1, "s:Auxiliary", 1, 0, true},
        {"WriteDistrictHeating", "Q|DI|D,|Dg", "kWh", 2.0, 1, "s:RecoverableLoss", 1, 0, true},
        {"WriteDistrictHeating", "Q|Do|Du|Dt|Dg|D,|Dg", "kWh", 2.0, 1, "s:HeatCovered", 1, 0, true},

        {"WriteHeatPump", "SPF|Dh", "-", 2.0, 1, "s:SPFH", 1, 2, false},
        {"WriteHeatPump", "SPF|Dw", "-", 2.0, 1, "s:SPFW", 1, 2, false},
        {"WriteHeatPump", "Deckung H", "%", 2.0, 1, "s:ShareH", 100, 1, false},
        {"WriteHeatPump", "Deckung TW", "%", 2.0, 1, "s:ShareW", 100, 1, false},
        {"WriteHeatPump", "Q|Dh|D,|Df", "kWh", 2.0, 1, "s:FinalEnergyH", 1, 0, true},
        {"WriteHeatPump", "Q|Dw|D,|Df", "kWh", 2.0, 1, "s:FinalEnergyW", 1, 0, true},
        {"WriteHeatPump", "W|Dg|De|Dn", "kWh", 2.0, 1, "s:Auxiliary", 1, 0, true},

        {"WriteCoolingPump", "t|Dd", "h/mth", 2.0, 1, "s:RunningTime", 1, 0, false},
        {"WriteCoolingPump", "beta|Dd", "-", 2.0, 3, "s:PartLoad", 1, 3, false},
        {"WriteCoolingPump", "W|Dd|D,|Dh|Dy|Dd|Dr", "kWh", 2.0, 3, "s:HydraulicEnergy", 1, 3, false},
        {"WriteCoolingPump", "e|Dd", "-", 2.0, 1, "s:Expenditure", 1, 1, false},
        {"WriteCoolingPump", "W|Dz|D,|Dd|D,|Da|Du|Dx", "kWh", 2.0, 2, "s:AuxiliaryEnergy", 1, 1, false},

        {"WritePVSystem", "E|DS|Do|Dl", "kWh/m²", 3.0, 1, "s:Irradiation", 1, 2, false},
        {"WritePVSystem", "Q|Df|D,|Dp|Dr|Do|Dd", "kWh", 3.0, 1, "s:Production", 1, 0, true},

        {"WriteWindTurbine", "v|DW|Di|Dn|Dd", "m/s", 3.0, 1, "s:WindSpeed", 1, 2, false},
        {"WriteWindTurbine", "Q|Df|D,|Dp|Dr|Do|Dd", "kWh", 3.0, 1, "s:Production", 1, 0, true},
    };
    return c;
}

const std::vector<SharedTable>& sharedTables()
{
    static const std::vector<SharedTable> t = {
        {"WriteDHWUnit", 0, 0},         {"WriteDHWCircuit", 0, 0},  {"WriteHeatingUnit", 1, 0},
        {"WriteHeatingCircuit", 1, 0},  {"WriteCoolingCircuit", 2, 2}, {"WriteResidentialCoolingCircuit", 2, 2},
        {"WriteCoolingUnit", 2, 2},
    };
    return t;
}

} // namespace wb::report::plantlines
