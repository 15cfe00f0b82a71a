#pragma once
// The variant commands of the project windows without their dialogs: the answers come as plain
// records. New, delete and combine keep the variant list, the INI section and the variant tables
// consistent also when they fail; the window shows the result (switch, trees, calculation).
#include <QList>
#include <QString>
#include <array>

namespace wb::project {

class TProjectModel;

// The smallest variant number from 1 up that no entry of the list uses; EInternException
// "Fehler bei Suche nach neuer Var-Nr." when all 29 are taken.
int FindFreeVarNr(const TProjectModel& m);
// EGUIException "Es können max. 29 Varianten definiert werden!" when the list is full.
void CheckVariantLimit(const TProjectModel& m);

struct TNewVariantAnswer {
    QString Name;
    int Basis = 0;        // variant number of the basis ("Grundlage"); -1: none found
    QString ReportName;
    QString Kurz1, Kurz2; // KBesch1, KBesch2
};
// A new variant as a copy of the basis (print flags of its constructions and window constructions
// cleared); returns its number. Refusals raise EGUIException (limit, existing name) or
// EInternException (basis -1); a failure while creating removes every trace of it and raises
// EGUIException "Fehler beim Erstellen der Variante.".
int NewVariant(TProjectModel& m, const TNewVariantAnswer& a);

// Deletes variant nr (the caller shows the master data first): its record emptied but for Nr, its
// entry and tables gone, and every recommendation naming it (VTipp1, VTipp2, VTippA..VTippE) set
// to "(keine)". EGUIException "Die Stammdaten können nicht gelöscht werden!" for 0.
void DeleteVariant(TProjectModel& m, int nr);

struct TCombineAnswer {
    QList<int> Ticked;    // variant numbers whose changes of the building go in, in list order
    int Services = 0;     // variant of the building services (0: the master data's)
    int PV = 0;           // variant of the PV system (0: the master data's)
    QString Name, ReportName;
};
// A new variant combined from the master data, the ticked variants' changes, the services and
// PV variants; KombiBit has bit n of every variant that went in. Returns the number, or -1 when
// nothing was chosen. Refusals and failures raise (see the texts in the implementation); a
// failure removes the half-built variant.
int CombineVariants(TProjectModel& m, const TCombineAnswer& a);

// The seven recommendation combos (VTipp1, VTipp2, VTippA..VTippE) with their texts; sender 0..6
// the combo that changed. VTipp1/2 take their texts; the letters (the sender's, or all five when
// sender is 0 or 1) take theirs and their flags Kombi1X/Kombi2X from the KombiBit masks of the
// variants of VTipp1/VTipp2 (a text that is no variant keeps the flags).
void ApplyVariantTipps(TProjectModel& m, const std::array<QString, 7>& texts, int sender);

} // namespace wb::project
