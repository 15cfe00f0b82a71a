// The plant editor's rules: layout per function, positions from a catalogue row, the writes of a
// changed service, function or kind, and the defaults' reference area.
#include "window4108/model/PlantEditor.h"
#include "window4108/model/ResidentialTables.h"

#include "calc4108/plant/TableRows.h"
#include "project/model/ProjectModel.h"
#include "shell/data/MemTable.h"
#include "shell/data/Schema.h"

#include <gtest/gtest.h>

using namespace wb::window4108;
using wb::calc4108::plant::TechRow;
using wb::shell::FieldDef;
using wb::shell::FieldType;
using wb::shell::MemTable;

namespace {

struct Plant {
    wb::project::TProjectModel m{QString(), QString(), false};
    MemTable* e = nullptr;
    Plant()
    {
        m.ProjectKind = 1;
        m.NewProject();
        e = m.VariantTables(0)->EnergieTabelle;
        e->open();
    }
    // appends a row and leaves it in edit mode
    void add(std::initializer_list<std::pair<const char*, QVariant>> values, bool post = true)
    {
        e->append();
        for (const auto& [name, v] : values)
            e->fieldByName(QString::fromLatin1(name)).setValue(v);
        if (post)
            e->post();
    }
    std::vector<TechRow> rows() { return wb::calc4108::plant::TechRowsFromTable(*e); }
    QVariant get(const char* name) { return e->fieldByName(QString::fromLatin1(name)).value(); }
};

PlantKind generatorKind()
{
    PlantKind k;
    k.typ = 1;
    k.funktion = 6;
    k.subTyp = 3;
    k.globalHint = QStringLiteral("Brennwertkessel");
    k.I[0] = 2;
    k.B[1] = true;
    k.p[0] = {QStringLiteral("kW"), QStringLiteral("Nennleistung"), QStringLiteral("|SF|D"), 1, 5};
    k.p[1] = {QString(), QStringLiteral("Aufwand"), QStringLiteral("e"), 3, 2};
    k.p[2] = {QStringLiteral("%"), QString(), QStringLiteral("verdeckt"), 2, 0};  // not shown
    k.p[3] = {QStringLiteral("%"), QString(), QStringLiteral("zu weit"), 2, 13};  // not shown
    k.p[4] = {QStringLiteral("K"), QStringLiteral("spät"), QStringLiteral("gewinnt"), 0, 2}; // replaces W2 on 2
    return k;
}

} // namespace

TEST(PlantEditor, PagesAndLayoutFollowServiceAndFunction)
{
    struct Case {
        int t, f;
        const char* page;
        bool kind, parent;
        const char* parentLabel;
        bool faktor, anteil, invest, clearTyp;
    } cases[] = {
        {0, 1, "00", false, false, "", true, true, false, true},
        {1, 2, "tTW", false, true, "Bereich", false, true, false, false},
        {2, 4, "VL", true, true, "Strang", false, false, true, false},
        {3, 6, "EH", true, true, "Strang", false, false, true, false},
        {3, 3, "UH", true, true, "Strang", false, false, true, false},
        {0, 5, "00", true, true, "Strang", false, false, true, false},
    };
    for (const Case& c : cases) {
        TechRow row;
        const PlantEditorState s = plantEditorState(c.t, c.f, row, nullptr, nullptr, {});
        SCOPED_TRACE(QStringLiteral("t %1 f %2").arg(c.t).arg(c.f).toStdString());
        EXPECT_EQ(s.page, QString::fromLatin1(c.page));
        EXPECT_EQ(s.kindVisible, c.kind);
        EXPECT_EQ(s.parentVisible, c.parent);
        EXPECT_EQ(s.parentLabel, QString::fromLatin1(c.parentLabel));
        EXPECT_EQ(s.faktorVisible, c.faktor);
        EXPECT_EQ(s.anteilVisible, c.anteil);
        EXPECT_EQ(s.investVisible, c.invest);
        EXPECT_EQ(s.clearTyp, c.clearTyp);
        EXPECT_FALSE(s.positionsShown);
    }
    EXPECT_EQ(plantEditorState(2, 4, TechRow{}, nullptr, nullptr, {}).kindFilter, QStringLiteral("Typ=2 and Funktion=4"));
    EXPECT_EQ(plantKindName(0, 1), QStringLiteral("b"));
    EXPECT_EQ(plantKindName(2, 2), QStringLiteral("tL"));
}

TEST(PlantEditor, PositionsCarryLabelsHintsDefaultsAndOverlays)
{
    const PlantKind k = generatorKind();
    TechRow row;
    row.Typ = 1;
    row.Funktion = 6;
    row.SubTyp = 3;
    row.W[0] = 12.0; // W1 filled: no overlay
    const std::array<double, 9> defaults{11.25, 1.5, 0, 0, 47.6, 0, 0, 0, 0};
    PlantEditorState s = plantEditorState(1, 6, row, &k, &defaults, {});
    ASSERT_TRUE(s.positionsShown);
    EXPECT_EQ(s.infoText, QStringLiteral("Brennwertkessel"));
    const PlantPosition& p5 = s.positions[4];
    EXPECT_TRUE(p5.used);
    EXPECT_EQ(p5.param, 1);
    EXPECT_EQ(p5.label, QStringLiteral("|SF|D [kW]"));
    EXPECT_EQ(p5.hint, QStringLiteral("Nennleistung\r\nEinheit: kW"));
    EXPECT_EQ(p5.defaultText, QStringLiteral("11,3")); // one decimal, decimal comma
    EXPECT_FALSE(p5.overlay);
    const PlantPosition& p2 = s.positions[1];
    EXPECT_EQ(p2.param, 5) << "a later parameter on the same position wins";
    EXPECT_EQ(p2.label, QStringLiteral("gewinnt [K]"));
    EXPECT_EQ(p2.defaultText, QStringLiteral("48"));
    EXPECT_TRUE(p2.overlay);
    int used = 0;
    for (const PlantPosition& p : s.positions) {
        used += p.used;
        if (!p.used) {
            EXPECT_EQ(p.label, QStringLiteral(" "));
        }
    }
    EXPECT_EQ(used, 2) << "positions 0 and 13 are not shown";
    EXPECT_EQ(s.coverage, 1);
    EXPECT_FALSE(s.coverageComputed);

    // no defaults before the first calculation: labels and edits, no default text
    s = plantEditorState(1, 6, row, &k, nullptr, {});
    EXPECT_TRUE(s.positions[4].used);
    EXPECT_TRUE(s.positions[4].defaultText.isEmpty());
    // a component without a chosen kind shows no positions
    row.SubTyp = 0;
    EXPECT_FALSE(plantEditorState(1, 6, row, &k, &defaults, {}).positionsShown);
    // the solar kind's coverage comes from the calculation
    row.SubTyp = 8;
    EXPECT_TRUE(plantEditorState(1, 6, row, &k, &defaults, {}).coverageComputed);
    row.Typ = 3;
    row.SubTyp = 11;
    EXPECT_TRUE(plantEditorState(3, 6, row, &k, &defaults, {}).coverageComputed);
}

TEST(PlantEditor, HeatingStrandControlsNeedAnExistingComponentBelow)
{
    TechRow strand;
    strand.ID = 7;
    strand.Typ = 3;
    strand.Funktion = 2;
    PlantKind k;
    TechRow comp;
    comp.ID = 20;
    comp.Typ = 3;
    comp.Funktion = 6;
    comp.SBNr = 7;
    EXPECT_FALSE(plantEditorState(3, 2, strand, &k, nullptr, {strand, comp}).heatingStrandControls);
    comp.Bestand = true;
    EXPECT_TRUE(plantEditorState(3, 2, strand, &k, nullptr, {strand, comp}).heatingStrandControls);
    comp.SBNr = 5;
    EXPECT_FALSE(plantEditorState(3, 2, strand, &k, nullptr, {strand, comp}).heatingStrandControls);
}

TEST(PlantEditor, ServiceAndFunctionChangesTestAndChooseTheParent)
{
    Plant x;
    x.add({{"ID", 4}, {"Funktion", 1}, {"Bezeichnung", QStringLiteral("Gesamtbereich")}});
    x.add({{"ID", 5}, {"Typ", 1}, {"Funktion", 2}, {"SBNr", 4}, {"Bezeichnung", QStringLiteral("TW-Strang")}});
    x.add({{"ID", 7}, {"Typ", 3}, {"Funktion", 2}, {"SBNr", 4}, {"Bezeichnung", QStringLiteral("H-Strang")}});
    const auto rows = x.rows();

    // a new strand with no parent: the first area
    x.add({{"Funktion", 2}, {"Typ", 1}, {"SubTyp", 4}, {"Bezeichnung", QStringLiteral("neu")}}, false);
    applyServiceOrFunctionChange(*x.e, rows, 1, 2, PlantSender::Funktion);
    EXPECT_EQ(x.get("SBNr").toInt(), 4);
    EXPECT_EQ(x.get("SubTyp").toInt(), 0);
    x.e->cancel();

    // a component whose service changes loses a parent strand of another service
    x.add({{"Funktion", 6}, {"Typ", 3}, {"SBNr", 5}, {"Bezeichnung", QStringLiteral("neu")}}, false);
    applyServiceOrFunctionChange(*x.e, rows, 3, 6, PlantSender::Typ);
    EXPECT_TRUE(x.get("SBNr").isNull());
    // a function change then picks the first strand of the service
    applyServiceOrFunctionChange(*x.e, rows, 3, 6, PlantSender::Funktion);
    EXPECT_EQ(x.get("SBNr").toInt(), 7);
    // no service: the parent goes
    applyServiceOrFunctionChange(*x.e, rows, 0, 6, PlantSender::Typ);
    EXPECT_TRUE(x.get("SBNr").isNull());
    // a strand whose parent is no area loses it
    x.e->fieldByName(QStringLiteral("SBNr")).setAsInteger(5);
    applyServiceOrFunctionChange(*x.e, rows, 1, 2, PlantSender::Typ);
    EXPECT_TRUE(x.get("SBNr").isNull());
    // other senders write nothing
    x.e->fieldByName(QStringLiteral("SubTyp")).setAsInteger(3);
    applyServiceOrFunctionChange(*x.e, rows, 1, 2, PlantSender::None);
    EXPECT_EQ(x.get("SubTyp").toInt(), 3);
    x.e->cancel();
}

TEST(PlantEditor, ChoosingAKindResetsParametersAndCoverage)
{
    Plant x;
    const PlantKind k = generatorKind();
    struct Case {
        int t, sub;
        QVariant before, after;
    } cases[] = {
        {1, 3, 0, 100}, {1, 3, QVariant(), 100}, {1, 3, 60, 60}, {1, 8, 60, QVariant()}, {3, 11, 70, QVariant()},
        {3, 1, 0, 100},
    };
    for (const Case& c : cases) {
        x.add({{"Typ", c.t}, {"Funktion", 6}, {"SubTyp", c.sub}, {"W1", 3.5}, {"W9", 1.0}, {"I1", 7}, {"I2", 9},
               {"Deckung", c.before}, {"Bezeichnung", QStringLiteral("k")}},
              false);
        applyKindChoice(*x.e, k, c.t, 6);
        EXPECT_TRUE(x.get("W1").isNull());
        EXPECT_TRUE(x.get("W9").isNull());
        EXPECT_EQ(x.get("I1").toInt(), 2) << "copied from the catalogue";
        EXPECT_EQ(x.get("I2").toInt(), 9) << "an empty catalogue value is not copied";
        EXPECT_TRUE(x.get("B2").toBool());
        EXPECT_EQ(x.get("Deckung"), c.after) << c.t << " " << c.sub;
        x.e->cancel();
    }
}

TEST(PlantEditor, ReferenceAreaTakesTheSharesOfStrandAndArea)
{
    TechRow area, strand, comp;
    area.ID = 4;
    area.Funktion = 1;
    area.Anteil = 50.0;
    strand.ID = 5;
    strand.SBNr = 4;
    strand.Anteil = 40.0;
    comp.SBNr = 5;
    const std::vector<TechRow> rows{area, strand, comp};
    EXPECT_DOUBLE_EQ(plantReferenceArea(150, comp, rows), 150 * 0.4 * 0.5);
    EXPECT_DOUBLE_EQ(plantReferenceArea(150, strand, rows), 150 * 0.5) << "an area has no parent: factor 1";
    EXPECT_DOUBLE_EQ(plantReferenceArea(0.001, comp, rows), 0);
    comp.SBNr = 99;
    EXPECT_DOUBLE_EQ(plantReferenceArea(150, comp, rows), 150);
}

TEST(PlantEditor, KindOfACatalogueRow)
{
    wb::shell::Schema s(QStringLiteral("Kinds"));
    const struct {
        const char* name;
        FieldType type;
    } fields[] = {{"Name", FieldType::String},  {"GlobalHint", FieldType::String}, {"SubTyp", FieldType::Int32},
                  {"I1", FieldType::Int32},     {"I2", FieldType::Int32},          {"B1", FieldType::Bool},
                  {"Pos1", FieldType::Int32},   {"Label1", FieldType::String},     {"W1Einh", FieldType::String},
                  {"Prec1", FieldType::Int32}};
    for (const auto& f : fields) {
        FieldDef d;
        d.name = QString::fromLatin1(f.name);
        d.type = f.type;
        d.size = f.type == FieldType::String ? 100 : 0;
        s.addField(d);
    }
    MemTable t(s);
    t.open();
    EXPECT_EQ(plantKindOf(t).name, QString()) << "no row";
    t.append();
    for (const auto& [n, v] : std::initializer_list<std::pair<const char*, QVariant>>{
             {"Name", "E3TW"}, {"GlobalHint", "Hinweis"}, {"SubTyp", 3}, {"I1", 4}, {"Pos1", 7}, {"Label1", "Q"},
             {"W1Einh", "kW"}, {"Prec1", 1}})
        t.fieldByName(QString::fromLatin1(n)).setValue(v);
    t.post();
    const PlantKind k = plantKindOf(t);
    EXPECT_EQ(k.name, QStringLiteral("E3TW"));
    EXPECT_EQ(k.subTyp, 3);
    EXPECT_EQ(k.I[0], 4);
    EXPECT_FALSE(k.I[1].has_value());
    EXPECT_FALSE(k.B[0].has_value());
    EXPECT_EQ(k.p[0].pos, 7);
    EXPECT_EQ(k.p[0].prec, 1);
    EXPECT_EQ(k.p[1].prec, 2) << "missing fields keep the defaults";
}
