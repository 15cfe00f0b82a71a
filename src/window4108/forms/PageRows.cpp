/*
 * Holds the residential window's pages, grid columns and key-to-name lists as static tables, so a
 * form is changed by editing rows, not widget code. build() fills the page table once, and
 * pageRows() hands it out by reference. The tables are tied together by plain strings: a grid view
 * named in a page row is the key of its columns in gridColumns(), and a data source with a field
 * name is the key in gridLookups(). A lookup without key and name fields refers to a fixed list,
 * which gridChoices() supplies. Renaming a control, grid or source therefore means changing each
 * table that spells it.
 */
#include "window4108/forms/PageRows.h"

#include "window4108/model/FieldRules.h"

namespace wb::window4108 {

using wb::shell::DescriptorKind;
using wb::shell::FieldDescriptor;
using wb::shell::fieldRow;
using wb::shell::withCaptionName;

namespace {

// The record's ID, read-only; shown in debug mode only.
FieldDescriptor idRow(const char* name, const char* field = "ID")
{
    // The field defaults to "ID"; the project page also uses this row for "GUID". Where a page has
    // such a row its object name carries its own number (dbedtID2, dbedtID8), so that no two of
    // them share a name.
    return shell::keyRow(name, -1, field);
}

// Takes the descriptor by value and returns it, so a tag can be set inside the braces of a table
// row, as for "PLZ" with 2 or "hg" with 8.
FieldDescriptor tagged(FieldDescriptor d, int tag)
{
    d.tag = tag;
    return d;
}

// Short names for the row tables below, local to this file. Choice has no letter; orientation(),
// its only user here, writes it out.
constexpr auto T = DescriptorKind::Text;
constexpr auto D = DescriptorKind::DoubleSpin;
constexpr auto S = DescriptorKind::Spin;
constexpr auto C = DescriptorKind::Check;
constexpr auto M = DescriptorKind::Memo;
constexpr auto L = DescriptorKind::Lookup;

// A field that stores another table's ID and shows that record's name. With "AufbauID",
// "AufbauDataSource" and "Bauteilname" the field keeps the number while the user picks from the
// construction names. Which name field fits depends on the source: zones carry "Bezeichnung",
// constructions and surfaces "Bauteilname".
FieldDescriptor lookup(const char* name, const char* field, const char* caption, const char* source,
                       const char* listField)
{
    FieldDescriptor d = fieldRow(L, name, field, caption);
    d.listSource = QString::fromLatin1(source);
    // The key is fixed here, so a list keyed by another field cannot use this helper;
    // gridLookups() has such a case with "Nr.".
    d.keyField = QStringLiteral("ID");
    d.listField = QString::fromUtf8(listField);
    return d;
}

// Stores the code, not the text: choosing "SO" writes 4. The items come from orientationItems(),
// which the grids use too, so editor and grid show the same word for a code.
FieldDescriptor orientation(const char* name)
{
    FieldDescriptor d = fieldRow(DescriptorKind::Choice, name, "Ausrichtung", "Ausrichtung");
    d.items = orientationItems();
    return d;
}

// Each row is filled by position: name, caption, page number, source, fields, grids, sub-page
// control, sub-pages, extras. A page that needs only extras must still write the empty "" and {}
// before them, or the values land in the wrong member. The page number is not the index in the
// vector, since 4 and 7 are not used: TPBauteile is element 4 but has number 5. Search by number
// or name, never by position.
std::vector<TPageRow> build()
{
    std::vector<TPageRow> p;
    // The second string is the control name, the third the table's field and the fourth the
    // caption. Field names keep their special letters ("Straße", "BHStraße") while control names
    // are plain ASCII, so the two must not be aligned. "Straße", "PLZ" and "Ort" belong to the
    // building project, the fields with BH in front to its owner. The caption "Wohnfläche" stands
    // here over ADIN276, not over the zones' field of that name.
    p.push_back({"TPProjekt", "Projekt", 0, "ProjektDataSource",
                 {fieldRow(T, "dbedtProjekt", "Projektbezeichnung", "Projektbezeichnung"),
                  fieldRow(T, "dbedtBearbeiter", "Bearbeiter", "Bearbeiter"),
                  fieldRow(T, "dbedtBHName", "BHName", "Bauherr"),
                  fieldRow(T, "dbedtBHVorname", "BHVorname", "Vorname Bauherr"),
                  fieldRow(T, "dbedtBHStrasse", "BHStraße", "Straße Bauherr"),
                  fieldRow(T, "dbedtBHOrt", "BHOrt", "Ort Bauherr"),
                  fieldRow(T, "dbedtStrasse", "Straße", "Straße Bauvorhaben"),
                  tagged(fieldRow(T, "dbedtPLZBV", "PLZ", "PLZ Bauvorhaben"), 2),
                  fieldRow(T, "dbedtOrt", "Ort", "Ort Bauvorhaben"),
                  fieldRow(T, "dbedtGebaeudeteil", "Gebaeudeteil", "Gebäudeteil"),
                  fieldRow(T, "dbedtPrjBaujahr", "Baujahr", "Baujahr"),
                  fieldRow(T, "dbedtBJGebaeude", "BJGebaeude", "Baujahr Gebäude (Text)"),
                  fieldRow(T, "dbedtBjAnlage", "BjAnlage", "Baujahr Anlage"),
                  fieldRow(T, "dbedtBjWaermeerzeuger", "BjWaermeerzeuger", "Baujahr Wärmeerzeuger (Text)"),
                  tagged(fieldRow(D, "dbedtHG", "hg", "Geschosshöhe hG [m]", 0, 99, 2), 8),
                  tagged(fieldRow(D, "dbedtADIN276", "ADIN276", "Wohnfläche [m²]", 0, 9999999, 2), 8),
                  tagged(fieldRow(S, "dbedtAnzWE", "AnzWE", "Anzahl Wohneinheiten", 0, 99999), 8),
                  fieldRow(M, "dbmemoVariablen", "Variablen", "Variablen"), idRow("dbedtID"), idRow("dbedtGUID", "GUID")},
                 {}, "", {}, {{"cxdbcbKundeOrt", 'o'}, {"cxDBLookupComboBox1", 'o'}, {"btnSingleValidation", 'B'},
                              {"btnKontrollXML", 'B'}, {"btnGeDaTransExport", 'B'}}});
    // Only name, caption and number: no descriptor row, grid or extra is declared for this page.
    p.push_back({"TPEinstellungen", "Einstellungen", 1, "", {}, {}, "", {}, {}});
    // No data source and no fields, only extras. The letter decides the kind, not the prefix of
    // the name: dbedtAnc is listed as a label ('l') and pnlGrundlagenEAW as a group ('g').
    p.push_back({"TPGrundlagen", "Grundlagen", 2, "", {}, {},
                 "", {},
                 {{"btnDiffKlima", 'b'}, {"btnMonat", 'b'}, {"btnEAWInfo", 'b'}, {"btnShowEAW", 'b'},
                  {"btnDENAKurz", 'b'}, {"btnSchadstoffe", 'b'}, {"btnEnergie", 'b'}, {"dbrgDENAMode", 'g'},
                  {"dbcbDENALWhoch", 'c'}, {"dbcbFesteAnlage", 'c'}, {"dbcbDichtheit", 'c'}, {"pnlGrundlagenEAW", 'g'},
                  {"lblAnc", 'l'}, {"dbedtAnc", 'l'}, {"dbcbWGCooling", 'c'}}});
    // Field names and captions differ here: "Volumen" is Ve, "LVolumen" is V and "Wohnfläche" is
    // An. The check box on "DIN" marks the zone as unheated, which its name does not tell.
    // Innentemperatur is the one numeric row in the table whose lower number is negative (-99).
    p.push_back({"TPZonen", "Zonen", 3, "ZonenDataSource",
                 {fieldRow(T, "dbedtZonen", "Bezeichnung", "Bezeichnung"),
                  withCaptionName(fieldRow(D, "dbceZoneVolumen", "Volumen", "Ve [m³]", 0, 99999999, 2), "ZVolLabel"),
                  withCaptionName(fieldRow(D, "dbceZoneLVolumen", "LVolumen", "V [m³]", 0, 99999999, 2), "lblZoneVl"),
                  withCaptionName(fieldRow(D, "dbceZoneFlaeche", "Wohnfläche", "An [m²]", 0, 99999999, 2), "lblZoneAn"),
                  withCaptionName(fieldRow(D, "dbedZTemp", "Innentemperatur", "Innentemperatur [°C]", -99, 99, 1), "zTempLabel"),
                  withCaptionName(fieldRow(D, "dbedZLW", "Luftwechsel", "Luftwechsel [1/h]", 0, 99, 2), "lblZLW"),
                  fieldRow(C, "dbcbDIN", "DIN", "&Diese Zone ist unbeheizt"),
                  fieldRow(C, "dbcbNAMode", "NAMode", "Nachtabsenkung"), idRow("dbedtID2")},
                 {{"GridZonenDBTableView1", "ZonenDataSource"}},
                 "", {},
                 {{"cbedtV", 'l'}, {"cbedtAn", 'l'}, {"cxDBButtonEditBBoden", 'b'}, {"VariZonenPanel", 'p'}}});
    // The page itself has neither source nor fields; both sub-pages inside PageControlBauteil
    // bring their own. A surface on the second one points to a construction of the first through
    // AufbauID. The inner and outer zone use different list sources, ZonenDataSource and
    // ZonenLookupDataSource, and must not be merged into one. The ampersand in "F&läche" marks the
    // letter for the keyboard shortcut.
    p.push_back({"TPBauteile", "Bauteile", 5, "", {}, {}, "PageControlBauteil",
                 {{"BTTabAufbau", "Aufbauten", "AufbauDataSource",
                   {fieldRow(T, "dbedtAufbau", "Bauteilname", "Bezeichnung"), fieldRow(D, "dbedtUWert", "UWert", "U [W/(m²K)]", 0, 99, 3),
                    idRow("dbedtID8")},
                   {{"cxGridAufbauDBBandedTableView1", "AufbauDataSource"}}},
                  {"BTTabFlaechen", "Flächen", "FlaechenDataSource",
                   {fieldRow(T, "dbedtBauteil", "Bauteilname", "Bezeichnung"), withCaptionName(fieldRow(D, "dbceFlaechenFlaeche", "Flaeche", "F&läche [m²]", 0, 99999999, 2), "FlaechenLabel"),
                    lookup("dblcbFlaechenAufbau", "AufbauID", "Aufbau", "AufbauDataSource", "Bauteilname"),
                    orientation("dbcbAusrichtung"),
                    lookup("dblcbFlaechenZoneVon", "Zone innen", "Zone innen", "ZonenDataSource", "Bezeichnung"),
                    // the outer side faces a zone or one of the four boundaries (outside air, ground, …)
                    lookup("dblcbFlaechenZoneZu", "Zone aussen", "angrenzende Zone", "ZonenLookupDataSource", "Bezeichnung"),
                    // shown for the ground-related types only (dblcbBauteilaufbauPropertiesChange)
                    withCaptionName(fieldRow(D, "cxDBButtonEditBStrich", "BStrich", "B' [m]", 0, 99999, 2), "lblBStrich"),
                    idRow("dbedtID3")},
                   {{"gridFlaechenDBTableView1", "FlaechenDataSource"}}}},
                 // "Fenster zuordnen" acts on the component shown here
                 {{"btnBTKopieren", 'b'}, {"btnFensterZuord", 'b'}, {"cxDBButtonEdit2", 'b'}, {"dbcbBTUTypisch", 'c'}, {"VariFlaechenPanel", 'p'}, {"VariAufbauPanel", 'p'},
                  {"cxDBlcbBauteilnachweis", 'l'}, {"lblBauteilnachweis", 'l'}}});
    // Built like the components page, with FAufbauDataSource for the window constructions. A
    // window has two links: BauteilNr names the surface it sits in, AufbauID its construction. The
    // AufbauID of a surface points into AufbauDataSource instead, so equal field names do not mean
    // equal lists.
    p.push_back({"TPFenster", "Fenster", 6, "", {}, {}, "PageControlFenster",
                 {{"FTabAufbau", "Aufbauten", "FAufbauDataSource",
                   {fieldRow(T, "dbedtFAufbau", "Bauteilname", "Bezeichnung"),
                    fieldRow(D, "dbedtUg", "Ug", "Ug [W/(m²K)]", 0, 99, 3), fieldRow(D, "dbedtUf", "Uf", "Uf [W/(m²K)]", 0, 99, 3),
                    fieldRow(D, "dbedtUp", "Up", "Up [W/(m²K)]", 0, 99, 3), fieldRow(D, "dbedtPsig", "Psig", "Ψg [W/(mK)]", 0, 9, 3),
                    fieldRow(D, "dbedtPsip", "Psip", "Ψp [W/(mK)]", 0, 9, 3), fieldRow(D, "dbedtDeltaU", "dU", "ΔU [W/(m²K)]", 0, 9, 3),
                    fieldRow(D, "dbedtG", "G", "g (Gesamtenergiedurchlassgrad)", 0, 1, 2),
                    fieldRow(D, "dbedttD65", "tD65", "τD65 (Lichttransmissionsgrad)", 0, 1, 2), idRow("dbedtID9")},
                   {{"cxGridFAufbauDBBandedTableView1", "FAufbauDataSource"}}},
                  {"FTabFlaechen", "Flächen", "FensterDataSource",
                   {fieldRow(T, "dbedtFenster", "Bauteilname", "Bezeichnung"), withCaptionName(fieldRow(D, "dbceFensterFlaeche", "Flaeche", "Fläche [m²]", 0, 99999999, 2), "lblFensterFlaeche"),
                    lookup("dblcbFensterZugBauteil", "BauteilNr", "Bauteil", "FlaechenDataSource", "Bauteilname"),
                    lookup("dblcbFensterZugAufbau", "AufbauID", "Fensteraufbau", "FAufbauDataSource", "Bauteilname"),
                    idRow("dbedtID5")},
                   {{"GridFensterDBTableView1", "FensterDataSource"}}}},
                 {{"btnFensterKopieren", 'b'}, {"dbcbFUTypisch", 'c'}, {"VariFensterPanel", 'p'},
                  {"VariFAufbauPanel", 'p'}, {"cxDBlcbBauteilnachweisF", 'l'}, {"lblBauteilnachweisF", 'l'}}});
    // Only the name and the ID are descriptor rows. Typ, Funktion and SBNr appear as grid columns
    // and get their texts through gridLookups().
    p.push_back({"TPTechnik", "Technik", 8, "EnergieDataSource",
                 {fieldRow(T, "dbeEnergieBezeichnung", "Bezeichnung", "Bezeichnung"), idRow("dbedtID6")},
                 {{"gridEnergieDBTableView1", "EnergieDataSource"}},
                 "", {}, {{"VariEnergiePanel", 'p'}}});
    p.push_back({"TPWB", "Wärmebrücken", 9, "WBrueckenDataSource",
                 {fieldRow(T, "dbedtWBruecken", "Bezeichnung", "Bezeichnung")},
                 {{"GridWBDBTableView1", "WBrueckenDataSource"}},
                 "", {}, {{"VariWBrueckenPanel", 'p'}}});
    // VariOekonPanel is listed as a group ('g'), while the other pages list their Vari panels as
    // 'p'; code that picks extras by letter meets it among the groups.
    p.push_back({"TPOekonomie", "Ökonomie", 10, "", {}, {}, "", {},
                 {{"grboxOekonomie", 'g'}, {"VariOekonPanel", 'g'}}});
    p.push_back({"TPSoWS", "sommerlicher WS", 11, "RaumDataSource",
                 {fieldRow(T, "dbeRaumBezeichnung", "Bauteilname", "Bezeichnung")},
                 {{"GridRaumDBTableView1", "RaumDataSource"}},
                 "", {}, {{"btnRaumKopieren", 'b'}, {"VariRaumPanel", 'p'}}});
    // The page source is empty because there are no fields; the grid names its own source.
    p.push_back({"TPBericht", "Bericht", 12, "", {}, {{"cxGridBerichtDBTableView1", "BerichtDataSource"}}, "", {}, {}});
    return p;
}

} // namespace

// The position in the array is the stored code, from 0 for "-" to 9 for "horizontal". Inserting or
// reordering a name would change the meaning of values already stored; a new one may only go to
// the end, with the loop bound raised.
QList<wb::shell::ChoiceItem> orientationItems()
{
    QList<wb::shell::ChoiceItem> out;
    const char* names[] = {"-", "N", "NO", "O", "SO", "S", "SW", "W", "NW", "horizontal"};
    for (int c = 0; c < 10; ++c)
        out.push_back({QString::fromLatin1(names[c]), c});
    return out;
}

// The key is source plus field: AufbauID is listed for surfaces and for windows, each with its own
// list. Rows with empty key and name fields name a fixed list of gridChoices(), and the strings
// must match exactly. Surfaces also refer to their own table through BauteilNr. The lookups in
// build() have their counterpart here, so a changed list source has to be changed in both places.
const std::vector<TGridLookup>& gridLookups()
{
    static const std::vector<TGridLookup> rows = {
        {"FlaechenDataSource", "AufbauID", "AufbauDataSource", "ID", "Bauteilname"},
        {"FlaechenDataSource", "Zone innen", "ZonenDataSource", "ID", "Bezeichnung"},
        {"FlaechenDataSource", "Zone aussen", "ZonenLookupDataSource", "ID", "Bezeichnung"},
        {"FlaechenDataSource", "BauteilNr", "FlaechenDataSource", "ID", "Bauteilname"},
        {"FlaechenDataSource", "Ausrichtung", "Ausrichtung", "", ""},
        {"FensterDataSource", "BauteilNr", "FlaechenDataSource", "ID", "Bauteilname"},
        {"FensterDataSource", "AufbauID", "FAufbauDataSource", "ID", "Bauteilname"},
        {"FensterDataSource", "Ausrichtung", "Ausrichtung", "", ""},
        {"WBrueckenDataSource", "Zone", "ZonenDataSource", "ID", "Bezeichnung"},
        {"AufbauDataSource", "Bauteiltyp", "BauteilTypDataSource", "Nr.", "Bauteiltyp"},
        {"EnergieDataSource", "Typ", "Anlagentyp", "", ""},
        {"EnergieDataSource", "Funktion", "Funktion", "", ""},
        {"EnergieDataSource", "SBNr", "EnergieLookupDataSource", "ID", "Bezeichnung"},
        {"RaumDataSource", "Bauteiltyp", "Bauart", "", ""},
        {"RaumDataSource", "BID1", "FlaechenDataSource", "ID", "Bauteilname"},
        {"RaumDataSource", "BID2", "FlaechenDataSource", "ID", "Bauteilname"},
        {"RaumDataSource", "BID3", "FlaechenDataSource", "ID", "Bauteilname"},
        {"RaumDataSource", "BID4", "FlaechenDataSource", "ID", "Bauteilname"},
        {"RaumDataSource", "FID1", "FensterDataSource", "ID", "Bauteilname"},
        {"RaumDataSource", "FID2", "FensterDataSource", "ID", "Bauteilname"},
        {"RaumDataSource", "FID3", "FensterDataSource", "ID", "Bauteilname"},
        {"RaumDataSource", "FID4", "FensterDataSource", "ID", "Bauteilname"},
        {"RaumDataSource", "FcTyp1", "Sonnenschutz", "", ""},
        {"RaumDataSource", "FcTyp2", "Sonnenschutz", "", ""},
        {"RaumDataSource", "FcTyp3", "Sonnenschutz", "", ""},
        {"RaumDataSource", "FcTyp4", "Sonnenschutz", "", ""},
    };
    return rows;
}

// An unknown name gives an empty list, which tells the caller that the list is a data source.
QList<wb::shell::ChoiceItem> gridChoices(const char* list)
{
    QList<wb::shell::ChoiceItem> out;
    // Orientation codes start at 0, those of the other lists at 1. There the code is the list size
    // before the entry is added, plus one: "Bereich" gets 1 and "Strang" 2, the values the plant
    // dialogs test in the field Funktion. The order of the texts is therefore part of the stored
    // data.
    if (qstrcmp(list, "Ausrichtung") == 0)
        out = orientationItems();
    else if (qstrcmp(list, "Anlagentyp") == 0) // coded 1..3
        for (const char* t : {"TW", "L", "H"})
            out.push_back({QString::fromUtf8(t), int(out.size()) + 1});
    else if (qstrcmp(list, "Funktion") == 0) // coded 1..6
        for (const char* t : {"Bereich", "Strang", "Übergabe ce", "Verteilung d", "Speicherung s", "Erzeugung g"})
            out.push_back({QString::fromUtf8(t), int(out.size()) + 1});
    else if (qstrcmp(list, "Bauart") == 0) // coded 1..3
        for (const char* t : {"leichte Bauart", "mittlere Bauart", "schwere Bauart"})
            out.push_back({QString::fromUtf8(t), int(out.size()) + 1});
    else if (qstrcmp(list, "Sonnenschutz") == 0) // coded 1..12, as the page's combos
        for (const TFcItem& i : fcItems())
            out.push_back({QString::fromUtf8(i.Text), int(out.size()) + 1});
    return out;
}

// The first string must equal a grid name of build() letter for letter, including case
// ("gridFlaechen..." but "GridFenster..."). In a column the first string is the field, the second
// the control whose caption heads it, the third an own heading where the control is empty. Control
// names need not come from build(); dbedFri, for one, does not.
const std::vector<wb::shell::TGridColumns>& gridColumns()
{
    // the page's fields first; then fields shown once the user or a stored layout shows them
    // (false); a field without a page control has its own head
    static const std::vector<wb::shell::TGridColumns> rows = {
        {"GridZonenDBTableView1",
         {{"Bezeichnung", "dbedtZonen"}, {"LVolumen", "dbceZoneLVolumen"}, {"Volumen", "dbceZoneVolumen"},
          {"Wohnfläche", "dbceZoneFlaeche"}, {"Innentemperatur", "dbedZTemp"}, {"Luftwechsel", "dbedZLW"},
          {"DIN", "dbcbDIN", "", false}, {"NAMode", "dbcbNAMode", "", false}, {"BBoden", "cxDBButtonEditBBoden", "", false}}},
        {"cxGridAufbauDBBandedTableView1",
         {{"Bauteilname", "dbedtAufbau"}, {"UWert", "dbedtUWert"}, {"Bauteiltyp", "dblcbBauteiltyp", "", false},
          {"Fri", "dbedFri", "", false}, {"Absorption", "dbedtAbsorption", "", false}, {"Abstrahlung", "dbedtEpsilon", "", false}}},
        {"gridFlaechenDBTableView1",
         {{"Bauteilname", "dbedtBauteil"}, {"Flaeche", "dbceFlaechenFlaeche"}, {"AufbauID", "dblcbFlaechenAufbau"},
          {"Ausrichtung", "dbcbAusrichtung"}, {"Zone innen", "dblcbFlaechenZoneVon"}, {"Zone aussen", "dblcbFlaechenZoneZu"},
          {"Neigung", "dbedtFlaechenNeigung", "", false}, {"Z", "dbedtFlaechenZ", "", false},
          {"BStrich", "cxDBButtonEditBStrich", "", false}, {"BauteilNr", "dblcbFlaechenzugBauteil", "", false},
          {"Investition", "dbceFlaechenInvest", "", false}}},
        {"cxGridFAufbauDBBandedTableView1",
         {{"Bauteilname", "dbedtFAufbau"}, {"Ug", "dbedtUg"}, {"Uf", "dbedtUf"}, {"Up", "dbedtUp"}, {"Psig", "dbedtPsig"},
          {"Psip", "dbedtPsip"}, {"dU", "dbedtDeltaU"}, {"G", "dbedtG"}, {"tD65", "dbedttD65"},
          {"Uw", "cxDBButtonEditStandardUw", "", false}, {"gtot", "cxDBButtonEditgtot", "", false}}},
        {"GridFensterDBTableView1",
         {{"Bauteilname", "dbedtFenster"}, {"Flaeche", "dbceFensterFlaeche"}, {"BauteilNr", "dblcbFensterZugBauteil"},
          {"AufbauID", "dblcbFensterZugAufbau"}, {"Ausrichtung", "dbcbAusrichtung", "", false},
          {"Uw", "cxDBButtonUw", "", false}, {"Faktor", "dbedtFensterFaktor", "", false},
          {"Rahmenanteil", "dbceRahmenanteil", "", false}, {"Fv", "dbedtFv", "", false},
          {"Investition", "dbceFensterInvest", "", false}}},
        // the building services under the labels of their editor beside the grid
        {"gridEnergieDBTableView1",
         {{"Bezeichnung", "dbeEnergieBezeichnung"}, {"Typ", "", "Typ"}, {"Funktion", "", "Funktion"},
          {"SBNr", "", "Strang"}, {"Anteil", "", "Anteil [%]"}, {"Faktor", "", "Faktor"},
          {"Investition", "", "Investition [€]"}}},
        // the thermal bridges' and rooms' pages edit little more than the name: their grid is
        // where the other fields are seen and edited
        {"GridWBDBTableView1",
         {{"Bezeichnung", "dbedtWBruecken"}, {"Typ1", "", "Beschreibung"}, {"Typ2", "dbedtBeschreibung2"},
          {"Anzahl", "dbedtWBAnz"}, {"Länge", "dbceWBLaenge"}, {"WBVFaktor", "cxdbeditPsi"},
          {"Verlust", "", "Verlust [W/K]"}, {"Zone", "dblcbWBZone"}, {"Investition", "dbceWBInvest"}}},
        {"GridRaumDBTableView1",
         {{"Bauteilname", "dbeRaumBezeichnung"}, {"Flaeche", "dbceRaumFlaeche"}, {"Bauteiltyp", "rxdbcbBauart"},
          {"BID1", "dblcbB1"}, {"A1", "dbeB1"}, {"BID2", "dblcbB2"}, {"A2", "dbeB2"},
          {"BID3", "dblcbB3"}, {"A3", "dbeB3"}, {"BID4", "dblcbB4"}, {"A4", "dbeB4"},
          {"FID1", "dblcbF1"}, {"Aw1", "dbeF1"}, {"FcTyp1", "rxdbcbSonnenschutz1"}, {"Fc1", "dbedtFc1"},
          {"FID2", "dblcbF2"}, {"Aw2", "dbeF2"}, {"FcTyp2", "rxdbcbSonnenschutz2"}, {"Fc2", "dbedtFc2"},
          {"FID3", "dblcbF3"}, {"Aw3", "dbeF3"}, {"FcTyp3", "rxdbcbSonnenschutz3"}, {"Fc3", "dbedtFc3"},
          {"FID4", "dblcbF4"}, {"Aw4", "dbeF4"}, {"FcTyp4", "rxdbcbSonnenschutz4"}, {"Fc4", "dbedtFc4"},
          {"bPassiveCooling", "", "passive Kühlung vorhanden"},
          // the thermal simulation's inputs, as its dialog heads them
          {"Height", "", "Geschoßhöhe [m]", false}, {"ABrutto", "", "Bruttofläche [m²]", false},
          {"VNet", "", "Nettovolumen [m³]", false}, {"Tagluftwechsel", "", "Tagluftwechsel [1/h]", false},
          {"Nachtluftwechsel", "", "Nachtluftwechsel [1/h]", false}, {"Kuehlleistung", "", "Kühlleistung [kW]", false}}},
    };
    return rows;
}

// build() runs at the first call only. The vector then lives until the program ends, so references
// and pointers into it stay valid.
const std::vector<TPageRow>& pageRows()
{
    static const std::vector<TPageRow> rows = build();
    return rows;
}

} // namespace wb::window4108
