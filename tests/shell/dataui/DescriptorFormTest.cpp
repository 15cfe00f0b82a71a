// Forms from descriptor rows and the generated input page of a plant kind (offscreen).
#include "shell/dataext/Views.h"
#include "shell/dataui/DescriptorForm.h"
#include "shell/dataui/ParameterPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>
#include <QWidget>
#include <gtest/gtest.h>

using namespace wb::shell;

namespace {

// A size of 0 means the caller gave none: a string field then gets 40 and every other type keeps
// 0. So fd("Bezeichnung", FieldType::String) yields 40 and fd("Ort", FieldType::Int32) yields 0,
// while a non-zero argument is taken as it is for either.
FieldDef fd(const char* name, FieldType t, int size = 0)
{
    FieldDef f;
    f.name = QString::fromUtf8(name);
    f.type = t;
    f.size = size ? size : (t == FieldType::String ? 40 : 0);
    return f;
}

Schema componentSchema()
{
    Schema s(QStringLiteral("HDetail"));
    s.addField(fd("Bezeichnung", FieldType::String));
    s.addField(fd("Ort", FieldType::Int32));
    s.addField(fd("Energie", FieldType::Int32));
    s.addField(fd("Baujahr", FieldType::Int32));
    s.addField(fd("I1", FieldType::Int32));
    s.addField(fd("B1", FieldType::Bool));
    s.addField(fd("W1", FieldType::Float));
    s.addField(fd("Beginn", FieldType::Time));
    s.addField(fd("Kat", FieldType::Int32));
    return s;
}

// Holds one posted record with Bezeichnung "Kessel" and Ort 2; the other fields are never set.
// Members are destroyed in reverse order, so the window goes first, with the controls in it, while
// the source and table they are bound to still exist. Keep t before src, which takes its address.
struct Fixture {
    MemTable t{componentSchema()};
    DataSource src{&t};
    QWidget window;
    Fixture()
    {
        t.open();
        t.append();
        t.fieldByName(QStringLiteral("Bezeichnung")).setAsString(QStringLiteral("Kessel"));
        t.fieldByName(QStringLiteral("Ort")).setAsInteger(2);
        t.post();
    }
};

FieldDescriptor desc(DescriptorKind kind, const char* name, const char* field, const char* caption = "")
{
    FieldDescriptor d;
    d.kind = kind;
    d.name = QString::fromUtf8(name);
    d.field = QString::fromUtf8(field);
    d.caption = QString::fromUtf8(caption);
    return d;
}

// The first four arguments are all int, so a swapped pair still compiles. Rows and columns count
// from 0 and size is the number of columns a control spans. The overrides left and height are not
// covered here; a test sets them on the result.
ParameterDefinition def(int typ, int row, int col, int size, const char* label, const char* field = "",
                        const char* hint = "", const char* section = "")
{
    ParameterDefinition d;
    d.typ = typ;
    d.row = row;
    d.col = col;
    d.size = size;
    d.label = QString::fromUtf8(label);
    d.field = QString::fromUtf8(field);
    d.hint = QString::fromUtf8(hint);
    d.iniSection = QString::fromUtf8(section);
    return d;
}

} // namespace

TEST(DescriptorForm, RowsBecomeNamedBoundControls)
{
    Fixture f;
    FieldBinder binder(&f.src, &f.window);
    // Declared before the form because the callback writes to it by reference and is kept by the
    // form.
    QStringList changed;
    DescriptorForm form(binder, &f.window, FormContext{{}, [&](const QString& fld) { changed << fld; }});
    FieldDescriptor name = desc(DescriptorKind::Text, "dbedtName", "Bezeichnung", "&Bezeichnung");
    FieldDescriptor ort = desc(DescriptorKind::Choice, "dbcbOrt", "Ort", "Ort");
    // Each item pairs the shown text with the stored value, which is text too. The record holds
    // the integer 2, so "2" has to match it for Keller to be selected below.
    ort.items = {{QStringLiteral("Innen"), QStringLiteral("1")}, {QStringLiteral("Keller"), QStringLiteral("2")}};
    FieldDescriptor time = desc(DescriptorKind::Time, "dbteBeginn", "Beginn", "von");
    FieldDescriptor check = desc(DescriptorKind::Check, "dbcbB1", "B1", "Schalter");
    check.hint = QStringLiteral("  Tipp ");
    form.build({name, ort, time, check});

    auto* e = f.window.findChild<QLineEdit*>(QStringLiteral("dbedtName"));
    auto* c = f.window.findChild<QComboBox*>(QStringLiteral("dbcbOrt"));
    auto* te = f.window.findChild<QTimeEdit*>(QStringLiteral("dbteBeginn"));
    auto* cb = f.window.findChild<QCheckBox*>(QStringLiteral("dbcbB1"));
    ASSERT_TRUE(e && c && te && cb);
    EXPECT_EQ(e->text(), QStringLiteral("Kessel"));
    EXPECT_EQ(c->currentText(), QStringLiteral("Keller")) << "INI values stored as numbers in a numeric field";
    EXPECT_EQ(cb->toolTip(), QStringLiteral("Tipp"));
    ASSERT_NE(form.caption(QStringLiteral("dbedtName")), nullptr);
    // A QLabel hands the focus to its buddy when its shortcut is pressed, so the & in
    // "&Bezeichnung" has an effect only through this link.
    EXPECT_EQ(form.caption(QStringLiteral("dbedtName"))->buddy(), e);

    c->setCurrentIndex(0);
    te->setTime(QTime(7, 30));
    // The fixture posted the record and nothing here calls edit(), so the change in a control must
    // itself have started the edit.
    EXPECT_EQ(f.t.state(), DataSetState::Edit);
    EXPECT_EQ(f.t.fieldByName(QStringLiteral("Ort")).asInteger(), 1);
    EXPECT_EQ(f.t.fieldByName(QStringLiteral("Beginn")).asTime(), QTime(7, 30));
    // The exact list also shows that filling the controls in build() reports nothing: there is one
    // entry per change, in the order of the changes.
    EXPECT_EQ(changed, (QStringList{QStringLiteral("Ort"), QStringLiteral("Beginn")}));

    EXPECT_THROW(form.add(desc(DescriptorKind::Text, "x", "Fehlt")), EDatabaseError);
}

TEST(ParameterPanel, PlacesEveryKindByRowColumnAndOverrides)
{
    Fixture f;
    std::vector<ParameterDefinition> rows(6);
    rows[0] = def(0, 0, 0, 2, "Hinweis");
    rows[1] = def(1, 1, 1, 2, "Länge L|DV [m]", "W1", "  ");
    rows[2] = def(2, 2, 0, 1, "Ort", "Ort", " Lage ", "Lage");
    rows[3] = def(3, 3, 2, 2, "mit\nZirkulation", "B1");
    rows[4] = def(4, 1, 3, 1, "Baujahr", "Baujahr");
    rows[5] = def(4, 4, 0, 1, "Anzahl", "I1");
    // Each override replaces a single value: x becomes 50 instead of 7 and the height 40 instead
    // of 22, while y 182 and width 101 still follow from row 4 and size 1.
    rows[5].left = 50;
    rows[5].height = 40;
    ParameterKind kind;
    // The row's section argument picks the list: the Ort row names "Lage" and so gets these three
    // entries, with the number after the equals sign as the stored value.
    kind.comboData = QStringLiteral("[Lage]\nInnen=1\nKeller=2\nDach=3\n");
    kind.useE = true;
    // The position of each 1, counted from 1, is a carrier code: ones at positions 1, 3 and 10
    // give the codes 1, 3 and 10, hence three entries in the carrier choice.
    kind.etr = QStringLiteral("1010000001");
    QWidget* panel = BuildParameterPanel(&f.window, &f.src, rows, kind, QRect(1, 172, 434, 213));
    ASSERT_EQ(panel->geometry(), QRect(1, 172, 434, 213));

    // Columns are 107 apart from x 7, rows 40 apart from y 22, and a control is size × 107 − 6
    // wide. So parW1, at row 1, column 1, size 2, gets x 114, y 62 and width 208. The check box in
    // row 3 sits at 137 instead of 142 and is 30 high. A row without a field is named parLabel1,
    // and the carrier choice takes row 0, column 3.
    struct Case {
        const char* name;
        QRect geometry;
    } cases[] = {
        {"parLabel1", QRect(7, 22, 208, 22)},
        {"parW1", QRect(114, 62, 208, 22)},
        {"parOrt", QRect(7, 102, 101, 22)},
        {"parB1", QRect(221, 137, 208, 30)},
        {"parBaujahr", QRect(328, 62, 101, 22)},
        {"parI1", QRect(50, 182, 101, 40)},
        {"dbcbEnergie", QRect(328, 22, 101, 22)},
    };
    for (const Case& c : cases) {
        QWidget* w = panel->findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->geometry(), c.geometry) << c.name;
    }
    auto* cap = panel->findChild<QLabel*>(QStringLiteral("parW1Caption"));
    ASSERT_NE(cap, nullptr);
    // The caption starts 4 left of its control and 16 above it: 114 − 4 = 110 and 62 − 16 = 46,
    // with the same width.
    EXPECT_EQ(cap->geometry(), QRect(110, 46, 208, 16));
    EXPECT_TRUE(cap->text().contains(QStringLiteral("vertical-align:sub"))) << "symbol markup rendered";
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("parB1Caption")), nullptr) << "check boxes carry their caption";
    EXPECT_TRUE(panel->findChild<QWidget*>(QStringLiteral("parW1"))->toolTip().isEmpty()) << "blank hint gives none";
    EXPECT_EQ(panel->findChild<QWidget*>(QStringLiteral("parOrt"))->toolTip(), QStringLiteral("Lage"));

    auto* ort = panel->findChild<QComboBox*>(QStringLiteral("parOrt"));
    ASSERT_EQ(ort->count(), 3);
    EXPECT_EQ(ort->currentText(), QStringLiteral("Keller"));
    auto* bj = panel->findChild<QSpinBox*>(QStringLiteral("parBaujahr"));
    auto* anz = panel->findChild<QSpinBox*>(QStringLiteral("parI1"));
    // Both rows have typ 4, yet their ranges differ: the year of construction gets its own limits,
    // the count gets 0 to 100.
    EXPECT_EQ(std::pair(bj->minimum(), bj->maximum()), std::pair(1950, 2030));
    EXPECT_EQ(std::pair(anz->minimum(), anz->maximum()), std::pair(0, 100));
    auto* etr = panel->findChild<QComboBox*>(QStringLiteral("dbcbEnergie"));
    ASSERT_EQ(etr->count(), 3);
    EXPECT_EQ(etr->itemText(0), QStringLiteral("Heizöl EL"));
    EXPECT_EQ(etr->itemText(1), QStringLiteral("Flüssiggas"));
    EXPECT_EQ(etr->itemText(2), QStringLiteral("Strom-Mix"));
    // The third entry stands for code 10, so the code is stored and not the list index 2.
    etr->setCurrentIndex(2);
    EXPECT_EQ(f.t.fieldByName(QStringLiteral("Energie")).asInteger(), 10);
}

TEST(ParameterPanel, BadKindDataGivesEmptyListsAndLookupsNeedTheOption)
{
    // "01" has its only 1 at position 2 and gives code 2. In the last case the ones run on after
    // position 20, but 20 is the only code expected from them.
    struct Case {
        QString etr;
        QList<int> codes;
    } etrCases[] = {{QString(), {}}, {QStringLiteral("01"), {2}}, {QStringLiteral("0000000000000000000111111"), {20}}};
    for (const Case& c : etrCases)
        EXPECT_EQ(carrierCodes(c.etr), c.codes) << c.etr.toStdString();

    std::vector<ParameterDefinition> rows(2);
    rows[0] = def(2, 0, 0, 1, "Ort", "Ort", "", "Lage");
    rows[1] = def(5, 1, 0, 1, "Kategorie", "Kat");
    rows[1].listSource = QStringLiteral("3");
    rows[1].keyField = QStringLiteral("Nr");
    rows[1].listField = QStringLiteral("Typ");
    // The text has an equals sign but no [Lage] section, so the choice is still made, only with an
    // empty list, and nothing is thrown.
    const auto plain = parameterDescriptors(rows, [] {
        ParameterKind k;
        k.comboData = QStringLiteral("kein INI \x01 Text=1");
        return k;
    }());
    ASSERT_EQ(plain.size(), 1u) << "kind 5 makes nothing without lookups";
    EXPECT_TRUE(plain[0].items.isEmpty());

    ParameterPanelOptions opt;
    opt.lookups = true;
    opt.top = 137;
    const auto withLookup = parameterDescriptors(rows, ParameterKind{}, opt);
    ASSERT_EQ(withLookup.size(), 2u);
    EXPECT_EQ(withLookup[1].kind, DescriptorKind::Lookup);
    // The top option shifts the grid down: row 1 lies at 62 without it and at 137 + 62 = 199 here.
    EXPECT_EQ(withLookup[1].geometry, QRect(7, 137 + 62, 101, 22));
    EXPECT_EQ(withLookup[1].captionAt, CaptionPlacement::Above);
}

// A row running into the carrier choice (328, 22; its caption 16 above) ends before it; rows
// beside or below it keep their width.
TEST(ParameterPanelRows, RowsEndBeforeTheCarrierChoice)
{
    const struct {
        ParameterDefinition row;
        int width;
    } cases[] = {
        {def(2, 0, 0, 4, "Kesseltyp", "I1"), 315},   // 4 × 107 − 6 = 422 would cover the carrier
        {def(1, 0, 0, 2, "Leistung", "W1"), 208},    // ends before it
        {def(1, 1, 0, 4, "Baujahr", "W2"), 422},     // the row below the carrier
        {def(3, 0, 0, 4, "Pumpe geregelt", "B1"), 315},
    };
    ParameterKind kind;
    kind.useE = true;
    kind.etr = QStringLiteral("11");
    for (const auto& c : cases) {
        // Only descriptors are computed, without a table or widgets, so a row may name W2 although
        // componentSchema() has no such field. The carrier comes last, at index 1, after the row
        // itself.
        const auto out = parameterDescriptors({c.row}, kind);
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[0].geometry.width(), c.width) << c.row.label.toStdString();
        EXPECT_EQ(out[1].geometry, QRect(328, 22, 101, 22)) << "the carrier stays where it is";
        // Compares the areas including captions: 16 more at the top, for the row only if its
        // caption is above, and 4 more at the left of the carrier, where its caption begins. A row
        // cut to 315 ends before x 322, clear of 324.
        EXPECT_FALSE(out[0].geometry.adjusted(0, out[0].captionAt == CaptionPlacement::Above ? -16 : 0, 0, 0)
                         .intersects(out[1].geometry.adjusted(-4, -16, 0, 0)));
    }
}
