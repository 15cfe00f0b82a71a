#pragma once
// The window assistant: a catalogue of window types whose formulas compute areas and edge-seal
// lengths from a few dimensions, the checks of its pages, and the insertion of one window per
// orientation row with its formula memos.
#include "project/inputs/InputsHost.h"

#include <QByteArray>
#include <array>
#include <vector>

namespace wb::project {

inline constexpr auto kAssistantNeedsMasterData =
    "Es existieren Varianten in diesem Projekt.\r\nDer Assistent kann deshalb nicht mehr angewendet werden.";
inline constexpr auto kAssistantNeedsComponent =
    "Der Fenster-Assistent kann erst verwendet werden, wenn mindestens ein Bauteil angelegt wurde.";
inline constexpr auto kAssistantBadInput = "Fehler bei den Eingabedaten! Bitte überprüfen...";
inline constexpr auto kAssistantNeedsConstruction = "Es muss ein Aufbau ausgewählt werden.";
inline constexpr auto kAssistantNeedsName = "Bitte geben Sie eine Bezeichnung für die Fenster an.";
inline constexpr auto kAssistantNeedsCount = "Bitte tragen Sie bei \"Anzahl\" mindestens einen Wert größer Null ein.";
inline constexpr auto kAssistantUndo = "Fensterassistent: neue Fenster;0";

// One window type of "ftyp.adb".
struct TWindowType {
    int Nr = 0;
    QString Name, Memo;
    QByteArray Bild;
    // which dimensions it uses: b, h1, h2, h3, d1, d2, d3, d4
    std::array<bool, 8> Uses{true, true, false, false, true, true, true, true};
    std::array<QString, 16> F; // F1..F16
    bool aa = false;           // sloped top edge
};

// The catalogue stream (memory-table CSV: header of field names, "True"/"False"); throws
// EGUIException with a German text naming the file's fault.
std::vector<TWindowType> ReadWindowTypes(const QByteArray& bytes);

// The nine dimensions by binding digit 1..9: b, h1, h2, h3, d1, d2, d3, d4, d1'.
using TAssistantDims = std::array<float, 10>; // [0] unused
// d1' of a sloped top: d1 / cos(arctan((h2 - h1) / b)); 0 when that fails.
float SlopedFrameWidth(float b, float h1, float h2, float d1);

// Evaluates one formula field (six binding digits, a separator, the expression); appends its
// memo line (label and number m within its group) when memo is given. Throws EGUIException when
// the first six characters are not digits; a formula the parser rejects gives 0.
double EvaluateAssistantFormula(const QString& formula, const TAssistantDims& dims, const QString& label, int m,
                                QString* memo);

// Keys of the dialog's edits: tag -2 numbers with a decimal comma, -1 whole counts, others any.
// False drops the key; '.' becomes ','.
bool AssistantKeyAllowed(int tag, QChar& key);
// The spin buttons of the counts: a text that is no whole number counts as 0; never below 0.
QString SpinCount(const QString& text, bool up);

// Page 2: the dimension texts (b, h1, h2, h3, d1..d4); unused ones are cleared and 0. False with
// the error text.
bool CheckAssistantDimensions(const TWindowType& type, std::array<QString, 8>& texts, TAssistantDims& dims,
                              QString& error);

struct TAssistantPhysics {
    float Ug = 0, Uf = 0, G = 0, tD65 = 0, Psig = 0, Up = 0, Psip = 0, dU = 0;
    QString Glazing;
    bool NewConstruction = true;
    int AufbauID = 0;
};
// Page 3: texts Ug, Uf, g, tD65, Psig, Up, Psip, dU (empty Up, Psip, dU become "0").
bool CheckAssistantPhysics(std::array<QString, 8>& texts, TAssistantPhysics& physics, QString& error);
// "Datenbank durchsuchen": the window catalogue's current row into the page-3 texts (Ug, Uf, g,
// tD65, Up, dU as "%.2f", Psig and Psip as "%.3f", decimal comma) and the glazing name.
void AssistantPhysicsFromCatalogue(shell::MemTable& catalogue, std::array<QString, 8>& texts, QString& glazing);
// A catalogue window's name as the name of a window construction, whose "Bauteilname" holds at
// most size characters (size 0: no limit): a longer name is cut, and *notice says so and what is
// taken; else *notice is emptied.
QString WindowConstructionName(const QString& catalogueName, int size, QString* notice);
// The choice lists of page 3 by text position (empty: a plain edit).
QStringList AssistantPhysicsChoices(int index);

struct TAssistantRow {
    int ComponentID = 0; // at most 3: none
    QString Count;
};
// Page 4.
bool CheckAssistantCounts(const std::array<TAssistantRow, 4>& rows, const QString& name, QString& error);

struct TAssistantInput {
    TWindowType Type;
    TAssistantDims Dims{};
    TAssistantPhysics Physics;
    std::array<TAssistantRow, 4> Rows;
    QString Name;
    bool WithOrientation = true;
};

// Orientation short names by Ausrichtung 0..9.
const std::array<const char*, 10>& AusrichtungKurz();
const std::array<const char*, 10>& AusrichtungKurz18599();

// Inserts the windows into W (components C, constructions A) after the dialog ended with OK;
// returns the number inserted. W's change handlers are off while a window is written and come
// back afterwards. A formula with bad binding digits or a component orientation outside 0..9
// shows an error naming the type or the component and stops; windows inserted so far stay and
// the clean-up (placeholder construction, no-undo flag, undo step) runs.
int InsertAssistantWindows(IInputsHost& host, shell::MemTable& W, shell::MemTable& C, shell::MemTable& A,
                           const TAssistantInput& input);

} // namespace wb::project
