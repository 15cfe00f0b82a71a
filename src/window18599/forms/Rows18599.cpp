// The pages and the main-window binding of the DIN V 18599 windows as data.
#include "window18599/forms/Pages18599.h"
#include "window18599/forms/Catalogue18599.h"

namespace wb::window18599 {

using wb::shell::DescriptorKind;
using wb::shell::FieldDescriptor;
using wb::shell::fieldRow;
using wb::shell::withCaptionName;

namespace {

// Holds the pages, command bindings, grid columns, layout names, tree columns and key lookups of
// the windows as tables, read through the functions below the unnamed namespace. Where a table
// differs by window kind, its rows carry a mask with bit 1 << kind: kind 2 is 4, kind 3 is 8, and
// KB is 12 for both. Page rows take one more step, as pageRowsOf removes what the catalogue
// already shows before the result is kept. The tables refer to each other by plain text, so a
// source, field or control renamed in one has to be renamed in the others too.
constexpr int K3 = 1 << 3, K2 = 1 << 2, KB = K2 | K3;

// The record's ID, read-only; shown in debug mode only.
FieldDescriptor idRow(const char* name)
{
    return shell::keyRow(name, kNoHook18599);
}

// A key chosen by name: the list's listField shown, its "ID" stored in field.
FieldDescriptor lookupRow(const char* name, const char* field, const char* caption, const char* list, const char* listField)
{
    // The base row binds field, the place where the chosen key is stored; the list settings are
    // added to it afterwards. For the surfaces this means that AufbauID receives the ID while the
    // user sees the Bauteilname of AufbauDataSource.
    FieldDescriptor d = fieldRow(DescriptorKind::Lookup, name, field, caption);
    // QLatin1String takes one byte as one character, so list and listField have to stay plain
    // ASCII here; an umlaut from a UTF-8 source file would arrive as two wrong characters.
    d.listSource = QLatin1String(list);
    d.keyField = QStringLiteral("ID");
    d.listField = QLatin1String(listField);
    return d;
}

// Short aliases that keep the page rows narrow. They sit in the unnamed namespace and are
// therefore visible in this source file only.
constexpr auto T = DescriptorKind::Text;
constexpr auto D = DescriptorKind::DoubleSpin;
constexpr auto I = DescriptorKind::Spin;
constexpr auto C = DescriptorKind::Check;
constexpr auto M = DescriptorKind::Memo;

// Builds the whole list anew on each call, with both kinds mixed; pageRowsOf does the sorting out.
// A row that gives no mask at its end takes the default of TPageRow18599, both kinds. The position
// in the list is not the page number: the report page has tag 12 but stands last, after tags 13
// and 14.
std::vector<TPageRow18599> rows()
{
    std::vector<TPageRow18599> p;
    // The rows are filled by position, in the member order of TPageRow18599, so an empty part
    // still needs its braces. Here the {} after the fields says that the page has no grid; without
    // it the buttons would be read as grids.
    p.push_back({"TPProjekt", "Projekt", 0, "ProjektDataSource",
                 {fieldRow(T, "dbedtProjekt", "Projektbezeichnung", "Projektbezeichnung"),
                  fieldRow(T, "dbedtBearbeiter", "Bearbeiter", "Bearbeiter"), fieldRow(T, "dbedtBHName", "BHName", "Bauherr"),
                  fieldRow(T, "dbedtPLZBV", "PLZ", "PLZ Bauvorhaben", 0, 0, 2, 2),
                  fieldRow(T, "dbedtPLZKunde", "BHPLZ", "PLZ Bauherr", 0, 0, 2, 3),
                  fieldRow(T, "dbedtPrjBaujahr", "Baujahr", "Baujahr"),
                  fieldRow(D, "dbedtHG", "hg", "Geschosshöhe hG [m]", 0, 99, 2, 6), fieldRow(D, "dbedtLK", "LK", "Länge [m]", 0, 9999, 2),
                  fieldRow(D, "dbedtBk", "Bk", "Breite [m]", 0, 9999, 2), fieldRow(I, "dbedtNG", "NG", "Anzahl Geschosse", 0, 999, 0, 6),
                  fieldRow(M, "dbmemoVariablen", "Variablen", "Variablen"), idRow("dbedtID")},
                 {},
                 {{"btnBVariablen", 'b'}, {"btnEAWInfo", 'b'}, {"btnKontrollXML", 'B'}, {"btnGeDaTransExport", 'B'}}});
    // Without source, fields, grids or extras, this row contributes just the page's name, caption
    // and tag, and the comparison with the catalogue has nothing to remove.
    p.push_back({"TPEinstellungen", "Einstellungen", 1, "", {}, {}, {}});
    p.push_back({"TPGrundlagen", "Grundlagen", 2, "VariantenDataSource",
                 {fieldRow(D, "dbedtEwind", "Ewind", "Windschutzkoeffizient e", 0, 1, 3, 8),
                  fieldRow(D, "dbedtFwind", "Fwind", "Windschutzkoeffizient f", 0, 99, 2, 8)},
                 {},
                 {{"lblewind1", 'l'}, {"lblewind2", 'l'}, {"lblfwind1", 'l'}, {"lblfwind2", 'l'},
                  {"pnlGrundlagenEAW", 'p'}, {"dbrgDENAMode", 'p'}, {"btnDENAKurz", 'b'}, {"btnShowEAW", 'b'},
                  {"dbcbTeilbeheizung", 'c'}}});
    // withCaptionName gives the label an object name of its own. pageRowsOf looks up that name as
    // well, so a catalogue entry for ZVolLabel alone is enough to drop the row of dbceZoneVolumen.
    p.push_back({"TPZonen", "Zonen", 3, "ZonenDataSource",
                 {fieldRow(T, "dbedtZonen", "Bezeichnung", "Bezeichnung"),
                  withCaptionName(fieldRow(D, "dbceZoneVolumen", "Volumen", "Ve [m³]", 0, 99999999, 2), "ZVolLabel"),
                  withCaptionName(fieldRow(D, "dbceZoneLVolumen", "LVolumen", "&V [m³]", 0, 99999999, 2), "lblZoneVl"),
                  withCaptionName(fieldRow(D, "dbceZoneANGF", "ANGF", "An [m²]", 0, 99999999, 2), "lblZoneAn"),
                  fieldRow(C, "dbcbNAMode", "NAMode", "Nachtabsenkung"),
                  fieldRow(C, "cxDBCheckBoxRVDemandDependent", "bRVIsDemandDepending", "Lüftungsanlage ist bedarfsgeführt", 0, 0, 2, 4),
                  fieldRow(C, "cxDBCheckBox3", "bRVIsRunningContinuous", "Betriebszeit der WLA ganzjährig", 0, 0, 2, 4), idRow("dbedtID2")},
                 {{"GridZonenDBTableView1", "ZonenDataSource"}},
                 {{"cbedtV", 'l'}, {"lblOpTimeModus", 'l'}, {"rxdbcbOpTimeModus", 'p'}, {"edtnmech", 'e'}}});
    // The mask K2 keeps this page out of kind 3, which agrees with the command table, where
    // mmPrjRaeume is disabled on activation for K3. Change both together. The empty braces before
    // the mask stand for the extras.
    p.push_back({"TPRaeume", "Räume", 4, "RoomDataSource",
                 {fieldRow(T, "dbedtRoom", "Bauteilname", "Bezeichnung"),
                  fieldRow(C, "dbcbUseConstructions", "UseConstructions", "Bauteile und Fenster werden aus Geometrie erzeugt")},
                 {{"GridRoomsDBTableView1", "RoomDataSource"}}, {}, K2});
    // The field names "Zone innen" and "Zone aussen" contain a space and are repeated in the same
    // spelling in gridColumns18599 and gridLookups18599. Both hold a zone's ID, which the grid
    // replaces by the zone's Bezeichnung.
    p.push_back({"TPBauteile", "Bauteile", 5, "FlaechenDataSource",
                 {fieldRow(T, "dbedtBauteil", "Bauteilname", "Bezeichnung"), fieldRow(D, "dbceFlaeche", "Flaeche", "Fläche [m²]", 0, 9999999, 2),
                  fieldRow(I, "dbedtZoneInnen", "Zone innen", "Zone innen", 0, 10000000), fieldRow(I, "dbedtZoneAussen", "Zone aussen", "Zone außen", 0, 10000000),
                  fieldRow(I, "dbedtAusrichtung", "Ausrichtung", "Ausrichtung", 0, 9), fieldRow(D, "dbedtNeigung", "Neigung", "Neigung [°]", 0, 180, 1),
                  lookupRow("dblcbBauteilaufbau", "AufbauID", "Bauteilaufbau", "AufbauDataSource", "Bauteilname"), idRow("dbedtID3")},
                 {{"gridFlaechenDBTableView1", "FlaechenDataSource"}},
                 {{"cxDBlcbBauteilnachweis", 'p'}, {"lblBauteilnachweis", 'l'}}});
    // BauteilNr stores the ID of a row of FlaechenDataSource, the surface that the window belongs
    // to, and not a running number; gridLookups18599 resolves it to that surface's name.
    p.push_back({"TPFenster", "Fenster", 6, "FensterDataSource",
                 {fieldRow(T, "dbedtFenster", "Bauteilname", "Bezeichnung"), fieldRow(D, "dbceFFlaeche", "Flaeche", "Fläche [m²]", 0, 9999999, 2),
                  fieldRow(I, "dbedtFaktor", "Faktor", "Anzahl", 0, 99999), fieldRow(I, "dbedtBauteilNr", "BauteilNr", "in Bauteil", 0, 100000000),
                  fieldRow(D, "dbceUw", "Uw", "Uw [W/(m²K)]", 0, 99, 3), idRow("dbedtID5")},
                 {{"GridFensterDBTableView1", "FensterDataSource"}},
                 {{"cxDBlcbBauteilnachweisF", 'p'}, {"lblBauteilnachweisF", 'l'}}});
    // Limited to kind 2 like the room page; the command table has a separate K3 row that disables
    // mmPrjBeleuchtung there.
    p.push_back({"TPBeleuchtung", "Beleuchtung", 7, "BeleuchtungDataSource",
                 {fieldRow(T, "dbedtBeleuchtung", "Bezeichnung", "Bezeichnung")},
                 {{"GridBeleuchtungDBTableView1", "BeleuchtungDataSource"}}, {}, K2});
    p.push_back({"TPTechnik", "Technik", 8, "EnergieDataSource", {fieldRow(T, "dbedtTechnik", "Bezeichnung", "Bezeichnung"), idRow("dbedtID6")},
                 {{"GridEnergieDBTableView1", "EnergieDataSource"}}, {}});
    // The field is really named "Länge", with the umlaut, and gridColumns18599 repeats it that
    // way; a spelling with "ae" in one of the two would no longer name the same field.
    p.push_back({"TPWB", "Wärmebrücken", 9, "WBrueckenDataSource",
                 {fieldRow(T, "dbedtWB", "Bezeichnung", "Bezeichnung"), fieldRow(D, "dbedtWBLaenge", "Länge", "Länge [m]", 0, 999999, 2),
                  idRow("dbedtID8")},
                 {{"GridWBDBTableView1", "WBrueckenDataSource"}}, {}});
    // The choices belong to no data source of the page, so they are extras and not fields, and
    // each can be dropped singly when the catalogue has its name.
    p.push_back({"TPOekonomie", "Ökonomie", 10, "", {}, {},
                 {{"dbcbTipp1", 'o'}, {"dbcbTipp2", 'o'}, {"dbcbTippA", 'o'}, {"dbcbTippB", 'o'}, {"dbcbTippC", 'o'},
                  {"dbcbTippD", 'o'}, {"dbcbTippE", 'o'}}});
    // RaumDataSource is a different source from the RoomDataSource of TPRaeume, with its own grid
    // and its own layout stream, RAUMGRID beside ROOMGRID. The similar names are easy to mix up.
    p.push_back({"TPSommer", "sommerlicher WS", 11, "RaumDataSource", {fieldRow(T, "dbedtRaum", "Bauteilname", "Bezeichnung"), idRow("dbedtID9")},
                 {{"GridRaumDBTableView1", "RaumDataSource"}},
                 {{"lblSoWSInfo", 'l'}, {"lblSoNachweis", 'l'}, {"lblSoError", 'l'}, {"lblSvorh1", 'l'}, {"lblSvorh2", 'l'},
                  {"edtSvorh", 'e'}, {"lblSmax1", 'l'}, {"lblSmax2", 'l'}, {"edtSmax", 'e'}, {"edtSONachweis", 'e'}}});
    // This page and the next share the caption "Aufbauten", so only name, tag and source tell them
    // apart: AufbauDataSource serves the surfaces, FAufbauDataSource the windows.
    p.push_back({"BTTabAufbau", "Aufbauten", 13, "AufbauDataSource",
                 {fieldRow(T, "dbedtAufbau", "Bauteilname", "Bezeichnung"), fieldRow(I, "dbedtBauteiltyp", "Bauteiltyp", "Bauteiltyp", 0, 999)},
                 {{"cxGridAufbauDBBandedTableView1", "AufbauDataSource"}}, {}});
    p.push_back({"FTabAufbau", "Aufbauten", 14, "FAufbauDataSource",
                 {fieldRow(T, "dbedtFAufbau", "Bauteilname", "Bezeichnung"), fieldRow(D, "dbedtFUw", "Uw", "Uw [W/(m²K)]", 0, 99, 3),
                  fieldRow(D, "dbedtG", "G", "g [-]", 0, 1, 2)},
                 {{"cxGridFAufbauDBBandedTableView1", "FAufbauDataSource"}}, {}});
    // The page has no source, yet its grid names BerichtDataSource: a grid brings its own source
    // and does not depend on the page's. This grid has no entry in gridColumns18599 or
    // layoutView18599.
    p.push_back({"TPBericht", "Bericht", 12, "", {}, {{"GridBerichtDBTableView1", "BerichtDataSource"}}, {}});
    return p;
}

// The rows of a kind's pages; a field the catalogue shows (by name, or by field of the same
// source) is left to the catalogue.
std::vector<TPageRow18599> pageRowsOf(int kind)
{
    // A value other than 2 is treated as kind 3, the same fallback that the other functions taking
    // a kind use.
    const int bit = kind == 2 ? K2 : K3;
    std::vector<TPageRow18599> out;
    // Each row is taken as a copy because its fields and extras are thinned out below.
    for (TPageRow18599 r : rows()) {
        if (!(r.Kinds & bit))
            continue;
        // Decides whether a field would appear twice if the page kept it. The lambda refers to r
        // and kind, so it is of use only within this pass of the loop.
        const auto covered = [&](const FieldDescriptor& d) {
            // First test: the control's own name or, where it has one, its label's name is in the
            // catalogue.
            if (inCatalogue18599(kind, d.name) || (!d.captionName.isEmpty() && inCatalogue18599(kind, d.captionName)))
                return true;
            // Second test, for a field that the catalogue edits under another control name. Source
            // and field must both agree: a box on FensterDataSource with Flaeche does not remove
            // the Flaeche of the surfaces. The check for an empty field keeps two controls without
            // a field from counting as the same one.
            for (const TCatalogueBox18599& b : catalogueBoxes18599(kind))
                if (b.Source == QLatin1String(r.Source))
                    for (const FieldDescriptor& f : b.Fields)
                        if (!d.field.isEmpty() && f.field == d.field)
                            return true;
            return false;
        };
        // Grids are left as they are, and a page that loses all its fields still stays in the
        // result with its name and tag.
        std::erase_if(r.Fields, covered);
        // Extras carry no field name, so for them the object name alone decides.
        std::erase_if(r.Extras, [&](const std::pair<const char*, char>& e) {
            return inCatalogue18599(kind, QString::fromLatin1(e.first));
        });
        // The loop's copy is not read again after this point and can be moved.
        out.push_back(std::move(r));
    }
    return out;
}

} // namespace

const std::vector<TPageRow18599>& pageRows18599(int kind)
{
    // Both lists are built on the first call, whichever kind is asked for, and live until the
    // program ends, so the returned reference stays valid. The catalogue is consulted just this
    // once; a later change in it would not reach the pages.
    static const std::vector<TPageRow18599> k3 = pageRowsOf(3), k2 = pageRowsOf(2);
    return kind == 2 ? k2 : k3;
}

// Within one kind an item occurs once, but a command may serve several items: mmAusEAW hangs on
// mmAuswertungEnergieausweis and on btnDENA. Where the kinds need different states, the item has
// two rows with separate masks, as mmProjekt7 and mmProjekt13 do; giving one of them KB would bind
// the item twice. The number in an item's name is not a page tag: mmProjekt13 leads to
// mmPrjRaeume, while TPRaeume has tag 4.
const std::vector<TCommandRow18599>& commandRows18599()
{
    // item of the main window, our command, on activation, on deactivation, kinds
    static const std::vector<TCommandRow18599> rows = {
        {"btnPSave", "btnSave", 'E', 'D', KB},
        {"mmProjekt", "mmProjekt", 'E', 'D', KB},
        {"mmVarianten", "mmVarianten", 'E', 'D', KB},
        {"mmAuswertung", "mmAuswertung", 'E', 'D', KB},
        {"mmKernelXML", "mmKernelXML", 'E', 'D', KB},
        {"mmNKTExport", "mmExpNKT", 'E', 'D', KB},
        {"mmChangeBST", "mmPrjBaustoffErsetzen", 'E', 'D', KB},
        {"mmChangeBSTV", "mmVarBaustoffErsetzen", 'E', 'D', KB},
        {"mmProjektArchiv", "mmPrjArchivEAW", 'E', 'D', KB},
        {"mmKernelINI", "mmKernelINI", 'E', 'D', KB},
        {"mmKfWExport", "mmExpKfW", 'E', 'D', KB},
        {"mmeLCAExport", "mmELCA", 'E', 'D', KB},
        {"mmGedatrans", "mmGedatrans", 'E', 'D', KB},
        {"mmSanBW", "mmExpSFPBW", 'E', 'D', KB},
        {"mmiSFP", "mmExpISFP", 'E', 'D', KB},
        {"mmProjekt1", "mmPrjDaten", '-', 'U', KB},
        {"mmProjekt2", "mmPrjEinstellungen", '-', 'U', KB},
        {"mmProjekt3", "mmPrjGrundlagen", '-', 'U', KB},
        {"mmProjekt4", "mmPrjZonen", '-', 'U', KB},
        {"mmProjekt5", "mmPrjBauteile", '-', 'U', KB},
        {"mmProjekt6", "mmPrjFenster", '-', 'U', KB},
        {"mmProjekt7", "mmPrjBeleuchtung", 'D', 'U', K3},
        {"mmProjekt7", "mmPrjBeleuchtung", '-', 'U', K2},
        {"mmProjekt8", "mmPrjTechnik", '-', 'U', KB},
        {"mmProjekt9", "mmPrjWB", '-', 'U', KB},
        {"mmProjekt10", "mmPrjOekonomie", '-', 'U', KB},
        {"mmProjekt11", "mmPrjSommer", '-', 'U', KB},
        {"mmProjekt12", "mmPrjBericht", '-', 'U', KB},
        {"mmProjekt13", "mmPrjRaeume", 'D', 'U', K3},
        {"mmProjekt13", "mmPrjRaeume", '-', 'U', K2},
        {"mmPDeleteEAW", "mmPrjEAWLoeschen", '-', 'U', KB},
        {"mmProjektVarEin", "mmVarEin", '-', 'U', KB},
        {"mmProjektVarAus", "mmVarAus", '-', 'U', KB},
        {"mmProjektNeueVar", "mmVarNeu", '-', 'U', KB},
        {"mmProjektVarUmbenennen", "mmVarUmbenennen", '-', 'U', KB},
        {"mmProjektVarSort", "mmVarReihenfolge", '-', 'U', KB},
        {"mmProjektVarAktiv", "mmVarAktivieren", '-', 'U', KB},
        {"mmProjektVarLoeschen", "mmVarLoeschen", '-', 'U', KB},
        {"mmProjektVarKombi", "mmVarKombination", '-', 'U', KB},
        {"mmVarSpeichernAls", "mmVarAlsProjekt", '-', 'U', KB},
        {"mmVarDeleteInvest", "mmVarInvestLoeschen", '-', 'U', KB},
        {"mmAuswertungBericht", "mmAusBericht", '-', 'U', KB},
        {"mmAuswertungBauteil", "mmAusBauteil", '-', 'U', KB},
        {"mmAuswertungKurz", "mmAusKurz", '-', 'U', KB},
        {"mmAuswertungSommer", "mmAusSommer", '-', 'U', KB},
        {"mmAuswertungSondernachweis", "mmAusSonder", '-', 'U', KB},
        {"mmAuswertungEnergieausweis", "mmAusEAW", '-', 'U', KB},
        {"btnDENA", "mmAusEAW", '-', 'U', KB},
        {"mmAuswertungDetail", "mmAusDetail", 'E', 'D', KB},
        {"mmSpeichernProjekt", "btnSave", 'E', 'D', KB},
        {"mmSpeichernUnterProjekt", "btnSaveAs", 'E', 'D', KB},
        {"mmISBImport", "mmImpISB", 'D', 'D', KB},
        {"mmFotoImport", "mmImpLumeta", 'E', 'D', KB},
        {"mmPlanoraImport", "mmImpPlanora", 'E', 'D', KB},
        {"mmTessaroImport", "mmImpTessaro", 'E', 'D', KB},
        {"btnVarEin", "btnVarEin", 'E', 'D', KB},
        {"btnVarAus", "btnStammEin", 'E', 'D', KB},
        {"btnVarNeu", "mmVarNeu", 'E', 'D', KB},
        {"btnVarKombi", "mmVarKombination", 'E', 'D', KB},
        {"btnVarLoeschen", "mmVarLoeschen", 'E', 'D', KB},
        {"btnVarAktiv", "mmVarAktivieren", 'E', 'D', KB},
        {"btnBericht", "mmAusBericht", 'E', 'D', KB},
        {"btnBauteil", "mmAusBauteil", 'E', 'D', KB},
        {"btnSondernachweis", "mmAusSonder", 'E', 'D', KB},
        {"btnErgebnis", "mmAusKurz", 'E', 'D', KB},
        {"btnUndo", "btnUndo", '-', 'D', KB},
        {"btnRedo", "btnRedo", '-', 'D', KB},
    };
    return rows;
}

// Picks the rows whose mask contains the kind. For kind 3 the bit is 8: KB (12) passes, K2 (4)
// does not, so mmProjekt7 comes out once, with 'D'; for kind 2 it comes out with '-'.
std::vector<TCommandRow18599> commandRows18599(int kind)
{
    std::vector<TCommandRow18599> out;
    const int bit = 1 << (kind == 2 ? 2 : 3);
    // The order of the table is kept. The rows are copies, but their texts are literals, so the
    // pointers in them outlive the returned vector.
    for (const TCommandRow18599& r : commandRows18599())
        if (r.Kinds & bit)
            out.push_back(r);
    return out;
}

// Pairs each field with the control whose caption becomes the column head. That control need not
// be the one in rows(): the surface grid takes the head for Flaeche from dbceFlaechenFlaeche,
// while the page row edits the field in dbceFlaeche. The order of the pairs within a grid is the
// order in which the columns are listed.
const std::vector<wb::shell::TGridColumns>& gridColumns18599()
{
    static const std::vector<wb::shell::TGridColumns> rows = {
        // the room page's fields (the CAD's own fields stay in the drawing)
        {"GridRoomsDBTableView1",
         {{"Bauteilname", "dbedtRoomBezeichnung"}, {"LVolumen", "dbceRoomLVolumen"}, {"Volumen", "dbceRoomVolumen"},
          {"ANGF", "dbceRoomANGF"}, {"Height", "edtRoomHeight"}, {"Faktor", "dbspinRoomFaktor"}, {"Zone", "dblcbRoomZone"}}},
        // the other pages: their names, sizes, values and the keys the grids show by name
        {"GridZonenDBTableView1",
         {{"Bezeichnung", "dbedtZonen"}, {"LVolumen", "dbceZoneLVolumen"}, {"Volumen", "dbceZoneVolumen"},
          {"Wohnfläche", "dbceZoneFlaeche"}, {"ANGF", "dbceZoneANGF"}, {"UserProfile", "dblcbNutzung"}}},
        {"gridFlaechenDBTableView1",
         {{"Bauteilname", "dbedtBauteil"}, {"Flaeche", "dbceFlaechenFlaeche"}, {"Ausrichtung", "dbcbAusrichtung"},
          {"Neigung", "dbedtFlaechenNeigung"}, {"Zone innen", "dblcbFlaechenZoneVon"}, {"Zone aussen", "dblcbFlaechenZoneZu"},
          {"AufbauID", "dblcbBauteilaufbau"}, {"RoomID", "dblcbZugRoom"}, {"BeleuchtungID", "dblcbZugBeleuchtung"}}},
        {"GridFensterDBTableView1",
         {{"Bauteilname", "dbedtFenster"}, {"Flaeche", "dbceFensterFlaeche"}, {"Faktor", "dbedtFensterFaktor"},
          {"Uw", "cxDBButtonUw"}, {"Ausrichtung", "dbcbAusrichtung"}, {"BauteilNr", "dblcbFensterZugBauteil"},
          {"AufbauID", "dblcbFensterZugAufbau"}}},
        {"cxGridAufbauDBBandedTableView1",
         {{"Bauteilname", "dbedtAufbau"}, {"Bauteiltyp", "dblcbBauteiltyp"}, {"UWert", "dbceUWert"}}},
        {"cxGridFAufbauDBBandedTableView1",
         {{"Bauteilname", "dbedtFAufbau"}, {"Ug", "dbedtUg"}, {"Uf", "dbedtUf"}, {"G", "dbedtG"},
          {"Uw", "cxDBButtonEditStandardUw"}, {"gtot", "cxDBButtonEditgtot"}}},
        {"GridWBDBTableView1",
         {{"Bezeichnung", "dbedtWBruecken"}, {"Anzahl", "dbedtWBAnz"}, {"Länge", "dbceWBLaenge"},
          {"WBVFaktor", "cxdbeditPsi"}, {"Zone", "dblcbWBZone"}}},
        {"GridRaumDBTableView1", {{"Bauteilname", "dbeRaumBezeichnung"}, {"Flaeche", "dbceRaumFlaeche"}}},
        {"GridBeleuchtungDBTableView1",
         {{"Bezeichnung", "dbedtBeleuchtung"}, {"Flaeche", "dbceBeleuchtungFlaeche"},
          {"Faktor", "dbspinBeleuchtungFaktor"}, {"Zone", "dblcbBeleuchtungZoneRoom"}}},
        // the building services by the selectors of their editor
        {"GridEnergieDBTableView1",
         {{"Bezeichnung", "dbedtTechnik"}, {"Typ", "cbTyp"}, {"Funktion", "cbFunktion"}, {"SBNr", "dblcbStrKreis"}}},
    };
    return rows;
}

// Looks the stream name up by a plain scan. "WBGRID" gives "GridWBDBTableView1".
const char* layoutView18599(const QString& stream)
{
    static const std::pair<const char*, const char*> rows[] = {
        {"ZONETREE", "cxTreeListZonen"},
        {"FLAECHENGRID", "gridFlaechenDBTableView1"},
        {"AUFBAUGRID", "cxGridAufbauDBBandedTableView1"},
        {"FENSTERGRID", "GridFensterDBTableView1"},
        {"FAUFBAUGRID", "cxGridFAufbauDBBandedTableView1"},
        {"WBGRID", "GridWBDBTableView1"},
        {"RAUMGRID", "GridRaumDBTableView1"},
        {"ROOMGRID", "GridRoomsDBTableView1"},
        {"BELEUCHTUNGGRID", "GridBeleuchtungDBTableView1"},
    };
    // The comparison is case-sensitive, so "wbgrid" finds nothing. The names on the left are those
    // kept in project files; renaming one would cut existing files off from their stored layout.
    for (const auto& [name, view] : rows)
        if (stream == QLatin1String(name))
            return view;
    // An unknown stream gives an empty text and never a null pointer, so a caller can compare the
    // result directly.
    return "";
}

// Returns the columns in table order. For the zone tree both kinds get six columns, differing in
// one: tlAwohn for kind 3, tlAngf for kind 2. The lighting tree has two columns for kind 2 and
// none for kind 3.
std::vector<TTreeColumn18599> treeColumns18599(int kind, const char* tree)
{
    static const struct {
        const char* Tree;
        TTreeColumn18599 Column;
        int Kinds;
    } rows[] = {
        {"cxTreeListZonen", {"", "Bezeichnung"}, KB},
        {"cxTreeListZonen", {"tlInfo", ""}, KB}, // areas, coverages and their units
        {"cxTreeListZonen", {"tlVe", "Ve [m³]"}, KB},
        {"cxTreeListZonen", {"tlV", "V [m³]"}, KB},
        {"cxTreeListZonen", {"tlAwohn", "Awohn [m²]"}, K3},
        {"cxTreeListZonen", {"tlAngf", "Angf [m²]"}, K2},
        {"cxTreeListZonen", {"tlUserProfile", "Nutzungsprofil"}, KB},
        {"eltreeBeleuchtung", {"", "Bezeichnung"}, K2},
        {"eltreeBeleuchtung", {"1", "Fläche [m²] / Ausrichtung"}, K2},
    };
    const int bit = kind == 2 ? K2 : K3;
    std::vector<TTreeColumn18599> out;
    // qstrcmp compares the characters; comparing the pointers would fail for an equal name held
    // elsewhere in memory. A tree name not in the table leaves the result empty.
    for (const auto& r : rows)
        if ((r.Kinds & bit) && qstrcmp(r.Tree, tree) == 0)
            out.push_back(r.Column);
    return out;
}

// A row applies only where Source and Field both match, since field names recur: AufbauID leads to
// AufbauDataSource for surfaces but to FAufbauDataSource for windows. Most lists are keyed by
// "ID", but BauteilTypDataSource uses "Nr.", with the dot. SBNr points back into EnergieDataSource
// itself, so one building-services entry shows the name of another. The fixed lists leave key and
// shown field empty, and their List is not the name of a data source.
const std::vector<TGridLookup18599>& gridLookups18599()
{
    static const std::vector<TGridLookup18599> rows = {
        {"FlaechenDataSource", "AufbauID", "AufbauDataSource", "ID", "Bauteilname"},
        {"FlaechenDataSource", "Ausrichtung", "Ausrichtung", "", ""},
        {"FlaechenDataSource", "Zone innen", "ZonenDataSource", "ID", "Bezeichnung"},
        {"FlaechenDataSource", "Zone aussen", "ZonenDataSource", "ID", "Bezeichnung"},
        {"FlaechenDataSource", "RoomID", "RoomDataSource", "ID", "Bauteilname"},
        {"FlaechenDataSource", "BeleuchtungID", "BeleuchtungDataSource", "ID", "Bezeichnung"},
        {"FensterDataSource", "BauteilNr", "FlaechenDataSource", "ID", "Bauteilname"},
        {"FensterDataSource", "AufbauID", "FAufbauDataSource", "ID", "Bauteilname"},
        {"FensterDataSource", "Ausrichtung", "Ausrichtung", "", ""},
        {"AufbauDataSource", "Bauteiltyp", "BauteilTypDataSource", "Nr.", "Bauteiltyp"},
        {"RoomDataSource", "Zone", "ZonenDataSource", "ID", "Bezeichnung"},
        {"BeleuchtungDataSource", "Zone", "ZonenDataSource", "ID", "Bezeichnung"},
        {"WBrueckenDataSource", "Zone", "ZonenDataSource", "ID", "Bezeichnung"},
        {"EnergieDataSource", "Typ", "Anlagentyp", "", ""},
        {"EnergieDataSource", "Funktion", "Funktion", "", ""},
        {"EnergieDataSource", "SBNr", "EnergieDataSource", "ID", "Bezeichnung"},
    };
    return rows;
}

} // namespace wb::window18599
