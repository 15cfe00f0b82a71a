#pragma once
// The hand-over of a project's master data to the renovation roadmap program: a roadmap project
// with the building's address and years, the texts of the roadmap page and the main heat and
// hot-water generators, written as "isfp.zTWGprojekt" into the temp folder; the program
// "Stufenweg" is then started with that file as its only argument.
#include "project/model/PlantLists.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace wb::shell {
class MemTable;
}
namespace iSFP {
class TiSFPProjekt;
}

namespace wb::exchange {

inline constexpr auto kIsfpFileName = "isfp.zTWGprojekt";

struct TIsfpSource {
    QString Strasse, PLZ, Ort;
    int Baujahr = 0;
    QString BaujahrErgaenzung; // the building years as free text
    int BaujahrAnlage = 0;
    double Wohnflaeche = 0;
    // "iSFPKeller", "iSFPKellerabgang", "iSFPWaende", "iSFPFenster", "iSFPDach", "iSFPHeizung",
    // "iSFPWaermeverteilung", "iSFPWarmwasser", "iSFPLueftung", "iSFPFazit"
    QString Keller, Kellerabgang, Waende, Fenster, Dach, Heizung, Waermeverteilung, Warmwasser, Lueftung, Fazit;
    bool Norm18599 = false; // the plant codes' list
    std::vector<wb::project::TEAWHeizung> Heizungen;
    std::vector<wb::project::TEAWTrinkwarmwasser> Trinkwarmwasser;
};

// The source from the project record, the roadmap texts (ProjektTabelle2, may be nullptr) and the
// master data's plant lists.
TIsfpSource IsfpSourceFrom(wb::shell::MemTable& projekt, wb::shell::MemTable* projekt2, bool norm18599,
                           const std::vector<wb::project::TEAWHeizung>& heizungen,
                           const std::vector<wb::project::TEAWTrinkwarmwasser>& trinkwarmwasser);

// The roadmap project of the source (owned by the caller; deleting it frees its tree).
iSFP::TiSFPProjekt* BuildIsfpProject(const TIsfpSource& s);

// Starts a program detached with its arguments (no shell); false when it could not be started.
using TDetachedStarter = std::function<bool(const QString& program, const QStringList& arguments)>;

// Writes tempDir + "isfp.zTWGprojekt" (atomically) and starts program with it. False with an
// error text when writing or starting fails. starter unset: QProcess::startDetached.
bool StartISFPExport(const TIsfpSource& s, const QString& tempDir, const QString& program, QString* error,
                     const TDetachedStarter& starter = {}, QString* writtenFile = nullptr);

// The roadmap program next to this program ("Stufenweg").
QString StufenwegProgram();

} // namespace wb::exchange
