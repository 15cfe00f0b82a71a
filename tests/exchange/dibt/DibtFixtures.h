/*
 * Builds complete control data in memory, so a test can write it at once or change single fields
 * first. The office starts as a copy of the house and overrides what differs; fields it does not
 * touch, such as issuer, address and flat collector, are shared. Tests compare XML texts derived
 * from these numbers, so a changed value here needs the matching change there.
 */
#pragma once
// Small control-file data sets: a residential house and a two-zone office.
#include "exchange/dibt/ControlFile.h"

namespace wbtest {

inline wb::exchange::TDibtControlData residentialData()
{
    wb::exchange::TDibtControlData d;
    d.Anlass = 1;
    d.Ausstellungsdatum = QDate(2026, 12, 31);
    // The ampersand and the ß are useful here: the first must be escaped in XML, the second needs
    // the right encoding.
    d.Aussteller = {QStringLiteral("Erika"), QStringLiteral("Muster"), QStringLiteral("Planung & Co"),
                    QStringLiteral("Hauptstraße 1"), QStringLiteral("10115"), QStringLiteral("Berlin")};
    d.Strasse = QStringLiteral("Gartenweg 3");
    d.PLZ = QStringLiteral("14467");
    d.Ort = QStringLiteral("Potsdam");
    d.BaujahrGebaeude = QStringLiteral("1996");
    d.BaujahrWaermeerzeuger = QStringLiteral("2010");
    d.AN = 150.4;
    d.A = 402.2;
    d.Qp = 15234.5;
    d.Qe = 13022.1;
    d.HT = 0.412;
    d.Auslegungstemperaturklasse = 2;
    d.Zirkulation = true;
    d.Flachkollektor = true;
    d.RegenerativArten = {QStringLiteral("Solar")};
    d.RegenerativNutzung = {QStringLiteral("Warmwasser")};
    // Norm18599 stays unset for the house, so code 13 is read from the 4701 list and gives
    // "Brennwertkessel".
    d.Heizungen.push_back({13, 14.46, 2010, 1, 2, 1.1, 4, 1.08, 1.0});
    d.Trinkwarmwasser.push_back({1, 2010, 1, 2, 1.1});
    d.Trinkwarmwasser.push_back({5, 2010, 1, 0, 0.0});
    return d;
}

inline wb::exchange::TDibtControlData officeData()
{
    wb::exchange::TDibtControlData d = residentialData();
    d.Nichtwohngebaeude = true;
    d.Norm18599 = true;
    d.Auslegungstemperaturklasse = 3;
    d.HeizungAusserhalb = true;
    d.PVPeakleistung = 9800;
    d.PVFlaeche = 61.3;
    // Assignment replaces the heat generators copied from the house, and likewise the hot water
    // below; push_back would keep them.
    d.Heizungen = {{14, 120.6, 2019, 2, 2, 1.1, 4, 1.0, 1.0}, {18, 40.4, 2019, 1, 10, 1.8, 10, 0.3, 0.4}};
    d.Trinkwarmwasser = {{25, 2019, 4, 10, 1.8}};
    d.Kaelte.push_back({2, 1, 3, 6, 85.7, 2018, 1, 10, 1.8});
    wb::project::TEAWRLT rlt;
    rlt.Zuluft = 1;
    rlt.Abluft = 1;
    rlt.WRG = 75;
    rlt.Heizregister = 1;
    // Needed for the carrier in the next line to be written at all.
    rlt.Wasserbefeuchter = 1;
    rlt.EnergietraegerBefeuchtung = 10;
    d.RLT.push_back(rlt);
    d.Zonen = {{3, QStringLiteral("Büro"), 820.0, 100, 100, 100}, {7, QStringLiteral("Besprechung"), 120.0, 100, 0, 100}};
    return d;
}

} // namespace wbtest
