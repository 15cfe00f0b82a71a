// The controls of the DIN V 18599 windows' pages beyond their main fields, as data.
#include "window18599/forms/Catalogue18599.h"
#include "project/model/ChoiceLists18599.h"
#include "window18599/model/WindowState.h"
#include "window4108/model/ControlCaptions.h"
#include "window4108/model/FieldRules.h"

#include <QHash>
#include <map>

namespace wb::window18599 {

using wb::shell::ChoiceItem;
using wb::shell::DescriptorKind;
using wb::shell::FieldDescriptor;

namespace {

// Builds, once per window kind, the list of boxes that describes each page's controls, and answers
// questions about it by control name. The static tables below are merged by build() in a fixed
// order: extra rows, compared controls from compareCatalogue(), captions, buttons, economic
// results. A box is identified by its page and data source together, and a control name already
// placed by an earlier step is not added again. The public functions read the two finished
// catalogues and change nothing. Kinds are filtered with one bit each, so kind 2 tests bit 4, kind
// 3 tests bit 8 and KB (12) passes for both.
constexpr int K2 = 1 << 2, K3 = 1 << 3, KB = K2 | K3;

// The table texts hold characters such as "²" and "ß" as UTF-8, so they must be converted here.
// Control names are compared through QLatin1String instead, which reads byte by byte, so those
// names have to stay plain ASCII to match.
QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// The page and data source of a comparison tag.
struct TTagPage {
    // These are the numbers used by the rows of compareCatalogue(), a different set from the hook
    // tags in TExtraRow: 2 means the components page here but a postcode look-up there.
    int Tag;
    const char* Page;
    const char* Source;
};
// Tags need to be unique, because build() keeps the last match. A comparison tag without a row
// here, such as 4, gets no page and its controls are left out of the catalogue.
const TTagPage kTagPages[] = {
    {1, "TPZonen", "ZonenDataSource"},         {2, "TPBauteile", "FlaechenDataSource"},
    {8, "BTTabAufbau", "AufbauDataSource"},    {3, "TPFenster", "FensterDataSource"},
    {10, "FTabAufbau", "FAufbauDataSource"}, {5, "TPWB", "WBrueckenDataSource"},
    {6, "TPSommer", "RaumDataSource"},         {9, "TPRaeume", "RoomDataSource"},
    {7, "TPBeleuchtung", "BeleuchtungDataSource"},
};

// The captions of the formula-marked labels: the label, the control it captions ("" standalone),
// the caption of the residential and of the non-residential window (nullptr: not in that window).
struct TCaption {
    const char* Label;
    // The name must equal a field's name exactly for build() to apply the text. An empty string
    // sends the row to the branch for labels that stand alone.
    const char* Control;
    // Both texts keep their "&" shortcut marks; captionTexts18599() passes them on,
    // kindCaption18599() strips them.
    const char* P3;
    const char* P2;
};
// Captions here win over the ones set when a field was created, which is why rows such as
// "dbedtLK" in kExtras can leave theirs empty. Only "lblgtot2" and "lblPsi2" have no control;
// build() names their partners in code, so another standalone label needs its partner added there
// too.
const TCaption kCaptions[] = {
    {"FlaechenLabel", "dbceFlaechenFlaeche", "F&läche [m²]", "F&läche [m²]"},
    {"lblFlaechenInvest", "dbceFlaechenInvest", "energetische &Kosten Bau [€/m²]", "In&vestitionspreis Bau [€/m²]"},
    {"lblA5m", "dbedtA5m", nullptr, "Abzug 5m-Regel [m²]"},
    {"lblUWert", "dbceUWert", "U [W/(m²K)]", "U [W/(m²K)]"},
    {"lblFensterFlaeche", "dbceFensterFlaeche", "&Fläche [m²]", "&Fläche [m²]"},
    {"lblUw", "cxDBButtonUw", "&Uw [W/(m²K)]", "&Uw [W/(m²K)]"},
    {"lblRA", "dbceRahmenanteil", "&R.-Ant. [%]", "&R.-Ant. [%]"},
    {"lblFensterInvest", "dbceFensterInvest", "energetische &Kosten Bau [€/m²]", "In&vestitionspreis Bau [€/m²]"},
    {"lblStandardUw", "cxDBButtonEditStandardUw", "Standardwert Uw [W/(m²K)]", "Standardwert Uw [W/(m²K)]"},
    {"lblgtot", "cxDBButtonEditgtot", "g", "g"},
    {"lblgtot2", "", " tot", " tot"},
    {"lblFsWinter", "cxDBButtonEditFsWinter", "Fs (&Winter)", "Fs (&Winter)"},
    {"lblFsSommer", "cxDBButtonEditFsSommer", "F&s (Sommer)", "F&s (Sommer)"},
    {"lblEnergieInvest", "dbceEnergieInvest", "energetische &Kosten Technik [€]", "In&vestitionspreis Bau [€]"},
    {"WBrueckenLabel", "dbceWBLaenge", "&Länge [m]", "&Länge [m]"},
    {"lblWBInvest", "dbceWBInvest", "energetische &Kosten Bau [€]", "In&vestitionspreis Bau [€]"},
    {"lblPsi1", "cxdbeditPsi", "Ψ", "Ψ"},
    {"lblPsi2", "", "     [&W/(mK)]", "     [&W/(mK)]"},
    {"lblBeleuchtungFlaeche", "dbceBeleuchtungFlaeche", nullptr, "&Fläche [m²]"},
    {"lblInvestBeleuchtung", "dbceInvestBeleuchtung", nullptr, "In&vestitionspreis Licht [€]"},
    {"lblZoneAn", "dbceZoneFlaeche", "&Awohn [m²]", "&A NGF [m²]"},
    {"ZVolLabel", "dbceZoneVolumen", "V&e [m³]", "V&e [m³]"},
    {"lblZoneVl", "dbceZoneLVolumen", "&V [m³]", "&V [m³]"},
    {"lblPL", "dbedtLK", "charakt. Länge L [m]", "charakt. Länge L [m]"},
    {"lblPB", "dbedtBk", "charakt. Breite B [m]", "charakt. Breite B [m]"},
    {"RFlaechenLabel", "dbceRaumFlaeche", "F&läche [m²]", "F&läche [m²]"},
    {"lblInvestBau", "dbceInvestBau", "energetische Mehrkosten Bau [€]", "&Investitionswert Bau [€]"},
    {"lblInvestTechnik", "dbceInvestTechnik", "energ. Mehrkosten Technik [€]", "&Investitionswert Technik [€]"},
    {"lblZoneANGF", "dbceZoneANGF", "&A NGF [m²]", nullptr},
    {"lblSanBWInvest", "dbceSanBWInvest", "&Gesamtinvestition [€]", nullptr},
    {"lblRoomANGF", "dbceRoomANGF", nullptr, "&A NGF [m²]"},
    {"lblRoomVolumen", "dbceRoomVolumen", nullptr, "V&e [m³]"},
    {"lblRoomLVolumen", "dbceRoomLVolumen", nullptr, "&V [m³]"},
};

// Item lists of the window's own choice controls (text and stored value, in order); the zone and
// lighting lists are the shared ones.
struct TItems {
    const char* Control;
    int Kinds;
    // Later items count up from this number, so inserting a text in the middle shifts the stored
    // value of all that follow. With First 1, "Kategorie III" is stored as 3 and the fifth text as
    // 5.
    int First; // the value of the first item
    std::vector<const char*> Texts;
};
const std::vector<TItems>& itemLists()
{
    static const std::vector<TItems> rows = {
        {"rxdbcbDKategorie", KB, 1,
         {"Kategorie I", "Kategorie II", "Kategorie III", "Kategorie IV", "Dichtheitsprüfung wurde durchgeführt"}},
    };
    return rows;
}

// Tries the sources in turn and returns the first that knows the control: sun protection,
// orientation, the shared lists, then the window's own. An empty result means no list exists, and
// comparedRow() relies on that to show a whole number field instead of a choice.
QList<ChoiceItem> itemsOf(const QString& control, int bit)
{
    QList<ChoiceItem> out;
    // A prefix test, so every control whose name begins this way shares one list. The values are
    // the positions in fcItems() counted from 1, which ties stored numbers to the order of that
    // list.
    if (control.startsWith(QLatin1String("rxdbcbSonnenschutz"))) {
        int v = 1;
        for (const wb::window4108::TFcItem& i : wb::window4108::fcItems())
            out.push_back({u(i.Text), v++});
        return out;
    }
    if (control == QLatin1String("dbcbAusrichtung")) {
        // The stored value is the orientation code itself, 0 to 9, so this list starts at 0 and
        // not at 1 like the one above.
        for (int c = 0; c <= 9; ++c)
            out.push_back({AusrichtungKuerzel(c), c});
        return out;
    }
    // The byte array needs a name of its own: constData() points into it and must stay valid
    // through the lookup and the comparison that follows.
    const QByteArray name = control.toLatin1();
    // The found list counts only when its control name equals the requested one exactly. Values
    // come from valueAt(), since they need not follow the item positions.
    if (const wb::project::TChoiceList18599* l = wb::project::choiceList18599(bit == K2 ? 2 : 3, name.constData());
        l && name == l->Control) {
        for (std::size_t i = 0; i < l->Items.size(); ++i)
            out.push_back({u(l->Items[i]), l->valueAt(i)});
        return out;
    }
    for (const TItems& l : itemLists())
        if ((l.Kinds & bit) && control == QLatin1String(l.Control)) {
            int v = l.First;
            for (const char* t : l.Texts)
                out.push_back({u(t), v++});
        }
    return out;
}

// The list behind a key lookup: by the field it stores and the table it stands in.
struct TLookupOf {
    // This is the comparison tag, which separates fields of the same name on different pages:
    // "AufbauID" is resolved for tag 3 only, while "RoomID" is resolved under any tag.
    int Tag; // comparison tag, 0 any
    const char* Field;
    const char* Source;
    const char* List;
};
const TLookupOf kLookups[] = {
    {0, "Zone innen", "ZonenDataSource", "Bezeichnung"}, {0, "Zone aussen", "ZonenDataSource", "Bezeichnung"},
    {0, "Zone", "ZonenDataSource", "Bezeichnung"},       {0, "DHWIsCoveredID", "ZonenDataSource", "Bezeichnung"},
    {2, "BauteilNr", "FlaechenDataSource", "Bauteilname"}, {3, "BauteilNr", "FlaechenDataSource", "Bauteilname"},
    {3, "AufbauID", "FAufbauDataSource", "Bauteilname"}, {0, "BeleuchtungID", "BeleuchtungDataSource", "Bezeichnung"},
    {0, "RoomID", "RoomDataSource", "Bauteilname"},      {6, "BID", "FlaechenDataSource", "Bauteilname"},
    {6, "FID", "FensterDataSource", "Bauteilname"},
};

// Returns the first row that fits, or null when the field is no known key. For tag 6 a
// four-character field also matches by its beginning, so numbered fields share one row: "BID1"
// finds the "BID" row and lists the components. "BID10" has five characters and finds nothing.
const TLookupOf* lookupOf(int tag, const QString& field)
{
    for (const TLookupOf& l : kLookups)
        if ((l.Tag == 0 || l.Tag == tag)
            && (field == QLatin1String(l.Field)
                || (tag == 6 && field.size() == 4 && field.startsWith(QLatin1String(l.Field)))))
            return &l;
    return nullptr;
}

// Fills the parts common to all fields and gives the two numeric kinds their wide limits; other
// kinds keep the descriptor's defaults. Choice items and list sources are not set here, so callers
// add them afterwards.
FieldDescriptor row(DescriptorKind kind, const QString& name, const QString& field, const QString& caption, int tag)
{
    FieldDescriptor d;
    d.kind = kind;
    d.name = name;
    d.field = field;
    d.caption = caption;
    d.tag = tag;
    if (kind == DescriptorKind::DoubleSpin) {
        d.minimum = -1e9;
        d.maximum = 1e9;
        d.decimals = 3;
    } else if (kind == DescriptorKind::Spin) {
        d.minimum = -1000000;
        d.maximum = 1000000000;
    }
    return d;
}

// The profile lists of the zones: the non-residential ones from the data module (the residential
// profiles are not in them), the residential zone's usage from its two profiles.
struct TProfileList {
    const char* Control;
    const char* Source;
    // Needed because "dblcbNutzung" occurs twice: its kind 2 row reads the user profiles, its kind
    // 3 row the residential ones.
    int Kinds;
};
const TProfileList kProfileLists[] = {{"dblcbNutzung", "UserProfilesDataSource", K2},
                                      {"dblcbNutzungWW", "DHWProfilesDataSource", K2},
                                      {"dblcbNutzung", "ResidentialProfilesDataSource", K3}};

// Null means the control has no profile list in this window. "dblcbNutzungWW" gives null for kind
// 3, and comparedRow() then makes it a plain text field under the Text rule.
const TProfileList* profileListOf(const QString& name, int bit)
{
    for (const TProfileList& p : kProfileLists)
        if (name == QLatin1String(p.Control) && (p.Kinds & bit))
            return &p;
    return nullptr;
}

// A compared control as the page shows it: by its rule and the kind its name tells.
FieldDescriptor comparedRow(int tag, const QString& name, const QString& field, TCompareRule rule, int bit)
{
    // The name prefix tells a fixed choice ("dbcb") from a key lookup ("dblcb"). It only makes the
    // kind possible; the Integer rule below also demands that a list is found.
    const bool choice = name.startsWith(QLatin1String("rxdbcb")) || name.startsWith(QLatin1String("dbcb"))
        || name.startsWith(QLatin1String("cxdbcb"));
    const bool lookup = name.startsWith(QLatin1String("dblcb")) || name.startsWith(QLatin1String("cxdblcb"));
    // Number fields are the starting assumption, so every rule without a case of its own ends as a
    // decimal field.
    DescriptorKind kind = DescriptorKind::DoubleSpin;
    switch (rule) {
    case TCompareRule::Flag:
    case TCompareRule::UwFlag: kind = DescriptorKind::Check; break;
    case TCompareRule::Text:
        // Under this rule a lookup stores a text key, which applies to the component type and the
        // profiles. All other controls become text fields except "rxdbcbBauart", which is a choice
        // even if itemsOf() has no items for it.
        kind = name == QLatin1String("dblcbBauteiltyp") || profileListOf(name, bit) ? DescriptorKind::Lookup
            : name == QLatin1String("rxdbcbBauart")                                 ? DescriptorKind::Choice
                                                                                     : DescriptorKind::Text;
        break;
    case TCompareRule::Integer:
        // A lookup needs both the prefix and a row in kLookups, a choice both the prefix and at
        // least one item. Whatever fails, for example a "dbcb" control without a list, falls back
        // to a whole number field so that its value can still be shown.
        kind = lookup && lookupOf(tag, field) ? DescriptorKind::Lookup
            : choice && !itemsOf(name, bit).isEmpty() ? DescriptorKind::Choice
                                                      : DescriptorKind::Spin;
        break;
    default: break;
    }
    QString caption = wb::window4108::controlCaption(name, kind == DescriptorKind::Check);
    // Without a known caption the field name is shown. The comparison tag is deliberately not
    // passed on as the hook tag, because the two number sets mean different things.
    FieldDescriptor d = row(kind, name, field, caption.isEmpty() ? field : caption, kNoHook18599);
    if (kind == DescriptorKind::Choice)
        d.items = itemsOf(name, bit);
    if (kind == DescriptorKind::Lookup && name == QLatin1String("dblcbBauteiltyp")) {
        // the construction's component type: by name from the component types, stored by number
        d.listSource = QStringLiteral("BauteilTypDataSource");
        d.keyField = QStringLiteral("Nr.");
        d.listField = QStringLiteral("Bauteiltyp");
    } else if (const TProfileList* p = kind == DescriptorKind::Lookup ? profileListOf(name, bit) : nullptr) {
        // a zone's profile: by name from its list, stored by the kernel's id
        d.listSource = u(p->Source);
        d.keyField = QStringLiteral("strObjectID");
        d.listField = QStringLiteral("strName");
    } else if (kind == DescriptorKind::Lookup) {
        // Never null here: the Text rule yields a lookup only for the two cases handled above, and
        // the Integer rule only after lookupOf() has found a row with the same tag and field. A
        // new way to reach Lookup in the switch must keep this true.
        const TLookupOf* l = lookupOf(tag, field);
        d.listSource = u(l->Source);
        d.keyField = QStringLiteral("ID");
        d.listField = u(l->List);
    }
    return d;
}

// The reset-only controls of the zones: their fields.
const std::pair<const char*, const char*> kResetOnlyFields[] = {
    {"cxDBButtonEditBBoden", "BBoden"}, {"dbcbWBZuschlag", "WBZuschlag"}, {"dbcbCWirk", "CWMode"}};

// Empty parts are dropped, so "a;;c" gives two entries and "c" moves to index 1. Since build()
// pairs controls and fields by index, a gap in the middle of a list would shift the later pairs.
QStringList split(const char* s)
{
    return u(s).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// Rows of the modified hook's tag table and the rest of the pages' named controls:
// page, source, kind, name, field, caption, tag, kinds.
struct TExtraRow {
    const char* Page;
    const char* Source;
    char Kind; // t text, d number, i whole number, c check, o choice, D date
    const char* Name;
    const char* Field;
    const char* Caption;
    // The number passed on to the field's hook, or kNoHook18599 for none. It is unrelated to the
    // comparison tags of kTagPages.
    int Tag;
    int Kinds;
};
// These rows are placed before the compared controls, so for a name found in both, the kind, field
// and tag given here apply. The order of the rows is the order of the fields within a box. An
// empty caption is expected to have its text in kCaptions, as "dbceInvestBau" does.
const TExtraRow kExtras[] = {
    // project data, tag 0 (the town look-ups by postcode: tags 2 and 3)
    {"TPProjekt", "ProjektDataSource", 't', "dbedtID", "ID", "ID", kNoHook18599, KB},
    {"TPProjekt", "ProjektDataSource", 't', "dbedtProjekt", "Projektbezeichnung", "Projektbezeichnung", 0, KB},
    {"TPProjekt", "ProjektDataSource", 't', "dbedtBearbeiter", "Bearbeiter", "Bearbeiter", 0, KB},
    {"TPProjekt", "ProjektDataSource", 't', "dbedtAktenzeichen", "Aktenzeichen", "Aktenzeichen", 0, KB},
    {"TPProjekt", "ProjektDataSource", 't', "dbedtStrasse", "Straße", "Straße", 0, KB},
    {"TPProjekt", "ProjektDataSource", 't', "dbedtPLZBV", "PLZ", "PLZ Bauvorhaben", 2, KB},
    {"TPProjekt", "ProjektDataSource", 't', "dbedtGemarkung", "Gemarkung", "Gemarkung", 0, KB},
    {"TPProjekt", "ProjektDataSource", 't', "dbedtFlurnummer", "Flurnummer", "Flurnummer", 0, KB},
    {"TPProjekt", "ProjektDataSource", 'i', "dbedtPrjBaujahr", "Baujahr", "Baujahr", 0, KB},
    {"TPProjekt", "ProjektDataSource", 't', "dbedtBJGebaeude", "BJGebaeude", "Baujahr Gebäude (Text)", 0, KB},
    {"TPProjekt", "ProjektDataSource", 'i', "dbedtBjAnlage", "BjAnlage", "Baujahr Anlage", 0, KB},
    {"TPProjekt", "ProjektDataSource", 't', "dbedtBjWaermeerzeuger", "BjWaermeerzeuger", "Baujahr Wärmeerzeuger (Text)", 0, KB},
    {"TPProjekt", "ProjektDataSource", 'i', "dbedtBJKlima", "BJKlima", "Baujahr Klimaanlage", 0, KB},
    {"TPProjekt", "ProjektDataSource", 't', "dbedtGebaeudeteil", "Gebaeudeteil", "Gebäudeteil", 0, KB},
    {"TPProjekt", "ProjektDataSource", 't', "dbedtGebaeudetyp", "Gebaeudetyp", "Gebäudetyp", 0, KB},
    {"TPProjekt", "ProjektDataSource", 't', "dbedtRegNr", "RegNr", "Registriernummer", 0, KB},
    {"TPProjekt", "ProjektDataSource", 'D', "dbedtErsDatum", "Ers_Datum", "Erstellt am", 0, KB},
    {"TPProjekt", "ProjektDataSource", 't', "dbedtBHName", "BHName", "Bauherr", 0, KB},
    {"TPProjekt", "ProjektDataSource", 't', "dbedtBHVorname", "BHVorname", "Vorname", 0, KB},
    {"TPProjekt", "ProjektDataSource", 't', "dbedtBHStrasse", "BHStraße", "Straße Bauherr", 0, KB},
    {"TPProjekt", "ProjektDataSource", 't', "dbedtPLZKunde", "BHPLZ", "PLZ Bauherr", 3, KB},
    {"TPProjekt", "ProjektDataSource", 't', "dbedtBHBuero", "BHBüro", "Büro", 0, KB},
    {"TPProjekt", "ProjektDataSource", 't', "dbedtBHTelefon", "BHTelefon", "Telefon", 0, KB},
    {"TPProjekt", "ProjektDataSource", 't', "dbedtBHFax", "BHFax", "Fax", 0, KB},
    {"TPProjekt", "ProjektDataSource", 't', "dbedtBHEMail", "BHEMail", "E-Mail", 0, KB},
    {"TPProjekt", "ProjektDataSource", 'i', "dbedtAnzWE", "AnzWE", "Anzahl Wohneinheiten", 8, KB},
    {"TPProjekt", "ProjektDataSource", 'c', "dbcbUGBeheizt", "UGBeheizt", "Untergeschoss beheizt", 8, KB},
    {"TPProjekt", "ProjektDataSource", 'c', "dbcbProjektLock", "EAWLocked", "Projekt ist gesperrt (EAW)", kNoHook18599, KB},
    // the summer heat protection's climate region (project)
    {"TPSommer", "ProjektDataSource", 'o', "rxdbcbKlimaregion", "Klimaregion", "Klimaregion", 0, KB},
    // basics: storeys and the characteristic length and width (tags 6 and 0)
    {"TPGrundlagen", "ProjektDataSource", 'd', "dbedtHG", "hg", "Geschosshöhe hG [m]", 6, KB},
    {"TPGrundlagen", "ProjektDataSource", 'i', "dbedtNG", "NG", "Anzahl Vollgeschosse", 6, KB},
    {"TPGrundlagen", "ProjektDataSource", 'd', "dbedtLK", "LK", "", 0, KB},
    {"TPGrundlagen", "ProjektDataSource", 'd', "dbedtBk", "Bk", "", 0, KB},
    // the variant's air tightness and wind protection (tag 8), thermal-bridge surcharge (tag 9)
    {"TPGrundlagen", "VariantenDataSource", 'o', "rxdbcbDKategorie", "DKategorie", "Gebäudedichtheit", 8, KB},
    {"TPGrundlagen", "VariantenDataSource", 'd', "dbedtN50", "n50", "n50", 8, KB},
    {"TPGrundlagen", "VariantenDataSource", 'd', "dbedtWBKfW", "WBKfW", "WB-Zuschlag KfW [W/m²K]", 9, KB},
    // zones (tag 4)
    {"TPZonen", "ZonenDataSource", 'd', "dbedtAncZone", "Anc", "Anc [m²]", 4, K3},
    {"TPZonen", "ZonenDataSource", 'd', "dbedtAk", "Ak", "Ak [m²]", 4, K3},
    // the zone's own usage profile, edited in its dialog
    {"TPZonen", "ZonenDataSource", 'c', "dbcbUseUserProfile", "UseUserProfile", "Nutzungsprofil verwenden", 1, K2},
    // lighting: the costs
    {"TPBeleuchtung", "BeleuchtungDataSource", 'd', "dbceInvestBeleuchtung", "Investition", "", kNoHook18599, K2},
    // components: the 5 m deduction
    {"TPBauteile", "FlaechenDataSource", 'd', "dbedtA5m", "A5m", "", kNoHook18599, K2},
    // economy: the project's figures (tag 1, -1) and the variant's (tag 1, investments 18, 19, 21, 7)
    {"TPOekonomie", "ProjektDataSource", 'd', "KapitalzinsDBEdit", "Kapitalzins", "Kapitalzins [%]", 1, KB},
    {"TPOekonomie", "ProjektDataSource", 'd', "dbedtMWEnergie", "MWEnergie", "Preissteigerung Energie [%]", 1, KB},
    {"TPOekonomie", "ProjektDataSource", 'd', "KalkZinsDBEdit", "KalkZins", "kalkulatorischer Zins [%]", 1, KB},
    {"TPOekonomie", "ProjektDataSource", 'd', "EigenkapitalDBEdit", "Eigenkapital", "Eigenkapitalanteil [%]", 1, KB},
    {"TPOekonomie", "ProjektDataSource", 'd', "MWWartungDBEdit", "MWWartung", "Preissteigerung Wartung [%]", 1, KB},
    {"TPOekonomie", "ProjektDataSource", 'd', "MWTechnikDBEdit", "MWTechnik", "Preissteigerung Technik [%]", 1, KB},
    {"TPOekonomie", "ProjektDataSource", 'i', "dbedtNutzung", "Nutzung1", "Nutzungsdauer Bau [a]", 1, KB},
    {"TPOekonomie", "ProjektDataSource", 'i', "dbedtNutzung2", "Nutzung2", "Nutzungsdauer Technik [a]", 1, KB},
    {"TPOekonomie", "ProjektDataSource", 'i', "dbedtKreditlaufzeit", "Kreditlaufzeit", "Kreditlaufzeit [a]", 1, KB},
    {"TPOekonomie", "ProjektDataSource", 'c', "dbcbUseSimpleOeko", "UseSimpleOeko", "vereinfachte Wirtschaftlichkeit", 1, KB},
    {"TPOekonomie", "ProjektDataSource", 'c', "dbcbKorrektur", "UseEVFaktor", "Korrekturfaktor verwenden", 1, KB},
    {"TPOekonomie", "ProjektDataSource", 'c', "dbcbUseiSFP", "UseISFP", "individueller Sanierungsfahrplan", 1, KB},
    {"TPOekonomie", "ProjektDataSource", 'c', "dbcbKorrekturKlima", "UseKlimaEVFaktor",
     "Korrekturfaktor mit Klimakorrektur ermitteln", -1, KB},
    {"TPOekonomie", "VariantenDataSource", 'd', "dbedtZuschussEinmalig", "Zuschuss einmalig", "Zuschuss einmalig [€]", 1, KB},
    {"TPOekonomie", "VariantenDataSource", 'd', "dbedtZuschussJaehrlich", "Zuschuss jaehrlich", "Zuschuss jährlich [€]", 1, KB},
    {"TPOekonomie", "VariantenDataSource", 'i', "dbedtZuschussLaufzeit", "Zuschuss Laufzeit", "Zuschuss Laufzeit [a]", 1, KB},
    {"TPOekonomie", "VariantenDataSource", 'd', "dbedtWartungsanteil", "Wartungsanteil", "Wartungsanteil [%]", 1, KB},
    {"TPOekonomie", "VariantenDataSource", 'd', "dbceInvestBau", "Investition", "", 18, KB},
    {"TPOekonomie", "VariantenDataSource", 'd', "dbceInvestTechnik", "Investition Technik", "", 19, KB},
    {"TPOekonomie", "VariantenDataSource", 'd', "dbceSanBWInvest", "SanBWInvest", "", 21, K3},
    {"TPOekonomie", "VariantenDataSource", 'o', "dbcbReferenz", "VReferenz", "Referenzvariante", 7, KB},
};

// Buttons per page: value, ground, help buttons.
struct TPageButtons {
    const char* Page;
    std::vector<TButtonRow18599> Buttons;
};
// The buttons go into boxes with an empty data source, apart from the fields of the same page. For
// help buttons the number is the help context, which must also stand in helpRows18599(), or
// helpUrl18599() returns an empty address for it.
const std::vector<TPageButtons>& pageButtons()
{
    static const std::vector<TPageButtons> rows = {
        {"TPProjekt", {{"btnHelpProjekt", "Hilfe", 3010, ""}}},
        {"TPEinstellungen", {{"btnHelpEinstellungen", "Hilfe", 3048, ""}}},
        {"TPGrundlagen",
         {{"btnGroundData", "Daten DIN EN ISO 13370", 0, ""}, {"cxButton10", "Hilfe", 3070, ""}}},
        {"TPZonen",
         {{"btnGroundZone", "Daten DIN EN ISO 13370", 0, ""},
          {"btnUserProfile", "Nutzungsprofil bearbeiten …", 0, "eingetragenes Nutzungsprofil dieser Zone bearbeiten", K2},
          {"btnHelpZonen", "Hilfe", 3014, ""}}},
        {"BTTabAufbau", {{"btnHelpAufbau", "Hilfe", 2009, ""}}},
        {"TPBauteile", {{"btnHelpFlaechen", "Hilfe", 3009, ""}}},
        {"FTabAufbau",
         {{"cxDBButtonEditgtotBtn", "gtot ...", 0, "Berechnung von gtot"}, {"btnHelpFAufbau", "Hilfe", 2011, ""}}},
        {"TPFenster",
         {{"cxDBButtonUwBtn", "Uw ...", 0, "Berechnung von Uw"},
          {"dbceRahmenanteilBtn", "Rahmenanteil ...", 8, "Flächenberechnung"},
          {"btnFsWinter", "Fs (Winter) ...", 1, ""},
          {"btnFsSommer", "Fs (Sommer) ...", 2, ""},
          {"btnHelpFenster", "Hilfe", 3011, ""}}},
        {"TPTechnik", {{"btnHelpTechnik", "Hilfe", 3006, ""}}},
        {"TPWB", {{"btnHelpWB", "Hilfe", 3013, ""}}},
        {"TPOekonomie", {{"btnHelpOeko", "Hilfe", 1079, ""}}},
        {"TPSommer", {{"btnHelpSoWS", "Hilfe", 1080, ""}}},
        {"TPBericht", {{"btnHelpBericht", "Hilfe", 1001, ""}}},
    };
    return rows;
}

// The economic results of "Ökonomie" (read-only).
const std::pair<const char*, const char*> kEconomyResults[] = {
    {"edtMWE", "Mittelwertfaktor für die Energiepreise"},
    {"edtMWW", "Mittelwertfaktor für die Wartungskosten"},
    {"edtepn", "Annuitätsfaktor für eigenfinanzierte Investitionen"},
    {"edtapn", "Annuitätsfaktor für fremdfinanzierte Investitionen"},
    {"edtFakTech", "Faktor für die Investitionskosten der Anlagentechnik wegen kürzerer Nutzungsdauer Technik"},
};

// Any letter not listed, not just 't', gives a text field, so a mistyped letter in kExtras raises
// no error.
DescriptorKind kindOf(char k)
{
    switch (k) {
    case 'd': return DescriptorKind::DoubleSpin;
    case 'i': return DescriptorKind::Spin;
    case 'c': return DescriptorKind::Check;
    case 'o': return DescriptorKind::Choice;
    case 'D': return DescriptorKind::Date;
    default: return DescriptorKind::Text;
    }
}

// Puts the catalogue of one window together; every kind other than 2 is built as residential. The
// steps depend on each other: the duplicate check needs the extra rows in place, and the captions
// need all fields to exist.
std::vector<TCatalogueBox18599> build(int kind)
{
    const int bit = kind == 2 ? K2 : K3;
    std::vector<TCatalogueBox18599> boxes;
    // Finds the box for a page and source or appends a new one, so boxes stand in order of first
    // use. The returned reference points into the vector and may become invalid as soon as a later
    // call appends another box.
    const auto box = [&boxes](const QString& page, const QString& source) -> TCatalogueBox18599& {
        for (TCatalogueBox18599& b : boxes)
            if (b.Page == page && b.Source == source)
                return b;
        boxes.push_back({page, source, {}, {}, {}});
        return boxes.back();
    };
    for (const TExtraRow& r : kExtras) {
        if (!(r.Kinds & bit))
            continue;
        FieldDescriptor d = row(kindOf(r.Kind), u(r.Name), u(r.Field), u(r.Caption), r.Tag);
        // Items are fetched by control name, so a choice row needs a list known to itemsOf();
        // otherwise it is left with no items.
        if (r.Kind == 'o')
            d.items = itemsOf(d.name, bit);
        if (d.name == QLatin1String("dbedtID"))
            d.readOnly = true;
        box(u(r.Page), u(r.Source)).Fields.push_back(d);
    }
    for (const TCompareRow& c : compareCatalogue()) {
        if (!(c.Kinds & bit))
            continue;
        const TTagPage* tp = nullptr;
        for (const TTagPage& t : kTagPages)
            if (t.Tag == c.Tag)
                tp = &t;
        if (!tp)
            continue;
        TCatalogueBox18599& b = box(u(tp->Page), u(tp->Source));
        const QStringList controls = split(c.Controls);
        const QStringList fields = split(c.Fields);
        for (int i = 0; i < controls.size(); ++i) {
            // A row may name more controls than fields; the surplus controls get an empty field
            // name.
            QString field = i < fields.size() ? fields.at(i) : QString();
            TCompareRule rule = c.Rule;
            // Such a row carries no rule for showing a value, so field and kind are worked out
            // from the control name. "dbcbWBZuschlag" gets the field "WBZuschlag" and the Integer
            // rule, "cxDBButtonEditBBoden" gets "BBoden" and the Number rule. A name missing from
            // the table keeps the field from the row.
            if (rule == TCompareRule::ResetOnly) {
                for (const auto& [n, f] : kResetOnlyFields)
                    if (controls.at(i) == QLatin1String(n))
                        field = u(f);
                rule = controls.at(i).startsWith(QLatin1String("dbcb")) ? TCompareRule::Integer : TCompareRule::Number;
            }
            // Looks through the boxes of all pages, not just this one, because a control name may
            // occur only once in the catalogue: catalogueField18599() searches by name alone and
            // would stop at the first.
            bool known = false;
            for (const TCatalogueBox18599& o : boxes)
                for (const FieldDescriptor& f : o.Fields)
                    known = known || f.name == controls.at(i);
            if (!known)
                b.Fields.push_back(comparedRow(c.Tag, controls.at(i), field, rule, bit));
        }
    }
    // the captions of the formula-marked values
    for (const TCaption& c : kCaptions) {
        // A null text means the label does not belong to this window, so the whole row is skipped.
        const char* text = kind == 2 ? c.P2 : c.P3;
        if (!text)
            continue;
        bool placed = false;
        for (TCatalogueBox18599& b : boxes)
            for (FieldDescriptor& f : b.Fields)
                if (*c.Control && f.name == QLatin1String(c.Control)) {
                    f.caption = u(text);
                    // Gives the caption its own name in place of the default built from the field
                    // name; inCatalogue18599() then knows the label under this name.
                    f.captionName = u(c.Label);
                    placed = true;
                }
        // Rows with a control that is not in the catalogue stop here without effect. Only labels
        // without a control go on, and they are added to the box that holds their partner field,
        // or nowhere if that field is absent.
        if (!placed && !*c.Control) { // a label of its own, beside its partner
            const QString partner = QLatin1String(c.Label) == QLatin1String("lblgtot2") ? QStringLiteral("cxDBButtonEditgtot")
                                                                                          : QStringLiteral("cxdbeditPsi");
            for (TCatalogueBox18599& b : boxes)
                for (const FieldDescriptor& f : b.Fields)
                    if (f.name == partner && !placed) {
                        b.Labels.push_back({u(c.Label), u(text)});
                        placed = true;
                    }
        }
    }
    for (const TPageButtons& p : pageButtons())
        for (const TButtonRow18599& r : p.Buttons)
            if (r.Kinds & bit)
                box(u(p.Page), QString()).Buttons.push_back(r);
    // Keeping this reference is valid because no further box is requested before the function
    // returns.
    TCatalogueBox18599& eco = box(QStringLiteral("TPOekonomie"), QString());
    for (const auto& [name, caption] : kEconomyResults)
        eco.Labels.push_back({u(name), u(caption)});
    return boxes;
}

} // namespace

// Both catalogues are built on the first call, whichever kind is asked for, and live until the
// program ends, so callers may keep references and pointers into them. Any kind other than 2 gets
// the residential one.
const std::vector<TCatalogueBox18599>& catalogueBoxes18599(int kind)
{
    static const std::vector<TCatalogueBox18599> k3 = build(3), k2 = build(2);
    return kind == 2 ? k2 : k3;
}

// Answers from a name index built once per kind, which covers fields, their captions, buttons and
// standalone labels. The match is exact and case-sensitive.
bool inCatalogue18599(int kind, const QString& name)
{
    static const auto names = [](int k) {
        QHash<QString, QString> out;
        for (const TCatalogueBox18599& b : catalogueBoxes18599(k)) {
            for (const FieldDescriptor& f : b.Fields) {
                out.insert(f.name, f.field);
                // Each field also registers a caption name: "dbedtProjekt" adds
                // "dbedtProjektCaption", whereas "dbceZoneFlaeche" adds "lblZoneAn" from the
                // caption table.
                out.insert(f.captionName.isEmpty() ? f.name + QStringLiteral("Caption") : f.captionName, QString());
            }
            for (const TButtonRow18599& r : b.Buttons)
                out.insert(u(r.Name), QString());
            for (const auto& l : b.Labels)
                out.insert(l.first, QString());
        }
        return out;
    };
    static const QHash<QString, QString> k3 = names(3), k2 = names(2);
    return (kind == 2 ? k2 : k3).contains(name);
}

// An empty result can mean an unknown name, a button or label, or a field without a data field;
// inCatalogue18599() tells whether the name exists at all.
QString catalogueField18599(int kind, const QString& name)
{
    for (const TCatalogueBox18599& b : catalogueBoxes18599(kind))
        for (const FieldDescriptor& f : b.Fields)
            if (f.name == name)
                return f.field;
    return {};
}

// Lists the labels of this window straight from the table, in its order and with the "&" marks,
// whether or not build() found a control for them.
std::vector<std::pair<QString, QString>> captionTexts18599(int kind)
{
    std::vector<std::pair<QString, QString>> out;
    for (const TCaption& c : kCaptions)
        if (const char* text = kind == 2 ? c.P2 : c.P3)
            out.push_back({u(c.Label), u(text)});
    return out;
}

// Three results are possible. No value means the caption does not depend on the kind or the
// control is not in the table; an empty string means the control has no caption in this window;
// otherwise it is the text without "&". "dbceZoneFlaeche" gives "Awohn [m²]" for kind 3 and "A NGF
// [m²]" for kind 2, while "dbceZoneANGF" gives an empty string for kind 2.
std::optional<QString> kindCaption18599(int kind, const QString& control)
{
    for (const TCaption& c : kCaptions) {
        // Equal texts are skipped so that only captions that differ between the windows are
        // reported; the null checks come first because qstrcmp should compare two real texts here.
        if (!*c.Control || control != QLatin1String(c.Control) || (c.P2 && c.P3 && qstrcmp(c.P2, c.P3) == 0))
            continue;
        const char* text = kind == 2 ? c.P2 : c.P3;
        return text ? u(text).remove(u'&') : QString();
    }
    return std::nullopt;
}

// The numbers repeat those of the help buttons in pageButtons(), so a changed context has to be
// changed in both places.
const std::vector<THelpRow18599>& helpRows18599()
{
    static const std::vector<THelpRow18599> rows = {
        {"btnHelpProjekt", "Projekt", 3010},   {"btnHelpEinstellungen", "Einstellungen", 3048},
        {"cxButton10", "Grundlagen", 3070},    {"btnHelpZonen", "Zonen", 3014},
        {"btnHelpAufbau", "Bauteilaufbauten", 2009}, {"btnHelpFlaechen", "Bauteile", 3009},
        {"btnHelpFAufbau", "Fensteraufbauten", 2011}, {"btnHelpFenster", "Fenster", 3011},
        {"btnHelpTechnik", "Technik", 3006},   {"btnHelpWB", "Wärmebrücken", 3013},
        {"btnHelpOeko", "Ökonomie", 1079},     {"btnHelpSoWS", "sommerlicher WS", 1080},
        {"btnHelpBericht", "Bericht", 1001},
    };
    return rows;
}

// Accepts only contexts listed in helpRows18599() and returns an empty string for others. The base
// may end with or without a slash: "help" and "help/" both give "help/3010.htm" for 3010. An empty
// base gets no slash, which leaves the relative name "3010.htm".
QString helpUrl18599(const QString& base, int context)
{
    for (const THelpRow18599& h : helpRows18599())
        if (h.Context == context) {
            QString b = base;
            if (!b.isEmpty() && !b.endsWith(QLatin1Char('/')))
                b += QLatin1Char('/');
            return b + QString::number(context) + QStringLiteral(".htm");
        }
    return {};
}

} // namespace wb::window18599
