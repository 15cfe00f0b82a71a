/*
 * Compares records of a variant with the master data's records of the same ID and says what the
 * pages should show. Two static tables drive it: one gives the fields to compare with their
 * controls, the other the labels and texts of each page, and both are keyed by the table's tag.
 * compareWithMaster judges the current row for a variant's page, masterChangeList goes the other
 * way and lists the variants that differ from a master row, and gridCellDiffers judges single grid
 * cells with a tolerance of its own. The first two call locate on the other set's table and then
 * read its current row, so that table's position moves.
 */
#include "window4108/model/Comparison.h"

#include "project/model/PrjTables.h"
#include "project/model/ProjectModel.h"
#include "project/model/RecordHelpers.h"
#include "shell/data/MemTable.h"

#include <cmath>

namespace wb::window4108 {

using wb::shell::MemTable;
using namespace wb::project;

namespace {

// Short names that keep the rows of the field table narrow; N also serves the Uw rule in
// compareWithMaster.
constexpr auto T = TCompareKind::Text;
constexpr auto I = TCompareKind::Integer;
constexpr auto B = TCompareKind::Boolean;
constexpr auto N = TCompareKind::Number;
constexpr auto E = TCompareKind::ExactNumber;

QString S(const char* t) { return QString::fromUtf8(t); }

// Each row names the page's tag, the control to highlight, the table field and the way to compare
// it. There is no row for tagEnergie, so that page has no highlighted controls.
std::vector<TComparedField> buildFields()
{
    std::vector<TComparedField> f = {
        {tagZonen, "dbedtZonen", "Bezeichnung", T},         {tagZonen, "dbceZoneLVolumen", "LVolumen", N},
        {tagZonen, "dbceZoneVolumen", "Volumen", N},         {tagZonen, "cxDBButtonEditBBoden", "BBoden", N},
        {tagZonen, "dbceZoneFlaeche", "Wohnfläche", N},      {tagZonen, "dbedZTemp", "Innentemperatur", N},
        {tagZonen, "dbedZLW", "Luftwechsel", N},             {tagZonen, "dbcbBBer", "BBer", B},
        {tagZonen, "dbcbNAMode", "NAMode", B},               {tagZonen, "dbcbDIN", "DIN", B},
        {tagZonen, "dbcbWiGa", "Wintergarten", B},

        {tagFlaechen, "dbedtBauteil", "Bauteilname", T},     {tagFlaechen, "dbceFlaechenFlaeche", "Flaeche", N},
        {tagFlaechen, "dbcbAusrichtung", "Ausrichtung", I},  {tagFlaechen, "dbedtFlaechenNeigung", "Neigung", E},
        {tagFlaechen, "dbedtFlaechenZ", "Z", N},             {tagFlaechen, "cxDBButtonEditBStrich", "BStrich", N},
        {tagFlaechen, "dbedtXFH", "AnteilFH", N},            {tagFlaechen, "dblcbFlaechenZoneVon", "Zone innen", I},
        {tagFlaechen, "dblcbFlaechenZoneZu", "Zone aussen", I}, {tagFlaechen, "dblcbFlaechenzugBauteil", "BauteilNr", I},
        {tagFlaechen, "dbceFlaechenInvest", "Investition", N},

        {tagAufbau, "dbedtAufbau", "Bauteilname", T},        {tagAufbau, "dblcbBauteiltyp", "Bauteiltyp", T},
        {tagAufbau, "dbceUWert", "UWert", T},                {tagAufbau, "dbedFri", "Fri", N},
        {tagAufbau, "dbedtAbsorption", "Absorption", N},     {tagAufbau, "dbedtEpsilon", "Abstrahlung", N},

        {tagFenster, "dbedtFenster", "Bauteilname", T},      {tagFenster, "dbceFensterFlaeche", "Flaeche", N},
        {tagFenster, "dbedtFensterFaktor", "Faktor", I},     {tagFenster, "dbceRahmenanteil", "Rahmenanteil", N},
        {tagFenster, "dbedtFs", "Z", N},                     {tagFenster, "dbedtFv", "Fv", N},
        {tagFenster, "dblcbFensterZugBauteil", "BauteilNr", I}, {tagFenster, "dblcbFensterZugAufbau", "AufbauID", I},
        {tagFenster, "dbcbFenstersystem", "FTyp", I},        {tagFenster, "dbceFensterInvest", "Investition", N},

        {tagFAufbau, "dbedtFAufbau", "Bauteilname", T},      {tagFAufbau, "dbedtUg", "Ug", N},
        {tagFAufbau, "dbedtPsig", "Psig", N},                {tagFAufbau, "dbedtDeltaU", "dU", N},
        {tagFAufbau, "dbedtUf", "Uf", N},                    {tagFAufbau, "dbedtG", "G", N},
        {tagFAufbau, "dbedtUp", "Up", N},                    {tagFAufbau, "dbedtPsip", "Psip", N},
        {tagFAufbau, "cxDBButtonEditStandardUw", "Uw", N},   {tagFAufbau, "dbcbSolarProtection", "SolarProtection", I},
        {tagFAufbau, "dbcbVerglasung", "ENEVGlazingType", I},

        {tagWbruecken, "dbedtWBruecken", "Bezeichnung", T},  {tagWbruecken, "dbedtBeschreibung1", "Typ1", T},
        {tagWbruecken, "dbedtBeschreibung2", "Typ2", T},     {tagWbruecken, "dbedtWBAnz", "Anzahl", I},
        {tagWbruecken, "dbceWBLaenge", "Länge", N},          {tagWbruecken, "cxdbeditPsi", "WBVFaktor", N},
        {tagWbruecken, "dblcbWBZone", "Zone", I},            {tagWbruecken, "dbceWBInvest", "Investition", N},

        {tagRaum, "dbeRaumBezeichnung", "Bauteilname", T},   {tagRaum, "dbceRaumFlaeche", "Flaeche", N},
        {tagRaum, "rxdbcbBauart", "Bauteiltyp", T},          {tagRaum, "dbcbNachtluft", "NLuft2", I},
        {tagRaum, "dbcbPassiveCooling", "bPassiveCooling", B},
    };
    // the four lines of a room's windows (names built once, kept for the table's life)
    static std::vector<QByteArray> names;
    // Each pass adds six pairs of control and field name, for k = 1 starting with "dblcbB1" and
    // "BID1". Four passes give 48 names, hence 24 rows.
    for (int k = 1; k <= 4; ++k) {
        const char* const rows[][3] = {{"dblcbB", "BID", "I"}, {"dblcbF", "FID", "I"}, {"rxdbcbSonnenschutz", "FcTyp", "I"},
                                       {"dbeB", "A", "N"},     {"dbeF", "Aw", "N"},   {"dbedtFc", "Fc", "N"}};
        for (const auto& r : rows) {
            names.push_back(QByteArray(r[0]) + QByteArray::number(k));
            names.push_back(QByteArray(r[1]) + QByteArray::number(k));
        }
    }
    // The rows keep bare pointers into names, so they are made after the list has stopped growing,
    // and the list is static. Control names stand at even places, their fields right after them.
    for (std::size_t i = 0; i < names.size(); i += 2) {
        // The prefix decides the kind: "dbeB1", "dbeF1" and "dbedtFc1" are numbers, while
        // "dblcbB1" and "rxdbcbSonnenschutz1" hold codes and compare as integers.
        const bool number = names[i].startsWith("dbe");
        f.push_back({tagRaum, names[i].constData(), names[i + 1].constData(), number ? N : I});
    }
    return f;
}

// A field the table lacks gives an invalid value, which converts to "", 0 or false. valuesDiffer
// therefore sees no difference between a missing field and an empty or zero one.
QVariant valueOf(MemTable& t, const char* field)
{
    const wb::shell::Field f = t.findField(S(field));
    return f.isValid() ? f.value() : QVariant();
}

// The Uw of the window construction that a window's AufbauID names, invalid when none.
QVariant constructionUw(TPrjTables2& set, const QVariant& aufbauId)
{
    // The search stays within the given set, because AufbauID refers to the constructions of that
    // set.
    MemTable* c = set.CalcFAufbauTabelle;
    return c && c->active() ? c->lookup(QStringLiteral("ID"), {aufbauId}, QStringLiteral("Uw")) : QVariant();
}

// One floating-point side is enough, so an integer 2 against a double 2.0 is also compared with a
// tolerance.
bool anyFloat(const QVariant& a, const QVariant& b)
{
    auto isFloat = [](const QVariant& v) {
        return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
    };
    return isFloat(a) || isFloat(b);
}

} // namespace

const std::vector<TComparedField>& comparedFields()
{
    // Built on the first call and kept until the program ends, so references and the pointers in
    // the rows stay valid.
    static const std::vector<TComparedField> f = buildFields();
    return f;
}

const std::vector<TComparePage>& comparePages()
{
    // The strings are assigned by position and must follow the member order of TComparePage. The
    // missing suffix carries its own "; ", because masterChangeList appends it as the end of an
    // entry.
    static const std::vector<TComparePage> p = {
        {tagZonen, "TPZonen", "lblZonenInfo", "btnZoneSync", "lblZonenSynchron",
         "Diese Zone ist in den folgenden Varianten verändert:", "lblZonenVari", " (Zone fehlt); ",
         "Diese Zone ist gegenüber den Stammdaten unverändert.", "Diese Zone ist gegenüber den Stammdaten verändert.",
         "Diese Zone ist in den Stammdaten nicht vorhanden."},
        {tagFlaechen, "BTTabFlaechen", "lblFlaechenInfo", "btnBauteilSync", "lblFlaechenSynchron",
         "Dieses Bauteil ist in den folgenden Varianten verändert:", "lblFlaechenVari", " (Bauteil fehlt); ",
         "Dieses Bauteil ist gegenüber den Stammdaten unverändert.", "Dieses Bauteil ist gegenüber den Stammdaten verändert.",
         "Dieses Bauteil ist in den Stammdaten nicht vorhanden."},
        {tagAufbau, "BTTabAufbau", "lblAufbauInfo", "btnAufbauSync", "lblAufbauSynchron",
         "Dieser Bauteilaufbau ist in den folgenden Varianten verändert:", "lblAufbauVari", " (Aufbau fehlt); ",
         "Dieser Bauteilaufbau ist gegenüber den Stammdaten unverändert.",
         "Dieser Bauteilaufbau ist gegenüber den Stammdaten verändert.",
         "Dieser Bauteilaufbau ist in den Stammdaten nicht vorhanden."},
        {tagFenster, "FTabFlaechen", "lblFensterInfo", "btnFensterSync", "lblFensterSynchron",
         "Dieses Fenster ist in den folgenden Varianten verändert:", "lblFensterVari", " (Fenster fehlt); ",
         "Dieses Fenster ist gegenüber den Stammdaten unverändert.", "Dieses Fenster ist gegenüber den Stammdaten verändert.",
         "Dieses Fenster ist in den Stammdaten nicht vorhanden."},
        {tagFAufbau, "FTabAufbau", "lblFAufbauInfo", "btnFAufbauSync", "lblFAufbauSynchron",
         "Dieser Fensteraufbau ist in den folgenden Varianten verändert:", "lblFAufbauVari", " (Bauteil fehlt); ",
         "Dieser Fensteraufbau ist gegenüber den Stammdaten unverändert.",
         "Dieser Fensteraufbau ist gegenüber den Stammdaten verändert.",
         "Dieser Fensteraufbau ist in den Stammdaten nicht vorhanden."},
        {tagEnergie, "TPTechnik", "", "btnEnergieSync", "lblEnergieSynchron",
         "Diese Anlagenkomponente ist in den folgenden Varianten verändert:", "lblEnergieVari", " (Anlage fehlt); ", "", "", ""},
        {tagWbruecken, "TPWB", "lblWBInfo", "btnWBSync", "lblWBSynchron",
         "Diese Wärmebrücke ist in den folgenden Varianten verändert:", "lblWBVari", " (Wärmebrücke fehlt); ",
         "Diese Wärmebrücke ist gegenüber den Stammdaten unverändert.",
         "Diese Wärmebrücke ist gegenüber den Stammdaten verändert.", "Diese Wärmebrücke ist in den Stammdaten nicht vorhanden."},
        // on the room page the label named lblRaumVari carries the heading, lblRaumSynchron the list
        {tagRaum, "TPSoWS", "lblRaumInfo", "btnRaumSync", "lblRaumVari", "Dieser Raum ist in den folgenden Varianten verändert:",
         "lblRaumSynchron", " (Raum fehlt); ", "Dieser Raum ist gegenüber den Stammdaten unverändert.",
         "Dieser Raum ist gegenüber den Stammdaten verändert.", "Dieser Raum ist in den Stammdaten nicht vorhanden."},
    };
    return p;
}

// Null means the tag has no comparison page; otherwise the pointer leads into the static table and
// stays valid.
const TComparePage* comparePage(int tag)
{
    for (const TComparePage& p : comparePages())
        if (p.tag == tag)
            return &p;
    return nullptr;
}

bool valuesDiffer(TCompareKind kind, const QVariant& a, const QVariant& b)
{
    switch (kind) {
    // Texts must match character for character, so "0.30" and "0.3" differ; the UWert of the
    // constructions is compared this way.
    case TCompareKind::Text: return a.toString() != b.toString();
    case TCompareKind::Integer: return a.toLongLong() != b.toLongLong();
    case TCompareKind::Boolean: return a.toBool() != b.toBool();
    // The tolerance hides rounding noise: 0.2400 and 0.2405 count as equal, 0.240 and 0.242 as
    // different.
    case TCompareKind::Number: return std::fabs(a.toDouble() - b.toDouble()) > 0.001;
    // No tolerance, so 90 and 90.0005 differ; Neigung uses this kind.
    case TCompareKind::ExactNumber: return a.toDouble() != b.toDouble();
    }
    return false;
}

// Finds the master row first, then sets state, text and button, and last collects the controls to
// highlight.
TCompareResult compareWithMaster(MemTable& table, TPrjTables2& v, TPrjTables2* master)
{
    TCompareResult r;
    const int tag = table.tag();
    const TComparePage* page = comparePage(tag);
    // A table without a page or one that is closed leaves the state at None.
    if (!page || !table.active())
        return r;
    MemTable* m = master ? master->mainTable(tag) : nullptr;
    const QVariant id = valueOf(table, "ID");
    // locate makes the matching row the master's current one, which SameRecord and the valueOf
    // calls on m rely on. The test against &table keeps a table from being compared with itself.
    const bool found = m && m != &table && m->active() && !table.isEmpty() && m->locate(QStringLiteral("ID"), id);
    // With all set there is no master row and m may be null, so each use of *m below must stay
    // behind that flag.
    auto controls = [&](bool all) {
        for (const TComparedField& f : comparedFields()) {
            if (f.tag != tag)
                continue;
            // The order matters: when all is true, the right side with *m is not evaluated.
            if (all || valuesDiffer(f.kind, valueOf(table, f.field), valueOf(*m, f.field)))
                r.highlighted << S(f.control);
        }
        if (tag != tagFenster)
            return;
        // the standard-Uw rule of the windows
        if (all) {
            // Without a master window there is nothing to compare, so both the Uw and the check
            // box text are marked.
            r.highlighted << QStringLiteral("cxDBButtonUw");
            r.standardUwText = true;
            return;
        }
        // A window takes its Uw either from its construction or from its own field, and the flag
        // says which. Comparing the Uw fields alone would miss a changed construction.
        const bool ownStd = valueOf(table, "UseStandardUw").toBool(), masterStd = valueOf(*m, "UseStandardUw").toBool();
        bool uwDiffers = false;
        // One side uses the standard and the other does not: this marks both controls, even if the
        // two values happen to be equal.
        if (ownStd != masterStd) {
            uwDiffers = true;
            r.standardUwText = true;
        } else if (ownStd) {
            // Each AufbauID is resolved in its own set, since the same construction may have
            // another Uw in the master data.
            const QVariant a = constructionUw(v, valueOf(table, "AufbauID"));
            const QVariant b = constructionUw(*master, valueOf(*m, "AufbauID"));
            // If either construction cannot be found, no difference of Uw is reported.
            uwDiffers = a.isValid() && b.isValid() && valuesDiffer(N, a, b);
        } else {
            uwDiffers = valuesDiffer(N, valueOf(table, "Uw"), valueOf(*m, "Uw"));
        }
        if (uwDiffers)
            r.highlighted << QStringLiteral("cxDBButtonUw");
    };
    if (found) {
        // SameRecord decides the state and the field table decides the highlights, so a changed
        // record may have no highlighted control if the change lies in a field without a row.
        if (SameRecord(&table, m)) {
            r.state = TCompareState::Unchanged;
            r.info = S(page->unchanged);
            r.syncEnabled = false;
        } else {
            r.state = TCompareState::Changed;
            r.info = S(page->changed);
            r.syncEnabled = true;
            if (tag != tagEnergie)
                controls(false);
        }
    } else if (!table.isEmpty()) {
        r.state = TCompareState::Missing;
        r.info = S(page->missing);
        r.syncEnabled = true;
        if (tag != tagEnergie)
            controls(true);
    }
    return r;
}

// Runs for a row of the master data and visits the variants in list order. With V1 changed, V2
// equal and V3 without the zone, the text is "V1; V3 (Zone fehlt); ".
TMasterList masterChangeList(TProjectModel& model, MemTable& table)
{
    TMasterList l;
    const TComparePage* page = comparePage(table.tag());
    // Position 0 of the names is the master data, so fewer than two names means there are no
    // variants.
    if (!page || model.VariantNames.size() < 2 || !table.active() || table.isEmpty())
        return l;
    l.visible = true;
    const QVariant id = valueOf(table, "ID");
    for (int pos = 1; pos < model.VariantNames.size(); ++pos) {
        const QString& name = model.VariantNames[pos];
        // The set is fetched by the number that belongs to the name, not by the position in the
        // list.
        const int nr = model.VNrOf(name);
        TPrjTables2* set = model.VariantTables(nr);
        MemTable* t = set ? set->mainTable(table.tag()) : nullptr;
        // A variant whose set or table is not available is listed as lacking the record, just like
        // one without the ID.
        if (t && t != &table && t->active() && t->locate(QStringLiteral("ID"), id)) {
            if (!SameRecord(&table, t))
                l.text += name + QStringLiteral("; ");
        } else {
            l.text += name + S(page->missingSuffix);
        }
    }
    // Still empty means that each variant has the record and none differs.
    if (l.text.isEmpty())
        l.text = S("(keine Änderung in den Varianten)");
    return l;
}

bool gridCellDiffers(TPrjTables2& v, TPrjTables2& master, int tag, int id, const QString& field, int columnTag)
{
    MemTable* mt = master.calcView(tag);
    MemTable* vt = v.calcView(tag);
    // With either view closed nothing can be compared, and the cell keeps its normal colour.
    if (!mt || !vt || !mt->active() || !vt->active())
        return false;
    // A column that the master's view does not have counts as different.
    if (field.isEmpty() || mt->fieldIndex(field) < 0)
        return true;
    const QVariantList key{id};
    // The ID is looked up by itself to test whether the master has the row; if not, all cells of
    // the row are coloured.
    if (!mt->lookup(QStringLiteral("ID"), key, QStringLiteral("ID")).isValid())
        return true;
    QVariant a = mt->lookup(QStringLiteral("ID"), key, field);
    QVariant b = vt->lookup(QStringLiteral("ID"), key, field);
    // the looked-up construction values of the special columns (a side without one keeps its own)
    auto special = [&](TPrjTables2& set, MemTable& t, QVariant& value) {
        // For the "U" column the chain runs from the row's AufbauID to the UWert of that
        // construction in the same set.
        if (columnTag == 1 && set.CalcAufbauTabelle) {
            const QVariant u = set.CalcAufbauTabelle->lookup(QStringLiteral("ID"), {t.lookup(QStringLiteral("ID"), key, QStringLiteral("AufbauID"))},
                                                            QStringLiteral("UWert"));
            if (u.isValid())
                value = u;
        } else if (columnTag == 2 && t.lookup(QStringLiteral("ID"), key, QStringLiteral("UseStandardUw")).toBool()) {
            const QVariant u = constructionUw(set, t.lookup(QStringLiteral("ID"), key, QStringLiteral("AufbauID")));
            if (u.isValid())
                value = u;
        }
    };
    // Both sides are replaced before the comparison, so a changed construction colours the cell
    // even when the component's own record is the same.
    if (columnTag == 1 || columnTag == 2) {
        special(master, *mt, a);
        special(v, *vt, b);
    }
    // Empty values are settled before any conversion, because an empty one would turn into 0 and
    // pass as equal to a real 0.
    const bool an = !a.isValid() || a.isNull(), bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an != bn;
    if (a == b)
        return false;
    // This limit is finer than that of the Number kind: 0.2400 against 0.2405 colours the cell,
    // although valuesDiffer would call the two equal.
    if (anyFloat(a, b))
        return std::fabs(a.toDouble() - b.toDouble()) > 0.00001;
    return true;
}

QString orientationName(int code)
{
    static const char* const names[] = {"-", "N", "NO", "O", "SO", "S", "SW", "W", "NW", "horizontal"};
    // The range test guards the array access: 2 gives "NO", while -1 and 10 give an empty string.
    return code >= 0 && code <= 9 ? S(names[code]) : QString();
}

} // namespace wb::window4108
