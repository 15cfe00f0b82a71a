#pragma once
// The parameter list of one building-services component in the plant chapters: one line per
// parameter of the component's definition row (wording, symbol, value with its decimals, unit,
// "|U*" for a default), for the DIN V 4701-10 plant and for the DIN V 18599 kernel results.
#include "calc4108/plant/Catalogue.h"
#include "calc4108/plant/PlantTypes.h"
#include "kernel18599/coupling/KernelComponentResults.h"
#include "report/engine/ReportDocument.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace wb::shell {
class MemTable;
}

namespace wb::report {

inline constexpr auto kAnlagenMissingText = "Interner Fehler: Eintrag in ANLAGEN.CSV nicht gefunden!";

// "TW" 1, "L" 2, "H" 3, others 0; "U" 3, "V" 4, "S" 5, "E" 6, others 0.
int AreaCodeIndex(const QString& code);
int FunctionCodeIndex(const QString& code);

// A strand of an area: its number (what the component rows carry in "SBNr"), name and floor area.
struct TPlantStrand {
    int Nr = 0;
    QString Name;
    double AN = 0;
};
using TAreaStrands = std::array<TPlantStrand, 3>;

// Strands 1..3 of area (1..3) of the kind of the area code in the residential plant result;
// another area or code gives none.
TAreaStrands AreaStrands(const wb::calc4108::plant::PlantResult& plant, int area, const QString& areaCode);
// 0 for "SBNr" 0; else the last of the strands whose number equals it (1..3), 0 when none does.
int FindAnlageGroupOfRow(int sbnr, const TAreaStrands& strands);

// The lines of the definition row (its current row) for the values; entered[n] false marks a
// default; skipSmall leaves out values below 1e-7 in magnitude.
QStringList ParameterLines(wb::shell::MemTable& definition, int count, const std::array<double, 12>& values,
                           const std::array<bool, 12>& entered, bool skipSmall);

// The DIN V 4701-10 list of a component row: the definition row of function + area + type in
// AnlagenTabelle (missing: EGUIException kAnlagenMissingText), the row's strand among the area's,
// the nine values of the plant calculation, then "Ort: ", "Energieträger: \t", "Baujahr: \t" as
// the row asks. A strand number, "Ort", "Energie" or type number out of range: EGUIException
// naming the row.
QStringList PlantParameterLines4701(wb::shell::MemTable& anlagen, const wb::calc4108::plant::TechRow& row,
                                    const std::vector<wb::calc4108::plant::TechRow>& rows,
                                    const wb::calc4108::plant::PlantResult& plant,
                                    const wb::calc4108::plant::TAnlagenKatalog& katalog, const QString& variantName,
                                    int area, const QString& areaCode, const QString& functionCode,
                                    const QString& typeText);
void WritePlantParameters4701(ReportDocument& doc, wb::shell::MemTable& anlagen, const wb::calc4108::plant::TechRow& row,
                              const std::vector<wb::calc4108::plant::TechRow>& rows,
                              const wb::calc4108::plant::PlantResult& plant,
                              const wb::calc4108::plant::TAnlagenKatalog& katalog, const QString& variantName, int area,
                              const QString& areaCode, const QString& functionCode, const QString& typeText);

// The definition row of a DIN V 18599 component in Anlagen2Tabelle: the report's key (function +
// area + number, "VTW1") as the catalogue's key (kind + function + number, "TWV1").
QString Anlagen2Key(const QString& functionCode, const QString& areaCode, const QString& typeText);

// The DIN V 18599 list: nothing without a definition row; lines of the twelve kernel results
// whose magnitude is at least 1e-7. entered: the row's fields W1..W12 are not null.
QStringList PlantParameterLines18599(wb::shell::MemTable& anlagen2, const wb::kernel::KernelComponentResults& results,
                                     const std::array<bool, 12>& entered, const QString& functionCode,
                                     const QString& areaCode, const QString& typeText);
void WritePlantParameters18599(ReportDocument& doc, wb::shell::MemTable& anlagen2,
                               const wb::kernel::KernelComponentResults& results, const std::array<bool, 12>& entered,
                               const QString& functionCode, const QString& areaCode, const QString& typeText);

// The location and carrier texts of the lists.
QString PlantLocationText(int ort);   // 1..3, else empty
QString PlantCarrierText(int energie); // 0..20, else empty

} // namespace wb::report
