#pragma once
// Summer heat protection of one room by the solar input value method after DIN 4108-2:2013-02:
// the window sums of the room, S vorh, the window-share checks, the partial values S1 to S6 and
// S zul, all in single precision. The window reads it for its display, the report for its rows.
#include <QString>
#include <array>
#include <vector>

namespace wb::shell {
class MemTable;
}

namespace wb::project {

struct TSommerFensterZeile {
    int Nr = 0;  // the room's line 1..4
    int FID = 0; // the window's ID
    QString Name;
    float Aw = 0, Fc = 1, g = 0;
    float Neigung = 0;
    int Ausrichtung = 0; // orientation index 0..9 (1 N, 2 NO, ... 8 NW, 9 horizontal)
    int FcTyp = 0;
};

struct TSommerNachweisErgebnis {
    QString Raum;
    std::vector<TSommerFensterZeile> Fenster; // the windows found, in line order
    float AG = 0;
    float Aw = 0, Awsv = 0, Aw10 = 0, Aw15 = 0, Awneig = 0, Awnord = 0, SumAwgFc = 0;
    float Svorh = 0, fWG = 0, fneig = 0, fnord = 0;
    bool HasS1 = false;
    float S1 = 0, S2 = 0, S3 = 0, S4 = 0, S5 = 0, S6 = 0, Szul = 0;
    // shares A_w,10, A_w,15, A_w,neig over A_G and whether each needs a proof (limits 10, 15, 7 %)
    std::array<float, 3> Anteil{};
    std::array<bool, 3> NachweisNoetig{};
    bool Erfuellt = false; // S vorh <= S zul
};

// The room's inputs apart from the tables.
struct TSommerRaumEingabe {
    QString Name;
    float Flaeche = 0;
    int Bauteiltyp = 2; // 1 light, 2 medium, 3 heavy
    int NLuft2 = 0;     // 0 none, 1 increased, 2 high night ventilation
    bool PassiveCooling = false;
    int Klimaregion = 2; // 1 A, 2 B, 3 C; 0 or less: no S1
    std::vector<TSommerFensterZeile> Fenster;
};

// S1 after the table of the standard; residential for kinds 1 and 3, the other half for kind 2.
// Throws EGUIException "Fehler bei Bereichsprüfung" outside 1..3 / 0..2 / 1..3.
float SommerS1(int kind, int region, int nLuft2, int bauteiltyp);

// The window sums of the lines (A_w and its parts, the sum of A_w g F_c) and the three window
// shares over r.AG (0 without a floor area); an orientation outside 0..9 is a range error.
void SommerFensterSummen(const std::vector<TSommerFensterZeile>& fenster, TSommerNachweisErgebnis& r);

// The method over prepared inputs; windows whose construction is missing must not be passed
// (the table reader refuses them). Throws EGUIException with the program's texts.
TSommerNachweisErgebnis BerechneSommerNachweis(const TSommerRaumEingabe& in, int kind);

// SommerNachweisRaum: the current row of raum with the window view (FensterTabelle: "ID",
// "Bauteilname", "BauteilNr", "AufbauID"), the component view ("ID", "Neigung", "Ausrichtung")
// and the window-construction view ("ID", "g"); kind 1 reads the orientation as it stands, kinds
// 2 and 3 convert it. No cursor moves. Throws EGUIException with the refusal texts.
// The room's windows found in the window view, in line order, with tilt and orientation of their
// component and g of their construction; a window without construction is refused.
std::vector<TSommerFensterZeile> SommerFensterZeilen(wb::shell::MemTable& raum, wb::shell::MemTable& flaechen,
                                                    wb::shell::MemTable& fAufbau, wb::shell::MemTable& fenster, int kind);

TSommerNachweisErgebnis SommerNachweisRaum(wb::shell::MemTable& raum, wb::shell::MemTable& flaechen,
                                           wb::shell::MemTable& fAufbau, wb::shell::MemTable& fenster, int kind,
                                           int klimaregion);

} // namespace wb::project
