/*
 * Fills one table set with generated rows whose ids fall into separate ranges, so links between
 * tables can be computed from the loop index. The signature fits the fill parameter of Project,
 * which runs it for the master data and for each variant.
 */
#pragma once
// The large DIN V 18599 project the benchmarks time: per variant 20 zones, 200 components, 150
// windows, 50 thermal bridges and 40 building-services rows.
#include "window18599/model/RulesFixture.h"

namespace wbtest::rules18599 {

constexpr int kComponents = 200, kWindows = 150, kBridges = 50, kZones = 20, kServices = 40;

inline void fillLarge(TPrjTables2& s)
{
    for (int i = 0; i < kZones; ++i)
        addRow(*s.ZonenTabelle, {{"ID", 100 + i}, {"Bezeichnung", QStringLiteral("Zone %1").arg(i)}});
    addRow(*s.AufbauTabelle, {{"ID", 90}, {"Bauteilname", "Wand"}, {"UWert", 0.28}, {"UMemoUsed", true}});
    addRow(*s.FAufbauTabelle, {{"ID", 95}, {"Bauteilname", "Fenster"}, {"G", 0.6}, {"tD65", 0.5}, {"Uw", 1.3}});
    for (int i = 0; i < kComponents; ++i)
        addRow(*s.FlaechenTabelle, {{"ID", 1000 + i}, {"Bauteilname", QStringLiteral("Bauteil %1").arg(i)},
                                    {"Flaeche", 20.0 + i % 7}, {"AufbauID", 90}, {"Zone innen", 100 + i % kZones},
                                    {"Zone aussen", 0}, {"Ausrichtung", i % 8}, {"Neigung", 90.0}, {"BauteilNr", 0}});
    // There are fewer windows than components, so the modulo never wraps: window 2149 sits on
    // component 1149, and components 1150 to 1199 have none.
    for (int i = 0; i < kWindows; ++i)
        addRow(*s.FensterTabelle, {{"ID", 2000 + i}, {"Bauteilname", QStringLiteral("Fenster %1").arg(i)},
                                   {"Flaeche", 1.5}, {"AufbauID", 95}, {"BauteilNr", 1000 + i % kComponents},
                                   {"Uw", 1.3}, {"Rahmenanteil", 30.0}});
    // The field Zone holds a component id here, 1000 to 1049, not a zone id.
    for (int i = 0; i < kBridges; ++i)
        addRow(*s.WbrueckenTabelle, {{"ID", 3000 + i}, {"Bezeichnung", QStringLiteral("WB %1").arg(i)},
                                     {"Verlust", 0.1}, {"Anzahl", 1}, {"Länge", 5.0}, {"WBVFaktor", 1.0},
                                     {"Zone", 1000 + i}});
    // The first ten rows have SBNr 0 and the others point back to them: i = 27 gives SBNr 4007.
    for (int i = 0; i < kServices; ++i)
        addRow(*s.EnergieTabelle, {{"ID", 4000 + i}, {"Bezeichnung", QStringLiteral("Anlage %1").arg(i)}, {"Typ", 3},
                                   {"Funktion", i < 10 ? 1 : 3}, {"SBNr", i < 10 ? 0 : 4000 + i % 10}});
}

} // namespace wbtest::rules18599
