#pragma once
// The validation run of residential projects: the building's and the reference building's key
// results of the master data as two rows of the validation table ("Version;ProjektID;IsRef"),
// the overwrite question, the message lines, and where the run finds and writes its files.
#include "project/economy/TProjectEconomy.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace wb::calc4108 {
struct TVariantCalcData;
struct TCalcVariant;
namespace plant {
struct PlantResult;
}
} // namespace wb::calc4108
namespace wb::shell {
class MemTable;
}

namespace wb::window4108 {

using TValidationValues = wb::project::TVarErgebnis::TValidierungsWerte;
struct TValidationPair {
    TValidationValues Gebaeude, Referenz;
};

// The two rows from the master data's last calculation: the reference shares the geometry, its
// Qp is the reference plant's Qp times the factor of the requirement (reduction factor), its Qtw the
// reference's specific hot-water demand times An; cooling, lighting and generator outputs are 0
// in the reference row as tabled.
TValidationPair validationPair(const wb::calc4108::TVariantCalcData& d, const wb::calc4108::TCalcVariant& v,
                               const wb::calc4108::plant::PlantResult& plant);

struct TValidationHooks {
    std::function<bool(const QString& question)> Ask;       // "Bestätigung" Yes/No
    std::function<void(const QString& line)> Message;        // plain message line
};
// SaveValidierung into an open table: false when the overwrite question was declined (nothing
// written, the earlier rows kept). Yes deletes the reference row and then the building row.
bool saveValidierung(wb::shell::MemTable& table, const QString& version, const QString& projectId, const QDate& date,
                     const TValidationPair& rows, const TValidationHooks& hooks);

// The validation folder's files: DataDir/"Validierung" first, then the program's copy; empty
// when neither holds the file. The table is written to DataDir/"Validierung".
QString validationInput(const QString& dataDir, const QString& programDir, const QString& fileName);
QString validationOutput(const QString& dataDir);
// The residential projects of "validation.ini" (section "WG4108"), as listed: the value of a
// "key=value" line, else the line.
QStringList validationProjects(const QByteArray& iniBytes);

} // namespace wb::window4108
