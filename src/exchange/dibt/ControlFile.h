#pragma once
// The control file of an energy certificate ("EAW.xml"): what it holds, the writer and the check
// against the shipped schema (resources/schema/dibt/Kontrolldatei.xsd).
#include "project/model/PlantLists.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace wb::exchange {

struct TDibtPerson {
    QString Vorname, Name, Firma, Strasse, PLZ, Ort;
};

// One zone of a non-residential building as the zone data hold it.
struct TDibtZone {
    qint32 Nr = 0;
    QString Name;
    double Nettogrundflaeche = 0;
    qint32 DeckungH = 0, DeckungTW = 0, DeckungK = 0;
};

struct TDibtControlData {
    bool Nichtwohngebaeude = false;
    // plant codes of the DIN V 18599 lists; false: DIN V 4701-10 (residential DIN V 4108 project)
    bool Norm18599 = false;
    bool Verbrauchsausweis = false;
    int Anlass = 0;
    QDate Ausstellungsdatum;
    TDibtPerson Aussteller;
    // building
    QString Strasse, PLZ, Ort, BaujahrGebaeude, BaujahrWaermeerzeuger, Gebaeudetyp;
    // energy values: reference area, envelope (m²), primary and final energy (kWh/a), HT' (W/(m²K))
    double AN = 0, A = 0, Qp = 0, Qe = 0, HT = 0;
    // certificate record of the plant
    int Auslegungstemperaturklasse = 0;
    bool HeizungAusserhalb = false;
    bool Flachkollektor = false;
    bool Zirkulation = false;
    double PVPeakleistung = 0; // W
    double PVFlaeche = 0;      // m²
    QStringList RegenerativArten, RegenerativNutzung;
    std::vector<wb::project::TEAWHeizung> Heizungen;
    std::vector<wb::project::TEAWTrinkwarmwasser> Trinkwarmwasser;
    std::vector<wb::project::TEAWKaelte> Kaelte;
    std::vector<wb::project::TEAWRLT> RLT;
    std::vector<TDibtZone> Zonen;
};

// Message log: level 0 plain, 3 error.
using TDibtLog = std::function<void(int level, const QString& text)>;

// The schema of the control file in the shipped resources.
QString DibtSchemaFile();

// The control file's text (UTF-8).
QByteArray DibtControlXml(const TDibtControlData& data, const QString& regNr, bool placeholder);

// Writes the file atomically; with validate the written file is checked against the schema and
// every finding goes to the log as an error line. False when writing or the check fails.
bool WriteDIBtControlFile(const TDibtControlData& data, const QString& regNr, bool placeholder, const QString& file,
                          bool validate, const TDibtLog& log = {});

// Checks a file against the schema (default: DibtSchemaFile()). Findings are "Zeile n: text".
bool ValidateDibtControlFile(const QString& file, QStringList* findings, const QString& schema = {});

} // namespace wb::exchange
