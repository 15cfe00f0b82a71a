// The grid model over views, the column layout stream and the field binder (offscreen).
#include "shell/dataext/Views.h"
#include "shell/dataui/DBNavigator.h"
#include "shell/dataui/FieldBinder.h"
#include "shell/dataui/TableModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

using namespace wb::shell;

namespace {

FieldDef fd(const char* name, FieldType t, QVariant def = {}, int size = 0)
{
    FieldDef f;
    f.name = QString::fromUtf8(name);
    f.type = t;
    f.defaultValue = std::move(def);
    f.size = size ? size : (t == FieldType::String ? 20 : 0);
    return f;
}

Schema gridSchema()
{
    Schema s(QStringLiteral("Fenster"));
    s.addField(fd("ID", FieldType::Int32));
    s.addField(fd("Bauteilname", FieldType::String, {}, 10));
    FieldDef uw = fd("Uw", FieldType::Float);
    uw.maxValue = 7.0;
    s.addField(uw);
    s.addField(fd("Drucken", FieldType::Bool, true));
    FieldDef hidden = fd("SortOrder", FieldType::Int32);
    hidden.visible = false;
    s.addField(hidden);
    s.addField(fd("Datum", FieldType::Date));
    s.addField(fd("FMemo", FieldType::Memo));
    s.addField(fd("Zone", FieldType::Int32));
    s.attachMax = 3;
    return s;
}

void addRow(MemTable& t, int id, const char* name, double uw, int zone = 0)
{
    t.append();
    t.fieldByName(QStringLiteral("ID")).setAsInteger(id);
    t.fieldByName(QStringLiteral("Bauteilname")).setAsString(QString::fromUtf8(name));
    t.fieldByName(QStringLiteral("Uw")).setAsFloat(uw);
    t.fieldByName(QStringLiteral("Zone")).setAsInteger(zone);
    t.post();
}

} // namespace

TEST(TableModel, ShowsViewRowsAndEditsThroughPost)
{
    MemTable t(gridSchema());
    t.open();
    addRow(t, 1, "Süd", 1.3);
    addRow(t, 2, "Nord", 0.9);
    ViewPtr v = attachView(t, Schema(QStringLiteral("Lookup")));
    v->addIndex(QStringLiteral("Name"), QStringLiteral("Bauteilname"));
    v->setIndexName(QStringLiteral("Name"));
    DataSource src(v.get());
    TableModel m(&src);
    ASSERT_EQ(m.rowCount(), 2);
    ASSERT_EQ(m.columnCount(), 7) << "hidden fields are no columns";
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Bauteilname"));
    EXPECT_EQ(m.data(m.index(0, 1)).toString(), QStringLiteral("Nord")) << "rows in the view's order";
    const int drucken = m.columnOfField(QStringLiteral("Drucken"));
    EXPECT_EQ(m.data(m.index(0, drucken), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_TRUE(m.flags(m.index(0, drucken)) & Qt::ItemIsUserCheckable);

    int posts = 0;
    v->events().beforePost = [&](MemTable&) { ++posts; };
    EXPECT_TRUE(m.setData(m.index(1, 2), 2.5));
    EXPECT_EQ(posts, 1);
    ASSERT_TRUE(t.locate(QStringLiteral("ID"), 1));
    EXPECT_DOUBLE_EQ(t.fieldByName(QStringLiteral("Uw")).asFloat(), 2.5) << "the edit reaches the table";
    EXPECT_TRUE(m.setData(m.index(1, drucken), int(Qt::Unchecked), Qt::CheckStateRole));
    EXPECT_FALSE(t.fieldByName(QStringLiteral("Drucken")).asBoolean());

    // refused edits: out of range, aborted by a handler
    int failed = 0;
    QObject::connect(&m, &TableModel::editFailed, [&](const QString&) { ++failed; });
    EXPECT_FALSE(m.setData(m.index(1, 2), 9.0));
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(v->state(), DataSetState::Browse);
    v->events().beforePost = [](MemTable&) { abortOperation(); };
    EXPECT_FALSE(m.setData(m.index(1, 2), 3.0));
    EXPECT_DOUBLE_EQ(m.data(m.index(1, 2), Qt::EditRole).toDouble(), 2.5);
    EXPECT_EQ(m.data(m.index(1, 2)).toString(), QStringLiteral("2,5")) << "shown German";
    // a value read from a single-precision store shows its typed digits, in the grid and as field text;
    // a double all of its own
    for (const auto& [stored, shown] : {std::pair{double(0.21f), "0,21"}, std::pair{double(1.8f), "1,8"},
                                        std::pair{0.2099999934, "0,2099999934"}, std::pair{1.0 / 3.0, "0,3333333333333333"}}) {
        ASSERT_TRUE(t.locate(QStringLiteral("ID"), 1));
        t.edit();
        t.fieldByName(QStringLiteral("Uw")).setAsFloat(stored);
        t.post();
        EXPECT_EQ(m.data(m.index(1, 2)).toString(), QString::fromLatin1(shown));
        EXPECT_EQ(t.fieldByName(QStringLiteral("Uw")).asString(), QString::fromLatin1(shown)) << "the text a bound line edit shows";
    }
    ASSERT_TRUE(t.locate(QStringLiteral("ID"), 1));
    t.edit();
    t.fieldByName(QStringLiteral("Uw")).setAsFloat(2.5);
    t.post();
    v->events().beforePost = nullptr;

    // rows added through the table appear; a disabled source shows nothing
    addRow(t, 3, "Ost", 1.0);
    EXPECT_EQ(m.rowCount(), 3);
    src.setEnabled(false);
    EXPECT_EQ(m.rowCount(), 0);
    src.setEnabled(true);
    v->setFilter(QStringLiteral("ID > 1"));
    v->setFiltered(true);
    src.refresh();
    EXPECT_EQ(m.rowCount(), 2);

    // scrolls and edits of shown rows keep the model (and a grid's selection); new rows reset it
    int resets = 0, cellChanges = 0;
    QObject::connect(&m, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(&m, &QAbstractItemModel::dataChanged, [&] { ++cellChanges; });
    v->first();
    v->next();
    ASSERT_TRUE(t.locate(QStringLiteral("ID"), 2));
    t.edit();
    t.fieldByName(QStringLiteral("Uw")).setAsFloat(0.8);
    t.post();
    EXPECT_EQ(resets, 0);
    EXPECT_GE(cellChanges, 2);

    // suspended: no resets until resumed
    disableControls(*v);
    disableControls(*v);
    addRow(t, 4, "West", 1.0);
    addRow(t, 5, "Dach", 1.0);
    EXPECT_EQ(resets, 0);
    enableAllControls(*v);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(m.rowCount(), 4);
}

TEST(TableModel, ColumnLayoutRoundTripAndUnreadableLayouts)
{
    MemTable t(gridSchema());
    t.open();
    addRow(t, 1, "a", 1);
    DataSource src(&t);
    TableModel m(&src);
    QTableView grid;
    grid.setModel(&m);
    QHeaderView* h = grid.horizontalHeader();
    h->moveSection(h->visualIndex(2), 0); // Uw first
    h->resizeSection(1, 177);
    h->setSectionHidden(3, true);
    const QByteArray layout = saveColumnLayout(grid);

    QTableView other;
    other.setModel(&m);
    ASSERT_TRUE(restoreColumnLayout(other, layout));
    QHeaderView* oh = other.horizontalHeader();
    EXPECT_EQ(oh->logicalIndex(0), 2);
    EXPECT_EQ(oh->sectionSize(1), 177);
    EXPECT_TRUE(oh->isSectionHidden(3));

    QTableView fresh;
    fresh.setModel(&m);
    const int width = fresh.horizontalHeader()->sectionSize(1);
    const QByteArray bad[] = {QByteArray(), QByteArray("kaputt"), layout.left(layout.size() - 3), layout + "x"};
    for (const QByteArray& b : bad) {
        EXPECT_FALSE(restoreColumnLayout(fresh, b));
        EXPECT_EQ(fresh.horizontalHeader()->logicalIndex(0), 0);
        EXPECT_EQ(fresh.horizontalHeader()->sectionSize(1), width);
    }
}

// A row clicked in the grid is the record the window's fields show; a cursor moved elsewhere
// is the grid's current row; a record being edited is posted by the click, a refused post keeps both.
TEST(TableModel, GridRowAndCursorFollowEachOther)
{
    MemTable t(gridSchema());
    t.open();
    for (int i = 1; i <= 4; ++i)
        addRow(t, i, "Wand", 1.0 + i);
    t.first();
    DataSource src(&t);
    TableModel m(&src);
    QTableView grid;
    grid.setModel(&m);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    followCursor(grid);
    grid.resize(600, 300);
    grid.show();
    const auto click = [&](int row) {
        const QRect cell = grid.visualRect(m.index(row, 1));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    };
    ASSERT_EQ(grid.currentIndex().row(), 0);

    click(2);
    EXPECT_EQ(t.recNo(), 3);
    EXPECT_EQ(t.fieldByName(QStringLiteral("ID")).asInteger(), 3);
    t.last(); // the navigator's "last"
    EXPECT_EQ(grid.currentIndex().row(), 3);
    EXPECT_EQ(grid.selectionModel()->selectedRows().size(), 1);
    QTest::keyClick(grid.viewport(), Qt::Key_Up); // keys move the record too
    EXPECT_EQ(t.fieldByName(QStringLiteral("ID")).asInteger(), 3);

    // an edit in the fields is posted when another row is clicked
    t.edit();
    t.fieldByName(QStringLiteral("Uw")).setAsFloat(0.25);
    click(0);
    EXPECT_EQ(t.state(), DataSetState::Browse);
    EXPECT_EQ(t.fieldByName(QStringLiteral("ID")).asInteger(), 1);
    ASSERT_TRUE(t.locate(QStringLiteral("ID"), 3));
    EXPECT_DOUBLE_EQ(t.fieldByName(QStringLiteral("Uw")).asFloat(), 0.25);

    // a post the table refuses: the record stays current and in edit, the grid goes back to it
    QStringList failures;
    QObject::connect(&m, &TableModel::editFailed, [&](const QString& text) { failures << text; });
    t.events().beforePost = [](MemTable&) { throw EDatabaseError(QStringLiteral("Wert fehlt")); };
    t.edit();
    click(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.fieldByName(QStringLiteral("ID")).asInteger(), 3);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    EXPECT_EQ(failures, QStringList{QStringLiteral("Wert fehlt")});
    t.events().beforePost = nullptr;
    t.cancel();
}

// Memo texts and the flags of formula-backed values are no grid columns, also after new rows
// reset the grid's model.
TEST(TableModel, InternalColumnsStayHidden)
{
    Schema schema = gridSchema();
    schema.addField(fd("FMemoUsed", FieldType::Bool));
    MemTable t(schema);
    t.open();
    addRow(t, 1, "Wand", 1.0);
    DataSource src(&t);
    TableModel m(&src);
    QTableView grid;
    grid.setModel(&m);
    hideInternalColumns(grid);
    const auto hidden = [&] {
        QStringList out;
        for (int c = 0; c < m.columnCount(); ++c)
            if (grid.isColumnHidden(c))
                out << m.headerData(c, Qt::Horizontal).toString();
        return out;
    };
    EXPECT_EQ(hidden(), (QStringList{QStringLiteral("FMemo"), QStringLiteral("FMemoUsed")}));
    int resets = 0;
    QObject::connect(&m, &QAbstractItemModel::modelReset, [&] { ++resets; });
    addRow(t, 2, "Dach", 2.0);
    ASSERT_GE(resets, 1);
    EXPECT_EQ(hidden(), (QStringList{QStringLiteral("FMemo"), QStringLiteral("FMemoUsed")}));
}

// A grid offers the columns of its table with their captions only, in the table's order; the
// user's or a stored layout (shown and hidden columns, order, widths) holds over every reset of
// the model, also over one without a table; a layout from before the table (all columns shown)
// shows only offered columns.
TEST(TableModel, OfferedColumnsKeepTheirLayoutOverResets)
{
    MemTable t(gridSchema());
    t.open();
    addRow(t, 1, "Wand", 1.0);
    DataSource src(&t);
    TableModel m(&src);
    QTableView plain; // all columns shown, as a layout stored before the table
    plain.setModel(&m);
    const QByteArray allShown = saveColumnLayout(plain);
    QTableView grid;
    grid.setModel(&m);
    hideInternalColumns(grid);
    const TGridColumns columns{"grid",
                               {{"Uw", "", "Uw [W/(m²K)]"},
                                {"Bauteilname", "edtName"},
                                {"Datum", "edtDatum", "", false},
                                {"Zone", "cbZone"}}}; // no caption: never shown
    showColumns(grid, columns, [](const QString& control) {
        return control == QLatin1String("edtName") ? QStringLiteral("&Bezeichnung") : control == QLatin1String("edtDatum") ? QStringLiteral("Datum") : QString();
    });
    const auto shown = [&] {
        QStringList out;
        for (int v = 0; v < m.columnCount(); ++v) {
            const int c = grid.horizontalHeader()->logicalIndex(v);
            if (!grid.isColumnHidden(c)) {
                EXPECT_TRUE(m.hasCaption(c)) << m.headerData(c, Qt::Horizontal).toString().toStdString();
                out << m.headerData(c, Qt::Horizontal).toString();
            }
        }
        return out;
    };
    // in the table's order, as wide as their heads
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("Uw [W/(m²K)]"), QStringLiteral("Bezeichnung")}));
    const int uw = m.columnOfField(QStringLiteral("Uw"));
    EXPECT_GE(grid.horizontalHeader()->sectionSize(uw), grid.horizontalHeader()->sectionSizeHint(uw));
    EXPECT_FALSE(m.hasCaption(m.columnOfField(QStringLiteral("Zone"))));

    // the user shows the date first, hides Uw and widens the name
    const int datum = m.columnOfField(QStringLiteral("Datum"));
    const int name = m.columnOfField(QStringLiteral("Bauteilname"));
    grid.setColumnHidden(datum, false);
    grid.setColumnHidden(m.columnOfField(QStringLiteral("Uw")), true);
    grid.horizontalHeader()->moveSection(grid.horizontalHeader()->visualIndex(datum), 0);
    grid.horizontalHeader()->resizeSection(name, 211);
    const QStringList user{QStringLiteral("Datum"), QStringLiteral("Bezeichnung")};
    ASSERT_EQ(shown(), user);
    int resets = 0;
    QObject::connect(&m, &QAbstractItemModel::modelReset, [&] { ++resets; });
    addRow(t, 2, "Dach", 2.0);
    ASSERT_GE(resets, 1);
    EXPECT_EQ(shown(), user);
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(name), 211);
    src.setDataSet(nullptr);
    EXPECT_EQ(m.columnCount(), 0);
    src.setDataSet(&t);
    EXPECT_EQ(shown(), user);

    // the old layout shows every offered column, never an internal or unheaded one
    ASSERT_TRUE(restoreColumnLayout(grid, allShown));
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("Bezeichnung"), QStringLiteral("Uw [W/(m²K)]"), QStringLiteral("Datum")}));
    addRow(t, 3, "Boden", 3.0);
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("Bezeichnung"), QStringLiteral("Uw [W/(m²K)]"), QStringLiteral("Datum")}));
}

// The offered columns stand in the order the grid's list gives (not the table's), and a head
// longer than a column's default width is shown whole.
// A number column given its form's places shows at most that many, rounded, without trailing
// zeros; the stored value stays for editing; other columns as typed.
TEST(TableModel, NumbersInTheirFieldsPlaces)
{
    MemTable t(gridSchema());
    t.open();
    const struct {
        double uw;
        const char* shown;
    } cases[] = {{0.28461856, "0,285"}, {1.7499999701976776, "1,75"}, {2.0, "2"}, {0.0004, "0"}, {6.5, "6,5"}};
    int id = 1;
    for (const auto& c : cases)
        addRow(t, id++, "x", c.uw);
    DataSource src(&t);
    TableModel m(&src);
    m.setDecimals(QStringLiteral("uw"), 3);
    const int col = m.columnOfField(QStringLiteral("Uw"));
    ASSERT_GE(col, 0);
    for (int r = 0; r < int(std::size(cases)); ++r) {
        EXPECT_EQ(m.data(m.index(r, col)).toString(), QString::fromLatin1(cases[r].shown)) << r;
        EXPECT_DOUBLE_EQ(m.data(m.index(r, col), Qt::EditRole).toDouble(), cases[r].uw) << r;
    }
}

TEST(TableModel, OfferedColumnsInTheirOrderFitTheirHeads)
{
    MemTable t(gridSchema());
    t.open();
    addRow(t, 1, "Wand", 1.0);
    const QString longHead = QStringLiteral("Wärmedurchgangskoeffizient des Fensters Uw [W/(m²K)]");
    for (const bool late : {false, true}) { // the table there from the start, or given to the grid later
        SCOPED_TRACE(late);
        DataSource src(late ? nullptr : &t);
        TableModel m(&src);
        QTableView grid;
        grid.setModel(&m);
        showColumns(grid, {{QStringLiteral("Datum"), QStringLiteral("Datum")}, {QStringLiteral("Uw"), longHead},
                           {QStringLiteral("Bauteilname"), QStringLiteral("Bezeichnung")}});
        if (late)
            src.setDataSet(&t);
        QStringList visual;
        for (int v = 0; v < m.columnCount(); ++v)
            if (const int c = grid.horizontalHeader()->logicalIndex(v); !grid.isColumnHidden(c))
                visual << m.headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(visual, (QStringList{QStringLiteral("Datum"), longHead, QStringLiteral("Bezeichnung")}));
        const int uw = m.columnOfField(QStringLiteral("Uw"));
        EXPECT_GT(grid.horizontalHeader()->sectionSize(uw), grid.horizontalHeader()->fontMetrics().horizontalAdvance(longHead));
        EXPECT_EQ(grid.horizontalHeader()->sectionSize(m.columnOfField(QStringLiteral("Datum"))),
                  grid.horizontalHeader()->defaultSectionSize())
            << "a short head keeps the default width";
    }
}

TEST(FieldBinder, EditorsFollowTheCursorAndWriteFields)
{
    MemTable t(gridSchema());
    t.open();
    addRow(t, 1, "Süd", 1.3, 2);
    addRow(t, 2, "Nord", 0.9, 3);
    Schema zs(QStringLiteral("Zonen"));
    zs.addField(fd("Nr", FieldType::Int32));
    zs.addField(fd("Name", FieldType::String));
    MemTable zonen(zs);
    zonen.open();
    for (int i = 1; i <= 3; ++i) {
        zonen.append();
        zonen.field(0).setAsInteger(i);
        zonen.field(1).setAsString(QStringLiteral("Zone %1").arg(i));
        zonen.post();
    }
    zonen.first();

    QWidget form;
    auto* name = new QLineEdit(&form);
    name->setObjectName(QStringLiteral("edtName"));
    auto* drucken = new QCheckBox(&form);
    drucken->setObjectName(QStringLiteral("cbDrucken"));
    auto* uw = new QDoubleSpinBox(&form);
    uw->setObjectName(QStringLiteral("seUw"));
    uw->setRange(0, 100);
    auto* id = new QSpinBox(&form);
    id->setObjectName(QStringLiteral("seID"));
    id->setRange(0, 1000);
    auto* datum = new QDateEdit(&form);
    datum->setObjectName(QStringLiteral("deDatum"));
    auto* memo = new QPlainTextEdit(&form);
    memo->setObjectName(QStringLiteral("mmFMemo"));
    auto* zone = new QComboBox(&form);
    zone->setObjectName(QStringLiteral("lcbZone"));

    DataSource src(&t);
    DataSource zsrc(&zonen);
    FieldBinder binder(&src, &form);
    binder.bind(QStringLiteral("edtName"), QStringLiteral("Bauteilname"));
    binder.bind(QStringLiteral("cbDrucken"), QStringLiteral("Drucken"));
    binder.bind(QStringLiteral("seUw"), QStringLiteral("Uw"));
    binder.bind(QStringLiteral("seID"), QStringLiteral("ID"));
    binder.bind(QStringLiteral("deDatum"), QStringLiteral("Datum"));
    binder.bind(QStringLiteral("mmFMemo"), QStringLiteral("FMemo"));
    binder.bindLookup(QStringLiteral("lcbZone"), QStringLiteral("Zone"), &zsrc, QStringLiteral("Nr"), QStringLiteral("Name"));
    EXPECT_THROW(binder.bind(QStringLiteral("fehlt"), QStringLiteral("ID")), EDatabaseError);
    EXPECT_THROW(binder.bind(QStringLiteral("edtName"), QStringLiteral("Fehlt")), EDatabaseError);

    t.first();
    EXPECT_EQ(name->text(), QStringLiteral("Süd"));
    EXPECT_DOUBLE_EQ(uw->value(), 1.3);
    EXPECT_EQ(id->value(), 1);
    EXPECT_TRUE(drucken->isChecked());
    ASSERT_EQ(zone->count(), 3);
    EXPECT_EQ(zone->currentText(), QStringLiteral("Zone 2"));
    t.next();
    EXPECT_EQ(name->text(), QStringLiteral("Nord"));
    EXPECT_EQ(zone->currentText(), QStringLiteral("Zone 3"));
    EXPECT_EQ(zonen.recNo(), 1) << "the lookup's cursor stays";

    // user edits go into the field in edit mode; posting stores them
    name->setText(QStringLiteral("Nord-West-Fenster"));
    emit name->editingFinished();
    EXPECT_EQ(t.state(), DataSetState::Edit);
    EXPECT_EQ(name->text(), QStringLiteral("Nord-West-")) << "cut to the field size";
    drucken->setChecked(false);
    uw->setValue(1.1);
    datum->setDate(QDate(2020, 2, 29));
    memo->setPlainText(QStringLiteral("Zeile 1\nZeile 2"));
    zone->setCurrentIndex(0);
    t.post();
    t.first();
    t.next();
    EXPECT_EQ(t.fieldByName(QStringLiteral("Bauteilname")).asString(), QStringLiteral("Nord-West-"));
    EXPECT_FALSE(t.fieldByName(QStringLiteral("Drucken")).asBoolean());
    EXPECT_DOUBLE_EQ(t.fieldByName(QStringLiteral("Uw")).asFloat(), 1.1);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Datum")).asDate(), QDate(2020, 2, 29));
    EXPECT_EQ(t.fieldByName(QStringLiteral("FMemo")).asString(), QStringLiteral("Zeile 1\nZeile 2"));
    EXPECT_EQ(t.fieldByName(QStringLiteral("Zone")).asInteger(), 1);

    // a refused value puts the editor back
    int refused = 0;
    QObject::connect(&binder, &FieldBinder::valueRefused, [&](const QString&, const QString&) { ++refused; });
    uw->setValue(50);
    EXPECT_EQ(refused, 1);
    EXPECT_DOUBLE_EQ(uw->value(), 1.1);
    t.cancel();

    // changes by another cursor show; a disabled source empties and disables the editors
    ViewPtr calc = attachView(t, Schema(QStringLiteral("Calc")));
    ASSERT_TRUE(calc->locate(QStringLiteral("ID"), 2));
    calc->edit();
    calc->fieldByName(QStringLiteral("Bauteilname")).setAsString(QStringLiteral("Neu"));
    calc->post();
    EXPECT_EQ(name->text(), QStringLiteral("Neu"));
    src.setEnabled(false);
    EXPECT_FALSE(name->isEnabled());
    EXPECT_TRUE(name->text().isEmpty());
    src.setEnabled(true);
    EXPECT_EQ(name->text(), QStringLiteral("Neu"));
}

// Values the program writes into the record being edited or inserted (a catalogue's values, a
// computed Uw) show in their editors before the record is posted; the editor the user is typing
// in keeps the typed text; a suspended table shows them when it resumes.
TEST(FieldBinder, ProgramWritesShowBeforeThePost)
{
    MemTable t(gridSchema());
    t.open();
    addRow(t, 1, "Süd", 1.3);
    QWidget form;
    auto* name = new QLineEdit(&form);
    name->setObjectName(QStringLiteral("edtName"));
    auto* uw = new QLineEdit(&form);
    uw->setObjectName(QStringLiteral("edtUw"));
    DataSource src(&t);
    FieldBinder binder(&src, &form);
    binder.bind(QStringLiteral("edtName"), QStringLiteral("Bauteilname"));
    binder.bind(QStringLiteral("edtUw"), QStringLiteral("Uw"));
    int userChanges = 0;
    QObject::connect(&binder, &FieldBinder::fieldChanged, [&](const QString&) { ++userChanges; });

    for (const bool inserting : {true, false}) {
        SCOPED_TRACE(inserting ? "insert" : "edit");
        userChanges = 0;
        if (inserting)
            t.append();
        else
            t.edit();
        t.fieldByName(QStringLiteral("bauteilname")).setAsString(QStringLiteral("Holz"));
        t.fieldByName(QStringLiteral("Uw")).setAsFloat(1.1);
        EXPECT_EQ(name->text(), QStringLiteral("Holz"));
        EXPECT_EQ(uw->text(), QStringLiteral("1,1"));
        EXPECT_EQ(userChanges, 0) << "no user change";

        // typed and not yet left: the program's write leaves the typed text
        name->setText(QStringLiteral("Alu"));
        emit name->textEdited(name->text());
        t.fieldByName(QStringLiteral("Bauteilname")).setAsString(QStringLiteral("Kunststoff"));
        EXPECT_EQ(name->text(), QStringLiteral("Alu"));
        emit name->editingFinished();
        EXPECT_EQ(t.fieldByName(QStringLiteral("Bauteilname")).asString(), QStringLiteral("Alu"));

        disableControls(t);
        t.fieldByName(QStringLiteral("Uw")).setAsFloat(0.9);
        EXPECT_EQ(uw->text(), QStringLiteral("1,1")) << "suspended";
        enableControls(t);
        EXPECT_EQ(uw->text(), QStringLiteral("0,9"));
        t.post();
    }
}

// The table's own refusals name a field by the caption its form shows (the internal name only
// where no form captions it), also on a table the source is given later.
TEST(FieldBinder, TableMessagesNameTheFieldByItsCaption)
{
    Schema s = gridSchema();
    s.field(s.indexOf(QStringLiteral("Bauteilname"))).required = true;
    MemTable t(s), other(s);
    t.open();
    other.open();
    QWidget form;
    auto* name = new QLineEdit(&form);
    name->setObjectName(QStringLiteral("edtName"));
    name->setProperty("wbCaption", QStringLiteral("&Bezeichnung"));
    DataSource src(&t);
    FieldBinder binder(&src, &form);
    binder.bind(QStringLiteral("edtName"), QStringLiteral("Bauteilname"));
    for (MemTable* table : {&t, &other}) {
        src.setDataSet(table);
        table->append();
        try {
            table->post();
            ADD_FAILURE() << "posted without its name";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Feld 'Bezeichnung' muss einen Wert haben."));
        }
        table->cancel();
    }
}

TEST(FieldBinder, ControlSwitchedOffByItsWindowStaysOffWhenRowsChange)
{
    MemTable t(gridSchema());
    t.open();
    addRow(t, 1, "Süd", 1.3);
    addRow(t, 2, "Nord", 0.9);
    QWidget form;
    auto* name = new QLineEdit(&form);
    name->setObjectName(QStringLiteral("edtName"));
    auto* uw = new QDoubleSpinBox(&form);
    uw->setObjectName(QStringLiteral("seUw"));
    DataSource src(&t);
    FieldBinder binder(&src, &form);
    binder.bind(QStringLiteral("edtName"), QStringLiteral("Bauteilname"));
    binder.bind(QStringLiteral("seUw"), QStringLiteral("Uw"));
    setControlOn(name, false);
    t.first();
    t.next();
    binder.refresh();
    EXPECT_FALSE(name->isEnabled());
    EXPECT_TRUE(uw->isEnabled());
    EXPECT_EQ(name->text(), QStringLiteral("Nord")); // still shows its row
    // switched on again it follows the source
    setControlOn(name, true);
    binder.refresh();
    EXPECT_TRUE(name->isEnabled());
    setControlOn(nullptr, true);
}

// The record navigator: buttons follow position and state, a refusal ends a button silently, a
// fault goes to its error slot, and the click handler sees every button.
TEST(DBNavigator, ButtonsFollowTheTableAndRefusalsEndSilently)
{
    MemTable t(gridSchema());
    t.open();
    DataSource src(&t);
    TDBNavigator nav(&src);
    QStringList errors;
    nav.onError = [&errors](const QString& e) { errors << e; };
    QList<int> clicked;
    QObject::connect(&nav, &TDBNavigator::buttonClicked, [&clicked](int i) { clicked << i; });
    const auto enabled = [&nav] {
        QString s;
        for (int i = 0; i < TDBNavigator::Count; ++i)
            s += nav.button(i)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    QWidget form;
    auto* name = new QLineEdit(&form);
    name->setObjectName(QStringLiteral("edtName"));
    FieldBinder binder(&src, &form);
    binder.bind(QStringLiteral("edtName"), QStringLiteral("Bauteilname"));
    // buttons: first, prior page, prior, next, next page, last, insert, append, delete, edit, post, cancel, refresh
    EXPECT_EQ(enabled(), QStringLiteral("0000001100001")); // empty: only adding and refresh
    EXPECT_TRUE(name->isReadOnly());
    nav.click(TDBNavigator::Append);
    EXPECT_EQ(t.state(), DataSetState::Insert);
    EXPECT_EQ(enabled(), QStringLiteral("0000001100110"));
    // the first row of an empty table takes what is typed
    EXPECT_FALSE(name->isReadOnly());
    name->setText(QStringLiteral("Erstes"));
    emit name->editingFinished();
    EXPECT_EQ(t.fieldByName(QStringLiteral("Bauteilname")).asString(), QStringLiteral("Erstes"));
    t.fieldByName(QStringLiteral("ID")).setAsInteger(1);
    nav.click(TDBNavigator::Post);
    addRow(t, 2, "B", 1.0);
    addRow(t, 3, "C", 1.0);
    nav.click(TDBNavigator::First);
    EXPECT_EQ(t.fieldByName(QStringLiteral("ID")).asInteger(), 1);
    EXPECT_EQ(enabled(), QStringLiteral("0001111111001"));
    nav.click(TDBNavigator::NextPage);
    EXPECT_EQ(t.fieldByName(QStringLiteral("ID")).asInteger(), 3);
    nav.click(TDBNavigator::Prior);
    EXPECT_EQ(t.fieldByName(QStringLiteral("ID")).asInteger(), 2);
    // a refusing event: nothing happens, nothing is reported
    t.events().beforeDelete = [](MemTable&) { abortOperation(); };
    nav.click(TDBNavigator::Delete);
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_TRUE(errors.isEmpty());
    t.events().beforeDelete = nullptr;
    nav.click(TDBNavigator::Delete);
    EXPECT_EQ(t.recordCount(), 2);
    // a fault at posting: the row stays in edit and the text goes to the error slot
    nav.click(TDBNavigator::Edit);
    EXPECT_THROW(t.fieldByName(QStringLiteral("Uw")).setAsFloat(9.0), EDatabaseError);
    t.events().beforePost = [](MemTable&) { throw EDatabaseError(QStringLiteral("Feld 'Uw' muss einen Wert haben.")); };
    nav.click(TDBNavigator::Post);
    EXPECT_EQ(t.state(), DataSetState::Edit);
    EXPECT_EQ(errors, QStringList{QStringLiteral("Feld 'Uw' muss einen Wert haben.")});
    nav.click(TDBNavigator::Cancel);
    EXPECT_EQ(t.state(), DataSetState::Browse);
    EXPECT_EQ(clicked, (QList<int>{7, 10, 0, 4, 2, 8, 8, 9, 10, 11}));
    // a closed table: nothing enabled
    t.close();
    EXPECT_EQ(enabled(), QStringLiteral("0000000000000"));
}
