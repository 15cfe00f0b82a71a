/*
 * Translates between the check tree of the calculation settings, the stored record and the
 * calculation mode, and derives from the mode which controls are usable. The row lists define the
 * trees; modeItems18599 ties modes to row numbers, and readTree18599 and showTree18599 carry ticks
 * into the record and back. Rows are addressed by bare position throughout, so the lists, the mode
 * mapping, both directions of the transfer and the "item:" names in the mode table must change
 * together. Kind 2 selects the non-residential tree and any other kind the residential one.
 */
#include "window18599/model/Settings18599.h"

#include <algorithm>
#include <optional>

namespace wb::window18599 {

using wb::project::TCheckKind;
using wb::project::TCheckTreeRow;
using wb::project::TCheckTreeState;
using O = TConfig18599;

namespace {

constexpr TCheckKind H = TCheckKind::Heading, S = TCheckKind::SubHeading, R = TCheckKind::Radio,
                     C = TCheckKind::Check, E = TCheckKind::Empty;

// The parent is the position of another row in the same list, or -1 at top level; on is the tick
// the row starts with. Both texts are converted from UTF-8, since the captions contain umlauts.
TCheckTreeRow row(int parent, TCheckKind kind, const char* text, bool on, const char* hint)
{
    return {parent, kind, QString::fromUtf8(text), on, QString::fromUtf8(hint)};
}

const char* const kTypHint = "Auswahl der Gebäudeart zur Festlegung des Höchstwertes des spezifischen\r\n"
                             "Transmissionswärmeverlustes Ht' nach EnEV Anlage 1 Tabelle 2";

std::vector<TCheckTreeRow> residentialRows()
{
    // Row 6 extends the shared hint. The local string may end with this function because row()
    // copies the text into a QString.
    const std::string typ6 = std::string(kTypHint) +
        ".\r\nEinseitig angebaut ist ein Wohngebäude, wenn von den vertikalen Flächen dieses Gebäudes,\r\n"
        "die nach einer Himmelsrichtung weisen, ein Anteil von 80 Prozent oder mehr an ein\r\n"
        "anderes Wohngebäude oder an ein Nichtwohngebäude mit einer Raum-Solltemperatur\r\n"
        "von mindestens 19 Grad Celsius angrenzt.";
    // The numbers in the comments are the positions the rest of the code uses. Inserting a row
    // shifts the following ones, including the parent numbers given here. Each parent stands above
    // its children, and each radio group starts with exactly one tick, so a fresh tree already
    // describes a complete configuration.
    return {
        /* 0*/ row(-1, H, "Berechnungsvorschrift Wohngebäude DIN V 18599 (EnEV 2014)", false, ""),
        /* 1*/ row(0, R, "Nachweis mit Anforderungen bis 31.12.2015", false,
                   "EnEV-Nachweis wird nach EnEV 2014 und den Anforderungen bis 31.12.2015 geführt"),
        /* 2*/ row(0, R, "Nachweis mit Anforderungen ab 01.01.2016", true,
                   "EnEV-Nachweis wird nach EnEV 2014 und den Anforderungen ab 01.01.2016 geführt"),
        /* 3*/ row(0, E, "", false, ""),
        /* 4*/ row(-1, H, "Gebäudetyp Wohngebäude nach EnEV", false, ""),
        /* 5*/ row(4, R, "freistehendes Wohngebäude", true, kTypHint),
        /* 6*/ row(4, R, "einseitig angebautes Wohngebäude", false, typ6.c_str()),
        /* 7*/ row(4, R, "alle anderen Gebäude ", false, kTypHint),
        /* 8*/ row(4, R, "Erweiterungen und Ausbauten von Wohngebäuden gemäß EnEV §9 Absatz 5", false, kTypHint),
        /* 9*/ row(4, E, "", false, ""),
        /*10*/ row(-1, H, "Berechnungsmodus Wohngebäude nach DIN V 18599", false, ""),
        /*11*/ row(10, R, "Energieausweis als öffentlich-rechtlicher Nachweis nach §16 Abs. 1 EnEV - Monatsbilanzverfahren",
                   true, "EnEV-Nachweis nach DIN V 18599 (Regelverfahren) für Neubau/Umbau mit EnEV-Nachweis\r\n"
                         "(Randbedingungen der EnEV)"),
        /*12*/ row(10, R, "Energieausweis zwecks Verkauf, Vermietung etc. nach §16 Abs. 2 EnEV (für Bestandsgebäude)",
                   false, "Berechnung eines bestehenden Gebäudes für den Energieausweis im Bestand\r\n"
                          "(Berechnung nach DIN V 18599 und EnEV)"),
        /*13*/ row(12, C, "bedarfsorientierter Ausweis", true,
                   "Berechnung eines bedarfsorientierten Energieausweises für Gebäudebestand"),
        /*14*/ row(12, C, "verbrauchsorientierter Ausweis", false,
                   "Ausstellung eines verbrauchsorientierten Energieausweises für Gebäudebestand"),
        /*15*/ row(10, R, "freie Berechnung Monatsbilanzverfahren DIN V 18599:2011-03", false,
                   "freie Berechnung nach DIN V 18599:2011-03; Klimazone und \r\nRandbedingungen können eingestellt werden"),
        /*16*/ row(10, R, "Nachweis KfW", false,
                   "Berechnung des Referenzgebäudes nach den Regeln der KfW für den Nachweis von KfW-Effizienzhäusern\r\n"
                   "oder Einzelmaßnahmen (es kann kein EnEV-Nachweis erstellt werden)"),
        /*17*/ row(16, R, "Effizienzhaus", true, "Nachweis KfW-Effizienzhaus"),
        /*18*/ row(16, R, "Einzelmaßnahmen", false, "Nachweis KfW Einzelmaßnahmen"),
        /*19*/ row(10, R,
                   "Bauteilverfahren für Sanierung bestehender Bauteile nach EnEV §9 Abs. 1 und Erweiterungen nach EnEV §9 Abs. 4",
                   false, "Bauteilverfahren für Sanierung bestehender Bauteile nach EnEV §9 Absatz 1 Satz 1 und\r\n"
                          "Anbauten/Erweiterungen nach EnEV §9 Abs. 4 ohne neuen Wärmeerzeuger\r\n"
                          "Das Gebäude wird nicht berechnet, es werden nur die U-Werte der Bauteile und Fenster nachgeweisen."),
        /*20*/ row(10, E, "", false, ""),
        /*21*/ row(-1, H, "Nachweis EnEV", false, "Optionen für die Nachweisführung der EnEV"),
        /*22*/ row(21, C, "das bestehende Gebäude wird umgebaut/saniert (es werden um 40% erhöhte zulässige Werte gem. §9 Abs. 1 EnEV angesetzt)",
                   false, "unzubauende Gebäude bekommen, wenn diese nach der \r\nEnEV berechnet werden, einen 40% Zuschlag zu den zulässigen \r\n"
                          "Werten Ht´ und Qp´ (siehe EnEV §9 Abs. 2)"),
        /*23*/ row(21, C, "Erweiterung oder Ausbau eines bestehenden Gebäudes (>50m² und mit neuem Wärmeerzeuger) nach EnEV §9 (5)",
                   false, "Es wird ein Nachweis für eine Erweiterung/Ausbau mit neuem Wärmeerzeuger gemäß \r\nEnEV §9 (5) geführt. "),
        /*24*/ row(21, E, "", false, ""),
        /*25*/ row(-1, H, "Ermittlung des Luftvolumens", false, "Optionen zur Berechnung des Luftvolumens V"),
        /*26*/ row(25, R, "Näherung Wohngebäude bis zu drei Vollgeschoße (V=0,76*Ve)", true,
                   "in den beheizten Zonen ist V (Luftvolumen) nicht einzutragen"),
        /*27*/ row(25, R, "Näherung Wohngebäude mehr als drei Vollgeschoße (V=0,80*Ve)", false, ""),
        /*28*/ row(25, R, "V wird bei den Zonen gesondert angegeben", false, "in den beheizten Zonen ist V (Luftvolumen) einzutragen"),
        /*29*/ row(25, R, "V wird berechnet (V = Ve - Bauteilvolumina)", false, ""),
        /*30*/ row(25, E, "", false, ""),
        /*31*/ row(-1, H, "unterer Gebäudeabschluss", false, "Berechnungsart der Bauteile des unteren Gebäudeabschlusses"),
        /*32*/ row(31, C, "Einfluß von fließendem Grundwasser bei erdberührten Bauteilen berücksichtigen", false,
                   "Die Temperaturkorrekturfaktoren für Bauteile im Erdreich erhöhen sich\r\nwegen des Einflusses von fließendem Grundwasser um 15%"),
        /*33*/ row(31, E, "", false, ""),
        /*34*/ row(31, S, "Fußboden auf dem Erdreich (ohne Keller)", false, ""),
        /*35*/ row(34, R, "ohne Randdämmstreifen", true, "Der Fußboden auf dem Erdreich (kein Keller!) ist ohne Perimeterdämmung"),
        /*36*/ row(34, R, "mit waagrechtem Randdämmstreifen (Breite min. 5m von außen)", false,
                   "Der Fußboden auf dem Erdreich (kein Keller!) ist mit waagrechter Perimeterdämmung\r\n(Breite min. 5m vom Rand aus) ausgeführt"),
        /*37*/ row(34, R, "mit senkrechtem Randdämmstreifen (Tiefe min. 2m von GOK, nur theoretischer Fall!)", false,
                   "Der Fußboden auf dem Erdreich (kein Keller!) ist mit senkrechter Perimeterdämmung\r\n(Tiefe 2m von GOK aus) ausgeführt; "
                   "da dies in der Praxis nicht vorkommt, ist das ein theoretischer Fall."),
        /*38*/ row(31, S, "Kellerdecke und Kellerinnenwand", false, ""),
        /*39*/ row(38, R, "zum unbeheizten Keller ohne Perimeterdämmung", true,
                   "Bei einer Kellerdecke über einem unbeheizten Keller ist keine\r\nseitliche Perimeterdämmung an den Kelleraußenwänden vorhanden"),
        /*40*/ row(38, R, "zum unbeheizten Keller mit Perimeterdämmung", false,
                   "Bei einer Kellerdecke über einem unbeheizten Keller ist eine\r\nseitliche Perimeterdämmung an den Kelleraußenwänden vorhanden"),
        /*41*/ row(-1, E, "", false, ""),
    };
}

// The non-residential tree: the captions the calculation names, laid out like the residential one
// (requirement level, mode, options).
std::vector<TCheckTreeRow> nonResidentialRows()
{
    // Positions differ from the residential list: row 5 is the mode 1 radio here but a building
    // type there, so a row number means nothing without its kind. Row 8 carries two check boxes,
    // rows 9 and 10, which count as mode 4 options when the tree is read.
    return {
        /* 0*/ row(-1, H, "Berechnungsvorschrift Nichtwohngebäude DIN V 18599 (EnEV 2014)", false, ""),
        /* 1*/ row(0, R, "Nachweis mit Anforderungen bis 31.12.2015 ", false, ""),
        /* 2*/ row(0, R, "Nachweis mit Anforderungen ab 01.01.2016", true, ""),
        /* 3*/ row(0, E, "", false, ""),
        /* 4*/ row(-1, H, "Berechnungsmodus Nichtwohngebäude nach DIN V 18599", false, ""),
        /* 5*/ row(4, R, "Energieausweis als öffentlich-rechtlicher Nachweis nach §16 Abs. 1 EnEV (1-Zonen-Modell oder Mehrzonen-Modell)",
                   true, ""),
        /* 6*/ row(4, R, "Energieausweis als öffentlich-rechtlicher Nachweis nach §16 Abs. 1 EnEV - vereinfachtes Verfahren (1-Zonen-Modell)",
                   false, ""),
        /* 7*/ row(4, R, "freie Berechnung Mehrzonenmodell DIN V 18599:2011-03", false, ""),
        /* 8*/ row(4, R, "Energieausweis zwecks Verkauf, Vermietung etc. nach §16 Abs. 2 EnEV (für Bestandsgebäude)", false, ""),
        /* 9*/ row(8, C, "bedarfsorientierter Ausweis", true, ""),
        /*10*/ row(8, C, "vereinfachtes Verfahren (1-Zonen-Modell) verwenden", false, ""),
        /*11*/ row(4, R, "Bauteilverfahren für Sanierung bestehender Bauteile nach EnEV §9 Abs. 1 und Erweiterungen nach EnEV §9 Abs. 4",
                   false, ""),
        /*12*/ row(4, E, "", false, ""),
        /*13*/ row(-1, H, "Nachweis EnEV", false, ""),
        /*14*/ row(13, C, "Berechnung für KfW-Effizienzhaus durchführen", false, ""),
        /*15*/ row(13, C, "Erweiterung oder Ausbau eines bestehenden Gebäudes nach EnEV §9 (5)", false, ""),
        /*16*/ row(13, C, "das bestehende Gebäude wird umgebaut/saniert (es werden um 40% erhöhte zulässige Werte gem. §9 Abs. 1 EnEV angesetzt)",
                   false, ""),
        /*17*/ row(13, E, "", false, ""),
        /*18*/ row(-1, H, "Geometrie", false, ""),
        /*19*/ row(18, C, "NGF wird bei den Zonen angegeben", false, ""),
        /*20*/ row(18, C, "Fußboden auf dem Erdreich nach DIN EN ISO 13370 für alle Zonen berechnen", true, ""),
        /*21*/ row(-1, E, "", false, ""),
    };
}

// An empty list gives false, although all_of alone would give true. Without that test a mode that
// has no rows would count as selected.
bool allTicked(const TCheckTreeState& t, const std::vector<int>& items)
{
    return !items.empty() && std::all_of(items.begin(), items.end(), [&t](int i) { return t.checked(i); });
}

} // namespace

// Both lists are built on the first call, whichever kind is asked for, and live until the program
// ends, so the returned reference can be kept.
const std::vector<TCheckTreeRow>& configTreeRows18599(int kind)
{
    static const std::vector<TCheckTreeRow> residential = residentialRows();
    static const std::vector<TCheckTreeRow> nonResidential = nonResidentialRows();
    return kind == 2 ? nonResidential : residential;
}

// Gives the rows that must all be ticked for a mode. The same mode can sit on different rows: mode
// 5 is row 11 in the non-residential tree and row 19 in the residential one. Modes 6 and 7 exist
// only in the residential tree, which in turn has no mode 2. An empty list means that the tree
// cannot show the mode.
std::vector<int> modeItems18599(int kind, int mode)
{
    if (kind == 2) {
        switch (mode) {
        case 1: return {5};
        case 2: return {6};
        case 3: return {7};
        case 4: return {8};
        case 5: return {11};
        default: return {};
        }
    }
    switch (mode) {
    case 1: return {11};
    case 3: return {15};
    case 4: return {12};
    case 5: return {19};
    // Modes 6 and 7 share row 16 and are told apart by the radio below it. The child alone proves
    // nothing, since row 17 starts ticked while row 16 does not.
    case 6: return {16, 17};
    case 7: return {16, 18};
    default: return {};
    }
}

bool isModeItem18599(int kind, int item)
{
    // The bound 7 is the highest mode number in modeItems18599; a higher mode would need it
    // raised. Modes without rows contribute nothing. In the residential tree row 12 is a mode
    // item, but its check boxes 13 and 14 are not.
    for (int m = 1; m <= 7; ++m)
        for (int i : modeItems18599(kind, m))
            if (i == item)
                return true;
    return false;
}

// When no mode has all its rows ticked, the fallback is returned, so an incomplete selection keeps
// the previous mode. If rows 11 and 15 of the residential tree were both ticked, the result would
// be 3, because mode 3 is tested after mode 1.
int modeFromItems18599(int kind, const TCheckTreeState& t, int fallback)
{
    // the order of the tests: the last match wins
    static const int residentialOrder[] = {1, 3, 4, 5, 6, 7};
    static const int nonResidentialOrder[] = {1, 2, 3, 4, 5};
    int m = fallback;
    if (kind == 2) {
        for (int mode : nonResidentialOrder)
            if (allTicked(t, modeItems18599(kind, mode)))
                m = mode;
    } else {
        for (int mode : residentialOrder)
            if (allTicked(t, modeItems18599(kind, mode)))
                m = mode;
    }
    return m;
}

// Tells whether the ticks have already left the mode in modus. With residential mode 1 and row 15
// clicked, the answer is true once row 11 has lost its tick; clicking row 11 while it stays ticked
// gives false. It has to be asked before modus is updated from the tree.
bool modeChangePending18599(int kind, const TCheckTreeState& t, int item, int modus)
{
    if (!isModeItem18599(kind, item))
        return false;
    const std::vector<int> own = modeItems18599(kind, modus);
    // A mode without rows in this tree has no ticks to lose, so no change is reported for it.
    return !own.empty() && !allTicked(t, own);
}

// The case labels are row numbers of the residential tree. The list starts with an empty line, and
// an item without a case returns just that line, so a caller testing for text cannot rely on the
// list being empty.
QStringList modeChangeLines18599(int item, const TModeChangeFacts18599& f)
{
    QStringList l{QString()};
    const QString intro = QStringLiteral("Folgende Eingaben im Projekt sind mindestens zu überprüfen, wenn ");
    switch (item) {
    case 11:
        l << intro + QStringLiteral("auf das \"EnEV Regelverfahren DIN V 18599\" umgestellt wird:") << QString()
          << QStringLiteral("- es wird immer mit einer Nachtabsenkung der beheizten Zonen gerechnet")
          << QStringLiteral("- eine erhöhte Luftwechselrate (1,0 1/h für undichte Bestandsgebäude) wird nicht angesetzt")
          << QStringLiteral("- es wird mit den Randbedingungen für den Nutzenergiebedarf nach EnEV und DIN V 18599 gerechnet");
        break;
    case 15:
        l << intro + QStringLiteral("auf die \"freie Berechnung nach DIN V 18599\" umgestellt wird:") << QString()
          << QStringLiteral("- die Einstellungen zur Nachtabsenkung bzw. Nachtabschaltung bei den beheizten Zonen ist zu überprüfen.");
        break;
    case 12:
        l << intro + QStringLiteral("auf den \"Energieausweis für den Gebäudebestand\" umgestellt wird:") << QString()
          << QStringLiteral("- ggf. sind die Verbrauchstwerte der Energieträger auf der \"Projekt\"-Seite einzutragen")
          << QStringLiteral("- ggf. ist das vereinfachte 1-Zonen-Modell auszuwählen, wenn die Bedingungen dafür erfüllt sind");
        break;
    case 19:
        l << intro + QStringLiteral("auf das Bauteilverfahren umgestellt wird:") << QString()
          << QStringLiteral("- Eingaben werden nur von der Bauteilaufbau- und Fensteraufbau-Seite berücksichtigt")
          << QStringLiteral("- im Bericht können nur Bausteine mit Berechnungen zum Bauteilverfahren verwendet werden");
        break;
    case 16:
        l << intro + QStringLiteral("auf das Rechenverfahren der KfW-Effizienzhäuser umgestellt wird:") << QString();
        // The two conditional lines appear only if the switch would alter the project: the An line
        // unless anModus is already 1, the climate line unless climateOnFirst is set.
        if (f.anModus != 1)
            l << QStringLiteral("- Gebäudenutzfläche An wird mit 0,32*Ve berechnet");
        if (!f.climateOnFirst)
            l << QStringLiteral("- Klimaregion wird auf Referenzklima umgestellt");
        l << QStringLiteral("- im Bericht können EnEV-Nachweis und Energieausweis nicht verwendet werden")
          << QStringLiteral("- unbeheizte Glasvorbauten werden gemäß der FAQ der KfW berechnet")
          << QStringLiteral("- der Verschattungsfaktor von Fenster wird im Referenzgebäude immer mit Fs = 0,9 angesetzt")
          << QStringLiteral("- der Temperaturkorrekturfaktor Fx von Bauteile zum unbeheizten Keller wird im "
                            "Referenzgebäude immer wie \"mit Perimeterdämmung\" angesetzt");
        break;
    default: break;
    }
    return l;
}

// ------------------------------------------------------------------ tree <-> record

namespace {

// Copies the ticks into the record and also corrects the tree where options exclude each other.
// The mode comes in by value: this branch uses it to decide which options are open but does not
// derive it from the ticks, unlike the non-residential branch.
void readResidential(TCheckTreeState& t, TConfig18599& c, int modus, int sync)
{
    // A value outside 1 to 3 leaves the stored setting as it is.
    if (sync >= 1 && sync <= 3)
        c.setSyncModus(sync);
    c.setFlag(O::oBedarfsAusweis, false);
    c.setFlag(O::oVerbrauchsAusweis, false);
    c.setByte(O::oOneZone, 0);
    c.setByte(O::oApplied2, 1);
    if (t.checked(1))
        c.setByte(O::oAnforderungsStand, 0);
    if (t.checked(2))
        c.setByte(O::oAnforderungsStand, 1);
    // The type is stored counting from 0, so row 7 becomes 2. A negative result means that no row
    // of the group is ticked, and the field keeps its value.
    if (const int b = t.checkedAmong(5, 8); b >= 0)
        c.setInt32(O::oGebaeudeTyp, b - 5);
    // At least one kind of certificate has to stay chosen, so row 13 is ticked again when both are
    // off. This must precede the two flags below, which read these ticks and are set only while
    // row 12 is the selected mode.
    if (!t.checked(13) && !t.checked(14))
        t.setChecked(13, true);
    c.setFlag(O::oBedarfsAusweis, t.checked(12) && t.checked(13));
    c.setFlag(O::oVerbrauchsAusweis, t.checked(12) && t.checked(14));
    // These two groups are stored counting from 1, unlike the building type: row 26 becomes 1 and
    // row 29 becomes 4, row 35 becomes 1 and row 37 becomes 3. showTree18599 subtracts the 1
    // again.
    if (const int a = t.checkedAmong(26, 29); a >= 0)
        c.setInt32(O::oLuftvolumenModus, a - 25);
    if (const int r = t.checkedAmong(35, 37); r >= 0)
        c.setInt32(O::oRanddaemmungModus, r - 34);
    if (t.checked(39))
        c.setByte(O::oKellerPerimeter, 0);
    if (t.checked(40))
        c.setByte(O::oKellerPerimeter, 1);
    c.setFlag(O::oGrundwasser, t.checked(32));
    // Rows 22 and 23 can be chosen only in modes 1 and 6. In the other modes both are unticked and
    // disabled, which also clears their flags below.
    const bool open = modus == 1 || modus == 6;
    const auto setItem = [&t](int pos, bool on) {
        if (!on)
            t.setChecked(pos, false);
        t.setEnabled(pos, on);
    };
    // The order settles a conflict. If both rows are ticked, 23 is tested first and loses its tick
    // because of 22; the test for 22 then finds 23 off and keeps it. The flags are written
    // afterwards so that they record the corrected ticks.
    setItem(23, !t.checked(22) && open);
    setItem(22, !t.checked(23) && open);
    c.setFlag(O::oSanierung, t.checked(22));
    c.setFlag(O::oErweiterung, t.checked(23));
    // An extension forces type 3, the value row 8 stands for, and so has to come after the type
    // was taken from rows 5 to 8. With rows 5 and 23 ticked, 0 is stored first and then replaced
    // by 3.
    if (t.checked(23))
        c.setInt32(O::oGebaeudeTyp, 3);
    c.setByte(O::oApplied1, 1);
}

// The mode is a result here and is written back to the caller. It must be determined before the
// flags, since several of them hold only in certain modes.
void readNonResidential(TCheckTreeState& t, TConfig18599& c, int& modus, int sync)
{
    if (sync >= 1 && sync <= 3)
        c.setSyncModus(sync);
    if (t.checked(1))
        c.setByte(O::oAnforderungsStand, 0);
    if (t.checked(2))
        c.setByte(O::oAnforderungsStand, 1);
    modus = modeFromItems18599(2, t, modus);
    // Neither option of row 8 ticked falls back to row 9. The correction is made in every mode,
    // but row 9 reaches the record only in mode 4.
    if (!t.checked(9) && !t.checked(10))
        t.setChecked(9, true);
    c.setFlag(O::oBedarfsAusweis, modus == 4 && t.checked(9));
    // Mode 2 is a one-zone calculation in itself, while in mode 4 row 10 decides. In modes 1, 3
    // and 5 the flag is cleared even if row 10 is still ticked.
    c.setFlag(O::oOneZone, modus == 2 || (modus == 4 && t.checked(10)));
    c.setFlag(O::oKfW, t.checked(14) && (modus == 1 || modus == 2));
    c.setFlag(O::oSanierung, t.checked(16)); // BestandUmbau
    c.setFlag(O::oErweiterung, t.checked(15));
    // The record stores the opposite of the caption, so a ticked row 20 clears the flag;
    // showTree18599 inverts it again.
    c.setFlag(O::oNoGroundAllZones, !t.checked(20));
    c.setFlag(O::oApplied1, true);
    c.setFlag(O::oApplied2, true);
}

} // namespace

// May change the tree as well as the record, so the caller should redraw from t afterwards. The
// value of modus changes only for kind 2.
void readTree18599(int kind, TCheckTreeState& t, TConfig18599& c, int& modus, int sync)
{
    if (kind == 2)
        readNonResidential(t, c, modus, sync);
    else
        readResidential(t, c, modus, sync);
}

// The reverse of readTree18599: it sets ticks from the record and leaves the enabling of rows
// alone. Call it with the stored mode, because the mode rows are chosen from modus and not from
// the record.
void showTree18599(int kind, TCheckTreeState& t, const TConfig18599& c, int& modus)
{
    // A stored value outside the group ticks nothing, so the tree keeps the tick it had. For the
    // building type, 2 ticks row 7, while 4 or -1 is ignored.
    const auto tickIn = [&t](int first, int value, int count) {
        if (value >= 0 && value < count)
            t.setChecked(first + value, true);
    };
    tickIn(1, c.byte(O::oAnforderungsStand), 2);
    if (kind == 2) {
        for (int i : modeItems18599(2, modus))
            t.setChecked(i, true);
        // Row 9 is off only when the record has the one-zone flag without the oBedarfsAusweis
        // flag. If neither flag is set, it is ticked, matching the fallback used when reading.
        t.setChecked(9, c.flag(O::oBedarfsAusweis) || !c.flag(O::oOneZone));
        t.setChecked(10, modus == 4 && c.flag(O::oOneZone));
        t.setChecked(14, c.flag(O::oKfW));
        t.setChecked(16, c.flag(O::oSanierung));
        t.setChecked(15, c.flag(O::oErweiterung));
        t.setChecked(20, !c.flag(O::oNoGroundAllZones));
        return;
    }
    tickIn(5, c.int32(O::oGebaeudeTyp), 4);
    // The residential tree has no row for mode 2, so it is shown as mode 1. The caller's variable
    // is changed too, keeping the mode and the visible tick in step.
    if (modus == 2)
        modus = 1;
    // The 3 merely stands for a kind other than 2 and selects the residential mapping.
    for (int i : modeItems18599(3, modus))
        t.setChecked(i, true);
    tickIn(26, c.int32(O::oLuftvolumenModus) - 1, 4);
    tickIn(35, c.int32(O::oRanddaemmungModus) - 1, 3);
    t.setChecked(13, c.flag(O::oBedarfsAusweis));
    t.setChecked(14, c.flag(O::oVerbrauchsAusweis));
    t.setChecked(32, c.flag(O::oGrundwasser));
    t.setChecked(22, c.flag(O::oSanierung));
    t.setChecked(23, c.flag(O::oErweiterung));
    if (c.byte(O::oKellerPerimeter) == 1)
        t.setChecked(40, true);
    else if (c.byte(O::oKellerPerimeter) == 0)
        t.setChecked(39, true);
}

// The defaults come from the starting ticks of the row lists by way of the normal reading path, so
// changing a starting tick also changes new records. In the residential tree row 2 gives
// oAnforderungsStand 1, row 5 building type 0 and row 26 air volume mode 1. Mode 1 and sync 2 are
// the starting values; the local mode is dropped, so a caller has to keep its own.
TConfig18599 newConfig18599(int kind)
{
    TCheckTreeState t(configTreeRows18599(kind));
    TConfig18599 c;
    c.setByte(O::oEnEVFassung, 2);
    int modus = 1;
    readTree18599(kind, t, c, modus, 2);
    return c;
}

// ------------------------------------------------------------------ mode-dependent controls

const std::vector<TModusRow18599>& modusRows18599()
{
    // columns: modes 1 and 6, 3, 4, 5, 7
    static const std::vector<TModusRow18599> rows = {
        {"dbedtEwind;dbedtFwind;lblewind1;lblewind2;lblfwind1;lblfwind2", "DED=="},
        {"item:13;item:14", "DDEDD"},
        {"item:17;item:18", "kDDDE"},
        {"item:21", "EDD=="},
        {"item:22", "cDDED"},
        {"item:23", "bDD=="},
        {"btnDENA;mmAuswertungEnergieausweis", "EDE=="},
        {"pnlGrundlagenEAW", "DDEDD"},
        {"btnEAWInfo", "EDEDD"},
        {"dbrgDENAMode", "aDEDD"},
        {"btnDENAKurz", "dDmDD"},
        {"lblOpTimeModus;rxdbcbOpTimeModus", "Dzz=="},
        {"dbcbTeilbeheizung", "DED=="},
        {"cxDBlcbBauteilnachweis;cxDBlcbBauteilnachweisF;lblBauteilnachweis;lblBauteilnachweisF", "HHHSS"},
        {"btnShowEAW", "xD=DD"},
    };
    return rows;
}

// Looks up one column of modusRows18599 and turns its letters into control states. It only
// collects the changes and touches no control itself.
TModusEffects modusEffects18599(int modus, const TModusFacts18599& f)
{
    TModusEffects e;
    // The columns do not follow the mode numbers: modes 1 and 6 share column 0 and mode 7 uses
    // column 4. A mode without a column, such as 2, returns before changed is set.
    int col = -1;
    switch (modus) {
    case 1:
    case 6: col = 0; break;
    case 3: col = 1; break;
    case 4: col = 2; break;
    case 5: col = 3; break;
    case 7: col = 4; break;
    default: return e;
    }
    e.changed = true;
    for (const TModusRow18599& r : modusRows18599()) {
        // Each States string needs one character per column, five in all; a shorter one would be
        // read past its end for mode 7.
        const char code = r.States[col];
        // Left empty, these mean that the row has no say, and no entry is made for its controls.
        // That differs from false, which disables or hides them.
        std::optional<bool> enabled, visible;
        switch (code) {
        case 'E': enabled = true; break;
        case 'D': enabled = false; break;
        case 'S': visible = true; break;
        case 'H': visible = false; break;
        case 'a': enabled = f.item22; break;
        // Codes b and c keep rows 22 and 23 exclusive in column 0: item:23 is enabled while item22
        // is false, and item:22 while item23 is false. This mirrors the exclusion in
        // readResidential.
        case 'b': enabled = !f.item22; break;
        case 'c': enabled = !f.item23; break;
        // Column 0 serves two modes, so this code separates them: rows 17 and 18 are enabled in
        // mode 6 and disabled in mode 1.
        case 'k': enabled = modus == 6; break;
        case 'd': enabled = f.item22 && f.denaMode == 2; break;
        case 'm': enabled = f.denaMode == 2; break;
        case 'x': enabled = f.calcModus != 6; break;
        case 'z':
            // This code can only enable. Without a conditioned zone no entry is made, so the
            // controls are not disabled by it.
            if (f.zoneConditioned)
                enabled = true;
            break;
        default: break; // '=': same
        }
        for (const QString& c : QString::fromLatin1(r.Controls).split(QLatin1Char(';'))) {
            if (enabled)
                e.Enabled.insert(c, *enabled);
            if (visible)
                e.Visible.insert(c, *visible);
        }
    }
    // climate selection and its label
    if (col == 0) {
        // With experimental set, neither the climate nor its two controls get an entry in modes 1
        // and 6. Modes 5 and 7 have no branch here and leave the climate alone as well.
        if (!f.experimental) {
            e.climate = TModusClimate::Reference;
            e.Enabled.insert(QStringLiteral("KlimaDBComboBox"), false);
            e.Enabled.insert(QStringLiteral("lblKlimatabelle"), false);
        }
    } else if (col == 1) {
        e.climate = TModusClimate::Free;
        e.Enabled.insert(QStringLiteral("KlimaDBComboBox"), true);
        e.Enabled.insert(QStringLiteral("lblKlimatabelle"), true);
    } else if (col == 2) {
        e.climate = TModusClimate::Reference;
        e.Enabled.insert(QStringLiteral("KlimaDBComboBox"), false);
        e.Enabled.insert(QStringLiteral("lblKlimatabelle"), false);
    }
    // the component-proof cases
    if (col == 3 || col == 4) {
        const QString label = col == 3 ? QStringLiteral("Angaben zum Bauteilnachweis EnEV Anlage 3")
                                       : QStringLiteral("Angaben zum Bauteilnachweis KfW Einzelmaßnahmen");
        const QString hint = col == 3 ? QStringLiteral("Auswahl des zutreffenden Falles zum Bauteilnachweis in\r\n"
                                                       "bestehenden und umgebauten Gebäuden nach EnEV Anlage 3")
                                      : QStringLiteral("Auswahl des zutreffenden Falles zum Bauteilnachweis\r\n"
                                                       "bei KfW Einzelmaßnahmen");
        for (const char* l : {"lblBauteilnachweis", "lblBauteilnachweisF"})
            e.Texts.insert(QString::fromLatin1(l), label);
        for (const char* c : {"cxDBlcbBauteilnachweis", "cxDBlcbBauteilnachweisF"})
            e.Hints.insert(QString::fromLatin1(c), hint);
        // Both proofs choose from one list of cases, and the filters split it by ID: mode 5 gets
        // those below 100, mode 7 those above.
        e.Filter = col == 3 ? QStringLiteral("ID < 100") : QStringLiteral("ID > 100");
    }
    // The caption follows calcModus from the facts and not the modus argument, so mode 1 with
    // calcModus 6 also shows "KfW". Outside column 0 both texts are the plain version.
    if (col == 0 && f.calcModus == 6) {
        e.StatusText = QStringLiteral("KfW");
        e.DockCaption = f.enevVersion + QStringLiteral("/KfW-Effizienzhaus");
    } else {
        e.StatusText = e.DockCaption = f.enevVersion;
    }
    return e;
}

// A key such as "item:22" addresses row 22; the five characters of the prefix are cut off. Other
// keys name window controls and are skipped. The row numbers in the mode table follow the
// residential list, and only the enabled state changes, not the ticks.
void applyTreeEffects18599(TCheckTreeState& t, const TModusEffects& e)
{
    for (auto it = e.Enabled.cbegin(); it != e.Enabled.cend(); ++it)
        if (it.key().startsWith(QLatin1String("item:")))
            t.setEnabled(it.key().mid(5).toInt(), it.value());
}

} // namespace wb::window18599
