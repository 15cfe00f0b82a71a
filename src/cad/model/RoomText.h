#pragma once
// The room text: "[Room]", "[Wall%d]" and "[Fenestration%d]" sections, lines ended by CR LF,
// decimals "%.3f" with the process decimal separator, points "x;y" joined by "|".
#include "cad/model/RoomRecord.h"
#include "shell/base/LoadProgress.h"

#include <QString>

namespace wb::cad {

class TVekDrawing;

// Trimmed; CR -> "\n", LF -> "\r", TAB -> "\t" (the stored form).
QString EscapeRoomNotes(const QString& notes);
QString UnescapeRoomNotes(const QString& value);
QString PointsToText(const TDPointArr& points);
// Refuses a part that does not split into two numbers, or one beyond 500 km (500000000 mm),
// with "Fehler bei Koordinatenangabe " + the part.
QPointF ParseRoomPoint(const QString& text);
TDPointArr ParseRoomPoints(const QString& text);

QString RoomToText(const TRoom& room);
// Throws wb::EGUIException with the reader's message (wb::LoadCancelled when cancelled through
// progress); nothing is returned half-read.
TRoom TextToRoom(const QString& text, LoadProgress* progress = nullptr);

QString GetRoomText(const TVekDrawing& drawing);
// Reads the whole text first, then replaces the drawing (a refused or cancelled text leaves it).
void SetRoomText(TVekDrawing& drawing, const QString& text, LoadProgress* progress = nullptr);

} // namespace wb::cad
