#include "cad/model/RoomText.h"

#include "cad/geometry/BIniList.h"
#include "cad/geometry/CommonTools.h"
#include "cad/geometry/VekCalc.h"
#include "cad/model/VekDrawing.h"
#include "shell/base/Exceptions.h"
#include "shell/core/ProcessFormats.h"

#include <charconv>
#include <string>

#include <cmath>

namespace wb::cad {

QString EscapeRoomNotes(const QString& notes)
{
    QString s = notes.trimmed();
    s.replace(QLatin1Char('\r'), QStringLiteral("\\n"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\\r"));
    s.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return s;
}

QString UnescapeRoomNotes(const QString& value)
{
    QString s = value.trimmed();
    s.replace(QStringLiteral("\\n"), QStringLiteral("\r"));
    s.replace(QStringLiteral("\\r"), QStringLiteral("\n"));
    s.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
    return s;
}

namespace {

QString f3(double v)
{
    return FormatFloatF(v, 3);
}

QString pointText(const QPointF& p)
{
    return f3(p.x()) + QLatin1Char(';') + f3(p.y());
}

// Coordinates up to 500 km keep every length and offset of the drawing inside 32 bits.
bool fitsMM(double metres)
{
    return std::fabs(std::nearbyint(metres * 1000.0)) <= 500000000.0;
}

} // namespace

QString PointsToText(const TDPointArr& points)
{
    QStringList parts;
    for (const QPointF& p : points)
        parts << pointText(p);
    return parts.join(QLatin1Char('|'));
}

QPointF ParseRoomPoint(const QString& text)
{
    const qsizetype semi = text.indexOf(QLatin1Char(';'));
    if (semi < 0 || text.indexOf(QLatin1Char(';'), semi + 1) >= 0)
        throw EGUIException(QStringLiteral("Fehler bei Koordinatenangabe ") + text);
    const double x = MoneyTextToFloat(text.left(semi));
    const double y = MoneyTextToFloat(text.mid(semi + 1));
    if (!fitsMM(x) || !fitsMM(y))
        throw EGUIException(QStringLiteral("Fehler bei Koordinatenangabe ") + text);
    return QPointF(x, y);
}

TDPointArr ParseRoomPoints(const QString& text)
{
    QStringList parts;
    SplitToList(parts, text, QLatin1Char('|'));
    TDPointArr r;
    r.reserve(parts.size());
    for (const QString& p : parts)
        r.append(ParseRoomPoint(p));
    return r;
}

namespace {

// The text is built as UTF-8 and converted once.
class TextBuilder {
public:
    TextBuilder()
    {
        const QChar dec = wb::shell::processFormats().decimalSeparator;
        m_dec = QString(dec).toStdString();
    }
    void text(const char* s) { m_out += s; }
    void text(const QString& s) { m_out += s.toStdString(); }
    void integer(long long v)
    {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        m_out.append(buf, r.ptr);
    }
    void f3(double v)
    {
        char buf[400];
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
        for (const char* c = buf; c != r.ptr; ++c) {
            if (*c == '.')
                m_out += m_dec;
            else
                m_out += *c;
        }
    }
    void point(const QPointF& p)
    {
        f3(p.x());
        m_out += ';';
        f3(p.y());
    }
    void end() { m_out += "\r\n"; }
    void key(const char* k, long long v)
    {
        text(k);
        integer(v);
        end();
    }
    void keyF(const char* k, double v)
    {
        text(k);
        f3(v);
        end();
    }
    void keyPoint(const char* k, const QPointF& p)
    {
        text(k);
        point(p);
        end();
    }
    void notes(const QString& n)
    {
        text("Notes=");
        text(EscapeRoomNotes(n));
        end();
        end();
    }
    void reserve(size_t n) { m_out.reserve(n); }
    QString result() const { return QString::fromStdString(m_out); }

private:
    std::string m_out;
    std::string m_dec;
};

} // namespace

QString RoomToText(const TRoom& room)
{
    TextBuilder t;
    t.reserve(256 + 200 * size_t(room.Walls.size() + room.Fenestrations.size()));
    t.text("[Room]\r\n");
    t.keyF("Height=", room.Height);
    t.key("WallNumber=", room.Walls.size());
    t.key("FenestrationNumber=", room.Fenestrations.size());
    t.keyF("Area=", room.Area);
    t.keyF("AreaInner=", room.AreaInner);
    t.keyF("AreaOuter=", room.AreaOuter);
    t.notes(room.Notes);
    for (int i = 0; i < room.Walls.size(); ++i) {
        const TWall& w = room.Walls[i];
        t.text("[Wall");
        t.integer(i + 1);
        t.text("]\r\n");
        t.key("Nr=", w.Nr);
        t.key("ID=", w.ID);
        t.keyF("d=", w.d);
        t.key("Typ=", w.Typ);
        t.keyF("Length=", w.Length);
        t.text("Points=");
        for (int k = 0; k < w.Points.size(); ++k) {
            if (k > 0)
                t.text("|");
            t.point(w.Points[k]);
        }
        t.end();
        t.keyF("Area=", w.Area);
        t.notes(w.Notes);
    }
    for (int j = 0; j < room.Fenestrations.size(); ++j) {
        const TFenestration& f = room.Fenestrations[j];
        t.text("[Fenestration");
        t.integer(j + 1);
        t.text("]\r\n");
        t.key("Nr=", f.Nr);
        t.key("ID=", f.ID);
        t.key("Wall=", f.Wall);
        t.keyPoint("Point1=", f.Point1);
        t.keyPoint("Point2=", f.Point2);
        t.keyPoint("Point3=", f.Point3);
        t.keyPoint("Point4=", f.Point4);
        t.keyF("Width=", f.Width);
        t.keyF("Height=", f.Height);
        t.keyF("Area=", f.Area);
        t.notes(f.Notes);
    }
    return t.result();
}

TRoom TextToRoom(const QString& text, LoadProgress* progress)
{
    if (progress)
        progress->step(0);
    const TBIniList ini(text);
    const QString roomSec = QStringLiteral("Room");
    if (!ini.SectionExists(roomSec))
        throw EGUIException(QStringLiteral("Die Sektion \"Room\" wurde nicht gefunden."));
    TRoom room;
    room.Notes = UnescapeRoomNotes(ini.ReadString(roomSec, QStringLiteral("Notes"), QString()));
    room.Height = ini.ReadFloat(roomSec, QStringLiteral("Height"), 0);
    const int wallNumber = ini.ReadInteger(roomSec, QStringLiteral("WallNumber"), 0);
    if (wallNumber == 0)
        throw EGUIException(QStringLiteral("Der Schlüssel \"WallNumber\" fehlt in Sektion \"Room\"."));
    LoadTicker walls(progress, wallNumber, 0.1, 0.55);
    for (int i = 1; i <= wallNumber; ++i) {
        walls.at(i);
        const QString sec = QStringLiteral("Wall%1").arg(i);
        if (!ini.SectionExists(sec))
            throw EGUIException(QStringLiteral("Sektion ") + sec + QStringLiteral(" fehlt."));
        TWall w;
        w.Nr = ini.ReadInteger(sec, QStringLiteral("Nr"), 0);
        if (w.Nr <= 0)
            continue;
        w.ID = ini.ReadInteger(sec, QStringLiteral("ID"), 0);
        w.d = ini.ReadFloat(sec, QStringLiteral("d"), 0);
        w.Typ = ini.ReadInteger(sec, QStringLiteral("Typ"), 0);
        w.Points = ParseRoomPoints(ini.ReadString(sec, QStringLiteral("Points"), QString()));
        w.Notes = UnescapeRoomNotes(ini.ReadString(sec, QStringLiteral("Notes"), QString()));
        w.Length = 0;
        if (room.Walls.size() < i)
            room.Walls.resize(i);
        room.Walls[i - 1] = w;
    }
    // far beyond any room; reading and drawing stay within about a second
    constexpr int kMaxWalls = 100000;
    const auto tooLarge = [] {
        return EGUIException(QStringLiteral("Der Raum hat mehr als 100.000 Wände oder Öffnungen und kann nicht bearbeitet werden."));
    };
    if (wallNumber > kMaxWalls)
        throw tooLarge();
    const int fenNumber = ini.ReadInteger(roomSec, QStringLiteral("FenestrationNumber"), 0);
    if (fenNumber > kMaxWalls)
        throw tooLarge();
    LoadTicker openings(progress, fenNumber, 0.55, 1);
    for (int j = 1; j <= fenNumber; ++j) {
        openings.at(j);
        const QString sec = QStringLiteral("Fenestration%1").arg(j);
        if (!ini.SectionExists(sec))
            throw EGUIException(QStringLiteral("Sektion ") + sec + QStringLiteral(" fehlt."));
        TFenestration f;
        f.Nr = ini.ReadInteger(sec, QStringLiteral("Nr"), 0);
        f.ID = ini.ReadInteger(sec, QStringLiteral("ID"), 0);
        f.Wall = ini.ReadInteger(sec, QStringLiteral("Wall"), 0);
        f.Point1 = ParseRoomPoint(ini.ReadString(sec, QStringLiteral("Point1"), QString()));
        f.Point2 = ParseRoomPoint(ini.ReadString(sec, QStringLiteral("Point2"), QString()));
        f.Point3 = ParseRoomPoint(ini.ReadString(sec, QStringLiteral("Point3"), QString()));
        f.Point4 = ParseRoomPoint(ini.ReadString(sec, QStringLiteral("Point4"), QString()));
        f.Width = ini.ReadFloat(sec, QStringLiteral("Width"), 0);
        f.Height = ini.ReadFloat(sec, QStringLiteral("Height"), 0);
        f.Notes = UnescapeRoomNotes(ini.ReadString(sec, QStringLiteral("Notes"), QString()));
        f.Area = std::fabs(TVekCalc::QuadArea(FloatPointToPoint(f.Point1), FloatPointToPoint(f.Point2),
                                              FloatPointToPoint(f.Point3), FloatPointToPoint(f.Point4)))
               / 1000000.0;
        room.Fenestrations.append(f);
    }
    if (progress)
        progress->step(1); // the last chance to cancel
    return room;
}

QString GetRoomText(const TVekDrawing& drawing)
{
    return RoomToText(GetRoom(drawing));
}

void SetRoomText(TVekDrawing& drawing, const QString& text, LoadProgress* progress)
{
    BuildRoomFromRecord(drawing, TextToRoom(text, progress));
}

} // namespace wb::cad
