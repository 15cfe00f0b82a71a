// The plant rows only the non-residential driver writes: air circuits and the air-handling unit,
// the heating circuit of an air-handling unit, hall heating and its transfers, the transfers to a
// heating coil or an absorption chiller, the cooling circuits, primary and recooling pumps and
// the chillers.
#include "report/drivers/PlantRows18599.h"

namespace wb::report::drivers {

namespace {
// Builds one constant table that describes plant rows and hands it out by reference; it computes
// nothing and writes no report text itself. A row combines a numeric key, a list of name parts
// with a position and a tag, a caption prefix, and the name of a writer routine as text. The first
// key number groups the rows: 2 for ventilation, 3 for heating, 4 for cooling. The constant below
// stands in the position slot of a row's first part and of the type parts, while the other parts
// carry 0.
constexpr int B = -1;
}

// The list is a function-local static, so it is built on the first call and later calls return the
// same object. Callers may keep the reference but cannot change the rows.
const std::vector<TPlantRowKind>& NonResidentialPlantRows()
{
    // The second-last number of a row is the zero-based position of its first part tagged 'I': 0
    // for circACH_, 1 where an 'S' part such as circH_ comes first. The last number is -1 or the
    // position of a further 'I' part, for example 2 for hgen14Type_ and 1 for distHAC_. Adding or
    // moving a part means adjusting both. Writer names are plain strings, so the compiler does not
    // notice a misspelt one.
    static const std::vector<TPlantRowKind> r = {
        // ventilation
        {2, 1, {1}, {{"circACH_", B, 'I'}}, "#FLüftung Warmluftkreis: ", "", "WriteWarmAirCircuit", 0, -1},
        {2, 1, {2}, {{"circACC_", B, 'I'}}, "#FLüftung Kaltluftkreis: ", "", "WriteColdAirCircuit", 0, -1},
        {2, 2, {1}, {{"unitAC_", B, 'I'}}, "#FLüftung RLT-Erzeugungseinheit: ", "-", nullptr, 0, -1},
        {2, 4, {2}, {{"circACC_", B, 'S'}, {"distACC_", 0, 'I'}}, "#FLüftung Kaltluftkanal: ", "-", nullptr, 1, -1},

        // heating: the circuit of an air-handling unit, transfers of halls, coils and chillers
        {3, 1, {2}, {{"circHAC_", B, 'I'}, {"distHAC_", 0, 'I'}}, "#FHeizung Heizkreis für RLT-Erzeugungseinheit: ", "", "WriteHeatingCircuitAHU", 0, 1},
        {3, 3, {4}, {{"circH_", B, 'S'}, {"emisH%k_", 0, 'I'}}, "#FHeizung Übergabe Fußbodenheizung Halle: ", "", "WriteHeatingEmission", 1, -1},
        {3, 3, {5}, {{"circH_", B, 'S'}, {"emisH%k_", 0, 'I'}}, "#FHeizung Übergabe dezentrale Strahlungsheizung Halle: ", "", "WriteHeatingEmission", 1, -1},
        {3, 3, {6}, {{"circH_", B, 'S'}, {"emisH%k_", 0, 'I'}}, "#FHeizung Übergabe dezentrale Warmluftheizung Halle: ", "", "WriteHeatingEmission", 1, -1},
        {3, 3, {7}, {{"circH_", B, 'S'}, {"emisH%k_", 0, 'I'}}, "#FHeizung Übergabe Warmluftheizung Halle: ", "", "WriteHeatingEmission", 1, -1},
        {3, 3, {12}, {{"circH_", B, 'S'}, {"emisH%k_", 0, 'I'}}, "#FHeizung Übergabe zentrale Deckenstrahlplatten Halle: ", "", "WriteHeatingEmission", 1, -1},
        {3, 3, {8}, {{"circHAC_", B, 'S'}, {"emisH8_", 0, 'I'}}, "#FHeizung Übergabe an RLT-Heizregister: ", "", "WriteHeatingEmission", 1, -1},
        {3, 3, {9}, {{"circHC_", B, 'S'}, {"emisH9_", 0, 'I'}}, "#FHeizung Übergabe an Kältemaschine: ", "", "WriteHeatingEmission", 1, -1},
        {3, 6, {14}, {{"unitH_", B, 'S'}, {"hgen14_", 0, 'I'}, {"hgen14Type_", B, 'I'}}, "#Fdezentrale Hallenheizung: ", "", "WriteHallHeating", 1, 2},

        // cooling: circuits, primary and recooling pumps, chillers
        {4, 1, {1}, {{"circC_", B, 'I'}}, "#FKühlung Kältekreis: ", "", "WriteCoolingCircuit", 0, -1},
        {4, 1, {2}, {{"circCAC_", B, 'I'}}, "#FKühlung Kältekreis für RLT-Systemeinheit: ", "", "WriteCoolingCircuitAHU", 0, -1},
        {4, 4, {5}, {{"unitC_", B, 'S'}, {"cpumpPRI_", 0, 'I'}, {"cpumptypePRI_", B, 'I'}}, "#FKühlung Primärkreispumpe: ", "", "WriteCoolingPump", 1, 2},
        {4, 4, {6}, {{"unitC_", B, 'S'}, {"cpumpRKK_", 0, 'I'}, {"cpumptypeRKK_", B, 'I'}}, "#FKühlung Rückkühlkreispumpe: ", "", "WriteCoolingPump", 1, 2},
        {4, 6, {1}, {{"unitC_", B, 'S'}, {"cgen1_", 0, 'I'}}, "#FKühlung Kälteerzeuger Kompressionskältemaschine wassergekühlt: ", "", "WriteChiller", 1, -1},
        {4, 6, {2}, {{"unitC_", B, 'S'}, {"cgen2_", 0, 'I'}}, "#FKühlung Kälteerzeuger Kompressionskältemaschine luftgekühlt: ", "", "WriteChiller", 1, -1},
        {4, 6, {3}, {{"unitC_", B, 'S'}, {"cgen3_", 0, 'I'}}, "#FKühlung Kälteerzeuger Kompressionskältemaschine Raumklimagerät luftgekühlt: ", "", "WriteChiller", 1, -1},
        {4, 6, {4}, {{"unitC_", B, 'S'}, {"cgen4_", 0, 'I'}}, "#FKühlung Kälteerzeuger Absorptionskältemaschine wassergekühlt: ", "", "WriteChiller", 1, -1},
        {4, 6, {5}, {{"unitC_", B, 'S'}, {"cgen5_", 0, 'I'}}, "#FKühlung Kälteerzeuger geothermische Kühlung Grundwasser: ", "", "WriteGroundWaterCooling", 1, -1},
        {4, 6, {6}, {{"unitC_", B, 'S'}, {"cgen6_", 0, 'I'}}, "#FKühlung Kälteerzeuger geothermische Kühlung Erdsondenfeld: ", "", "WriteEarthProbeCooling", 1, -1},
    };
    return r;
}

} // namespace wb::report::drivers
