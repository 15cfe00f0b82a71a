// The building-services page without widgets: selectors and filters, a row's page state over the
// shipped kind catalogue, the fixed controls against the fields the transfer reads, both trees of
// a literal variant and the zone check list.
#include "window18599/model/Technik18599.h"

#include "project/model/ProjectModel.h"
#include "shell/base/ResourcePaths.h"
#include "shell/data/CsvStream.h"
#include "shell/data/MemTable.h"
#include "shell/data/Schema.h"
#include "support/ShippedTable.h"
#include "shell/dataui/ParameterPanel.h"
#include "support/TableRows.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

using namespace wb::window18599;
using wb::shell::MemTable;

namespace {


// The caller owns the table. Tests that walk it with first() and next() move its cursor, so each
// test takes its own copy through this call instead of sharing one.
std::unique_ptr<MemTable> catalogue()
{
    return wbtest::shippedTable("Anlagen2Tabelle", "Anlagen2.adb");
}

using Values = std::initializer_list<std::pair<const char*, QVariant>>;

using wbtest::addRow;

// An in-memory project whose variant 0 supplies the tables the tests fill. ProjectKind is set
// before NewProject() so that the project is created with the kind already in place. Kind 3 is the
// one the selectors treat as residential (bForWG); kind 2 is non-residential (bForNWG).
struct Model {
    wb::project::TProjectModel m{QString(), QString(), false};
    Model()
    {
        m.ProjectKind = 3;
        m.NewProject();
    }
    // Both accessors dereference variant 0 without a check, so they rely on NewProject() having
    // run in the constructor. The references lead into the project's tables; keep the Model alive
    // while using them.
    MemTable& energie() { return *m.VariantTables(0)->CalcEnergieTabelle; }
    MemTable& zones() { return *m.VariantTables(0)->CalcZonenTabelle; }
};

// "text [id]" of a node and its children, one line per node, indented by depth.
void dump(const std::vector<TTreeNode>& nodes, QStringList& out, int depth = 0)
{
    for (const TTreeNode& n : nodes) {
        QString s = QString(depth * 2, u' ') + n.Text + QStringLiteral(" [") + n.Data.toString() + u']';
        // Only nodes that carry a share get the suffix, so a generation node under its circuit
        // reads "  Erzeugung [20] 60 %" while a plain node ends at its ID.
        if (n.Cells.contains(QStringLiteral("Anteil")))
            s += u' ' + n.Cells.value(QStringLiteral("Anteil"));
        out << s;
        // Children follow their parent directly, so the flat list fixes both the nesting and the
        // order of siblings.
        dump(n.Children, out, depth + 1);
    }
}

// Collects the IDs of a whole tree. The set drops repeats, which lets a tree that shows one row
// under several parents be compared with a tree that shows it once.
void ids(const std::vector<TTreeNode>& nodes, std::set<int>& out)
{
    for (const TTreeNode& n : nodes) {
        out.insert(n.Data.toInt());
        ids(n.Children, out);
    }
}

} // namespace

TEST(Technik18599, SelectorsAndFilters)
{
    // Typ is the 1-based position in this list: TW is 1, H is 3, Reg is 5. The project kind
    // changes only the text of the second entry, not the numbering.
    EXPECT_EQ(TechnikTypItems(3), (QStringList{"TW", "L", "H", "K", "Reg"}));
    EXPECT_EQ(TechnikTypItems(2), (QStringList{"TW", "RLT", "H", "K", "Reg"}));
    EXPECT_EQ(TechnikFilterItems(2).first(), QStringLiteral("(kein)"));
    // The leading "(kein)" shifts the five types up by one, so the index in this list equals Typ
    // itself: index 0 gives an empty filter and index 3 gives "Typ=3".
    EXPECT_EQ(TechnikFilterItems(2).size(), 6);
    EXPECT_EQ(TechnikFilterText(0), QString());
    EXPECT_EQ(TechnikFilterText(3), QStringLiteral("Typ=3"));
    // The project kind picks the flag column, and Typ and Funktion are then joined with "and", so
    // a lookup offers only kinds permitted for this project.
    EXPECT_EQ(TechnikLookupFilter(3, 3, 6), QStringLiteral("bForWG=1 and Typ=3 and Funktion=6"));
    EXPECT_EQ(TechnikLookupFilter(2, 1, 2), QStringLiteral("bForNWG=1 and Typ=1 and Funktion=2"));
    const struct {
        int typ, funktion;
        // The page name is made from Typ and Funktion alone, e.g. 3 and 6 give "HE". A zero or
        // out-of-range value on either side, such as Typ 6 or Funktion 7, falls back to "00".
        const char* page;
    } pages[] = {{3, 6, "HE"}, {1, 1, "TWk"}, {2, 4, "RLTV"}, {5, 6, "RegE"}, {0, 0, "00"}, {3, 0, "00"}, {6, 1, "00"}, {3, 7, "00"}};
    for (const auto& p : pages)
        EXPECT_EQ(TechnikPageName(p.typ, p.funktion), QString::fromLatin1(p.page)) << p.typ << '/' << p.funktion;
}

TEST(Technik18599, RowStateOverTheShippedCatalogue)
{
    auto cat = catalogue();
    // condensing boiler: positions with label and unit, blank kernel values before a calculation
    TTechnikRowState s = TechnikRowState(*cat, 3, 3, 6, 3);
    // The arguments after the catalogue are project kind, Typ, Funktion and SubTyp. The kind name
    // carries the subtype (HE3), whereas the page (HE) is shared by the subtypes of the family.
    EXPECT_EQ(s.kindName, QStringLiteral("HE3"));
    EXPECT_EQ(s.page, QStringLiteral("HE"));
    // Counting the used positions keeps the loop from passing vacuously: if none were used, no
    // expectation inside it would run.
    int used = 0;
    for (const TTechnikPosition& p : s.positions)
        if (p.used) {
            ++used;
            EXPECT_FALSE(p.label.isEmpty());
            // No kernel results were passed to this call, so there is no value to show beside the
            // input.
            EXPECT_TRUE(p.kernelValue.isEmpty());
            EXPECT_GE(p.parameter, 1);
        }
    EXPECT_GT(used, 0);

    // the central hot-water circuit: W1 running time on position 1 with its limits
    s = TechnikRowState(*cat, 3, 1, 1, 1);
    // This reference points into s.positions, so it has to be read before s is assigned again
    // further down.
    const TTechnikPosition& p1 = s.positions[0];
    // A fatal check, because the label, limits and decimals below mean nothing for an unused
    // position.
    ASSERT_TRUE(p1.used);
    EXPECT_EQ(p1.parameter, 1);
    EXPECT_EQ(p1.label, QStringLiteral("Laufzeit t|DZ [h/d]"));
    EXPECT_EQ(p1.hint, QStringLiteral("Laufzeit der Zirkulationspumpe oder Begleitheizung\r\nEinheit: h/d"));
    EXPECT_EQ(p1.decimals, 1);
    EXPECT_EQ(p1.minimum.toDouble(), 0.0);
    EXPECT_EQ(p1.maximum.toDouble(), 24.0);
    EXPECT_FALSE(s.positions[1].used);

    // after a calculation the kernel's value of the parameter stands beside it
    wb::kernel::KernelComponentResults r;
    // Parameters count from 1 and the kernel's array from 0, so values[0] belongs to parameter 1,
    // the one found on position 1 above.
    r.values[0] = 16.25f;
    r.calculated = true;
    s = TechnikRowState(*cat, 3, 1, 1, 1, &r);
    // The text uses the position's one decimal and a decimal comma. 16.25 is exactly representable
    // in binary, so this is a true tie and pins rounding up to 16,3 instead of to the even digit,
    // 16,2.
    EXPECT_EQ(s.positions[0].kernelValue, QStringLiteral("16,3"));
    r.calculated = false; // a failed read-back shows nothing
    s = TechnikRowState(*cat, 3, 1, 1, 1, &r);
    EXPECT_TRUE(s.positions[0].kernelValue.isEmpty());

    // a kind offered only for non-residential projects, an unknown kind, a new row
    EXPECT_TRUE(TechnikRowState(*cat, 3, 4, 1, 1).kindName.isEmpty());
    EXPECT_EQ(TechnikRowState(*cat, 2, 4, 1, 1).kindName, QStringLiteral("Kk1"));
    // SubTyp 99 has no catalogue entry, so the name stays empty, but the page still follows from
    // Typ 3 and Funktion 6. A row with an unknown subtype therefore keeps its family's page.
    s = TechnikRowState(*cat, 3, 3, 6, 99);
    EXPECT_TRUE(s.kindName.isEmpty());
    EXPECT_EQ(s.page, QStringLiteral("HE"));
    EXPECT_EQ(TechnikRowState(*cat, 3, 0, 0, 0).page, QStringLiteral("00"));
}

TEST(Technik18599, FixedControlsCoverTheFieldsTheTransferReads)
{
    // the fixed fields each family reads (besides W, I and B, which the input rows carry)
    const struct {
        // Each case names a kind by Typ, Funktion and SubTyp. The fields need only be among those
        // shown; extra controls do not fail the case.
        int typ, funktion, subTyp;
        std::initializer_list<const char*> fields;
    } cases[] = {
        {1, 1, 1, {"EEH1ID", "EEH3D", "UseGeometry", "L", "B", "hg", "ng", "Angf"}},
        {1, 3, 1, {"Zone", "UDeckung"}},
        {1, 4, 2, {"ZoneList"}},
        {1, 5, 2, {"Zone", "Baujahr"}},
        {1, 6, 7, {"Zone", "Energie", "Baujahr"}},
        {1, 6, 13, {"Zone", "Baujahr", "UseWPData", "WPData"}},
        {2, 2, 1, {"Baujahr"}},
        {2, 4, 1, {"ZoneList"}},
        {3, 1, 1, {"EEH1ID", "EEH1D", "UseGeometry", "Angf"}},
        {3, 3, 4, {"Zone", "UDeckung"}},
        {3, 4, 3, {"ZoneList"}},
        {3, 6, 3, {"Zone", "Energie", "Baujahr"}},
        {3, 6, 9, {"UID", "Baujahr", "UseWPData", "WPData"}},
        {3, 6, 15, {"UID", "Energie", "WPData"}},
        {4, 1, 2, {"EEH2ID"}},
        {4, 4, 2, {"ZoneList", "Zone"}},
        {4, 4, 4, {"UID"}},
        {4, 6, 2, {"Baujahr"}},
    };
    for (const auto& c : cases) {
        QStringList shown;
        // One control can cover several fields, so the check runs on the combined field names and
        // does not depend on which control supplies a field.
        for (TTechnikControl k : TechnikFixedControls(c.typ, c.funktion, c.subTyp))
            shown += TechnikControlFields(k);
        EXPECT_TRUE(shown.contains(QStringLiteral("Bezeichnung")));
        for (const char* f : c.fields)
            EXPECT_TRUE(shown.contains(QString::fromLatin1(f))) << c.typ << '/' << c.funktion << '/' << c.subTyp << ' ' << f;
    }
    // the solar combi system has no location
    std::vector<TTechnikControl> solar = TechnikFixedControls(3, 6, 5);
    // The list above only demands presence, so absence needs its own count. Showing Zone here
    // would offer a location for a system that has none.
    EXPECT_EQ(std::count(solar.begin(), solar.end(), TTechnikControl::Zone), 0);

    // every transfer shows its zone and share, every circuit its coverage
    auto cat = catalogue();
    // Walking the whole catalogue applies the two rules to each shipped kind, including ones added
    // later. Funktion 3 marks a transfer and Funktion 1 a circuit.
    for (cat->first(); !cat->eof(); cat->next()) {
        const int typ = cat->fieldByName(QStringLiteral("Typ")).asInteger();
        const int funktion = cat->fieldByName(QStringLiteral("Funktion")).asInteger();
        const int subTyp = cat->fieldByName(QStringLiteral("SubTyp")).asInteger();
        const QString name = cat->fieldByName(QStringLiteral("Name")).asString();
        const std::vector<TTechnikControl> k = TechnikFixedControls(typ, funktion, subTyp);
        if (funktion == 3) {
            EXPECT_NE(std::find(k.begin(), k.end(), TTechnikControl::Zone), k.end()) << name.toStdString();
            EXPECT_NE(std::find(k.begin(), k.end(), TTechnikControl::UDeckung), k.end()) << name.toStdString();
        }
        if (funktion == 1) {
            EXPECT_NE(std::find(k.begin(), k.end(), TTechnikControl::Coverage), k.end()) << name.toStdString();
        }
    }
    // An unknown subtype still yields the name control and nothing else, so such a row can be
    // labelled but shows no fields it has no meaning for.
    EXPECT_EQ(TechnikFixedControls(3, 6, 99), std::vector<TTechnikControl>{TTechnikControl::Bezeichnung});
}

TEST(Technik18599, BothTreesOfALiteralVariant)
{
    Model md;
    MemTable& e = md.energie();
    // A circuit names its generation rows in EEH1ID and EEH2ID, with their shares in EEH1D and
    // EEH2D: 60 % from row 20 and 40 % from row 22. Other rows hang below the row whose ID is in
    // their SBNr; SBNr 0 means no parent.
    addRow(e, {{"ID", 10}, {"Typ", 3}, {"Funktion", 1}, {"SubTyp", 1}, {"SBNr", 0}, {"Bezeichnung", "Heizkreis"},
               {"EEH1ID", 20}, {"EEH1D", 60.0}, {"EEH2ID", 22}, {"EEH2D", 40.0}});
    addRow(e, {{"ID", 11}, {"Typ", 3}, {"Funktion", 3}, {"SubTyp", 1}, {"SBNr", 10}, {"Bezeichnung", "Heizkörper"}});
    addRow(e, {{"ID", 12}, {"Typ", 3}, {"Funktion", 4}, {"SubTyp", 1}, {"SBNr", 10}, {"Bezeichnung", "Verteilung"}});
    addRow(e, {{"ID", 20}, {"Typ", 3}, {"Funktion", 2}, {"SubTyp", 1}, {"SBNr", 0}, {"Bezeichnung", "Erzeugung"}});
    addRow(e, {{"ID", 21}, {"Typ", 3}, {"Funktion", 6}, {"SubTyp", 3}, {"SBNr", 20}, {"Bezeichnung", "Brennwertkessel"}});
    addRow(e, {{"ID", 22}, {"Typ", 3}, {"Funktion", 2}, {"SubTyp", 1}, {"SBNr", 0}, {"Bezeichnung", "Spitzenlast"}});
    addRow(e, {{"ID", 30}, {"Typ", 1}, {"Funktion", 1}, {"SubTyp", 1}, {"SBNr", 0}, {"Bezeichnung", "TW-Kreis"}});
    // SBNr 99 matches no ID in the table. The row has to stay visible, so both trees list it at
    // the top level marked "(ohne Zuordnung)".
    addRow(e, {{"ID", 40}, {"Typ", 1}, {"Funktion", 3}, {"SubTyp", 1}, {"SBNr", 99}, {"Bezeichnung", "Waise"}});

    const TTechnikTrees t = BuildETree(e);
    QStringList c, u;
    dump(t.circuits, c);
    dump(t.units, u);
    // the table's order: hot water before heating
    EXPECT_EQ(c, (QStringList{"TW-Kreis [30]", "Heizkreis [10]", "  Heizkörper [11]", "  Verteilung [12]", "  Erzeugung [20] 60 %",
                              "    Brennwertkessel [21]", "  Spitzenlast [22] 40 %", "Waise (ohne Zuordnung) [40]"}))
        << c.join(u'\n').toStdString();
    // Here the relation is turned round: generation rows stand on top and the circuits they feed
    // hang below with the share. Heizkreis is fed by two of them, so it and its children appear
    // twice, once with 60 % and once with 40 %. TW-Kreis names no generation row and stays at the
    // top.
    EXPECT_EQ(u, (QStringList{"Erzeugung [20]", "  Brennwertkessel [21]", "  Heizkreis [10] 60 %", "    Heizkörper [11]",
                              "    Verteilung [12]", "Spitzenlast [22]", "  Heizkreis [10] 40 %", "    Heizkörper [11]",
                              "    Verteilung [12]", "TW-Kreis [30]", "Waise (ohne Zuordnung) [40]"}))
        << u.join(u'\n').toStdString();
    // every row is in both trees, so a selection can follow from one to the other
    std::set<int> ci, ui;
    ids(t.circuits, ci);
    ids(t.units, ui);
    // The exact comparison holds only because the new project brings no rows of its own into this
    // table; these are the eight IDs added above.
    EXPECT_EQ(ci, (std::set<int>{10, 11, 12, 20, 21, 22, 30, 40}));
    EXPECT_EQ(ui, ci);

    // an SBNr cycle neither hangs nor loses the rows
    addRow(e, {{"ID", 50}, {"Typ", 3}, {"Funktion", 4}, {"SubTyp", 1}, {"SBNr", 51}, {"Bezeichnung", "A"}});
    addRow(e, {{"ID", 51}, {"Typ", 3}, {"Funktion", 4}, {"SubTyp", 2}, {"SBNr", 50}, {"Bezeichnung", "B"}});
    const TTechnikTrees t2 = BuildETree(e);
    std::set<int> c2;
    ids(t2.circuits, c2);
    EXPECT_TRUE(c2.count(50) && c2.count(51));
}

TEST(Technik18599, ZoneListItemsAndText)
{
    Model md;
    MemTable& z = md.zones();
    // The zones are added as 7, then 5, so the order expected below comes from the list builder
    // and not from the insertion order.
    addRow(z, {{"ID", 7}, {"Bezeichnung", "Büro"}});
    addRow(z, {{"ID", 5}, {"Bezeichnung", "Wohnen"}});
    const std::vector<TZoneListItem> items = FillZoneList(z);
    QStringList texts;
    QList<int> tags;
    for (const TZoneListItem& i : items) {
        texts << i.text;
        tags << i.tag;
    }
    // Two fixed external entries plus the two zones are the minimum. The check is fatal because
    // the slices from the front and the end would otherwise overlap. Only a lower bound is set, so
    // further entries between them are accepted.
    ASSERT_GE(items.size(), 4u);
    EXPECT_EQ(texts.mid(0, 2), (QStringList{"Beheizt (extern)", "Unbeheizt (extern)"}));
    EXPECT_EQ(tags.mid(0, 2), (QList<int>{1, 2}));
    EXPECT_EQ(tags.mid(tags.size() - 2), (QList<int>{5, 7}));
    // Tags 1 and 2 are taken by the external entries and tag 3 must not appear, so a zone's tag
    // cannot be confused with a reserved one.
    for (int t : tags.mid(2))
        EXPECT_GE(t, 4);

    // Each ID ends with a semicolon and the text also begins with one, so a search for ";5;" finds
    // zone 5 without matching 15 or 57. No zones give an empty text, not a lone semicolon.
    EXPECT_EQ(ZoneListText({5, 7}), QStringLiteral(";5;7;"));
    EXPECT_EQ(ZoneListText({}), QString());
    EXPECT_EQ(ZoneListTags(QStringLiteral(";5;7;")), (QList<int>{5, 7}));
    EXPECT_EQ(ZoneListTags(QStringLiteral(";5;7")), (QList<int>{5})); // a part after the last ";" does not count
    EXPECT_EQ(ZoneListTags(QString()), QList<int>{});
}

TEST(Technik18599, InputRowsGiveEveryCodeAndSwitchItsControl)
{
    // the codes and switches each kind reads besides its W values
    const std::map<QString, QString> read = {
        {"TWk1", "I1 I2 I3"}, {"TWk2", "I3"}, {"TWV1", "I1"}, {"TWV2", "I1"}, {"TWV3", "I1"}, {"TWV4", "I1 I2 B1"},
        {"TWS1", "I1 B1"}, {"TWS2", "B1"}, {"TWS3", "I1 B1"}, {"TWS4", "B1"}, {"TWE4", "I1 I2 I3"},
        {"TWE5", "I1 B2"}, {"TWE6", "I1 B2"}, {"TWE7", "I1 I3 B2"}, {"TWE8", "B1"}, {"TWE9", "I1 I2 B1"},
        {"TWE10", "I1 B2"}, {"TWE11", "I1 B2"}, {"TWE12", "I2"}, {"TWE13", "I2"}, {"TWE14", "I2"},
        {"RLTg1", "I1 I2 I3 B1 B2 B3 B4 B5"}, {"RLTU1", "I1 I2"}, {"RLTV5", "I1 I2"}, {"RLTE1", "I1"}, {"RLTE2", "I1"},
        {"RLTE3", "I1 I2 I3"},
        {"Hk1", "I1 I2 I3 I4 I5 B1 B2"}, {"HU1", "I1 I2 I4 I5 B1 B2"}, {"HU2", "I1 I2 I3 I4 I5 B2"}, {"HU3", "I1 I2 B2"},
        {"HU4", "I1 I2 I4 I5 B2"}, {"HU5", "I1 I4 I5 B2"}, {"HU6", "I1 I2 I3 I4 I5 B2"}, {"HU7", "I1 I2 I3 I4 I5 B2"},
        {"HU10", "B2"}, {"HU11", "B2"}, {"HU12", "I4 I5 B2"}, {"HU13", "I1 I2 I3 I4 I5 B2"}, {"HU14", "I1 B2"},
        {"HV1", "I1"}, {"HV2", "I1"}, {"HV3", "I1"}, {"HV4", "I1 I2 B1 B2 B3 B4"}, {"HS1", "I1 B1 B2"},
        {"HE1", "I1 I2 I4 B1 B2"}, {"HE2", "I1 I2 I4 B2"}, {"HE3", "I1 I2 I3 I4 B2"}, {"HE4", "I2 I3 I4 B1 B2"},
        {"HE17", "I1 I2 I4 B2"}, {"HE18", "I1 I2 I4 B2"}, {"HE5", "I1 I2 I3 I4"}, {"HE6", "I1"}, {"HE7", "B1"},
        {"HE24", "I1 B1"}, {"HE11", "I1 I2 B1"}, {"HE12", "I1 B1"}, {"HE13", "I1"}, {"HE14", "I1 I2 I3"},
        {"HE8", "I1 I2 I3 I5 I6 B1"}, {"HE9", "I1 I2 I3 I4 I5 I6 B1"}, {"HE19", "I1 I2 I3 I4 I5 I6 B1"},
        {"HE22", "I1 I2 I4 I5 I6 B1"}, {"HE15", "I1 I2 I5 I6 B1"}, {"HE16", "I1 I2 I5 I6 B1"},
        {"Kg1", "I1"}, {"KU4", "I1 I2"}, {"KU5", "I1 I2"}, {"KV3", "I1 I2 B1 B2 B3 B4 B5"}, {"KS1", "I1"},
        {"KE1", "I1 I2 I3 I4 B1 B2 B3 B4 B5"}, {"KE2", "I1 I2 I3 I4 B2 B3 B4 B5 B6 B7"}, {"KE3", "I1 I2"},
        {"KE4", "I1 I2 I3 I4"}, {"KE5", "I1 I2"}, {"KE6", "I1 I2 I3 I4"}, {"KE7", "I1 I2 I3 B1 B2"},
        {"KE8", "I1 I2 I3 B1"}, {"KE9", "I1 I3 B1"}, {"RegE1", "I1 I2 I3 I4 I5"},
    };
    Model md;
    MemTable& energie = md.energie();
    auto cat = catalogue();
    auto inputs = wbtest::shippedTable("EnergieInputTabelle2", "anlagen2input.adb");
    // Groups the input fields by kind name once, while the table is still unfiltered.
    std::map<QString, QStringList> fieldsOf;
    for (inputs->first(); !inputs->eof(); inputs->next())
        fieldsOf[inputs->fieldByName(QStringLiteral("DataPage")).asString()]
            << inputs->fieldByName(QStringLiteral("Field")).asString();
    for (const auto& [name, fields] : read)
        for (const QString& f : fields.split(u' '))
            EXPECT_TRUE(fieldsOf[name].contains(f)) << name.toStdString() << ' ' << f.toStdString();

    // every input row names a field of the building-services table, every choice has its items
    for (cat->first(); !cat->eof(); cat->next()) {
        const QString name = cat->fieldByName(QStringLiteral("Name")).asString();
        // The row state leaves the name empty for a kind not offered in the given project kind, so
        // a matching one is chosen: Kk1 needs 2. A kind offered in both is checked as
        // non-residential only.
        const int kind = cat->fieldByName(QStringLiteral("bForNWG")).asBoolean() ? 2 : 3;
        const TTechnikRowState s = TechnikRowState(*cat, kind, cat->fieldByName(QStringLiteral("Typ")).asInteger(),
                                                   cat->fieldByName(QStringLiteral("Funktion")).asInteger(),
                                                   cat->fieldByName(QStringLiteral("SubTyp")).asInteger());
        // Checked in both directions: a kind with input rows must have an input page, and one
        // without rows must have none.
        EXPECT_EQ(!s.inputPage.isEmpty(), fieldsOf.count(name) > 0) << name.toStdString();
        // a kind with a carrier choice shows the carrier control, and the other way round
        const std::vector<TTechnikControl> fixed = TechnikFixedControls(cat->fieldByName(QStringLiteral("Typ")).asInteger(),
                                                                        cat->fieldByName(QStringLiteral("Funktion")).asInteger(),
                                                                        cat->fieldByName(QStringLiteral("SubTyp")).asInteger());
        const bool carrier = std::find(fixed.begin(), fixed.end(), TTechnikControl::Energie) != fixed.end();
        EXPECT_EQ(carrier, cat->fieldByName(QStringLiteral("UseE")).asBoolean()) << name.toStdString();
        // A visible carrier control needs something to choose from, so the kind's etr value must
        // lead to at least one carrier code.
        if (carrier) {
            EXPECT_FALSE(wb::shell::carrierCodes(s.etr).isEmpty()) << name.toStdString();
        }
        // Placed after the carrier checks, which also apply to kinds without input rows.
        if (s.inputPage.isEmpty())
            continue;
        inputs->setFilter(QStringLiteral("DataPage='%1'").arg(name));
        inputs->setFiltered(true);
        const std::vector<wb::shell::ParameterDefinition> rows = wb::shell::readParameterDefinitions(*inputs);
        // The definitions are already copied into the vector, so the filter can be switched off at
        // once, before any fatal check leaves the test.
        inputs->setFiltered(false);
        const std::vector<wb::shell::FieldDescriptor> d =
            wb::shell::parameterDescriptors(rows, {s.comboData, false, s.etr});
        // Descriptors and rows are read in parallel by index below, so a difference in length has
        // to stop the test here.
        ASSERT_EQ(d.size(), rows.size()) << name.toStdString();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_TRUE(energie.findField(rows[i].field).isValid()) << name.toStdString() << ' ' << rows[i].field.toStdString();
            // Typ 2 marks a choice row. Fewer than two items would leave the user nothing to
            // decide.
            if (rows[i].typ == 2) {
                EXPECT_GE(d[i].items.size(), 2) << name.toStdString() << ' ' << rows[i].field.toStdString();
            }
            for (const wb::shell::ChoiceItem& it : d[i].items) {
                // toInt() reports through the flag whether the text was a whole number. Its return
                // value is no use here, since 0 can be a real code as well as the result of a
                // failed conversion.
                bool number = false;
                it.value.toString().toInt(&number);
                EXPECT_TRUE(number) << name.toStdString() << ' ' << it.text.toStdString();
            }
        }
    }
}
