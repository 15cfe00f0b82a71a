/*
 * Writes the proof of summer heat protection, room by room, either by the solar input method or
 * from overheating hours that a simulation supplies. RunSummerProof handles the one selected room
 * and WriteSummerHeatProtectionRooms the whole room table; both end in WriteSummerHeatProtection,
 * which reads the table's current row and picks the method. Each method inserts its own fragment
 * and then selects, fills and leaves the tables in it one after another. Writing runs inside one
 * edit block per room, shared through g_edit and suspended wherever the frame tree is needed.
 */
#include "report/sections/SummerProof.h"

#include "project/services/PhysicsRows.h"
#include "project/services/SommerNachweis.h"
#include "report/engine/TfrmAusgabe.h"
#include "report/sections/DimensionCalculation.h"
#include "report/sections/SectionTables.h"
#include "shell/base/Exceptions.h"
#include "shell/data/MemTable.h"

#include <memory>
#include <vector>

namespace wb::report {

namespace {

using wb::shell::MemTable;

// Indexed directly by the orientation code 0 to 9; orientationName checks the range first.
const char* const kOrientation[10] = {"-", "N", "NO", "O", "SO", "S", "SW", "W", "NW", "horizontal"};
// Unlike the orientations, these two lists are read through item, so code 1 is the first entry.
const char* const kBauart[3] = {"leichte Bauart", "mittlere Bauart", "schwere Bauart"};
const char* const kRegion[3] = {"Klimaregion A", "Klimaregion B", "Klimaregion C"};

// The fixed beginning of this text matters: solarInputMethod recognises messages that already name
// the room by it.
QString roomError(const QString& room, const QString& rest)
{
    return QStringLiteral("sommerlicher WS Raum \"") + room + u'"' + rest;
}

// The item text of a 1-based coded value; nothing for 0 or less or beyond the list.
QString item(const char* const* list, int count, int value)
{
    return value >= 1 && value <= count ? QString::fromUtf8(list[value - 1]) : QString();
}

// The room being written: the table whose current row holds it, with name and id read once. The
// accessors read that row on each call, so the table must stay on it until the room is finished.
struct Room {
    MemTable* t = nullptr;
    QString name, id;
    // The fallback applies only to a null value or a missing field; a stored 0 is returned as 0.
    double num(const char* field, double fallback = 0) const
    {
        const QVariant v = FieldValue(t, field);
        return v.isNull() ? fallback : v.toDouble();
    }
    int integer(const char* field, int fallback = 0) const
    {
        const QVariant v = FieldValue(t, field);
        return v.isNull() ? fallback : v.toInt();
    }
    bool flag(const char* field) const { return FieldValue(t, field).toBool(); }
};

// The edit block of the room being written; fragment insertion and table lookup need the frame
// tree and run outside it.
TSectionEditBlock* g_edit = nullptr;

// Suspends the room's edit block for a scope and reopens it at the end, also when an exception
// leaves the scope. Without a block it does nothing.
struct Outside {
    Outside() { if (g_edit) g_edit->suspend(); }
    ~Outside() { if (g_edit) g_edit->resume(); }
    Outside(const Outside&) = delete;
    Outside& operator=(const Outside&) = delete;
};

void fragment(TfrmAusgabe& frm, const char* name)
{
    Outside o;
    InsertCachedFragment(frm, QString::fromLatin1(name));
}

// A table of the fragment inserted last, found without the frame tree: inside the report's batch
// the tree is brought up to date only with the room's block suspended.
void select(TfrmAusgabe& frm, const char* stem, qint64 block, const Room& r)
{
    // The fragments name their tables with the ending "xy". For block 5 and room 12, RFxy becomes
    // RF_5_12, so the next room's copy of the fragment cannot be confused with this one.
    SelectSectionTable(frm, QString::fromLatin1(stem) + QStringLiteral("xy"),
                       QString::fromLatin1(stem) + u'_' + QString::number(block) + u'_' + r.id, g_edit);
}

QString orientationName(const Room& r, int index)
{
    // Also covers converted codes; the exception ends the room and leaves what was written before
    // it.
    if (index < 0 || index > 9)
        throw EGUIException(roomError(r.name, QStringLiteral(": Fehler bei Bereichsprüfung")));
    return QString::fromLatin1(kOrientation[index]);
}

// A value with "+" in front when it is not negative (a negative zero counts as zero).
QString signedValue(float v)
{
    // Adding 0.0 turns a negative zero into a positive one, so it gets the plus sign. Negative
    // numbers bring their own sign from the formatting.
    const double d = double(v) + 0.0;
    return (d >= 0 ? QStringLiteral("+") : QString()) + FormatText(QStringLiteral("%.3f"), {d}, false);
}

// The window rows of table RF; returns the sums of the lines found.
wb::project::TSommerNachweisErgebnis windowRows(TfrmAusgabe& frm, const Room& r, qint64 block,
                                              const std::vector<wb::project::TSommerFensterZeile>& lines, float ag)
{
    // The table stays selected on return, because windowTotal still has to write its last row. No
    // other table may be selected in between.
    wb::project::TSommerNachweisErgebnis sums;
    sums.AG = ag;
    select(frm, "RF", block, r);
    const QStringList fc = frm.FProjekt ? frm.FProjekt->SunProtectionTexts() : QStringList();
    int k = 1;
    // The fragment has one row ready for the first window, and each further one is inserted. With
    // three windows the rows are 1 to 3 and the total moves down to row 4.
    for (const wb::project::TSommerFensterZeile& w : lines) {
        if (k > 1)
            frm.InsertTableRow(k);
        CellText(frm, 0, k, w.Name);
        CellFmt(frm, 1, k, QStringLiteral("%.0n"), double(w.Neigung));
        CellText(frm, 2, k, orientationName(r, w.Ausrichtung));
        CellFmt(frm, 3, k, QStringLiteral("%.1n"), double(w.Aw));
        CellFmt(frm, 4, k, QStringLiteral("%.2n"), double(w.g));
        // The type is a 1-based position in the project's texts. Type 0, or one beyond the list,
        // leaves the cell as the fragment has it.
        if (w.FcTyp > 0 && w.FcTyp <= fc.size())
            CellText(frm, 5, k, fc.at(w.FcTyp - 1));
        CellFmt(frm, 6, k, QStringLiteral("%.2n"), double(w.Fc));
        ++k;
    }
    // The summation reports a bad range without knowing the room, so its message is replaced by
    // one that names it.
    try {
        wb::project::SommerFensterSummen(lines, sums);
    } catch (const EGUIException&) {
        throw EGUIException(roomError(r.name, QStringLiteral(": Fehler bei Bereichsprüfung")));
    }
    return sums;
}

// Completes the table windowRows left open and leaves it; rows must be the number of windows
// written there.
void windowTotal(TfrmAusgabe& frm, int rows, float aw)
{
    CellFmt(frm, 3, rows + 1, QStringLiteral("%.1n"), double(aw));
    SectionLeaveTable(frm, true);
}

// The three window shares of table RA (only with a floor area).
void shareCheck(TfrmAusgabe& frm, const Room& r, qint64 block, const wb::project::TSommerNachweisErgebnis& s)
{
    if (!(s.AG > 0))
        return;
    // These texts are only printed. Whether a proof is required comes from NachweisNoetig, so
    // changing a text here does not change the result.
    static const char* const limits[3] = {"10 %", "15 %", "7 %"};
    select(frm, "RA", block, r);
    for (int i = 0; i < 3; ++i) {
        // The shares are fractions: 0.12 is printed as 12 %.
        CellFmt(frm, 1, i + 1, QStringLiteral("%.0n %%"), 100.0 * double(s.Anteil[std::size_t(i)]));
        CellText(frm, 2, i + 1, QString::fromLatin1(limits[i]));
        CellText(frm, 3, i + 1, s.NachweisNoetig[std::size_t(i)] ? QStringLiteral("  Nachweis erforderlich")
                                                                 : QStringLiteral("  kein Nachweis erforderlich"));
    }
    SectionLeaveTable(frm, true);
}

std::vector<wb::project::TSommerFensterZeile> windowLines(TfrmAusgabe& frm, const Room& r)
{
    MemTable* fl = frm.FlaechenTabelle();
    MemTable* fa = frm.FAufbauTabelle();
    MemTable* fe = frm.FensterTabelle();
    // With one of the tables missing the room is treated as having no windows.
    if (!fl || !fa || !fe)
        return {};
    return wb::project::SommerFensterZeilen(*r.t, *fl, *fa, *fe, frm.FProjekt ? frm.FProjekt->ProjectKind() : 1);
}

int klimaregion(TfrmAusgabe& frm)
{
    MemTable* p = frm.FProjekt ? frm.FProjekt->ProjektTabelle() : nullptr;
    const QVariant v = FieldValue(p, "Klimaregion");
    // Region B is assumed when the project has none entered; a stored 0 is kept.
    return v.isNull() ? 2 : v.toInt();
}

// The calculated proof: inputs, windows, shares, partial values and the comparison, in the order
// of the fragment's tables. The input checks come before the fragment is inserted, so a room
// rejected by them leaves no half-filled tables.
void solarInputMethod(TfrmAusgabe& frm, const Room& r, qint64 block)
{
    const int kind = frm.FProjekt ? frm.FProjekt->ProjectKind() : 1;
    // A null area reads as 0 and is rejected here as well.
    const float ag = float(r.num("Flaeche"));
    if (ag < 0.001F)
        throw EGUIException(roomError(r.name, QStringLiteral(": Es wurde keine Grundfläche eingetragen.")));
    const int region = klimaregion(frm);
    // A room without an entry counts as medium construction without increased night ventilation.
    const int bauart = r.integer("Bauteiltyp", 2);
    const int night = r.integer("NLuft2", 0);
    // A region above 3 is always rejected. Ventilation and construction are checked only for
    // regions 1 to 3; with 0 or less they pass, which is why later uses of the construction code
    // keep their own range test.
    if ((region > 0 && (region > 3 || night < 0 || night > 2 || bauart < 1 || bauart > 3)) || region > 3)
        throw EGUIException(roomError(r.name, QStringLiteral(": Fehler bei Bereichsprüfung")));
    fragment(frm, "naso2");
    select(frm, "RG", block, r);
    CellFmt(frm, 1, 1, QStringLiteral("%.1n m²"), double(ag));
    CellText(frm, 1, 2, item(kBauart, 3, bauart));
    CellText(frm, 1, 3, item(kRegion, 3, region));
    if (night == 0) {
        CellText(frm, 1, 4, QStringLiteral("keine erhöhte Nachtlüftung"));
    } else if (night == 1) {
        CellText(frm, 1, 4, QStringLiteral("erhöhte Nachtlüftung"));
        CellText(frm, 2, 4, QStringLiteral("(n >= 2 h|U-|U1)"));
    } else if (night == 2) {
        CellText(frm, 1, 4, QStringLiteral("hohe Nachtlüftung"));
        CellText(frm, 2, 4, QStringLiteral("(n >= 5 h|U-|U1)"));
    }
    SectionLeaveTable(frm, true);

    // The same lines fill the table and feed the calculation, so the printed windows are the
    // calculated ones. The sums windowRows returns are not needed here, since the calculation
    // delivers them.
    const std::vector<wb::project::TSommerFensterZeile> lines = windowLines(frm, r);
    windowRows(frm, r, block, lines, ag);
    // the room calculation: the sums, shares and partial values
    wb::project::TSommerRaumEingabe in;
    in.Name = r.name;
    in.Flaeche = ag;
    in.Bauteiltyp = bauart;
    in.NLuft2 = night;
    in.PassiveCooling = r.flag("bPassiveCooling");
    in.Klimaregion = region;
    in.Fenster = lines;
    wb::project::TSommerNachweisErgebnis s;
    try {
        s = wb::project::BerechneSommerNachweis(in, kind);
    } catch (const EGUIException& e) {
        // A message that already names the room is passed on unchanged; any other EGUIException is
        // replaced by the general range message for this room.
        if (e.message().startsWith(QStringLiteral("sommerlicher WS Raum")))
            throw;
        throw EGUIException(roomError(r.name, QStringLiteral(": Fehler bei Bereichsprüfung")));
    }
    // The window table is still the selected one, so its total can be added now that the
    // calculation has supplied the area.
    windowTotal(frm, int(lines.size()), s.Aw);
    shareCheck(frm, r, block, s);

    select(frm, "RR", block, r);
    // Areas fill rows 1 to 4 and the factors below them rows 5 to 7, so the two loops have to keep
    // their offsets together.
    const float areas[4] = {s.Aw, s.Awsv, s.Awneig, s.Awnord};
    for (int i = 0; i < 4; ++i)
        CellFmt(frm, 1, i + 1, QStringLiteral("%.2n m²"), double(areas[i]));
    const float factors[3] = {s.fWG, s.fneig, s.fnord};
    for (int i = 0; i < 3; ++i)
        CellFmt(frm, 1, i + 5, QStringLiteral("%.3n"), double(factors[i]));
    SectionLeaveTable(frm, true);

    select(frm, "RE", block, r);
    // Without a first partial value its cell keeps the fragment's content. The fixed "+" in the
    // format suits values that are not negative; the others go through signedValue.
    if (s.HasS1)
        CellFmt(frm, 2, 2, QStringLiteral("+%.3f"), double(s.S1));
    CellText(frm, 2, 3, signedValue(s.S2));
    CellFmt(frm, 2, 4, QStringLiteral("+%.3f"), double(s.S3));
    CellText(frm, 2, 5, signedValue(s.S4));
    CellText(frm, 2, 6, signedValue(s.S5));
    // The printed value follows the construction: code 3 shows +0.060. It is text only; the
    // calculation gets just the flag and the construction code.
    if (in.PassiveCooling) {
        static const char* const s6[3] = {"+0.020", "+0.040", "+0.060"};
        if (bauart >= 1 && bauart <= 3)
            CellText(frm, 2, 7, QString::fromLatin1(s6[bauart - 1]));
    } else {
        CellText(frm, 2, 7, QStringLiteral("+0.000"));
    }
    CellText(frm, 2, 8, signedValue(s.Szul));
    CellFmt(frm, 2, 9, QStringLiteral("+%.3f"), double(s.Svorh));
    frm.SelectCell(0, 10);
    // Equality counts as fulfilled. The unrounded values are compared, so 0.0804 against 0.0801
    // fails although both print as +0.080.
    frm.WriteBold(s.Svorh > s.Szul ? QStringLiteral("\rDer Nachweis des maximal zulässigen Sonneneintragskennwertes wurde nicht erfüllt! "
                                                    "Es sind weitere Sonnenschutzmaßnahmen erforderlich!")
                                   : QStringLiteral("\rDer Nachweis des maximal zulässigen Sonneneintragskennwertes wurde erfüllt. "
                                                    "Es sind keine weiteren Sonnenschutzmaßnahmen erforderlich."));
    SectionLeaveTable(frm, true);
    frm.NewParagraph();
}

// Reports a simulation that has already run: existing and permitted come from the caller and are
// only printed and compared. The rest is read from the room and its components.
void simulationReport(TfrmAusgabe& frm, const Room& r, qint64 block, double existing, double permitted)
{
    fragment(frm, "naso3");
    select(frm, "RG", block, r);
    CellFmt(frm, 1, 1, QStringLiteral("%.1n m²"), r.num("ABrutto"));
    CellFmt(frm, 1, 2, QStringLiteral("%.2n m"), r.num("Height"));
    CellText(frm, 1, 3, item(kBauart, 3, r.integer("Bauteiltyp", 2)));
    CellText(frm, 1, 4, item(kRegion, 3, klimaregion(frm)));
    // An entered air change rate above 0.05 takes precedence over the stored level: with 1.5 the
    // planned-value text appears even if NLuft2 is 1.
    int night = r.integer("NLuft2", 0);
    if (r.num("Nachtluftwechsel") > 0.05)
        night = 3;
    switch (night) {
    case 0: CellText(frm, 1, 5, QStringLiteral("keine erhöhte Nachtlüftung")); break;
    case 1:
        CellText(frm, 1, 5, QStringLiteral("erhöhte Nachtlüftung"));
        CellText(frm, 2, 5, QStringLiteral("(n >= 2,0 h|U-|U1)"));
        break;
    case 2:
        CellText(frm, 1, 5, QStringLiteral("hohe Nachtlüftung"));
        CellText(frm, 2, 5, QStringLiteral("(n >= 5,0 h|U-|U1)"));
        break;
    case 3:
        CellText(frm, 1, 5, QStringLiteral("Nachtlüftung Planungswert Lüftungsanlage"));
        CellFmt(frm, 2, 5, QStringLiteral("(n >= %.2f h|U-|U1)"), r.num("Nachtluftwechsel"));
        break;
    default: throw EGUIException(roomError(r.name, QStringLiteral(": Fehler bei Bereichsprüfung")));
    }
    if (r.flag("NLuft")) {
        CellText(frm, 1, 6, QStringLiteral("erhöhte Taglüftung"));
        // A missing rate counts as 3, while a stored rate of up to 0.05 selects the fixed text
        // with 3,0.
        const double day = r.num("Tagluftwechsel", 3);
        if (day <= 0.05)
            CellText(frm, 2, 6, QStringLiteral("(n >= 3,0 h|U-|U1)"));
        else
            CellFmt(frm, 2, 6, QStringLiteral("(n >= %.2f h|U-|U1)"), day);
    } else {
        CellText(frm, 1, 6, QStringLiteral("keine erhöhte Taglüftung"));
    }
    SectionLeaveTable(frm, true);

    // opaque components, then ceiling, floor and inner walls by construction
    select(frm, "RB", block, r);
    // The next free row, shared by both loops below. It advances only after a component was
    // written, so skipped ones leave no gaps.
    int k = 1;
    // Row 1 exists in the fragment, later ones must be inserted. Call it once per component, after
    // its lookup succeeded.
    const auto row = [&] {
        if (k > 1)
            frm.InsertTableRow(k);
    };
    MemTable* fl = frm.FlaechenTabelle();
    const int kind = frm.FProjekt ? frm.FProjekt->ProjectKind() : 1;
    for (int n = 1; n <= 4; ++n) {
        const QByteArray s = QByteArray::number(n);
        // Up to four components are stored in numbered fields; n = 2 reads BID2, A2, UseShadows2
        // and so on. The joined name is a temporary that lives until the end of the statement,
        // which is long enough for the read.
        const int bid = r.integer(("BID" + s).constData());
        if (bid <= 0 || !fl)
            continue;
        // One lookup returns the three fields as a list in the order requested. An ID without a
        // matching row is skipped silently.
        const QVariant c = fl->lookup(QStringLiteral("ID"), {bid}, QStringLiteral("Bauteilname;Neigung;Ausrichtung"));
        if (!c.isValid())
            continue;
        const QVariantList cv = c.toList();
        row();
        CellText(frm, 0, k, cv.value(0).toString());
        CellFmt(frm, 1, k, QStringLiteral("%.0n"), cv.value(1).toDouble());
        const int a = cv.value(2).toInt();
        // Project kind 1 stores the orientation as the report's code; for other kinds it is
        // converted before the range check.
        CellText(frm, 2, k, orientationName(r, kind == 1 ? a : wb::project::ConvertAusrichtung(a)));
        CellFmt(frm, 3, k, QStringLiteral("%.1n"), r.num(("A" + s).constData()));
        if (!r.flag(("UseShadows" + s).constData())) {
            CellText(frm, 4, k, QStringLiteral("keine"));
        } else {
            frm.SelectCell(4, k);
            frm.WriteFmt(QStringLiteral("horizontal %d° bis %d° %s vertikal %d° bis %d°"),
                         {r.integer(("AziStart" + s).constData()), r.integer(("AziEnd" + s).constData()),
                          r.flag(("OrShadows" + s).constData()) ? QStringLiteral("oder") : QStringLiteral("und zugleich"),
                          r.integer(("HoriStart" + s).constData()), r.integer(("HoriEnd" + s).constData())});
        }
        ++k;
    }
    MemTable* au = frm.AufbauTabelle();
    // Names of the room fields for construction and area, with tilt and orientation as fixed
    // texts. Ceiling and floor both use the room's floor area, the inner walls their own area
    // fields.
    struct Inner {
        const char* id;
        const char* tilt;
        const char* orientation;
        const char* area;
    } inner[] = {{"CeilingID", "0", "hori.", "Flaeche"}, {"FloorID", "0", "hori.", "Flaeche"},
                 {"IW1ID", "90", "keine", "IW1A"},       {"IW2ID", "90", "keine", "IW2A"}};
    for (const Inner& w : inner) {
        const int id = r.integer(w.id);
        if (id <= 0 || !au)
            continue;
        const QVariant c = au->lookup(QStringLiteral("ID"), {id}, QStringLiteral("Bauteilname"));
        if (!c.isValid())
            continue;
        row();
        CellText(frm, 0, k, c.toString());
        CellFmt(frm, 1, k, QStringLiteral("%.0n"), QString::fromLatin1(w.tilt).toDouble());
        CellText(frm, 2, k, QString::fromLatin1(w.orientation));
        CellFmt(frm, 3, k, QStringLiteral("%.1n"), r.num(w.area));
        ++k;
    }
    SectionLeaveTable(frm, true);

    const std::vector<wb::project::TSommerFensterZeile> lines = windowLines(frm, r);
    // Here the returned sums are used, as no calculation follows. The shares refer to Flaeche, not
    // to the ABrutto printed above; a room without it gets no share table.
    const wb::project::TSommerNachweisErgebnis s = windowRows(frm, r, block, lines, float(r.num("Flaeche")));
    windowTotal(frm, int(lines.size()), s.Aw);
    shareCheck(frm, r, block, s);

    select(frm, "RR", block, r);
    CellText(frm, 0, 2, QStringLiteral("passive Kühlung"));
    if (r.flag("bPassiveCooling"))
        CellFmt(frm, 1, 2, QStringLiteral("Kühlleistung von %.2f kW wurde angesetzt"), r.num("Kuehlleistung"));
    else
        CellText(frm, 1, 2, QStringLiteral("nicht vorhanden"));
    SectionLeaveTable(frm, true);

    select(frm, "RE", block, r);
    // The permitted value goes first, in row 4, the reverse of the parameter order.
    frm.SelectCell(2, 4);
    frm.WriteBold(FormatText(QStringLiteral("%.0n"), {permitted}, frm.settings().UseThousandSeparator));
    frm.SelectCell(2, 5);
    frm.WriteBold(FormatText(QStringLiteral("%.0n"), {existing}, frm.settings().UseThousandSeparator));
    frm.SelectCell(0, 6);
    // Reaching the permitted value exactly still fulfils the proof.
    frm.WriteBold(existing > permitted ? QStringLiteral("\rDer Nachweis der maximal zulässigen Übertemperaturgradstunden wurde nicht erfüllt! "
                                                        "Es sind weitere Sonnenschutzmaßnahmen erforderlich!")
                                       : QStringLiteral("\rDer Nachweis der maximal zulässigen Übertemperaturgradstunden wurde erfüllt. "
                                                        "Es sind keine weiteren Sonnenschutzmaßnahmen erforderlich."));
    // the two charts the simulation left in its sub-folder
    Outside pictures;
    // InsertPicture is given bare file names, so the picture folder points to the simulation's
    // output meanwhile and is set back afterwards. The block suspended just above stays so until
    // the function returns.
    const QString keep = frm.pictureFolder;
    frm.pictureFolder = frm.SimulationDir();
    const int width = CmToTwips(16.0);
    // Without the office output the charts go into the table's last two cells. With it, the table
    // is left first and they follow as paragraphs of their own.
    if (!frm.office()) {
        frm.SelectCell(0, 7);
        frm.InsertPicture(QStringLiteral("C1.png"), false, width);
        frm.SelectCell(0, 8);
        frm.InsertPicture(QStringLiteral("C2.png"), false, width);
        SectionLeaveTable(frm, true);
    } else {
        SectionLeaveTable(frm, true);
        frm.InsertPicture(QStringLiteral("C1.png"), false, width);
        frm.NewParagraph();
        frm.InsertPicture(QStringLiteral("C2.png"), false, width);
        frm.NewParagraph();
    }
    frm.pictureFolder = keep;
    frm.NewParagraph();
}

} // namespace

// Writes the room on which the room table currently stands; callers position it first. The two
// numbers matter only when the room uses the simulation.
void WriteSummerHeatProtection(TfrmAusgabe& frm, qint64 block, double existing, double permitted)
{
    MemTable* t = frm.RaumTabelle();
    if (!t || !t->active() || t->isEmpty() || t->eof())
        throw EGUIException(QStringLiteral("Es ist kein Raum für den sommerlichen Wärmeschutz ausgewählt."));
    Room r;
    r.t = t;
    r.name = FieldValue(t, "Bauteilname").toString();
    r.id = QString::number(FieldValue(t, "ID").toLongLong());
    // The order of these locals matters. They are destroyed in reverse, so reset clears g_edit
    // before the block it points to ends, also after an exception, and no later call finds a
    // dangling pointer.
    TSectionEditBlock edit(frm);
    g_edit = &edit;
    struct Reset {
        ~Reset() { g_edit = nullptr; }
    } reset;
    frm.WriteFmtStyled(11, ReportDocument::stBold, QStringLiteral("Raum: %s\r"), {r.name});
    frm.NewParagraph();
    // The inner scope ends before the report starts, so the block is open again by then. The table
    // name follows the pattern of the others, such as RAG_5_12.
    if (r.flag("FMemoUsed")) {
        Outside o;
        WriteDimensionCalculation(frm, wb::project::MemoLines(*t, QStringLiteral("FMemo")), QStringLiteral("Berechnung der Grundfläche Ag:"),
                                  QStringLiteral("Grundfläche"), QStringLiteral("RAG_") + QString::number(block) + u'_' + r.id,
                                  QStringLiteral("%.1n m²"));
    }
    if (r.flag("bUseSimulation"))
        simulationReport(frm, r, block, existing, permitted);
    else
        solarInputMethod(frm, r, block);
}

// Writes each room into a side document of its own and joins them at the end, with a page break
// between rooms. A missing or inactive room table is no error here and writes nothing, unlike for
// the single room.
void WriteSummerHeatProtectionRooms(TfrmAusgabe& frm, qint64 block,
                                    const std::function<void(int roomId, double& existing, double& permitted)>& simulate)
{
    MemTable* rooms = frm.RaumTabelle();
    if (!rooms || !rooms->active())
        return;
    // Held by pointer so that a document's address stays valid while the vector grows; frm works
    // with the raw pointer.
    std::vector<std::unique_ptr<wb::shell::richtext::RichDocument>> parts;
    const auto join = [&] {
        TSectionEditBlock edit(frm);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (i > 0)
                frm.NewPage();
            frm.InsertFragmentDocument(*parts[i]);
        }
    };
    for (rooms->first(); !rooms->eof(); rooms->next()) {
        double existing = 0, permitted = 0;
        // The room written next is the one the table stands on after this call, so simulate has to
        // leave the current row in place.
        if (FieldValue(rooms, "bUseSimulation").toBool() && simulate)
            simulate(FieldValue(rooms, "ID").toInt(), existing, permitted);
        parts.push_back(std::make_unique<wb::shell::richtext::RichDocument>());
        frm.BeginSideDocument(parts.back().get());
        try {
            WriteSummerHeatProtection(frm, block, existing, permitted);
        } catch (...) {
            // The side document must be closed before joining, so that the parts go into the main
            // one. The rooms finished so far and the begun part of the failing one are kept, then
            // the error is passed on.
            frm.EndSideDocument();
            join();
            throw;
        }
        frm.EndSideDocument();
    }
    join();
}

void RunSummerProof(TfrmAusgabe& frm, int variant)
{
    // Has to come first: the room table read further down is the one belonging to the selected
    // variant.
    frm.SelectVariantTables(variant);
    frm.WriteHeading(QStringLiteral("Nachweis des sommerlichen Wärmeschutzes"), variant);
    frm.WriteBold(QStringLiteral("Berechnung nach DIN 4108-2:2013-02 "));
    frm.WriteBold(frm.FProjekt && frm.FProjekt->ProjectKind() == 2 ? QStringLiteral("für Nichtwohngebäude\r")
                                                                    : QStringLiteral("für Wohngebäude\r"));
    frm.NewParagraph();
    // the room current in the variant's own room table
    wb::project::TPrjTables2* tables = frm.FProjekt ? frm.FProjekt->VariantTables(variant) : nullptr;
    // The selection is taken from the variant's own table, whose current row marks the chosen
    // room. Only its ID is carried over, and the report's table is then moved to the same room.
    MemTable* source = tables ? tables->RaumTabelle : nullptr;
    MemTable* view = frm.RaumTabelle();
    if (!source || !source->active() || source->isEmpty() || source->eof() || !view || !view->active())
        throw EGUIException(QStringLiteral("Es ist kein Raum für den sommerlichen Wärmeschutz ausgewählt."));
    const QVariant id = FieldValue(source, "ID");
    view->locate(QStringLiteral("ID"), id);
    double existing = 0, permitted = 0;
    // FProjekt cannot be null at this point, because source was obtained through it. Without the
    // simulation both values stay 0 and are not used.
    if (FieldValue(view, "bUseSimulation").toBool())
        frm.FProjekt->SimulateRoom(variant, id.toInt(), frm.SimulationDir(), existing, permitted);
    // The fixed block number becomes part of the table names, for example RG_9999999_12.
    WriteSummerHeatProtection(frm, 9999999, existing, permitted);
}

} // namespace wb::report
